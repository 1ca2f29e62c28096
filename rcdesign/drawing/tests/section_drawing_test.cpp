/*
 * Checks the section and member drawing by running the routines into a RecordingDc and reading
 * back the calls with their points, pens, brushes and raster modes. A DrawBeam resets the options
 * and the world mapping, then SectionView or MemberView sets the scale that the expected device
 * coordinates rest on. In the section view a point (x, y) in millimetres lands at (300 + x, 300 -
 * y); in the member view x metres lie at 50 + 100·x, with the axis at device y 200. Colours that
 * depend on the options are read from them rather than fixed here.
 */
#include "rcdesign/drawing/section_drawing.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framecalc/kernel/parametry2d.h"
#include "platform/core/recording_dc.h"
#include "rcdesign/checks/member/member_forces.h"
#include "rcdesign/drawing/member_drawing.h"
#include "rcdesign/drawing/testing/draw_fixture.h"

namespace rcdesign {
namespace {

namespace fk = framecalc::kernel;
using platform::DcCall;
using testing::Calls;
using testing::DrawBeam;


TEST(SectionDrawing, BarsByKind) {
  // A bar, an inclined leg (hollow), a shadow (background, no pen) and a
  // selected bar (then XOR in the highlight colour).
  DrawBeam t;
  // The view must be set after the beam is built, because the DrawBeam constructor resets the
  // mapping.
  DrawBeam::SectionView();
  const platform::Color text = fk::ColorRGB(fk::Parametry2D().KolorTekst);
  const platform::Color background = fk::ColorRGB(fk::Parametry2D().KolorTla);
  const platform::Color highlight = fk::ColorRGB(fk::Parametry2D().KolorWyroznione);
  struct Case {
    std::uint8_t present, part;
    // A negative diameter marks a selected bar; its size is the absolute value, so -20 gives the
    // same circle as 20.
    double diameter;
    platform::Pen pen;
    platform::Brush brush;
    bool xorAfter;
  };
  for (const Case& c : {Case{1, 4, 20, platform::Pen::Solid(1, text), platform::Brush::Solid(text), false},
                        Case{1, 3, 20, platform::Pen::Solid(1, text), platform::Brush::Null(), false},
                        Case{0, 4, 20, platform::Pen::Null(), platform::Brush::Solid(background), false},
                        Case{1, 4, -20, platform::Pen::Solid(1, text), platform::Brush::Solid(text), true}}) {
    platform::RecordingDc dc;
    // Kept for the comparison at the end of the loop: DrawBar has to put back the pen, brush and
    // raster mode it changes.
    const platform::DcState before = dc.State();
    DrawBar(TPretZbr(1, c.present, c.part, 0, 0, c.diameter, {100, -200}), dc);
    const std::vector<platform::DcRecord> circles = Calls(dc, DcCall::Ellipse);
    ASSERT_EQ(circles.size(), c.xorAfter ? 2u : 1u);
    // The centre (100, -200) maps to device (400, 500), and ⌀20 reaches 10 to either side.
    EXPECT_EQ(circles[0].rect, (platform::Rect{390, 490, 410, 510}));
    EXPECT_EQ(circles[0].state.pen, c.pen);
    EXPECT_EQ(circles[0].state.brush, c.brush);
    // The second circle of a selected bar lies over the normal one, in XOR mode.
    if (c.xorAfter) {
      EXPECT_EQ(circles[1].state.rasterOp, platform::RasterOp::XorPen);
      EXPECT_EQ(circles[1].state.brush, platform::Brush::Solid(highlight));
    }
    EXPECT_EQ(dc.State(), before);
  }
}

// Highlights edge 2, which runs from vertex 2 to vertex 3, and redraws the bars placed on it that
// belong to no group.
TEST(SectionDrawing, EdgeXorAndThePlacedBars) {
  DrawBeam t;
  DrawBeam::SectionView();
  OutlinePoints points{};
  points[2] = {-150, -250};
  points[3] = {150, -250};
  TPretZbrList placed;
  // The sign of the first argument separates the two bars: -2 is drawn, +2 is passed over.
  placed.push_back(std::make_unique<TPretZbr>(-2, 1, 0, -1, 0, 16, Point2{0, -210}));
  placed.push_back(std::make_unique<TPretZbr>(2, 1, 0, -1, 0, 16, Point2{50, -210}));  // in a group: not drawn
  platform::RecordingDc dc;
  DrawEdgeXor(TEdge(2, 0, 20), dc, points, 3, placed);
  const std::vector<platform::DcRecord> lines = Calls(dc, DcCall::LineTo);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].points, (platform::PointList{{150, 550}, {450, 550}}));
  EXPECT_EQ(lines[0].state.rasterOp, platform::RasterOp::XorPen);
  EXPECT_EQ(lines[0].state.pen.width, 3);
  // The pen already contains the background: XOR over a background pixel gives background ^ (red ^
  // background) = red, and drawing the line a second time restores the pixel.
  EXPECT_EQ(lines[0].state.pen.color, fk::ColorRGB(fk::clRed) ^ fk::ColorRGB(fk::Parametry2D().KolorTla));
  const std::vector<platform::DcRecord> circles = Calls(dc, DcCall::Ellipse);
  ASSERT_EQ(circles.size(), 1u);
  // The bar is painted in copy mode with the background colour, so it covers what lay there,
  // unlike the reversible edge line.
  EXPECT_EQ(circles[0].state.rasterOp, platform::RasterOp::CopyPen);
  EXPECT_EQ(circles[0].state.brush.color, fk::ColorRGB(fk::Parametry2D().KolorTla));
}

