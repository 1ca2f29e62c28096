#include "timbdes/checks/joints/fastener_rules.h"

#include <gtest/gtest.h>

#include <cmath>

namespace timbdes {
namespace {

TEST(FastenerRules, DiameterAndLengthLimits) {
  const struct {
    const char* name;
    std::uint8_t kind;
    double d, L, t, tHead;
    std::uint8_t plywood, plates;
    double dAfter, LAfter;
    bool tooThin;
  } cases[] = {
      // 40 mm members: at least ceil(40/11) = 4, at most floor(40/6) = 6.
      // 40 < max(7·4, (13·4 − 30)·380/400 = 20.9) = 28: thick enough.
      {"nail 3 in 40", kFastenerNail, 3, 100, 40, 40, 0, 0, 4, 100, false},
      // d 6: 40 < max(42, 45.6): too thin.
      {"nail 7 in 40", kFastenerNail, 7, 100, 40, 40, 0, 0, 6, 100, true},
      // With side plates the lower limit t/11 is not applied.
      {"nail 3 with plates", kFastenerNail, 3, 100, 40, 2, 0, 1, 3, 100, false},
      // Plywood nails 2.5 to 4 mm.
      {"nail 2 with plywood", kFastenerNail, 2, 100, 40, 15, 1, 0, 2.5, 100, false},
      // p = 50 − 1 − 4.5 − 30 = 14.5 < 8·3 = 24: L = round(30 + 1 + 4.5 + 24) = round(59.5) = 60.
      {"nail length", kFastenerNail, 3, 50, 30, 30, 0, 0, 3, 60, false},
      // A screw below 8 mm follows the nail rules: 7.9 > 20/6 gives 3, raised to 4.
      {"screw 7.9 in 20", kFastenerScrew, 7.9, 100, 20, 20, 0, 0, 4, 100, true},
      // A screw of 8 mm follows the bolt rules: no diameter limits; its
      // length is still checked: p = 60 − 1 − 12 − 40 = 7 < 32, L = round(40 + 1 + 12 + 32) = 85.
      {"screw 8", kFastenerScrew, 8, 60, 40, 40, 0, 0, 8, 85, false},
      {"bolt 8", kFastenerBolt, 8, 100, 40, 40, 0, 0, 10, 100, false},
      {"bolt 16", kFastenerBolt, 16, 100, 40, 40, 0, 0, 16, 100, false},
  };
  for (const auto& c : cases) {
    double d = c.d, L = c.L;
    EXPECT_EQ(CheckFastenerDiameter(c.kind, d, L, 380, c.t, c.t + 10, c.tHead, c.plywood, c.plates), c.tooThin)
        << c.name;
    EXPECT_EQ(d, c.dAfter) << c.name;
    EXPECT_EQ(L, c.LAfter) << c.name;
  }
}

TEST(FastenerRules, MinimumSpacingTable) {
  const struct {
    const char* name;
    std::uint8_t kind;
    double d, rhoK;
    std::uint8_t transverse, preDrilled;
    double a1, a2, a3, a4;
  } cases[] = {
      {"nails pre-drilled", kFastenerNail, 4, 380, 0, 1, 28, 12, 48, 12},
      {"nails pre-drilled, transverse", kFastenerNail, 4, 380, 1, 1, 28, 16, 48, 28},
      {"nails dense", kFastenerNail, 4, 450, 0, 0, 52, 20, 80, 28},
      {"nails dense, transverse", kFastenerNail, 4, 450, 1, 0, 52, 20, 80, 48},
      {"nails 4", kFastenerNail, 4, 380, 0, 0, 40, 20, 60, 20},
      {"nails 4 at 420", kFastenerNail, 4, 420, 1, 0, 40, 20, 60, 40},
      {"nails 5", kFastenerNail, 5, 380, 0, 0, 60, 25, 75, 25},
      {"screws 6", kFastenerScrew, 6, 380, 0, 0, 72, 30, 90, 30},
      // Bolt-like: a3 = max(7·d, 80 mm).
      {"bolts 10", kFastenerBolt, 10, 380, 0, 0, 70, 40, 80, 30},
      {"bolts 12, transverse", kFastenerBolt, 12, 380, 1, 0, 84, 48, 84, 48},
      {"screws 8", kFastenerScrew, 8, 380, 0, 0, 56, 32, 80, 24},
  };
  for (const auto& c : cases) {
    const TFastenerSpacing a = MinFastenerSpacing(c.kind, c.d, c.rhoK, c.transverse, c.preDrilled);
    EXPECT_DOUBLE_EQ(a.A1, c.a1) << c.name;
    EXPECT_DOUBLE_EQ(a.A2, c.a2) << c.name;
    EXPECT_DOUBLE_EQ(a.A3, c.a3) << c.name;
    EXPECT_DOUBLE_EQ(a.A4, c.a4) << c.name;
  }
}

// 4 mm nails, ρk 380, not pre-drilled, kmod 0.8, two 40 mm members, L 100:
// fh,k = 0.082·380·4^−0.3 = 31.16·0.659754 = 20.5579; fh,d = 0.8·20.5579/1.3 = 12.6510;
// My,k = 180·4^2.6 = 180·36.7584 = 6616.50; My,d = 6616.50/1.1 = 6015.00.
constexpr double kFhd = 12.6510;
constexpr double kMyd = 6015.00;

TEST(FastenerRules, SingleShearModesOfNails) {
  TFastenerStrength s;
  s.T1 = s.T2 = 40;
  FastenerStrengthParams(kFastenerNail, 0, 0, 0, 0, 0, 4, 100, 0, 380, 0.8, s);
  EXPECT_NEAR(s.Fh1k, 20.5579, 1e-4);
  EXPECT_NEAR(s.Fh1d, kFhd, 1e-4);
  EXPECT_NEAR(s.MyRk, 6616.50, 0.01);
  EXPECT_NEAR(s.MyRd, kMyd, 0.01);
  EXPECT_EQ(s.Beta, 1);
  // The point side keeps min(40, 100 − 1 − 6 − 40 = 53) = 40; q = 1, β = 1.
  EXPECT_EQ(s.T2, 40);
  // Rd1 = Rd2 = 12.6510·40·4 = 2024.17.
  EXPECT_NEAR(s.Rd1, 2024.17, 0.01);
  EXPECT_NEAR(s.Rd2, 2024.17, 0.01);
  // Rd3 = 2024.17/2·(√(1 + 2·3 + 1) − 2) = 1012.08·0.828427 = 838.44.
  EXPECT_NEAR(s.Rd3, 838.44, 0.01);
  // My,d/(fh,d·d·t²) = 6015.00/(12.6510·4·1600) = 0.074290;
  // Rd4 = Rd5 = 1.1·2024.17/3·(√(4 + 12·0.074290) − 1) = 742.19·1.21167 = 899.29.
  EXPECT_NEAR(s.Rd4, 899.29, 0.01);
  EXPECT_NEAR(s.Rd5, 899.29, 0.01);
  // Rd6 = 1.1·√(2·6015.00·12.6510·4) = 1.1·780.236 = 858.26.
  EXPECT_NEAR(s.Rd6, 858.26, 0.01);
  EXPECT_NEAR(s.Rd, 838.44, 0.01);

  // A short nail: the point side is 70 − 1 − 6 − 40 = 23 mm, q = 23/40.
  TFastenerStrength shortNail;
  shortNail.T1 = shortNail.T2 = 40;
  FastenerStrengthParams(kFastenerNail, 0, 0, 0, 0, 0, 4, 70, 0, 380, 0.8, shortNail);
  EXPECT_EQ(shortNail.T2, 23);
  EXPECT_NEAR(shortNail.Rd2, kFhd * 23 * 4, 0.01);
}

TEST(FastenerRules, DoubleShearLeavesTheLastTwoModes) {
  TFastenerStrength s;
  s.T1 = 50;
  s.T2 = 40;
  s.Rd5 = -1;
  s.Rd6 = -2;
  FastenerStrengthParams(kFastenerNail, 1, 0, 0, 0, 0, 4, 100, 0, 380, 0.8, s);
  EXPECT_EQ(s.Rd5, -1);
  EXPECT_EQ(s.Rd6, -2);
  // t1 = min(50, 40) = 40: Rd1 = 2024.17, Rd2 = 0.5·12.6510·40·4 = 1012.08,
  // Rd3 = 899.29 and Rd4 = 858.26 as the single-shear modes 5 and 6.
  EXPECT_EQ(s.T1, 40);
  EXPECT_NEAR(s.Rd1, 2024.17, 0.01);
  EXPECT_NEAR(s.Rd2, 1012.08, 0.01);
  EXPECT_NEAR(s.Rd3, 899.29, 0.01);
  EXPECT_NEAR(s.Rd4, 858.26, 0.01);
  EXPECT_NEAR(s.Rd, 858.26, 0.01);
}

TEST(FastenerRules, BoltsAcrossTheGrainAndSteelPlates) {
  // Bolts of 12, ρk 380, α 90, kmod 0.8: fh,k = 0.082·0.88·380 = 27.4208;
  // k90 = 1.35 + 0.18 = 1.53; fh,d = 0.8·27.4208/1.53/1.3 = 11.0290;
  // My,k = 240·1728/6 = 69120, My,d = 62836.36.
  TFastenerStrength s;
  s.T1 = s.T2 = 60;
  FastenerStrengthParams(kFastenerBolt, 1, 1, 0, 1, 90, 12, 200, 6, 380, 0.8, s);
  const double fhd = 0.8 * 27.4208 / 1.53 / 1.3;
  EXPECT_NEAR(s.Fh1d, fhd, 1e-4);
  EXPECT_NEAR(s.MyRd, 62836.36, 0.01);
  // Double shear between steel plates: Rd1 = Rd3 = 0.5·fh,d·12·60 = 3970.4;
  // r = √(2·62836.36·11.0290·12) = 4081.0; Rd2 = 1.1·r, Rd4 = 1.5·r.
  const double r = std::sqrt(2 * 62836.36 * fhd * 12);
  EXPECT_NEAR(s.Rd1, 0.5 * fhd * 12 * 60, 0.01);
  EXPECT_NEAR(s.Rd2, 1.1 * r, 0.01);
  EXPECT_NEAR(s.Rd4, 1.5 * r, 0.01);
  // A 6 mm plate is thin (t <= 0.5·d): Rd = min(Rd1, Rd2) = Rd1.
  EXPECT_NEAR(s.Rd, s.Rd1, 1e-9);
  // 9 mm lies half way: thin + (9 − 6)·(thick − thin)·2/12.
  TFastenerStrength mid;
  mid.T1 = mid.T2 = 60;
  FastenerStrengthParams(kFastenerBolt, 1, 1, 0, 1, 90, 12, 200, 9, 380, 0.8, mid);
  const double thin = std::min(mid.Rd1, mid.Rd2), thick = std::min(mid.Rd3, mid.Rd4);
  EXPECT_NEAR(mid.Rd, thin + 3 * (thick - thin) * 2 / 12, 1e-9);
  // 12 mm and more is thick: min(Rd3, Rd4).
  TFastenerStrength thickPlate;
  thickPlate.T1 = thickPlate.T2 = 60;
  FastenerStrengthParams(kFastenerBolt, 1, 1, 0, 1, 90, 12, 200, 12, 380, 0.8, thickPlate);
  EXPECT_NEAR(thickPlate.Rd, std::min(thickPlate.Rd3, thickPlate.Rd4), 1e-9);
}

TEST(FastenerRules, PlywoodBecomesTheFirstMember) {
  // Nails of 3 through 15 mm plywood into 40 mm timber, pre-drilled:
  // timber fh,k = 0.082·0.97·380 = 30.2252 moves to fh2; plywood
  // fh1,k = 0.11·480·3^−0.3 = 52.8·0.719223 = 37.9750; β = 30.2252/37.9750 = 0.795930.
  TFastenerStrength s;
  s.T1 = 40;
  s.T2 = 40;
  FastenerStrengthParams(kFastenerNail, 0, 0, 1, 1, 0, 3, 80, 15, 380, 0.9, s);
  EXPECT_NEAR(s.Fh2k, 30.2252, 1e-4);
  EXPECT_NEAR(s.Fh1k, 37.9750, 1e-4);
  EXPECT_NEAR(s.Beta, 30.2252 / 37.9750, 1e-5);
  // t1 = the plate 15, t2 = min(40, 80 − 1 − 4.5 − 15 = 59.5) = 40.
  EXPECT_EQ(s.T1, 15);
  EXPECT_EQ(s.T2, 40);
}

TEST(FastenerRules, AZeroThicknessLeavesNoCapacity) {
  // t1 = 0 makes modes 3 to 5 undefined: the fastener counts as carrying nothing.
  TFastenerStrength s;
  s.T1 = 0;
  s.T2 = 40;
  FastenerStrengthParams(kFastenerNail, 0, 0, 0, 0, 0, 4, 100, 0, 380, 0.8, s);
  EXPECT_EQ(s.Rd, 0);
}

TEST(FastenerRules, AxialStrengthOfEachKind) {
  // Nails 4, L 100 through t 40, ρk 380, kmod 0.8: f1,k = 18e−6·380² = 2.5992,
  // f2,k = 300e−6·380² = 43.32; f1,d = 1.59951, f2,d = 26.6585;
  // Rxd1 = 1.59951·4·60 = 383.88; Rxd3 = 26.6585·16 = 426.54; Rxd2 = their sum.
  const TAxialStrength n = AxialFastenerStrength(kFastenerNail, 0.8, 380, 40, 100, 4);
  EXPECT_NEAR(n.F1k, 2.5992, 1e-9);
  EXPECT_NEAR(n.F2k, 43.32, 1e-9);
  EXPECT_NEAR(n.Rxd1, 383.88, 0.01);
  EXPECT_NEAR(n.Rxd3, 426.54, 0.01);
  EXPECT_NEAR(n.Rxd2, n.Rxd1 + n.Rxd3, 1e-9);
  EXPECT_NEAR(n.Rxd, 383.88, 0.01);
  // Screws 6: f1,k = (1.5 + 3.6)·√380 = 99.417; Rxd = (100 − 40 − 6)·0.8·99.417/1.3.
  const TAxialStrength s = AxialFastenerStrength(kFastenerScrew, 0.8, 380, 40, 100, 6);
  EXPECT_NEAR(s.F1k, 5.1 * std::sqrt(380.0), 1e-9);
  EXPECT_NEAR(s.Rxd, 54 * 0.8 * s.F1k / 1.3, 1e-9);
  EXPECT_EQ(s.F2k, 0);
  EXPECT_EQ(s.Rxd1, 0);
  // Bolts 12: 801.106127·144/4 = 28839.82; Rxd = that /1.1 = 26218.02.
  const TAxialStrength b = AxialFastenerStrength(kFastenerBolt, 0.8, 380, 40, 100, 12);
  EXPECT_NEAR(b.F1k, 28839.82, 0.01);
  EXPECT_NEAR(b.Rxd, 26218.02, 0.01);
}

TEST(FastenerRules, PlywoodStockAndStrengths) {
  const struct {
    double t, stock;
  } stock[] = {{5, 8}, {8.5, 8.5}, {10, 10}, {10.5, 10}, {11, 12}, {13.4, 12}, {14, 15},
               {16.5, 18}, {19, 20}, {19.9, 20}, {21, 21}};
  for (const auto& c : stock) EXPECT_EQ(PlywoodStockThickness(c.t), c.stock) << c.t;

  const struct {
    double t, ftk, fck;
  } strengths[] = {{8, 30, 17}, {10, 30, 17}, {12, 24, 14}, {15, 30, 17}, {18, 36, 21}, {20, 39, 22}, {21, 39, 22},
                   // not a stock thickness: no strength
                   {13, 0, 0}};
  for (const auto& c : strengths) {
    const TPlywoodStrength s = PlywoodStrengths(c.t, 0.9);
    EXPECT_NEAR(s.Ftd, c.ftk * 0.9 / 1.3, 1e-12) << c.t;
    EXPECT_NEAR(s.Fcd, c.fck * 0.9 / 1.3, 1e-12) << c.t;
    EXPECT_NEAR(s.Fmd, 0.9 * 18 / 1.3, 1e-12);
    EXPECT_NEAR(s.Fvd, 0.9 * 2.5 / 1.3, 1e-12);
  }
}

}  // namespace
}  // namespace timbdes
