/*
 * Pins wind coefficients to fixed expected values, first for free functions that take plain
 * numbers and then for the WindModel that ties them together. The function tests probe table
 * points, values between them and both sides of the thresholds where a rule changes. The panel
 * tests set a model's fields, call UpdateCoefficients or a click, set or rotate function, and read
 * back the fields it changed. They carry one model through several steps, so the order of their
 * statements matters.
 */
#include "loadcat/wind/coefficients.h"

#include <gtest/gtest.h>

#include <cmath>

namespace loadcat::wind {
namespace {

// Absolute tolerance, finer than the smallest step the threshold tables tell apart: 0.00008,
// between -0.9 and -0.90008. Some checks against rounded values, such as -0.586, pass a wider one.
constexpr float kTol = 1e-5f;

TEST(BuildingCoefficients, ClosedBuilding) {
  struct Case {
    float B, L, H;
    float windward, leeward, side;
  };
  // Rows are B, L, H, while BuildingCz takes B, H, L after the surface. In the fourth row B/L = 2
  // lies between 0.5 (third row, leeward -0.8) and 4 (second row, -0.3). The line joining them
  // rises 1/7 per unit, so the result is -0.8 + 1.5/7 = -0.586.
  const Case cases[] = {
      {10, 10, 10, 0.7f, -0.35f, -0.6f},
      {40, 10, 100, 0.8f, -0.3f, -0.5f},
      {10, 20, 50, 0.8f, -0.8f, -1.0f},
      {20, 10, 50, 0.8f, -0.8f + 1.5f / 7, -1.0f + 1.5f / 7},
      {10, 10, 20, 0.7f, -0.35f, -0.6f},  // H = 2 max(B, L) counts as low
  };
  for (const auto& c : cases) {
    // Unqualified testing finds the gtest namespace only while no loadcat::wind::testing is
    // visible. sample_models.h declares one, so including it here would stop the lookup there,
    // where Message does not exist.
    SCOPED_TRACE(testing::Message() << c.B << " " << c.L << " " << c.H);
    EXPECT_NEAR(BuildingCz(0, c.B, c.H, c.L), c.windward, kTol);
    EXPECT_NEAR(BuildingCz(1, c.B, c.H, c.L), c.leeward, kTol);
    EXPECT_NEAR(BuildingCz(2, c.B, c.H, c.L), c.side, kTol);
    EXPECT_EQ(BuildingCz(3, c.B, c.H, c.L), 0.0f);
  }
  EXPECT_NEAR(BuildingCz(1, 20, 50, 10), -0.586f, 0.0005f);
}

TEST(RoofCoefficients, MonoPitch) {
  EXPECT_NEAR(MonoPitchRoofCz(1, 1, 1, 10), -0.9f, kTol);
  EXPECT_NEAR(MonoPitchRoofCz(1, 1, 2, 10), -0.4f, kTol);
  // In variant 1 the first half climbs 0.04 per degree from -0.9 at 20° to 0.7 at 60°, which gives
  // -0.9 + 10 · 0.04 = -0.5 here.
  EXPECT_NEAR(MonoPitchRoofCz(1, 1, 1, 30), -0.5f, kTol);
  EXPECT_NEAR(MonoPitchRoofCz(1, 1, 2, 30), 0.0f, kTol);
  EXPECT_NEAR(MonoPitchRoofCz(1, 2, 1, 30), 0.4f, kTol);
  EXPECT_NEAR(MonoPitchRoofCz(1, 2, 2, 5), 0.0f, kTol);
  // With the direction reversed, variant 2 yields the same -0.5 that variant 1 has at 30° above.
  EXPECT_NEAR(MonoPitchRoofCz(-1, 2, 1, 30), -0.5f, kTol);
  EXPECT_NEAR(MonoPitchRoofCz(-1, 1, 2, 60), -0.5f, kTol);
  EXPECT_NEAR(MonoPitchRoofCz(1, 1, 1, 60), 0.7f, kTol);
}

TEST(RoofCoefficients, DuoPitch) {
  EXPECT_EQ(DuoPitchRoofCz(2, 1, 5, 10, 10), 0.0f);
  EXPECT_NEAR(DuoPitchRoofCz(2, 1, 5, 10, 60), 0.7f, kTol);
  // Variant 2 jumps from 0 to 0.1 at 20° and then climbs 0.015 per degree: 0.1 + 10 · 0.015 =
  // 0.25.
  EXPECT_NEAR(DuoPitchRoofCz(2, 1, 5, 10, 30), 0.25f, kTol);
  EXPECT_NEAR(DuoPitchRoofCz(1, 1, 5, 10, 10), -0.9f, kTol);
  // Variant 1 climbs 0.045 per degree from -0.9 at 20° and reaches 0 at 40°.
  EXPECT_NEAR(DuoPitchRoofCz(1, 1, 5, 10, 30), -0.45f, kTol);
  EXPECT_EQ(DuoPitchRoofCz(1, 1, 5, 10, 45), 0.0f);
  // Here d = 30/10 = 3 is above 2, and the value becomes -0.9 - 0.08 · (3 - 2) = -0.98.
  EXPECT_NEAR(DuoPitchRoofCz(1, 1, 30, 10, 15), -0.98f, kTol);
  EXPECT_NEAR(DuoPitchRoofCz(2, 2, 30, 10, 15), -0.5f, kTol);
  EXPECT_NEAR(DuoPitchRoofCz(1, 2, 30, 10, 25), -0.4f, kTol);
}

// Each threshold of the pitched-roof rules, on it and a hundredth of a
// degree (or of d) to either side: sums in single precision land just
// beside the thresholds and must not flip the rule.
TEST(RoofCoefficients, PitchedRoofThresholdsFromBothSides) {
  struct Duo {
    int variant, slope;
    float wall, L, alpha, cz;
  };
  // The limit on d is strict. At 15°, wall 20 with L 10 gives d = 2 and still 0 in variant 2,
  // while d = 2.001 gives -0.9 - 0.08 · 0.001 = -0.90008.
  const Duo duo[] = {
      {2, 1, 5, 10, 19.99f, 0.0f},     {2, 1, 5, 10, 20, 0.1f},        {2, 1, 5, 10, 20.01f, 0.10015f},
      {2, 1, 5, 10, 59.99f, 0.69985f}, {2, 1, 5, 10, 60, 0.7f},        {2, 1, 5, 10, 67.5f, 0.7f},
      {1, 1, 5, 10, 39.99f, -0.00045f}, {1, 1, 5, 10, 40, 0.0f},       {1, 1, 5, 10, 40.01f, 0.0f},
      {1, 1, 5, 10, 19.99f, -0.9f},    {1, 1, 5, 10, 20.01f, -0.89955f},
      {1, 1, 30, 10, 20, -0.98f},      {1, 1, 30, 10, 20.01f, -0.89955f},  // d > 2 holds up to 20°
      {2, 1, 19.99f, 10, 15, 0.0f},    {2, 1, 20, 10, 15, 0.0f},       {2, 1, 20.01f, 10, 15, -0.90008f},
  };
  for (const Duo& c : duo) {
    SCOPED_TRACE(testing::Message() << "duo " << c.variant << " " << c.slope << " " << c.wall << " " << c.alpha);
    EXPECT_NEAR(DuoPitchRoofCz(c.variant, c.slope, c.wall, c.L, c.alpha), c.cz, kTol);
  }
  struct Mono {
    int direction, variant, half;
    float alpha, cz;
  };
  // A hundredth of a degree changes the result by 0.0002 just above 7.5° and 10°, and by 0.0004
  // just above 20°, so kTol can tell which side of the threshold was used.
  const Mono mono[] = {
      {1, 2, 1, 9.99f, 0.0f},    {1, 2, 1, 10, 0.0f},       {1, 2, 1, 10.01f, 0.0002f},
      {1, 1, 1, 19.99f, -0.9f},  {1, 1, 1, 20, -0.9f},      {1, 1, 1, 20.01f, -0.8996f},
      {1, 1, 2, 7.49f, -0.45f},  {1, 1, 2, 7.5f, -0.45f},   {1, 1, 2, 7.51f, -0.4498f},
      {-1, 2, 1, 20.01f, -0.8996f},
  };
  for (const Mono& c : mono) {
    SCOPED_TRACE(testing::Message() << "mono " << c.direction << " " << c.variant << " " << c.half << " " << c.alpha);
    EXPECT_NEAR(MonoPitchRoofCz(c.direction, c.variant, c.half, c.alpha), c.cz, kTol);
  }
}

TEST(RoofCoefficients, Arched) {
  EXPECT_NEAR(ArchedRoofCz(1, 1, 0, 0.1f), -0.9f, kTol);
  EXPECT_NEAR(ArchedRoofCz(1, 1, 0, 0.25f), -0.3f, kTol);
  EXPECT_EQ(ArchedRoofCz(1, 1, 0, 0.35f), 0.0f);
  EXPECT_NEAR(ArchedRoofCz(2, 1, 0, 0.4f), 0.7f, kTol);
  // Half the value at 0.4, in line with a straight rise of 3.5 per unit from 0 at 0.2.
  EXPECT_NEAR(ArchedRoofCz(2, 1, 0, 0.3f), 0.35f, kTol);
  EXPECT_EQ(ArchedRoofCz(2, 1, 0, 0.15f), 0.0f);
  EXPECT_NEAR(ArchedRoofCz(1, 2, 0, 0.05f), -0.6f, kTol);
  EXPECT_NEAR(ArchedRoofCz(1, 2, 0, 0.6f), -1.2f, kTol);
  EXPECT_NEAR(ArchedRoofCz(2, 2, 0, 0.3f), -0.9f, kTol);
  EXPECT_NEAR(ArchedRoofCz(2, 3, 0, 0.3f), -0.4f, kTol);
}

TEST(RoofCoefficients, SkylightAndStepped) {
  // b = 4, B = 20: the lower roofs are wider than the skylight.
  EXPECT_NEAR(SkylightRoofCz(1, 1, 10, 4, 8, 20, 5), -0.6f, kTol);
  EXPECT_NEAR(SkylightRoofCz(1, 2, 10, 4, 8, 20, 5), 0.7f, kTol);
  // This pair and the next differ only in the sixth argument: 7.5 gives suction on both surfaces,
  // 10 gives pressure.
  EXPECT_NEAR(SkylightRoofCz(1, 1, 10, 10, 5, 7.5f, 5), -0.2f, kTol);
  EXPECT_NEAR(SkylightRoofCz(1, 2, 10, 10, 5, 7.5f, 5), -0.5f, kTol);
  EXPECT_NEAR(SkylightRoofCz(1, 1, 10, 10, 5, 10, 5), 0.2f, kTol);
  EXPECT_NEAR(SkylightRoofCz(1, 2, 10, 10, 5, 10, 5), 0.7f, kTol);
  EXPECT_NEAR(SkylightRoofCz(2, 2, 10, 10, 5, 10, 5), 0.4f, kTol);
  EXPECT_EQ(SkylightRoofCz(2, 5, 10, 10, 5, 10, 5), 0.0f);
  for (int surface = 1; surface <= 2; ++surface) EXPECT_NEAR(SteppedRoofCz(surface, -1, 10, 10, 5, 5, 9), -0.4f, kTol);
  // q = 9/5. The rule changes at this point: q - 1.7 would give 0.1 instead of 0.12.
  EXPECT_NEAR(SteppedRoofCz(1, 1, 10, 10, 5, 5, 9), 0.12f, kTol);          // q = 1.8
  EXPECT_NEAR(SteppedRoofCz(1, 1, 10, 10, 5, 5, 8.995f), 0.099f, 0.0005f); // just below: q − 1.7
  EXPECT_NEAR(SteppedRoofCz(1, 1, 35, 10, 5, 5, 5), 0.7f, kTol);
}

// With 0 as first argument, the third picks 0.04, 0.06 or 0.1, and the second makes no difference
// between 10 and 0. With 1 as first argument the angle counts too, and a negative angle gives
// exactly 0.
TEST(HallCoefficients, Tangential) {
  EXPECT_NEAR(HallCt(0, 10, 1, 0), 0.04f, kTol);
  EXPECT_NEAR(HallCt(0, 10, 2, 0), 0.06f, kTol);
  EXPECT_NEAR(HallCt(0, 10, 3, 0), 0.1f, kTol);
  EXPECT_NEAR(HallCt(0, 0, 3, 0), 0.1f, kTol);
  EXPECT_NEAR(HallCt(1, 10, 2, 30), 0.05f, kTol);
  EXPECT_NEAR(HallCt(1, 10, 2, 75), 0.09f, kTol);
  EXPECT_NEAR(HallCt(1, 10, 2, 120), 0.1f, kTol);
  EXPECT_EQ(HallCt(1, 10, 2, -5), 0.0f);
}

TEST(CanopyCoefficients, MonoAndDuo) {
  EXPECT_EQ(MonoCanopyCp(1, 1, 37), 2.0f);
  EXPECT_EQ(MonoCanopyCp(-1, 1, 5), -2.0f);
  EXPECT_EQ(MonoCanopyCp(1, 2, 0), 0.0f);
  // In variant 1, reversing the sign of the pitch reverses the sign of the coefficient: -1.4 at
  // 10°, 1.4 at -10°.
  EXPECT_NEAR(DuoCanopyCp(1, 1, 10), -1.4f, kTol);
  EXPECT_NEAR(DuoCanopyCp(1, 1, -10), 1.4f, kTol);
  EXPECT_NEAR(DuoCanopyCp(2, 1, 10), 0.6f, kTol);
  EXPECT_NEAR(DuoCanopyCp(1, 2, 20), 0.5f, kTol);
  EXPECT_EQ(DuoCanopyCp(1, 2, -30), 0.0f);
  EXPECT_NEAR(DuoCanopyCp(1, 1, 25), -2.0f, kTol);
  EXPECT_NEAR(DuoCanopyCp(1, 1, -25), 2.0f, kTol);
}

TEST(GalleryAndCircular, Coefficients) {
  EXPECT_EQ(GalleryCz(1), 0.8f);
  EXPECT_EQ(GalleryCz(2), -0.8f);
  EXPECT_EQ(GalleryCz(3), -1.6f);
  EXPECT_EQ(GalleryCz(4), -1.4f);
  // Code 7 is outside the 1 to 4 checked above and gets the same value as surface 1.
  EXPECT_EQ(GalleryCz(7), 0.8f);
  EXPECT_NEAR(CircularCz(0), 1.0f, kTol);
  EXPECT_NEAR(CircularCz(90), -1.266f, 0.0005f);
  EXPECT_NEAR(CircularCz(180), 0.40f, 0.005f);
  // Exact equality on purpose: the sign of the angle must have no effect at all, so mirrored
  // points agree to the last bit.
  EXPECT_EQ(CircularCz(-30), CircularCz(30));
}

TEST(CylinderCoefficients, WallRoofAndInternal) {
  EXPECT_NEAR(CylinderCz(1, 1, 10, 10, 10, 0), 1.0f, kTol);
  EXPECT_NEAR(CylinderCz(1, 1, 10, 10, 10, 180), -0.3666f, kTol);
  EXPECT_NEAR(CylinderCz(2, 1, 10, 10, 10, 0), -1.0f, kTol);
  EXPECT_NEAR(CylinderCz(2, 1, 5, 10, 5, 0), -0.65f, kTol);
  EXPECT_NEAR(CylinderCz(2, 1, 30, 10, 30, 0), -1.1f, kTol);
  EXPECT_NEAR(CylinderCz(2, 4, 20, 10, 8, 0), -0.75f, kTol);
  EXPECT_NEAR(CylinderCz(3, 4, 20, 10, 8, 0), -0.6f, kTol);
  EXPECT_NEAR(CylinderCz(3, 4, 15, 10, 8, 0), -0.8f, kTol);
  // The first argument is a mask in which a cleared bit means an open side: 14 opens side 1, 12
  // opens sides 1 and 2, 15 opens none. With 12 the proportions decide as well: 10 and 4 give 0,
  // 10 and 5 give -0.4.
  EXPECT_NEAR(CylinderCw(14, 10, 10), -0.8f, kTol);
  EXPECT_EQ(CylinderCw(12, 10, 4), 0.0f);
  EXPECT_NEAR(CylinderCw(12, 10, 5), -0.4f, kTol);
  EXPECT_EQ(CylinderCw(15, 10, 5), 0.0f);
}

TEST(LatticeCoefficients, PlaneAndSpatial) {
  EXPECT_NEAR(PlaneTrussCx(true, true, 0.1f), 1.12f, kTol);
  EXPECT_NEAR(PlaneTrussCx(true, true, 0.3f), 0.96f, kTol);
  EXPECT_NEAR(PlaneTrussCx(true, false, 0.9f), 0.945f, kTol);
  EXPECT_NEAR(PlaneTrussCx(false, false, 0.1f), 2 - 0.133f, kTol);
  EXPECT_NEAR(PlaneTrussCx(false, false, 1.0f), 2.0f, kTol);
  EXPECT_NEAR(TriangularLatticeCx(true, true, 0.15f), 1.8f, kTol);
  EXPECT_NEAR(TriangularLatticeCx(true, false, 0.15f), 1.3f, kTol);
  EXPECT_NEAR(TriangularLatticeCx(false, false, 0.25f), 2.5f, kTol);
  EXPECT_NEAR(RectangularLatticeCx(false, false, 1, 1, 0.1f), 3.534f, kTol);
  // Reversing the direction multiplies the coefficient by 1.14.
  EXPECT_NEAR(RectangularLatticeCx(false, false, -1, 1, 0.1f), 3.534f * 1.14f, 1e-4f);
  EXPECT_NEAR(RectangularLatticeCx(true, true, 1, 2, 0.5f), 1.5f, kTol);
}

TEST(LatticeCoefficients, Shielding) {
  EXPECT_NEAR(ShieldingFactor(6.0f, 0.7f), 0.5f, kTol);
  // at05, at1 and at2 rebuild the table points 0.5, 1 and 2 for φ = 0.2, giving 0.667, 0.85 and
  // 0.9. A ratio of 0.75 lies halfway between the first two, hence 0.758.
  const float at05 = 1.2f - 2.6666666666666667f * 0.2f;
  const float at1 = 1.2f - 1.75f * 0.2f;
  EXPECT_NEAR(ShieldingFactor(0.75f, 0.2f), (at05 + at1) / 2, kTol);
  // c = 3.004 lies near 3, which is no table point: interpolated from 1 to 2.
  const float at2 = 1.2f - 1.5f * 0.2f;
  EXPECT_NEAR(ShieldingFactor(1.502f, 0.2f), at1 + (at2 - at1) * 0.502f, kTol);

  // φ = FF / (F · L) = 2 / 10 = 0.2. At B2 = 6.01 the 1.5 of CxPrev comes through unreduced; at
  // 0.49 the result is exactly 0.
  WindModel m;
  m.TypeId = 820;
  m.F = 1;
  m.L = 10;
  m.FF = 2;
  m.CxPrev = 1.5;
  m.B2 = 6.01;
  UpdateCoefficients(m);
  EXPECT_NEAR(m.Cx, 1.5, kTol);
  m.B2 = 0.49;
  UpdateCoefficients(m);
  EXPECT_EQ(m.Cx, 0.0);
}

TEST(PlateCoefficients, FlatCurvedRound) {
  EXPECT_NEAR(FlatPlateCp(true, 2, 15), 1.55f, kTol);
  // Must give the value of table point 20. A straight line from 1.6 at 20 to 1.7 at 30 would give
  // 1.60004, which kTol rejects.
  EXPECT_NEAR(FlatPlateCp(true, 2, 20.004f), 1.6f, kTol);
  // Interpolated between 1.7 at 30 and 2.0 at 1000: 470 = 500 - 30 and 970 = 1000 - 30.
  EXPECT_NEAR(FlatPlateCp(true, 2, 500), 1.7f + 0.3f * 470 / 970, kTol);
  EXPECT_NEAR(FlatPlateCp(true, 2, 0.5f), 1.8f, kTol);
  EXPECT_NEAR(FlatPlateCp(true, 2, 2000), 2.0f, kTol);
  EXPECT_NEAR(FlatPlateCp(false, 2, 10), 1.5f, 1e-5f);
  EXPECT_NEAR(FlatPlateCp(false, 2, 25), 1.4f, kTol);
  EXPECT_NEAR(FlatPlateCp(true, 1, 25), 2.0f, kTol);
  EXPECT_NEAR(FlatPlateCp(false, 1, 25), 1.4f, kTol);
  EXPECT_NEAR(CurvedPlateCp(1, 2), 1.4f, kTol);
  EXPECT_NEAR(CurvedPlateCp(-1, 2), 0.7f, kTol);
  EXPECT_NEAR(CurvedPlateCp(1, 20), 1.85f, kTol);
  EXPECT_NEAR(CurvedPlateCp(-1, 20), 1.0f, kTol);
  EXPECT_EQ(RoundPlateCx(5), 0.0f);
  EXPECT_EQ(RoundPlateCx(3), 0.4f);
}

TEST(ElementCoefficients, TubeSectionFlag) {
  long double wsp = 0;
  // TubeCx reports through wsp and lambda. Starting lambda at -1, a value no slenderness has,
  // shows whether a call wrote it; it is reset before the second call for the same reason.
  long double lambda = -1;
  EXPECT_NEAR(TubeCx(1, 1, 1.0f, 0.1f, 1.0f, wsp, lambda), 0.8075f, kTol);
  EXPECT_EQ(wsp, 1.0L);
  EXPECT_NEAR(static_cast<double>(lambda), 10.0, 1e-5);
  lambda = -1;
  TubeCx(1, 3, 1.0f, 0.1f, 1.0f, wsp, lambda);
  EXPECT_EQ(lambda, -1.0L);  // no reduction for an element held at both ends
  EXPECT_NEAR(TubeCx(4, 3, 0.5f, 0.1f, 1.0f, wsp, lambda), 1.3f, kTol);
  EXPECT_NEAR(SectionCx(1, -1, 2, 0.1f, 2.0f, lambda), 2.172f, 0.0005f);
  // 40 is twice 2.0/0.1, whereas the first tube call gets the plain ratio 1.0/0.1 = 10.
  EXPECT_NEAR(static_cast<double>(lambda), 40.0, 1e-4);
  EXPECT_EQ(*FlagCx(2, 50, 1), 1.6f);
  EXPECT_NEAR(*FlagCx(1, 1, 1), 0.03f + 0.65f / 1.2f, kTol);
  // FlagCx returns an empty optional when it has no coefficient. For first argument 1 that holds
  // at 13 and 20, while first argument 2 still has a value at 50.
  EXPECT_FALSE(FlagCx(1, 13, 1).has_value());
  EXPECT_FALSE(FlagCx(1, 20, 1).has_value());
}

TEST(CoveringCoefficients, EdgeStrips) {
  EXPECT_EQ(CoveringEdgeCz(1), -1.2f);
  EXPECT_EQ(CoveringEdgeCz(2), -2.0f);
  struct Case {
    float B, L, b, wall, roof;
  };
  // The roof widths fit a tenth of b held between 1 and 2: 8 is raised to 1, 25 is cut to 2, and
  // 14 gives 1.4.
  const Case cases[] = {{6, 30, 8, 2.0f, 1.0f}, {30, 40, 25, 4.0f, 2.0f}, {15, 50, 14, 3.0f, 1.4f}};
  for (const auto& c : cases) {
    EXPECT_NEAR(WallStripWidth(c.B, c.L), c.wall, kTol);
    EXPECT_NEAR(RoofStripWidth(c.b), c.roof, kTol);
  }
}

TEST(CoefficientPanel, InternalPressureAndOpenings) {
  // Same mask as for cylinders, with four sides: 11 opens side 3, 7 side 4, 14 side 1 and 12 sides
  // 1 and 2.
  EXPECT_EQ(InternalCw(11, 5, 10), 0.7f);
  EXPECT_EQ(InternalCw(11, 10, 5), 0.7f);
  EXPECT_EQ(InternalCw(7, 10, 10), -0.35f);
  EXPECT_EQ(InternalCw(14, 10, 5), -0.7f);
  EXPECT_EQ(InternalCw(12, 10, 5), 0.0f);

  WindModel m;
  m.TypeId = 100;
  ClickOpening(m, 3);
  EXPECT_EQ(m.Openings, 11u);
  ClickOpening(m, 3);
  EXPECT_EQ(m.Openings, 15u);

  m.TypeId = 600;
  // For type 600, side 2 is open only together with side 1. Opening side 2 from 15 opens both
  // (12), and closing side 1 from 12 closes both (15). Side 1 may be open alone (14).
  const struct {
    unsigned from;
    int side;
    unsigned to;
  } steps[] = {{15, 2, 12}, {12, 1, 15}, {15, 1, 14}, {12, 2, 14}};
  for (const auto& s : steps) {
    m.Openings = s.from;
    ClickOpening(m, s.side);
    EXPECT_EQ(m.Openings, s.to) << s.from << " side " << s.side;
  }
}

TEST(CoefficientPanel, DuoPitchVariantLock) {
  WindModel m;
  m.TypeId = 220;
  m.H = 4;
  m.B = 10;
  m.L = 10;
  // At 45° variant 1 is 0, so the update moves VariantIndex to 1, the second variant, and locks
  // the choice.
  m.Alfa = 45;
  UpdateCoefficients(m);
  EXPECT_EQ(m.VariantIndex, 1);
  EXPECT_FALSE(m.VariantEnabled);
  m.L = 1;
  m.H = 10;
  m.Alfa = 0;
  // Preset to the other variant so that the forced return to 0 can be seen.
  m.VariantIndex = 1;
  UpdateCoefficients(m);
  EXPECT_EQ(m.VariantIndex, 0);
  EXPECT_FALSE(m.VariantEnabled);
}

TEST(CoefficientPanel, EccentricitiesAndFillRatio) {
  WindModel m;
  m.TypeId = 1040;
  m.VariantIndex = 1;
  // A roof dimension of 30 reaches the upper strip limit of 2.0.
  m.B2 = 30;
  UpdateCoefficients(m);
  EXPECT_FLOAT_EQ(m.E, 2.0f);
  m.VariantIndex = 0;
  m.B = 8;
  m.L = 50;
  UpdateCoefficients(m);
  EXPECT_FLOAT_EQ(m.E, 2.0f);
  EXPECT_EQ(m.CaptionC, "C = Cz - Cw");

  m.TypeId = 810;
  // Type 810 uses φ = FF / (F · L) = 3 / (1 · 2) = 1.5. The model still holds values from the
  // steps above, so each field this step relies on is set again.
  m.FF = 3;
  m.F = 1;
  m.L = 2;
  m.SurfaceIndex = 0;
  UpdateCoefficients(m);
  EXPECT_NEAR(m.Cx, 2.0, kTol);  // φ = 1.5 limited to 1
  EXPECT_EQ(m.CaptionC, "C = Cx");

  m.TypeId = 300;
  m.SurfaceIndex = 1;
  UpdateCoefficients(m);
  EXPECT_EQ(m.Cz, -0.5);
  EXPECT_EQ(m.CaptionC, "C = Ct");
}

TEST(CoefficientPanel, DirectionAndRotation) {
  WindModel m;
  m.TypeId = 210;
  // Starts on the second variant so that the click must both reset the index to 0 and lock it.
  // Clicking back unlocks the choice.
  m.VariantIndex = 1;
  ClickDirection(m);
  EXPECT_EQ(m.Direction, -1);
  EXPECT_EQ(m.VariantIndex, 0);
  EXPECT_FALSE(m.VariantEnabled);
  ClickDirection(m);
  EXPECT_TRUE(m.VariantEnabled);

  m.TypeId = 100;
  m.Openings = 14;  // side 1 open
  SetB(m, 12.3f);
  SetL(m, 45.6f);
  // The open side moves 1, 4, 2, 3 and back to 1. After these four turns B and L must also be back
  // at their starting values; unequal numbers make a leftover swap visible.
  const unsigned sequence[] = {7, 13, 11, 14};
  for (unsigned expected : sequence) {
    Rotate(m);
    EXPECT_EQ(m.Openings, expected);
  }
  EXPECT_FLOAT_EQ(m.B, 12.3f);
  EXPECT_FLOAT_EQ(m.L, 45.6f);

  m.TypeId = 830;
  // For type 830, changing L also sets B to the height of the equilateral triangle: 10 · 0.866 =
  // 8.66.
  ChangeL(m, 10);
  EXPECT_FLOAT_EQ(m.B, 8.66f);
}

}  // namespace
}  // namespace loadcat::wind
