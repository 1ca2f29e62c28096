/*
 * Tests the thin-walled calculation by describing profiles in millimetres and comparing the
 * results, in centimetres and their powers, with hand-derived closed forms. The fixture turns
 * dimensions, placements and weld positions into a section. Tests then either inspect the midline
 * model of points and walls, taken in order through construction, weld linking and the cell
 * search, or run the whole calculation and read the values stored in the section. A scripted key
 * provider, installed for the length of each test, lets the last tests press Esc at a chosen poll
 * and see which stage answers.
 */
#include "framecalc/sections/thin_walled.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "framecalc/kernel/math_constants.h"
#include "framecalc/sections/material.h"
#include "framecalc/sections/profile.h"
#include "framecalc/sections/profile_catalogue.h"
#include "framecalc/sections/section.h"
#include "framecalc/sections/weld.h"
#include "platform/core/key_state.h"

namespace framecalc::sections {
namespace {

using kernel::kPi;

// Dimensions in mm, named so that a test writes just the ones its shape needs and leaves the rest
// zero. The member order differs from the list that Profile() passes on, where c comes last, so
// the two can't be swapped for one another.
struct Dims {
  double h = 0, s = 0, c = 0, g = 0, t = 0, s2 = 0, t2 = 0, vx = 0, vy = 0, ex = 0, ey = 0, r = 0, r1 = 0;
};

// Position in mm and rotation in degrees. Mirroring is applied before the rotation and shift, in
// the profile's own axes.
struct Place {
  double x = 0, y = 0, fi = 0;
  bool mirror = false;
};

// A weld at (x, y) in mm. The numbers in joined are indexes into the profile list given to
// Section(), so reordering that list changes what the weld connects.
struct WeldAt {
  double x, y;
  std::vector<std::int16_t> joined;
};

// Presses Esc at one chosen poll and counts the polls.
class ScriptedKeys : public platform::KeyStateProvider {
 public:
  // The count is raised before the comparison, so polls are numbered from 1 and the default
  // pressAt of -1 never matches. Counting goes on after the press, so one run sees Esc as pressed
  // at a single poll.
  bool EscapePressed() override { return ++polls == pressAt; }
  bool IsKeyDown(platform::Key) override { return false; }
  int polls = 0;
  int pressAt = -1;
};

// Builds sections whose profiles hold plain pointers to the fixture's materials. Sections must
// therefore stay local to a test body, which ends before steel_ and timber_ are destroyed.
class ThinWalled : public ::testing::Test {
 protected:
  void SetUp() override {
    // The former provider is kept so that TearDown can put it back before keys_ is destroyed;
    // otherwise the process would go on holding a pointer to a dead object.
    previousKeys_ = platform::SetKeyStateProvider(&keys_);
    timber_ = CreateMaterial(kRodzajDrewno);
  }
  void TearDown() override { platform::SetKeyStateProvider(previousKeys_); }

  // Sets the profile's fields directly and gives every profile the same FPole. Expected areas
  // therefore have to come from the midline walls: two 200 × 10 plates must give 40 cm², whatever
  // FPole says.
  std::unique_ptr<TProfil> Profile(char letter, std::uint8_t kind, const Dims& d, const Place& at = {}) {
    std::unique_ptr<TProfil> p = ProfileWithDimensions(
        letter, kind, {d.h, d.s, d.g, d.t, d.s2, d.t2, d.vx, d.vy, d.r, d.r1, d.c});
    p->FMaterial = &steel_;
    p->Fex = d.ex;
    p->Fey = d.ey;
    p->FPole = 10;  // only its sign matters here
    p->Fx = at.x;
    p->Fy = at.y;
    p->Ffi = at.fi;
    p->FSymetria = at.mirror;
    return p;
  }
  // A user-defined plate h × s (mm) with its centre at (x, y).
  std::unique_ptr<TProfil> Plate(double h, double s, double x, double y) {
    return Profile('B', kUserDefined, {.h = h, .s = s}, {.x = x, .y = y});
  }

  // Takes over the profiles and creates one TSpaw for each weld. Joined entries past the end of
  // the given list keep what the TSpaw constructor put there.
  static TPrzekroj Section(std::vector<std::unique_ptr<TProfil>> profiles, const std::vector<WeldAt>& welds = {}) {
    TPrzekroj section;
    section.Profiles = std::move(profiles);
    for (const WeldAt& w : welds) {
      auto weld = std::make_unique<TSpaw>(w.x, w.y);
      for (std::size_t k = 0; k < w.joined.size(); ++k) weld->Joined[k] = w.joined[k];
      section.Welds.push_back(std::move(weld));
    }
    return section;
  }
  // A braced initialiser list can't hand over move-only pointers, so the arguments are moved in
  // one at a time. The fold runs from left to right, which makes the argument order the profile
  // index that welds and FCzesc refer to.
  template <typename... P>
  static std::vector<std::unique_ptr<TProfil>> List(P... profiles) {
    std::vector<std::unique_ptr<TProfil>> list;
    (list.push_back(std::move(profiles)), ...);
    return list;
  }

  // Runs the whole calculation with the flag that also stores centroid, area, principal moments
  // and axis angle. Tests that read those fields depend on it.
  static std::int16_t Calc(TPrzekroj& section) {
    std::int16_t error = -1;
    error = CalcThinWalledProps(section, true);
    return error;
  }
  // The model after the welds and the cell search.
  static TCienkoscian Model(const TPrzekroj& section) {
    // Construction lays out the midlines, then the welds are linked, then the cells are searched.
    // A step runs only while FBlad is still 0, so the first error is the one a test sees.
    TCienkoscian model(section);
    if (model.FBlad == 0) model.LinkWelds(section);
    if (model.FBlad == 0) model.CheckCells();
    return model;
  }

