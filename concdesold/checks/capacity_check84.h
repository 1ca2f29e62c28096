#pragma once
// The capacity check of a cross-section with its bars under the design
// forces of the state record: the load factor lambda by which the forces
// may be multiplied until the section reaches its limit strain state
// (1/lambda is the utilisation), found by iteration on a strain plane.
#include "concdesold/checks/design_context.h"
#include "concdesold/checks/section_state.h"
#include "concdesold/checks/strain_state84.h"
#include "rcdesign/model/outline_geometry.h"

namespace framecalc::sections {
class TPrzekroj;
}  // namespace framecalc::sections

namespace concdesold {

// The 4 × 4 system of one pass, unknowns (e0, k1, k2, lambda), for the
// plane evaluated last into `sums`; g = (1 + KsiGr)/(1 − KsiGr).
void AssembleCapacitySystem(const StrainPlane& plane, const ExtremeFibres& fibres, const StrainStateSums& sums,
                            const SectionStateRec84& rec, double g, double eb, rcdesign::Matrix5& m,
                            rcdesign::Vector5& rhs);

// The large-eccentricity start: the plane rescaled so that the reference
// strains become those of the balanced state for the relative depth xi
// (refMax, refMin follow); without a compression block (xi 0) the elastic
// plane stays as it is.
StrainPlane BalancedStartPlane(const StrainPlane& plane, double xi, const SectionStateRec84& rec, double& refMax,
                               double& refMin);

// The planes and factors that one pass of the iteration carries on.
struct CapacityPass84 {
  StrainPlane start, current, trial;
  double refMax = 0, refMin = 0;  // reference strains of the start plane
  double lamNew = 0, lamPrev = 0;
  int state = 0;

  // After the solve: a failed solve or a negative factor restarts from the
  // start plane with one reference strain shrunk (unless they coincide);
  // otherwise the plane is damped, except for plain concrete.
  void Settle(bool solved);
  double Average() const { return (lamNew + lamPrev) / 2; }
};

// True when the iteration converged to a positive factor (rec.lambda);
// lambda −1 when it did not, state 4 and lambda 0 when there is nothing
// to compute. The limit forces of the last plane follow in both of the
// first two cases.
[[nodiscard]] bool CheckSectionCapacity(DesignContext& context, const framecalc::sections::TPrzekroj& section,
                                        const rcdesign::OutlinePoints& vertices, const rcdesign::TEdgeList& edges,
                                        const TZCollection& bars, SectionStateRec84& rec);

}  // namespace concdesold
