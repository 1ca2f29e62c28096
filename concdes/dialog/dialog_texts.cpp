/*
 * Joins numbered resource texts with the caller's values into captions, and decides whether the
 * load button is enabled. Nothing is kept between calls.
 */
#include "concdes/dialog/dialog_texts.h"

#include "concdes/dialog/panel_table.h"
#include "framecalc/kernel/float_text.h"
#include "framecalc/kernel/resource_text.h"
#include "rcdesign/model/design_section.h"
#include "rcdesign/model/group_letters.h"

namespace concdes {

using rcdesign::GroupLetters;
using rcdesign::LoadSetPair;

namespace fk = framecalc::kernel;

namespace {

// Right-aligned in `width` characters, as a number written to a width.
std::string Padded(std::string text, std::size_t width) {
  // Text longer than the width is left whole: "12" in width 4 gains two blanks, "12345" none.
  if (text.size() < width) text.insert(0, width - text.size(), ' ');
  return text;
}

}  // namespace

std::string LoadButtonCaption(const LoadSetPair& groups) {
  return fk::LoadResText(830) + GroupLetters(groups.Id1, groups.Id2);
}

bool LoadButtonEnabled(bool envelopeMode, bool combinationResults, int panel) {
  // All three conditions must hold to disable the button; envelope mode alone is not enough.
  return !(envelopeMode && combinationResults && EnvelopePanel(panel));
}

std::string DesignDialogCaption(std::uint16_t version, std::int32_t bar) {
  // The high byte is the major number and the low byte the minor: 515 reads as 2.3, without zero
  // padding.
  return fk::LoadResText(802) + " wersja " + std::to_string(version / 256) + "." + std::to_string(version % 256) +
         " - " + fk::LoadResText(275) + Padded(fk::FloatToText(4, 0, bar), 4);
}

std::string MaterialsCaption(const std::string& concrete, const std::string& steel) {
  return fk::LoadResText(851) + concrete + "   " + fk::LoadResText(852) + steel;
}

}  // namespace concdes
