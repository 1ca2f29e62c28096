/*
 * Checks the rules behind three parts of the dialog: reading coefficients out of rows of the
 * lateral buckling table, limiting typed distances, and assembling the RTF document from a
 * template. The document cases feed AssembleDocument small texts with paired markers and a
 * callback that says whether a page applies, names its block and supplies the function that fills
 * it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "steeldes/dialog/design_document.h"
#include "steeldes/dialog/ltb_table.h"
#include "steeldes/dialog/member_edits.h"

namespace steeldes {
namespace {

// Gives the braced list a vector type, which auto alone would not deduce.
std::vector<std::string> Row(std::vector<std::string> cells) { return cells; }

TEST(LtbTable, CoefficientsAndTheOkRule) {
  const auto braced = Row({"Zabezpieczona przed zwichrzeniem", "-", "-", "-", "-", "-", "-", "-"});
  const LtbCoefficients zero = RowCoefficients(braced, 0.5);
  EXPECT_EQ(zero.A1, 0);
  EXPECT_EQ(zero.A2, 0);
  EXPECT_EQ(zero.B, 0);
  EXPECT_TRUE(LtbRowAccepted(0, braced));

  const auto cantileverHeading =
      Row({"Belka wspornikowa o przekroju bisymetrycznym obci\xC4\x85\xC5\xBC" "ona:", "-", "-", "-", "-", "-", "-",
           "-"});
  // Both rows hold dashes in place of numbers, yet row 0 is accepted and this heading is not.
  EXPECT_FALSE(LtbRowAccepted(12, cantileverHeading));

  // C3 9F is ß in UTF-8, read here as β: with β = 0.5, 1,33/ß gives 2.66 and 1,15/ß gives 2.3. The
  // trailing 9,99 and 8,88 have no part in the coefficients.
  const auto row2 = SplitTableRow("\nP\nP\n1\n0,5\n1,33/\xC3\x9F\n0\n1,15/\xC3\x9F\n9,99\n8,88");
  ASSERT_EQ(row2.size(), 8u);
  EXPECT_TRUE(LtbRowAccepted(2, row2));
  const LtbCoefficients half = RowCoefficients(row2, 0.5);
  EXPECT_DOUBLE_EQ(half.A1, 2.66);
  EXPECT_DOUBLE_EQ(half.A2, 0);
  EXPECT_DOUBLE_EQ(half.B, 2.3);
  // β = 0 yields infinity for the cells divided by it, while a plain 0 stays 0.
  const LtbCoefficients none = RowCoefficients(row2, 0.0);
  EXPECT_TRUE(std::isinf(none.A1) && none.A1 > 0);
  EXPECT_EQ(none.A2, 0);
  EXPECT_TRUE(std::isinf(none.B) && none.B > 0);

  EXPECT_DOUBLE_EQ(ParseTableCoefficient("3,40", 0.7), 3.4);
  EXPECT_DOUBLE_EQ(ParseTableCoefficient("1/\xC3\x9F", -0.5), -2.0);
}

// An A1 equal to the old A moves with it, as the 9000 and -450 rows show by raising both; an A1
// that differs is only cut down to A. When A does not change, A1 is left alone.
TEST(MemberEdits, DistanceARules) {
  struct Case {
    const char* text;
    double distA, distA1;  // before
    bool changed;
    double wantA, wantA1;
  } const cases[] = {
      {"50", 300, 300, true, 100, 100},          // raised to 100, A1 follows
      {"9000", 300, 300, true, 6000, 6000},      // lowered to 1000·L for L = 6 m
      {"400", 300, 800, true, 400, 400},         // A1 never above A
      {"900", 300, 800, true, 900, 800},         // A1 below and apart: kept
      {"-450", 300, 300, true, 450, 450},        // magnitude
      {"300,000005", 300, 100, false, 300, 100}, // within the tolerance
      {"300", 300, 100, false, 300, 100},
  };
  for (const Case& c : cases) {
    MemberRecord record;
    record.DistA = c.distA;
    record.DistA1 = c.distA1;
    EXPECT_EQ(ApplyDistA(record, c.text, 6.0), c.changed) << c.text;
    EXPECT_DOUBLE_EQ(record.DistA, c.wantA) << c.text;
    EXPECT_DOUBLE_EQ(record.DistA1, c.wantA1) << c.text;
  }
}

TEST(MemberEdits, DistanceB1IsLimitedBeforeItIsCompared) {
  MemberRecord record;
  record.DistB1 = 150;
  EXPECT_FALSE(ApplyDistB1(record, "400", 150));  // limited to what is stored
  EXPECT_TRUE(ApplyDistB1(record, "-90,5", 150));
  EXPECT_DOUBLE_EQ(record.DistB1, 90.5);
}

TEST(DesignDocument, TemplateNamesPerLanguage) {
  EXPECT_EQ(DocumentTemplateName(0), "st90_p.rtf");
  EXPECT_EQ(DocumentTemplateName(1), "st90_e.rtf");
  EXPECT_EQ(DocumentTemplateName(4), "st90_r.rtf");
}

TEST(DesignDocument, FilledBlocksReplaceThePageBlocksInPageOrder) {
  const std::string templ =
      "{\\rtf1 HEAD <0>\r\n\\par zero $A$.<0>\r\n\\par <1>\r\n\\par one.<1>\r\n\\par "
      "<2-3>\r\n\\par two.<2-3>\r\n\\par <14>\r\n\\par last.<14>\r\n\\par TAIL}";
  int asked = 0;
  const std::string document = AssembleDocument(templ, {0, 1, 2, 14}, [&](int page, DocumentPage& out) {
    ++asked;
    if (page == 1) return false;  // does not apply
    out.Label = page == 2 ? "2-3" : page == 14 ? "" : std::to_string(page);
    out.Fill = [page](std::string& block) {
      if (page == 0) block.replace(block.find("$A$"), 3, "7");
      block += "|";
    };
    return true;
  });
  EXPECT_EQ(asked, 4);
  // The markers go, and with them the paragraph break after an opening marker and the last
  // character before a closing one. Page 1 declines and page 14 has an empty label, so neither
  // leaves anything.
  EXPECT_EQ(document, "{\\rtf1 HEAD zero 7|two|\r\n\\par TAIL}");
}

TEST(DesignDocument, AMissingBlockAddsAnEmptyBlock) {
  const std::string templ = "A<0>x0<0><14>y1<14>B";
  const std::string document = AssembleDocument(templ, {0, 5}, [](int page, DocumentPage& out) {
    out.Label = page == 0 ? "0" : "5";
    out.Fill = [](std::string& block) { block = "[" + block + "]"; };
    return true;
  });
  // Page 5 has no block in the template, so its function gets an empty string and yields []. The
  // 14 block was not asked for and is dropped, but the B after it stays.
  EXPECT_EQ(document, "A[x][]B");
}

}  // namespace
}  // namespace steeldes
