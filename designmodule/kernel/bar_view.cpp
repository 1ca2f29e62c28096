/*
 * Places a single bar centred on the model's origin, paints it and turns mouse and key input into
 * marker positions. Lx and Ly are the bar's direction and LL its length; Polozenie is the marker's
 * fraction of the way from A (0) to B (1). Clicks, drags and keys only return a new position or
 * side and store nothing. The painters divide pixel sizes by the canvas scale, so the canvas must
 * be fitted first, as PaintSimpleBar does. The measuring line's split and its two numbers both
 * come from SplitFraction and so stay in step.
 */
#include "designmodule/kernel/bar_view.h"

#include <algorithm>
#include <cmath>

#include "framecalc/kernel/float_text.h"
#include "framecalc/kernel/parametry2d.h"

namespace designmodule {
namespace {

using framecalc::kernel::ColorRGB;

int BarSign(double v) { return v > 0 ? 1 : (v < 0 ? -1 : 0); }
std::int32_t BarRound(double v) { return static_cast<std::int32_t>(std::nearbyint(v)); }

TModelPoint BarPt(double x, double y) { return TModelPoint{x, y, 0, 0}; }
// Called with (Lx, -Ly) this undoes RotateToLocal by (Lx, Ly): a vector given along and across the
// bar comes out in model axes.
TModelPoint BarTurned(TModelPoint p, double dx, double dy) {
  RotateToLocal(p, dx, dy);
  return p;
}
TModelPoint BarScaled(const TModelPoint& p, double k) { return BarPt(p.X * k, p.Y * k); }

// The Windows "font size 8" of the end labels, as a pixel height at 96 dpi.
constexpr std::int32_t kLabelFontSize = 8;
// Adding 36, half of 72, rounds to the nearest pixel: -804 / 72 gives -11. A negative height asks
// Windows for the character height, without the internal leading.
constexpr std::int32_t kLabelFontHeight = -(kLabelFontSize * 96 + 36) / 72;

}  // namespace

// The component is stored in either case. True means it is too small to measure along, so Measure
// has gone back to the bar itself.
bool TPretView::SetLx(double lx) {
  Lx = lx;
  if (std::fabs(Lx) >= kSmallComponent) return false;
  Measure = kMeasureBar;
  return true;
}

bool TPretView::SetLy(double ly) {
  Ly = ly;
  if (std::fabs(Ly) >= kSmallComponent) return false;
  Measure = kMeasureBar;
  return true;
}

double TPretView::ClampPolozenie(double p) {
  // Written as a negation so that NaN, which fails every comparison, also becomes 0.
  if (!(p >= 0)) return 0;
  if (p > 1) return 1;
  return p;
}

double TPretView::MeasureLength() const {
  switch (Measure) {
    case kMeasureX: return std::fabs(Lx) * LL;
    case kMeasureY: return std::fabs(Ly) * LL;
    default: return LL;
  }
}

// Cycles bar, x, y and back to bar, leaving out a projection that is too small: a horizontal bar
// alternates between bar and x, an upright one between bar and y.
std::uint8_t TPretView::NextMeasure() const {
  switch (Measure) {
    case kMeasureX: return std::fabs(Ly) < kSmallComponent ? kMeasureBar : kMeasureY;
    case kMeasureY: return kMeasureBar;
    default: return std::fabs(Lx) < kSmallComponent ? kMeasureY : kMeasureX;
  }
}

const char* TPretView::MeasureCaption(std::uint8_t measure) {
  switch (measure) {
    case kMeasureX: return "x:";
    case kMeasureY: return "y:";
    default: return "s:";
  }
}

// A step from `from` to `to` halts at a stop lying between them. Both comparisons are strict, so a
// marker already on a stop can leave it. With LL = 6, going from 0.4 to 0.6 covers 2.4 to 3.6, and
// a stop at 3 gives 0.5.
double TPretView::NextStop(double from, double to) const {
  double result = to;
  const double a = from * LL;
  const double b = to * LL;
  for (const double s : Stops) {
    if (from >= to) {
      if (b < s && s < a) result = s / LL;
    } else if (a < s && s < b) {
      result = s / LL;
    }
  }
  return result;
}

// Dividing PickTolerance by the scale makes it a screen distance, so the catch feels the same at
// any zoom. The result is not limited to 0..1; that is ClampPolozenie's part.
double TPretView::SnapPosition(double p, double scale) const {
  double result = p;
  for (const double s : Stops)
    if (std::fabs(s - p * LL) < PickTolerance / scale) result = s / LL;
  return result;
}

TModelPoint TPretView::EndA() const { return BarPt(-Lx * LL / 2, -Ly * LL / 2); }
TModelPoint TPretView::EndB() const { return BarPt(Lx * LL / 2, Ly * LL / 2); }
TModelPoint TPretView::MarkerPoint() const {
  const double k = (Polozenie - 0.5) * LL;
  return BarPt(k * Lx, k * Ly);
}

// Moves the origin to end A and turns the axes with the bar: X is then the distance from A, Y the
// offset across.
TModelPoint TPretView::AlongAcross(const TModelPoint& model) const {
  TModelPoint p = BarPt(model.X + Lx * LL / 2, model.Y + Ly * LL / 2);
  RotateToLocal(p, Lx, Ly);
  return p;
}

std::optional<double> TPretView::ClickPosition(const TModelPoint& model, double scaleX) const {
  const TModelPoint p = AlongAcross(model);
  // Only the distance across the bar is tested, so a click beyond an end yields a position below 0
  // or above 1. The negation also rejects NaN.
  if (!(std::fabs(scaleX * p.Y) < 6 * PickTolerance)) return std::nullopt;
  return SnapPosition(p.X / LL, scaleX);
}

// Unlike a click, a drag has no limit across the bar: the marker keeps following a pointer that
// strays from it.
double TPretView::DragPosition(const TModelPoint& model, double scaleX) const {
  return SnapPosition(AlongAcross(model).X / LL, scaleX);
}

TPretKeyAction TPretView::Key(TPretKey key) const {
  using K = TPretKeyAction::Kind;
  if (Znacznik == TZnacznik::zBrak) return {};
  // An arrow first turns the section symbol to face its way, then moves
  // the marker that way.
  auto arrow = [&](int way, bool extent) -> TPretKeyAction {
    if (!extent) return {};
    if (Strona == way) return {K::Move, NextStop(Polozenie, Polozenie + way * Step)};
    return {K::Turn, static_cast<double>(way)};
  };
  const bool alongX = std::fabs(Lx) * LL > Step;
  const bool alongY = LL * std::fabs(Ly) > Step;
  switch (key) {
    case TPretKey::Space: return {K::Turn, static_cast<double>(-Strona)};
    // `way` is +1 towards B and -1 towards A, whichever of them lies in the arrow's direction. On
    // a bar with Lx < 0, Left gives +1, since B is the left end.
    case TPretKey::Left: return arrow(-BarSign(Lx), alongX);
    case TPretKey::Right: return arrow(BarSign(Lx), alongX);
    case TPretKey::Up: return arrow(BarSign(Ly), alongY);
    case TPretKey::Down: return arrow(-BarSign(Ly), alongY);
  }
  return {};
}

void TPretView::AddPretDrawing(TRysunek& drawing) const {
  using framecalc::kernel::clBlack;
  using framecalc::kernel::clWindow;
  const TModelPoint a = EndA();
  const TModelPoint b = EndB();
  const TIntPoint o{-BarSign(Ly), -BarSign(Lx)};
  const TIntPoint minusO{-o.X, -o.Y};
  drawing.Add(TPioro::Create(3, clBlack, kPenSolid, kPenModeCopy));
  drawing.Add(TLinia::CreateWithOffsets(a, b, o, o));
  drawing.Add(TPioro::Create(1, clBlack, kPenDot, kPenModeCopy));
  drawing.Add(TLinia::CreateWithOffsets(a, b, minusO, minusO));
  drawing.Add(TPioro::Create(1, clBlack, kPenSolid, kPenModeCopy));
  // The brush chosen before each circle fills it: an open ring when the flag is set, a black dot
  // otherwise.
  drawing.Add(TPedzel::Create(PrzegubA ? clWindow : clBlack, kBrushSolid));
  drawing.Add(TOkrag::CreatePix(a, 5));
  drawing.Add(TPedzel::Create(PrzegubB ? clWindow : clBlack, kBrushSolid));
  drawing.Add(TOkrag::CreatePix(b, 5));
  drawing.Add(TPedzel::Create(clWindow, kBrushSolid));
  drawing.Add(TCzcionka::Create("Arial", clBlack));
  const TModelPoint v = BarTurned(BarPt(-16, 0), Lx, -Ly);
  drawing.Add(TNapis::Create(a, "A", 0, 14, false, 6, BarRound(v.X), BarRound(v.Y), 0));
  drawing.Add(TNapis::Create(b, "B", 0, 14, false, 6, BarRound(-v.X), BarRound(-v.Y), 0));
}

void TPretView::PaintSimpleBar(TRysCanvas& canvas, platform::Dc& dc, platform::Rect client) const {
  const double hx = std::fabs(Lx) * LL;
  const double hy = std::fabs(Ly) * LL;
  canvas.FitBox(TModelBox{-0.65 * hx, 0.65 * hx, 0.65 * hy, -0.65 * hy}, client);
  // One pixel expressed in model units, which needs the ScaleX that FitBox has just set.
  const TModelPoint o = BarPt(-BarSign(Ly) / canvas.ScaleX, BarSign(Lx) / canvas.ScaleX);
  const TModelPoint p1 = BarPt(-hx / 2, -hy / 2);
  const TModelPoint p2 = BarPt(hx / 2, hy / 2);
  const platform::Color text = ColorRGB(framecalc::kernel::clWindowText);
  dc.SelectPen(platform::Pen::Solid(3, text));
  dc.MoveTo(canvas.WorldToScreen(AddPoint2D(p1, o)));
  dc.LineTo(canvas.WorldToScreen(AddPoint2D(p2, o)));
  dc.SelectPen(platform::Pen::Styled(platform::PenStyle::Dot, 1, text));
  dc.MoveTo(canvas.WorldToScreen(SubPoint2D(p1, o)));
  dc.LineTo(canvas.WorldToScreen(SubPoint2D(p2, o)));
  dc.SelectPen(platform::Pen::Solid(1, text));
}

void TPretView::PaintEndLabels(const TRysCanvas& canvas, platform::Dc& dc, double lineScale) const {
  dc.SelectBrush(platform::Brush::Solid(ColorRGB(framecalc::kernel::clWindow)));
  dc.SetTextAlign(platform::kTaCenter);
  dc.SetTextColor(platform::kBlack);
  platform::Font f = dc.State().font;
  f.height = kLabelFontHeight;
  dc.SelectFont(f);
  const double u = -2.0 * kLabelFontSize;
  // The labels stand 16 pixels beyond the ends at lineScale 1 and 32 at lineScale 3, where the
  // factor is 2.
  const TModelPoint v = BarTurned(BarPt(((lineScale - 1) / 2 + 1) * u / canvas.ScaleX, 0), Lx, -Ly);
  const std::int32_t shift = kLabelFontHeight / 2;
  platform::Point a = canvas.WorldToScreen(AddPoint2D(EndA(), v));
  platform::Point b = canvas.WorldToScreen(SubPoint2D(EndB(), v));
  dc.TextOut({a.x, a.y + shift}, "A");
  dc.TextOut({b.x, b.y + shift}, "B");
}

TMeasureLine TPretView::MeasureLineEnds() const {
  const double hx = std::fabs(Lx) * LL / 2;
  const double hy = std::fabs(Ly) * LL / 2;
  TMeasureLine m;
  switch (Measure) {
    case kMeasureX:
      m.DimStart = BarPt(-hx, -hy - 0.45 * LL);
      m.DimEnd = BarPt(hx, -hy - 0.45 * LL);
      break;
    case kMeasureY:
      m.DimStart = BarPt(hx + 0.45 * LL, -hy);
      m.DimEnd = BarPt(hx + 0.45 * LL, hy);
      break;
    default: {
      // The sign makes the line run from left to right, or upwards for an upright bar, whichever
      // end is A. With Lx = -0.6 and Ly = 0.8 it follows (0.6, -0.8).
      const int a = Lx != 0 ? BarSign(Lx) : BarSign(Ly);
      m.DimStart = BarTurned(BarPt(-LL / 2, -0.45 * LL), std::fabs(Lx), -a * Ly);
      m.DimEnd = BarTurned(BarPt(LL / 2, -0.45 * LL), std::fabs(Lx), -a * Ly);
      break;
    }
  }
  return m;
}

void TPretView::PaintMeasureLine(const TRysCanvas& canvas, platform::Dc& dc) const {
  // Only colour and style are replaced, so the width is that of the pen selected before;
  // PaintSimpleBar leaves one of width 1.
  platform::Pen pen = dc.State().pen;
  pen.color = ColorRGB(KolorWymiar);
  pen.style = platform::PenStyle::Solid;
  dc.SelectPen(pen);
  const TMeasureLine m = MeasureLineEnds();
  dc.MoveTo(canvas.WorldToScreen(m.DimStart));
  dc.LineTo(canvas.WorldToScreen(m.DimEnd));
  const TModelPoint d = SubPoint2D(m.DimEnd, m.DimStart);
  // Each end tick reaches 10 pixels towards the bar and 5 away from it.
  const TModelPoint t1 = BarTurned(BarPt(0, 10 / canvas.ScaleY), d.X, -d.Y);
  const TModelPoint t2 = BarTurned(BarPt(0, -5 / canvas.ScaleY), d.X, -d.Y);
  for (const TModelPoint& e : {m.DimStart, m.DimEnd}) {
    dc.MoveTo(canvas.WorldToScreen(AddPoint2D(e, t1)));
    dc.LineTo(canvas.WorldToScreen(AddPoint2D(e, t2)));
  }
}

// The measuring line starts at its left end, so a bar running leftwards has its fraction reversed:
// 0.25 from A becomes 0.75.
double TPretView::SplitFraction() const {
  const int c = Lx != 0 ? BarSign(Lx) : BarSign(Ly);
  return c >= 1 ? Polozenie : 1 - Polozenie;
}

void TPretView::MeasureDistances(double& e1, double& e2) const {
  const double d = SplitFraction();
  switch (Measure) {
    case kMeasureX:
      e1 = d * LL * std::fabs(Lx);
      // Taken as the remainder, so both parts add up to the measured length: LL = 5, Lx = 0.6 and
      // a fraction of 0.25 give 0.75 and 2.25.
      e2 = std::fabs(Lx) * LL - e1;
      break;
    case kMeasureY:
      e1 = d * LL * std::fabs(Ly);
      e2 = std::fabs(Ly) * LL - e1;
      break;
    default:
      e1 = d * LL;
      e2 = LL - e1;
      break;
  }
}

// With `show` false this takes back the split tick and the numbers, so Polozenie and Measure must
// still be those they were drawn with. The marker symbol itself is not erased; the rectangle
// returned when it is drawn tells the area it covers, and is empty otherwise.
platform::Rect TPretView::DrawMarker(const TRysCanvas& canvas, platform::Dc& dc, bool show, bool enabled) const {
  platform::Rect rect{};
  if (Znacznik == TZnacznik::zBrak) return rect;
  if (show) {
    dc.SelectPen(platform::Pen::Solid(2, ColorRGB(enabled ? KolorZnacznika : framecalc::kernel::clFuchsia)));
    const double a = 10 / canvas.ScaleX;
    const TModelPoint m = MarkerPoint();
    const TModelPoint n = BarPt(-Ly * a, Lx * a);
    std::vector<platform::Point> pts;
    if (Znacznik == TZnacznik::zNormalny) {
      pts = {canvas.WorldToScreen(AddPoint2D(m, n)), canvas.WorldToScreen(SubPoint2D(m, n))};
    } else {
      // The legs run back against Strona: with Strona 1 they point towards A.
      const TModelPoint leg = BarPt(Strona * a * Lx, Strona * a * Ly);
      pts = {canvas.WorldToScreen(SubPoint2D(AddPoint2D(m, n), leg)), canvas.WorldToScreen(AddPoint2D(m, n)),
             canvas.WorldToScreen(SubPoint2D(m, n)), canvas.WorldToScreen(SubPoint2D(SubPoint2D(m, n), leg))};
    }
    dc.Polyline(pts);
    // Widened by a pixel; points saturated at the 32-bit edge stay there.
    auto widen = [](std::int32_t v, int by) {
      // Summed in 64 bits, because 2147483647 + 1 would overflow std::int32_t.
      return static_cast<std::int32_t>(std::clamp<std::int64_t>(std::int64_t{v} + by, -2147483647, 2147483647));
    };
    std::int32_t left = pts.front().x, top = pts.front().y, right = left, bottom = top;
    for (const platform::Point& q : pts) {
      left = std::min(left, q.x);
      top = std::min(top, q.y);
      right = std::max(right, q.x);
      bottom = std::max(bottom, q.y);
    }
    rect = {widen(left, -1), widen(top, -1), widen(right, 1), widen(bottom, 1)};
  }

  const TMeasureLine line = MeasureLineEnds();
  const TModelPoint d = SubPoint2D(line.DimEnd, line.DimStart);
  const TModelPoint p = AddPoint2D(line.DimStart, BarScaled(d, SplitFraction()));
  // The split tick inverts what lies under it, so drawing it again erases it.
  const TModelPoint t = BarTurned(BarPt(0, 5 / canvas.ScaleY), d.X, -d.Y);
  dc.SetRasterOp(platform::RasterOp::XorPen);
  // Over the window colour the XOR leaves exactly KolorWymiar. CopyPen is restored afterwards, or
  // later lines would be inverted too.
  dc.SelectPen(platform::Pen::Solid(1, ColorRGB(framecalc::kernel::clWindow) ^ ColorRGB(KolorWymiar)));
  dc.MoveTo(canvas.WorldToScreen(AddPoint2D(p, t)));
  dc.LineTo(canvas.WorldToScreen(SubPoint2D(p, t)));
  dc.SetRasterOp(platform::RasterOp::CopyPen);

  platform::Font f;
  f.face = "Arial";
  // The height comes from the font already selected, while the escapement is in tenths of a
  // degree: 30° is 300.
  f.height = dc.State().font.height;
  f.escapement = BarRound(PointAngleDeg(d) * 10);
  f.weight = 0;
  f.charSet = platform::kAnsiCharset;
  dc.SelectFont(f);
  dc.SetTextAlign(platform::kTaBottom | platform::kTaCenter);
  dc.SetBkMode(platform::BkMode::Transparent);
  dc.SetTextColor(ColorRGB(show ? KolorWymiar : framecalc::kernel::clWindow));
  double e1 = 0;
  double e2 = 0;
  MeasureDistances(e1, e2);
  dc.TextOut(canvas.WorldToScreen(BarScaled(AddPoint2D(line.DimStart, p), 0.5)), framecalc::kernel::FormatFixed(e1, 10, 2));
  dc.TextOut(canvas.WorldToScreen(BarScaled(AddPoint2D(p, line.DimEnd), 0.5)), framecalc::kernel::FormatFixed(e2, 10, 2));
  return rect;
}

// TColor keeps red in the low byte, so a text with "<" gets a dark blue and any other text, an
// empty one included, a red.
TColor RelationColour(const std::string& text) {
  return text.find('<') != std::string::npos ? TColor{0xC00000} : TColor{0x0000F0};
}

}  // namespace designmodule
