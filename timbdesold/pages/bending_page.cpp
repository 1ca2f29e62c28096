/*
 * Decides when the stability check applies and words the bending result.
 */
#include "timbdesold/pages/bending_page.h"

#include "framecalc/kernel/float_text.h"

namespace timbdesold::pages {

bool StabilityApplies(bool bendingX, bool bendingY, double b, double h) {
  // A section 40 by 200 bent about x qualifies, as 160 < 200; exactly four to one does not.
  return (bendingX && 4 * b < h) || (bendingY && 4 * h < b);
}

std::string BendingConditionText(double sigma, double limit, int digits) {
  namespace fk = framecalc::kernel;
  return fk::FloatToText(8, digits, sigma) + (sigma <= limit ? " < " : " > ") + fk::FloatToText(8, digits, limit);
}

}  // namespace timbdesold::pages
