#pragma once
// The joints as the member checks drive them: the engine holds the design
// record's joint objects and calls this link, which keeps each end's
// geometry at the node, builds the joints' context from the design state
// and sends their messages to the state's status bar.
#include <cstdint>

#include "timbdes/checks/check_results.h"
#include "timbdes/checks/engine_links.h"
#include "timbdes/checks/joints/joint_kinds.h"

namespace framecalc::sections {
class TMaterialList;
}

namespace timbdes {

// fd of the plate steel: the first design strength of steel number 2 of
// the list, 0 when the list has none.
double PlateSteelFd(const framecalc::sections::TMaterialList& list);

class TJointLink final : public TJointChecks {
 public:
  // `plateFd` as PlateSteelFd gives it for the program's material list.
  explicit TJointLink(double plateFd) : plateFd_(plateFd) {}

  // The record the joints read kmod from: the engine's results.
  void SetResults(const TWynikiWym* results) { results_ = results; }
  TJointDrawOptions Options;

  bool JointKindAllowed(const TDesignState& state, const TPolacz0& joint) override;
  void BindToBar(TDesignState& state, TPolacz0& joint) override;
  void SetForces(TPolacz0& joint, const TSilyPunktu& forces) override;
  void Calculate(TDesignState& state, TPolacz0& joint) override;
  double Check(TDesignState& state, TPolacz0& joint) override;

  // The geometry of the end the joint stands at, started afresh for a new object.
  TJointState& StateOf(const TPolacz0& joint);
  // Drops the joint's outlines of both bars: the next geometry step builds
  // them from the sections as they now are.
  void ForgetContours(const TPolacz0& joint);
  TJointContext ContextFor(TDesignState& state) const;

 private:
  struct Slot {
    const TPolacz0* Owner = nullptr;
    TJointState State;
  };
  Slot slots_[2];
  double plateFd_ = 0;
  const TWynikiWym* results_ = nullptr;
};

}  // namespace timbdes
