/*
 * Checks what the joint pages show for dowel, notch and toothed-plate joints: which controls are
 * enabled, the symbols beside each relation, its caption and its ratio. A test builds bars meeting
 * at a node, binds a joint to them with JointBindToBar, puts the axial force into the state, runs
 * JointCheck and then asks the panel function for the page. Binding comes first, and the check has
 * to be repeated when a changed input should alter the stresses. Some tests overwrite the results
 * after the check to reach exact limits, so a later check would undo that. The task, the context
 * and state_ are shared by all the steps of a test.
 */
#include "timbdes/dialog/joint_panels.h"

#include <gtest/gtest.h>

#include <cmath>

#include "timbdes/checks/joints/tests/joint_fixture.h"
#include "timbdes/dialog/results_display.h"

namespace timbdes {
namespace {

// Adds to the joint fixture a ready beam-and-post corner and the state that binding, check and
// panel pass along.
class JointPanels : public testing::JointFixture {
 protected:
  // A beam (bar 0) along +x from node 0 and a post going up from it, the
  // beam of section kind `beamKind`, the post of `postKind`.
  // Each frame stands apart from the earlier ones; its beam is designed.
  void Frame(std::uint8_t beamKind, std::uint8_t postKind) {
    // The bars are 3 long and the frames 100 apart, so bars of different frames never meet at a
    // node.
    const double x0 = 100.0 * frames_++;
    const int beam = Rectangle(100, 40, 0, beamKind);
    const int post = Rectangle(200, 40, 0, postKind);
    const int n0 = Node(x0, 0);
    // The designed bar is the one the joint is bound for; the post is only its neighbour at the
    // node.
    ctx_.BarIndex = Bar(n0, Node(x0 + 3, 0), beam, beam);
    BarAt(n0, 90, 3, post);
    // A fresh state, so that nothing bound or loaded for the previous frame reaches this one.
    state_ = TJointState{};
  }
  TJointState state_;
  int frames_ = 0;
};

// One built-up bar at the node is enough to rule out side plates, whether it is the designed bar
// or the other one. Both kinds of plate are tried on each frame, since each has its own field to
// be cleared.
TEST_F(JointPanels, ABuiltUpSectionAtEitherBarClearsTheSidePlates) {
  const struct {
    std::uint8_t beam, post;
    bool cleared;
  } cases[] = {{0, 0, false}, {16, 0, true}, {0, 16, true}};
  for (const auto& c : cases) {
    Frame(c.beam, c.post);
    for (const bool steel : {true, false}) {
      // A new joint for each pass, because the plate fields may be cleared on the way to the
      // panel.
      TPolaczTrzpien j(kJointBolts, 1);
      (steel ? j.SteelPlates : j.Plywood) = 1;
      JointBindToBar(ctx_, j, state_);
      const TJointPanel p = DowelPanel(j, task_, state_, 3);
      EXPECT_EQ(j.SteelPlates == 0 && j.Plywood == 0, c.cleared) << int(c.beam) << int(c.post);
      EXPECT_FALSE(p.SteelPlatesEnabled && p.PlywoodEnabled);
      if (c.cleared) {
        EXPECT_FALSE(p.SteelPlatesEnabled || p.PlywoodEnabled);
        EXPECT_TRUE(p.DoubleShearEnabled);
        EXPECT_FALSE(p.Lines[1].Visible || p.Lines[2].Visible);
      } else {
        // The other kind of plate is locked while one is chosen.
        EXPECT_EQ(p.SteelPlatesEnabled, steel);
        EXPECT_EQ(p.PlywoodEnabled, !steel);
        EXPECT_TRUE(p.Lines[1].Visible && p.Lines[2].Visible);
        // The shear limit depends on the plate: 0,58 of the design strength for steel, a shear
        // strength of its own for plywood.
        EXPECT_EQ(p.Lines[2].Right, steel ? "= 0,58 f$<d" : "= f$<v,d");
      }
    }
  }
}

// Follows one nailed joint through three set-ups: without side plates, with plywood, and with
// steel plates along the axis.
TEST_F(JointPanels, TheDowelJointsLines) {
  Frame(0, 0);
  TPolaczTrzpien j(kJointNails, 1);
  j.Diameter = 4;
  j.CountAlong = 2;
  j.CountAcross = 10;
  JointBindToBar(ctx_, j, state_);
  state_.Forces.N = -5;
  JointCheck(ctx_, j, state_);
  const TJointPanel p = DowelPanel(j, task_, state_, 2);
  EXPECT_EQ(p.Lines[0].Left, "F$<i$ =");
  EXPECT_EQ(p.Lines[0].Right, "= R$<d");
  EXPECT_EQ(p.Lines[0].Caption, RelationCaption(j.MaxForce, j.Rd, 2));
  // The ratio is compared to 1e-12 because it must come from the full values, not from the two
  // rounded numbers in the caption.
  EXPECT_NEAR(p.Lines[0].Ratio, j.MaxForce / j.Rd, 1e-12);
  // With a diameter of 4 the spacings 40 and 20 are 10 and 5 diameters.
  EXPECT_EQ(p.MinSpacings[0], "40");
  EXPECT_EQ(p.MinSpacings[3], "20");
  EXPECT_FALSE(p.PlateThicknessEnabled || p.PlatePlaceEnabled || p.AlongAxisEnabled || p.NeighboursEnabled);
  // Plywood: the caption of the combined stress by the sign of N.
  j.Plywood = 1;
  // Plywood changes the joint itself, so it is calculated again before the check.
  JointCalculate(ctx_, j, state_);
  JointCheck(ctx_, j, state_);
  EXPECT_EQ(DowelPanel(j, task_, state_, 2).Lines[1].Left, "k$<m$~s$ $<m$ /f$<m,d$ +$~s$ $<c$ /f$<c,d$ =");
  // Only the sign of N changes, with no new check: the panel takes the index c or t from the state
  // at the moment it is built.
  state_.Forces.N = 5;
  EXPECT_EQ(DowelPanel(j, task_, state_, 2).Lines[1].Left, "k$<m$~s$ $<m$ /f$<m,d$ +$~s$ $<t$ /f$<t,d$ =");
  // Along the axis the plate's width and place are the group's.
  j.Plywood = 0;
  j.SteelPlates = 1;
  j.AlongAxis = 1;
  // The joint is not checked again here; the enabled flags follow from its fields alone.
  const TJointPanel along = DowelPanel(j, task_, state_, 2);
  EXPECT_TRUE(along.PlateThicknessEnabled);
  EXPECT_FALSE(along.PlatePlaceEnabled);
}

// The strut is added before the beam and, unlike in the other tests, ctx_.BarIndex is not set. The
// strengths are given by hand, so the test does not depend on a material.
TEST_F(JointPanels, TheNotchShowsTheGoverningShearOfADoubleNotch) {
  const int strut = Rectangle(160, 100);
  const int beam = Rectangle(200, 100);
  const int n0 = Node(0, 0);
  BarAt(n0, 30, 3, strut);
  Bar(n0, Node(3, 0), beam, beam);
  ctx_.Fc0d = 12;
  ctx_.Fc90d = 2;
  ctx_.Fvd = 1.5;
  TPolaczWrab j(1);
  JointBindToBar(ctx_, j, state_);
  state_.Forces.N = -40;
  JointCheck(ctx_, j, state_);
  TJointPanel p = NotchPanel(j, state_, 2);
  EXPECT_TRUE(p.DoubleNotchEnabled);
  EXPECT_FALSE(p.Lines[0].Visible);
  EXPECT_EQ(p.Lines[1].Left, "$~s$  =");
  EXPECT_EQ(p.Lines[1].Right, "= f$<cd");
  EXPECT_EQ(p.Lines[2].Right, "= f$<vd");
  j.DoubleNotch = 1;
  // The two shear stresses of a double notch come from the check, so it has to run again after the
  // switch.
  JointCheck(ctx_, j, state_);
  p = NotchPanel(j, state_, 2);
  // Each stress is divided by its own factor before comparing, so the larger stress need not
  // govern: 1,0 / 0,8 = 1,25 outweighs 1,2 / 1,15 = 1,04. On a tie the second one is shown.
  const bool second = j.StressV2 / 1.15 >= j.StressV1 / 0.8;
  EXPECT_EQ(p.Lines[2].Right, second ? "= 1,15 f$<vd" : "= 0,8 f$<vd");
  // Pulled: the bearing line is failed whatever its stresses.
  state_.Forces.N = 10;
  JointCheck(ctx_, j, state_);
  // A notch works only in compression, which is a negative N. The infinite ratio marks the line as
  // failed even where the stresses are small.
  EXPECT_TRUE(std::isinf(NotchPanel(j, state_, 2).Lines[1].Ratio));
}

// The relation is chosen from the rounded numbers. At 3 digits 1000,0004 reads 1000,000 and gives
// " = ", at 4 digits it stays 1000,0004 and gives " > "; 999,5 is below at either precision.
TEST_F(JointPanels, TheDowelAndPlateConditionsAtTheShownPrecision) {
  // A value past its limit by less than the shown digits reads " = ", as
  // both numbers beside the relation show.
  const struct {
    double excess;
    int digits;
    const char* relation;
  } cases[] = {{0.0004, 3, " = "}, {0.0004, 4, " > "}, {-0.0004, 3, " = "}, {-0.5, 3, " < "}};
  Frame(0, 0);
  TPolaczTrzpien dowel(kJointNails, 1);
  JointBindToBar(ctx_, dowel, state_);
  state_.Forces.N = -5;
  JointCheck(ctx_, dowel, state_);
  for (const auto& c : cases) {
    // The values are set after JointCheck, so that the caption is tested on exact numbers rather
    // than on calculated ones.
    dowel.Rd = 1000;
    dowel.MaxForce = 1000 + c.excess;
    const TJointPanel p = DowelPanel(dowel, task_, state_, c.digits);
    EXPECT_EQ(p.Lines[0].Caption, framecalc::kernel::FormatFloatWidth(9, c.digits, false, dowel.MaxForce) + c.relation +
                                      framecalc::kernel::FormatFloatWidth(9, c.digits, false, 1000.0))
        << c.excess << " at " << c.digits;
  }
  const int beam = Rectangle(200, 40);
  const int strut = Rectangle(120, 40);
  const int n0 = Node(100, 0);
  ctx_.BarIndex = Bar(n0, Node(103, 0), beam, beam);
  BarAt(n0, 60, 3, strut);
  // The plate joint sits on a new node with another strut, so it must not inherit the dowel
  // joint's state.
  state_ = TJointState{};
  TPolaczPlytkiKol plate(1);
  JointBindToBar(ctx_, plate, state_);
  state_.Forces.N = -10;
  JointCheck(ctx_, plate, state_);
  const double limit = 2 * PlateAnchorageStrength(plate.PlateKind, 90, 90);
  for (const auto& c : cases) {
    // Both stresses get the same value, so the caption does not depend on which of them the panel
    // picks.
    plate.TauM1 = plate.TauM2 = limit + c.excess;
    const TJointPanel p = PlatePanel(plate, state_, c.digits);
    EXPECT_EQ(p.Lines[1].Caption, framecalc::kernel::FormatFloatWidth(9, c.digits, false, limit + c.excess) +
                                      c.relation + framecalc::kernel::FormatFloatWidth(9, c.digits, false, limit))
        << c.excess << " at " << c.digits;
  }
}

}  // namespace
}  // namespace timbdes

