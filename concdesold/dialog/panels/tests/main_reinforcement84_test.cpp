/*
 * Calls the main-reinforcement panel's text and rule functions directly, with plain numbers in and
 * strings, flags or optionals out. Most of them depend on their arguments alone, so their checks
 * can stand in any order. CurtailStart and CurtailEnd instead change the bar they are given, and
 * the checks in that test build on the state left by the calls before them.
 */
#include <gtest/gtest.h>

#include <numbers>

#include "concdesold/dialog/panels/main_reinforcement84.h"

namespace concdesold {
namespace {

TEST(MainReinforcement84, BarCountsByHalfToEven) {
  const double a1 = std::numbers::pi * 16 * 16 / 400;
  // One 16 mm bar has a1 = 2.01 cm². A surplus of 1 % of a bar still counts as two bars, while 2 %
  // calls for a third.
  EXPECT_EQ(BarCountFor(2.00 * a1, 16), 2);
  EXPECT_EQ(BarCountFor(2.02 * a1, 16), 3);
  EXPECT_EQ(BarCountFor(2.01 * a1, 16), 2);
  EXPECT_EQ(BarCountFor(0, 16), 0);
}

TEST(MainReinforcement84, RequiredAndPlacedTexts) {
  // 4,02 cm² of 16 mm bars (2.01 each): 2 bars, against 6,03 placed.
  EXPECT_EQ(RequiredAreaText(4.02, 2.0, 6.03, 16, true), "4,02 (2) < 6,03");
  // The minimum governs: "*"; nothing placed: " > ".
  EXPECT_EQ(RequiredAreaText(1.5, 2.0, 0, 16, true), "*2,00 (1) > 0,00");
  // Required equal to the minimum already gets the star.
  EXPECT_EQ(RequiredAreaText(2.0, 2.0, 0, 16, true).substr(0, 1), "*");
  EXPECT_EQ(RequiredAreaText(4.02, 2.0, 6.03, 16, false), "");
  EXPECT_EQ(RequiredAreaText(0, 0, 0, 16, true), "");
}

TEST(MainReinforcement84, RatiosBeforeAndAfterBars) {
  const RatioTexts none = RatioTextsOf(false, 0, 0, 1500, 45e6, 0.005, 0.002);
  EXPECT_EQ(none.First, "0,50%");
  EXPECT_EQ(none.Second, "0,20%");
  const RatioTexts swapped = RatioTextsOf(false, 0, 0, 1500, -45e6, 0.005, 0.002);
  EXPECT_EQ(swapped.First, "0,20%");
  EXPECT_EQ(swapped.Second, "0,50%");
  // With bars, the ratios come from the areas, not from the last two arguments: 9.42/1500 = 0.628
  // %, shown as 0,63%. A zero area leaves its text empty.
  const RatioTexts bars = RatioTextsOf(true, 0, 9.42, 1500, 45e6, 0.005, 0.002);
  EXPECT_EQ(bars.First, "");
  EXPECT_EQ(bars.Second, "0,63%");
  EXPECT_EQ(PlacedAreaText(0), "");
  EXPECT_EQ(PlacedAreaText(9.42), "9,42");
}

TEST(MainReinforcement84, CapacityResultsAndTheReportKey) {
  // r = 1 exactly: " > ".
  EXPECT_EQ(CapacityResultText(1, 50, 500, 10e6, 0), "N/Ngr=1,000 > 1");
  // The ratio shown is the reciprocal of r: 1/1.25 = 0.800.
  EXPECT_EQ(CapacityResultText(1.25, 50, 500, 10e6, 0), "N/Ngr=0,800 < 1");
  // A large eccentricity is a bending check.
  EXPECT_EQ(CapacityResultText(2, 3000, 500, 10e6, 0), "M/Mgr=0,500 < 1");
  EXPECT_EQ(CapacityResultText(2, 0, 500, 0, 0), "Zerowe siły przekrojowe !");

  EXPECT_EQ(MainReinforcementPageLabel(-1, 5), "*");
  EXPECT_EQ(MainReinforcementPageLabel(1, 5), "2");
  EXPECT_EQ(MainReinforcementPageLabel(1, 0), "20");

  EXPECT_TRUE(DesignEnabled(1.1, -1, 0, -250000, 0, 0, 3));
  // Differs from the call above in the third argument alone, so 0.01 there is enough to disable
  // the design.
  EXPECT_FALSE(DesignEnabled(1.1, -1, 0.01, -250000, 0, 0, 3));
  EXPECT_FALSE(DesignEnabled(1.1, 1, 0, 0.0001, 0, 0, 3));
  EXPECT_TRUE(CheckEnabled(true, true, true, 0.01));
  EXPECT_TRUE(CheckEnabled(true, false, false, 0));
  EXPECT_FALSE(CheckEnabled(true, false, false, 0.01));
  EXPECT_FALSE(CheckEnabled(false, true, true, 0));
}

TEST(MainReinforcement84, CurtailmentAndTheMirroredBend) {
  rcdesign::TPretGlb g(0, 16, 0.5, 30, 30, 30);
  EXPECT_TRUE(CurtailStart(g, 0.3));
  EXPECT_DOUBLE_EQ(g.StartPos, 0.3);
  // Already curtailed: undone wherever the cursor lies on the bar.
  EXPECT_TRUE(CurtailStart(g, 0.6));
  EXPECT_DOUBLE_EQ(g.StartPos, 0);
  // Too close to the member's end: refused.
  EXPECT_FALSE(CurtailStart(g, 0.04));
  EXPECT_FALSE(CurtailEnd(g, 0.96));
  // The end now lies at 0.7, which is why a start at 0.8 is off the bar below.
  EXPECT_TRUE(CurtailEnd(g, 0.7));
  EXPECT_DOUBLE_EQ(g.EndPos, 0.7);
  // Off the bar: nothing.
  EXPECT_FALSE(CurtailStart(g, 0.8));

  // A start bend at 0.2 with Ctrl is mirrored at 0.8.
  EXPECT_EQ(MirroredBendAt(-1, 0.2, false, true, false), 0.8);
  EXPECT_EQ(MirroredBendAt(-1, 0.2, false, false, true), 0.8);
  EXPECT_EQ(MirroredBendAt(-1, 0.2, false, false, false), std::nullopt);
  EXPECT_EQ(MirroredBendAt(-1, 0.2, true, true, false), std::nullopt);
  EXPECT_EQ(MirroredBendAt(-1, 0.6, false, true, false), std::nullopt);
  // Compared exactly, so the expected value is written as 1 - 0.7: in doubles that is not the same
  // number as 0.3.
  EXPECT_EQ(MirroredBendAt(1, 0.7, false, true, false), std::optional<double>(1 - 0.7));
}

}  // namespace
}  // namespace concdesold
