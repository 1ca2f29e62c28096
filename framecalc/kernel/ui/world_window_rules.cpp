/*
 * Computes what the drawing windows show and where a click or the cursor lands, in free functions
 * that keep no state of their own. RequestWorldWindow orders, pads and checks a box, and
 * FitToClient or FitToClientFree turns a box into the pixel scales that ZoomInBox needs to map a
 * click back to world coordinates. The bar and node searches number their results from 1, which
 * leaves 0 for none.
 */
#include "framecalc/kernel/ui/world_window_rules.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "framecalc/kernel/float_text.h"

namespace framecalc::kernel {

std::optional<WorldBox> RequestWorldWindow(double left, double right, double top, double bottom, double margin,
                                           const WorldLimits& limits) {
  if (left > right) std::swap(left, right);
  if (bottom > top) std::swap(top, bottom);
  // The same m goes on all four sides: 0..10 by 0..4 with a margin of 0.1 gives m = 1 and the box
  // -1..11 by -1..5.
  const double m = margin * std::max(right - left, top - bottom);
  left -= m;
  right += m;
  top += m;
  bottom -= m;
  if (right - left > limits.MaxSpan || top - bottom > limits.MaxSpan) return std::nullopt;
  // One span over the maximum is enough to refuse, but both must be under the minimum here, so a
  // flat box of 10 by 0 passes.
  if (right - left < limits.MinSpan && top - bottom < limits.MinSpan) return std::nullopt;
  return WorldBox{left, right, top, bottom};
}

WorldFit FitToClient(const WorldBox& requested, int w, int h) {
  WorldFit fit{requested, 1, 1};
  WorldBox& b = fit.Shown;
  const double pixelAspect = 1.0;
  // The world height the client would show at the box's present width. On 200 × 100 pixels a 10 ×
  // 10 box gives a = 5, too little for its height, so the width grows to 20 and both scales become
  // 10. A 10 × 2 box gets the height 5 instead.
  const double a = static_cast<double>(h) / w * (b.Right - b.Left);
  if (b.Top - b.Bottom > a) {
    const double width = static_cast<double>(w) / h / pixelAspect * (b.Top - b.Bottom);
    const double cx = (b.Left + b.Right) / 2;
    b.Left = cx - width / 2;
    b.Right = cx + width / 2;
  } else {
    const double cy = (b.Top + b.Bottom) / 2;
    b.Top = cy + a / 2;
    b.Bottom = cy - a / 2;
  }
  fit.ScaleX = w / (b.Right - b.Left);
  fit.ScaleY = h / (b.Top - b.Bottom);
  return fit;
}

WorldFit FitToClientFree(const WorldBox& requested, int w, int h) {
  WorldFit fit{requested, 1, 1};
  fit.ScaleX = w / (requested.Right - requested.Left);
  fit.ScaleY = h / (requested.Top - requested.Bottom);
  return fit;
}

WorldBox ZoomOutBox(const WorldBox& s) {
  const double cx = (s.Left + s.Right) / 2;
  const double cy = (s.Top + s.Bottom) / 2;
  const double w = s.Right - s.Left;
  const double h = s.Top - s.Bottom;
  return {cx - w, cx + w, cy + h, cy - h};
}

WorldBox ZoomInBox(const WorldBox& s, double scaleX, double scaleY, int px, int py) {
  // Client y runs downwards and world y upwards, hence the offset from Top. The scales must be
  // those that belong to s.
  const double x = px / scaleX + s.Left;
  const double y = s.Top - py / scaleY;
  const double w = s.Right - s.Left;
  const double h = s.Top - s.Bottom;
  return {x - w / 4, x + w / 4, y + h / 4, y - h / 4};
}

WorldBox WheelZoomBox(const WorldBox& s, double cx, double cy, double f) {
  // Each edge's distance from the point is multiplied by f, so the point keeps its relative place:
  // 0..10 about 2 with f = 0.5 becomes 1..6, the point still a fifth of the way in.
  return {cx - f * (cx - s.Left), cx + f * (s.Right - cx), cy + f * (s.Top - cy), cy - f * (cy - s.Bottom)};
}

double WheelZoomDelta(int wheelDelta, bool reversed) { return reversed ? wheelDelta : -wheelDelta; }

void ClampIntoBox(const WorldBox& box, double& x, double& y) {
  x = std::clamp(x, box.Left, box.Right);
  // Bottom is the lower limit because y points up; std::clamp requires the limits in that order.
  y = std::clamp(y, box.Bottom, box.Top);
}

double SizeFactorFor(int w, int h, int areaW, int areaH) {
  if (areaW <= 0 || areaH <= 0) return 1.0;
  const double f = std::min(static_cast<double>(w) / areaW, static_cast<double>(h) / areaH);
  // 300 × 300 in an area of 1000 × 600 gives the ratios 0.3 and 0.5, hence 0.3; a ratio of exactly
  // 0.4 is still returned as it is.
  return f > 0.4 ? 1.0 : f;
}

std::uint8_t NextStepIndex(std::uint8_t index, int direction) {
  // From the typed entry 0, "<" leads to 6 and ">" to 1.
  if (direction < 0) return index <= 1 ? 6 : static_cast<std::uint8_t>(index - 1);
  return index >= 6 ? 1 : static_cast<std::uint8_t>(index + 1);
}

bool TypeStep(std::array<double, 7>& steps, std::uint8_t& index, double typed) {
  // Compared before index moves to 0, and with the current entry alone: a value equal to another
  // entry still goes into entry 0.
  if (FloatSign(typed - steps[index]) == 0) return false;
  index = 0;
  steps[0] = typed;
  return true;
}

std::optional<double> BarPickDistance(double x, double y, double xA, double yA, double cx, double cy, double L) {
  // With (cx, cy) of length 1, s is the distance along the bar and the cross product below the
  // distance from its axis: for a bar from (0, 0) along x with L = 5, the click (2, 3) gives s = 2
  // and the answer 3.
  const double s = cx * (x - xA) + cy * (y - yA);
  if (s < 0 || s > L) return std::nullopt;
  return std::abs(-(x - xA) * cy + (y - yA) * cx);
}

int NearestBar(std::span<const PickBar> bars, double x, double y, double tolerance) {
  int best = 0;
  double bestDistance = std::numeric_limits<double>::infinity();
  for (std::size_t i = 0; i < bars.size(); ++i) {
    const PickBar& b = bars[i];
    const auto d = BarPickDistance(x, y, b.XA, b.YA, b.CosA, b.SinA, b.Length);
    if (d && *d < bestDistance && *d <= tolerance) {
      best = static_cast<int>(i) + 1;
      bestDistance = *d;
    }
  }
  return best;
}

int NearestNode(std::span<const PickNode> nodes, double x, double y, double& distance) {
  int best = 0;
  // Stays infinite when there are no nodes, so a caller comparing it with a tolerance finds
  // nothing.
  distance = std::numeric_limits<double>::infinity();
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    const double d = std::hypot(nodes[i].X - x, nodes[i].Y - y);
    if (d < distance) {
      distance = d;
      best = static_cast<int>(i) + 1;
    }
  }
  return best;
}

