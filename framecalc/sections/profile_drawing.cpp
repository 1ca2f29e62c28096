// Drawing profiles, their dimension sketches and their description texts.
#include "framecalc/sections/profile_drawing.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "framecalc/kernel/float_text.h"
#include "framecalc/kernel/resource_text.h"
#include "framecalc/kernel/world_mapping.h"
#include "framecalc/sections/profile_internal.h"
#include "framecalc/sections/profile_shapes.h"

namespace framecalc::sections {

using kernel::FloatToText;
using kernel::WorldToDevX;
using kernel::WorldToDevY;

// The one set of colours that the drawing here reads, created on first use. The reference is to
// shared state: a colour changed through it holds for every later drawing until
// ResetProfileDrawColors.
ProfileColors& ProfileDrawColors() {
  static ProfileColors colors;
  return colors;
}

void ResetProfileDrawColors() { ProfileDrawColors() = ProfileColors{}; }

namespace {

double TextScale() { return kernel::WorldMapping().WorldTextScale; }

platform::Point Dev(const kernel::PointF& p) { return {WorldToDevX(p.x), WorldToDevY(p.y)}; }

// Device arithmetic saturates as the device mapping does: a profile far out
// or a scale far up gives coordinates at the edge of the range, never a
// wrapped or undefined one.
constexpr double kDeviceLimit = 2147483647.0;

// NaN is answered first, as it would fail the range test and reach RoundInt. The lower limit is
// -2147483647, so a result can be negated without overflow, which AnchorCircle does with its
// radius.
std::int32_t Pixels(double v) {
  if (std::isnan(v)) return 0;
  if (std::fabs(v) >= kDeviceLimit) return v > 0 ? 2147483647 : -2147483647;
  return detail::RoundInt(v);
}

// Added in 64 bits and then clamped: 2147483640 shifted by 20 stays at 2147483647 instead of
// wrapping to a negative coordinate.
std::int32_t Shifted(std::int32_t c, std::int64_t by) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(std::int64_t{c} + by, -2147483647, 2147483647));
}

// Device points from..to of a placed outline.
platform::PointList DevPoints(const TOutline& p, int from, int to) {
  platform::PointList points;
  for (int i = from; i <= to; ++i) points.push_back(Dev(p[i]));
  return points;
}

// The box of a circle in world units.
platform::Rect CircleBox(double cx, double cy, double r) {
  return {WorldToDevX(cx - r), WorldToDevY(cy + r), WorldToDevX(cx + r), WorldToDevY(cy - r)};
}

// Anchor circle, radius round(4·ts) pixels, with the pen selected.
void AnchorCircle(platform::Dc& dc, double x, double y) {
  const std::int32_t r = Pixels(4 * TextScale());
  const std::int32_t X = WorldToDevX(x), Y = WorldToDevY(y);
  dc.Ellipse({Shifted(X, -r), Shifted(Y, -r), Shifted(X, r), Shifted(Y, r)});
}

// The two centroidal axes: dotted, inverting.
void DrawAxes(platform::Dc& dc, const TOutline& p) {
  // The Not mode inverts what is already drawn, so the axes show on fill and background alike; the
  // transparent mode leaves the gaps between the dots untouched. The raster mode ends as CopyPen
  // whatever it was before, so a caller using another mode has to set it again afterwards.
  const platform::Pen old = dc.SelectPen(platform::Pen::Styled(platform::PenStyle::Dot, 0, ProfileDrawColors().KolorWymiar));
  dc.SetBkMode(platform::BkMode::Transparent);
  dc.SetRasterOp(platform::RasterOp::Not);
  dc.MoveTo(Dev(p[p.N - 4]));
  dc.LineTo(Dev(p[p.N - 3]));
  dc.MoveTo(Dev(p[p.N - 2]));
  dc.LineTo(Dev(p[p.N - 1]));
  dc.SetRasterOp(platform::RasterOp::CopyPen);
  dc.SelectPen(old);
}

// A zero or negative area takes the background colour, which is how a hole shows as empty;
// DrawSample sets FPole to 1 to get the material's colour.
platform::Color FillColor(const TProfil& p) {
  return detail::Sign(p.FPole) < 1 ? ProfileDrawColors().KolorTla : detail::MaterialFillColor(p.FMaterial);
}

// The highlight: an XOR pen in the highlight colour around `draw`, then the
// anchor circle; drawing it twice restores the picture.
template <typename Draw>
void DrawHighlighted(platform::Dc& dc, double textScale, double anchorX, double anchorY, Draw draw) {
  // The old pen, brush and mode are kept here and not in `draw`, which may select pens of its own,
  // as TProfil's does. A second call cancels the first only if placement, scale and colours are
  // the same both times.
  const platform::Pen oldPen =
      dc.SelectPen(platform::Pen::Solid(Pixels(textScale), ProfileDrawColors().KolorWyroznione));
  const platform::Brush oldBrush = dc.SelectBrush(platform::Brush::Null());
  const platform::RasterOp oldOp = dc.SetRasterOp(platform::RasterOp::XorPen);
  draw();
  AnchorCircle(dc, anchorX, anchorY);
  dc.SetRasterOp(oldOp);
  dc.SelectPen(oldPen);
  dc.SelectBrush(oldBrush);
}

