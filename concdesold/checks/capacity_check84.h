#pragma once
// The capacity check of a cross-section with its bars under the design
// forces of the state record: the load factor lambda by which the forces
// may be multiplied until the section reaches its limit strain state
// (1/lambda is the utilisation), found by iteration on a strain plane.
#include "concdes/rcmodel/outline_geometry.h"
#include "concdesold/checks/design_context.h"
#include "concdesold/checks/section_state.h"
#include "concdesold/checks/strain_state84.h"

namespace framecalc::sections {
class TPrzekroj;
}  // namespace framecalc::sections

namespace concdesold {

// The 4 × 4 system of one pass, unknowns (e0, k1, k2, lambda), for the
// plane evaluated last into `sums`; g = (1 + KsiGr)/(1 − KsiGr).
void AssembleCapacitySystem(const StrainPlane& plane, const ExtremeFibres& fibres, const StrainStateSums& sums,
                            const SectionStateRec84& rec, double g, double eb, concdes::Matrix5& m,
                            concdes::Vector5& rhs);

// True when the iteration converged to a positive factor (rec.lambda);
// lambda −1 when it did not, state 4 and lambda 0 when there is nothing
// to compute. The limit forces of the last plane follow in both of the
// first two cases.
bool CheckSectionCapacity(DesignContext& context, const framecalc::sections::TPrzekroj& section,
                          const concdes::OutlinePoints& vertices, const concdes::TEdgeList& edges,
                          const TZCollection& bars, SectionStateRec84& rec);

}  // namespace concdesold
