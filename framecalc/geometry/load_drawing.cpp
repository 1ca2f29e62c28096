/*
 * Draws the loads of bars as symbols and value labels on a device context. DrawLoads derives
 * common scales from the extent of the nodes and the largest loads in the chosen groups, and
 * DrawBarLoads packs each load of a bar into a LoadGeometry that the symbol and the label share.
 * Sizes are worked out in drawing units, with K and U of the context converting from world
 * lengths, and small loads are raised to a minimum size. The label code computes the symbol's
 * extent again instead of receiving it, so minimum sizes and offsets must be kept the same in
 * both.
 */
#include "framecalc/geometry/load_drawing.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string>

#include "framecalc/geometry/primitives.h"
#include "framecalc/kernel/float_text.h"
#include "framecalc/kernel/math_constants.h"

namespace framecalc::geometry {
namespace {

using platform::Point;

int ValueSign(double v) { return v > 0 ? 1 : (v < 0 ? -1 : 0); }

// A load's frame on the device: its origin and the angle it is turned by.
struct LoadFrame {
  // Not owned: a frame is a short-lived local and must not outlive the context it points to.
  const DrawingContext* Ctx;
  Point Origin;
  double Cos;
  double Sin;
  Point operator()(double x, double y) const { return SymbolPoint(*Ctx, Origin, Cos, Sin, x, y); }
};

double Radians(double deg) { return deg * kernel::kPi / 180; }

// Compares with a tolerance of 1e-5 degrees but does not reduce the angle, so 360 does not match
// 0.
bool IsAngle(double deg, double value) { return std::fabs(deg - value) <= 1e-5; }

// The device point at distance t along the bar from its end A.
Point AlongBar(const DrawingContext& ctx, const LoadGeometry& g, double t) {
  return ctx.WorldToDev(g.XA + t * g.CosA, g.YA + t * g.SinA);
}

// The ordinates (units) of a distributed segment with values v1, v2: at
// least 7 units for the larger one, both on one side for values of one sign.
std::array<int, 2> SegmentOrdinates(const DrawingContext& ctx, double v1, double v2, double scale) {
  // Units per unit of value: the scale gives world length, K turns it into device length and U
  // divides that into units.
  const double f = scale * ctx.K() / ctx.U();
  int o1 = DevRound(v1 * f);
  int o2 = DevRound(v2 * f);
  const int most = std::max(std::abs(o1), std::abs(o2));
  // Raises a small diagram in proportion: ordinates 1 and 5 become 1 and 7, since 7 * 1 / 5 = 1.4
  // rounds to 1. When both have rounded to 0 there is no ratio left, so each nonzero value gets a
  // full 7 with its sign. This also keeps loads visible when the scale is 0.
  if (most < 7 && std::fabs(v1) + std::fabs(v2) != 0) {
    if (most > 0) {
      o1 = DevRound(7.0 * o1 / most);
      o2 = DevRound(7.0 * o2 / most);
    } else {
      o1 = 7 * ValueSign(v1);
      o2 = 7 * ValueSign(v2);
    }
  }
  // Signs survive only in a diagram that crosses the bar. With equal signs, or a zero at one end,
  // the outline stays on one side and the arrowheads alone tell the direction.
  if (v1 * v2 >= 0) {
    o1 = std::abs(o1);
    o2 = std::abs(o2);
  }
  return {o1, o2};
}

// For a positive value, or in a crossing diagram, the tip lies 1 unit from the bar and the base 7
// units out, on the side that sigma picks. For a negative value in a one-sided diagram the tip is
// at the outer end, pointing away: o = 20 puts the tip at -20 and the base at -13.
void DrawArrowHead(DrawingContext& ctx, platform::Dc* device, const LoadFrame& f, double v, int o, bool crossing) {
  std::array<Point, 3> head;
  const int sigma = ValueSign(v);
  if (crossing || v >= 0) {
    head = {f(0, -sigma), f(3, -7 * sigma), f(-3, -7 * sigma)};
  } else {
    head = {f(0, -o), f(3, 7 - o), f(-3, 7 - o)};
  }
  RysPolygon(ctx, device, head);
}

// Draws one straight stretch of a diagram as a closed outline starting 1 unit off the bar. Both
// end frames are turned by the load's angle, not the bar's, so the ordinates stay parallel to the
// load on a sloping bar.
void DrawLinearSegment(DrawingContext& ctx, platform::Dc* device, Point start, Point end, double v1, double v2,
                       const LoadGeometry& g) {
  const auto [o1, o2] = SegmentOrdinates(ctx, v1, v2, g.Scale);
  const double c = std::cos(Radians(g.Phi));
  const double s = std::sin(Radians(g.Phi));
  const LoadFrame fs{&ctx, start, c, s};
  const LoadFrame fe{&ctx, end, c, s};
  const std::array<Point, 5> outline{fs(0, -1), fs(0, -o1), fe(0, -o2), fe(0, -1), fs(0, -1)};
  RysPolyline(ctx, device, outline);
  const bool crossing = v1 * v2 < 0;
  // A head is up to 7 units long, so an ordinate of 6 or less gets none; that covers the zero end
  // of a triangular load as well.
  if (std::abs(o1) > 6) DrawArrowHead(ctx, device, fs, v1, o1, crossing);
  if (std::abs(o2) > 6) DrawArrowHead(ctx, device, fe, v2, o2, crossing);
}

// The ends of a distributed load moved beside the bar for kinds 2 and 3
// (device points).
void MoveBesideBar(const DrawingContext& ctx, const LoadGeometry& g, Point& pa, Point& pb) {
  const Point a = ctx.WorldToDev(g.XA, g.YA);
  const Point b = AlongBar(ctx, g, g.L);
  if (g.Kind == 2) {
    const std::int32_t x = IsAngle(g.Phi, 90) ? std::min(a.x, b.x) - ctx.Units(5) : std::max(a.x, b.x) + ctx.Units(5);
    pa.x = x;
    pb.x = x;
  } else if (g.Kind == 3) {
    // Device y grows downwards, so the smaller y is the upper end: an angle of 0 places the line
    // above the bar, another below. DrawLoadLabel repeats this choice in world coordinates, where
    // minimum and maximum change places.
    const std::int32_t y = IsAngle(g.Phi, 0) ? std::min(a.y, b.y) - ctx.Units(5) : std::max(a.y, b.y) + ctx.Units(5);
    pa.y = y;
    pb.y = y;
  }
}

// Centre-top text placed beyond distance d (device units) from the anchor in
// direction (dx, dy).
void PlaceLoadText(DrawingContext& ctx, platform::Dc* device, const platform::Dc& measure, Point anchor, double dx,
                   double dy, double d, double dyOffset, bool customOffset, const std::string& text,
                   std::int32_t h) {
  const std::int32_t w = measure.GetTextExtent(text).cx;
  const double u2 = 2 * ctx.U();
  const std::int32_t x = anchor.x + DevRound(-dx * (w / 2 + d + u2));
  // The text is aligned by its top, hence the extra h / 2 on the next line. With dy = 1, d = 30, h
  // = 12 and U = 1 the offset is 38, the top lies 44 above the anchor and the bottom 32, which is
  // 2 units clear of the symbol. A custom offset replaces the vertical part alone.
  const std::int32_t off = customOffset ? DevRound(dyOffset) : DevRound(dy * (d + h / 2 + u2));
  RysTextOut(ctx, device, measure, x, anchor.y - off - h / 2, text);
}

}  // namespace

bool LoadGroupInSet(std::uint32_t groups, char letter) {
  // Goes through unsigned char so that a negative char cannot give a negative code. The range test
  // below keeps the shift within 0..31; 'A', code 65, tests bit 1.
  const int code = static_cast<unsigned char>(letter);
  if (code < 64 || code > 95) return false;
  return (groups & (std::uint32_t{1} << (code - 64))) != 0;
}

// Both bar numbers are inclusive, and with no matching load both maxima stay 0, which callers must
// allow for before dividing. Moments and temperatures are passed over, as DrawLoads does not scale
// them by value.
MaxLoadValues GetMaxLoadValues(const DrawingContext& ctx, int firstBar, int lastBar, std::uint32_t groups) {
  MaxLoadValues r;
  for (int i = firstBar; i <= lastBar; ++i) {
    for (const model::TObcPretaRec& load : ctx.Model->Bar(i).Loads) {
      if (!LoadGroupInSet(groups, load.Group)) continue;
      switch (load.Kind) {
        case model::kLoadForce:
          r.Force = std::max(r.Force, std::fabs(load.P1));
          break;
        case model::kLoadDistributed:
        case model::kLoadDistributedX:
        case model::kLoadDistributedY:
          r.Distributed = std::max({r.Distributed, std::fabs(load.P1), std::fabs(load.P2)});
          break;
        case model::kLoadTrapezoid:
          r.Distributed = std::max(r.Distributed, std::fabs(load.P1));
          break;
        default:
          break;
      }
    }
  }
  return r;
}

void DrawLoads(DrawingContext& ctx, platform::Dc* device, platform::Dc& measure, bool writeValues,
               std::uint32_t groups) {
  const model::TModelTables& m = *ctx.Model;
  double minX = std::numeric_limits<double>::max(), maxX = -minX, minY = minX, maxY = -minX;
  for (int n = 1; n <= m.NodeCount; ++n) {
    minX = std::min(minX, m.Node(n).X);
    maxX = std::max(maxX, m.Node(n).X);
    minY = std::min(minY, m.Node(n).Y);
    maxY = std::max(maxY, m.Node(n).Y);
  }
  // Without nodes the limits still hold their starting extremes, so the size is set to 0 instead
  // of being taken from them.
  const double size = m.NodeCount > 0 ? std::max(maxX - minX, maxY - minY) : 0;
  const MaxLoadValues most = GetMaxLoadValues(ctx, 1, m.BarCount, groups);
  const double factor = ctx.MnoznikSkaliObciazen;
  // The largest force becomes 0.1 of the structure's size before the factor: size 20 and force 50
  // give 0.04 world units per unit of force, an arrow 2 long. A maximum of 1e-4 or less gives
  // scale 0 instead of a huge quotient, and the minimum symbol sizes take over.
  const double forceScale = (most.Force <= 1e-4 ? 0 : 0.1 * size / most.Force) * factor;
  const double distributedScale = (most.Distributed <= 1e-4 ? 0 : 0.06 * size / most.Distributed) * factor;
  // Not divided by a value, because the moment symbol has one size for each moment and shows just
  // its sign.
  const double momentScale = 0.03 * size * factor;
  for (int i = 1; i <= m.BarCount; ++i) {
    DrawBarLoads(ctx, device, measure, i, writeValues, groups, forceScale, distributedScale, momentScale);
  }
}

void DrawBarLoads(DrawingContext& ctx, platform::Dc* device, platform::Dc& measure, int barNumber, bool writeValues,
                  std::uint32_t groups, double forceScale, double distributedScale, double momentScale) {
  const model::TModelTables& m = *ctx.Model;
  const model::TPretRec& bar = m.Bar(barNumber);
  const model::TWezelRec& a = m.Node(bar.NodeA);
  const platform::Color color = DrawingContext::Rgb(ctx.Options->KolorObciazenia);
  for (const model::TObcPretaRec& load : bar.Loads) {
    // Tested on both values, so a triangular load that is zero at one end is still drawn.
    if (std::fabs(load.P1) <= 1e-5 && std::fabs(load.P2) <= 1e-5) continue;
    if (!LoadGroupInSet(groups, load.Group)) continue;
    double scale = 1;
    if (load.Kind == model::kLoadForce) {
      scale = forceScale;
    } else if (load.Kind <= model::kLoadTrapezoid) {
      scale = distributedScale;
    } else if (load.Kind == model::kLoadMoment) {
      scale = momentScale;
    }
    // Filled by position, so the order here must follow the fields of LoadGeometry.
    const LoadGeometry g{load.Kind, a.X,    a.Y,     bar.CosA, bar.SinA, bar.Length,
                         load.Ao,   load.Bo, load.Angle, load.P1, load.P2, scale};
    if (load.Kind == model::kLoadTemperature) {
      const Point p = AlongBar(ctx, g, g.L / 3);
      const std::int32_t h = ctx.Units(11);
      SavedObjects saved(ctx, device);
      platform::Dc& dc = saved.Dc();
      // The box is filled with the background colour to hide the bar behind the letter.
      dc.SelectBrush(platform::Brush::Solid(DrawingContext::Rgb(ctx.Options->KolorTla)));
      dc.SelectPen(platform::Pen::Solid(ctx.Units(1), color));
      RysRectangle(ctx, device, p.x - h / 2 + 1, p.y - h / 2, p.x + h / 2, p.y + h / 2 + 1);
      platform::Font times;
      times.face = "Times New Roman";
      times.height = h;
      FontPair fonts(ctx, device, measure, times);
      const platform::TextAlign oldAlign = dc.SetTextAlign(platform::kTaCenter | platform::kTaTop);
      const platform::BkMode oldMode = dc.SetBkMode(platform::BkMode::Transparent);
      RysSetTextColor(device, color);
      RysTextOut(ctx, device, measure, p.x, p.y - h / 2, "T");
      dc.SetBkMode(oldMode);
      dc.SetTextAlign(oldAlign);
    } else {
      DrawLoadSymbol(ctx, device, g);
    }
    // Comes after the symbol, since the label's text is opaque and has to lie on top of the lines.
    if (writeValues) DrawLoadLabel(ctx, device, measure, g);
  }
}

void DrawLoadSymbol(DrawingContext& ctx, platform::Dc* device, const LoadGeometry& g) {
  const platform::Color color = DrawingContext::Rgb(ctx.Options->KolorObciazenia);
  SavedObjects saved(ctx, device);
  platform::Dc& dc = saved.Dc();
  dc.SelectPen(platform::Pen::Solid(ctx.Units(1), color));
  dc.SelectBrush(platform::Brush::Solid(color));
  const platform::BkMode oldMode = dc.SetBkMode(platform::BkMode::Transparent);
  const double u = ctx.U();
  const double k = ctx.K();
  Point pa = AlongBar(ctx, g, g.A);
  Point pb = AlongBar(ctx, g, g.B);
  const double phiC = std::cos(Radians(g.Phi));
  const double phiS = std::sin(Radians(g.Phi));
  switch (g.Kind) {
    case 0: {
      const LoadFrame f{&ctx, pa, phiC, phiS};
      std::array<Point, 8> arrow;
      if (g.P1 >= 0) {
        // The head takes 9 units, from -1 to -10, so the minimum of 12 leaves 2 units of shaft.
        // The negative arrow has its head at the far end and its shaft stops at -2, which is why
        // it needs 14 for the same 2 units.
        const int d = std::max(12, DevRound(g.P1 * g.Scale * k / u));
        arrow = {f(0, -1), f(6, -10), f(3, -10), f(3, -d), f(-3, -d), f(-3, -10), f(-6, -10), f(0, -1)};
      } else {
        const int d = std::max(14, DevRound(std::fabs(g.P1) * g.Scale * k / u));
        arrow = {f(0, -d),      f(6, 10 - d), f(3, 10 - d), f(3, -2),
                 f(-3, -2), f(-3, 10 - d), f(-6, 10 - d), f(0, -d)};
      }
      RysPolyline(ctx, device, arrow);
      break;
    }
    case 1:
      DrawLinearSegment(ctx, device, pa, pb, g.P1, g.P2, g);
      break;
    case 2:
    case 3:
      MoveBesideBar(ctx, g, pa, pb);
      DrawLinearSegment(ctx, device, pa, pb, g.P1, g.P2, g);
      break;
    case 4: {
      const Point a = ctx.WorldToDev(g.XA, g.YA);
      const Point b = AlongBar(ctx, g, g.L);
      // A trapezoid is a rise from zero at end A, a constant middle and a fall to zero at end B.
      // The outlines meet because each stretch has P1 as its larger value and so gets the same
      // ordinate there, raised minimum included.
      DrawLinearSegment(ctx, device, a, pa, 0, g.P1, g);
      DrawLinearSegment(ctx, device, pa, pb, g.P1, g.P1, g);
      DrawLinearSegment(ctx, device, pb, b, g.P1, 0, g);
      break;
    }
    case 5: {
      const LoadFrame f{&ctx, pa, g.CosA, g.SinA};
      const int s = ValueSign(g.P1);
      // Half the height of the symbol, in units; the value of P1 does not enter. The sign mirrors
      // the stroke along the bar, which reverses the sense of turning.
      const int e = std::max(6, DevRound(g.Scale * k / u));
      const std::array<Point, 4> stroke{f(-15 * s, -e), f(0, -e), f(0, e), f(15 * s, e)};
      RysPolyline(ctx, device, stroke);
      const std::array<Point, 3> head1{f(-15 * s, -e), f(-5 * s, -e - 4), f(-5 * s, -e + 4)};
      const std::array<Point, 3> head2{f(5 * s, e + 4), f(5 * s, e - 4), f(15 * s, e)};
      RysPolygon(ctx, device, head1);
      RysPolygon(ctx, device, head2);
      break;
    }
    case 6: {
      double most = std::max(std::fabs(g.P1), std::fabs(g.P2));
      // Both values zero would divide by zero below; with 10 in place the outline collapses to a
      // line at -20.
      if (most == 0) most = 10;
      const LoadFrame f{&ctx, AlongBar(ctx, g, g.L / 2), g.CosA, g.SinA};
      // The larger absolute value spans 40 units from the base line at -20. P1 = 20 and P2 = -10
      // put the corners at 20 and -40, so opposite signs lie on opposite sides of the base.
      const std::array<Point, 5> outline{f(-20, -20), f(-20, 20), f(40 * g.P2 / most - 20, 20),
                                         f(40 * g.P1 / most - 20, -20), f(-20, -20)};
      RysPolyline(ctx, device, outline);
      const std::int32_t h = ctx.Units(11);
      platform::Font arial = ArialFont(h);
      arial.face = "Arial";
      const platform::Font oldFont = dc.SelectFont(arial);
      const platform::TextAlign oldAlign = dc.SetTextAlign(platform::kTaCenter | platform::kTaTop);
      const int s1 = g.P1 < 0 ? -1 : 1;
      const int s2 = g.P2 < 0 ? -1 : 1;
      const double c = g.CosA;
      const double s = g.SinA;
      const Point p3 = outline[3];
      const Point p2 = outline[2];
      // Each letter pair stands beyond its corner of the diagram: one text height along the bar in
      // the direction of the value's sign, and one text height across the bar, away from the
      // middle.
      RysTextOut(ctx, device, dc, p3.x + s1 * DevRound(h * c) - DevRound(h * s),
                 p3.y - s1 * DevRound(h * s) - DevRound(h * c) - h / 2, "Tg");
      RysTextOut(ctx, device, dc, p2.x + s2 * DevRound(h * c) + DevRound(h * s),
                 p2.y - s2 * DevRound(h * s) + DevRound(h * c) - h / 2, "Td");
      dc.SetTextAlign(oldAlign);
      dc.SelectFont(oldFont);
      break;
    }
    default:
      break;
  }
  dc.SetBkMode(oldMode);
}

void DrawLoadLabel(DrawingContext& ctx, platform::Dc* device, platform::Dc& measure, const LoadGeometry& g) {
  const kernel::Parametry2DModel& o = *ctx.Options;
  const std::int32_t h = ctx.FontSize(o.HNumObc);
  FontPair fonts(ctx, device, measure, ArialFont(h));
  SavedObjects saved(ctx, device);
  platform::Dc& dc = saved.Dc();
  const platform::TextAlign oldAlign = dc.SetTextAlign(platform::kTaCenter | platform::kTaTop);
  const platform::BkMode oldMode = dc.SetBkMode(platform::BkMode::Opaque);
  const platform::Color oldBk = RysSetBkColor(device, DrawingContext::Rgb(o.KolorTla));
  RysSetTextColor(device, DrawingContext::Rgb(o.KolorObciazenia));
  const int decimals = g.Kind == model::kLoadTemperature ? 1 : o.IloscCyfrObc;
  const std::string t1 = kernel::FloatToText(7, decimals, g.P1);
  const std::string t2 = kernel::FloatToText(7, decimals, g.P2);
  const double u = ctx.U();
  const double k = ctx.K();
  const double phiS = std::sin(Radians(g.Phi));
  const double phiC = std::cos(Radians(g.Phi));
  const Point pa = AlongBar(ctx, g, g.A);
  switch (g.Kind) {
    case 0: {
      // Uses the larger of the two arrow minimums, 14, so the text clears the arrow for either
      // sign.
      const double d = std::max(14.0, std::fabs(g.P1) * g.Scale * k / u) * u;
      PlaceLoadText(ctx, device, measure, pa, phiS, phiC, d, 0, false, t1, h);
      break;
    }
    case 5: {
      // The arrowheads reach 4 units beyond the stroke. These 3 units and the 2 that PlaceLoadText
      // adds start the text 5 beyond it.
      const double d = (std::max(6.0, g.Scale * k / u) + 3) * u;
      PlaceLoadText(ctx, device, measure, pa, g.SinA, g.CosA, d, 0, false, t1, h);
      break;
    }
    case 6: {
      const Point p = AlongBar(ctx, g, g.L / 3);
      PlaceLoadText(ctx, device, measure, p, g.SinA, g.CosA, 8 * u, 0, false, t1, h);
      const std::int32_t w = measure.GetTextExtent(t2).cx;
      // The second value mirrors the first across the bar, with the same gap of 8 + 2 units.
      RysTextOut(ctx, device, measure, p.x + DevRound(g.SinA * (w / 2 + 10 * u)),
                 p.y + DevRound(g.CosA * (8 * u + h / 2 + 2 * u)) - h / 2, t2);
      break;
    }
    default: {
      // Kinds 1 to 4: beyond each ordinate, on the side of its own value
      // when the diagram crosses the bar.
      Point anchorA = pa;
      Point anchorB = AlongBar(ctx, g, g.B);
      if (g.Kind == 2 || g.Kind == 3) {
        // The line beside the bar, 5 units away, found in world units.
        const double away = 5 * u / k;
        const double xB = g.XA + g.L * g.CosA;
        const double yB = g.YA + g.L * g.SinA;
        double wa_x = g.XA + g.A * g.CosA, wa_y = g.YA + g.A * g.SinA;
        double wb_x = g.XA + g.B * g.CosA, wb_y = g.YA + g.B * g.SinA;
        if (g.Kind == 2) {
          const double x = IsAngle(g.Phi, 90) ? std::min(g.XA, xB) - away : std::max(g.XA, xB) + away;
          wa_x = x;
          wb_x = x;
        } else {
          const double y = IsAngle(g.Phi, 0) ? std::max(g.YA, yB) + away : std::min(g.YA, yB) - away;
          wa_y = y;
          wb_y = y;
        }
        anchorA = ctx.WorldToDev(wa_x, wa_y);
        anchorB = ctx.WorldToDev(wb_x, wb_y);
      }
      const auto [o1, o2] = SegmentOrdinates(ctx, g.P1, g.P2, g.Scale);
      const double d1 = o1 * u;
      const double d2 = o2 * u;
      const bool crossing = g.P1 * g.P2 < 0;
      if (std::fabs(g.P1) >= 0.001) {
        // Used when the diagram crosses the bar. The ordinate is then signed, and the gap has to
        // grow in the same direction: o2 = -20 with U = 1 and h = 12 gives -28, below the anchor
        // for an upright load.
        const double off = phiC * (d1 + ValueSign(g.P1) * (2 * u + h / 2));
        PlaceLoadText(ctx, device, measure, anchorA, phiS, phiC, d1, off, crossing, t1, h);
      }
      if (std::fabs(g.P2) >= 0.001) {
        const double off = phiC * (d2 + ValueSign(g.P2) * (2 * u + h / 2));
        PlaceLoadText(ctx, device, measure, anchorB, phiS, phiC, d2, off, crossing, t2, h);
      }
      break;
    }
  }
  RysSetBkColor(device, oldBk);
  dc.SetBkMode(oldMode);
  dc.SetTextAlign(oldAlign);
}

}  // namespace framecalc::geometry
