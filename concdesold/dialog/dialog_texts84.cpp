/*
 * Builds captions by joining numbered resource texts with numbers, material names and group
 * letters.
 */
#include "concdesold/dialog/dialog_texts84.h"

#include "framecalc/kernel/float_text.h"
#include "framecalc/kernel/resource_text.h"
#include "rcdesign/model/group_letters.h"

namespace concdesold {

namespace fk = framecalc::kernel;

std::string DesignDialogCaption84(std::uint16_t version, std::int32_t bar) {
  std::string number = fk::FloatToText(4, 0, bar);
  // Bar 12 becomes two blanks and "12"; longer numbers are never cut.
  if (number.size() < 4) number.insert(0, 4 - number.size(), ' ');
  // The high byte is the major part: 0x0203 reads "2.3".
  return fk::LoadResText(802) + " wersja " + std::to_string(version / 256) + "." + std::to_string(version % 256) +
         " - " + fk::LoadResText(275) + number;
}

std::string LoadButtonCaption84(const rcdesign::LoadSetPair& groups) {
  return fk::LoadResText(830) + rcdesign::GroupLetters(groups.Id1, groups.Id2);
}

std::string MaterialsCaption84(const std::string& concrete, const std::string& steel) {
  return fk::LoadResText(851) + concrete + "   " + fk::LoadResText(852) + steel;
}

std::string DiagramButtonCaption(int kind, int panel) {
  // 822 is also the text of kind 1, the kind DiagramKindOnPanel gives on these panels.
  if (!DiagramButtonEnabled(panel)) return fk::LoadResText(822);
  // A kind outside 0 to 2 falls back to text 821.
  return fk::LoadResText(static_cast<std::uint16_t>(821 + (kind >= 0 && kind <= 2 ? kind : 0)));
}

bool DiagramButtonEnabled(int panel) { return panel != 6 && panel != 7; }

std::string CombinationsTitle(double x) { return fk::LoadResText(876) + fk::FloatToText(8, 3, x); }

}  // namespace concdesold
