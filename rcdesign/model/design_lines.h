#pragma once
// The design lines of a section: the lines, inset by the covers of the
// default design bar, along which the required reinforcement is laid, and
// the point helpers they are built with. Section coordinates mm.
#include "rcdesign/model/design_context.h"
#include "rcdesign/model/outline_edges.h"
#include "rcdesign/model/outline_geometry.h"

namespace rcdesign {

// The point at t of the way from p to q.
inline Point2 DesignLerp(const Point2& p, const Point2& q, double t) {
  return {p.x + t * (q.x - p.x), p.y + t * (q.y - p.y)};
}
// The points coincide within the float tolerance.
inline bool SameDesignPoint(const Point2& p, const Point2& q) { return FloatSign(PointDistance(p, q)) == 0; }

// The design lines inset by the covers of the default design bar into
// the context's OutlineSegments, the group in each segment's Part.
void BuildDesignLines(DesignContext& context, const OutlinePoints& points, const TEdgeList& edges,
                      const SectionStateRec& state, bool round);

}  // namespace rcdesign