TEST(SectionDrawing, NoMomentWithCompressionCollapsesTheArrowAndFillsTheCentroid) {
  DrawBeam t;
  DrawBeam::SectionView();
  SectionStateRec state;
  // The state holds the axial force twice, here -500e3 in N and -500 in ForceN; the second part of
  // the test changes both.
  state.N = -500e3;
  state.ForceN = -500;
  state.ForceV1 = 20;
  platform::RecordingDc dc;
  DrawForceSymbols(dc, state);
  const std::vector<platform::DcRecord> arrows = Calls(dc, DcCall::Polygon);
  ASSERT_EQ(arrows.size(), 2u);
  // With Mx and My left at zero the moment arrow has no length, so its points all fall on the
  // centroid. It is still drawn, which keeps the shear arrow at index 1.
  for (const platform::Point& p : arrows[0].points) EXPECT_EQ(p, (platform::Point{300, 300}));
  // The shear arrow (V1 upward as the sine) points up the device: its tip 65·0.75 above.
  EXPECT_EQ(arrows[1].points[4], (platform::Point{300, 300 - 49}));
  const std::vector<platform::DcRecord> circles = Calls(dc, DcCall::Ellipse);
  ASSERT_EQ(circles.size(), 2u);
  // Radius 4 around the centroid: with no moment the axial force has no eccentricity.
  EXPECT_EQ(circles[0].rect, (platform::Rect{296, 296, 304, 304}));
  EXPECT_EQ(circles[0].state.brush, platform::Brush::Solid(fk::ColorRGB(fk::clFuchsia)));
  EXPECT_EQ(circles[1].state.brush.style, platform::BrushStyle::Null);

  // Tension: the axial point hollow, off the centroid by -My/N, Mx/N.
  state.N = 100e3;
  state.Mx = 10e6;
  state.ForceN = 0;
  // Drops the earlier records, so the counts below belong to the tension drawing alone.
  dc.Clear();
  DrawForceSymbols(dc, state);
  const std::vector<platform::DcRecord> tension = Calls(dc, DcCall::Ellipse);
  ASSERT_EQ(tension.size(), 1u);
  // Mx/N = 10e6 / 100e3 = 100 mm above the centroid, so device y is 200, with 4 on either side; My
  // is zero, so x stays 300.
  EXPECT_EQ(tension[0].rect, (platform::Rect{296, 196, 304, 204}));
  EXPECT_EQ(tension[0].state.brush.style, platform::BrushStyle::Null);
  EXPECT_NE(Calls(dc, DcCall::Polygon)[0].points[6], (platform::Point{300, 300}));
}

