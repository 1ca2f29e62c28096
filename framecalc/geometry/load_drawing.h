#pragma once
// The loads of the bars on the schematic: arrows for forces, outlined
// diagrams with arrowheads for distributed loads, a turning symbol for
// moments and a marker for temperatures, optionally with their values. The
// scale of each kind follows from the largest load of that kind and the
// size of the structure.
#include <cstdint>

#include "framecalc/geometry/drawing_context.h"
#include "platform/core/dc.h"

namespace framecalc::geometry {

// Whether the group letter belongs to a 32-bit group set (letter c is bit
// c - 64; letters outside codes 64..95 never do).
bool LoadGroupInSet(std::uint32_t groups, char letter);

// The loads of every bar whose group is in `groups`.
void DrawLoads(DrawingContext& ctx, platform::Dc* device, platform::Dc& measure, bool writeValues,
               std::uint32_t groups);

struct MaxLoadValues {
  double Force = 0;
  double Distributed = 0;
};
// Over the loads of bars first..last in `groups`: the largest |P1| of
// forces, the largest |P1|, |P2| of kinds 1 to 3 and |P1| of trapezoids.
MaxLoadValues GetMaxLoadValues(const DrawingContext& ctx, int firstBar, int lastBar, std::uint32_t groups);

void DrawBarLoads(DrawingContext& ctx, platform::Dc* device, platform::Dc& measure, int bar, bool writeValues,
                  std::uint32_t groups, double forceScale, double distributedScale, double momentScale);

// One load on a bar from (xA, yA) with direction (cosA, sinA) and length L;
// a, b along the bar, phi the direction in degrees, scale world units per
// unit of value.
struct LoadGeometry {
  int Kind = 0;
  double XA = 0;
  double YA = 0;
  double CosA = 1;
  double SinA = 0;
  double L = 0;
  double A = 0;
  double B = 0;
  double Phi = 0;
  double P1 = 0;
  double P2 = 0;
  double Scale = 0;
};
void DrawLoadSymbol(DrawingContext& ctx, platform::Dc* device, const LoadGeometry& load);
void DrawLoadLabel(DrawingContext& ctx, platform::Dc* device, platform::Dc& measure, const LoadGeometry& load);

}  // namespace framecalc::geometry
