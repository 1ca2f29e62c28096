#pragma once
// The right-hand side of the band system for the current load state: the
// end forces of every bar held at zero end displacements (read from the
// bar's result polynomials, so every load kind is covered), plus the
// concentrated forces and moments standing at a bar end, which go straight
// to the node. The nodes' resultants receive the negative of the nodal
// loads; the solution later adds the bar end forces to them.
#include <span>

namespace framecalc::analysis {

// Fills load[0 .. 3·LiczbaWezlowObl - 1] (equation e at index e-1) and the
// resultants of nodes 1..LiczbaWezlowObl. Needs the segment functions of
// the current load state (ComputeBarSegmentFunctions) and the group
// factors. Leaves the bar table and the options as they were.
void BuildLoadVector(std::span<double> load);

// -1, 0 or 1; |x| < 0.005 gives 0.
int SignWithTolerance(double x);

}  // namespace framecalc::analysis
