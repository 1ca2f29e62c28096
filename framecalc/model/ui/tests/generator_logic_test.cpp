/*
 * Checks the rules behind entering dimensions for a structure template, on one small portal frame.
 * An entered text changes the selected dimensions, their ranges may refuse the new value, and the
 * formulas then move the nodes; a clean-up merges nodes that have come too close. The tests share
 * the global template tables, which are rebuilt before each test and reset after it. Lengths in
 * the tables are metres, while units 1, 2 and 3 in the calls stand for metres, centimetres and
 * millimetres.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "framecalc/model/structure_template.h"
#include "framecalc/model/ui/generator_logic.h"

namespace framecalc::model {
namespace {

// A portal frame L × H with a ridge node above the middle, and a free
// dimension E without formulas.
class GeneratorLogicTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetTemplateTables();
    TTemplateTables& t = TemplateTables();
    t.AllocateTables();
    // Node and bar numbers start at 1, the arrays at 0, hence the n - 1 below.
    const double xy[][2] = {{0, 0}, {0, 4}, {6, 4}, {6, 0}, {3, 5}};
    for (int n = 1; n <= 5; ++n) {
      t.Node(n).X = xy[n - 1][0];
      t.Node(n).Y = xy[n - 1][1];
    }
    t.TemplateNodeCount = 5;
    const int bars[][2] = {{1, 2}, {2, 3}, {3, 4}, {3, 5}};
    for (int n = 1; n <= 4; ++n) {
      t.Bar(n).NodeA = bars[n - 1][0];
      t.Bar(n).NodeB = bars[n - 1][1];
    }
    t.TemplateBarCount = 4;
    t.TemplateDimensions = {
        {.Kind = 'X', .Node1 = 1, .Node2 = 4, .RefNode = 1, .Name = "L", .Range = "4,2*H", .Value = 6},
        {.Kind = 'Y', .Node1 = 1, .Node2 = 2, .RefNode = 5, .Name = "H", .Range = "2,", .Value = 4},
        {.Kind = 'X', .Node1 = 2, .Node2 = 5, .RefNode = 2, .Name = "E", .Range = "", .Value = 3},
    };
    // Node 1 has no formula and stays at the origin. Node 5 starts at L/2 = 3 and H+1 = 5, which
    // agrees with the coordinates set above.
    t.TemplateFormulas = {{2, "0", "H"}, {3, "L", "H"}, {4, "L", "0"}, {5, "L/2", "H+1"}};
  }
  void TearDown() override { ResetTemplateTables(); }

  static double Value(int i) { return TemplateTables().TemplateDimensions[static_cast<std::size_t>(i)].Value; }
};

TEST_F(GeneratorLogicTest, OperationsOnTheSelection) {
  struct Case {
    std::vector<int> selected;
    const char* text;
    int unit;
    double wantL, wantH, wantE;
  };
  const Case cases[] = {
      {{0, 1}, "*2", 1, 12, 8, 3},      // both doubled
      {{0, 1}, "+0,5", 3, 6.5, 4.5, 3}, // metres, whatever the unit
      {{0, 1}, "/0", 1, 6, 4, 3},       // an operand of 0 changes nothing
      {{2}, "*2", 1, 6, 4, 0},          // one selected: not a number, so 0
      {{2}, "450", 2, 6, 4, 4.5},       // cm
      {{2}, "5", 2, 6, 4, 0},           // 5 cm is below 0.0999 m
      {{1}, "2,5", 1, 6, 2.5, 3},
  };
  for (const Case& c : cases) {
    // Each case starts from L = 6, H = 4 and E = 3 again, since an entry changes the shared
    // tables.
    SetUp();
    const DimensionEntry entry = ApplyDimensionEntry(c.selected, c.text, c.unit);
    EXPECT_TRUE(entry.Applied) << c.text;
    EXPECT_TRUE(entry.Failed.empty()) << c.text;
    EXPECT_DOUBLE_EQ(Value(0), c.wantL) << c.text;
    EXPECT_DOUBLE_EQ(Value(1), c.wantH) << c.text;
    EXPECT_DOUBLE_EQ(Value(2), c.wantE) << c.text;
  }
  SetUp();
  // Blank text counts as no entry at all, unlike "/0" above, which is applied without effect.
  EXPECT_FALSE(ApplyDimensionEntry(std::vector<int>{0}, "   ", 1).Applied);
}

TEST_F(GeneratorLogicTest, NodesFollowTheirFormulas) {
  const std::vector<int> both = {0, 1};
  ApplyDimensionEntry(both, "*2", 1);
  // Both doubled, L = 12 and H = 8 put node 5 at 12/2 = 6 and 8 + 1 = 9.
  EXPECT_DOUBLE_EQ(TemplateTables().Node(3).X, 12);
  EXPECT_DOUBLE_EQ(TemplateTables().Node(3).Y, 8);
  EXPECT_DOUBLE_EQ(TemplateTables().Node(5).X, 6);
  EXPECT_DOUBLE_EQ(TemplateTables().Node(5).Y, 9);
}

TEST_F(GeneratorLogicTest, RangesRefuseAndGiveTheValueBack) {
  const std::vector<int> h = {1}, l = {0}, e = {2};
  // H = 5 raises the upper limit of L to 2*5 = 10, so 12 is refused and 6 comes back.
  ASSERT_TRUE(ApplyDimensionEntry(h, "5", 1).Failed.empty());
  DimensionEntry entry = ApplyDimensionEntry(l, "12", 1);
  ASSERT_EQ(entry.Failed, std::vector<int>{0});
  EXPECT_EQ(entry.Messages[0], "L > 2*H=10,000");
  EXPECT_DOUBLE_EQ(Value(0), 6);

  entry = ApplyDimensionEntry(l, "3", 1);
  EXPECT_EQ(entry.Messages.at(0), "L < 4=4,000");
  // "2," allows up to 100; no range allows −100 to 100.
  EXPECT_TRUE(ApplyDimensionEntry(h, "100", 1).Failed.empty());
  EXPECT_FALSE(ApplyDimensionEntry(h, "101", 1).Failed.empty());
  EXPECT_TRUE(ApplyDimensionEntry(e, "-100", 1).Failed.empty());
  EXPECT_FALSE(ApplyDimensionEntry(e, "-101", 1).Failed.empty());
  EXPECT_DOUBLE_EQ(Value(2), -100);
}

TEST_F(GeneratorLogicTest, ListLinesAndTheValueEdit) {
  EXPECT_EQ(DimensionListLine(TemplateTables().TemplateDimensions[0], 1), "L=\t   6,000");
  EXPECT_EQ(DimensionListLine(TemplateTables().TemplateDimensions[0], 2), "L=\t   600,0");
  std::string label;
  const std::vector<int> one = {1}, two = {0, 1};
  // One selected dimension fills the edit in the given unit, 4 m as 4000 mm; two leave both text
  // and label empty.
  EXPECT_EQ(SelectionValueText(one, 3, label), "4000");
  EXPECT_EQ(label, "H=");
  EXPECT_EQ(SelectionValueText(two, 1, label), "");
  EXPECT_EQ(label, "");
}

TEST_F(GeneratorLogicTest, CleanUpMergesNodesDropsBarsAndRenumbers) {
  TTemplateTables& t = TemplateTables();
  // L shrinks to 5 cm: nodes 3 and 4 come onto nodes 2 and 1.
  t.TemplateDimensions[0].Value = 0.05;
  // Writing Value directly passes by the range check, which would refuse anything below 4. The
  // move must come first, so that the clean-up finds the nodes in their new places: node 5 goes to
  // x = 0.025 and y = 5.
  MoveTemplateNodes();
  int marked = 5;
  CleanUpTemplate(marked);

  EXPECT_EQ(t.TemplateNodeCount, 3);
  EXPECT_EQ(marked, 3);
  ASSERT_EQ(t.TemplateBarCount, 3);
  // Bar 2-3 was short and went; 3-4 now joins the kept nodes 2 and 1; the
  // ridge bar runs from node 2 to the renumbered ridge node 3.
  EXPECT_EQ(std::make_pair(t.Bar(1).NodeA, t.Bar(1).NodeB), std::make_pair(1, 2));
  EXPECT_EQ(std::make_pair(t.Bar(2).NodeA, t.Bar(2).NodeB), std::make_pair(2, 1));
  EXPECT_EQ(std::make_pair(t.Bar(3).NodeA, t.Bar(3).NodeB), std::make_pair(2, 3));
  EXPECT_NEAR(t.Bar(3).Length, std::hypot(0.025, 1), 1e-12);
  EXPECT_DOUBLE_EQ(t.Node(3).X, 0.025);

  // L had no length left: gone, and read as 0 where it stood.
  ASSERT_EQ(t.TemplateDimensions.size(), 2u);
  EXPECT_EQ(t.TemplateDimensions[0].Name, "H");
  EXPECT_EQ(t.TemplateDimensions[1].Name, "E");
  // E still measures from node 2 to the ridge, now under its new number.
  EXPECT_EQ(t.TemplateDimensions[1].Node2, 3);
  ASSERT_EQ(t.TemplateFormulas.size(), 2u);
  EXPECT_EQ(t.TemplateFormulas[1].Node, 3);
  EXPECT_EQ(t.TemplateFormulas[1].FormulaX, "0/2");
  EXPECT_EQ(t.TemplateFormulas[1].FormulaY, "H+1");
}

TEST(GeneratorNames, ReplacementTakesWholeNamesOnly) {
  EXPECT_EQ(ReplaceDimensionName("L+L1*2-(L)", "L", "0"), "0+L1*2-(0)");
  EXPECT_EQ(ReplaceDimensionName("HL", "L", "0"), "HL");
}

}  // namespace
}  // namespace framecalc::model
