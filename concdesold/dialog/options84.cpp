/*
 * Decides whether changed design options call for a new calculation, and words the combination
 * line.
 */
#include "concdesold/dialog/options84.h"

#include <cmath>

#include "concdesold/dialog/dialog_texts84.h"
#include "framecalc/kernel/resource_text.h"

namespace concdesold {

bool OptionsNeedRecompute(const DesignOptions& before, const DesignOptions& after) {
  return std::abs(before.InitialRatioTension - after.InitialRatioTension) > 1e-5 ||
         std::abs(before.InitialRatioCompression - after.InitialRatioCompression) > 1e-5 ||
         before.AnchorageLength != after.AnchorageLength;
}

std::string CombinationText84(const rcdesign::LoadSetPair& groups) {
  const std::string button = LoadButtonCaption84(groups);
  const std::string prefix = framecalc::kernel::LoadResText(830);
  // The letters are cut out of the load button's caption by dropping its leading text 830, so
  // LoadButtonCaption84 must keep that text in front.
  return framecalc::kernel::LoadResText(322) + button.substr(prefix.size());
}

}  // namespace concdesold
