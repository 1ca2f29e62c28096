// The section-forces dialog's rules without a window.
#include "jointdes/dialog/load_group_rules.h"

#include <gtest/gtest.h>

#include "framecalc/model/load_groups.h"

namespace jointdes {
namespace {

namespace fm = framecalc::model;

TEST(GroupLetters, UpperAndLowerCaseSetTheTwoSets) {
  std::uint32_t active = 0xFFFF, minFactor = 0xFFFF;
  ParseGroupLetters("AbX c", active, minFactor);
  EXPECT_EQ(active, GroupBit('A') | GroupBit('B') | GroupBit('C') | GroupBit('X'));
  EXPECT_EQ(minFactor, GroupBit('B') | GroupBit('C'));
  ParseGroupLetters("", active, minFactor);  // both start empty
  EXPECT_EQ(active, 0u);
  EXPECT_EQ(minFactor, 0u);
  ParseGroupLetters("YZ1+", active, minFactor);  // no group letters
  EXPECT_EQ(active, 0u);
  EXPECT_EQ(GroupBit('A'), 2u);
  EXPECT_EQ(GroupBit('X'), 1u << 24);
}

TEST(GroupLetters, TextsAndButtonCaptions) {
  const std::uint32_t defined = GroupBit('A') | GroupBit('C') | GroupBit('D');
  EXPECT_EQ(DefinedGroupsText(defined), "ACD");
  EXPECT_EQ(DefinedGroupLetters(defined), (std::vector<char>{'A', 'C', 'D'}));
  EXPECT_EQ(ActiveGroupsText(GroupBit('A') | GroupBit('D'), GroupBit('D')), "Ad");
  EXPECT_EQ(GroupButtonCaption('D', GroupBit('D')), "d");
  EXPECT_EQ(GroupButtonCaption('C', GroupBit('D')), "C");
}

TEST(GroupButtons, ShiftOnlyChangesTheMinimumFactorOfAnActiveGroup) {
  LoadGroupSets sets{GroupBit('A') | GroupBit('B'), GroupBit('A'), 0};
  ToggleGroup(sets, 'B', true);  // not active: nothing changes
  EXPECT_EQ(sets, (LoadGroupSets{GroupBit('A') | GroupBit('B'), GroupBit('A'), 0}));
  ToggleGroup(sets, 'A', true);
  EXPECT_EQ(sets.MinFactor, GroupBit('A'));
  ToggleGroup(sets, 'A', true);
  EXPECT_EQ(sets.MinFactor, 0u);
  ToggleGroup(sets, 'B', false);
  EXPECT_EQ(sets.Active, GroupBit('A') | GroupBit('B'));
  ToggleGroup(sets, 'A', false);
  EXPECT_EQ(sets.Active, GroupBit('B'));
}

TEST(ForceFactor, BelowOneBecomesOne) {
  EXPECT_EQ(ForceFactorOf(0.5), 1.0);
  EXPECT_EQ(ForceFactorOf(-2), 1.0);
  EXPECT_EQ(ForceFactorOf(1.0), 1.0);
  EXPECT_EQ(ForceFactorOf(1.35), 1.35);
}

// Bar 1 with two intervals 0..2 and 2..4 m, bar 2 with one of 0..16 m.
fm::TCombinationArrays SideFile() {
  fm::TCombinationArrays a;
  a.Pr.resize(2);
  a.Pr[0].SegmentCount = 2;
  a.Pr[1].SegmentCount = 1;
  a.Przedz.resize(3);
  a.Przedz[0].XFrom = 0, a.Przedz[0].XTo = 2;
  a.Przedz[1].XFrom = 2, a.Przedz[1].XTo = 4;
  a.Przedz[2].XFrom = 0, a.Przedz[2].XTo = 16;
  return a;
}

TEST(CombinationStation, IntervalAndStationOfTheConnection) {
  const fm::TCombinationArrays a = SideFile();
  struct Case {
    std::int32_t bar;
    double x;
    bool startsAtNode, endsAtNode;
    CombinationStation expected;
  } cases[] = {
      {1, 0.0, true, false, {true, 0, 0}},     // at the node at the bar's start
      {1, 2.0, false, true, {true, 0, 16}},    // a boundary: the interval it ends, for a bar ending at the node
      {1, 2.0, true, false, {true, 1, 0}},     // the interval it starts, for a bar starting there
      {1, 3.0, false, true, {true, 1, 8}},
      {1, 4.0, false, true, {true, 1, 16}},
      {2, 1.5, true, false, {true, 2, 1}},     // halfway between stations 1 and 2: the lower
      {2, 1.5001, true, false, {true, 2, 2}},
      {2, 16.0, false, true, {true, 2, 16}},
      {3, 1.0, true, false, {false, 0, 0}},    // no such bar in the side file
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FindCombinationStation(a, c.bar, c.x, c.startsAtNode, c.endsAtNode), c.expected)
        << "bar " << c.bar << " x " << c.x;
  }
}

TEST(CombinationStation, TheExtremesInTheDialogsOrder) {
  fm::TCombinationArrays a = SideFile();
  const char* letters[] = {"A", "B", "C", "D", "E", "F"};  // file rows Mmax, Vmax, Nmax, Mmin, Vmin, Nmin
  for (int row = 0; row < 6; ++row) {
    a.Przedz[1].Forces[static_cast<std::size_t>(row)][8].Tag.Groups = fm::GroupSetToTag(GroupBit(letters[row][0]));
  }
  a.Pr[0].MaxRelDeflection.Tag.Groups = fm::GroupSetToTag(GroupBit('A') | GroupBit('X'));
  const auto texts = ExtremeCombinationTexts(a, {true, 1, 8}, 1);
  EXPECT_EQ(texts, (std::array<std::string, 7>{"A", "D", "B", "E", "C", "F", "AX"}));
}

}  // namespace
}  // namespace jointdes
