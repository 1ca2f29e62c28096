/*
 * Turns bar and node results into three pictures laid over the model: stress curves beside the
 * bars, arrows at the supports, and the bent shape of the bars. Each picture has a scale function
 * that finds the largest value and returns the factor making it a fixed share of the model's size;
 * the caller hands that factor to the drawing function. A scale of 0 means the values are too
 * small to draw. The loops for stresses and for the deformed shape wipe a bar without results
 * instead of drawing it.
 */
#include "framecalc/geometry/result_drawing.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "framecalc/geometry/force_diagrams.h"
#include "framecalc/geometry/primitives.h"
#include "framecalc/kernel/float_text.h"
#include "framecalc/kernel/math_constants.h"
#include "framecalc/model/bar_results.h"
#include "framecalc/sections/section.h"

namespace framecalc::geometry {
namespace {

using platform::Point;

// A remainder of the segment no longer than this is not given a station of its own, so rounding in
// x + h cannot leave a sliver before the segment's end.
constexpr double kStationTolerance = 0.00001;

void StressLine(DrawingContext& ctx, platform::Dc* device, kernel::PointF from, kernel::PointF to) {
  RysMoveToW(ctx, device, from.x, from.y);
  RysLineToW(ctx, device, to.x, to.y);
}

// The stresses of one station: ordinates of the two sides and their ratios.
struct StressStation {
  // Side 0 is kept at or below zero and side 1 at or above it, so the two curves lie on opposite
  // sides of the bar axis.
  double Eta[2]{};
  // Absolute values, compared with the reference level to choose the pen.
  double Ratio[2]{};
};

// Two complete pen sets, one for pieces below the reference level and one for pieces that reach
// it.
struct StressPens {
  DiagramPens Plain;
  DiagramPens High;
  const platform::Pen& Outline(bool high) const { return high ? High.Outline : Plain.Outline; }
  const platform::Pen& Thin(bool high) const { return high ? High.Thin : Plain.Thin; }
};

// Evaluates moment and axial force at x and turns them into the stresses of both sides. The
// section is looked up anew at each station because a tapered bar has a different one at every x.
StressStation StressAt(DrawingContext& ctx, int barNumber, const model::TPretRec& bar, int materialNumber,
                       double x) {
  StressStation st;
  const sections::TPrzekroj* section = ctx.Sections->Get(bar.SectionA);
  if (bar.IsTapered()) {
    // The share of the length picks the section between the two ends: x = 1.5 on a bar of 6 gives
    // 0.25. A bar of zero length uses its start, which avoids dividing by zero. The result is then
    // read from the scratch section.
    sections::InterpolateSection(bar.SectionA, bar.SectionB, bar.Length > 0 ? x / bar.Length : 0);
    section = ctx.Sections->Scratch();
  }
  // Without a section the station stays all zero and both curves run on the bar axis.
  if (section == nullptr) return st;
  const double m = model::BarValueAt(model::BarMomentAt, barNumber, -1, x);
  const double n = model::BarValueAt(model::BarAxialAt, barNumber, -1, x);
  double r1 = 0, r2 = 0, s1 = 0, s2 = 0;
  sections::CalcSectionStresses(*section, materialNumber, n, m, r1, r2, s1, s2);
  // Signs are forced, so the side of the axis tells which fibre is meant and not tension or
  // compression: s1 = 120 and s2 = -80 give ordinates -120 and 80.
  st.Eta[0] = -std::fabs(s1);
  st.Eta[1] = std::fabs(s2);
  st.Ratio[0] = std::fabs(r1);
  st.Ratio[1] = std::fabs(r2);
  return st;
}

// The arrow's shaft: a filled rectangle between any two corners.
void ReactionShaft(DrawingContext& ctx, platform::Dc* device, std::int32_t x1, std::int32_t y1, std::int32_t x2,
                   std::int32_t y2) {
  RysRectangle(ctx, device, std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2));
}

// Writes the magnitude only, since the arrow already shows the direction. The alignment is put
// back because the moment values in DrawReactions rely on the centred, top-aligned setting made
// before the loop.
void ReactionText(DrawingContext& ctx, platform::Dc* device, platform::Dc& measure, platform::TextAlign align,
                  std::int32_t x, std::int32_t y, double value) {
  platform::Dc& dc = ctx.Target(device);
  const platform::TextAlign old = dc.SetTextAlign(align);
  RysTextOut(ctx, device, measure, x, y, kernel::FloatToText(12, ctx.Options->IloscCyfr, std::fabs(value)));
  dc.SetTextAlign(old);
}

// The band between radii 20u and 24u over ±55° about the world direction
// `centreDeg`, as a region of the device.
platform::Region MomentBand(const DrawingContext& ctx, Point node, double centreDeg) {
  // 110 degrees in 22 steps is one point every 5 degrees, 23 points on each arc and 46 in the
  // ring.
  constexpr int kSteps = 22;
  const double inner = 20 * ctx.U();
  const double outer = 24 * ctx.U();
  std::vector<Point> ring;
  ring.reserve(2 * (kSteps + 1));
  // The sine is subtracted because device y grows downwards while world angles turn
  // counterclockwise.
  auto at = [&](double r, double deg) {
    const double rad = deg * kernel::kPi / 180;
    return Point{DevRound(node.x + r * std::cos(rad)), DevRound(node.y - r * std::sin(rad))};
  };
  for (int j = 0; j <= kSteps; ++j) ring.push_back(at(outer, centreDeg - 55 + 110.0 * j / kSteps));
  // The inner arc runs backwards so that the ring closes into a band; run forwards, its outline
  // would cross itself.
  for (int j = kSteps; j >= 0; --j) ring.push_back(at(inner, centreDeg - 55 + 110.0 * j / kSteps));
  return platform::Region::FromPolygon(ring, platform::PolyFillMode::Alternate);
}

}  // namespace

