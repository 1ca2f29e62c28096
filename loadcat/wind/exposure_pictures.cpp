/*
 * Draws the terrain section with its Ce profile, and the chart that divides structures by period
 * and damping. DrawEscarpment first has the model's escarpment values computed, then fits the
 * terrain into the left part of the canvas and uses the same vertical scale for the profile on the
 * right, so that heights line up across both. StoredEscarpmentPicture records that same drawing
 * into a metafile. The chart is independent of the model and takes its values as arguments.
 */
#include "loadcat/wind/exposure_pictures.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "framecalc/kernel/math_constants.h"
#include "loadcat/wind/drawing_routines.h"
#include "loadcat/wind/number_text.h"
#include "loadcat/wind/picture_frame.h"
#include "loadcat/wind/pressure_rules.h"
#include "loadcat/wind/scheme_drawing.h"
#include "platform/core/wmf_writer.h"

namespace loadcat::wind {

using platform::Point;

namespace {

int Px(double v) { return static_cast<int>(std::lround(v)); }

// The brush colour becomes the background of the text, so `back` should match what lies behind the
// dimension. The unit is raised to at least 1 because on a small canvas it comes in as 0 and the
// heads would vanish.
void GreenDimension(platform::Dc& dc, Point a, Point b, DimensionOrientation o, const std::string& text, int u,
                    int offset, platform::Color back) {
  dc.SelectPen(platform::Pen::Solid(1, kSchemeGreen));
  dc.SelectBrush(platform::Brush::Solid(back));
  DrawDimension(dc, a, b, kDimTextCentred | kDimTextOnLine, text, SchemeDimensionStyle(std::max(u, 1), offset), o);
}

}  // namespace

void DrawEscarpment(platform::Dc& dc, WindModel& m, const ExposureCanvas& c) {
  // This must come first: the drawing below reads Dz and CeBreaks from the model, which is why the
  // model is not const.
  ComputeEscarpment(m);
  SelectPictureFont(dc);
  dc.SetTextColor(platform::kBlack);
  dc.SetBkMode(platform::BkMode::Transparent);
  const platform::Color back = c.Stored ? platform::kWhite : c.BackColor;
  dc.SelectPen(platform::Pen::Solid(1, back));
  dc.SelectBrush(platform::Brush::Solid(back));
  dc.Rectangle({0, 0, c.Width, c.Height});
  if (!c.Stored) DrawSunkenEdge(dc, {0, 0, c.Width, c.Height});
  // The unit for sizes is a whole number of pixels: a longer side of 600 gives 4, and one below
  // 150 gives 0.
  const int u = std::max(c.Width, c.Height) / 150;

  const EscarpmentGeometry g = Escarpment(m);
  const double B = m.B;
  const double H = m.H;
  // The world: the crest at 0, the plateau to the right at height h.
  double xLeft = std::min(static_cast<double>(g.x), -static_cast<double>(g.s));
  double xRight = std::max(g.x + B, 0.0);
  // On a steep slope the view must also hold the end of the dotted line drawn later, which lies 4h
  // to the right of the slope's foot at −s.
  if (g.steep && g.h > 0) xRight = std::max(xRight, 4.0 * g.h - g.s);
  const double pad = std::max(2.0 * std::min<double>(g.h, g.s), 0.1 * (xRight - xLeft) + 1.0);
  xLeft -= pad;
  xRight += pad;
  const double top = std::max(g.base + H, static_cast<double>(g.h));
  const int partW = 5 * c.Width / 8;
  const int partH = c.Height - 4 * c.EditHeight;
  // One scale serves both directions, so slopes keep their true angle; the tighter fit wins. With
  // 480 usable pixels for a world 48 wide and 250 for a height of 20, the candidates are 10 and
  // 12.5, and 10 is taken. The lower limit of 1 on the height avoids dividing by zero.
  const double k = std::min((partW - 20) / (xRight - xLeft), (partH - 50) / std::max(top, 1.0));
  // Solved so that the scaled world sits in the middle of its part: xLeft lands at half of the
  // width left over.
  const int x0 = Px((partW - k * (xRight - xLeft)) / 2 - k * xLeft);
  const int yGround = Px(partH / 2.0 + k * top / 2 + 15);
  auto X = [&](double x) { return x0 + Px(k * x); };
  auto Y = [&](double z) { return yGround - Px(k * z); };

  // Terrain.
  std::vector<Point> ground{{X(xLeft), Y(0)}};
  // Without a slope length the face is vertical, so the foot and the crest share x = 0.
  if (g.s > 0) {
    ground.push_back({X(-g.s), Y(0)});
    ground.push_back({X(0), Y(g.h)});
  } else {
    ground.push_back({X(0), Y(0)});
    ground.push_back({X(0), Y(g.h)});
  }
  ground.push_back({X(xRight), Y(g.h)});
  ground.push_back({X(xRight), Y(0) + 6 * u});
  ground.push_back({X(xLeft), Y(0) + 6 * u});
  dc.SelectPen(platform::Pen::Solid(1, platform::kBlack));
  dc.SelectBrush(platform::Brush::Hatched(platform::HatchStyle::BDiagonal, platform::kBlack));
  dc.Polygon(ground);
  // The structure.
  const double sx = g.x;
  dc.SelectBrush(platform::Brush::Solid(platform::kWhite));
  // A rectangle leaves out its right and bottom edge, hence the extra pixel on both.
  dc.Rectangle({X(sx), Y(g.base + H), X(sx + B) + 1, Y(g.base) + 1});

  // Dimensions.
  const bool right = g.x >= 0;
  // Downwards the dimension stands right of its points, upwards left of them.
  const Point roof{right ? X(sx + B) : X(sx), Y(g.base + H)};
  const Point foot{roof.x, Y(g.base)};
  GreenDimension(dc, right ? roof : foot, right ? foot : roof, DimensionOrientation::Vertical, FormatNumber(H, "0.##"),
                 u, 6 * u, back);
  if (g.h > 0)
    GreenDimension(dc, {X(xRight - pad / 2), Y(g.h)}, {X(xRight - pad / 2), Y(0)}, DimensionOrientation::Vertical,
                   FormatNumber(g.h, "0.##"), u, 2 * u, back);
  if (g.x != 0) {
    const int yx = c.Height / 16;
    GreenDimension(dc, {X(0), yx}, {X(g.x), yx}, DimensionOrientation::Horizontal, FormatNumber(std::fabs(g.x), "0.##"),
                   u, 0, back);
  }
  if (g.s > 0) {
    // The slope angle: an arc at the foot, marked α.
    const int r = 8 * u + 8;
    const Point foot{X(-g.s), Y(0)};
    dc.SelectPen(platform::Pen::Solid(1, kSchemeGreen));
    dc.SelectBrush(platform::Brush::Null());
    // g.t is the tangent of the slope, so the arc ends where a ray at that angle leaves the circle
    // around the foot.
    const double a = std::atan(g.t);
    dc.Arc({foot.x - r, foot.y - r, foot.x + r, foot.y + r}, {foot.x + r, foot.y},
           {foot.x + Px(r * std::cos(a)), foot.y - Px(r * std::sin(a))});
    dc.SetTextColor(kSchemeGreen);
    dc.TextOut({foot.x + r + 2, foot.y - Px(r * std::sin(a / 2)) - 6}, "α");
    dc.SetTextColor(platform::kBlack);
  }
  if (g.steep && g.h > 0) {
    // The line climbs h over a length of 4h, a slope of 1 to 4, shown as a dotted replacement of
    // the steep face.
    dc.SelectPen(platform::Pen::Styled(platform::PenStyle::Dot, 1, platform::kBlack));
    dc.MoveTo({X(-g.s), Y(0)});
    dc.LineTo({X(4 * g.h - g.s), Y(g.h)});
    GreenDimension(dc, {X(-g.s), 15 * c.Height / 16}, {X(4 * g.h - g.s), 15 * c.Height / 16},
                   DimensionOrientation::Horizontal, "4 x " + FormatNumber(g.h, "0.##"), u, 0, back);
  }

  // The axis of z from the notional ground level under the structure.
  const double dz = m.Dz;
  // The zero of z lies dz below the structure's base: with a base at 5 and dz = 3 it is at 2, and
  // z = dz falls on the base.
  const double zero = g.base - dz;
  const int axisX = partW + 10;
  const int zTop = Y(zero + std::max(static_cast<double>(m.CeBreaks[9]), H + dz));
  dc.SelectPen(platform::Pen::Solid(1, platform::kBlack));
  dc.MoveTo({axisX, Y(zero)});
  dc.LineTo({axisX, zTop - 10});
  dc.TextOut({axisX - 10, zTop - 22}, "z");
  dc.TextOut({axisX - 4, zTop - 16}, "o");
  if (dz > 0)
    GreenDimension(dc, {axisX, Y(zero + dz)}, {axisX, Y(zero)}, DimensionOrientation::Vertical, "Δz", u, 4 * u, back);

  // The Ce profile.
  const char letter = TerrainLetter(m);
  // A structure no taller than twice L gets one Ce for its whole height, taken at its top. L is
  // tested first, so a zero length never divides.
  const bool constant = m.L > 0 && m.H / m.L <= 2;
  const double ceConst = ExposureFactor(letter, static_cast<float>(H + dz), m.Az1);
  auto ceAt = [&](double z) {
    if (constant) return ceConst;
    // Heights below the base take the value at the base, so the profile runs straight down there.
    return static_cast<double>(ExposureFactor(letter, static_cast<float>(std::max(z, dz)), m.Az1));
  };
  const int available = c.Width - axisX - 20;
  // The width left of the axis's far side is shared out so that the Ce of break 8 plus 0.2 fills
  // it: 240 pixels and a Ce of 2.2 give 100 pixels per unit.
  const double scale = available / (ceAt(m.CeBreaks[8]) + 0.2);
  std::vector<Point> profile{{axisX, Y(zero)}};
  for (float b : m.CeBreaks) profile.push_back({axisX + Px(scale * ceAt(b)), Y(zero + b)});
  profile.push_back({axisX, Y(zero + m.CeBreaks[9])});
  dc.SelectPen(platform::Pen::Styled(platform::PenStyle::Dot, 1, kSchemeBlue));
  dc.SelectBrush(platform::Brush::Hatched(platform::HatchStyle::Horizontal, kSchemeBlue));
  dc.Polygon(profile);
  dc.SetTextColor(platform::kBlack);
  float last = -1;
  for (float b : m.CeBreaks) {
    // Neighbouring breaks can coincide; their label is written once.
    if (b == last) continue;
    last = b;
    dc.TextOut({axisX + Px(scale * ceAt(b)) + 3, Y(zero + b) - 6}, FormatNumber(ceAt(b), "0.##"));
  }
  // The model's Z counts from the structure's base, whereas the axis starts dz lower, so dz is
  // added before both the lookup and the drawing.
  const double zNow = m.Z + dz;
  dc.SelectPen(platform::Pen::Solid(3, kSchemeGreen));
  dc.MoveTo({axisX, Y(zero + zNow)});
  dc.LineTo({axisX + Px(scale * ceAt(zNow)), Y(zero + zNow)});
  dc.SetTextColor(kSchemeGreen);
  dc.TextOut({axisX + 4, Y(zero + zNow) - 14}, FormatNumber(ceAt(zNow), "0.00"));
}

std::string StoredEscarpmentPicture(WindModel& m, int width, int height) {
  platform::WmfWriter writer;
  // The window is set before drawing so that the record carries the coordinate range its pixels
  // refer to.
  writer.SetWindowOrg(0, 0);
  writer.SetWindowExt(width, height);
  ExposureCanvas canvas;
  canvas.Width = width;
  canvas.Height = height;
  canvas.Stored = true;
  DrawEscarpment(writer, m, canvas);
  return writer.Bytes();
}

void DrawDeltaVsTChart(platform::Dc& dc, int width, int height, double T, double delta, platform::Color backColor) {
  SelectPictureFont(dc);
  dc.SelectPen(platform::Pen::Solid(1, backColor));
  dc.SelectBrush(platform::Brush::Solid(backColor));
  dc.Rectangle({0, 0, width, height});
  dc.SetBkMode(platform::BkMode::Transparent);
  dc.SetTextColor(platform::kBlack);
  const int th = dc.GetTextExtent("My").cy;
  int left = th + dc.GetTextExtent(" 0,30 ").cx + 3;
  int bottom = height - (2 * th + 3);
  const int right = width - th;
  int top = th / 2;
  // The grid has six whole-pixel divisions each way. What the division leaves over moves the left
  // edge inwards and is split between top and bottom: a width of 305 gives steps of 50 and shifts
  // the left edge by 5.
  const int dx = (right - left) / 6;
  const int dy = (bottom - top) / 6;
  left += (right - left) - 6 * dx;
  const int remY = (bottom - top) - 6 * dy;
  bottom -= remY / 2;
  top = bottom - 6 * dy;
  DrawSunkenEdge(dc, {left - 2, top - 2, left + 6 * dx + 2, bottom + 2});
  // One division stands for 0.5 s across and 0.05 upwards, so the axes reach 3 s and 0.30. The
  // tick labels below repeat these steps and must change with them.
  auto X = [&](double t) { return left + Px(t / 0.5 * dx); };
  auto Y = [&](double d) { return bottom - Px(d / 0.05 * dy); };
  dc.SelectPen(platform::Pen::Solid(1, platform::RGB(0, 128, 0)));
  dc.SelectBrush(platform::Brush::Solid(platform::RGB(0, 128, 0)));
  dc.Rectangle({left, top, left + 6 * dx + 1, bottom + 1});
  // The whole field was painted green first; this red polygon covers the susceptible part. It goes
  // round the right and bottom edges, follows the limit from T = 0 to 0.32, then runs straight to
  // the top edge at T = 2.35.
  std::vector<Point> region{{left + 6 * dx, top}, {left + 6 * dx, bottom}, {left, bottom}};
  for (double t : {0.0, 0.235, 0.252, 0.269, 0.286, 0.303, 0.32})
    region.push_back({X(t), Y(SusceptibilityLimit(static_cast<float>(t)))});
  region.push_back({X(2.35), top});
  dc.SelectPen(platform::Pen::Solid(1, kSchemeBlue));
  dc.SelectBrush(platform::Brush::Solid(platform::RGB(255, 0, 0)));
  dc.Polygon(region);
  dc.SelectPen(platform::Pen::Styled(platform::PenStyle::Dot, 1, platform::kBlack));
  for (int i = 0; i <= 6; ++i) {
    dc.MoveTo({left + i * dx, top});
    dc.LineTo({left + i * dx, bottom});
    dc.MoveTo({left, bottom - i * dy});
    dc.LineTo({left + 6 * dx, bottom - i * dy});
    dc.SetTextAlign(platform::kTaCenter | platform::kTaTop);
    dc.TextOut({left + i * dx, bottom + 3}, FormatNumber(0.5 * i, "0.0"));
    dc.SetTextAlign(platform::kTaRight | platform::kTaTop);
    dc.TextOut({left - 3, bottom - i * dy - th / 2}, FormatNumber(0.05 * i, "0.00"));
  }
  dc.SetTextAlign(platform::kTaCenter | platform::kTaTop);
  dc.TextOut({left + 3 * dx, bottom + th + 3}, "Okres drgań własnych, T [s]");
  const std::string vertical = "Log. dekrement tłumienia, Δ [-]";
  dc.SetTextAlign(platform::kTaLeft | platform::kTaTop);
  // The text is turned by 90 degrees and reads upwards, so it starts half its length below the
  // middle of the grid.
  TextOutRotated(dc, vertical, 1, 900, (top + bottom) / 2 + dc.GetTextExtent(vertical).cx / 2);
  dc.SetTextAlign(platform::kTaLeft | platform::kTaTop);
  // Each label is written on the colour of its own region, which hides the grid lines behind it.
  dc.SetBkMode(platform::BkMode::Opaque);
  dc.SetBkColor(platform::RGB(255, 0, 0));
  dc.TextOut({left + Px(3.5 * dx), bottom - Px(2.5 * dy)}, "Podatne");
  dc.SetBkColor(platform::RGB(0, 128, 0));
  dc.TextOut({left + Px(1.5 * dx), bottom - Px(3.5 * dy)}, "Niepodatne");
  dc.SetBkMode(platform::BkMode::Transparent);
  const Point at{X(T), Y(delta)};
  const int r = std::max(dx / 10, 1);
  dc.SelectPen(platform::Pen::Solid(1, platform::kBlack));
  dc.SelectBrush(platform::Brush::Solid(platform::RGB(255, 255, 0)));
  // The extra pixel on the right and bottom, which the ellipse leaves out, keeps the marker
  // centred on the point.
  dc.Ellipse({at.x - r, at.y - r, at.x + r + 1, at.y + r + 1});
  dc.MoveTo({at.x - 2 * r, at.y});
  dc.LineTo({at.x + 2 * r + 1, at.y});
  dc.MoveTo({at.x, at.y - 2 * r});
  dc.LineTo({at.x, at.y + 2 * r + 1});
}

}  // namespace loadcat::wind
