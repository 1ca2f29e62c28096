/*
 * Refreshes a connection's two sets of end forces, either by dividing typed forces by their factor
 * or by reading the node's results at the connection's position.
 */
#include "jointdes/dialog/connection_forces.h"

#include <cmath>

#include "designkernel/plane_geometry.h"
#include "designkernel/property_functions.h"
#include "framecalc/kernel/math_constants.h"
#include "framecalc/kernel/parametry2d.h"
#include "jointdes/dialog/dialog_rules.h"
#include "jointdes/model/connection_base.h"

namespace jointdes {

namespace fk = framecalc::kernel;

void RefreshConnectionForces(TPolacz0& c) {
  const int digits = fk::Parametry2D().IloscCyfr;
  // Cleared before any return, so the old reserve is dropped even when no forces can be read.
  c.KindReserve = {0, 0};
  if (c.ForcesGiven != 0) {
    // A zero factor counts as 1 to avoid dividing by zero; M1 = 150 with factor 1.5 gives M2 =
    // 100.
    const double f = c.ForceFactor != 0 ? c.ForceFactor : 1.0;
    c.M2 = designkernel::RoundToDigits(digits, c.M1 / f);
    c.V2 = designkernel::RoundToDigits(digits, c.V1 / f);
    c.N2 = designkernel::RoundToDigits(digits, c.N1 / f);
    return;
  }
  ConnectionNode& node = c.Node();
  // BarIndex counts from 1, so the bar count itself is valid. Otherwise the forces stay as they
  // were.
  if (node.Results == nullptr || c.BarIndex < 1 || c.BarIndex > static_cast<std::int32_t>(node.Bars.size())) return;
  const NodeBar& bar = c.Bar();
  const int s = c.OrientationSign();
  const double x = ConnectionPosition(c.Offset, s > 0, bar.Length);
  const double alpha = c.CutAngle * fk::kDegToRad;
  auto take = [&](int set, double& M, double& V, double& N) {
    const BarForces f = node.Results->ForcesAt(set, x, s);
    M = designkernel::RoundToDigits(digits, f.M);
    designkernel::Point2 v{f.N, -f.V * s};
    // N and V turn together into the axes of the cut; M is unaffected. Rounding comes last.
    designkernel::RotateToAxis(v, std::cos(alpha), -std::sin(alpha));
    N = designkernel::RoundToDigits(digits, v.x);
    V = designkernel::RoundToDigits(digits, v.y);
  };
  take(1, c.M1, c.V1, c.N1);
  take(2, c.M2, c.V2, c.N2);
}

}  // namespace jointdes
