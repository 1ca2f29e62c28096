/*
 * Draws the structure itself: bars, nodes, supports, numbers, section labels, dimension lines and
 * imperfections. DrawStructure is the entry for the whole picture and calls the other drawing
 * functions in back-to-front order, while section labels and imperfections are separate calls.
 * Positions come from the model tables in world coordinates, symbol sizes come from the context in
 * drawing units, and texts are sized on a separate measuring device context. Bars are placed
 * partly by node coordinates and partly by their stored direction and length, so these must agree
 * before drawing.
 */
#include "framecalc/geometry/model_drawing.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "framecalc/geometry/load_drawing.h"
#include "framecalc/geometry/primitives.h"
#include "framecalc/kernel/float_text.h"
#include "framecalc/kernel/math_constants.h"
#include "framecalc/model/selection_text.h"
#include "framecalc/sections/material.h"

namespace framecalc::geometry {
namespace {

using platform::Point;

// The colour of a section's label before it is lightened: the highlight
// colour past the defined sections, else the section's material colour.
platform::Color SectionLabelColor(const DrawingContext& ctx, int number) {
  // A bar may refer to a section number beyond the list; it is answered here, before Get is asked
  // for it.
  if (number > ctx.Sections->SectionCount()) return DrawingContext::Rgb(ctx.Options->KolorWyroznione);
  const sections::TPrzekroj* section = ctx.Sections->Get(number);
  const sections::TMaterial* material = section != nullptr ? section->Material : nullptr;
  const sections::MaterialColorTable& colors = sections::MaterialColors();
  // Entry 0 stands in for a section without a material and for a material kind outside the table.
  if (material == nullptr || material->FRodzaj >= colors.size()) return colors[0];
  return colors[material->FRodzaj];
}

// Halfway to white, channel by channel.
platform::Color Lightened(platform::Color c) {
  // The sums are made in int, so they do not overflow a byte: 0 becomes 127, 100 becomes 177 and
  // 255 stays 255.
  return platform::RGB(static_cast<std::uint8_t>((platform::GetRValue(c) + 255) / 2),
                       static_cast<std::uint8_t>((platform::GetGValue(c) + 255) / 2),
                       static_cast<std::uint8_t>((platform::GetBValue(c) + 255) / 2));
}

// One framed section label centred at (x, centreY).
void DrawSectionLabel(DrawingContext& ctx, platform::Dc* device, platform::Dc& measure, const std::string& text,
                      std::int32_t x, std::int32_t centreY, std::int32_t h, platform::Color background) {
  const platform::Size size = measure.GetTextExtent(text);
  const std::int32_t top = centreY - h / 2;
  RysSetBkColor(device, background);
  RysTextOut(ctx, device, measure, x, top, text);
  RysRectangle(ctx, device, x - size.cx / 2 - 2, top - 1, x + size.cx / 2 + 2, top + size.cy + 1);
}

}  // namespace

// The order decides what covers what: bars first, then node circles over the bar ends, supports,
// loads, node numbers and last the dimension lines. The background mode is put back before the
// loads are drawn and set again for the node numbers.
void DrawStructure(DrawingContext& ctx, platform::Dc* device, platform::Dc& measure, const StructureFlags& flags) {
  const model::TModelTables& m = *ctx.Model;
  const kernel::Parametry2DModel& o = *ctx.Options;
  platform::Dc& dc = ctx.Target(device);
  const platform::Color text = DrawingContext::Rgb(o.KolorTekst);
  platform::BkMode oldMode = dc.SetBkMode(platform::BkMode::Transparent);
  for (int i = 1; i <= m.BarCount; ++i) {
    platform::Color color = text;
    // Bar numbers start at 1 while the selection table starts at 0.
    if (flags.DimUnselected && m.BarSelected[static_cast<std::size_t>(i - 1)] == 0) {
      color = DrawingContext::Rgb(o.KolorWygaszone);
    }
    // Hinge circles at bar ends follow the node flag, so a drawing without nodes shows no hinges
    // either.
    DrawBar(ctx, device, i, color, false, flags.Nodes);
    if (flags.BarNumbers) DrawBarNumber(ctx, device, measure, i, color);
  }
  dc.SetBkMode(oldMode);
  if (flags.Nodes) {
    for (int n = 1; n <= m.NodeCount; ++n) {
      const model::TWezelRec& node = m.Node(n);
      DrawNode(ctx, device, node.Joint != 0, text, node.X, node.Y);
    }
  }
  for (int n = 1; n <= m.NodeCount; ++n) {
    const model::TWezelRec& node = m.Node(n);
    if (!node.Support) continue;
    const model::TPodporaRec& s = *node.Support;
    DrawSupport(ctx, device, s.Kind, s.HasSpring != 0, node.X, node.Y, s.Angle, s.HasSettlement != 0);
  }
  if (flags.Loads) DrawLoads(ctx, device, measure, flags.LoadValues, m.ActiveGroups);
  oldMode = dc.SetBkMode(platform::BkMode::Transparent);
  if (flags.NodeNumbers) {
    for (int n = 1; n <= m.NodeCount; ++n) DrawNodeNumber(ctx, device, measure, n, text);
  }
  dc.SetBkMode(oldMode);
  if (flags.DimensionLines) DrawDimensionLines(ctx, device, measure);
}

void DrawBar(DrawingContext& ctx, platform::Dc* device, int barNumber, platform::Color color, bool markRightSide,
             bool markHinges) {
  const model::TModelTables& m = *ctx.Model;
  const model::TPretRec& bar = m.Bar(barNumber);
  const model::TWezelRec& a = m.Node(bar.NodeA);
  const model::TWezelRec& b = m.Node(bar.NodeB);
  SavedObjects saved(ctx, device);
  platform::Dc& dc = saved.Dc();
  // A cable is told apart by a line one device unit wide, whatever the drawing scale.
  const std::int32_t width = bar.Release == model::kReleaseCable ? 1 : ctx.Units(2);
  dc.SelectPen(platform::Pen::Solid(width, color));
  RysMoveToW(ctx, device, a.X, a.Y);
  RysLineToW(ctx, device, b.X, b.Y);
  if (markRightSide) {
    dc.SelectPen(platform::Pen::Styled(platform::PenStyle::Dot, 1, color));
    const platform::BkMode oldMode = dc.SetBkMode(platform::BkMode::Transparent);
    // Two drawing units expressed as world length. (SinA, -CosA) is the normal to the right when
    // going from A to B: a horizontal bar with B to the right gets its dotted line below.
    const double offset = ctx.Units(2) / ctx.K();
    const double dx = bar.SinA * offset;
    const double dy = -bar.CosA * offset;
    RysMoveToW(ctx, device, a.X + dx, a.Y + dy);
    RysLineToW(ctx, device, b.X + dx, b.Y + dy);
    dc.SetBkMode(oldMode);
  }
  if (markHinges) {
    // The hinge circle is centred 6 units inside the bar end. With the radius of 4 used by
    // DrawNode it spans 2 to 10 units from the node, and the node circle drawn afterwards covers
    // the overlap.
    const double d = ctx.Units(6) / ctx.K();
    const bool hingeA = bar.Release == model::kReleaseHingeRigid || bar.Release == model::kReleaseHingeHinge;
    const bool hingeB = bar.Release == model::kReleaseRigidHinge || bar.Release == model::kReleaseHingeHinge;
    // Skipped when the node itself is a joint, because DrawStructure already shows that node as a
    // hollow circle.
    if (hingeA && a.Joint == 0) DrawNode(ctx, device, true, color, a.X + d * bar.CosA, a.Y + d * bar.SinA);
    if (hingeB && b.Joint == 0) DrawNode(ctx, device, true, color, b.X - d * bar.CosA, b.Y - d * bar.SinA);
  }
}

void DrawNode(DrawingContext& ctx, platform::Dc* device, bool hollow, platform::Color color, double x, double y) {
  SavedObjects saved(ctx, device);
  platform::Dc& dc = saved.Dc();
  // A hollow circle is filled with the background colour, not left empty, so the bar lines beneath
  // do not show through it.
  dc.SelectBrush(platform::Brush::Solid(hollow ? DrawingContext::Rgb(ctx.Options->KolorTla) : color));
  dc.SelectPen(platform::Pen::Solid(ctx.Units(1), color));
  const Point p = ctx.WorldToDev(x, y);
  const std::int32_t r = ctx.Units(4);
  RysEllipse(ctx, device, p.x - r, p.y - r, p.x + r, p.y + r);
}

// Kinds 0 and 1 are a filled triangle over a base line, other kinds a hatched plate, doubled for
// kind 3. Either mark switches to the highlight colour; DrawStructure passes the spring and the
// settlement. The figures are collected as points in units and turned together by the support's
// angle.
void DrawSupport(DrawingContext& ctx, platform::Dc* device, int kind, bool marked1, double x, double y,
                 double angleDeg, bool marked2) {
  const kernel::Parametry2DModel& o = *ctx.Options;
  const platform::Color color = DrawingContext::Rgb(marked1 || marked2 ? o.KolorPodporyWyr : o.KolorPodpory);
  SavedObjects saved(ctx, device);
  platform::Dc& dc = saved.Dc();
  dc.SelectPen(platform::Pen::Solid(ctx.Units(1), color));
  dc.SelectBrush(platform::Brush::Null());
  const Point origin = ctx.WorldToDev(x, y);
  const double angle = angleDeg * kernel::kPi / 180;
  const double c = std::cos(angle);
  const double s = std::sin(angle);
  auto at = [&](double px, double py) { return SymbolPoint(ctx, origin, c, s, px, py); };

  // At most 11 figures and 22 points (kind 3).
  std::array<Point, 22> points{};
  std::array<int, 11> counts{};
  int n = 0;
  int figures = 0;
  if (kind == 0 || kind == 1) {
    // The triangle ends at 12, so kind 1 stands on its base line and kind 0 has a gap of 4 units
    // above it.
    const double base = kind == 0 ? 16 : 12;
    static constexpr std::array<std::array<double, 2>, 4> kSupportTriangle{{{0, 3}, {8, 12}, {-8, 12}, {0, 3}}};
    for (const auto& q : kSupportTriangle) points[n++] = at(q[0], q[1]);
    points[n++] = at(12, base);
    points[n++] = at(-12, base);
    counts[figures++] = 4;
    counts[figures++] = 2;
    // The first pass has an empty brush and draws both figures as outlines. The second pass fills
    // just the first 4 points, the triangle.
    RysPolyPolygon(ctx, device, std::span(points).first(n), std::span(counts).first(figures));
    dc.SelectBrush(platform::Brush::Solid(color));
    RysPolygon(ctx, device, std::span(points).first(4));
    return;
  }
  // Moves the hatching and its plate back, which leaves the line at -4 to the second plate of kind
  // 3, 5 units in front of the first.
  const double shift = kind == 3 ? -5 : 0;
  // Nine strokes 3 units apart, from -12 to 12. They take points 0 to 17, and the fixed indices 18
  // to 21 below depend on that; another number of strokes would need new indices and larger
  // arrays.
  for (int k = 0; k < 9; ++k) {
    const double hy = -12 + 3 * k;
    points[n++] = at(-12 + shift, hy);
    points[n++] = at(-4 + shift, hy);
    counts[figures++] = 2;
  }
  points[n++] = at(-4 + shift, 13);
  points[n++] = at(-4 + shift, -13);
  counts[figures++] = 2;
  if (kind == 3) {
    points[n++] = at(-4, 13);
    points[n++] = at(-4, -13);
    counts[figures++] = 2;
  }
  RysPolyPolygon(ctx, device, std::span(points).first(n), std::span(counts).first(figures));
  // Goes over the plate lines again with a thicker pen, so they stand out from the hatching.
  dc.SelectPen(platform::Pen::Solid(ctx.Units(2), color));
  RysMoveTo(ctx, device, points[18].x, points[18].y);
  RysLineTo(ctx, device, points[19].x, points[19].y);
  if (kind == 3) {
    RysMoveTo(ctx, device, points[20].x, points[20].y);
    RysLineTo(ctx, device, points[21].x, points[21].y);
  }
}

namespace {

void DrawNodeText(DrawingContext& ctx, platform::Dc* device, platform::Dc& measure, int nodeNumber,
                  platform::Color color, int weight) {
  const model::TWezelRec& node = ctx.Model->Node(nodeNumber);
  const std::int32_t h = ctx.FontSize(ctx.Options->HNumWz);
  FontPair fonts(ctx, device, measure, ArialFont(h, weight));
  SavedObjects saved(ctx, device);
  const platform::TextAlign oldAlign = saved.Dc().SetTextAlign(platform::kTaCenter | platform::kTaTop);
  RysSetTextColor(device, color);
  const std::string text = std::to_string(nodeNumber);
  const std::int32_t w = measure.GetTextExtent(text).cx;
  const Point p = ctx.WorldToDev(node.X, node.Y);
  // Puts the number up and to the left of the node, its near corner 4 units from the centre in
  // both directions. With w = 10, h = 12 and U = 1 the text spans 14 to 4 left of the node and 16
  // to 4 above it.
  const std::int32_t x = p.x - DevRound(w / 2.0 + 4 * ctx.U());
  const std::int32_t y = p.y - DevRound(h / 2.0 + 4 * ctx.U()) - h / 2;
  RysTextOut(ctx, device, measure, x, y, text);
  saved.Dc().SetTextAlign(oldAlign);
}

}  // namespace

void DrawNodeNumber(DrawingContext& ctx, platform::Dc* device, platform::Dc& measure, int nodeNumber,
                    platform::Color color) {
  DrawNodeText(ctx, device, measure, nodeNumber, color, platform::kFwNormal);
}

void DrawNodeLabel(DrawingContext& ctx, platform::Dc* device, platform::Dc& measure, int nodeNumber,
                   platform::Color color) {
  DrawNodeText(ctx, device, measure, nodeNumber, color, platform::kFwBold);
}

void DrawBarNumber(DrawingContext& ctx, platform::Dc* device, platform::Dc& measure, int barNumber,
                   platform::Color color) {
  const model::TModelTables& m = *ctx.Model;
  const model::TPretRec& bar = m.Bar(barNumber);
  const model::TWezelRec& a = m.Node(bar.NodeA);
  const model::TWezelRec& b = m.Node(bar.NodeB);
  const std::int32_t h = ctx.FontSize(ctx.Options->HNumPr);
  FontPair fonts(ctx, device, measure, ArialFont(h, platform::kFwBold));
  SavedObjects saved(ctx, device);
  const platform::TextAlign oldAlign = saved.Dc().SetTextAlign(platform::kTaCenter | platform::kTaTop);
  RysSetTextColor(device, color);
  const std::string text = std::to_string(barNumber);
  const std::int32_t w = measure.GetTextExtent(text).cx;
  const Point mid = ctx.WorldToDev((a.X + b.X) / 2, (a.Y + b.Y) / 2);
  // Moves the number off the bar to the right of the direction from A to B; the section labels
  // take the other side, so the two do not collide. On a horizontal bar with h = 12 the text
  // centre lies 8 below the line, on a vertical one its edge is 3 units beside it.
  const std::int32_t x = mid.x + DevRound((3 * ctx.U() + w / 2.0) * bar.SinA);
  const std::int32_t y = mid.y + DevRound(0.7 * h * bar.CosA) - h / 2;
  RysTextOut(ctx, device, measure, x, y, text);
  saved.Dc().SetTextAlign(oldAlign);
}

// Labels each bar near its middle with its section number, once if both ends share a section,
// otherwise with one label towards each end. Text state is set up once for the whole loop, and
// DrawSectionLabel changes just the background colour per label.
void DrawBarSectionLabels(DrawingContext& ctx, platform::Dc* device, platform::Dc& measure) {
  const model::TModelTables& m = *ctx.Model;
  const platform::Color text = DrawingContext::Rgb(ctx.Options->KolorTekst);
  const std::int32_t h = ctx.FontSize(ctx.Options->HNumPr);
  FontPair fonts(ctx, device, measure, ArialFont(h, platform::kFwBold));
  SavedObjects saved(ctx, device);
  platform::Dc& dc = saved.Dc();
  const platform::TextAlign oldAlign = dc.SetTextAlign(platform::kTaCenter | platform::kTaTop);
  const platform::BkMode oldMode = dc.SetBkMode(platform::BkMode::Opaque);
  const platform::Color oldBk = dc.State().bkColor;
  RysSetTextColor(device, text);
  dc.SelectPen(platform::Pen::Solid(0, text));
  dc.SelectBrush(platform::Brush::Null());
  const double u = ctx.U();
  for (int i = 1; i <= m.BarCount; ++i) {
    const model::TPretRec& bar = m.Bar(i);
    const model::TWezelRec& a = m.Node(bar.NodeA);
    const model::TWezelRec& b = m.Node(bar.NodeB);
    const Point mid = ctx.WorldToDev((a.X + b.X) / 2, (a.Y + b.Y) / 2);
    const double s = bar.SinA;
    const double c = bar.CosA;
    const std::string textA = std::to_string(bar.SectionA);
    const double wa = measure.GetTextExtent(textA).cx;
    if (bar.SectionA == bar.SectionB) {
      const std::int32_t x = mid.x - DevRound((3 * u + wa / 2) * s);
      const std::int32_t cy = mid.y - DevRound(0.8 * h * c);
      DrawSectionLabel(ctx, device, measure, textA, x, cy, h, Lightened(SectionLabelColor(ctx, bar.SectionA)));
      continue;
    }
    // The term with 0.8 * wa slides the label towards end A, and the one for B slides the other
    // way. On a horizontal bar with both texts 10 wide the centres are 16 apart, and the frames,
    // 14 wide each, stay separate.
    const std::int32_t xa = mid.x - DevRound((3 * u + wa / 2) * s + 0.8 * wa * c);
    const std::int32_t ya = mid.y - DevRound(0.8 * h * c - 0.6 * h * s);
    DrawSectionLabel(ctx, device, measure, textA, xa, ya, h, Lightened(SectionLabelColor(ctx, bar.SectionA)));
    const std::string textB = std::to_string(bar.SectionB);
    const double wb = measure.GetTextExtent(textB).cx;
    const std::int32_t xb = mid.x - DevRound((3 * u + wb / 2) * s - 0.8 * wb * c);
    const std::int32_t yb = mid.y - DevRound(0.8 * h * c + 0.6 * h * s);
    DrawSectionLabel(ctx, device, measure, textB, xb, yb, h, Lightened(SectionLabelColor(ctx, bar.SectionB)));
  }
  dc.SetBkColor(oldBk);
  dc.SetBkMode(oldMode);
  dc.SetTextAlign(oldAlign);
}

// Puts a chain of horizontal spans below the structure and a chain of vertical ones to its right,
// with the overall sizes where the two meet. Fewer than two nodes leave nothing to measure. The
// spans assume coordinate lists in ascending order: the first entry is taken as the lowest and the
// last as the highest.
void DrawDimensionLines(DrawingContext& ctx, platform::Dc* device, platform::Dc& measure) {
  const model::TModelTables& m = *ctx.Model;
  if (m.NodeCount < 2) return;
  std::vector<model::CoordPoint> nodes;
  nodes.reserve(static_cast<std::size_t>(m.NodeCount));
  for (int n = 1; n <= m.NodeCount; ++n) nodes.push_back({m.Node(n).X, m.Node(n).Y});
  const model::TCoordLists lists = model::MakeCoordLists(nodes, -2000, 2000, -2000, 2000);
  const model::CoordList& xs = lists.X;
  const model::CoordList& ys = lists.Y;
  if (xs.empty() || ys.empty()) return;

  const kernel::Parametry2DModel& o = *ctx.Options;
  const platform::Color color = DrawingContext::Rgb(o.KolorWymiar);
  const std::int32_t h = ctx.FontSize(o.HNumWym);
  const platform::Font normal = ArialFont(h);
  FontPair fonts(ctx, device, measure, normal);
  SavedObjects saved(ctx, device);
  platform::Dc& dc = saved.Dc();
  const platform::TextAlign oldAlign = dc.SetTextAlign(platform::kTaCenter | platform::kTaTop);
  const platform::BkMode oldMode = dc.SetBkMode(platform::BkMode::Opaque);
  const platform::Color oldBk = RysSetBkColor(device, DrawingContext::Rgb(o.KolorTla));
  RysSetTextColor(device, color);
  dc.SelectPen(platform::Pen::Solid(0, color));
  const double k = ctx.K();

  // The sum is made in 64 bits, so the margin cannot overflow a device coordinate before
  // SaturatedDev receives it.
  const std::int32_t l = SaturatedDev(std::int64_t{ctx.WorldToDevY(ys.front())} + ctx.Units(37));
  std::int32_t s = SaturatedDev(std::int64_t{ctx.WorldToDevX(xs.back())} + ctx.Units(52));
  if (xs.size() >= 2) {
    int level = 0;
    for (std::size_t i = 0; i < xs.size(); ++i) {
      const std::int32_t xi = ctx.WorldToDevX(xs[i]);
      if (i + 1 < xs.size()) {
        const double span = xs[i + 1] - xs[i];
        const std::string t = kernel::FloatToText(10, 3, span);
        RysMoveTo(ctx, device, xi, l);
        RysLineTo(ctx, device, ctx.WorldToDevX(xs[i + 1]), l);
        // The text width is estimated as 0.6 of its height per character: 5 characters at h = 12
        // need more than 36 device units. A span that is wide enough returns the text to the line
        // itself. A run of narrow ones moves it to levels 1, 2, 1, 2 and so on, so that neighbours
        // do not overlap.
        if (kernel::FloatSign(span * k - 0.6 * h * static_cast<double>(t.size())) > 0) {
          level = 0;
        } else if (level > 1) {
          --level;
        } else {
          ++level;
        }
        // At level 0 the text is centred on the line, and its opaque background interrupts it; a
        // further level lifts it by 0.9 of the height.
        RysTextOut(ctx, device, measure, ctx.WorldToDevX((xs[i] + xs[i + 1]) / 2),
                   l - DevRound(0.9 * level * h + 0.5 * h), t);
      }
      RysMoveTo(ctx, device, xi, l - ctx.Units(15));
      RysLineTo(ctx, device, xi, l + ctx.Units(10));
    }
    RysTextOut(ctx, device, measure, s - ctx.Units(10), l, "H=" + kernel::FloatToText(7, 3, xs.back() - xs.front()));
  }
  if (ys.size() >= 2) {
    for (std::size_t i = 0; i < ys.size(); ++i) {
      const std::int32_t yi = ctx.WorldToDevY(ys[i]);
      if (i + 1 < ys.size()) {
        const double span = ys[i + 1] - ys[i];
        const std::string t = kernel::FloatToText(10, 3, span);
        RysMoveTo(ctx, device, s, yi);
        RysLineTo(ctx, device, s, ctx.WorldToDevY(ys[i + 1]));
        const std::int32_t ymid = ctx.WorldToDevY((ys[i] + ys[i + 1]) / 2);
        // Compares the span with the text height turned into world length. For k = 20 and h = 12
        // that is 0.6, so a span of 0.4 gets a text 8 high.
        if (span - h / std::fabs(k) <= 1e-5) {
          // A span lower than the text: the text shrinks to the span.
          const std::int32_t small = std::max(1, DevRound(std::fabs(k) * span));
          fonts.Select(ArialFont(small));
          RysTextOut(ctx, device, measure, s, ymid - small / 2 + 1, t);
          // The normal font must return at once, for the following spans and the total below use
          // it.
          fonts.Select(normal);
        } else {
          RysTextOut(ctx, device, measure, s, ymid - h / 2, t);
        }
      }
      RysMoveTo(ctx, device, s - ctx.Units(20), yi);
      RysLineTo(ctx, device, s + ctx.Units(10), yi);
    }
    // Stands 0.9 of a text height above the horizontal total, at the same x, so the two are read
    // as a pair.
    RysTextOut(ctx, device, measure, s - ctx.Units(10), l - DevRound(0.9 * h),
               "V=" + kernel::FloatToText(7, 3, ys.back() - ys.front()));
  }
  RysSetBkColor(device, oldBk);
  dc.SetBkMode(oldMode);
  dc.SetTextAlign(oldAlign);
}

// Draws exaggerated shapes over the bars: a curve for the bow and a turned line for the sway, both
// if a bar has both. Imperfections of 1e-5 or less are treated as none.
void DrawImperfections(DrawingContext& ctx, platform::Dc* device) {
  const model::TModelTables& m = *ctx.Model;
  SavedObjects saved(ctx, device);
  saved.Dc().SelectPen(platform::Pen::Solid(ctx.Units(1), DrawingContext::Rgb(ctx.Options->KolorObciazenia)));
  for (int i = 1; i <= m.BarCount; ++i) {
    const model::TPretRec& bar = m.Bar(i);
    const model::TWezelRec& a = m.Node(bar.NodeA);
    const model::TWezelRec& b = m.Node(bar.NodeB);
    const double c = bar.CosA;
    const double s = bar.SinA;
    const double length = bar.Length;
    if (std::fabs(bar.BowImperfection) > 1e-5) {
      // Only the sign counts: the bow is 0.1 L high at mid-length.
      const double sign = bar.BowImperfection > 0 ? 1 : -1;
      RysMoveToW(ctx, device, a.X, a.Y);
      for (int j = 1; j <= 8; ++j) {
        const double t = j / 8.0;
        // A parabola with zeros at both ends: for L = 10 it gives 0.75 at t = 0.25 and 1 at t =
        // 0.5. A positive bow lies to the left of the direction from A to B, along (-s, c).
        const double e = sign * 0.4 * length * t * (1 - t);
        RysLineToW(ctx, device, a.X + t * length * c - e * s, a.Y + t * length * s + e * c);
      }
    }
    if (std::fabs(bar.SwayImperfection) > 1e-5) {
      // Sway too is drawn by sign alone. The ends move 0.1 L in opposite directions, so the line
      // crosses the bar at its middle: a positive sway on a bar from (0, 0) to (10, 0) runs from
      // (0, -1) to (10, 1).
      const double f = (bar.SwayImperfection > 0 ? 1 : -1) * 0.1 * length;
      RysMoveToW(ctx, device, a.X + f * s, a.Y - f * c);
      RysLineToW(ctx, device, b.X - f * s, b.Y + f * c);
    }
  }
}

}  // namespace framecalc::geometry
