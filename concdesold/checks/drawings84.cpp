/*
 * Turns check results into strokes on a device context, converting section millimetres or member
 * metres through the current world mapping just before each call. The section routines plot
 * forces, zones and bars directly in section coordinates. The member routines first build the
 * bar's axis, then place points by distance along it and offset across it, taking the faces from
 * the two end sections. Routines that change pens, brushes or modes hold a state keeper for their
 * scope, so an early return after that point still restores the device. The mapping has to be set
 * for the right view before a call, because nothing here sets it.
 */
#include "concdesold/checks/drawings84.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "framecalc/geometry/drawing_context.h"
#include "framecalc/kernel/float_text.h"
#include "framecalc/kernel/math_constants.h"
#include "framecalc/kernel/parametry2d.h"
#include "framecalc/kernel/world_mapping.h"
#include "framecalc/model/model_tables.h"
#include "framecalc/sections/material.h"
#include "framecalc/sections/section.h"

namespace concdesold {

namespace fk = framecalc::kernel;
namespace fm = framecalc::model;
namespace fs = framecalc::sections;
using platform::Color;
using platform::Point;
using rcdesign::Point2;

namespace {

constexpr std::size_t kConcrete84Kind = 5;

Color Option(fk::TColor c) { return fk::ColorRGB(c); }

// Rounds to whole device units, so a small scale can give 0: size 4 at scale 0.1 is 0.4 and
// becomes 0.
std::int32_t Scaled(double size, double scale) { return static_cast<std::int32_t>(std::nearbyint(size * scale)); }

Point Dev(double x, double y) { return {fk::WorldToDevX(x), fk::WorldToDevY(y)}; }
Point Dev(const Point2& p) { return Dev(p.x, p.y); }

// Serves the resultant drawings as the test for "no resultant": a point within FloatSign's dead
// band of the origin is not drawn.
bool PointAtOrigin(const Point2& p) { return FloatSign(p.x) == 0 && FloatSign(p.y) == 0; }

void Circle(platform::Dc& dc, const Point2& centre, std::int32_t r) {
  const Point c = Dev(centre);
  dc.Ellipse({c.x - r, c.y - r, c.x + r, c.y + r});
}

// Pen, brush, raster and background modes back as they were.
class DcStateKeeper {
 public:
  // Copies the four settings on entry and puts them back on scope exit. Font, text colours and
  // alignment are not covered, so a routine that changes those must restore them itself. The
  // device context is held by reference and must outlive the keeper.
  explicit DcStateKeeper(platform::Dc& dc)
      : dc_(dc), pen_(dc.State().pen), brush_(dc.State().brush), op_(dc.State().rasterOp), bk_(dc.State().bkMode) {}
  ~DcStateKeeper() {
    dc_.SelectPen(pen_);
    dc_.SelectBrush(brush_);
    dc_.SetRasterOp(op_);
    dc_.SetBkMode(bk_);
  }
  DcStateKeeper(const DcStateKeeper&) = delete;
  DcStateKeeper& operator=(const DcStateKeeper&) = delete;

