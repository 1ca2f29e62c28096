/*
 * Checks the template block cutter and the page rules on literal inputs, without widgets. The
 * cutter changes its source string in place, so its tests look both at the returned block and at
 * what is left of the source.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "designpages/cut_rtf_block.h"
#include "designpages/page_rules.h"

namespace designpages {
namespace {

TEST(CutRtfBlock, TakesTheBlockAndItsMarkersWithTheBreaksBehindThem) {
  // The X before the second marker is dropped: that marker starts at 30 and the block at 16, so 30
  // - 1 - 16 = 13 characters are taken.
  std::string source = "head<3>}{\r\n\\par body of threeX<3>\r\n\\par tail";
  const RtfBlockCut cut = CutRtfBlock(source, "<3>");
  EXPECT_EQ(cut.Block, "body of three");
  EXPECT_EQ(cut.Position, 4u);
  EXPECT_EQ(source, "headtail");

  std::string plain = "a<7>\r\n\\par xyz!<7>b";
  EXPECT_EQ(CutRtfBlock(plain, "<7>").Block, "xyz");
  EXPECT_EQ(plain, "ab");
}

TEST(CutRtfBlock, AMarkerFoundOnceOrNeverLeavesTheSourceAlone) {
  for (const std::string original : {"x<3>only once", "no marker here"}) {
    std::string source = original;
    const RtfBlockCut cut = CutRtfBlock(source, "<3>");
    EXPECT_TRUE(cut.Block.empty());
    EXPECT_EQ(source, original);
  }
}

TEST(CutRtfBlock, MarkersThatArePrefixesOfOthersDoNotMix) {
  // Markers are matched with their brackets, so cutting "<14>" leaves the "<1>" pair whole; the
  // blank before the closing marker is the dropped character.
  std::string source = "<1>one <1><14>x fourteen <14>";
  EXPECT_EQ(CutRtfBlock(source, "<14>").Block, "x fourteen");
  EXPECT_EQ(source, "<1>one <1>");
}

TEST(PageRules, ResultColoursAndWeights) {
  // Tags 400/401 and 499/500 lie on either side of the limits; 500 is still coloured but no longer
  // bold.
  struct Case {
    int tag;
    const char* text;
    TextColour colour;
    bool bold;
  } const cases[] = {
      {300, "0,852 < 1", {.WindowText = true}, false},
      {400, "1,000 > 1", {.WindowText = true}, false},
      {401, "0,852 < 1", {.R = 0, .G = 0, .B = 192}, true},
      {401, "1,000 > 1", {.R = 255, .G = 0, .B = 0}, true},
      {499, "", {.R = 255, .G = 0, .B = 0}, true},
      {500, "120,5 < 180,0", {.R = 0, .G = 0, .B = 192}, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ResultTextColour(c.tag, c.text), c.colour) << c.tag << " " << c.text;
    EXPECT_EQ(ResultTextBold(c.tag), c.bold) << c.tag;
  }
}

TEST(PageRules, AnEditWithinTheToleranceChangesNothing) {
  EXPECT_FALSE(EditValueChanged(250.0, 250.0));
  // A difference of 0.000009 counts as none, while 0.0001 below is a change.
  EXPECT_FALSE(EditValueChanged(250.000009, 250.0));
  EXPECT_TRUE(EditValueChanged(250.0001, 250.0));
  EXPECT_TRUE(EditValueChanged(0.0, 1.0));
}

TEST(PageRules, FindLastInListWalksFromTheEnd) {
  int items[6] = {0, 1, 2, 3, 4, 5};
  std::vector<int*> list;
  for (int& i : items) list.push_back(&i);
  const auto passes = [](const int* v) { return *v == 2 || *v == 5; };
  // Both 2 and 5 pass, so a search from the front would give 2 instead.
  EXPECT_EQ(FindLastInList(list, passes), &items[5]);
  EXPECT_EQ(FindLastInList(list, [](const int* v) { return *v > 9; }), nullptr);
  std::vector<int*> empty;
  EXPECT_EQ(FindLastInList(empty, passes), nullptr);
}

}  // namespace
}  // namespace designpages
