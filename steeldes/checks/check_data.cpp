/*
 * Picks a check's label number from its index and the results at the point; CheckLabel then loads
 * the text that CheckLabelTextNumber chose.
 */
#include "steeldes/checks/check_data.h"

#include "framecalc/kernel/resource_text.h"

namespace steeldes {

std::uint16_t CheckLabelTextNumber(int k, const CheckData& data) {
  if (k < 0 || k >= kCheckCount) return 0;
  // Without holes check 3 gives 956, not 936 + 3 = 939.
  if (k == kCheckStress && data.Stress.HoleArea == 0) return kStressNoHolesLabelText;
  if (k == kCheckTension && data.Compressed != 0) return kTensionCompressedLabelText;
  return static_cast<std::uint16_t>(kCheckLabelText + k);
}

std::string CheckLabel(int k, const CheckData& data) {
  const std::uint16_t text = CheckLabelTextNumber(k, data);
  return text == 0 ? std::string("?") : framecalc::kernel::LoadResText(text);
}

}  // namespace steeldes
