/*
 * Stands between the member checks and the joint calculations. It keeps one slot of geometry and
 * forces per bar end, and passes it on with a context built afresh from the design state and the
 * engine's results. The slot is shared by the calls, so forces set earlier are there when the
 * joint is checked.
 */
#include "timbdes/link/joints/joint_link.h"

#include "framecalc/sections/material.h"
#include "framecalc/sections/material_list.h"

namespace timbdes {

using designmodule::TStatusBarModel;

double PlateSteelFd(const framecalc::sections::TMaterialList& list) {
  for (const auto& m : list.Items()) {
    if (m->FNumer == 2 && m->FRodzaj == framecalc::sections::kRodzajStal) return m->FFd[0];
  }
  return 0;
}

TJointState& TJointLink::StateOf(const TPolacz0& joint) {
  Slot& slot = slots_[joint.EndA ? 0 : 1];
  // A different object at the same end, as after a change of kind, starts with empty geometry and
  // forces.
  if (slot.Owner != &joint) {
    slot.Owner = &joint;
    slot.State = TJointState{};
  }
  return slot.State;
}

void TJointLink::ForgetContours(const TPolacz0& joint) {
  TJointState& s = StateOf(joint);
  s.Contour.clear();
  s.JoinedContour.clear();
  s.ContourBuilt = s.JoinedContourBuilt = false;
}

TJointContext TJointLink::ContextFor(TDesignState& state) const {
  TJointContext ctx;
  ctx.Task = state.Task;
  ctx.BarIndex = state.BarIndex;
  ctx.Kmod = results_ ? results_->Kmod : 0;
  ctx.PlateSteelFd = plateFd_;
  if (results_) {
    ctx.Fc0d = results_->fc0d;
    ctx.Fc90d = results_->fc90d;
    ctx.Fvd = results_->fvd;
  }
  ctx.Options = Options;
  TStatusBarModel* status = &state.Status;
  // The callback holds a pointer into the state, so the context must not outlive it.
  ctx.Status = [status](const std::string& text) { status->SetStatusText(text); };
  return ctx;
}

bool TJointLink::JointKindAllowed(const TDesignState& state, const TPolacz0& joint) {
  // The geometry as it stands now, worked out on a copy of the stored part.
  TDesignState& s = const_cast<TDesignState&>(state);
  TJointContext ctx = ContextFor(s);
  // Asking whether a kind is allowed must leave no message in the status bar; the local geometry
  // below likewise keeps the end's slot untouched.
  ctx.Status = nullptr;
  TPolacz0 scratch(joint.EndA);
  scratch.JoinedBar = joint.JoinedBar;
  scratch.FarCrossing = joint.FarCrossing;
  scratch.DrawLength = joint.DrawLength;
  TJointState geometry;
  CalculateBase(ctx, scratch, geometry);
  // The qualification is needed because the member of the same name hides the free function.
  return timbdes::JointKindAllowed(*state.Task, joint.Kind, scratch, geometry);
}

void TJointLink::BindToBar(TDesignState& state, TPolacz0& joint) {
  JointBindToBar(ContextFor(state), joint, StateOf(joint));
}

void TJointLink::SetForces(TPolacz0& joint, const TSilyPunktu& forces) {
  TJointForces& f = StateOf(joint).Forces;
  f.N = forces.N;
  f.MPlane = forces.MPlane;
  f.VPlane = forces.VPlane;
  f.MPerp = forces.MPerp;
  f.Groups = forces.GroupSets[0];
  f.SecondGroups = forces.GroupSets[1];
}

void TJointLink::Calculate(TDesignState& state, TPolacz0& joint) {
  JointCalculate(ContextFor(state), joint, StateOf(joint));
}

double TJointLink::Check(TDesignState& state, TPolacz0& joint) {
  return JointCheck(ContextFor(state), joint, StateOf(joint));
}

}  // namespace timbdes
