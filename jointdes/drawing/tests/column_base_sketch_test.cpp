// The column-base plan sketch on the recording device: the mirrored
// column, the anchors by count and pinning, the welds' pens and labels and
// the strips in their colours.
#include "jointdes/drawing/column_base_sketch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "designkernel/testing/wall_fixtures.h"
#include "framecalc/kernel/world_mapping.h"
#include "framecalc/sections/section.h"
#include "framecalc/sections/section_table.h"
#include "jointdes/checks/testing/column_base_fixtures.h"
#include "jointdes/drawing/end_sketch.h"
#include "platform/core/recording_dc.h"

namespace jointdes::drawing {
namespace {

// The world point (x, y) is the pixel (x + 1000, 1000 − y).
class BaseSketch : public ::testing::Test, public checks::testing::ColumnBaseFixture {
 protected:
  // One world unit is one pixel and y is flipped, so expected pixels can be worked out by hand:
  // (100, 150) becomes (1100, 850). Every pixel value in the tests below rests on these numbers.
  BaseSketch() { framecalc::kernel::SetWorldMapping(dc, -1000, 1, 1000, 1, 1); }

  // Rectangles are copied out in pixels, in drawing order. Anchors and tube outlines both arrive
  // here, so callers tell them apart by width.
  std::vector<platform::Rect> Ellipses() const {
    std::vector<platform::Rect> out;
    for (const platform::DcRecord& r : dc.Records()) {
      if (r.call == platform::DcCall::Ellipse) out.push_back(r.rect);
    }
    return out;
  }
  // The pointers lead into the recorder's own entries, so use them before dc is cleared or drawn
  // on again.
  std::vector<const platform::DcRecord*> Calls(platform::DcCall call) const {
    std::vector<const platform::DcRecord*> out;
    for (const platform::DcRecord& r : dc.Records()) {
      if (r.call == call) out.push_back(&r);
    }
    return out;
  }