bool InSelectionRect(const platform::Rect& rect, platform::Point p) { return rect.Contains(p); }

std::uint8_t NextProjectionMode(std::uint8_t mode, double cosA, double sinA) {
  std::uint8_t m = mode >= 2 ? 0 : static_cast<std::uint8_t>(mode + 1);
  // The order of the two tests matters: a mode moved from 0 to 1 here is still checked against
  // sinA below.
  if (m == 0 && FloatSign(cosA) == 0) m = 1;
  if (m == 1 && FloatSign(sinA) == 0) m = 2;
  return m;
}

std::array<double, 3> ProjectionFactors(double cosA, double sinA) { return {std::abs(cosA), std::abs(sinA), 1.0}; }

double SnapToLoadPosition(std::span<const SnapLoad> loads, int direction, double x, double length, double step) {
  // In a directed search the bar's end is the first candidate, replaced by positions strictly
  // between x and the best so far: from x = 2 on a bar of 10, going +1, the loads at 7 and 3 give
  // 7, then 3.
  double result = direction == 0 ? x : (direction > 0 ? length : 0.0);
  for (const SnapLoad& load : loads) {
    for (const double p : {load.Ao, load.Bo}) {
      if (direction != 0) {
        if (FloatSign(p - x) * direction > 0 && FloatSign(p - result) * direction < 0) result = p;
      } else if (std::abs(p - x) < step) {
        result = p;
      }
    }
  }
  return result;
}

}  // namespace framecalc::kernel
