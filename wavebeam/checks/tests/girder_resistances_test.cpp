/*
 * Holds the girder's resistance formulas to numbers worked by hand: flanges, bracing slenderness,
 * web shear, concentrated force, deflection limit, moment factor and second-order moment. Most
 * tests call one free function with plain numbers in mm, MPa and kN. The last two go through
 * TGirderState instead: TakeGirderSteels picks the steels from a material list by grade name,
 * fills the state and returns the web's yield point, which the final test passes on to
 * ComputeResistances.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "framecalc/sections/material.h"
#include "framecalc/sections/material_csv.h"
#include "platform/testing/test_paths.h"
#include "wavebeam/checks/beam_checks.h"
#include "wavebeam/checks/girder_resistances.h"

namespace wavebeam {
namespace {

// In both cases the outstand c is half the flange width less 11 mm: 100 − 11 = 89 and 150 − 11 =
// 139. The local resistance uses the smaller of the yield point and the buckling stress.
TEST(GirderResistances, FlangeOutstandBelowItsBucklingStressKeepsTheFullResistance) {
  // 200 × 10, fyk 235: c = 89, c/t = 8.9, 40000/8.9² = 505 > 235.
  const TFlangeResistance r = FlangeResistance(200, 10, 235);
  EXPECT_DOUBLE_EQ(r.NgRk, 470);
  EXPECT_DOUBLE_EQ(r.SigmaL, 235);
  EXPECT_DOUBLE_EQ(r.NgRkl, 470);
  EXPECT_DOUBLE_EQ(r.GammaM, 1.15);
  // A thin outstand buckles first: 300 × 6 gives c/t = 23.17 and 74.5 MPa.
  const TFlangeResistance thin = FlangeResistance(300, 6, 235);
  EXPECT_NEAR(thin.SigmaL, 40000 / std::pow(139.0 / 6, 2), 1e-9);
  // The area is 300 · 6 = 1800 mm² and 0.001 turns N into kN, so about 134 kN remain of the 423 kN
  // at full yield.
  EXPECT_NEAR(thin.NgRkl, 0.001 * thin.SigmaL * 1800, 1e-9);
  EXPECT_LT(thin.NgRkl, thin.NgRk);
}

// The upper end of each band belongs to it: 355 still takes 1.15 and 460 still takes 1.2, while
// half a MPa more moves to the next factor.
TEST(GirderResistances, PartialFactorByYieldPoint) {
  struct Case {
    double fyk, gamma;
  } cases[] = {{235, 1.15}, {355, 1.15}, {355.5, 1.2}, {460, 1.2}, {460.5, 1.25}};
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(PartialFactor(c.fyk), c.gamma) << c.fyk;
}

TEST(GirderResistances, BracingSpacingOf15mOnA200FlangeIsTooWide) {
  // The flange's radius of gyration is 200/√12 = 57.7 mm, so 15000/57.7 = 259.8. At 14 m the value
  // is 242.5, and the limit has to lie between the two.
  EXPECT_NEAR(FlangeSlenderness(15, 200), 259.8, 0.05);
  EXPECT_GT(FlangeSlenderness(15, 200), kMaxFlangeSlenderness);
  EXPECT_LT(FlangeSlenderness(14, 200), kMaxFlangeSlenderness);
}

// The rigidities come in three steps, not interpolated. A thickness a few millionths off 2 or 3
// mm, as rounding may leave it, must still take that step's row; 1.5 mm takes the row of 2 mm and
// 4 mm that of 3 mm.
TEST(GirderResistances, PlateRigiditiesByWebThickness) {
  struct Case {
    double tw, dx, dz;
  } cases[] = {{1.5, 122500, 86000000},    {2.0, 122500, 86000000},    {2.000001, 122500, 86000000},
               {2.5, 237700, 114400000},   {2.999996, 407800, 145800000}, {3.0, 407800, 145800000},
               {4.0, 407800, 145800000}};
  for (const Case& c : cases) {
    const TPlateRigidities d = PlateRigidities(c.tw);
    EXPECT_EQ(d.Dx, c.dx) << c.tw;
    EXPECT_EQ(d.Dz, c.dz) << c.tw;
  }
}

// The second row worked: λp = √(235/(√3 · 30.0733)) = 2.124 and χ = 2.124^−1.5 = 0.323. For the
// 1000 mm web the same power gives more than 1, so χ is capped at 1.
TEST(GirderResistances, SlenderAndStockyWebs) {
  struct Case {
    double tw, hw, tau, chi, vrk;
  } cases[] = {
      {2.0, 1000, 270.659, 1.0, 0.58 * 235 * 1000 * 2.0 / 1000},  // stocky
      {2.0, 3000, 30.0733, 0.32304, 264.181},
      {2.5, 3000, 35.1714, 0.36330, 371.380},
      {3.0, 3000, 40.2357, 0.40186, 492.965},
  };
  for (const Case& c : cases) {
    const TWebShearResistance r = WebShearResistance(c.tw, c.hw, 235);
    EXPECT_NEAR(r.TauCr, c.tau, 1e-3) << c.tw << " " << c.hw;
    EXPECT_NEAR(r.Chi, c.chi, 1e-5) << c.tw << " " << c.hw;
    EXPECT_NEAR(r.VRk, c.vrk, 1e-3) << c.tw << " " << c.hw;
  }
}

TEST(GirderResistances, ConcentratedForceAndDeflectionLimit) {
  // The loaded length is 150 = 100 + 5 · 10 mm, which gives 70.5 kN.
  EXPECT_DOUBLE_EQ(ConcentratedResistance(10, 100, 2, 235), 0.001 * 150 * 2 * 235);
  // Choice 0 sets no limit; infinity makes the ratio of any finite deflection zero. The other
  // choices divide the span in mm: 7000/350 = 20 and 12000/1000 = 12.
  EXPECT_TRUE(std::isinf(DeflectionLimit(0, 12)));
  EXPECT_DOUBLE_EQ(DeflectionLimit(1, 7), 20);
  EXPECT_DOUBLE_EQ(DeflectionLimit(8, 12), 12);
}

// With no load between the ends, kc = 1/(1.33 − 0.33ψ), where ψ is the smaller end value over the
// larger by magnitude. Opposite ends give ψ = −1 and 1/1.66. Without the swap, −150 and −300 would
// give ψ = 2 and a factor above 1.
TEST(GirderResistances, MomentFactorByLoading) {
  struct Case {
    const char* what;
    TLoadingKinds loads;
    double f1, f2, kc;
    TKcCase kcCase;
  } cases[] = {
      {"end moments of opposite signs", {}, -300, 300, 1 / 1.66, TKcCase::Linear},
      {"equal ends", {}, -300, -300, 1, TKcCase::Constant},
      {"smaller first is swapped", {}, -150, -300, 1 / (1.33 - 0.33 * 0.5), TKcCase::Linear},
      {"distributed load, free ends", {.Distributed = true}, 0, 0, 0.94, TKcCase::Distributed},
      {"one inner force, free ends", {.InnerForces = 1}, 0, 0, 0.86, TKcCase::OneForce},
      {"two inner forces", {.InnerForces = 2}, 0, 0, 1, TKcCase::None},
      {"kind 5 wins", {.Kind5 = true, .Distributed = true}, 0, 0, 1, TKcCase::None},
  };
  for (const Case& c : cases) {
    const TMomentFactor k = MomentFactor(c.loads, c.f1, c.f2);
    EXPECT_NEAR(k.Kc, c.kc, 1e-12) << c.what;
    EXPECT_EQ(k.Case, c.kcCase) << c.what;
  }
  EXPECT_NEAR(MomentFactor({}, -300, 300).Kc, 0.602, 5e-4);
}

TEST(GirderResistances, SecondOrderMomentOnlyUnderCompression) {
  const TGirderSection s = GirderSection(1000, 200, 10, 200, 10, 2);
  EXPECT_DOUBLE_EQ(s.Hw, 980);
  EXPECT_DOUBLE_EQ(s.Hs, 0.99);
  // Only the flanges count in the area: 2 · 200 · 10 mm² = 40 cm². Hs is the distance between the
  // flange centres, 1000 − 10 mm, in metres.
  EXPECT_DOUBLE_EQ(s.A, 40);
  // A positive axial force is tension, which leaves no second-order effect.
  const TStabilityX tension = StabilityAboutX(s, 205000, 1, 12, 50);
  EXPECT_EQ(tension.MII, 0);
  EXPECT_EQ(tension.VII, 0);
  EXPECT_FALSE(tension.OverCritical);

  const TStabilityX pressed = StabilityAboutX(s, 205000, 1, 12, -100);
  // The expected moment divides by 1 − 100/Nki, so it holds only while the force stays below the
  // critical one.
  ASSERT_GT(pressed.Nki, 100);
  // The initial bow is L/500 = 0.024 m, so 100 kN give 2.4 kNm before the amplification.
  EXPECT_NEAR(pressed.MII, 100 * (12.0 / 500) / (1 - 100 / pressed.Nki), 1e-9);
  // The peak shear of a half-sine moment line over 12 m.
  EXPECT_NEAR(pressed.VII, M_PI * pressed.MII / 12, 1e-9);

  // At twice the critical force the amplifier would be 1/(1 − 2) = −1, a meaningless negative
  // moment; a fixed moment and a flag replace it.
  const TStabilityX over = StabilityAboutX(s, 205000, 1, 12, -2 * pressed.Nki);
  EXPECT_TRUE(over.OverCritical);
  EXPECT_EQ(over.MII, kOverCriticalMoment);
}

TEST(GirderResistances, SteelsOfTheFlangesAndTheWebFromTheMaterialList) {
  namespace fs = framecalc::sections;
  // Numbers unlike the shipped library's: the grades are found by name.
  fs::TMaterialList list;
  // The yield points tell which entry was taken: 236 can only come from St3SX and 235 from St3S,
  // although one name begins with the other, and a 1 would betray St3V.
  struct Steel {
    std::int32_t number;
    const char* name;
    double E;
    std::array<double, 4> re;
  } steels[] = {{7, "18G2A", 210000, {355, 345, 335, 325}},
                {4, "St3V", 205000, {1, 1, 1, 1}},
                {2, "St3S", 205000, {235, 225, 215, 205}},
                {3, "St3SX", 205000, {236, 226, 216, 206}}};
  for (const Steel& st : steels) {
    auto m = fs::CreateMaterial(fs::kRodzajStal);
    m->FNumer = m->FIDMater16 = st.number;
    m->FNazwa = st.name;
    m->FE = st.E;
    m->FRe = st.re;
    list.Add(std::move(m));
  }
  TZadanie task;
  TDane dane;
  TGirderState state;
  state.Task = &task;
  state.Dane = &dane;
  // The flanges differ in thickness on purpose: 20 mm falls in the second yield band and 12 mm in
  // the first, hence 225 against 235.
  state.Section = GirderSection(1000, 300, 20, 300, 12, 2);
  struct Case {
    std::uint8_t steel;
    double fyk1, fyk2, E;
  } cases[] = {{0, 225, 235, 205000}, {1, 345, 355, 210000}};
  for (const Case& c : cases) {
    dane.FlangeSteel = c.steel;
    const std::optional<double> fykw = TakeGirderSteels(state, list);
    ASSERT_TRUE(fykw);
    // The web's steel does not follow the flange switch, so both cases expect the same value.
    EXPECT_EQ(*fykw, 236);
    EXPECT_EQ(state.Fyk1, c.fyk1);
    EXPECT_EQ(state.Fyk2, c.fyk2);
    EXPECT_EQ(state.E, c.E);
  }
  // A library without the grade refuses the design rather than take another steel.
  list.Delete(0);
  // The entry just deleted was the first one added, 18G2A.
  dane.FlangeSteel = 1;
  EXPECT_FALSE(TakeGirderSteels(state, list));
}

// The shipped library keeps St3S at 3, St3V at 4 and 18G2A at 10: a girder
// with 18G2A flanges 200 x 10 on a 2 mm web 500 high, worked by hand:
// 18G2A, t <= 16: fyk 355, NgRk = 200 * 10 * 355 = 710 kN, gamma 1.15;
// St3S: 470 kN; web St3SX: fykw 235, tau,cr = 32.4 / (2 * 500^2) *
// (122500 * 86e6^3)^0.25 = 1082.6 MPa, lambda,p = 0.354, chi 1,
// VRk = 0.58 * 235 * 500 * 2 = 136.3 kN.
TEST(GirderResistances, ShippedLibraryGivesTheGradesOfTheSwitch) {
  namespace fs = framecalc::sections;
  std::ifstream in(std::filesystem::path(platform::testing::SourceDir()) / "data" / "src" / "materials.csv",
                   std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  const fs::TMaterialList list = fs::MaterialListFromCsv(text.str());
  // An unreadable file would leave the text empty, so stop here rather than fail on the steels
  // later.
  ASSERT_FALSE(list.Empty());
  TZadanie task;
  auto bar = std::make_unique<designmodule::TPret>();
  bar->L = 10;
  task.AddPret(std::move(bar));
  TDane dane;
  TGirderState state;
  state.Task = &task;
  state.Dane = &dane;
  // The height of 520 is the 500 mm web plus two 10 mm flanges.
  state.Section = GirderSection(520, 200, 10, 200, 10, 2);
  struct Case {
    std::uint8_t steel;
    double fyk, NgRk;
  } cases[] = {{0, 235, 470}, {1, 355, 710}};
  for (const Case& c : cases) {
    dane.FlangeSteel = c.steel;
    const std::optional<double> fykw = TakeGirderSteels(state, list);
    ASSERT_TRUE(fykw);
    EXPECT_EQ(*fykw, 235);
    EXPECT_EQ(state.Fyk1, c.fyk);
    // TakeGirderSteels must run first, since it puts the flange yield points into the state; the
    // web's is handed over separately.
    const TGirderResistances r = ComputeResistances(state, *fykw);
    EXPECT_DOUBLE_EQ(r.Top.NgRk, c.NgRk) << FlangeSteelName(c.steel);
    EXPECT_DOUBLE_EQ(r.Bottom.NgRk, c.NgRk);
    EXPECT_DOUBLE_EQ(r.Top.GammaM, 1.15);
    EXPECT_NEAR(r.Web.TauCr, 1082.637, 1e-3);
    EXPECT_DOUBLE_EQ(r.Web.Chi, 1);
    EXPECT_NEAR(r.Web.VRk, 136.3, 1e-9);
  }
}

}  // namespace
}  // namespace wavebeam
