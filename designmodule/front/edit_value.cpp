/*
 * Turns the text of an edit box into a checked number: the text is parsed, compared with the
 * bounds, which themselves count as inside, and returned with Ok set. On either failure the value
 * handed back is `old`, so Value holds a usable number whatever Ok says.
 */
#include "designmodule/front/edit_value.h"

#include "framecalc/kernel/float_text.h"

#include <cmath>

#include "framecalc/kernel/numeric_edit_logic.h"

namespace designmodule {

namespace fk = framecalc::kernel;

TEditCheck CheckEditText(const std::string& text, double min, double max, double old) {
  try {
    const double v = fk::ParseFloatEditText(text);
    if (!std::isnan(v) && v >= min && v <= max) return {true, v, {}};
  } catch (const fk::NumberConversionError& e) {
    // Only this path sets BadFormat; the range failures below leave it false.
    return {false, old, e.what(), true};
  }
  // A box bounded only from below (its upper bound the largest value the
  // form takes) names no upper bound.
  if (max >= kNoUpperBound) return {false, old, "Wartość poza zakresem <" + fk::FormatGeneral(min, 15, 0) + ";∞)"};
  return {false, old, fk::FloatRangeMessage(min, max)};
}

TEditCheck CheckIntEditText(const std::string& text, int min, int max, int old) {
  try {
    const int v = fk::ParseIntEditText(text);
    if (v >= min && v <= max) return {true, static_cast<double>(v), {}};
  } catch (const fk::NumberConversionError& e) {
    return {false, static_cast<double>(old), e.what(), true};
  }
  return {false, static_cast<double>(old), fk::IntRangeMessage(min, max)};
}

}  // namespace designmodule
