/*
 * Runs one joint at the bar end the context currently stands on, building both contours before the
 * calculation, and gives 0 for a joint that was not calculated.
 */
#include "timbdesold/joints/joint_end_check.h"

namespace timbdesold {

void TimberJointEndCheck::BindToBar(TPolacz0& joint, TimberDesignContext& context) {
  const JointSite site(context.CurrentEnd, barNumber_, &context.Wyniki);
  // The qualification is needed: unqualified, this member function would hide the free one.
  timbdesold::BindToBar(joint, site);
  ChooseJoinedBar(joint, site);
}

double TimberJointEndCheck::Check(TPolacz0& joint, TimberDesignContext& context) {
  JointSite site(context.CurrentEnd, barNumber_, &context.Wyniki);
  BuildMemberContour(joint, site);
  BuildJoinedContour(joint, site);
  if (CalculateJoint(joint, site) == JointCalculation::NotCalculated) return 0;
  return CheckJoint(joint, site);
}

}  // namespace timbdesold
