/*
 * Reduces drawing calls to points and feeds them to Include, which widens a single extent
 * rectangle. Shapes go in by opposite corners, arcs by points on their curve and text by its cell
 * corners.
 */
#include "platform/core/measuring_dc.h"

#include <algorithm>

namespace platform {

MeasuringDc::MeasuringDc() : measure_(&ApproximateTextMeasure()) {}
MeasuringDc::MeasuringDc(const TextMeasure& measure) : measure_(&measure) {}

void MeasuringDc::Include(Point p) {
  // The empty extent starts with its sides at opposite extremes, so the first point sets all four.
  extent_.left = std::min(extent_.left, p.x);
  extent_.top = std::min(extent_.top, p.y);
  extent_.right = std::max(extent_.right, p.x);
  extent_.bottom = std::max(extent_.bottom, p.y);
}

void MeasuringDc::IncludeBox(Rect r) {
  Include({r.left, r.top});
  Include({r.right, r.bottom});
}

// A move counts too: the drawing routines measure by every point they pass.
void MeasuringDc::OnStateChanged(DcStateItem item) {
  if (item == DcStateItem::Position) Include(State().position);
}

void MeasuringDc::DoLine(Point from, Point to) {
  Include(from);
  Include(to);
}

void MeasuringDc::DoPolyline(std::span<const Point> points) {
  for (const Point& p : points) Include(p);
}

void MeasuringDc::DoPolyPolygon(std::span<const PointList> rings) {
  for (const PointList& ring : rings) DoPolyline(ring);
}

void MeasuringDc::DoRectangle(Rect rect) { IncludeBox(rect); }

void MeasuringDc::DoEllipse(Rect box) { IncludeBox(box); }

void MeasuringDc::DoArc(ArcKind kind, Rect box, Point start, Point end) {
  const ArcAngles angles = ComputeArcAngles(box, start, end);
  // Only the arc's own points count, so a quarter arc does not claim its whole box.
  for (const Point& p : ArcPoints(box, angles)) Include(p);
  if (kind == ArcKind::Pie) {
    // A pie also reaches its centre: a box from 0 to 10 gives (0 + 10 - 1) / 2 = 4. The 64-bit sum
    // cannot overflow.
    Include({static_cast<std::int32_t>((std::int64_t{box.left} + box.right - 1) / 2),
             static_cast<std::int32_t>((std::int64_t{box.top} + box.bottom - 1) / 2)});
  }
}

void MeasuringDc::DoTextOut(Point ref, std::string_view utf8) {
  const Size extent = GetTextExtent(utf8);
  const TextMetrics metrics = GetTextMetrics();
  for (const Point& p : TextCellCorners(ref, State().textAlign, State().font.escapement, extent, metrics.ascent)) {
    Include(p);
  }
}

void MeasuringDc::DoFocusRect(Rect rect) { IncludeBox(rect); }

void MeasuringDc::DoFillRegion(const Region& region, const Brush& /*brush*/) {
  // The bounds of an empty region would add points where nothing is drawn.
  if (!region.IsEmpty()) IncludeBox(region.Bounds());
}

}  // namespace platform