  TStalMat steel_;
  std::unique_ptr<TMaterial> timber_;
  ScriptedKeys keys_;
  platform::KeyStateProvider* previousKeys_ = nullptr;
};

// --- the midline model ---

TEST_F(ThinWalled, RolledIGivesSixPointsAndFiveWallsPlacedInTheSection) {
  struct Case {
    double vx, vy, fi;
    double flangeLine;  // cm from the profile's centre
    // In cm, like the model's other lengths; the dimensions below are in mm.
    double rootThickness;
  };
  // s/4 > vx: flange lines at h/2 - t/2; otherwise moved by vy/4 towards
  // the web and t + vy thick at the web.
  const Case cases[] = {{10, 4, 0, 14.45, 1.1}, {40, 8, 0, 14.25, 1.9}, {40, 8, 90, 14.25, 1.9}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "vx " << c.vx << " fi " << c.fi);
    TPrzekroj section = Section(List(
        Profile('I', kRolled, {.h = 300, .s = 150, .g = 7, .t = 11, .vx = c.vx, .vy = c.vy}, {20, -30, c.fi})));
    TCienkoscian model(section);
    ASSERT_EQ(model.FBlad, 0);
    ASSERT_EQ(model.FOstatniPunkt(), 5);
    ASSERT_EQ(model.FOstatniOdcinek(), 4);

    const double v = c.flangeLine;
    // In the order the model numbers them: the bottom flange from left to right, then the top
    // flange. Points 1 and 4 are the web's ends.
    const double local[6][2] = {{-7.5, -v}, {0, -v}, {7.5, -v}, {-7.5, v}, {0, v}, {7.5, v}};
    const double cs = std::cos(c.fi * kPi / 180), sn = std::sin(c.fi * kPi / 180);
    for (int i = 0; i < 6; ++i) {
      // Rotation about the profile's own centre comes first, then the shift by (20, -30) mm, which
      // is (2, -3) cm.
      EXPECT_NEAR(model.FPunkty[i].FX, 2 + local[i][0] * cs - local[i][1] * sn, 1e-12) << i;
      EXPECT_NEAR(model.FPunkty[i].FY, -3 + local[i][0] * sn + local[i][1] * cs, 1e-12) << i;
      EXPECT_EQ(model.FPunkty[i].FCzesc, 0);
    }
    struct Wall {
      int from, to;
      double t1, t2;
    };
    const double r = c.rootThickness;
    // The web is wall 2, between the two flanges, because it is laid from point 1 to point 4. It
    // reaches from flange midline to flange midline, hence the length 2v below, and not just the
    // clear height between the flanges.
    const Wall walls[5] = {{0, 1, 1.1, r}, {1, 2, r, 1.1}, {1, 4, 0.7, 0.7}, {3, 4, 1.1, r}, {4, 5, r, 1.1}};
    for (int k = 0; k < 5; ++k) {
      const TOdcinek& o = model.FOdcinki[k];
      EXPECT_EQ(o.FPoczatek, walls[k].from) << k;
      EXPECT_EQ(o.FKoniec, walls[k].to) << k;
      EXPECT_NEAR(o.FGrubosc1, walls[k].t1, 1e-12) << k;
      EXPECT_NEAR(o.FGrubosc2, walls[k].t2, 1e-12) << k;
      EXPECT_NEAR(o.FDlugosc, k == 2 ? 2 * v : 7.5, 1e-12) << k;
      EXPECT_EQ(o.FKsztalt, 'I');
      EXPECT_TRUE(o.FWalcowany);
    }
  }
}

TEST_F(ThinWalled, EachShapeHasItsMidlineLetterAndKind) {
  struct Case {
    char letter;
    std::uint8_t kind;
    Dims d;
    int points;
    char wallLetter;
  };
  // A rounded corner contributes two points, the ends of its corner wall, and a free edge one. A
  // cold-formed channel has 2 + 2·2 = 6 points without lips and 2 + 4·2 = 10 with them. The wall
  // letter need not be the profile's: rolled angles and channels share 'U', and later tests expect
  // the same torsion factor, 1.12, for both.
  const Case cases[] = {
      {'B', kUserDefined, {.h = 100, .s = 10}, 2, 'B'},
      {'S', kUserDefined, {.h = 400, .s = 200, .g = 8, .t = 12}, 6, 'S'},
      {'T', kRolled, {.h = 100, .s = 100, .g = 10, .t = 10}, 4, 'T'},
      {'K', kColdFormed, {.h = 100, .s = 100, .c = 20, .g = 3, .r = 4}, 10, 'U'},
      {'L', kColdFormed, {.h = 100, .s = 60, .c = 15, .g = 3, .r = 4}, 8, 'U'},
      {'L', kColdFormed, {.h = 100, .s = 60, .g = 3, .r = 4}, 4, 'U'},
      {'L', kRolled, {.h = 100, .s = 60, .g = 8, .t = 8}, 3, 'U'},
      {'U', kColdFormed, {.h = 200, .s = 70, .c = 20, .g = 3, .r = 4}, 10, 'U'},
      {'U', kColdFormed, {.h = 200, .s = 70, .g = 3, .r = 4}, 6, 'U'},
      {'U', kRolled, {.h = 200, .s = 75, .g = 8.5, .t = 11.5}, 4, 'U'},
      {'Z', kColdFormed, {.h = 200, .s = 70, .c = 20, .g = 2, .r = 3, .r1 = 60}, 10, 'U'},
      {'Z', kColdFormed, {.h = 200, .s = 70, .g = 2, .r = 3, .r1 = 60}, 6, 'U'},
      {'Z', kRolled, {.h = 160, .s = 65, .g = 8, .t = 8}, 4, 'Z'},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.letter << " kind " << int(c.kind) << " points " << c.points);
    TPrzekroj section = Section(List(Profile(c.letter, c.kind, c.d)));
    TCienkoscian model(section);
    ASSERT_EQ(model.FBlad, 0);
    EXPECT_EQ(model.FOstatniPunkt() + 1, c.points);
    // A connected midline without a loop has one wall fewer than it has points, and this holds for
    // branching shapes such as 'S' and 'T' as well as for plain chains.
    EXPECT_EQ(model.FOstatniOdcinek() + 1, c.points - 1);
    for (const TOdcinek& o : model.FOdcinki) {
      EXPECT_EQ(o.FKsztalt, c.wallLetter);
      EXPECT_EQ(o.FWalcowany, c.kind == kRolled);
    }
  }
}

