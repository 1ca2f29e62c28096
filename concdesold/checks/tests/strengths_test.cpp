/*
 * Checks how design strengths follow from the material values and the record's factors, and how
 * steel class and concrete grade select the limit depth ratio and the anchorage length. The table
 * functions are tested with bare numbers first, then through the record and context, which must
 * lead to the same rows.
 */
#include "concdesold/checks/strengths.h"

#include <gtest/gtest.h>

#include "concdesold/checks/testing/old_member_fixture.h"
#include "rcdesign/model/testing/rc_fixtures.h"

namespace concdesold {
namespace {

using rcdesign::testing::ConcreteSection;

TEST(DesignStrengths84, FactorsScaleTheLibraryValues) {
  testing::OldMemberFixture f{ConcreteSection('B', {.h = 500, .s = 300})};
  EXPECT_EQ(BetonRb(f.record, f.context), BetonRbo(f.record, f.context));
  EXPECT_EQ(StalRa(f.record, f.context), 310);
  // Stirrup steel is reduced by 0.8 even while the factors are neutral: 0.8 · 190 = 152.
  EXPECT_DOUBLE_EQ(StalRaStrzemion(f.record, f.context), 0.8 * 190);

  f.record.FactorMb1 = 0.85;
  f.record.FactorGb1 = 1.5;
  // The M factor multiplies and the G factor divides: 11.5 · 0.85 / 1.5 = 6.517.
  EXPECT_DOUBLE_EQ(BetonRb(f.record, f.context), 11.5 * 0.85 / 1.5);
  EXPECT_DOUBLE_EQ(BetonRbb(f.record, f.context), 0.8 * 11.5 * 0.85 / 1.5);
  EXPECT_DOUBLE_EQ(BetonRbbz(f.record, f.context), 0.6 * 0.85 / 1.5);
  // The unfactored values stay the library's.
  EXPECT_EQ(BetonRbo(f.record, f.context), 11.5);
  EXPECT_EQ(BetonRbzk(f.record, f.context), 1.5);

  f.record.FactorMa2 = 0.9;
  // The concrete factors set above are still in force and must not reach the steel.
  EXPECT_DOUBLE_EQ(StalRa(f.record, f.context), 310 * 0.9);
  EXPECT_DOUBLE_EQ(StalRaStrzemion(f.record, f.context), 190 * (0.8 * 0.9));
}

TEST(DesignStrengths84, SteelClassByNameInAnyCase) {
  // Index 5 is also the fallback for an empty or unlisted name.
  const std::pair<const char*, int> cases[] = {{"A-0", 0},   {"a-i", 1},     {"A-II", 2}, {"a-iii", 3},
                                               {"A-IIIn", 4}, {"34GS", 5},   {"", 5},     {"A-IV", 5}};
  for (const auto& [name, index] : cases) EXPECT_EQ(SteelClassIndex(name), index) << name;
}

TEST(DesignStrengths84, LimitDepthByClassAndBand) {
  struct Case {
    int steelClass;
    double rbk;
    double ksi;
  };
  // 18.6 belongs to the lower band, with a tolerance that admits 18.600005 but not 18.61; 29.2
  // already belongs to the upper one.
  const Case cases[] = {
      {2, 18.6, 0.60},  {2, 18.600005, 0.60}, {2, 18.61, 0.55}, {2, 29.19, 0.55}, {2, 29.2, 0.50},
      {0, 14, 0.65},    {1, 20, 0.60},        {0, 30, 0.55},    {1, 30, 0.55},    {1, 29.2, 0.55},
      {4, 18.6, 0.55},  {4, 20, 0.50},        {4, 35, 0.45},    {5, 10, 0.50},    {5, 25, 0.45},
      {5, 40, 0.40},    {3, 40, 0.50},
  };
  for (const Case& c : cases) EXPECT_EQ(KsiGrFor(c.steelClass, c.rbk), c.ksi) << c.steelClass << " " << c.rbk;

  testing::OldMemberFixture f{ConcreteSection('B', {.h = 500, .s = 300})};
  f.concrete.FRbk = 30;
  f.record.SteelIndex = 0;
  EXPECT_EQ(ComputeKsiGr(f.record, f.context), 0.55);
}

TEST(DesignStrengths84, AnchorageLengthByClassAndBand) {
  struct Case {
    int steelClass;
    double rbk;
    double d;
    double length;
  };
  // Diameters are in mm, lengths in m: 0.9 is 45 · 0.020. The 0.25 rows do not scale with the
  // diameter.
  const Case cases[] = {
      {2, 14, 20, 0.9},   {2, 10, 20, 0.25},   {2, 11, 20, 0.25},   {2, 15, 20, 0.8}, {2, 15.000005, 20, 0.8},
      {2, 20, 20, 0.7},   {0, 10, 12, 0.6},    {1, 12, 12, 0.48},   {0, 15, 12, 0.42}, {1, 25, 12, 0.36},
      {4, 14, 16, 0.25},  {4, 15, 16, 0.72},   {4, 16, 16, 0.64},   {5, 30, 32, 0.25},
  };
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(AnchorageLengthFor(c.steelClass, c.rbk, c.d), c.length) << c.steelClass << " " << c.rbk;
  }
  testing::OldMemberFixture f{ConcreteSection('B', {.h = 500, .s = 300})};
  f.concrete.FRbk = 14;
  EXPECT_DOUBLE_EQ(BarAnchorageLength(f.record, f.context, 20), 0.9);
}

TEST(DesignStrengths84, MaterialIndexOutsideTheListThrows) {
  testing::OldMemberFixture f{ConcreteSection('B', {.h = 500, .s = 300})};
  // The index is resolved on the call, so a bad one surfaces as an exception there.
  f.record.SteelIndex = 9;
  EXPECT_THROW(StalRa(f.record, f.context), std::out_of_range);
}

}  // namespace
}  // namespace concdesold
