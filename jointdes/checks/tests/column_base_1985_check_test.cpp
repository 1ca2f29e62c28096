// The checks of the 1985 column base: the compressed zone and the anchor
// force by the eccentricity, the tension cases, the bearing, the anchors'
// capacity and a force set without a compressed zone.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <tuple>
#include <vector>

#include "framecalc/kernel/testing/message_box_recorder.h"
#include "jointdes/checks/column_base_1985.h"
#include "jointdes/checks/testing/column_base_1985_fixtures.h"
#include "jointdes/checks/testing/column_base_fixtures.h"

namespace jointdes::checks {
namespace {

using testing::ColumnBase1985Fixture;

class ColumnBase1985Check : public ColumnBase1985Fixture, public ::testing::Test {
 protected:
  framecalc::kernel::testing::MessageBoxRecorder boxes;
};

TEST(ColumnBase1985Cubic, RootsByBranch) {
  // {A, B, C, L, x}
  const std::vector<std::tuple<double, double, double, double, double>> cases{
      {-3, 3, -9, 10, 3},           // p = 0: (x − 1)³ = 8, x = 1 + ∛8
      {-3, 3, -1, 10, 1},           // p = 0 and q = 0: (x − 1)³ = 0
      {-60, 1200, -8000, 10, 10},   // p = 0: x = 20, cut to L
      {0, 1, -2, 10, 1},            // one root, p > 0
      {0, -3, -4, 10, 2.195823345},  // one root, p < 0
      {1, -17, 15, 10, 3},          // roots −5, 1, 3: x1 = −5 fails, x2 = 3
      {1, -17, 15, 2, 1},           // x2 = 3 beyond L, x3 = 1
      {1, -17, 15, 0.5, 0.5},       // x3 = 1 cut to L
  };
  for (const auto& [A, B, C, L, x] : cases) {
    SCOPED_TRACE(::testing::Message() << A << " " << B << " " << C << " L " << L);
    EXPECT_NEAR(CompressedLengthRoot(A, B, C, L), x, 1e-6);
  }
  EXPECT_NEAR(ArcCosPositive(0.5), std::acos(0.5), 1e-12);
  EXPECT_NEAR(ArcCosPositive(1), 0, 1e-12);
}

TEST_F(ColumnBase1985Check, AnAxialForceBearsEvenlyOnTheWholePlate) {
  TPolaczPSo& base = Base(200, 300);  // b 280, L 600
  Check(base, 0, -500);
  EXPECT_DOUBLE_EQ(base.Eccentricity, 0);
  EXPECT_DOUBLE_EQ(base.CompressedLength, 600);
  EXPECT_DOUBLE_EQ(base.AnchorForce, 0);
  EXPECT_NEAR(base.BearingStress, 500.0 / (280 * 600) * 1000, 1e-9);  // 2.976
}

TEST_F(ColumnBase1985Check, TheSmallEccentricityEndsAtASixthOfLAndAThirdOfEs) {
  TPolaczPSo& base = Base(200, 300);
  base.AnchorEdge = 60;  // L/6 + es/3 = 100 + 20 = 120
  Check(base, 60, -500);  // e = 60/500 × 1000 = 120
  EXPECT_NEAR(base.Eccentricity, 120, 1e-9);
  EXPECT_DOUBLE_EQ(base.CompressedLength, 600);
  EXPECT_DOUBLE_EQ(base.AnchorForce, 0);
  // Triangular: 2 × 500 / (3 × 280 × (300 − 120)) × 1000 = 6.614
  EXPECT_NEAR(base.BearingStress, 2 * 500.0 / (3 * 280 * 180) * 1000, 1e-9);
  EXPECT_EQ(base.Pinned, 0);

  Check(base, 61, -500);  // e = 122: the cubic, x = 534.15, Z = 0.069
  EXPECT_NEAR(base.CompressedLength, 534.1498, 1e-3);
  EXPECT_NEAR(base.AnchorForce, 0.068991, 1e-5);
  EXPECT_NEAR(base.BearingStress, 6.687115, 1e-5);

  // Below L/6 the trapezoidal stress: e = 50, 500/(280 × 600) × (1 + 6 × 50/600) × 1000 = 4.464
  Check(base, 25, -500);
  EXPECT_NEAR(base.BearingStress, 500.0 / (280 * 600) * 1.5 * 1000, 1e-9);
}

TEST_F(ColumnBase1985Check, TensionBringsTheAnchorsInAndAMomentThatDominatesIsNotSolved) {
  TPolaczPSo& base = Base(200, 300);
  base.CalculateIn(context);
  base.AnchorEdge = 300;  // es ≥ L/2 becomes 300 − 1.5 × 16 = 276
  base.M1 = 1;
  base.N1 = 100;
  static_cast<void>(base.VerifyIn(context));
  EXPECT_DOUBLE_EQ(base.AnchorEdge, 276);
  EXPECT_DOUBLE_EQ(base.BearingStress, 0);
  // 1000 × 1 / (600 − 552) + 100/2 = 20.83 + 50
  EXPECT_NEAR(base.AnchorForce, 1000.0 / 48 + 50, 1e-9);
  EXPECT_NE(base.Status, kStatusBendingDominates);

  Check(base, 10, 100);  // 1000 × 10 / 48 = 208.3 > 50
  EXPECT_DOUBLE_EQ(base.AnchorForce, 0);
  EXPECT_EQ(base.Status, kStatusBendingDominates);

  Check(base, 5, 0);  // no axial force, a moment: 905
  EXPECT_EQ(base.Status, kStatusBendingDominates);
  Check(base, 0, 0);  // nothing at all
  EXPECT_DOUBLE_EQ(base.AnchorForce, 0);
  EXPECT_NE(base.Status, kStatusBendingDominates);
}

TEST_F(ColumnBase1985Check, AnM24HookHolds72kN) {
  TPolaczPSo& base = Base(200, 300);
  base.AnchorIndex = 8;
  base.Pinned = 1;  // Z = N/2 on one anchor a side
  Check(base, 0, 160);
  EXPECT_DOUBLE_EQ(base.AnchorForce, 80);
  EXPECT_EQ(base.Status, kStatusAnchorsTorn);
  Check(base, 0, 140);
  EXPECT_DOUBLE_EQ(base.AnchorForce, 70);
  EXPECT_NE(base.Status, kStatusAnchorsTorn);
}

TEST_F(ColumnBase1985Check, NoAnchorsInARowCountAsOne) {
  TPolaczPSo& base = Base(200, 300);
  base.TrapezT = 0;  // nothing sets the count
  base.AnchorsPerRow = 0;
  Check(base, 0, 80);
  EXPECT_EQ(base.AnchorsPerRow, 0);  // as stored
  EXPECT_EQ(base.AnchorCount(), 1);
  EXPECT_DOUBLE_EQ(base.AnchorForce, 40);  // 40 on one M16 hook: above No 32
  EXPECT_EQ(base.Status, kStatusAnchorsTorn);
}

TEST_F(ColumnBase1985Check, TheSpreadFactorIsAtMostTwo) {
  TPolaczPSo& base = Base(200, 300);
  // {l1, b1, h, factor}
  const std::vector<std::tuple<double, double, double, double>> cases{
      {0, 0, 500, 1},
      // √(min(800, 1100) × min(480, 780) / (600 × 280)) = √(384000/168000)
      {100, 100, 500, std::sqrt(384000.0 / 168000)},
      {5000, 5000, 10000, 2},
  };
  for (const auto& [l1, b1, h, factor] : cases) {
    base.FoundationL1 = l1;
    base.FoundationB1 = b1;
    base.FoundationH = h;
    Check(base, 0, -500);
    EXPECT_NEAR(base.BearingFactor, factor, 1e-9) << l1;
    EXPECT_NEAR(base.BearingStrength, 11.5 * factor, 1e-9);  // Rb of B20
  }
  // 5000 kN on 600 × 280 is 29.8 MPa, above 2 × 11.5.
  Check(base, 0, -5000);
  EXPECT_EQ(base.Status, kStatusBearing1985);
}

TEST_F(ColumnBase1985Check, NoCompressedZoneEndsTheCheckWithItsOwnStatus) {
  // Hammer-head M80 anchors 190 mm outside a 300 mm plate and e = 1282 mm:
  // the cubic's roots give no length within the plate.
  TPolaczPSo& base = Base(200, 150);
  testing::SetChannel(*base.Channel, 120, 55, 7, 9, 9);
  base.AnchorIndex = 27;
  base.AnchorEdge = -190;
  Check(base, 128.2, -100);
  EXPECT_DOUBLE_EQ(base.AnchorEdge, -190);
  EXPECT_EQ(base.AnchorsPerRow, 2);
  EXPECT_LE(base.CompressedLength, 0);
  EXPECT_EQ(base.Status, kStatusNoBearingZone);
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  EXPECT_EQ(boxes.Boxes()[0].text, "Brak rozwiązania!");
  // The next run asks again, and ends the same way, never with 870.
  Check(base, 128.2, -100);
  EXPECT_EQ(base.Status, kStatusNoBearingZone);
  EXPECT_EQ(boxes.Boxes().size(), 2u);
}

TEST_F(ColumnBase1985Check, TheAnchorageOfEachKind) {
  TPolaczPSo& base = Base(200, 300);
  testing::SetChannel(*base.Channel, 120, 55, 7, 9, 9);
  // Hook M16, lz 640: 640 × 2π × 16 × 0.9 × 0.001 = 57.9 kN ≥ No 32.
  Check(base, 0, -100);
  EXPECT_NEAR(base.AnchorageNzp, 640 * 2 * std::numbers::pi * 16 * 0.9 * 0.001, 1e-9);
  EXPECT_DOUBLE_EQ(base.AnchorageNzu, 0);
  // Plate anchor M24 (No 92, lz 500), a1 100: Nzt 500 × 300 × 0.9 × 0.001 = 135,
  // Nzd 2 × 100² × 11.5 × 0.001 = 230.
  base.AnchorIndex = 10;
  Check(base, 0, -100);
  EXPECT_DOUBLE_EQ(base.AnchorageNzp, 0);
  EXPECT_NEAR(base.AnchorageNzt, 135, 1e-9);
  EXPECT_NEAR(base.AnchorageNzd, 230, 1e-9);
  EXPECT_DOUBLE_EQ(base.AnchorageNzw, 0);
  // A small plate: Nzd 2 × 60² × 11.5 × 0.001 = 82.8 < 92.
  base.AnchorPlateA1 = 60;
  Check(base, 0, -100);
  EXPECT_EQ(base.Status, kStatusAnchorage1985);
  // Hammer-head M36: Nzu = 215 × 2 × 7 × (5 × 18 + 36) × 0.001 = 379.26 and
  // Nzd = 8 × 55 × 120 × 11.5 × 0.001 = 607.2, besides Nzw.
  base.AnchorIndex = 20;
  Check(base, 0, -100);
  EXPECT_NEAR(base.AnchorageNzu, 215 * 2 * 7 * (5 * 18 + 36) * 0.001, 1e-9);
  EXPECT_NEAR(base.AnchorageNzd, 8 * 55 * 120 * 11.5 * 0.001, 1e-9);
  EXPECT_GT(base.AnchorageNzw, 0);
  EXPECT_DOUBLE_EQ(base.AnchorageNzt, 0);
}

TEST(ColumnBase1985Anchors, TheTablesByIndex) {
  // {index, No, lz, Mss, projection}
  const std::vector<std::tuple<int, double, double, double, double>> rows{
      {6, 32, 640, 0.1, 50},     {7, 50, 800, 0.15, 55},      {8, 72, 960, 0.2, 60},
      {9, 115, 1200, 0.3, 70},   {10, 92, 500, 0.2, 60},      {11, 146, 650, 0.3, 70},
      {12, 212, 800, 0.5, 80},   {13, 291, 900, 0.8, 85},     {14, 383, 1000, 0.95, 90},
      {15, 457, 1100, 1.05, 95}, {16, 528, 1200, 1.1, 100},   {17, 695, 1400, 1.3, 110},
      {18, 899, 1600, 1.4, 120}, {19, 1129, 1800, 1.6, 130},  {20, 212, 800, 0.5, 80},
      {21, 291, 900, 0.8, 85},   {22, 383, 1000, 0.95, 90},   {23, 457, 1100, 1.05, 95},
      {24, 528, 1200, 1.1, 100}, {25, 695, 1400, 1.3, 110},   {26, 899, 1600, 1.4, 120},
      {27, 1129, 1800, 1.6, 130}, {5, 0, 0, 0, 0},            {28, 0, 0, 0, 0},
  };
  for (const auto& [index, no, lz, mss, projection] : rows) {
    EXPECT_DOUBLE_EQ(AnchorCapacityNo(index), no) << index;
    EXPECT_DOUBLE_EQ(AnchorageDepthLz(index), lz) << index;
    EXPECT_DOUBLE_EQ(AnchorTableMss(index), mss) << index;
    EXPECT_DOUBLE_EQ(AnchorProjectionPSo(index), projection) << index;
  }
}

}  // namespace
}  // namespace jointdes::checks
