#include "steeldes/checks/member_forces.h"

#include <gtest/gtest.h>

#include <cmath>

#include "framecalc/model/bar_results.h"
#include "framecalc/sections/section.h"
#include "framecalc/sections/section_table.h"
#include "steeldes/checks/tests/member_fixture.h"

namespace steeldes {
namespace {

namespace model = framecalc::model;
namespace fs = framecalc::sections;
namespace dk = designkernel;
using fixture::BeamFixture;

fs::TPrzekroj TurnedSection(double theta) {
  fs::TPrzekroj section;
  section.Alfa = theta;
  return section;
}

// A 4 m beam with 10 kN at mid-span: |M| = P a b / L = 5 kNm at 1 m and
// 10 kNm at 2 m, |V| = 5 kN.
TEST(MemberForces, InPlaneResultsResolvedOntoTheSectionAxes) {
  BeamFixture beam(4);
  beam.Load(model::kLoadForce, 2, 2, 10, 10).SolveMember();
  const double M = model::BarValueAt(beam.Member(), model::BarMomentAt, 1, 1, 1);
  const double V = model::BarValueAt(beam.Member(), model::BarShearAt, 1, 1, 1);
  EXPECT_NEAR(std::fabs(M), 5, 1e-9);
  EXPECT_NEAR(std::fabs(V), 5, 1e-9);

  MemberRecord record;
  CheckData data;
  // θ = 0: the in-plane moment acts about x with the opposite sign.
  MemberForcesAt(beam.Member(), 1, 1, TurnedSection(0), 1, record, data);
  EXPECT_DOUBLE_EQ(data.X, 1);
  EXPECT_NEAR(data.Mx, -M, 1e-12);
  EXPECT_NEAR(data.Vy, V, 1e-12);
  EXPECT_NEAR(data.My, 0, 1e-12);
  EXPECT_NEAR(data.Vx, 0, 1e-12);
  // θ = 90: about y.
  MemberForcesAt(beam.Member(), 1, 1, TurnedSection(90), 1, record, data);
  EXPECT_NEAR(data.My, M, 1e-12);
  EXPECT_NEAR(data.Vx, V, 1e-12);
  EXPECT_NEAR(data.Mx, 0, 1e-12);
  EXPECT_NEAR(data.Vy, 0, 1e-12);

  // Out-of-plane q = 2 kN/m times γ = 1.5 at x = 1 of 4 m: Mo = 1.5·2·1·3/2
  // = 4.5 kNm, Vo = 1.5·(2·4/2 − 2·1) = 3 kN; at θ = 0 about y.
  record.LoadOutQ = 2;
  record.LoadOutFactor = 1.5;
  MemberForcesAt(beam.Member(), 1, 1, TurnedSection(0), 1, record, data);
  EXPECT_NEAR(data.My, 4.5, 1e-12);
  EXPECT_NEAR(data.Vx, 3, 1e-12);
  EXPECT_NEAR(data.Mx, -M, 1e-12);
  // No out-of-plane loading gives nothing whatever the factor.
  record.LoadOutQ = 0;
  record.LoadOutFactor = 7;
  EXPECT_DOUBLE_EQ(dk::OutOfPlaneMoment(1, 4, 0, 0, 0, 7), 0);
  EXPECT_DOUBLE_EQ(dk::OutOfPlaneShear(1, 4, 0, 0, 0, 7), 0);
}

TEST(MemberForces, ConcentratedForcesActAtThePointWithinTheTolerance) {
  BeamFixture beam(4);
  beam.Load(model::kLoadForce, 2, 2, 10, 10).SolveMember();
  MemberRecord record;
  CheckData data;
  // d = cos(0 − 0)·10 = 10 across the bar; −cos θ·d along y.
  struct Case {
    double theta, x, forceY, forceX;
  };
  for (const Case& c : {Case{0, 2, -10, 0}, Case{0, 2.005, -10, 0}, Case{0, 1.995, -10, 0}, Case{0, 2.02, 0, 0},
                        Case{90, 2.005, 0, -10}}) {
    SCOPED_TRACE(::testing::Message() << "theta " << c.theta << ", x " << c.x);
    MemberForcesAt(beam.Member(), 1, 1, TurnedSection(c.theta), c.x, record, data);
    EXPECT_NEAR(data.LocalForceY, c.forceY, 1e-9);
    EXPECT_NEAR(data.LocalForceX, c.forceX, 1e-9);
  }
  // The end nodes carry the reactions across the bar (5 kN each); they
  // act at x = 0 and within 0.01 of L, along y for the unturned section.
  const double start = beam.Member().Node(1).ReactY;
  const double end = beam.Member().Node(2).ReactY;
  EXPECT_NEAR(std::fabs(start), 5, 1e-9);
  EXPECT_NEAR(std::fabs(end), 5, 1e-9);
  MemberForcesAt(beam.Member(), 1, -1, TurnedSection(0), 0, record, data);
  EXPECT_DOUBLE_EQ(data.LocalForceY, start);
  MemberForcesAt(beam.Member(), 1, 1, TurnedSection(0), 3.995, record, data);
  EXPECT_DOUBLE_EQ(data.LocalForceY, end);
  MemberForcesAt(beam.Member(), 1, 1, TurnedSection(0), 3.98, record, data);
  EXPECT_DOUBLE_EQ(data.LocalForceY, 0);

  // End sections turned by a right angle (a plate lying flat) take them
  // along x.
  const int flat = framecalc::sections::testing::AddSteelPlateSection(100, 200);
  ASSERT_NEAR(std::fabs(fs::SectionTable().At(flat).Alfa), 90, 1e-9);
  beam.Member().Bar(1).SectionA = beam.Member().Bar(1).SectionB = flat;
  MemberForcesAt(beam.Member(), 1, -1, TurnedSection(90), 0, record, data);
  EXPECT_DOUBLE_EQ(data.LocalForceX, start);
  EXPECT_DOUBLE_EQ(data.LocalForceY, 0);
}

TEST(MemberForces, ExtremesFindTheParabolasVertexBetweenThe17Points) {
  BeamFixture beam(4);
  beam.SolveMember();  // no in-plane loads
  double ex = 1, ey = 1;
  int sx = 5, sy = 5;
  // q = 8 over 4 m, Ma = 0, Mb = 2: Mo = −4x² + 16.5x, vertex at
  // (8·16/2 + 2)/4/8 = 2.0625 with Mo = 17.015625; the nearest points
  // 2.0 and 2.25 give 17 and 16.875.
  dk::MemberMomentExtremes(beam.Member(), 0, 0, 2, 8, 1, ex, ey, sx, sy);
  EXPECT_NEAR(ey, 17.015625, 1e-9);
  EXPECT_EQ(sy, 1);
  EXPECT_DOUBLE_EQ(ex, 0);
  EXPECT_EQ(sx, 0);
  // Ma = −1: Mo = −1 − 4x² + 16.75x, vertex 2.09375 with 16.53515625; the
  // start is negative, so the sign is lost.
  dk::MemberMomentExtremes(beam.Member(), 0, -1, 2, 8, 1, ex, ey, sx, sy);
  EXPECT_NEAR(ey, 16.53515625, 1e-9);
  EXPECT_EQ(sy, 0);
  // Turned by 90 degrees the same moment acts about x.
  dk::MemberMomentExtremes(beam.Member(), 90, 0, 2, 8, 1, ex, ey, sx, sy);
  EXPECT_NEAR(ex, 17.015625, 1e-9);
  EXPECT_EQ(sx, 1);
}

TEST(MemberForces, TransverseLoadsBetweenTheEnds) {
  BeamFixture beam(4);
  struct Case {
    std::uint8_t kind;
    double a, b, p1, p2, angle;
    bool counts;
  };
  for (const Case& c : {Case{model::kLoadForce, 2, 2, 10, 10, 0, true}, Case{model::kLoadForce, 0, 0, 10, 10, 0, false},
                        Case{model::kLoadForce, 4, 4, 10, 10, 0, false},
                        Case{model::kLoadForce, 2, 2, 10, 10, 90, false},  // along the bar
                        Case{model::kLoadDistributed, 0, 4, 0, 3, 0, true},
                        Case{model::kLoadDistributed, 1, 1, 3, 3, 0, false},
                        Case{model::kLoadTrapezoid, 0, 4, 3, 0, 0, true}, Case{model::kLoadMoment, 2, 2, 5, 5, 0, false}}) {
    SCOPED_TRACE(::testing::Message() << "kind " << int(c.kind) << " at " << c.a << ".." << c.b);
    beam.ClearLoads().Load(c.kind, c.a, c.b, c.p1, c.p2, c.angle);
    EXPECT_EQ(HasTransverseLoads(model::Model(), 1), c.counts);
  }
  // A load of a group that is not active does not count.
  beam.ClearLoads().Load(model::kLoadForce, 2, 2, 10, 10);
  model::Model().ActiveGroups = 0;
  EXPECT_FALSE(HasTransverseLoads(model::Model(), 1));
}

// End moments of 100 and −50 kNm: the out-of-plane loading on a section
// turned by 90 degrees acts about x, Mx = Mo.
class EquivalentMoments : public ::testing::Test {
 protected:
  void SetUp() override {
    beam_.SolveMember();
    record_.MomentOutA = 100;
    record_.MomentOutB = -50;
  }
  BeamFixture beam_{4};
  fs::TPrzekroj section_ = TurnedSection(90);
  MemberRecord record_;
  CheckData data_;
};

TEST_F(EquivalentMoments, EndMomentsWithoutSwayRestraintAreRaisedToTheFloor) {
  // No sway restraint: kC = 1 / (1 + 1e20) <= 0.1, no loads: B = 0.55·100
  // − 0.45·50 = 32.5, β = 0.325 raised to 0.4.
  record_.BetaX = 0;
  record_.BetaX2 = 0.77;
  EquivalentMomentFactors(beam_.Member(), section_, 1, data_, record_);
  EXPECT_EQ(data_.BendsX, 1);
  EXPECT_EQ(data_.BendsY, 0);
  EXPECT_NEAR(data_.MaxAbsMx, 100, 1e-9);
  EXPECT_EQ(data_.SignMx, 0);
  EXPECT_DOUBLE_EQ(record_.BetaX, 0.4);
  EXPECT_DOUBLE_EQ(record_.BetaX2, 0.4);
  EXPECT_EQ(data_.Compressed, 0);
  EXPECT_EQ(data_.Tensioned, 0);

  // A factor the user gave stays.
  record_.BetaX = -1;
  EquivalentMomentFactors(beam_.Member(), section_, 1, data_, record_);
  EXPECT_DOUBLE_EQ(record_.BetaX, -1);
}

TEST_F(EquivalentMoments, SwayRestrainedMemberTakesTheLargerEndMoment) {
  // Perpendicular values (θ = 90 weighs them for x): V2 = 0 gives kC = 1,
  // A2 = 10 gives kA = 1 / (10/4 + 1) = 0.286: B = 100 + 0.15·(−50) = 92.5.
  record_.RestraintV2 = 0;
  record_.RestraintA2 = 10;
  EquivalentMomentFactors(beam_.Member(), section_, 1, data_, record_);
  EXPECT_DOUBLE_EQ(record_.BetaX, 0.925);
}

TEST_F(EquivalentMoments, AMemberWithoutMomentsKeepsItsFactors) {
  record_.MomentOutA = record_.MomentOutB = 0;
  record_.BetaX = 0.7;
  record_.BetaY = 0.6;
  EquivalentMomentFactors(beam_.Member(), section_, 1, data_, record_);
  EXPECT_EQ(data_.BendsX, 0);
  EXPECT_EQ(data_.BendsY, 0);
  EXPECT_DOUBLE_EQ(record_.BetaX, 0.7);
  EXPECT_DOUBLE_EQ(record_.BetaY, 0.6);
}

TEST_F(EquivalentMoments, AxisYWithEndMomentsOnAnUnturnedSection) {
  // θ = 0: Mo acts about y. My end moments 100 and −50, q = 0, kC <= 0.1:
  // 0.325 of M1, raised to 0.4·M1 = 40, β = 40/100.
  section_ = TurnedSection(0);
  EquivalentMomentFactors(beam_.Member(), section_, 1, data_, record_);
  EXPECT_EQ(data_.BendsY, 1);
  EXPECT_DOUBLE_EQ(record_.BetaY, 0.4);
}

TEST(EquivalentMomentsInPlane, HeldEndsWithALoadTakeTheMiddleFifth) {
  // 10 kN at 1 m of a 4 m beam: Mmax = 10·1·3/4 = 7.5 kNm at the load; in
  // the middle fifth (1.6 to 2.4 m) the largest is 2.5·(4 − 1.6) = 6 kNm.
  // Ends free to turn (A1 = B1 = 0: kA = kB = 1 > 0.9) and a load between
  // them: βx = 6/7.5 = 0.8.
  BeamFixture beam(4);
  beam.Load(model::kLoadForce, 1, 1, 10, 10).SolveMember();
  MemberRecord record;
  CheckData data;
  EquivalentMomentFactors(beam.Member(), TurnedSection(0), 1, data, record);
  EXPECT_NEAR(std::fabs(data.MaxAbsMx), 7.5, 1e-9);
  EXPECT_NE(data.SignMx, 0);
  EXPECT_DOUBLE_EQ(record.BetaX, 0.8);
  // βx2 from the end moments (both 0): the floor 0.4.
  EXPECT_DOUBLE_EQ(record.BetaX2, 0.4);
}

}  // namespace
}  // namespace steeldes