TEST_F(ThinWalled, MirroredAngleAndZTurnOverBeforePlacement) {
  // Rolled angle: the horizontal leg runs from the corner to s - ex.
  TPrzekroj angle = Section(List(Profile('L', kRolled, {.h = 100, .s = 60, .g = 8, .t = 8}, {.mirror = true})));
  TCienkoscian a(angle);
  ASSERT_EQ(a.FOstatniPunkt(), 2);
  // Unmirrored, the leg tip would be at x = s = 60 mm and the corner at g/2 = 4 mm. Mirroring
  // changes the sign of x and leaves y alone, so the upright leg still ends at h = 100 mm.
  EXPECT_NEAR(a.FPunkty[0].FX, -6, 1e-12);
  EXPECT_NEAR(a.FPunkty[1].FX, -0.4, 1e-12);
  EXPECT_NEAR(a.FPunkty[2].FY, 10, 1e-12);

  // Cold-formed Z: shifted so that the web's centre is the origin, then turned over.
  TPrzekroj zed = Section(
      List(Profile('Z', kColdFormed, {.h = 200, .s = 70, .g = 2, .r = 3, .r1 = 60}, {.mirror = true})));
  TCienkoscian z(zed);
  ASSERT_EQ(z.FOstatniPunkt(), 5);
  // Measured from the web's midline, the flange of width s reaches 70 - 1 = 69 mm and the one of
  // width r1 reaches 60 - 1 = 59 mm. The first point is therefore (-6.9, -9.9) cm and the last
  // (5.9, 9.9) cm.
  EXPECT_NEAR(z.FPunkty[0].FX, -(70 + 60 - 2 - (60 - 1)) / 10.0, 1e-12);
  EXPECT_NEAR(z.FPunkty[0].FY, (1 - 200 + 100) / 10.0, 1e-12);
  EXPECT_NEAR(z.FPunkty[5].FX, (60 - 1) / 10.0, 1e-12);
  EXPECT_NEAR(z.FPunkty[5].FY, (-1 + 100) / 10.0, 1e-12);
}

TEST_F(ThinWalled, SectionsWithoutOneSteelMidlineAreRefused) {
  // A negative FPole is what marks a profile as a hole. These are lambdas because a section takes
  // ownership of its profiles, so every case needs new ones.
  const auto hole = [&] {
    auto p = Plate(100, 10, 0, 0);
    p->FPole = -10;
    return p;
  };
  const auto timberPlate = [&] {
    auto p = Plate(100, 10, 0, 0);
    p->FMaterial = timber_.get();
    return p;
  };
  const auto i = [&] { return Profile('I', kRolled, {.h = 300, .s = 150, .g = 7, .t = 11}); };

  struct Case {
    const char* what;
    TPrzekroj section;
    std::int16_t error;
  };
  // Holes and timber are left out before profiles are counted. The last case has three profiles
  // but a single steel one, so it needs no weld and succeeds.
  Case cases[] = {
      {"no profile", Section(List()), kThinNoSteel},
      {"only a hole", Section(List(hole())), kThinNoSteel},
      {"only timber", Section(List(timberPlate())), kThinNoSteel},
      {"a tube of letter D", Section(List(Profile('D', kRolled, {.h = 100, .g = 5}))), kThinNoMidline},
      {"two steel profiles, no weld", Section(List(i(), Plate(10, 150, 0, 155))), kThinNoWeld},
      {"a hollow section", Section(List(Profile('H', kRolled, {.h = 100, .s = 100, .g = 5}))), kThinClosed},
      {"a round tube", Section(List(Profile('R', kRolled, {.h = 100, .g = 5}))), kThinClosed},
      {"an I with a hole and timber beside it", Section(List(hole(), i(), timberPlate())), 0},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Known values to recognise an untouched section by: after an error the three must still add
    // up to 15. A successful run overwrites them, so the sum is compared for error cases only.
    c.section.Jt = c.section.Xs = c.section.Area = 5;
    std::int16_t error = -1;
    error = CalcThinWalledProps(c.section, true);
    EXPECT_EQ(error, c.error);
    if (c.error != 0) {
      EXPECT_EQ(c.section.Jt + c.section.Xs + c.section.Area, 15) << "an error leaves the section as it was";
    }
  }
}

// --- the welds ---