// Makes the largest stress a tenth of the model's size: with size 12 and a stress of 240 the scale
// is 0.005, and the ordinate of 240 is drawn 1.2 long. No bars, or a largest stress under 0.001,
// gives 0 rather than a huge factor.
double CalcStressDiagramScale(const DrawingContext& ctx, int materialNumber) {
  const int count = ctx.Model->BarCount;
  if (count < 1) return 0;
  const double most = model::FindBarsMaxStress(materialNumber, 1, count, false).MaxStress;
  if (most < 0.001) return 0;
  return ModelSize(ctx) / most * 0.1;
}

// Walks every segment from station to station and draws both sides in parallel, keeping the
// previous station in st so that each one is computed once. Segments are handled separately, so a
// jump in the forces at a segment border shows as a step in the curve.
void DrawStressDiagrams(DrawingContext& ctx, platform::Dc* device, int materialNumber, double scale,
                        double referenceLevel) {
  const model::TModelTables& m = *ctx.Model;
  const StressPens pens{MakeDiagramPens(ctx, platform::PenStyle::Solid, DrawingContext::Rgb(ctx.Options->KolorWykresy)),
                        MakeDiagramPens(ctx, platform::PenStyle::Solid,
                                        DrawingContext::Rgb(ctx.Options->KolorWyroznione))};
  const bool hatching = pens.Plain.Hatching;
  const double h = DiagramStep(ctx);
  constexpr int kSide = -1;
  for (int i = 1; i <= m.BarCount; ++i) {
    const model::TPretRec& bar = m.Bar(i);
    if (bar.HasResults == 0) {
      WipeBar(ctx, device, bar);
      continue;
    }
    for (const model::TPrzedzialRec& segment : bar.Segments) {
      SavedObjects saved(ctx, device);
      platform::Dc& dc = saved.Dc();
      dc.SelectPen(pens.Plain.Outline);
      const double a = segment.XFrom;
      const double b = segment.XTo;
      double x = a;
      StressStation st = StressAt(ctx, i, bar, materialNumber, x);
      // The opening ordinates at the segment's start, from the axis out to each curve.
      for (int side = 0; side < 2; ++side) {
        dc.SelectPen(pens.Outline(st.Ratio[side] >= referenceLevel));
        StressLine(ctx, device, AxisPoint(ctx, bar, a), DiagramPoint(ctx, bar, a, st.Eta[side], kSide, scale));
      }
      while (b - x > kStationTolerance) {
        // When the remainder after a full step would be within the tolerance, or the step is not
        // positive, the station goes straight to b. From 0 to 1 with h = 0.3 the stations are 0.3,
        // 0.6, 0.9 and 1. The last one is b itself, which the comparison with b further down
        // depends on.
        const double next = h > 0 && b - (x + h) > kStationTolerance ? x + h : b;
        const StressStation nx = StressAt(ctx, i, bar, materialNumber, next);
        for (int side = 0; side < 2; ++side) {
          // A piece is coloured by the mean of its two ends: ratios 0.8 and 1.3 give 1.05, so at a
          // reference level of 1 the whole piece counts as high.
          dc.SelectPen(pens.Outline((st.Ratio[side] + nx.Ratio[side]) / 2 >= referenceLevel));
          StressLine(ctx, device, DiagramPoint(ctx, bar, x, st.Eta[side], kSide, scale),
                     DiagramPoint(ctx, bar, next, nx.Eta[side], kSide, scale));
        }
        if (hatching) {
          for (int side = 0; side < 2; ++side) {
            const bool high = nx.Ratio[side] >= referenceLevel;
            // The last hatch line is also the closing edge of the segment, so it takes the outline
            // pen.
            dc.SelectPen(next == b ? pens.Outline(high) : pens.Thin(high));
            StressLine(ctx, device, DiagramPoint(ctx, bar, next, nx.Eta[side], kSide, scale),
                       AxisPoint(ctx, bar, next));
          }
        }
        x = next;
        st = nx;
      }
      // With hatching the loop has already drawn the closing edge at b; without it the edge is
      // added here.
      if (!hatching) {
        for (int side = 0; side < 2; ++side) {
          dc.SelectPen(pens.Outline(st.Ratio[side] >= referenceLevel));
          StressLine(ctx, device, DiagramPoint(ctx, bar, b, st.Eta[side], kSide, scale), AxisPoint(ctx, bar, b));
        }
      }
    }
  }
}

