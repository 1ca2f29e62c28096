/*
 * Converts between stored restraints k and the flexibility factors shown to the user, and fills
 * the buckling-lengths chapter. Typed values pass through the inverse of the same two formulas
 * that the page and the chapter use for display, so the pairs must be changed together.
 */
#include "timbdesold/dialog/pages/buckling_page.h"

#include <algorithm>
#include <cmath>

#include "designkernel/report_template.h"
#include "framecalc/kernel/float_text.h"
#include "timbdesold/report/report_text.h"

namespace timbdesold::pages {

namespace fk = framecalc::kernel;

// For k from 0 upwards the factor falls from 1 towards 0; k 4 gives 0.5 here, while sway reaches
// 0.5 at k 1.
double EndFlexibility(double k) { return 1 / (k / 4 + 1); }
double SwayFlexibility(double k) { return 1 / (k + 1); }

std::optional<double> TypedRestraint(double typed, double stored, bool sway, double other1, double other2) {
  double v = std::fabs(typed);
  const double shown = sway ? SwayFlexibility(stored) : EndFlexibility(stored);
  if (std::fabs(v - shown) <= 0.001) return std::nullopt;
  v = std::min(v, 1.0);
  // Zero is only an interim value: the next line turns it into kRigidRestraint, which also avoids
  // dividing by zero.
  if (fk::FloatSign(v - 1) == 0 && fk::FloatSign(other1) == 0 && fk::FloatSign(other2) == 0) v = 0;
  if (v <= 1e-20) return kRigidRestraint;
  // Inverts the display formulas: a typed 0.5 gives 1 for sway and 4 for an end.
  return sway ? 1 / v - 1 : (1 / v - 1) * 4;
}

std::optional<double> TypedLength(double typed, double stored) {
  // Raised before the comparison, so typing 0 over a stored 0.1 counts as unchanged.
  const double v = std::max(std::fabs(typed), 0.1);
  if (fk::FloatSign(v - stored) == 0) return std::nullopt;
  return v;
}

void WriteBucklingChapter(std::string& text, const TDaneDrewna& d) {
  using report::Num;
  using report::ReplaceFields;
  const double vx = SwayFlexibility(d.RestraintSway), vy = SwayFlexibility(d.OutRestraintSway);
  const auto between = [](double v) { return fk::FloatSign(v) > 0 && fk::FloatSign(v - 1) < 0; };
  // For a finite k the sway factor never quite reaches 0, so the NPrzes blocks rely on the
  // tolerance of FloatSign and a very large k.
  const std::pair<const char*, bool> sections[] = {
      {"Zad", d.RestraintsGiven == 1},        {"Mech", d.RestraintsGiven == 0},
      {"nPNx", between(vx)},                  {"nPNy", between(vy)},
      {"PrzesX", fk::FloatSign(vx - 1) == 0}, {"NPrzesX", fk::FloatSign(vx) == 0},
      {"PrzesY", fk::FloatSign(vy - 1) == 0}, {"NPrzesY", fk::FloatSign(vy) == 0},
  };
  // The last opening in the text holds no other: resolving from the back
  // undoes nesting in any order of the markers.
  for (;;) {
    std::size_t at = std::string::npos;
    bool keep = false;
    for (const auto& [name, holds] : sections) {
      // The leading "(*" keeps PrzesX from matching inside NPrzesX, and the trailing space keeps a
      // name from matching a longer one.
      const std::size_t found = text.rfind(std::string("(*") + name + " ");
      if (found != std::string::npos && (at == std::string::npos || found > at)) at = found, keep = holds;
    }
    // Stopping on a failed resolve prevents an endless loop, since the same marker would be found
    // again.
    if (at == std::string::npos || !designkernel::ResolveTemplateBlock(text, at, keep)) break;
  }
  ReplaceFields(text, "$5.1$", Num(8, 3, EndFlexibility(d.RestraintA)));
  ReplaceFields(text, "$5.2$", Num(8, 3, EndFlexibility(d.RestraintB)));
  ReplaceFields(text, "$5.3$", Num(8, 3, vx));
  ReplaceFields(text, "$5.4$", Num(8, 3, d.MuInPlane));
  ReplaceFields(text, "$5.5$", Num(8, 3, d.LengthInPlane));
  ReplaceFields(text, "$5.6$", Num(8, 3, d.MuInPlane * d.LengthInPlane));
  ReplaceFields(text, "$5.11$", Num(8, 3, EndFlexibility(d.OutRestraintA)));
  ReplaceFields(text, "$5.12$", Num(8, 3, EndFlexibility(d.OutRestraintB)));
  ReplaceFields(text, "$5.13$", Num(8, 3, vy));
  ReplaceFields(text, "$5.14$", Num(8, 3, d.MuOutOfPlane));
  ReplaceFields(text, "$5.15$", Num(8, 3, d.LengthOutOfPlane));
  ReplaceFields(text, "$5.16$", Num(8, 3, d.MuOutOfPlane * d.LengthOutOfPlane));
}

}  // namespace timbdesold::pages
