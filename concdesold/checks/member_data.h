#pragma once
// What holds for the whole member before any of its sections is checked:
// strengths, slenderness in each plane, static and accidental
// eccentricities, critical forces and magnification factors; and the runs
// that check or design one design section with a cached result, the
// searches of the governing section and the resets of the cached results.
// Lengths m, forces kN, moments kNm.
#include <functional>

#include "concdesold/checks/design_context.h"
#include "concdesold/checks/section_state.h"
#include "rcdesign/model/zelbet_record.h"

namespace concdesold {

// Slenderness limits l0/i and l0/h of a reinforced member and of plain concrete.
inline constexpr double kSlendernessLimit84 = 35;
inline constexpr double kDepthLimit84 = 10;
inline constexpr double kPlainSlendernessLimit84 = 26;
inline constexpr double kPlainDepthLimit84 = 8;

struct CriticalForceData {
  double Eb = kDefaultEb;  // MPa
  double Es = kEs;         // MPa
  double RbUsed = 0;       // MPa
  double k = 1;            // creep factor 1 + 0.5·Nd/N·φ
};
// Nkr (kN) from the inertias of steel Ia and concrete Ib (m⁴), the depth h,
// the eccentricity e0 and the buckling length l0 (m).
double CriticalForce(const CriticalForceData& data, double ia, double ib, double h, double e0, double l0);

// es1, es2, Nmin, Mmax1, Mmax2 and the flags compressed, tensioned, bent1, bent2.
void StaticEccentricities(DesignContext& context, rcdesign::ZelbetRecord& design, SectionStateRec84& rec);
// Raises the record's accidental eccentricities to the code's least values
// for a section of depth h and width b (m).
void AccidentalEccentricities(const DesignContext& context, rcdesign::ZelbetRecord& design,
                              const SectionStateRec84& rec, double h, double b);
// A section computation on `rec` with the section's outline and bars;
// true when it found a result.
using SectionComputation84 = std::function<bool(DesignContext& context, rcdesign::ZelbetRecord& design,
                                                const framecalc::sections::TPrzekroj& section, SectionStateRec84& rec,
                                                const rcdesign::OutlinePoints& vertices,
                                                const rcdesign::TEdgeList& edges, const rcdesign::TZCollection& bars)>;

// What the member runs compute with. A computation left empty counts as
// one that gave no result.
struct MemberRunSolvers84 {
  SectionComputation84 CheckSectionCapacity;
  SectionComputation84 DesignSectionReinforcement;
  // Lays the reinforcement lines for the forces of `rec` into the shared
  // context's OutlineSegments.
  std::function<void(DesignContext& context, const rcdesign::OutlinePoints& vertices, const rcdesign::TEdgeList& edges,
                     const SectionStateRec84& rec, bool round)>
      BuildReinforcementLines;
};
// The capacity check, the reinforcement design and the reinforcement lines
// of this library: what the runs below take unless a caller puts others.
MemberRunSolvers84 SectionSolvers84();

// The member-level part of rec; sets the context's Eb. A member without
// bars takes the assumed ratios spread over the reinforcement lines.
void RecalcDesignData(DesignContext& context, int bar, rcdesign::ZelbetRecord& design, SectionStateRec84& rec,
                      const MemberRunSolvers84& solvers = SectionSolvers84());

// The utilisation 1/lambda of the design section with its bars, computed
// and cached when missing; 0 when there is no result. rec is read only.
double RunCapacityCheck(DesignContext& context, int bar, TPrzekWym& section, rcdesign::ZelbetRecord& design,
                        const SectionStateRec84& rec, const MemberRunSolvers84& solvers = SectionSolvers84());
// The required area max(FaMin, FaReq) + max(FacMin, FacReq) (cm²) of the
// design section, computed and cached when missing; 0 when none.
double RunReinforcementDesign(DesignContext& context, int bar, TPrzekWym& section, rcdesign::ZelbetRecord& design,
                              const SectionStateRec84& rec, const MemberRunSolvers84& solvers = SectionSolvers84());

// The design stored at a design section taken into rec, which holds the
// forces at that section: its result factor, areas per line, state and
// plane, and from them the reinforcement lines, the compression zone and
// the required areas over the section's outline and bars as given. False,
// and rec untouched, when the section holds no stored design.
bool TakeStoredDesign(DesignContext& context, const TPrzekWym& designSection,
                      const framecalc::sections::TPrzekroj& section, const rcdesign::OutlinePoints& vertices,
                      const rcdesign::TEdgeList& edges, const rcdesign::TZCollection& bars, SectionStateRec84& rec);

// The design section with the largest run result: value 0 and side 1 when
// none gives more than 0, x (m) then unchanged.
void FindWorstDesignSection(DesignContext& context, double& x, double& value, int& side, const SectionStateRec84& rec,
                            rcdesign::ZelbetRecord& design, const MemberRunSolvers84& solvers = SectionSolvers84());
void FindWorstCapacitySection(DesignContext& context, double& x, double& value, int& side, const SectionStateRec84& rec,
                              rcdesign::ZelbetRecord& design, const MemberRunSolvers84& solvers = SectionSolvers84());

// Empty the compression-zone and reinforcement-line lists and free every
// design section's capacity (design) block; rec: lambda −1, state 4.
void ResetCapacityResults(DesignContext& context, SectionStateRec84& rec);
void ResetDesignResults(DesignContext& context, SectionStateRec84& rec);
void RefreshDesignResults(DesignContext& context, SectionStateRec84& rec);

}  // namespace concdesold