// The outline: the text-colour pen of the given style around `draw`, then the axes.
template <typename Draw>
void DrawOutlined(platform::Dc& dc, platform::PenStyle penStyle, double textScale, const TOutline& p, Draw draw) {
  // A null brush leaves the fill visible, so the outline can go over DrawFill's result. The axes
  // come last because they invert the outline where they cross it.
  const platform::Brush oldBrush = dc.SelectBrush(platform::Brush::Null());
  const platform::Pen oldPen =
      dc.SelectPen(platform::Pen::Styled(penStyle, Pixels(textScale), ProfileDrawColors().KolorTekst));
  draw();
  DrawAxes(dc, p);
  dc.SelectPen(oldPen);
  dc.SelectBrush(oldBrush);
}

}  // namespace

// The base operations work on the polygon 3..N-5.

void TProfil::DrawName(platform::Dc& dc, int number) {
  // PlacedOutline also refreshes the anchor, so drawing changes the profile and these methods
  // cannot be const.
  const TOutline p = PlacedOutline();
  if (p.N < 2) return;
  const double ts = TextScale();
  const double xs = kernel::WorldMapping().WorldScaleX;
  const std::int32_t c = Pixels(11 * ts);
  platform::Font font;
  font.face = "ARIAL";
  font.height = c;
  font.charSet = platform::kAnsiCharset;
  const platform::Font oldFont = dc.SelectFont(font);
  dc.SetTextAlign(platform::kTaCenter);
  dc.SetBkMode(platform::BkMode::Transparent);
  dc.SetTextColor(ProfileDrawColors().KolorTekst);
  const kernel::PointF p1 = p[1];
  const kernel::PointF label = p[p.N];
  const double dx = label.x - p1.x, dy = label.y - p1.y;
  const double length = std::hypot(dx, dy);
  kernel::PointF at;
  // c / xs is the text height in world units. With c = 11 and xs = 0.5 three heights are 66: a
  // label point 40 from the centroid puts the number at 40 + 22 = 62, one 100 away puts it
  // halfway, at 50.
  if (3.0 * c / xs >= length) {
    // Close to the centroid: one text height beyond the label point.
    at = label;
    // At distance zero there is no direction to move in and the division would have no result, so
    // the label point itself is used.
    if (length > 0) {
      at.x += dx * (c / xs) / length;
      at.y += dy * (c / xs) / length;
    }
  } else {
    at = {(p1.x + label.x) / 2, (p1.y + label.y) / 2};
  }
  dc.TextOut({WorldToDevX(at.x), Shifted(WorldToDevY(at.y), c / 2)}, FloatToText(5, 0, number));
  dc.SelectFont(oldFont);
}

void TProfil::DrawHighlight(platform::Dc& dc) {
  const TOutline p = PlacedOutline();
  // Below 8 points the range 3..N-5 is empty; the base class has no outline and stops here.
  if (p.N < 8) return;
  DrawHighlighted(dc, TextScale(), FKotwicaX, FKotwicaY, [&] {
    dc.Polyline(DevPoints(p, 3, p.N - 5));
    const ProfileColors& colors = ProfileDrawColors();
    // Runs after the polyline, so it colours only the anchor circle. XOR on the background cancels
    // KolorTla: with background 0xFFFFFF and highlight 0x0000FF the pen is 0xFFFF00 and leaves
    // 0x0000FF. The circle thus appears in the highlight colour itself on bare background, while
    // the outline is drawn with the plain highlight pen.
    dc.SelectPen(platform::Pen::Solid(Pixels(TextScale()), colors.KolorWyroznione ^ colors.KolorTla));
  });
}

void TProfil::DrawOutline(platform::Dc& dc, platform::PenStyle penStyle) {
  const TOutline p = PlacedOutline();
  if (p.N < 8) return;
  DrawOutlined(dc, penStyle, TextScale(), p, [&] { dc.Polyline(DevPoints(p, 3, p.N - 5)); });
}

