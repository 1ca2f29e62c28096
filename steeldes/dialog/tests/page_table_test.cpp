/*
 * Checks which design pages apply to a member, in what order they are visited, and what titles,
 * labels and ratio texts they carry. The cases set flags in a PageState and ask the page functions
 * about it, with no dialog involved. Walking forward, walking back and the page list must agree
 * for the same state. Built-up sections put pages 15 and 16 between 1 and 3, so page order is not
 * numeric order.
 */
#include <gtest/gtest.h>

#include <vector>

#include "steeldes/dialog/page_table.h"

namespace steeldes {
namespace {

// A rolled I bent about x and compressed, class 1, with web panels.
PageState RolledI() {
  PageState s;
  s.SectionKind = 0;
  s.SectionClass = 1;
  s.Compressed = true;
  s.BendsX = true;
  s.LateralBucklingApplies = true;
  s.HasShearArea = true;
  s.HasWebPanels = true;
  return s;
}

// Starts from page 0 without asking whether it applies, and ends only when NextPage returns
// kNoPage, so a loop in the page order would hang the test.
std::vector<int> WalkForward(const PageState& s) {
  std::vector<int> walk = {0};
  for (int n = NextPage(0, s); n != kNoPage; n = NextPage(n, s)) walk.push_back(n);
  return walk;
}

std::vector<int> WalkBack(const PageState& s) {
  std::vector<int> walk = {14};
  for (int n = PrevPage(14, s); n != kNoPage; n = PrevPage(n, s)) walk.push_back(n);
  return walk;
}

TEST(PageTable, WalksAndListsPerSection) {
  PageState rolled = RolledI();

  PageState class3 = RolledI();
  class3.SectionClass = 3;

  // Class 4 brings in pages 2 and 13, which classes 1 and 3 both skip here.
  PageState welded4 = RolledI();
  welded4.SectionClass = 4;

  PageState builtUp = RolledI();
  builtUp.SectionKind = 3;
  builtUp.SectionClass = 4;  // class 4 does not bring page 2 back to a built-up section
  // Without bending, pages 7 to 11 drop out, although the shear area flag from RolledI is still
  // set.
  builtUp.BendsX = false;
  builtUp.LateralBucklingApplies = false;

  struct Case {
    const char* name;
    PageState state;
    std::vector<int> walk;
  } const cases[] = {
      {"rolled I", rolled, {0, 1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 14}},
      {"class 3", class3, {0, 1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 14}},
      {"welded class 4", welded4, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}},
      {"built-up", builtUp, {0, 1, 15, 16, 3, 4, 5, 6, 12, 13, 14}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(WalkForward(c.state), c.walk);
    std::vector<int> back(c.walk.rbegin(), c.walk.rend());
    EXPECT_EQ(WalkBack(c.state), back);
    EXPECT_EQ(PageListItems(c.state.SectionKind, c.state), c.walk);
  }
  // "Next" from page 1: page 3 for class 3 (page 2 skipped), 15 for the built-up section.
  EXPECT_EQ(NextPage(1, class3), 3);
  EXPECT_EQ(NextPage(1, builtUp), 15);
  EXPECT_EQ(NextPage(16, builtUp), 3);
  EXPECT_EQ(PrevPage(3, builtUp), 16);
  EXPECT_EQ(PrevPage(0, rolled), kNoPage);
  EXPECT_EQ(NextPage(14, rolled), kNoPage);
}

TEST(PageTable, ApplicabilityOfTheFlagPages) {
  PageState tension;
  tension.Tensioned = true;
  EXPECT_TRUE(PageApplies(4, tension));
  EXPECT_FALSE(PageApplies(5, tension));
  EXPECT_FALSE(PageApplies(6, tension));
  EXPECT_FALSE(PageApplies(8, tension));
  PageState bentOnly;
  bentOnly.BendsY = true;
  EXPECT_FALSE(PageApplies(10, bentOnly));  // no shear area
  bentOnly.HasShearArea = true;
  EXPECT_TRUE(PageApplies(10, bentOnly));
  EXPECT_FALSE(PageApplies(9, bentOnly));
  PageState idle;
  for (int n : {0, 1, 3, 14}) EXPECT_TRUE(PageApplies(n, idle)) << n;
  for (int n : {2, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 15, 16}) EXPECT_FALSE(PageApplies(n, idle)) << n;
  // Numbers outside 0 to 16 are answered with false.
  EXPECT_FALSE(PageApplies(17, idle));
  EXPECT_FALSE(PageApplies(-1, idle));
}

TEST(PageTable, TheListSelectsTheItemBeforeAPageThatDoesNotApply) {
  const std::vector<int> items = {0, 1, 3, 4, 5, 6, 8, 9};
  // The result is an index into the list, not a page number: page 6 stands at index 5. An absent
  // page falls back to the nearest lower number present, so 14 gives index 7, the place of page 9.
  EXPECT_EQ(PageListSelection(items, 6), 5);
  EXPECT_EQ(PageListSelection(items, 7), 5);   // page 6's item
  EXPECT_EQ(PageListSelection(items, 2), 1);   // page 1's item
  EXPECT_EQ(PageListSelection(items, 14), 7);
  const std::vector<int> builtUp = {0, 1, 15, 16, 3};
  EXPECT_EQ(PageListSelection(builtUp, 2), 1);
  EXPECT_EQ(PageListSelection(builtUp, 16), 3);
}

TEST(PageTable, DocumentOrderAndTitles) {
  EXPECT_EQ(DocumentPageOrder(0), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}));
  EXPECT_EQ(DocumentPageOrder(12), DocumentPageOrder(0));
  // Kind 10 has pages 15 and 16 in place of page 2, while kind 12 above keeps the order of kind 0.
  EXPECT_EQ(DocumentPageOrder(10), (std::vector<int>{0, 1, 15, 16, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}));
  // Title texts are numbered 736 plus the page, so 4 gives 740 and 16 gives 752. The compression
  // flag replaces the title of page 4 with 757 and leaves that of page 16 alone.
  EXPECT_EQ(PageTitleText(0, false), 736);
  EXPECT_EQ(PageTitleText(4, false), 740);
  EXPECT_EQ(PageTitleText(4, true), 757);
  EXPECT_EQ(PageTitleText(16, true), 752);
}

