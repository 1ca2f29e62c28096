#include "rcdesign/checks/section/required_reinforcement.h"

#include <gtest/gtest.h>

#include <cmath>

#include "framecalc/kernel/math_constants.h"
#include "rcdesign/checks/section/testing/section_fixture.h"
#include "rcdesign/model/design_lines.h"

namespace rcdesign {
namespace {

using testing::SolverFixture;

// 300 × 500 without bars; the design lines run 28 mm inside the faces
// (cover 20 plus half the default ⌀16).
struct Design : ::testing::Test {
  SolverFixture f;
  bool Run() {
    return DetermineRequiredReinforcement(f.member, *f.rc.section, f.state, f.Points(), f.Edges(), f.bars);
  }
  // Length and level of the design line of a group, from the lines as built.
  double GroupLength(int group) {
    BuildDesignLines(f.rc.context, f.Points(), f.Edges(), f.state, false);
    double l = 0;
    for (const auto& s : f.rc.context.OutlineSegments) {
      if (s->Part == group) l += std::hypot(s->X2 - s->X1, s->Y2 - s->Y1);
    }
    return l;
  }
  double GroupLevel(int group) {
    BuildDesignLines(f.rc.context, f.Points(), f.Edges(), f.state, false);
    for (const auto& s : f.rc.context.OutlineSegments) {
      if (s->Part == group) return s->Y1;
    }
    return 0;
  }
};

TEST_F(Design, LinesOfARectangleUnderOneMomentAreTheTwoFaces) {
  f.SetForces(0, -100);
  BuildDesignLines(f.rc.context, f.Points(), f.Edges(), f.state, false);
  ASSERT_EQ(f.rc.context.OutlineSegments.size(), 2u);
  // The tension side (the moment direction points down) is group 0.
  EXPECT_NEAR(GroupLevel(0), -222, 1e-9);
  EXPECT_NEAR(GroupLevel(1), 222, 1e-9);
  EXPECT_NEAR(GroupLength(0), 244, 1e-9);
}

TEST_F(Design, PureBendingWithASufficientConcreteZone) {
  f.SetForces(0, -100);
  const double d = 250 - GroupLevel(0);
  const double length = GroupLength(0);
  // By hand: the bars at εlim = 0.01; the top strain εc such that the block
  // carries the moment; As = force/fyd.
  double lo = 0.0005, hi = 0.0035, force = 0, arm = 0, x = 0;
  for (int i = 0; i < 200; ++i) {
    const double mid = (lo + hi) / 2;
    testing::ParabolaRectangleBlock(300, d, std::max(mid, 0.002), 0.01, 13.3, force, arm, x);
    (force * arm > 100e6 ? hi : lo) = mid;
  }
  ASSERT_GT(lo, 0.002);  // the block reaches the plastic part
  ASSERT_LT(lo, 0.0035);
  testing::ParabolaRectangleBlock(300, d, lo, 0.01, 13.3, force, arm, x);
  EXPECT_TRUE(Run());
  EXPECT_EQ(f.state.Lambda, 0);
  EXPECT_EQ(f.state.EccKind, 0);
  EXPECT_EQ(f.state.AsDensity2, 0);
  EXPECT_EQ(f.state.AsReq2, 0);
  EXPECT_NEAR(f.state.AsReq1, force / 310 / 100, 2e-3 * force / 310 / 100);
  EXPECT_NEAR(f.state.AsDensity1 * length / 100, f.state.AsReq1, 1e-12);
  EXPECT_NEAR(f.state.EpsS1, 0.01, 1e-5);
  EXPECT_GE(f.state.Iterations, 4);
  EXPECT_LE(f.state.Iterations, 1000);
  // Minimum reinforcement of a bent member: ρ = max(0.6/fyk, 0.0015) of
  // d times the width at the bars.
  EXPECT_NEAR(f.state.RhoMin1, 0.6 / 355, 1e-15);
  EXPECT_NEAR(f.state.WidthAtFs1, 300, 1e-6);
  EXPECT_NEAR(f.state.AsMin1, 0.6 / 355 * f.state.d * 300 / 100, 1e-9);
  EXPECT_EQ(f.state.AsMin2, 0);
}

TEST_F(Design, AxialCompressionBeyondTheConcrete) {
  // N -3000 kN 10 mm above the centroid: the whole section at -εc1, both
  // faces yielded in compression. fcd·Ac + fyd·(At + Ab) = |N| and
  // fyd·(At − Ab)·222 = |Mx|.
  f.SetForces(-3000, -30);
  const double y1 = GroupLevel(1);
  ASSERT_NEAR(y1, 222, 1e-9);
  const double sum = (3e6 - 13.3 * 150000) / 310;
  const double diff = 30e6 / (310 * y1);
  EXPECT_TRUE(Run());
  EXPECT_EQ(f.state.Lambda, 0);
  EXPECT_EQ(f.state.EccKind, 1);
  // The groups follow the strains: group 0 is the face of the larger
  // strain, here the top at -εc1 with the bottom a hair beyond.
  EXPECT_NEAR(f.state.AsReq1, (sum + diff) / 2 / 100, 0.01);
  // The second area is rounded to whole mm² before the conversion.
  EXPECT_NEAR(f.state.AsReq2, std::trunc((sum - diff) / 2 + 0.5) / 100, 1e-12);
  EXPECT_NEAR(f.state.EpsC, -0.002, 1e-5);
  // Compression: ρmin = max(0.0015, 0.15·|N|/fyd/2/Ac) on each side.
  const double rho = 0.5 * 0.15 * 3e6 / (310 * 100 * 1500);
  EXPECT_NEAR(f.state.RhoMin1, rho, 1e-12);
  EXPECT_NEAR(f.state.AsMin2, rho * 1500, 1e-9);
}

TEST_F(Design, CompressionTheConcreteCarriesNeedsNoSteel) {
  f.SetForces(-100, 0);
  EXPECT_TRUE(Run());
  EXPECT_EQ(f.state.Lambda, -1);
  EXPECT_EQ(f.state.AsReq1, 0);
  EXPECT_EQ(f.state.AsReq2, 0);
}

TEST_F(Design, TensionInsideTheSectionByTheTensionModeAndSymmetrically) {
  // N 500 kN 50 mm below the centroid: both faces yield, A0 + A1 = N/fyd
  // and A0·y0 + A1·y1 = N·e.
  f.SetForces(500, -25);
  const double y0 = GroupLevel(0), y1 = GroupLevel(1);
  const double total = 500e3 / 310;
  const double a0 = total * (y1 - -50) / (y1 - y0);
  EXPECT_TRUE(Run());
  EXPECT_EQ(f.state.EccKind, 2);
  EXPECT_EQ(f.state.Lambda, 0);
  EXPECT_EQ(f.state.Fc, 0);
  EXPECT_NEAR(f.state.AsReq1, a0 / 100, 1e-3 * a0 / 100);
  EXPECT_NEAR(f.state.AsReq2, (total - a0) / 100, 0.01);
  f.rc.context.Options.SymmetricBars = 1;
  EXPECT_TRUE(Run());
  EXPECT_NEAR(f.state.AsReq1, a0 / 100, 1e-3 * a0 / 100);
  EXPECT_NEAR(f.state.AsReq2, f.state.AsReq1, 0.01);
}

TEST_F(Design, AnIterationLimitOfFiveFails) {
  f.SetForces(0, -100);
  f.rc.context.Options.MaxIterations = 5;
  EXPECT_FALSE(Run());
  EXPECT_EQ(f.state.Lambda, -2);
  EXPECT_EQ(f.state.AsReq1, 0);
  EXPECT_EQ(f.state.AsReq2, 0);
  EXPECT_EQ(f.state.Iterations, 6);
  EXPECT_TRUE(f.rc.context.OutlineSegments.empty());
  EXPECT_TRUE(f.rc.context.ZoneSegments.empty());
  EXPECT_EQ(kMsgDesignNoSolution, 803);
  EXPECT_STREQ(kTextDesignNoSolution, "Przekroczona liczba iteracji !\nBrak rozwiązania !");
}

TEST_F(Design, NegligibleForcesAreNotDesigned) {
  f.SetForces(0.0004, 0);
  EXPECT_FALSE(Run());
  EXPECT_EQ(f.state.Lambda, -2);
}

TEST(RoundDesign, OneLineAroundTheSection) {
  SolverFixture f{testing::ConcreteSection('R', {.h = 400, .g = 200})};
  f.SetForces(0, -50);
  EXPECT_TRUE(DetermineRequiredReinforcement(f.member, *f.rc.section, f.state, f.Points(), f.Edges(), f.bars));
  EXPECT_EQ(f.state.h, 400);
  EXPECT_EQ(f.state.Lambda, 0);
  EXPECT_GT(f.state.AsReq1, 0);
}

}  // namespace
}  // namespace rcdesign
