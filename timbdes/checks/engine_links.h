#pragma once
// What the timber check engine reaches outside itself: framecalc, for the
// exchanges of the combination search (the combination host), the joints
// at the bar's ends, whose kinds live in their own part of the program, and
// the code rules of dowel-type fasteners that the joints hold and the
// built-up and spaced members use too. Tests put fakes in their place.
#include <cstdint>

#include "designmodule/checks/combination_host.h"
#include "timbdes/checks/check_results.h"
#include "timbdes/checks/design_state.h"

namespace timbdes {

// The joint of one end of the bar (its object is the design record's
// WezelA or WezelB).
class TJointChecks {
 public:
  virtual ~TJointChecks() = default;
  // Whether the joint's kind still fits the geometry at that end.
  virtual bool JointKindAllowed(const TDesignState& state, const TPolacz0& joint) = 0;
  virtual void BindToBar(TDesignState& state, TPolacz0& joint) = 0;
  // The forces at the bar end, for Calculate and Check.
  virtual void SetForces(TPolacz0& joint, const TSilyPunktu& forces) = 0;
  virtual void Calculate(TDesignState& state, TPolacz0& joint) = 0;
  // The joint's utilisation.
  virtual double Check(TDesignState& state, TPolacz0& joint) = 0;
};

// The code rules of dowel-type fasteners (kind 0 nails, 1 screws, 2 bolts;
// mm, kg/m³, MPa, N), without plywood and side plates.
class TFastenerRules {
 public:
  virtual ~TFastenerRules() = default;
  // Applies the diameter and length rules to d and L in place; true when
  // the members are too thin for the fastener.
  virtual bool CheckFastenerDiameter(std::uint8_t kind, double& d, double& L, double rhoK, double t1, double t2,
                                     double tHead) const = 0;
  // a1 along the grain, a2 across it, a3 end and a4 edge distance.
  virtual void MinFastenerSpacing(std::uint8_t kind, double d, double rhoK, bool transverse, bool preDrilled,
                                  double& a1, double& a2, double& a3, double& a4) const = 0;
  // The capacity of one fastener per shear plane; `out` brings the member
  // thicknesses T1 and T2 in. alpha: the force's angle to the grain, degrees.
  virtual void FastenerStrengthParams(std::uint8_t kind, bool doubleShear, bool preDrilled, double alpha, double d,
                                      double L, double rhoK, double kmod, TFastenerValues& out) const = 0;
  // Withdrawal and head pull-through; t the thickness on the head's side.
  virtual TAxialFastenerValues AxialFastenerStrength(std::uint8_t kind, double kmod, double rhoK, double t, double L,
                                                     double d) const = 0;
};

}  // namespace timbdes
