/*
 * Turns texts such as "1-3,7-n" into lists of numbers, where n stands for the highest number, and
 * checks that malformed or overlong texts are refused.
 */
#include "framecalc/geometry/number_lists.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace framecalc::geometry {
namespace {

TEST(NumberLists, KeepTheOrderOfTheTextAndRepeats) {
  struct Case {
    std::string text;
    int count;
    std::vector<int> want;
  };
  const Case cases[] = {
      {"3,1-2,7-n", 8, {3, 1, 2, 7, 8}},
      {" 1 - N ", 3, {1, 2, 3}},
      {"2,2,1-2", 4, {2, 2, 1, 2}},
      {"4-4", 4, {4}},
  };
  for (const Case& c : cases) {
    // The leftover 99 shows that a successful call replaces the old contents.
    std::vector<int> list{99};
    EXPECT_TRUE(BuildNumberList(c.text, c.count, 156, list)) << c.text;
    EXPECT_EQ(list, c.want) << c.text;
  }
}

TEST(NumberLists, BadTextsAreRefused) {
  // With 8 as the highest number, "9" is out of range, as is "0"; "5-3" fails because ranges must
  // not descend.
  for (const std::string text : {"5-3", "0", "2-", "", "   ", "9", "1,,2", "-2", "a", "1-x", "1-2-3", "1.5"}) {
    std::vector<int> list;
    EXPECT_FALSE(BuildNumberList(text, 8, 1000, list)) << text;
    EXPECT_TRUE(list.empty()) << text;
  }
}

TEST(NumberLists, RepeatsThatOverrunTheListAreRefused) {
  std::vector<int> list;
  // 1000 nodes twice would not fit in the 1000-entry list.
  EXPECT_TRUE(BuildNumberList("1-n", 1000, 1000, list));
  EXPECT_FALSE(BuildNumberList("1-n,1-n", 1000, 1000, list));
  EXPECT_FALSE(BuildNumberList("1-n,1", 156, 156, list));
  // Filling the list exactly is allowed: 2 × 78 = 156, whereas 156 + 1 above was one too many.
  EXPECT_TRUE(BuildNumberList("1-n,1-n", 78, 156, list));
  EXPECT_EQ(list.size(), 156u);
}

}  // namespace
}  // namespace framecalc::geometry
