#pragma once
// The joints at the bar ends as the check engine runs them: bound to the
// designed bar at the context's current end, then, with the end's forces,
// their outlines, calculation and check.
#include <cstdint>

#include "timbdesold/checks/joints/joint_base.h"

namespace timbdesold {

class TimberJointEndCheck final : public JointEndCheck {
 public:
  // `barNumber`: the designed bar's number in framecalc's model.
  explicit TimberJointEndCheck(std::int32_t barNumber) : barNumber_(barNumber) {}

  void BindToBar(TPolacz0& joint, TimberDesignContext& context) override;
  // 0 for a joint that cannot be calculated (no second bar at the node).
  double Check(TPolacz0& joint, TimberDesignContext& context) override;

 private:
  std::int32_t barNumber_;
};

}  // namespace timbdesold