void TProfil::DrawFill(platform::Dc& dc) {
  const TOutline p = PlacedOutline();
  if (p.N < 8) return;
  const platform::Brush oldBrush = dc.SelectBrush(platform::Brush::Solid(FillColor(*this)));
  const platform::Pen oldPen = dc.SelectPen(platform::Pen::Null());
  dc.Polygon(DevPoints(p, 3, p.N - 5));
  if (detail::Sign(Fa) > 0) {
    // The web opening, painted over; turned with the profile but never mirrored.
    const double half = Fho / 2 + Fc;
    // A rectangle as wide as the web and centred on the profile's origin: Fho = 200 and Fc = 10
    // give 110 above and below the centre. It must be turned before it is moved, since the
    // rotation is about (0, 0).
    std::array<kernel::PointF, 5> hole{{{-Fg / 2, half}, {Fg / 2, half}, {Fg / 2, -half}, {-Fg / 2, -half}, {-Fg / 2, half}}};
    kernel::RotatePointsF(hole, 0, 0, Ffi);
    kernel::TranslatePointsF(hole, Fx, Fy);
    platform::PointList points;
    for (const kernel::PointF& q : hole) points.push_back(Dev(q));
    // Painted in the background colour, so anything drawn earlier under the opening is hidden too.
    // The brush saved at the start is still the one restored.
    dc.SelectBrush(platform::Brush::Solid(ProfileDrawColors().KolorTla));
    dc.Polygon(points);
  }
  dc.SelectPen(oldPen);
  dc.SelectBrush(oldBrush);
}

void TProfil::DrawDimensionSketch(platform::Dc& /*dc*/) {}

// The round tube: two circles around point 1.

void TProfilR::DrawHighlight(platform::Dc& dc) {
  // Point 1 is the only outline point used, with Fh as the outer diameter: Fh = 100 and Fg = 5
  // give radii of 50 and 45.
  const TOutline p = PlacedOutline();
  DrawHighlighted(dc, TextScale(), FKotwicaX, FKotwicaY, [&] {
    dc.Ellipse(CircleBox(p[1].x, p[1].y, Fh / 2));
    dc.Ellipse(CircleBox(p[1].x, p[1].y, Fh / 2 - Fg));
  });
}

void TProfilR::DrawOutline(platform::Dc& dc, platform::PenStyle penStyle) {
  const TOutline p = PlacedOutline();
  DrawOutlined(dc, penStyle, TextScale(), p, [&] {
    dc.Ellipse(CircleBox(p[1].x, p[1].y, Fh / 2));
    dc.Ellipse(CircleBox(p[1].x, p[1].y, Fh / 2 - Fg));
  });
}

void TProfilR::DrawFill(platform::Dc& dc) {
  const TOutline p = PlacedOutline();
  const double inner = Fh / 2 - Fg;
  // A region is filled instead of painting one circle over another, so whatever was drawn inside
  // the tube stays visible.
  platform::Region region = platform::Region::FromEllipse(CircleBox(p[1].x, p[1].y, Fh / 2));
  // A wall through to the centre is a solid bar.
  if (detail::Sign(inner * kernel::WorldMapping().WorldScaleX) > 0) {
    region = region.Difference(platform::Region::FromEllipse(CircleBox(p[1].x, p[1].y, inner)));
  }
  dc.FillRegion(region, platform::Brush::Solid(FillColor(*this)));
}

// The hollow section: outer and inner loop apart; the fill leaves the inside
// empty by the alternate fill rule.

void TProfilH::DrawHighlight(platform::Dc& dc) {
  const TOutline p = PlacedOutline();
  DrawHighlighted(dc, TextScale(), FKotwicaX, FKotwicaY, [&] {
    // Two polylines, since a single one through 3..20 would also draw the line that leads from the
    // outer loop to the inner.
    dc.Polyline(DevPoints(p, 3, 11));
    dc.Polyline(DevPoints(p, 12, 20));
  });
}

void TProfilH::DrawOutline(platform::Dc& dc, platform::PenStyle penStyle) {
  const TOutline p = PlacedOutline();
  DrawOutlined(dc, penStyle, TextScale(), p, [&] {
    dc.Polyline(DevPoints(p, 3, 11));
    dc.Polyline(DevPoints(p, 12, 20));
  });
}

void TProfilH::DrawFill(platform::Dc& dc) {
  const TOutline p = PlacedOutline();
  const platform::Brush oldBrush = dc.SelectBrush(platform::Brush::Solid(FillColor(*this)));
  const platform::Pen oldPen = dc.SelectPen(platform::Pen::Null());
  // Both loops must go into one polygon here: the fill rule can leave the inside empty only when
  // it sees both boundaries.
  dc.Polygon(DevPoints(p, 3, p.N - 5));
  dc.SelectPen(oldPen);
  dc.SelectBrush(oldBrush);
}

// The dimension sketch.

namespace {

struct SketchSaved {
  platform::Font font;
  platform::Pen pen;
  platform::Color textColor = platform::kBlack;
};

// One slot for the whole program: a sketch has to be closed with DrawSketchPrepare(dc, false)
// before another is opened, or the saved objects of the first are overwritten.
SketchSaved& Saved() {
  static SketchSaved saved;
  return saved;
}

}  // namespace

