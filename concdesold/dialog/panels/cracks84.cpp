/*
 * Formats crack widths and their forces for display and holds the small decisions around them: the
 * allowed width, whether a typed coefficient is a change, and when the panel and the oblique check
 * apply. CrackTextsOf compares the larger of the two crack widths with the width that
 * AllowedCrackWidth gives for the chosen index. Widths in the record are multiplied by 1000 to
 * give mm.
 */
#include "concdesold/dialog/panels/cracks84.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "framecalc/kernel/float_text.h"

namespace concdesold {

namespace fk = framecalc::kernel;

namespace {
// A width from here up was not computed.
constexpr double kCrackNotComputed = 1e19;
}  // namespace

double AllowedCrackWidth(int index) {
  static constexpr double kWidths[] = {0.1, 0.2, 0.3};
  // Clamping keeps the lookup inside the table, so an index of -1 gives 0.1 and 7 gives 0.3.
  return kWidths[std::clamp(index, 0, 2)];
}

std::string AllowedCrackWidthItem(int index) { return fk::FloatToText(3, 1, AllowedCrackWidth(index)); }

CrackTexts CrackTextsOf(const CrackRecord& crack, bool stirrups, int limitIndex, double coefficient, int decimals) {
  CrackTexts t;
  t.Coefficient = fk::FloatToText(8, 2, coefficient);
  t.M = fk::FloatToText(8, decimals, crack.M);
  t.Mfp = fk::FloatToText(8, decimals, crack.Mfp);
  t.N = fk::FloatToText(8, decimals, crack.N);
  t.Nf = fk::FloatToText(8, decimals, crack.Nf);
  // Without stirrups this stays 0, so the maximum below falls back to the perpendicular width.
  const double oblique = stirrups ? crack.afObl : 0;
  if (stirrups) {
    t.Q = fk::FloatToText(8, decimals, crack.V);
    t.Oblique = fk::FloatToText(5, 2, oblique * 1000);
  }
  // For a width that was not computed, Perpendicular and Condition stay empty; the other texts are
  // still filled.
  if (crack.afPerp < kCrackNotComputed) {
    t.Perpendicular = fk::FloatToText(5, 2, crack.afPerp * 1000);
    const double af = std::max(crack.afPerp, oblique) * 1000;
    const double allowed = AllowedCrackWidth(limitIndex);
    // The unrounded width is compared: 0.00015 and 0.00025 with index 2 give 0.25 < 0.3, while
    // equal values give " > ".
    t.Condition = fk::FloatToText(5, 2, af) + (af < allowed ? " < " : " > ") + fk::FloatToText(3, 1, allowed);
  }
  return t;
}

std::optional<double> CrackCoefficientFrom(double typed, double stored) {
  // Retyping the displayed value must not count as an edit, hence the tolerance.
  if (std::abs(typed - stored) <= 1e-5) return std::nullopt;
  return typed;
}

bool ServicePanelApplies(bool bentInPlane, bool tensioned, char shapeAtA, double mainBarArea) {
  // The cast to unsigned char is needed because toupper is undefined for negative values other
  // than EOF.
  const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(shapeAtA)));
  return (bentInPlane || tensioned) && (c == 'B' || c == 'I' || c == 'T') && mainBarArea != 0;
}

bool ObliqueCracksChecked(const rcdesign::ZelbetRecord& record) {
  // The pointer is tested before the list is read, so a record without a zone list gives false.
  return record.StirrupsOn != 0 && record.StirrupZones != nullptr && !record.StirrupZones->empty();
}

}  // namespace concdesold
