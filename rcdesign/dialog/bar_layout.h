#pragma once
// The bar-layout tools shared by the concrete programs, free of widgets:
// the inputs of the layout dialog (bar count, rows, spacings, cover and the
// offsets from the edge's corners), the bars proposed on the circles of a
// round section, and the groups of an edge moved to even spacing.
#include <cstdint>
#include <functional>

#include "rcdesign/model/design_context.h"
#include "rcdesign/model/zelbet_record.h"

namespace rcdesign {

inline constexpr std::uint16_t kTextAlignCaption = 940;
inline constexpr std::uint16_t kTextAlignQuestion = 941;
inline constexpr std::uint16_t kTextAlignBend = 942;
inline constexpr std::uint16_t kTextAlignCollision = 943;

// The current edge (from vertex a to a + 1): the distances along it from
// its corners to the corners of the bar-centre line, its length and the
// length of its bar-centre segment (mm).
struct EdgeOffsets {
  double TStart = 0, TEnd = 0;
  double EdgeLength = 0;
  double Lin = 0;
};
EdgeOffsets EdgeOffsetsOf(const OutlinePoints& outline, const OutlinePoints& barLine, int a);
// s1 and s2 at least the corner offsets; both half the edge when together longer than it.
void ClampCornerDistances(const EdgeOffsets& e, double& s1, double& s2);

// n typed: its rounded size (-4 is 4).
int BarCountFromValue(double value);
// m typed: rounded, 1 to 3.
int RowCountFromValue(double value);
// s' typed (mm): its rounded size, for m circles of a round section kept
// within the wall (t, c, d); s rises to 1.5 d (whole mm) when s' < d.
void RowSpacingFromValue(double value, double d, bool round, int m, double wall, double cover, double& sPrime,
                         double& s);
// s typed with bars to place: at least 20 mm and d, and 1.5 d when s' < d.
// Without bars it is taken as typed (rounded).
void BarSpacingFromValue(double value, bool withBars, double d, double sPrime, double& s);
// A cover typed (mm): at most 100, at least the bar's minimum.
double CoverFromValue(double value, double d);
// The typed cover goes to every edge for a round section, a typed 0 or
// the "all edges" box.
inline bool CoverOnAllEdges(double typed, bool round, bool allEdges) { return round || typed == 0 || allEdges; }
// s1 typed (s2 the mirror): taken when it moved by more than 0.1 mm, kept
// between the corner offset and the edge less s2.
void CornerDistanceFromValue(double value, double other, double tOwn, const EdgeOffsets& e, double& distance);

// The pending bars shifted along the edge from q0 to q1 by `step` mm
// (negative: back), no further than the corner of the bar-centre line:
// the shift made, 0 when no more than 0.1 mm was left.
double ShiftPendingBars(TPretZbrList& bars, const Point2& q0, const Point2& q1, double step);

// Bars on up to m circles of a round section (outer diameter D, wall t)
// into NewBars; n becomes the count that fits one circle, m the circles
// used (at least 1). Nothing when n is 0.
struct CircleLayout {
  double D = 0, Wall = 0;  // mm; a solid section has a wall of D / 2
  double Cover = 0, Diameter = 0;
  double Spacing = 0, RowSpacing = 0;  // s and s'
};
void PlaceBarsOnCircle(DesignContext& context, const CircleLayout& layout, int& n, int& m);

// The groups of an edge can be aligned: a polygonal section, at least one
// group, one diameter, covers within 1 mm.
bool CanAlignEdge(const ZelbetRecord& record, int edge, bool round);

// A group's bar at its place lies on a bar of the section (strictly closer
// than the sum of radii): for `edge` above 0 a bar of another edge; for 0 or
// less a bar of another group than `groupIndex` (the record's index), with
// the bar on the circle of a round section for a negative edge.
bool GroupCollides(const DesignContext& context, const TPretGlb& group, int edge, int groupIndex = -1);

// The pending bars (NewBars of positive diameter) made bar groups of the
// record, all of them or none: none when one of them lies on a bar of the
// section or on another pending bar, or is refused by AddBarGroupForBar
// (outside the outline less its cover). NewBars are left as they are.
enum class PlacePendingResult { kNothingPending, kPlaced, kRefused };
PlacePendingResult PlacePendingBars(const DesignContext& context, ZelbetRecord& record, const OutlinePoints& points,
                                    const OutlinePoints& barLine, bool round, const TEdgeList& edges);

struct AlignEnvironment {
  double Spacing = 0, RowSpacing = 0;     // s and s' of the dialog
  double OffsetStart = 0, OffsetEnd = 0;  // s1 - t_start, s2 - t_end
  std::function<void()> Preview;          // NewBars hold the even positions
  std::function<bool()> Ask;              // question 941; true for Yes
  std::function<void(std::uint16_t text)> Stop;
  // The collision test of a moved group; GroupCollides unless set.
  std::function<bool(const TPretGlb& group)> Collides;
};
enum class AlignResult { kNoGroups, kAlreadyEven, kDeclined, kRefused, kAligned };
// Moves the edge's groups to even positions (0 to 1, or 0.5 for one) with
// their bends rebuilt; nothing moves when a bend does not fit or a moved
// bar would collide (the check pass). NewBars are empty at the end.
AlignResult AlignEdgeGroups(DesignContext& context, ZelbetRecord& record, int edge, const AlignEnvironment& env);

}  // namespace rcdesign
