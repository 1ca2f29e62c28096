#pragma once
// The process-wide world mapping: world coordinates (x to the right, y
// upwards) to device units (y downwards), with rounding and saturation at
// ±2147483647; point array transforms, angles and drawing font sizes.
#include <cstdint>
#include <span>
#include <string_view>

#include "platform/core/dc.h"

namespace framecalc::kernel {

struct WorldMappingState {
  double WorldOriginX = 0;    // world x at device x = 0
  double WorldScaleX = 1;     // device units per world unit along x
  double WorldOriginY = 0;    // world y at device y = 0
  double WorldScaleY = 1;     // device units per world unit along y
  double WorldTextScale = 1;  // scale of text and symbol sizes
};

WorldMappingState& WorldMapping();
// Back to the identity mapping (for tests).
void ResetWorldMapping();

// Store the five values. Devices work in device units one to one, so the
// isotropic mapping mode that SetWorldMapping would set changes nothing;
// both return the device.
platform::Dc& SetWorldMapping(platform::Dc& dc, double originX, double scaleX, double originY, double scaleY,
                              double textScale);
platform::Dc& SetWorldScale(platform::Dc& dc, double originX, double scaleX, double originY, double scaleY,
                            double textScale);

std::int32_t WorldToDevX(double x);
std::int32_t WorldToDevY(double y);
double DevToWorldX(std::int32_t x);
double DevToWorldY(std::int32_t y);

void WorldMoveTo(platform::Dc& dc, double x, double y);
void WorldLineTo(platform::Dc& dc, double x, double y);
void WorldTextOut(platform::Dc& dc, std::string_view text, double x, double y);

struct PointF {
  double x = 0;
  double y = 0;
  friend bool operator==(const PointF&, const PointF&) = default;
};

// About (cx, cy) by `angleDeg`, counter-clockwise in world orientation.
void RotatePoints(std::span<platform::Point> points, std::int32_t cx, std::int32_t cy, double angleDeg);
void RotatePointsF(std::span<PointF> points, double cx, double cy, double angleDeg);
// Sums beyond ±2147483647 become that limit.
void TranslatePoints(std::span<platform::Point> points, std::int32_t dx, std::int32_t dy);
void TranslatePointsF(std::span<PointF> points, double dx, double dy);
// x := cx + round(factor × (x - cx)), likewise y, saturated.
void ScalePoints(std::span<platform::Point> points, std::int32_t cx, std::int32_t cy, double factor);

// Direction of (dx, dy) in degrees, in (-180, 180].
double AngleDeg(double dx, double dy);
// Tangent; plus infinity within 1e-5 of ±pi/2.
double TanSafe(double angle);
// Font size for drawing at a zoom: text grows by a third of the zoom beyond
// 1; report pictures take the print font factor instead. Never 0.
std::int32_t ZoomFontSize(std::int32_t size, double zoom);

}  // namespace framecalc::kernel
