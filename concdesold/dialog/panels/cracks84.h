#pragma once
// The cracks panel of the 1984-code design dialog without its widgets:
// the allowed widths, the texts of the crack forces and widths, the
// condition af < a dop, and its coefficient edit (the sign kept).
#include <optional>
#include <string>

#include "concdesold/checks/crack_width84.h"
#include "rcdesign/model/zelbet_record.h"

namespace concdesold {

// The allowed width of an index (0.1, 0.2, 0.3 mm; others the nearest end).
double AllowedCrackWidth(int index);
// The items of the allowed widths: "0,1", "0,2", "0,3".
std::string AllowedCrackWidthItem(int index);

struct CrackTexts {
  std::string Coefficient;           // 220
  std::string M, Mfp, N, Nf;         // 311, 312, 321, 322
  std::string Q, Oblique;            // 325, 332 (stirrups only)
  std::string Perpendicular;         // 331, mm
  std::string Condition;             // 402: "af < a dop"
};
CrackTexts CrackTextsOf(const CrackRecord& crack, bool stirrups, int limitIndex, double coefficient, int decimals);

// The coefficient typed (sign kept): the value to store, or none within
// 1e-5 of the stored one.
std::optional<double> CrackCoefficientFrom(double typed, double stored);

// Bent in the frame plane or in tension, a 'B', 'I' or 'T' first profile
// and main bars: the cracks and the deflections panels apply.
bool ServicePanelApplies(bool bentInPlane, bool tensioned, char shapeAtA, double mainBarArea);

// Oblique cracks are checked with stirrups switched on and at least one
// stirrup zone.
bool ObliqueCracksChecked(const rcdesign::ZelbetRecord& record);

}  // namespace concdesold