// Called with true before the first dimension and with false after the last, on the same dc. Only
// font, pen and text colour are put back; text alignment, background mode and background colour
// stay as set.
void DrawSketchPrepare(platform::Dc& dc, bool on) {
  SketchSaved& saved = Saved();
  if (on) {
    platform::Font font;
    font.face = "ARIAL";
    font.height = 12;
    font.weight = platform::kFwBold;
    saved.font = dc.SelectFont(font);
    dc.SetTextAlign(platform::kTaCenter);
    // Opaque text blanks whatever is behind a label, so the background colour has to match the
    // surface the label stands on.
    dc.SetBkMode(platform::BkMode::Opaque);
    dc.SetBkColor(ProfileDrawColors().KolorTla);
    saved.textColor = dc.SetTextColor(platform::RGB(255, 0, 0));
    saved.pen = dc.SelectPen(platform::Pen::Solid(0, ProfileDrawColors().KolorWymiar));
  } else {
    dc.SelectFont(saved.font);
    dc.SelectPen(saved.pen);
    dc.SetTextColor(saved.textColor);
  }
}

// `side` is 1 or -1 and says where the label goes: right of or above the line for 1, left of or
// below it for -1. The line must be vertical or horizontal within one unit; a slanted one gets
// neither ticks nor label.
void DrawSketchDimension(platform::Dc& dc, int side, std::string_view label, double x1, double y1, double x2,
                         double y2) {
  kernel::WorldMoveTo(dc, x1, y1);
  kernel::WorldLineTo(dc, x2, y2);
  if (std::fabs(x1 - x2) < 1) {
    // Ticks reach 10 units away from the label's side and 5 units towards it. With side 1 at x =
    // 70, from y = 60 to -60, they run from 60 to 75 and the label is put at (80, 7).
    for (double y : {y1, y2}) {
      kernel::WorldMoveTo(dc, x1 - 10 * side, y);
      kernel::WorldLineTo(dc, x1 + 5 * side, y);
    }
    kernel::WorldTextOut(dc, label, x1 + 10 * side, (y1 + y2) / 2 + 7);
  } else if (std::fabs(y1 - y2) < 1) {
    for (double x : {x1, x2}) {
      kernel::WorldMoveTo(dc, x, y1 - 10 * side);
      kernel::WorldLineTo(dc, x, y1 + 5 * side);
    }
    kernel::WorldTextOut(dc, label, (x1 + x2) / 2, y1 + 8 + 9 * side);
  }
}

namespace {

// A user-defined sample of the profile's class with the profile's material,
// placed so that its own axes are the world axes; filled and outlined.
std::unique_ptr<TProfil> DrawSample(const TProfil& profile, platform::Dc& dc, double h, double s, double t,
                                    double g, double vx, double vy) {
  std::unique_ptr<TProfil> sample = profile.CreateSame();
  sample->FKsztalt = profile.FKsztalt;
  sample->FRodzaj = kUserDefined;
  sample->FNazwa = "*";
  // Any positive area will do: it makes FillColor choose the material's colour and not the
  // background.
  sample->FPole = 1;
  sample->FMaterial = profile.FMaterial;
  sample->Fh = h;
  sample->Fs = sample->Fs2 = s;
  sample->Ft = sample->Ft2 = t;
  sample->Fg = g;
  sample->Fvx = vx;
  sample->Fvy = vy;
  // The outline is first taken unplaced. Setting Fx and Fy to its own point 1 makes the placement
  // move nothing, so the callers can give dimension lines in the shape's own coordinates.
  TOutline own;
  sample->GetOutline(own);
  if (own.N > 0) {
    sample->Fx = own[1].x;
    sample->Fy = own[1].y;
  }
  // Fill before outline, or the fill would cover the lines and axes.
  sample->DrawFill(dc);
  sample->DrawOutline(dc, platform::PenStyle::Solid);
  return sample;
}


}  // namespace

