/*
 * Builds walls from small fixture sections and compares them, wall by wall and in list order, with
 * coordinates worked out by hand. The fixture class owns the engine state, the wall lists and the
 * hole list, so a second build in one test overwrites the walls, thickness and strength of the
 * first. Checks on walls_[0] therefore speak of the latest full build. The shear walls go to a
 * list of their own, and the web panels in the engine stay those of the last full build.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "designkernel/testing/wall_fixtures.h"
#include "framecalc/sections/section.h"
#include "steeldes/checks/wall_model.h"

namespace steeldes {
namespace {

namespace fs = framecalc::sections;
namespace dk = designkernel;
using dk::testing::AddWeldPoint;
using dk::testing::FixtureSection;
using dk::testing::ProfileFields;

// supportKind is the count of held ends, 0 to 2. With 1, the first point is the held edge, because
// the builder swaps the ends of a wall held only at its second point.
struct ExpectedWall {
  double x1, y1, x2, y2, thickness;
  int supportKind;
};

// The ASSERT leaves only this helper when the counts differ, which keeps the indexing in range;
// the calling test carries on with its next lines.
void ExpectWalls(const dk::TSciankaList& walls, const std::vector<ExpectedWall>& expected, const std::string& what) {
  ASSERT_EQ(walls.size(), expected.size()) << what;
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const dk::TScianka& w = *walls[i];
    const ExpectedWall& e = expected[i];
    const std::string where = what + ", wall " + std::to_string(i);
    EXPECT_NEAR(w.X1, e.x1, 1e-9) << where;
    EXPECT_NEAR(w.Y1, e.y1, 1e-9) << where;
    EXPECT_NEAR(w.X2, e.x2, 1e-9) << where;
    EXPECT_NEAR(w.Y2, e.y2, 1e-9) << where;
    // Thickness is copied or picked by a minimum, so it needs no tolerance of its own, unlike
    // coordinates that went through rotations.
    EXPECT_DOUBLE_EQ(w.Thickness, e.thickness) << where;
    EXPECT_EQ(w.SupportedEnds, e.supportKind) << where;
    // Length is stored in the wall, so this catches an end that was moved without the length being
    // updated.
    EXPECT_NEAR(w.Length, std::hypot(e.x2 - e.x1, e.y2 - e.y1), 1e-9) << where;
  }
}

// Both helpers return references to members: a reference kept from an earlier call shows the walls
// of the next build as well.
class WallModel : public ::testing::Test {
 protected:
  // The wall model of a section; tMax and fd kept.
  const dk::TSciankaList& Walls(fs::TPrzekroj& section, double distB1 = 0, double Mx = 0, double My = 0,
                                std::uint8_t hotRolledTube = 1) {
    // holes_ goes in as the test left it and comes back matched to the walls, so a test can fill
    // it before the call.
    const SectionWallStrength w =
        BuildSectionWallModel(engine_, section, hotRolledTube, walls_, distB1, Mx, My, holes_);
    tMax_ = w.TMax, fd_ = w.Fd;
    return walls_;
  }
  const dk::TSciankaList& ShearWalls(const fs::TPrzekroj& section, double distB1 = 0,
                                     std::uint8_t hotRolledTube = 1) {
    BuildShearWallModel(engine_, section, hotRolledTube, shear_, distB1, 0, 0);
    return shear_;
  }

  EngineState engine_;
  dk::TSciankaList walls_, shear_;
  dk::TOtworList holes_;
  // None of the expected values below is -1, so a check made before any build fails.
  double tMax_ = -1, fd_ = -1;
};

// Clear web depth is 200 - 9 - 9 - 2·10 = 162, and each outstand is 50 - 3 - 10 = 37 wide,
// starting 13 off the centre line. t equals tm here, so flange ordinates come out the same
// whichever of the two a model reads.
ProfileFields RolledI() {
  ProfileFields f;
  f.shape = 'I';
  f.h = 200, f.s = 100, f.s2 = 100, f.g = 6, f.tm = 9, f.tm2 = 9, f.t = 9, f.t2 = 9, f.r = 10;
  return f;
}

TEST_F(WallModel, RolledIGivesWebAndFourOutstandsAndIgnoresB1) {
  auto section = FixtureSection({RolledI()});
  const std::vector<ExpectedWall> expected = {
      {0, 81, 0, -81, 6, 2},          {-13, 95.5, -50, 95.5, 9, 1}, {13, 95.5, 50, 95.5, 9, 1},
      {-13, -95.5, -50, -95.5, 9, 1}, {13, -95.5, 50, -95.5, 9, 1},
  };
  ExpectWalls(Walls(*section), expected, "rolled I");
  EXPECT_DOUBLE_EQ(tMax_, 9);
  EXPECT_DOUBLE_EQ(fd_, 215);
  EXPECT_EQ(walls_[0]->Fabrication, dk::kWallHotRolled);
  ExpectWalls(Walls(*section, 50), expected, "rolled I, b1 50");

  // One web panel, both ends on the flanges, reaching 14.5 + 9/2 beyond.
  const dk::TSrodnikList& webs = engine_.WebList;
  // Stops the test before webs[0] is read from an empty list.
  ASSERT_EQ(webs.size(), 1u);
  EXPECT_EQ(webs[0]->SupportedEnds, 2);
  EXPECT_EQ(webs[0]->StartSupported, 1);
  EXPECT_EQ(webs[0]->EndSupported, 1);
  EXPECT_NEAR(webs[0]->StartOffset, 19, 1e-9);
  EXPECT_DOUBLE_EQ(webs[0]->InitialLength, 162);

  // The full build writes these flags into the section, which is why it takes the section as
  // non-const.
  EXPECT_EQ(section->SymX, 1);
  EXPECT_EQ(section->SymY, 1);
  EXPECT_EQ(section->SymC, 1);

  ExpectWalls(ShearWalls(*section, 50),
              {{0, 100, 0, -100, 6, 2},
               {0, 95.5, -50, 95.5, 9, 1},
               {0, 95.5, 50, 95.5, 9, 1},
               {0, -95.5, -50, -95.5, 9, 1},
               {0, -95.5, 50, -95.5, 9, 1}},
              "rolled I, shear model");
}

TEST_F(WallModel, WeldedISplitsItsWebAtTheStiffener) {
  ProfileFields f = RolledI();
  // The shape letter stays I, so the root radius still counts; only the kind changes, and that
  // lets WebSplit pass b1 on.
  f.kind = fs::kUserDefined;
  auto section = FixtureSection({f});
  // 50 mm below the upper flange's inner face less r: 81 - 50.
  const auto& walls = Walls(*section, 50);
  ASSERT_EQ(walls.size(), 6u);
  EXPECT_NEAR(walls[0]->Y1, 81, 1e-9);
  EXPECT_NEAR(walls[0]->Y2, 31, 1e-9);
  EXPECT_NEAR(walls[1]->Y1, 31, 1e-9);
  EXPECT_NEAR(walls[1]->Y2, -81, 1e-9);
  // The split line counts as a held edge for both pieces.
  EXPECT_EQ(walls[0]->SupportedEnds, 2);
  EXPECT_EQ(walls[1]->SupportedEnds, 2);
  EXPECT_EQ(walls[0]->Fabrication, dk::kWallWelded);

  // b1 beyond the clear web depth (162) is cut to it: one web.
  EXPECT_EQ(Walls(*section, 500).size(), 5u);

  // The shear model's full-height web splits b1 below the flange's inner face.
  const auto& shear = ShearWalls(*section, 50);
  ASSERT_EQ(shear.size(), 6u);
  EXPECT_NEAR(shear[0]->Y1, 100, 1e-9);
  // 100 - 9 - 50 = 41: the radius is not taken off here, unlike in the full model's 81 - 50.
  EXPECT_NEAR(shear[0]->Y2, 41, 1e-9);
  EXPECT_NEAR(shear[1]->Y2, -100, 1e-9);
}

TEST_F(WallModel, RoundTubeLiesAcrossTheMomentVector) {
  ProfileFields f;
  f.shape = 'R';
  f.h = 100, f.g = 5;
  auto section = FixtureSection({f});
  // The moment vector (0, 10) points along y, so the wall lies along x: from 0 - 50·10/10 = -50 to
  // 50.
  ExpectWalls(Walls(*section, 0, 0, 10), {{-50, 0, 50, 0, 5, 2}}, "My only");
  EXPECT_EQ(walls_[0]->IsTubeWall, 1);
  EXPECT_EQ(walls_[0]->Fabrication, dk::kWallHotRolled);
  ExpectWalls(Walls(*section, 0, 10, 0), {{0, 50, 0, -50, 5, 2}}, "Mx only");
  ExpectWalls(Walls(*section, 0, 0, 0, 0), {{0, 50, 0, -50, 5, 2}}, "no moment");
  EXPECT_EQ(walls_[0]->Fabrication, dk::kWallWelded);

  // Each diameter appears twice, the upright pair first.
  ExpectWalls(ShearWalls(*section),
              {{0, 50, 0, -50, 5, 2}, {0, 50, 0, -50, 5, 2}, {50, 0, -50, 0, 5, 2}, {50, 0, -50, 0, 5, 2}},
              "shear model");

  // h - 2g = 100 - 100 = 0 leaves no bore and so no wall, yet the thickness of 50 still counts for
  // tMax.
  f.g = 50;  // a solid bar
  auto solid = FixtureSection({f});
  EXPECT_TRUE(Walls(*solid).empty());
  EXPECT_DOUBLE_EQ(tMax_, 50);
}

// width runs along x and thickness along y, with (x, y) as the centre. The wall follows the longer
// side, so Plate(8, 100, ...) gives an upright wall 8 thick.
ProfileFields Plate(double width, double thickness, double x, double y) {
  ProfileFields f;
  f.shape = 'B';
  f.s = width, f.h = thickness, f.x = x, f.y = y;
  return f;
}

TEST_F(WallModel, PlatesWeldedInLineMergeAndATJointSplits) {
  auto inLine = FixtureSection({Plate(100, 10, -50, 0), Plate(100, 8, 50, 0)});
  AddWeldPoint(*inLine, 0, 0);
  // The two ends at the weld are merged into one wall with the smaller thickness, min(10, 8) = 8.
  // Its outer ends are both free, hence kind 0.
  ExpectWalls(Walls(*inLine), {{-100, 0, 100, 0, 8, 0}}, "in line");
  EXPECT_EQ(walls_[0]->Fabrication, dk::kWallWelded);
  // Taken from the profiles before the merge, so it is still 10 although the merged wall is 8
  // thick.
  EXPECT_DOUBLE_EQ(tMax_, 10);

  // A vertical plate (8 × 100) welded under the middle of a horizontal one.
  auto tee = FixtureSection({Plate(200, 10, 0, 0), Plate(8, 100, 0, -55)});
  AddWeldPoint(*tee, 0, -5);
  // The weld lies 5 off the horizontal wall's axis and 100 along it, so that wall is split at (0,
  // 0). Three ends then meet at the weld, not two, and the halves stay separate. The left half is
  // turned to start at the joint, and the right half comes last because splitting appends it.
  ExpectWalls(Walls(*tee), {{0, 0, -100, 0, 10, 1}, {0, -5, 0, -105, 8, 1}, {0, 0, 100, 0, 10, 1}}, "T-joint");

  // Without welds the plates stay apart and unheld.
  auto apart = FixtureSection({Plate(100, 10, -50, 0), Plate(100, 8, 50, 0)});
  ExpectWalls(Walls(*apart), {{-100, 0, 0, 0, 10, 0}, {0, 0, 100, 0, 8, 0}}, "no welds");
}

TEST_F(WallModel, ChannelsAnglesTeesAndZeds) {
  ProfileFields cold;
  cold.shape = 'U', cold.kind = fs::kColdFormed, cold.h = 100, cold.s = 50, cold.g = 3, cold.ex = 10;
  auto plain = FixtureSection({cold});
  ExpectWalls(Walls(*plain),
              {{-8.5, 50, -8.5, -50, 3, 2}, {-10, 48.5, 40, 48.5, 3, 1}, {-10, -48.5, 40, -48.5, 3, 1}},
              "cold-formed channel");
  EXPECT_EQ(walls_[0]->Fabrication, dk::kWallColdFormed);
  // A lip holds the flange's outer edge, so the flanges go from kind 1 to 2 and two lip walls held
  // at the flange are added.
  cold.c = 15;
  auto lipped = FixtureSection({cold});
  ExpectWalls(Walls(*lipped),
              {{-8.5, 50, -8.5, -50, 3, 2},
               {-10, 48.5, 40, 48.5, 3, 2},
               {-10, -48.5, 40, -48.5, 3, 2},
               {38.5, 50, 38.5, 35, 3, 1},
               {38.5, -50, 38.5, -35, 3, 1}},
              "lipped channel");
  // Web and two flanges: the shear model leaves out the lips.
  EXPECT_EQ(ShearWalls(*lipped).size(), 3u);

  ProfileFields rolledU;
  rolledU.shape = 'U', rolledU.h = 100, rolledU.s = 50, rolledU.g = 6, rolledU.tm = 8.5, rolledU.r = 8.5;
  rolledU.ex = 15.5;
  auto channel = FixtureSection({rolledU});
  ExpectWalls(Walls(*channel),
              {{-12.5, 33, -12.5, -33, 6, 2}, {-15.5, 45.75, 34.5, 45.75, 8.5, 1}, {-15.5, -45.75, 34.5, -45.75, 8.5, 1}},
              "rolled channel");
  // The web now reaches 50 instead of 50 - 8.5 - 8.5 = 33, and the flanges start at the web's
  // inner face, 6 - 15.5 = -9.5.
  ExpectWalls(ShearWalls(*channel),
              {{-12.5, 50, -12.5, -50, 6, 2}, {-9.5, 45.75, 34.5, 45.75, 8.5, 1}, {-9.5, -45.75, 34.5, -45.75, 8.5, 1}},
              "rolled channel, shear model");

  ProfileFields angle;
  angle.shape = 'L', angle.h = 80, angle.s = 80, angle.g = 8, angle.t = 8, angle.ex = 22, angle.ey = 22;
  auto plainAngle = FixtureSection({angle});
  ExpectWalls(Walls(*plainAngle), {{-18, -22, -18, 58, 8, 1}, {-22, -18, 58, -18, 8, 1}}, "angle");
  EXPECT_EQ(plainAngle->SymX + plainAngle->SymY + plainAngle->SymC, 0);
  angle.mirrored = true;
  auto mirrored = FixtureSection({angle});
  // Mirroring changes the sign of x only; the order of the walls and their held edges stay.
  ExpectWalls(Walls(*mirrored), {{18, -22, 18, 58, 8, 1}, {22, -18, -58, -18, 8, 1}}, "mirrored angle");
  // Each leg starts clear of the other: 8 - 22 = -14 upwards, and 22 - 8 = 14 across.
  ExpectWalls(ShearWalls(*mirrored), {{18, -14, 18, 58, 8, 1}, {14, -18, -58, -18, 8, 1}}, "mirrored angle, shear");

  ProfileFields tee;
  // The flange lies at the bottom, at 8/2 - 25 = -21, and the web starts above the radius at 8 + 6
  // - 25 = -11.
  tee.shape = 'T', tee.h = 100, tee.s = 100, tee.g = 6, tee.tm = 8, tee.r = 6, tee.ey = 25;
  auto teeSection = FixtureSection({tee});
  ExpectWalls(Walls(*teeSection), {{0, -11, 0, 75, 6, 1}, {-9, -21, -50, -21, 8, 1}, {9, -21, 50, -21, 8, 1}},
              "tee");
  ExpectWalls(ShearWalls(*teeSection), {{0, -17, 0, 75, 6, 1}, {0, -21, -50, -21, 8, 1}, {0, -21, 50, -21, 8, 1}},
              "tee, shear model");

  ProfileFields zed;
  zed.shape = 'Z', zed.h = 100, zed.s = 50, zed.g = 5, zed.t = 7, zed.r = 7;
  auto zedSection = FixtureSection({zed});
  ExpectWalls(Walls(*zedSection),
              {{0, 36, 0, -36, 5, 2}, {2.5, 46.5, -47.5, 46.5, 7, 1}, {-2.5, -46.5, 47.5, -46.5, 7, 1}}, "zed");
  EXPECT_EQ(zedSection->SymX, 0);
  EXPECT_EQ(zedSection->SymY, 0);
  // The zed maps onto itself only when turned about its centre, so of the three flags just this
  // one is set.
  EXPECT_EQ(zedSection->SymC, 1);
  ExpectWalls(ShearWalls(*zedSection),
              {{0, 43, 0, -43, 5, 2}, {-2.5, 46.5, -47.5, 46.5, 7, 1}, {2.5, -46.5, 47.5, -46.5, 7, 1}},
              "zed, shear model");

  ProfileFields coldZed;
  // r1 carries the upper flange's width and s the lower one's; both are 40, which keeps the walls
  // point-symmetric.
  coldZed.shape = 'Z', coldZed.kind = fs::kColdFormed, coldZed.h = 100, coldZed.s = 40, coldZed.r1 = 40;
  coldZed.g = 2, coldZed.c = 15;
  auto coldZedSection = FixtureSection({coldZed});
  ExpectWalls(Walls(*coldZedSection),
              {{0, 50, 0, -50, 2, 2},
               {1, 49, -39, 49, 2, 2},
               {-1, -49, 39, -49, 2, 2},
               {-38, 50, -38, 35, 2, 1},
               {38, -50, 38, -35, 2, 1}},
              "cold-formed zed");
}

TEST_F(WallModel, HollowHatPlateAndSolidSections) {
  ProfileFields box;
  box.shape = 'H', box.h = 100, box.s = 60, box.g = 4, box.tm = 4, box.tm2 = 4, box.t = 4, box.vy = 3;
  auto rolled = FixtureSection({box});
  const std::vector<ExpectedWall> rolledWalls = {
      {-28, 50, -28, -50, 4, 2}, {28, 50, 28, -50, 4, 2}, {-30, 48, 30, 48, 4, 2}, {-30, -48, 30, -48, 4, 2}};
  ExpectWalls(Walls(*rolled), rolledWalls, "rolled box");
  for (const auto& w : walls_) EXPECT_EQ(w->IsBoxWall, 1);
  EXPECT_EQ(walls_[0]->Fabrication, dk::kWallHotRolled);
  // Every wall is a panel held by the two walls it meets; a flange's end
  // lies 2 mm inside the full-height web, so each panel end reaches the
  // other wall's thickness (the web's tf of a local force), not 0.
  const dk::TSrodnikList& panels = engine_.WebList;
  ASSERT_EQ(panels.size(), 4u);
  for (const auto& panel : panels) {
    EXPECT_EQ(panel->StartSupported, 1);
    EXPECT_EQ(panel->EndSupported, 1);
    EXPECT_NEAR(panel->StartOffset, 4, 1e-9);
    EXPECT_NEAR(panel->EndOffset, 4, 1e-9);
  }
  // The last argument clears hotRolledTube, which turns a box that is not welded into a
  // cold-formed one.
  Walls(*rolled, 0, 0, 0, 0);
  EXPECT_EQ(walls_[0]->Fabrication, dk::kWallColdFormed);

  box.kind = fs::kUserDefined;
  auto welded = FixtureSection({box});
  // The welded web is 100 - 2·4 - 2·3 = 86 deep, so it ends at 43.
  ExpectWalls(Walls(*welded),
              {{-28, 43, -28, -43, 4, 2}, {28, 43, 28, -43, 4, 2}, {-30, 48, 30, 48, 4, 2}, {-30, -48, 30, -48, 4, 2}},
              "welded box");
  EXPECT_EQ(walls_[0]->Fabrication, dk::kWallWelded);
  ShearWalls(*welded);
  // The shear model fits the flanges between the webs, 60 - 2·4 = 52 wide, and does not mark a
  // welded box as closed.
  ExpectWalls(shear_,
              {{-28, 43, -28, -43, 4, 2}, {28, 43, 28, -43, 4, 2}, {-26, 48, 26, 48, 4, 2}, {-26, -48, 26, -48, 4, 2}},
              "welded box, shear model");
  EXPECT_EQ(shear_[0]->IsBoxWall, 0);

  ProfileFields hat;
  // ey = 20 puts the bottom at -20 and the top at 30, so the top wall's axis lies at 29.
  hat.shape = 'K', hat.h = 50, hat.s = 100, hat.g = 2, hat.c = 20, hat.ey = 20;
  auto hatSection = FixtureSection({hat});
  ExpectWalls(Walls(*hatSection),
              {{-50, 29, 50, 29, 2, 2},
               {-49, -20, -49, 30, 2, 2},
               {49, -20, 49, 30, 2, 2},
               {-48, -19, -68, -19, 2, 1},
               {48, -19, 68, -19, 2, 1}},
              "hat");
  EXPECT_EQ(walls_[0]->Fabrication, dk::kWallColdFormed);

  auto flat = FixtureSection({Plate(100, 10, 0, 0)});
  ExpectWalls(Walls(*flat), {{-50, 0, 50, 0, 10, 0}}, "flat plate");
  auto upright = FixtureSection({Plate(10, 100, 0, 0)});
  ExpectWalls(Walls(*upright), {{0, 50, 0, -50, 10, 0}}, "upright plate");

  ProfileFields bar;
  // Shape D has a governing thickness, the smaller side of 30, but no walls. At that thickness the
  // design strength is 205, not the 215 of the thinner sections.
  bar.shape = 'D', bar.h = 30, bar.s = 40;
  auto solid = FixtureSection({bar});
  EXPECT_TRUE(Walls(*solid).empty());
  EXPECT_DOUBLE_EQ(tMax_, 30);
  EXPECT_DOUBLE_EQ(fd_, 205);
}

TEST_F(WallModel, WallsTurnIntoThePrincipalAxes) {
  auto section = FixtureSection({Plate(100, 10, 0, 0)});
  // Turning the axes by 90 degrees takes (-50, 0) to (0, 50).
  section->Alfa = 90;
  ExpectWalls(Walls(*section), {{0, 50, 0, -50, 10, 0}}, "turned plate");
}

TEST_F(WallModel, HoleListFollowsTheWallsAndIsCapped) {
  auto section = FixtureSection({RolledI()});
  // Seven entries for five walls: the last two must go. The first exceeds 0.9 · 6 · 162 / 100 =
  // 8.748 and is cut to it, while 0.5 is below its wall's limit and stays.
  holes_ = {{100}, {0.5}, {0}, {0}, {0}, {7}, {8}};
  Walls(*section);
  ASSERT_EQ(holes_.size(), 5u);
  EXPECT_NEAR(holes_[0].Area, 0.9 * 6 * 162 / 100, 1e-12);
  EXPECT_DOUBLE_EQ(holes_[1].Area, 0.5);

  // An empty list is filled up with one zero entry per wall.
  holes_.clear();
  Walls(*section);
  ASSERT_EQ(holes_.size(), 5u);
  for (const auto& h : holes_) EXPECT_EQ(h.Area, 0);
}

TEST_F(WallModel, SectionWithoutProfilesGivesNoWalls) {
  // With no profile the greatest thickness stays 0, and a strength is still looked up for it.
  auto section = FixtureSection({});
  EXPECT_TRUE(Walls(*section).empty());
  EXPECT_DOUBLE_EQ(tMax_, 0);
  EXPECT_DOUBLE_EQ(fd_, 215);
  EXPECT_TRUE(engine_.WebList.empty());
  EXPECT_TRUE(ShearWalls(*section).empty());
}

}  // namespace
}  // namespace steeldes
