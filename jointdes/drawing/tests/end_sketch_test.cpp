#include "jointdes/drawing/end_sketch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framecalc/kernel/world_mapping.h"
#include "jointdes/checks/bolted_end.h"
#include "jointdes/checks/testing/end_fixtures.h"
#include "jointdes/checks/welded_end.h"
#include "platform/core/recording_dc.h"

namespace jointdes::drawing {
namespace {

using checks::testing::EndNodeFixture;
using checks::testing::FlatBarSection;

// A beam of flat bar 10 × 200 at the node, drawn on a device where the
// world point (x, y) is the pixel (x + 100, 200 − y).
class EndSketch : public ::testing::Test, public EndNodeFixture {
 protected:
  EndSketch() {
    beam = AddSection(FlatBarSection(10, 200));
    framecalc::kernel::SetWorldMapping(dc, -100, 1, 200, 1, 1);
  }

  template <typename Kind>
  Kind& Beam(std::uint8_t kind, bool startsHere = true) {
    AddBar(0, 11, startsHere, beam, beam);
    Kind& b = Add<Kind>(1, kind);
    b.BindToBar();
    b.Welds.clear();
    return b;
  }

  std::vector<std::string> Drawn() {
    std::vector<std::string> lines = dc.Lines(true);
    dc.Clear();
    return lines;
  }

  static checks::EndWeld Weld(Point2 a, Point2 b, double throat) {
    checks::EndWeld w;
    w.Weld.Start = a;
    w.Weld.End = b;
    w.Throat = throat;
    return w;
  }

