/*
 * Keeps a drawing's model box, line scale and screen mapping in step while the user zooms, pans or
 * resizes. Free functions do the arithmetic on boxes and scales, and the view's methods apply it
 * to the drawing they own. A view change first alters Box, then fits RysCanvas to it and maps the
 * drawing's points with ToScreen, mostly through Refit. Pixel input must be converted while the
 * canvas still has the old mapping.
 */
#include "designmodule/kernel/drawing_view.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

namespace designmodule {

bool StartsPanning(const TPanSettings& s, TMouseButton button, bool shift, bool ctrl) {
  const bool panButton = (button == TMouseButton::Left && s.PrzesuwanieZawartosciLMB) ||
                         (button == TMouseButton::Right && s.PrzesuwanieZawartosciRMB);
  return s.PrzesuwanieZawartosci && panButton && !shift && (ctrl || !s.PrzesuwanieZawartoscizCTRL);
}

bool PansOnMove(const TPanSettings& s, bool leftHeld, bool rightHeld) {
  // Shift and Ctrl play no part here, so letting go of Ctrl in mid-drag does not stop a pan that
  // needed it to start.
  return s.PrzesuwanieZawartosci &&
         ((leftHeld && s.PrzesuwanieZawartosciLMB) || (rightHeld && s.PrzesuwanieZawartosciRMB));
}

TWheelFactors WheelFactors(int wheelDelta, bool reversed) {
  // A delta of 120 gives a = 0.06: unreversed, the box shrinks to 0.94 of its size and the line
  // scale is divided by 0.955, so lines thicken more slowly than the picture grows.
  const double a = wheelDelta / 2000.0;
  if (reversed) return {1 + a, 1 + 0.75 * a};
  return {1 - a, 1 - 0.75 * a};
}

TModelBox ScaleBoxAbout(const TModelBox& box, double mx, double my, double f) {
  TModelBox b;
  // The fixed point keeps its relative place: 0..100 scaled by 0.94 about 25 becomes 1.5..95.5,
  // with 25 still a quarter of the way along.
  b.XMin = mx - (mx - box.XMin) * f;
  b.XMax = mx + (box.XMax - mx) * f;
  b.YMin = my - (my - box.YMin) * f;
  b.YMax = my + (box.YMax - my) * f;
  return b;
}

TModelBox ZoomBox(const TModelBox& box, bool in) {
  TModelBox b;
  const double cx = (box.XMin + box.XMax) / 2;
  // dx is half the new width, so 0..100 becomes 25..75 zooming in and -50..150 zooming out.
  const double dx = (box.XMax - box.XMin) / (in ? 4 : 1);
  b.XMin = cx - dx;
  b.XMax = cx + dx;
  const double cy = (box.YMax + box.YMin) / 2;
  const double dy = (box.YMax - box.YMin) / (in ? 4 : 1);
  b.YMin = cy - dy;
  b.YMax = cy + dy;
  return b;
}

TModelBox ScreenRectBox(const TRysCanvas& canvas, platform::Rect rect) {
  TModelBox b;
  b.XMin = canvas.ScreenToWorldX(rect.left);
  b.XMax = canvas.ScreenToWorldX(rect.right);
  if (b.XMin > b.XMax) std::swap(b.XMin, b.XMax);
  b.YMax = canvas.ScreenToWorldY(rect.top);
  b.YMin = canvas.ScreenToWorldY(rect.bottom);
  if (b.YMin > b.YMax) std::swap(b.YMin, b.YMax);
  return b;
}

double ZoomWindowLineScale(double lineScale, double scaleBefore, double scaleAfter) {
  // Going from scale 2 to scale 6 magnifies three times but only doubles the line scale: (3 - 1) *
  // 0.5 + 1 = 2.
  return ((scaleAfter / scaleBefore - 1) * 0.5 + 1) * lineScale;
}

platform::Size CopyPhysicalSize(const TModelBox& box) {
  auto hundredths = [](double extent) {
    const double v = std::trunc(extent * 100);
    // The negated test also catches NaN, which ends as 0; larger extents saturate, so the cast
    // below stays in range.
    if (!(std::fabs(v) < 2147483647.0)) return v > 0 ? 2147483647 : (v < 0 ? -2147483647 : 0);
    return static_cast<std::int32_t>(v);
  };
  return {hundredths(box.XMax - box.XMin), hundredths(box.YMax - box.YMin)};
}

TMetafileFrame CopyMetafileFrame(platform::Size hundredthsMm) {
  constexpr double kPerInch = 2540;
  constexpr double kLimit = 32767;
  const double cx = std::fabs(static_cast<double>(hundredthsMm.cx));
  const double cy = std::fabs(static_cast<double>(hundredthsMm.cy));
  const double largest = std::max(cx, cy);
  double units = kPerInch;
  // A largest side of 65534 gives 1270 units per inch, and its bound becomes exactly 32767.
  if (largest > kLimit) units = std::max(1.0, std::floor(kPerInch * kLimit / largest));
  TMetafileFrame f;
  f.UnitsPerInch = static_cast<std::uint16_t>(units);
  f.Bounds = {0, 0, static_cast<std::int32_t>(std::lround(cx * units / kPerInch)),
              static_cast<std::int32_t>(std::lround(cy * units / kPerInch))};
  return f;
}

void TRysunekView::SetRysunek(std::unique_ptr<TRysunek> d) {
  if (!d) {
    rysunek_.reset();
    return;
  }
  if (!rysunek_) {
    rysunek_ = std::move(d);
    rysunek_->ComputeExtent(RysCanvas);
    ZoomToFit();
    return;
  }
  // The user's view is copied across before the assignment below destroys the old drawing.
  d->LineScale = rysunek_->LineScale;
  d->Box = rysunek_->Box;
  rysunek_ = std::move(d);
  if (AutoZoom) ZoomToFit();
  else rysunek_->ToScreen(RysCanvas);
}

void TRysunekView::Refit() {
  // Callers check for a drawing first. The box is fitted before ToScreen, which works from the new
  // mapping.
  RysCanvas.FitBox(rysunek_->Box, Client);
  rysunek_->ToScreen(RysCanvas);
}

void TRysunekView::ZoomToFit() {
  if (!rysunek_) return;
  rysunek_->LineScale = 1;
  rysunek_->ComputeExtent(RysCanvas);
  Refit();
}

void TRysunekView::ZoomIn() {
  if (!rysunek_) return;
  rysunek_->LineScale *= 1.5;
  rysunek_->Box = ZoomBox(rysunek_->Box, true);
  Refit();
}

void TRysunekView::ZoomOut() {
  if (!rysunek_) return;
  rysunek_->LineScale /= 1.5;
  rysunek_->Box = ZoomBox(rysunek_->Box, false);
  Refit();
}

bool TRysunekView::Wheel(int wheelDelta, platform::Point client, bool reversed) {
  if (!rysunek_ || !Client.Contains(client)) return false;
  const TWheelFactors f = WheelFactors(wheelDelta, reversed);
  rysunek_->LineScale /= f.LineScaleDivisor;
  // Must come before Refit, since the mouse point belongs to the mapping the user still sees.
  const TModelPoint m = RysCanvas.ScreenToWorld(client);
  rysunek_->Box = ScaleBoxAbout(rysunek_->Box, m.X, m.Y, f.BoxFactor);
  Refit();
  return true;
}

void TRysunekView::ZoomToWindow(platform::Rect rect) {
  if (!rysunek_) return;
  rysunek_->Box = ScreenRectBox(RysCanvas, rect);
  // The old scale is saved before FitBox replaces it; Refit cannot serve here because the line
  // scale needs both scales before the points are mapped.
  const double s0 = RysCanvas.ScaleX;
  RysCanvas.FitBox(rysunek_->Box, Client);
  rysunek_->LineScale = ZoomWindowLineScale(rysunek_->LineScale, s0, RysCanvas.ScaleX);
  rysunek_->ToScreen(RysCanvas);
}

void TRysunekView::Pan(std::int32_t dx, std::int32_t dy) {
  if (!rysunek_) return;
  TModelBox& b = rysunek_->Box;
  // The box moves against the drag so the content follows the mouse: 10 pixels right at ScaleX 2
  // lowers both x bounds by 5. Y takes the other sign because model y points up.
  b.XMin -= dx / RysCanvas.ScaleX;
  b.XMax -= dx / RysCanvas.ScaleX;
  b.YMax += dy / RysCanvas.ScaleY;
  b.YMin += dy / RysCanvas.ScaleY;
  Refit();
}

void TRysunekView::Resize(platform::Rect client) {
  Client = client;
  if (rysunek_) Refit();
}

void TRysunekView::Paint(platform::Dc& dc) {
  if (rysunek_) PaintOver(*rysunek_, dc);
}

void TRysunekView::PaintOver(TRysunek& drawing, platform::Dc& dc) {
  if (!rysunek_) return;
  // The earlier binding is put back afterwards, so the canvas does not go on pointing at the
  // caller's device.
  platform::Dc* const before = RysCanvas.Dc;
  RysCanvas.Dc = &dc;
  try {
    drawing.ToScreen(RysCanvas);
    drawing.Draw(dc, dc);
  } catch (const std::overflow_error&) {
    // A view zoomed beyond 32-bit pixels: what was drawn stays.
  }
  RysCanvas.Dc = before;
}

void TRysunekView::DrawCopy(platform::Dc& target, platform::Dc& reference) {
  if (!rysunek_) return;
  // The user's text switch is restored even when the drawing stops on an overflow.
  const bool texts = rysunek_->ShowTexts;
  rysunek_->ShowTexts = true;
  try {
    rysunek_->Draw(target, reference);
  } catch (const std::overflow_error&) {
  }
  rysunek_->ShowTexts = texts;
}

}  // namespace designmodule