 private:
  platform::Dc& dc_;
  platform::Pen pen_;
  platform::Brush brush_;
  platform::RasterOp op_;
  platform::BkMode bk_;
};

// The member on the member view: its axis from the start node along the
// bar's direction cosines, offsets across it to the left of the axis.
struct MemberAxis {
  // Keeps a reference to the context's bar, so the context must outlive this object. A start node
  // number below 1 leaves the axis starting at the world origin.
  explicit MemberAxis(const DesignContext& context) : bar(context.MemberBar()) {
    if (bar.NodeA >= 1) {
      x0 = context.TaskNode(bar.NodeA).X;
      y0 = context.TaskNode(bar.NodeA).Y;
    }
  }
  // The offset runs along the normal (−SinA, CosA). For a bar with CosA = 1 and SinA = 0, At(2,
  // 0.3) is the point (x0 + 2, y0 + 0.3).
  Point At(double s, double offset) const {
    return Dev(x0 + s * bar.CosA - offset * bar.SinA, y0 + s * bar.SinA + offset * bar.CosA);
  }
  const fm::TPretRec& bar;
  double x0 = 0, y0 = 0;
};

// Upper and lower extent (m) of a section about its centroid.
struct Extents {
  double top = 0, bottom = 0;
};
// MaxY and MinY are in mm but Yc is in cm, hence the factor 10 before subtracting. With MaxY 500,
// MinY 0 and Yc 25 the extents are 0.25 and −0.25 m. A null section gives zero extents.
Extents ExtentsOf(const fs::TPrzekroj* section) {
  if (section == nullptr) return {};
  const double yc = section->Yc * 10;  // cm → mm
  return {(section->MaxY - yc) * 0.001, (section->MinY - yc) * 0.001};
}

// The faces of the member at s, interpolated between the end sections.
Extents FacesAt(const DesignContext& context, double s) {
  const Extents a = ExtentsOf(context.Shared.Member.StartSection);
  const Extents b = ExtentsOf(context.Shared.Member.EndSection);
  const double length = context.MemberBar().Length;
  // A member of zero length takes the start section's faces instead of dividing by zero. The ratio
  // is not clamped, so an s beyond the ends extrapolates the taper.
  const double t = length > 0 ? s / length : 0;
  return {a.top + (b.top - a.top) * t, a.bottom + (b.bottom - a.bottom) * t};
}

// The stretch of the member (relative) that the design section at index i
// stands for: from the midpoint to the previous one to the midpoint to the next.
struct Stretch {
  double from = 0, to = 1;
};
// Needs a valid index and sections ordered by position. For positions 0.1, 0.5 and 0.9 the
// stretches are 0 to 0.3, 0.3 to 0.7 and 0.7 to 1, so neighbours share a boundary and the whole
// member is covered.
Stretch StretchOf(const TPCollection& sections, int i) {
  Stretch s;
  const auto& items = sections.Items;
  if (i > 0) s.from = (items[i - 1]->position + items[i]->position) / 2;
  if (i + 1 < static_cast<int>(items.size())) s.to = (items[i]->position + items[i + 1]->position) / 2;
  return s;
}

platform::PointList Arrow(std::span<const Point> shape, double factor, double angle, Point at) {
  platform::PointList points(shape.begin(), shape.end());
  // Scaling and turning act about the shape's own origin, the arrow's tail, so they must come
  // before the move to `at`; otherwise the tail would leave that point.
  fk::ScalePoints(points, 0, 0, factor);
  fk::RotatePoints(points, 0, 0, angle);
  fk::TranslatePoints(points, at.x, at.y);
  return points;
}

// φ = 90° − the direction of (a, b); 0 without magnitude.
double VectorTurn(double a, double b) {
  // The result is 0 for a vector with a = 0 and b > 0, so such a vector leaves the arrow shape
  // unturned along device x.
  if (FloatSign(std::hypot(a, b)) == 0) return 0;
  if (FloatSign(a) == 0) return b > 0 ? 0 : -180;
  return 90 - fk::AngleDeg(a, b);
}

}  // namespace

// Stores only the address of the context's task, so the context must stay alive as long as ctx
// draws from it.
void DrawRunTask(framecalc::geometry::DrawingContext& ctx, const DesignContext& context) { ctx.Model = &context.Task(); }

Color ConcreteColor() { return fs::MaterialColors()[kConcrete84Kind]; }

void DrawBarXor(const rcdesign::TPretZbr& bar, platform::Dc& dc) {
  const DcStateKeeper keep(dc);
  dc.SelectPen(platform::Pen::Solid(2, Option(fk::Parametry2D().KolorTekst) | ConcreteColor()));
  dc.SetRasterOp(platform::RasterOp::XorPen);
  // The diameter may be negative, which marks a selected bar, so only its magnitude gives the size
  // of the cross.
  const double r = std::fabs(bar.Diameter) / 2;
  const Point2 c = bar.Centre;
  dc.MoveTo(Dev(c.x - r, c.y - r));
  dc.LineTo(Dev(c.x + r, c.y + r));
  dc.MoveTo(Dev(c.x - r, c.y + r));
  dc.LineTo(Dev(c.x + r, c.y - r));
  dc.SetRasterOp(platform::RasterOp::CopyPen);
}

void DrawSectionBar(const rcdesign::TPretZbr& bar, platform::Dc& dc) {
  {
    const DcStateKeeper keep(dc);
    const Color text = Option(fk::Parametry2D().KolorTekst);
    dc.SelectPen(platform::Pen::Solid(1, text));
    const bool hollow = bar.Part == 3 || bar.Part == 5;
    dc.SelectBrush(hollow ? platform::Brush::Null() : platform::Brush::Solid(text));
    const Point c = Dev(bar.Centre);
    // The radius is the difference of two mapped x values, which cancels the mapping's offset. At
    // least 1 unit is kept, so a thin bar stays visible when zoomed out.
    const std::int32_t r = std::max<std::int32_t>(1, std::abs(Dev(bar.Centre.x + std::fabs(bar.Diameter) / 2, 0).x -
                                                             Dev(bar.Centre.x, 0).x));
    dc.Ellipse({c.x - r, c.y - r, c.x + r, c.y + r});
  }
  if (bar.Diameter < 0) DrawBarXor(bar, dc);
}

void DrawZoneOnMember(const DesignContext& context, const rcdesign::TStrefa& zone, platform::Dc& dc) {
  // Returns before the division by the spacing below.
  if (FloatSign(zone.Spacing) == 0) return;
  const MemberAxis axis(context);
  const double length = axis.bar.Length;
  // Counts whole spacings, and the loop draws one stirrup more. A zone from 0.25 to 0.75 of a 4 m
  // member at 0.15 m gives 2 / 0.15 = 13.3, so n = 13 and 14 stirrups.
  const auto n = static_cast<int>(std::trunc((zone.End - zone.Start) * length / zone.Spacing));
  if (n < 0) return;
  const DcStateKeeper keep(dc);
  dc.SelectPen(platform::Pen::Solid(1, Option(fk::Parametry2D().KolorTekst)));
  const double cover = context.Options.DefaultCover * 0.001;
  for (int k = 0; k <= n; ++k) {
    const double a = zone.Start * length + zone.SpacingSo + k * zone.Spacing;
    // The faces are taken anew for each stirrup, because their distance changes along a tapered
    // member.
    const Extents faces = FacesAt(context, a);
    dc.MoveTo(axis.At(a, faces.top - cover));
    dc.LineTo(axis.At(a, faces.bottom + cover));
  }
}

void DrawEdgeXor(const rcdesign::TEdge& edge, platform::Dc& dc, const rcdesign::OutlinePoints& vertices, int width,
                 const rcdesign::TPretZbrList& bars) {
  {
    const DcStateKeeper keep(dc);
    // XOR with (highlight ^ concrete) over a concrete-coloured pixel yields exactly the highlight
    // colour; over other colours the result differs.
    dc.SelectPen(platform::Pen::Solid(width, Option(fk::Parametry2D().KolorWyroznione) ^ ConcreteColor()));
    dc.SetRasterOp(platform::RasterOp::XorPen);
    const std::size_t i = edge.Vertex;
    // Vertex numbers start at 1 here, and the end point i + 1 must exist in the list; otherwise no
    // edge is drawn.
    if (i >= 1 && i + 1 < vertices.size()) {
      dc.MoveTo(Dev(vertices[i]));
      dc.LineTo(Dev(vertices[i + 1]));
    }
    dc.SetRasterOp(platform::RasterOp::CopyPen);
  }
  // Drawn after the edge in copy mode, so the discs cover any part of the XOR line that crosses
  // them.
  for (const auto& bar : bars) DrawSectionBar(*bar, dc);
}

void DrawForceSymbols(platform::Dc& dc, const SectionStateRec84& rec, double scale) {
  const DcStateKeeper keep(dc);
  const Color diagram = Option(fk::Parametry2D().KolorWykresy);
  const platform::Brush solid = platform::Brush::Solid(diagram);
  dc.SelectPen(platform::Pen::Solid(Scaled(1, scale), diagram));
  dc.SelectBrush(solid);
  const Point origin = Dev(0, 0);
  const auto vector = [&](std::span<const Point> shape, double a, double b) {
    // Scaled by the sign of the magnitude: a zero vector shrinks to a point.
    dc.Polygon(Arrow(shape, 0.75 * scale * FloatSign(std::hypot(a, b)), -VectorTurn(a, b), origin));
  };
  vector(kMomentArrow, rec.Mx, rec.My);
  vector(kForceArrow, rec.Q1, rec.Q2);
  const std::int32_t r = Scaled(4, scale);
  // A negative n fills the circle, so compression is negative in this sign convention.
  const auto point = [&](double n, const Point2& at) {
    dc.SelectBrush(n < 0 ? solid : platform::Brush::Null());
    Circle(dc, at, r);
  };
  // The design values need no unit factor, whereas the plain forces below are multiplied by 1000
  // to turn metres into mm. With N = −500 and Mx = 50 the point lies at y = 1000 · 50 / −500 =
  // −100 mm. The zero tests guard the divisions.
  if (FloatSign(rec.NDes) != 0) point(rec.NDes, {-rec.MyDes / rec.NDes, rec.MxDes / rec.NDes});
  if (FloatSign(rec.N) != 0) point(rec.N, {-1000 * rec.My / rec.N, 1000 * rec.Mx / rec.N});
}

void NeutralAxisEnds(const StrainPlane& plane, const rcdesign::OutlinePoints& vertices,
                     const rcdesign::TEdgeList& edges, Point2& p1, Point2& p2) {
  p1 = p2 = {0, 0};
  const double norm = std::hypot(plane.k1, plane.k2);
  // Written as a negated comparison so that a NaN norm also returns, leaving both ends at the
  // origin.
  if (!(norm > 0)) return;
  // (k1, k2) serves as the direction of the neutral axis itself, not as its normal.
  const Point2 u{plane.k1 / norm, plane.k2 / norm};
  Point2 far{}, near{};
  double most = -1e300, least = 1e300;
  for (const auto& e : edges) {
    // Only edges of part 0 set how far the axis extends.
    if (e->Part != 0) continue;
    const Point2& v = vertices[e->Vertex];
    const double t = rcdesign::PointDot(v, u);
    if (t > most) most = t, far = v;
    if (t < least) least = t, near = v;
  }
  Point2 a{}, b{};
  double ea = 0, eb = 0;
  rcdesign::MaxDistanceFromLine({plane.e0, plane.k1, plane.k2}, vertices, edges, a, b, ea, eb);
  // Finds the zero of the strain between the two extreme points by linear interpolation. With ea =
  // −0.003 and eb = 0.001, g = 0.75, three quarters of the way from a to b. Strains of equal sign
  // put g outside 0 to 1, and so the axis beyond those points; equal strains give g = 0 and use a.
  const double g = FloatSign(ea - eb) != 0 ? ea / (ea - eb) : 0;
  const Point2 p0 = rcdesign::PointPlus(a, rcdesign::PointTimes(rcdesign::PointMinus(b, a), g));
  const auto project = [&](const Point2& v) {
    return rcdesign::PointPlus(p0, rcdesign::PointTimes(u, rcdesign::PointDot(rcdesign::PointMinus(v, p0), u)));
  };
  // Dropping the two outermost vertices onto the line through p0 makes the drawn axis as long as
  // the outline's extent in that direction.
  p1 = project(far);
  p2 = project(near);
}

void DrawCompressionZone(platform::Dc& dc, const rcdesign::TOdcinekList& zoneSegments, const SectionStateRec84& rec,
                         const rcdesign::OutlinePoints& vertices, const rcdesign::TEdgeList& edges, double scale) {
  if (zoneSegments.empty()) return;
  const DcStateKeeper keep(dc);
  const Color concrete = ConcreteColor();
  const Color text = Option(fk::Parametry2D().KolorTekst);
  const Color background = Option(fk::Parametry2D().KolorTla);
  // Averages the two colours with white, giving a lighter tint: 90 and 0 become (90 + 0 + 255) / 3
  // = 115. The sum is formed in int, so it does not overflow a byte.
  const auto blend = [](std::uint8_t a, std::uint8_t b) { return static_cast<std::uint8_t>((a + b + 255) / 3); };
  const Color blended =
      platform::RGB(blend(platform::GetRValue(concrete), platform::GetRValue(text)),
                    blend(platform::GetGValue(concrete), platform::GetGValue(text)),
                    blend(platform::GetBValue(concrete), platform::GetBValue(text)));
  int lastPart = 0;
  for (const auto& s : zoneSegments) lastPart = std::max<int>(lastPart, s->Part);
  dc.SelectPen(platform::Pen::Null());
  // Ascending order matters: part 0 is filled first, and the later parts are then painted over it
  // in the background colour.
  for (int part = 0; part <= lastPart; ++part) {
    platform::PointList points;
    for (const auto& s : zoneSegments) {
      // Only the start point of each segment is used, so the segments of a part must follow one
      // another around its contour; Polygon closes the last side.
      if (s->Part == part) points.push_back(Dev(s->X1, s->Y1));
    }
    if (points.empty()) continue;
    dc.SelectBrush(platform::Brush::Solid(part == 0 ? blended : background));
    dc.Polygon(points);
  }
  dc.SelectPen(platform::Pen::Solid(1, background));
  Point2 p1{}, p2{};
  NeutralAxisEnds(rec.plane, vertices, edges, p1, p2);
  dc.MoveTo(Dev(p1));
  dc.LineTo(Dev(p2));
  if (!PointAtOrigin(rec.pointFc)) {
    dc.SelectBrush(platform::Brush::Solid(background));
    Circle(dc, rec.pointFc, Scaled(2, scale));
  }
}

void DrawResultantPoints(platform::Dc& dc, const rcdesign::TOdcinekList& segments, const SectionStateRec84& rec,
                         bool xorMode, double scale) {
  if (segments.empty()) return;
  const DcStateKeeper keep(dc);
  const Color text = Option(fk::Parametry2D().KolorTekst);
  dc.SelectPen(platform::Pen::Solid(Scaled(3, scale), text));
  dc.SelectBrush(platform::Brush::Solid(Option(fk::Parametry2D().KolorTla)));
  if (xorMode) dc.SetRasterOp(platform::RasterOp::Not);
  for (const auto& s : segments) {
    // The sign of Part tells the side, and a side is drawn only if its design intensity is
    // positive. Lines with Part 0 are left out.
    const bool tension = s->Part > 0 && rec.FaDes > 0;
    const bool compression = s->Part < 0 && rec.FacDes > 0;
    if (!tension && !compression) continue;
    dc.MoveTo(Dev(s->X1, s->Y1));
    dc.LineTo(Dev(s->X2, s->Y2));
  }
  // The circles are drawn in copy mode even when the lines are inverted, so a second call removes
  // the lines but leaves the circles.
  dc.SetRasterOp(platform::RasterOp::CopyPen);
  dc.SelectPen(platform::Pen::Solid(1, text));
  const std::int32_t r = Scaled(2, scale);
  if (!PointAtOrigin(rec.pointFs1)) Circle(dc, rec.pointFs1, r);
  if (!PointAtOrigin(rec.pointFs2)) Circle(dc, rec.pointFs2, r);
}

void DrawResultantCircles(platform::Dc& dc, const SectionStateRec84& rec, double scale) {
  const DcStateKeeper keep(dc);
  dc.SelectPen(platform::Pen::Solid(1, Option(fk::Parametry2D().KolorTekst)));
  dc.SelectBrush(platform::Brush::Solid(Option(fk::Parametry2D().KolorTla)));
  const std::int32_t r = Scaled(2, scale);
  for (const Point2& p : {rec.pointFs1, rec.pointFs2}) {
    // The threshold here is a distance of 1 mm from the origin, wider than the dead-band test in
    // DrawResultantPoints.
    if (std::hypot(p.x, p.y) > 1) Circle(dc, p, r);
  }
}

void DrawCapacityDiagram(platform::Dc& dc, const DesignContext& context, int shownForce, double forceScale,
                         int sign) {
  if (shownForce == kShownShear || context.DesignSections.Empty()) return;
  const MemberAxis axis(context);
  const double length = axis.bar.Length;
  const DcStateKeeper keep(dc);
  const platform::Pen diagram = platform::Pen::Solid(1, Option(fk::Parametry2D().KolorWykresy));
  dc.SetBkMode(platform::BkMode::Transparent);
  const auto& items = context.DesignSections.Items;
  Point last = axis.At(0, 0);
  for (int i = 0; i < static_cast<int>(items.size()); ++i) {
    const CapacityResultBlock* block = items[i]->capacityResult.get();
    // A section without a block adds no step; the thin line then runs straight from the last drawn
    // stretch to the next one.
    if (block == nullptr) continue;
    const Stretch s = StretchOf(context.DesignSections, i);
    const double value = sign * block->lambda * (shownForce == kShownMoment ? block->M : block->N) * forceScale;
    // Each value is constant over its stretch. Where neighbouring stretches meet, the thin line
    // from `last` to `from` is a step square to the axis.
    const Point from = axis.At(s.from * length, value);
    const Point to = axis.At(s.to * length, value);
    dc.SelectPen(diagram);
    dc.MoveTo(last);
    dc.LineTo(from);
    dc.SelectPen(platform::Pen::Solid(2, block->lambda >= 1 ? kNavy : kRed));
    dc.LineTo(to);
    last = to;
  }
  dc.SelectPen(diagram);
  dc.MoveTo(last);
  dc.LineTo(axis.At(length, 0));
}

void DrawRequiredReinforcementDiagram(platform::Dc& dc, const DesignContext& context, double scale) {
  const auto& items = context.DesignSections.Items;
  double largestTension = 0, largestCompression = 0;
  for (const auto& section : items) {
    if (const DesignResultBlock* d = section->designResult.get()) {
      largestTension = std::max(largestTension, d->requiredTension);
      largestCompression = std::max(largestCompression, d->requiredCompression);
    }
  }
  // The index is capped at 14 before the table is read.
  const double d = rcdesign::BarDiameters[std::min<std::size_t>(context.Options.BarDiameterIndex, 14)];
  // One bar's area in cm²: π·d²/4 in mm² divided by 100. A diameter of 16 gives about 2.01.
  const double ab = framecalc::kernel::kPi * d * d / 400;
  // Rounds up to whole bars but forgives an excess of about a hundredth of a bar: a ratio of 2.3
  // gives 2.79 and so 3, while 2.005 gives 2.495 and stays 2.
  const auto bars = [ab](double area) { return static_cast<int>(std::nearbyint(area / ab + 0.49)); };
  const int nmax = bars(std::max(largestTension, largestCompression));
  // Also keeps the division by nmax below from meeting zero.
  if (nmax == 0) return;

  const MemberAxis axis(context);
  const double length = axis.bar.Length;
  const DcStateKeeper keep(dc);
  const fk::Parametry2DModel& options = fk::Parametry2D();
  platform::Font font;
  font.face = "ARIAL";
  font.height = fk::ZoomFontSize(options.HNumPr, 1.5 * scale);
  // The state keeper does not hold the font, text colours or alignment, so their old values are
  // kept here and put back at the end.
  const platform::Font oldFont = dc.SelectFont(font);
  const Color oldText = dc.SetTextColor(Option(options.KolorTekst));
  const Color oldBk = dc.SetBkColor(Option(options.KolorTla));
  const platform::TextAlign oldAlign = dc.SetTextAlign(platform::kTaCenter | platform::kTaBaseline);
  dc.SetBkMode(platform::BkMode::Opaque);
  dc.SelectBrush(platform::Brush::Null());
  const platform::Pen diagram = platform::Pen::Solid(1, Option(options.KolorWykresy));
  // For a 6 m member, nmax = 3 and scale 1, one bar takes 0.5 m and the highest band 1.5 m.
  const double unit = length / (4.0 * nmax) * scale;  // one bar's band height

  for (int i = 0; i < static_cast<int>(items.size()); ++i) {
    const DesignResultBlock* block = items[i]->designResult.get();
    if (block == nullptr) continue;
    const Stretch s = StretchOf(context.DesignSections, i);
    const double a = s.from * length, b = s.to * length;
    // Curvatures per mm lie inside FloatSign's dead band: the plain sign.
    const int tensionSide = block->plane.k1 < 0 ? -1 : 1;
    const auto band = [&](int side, int count, bool short_, bool noLine) {
      if (count <= 0) return;
      const Extents fa = FacesAt(context, a), fb = FacesAt(context, b);
      const double faceA = side > 0 ? fa.top : fa.bottom;
      const double faceB = side > 0 ? fb.top : fb.bottom;
      // The signed height grows away from the member on either side: upwards from the top face,
      // downwards from the bottom one.
      const double h = side * count * unit;
      const platform::PointList outline{axis.At(a, faceA), axis.At(a, faceA + h), axis.At(b, faceB + h),
                                        axis.At(b, faceB)};
      // A zero design intensity takes precedence and gives the thin diagram pen, even where the
      // required area exceeds the block's area.
      dc.SelectPen(noLine ? diagram : platform::Pen::Solid(2, short_ ? kRed : kNavy));
      dc.Polygon(outline);
      // Placed half a bar's height beyond the band's outer edge, at the mean of both faces, so the
      // count stays centred on a tapered member.
      const Point label = axis.At((a + b) / 2, (faceA + faceB) / 2 + h + side * unit / 2);
      dc.TextOut(label, fk::FloatToText(12, 0, count));
    };
    band(tensionSide, bars(block->requiredTension), block->requiredTension > block->Fa, block->FaDes == 0);
    band(-tensionSide, bars(block->requiredCompression), block->requiredCompression > block->Fac,
         block->FacDes == 0);
  }
  dc.SetTextAlign(oldAlign);
  dc.SetBkColor(oldBk);
  dc.SetTextColor(oldText);
  dc.SelectFont(oldFont);
}

}  // namespace concdesold
