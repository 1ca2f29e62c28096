/*
 * Checks how the profiles of a section are broken down into straight plate walls, each with two
 * end points, a thickness and a count of held ends. The section tests build a profile, run
 * BuildSectionWalls and compare the walls in list order, then look at what is derived from them:
 * the hole list, the internal walls, and the t and fd handed back. BuildInternalWalls is also run
 * on walls made by hand, and BuildColumnWalls has its own tests because it places walls by other
 * rules. Coordinates are in mm, with the profile's position as origin.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "designkernel/section_walls.h"
#include "designkernel/testing/wall_fixtures.h"
#include "framecalc/sections/section.h"

namespace designkernel {
namespace {

namespace fs = framecalc::sections;

// End 1 and end 2 are not interchangeable: outstands run from the held end to the free one, and
// the weld point rules treat the two ends differently. supportedEnds is 0 for a free plate, 1 for
// an outstand and 2 for a wall held at both ends.
struct ExpectedWall {
  double x1, y1, x2, y2, thickness;
  int supportedEnds;
};

void ExpectWalls(const TSciankaList& walls, const std::vector<ExpectedWall>& expected, const std::string& what) {
  // A wrong count leaves this helper before the loop can index past the end of walls. The calling
  // test goes on.
  ASSERT_EQ(walls.size(), expected.size()) << what;
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const TScianka& w = *walls[i];
    const ExpectedWall& e = expected[i];
    const std::string where = what + ", wall " + std::to_string(i);
    EXPECT_NEAR(w.X1, e.x1, 1e-9) << where;
    EXPECT_NEAR(w.Y1, e.y1, 1e-9) << where;
    EXPECT_NEAR(w.X2, e.x2, 1e-9) << where;
    EXPECT_NEAR(w.Y2, e.y2, 1e-9) << where;
    EXPECT_EQ(w.Thickness, e.thickness) << where;
    EXPECT_EQ(w.SupportedEnds, e.supportedEnds) << where;
    // Length is stored in the wall, so it is checked against the end points in case one is changed
    // without the other.
    EXPECT_NEAR(w.Length, std::hypot(e.x2 - e.x1, e.y2 - e.y1), 1e-9) << where;
  }
}

// The lists live as long as the test, so a second Build in the same test meets the results of the
// first. That matters for holes, which is input as well as output.
class SectionWalls : public ::testing::Test {
 protected:
  void Build(fs::TPrzekroj& section) {
    BuildSectionWalls(section, walls, holes, internal, 0, 1, fd, t);
  }

  TSciankaList walls;
  TOtworList holes;
  TSrodnikList internal;
  // Start values that no build here returns, so a value that was not set shows up.
  double fd = -1, t = -1;
};

// h 300, s 150, g 7, flanges 10.7, root radius 15.
testing::ProfileFields RolledI(double r) {
  return {.shape = 'I', .h = 300, .s = 150, .g = 7, .t = 10.7, .s2 = 150, .t2 = 10.7, .tm = 10.7, .tm2 = 10.7, .r = r};
}

TEST_F(SectionWalls, RolledIWithAndWithoutRootRadius) {
  auto section = testing::FixtureSection({RolledI(15)});
  Build(*section);
  // yf = 144.65 is the middle of the flange thickness. yw = 124.3 is where the straight part of
  // the web ends, below the flange and the root radius. The outstands likewise start at 7 / 2 + 15
  // = 18.5 from the web axis.
  const double yf = 150 - 10.7 / 2, yw = 150 - 10.7 - 15;
  ExpectWalls(walls,
              {{0, yw, 0, -yw, 7, 2},
               {-18.5, yf, -75, yf, 10.7, 1},
               {18.5, yf, 75, yf, 10.7, 1},
               {-18.5, -yf, -75, -yf, 10.7, 1},
               {18.5, -yf, 75, -yf, 10.7, 1}},
              "r 15");
  EXPECT_EQ(t, 10.7);
  EXPECT_EQ(fd, 215);
  EXPECT_EQ(section->SymX, 1);
  EXPECT_EQ(section->SymY, 1);
  EXPECT_EQ(section->SymC, 1);
  // The web is internal; its ends are supported by the outstands at the root.
  ASSERT_EQ(internal.size(), 1u);
  EXPECT_EQ(internal[0]->StartSupported, 1);
  EXPECT_EQ(internal[0]->EndSupported, 1);
  // From the web end to the flange axis is 20.35, and half the flange adds 5.35. The sum, 25.7,
  // reaches the outer face of the flange.
  EXPECT_NEAR(internal[0]->StartOffset, (150 - 10.7 / 2 - yw) + 10.7 / 2, 1e-9);
  EXPECT_NEAR(internal[0]->EndOffset, internal[0]->StartOffset, 1e-9);
  // Starting from an empty list, the build adds one hole entry for each of the five walls.
  EXPECT_EQ(holes.size(), walls.size());

  // Without a radius the web reaches the flange at 139.3, and the outstands start on the web axis,
  // x = 0, not at the web face as they do for shape 'S'.
  auto plain = testing::FixtureSection({RolledI(0)});
  Build(*plain);
  ExpectWalls(walls,
              {{0, 150 - 10.7, 0, -(150 - 10.7), 7, 2},
               {0, yf, -75, yf, 10.7, 1},
               {0, yf, 75, yf, 10.7, 1},
               {0, -yf, -75, -yf, 10.7, 1},
               {0, -yf, 75, -yf, 10.7, 1}},
              "r 0");
}

// The flanges differ, so each side has its own numbers: the web runs from 250 - 12 = 238 to -(250
// - 20) = -230, and the flange axes lie at 244 and -240. The outstands start at 8 / 2 = 4.
TEST_F(SectionWalls, WeldedPlateGirderOutstandsStartAtTheWebFaces) {
  auto section = testing::FixtureSection(
      {{.shape = 'S', .kind = fs::kUserDefined, .h = 500, .s = 200, .g = 8, .t = 12, .s2 = 160, .t2 = 20,
        .tm = 12, .tm2 = 20}});
  Build(*section);
  ExpectWalls(walls,
              {{0, 238, 0, -230, 8, 2},
               {-4, 244, -100, 244, 12, 1},
               {4, 244, 100, 244, 12, 1},
               {-4, -240, -80, -240, 20, 1},
               {4, -240, 80, -240, 20, 1}},
              "S");
  // The thicker flange decides t, and fd follows it: 205 at 20, against 215 at 10.7 for the rolled
  // section.
  EXPECT_EQ(t, 20);
  EXPECT_EQ(fd, 205);
  for (const auto& w : walls) EXPECT_EQ(w->Fabrication, kWallWelded);
  EXPECT_EQ(section->SymX, 0);  // unequal flanges
  EXPECT_EQ(section->SymY, 1);
}

// The wall runs along the longer side and takes the shorter one as its thickness, so swapping h
// and s turns it by 90°. Neither end is held, hence no internal wall.
TEST_F(SectionWalls, FlatBarsEitherWayRound) {
  auto upright = testing::FixtureSection({{.shape = 'B', .kind = fs::kUserDefined, .h = 200, .s = 10}});
  Build(*upright);
  ExpectWalls(walls, {{0, 100, 0, -100, 10, 0}}, "10 x 200");
  EXPECT_EQ(t, 10);
  EXPECT_TRUE(internal.empty());

  auto flat = testing::FixtureSection({{.shape = 'B', .kind = fs::kUserDefined, .h = 10, .s = 200}});
  Build(*flat);
  ExpectWalls(walls, {{-100, 0, 100, 0, 10, 0}}, "200 x 10");
  EXPECT_EQ(t, 10);
}

TEST_F(SectionWalls, LippedChannelHoldsItsFlangesAtBothEnds) {
  const testing::ProfileFields lipped{.shape = 'U', .kind = fs::kColdFormed, .h = 200, .s = 70, .c = 20, .g = 3, .ex = 20};
  auto section = testing::FixtureSection({lipped});
  Build(*section);
  ExpectWalls(walls,
              {{-18.5, 100, -18.5, -100, 3, 2},
               {-20, 98.5, 50, 98.5, 3, 2},
               {-20, -98.5, 50, -98.5, 3, 2},
               {48.5, 100, 48.5, 80, 3, 1},
               {48.5, -100, 48.5, -80, 3, 1}},
              "lipped");
  for (const auto& w : walls) EXPECT_EQ(w->Fabrication, kWallColdFormed);
  EXPECT_EQ(section->SymX, 1);
  EXPECT_EQ(section->SymY, 0);
  EXPECT_EQ(section->SymC, 0);

  testing::ProfileFields plain = lipped;
  // With c = 0 the two lip walls disappear and the flanges become outstands again.
  plain.c = 0;
  auto noLips = testing::FixtureSection({plain});
  Build(*noLips);
  ExpectWalls(walls,
              {{-18.5, 100, -18.5, -100, 3, 2}, {-20, 98.5, 50, 98.5, 3, 1}, {-20, -98.5, 50, -98.5, 3, 1}},
              "no lips");
}

TEST_F(SectionWalls, WeldPointsSplitAndMarkWalls) {
  const double yf = 150 - 10.7 / 2, yw = 150 - 10.7 - 15;
  auto middle = testing::FixtureSection({RolledI(15)});
  // The point lies 31.5 from end 1 and 25 from end 2 of the upper left outstand, both more than t
  // = 10.7, so the wall is split. The outer part goes to the end of the list, which keeps the
  // indices of the other walls.
  testing::AddWeldPoint(*middle, -50, yf);
  Build(*middle);
  ASSERT_EQ(walls.size(), 6u);
  ExpectWalls(walls,
              {{0, yw, 0, -yw, 7, 2},
               {-18.5, yf, -50, yf, 10.7, 2},  // the inner part is held at both ends
               {18.5, yf, 75, yf, 10.7, 1},
               {-18.5, -yf, -75, -yf, 10.7, 1},
               {18.5, -yf, 75, -yf, 10.7, 1},
               {-50, yf, -75, yf, 10.7, 1}},
              "split");

  // Within t of end 1 (along the wall) nothing happens; within t of end 2 that end is held.
  auto nearEnds = testing::FixtureSection({RolledI(15)});
  testing::AddWeldPoint(*nearEnds, 18.5 + 5, yf);
  testing::AddWeldPoint(*nearEnds, -75 + 5, -yf);
  Build(*nearEnds);
  // Neither point adds a wall. Both lie 5 from an end, which is less than 10.7.
  ASSERT_EQ(walls.size(), 5u);
  EXPECT_EQ(walls[2]->SupportedEnds, 1);
  EXPECT_EQ(walls[3]->SupportedEnds, 2);
  // The held end stays at -75 and is not moved to the weld point at -70.
  EXPECT_NEAR(walls[3]->X2, -75, 1e-9);
}

TEST_F(SectionWalls, TwoProfilesGiveTheLastOnesThicknessAndStrength) {
  auto section = testing::FixtureSection({{.shape = 'B', .kind = fs::kUserDefined, .h = 200, .s = 10},
                                 {.shape = 'B', .kind = fs::kUserDefined, .h = 300, .s = 50, .x = 200}});
  Build(*section);
  // The second bar replaces the 10 of the first, and fd drops to 185 with it, for the section as a
  // whole.
  EXPECT_EQ(t, 50);
  EXPECT_EQ(fd, 185);
  ASSERT_EQ(walls.size(), 2u);
  EXPECT_NEAR(walls[1]->X1, 200, 1e-9);
}

// A tube is represented by one wall as long as its diameter, through its centre (20, 30). The
// orientation argument picks the direction: 0 gives a vertical wall, 2 a horizontal one. The
// profile's fi of 30 does not turn it.
TEST_F(SectionWalls, RoundTubeWallFollowsTheOrientation) {
  auto section = testing::FixtureSection({{.shape = 'R', .h = 100, .s = 100, .g = 5, .x = 20, .y = 30, .fi = 30}});
  BuildSectionWalls(*section, walls, holes, internal, 0, 0, fd, t);
  ExpectWalls(walls, {{20, 80, 20, -20, 5, 2}}, "no orientation");
  EXPECT_EQ(walls[0]->IsTubeWall, 1);
  BuildSectionWalls(*section, walls, holes, internal, 2, 0, fd, t);
  ExpectWalls(walls, {{-30, 30, 70, 30, 5, 2}}, "turned by the moments");
}

TEST_F(SectionWalls, HoleListFollowsTheWallsAndIsCapped) {
  auto section = testing::FixtureSection({RolledI(15)});
  // Seven entries for five walls: the last two are cut off. The first is far too large for its
  // wall, the second is small enough to stay.
  holes = {TOtwor{100}, TOtwor{0.1}, TOtwor{0}, TOtwor{0}, TOtwor{0}, TOtwor{7}, TOtwor{8}};
  Build(*section);
  ASSERT_EQ(holes.size(), 5u);
  // A hole may take at most 90 % of its wall. Here that is 0.9 × 7 × 248.6 / 100 = 15.66 cm², so
  // the 100 is cut down to it.
  EXPECT_DOUBLE_EQ(holes[0].Area, 0.9 * 7 * walls[0]->Length / 100);
  EXPECT_EQ(holes[1].Area, 0.1);
  EXPECT_EQ(holes[2].Area, 0);

  // Clearing the list shows the other direction: missing entries are added with area 0.
  holes.clear();
  auto flat = testing::FixtureSection({{.shape = 'B', .kind = fs::kUserDefined, .h = 200, .s = 10}});
  Build(*flat);
  ASSERT_EQ(holes.size(), 1u);
  EXPECT_EQ(holes[0].Area, 0);
}

TEST(InternalWalls, CollinearWebsJoinIntoOneWithTheSmallerThickness) {
  TSciankaList walls;
  auto wall = [&](double t, double x1, double y1, double x2, double y2, std::uint8_t supported) {
    walls.push_back(std::make_unique<TScianka>(1, supported == 2 ? 1 : 0, t, x1, y1, x2, y2, 0, 0, kWallWelded));
    walls.back()->SupportedEnds = supported;
  };
  // Two webs of different thickness meet at (0, 0), with a pair of 12 mm outstands across each
  // outer end. Only the webs have two held ends, so only they can make up the internal wall.
  wall(10, 0, 100, 0, 0, 2);
  wall(8, 0, 0, 0, -100, 2);
  wall(12, 0, 100, -50, 100, 1);
  wall(12, 0, 100, 50, 100, 1);
  wall(12, 0, -100, -50, -100, 1);
  wall(12, 0, -100, 50, -100, 1);
  TSrodnikList internal;
  BuildInternalWalls(walls, internal);
  ASSERT_EQ(internal.size(), 1u);
  const TSrodnik& web = *internal[0];
  EXPECT_EQ(web.Thickness, 8);
  // InitialLength keeps the length of the first web before joining, while Length is that of the
  // joined wall, 100 + 100.
  EXPECT_EQ(web.InitialLength, 100);
  EXPECT_EQ(web.Y1, 100);
  EXPECT_EQ(web.Y2, -100);
  EXPECT_EQ(web.Length, 200);
  EXPECT_EQ(web.StartSupported, 1);
  EXPECT_EQ(web.EndSupported, 1);
  // The web ends on the flange axis, so only half the flange thickness, 12 / 2, is left as offset.
  EXPECT_EQ(web.StartOffset, 6);
  EXPECT_EQ(web.EndOffset, 6);
}

// Support takes a wall that meets the end at an angle. A wall in the same line merely carries the
// plate on, so end 2 at (100, 0) does not count as supported.
TEST(InternalWalls, AnEndThatAWallContinuesIsNotSupported) {
  TSciankaList walls;
  walls.push_back(std::make_unique<TScianka>(1, 1, 10, 0, 0, 100, 0, 0, 0, kWallWelded));
  walls.back()->SupportedEnds = 2;
  walls.push_back(std::make_unique<TScianka>(1, 0, 10, 100, 0, 200, 0, 0, 0, kWallWelded));  // continues it
  walls.push_back(std::make_unique<TScianka>(1, 0, 10, 0, 0, 0, 50, 0, 0, kWallWelded));     // crosses end 1
  TSrodnikList internal;
  BuildInternalWalls(walls, internal);
  ASSERT_EQ(internal.size(), 1u);
  EXPECT_EQ(internal[0]->StartSupported, 1);
  EXPECT_EQ(internal[0]->EndSupported, 0);

  walls.erase(walls.begin() + 2);  // nothing crosses either end any more
  // With neither end supported the wall is not listed at all, although its SupportedEnds is still
  // 2. The entry from the first call must be gone too, so the list is rebuilt on each call.
  BuildInternalWalls(walls, internal);
  EXPECT_TRUE(internal.empty());
}

TEST(ColumnWalls, RolledIWithASplitWebAndTheBoxBottomWall) {
  double fd = 0, t = 0;
  TSciankaList columnWalls;
  auto column = testing::FixtureSection({RolledI(15)});
  BuildColumnWalls(*column, 0, columnWalls, 40, fd, t);
  const double yf = 150 - 10.7 / 2;
  // The web is cut 40 below the inner face of the flange: 150 - 50.7 = 99.3. Unlike in
  // BuildSectionWalls, the two parts together cover the full height from 150 to -150, and the
  // outstands start at x = 0 in spite of the root radius.
  const double split = 150 - (40 + 10.7);
  ExpectWalls(columnWalls,
              {{0, 150, 0, split, 7, 2},
               {0, split, 0, -150, 7, 2},
               {0, yf, -75, yf, 10.7, 1},
               {0, yf, 75, yf, 10.7, 1},
               {0, -yf, -75, -yf, 10.7, 1},
               {0, -yf, 75, -yf, 10.7, 1}},
              "I column");

  auto box = testing::FixtureSection({{.shape = 'H', .h = 200, .s = 100, .g = 5, .t = 6, .tm = 6, .tm2 = 9}});
  BuildColumnWalls(*box, 1, columnWalls, 0, fd, t);
  ASSERT_EQ(columnWalls.size(), 4u);
  // placed by the first flange, thick as the second
  EXPECT_EQ(columnWalls[3]->Y1, -100 + 3);
  EXPECT_EQ(columnWalls[3]->Thickness, 9);
  for (const auto& w : columnWalls) {
    EXPECT_EQ(w->IsBoxWall, 1);
    EXPECT_EQ(w->Fabrication, kWallHotRolled);
  }
  EXPECT_EQ(t, 9);

  // The column walls live apart: building a section's walls afterwards
  // neither caps them as holes nor counts them in the hole list.
  auto beam = testing::FixtureSection({RolledI(15)});
  TSciankaList beamWalls;
  TOtworList beamHoles;
  // This overload takes no list for internal walls.
  BuildSectionWalls(*beam, beamWalls, beamHoles, 0, 1, fd, t);
  EXPECT_EQ(beamHoles.size(), beamWalls.size());
  ASSERT_EQ(columnWalls.size(), 4u);
  EXPECT_EQ(columnWalls[3]->Thickness, 9);
  // The column's web keeps its full 200 after the beam was built.
  EXPECT_EQ(columnWalls[0]->Length, 200);
}

// Here a tube gives two vertical and two horizontal walls, each pair in the same place and each
// wall as long as the diameter. They are centred on x = 10, and fi = 45 has no effect.
TEST(ColumnWalls, TubeGivesFourUnturnedWalls) {
  double fd = 0, t = 0;
  TSciankaList walls;
  auto tube = testing::FixtureSection({{.shape = 'R', .h = 100, .s = 100, .g = 4, .x = 10, .fi = 45}});
  BuildColumnWalls(*tube, 0, walls, 0, fd, t);
  ExpectWalls(walls,
              {{10, 50, 10, -50, 4, 2}, {10, 50, 10, -50, 4, 2}, {60, 0, -40, 0, 4, 2}, {60, 0, -40, 0, 4, 2}},
              "tube");
  // The second argument alone changes the fabrication: 0 gives welded walls and 1 hot-rolled ones
  // for the same tube.
  EXPECT_EQ(walls[0]->Fabrication, kWallWelded);
  BuildColumnWalls(*tube, 1, walls, 0, fd, t);
  EXPECT_EQ(walls[0]->Fabrication, kWallHotRolled);
}

}  // namespace
}  // namespace designkernel
