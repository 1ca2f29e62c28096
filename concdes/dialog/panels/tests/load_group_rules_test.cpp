#include <gtest/gtest.h>

#include <vector>

#include "concdes/dialog/panels/load_group_rules.h"

namespace concdes {

using rcdesign::GroupLetters;
using rcdesign::LoadSetPair;

namespace {

constexpr std::uint32_t Bit(char c) { return std::uint32_t{1} << (c - 'A' + 1); }

TEST(LoadGroupRules, ClicksKeepTheMinimumFactorOfInactiveGroups) {
  LoadSetPair g{Bit('A') | Bit('B'), 0};
  ClickGroup(g, 'c', true);  // Shift on an inactive group: nothing
  EXPECT_EQ(g, (LoadSetPair{Bit('A') | Bit('B'), 0}));
  ClickGroup(g, 'B', true);
  EXPECT_EQ(GroupLetters(g.Id1, g.Id2), "Ab");
  ClickGroup(g, 'B', false);  // inactive, minimum bit kept
  EXPECT_EQ(GroupLetters(g.Id1, g.Id2), "A");
  EXPECT_EQ(g.Id2, Bit('B'));
  ClickGroup(g, 'B', false);  // active again: lower case at once
  EXPECT_EQ(GroupLetters(g.Id1, g.Id2), "Ab");
  EXPECT_EQ(GroupLetters(Bit('A') | Bit('X'), 0), "AX");
}

TEST(LoadGroupRules, CombinationLettersTakenOver) {
  const LoadSetPair g = ParseGroupLetters("AcD");
  EXPECT_EQ(g.Id1, Bit('A') | Bit('C') | Bit('D'));
  EXPECT_EQ(g.Id2, Bit('C'));
  EXPECT_EQ(ParseGroupLetters(""), LoadSetPair{});
}

TEST(LoadGroupRules, IntervalAtTheCursorBySide) {
  const std::vector<std::pair<double, double>> intervals{{0, 2}, {2, 6}};
  auto at = [&](double x, int side) { return IntervalAt(intervals, x, side).value(); };
  EXPECT_EQ(at(2, -1).Interval, 1);  // side −1: the interval that starts there
  EXPECT_EQ(at(2, -1).Point, 0);
  EXPECT_EQ(at(2, 1).Interval, 0);  // side +1: the one that ends there
  EXPECT_EQ(at(2, 1).Point, 16);
  EXPECT_EQ(at(1, 1).Interval, 0);
  EXPECT_EQ(at(1, 1).Point, 8);
  // 3.2 m: 4.8 divisions of 0.25 m into the second interval, past half: point 5.
  EXPECT_EQ(at(3.2, 1).Point, 5);
  EXPECT_EQ(at(3.1, 1).Point, 4);
  EXPECT_EQ(at(0, 1).Interval, 0);
  EXPECT_FALSE(IntervalAt({}, 1, 1));
}


TEST(LoadGroupRules, StoredCombinationGroupsShownOnTheButton) {
  struct Case {
    std::array<std::uint8_t, 3> groups, minFactor;
    std::uint32_t id1, id2;
  };
  const Case cases[] = {
      {{0x06, 0x00, 0x00}, {0x00, 0x00, 0x00}, 0x06, 0},                           // A and B
      {{0x01, 0x00, 0x00}, {0x00, 0x00, 0x00}, 0x01 | 1U << 24, 0},                 // X, kept in bit 0
      {{0x02, 0x01, 0x80}, {0x02, 0x00, 0x00}, 0x800102, 0x02},                     // A, H and W; A at its minimum
  };
  for (const Case& c : cases) {
    const LoadSetPair shown = ShownLoadGroups(c.groups, c.minFactor);
    EXPECT_EQ(shown.Id1, c.id1);
    EXPECT_EQ(shown.Id2, c.id2);
  }
  EXPECT_EQ(GroupLetters(ShownLoadGroups({0x06, 0, 0}, {0x04, 0, 0}).Id1, 0x04), "Ab");
}

}  // namespace
}  // namespace concdes