// The count is right-aligned in four places and the diameter in two, which is why 8 gets a space
// before it. A single bar shows no count.
TEST(SectionDrawing, BarLabelTexts) {
  EXPECT_EQ(BarLabelText(3, 16), "   3\u230016 ");
  EXPECT_EQ(BarLabelText(1, 16), "  \u230016 ");
  EXPECT_EQ(BarLabelText(12, 8), "  12\u2300 8 ");
}

// Sorts the same set of bars into labels above, below and beside the section, and shows how a wide
// section drops the side labels.
TEST(SectionDrawing, LabelsBySide) {
  struct Case {
    double h, b;
    std::vector<std::string> texts;  // in drawing order
    std::vector<platform::TextAlign> aligns;
  };
  // Three ⌀16 at the bottom, two ⌀12 at the top, one ⌀10 on each side at mid-depth.
  const platform::TextAlign top = platform::kTaCenter | platform::kTaBaseline;
  const platform::TextAlign below = platform::kTaCenter | platform::kTaTop;
  for (const Case& c :
       {Case{500, 300, {"   2\u230012 ", "   3\u230016 ", "  \u230010 ", "  \u230010 "},
             {top, below, platform::kTaRight | platform::kTaTop, platform::kTaLeft | platform::kTaTop}},
        // A wide slab: every bar counts to the top or the bottom, where the
        // diameters come in the order of the bars from left to right.
        Case{200, 1200, {"   2\u230012 ", "   2\u230010 ", "   3\u230016 "}, {top, below, below}}}) {
    DrawBeam t;
    DrawBeam::SectionView();
    const auto section = testing::ConcreteSection('B', {.h = c.h, .s = c.b});
    TZCollection bars;
    // The rows lie 40 mm inside the faces: y = 210 for the 500 mm depth and 60 for the 200 mm
    // slab.
    const double y = c.h / 2 - 40;
    for (double x : {-80.0, 0.0, 80.0}) bars.AddSorted(std::make_unique<TPretZbr>(5, 1, 4, 0, 0, 16, Point2{x, -y}));
    for (double x : {-80.0, 80.0}) bars.AddSorted(std::make_unique<TPretZbr>(3, 1, 4, 1, 0, 12, Point2{x, y}));
    // In the slab this bar sits at x = -560, left of the ⌀16 bars that begin at -80, so ⌀10 comes
    // before ⌀16 in the bottom row.
    bars.AddSorted(std::make_unique<TPretZbr>(4, 1, 4, 2, 0, 10, Point2{-c.b / 2 + 40, 0}));
    // Just below mid-depth; in the slab it joins the other ⌀10 in the bottom row, giving the label
    // for two bars.
    bars.AddSorted(std::make_unique<TPretZbr>(2, 1, 4, 3, 0, 10, Point2{c.b / 2 - 40, -1}));
    bars.AddSorted(std::make_unique<TPretZbr>(2, 1, 3, 4, 0, 10, Point2{0, 0}));  // an inclined leg: no label
    platform::RecordingDc dc;
    DrawBarLabels(dc, dc, *section, bars);
    const std::vector<platform::DcRecord> texts = Calls(dc, DcCall::TextOut);
    std::vector<std::string> got;
    std::vector<platform::TextAlign> aligns;
    for (const auto& r : texts) {
      got.push_back(r.text);
      aligns.push_back(r.state.textAlign);
      EXPECT_EQ(r.state.font.face, "ARIAL");
      EXPECT_EQ(r.state.bkMode, platform::BkMode::Transparent);
    }
    EXPECT_EQ(got, c.texts) << c.b;
    EXPECT_EQ(aligns, c.aligns) << c.b;
    // One leader line a bar.
    EXPECT_EQ(Calls(dc, DcCall::LineTo).size(), 7u) << c.b;
    // The top row's baseline an eighth of the depth above the section.
    EXPECT_EQ(texts[0].points[0].y, 300 - static_cast<int>(c.h / 2 + c.h / 8)) << c.b;
  }
}

