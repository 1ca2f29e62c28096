/*
 * Checks how a text such as "1-3,7" turns into selection flags, first with free-standing arrays
 * and a section callback, then with the bars of the model. A call clears the counted flags, sets
 * those its items name and stops at the first bad item, keeping what was set before it. The second
 * half covers sorted coordinate lists: inserting values, building both lists from points or from
 * the model's nodes, and looking up neighbours. The model, the section table and the process-wide
 * coordinate lists are shared state, so the tests that use them depend on a clean start.
 */
#include "framecalc/model/selection_text.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framecalc/model/model_tables.h"
#include "framecalc/model/testing/process_state.h"
#include "framecalc/sections/section_table.h"

namespace framecalc::model {
namespace {

// Numbers 1..count whose flags are set, as "1,2,7".
std::string Selected(std::span<const std::uint8_t> flags, int count) {
  std::string text;
  for (int n = 1; n <= count; ++n) {
    // The number n sits at index n - 1. The text is empty only before the first hit, so no comma
    // leads the result.
    if (flags[static_cast<std::size_t>(n - 1)]) text += (text.empty() ? "" : ",") + std::to_string(n);
  }
  return text;
}

// Sections of ten bars: bar n has sections (n % 5 + 1) and 1, except bar 4,
// whose end B has section 3.
std::pair<int, int> TenBarSections(int bar) { return {bar % 5 + 1, bar == 4 ? 3 : 1}; }

// For a refused text, selected lists the flags set before the bad item, so it need not be empty:
// "1-2,3-x,5" leaves 1 and 2, and the 5 behind the bad item is not reached.
struct SelectCase {
  const char* text;
  int count;
  bool valid;
  const char* selected;
  const char* textAfter;  // nullptr: unchanged
};

TEST(SelectByTextTest, Table) {
  // Square brackets accept a section at either end: [2-3] takes bar 1 for the 2 at end A and bar 4
  // for the 3 at end B. (4) is met through end A and {1} through end B. The closing bracket need
  // not match: [4-n} still gives 3,4,8,9, which end B alone could not, as it has just sections 1
  // and 3. A range with a number out of bounds sets nothing, so "2-5" with a count of 4 selects no
  // bar. A text that covers everything through n is rewritten as "1-N".
  const std::vector<SelectCase> cases{
      {"1-3,7", 10, true, "1,2,3,7", nullptr},
      {" 1 - 3 , 7 ", 10, true, "1,2,3,7", nullptr},
      {"7,1-3", 10, true, "1,2,3,7", nullptr},
      {"3-1", 10, false, "", nullptr},
      {"0-2", 10, false, "", nullptr},
      {"0", 10, false, "", nullptr},
      {"5", 4, false, "", nullptr},
      {"4", 4, true, "4", nullptr},
      {"2-5", 4, false, "", nullptr},
      {"2-n", 10, true, "2,3,4,5,6,7,8,9,10", nullptr},
      {"9-N", 10, true, "9,10", nullptr},
      {"1-n", 4, true, "1,2,3,4", "1-N"},
      {"2, 1-n", 4, true, "1,2,3,4", "1-N"},
      {"11-n", 10, false, "", nullptr},
      {"1,x", 10, false, "1", nullptr},
      {"1-2,3-x,5", 10, false, "1,2", nullptr},
      {"", 10, true, "", nullptr},
      {"   ", 10, true, "", nullptr},
      {"1,,2", 10, false, "1", nullptr},
      {"1,", 10, false, "1", nullptr},
      {"-3", 10, false, "", nullptr},
      {"1-2-3", 10, false, "", nullptr},
      {"n", 10, false, "", nullptr},
      {"1-", 10, false, "", nullptr},
      {"1.5", 10, false, "", nullptr},
      {"+1", 10, false, "", nullptr},
      {"99999999999", 10, false, "", nullptr},
      // Sections: bars 1..10 have sections (2,1) (3,1) (4,1) (5,3) (1,1)
      // (2,1) (3,1) (4,1) (5,1) (1,1); five sections in the table.
      {"[2-3]", 10, true, "1,2,4,6,7", nullptr},
      {"(4)", 10, true, "3,8", nullptr},
      {"{1}", 10, true, "1,2,3,5,6,7,8,9,10", nullptr},
      {"(5]", 10, true, "4,9", nullptr},
      {"[4-n}", 10, true, "3,4,8,9", nullptr},
      {"(2-9)", 10, false, "", nullptr},
      {"(6)", 10, false, "", nullptr},
      {"(2-3", 10, false, "", nullptr},
      {"2-3)", 10, false, "", nullptr},
      {"()", 10, false, "", nullptr},
      {"[2-3],10", 10, true, "1,2,4,6,7,10", nullptr},
      {"[1-n]", 10, true, "1,2,3,4,5,6,7,8,9,10", "1-N"},
  };
  for (const SelectCase& c : cases) {
    std::array<std::uint8_t, 12> flags{};
    // Starting from ones shows that the call clears the counted flags itself, also for an empty or
    // a refused text. With zeros, a call that forgot to clear would pass.
    flags.fill(1);
    std::string text = c.text;
    EXPECT_EQ(SelectByText(flags, c.count, text, 5, TenBarSections), c.valid) << '"' << c.text << '"';
    EXPECT_EQ(Selected(flags, c.count), c.selected) << '"' << c.text << '"';
    EXPECT_EQ(text, c.textAfter ? c.textAfter : c.text) << '"' << c.text << '"';
    // Flags past the count are not the text's business.
    for (std::size_t k = static_cast<std::size_t>(c.count); k < flags.size(); ++k) EXPECT_EQ(flags[k], 1) << k;
  }
}

// The count of 10 exceeds the three flags, so the array's size becomes the limit: n means 3, and 4
// is refused instead of being written past the end. The section count of 0 does no harm, since
// neither text has a bracket item.
TEST(SelectByTextTest, CountIsCutToTheArray) {
  std::array<std::uint8_t, 3> flags{};
  std::string text = "1-n";
  EXPECT_TRUE(SelectByText(flags, 10, text, 0, TenBarSections));
  EXPECT_EQ(Selected(flags, 3), "1,2,3");
  text = "4";
  EXPECT_FALSE(SelectByText(flags, 10, text, 0, TenBarSections));
}

// This parser has no section callback, so a bracket item is a bad item like any other: "2,[2-3]"
// is refused but keeps 2. The count is 8 of 10 flags, hence "5-n" ends at 8, 9 is refused, and the
// last two flags must keep their ones.
TEST(ParseNumberListTest, NumbersWithoutSectionItems) {
  struct Case {
    const char* text;
    bool valid;
    const char* selected;
    const char* textAfter;
  };
  const std::vector<Case> cases{
      {"1-3,7", true, "1,2,3,7", "1-3,7"},
      {"5-n", true, "5,6,7,8", "5-n"},
      {"1-N", true, "1,2,3,4,5,6,7,8", "1-N"},
      {"1-n, 3", true, "1,2,3,4,5,6,7,8", "1-N"},
      {"2,[2-3]", false, "2", "2,[2-3]"},
      {"(1)", false, "", "(1)"},
      {"9", false, "", "9"},
  };
  for (const Case& c : cases) {
    std::array<std::uint8_t, 10> flags{};
    flags.fill(1);
    std::string text = c.text;
    EXPECT_EQ(ParseNumberList(flags, 8, text), c.valid) << c.text;
    EXPECT_EQ(Selected(flags, 8), c.selected) << c.text;
    EXPECT_EQ(text, c.textAfter) << c.text;
    EXPECT_EQ(flags[8], 1);
    EXPECT_EQ(flags[9], 1);
  }
}

// Fills the shared tables with five sections and six bars. SetUp appends without clearing, so the
// bar numbers 1..6 and the section limit of 5 hold only if both tables are empty when it starts.
// All bars join the same two nodes because the selection looks at their sections alone.
class ModelSelectionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (int i = 1; i <= 5; ++i) EXPECT_GT(sections::SectionTable().Append(std::make_unique<sections::TPrzekroj>()), 0);
    // Bars 1..6 with sections (1,1) (2,2) (3,3) (4,4) (5,5) (1,3).
    const std::array<std::pair<int, int>, 6> sections{{{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {1, 3}}};
    TModelTables& m = Model();
    for (const auto& [a, b] : sections) {
      TPretRec bar;
      bar.NodeA = 1;
      bar.NodeB = 2;
      bar.SectionA = a;
      bar.SectionB = b;
      EXPECT_GT(AddBar(bar), 0);
    }
    m.BarSelected.fill(1);
  }
};

// CheckGroupText judges a text by the model's bars and sections but leaves the selection alone.
// "(2-9)" fails because the table ends at section 5. "(1-n)" covers every bar and so becomes
// "1-N", while "2-n" misses bar 1 and stays as typed.
TEST_F(ModelSelectionTest, CheckGroupTextChecksOnlyAndRewritesAllBars) {
  struct Case {
    const char* text;
    bool valid;
    const char* textAfter;
  };
  const std::vector<Case> cases{
      {"1-3,7", false, "1-3,7"},  // 7 bars > 6
      {"1-3,6", true, "1-3,6"},
      {"[2-3]", true, "[2-3]"},
      {"(2-9)", false, "(2-9)"},
      {"(1-n)", true, "1-N"},
      {"1-n", true, "1-N"},
      {"2-n", true, "2-n"},
  };
  for (const Case& c : cases) {
    std::string text = c.text;
    EXPECT_EQ(CheckGroupText(6, text), c.valid) << c.text;
    EXPECT_EQ(text, c.textAfter) << c.text;
  }
  // Checked once after all the texts, so neither a valid nor a refused one may have touched a
  // flag.
  for (std::uint8_t flag : Model().BarSelected) EXPECT_EQ(flag, 1);
}

// Section 3 occurs in bar 3 and at end B of bar 6, which with the plain 5 gives 3,5,6. The second
// text fails at section 6, one past the table; bar 2 stays selected and the earlier 3,5,6 are
// gone, so a refused text does not restore the old selection.
TEST_F(ModelSelectionTest, SelectBarsByTextUsesTheBarsSections) {
  std::string text = "[3],5";
  EXPECT_TRUE(SelectBarsByText(6, text));
  EXPECT_EQ(Selected(Model().BarSelected, 6), "3,5,6");
  EXPECT_EQ(Model().BarSelected[6], 1);  // past the count: untouched

  text = "2,(6)";
  EXPECT_FALSE(SelectBarsByText(6, text));
  EXPECT_EQ(Selected(Model().BarSelected, 6), "2");
}

// ---------------------------------------------------------------- coordinate lists

TEST(CoordListTest, InsertKeepsOrderAndDropsNearValues) {
  CoordList list;
  // The value already in the list wins: 0.0005 is dropped beside 0.0, and 1.501 and 1.4995 beside
  // 1.5. At a distance of 0.0011, 3.0011 counts as a value of its own next to 3.0.
  for (double v : {3.0, 0.0, 0.0005, 1.5, -2.0, 1.501, 1.4995, 3.0011}) InsertCoord(list, v);
  EXPECT_EQ(list, (CoordList{-2.0, 0.0, 1.5, 3.0, 3.0011}));
}

TEST(CoordListTest, ListsTakeThePointsInsideTheOtherRange) {
  const std::vector<CoordPoint> points{{0, 0}, {0.0005, 2}, {3, 2}, {6, 5}, {3, -1}};
  // The bounds are given as x range, then y range. Each coordinate list is filtered by the other
  // axis, not by its own, which is why -1 stays in Y although it lies below 0.
  TCoordLists lists = MakeCoordLists(points, 0, 3, 0, 2);
  EXPECT_EQ(lists.X, (CoordList{0, 3}));      // y in [0, 2]: the first three points
  EXPECT_EQ(lists.Y, (CoordList{-1, 0, 2}));  // x in [0, 3]: all but (6, 5)
  // Both ranges are given backwards and must yield the same lists.
  lists = MakeCoordLists(points, 3, 0, 2, 0);
  EXPECT_EQ(lists.X, (CoordList{0, 3}));
  EXPECT_EQ(lists.Y, (CoordList{-1, 0, 2}));
}

// Neighbours are strict: for 3 in {0, 3} the one below is 0, not 3 itself. Where no neighbour
// exists the value comes back unchanged, as 4 does from above, so a caller sees "none" as an equal
// result. An empty list behaves the same way.
TEST(CoordListTest, NeighboursOfAValue) {
  const CoordList list{0, 3};
  struct Case {
    double x, above, below;
  };
  for (const Case& c : std::vector<Case>{{3, 3, 0}, {0, 3, 0}, {1, 3, 0}, {-1, 0, -1}, {4, 4, 3}}) {
    EXPECT_DOUBLE_EQ(NextCoordAbove(list, c.x), c.above) << c.x;
    EXPECT_DOUBLE_EQ(PrevCoordBelow(list, c.x), c.below) << c.x;
  }
  EXPECT_DOUBLE_EQ(NextCoordAbove(CoordList{}, 2), 2);
  EXPECT_DOUBLE_EQ(PrevCoordBelow(CoordList{}, 2), 2);
}

TEST(CoordListTest, ProcessListsComeFromTheNodes) {
  ResetModel();
  for (const auto& [x, y] : std::vector<std::pair<double, double>>{{0, 0}, {0.0005, 4}, {3, 4}, {9, 9}}) {
    TWezelRec node;
    node.X = x;
    node.Y = y;
    EXPECT_GT(AddNode(node), 0);
  }
  TWezelRec extra;  // a record past NodeCount
  extra.X = 1;
  Model().Node(5) = extra;
  // The point (9, 9) lies outside both ranges and drops out, and 0.0005 merges into 0. The record
  // in place 5 must not add its 1 to the X list, as the count ends at 4.
  BuildCoordLists(-10, 5, -10, 5);
  EXPECT_EQ(CoordListX(), (CoordList{0, 3}));
  EXPECT_EQ(CoordListY(), (CoordList{0, 4}));
  FreeCoordLists();
  EXPECT_TRUE(CoordListX().empty());
  EXPECT_TRUE(CoordListY().empty());
  ResetModel();
}

}  // namespace
}  // namespace framecalc::model
