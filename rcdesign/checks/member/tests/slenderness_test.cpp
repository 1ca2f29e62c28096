/*
 * Checks slenderness flags, first-order eccentricities, magnification factors and accidental
 * eccentricities of a column against values worked out by hand. A test writes its inputs into the
 * record, the options, the bar or its forces, calls the function under test on f.member and reads
 * the result back from the section state or the record. These objects live as long as the test, so
 * a later step inherits whatever an earlier step set and did not reset. CriticalForce takes plain
 * numbers and is tested without a fixture.
 */
#include "rcdesign/checks/member/slenderness.h"

#include <gtest/gtest.h>

#include <cmath>

#include "framecalc/kernel/math_constants.h"
#include "rcdesign/checks/member/member_forces.h"
#include "rcdesign/checks/member/testing/member_fixture.h"
#include "rcdesign/model/bar_groups.h"
#include "rcdesign/model/reinforcement_records.h"

namespace rcdesign {
namespace {

using testing::ConcreteSection;
using testing::MemberBarFixture;

// A 300 × 500 column 3 m long under N = -500 kN; braced in both planes
// (the new record's sway factors) unless a test says otherwise.
struct Column : ::testing::Test {
  // Stands before the two references because they bind to its members, and members are initialised
  // in the order of their declaration.
  MemberBarFixture f{ConcreteSection('B', {.h = 500, .s = 300})};
  ZelbetRecord& record = f.rc.record;
  SectionStateRec& state = f.state;

