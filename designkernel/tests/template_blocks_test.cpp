// The conditional blocks of the report templates.
#include <gtest/gtest.h>

#include "designkernel/report_template.h"

namespace designkernel {
namespace {

TEST(TemplateBlocks, ResolvedByTheKeepFlag) {
  struct Case {
    const char* text;
    const char* marker;
    bool keep;
    const char* result;
  } const cases[] = {
      {"a (*X jeden*|*dwa*) b", "(*X ", true, "a jeden b"},
      {"a (*X jeden*|*dwa*) b", "(*X ", false, "a dwa b"},
      // Without a separator the block is all first part.
      {"a (*X jeden*) b", "(*X ", true, "a jeden b"},
      {"a (*X jeden*) b", "(*X ", false, "a  b"},
      // Two blocks with one marker; another marker stays.
      {"(*X 1*|*2*)-(*Y y*)-(*X 3*|*4*)", "(*X ", false, "2-(*Y y*)-4"},
      // A "*|*" behind the closing belongs to no block.
      {"(*X 1*) *|* (*X 2*)", "(*X ", true, "1 *|* 2"},
      // Unclosed: left as it stands.
      {"a (*X jeden", "(*X ", true, "a (*X jeden"},
      // A kept part holding the marker again is not resolved twice.
      {"(*X (*X *) z", "(*X ", true, "(*X  z"},
  };
  for (const Case& c : cases) {
    std::string text = c.text;
    ResolveTemplateBlocks(text, c.marker, c.keep, kPlainSections);
    EXPECT_EQ(text, c.result) << c.text << " keep " << c.keep;
  }
}

TEST(TemplateBlocks, AnEnclosingBlockAfterItsInnerOne) {
  std::string text = "(*Out A (*In B*|*C*) D*|*E*) F";
  // Resolved outer first, the first "*)" (the inner one's) closes it.
  std::string wrong = text;
  ResolveTemplateBlocks(wrong, "(*Out ", true, kPlainSections);
  EXPECT_EQ(wrong, "A (*In B D*|*E*) F");
  // Inner first, then outer: as meant.
  ResolveTemplateBlocks(text, "(*In ", false, kPlainSections);
  EXPECT_EQ(text, "(*Out A C D*|*E*) F");
  ResolveTemplateBlocks(text, "(*Out ", true, kPlainSections);
  EXPECT_EQ(text, "A C D F");
}

TEST(TemplateBlocks, TheTwoReadingsOfASectionsEnd) {
  struct Case {
    const char* text;
    bool keep;
    const char* firstGeneration;
    const char* plain;
  } const cases[] = {
      // Unclosed: the opening marker goes, or all stays.
      {"a (*X jeden", true, "a jeden", "a (*X jeden"},
      // '<' carries the removal through "\par ", or is text.
      {"(*X a*)<\\par b", false, "b", "<\\par b"},
      {"(*X a*|*<\\par b*) c", false, "b c", "<\\par b c"},
      // The "*)" of a "*|*)" goes with the separator: nothing closes.
      {"(*X a*|*) b", true, "a) b", "(*X a*|*) b"},
      // Where both close the readings agree.
      {"(*X a*|*b*) c (*X d*) e", false, "b c  e", "b c  e"},
  };
  for (const Case& c : cases) {
    std::string text = c.text;
    ResolveTemplateBlocks(text, "(*X ", c.keep, SectionRules{});
    EXPECT_EQ(text, c.firstGeneration) << c.text;
    text = c.text;
    ResolveTemplateBlocks(text, "(*X ", c.keep, kPlainSections);
    EXPECT_EQ(text, c.plain) << c.text;
  }
  // Behind the separator, ")b" is the second part.
  std::string text = "(*X a**|*)b*) c";
  ResolveTemplateBlocks(text, "(*X ", true, kPlainSections);
  EXPECT_EQ(text, "a* c");
}

}  // namespace
}  // namespace designkernel