// Looks only at the force components of supported nodes. Moments are left out because their arrow
// has a fixed size and takes no scale.
double CalcReactionScale(const DrawingContext& ctx) {
  const model::TModelTables& m = *ctx.Model;
  double most = 0;
  for (int n = 1; n <= m.NodeCount; ++n) {
    const model::TWezelRec& node = m.Node(n);
    if (!node.Support) continue;
    most = std::max({most, std::fabs(node.ReactX), std::fabs(node.ReactY)});
  }
  if (most < 0.001) return 0;
  return ModelSize(ctx) / most * 0.1;
}

std::array<Point, 4> ReactionArrowHead(const DrawingContext& ctx, Point anchor, double angleDeg) {
  const double rad = angleDeg * kernel::kPi / 180;
  const double c = std::cos(rad);
  const double s = std::sin(rad);
  const double u = ctx.U();
  std::array<Point, 4> head{};
  // In the unturned shape the tip lies 10 units left of the anchor and the base corners 6 units to
  // either side of it; the first point is repeated to close the outline. At 90 degrees the tip
  // (-10, 0) turns to (0, -10), which is up on the device.
  const double shape[4][2] = {{-10, 0}, {0, 6}, {0, -6}, {-10, 0}};
  for (int j = 0; j < 4; ++j) {
    const double x = shape[j][0];
    const double y = shape[j][1];
    // The sum is formed in 64 bits so that it cannot overflow before it is clamped to the device
    // range.
    head[static_cast<std::size_t>(j)] = {SaturatedDev(std::int64_t{anchor.x} + DevRound(u * (x * c - y * s))),
                                         SaturatedDev(std::int64_t{anchor.y} + DevRound(u * (x * s + y * c)))};
  }
  return head;
}

