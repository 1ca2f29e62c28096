/*
 * Draws supports, bars, dimension chains and section labels into a recording device and compares
 * the recorded calls with exact device coordinates, pens and colours. Where a drawing needs a
 * structure, the test first fills the shared model, then calls the drawing function and reads the
 * calls back by kind, in the order they were made. The expected numbers rest on the fixture's
 * mapping and on fixed text sizes, so changing either shifts them. A test that draws repeatedly
 * clears the recording in between, since the calls would otherwise add up.
 */
#include "framecalc/geometry/model_drawing.h"

#include <gtest/gtest.h>

#include "framecalc/geometry/testing/recording_setup.h"
#include "framecalc/model/testing/frame_builder.h"
#include "framecalc/sections/material.h"

namespace framecalc::geometry {
namespace {

using platform::DcCall;
using platform::Point;
using platform::PointList;

class ModelDrawing : public ::testing::Test, public testing::RecordingSetup {
 protected:
  // Puts world (0, 0) at device (50, 500) with 50 units a metre and y growing downwards: a node at
  // (2, 3) lands on (150, 350).
  void SetUp() override { Map(); }
};

TEST_F(ModelDrawing, SupportSymbolsFollowTheirTable) {
  struct Case {
    int kind;
    double angle;
    std::vector<PointList> rings;
    bool filledTriangle;
    std::vector<std::pair<Point, Point>> thickWalls;
  };
  std::vector<PointList> hatch;
  // Nine hatch strokes from y = 488 to 512, each 8 units long and ending at the wall line x = 46.
  for (int y = -12; y <= 12; y += 3) hatch.push_back({{38, 500 + y}, {46, 500 + y}});
  std::vector<PointList> fixed = hatch;
  fixed.push_back({{46, 513}, {46, 487}});
  std::vector<PointList> clamp;
  // The same hatch moved 5 units left, to make room for a second wall at x = 41. The rings are
  // compared in order, so the hatch has to come before the walls.
  for (const PointList& r : hatch) clamp.push_back({{r[0].x - 5, r[0].y}, {r[1].x - 5, r[1].y}});
  clamp.push_back({{41, 513}, {41, 487}});
  clamp.push_back({{46, 513}, {46, 487}});
  const Case cases[] = {
      {0, 0, {{{50, 503}, {58, 512}, {42, 512}, {50, 503}}, {{62, 516}, {38, 516}}}, true, {}},
      {1, 0, {{{50, 503}, {58, 512}, {42, 512}, {50, 503}}, {{62, 512}, {38, 512}}}, true, {}},
      // Turned 90° counter-clockwise: the triangle stands right of the node.
      {1, 90, {{{53, 500}, {62, 492}, {62, 508}, {53, 500}}, {{62, 488}, {62, 512}}}, true, {}},
      {2, 0, fixed, false, {{{46, 513}, {46, 487}}}},
      {3, 0, clamp, false, {{{41, 513}, {41, 487}}, {{46, 513}, {46, 487}}}},
  };
  for (const Case& c : cases) {
    dc.Clear();
    DrawSupport(ctx, &dc, c.kind, false, 0, 0, c.angle, false);
    const auto poly = Calls(DcCall::PolyPolygon);
    // The whole outline must arrive as one call; its rings are the separate strokes of the symbol.
    ASSERT_EQ(poly.size(), 1u) << c.kind;
    EXPECT_EQ(poly[0].rings, c.rings) << c.kind << " at " << c.angle;
    EXPECT_EQ(poly[0].state.brush.style, platform::BrushStyle::Null);
    EXPECT_EQ(poly[0].state.pen, platform::Pen::Solid(1, platform::RGB(0, 128, 0)));
    const auto fills = Calls(DcCall::Polygon);
    ASSERT_EQ(fills.size(), c.filledTriangle ? 1u : 0u);
    if (c.filledTriangle) {
      // The filled triangle repeats the outline's first ring, closing point included. With the
      // angle at 90, an offset (dx, dy) from the node becomes (dy, -dx): the corner (8, 12) turns
      // to (12, -8), which is (62, 492).
      EXPECT_EQ(PointList(fills[0].points), c.rings[0]);
      EXPECT_EQ(fills[0].state.brush, platform::Brush::Solid(platform::RGB(0, 128, 0)));
    }
    const auto walls = Calls(DcCall::LineTo);
    // Walls already in the one-unit outline are drawn again two units wide: none for kinds 0 and
    // 1, one for kind 2, two for kind 3.
    ASSERT_EQ(walls.size(), c.thickWalls.size()) << c.kind;
    for (std::size_t i = 0; i < walls.size(); ++i) {
      EXPECT_EQ(walls[i].points[0], c.thickWalls[i].first);
      EXPECT_EQ(walls[i].points[1], c.thickWalls[i].second);
      EXPECT_EQ(walls[i].state.pen.width, 2);
    }
  }
  // Either mark gives the highlight colour of supports.
  for (const auto& [m1, m2] : {std::pair{true, false}, {false, true}}) {
    dc.Clear();
    DrawSupport(ctx, &dc, 0, m1, 0, 0, 0, m2);
    EXPECT_EQ(Calls(DcCall::PolyPolygon)[0].state.pen.color, platform::RGB(0, 255, 0));
  }
}

TEST_F(ModelDrawing, BarsCablesHingesAndDimming) {
  using model::testing::FrameBar;
  using model::testing::FrameNode;
  Map(3);
  const int a = FrameNode(0, 0);
  const int b = FrameNode(4, 0);
  const int c = FrameNode(4, 3);
  FrameBar(a, b, model::kReleaseHingeHinge);
  FrameBar(b, c, model::kReleaseCable);
  FrameBar(a, c, model::kReleaseHingeRigid);
  // The joint of a node follows from the bar ends meeting there, so this has to run after the last
  // bar is added.
  model::UpdateNodeJoints();
  StructureFlags flags;
  flags.BarNumbers = true;
  DrawStructure(ctx, &dc, dc, flags);
  const auto lines = Calls(DcCall::LineTo);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].state.pen.width, 6);  // 2 units at u = 3
  EXPECT_EQ(lines[1].state.pen.width, 1);  // a cable stays one unit wide
  // a and b join only hinged ends (b a hinge and a cable): they are drawn
  // hollow and the bars get no hinge circles of their own there.
  const auto circles = Calls(DcCall::Ellipse);
  int hollow = 0;
  for (const auto& e : circles) hollow += e.state.brush.color == platform::kWhite ? 1 : 0;
  EXPECT_EQ(model::Model().Node(a).Joint, 1);
  EXPECT_EQ(circles.size(), 3u);  // the three nodes, no separate hinge circles
  // The third node, c, is not hollow because the bar from a to c is rigid at that end.
  EXPECT_EQ(hollow, 2);
  EXPECT_EQ(Calls(DcCall::TextOut)[0].state.textColor, platform::kBlack);

