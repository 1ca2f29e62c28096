#pragma once
// The plan sketch of a column base (both kinds) for the input and split
// dialogs: plate, trapezoid plates and ribs, the column's section with its
// closing plates, the anchors, the welds with their throats and, on
// request, the bearing strips or plate fields. Drawn on a device that the
// world mapping has prepared (mm, y up); every x is mirrored when the
// column starts at the designed node.
#include <cstdint>

#include "platform/core/dc.h"

namespace jointdes::checks {
class TPolaczPS;
class TPolaczPSo;
}  // namespace jointdes::checks

namespace jointdes::drawing {

struct BaseSketchPlate {
  double X1 = 0, X2 = 0, Ytop = 0, Ybottom = 0;
};
BaseSketchPlate BaseSketchPlateOf(const checks::TPolaczPS& c);
BaseSketchPlate BaseSketchPlateOf(const checks::TPolaczPSo& c);

// The governing strip or field red, the others blue.
inline constexpr platform::Color kStripGoverning = platform::RGB(255, 0, 0);
inline constexpr platform::Color kStripOther = platform::RGB(0, 0, 255);

// `scale` in device pixels per mm, `fontHeight` the weld labels' height in
// pixels; the strips only with `showStrips`.
void DrawBaseSketch(platform::Dc& dc, const checks::TPolaczPS& c, double scale, std::int32_t fontHeight, bool showStrips);
void DrawBaseSketch(platform::Dc& dc, const checks::TPolaczPSo& c, double scale, std::int32_t fontHeight, bool showStrips);

}  // namespace jointdes::drawing
