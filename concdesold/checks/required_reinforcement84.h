#pragma once
// The main reinforcement a cross-section needs under one set of design
// forces: the tension steel FaReq and the compression steel FacReq (cm²),
// found by iteration on a strain plane with the steel smeared along the
// reinforcement lines, and the forces, depths and areas of the final
// state; and the hooks through which the member runs reach the solvers.
#include "concdesold/checks/design_context.h"
#include "concdesold/checks/design_state84.h"
#include "concdesold/checks/section_state.h"
#include "rcdesign/model/outline_geometry.h"

namespace framecalc::sections {
class TPrzekroj;
}  // namespace framecalc::sections

namespace concdesold {

// The unknowns of one design pass: 4 (e0, k1, k2, x4) or 3.
struct DesignSystem84 {
  rcdesign::Matrix5 m{};
  rcdesign::Vector5 rhs{};
  int n = 4;
};

// The system of one pass for the plane evaluated last into `sums`; runs the
// steel estimate first (FaDes, FacDes and the limit flag). x4 is the fourth
// unknown of the last pass; g = (1 + KsiGr)/(1 − KsiGr).
DesignSystem84 AssembleDesignSystem(const StrainPlane& plane, SectionStateRec84& rec, bool round,
                                    const DesignSums84& sums, const ExtremeFibres& fibres, DesignWork84& work,
                                    double g, double eb, bool symmetric, double x4);

// The design; true when a solution was found (also when no steel is
// needed, lambda 0), false with lambda 0 in state 4 and lambda −1 when the
// iteration found none.
[[nodiscard]] bool DesignSectionReinforcement(DesignContext& context, const framecalc::sections::TPrzekroj& section,
                                              const rcdesign::OutlinePoints& vertices, const rcdesign::TEdgeList& edges,
                                              const TZCollection& bars, SectionStateRec84& rec);

// The reported values of the design at the plane: required areas by lines
// and present bar areas by side at that plane; forces, depths and lever
// arms of the section with the designed steel carrying the design forces
// (or, where no state short of the limit does, of its capacity check
// under them), so that what is shown balances.
void ComputeRequiredReinforcement(DesignContext& context, const framecalc::sections::TPrzekroj& section,
                                  const StrainPlane& plane, SectionStateRec84& rec,
                                  const rcdesign::OutlinePoints& vertices, bool round, const TZCollection& bars,
                                  const rcdesign::TEdgeList& edges);

// FaReq and FacReq (cm²) from the lengths of the lines by side; writes the
// lines' part numbers.
void RequiredAreasByLines(rcdesign::TOdcinekList& lines, const StrainPlane& plane, SectionStateRec84& rec, bool round,
                          const DesignWork84& work);
// Fa and Fac (cm²) of the present bars on the sides of the design state.
void BarAreasBySide(const StrainPlane& plane, SectionStateRec84& rec, const TZCollection& bars, bool round,
                    double epsA, double epsB, double epsMin);

}  // namespace concdesold