// The numbers are fixed sample sizes, not the profile's own, so the sketch keeps its proportions
// whatever the profile measures. The sample is drawn before DrawSketchPrepare, so the dimension
// lines and labels lie over it.
void TProfilI::DrawDimensionSketch(platform::Dc& dc) {
  const double h = 120, s = 100, t = 25, g = 20, vx = 20, vy = 15;
  DrawSample(*this, dc, h, s, t, g, vx, vy);
  DrawSketchPrepare(dc, true);
  DrawSketchDimension(dc, 1, "H", s / 2 + 20, h / 2, s / 2 + 20, -h / 2);
  DrawSketchDimension(dc, -1, "t", -s / 2 - 20, h / 2, -s / 2 - 20, h / 2 - t);
  DrawSketchDimension(dc, -1, "vy", -s / 2 - 20, h / 2 - t, -s / 2 - 20, h / 2 - t - vy);
  DrawSketchDimension(dc, -1, "t'", -s / 2 - 20, -h / 2 + t, -s / 2 - 20, -h / 2);
  DrawSketchDimension(dc, -1, "S'", -s / 2, -h / 2 - 20, s / 2, -h / 2 - 20);
  DrawSketchDimension(dc, 1, "S", -s / 2, h / 2 + 20, s / 2, h / 2 + 20);
  // vx (-30 to -10) and g (-10 to 10) share a line at y = 15, end to end.
  DrawSketchDimension(dc, -1, "vx", -g / 2 - vx, h / 8, -g / 2, h / 8);
  dc.SetBkColor(detail::MaterialFillColor(FMaterial));  // "g" lies on the web
  DrawSketchDimension(dc, -1, "g", -g / 2, h / 8, g / 2, h / 8);
  DrawSketchPrepare(dc, false);
}

void TProfilS::DrawDimensionSketch(platform::Dc& dc) {
  const double h = 120, s = 100, t = 25, g = 20;
  DrawSample(*this, dc, h, s, t, g, 0, 0);
  DrawSketchPrepare(dc, true);
  DrawSketchDimension(dc, 1, "H", s / 2 + 20, h / 2, s / 2 + 20, -h / 2);
  DrawSketchDimension(dc, -1, "t", -s / 2 - 20, h / 2, -s / 2 - 20, h / 2 - t);
  DrawSketchDimension(dc, -1, "t'", -s / 2 - 20, -h / 2 + t, -s / 2 - 20, -h / 2);
  DrawSketchDimension(dc, -1, "S'", -s / 2, -h / 2 - 20, s / 2, -h / 2 - 20);
  DrawSketchDimension(dc, 1, "S", -s / 2, h / 2 + 20, s / 2, h / 2 + 20);
  DrawSketchDimension(dc, -1, "g", -g / 2, h / 8, g / 2, h / 8);
  DrawSketchPrepare(dc, false);
}

// Web on the left (x = 0..g), flanges towards +x.
void TProfilU::DrawDimensionSketch(platform::Dc& dc) {
  // x starts at the back of the web, so the left lines stand at -20 and the right one at 120; the
  // g and vx lines meet at x = 20, below mid-height.
  const double h = 120, s = 100, t = 25, g = 20, vx = 20, vy = 15;
  DrawSample(*this, dc, h, s, t, g, vx, vy);
  DrawSketchPrepare(dc, true);
  DrawSketchDimension(dc, 1, "H", s + 20, h / 2, s + 20, -h / 2);
  DrawSketchDimension(dc, -1, "t", -20, h / 2, -20, h / 2 - t);
  DrawSketchDimension(dc, -1, "vy", -20, h / 2 - t, -20, h / 2 - t - vy);
  DrawSketchDimension(dc, -1, "t", -20, -h / 2 + t, -20, -h / 2);
  DrawSketchDimension(dc, 1, "S", 0, h / 2 + 20, s, h / 2 + 20);
  DrawSketchDimension(dc, -1, "g", 0, -h / 8, g, -h / 8);
  DrawSketchDimension(dc, -1, "vx", g, -h / 8, g + vx, -h / 8);
  DrawSketchPrepare(dc, false);
}

// Flange at the bottom (y = 0..t), web up to h.
void TProfilT::DrawDimensionSketch(platform::Dc& dc) {
  // y starts at the flange's underside: t covers 0 to 25 and vy 25 to 40, while the web is
  // measured at 0.6 · 120 = 72, above both.
  const double h = 120, s = 100, t = 25, g = 20, vx = 20, vy = 15;
  DrawSample(*this, dc, h, s, t, g, vx, vy);
  DrawSketchPrepare(dc, true);
  DrawSketchDimension(dc, 1, "H", s / 2 + 20, h, s / 2 + 20, 0);
  DrawSketchDimension(dc, -1, "vy", -s / 2 - 20, t + vy, -s / 2 - 20, t);
  DrawSketchDimension(dc, -1, "t", -s / 2 - 20, t, -s / 2 - 20, 0);
  DrawSketchDimension(dc, -1, "S", -s / 2, -20, s / 2, -20);
  DrawSketchDimension(dc, -1, "vx", -g / 2 - vx, 0.6 * h, -g / 2, 0.6 * h);
  DrawSketchDimension(dc, -1, "g", -g / 2, 0.6 * h, g / 2, 0.6 * h);
  DrawSketchPrepare(dc, false);
}

