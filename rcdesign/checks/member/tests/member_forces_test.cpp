/*
 * Checks the member-force routines against numbers worked out by hand: where design sections are
 * placed along a bar, which design forces a section gets, how bar areas are totalled, how result
 * blocks are laid out in bytes, and when a plane counts as braced. The fixtures build a one-bar
 * member whose frame results are written as polynomial segments, so each expected force follows
 * from a short formula. Tests change the record, state or segments and then call the routine again
 * on the same member, so values set earlier in a test still hold later in it.
 */
#include "rcdesign/checks/member/member_forces.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "framecalc/kernel/math_constants.h"
#include "rcdesign/checks/member/testing/member_fixture.h"
#include "rcdesign/model/reinforcement_records.h"

namespace rcdesign {
namespace {

using testing::ConcreteSection;
using testing::MemberBarFixture;

struct Placed {
  int kind;
  double x;  // m
};

// Positions are stored as fractions of the bar length and are turned into metres here, in list
// order, because the order of twins is tested too.
std::vector<Placed> PlacedSections(MemberBarFixture& f) {
  std::vector<Placed> out;
  for (const auto& s : f.rc.context.DesignSections) out.push_back({s->Kind, s->Position * f.Length()});
  return out;
}

struct DesignSections : ::testing::Test {
  MemberBarFixture f{ConcreteSection('B', {.h = 500, .s = 300}), 6};
};

TEST_F(DesignSections, BarWithoutLoadsGetsEqualStepsBetweenTheSupports) {
  f.rc.record.SupportEdgeA = 0.2;
  f.rc.record.SupportEdgeB = 0.3;
  f.SetForces(10, 0, -50);
  // The option is kept within 5..51.
  for (const auto& [option, count] : std::vector<std::pair<int, int>>{{20, 20}, {5, 5}, {51, 51}, {2, 5}, {80, 51}}) {
    f.rc.context.Options.DesignSectionCount = option;
    BuildDesignSections(f.member);
    const auto placed = PlacedSections(f);
    ASSERT_EQ(static_cast<int>(placed.size()), count) << option;
    // The supports take 0.2 m and 0.3 m off the 6 m bar, which leaves 5.5 m for count - 1 equal
    // steps.
    const double step = 5.5 / (count - 1);
    for (int i = 0; i < count; ++i) {
      const double x = 0.2 + i * step;
      EXPECT_NEAR(placed[static_cast<std::size_t>(i)].x, x, 1e-9) << option << " " << i;
      // The kind follows the half of the bar: -1 before mid-span at 3 m, +1 after it.
      EXPECT_EQ(placed[static_cast<std::size_t>(i)].kind, x < 3 ? -1 : 1) << option << " " << i;
    }
  }
}

TEST_F(DesignSections, ForceJumpAddsTheTwinOfTheOtherKindRightAfter) {
  f.rc.context.Options.DesignSectionCount = 5;
  // An axial point load at 2.5 m: N jumps, M is continuous.
  f.SetSegments({{0, 2.5, 0, 10, 0, -100}, {2.5, 6, 0, 10, 0, -60}});
  BuildDesignSections(f.member);
  // The load point splits the bar into 2.5 m and 3.5 m, each with two equal steps of 1.25 m and
  // 1.75 m. The jump in N adds the sixth section, a second one at 2.5 m.
  const std::vector<Placed> expected{{-1, 0}, {-1, 1.25}, {-1, 2.5}, {1, 2.5}, {1, 4.25}, {1, 6}};
  auto placed = PlacedSections(f);
  ASSERT_EQ(placed.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(placed[i].kind, expected[i].kind) << i;
    EXPECT_NEAR(placed[i].x, expected[i].x, 1e-9) << i;
  }

  // Past mid-span the half's own kind is +1, and the twin is -1.
  f.SetSegments({{0, 4, 0, 0, 0, -100}, {4, 6, 0, 0, 0, -60}});
  BuildDesignSections(f.member);
  placed = PlacedSections(f);
  std::vector<Placed> at4;
  for (const Placed& p : placed) {
    if (std::abs(p.x - 4) < 1e-9) at4.push_back(p);
  }
  ASSERT_EQ(at4.size(), 2u);
  EXPECT_EQ(at4[0].kind, 1);
  EXPECT_EQ(at4[1].kind, -1);
}

TEST_F(DesignSections, NoTwinWhenTheForcesAgreeAtTheDisplayedPrecision) {
  f.rc.context.Options.DesignSectionCount = 5;
  // A transverse point load: the moment kinks but N and M agree.
  f.SetSegments({{0, 2.5, 0, 10, 0, -100}, {2.5, 6, 40, -6, 0, -100}});
  BuildDesignSections(f.member);
  // Both segments give M = 25 at 2.5 m (10 · 2.5 and 40 - 6 · 2.5), so there is no jump and the
  // count stays at the option's five.
  EXPECT_EQ(PlacedSections(f).size(), 5u);
  // N differs only in the fourth decimal, below the three shown.
  f.SetSegments({{0, 2.5, 0, 0, 0, -100}, {2.5, 6, 0, 0, 0, -100.0004}});
  BuildDesignSections(f.member);
  EXPECT_EQ(PlacedSections(f).size(), 5u);
  // With four decimals -100.0004 and -100 differ, and the twin appears.
  f.member.DisplayDecimals = 4;
  BuildDesignSections(f.member);
  EXPECT_EQ(PlacedSections(f).size(), 6u);
}

TEST_F(DesignSections, LoadPointInsideASupportWidthAddsNone) {
  f.rc.context.Options.DesignSectionCount = 5;
  f.rc.record.SupportEdgeA = 0.2;
  f.SetSegments({{0, 0.1, 0, 0, 0, -100}, {0.1, 6, 0, 0, 0, -60}});
  BuildDesignSections(f.member);
  const auto placed = PlacedSections(f);
  // The jump at 0.1 m lies before the support edge at 0.2 m, so it gives neither a section nor a
  // twin.
  ASSERT_EQ(placed.size(), 5u);
  EXPECT_NEAR(placed.front().x, 0.2, 1e-9);
  EXPECT_EQ(placed.front().kind, -1);
}

// Positions are fractions of the length and compared with a small tolerance: 0.500004 merges with
// 0.5 of the same kind, and 1.000004 still counts as inside, while 1.001 and -0.001 are refused.
TEST(AddDesignSection, SkipsDuplicatesOfOneKindAndPositionsOutsideTheBar) {
  TPCollection list;
  AddDesignSection(list, -1, 0.5);
  AddDesignSection(list, -1, 0.500004);
  AddDesignSection(list, 1, 0.5);
  AddDesignSection(list, 1, -0.001);
  AddDesignSection(list, 1, 1.001);
  AddDesignSection(list, 1, 1.000004);
  ASSERT_EQ(list.Count(), 3);
  EXPECT_EQ(list[0].Kind, -1);
  EXPECT_EQ(list[1].Kind, 1);
  // The accepted position is stored as given, not pulled back to 1.
  EXPECT_DOUBLE_EQ(list[2].Position, 1.000004);
}

struct SectionForces : ::testing::Test {
  MemberBarFixture f{ConcreteSection('B', {.h = 500, .s = 300})};
  // Declared after f because it is bound to the section that f owns.
  const framecalc::sections::TPrzekroj& section = *f.rc.section;