TEST(PageTable, LabelsPerState) {
  PageState s;
  // The label follows the checks that have data: bending about both axes with a resistance for x
  // alone gives 10x, and page 11 joins bending about x with the shear force along y. Page 9
  // without bending, and page 11 without a shear force, get an empty label.
  struct Case {
    int page;
    void (*set)(PageState&);
    const char* label;
  } const cases[] = {
      {0, [](PageState&) {}, "0"},
      {2, [](PageState& p) { p.SectionClass = 3; }, "2-3"},
      {2, [](PageState& p) { p.SectionClass = 4; p.LocalStabilityState = 0; }, "2-4k"},
      {2, [](PageState& p) { p.SectionClass = 4; p.LocalStabilityState = 2; }, "2-4o"},
      {3, [](PageState&) {}, "3s"},
      {3, [](PageState& p) { p.HasHoles = true; }, "3"},
      {4, [](PageState& p) { p.EccentricConnection = true; }, "4m"},
      {6, [](PageState& p) { p.SectionKind = 4; }, "6w"},
      {8, [](PageState& p) { p.SectionClass = 2; }, "8-12"},
      {8, [](PageState& p) { p.SectionClass = 3; }, "8-34"},
      {9, [](PageState&) {}, ""},
      {9, [](PageState& p) { p.BendsX = p.BendsY = true; }, "9xy"},
      {10, [](PageState& p) { p.BendsX = p.BendsY = true; p.ShearResistanceX = true; }, "10x"},
      {11, [](PageState& p) { p.BendsX = true; p.ShearForceY = true; p.SymmetricIProfile = true; }, "11xi"},
      {11, [](PageState& p) { p.BendsY = true; p.SymmetricIProfile = true; }, ""},
      {15, [](PageState&) {}, "w1p"},
      {16, [](PageState& p) { p.Battens = false; }, "w2k"},
  };
  for (const Case& c : cases) {
    // A fresh copy for each case, so flags set by one do not reach the next.
    PageState state = s;
    c.set(state);
    EXPECT_EQ(PageLabel(c.page, state), c.label) << "page " << c.page;
  }
}

TEST(PageTable, RatioTexts) {
  EXPECT_EQ(RatioText(0.852), "0,852 < 1");
  EXPECT_EQ(RatioText(1.0), "1,000 > 1");
  // The sign follows the unrounded value: 0.9995 prints as 1,000 yet stays below the limit, while
  // exactly 1 counts as over it.
  EXPECT_EQ(RatioText(0.9995), "1,000 < 1");
  EXPECT_EQ(RatioText(1.234), "1,234 > 1");
  EXPECT_EQ(RatioText(0.5, true), "0,500 <  1");
}

TEST(PageTable, SearchRunsOnlyOnPagesWithACheck) {
  // The two lists together cover pages 0 to 16.
  for (int n : {0, 5, 7, 14, 15}) EXPECT_FALSE(PageHasCheck(n)) << n;
  for (int n : {1, 2, 3, 4, 6, 8, 9, 10, 11, 12, 13, 16}) EXPECT_TRUE(PageHasCheck(n)) << n;
}

}  // namespace
}  // namespace steeldes
