#include "designkernel/ltb_table.h"

#include <gtest/gtest.h>

#include <cmath>

namespace designkernel {
namespace {

// The two programs draw the line for a β that counts as zero apart: a "/ß"
// cell turns +∞ up to and including 10⁻⁵ under one rule and below 0.001
// under the other, so β between them reads differently.
TEST(LtbTableReader, ZeroBetaRulesAtTheirBoundaries) {
  struct Case {
    double beta;
    bool zeroWithin1e5;
    bool zeroBelow1e3;
  } const cases[] = {
      {0, true, true},
      {1e-5, true, true},           // the first rule includes its bound
      {-1e-5, true, true},
      {1.0001e-5, false, true},
      {0.000999, false, true},
      {-0.000999, false, true},
      {0.001, false, false},        // the second rule excludes its bound
      {-0.001, false, false},
      {0.5, false, false},
  };
  for (const Case& c : cases) {
    const double within = LtbCellValue("1,15/\xC3\x9F", c.beta, LtbZeroBeta::kWithinTenToMinus5);
    const double below = LtbCellValue("1,15/\xC3\x9F", c.beta, LtbZeroBeta::kBelowOneThousandth);
    EXPECT_EQ(std::isinf(within), c.zeroWithin1e5) << c.beta;
    EXPECT_EQ(std::isinf(below), c.zeroBelow1e3) << c.beta;
    if (!c.zeroWithin1e5) {
      EXPECT_DOUBLE_EQ(within, 1.15 / c.beta) << c.beta;
    }
    if (!c.zeroBelow1e3) {
      EXPECT_DOUBLE_EQ(below, 1.15 / c.beta) << c.beta;
    }
  }
}

TEST(LtbTableReader, CellsAndCoefficientsOfARow) {
  // Extra cells beyond B are dropped, missing ones come out empty and read 0.
  const auto row = SplitLtbRow("\nP\nP\n1\n0,5\n1,33/\xC3\x9F\r\n0\n1,15/\xC3\x9F\n9,99\n8,88");
  ASSERT_EQ(row.size(), static_cast<std::size_t>(kLtbCellCount));
  EXPECT_EQ(row[kLtbCellA1], "1,33/\xC3\x9F");
  const LtbCoefficients k = LtbRowCoefficients(row, 0.5, LtbZeroBeta::kWithinTenToMinus5);
  EXPECT_DOUBLE_EQ(k.A1, 2.66);
  EXPECT_DOUBLE_EQ(k.A2, 0);
  EXPECT_DOUBLE_EQ(k.B, 2.3);

  const auto shortRow = SplitLtbRow("Braced\n-\n-\n2");
  ASSERT_EQ(shortRow.size(), static_cast<std::size_t>(kLtbCellCount));
  EXPECT_EQ(shortRow[7], "");
  const LtbCoefficients none = LtbRowCoefficients(shortRow, 1, LtbZeroBeta::kBelowOneThousandth);
  EXPECT_EQ(none.A1, 0);
  EXPECT_EQ(none.B, 0);
  EXPECT_EQ(LtbCellValue("-", 0, LtbZeroBeta::kBelowOneThousandth), 0);
  EXPECT_DOUBLE_EQ(LtbCellValue("3.40", 0, LtbZeroBeta::kWithinTenToMinus5), 3.4);
}

}  // namespace
}  // namespace designkernel
