#include <gtest/gtest.h>

#include "framecalc/geometry/envelope_drawing.h"
#include "framecalc/geometry/force_diagrams.h"
#include "framecalc/geometry/result_drawing.h"
#include "framecalc/geometry/testing/recording_setup.h"
#include "framecalc/model/testing/frame_builder.h"

namespace framecalc::geometry {
namespace {

using platform::DcCall;
using platform::Point;
using platform::PointList;

class ResultDrawing : public ::testing::Test, public testing::RecordingSetup {
 protected:
  void SetUp() override { Map(); }
  // A 4 m beam from world (0, 0) with `segments` equal result segments of
  // constant moment 10 (EJ·w = 5x²) and working.
  int Beam(int segments) {
    model::testing::FrameNode(0, 0);
    model::testing::FrameNode(4, 0);
    const int b = model::testing::FrameBar(1, 2, 0, 1000, 1000);
    model::TPretRec& bar = model::Model().Bar(b);
    bar.HasResults = 1;
    for (int i = 0; i < segments; ++i) {
      model::TPrzedzialRec s;
      s.XFrom = 4.0 * i / segments;
      s.XTo = 4.0 * (i + 1) / segments;
      s.C[2] = 5;
      bar.Segments.push_back(s);
    }
    return b;
  }
};

TEST_F(ResultDrawing, SideFactors) {
  struct Case {
    int kind;
    bool global;
    double c;
    double s;
    int side;
  };
  const Case cases[] = {
      {kForceM, false, 1, 0, -1},  {kForceM, true, -1, 0, -1},  // moments: always the right-hand side
      {kForceT, false, -1, 0, 1},  {kForceT, true, -1, 0, -1},  // right to left
      {kForceN, true, 0, -1, -1},  {kForceN, true, 0, 1, 1},    // columns down and up
      {kForceN, false, 0, -1, 1},  {kForceT, true, 0.7071, -0.7071, -1},  // 315° included
      {kForceT, true, -0.7071, 0.7071, -1},                     // 135° included
      {kForceT, true, -0.6, 0.8, 1},                            // below 135°
  };
  for (const Case& c : cases) {
    EXPECT_EQ(DiagramSideFactor(c.kind, c.global, c.c, c.s), c.side) << c.kind << " " << c.c << "," << c.s;
  }
}

TEST_F(ResultDrawing, HatchingAndSamplingOfABarDiagram) {
  Beam(1);
  // 8 units at 50 a metre: 0.16 m steps, 25 pieces over 4 m.
  struct Case {
    bool hatching;
    int precision;
    std::size_t lines;
  };
  const Case cases[] = {{true, 8, 1 + 25 + 25}, {false, 8, 1 + 25 + 1}, {false, 1000, 1 + 1 + 1}};
  for (const Case& c : cases) {
    dc.Clear();
    kernel::Parametry2D().KreskowanieWykresow.SetChecked(c.hatching);
    kernel::Parametry2D().DokladnoscWykresow = c.precision;
    DrawBarDiagram(ctx, &dc, kForceM, 1, platform::PenStyle::Solid, platform::kBlack, -1, 0.01);
    const auto lines = Calls(DcCall::LineTo);
    ASSERT_EQ(lines.size(), c.lines) << c.hatching << " " << c.precision;
    // M = 10 at 0.01 m a unit: 0.1 m = 5 device units below the bar.
    EXPECT_EQ(lines[0].points[1], (Point{50, 505}));
    EXPECT_EQ(lines.back().points[1], (Point{250, 500}));
    EXPECT_EQ(lines.back().state.pen.width, c.hatching ? 2 : 1);
    if (c.hatching) {
      EXPECT_EQ(lines[2].state.pen.width, 1);
    }
  }
}

TEST_F(ResultDrawing, LabelRuleWithFixedMetrics) {
  Beam(1);
  kernel::Parametry2D().HNumWyn = 14;
  const model::TPretRec& bar = model::Model().Bar(1);
  struct Case {
    double x;
    double v;
    int side;
    const char* text;
    Point at;
  };
  // "45,000" is 42 wide, 14 high; the diagram point of 45 at 0.1 m a unit
  // lies 225 units off the axis.
  const Case cases[] = {
      {2, 45, -1, "45,000", {150, 500 + 225 + 9 - 7}},   // g = 4: (4 + 14) / 2 beyond
      {2, 45, 1, "45,000", {150, 500 - 225 - 9 - 7}},
      // At the ends g = 1 and the label moves 2 + 21 units into the bar;
      // its centre 557.5 rounds to 558.
      {0, 10, -1, "10,000", {50 + 23, 558 - 7}},
      {4, 10, -1, "10,000", {250 - 23, 558 - 7}},
  };
  for (const Case& c : cases) {
    dc.Clear();
    DiagramLabelSetup setup(ctx, &dc, dc);
    DrawDiagramLabel(ctx, &dc, dc, bar, c.x, c.v, c.side, 0.1);
    const platform::DcRecord* t = Text(c.text);
    ASSERT_NE(t, nullptr) << c.x;
    EXPECT_EQ(t->points[0], c.at) << c.x << " " << c.side;
  }
  dc.Clear();
  {
    DiagramLabelSetup setup(ctx, &dc, dc);
    DrawDiagramLabel(ctx, &dc, dc, bar, 2, 0.0004, 1, 0.1);
  }
  EXPECT_TRUE(Calls(DcCall::TextOut).empty());
  kernel::Parametry2D().IloscCyfr = -1;
  DiagramLabelSetup setup(ctx, &dc, dc);
  DrawDiagramLabel(ctx, &dc, dc, bar, 2, 45, 1, 0.1);
  ASSERT_EQ(Calls(DcCall::TextOut).size(), 1u);
  EXPECT_NE(Calls(DcCall::TextOut)[0].text.find('E'), std::string::npos);
}

TEST_F(ResultDrawing, ReactionArrowsAndSigns) {
  model::testing::FrameNode(0, 0);
  model::testing::FrameNode(1, 0);
  model::testing::FrameSupport(1, model::kSupportFixed);
  model::TWezelRec& node = model::Model().Node(1);
  struct Case {
    double rx;
    double ry;
    platform::Rect shaft;
    PointList head;
  };
  // |R| · 0.1 = 1 m = 50 units; node at (50, 500).
  const Case cases[] = {
      {10, 0, {-35, 498, 15, 503}, {{25, 500}, {15, 494}, {15, 506}, {25, 500}}},  // left, pointing right
      {-10, 0, {85, 498, 135, 503}, {{75, 500}, {85, 506}, {85, 494}, {75, 500}}},  // right, pointing left
      {0, 10, {48, 535, 53, 585}, {{50, 525}, {44, 535}, {56, 535}, {50, 525}}},  // below, pointing up
      {0, -10, {48, 525, 53, 575}, {{50, 585}, {56, 575}, {44, 575}, {50, 585}}},  // below, pointing down
  };
  for (const Case& c : cases) {
    dc.Clear();
    node.ReactX = c.rx;
    node.ReactY = c.ry;
    node.ReactM = 0;
    DrawReactions(ctx, &dc, dc, 1, 2, 0.1, true);
    const auto shafts = Calls(DcCall::Rectangle);
    const auto heads = Calls(DcCall::Polygon);
    ASSERT_EQ(shafts.size(), 1u) << c.rx << " " << c.ry;
    ASSERT_EQ(heads.size(), 1u);
    EXPECT_EQ(shafts[0].rect, c.shaft) << c.rx << " " << c.ry;
    EXPECT_EQ(heads[0].points, c.head) << c.rx << " " << c.ry;
    EXPECT_NE(Text("10,000"), nullptr);
  }
  // A moment: the band is filled on the device, the head on the 22-unit
  // circle at θ - 126° for an anticlockwise moment.
  dc.Clear();
  node.ReactX = node.ReactY = 0;
  node.ReactM = 5;
  DrawReactions(ctx, &dc, dc, 1, 1, 0.1, false);
  ASSERT_EQ(Calls(DcCall::FillRegion).size(), 1u);
  const auto heads = Calls(DcCall::Polygon);
  ASSERT_EQ(heads.size(), 1u);
  EXPECT_EQ(heads[0].points.back(), heads[0].points.front());
  // Anchor (50 + 22 cos(-126°), 500 + 22 sin(126°)) = (37, 518): left of and below the node.
  EXPECT_EQ(heads[0].points[1].x + heads[0].points[2].x, 2 * 37);
  EXPECT_TRUE(Calls(DcCall::TextOut).empty());
  // Extent mode leaves the band out.
  ctx.ResetExtent();
  DrawReactions(ctx, nullptr, dc, 1, 1, 0.1, false);
  EXPECT_GE(ctx.DrawnExtent.left, 37 - 12);
}

TEST_F(ResultDrawing, DeformedShapeSteps) {
  for (const auto& [segments, pieces] : {std::pair{1, 16u}, {2, 16u}, {3, 24u}}) {
    model::ResetModel();
    ctx.Model = &model::Model();
    Beam(segments);
    dc.Clear();
    DrawBarDeformedShape(ctx, &dc, 1, platform::kBlack, platform::PenStyle::Solid, 1);
    EXPECT_EQ(Calls(DcCall::LineTo).size(), pieces) << segments;
  }
}

TEST_F(ResultDrawing, EnvelopeInterpolation) {
  std::array<double, model::kSegmentSamples> v{};
  for (std::size_t j = 0; j < v.size(); ++j) v[j] = static_cast<double>(j * j);
  struct Case {
    double x;
    double want;
  };
  const Case cases[] = {{0, 0}, {1.6, 256}, {0.1, 1}, {0.15, 2.5}, {1.55, 15 * 15 + 0.5 * 31}, {0.8, 64}};
  for (const Case& c : cases) EXPECT_NEAR(EnvelopeValueAt(v, 0, 1.6, c.x), c.want, 1e-9) << c.x;
}

TEST_F(ResultDrawing, EnvelopeIndexStaysInsideTheTable) {
  Beam(1);
  model::testing::FrameBar(1, 2, 0);
  model::TCombinationArrays arrays;
  arrays.Pr.resize(2);
  arrays.Pr[0].SegmentCount = 2;
  arrays.Pr[1].SegmentCount = 1;
  model::TKombPrzedzRec rec;
  rec.XTo = 2;
  for (auto& f : rec.Forces[model::kRowMaxM]) f.Values[0] = 10;
  arrays.Przedz = {rec, rec};
  ctx.Combinations = &arrays;
  // Both of bar 1's intervals exist; bar 2's would be the third record.
  std::size_t index = 0;
  DrawBarForceEnvelope(ctx, &dc, dc, 1, false, index, 0.1, kForceM, -1);
  EXPECT_EQ(index, 2u);
  const std::size_t bar1 = dc.Drawings().size();
  EXPECT_GT(bar1, 0u);
  DrawBarForceEnvelope(ctx, &dc, dc, 2, false, index, 0.1, kForceM, -1);
  EXPECT_EQ(dc.Drawings().size(), bar1);
  // A table shorter than the counts say: that bar draws nothing at all.
  arrays.Przedz.resize(1);
  dc.Clear();
  index = 0;
  DrawBarForceEnvelope(ctx, &dc, dc, 1, true, index, 0.1, kForceM, -1);
  DrawBarStressEnvelope(ctx, &dc, 1, index, 0.1, 0.5);
  EXPECT_TRUE(dc.Drawings().empty());
  // A bar past the bar records draws nothing either.
  arrays.Pr.resize(1);
  index = 0;
  DrawForceEnvelopes(ctx, &dc, dc, kForceM, false, 0.1, true);
  EXPECT_TRUE(dc.Drawings().empty());
}

}  // namespace
}  // namespace framecalc::geometry
