#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

#include "cellbeam/checks/lateral_buckling.h"

namespace cellbeam {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

TLtbSection SomeSection() {
  TLtbSection s;
  s.E = 205000;
  s.G = 80000;
  s.Iy = 1000;
  s.Iw = 100000;
  s.It = 20;
  s.Is = 15;
  return s;
}

TEST(LateralBucklingTable, CellValues) {
  struct Case {
    const char* cell;
    double beta;
    double value;
  };
  const Case cases[] = {
      {"", 1, 0},          {"-", 2, 0},           {"0,53", 2, 0.53},  {"3.40", 1, 3.4},
      {"1/ß", 1, 1},       {"1,33/ß", 2, 0.665},  {"1,15/ß", 0.5, 2.3}, {"1/ß", 0, kInf},
      {"1/ß", 0.000005, kInf},  // β within 10⁻⁵ of zero counts as zero
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(TableCellValue(c.cell, c.beta), c.value) << c.cell << " " << c.beta;
}

TEST(LateralBucklingTable, RowsAsShown) {
  // Sixteen rows of eight cells; the cantilever rows have µy = µω = 2.
  for (int r = 0; r < kTableRowCount; ++r) EXPECT_EQ(TableRowCells(TableRowText(r)).size(), 8u) << r;
  const auto row14 = TableRowCells(TableRowText(14));
  EXPECT_EQ(row14[0], " - obciążeniem równomiernym");
  EXPECT_EQ(row14[3], "2");
  EXPECT_EQ(row14[7], "4,10");
  EXPECT_EQ(TableRowCells(TableRowText(4))[0], "Obciążenie równomiernie rozłożone");
}

TEST(LateralBucklingTable, RestrainedRowGivesNoBuckling) {
  // Row 0: A1 = A2 = B = 0, so A0 = 0 and Mcr = 0, taken as +∞; "-" for µy
  // and µω counts as 1.0.
  const TLateralBuckling r = ComputeLateralBuckling(0, SomeSection(), 200, 22.5, 6, 1);
  EXPECT_EQ(r.A1, 0);
  EXPECT_EQ(r.A2, 0);
  EXPECT_EQ(r.B, 0);
  EXPECT_EQ(r.MiY, 1.0);
  EXPECT_EQ(r.MiW, 1.0);
  EXPECT_EQ(r.Mcr, kInf);
  EXPECT_EQ(r.LambdaL, 0);
  EXPECT_EQ(r.FiL, 1.0);
}

TEST(LateralBucklingTable, ConstantMomentRowAndZeroBeta) {
  const TLateralBuckling one = ComputeLateralBuckling(1, SomeSection(), 200, 22.5, 6, 1);
  EXPECT_EQ(one.A1, 1);
  EXPECT_EQ(one.A2, 0);
  EXPECT_EQ(one.B, 1);
  // β = 0: B = +∞ passes 10¹⁰⁰, so Mcr = +∞, λL = 0, φL = 1.0.
  const TLateralBuckling zero = ComputeLateralBuckling(1, SomeSection(), 200, 22.5, 6, 0);
  EXPECT_EQ(zero.B, kInf);
  EXPECT_EQ(zero.Mcr, kInf);
  EXPECT_EQ(zero.LambdaL, 0);
  EXPECT_EQ(zero.FiL, 1.0);
}

TEST(LateralBucklingTable, UniformLoadRowByHand) {
  // Row 4 (µy = µω = 1, A1 0.61, A2 0.53, B 1.14), l1 = 5 m, load 20 cm
  // above the centroid, ys = by = 0, is = 15 cm:
  // Ny = π² 205000 · 1000 / 25 · 10⁻⁵ = 82 π² = 809.30 kN,
  // Nz = (π² 205000 · 100000 / 25 · 10⁻⁵ + 80000 · 20 · 0.1) / 15² = (8200 π² + 160000) / 225 = 1070.80 kN,
  // A0 = (0.61 · 0 + (0 − 20) · 0.53) · 0.01 = −0.106,
  // Mcr = √((1.14 · 15 · 0.01)² Ny Nz + (A0 Ny)²) + A0 Ny = 180.83 − 85.79 = 95.04 kNm,
  // λL = 1.15 √(100 / 95.04) = 1.1796, φL = (1 + λL³)^(−2/3) = 0.5233.
  const double pi2 = std::numbers::pi * std::numbers::pi;
  const TLateralBuckling r = ComputeLateralBuckling(4, SomeSection(), 100, 20, 5, 1);
  EXPECT_NEAR(r.Ny, 82 * pi2, 1e-9);
  EXPECT_NEAR(r.Nz, (8200 * pi2 + 160000) / 225, 1e-9);
  EXPECT_NEAR(r.A0, -0.106, 1e-12);
  EXPECT_NEAR(r.Mcr, 95.04, 0.01);
  EXPECT_NEAR(r.LambdaL, 1.1796, 1e-4);
  EXPECT_NEAR(r.FiL, 0.5233, 1e-4);
}

TEST(LateralBucklingTable, ReductionFactorAtItsBorder) {
  EXPECT_EQ(LateralBucklingFactor(0.4), 1.0);
  EXPECT_LT(LateralBucklingFactor(0.4000001), 1.0);
  EXPECT_NEAR(LateralBucklingFactor(1.0), std::pow(2.0, -2.0 / 3.0), 1e-12);
}

}  // namespace
}  // namespace cellbeam