TEST_F(ThinWalled, AWeldAtMidWallSplitsTheWallAndOneNearAnEndTakesTheEndPoint) {
  // A 200 × 10 plate lying at y = 0 and a 100 × 10 plate standing on it.
  const auto plates = [&] { return List(Plate(10, 200, 0, 0), Plate(100, 10, 0, 55)); };

  // The weld touches the standing plate's lower end and lies 5 mm above the middle of the flat
  // plate's midline. The flat plate has to be cut there, since links can only end at points.
  TPrzekroj middle = Section(plates(), {{0, 5, {0, 1}}});
  TCienkoscian split(middle);
  split.LinkWelds(middle);
  ASSERT_EQ(split.FBlad, 0);
  ASSERT_EQ(split.FOstatniPunkt(), 5);
  ASSERT_EQ(split.FOstatniOdcinek(), 4);
  // The new point sits where the plate's end point was, the end moves on.
  EXPECT_NEAR(split.FPunkty[1].FX, 0, 1e-12);
  EXPECT_EQ(split.FPunkty[1].FCzesc, 0);
  EXPECT_NEAR(split.FPunkty[2].FX, 10, 1e-12);
  // The weld adds a point of its own, which belongs to no profile and so carries part -1. It comes
  // after all profile points: 0 to 2 are the flat plate, 3 and 4 the standing one, 5 the weld.
  EXPECT_EQ(split.FPunkty[5].FCzesc, -1);
  const TOdcinek& left = split.FOdcinki[0];
  const TOdcinek& right = split.FOdcinki[1];
  EXPECT_EQ(left.FKoniec, 1);
  EXPECT_EQ(right.FPoczatek, 1);
  EXPECT_EQ(right.FKoniec, 2);
  EXPECT_NEAR(left.FDlugosc, 10, 1e-12);
  EXPECT_NEAR(right.FDlugosc, 10, 1e-12);
  EXPECT_EQ(right.FCzesc, 0);
  EXPECT_EQ(right.FKsztalt, 'B');
  EXPECT_EQ(split.FOdcinki[2].FPoczatek, 3) << "the standing plate's points moved up by one";
  const TOdcinek& toFlat = split.FOdcinki[3];
  const TOdcinek& toStanding = split.FOdcinki[4];
  EXPECT_EQ(toFlat.FPoczatek, 5);
  EXPECT_EQ(toFlat.FKoniec, 1);
  EXPECT_NEAR(toFlat.FDlugosc, 0.5, 1e-12);
  EXPECT_EQ(toStanding.FKoniec, 3);
  EXPECT_NEAR(toStanding.FDlugosc, 0, 1e-12);
  // Links have length but no thickness, so they connect the parts without adding area.
  for (const TOdcinek* link : {&toFlat, &toStanding}) {
    EXPECT_EQ(link->FKsztalt, 'J');
    EXPECT_EQ(link->FCzesc, -1);
    EXPECT_FALSE(link->FWalcowany);
    EXPECT_EQ(link->FGrubosc1, 0);
    EXPECT_EQ(link->FGrubosc2, 0);
  }

  // At 98.5 % of the wall the weld goes to the plate's end point instead.
  TPrzekroj nearEnd = Section(plates(), {{97, 5, {0, 1}}});
  TCienkoscian whole(nearEnd);
  whole.LinkWelds(nearEnd);
  ASSERT_EQ(whole.FOstatniPunkt(), 4);
  ASSERT_EQ(whole.FOstatniOdcinek(), 3);
  EXPECT_EQ(whole.FOdcinki[2].FKoniec, 1);
  EXPECT_NEAR(whole.FOdcinki[2].FDlugosc, std::hypot(0.3, 0.5), 1e-12);
  // The standing plate is 97 mm away from this weld but is listed as joined, so it is linked all
  // the same, at its nearer end.
  EXPECT_EQ(whole.FOdcinki[3].FKoniec, 2);
}

TEST_F(ThinWalled, ASplitTaperedWallKeepsItsThicknessContinuous) {
  // Tapered flanges (s/4 <= vx): the half flange runs from t' to t' + vy.
  // A plate hangs under the bottom flange at a quarter of the width.
  TPrzekroj section =
      Section(List(Profile('I', kRolled, {.h = 300, .s = 160, .g = 7, .t = 11, .vx = 40, .vy = 8}),
                   Plate(100, 10, -40, -200)),
              {{-40, -150, {0, 1}}});
  TCienkoscian model(section);
  model.LinkWelds(section);
  ASSERT_EQ(model.FBlad, 0);
  // The half flange runs from x = -80 to 0 and the weld at x = -40 cuts it in the middle, where
  // the thickness is (11 + 19)/2 = 15 mm. Both pieces must have that value at the cut; copying the
  // old end thicknesses to both would change area and inertia.
  const TOdcinek& outer = model.FOdcinki[0];
  const TOdcinek& inner = model.FOdcinki[1];
  EXPECT_NEAR(outer.FGrubosc1, 1.1, 1e-12);
  EXPECT_NEAR(outer.FGrubosc2, 1.5, 1e-12);
  EXPECT_NEAR(inner.FGrubosc1, 1.5, 1e-12);
  EXPECT_NEAR(inner.FGrubosc2, 1.9, 1e-12);
  EXPECT_NEAR(outer.FDlugosc + inner.FDlugosc, 8, 1e-12);
  EXPECT_EQ(outer.FKsztalt, 'I');
  EXPECT_TRUE(inner.FWalcowany);

  std::int16_t error = -1;
  error = CalcThinWalledProps(section, true);
  EXPECT_EQ(error, 0);
}

TEST_F(ThinWalled, WallsCrossingAwayFromTheirEndsAreRefused) {
  // A "+" of two plates, welded only at an end.
  TPrzekroj cross = Section(List(Plate(10, 200, 0, 0), Plate(200, 10, 0, 0)), {{100, 0, {0}}});
  EXPECT_EQ(Model(cross).FBlad, kThinWallsCross);

  // An "L" of two plates meeting at their ends.
  TPrzekroj corner = Section(List(Plate(10, 100, 50, 0), Plate(100, 10, 0, 50)), {{0, 0, {0, 1}}});
  EXPECT_EQ(Model(corner).FBlad, 0);
}

TEST_F(ThinWalled, AProfileNoWeldReachesIsNotPartOfTheWhole) {
  // There is a weld, so this is not the kThinNoWeld case: the weld holds the first plate and
  // nothing ties the second, 300 mm above, to it.
  TPrzekroj section = Section(List(Plate(10, 100, 0, 0), Plate(10, 100, 0, 300)), {{50, 0, {0}}});
  EXPECT_EQ(Model(section).FBlad, kThinNotConnected);
}

// --- closed cells ---

TEST_F(ThinWalled, TwoPlatesWeldedAtBothEdgesBecomeOnePlateOfTheSummedThickness) {
  TPrzekroj section = Section(List(Plate(10, 200, 0, 0), Plate(10, 200, 0, 10)),
                              {{100, 5, {0, 1}}, {-100, 5, {0, 1}}});
  TCienkoscian model = Model(section);
  ASSERT_EQ(model.FBlad, 0);
  int plates = 0;
  for (const TOdcinek& o : model.FOdcinki) {
    // Weld links have a negative part number and are skipped, which leaves just the walls that
    // belong to profiles.
    if (o.FCzesc < 0) continue;
    ++plates;
    EXPECT_NEAR(o.FGrubosc1, 2, 1e-12);
    EXPECT_NEAR(o.FGrubosc2, 2, 1e-12);
    EXPECT_NEAR(o.FDlugosc, 20, 1e-12);
    EXPECT_NEAR(model.FPunkty[o.FPoczatek].FY, 0.5, 1e-12);
    EXPECT_NEAR(model.FPunkty[o.FKoniec].FY, 0.5, 1e-12);
  }
  EXPECT_EQ(plates, 1);

  // It twists as the solid 200 × 20 plate, not as two loose ones.
  EXPECT_EQ(Calc(section), 0);
  EXPECT_NEAR(section.Area, 40, 1e-9);
  EXPECT_NEAR(section.Yc, 0.5, 1e-12);
  // The merged wall gives 20·2³/3 = 53.3 cm⁴. Two separate walls 1 cm thick would give 2·20·1³/3 =
  // 13.3, so this value shows that the merge reached the torsion sum.
  EXPECT_NEAR(section.Jt, 20 * 8 / 3.0, 1e-9);
}

