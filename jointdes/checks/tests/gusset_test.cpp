/*
 * Checks bars welded to a node's shared gusset plate: how the plate record is set up and stored,
 * how weld lines follow from the geometry, and how bar forces pass into the welds. CalculateIn
 * turns sections, clearances and plate sizes into weld lines; VerifyIn then turns forces into
 * stresses and a status. Forces and hand-written weld lines are therefore set after any
 * calculation, since CalculateIn derives the lines anew. The plate belongs to the node, so a
 * change made through G() affects every bar welded to it. VerifyIn can return true and still
 * report a failed check, so the tests read Status as well.
 */
#include "jointdes/checks/gusset.h"

#include <gtest/gtest.h>

#include <cmath>

#include "designkernel/drawing_objects.h"
#include "framecalc/kernel/float_text.h"
#include "framecalc/kernel/math_constants.h"
#include "jointdes/checks/end_connection.h"
#include "jointdes/checks/testing/end_fixtures.h"
#include "jointdes/checks/testing/gusset_fixtures.h"
#include "jointdes/checks/web_connection.h"
#include "jointdes/model/node_connections_block.h"

namespace jointdes::checks {
namespace {


using testing::GussetNode;

TEST_F(GussetNode, FirstConnectionCreatesThePlateWithDefaultsAndOrientedChords) {
  Truss();
  OnPlate(3, 0);
  ASSERT_NE(Node.Header.Gusset, nullptr);
  GussetRecord& g = G();
  EXPECT_EQ(GussetL1(g), 200);
  EXPECT_EQ(GussetL2(g), 200);
  EXPECT_EQ(GussetL1Prime(g), 150);
  EXPECT_EQ(GussetL2Prime(g), 150);
  EXPECT_EQ(GussetH1(g), 150);
  EXPECT_EQ(GussetH2(g), 150);
  EXPECT_EQ(GussetThickness(g), 10);
  EXPECT_EQ(GussetChordWeldSize(g), 3);
  EXPECT_EQ(GussetChordLayout(g), kChordLayout1Plus1);
  EXPECT_EQ(GussetChordButtWelds(g), 1);
  EXPECT_EQ(g.Material, plateSteel);  // the library's item 1
  // The opposite pair, turned so that the diagonal lies counter-clockwise of chord B.
  EXPECT_EQ(g.FirstBar, 1);
  EXPECT_EQ(g.SecondBar, 2);
  // The diagonal's direction is turned into the axes of chord B, so the angle is measured from
  // that chord and not from the node's axes. A result of +45 proves both the size of the angle and
  // the side; with the chords the other way round it would differ.
  designkernel::Point2 d = BarDirectionAway(Node, 3);
  const designkernel::Point2 b = BarDirectionAway(Node, g.SecondBar);
  designkernel::RotateToAxis(d, b.x, b.y);
  EXPECT_NEAR(designkernel::AngleDeg(d.x, d.y), 45, 1e-9);

  // A second connection leaves the node's plate alone.
  GussetL1(g) = 320;
  OnPlate(3, 0);
  EXPECT_EQ(GussetL1(G()), 320);
}

// Measured from bar 2 the diagonal now lies 45 degrees clockwise. Measured from bar 1, which
// points the opposite way, it lies 180 − 45 = 135 degrees counter-clockwise, so bar 1 has to
// become chord B to keep the rule on orientation.
TEST_F(GussetNode, DiagonalBelowTheChordsSwapsThem) {
  Truss(-45);
  OnPlate(3, 0);
  EXPECT_EQ(G().FirstBar, 2);
  EXPECT_EQ(G().SecondBar, 1);
}

TEST_F(GussetNode, PlateRecordAndConnectionRecordRoundTrip) {
  Truss();
  TPolaczBlWz& c = OnPlate(3, 12.5);
  c.Ag = 5;
  c.Ad = 6;
  platform::BufferWriter block;
  ASSERT_TRUE(WriteGussetRecord(block, G()));
  // The stored plate has a fixed size; a field added to or dropped from the record shows up here
  // before the values are compared.
  EXPECT_EQ(block.Data().size(), 61U);
  platform::BufferReader blockIn(block.Data());
  GussetRecord back = ReadGussetRecord(blockIn, framecalc::kernel::kProgramVersionWord);
  EXPECT_EQ(back.PlateSizes, G().PlateSizes);
  EXPECT_EQ(back.FirstBar, 1);
  EXPECT_EQ(back.ChordButtWelds, 1);

  platform::BufferWriter out;
  ASSERT_TRUE(c.WriteToStream(out));
  platform::BufferReader in(out.Data());
  auto read = Kinds.CreateFromStream(Node, in);
  auto* gusset = dynamic_cast<TPolaczBlWz*>(read.get());
  ASSERT_NE(gusset, nullptr);
  // The stream opens with the kind's tag, low byte first. CreateFromStream is given no kind by the
  // caller, so the cast above succeeds only if the stream itself leads to the right class.
  EXPECT_EQ(out.Data()[0] | (out.Data()[1] << 8), kTagGusset);
  EXPECT_EQ(gusset->Ag, 5);
  EXPECT_EQ(gusset->Ad, 6);
  EXPECT_EQ(gusset->Xo, 12.5);
  EXPECT_EQ(gusset->ButtAngle, 0);
  // Reading must use up exactly what was written; a leftover byte would shift whatever follows in
  // a longer stream.
  EXPECT_EQ(in.Remaining(), 0U);
}

// The offset places the leg against the face of the plate: with the leg's middle at −24 + 4 = −20,
// half the 10 mm plate and half the 8 mm leg, it is 20 + 5 + 4 = 29. The sign turns when the bar
// ends at the node instead of starting there. A leg centred on the centroid, or a second profile
// in the section, gives 0.
TEST_F(GussetNode, PlateOffsetOfSingleOpenSections) {
  struct Case {
    const char* what;
    double x;  // the angle's placement; its parallel leg lies at x + 4
    bool twoProfiles;
    bool startsHere;
    double xo;
  };
  const Case cases[] = {
      {"leg at -20, t 10, leg 8", -24, false, true, 29},
      {"leg on the centroid", -4, false, true, 0},
      {"two angles back to back", -24, true, true, 0},
      {"bar ending at the node", -24, false, false, -29},
  };
  Truss();
  for (const Case& c : cases) {
    auto section = designkernel::testing::FixtureSection({{.shape = 'L', .h = 80, .s = 80, .g = 8, .t = 8, .x = c.x}});
    if (c.twoProfiles) {
      section->Profiles.push_back(designkernel::testing::FixtureProfile({.shape = 'L', .h = 80, .s = 80, .g = 8, .t = 8}));
    }
    const int index = AddSection(std::move(section));
    const std::int32_t bar = AddBar(60, 9, c.startsHere, index, index);
    // Built directly and not through OnPlate, which would set an offset of its own; the value
    // compared is the one the constructor works out.
    TPolaczBlWz connection(Node, kKindGusset, bar);
    EXPECT_DOUBLE_EQ(connection.Xo, c.xo) << c.what;
  }
}

// A chord's weld is the 200 mm plate side less the clearance of that chord's end: 200 − 50 = 150
// for chord A and 200 − 0 = 200 for chord B. Layout "2" drops the outer welds, and a chord that is
// itself connected to the plate gets no chord welds at all.
TEST_F(GussetNode, ChordWeldLengths) {
  struct Case {
    const char* what;
    std::uint8_t butt;
    std::int16_t layout;
    bool chordAOnPlate;
    double aOuter, aInner, bInner, bOuter;
  };
  const Case cases[] = {
      {"butt welds: plate length less the cut end", 1, kChordLayout1Plus1, false, 150, 150, 200, 200},
      {"fillet welds 1+1", 0, kChordLayout1Plus1, false, 150, 150, 200, 200},
      {"fillet welds 2: gusset side only", 0, kChordLayout2, false, 0, 150, 200, 0},
      {"chord A itself on the plate", 1, kChordLayout1Plus1, true, 0, 0, 200, 200},
  };
  for (const Case& c : cases) {
    ConnectionNode& node = Node;
    // Bars, connections and plate are cleared together, so that bar numbers start again at 1 and
    // the next plate is created with its defaults instead of the previous case's settings.
    node.Bars.clear();
    node.Header.Connections.clear();
    node.Header.Gusset.reset();
    Truss();
    if (c.chordAOnPlate) {
      OnPlate(1, 0).Offset = 50;
    } else {
      Chord(1, 50);
    }
    Chord(2, 0);
    TPolaczBlWz& bar = OnPlate(3, 10);
    // Both options live in the plate record, which the reset above removed, so they can be set
    // only once OnPlate has created it, and must be set before CalculateIn reads them.
    GussetChordButtWelds(G()) = c.butt;
    GussetChordLayout(G()) = c.layout;
    bar.CalculateIn(context);
    EXPECT_NEAR(bar.ChordWeldAOuter, c.aOuter, 1e-9) << c.what;
    EXPECT_NEAR(bar.ChordWeldAInner, c.aInner, 1e-9) << c.what;
    EXPECT_NEAR(bar.ChordWeldBInner, c.bInner, 1e-9) << c.what;
    EXPECT_NEAR(bar.ChordWeldBOuter, c.bOuter, 1e-9) << c.what;
    // The chords reach beyond the plate in the drawing.
    EXPECT_GE(FindConnectionOfBar(Node, 2)->DrawnEnd, 240) << c.what;
  }
}

// The flat bar's edges lie 40 either side of its axis. On the 45 degree diagonal a point of the
// upper edge at distance s along the bar is (s + 40)/√2 above the chords, which reaches the
// plate's top at s = 200√2 − 40, about 242.8.
TEST_F(GussetNode, WeldLinesOfFlatBarsAndTubes) {
  Truss();
  Chord(1, 0);
  Chord(2, 0);
  TPolaczBlWz& lapped = OnPlate(3, 10);  // lies against the plate's near face
  lapped.CalculateIn(context);
  EXPECT_EQ(lapped.Status, 0);
  EXPECT_EQ(lapped.ZUpper1, 40);
  EXPECT_EQ(lapped.ZLower1, -40);
  EXPECT_EQ(lapped.WallUpper1, 10);
  EXPECT_EQ(lapped.WallLower1, 10);
  EXPECT_EQ(lapped.WallUpper2, 0);
  EXPECT_EQ(lapped.WallLower2, 0);
  EXPECT_EQ(lapped.ButtThickness, 0);
  // The upper edge runs to the plate's top edge (200 above the chords), the
  // lower one meets the slanted edge at chord B sooner.
  EXPECT_NEAR(lapped.WeldLenUpper1, 200 * std::sqrt(2.0) - 40, 1e-9);
  EXPECT_GT(lapped.WeldLenLower1, 0);
  EXPECT_LT(lapped.WeldLenLower1, lapped.WeldLenUpper1);

  lapped.Xo = 0;  // in the plate's plane: a butt weld only
  lapped.CalculateIn(context);
  EXPECT_EQ(lapped.ButtThickness, 10);
  EXPECT_EQ(lapped.ButtZMax, 40);
  EXPECT_EQ(lapped.ButtZMin, -40);
  EXPECT_EQ(lapped.Status, kStatusNoFilletWelds);

  // The plate passes through the slotted tube, whose outer radius is 30, and half the plate is 5
  // thick. The weld lines therefore lie at ±√(30² − 5²), about ±29.58, on both faces of the plate.
  // Unlike the flat bar, a tube centred on the plate gets fillet welds and no butt weld.
  const int tube = AddSection(jointdes::testing::TubeSection(60, 4));
  const std::int32_t tubeBar = AddBar(90, 4, true, tube, tube);
  TPolaczBlWz& slotted = OnPlate(tubeBar, 0);
  slotted.CalculateIn(context);
  const double c = std::sqrt(30.0 * 30.0 - 5.0 * 5.0);
  EXPECT_NEAR(slotted.ZUpper1, c, 1e-9);
  EXPECT_NEAR(slotted.ZLower1, -c, 1e-9);
  EXPECT_NEAR(slotted.ZUpper2, c, 1e-9);
  EXPECT_NEAR(slotted.ZLower2, -c, 1e-9);
  for (double w : {slotted.WallUpper1, slotted.WallLower1, slotted.WallUpper2, slotted.WallLower2}) EXPECT_EQ(w, 4);
  EXPECT_EQ(slotted.ButtThickness, 0);
}

// Bars at 180 and 45 degrees are not opposite, so no pair qualifies as chords and both numbers
// stay 0, which no real bar has. The calculation accepts this quietly; the missing welds are
// reported only by VerifyIn.
TEST_F(GussetNode, TwoBarNodeHasNoChordsAndNoWelds) {
  AddBar(180, 1, true, chordSection, chordSection);
  AddBar(45, 3, true, barSection, barSection);
  Chord(1, 0);
  TPolaczBlWz& bar = OnPlate(2, 10);
  EXPECT_EQ(G().FirstBar, 0);
  EXPECT_EQ(G().SecondBar, 0);
  bar.CalculateIn(context);
  EXPECT_EQ(bar.Status, 0);
  ASSERT_TRUE(bar.VerifyIn(context));
  EXPECT_EQ(bar.Status, kStatusNoWelds);
}

TEST_F(GussetNode, WeldSizeAndLengthLimits) {
  struct Case {
    const char* what;
    double ag, wall, upperLength;
    std::int32_t status;
  };
  const Case cases[] = {
      {"ag 2.8 below 3 mm", 2.8, 8, 100, kStatusThroatTooSmall},
      {"ag 9 on an 8 mm leg", 9, 8, 100, kStatusThroatTooLarge},
      {"45 mm with ag 5 (limit 50)", 5, 8, 45, kStatusWeldTooShort},
      {"600 mm with ag 5 (limit 500)", 5, 8, 600, kStatusWeldTooLong},
  };
  Truss();
  Chord(1, 0);
  Chord(2, 0);
  for (const Case& c : cases) {
    // The weld lines are written by hand and CalculateIn is left out, as it would replace them.
    // The lower line, 100 mm long with a throat of 5, stays within the limits, so the status comes
    // from the upper line.
    TPolaczBlWz& bar = OnPlate(3, 10);
    bar.Ag = c.ag;
    bar.Ad = 5;
    bar.ZUpper1 = 40;
    bar.ZLower1 = -40;
    bar.WallUpper1 = bar.WallLower1 = c.wall;
    bar.WeldLenUpper1 = c.upperLength;
    bar.WeldLenLower1 = 100;
    // A force is needed here, because a bar without one ends with kStatusNoAxialForce instead of a
    // weld limit.
    bar.N1 = 10;
    ASSERT_TRUE(bar.VerifyIn(context));
    EXPECT_EQ(bar.Status, c.status) << c.what;
  }
}

TEST_F(GussetNode, CoefficientsFollowTheYieldPoint) {
  struct Case {
    double re, alphaPerp, alphaPar, kappa;
  };
  const Case cases[] = {{235, 0.9, 0.8, 0.7}, {355, 0.8, 0.7, 0.85}, {460, 0.7, 0.6, 1.0}};
  Truss();
  Chord(1, 0);
  Chord(2, 0);
  TPolaczBlWz& bar = OnPlate(3, 10);
  GussetChordButtWelds(G()) = 0;
  std::uint16_t number = 40;
  for (const Case& c : cases) {
    // Strength stays at 300 while the yield point changes, so a coefficient picked by strength
    // would fail the test. A new number for every steel keeps the library's records apart.
    G().Material = &Steel(number++, 300, c.re);
    bar.CalculateIn(context);
    bar.N1 = 50;
    ASSERT_TRUE(bar.VerifyIn(context));
    EXPECT_EQ(bar.AlphaPerp, c.alphaPerp) << c.re;
    EXPECT_EQ(bar.AlphaPar, c.alphaPar) << c.re;
    EXPECT_EQ(bar.ChordCheckA.Kappa, c.kappa) << c.re;
    EXPECT_EQ(bar.ChordCheckB.Kappa, c.kappa) << c.re;
  }
}

// The bars at 45 and 135 degrees carry +50√2 and −50√2, giving (50, 50) and (50, −50) in the
// node's axes. Their sum is (100, 0), and equal weld lengths send half to each chord. Verifying
// either bar must give the same chord forces, since the sum covers the whole plate.
TEST_F(GussetNode, ChordForcesSumEveryBarOnThePlateAndSplitByWeldLength) {
  Truss();
  Chord(1, 0);
  Chord(2, 0);
  TPolaczBlWz& up = OnPlate(3, 10);
  const std::int32_t other = AddBar(135, 4, true, barSection, barSection);
  TPolaczBlWz& back = OnPlate(other, 10);
  CalculateAll();
  // Together 100 kN along the chords, nothing across and no moment.
  up.N1 = 50 * std::sqrt(2.0);
  back.N1 = -50 * std::sqrt(2.0);
  up.V1 = back.V1 = up.M1 = back.M1 = 0;
  ASSERT_TRUE(up.VerifyIn(context));
  EXPECT_EQ(up.ChordWeldAInner, up.ChordWeldBInner);
  EXPECT_NEAR(up.ChordShearA, -50, 1e-9);  // chord A points the other way
  EXPECT_NEAR(up.ChordShearB, 50, 1e-9);
  EXPECT_NEAR(up.ChordNormalA, 0, 1e-9);
  EXPECT_NEAR(up.ChordNormalB, 0, 1e-9);
  ASSERT_TRUE(back.VerifyIn(context));
  EXPECT_NEAR(back.ChordShearB, 50, 1e-9);

  // Fillet welds in layout "2": the gusset-side welds on both faces, the
  // shear alone along them, the moment of the shear about the weld line.
  GussetChordButtWelds(G()) = 0;
  GussetChordLayout(G()) = kChordLayout2;
  up.CalculateIn(context);
  // The other bar is not recalculated and still carries −50√2; without it the chords would get 50
  // along and 50 across instead of 100 along. Each chord's 50 kN on 2 · 200 · 3 = 1200 mm² then
  // gives about 41.67 MPa.
  up.N1 = 50 * std::sqrt(2.0);
  up.V1 = up.M1 = 0;
  ASSERT_TRUE(up.VerifyIn(context));
  EXPECT_EQ(up.ChordWeldAOuter, 0);
  EXPECT_NEAR(up.ChordCheckA.Area, 2 * 200 * 3, 1e-9);
  EXPECT_NEAR(up.ChordCheckA.TauPar, 50.0 / 1200 * 1000, 1e-9);
  EXPECT_NEAR(up.ChordMomentA, 0.001 * (-50) * (-50), 1e-9);  // the weld line 50 off chord A's axis
}

TEST_F(GussetNode, APlateShorterThanAChordsClearanceHasNoWeldThere) {
  Truss();
  Chord(1, 0);
  Chord(2, 288);  // beyond l2 = 200
  TPolaczBlWz& up = OnPlate(3, 10);
  // Chord B's length would come out as 200 − 288 = −88 and has to be held at 0, or it would take a
  // negative share of the force. Both weld kinds are tried, and CalculateAll runs again after each
  // change of the option.
  for (const std::uint8_t butt : {1, 0}) {
    GussetChordButtWelds(G()) = butt;
    CalculateAll();
    up.N1 = 100;
    up.V1 = up.M1 = 0;
    ASSERT_TRUE(up.VerifyIn(context));
    EXPECT_EQ(up.ChordWeldBInner, 0) << "butt " << int(butt);
    EXPECT_EQ(up.ChordWeldBOuter, 0);
    // Chord A carries the whole force, chord B nothing, and no stress is 0/0.
    EXPECT_NEAR(std::hypot(up.ChordShearA, up.ChordNormalA), 100, 1e-9);
    EXPECT_EQ(up.ChordShearB, 0);
    EXPECT_EQ(up.ChordCheckB.Area, 0);
    EXPECT_FALSE(std::isnan(up.ChordCheckB.Reduced));
    EXPECT_GT(up.ChordCheckA.Reduced, 0);
  }
}

TEST_F(GussetNode, ButtWeldTakesTheForceFirst) {
  Truss();
  Chord(1, 0);
  Chord(2, 0);
  TPolaczBlWz& bar = OnPlate(3, 0);
  bar.CalculateIn(context);
  bar.WallUpper1 = bar.WallLower1 = 10;  // fillet welds besides, by hand
  bar.ZUpper1 = 40;
  bar.ZLower1 = -40;
  bar.WeldLenUpper1 = bar.WeldLenLower1 = 100;
  // CalculateIn leaves kStatusNoFilletWelds for a bar in the plate's plane. Clearing the status
  // before each verification makes sure that the one compared comes from that run.
  bar.Status = 0;
  bar.N1 = 0;
  bar.M1 = 0;
  ASSERT_TRUE(bar.VerifyIn(context));
  EXPECT_EQ(bar.Status, kStatusNoAxialForce);
  EXPECT_EQ(bar.WeldForce, 0);

  bar.Status = 0;
  bar.N1 = 10;
  ASSERT_TRUE(bar.VerifyIn(context));
  EXPECT_GT(bar.ButtResistance, 10);
  EXPECT_EQ(bar.WeldForce, 0);
  EXPECT_EQ(bar.WeldStressMax, 0);

  bar.Status = 0;
  // The butt weld's resistance is taken from the previous verification, so this step has to follow
  // it. Only the excess over that resistance, here 30, goes to the fillet welds.
  bar.N1 = bar.ButtResistance + 30;
  ASSERT_TRUE(bar.VerifyIn(context));
  EXPECT_NEAR(bar.WeldForce, 30, 1e-9);
  EXPECT_GT(bar.WeldStressMax, 0);
}

// --- drawings ---

// Outline lines that start at the point (node axes).
}  // namespace
}  // namespace jointdes::checks
