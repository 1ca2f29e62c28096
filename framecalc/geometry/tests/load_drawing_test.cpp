#include "framecalc/geometry/load_drawing.h"

#include <gtest/gtest.h>

#include "framecalc/geometry/testing/recording_setup.h"
#include "framecalc/model/testing/frame_builder.h"

namespace framecalc::geometry {
namespace {

using platform::DcCall;
using platform::Point;
using platform::PointList;

class LoadDrawing : public ::testing::Test, public testing::RecordingSetup {
 protected:
  void SetUp() override { Map(); }
  // A horizontal bar of 4 m from world (0, 0), device (50, 500).
  static LoadGeometry OnBar(int kind, double a, double b, double phi, double p1, double p2, double scale) {
    return {kind, 0, 0, 1, 0, 4, a, b, phi, p1, p2, scale};
  }
  PointList Outline() const { return Calls(DcCall::Polyline).at(0).points; }
};

TEST_F(LoadDrawing, ForceArrowsKeepTheirLeastLength) {
  struct Case {
    double p1;
    double phi;
    PointList outline;
  };
  const Case cases[] = {
      {1, 0, {{150, 499}, {156, 490}, {153, 490}, {153, 488}, {147, 488}, {147, 490}, {144, 490}, {150, 499}}},
      {-1, 0, {{150, 486}, {156, 496}, {153, 496}, {153, 498}, {147, 498}, {147, 496}, {144, 496}, {150, 486}}},
      // Acting along +x: the arrow stands left of the point.
      {1, 90, {{149, 500}, {140, 494}, {140, 497}, {138, 497}, {138, 503}, {140, 503}, {140, 506}, {149, 500}}},
  };
  for (const Case& c : cases) {
    dc.Clear();
    DrawLoadSymbol(ctx, &dc, OnBar(0, 2, 2, c.phi, c.p1, 0, 0.01));
    EXPECT_EQ(Outline(), c.outline) << c.p1 << " at " << c.phi;
  }
}

TEST_F(LoadDrawing, ScalesFollowTheLargestLoadAndTheStructureSize) {
  using model::testing::FrameBar;
  using model::testing::FrameLoad;
  using model::testing::FrameNode;
  FrameNode(0, 0);
  FrameNode(10, 0);
  FrameBar(1, 2, 0);
  FrameBar(1, 2, 0);
  FrameBar(1, 2, 0);
  FrameLoad(1, model::kLoadForce, 5, 5, 7, 7, 0, 'A');
  FrameLoad(2, model::kLoadDistributed, 0, 10, 4, 4, 0, 'A');
  FrameLoad(3, model::kLoadMoment, 5, 5, 1, 1, 0, 'A');
  FrameLoad(3, model::kLoadForce, 5, 5, 99, 99, 0, 'B');  // not drawn, not counted
  const MaxLoadValues most = GetMaxLoadValues(ctx, 1, 3, model::GroupLetterBit('A'));
  EXPECT_EQ(most.Force, 7);
  EXPECT_EQ(most.Distributed, 4);
  for (double factor : {1.0, 2.0}) {
    dc.Clear();
    ctx.MnoznikSkaliObciazen = factor;
    DrawLoads(ctx, &dc, dc, false, model::GroupLetterBit('A'));
    const auto lines = Calls(DcCall::Polyline);
    ASSERT_EQ(lines.size(), 3u);
    // Size 10 m at 50 units a metre: the force 0.1 of it, the distributed
    // ordinate 0.06, the moment's arm 0.03.
    EXPECT_EQ(lines[0].points[3].y, 500 - static_cast<int>(50 * factor)) << factor;
    EXPECT_EQ(lines[1].points[1].y, 500 - static_cast<int>(30 * factor)) << factor;
    EXPECT_EQ(lines[2].points[0].y, 500 - static_cast<int>(15 * factor)) << factor;
  }
}

TEST_F(LoadDrawing, DistributedLoadsOfBothSigns) {
  struct Case {
    double p1;
    double p2;
    PointList outline;
    std::vector<PointList> heads;
  };
  const Case cases[] = {
      // Crossing the bar, both heads pointing at it.
      {5, -5, {{50, 499}, {50, 250}, {250, 750}, {250, 499}, {50, 499}},
       {{{50, 499}, {53, 493}, {47, 493}}, {{250, 501}, {253, 507}, {247, 507}}}},
      // Both negative: on the normal side, heads at the far ends pointing away.
      {-5, -3, {{50, 499}, {50, 250}, {250, 350}, {250, 499}, {50, 499}},
       {{{50, 250}, {53, 257}, {47, 257}}, {{250, 350}, {253, 357}, {247, 357}}}},
      // Small ordinates grow to 7 units; heads only on ends longer than 6.
      {0.02, 0.01, {{50, 499}, {50, 493}, {250, 500}, {250, 499}, {50, 499}},
       {{{50, 499}, {53, 493}, {47, 493}}}},
  };
  for (const Case& c : cases) {
    dc.Clear();
    DrawLoadSymbol(ctx, &dc, OnBar(1, 0, 4, 0, c.p1, c.p2, 1));
    EXPECT_EQ(Outline(), c.outline) << c.p1 << " " << c.p2;
    const auto heads = Calls(DcCall::Polygon);
    ASSERT_EQ(heads.size(), c.heads.size()) << c.p1;
    for (std::size_t i = 0; i < heads.size(); ++i) EXPECT_EQ(heads[i].points, c.heads[i]) << c.p1;
  }
}

TEST_F(LoadDrawing, LoadsAlongXStandBesideTheBar) {
  // A vertical bar from (0, 0) to (0, 4): device x 50.
  // The line of the load 5 units left (φ = 90) or right of the bar; the
  // outline starts one unit off it, against the load's direction.
  for (const auto& [phi, start] : {std::pair{90.0, Point{44, 450}}, {0.0, Point{55, 449}}, {-90.0, Point{56, 450}}}) {
    dc.Clear();
    DrawLoadSymbol(ctx, &dc, {2, 0, 0, 0, 1, 4, 1, 3, phi, 2, 2, 0.1});
    EXPECT_EQ(Outline()[0], start) << phi;
  }
}

TEST_F(LoadDrawing, MomentSymbolIsTheSameSizeForAnyValue) {
  DrawLoadSymbol(ctx, &dc, OnBar(5, 2, 2, 0, 1, 0, 0.1));
  const PointList small = Outline();
  dc.Clear();
  DrawLoadSymbol(ctx, &dc, OnBar(5, 2, 2, 0, 1000, 0, 0.1));
  EXPECT_EQ(Outline(), small);
  EXPECT_EQ(small, (PointList{{135, 494}, {150, 494}, {150, 506}, {165, 506}}));
  dc.Clear();
  DrawLoadSymbol(ctx, &dc, OnBar(5, 2, 2, 0, -1, 0, 0.1));
  EXPECT_EQ(Outline(), (PointList{{165, 494}, {150, 494}, {150, 506}, {135, 506}}));
}

TEST_F(LoadDrawing, TemperatureMarkerAndSymbol) {
  using model::testing::FrameBar;
  using model::testing::FrameLoad;
  using model::testing::FrameNode;
  FrameNode(0, 0);
  FrameNode(3, 0);
  FrameBar(1, 2, 0);
  FrameLoad(1, model::kLoadTemperature, 0, 0, 20, -10, 0, 'A');
  DrawBarLoads(ctx, &dc, dc, 1, true, model::GroupLetterBit('A'), 0, 0, 0);
  // At one third of the bar: device (100, 500), 11 units.
  const auto boxes = Calls(DcCall::Rectangle);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].rect, (platform::Rect{96, 495, 105, 506}));
  const platform::DcRecord* t = Text("T");
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->state.font.face, "Times New Roman");
  EXPECT_EQ(t->points[0], (Point{100, 495}));
  // Values with one decimal on both sides of the bar.
  ASSERT_NE(Text("20,0"), nullptr);
  ASSERT_NE(Text("-10,0"), nullptr);
  EXPECT_LT(Text("20,0")->points[0].y, 500);
  EXPECT_GT(Text("-10,0")->points[0].y, 500);

  // The symbol of the load windows: outline and labels in the caller's text colour.
  dc.Clear();
  dc.SetTextColor(platform::RGB(1, 2, 3));
  DrawLoadSymbol(ctx, &dc, OnBar(6, 0, 0, 0, 20, -10, 1));
  EXPECT_EQ(Outline(), (PointList{{130, 480}, {130, 520}, {110, 520}, {170, 480}, {130, 480}}));
  ASSERT_NE(Text("Tg"), nullptr);
  EXPECT_EQ(Text("Tg")->state.textColor, platform::RGB(1, 2, 3));
  EXPECT_EQ(Text("Td")->state.textColor, platform::RGB(1, 2, 3));
}