TEST_F(ThinWalled, ACoverPlateOnAnIFlangeIsHeldByOneEdgeOnly) {
  // The flange's middle point (where the web joins) lies in the thin cell:
  // no merge; the cell opens at its first weld link.
  TPrzekroj section = Section(
      List(Profile('I', kRolled, {.h = 300, .s = 150, .g = 7, .t = 11}), Plate(10, 120, 0, 155)),
      {{60, 150, {0, 1}}, {-60, 150, {0, 1}}});
  TCienkoscian model = Model(section);
  ASSERT_EQ(model.FBlad, 0);
  int links = 0;
  for (const TOdcinek& o : model.FOdcinki) links += o.FKsztalt == 'J';
  // Two welds joining two profiles make four links. One is taken out to open the loop through
  // flange and cover plate, and the other three keep everything connected.
  EXPECT_EQ(links, 3);
  EXPECT_EQ(Calc(section), 0);
}

TEST_F(ThinWalled, TwoWeldsOnOneSpotBecomeOneLinkBetweenTheProfiles) {
  // The plates meet end to end at (0, 0), where both welds lie. Without merging, the four
  // zero-length links would form a loop between the same two end points.
  TPrzekroj section = Section(List(Plate(10, 100, -50, 0), Plate(10, 100, 50, 0)),
                              {{0, 0, {0, 1}}, {0, 0, {0, 1}}});
  TCienkoscian model = Model(section);
  ASSERT_EQ(model.FBlad, 0);
  ASSERT_EQ(model.FOstatniOdcinek(), 4);
  // The surviving direct link runs from one profile to the other and takes the plates' 1 cm
  // thickness, unlike an ordinary weld link. The two links after it still start at weld points and
  // have none.
  const TOdcinek& between = model.FOdcinki[2];
  EXPECT_EQ(between.FKsztalt, 'J');
  EXPECT_EQ(model.FPunkty[between.FPoczatek].FCzesc, 1);
  EXPECT_EQ(model.FPunkty[between.FKoniec].FCzesc, 0);
  EXPECT_NEAR(between.FGrubosc1, 1, 1e-12);
  EXPECT_NEAR(between.FGrubosc2, 1, 1e-12);
  for (int k : {3, 4}) {
    EXPECT_LT(model.FPunkty[model.FOdcinki[k].FPoczatek].FCzesc, 0);
    EXPECT_EQ(model.FOdcinki[k].FGrubosc1 + model.FOdcinki[k].FGrubosc2, 0);
  }
  EXPECT_EQ(Calc(section), 0);
}

TEST_F(ThinWalled, ABoxOfFourPlatesIsAClosedSection) {
  TPrzekroj section = Section(
      List(Plate(10, 200, 0, -100), Plate(200, 10, 100, 0), Plate(10, 200, 0, 100), Plate(200, 10, -100, 0)),
      {{100, -100, {0, 1}}, {100, 100, {1, 2}}, {-100, 100, {2, 3}}, {-100, -100, {3, 0}}});
  // A single hollow profile gives plain kThinClosed. Here four open plates form the cell through
  // their welds, and the code comes with 256 added. The cell is wide, so it is neither merged nor
  // opened as a thin one would be.
  EXPECT_EQ(Calc(section), kThinClosed + 256);
}

// --- properties against closed forms of the midline model ---

TEST_F(ThinWalled, DoublySymmetricIHasItsShearCentreAtTheCentroid) {
  // Flange midlines d = h - t apart; Iω = d²·Iz/4 with Iz of the flanges.
  TPrzekroj section =
      Section(List(Profile('I', kRolled, {.h = 300, .s = 150, .g = 7, .t = 11}, {.x = 50, .y = -20})));
  ASSERT_EQ(Calc(section), 0);
  // In cm: d = 300 - 11 = 289 mm. The web is counted up to the flange midlines, so the area is 33
  // + 20.23 = 53.23 cm², including the small overlap at the joints.
  const double d = 28.9, b = 15, tf = 1.1, tw = 0.7;
  const double iz = 2 * tf * b * b * b / 12;
  EXPECT_NEAR(section.Area, 2 * b * tf + d * tw, 1e-9);
  EXPECT_NEAR(section.Xc, 5, 1e-12);
  EXPECT_NEAR(section.Yc, -2, 1e-12);
  EXPECT_NEAR(section.J1, tw * d * d * d / 12 + 2 * b * tf * (d / 2) * (d / 2), 1e-8);
  // Just the flanges count. The web lies on this axis and a wall has no inertia across its own
  // thickness; the term 28.9·0.7³/12 = 0.83 would break the tolerance.
  EXPECT_NEAR(section.J2, iz, 1e-9);
  EXPECT_NEAR(section.Alfa, 0, 1e-9);
  // Xs and Ys are measured from the centroid, not from the section's origin, so they are zero
  // although the profile sits at (5, -2) cm.
  EXPECT_EQ(section.Xs, 0);
  EXPECT_EQ(section.Ys, 0);
  EXPECT_EQ(section.SymX, 1);
  EXPECT_EQ(section.SymY, 1);
  EXPECT_EQ(section.SymC, 1);
  EXPECT_NEAR(section.Jw, d * d * iz / 4, 1e-6 * section.Jw);
  EXPECT_NEAR(section.Rx, 0, 1e-9);
  EXPECT_NEAR(section.Ry, 0, 1e-9);
  // Rolled I: 1.2 times Σ L·t³/3.
  EXPECT_NEAR(section.Jt, 1.2 * (2 * b * tf * tf * tf + d * tw * tw * tw) / 3, 1e-12);
}

