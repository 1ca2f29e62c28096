/*
 * Checks the small text, byte and integer helpers. Text lengths are counted in characters of UTF-8
 * rather than bytes, and input outside the normal range is cut, limited or kept instead of
 * failing.
 */
#include "framecalc/kernel/string_routines.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>

namespace framecalc::kernel {
namespace {

TEST(StringRoutinesTest, SpaceStr) {
  EXPECT_EQ(SpaceStr(3), "   ");
  EXPECT_EQ(SpaceStr(0), "");
  EXPECT_EQ(SpaceStr(-2), "");
}

TEST(StringRoutinesTest, UpperStrMapsPolishAndLatinLetters) {
  EXPECT_EQ(UpperStr("zażółć gęślą jaźń"), "ZAŻÓŁĆ GĘŚLĄ JAŹŃ");
  EXPECT_EQ(UpperStr("šťžľŕáäčďéěíňôřůúýţő"), "ŠŤŽĽŔÁÄČĎÉĚÍŇÔŘŮÚÝŢŐ");
  EXPECT_EQ(UpperStr("Abc 123 ÷ ß µ"), "ABC 123 ÷ ß µ");  // no upper-case partner: kept
  EXPECT_EQ(UpperStr("ZAŻÓŁĆ"), "ZAŻÓŁĆ");
  // The literal is split because "\xFFb" would read "b" as another hex digit; the explicit length
  // covers all three bytes.
  EXPECT_EQ(UpperStr(std::string("a\xFF" "b", 3)), std::string("A\xFF" "B", 3));  // a stray byte survives
}

TEST(StringRoutinesTest, TrimStr) {
  EXPECT_EQ(TrimStr("  \t ab c\r\n"), "ab c");
  // Control characters are trimmed like blanks.
  EXPECT_EQ(TrimStr(" \x01 "), "");
  EXPECT_EQ(TrimStr("ż"), "ż");
}

TEST(StringRoutinesTest, PaddingCountsCharacters) {
  // Both functions cut at the right end; they differ only in the side that receives the blanks.
  EXPECT_EQ(PadLeftStr("abcdef", 3), "abc");
  EXPECT_EQ(PadRightStr("abcdef", 3), "abc");
  EXPECT_EQ(PadLeftStr("ab", 5), "   ab");
  EXPECT_EQ(PadRightStr("ab", 5), "ab   ");
  EXPECT_EQ(PadRightStr("łódź", 6), "łódź  ");
  EXPECT_EQ(PadLeftStr("łódź", 2), "łó");
  EXPECT_EQ(PadRightStr("ab", 0), "");
  EXPECT_EQ(PadRightStr("ab", -4), "");
  // Widths above 255 are limited to 255.
  EXPECT_EQ(PadRightStr("", 300).size(), 255u);
}

TEST(StringRoutinesTest, SwapAndCompareBytes) {
  std::array<std::uint8_t, 5> a{1, 2, 3, 4, 5};
  std::array<std::uint8_t, 5> b{9, 8, 7, 6, 5};
  // A count of 4 leaves the fifth elements alone, and the comparison of one byte below relies on
  // them being equal.
  SwapBytes(a.data(), b.data(), 4);
  EXPECT_EQ(a, (std::array<std::uint8_t, 5>{9, 8, 7, 6, 5}));
  EXPECT_EQ(b, (std::array<std::uint8_t, 5>{1, 2, 3, 4, 5}));
  EXPECT_FALSE(SameBytes(a.data(), b.data(), 5));
  EXPECT_TRUE(SameBytes(a.data() + 4, b.data() + 4, 1));
  EXPECT_TRUE(SameBytes(a.data(), b.data(), 0));
}

TEST(StringRoutinesTest, SafeAddIntSaturates) {
  // 2147483000 + 1000 would be 2147484000, so the sum stops at the largest int. The range is
  // symmetric and ends at -2147483647 below.
  EXPECT_EQ(SafeAddInt(2147483647 - 647, 1000), 2147483647);
  EXPECT_EQ(SafeAddInt(-(2147483647 - 647), -1000), -2147483647);
  EXPECT_EQ(SafeAddInt(-2147483647, -1), -2147483647);  // -2147483648 is beyond the range too
  EXPECT_EQ(SafeAddInt(2147483647, 2147483647), 2147483647);
  EXPECT_EQ(SafeAddInt(-5, 3), -2);
}

}  // namespace
}  // namespace framecalc::kernel
