#pragma once
// What the member computations of one bar work on: the section model's
// lists, the design record and the working record of the section under
// view, the bar's number in the model tables and the module switches. The
// main dialog owns one; a test builds one over a fixture bar.
//
// The section solvers sit above this library (they take the design forces
// computed here), so the routines that need them reach them through the
// hooks of SectionSolvers; a hook left empty counts as a computation that
// gave no result.
#include <functional>

#include "concdes/rcmodel/design_context.h"
#include "concdes/rcmodel/outline_geometry.h"
#include "concdes/rcmodel/zelbet_record.h"

namespace framecalc::sections {
class TPrzekroj;
}  // namespace framecalc::sections

namespace concdes {

struct MemberContext;

struct SectionSolvers {
  // A section computation on `state` with the section's outline and bars;
  // true when it found a result.
  using SectionComputation =
      std::function<bool(MemberContext& member, const framecalc::sections::TPrzekroj& section, SectionStateRec& state,
                         const OutlinePoints& points, const TEdgeList& edges, const TZCollection& bars)>;

  SectionComputation CheckActualReinforcement;
  SectionComputation DetermineRequiredReinforcement;
  // Lays the design reinforcement lines of the section for the forces of
  // `state` into the context's OutlineSegments.
  std::function<void(MemberContext& member, const OutlinePoints& points, const TEdgeList& edges,
                     const SectionStateRec& state, bool round)>
      BuildDesignLines;
  // The envelopes over the load combinations for the whole member: the
  // governing design section, or null.
  std::function<TPrzekWym*(MemberContext& member, int envelopeKind)> EnvelopeRequiredReinforcement;
  std::function<TPrzekWym*(MemberContext& member, int forceKind)> EnvelopeCapacityCheck;
};

struct MemberContext {
  MemberContext(DesignContext& design, ZelbetRecord& record, SectionStateRec& state)
      : Design(design), Record(record), State(state) {}
  MemberContext(const MemberContext&) = delete;
  MemberContext& operator=(const MemberContext&) = delete;

  DesignContext& Design;
  ZelbetRecord& Record;
  SectionStateRec& State;
  int Bar = 1;               // the member's number in the model's bar table
  int DisplayDecimals = 3;   // decimals of displayed forces (the options' IloscCyfr)
  // When false, SectionForcesAt keeps the forces its caller put into the record.
  bool ForcesFromResults = true;
  double Fcd = 0;  // MPa, the concrete strength of the section solvers; set by ComputeSlenderness
  double Klt = 1;  // long-term factor of the critical force; set by ComputeSlenderness
  SectionSolvers Solvers;
};

}  // namespace concdes