TEST(SectionDrawing, CompressionZoneShadesAndOpenings) {
  DrawBeam t;
  DrawBeam::SectionView();
  DesignContext& context = t.context();
  // Adds a closed square of half-side a, with each segment starting where the last one ended. The
  // part number tells the outline, 0, from an opening, 1.
  const auto square = [](TOdcinekList& list, double a, int part) {
    list.push_back(std::make_unique<TOdcinek>(-a, a, a, a, part, 1));
    list.push_back(std::make_unique<TOdcinek>(a, a, a, -a, part, 2));
    list.push_back(std::make_unique<TOdcinek>(a, -a, -a, -a, part, 3));
    list.push_back(std::make_unique<TOdcinek>(-a, -a, -a, a, part, 4));
  };
  square(context.ZoneSegments, 100, 0);
  square(context.ZoneSegments, 20, 1);  // an opening
  square(context.ZoneSegments2, 50, 0);
  SectionStateRec state;
  state.PFc = {0, 60};
  platform::RecordingDc dc;
  DrawCompressionZone(dc, context, platform::RGB(200, 100, 0), state);
  const std::vector<platform::DcRecord> polygons = Calls(dc, DcCall::Polygon);
  ASSERT_EQ(polygons.size(), 3u);
  const platform::Color background = fk::ColorRGB(fk::Parametry2D().KolorTla);
  // Each channel is the mean of the given colour and 128: (200 + 128) / 2 = 164, then 114 and 64.
  EXPECT_EQ(polygons[0].state.brush.color, platform::RGB(164, 114, 64));
  // The opening is painted over the zone in the background colour, so it has to come after the
  // outline.
  EXPECT_EQ(polygons[1].state.brush.color, background);
  // The second zone is darker by 16 in each channel, and is drawn last.
  EXPECT_EQ(polygons[2].state.brush.color, platform::RGB(148, 98, 48));
  // Four segments give four points; the closing corner is not repeated.
  EXPECT_EQ(polygons[0].points.size(), 4u);
  EXPECT_EQ(polygons[0].state.pen.style, platform::PenStyle::Null);
  const std::vector<platform::DcRecord> dot = Calls(dc, DcCall::Ellipse);
  ASSERT_EQ(dot.size(), 1u);
  // The resultant (0, 60) maps to (300, 240), with a dot of radius 3.
  EXPECT_EQ(dot[0].rect, (platform::Rect{297, 237, 303, 243}));

  // The first zone decides: without it nothing is drawn, though the second zone and the resultant
  // are still set.
  context.ZoneSegments.clear();
  dc.Clear();
  DrawCompressionZone(dc, context, platform::RGB(200, 100, 0), state);
  EXPECT_TRUE(dc.Drawings().empty());
}

