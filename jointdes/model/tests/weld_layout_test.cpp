/*
 * Checks the weld layout at two levels: the splitting, opening and removal steps on hand-made weld
 * lists, and the two complete layouts on small sections placed in the shared section table. The
 * expected coordinates follow from the section box and the plate values, which each layout test
 * sets itself. The fixture resets the section table after each of its tests, so no section carries
 * over into the next one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "designkernel/testing/wall_fixtures.h"
#include "framecalc/sections/section_table.h"
#include "jointdes/model/weld_layout.h"

namespace jointdes {
namespace {

namespace fs = framecalc::sections;

TSpoina Straight(double x1, double y1, double x2, double y2) { return TSpoina{kWeldStraight, {x1, y1}, {x2, y2}, 0, 0, 0}; }

// Either direction counts as a match, because RemoveInaccessibleWelds swaps the ends of a weld
// whose right side is the freer one.
bool SameSegment(const TSpoina& w, Point2 a, Point2 b) {
  auto near = [](Point2 p, Point2 q) { return std::fabs(p.x - q.x) < 1e-9 && std::fabs(p.y - q.y) < 1e-9; };
  return (near(w.Start, a) && near(w.End, b)) || (near(w.Start, b) && near(w.End, a));
}

bool HasSegment(const TSpoinaList& welds, Point2 a, Point2 b) {
  return std::any_of(welds.begin(), welds.end(), [&](const TSpoina& w) { return SameSegment(w, a, b); });
}

TEST(WeldJunctions, AnEndLyingInsideAnotherWeldSplitsIt) {
  struct Case {
    const char* name;
    TSpoina other;
    std::size_t count;
  };
  // The limits are strict: an offset of exactly 1 mm, or a position exactly 1 mm from an end,
  // leaves two welds. The 1.5 mm case does split, into parts of 1.5 mm and 98.5 mm, so the count
  // becomes three.
  const Case cases[] = {
      {"in the middle, 0.5 mm off the line", Straight(50, 0.5, 50, 50), 3},
      {"exactly 1 mm from an end", Straight(1, 0, 1, 50), 2},
      {"1.5 mm from an end", Straight(1.5, 0, 1.5, 50), 3},
      {"1 mm off the line", Straight(50, 1, 50, 50), 2},
  };
  for (const Case& c : cases) {
    TSpoinaList welds{Straight(0, 0, 100, 0), c.other};
    welds[0].PlateValue = 12;
    SplitWeldsAtJunctions(welds);
    ASSERT_EQ(welds.size(), c.count) << c.name;
    if (c.count == 3) {
      // The cut is the foot of the end on the weld's line, so for the end at (50, 0.5) both parts
      // meet at (50, 0). The new part is a copy, so the plate value 12 has to survive in it.
      const double at = c.other.Start.x;
      EXPECT_TRUE(SameSegment(welds[0], {0, 0}, {at, 0})) << c.name;
      EXPECT_TRUE(SameSegment(welds[2], {at, 0}, {100, 0})) << c.name;
      EXPECT_EQ(welds[2].PlateValue, 12) << c.name;
    }
  }
}

// A weld along x from (0,0) to (10,0), last in the list, with blockers above
// leaving [0°, top] free and below leaving [-bottom°, 0°] free.
TSpoinaList Enclosed(double topY, double bottomY) {
  return {Straight(5, 10, 15, 0),  Straight(-5, topY, -5, 0),  Straight(5, -10, 15, 0),
          Straight(-5, bottomY, -5, 0), Straight(0, 0, 10, 0)};
}

TEST(WeldAccess, AWeldStaysWhenOneSideOpensAtLeast45Degrees) {
  // Seen from the midpoint (5, 0), the blocker ending at (-5, 10) is 10 mm across and 10 mm up, so
  // its shadow starts at 45°; the other one shades the whole opposite quarter. Exactly 45° must
  // still count as reachable.
  const TSpoinaList exact = Enclosed(10, -10);
  EXPECT_DOUBLE_EQ(WeldOpening(exact, 4, 0, 10), 45);
  EXPECT_DOUBLE_EQ(WeldOpening(exact, 4, 0, -10), 45);

  TSpoinaList welds = exact;
  RemoveInaccessibleWelds(welds);
  EXPECT_TRUE(std::any_of(welds.begin(), welds.end(), [](const TSpoina& w) { return SameSegment(w, {0, 0}, {10, 0}); }));

  welds = Enclosed(11, -11);  // both openings about 42°
  EXPECT_LT(WeldOpening(welds, 4, 0, 10), 45);
  RemoveInaccessibleWelds(welds);
  EXPECT_FALSE(std::any_of(welds.begin(), welds.end(), [](const TSpoina& w) { return SameSegment(w, {0, 0}, {10, 0}); }));
}

TEST(WeldAccess, AWeldIsLaidFromItsFreerSide) {
  // A plate above leaves the left side (above the weld) narrow, the right side open.
  TSpoinaList welds{Straight(-20, 3, 30, 3), Straight(0, 0, 10, 0)};
  // The plate shades from about -83° to 83° and leaves two gaps of about 7° above, while below
  // there are 180°. The weld is therefore kept, but its ends are swapped.
  RemoveInaccessibleWelds(welds);
  ASSERT_EQ(welds.size(), 2u);
  EXPECT_EQ(welds[1].Start.x, 10);
  EXPECT_EQ(welds[1].End.x, 0);
}

class WeldLayout : public ::testing::Test {
 protected:
  void TearDown() override { fs::ResetSectionTable(); }

  int AddSection(std::initializer_list<designkernel::testing::ProfileFields> profiles, double minY, double maxY) {
    auto section = designkernel::testing::FixtureSection(profiles);
    section->MinY = minY;
    section->MaxY = maxY;
    section->MinX = -50;
    section->MaxX = 50;
    return fs::SectionTable().Append(std::move(section));
  }
};

TEST_F(WeldLayout, ATubeGivesOneCircularWeld) {
  const int n = AddSection({{.shape = 'R', .h = 100, .s = 100, .g = 5, .x = 0, .y = 20}}, -30, 70);
  TSpoinaList welds{Straight(0, 0, 1, 1)};
  // cos 60° is 0.5, so the centre's ordinate 20 becomes 40 and the radius along y grows from 50 to
  // 100; the radius across stays 50. The weld already in the list must disappear.
  BuildWeldLayout(welds, n, 60, EndPlates{});
  ASSERT_EQ(welds.size(), 1u);
  EXPECT_EQ(welds[0].Kind, kWeldCircular);
  EXPECT_EQ(welds[0].Hollow, 1);
  EXPECT_NEAR(welds[0].Start.y, 40, 1e-9);
  EXPECT_NEAR(welds[0].End.x, 50, 1e-9);
  EXPECT_NEAR(welds[0].End.y, 100, 1e-9);

  BuildColumnWeldLayout(welds, n, {}, {});
  ASSERT_EQ(welds.size(), 1u);
  EXPECT_NEAR(welds[0].End.y, 50, 1e-9);
}

TEST_F(WeldLayout, StiffenerWeldsSplitThePlateEdgeAndTheHiddenPartGoes) {
  const int n = AddSection({{.shape = 'B', .kind = fs::kUserDefined, .h = 10, .s = 100}}, -5, 5);
  TSpoinaList welds;
  EndPlates plates;
  plates.UpperStiffener = {10, 50, 100};
  BuildWeldLayout(welds, n, 0, plates);
  EXPECT_TRUE(HasSegment(welds, {50, 5}, {5, 5}));
  EXPECT_TRUE(HasSegment(welds, {-5, 5}, {-50, 5}));
  EXPECT_FALSE(HasSegment(welds, {5, 5}, {-5, 5}));  // under the stiffener: no access
  EXPECT_TRUE(HasSegment(welds, {-5, 5}, {-5, 55}));
  EXPECT_TRUE(HasSegment(welds, {5, 55}, {5, 5}));
  // Only the two long sides of the stiffener carry its thickness; the short weld across its end
  // carries 0.
  EXPECT_EQ(std::count_if(welds.begin(), welds.end(), [](const TSpoina& w) { return w.PlateValue == 10; }), 2);

  // Under a cut angle of 60° every ordinate doubles.
  BuildWeldLayout(welds, n, 60, plates);
  // Only the section's ordinate is stretched, from 5 to 10; the stiffener still adds its plain 50
  // mm and ends at 60.
  EXPECT_TRUE(HasSegment(welds, {-5, 10}, {-5, 60}));
  EXPECT_TRUE(HasSegment(welds, {-50, -10}, {50, -10}));
}

TEST_F(WeldLayout, AFlangePlateNeedsItsStiffener) {
  const int n = AddSection({{.shape = 'B', .kind = fs::kUserDefined, .h = 10, .s = 100}}, -5, 5);
  TSpoinaList welds;
  EndPlates plates;
  plates.UpperFlange = {8, 60, 0};
  BuildWeldLayout(welds, n, 0, plates);
  EXPECT_TRUE(std::none_of(welds.begin(), welds.end(), [](const TSpoina& w) { return w.PlateValue == 8; }));

  plates.LowerStiffener = {10, 40, 30};
  plates.LowerFlange = {6, 60, 0};
  BuildWeldLayout(welds, n, 0, plates);
  // Below the section box: stiffener to y = -45, the flange plate d deep under it,
  // its first weld split where the stiffener welds end and hidden between them.
  const double d = 6 * std::sqrt(40.0 * 40 + 30 * 30) / 30;
  EXPECT_TRUE(HasSegment(welds, {-30, -45}, {-5, -45}));
  EXPECT_TRUE(HasSegment(welds, {5, -45}, {30, -45}));
  EXPECT_FALSE(HasSegment(welds, {-5, -45}, {5, -45}));
  // With these values d is 6 × 50 / 30 = 10 mm, so the far weld lies at y = -55.
  EXPECT_TRUE(HasSegment(welds, {30, -45 - d}, {-30, -45 - d}));
  EXPECT_TRUE(HasSegment(welds, {30, -45}, {30, -45 - d}));
  // The two remaining parts of the split first weld and the far weld carry 6; the short sides
  // carry 0.
  EXPECT_EQ(std::count_if(welds.begin(), welds.end(), [](const TSpoina& w) { return w.PlateValue == 6; }), 3);
}

TEST_F(WeldLayout, ColumnRibsAtTheEdges) {
  const int n = AddSection({{.shape = 'B', .kind = fs::kUserDefined, .h = 10, .s = 100}}, -5, 5);
  TSpoinaList welds;
  BuildColumnWeldLayout(welds, n, {8, 100, 6, 0}, {0, 0, 0});
  EXPECT_TRUE(HasSegment(welds, {-58, 3}, {-50, 3}));
  EXPECT_TRUE(HasSegment(welds, {50, -3}, {58, -3}));
  // The rib's own welds split the column's side; between them there is no access.
  EXPECT_TRUE(HasSegment(welds, {-50, 3}, {-50, 5}));
  EXPECT_TRUE(HasSegment(welds, {-50, -5}, {-50, -3}));
  EXPECT_FALSE(HasSegment(welds, {-50, 3}, {-50, -3}));
  EXPECT_TRUE(std::none_of(welds.begin(), welds.end(), [](const TSpoina& w) { return w.PlateValue == 8; }));

  BuildColumnWeldLayout(welds, n, {0, 100, 6, 0}, {10, 30, 5});
  EXPECT_TRUE(HasSegment(welds, {-5, 5}, {-5, 35}));
  EXPECT_TRUE(HasSegment(welds, {-5, 35}, {5, 35}));
  EXPECT_TRUE(HasSegment(welds, {5, -5}, {5, -35}));
  EXPECT_FALSE(HasSegment(welds, {-58, 3}, {-50, 3}));  // a side rib of zero thickness does not exist
  // Each of the two end ribs has two long sides that carry its thickness 10.
  EXPECT_EQ(std::count_if(welds.begin(), welds.end(), [](const TSpoina& w) { return w.PlateValue == 10; }), 4);
}

}  // namespace
}  // namespace jointdes
