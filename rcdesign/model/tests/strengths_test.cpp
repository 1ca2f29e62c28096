/*
 * Checks concrete and steel design strengths, bond strength and anchorage length against worked
 * values. Most tests change the record or options of a fixture member and call the functions
 * again; GoogleTest builds a new fixture for each test, so no change carries over. The partial
 * factor follows from the design situation and from whether the section is plain concrete, and the
 * reductions for small or exceptional members come on top of the strength it gives.
 */
#include "rcdesign/model/strengths.h"

#include <gtest/gtest.h>

#include <cmath>

#include "rcdesign/model/reinforcement_records.h"
#include "rcdesign/model/testing/rc_fixtures.h"

namespace rcdesign {
namespace {

using testing::ConcreteSection;
using testing::MemberFixture;

// A column 250 × 250 mm (625 cm²), compressed over its length.
struct StrengthFixture : ::testing::Test {
  MemberFixture member{ConcreteSection('B', {.h = 250, .s = 250})};
  // Refers into member, which has to be declared first because members are initialised in order of
  // declaration.
  ZelbetRecord& record = member.record;
  DesignContext& context = member.context;
  void Compressed() {
    context.Member.AxialMin = -500;
    context.Member.AxialMax = -100;
  }
};

TEST_F(StrengthFixture, FcdOfB25ByDesignSituationAndImportance) {
  EXPECT_EQ(ConcreteGammaC(record, context), 1.5);
  EXPECT_EQ(SteelGammaS(record), 1.15);
  // 20 / 1.5 = 13.33, rounded to one decimal.
  EXPECT_DOUBLE_EQ(ConcreteFcd(record, context), 13.3);
  EXPECT_DOUBLE_EQ(ConcreteFctd(record, context), 1.0);
  record.ExceptionalElement = 1;
  // The 0.85 is applied after the rounding: 13.3 * 0.85 = 11.305 is not rounded again.
  EXPECT_DOUBLE_EQ(ConcreteFcd(record, context), 13.3 * 0.85);
  EXPECT_DOUBLE_EQ(ConcreteFctd(record, context), 1.0 * 0.85);
  record.ExceptionalElement = 0;
  record.DesignSituation = 1;
  EXPECT_EQ(ConcreteGammaC(record, context), 1.3);
  EXPECT_DOUBLE_EQ(ConcreteFcd(record, context), 15.4);  // 20 / 1.3 = 15.38
  // An accidental situation takes fyk as the steel's design strength.
  EXPECT_EQ(MainSteelFyd(record, context), 355);
  record.DesignSituation = 0;
  // 355 / 1.15 would be 308.7, so the bare quotient can't stand in for this value.
  EXPECT_EQ(MainSteelFyd(record, context), 310);
  EXPECT_EQ(StirrupSteelFyd(record, context), 190);
}

TEST_F(StrengthFixture, PlainConcreteHasItsOwnPartialFactor) {
  // With both ratios zero and no bar group the section counts as plain; the group added below is
  // enough to end that.
  context.Options.InitialRatioFa = 0;
  context.Options.InitialRatioFac = 0;
  ASSERT_TRUE(IsPlainConcrete(record, context));
  EXPECT_EQ(ConcreteGammaC(record, context), 1.8);
  EXPECT_DOUBLE_EQ(PlainConcreteFcd(record, context), 11.1);
  record.BarGroups.push_back(std::make_unique<TPretGlb>(3, 12, 0.5, 20, 20, 20));
  EXPECT_FALSE(IsPlainConcrete(record, context));
  EXPECT_DOUBLE_EQ(PlainConcreteFcd(record, context), 11.1);  // whatever the reinforcement
}

TEST_F(StrengthFixture, AnUndefinedDesignSituationGivesNoStrength) {
  // Neither 0 nor 1. The factors become 0, and the strengths must then be 0 too, not the infinity
  // a division by that factor would give.
  record.DesignSituation = 2;
  EXPECT_EQ(ConcreteGammaC(record, context), 0);
  EXPECT_EQ(SteelGammaS(record), 0);
  EXPECT_EQ(ConcreteFcd(record, context), 0);
  EXPECT_EQ(ConcreteFctd(record, context), 0);
}

struct SmallColumnCase {
  double h, s;
  double factor;
};

TEST_F(StrengthFixture, SmallColumnFactor) {
  // The second case keeps the area of the first and changes only the least side, so the side alone
  // brings the 0.85. At 300 cm² a root comes on top: 0.85 * sqrt(300 / 400) = 0.736.
  const SmallColumnCase cases[] = {
      {250, 250, 1.0},                        // 625 cm², 250 mm is not less than 250
      {240, 260.4166666667, 0.85},            // 625 cm², least dimension 240
      {200, 150, 0.85 * std::sqrt(0.75)},     // 300 cm², 150 mm
      {300, 310, 1.0},                        // 930 cm²: not small
  };
  for (const SmallColumnCase& c : cases) {
    MemberFixture column(ConcreteSection('B', {.h = c.h, .s = c.s}));
    column.context.Member.AxialMin = -500;
    column.context.Member.AxialMax = 0;
    EXPECT_NEAR(ConcreteStrengthFactor(column.record, column.context), c.factor, 1e-9) << c.h << " x " << c.s;
  }
}

TEST_F(StrengthFixture, SmallSectionFactorOnlyForAWhollyCompressedMember) {
  MemberFixture column(ConcreteSection('B', {.h = 200, .s = 150}));
  column.context.Member.AxialMin = -500;
  column.context.Member.AxialMax = 20;  // the axial force changes sign
  EXPECT_EQ(ConcreteStrengthFactor(column.record, column.context), 1.0);
  column.context.Member.AxialMax = 0.000001;  // zero at display precision
  EXPECT_NEAR(ConcreteStrengthFactor(column.record, column.context), 0.85 * std::sqrt(0.75), 1e-12);
}

TEST(Strengths, SmallestProfileDimensionByShape) {
  namespace fs = framecalc::sections;
  auto tube = fs::ProfileWithDimensions('R', fs::kUserDefined, {.h = 400, .g = 150});
  EXPECT_EQ(SmallestProfileDimension(*tube), 150);
  // A wall of 200 is half of the 400 diameter, so no hole is left and the diameter is the answer.
  tube->Fg = 200;  // solid
  EXPECT_EQ(SmallestProfileDimension(*tube), 400);
  auto tee = fs::ProfileWithDimensions('T', fs::kUserDefined, {.h = 500, .s = 400, .g = 200, .t = 120});
  EXPECT_EQ(SmallestProfileDimension(*tee), 120);
  tee->Ft = 2;  // not more than 2 mm: not a dimension
  EXPECT_EQ(SmallestProfileDimension(*tee), 200);
}

TEST(Strengths, FctmAndRoundDiameterUpHalvesToEven) {
  EXPECT_DOUBLE_EQ(FctmFromFck(20), 2.2);
  EXPECT_DOUBLE_EQ(FctmFromFck(30), 2.9);
  EXPECT_EQ(RoundDiameterUp(8), 10);
  EXPECT_EQ(RoundDiameterUp(12.5), 12);
  EXPECT_EQ(RoundDiameterUp(13.5), 14);
  EXPECT_EQ(RoundDiameterUp(-16), 16);
}

TEST(Strengths, BondStrengthTable) {
  struct Row {
    double c, smooth, ribbed;
  };
  // The last row is 5e-6 short of 20 and must still get the values of 20, so the lookup needs a
  // tolerance.
  const Row rows[] = {{15, 0.8, 1.6}, {20, 1.0, 2.0},        {25, 1.1, 2.3}, {30, 1.2, 2.7}, {37, 1.3, 3.0},
                      {45, 1.4, 3.4}, {50, 1.5, 3.7},        {55, 1.6, 4.0}, {60, 1.7, 4.3}, {19.999995, 1.0, 2.0}};
  for (const Row& r : rows) {
    EXPECT_EQ(BondStrength(r.c, true), r.smooth) << r.c;
    EXPECT_EQ(BondStrength(r.c, false), r.ribbed) << r.c;
  }
}

TEST_F(StrengthFixture, AnchorageLengthOfARibbedBarAndItsMinimum) {
  EXPECT_NEAR(AnchorageLength(record, context, 16), 16 * 310 / 2.3 / 4000, 1e-12);
  EXPECT_NEAR(AnchorageLength(record, context, 16), 0.539, 0.0005);
  record.SteelIndex = 0;  // smooth, fbd 1.1, fyd 190
  EXPECT_NEAR(AnchorageLength(record, context, 6), 6 * 190 / 1.1 / 4000, 1e-12);
  // So low a strength gives only 16 * 10 / 2.3 / 4000 = 0.017 m, which lets the minimum govern.
  // For the 6 mm bar 10 d is 60 mm, so the 100 mm limit takes over.
  member.ribbed.FFyd = 10;
  record.SteelIndex = 1;
  EXPECT_EQ(AnchorageLength(record, context, 16), 0.16);  // 10 d
  EXPECT_EQ(AnchorageLength(record, context, 6), 0.1);    // at least 100 mm
}

TEST_F(StrengthFixture, AMaterialIndexOutsideTheListsIsAnError) {
  // Unlike an undefined design situation, a bad index does not give a zero strength but throws.
  record.ConcreteIndex = 3;
  EXPECT_THROW(ConcreteFck(record, context), std::out_of_range);
}

}  // namespace
}  // namespace rcdesign
