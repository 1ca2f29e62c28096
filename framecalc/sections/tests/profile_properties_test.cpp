/*
 * Tests cross-section profiles: dimension checks, generated names, areas, second moments, and
 * torsion and warping constants. The usual path builds a profile from a letter and millimetre
 * dimensions, calls CheckDimensions, after which the name, area, moments and product can be read,
 * and then CalcProperties, which derives the torsion, warping and polar radius values from those
 * stored results. The order matters, because the second step works on whatever area and moments
 * the fields hold. Expected numbers come from closed formulas worked in centimetres, from
 * integrating the outline polygon, or from catalogue values. Some tests change fields between the
 * two steps to reach rolled, mirrored and hole profiles.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>

#include "framecalc/kernel/float_text.h"
#include "framecalc/sections/profile_catalogue.h"
#include "framecalc/sections/profile_shapes.h"

namespace framecalc::sections {
namespace {

// Dimensions stay in millimetres whatever the flag says; the flag decides the unit used in the
// generated name, so h = 100 is written as "100" or as "10,0".
std::unique_ptr<TProfil> UserProfile(char letter, const ProfileDimensions& d, bool millimetres = true) {
  return ProfileWithDimensions(letter, kUserDefined, d, millimetres);
}

TEST(ProfileProperties, RectangleOfTheWorkedExample) {
  auto p = UserProfile('B', {.h = 200, .s = 100});
  ASSERT_TRUE(p->CheckDimensions());
  p->CalcProperties();
  EXPECT_EQ(p->FNazwa, "200x100");
  // Input is in mm but results are in cm: 20·10 = 200 cm², Jx = 10·20³/12 = 6666.67 cm⁴, Jy =
  // 20·10³/12 = 1666.67 cm⁴ and i1 = 10/√12 = 2.887 cm.
  EXPECT_NEAR(p->FPole, 200, 1e-9);
  EXPECT_NEAR(p->FJx, 6666.67, 0.005);
  EXPECT_NEAR(p->FJy, 1666.67, 0.005);
  EXPECT_NEAR(p->Fi1, 2.887, 0.0005);
  EXPECT_NEAR(p->FJt, 6666.67, 0.005);  // h > s: s³·h/3
  EXPECT_DOUBLE_EQ(p->FPole2, p->FPole);
  // Unlike the area, the mean thicknesses stay in mm; for a rectangle they are simply s and h.
  EXPECT_DOUBLE_EQ(p->Ftm, 100);
  EXPECT_DOUBLE_EQ(p->Ftm2, 200);
}

TEST(ProfileProperties, TubeWallThickerThanHalfTheDiameterFails) {
  // A wall of 60 exceeds half the diameter, 100/2 = 50, so no tube is possible.
  auto bad = UserProfile('R', {.h = 100, .g = 60});
  EXPECT_FALSE(bad->CheckDimensions());

  // A wall of exactly half the diameter is still accepted and gives a full circle: π·10²/4 = 78.54
  // cm² and π·10⁴/64 = 490.87 cm⁴. The stray t = 7 has no meaning for this shape and must end up
  // as 0.
  auto solid = UserProfile('R', {.h = 100, .g = 50, .t = 7});
  ASSERT_TRUE(solid->CheckDimensions());
  solid->CalcProperties();
  EXPECT_EQ(solid->FNazwa, "*100x50");
  EXPECT_NEAR(solid->FPole, 78.54, 0.005);
  EXPECT_NEAR(solid->FJx, 490.87, 0.005);
  EXPECT_NEAR(solid->FJy, 490.87, 0.005);
  EXPECT_EQ(solid->Ft, 0);
  EXPECT_NEAR(solid->Fis, std::sqrt(2 * 490.87 / 78.54), 1e-3);
}

TEST(ProfileProperties, NamesInMillimetresAndCentimetres) {
  auto mm = UserProfile('L', {.h = 100, .s = 80, .g = 8, .t = 8});
  ASSERT_TRUE(mm->CheckDimensions());
  EXPECT_EQ(mm->FNazwa, "*100x80x8");

  // The centimetre form prints one decimal and a decimal comma, so 8 mm becomes "0,8". Since g
  // equals t here, the thickness appears once in both forms.
  auto cm = UserProfile('L', {.h = 100, .s = 80, .g = 8, .t = 8}, false);
  ASSERT_TRUE(cm->CheckDimensions());
  EXPECT_EQ(cm->FNazwa, "*10,0x8,0x0,8");

  struct Case {
    char letter;
    ProfileDimensions d;
    const char* name;
  };
  // The name lists h, s, t and then g, and g is left out when it equals t, as in the "T" and "H"
  // rows. "I", "S", "B" and "D" get no leading star, while the other letters here do.
  const Case cases[] = {
      {'I', {.h = 300, .s = 150, .g = 7, .t = 11}, "300x150x11x7"},
      {'S', {.h = 750, .s = 250, .g = 10, .t = 15}, "750x250x15x10"},
      {'U', {.h = 200, .s = 80, .g = 8, .t = 12}, "*200x80x12x8"},
      {'T', {.h = 100, .s = 100, .g = 10, .t = 10}, "*100x100x10"},
      {'Z', {.h = 160, .s = 60, .g = 6, .t = 8}, "*160x60x8x6"},
      {'H', {.h = 200, .s = 100, .g = 6, .t = 6}, "*200x100x6"},
      {'D', {.h = 120, .s = 100}, "120x100"},
      // cut to 14 characters
      {'U', {.h = 1200, .s = 1000, .g = 100, .t = 120}, "*1200x1000x120"},
  };
  for (const Case& c : cases) {
    auto p = UserProfile(c.letter, c.d);
    ASSERT_TRUE(p->CheckDimensions()) << c.letter;
    EXPECT_EQ(p->FNazwa, c.name) << c.letter;
  }
}

TEST(ProfileProperties, InconsistentDimensionsFail) {
  struct Case {
    char letter;
    ProfileDimensions d;
  };
  // Each row breaks one limit by a small amount. First "I": an omitted t' counts as t, so 20 + 20
  // + 2·6 = 52 > 50. "T" and "L" have one flange, so 20 + 11 = 31 > 30. "H" counts two webs and a
  // fillet on either side: 2·20 + 2·6 = 52 > 50. The second "S" row has a flange of 8 narrower
  // than its web of 10.
  const Case cases[] = {
      {'I', {.h = 50, .s = 100, .g = 10, .t = 20, .vx = 5, .vy = 6}},    // t + t' + 2vy > h
      {'I', {.h = 200, .s = 100, .g = 10, .t = 10, .vx = 46, .vy = 5}},  // 2vx + g > s
      {'I', {.h = 200, .s = 100, .g = 10, .t = 10, .s2 = 50, .vx = 25}},  // 2vx + g > s'
      {'S', {.h = 20, .s = 100, .g = 10, .t = 10, .t2 = 11}},
      {'S', {.h = 200, .s = 100, .g = 10, .t = 10, .s2 = 8}},
      {'U', {.h = 100, .s = 50, .g = 5, .t = 45, .vy = 6}},
      {'U', {.h = 100, .s = 50, .g = 5, .t = 5, .vx = 46}},
      {'T', {.h = 30, .s = 100, .g = 10, .t = 20, .vy = 11}},
      {'T', {.h = 100, .s = 100, .g = 10, .t = 10, .vx = 46}},
      {'L', {.h = 30, .s = 100, .g = 10, .t = 20, .vy = 11}},
      {'L', {.h = 100, .s = 50, .g = 10, .t = 10, .vx = 41}},
      {'Z', {.h = 60, .s = 50, .g = 5, .t = 25, .vy = 6}},
      {'Z', {.h = 100, .s = 50, .g = 5, .t = 5, .vx = 46}},
      {'H', {.h = 60, .s = 50, .g = 5, .t = 25, .vy = 6}},
      {'H', {.h = 100, .s = 50, .g = 20, .t = 5, .vx = 6}},
      {'B', {.h = 0, .s = 100}},  // no area
      {'D', {.h = 100, .s = -10}},
  };
  for (const Case& c : cases) {
    auto p = UserProfile(c.letter, c.d);
    EXPECT_FALSE(p->CheckDimensions()) << c.letter << " h=" << c.d.h;
  }
  // The plain comparisons of "U" hold at equality; the tolerant ones of "T" too.
  EXPECT_TRUE(UserProfile('U', {.h = 100, .s = 50, .g = 5, .t = 45, .vy = 5})->CheckDimensions());
  // Here t + vy is 30.000001 against h = 30, an excess the tolerant comparison must absorb. The
  // "U" above sits exactly on its limit: 2·45 + 2·5 = 100.
  EXPECT_TRUE(UserProfile('T', {.h = 30, .s = 100, .g = 10, .t = 20, .vy = 10.000001})->CheckDimensions());
}

// Independent check of the formulas: the kind-2 outlines are exactly the
// shapes the formulas describe, so integrating the polygon must give the
// same area, centroid, second moments and product.
TEST(ProfileProperties, FormulasAgreeWithTheOutlinePolygon) {
  struct Case {
    char letter;
    ProfileDimensions d;
    bool mirrored = false;
  };
  const Case cases[] = {
      {'B', {.h = 200, .s = 100}},
      {'B', {.h = 40, .s = 300}},
      {'D', {.h = 120, .s = 90}},
      {'S', {.h = 750, .s = 250, .g = 10, .t = 15}},
      {'S', {.h = 600, .s = 300, .g = 12, .t = 25, .s2 = 180, .t2 = 14}},
      {'I', {.h = 300, .s = 150, .g = 7.1, .t = 10.7, .vx = 9.8, .vy = 9.8}},
      {'I', {.h = 400, .s = 200, .g = 10, .t = 20, .s2 = 120, .t2 = 12, .vx = 15, .vy = 8}},
      {'H', {.h = 200, .s = 120, .g = 8, .t = 10, .vx = 6, .vy = 4}},
      {'H', {.h = 150, .s = 150, .g = 6, .t = 6}},
      {'U', {.h = 200, .s = 75, .g = 8.5, .t = 11.5, .vx = 12, .vy = 5}},
      {'T', {.h = 100, .s = 100, .g = 11, .t = 11, .vx = 7, .vy = 6}},
      {'L', {.h = 100, .s = 80, .g = 8, .t = 10, .vx = 6, .vy = 7}},
      {'Z', {.h = 160, .s = 65, .g = 7.5, .t = 9.5, .vx = 5, .vy = 6}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.letter << " h=" << c.d.h << " s=" << c.d.s);
    auto p = UserProfile(c.letter, c.d);
    ASSERT_TRUE(p->CheckDimensions());
    const OutlineProperties o = ComputeOutlineProperties(*p);
    // The margin scales with the size of the moments but never drops below 1e-9. Dxy uses it as
    // well, because for symmetric shapes its expected value is zero and a margin relative to Dxy
    // itself would vanish.
    const double tolerance = 1e-9 * std::max(1.0, std::fabs(p->FJx) + std::fabs(p->FJy));
    EXPECT_NEAR(p->FPole, o.F, 1e-9 * p->FPole);
    EXPECT_NEAR(p->FJx, o.Jx, tolerance);
    EXPECT_NEAR(p->FJy, o.Jy, tolerance);
    EXPECT_NEAR(p->FDxy, o.Dxy, tolerance);
    EXPECT_NEAR(p->Fi1, o.i1, 1e-9);
    // The centroid: point 1 of the outline is where the offsets put it.
    TOutline outline;
    p->GetOutline(outline);
    EXPECT_NEAR(outline[1].x, o.cx, 1e-9);
    EXPECT_NEAR(outline[1].y, o.cy, 1e-9);
  }
}

TEST(ProfileProperties, RolledIpe300FromItsCatalogueDimensions) {
  // Only the name and the dimensions are filled in; CompleteKatRecord must supply the area,
  // moments, offsets and radius and leave the name as given.
  KatRecord r;
  r.Name = "IPE 300";
  r.h = 300;
  r.s = 150;
  r.g = 7.1;
  r.t = 10.7;
  r.r = 15;
  ASSERT_TRUE(CompleteKatRecord('I', kRolled, r));
  EXPECT_NEAR(r.F, 53.8, 0.05);
  EXPECT_NEAR(r.Jx, 8356, 8356 * 0.001);  // fillets as triangles: 8354.5
  EXPECT_NEAR(r.Jy, 604, 0.5);
  EXPECT_NEAR(r.i1, 3.35, 0.005);
  EXPECT_EQ(r.ex, 0);
  EXPECT_NEAR(r.ey, 0, 1e-12);
  EXPECT_DOUBLE_EQ(r.Pole2, r.F);
  EXPECT_EQ(r.Name, "IPE 300");

  // The profile read back from that record: torsion constants of a rolled I.
  auto p = ProfileFromCatalogue('I', kRolled, r);
  p->CalcProperties();
  // In cm: h = 30, s = 15, t = 1.07, g = 0.71. The flanges give 2·1.07³·15 = 36.75 and the web
  // 0.71³·27.86 = 9.97; a third of the sum times the rolled factor 1.2 is about 18.69 cm⁴.
  EXPECT_NEAR(p->FJt, 1.2 * (2 * std::pow(1.07, 3) * 15 + std::pow(0.71, 3) * (30 - 2 * 1.07)) / 3, 1e-9);
  EXPECT_NEAR(p->FJw, std::pow(30 - 1.07, 2) * p->FJy / 4, 1e-6);
  // The line above repeats the formula, so this compares with an absolute figure too, with one
  // percent allowed for the simplified fillets.
  EXPECT_NEAR(p->FJw, 125900, 125900 * 0.01);
  EXPECT_NEAR(p->Fys, 0, 1e-12);
  EXPECT_NEAR(p->Fis, std::sqrt((p->FJx + p->FJy) / p->FPole), 1e-9);
}

TEST(ProfileProperties, SymmetricAndUnequalFlangeWarpingOfI) {
  auto symmetric = UserProfile('I', {.h = 400, .s = 200, .g = 10, .t = 16});
  ASSERT_TRUE(symmetric->CheckDimensions());
  symmetric->CalcProperties();
  // Distance between the flange mid-planes in cm, h - t. It serves both profiles, because the
  // unequal one keeps the same t for its second flange.
  const double d = 40 - 1.6;
  // Equal flanges use the whole Jy, web included. The unequal case below uses the flanges alone,
  // so the two branches are not interchangeable at this tolerance.
  EXPECT_NEAR(symmetric->FJw, d * d * symmetric->FJy / 4, 1e-6);
  EXPECT_NEAR(symmetric->Fys, 0, 1e-9);
  EXPECT_NEAR(symmetric->Frx, 0, 1e-9);

  auto unequal = UserProfile('I', {.h = 400, .s = 200, .g = 10, .t = 16, .s2 = 120});
  ASSERT_TRUE(unequal->CheckDimensions());
  unequal->CalcProperties();
  // Second moments of the single flanges about the web axis: 1066.67 and 230.4 cm⁴. Their product
  // over their sum is 189.47, which times 38.4² gives a warping constant of about 279,400 cm⁶.
  const double I1 = 20.0 * 20 * 20 * 1.6 / 12, I2 = 12.0 * 12 * 12 * 1.6 / 12;
  EXPECT_NEAR(unequal->FJw, d * d * I1 * I2 / (I1 + I2), 1e-6);
  EXPECT_GT(unequal->Fey, 0);  // the wider flange on top lifts the centroid
  EXPECT_NE(kernel::FloatSign(unequal->Fys), 0);
  EXPECT_NE(kernel::FloatSign(unequal->Frx), 0);
  EXPECT_NEAR(unequal->Fby, unequal->Fys - unequal->Frx / 2, 1e-12);
}

TEST(ProfileProperties, RolledFactorsOfTorsionAndWarping) {
  // "I": the same dimensions as rolled and as typed.
  auto typedI = UserProfile('I', {.h = 200, .s = 100, .g = 5.6, .t = 8.5, .vx = 7.8, .vy = 7.8});
  ASSERT_TRUE(typedI->CheckDimensions());
  // The copy is taken after CheckDimensions, so both profiles start from identical area and
  // moments and differ only in kind. Any difference afterwards comes from CalcProperties.
  auto rolledI = typedI->Clone();
  rolledI->FRodzaj = kRolled;
  typedI->CalcProperties();
  rolledI->CalcProperties();
  EXPECT_NEAR(rolledI->FJt, 1.2 * typedI->FJt, 1e-12);
  EXPECT_DOUBLE_EQ(rolledI->FJw, typedI->FJw);

  // "S" never gets the factor.
  auto welded = UserProfile('S', {.h = 200, .s = 100, .g = 5.6, .t = 8.5});
  ASSERT_TRUE(welded->CheckDimensions());
  auto weldedRolled = welded->Clone();
  weldedRolled->FRodzaj = kRolled;
  welded->CalcProperties();
  weldedRolled->CalcProperties();
  EXPECT_DOUBLE_EQ(weldedRolled->FJt, welded->FJt);

  // "U": the rolled channel also has a shorter web between flange mid-planes,
  // so compare with the same rule applied by hand.
  auto rolledU = UserProfile('U', {.h = 200, .s = 75, .g = 8.5, .t = 11.5, .vx = 12, .vy = 5});
  ASSERT_TRUE(rolledU->CheckDimensions());
  rolledU->FRodzaj = kRolled;
  rolledU->CalcProperties();
  const double h = 20, s = 7.5, g = 0.85, tm = 1.15;
  // Both in cm. The mid-plane distance loses 0.08·6.65/2 = 0.266, leaving dd = 18.584, and b =
  // 7.075 is the flange width measured from the web's mid-plane.
  const double dd = h - tm - 0.08 * (s - g) / 2, b = s - g / 2;
  // Distance of the shear centre from the web's mid-plane, about 2.67 cm here.
  const double y0 = dd * dd * b * b * tm / ((dd * dd + tm * tm / 3) * 2 * b * tm + dd * dd * dd * g / 3);
  const double jw = dd * dd * dd * y0 * y0 * g / 12 + dd * dd * tm * std::pow(b - y0, 3) / 6 +
                    dd * dd * tm * std::pow(y0, 3) / 6;
  EXPECT_NEAR(rolledU->FJt, 1.12 * (g * g * g * dd + tm * tm * tm * 2 * b) / 3, 1e-9);
  EXPECT_NEAR(rolledU->FJw, 0.92 * jw, 1e-9);
  // Fex is in mm and Fys in cm, hence the division by ten. Adding Fex and taking off g/2 moves the
  // reference from the web's mid-plane to the centroid.
  EXPECT_NEAR(rolledU->Fys, y0 + rolledU->Fex / 10 - g / 2, 1e-9);
  EXPECT_GT(rolledU->Fys, 0);  // shear centre behind the web
}

TEST(ProfileProperties, MirroredAngleFlipsTheProduct) {
  auto plain = UserProfile('L', {.h = 100, .s = 80, .g = 8, .t = 10, .vx = 6, .vy = 7});
  auto mirrored = UserProfile('L', {.h = 100, .s = 80, .g = 8, .t = 10, .vx = 6, .vy = 7});
  // The flag has to be set before CheckDimensions, since that call computes the signed product.
  // Mirroring changes its sign but not the smallest radius.
  mirrored->FSymetria = true;
  ASSERT_TRUE(plain->CheckDimensions());
  ASSERT_TRUE(mirrored->CheckDimensions());
  EXPECT_LT(plain->FDxy, 0);
  EXPECT_DOUBLE_EQ(mirrored->FDxy, -plain->FDxy);
  EXPECT_DOUBLE_EQ(mirrored->Fi1, plain->Fi1);

  auto triangle = UserProfile('D', {.h = 120, .s = 90});
  triangle->FSymetria = true;
  ASSERT_TRUE(triangle->CheckDimensions());
  // h²·s²/72 = 144·81/72 = 162 cm⁴, positive for the mirrored triangle.
  EXPECT_NEAR(triangle->FDxy, 12.0 * 12 * 9 * 9 / 72, 1e-9);
}

TEST(ProfileProperties, ColdFormedOpenShapesKeepZeroTorsionConstants) {
  for (char letter : {'U', 'L', 'Z'}) {
    // No CheckDimensions here: area and moments are entered directly, and CalcProperties must work
    // from them.
    auto p = NewProfil(letter);
    p->FRodzaj = kColdFormed;
    p->Fh = 120;
    p->Fs = 50;
    p->Fg = 2;
    p->Ft = 2;
    p->FPole = 4.5;
    p->FJx = 100;
    p->FJy = 20;
    p->Fys = p->FJt = p->FJw = 7;  // stale values are cleared
    p->CalcProperties();
    EXPECT_EQ(p->FJt, 0) << letter;
    EXPECT_EQ(p->FJw, 0) << letter;
    EXPECT_EQ(p->Fys, 0) << letter;
    // The polar radius stays zero even though the area and moments are nonzero and would give
    // √(120/4.5); the cold-formed branch sets no such value for these letters.
    EXPECT_EQ(p->Fis, 0) << letter;
    EXPECT_EQ(p->Ftm, 2) << letter;
  }
}

TEST(ProfileProperties, HoleValuesEnterTheFormulasAsTheyAre) {
  auto p = UserProfile('B', {.h = 200, .s = 100});
  ASSERT_TRUE(p->CheckDimensions());
  // A hole carries negative area and moments.
  p->FPole = -p->FPole;
  p->FJx = -p->FJx;
  p->FJy = -p->FJy;
  p->Fis = 5;
  p->CalcProperties();
  EXPECT_EQ(p->Fis, 5);  // a hole rectangle keeps its polar radius

  auto i = UserProfile('I', {.h = 300, .s = 150, .g = 7, .t = 11});
  ASSERT_TRUE(i->CheckDimensions());
  i->FPole = -i->FPole;
  i->FJx = -i->FJx;
  i->FJy = -i->FJy;
  i->CalcProperties();
  // Both quotients are positive because the minus signs cancel, so the root exists for a hole as
  // well.
  EXPECT_NEAR(i->Fis, std::sqrt(i->FJx / i->FPole + i->FJy / i->FPole), 1e-12);
  EXPECT_TRUE(std::isfinite(i->FJw));
}

TEST(ProfileProperties, ZeroDenominatorsGiveZeroConstants) {
  // s = g and no fillet: the taper test would divide 0 by 0.
  auto flat = UserProfile('I', {.h = 100, .s = 10, .g = 10, .t = 10});
  ASSERT_TRUE(flat->CheckDimensions());
  flat->CalcProperties();
  EXPECT_TRUE(std::isfinite(flat->FJw));
  EXPECT_TRUE(std::isfinite(flat->Fys));
  EXPECT_DOUBLE_EQ(flat->Ftm, 10);

  // A profile with no properties at all.
  for (char letter : {'I', 'S', 'U', 'T', 'L', 'Z', 'H', 'R', 'B', 'D', 'K'}) {
    auto p = NewProfil(letter);
    p->CalcProperties();
    for (double v : {p->Fys, p->Frx, p->Fis, p->Fby, p->FJw, p->FJt}) {
      EXPECT_TRUE(std::isfinite(v)) << letter;
    }
  }
}

}  // namespace
}  // namespace framecalc::sections