  void At(double x, int kind = 1) {
    // Works on the fixture's own state, so flags such as Compressed and Slender1 carry over from
    // one call to the next.
    SectionForcesAt(f.member, kind, section, x, f.rc.context.SectionBars, f.state);
  }
};

TEST_F(SectionForces, PerpendicularLoadsAgainstAHandComputation) {
  f.rc.record.MomentA = 10;
  f.rc.record.MomentB = -20;
  f.rc.record.LoadQ = 4;
  f.rc.record.LoadQFactor = 1.5;
  // L = 3: c = (4·9/2 - 20 - 10) / 3 = -4.
  const struct {
    double x, m2, v2;
  } cases[] = {{0, 15, -6}, {1, 6, -12}, {3, -30, -24}};
  // M2 = 1.5 · (10 + c·x - 4·x²/2) and V2 = 1.5 · (c - 4·x). At x = 1 that is 1.5 · (10 - 4 - 2) =
  // 6 and 1.5 · (-4 - 4) = -12.
  for (const auto& c : cases) {
    At(c.x);
    EXPECT_NEAR(f.state.ForceM2, c.m2, 1e-12) << c.x;
    EXPECT_NEAR(f.state.ForceV2, c.v2, 1e-12) << c.x;
  }
}

TEST_F(SectionForces, ZeroAxialForceKeepsTheFirstOrderMoments) {
  f.rc.record.MomentA = f.rc.record.MomentB = 5;
  f.SetForces(-30, 0, 0);
  f.state.Compressed = 1;
  f.state.Slender1 = 1;
  f.state.Eta1 = 2;
  At(1.5);
  // Without an axial force there is no eccentricity to enlarge, so η = 2 has no effect although
  // the member is marked compressed and slender. The moments in kNm reappear in Mx and My as N·mm.
  EXPECT_DOUBLE_EQ(f.state.ForceM1, 30);
  EXPECT_DOUBLE_EQ(f.state.Mx, 30e6);
  EXPECT_DOUBLE_EQ(f.state.My, 5e6);
  EXPECT_DOUBLE_EQ(f.state.N, 0);
  EXPECT_EQ(f.state.EccKind, 4);
}

TEST_F(SectionForces, CompressedSectionTakesTheAccidentalEccentricity) {
  f.state.Compressed = 1;
  f.rc.record.AddEccentricityY = 0.02;
  // M1 = -M = 50 at every x, N = -500: e1 = -0.1, raised by ea away from 0.
  f.SetForces(-50, 0, -500);
  At(1.5);
  // -500 · -0.12 is 60 kNm, against 50 kNm without the accidental part. The factor 1.5 below makes
  // it 90 kNm.
  EXPECT_DOUBLE_EQ(f.state.Mx, 1e6 * -500 * (-0.02 - 0.1));
  // Slender with η = 1.5 inside the span, but η = 1 at a braced end.
  f.state.Slender1 = 1;
  f.state.Eta1 = 1.5;
  At(1.5);
  EXPECT_DOUBLE_EQ(f.state.Mx, 1e6 * -500 * (-0.12 * 1.5));
  At(0, -1);
  EXPECT_DOUBLE_EQ(f.state.Mx, 1e6 * -500 * -0.12);
  f.rc.record.SwayFactorIn = 0;  // a sway plane keeps η at its ends
  At(0, -1);
  EXPECT_DOUBLE_EQ(f.state.Mx, 1e6 * -500 * (-0.12 * 1.5));
  // Not compressed: the first-order moment only.
  f.state.Compressed = 0;
  At(1.5);
  // Slender1, Eta1 and the accidental eccentricity are still set here, so this shows that
  // Compressed alone switches all of them off.
  EXPECT_DOUBLE_EQ(f.state.Mx, 50e6);
}

TEST_F(SectionForces, ZeroEccentricityPointsTowardMidSpanByTheShear) {
  f.state.Compressed = 1;
  f.rc.record.AddEccentricityY = 0.02;
  // M = m1·(x - x0) is 0 at x0 with shear m1; the concrete centroid lies on the axis.
  const struct {
    double m1, x0;
    int direction;
  } cases[] = {{10, 1, 1}, {-10, 1, -1}, {10, 2, -1}, {-10, 2, 1}};
  for (const auto& c : cases) {
    // The constant term puts the zero of the moment at x0: m1 = 10 and x0 = 1 give M = -10 + 10·x.
    // Only the direction rule can then decide the sign of the 10 kNm.
    f.SetForces(-c.m1 * c.x0, c.m1, -500);
    At(c.x0);
    EXPECT_DOUBLE_EQ(f.state.Mx, 1e6 * -500 * 0.02 * c.direction) << c.m1 << " " << c.x0;
  }
  // No shear at mid-span either: +1.
  f.SetForces(0, 0, -500);
  At(1.5);
  EXPECT_DOUBLE_EQ(f.state.Mx, 1e6 * -500 * 0.02);
}

TEST(AccidentalDirection, AwayFromTheCentroidElseTowardMidSpan) {
  const struct {
    int away;
    double x, shear;
    int expected;
  } cases[] = {{1, 1, -10, 1}, {-1, 1, 10, -1}, {0, 1, 10, 1}, {0, 1, -10, -1},
               {0, 2, 10, -1}, {0, 1.5, 10, 1}, {0, 1, 0, 1}};
  for (const auto& c : cases) {
    EXPECT_EQ(AccidentalDirection(c.away, 3, c.x, c.shear), c.expected) << c.away << " " << c.x << " " << c.shear;
  }
}

TEST_F(SectionForces, ConcentratedForceAtTheStartIsTheReactionUnlessALoadIsLarger) {
  f.SetForces(0, 30, 0);  // V = 30 along the bar
  At(0, -1);
  EXPECT_DOUBLE_EQ(f.state.PointForce1, 30);
  EXPECT_EQ(f.state.PointForceSign, 0);
  At(3);
  // At the far end the reaction is the shear with its sign reversed, and PointForceSign is 1 for
  // the negative value.
  EXPECT_DOUBLE_EQ(f.state.PointForce1, -30);
  EXPECT_EQ(f.state.PointForceSign, 1);

  f.AddLoad(framecalc::model::kLoadForce, 0, 20);
  f.AddLoad(framecalc::model::kLoadForce, 0, 90, 0, 'B');  // group not active
  At(0, -1);
  // The load of 20 is below the reaction of 30, and the load of 90 belongs to a group the fixture
  // does not activate.
  EXPECT_DOUBLE_EQ(f.state.PointForce1, 30);
  f.AddLoad(framecalc::model::kLoadForce, 0, 80, 180);
  At(0, -1);
  // Now the load of 80 exceeds the reaction and takes its place.
  EXPECT_NEAR(f.state.PointForce1, 80, 1e-12);
  EXPECT_EQ(f.state.PointForceSign, 0);  // acts against the positive sense
  // A load along the bar has no share across it.
  f.AddLoad(framecalc::model::kLoadForce, 1, 50, 90);
  At(1);
  EXPECT_NEAR(f.state.PointForce1, 0, 1e-12);
}

TEST_F(SectionForces, ForcesOfTheCallerStayWhenResultsAreSwitchedOff) {
  f.SetForces(-30, 0, -100);
  f.member.ForcesFromResults = false;
  f.state.ForceM1 = 12;
  f.state.ForceN = 0;
  At(1);
  // The segments would give 30 kNm; the 12 kNm set by the caller is used instead.
  EXPECT_DOUBLE_EQ(f.state.Mx, 12e6);
}

struct BarTotals : ::testing::Test {
  TZCollection bars;
  SectionStateRec state;
  void AddBar(double y, std::uint8_t part = 4, std::uint8_t present = 1) {
    bars.AddSorted(std::make_unique<TPretZbr>(5, present, part, 0, 0, 20, Point2{50, y}));
  }
};

TEST_F(BarTotals, BarsSplitByTheMomentDirection) {
  AddBar(200);
  AddBar(-200);
  AddBar(-200);
  // Part 3 goes into the inclined total, and the bar with present = 0 below must not be counted
  // anywhere.
  AddBar(0, 3);
  AddBar(100, 4, 0);
  const double a = framecalc::kernel::kPi;  // ⌀20: π cm²
  const struct {
    double mx, n, as1, as2;
  } cases[] = {{5e7, 0, a, 2 * a}, {-5e7, 0, 2 * a, a}, {5e7, 1e5, a, 2 * a}, {5e7, -1e5, a, 2 * a},
               {0, -1e5, 3 * a, 0}, {0, 0, 3 * a, 0}};
  // A positive Mx puts the single bar at y = 200 into As1 and the two at -200 into As2, whatever
  // the axial force; a negative Mx swaps them. Without a moment all three go into As1.
  for (const auto& c : cases) {
    state.Mx = c.mx;
    state.My = 0;
    state.N = c.n;
    SectionBarTotals(bars, state);
    EXPECT_NEAR(state.As1, c.as1, 1e-12) << c.mx << " " << c.n;
    EXPECT_NEAR(state.As2, c.as2, 1e-12) << c.mx << " " << c.n;
    EXPECT_NEAR(state.AsInclined, a, 1e-12);
    EXPECT_NEAR(state.SumAsY2, 3 * a * 400, 1e-9);
    // In cm, x = 5 gives 25 per bar. The inclined bar also lies at x = 50 mm, so a factor of 3 and
    // not 4 shows that it is left out.
    EXPECT_NEAR(state.SumAsX2, 3 * a * 25, 1e-9);
  }
}

double RealAt(const std::uint8_t* bytes) {
  double v = 0;
  std::memcpy(&v, bytes, 8);  // the test machine is little-endian, as the blocks are
  return v;
}

TEST(ResultBlocks, SizesAndOffsets) {
  CapacityResultBlock c;
  c.Lambda = 1.25;
  c.MinusM = -40;
  c.N = -300;
  c.Plane = {1e-3, 2e-6, 3e-6};
  c.EccKind = 2;
  const auto cb = PackCapacityResult(c);
  // Six eight-byte reals and one byte, without padding, which puts EccKind at offset 48.
  static_assert(kCapacityResultSize == 6 * 8 + 1);
  const double capacityReals[] = {1.25, -40, -300, 1e-3, 2e-6, 3e-6};
  for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ(RealAt(&cb[8 * i]), capacityReals[i]) << i;
  EXPECT_EQ(cb[48], 2);
  const CapacityResultBlock c2 = UnpackCapacityResult(cb);
  EXPECT_EQ(c2.MinusM, -40);
  EXPECT_EQ(c2.Plane.B, 3e-6);
  EXPECT_EQ(c2.EccKind, 2);

  RequiredResultBlock r;
  // The fields are numbered in block order, so the loop below can expect i + 1, and two swapped
  // fields would show up. Here Plane comes before Lambda, unlike in the capacity block.
  r.Plane = {1, 2, 3};
  r.Lambda = 4;
  r.RawAs1 = 5;
  r.RawAs2 = 6;
  r.As1 = 7;
  r.As2 = 8;
  r.ProvidedAs1 = 9;
  r.ProvidedAs2 = 10;
  r.EccKind = 1;
  const auto rb = PackRequiredResult(r);
  static_assert(kRequiredResultSize == 10 * 8 + 1);
  for (std::size_t i = 0; i < 10; ++i) EXPECT_EQ(RealAt(&rb[8 * i]), static_cast<double>(i + 1)) << i;
  EXPECT_EQ(rb[80], 1);
  const RequiredResultBlock r2 = UnpackRequiredResult(rb);
  EXPECT_EQ(r2.ProvidedAs2, 10);
  EXPECT_EQ(r2.As1, 7);
  EXPECT_EQ(r2.EccKind, 1);
}

// framecalc sends the plane's sway restraint kv (per EI/L³); the plane is
// braced when 1/(kv + 1) <= 0.1, i.e. from kv = 9 up. 20.761 is what
// framecalc's stability analysis gives a column of a two-bay frame with
// fixed feet: braced. 1e20 is framecalc's rigid restraint; 0 a free sway.
TEST(BracedPlane, TheSwayRestraintDecides) {
  const struct {
    double kv;
    bool braced;
  } cases[] = {{0, false}, {8.99, false}, {9, true}, {20.761, true}, {1e20, true}};
  // 8.99 gives 1/9.99, just over 0.1, and 9 lies exactly on the limit, which still counts as
  // braced.
  for (const auto& c : cases) EXPECT_EQ(IsBracedPlane(c.kv), c.braced) << c.kv;
}

}  // namespace
}  // namespace rcdesign