  platform::RecordingDc dc;
};

TEST_F(BaseSketch, AColumnStartingAtTheNodeMirrorsEveryX) {
  checks::TPolaczPS& base = Base(200, 300);
  base.PlateB = 400.0;
  base.PlateA = 500.0;
  // The mirrored values below hold only for this sign, so the test stops here if the fixture's bar
  // ever starts elsewhere.
  ASSERT_EQ(base.OrientationSign(), 1) << "the fixture's column starts at the node";
  const BaseSketchPlate plate = BaseSketchPlateOf(base);
  // The flat bar's box is ±100 × ±150; x mirrored.
  EXPECT_DOUBLE_EQ(plate.X1, 200);
  // Half of PlateB with its sign turned: X1 is the larger x and X2 the smaller, so code using the
  // pair must not take X1 as the minimum. The y values, half of PlateA, keep their signs.
  EXPECT_DOUBLE_EQ(plate.X2, -200);
  EXPECT_DOUBLE_EQ(plate.Ytop, 250);
  EXPECT_DOUBLE_EQ(plate.Ybottom, -250);
  // The trapezoid plate beside xmin = −100 is drawn at +100 .. +110.
  base.TrapezT = 10.0;
  base.TrapezH = 200.0;
  base.TrapezLength = 300.0;
  base.Welds.clear();
  DrawBaseSketch(dc, base, 1, 13, false);
  bool found = false;
  for (const auto* r : Calls(platform::DcCall::LineTo)) {
    // The edge is 10 long, the plate's thickness, and lies at y = 150. Its points are compared in
    // order, so the same edge drawn from 1110 to 1100 would not match.
    if (r->points[0] == platform::Point{1100, 850} && r->points[1] == platform::Point{1110, 850}) found = true;
  }
  EXPECT_TRUE(found) << dc.Lines(true).front();
}

// Centres follow from the sizes: y = 500 / 2 − 50 = 200, giving pixels 800 and 1200, and x = ±60,
// giving 940 and 1060. Unpinned, a count of 1 fills one side only; pinned, both sides get a single
// anchor at y = 0, whatever the count.
TEST_F(BaseSketch, AnchorsByCountAndPinning) {
  checks::TPolaczPS& base = Base(200, 300);
  base.PlateA = 500.0;
  base.AnchorHalfSpacing = 60;
  base.AnchorEdge = 50;
  base.AnchorD = 20;
  base.Welds.clear();
  base.TrapezT = base.RibT = 0.0;
  struct Case {
    int n;
    bool pinned;
    std::vector<platform::Point> centres;  // pixels
  };
  // S = −1: the +w2 side is at x = −60, pixel 940.
  const std::vector<Case> cases{
      {1, false, {{940, 800}, {940, 1200}}},
      {2, false, {{940, 800}, {940, 1200}, {1060, 800}, {1060, 1200}}},
      {2, true, {{940, 1000}, {1060, 1000}}},
      {1, true, {{940, 1000}, {1060, 1000}}},
  };
  for (const Case& c : cases) {
    base.AnchorsPerRow = c.n;
    base.Pinned = c.pinned ? 1 : 0;
    // Drops the previous case's records; the expected pixels count on the world mapping surviving
    // this call.
    dc.Clear();
    DrawBaseSketch(dc, base, 1, 13, false);
    std::vector<platform::Point> centres;
    for (const platform::Rect& r : Ellipses()) {
      // An anchor is recognised by its width, AnchorD = 20 at one pixel per unit.
      if (r.right - r.left == 20) centres.push_back({(r.left + r.right) / 2, (r.top + r.bottom) / 2});
    }
    std::vector<platform::Point> want = c.centres;
    // Ordering both lists by x, then y, makes the drawing order irrelevant, while a missing or
    // doubled anchor still fails.
    auto less = [](const platform::Point& a, const platform::Point& b) {
      return a.x != b.x ? a.x < b.x : a.y < b.y;
    };
    std::sort(centres.begin(), centres.end(), less);
    std::sort(want.begin(), want.end(), less);
    EXPECT_EQ(centres, want) << "N " << c.n << " pinned " << c.pinned;
  }
}

TEST_F(BaseSketch, WeldsShortOrWithoutThroatHaveNoLabel) {
  checks::TPolaczPS& base = Base(200, 300);
  auto weld = [](Point2 a, Point2 b, double throat) {
    checks::BaseWeld w;
    w.Weld.Start = a;
    w.Weld.End = b;
    w.Throat = throat;
    return w;
  };
  // One ordinary weld, one whose length 4 is less than its throat 6, and one with no throat. Only
  // the first may be labelled.
  base.Welds = {weld({0, 0}, {100, 0}, 6), weld({0, 0}, {4, 0}, 6), weld({0, 0}, {100, 0}, 0)};
  DrawBaseSketch(dc, base, 2, 13, false);
  const auto texts = Calls(platform::DcCall::TextOut);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_NE(texts[0]->text.find('6'), std::string::npos);
  std::vector<int> greyWidths;
  for (const auto* r : Calls(platform::DcCall::LineTo)) {
    if (r->state.pen.color == kWeldGrey) greyWidths.push_back(r->state.pen.width);
  }
  // All three welds are still drawn, in list order: the pen is 12 for a throat of 6, even on the
  // short one, and 0 without a throat.
  EXPECT_EQ(greyWidths, (std::vector<int>{12, 12, 0}));
}

TEST_F(BaseSketch, StripsRedAndBlueOnlyWhenAsked) {
  checks::TPolaczPS& base = Base(200, 300);
  base.Welds.clear();
  // Each strip is centre x and y, width, height and a flag leaving out one side, hence three sides
  // instead of four.
  base.BearingStrips = {{0, 100, 50, 40, 2}, {0, -100, 50, 40, 8}};
  // The index counts from zero, so the second strip is the red one.
  base.GoverningStrip = 1;
  DrawBaseSketch(dc, base, 1, 13, false);
  const auto plain = dc.Records().size();
  for (const auto& r : dc.Records()) {
    EXPECT_NE(r.state.pen.color, kStripGoverning);
    EXPECT_NE(r.state.pen.color, kStripOther);
  }
  dc.Clear();
  DrawBaseSketch(dc, base, 1, 13, true);
  EXPECT_GT(dc.Records().size(), plain);
  int red = 0, blue = 0;
  std::vector<std::string> counts;
  for (const auto* r : Calls(platform::DcCall::LineTo)) {
    red += r->state.pen.color == kStripGoverning;
    blue += r->state.pen.color == kStripOther;
  }
  for (const auto* r : Calls(platform::DcCall::TextOut)) counts.push_back(r->text);
  // Three drawn sides and two diagonals each.
  EXPECT_EQ(red, 5);
  EXPECT_EQ(blue, 5);
  EXPECT_EQ(counts, (std::vector<std::string>{"1", "1"}));
}

TEST_F(BaseSketch, MirroringSwapsTheStripsRightAndLeftSides) {
  checks::TPolaczPS& base = Base(200, 300);
  base.Welds.clear();
  // Right side flagged (not drawn): mirrored, the left one is left out.
  base.BearingStrips = {{30, 0, 40, 20, 2}};
  base.GoverningStrip = 0;
  DrawBaseSketch(dc, base, 1, 13, true);
  // Strip at x = −30 (pixels 950..990), y ±10 (990..1010): its right edge x = 990 drawn.
  bool rightDrawn = false, leftDrawn = false;
  for (const auto* r : Calls(platform::DcCall::LineTo)) {
    if (r->state.pen.color != kStripGoverning) continue;
    // Both ends must share the x, which singles out the vertical side; a diagonal runs from 950 to
    // 990 and matches neither test.
    if (r->points[0].x == 990 && r->points[1].x == 990) rightDrawn = true;
    if (r->points[0].x == 950 && r->points[1].x == 950) leftDrawn = true;
  }
  EXPECT_TRUE(rightDrawn);
  EXPECT_FALSE(leftDrawn);
}

TEST_F(BaseSketch, ARoundTubeIsTwoCircles) {
  checks::TPolaczPS& base = Base(200, 300);
  base.Welds.clear();
  // A diameter unlike either tube circle, so that the anchors can be filtered out by width below.
  base.AnchorD = 24;
  framecalc::sections::TPrzekroj& section = *framecalc::sections::SectionTable().Get(base.SectionIndex);
  section.Profiles.clear();
  section.Profiles.push_back(designkernel::testing::FixtureProfile({.shape = 'R', .h = 200, .g = 10}));
  DrawBaseSketch(dc, base, 1, 13, false);
  std::vector<int> diameters;
  for (const platform::Rect& r : Ellipses()) {
    if (r.right - r.left != 24) diameters.push_back(r.right - r.left);
  }
  // The outer circle comes first, then the inner one: 200 − 2 × 10 = 180.
  EXPECT_EQ(diameters, (std::vector<int>{200, 180}));
}

TEST_F(BaseSketch, SectionKindNineClosesFourSidesOrTwoBesideTrapezPlates) {
  checks::TPolaczPS& base = Base(200, 300);
  base.Welds.clear();
  base.RibT = 0.0;
  framecalc::sections::TPrzekroj& section = *framecalc::sections::SectionTable().Get(base.SectionIndex);
  // Each call sets everything it varies and clears the records, so the two counts in a subtraction
  // may be taken in either order. The difference cancels the lines that do not depend on the kind.
  auto lines = [&](std::uint8_t kind, bool trapez) {
    section.Kind = kind;
    base.TrapezT = trapez ? 10.0 : 0.0;
    base.TrapezH = 200.0;
    base.TrapezLength = 300.0;
    dc.Clear();
    DrawBaseSketch(dc, base, 1, 13, false);
    return Calls(platform::DcCall::LineTo).size();
  };
  EXPECT_EQ(lines(9, false) - lines(0, false), 16u) << "four strips of four sides";
  EXPECT_EQ(lines(9, true) - lines(0, true), 8u) << "top and bottom only";
}

TEST_F(BaseSketch, AWeldedHLeavesOutItsSeamSegment) {
  checks::TPolaczPS& base = Base(200, 300);
  base.Welds.clear();
  framecalc::sections::TPrzekroj& section = *framecalc::sections::SectionTable().Get(base.SectionIndex);
  section.Kind = 0;
  // Serves only to count outline points; its sizes must stay equal to those of the profile drawn
  // in the lambda below.
  auto profile = designkernel::testing::FixtureProfile({.shape = 'H', .h = 300, .s = 200, .g = 8, .t = 12});
  framecalc::sections::TOutline outline;
  profile->GetOutline(outline);
  profile->PlaceOutline(outline);
  // Ensures that point 12 exists and keeps the expected count, N − 9, above zero before it is cast
  // to an unsigned type.
  ASSERT_GT(outline.N, 12);
  auto lines = [&](bool withProfile) {
    section.Profiles.clear();
    if (withProfile) section.Profiles.push_back(designkernel::testing::FixtureProfile({.shape = 'H', .h = 300, .s = 200, .g = 8, .t = 12}));
    dc.Clear();
    DrawBaseSketch(dc, base, 1, 13, false);
    return Calls(platform::DcCall::LineTo).size();
  };
  const std::size_t without = lines(false);
  // Points 3 to N − 5 joined, less the one from point 11 to 12.
  EXPECT_EQ(lines(true) - without, static_cast<std::size_t>(outline.N - 6 - 3 + 1 - 1));
}

}  // namespace
}  // namespace jointdes::drawing