// Heel at the origin, legs along +x and +y.
void TProfilL::DrawDimensionSketch(platform::Dc& dc) {
  const double h = 120, s = 100, t = 25, g = 20, vx = 20, vy = 15;
  DrawSample(*this, dc, h, s, t, g, vx, vy);
  DrawSketchPrepare(dc, true);
  DrawSketchDimension(dc, -1, "H", -20, h, -20, 0);
  DrawSketchDimension(dc, 1, "vy", s + 20, t + vy, s + 20, t);
  DrawSketchDimension(dc, 1, "t", s + 20, t, s + 20, 0);
  DrawSketchDimension(dc, -1, "S", 0, -20, s, -20);
  DrawSketchDimension(dc, 1, "g", 0, 0.75 * h, g, 0.75 * h);
  DrawSketchDimension(dc, 1, "vx", g, 0.75 * h, g + vx, 0.75 * h);
  DrawSketchPrepare(dc, false);
}

// Upper flange towards -x, lower flange towards +x.
void TProfilZ::DrawDimensionSketch(platform::Dc& dc) {
  // s is measured from a flange tip to the far face of the web, so the whole width is 2s - g = 110
  // with these numbers.
  const double h = 120, s = 65, t = 25, g = 20, vx = 20, vy = 15;
  DrawSample(*this, dc, h, s, t, g, vx, vy);
  // Gives -75 and 75, 20 units outside the flange tips at -55 and 55; H goes 25 further out, clear
  // of the t line on the same side.
  const double left = -(s - g / 2) - 20, right = s - g / 2 + 20;
  DrawSketchPrepare(dc, true);
  DrawSketchDimension(dc, 1, "H", right + 25, h / 2, right + 25, -h / 2);
  DrawSketchDimension(dc, -1, "t", left, h / 2, left, h / 2 - t);
  DrawSketchDimension(dc, -1, "vy", left, h / 2 - t, left, h / 2 - t - vy);
  DrawSketchDimension(dc, 1, "t", right, -h / 2 + t, right, -h / 2);
  DrawSketchDimension(dc, 1, "S", -(s - g / 2), h / 2 + 20, g / 2, h / 2 + 20);
  DrawSketchDimension(dc, -1, "vx", -g / 2 - vx, h / 8, -g / 2, h / 8);
  DrawSketchDimension(dc, -1, "g", -g / 2, h / 8, g / 2, h / 8);
  DrawSketchPrepare(dc, false);
}

void TProfilH::DrawDimensionSketch(platform::Dc& dc) {
  // Both walls are g thick and get a label each, from -50 to -35 and from 35 to 50; vx is shown at
  // the left wall only.
  const double h = 120, s = 100, t = 20, g = 15, vx = 15, vy = 10;
  DrawSample(*this, dc, h, s, t, g, vx, vy);
  DrawSketchPrepare(dc, true);
  DrawSketchDimension(dc, 1, "H", s / 2 + 20, h / 2, s / 2 + 20, -h / 2);
  DrawSketchDimension(dc, -1, "t", -s / 2 - 20, h / 2, -s / 2 - 20, h / 2 - t);
  DrawSketchDimension(dc, -1, "vy", -s / 2 - 20, h / 2 - t, -s / 2 - 20, h / 2 - t - vy);
  DrawSketchDimension(dc, -1, "t", -s / 2 - 20, -h / 2 + t, -s / 2 - 20, -h / 2);
  DrawSketchDimension(dc, 1, "S", -s / 2, h / 2 + 20, s / 2, h / 2 + 20);
  DrawSketchDimension(dc, -1, "g", -s / 2, h / 8, -s / 2 + g, h / 8);
  DrawSketchDimension(dc, -1, "vx", -s / 2 + g, h / 8, -s / 2 + g + vx, h / 8);
  DrawSketchDimension(dc, -1, "g", s / 2 - g, h / 8, s / 2, h / 8);
  DrawSketchPrepare(dc, false);
}

void TProfilR::DrawDimensionSketch(platform::Dc& dc) {
  const double h = 120, g = 20;
  DrawSample(*this, dc, h, 0, 0, g, 0, 0);
  DrawSketchPrepare(dc, true);
  DrawSketchDimension(dc, 1, "D", -h / 2, h / 2 + 20, h / 2, h / 2 + 20);
  DrawSketchDimension(dc, -1, "g", -h / 2, 0, -h / 2 + g, 0);
  DrawSketchPrepare(dc, false);
}

void TProfilB::DrawDimensionSketch(platform::Dc& dc) {
  const double h = 120, s = 100;
  DrawSample(*this, dc, h, s, 0, 0, 0, 0);
  DrawSketchPrepare(dc, true);
  DrawSketchDimension(dc, 1, "H", s / 2 + 20, h / 2, s / 2 + 20, -h / 2);
  DrawSketchDimension(dc, 1, "S", -s / 2, h / 2 + 20, s / 2, h / 2 + 20);
  DrawSketchPrepare(dc, false);
}