  // Dimmed: with nothing selected every bar and number takes the dim colour.
  dc.Clear();
  flags.DimUnselected = true;
  DrawStructure(ctx, &dc, dc, flags);
  const platform::Color silver = platform::RGB(192, 192, 192);
  for (const auto& l : Calls(DcCall::LineTo)) EXPECT_EQ(l.state.pen.color, silver);
  for (const auto& t : Calls(DcCall::TextOut)) EXPECT_EQ(t.state.textColor, silver);
}

TEST_F(ModelDrawing, HingeCirclesSitSixUnitsIntoTheBar) {
  using model::testing::FrameBar;
  using model::testing::FrameNode;
  FrameNode(0, 0);
  FrameNode(2, 0);
  FrameBar(1, 2, model::kReleaseRigidHinge);
  DrawBar(ctx, &dc, 1, platform::kBlack, false, true);
  const auto circles = Calls(DcCall::Ellipse);
  // Only the second end of this bar is hinged, so one circle is expected, of radius 4: 144 - 4 =
  // 140 to 144 + 4 = 148.
  ASSERT_EQ(circles.size(), 1u);
  // Node 2 at x = 150; the circle's centre 6 units back towards node 1.
  EXPECT_EQ(circles[0].rect, (platform::Rect{140, 496, 148, 504}));
}

TEST_F(ModelDrawing, DimensionChainsStaggerShortSpans) {
  using model::testing::FrameNode;
  struct Case {
    std::vector<double> xs;
    std::vector<std::pair<std::string, int>> texts;  // text, its y
  };
  // l = Y(0) + 37 = 537; levels: y = l - round(0.9·m·13 + 6.5).
  const Case cases[] = {
      {{0, 0.2, 6}, {{"0,200", 537 - 18}, {"5,800", 537 - 6}}},
      {{0, 0.1, 0.2, 0.3}, {{"0,100", 537 - 18}, {"0,100", 537 - 30}, {"0,100", 537 - 18}}},
  };
  for (const Case& c : cases) {
    model::ResetModel();
    // The context holds its own pointer to the model, so it is set again after the reset.
    ctx.Model = &model::Model();
    dc.Clear();
    for (double x : c.xs) FrameNode(x, 0);
    // This node shares its x with the last one, so it adds no horizontal span, but it gives the
    // structure a height and with it a vertical chain.
    FrameNode(c.xs.back(), 2);
    DrawDimensionLines(ctx, &dc, dc);
    std::vector<std::pair<std::string, int>> spans;
    for (const auto& t : Calls(DcCall::TextOut)) {
      // Keeps the texts of the horizontal chain: those with "=" are totals, and the vertical chain
      // stands to the right of the last node.
      if (t.text.find('=') == std::string::npos && t.points[0].x < 50 + 50 * c.xs.back()) {
        spans.emplace_back(t.text, t.points[0].y);
      }
    }
    // For m = 0 the 6.5 rounds to 6, for m = 1 18.2 gives 18, for m = 2 29.9 gives 30. A span of
    // 0.2 m is 10 units, far less than its text of 5 × 7 = 35, and goes up to level 1. Three short
    // spans in a row alternate between levels 1, 2 and 1 so that neighbours do not overlap.
    EXPECT_EQ(spans, c.texts);
  }
}

