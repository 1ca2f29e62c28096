#pragma once
// The joint kinds 1 to 5 derive from TPolaczKind and override what they
// add to the base; a plain TPolacz0 (kind 0) does the base alone. The free
// functions below dispatch on the object, so callers hold any TPolacz0.
#include <string>

#include "timbdes/checks/joints/joint_base.h"
#include "timbdes/checks/joints/joint_contour.h"

namespace timbdes {

using designmodule::TRysunek;

class TPolaczKind : public TPolacz0 {
 public:
  using TPolacz0::TPolacz0;

  // Each calls the base's first.
  virtual void BindToBar(const TJointContext& ctx, TJointState& state);
  virtual void Calculate(const TJointContext& ctx, TJointState& state);
  // The utilisation; also set in the state.
  virtual double Check(const TJointContext& ctx, TJointState& state);
  virtual void BuildConnectionView(const TJointContext& ctx, TJointState& state, TRysunek& drawing);
  // The file name of the kind's own report template for a language suffix; none for the base.
  virtual std::string TemplateName(const std::string& languageSuffix) const;
};

void JointBindToBar(const TJointContext& ctx, TPolacz0& joint, TJointState& state);
void JointCalculate(const TJointContext& ctx, TPolacz0& joint, TJointState& state);
double JointCheck(const TJointContext& ctx, TPolacz0& joint, TJointState& state);
void JointBuildConnectionView(const TJointContext& ctx, TPolacz0& joint, TJointState& state, TRysunek& drawing);

}  // namespace timbdes
