#include "rcdesign/drawing/force_schemes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "framecalc/kernel/parametry2d.h"
#include "platform/core/recording_dc.h"
#include "rcdesign/drawing/testing/draw_fixture.h"

namespace rcdesign {
namespace {

namespace fk = framecalc::kernel;
using platform::DcCall;



// The 300 × 500 section in bending: the top compressed to -3.5 ‰, the
// bottom bars (y = -210) in tension.
SectionStateRec BendingState(double lambda) {
  SectionStateRec s;
  s.Lambda = lambda;
  s.Plane = {-0.001, -1e-5, 0};  // ε = -0.001 - 1e-5·y
  s.Fc = -400e3;
  s.Fs1 = 400e3;
  s.Fs2 = 0.4;  // rounds to 0 kN
  s.PFc = {0, 200};
  s.PFs1 = {0, -210};
  s.PFs2 = {0, 210};
  s.EpsS1 = 0.0011;
  s.zc = 410;
  return s;
}

struct Scheme {
  Scheme() { testing::DrawBeam::SectionView(); }
  const OutlinePoints& Points() { return t.context().Outline.OutlineVertices; }
  const TEdgeList& Edges() { return t.context().Outline.OutlineEdgesList; }
  testing::DrawBeam t;
  TZCollection bars;
};

TEST(ForceSchemes, ColourByTheResultAndNoSchemeWithoutOne) {
  struct Case {
    bool design;
    double lambda;
    bool drawn;
    platform::Color colour;
  };
  for (const Case& c : {Case{true, 0, true, testing::kRedPen}, Case{true, -1, true, testing::kNavyPen}, Case{true, -2, false, 0},
                        Case{false, 1.0, true, testing::kNavyPen}, Case{false, 0.8, true, testing::kRedPen}, Case{false, -2, false, 0}}) {
    Scheme f;
    const SectionStateRec state = BendingState(c.lambda);
    platform::RecordingDc dc;
    if (c.design) {
      DrawSectionForcesDesign(dc, dc, f.t.member(), state, f.Points(), f.Edges(), f.t.context().OutlineSegments);
    } else {
      DrawSectionForcesCheck(dc, dc, f.t.member(), state, f.Points(), f.Edges(), f.bars);
    }
    EXPECT_EQ(!dc.Drawings().empty(), c.drawn) << c.design << " " << c.lambda;
    if (!c.drawn) continue;
    for (const auto& r : testing::Calls(dc, DcCall::LineTo)) {
      if (r.state.pen.color != fk::ColorRGB(fk::Parametry2D().KolorWymiar)) {
        EXPECT_EQ(r.state.pen.color, c.colour);
      }
    }
    // Fs2 rounds to 0 kN: no arrow and no label for it.
    EXPECT_EQ(testing::Texts(dc), (std::vector<std::string>{" Fs1 ", " Fc "}));
    EXPECT_EQ(testing::Calls(dc, DcCall::Polygon).size(), 2u);
  }
}

TEST(ForceSchemes, ArrowsAndTheStressBlockOfBending) {
  Scheme f;
  const SectionStateRec state = BendingState(1.2);
  platform::RecordingDc dc;
  DrawSectionForcesCheck(dc, dc, f.t.member(), state, f.Points(), f.Edges(), f.bars);
  // The base line runs down the depth (the gradient is vertical), dotted.
  const std::vector<platform::DcRecord> lines = testing::Calls(dc, DcCall::LineTo);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines[0].state.pen.style, platform::PenStyle::Dot);
  EXPECT_EQ(lines[0].points, (platform::PointList{{300, 50}, {300, 550}}));
  // The compression at the top (-3.5 ‰) exceeds εc1: a rectangle part, then
  // the parabola of 10 steps ending at the zero-strain point (y = -100).
  const std::vector<platform::DcRecord> curve = testing::Calls(dc, DcCall::Polyline);
  ASSERT_EQ(curve.size(), 1u);
  ASSERT_EQ(curve[0].points.size(), 11u);
  EXPECT_EQ(curve[0].points.back(), (platform::Point{300, 400}));
  // Fc is compression: its tip on the base line at the resultant's level.
  const std::vector<platform::DcRecord> heads = testing::Calls(dc, DcCall::Polygon);
  ASSERT_EQ(heads.size(), 2u);
  EXPECT_EQ(heads[1].points[0], (platform::Point{300, 100}));
  // Fs1 in tension starts at the base line and points away from it.
  EXPECT_NE(heads[0].points[0], (platform::Point{300, 510}));
  EXPECT_EQ(heads[0].points[0].y, 510);
}

TEST(ForceSchemes, PureCompressionBlocksTheWholeBaseLine) {
  Scheme f;
  SectionStateRec state = BendingState(1.5);
  state.Plane = {-0.002, -1e-6, 0};  // -2.25 ‰ at the top, -1.75 ‰ at the bottom
  platform::RecordingDc dc;
  DrawSectionForcesCheck(dc, dc, f.t.member(), state, f.Points(), f.Edges(), f.bars);
  const std::vector<platform::DcRecord> curve = testing::Calls(dc, DcCall::Polyline);
  ASSERT_EQ(curve.size(), 1u);
  // The parabola ends at the bottom fibre, off the base line by σc(1.75 ‰)·kσ.
  const double sigma = 13.3 * 1000 * 0.00175 * (1 - 250 * 0.00175);
  const int off = static_cast<int>(std::lround(sigma * 0.3 * 500 / 13.3));
  EXPECT_EQ(curve[0].points.back().y, 550);
  EXPECT_EQ(std::abs(curve[0].points.back().x - 300), off);
}

TEST(ForceSchemes, ReportPicturesAddTheDimensionLines) {
  Scheme f;
  const SectionStateRec state = BendingState(1.2);
  platform::RecordingDc dc;
  const platform::RecordingDc reference;
  DrawSectionForcesCheck(dc, reference, f.t.member(), state, f.Points(), f.Edges(), f.bars);
  std::vector<std::string> texts = testing::Texts(dc);
  EXPECT_EQ(texts, (std::vector<std::string>{" Fs1 ", " Fc ", "h", "d", "a1", "zc"}));
}

TEST(PlaceRequiredBars, HalfABarGivesOneAndAFullFirstLineLooksNoFurther) {
  struct Case {
    double as1;
    std::vector<platform::Point> expected;
  };
  // Group 1: the bottom line (220 mm), then a side piece touching its right
  // end (60 mm); ⌀16. The bottom line takes round(n·220/280) bars: 0.5 bar
  // areas give one where the moment's line crosses it; 2 bars both ends
  // and no neighbour; 3 bars, two there and one at the side piece's far end.
  const double bar = 2.0106192982974678;
  for (const Case& c :
       {Case{0.5 * bar, {{300, 510}}}, Case{2 * bar, {{190, 510}, {410, 510}}},
        Case{3 * bar, {{190, 510}, {410, 510}, {410, 450}}}}) {
    Scheme f;
    TOdcinekList& lines = f.t.context().OutlineSegments;
    lines.push_back(std::make_unique<TOdcinek>(-110, -210, 110, -210, 1, 3));
    lines.push_back(std::make_unique<TOdcinek>(110, -210, 110, -150, 1, 4));
    lines.push_back(std::make_unique<TOdcinek>(110, 210, -110, 210, 2, 5));
    SectionStateRec state;
    state.Mx = 50e6;
    state.AsReq1 = c.as1;
    platform::RecordingDc dc;
    PlaceRequiredBarsInSection(dc, f.t.context(), state);
    std::vector<platform::Point> centres;
    for (const auto& b : f.t.context().NewBars) {
      centres.push_back({300 + static_cast<int>(std::lround(b->Centre.x)), 300 - static_cast<int>(std::lround(b->Centre.y))});
      EXPECT_LT(b->Edge, 0);
      EXPECT_EQ(b->Diameter, 16);
    }
    EXPECT_EQ(centres, c.expected) << c.as1;
    EXPECT_EQ(testing::Calls(dc, DcCall::Ellipse).size(), c.expected.size());
  }
}

TEST(ResultantPoints, RoundSectionLayersInNotModeTwiceLeaveNothing) {
  Scheme f;
  TOdcinekList lines;
  lines.push_back(std::make_unique<TOdcinek>(-100, -100, 100, -100, 1, 1));
  lines.push_back(std::make_unique<TOdcinek>(-100, 100, 100, 100, 2, 2));
  SectionStateRec state;
  state.AsReq1 = 3;
  state.PFs1 = {0, -100};
  platform::RecordingDc dc;
  DrawResultantPoints(dc, lines, state, true, 1);
  const std::vector<platform::DcRecord> drawn = testing::Calls(dc, DcCall::LineTo);
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_EQ(drawn[0].state.rasterOp, platform::RasterOp::Not);
  EXPECT_EQ(drawn[0].state.pen.width, 3);
  EXPECT_EQ(testing::Calls(dc, DcCall::Ellipse).size(), 1u);
}

}  // namespace
}  // namespace rcdesign
