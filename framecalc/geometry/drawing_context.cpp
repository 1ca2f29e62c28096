/*
 * Holds the settings of one drawing and turns world coordinates, font sizes and symbol points into
 * device integers. Results pass through rounding and clamping that keep them inside the device
 * limit, so extreme coordinates cannot overflow. Two guard classes change device state for the
 * length of a scope and put it back in their destructors.
 */
#include "framecalc/geometry/drawing_context.h"

#include <algorithm>
#include <cmath>

#include "framecalc/kernel/kernel_state.h"

namespace framecalc::geometry {

std::int32_t DevRound(double v) {
  // NaN and values beyond the limit must leave before the cast, which is undefined for a double
  // that does not fit the integer.
  if (std::isnan(v)) return -kDeviceLimit;
  if (v >= kDeviceLimit) return kDeviceLimit;
  if (v <= -kDeviceLimit) return -kDeviceLimit;
  double r = std::round(v);
  // std::round takes halves away from zero, so ties are redone on half the value: 2.5 gives 2 *
  // round(1.25) = 2, and 3.5 gives 2 * round(1.75) = 4.
  if (std::fabs(v - std::trunc(v)) == 0.5) r = 2.0 * std::round(v / 2.0);
  return static_cast<std::int32_t>(r);
}

std::int32_t SaturatedDev(std::int64_t v) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, -kDeviceLimit, kDeviceLimit));
}

int ToleranceSign(double v) {
  if (std::fabs(v) <= 1e-5) return 0;
  return v > 0 ? 1 : -1;
}

// The mapping is copied, so a later zoom of the process-wide one leaves this drawing alone, while
// model, sections, options and combinations are pointed to and must outlive it.
DrawingContext::DrawingContext()
    : Model(&model::Model()),
      Sections(&sections::SectionTable()),
      Options(&kernel::Parametry2D()),
      Combinations(&model::CombinationArrays()),
      Mapping(kernel::WorldMapping()),
      PrintMode(kernel::Kernel().ReportPicture != 0),
      PrintFontFactor(kernel::Kernel().WspCzcinonkiWydruku) {}

// The kernel's own mapping arithmetic, on this drawing's mapping.
std::int32_t DrawingContext::WorldToDevX(double x) const {
  return DevRound((x - Mapping.WorldOriginX) * Mapping.WorldScaleX);
}

std::int32_t DrawingContext::WorldToDevY(double y) const {
  // The subtraction is turned round compared with X because world y grows upward and device y
  // downward.
  return DevRound((Mapping.WorldOriginY - y) * Mapping.WorldScaleY);
}

// As the kernel's ZoomFontSize, with this drawing's print mode.
std::int32_t DrawingContext::FontSize(std::int32_t size) const {
  const double zoom = Mapping.WorldTextScale;
  double v;
  if (PrintMode) {
    v = PrintFontFactor * size * 11;
  } else if (zoom <= 1) {
    v = size * zoom;
  } else {
    // Above zoom 1 text grows at a third of the pace: size 10 at zoom 3 gives 16.6, rounded to 17;
    // at zoom 0.5 it gives 5.
    v = size * (1 + 0.33 * (zoom - 1));
  }
  const std::int32_t result = DevRound(v);
  // A height of 0 would ask for the default font size, so tiny text stays at 1.
  return result == 0 ? 1 : result;
}

void DrawingContext::WidenExtent(std::int64_t x, std::int64_t y) {
  const std::int32_t px = SaturatedDev(x);
  const std::int32_t py = SaturatedDev(y);
  platform::Rect& e = DrawnExtent;
  // Right and bottom count as outside. An empty extent has left > right and fails this test, so
  // its first point sets all four sides.
  if (px >= e.left && px < e.right && py >= e.top && py < e.bottom) return;
  e.right = std::max(e.right, px);
  e.left = std::min(e.left, px);
  e.top = std::min(e.top, py);
  e.bottom = std::max(e.bottom, py);
}

FontPair::FontPair(DrawingContext& ctx, platform::Dc* device, platform::Dc& measure, const platform::Font& font)
    : draw_(ctx.Target(device)),
      measure_(measure),
      oldDraw_(draw_.SelectFont(font)),
      oldMeasure_(&measure_ == &draw_ ? oldDraw_ : measure_.SelectFont(font)) {}

FontPair::~FontPair() {
  if (&measure_ != &draw_) measure_.SelectFont(oldMeasure_);
  draw_.SelectFont(oldDraw_);
}

void FontPair::Select(const platform::Font& font) {
  draw_.SelectFont(font);
  if (&measure_ != &draw_) measure_.SelectFont(font);
}

SavedObjects::SavedObjects(DrawingContext& ctx, platform::Dc* device)
    : dc_(ctx.Target(device)), pen_(dc_.State().pen), brush_(dc_.State().brush), textColor_(dc_.State().textColor) {}

SavedObjects::~SavedObjects() {
  dc_.SelectPen(pen_);
  dc_.SelectBrush(brush_);
  dc_.SetTextColor(textColor_);
}

platform::Point SymbolPoint(const DrawingContext& ctx, platform::Point origin, double cosA, double sinA, double x,
                            double y) {
  const double u = ctx.U();
  const double dx = u * (x * cosA + y * sinA);
  const double dy = u * (-x * sinA + y * cosA);
  // The origin is widened to 64 bits before the sum, which is then clamped. With u = 2, cosine 0
  // and sine 1, the point (3, 0) lands 6 above the origin.
  return {SaturatedDev(std::int64_t{origin.x} + DevRound(dx)), SaturatedDev(std::int64_t{origin.y} + DevRound(dy))};
}

platform::Font ArialFont(std::int32_t height, std::int32_t weight) {
  platform::Font f;
  f.face = "ARIAL";
  f.height = height;
  f.weight = weight;
  return f;
}

}  // namespace framecalc::geometry