namespace timbdes {
namespace {

// At 3 and 177 degrees the strut runs almost along the beam and the plate can only lie along it;
// at 60 degrees the choice stays open.
TEST_F(JointPanels, ThePlatePanelSetsAlongWhereTheAngleLeavesNoChoice) {
  const struct {
    double degrees;
    bool free;
  } cases[] = {{3, false}, {60, true}, {177, false}};
  for (const auto& c : cases) {
    const double x0 = 100.0 * frames_++;
    const int beam = Rectangle(200, 40);
    const int strut = Rectangle(120, 40);
    const int n0 = Node(x0, 0);
    ctx_.BarIndex = Bar(n0, Node(x0 + 3, 0), beam, beam);
    BarAt(n0, c.degrees, 3, strut);
    state_ = TJointState{};
    TPolaczPlytkiKol j(1);
    JointBindToBar(ctx_, j, state_);
    // Cleared after binding, so a 1 found at the end was put there by the later steps and not left
    // over from before.
    j.AlongAxis = 0;
    state_.Forces.N = -10;
    JointCheck(ctx_, j, state_);
    const TJointPanel p = PlatePanel(j, state_, 2);
    EXPECT_EQ(p.PlateAlongEnabled, c.free) << c.degrees;
    EXPECT_EQ(j.AlongAxis, c.free ? 0 : 1) << c.degrees;
    EXPECT_EQ(p.Lines[1].Right, "= f$<a,90,90,d");
    // The last four characters hold the relation and the bare 1; the number before them varies
    // with the angle.
    EXPECT_EQ(p.Lines[3].Caption.substr(p.Lines[3].Caption.size() - 4), p.Lines[3].Ratio > 1 ? " > 1" : " < 1");
    // Of the two force conditions the larger, the second on a tie.
    EXPECT_EQ(p.Lines[0].Caption, RelationCaption(j.ForceRatio2 >= j.ForceRatio1 ? j.TauF2 : j.TauF1,
                                                  j.ForceRatio2 >= j.ForceRatio1
                                                      ? PlateAnchorageStrength(0, j.Beta2, j.Alpha)
                                                      : PlateAnchorageStrength(0, j.Beta1, j.Alpha),
                                                  2));
  }
}

// The joint-line condition is compared at the precision it is shown with,
// as the other lines are: a sum that reads 1,000 is equal to 1, not above.
TEST_F(JointPanels, ThePlatesLineConditionAtTheShownPrecision) {
  const int beam = Rectangle(200, 40);
  const int strut = Rectangle(120, 40);
  const int n0 = Node(0, 0);
  ctx_.BarIndex = Bar(n0, Node(3, 0), beam, beam);
  BarAt(n0, 60, 3, strut);
  TPolaczPlytkiKol j(1);
  JointBindToBar(ctx_, j, state_);
  state_.Forces.N = -10;
  JointCheck(ctx_, j, state_);
  const struct {
    double ratio;
    int digits;
    const char* relation;
  } cases[] = {{1.0004, 3, " = "}, {1.0004, 4, " > "}, {0.9996, 3, " = "}, {0.99, 3, " < "}};
  for (const auto& c : cases) {
    // Only the ratio of the last line is replaced; the rest of the checked joint stays as it is.
    // Rounding works from both sides: 0,9996 at 3 digits also reads 1,000 and counts as equal.
    j.Ratios[3] = c.ratio;
    const TJointPanel p = PlatePanel(j, state_, c.digits);
    // The limit on this line is a plain "1" without padding or decimals, unlike the formatted
    // limits of the other lines.
    EXPECT_EQ(p.Lines[3].Caption, framecalc::kernel::FormatFloatWidth(9, c.digits, false, c.ratio) + c.relation + "1")
        << c.ratio << " at " << c.digits;
  }
}

}  // namespace
}  // namespace timbdes
