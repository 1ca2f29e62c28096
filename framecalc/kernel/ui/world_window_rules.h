#pragma once
// The arithmetic of the drawing windows, apart from any widget: fitting a
// world window to a client area, the zoom steps, the size factor of small
// MDI windows, the step table of the single-bar cursor, picking distances
// and the selection rectangle. The windows call these and keep the state.
#include <array>
#include <cstdint>
#include <optional>
#include <span>

#include "platform/core/dc.h"

namespace framecalc::kernel {

// A world rectangle, y upwards: Top > Bottom and Right > Left once accepted.
struct WorldBox {
  double Left = -1;
  double Right = 1;
  double Top = 1;
  double Bottom = -1;
  friend bool operator==(const WorldBox&, const WorldBox&) = default;
};

struct WorldLimits {
  double MaxSpan = 400.0;
  double MinSpan = 0.1;
};

// The requested window of SetWorldWindow: edges ordered, the margin times
// the larger extent added on every side; none when the limits refuse it.
std::optional<WorldBox> RequestWorldWindow(double left, double right, double top, double bottom, double margin,
                                           const WorldLimits& limits);

// What a window shows of a requested box on a client of w × h pixels: the
// box widened about its centre in x or in y to the client's aspect, and the
// scales. Not called for a client below one pixel in height.
struct WorldFit {
  WorldBox Shown;
  double ScaleX = 1;
  double ScaleY = 1;
};
WorldFit FitToClient(const WorldBox& requested, int w, int h);
// The same without widening: independent scales in x and y.
WorldFit FitToClientFree(const WorldBox& requested, int w, int h);

// Zoom out: the box of twice the extents about the centre.
WorldBox ZoomOutBox(const WorldBox& shown);
// Zoom in about the client point (px, py): half the extents about its world point.
WorldBox ZoomInBox(const WorldBox& shown, double scaleX, double scaleY, int px, int py);
// Wheel zoom by a factor f = 1 + d / H about (cx, cy), kept where it is.
WorldBox WheelZoomBox(const WorldBox& shown, double cx, double cy, double f);
// The wheel delta that zooms: negated unless the option reverses the wheel.
double WheelZoomDelta(int wheelDelta, bool reversed);
// A point clamped into the box.
void ClampIntoBox(const WorldBox& box, double& x, double& y);

// The size factor of a schematic window of w × h pixels in an MDI area of
// areaW × areaH (the status panel's height already taken off): 1.0 unless
// the window takes at most 40 % of either, then the smaller ratio.
double SizeFactorFor(int w, int h, int areaW, int areaH);

// The step table of the schematic windows and its cursor.
inline constexpr std::array<double, 7> kSchematicSteps{2.5, 0.005, 0.01, 0.05, 0.1, 0.5, 1.0};
// "<" (-1) or ">" (+1): 1..6 with wrap; entry 0 is left for a typed step.
std::uint8_t NextStepIndex(std::uint8_t index, int direction);
// A typed step: entry 0 takes it unless it equals the current step.
// Returns true when the table changed.
bool TypeStep(std::array<double, 7>& steps, std::uint8_t& index, double typed);

// Picking: the distance from the click (x, y) to a bar from (xA, yA) with
// direction (cx, cy) and length L, or none when the click's projection lies
// beyond either end.
std::optional<double> BarPickDistance(double x, double y, double xA, double yA, double cx, double cy, double L);

struct PickBar {
  double XA = 0, YA = 0, CosA = 1, SinA = 0, Length = 0;
};
// The bar (1-based) nearest the click within the tolerance; a tie keeps the
// lower number; 0 for none.
int NearestBar(std::span<const PickBar> bars, double x, double y, double tolerance);
struct PickNode {
  double X = 0, Y = 0;
};
// The nearest node (1-based) and its distance; a tie keeps the lower number;
// 0 when there are no nodes.
int NearestNode(std::span<const PickNode> nodes, double x, double y, double& distance);

// The rubber rectangle of the selection: left and top edges inside, right
// and bottom outside.
bool InSelectionRect(const platform::Rect& rect, platform::Point p);

// Single-bar drawings: the projection after `mode` (0 x, 1 y, 2 along the
// bar), skipping a projection of zero length.
std::uint8_t NextProjectionMode(std::uint8_t mode, double cosA, double sinA);
// The length factors of the three modes: |cx|, |cy|, 1.
std::array<double, 3> ProjectionFactors(double cosA, double sinA);

// The cursor snapped to a load position: direction 0 takes a position
// nearer than `step` (the last such wins), +1 / -1 the nearest position
// beyond x in that direction, else the bar's end.
struct SnapLoad {
  double Ao = 0;
  double Bo = 0;
};
double SnapToLoadPosition(std::span<const SnapLoad> loads, int direction, double x, double length, double step);

}  // namespace framecalc::kernel
