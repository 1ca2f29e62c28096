/*
 * Draws the cross-section's contents: bars with their labels, picked edges, force symbols and the
 * compressed area. Most functions convert section points with Dev and keep their pens and brushes
 * inside a SavedDc, so a caller's selections survive. Highlights are drawn in XOR mode over what
 * is already there, which makes them depend on drawing order and lets a repeated call remove them.
 * A negative bar diameter marks a highlighted bar, so sizes are taken from the absolute value. The
 * labels are laid out in two passes, first measuring and then drawing, because each side's labels
 * are centred as a block.
 */
#include "rcdesign/drawing/section_drawing.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "framecalc/kernel/float_text.h"
#include "framecalc/sections/section.h"
#include "rcdesign/drawing/draw_support.h"

namespace rcdesign {

namespace fk = framecalc::kernel;
using namespace rcdesign::drawing;

namespace {

// The radius is scaled by the x scale alone, so a bar stays a circle on the device.
platform::Rect BarBox(const TPretZbr& bar) {
  return CircleBox(Dev(bar.Centre.x, bar.Centre.y), DevLength(std::fabs(bar.Diameter) / 2));
}

// The arrows in device units before scaling, x along the arrow.
constexpr std::array<fk::PointF, 13> kMomentArrow{{{0, 0},
                                                   {0, 2},
                                                   {50, 2},
                                                   {50, 6},
                                                   {65, 0},
                                                   {65, 6},
                                                   {80, 0},
                                                   {65, -6},
                                                   {65, 0},
                                                   {50, -6},
                                                   {50, -2},
                                                   {0, -2},
                                                   {0, 0}}};
// One head with its tip at 65, where the moment arrow carries a second head out to 80. The first
// point is repeated at the end to close the shape.
constexpr std::array<fk::PointF, 9> kForceArrow{
    {{0, 0}, {0, 2}, {50, 2}, {50, 6}, {65, 0}, {50, -6}, {50, -2}, {0, -2}, {0, 0}}};

// The angle of the unit vector (c, s), as the half-angle formula gives it.
double VectorAngle(double c, double s) {
  // The half-angle formula divides by s, so the two directions along the x axis are settled first.
  // Otherwise tan(φ/2) = (1 - c) / s keeps the sign of s: (0, 1) gives π/2 and (0, -1) gives -π/2.
  if (s == 0) return c <= 0 ? -std::numbers::pi : 0;
  return 2 * std::atan((1 - c) / s);
}

// The arrow at the device point `at`, scaled by `scale` and pointing along
// the section's vector (vx, vy); a vector of 0 leaves it a point.
template <std::size_t N>
void DrawArrow(platform::Dc& dc, const std::array<fk::PointF, N>& shape, platform::Point at, double vx, double vy,
               double scale) {
  const double m = std::hypot(vx, vy);
  const double angle = m > 0 ? VectorAngle(vx / m, vy / m) : 0;
  if (m == 0) scale = 0;
  platform::PointList points;
  points.reserve(N);
  const double c = std::cos(angle), s = std::sin(angle);
  for (const fk::PointF& p : shape) {
    // Device y runs down: the section's direction (c, s) is (c, -s) there.
    const double x = p.x * scale, y = p.y * scale;
    // For a vector pointing up, c = 0 and s = 1, so the shape's point (50, 0) moves to (0, -50),
    // which is up on the device.
    points.push_back({at.x + static_cast<std::int32_t>(std::lround(x * c + y * s)),
                      at.y + static_cast<std::int32_t>(std::lround(-x * s + y * c))});
  }
  dc.Polygon(points);
}

}  // namespace

void DrawBar(const TPretZbr& bar, platform::Dc& dc) {
  {
    const SavedDc saved(dc);
    // Present bars are filled discs, or rings for Part 3 and 5. An absent bar is painted as a disc
    // of background colour without an outline, which wipes out what was there.
    if (bar.Present != 0) {
      dc.SelectPen(platform::Pen::Solid(1, TextColour()));
      dc.SelectBrush(bar.Part == 3 || bar.Part == 5 ? platform::Brush::Null() : platform::Brush::Solid(TextColour()));
    } else {
      dc.SelectPen(platform::Pen::Null());
      dc.SelectBrush(platform::Brush::Solid(BackgroundColour()));
    }
    dc.Ellipse(BarBox(bar));
  }
  // Comes last because XOR acts on the pixels of the bar just drawn.
  if (bar.Diameter < 0) DrawBarXor(bar, dc);
}

// Drawing the same bar a second time takes the highlight away again, as long as nothing was
// painted over it in between.
void DrawBarXor(const TPretZbr& bar, platform::Dc& dc) {
  const SavedDc saved(dc);
  dc.SelectPen(platform::Pen::Solid(1, HighlightColour()));
  dc.SelectBrush(platform::Brush::Solid(HighlightColour()));
  dc.SetRasterOp(platform::RasterOp::XorPen);
  dc.Ellipse(BarBox(bar));
}

void DrawBarInSection(const TPretZbr& bar, platform::Dc& dc) {
  // Only bars with a negative Edge are drawn here, as rings filled with the background colour.
  if (bar.Edge >= 0) return;
  {
    const SavedDc saved(dc);
    dc.SelectPen(platform::Pen::Solid(1, TextColour()));
    dc.SelectBrush(platform::Brush::Solid(BackgroundColour()));
    dc.Ellipse(BarBox(bar));
  }
  if (bar.Diameter < 0) DrawBarXor(bar, dc);
}

void DrawSectionBars(platform::Dc& dc, const TZCollection& bars) {
  for (const auto& bar : bars) DrawBar(*bar, dc);
}

void DrawEdgeXor(const TEdge& edge, platform::Dc& dc, const OutlinePoints& points, int penWidth,
                 const TPretZbrList& newBars) {
  // Vertices count from 1, and the edge also reads v + 1. The clamp keeps that index from going
  // past kOutlinePointCount.
  const int v = std::clamp<int>(edge.Vertex, 1, kOutlinePointCount - 1);
  {
    const SavedDc saved(dc);
    // On background pixels this XOR colour shows as the highlight colour, and a second call brings
    // the background back.
    dc.SelectPen(platform::Pen::Solid(penWidth, HighlightColour() ^ BackgroundColour()));
    dc.SetRasterOp(platform::RasterOp::XorPen);
    dc.MoveTo(Dev(points[static_cast<std::size_t>(v)].x, points[static_cast<std::size_t>(v)].y));
    dc.LineTo(Dev(points[static_cast<std::size_t>(v + 1)].x, points[static_cast<std::size_t>(v + 1)].y));
  }
  // The XOR line may run through the new bars, so they are drawn again after it.
  for (const auto& bar : newBars) DrawBarInSection(*bar, dc);
}

void DrawInsetOutlineDotted(platform::Dc& dc, const OutlinePoints& points, const TEdgeList& edges) {
  const SavedDc saved(dc);
  dc.SelectPen(platform::Pen::Styled(platform::PenStyle::Dot, 1, TextColour()));
  dc.SelectBrush(platform::Brush::Null());
  for (const auto& edge : edges) {
    // Only Part 0 edges are drawn. The range test keeps Vertex + 1 within the same bound as the
    // clamp in DrawEdgeXor.
    if (edge->Part != 0 || edge->Vertex < 1 || edge->Vertex >= kOutlinePointCount) continue;
    const Point2& a = points[edge->Vertex];
    const Point2& b = points[edge->Vertex + 1u];
    dc.MoveTo(Dev(a.x, a.y));
    dc.LineTo(Dev(b.x, b.y));
  }
}

void DrawForceSymbols(platform::Dc& dc, const SectionStateRec& state) {
  const SavedDc saved(dc);
  const double u = TextScale();
  dc.SelectPen(platform::Pen::Solid(Units(1), DiagramColour()));
  dc.SelectBrush(platform::Brush::Null());
  const platform::Point origin = Dev(0, 0);
  DrawArrow(dc, kMomentArrow, origin, state.Mx, state.My, 0.75 * u);
  // The shear vector's angle takes V1 as its sine and V2 as its cosine.
  DrawArrow(dc, kForceArrow, origin, state.ForceV2, state.ForceV1, 0.75 * u);
  const std::int32_t radius = Units(4);
  // The point where the axial force alone would give the same moments: x = -My / N, y = Mx / N. It
  // is filled for a negative N and hollow for a positive one; for N = 0 there is no such point and
  // nothing is drawn.
  if (state.N != 0) {
    dc.SelectBrush(state.N < 0 ? platform::Brush::Solid(DiagramColour()) : platform::Brush::Null());
    dc.Ellipse(CircleBox(Dev(-state.My / state.N, state.Mx / state.N), radius));
  }
  // The same point from the Force values, always hollow. The factor 1000 brings the quotient to
  // the section's units.
  if (state.ForceN != 0) {
    dc.SelectBrush(platform::Brush::Null());
    dc.Ellipse(CircleBox(Dev(-1000 * state.ForceM2 / state.ForceN, 1000 * state.ForceM1 / state.ForceN), radius));
  }
}

// A single bar gets no count. The blanks are part of the measured width, so they keep neighbouring
// labels apart.
std::string BarLabelText(int count, double diameter, const char* sign) {
  const std::string d = fk::FloatToTextRight(2, 0, diameter);
  if (count == 1) return "  " + std::string(sign) + d + " ";
  return " " + fk::FloatToTextRight(3, 0, count) + sign + d + " ";
}

void DrawBarLabels(platform::Dc& dc, const platform::Dc& measure, const framecalc::sections::TPrzekroj& section,
                   const TZCollection& bars) {
  const double xmin = section.MinX, xmax = section.MaxX, ymin = section.MinY, ymax = section.MaxY;
  const double depth = ymax - ymin, width = xmax - xmin;
  const bool round = !section.Profiles.empty() && section.Profiles.front()->FKsztalt == 'R';
  // Bars at or below ylow belong to the bottom, those at or above yhigh to the top. For a section
  // more than twice as wide as deep both limits stay 0, so each bar goes to the top or bottom and
  // the sides get no labels.
  double ylow = 0, yhigh = 0;
  if (round) {
    // (2 - √2) / 4 of the depth is r·(1 - cos 45°), which gives each side a quarter of the circle:
    // 58.6 mm for a depth of 400.
    ylow = ymin + (2 - std::sqrt(2.0)) * depth / 4;
    yhigh = ymax - (2 - std::sqrt(2.0)) * depth / 4;
  } else if (!(width / 2 > depth)) {
    ylow = ymin + depth / 8;
    yhigh = ymax - depth / 8;
  }
  // Sides are 0 top, 1 bottom, 2 left, 3 right. The bottom is tested first, so it wins when a bar
  // meets both limits.
  const auto sideOf = [&](const TPretZbr& bar) {
    if (bar.Centre.y <= ylow) return 1;
    if (bar.Centre.y >= yhigh) return 0;
    return bar.Centre.x > 0 ? 3 : 2;
  };

  const SavedDc saved(dc);
  platform::Font font;
  font.face = "ARIAL";
  const bool screen = &dc == &measure;
  font.height = fk::ZoomFontSize(fk::Parametry2D().HNumWym, (screen ? 1.25 : 0.75) * TextScale());
  // A metafile carries 8-bit text, which has no "⌀".
  if (!screen) font.charSet = platform::kAnsiCharset;
  const char* sign = screen ? kDiameterSign : kMetafileDiameterSign;
  dc.SelectFont(font);
  dc.SetTextColor(TextColour());
  dc.SetBkMode(platform::BkMode::Transparent);
  dc.SelectPen(platform::Pen::Solid(1, TextColour()));
  // Sizes come from `measure`, not from the device drawn on, so the layout of a report picture
  // follows the reference device.
  const platform::TextMetrics metrics = measure.Measure().Metrics(font);
  const double lineHeight = WorldLength(metrics.height);

  for (int side = 0; side < 4; ++side) {
    // The side's distinct diameters in the order met, with their counts.
    struct Label {
      double Diameter;
      int Count;
      std::string Text;
      double Width;
    };
    std::vector<Label> labels;
    for (const auto& bar : bars) {
      // The leader loop below repeats this filter; the two must stay the same, or a label's count
      // would differ from the number of its leader lines.
      if (bar->Present == 0 || bar->Part == 3 || bar->Part == 5 || sideOf(*bar) != side) continue;
      const double d = std::fabs(bar->Diameter);
      // Exact comparison: diameters that differ at all get separate labels.
      auto it = std::find_if(labels.begin(), labels.end(), [&](const Label& l) { return l.Diameter == d; });
      if (it == labels.end()) {
        labels.push_back({d, 1, {}, 0});
      } else {
        ++it->Count;
      }
    }
    if (labels.empty()) continue;
    double total = 0;
    for (Label& l : labels) {
      l.Text = BarLabelText(l.Count, l.Diameter, sign);
      l.Width = WorldLength(measure.Measure().Extent(font, l.Text).cx);
      // Top and bottom labels stand side by side and add up their widths; left and right labels
      // are stacked and add up line heights.
      total += side < 2 ? l.Width : lineHeight;
    }
    // Starts at the left end of the row or the top of the stack. Widths of 60 and 40 about a
    // centre of 0 start at -50 and put the label centres at -20 and 30.
    double along = side < 2 ? (xmin + xmax) / 2 - total / 2 : (ymin + ymax) / 2 + total / 2;
    for (const Label& l : labels) {
      // The label's reference point and where the leader lines end.
      double x = 0, y = 0, leaderX = 0, leaderY = 0;
      platform::TextAlign align = platform::kTaCenter | platform::kTaBaseline;
      switch (side) {
        case 0:
          x = along + l.Width / 2;
          y = ymax + depth / 8;
          leaderX = x;
          leaderY = y;
          along += l.Width;
          break;
        case 1:
          x = along + l.Width / 2;
          y = ymin - depth / 8;
          align = platform::kTaCenter | platform::kTaTop;
          leaderX = x;
          leaderY = y;
          along += l.Width;
          break;
        case 2:
          x = xmin - width / 8;
          y = along;
          align = platform::kTaRight | platform::kTaTop;
          leaderX = x;
          // The text hangs from its top edge here, so the leader aims half a line lower, at the
          // middle of the text.
          leaderY = y - lineHeight / 2;
          along -= lineHeight;
          break;
        default:
          x = xmax + width / 8;
          y = along;
          align = platform::kTaLeft | platform::kTaTop;
          leaderX = x;
          leaderY = y - lineHeight / 2;
          along -= lineHeight;
          break;
      }
      dc.SetTextAlign(align);
      dc.TextOut(Dev(x, y), l.Text);
      for (const auto& bar : bars) {
        if (bar->Present == 0 || bar->Part == 3 || bar->Part == 5 || sideOf(*bar) != side ||
            std::fabs(bar->Diameter) != l.Diameter) {
          continue;
        }
        dc.MoveTo(Dev(bar->Centre.x, bar->Centre.y));
        dc.LineTo(Dev(leaderX, leaderY));
      }
    }
  }
}

void DrawCompressionZone(platform::Dc& dc, const DesignContext& context, platform::Color colour,
                         const SectionStateRec& state) {
  // The second set of segments is not drawn on its own: an empty first set ends the call.
  if (context.ZoneSegments.empty()) return;
  const SavedDc saved(dc);
  const auto shade = [colour](int add) {
    // Averages each channel with a grey level: 0 becomes 64 and 255 becomes 191 for 128, so the
    // result fits a byte. Using 96 instead gives the darker shade.
    return platform::RGB(static_cast<std::uint8_t>((platform::GetRValue(colour) + add) / 2),
                         static_cast<std::uint8_t>((platform::GetGValue(colour) + add) / 2),
                         static_cast<std::uint8_t>((platform::GetBValue(colour) + add) / 2));
  };
  const platform::Brush light = platform::Brush::Solid(shade(128));
  const platform::Brush darker = platform::Brush::Solid(shade(96));
  const platform::Brush background = platform::Brush::Solid(BackgroundColour());
  dc.SelectPen(platform::Pen::Null());
  // The start points of the segments with the same Part form one polygon. Part 0 is filled with
  // the given brush and later parts with the background, which cuts them out as holes, so they
  // must be painted after it.
  const auto fill = [&](const TOdcinekList& segments, const platform::Brush& first) {
    if (segments.empty()) return;
    // The last segment's Part sets how far the loop runs, so the list has to end with its highest
    // Part.
    const int lastPart = segments.back()->Part;
    platform::PointList polygon;
    for (int part = 0; part <= lastPart; ++part) {
      polygon.clear();
      for (const auto& s : segments) {
        // A polygon takes at most 30 points; further segments of that part are left out.
        if (s->Part == part && polygon.size() < 30) polygon.push_back(Dev(s->X1, s->Y1));
      }
      if (polygon.empty()) continue;
      dc.SelectBrush(part == 0 ? first : background);
      dc.Polygon(polygon);
    }
  };
  fill(context.ZoneSegments, light);
  // Painted second, so the darker area lies on top of the light one where they overlap.
  fill(context.ZoneSegments2, darker);
  // A PFc of exactly (0, 0) counts as no resultant and gets no mark.
  if (state.PFc.x != 0 || state.PFc.y != 0) {
    dc.SelectBrush(background);
    dc.Ellipse(CircleBox(Dev(state.PFc.x, state.PFc.y), Units(3)));
  }
}

}  // namespace rcdesign
