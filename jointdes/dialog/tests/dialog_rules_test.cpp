// The main dialog's rules without a window.
#include "jointdes/dialog/dialog_rules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace jointdes {
namespace {

using designkernel::Point2;

TEST(RefreshFlags, EachStepNeedsTheFlagsBelowIt) {
  struct Case {
    std::uint32_t flags;
    RefreshSteps steps;
  } cases[] = {
      {kRefreshStatusOnly, {false, false, false, false}},
      {kRefreshValues, {true, false, false, false}},
      {kRefreshNewConnection, {true, true, false, false}},
      {kRefreshNewBar, {true, true, true, false}},
      {kRefreshAll, {true, true, true, true}},
      {0x0010, {false, false, false, false}},  // the connection flag alone does nothing
      {0x0110, {false, false, false, false}},
      {0x1000, {false, false, false, false}},
  };
  for (const Case& c : cases) EXPECT_EQ(StepsOfRefresh(c.flags), c.steps) << std::hex << c.flags;
}

TEST(CurrentBar, TheNumberedBarUnlessItIsNotSteelThenTheLastSteelBar) {
  const std::vector<std::int32_t> numbers{7, 8, 9};
  const auto allSteel = [](std::int32_t) { return true; };
  EXPECT_EQ(ChooseCurrentBar(numbers, 8, allSteel), 2);
  EXPECT_EQ(ChooseCurrentBar(numbers, 42, allSteel), 1);  // unknown number: bar 1
  // Bar 1 of concrete, bar 3 of steel: the dialog opens on bar 3.
  EXPECT_EQ(ChooseCurrentBar(numbers, 7, [](std::int32_t i) { return i == 3; }), 3);
  EXPECT_EQ(ChooseCurrentBar(numbers, 7, [](std::int32_t i) { return i != 1; }), 3);  // the last steel bar
  EXPECT_EQ(ChooseCurrentBar(numbers, 7, [](std::int32_t) { return false; }), 1);  // none: stays
  EXPECT_EQ(ChooseCurrentBar({}, 7, allSteel), 0);
}

TEST(KindList, GreyRowsCarryTheirKindNegatedAndGiveKindZero) {
  EXPECT_EQ(KindListData(3, false), (std::array<int, 8>{0, 1, 2, 3, 4, 5, 6, 7}));
  EXPECT_EQ(KindListData(2, false), (std::array<int, 8>{0, 1, 2, 3, 4, -5, 6, 7}));
  EXPECT_EQ(KindListData(3, true), (std::array<int, 8>{0, 1, 2, 3, 4, 5, -6, -7}));
  EXPECT_EQ(KindListData(1, true), (std::array<int, 8>{0, 1, 2, 3, 4, -5, -6, -7}));
  EXPECT_EQ(KindOfRowData(5), 5);
  EXPECT_EQ(KindOfRowData(-5), 0);
  EXPECT_EQ(KindOfRowData(-7), 0);
  EXPECT_EQ(KindOfRowData(8), 0);
}

TEST(ConnectionPlace, FromTheBarsStartOrItsEnd) {
  EXPECT_DOUBLE_EQ(ConnectionPosition(250, true, 5.0), 0.25);
  EXPECT_DOUBLE_EQ(ConnectionPosition(250, false, 5.0), 4.75);
  EXPECT_DOUBLE_EQ(ConnectionPosition(-10, true, 5.0), 0.0);
  EXPECT_DOUBLE_EQ(ConnectionPosition(0, false, 5.0), 5.0);
}

TEST(OffsetEdits, TheSameValueChangesNothingAndANegativeLengthCountsAbsolute) {
  EXPECT_FALSE(ChangedOffset(120, 120));
  EXPECT_FALSE(ChangedOffset(120.000001, 120));
  EXPECT_EQ(ChangedOffset(130, 120), 130);
  // Offset 100, drawn end 400: length 300.
  EXPECT_FALSE(ChangedDrawnEnd(300, 100, 400));
  EXPECT_FALSE(ChangedDrawnEnd(-300, 100, 400));  // absolute: the same length
  EXPECT_EQ(ChangedDrawnEnd(-250, 100, 400), 350);
  EXPECT_EQ(ChangedDrawnEnd(500, 100, 400), 600);
}

TEST(StatusLook, BlueUpTo870RedWithTheExplanationFrom871) {
  EXPECT_EQ(LookOfStatus(0), (StatusLook{"", "", false}));
  EXPECT_EQ(LookOfStatus(870), (StatusLook{"Połączenie poprawne.", "", false}));
  const StatusLook bolts = LookOfStatus(871);
  EXPECT_EQ(bolts.Text, "Złe rozmieszczenie śrub.");
  EXPECT_TRUE(bolts.Red);
  EXPECT_EQ(bolts.Hint.rfind("Musi być określony górny i dolny rząd śrub,", 0), 0u);
  EXPECT_NE(bolts.Hint.find('\n'), std::string::npos);  // the hint keeps its line breaks
  EXPECT_EQ(LookOfStatus(1118 - 200).Hint,
            "Odległość krawędzi otworu śruby od spoiny powinna być nie większa od d.");
}

TEST(StatusLook, EveryFailedCheckHasAnExplanation) {
  for (std::int32_t status = 871; status <= 918; ++status) {
    if (status == 909) continue;
    const StatusLook look = LookOfStatus(status);
    EXPECT_EQ(look.Text.find("String Error"), std::string::npos) << status;
    EXPECT_EQ(look.Hint.find("String Error"), std::string::npos) << status;
  }
}

TEST(Caption, TitleVersionAndNode) {
  EXPECT_EQ(MainDialogCaption(0x0A09, 2), "Połączenia wg PN-90/B-03200 wersja 10.9 - Węzeł: 2");
}

TEST(NodeSketchPick, NearestDirectionAndTheFirstOfEquals) {
  const std::vector<Point2> bars{{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
  EXPECT_EQ(PickBarByAngle(bars, 10), 1);
  EXPECT_EQ(PickBarByAngle(bars, 80), 2);
  EXPECT_EQ(PickBarByAngle(bars, 45), 1);     // halfway between bars 1 and 2
  EXPECT_EQ(PickBarByAngle(bars, -179), 3);   // folded across ±180
  EXPECT_EQ(PickBarByAngle(bars, -135), 3);   // halfway between 3 and 4
  EXPECT_EQ(PickBarByAngle({}, 0), 0);
}

TEST(GussetReferenceBars, LargestAngleAndNoBarOnTheNegativeSide) {
  using Pair = std::pair<std::int16_t, std::int16_t>;
  // Column down, beam right, diagonal up-right: the column and the diagonal
  // make 135° (the first such pair wins); the beam lies at +90° from the
  // column, so the pair stays (diagonal, column).
  EXPECT_EQ(ChooseGussetReferenceBars(std::vector<Point2>{{0, -1}, {1, 0}, {std::sqrt(0.5), std::sqrt(0.5)}}),
            (Pair{3, 1}));
  // Up, right, down: (down, up) at 180°, but the beam lies at −90° from the
  // second bar (up), so the two are exchanged.
  EXPECT_EQ(ChooseGussetReferenceBars(std::vector<Point2>{{0, 1}, {1, 0}, {0, -1}}), (Pair{1, 3}));
  EXPECT_EQ(ChooseGussetReferenceBars(std::vector<Point2>{{1, 0}}), (Pair{0, 0}));
}

}  // namespace
}  // namespace jointdes
