/*
 * Converts between world and device coordinates through one shared mapping, which the setters
 * replace as a whole and the conversions read afresh on each call. Drawing calls pass through the
 * same conversions, so the mapping must be stored before anything is drawn. The point array
 * transforms and the angle functions do not use the mapping; they work in place on what they are
 * given. Integer results are rounded with halves to even and kept within ±2147483647.
 */
#include "framecalc/kernel/world_mapping.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "framecalc/kernel/float_text.h"
#include "framecalc/kernel/kernel_state.h"
#include "framecalc/kernel/math_constants.h"

namespace framecalc::kernel {
namespace {

constexpr std::int64_t kLimit = 2147483647;

// Nearest integer, halves to the even neighbour; a value beyond the 64-bit
// range (or NaN) gives the most negative one, as the processor's conversion does.
std::int64_t Round64(double v) {
  // The negated comparison also catches NaN, for which a plain "too large" test would be false and
  // the cast below undefined.
  if (!(std::fabs(v) < 9223372036854775808.0)) return std::numeric_limits<std::int64_t>::min();
  double r = std::round(v);
  // std::round moves halves away from zero, so they are redone at half size: 2.5 gives 2 ×
  // round(1.25) = 2, and 3.5 gives 2 × round(1.75) = 4.
  if (std::fabs(v - std::trunc(v)) == 0.5) r = 2.0 * std::round(v / 2.0);
  return static_cast<std::int64_t>(r);
}

// The range is symmetric, so -2147483648 never comes out and a result can be negated without
// overflow.
std::int32_t Saturate(std::int64_t v) { return static_cast<std::int32_t>(std::clamp(v, -kLimit, kLimit)); }

// Device coordinates: a magnitude beyond 2147483646 becomes ±2147483647.
std::int32_t ToDevice(double v) {
  const std::int64_t r = Round64(v);
  if (r > kLimit - 1) return static_cast<std::int32_t>(kLimit);
  if (r < -(kLimit - 1)) return static_cast<std::int32_t>(-kLimit);
  return static_cast<std::int32_t>(r);
}

std::int32_t ScaleCoordinate(std::int32_t c, std::int32_t centre, double factor) {
  const double offset = factor * (static_cast<double>(c) - centre);
  const double v = centre + offset;
  // Rounding the offset alone makes the result independent of the centre's parity: an offset of
  // 4.5 becomes 4 about centre 10 and about centre 11, giving 14 and 15. Rounding the sum would
  // give 14 and 16.
  if (std::fabs(v) < static_cast<double>(kLimit)) return Saturate(centre + Round64(offset));
  return static_cast<std::int32_t>(kLimit * FloatSign(v));
}

platform::Point ToDevicePoint(double x, double y) { return {WorldToDevX(x), WorldToDevY(y)}; }

}  // namespace

WorldMappingState& WorldMapping() {
  static WorldMappingState state;
  return state;
}

void ResetWorldMapping() { WorldMapping() = WorldMappingState{}; }

platform::Dc& SetWorldScale(platform::Dc& dc, double originX, double scaleX, double originY, double scaleY,
                            double textScale) {
  // The values are matched to the fields by position, so this list must follow the declaration
  // order of WorldMappingState.
  WorldMapping() = {originX, scaleX, originY, scaleY, textScale};
  return dc;
}

platform::Dc& SetWorldMapping(platform::Dc& dc, double originX, double scaleX, double originY, double scaleY,
                              double textScale) {
  return SetWorldScale(dc, originX, scaleX, originY, scaleY, textScale);
}

std::int32_t WorldToDevX(double x) {
  const WorldMappingState& m = WorldMapping();
  return ToDevice((x - m.WorldOriginX) * m.WorldScaleX);
}

std::int32_t WorldToDevY(double y) {
  const WorldMappingState& m = WorldMapping();
  // The subtraction is reversed against x because device y grows downwards: with origin 10 and
  // scale 2, world y 7 lands at device 6.
  return ToDevice((m.WorldOriginY - y) * m.WorldScaleY);
}

double DevToWorldX(std::int32_t x) {
  const WorldMappingState& m = WorldMapping();
  // Inverse of WorldToDevX up to the rounding there, at most half a device unit away from
  // saturation; the scale must not be 0.
  return x / m.WorldScaleX + m.WorldOriginX;
}

double DevToWorldY(std::int32_t y) {
  const WorldMappingState& m = WorldMapping();
  return m.WorldOriginY - y / m.WorldScaleY;
}

void WorldMoveTo(platform::Dc& dc, double x, double y) { dc.MoveTo(ToDevicePoint(x, y)); }

void WorldLineTo(platform::Dc& dc, double x, double y) { dc.LineTo(ToDevicePoint(x, y)); }

void WorldTextOut(platform::Dc& dc, std::string_view text, double x, double y) {
  dc.TextOut(ToDevicePoint(x, y), text);
}

void RotatePoints(std::span<platform::Point> points, std::int32_t cx, std::int32_t cy, double angleDeg) {
  const double phi = angleDeg * kPi / 180.0;
  const double c = std::cos(phi);
  const double s = std::sin(phi);
  for (platform::Point& p : points) {
    const double dx = static_cast<double>(p.x) - cx;
    const double dy = static_cast<double>(p.y) - cy;
    // Both new coordinates come from the saved dx and dy, so the new x cannot leak into the new y.
    // A quarter turn about (0, 0) takes (1, 0) to (0, 1).
    p = {Saturate(Round64(cx + c * dx - s * dy)), Saturate(Round64(cy + s * dx + c * dy))};
  }
}

void RotatePointsF(std::span<PointF> points, double cx, double cy, double angleDeg) {
  const double phi = angleDeg * kPi / 180.0;
  const double c = std::cos(phi);
  const double s = std::sin(phi);
  for (PointF& p : points) {
    const double dx = p.x - cx;
    const double dy = p.y - cy;
    p = {cx + c * dx - s * dy, cy + s * dx + c * dy};
  }
}

void TranslatePoints(std::span<platform::Point> points, std::int32_t dx, std::int32_t dy) {
  for (platform::Point& p : points) {
    // The sum is formed in 64 bits, since 2147483640 + 10 would overflow 32 bits before it could
    // be limited.
    p = {Saturate(std::int64_t{p.x} + dx), Saturate(std::int64_t{p.y} + dy)};
  }
}

void TranslatePointsF(std::span<PointF> points, double dx, double dy) {
  for (PointF& p : points) p = {p.x + dx, p.y + dy};
}

void ScalePoints(std::span<platform::Point> points, std::int32_t cx, std::int32_t cy, double factor) {
  for (platform::Point& p : points) p = {ScaleCoordinate(p.x, cx, factor), ScaleCoordinate(p.y, cy, factor)};
}

double AngleDeg(double dx, double dy) {
  if (std::fabs(dx) <= 1e-5) {
    if (std::fabs(dy) <= 1e-5) return 0;
    return dy > 0 ? 90.0 : -90.0;
  }
  // atan covers the right half-plane alone, so a negative dx adds half a turn: (-1, 1) gives -45 +
  // 180 = 135. For (-1, -1) that makes 225, which the last step brings back to -135.
  double d = std::atan(dy / dx) * 180.0 / kPi;
  if (dx < 0) d += 180.0;
  if (std::fabs(d) > 180.0) d -= d > 0 ? 360.0 : -360.0;
  return d;
}

double TanSafe(double angle) {
  constexpr double kHalfPi = kPi / 2;
  if (std::fabs(angle - kHalfPi) <= 1e-5 || std::fabs(angle + kHalfPi) <= 1e-5) {
    return std::numeric_limits<double>::infinity();
  }
  return std::tan(angle);
}

std::int32_t ZoomFontSize(std::int32_t size, double zoom) {
  const KernelState& k = Kernel();
  double v;
  if (k.ReportPicture != 0) {
    v = k.WspCzcinonkiWydruku * size * 11;
  } else if (zoom <= 1) {
    v = size * zoom;
  } else {
    // Meets the other branch at zoom 1, so the size does not jump there. Size 12 at zoom 3 gives
    // 12 × 1.66 = 19.92, drawn as 20.
    v = size * (1 + 0.33 * (zoom - 1));
  }
  const std::int32_t result = Saturate(Round64(v));
  return result == 0 ? 1 : result;
}

}  // namespace framecalc::kernel