  void SetUp() override {
    record.ColumnLengthIn = record.ColumnLengthOut = 3;
    // Coefficients of 1 make l0 equal to the length, so the tests choose l0 through ColumnLengthIn
    // and ColumnLengthOut alone.
    record.BucklingCoefIn = record.BucklingCoefOut = 1;
  }
  // End moments in the design's sign (minus the frame's), linear between.
  void EndMoments(double start, double end, double n = -500) { f.SetForces(-start, (start - end) / 3, n); }
};

TEST_F(Column, SlendernessLimitsWithAndWithoutBars) {
  EndMoments(10, 10);
  // h1 = 0.5 m, i1 = 0.5/√12 = 0.1443 m: with bars l0/h > 7 decides first
  // (3.5 m), without them l0/i > 20 (2.887 m).
  const struct {
    bool bars;
    double l0;
    bool slender;
  } cases[] = {{true, 3.45, false}, {true, 3.55, true}, {false, 2.85, false}, {false, 2.92, true}};
  // The rows bracket the limits closely: 3.45/0.5 = 6.9 and 3.55/0.5 = 7.1 about 7, then
  // 2.85/0.1443 = 19.7 and 2.92/0.1443 = 20.2 about 20. With bars, 3.45 m has l0/i = 23.9 and must
  // still not be slender.
  for (const auto& c : cases) {
    record.BarGroups.clear();
    if (c.bars) record.BarGroups.push_back(std::make_unique<TPretGlb>(5, 20, 0.5, 30, 30, 30));
    f.rc.context.Options.InitialRatioFa = f.rc.context.Options.InitialRatioFac = 0;
    record.ColumnLengthIn = c.l0;
    ComputeSlenderness(f.member);
    EXPECT_EQ(state.Slender1, c.slender ? 1 : 0) << c.bars << " " << c.l0;
  }
  // Initial reinforcement ratios count as reinforcement.
  record.BarGroups.clear();
  // One non-zero ratio is enough, as the other is still 0 from the loop. Under the l0/i limit 3.45
  // m would be slender, so a flag of 0 shows that the limit for bars was used.
  f.rc.context.Options.InitialRatioFa = 0.005;
  record.ColumnLengthIn = 3.45;
  ComputeSlenderness(f.member);
  EXPECT_EQ(state.Slender1, 0);
  // Plane 2: h2 = 0.3 m, with bars slender beyond 2.1 m.
  record.ColumnLengthOut = 2.05;
  ComputeSlenderness(f.member);
  EXPECT_EQ(state.Slender2, 0);
  record.ColumnLengthOut = 2.15;
  ComputeSlenderness(f.member);
  EXPECT_EQ(state.Slender2, 1);
}

TEST_F(Column, EndMomentsOfABracedColumnWithoutTransverseLoads) {
  const struct {
    double start, end;
    int method;
    double me;
  } cases[] = {{100, -40, 1, 44}, {100, -80, 2, 40}, {-40, 100, 1, 44}};
  // With M02 the end moment larger in size, Me is 0.6·M02 + 0.4·M01 but at least 0.4·M02. For 100
  // and -40 that is 60 - 16 = 44 (method 1); for 100 and -80 it would be 60 - 32 = 28, so 40
  // governs (method 2). Swapping the ends must not change the result.
  for (const auto& c : cases) {
    EndMoments(c.start, c.end);
    FirstOrderEccentricities(f.member);
    EXPECT_EQ(state.EeMethod1, c.method) << c.start << " " << c.end;
    EXPECT_NEAR(state.Ee1, c.me / 500, 1e-12) << c.start << " " << c.end;
    EXPECT_DOUBLE_EQ(state.M02First, 100);
    EXPECT_DOUBLE_EQ(state.M01First, c.start == 100 ? c.end : c.start);
    EXPECT_EQ(state.Compressed, 1);
    EXPECT_EQ(state.HasM1, 1);
    EXPECT_EQ(state.HasM2, 0);
  }
}

TEST_F(Column, TransverseLoadOrSwayChangeTheMethod) {
  EndMoments(100, -40);
  f.AddLoad(framecalc::model::kLoadForce, 1.5, 10);
  FirstOrderEccentricities(f.member);
  EXPECT_EQ(state.EeMethod1, 3);
  // Largest |M1| in the middle third: at 0.333 L, M1 = 100 - 140·0.333.
  EXPECT_NEAR(state.M02First, 100 - 140 * 0.333, 1e-9);
  EXPECT_NEAR(state.Ee1, state.M02First / 500, 1e-12);

  record.SwayFactorIn = 0;  // κv = 1
  // The transverse load is still there, so this also shows that sway takes precedence: the larger
  // end moment, 100, replaces the 53.38 of the middle third.
  FirstOrderEccentricities(f.member);
  EXPECT_EQ(state.EeMethod1, 0);
  EXPECT_DOUBLE_EQ(state.M02First, 100);
  EXPECT_DOUBLE_EQ(state.Ee1, 100.0 / 500);
}

TEST_F(Column, TransverseLoadsThatCount) {
  namespace fm = framecalc::model;
  EXPECT_FALSE(HasTransverseLoads(f.member));
  const struct {
    std::uint8_t kind;
    double a, b, p, angle;
    char group;
    bool counts;
  } cases[] = {
      {fm::kLoadForce, 1.5, 0, 10, 0, 'A', true},        {fm::kLoadForce, 0, 0, 10, 0, 'A', false},
      {fm::kLoadForce, 3, 0, 10, 0, 'A', false},         {fm::kLoadForce, 1.5, 0, 10, 90, 'A', false},
      {fm::kLoadForce, 1.5, 0, 10, 0, 'B', false},       {fm::kLoadDistributed, 0, 3, 5, 0, 'A', true},
      {fm::kLoadDistributed, 1, 1, 5, 0, 'A', false},    {fm::kLoadTrapezoid, 0, 2, 5, 0, 'A', true},
      {fm::kLoadMoment, 1.5, 0, 10, 0, 'A', false},      {fm::kLoadDistributed, 0, 3, 0, 0, 'A', false},
  };
  // A force counts strictly between the ends, across the axis and in group 'A'. A distributed load
  // also needs a loaded length and an intensity: one from 1 to 1 is rejected. A moment does not
  // count.
  for (const auto& c : cases) {
    f.Bar().Loads = {};
    f.AddLoad(c.kind, c.a, c.p, c.angle, c.group, c.b);
    EXPECT_EQ(HasTransverseLoads(f.member), c.counts) << int{c.kind} << " " << c.a << " " << c.angle;
  }
  f.Bar().Loads = {};
  f.tables.SelfWeight = 1;
  EXPECT_TRUE(HasTransverseLoads(f.member));
  // Self-weight acts along a vertical bar and so puts no load across it.
  f.Bar().CosA = 0;  // vertical
  f.Bar().SinA = 1;
  EXPECT_FALSE(HasTransverseLoads(f.member));
}

TEST_F(Column, PerpendicularPlaneFromTheDesignsOwnLoads) {
  EndMoments(0, 0);
  record.MomentA = 30;
  record.MomentB = -5;
  // Only N comes from the frame here; the moments of plane 2 come from the record. 0.6·30 - 0.4·5
  // = 16 exceeds 0.4·30 = 12, so method 1 applies and Ee2 is 0.032 m.
  FirstOrderEccentricities(f.member);
  EXPECT_EQ(state.HasM1, 0);
  EXPECT_EQ(state.HasM2, 1);
  EXPECT_EQ(state.EeMethod2, 1);
  EXPECT_NEAR(state.Ee2, (0.6 * 30 - 0.4 * 5) / 500, 1e-12);
  EXPECT_DOUBLE_EQ(state.M02Second, 30);
  // A uniform load across: the middle-third rule.
  record.LoadQ = 8;
  FirstOrderEccentricities(f.member);
  EXPECT_EQ(state.EeMethod2, 3);
}

TEST_F(Column, PureBendingLeavesTheMemberUnmagnified) {
  EndMoments(50, 50, 0);
  ComputeSlenderness(f.member);
  EXPECT_EQ(state.Compressed, 0);
  EXPECT_EQ(state.Tensioned, 0);
  // With N = 0 the ratio M/N has no value, so 1e10 is expected as an unbounded eccentricity; the
  // plane without a moment gets 0.
  EXPECT_DOUBLE_EQ(state.Ee1, 1e10);
  EXPECT_DOUBLE_EQ(state.Ee2, 0);
  EXPECT_DOUBLE_EQ(state.Eta1, 1);
  EXPECT_DOUBLE_EQ(state.Eta2, 1);
  EndMoments(50, 50, 20);
  ComputeSlenderness(f.member);
  EXPECT_EQ(state.Tensioned, 1);
  EXPECT_DOUBLE_EQ(state.Eta1, 1);
}

TEST(CriticalForce, AgainstTheFormula) {
  const CriticalForceMaterial m{30000, 200000, 13.3, 1.5};
  const double ic = 0.3 * 0.125 / 12;  // 300 × 500
  // l0 = 30 m: the length term leaves r at e0/h, at least 0.05.
  const double at005 = 10 * (30000 * ic / 3 * (0.11 / 0.15 + 0.1) + 200000 * 1e-4);
  // The factor 10 is 9/l0² = 9/900 times 1000 for kN. The length term 0.5 - 0.6 - 0.133 is
  // negative, so e0/h decides: 0, 0.02 and 0.05 all give 0.11/0.15 + 0.1.
  EXPECT_NEAR(CriticalForce(m, 1e-4, ic, 0.5, 0, 30), at005, 1e-9);
  EXPECT_NEAR(CriticalForce(m, 1e-4, ic, 0.5, 0.01, 30), at005, 1e-9);
  EXPECT_NEAR(CriticalForce(m, 1e-4, ic, 0.5, 0.025, 30), at005, 1e-9);
  EXPECT_NEAR(CriticalForce(m, 1e-4, ic, 0.5, 0.05, 30), 10 * (30000 * ic / 3 * 0.65 + 20), 1e-9);
  // l0 = 6 m: 0.5 - 0.12 - 0.133 = 0.247 is larger than e0/h.
  EXPECT_NEAR(CriticalForce(m, 0, ic, 0.5, 0.05, 6), 250 * (30000 * ic / 3 * (0.11 / 0.347 + 0.1)), 1e-9);
}

TEST_F(Column, CompressedColumnMagnification) {
  record.BarGroups.push_back(std::make_unique<TPretGlb>(5, 20, 0.5, 30, 30, 30));
  record.BarGroups.push_back(std::make_unique<TPretGlb>(3, 20, 0.5, 30, 30, 30));
  EndMoments(20, 20, -500);
  ComputeSlenderness(f.member);
  ASSERT_EQ(state.Compressed, 1);
  EXPECT_DOUBLE_EQ(state.Ic1, 0.3 * 0.125 / 12);
  EXPECT_NEAR(state.Ic2, 0.5 * 0.027 / 12, 1e-12);
  TZCollection bars;
  BuildSectionBarsAt(f.rc.context, record, f.rc.context.Outline.OutlineVertices, f.rc.context.Outline.OutlineEdgesList,
                     *f.rc.section, bars, 0.5);
  ASSERT_EQ(bars.Count(), 2);
  double is1 = 0;
  for (const auto& b : bars) is1 += framecalc::kernel::kPi / 4 * 400 * b->Centre.y * b->Centre.y / 1e12;
  EXPECT_NEAR(state.Is1, is1, 1e-15);
  EXPECT_GT(state.Ncrit1, 500);
  EXPECT_NEAR(state.Eta1, 1 / (1 - 500 / state.Ncrit1), 1e-12);
  EXPECT_GT(state.Eta1, 1);
  EXPECT_DOUBLE_EQ(f.rc.context.Ecm, 30000);
  EXPECT_DOUBLE_EQ(f.member.Klt, 1.5);  // φ 1, Nd/N 1
  EXPECT_DOUBLE_EQ(state.Fyd, 310);

  // A critical force below the axial force gives an η that is not positive.
  record.ColumnLengthIn = 20;
  // CheckActualReinforcement and CrackedElasticState refuse to run on such an η.
  EndMoments(20, 20, -3000);
  ComputeSlenderness(f.member);
  EXPECT_LT(state.Ncrit1, 3000);
  EXPECT_LE(state.Eta1, 0);
}

TEST_F(Column, WithoutBarsTheInitialRatiosSpreadOverTheDesignLines) {
  EndMoments(40, 40, -500);
  const SectionStateRec* seen = nullptr;
  double meanStrain = 0;
  double mx = 0;
  // Records what ComputeSlenderness passes and supplies two horizontal lines, each 200 mm long, at
  // y = ±200. The pointer kept in seen is only compared with null afterwards, as the state it
  // points to may be gone by then.
  const auto buildLines = [&](DesignContext& design, const OutlinePoints&, const TEdgeList&,
                               const SectionStateRec& s, bool round) {
    seen = &s;
    meanStrain = s.Plane.C;
    mx = s.Mx;
    EXPECT_FALSE(round);
    design.OutlineSegments.push_back(std::make_unique<TOdcinek>(-100, 200, 100, 200, 0, 1));
    design.OutlineSegments.push_back(std::make_unique<TOdcinek>(100, -200, -100, -200, 0, 3));
  };
  ComputeSlenderness(f.member, buildLines);
  ASSERT_NE(seen, nullptr);
  EXPECT_DOUBLE_EQ(mx, 40e6);
  EXPECT_NEAR(meanStrain, -500 * 10 / (1500 * 30000.0), 1e-15);
  // As = 0.01 · 100 · 1500 cm² = 1500 mm², 750 on each line.
  EXPECT_NEAR(state.Is1, 2 * 750 * 200 * 200 / 1e12, 1e-18);
  // Along x a line spreads its steel evenly, hence length²/12 instead of a squared distance.
  EXPECT_NEAR(state.Is2, 2 * 750 * (200 * 200 / 12.0) / 1e12, 1e-18);
  EXPECT_TRUE(f.rc.context.OutlineSegments.empty());
}

struct Accidental : ::testing::Test {
  MemberBarFixture f{ConcreteSection('B', {.h = 300, .s = 300}), 6};
  ZelbetRecord& record = f.rc.record;
};

TEST_F(Accidental, LeastValuesOfTheCode) {
  // h = 0.3 m: h/30 = 0.01, h/6 = 0.05; L = 6 m: L/600 = 0.01.
  const struct {
    double length;
    double sway;
    int storeys;
    double stored;
    double expected;
  } cases[] = {
      {3, 0, 1, 0, 0.01},       // one storey: 2·3/600 = 0.01
      {6, 0, 1, 0, 0.02},       // 2·6/600
      {6, 0, 2, 0, 0.015},      // 1.5·6/600
      {6, 0, 0, 0, 0.02},       // no storeys: as one
      {6, 1e20, 1, 0, 0.01},    // braced: L/600
      {6, 1e20, 1, 0.03, 0.03}, // the stored value is a lower bound
      {6, 1e20, 1, 0.08, 0.05}, // within h/6
      {1, 1e20, 1, 0, 0.01},    // never below 0.01
  };
  // Each row sets the stored value anew, because AccidentalEccentricity reads it as a lower bound
  // and then overwrites it.
  for (const auto& c : cases) {
    f.Bar().Length = c.length;
    record.SwayFactorIn = c.sway;
    record.StoreyCount = static_cast<std::uint8_t>(c.storeys);
    record.AddEccentricityY = c.stored;
    AccidentalEccentricity(f.member);
    EXPECT_NEAR(record.AddEccentricityY, c.expected, 1e-12) << c.length << " " << c.sway << " " << c.storeys;
  }
}

TEST_F(Accidental, AcrossTheFrameOnlyWhenSlenderAndTakenIntoAccount) {
  record.AddEccentricityX = 0;
  const struct {
    int slender, flag;
    double expected;
  } cases[] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0.01}};
  // AddEccentricityX is not reset between rows, so the row that raises it comes last. Its 0.01 is
  // both 6/600 and 0.3/30.
  for (const auto& c : cases) {
    f.state.Slender2 = static_cast<std::uint8_t>(c.slender);
    record.SlendernessOutOfPlane = static_cast<std::uint8_t>(c.flag);
    AccidentalEccentricity(f.member);
    EXPECT_NEAR(record.AddEccentricityX, c.expected, 1e-12) << c.slender << " " << c.flag;
  }
}

}  // namespace
}  // namespace rcdesign
