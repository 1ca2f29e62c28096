#pragma once
// The main reinforcement of the member as bar groups: the bars of the
// cross-section at any position, bends placed across the section, the
// polyline of a group along the member, laying new bars along an edge, and
// turning placed bars into groups or deleting them.
#include <array>
#include <optional>

#include "rcdesign/model/design_context.h"
#include "rcdesign/model/outline_geometry.h"
#include "rcdesign/model/zelbet_record.h"

namespace framecalc::sections {
class TProfil;
class TPrzekroj;
}  // namespace framecalc::sections

namespace rcdesign {

// Which part of the group lies at relative position x: 0 none, 1 straight,
// 2 start part on the opposite face, 3 start bend, 4 main part, 5 end bend,
// 6 end part on the opposite face.
int BarPartAt(const TPretGlb& group, double x);

// Rebuilds `bars` for relative position x from the record's groups on the
// outline of `section`; bars that were selected stay selected while their
// group yields a bar.
void BuildSectionBarsAt(const DesignContext& context, const ZelbetRecord& record, const OutlinePoints& points,
                        const TEdgeList& edges, const framecalc::sections::TPrzekroj& section, TZCollection& bars,
                        double x);

// The opposite edge of the profile's shape for a bar on edge `edge` at
// distance q along it, and the bar's distance along that edge. False (the
// outputs untouched) when the shape has none there.
[[nodiscard]] bool BarEdgeOfProfile(const framecalc::sections::TProfil& profile, int edge, int& oppositeEdge,
                                    double& q);

// The face a group at x (a fraction of the member) is bent to, the
// opposite of its own; nothing where the section's shape has none.
[[nodiscard]] std::optional<int> BentFaceOf(const DesignContext& context, const TPretGlb& group, double x);

// The cover of the bent part of a group: that of the outline edge of the
// face it is bent to, or the least cover of its diameter without one.
[[nodiscard]] std::optional<double> BentCoverOf(const DesignContext& context, const TPretGlb& group, double x);

// Places the bend of a group at its start (end -1) or end (+1) at angle
// `angle` (radians) with the bent part's cover `bentCover`, through the
// relative position `position` on the main part (givenIsMain) or on the
// opposite face. False, the group unchanged, when the bend does not fit.
[[nodiscard]] bool SetGroupBend(const DesignContext& context, TPretGlb& group, int end, bool givenIsMain, double angle,
                                double bentCover, double position);

// The group's polyline in the member's plane (x along the member, y across,
// both m) and its bend angles.
void BarShapeAlongMember(const DesignContext& context, TPretGlb& group, std::array<Point2, 6>& points);

// Fills NewBars with bars of diameter d along the edge from `edgeVertex`
// on the bar-centre line: n bars with clear spacing `clearSpacing`, layers
// `layerSpacing` apart, `offsetStart` and `offsetEnd` from the line's ends.
// n becomes 0 (and layers 1) when not one bar fits, and the number that
// fits a layer when more were asked for with two layers or more.
void PlaceBarsAlongEdge(DesignContext& context, int edgeVertex, const OutlinePoints& barLine, int& n,
                        double layerSpacing, double clearSpacing, double d, double offsetStart, double offsetEnd,
                        int orientation, int& layers);

// Makes a group of a placed bar; false when the bar overlaps a bar of the
// section, lies too near the outline, or its edge is not in the list.
[[nodiscard]] bool AddBarGroupForBar(const DesignContext& context, ZelbetRecord& record, const OutlinePoints& points,
                                     const OutlinePoints& barLine, bool round, const TPretZbr& bar,
                                     const TEdgeList& edges);

// Deletes the groups of the section's bars on the current edge.
void DeleteBarsOnCurrentEdge(DesignContext& context, ZelbetRecord& record);
// Deletes the groups of the selected bars and the current group; the
// current group becomes null.
void DeleteSelectedBars(DesignContext& context, ZelbetRecord& record, const TPretGlb*& currentGroup);

}  // namespace rcdesign
