#include "timbdesold/dialog/design_dialog_rules.h"

#include <gtest/gtest.h>

namespace timbdesold {
namespace {

TEST(TimberDesignDialogRules, TypedDesignValues) {
  // l1 on a 5 m bar: at least 100, at most 5000; the same value again is no change.
  EXPECT_EQ(TypedBattenSpacing(5, 1000, 5), 100);
  EXPECT_EQ(TypedBattenSpacing(7000, 1000, 5), 5000);
  EXPECT_EQ(TypedBattenSpacing(-800, 1000, 5), 800);
  EXPECT_EQ(TypedBattenSpacing(1000, 1000, 5), std::nullopt);
  EXPECT_EQ(TypedBattenSpacing(0, 1000, 5), 100);  // not a number reads 0
  // d: its magnitude, at most 20, compared with the stored magnitude.
  EXPECT_EQ(TypedConnectorDiameter(35, 12), 20);
  EXPECT_EQ(TypedConnectorDiameter(-12, 10), 12);
  EXPECT_EQ(TypedConnectorDiameter(12, -12), std::nullopt);
  // e1: at most 1000, and 0 refused (the checks divide by it).
  EXPECT_EQ(TypedConnectorSpacing(1500, 200), 1000);
  EXPECT_EQ(TypedConnectorSpacing(0, 200), std::nullopt);
  EXPECT_EQ(TypedConnectorSpacing(0.000001, 200), std::nullopt);
  EXPECT_EQ(TypedConnectorSpacing(150, 200), 150);
}

TEST(TimberDesignDialogRules, TypedTextThatIsNoNumberIsToldNotTaken) {
  const struct {
    const char* text;
    std::optional<double> value;
    const char* message;
  } cases[] = {
      {"12,5", 12.5, ""},
      {" 3.25 ", 3.25, ""},
      {"", 0.0, ""},  // an emptied box reads 0, as the suite's boxes do
      {"abc", std::nullopt, "Zły format liczby: 'abc'"},
      {"1,2,3", std::nullopt, "Zły format liczby: '1,2,3'"},
      {"12mm", std::nullopt, "Zły format liczby: '12mm'"},
      {"INF", std::nullopt, "Zły format liczby: 'INF'"},
  };
  for (const auto& c : cases) {
    const TypedNumberText t = ReadTypedNumber(c.text);
    EXPECT_EQ(t.Value, c.value) << c.text;
    EXPECT_EQ(t.Message, c.message) << c.text;
  }
}

TEST(TimberDesignDialogRules, ControlsOfTheSection) {
  const struct {
    std::uint8_t kind;
    char shape;
    bool single;
    bool glued, connectors, battens;
  } cases[] = {
      {0, 'B', true, true, false, false},    // solid rectangle
      {0, 'R', true, false, false, false},   // round: not glued
      {15, 'B', false, false, true, false},  // mechanically jointed
      {20, 'B', false, false, true, false},
      {21, 'B', false, false, false, true},  // battened
      {24, 'B', false, false, false, true},
      {0, 'B', false, true, false, false},
  };
  for (const auto& c : cases) {
    const SectionControls s = ControlsFor(c.kind, c.shape, c.single);
    EXPECT_EQ(s.Glued, c.glued) << int(c.kind) << c.shape;
    EXPECT_EQ(s.Connectors, c.connectors) << int(c.kind) << c.shape;
    EXPECT_EQ(s.Battens, c.battens) << int(c.kind) << c.shape;
  }
}

TEST(TimberDesignDialogRules, PagesListedAndStepped) {
  PageApplicability applies{};
  for (int p : {2, 5, 6, 10, 12, 13}) applies[static_cast<std::size_t>(p)] = true;
  const std::vector<int> listed = ListedPages(applies);
  EXPECT_EQ(listed, (std::vector<int>{0, 1, 2, 5, 6, 10, 12, 13}));
  // Page 8 does not apply: the list shows page 6 while page 8 stays.
  EXPECT_EQ(listed[static_cast<std::size_t>(ListedPosition(listed, 8))], 6);
  EXPECT_EQ(listed[static_cast<std::size_t>(ListedPosition(listed, 10))], 10);
  EXPECT_EQ(PreviousPage(applies, 0), std::nullopt);
  EXPECT_EQ(PreviousPage(applies, 5), 2);
  EXPECT_EQ(NextPage(applies, 6), 10);
  EXPECT_EQ(NextPage(applies, 13), std::nullopt);
  EXPECT_EQ(NextPage(applies, 1), 2);
  EXPECT_EQ(PreviousPage(applies, 8), 6);
}

TEST(TimberDesignDialogRules, WhichPagesApply) {
  // A simply supported rectangle in bending; a battened column; a tie.
  PageFacts beam;
  beam.BendingX = true;
  beam.SingleRect = true;
  beam.BarsAtA = 1;
  beam.BarsAtB = 2;
  PageFacts column;
  column.Compression = true;
  column.SectionKind = 22;
  PageFacts tie;
  tie.Tension = true;
  tie.SingleRound = true;
  const struct {
    const PageFacts& facts;
    std::vector<int> listed;
  } cases[] = {
      {beam, {0, 1, 2, 3, 4, 6, 10, 12, 14}},
      // Compression of a battened section: built-up compression and the
      // battens; the shear page of a battened section asks for bending
      // about its axis.
      {column, {0, 1, 2, 3, 4, 8, 11, 12}},
      {tie, {0, 1, 2, 3, 5, 12}},
  };
  for (const auto& c : cases) EXPECT_EQ(ListedPages(ApplicablePages(c.facts)), c.listed);
  // Shear about y of a battened section bent about x only does not apply.
  PageFacts battenedBeam;
  battenedBeam.BendingX = true;
  battenedBeam.SectionKind = 21;
  battenedBeam.ShearAboutY = true;
  EXPECT_FALSE(PageApplies(10, battenedBeam));
  battenedBeam.ShearAboutY = false;
  EXPECT_TRUE(PageApplies(10, battenedBeam));
  EXPECT_TRUE(PageApplies(7, battenedBeam));
}

TEST(TimberDesignDialogRules, LabelsChecksAndColours) {
  EXPECT_EQ(PageLabel(3, false, ""), "3");
  EXPECT_EQ(PageLabel(8, true, ""), "8z");
  EXPECT_EQ(PageLabel(13, false, "pr"), "pr");
  EXPECT_EQ(PageLabel(14, false, "wr2"), "wr2");
  EXPECT_TRUE(PageHasCheck(9));
  EXPECT_FALSE(PageHasCheck(0));
  EXPECT_FALSE(PageHasCheck(13));
  EXPECT_EQ(ResultLineColour("σ = 3,2 < 13,0 MPa"), ResultColour::Holds);
  EXPECT_EQ(ResultLineColour("σ = 14,0 > 13,0 MPa"), ResultColour::Fails);
}

}  // namespace
}  // namespace timbdesold
