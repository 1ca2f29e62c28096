/*
 * Runs the bind, calculate, check and draw steps on any TPolacz0. Each free function tries a
 * dynamic_cast to TPolaczKind and calls the virtual method when it succeeds; otherwise it runs the
 * base routines directly. TPolaczKind's own methods do the same base work, so a kind overrides
 * only the steps it extends.
 */
#include "timbdes/checks/joints/joint_kinds.h"

namespace timbdes {

using designmodule::TRysunek;

void TPolaczKind::BindToBar(const TJointContext& ctx, TJointState& state) {
  BindToBarBase(ctx, *this, state);
  // A virtual call: a kind that overrides Calculate gets its own version here, once the base
  // binding is done.
  Calculate(ctx, state);
}

void TPolaczKind::Calculate(const TJointContext& ctx, TJointState& state) { CalculateBase(ctx, *this, state); }

double TPolaczKind::Check(const TJointContext&, TJointState&) { return 0; }

void TPolaczKind::BuildConnectionView(const TJointContext& ctx, TJointState& state, TRysunek& drawing) {
  BuildConnectionViewBase(ctx, *this, state, drawing, false);
}

std::string TPolaczKind::TemplateName(const std::string&) const { return {}; }

void JointBindToBar(const TJointContext& ctx, TPolacz0& joint, TJointState& state) {
  if (auto* k = dynamic_cast<TPolaczKind*>(&joint)) {
    k->BindToBar(ctx, state);
    return;
  }
  BindToBarBase(ctx, joint, state);
  CalculateBase(ctx, joint, state);
}

void JointCalculate(const TJointContext& ctx, TPolacz0& joint, TJointState& state) {
  if (auto* k = dynamic_cast<TPolaczKind*>(&joint)) {
    k->Calculate(ctx, state);
    return;
  }
  CalculateBase(ctx, joint, state);
}

double JointCheck(const TJointContext& ctx, TPolacz0& joint, TJointState& state) {
  if (auto* k = dynamic_cast<TPolaczKind*>(&joint)) return k->Check(ctx, state);
  // A plain joint has nothing to verify, and state is left as it came.
  return 0;
}

void JointBuildConnectionView(const TJointContext& ctx, TPolacz0& joint, TJointState& state, TRysunek& drawing) {
  if (auto* k = dynamic_cast<TPolaczKind*>(&joint)) {
    k->BuildConnectionView(ctx, state, drawing);
    return;
  }
  BuildConnectionViewBase(ctx, joint, state, drawing, false);
}

}  // namespace timbdes
