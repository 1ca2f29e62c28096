#pragma once
// The end-connection sketch of the input dialogs: the end face of the joint
// in the cut plane (mm, x to the right, y upwards), drawn on a device that
// the world mapping has prepared. A section point (u, v) stands at
// X = −σ·u, Y = v / cos(cut angle), σ = +1 when the bar starts at the node;
// the welds, already in the cut plane, at X = −σ·x, Y = y.
#include <cstdint>

#include "jointdes/checks/end_connection.h"
#include "platform/core/dc.h"

namespace jointdes::checks {
class TPolaczDSrub;
}  // namespace jointdes::checks

namespace jointdes::drawing {

// The end plate's outline from its stored projections.
struct EndSketchPlate {
  double X1 = 0, X2 = 0, Ytop = 0, Ybottom = 0;
};
EndSketchPlate EndSketchPlateOf(const checks::TEndConnection& connection);

// The grey of the welds and their labels.
inline constexpr platform::Color kWeldGrey = platform::RGB(192, 192, 192);

// The plate, the stiffening plates with their flanges, the walls of the
// bar's section and, on the bisector, the supporting bar's section in grey.
void DrawEndSketch(platform::Dc& dc, const checks::TEndConnection& connection);
// The bolt holes of the end plate.
void DrawEndSketchHoles(platform::Dc& dc, const checks::TPolaczDSrub& connection);
// Every weld as a grey strip of its throat with the throat written beside
// it; `scale` in pixels per mm, `fontHeight` the labels' height in pixels.
void PaintEndWelds(platform::Dc& dc, const checks::TEndConnection& connection, double scale, std::int32_t fontHeight);
void PaintWeld(platform::Dc& dc, const checks::EndWeld& weld, int sigma, double scale, std::int32_t fontHeight);

}  // namespace jointdes::drawing
