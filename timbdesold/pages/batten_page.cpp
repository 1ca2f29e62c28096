/*
 * Turns what is typed on the batten page into values to store, and check results into comparison
 * texts.
 */
#include "timbdesold/pages/batten_page.h"

#include <algorithm>
#include <cmath>

#include "framecalc/kernel/float_text.h"

namespace timbdesold::pages {

namespace fk = framecalc::kernel;

std::optional<std::int16_t> TypedBattenCount(double typed, std::int16_t stored, std::int16_t least, bool& refused) {
  refused = false;
  // The sign is dropped and the number rounded, so -3.6 becomes 4. The range check comes before
  // the cast to 16 bits. An empty result without refused means the count is unchanged.
  const double count = std::round(std::fabs(typed));
  if (!std::isfinite(count) || count > kBattenCountMax) {
    refused = true;
    return std::nullopt;
  }
  if (fk::FloatSign(count - stored) == 0) return std::nullopt;
  return static_cast<std::int16_t>(std::max<double>(count, least));
}

std::optional<double> TypedBattenLength(double typed, double stored) {
  const double length = std::fabs(typed);
  if (!std::isfinite(length) || fk::FloatSign(length - stored) == 0) return std::nullopt;
  return length;
}

BattenControls BattenControlsOf(int kind) {
  BattenControls c;
  c.GroupIV = kind == 23 || kind == 24;
  c.Label100 = c.GroupIV ? "t :" : "mm";
  return c;
}

std::string BattenStressText(double sigma, double limit, int digits) {
  if (fk::FloatSign(sigma) < 0 || !std::isfinite(sigma)) return " ";
  // Equal values show " > ", since only a smaller stress counts as below the limit.
  return fk::FloatToText(12, digits, sigma) + (sigma < limit ? " < " : " > ") + fk::FloatToText(12, digits, limit);
}

std::string FastenerForceText(double nmax, double f1, int digits) {
  // Both forces are scaled by 1000 before the sign test and the display.
  const double n = nmax * 1000, f = f1 * 1000;
  if (fk::FloatSign(n) < 0 || !std::isfinite(n)) return " ";
  return fk::FloatToText(12, digits, n) + (f > n ? " < " : " > ") + fk::FloatToText(12, digits, f);
}

}  // namespace timbdesold::pages
