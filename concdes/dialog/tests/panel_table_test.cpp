/*
 * Checks the rules that decide which panels a section gets, without any dialog: the list, the
 * steps back and forth, the report's choice, the facts taken from the working record and the
 * colours of result texts. The fact builders below give a beam and a column, and the cases change
 * single facts to show what each one removes.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "concdes/dialog/panel_table.h"
#include "rcdesign/model/design_context.h"

namespace concdes {

using rcdesign::SectionStateRec;

namespace {

PanelFacts Beam() {
  PanelFacts f;
  f.HasM1 = true;
  f.As1 = 6.28;
  f.As2 = 4.02;
  f.Shape = 'B';
  return f;
}

// The negative Eta1 is what takes panels 2 and 5 away; the column case below sets it to 1.2 and
// gets them back.
PanelFacts SlenderColumn() {
  PanelFacts f;
  f.Compressed = true;
  f.HasM1 = true;
  f.Eta1 = -0.5;
  f.As1 = 4.02;
  f.As2 = 4.02;
  return f;
}

TEST(PanelTable, ListsTheApplicablePanelsOfTheSection) {
  struct Case {
    const char* name;
    PanelFacts facts;
    std::vector<int> listed;
  };
  PanelFacts noBars = Beam();
  // Without bars panels 5 to 10 go, while 2, which works out the reinforcement required, stays.
  noBars.As1 = noBars.As2 = 0;
  PanelFacts round = Beam();
  // A round section keeps the capacity panel 5 but loses 6 to 10.
  round.Shape = 'R';
  PanelFacts column = SlenderColumn();
  column.Eta1 = 1.2;
  const std::vector<Case> cases{
      {"beam", Beam(), {0, 1, 2, 5, 6, 7, 8, 9, 10, 11}},
      {"column with negative eta", SlenderColumn(), {0, 1, 3, 4, 6, 7, 8, 9, 10, 11}},
      {"column", column, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
      {"section without bars", noBars, {0, 1, 2, 11}},
      {"round section", round, {0, 1, 2, 5, 11}},
      {"no forces", PanelFacts{}, {0, 1, 11}},
  };
  for (const Case& c : cases) EXPECT_EQ(ListedPanels(c.facts), c.listed) << c.name;
}

TEST(PanelTable, BarsCountAboveTheToleranceOfTheirSum) {
  PanelFacts f = Beam();
  // 5e-6 lies below the tolerance and 2e-5 above it, so the limit is held between the two.
  f.As1 = 5e-6;
  f.As2 = 0;
  EXPECT_FALSE(PanelApplies(5, f));
  f.As1 = 2e-5;
  EXPECT_TRUE(PanelApplies(5, f));
  // Areas that cancel count as no bars.
  f.As1 = 3;
  f.As2 = -3;
  EXPECT_FALSE(PanelApplies(5, f));
}

TEST(PanelTable, PreviousAndNextSkipPanelsThatDoNotApply) {
  const PanelFacts beam = Beam();
  EXPECT_EQ(PreviousApplicablePanel(0, beam), std::nullopt);
  EXPECT_EQ(NextApplicablePanel(2, beam), 5);
  EXPECT_EQ(PreviousApplicablePanel(5, beam), 2);
  EXPECT_EQ(NextApplicablePanel(10, beam), 11);
  EXPECT_EQ(NextApplicablePanel(11, beam), std::nullopt);

  const PanelFacts column = SlenderColumn();
  // Panel 2 is skipped on the way forward and panel 5 on the way back, both because of the
  // negative Eta1.
  EXPECT_EQ(NextApplicablePanel(1, column), 3);
  EXPECT_EQ(PreviousApplicablePanel(6, column), 4);
}

TEST(PanelTable, TheReportSkipsTheDrawingAndTakesStirrupsOnlyWhenOn) {
  // Panel 11, the drawing, is in neither list; the flag adds panel 6 alone.
  EXPECT_EQ(ReportPanels(false), (std::vector<int>{0, 1, 2, 3, 4, 5, 7, 8, 9, 10}));
  EXPECT_EQ(ReportPanels(true), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
}

TEST(PanelTable, TemplatesHelpContextsAndEnvelopePanels) {
  EXPECT_EQ(PanelInfoOf(8)->Template, 8082);
  EXPECT_EQ(PanelInfoOf(11)->Template, 8095);
  EXPECT_FALSE(PanelInfoOf(12));
  EXPECT_FALSE(PanelInfoOf(-1));
  EXPECT_EQ(PanelHelpContext(0), 18000);
  EXPECT_EQ(PanelHelpContext(1), 18020);
  EXPECT_EQ(PanelHelpContext(11), 18095);
  for (int i = 0; i < kPanelCount; ++i) EXPECT_EQ(EnvelopePanel(i), i == 2 || (i >= 5 && i <= 8)) << i;
}

TEST(PanelTable, FactsComeFromTheWorkingRecord) {
  SectionStateRec state;
  state.Compressed = 1;
  state.Eta2 = -1;
  state.As1 = 2;
  const PanelFacts f = FactsOf(state, 'T');
  EXPECT_TRUE(f.Compressed);
  // HasM1 was left at its default in the record, so the fact must come out false.
  EXPECT_FALSE(f.HasM1);
  EXPECT_EQ(f.Eta2, -1);
  EXPECT_EQ(f.As1, 2);
  EXPECT_EQ(f.Shape, 'T');
}

TEST(ResultColours, ConditionTextsByTagAndText) {
  constexpr PanelTextColour kRed{255, 0, 0};
  constexpr PanelTextColour kBlue{0, 0, 128};
  struct Case {
    int tag;
    std::string text;
    std::optional<PanelTextColour> colour;
  };
  // With tags of the 400s a ">" is red, with those of the 500s it is blue and its absence red. The
  // round numbers 400, 500 and 600 belong to neither range, while 499 and 599 still do. The text
  // about a missing solution is red without any ">".
  const std::vector<Case> cases{
      {405, "12,5 > 10,0", kRed},  {405, "Brak rozwiązania !", kRed}, {405, "5,0 < 10,0", kBlue},
      {505, "12,5 > 10,0", kBlue}, {505, "5,0 < 10,0", kRed},         {499, "a > b", kRed},
      {599, "a", kRed},            {400, "a > b", std::nullopt},      {500, "a > b", std::nullopt},
      {600, "a > b", std::nullopt}, {300, "", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(ResultColour(c.tag, c.text), c.colour) << c.tag << " " << c.text;
  EXPECT_TRUE(ResultBold(401));
  EXPECT_TRUE(ResultBold(499));
  EXPECT_FALSE(ResultBold(400));
  EXPECT_FALSE(ResultBold(505));
}

}  // namespace
}  // namespace concdes
