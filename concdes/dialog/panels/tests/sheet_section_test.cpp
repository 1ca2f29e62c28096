// The cross-sections of the reinforcement sheet rebuilt from the member:
// the bars present at each cut and their labels.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "concdes/dialog/panels/sheet_member.h"
#include "platform/core/recording_dc.h"
#include "rcdesign/checks/member/testing/member_fixture.h"
#include "rcdesign/checks/section/cracked_state.h"
#include "rcdesign/model/reinforcement_records.h"

namespace concdes {

namespace rc = rcdesign;

namespace {

using rcdesign::testing::ConcreteSection;

// A 3 m beam 30 × 50 cm: two bottom bars along it (groups 0 and 1) and
// two top bars over its first quarter (groups 2 and 3).
struct TopBarsBeam {
  TopBarsBeam() {
    const rc::WorkingSectionEdges e = rc::PrepareSectionAt(f.member, f.rc.slot, 0);
    const rc::TEdgeList& edges = f.rc.context.Outline.OutlineEdgesList;
    for (int edge : {e.BottomEdge, e.TopEdge})
      for (double at : {0.1, 0.9}) {
        // A group names its edge by the edge's first vertex.
        auto g = std::make_unique<rc::TPretGlb>(edges[static_cast<std::size_t>(edge)]->Vertex, 16, at, 30, 30, 30);
        if (edge == e.TopEdge) g->EndPos = g->MainEnd = g->EndBendEnd = 0.25;
        f.rc.record.BarGroups.push_back(std::move(g));
      }
  }
  rcdesign::testing::MemberBarFixture f{ConcreteSection('B', {.h = 500, .s = 300})};
};

TEST(SheetSection, CutsHoldTheBarsPresentAtTheirPosition) {
  TopBarsBeam beam;
  struct Case {
    double x;
    std::vector<int> groups;
  };
  for (const Case& c : {Case{1.5, {0, 1}}, Case{0.3, {0, 1, 2, 3}}}) {
    auto cut = SheetSectionAt(beam.f.member, beam.f.rc.slot, c.x);
    ASSERT_TRUE(cut) << c.x;
    ASSERT_EQ(cut->Outlines.size(), 1u);
    EXPECT_EQ(cut->Outlines[0].size(), 4u);
    EXPECT_EQ(cut->StirrupLine.size(), 4u);
    std::vector<int> groups;
    for (const auto& b : cut->Bars) {
      groups.push_back(b.Group);
      EXPECT_EQ(b.Diameter, 16);
      EXPECT_EQ(b.Centre.y < 0, b.Group < 2) << c.x;  // bottom bars below the axis
    }
    std::sort(groups.begin(), groups.end());
    EXPECT_EQ(groups, c.groups) << c.x;
  }
}

TEST(SheetSection, SheetLabelsEveryBarOfEachCut) {
  TopBarsBeam beam;
  for (const auto& [positions, bars] : {std::pair{"1,5", 2}, std::pair{"0,3", 4}}) {
    rcdesign::drawing::SheetMember m = SheetMemberOf(beam.f.rc.context, beam.f.rc.record);
    m.SectionAt = [&beam](double x) { return SheetSectionAt(beam.f.member, beam.f.rc.slot, x); };
    rcdesign::drawing::SheetSettings s;
    s.Positions = positions;
    platform::RecordingDc dc;
    rcdesign::drawing::DrawReinforcementSheet(dc, m, s);
    int circles = 0, labels = 0;
    for (const auto& r : dc.Records()) {
      if (r.call == platform::DcCall::Ellipse) ++circles;
      if (r.call == platform::DcCall::TextOut && r.text.rfind("Nr ", 0) == 0) ++labels;
    }
    EXPECT_EQ(circles, bars) << positions;
    EXPECT_EQ(labels, bars) << positions;  // one group, one bar, one label each
  }
}

}  // namespace
}  // namespace concdes
