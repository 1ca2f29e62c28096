// Schemes of cylinders, circular structures, lattices, plates, elements and
// roof coverings.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "framecalc/kernel/math_constants.h"
#include "loadcat/wind/coefficients.h"
#include "loadcat/wind/number_text.h"
#include "loadcat/wind/scheme_painter.h"
#include "platform/core/wmf_player.h"

namespace loadcat::wind::detail {

using platform::Point;

namespace {

// Multiplying by kRad turns degrees into radians; dividing by it turns back, as the diagonal wind
// arrow in DrawLatticeScheme does with the result of std::atan.
constexpr double kRad = framecalc::kernel::kPi / 180;

// Draws the hatched band that stands for ground or a support. The outline takes the background
// colour, so the hatch shows no border and the caller rules just the edge it wants. On return the
// pen is black, which callers rely on for that edge line, but the hatched brush is still selected:
// choose a brush again before the next filled shape.
void HatchStrip(SchemePainter& p, int x1, int x2, int y, int height) {
  p.Pen(p.c.BackColor);
  p.dc.SelectBrush(platform::Brush::Hatched(platform::HatchStyle::FDiagonal, platform::kBlack));
  p.dc.Rectangle({x1, y, x2, y + height});
  p.Pen(platform::kBlack);
}

// Sets up pen, brush and text colour together for the pressure curves and arrows. The text colour
// matters because the plan drawings turn it green for their angle mark just before calling this.
void BlueArrowPen(SchemePainter& p) {
  p.Pen(kSchemeBlue);
  p.Brush(kSchemeBlue);
  p.dc.SetTextColor(p.c.WindowText);
}

// A device that draws onto another one through a scale and an offset: the
// covering's picture is a metafile in its own units, stretched into its box.
class MappedDc final : public platform::Dc {
 public:
  // Holds a reference to the target, so the target has to outlive this object. A point (x, y)
  // lands on (ox + x * sx, oy + y * sy).
  MappedDc(platform::Dc& target, double sx, double sy, double ox, double oy)
      : target_(target), sx_(sx), sy_(sy), ox_(ox), oy_(oy) {}
  const platform::TextMeasure& Measure() const override { return target_.Measure(); }

 protected:
  // Passes each state change on to the target as it happens, so the Do methods below need to
  // forward geometry alone. Pen width and font size are lengths and must be scaled like the
  // points; colours, modes and alignment go through as they are. With sx = 0.25 a pen of width 8
  // becomes 2, and one of width 1 rounds to 0.
  void OnStateChanged(platform::DcStateItem item) override {
    const platform::DcState& s = State();
    switch (item) {
      case platform::DcStateItem::Pen: {
        platform::Pen pen = s.pen;
        pen.width = static_cast<std::int32_t>(std::lround(pen.width * sx_));
        target_.SelectPen(pen);
        break;
      }
      case platform::DcStateItem::Brush: target_.SelectBrush(s.brush); break;
      case platform::DcStateItem::Font: {
        platform::Font font = s.font;
        font.height = static_cast<std::int32_t>(std::lround(font.height * sy_));
        font.width = static_cast<std::int32_t>(std::lround(font.width * sx_));
        target_.SelectFont(font);
        break;
      }
      case platform::DcStateItem::TextColor: target_.SetTextColor(s.textColor); break;
      case platform::DcStateItem::BkColor: target_.SetBkColor(s.bkColor); break;
      case platform::DcStateItem::BkMode: target_.SetBkMode(s.bkMode); break;
      case platform::DcStateItem::TextAlign: target_.SetTextAlign(s.textAlign); break;
      case platform::DcStateItem::PolyFillMode: target_.SetPolyFillMode(s.polyFillMode); break;
      default: break;
    }
  }
  // Goes through the target's MoveTo and LineTo, so playing a picture also moves the target's
  // current position.
  void DoLine(Point from, Point to) override {
    target_.MoveTo(Map(from));
    target_.LineTo(Map(to));
  }
  void DoPolyline(std::span<const Point> points) override { target_.Polyline(MapAll(points)); }
  void DoPolygon(std::span<const Point> points) override { target_.Polygon(MapAll(points)); }
  void DoPolyPolygon(std::span<const platform::PointList> rings) override {
    std::vector<platform::PointList> mapped;
    for (const auto& ring : rings) mapped.push_back(MapAll(ring));
    target_.PolyPolygon(mapped);
  }
  void DoRectangle(platform::Rect r) override { target_.Rectangle(MapRect(r)); }
  void DoEllipse(platform::Rect r) override { target_.Ellipse(MapRect(r)); }
  void DoArc(ArcKind kind, platform::Rect box, Point start, Point end) override {
    switch (kind) {
      case ArcKind::Arc: target_.Arc(MapRect(box), Map(start), Map(end)); break;
      case ArcKind::Chord: target_.Chord(MapRect(box), Map(start), Map(end)); break;
      case ArcKind::Pie: target_.Pie(MapRect(box), Map(start), Map(end)); break;
    }
  }
  void DoTextOut(Point ref, std::string_view utf8) override { target_.TextOut(Map(ref), utf8); }
  // Focus rectangles and region fills are dropped: a picture that uses them plays on without those
  // parts.
  void DoFocusRect(platform::Rect) override {}
  void DoFillRegion(const platform::Region&, const platform::Brush&) override {}

 private:
  // The offset is added before rounding, so a given picture point lands on the same pixel in
  // whichever shape it occurs and shapes that share a corner still meet.
  Point Map(Point p) const {
    return {static_cast<std::int32_t>(std::lround(ox_ + p.x * sx_)),
            static_cast<std::int32_t>(std::lround(oy_ + p.y * sy_))};
  }
  platform::PointList MapAll(std::span<const Point> points) const {
    platform::PointList out;
    out.reserve(points.size());
    for (Point q : points) out.push_back(Map(q));
    return out;
  }
  // Maps both corners instead of a corner and a size, so the edges fall on the same pixels as
  // lines drawn through the same picture points.
  platform::Rect MapRect(platform::Rect r) const {
    const Point a = Map({r.left, r.top});
    const Point b = Map({r.right, r.bottom});
    return {a.x, a.y, b.x, b.y};
  }

