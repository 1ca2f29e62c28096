#include "platform/core/text_trim.h"

#include <gtest/gtest.h>

#include <string>

namespace platform {
namespace {

TEST(TextTrimTest, LinesLoseSpacesTabsAndTheCrOfTheirEnd) {
  const struct {
    const char* line;
    const char* trimmed;
  } cases[] = {
      {"", ""},
      {" \t\r", ""},
      {"a", "a"},
      {"\t a = b \r", "a = b"},
      {"a\rb\r", "a\rb"},     // a CR inside the line is text
      {"\x1A" "a\x1A", "\x1A" "a\x1A"},  // Ctrl-Z only where the caller says so
  };
  for (const auto& c : cases) EXPECT_EQ(std::string(TrimLine(c.line)), c.trimmed) << '"' << c.line << '"';
}

TEST(TextTrimTest, OneSideAndOtherBlanks) {
  EXPECT_EQ(TrimLineLeft(" a \r"), "a \r");
  EXPECT_EQ(TrimLineRight(" a \r"), " a");
  EXPECT_EQ(TrimLine(" \x1A" "a\x1A\r", " \t\r\x1A"), "a");
  EXPECT_EQ(TrimLine("\ta ", " "), "\ta");
  EXPECT_TRUE(TrimLineLeft("  ").empty());
  EXPECT_TRUE(TrimLineRight("  ").empty());
}

}  // namespace
}  // namespace platform
