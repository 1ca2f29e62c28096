// Schemes of buildings, roofs, halls, canopies and galleries.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <string_view>

#include "framecalc/kernel/float_text.h"
#include "framecalc/kernel/math_constants.h"
#include "loadcat/wind/coefficients.h"
#include "loadcat/wind/number_text.h"
#include "loadcat/wind/scheme_painter.h"

namespace loadcat::wind::detail {

using platform::Point;

namespace {

// The model holds Alfa in degrees while the standard functions take radians. The result grows
// without bound towards 90 degrees, so a caller that divides by it or scales by it needs its own
// guard.
double TanOf(double deg) { return std::tan(deg * framecalc::kernel::kPi / 180); }
double SinOf(double deg) { return std::sin(deg * framecalc::kernel::kPi / 180); }
double CosOf(double deg) { return std::cos(deg * framecalc::kernel::kPi / 180); }

// The plan of a rectangular building: centred on cx and h/4, cut at the
// usable height with a break band; B and L dimensioned.
struct PlanBox {
  // Pixel edges, with y growing downwards. The elevation reuses left and right, so the plan and
  // the section stand exactly one above the other.
  int left = 0, top = 0, right = 0, bottom = 0;
  // Set when the true length does not fit. Then bottom - top is the usable height and no longer k
  // times L, so no length may be measured back from the box.
  bool cut = false;
};

// Here k is pixels per model unit. With h = 400, cx = 200, k = 2, B = 10, L = 30 and usable = 50,
// the width is 20 (190 to 210). The length of 60 exceeds 50, so the box is cut to 75..125 around
// h/4 = 100. The width is not checked here: callers must pick k so that k * B fits.
PlanBox RectPlan(SchemePainter& p, double k, int cx, int usable) {
  PlanBox b;
  b.left = cx - RoundPixel(k * p.m.B / 2);
  // The right edge is the left edge plus the rounded full width, not a second rounded half. For k
  // * B = 5 the left is cx - 3 and the right cx + 2, which keeps the width at 5.
  b.right = b.left + RoundPixel(k * p.m.B);
  if (k * p.m.L > usable) {
    b.cut = true;
    b.top = p.h / 4 - usable / 2;
    b.bottom = b.top + usable;
  } else {
    b.top = p.h / 4 - RoundPixel(k * p.m.L / 2);
    b.bottom = b.top + RoundPixel(k * p.m.L);
  }
  p.Plan(b.left, b.top, b.right, b.bottom);
  return b;
}

// The band is 4u high and starts 2u above h/4, so it lies across the middle of the plan. It is
// separate from RectPlan because ridge, skylight and bay lines have to be drawn first; lines drawn
// afterwards would run through the break.
void PlanBreak(SchemePainter& p, const PlanBox& b) {
  if (b.cut) p.BreakBand(b.left, b.right, p.h / 4 - 2 * p.u);
}

// The offset of B is half the gap above the plan. It serves below the plan as well, because the
// box is centred on h/4 and leaves about the same gap down to h/2. The end points run right to
// left below and left to right above; the other schemes keep the same order for their b.
void PlanDimensions(SchemePainter& p, const PlanBox& b, bool bBelow) {
  const std::string textB = p.Label("B", p.m.B);
  if (bBelow) p.Dimension({b.right, b.bottom}, {b.left, b.bottom}, DimensionOrientation::Horizontal, textB, b.top / 2);
  else p.Dimension({b.left, b.top}, {b.right, b.top}, DimensionOrientation::Horizontal, textB, b.top / 2);
  // L stands halfway between the plan and the right edge of the canvas, the same offset most
  // schemes use for H, which puts both on one vertical line.
  p.Dimension({b.right, b.top}, {b.right, b.bottom}, DimensionOrientation::Vertical, p.Label("L", p.m.L),
              (p.w - b.right) / 2);
}

// The white fill hides whatever was drawn behind the section, so ground, break bands and
// dimensions must come after it. The black pen and white brush stay selected on return.
void WhitePolygon(SchemePainter& p, std::span<const Point> points) {
  p.Pen(platform::kBlack);
  p.Brush(platform::kWhite);
  p.dc.Polygon(points);
}

// Needs lo <= hi, as std::clamp does. A plan far to the right would pull the arrows along with it;
// with left = 180 and u = 3 the start of 108 is held at 100.
int ClampArrowStart(int x, int lo, int hi) { return std::clamp(x, lo, hi); }

// A horizontal part-length dimension of a roof: its text centred on the
// line, or, where the part is narrower than the text and three arrow heads,
// before the line's start (the first part) or after its end (the last).
void PartDimension(SchemePainter& p, Point a, Point b, std::string_view text, int offset, bool first) {
  // With a text 20 wide and u = 2 the room needed is 20 + 24 = 44 pixels, so a part of 40 pixels
  // gets its text outside the line.
  const int room = p.dc.GetTextExtent(text).cx + 3 * 4 * p.u;
  int placement = kDimTextCentred | kDimTextOnLine;
  if (std::abs(b.x - a.x) < room) placement = first ? kDimTextOnLine : kDimTextAfterEnd | kDimTextOnLine;
  p.Dimension(a, b, DimensionOrientation::Horizontal, text, offset, placement);
}

}  // namespace

// Plan in the upper half around h/4, elevation in the lower half around 3h/4, both at one scale k.
// The later schemes follow the same sequence: scale, plan, section, ground, break, dimensions,
// bands and finally the wind arrows.
void DrawBuildingScheme(SchemePainter& p) {
  const WindModel& m = p.m;
  // Keeps 100 pixels at the left for the wind arrows and the width of a long number at the right.
  // With w = 600 and tw = 50 the field is 450 wide, from 100 to 550, and its centre cx is 325.
  const int usableW = p.w - p.tw - 100;
  const int usableH = p.h / 2 - 4 * p.th;
  const double span = std::max(m.B, m.L);
  // Scaling by the larger of B and L makes the whole plan fit, so no plan break is drawn here. An
  // empty model gives k = 0 and a plan shrunk to a point instead of a division by zero.
  const double k = span > 0 ? std::min(usableW, usableH) / span : 0.0;
  const int cx = usableW / 2 + 100;
  const PlanBox plan = RectPlan(p, k, cx, usableH);
  PlanDimensions(p, plan, true);
  const ElevationSpan e = p.Elevation(k * m.H, usableH);
  p.Pen(platform::kBlack);
  p.Brush(platform::kWhite);
  // The extra pixel follows the GDI rule that a rectangle leaves out its right and bottom edge; it
  // brings the outline onto plan.right and the ground line.
  p.dc.Rectangle({plan.left, e.top, plan.right + 1, e.ground + 1});
  p.Ground(plan.left, plan.right, e.ground);
  // The band is centred a quarter of the usable height below the middle of the elevation, which
  // keeps it clear of the roof. With h = 400, usableH = 120 and u = 2 it covers 326 to 334.
  if (e.cut) p.BreakBand(plan.left, plan.right, 3 * p.h / 4 + usableH / 4 - 2 * p.u);
  p.Dimension({plan.right, e.top}, {plan.right, e.ground}, DimensionOrientation::Vertical, p.Label("H", m.H),
              (p.w - plan.right) / 2);
  // The arrows start 24u to the left of the plan but not outside the canvas.
  p.WindArrows(std::max(plan.left - 24 * p.u, 0));
}

void DrawMonoPitchRoofScheme(SchemePainter& p) {
  const WindModel& m = p.m;
  const int usableW = p.w - p.tw - 100;
  const int usableH = p.h / 2 - 4 * p.th;
  // Scaled by B alone. L and H may come out longer than the field, and are then cut with a break
  // band; the width has no such way out and has to fit.
  const double k = m.B > 0 ? std::min(usableW, usableH) / double(m.B) : 0.0;
  const int cx = usableW / 2 + 100;
  const PlanBox plan = RectPlan(p, k, cx, usableH);
  PlanBreak(p, plan);
  PlanDimensions(p, plan, false);
  const ElevationSpan e = p.Elevation(k * m.H, usableH);
  // Height difference over the whole width. For B = 10, Alfa = 10 and k = 20 it is 200 * 0.176, or
  // 35 pixels.
  const int drop = RoundPixel(k * m.B * TanOf(m.Alfa));
  // Direction 1 puts the low eave at the left, next to the wind arrows, and the other direction
  // puts it at the right. A larger y is lower on screen.
  const int yLeft = e.top + (m.Direction == 1 ? drop : 0);
  const int yRight = e.top + (m.Direction == 1 ? 0 : drop);
  const std::array<Point, 4> outline{Point{plan.left, yLeft}, Point{plan.right, yRight}, Point{plan.right, e.ground},
                                     Point{plan.left, e.ground}};
  WhitePolygon(p, outline);
  p.Ground(plan.left, plan.right, e.ground);
  if (e.cut) p.BreakBand(plan.left, plan.right, 3 * p.h / 4 + usableH / 4 - 2 * p.u);
  const int offset = (p.w - plan.right) / 2;
  p.Dimension({plan.right, e.top}, {plan.right, e.ground}, DimensionOrientation::Vertical, p.Label("H", m.H), offset);
  // The two halves along the roof.
  const Point left{plan.left, yLeft};
  const Point right{plan.right, yRight};
  // The roof is split at half the width because each half has its own coefficient and its own
  // band.
  const Point mid{(left.x + right.x) / 2, (left.y + right.y) / 2};
  // Both half dimensions are to lie on the line y = h/2, so each offset is taken from the higher
  // end of its own half. With ends at 300, 280 and 260 and the line at 200 the offsets are 80 and
  // 60.
  const int line = p.h / 2;
  PartDimension(p, left, mid, "B/2", std::min(left.y, mid.y) - line, true);
  PartDimension(p, mid, right, "B/2", std::min(mid.y, right.y) - line, false);
  // Coefficient bands.
  const float alpha = static_cast<float>(m.Alfa);
  // VariantIndex counts from 0 and the coefficient functions count variants from 1.
  const float cz1 = MonoPitchRoofCz(m.Direction, m.VariantIndex + 1, 1, alpha);
  const float cz2 = MonoPitchRoofCz(m.Direction, m.VariantIndex + 1, 2, alpha);
  // Besides leaving out an empty band, this guards the division by cz1 below.
  if (cz1 != 0) {
    // The band of the left half takes two thirds of the gap up to the dimension line, so it stays
    // below that line. The right half is scaled by cz2 / cz1: with n0 = 40, cz1 = -0.8 and cz2 =
    // -0.4 it is 20 deep.
    const double n0 = 2.0 / 3.0 * (std::min(mid.y, right.y) - line);
    // Unit normal pointing up and out of the roof. It leans left when the roof rises to the right.
    // Direction is a plain factor here and in the text angles, so it has to be 1 or -1.
    const double nx = -m.Direction * SinOf(alpha);
    const double ny = -CosOf(alpha);
    const bool pressure = m.VariantIndex != 0 && m.Direction == 1;
    p.CoefficientBand(left, mid, n0, nx, ny, pressure);
    p.CoefficientBand(mid, right, n0 * cz2 / cz1, nx, ny, pressure);
    p.dc.SetTextColor(kSchemeBlue);
    const int cwText = p.dc.GetTextExtent("Cz").cx;
    const platform::Font old = p.dc.State().font;
    // The angle is in tenths of a degree, so a slope of 15 degrees is passed as 150, with its sign
    // from Direction. The text ends 4 pixels to the left of the band's outer corner.
    TextOutRotated(p.dc, "Cz", left.x + RoundPixel(n0 * nx) - 4 - cwText, RoundPixel(m.Direction * alpha * 10),
                   left.y + RoundPixel(n0 * ny) - 2 - p.th);
    p.dc.SelectFont(old);
  }
  p.dc.SetTextColor(p.c.WindowText);
  // The halves' letters stand under the roof line, turned along it.
  const platform::BkMode oldMode = p.dc.SetBkMode(platform::BkMode::Transparent);
  const int angle = RoundPixel(m.Direction * alpha * 10);
  for (const auto& [eave, letter] : {std::pair{left, "a"}, std::pair{right, "b"}}) {
    const platform::Size extent = p.dc.GetTextExtent(letter);
    // Centred on the half by subtracting half the text width, and set a quarter of the text height
    // below the line: eave 300, middle 280 and a text 16 high give y = 294.
    TextOutRotated(p.dc, letter, (eave.x + mid.x - extent.cx) / 2, angle, (eave.y + mid.y + extent.cy / 2) / 2);
  }
  p.dc.SetBkMode(oldMode);
  p.WindArrows(std::max(plan.left - 24 * p.u, 0));
}

void DrawDuoPitchRoofScheme(SchemePainter& p) {
  const WindModel& m = p.m;
  const int usableW = p.w - p.tw - 100;
  const int usableH = p.h / 2 - 4 * p.th;
  // Height of the ridge above the eaves, which is the slope over half the width.
  const double rise = TanOf(m.Alfa) * m.B / 2;
  double k = m.B > 0 ? std::min(usableW, usableH) / double(m.B) : 0.0;
  // Limits the roof to about two thirds of the usable height so that some wall remains visible.
  // With usableH = 200 and a rise of 5, k is at most 150 / 5.5 = 27.3, and the roof takes 136
  // pixels.
  if (rise > 0) k = std::min(k, (3 * usableH / 4) / (1.1 * rise));
  const int cx = usableW / 2 + 100;
  const PlanBox plan = RectPlan(p, k, cx, usableH);
  const int ridgeX = (plan.left + plan.right) / 2;
  p.Pen(platform::kBlack);
  // Must come before PlanBreak, whose band is meant to interrupt the ridge line too.
  p.Line({ridgeX, plan.top}, {ridgeX, plan.bottom});
  PlanBreak(p, plan);
  PlanDimensions(p, plan, false);
  const ElevationSpan e = p.Elevation(k * m.H, usableH);
  // The rise is held to H, otherwise the eaves would sink below the ground. For B = 10, Alfa = 60
  // and H = 6 the rise of 8.66 becomes 6 and no wall is left. The wall height further down uses
  // the same limit and must stay in step with it.
  const int eaves = e.top + RoundPixel(k * std::min(rise, double(m.H)));
  const std::array<Point, 5> outline{Point{plan.left, eaves}, Point{ridgeX, e.top}, Point{plan.right, eaves},
                                     Point{plan.right, e.ground}, Point{plan.left, e.ground}};
  WhitePolygon(p, outline);
  p.Ground(plan.left, plan.right, e.ground);
  if (e.cut) p.BreakBand(plan.left, plan.right, 3 * p.h / 4 + usableH / 4 - 2 * p.u);
  const int offset = (p.w - plan.right) / 2;
  p.Dimension({plan.right, e.top}, {plan.right, e.ground}, DimensionOrientation::Vertical, p.Label("H", m.H), offset);
  // The wall height is derived, so it is written as a number even on screen, where the other
  // dimensions show letters. Half the offset places it inside the dimension of H.
  if (rise > 0)
    p.Dimension({plan.right, eaves}, {plan.right, e.ground}, DimensionOrientation::Vertical,
                FormatNumber(m.H - std::min(rise, double(m.H)), "0.##"), offset / 2);
  const float alpha = static_cast<float>(m.Alfa);
  const float wall = m.H - static_cast<float>(std::min(rise, double(m.H)));
  const float cz1 = DuoPitchRoofCz(m.VariantIndex + 1, 1, wall, m.L, alpha);
  const float cz2 = DuoPitchRoofCz(m.VariantIndex + 1, 2, wall, m.L, alpha);
  // The larger coefficient gets the full depth n0 and the other a share of it. With n0 = 60, cz1 =
  // 0.2 and cz2 = -0.4 the bands are 30 and 60 deep. The check for most > 0 keeps two zero
  // coefficients from dividing by zero.
  const float most = std::max(std::fabs(cz1), std::fabs(cz2));
  const double n0 = 2.0 / 3.0 * offset;
  if (most > 0) {
    if (cz1 != 0) {
      const double depth = std::fabs(n0 * cz1 / most);
      // The normal of the left slope leans left; the right slope uses the same components with the
      // sign of x turned.
      const double nx = -SinOf(alpha);
      const double ny = -CosOf(alpha);
      p.CoefficientBand({plan.left, eaves}, {ridgeX, e.top}, depth, nx, ny, cz1 >= 0);
      // The windward band is named at its lower end, along the slope.
      p.dc.SetTextColor(kSchemeBlue);
      const int czWidth = p.dc.GetTextExtent("Cz").cx;
      const platform::Font old = p.dc.State().font;
      TextOutRotated(p.dc, "Cz", plan.left + RoundPixel(depth * nx) - 4 - czWidth, RoundPixel(alpha * 10),
                     eaves + RoundPixel(depth * ny) - 2 - p.th);
      p.dc.SelectFont(old);
      p.dc.SetTextColor(p.c.WindowText);
    }
    p.CoefficientBand({ridgeX, e.top}, {plan.right, eaves}, std::fabs(n0 * cz2 / most), SinOf(alpha), -CosOf(alpha),
                      false);
  }
  p.WindArrows(ClampArrowStart(plan.left - 24 * p.u, 0, 100));
}

void DrawArchedRoofScheme(SchemePainter& p) {
  const WindModel& m = p.m;
  const int usableW = p.w - p.tw - 100;
  const int usableH = p.h / 2 - 4 * p.th;
  const double f = m.F;
  const double B = m.B;
  double k = B > 0 ? std::min(usableW, usableH) / B : 0.0;
  if (f > 0) k = std::min(k, (3 * usableH / 4) / (1.1 * f));
  // Radius of the circle through both eaves and the crown, from chord B and rise f. B = 10 and f =
  // 2 give (2 + 12.5) / 2 = 7.25. A flat roof has no such circle; R = 0 then stands for no arc,
  // and the zones are skipped.
  const double R = f > 0 ? (f + B * B / (4 * f)) / 2 : 0.0;
  const int cx = usableW / 2 + 100;
  const PlanBox plan = RectPlan(p, k, cx, usableH);
  PlanBreak(p, plan);
  PlanDimensions(p, plan, false);
  const ElevationSpan e = p.Elevation(k * m.H, usableH);
  const int eaves = e.top + RoundPixel(k * f);
  const std::array<Point, 4> walls{Point{plan.left, eaves}, Point{plan.right, eaves}, Point{plan.right, e.ground},
                                   Point{plan.left, e.ground}};
  WhitePolygon(p, walls);
  const int crownX = (plan.left + plan.right) / 2;
  const int r = RoundPixel(k * R);
  // One radius below the crown, so the circle touches e.top. When f exceeds R the centre lies
  // above the eaves.
  const Point centre{crownX, e.top + r};
  if (f > 0) {
    p.Pen(platform::kBlack);
    p.Brush(platform::kWhite);
    // GDI runs the arc counter-clockwise from the first point to the second, so the right eave
    // comes first to get the part over the crown. Swapping the points would draw the lower part of
    // the circle.
    p.dc.Chord({centre.x - r, centre.y - r, centre.x + r, centre.y + r}, {plan.right, eaves}, {plan.left, eaves});
  }
  p.Ground(plan.left, plan.right, e.ground);
  if (e.cut) p.BreakBand(plan.left, plan.right, 3 * p.h / 4 + usableH / 4 - 2 * p.u);
  const int offset = (p.w - plan.right) / 2;
  p.Dimension({plan.right, e.top}, {plan.right, e.ground}, DimensionOrientation::Vertical, p.Label("H", m.H), offset);
  // Left out for a flat roof, and for an arch that springs from the ground, where f would repeat
  // H.
  if (f > 0 && m.H - f >= 0.01)
    p.Dimension({plan.right, e.top}, {plan.right, eaves}, DimensionOrientation::Vertical, p.Label("f", f, "0.##"),
                offset / 2);
  if (f > 0 && R > 0) {
    // Zones a, b, c between the boundaries at 0.5B, 0.3B left and 0.1B, 0.5B right of the crown.
    const double xs[4] = {-0.5 * B, -0.3 * B, 0.1 * B, 0.5 * B};
    // Angles at the circle's centre, 0 at the crown, negative to the left and positive to the
    // right, in radians.
    double angles[4];
    for (int i = 0; i < 4; ++i) {
      // The clamp catches a ratio that rounding pushes just past 1, as may happen for a half
      // circle, where 0.5B equals R. Outside that range asin returns NaN.
      angles[i] = std::asin(std::clamp(xs[i] / R, -1.0, 1.0));
      // An arch higher than its radius goes on past the half circle, so its eaves lie below the
      // centre and asin gives the mirrored upper point. For B = 8 and f = 8, R is 5 and asin(0.8)
      // = 53 degrees becomes 127 degrees. The two inner boundaries stay on the upper half.
      if (f > R && (i == 0 || i == 3)) angles[i] = (xs[i] < 0 ? -1 : 1) * (framecalc::kernel::kPi - std::fabs(angles[i]));
    }
    // The zone dimensions share one line about two text heights below the plan.
    const int zoneLine = p.h / 4 + usableH / 2 + 2 * p.th;
    // Turns an angle into a pixel on the roof arc. The minus in y is needed because the crown is
    // up and y grows downwards.
    auto rim = [&](double ang) {
      return Point{centre.x + RoundPixel(k * R * std::sin(ang)), centre.y - RoundPixel(k * R * std::cos(ang))};
    };
    const Point leftEave{plan.left, eaves};
    const Point rightEave{plan.right, eaves};
    const Point firstBoundary = rim(angles[1]);
    const Point lastBoundary = rim(angles[2]);
    // The widths follow from the boundaries: -0.5B to -0.3B is 0.2B, and 0.1B to 0.5B is 0.4B.
    // They are fixed texts, so the point is replaced by hand with the decimal separator that the
    // number texts use.
    std::string fifth = "0.2*B";
    std::string twoFifths = "0.4*B";
    for (std::string* t : {&fifth, &twoFifths})
      for (char& ch : *t)
        if (ch == '.') ch = framecalc::kernel::kDecimalSeparator;
    // Each offset is measured from the higher end of its part, so both dimensions end up on
    // zoneLine although the parts lie at different heights.
    PartDimension(p, leftEave, firstBoundary, fifth, std::min(leftEave.y, firstBoundary.y) - zoneLine, true);
    PartDimension(p, lastBoundary, rightEave, twoFifths, std::min(lastBoundary.y, rightEave.y) - zoneLine, false);
    // Depth unit of the bands, two thirds of the gap between the crown and the zone line. It turns
    // negative when the crown lies above that line; the band then falls back onto the arc through
    // the max below.
    const double uPrime = 2.0 / 3.0 * (e.top - zoneLine);
    for (int zone = 1; zone <= 3; ++zone) {
      const float cz = ArchedRoofCz(m.VariantIndex + 1, zone, m.H - static_cast<float>(f),
                                    static_cast<float>(B > 0 ? f / B : 0));
      const double a0 = angles[zone - 1];
      const double a1 = angles[zone];
      // The band lies outside the roof for either sign, and the arrows show the sign. With uPrime
      // = 40 and cz = -0.8 it is 24 pixels away.
      const double rb = k * R + 0.75 * std::fabs(cz) * std::max(uPrime, 0.0);
      auto at = [&](double radius, double ang) {
        return Point{centre.x + RoundPixel(radius * std::sin(ang)), centre.y - RoundPixel(radius * std::cos(ang))};
      };
      p.Pen(kSchemeBlue);
      p.Brush(kSchemeBlue);
      std::vector<Point> arc;
      // Thirteen points, both ends included, approximate the arc, so the bands of neighbouring
      // zones begin and end on the same boundary angle.
      for (int i = 0; i <= 12; ++i) arc.push_back(at(rb, a0 + (a1 - a0) * i / 12));
      p.dc.Polyline(arc);
      if (cz != 0) {
        for (double ang : {a0, (a0 + a1) / 2, a1}) {
          // The order of the points carries the sign: from the band to the roof for pressure, from
          // the roof to the band for suction.
          if (cz > 0) DrawLineEndMark(p.dc, at(rb, ang), at(k * R, ang), true, 0, p.u, 2 * p.u);
          else DrawLineEndMark(p.dc, at(k * R, ang), at(rb, ang), true, 0, p.u, 2 * p.u);
        }
      }
      // The name is written once, over the middle zone, not on each band.
      if (zone == 2) {
        p.dc.SetTextColor(kSchemeBlue);
        p.TextAt(at(rb, (a0 + a1) / 2), "Cz", platform::kTaCenter | platform::kTaBottom);
      }
      // The zone's letter stands on the roof, tangent to it.
      p.dc.SetTextColor(p.c.WindowText);
      const Point on = at(k * R, (a0 + a1) / 2);
      const platform::BkMode oldMode = p.dc.SetBkMode(platform::BkMode::Transparent);
      // Text angles count counter-clockwise and the arc angles clockwise from the crown, hence the
      // minus. A zone centred 10 degrees right of the crown gets -100 tenths.
      TextOutRotated(p.dc, std::string(1, static_cast<char>('a' + zone - 1)), on.x,
                     -RoundPixel((a0 + a1) / 2 * 180 / framecalc::kernel::kPi * 10), on.y);
      p.dc.SetBkMode(oldMode);
    }
  }
  p.WindArrows(ClampArrowStart(plan.left - 24 * p.u, 10, 100));
}

void DrawSkylightRoofScheme(SchemePainter& p) {
  const WindModel& m = p.m;
  const int usableW = p.w - p.tw - 100;
  const int usableH = p.h / 2 - 2 * p.th;
  const double b = m.B2;
  const double h1 = m.H1;
  const double top = m.H1 + m.H2;
  // The low roof runs from the eave to the skylight over half of what b leaves of the width, on
  // each side.
  const double lowRise = TanOf(m.Alfa) * (m.B - b) / 2;
  // Everything above the eaves, limited in the scale below. For B = 12, b = 4, Alfa = 10, H = 9
  // and h1 = 7 it is 0.71 + 2 = 2.71.
  const double rise = lowRise + (m.H - h1);
  double k = m.B > 0 ? std::min(usableW, usableH) / double(m.B) : 0.0;
  if (rise > 0) k = std::min(k, (3 * usableH / 4) / (1.1 * rise));
  const int c = usableW / 2 + 100;
  const PlanBox plan = RectPlan(p, k, c, usableH);
  const int xl = c - RoundPixel(k * b / 2);
  const int xr = c + RoundPixel(k * b / 2);
  p.Pen(platform::kBlack);
  // The edges of the skylight and its ridge, drawn ahead of the break band that has to cross them.
  for (int x : {xl, c, xr}) p.Line({x, plan.top}, {x, plan.bottom});
  PlanBreak(p, plan);
  PlanDimensions(p, plan, false);
  p.Dimension({xr, plan.bottom}, {xl, plan.bottom}, DimensionOrientation::Horizontal, p.Label("b", b),
              plan.top / 2);
  const ElevationSpan e = p.Elevation(k * m.H, usableH);
  const int y0 = e.top;
  const int y1 = y0 + RoundPixel(k * (m.H - h1));
  // In the first variant the skylight has upright sides from h1 to h1 + h2. Otherwise y2 equals
  // y1, which leaves the points in place but gives the two side edges no length.
  const int y2 = m.VariantIndex == 0 ? y0 + RoundPixel(k * (m.H - top)) : y1;
  const int eave = y1 + RoundPixel(k * lowRise);
  // The order matters, as the loop over the bands and the letters address this array by index:
  // edge i joins points i and i + 1. Edges 0 and 5 are the low roofs, 1 and 4 the sides of the
  // skylight, 2 and 3 its slopes.
  const std::array<Point, 9> outline{Point{plan.left, eave}, Point{xl, y1}, Point{xl, y2}, Point{c, y0},
                                     Point{xr, y2},          Point{xr, y1}, Point{plan.right, eave},
                                     Point{plan.right, e.ground}, Point{plan.left, e.ground}};
  WhitePolygon(p, outline);
  p.Ground(plan.left, plan.right, e.ground);
  if (e.cut) p.BreakBand(plan.left, plan.right, 3 * p.h / 4 + usableH / 4 - 2 * p.u);
  const int offset = (p.w - plan.right) / 2;
  p.Dimension({plan.right, y0}, {plan.right, e.ground}, DimensionOrientation::Vertical, p.Label("H", m.H), offset);
  p.Dimension({plan.right, y1}, {plan.right, e.ground}, DimensionOrientation::Vertical, p.Label("h1", m.H1),
              offset / 2);
  if (m.VariantIndex == 0 && top - h1 > 0.01)
    p.Dimension({plan.right, y2}, {plan.right, y1}, DimensionOrientation::Vertical, p.Label("h2", m.H2), offset / 2);
  // Bands along the roof line, one per edge.
  const int variant = m.VariantIndex == 0 ? 1 : 2;
  // Surface number for each edge in the first variant. Both slopes of the skylight share surface
  // 3.
  const int surfaces1[6] = {1, 2, 3, 3, 4, 5};
  const int surfaces2[6] = {1, 2, 0, 0, 3, 4};
  // Pixels for a coefficient of 1. With an offset of 90 a coefficient of 0.8 gives 24 pixels in
  // the first variant and 36 in the other.
  const double scale = variant == 1 ? offset / 3.0 : offset / 2.0;
  for (int edge = 0; edge < 6; ++edge) {
    const Point a = outline[static_cast<std::size_t>(edge)];
    const Point q = outline[static_cast<std::size_t>(edge) + 1];
    double dx = q.x - a.x;
    double dy = q.y - a.y;
    const double len = std::hypot(dx, dy);
    if (len == 0 && variant == 2) continue;
    const int surface = variant == 1 ? surfaces1[edge] : surfaces2[edge];
    const float cz = SkylightRoofCz(variant, surface, static_cast<float>(m.Alfa), static_cast<float>(b),
                                    static_cast<float>((m.B - b) / 2), static_cast<float>(top),
                                    static_cast<float>(h1));
    double nx = 0;
    double ny = 1;
    // The outline runs from left to right over the roof, so (dy, -dx) / len points outwards. An
    // edge with dx = 30 and dy = -40 gives (-0.8, -0.6), up and to the left. A zero length keeps
    // the preset normal and avoids the division.
    if (len > 0) {
      nx = dy / len;
      ny = -dx / len;
    }
    p.CoefficientBand(a, q, std::fabs(cz) * scale, nx, ny, cz > 0);
  }
  // The surfaces' letters, level, each by its part of the roof line.
  p.dc.SetTextColor(p.c.WindowText);
  const auto middle = [&](std::size_t i, std::size_t j) {
    return Point{(outline[i].x + outline[j].x) / 2, (outline[i].y + outline[j].y) / 2};
  };
  const auto letter = [&](Point topLeft, const char* text) {
    p.TextAt(topLeft, text, platform::kTaLeft | platform::kTaTop);
  };
  const auto width = [&](const char* text) { return p.dc.GetTextExtent(text).cx; };
  const auto height = [&](const char* text) { return p.dc.GetTextExtent(text).cy; };
  if (variant == 1) {
    const Point lowLeft = middle(0, 1);
    const Point lowRight = middle(5, 6);
    letter({lowLeft.x + 2, lowLeft.y + 2}, "a");
    letter({xl + 2, (y1 + y2) / 2 - height("b") / 2}, "b");
    letter({c - width("c") / 2, y0 + 2}, "c");
    letter({xr - 2 - width("d"), (y1 + y2) / 2 - height("d") / 2}, "d");
    letter({lowRight.x - 2, lowRight.y + 2}, "e");
  } else {
    const Point lowLeft = middle(0, 1);
    const Point slopeLeft = middle(2, 3);
    const Point slopeRight = middle(3, 4);
    const Point lowRight = middle(5, 6);
    letter({lowLeft.x + 2, lowLeft.y + 2}, "a");
    letter({slopeLeft.x + 2, slopeLeft.y + 2}, "b");
    letter({slopeRight.x - 2 - width("c"), slopeRight.y + 2}, "c");
    letter({lowRight.x + 2, lowRight.y + 2}, "d");
  }
  p.WindArrows(ClampArrowStart(plan.left - 24 * p.u, 0, 100));
}

void DrawSteppedRoofScheme(SchemePainter& p) {
  const WindModel& m = p.m;
  // Mirror factor for the whole scheme: 1 puts the high part at the right, -1 at the left. The x
  // positions and the normals are multiplied by it, so there is one set of formulas for both.
  const int s = m.Direction == 1 ? 1 : -1;
  const int usableW = p.w - p.tw - 100;
  const int usableH = p.h / 2 - 2 * p.th;
  const double b = m.B2;
  const double h1 = m.H1;
  const double h2 = m.H2;
  // The low roof spans what b leaves of the width, on one side here and not two, so nothing is
  // halved.
  const double lowRise = TanOf(m.Alfa) * (m.B - b);
  const double V = lowRise + (m.H - h1);
  double k = m.B > 0 ? std::min(usableW, usableH) / double(m.B) : 0.0;
  if (V > 0) k = std::min(k, (3 * usableH / 4) / (1.1 * V));
  const int cx = usableW / 2 + 100;
  // All x positions are counted from the outer wall of the high part. With cx = 300, k = 20, B =
  // 10 and b = 4, s = 1 gives xH = 400, xL = 200, xS = 320 and xR = 360; s = -1 gives 200, 400,
  // 280 and 240.
  const int xH = cx + s * RoundPixel(k * m.B / 2);
  const int xL = xH - s * RoundPixel(k * m.B);
  const int xS = xH - s * RoundPixel(k * b);
  const int xR = xH - s * RoundPixel(k * b / 2);
  // With s = -1 the low eave is at the right, so whatever needs a left and a right edge takes xMin
  // and xMax.
  const int xMin = std::min(xL, xH);
  const int xMax = std::max(xL, xH);
  PlanBox plan;
  plan.left = xMin;
  plan.right = xMax;
  // The same cut rule as in RectPlan, repeated because the sides of this plan have to be drawn
  // mirrored.
  if (k * m.L <= usableH) {
    plan.top = p.h / 4 - RoundPixel(k * m.L / 2);
    plan.bottom = plan.top + RoundPixel(k * m.L);
  } else {
    plan.cut = true;
    plan.top = p.h / 4 - usableH / 2;
    plan.bottom = plan.top + usableH;
  }
  // The null pen fills the plan without an outline. The sides come from PlanSides, solid or
  // dotted, and a solid outline beneath would show through the dots.
  p.Pen(platform::kWhite, platform::PenStyle::Null);
  p.Brush(platform::kWhite);
  p.dc.Rectangle({xMin, plan.top, xMax + 1, plan.bottom + 1});
  p.PlanSides({xMin, plan.top}, {xMax, plan.top}, {xMax, plan.bottom}, {xMin, plan.bottom}, s != 1);
  p.Pen(platform::kBlack);
  p.Line({xR, plan.bottom}, {xR, plan.top});
  p.Line({xS, plan.bottom}, {xS, plan.top});
  // Stored in screen order, left before right, also when the scheme is mirrored.
  p.result.PlanTopLeft = {xMin, plan.top};
  p.result.PlanBottomRight = {xMax, plan.bottom};
  PlanBreak(p, plan);
  p.Dimension({xMin, plan.top}, {xMax, plan.top}, DimensionOrientation::Horizontal, p.Label("B", m.B), plan.top / 2);
  p.Dimension({std::max(xH, xS), plan.bottom}, {std::min(xH, xS), plan.bottom}, DimensionOrientation::Horizontal,
              p.Label("b", b), plan.top / 2);
  // The right end of the drawing in both cases: the high wall for s = 1, the low eave for s = -1.
  const int xEnd = s == 1 ? xH : xL;
  const int r = (p.w - xS) / 2;
  p.Dimension({xEnd, plan.top}, {xEnd, plan.bottom}, DimensionOrientation::Vertical, p.Label("L", m.L), r);

  const ElevationSpan e = p.Elevation(k * m.H, usableH);
  // Heights are measured down from the ridge. With H = 9, h1 = 5, h2 = 3 and k = 20 the foot of
  // the step lies 80 pixels below the ridge and its top 20.
  const int y1 = e.top + RoundPixel((m.H - h1) * k);
  const int y12 = e.top + RoundPixel((m.H - h1 - h2) * k);
  // The lower roof is drawn as its numbers give it, also below the ground.
  const int yLow = y1 + RoundPixel(lowRise * k);
  // The first three points are the low roof and the step wall. The loop over the surfaces and the
  // letter a take them by index, so they must stay in front.
  const std::array<Point, 8> section{Point{xL, yLow}, Point{xS, y1},      Point{xS, y12},     Point{xR, e.top},
                                     Point{xH, y12},  Point{xH, e.ground}, Point{xS, e.ground}, Point{xL, e.ground}};
  WhitePolygon(p, section);
  p.Pen(platform::kBlack);
  // The outline follows the step wall between the two roofs only; this line carries it down to the
  // ground.
  p.Line({xS, e.ground}, {xS, y12});
  p.Ground(xMin, xMax, e.ground);
  if (e.cut) p.BreakBand(xMin, xMax, 3 * p.h / 4 + usableH / 4);
  p.Dimension({xEnd, e.top}, {xEnd, e.ground}, DimensionOrientation::Vertical, p.Label("H", m.H), r);
  p.Dimension({xEnd, y1}, {xEnd, e.ground}, DimensionOrientation::Vertical, p.Label("h1", h1), r / 2);
  if (h2 > 0.01) p.Dimension({xEnd, y12}, {xEnd, y1}, DimensionOrientation::Vertical, p.Label("h2", h2), r / 2);
  for (int surface = 1; surface <= 2; ++surface) {
    const Point a = section[static_cast<std::size_t>(surface - 1)];
    const Point q = section[static_cast<std::size_t>(surface)];
    const float cz = SteppedRoofCz(surface, s, static_cast<float>(m.Alfa), static_cast<float>(b),
                                   static_cast<float>(m.B - b), static_cast<float>(h1), static_cast<float>(h1 + h2));
    const double dx = q.x - a.x;
    const double dy = q.y - a.y;
    const double len = std::hypot(dx, dy);
    // Mirroring makes the outline run from right to left, which would turn the normal inwards; the
    // factor s turns it back. The step wall of 60 pixels with dx = 0 and dy = -60 gives nx = -1
    // for s = 1 and nx = 1 for s = -1, in both cases towards the low roof.
    const double nx = len > 0 ? s * dy / len : 0.0;
    const double ny = len > 0 ? s * -dx / len : 1.0;
    p.CoefficientBand(a, q, std::fabs(cz) * r / 3.0, nx, ny, cz > 0);
  }
  p.dc.SetTextColor(p.c.WindowText);
  const Point midA{(section[0].x + section[1].x) / 2, (section[0].y + section[1].y) / 2};
  p.TextAt({midA.x + 2, midA.y + 2}, "a", platform::kTaLeft | platform::kTaTop);
  // The step wall's letter stands centred on the wall between h1 and h1 + h2.
  const int yB = (y1 + y12) / 2 - p.dc.GetTextExtent("b").cy / 2;
  // The letter stands inside the high part, which lies to the right of the step for s = 1 and to
  // the left otherwise.
  if (s == 1) p.TextAt({xS + 2, yB}, "b", platform::kTaLeft | platform::kTaTop);
  else p.TextAt({xS - 2, yB}, "b", platform::kTaRight | platform::kTaTop);
  // In the mirrored scheme xL is the right end, so the upper limit is what keeps the arrows at the
  // left: xL = 400 and u = 3 give 328, held at 100.
  p.WindArrows(ClampArrowStart(xL - 24 * p.u, 0, 100));
}

void DrawHallScheme(SchemePainter& p) {
  const WindModel& m = p.m;
  const int usableW = p.w - p.tw - 100;
  const int usableH = p.h / 2 - 2 * p.th;
  const double f = m.F;
  // At least one bay, since the width is divided by n below.
  const int n = std::max(m.N, 1);
  double k = m.B > 0 ? std::min(usableW, usableH) / double(m.B) : 0.0;
  if (f > 0) k = std::min(k, (3 * usableH / 4) / (1.1 * f));
  const int cx = usableW / 2 + 100;
  const PlanBox plan = RectPlan(p, k, cx, usableH);
  const double e = m.B / n;
  // Horizontal run of the first slope, from the eave to the ridge, held to the bay width. With f =
  // 2 and Alfa = 30 it is 3.46, or 3 in a bay of 3. An angle outside 0..90 gives 0, which avoids
  // the division and puts the ridge above the start of the bay.
  const double a = (m.Alfa <= 0 || m.Alfa >= 90) ? 0.0 : std::min(f / TanOf(m.Alfa), e);
  p.Pen(platform::kBlack);
  for (int i = 0; i < n; ++i) {
    // Plan lines of one bay: its start, and then either the edges and the ridge of the skylight in
    // the middle third or the single ridge at a.
    std::vector<double> at{i * e};
    if (m.VariantIndex == 0) at.insert(at.end(), {i * e + e / 3, i * e + e / 2, i * e + 2 * e / 3});
    else at.push_back(i * e + a);
    for (double x : at) {
      const int px = plan.left + RoundPixel(x * k);
      p.Line({px, plan.bottom}, {px, plan.top});
    }
  }
  PlanBreak(p, plan);
  PlanDimensions(p, plan, false);
  const ElevationSpan span = p.Elevation(k * m.H, usableH);
  const int yEaves = span.top + RoundPixel(f * k);
  // Rounded once and then multiplied, so the bays are equal and join without gaps. The price is
  // that the hall may end a few pixels off the plan: six bays of 33.4 give 198 instead of 200. The
  // section's dimensions therefore use hallRight.
  const int bay = RoundPixel(k * e);
  for (int i = 0; i < n; ++i) {
    const int x0 = plan.left + i * bay;
    // From the left eave down, along the ground and up to the right eave. The roof points appended
    // below must run from right to left to close the outline without crossing it.
    std::vector<Point> poly{{x0, yEaves}, {x0, span.ground}, {x0 + bay, span.ground}, {x0 + bay, yEaves}};
    if (m.VariantIndex == 0) {
      const int x13 = x0 + RoundPixel(k * e / 3);
      const int x12 = x0 + RoundPixel(k * e / 2);
      const int x23 = x0 + RoundPixel(2 * k * e / 3);
      // The skylight rises from 3/5 to 1/5 of f below the ridge. With f * k = 50 the eaves lie 50
      // below the top, the foot of the skylight 30 and its upper edge 10.
      poly.insert(poly.end(), {{x23, span.top + RoundPixel(3 * f * k / 5)}, {x23, span.top + RoundPixel(f * k / 5)},
                               {x12, span.top}, {x13, span.top + RoundPixel(f * k / 5)},
                               {x13, span.top + RoundPixel(3 * f * k / 5)}});
    } else {
      poly.insert(poly.end(), {{x0 + bay, yEaves}, {x0 + RoundPixel(k * a), span.top}, {x0, yEaves}, {x0, yEaves}});
    }
    WhitePolygon(p, poly);
  }
  const int hallRight = plan.left + n * bay;
  p.Ground(plan.left, hallRight, span.ground);
  if (span.cut) p.BreakBand(plan.left, hallRight, 3 * p.h / 4 + usableH / 4);
  const int offset = (p.w - plan.right) / 2;
  p.Dimension({hallRight, span.top}, {hallRight, span.ground}, DimensionOrientation::Vertical, p.Label("H", m.H),
              offset);
  if (f > 0 && m.H - f >= 0.01)
    p.Dimension({hallRight, span.top}, {hallRight, yEaves}, DimensionOrientation::Vertical, p.Label("f", f, "0.##"),
                offset / 2);
  // The Polish note says that zone Cz (1) is taken as for a roof with a skylight, or as for a
  // single-pitch roof. It has to agree with the zone boundary xZ below.
  const std::string note = m.VariantIndex == 0 ? "Strefa Cz (1) - jak dla dachu ze świetlikiem "
                                               : "Strefa Cz (1) - jak dla dachu jednospadowego ";
  const platform::Size noteSize = p.dc.GetTextExtent(note);
  // The zone line has to fit between the plan and the roof with one text height to spare. With the
  // top at 260, h/4 = 100, half a plan of 60 and a text of 14 there are 86 pixels; a smaller
  // offset wins.
  const int zoneOffset = std::min(offset, span.top - p.h / 4 - std::min(RoundPixel(k * m.L / 2), usableH / 2) -
                                              noteSize.cy);
  // Zone (1) is the whole first bay when the bays carry skylights, and just the first slope
  // otherwise.
  const int xZ = m.VariantIndex == 0 ? plan.left + bay : plan.left + RoundPixel(k * a);
  p.Dimension({xZ, span.top}, {hallRight, span.top}, DimensionOrientation::Horizontal, "Cz", zoneOffset);
  p.Dimension({plan.left, span.top}, {xZ, span.top}, DimensionOrientation::Horizontal, "Cz (1)", zoneOffset,
              kDimTextOnLine);
  // Ct begins with the second bay and lies at half the offset, below the line shared by the two Cz
  // zones.
  p.Dimension({plan.left + bay, span.top}, {hallRight, span.top}, DimensionOrientation::Horizontal, "Ct",
              zoneOffset / 2);
  p.dc.SetTextColor(p.c.WindowText);
  p.TextAt({p.w - 3, p.h - 3}, note, platform::kTaRight | platform::kTaBottom);
  p.WindArrows(ClampArrowStart(plan.left - 24 * p.u, 0, 100));
}

void DrawCanopyScheme(SchemePainter& p) {
  const WindModel& m = p.m;
  // TypeId 410 is drawn with one slope, and any other type that comes here with two.
  const bool mono = m.TypeId == 410;
  const int usableW = p.w - p.tw - 100;
  const int usableH = p.h / 2 - 4 * p.th;
  double k = m.B > 0 ? std::min(usableW, usableH) / double(m.B) : 0.0;
  // Alfa may be negative for a canopy, and the limit on the scale needs the size of the rise
  // without its sign.
  const double t = std::fabs(TanOf(m.Alfa));
  const double rise = mono ? t * m.B : t * m.B / 2;
  if (rise > 0) k = std::min(k, (3 * usableH / 4) / (1.1 * rise));
  const int cx = usableW / 2 + 100;
  PlanBox plan = RectPlan(p, k, cx, usableH);
  // A canopy has no walls: every side of the plan is solid.
  p.Pen(platform::kBlack);
  p.NoBrush();
  p.dc.Rectangle({plan.left, plan.top, plan.right + 1, plan.bottom + 1});
  PlanBreak(p, plan);
  PlanDimensions(p, plan, false);
  const int mid = (plan.left + plan.right) / 2;
  // The middle of a single slope is just the border between its halves, hence dotted; with two
  // slopes it is a real edge of the roof.
  p.Pen(platform::kBlack, mono ? platform::PenStyle::Dot : platform::PenStyle::Solid);
  p.Line({mid, plan.top}, {mid, plan.bottom});
  const ElevationSpan e = p.Elevation(k * m.H, usableH);
  Point left{plan.left, e.top};
  Point right{plan.right, e.top};
  Point middle{mid, e.top};
  if (mono) {
    const int P = RoundPixel(TanOf(m.Alfa) * m.B * k);
    if (m.Direction == 1) left.y += P;
    else right.y += P;
    middle = {mid, (left.y + right.y) / 2};
  } else {
    // The fall of one slope over half the width, taken without sign because the branch below
    // decides which points are lowered. B = 10, Alfa = 10 and k = 20 give 18 pixels.
    const int P = std::abs(RoundPixel(TanOf(m.Alfa) * m.B * k / 2));
    // A positive angle lowers the middle, so the roof forms a valley; otherwise both eaves go down
    // and the middle is a ridge.
    if (m.Alfa > 0) {
      middle.y += P;
    } else {
      left.y += P;
      right.y += P;
    }
  }
  p.Pen(platform::kBlack, platform::PenStyle::Dot);
  p.Line(middle, {mid, e.ground});
  // The roof has no thickness in the model and is drawn as a line two pixels wide; the thin pen
  // comes back before the ground.
  p.Pen(platform::kBlack, platform::PenStyle::Solid, 2);
  if (mono) {
    p.Line(left, right);
  } else {
    p.Line(left, middle);
    p.Line(middle, right);
  }
  p.Pen(platform::kBlack);
  p.Ground(plan.left, plan.right, e.ground);
  if (e.cut) p.BreakBand(plan.left, plan.right, 3 * p.h / 4 + usableH / 4 - 2 * p.u);
  const int offset = (p.w - plan.right) / 2;
  // Which point is highest depends on the type, the direction and the sign of Alfa, so H is
  // dimensioned from the smallest y.
  const int highest = std::min({left.y, right.y, middle.y});
  p.Dimension({plan.right, highest}, {plan.right, e.ground}, DimensionOrientation::Vertical, p.Label("H", m.H),
              offset);
  const float alpha = static_cast<float>(m.Alfa);
  if (mono) {
    const float c1 = MonoCanopyCp(m.Direction, 1, alpha);
    const float c2 = MonoCanopyCp(m.Direction, 2, alpha);
    const double D = 2 * ((p.w - plan.right) / 2) / 3;
    const double nx = -m.Direction * SinOf(alpha);
    const double ny = -CosOf(alpha);
    const Point lb{left.x + RoundPixel(D * nx), left.y + RoundPixel(D * ny)};
    // In proportion to the first depth and with the sign kept, so coefficients of opposite sign
    // put the band's far end on the other side of the roof. Without a first coefficient the depth
    // is 0.
    const double depth2 = c1 != 0 ? D * c2 / c1 : 0.0;
    const Point rb{right.x + RoundPixel(depth2 * nx), right.y + RoundPixel(depth2 * ny)};
    p.Pen(kSchemeBlue);
    p.Brush(kSchemeBlue);
    // Left open on purpose: the roof line itself closes the band.
    const std::array<Point, 4> band{left, lb, rb, right};
    p.dc.Polyline(band);
    const Point roofMid{(left.x + right.x) / 2, (left.y + right.y) / 2};
    const Point bandMid{(lb.x + rb.x) / 2, (lb.y + rb.y) / 2};
    if (m.Direction == 1) {
      DrawLineEndMark(p.dc, lb, left, false, 0, p.u, 2 * p.u);
      DrawLineEndMark(p.dc, rb, right, false, 0, p.u, 2 * p.u);
      DrawLineEndMark(p.dc, bandMid, roofMid, true, 0, p.u, 2 * p.u);
    } else {
      DrawLineEndMark(p.dc, left, lb, false, 0, p.u, 2 * p.u);
      DrawLineEndMark(p.dc, right, rb, false, 0, p.u, 2 * p.u);
      DrawLineEndMark(p.dc, roofMid, bandMid, true, 0, p.u, 2 * p.u);
    }
    p.dc.SetTextColor(p.c.WindowText);
    p.TextAt({left.x - 3, left.y - p.th / 2}, "a", platform::kTaRight | platform::kTaTop);
    p.TextAt({right.x + 3, right.y - p.th / 2}, "b", platform::kTaLeft | platform::kTaTop);
  } else {
    const float c1 = DuoCanopyCp(m.VariantIndex + 1, 1, alpha);
    const float c2 = DuoCanopyCp(m.VariantIndex + 1, 2, alpha);
    const double E = ((p.w - plan.right) / 2) / 2;
    const float most = std::max(std::fabs(c1), std::fabs(c2));
    // The larger coefficient gets a quarter of the space at the right. With E = 45 and
    // coefficients of 0.6 and -1.2 the depths are 22.5 and 45. If there is no space or both are
    // zero, the bare values serve as depths, which avoids dividing by zero.
    const bool scaled = E >= 1 && most > 0;
    const double d1 = scaled ? E * std::fabs(c1) / most : std::fabs(c1);
    const double d2 = scaled ? E * std::fabs(c2) / most : std::fabs(c2);
    // The sign of the sine covers both shapes. In a valley the left slope falls to the right and
    // its normal leans right; with a negative Alfa it leans left. The right slope mirrors it.
    p.CoefficientBand(left, middle, d1, SinOf(alpha), -CosOf(alpha), c1 > 0);
    p.CoefficientBand(middle, right, d2, -SinOf(alpha), -CosOf(alpha), c2 > 0);
    p.dc.SetTextColor(p.c.WindowText);
    p.TextAt({(left.x + middle.x) / 2, (left.y + middle.y) / 2}, "a", platform::kTaCenter | platform::kTaTop);
    p.TextAt({(middle.x + right.x) / 2, (middle.y + right.y) / 2}, "b", platform::kTaCenter | platform::kTaTop);
  }
  p.WindArrows(std::max(0, plan.left - 24 * p.u));
}

void DrawGalleryScheme(SchemePainter& p) {
  const WindModel& m = p.m;
  const int usableW = p.w - p.tw - 100;
  const int usableH = p.h / 2 - 4 * p.th;
  // Fitting both B and L means that the plan needs no cut, so the box is built here without
  // RectPlan.
  const double span = std::max(m.B, m.L);
  double k = span > 0 ? std::min(usableW, usableH) / span : 0.0;
  const double hBox = m.F;
  // Keeps the closed section within half the usable height, which leaves room for the supports.
  // With usableH = 200 and a depth of 5, k is at most 150 / 7.5 = 20, making the box 100 pixels
  // high.
  if (hBox > 0) k = std::min(k, (3 * usableH / 4) / (1.5 * hBox));
  const int cx = usableW / 2 + 100;
  PlanBox plan;
  plan.left = cx - RoundPixel(k * m.B / 2);
  plan.top = p.h / 4 - RoundPixel(k * m.L / 2);
  plan.right = plan.left + RoundPixel(k * m.B);
  plan.bottom = plan.top + RoundPixel(k * m.L);
  p.Plan(plan.left, plan.top, plan.right, plan.bottom);
  PlanDimensions(p, plan, true);
  const ElevationSpan e = p.Elevation(k * m.H, usableH);
  const int boxBottom = e.top + RoundPixel(k * hBox);
  p.Pen(platform::kBlack);
  p.Brush(platform::kWhite);
  p.dc.Rectangle({plan.left, e.top, plan.right + 1, boxBottom + 1});
  // Dotted lines carry the box down to the ground, since the closed section ends at boxBottom.
  p.Pen(platform::kBlack, platform::PenStyle::Dot);
  p.Line({plan.left, boxBottom}, {plan.left, e.ground});
  p.Line({plan.right, boxBottom}, {plan.right, e.ground});
  p.Ground(plan.left, plan.right, e.ground);
  if (e.cut) p.BreakBand(plan.left, plan.right, 3 * p.h / 4 + usableH / 4 - 2 * p.u);
  const int offset = (p.w - plan.right) / 2;
  p.Dimension({plan.right, e.top}, {plan.right, e.ground}, DimensionOrientation::Vertical, p.Label("H", m.H), offset);
  p.Dimension({plan.right, e.top}, {plan.right, boxBottom}, DimensionOrientation::Vertical, p.Label("h", hBox),
              offset / 2);
  // The sides of the section clockwise from the top-left corner: top, right, underside, left.
  const std::array<Point, 4> corners{Point{plan.left, e.top}, Point{plan.right, e.top}, Point{plan.right, boxBottom},
                                     Point{plan.left, boxBottom}};
  // Surface number for each side in the order of the corners: top 3, right 2, underside 4, left 1.
  // The letters come from the same numbers, so the windward side at the left is a and the top is
  // c.
  const int surfaces[4] = {3, 2, 4, 1};
  const int d = (p.w - plan.right) / 8;  // whole pixels, a quarter of the offset of "h"
  for (int i = 0; i < 4; ++i) {
    const Point a = corners[static_cast<std::size_t>(i)];
    const Point q = corners[static_cast<std::size_t>((i + 1) % 4)];
    const double dx = q.x - a.x;
    const double dy = q.y - a.y;
    const double len = std::hypot(dx, dy);
    // A side without length has no normal; going on would divide by zero.
    if (len == 0) continue;
    const float cz = GalleryCz(surfaces[i]);
    // The corners run clockwise on screen, so (dy, -dx) / len points out of the box. The top,
    // running right, gives (0, -1), and the right side, running down, gives (1, 0).
    p.CoefficientBand(a, q, std::fabs(cz) * d, dy / len, -dx / len, cz >= 0);
    p.dc.SetTextColor(p.c.WindowText);
    // Character 97 is the letter a, so surfaces 1 to 4 become a to d.
    const std::string letter(1, static_cast<char>(96 + surfaces[i]));
    const Point mid{(a.x + q.x) / 2, (a.y + q.y) / 2};
    // The alignment keeps each letter inside the box: it hangs below the top edge and stands on
    // the underside, and beside an upright side it is set 3 pixels inwards.
    if (dy == 0) p.TextAt(mid, letter, platform::kTaCenter | (i == 0 ? platform::kTaTop : platform::kTaBottom));
    else p.TextAt({i == 1 ? mid.x - 3 : mid.x + 3, mid.y - p.th / 2}, letter,
                  (i == 1 ? platform::kTaRight : platform::kTaLeft) | platform::kTaTop);
  }
  p.WindArrows(std::max(0, plan.left - 24 * p.u));
}

}  // namespace loadcat::wind::detail