TEST_F(ThinWalled, TurningTheSectionTurnsItsPrincipalAxesOnly) {
  const Dims i = {.h = 300, .s = 150, .g = 7, .t = 11};
  TPrzekroj straight = Section(List(Profile('I', kRolled, i)));
  ASSERT_EQ(Calc(straight), 0);
  struct Case {
    double fi, alfa;
  };
  // The angle is brought into the half-turn from -90° to 90°, so turning by 120° is reported as
  // -60°.
  for (const Case c : {Case{30, 30}, Case{-60, -60}, Case{90, 90}, Case{120, -60}}) {
    SCOPED_TRACE(c.fi);
    TPrzekroj turned = Section(List(Profile('I', kRolled, i, {.x = 10, .y = 20, .fi = c.fi})));
    ASSERT_EQ(Calc(turned), 0);
    // An axis has no direction: 90° and -90° are one axis.
    EXPECT_NEAR(std::remainder(turned.Alfa - c.alfa, 180), 0, 1e-9) << turned.Alfa;
    EXPECT_GT(turned.Alfa, -90 - 1e-9);
    EXPECT_LE(turned.Alfa, 90 + 1e-9);
    EXPECT_NEAR(turned.J1, straight.J1, 1e-8);
    EXPECT_NEAR(turned.J2, straight.J2, 1e-8);
    EXPECT_NEAR(turned.Jw, straight.Jw, 1e-6);
    EXPECT_NEAR(turned.Xs, 0, 1e-9);
    EXPECT_NEAR(turned.Ys, 0, 1e-9);
    EXPECT_EQ(turned.SymX + turned.SymY + turned.SymC, 3);
  }
}

// A channel's midline: web of height hw and thickness tw at x = xw (cm),
// flanges of length b and thickness tf pointing to +x.
struct Channel {
  // All in cm. b is measured from the web's midline to the flange tip, so area and moments follow
  // the same overlap rule as the model.
  double hw, tw, b, tf, xw;
  double Area() const { return 2 * b * tf + hw * tw; }
  double Xc() const { return (2 * b * tf * (xw + b / 2) + hw * tw * xw) / Area(); }
  // From the web's midline, on the side away from the flanges.
  double ShearCentreDistance() const { return 3 * b * b * tf / (6 * b * tf + hw * tw); }
  double Iw() const {
    return tf * b * b * b * hw * hw * (3 * b * tf + 2 * hw * tw) / (12 * (6 * b * tf + hw * tw));
  }
  double SumLt3() const { return (2 * b * tf * tf * tf + hw * tw * tw * tw) / 3; }
};