// Right angle at the origin.
void TProfilD::DrawDimensionSketch(platform::Dc& dc) {
  // The two dimension lines run along the legs at -20, outside the corner.
  const double h = 120, s = 100;
  DrawSample(*this, dc, h, s, 0, 0, 0, 0);
  DrawSketchPrepare(dc, true);
  DrawSketchDimension(dc, -1, "H", -20, h, -20, 0);
  DrawSketchDimension(dc, -1, "S", 0, -20, s, -20);
  DrawSketchPrepare(dc, false);
}

// Description texts.

namespace {

std::string Dim(double v) { return FloatToText(7, 1, v); }
std::string Big(double v) { return FloatToText(9, 1, v); }
std::string Radius(double v) { return FloatToText(9, 2, v); }

// Compared through detail::Sign, so rounding noise counts as zero and does not make a value
// appear.
bool NotZero(double v) { return detail::Sign(v) != 0; }

// Lines 1 and 2, then the label of line 3 and its tab.
std::string Head(const TProfil& p) {
  std::string text = kernel::ResText(96) + ":\t" + FloatToText(3, 0, detail::MaterialNumber(p.FMaterial)) + "  " +
                     detail::MaterialName(p.FMaterial);
  if (p.FPole < 0) text += "\t" + kernel::ResText(109);
  text += "\n\r";
  text += kernel::ResText(97) + "\tx=" + FloatToText(9, 1, p.Fx) + "  y=" + FloatToText(9, 1, p.Fy) +
          "  fi=" + FloatToText(8, 2, p.Ffi);
  if (p.FSymetria) text += "\t" + kernel::ResText(110);
  text += "\r\n";
  text += kernel::ResText(98) + "\t";
  return text;
}

// Ends line 3 and starts line 4.
std::string Characteristics() { return "\r\n" + kernel::ResText(99) + "\t"; }

// The flange thickness shown: typed t for user-defined, mean tm otherwise.
double ShownT(const TProfil& p) { return p.FRodzaj == kUserDefined ? p.Ft : p.Ftm; }

// For the catalogue shapes vx and vy are derived from the radius or the slope, so only typed
// values are shown.
std::string TypedTriangle(const TProfil& p) {
  return p.FRodzaj == kUserDefined ? "  vx=" + Dim(p.Fvx) + "  vy=" + Dim(p.Fvy) : "";
}

std::string RootRadius(const TProfil& p) { return NotZero(p.Fr) ? "  r=" + Dim(p.Fr) : ""; }

// The kind is tested as well as the value, because Fc is not a lip in every shape: TProfilK prints
// it as b2.
std::string Lip(const TProfil& p) {
  return p.FRodzaj == kColdFormed && NotZero(p.Fc) ? "  c=" + Dim(p.Fc) : "";
}

// If either size differs both are shown: s = 100 and s' = 80 with equal thicknesses still prints
// t'.
std::string SecondFlange(const TProfil& p) {
  if (!NotZero(p.Fs - p.Fs2) && !NotZero(p.Ft - p.Ft2)) return {};
  return std::string("  s") + "'" + "=" + Dim(p.Fs2) + "  t" + "'" + "=" + Dim(p.Ft2);
}

std::string Basic(const TProfil& p) {
  return "F=" + Big(p.FPole) + "  Jx=" + Big(p.FJx) + "  Jy=" + Big(p.FJy);
}

std::string BasicDxy(const TProfil& p) { return Basic(p) + "  Dxy=" + Big(p.FDxy); }

// Jω: the warping constant.
std::string TorsionGroup(const TProfil& p) {
  // is, Jω and Jt are printed even when 0, the other three only when they are not. The fields are
  // taken as they stand, so CalcProperties has to have run before.
  std::string text;
  if (NotZero(p.Fys)) text += "  ys=" + Dim(p.Fys);
  text += "  is=" + Dim(p.Fis);
  text += "  J\u03c9=" + Big(p.FJw);
  text += "  Jt=" + Big(p.FJt);
  if (NotZero(p.Frx)) text += "  rx=" + Dim(p.Frx);
  if (NotZero(p.Fby)) text += "  by=" + Dim(p.Fby);
  return text;
}

std::string I1(const TProfil& p) { return "  i1=" + Radius(p.Fi1); }

}  // namespace

// ShownT gives Ftm unless the profile is user-defined, because for tapered flanges SetFromCatalog
// leaves the tip thickness in Ft.
std::string TProfilI::Describe() const {
  std::string text = Head(*this) + "h=" + Dim(Fh) + "  g=" + Dim(Fg) + "  s=" + Dim(Fs) + "  t=" + Dim(ShownT(*this)) +
                     SecondFlange(*this) + TypedTriangle(*this) + RootRadius(*this);
  if (NotZero(Fey)) text += "  ey=" + Dim(Fey);
  return text + Characteristics() + Basic(*this) + I1(*this) + TorsionGroup(*this) + "\r\n";
}

