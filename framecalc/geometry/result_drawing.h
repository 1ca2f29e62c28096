#pragma once
// Stresses at the two extreme fibres along the bars, support reactions as
// arrows with their values, and the deformed shape of the current load case,
// drawn over the model, with their default scales.
#include <array>
#include <cstdint>

#include "framecalc/geometry/drawing_context.h"
#include "platform/core/dc.h"

namespace framecalc::geometry {

double CalcStressDiagramScale(const DrawingContext& ctx, int materialNumber);
void DrawStressDiagrams(DrawingContext& ctx, platform::Dc* device, int materialNumber, double scale,
                        double referenceLevel);

double CalcReactionScale(const DrawingContext& ctx);
void DrawReactions(DrawingContext& ctx, platform::Dc* device, platform::Dc& measure, int firstNode, int lastNode,
                   double scale, bool showValues);
// The arrow head of a reaction: tip 10 units before the anchor, turned by
// `angleDeg` (0 points left, 90 up, 180 right, -90 down), 4 points closed.
std::array<platform::Point, 4> ReactionArrowHead(const DrawingContext& ctx, platform::Point anchor, double angleDeg);

double CalcDisplacementScale(const DrawingContext& ctx);
void DrawDeformedShape(DrawingContext& ctx, platform::Dc* device, double scale);
void DrawBarDeformedShape(DrawingContext& ctx, platform::Dc* device, int bar, platform::Color color,
                          platform::PenStyle penStyle, double scale);

}  // namespace framecalc::geometry
