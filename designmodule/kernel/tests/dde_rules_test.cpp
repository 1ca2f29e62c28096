// The DDE layer's rules without a transport.
#include <gtest/gtest.h>

#include "designmodule/kernel/dde_rules.h"

namespace designmodule {
namespace {

// Only points after the last slash count: the one in "v1.2" belongs to a directory, while
// "cellbeam.old.bin" is cut at its first point and not at the last.
TEST(DdeRules, ServiceIsTheFileNameUpToItsFirstPoint) {
  EXPECT_EQ(ServiceNameFromPath("/opt/suite/bin/timbdes"), "timbdes");
  EXPECT_EQ(ServiceNameFromPath("/opt/suite/bin/timbdes.exe"), "timbdes");
  EXPECT_EQ(ServiceNameFromPath("/opt/v1.2/cellbeam.old.bin"), "cellbeam");
  EXPECT_EQ(ServiceNameFromPath("wavebeam"), "wavebeam");
}

TEST(DdeRules, ExecuteTextSplitsAtEveryKindOfLineBreak) {
  struct Case {
    std::string text;
    std::vector<std::string> lines;
  };
  // A carriage return followed by a line feed is one break, but two equal characters are two
  // breaks with an empty line between. The zero case passes its length of 7, because a string
  // built from a plain literal would already stop at the zero.
  const std::vector<Case> cases = {
      {"Wymiaruj 1 2", {"Wymiaruj 1 2"}},
      {"a\r\nb", {"a", "b"}},
      {"a\nb\rc", {"a", "b", "c"}},
      {"a\r\n", {"a"}},  // a break at the end opens no line
      {"a\n\nb", {"a", "", "b"}},
      {"a\r\rb", {"a", "", "b"}},
      {"\nb", {"", "b"}},
      {"", {}},
      {std::string("a\nb\0c\nd", 7), {"a", "b"}},  // the text ends at its zero
  };
  for (const Case& c : cases) EXPECT_EQ(SplitMacroText(c.text), c.lines) << c.text;
}

TEST(DdeRules, TopicsCompareWithoutCase) {
  EXPECT_TRUE(TopicMatches("timbdesserver12", "TIMBDESServer12"));
  // Letters outside ASCII have to fold as well, so comparing byte by byte in ASCII is not enough.
  EXPECT_TRUE(TopicMatches("Wymiarowanie łuku", "WYMIAROWANIE ŁUKU"));
  // The whole topic must agree; a matching beginning does not count.
  EXPECT_FALSE(TopicMatches("TIMBDESServer1", "TIMBDESServer12"));
}

TEST(DdeRules, OnlyAnAbsolutePathMayStartAPartner) {
  EXPECT_TRUE(MayStartPartner("/opt/suite/bin/framecalc"));
  EXPECT_FALSE(MayStartPartner(""));
  EXPECT_FALSE(MayStartPartner("framecalc"));
  EXPECT_FALSE(MayStartPartner("bin/framecalc"));
  EXPECT_FALSE(MayStartPartner("Framecalc_5 1"));
}

// Codes may share a text, so the number in brackets, written with five hexadecimal digits, tells
// them apart.
TEST(DdeRules, ErrorTexts) {
  EXPECT_EQ(DdeErrorText(0x4007), "Error occurred when DDE ran out of memory ($04007)");
  EXPECT_EQ(DdeErrorText(0x4008), "Error occurred when DDE ran out of memory ($04008)");
  EXPECT_EQ(DdeErrorText(0x400A), "DDE Error - conversation not established ($0400A)");
  EXPECT_EQ(DdeErrorText(0x400F), "An error returned from DDE  ($0400F)");
}

}  // namespace
}  // namespace designmodule
