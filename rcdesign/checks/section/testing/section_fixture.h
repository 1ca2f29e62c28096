#pragma once
// A rectangular section with bars the section-solver tests place, over the
// section-model fixture (B25 with fcd 13.3 MPa, A-II with fyd 310 MPa,
// εsu 0.01, no hardening).
#include <memory>

#include "rcdesign/checks/member/member_context.h"
#include "rcdesign/model/testing/rc_fixtures.h"

namespace rcdesign::testing {

// Hand calculation of the parabola-rectangle block of a rectangle of width
// b with its top at strain -epsC and the level at depth d at strain epsS:
// the block has the fraction ρ = εc1/εc of its depth x parabolic, the force
// α·fcd·b·x with α = 1 − ρ/3 and its resultant β·x below the top with
// β = 1 − (5ρ²/12 + (1 − ρ²)/2)/α. `arm` is d − β·x.
inline void ParabolaRectangleBlock(double b, double d, double epsC, double epsS, double fcd, double& force,
                                   double& arm, double& x) {
  x = epsC / (epsC + epsS) * d;
  const double rho = 0.002 / epsC;
  const double alpha = 1 - rho / 3;
  force = alpha * fcd * b * x;
  arm = d - (1 - (5 * rho * rho / 12 + (1 - rho * rho) / 2) / alpha) * x;
}

struct SolverFixture {
  explicit SolverFixture(double b = 300, double h = 500) : SolverFixture(ConcreteSection('B', {.h = h, .s = b})) {}
  explicit SolverFixture(std::unique_ptr<framecalc::sections::TPrzekroj> section) : rc(std::move(section)) {
    member.Fcd = 13.3;
  }
  SolverFixture(const SolverFixture&) = delete;
  SolverFixture& operator=(const SolverFixture&) = delete;

  void AddBar(double d, double x, double y) {
    bars.AddSorted(std::make_unique<TPretZbr>(1, 1, 0, 0, 0, d, Point2{x, y}));
  }
  // `count` bars of diameter d evenly from x0 to x1 at height y.
  void AddLayer(int count, double d, double y, double x0, double x1) {
    for (int i = 0; i < count; ++i) AddBar(d, count == 1 ? x0 : x0 + (x1 - x0) * i / (count - 1), y);
  }
  // N in kN (tension positive), moments in kNm.
  void SetForces(double n, double mx, double my = 0) {
    state.N = n * 1000;
    state.Mx = mx * 1e6;
    state.My = my * 1e6;
  }
  const OutlinePoints& Points() const { return rc.context.Outline.OutlineVertices; }
  const TEdgeList& Edges() const { return rc.context.Outline.OutlineEdgesList; }

  MemberFixture rc;
  TZCollection bars;
  SectionStateRec state;
  MemberContext member{rc.context, rc.record, state};
};

}  // namespace rcdesign::testing