  platform::Dc& target_;
  double sx_, sy_, ox_, oy_;
};

}  // namespace

// Draws the plan circle in the upper part of the sheet and the elevation in the lower. The variant
// picks the body: 1 flat, 2 dome, 3 cone, 4 a tank on a shaft, whose roof is a cone too. The
// surface picks the load shown: 1 the Cz curve round the plan, 2 the roof, 3 the underside of the
// tank (variant 4 alone), 4 a force P near the roof's axis.
void DrawCylinderScheme(SchemePainter& p) {
  const WindModel& m = p.m;
  const int variant = m.VariantIndex + 1;
  const int surface = m.SurfaceIndex + 1;
  const double D = m.L;
  const double f = m.F;
  const double hTank = m.H2;
  // The 100 pixels are kept free at the left: cx below centres the drawing in the range from 100
  // to 100 + usableW.
  const int usableW = p.w - p.tw - 100;
  const int usableH = p.h / 2 - 4 * p.th;
  // Pixels per unit, first chosen so that the plan circle fits; D = 0 gives scale 0 instead of a
  // division by zero. H has no part in the scale, because a body too tall for the sheet is shown
  // cut.
  double s = D > 0 ? std::min(usableW, usableH) / D : 0.0;
  // A high roof lowers the scale so that it leaves room for the wall under it. With usableH = 220
  // and f = 10 the limit is 165 / 11 = 15 pixels per unit, a roof of 150 pixels. Variant 4 limits
  // roof and tank together in the same way.
  if ((variant == 2 || variant == 3) && f > 0) s = std::min(s, (3 * usableH / 4) / (1.1 * f));
  if (variant == 4 && f + hTank > 0) s = std::min(s, (3 * usableH / 4) / (1.1 * (f + hTank)));
  const int cx = usableW / 2 + 100;
  const int cy = p.h / 4;
  const int R = RoundPixel(s * D / 2);
  p.Pen(platform::kBlack);
  p.Brush(platform::kWhite);
  // The + 1 makes up for the right and bottom edges that such a box leaves out, so the circle
  // reaches cx + R, where the dimension line starts.
  p.dc.Ellipse({cx - R, cy - R, cx + R + 1, cy + R + 1});
  p.Dimension({cx + R, cy - R}, {cx + R, cy + R}, DimensionOrientation::Vertical, p.Label("D", D),
              (p.w - cx - R) / 2);
  const float alpha = static_cast<float>(m.Alfa);
  auto wall = [&](float theta) { return CylinderCz(1, variant, m.H, static_cast<float>(D), m.H, theta); };
  // A point at angle theta and k radii from the centre. Angle 0 is on the left, the side the wind
  // comes from, and 90 is at the top of the sheet: with R = 100, theta = 0 and k = 1.5 give (cx -
  // 150, cy).
  auto polar = [&](double theta, double k) {
    return Point{cx - RoundPixel(R * k * std::cos(theta * kRad)), cy - RoundPixel(R * k * std::sin(theta * kRad))};
  };
  if (surface == 1) {
    const float cz = wall(alpha);
    // The pressure curve is drawn at Cz / 2 + 1 radii, so Cz = 0 lies on the circle itself, +1 at
    // 1.5 R and -1 at 0.5 R. The label goes a fifth beyond the curve for a positive Cz (1.8 R for
    // +1) and to 1.2 R otherwise, clear of both curve and circle.
    const Point mark = polar(alpha, cz > 0 ? 1.2 * (cz / 2 + 1) : 1.2);
    p.Pen(kSchemeGreen, platform::PenStyle::Dot);
    p.dc.SetTextColor(kSchemeGreen);
    p.TextAt({mark.x, mark.y - p.dc.GetTextExtent("Cz").cy / 2}, "Cz", platform::kTaCenter | platform::kTaTop);
    p.Line(mark, {cx, cy});
    // Goes on from the centre, where the line before ended, so the two strokes form the angle Alfa
    // between the marked ray and the wind axis. Drawing anything between them would move the
    // starting point.
    p.dc.LineTo({cx - RoundPixel(1.5 * R), cy});
    BlueArrowPen(p);
    std::vector<Point> curve;
    // Runs up to and including 360 so that the polyline closes on its first point. The arrows
    // below stop short of 360, or the one at 0 would be drawn twice.
    for (int theta = 0; theta <= 360; theta += 5) curve.push_back(polar(theta, wall(theta) / 2.0 + 1));
    p.dc.Polyline(curve);
    for (int theta = 0; theta < 360; theta += 15)
      DrawLineEndMark(p.dc, polar(theta, 1), polar(theta, wall(theta) / 2.0 + 1), true, 0, p.u, 2 * p.u);
  }
  const ElevationSpan e = p.Elevation(s * m.H, usableH);
  // A variant with a roof but f = 0 is drawn flat. The f > 0 test also guards the divisions by f
  // in the dome formulas below.
  const bool roof = variant >= 2 && f > 0;
  const int eaves = roof ? e.top + RoundPixel(s * f) : e.top;
  p.Pen(platform::kBlack);
  p.Brush(platform::kWhite);
  if (roof && variant == 2) {
    // Radius of the sphere that has rise f over the chord D. For D = 10 and f = 2 it is (2 + 100 /
    // 8) / 2 = 7.25, and indeed 5.25 squared plus 5 squared is 7.25 squared.
    const double Rd = (f + D * D / (4 * f)) / 2;
    const int r = RoundPixel(Rd * s);
    // From the right eave anticlockwise to the left one goes over the top, which keeps the cap;
    // with the two points swapped the lower part of the circle would be drawn.
    p.dc.Chord({cx - r, e.top, cx + r, e.top + 2 * r}, {cx + R, eaves}, {cx - R, eaves});
  } else if (roof) {
    const std::array<Point, 3> cone{Point{cx - R, eaves}, Point{cx, e.top}, Point{cx + R, eaves}};
    p.dc.Polygon(cone);
  }
  if (roof)
    p.Dimension({cx + R, e.top}, {cx + R, eaves}, DimensionOrientation::Vertical, p.Label("f", f, "0.##"),
                (p.w - cx - R) / 4);
  // Despite their names, PlanTopLeft and PlanBottomRight receive corners of the body in the
  // elevation: eaves to ground, or for variant 4 the tank without its shaft.
  p.result.PlanTopLeft = {cx - R, eaves};
  int bodyBottom = e.ground;
  if (variant == 4) {
    const int tankBottom = eaves + RoundPixel(s * hTank);
    p.Pen(platform::kBlack);
    p.Brush(platform::kWhite);
    p.dc.Rectangle({cx - R, eaves, cx + R + 1, tankBottom + 1});
    const std::string textH = p.Label("h", hTank, "0.##");
    // A text that does not fit between the arrow heads is set past the line's end.
    const int placement = p.dc.GetTextExtent(textH).cx + 3 * 4 * p.u > tankBottom - eaves
                              ? kDimTextOnLine
                              : kDimTextCentred | kDimTextOnLine;
    p.Dimension({cx + R, eaves}, {cx + R, tankBottom}, DimensionOrientation::Vertical, textH, (p.w - cx - R) / 4,
                placement);
    p.result.PlanBottomRight = {cx + R, tankBottom};
    // Half the width of the shaft, which is therefore three quarters of the tank's: for s * D =
    // 200 pixels it is 75, a shaft 150 wide.
    const int shaft = 3 * RoundPixel(s * D) / 8;
    p.Pen(platform::kBlack);
    p.Brush(platform::kWhite);
    p.dc.Rectangle({cx - shaft, tankBottom, cx + shaft + 1, e.ground + 1});
    // The dotted line for the lower end, drawn further down, must sit at the bottom of the tank
    // here and not on the ground.
    bodyBottom = tankBottom;
    if (surface == 3) {
      const int depth = (p.w - cx - R) / 8;
      BlueArrowPen(p);
      const std::array<Point, 4> band{Point{cx - R, tankBottom}, Point{cx - R, tankBottom + depth},
                                      Point{cx + R, tankBottom + depth}, Point{cx + R, tankBottom}};
      p.dc.Polyline(band);
      for (int i = 0; i <= 4; ++i) {
        // Multiplying before dividing puts the last arrow exactly on the right edge even for an
        // odd R: with R = 75 the offsets are 0, 37, 75, 112 and 150.
        const int x = cx - R + i * R / 2;
        DrawLineEndMark(p.dc, {x, tankBottom}, {x, tankBottom + depth}, true, 0, p.u, 3 * p.u);
      }
      p.TextAt({cx - R, tankBottom + depth / 2}, "Cz ", platform::kTaRight | platform::kTaTop);
    }
  } else {
    p.Pen(platform::kBlack);
    p.Brush(platform::kWhite);
    p.dc.Rectangle({cx - R, eaves, cx + R + 1, e.ground + 1});
    p.result.PlanBottomRight = {cx + R, e.ground};
  }
  // Bit 0 of Openings stands for the upper end and bit 1 for the lower one. A clear bit draws a
  // dotted line across that end, a set bit leaves it out. The lower line is raised by 2 * p.u so
  // that it doesn't disappear in the bottom edge.
  if (!((m.Openings >> 0) & 1u)) {
    p.Pen(platform::kBlack, platform::PenStyle::Dot);
    p.Line({cx - R, eaves}, {cx + R, eaves});
  }
  if (!((m.Openings >> 1) & 1u)) {
    p.Pen(platform::kBlack, platform::PenStyle::Dot);
    p.Line({cx - R, bodyBottom - 2 * p.u}, {cx + R, bodyBottom - 2 * p.u});
  }
  if (surface == 2 && roof && variant == 2) {
    // Over a dome: an arc concentric with it, radial arrows out to it.
    const int depth = (p.w - cx - R) / 8;
    const double Rd = (f + D * D / (4 * f)) / 2;
    const int r = RoundPixel(Rd * s);
    const Point centre{cx, e.top + r};
    const int rb = r + depth;
    BlueArrowPen(p);
    p.NoBrush();
    // The end points of the arc only give directions from the centre, so the eaves serve although
    // they lie on the inner circle.
    p.dc.Arc({centre.x - rb, centre.y - rb, centre.x + rb, centre.y + rb}, {cx + R, eaves}, {cx - R, eaves});
    // NoBrush was for the arc; the arrow marks need the blue brush again.
    p.Brush(kSchemeBlue);
    // For D = 10 and f = 2 this is atan2(5, 5.25), about 44 degrees. If the dome rises above its
    // own radius the centre lies above the eaves, the second argument turns negative and atan2
    // rightly gives more than 90 degrees.
    const double half = std::atan2(double(R), double(centre.y - eaves));  // from the axis to an eave
    for (double t : {-half, -half / 2, 0.0, half / 2, half}) {
      const Point on{cx + RoundPixel(r * std::sin(t)), centre.y - RoundPixel(r * std::cos(t))};
      const Point out{cx + RoundPixel(rb * std::sin(t)), centre.y - RoundPixel(rb * std::cos(t))};
      DrawLineEndMark(p.dc, on, out, true, 0, p.u, 3 * p.u);
    }
    const Point start{cx - RoundPixel(rb * std::sin(half)), centre.y - RoundPixel(rb * std::cos(half))};
    p.TextAt({start.x, start.y - p.th / 2}, "Cz ", platform::kTaRight | platform::kTaTop);
  } else if (surface == 2 && roof) {
    // Over a cone: a band parallel to both slopes, arrows normal to them.
    const double depth = (p.w - cx - R) / 8;
    const Point wl{cx - R, eaves};
    const Point apex{cx, e.top};
    const Point lw{cx + R, eaves};
    // With R = 80 and a rise of 60 pixels, len is 100 and the normal (0.6, 0.8). A depth of 20
    // then shifts the eaves by 12 across and 16 up, and lifts the apex by 20 / 0.8 = 25, which
    // keeps the band equally thick along the whole slope. A len of 0 falls back to a normal
    // pointing straight up.
    const double len = std::hypot(double(R), double(eaves - e.top));
    const double nx = len > 0 ? (eaves - e.top) / len : 0.0;  // outward normal of the windward slope: (-nx, -ny)
    const double ny = len > 0 ? R / len : 1.0;
    const Point wlb{wl.x - RoundPixel(depth * nx), wl.y - RoundPixel(depth * ny)};
    const Point lwb{lw.x + RoundPixel(depth * nx), lw.y - RoundPixel(depth * ny)};
    // The offset slopes meet on the axis, depth / ny above the apex.
    const Point apexb{cx, apex.y - RoundPixel(ny > 0 ? depth / ny : depth)};
    BlueArrowPen(p);
    const std::array<Point, 5> band{wl, wlb, apexb, lwb, lw};
    p.dc.Polyline(band);
    // The two outer arrows lie on the end lines of the band, which the polyline has already drawn;
    // they pass false where the inner arrows pass true.
    DrawLineEndMark(p.dc, wl, wlb, false, 0, p.u, 3 * p.u);
    DrawLineEndMark(p.dc, lw, lwb, false, 0, p.u, 3 * p.u);
    const Point m1{(wl.x + apex.x) / 2, (wl.y + apex.y) / 2};
    const Point m2{(lw.x + apex.x) / 2, (lw.y + apex.y) / 2};
    DrawLineEndMark(p.dc, m1, {m1.x - RoundPixel(depth * nx), m1.y - RoundPixel(depth * ny)}, true, 0, p.u, 3 * p.u);
    DrawLineEndMark(p.dc, m2, {m2.x + RoundPixel(depth * nx), m2.y - RoundPixel(depth * ny)}, true, 0, p.u, 3 * p.u);
    p.TextAt({wlb.x, wlb.y - p.th / 2}, "Cz ", platform::kTaRight | platform::kTaTop);
  } else if (surface == 2) {
    // Flat roof, or a roof variant with f = 0. Here eaves equals e.top, so the band stands
    // directly on the top edge.
    const int depth = (p.w - cx - R) / 8;
    BlueArrowPen(p);
    const std::array<Point, 4> band{Point{cx - R, eaves}, Point{cx - R, e.top - depth}, Point{cx + R, e.top - depth},
                                    Point{cx + R, eaves}};
    p.dc.Polyline(band);
    DrawLineEndMark(p.dc, band[0], band[1], false, 0, p.u, 3 * p.u);
    DrawLineEndMark(p.dc, band[3], band[2], false, 0, p.u, 3 * p.u);
    for (int x : {cx - R / 2, cx, cx + R / 2}) DrawLineEndMark(p.dc, {x, e.top}, {x, e.top - depth}, true, 0, p.u, 3 * p.u);
    p.TextAt({cx + R, e.top - depth}, " Cz", platform::kTaLeft | platform::kTaBottom);
  }
  if (surface == 4) {
    // The force acts 0.1 D to the windward side of the axis. Since the wall is 0.5 D away, the
    // dimension below reads 0.4 D: for D = 10, the force is 1 off the axis and 4 from the edge.
    const int x = cx - RoundPixel(0.1 * D * s);
    int foot = e.top;
    if (roof && variant == 2) {
      // On the dome's surface, 0.1 D off its axis.
      const double Rd = (f + D * D / (4 * f)) / 2;
      // The drop of the sphere below its top at that distance. Rd is at least D / 2, so the ratio
      // is at most 0.2; the min keeps the argument of asin within its range in any case.
      foot = e.top + RoundPixel((1 - std::cos(std::asin(std::min(0.1 * D / Rd, 1.0)))) * Rd * s);
    } else if (roof) {
      // On a cone the surface falls evenly by f over 0.5 D, so 0.1 D from the axis it has fallen
      // by a fifth of f.
      foot = e.top + RoundPixel(0.2 * f * s);
    }
    BlueArrowPen(p);
    DrawLineEndMark(p.dc, {x, foot - 20 * p.u}, {x, foot}, true, 0, p.u, 2 * p.u);
    p.TextAt({x + 2 * p.u, foot - 20 * p.u}, " P", platform::kTaLeft | platform::kTaTop);
    p.Dimension({cx - R, foot}, {x, foot}, DimensionOrientation::Horizontal, FormatNumber(0.4 * D, "0.##"), 4 * p.u);
  }
  // Set at half the free space to the right, outside the dimensions of f and h, which use a
  // quarter of it and stand one above the other.
  p.Dimension({cx + R, e.top}, {cx + R, e.ground}, DimensionOrientation::Vertical, p.Label("H", m.H),
              (p.w - cx - R) / 2);
  p.Ground(cx - R, cx + R, e.ground);
  // Comes after the outlines because it has to interrupt them.
  if (e.cut) p.BreakBand(cx - R, cx + R, 3 * p.h / 4 + usableH / 4);
  const int x0 = std::max(0, cx - R - 48 * p.u);
  p.WindArrows(x0);
}

// Draws a sphere or a part of one, with the Cz curve round its plan. Height against diameter
// decides the elevation: D <= H gives a whole sphere on a stem, H between D / 2 and D a sphere cut
// off by the ground, and H below D / 2 a shallow cap.
void DrawCircularScheme(SchemePainter& p) {
  const WindModel& m = p.m;
  const double D = m.L;
  const double H = m.H;
  const int usableW = p.w - p.tw - 100;
  const int usableH = p.h / 2 - 4 * p.th;
  // A cap of height H over the base D belongs to a larger sphere: D = 10 and H = 2 give (4 + 25) /
  // 4 = 7.25. In the other cases the radius is simply D / 2.
  const double R = D / 2 <= H ? D / 2 : (H * H + D * D / 4) / (2 * H);
  // H counts towards the scale up to 3 R at most, so a long stem doesn't shrink the sphere to a
  // dot. With D = 10, H = 12 gives X = 12, while H = 40 gives X = 15 and leaves the rest to the
  // cut in the elevation.
  const double X = std::max(D, std::min(H, 3 * R));
  const double k = X > 0 ? std::min(usableW, usableH) / X : 0.0;
  const int cx = usableW / 2 + 100;
  const int cy = p.h / 4;
  const int v = RoundPixel(D * k / 2);
  p.Pen(platform::kBlack);
  p.Brush(platform::kWhite);
  p.dc.Ellipse({cx - v, cy - v, cx + v + 1, cy + v + 1});
  p.Dimension({cx + v, cy + v}, {cx - v, cy + v}, DimensionOrientation::Horizontal, p.Label("D", D), cy - v);
  p.Dimension({cx + v, cy - v}, {cx + v, cy + v}, DimensionOrientation::Vertical, p.Label("D", D), (p.w - cx - v) / 2);
  const float alpha = static_cast<float>(m.Alfa);
  const float c = CircularCz(alpha);
  // Same placing as in DrawCylinderScheme: the curve lies at Cz / 2 + 1 radii and the label a
  // fifth further out when Cz is positive.
  const double fct = c > 0 ? 1.2 * (c / 2 + 1) : 1.2;
  const Point g{cx - RoundPixel(v * std::cos(alpha * kRad) * fct), cy - RoundPixel(v * std::sin(alpha * kRad) * fct)};
  p.Pen(kSchemeGreen, platform::PenStyle::Dot);
  p.NoBrush();
  p.dc.SetTextColor(kSchemeGreen);
  p.TextAt({g.x, g.y - p.dc.GetTextExtent("Cz").cy / 2}, "Cz", platform::kTaCenter | platform::kTaTop);
  p.Line(g, {cx, cy});
  // Continues from the centre reached by the line before, which closes the angle against the wind
  // axis.
  p.dc.LineTo({cx - RoundPixel(1.5 * v), cy});
  BlueArrowPen(p);
  std::vector<Point> curve;
  for (int beta = 0; beta <= 360; beta += 5) {
    const double r = CircularCz(static_cast<float>(beta)) / 2.0 + 1;
    curve.push_back({cx - RoundPixel(v * std::cos(beta * kRad) * r), cy - RoundPixel(v * std::sin(beta * kRad) * r)});
  }
  p.dc.Polyline(curve);
  for (int beta = 0; beta < 360; beta += 15) {
    const Point on{cx - RoundPixel(v * std::cos(beta * kRad)), cy - RoundPixel(v * std::sin(beta * kRad))};
    // The curve holds one point per 5 degrees, so index beta / 5 is the point at the same angle:
    // 15 degrees is entry 3, and 345 is entry 69 of 73. Changing the step of the curve means
    // changing this divisor.
    DrawLineEndMark(p.dc, on, curve[static_cast<std::size_t>(beta / 5)], true, 0, p.u, 2 * p.u);
  }
  // Elevation.
  const int r = RoundPixel(k * R);
  ElevationSpan e = p.Elevation(k * H, usableH);
  // Centre of the sphere. For a shallow cap it lies below the ground line, as r is then larger
  // than the height shown.
  const int yC = e.top + r;
  const int half = RoundPixel(D * k / 2);
  p.Pen(platform::kBlack);
  p.Brush(platform::kWhite);
  if (D <= H) {
    p.dc.Ellipse({cx - r, yC - r, cx + r + 1, yC + r + 1});
    p.Pen(platform::kBlack, platform::PenStyle::Solid, 3);
    // The stem runs from the lowest point of the sphere to the ground and shrinks to nothing as H
    // comes down to D.
    p.Line({cx, yC + r}, {cx, e.ground});
    p.Pen(platform::kBlack);
  } else {
    // Cut by the base line: a cap on the ground, or a sphere cut by it.
    const int chordHalf = D / 2 > H ? half : RoundPixel(k * std::sqrt(H * (2 * R - H)));
    // The cutting line lies k * H below the top in both cases. A sphere with R = 5 and H = 8 is
    // cut 3 below its centre, where the half chord is sqrt(8 * 2) = 4; a cap with R = 7.25 and H =
    // 2 is cut 5.25 above its centre, where the half chord is D / 2.
    const int baseY = yC - RoundPixel(k * (R - H));
    p.dc.Chord({cx - r, yC - r, cx + r + 1, yC + r + 1}, {cx + chordHalf, baseY}, {cx - chordHalf, baseY});
  }
  p.Ground(cx - half, cx + half, e.ground);
  if (e.cut) p.BreakBand(cx - half, cx + half, 3 * p.h / 4 + usableH / 4);
  p.Dimension({cx + half, yC - r}, {cx + half, e.ground}, DimensionOrientation::Vertical, p.Label("H", H),
              (p.w - cx - v) / 2);
  p.WindArrows(std::max(0, cx - half - 48 * p.u));
}

namespace {

// Draws a hinge on a hatched right-angled triangle; left and right are mirror images. The triangle
// has no outline, and just its slanting side, which passes through foot, is ruled. The white
// circle comes last so that it covers that line and the end of the column.
void PinnedSupport(SchemePainter& p, Point foot, bool left) {
  const int a = 4 * p.u;
  const std::array<Point, 3> tri = left ? std::array<Point, 3>{Point{foot.x - a, foot.y - a}, Point{foot.x - a, foot.y + a},
                                                               Point{foot.x + a, foot.y + a}}
                                        : std::array<Point, 3>{Point{foot.x + a, foot.y - a}, Point{foot.x + a, foot.y + a},
                                                               Point{foot.x - a, foot.y + a}};
  p.Pen(platform::kWhite, platform::PenStyle::Null);
  p.dc.SelectBrush(platform::Brush::Hatched(left ? platform::HatchStyle::BDiagonal : platform::HatchStyle::FDiagonal,
                                            platform::kBlack));
  p.dc.Polygon(tri);
  p.Pen(platform::kBlack);
  p.Line(tri[0], tri[2]);
  p.Brush(platform::kWhite);
  p.dc.Ellipse({foot.x - p.u, foot.y - p.u, foot.x + p.u + 1, foot.y + p.u + 1});
}

// Draws a girder on two columns with its top left corner at (x0, y0). H runs from the top of the
// girder to the feet, so it includes hGirder. A girder or span that isn't positive draws nothing,
// columns included.
void TrussGirder(SchemePainter& p, int x0, int y0, double sx, double sy, double hGirder, double L, double H,
                 bool withDimensions) {
  if (!(hGirder > 0 && L > 0)) return;
  const int hp = RoundPixel(hGirder * sy);
  int rightX = x0;
  p.Pen(platform::kBlack);
  if (hGirder < L) {
    // As many whole panels as keep them close to square: L = 20 and hGirder = 3 give 6 panels of
    // 3.33 each.
    const int n = std::max(1, static_cast<int>(L / hGirder));
    const int w = RoundPixel(L * sx / n);
    // The first post. Each panel below draws its top chord, right post, bottom chord and rising
    // diagonal in one stroke and takes its left post from the panel before.
    p.Line({x0, y0}, {x0, y0 + hp});
    for (int i = 0; i < n; ++i) {
      const int x = x0 + i * w;
      p.dc.MoveTo({x, y0});
      p.dc.LineTo({x + w, y0});
      p.dc.LineTo({x + w, y0 + hp});
      p.dc.LineTo({x, y0 + hp});
      p.dc.LineTo({x + w, y0});
    }
    // Taken from the rounded panel width, not from L, so the right column meets the last post: 400
    // pixels in 6 panels make 67 each and end at 402.
    rightX = x0 + n * w;
  } else {
    // A girder at least as high as its span is divided upwards instead, with the panels stacked.
    // The line at the top closes the first one, and each later panel uses the bottom chord of the
    // one above.
    const int n = std::max(1, static_cast<int>(hGirder / L));
    const int ph = RoundPixel(double(hp) / n);
    const int wpx = RoundPixel(L * sx);
    p.Line({x0, y0}, {x0 + wpx, y0});
    for (int i = 0; i < n; ++i) {
      const int y = y0 + i * ph;
      p.dc.MoveTo({x0, y});
      p.dc.LineTo({x0, y + ph});
      p.dc.LineTo({x0 + wpx, y + ph});
      p.dc.LineTo({x0 + wpx, y});
      p.dc.LineTo({x0, y + ph});
    }
    rightX = x0 + wpx;
  }
  const int foot = y0 + RoundPixel(H * sy);
  p.Pen(platform::kBlack);
  p.Line({x0, y0}, {x0, foot});
  p.Line({rightX, y0}, {rightX, foot});
  // The supports follow the columns so that their white hinge circles cover the column ends.
  PinnedSupport(p, {x0, foot}, true);
  PinnedSupport(p, {rightX, foot}, false);
  if (withDimensions) {
    p.Dimension({rightX, foot}, {x0, foot}, DimensionOrientation::Horizontal, p.Label("L", L, "0.##"), 15 * p.u);
    p.Dimension({x0, foot}, {x0, y0}, DimensionOrientation::Vertical, p.Label("H", H, "0.##"), 15 * p.u);
    p.Dimension({rightX, y0}, {rightX, y0 + hp}, DimensionOrientation::Vertical, p.Label("h", hGirder, "0.##"),
                15 * p.u);
  }
}

}  // namespace

// Each type works out its own scale and centres itself on the sheet: 810 a single girder, 820 two
// girders one behind the other, 830 a triangular section with round members, and the default a
// rectangular plan with a member at each corner. If its main dimensions aren't positive, the
// scheme stays empty.
void DrawLatticeScheme(SchemePainter& p) {
  const WindModel& m = p.m;
  const int w = p.w;
  const int h = p.h;
  const int u = p.u;
  switch (m.TypeId) {
    case 810: {
      if (!(m.L > 0 && m.H > 0)) return;
      const double k = 0.7 * std::min(h / double(m.H), w / double(m.L));
      const int x0 = (w - RoundPixel(k * m.L)) / 2;
      const int y0 = (h - RoundPixel(k * m.H)) / 2;
      TrussGirder(p, x0, y0, k, k, m.F, m.L, m.H, true);
      p.Pen(kSchemeBlue);
      p.dc.SetTextColor(p.c.WindowText);
      DrawWindArrow(p.dc, x0 + RoundPixel(k * m.L / 2), y0 - 4 * u, "Wiatr", 90, u, u);
      break;
    }
    case 820: {
      if (!(m.L > 0 && m.H > 0)) return;
      // The distance b between the girders is shown at 45 degrees in its true length: b = 10 moves
      // the rear girder 7.07 to the right and 7.07 up. X is added to both extents so that the pair
      // fits the sheet.
      const double X = 0.707 * m.B2;
      const double k = 0.7 * std::min(h / (m.H + X), w / (m.L + X));
      const int x0 = (w - RoundPixel(k * (m.L + X))) / 2;
      const int y0 = (h - RoundPixel(k * (m.H + X))) / 2;
      const int shift = RoundPixel(0.707 * m.B2 * k);
      // The rear girder is drawn first so that the front one lies over it, and it goes without
      // dimensions because both have the same.
      TrussGirder(p, x0 + shift, y0, k, k, m.F, m.L, m.H, false);
      TrussGirder(p, x0, y0 + shift, k, k, m.F, m.L, m.H, true);
      const Point rear{x0 + shift + RoundPixel(m.L * k), y0 + RoundPixel(m.H * k)};
      const Point front{x0 + RoundPixel(m.L * k), y0 + shift + RoundPixel(m.H * k)};
      p.Dimension(rear, front, DimensionOrientation::Aligned, p.Label("b", m.B2, "0.##"), 15 * u);
      break;
    }
    case 830: {
      if (!(m.L > 0)) return;
      const double k = 0.5 * std::min(w, h) / double(m.L);
      const int x0 = (w - RoundPixel(k * m.L)) / 2;
      const int y0 = (h - RoundPixel(k * m.L)) / 2;
      const Point a{x0, y0};
      const Point b{x0, y0 + RoundPixel(m.L * k)};
      // The section is an equilateral triangle with one side facing the wind, so the third corner
      // lies sqrt(3) / 2 = 0.866 of L behind it; that is the B in the dimension below.
      const Point apex{x0 + RoundPixel(std::sqrt(3.0) / 2 * m.L * k), y0 + RoundPixel(m.L * k / 2)};
      p.Pen(platform::kBlack);
      p.Brush(platform::kWhite);
      const std::array<Point, 3> tri{a, b, apex};
      p.dc.Polygon(tri);
      const int rx = RoundPixel(m.D * k / 2);
      // Drawn after the triangle so that the filled circles cover its corners.
      for (Point q : tri) p.dc.Ellipse({q.x - rx, q.y - rx, q.x + rx + 1, q.y + rx + 1});
      p.WindArrowAt(std::max(0, x0 - 45 * u), apex.y, true);
      p.Dimension(a, b, DimensionOrientation::Vertical, p.Label("L", m.L, "0.##"), 15 * u);
      p.Dimension({apex.x, b.y}, b, DimensionOrientation::Horizontal,
                  p.c.Values ? FormatNumber(0.866 * m.L, "0.##") : "B=0.866*L", 15 * u);
      p.Dimension({b.x + rx, b.y}, {b.x - rx, b.y}, DimensionOrientation::Horizontal, p.Label("d", m.D, "0.##"),
                  2 * rx + 6 * u);
      break;
    }
    default: {  // 840
      if (!(m.L > 0 && m.B > 0)) return;
      // 50 pixels are kept at the left for the wind arrow; x0 below is moved by the same amount.
      const double k = 0.5 * std::min((w - 50) / double(m.B), h / double(m.L));
      const int x0 = (w - RoundPixel(k * m.B)) / 2 + 50;
      const int y0 = (h - RoundPixel(k * m.L)) / 2;
      const int bw = RoundPixel(k * m.B);
      const int lh = RoundPixel(k * m.L);
      p.Pen(platform::kBlack, platform::PenStyle::Dash);
      p.NoBrush();
      p.dc.Rectangle({x0, y0, x0 + bw + 1, y0 + lh + 1});
      p.Pen(kSchemeGreen, platform::PenStyle::DashDot);
      p.Line({x0 + bw / 2, y0 - lh / 4}, {x0 + bw / 2, y0 + lh + lh / 4});
      p.Line({x0 - bw / 4, y0 + lh / 2}, {x0 + bw + bw / 4, y0 + lh / 2});
      p.Pen(platform::kBlack, platform::PenStyle::Solid, 3);
      const int ax = bw / 4;
      const int ay = lh / 4;
      for (Point c : {Point{x0, y0}, Point{x0 + bw, y0}, Point{x0 + bw, y0 + lh}, Point{x0, y0 + lh}}) {
        // The signs turn both legs towards the inside of the plan, so one loop draws the angle
        // section in all four corners.
        const int sx = c.x == x0 ? 1 : -1;
        const int sy = c.y == y0 ? 1 : -1;
        p.dc.MoveTo({c.x + sx * ax, c.y});
        p.dc.LineTo(c);
        p.dc.LineTo({c.x, c.y + sy * ay});
      }
      p.Pen(platform::kBlack);
      p.Dimension({x0 + bw, y0}, {x0 + bw, y0 + lh}, DimensionOrientation::Vertical, p.Label("L", m.L, "0.##"), 15 * u);
      p.Dimension({x0 + bw, y0 + lh}, {x0, y0 + lh}, DimensionOrientation::Horizontal, p.Label("B", m.B, "0.##"),
                  15 * u);
      p.Pen(kSchemeBlue);
      p.dc.SetTextColor(p.c.WindowText);
      if (m.Direction == 1) {
        DrawWindArrow(p.dc, x0 - bw / 4, y0 + lh / 2, "Wiatr", 0, u, u);
      } else {
        // An eighth of both sides beyond the corner puts the tip on the extended diagonal, and the
        // line below leaves the opposite corner by the same amount. The arrow's angle is that of
        // the diagonal in degrees, 45 for L = B.
        const Point tip{x0 - bw / 8, y0 - lh / 8};
        DrawWindArrow(p.dc, tip.x, tip.y, "Wiatr", std::atan(m.L / m.B) / kRad, u, u);
        p.Pen(kSchemeGreen, platform::PenStyle::DashDot);
        p.Line(tip, {x0 + bw + bw / 8, y0 + lh + lh / 8});
      }
      break;
    }
  }
}

// Handles three types: 930 a symbol sized from the sheet alone, 910 a flat plate in plan and
// elevation, and otherwise a plate with a curved face.
void DrawPlateScheme(SchemePainter& p) {
  const WindModel& m = p.m;
  const int w = p.w;
  const int h = p.h;
  const int u = p.u;
  if (m.TypeId == 930) {
    const int left = m.VariantIndex != 0 ? w / 2 - h / 8 : w / 2 - h / 20;
    const int width = m.VariantIndex != 0 ? h / 4 : h / 10;
    const int top = h / 4;
    const int bottom = top + h / 2;
    p.Pen(platform::kBlack);
    p.Brush(platform::kWhite);
    // Arcs run anticlockwise on the sheet from the start point to the end.
    if (m.VariantIndex == 0) {
      p.dc.Rectangle({left, top, left + width, bottom});
    } else if (m.VariantIndex == 2) {  // flat side leeward, bulging towards the wind
      p.Pen(platform::kBlack, platform::PenStyle::Solid, 2);
      // The box is twice the width of the shape, so its centre line is the flat side. From the top
      // anticlockwise to the bottom leaves the left half, towards the wind.
      p.dc.Chord({left, top, left + 2 * width, bottom}, {left + width, top}, {left + width, bottom});
    } else {  // flat side windward, bulging away from the wind
      // Variants above 2 share this shape with variant 1 and differ from it by the thinner
      // outline.
      p.Pen(platform::kBlack, platform::PenStyle::Solid, m.VariantIndex == 1 ? 2 : 1);
      p.dc.Chord({left - width, top, left + width, bottom}, {left, bottom}, {left, top});
    }
    p.Pen(platform::kBlack);
    HatchStrip(p, left - 6 * u, left + width + 6 * u, bottom, 6 * u);
    p.Line({left - 6 * u, bottom}, {left + width + 6 * u, bottom});
    p.Pen(kSchemeBlue);
    p.dc.SetTextColor(p.c.WindowText);
    DrawWindArrow(p.dc, left - 15 * u, (top + bottom) / 2, "Wiatr", 0, u, u);
    return;
  }
  if (m.TypeId == 910) {
    if (!(m.L > 0 && m.H > 0)) return;
    // Plan and elevation each get half the height of the sheet, so the larger of H and B has to
    // fit into h / 2.
    const double k = 0.6 * std::min((h / 2.0) / std::max(m.H, m.B), w / double(m.L));
    const int x0 = (w - RoundPixel(k * m.L)) / 2;
    // Centres the plan in the upper half: with h = 400 and a plan 100 high, y0 = (400 - 200) / 4 =
    // 50 and the middle is at 100. The curved plate below and the sections in DrawElementScheme
    // use the same formula.
    const int y0 = (h - RoundPixel(2 * k * m.B)) / 4;
    const int lw = RoundPixel(m.L * k);
    const int bd = RoundPixel(m.B * k);
    p.Pen(platform::kBlack);
    p.Brush(platform::kWhite);
    p.dc.Rectangle({x0, y0, x0 + lw + 1, y0 + bd + 1});
    if (m.VariantIndex == 0) {
      // A plate held at both ends: the supports along its short sides.
      HatchStrip(p, x0 - 6 * u, x0, y0 - 6 * u, bd + 12 * u);
      HatchStrip(p, x0 + lw, x0 + lw + 6 * u, y0 - 6 * u, bd + 12 * u);
      p.Line({x0, y0 - 6 * u}, {x0, y0 + bd + 6 * u});
      p.Line({x0 + lw, y0 - 6 * u}, {x0 + lw, y0 + bd + 6 * u});
    }
    p.Dimension({x0 + lw, y0}, {x0 + lw, y0 + bd}, DimensionOrientation::Vertical, p.Label("B", m.B, "0.##"), 15 * u);
    p.Pen(kSchemeBlue);
    p.Brush(kSchemeBlue);
    // Surface 0 shows an even load as a row of arrows under a line; otherwise a single force P
    // stands for it.
    if (m.SurfaceIndex == 0) {
      // The fourth arrow is counted back from the right end so that the row stays symmetrical
      // after integer division: lw = 10 gives 0, 2, 5, 8 and 10.
      for (int x : {x0, x0 + lw / 4, x0 + lw / 2, x0 + lw - lw / 4, x0 + lw})
        DrawLineEndMark(p.dc, {x, y0}, {x, y0 - 9 * u}, true, 0, u, 2 * u);
      p.Line({x0, y0 - 9 * u}, {x0 + lw, y0 - 9 * u});
    } else {
      // A plate held at both ends has the force at its middle. In the other variants it stands at
      // 0.35 of the length, which is 0.15 L from the middle, as dimensioned below: 0.6 for L = 4.
      const int x = m.VariantIndex == 0 ? x0 + lw / 2 : x0 + RoundPixel(0.35 * lw);
      DrawLineEndMark(p.dc, {x, y0}, {x, y0 - 18 * u}, true, 0, u, 2 * u);
      p.dc.SetTextColor(p.c.WindowText);
      p.TextAt({x + 4 * u, y0 - 18 * u}, "P", platform::kTaLeft | platform::kTaTop);
      if (m.VariantIndex != 0) {
        p.Pen(kSchemeGreen, platform::PenStyle::DashDot);
        p.Line({x0 + lw / 2, y0 - 18 * u}, {x0 + lw / 2, y0 + bd + 6 * u});
        p.Dimension({x, y0}, {x0 + lw / 2, y0}, DimensionOrientation::Horizontal, FormatNumber(0.15 * m.L, "0.##"),
                    9 * u);
      }
    }
    p.Pen(kSchemeBlue);
    p.dc.SetTextColor(p.c.WindowText);
    // The arrow is turned to -60 degrees just where the force stands off centre. For variant 0 it
    // starts further down, since the supports reach 6u past the plate.
    const bool straight = m.VariantIndex == 0 || m.SurfaceIndex == 0;
    DrawWindArrow(p.dc, x0 + lw / 2, y0 + bd + (m.VariantIndex == 0 ? 12 : 6) * u, "Wiatr", straight ? -90 : -60, u,
                  u);
    // Elevation: the plate h high with its top edge H above the ground.
    const int ground = 3 * h / 4 + RoundPixel(k * m.H / 2);
    const int topEdge = ground - RoundPixel(k * m.H);
    const int plateBottom = topEdge + RoundPixel(k * m.F);
    p.Pen(platform::kBlack);
    p.Brush(platform::kWhite);
    p.dc.Rectangle({x0, topEdge, x0 + lw + 1, plateBottom + 1});
    if (m.VariantIndex == 0) {
      // Between two walls rising 6u above the plate, joined by the ground.
      const int wallTop = topEdge - 6 * u;
      // Walls and ground form one U-shaped polygon, so the hatch runs on without joints. Its
      // outline takes the background colour and the three inner edges are then ruled in black.
      const std::array<Point, 8> walls{Point{x0 - 6 * u, wallTop}, Point{x0 - 6 * u, ground + 6 * u},
                                       Point{x0 + lw + 6 * u, ground + 6 * u}, Point{x0 + lw + 6 * u, wallTop},
                                       Point{x0 + lw, wallTop}, Point{x0 + lw, ground}, Point{x0, ground},
                                       Point{x0, wallTop}};
      p.Pen(p.c.BackColor);
      p.dc.SelectBrush(platform::Brush::Hatched(platform::HatchStyle::FDiagonal, platform::kBlack));
      p.dc.Polygon(walls);
      p.Pen(platform::kBlack);
      p.Line({x0, wallTop}, {x0, ground});
      p.Line({x0, ground}, {x0 + lw, ground});
      p.Line({x0 + lw, ground}, {x0 + lw, wallTop});
    } else {
      HatchStrip(p, x0 - 6 * u, x0 + lw + 6 * u, ground, 6 * u);
      p.Line({x0 - 6 * u, ground}, {x0 + lw + 6 * u, ground});
      p.Line({x0, plateBottom}, {x0, ground});
      p.Line({x0 + lw, plateBottom}, {x0 + lw, ground});
    }
    p.Dimension({x0, ground}, {x0, topEdge}, DimensionOrientation::Vertical, p.Label("H", m.H, "0.##"), 15 * u);
    p.Dimension({x0 + lw, topEdge}, {x0 + lw, plateBottom}, DimensionOrientation::Vertical, p.Label("h", m.F, "0.##"),
                15 * u);
    p.Dimension({x0 + lw, ground}, {x0, ground}, DimensionOrientation::Horizontal, p.Label("L", m.L, "0.##"), 12 * u);
    return;
  }
  // Type 920: a plate or wall with a curved surface.
  if (!(m.H > 0 && m.B > 0)) return;
  // The scale must suit the plan with its chord L and the elevation with its height H, each in
  // half of the sheet; 50 pixels at the left are left to the wind arrow.
  const double k = 0.5 * std::min((w - 50) / double(m.B), (h / 2.0) / std::max(m.H, m.L));
  const int x0 = (w - RoundPixel(k * m.B)) / 2 + 50;
  const int y0 = (h - RoundPixel(2 * k * m.L)) / 4;
  const int rise = RoundPixel(m.B * k);
  const int chord = RoundPixel(m.L * k);
  p.Pen(platform::kBlack);
  p.Brush(platform::kWhite);
  int dimOffset = 15 * u;
  // Direction -1 bulges towards the wind with the flat side at x0 + rise; otherwise the flat side
  // is at x0 and faces the wind. The chords are cut from a double-width box as for type 930.
  if (m.Direction == -1) {
    p.dc.Chord({x0, y0, x0 + 2 * rise, y0 + chord}, {x0 + rise, y0}, {x0 + rise, y0 + chord});
  } else {
    p.dc.Chord({x0 - rise, y0, x0 + rise, y0 + chord}, {x0, y0 + chord}, {x0, y0});
    // The dimension is measured from the flat side, now on the left, so the offset grows by the
    // width of the shape and the line still clears the bulge. Either way it ends up 15u beyond the
    // right edge.
    dimOffset += rise;
  }
  const int chordX = m.Direction == -1 ? x0 + rise : x0;
  p.Dimension({chordX, y0}, {chordX, y0 + chord}, DimensionOrientation::Vertical, p.Label("D", m.L, "0.##"), dimOffset);
  p.Pen(kSchemeBlue);
  p.dc.SetTextColor(p.c.WindowText);
  DrawWindArrow(p.dc, x0 - 6 * u, y0 + chord / 2, "Wiatr", 0, u, u);
  const ElevationSpan e = p.Elevation(k * m.H, h / 2);
  p.Pen(platform::kBlack);
  p.Brush(platform::kWhite);
  p.dc.Rectangle({x0, e.top, x0 + rise + 1, e.ground + 1});
  HatchStrip(p, x0 - 6 * u, x0 + rise + 6 * u, e.ground, 6 * u);
  p.Line({x0 - 6 * u, e.ground}, {x0 + rise + 6 * u, e.ground});
  p.Dimension({x0 + rise, e.top}, {x0 + rise, e.ground}, DimensionOrientation::Vertical, p.Label("H", m.H, "0.##"),
              15 * u);
  p.Dimension({x0, e.top}, {x0 + rise, e.top}, DimensionOrientation::Horizontal, p.Label("B", m.B, "0.##"), 6 * u);
}

namespace {

// The regular polygons of section kinds 8 to 11 for a section of size D
// pixels: the pentagon spans D between the corners next to its downwind
// one, the others have D as their circumscribed diameter; the hexagon is
// turned to face the wind with a side.
struct SectionPolygon {
  int corners = 0;
  double radius = 0;
  // Degrees added to the angle of each corner, counted from the downwind axis.
  double turn = 0;
};

// Kinds outside 8 to 11 give zero corners.
SectionPolygon PolygonOfKind(int kind, int D) {
  static constexpr int kCorners[4] = {5, 6, 8, 10};
  SectionPolygon poly;
  poly.corners = kind >= 8 && kind <= 11 ? kCorners[kind - 8] : 0;
  // The neighbours of the pentagon's downwind corner lie 72 degrees off the axis, so they are 2 *
  // radius * sin(72) apart. For D = 100 the radius is 52.57, which makes that distance 100.
  poly.radius = poly.corners == 5 ? D / 2.0 / std::sin(72 * kRad) : D / 2.0;
  poly.turn = poly.corners == 6 ? 90 : 0;
  return poly;
}

}  // namespace

// Draws type 1010 as a plain element from the side, 1020 as a section in one of several kinds with
// a side view below it, and anything else as a flag on one or two poles. The wind comes from the
// left throughout.
void DrawElementScheme(SchemePainter& p) {
  const WindModel& m = p.m;
  const int w = p.w;
  const int h = p.h;
  const int u = p.u;
  const double d = m.D;
  const double l = m.B2;
  // Variant 0 has no supports, 1 has one at the lower end, 2 and above have both. Like HatchStrip,
  // it leaves the hatched brush selected.
  auto supports = [&](int left, int right, int top, int bottom) {
    if (m.VariantIndex >= 1) {
      HatchStrip(p, left - 6 * u, right + 6 * u, bottom, 6 * u);
      p.Line({left - 6 * u, bottom}, {right + 6 * u, bottom});
    }
    if (m.VariantIndex >= 2) {
      HatchStrip(p, left - 6 * u, right + 6 * u, top - 6 * u, 6 * u);
      p.Line({left - 6 * u, top}, {right + 6 * u, top});
    }
  };
  if (m.TypeId == 1010) {
    if (!(d > 0 && l > 0)) return;
    const double k = 0.75 * std::min(w / d, h / l);
    const int x0 = (w - RoundPixel(k * d)) / 2;
    const int y0 = (h - RoundPixel(k * l)) / 2;
    const int dw = RoundPixel(d * k);
    const int lh = RoundPixel(l * k);
    p.Pen(platform::kBlack);
    p.Brush(platform::kWhite);
    // A slender element can round to no width at all and is then drawn as a line: d = 0.02 and l =
    // 20 on a sheet of 400 by 400 give a scale of 15 and a width of 0.3 pixels.
    if (dw > 0) p.dc.Rectangle({x0, y0, x0 + dw + 1, y0 + lh + 1});
    else p.Line({x0, y0}, {x0, y0 + lh});
    supports(x0, x0 + dw, y0, y0 + lh);
    p.Pen(kSchemeBlue);
    p.dc.SetTextColor(p.c.WindowText);
    DrawWindArrow(p.dc, x0 - 30 * u, y0 + lh / 2, "Wiatr", 0, u, u);
    p.Dimension({x0 + dw, y0}, {x0 + dw, y0 + lh}, DimensionOrientation::Vertical, p.Label("l", l, "0.##"), 15 * u);
    const int quarter = lh / 4;
    // An element drawn as a line is widened by a pixel on either side, so the dimension of d
    // doesn't have zero length.
    const int dl = dw > 0 ? x0 : x0 - 1;
    const int dr = dw > 0 ? x0 + dw : x0 + 1;
    p.Pen(kSchemeGreen);
    p.Brush(p.c.BackColor);
    DimensionStyle style = SchemeDimensionStyle(u, quarter);
    style.Gap = quarter - 2 * u;
    DrawDimension(p.dc, {dl, y0 + 2 * quarter}, {dr, y0 + 2 * quarter}, kDimTextOnLine, p.Label("d", d, "0.00##"),
                  style, DimensionOrientation::Horizontal);
    return;
  }
  if (m.TypeId == 1020) {
    if (!(d > 0)) return;
    // The section comes out equally large for every d, because k * d depends on the sheet alone.
    // What d changes is the length of the side view, which uses the same k.
    const double k = 0.5 * std::min(w - 50, h / 2) / d;
    const int x0 = (w - RoundPixel(k * d)) / 2 + 50;
    const int y0 = (h - RoundPixel(2 * k * d)) / 4;
    const int D = RoundPixel(k * d);
    const int kind = m.SurfaceIndex + 1;
    const bool minus = m.Direction != 1;
    int bw = D;
    int bh = D;
    // bw lies along the wind and bh across it; both start as D. These kinds are half as deep as
    // they are wide, and the position decides which side is halved.
    if (kind == 2 || kind == 3 || kind == 7) {
      if (minus) bh = D / 2;
      else bw = D / 2;
    } else if (kind == 4) {
      // For kind 4 the longer side fills D and stands for 1.6 d, so d itself is drawn as D / 1.6:
      // for D = 160 the box is 100 by 160.
      if (minus) bw = RoundPixel(D / 1.6);
      else bh = RoundPixel(D / 1.6);
    } else if (kind == 6) {
      bw = RoundPixel(std::sqrt(3.0) / 2 * D);
    } else if (kind == 1 && minus) {
      // The angle is turned with its corner downwind and both legs at 45 degrees. Each leg keeps
      // the length D: D = 100 gives a box 71 wide and 142 high.
      bw = RoundPixel(D / std::sqrt(2.0));
      bh = 2 * bw;
    }
    p.Pen(platform::kBlack, platform::PenStyle::Solid, 3);
    p.NoBrush();
    // Lines three pixels thick spread to both sides of their path, so the section is drawn one
    // pixel inside its box.
    const int l0 = x0 + 1, t0 = y0 + 1, r0 = x0 + bw - 1, b0 = y0 + bh - 1;
    switch (kind) {
      case 1:
        if (minus) {
          p.dc.MoveTo({x0, y0});
          p.dc.LineTo({x0 + bw, y0 + bh / 2});
          p.dc.LineTo({x0, y0 + bh});
        } else {
          p.dc.MoveTo({l0, b0});
          p.dc.LineTo({l0, t0});
          p.dc.LineTo({r0, t0});
        }
        break;
      case 2:
        if (minus) {
          p.Line({l0, t0}, {l0, b0});
          p.Line({r0, t0}, {r0, b0});
          p.Line({l0, (t0 + b0) / 2}, {r0, (t0 + b0) / 2});
        } else {
          p.Line({l0, t0}, {r0, t0});
          p.Line({l0, b0}, {r0, b0});
          p.Line({(l0 + r0) / 2, t0}, {(l0 + r0) / 2, b0});
        }
        break;
      case 3: {
        // Three sides of the box, left open because a polyline doesn't close itself: towards the
        // top of the sheet for minus, towards the wind otherwise.
        std::array<Point, 4> ch = minus ? std::array<Point, 4>{Point{l0, t0}, Point{l0, b0}, Point{r0, b0}, Point{r0, t0}}
                                        : std::array<Point, 4>{Point{l0, t0}, Point{r0, t0}, Point{r0, b0}, Point{l0, b0}};
        p.dc.Polyline(ch);
        break;
      }
      case 4: {
        // The shorter side less 5 pixels at each end: the two channels stand between the plates
        // with that gap, and each is cw / 2 deep.
        const int cw = (minus ? bw : bh) - 10;
        if (minus) {
          p.Line({l0, t0}, {l0, b0});
          p.Line({r0, t0}, {r0, b0});
          const std::array<Point, 4> top{Point{x0 + 5, t0}, Point{x0 + 5, t0 + cw / 2}, Point{x0 + 5 + cw, t0 + cw / 2},
                                         Point{x0 + 5 + cw, t0}};
          const std::array<Point, 4> bottom{Point{x0 + 5, b0}, Point{x0 + 5, b0 - cw / 2},
                                            Point{x0 + 5 + cw, b0 - cw / 2}, Point{x0 + 5 + cw, b0}};
          p.dc.Polyline(top);
          p.dc.Polyline(bottom);
        } else {
          p.Line({l0, t0}, {r0, t0});
          p.Line({l0, b0}, {r0, b0});
          const std::array<Point, 4> left{Point{l0, y0 + 5}, Point{l0 + cw / 2, y0 + 5}, Point{l0 + cw / 2, y0 + 5 + cw},
                                          Point{l0, y0 + 5 + cw}};
          const std::array<Point, 4> right{Point{r0, y0 + 5}, Point{r0 - cw / 2, y0 + 5},
                                           Point{r0 - cw / 2, y0 + 5 + cw}, Point{r0, y0 + 5 + cw}};
          p.dc.Polyline(left);
          p.dc.Polyline(right);
        }
        break;
      }
      case 5:
      case 7: p.dc.Rectangle({l0, t0, r0 + 1, b0 + 1}); break;
      case 6: {
        // A flat side faces the wind and the opposite corner points downwind.
        const std::array<Point, 3> tri{Point{l0, t0}, Point{l0, b0}, Point{r0, (t0 + b0) / 2}};
        p.dc.Polygon(tri);
        break;
      }
      default: {
        const SectionPolygon poly = PolygonOfKind(kind, D);
        DrawRegularPolygon(p.dc, x0 + bw / 2, y0 + bh / 2, poly.turn, poly.corners, poly.radius);
        break;
      }
    }
    p.Pen(platform::kBlack);
    const std::string textD = p.Label("d", d, "0.00##");
    const std::string textHalf = p.c.Values ? FormatNumber(d / 2, "0.00##") : "d/2";
    const std::string text16 = p.c.Values ? FormatNumber(1.6 * d, "0.00##") : "1,6*d";
    auto atRight = [&](const std::string& text) {
      p.Dimension({x0 + bw, y0}, {x0 + bw, y0 + bh}, DimensionOrientation::Vertical, text, 15 * u);
    };
    auto below = [&](const std::string& text) {
      p.Dimension({x0 + bw, y0 + bh}, {x0, y0 + bh}, DimensionOrientation::Horizontal, text, 15 * u);
    };
    // Each section is dimensioned where its own d (and its multiples) lie.
    switch (kind) {
      case 1:
        // Measured along the lower leg, from the corner to its free end, because with the legs at
        // 45 degrees neither side of the box equals d.
        if (minus) p.Dimension({x0 + bw, y0 + bh / 2}, {x0, y0 + bh}, DimensionOrientation::Aligned, textD, 15 * u);
        else atRight(textD);
        break;
      case 2:
      case 3:
        if (minus) below(textD);
        else atRight(textD);
        break;
      case 4:
        atRight(minus ? text16 : textD);
        below(minus ? textD : text16);
        break;
      case 6: p.Dimension({r0, (t0 + b0) / 2}, {l0, b0}, DimensionOrientation::Aligned, textD, 15 * u); break;
      case 7:
        atRight(minus ? textHalf : textD);
        below(minus ? textD : textHalf);
        break;
      case 8: {
        // The pentagon reaches past the box on its downwind corner.
        const int reach = x0 + bw / 2 + RoundPixel(D / 2.0 / std::sin(72 * kRad));
        p.Dimension({reach, y0}, {reach, y0 + bh}, DimensionOrientation::Vertical, textD, 15 * u);
        break;
      }
      default: atRight(textD); break;
    }
    p.Pen(kSchemeBlue);
    p.dc.SetTextColor(p.c.WindowText);
    DrawWindArrow(p.dc, x0 - 30 * u, y0 + bh / 2, "Wiatr", 0, u, u);
    // Side view.
    int lh = RoundPixel(l * k);
    const int mid = 3 * h / 4;
    // The side view may reach three quarters of h / 4 to either side of its middle. For h = 400
    // that is 75 pixels, so a longer element is drawn 150 high and gets a break.
    const bool broken = lh / 2 > 3 * (h / 4) / 4;
    if (broken) lh = 2 * (3 * (h / 4) / 4);
    p.Pen(platform::kBlack);
    p.Brush(platform::kWhite);
    p.dc.Rectangle({x0, mid - lh / 2, x0 + bw + 1, mid + lh / 2 + 1});
    // The section's edges seen along the element.
    auto edge = [&](int x, bool dotted) {
      p.Pen(platform::kBlack, dotted ? platform::PenStyle::Dot : platform::PenStyle::Solid);
      p.Line({x, mid - lh / 2}, {x, mid + lh / 2});
    };
    switch (kind) {
      case 1:
        if (minus) edge(x0 + 3, false);
        break;
      case 2:
        if (minus) {
          edge(x0 + 3, false);
          edge(x0 + bw - 3, false);
        } else {
          edge(x0 + bw / 2 - 1, true);
          edge(x0 + bw / 2 + 1, true);
        }
        break;
      case 3:
        if (minus) edge(x0 + 3, true);
        // The downwind wall is there in both positions; the windward one exists just when the
        // channel opens sideways.
        edge(x0 + bw - 3, true);
        break;
      case 4:
        if (minus) {
          for (int inset : {3, 6}) {
            edge(x0 + inset, false);
            edge(x0 + bw - inset, false);
          }
        } else {
          // Same value as in the section above, so the dotted lines fall under the channel webs
          // drawn there.
          const int cw = bh - 10;
          edge(l0 + cw / 2, true);
          edge(r0 - cw / 2, true);
        }
        break;
      case 8:
      case 9:
      case 10:
      case 11: {
        const SectionPolygon poly = PolygonOfKind(kind, D);
        std::vector<int> xs;
        for (int i = 0; i < poly.corners; ++i) {
          const int x =
              x0 + bw / 2 + RoundPixel(poly.radius * std::cos((poly.turn + i * 360.0 / poly.corners) * kRad));
          // Corners on or beyond the outline add no line, and corners that mirror each other
          // across the axis share one. An octagon with D = 100 has corners at 50, 35, 0, -35 and
          // -50 from the middle, which leaves three lines.
          if (x > x0 && x < x0 + bw && std::find(xs.begin(), xs.end(), x) == xs.end()) xs.push_back(x);
        }
        for (int x : xs) edge(x, false);
        break;
      }
      default: break;
    }
    p.Pen(platform::kBlack);
    // Follows the edges, since the break has to interrupt them as well as the outline.
    if (broken) p.BreakBand(x0 + 4 * u, x0 + bw - 4 * u, mid - 2 * u);
    supports(x0, x0 + bw, mid - lh / 2, mid + lh / 2);
    p.Dimension({x0 + bw, mid - lh / 2}, {x0 + bw, mid + lh / 2}, DimensionOrientation::Vertical,
                p.Label("l", l, "0.00"), 15 * u);
    return;
  }
  // 1030: flags and banners.
  const double hf = m.H2;
  if (!(m.H > 0 && l > 0)) return;
  // The larger of flag height and pole height sets the scale, so a flag longer than its pole still
  // fits.
  const double k = 0.5 * std::min(w / l, h / std::max(hf, double(m.H)));
  const int x0 = (w - RoundPixel(k * l)) / 2;
  const int y0 = (h - RoundPixel(k * m.H)) / 2;
  const int fw = RoundPixel(l * k);
  const int fh = RoundPixel(hf * k);
  const int ground = y0 + RoundPixel(m.H * k);
  p.Pen(platform::kBlack);
  p.Brush(platform::kWhite);
  p.dc.Rectangle({x0, y0, x0 + fw + 1, y0 + fh + 1});
  HatchStrip(p, x0 - 6 * u, x0 + fw + 6 * u, ground, 6 * u);
  p.Line({x0 - 6 * u, ground}, {x0 + fw + 6 * u, ground});
  p.Pen(platform::kBlack, platform::PenStyle::Solid, 2);
  p.Line({x0, y0}, {x0, ground});
  // Variant 0 is held by the left pole alone; the others have a second one at the free side.
  if (m.VariantIndex != 0) p.Line({x0 + fw, y0}, {x0 + fw, ground});
  p.Pen(platform::kBlack);
  p.Dimension({x0, y0}, {x0 + fw, y0}, DimensionOrientation::Horizontal, p.Label("l", l, "0.00"), 15 * u);
  p.Dimension({x0 + fw, y0}, {x0 + fw, y0 + fh}, DimensionOrientation::Vertical, p.Label("h", hf, "0.00"), 15 * u);
  p.Dimension({x0, ground}, {x0, y0}, DimensionOrientation::Vertical, p.Label("H", m.H, "0.00"), 15 * u);
}

// Draws the plan with its dimensions first, then the widths of the strips as text, and last the
// picture of the building. If the picture can't be had, PictureMissing is set and what has been
// drawn so far remains.
void DrawCoveringScheme(SchemePainter& p) {
  const WindModel& m = p.m;
  const int W = p.w;
  const int Hs = p.h;
  const int u = p.u;
  const int wAvail = W - p.tw - 100;
  const int hAvail = Hs / 2 - 4 * p.th;
  const double span = std::max(m.B, m.L);
  // One positive side is enough to make span positive, so the test keeps the division away from
  // zero.
  const double s = (m.B > 0 || m.L > 0) ? std::min(wAvail, hAvail) / span : 0.0;
  const int cx = wAvail / 2 + 100;
  const int left = cx - RoundPixel(s * m.B) / 2;
  const int top = Hs / 4 - RoundPixel(s * m.L) / 2;
  // Built from left plus the rounded width, so halving an odd width shifts the plan by a pixel at
  // most and doesn't change its size.
  const int right = left + RoundPixel(s * m.B);
  const int bottom = top + RoundPixel(s * m.L);
  p.Plan(left, top, right, bottom);
  p.Dimension({right, bottom}, {left, bottom}, DimensionOrientation::Horizontal, p.Label("B", m.B), top / 2);
  p.Dimension({right, top}, {right, bottom}, DimensionOrientation::Vertical, p.Label("L", m.L), (W - right) / 2);
  p.WindArrowAt(std::max(0, left - 24 * u), Hs / 4, true);
  const std::string lines[3] = {
      "Szerokości pasów",
      "przegrody pionowe: " + FormatNumber(WallStripWidth(m.B, m.L), "0.0#") + " m",
      "przegrody dachowe: " + FormatNumber(RoofStripWidth(static_cast<float>(m.B2)), "0.0#") + " m",
  };
  int blockWidth = 0;
  // Measured even when the text isn't shown, so the picture keeps its place and size in both
  // modes.
  for (const auto& line : lines) blockWidth = std::max(blockWidth, p.dc.GetTextExtent(line).cx);
  if (!p.c.Values) {
    p.dc.SetTextColor(p.c.WindowText);
    const int lineHeight = p.dc.GetTextMetrics().height;
    for (int i = 0; i < 3; ++i)
      p.TextAt({3, Hs - 5 - (3 - i) * lineHeight}, lines[i], platform::kTaLeft | platform::kTaTop);
  }
  // The picture of the kind of building, stretched into the lower right.
  char name[16];
  std::snprintf(name, sizeof name, "WMF_%d", m.VariantIndex + 1);
  std::optional<std::string> bytes;
  // LoadPicture may be unset and may also return nothing. Both cases lead to a default WmfInfo,
  // which has to count as not Valid: the return below is what keeps *bytes from being read while
  // empty.
  if (p.c.LoadPicture) bytes = p.c.LoadPicture(name);
  const platform::WmfInfo info = bytes ? platform::ReadWmfInfo(*bytes) : platform::WmfInfo{};
  if (!info.Valid) {
    p.result.PictureMissing = true;
    return;
  }
  // A placeable metafile carries its own bounds, which needn't start at zero; any other is taken
  // to run from the origin to its window extent. A box without positive width and height is
  // treated as a missing picture.
  const platform::Rect box = info.Placeable ? info.Bounds : platform::Rect{0, 0, info.WindowExt.cx, info.WindowExt.cy};
  const double pw = static_cast<double>(box.Width());
  const double ph = static_cast<double>(box.Height());
  if (pw <= 0 || ph <= 0) {
    p.result.PictureMissing = true;
    return;
  }
  // The picture gets the space to the right of the text: W = 600 and a block of 197 leave 400
  // pixels, centred on x = 400. The one factor k for both axes keeps its proportions, and 0.9
  // leaves a margin.
  const int aw = W - blockWidth - 3;
  const double k = 0.9 * std::min(aw / pw, (Hs / 2.0) / ph);
  const double centreX = W - aw / 2.0;
  const double centreY = 3.0 * Hs / 4;
  const int halfW = RoundPixel(pw / 2 * k);
  const int halfH = RoundPixel(ph / 2 * k);
  // Taking off box.left * k and box.top * k puts the corner of the bounds, not the picture's
  // origin, at the corner of the box on the sheet.
  const double ox = centreX - halfW - box.left * k;
  const double oy = centreY - halfH - box.top * k;
  // The picture's pens, brushes, fonts and colours go straight through MappedDc to p.dc, so the
  // state is saved here and brought back below, also when playing fails part of the way.
  p.dc.SaveDC();
  MappedDc mapped(p.dc, k, k, ox, oy);
  if (!platform::PlayWmf(*bytes, mapped)) p.result.PictureMissing = true;
  p.dc.RestoreDC();
}

}  // namespace loadcat::wind::detail
