// The base plate of the 1985 column base: the coefficient tables, the
// reduced spans of the plate fields, the anchor coefficient, the fields cut
// by walls and merged again, the light-base rule and the overhang rule.
#include <gtest/gtest.h>

#include <cmath>
#include <tuple>
#include <vector>

#include "designkernel/property_functions.h"
#include "designkernel/testing/wall_fixtures.h"
#include "jointdes/checks/column_base_1985.h"
#include "jointdes/checks/testing/column_base_1985_fixtures.h"

namespace jointdes::checks {
namespace {

using testing::ColumnBase1985Fixture;

constexpr std::uint8_t kTop = 1, kRight = 2, kBottom = 4, kLeft = 8;

TEST(ColumnBase1985Plate, CoefficientTables) {
  EXPECT_DOUBLE_EQ(PlateCoefTwoEdges(40, 100), 0.795);                       // below 0.5
  EXPECT_NEAR(PlateCoefTwoEdges(200, 150), 1.008 + 0.05 * 0.076 / 0.1, 1e-12);  // 0.75: 1.046
  EXPECT_NEAR(PlateCoefTwoEdges(100, 100), 1.187, 1e-12);
  EXPECT_DOUBLE_EQ(PlateCoefThreeEdges(40, 100), 0.866);
  EXPECT_NEAR(PlateCoefThreeEdges(55, 100), 0.6 + 0.05 * 0.066 / 0.1, 1e-12);   // 0.633
  EXPECT_NEAR(PlateCoefThreeEdges(120, 100), 0.8 + 0.3 * 0.02 / 0.1, 1e-12);    // 0.86
  EXPECT_NEAR(PlateCoefFourEdges(110, 100), 0.536 + 0.1 * 0.079 / 0.2, 1e-12);  // 0.5755
  EXPECT_NEAR(PlateCoefFourEdges(100, 190), 0.748 + 0.1 * 0.026 / 0.2, 1e-12);  // 0.761
  EXPECT_DOUBLE_EQ(PlateCoefFourEdges(100, 300), 0.866);
}

TEST(ColumnBase1985Plate, TheReducedSpansOfTheFields) {
  // {sx, sy, supported sides, span, length multiplied}
  const std::vector<std::tuple<double, double, std::uint8_t, double, double>> cases{
      {100, 200, kTop | kRight, 159, 200},                 // adjacent, 0.5: 0.795 × 200
      {90, 200, kTop | kRight, 155.7, 90},                 // adjacent, 0.45: 1.73 × 90
      {100, 220, kTop | kRight | kBottom | kLeft, 86.6, 100},   // four, 2.2: 0.866 × 100
      {100, 210, 15, 79.45, 100},                          // (0.774 + 0.1 × 0.041/0.2) × 100
      {300, 200, kTop | kRight | kLeft, 259.8, 300},       // three, free 300: min(259.8, 346)
      {90, 200, kTop | kRight | kLeft, 77.94, 90},         // three, free 90 (0.45): 0.866 × 90
      {200, 300, kTop | kRight | kBottom, 259.8, 300},     // three, free side along y
      {100, 200, kTop, 346, 200},                          // one: 1.73 × 200
      {100, 200, kTop | kBottom, 173.2, 200},              // two opposite: 0.866 × 200
  };
  for (const auto& [sx, sy, edges, span, e] : cases) {
    SCOPED_TRACE(::testing::Message() << sx << " × " << sy << " sides " << int(edges));
    const std::optional<FieldRating> r = RateBearingField({0, 0, sx, sy, edges});
    ASSERT_TRUE(r.has_value());
    EXPECT_NEAR(r->Span, span, 1e-9);
    EXPECT_NEAR(r->E, e, 1e-9);
  }
  EXPECT_FALSE(RateBearingField({0, 0, 100, 100, 0}).has_value());
}

TEST(ColumnBase1985Plate, TheLightBaseCoefficientByDepth) {
  EXPECT_DOUBLE_EQ(LightBaseCoefficient("HE 300 B", 300), 7.0);
  EXPECT_NEAR(LightBaseCoefficient("HE 330 B", 330), 7.05, 1e-12);
  EXPECT_NEAR(LightBaseCoefficient("HE 360 B", 360), 7.1, 1e-12);
  EXPECT_NEAR(LightBaseCoefficient("HE 600 B", 600), 9.1, 1e-12);  // 8.6 + 0.5 × 50/50
  EXPECT_DOUBLE_EQ(LightBaseCoefficient("IPE 300", 300), 8.0);
  EXPECT_DOUBLE_EQ(LightBaseCoefficient("I 300", 300), 0);
}

TEST(ColumnBase1985Plate, TheAnchorCoefficientOfAFieldHeldOnThreeSides) {
  // Free at larger y: u = 50, v = 20 + 50 = 70, e = 100;
  // 2 × 50/70 + 2 × 100/50 = 5.43 against 50/70 + (70/50)(700/70 − 3) = 10.51.
  const BearingStrip field{0, 0, 100, 100, kRight | kBottom | kLeft};
  const std::optional<AnchorRating> r = RateAnchorField(field, {0, 20});
  ASSERT_TRUE(r.has_value());
  EXPECT_NEAR(r->Coef, 100.0 / 70 + 4, 1e-12);
  EXPECT_DOUBLE_EQ(r->U, 50);
  EXPECT_DOUBLE_EQ(r->V, 70);
  EXPECT_DOUBLE_EQ(r->E, 100);
  EXPECT_FALSE(RateAnchorField(field, {0, 50}).has_value());  // on the edge, not inside
  EXPECT_FALSE(RateAnchorField({0, 0, 100, 100, kTop | kBottom}, {0, 20}).has_value());
}

TEST(ColumnBase1985Plate, AWallCutsAFieldOrSupportsItsSide) {
  // A wall through the whole height cuts the field in two.
  std::vector<BearingStrip> fields{{0, 0, 100, 200, 0}};
  SplitFieldsByWall(fields, MakeBaseWall(0, -150, 0, 150, 10));
  ASSERT_EQ(fields.size(), 2u);
  EXPECT_DOUBLE_EQ(fields[0].X, -25);
  EXPECT_DOUBLE_EQ(fields[0].Dx, 50);
  EXPECT_EQ(fields[0].Edges, kRight);
  EXPECT_DOUBLE_EQ(fields[1].X, 25);
  EXPECT_EQ(fields[1].Edges, kLeft);

  // Reaching in by 5 mm, within max(10, 5 % of 200): nothing changes.
  fields = {{0, 0, 100, 200, 0}};
  SplitFieldsByWall(fields, MakeBaseWall(0, 95, 0, 300, 10));
  ASSERT_EQ(fields.size(), 1u);
  EXPECT_DOUBLE_EQ(fields[0].Dy, 200);

  // Reaching in by 50 mm through the upper side: the part beside the wall
  // goes on and is cut at the wall; the field keeps the part below.
  fields = {{0, 0, 100, 200, kTop}};
  SplitFieldsByWall(fields, MakeBaseWall(0, 50, 0, 300, 10));
  ASSERT_EQ(fields.size(), 3u);
  EXPECT_DOUBLE_EQ(fields[0].Y, -25);  // y −100 .. 50, without the top support
  EXPECT_DOUBLE_EQ(fields[0].Dy, 150);
  EXPECT_EQ(fields[0].Edges, 0);
  EXPECT_DOUBLE_EQ(fields[1].X, -25);  // y 50 .. 100, left of the wall
  EXPECT_DOUBLE_EQ(fields[1].Y, 75);
  EXPECT_EQ(fields[1].Edges, kTop | kRight);
  EXPECT_DOUBLE_EQ(fields[2].X, 25);
  EXPECT_EQ(fields[2].Edges, kTop | kLeft);

  // A wall along the upper side supports it.
  fields = {{0, 0, 100, 200, 0}};
  SplitFieldsByWall(fields, MakeBaseWall(-60, 102, 60, 102, 5));
  ASSERT_EQ(fields.size(), 1u);
  EXPECT_EQ(fields[0].Edges, kTop);
}

TEST(ColumnBase1985Plate, FieldsOfOneWidthWithNoSupportBetweenBecomeOne) {
  std::vector<BearingStrip> fields{{0, 50, 100, 100, kRight | kLeft | kTop}, {0, -50, 100, 100, kRight | kLeft}};
  MergePlateFields(fields);
  ASSERT_EQ(fields.size(), 1u);
  EXPECT_DOUBLE_EQ(fields[0].Y, 0);
  EXPECT_DOUBLE_EQ(fields[0].Dy, 200);
  EXPECT_EQ(fields[0].Edges, kRight | kLeft | kTop);

  // A support between them keeps them apart; so do unequal side supports.
  fields = {{0, 50, 100, 100, kBottom}, {0, -50, 100, 100, kTop}};
  MergePlateFields(fields);
  EXPECT_EQ(fields.size(), 2u);
  fields = {{0, 50, 100, 100, kRight}, {0, -50, 100, 100, kLeft}};
  MergePlateFields(fields);
  EXPECT_EQ(fields.size(), 2u);
}

class ColumnBase1985PlateCheck : public ColumnBase1985Fixture, public ::testing::Test {};

TEST_F(ColumnBase1985PlateCheck, ALightBaseOnAnHEColumn) {
  auto section = designkernel::testing::FixtureSection({{.shape = 'I', .h = 300, .s = 300, .g = 11, .t = 19}});
  section->Profiles.front()->FNazwa = "HE 300 B";
  section->MinX = section->MinY = -150;
  section->MaxX = section->MaxY = 150;
  section->Area = 149;
  section->Jx = 25170;
  TPolaczPSo& base = BaseOn(std::move(section));
  ASSERT_EQ(base.RolledIColumn, 1);
  base.TrapezT = 0;
  Check(base, 0, -1000);
  EXPECT_EQ(base.LightBase, 1);
  EXPECT_DOUBLE_EQ(base.LightCoef, 7.0);
  // σ = 1000 / (380 × 600) × 1000 = 4.386; 1.7 √(300 × 300 × σ / 7 / fd(20))
  const double sigma = 1000.0 / (380 * 600) * 1000;
  const double fd = designkernel::SteelFd(st3s, 20);
  EXPECT_NEAR(base.PlateTMinLight, 1.7 * std::sqrt(300 * 300 * sigma / 7 / fd), 1e-9);
  EXPECT_EQ(base.Status, kStatusPlateTooThin1985);
  // A moment makes it a general base.
  Check(base, 5, -1000);
  EXPECT_EQ(base.LightBase, 0);
  EXPECT_FALSE(base.PlateFields.empty());
}

TEST_F(ColumnBase1985PlateCheck, WithoutPlatesOneAnchorASideCannotBeChecked) {
  TPolaczPSo& base = Base(200, 300);
  base.TrapezT = 0;
  Check(base, 0, -100);
  EXPECT_DOUBLE_EQ(base.AnchorHalfSpacing, 0);
  EXPECT_DOUBLE_EQ(base.AnchorFieldB, 150);  // (600 − 300)/2
  EXPECT_DOUBLE_EQ(base.PlateTMinOverhang, 0);
  EXPECT_EQ(base.Status, kStatusBadBase);

  // Two anchors 60 apart each side, 80 from the edge, in tension:
  // Z = 100/2 = 50 kN a side, 25 an anchor; 2.2 √(0.001 × 25 × (150 − 80) / (fd × 2 × 30)) × 1000.
  base.AnchorsPerRow = 2;
  base.AnchorHalfSpacing = 30;
  base.AnchorEdge = 80;
  base.Pinned = 0;
  base.CalculateIn(context);
  base.N1 = 100;
  base.M1 = 0;
  static_cast<void>(base.VerifyIn(context));
  const double fd = designkernel::SteelFd(st3s, 20);
  EXPECT_NEAR(base.PlateTMinOverhang, 2.2 * std::sqrt(0.001 * 25 * 70 / (fd * 2 * 30)) * 1000, 1e-9);
  EXPECT_DOUBLE_EQ(base.PlateTMinBearing, 0);  // no pressure in tension
  EXPECT_NE(base.Status, kStatusBadBase);
}

TEST_F(ColumnBase1985PlateCheck, TheFieldsOfABaseWithPlatesAndTheGoverningOne) {
  // A flat bar is one wall 200 thick: the footprint and the fields above and
  // below it join into one strip held by the plates at x = ±100; the strips
  // outside are held by one plate each (and the left one by the wall, which
  // reaches it within its thickness).
  TPolaczPSo& base = Base(200, 300);
  Check(base, 0, -500);
  ASSERT_EQ(base.PlateFields.size(), 3u);
  double area = 0;
  for (const BearingStrip& f : base.PlateFields) area += f.Dx * f.Dy;
  EXPECT_NEAR(area, 280 * 600, 1e-6);  // the fields cover the plate
  const BearingStrip* governing = base.Governing();
  ASSERT_NE(governing, nullptr);
  EXPECT_DOUBLE_EQ(governing->Dx, 200);
  EXPECT_DOUBLE_EQ(governing->Dy, 600);
  EXPECT_NEAR(base.FieldReducedSpan, 0.866 * 200, 1e-9);  // held on two opposite sides
  EXPECT_DOUBLE_EQ(base.FieldSupports, 2);
  EXPECT_DOUBLE_EQ(base.FieldSpan, 200);
  // No field round the anchors is held on three sides.
  EXPECT_DOUBLE_EQ(base.AnchorFieldCoef, 1e20);
  EXPECT_DOUBLE_EQ(base.PlateTMinAnchor, 0);
  EXPECT_NEAR(base.PlateTMinBearing,
              std::sqrt(base.BearingStress / designkernel::SteelFd(st3s, 20)) * base.FieldReducedSpan, 1e-9);
}

TEST_F(ColumnBase1985PlateCheck, AnAnchorBetweenThePlatesBeyondAnIColumnsFlange) {
  // HE 300: the flanges hold the field above the column at y = 150, the
  // trapezoid plates at x = ±150; the anchor stands at (0, 300 − 32).
  auto section = designkernel::testing::FixtureSection({{.shape = 'I', .h = 300, .s = 300, .g = 11, .t = 19}});
  section->Profiles.front()->FNazwa = "HE 300 B";
  section->MinX = section->MinY = -150;
  section->MaxX = section->MaxY = 150;
  section->Area = 149;
  section->Jx = 25170;
  TPolaczPSo& base = BaseOn(std::move(section));
  Check(base, 0, 100);  // tension: Z = 50 kN on the one anchor of a side
  EXPECT_EQ(base.LightBase, 0);
  EXPECT_DOUBLE_EQ(base.AnchorForce, 50);
  // u = 150, v = 268 − 150 = 118, e = 150: 2 × 150/118 + 2 × 150/150 = 4.54
  EXPECT_NEAR(base.AnchorFieldCoef, 300.0 / 118 + 2, 1e-9);
  EXPECT_DOUBLE_EQ(base.AnchorFieldA1, 150);
  EXPECT_DOUBLE_EQ(base.AnchorFieldB1, 118);
  EXPECT_DOUBLE_EQ(base.AnchorFieldB, 150);
  const double fd = designkernel::SteelFd(st3s, 20);
  EXPECT_NEAR(base.PlateTMinAnchor, 2.2 * std::sqrt(0.001 * 50 / (300.0 / 118 + 2) / fd) * 1000, 1e-9);
  EXPECT_DOUBLE_EQ(base.PlateTMinBearing, 0);  // no pressure in tension
}

}  // namespace
}  // namespace jointdes::checks
