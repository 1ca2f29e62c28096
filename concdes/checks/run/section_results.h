#pragma once
// The section results of the member run: a design section's capacity
// check and required reinforcement, computed by the section solvers at the
// section's position and cached on it, and the design section that governs
// the member.
#include <functional>

#include "rcdesign/checks/member/member_context.h"
#include "rcdesign/checks/section/capacity_check.h"
#include "rcdesign/checks/section/required_reinforcement.h"
#include "rcdesign/model/design_section.h"
#include "rcdesign/model/section_bars.h"

namespace framecalc::sections {
class TPrzekroj;
}  // namespace framecalc::sections

namespace concdes {

// A section computation on `state` with the section's outline and bars;
// true when it found a result.
using SectionComputation = std::function<bool(
    rcdesign::MemberContext& member, const framecalc::sections::TPrzekroj& section, rcdesign::SectionStateRec& state,
    const rcdesign::OutlinePoints& points, const rcdesign::TEdgeList& edges, const rcdesign::TZCollection& bars)>;

// What the member run computes with: the section solvers unless a caller
// puts others. A computation left empty counts as one that gave no result.
struct MemberRunSolvers {
  SectionComputation CheckActualReinforcement = rcdesign::CheckActualReinforcement;
  SectionComputation DetermineRequiredReinforcement = rcdesign::DetermineRequiredReinforcement;
  // The envelopes over the load combinations for the whole member: the
  // governing design section, or null.
  std::function<rcdesign::TPrzekWym*(rcdesign::MemberContext& member, int envelopeKind)> EnvelopeRequiredReinforcement;
  std::function<rcdesign::TPrzekWym*(rcdesign::MemberContext& member, int forceKind)> EnvelopeCapacityCheck;
};

// The utilisation 1/Lambda of the design section with its actual bars,
// computed and cached when missing; 0 when no result can be had.
double CachedCapacityCheck(rcdesign::MemberContext& member, rcdesign::TPrzekWym& section,
                           const rcdesign::SectionStateRec& working, const MemberRunSolvers& solvers = {});
// The working record of a cached capacity check again: its Lambda, EccKind
// and strain plane, and the state's other results computed from that plane
// under the forces the record holds.
void RestoreCapacityResult(rcdesign::MemberContext& member, const rcdesign::CapacityResultBlock& cached,
                           rcdesign::SectionStateRec& state, const rcdesign::OutlinePoints& points,
                           const rcdesign::TEdgeList& edges, const rcdesign::TZCollection& bars);
// The working record of a cached design: its required areas (cm²), Lambda
// and EccKind.
void RestoreRequiredResult(const rcdesign::RequiredResultBlock& cached, rcdesign::SectionStateRec& state);
// The total required area (cm²) of the design section, computed and cached
// when missing; 0 when none.
double CachedRequiredReinforcement(rcdesign::MemberContext& member, rcdesign::TPrzekWym& section,
                                   const rcdesign::SectionStateRec& working, const MemberRunSolvers& solvers = {});

// The governing design section of the member. x keeps the caller's value
// when no section governs. envelopeKind: 0 top, 1 top and bottom, 2 bottom;
// forceKind: 0 moments, 1 shear (no search), 2 axial forces.
struct GoverningSection {
  double X = 0;
  double Value = 0;
  int Kind = 1;
};
void MostDemandingRequiredSection(rcdesign::MemberContext& member, GoverningSection& result, int envelopeKind,
                                  const MemberRunSolvers& solvers = {});
void MostDemandingCapacitySection(rcdesign::MemberContext& member, GoverningSection& result, int forceKind,
                                  const MemberRunSolvers& solvers = {});

}  // namespace concdes
