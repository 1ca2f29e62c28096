/*
 * Decides colour, weight and input status from a control's tag, and whether an edit differs enough
 * to count.
 */
#include "designpages/page_rules.h"

#include "framecalc/kernel/float_text.h"

namespace designpages {

TextColour ResultTextColour(int tag, std::string_view text) {
  if (tag < kFirstResultTag) return {.WindowText = true};
  // Only the presence of "<" decides, so an empty result text comes out red.
  if (text.find('<') != std::string_view::npos) return {.R = 0, .G = 0, .B = 192};
  return {.R = 255, .G = 0, .B = 0};
}

bool ResultTextBold(int tag) { return tag >= kFirstResultTag && tag <= kLastBoldResultTag; }

bool PageInputTag(int tag) { return tag >= kFirstInputTag && tag <= kLastInputTag; }

bool EditValueChanged(double entered, double stored) {
  return framecalc::kernel::FloatSign(entered - stored) != 0;
}

}  // namespace designpages
