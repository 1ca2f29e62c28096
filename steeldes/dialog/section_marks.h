#pragma once
// The walls a check page marks on the design dialog's section drawing:
// which walls, in which colour, drawn as hatched polygons with their
// numbers beside them through the world mapping.
#include <cstdint>
#include <optional>

#include "designkernel/wall_elements.h"
#include "platform/core/dc.h"

namespace steeldes {

inline constexpr platform::Color kMarkRed = platform::RGB(255, 0, 0);
inline constexpr platform::Color kMarkBlue = platform::RGB(0, 0, 255);

// The wall lists a page marks from.
enum class MarkedWalls { kNone, kLocalStability, kShear, kWeb };
MarkedWalls WallsMarkedOnPage(int page);

// Shear page: walls parallel to y (|Δx|/l ≤ 0.087) in red while the member
// bends about x, walls parallel to x in blue while it bends about y; other
// walls unmarked. Every other page marks its walls red.
std::optional<platform::Color> WallMarkColour(MarkedWalls walls, const designkernel::TScianka& wall, bool bendsX,
                                              bool bendsY);

// The wall as a polygon in world coordinates (mm), rotated by the section's
// angle (degrees), drawn with a solid pen of `lineWidth` and a backward
// diagonal hatch of `colour` on a transparent background.
void DrawSectionWalls(const designkernel::TScianka& wall, platform::Dc& dc, platform::Color colour, double angleDeg,
                      std::int32_t lineWidth);
// The wall's number beside its middle, away from the section's origin, in
// bold "ARIAL" of `fontHeight` pixels.
void DrawSectionLabels(const designkernel::TScianka& wall, platform::Dc& dc, platform::Color colour, double angleDeg,
                       int number, std::int32_t fontHeight, double lineScale);

}  // namespace steeldes
