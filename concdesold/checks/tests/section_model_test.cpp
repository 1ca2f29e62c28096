/*
 * Checks how design sections are gathered along a member, and the small records the 1984-code
 * checks build on. Positions are fractions of the member length with a side flag; they are
 * inserted one by one or loaded from a task's bar, and read back as pairs so that order counts as
 * well as content. The other tests cover access to the task through the design context, the
 * defaults and streaming of bar groups and stirrup zones, and the sums over outline edges that
 * give second moments.
 */
#include "concdesold/checks/section_model.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "concdesold/checks/testing/old_member_fixture.h"
#include "platform/core/binary_stream.h"
#include "rcdesign/model/reinforcement_records.h"
#include "rcdesign/model/testing/rc_fixtures.h"

namespace concdesold {
namespace {

using rcdesign::testing::ConcreteSection;

// Keeps the collection's own order, so comparing the result also checks the sorting.
std::vector<std::pair<double, int>> Positions(const TPCollection& sections) {
  std::vector<std::pair<double, int>> out;
  for (const auto& s : sections) out.emplace_back(s->position, s->side);
  return out;
}

TEST(DesignRun84, ReadsTheMemberFromItsTaskAndRefusesToRunWithoutOne) {
  DesignContext context;
  // Without a task the checks would read whatever framecalc's model holds.
  EXPECT_THROW(static_cast<void>(context.MemberBar()), std::logic_error);
  framecalc::model::TModelTables task;
  task.Bar(2).Length = 4.5;
  task.Node(1).X = 1.5;
  // The context holds only the task's address, so the task has to stay alive while the context is
  // read.
  context.Shared.Task = &task;
  context.Bar = 2;
  EXPECT_EQ(context.MemberBar().Length, 4.5);
  EXPECT_EQ(context.TaskNode(1).X, 1.5);
}

TEST(DesignSections84, LeftValueSortsBeforeRightValueAndDuplicatesAreRefused) {
  TPCollection sections;
  AddBarPosition(sections, -1, 0.5);
  AddBarPosition(sections, 1, 0.5);
  AddBarPosition(sections, -1, 0.2);
  // 0.500004 differs from 0.5 by 4e-6, so it is a duplicate of the side 1 entry. The next two lie
  // 2e-5 beyond the ends, more than the tolerance, which leaves three of the six.
  AddBarPosition(sections, 1, 0.500004);  // the same position within 1e-5
  AddBarPosition(sections, 1, 1.00002);   // outside the member
  AddBarPosition(sections, -1, -0.00002);
  ASSERT_EQ(sections.Count(), 3);
  EXPECT_EQ(Positions(sections), (std::vector<std::pair<double, int>>{{0.2, -1}, {0.5, 1}, {0.5, -1}}));
}

TEST(DesignSections84, OneSegmentGivesTenthsTheEndAndTheExtremes) {
  testing::OldMemberFixture f{ConcreteSection('B', {.h = 500, .s = 300})};
  // M = 2x − x², largest at x = 1 m of 3.
  f.bar.SetForces(0, 2, -100, -1);
  LoadBarPositions(f.context.Task(), 1, 3, f.context.DesignSections);
  const auto got = Positions(f.context.DesignSections);
  // Eleven tenths from 0 to 1 plus the maximum of M make twelve.
  ASSERT_EQ(got.size(), 12u);
  for (int i = 0; i <= 3; ++i) {
    EXPECT_NEAR(got[static_cast<std::size_t>(i)].first, 0.1 * i, 1e-12) << i;
    EXPECT_EQ(got[static_cast<std::size_t>(i)].second, -1) << i;
  }
  // The maximum of M, with the side its search gives, between 0.3 and 0.4.
  EXPECT_NEAR(got[4].first, 1.0 / 3, 0.005);  // as the search along the bar finds it
  EXPECT_EQ(got[4].second, 1);
  EXPECT_NEAR(got[5].first, 0.4, 1e-12);
  EXPECT_EQ(got[5].second, -1);
  // From the middle on, the left value.
  for (std::size_t i = 6; i <= 10; ++i) {
    // The extreme at index 4 shifts the later tenths by one: index 6 is 0.5 and index 10 is 0.9.
    EXPECT_NEAR(got[i].first, 0.1 * static_cast<double>(i - 1), 1e-12) << i;
    EXPECT_EQ(got[i].second, 1) << i;
  }
  EXPECT_EQ(got.back(), (std::pair<double, int>{1.0, 1}));
}

TEST(DesignSections84, ForceJumpAddsTheOtherSide) {
  testing::OldMemberFixture f{ConcreteSection('B', {.h = 500, .s = 300})};
  f.bar.SetSegments({{0, 1.5, 10, 0, 0, -100}, {1.5, 3, 10, 0, 0, -100}});
  LoadBarPositions(f.context.Task(), 1, 3, f.context.DesignSections);
  int atMiddle = 0;
  for (const auto& s : f.context.DesignSections) atMiddle += FloatSign(s->position - 0.5) == 0 ? 1 : 0;
  // The tenth 0.5 is also the segment joint at 1.5 m of 3, but equal forces there leave a single
  // entry.
  EXPECT_EQ(atMiddle, 1);

  f.bar.SetSegments({{0, 1.5, 10, 0, 0, -100}, {1.5, 3, 10, 0, 0, -60}});
  LoadBarPositions(f.context.Task(), 1, 3, f.context.DesignSections);
  std::vector<int> sides;
  for (const auto& s : f.context.DesignSections) {
    if (FloatSign(s->position - 0.5) == 0) sides.push_back(s->side);
  }
  // The tenth itself brings side 1; the jump from -100 to -60 adds side -1, so that both values
  // get checked.
  EXPECT_EQ(sides, (std::vector<int>{1, -1}));
}

TEST(SectionModel84, BarGroupHasNoBentCoverAndZoneStreamsBack) {
  const auto group = NewBarGroup(3, 16, 0.25, 20, 30, 25);
  EXPECT_EQ(group->BentCover, 0);
  EXPECT_EQ(group->Cover, 30);
  EXPECT_EQ(group->EndPos, 1);

  auto zone = NewStirrupZone(2, 0.1, 0.4, 0.15);
  EXPECT_EQ(zone->SpacingSo, 0);
  EXPECT_EQ(zone->StrutAngle, 26.6);
  EXPECT_EQ(zone->StirrupAngle, 90);
  EXPECT_EQ(zone->Legs, 2);
  // Both values are moved off their defaults, so reading them back proves that they were streamed
  // and not set anew.
  zone->Legs = 4;
  zone->SpacingSo = 0.05;
  platform::BufferWriter out;
  zone->WriteToStream(out);
  const platform::Bytes bytes = out.Take();
  ASSERT_EQ(bytes.size(), 40u);
  // The leading 16-bit number is stored low byte first.
  EXPECT_EQ(bytes[0] | (bytes[1] << 8), 8030);
  platform::BufferReader in(bytes);
  const auto read = rcdesign::TStrefa::CreateFromStream(in, 300);
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->Kind, 2);
  EXPECT_EQ(read->Legs, 4);
  EXPECT_NEAR(read->SpacingSo, 0.05, 1e-12);
  EXPECT_NEAR(read->End, 0.4, 1e-12);
}

TEST(SectionModel84, PolygonStepsGiveTheSecondMomentsOfARectangle) {
  // 300 × 500 anticlockwise, moved by (100, 50).
  rcdesign::OutlinePoints p{};
  p[1] = {-50, -200};
  p[2] = {250, -200};
  p[3] = {250, 300};
  p[4] = {-50, 300};
  // Vertices count from 1, and the first is repeated after the last to close the outline for the
  // fourth edge.
  p[5] = p[1];
  rcdesign::TEdgeList edges;
  for (std::uint8_t v = 1; v <= 4; ++v) edges.push_back(std::make_unique<rcdesign::TEdge>(v, 0, 20));
  edges.push_back(std::make_unique<rcdesign::TEdge>(1, 1, 20));  // another part: skipped
  rcdesign::TOdcinekList segments;
  for (const auto& e : edges) AddOutlinePartSegments(*e, 0, p, segments);
  ASSERT_EQ(segments.size(), 4u);
  double iyy = 0;
  double ixy = 0;
  for (const auto& s : segments) {
    AddPolygonIyy(*s, iyy);
    AddPolygonIxy(*s, ixy);
  }
  const double area = 300.0 * 500;
  // The sum carries a factor of 12, divided out once at the end: 500·300³/12 = 1.125e9, plus
  // 150000·100² = 1.5e9 for the shift in x.
  EXPECT_NEAR(iyy / 12, 300.0 * 300 * 300 * 500 / 12 + area * 100 * 100, 1e-3);
  // A centred rectangle has no product moment, so only the shift remains: 150000·100·50 = 7.5e8.
  EXPECT_NEAR(ixy / 24, area * 100 * 50, 1e-3);
}

}  // namespace
}  // namespace concdesold
