#pragma once
// The design form's drawings made from the results, without a window: the
// bar with its shear and moment diagrams, the bar's deflected shape and the
// layout of a spaced member's packs or gussets with their fasteners.
#include <cstdint>
#include <string>
#include <vector>

#include "designmodule/kernel/drawing.h"
#include "designmodule/kernel/structure_task.h"
#include "platform/core/dc.h"

namespace designmodule {

// The scales the diagrams were drawn at (0: a diagram of nothing).
struct TDiagramScales {
  double Shear = 0;
  double Moment = 0;
};
// The interval ends of the results but the last: where the marker's side matters.
std::vector<double> IntervalBorders(const TWynikiPreta& results);
// Shear (side +1, the chart colour at two thirds) and moment (side -1, the
// chart colour) of a bar of length L, each scaled to a fixed share of L.
TDiagramScales AddBarDiagrams(TRysunek& drawing, const TWynikiPreta& results, double L, TColor chartColour,
                              const platform::TextMeasure& measure);
// What the bar diagrams show, for their caption: the design forces the
// checks use, of the active load groups or, after the combinations' search,
// of the governing combination; `groups` as the task writes its active groups.
std::string BarDiagramCaption(bool governingCombination, const std::string& groups);
// The chart colour at two thirds, component by component.
TColor ShearDiagramColour(TColor chartColour);

// The deflected line of the bar (projections Lx, Ly, length L), its
// largest deflection at x0 drawn at a fifth of L; a red pen of width 2 and
// 20 lines, centred on the bar's middle. The scale it drew at.
double AddDeflectedShape(TRysunek& drawing, const TWynikiPreta& results, double L, double Lx, double Ly, double kdef,
                         double x0);

// The packs (kinds 21, 22) or gussets (kinds 23, 24) of a spaced member,
// in mm with x along the bar: the member's edges and the pack or gusset,
// the fasteners' rows, a circle of radius 1.5 d at each fastener (every
// one of a pack's n × m, a gusset's by its grid) and the dimensions.
struct TSpacerLayout {
  bool Gussets = false;
  double L2 = 0;     // pack or gusset length
  double D = 0;      // fastener diameter
  int N = 0, M = 0;  // fasteners along and across
  double SAlong = 0, SAcross = 0;
  double A3 = 0, A4 = 0;
  double W = 0;  // the branch's width (packs) or height (gussets)
  std::vector<std::vector<std::uint8_t>> Grid;  // gussets: [along][across]
};
void AddSpacerLayout(TRysunek& drawing, const TSpacerLayout& layout);

}  // namespace designmodule