TEST_F(LoadDrawing, NothingForZeroLoadsAndTinyValues) {
  using model::testing::FrameBar;
  using model::testing::FrameLoad;
  using model::testing::FrameNode;
  FrameNode(0, 0);
  FrameNode(4, 0);
  FrameBar(1, 2, 0);
  FrameLoad(1, model::kLoadDistributed, 0, 4, 0, 0.000001, 0, 'A');
  DrawBarLoads(ctx, &dc, dc, 1, true, model::GroupLetterBit('A'), 1, 1, 1);
  EXPECT_TRUE(dc.Drawings().empty());
  FrameLoad(1, model::kLoadDistributed, 0, 4, 2, 0.0005, 0, 'A');
  DrawBarLoads(ctx, &dc, dc, 1, true, model::GroupLetterBit('A'), 1, 1, 1);
  EXPECT_EQ(Calls(DcCall::TextOut).size(), 1u);
  EXPECT_NE(Text("2,000"), nullptr);
  // Letters outside codes 64..95 never belong to a set.
  EXPECT_FALSE(LoadGroupInSet(0xFFFFFFFFu, 'a'));
  EXPECT_TRUE(LoadGroupInSet(model::GroupLetterBit('Y'), 'Y'));
}

}  // namespace
}  // namespace framecalc::geometry
