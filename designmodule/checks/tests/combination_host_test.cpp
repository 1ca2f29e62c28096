// The load-group sets of framecalc's side file and of the utilisation
// record, three bytes with the letter "X" in bit 0.
#include <gtest/gtest.h>

#include "designmodule/checks/combination_host.h"

namespace designmodule {
namespace {

TEST(GroupSets, LetterXIsBitZeroInThreeBytes) {
  const std::uint32_t x = 1u << 24, a = 1u << 1;
  EXPECT_EQ(NarrowGroupSet(x | a), 1u | a);
  EXPECT_EQ(NarrowGroupSet(1u << 25 | a), a);
  EXPECT_EQ(WidenGroupSet(1u | a), x | 1u | a);
  EXPECT_EQ(WidenGroupSet(a | 0xFF000000u), a);
}

}  // namespace
}  // namespace designmodule
