/*
 * Runs a bar-end joint in two steps: binding it and choosing the joined bar, then outlines,
 * calculation and check. Each step builds its own JointSite, so Check copies the site's warning
 * into the context before returning.
 */
#include "timbdesold/checks/joints/joint_end_check.h"

namespace timbdesold {

void TimberJointEndCheck::BindToBar(TPolacz0& joint, TimberDesignContext& context) {
  const JointSite site(context.CurrentEnd, barNumber_, &context.Wyniki);
  timbdesold::BindToBar(joint, site);
  ChooseJoinedBar(joint, site);
}

double TimberJointEndCheck::Check(TPolacz0& joint, TimberDesignContext& context) {
  JointSite site(context.CurrentEnd, barNumber_, &context.Wyniki);
  BuildMemberContour(joint, site);
  BuildJoinedContour(joint, site);
  // The joint's warnings join the evaluation's, the first standing.
  if (CalculateJoint(joint, site) == JointCalculation::NotCalculated) {
    context.Warning.Set(site.Warning.Number);
    return 0;
  }
  // A kind the members do not allow gets here too; the notches then return 0.
  const double utilisation = CheckJoint(joint, site);
  context.Warning.Set(site.Warning.Number);
  return utilisation;
}

}  // namespace timbdesold
