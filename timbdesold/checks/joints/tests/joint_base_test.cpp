#include "timbdesold/checks/joints/joint_base.h"
#include "timbdesold/checks/joints/notch_joints.h"
#include "timbdesold/checks/joints/ring_joint.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "framecalc/sections/section_table.h"
#include "platform/core/binary_stream.h"
#include "timbdesold/checks/joints/dowel_joints.h"
#include "timbdesold/checks/joints/tests/node_fixture.h"
#include "timbdesold/checks/results_record.h"
#include "timbdesold/model/design_record.h"
#include "timbdesold/model/testing/timber_fixtures.h"

namespace timbdesold {
namespace {

using testing::NodeFixture;

TEST(TimberJointBase, TheJoinedBarIsChosenPassByPass) {
  // Directions away from node 1 in degrees; the designed bar is number 10.
  const struct {
    const char* what;
    std::vector<double> angles;  // of the node's bars in list order
    int designedAt;              // its position
    int joined;
  } cases[] = {
      // Two bars: always the other one, whatever the angles.
      {"two bars, designed first", {0, 45}, 1, 2},
      {"two bars, designed second", {0, 180}, 2, 1},
      // Horizontal beam with a column below (-90) and above (90) and a bar
      // in line (180): pass 1 takes the column below.
      {"columns below and above", {0, 180, 90, -90}, 1, 4},
      // No bar points down: pass 1 finds none, pass 2 takes the bar in line.
      {"column above only", {0, 90, 180}, 1, 3},
      // 45° meeting a horizontal bar: pass 2's |φ| <= 120 takes the first
      // horizontal candidate (180 before 0 in the list).
      {"45 degrees on a horizontal bar", {45, 180, 0}, 1, 2},
      // A column above and the beam (φ = -90 pointing down from the node
      // would be pass 1): φ = 90, ψ = -90 is pass 1's third test.
      {"column up onto a column down", {0, 90, -90}, 2, 3},
      // Nothing fits (ψ = 45 and -135 against φ = 0): position 1, the
      // designed bar itself.
      {"no candidate", {0, 45, -135}, 1, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    NodeFixture f;
    const int section = f.Rectangle(100, 50);
    for (std::size_t i = 0; i < c.angles.size(); ++i) {
      const bool designed = static_cast<int>(i) + 1 == c.designedAt;
      f.AddBar(designed ? 10 : 20 + static_cast<int>(i), c.angles[i], section, section);
    }
    TPolacz0 joint(kJointNails, 10, nullptr);
    JointSite site(f.end, 10);
    BindToBar(joint, site);
    EXPECT_EQ(joint.BarIndex, c.designedAt);
    ChooseJoinedBar(joint, site);
    EXPECT_EQ(joint.JoinedIndex, c.joined);
  }
}

TEST(TimberJointBase, AJoinedBarWithoutCandidateIsTheDesignedBarInLine) {
  NodeFixture f;
  const int section = f.Rectangle(100, 50);
  f.AddBar(10, 0, section, section);
  f.AddBar(11, 45, section, section);
  f.AddBar(12, -135, section, section);
  TPolacz0 joint(kJointNails, 10, nullptr);
  JointSite site(f.end, 10);
  BindToBar(joint, site);
  BuildMemberContour(joint, site);
  EXPECT_NE(CalculateJointBase(joint, site), JointCalculation::NotCalculated);
  EXPECT_EQ(joint.JoinedIndex, 1);
  EXPECT_EQ(joint.JoinAngle, 180);
}

TEST(TimberJointBase, AStoredJoinedIndexStaysWhileTheNodeHasIt) {
  // Beam with columns below and above: the passes would take 3 (below).
  const struct {
    int stored, joined;
  } cases[] = {{2, 2}, {3, 3}, {4, 3}, {0, 3}, {-1, 3}};
  for (const auto& c : cases) {
    NodeFixture f;
    const int section = f.Rectangle(100, 50);
    f.AddBar(10, 0, section, section);
    f.AddBar(11, 90, section, section);
    f.AddBar(12, -90, section, section);
    TPolacz0 joint(kJointNails, 10, nullptr);
    joint.JoinedIndex = c.stored;
    JointSite site(f.end, 10);
    BindToBar(joint, site);
    ChooseJoinedBar(joint, site);
    EXPECT_EQ(joint.JoinedIndex, c.joined) << c.stored;
  }
}

TEST(TimberJointBase, BarsAlmostInLineHaveNoOverlap) {
  // |JoinAngle| > 160: the overlaps are 0 and the end angles
  // ±(90 − JoinAngle/2): 170 → 90 − 85 = 5; −170 → −90 + 85 = −5;
  // 180 → 0. At 150 the edges cross: a rectangle 100 deep crossing at
  // 150° reaches |50 / sin 150°| = 100 from the node.
  const struct {
    double angle;
    double endAngle;
    bool overlap;
  } cases[] = {{170, 5, false}, {-170, -5, false}, {180, 0, false}, {150, 0, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.angle);
    NodeFixture f;
    const int section = f.Rectangle(100, 50);
    f.AddBar(10, 0, section, section);
    f.AddBar(11, c.angle, section, section);
    TPolacz0 joint(kJointNails, 10, nullptr);
    JointSite site(f.end, 10);
    BindToBar(joint, site);
    ChooseJoinedBar(joint, site);
    BuildMemberContour(joint, site);
    BuildJoinedContour(joint, site);
    CalculateJointBase(joint, site);
    EXPECT_NEAR(joint.JoinAngle, c.angle, 1e-9);
    if (!c.overlap) {
      EXPECT_EQ(joint.OverlapFar, 0);
      EXPECT_EQ(joint.OverlapNear, 0);
      EXPECT_EQ(joint.JoinedOverlapFar, 0);
      EXPECT_EQ(joint.JoinedOverlapNear, 0);
      EXPECT_NEAR(joint.EndAngle, c.endAngle, 1e-9);
      EXPECT_NEAR(joint.NearEndAngle, c.endAngle, 1e-9);
      EXPECT_NEAR(joint.JoinedEndAngle, -c.endAngle, 1e-9);
      EXPECT_NEAR(joint.JoinedNearEndAngle, -c.endAngle, 1e-9);
    } else {
      EXPECT_NEAR(joint.OverlapFar, 100, 1e-9);
      EXPECT_NEAR(joint.OverlapNear, -100, 1e-9);
    }
  }
}

TEST(TimberJointBase, PerpendicularBarsOverlapByTheirDepths) {
  // Beam 100 deep along +x, column 200 deep upwards: the column's edges
  // cross the beam's axis at ∓100, the beam's edges the column's axis at
  // ±50; the edges are square to the axes (end angles 0). The cut lines lie
  // 1.5·200 = 300 beyond the overlaps: 100 + 300 and 50 + 300.
  NodeFixture f;
  const int beam = f.Rectangle(100, 50);
  const int column = f.Rectangle(200, 50);
  f.AddBar(10, 0, beam, beam);
  f.AddBar(11, 90, column, column);
  TPolacz0 joint(kJointNails, 10, nullptr);
  JointSite site(f.end, 10);
  BindToBar(joint, site);
  ChooseJoinedBar(joint, site);
  BuildMemberContour(joint, site);
  BuildJoinedContour(joint, site);
  EXPECT_EQ(CalculateJointBase(joint, site), JointCalculation::Allowed);
  EXPECT_NEAR(joint.JoinAngle, 90, 1e-9);
  EXPECT_NEAR(joint.OverlapFar, 100, 1e-9);
  EXPECT_NEAR(joint.OverlapNear, -100, 1e-9);
  EXPECT_NEAR(joint.JoinedOverlapFar, 50, 1e-9);
  EXPECT_NEAR(joint.JoinedOverlapNear, -50, 1e-9);
  EXPECT_NEAR(joint.EndAngle, 0, 1e-9);
  EXPECT_NEAR(joint.CutDistance, 400, 1e-9);
  EXPECT_NEAR(joint.JoinedCutDistance, 350, 1e-9);
  EXPECT_EQ(joint.JoinedSection, column);
  EXPECT_FALSE(joint.JoinedContinuous);
  // The rectangle's four corners: the edges at the far side across the
  // frame plane (x = −25) lie behind the near ones.
  ASSERT_EQ(joint.MemberContour.size(), 4u);
  const double offsets[] = {50, 50, -50, -50};
  const bool visible[] = {true, false, false, true};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_NEAR(joint.MemberContour[i].Offset, offsets[i], 1e-9) << i;
    EXPECT_EQ(joint.MemberContour[i].Visible, visible[i]) << i;
  }

  // A third bar going on straight through with the column's section.
  f.AddBar(12, -90, column, column, /*startsHere=*/false);
  CalculateJointBase(joint, site);
  EXPECT_TRUE(joint.JoinedContinuous);
}

TEST(TimberJointBase, ATubeGivesItsOuterAndInnerEdgesAsSeenFromTheNode) {
  // D 100, wall 10 at y0 = 0: outer edges at ±50 (visible), inner ones at
  // ±(50 − 10) = ±40 (hidden); a bar ending at the node sees them mirrored.
  for (const bool starts : {true, false}) {
    SCOPED_TRACE(starts);
    NodeFixture f;
    const int tube = f.Tube(100, 10);
    f.AddBar(10, 0, tube, tube, starts);
    f.AddBar(11, 90, tube, tube);
    TPolacz0 joint(kJointNails, 10, nullptr);
    JointSite site(f.end, 10);
    BindToBar(joint, site);
    BuildMemberContour(joint, site);
    ASSERT_EQ(joint.MemberContour.size(), 4u);
    const double s = starts ? 1 : -1;
    const double offsets[] = {50 * s, -50 * s, 40 * s, -40 * s};
    for (std::size_t i = 0; i < 4; ++i) {
      EXPECT_NEAR(joint.MemberContour[i].Offset, offsets[i], 1e-9) << i;
      EXPECT_NEAR(joint.MemberContour[i].X, 0, 1e-9) << i;
    }
    EXPECT_FALSE(joint.MemberContour[2].Visible);
    EXPECT_FALSE(joint.MemberContour[3].Visible);
  }
}

TEST(TimberJointBase, AJointWithoutAJoinedBarIsNotCalculated) {
  // A single bar at the node: the joint stays of kind 0 when chosen anew,
  // and a stored joint of another kind is left uncalculated: no joined bar
  // is chosen and nothing past the node's one bar is read.
  NodeFixture f;
  const int section = f.Rectangle(100, 50);
  f.AddBar(10, 0, section, section);
  EXPECT_FALSE(JointPossibleAt(f.end));
  EXPECT_EQ(NewJoint(kJointNails, 10, nullptr, f.end)->Kind, kJointNone);

  TPolaczGwoz nails(kJointNails, 10, nullptr);
  nails.JoinedIndex = 2;  // as stored, from a node that had two bars
  nails.M = 5;
  JointSite site(f.end, 10);
  BindToBar(nails, site);
  BuildMemberContour(nails, site);
  BuildJoinedContour(nails, site);
  site.Warning = {};
  EXPECT_EQ(CalculateJoint(nails, site), JointCalculation::NotCalculated);
  EXPECT_EQ(nails.JoinedIndex, 0);
  EXPECT_EQ(nails.JoinAngle, 180);
  EXPECT_EQ(nails.JoinedSection, nails.Section);
  EXPECT_TRUE(nails.JoinedContour.empty());
  EXPECT_EQ(nails.Rows, kDowelRows);  // the layout untouched
  EXPECT_EQ(site.Warning.Number, 0);

  // The designed bar not at the node: nothing is bound either.
  f.AddBar(11, 90, section, section);
  TPolaczGwoz elsewhere(kJointNails, 99, nullptr);
  JointSite other(f.end, 99);
  BindToBar(elsewhere, other);
  EXPECT_EQ(elsewhere.BarIndex, 0);
  EXPECT_EQ(CalculateJoint(elsewhere, other), JointCalculation::NotCalculated);
  EXPECT_TRUE(JointPossibleAt(f.end));
  EXPECT_EQ(NewJoint(kJointBolts, 10, nullptr, f.end)->Kind, kJointBolts);
  // Every kind the joint pages offer comes as its own class.
  EXPECT_NE(dynamic_cast<TPolaczPier*>(NewJoint(kJointRings, 10, nullptr, f.end).get()), nullptr);
  EXPECT_NE(dynamic_cast<TPolaczWrab1*>(NewJoint(kJointNotchSingle, 10, nullptr, f.end).get()), nullptr);
  EXPECT_NE(dynamic_cast<TPolaczWrab2*>(NewJoint(kJointNotchDouble, 10, nullptr, f.end).get()), nullptr);
}

TEST(TimberJointBase, AKindOutsideTheListReadsAsTheBase) {
  JointKindReaders kinds;
  RegisterDowelJointKinds(kinds);
  for (const std::uint8_t kind : {std::uint8_t{9}, std::uint8_t{0}}) {
    platform::BufferWriter out;
    TPolacz0 joint(kind, 0, nullptr);
    joint.JoinedIndex = 2;
    joint.M = 1.5;
    joint.WriteToStream(out);
    EXPECT_EQ(out.Data().size(), kJointBaseRecordSize);
    platform::BufferReader in(out.Data());
    const auto back = ReadPolaczFromStream(in, kinds);
    EXPECT_TRUE(in.AtEnd());
    EXPECT_EQ(back->Kind, kind);
    EXPECT_EQ(dynamic_cast<TPolaczGwoz*>(back.get()), nullptr);
    EXPECT_EQ(TemplateName(*back), "");
    EXPECT_EQ(back->JoinedIndex, 2);
    EXPECT_EQ(back->M, 1.5);
  }
}

}  // namespace
}  // namespace timbdesold
