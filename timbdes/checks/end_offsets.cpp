#include "timbdes/checks/end_offsets.h"

#include <algorithm>
#include <cmath>

#include "framecalc/kernel/numeric_edit_logic.h"
#include "timbdes/checks/check_support.h"

namespace timbdes {

bool OffsetsLeaveRange(double offsetA, double offsetB, double length) {
  if (!std::isfinite(offsetA) || !std::isfinite(offsetB) || !std::isfinite(length)) return false;
  return Sign5(length - offsetA - offsetB) > 0;
}

std::string EndOffsetRefusal(double offset, double otherOffset, double length) {
  if (OffsetsLeaveRange(offset, otherOffset, length)) return {};
  // The length left by the other end is the open end of the range.
  std::string message = framecalc::kernel::FloatRangeMessage(0, std::max(0.0, length - otherOffset) * 1000);
  if (!message.empty() && message.back() == '>') message.back() = ')';
  return message;
}

}  // namespace timbdes
