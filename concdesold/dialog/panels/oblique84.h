#pragma once
// The oblique-section panel of the 1984-code design dialog without its
// widgets: the section nearest the member view's cursor, its texts with
// the capacity condition |Q| < R = Qsb + Qo (+ the concrete term), and the
// report key.
#include <string>

#include "concdesold/checks/oblique_section84.h"

namespace concdesold {

// The section whose middle (x + cs/2) is nearest to x; the first of equals
// stays. Null for an empty list.
TPrzekUkos* NearestObliqueSection(const TPrzekUkosList& sections, double x);

struct ObliqueTexts {
  std::string Ho, X, Q, Cs, Qs, Qsb, Qo;  // 300..304, 310, 311 (cm, kN, kN/m)
  std::string Condition;                  // 401: "|Q| < R", between "Q =" and "= Qsb+Qo"
};
// The texts of a section (a: the cover to the bar axis, m); all empty
// without one.
ObliqueTexts ObliqueTextsOf(const TPrzekUkos* section, double a, int decimals);

// "7" with a current section, "7o" without.
inline std::string ObliquePageLabel(bool hasSection) { return hasSection ? "7" : "7o"; }
// A bent member (either plane) whose first profile is 'B', 'I' or 'T'.
bool ShearPanelApplies(bool bentInPlane, bool bentOutOfPlane, char shapeAtA);
// Constant depth: the inclined-edge choice is hidden and the flag cleared.
bool DepthVaries(double depthA, double depthB, double length);

}  // namespace concdesold
