#pragma once
// The drawings of the 1984-code checks on a device through the current
// world mapping: selection marks of bars and outline edges, the stirrups
// of a zone on the member, the force symbols, the compression zone with
// its neutral axis, the reinforcement lines and steel resultants, and the
// capacity and required-reinforcement diagrams along the member. Section
// coordinates mm, member coordinates m from the bar's start node. Colours
// are the drawing options read at each call; every routine gives back the
// pen, brush and modes it changed. XOR and NOT marks drawn twice vanish.
#include "concdesold/checks/design_context.h"
#include "concdesold/checks/section_state.h"
#include "platform/core/dc.h"
#include "rcdesign/model/outline_edges.h"
#include "rcdesign/model/outline_geometry.h"

namespace framecalc::geometry {
class DrawingContext;
}

namespace concdesold {

// framecalc's drawing routines draw the run's task (the tables the link
// unpacked the bar into), not framecalc's process model.
void DrawRunTask(framecalc::geometry::DrawingContext& ctx, const DesignContext& context);

// The force arrow (9 points) and the double-headed moment arrow (13), in
// device units before scaling, x along the arrow.
inline constexpr std::array<platform::Point, 9> kForceArrow{
    {{0, 0}, {0, 2}, {50, 2}, {50, 6}, {65, 0}, {50, -6}, {50, -2}, {0, -2}, {0, 0}}};
inline constexpr std::array<platform::Point, 13> kMomentArrow{{{0, 0},
                                                               {0, 2},
                                                               {50, 2},
                                                               {50, 6},
                                                               {65, 0},
                                                               {65, 6},
                                                               {80, 0},
                                                               {65, -6},
                                                               {65, 0},
                                                               {50, -6},
                                                               {50, -2},
                                                               {0, -2},
                                                               {0, 0}}};
inline constexpr platform::Color kNavy = platform::RGB(0, 0, 128);
inline constexpr platform::Color kRed = platform::RGB(255, 0, 0);

// The colour of the 1984-code concrete kind in the material colour table.
platform::Color ConcreteColor();

// The selection cross of a bar (XOR).
void DrawBarXor(const rcdesign::TPretZbr& bar, platform::Dc& dc);
// A bar as the section window shows it: a disc of its diameter, hollow for
// kinds 3 and 5, with the selection cross while selected.
void DrawSectionBar(const rcdesign::TPretZbr& bar, platform::Dc& dc);
// The stirrups of a zone across the member view, the faces moved in by the
// default cover; none for a zero spacing.
void DrawZoneOnMember(const DesignContext& context, const rcdesign::TStrefa& zone, platform::Dc& dc);
// The outline edge from vertex i to i + 1 (XOR), then the bars of `bars`.
void DrawEdgeXor(const rcdesign::TEdge& edge, platform::Dc& dc, const rcdesign::OutlinePoints& vertices, int width,
                 const rcdesign::TPretZbrList& bars);
// Moment and shear vectors at the section's origin and the points of the
// design force and of the force: filled under compression, none at 0.
void DrawForceSymbols(platform::Dc& dc, const SectionStateRec84& rec, double scale);
// The ends of the neutral axis of `plane` across the outline (no drawing);
// both at the origin for a plane without gradient.
void NeutralAxisEnds(const StrainPlane& plane, const rcdesign::OutlinePoints& vertices,
                     const rcdesign::TEdgeList& edges, rcdesign::Point2& p1, rcdesign::Point2& p2);
// The compression zone (its parts), the neutral axis and the concrete resultant.
void DrawCompressionZone(platform::Dc& dc, const rcdesign::TOdcinekList& zoneSegments, const SectionStateRec84& rec,
                         const rcdesign::OutlinePoints& vertices, const rcdesign::TEdgeList& edges, double scale);
// The reinforcement lines (NOT mode when asked, so a second call erases
// them) and the steel resultants.
void DrawResultantPoints(platform::Dc& dc, const rcdesign::TOdcinekList& segments, const SectionStateRec84& rec,
                         bool xorMode, double scale);
void DrawResultantCircles(platform::Dc& dc, const SectionStateRec84& rec, double scale);

// The forces of the member view: 0 moment, 1 shear, 2 axial force.
inline constexpr int kShownMoment = 0;
inline constexpr int kShownShear = 1;
inline constexpr int kShownAxial = 2;
// lambda·M or lambda·N of every design section's capacity block along the
// member, forceScale world units per kN (kNm); navy where lambda ≥ 1.
// sign: the side factor the member view draws the shown force with, so that
// the capacity lies on the side of its diagram.
void DrawCapacityDiagram(platform::Dc& dc, const DesignContext& context, int shownForce, double forceScale,
                         int sign);
// The bars required at the design sections as bands outside the faces
// (nmax bars take a quarter of the length) with their counts; nothing
// without a design block that requires steel.
void DrawRequiredReinforcementDiagram(platform::Dc& dc, const DesignContext& context, double scale);

}  // namespace concdesold
