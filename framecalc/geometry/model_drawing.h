#pragma once
// The plane frame on a world-mapped device: bars with their end hinges,
// nodes, support symbols, node and bar numbers, section labels, dimension
// chains and imperfections. Every routine selects its own pens, brushes and
// fonts and puts back what was selected, and the text colour, before it
// returns. Routines that write text measure it on `measure`.
#include <cstdint>

#include "framecalc/geometry/drawing_context.h"
#include "platform/core/dc.h"

namespace framecalc::geometry {

struct StructureFlags {
  bool Nodes = true;
  bool DimensionLines = false;
  bool NodeNumbers = false;
  bool BarNumbers = false;
  bool Loads = false;
  bool LoadValues = false;
  bool DimUnselected = false;
};

// Bars (and their numbers), nodes, supports, loads of the active groups,
// node numbers and dimension chains, in that order.
void DrawStructure(DrawingContext& ctx, platform::Dc* device, platform::Dc& measure, const StructureFlags& flags);

void DrawBar(DrawingContext& ctx, platform::Dc* device, int bar, platform::Color color, bool markRightSide,
             bool markHinges);
// A circle of radius 4 units about the world point, filled with the colour
// or, hollow, with the background colour.
void DrawNode(DrawingContext& ctx, platform::Dc* device, bool hollow, platform::Color color, double x, double y);
// Support symbol of a kind 0..3, turned by `angleDeg`; either mark draws it
// in the highlight colour of supports.
void DrawSupport(DrawingContext& ctx, platform::Dc* device, int kind, bool marked1, double x, double y,
                 double angleDeg, bool marked2);
void DrawNodeNumber(DrawingContext& ctx, platform::Dc* device, platform::Dc& measure, int node,
                    platform::Color color);
// The same number in bold, as the renumbering window labels its nodes.
void DrawNodeLabel(DrawingContext& ctx, platform::Dc* device, platform::Dc& measure, int node,
                   platform::Color color);
void DrawBarNumber(DrawingContext& ctx, platform::Dc* device, platform::Dc& measure, int bar, platform::Color color);
void DrawBarSectionLabels(DrawingContext& ctx, platform::Dc* device, platform::Dc& measure);
void DrawDimensionLines(DrawingContext& ctx, platform::Dc* device, platform::Dc& measure);
void DrawImperfections(DrawingContext& ctx, platform::Dc* device);

}  // namespace framecalc::geometry
