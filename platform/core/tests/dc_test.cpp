/*
 * Checks the drawing layer by issuing calls in the style of GDI and comparing what comes out with
 * values worked out by hand. The recording context is judged by the text lines and records it
 * keeps, the measuring context by the rectangle its points, curves and text grow. The later tests
 * take on the pixel coverage of regions, arc angles, the Symbol chart, the text a font shows and
 * colour packing. No state is shared between tests, but within one the calls build on each other:
 * selections, clip, position and save level carry over, so reordering steps changes the expected
 * values.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/dc.h"
#include "platform/core/measuring_dc.h"
#include "platform/core/recording_dc.h"
#include "platform/core/symbol_font.h"

namespace platform {
namespace {

// Every character 10 wide, cells 12 high with the baseline 9 down.
class FixedMeasure final : public TextMeasure {
 public:
  TextMetrics Metrics(const Font&) const override { return {12, 9, 3, 10}; }
  // Counts bytes, not characters, so a letter of two UTF-8 bytes would measure 20. The tests that
  // draw with this measure keep to ASCII text, where "abcd" is 40 wide.
  Size Extent(const Font&, std::string_view utf8) const override {
    return {static_cast<std::int32_t>(utf8.size()) * 10, 12};
  }
};

// Sets only face and height; tests that need weight, escapement, width or character set change the
// returned copy.
Font Arial(std::int32_t height) {
  Font f;
  f.face = "Arial";
  f.height = height;
  return f;
}

// ---------------------------------------------------------------- recording

TEST(RecordingDc, RecordsCallsWithTheStateThatShapesThem) {
  // Selections and drawings land in one list in call order. A drawing line also spells out the
  // pen, brush, font or modes in force when it was made, so later selections must not alter
  // earlier lines.
  RecordingDc dc;
  dc.SelectPen(Pen::Solid(2, RGB(255, 0, 0)));
  dc.MoveTo({0, 0});
  dc.LineTo({10, 5});
  dc.SetRasterOp(RasterOp::XorPen);
  dc.SelectBrush(Brush::Null());
  dc.Rectangle({10, 10, 0, 0});  // corners in any order
  // Back to copy before the polygon and the pie: a line names the raster op only when it is not
  // copy, so those two are expected without a suffix.
  dc.SetRasterOp(RasterOp::CopyPen);
  dc.SelectBrush(Brush::Hatched(HatchStyle::DiagCross, RGB(0, 0, 255)));
  dc.SetPolyFillMode(PolyFillMode::Winding);
  const PointList tri = {{0, 0}, {4, 0}, {0, 3}};
  dc.Polygon(tri);
  Font f = Arial(-12);
  f.weight = kFwBold;
  f.escapement = 900;
  dc.SelectFont(f);
  dc.SetTextAlign(kTaCenter | kTaBaseline);
  dc.SetBkMode(BkMode::Transparent);
  dc.SetTextColor(RGB(0, 128, 0));
  dc.SetClipRect({0, 0, 50, 40});
  dc.TextOut({5, 6}, "Ł=1");
  // Cleared before the pie, so of the drawings only the text carries "clip(0,0,50,40)".
  dc.ClearClip();
  dc.Pie({0, 0, 20, 20}, {20, 10}, {10, 0});

  // One line per call, 18 in all. The checks below use positions in this list, so inserting a call
  // near the top shifts them.
  const std::vector<std::string> expected = {
      "SelectPen pen(solid,2,#ff0000)",
      "MoveTo (0,0)",
      "LineTo (0,0)-(10,5) pen(solid,2,#ff0000)",
      "SetRasterOp xor",
      "SelectBrush brush(null)",
      "Rectangle (0,0,10,10) pen(solid,2,#ff0000) brush(null) xor",
      "SetRasterOp copy",
      "SelectBrush brush(diagcross,#0000ff)",
      "SetPolyFillMode winding",
      "Polygon (0,0) (4,0) (0,3) pen(solid,2,#ff0000) brush(diagcross,#0000ff) winding",
      "SelectFont font(\"Arial\",-12,w700,esc 900)",
      "SetTextAlign center|baseline",
      "SetBkMode transparent",
      "SetTextColor #008000",
      "SetClipRect (0,0,50,40)",
      "TextOut (5,6) \"Ł=1\" font(\"Arial\",-12,w700,esc 900) #008000 center|baseline transparent clip(0,0,50,40)",
      "ClearClip",
      "Pie (0,0,20,20) (20,10) (10,0) pen(solid,2,#ff0000) brush(diagcross,#0000ff)",
  };
  EXPECT_EQ(dc.Lines(), expected);
  // The five are LineTo, Rectangle, Polygon, TextOut and Pie. MoveTo and the state changes are
  // recorded but do not count as drawings.
  EXPECT_EQ(dc.Drawings().size(), 5u);
  // With true, Lines leaves out what is not a drawing, so its first line is the LineTo, third in
  // the full list.
  EXPECT_EQ(dc.Lines(true).front(), expected[2]);
  // Still the end of the LineTo: rectangle, polygon, pie and text without the update flag leave
  // the position alone.
  EXPECT_EQ(dc.CurrentPosition(), (Point{10, 5}));
}

// The first call of each setter returns the value a fresh context starts with, so this test also
// pins the defaults: white solid brush, black text on opaque white, left and top alignment, copy
// pen, alternate fill.
TEST(RecordingDc, SelectionsReturnThePreviousValues) {
  RecordingDc dc;
  const Pen red = Pen::Solid(1, RGB(255, 0, 0));
  EXPECT_EQ(dc.SelectPen(red), Pen{});
  EXPECT_EQ(dc.SelectPen(Pen::Null()), red);
  EXPECT_EQ(dc.SelectBrush(Brush::Null()), Brush::Solid(kWhite));
  EXPECT_EQ(dc.SelectFont(Arial(-10)).face, "MS Sans Serif");
  EXPECT_EQ(dc.SetTextColor(RGB(1, 2, 3)), kBlack);
  EXPECT_EQ(dc.SetTextColor(kBlack), RGB(1, 2, 3));
  EXPECT_EQ(dc.SetBkColor(kBlack), kWhite);
  EXPECT_EQ(dc.SetBkMode(BkMode::Transparent), BkMode::Opaque);
  EXPECT_EQ(dc.SetTextAlign(kTaRight), kTaLeft | kTaTop);
  EXPECT_EQ(dc.SetRasterOp(RasterOp::Not), RasterOp::CopyPen);
  EXPECT_EQ(dc.SetPolyFillMode(PolyFillMode::Winding), PolyFillMode::Alternate);
}

TEST(RecordingDc, SaveAndRestoreFollowGdiLevels) {
  RecordingDc dc;
  dc.SetTextColor(RGB(1, 0, 0));
  // SaveDC returns the new depth, counted from 1, and that number later names the level for
  // RestoreDC.
  EXPECT_EQ(dc.SaveDC(), 1);
  dc.SetTextColor(RGB(2, 0, 0));
  dc.SetClipRect({0, 0, 5, 5});
  EXPECT_EQ(dc.SaveDC(), 2);
  dc.SetTextColor(RGB(3, 0, 0));
  EXPECT_EQ(dc.SaveDC(), 3);
  // Moved after save 3, so the restore must bring the position back to (0,0) as well as the
  // colours.
  dc.MoveTo({7, 7});

  // A negative argument counts back from the newest save. Level 3 is used up by this, leaving a
  // depth of 2.
  EXPECT_TRUE(dc.RestoreDC(-1));  // back to what save 3 kept
  EXPECT_EQ(dc.State().textColor, RGB(3, 0, 0));
  EXPECT_EQ(dc.CurrentPosition(), (Point{0, 0}));
  EXPECT_FALSE(dc.RestoreDC(3));  // gone with the restore
  // Zero names no level, and -3 reaches further back than the two levels left. A refused restore
  // returns false and changes nothing, as the colour check after these shows.
  EXPECT_FALSE(dc.RestoreDC(0));
  EXPECT_FALSE(dc.RestoreDC(-3));
  EXPECT_EQ(dc.State().textColor, RGB(3, 0, 0));
  EXPECT_TRUE(dc.RestoreDC(1));  // skips level 2
  EXPECT_EQ(dc.State().textColor, RGB(1, 0, 0));
  // The clip was set after save 1, so going back to level 1 removes it.
  EXPECT_FALSE(dc.State().clip.has_value());
  EXPECT_EQ(dc.SavedDepth(), 0);
  EXPECT_FALSE(dc.RestoreDC());

  const std::vector<std::string> lines = dc.Lines();
  const std::vector<std::string> tail(lines.end() - 2, lines.end());
  // The number recorded is the depth left after the restore, not the argument: RestoreDC(-1) gave
  // 2 and RestoreDC(1) gave 0. Refused calls leave no line, otherwise they would show up between
  // or after these two.
  EXPECT_EQ(tail, (std::vector<std::string>{"RestoreDC 2", "RestoreDC 0"}));
}

TEST(RecordingDc, PolyPolygonKeepsItsRingsAndRefusesDegenerateOnes) {
  RecordingDc dc;
  const std::vector<PointList> rings = {{{0, 0}, {10, 0}, {10, 10}, {0, 10}}, {{3, 3}, {6, 3}, {6, 6}}};
  dc.PolyPolygon(rings);
  // The second ring has a single point, and that drops the whole call, the valid triangle
  // included.
  const std::vector<PointList> bad = {{{0, 0}, {10, 0}, {10, 10}}, {{3, 3}}};
  dc.PolyPolygon(bad);
  const PointList one = {{1, 1}};
  dc.Polyline(one);
  dc.Polygon(one);
  // Only the first call is recorded; the bad rings and the one-point polyline and polygon leave
  // nothing.
  ASSERT_EQ(dc.Records().size(), 1u);
  EXPECT_EQ(dc.Records()[0].rings, rings);
  EXPECT_EQ(dc.Lines()[0],
            "PolyPolygon [(0,0) (10,0) (10,10) (0,10)] [(3,3) (6,3) (6,6)] pen(solid,0,#000000) "
            "brush(solid,#ffffff) alternate");
}

// Each step starts where the one before left the position, so the expected points form a chain.
// With kTaUpdateCp the point passed to TextOut is ignored.
TEST(RecordingDc, UpdateCpWritesAtTheCurrentPositionAndMovesIt) {
  const FixedMeasure measure;
  RecordingDc dc(measure);
  dc.MoveTo({100, 50});
  dc.SetTextAlign(kTaUpdateCp);
  dc.TextOut({0, 0}, "abc");
  EXPECT_EQ(dc.Records().back().points[0], (Point{100, 50}));
  // Three characters of 10 move the position right from 100 to 130.
  EXPECT_EQ(dc.CurrentPosition(), (Point{130, 50}));
  dc.SetTextAlign(kTaUpdateCp | kTaRight);
  dc.TextOut({0, 0}, "ab");
  // Right-aligned text ends at the position, which then moves left by the width: 130 - 20 = 110.
  EXPECT_EQ(dc.CurrentPosition(), (Point{110, 50}));
  dc.SetTextAlign(kTaUpdateCp | kTaCenter);
  dc.TextOut({0, 0}, "ab");
  // Centred text leaves the position where it was.
  EXPECT_EQ(dc.CurrentPosition(), (Point{110, 50}));
  Font up = Arial(-10);
  up.escapement = 900;
  dc.SelectFont(up);
  dc.SetTextAlign(kTaUpdateCp);
  dc.TextOut({0, 0}, "abcd");
  // At 900 tenths of a degree the 40 units of "abcd" run upwards, and y grows downwards: 50 - 40 =
  // 10.
  EXPECT_EQ(dc.CurrentPosition(), (Point{110, 10}));  // up the page
  // Without the flag the position stays.
  dc.SetTextAlign(kTaLeft);
  dc.TextOut({3, 3}, "x");
  EXPECT_EQ(dc.CurrentPosition(), (Point{110, 10}));
}

TEST(RecordingDc, FillRegionKeepsTheRegionForHitTests) {
  RecordingDc dc;
  const Region tube = Region::FromEllipse({0, 0, 40, 40}).Difference(Region::FromEllipse({10, 10, 30, 30}));
  dc.FillRegion(tube, Brush::Solid(RGB(0, 0, 255)));
  dc.FillRegion(Region(), Brush::Solid(RGB(0, 0, 255)));  // nothing to fill
  ASSERT_EQ(dc.Records().size(), 1u);
  const DcRecord& r = dc.Records()[0];
  // (5,20) lies 15 from the centre (20,20), between the radii 10 and 20; the centre itself falls
  // in the hole.
  EXPECT_TRUE(r.region.Contains({5, 20}));
  EXPECT_FALSE(r.region.Contains({20, 20}));
  // The text shows only the bounding box, which cannot tell the hole from the wall. Hit tests
  // therefore need the region kept in the record.
  EXPECT_EQ(r.ToString(), "FillRegion (0,0,40,40) brush(solid,#0000ff)");
}

// ---------------------------------------------------------------- measuring

TEST(MeasuringDc, WidensByEveryPointItReceives) {
  MeasuringDc dc;
  // HasExtent is what tells an untouched context from a measured one, since a lone move already
  // yields a valid rectangle of zero size.
  EXPECT_FALSE(dc.HasExtent());
  EXPECT_EQ(dc.Extent(), MeasuringDc::kEmptyExtent);
  dc.MoveTo({5, -3});  // a move alone counts
  EXPECT_EQ(dc.Extent(), (Rect{5, -3, 5, -3}));
  dc.LineTo({-2, 8});
  EXPECT_EQ(dc.Extent(), (Rect{-2, -3, 5, 8}));
  dc.Rectangle({0, 0, 30, 4});
  EXPECT_EQ(dc.Extent(), (Rect{-2, -3, 30, 8}));
  // The new limits come from different rings: y = 40 from the first, x = -9 from the second, so
  // both rings have to be walked.
  const std::vector<PointList> rings = {{{0, 0}, {1, 1}, {0, 40}}, {{-9, 0}, {0, 0}, {0, 1}}};
  dc.PolyPolygon(rings);
  EXPECT_EQ(dc.Extent(), (Rect{-9, -3, 30, 40}));
  dc.Reset();
  EXPECT_FALSE(dc.HasExtent());
}

TEST(MeasuringDc, ArcsCountTheirCurveOnly) {
  // Arcs run counter-clockwise as seen on the page. The expected box spans the end points and
  // whichever of the top, left, bottom and right points the curve passes. From (50,0) to (100,50)
  // it goes round by left and bottom, giving the full 0 to 100, while the reverse order gives just
  // the upper right quarter.
  struct Case {
    const char* name;
    bool pie;
    Point start, end;
    Rect expected;
  };
  // Circle in box (0,0,101,101): centre (50,50), radius 50.
  const Case cases[] = {
      {"upper right quarter", false, {100, 50}, {50, 0}, {50, 0, 100, 50}},
      {"its pie adds the centre", true, {100, 50}, {50, 0}, {50, 0, 100, 50}},
      {"three quarters the other way", false, {50, 0}, {100, 50}, {0, 0, 100, 100}},
      {"lower half", false, {0, 50}, {100, 50}, {0, 50, 100, 100}},
      {"upper half pie", true, {100, 50}, {0, 50}, {0, 0, 100, 50}},
  };
  for (const Case& c : cases) {
    MeasuringDc dc;
    if (c.pie) {
      dc.Pie({0, 0, 101, 101}, c.start, c.end);
    } else {
      dc.Arc({0, 0, 101, 101}, c.start, c.end);
    }
    EXPECT_EQ(dc.Extent(), c.expected) << c.name;
  }
}

TEST(MeasuringDc, TextCountsItsAlignedAndTurnedCell) {
  const FixedMeasure measure;
  // The cell is placed by its alignment first, then turned about the reference point. Centre and
  // baseline give x = 100 - 20 = 80 and y = 100 - 9 = 91. Turned by 900, the 40 of width run up
  // from 100 to 60 and the 12 of height run right to 112.
  struct Case {
    TextAlign align;
    std::int32_t escapement;
    Rect expected;
  };
  // "abcd": 40 wide, 12 high, ascent 9, written at (100, 100).
  const Case cases[] = {
      {kTaLeft | kTaTop, 0, {100, 100, 140, 112}},
      {kTaCenter | kTaBaseline, 0, {80, 91, 120, 103}},
      {kTaRight | kTaBottom, 0, {60, 88, 100, 100}},
      {kTaLeft | kTaTop, 900, {100, 60, 112, 100}},      // reads upwards
      {kTaLeft | kTaTop, 1800, {60, 88, 100, 100}},      // upside down
      {kTaCenter | kTaTop, 2700, {88, 80, 100, 120}},    // reads downwards
  };
  for (const Case& c : cases) {
    MeasuringDc dc(measure);
    Font f = Arial(-10);
    f.escapement = c.escapement;
    dc.SelectFont(f);
    dc.SetTextAlign(c.align);
    dc.TextOut({100, 100}, "abcd");
    EXPECT_EQ(dc.Extent(), c.expected) << "align " << c.align << " esc " << c.escapement;
  }
}

TEST(ApproximateTextMeasure, FollowsLogfontHeights) {
  const TextMeasure& m = ApproximateTextMeasure();
  // Negative: the em height; positive: the cell height.
  EXPECT_EQ(m.Metrics(Arial(-20)).ascent, 18);
  EXPECT_EQ(m.Metrics(Arial(-20)).height, 22);
  // A tolerance of 1, because the cell height is turned into a whole em height and back.
  EXPECT_NEAR(m.Metrics(Arial(22)).height, 22, 1);
  // A height of 0 asks for a default size, so the result must still be a usable height.
  EXPECT_GT(m.Metrics(Arial(0)).height, 10);
  EXPECT_EQ(m.Extent(Arial(-20), "").cx, 0);
  EXPECT_EQ(m.Extent(Arial(-20), "ąęł").cx, m.Extent(Arial(-20), "aei").cx);  // characters, not bytes
  Font narrow = Arial(-20);
  // An explicit width replaces the estimate per character: 5 characters of 4 make 20.
  narrow.width = 4;
  EXPECT_EQ(m.Extent(narrow, "abcde").cx, 20);
  // A negative height is the em height itself and the ratio plays no part; a positive one is
  // divided by it, 23 / 1.15 = 20.
  EXPECT_EQ(EmHeight(-13, 1.15), 13);
  EXPECT_EQ(EmHeight(23, 1.15), 20);
  // 1 / 1.15 is below one, yet the result must not drop to 0.
  EXPECT_EQ(EmHeight(1, 1.15), 1);
}

// ---------------------------------------------------------------- regions

TEST(Region, RectanglesKeepTheirRightAndBottomEdgesOut) {
  // Covers x from 2 to 5 and y from 3 to 7.
  const Region r = Region::FromRect({2, 3, 6, 8});
  EXPECT_TRUE(r.Contains({2, 3}));
  EXPECT_TRUE(r.Contains({5, 7}));
  EXPECT_FALSE(r.Contains({6, 7}));
  EXPECT_FALSE(r.Contains({5, 8}));
  EXPECT_FALSE(r.Contains({1, 3}));
  // A polygon along the same edges covers the same pixels.
  const PointList square = {{2, 3}, {6, 3}, {6, 8}, {2, 8}};
  const Region p = Region::FromPolygon(square, PolyFillMode::Alternate);
  // The grid reaches past all four edges, so a polygon off by one pixel on any side shows up.
  for (int y = 0; y < 10; ++y) {
    for (int x = 0; x < 10; ++x) EXPECT_EQ(p.Contains({x, y}), r.Contains({x, y})) << x << "," << y;
  }
}

TEST(Region, FillModesDecideLoopsAndCrossings) {
  // A hollow section as one outline: the outer loop, then the inner loop
  // the same way round (as the profile outline runs).
  const PointList hollow = {{0, 0}, {30, 0}, {30, 30}, {0, 30}, {0, 0},
                            {10, 10}, {20, 10}, {20, 20}, {10, 20}, {10, 10}};
  // A five-pointed star drawn in one stroke: its centre is crossed twice.
  const PointList star = {{50, 0}, {79, 90}, {2, 35}, {98, 35}, {21, 90}};
  // The hollow outline runs from (0,0) to (10,10) and its closing edge runs back, so this seam
  // cancels out. Its hole is circled twice in one direction: an even count is outside for
  // alternate, while a winding number of 2 is inside. The star's centre behaves the same way.
  struct Case {
    const char* name;
    // A reference, so the outlines above must outlive the table.
    const PointList& points;
    PolyFillMode mode;
    Point probe;
    bool inside;
  };
  const Case cases[] = {
      {"hollow wall, alternate", hollow, PolyFillMode::Alternate, {5, 15}, true},
      {"hollow hole, alternate", hollow, PolyFillMode::Alternate, {15, 15}, false},
      {"hollow hole, winding", hollow, PolyFillMode::Winding, {15, 15}, true},
      {"star centre, alternate", star, PolyFillMode::Alternate, {50, 50}, false},
      {"star centre, winding", star, PolyFillMode::Winding, {50, 50}, true},
      {"star tip, alternate", star, PolyFillMode::Alternate, {50, 10}, true},
      {"outside the star", star, PolyFillMode::Winding, {10, 80}, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Region::FromPolygon(c.points, c.mode).Contains(c.probe), c.inside) << c.name;
  }
  // Rings given apart: the inner one is a hole with the alternate mode.
  const std::vector<PointList> rings = {{{0, 0}, {30, 0}, {30, 30}, {0, 30}}, {{10, 10}, {20, 10}, {20, 20}, {10, 20}}};
  // (15,15) lies within both rings and is left out; (25,15) lies within the outer one alone.
  EXPECT_FALSE(Region::FromPolyPolygon(rings, PolyFillMode::Alternate).Contains({15, 15}));
  EXPECT_TRUE(Region::FromPolyPolygon(rings, PolyFillMode::Alternate).Contains({25, 15}));
}

TEST(Region, EllipsesAndTheTubeRing) {
  const Region outer = Region::FromEllipse({0, 0, 40, 20});  // centre (20,10), radii 20 and 10
  EXPECT_TRUE(outer.Contains({20, 10}));
  EXPECT_TRUE(outer.Contains({0, 10}));
  EXPECT_TRUE(outer.Contains({39, 10}));
  EXPECT_FALSE(outer.Contains({40, 10}));
  EXPECT_TRUE(outer.Contains({20, 0}));
  EXPECT_FALSE(outer.Contains({1, 1}));  // the box corner
  EXPECT_FALSE(outer.Contains({38, 18}));

  // Radii 50 and 30 about (50,50). (10,50) is 40 away and in the wall, (30,50) is 20 away and in
  // the hole.
  const Region tube = Region::FromEllipse({0, 0, 100, 100}).Difference(Region::FromEllipse({20, 20, 80, 80}));
  EXPECT_TRUE(tube.Contains({10, 50}));
  EXPECT_TRUE(tube.Contains({50, 95}));
  EXPECT_FALSE(tube.Contains({50, 50}));
  EXPECT_FALSE(tube.Contains({30, 50}));
  EXPECT_FALSE(tube.Contains({2, 2}));
  EXPECT_FALSE(tube.IsEmpty());

  const Region both = Region::FromRect({0, 0, 5, 5}).Union(Region::FromRect({10, 0, 15, 5}));
  EXPECT_TRUE(both.Contains({12, 2}));
  EXPECT_FALSE(both.Contains({7, 2}));
  // The cut keeps x from 3 to 11, so it takes parts of both rectangles; (2,1) belongs to the union
  // but lies left of the cut.
  EXPECT_TRUE(both.Intersection(Region::FromRect({3, 0, 12, 5})).Contains({11, 1}));
  EXPECT_FALSE(both.Intersection(Region::FromRect({3, 0, 12, 5})).Contains({2, 1}));
}

TEST(Region, EmptyRegions) {
  EXPECT_TRUE(Region().IsEmpty());
  EXPECT_FALSE(Region().Contains({0, 0}));
  EXPECT_TRUE(Region::FromEllipse({10, 10, 10, 30}).IsEmpty());  // no width: no circle
  EXPECT_TRUE(Region::FromRect({5, 5, 5, 9}).IsEmpty());
  // Three points on one line enclose no area, although the polygon has enough points.
  const PointList line = {{0, 0}, {10, 10}, {20, 20}};
  EXPECT_TRUE(Region::FromPolygon(line, PolyFillMode::Winding).IsEmpty());
  const Region disc = Region::FromEllipse({0, 0, 10, 10});
  // Emptiness has to follow from the pixels left, not from whether shapes were put in.
  EXPECT_TRUE(disc.Difference(disc).IsEmpty());
  EXPECT_FALSE(disc.Difference(Region()).IsEmpty());
  EXPECT_TRUE(disc.Intersection(Region::FromRect({20, 20, 30, 30})).IsEmpty());
}

TEST(Region, RectsCoverExactlyTheRegionsPixels) {
  const Region tube = Region::FromEllipse({0, 0, 31, 31}).Difference(Region::FromEllipse({8, 8, 23, 23}));
  const PointList hollow = {{40, 0},  {70, 0},  {70, 30}, {40, 30}, {40, 0},
                            {50, 10}, {60, 10}, {60, 20}, {50, 20}, {50, 10}};
  const Region shape = tube.Union(Region::FromPolygon(hollow, PolyFillMode::Alternate));
  const Rect limit{-5, -5, 65, 40};  // cuts the hollow square
  const std::vector<Rect> rects = shape.Rects(limit);
  int covered = 0;
  // The loops go beyond the limit on each side, so a rectangle sticking out of it is caught. At
  // most one hit per pixel means the rectangles do not overlap.
  for (int y = -6; y < 41; ++y) {
    for (int x = -6; x < 75; ++x) {
      int hits = 0;
      for (const Rect& r : rects) hits += r.Contains({x, y}) ? 1 : 0;
      EXPECT_LE(hits, 1) << x << "," << y;
      EXPECT_EQ(hits == 1, limit.Contains({x, y}) && shape.Contains({x, y})) << x << "," << y;
      covered += hits;
    }
  }
  // Guards against a shape that came out empty, for which the checks per pixel would all pass.
  EXPECT_GT(covered, 600);
  // Rows with the same runs share a band.
  const Region pair = Region::FromRect({0, 0, 10, 10}).Union(Region::FromRect({20, 0, 30, 10}));
  // Ten equal rows become one band, so two rectangles are returned instead of twenty, left before
  // right.
  EXPECT_EQ(pair.Rects({-100, -100, 100, 100}), (std::vector<Rect>{{0, 0, 10, 10}, {20, 0, 30, 10}}));
}

// ---------------------------------------------------------------- arcs

TEST(ArcAngles, CounterClockwiseFromStartRayToEndRay) {
  const Rect circle{0, 0, 101, 101};  // centre (50,50), radius 50
  struct Case {
    Point start, end;
    double startDeg, sweepDeg;
  };
  // Angles start at the right and grow towards the top of the page. Equal rays mean a sweep of
  // 360, not 0. (150,-50) lies 100 right of and 100 above the centre, hence 45 degrees although it
  // is off the circle.
  const Case cases[] = {
      {{100, 50}, {50, 0}, 0, 90},     // right to top
      {{50, 0}, {100, 50}, 90, 270},   // top round by the left to right
      {{0, 50}, {50, 100}, 180, 90},   // left to bottom
      {{90, 50}, {1000, 50}, 0, 360},  // the same ray: the whole ellipse
      {{150, -50}, {50, 0}, 45, 45},   // only the rays count
  };
  for (const Case& c : cases) {
    const ArcAngles a = ComputeArcAngles(circle, c.start, c.end);
    EXPECT_NEAR(a.startDeg, c.startDeg, 1e-9);
    EXPECT_NEAR(a.sweepDeg, c.sweepDeg, 1e-9);
  }
  // On a flat ellipse the ray at 45 degrees meets the curve at parameter
  // atan(2): the angle goes through the ray, not the parameter.
  const ArcAngles flat = ComputeArcAngles({0, 0, 201, 101}, {200, 0}, {0, 100});
  // Offsets are taken relative to the radii, 100 and 50 here. (200,0) is 100 right of and 50 above
  // the centre (100,50), which is 1 to 1 and gives 45.
  EXPECT_NEAR(flat.startDeg, 45.0, 1e-9);
  const ArcAngles ray = ComputeArcAngles({0, 0, 201, 101}, {150, 0}, {0, 50});
  // (150,0) is 50 right and 50 above, or 0.5 to 1 against the radii, so the angle is atan(2). The
  // end ray points left at 180, and the sweep is the difference.
  EXPECT_NEAR(ray.startDeg, 63.434948822922, 1e-6);
  EXPECT_NEAR(ray.sweepDeg, 180 - 63.434948822922, 1e-6);
}

// ---------------------------------------------------------------- Symbol chart

TEST(SymbolFont, ChartCodes) {
  struct Case {
    unsigned char code;
    char32_t expected;
  };
  const Case cases[] = {
      {'a', U'α'},   {'b', U'β'},   {'l', U'λ'},   {'s', U'σ'},   {'w', U'ω'},   {'D', U'Δ'},
      {'W', U'Ω'},   {'m', U'μ'},   {'p', U'π'},   {'f', U'φ'},   {'j', U'ϕ'},   {'J', U'ϑ'},
      {'V', U'ς'},   {'"', U'∀'},   {'$', U'∃'},   {'-', U'−'},   {'*', U'∗'},   {'@', U'≅'},
      {'A', U'Α'},   {'0', U'0'},   {' ', U' '},   {'~', U'∼'},   {0xA3, U'≤'},  {0xB3, U'≥'},
      {0xB0, U'°'},  {0xB1, U'±'},  {0xB4, U'×'},  {0xB8, U'÷'},  {0xA5, U'∞'},  {0xB6, U'∂'},
      {0xB9, U'≠'},  {0xBB, U'≈'},  {0xC6, U'∅'},  {0xD6, U'√'},  {0xD7, U'⋅'},  {0xE5, U'∑'},
      {0xF2, U'∫'},  {0xAE, U'→'},  {0xDE, U'⇒'},  {0xA2, U'′'},  {0xB2, U'″'},  {0xD1, U'∇'},
      {0xE1, U'\u27E8'}, {0xF1, U'\u27E9'}, {0xFE, U'⎭'},  {0xE6, U'⎛'},  {0xA0, U'€'},
      // Codes the chart leaves empty.
      {0x1F, 0},     {0x7F, 0},     {0x80, 0},     {0x9F, 0},     {0xF0, 0},     {0xFF, 0},
  };
  // The cast makes a failure print the code as a number instead of a raw character.
  for (const Case& c : cases) EXPECT_EQ(SymbolToUnicode(c.code), c.expected) << "code " << int(c.code);
  int defined = 0;
  for (int code = 0x20; code <= 0xFE; ++code) defined += SymbolToUnicode(static_cast<unsigned char>(code)) != 0;
  // 95 codes from 0x20 to 0x7E and 95 from 0xA0 to 0xFE, less 0xF0, make 189. The count finds gaps
  // among codes the table above does not list.
  EXPECT_EQ(defined, (0x7F - 0x20) + (0xFF - 0xA0) - 1);  // all but 0x7F..0x9F and 0xF0
}

TEST(SymbolFont, TextIsReadAsCp1250Bytes) {
  EXPECT_EQ(SymbolTextToUnicode("s=l"), "σ=λ");
  EXPECT_EQ(SymbolTextToUnicode("Ł ł"), "≤ ≥");  // cp1250 0xA3 and 0xB3
  // Unchanged because the chart holds the same signs at their bytes 0xB0 and 0xB1, not because
  // they were skipped.
  EXPECT_EQ(SymbolTextToUnicode("°±"), "°±");
  EXPECT_EQ(SymbolTextToUnicode("α∞"), "α∞");  // no byte: as it stands
  EXPECT_EQ(SymbolTextToUnicode("\xC2\xA3"), "≤");  // U+00A3 has no cp1250 byte: its Latin-1 value
  EXPECT_EQ(SymbolTextToUnicode(""), "");
}

TEST(FontText, FacesAndCharacterSetsDecideWhatIsShown) {
  Font symbol;
  // The face name is matched without regard to case.
  symbol.face = "SYMBOL";
  EXPECT_TRUE(IsSymbolFont(symbol));
  EXPECT_EQ(FontText(symbol, "a"), "α");
  Font bySet = Arial(-10);
  // The character set alone is enough, even though the face is still Arial.
  bySet.charSet = kSymbolCharset;
  EXPECT_EQ(FontText(bySet, "D"), "Δ");
  Font ansi = Arial(-10);
  ansi.charSet = kAnsiCharset;
  // ł is byte 0xB3, which reads as ³, and ż is 0xBF, which reads as ¿; × has the same byte in both
  // code pages.
  EXPECT_EQ(FontText(ansi, "×10ł ż"), "×10³ ¿");  // cp1250 bytes read as Windows-1252
  EXPECT_EQ(FontText(Arial(-10), "×10ł ż"), "×10ł ż");
  Font symbolic = Arial(-10);
  // The whole name has to match, not just its beginning.
  symbolic.face = "Symbolic";
  EXPECT_FALSE(IsSymbolFont(symbolic));
}

TEST(ColorText, RedFirst) {
  // Red sits in the lowest byte and blue in the third, so the number reads in the reverse order of
  // the "#rrggbb" text.
  EXPECT_EQ(RGB(0x12, 0x34, 0x56), 0x563412u);
  EXPECT_EQ(ColorText(RGB(0x12, 0x34, 0x56)), "#123456");
  EXPECT_EQ(GetRValue(0x563412u), 0x12);
  EXPECT_EQ(GetGValue(0x563412u), 0x34);
  EXPECT_EQ(GetBValue(0x563412u), 0x56);
}

TEST(RecordingDc, EllipticClipIsRecordedAndReplacedByARectangularOne) {
  RecordingDc dc;
  dc.SetClipEllipse({40, 30, 0, 0});  // normalised like a rectangle
  EXPECT_TRUE(dc.State().clipEllipse);
  dc.MoveTo({0, 0});
  dc.LineTo({5, 5});
  EXPECT_EQ(dc.SaveDC(), 1);
  // A rectangular clip must also reset the ellipse flag, or the new rectangle would be taken for
  // an ellipse's box.
  dc.SetClipRect({1, 1, 2, 2});
  EXPECT_FALSE(dc.State().clipEllipse);
  EXPECT_TRUE(dc.RestoreDC());
  EXPECT_TRUE(dc.State().clipEllipse);  // saved with the state
  dc.ClearClip();
  EXPECT_FALSE(dc.State().clipEllipse);

  const std::vector<std::string> lines = dc.Lines();
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[0], "SetClipEllipse (0,0,40,30)");
  EXPECT_NE(lines[2].find(" clipellipse(0,0,40,30)"), std::string::npos) << lines[2];
}

}  // namespace
}  // namespace platform
