/*
 * Finds which design section of a member is most demanding, by capacity utilisation or by required
 * reinforcement. With EnvelopeMode 0, each design section is solved on a temporary outline and bar
 * list, and the outcome is kept in a block on the section, so later scans only read it. In other
 * modes the search is left to the envelope solvers, and the value is read from the section they
 * return. A filled block is reused without checking its inputs and is never cleared here, so code
 * that changes forces, bars or geometry has to reset it first.
 */
#include "concdes/checks/run/section_results.h"

#include <algorithm>
#include <memory>

#include "framecalc/model/model_tables.h"
#include "framecalc/sections/section.h"
#include "rcdesign/checks/member/member_forces.h"
#include "rcdesign/model/bar_groups.h"

namespace concdes {

namespace rc = rcdesign;

namespace fm = framecalc::model;

namespace {

// The section, outline and bars at a design section's position, built into
// lists of the caller's own, then the section's forces.
struct LocalSection {
  rc::OutlinePoints Points{};
  rc::TEdgeList Edges;
  rc::SectionSlot Slot;
  rc::TZCollection Bars;
};

// Returns false before bars and forces are built when the position yields no section; `state` is
// then unchanged.
bool PrepareLocalSection(rc::MemberContext& member, const rc::TPrzekWym& section, LocalSection& local,
                         rc::SectionStateRec& state) {
  rc::BuildSectionOutline(member.Design, local.Points, local.Edges, local.Slot, section.Position);
  if (local.Slot.Section == nullptr) return false;
  rc::BuildSectionBarsAt(member.Design, member.Record, local.Points, local.Edges, *local.Slot.Section, local.Bars,
                     section.Position);
  // Position is a fraction of the bar length, while the forces are asked for at a distance: 0.5 on
  // a 6 m bar gives 3.
  const double length = member.Design.TaskBar(member.Bar).Length;
  rc::SectionForcesAt(member, section.Kind, *local.Slot.Section, section.Position * length, local.Bars, state);
  return true;
}

// The section's forces at its position into `state`, then `solve` on them.
bool SolveLocalSection(rc::MemberContext& member, const rc::TPrzekWym& section, rc::SectionStateRec& state,
                       const SectionComputation& solve) {
  // These lists end with this call, so whatever a solver finds must be left in `state` to survive
  // it.
  LocalSection lists;
  return PrepareLocalSection(member, section, lists, state) &&
         solve(member, *lists.Slot.Section, state, lists.Points, lists.Edges, lists.Bars);
}

// The design section whose cached result is largest (the first of equals).
void ScanDesignSections(rc::MemberContext& member, GoverningSection& result, double length,
                        double (*cached)(rc::MemberContext&, rc::TPrzekWym&, const rc::SectionStateRec&,
                                         const MemberRunSolvers&),
                        const MemberRunSolvers& solvers) {
  for (auto& section : member.Design.DesignSections) {
    const double v = cached(member, *section, member.State, solvers);
    // The strict comparison keeps the earlier of equal sections. As the callers start Value at 0,
    // a scan where every result is 0 leaves X and Kind as they were.
    if (v > result.Value) {
      result.Value = v;
      result.X = section->Position * length;
      result.Kind = section->Kind;
    }
  }
}

}  // namespace

double CachedCapacityCheck(rc::MemberContext& member, rc::TPrzekWym& section, const rc::SectionStateRec& working,
                           const MemberRunSolvers& solvers) {
  // Calling an empty std::function would throw, hence the test. A failed solve stores nothing, so
  // the next call tries again.
  if (!section.CapacityResult && solvers.CheckActualReinforcement) {
    // The solver writes to a copy, because `working` may be the member's own state and serves as
    // the starting point for every section of a scan.
    rc::SectionStateRec local = working;
    if (SolveLocalSection(member, section, local, solvers.CheckActualReinforcement)) {
      auto block = std::make_unique<rc::CapacityResultBlock>();
      block->Lambda = local.Lambda;
      // The block holds the moment with its sign turned and scaled down: Mx = -22.5e6 is stored as
      // 22.5.
      block->MinusM = -local.Mx / 1e6;
      block->N = local.N / 1000;
      block->Plane = local.Plane;
      block->EccKind = local.EccKind;
      section.CapacityResult = std::move(block);
    }
  }
  // The reciprocal makes larger mean more demanding: Lambda 1.25 gives 0.8, Lambda 0.8 gives 1.25.
  return section.CapacityResult ? 1 / section.CapacityResult->Lambda : 0;
}

void RestoreCapacityResult(rc::MemberContext& member, const rc::CapacityResultBlock& cached, rc::SectionStateRec& state,
                           const rc::OutlinePoints& points, const rc::TEdgeList& edges, const rc::TZCollection& bars) {
  state.Lambda = cached.Lambda;
  state.EccKind = cached.EccKind;
  state.Plane = cached.Plane;
  // Runs last because it works from the plane just restored. The block's N and MinusM are not
  // copied back, so the caller must have set the forces in `state`.
  rcdesign::ComputeSectionState(member, state, points, edges, bars);
}

// Copies only these four values and recomputes nothing; the strain plane in `state` stays whatever
// it was.
void RestoreRequiredResult(const rc::RequiredResultBlock& cached, rc::SectionStateRec& state) {
  state.AsReq1 = cached.As1;
  state.AsReq2 = cached.As2;
  state.Lambda = cached.Lambda;
  state.EccKind = cached.EccKind;
}

double CachedRequiredReinforcement(rc::MemberContext& member, rc::TPrzekWym& section, const rc::SectionStateRec& working,
                                   const MemberRunSolvers& solvers) {
  if (!section.RequiredResult && solvers.DetermineRequiredReinforcement) {
    rc::SectionStateRec local = working;
    if (SolveLocalSection(member, section, local, solvers.DetermineRequiredReinforcement)) {
      auto block = std::make_unique<rc::RequiredResultBlock>();
      block->Plane = local.Plane;
      block->Lambda = local.Lambda;
      block->RawAs1 = local.AsDensity1;
      block->RawAs2 = local.AsDensity2;
      block->As1 = local.AsReq1;
      block->As2 = local.AsReq2;
      block->ProvidedAs1 = local.As1;
      block->ProvidedAs2 = local.As2;
      block->EccKind = local.EccKind;
      section.RequiredResult = std::move(block);
    }
  }
  return section.RequiredResult ? section.RequiredResult->As1 + section.RequiredResult->As2 : 0;
}

void MostDemandingRequiredSection(rc::MemberContext& member, GoverningSection& result, int envelopeKind,
                                  const MemberRunSolvers& solvers) {
  result.Value = 0;
  result.Kind = 1;
  const double length = member.Design.TaskBar(member.Bar).Length;
  if (member.Design.Options.EnvelopeMode == 0) {
    ScanDesignSections(member, result, length, CachedRequiredReinforcement, solvers);
    return;
  }
  if (!solvers.EnvelopeRequiredReinforcement) return;
  const rc::TPrzekWym* governing = solvers.EnvelopeRequiredReinforcement(member, envelopeKind);
  if (governing == nullptr) return;
  switch (envelopeKind) {
    case 0:
      result.Value = governing->ReqTop.ReqTop;
      break;
    case 1:
      // Both faces come from the same ReqTotal record, not from the separate ReqTop and ReqBottom
      // records used by the other kinds.
      result.Value = governing->ReqTotal.ReqTop + governing->ReqTotal.ReqBottom;
      break;
    default:
      result.Value = governing->ReqBottom.ReqBottom;
      break;
  }
  result.X = governing->Position * length;
  result.Kind = governing->Kind;
}

void MostDemandingCapacitySection(rc::MemberContext& member, GoverningSection& result, int forceKind,
                                  const MemberRunSolvers& solvers) {
  result.Value = 0;
  result.Kind = 1;
  // Shear leaves with Value 0 and Kind 1, before any solver is called.
  if (forceKind == 1) return;
  const double length = member.Design.TaskBar(member.Bar).Length;
  if (member.Design.Options.EnvelopeMode == 0) {
    ScanDesignSections(member, result, length, CachedCapacityCheck, solvers);
    return;
  }
  if (!solvers.EnvelopeCapacityCheck) return;
  const rc::TPrzekWym* governing = solvers.EnvelopeCapacityCheck(member, forceKind);
  if (governing == nullptr) return;
  // The larger of the two utilisations counts: 0.7 and 0.9 give 0.9. Every forceKind other than 0
  // that gets here reads the axial pair.
  result.Value = forceKind == 0 ? std::max(governing->CapM2.Utilisation, governing->CapM1.Utilisation)
                                : std::max(governing->CapN2.Utilisation, governing->CapN1.Utilisation);
  result.X = governing->Position * length;
  result.Kind = governing->Kind;
}

}  // namespace concdes
