#include <gtest/gtest.h>

#include "concdes/dialog/panels/panel_rules.h"

namespace concdes {

using rcdesign::DesignOptionsRec;
using rcdesign::SectionStateRec;

namespace {

TEST(PanelRules, CoverIsKeptBetweenTheBarMinimumAndTheLargestCover) {
  struct Case {
    double typed, phi, cover;
  } cases[] = {
      {0, 16, 16},    // 0 gives the least cover of the diameter
      {150, 16, 100}, // above the largest cover
      {25, 16, 25},   {20, 32, 32}, {5, 8, 10},
  };
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(CoverEntry(c.typed, c.phi), c.cover) << c.typed << " " << c.phi;
  // φ 32 with a default cover of 20 mm: a = (32 + 16) mm.
  EXPECT_DOUBLE_EQ(AxisDistance(std::max(MinimumCover(32), 20.0), 32), 0.048);
}

TEST(PanelRules, BarCountRoundsANeedJustAboveWholeBarsDown) {
  const double a16 = BarArea1(16);  // 2.0106 cm²
  EXPECT_NEAR(a16, 2.0106, 1e-4);
  EXPECT_EQ(BarCount(8.04, 16), 4u);             // 3.999 bars
  EXPECT_EQ(BarCount(4 * a16 + 0.005 * a16, 16), 4u);  // above 4 bars by less than 0.01 bar
  EXPECT_EQ(BarCount(4 * a16 + 0.02 * a16, 16), 5u);
  EXPECT_EQ(BarCount(0.5, 16), 1u);
  EXPECT_EQ(BarCount(0, 16), 0u);
}

TEST(PanelRules, ReportLabelsLeaveOutFailedResults) {
  // The design without a solution (Lambda -2) is left out of the report.
  EXPECT_EQ(MainReinforcementLabel(-2), "*");
  EXPECT_EQ(MainReinforcementLabel(1.3), "*");
  EXPECT_EQ(MainReinforcementLabel(0), "2");
  EXPECT_EQ(CapacityLabel(1), "5");
  EXPECT_EQ(CapacityLabel(-2), "*");
  EXPECT_EQ(CapacityLabel(0), "*");
}

TEST(PanelRules, DesignAndCheckNeedPositiveMagnificationAndForces) {
  SectionStateRec s;
  s.Mx = 120e6;
  EXPECT_TRUE(DesignEnabled(s, 2));
  s.Eta1 = -0.3;
  EXPECT_FALSE(DesignEnabled(s, 2));
  s.Eta1 = 1;
  s.Eta2 = -1;
  EXPECT_FALSE(DesignEnabled(s, 2));
  s.Eta2 = 1;
  s.Mx = 1e3;  // 0.001 kNm shows as 0,00
  EXPECT_FALSE(DesignEnabled(s, 2));
  s.N = -50e3;
  EXPECT_TRUE(DesignEnabled(s, 2));

  DesignOptionsRec o;
  EXPECT_TRUE(CheckEnabled(true, 4, true, o));
  EXPECT_FALSE(CheckEnabled(true, 0, false, o));  // plain concrete with initial ratios
  o.InitialRatioFa = o.InitialRatioFac = 0;
  EXPECT_TRUE(CheckEnabled(true, 0, false, o));
  EXPECT_FALSE(CheckEnabled(true, 0, true, o));
  EXPECT_FALSE(CheckEnabled(false, 4, true, o));
}

TEST(PanelRules, RestraintFactorEdits) {
  // κa 1 with kb and kv 0: a factor of 0 (1e20), never three zeros.
  PlaneRestraints p{4, 0, 0};
  ASSERT_TRUE(RestraintEntry(p, RestraintKind::EndA, 1, false));
  EXPECT_EQ(p.A, 1e20);
  EXPECT_LT(EndFactor(p.A), 1e-12);  // shown as 0,000

  // 1,2 stores the factor 1 (k 0) when the others are not both 0.
  p = {4, 2, 0};
  ASSERT_TRUE(RestraintEntry(p, RestraintKind::EndA, 1.2, false));
  EXPECT_EQ(p.A, 0);

  // Sway by the code's method: below 0.5 is 0, else 1.
  p = {2, 2, 0};
  ASSERT_TRUE(RestraintEntry(p, RestraintKind::Sway, 0.3, true));
  EXPECT_EQ(p.V, 1e20);
  ASSERT_TRUE(RestraintEntry(p, RestraintKind::Sway, 0.6, true));
  EXPECT_EQ(p.V, 0);
  p = {0, 0, 1e20};
  ASSERT_TRUE(RestraintEntry(p, RestraintKind::Sway, 0.6, true));
  EXPECT_EQ(p.V, 1e20);  // ka and kb are 0

  // A change of 0.001 or less does nothing.
  p = {4, 2, 1};  // κa 0.5
  EXPECT_FALSE(RestraintEntry(p, RestraintKind::EndA, 0.5009, false));
  EXPECT_FALSE(RestraintEntry(p, RestraintKind::EndA, -0.5, false));
  EXPECT_TRUE(RestraintEntry(p, RestraintKind::EndA, 0.502, false));
  EXPECT_NEAR(p.A, 4 * (1 / 0.502 - 1), 1e-12);
}

TEST(PanelRules, ColumnLengthEdits) {
  double l = 3;
  EXPECT_FALSE(ColumnLengthEntry(l, 3, 6));
  EXPECT_TRUE(ColumnLengthEntry(l, 0.05, 6));
  EXPECT_DOUBLE_EQ(l, 0.1);
  EXPECT_TRUE(ColumnLengthEntry(l, 0, 6));
  EXPECT_DOUBLE_EQ(l, 6);
  EXPECT_TRUE(ColumnLengthEntry(l, -4.5, 6));
  EXPECT_DOUBLE_EQ(l, 4.5);
}

TEST(PanelRules, SlendernessInputs) {
  struct {
    double typed;
    int storeys;
  } storeys[] = {{2.5, 2}, {3.5, 4}, {0, 1}, {-3, 3}, {257, 1}, {258, 2}};
  for (const auto& c : storeys) EXPECT_EQ(StoreysEntry(c.typed), c.storeys) << c.typed;
  EXPECT_DOUBLE_EQ(CreepEntry(7), 5.4);
  EXPECT_DOUBLE_EQ(CreepEntry(0.5), 1.0);
  EXPECT_DOUBLE_EQ(CreepEntry(-2.2), 2.2);
  EXPECT_DOUBLE_EQ(LongTermEntry(1.5), 1);
  EXPECT_DOUBLE_EQ(EccentricityXEntry(1, 6), 0.06);
}

}  // namespace
}  // namespace concdes
