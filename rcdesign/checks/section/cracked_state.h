#pragma once
// The cracked elastic state of a section (linear concrete without tension,
// linear steel) that the crack and deflection checks read, the working
// section at a position of the bar, and the plain dimensions of
// rectangular, T and I sections.
#include <optional>

#include "rcdesign/checks/section/section_state.h"

namespace framecalc::sections {
class TPrzekroj;
}  // namespace framecalc::sections

namespace rcdesign {

// Text shown when the cracked state did not converge.
inline constexpr int kMsgCrackedNoConvergence = 994;
inline constexpr const char* kTextCrackedNoConvergence = "Przekroczona liczba iteracji.";

// The steel stress (MPa) of the most tensile bar, Es·εmax of the outline
// without bars; nothing when nothing could be computed. Writes Plane, PFc
// and zc.
[[nodiscard]] std::optional<double> CrackedElasticState(MemberContext& member,
                                                        const framecalc::sections::TPrzekroj& section,
                                                        const TZCollection& bars, const TEdgeList& edges,
                                                        const OutlinePoints& points, SectionStateRec& state);

// The two edges of the working section with the highest and the lowest mid-point.
struct WorkingSectionEdges {
  int TopEdge = -1;
  int BottomEdge = -1;
};

// The working section at x (m): the outline and edges of the context, the
// current edge (reset to 0 when it no longer exists, its cover raised to
// the least cover of the design bar), the bar-centre line and the bars.
WorkingSectionEdges PrepareSectionAt(MemberContext& member, SectionSlot& slot, double x);

// The concrete section of the member at x (m): the start section of a
// prismatic bar, else the one interpolated into `slot`.
const framecalc::sections::TPrzekroj& SectionAt(MemberContext& member, SectionSlot& slot, double x);

// The steel strain under the state's forces at x (m), with the slenderness
// of the member recomputed on a copy of the state. A failed computation
// sets `statusTextId` to 994 when it is 0.
void ServiceSteelStrain(MemberContext& member, const SectionStateRec& state, double& epsS, double x,
                        int& statusTextId);

// h, web and flange widths and flange thicknesses (m) of the section's
// first profile at x: (b1, t1) the flange on the side the moment of
// `momentSign` compresses (the frame's sign: positive compresses the upper
// fibres), (b2, t2) the other; h and the web exchanged for a profile
// turned by a quarter.
void SectionFlangeDimensions(MemberContext& member, double& h, double& bw, double& b1, double& t2, double& b2,
                             double& t1, int momentSign, double x);

}  // namespace rcdesign