  platform::RecordingDc dc;
  int beam = 0;
};

TEST_F(EndSketch, ThePlateFromItsStoredProjectionsAndTheSideOfPlateS1) {
  checks::TPolaczDSpaw& b = Beam<checks::TPolaczDSpaw>(checks::kKindWeldedEnd);
  ASSERT_EQ(b.Bisector, 0);
  // A new connection projects 10 mm on every side, with or without the
  // bisector: the flat bar's ±5 and ±100 grow to ±15 and ±110.
  const EndSketchPlate plate = EndSketchPlateOf(b);
  EXPECT_DOUBLE_EQ(plate.X1, 15);
  EXPECT_DOUBLE_EQ(plate.X2, -15);
  EXPECT_DOUBLE_EQ(plate.Ytop, 110);
  EXPECT_DOUBLE_EQ(plate.Ybottom, -110);
  DrawEndSketch(dc, b);
  const std::vector<std::string> drawn = Drawn();
  ASSERT_GE(drawn.size(), 4U);
  EXPECT_EQ(std::vector<std::string>(drawn.begin(), drawn.begin() + 4),
            (std::vector<std::string>{"LineTo (115,90)-(85,90) pen(solid,0,#000000)",
                                      "LineTo (85,90)-(85,310) pen(solid,0,#000000)",
                                      "LineTo (85,310)-(115,310) pen(solid,0,#000000)",
                                      "LineTo (115,310)-(115,90) pen(solid,0,#000000)"}));

  // A wider projection s1: on the right when the bar starts at the node,
  // on the left when it ends there.
  b.PlateS1 = 50;
  EXPECT_DOUBLE_EQ(EndSketchPlateOf(b).X1, 55);
  EXPECT_DOUBLE_EQ(EndSketchPlateOf(b).X2, -15);
  ResetNode();
  Node.NodeNumber = jointdes::testing::kFixtureNode;
  checks::TPolaczDSpaw& e = Beam<checks::TPolaczDSpaw>(checks::kKindWeldedEnd, false);
  e.PlateS1 = 50;
  EXPECT_DOUBLE_EQ(EndSketchPlateOf(e).X1, -55);
  EXPECT_DOUBLE_EQ(EndSketchPlateOf(e).X2, 15);
}

TEST_F(EndSketch, AHaunchPlateWithAZeroSizeIsNotDrawnNorItsFlange) {
  checks::TPolaczDSpaw& b = Beam<checks::TPolaczDSpaw>(checks::kKindWeldedEnd);
  DrawEndSketch(dc, b);
  const std::size_t plain = Drawn().size();
  struct Case {
    double t, c, l, tf, bf;
    std::size_t lines;
  };
  const Case cases[] = {
      {10, 50, 200, 12, 100, 8}, {10, 50, 200, 0, 100, 4}, {10, 50, 200, 12, 0, 4},
      {0, 50, 200, 12, 100, 0},  {10, 0, 200, 12, 100, 0}, {10, 50, 0, 12, 100, 0},
  };
  for (const Case& c : cases) {
    b.Stiff2 = {checks::Real48Value(c.t), checks::Real48Value(c.c), checks::Real48Value(c.l)};
    b.Stiff2Flange = {checks::Real48Value(c.tf), checks::Real48Value(c.bf), checks::Real48Value(0)};
    DrawEndSketch(dc, b);
    EXPECT_EQ(Drawn().size(), plain + c.lines) << c.t << " " << c.c << " " << c.l << " " << c.tf << " " << c.bf;
  }
}

TEST_F(EndSketch, WeldsAreGreyStripsOfTheirThroatAndShortOnesHaveNoLabel) {
  checks::TPolaczDSpaw& b = Beam<checks::TPolaczDSpaw>(checks::kKindWeldedEnd);
  // Along the web's left face upwards: the strip lies on the left of the
  // weld (−x, drawn mirrored to +x), its ends pulled in by a/2.
  b.Welds = {Weld({-5, -100}, {-5, 100}, 4), Weld({-5, 100}, {-5, 103}, 4)};
  PaintEndWelds(dc, b, 2.0, 10);
  const std::vector<std::string> drawn = Drawn();
  EXPECT_EQ(drawn, (std::vector<std::string>{
                       "LineTo (107,298)-(107,102) pen(solid,8,#c0c0c0)",
                       // 4 + 10/(2·2) = 6.5 from the face, lowered by 2.5.
                       "TextOut (112,202) \"4\" font(\"ARIAL\",10,w700,charset 0) #c0c0c0 center|bottom transparent",
                       // Shorter than its throat: whole length, no label.
                       "LineTo (107,100)-(107,97) pen(solid,8,#c0c0c0)",
                   }));
}

TEST_F(EndSketch, ARingWeldIsAnOpenEllipseLabelledOnTheDiagonal) {
  checks::TPolaczDSpaw& b = Beam<checks::TPolaczDSpaw>(checks::kKindWeldedEnd);
  checks::EndWeld ring;
  ring.Weld.Kind = kWeldCircular;
  ring.Weld.Start = {0, 0};
  ring.Weld.End = {50, 50};
  ring.Throat = 4;
  b.Welds = {ring};
  PaintEndWelds(dc, b, 1.0, 10);
  const std::vector<std::string> drawn = Drawn();
  ASSERT_EQ(drawn.size(), 2U);
  EXPECT_EQ(drawn[0], "Ellipse (48,148,152,252) pen(solid,4,#c0c0c0) brush(null)");
  // (50 + 4)/√2 = 38.18 out on the diagonal and the label's 10 mm beyond,
  // mirrored; lowered by half the label.
  EXPECT_EQ(drawn[1].substr(0, 26), "TextOut (52,157) \"4\" font(");
}

TEST_F(EndSketch, BoltHolesOutsideTheOmittedColumns) {
  checks::TPolaczDSrub& b = Beam<checks::TPolaczDSrub>(checks::kKindBoltedEnd);
  b.PlateS1 = b.PlateS2 = 95;
  b.PlateH1 = b.PlateH2 = 0;
  b.BoltDistA = "40";
  b.BoltDistA2 = "";
  b.BoltDistB = "30 40";
  b.ParseAllBoltDistances();
  b.HoleDiameter = 20;
  b.BoltRows[0].Omitted = 1;  // the innermost pair only
  DrawEndSketchHoles(dc, b);
  // The row 40 below the top (y = 60); columns 70 in from each side edge,
  // x = −(−100 + 70) = 30 and −(100 − 70) = −30.
  EXPECT_EQ(Drawn(), (std::vector<std::string>{"Ellipse (120,130,140,150) pen(solid,0,#000000) brush(solid,#ffffff)",
                                               "Ellipse (60,130,80,150) pen(solid,0,#000000) brush(solid,#ffffff)"}));
  b.BoltDistB.clear();
  b.ParseAllBoltDistances();
  DrawEndSketchHoles(dc, b);
  EXPECT_TRUE(Drawn().empty());
}

}  // namespace
}  // namespace jointdes::drawing