// Draws up to three arrows per supported node. Text and background settings are made once before
// the loop and restored by hand after it.
void DrawReactions(DrawingContext& ctx, platform::Dc* device, platform::Dc& measure, int firstNode, int lastNode,
                   double scale, bool showValues) {
  const model::TModelTables& m = *ctx.Model;
  const kernel::Parametry2DModel& o = *ctx.Options;
  const platform::Color color = DrawingContext::Rgb(o.KolorPodpory);
  const std::int32_t t = ctx.FontSize(o.HNumWyn);
  FontPair fonts(ctx, device, measure, ArialFont(t));
  SavedObjects saved(ctx, device);
  platform::Dc& dc = saved.Dc();
  dc.SelectPen(platform::Pen::Solid(1, color));
  dc.SelectBrush(platform::Brush::Solid(color));
  const platform::BkMode oldMode = dc.SetBkMode(platform::BkMode::Opaque);
  const platform::Color oldBk = RysSetBkColor(device, DrawingContext::Rgb(o.KolorTla));
  RysSetTextColor(device, DrawingContext::Rgb(o.KolorTekst));
  const platform::TextAlign oldAlign = dc.SetTextAlign(platform::kTaCenter | platform::kTaTop);
  const std::int32_t u35 = ctx.Units(35);
  const std::int32_t u25 = ctx.Units(25);
  const std::int32_t u2 = ctx.Units(2);
  const double r22 = 22 * ctx.U();
  // The range is clipped to the existing nodes, so a caller may pass 0 or a number beyond the last
  // node.
  for (int n = std::max(firstNode, 1); n <= lastNode && n <= m.NodeCount; ++n) {
    const model::TWezelRec& node = m.Node(n);
    if (!node.Support) continue;
    const Point p = ctx.WorldToDev(node.X, node.Y);
    const std::int32_t a = p.x;
    const std::int32_t b = p.y;
    if (std::fabs(node.ReactX) > 0.0005) {
      const double len = std::fabs(node.ReactX) * scale;
      if (node.ReactX > 0) {
        // A positive force stands left of the node and points right. The shaft is as long as the
        // scaled force and ends 35 units from the node; the head covers the next 10, so the tip
        // stops 25 units short of it.
        const std::int32_t far = ctx.WorldToDevX(node.X - len) - u35;
        ReactionShaft(ctx, device, far, b - u2, a - u35, b + u2 + 1);
        RysPolygon(ctx, device, ReactionArrowHead(ctx, {a - u35, b}, 180));
        if (showValues) {
          ReactionText(ctx, device, measure, platform::kTaRight | platform::kTaBottom, far - t / 3, b - u2 - t / 3,
                       node.ReactX);
        }
      } else {
        const std::int32_t far = ctx.WorldToDevX(node.X + len) + u35;
        ReactionShaft(ctx, device, a + u35, b - u2, far, b + u2 + 1);
        RysPolygon(ctx, device, ReactionArrowHead(ctx, {a + u35, b}, 0));
        if (showValues) {
          ReactionText(ctx, device, measure, platform::kTaLeft | platform::kTaBottom, far + t / 3, b - u2 - t / 3,
                       node.ReactX);
        }
      }
    }
    if (std::fabs(node.ReactY) > 0.0005) {
      // Both vertical arrows hang below the node. Upwards, the head sits at the near end and needs
      // 10 extra units, so the shaft starts at 35 with the tip at 25. Downwards, the head is at
      // the far end and the shaft itself starts at 25.
      const std::int32_t o2 = node.ReactY > 0 ? u35 : u25;
      const std::int32_t lower = ctx.WorldToDevY(node.Y - std::fabs(node.ReactY) * scale);
      ReactionShaft(ctx, device, a - u2, b + o2, a + u2 + 1, lower + o2);
      if (node.ReactY > 0) {
        RysPolygon(ctx, device, ReactionArrowHead(ctx, {a, b + u35}, 90));
      } else {
        RysPolygon(ctx, device, ReactionArrowHead(ctx, {a, lower + u25}, -90));
      }
      if (showValues) {
        ReactionText(ctx, device, measure, platform::kTaLeft | platform::kTaTop, a + u2 + 1 + t / 3,
                     lower + o2 + t / 3, node.ReactY);
      }
    }
    if (std::fabs(node.ReactM) > 0.0005) {
      const double theta = node.Support->Angle;
      // Filled on the device itself: the band does not count in the extent.
      if (device != nullptr) device->FillRegion(MomentBand(ctx, p, 180 + theta), platform::Brush::Solid(color));
      const bool positive = node.ReactM > 0;
      // The band covers theta + 125 to theta + 235, so either value lies one degree inside one of
      // its ends. With theta = 90 the band runs from 215 to 325; a positive moment anchors its
      // head at -36, which is 324, and a negative one at 216.
      const double phi = positive ? theta - 126 : theta + 126;
      const double rad = phi * kernel::kPi / 180;
      const Point anchor{DevRound(a + r22 * std::cos(rad)), DevRound(b - r22 * std::sin(rad))};
      // The head follows the tangent of the band at its anchor: counterclockwise on the screen for
      // a positive moment, clockwise for a negative one.
      RysPolygon(ctx, device, ReactionArrowHead(ctx, anchor, positive ? -theta - 144 : -theta + 144));
      if (showValues) {
        const std::string text = kernel::FloatToText(12, o.IloscCyfr, std::fabs(node.ReactM));
        const double w = measure.GetTextExtent(text).cx;
        // Pushes the centred text outwards along the same direction by half its width, so that
        // wide numbers stay clear of the arrow.
        const double px = a + std::cos(rad) * (r22 + 6 + w / 2 + t / 2.0);
        const double py = b - std::sin(rad) * (r22 + 6 + t);
        RysTextOut(ctx, device, measure, DevRound(px), DevRound(py) - t / 2, text);
      }
    }
  }
  dc.SetTextAlign(oldAlign);
  RysSetBkColor(device, oldBk);
  dc.SetBkMode(oldMode);
}

