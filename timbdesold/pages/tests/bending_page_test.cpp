/*
 * Pins the edges of the bending page's rules: the 4:1 proportion for stability and equality with
 * the limit.
 */
#include "timbdesold/pages/bending_page.h"

#include <gtest/gtest.h>

namespace timbdesold::pages {
namespace {

TEST(TimberBendingPage, StabilityAndConditions) {
  EXPECT_FALSE(StabilityApplies(true, false, 100, 400));  // 4·b = h: not needed
  EXPECT_TRUE(StabilityApplies(true, false, 99, 400));
  // Slender enough, but with no bending there is nothing to check.
  EXPECT_FALSE(StabilityApplies(false, false, 50, 400));
  EXPECT_TRUE(StabilityApplies(false, true, 400, 99));  // bent about y, wide
  // The proportion counts only about the bent axis.
  EXPECT_FALSE(StabilityApplies(false, true, 99, 400));
  EXPECT_EQ(BendingConditionText(13, 13, 2), "13,00 < 13,00");
  EXPECT_EQ(BendingConditionText(13.01, 13, 2), "13,01 > 13,00");
}

}  // namespace
}  // namespace timbdesold::pages
