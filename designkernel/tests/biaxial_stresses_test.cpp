#include "designkernel/biaxial_stresses.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "framecalc/sections/material_list.h"
#include "framecalc/sections/profile_catalogue.h"
#include "framecalc/sections/section.h"
#include "framecalc/sections/testing/plate_section.h"

namespace designkernel {
namespace {

namespace fs = framecalc::sections;

std::unique_ptr<fs::TProfil> Placed(std::unique_ptr<fs::TProfil> p, fs::TMaterial& m, double x, double y) {
  p->FMaterial = &m;
  p->Fx = x;
  p->Fy = y;
  return p;
}

// A welded I 200 × 100, web 6, flanges 10 of S235 (fd 215): J1 =
// 2·(100·10³/12 + 1000·95²) + 6·180³/12 = 20982667 mm⁴, J2 = 2·10·100³/12
// + 180·6³/12 = 1669907 mm⁴, A = 3080 mm².
std::unique_ptr<fs::TPrzekroj> WeldedI() {
  auto section = std::make_unique<fs::TPrzekroj>();
  fs::TMaterial& steel = fs::testing::SteelS235();
  section->Material = &steel;
  section->Profiles.push_back(
      Placed(fs::BuildProfile('S', fs::kUserDefined, {.h = 200, .s = 100, .g = 6, .t = 10}), steel, 0, 0));
  EXPECT_TRUE(section->CalcProperties(true));
  return section;
}

TEST(BiaxialStresses, AxialForceAndEachMomentAlone) {
  auto section = WeldedI();
  ASSERT_NEAR(section->Area, 30.8, 1e-9);
  ASSERT_NEAR(section->J1, 2098.2666666666667, 1e-6);
  ASSERT_NEAR(section->J2, 166.9906666666667, 1e-6);
  double r1 = 0, r2 = 0, s1 = 0, s2 = 0;

  // N alone: N/A·1e4 at both fibres, ratio against 215e3.
  BiaxialExtremeStresses(*section, 0, r1, -100, 0, 0, r2, s1, s2);
  EXPECT_NEAR(s1, -100 / 30.8 * 1e4, 1e-6);
  EXPECT_NEAR(s2, -100 / 30.8 * 1e4, 1e-6);
  EXPECT_NEAR(r1, s1 / 215e3, 1e-12);

  // Mx alone: the flange faces 10 cm from the axis, 20 kNm·10/J1·1e6.
  BiaxialExtremeStresses(*section, 0, r1, 0, 20, 0, r2, s1, s2);
  EXPECT_NEAR(std::fabs(s1), 20 * 10 / 2098.2666666666667 * 1e6, 1e-3);
  EXPECT_NEAR(s1, -s2, 1e-6);

  // My alone (β = 90): the flange tips 5 cm from the y axis.
  BiaxialExtremeStresses(*section, 0, r1, 0, 0, 4, r2, s1, s2);
  EXPECT_NEAR(std::fabs(s1), 4 * 5 / 166.9906666666667 * 1e6, 1e-3);
  EXPECT_NEAR(s1, -s2, 1e-6);
  EXPECT_NEAR(r2, s2 / 215e3, 1e-12);

  // Both moments: the corners, Mx·10/J1 + My·5/J2 on either side.
  BiaxialExtremeStresses(*section, 0, r1, 0, 20, 4, r2, s1, s2);
  const double corner = (20 * 10 / 2098.2666666666667 + 4 * 5 / 166.9906666666667) * 1e6;
  EXPECT_NEAR(std::max(std::fabs(s1), std::fabs(s2)), corner, 1e-3);
  EXPECT_NEAR(s1, -s2, 1e-6);

  // Another material than the section's, or no profiles: zeros.
  BiaxialExtremeStresses(*section, 9, r1, -100, 20, 0, r2, s1, s2);
  EXPECT_EQ(s1, 0);
  EXPECT_EQ(r2, 0);
  const fs::TPrzekroj empty;
  BiaxialExtremeStresses(empty, 0, r1, -100, 20, 0, r2, s1, s2);
  EXPECT_EQ(s1, 0);
}

TEST(BiaxialStresses, TwoMaterialsScaleByTheirModuli) {
  // Two plates 100 × 10 side by side: S235 (E 210000) and a steel of half
  // the modulus and fd 100. Under N alone the section's stress N/A·1e4 is
  // scaled by 1 and by 0.5.
  fs::TMaterial& steel = fs::testing::SteelS235();
  auto soft = fs::CreateMaterial(fs::kRodzajStal);
  soft->FNumer = 7;
  soft->FNazwa = "soft";
  soft->FE = 105000;
  soft->FRo = 100;
  fs::TMaterial& half = *soft;
  fs::MaterialList().Add(std::move(soft));
  fs::TPrzekroj section;
  section.Material = &steel;
  section.Profiles.push_back(Placed(fs::BuildProfile('B', fs::kUserDefined, {.h = 100, .s = 10}), steel, -20, 0));
  section.Profiles.push_back(Placed(fs::BuildProfile('B', fs::kUserDefined, {.h = 100, .s = 10}), half, 20, 0));
  ASSERT_TRUE(section.CalcProperties(true));
  ASSERT_TRUE(section.MultiMaterial);
  const double sigma = -60 / section.Area * 1e4;
  double r1 = 0, r2 = 0, s1 = 0, s2 = 0;
  BiaxialExtremeStresses(section, 7, r1, -60, 0, 0, r2, s1, s2);
  EXPECT_NEAR(s1, 0.5 * sigma, 1e-6);
  EXPECT_NEAR(s2, 0.5 * sigma, 1e-6);
  EXPECT_NEAR(r1, 0.5 * sigma / 100e3, 1e-12);
  // All materials: the stresses of the stiffer steel, the ratio of the
  // softer one (0.5/100 > 1/215).
  BiaxialExtremeStresses(section, 0, r1, -60, 0, 0, r2, s1, s2);
  EXPECT_NEAR(s1, sigma, 1e-6);
  EXPECT_NEAR(r1, 0.5 * sigma / 100e3, 1e-12);
}

}  // namespace
}  // namespace designkernel
