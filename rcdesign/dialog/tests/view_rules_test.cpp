// The member view's and the section window's rules without a window.
#include <gtest/gtest.h>

#include <memory>

#include "rcdesign/dialog/view_rules.h"

namespace rcdesign {
namespace {

void Fill(TPCollection& out, std::initializer_list<std::pair<int, double>> list) {
  for (const auto& [kind, p] : list) out.Add(std::make_unique<TPrzekWym>(static_cast<std::int8_t>(kind), p));
}

TEST(DesignSectionPick, NeighbourSkipsSectionsWithinOneThousandth) {
  TPCollection s;
  Fill(s, {{-1, 0}, {1, 0.5}, {-1, 0.5}, {1, 0.501}, {1, 0.5011}, {1, 1}});
  const struct {
    double p;
    int direction;
    double expected;  // -1: none
  } cases[] = {
      {0.5, 1, 0.5011},   // 0.501 lies exactly 0.001 away: not taken
      {0.5011, -1, 0.5},  // back past 0.501 (0.0001 away)
      {0, -1, -1},
      {1, 1, -1},
      {0.2, 1, 0.5},
  };
  for (const auto& c : cases) {
    const TPrzekWym* n = NeighbourDesignSection(s, c.p, c.direction);
    if (c.expected < 0) {
      EXPECT_EQ(n, nullptr) << c.p;
    } else {
      ASSERT_NE(n, nullptr) << c.p;
      EXPECT_DOUBLE_EQ(n->Position, c.expected) << c.p;
    }
  }
}

TEST(DesignSectionPick, ClickWithinTheTolerance) {
  // 15 pixels on a 6 m bar at 100 pixels a metre: 0.025 of its length.
  TPCollection s;
  Fill(s, {{-1, 0}, {1, 0.5}, {1, 1}});
  const double tolerance = 15.0 / 100 / 6;
  EXPECT_EQ(NearestDesignSection(s, 0.5 + 14.0 / 600, tolerance)->Position, 0.5);
  EXPECT_EQ(NearestDesignSection(s, 0.5 + 16.0 / 600, tolerance), nullptr);
}

TEST(DesignSectionPick, ShiftArrowsFollowTheMembersDirection) {
  // A member pointing left: Shift+Right goes toward its start.
  EXPECT_EQ(DirectionAlongBar(1, 0, -1, 0), -1);
  EXPECT_EQ(DirectionAlongBar(-1, 0, -1, 0), 1);
  EXPECT_EQ(DirectionAlongBar(1, 0, 1, 0), 1);
  // A column pointing up: Up goes on, Left and Right do nothing.
  EXPECT_EQ(DirectionAlongBar(0, 1, 0, 1), 1);
  EXPECT_EQ(DirectionAlongBar(0, -1, 0, 1), -1);
  EXPECT_EQ(DirectionAlongBar(1, 0, 0, 1), 0);
}

constexpr std::uint32_t Bit(char c) { return 1u << (c - 64); }

TEST(LoadGroupLetters, ToggleTheGroupsThatExist) {
  const std::uint32_t available = Bit('A') | Bit('B') | Bit('C');
  const struct {
    LoadSetPair before;
    int key;
    bool shift;
    bool changed;
    LoadSetPair after;
  } cases[] = {
      {{Bit('A'), 0}, 'b', false, true, {Bit('A') | Bit('B'), 0}},
      {{Bit('A'), 0}, 'A', false, true, {0, 0}},
      {{Bit('A'), 0}, 'a', true, true, {Bit('A'), Bit('A')}},      // Shift: the second set
      {{Bit('A'), Bit('A')}, 'A', true, true, {Bit('A'), 0}},
      {{Bit('A'), 0}, 'B', true, false, {Bit('A'), 0}},             // an inactive group with Shift
      {{Bit('A'), 0}, 'D', false, false, {Bit('A'), 0}},            // no group D
      {{Bit('A'), 0}, '1', false, false, {Bit('A'), 0}},
  };
  for (const auto& c : cases) {
    LoadSetPair set = c.before;
    EXPECT_EQ(ToggleLoadGroupLetter(set, c.key, c.shift, available), c.changed) << char(c.key);
    EXPECT_EQ(set, c.after) << char(c.key);
  }
}

TEST(ZoneBoundary, DraggedBeyondTheEndsStopsThereWithTheCursorOfTheAngle) {
  EXPECT_DOUBLE_EQ(ClampZoneBoundary(6.4, 6), 6);
  EXPECT_DOUBLE_EQ(ClampZoneBoundary(-0.2, 6), 0);
  EXPECT_DOUBLE_EQ(ClampZoneBoundary(2.5, 6), 2.5);
  EXPECT_EQ(ZoneResizeCursor(0), 0);
  EXPECT_EQ(ZoneResizeCursor(180), 0);
  EXPECT_EQ(ZoneResizeCursor(45), 1);
  EXPECT_EQ(ZoneResizeCursor(-135), 1);
  EXPECT_EQ(ZoneResizeCursor(-45), 2);
  EXPECT_EQ(ZoneResizeCursor(135), 2);
  EXPECT_EQ(ZoneResizeCursor(90), 3);
}

TEST(DiagramScaleTest, FlatBelowOneThousandth) {
  EXPECT_DOUBLE_EQ(DiagramScale(6, 0.0009), 0);
  EXPECT_DOUBLE_EQ(DiagramScale(6, -30), 0.3 * 6 / 30);
}

TEST(OutlineEdges, PageKeysWrapOverTheOuterEdges) {
  TEdgeList edges;
  for (int v = 1; v <= 4; ++v) edges.push_back(std::make_unique<TEdge>(v, 0, 20));
  edges.push_back(std::make_unique<TEdge>(6, 1, 20));  // an inner edge is not stepped to
  const int last = LastOuterEdgeIndex(edges);
  EXPECT_EQ(last, 3);
  EXPECT_EQ(StepEdge(3, last, 1), 0);
  EXPECT_EQ(StepEdge(0, last, -1), 3);
  EXPECT_EQ(StepEdge(1, last, 1), 2);
}

TEST(SectionPick, BarsCollideWhenTheyTouchOrOverlap) {
  const TPretZbr a(1, 1, 4, 0, 0, 20, {0, 0});
  const struct {
    double x;
    bool collides;
  } cases[] = {{20, true}, {15, true}, {20.5, false}, {40, false}};
  for (const auto& c : cases) EXPECT_EQ(BarCollides(a, TPretZbr(1, 1, 4, 0, 0, 20, {c.x, 0})), c.collides) << c.x;
  // A selected bar (negative diameter) counts with its size.
  EXPECT_TRUE(BarCollides(a, TPretZbr(1, 1, 4, 0, 0, -20, {19, 0})));
}

TEST(SectionPick, BarsAndBands) {
  TZCollection bars;
  bars.Add(std::make_unique<TPretZbr>(1, 1, 4, 0, 0, 20, Point2{-100, -200}));
  bars.Add(std::make_unique<TPretZbr>(1, 1, 4, 1, 0, 20, Point2{100, -200}));
  EXPECT_EQ(PickBar(bars, -95, -195, 2), std::optional<int>(0));
  EXPECT_EQ(PickBar(bars, 0, -200, 2), std::nullopt);
  EXPECT_EQ(BarsInBand(bars, -150, -150, 150, -250).size(), 2u);
  // The same rectangle dragged to the upper left selects nothing.
  EXPECT_TRUE(BarsInBand(bars, 150, -250, -150, -150).empty());
  // A band holding no centre selects nothing either.
  EXPECT_TRUE(BarsInBand(bars, -50, -150, 50, -250).empty());
}

TEST(SectionPick, EdgeWithinTheToleranceBetweenItsEnds) {
  OutlinePoints points{};
  points[1] = {-150, -250};
  points[2] = {150, -250};
  points[3] = {150, 250};
  points[4] = {-150, 250};
  points[5] = points[1];
  TEdgeList edges;
  for (int v = 1; v <= 4; ++v) edges.push_back(std::make_unique<TEdge>(v, 0, 20));
  EXPECT_EQ(PickEdge(points, edges, 0, -247, 5), std::optional<int>(0));
  EXPECT_EQ(PickEdge(points, edges, 0, -240, 5), std::nullopt);
  // In line with the edge but beyond its end points: no edge.
  EXPECT_EQ(PickEdge(points, edges, 170, -250, 5), std::nullopt);
}

}  // namespace
}  // namespace rcdesign
