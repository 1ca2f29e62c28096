#pragma once
// The capacity check of a section with its actual bars: the load factor λ
// at which the section reaches its ultimate strain state under the forces
// of the working record scaled together (utilisation 1/λ), and the state
// it is then left in. Also the elastic start planes the iterations of the
// section solvers begin from.
#include "rcdesign/checks/section/section_state.h"

namespace framecalc::sections {
class TPrzekroj;
}  // namespace framecalc::sections

namespace rcdesign {

// The force (kN, kNm) below which the display shows nothing: 1, 0.1, 0.01,
// 0.001 for 0 to 3 decimals, else 0.
double ForceTolerance(int decimals);
// At least one of N, Mx, My of the state is above the display's tolerance.
bool ForcesWorthChecking(const SectionStateRec& state, int decimals);

// The elastic plane of the transformed section (concrete and, with
// `withBars`, the bars at n = Es/Ecm) under the state's forces into `plane`,
// and the same with the properties scaled by n into `start`. Writes
// Centroid.
void StartPlanes(const MemberContext& member, const framecalc::sections::TPrzekroj& section, SectionStateRec& state,
                 const TZCollection& bars, bool withBars, StrainPlaneValues& plane, StrainPlaneValues& start);

// EccKind 0, or 1 (compression) and 2 (tension) when the load point
// projects between the outline's extreme vertices.
void ClassifyEccentricity(SectionStateRec& state, const Point2& pMax, const Point2& pMin);

// The capacity check; false when it was not run (Lambda −2, state kept)
// or found no strain state (Lambda −2, EccKind 4, bar totals).
[[nodiscard]] bool CheckActualReinforcement(MemberContext& member, const framecalc::sections::TPrzekroj& section,
                                            SectionStateRec& state, const OutlinePoints& points, const TEdgeList& edges,
                                            const TZCollection& bars);

}  // namespace rcdesign