TEST_F(ThinWalled, ChannelHasItsShearCentreOnTheAxisOutsideTheWeb) {
  struct Case {
    const char* what;
    std::uint8_t kind;
    Dims d;
    Channel c;
    double torsionFactor;
  };
  // The midline sizes follow from the dimensions, with x = 0 at the web's outer face. Rolled: hw =
  // 200 - 11.5, b = 75 - 8.5/2, xw = 8.5/2. The cold-formed one uses g for both thicknesses, so hw
  // = 200 - 3 and b = 75 - 1.5.
  const Case cases[] = {
      {"rolled", kRolled, {.h = 200, .s = 75, .g = 8.5, .t = 11.5}, {18.85, 0.85, 7.075, 1.15, 0.425}, 1.12},
      // Sharp corners (r = 0): the corner walls have no length.
      {"cold-formed", kColdFormed, {.h = 200, .s = 75, .g = 3}, {19.7, 0.3, 7.35, 0.3, 0.15}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TPrzekroj section = Section(List(Profile('U', c.kind, c.d)));
    ASSERT_EQ(Calc(section), 0);
    EXPECT_NEAR(section.Area, c.c.Area(), 1e-12);
    EXPECT_NEAR(section.Xc, c.c.Xc(), 1e-12);
    EXPECT_NEAR(section.Alfa, 0, 1e-9);
    EXPECT_EQ(section.SymX, 1);
    EXPECT_EQ(section.SymY, 0);
    EXPECT_EQ(section.SymC, 0);
    const double e = c.c.ShearCentreDistance();
    // Xs is relative to the centroid. For the rolled case it is 0.425 - 2.66 - 2.21 = -4.45 cm,
    // which puts the shear centre 2.24 cm to the left of the web's outer face.
    EXPECT_NEAR(section.Xs, c.c.xw - e - c.c.Xc(), 1e-9);
    EXPECT_LT(section.Xs + section.Xc, c.c.xw - 1) << "well outside the web";
    EXPECT_NEAR(section.Ys, 0, 1e-12);
    EXPECT_NEAR(section.Jw, c.c.Iw(), 1e-9 * c.c.Iw());
    EXPECT_NEAR(section.Jt, c.torsionFactor * c.c.SumLt3(), 1e-12);
  }
}

TEST_F(ThinWalled, EqualAngleHasPrincipalAxesAt45DegreesAndItsShearCentreAtTheCorner) {
  // Legs 95 mm long from the corner (5, 5) mm, 10 mm thick.
  for (const bool mirror : {false, true}) {
    SCOPED_TRACE(mirror ? "mirrored" : "plain");
    TPrzekroj section = Section(List(Profile('L', kRolled, {.h = 100, .s = 100, .g = 10, .t = 10}, {.mirror = mirror})));
    ASSERT_EQ(Calc(section), 0);
    const double side = mirror ? -1 : 1;
    // One leg has its centre at 52.5 mm and the other lies at 5 mm; as their areas are equal, the
    // centroid is at the mean, 2.875 cm, in both directions. That is 2.375 cm from each leg's
    // midline.
    const double corner = 0.5, c = (5.25 + 0.5) / 2;
    EXPECT_NEAR(section.Xc, side * c, 1e-12);
    EXPECT_NEAR(section.Yc, c, 1e-12);
    EXPECT_NEAR(section.Alfa, side * 45, 1e-9);
    // About the centroid: Jx = Jy, Dxy = -(or +) 2.375·45.125.
    const double jx = 9.5 * 2.375 * 2.375 + (7.125 * 7.125 * 7.125 + 2.375 * 2.375 * 2.375) / 3;
    const double dxy = 2.375 * 45.125;
    // With Jx = Jy the principal moments are simply Jx ± |Dxy|, here 178.6 ± 107.2. Mirroring
    // changes the sign of Dxy and with it the sign of the angle, but not the moments.
    EXPECT_NEAR(section.J1, jx + dxy, 1e-9);
    EXPECT_NEAR(section.J2, jx - dxy, 1e-9);
    EXPECT_NEAR(section.Xs + section.Xc, side * corner, 1e-9);
    EXPECT_NEAR(section.Ys + section.Yc, corner, 1e-9);
    // The angle's line of symmetry is its diagonal, so SymX refers to the principal axis turned by
    // 45° and not to the section's x axis.
    EXPECT_EQ(section.SymX, 1);
    EXPECT_EQ(section.SymY, 0);
    // Both legs pass through the shear centre at the corner, so neither of them warps in this
    // model.
    EXPECT_NEAR(section.Jw, 0, 1e-9);
    EXPECT_NEAR(section.Jt, 1.12 * 2 * 9.5 / 3, 1e-12);
  }
}

TEST_F(ThinWalled, ZIsPointSymmetricWithItsShearCentreAtTheCentroid) {
  // Rolled Z of one thickness: flanges b = s - g/2 from the web's midline.
  TPrzekroj rolled = Section(List(Profile('Z', kRolled, {.h = 160, .s = 65, .g = 8, .t = 8}, {.x = 30, .y = 40})));
  ASSERT_EQ(Calc(rolled), 0);
  const double b = 6.1, hw = 15.2, t = 0.8;
  EXPECT_NEAR(rolled.Xc, 3, 1e-12);
  EXPECT_NEAR(rolled.Yc, 4, 1e-12);
  EXPECT_NEAR(rolled.Xs, 0, 1e-9);
  EXPECT_NEAR(rolled.Ys, 0, 1e-9);
  EXPECT_EQ(rolled.SymC, 1);
  EXPECT_EQ(rolled.SymX, 0);
  EXPECT_EQ(rolled.SymY, 0);
  EXPECT_GT(std::fabs(rolled.Alfa), 5);
  const double jx = 2 * b * t * (hw / 2) * (hw / 2) + t * hw * hw * hw / 12, jy = 2 * t * b * b * b / 3;
  // The sum and the product of the principal moments don't depend on the axis angle. Together they
  // fix J1 and J2 without a closed form for Alfa, for which a rough bound is enough.
  EXPECT_NEAR(rolled.J1 + rolled.J2, jx + jy, 1e-9);
  const double dxy = -2 * t * (b * b / 2) * (hw / 2);
  EXPECT_NEAR(rolled.J1 * rolled.J2, jx * jy - dxy * dxy, 1e-6);
  const double iw = t * b * b * b * hw * hw * (b + 2 * hw) / (12 * (2 * b + hw));
  EXPECT_NEAR(rolled.Jw, iw, 1e-9 * iw);
  EXPECT_NEAR(rolled.Jt, (2 * b + hw) * t * t * t / 3, 1e-12) << "a rolled Z wall counts once";

  // Cold-formed Z with lips and equal flanges (r1 = s).
  TPrzekroj cold =
      Section(List(Profile('Z', kColdFormed, {.h = 200, .s = 70, .c = 20, .g = 2, .r = 3, .r1 = 70})));
  ASSERT_EQ(Calc(cold), 0);
  EXPECT_NEAR(cold.Xs, 0, 1e-9);
  EXPECT_NEAR(cold.Ys, 0, 1e-9);
  EXPECT_EQ(cold.SymC, 1);
  EXPECT_EQ(cold.SymX + cold.SymY, 0);
}

TEST_F(ThinWalled, MonosymmetryIntegralsMatchTheirClosedForms) {
  // I with unequal flanges: symmetric about the web, Rx = ∫y(x² + y²)dA / J1.
  TPrzekroj i = Section(List(Profile('I', kUserDefined, {.h = 400, .s = 200, .g = 8, .t = 12, .s2 = 100, .t2 = 10})));
  ASSERT_EQ(Calc(i), 0);
  {
    const double wt = 20, tt = 1.2, wb = 10, tb = 1.0, tw = 0.8;
    // Flange midlines measured from mid-height: 200 - 12/2 = 194 mm up and 200 - 10/2 = 195 mm
    // down.
    const double yt = 19.4, yb = -19.5;
    const double area = wt * tt + wb * tb + (yt - yb) * tw;
    const double yc = (wt * tt * yt + wb * tb * yb + (yt - yb) * tw * (yt + yb) / 2) / area;
    const double top = yt - yc, bottom = yb - yc;
    // A flange at constant y contributes t·y·∫(x² + y²)dx = t·y·(w³/12 + y²·w). The web has x = 0,
    // which leaves ∫y³. As bottom is negative, the lower flange's share is subtracted through the
    // sign of y.
    const double flange = [](double w, double t, double y) { return t * y * (w * w * w / 12 + y * y * w); }(wt, tt, top) +
                          [](double w, double t, double y) { return t * y * (w * w * w / 12 + y * y * w); }(wb, tb, bottom);
    const double web = tw * (top * top * top * top - bottom * bottom * bottom * bottom) / 4;
    const double j1 = wt * tt * top * top + wb * tb * bottom * bottom + tw * (top * top * top - bottom * bottom * bottom) / 3;
    EXPECT_NEAR(i.Yc, yc, 1e-12);
    EXPECT_NEAR(i.J1, j1, 1e-9);
    // Rx is the plain integral divided by J1: it is not halved and contains no term for the shear
    // centre's position.
    EXPECT_NEAR(i.Rx, (flange + web) / j1, 1e-9 * std::fabs((flange + web) / j1));
    EXPECT_NEAR(i.Ry, 0, 1e-9);
  }

  // Channel: symmetric about x, Ry = ∫x(x² + y²)dA / J2.
  TPrzekroj u = Section(List(Profile('U', kRolled, {.h = 200, .s = 75, .g = 8.5, .t = 11.5})));
  ASSERT_EQ(Calc(u), 0);
  {
    const Channel c{18.85, 0.85, 7.075, 1.15, 0.425};
    const double xw = c.xw - c.Xc(), x2 = xw + c.b, y = c.hw / 2;
    const double web = c.tw * xw * (xw * xw * c.hw + c.hw * c.hw * c.hw / 12);
    // The antiderivative of x(x² + y²) along a flange, where y is constant. Both flanges give the
    // same value because y enters squared.
    const auto f = [&](double x) { return x * x * x * x / 4 + y * y * x * x / 2; };
    const double flanges = 2 * c.tf * (f(x2) - f(xw));
    const double j2 = c.tw * c.hw * xw * xw + 2 * c.tf * (x2 * x2 * x2 - xw * xw * xw) / 3;
    EXPECT_NEAR(u.J2, j2, 1e-9);
    EXPECT_NEAR(u.Ry, (web + flanges) / j2, 1e-9 * std::fabs((web + flanges) / j2));
    EXPECT_NEAR(u.Rx, 0, 1e-9);
  }
}

TEST_F(ThinWalled, OnlyTheAskedValuesAreStored) {
  TPrzekroj section = Section(List(Profile('U', kRolled, {.h = 200, .s = 75, .g = 8.5, .t = 11.5})));
  // 77 can't pass for a result: the real Xc is about 2.2 cm and the real area about 32.3 cm². With
  // the flag false these six fields must stay as they are, while the warping, torsion and symmetry
  // values are still stored.
  section.Xc = section.Yc = section.J1 = section.J2 = section.Alfa = section.Area = 77;
  std::int16_t error = -1;
  error = CalcThinWalledProps(section, false);
  ASSERT_EQ(error, 0);
  for (double v : {section.Xc, section.Yc, section.J1, section.J2, section.Alfa, section.Area}) EXPECT_EQ(v, 77);
  EXPECT_GT(section.Jw, 0);
  EXPECT_GT(section.Jt, 0);
  EXPECT_LT(section.Xs, 0);
  EXPECT_EQ(section.SymX, 1);
  EXPECT_GT(section.Ry, 0);
}

// --- Esc ---

// The codes that pressing Esc at each poll of one calculation gives, in
// order; the first poll only forgets a press made before the calculation.
std::vector<std::int16_t> EscapeCodes(ScriptedKeys& keys, const TPrzekroj& section) {
  // The calculation writes into the section, so each run starts from a new copy. A first run
  // without a press counts the polls, and then one run is made for each poll. The keys passed in
  // must be the installed provider, or nothing is counted.
  TPrzekroj probe = section;
  keys.polls = 0;
  keys.pressAt = -1;
  std::int16_t error = -1;
  error = CalcThinWalledProps(probe, true);
  const int polls = keys.polls;
  std::vector<std::int16_t> codes;
  for (int at = 1; at <= polls; ++at) {
    probe = section;
    keys.polls = 0;
    keys.pressAt = at;
    error = CalcThinWalledProps(probe, true);
    codes.push_back(error);
  }
  return codes;
}

TEST_F(ThinWalled, EscStopsEachStageWithItsCode) {
  TPrzekroj i = Section(List(Profile('I', kRolled, {.h = 300, .s = 150, .g = 7, .t = 11})));
  // The five polls give the success of the ignored first press, then the stages 276, 532 and twice
  // 1812. All stage codes here leave 20 when divided by 256: 276 = 256 + 20, 1812 = 7·256 + 20.
  // One profile without welds passes no linking or cell stage.
  EXPECT_EQ(EscapeCodes(keys_, i), (std::vector<std::int16_t>{0, 276, 532, 1812, 1812}));

  // The box goes through weld linking and the cell search before it fails.
  TPrzekroj box = Section(
      List(Plate(10, 200, 0, -100), Plate(200, 10, 100, 0), Plate(10, 200, 0, 100), Plate(200, 10, -100, 0)),
      {{100, -100, {0, 1}}, {100, 100, {1, 2}}, {-100, 100, {2, 3}}, {-100, -100, {3, 0}}});
  const std::vector<std::int16_t> codes = EscapeCodes(keys_, box);
  // Guards the reads of the first element and of begin() + 1 below.
  ASSERT_GT(codes.size(), 10u);
  EXPECT_EQ(codes[0], kThinClosed + 256);
  const std::vector<std::int16_t> stages(codes.begin() + 1, codes.end());
  std::vector<std::int16_t> order;
  // Only neighbouring repeats are dropped, so a stage that came back later would show up twice and
  // fail the comparison.
  for (std::int16_t code : stages)
    if (order.empty() || order.back() != code) order.push_back(code);
  // The codes don't rise with time: weld linking, 2068, is polled first. 1812 is absent because
  // the box is rejected before that stage.
  EXPECT_EQ(order, (std::vector<std::int16_t>{2068, 276, 532, 788, 1044, 1556}));
  // Four welds joining two plates each make 4·2 = 8 links.
  EXPECT_EQ(std::count(stages.begin(), stages.end(), 2068), 8) << "one poll per weld link";

  // A thin cell opened at a weld link walks it once more.
  TPrzekroj cover = Section(
      List(Profile('I', kRolled, {.h = 300, .s = 150, .g = 7, .t = 11}), Plate(10, 120, 0, 155)),
      {{60, 150, {0, 1}}, {-60, 150, {0, 1}}});
  const std::vector<std::int16_t> coverCodes = EscapeCodes(keys_, cover);
  // A set, because opening the cell can make stages repeat and the order is of no interest here.
  // Unlike the box, this section is calculated to the end, so 1812 must appear too.
  const std::set<std::int16_t> seen(coverCodes.begin() + 1, coverCodes.end());
  for (std::int16_t code : {2068, 276, 532, 788, 1044, 1556, 1812}) EXPECT_TRUE(seen.count(code)) << code;
}

}  // namespace
}  // namespace framecalc::sections
