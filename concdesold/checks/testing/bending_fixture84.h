#pragma once
// A cross-section for the bending tests of the 1984 code: the member
// fixture's section at x = 0 with its outline, a bar collection the test
// fills and a state record with round strengths (Rb = RbUsed 11.5,
// Ra 310, Rbbz 0.6 MPa, KsiGr 0.55, Eb 27000 MPa).
#include <memory>
#include <utility>

#include "concdesold/checks/section_state.h"
#include "concdesold/checks/testing/old_member_fixture.h"
#include "framecalc/kernel/math_constants.h"
#include "rcdesign/model/outline_geometry.h"

namespace concdesold::testing {

struct BendingFixture84 {
  explicit BendingFixture84(std::unique_ptr<framecalc::sections::TPrzekroj> section)
      : member(std::move(section)) {
    BuildSectionEdges(member.context, vertices, edges, slot, 0);
    member.context.Eb = 27000;
    rec.Rb = rec.RbUsed = 11.5;
    rec.Ra = 310;
    rec.Rbbz = 0.6;
    rec.KsiGr = 0.55;
  }

  void AddBar(double x, double y, double d) {
    bars.AddSorted(std::make_unique<rcdesign::TPretZbr>(1, 1, 4, 0, 0, d, rcdesign::Point2{x, y}));
  }
  // Three bars of diameter d at x = −100, 0, 100 on the level y.
  void AddLayer(double y, double d) {
    for (double x : {-100.0, 0.0, 100.0}) AddBar(x, y, d);
  }
  void SetForces(double n, double mx, double my = 0) {
    rec.NDes = n;
    rec.MxDes = mx;
    rec.MyDes = my;
  }
  const framecalc::sections::TPrzekroj& Section() const { return *slot.Section; }
  DesignContext& Context() { return member.context; }

  static double BarArea(double d) { return framecalc::kernel::kPi * d * d / 4; }

  OldMemberFixture member;
  rcdesign::OutlinePoints vertices{};
  rcdesign::TEdgeList edges;
  rcdesign::SectionSlot slot;
  TZCollection bars;
  SectionStateRec84& rec = member.rec;
};

}  // namespace concdesold::testing