TEST(MemberDrawing, ZoneStirrupsAtTheirSpacing) {
  // A zone of 1.00 m from 2 m: spacing 0.15 m, the first 0.05 m in.
  DrawBeam t;
  DrawBeam::MemberView();
  // The zone's ends are fractions of the bar's length, hence the division by 6.
  TStrefa zone(1, 2.0 / 6, 3.0 / 6, 0.15);
  zone.SpacingSo = 0.05;
  const std::vector<double> at = ZoneStirrupPositions(zone, 6);
  // The last stirrup stands at 0.05 + 6 · 0.15 = 0.95 m into the zone; the next, at 1.10 m, would
  // pass its end.
  ASSERT_EQ(at.size(), 7u);
  for (std::size_t k = 0; k < at.size(); ++k) EXPECT_NEAR(at[k] - 2, 0.05 + 0.15 * static_cast<double>(k), 1e-9);

  // 0,6 m at 0,2 m: a stirrup at each end and two between, though 0,6 / 0,2
  // comes out just below 3 in floating point.
  {
    TStrefa whole(1, 0, 0.6 / 3, 0.2);
    const std::vector<double> four = ZoneStirrupPositions(whole, 3);
    ASSERT_EQ(four.size(), 4u);
    EXPECT_NEAR(four.back(), 0.6, 1e-9);
  }

  platform::RecordingDc dc;
  DrawZoneStirrups(zone, dc, t.member());
  const std::vector<platform::DcRecord> lines = Calls(dc, DcCall::LineTo);
  ASSERT_EQ(lines.size(), 7u);
  // Upright, between the bar lines 20 mm inside the faces.
  EXPECT_EQ(lines[0].points, (platform::PointList{{255, 177}, {255, 223}}));
  // The last stirrup at 2.95 m gives 50 + 295 = 345.
  EXPECT_EQ(lines[6].points[0].x, 345);

  // A zero spacing means no stirrups, and must not end in a division by zero or an endless row.
  zone.Spacing = 0;
  dc.Clear();
  DrawZoneStirrups(zone, dc, t.member());
  EXPECT_TRUE(dc.Drawings().empty());

  // Inclined at 45° (180° - 45° to the axis): the top ends lie toward the bar's start.
  zone.Spacing = 0.15;
  zone.StirrupAngle = 45;
  dc.Clear();
  DrawZoneStirrups(zone, dc, t.member());
  const std::vector<platform::DcRecord> inclined = Calls(dc, DcCall::LineTo);
  ASSERT_EQ(inclined.size(), 7u);
  // At 45° the horizontal shift equals the height between the bar lines, 223 - 177 = 46.
  EXPECT_EQ(inclined[3].points[0].x - inclined[3].points[1].x, -46);
}

TEST(MemberDrawing, SectionMarksAndZoneLimits) {
  DrawBeam t;
  DrawBeam::MemberView();
  // Both marks stand at half the length, 3 m or device x 350, and differ just in kind.
  AddDesignSection(t.sections(), -1, 0.5);
  AddDesignSection(t.sections(), 1, 0.5);
  platform::RecordingDc dc;
  DrawDesignSectionMarks(dc, t.member());
  const std::vector<platform::DcRecord> marks = Calls(dc, DcCall::LineTo);
  // Three strokes a mark, so the second mark starts at index 3.
  ASSERT_EQ(marks.size(), 6u);
  // r = 0.5 / 8: the kind -1 mark ticks toward +x, the +1 mark toward -x.
  EXPECT_EQ(marks[0].points, (platform::PointList{{356, 194}, {350, 194}}));
  // 0.5 / 8 m is 6 whole device units, hence 344 and 194.
  EXPECT_EQ(marks[3].points, (platform::PointList{{344, 194}, {350, 194}}));

  TStrefa zone(1, 0, 0.5, 0.2);
  dc.Clear();
  DrawZoneLimits(zone, dc, t.member());
  const std::vector<platform::DcRecord> limits = Calls(dc, DcCall::LineTo);
  ASSERT_EQ(limits.size(), 8u);
  // Black strokes of width 3 come first and thin white ones follow, which leaves the white line
  // with a dark border.
  EXPECT_EQ(limits[0].state.pen, platform::Pen::Solid(3, platform::kBlack));
  EXPECT_EQ(limits[4].state.pen, platform::Pen::Solid(1, platform::kWhite));
  EXPECT_EQ(limits[0].points, (platform::PointList{{50, 175}, {50, 154}}));

  dc.Clear();
  DrawZoneLabels(zone, dc, t.member());
  const std::vector<platform::DcRecord> label = Calls(dc, DcCall::TextOut);
  ASSERT_EQ(label.size(), 1u);
  // The zone's length, 0.5 · 6 m, written in centimetres with a decimal comma.
  EXPECT_EQ(label[0].text, "300,0");
  EXPECT_EQ(label[0].state.bkMode, platform::BkMode::Opaque);
}

}  // namespace
}  // namespace rcdesign
