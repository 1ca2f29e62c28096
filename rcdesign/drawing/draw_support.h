#pragma once
// Small helpers that the drawings of the section model share: the option
// colours resolved to RGB, world points and lengths on the device through
// the process-wide world mapping, circles about a point, and a guard that
// gives the device its state back when a drawing ends.
#include <cmath>
#include <cstdint>

#include "framecalc/kernel/parametry2d.h"
#include "framecalc/kernel/world_mapping.h"
#include "platform/core/dc.h"

namespace rcdesign::drawing {

inline constexpr platform::Color kNavy = platform::RGB(0, 0, 128);
inline constexpr platform::Color kRed = platform::RGB(255, 0, 0);

inline platform::Color TextColour() { return framecalc::kernel::ColorRGB(framecalc::kernel::Parametry2D().KolorTekst); }
inline platform::Color BackgroundColour() {
  return framecalc::kernel::ColorRGB(framecalc::kernel::Parametry2D().KolorTla);
}
inline platform::Color HighlightColour() {
  return framecalc::kernel::ColorRGB(framecalc::kernel::Parametry2D().KolorWyroznione);
}
inline platform::Color DiagramColour() {
  return framecalc::kernel::ColorRGB(framecalc::kernel::Parametry2D().KolorWykresy);
}
inline platform::Color DimensionColour() {
  return framecalc::kernel::ColorRGB(framecalc::kernel::Parametry2D().KolorWymiar);
}

// u, the text scale of the current world mapping.
inline double TextScale() { return framecalc::kernel::WorldMapping().WorldTextScale; }
// round(n·u) device units.
inline std::int32_t Units(double n) { return static_cast<std::int32_t>(std::lround(n * TextScale())); }

inline platform::Point Dev(double x, double y) {
  return {framecalc::kernel::WorldToDevX(x), framecalc::kernel::WorldToDevY(y)};
}
// A world length in device units along x.
inline std::int32_t DevLength(double length) {
  return static_cast<std::int32_t>(std::lround(length * framecalc::kernel::WorldMapping().WorldScaleX));
}
// A device length in world units.
inline double WorldLength(double device) { return device / framecalc::kernel::WorldMapping().WorldScaleX; }

inline platform::Rect CircleBox(platform::Point centre, std::int32_t radius) {
  return {centre.x - radius, centre.y - radius, centre.x + radius, centre.y + radius};
}

// Saves the device's state on creation and restores it at the end.
class SavedDc {
 public:
  explicit SavedDc(platform::Dc& dc) : dc_(dc), level_(dc.SaveDC()) {}
  ~SavedDc() { dc_.RestoreDC(level_); }
  SavedDc(const SavedDc&) = delete;
  SavedDc& operator=(const SavedDc&) = delete;

 private:
  platform::Dc& dc_;
  int level_;
};

}  // namespace rcdesign::drawing
