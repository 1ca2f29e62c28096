/*
 * Checks the numbered points from which profiles are drawn, measured and dimensioned. Point
 * numbers start at 1, the centroid; the corners run from 3 until the starting corner is repeated,
 * then come four axis ends, and the last point N is where the label goes. The tube has no corners
 * and goes straight to its axes. Dimension point sets hold such numbers, so a change in the order
 * or count of a shape's points has to be carried over to its sets. Profiles are filled field by
 * field here, which lets a test combine any kind with any dimensions.
 */
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "framecalc/sections/profile_shapes.h"

namespace framecalc::sections {
namespace {

// Writes the fields directly, without the rounding and checks of the catalogue or the builder.
// Note the order: t comes before g. Both flanges are made alike, so tests that need a second
// flange, a centroid or Fr1 set them afterwards.
std::unique_ptr<TProfil> Shape(char letter, std::uint8_t kind, double h, double s, double t, double g,
                               double vx = 0, double vy = 0, double r = 0, double c = 0) {
  auto p = NewProfil(letter);
  p->FRodzaj = kind;
  p->Fh = h;
  p->Fs = p->Fs2 = s;
  p->Ft = p->Ft2 = t;
  p->Fg = g;
  p->Fvx = vx;
  p->Fvy = vy;
  p->Fr = r;
  p->Fc = c;
  return p;
}

TOutline OutlineOf(const TProfil& p) {
  TOutline o;
  p.GetOutline(o);
  return o;
}

// Lists the members of a set as "3,7,8". The stream position is still 0 before the first number,
// which keeps a comma from leading; an empty set gives an empty text.
std::string Text(const TPointSet& set) {
  std::ostringstream out;
  for (std::size_t i = 0; i < set.size(); ++i) {
    if (set[i]) out << (out.tellp() > 0 ? "," : "") << i;
  }
  return out.str();
}

// Takes the point number as the outline counts it, from 1, and names it in the message on failure.
void ExpectAt(const TOutline& o, int i, double x, double y) {
  EXPECT_NEAR(o[i].x, x, 1e-9) << "point " << i;
  EXPECT_NEAR(o[i].y, y, 1e-9) << "point " << i;
}

TEST(ProfileOutline, PointCountsAndClosedPolygons) {
  struct Case {
    char letter;
    std::uint8_t kind;
    double c;  // lip
    int n;
  };
  // The count depends on shape, kind and lip: a cold-formed channel has 20 points without a lip
  // and 28 with one, the rolled one 18.
  const Case cases[] = {
      {'I', 0, 0, 24}, {'I', 2, 0, 24}, {'S', 2, 0, 20}, {'U', 0, 0, 18}, {'U', 2, 0, 18}, {'U', 1, 0, 20},
      {'U', 1, 15, 28}, {'T', 0, 0, 18}, {'T', 2, 0, 18}, {'L', 0, 0, 15}, {'L', 2, 0, 15}, {'L', 1, 0, 16},
      {'L', 1, 15, 24}, {'Z', 0, 0, 18}, {'Z', 2, 0, 18}, {'Z', 1, 0, 20}, {'Z', 1, 15, 28}, {'R', 2, 0, 7},
      {'H', 0, 0, 25}, {'H', 2, 0, 25}, {'B', 2, 0, 12}, {'D', 2, 0, 11}, {'K', 1, 20, 28},
      // a lip within the tolerance of FloatSign is no lip
      {'U', 1, 0.000001, 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.letter << " kind " << int(c.kind) << " c=" << c.c);
    auto p = Shape(c.letter, c.kind, 200, 100, 10, 6, 8, 8, 5, c.c);
    const TOutline o = OutlineOf(*p);
    EXPECT_EQ(o.N, c.n);
    EXPECT_LE(o.N, kMaxOutlinePoints);
    if (c.letter == 'R') continue;
    const int repeated = c.letter == 'H' ? 12 : 3;  // the hollow section closes its inner loop
    // Five points follow the last corner, four axis ends and the label, so N − 5 is the closing
    // corner: for the I, point 19 must equal point 3. In the hollow section point 20 closes the
    // inner loop that begins at 12, and point 11 closes the outer one.
    EXPECT_EQ(o[o.N - 5], o[repeated]);
    if (c.letter == 'H') {
      EXPECT_EQ(o[11], o[3]);
    }
  }
}

TEST(ProfileOutline, TaperedRolledIJoinsTipPoints) {
  // Catalogue rule for s = 100, g = 6, tapered: vx = 47, vy = 6.5.
  auto rolled = Shape('I', kRolled, 200, 100, 6, 6, 47, 6.5);
  const TOutline o = OutlineOf(*rolled);
  EXPECT_EQ(o[4], o[5]);
  // The fillet triangle reaches the tip, 3 + 47 = 50, so no flat part remains. The inner tip is
  // drawn back by t/2 = 3 to 47, and points 4 and 5 fall together there.
  ExpectAt(o, 5, 47, 94);
  ExpectAt(o, 6, 50, 100);  // the slanted tip runs from 5 to 6
  EXPECT_EQ(o[12], o[13]);
  EXPECT_EQ(o[16], o[17]);

  // Typed in, the same numbers are a flange with a fillet triangle.
  auto typed = Shape('I', kUserDefined, 200, 100, 6, 6, 47, 6.5);
  const TOutline u = OutlineOf(*typed);
  ExpectAt(u, 4, 50, 94);
  ExpectAt(u, 5, 50, 94);
  // The web's corner lies below the flange and its triangle: 100 − 6 − 6.5 = 87.5.
  ExpectAt(u, 3, 3, 87.5);

  // Parallel flanges (vx = vy) are never cut.
  auto parallel = Shape('I', kRolled, 300, 150, 10.7, 7.1, 9.8, 9.8);
  const TOutline q = OutlineOf(*parallel);
  ExpectAt(q, 4, 3.55 + 9.8, 150 - 10.7);
  ExpectAt(q, 5, 75, 150 - 10.7);
}

TEST(ProfileOutline, UnequalFlangesOfI) {
  auto p = Shape('I', kUserDefined, 400, 200, 16, 10, 5, 4);
  p->Fs2 = 300;
  p->Ft2 = 20;
  p->Fey = 12;
  const TOutline o = OutlineOf(*p);
  ExpectAt(o, 1, 0, 12);
  ExpectAt(o, 14, -150, -200);
  // The second flange uses its own thickness, −(200 − 20) = −180, and the triangle ends at −(5 +
  // 5) = −10 across and −180 + 4 = −176 along the web.
  ExpectAt(o, 12, -10, -180);
  ExpectAt(o, 11, -5, -176);
  ExpectAt(o, 20, -150, 12);  // axes as wide as the wider flange
  ExpectAt(o, 21, 150, 12);
  // The axes pass through the centroid and extend 1.2 times the half height, 1.2·200 = 240.
  ExpectAt(o, 22, 0, 240);
  ExpectAt(o, 24, 150, 200);
}

TEST(ProfileOutline, RolledChannelTipsAreCut) {
  auto rolled = Shape('U', kRolled, 200, 75, 11.5, 8.5, 66.5, 5.3);
  rolled->Fex = 20.1;
  const TOutline o = OutlineOf(*rolled);
  ExpectAt(o, 1, 20.1, 0);
  // 8.5 + 66.5 is the full width of 75, from which half the flange thickness, 5.75, is cut. Typed
  // in, the same numbers leave the tip square at 75.
  ExpectAt(o, 4, 8.5 + 66.5 - 5.75, 100 - 11.5);
  ExpectAt(o, 5, 75 - 5.75, 100 - 11.5);
  ExpectAt(o, 10, 75 - 5.75, -(100 - 11.5));
  ExpectAt(o, 11, 8.5 + 66.5 - 5.75, -(100 - 11.5));
  ExpectAt(o, 14, -0.25 * 75, 0);
  ExpectAt(o, 16, 20.1, 120);

  auto typed = Shape('U', kUserDefined, 200, 75, 11.5, 8.5, 66.5, 5.3);
  const TOutline u = OutlineOf(*typed);
  ExpectAt(u, 5, 75, 88.5);
  ExpectAt(u, 6, 75, 100);
}

TEST(ProfileOutline, ColdFormedBendsAndLips) {
  // p = 0.7·r + g/2 = 4.5, q = r + g/2 = 6 for r = 5, g = 2.
  auto u = Shape('U', kColdFormed, 200, 80, 2, 2, 0, 0, 5, 20);
  const TOutline o = OutlineOf(*u);
  // The inner corner starts q = 6 below the edge at 100, and the outer one is shortened by p =
  // 4.5, as in 80 − 4.5 = 75.5. The lip's end lies at 100 − 20 = 80.
  ExpectAt(o, 3, 2, 94);
  ExpectAt(o, 4, 6, 98);
  ExpectAt(o, 7, 78, 80);
  ExpectAt(o, 10, 75.5, 100);
  ExpectAt(o, 12, 0, 95.5);
  ExpectAt(o, 13, 0, -95.5);  // the lower half mirrors the upper one
  ExpectAt(o, 22, 2, -94);

  auto l = Shape('L', kColdFormed, 100, 60, 2, 2, 0, 0, 5, 15);
  const TOutline a = OutlineOf(*l);
  ExpectAt(a, 5, 58, 6);
  ExpectAt(a, 6, 58, 15);
  ExpectAt(a, 14, 15, 100);
  ExpectAt(a, 18, 2, 6);

  auto z = Shape('Z', kColdFormed, 200, 70, 2, 2, 0, 0, 3, 20);
  z->Fr1 = 60;  // upper flange width: w = g/2 - r1
  z->Fex = 5;
  z->Fey = -7;
  const TOutline q = OutlineOf(*z);
  ExpectAt(q, 1, 5, -7);
  ExpectAt(q, 5, 70 - 2 - 3, -98);
  // w = 1 − 60 = −59 is the outer end of the upper flange, and its lip ends at 100 − 20 = 80. The
  // next corner is set in by 0.7·3 + 1 = 3.1.
  ExpectAt(q, 18, -59, 80);
  ExpectAt(q, 20, -59 + 1 + 2.1, 100);
  ExpectAt(q, 24, -35, -7);
  ExpectAt(q, 26, 5, 140);

  auto k = Shape('K', kColdFormed, 40, 60, 0, 1.5, 0, 0, 2, 20);
  const TOutline hat = OutlineOf(*k);
  ExpectAt(hat, 3, 30 - 0.75 - 2, 40 - 1.5);
  ExpectAt(hat, 7, 30 - 1.5 + 20, 0);
  for (int i = 3; i <= 12; ++i) {  // 13..22 mirror 12..3
    EXPECT_NEAR(hat[25 - i].x, -hat[i].x, 1e-12) << i;
    EXPECT_NEAR(hat[25 - i].y, hat[i].y, 1e-12) << i;
  }
}

TEST(ProfileOutline, ZedIsPointSymmetric) {
  auto z = Shape('Z', kRolled, 160, 65, 9.5, 7, 6.2, 6.2);
  const TOutline o = OutlineOf(*z);
  // Turning the section by half a turn maps points 3 to 7 onto 8 to 12, so both coordinates change
  // sign.
  for (int i = 3; i <= 7; ++i) {
    EXPECT_NEAR(o[i + 5].x, -o[i].x, 1e-12) << i;
    EXPECT_NEAR(o[i + 5].y, -o[i].y, 1e-12) << i;
  }
  ExpectAt(o, 5, 65 - 3.5 - 0.7 * 6.2, -80 + 9.5);
}

TEST(ProfileOutline, TeeCutsOfRolledFlangeTips) {
  struct Case {
    std::uint8_t kind;
    double g, t, vx, vy;
    double x4, x5;
  };
  // The cuts are 5.5, half of t. Differing vx and vy take one off both points, and g = t takes
  // another off point 4: 50 − 5.5 − 5.5 = 39 and 5.5 + 7 − 5.5 = 7 in the first row. A typed tee
  // is not cut.
  const Case cases[] = {
      {kRolled, 11, 11, 7, 6, 50 - 5.5 - 5.5, 5.5 + 7 - 5.5},  // g = t: both cuts
      {kRolled, 10, 11, 7, 6, 50 - 5.5, 5 + 7 - 5.5},          // g ≠ t: a only
      {kRolled, 10, 11, 7, 7, 50, 5 + 7},                      // vx = vy: no a
      {kUserDefined, 11, 11, 7, 6, 50, 5.5 + 7},
  };
  for (const Case& c : cases) {
    auto p = Shape('T', c.kind, 100, 100, c.t, c.g, c.vx, c.vy);
    const TOutline o = OutlineOf(*p);
    EXPECT_NEAR(o[4].x, c.x4, 1e-12) << int(c.kind) << " g=" << c.g;
    EXPECT_NEAR(o[5].x, c.x5, 1e-12) << int(c.kind) << " g=" << c.g;
    EXPECT_NEAR(o[8].x, -o[7].x, 1e-12);
  }
}

TEST(ProfileOutline, LabelPointOfRectangle) {
  const TOutline wide = OutlineOf(*Shape('B', kUserDefined, 100, 300, 0, 0));
  // The label sits on the longer side, a quarter of its length from the middle: (300/4, 100/2)
  // here. A square is treated like an upright rectangle, giving (50, 25).
  ExpectAt(wide, 12, 75, 50);
  const TOutline square = OutlineOf(*Shape('B', kUserDefined, 100, 100, 0, 0));
  ExpectAt(square, 12, 50, 25);
  ExpectAt(square, 8, -60, 0);
}

TEST(ProfileOutline, HollowSectionLoops) {
  auto rolled = Shape('H', kRolled, 200, 100, 6, 6, 0, 0, 9);
  const TOutline o = OutlineOf(*rolled);
  // p = 0.7·9 + 3 = 9.3, q = 12.
  ExpectAt(o, 3, 50 - 9.3, 100);
  ExpectAt(o, 4, 50, 100 - 9.3);
  ExpectAt(o, 12, -(50 - 12), 94);
  ExpectAt(o, 13, -44, 88);
  ExpectAt(o, 25, 50, 100);

  auto typed = Shape('H', kUserDefined, 200, 100, 10, 6, 5, 4);
  const TOutline u = OutlineOf(*typed);
  // Typed sections have square outer corners, so the two points of a corner coincide. Inside, the
  // triangle cuts the corner: 50 − 6 − 5 = 39 across and 100 − 10 − 4 = 86 up.
  ExpectAt(u, 3, 50, 100);
  ExpectAt(u, 4, 50, 100);
  ExpectAt(u, 12, -39, 90);
  ExpectAt(u, 13, -44, 86);
}

TEST(ProfileOutline, TriangleAndTube) {
  const TOutline d = OutlineOf(*Shape('D', kUserDefined, 120, 90, 0, 0));
  // Coordinates start at the right-angled corner, not at the centroid, which is at a third of each
  // leg.
  ExpectAt(d, 1, 30, 40);
  ExpectAt(d, 4, 90, 0);
  ExpectAt(d, 5, 0, 120);
  ExpectAt(d, 8, 108, 40);

  auto r = Shape('R', kUserDefined, 100, 0, 0, 10);
  r->Fx = 10;
  r->FKotwicaX = 30;
  const TOutline t = OutlineOf(*r);
  // Point 2 is the anchor relative to the profile's position: 30 − 10 = 20.
  ExpectAt(t, 2, 20, 0);
  ExpectAt(t, 4, 70, 0);
  ExpectAt(t, 7, 35, 35);
}

TEST(ProfileOutline, ColdFormedChannelChainsFollowTheAngle) {
  auto u = Shape('U', kColdFormed, 200, 80, 2, 2, 0, 0, 5);
  TPointSet x, y;
  u->GetDimensionPoints(x, y);
  EXPECT_EQ(Text(x), "9,11,14");
  EXPECT_EQ(Text(y), "5,6,11,12");
  // A quarter turn exchanges the two sets, since edges that were level now stand upright. At 45°
  // neither direction is favoured and both sets get the same corners; a half turn behaves like no
  // turn.
  u->Ffi = 90;
  u->GetDimensionPoints(x, y);
  EXPECT_EQ(Text(x), "5,6,11,12");
  EXPECT_EQ(Text(y), "9,11,14");
  u->Ffi = 45;
  u->GetDimensionPoints(x, y);
  EXPECT_EQ(Text(x), "6,7,8,9,10,11");
  EXPECT_EQ(Text(y), "6,7,8,9,10,11");
  u->Ffi = -180;
  u->GetDimensionPoints(x, y);
  EXPECT_EQ(Text(x), "9,11,14");
  u->GetDimensionPoints2(x, y);
  EXPECT_EQ(Text(x), "3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23");
}

TEST(ProfileOutline, DimensionPointSets) {
  struct Case {
    char letter;
    std::uint8_t kind;
    double c, fi;
    const char* x;
    const char* y;
    const char* x2;
    const char* y2;
  };
  // The columns x and y belong to GetDimensionPoints, x2 and y2 to GetDimensionPoints2. An empty
  // x2 means the second call is not checked in that row, not that an empty set is expected.
  const Case cases[] = {
      {'I', 0, 0, 0, "6,7,14,15", "6,7,14,15", "5,6,7,8,13,14,15,16", "5,6,7,8,13,14,15,16"},
      {'S', 0, 0, 0, "5,6,11,12", "5,6,11,12", "3,4,5,6,7,8,9,10,11,12,13,14,15,16",
       "3,4,5,6,7,8,9,10,11,12,13,14,15,16"},
      {'T', 0, 0, 0, "3,7,8,12", "3,7,8,12", "3,5,6,7,8,9,10,12", "3,5,6,7,8,9,10,12"},
      {'U', 0, 0, 0, "6,7,8,9", "6,7,8,9", "3,6,7,8,9,12", "3,6,7,8,9,12"},
      {'U', 1, 15, 0, "13,17,18,22", "4,7,11,14,18,21", "", ""},
      {'L', 0, 0, 0, "3,4,9", "3,4,9", "3,4,6,7,9", "3,4,6,7,9"},
      {'L', 2, 0, 0, "3,4,5,6,7,8", "3,4,5,6,7,8", "3,4,5,6,7,8", "3,4,5,6,7,8"},
      {'L', 1, 0, 90, "3,6,8", "5,7,10", "", ""},
      {'L', 1, 15, 0, "6,7,11,14,18", "3,6,10,14,15", "", ""},
      {'Z', 0, 0, 0, "3,4,8,9", "3,4,8,9", "3,4,6,7,8,9,11,12", "3,4,6,7,8,9,11,12"},
      {'Z', 1, 0, 0, "5,8,14,17", "3,6,12,15", "", ""},
      {'Z', 1, 0, 30, "3,4,8,9", "3,4,8,9", "", ""},
      {'H', 0, 0, 0, "5,8,14,17", "3,6,12,15", "4,5,6,7,8,9,10,11", "3,4,5,6"},
      {'H', 0, 0, 90, "3,6,12,15", "5,8,14,17", "4,5,6,7,8,9,10,11", "5,6,7,8"},
      {'H', 0, 0, 10, "4,5,6,7,8,9,10,11", "4,5,6,7,8,9,10,11", "4,5,6,7,8,9,10,11", "4,5,6,7,8,9,10,11"},
      {'K', 1, 20, 0, "5,7,10,15,17,20", "3,7,8,12", "5,7,10,15,17,20", "3,7,8,12"},
      {'K', 1, 20, 20, "5,6,7,11,12,13,14,18,19,20", "5,6,7,11,12,13,14,18,19,20", "", ""},
      {'B', 2, 0, 0, "3,4,5,6", "3,4,5,6", "3,4,5,6", "3,4,5,6"},
      {'D', 2, 0, 0, "3,4,5", "3,4,5", "3,4,5", "3,4,5"},
      {'R', 2, 0, 0, "1", "1", "1", "1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.letter << " kind " << int(c.kind) << " fi " << c.fi);
    auto p = Shape(c.letter, c.kind, 200, 100, 10, 6, 8, 8, 5, c.c);
    p->Ffi = c.fi;
    TPointSet x, y;
    p->GetDimensionPoints(x, y);
    EXPECT_EQ(Text(x), c.x);
    EXPECT_EQ(Text(y), c.y);
    if (*c.x2 == 0) continue;
    p->GetDimensionPoints2(x, y);
    EXPECT_EQ(Text(x), c.x2);
    EXPECT_EQ(Text(y), c.y2);
  }
  // A rolled I with wide fillet triangles (tapered flanges) takes the tips.
  auto tapered = Shape('I', kRolled, 200, 100, 6, 6, 47, 6.5);
  TPointSet x, y;
  tapered->GetDimensionPoints2(x, y);
  EXPECT_EQ(Text(x), "3,6,7,10,11,14,15,18");
  // The base class has no corners to offer, so its set holds just point 1.
  TProfil base;
  base.GetDimensionPoints2(x, y);
  EXPECT_EQ(Text(y), "1");
}

}  // namespace
}  // namespace framecalc::sections
