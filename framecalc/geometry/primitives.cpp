/*
 * Each shape call branches on the device pointer: null adds to DrawnExtent in the context,
 * otherwise the shape is tested against VisibleRect and passed on with the pen, brush and font the
 * device has selected. Lines depend on the order of calls: RysMoveTo sets RysCurrentPoint, and
 * RysLineTo starts there and leaves its own end for the next one. The W variants convert world
 * coordinates through the context and hand over to the device-unit ones.
 */
#include "framecalc/geometry/primitives.h"

#include <algorithm>

namespace framecalc::geometry {
namespace {

// Half-open like the usual device rectangle: a point on the right or bottom edge counts as
// outside. ClipSegment, in contrast, accepts segments touching those edges.
bool InVisible(const DrawingContext& ctx, std::int32_t x, std::int32_t y) {
  const platform::Rect& r = ctx.VisibleRect;
  return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

bool AnyVisible(const DrawingContext& ctx, std::span<const platform::Point> points) {
  return std::any_of(points.begin(), points.end(), [&](const platform::Point& p) { return InVisible(ctx, p.x, p.y); });
}

void WidenByPoints(DrawingContext& ctx, std::span<const platform::Point> points) {
  for (const platform::Point& p : points) ctx.WidenExtent(p.x, p.y);
}

// Compares the first corner with left and top only and the second with right and bottom only,
// which is why the box must come with its corners in order.
void WidenByBox(DrawingContext& ctx, std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) {
  platform::Rect& e = ctx.DrawnExtent;
  e.left = std::min(e.left, x1);
  e.right = std::max(e.right, x2);
  e.top = std::min(e.top, y1);
  e.bottom = std::max(e.bottom, y2);
}

bool AnyCornerVisible(const DrawingContext& ctx, std::int32_t x1, std::int32_t y1, std::int32_t x2,
                      std::int32_t y2) {
  return InVisible(ctx, x1, y1) || InVisible(ctx, x1, y2) || InVisible(ctx, x2, y1) || InVisible(ctx, x2, y2);
}

}  // namespace

platform::Color RysSetTextColor(platform::Dc* device, platform::Color color) {
  return device != nullptr ? device->SetTextColor(color) : 0;
}

platform::Color RysSetBkColor(platform::Dc* device, platform::Color color) {
  return device != nullptr ? device->SetBkColor(color) : 0;
}

void RysMoveTo(DrawingContext& ctx, platform::Dc* device, std::int32_t x, std::int32_t y) {
  if (device == nullptr) {
    // RysCurrentPoint stays as it was here; the start of a line enters the extent through this
    // call, so RysLineTo need only add the end.
    ctx.WidenExtent(x, y);
    return;
  }
  ctx.RysCurrentPoint = {x, y};
}

void RysMoveToW(DrawingContext& ctx, platform::Dc* device, double x, double y) {
  RysMoveTo(ctx, device, ctx.WorldToDevX(x), ctx.WorldToDevY(y));
}

// Moves an end onto an edge only when the segment crosses that edge, and each later edge works on
// the ends already moved. With left edge 0, the segment (-50, 0) to (50, 100) has slope 1, so its
// start becomes (0, 50). Both points are overwritten even when the result is false.
bool ClipSegment(const platform::Rect& rect, platform::Point& from, platform::Point& to) {
  // Doubles: the ends and the edges may lie 2^32 apart.
  double cx = from.x, cy = from.y, ex = to.x, ey = to.y;
  const double l = rect.left, r = rect.right, t = rect.top, b = rect.bottom;
  // The strict comparisons put the ends on opposite sides of the edge, so ex - cx cannot be zero
  // in the division; a vertical line takes neither branch.
  if (cx < l && l < ex) {
    cy = DevRound(cy + (ey - cy) / (ex - cx) * (l - cx));
    cx = l;
  } else if (ex < l && l < cx) {
    ey = DevRound(ey + (ey - cy) / (ex - cx) * (l - ex));
    ex = l;
  }
  if (cx < r && r < ex) {
    ey = DevRound(ey + (ey - cy) / (ex - cx) * (r - ex));
    ex = r;
  } else if (ex < r && r < cx) {
    cy = DevRound(cy + (ey - cy) / (ex - cx) * (r - cx));
    cx = r;
  }
  // Uses the y values left by the side edges. Both ends may by now lie above the top although the
  // original segment crossed it; then nothing is moved and the final test refuses the segment.
  if (cy < t && t < ey) {
    cx = DevRound(cx + (ex - cx) / (ey - cy) * (t - cy));
    cy = t;
  } else if (ey < t && t < cy) {
    ex = DevRound(ex + (ex - cx) / (ey - cy) * (t - ey));
    ey = t;
  }
  if (cy < b && b < ey) {
    ex = DevRound(ex + (ex - cx) / (ey - cy) * (b - ey));
    ey = b;
  } else if (ey < b && b < cy) {
    cx = DevRound(cx + (ex - cx) / (ey - cy) * (b - cy));
    cy = b;
  }
  from = {DevRound(cx), DevRound(cy)};
  to = {DevRound(ex), DevRound(ey)};
  // A segment wholly beyond one edge was never moved across it, so comparing the span of its ends
  // with the rectangle is enough to refuse it.
  return std::max(cx, ex) >= l && std::min(cx, ex) <= r && std::max(cy, ey) >= t && std::min(cy, ey) <= b;
}

void RysLineTo(DrawingContext& ctx, platform::Dc* device, std::int32_t x, std::int32_t y) {
  if (device == nullptr) {
    ctx.WidenExtent(x, y);
    return;
  }
  // Clipping works on copies, because the stored point must keep the true position.
  platform::Point from = ctx.RysCurrentPoint;
  platform::Point to{x, y};
  if (ClipSegment(ctx.VisibleRect, from, to)) {
    device->MoveTo(from);
    device->LineTo(to);
  }
  // Set even when nothing was drawn. Continuing from the clipped end instead would change the
  // slope of the next segment of a chain.
  ctx.RysCurrentPoint = {x, y};
}

void RysLineToW(DrawingContext& ctx, platform::Dc* device, double x, double y) {
  RysLineTo(ctx, device, ctx.WorldToDevX(x), ctx.WorldToDevY(y));
}

void RysTextOut(DrawingContext& ctx, platform::Dc* device, const platform::Dc& measure, std::int32_t x,
                std::int32_t y, std::string_view text) {
  if (device == nullptr) {
    // A text the measuring device cannot measure counts as nothing.
    const platform::Size size = measure.GetTextExtent(text);
    // The sums are taken in 64 bits so that a text near the end of the 32-bit range does not
    // overflow. A width of 40 at x = 100 widens the extent from 80 to 120.
    const std::int64_t w = std::max(0, size.cx);
    const std::int64_t h = std::max(0, size.cy);
    ctx.WidenExtent(std::int64_t{x} - w / 2, y);
    ctx.WidenExtent(std::int64_t{x} + w / 2, std::int64_t{y} + h);
    return;
  }
  if (InVisible(ctx, x, y)) device->TextOut({x, y}, text);
}

void RysPolygon(DrawingContext& ctx, platform::Dc* device, std::span<const platform::Point> points) {
  if (device == nullptr) {
    WidenByPoints(ctx, points);
  } else if (AnyVisible(ctx, points)) {
    device->Polygon(points);
  }
}

void RysPolyline(DrawingContext& ctx, platform::Dc* device, std::span<const platform::Point> points) {
  if (device == nullptr) {
    WidenByPoints(ctx, points);
  } else if (AnyVisible(ctx, points)) {
    device->Polyline(points);
  }
}

void RysPolyPolygon(DrawingContext& ctx, platform::Dc* device, std::span<const platform::Point> points,
                    std::span<const int> counts) {
  // Negative counts are taken as 0 and the sum is cut to the points given, so surplus points
  // neither widen the extent nor make the shape visible.
  std::size_t total = 0;
  for (int c : counts) total += static_cast<std::size_t>(std::max(c, 0));
  const std::span<const platform::Point> used = points.first(std::min(total, points.size()));
  if (device == nullptr) {
    WidenByPoints(ctx, used);
    return;
  }
  if (!AnyVisible(ctx, used)) return;
  std::vector<platform::PointList> rings;
  rings.reserve(counts.size());
  std::size_t at = 0;
  for (int c : counts) {
    // Counts that ask for too much get what remains: 7 points with counts 4 and 5 give rings of 4
    // and 3, and later rings would be empty.
    const std::size_t n = std::min(static_cast<std::size_t>(std::max(c, 0)), used.size() - at);
    rings.emplace_back(used.begin() + static_cast<std::ptrdiff_t>(at),
                       used.begin() + static_cast<std::ptrdiff_t>(at + n));
    at += n;
  }
  device->PolyPolygon(rings);
}

void RysEllipse(DrawingContext& ctx, platform::Dc* device, std::int32_t x1, std::int32_t y1, std::int32_t x2,
                std::int32_t y2) {
  if (device == nullptr) {
    WidenByBox(ctx, x1, y1, x2, y2);
  } else if (AnyCornerVisible(ctx, x1, y1, x2, y2)) {
    device->Ellipse({x1, y1, x2, y2});
  }
}

void RysRectangle(DrawingContext& ctx, platform::Dc* device, std::int32_t x1, std::int32_t y1, std::int32_t x2,
                  std::int32_t y2) {
  if (device == nullptr) {
    WidenByBox(ctx, x1, y1, x2, y2);
  } else if (AnyCornerVisible(ctx, x1, y1, x2, y2)) {
    device->Rectangle({x1, y1, x2, y2});
  }
}

}  // namespace framecalc::geometry
