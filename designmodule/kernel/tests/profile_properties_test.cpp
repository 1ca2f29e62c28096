/*
 * Compares the section values a profile computes with sums worked by hand, and checks that
 * impossible dimensions and overflowing results are refused. Profiles are built either from
 * dimensions or from a catalogue record; areas and moments are in cm, while dimensions and
 * centroids stay in mm. CalcProperties fills the area, moments and centroid, and
 * CalcThinWalledProperties builds the stability values on them, so a section computed from
 * dimensions needs the calls in that order. A catalogue profile brings its area and moments with
 * it and can go straight to the second call.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "designmodule/kernel/tests/profile_test_support.h"

namespace designmodule {
namespace {

using testing::CatalogColumns;
using testing::CatalogRecordOf;

class KernelProfileProperties : public testing::ProfileTest {};

// Both flanges start alike: ProfileWith copies s and t into Width2 and Flange2 too. A test that
// wants unequal flanges overwrites those two members before CalcProperties.
std::unique_ptr<TProfil> UserDefined(char letter, double h, double s, double g = 0, double t = 0, double vx = 0,
                                     double vy = 0) {
  return testing::ProfileWith(letter, kProductionUserDefined, h, s, g, t, vx, vy);
}

// Every stability value is a number: finite, never NaN.
void ExpectFiniteStability(const TProfil& p, const std::string& what) {
  // The message names the profile and not the member, so a failure tells which case broke but not
  // which of the values did.
  for (double v : {p.MeanFlange, p.MeanFlange2, p.ShearCentre, p.Monosymmetry, p.PolarRadius, p.ParamBy, p.Warping,
                   p.Torsion}) {
    EXPECT_TRUE(std::isfinite(v)) << what;
  }
}

TEST_F(KernelProfileProperties, CatalogueCorrections) {
  struct Case {
    char letter;
    CatalogColumns columns;
    double vx, vy, t;
  };
  CatalogColumns parallel{.Name = "IPE 400", .h = 400, .s = 180, .g = 8.6, .t = 13.5, .r = 21};
  CatalogColumns sloping{.Name = "I 200", .h = 200, .s = 100, .g = 6, .t = 10.7, .r = 7.2, .r1 = 3.6};
  CatalogColumns channel{.Name = "C 200", .h = 200, .s = 75, .g = 8.5, .t = 11.5, .r = 11.5};
  CatalogColumns deepChannel{.Name = "C 320", .h = 320, .s = 100, .g = 14, .t = 17.5, .r = 17.5};
  CatalogColumns angle{.Name = "L 80x8", .h = 80, .s = 80, .g = 8, .t = 8, .r = 10};
  CatalogColumns tube{.Name = "RK 100x5", .h = 100, .s = 100, .g = 5, .t = 5, .r = 7.5};
  // The expected fillets follow from the columns. For the parallel I, 0.655 * 21 = 13.755. For the
  // sloping I, vx is the outstand (100 - 6) / 2 = 47 and 6.58 is 0.14 * 47. For the channel, vx is
  // 75 - 8.5 = 66.5 and 5.32 is 0.08 * 66.5. The same product 0.655 * r is cut for the I, rounded
  // for the L and left as it is for the hollow section, so the three must not share one rounding
  // step.
  const Case cases[] = {
      {'I', parallel, 13.7, 13.7, 13.5},  // 13.755 cut to a tenth
      {'I', sloping, 47.0, 6.5, 7.2},     // 6.58 cut; 10.7 - 3.5
      {'T', sloping, 47.0, 6.5, 7.2},
      {'U', channel, 66.5, 5.3, 8.5},      // vy 5.32; 11.5 - 3.0
      {'U', deepChannel, 86.0, 4.3, 15.4},  // h > 300: vy 0.05 (s - g) = 4.3, t - vy/2 = 15.35 -> 15.4 (halves even)
      {'L', angle, 6.6, 6.6, 8},           // 6.55 rounded
      {'H', tube, 0.655 * 7.5, 0.655 * 7.5, 5},
  };
  for (const Case& c : cases) {
    auto p = ProfilClassOf(c.letter);
    p->SetFromCatalog(CatalogRecordOf(c.columns));
    EXPECT_NEAR(p->FilletX, c.vx, 1e-9) << c.letter << " " << c.columns.Name;
    EXPECT_NEAR(p->FilletY, c.vy, 1e-9) << c.letter << " " << c.columns.Name;
    EXPECT_NEAR(p->Flange, c.t, 1e-9) << c.letter << " " << c.columns.Name;
  }
  // The record has one width and one thickness for both flanges. The second flange must get the
  // corrected 7.2 mm and not the 10.7 mm of the record, or the section would come out unsymmetric.
  auto i = ProfilClassOf('I');
  i->SetFromCatalog(CatalogRecordOf(sloping));
  EXPECT_EQ(i->Width2, 100);
  EXPECT_NEAR(i->Flange2, 7.2, 1e-9);
}

TEST_F(KernelProfileProperties, ColdFormedZMovesItsCentroid) {
  CatalogColumns z{.Name = "Z 200", .h = 200, .s = 70, .g = 2, .r1 = 60, .ex = 1.5, .ey = 4, .c = 20};
  auto p = ProfilClassOf('Z');
  // The record has no column for the production, so it is set by hand before the record is read.
  p->Production = kProductionColdFormed;
  p->SetFromCatalog(CatalogRecordOf(z));
  // The 1.5 cm of ex become 15 mm, less the 60 mm of r1, plus half the 2 mm sheet, which gives -44
  // mm.
  EXPECT_DOUBLE_EQ(p->CentroidX, 15 - 60 + 1);
  // Here the centroid is measured from mid-height: 200 / 2 - 4 cm = 60 mm.
  EXPECT_DOUBLE_EQ(p->CentroidY, 100 - 40);
}

TEST_F(KernelProfileProperties, RectangleNamesAndProperties) {
  auto b = UserDefined('B', 200, 100);
  // A rectangle has no fillets; the stray value is there to show that CalcProperties clears it.
  b->FilletX = 5;
  ASSERT_TRUE(b->CalcProperties());
  EXPECT_EQ(b->Name, "200x100");
  EXPECT_NEAR(b->Area, 200, 1e-9);
  // In cm the section is 20 by 10: 10 * 20³ / 12 = 6666.667 and 20 * 10³ / 12 = 1666.667. The
  // least radius is sqrt(1666.667 / 200) = 2.887.
  EXPECT_NEAR(b->InertiaX, 6666.667, 1e-3);
  EXPECT_NEAR(b->InertiaY, 1666.667, 1e-3);
  EXPECT_NEAR(b->MinRadius, 2.887, 5e-4);
  EXPECT_NEAR(b->MassArea, 200, 1e-9);
  EXPECT_EQ(b->FilletX, 0);
  // The suite's numbers carry a decimal comma.
  b->Millimetres = false;
  // The name is built anew on each calculation, now in centimetres with one decimal: 200 mm
  // becomes 20,0.
  ASSERT_TRUE(b->CalcProperties());
  EXPECT_EQ(b->Name, "20,0x10,0");
}

TEST_F(KernelProfileProperties, TriangleAndItsMirror) {
  auto d = UserDefined('D', 300, 150);
  ASSERT_TRUE(d->CalcProperties());
  EXPECT_EQ(d->Name, "300x150");
  // The centroid lies a third of the way along each leg: 150 / 3 = 50 and 300 / 3 = 100.
  EXPECT_NEAR(d->CentroidX, 50, 1e-9);
  EXPECT_NEAR(d->CentroidY, 100, 1e-9);
  // In cm this is -(15² * 30²) / 72 = -2812.5. Mirroring turns its sign and leaves the size alone.
  EXPECT_NEAR(d->InertiaXY, -2812.5, 1e-9);
  EXPECT_NEAR(d->Area, 225, 1e-9);
  d->Mirrored = true;
  ASSERT_TRUE(d->CalcProperties());
  EXPECT_NEAR(d->InertiaXY, 2812.5, 1e-9);
  // The least principal radius: (Jx + Jy)/2 - sqrt(4 Dxy² + (Jx - Jy)²)/2 over A.
  const double jx = 15 * 27000 / 36.0, jy = 30 * 3375 / 36.0;
  // The product of inertia enters squared, so the mirrored triangle has the same least radius.
  // With jx = 11250 and jy = 2812.5, j1 is about 1960.9 and the radius about 2.95 cm.
  const double j1 = (jx + jy) / 2 - std::sqrt(4 * 2812.5 * 2812.5 + (jx - jy) * (jx - jy)) / 2;
  EXPECT_NEAR(d->MinRadius, std::sqrt(j1 / 225), 1e-9);
}

TEST_F(KernelProfileProperties, Tube) {
  // The outer diameter and the wall are what count for a tube. The flange of 7 and the fillets of
  // 3 are put in to show that they are cleared.
  auto r = UserDefined('R', 100, 0, 5, 7, 3, 3);
  ASSERT_TRUE(r->CalcProperties());
  EXPECT_EQ(r->Name, "*100x5");
  // The bore is 9 cm, so the area is pi * (10² - 9²) / 4 = 14.923 and the moment pi * (10⁴ - 9⁴) /
  // 64 = 168.81.
  EXPECT_NEAR(r->Area, 14.923, 5e-4);
  EXPECT_NEAR(r->InertiaX, 168.81, 5e-3);
  EXPECT_NEAR(r->InertiaY, 168.81, 5e-3);
  EXPECT_NEAR(r->MinRadius, 3.363, 5e-4);
  EXPECT_EQ(r->Flange, 0);
  EXPECT_EQ(r->FilletX, 0);
  EXPECT_EQ(r->FilletY, 0);
}

TEST_F(KernelProfileProperties, RefusalsLeaveTheProfileAsItWas) {
  struct Case {
    const char* what;
    std::unique_ptr<TProfil> p;
  };
  Case cases[] = {
      {"I flanges and fillets above h", UserDefined('I', 30, 100, 6, 10, 5, 5.00002)},
      {"I fillets wider than the flange", UserDefined('I', 300, 100, 6, 10, 47.00001, 2)},
      {"tube wall above the radius", UserDefined('R', 100, 0, 50.1)},
      {"T flange above h", UserDefined('T', 10, 100, 6, 10.1)},
      {"U web and fillet wider than s", UserDefined('U', 200, 75, 8.5, 11.5, 66.6)},
      {"L leg above h", UserDefined('L', 10, 50, 5, 9, 0, 1.1)},
      {"Z flanges above h", UserDefined('Z', 20, 50, 5, 10.1)},
      {"H walls wider than s", UserDefined('H', 100, 20, 10.1, 5)},
      {"S flanges above h", UserDefined('S', 20, 100, 6, 10.1)},
  };
  for (Case& c : cases) {
    // These marks are values a calculation would replace, so a refusal that came after the first
    // assignment would show.
    c.p->Name = "old";
    c.p->Area = 1;
    EXPECT_FALSE(c.p->CalcProperties()) << c.what;
    EXPECT_EQ(c.p->Name, "old") << c.what;
    EXPECT_EQ(c.p->Area, 1) << c.what;
  }
  // Within the tolerance the dimensions pass.
  EXPECT_TRUE(UserDefined('I', 30, 100, 6, 10, 5, 5.000004)->CalcProperties());

  // A non-positive area refuses after naming; the dimensions stay in mm.
  auto b = UserDefined('B', 0, 100);
  EXPECT_FALSE(b->CalcProperties());
  EXPECT_EQ(b->Name, "0x100");
  EXPECT_EQ(b->Width, 100);
  EXPECT_EQ(b->Area, 0);
}

// A hat keeps the properties of its catalogue record, but a record that
// cannot be a hat is refused as a user-defined profile would be.
TEST_F(KernelProfileProperties, HatKeepsItsCatalogueValuesAndRefusesAnAbsurdRecord) {
  // Builds a sound hat afresh for each case, so that one spoilt member is the sole reason for a
  // refusal.
  const auto hat = [] {
    auto k = ProfilClassOf('K');
    k->Production = kProductionColdFormed;
    k->Height = 100;
    k->Width = 50;
    k->Web = 3;
    k->Lip = 20;
    k->RootRadius = 3;
    k->Area = 10.5;
    k->MassArea = 10.5;
    k->InertiaX = 150.2;
    k->InertiaY = 30.1;
    k->MinRadius = 1.69;
    return k;
  };
  auto k = hat();
  EXPECT_TRUE(k->CalcProperties());
  EXPECT_EQ(k->Area, 10.5);
  EXPECT_EQ(k->InertiaX, 150.2);

  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char* what;
    // A plain function pointer takes lambdas without captures, so the NaN has to come in as an
    // argument; the cases that need no NaN ignore it.
    void (*spoil)(TProfil&, double);
  };
  // NaN needs cases of its own because every ordered comparison with it is false: a check such as
  // "height <= 0" would let it through. The limits sit just outside the valid range: 50.1 against
  // 100 / 2, and a crown of 2.9 against a sheet of 3.
  const Case cases[] = {
      {"height NaN", [](TProfil& p, double v) { p.Height = v; }},
      {"area NaN", [](TProfil& p, double v) { p.Area = v; }},
      {"inertia NaN", [](TProfil& p, double v) { p.InertiaX = v; }},
      {"width infinite", [](TProfil& p, double) { p.Width = std::numeric_limits<double>::infinity(); }},
      {"no sheet", [](TProfil& p, double) { p.Web = 0; }},
      {"no height", [](TProfil& p, double) { p.Height = 0; }},
      {"negative brim", [](TProfil& p, double) { p.Lip = -1; }},
      {"sheet above half the height", [](TProfil& p, double) { p.Web = 50.1; }},
      {"sheet wider than the crown", [](TProfil& p, double) { p.Width = 2.9; }},
      {"no area", [](TProfil& p, double) { p.Area = 0; }},
  };
  for (const Case& c : cases) {
    auto spoilt = hat();
    c.spoil(*spoilt, nan);
    EXPECT_FALSE(spoilt->CalcProperties()) << c.what;
  }
}

TEST_F(KernelProfileProperties, PropertiesThatOverflowAreAFailure) {
  struct Case {
    const char* what;
    std::unique_ptr<TProfil> p;
  };
  // All these inputs are finite doubles, but their products are not. The T is 1e109 cm wide, and
  // its cube of 1e327 passes the largest double, about 1.8e308. For the tube the square of 1e159
  // cm is already too much.
  Case cases[] = {
      {"S of s' 5.2e120", UserDefined('S', 200, 100, 10, 10)},
      {"T of s 1e110", UserDefined('T', 200, 1e110, 10, 10)},
      {"H of h 1e150", UserDefined('H', 1e150, 100, 10, 10)},
      {"I of h 1e200", UserDefined('I', 1e200, 100, 10, 10)},
      {"rectangle of 1e200 × 1e200", UserDefined('B', 1e200, 1e200)},
      {"tube of 1e160", UserDefined('R', 1e160, 0, 10)},
  };
  // Set afterwards, because UserDefined makes the second flange as wide as the first.
  cases[0].p->Width2 = 5.2e120;
  for (Case& c : cases) EXPECT_FALSE(c.p->CalcProperties()) << c.what;
  // The same kinds of sound dimensions pass.
  for (const char kind : {'S', 'T', 'H', 'I', 'B'}) EXPECT_TRUE(UserDefined(kind, 200, 100, 10, 10)->CalcProperties()) << kind;
}

TEST_F(KernelProfileProperties, UserDefinedIMatchesItsPartsSum) {
  // Unequal flanges without fillets: plates added up by hand (cm).
  auto p = UserDefined('I', 300, 200, 10, 20);
  p->Width2 = 100;
  p->Flange2 = 10;
  ASSERT_TRUE(p->CalcProperties());
  // The web takes what the flanges leave: 30 - 2 - 1 = 27 cm.
  const double a1 = 20 * 2, a2 = 10 * 1, aw = 27 * 1;  // top, bottom, web
  const double A = a1 + a2 + aw;
  // Heights are measured from mid-height, upwards, with the first flange on top: 14, -14.5 and
  // -0.5. The centroid is then 401.5 / 77 = 5.21 cm above the middle.
  const double y1 = 15 - 1, y2 = -15 + 0.5, yw = (-15 + 1 + 15 - 2) / 2.0;
  const double ey = (a1 * y1 + a2 * y2 + aw * yw) / A;
  // Each plate adds its own moment and its area times the squared distance to the common centroid.
  const double jx = 20 * 8 / 12.0 + a1 * (y1 - ey) * (y1 - ey) + 10 * 1 / 12.0 + a2 * (y2 - ey) * (y2 - ey) +
                    1 * 27 * 27 * 27 / 12.0 + aw * (yw - ey) * (yw - ey);
  EXPECT_NEAR(p->Area, A, 1e-9);
  EXPECT_NEAR(p->CentroidY, ey * 10, 1e-9);
  EXPECT_NEAR(p->InertiaX, jx, 1e-6);
  EXPECT_NEAR(p->InertiaY, 8000 * 2 / 12.0 + 1000 / 12.0 + 27 / 12.0, 1e-9);
  // The name carries the first flange's width; the second one's 100 does not appear in it.
  EXPECT_EQ(p->Name, "*300x200");
}

TEST_F(KernelProfileProperties, ChannelTeeAngleZetAndHollowAgainstPlates) {
  // Without fillets every kind is a sum of rectangles.
  auto u = UserDefined('U', 200, 80, 10, 10);
  ASSERT_TRUE(u->CalcProperties());
  EXPECT_NEAR(u->Area, 20 * 1 + 2 * 7 * 1, 1e-9);
  // The channel's centroid is measured from the outer face of the web: 73 / 34 = 2.15 cm.
  const double ex = (20 * 0.5 + 14 * 4.5) / 34.0;
  EXPECT_NEAR(u->CentroidX, ex * 10, 1e-9);
  // The outer 8 by 20 rectangle less the 7 by 18 opening beside the web.
  EXPECT_NEAR(u->InertiaX, 8 * 8000 / 12.0 - 7 * 18 * 18 * 18 / 12.0, 1e-9);

  auto t = UserDefined('T', 100, 100, 10, 10);
  ASSERT_TRUE(t->CalcProperties());
  // For the tee the origin is the outer face of the flange, not mid-height as for the I. The web
  // is 9 cm high, so its centre lies at 1 + 4.5 = 5.5.
  const double eyT = (10 * 0.5 + 9 * 5.5) / 19.0;
  EXPECT_NEAR(t->CentroidY, eyT * 10, 1e-9);

  auto l = UserDefined('L', 100, 100, 10, 10);
  ASSERT_TRUE(l->CalcProperties());
  EXPECT_NEAR(l->Area, 19, 1e-9);
  EXPECT_NEAR(l->CentroidX, l->CentroidY, 1e-9);
  EXPECT_NEAR(l->CentroidX, (10 * 5 + 9 * 0.5) / 19.0 * 10, 1e-9);
  EXPECT_LT(l->InertiaXY, 0);  // both legs lie on the same side of the centroid's quadrants

  auto z = UserDefined('Z', 200, 60, 10, 10);
  ASSERT_TRUE(z->CalcProperties());
  EXPECT_NEAR(z->Area, 2 * 6 * 1 + 18 * 1, 1e-9);
  // Each flange has an area of 6 and its centre 2.5 cm sideways and 9.5 cm up or down from the
  // centroid. The two add with the same sign: 2 * 6 * 2.5 * 9.5 = 285.
  EXPECT_NEAR(z->InertiaXY, -6 * 1 * 5 * 19 / 2.0, 1e-9);

  auto h = UserDefined('H', 200, 100, 10, 10);
  ASSERT_TRUE(h->CalcProperties());
  EXPECT_NEAR(h->Area, 200 - 8 * 18, 1e-9);
  EXPECT_NEAR(h->InertiaX, (10 * 8000 - 8 * 5832) / 12.0, 1e-9);
}

TEST_F(KernelProfileProperties, SymmetricIStabilityValues) {
  auto p = UserDefined('I', 300, 150, 8, 12, 3, 3);
  ASSERT_TRUE(p->CalcProperties());
  p->CalcThinWalledProperties();
  EXPECT_TRUE(p->ThinWalledComputable);
  EXPECT_NEAR(p->ShearCentre, 0, 1e-9);
  EXPECT_NEAR(p->MeanFlange, 12, 1e-9);
  // The distance between the centre lines of the flanges, 28.8 cm.
  const double hs = 30 - 1.2;
  EXPECT_NEAR(p->Warping, hs * hs * p->InertiaY / 4, 1e-6);
  // The sum of length times thickness cubed, over three, where 0.512 is 0.8³ for the web; it comes
  // to about 21.99.
  const double jt = (2 * 1.2 * 1.2 * 1.2 * 15 + 0.512 * (30 - 2.4)) / 3;
  EXPECT_NEAR(p->Torsion, jt, 1e-9);  // user-defined: no rolled factor
  // The shear centre coincides with the centroid here, so the radius has no term for a distance
  // between them.
  EXPECT_NEAR(p->PolarRadius, std::sqrt((p->InertiaX + p->InertiaY) / p->Area), 1e-9);
  EXPECT_NEAR(p->Monosymmetry, 0, 1e-9);
  EXPECT_NEAR(p->ParamBy, 0, 1e-9);
}

TEST_F(KernelProfileProperties, CastellatedILosesTheWebStripOfItsTorsion) {
  CatalogColumns ipe{.Name = "IPEa 300", .h = 450, .s = 150, .g = 7.1, .t = 10.7, .r = 15, .A = 45, .Jx = 15000,
                     .Jy = 600, .c = 100};
  auto plain = ProfilClassOf('I');
  plain->SetFromCatalog(CatalogRecordOf(ipe));
  plain->CalcThinWalledProperties();
  // The second record differs from the first in K alone, so the whole difference in torsion comes
  // from it.
  ipe.K = 520;
  auto castellated = ProfilClassOf('I');
  castellated->SetFromCatalog(CatalogRecordOf(ipe));
  castellated->CalcThinWalledProperties();
  // The strip is 20 cm high, twice the 100 mm of column c, and is taken off without the rolled
  // factor of 1.2.
  EXPECT_NEAR(plain->Torsion - castellated->Torsion, 0.71 * 0.71 * 0.71 * 20 / 3, 1e-9);
  EXPECT_NEAR(0.71 * 0.71 * 0.71 * 20 / 3, 2.386, 5e-4);
  // The rolled factor applies before the strip comes off.
  const double t1 = 1.07, s = 15, g = 0.71, h = 45;
  EXPECT_NEAR(plain->Torsion, 1.2 * (2 * t1 * t1 * t1 * s + g * g * g * (h - 2 * t1)) / 3, 1e-9);
}

TEST_F(KernelProfileProperties, ZeroDivisorsGiveNotComputableNeverNaN) {
  // s = g: the flange outstand is zero.
  auto p = UserDefined('I', 300, 8, 8, 12);
  ASSERT_TRUE(p->CalcProperties());
  p->CalcThinWalledProperties();
  EXPECT_FALSE(p->ThinWalledComputable);
  ExpectFiniteStability(*p, "I with s = g");
  // The two mean flanges are left out, as they are not expected to be zero; the other values fall
  // back to zero when the mark is off.
  for (double v : {p->ShearCentre, p->Monosymmetry, p->PolarRadius, p->ParamBy, p->Warping, p->Torsion}) {
    EXPECT_EQ(v, 0);
  }
  EXPECT_NE(p->Describe().find("is=—"), std::string::npos);

  // A second flange as wide as the web.
  auto q = UserDefined('S', 300, 150, 8, 12);
  // One flange without an outstand is enough to make the values not computable, even though the
  // first is sound.
  q->Width2 = 8;
  ASSERT_TRUE(q->CalcProperties());
  q->CalcThinWalledProperties();
  EXPECT_FALSE(q->ThinWalledComputable);
  ExpectFiniteStability(*q, "S with s' = g");

  // Every kind with nothing set: zero moments and area.
  for (char letter : std::string("ISRHZUKTLBD")) {
    for (std::uint8_t production : {kProductionRolled, kProductionColdFormed, kProductionUserDefined}) {
      auto blank = ProfilClassOf(letter);
      blank->Production = production;
      blank->CalcThinWalledProperties();
      ExpectFiniteStability(*blank, std::string(1, letter) + " blank, production " + std::to_string(production));
    }
  }

  // A computation that succeeds after one that could not clears the mark.
  p->Width = p->Width2 = 150;
  ASSERT_TRUE(p->CalcProperties());
  p->CalcThinWalledProperties();
  EXPECT_TRUE(p->ThinWalledComputable);
}

TEST_F(KernelProfileProperties, OtherKindsStabilityValues) {
  auto b = UserDefined('B', 200, 100);
  ASSERT_TRUE(b->CalcProperties());
  b->CalcThinWalledProperties();
  EXPECT_EQ(b->MeanFlange, 100);
  EXPECT_EQ(b->MeanFlange2, 200);
  // The long side times the short side cubed, over three: 20 * 10³ / 3.
  EXPECT_NEAR(b->Torsion, 20 * 10 * 100 / 3.0, 1e-9);

  auto t = UserDefined('T', 100, 100, 10, 10);
  ASSERT_TRUE(t->CalcProperties());
  t->CalcThinWalledProperties();
  EXPECT_TRUE(t->ThinWalledComputable);
  // The tee's shear centre lies in the middle of the flange, so 0.5 cm comes off the centroid's
  // 2.87.
  EXPECT_NEAR(t->ShearCentre, t->CentroidY / 10 - 0.5, 1e-9);
  // The web counts with its clear 9 cm, unlike the angle and the channel below, whose lengths run
  // to the centre lines.
  EXPECT_NEAR(t->Torsion, (10 + 9) / 3.0, 1e-9);

  auto l = UserDefined('L', 100, 100, 10, 10);
  ASSERT_TRUE(l->CalcProperties());
  l->CalcThinWalledProperties();
  // The shear centre is where the centre lines of the legs cross, e away from the centroid in both
  // directions, hence the diagonal.
  const double e = l->CentroidX / 10 - 0.5;
  EXPECT_NEAR(l->ShearCentre, std::sqrt(2 * e * e), 1e-9);
  EXPECT_NEAR(l->Torsion, (9.5 + 9.5) / 3, 1e-9);

  auto z = UserDefined('Z', 200, 60, 10, 10);
  ASSERT_TRUE(z->CalcProperties());
  z->CalcThinWalledProperties();
  // The flange measured from the centre line of the web, 6 - 0.5; the 19 below is the distance
  // between the flanges' centre lines.
  const double bz = 5.5;
  EXPECT_NEAR(z->Warping, 1 * bz * bz * bz * 19 * 19 * (1.0 / 6 - bz / (4 * z->Area)), 1e-9);

  auto u = UserDefined('U', 200, 80, 10, 10);
  ASSERT_TRUE(u->CalcProperties());
  u->CalcThinWalledProperties();
  EXPECT_TRUE(u->ThinWalledComputable);
  EXPECT_GT(u->ShearCentre, 0);  // the shear centre lies outside the web, away from the flanges' side
  EXPECT_NEAR(u->Torsion, (2 * 7.5 + 19) / 3, 1e-9);
}

TEST_F(KernelProfileProperties, DescribeOfAnI) {
  auto p = UserDefined('I', 300, 150, 8, 12, 3, 3);
  // A second width unlike the first shows that s and s' are not mixed up in the text.
  p->Width2 = 160;
  ASSERT_TRUE(p->CalcProperties());
  p->CalcThinWalledProperties();
  p->Position = {10, 20};
  p->Mirrored = true;
  const std::string text = p->Describe();
  // The material line ends in \n\r and the position line in \r\n, so the search stops after the
  // second line. The order of these characters is part of the expected text.
  EXPECT_EQ(text.substr(0, text.find("\r\n") + 2),
            "Materiał:\t1  St3S\n\rPołożenie:\tx=10,0  y=20,0  fi=0,00\tSymetria\r\n");
  EXPECT_NE(text.find("Wymiary:\th=300,0  g=8,0  s=150,0  t=12,0  s'=160,0  t'=12,0  vx=3,0  vy=3,0"),
            std::string::npos);
  EXPECT_NE(text.find("Charakterystyka:\tF="), std::string::npos);
  EXPECT_EQ(ProfilClassOf('U')->Describe(), "");
}

}  // namespace
}  // namespace designmodule
