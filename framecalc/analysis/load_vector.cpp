/*
 * Sums one load state into the right-hand side and resets the node resultants on the way. Each bar
 * with results that is not tapered has its end-displacement terms blanked for a moment, so the
 * forces read at its ends are those of a clamped bar; they are turned into global axes and added
 * to the equations of its two nodes. Point loads at a bar end go to the node directly. The blanked
 * terms and the second-order option are put back afterwards.
 */
#include "framecalc/analysis/load_vector.h"

#include <algorithm>
#include <cmath>

#include "framecalc/analysis/band_matrix.h"
#include "framecalc/kernel/math_constants.h"
#include "framecalc/model/bar_results.h"
#include "framecalc/model/model_tables.h"

namespace framecalc::analysis {

namespace {

constexpr double kPositionTolerance = 0.005;

// The working factor of the group of `letter`; 0 without such a group.
double WorkingFactor(const model::TModelTables& m, char letter) {
  for (int i = 1; i <= m.GroupCount && i <= model::kMaxGroups; ++i) {
    if (m.Group(i).Letter == letter) return m.Group(i).Factor;
  }
  return 0;
}

}  // namespace

int SignWithTolerance(double x) {
  if (std::abs(x) < kPositionTolerance) return 0;
  return x > 0 ? 1 : -1;
}

void BuildLoadVector(std::span<double> load) {
  model::TModelTables& m = model::Model();
  // The end forces of a bar held at its ends are the first-order values of
  // the result functions with the end-displacement part taken out.
  const std::uint8_t secondOrder = m.SecondOrder;
  m.SecondOrder = 0;

  const std::size_t equations = static_cast<std::size_t>(3 * m.NodeRecordCount);
  // The span must hold three values per node, since the sums below index it without a check.
  std::fill_n(load.begin(), static_cast<std::ptrdiff_t>(std::min(equations, load.size())), 0.0);
  auto at = [&](int e) -> double& { return load[static_cast<std::size_t>(e - 1)]; };
  for (int n = 1; n <= m.NodeRecordCount; ++n) {
    model::TWezelRec& node = m.Node(n);
    node.ReactX = 0;
    node.ReactY = 0;
    node.ReactM = 0;
  }

  for (int b = 1; b <= m.BarRecordCount; ++b) {
    model::TPretRec& bar = m.Bar(b);
    if (bar.IsTapered() || bar.HasResults == 0) continue;
    const auto keptW = bar.W1;
    const auto keptU = bar.U1;
    bar.W1 = {};
    bar.U1 = {};
    const double l = bar.Length;
    // In first order the axial force of BarForcesAt is the plain one.
    const model::TBarEndForces ends = model::BarEndForces(b);
    const model::TBarForces& start = ends.A;
    const model::TBarForces& end = ends.B;
    const double m0 = start.M, n0 = start.N, t0 = start.T;
    const double ml = end.M, nl = end.N, tl = end.T;
    bar.W1 = keptW;
    bar.U1 = keptU;

    const int ea = NodeEquation(bar.NodeA);
    const int eb = NodeEquation(bar.NodeB);
    for (const model::TObcPretaRec& item : bar.Loads) {
      if (!model::GroupSetHas(m.ActiveGroups, item.Group)) continue;
      if (item.Kind != model::kLoadForce && item.Kind != model::kLoadMoment) continue;
      const double f = WorkingFactor(m, item.Group);
      // With l = 6, a load at 5.996 is 0.004 short and counts as standing at the end; one at 5.99
      // does not.
      const bool atStart = SignWithTolerance(item.Ao) == 0;
      const bool atEnd = SignWithTolerance(item.Ao - l) == 0;
      for (int end = 0; end < 2; ++end) {
        if (!(end == 0 ? atStart : atEnd)) continue;
        const int e = end == 0 ? ea : eb;
        model::TWezelRec& node = m.Node(end == 0 ? bar.NodeA : bar.NodeB);
        if (item.Kind == model::kLoadForce) {
          // The angle turns from straight down: a force of 10 with factor 1 gives -10 in the Y
          // equation and +10 in ReactY at 0 degrees, and +10 in the X equation at 90.
          const double beta = item.Angle * kernel::kDegToRad;
          const double px = std::sin(beta) * f * item.P1;
          const double py = std::cos(beta) * f * item.P1;
          at(e) += px;
          at(e + 1) -= py;
          node.ReactX -= px;
          node.ReactY += py;
        } else {
          at(e + 2) += f * item.P1;
          node.ReactM -= f * item.P1;
        }
      }
    }

    const double c = bar.CosA;
    const double s = bar.SinA;
    // For a horizontal bar (c = 1, s = 0) with t0 = 6 and tl = -6, both Y equations receive -6.
    at(ea) += c * n0 + s * t0;
    at(ea + 1) += s * n0 - c * t0;
    at(ea + 2) += m0;
    at(eb) -= c * nl + s * tl;
    at(eb + 1) -= s * nl - c * tl;
    at(eb + 2) -= ml;
  }
  m.SecondOrder = secondOrder;
}

}  // namespace framecalc::analysis
