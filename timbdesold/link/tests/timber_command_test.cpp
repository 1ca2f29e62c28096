#include "timbdesold/link/timber_command.h"

#include <gtest/gtest.h>

#include "timbdesold/link/governing_combinations.h"

namespace timbdesold {
namespace {

// A stored "Drewno" block is read with the program's own state: every joint
// kind it stores must read back, or the bar's joints would be refused and
// lost when the bar is opened again.
TEST(TimberLinkState, ReadsEveryJointKindTheProgramStores) {
  const TimberLinkState state;
  for (const std::uint8_t kind :
       {kJointNails, kJointBolts, kJointScrews, kJointRings, kJointNotchSingle, kJointNotchDouble}) {
    EXPECT_TRUE(state.JointKinds.Reader(kind)) << int{kind};
  }
  EXPECT_FALSE(state.JointKinds.Reader(kJointNone)) << "the base is read without a reader of its own";
}

TEST(TimberCommand, DesignCommandFields) {
  const TimberCommand c = ParseTimberCommand("Wymiaruj 5 -1 1 2,500 4660 4660 Hala nr 1");
  ASSERT_EQ(c.Kind, TimberCommandKind::Design);
  EXPECT_EQ(c.Bar, 5);
  EXPECT_EQ(c.Panel, -1);
  EXPECT_EQ(c.Side, 1);
  EXPECT_EQ(c.X, 2.5);
  EXPECT_EQ(c.Instance, 4660u);
  EXPECT_EQ(c.HostWindow, 4660u);
  EXPECT_EQ(c.TaskName, "Hala nr 1");
  // A panel of -1 keeps the page shown, 0 sets the governing check.
  TimberLinkState state;
  state.CurrentPanel = 6;
  ApplyTimberCommand(c, state);
  EXPECT_EQ(state.GoverningCheck, -1);
  EXPECT_EQ(state.CurrentPanel, 6);
  EXPECT_EQ(state.TaskName, "Hala nr 1");
  ApplyTimberCommand(ParseTimberCommand("Wymiaruj 5 0 1 2,500 1 2 T"), state);
  EXPECT_EQ(state.GoverningCheck, 0);
  EXPECT_EQ(state.CurrentPanel, 6);
  ApplyTimberCommand(ParseTimberCommand("Wymiaruj 5 9 1 2,500 1 2 T"), state);
  EXPECT_EQ(state.CurrentPanel, 9);
  EXPECT_EQ(state.InstanceNumber, 1u);
  EXPECT_EQ(state.HostWindow, 2u);
}

TEST(TimberCommand, WordsAndFields) {
  const struct {
    const char* text;
    TimberCommandKind kind;
    int bar;
    const char* task;
  } cases[] = {
      {"Wykorzystanie 12 3 4 Hala", TimberCommandKind::Utilisation, 12, "Hala"},
      {"WykorzKomb 12 3 4 Hala Wymiaruj", TimberCommandKind::CombinationUtilisation, 12, "Hala Wymiaruj"},
      {"Zakoncz", TimberCommandKind::End, 0, ""},
      // The word is the first token, matched whole.
      {"Zakoncz ", TimberCommandKind::Unknown, 0, ""},
      {"xZakoncz", TimberCommandKind::Unknown, 0, ""},
      {"Hala Wymiaruj 5 -1 1 2,5 1 1 T", TimberCommandKind::Unknown, 0, ""},
      {"Wykorzystanie2 12 3 4 Hala", TimberCommandKind::Unknown, 0, ""},
      // Rounded fields: text that is no number reads as 0.
      {"Wymiaruj 4,6 x 1 1 1 1 T", TimberCommandKind::Design, 5, "T"},
      // Missing fields, a bar that is no whole number, a handle out of range.
      {"Wymiaruj 5 -1 1 2,5 1 1", TimberCommandKind::Unknown, 0, ""},
      {"Wykorzystanie 1,5 3 4 Hala", TimberCommandKind::Unknown, 0, ""},
      {"WykorzKomb 12 4294967296 4 Hala", TimberCommandKind::Unknown, 0, ""},
      {"Wymiaruj 99999999999 -1 1 2,5 1 1 T", TimberCommandKind::Unknown, 0, ""},
  };
  for (const auto& c : cases) {
    const TimberCommand command = ParseTimberCommand(c.text);
    EXPECT_EQ(command.Kind, c.kind) << c.text;
    if (command.Kind != TimberCommandKind::Unknown) {
      EXPECT_EQ(command.Bar, c.bar) << c.text;
      EXPECT_EQ(command.TaskName, c.task) << c.text;
    }
  }
}

framecalc::model::TKombTag Tag(std::uint8_t first, std::uint8_t second = 0) {
  framecalc::model::TKombTag t;
  t.Groups = {first, 0, 0};
  t.MinFactorGroups = {second, 0, 0};
  return t;
}

TEST(TimberGoverningCombinations, CandidatesInOrderWithoutRepeatedFirstSets) {
  framecalc::model::TKombPrRec bar;
  bar.MaxStress.Tag = Tag(1);
  bar.MaxAbsM.Tag = Tag(99);  // not a candidate
  bar.MaxM.Tag = Tag(2);
  bar.MinM.Tag = Tag(3);
  bar.MaxAbsT.Tag = Tag(2, 7);  // the first set of MaxM again
  bar.MaxN.Tag = Tag(4);
  bar.MinN.Tag = Tag(5);
  bar.MaxRelDeflection.Tag = Tag(6);
  framecalc::model::TKombPrzemWzRec a, b;
  a.MaxAbsUx.Tag = Tag(10);
  b.MaxAbsUx.Tag = Tag(11);
  a.MaxAbsUy.Tag = Tag(12, 1);
  b.MaxAbsUy.Tag = Tag(1);
  const auto list = BarGoverningCandidates(bar, &a, &b);
  std::vector<int> firsts;
  for (const auto& c : list) firsts.push_back(c.First[0]);
  EXPECT_EQ(firsts, (std::vector<int>{1, 2, 3, 4, 5, 6, 10, 11, 12}));
  EXPECT_EQ(list[1].Second[0], 0);  // the first of the two with set 2 stays
  EXPECT_EQ(BarGoverningCandidates(bar, nullptr, nullptr).size(), 6u);
}

TEST(TimberGoverningCombinations, TheFirstLargestUtilisationGoverns) {
  const std::vector<GoverningCandidate> list = {{{1}, {0}}, {{2}, {1}}, {{3}, {0}}, {{4}, {0}}};
  const double u[] = {0.5, 0.8, 0.8, -1};
  std::vector<int> evaluated;
  const WykorzystanieData block = EvaluateGoverningCombinations(list, [&](const GoverningCandidate& c, MemberUtilisation& m) {
    evaluated.push_back(c.First[0]);
    m.Panel = c.First[0];
    m.Utilisation = u[c.First[0] - 1];
    m.X = 0.1 * c.First[0];
    m.Side = -1;
    return c.First[0] != 3;
  });
  EXPECT_EQ(evaluated, (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(block.Panel, 2);
  EXPECT_EQ(block.Utilisation, 0.8);
  EXPECT_EQ(block.Groups[0], 2);
  EXPECT_EQ(block.SecondGroups[0], 1);
  EXPECT_EQ(block.Side, -1);
  // None above 0: no check, side 1, no sets.
  const WykorzystanieData none =
      EvaluateGoverningCombinations(list, [](const GoverningCandidate&, MemberUtilisation&) { return true; });
  EXPECT_EQ(none.Panel, -1);
  EXPECT_EQ(none.Side, 1);
  EXPECT_EQ(none.Groups[0], 0);
  // That is no verdict, and the block says so.
  EXPECT_TRUE(none.NotChecked);
  EXPECT_EQ(BuildWykorzystanieBlock(none)[43], 0x04);
  EXPECT_FALSE(block.NotChecked);
  // Bit 0 brings the X bit with it.
  WykorzystanieData widened;
  widened.Groups = {0x01, 0x02, 0x80};
  EXPECT_EQ(ActiveGroupsOf(widened)[0], 0x01800201u);
}

TEST(TimberGoverningCombinations, AFailedCommandPokesABlockMarkedNotChecked) {
  // framecalc draws the bar as not checked: bit 0x04 of byte 43, panel -1,
  // utilisation 0 and the label "?", never a percentage.
  const platform::Bytes block = BuildWykorzystanieBlock(NotCheckedUtilisation());
  ASSERT_EQ(block.size(), kWykorzystanieSize);
  EXPECT_EQ(block[2], 0xFF);  // panel -1
  platform::BufferReader in(block);
  in.Skip(10);
  EXPECT_EQ(in.F64(), 0.0);
  EXPECT_EQ(block[32], 1);
  EXPECT_EQ(block[33], '?');
  EXPECT_EQ(block[43], 0x04);
  EXPECT_EQ(block[44], 0);
  // A block of a bar that was checked carries no mark.
  WykorzystanieData checked;
  checked.Panel = 6;
  checked.Utilisation = 0.4;
  EXPECT_EQ(BuildWykorzystanieBlock(checked)[43], 0);
}

}  // namespace
}  // namespace timbdesold
