#pragma once
// A rectangular section with bars the section-solver tests place, over the
// section-model fixture (B25 with fcd 13.3 MPa, A-II with fyd 310 MPa,
// εsu 0.01, no hardening).
#include <memory>

#include "concdes/rcmember/member_context.h"
#include "concdes/rcmodel/testing/rc_fixtures.h"

namespace concdes::testing {

struct SolverFixture {
  explicit SolverFixture(double b = 300, double h = 500) : rc(ConcreteSection('B', {.h = h, .s = b})) {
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

}  // namespace concdes::testing
