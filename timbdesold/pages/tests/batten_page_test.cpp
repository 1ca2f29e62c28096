#include "timbdesold/pages/batten_page.h"

#include <gtest/gtest.h>

#include <limits>

namespace timbdesold::pages {
namespace {

TEST(TimberBattenPage, TypedCountsAndLengths) {
  bool refused = true;
  EXPECT_EQ(TypedBattenCount(1, 4, 2, refused), std::optional<std::int16_t>(2));  // n of 1 becomes 2
  EXPECT_FALSE(refused);
  EXPECT_EQ(TypedBattenCount(-3.4, 4, 2, refused), std::optional<std::int16_t>(3));
  EXPECT_EQ(TypedBattenCount(4, 4, 2, refused), std::nullopt);  // as stored: nothing
  EXPECT_FALSE(refused);
  EXPECT_EQ(TypedBattenCount(0, 2, 1, refused), std::optional<std::int16_t>(1));
  // Beyond the record's 16-bit field: refused, the record keeps its count.
  EXPECT_EQ(TypedBattenCount(70000, 4, 2, refused), std::nullopt);
  EXPECT_TRUE(refused);
  EXPECT_EQ(TypedBattenCount(32767, 4, 2, refused), std::optional<std::int16_t>(32767));
  EXPECT_FALSE(refused);

  EXPECT_EQ(TypedBattenLength(-30, 50), std::optional<double>(30));  // e1 −30 becomes 30
  EXPECT_EQ(TypedBattenLength(50, 50), std::nullopt);
}

TEST(TimberBattenPage, ControlsByKind) {
  EXPECT_FALSE(BattenControlsOf(21).GroupIV);
  EXPECT_STREQ(BattenControlsOf(22).Label100, "mm");
  EXPECT_TRUE(BattenControlsOf(23).GroupIV);
  EXPECT_STREQ(BattenControlsOf(24).Label100, "t :");
}

TEST(TimberBattenPage, ConditionLines) {
  EXPECT_EQ(BattenStressText(5, 10, 2), "5,00 < 10,00");
  EXPECT_EQ(BattenStressText(10, 10, 2), "10,00 > 10,00");  // at the limit
  EXPECT_EQ(BattenStressText(-1, 10, 2), " ");
  // Forces in N; at F1 itself the fastener fails.
  EXPECT_EQ(FastenerForceText(0.5, 1.2, 0), "500 < 1200");
  EXPECT_EQ(FastenerForceText(1.2, 1.2, 0), "1200 > 1200");
  EXPECT_EQ(FastenerForceText(-0.1, 1.2, 0), " ");
  EXPECT_EQ(FastenerForceText(std::numeric_limits<double>::infinity(), 1.2, 0), " ");
}

}  // namespace
}  // namespace timbdesold::pages
