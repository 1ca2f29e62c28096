#pragma once
// The explanatory sketches of the generator dialogs, drawn in the world
// window that each names (the dialog's sketch window sets it): fixed
// pictures of an arch by centre, an arch by chord, a frame, and three
// panels of a truss of the chosen type, with their dimension lines and the
// labels of the dialog's values.
#include <vector>

#include "framecalc/geometry/drawing_context.h"
#include "platform/core/dc.h"

namespace framecalc::geometry {

// The world windows (left, right, top, bottom) of the four sketches.
struct SketchWorld {
  double Left, Right, Top, Bottom;
};
inline constexpr SketchWorld kArch1SketchWorld{-0.5, 0.5, 0.5, -0.5};
inline constexpr SketchWorld kArch2SketchWorld{-0.6, 0.45, 0.5, -0.4};
inline constexpr SketchWorld kFrameSketchWorld{-0.55, 0.95, 0.6, -0.6};
inline constexpr SketchWorld kTrussSketchWorld{-0.8, 0.8, 0.6, -0.6};

void DrawArch1Sketch(DrawingContext& ctx, platform::Dc& dc);
void DrawArch2Sketch(DrawingContext& ctx, platform::Dc& dc);
void DrawFrameSketch(DrawingContext& ctx, platform::Dc& dc);
void DrawTrussSketch(DrawingContext& ctx, platform::Dc& dc, int type);

// The members of three panels of a truss type, in the sketch's world: the
// panel points at x -0.6, -0.2, 0.2, 0.6, the bottom chord at y -0.2, the
// top chord rising from 0.1 to 0.3. Each line is x1, y1, x2, y2.
struct SketchLine {
  double x1, y1, x2, y2;
};
std::vector<SketchLine> TrussSketchMembers(int type);

}  // namespace framecalc::geometry