TEST_F(ModelDrawing, NodesOnOneVerticalLineGetOnlyTheVerticalChain) {
  using model::testing::FrameNode;
  FrameNode(2, 0);
  FrameNode(2, 3);
  DrawDimensionLines(ctx, &dc, dc);
  EXPECT_EQ(Text("H= 0,000"), nullptr);
  bool anyH = false;
  // Searching backwards from position 0 is a test for a prefix, so this catches a horizontal total
  // with whatever number follows.
  for (const auto& t : Calls(DcCall::TextOut)) anyH |= t.text.rfind("H=", 0) == 0;
  EXPECT_FALSE(anyH);
  // X(2) = 150; the chain 52 units to the right.
  const auto lines = Calls(DcCall::LineTo);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines[0].points[0], (Point{202, 500}));
  EXPECT_EQ(lines[0].points[1], (Point{202, 350}));
  ASSERT_NE(Text("3,000"), nullptr);
  EXPECT_EQ(Text("3,000")->points[0].x, 202);
  bool anyV = false;
  for (const auto& t : Calls(DcCall::TextOut)) anyV |= t.text.rfind("V=", 0) == 0;
  EXPECT_TRUE(anyV);
}

TEST_F(ModelDrawing, SectionLabelsTakeLightenedColours) {
  using model::testing::FrameBar;
  using model::testing::FrameNode;
  // The returned number is the section's number. It must start at 1, as the bars below refer to
  // sections 1 and 2 by number.
  ASSERT_EQ(sections::testing::AddSteelPlateSection(200, 10), 1);
  ASSERT_EQ(sections::testing::AddSteelPlateSection(300, 10), 2);
  FrameNode(0, 0);
  FrameNode(4, 0);
  FrameBar(1, 2, model::kReleaseRigidRigid, 0, 0, 1, 2);
  // Both ends have the same section, so this bar gets one unshifted label, while the bar above
  // gets two.
  FrameBar(1, 2, model::kReleaseRigidRigid, 0, 0, 5, 5);
  DrawBarSectionLabels(ctx, &dc, dc);
  const platform::Color steel = sections::MaterialColors()[sections::kRodzajStal];
  // Halfway to white in each channel, with integer division: 0 becomes 127 and 255 stays 255.
  const platform::Color lightSteel =
      platform::RGB(static_cast<std::uint8_t>((platform::GetRValue(steel) + 255) / 2),
                    static_cast<std::uint8_t>((platform::GetGValue(steel) + 255) / 2),
                    static_cast<std::uint8_t>((platform::GetBValue(steel) + 255) / 2));
  // Midpoint (150, 500), text 13 high, one digit 7 wide.
  struct Label {
    std::string text;
    Point at;
    platform::Color background;
  };
  const Label want[] = {
      {"1", {144, 484}, lightSteel},                     // shifted back along the bar
      {"2", {156, 484}, lightSteel},                     // and forward
      {"5", {150, 484}, platform::RGB(255, 127, 127)},  // past the defined sections
  };
  const auto texts = Calls(DcCall::TextOut);
  const auto frames = Calls(DcCall::Rectangle);
  ASSERT_EQ(texts.size(), 3u);
  ASSERT_EQ(frames.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(texts[i].text, want[i].text);
    EXPECT_EQ(texts[i].points[0], want[i].at) << want[i].text;
    EXPECT_EQ(texts[i].state.bkColor, want[i].background) << want[i].text;
    EXPECT_EQ(texts[i].state.bkMode, platform::BkMode::Opaque);
    // The frame reaches 5 units to each side of the text's centre and one unit above and below it:
    // 484 - 1 = 483 and 484 + 13 + 1 = 498. The two labels of the first bar thus span 139..149 and
    // 151..161 and do not touch.
    EXPECT_EQ(frames[i].rect, (platform::Rect{want[i].at.x - 5, 483, want[i].at.x + 5, 498})) << want[i].text;
  }
}

}  // namespace
}  // namespace framecalc::geometry
