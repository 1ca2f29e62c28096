#include "concdes/dialog/dialog_texts.h"

#include <cctype>

#include "concdes/dialog/panel_table.h"
#include "concdes/rcmodel/design_section.h"
#include "framecalc/kernel/float_text.h"
#include "framecalc/kernel/resource_text.h"

namespace concdes {

namespace fk = framecalc::kernel;

namespace {

// Right-aligned in `width` characters, as a number written to a width.
std::string Padded(std::string text, std::size_t width) {
  if (text.size() < width) text.insert(0, width - text.size(), ' ');
  return text;
}

}  // namespace

std::string LoadButtonCaption(const LoadSetPair& groups) {
  std::string caption = fk::LoadResText(830);
  for (int n = 1; n <= 24; ++n) {
    const std::uint32_t bit = 1u << n;
    if ((groups.Id1 & bit) == 0) continue;
    const char letter = static_cast<char>('A' + n - 1);
    caption += (groups.Id2 & bit) != 0 ? static_cast<char>(std::tolower(static_cast<unsigned char>(letter))) : letter;
  }
  return caption;
}

bool LoadButtonEnabled(bool envelopeMode, bool combinationResults, int panel) {
  return !(envelopeMode && combinationResults && EnvelopePanel(panel));
}

std::string DesignDialogCaption(std::uint16_t version, std::int32_t bar) {
  return fk::LoadResText(802) + " wersja " + std::to_string(version / 256) + "." + std::to_string(version % 256) +
         " - " + fk::LoadResText(275) + Padded(fk::FloatToText(4, 0, bar), 4);
}

std::string MaterialsCaption(const std::string& concrete, const std::string& steel) {
  return fk::LoadResText(851) + concrete + "   " + fk::LoadResText(852) + steel;
}

}  // namespace concdes
