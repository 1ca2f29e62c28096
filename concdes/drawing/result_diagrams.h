#pragma once
// The result diagrams under the member view: the required bars at every
// design section and the resistance of the sections, for the active load
// set (from the sections' cached results) and as envelopes over the load
// combinations (from the sections' envelope blocks). Member coordinates
// through the world mapping; positive offsets lie left of the member's
// direction. Each gives the device its state back.
#include "platform/core/dc.h"
#include "rcdesign/checks/member/member_context.h"

namespace concdes {

// The number of bars of the selected diameter for an area (cm²); any
// positive area below one bar still needs one.
int BarCount(const rcdesign::DesignContext& context, double area);

// The required bars of the active load set as steps outside the faces
// (factor 1 from the member view).
void DrawRequiredBarsDiagram(platform::Dc& dc, const rcdesign::MemberContext& member, double factor);
// The resistance of the active load set (navy where the section holds,
// red where not) and, for moments, the design moment; `scale` world units
// per kN or kNm, `sign` -1 for moments.
void DrawResistanceDiagram(platform::Dc& dc, const rcdesign::MemberContext& member, int forceKind, double scale,
                           double sign);

// The envelope of the required bars: the largest top and bottom counts,
// then thick the counts of the block of `envelopeKind` (0 top, 1 top and
// bottom, 2 bottom).
void DrawRequiredEnvelope(platform::Dc& dc, const rcdesign::MemberContext& member, double factor, int envelopeKind);
// The envelope of the resistance: red exactly where a block's utilisation
// is at least 1.
void DrawCapacityEnvelope(platform::Dc& dc, const rcdesign::MemberContext& member, int forceKind, double scale,
                          double sign);

}  // namespace concdes