std::string TProfilS::Describe() const {
  std::string text = Head(*this) + "h=" + Dim(Fh) + "  g=" + Dim(Fg) + "  s=" + Dim(Fs) + "  t=" + Dim(Ft) +
                     SecondFlange(*this);
  if (NotZero(Fey)) text += "  ey=" + Dim(Fey);
  return text + Characteristics() + Basic(*this) + I1(*this) + TorsionGroup(*this) + "\r\n";
}

std::string TProfilU::Describe() const {
  std::string text = Head(*this) + "h=" + Dim(Fh) + "  s=" + Dim(Fs) + Lip(*this) + "  g=" + Dim(Fg) +
                     "  t=" + Dim(ShownT(*this)) + TypedTriangle(*this) + RootRadius(*this) + "  ex=" + Dim(Fex);
  text += Characteristics() + Basic(*this) + I1(*this);
  // The cold-formed kind gets no torsion group; the same test is made for L and Z.
  if (FRodzaj != kColdFormed) text += TorsionGroup(*this);
  return text + "\r\n";
}

std::string TProfilT::Describe() const {
  std::string text = Head(*this) + "h=" + Dim(Fh) + "  s=" + Dim(Fs) + "  g=" + Dim(Fg) + "  t=" + Dim(ShownT(*this)) +
                     TypedTriangle(*this) + RootRadius(*this) + "  ey=" + Dim(Fey);
  return text + Characteristics() + Basic(*this) + I1(*this) + TorsionGroup(*this) + "\r\n";
}

std::string TProfilL::Describe() const {
  std::string text = Head(*this) + "h=" + Dim(Fh) + "  s=" + Dim(Fs) + Lip(*this) + "  g=" + Dim(Fg) +
                     TypedTriangle(*this) + RootRadius(*this) + "  ex=" + Dim(Fex) + "  ey=" + Dim(Fey);
  text += Characteristics() + BasicDxy(*this) + I1(*this);
  if (FRodzaj != kColdFormed) text += TorsionGroup(*this);
  return text + "\r\n";
}

std::string TProfilZ::Describe() const {
  std::string text = Head(*this) + "h=" + Dim(Fh) + "  s=" + Dim(Fs) + Lip(*this) + "  g=" + Dim(Fg) +
                     "  t=" + Dim(Ft) + TypedTriangle(*this) + RootRadius(*this);
  // For a catalogue profile these are the offsets after SetFromCatalog has moved their origin, not
  // the figures of the record.
  if (FRodzaj == kColdFormed) text += "  ex=" + Dim(Fex) + "  ey=" + Dim(Fey);
  text += Characteristics() + BasicDxy(*this) + I1(*this);
  if (FRodzaj != kColdFormed) text += TorsionGroup(*this);
  return text + "\r\n";
}

std::string TProfilH::Describe() const {
  std::string text = Head(*this) + "h=" + Dim(Fh) + "  s=" + Dim(Fs) + "  g=" + Dim(Fg) + "  t=" + Dim(Ft) +
                     TypedTriangle(*this) + RootRadius(*this);
  return text + Characteristics() + Basic(*this) + I1(*this) + "  Jt=" + Big(FJt) + "\r\n";
}

std::string TProfilR::Describe() const {
  // The inner diameter is derived: 100 - 2 · 5 = 90. One J is enough, as a circle has the same
  // moment about every axis through its centre.
  std::string text = Head(*this) + "D=" + Dim(Fh) + "  d=" + Dim(Fh - 2 * Fg) + "  g=" + Dim(Fg);
  return text + Characteristics() + "F=" + Big(FPole) + "  J=" + Big(FJx) + I1(*this) + "  Jt=" + Big(FJt) + "\r\n";
}

std::string TProfilB::Describe() const {
  std::string text = Head(*this) + "h=" + Dim(Fh) + "  s=" + Dim(Fs);
  return text + Characteristics() + Basic(*this) + I1(*this) + "\r\n";
}

std::string TProfilD::Describe() const {
  std::string text = Head(*this) + "h=" + Dim(Fh) + "  s=" + Dim(Fs) + "  ex=" + Dim(Fex) + "  ey=" + Dim(Fey);
  return text + Characteristics() + BasicDxy(*this) + I1(*this) + "\r\n";
}

std::string TProfilK::Describe() const {
  // Fs and Fc carry the two widths of this shape, b1 and b2.
  std::string text = Head(*this) + "h=" + Dim(Fh) + "  b1=" + Dim(Fs) + "  b2=" + Dim(Fc) + "  g=" + Dim(Fg) +
                     "  r=" + Dim(Fr) + "  ey=" + Dim(Fey);
  return text + Characteristics() + Basic(*this) + I1(*this) + "\r\n";
}

}  // namespace framecalc::sections