// Takes the largest deflection and the axial displacements of the two bar ends; the ends are
// enough because DrawBarDeformedShape treats the axial part as linear. With size 10 and 0.005 as
// the largest value the scale is 150, which draws it 0.75 long.
double CalcDisplacementScale(const DrawingContext& ctx) {
  const model::TModelTables& m = *ctx.Model;
  double most = 0;
  for (int i = 1; i <= m.BarCount; ++i) {
    const model::TPretRec& bar = m.Bar(i);
    if (bar.HasResults == 0) continue;
    most = std::max(most, model::BarMaxAbsOf(model::BarDeflectionAt, i).Value);
    most = std::max(most, std::fabs(model::BarValueAt(model::BarAxialDisplacementAt, i, 1, 0)));
    most = std::max(most, std::fabs(model::BarValueAt(model::BarAxialDisplacementAt, i, 1, bar.Length)));
  }
  if (most <= 0.00001) return 0;
  return ModelSize(ctx) / most * 0.075;
}

void DrawDeformedShape(DrawingContext& ctx, platform::Dc* device, double scale) {
  const model::TModelTables& m = *ctx.Model;
  const platform::Color color = DrawingContext::Rgb(ctx.Options->KolorWykresy);
  for (int i = 1; i <= m.BarCount; ++i) {
    if (m.Bar(i).HasResults == 0) {
      WipeBar(ctx, device, m.Bar(i));
    } else {
      DrawBarDeformedShape(ctx, device, i, color, platform::PenStyle::Solid, scale);
    }
  }
}

// Samples each segment at equal distances and joins the displaced points with straight lines. The
// bar must have results; DrawDeformedShape checks that before calling.
void DrawBarDeformedShape(DrawingContext& ctx, platform::Dc* device, int barNumber, platform::Color color,
                          platform::PenStyle penStyle, double scale) {
  const model::TPretRec& bar = ctx.Model->Bar(barNumber);
  SavedObjects saved(ctx, device);
  saved.Dc().SelectPen(platform::Pen::Styled(penStyle, ctx.Units(1), color));
  const double u0 = model::BarValueAt(*ctx.Model, model::BarAxialDisplacementAt, barNumber, 1, 0);
  const double uL = model::BarValueAt(*ctx.Model, model::BarAxialDisplacementAt, barNumber, 1, bar.Length);
  // A bar in one segment gets 16 pieces; with more segments 8 apiece are enough.
  const int steps = bar.Segments.size() >= 2 ? 8 : 16;
  const double c = bar.CosA;
  const double s = bar.SinA;
  std::size_t interval = 1;
  for (const model::TPrzedzialRec& segment : bar.Segments) {
    const model::TObcPrzedzialRec& iv = WalkInterval(bar, interval, segment);
    for (int j = 0; j <= steps; ++j) {
      const double x = segment.XFrom + j * (segment.XTo - segment.XFrom) / steps;
      // Interpolated between the end displacements: 2 and 6 on a bar of length 4 give 3 at x = 1.
      // A bar of zero length keeps the start value.
      const double along = (bar.Length != 0 ? u0 + (uL - u0) * x / bar.Length : u0) * scale;
      const double across = model::BarDeflectionAt(*ctx.Model, bar, segment, iv, x) * scale;
      const kernel::PointF p = AxisPoint(ctx, bar, x);
      // Turns the bar's own axes into world axes: along follows (c, s) and across follows its left
      // normal (-s, c). On a vertical bar a positive deflection therefore moves the point to the
      // left.
      const double wx = p.x + c * along - s * across;
      const double wy = p.y + s * along + c * across;
      if (j == 0) {
        RysMoveToW(ctx, device, wx, wy);
      } else {
        RysLineToW(ctx, device, wx, wy);
      }
    }
  }
}

}  // namespace framecalc::geometry
