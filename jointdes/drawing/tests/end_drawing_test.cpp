#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "designkernel/drawing_objects.h"
#include "jointdes/checks/bolted_end.h"
#include "jointdes/checks/testing/end_fixtures.h"
#include "jointdes/checks/welded_end.h"
#include "jointdes/drawing/connection_views.h"
#include "platform/core/recording_dc.h"

namespace jointdes::drawing {
namespace {

namespace dk = designkernel;

std::string Num(double v) {
  const double r = std::round(v * 100) / 100;
  char buf[32];
  std::snprintf(buf, sizeof buf, "%g", std::abs(r) < 0.005 ? 0.0 : r);
  return buf;
}

std::string Pt(Point2 p) { return "(" + Num(p.x) + "," + Num(p.y) + ")"; }

// One row of a drawing-list dump: kind, points, colour and pen style, texts.
std::string Dump(const dk::TRysObject& o) {
  if (const auto* l = dynamic_cast<const dk::TLinia*>(&o)) {
    std::string row = "L " + Pt(l->P1) + "-" + Pt(l->P2);
    if (o.Colour != 0 || o.PenStyle != 0) row += " c" + std::to_string(o.Colour) + " s" + std::to_string(o.PenStyle);
    return row;
  }
  if (const auto* w = dynamic_cast<const dk::TLiniaWym*>(&o)) return "W " + Pt(w->P1) + "-" + Pt(w->P2) + " " + w->Text;
  if (const auto* t = dynamic_cast<const dk::TOpis*>(&o)) {
    return std::string("O ") + t->Marker + " '" + t->Text + "' " + Pt(t->Anchor) + "->" + Pt(t->Position);
  }
  if (const auto* c = dynamic_cast<const dk::TOkrag*>(&o))
    return "C " + Pt(c->Centre) + " " + Num(c->Rx) + " " + Num(c->Ry);
  return "?";
}

// A beam of flat bar 10 × 200 leaving the node at 0° (drawn to 600 mm, so
// that a section point x lies at 1000 − x beside the bar) and a column of
// flat bar 300 × 10 going down from it.
class EndDrawing : public ::testing::Test, public checks::testing::EndNodeFixture {
 protected:
  EndDrawing() {
    beam = AddSection(checks::testing::FlatBarSection(10, 200));
    column = AddSection(checks::testing::FlatBarSection(300, 10));
  }

  template <typename Kind>
  Kind& Beam(std::uint8_t kind) {
    AddBar(0, 11, true, beam, beam);
    AddBar(-90, 12, true, column, column);
    Kind& b = Add<Kind>(1, kind);
    TPolacz0& c = AddConnection(0, 2);
    b.BindToBar();
    c.BindToBar();
    b.DrawnEnd = 600;
    b.SupportingBar = 2;
    b.SupportingConnection = &c;
    b.SupportAngle = -90;
    b.Welds.clear();
    return b;
  }

  // The objects a view adds after those of the connection base.
  std::vector<std::string> SectionRows(checks::TEndConnection& c, double angle = 0) {
    DrawingList& list = Node.Drawing;
    list.Clear();
    c.TPolacz0::BuildSectionView(dc, angle);
    const std::size_t base = list.Count();
    list.Clear();
    BuildSectionView(c, dc, angle);
    return Rows(base);
  }
  std::vector<std::string> ElevationRows(checks::TEndConnection& c) {
    DrawingList& list = Node.Drawing;
    list.Clear();
    c.TPolacz0::BuildConnectionView();
    const std::size_t base = list.Count();
    list.Clear();
    BuildConnectionView(c);
    return Rows(base);
  }
  std::vector<std::string> Rows(std::size_t from) {
    std::vector<std::string> rows;
    const DrawingList& list = Node.Drawing;
    for (std::size_t i = from; i < list.Count(); ++i) rows.push_back(Dump(list[i]));
    return rows;
  }
  static std::vector<std::string> Starting(const std::vector<std::string>& rows, char kind) {
    std::vector<std::string> out;
    for (const std::string& r : rows) {
      if (r[0] == kind) out.push_back(r);
    }
    return out;
  }

  // The drawings look the supporting bar's connection up in the node.
  static void WithoutSupport(checks::TEndConnection& c) {
    c.SupportingBar = 0;
    c.SupportingConnection = nullptr;
  }

  static checks::EndWeld Weld(Point2 a, Point2 b, double throat, double wall) {
    checks::EndWeld w;
    w.Weld.Kind = kWeldStraight;
    w.Weld.Start = a;
    w.Weld.End = b;
    w.Throat = throat;
    w.WallT = wall;
    return w;
  }

  platform::RecordingDc dc;
  int beam = 0, column = 0;
};

TEST_F(EndDrawing, WithoutBisectorTheSupportFaceIsRedAndDottedAndCollapsesInLine) {
  checks::TPolaczDSpaw& b = Beam<checks::TPolaczDSpaw>(checks::kKindWeldedEnd);
  // Seen from the beam the column lies across it: |sin(−90°)| = 1, the face
  // reaches 1.2 × 100 above and below; the column is 300 wide.
  const std::vector<std::string> across{
      "L (1150,120)-(1150,-120)",
      "L (1150,-120)-(850,-120) c255 s2",
      "L (850,-120)-(850,120)",
      "L (850,120)-(1150,120) c255 s2",
  };
  EXPECT_EQ(SectionRows(b), across);
  b.SupportAngle = 180;
  const std::vector<std::string> inLine{
      "L (1150,0)-(1150,0)",
      "L (1150,0)-(850,0) c255 s2",
      "L (850,0)-(850,0)",
      "L (850,0)-(1150,0) c255 s2",
  };
  EXPECT_EQ(SectionRows(b), inLine);
}

TEST_F(EndDrawing, WeldLabelsOnePerWallPairAndAtMostOneInMillimetres) {
  checks::TPolaczDSpaw& b = Beam<checks::TPolaczDSpaw>(checks::kKindWeldedEnd);
  WithoutSupport(b);  // no face: only the labels are added
  const checks::EndWeld shortWeld = Weld({-5, 100}, {-5, 97}, 4, 10);
  const checks::EndWeld left = Weld({-5, -100}, {-5, 100}, 4, 10);
  const checks::EndWeld right = Weld({5, 100}, {5, -100}, 4, 10);
  const checks::EndWeld top = Weld({50, 110}, {-50, 110}, 6, 20);
  const checks::EndWeld rightThicker = Weld({5, 100}, {5, -100}, 5, 10);
  struct Case {
    const char* name;
    std::uint8_t inMm;
    std::vector<checks::EndWeld> welds;
    std::vector<std::string> labels;
  };
  const std::vector<Case> cases{
      // The short weld does not reach its throat: the next one is labelled.
      {"in mm", 1, {shortWeld, left, right}, {"O D '4' (1005,0)->(1010,120)"}},
      {"in mm, none long enough", 1, {shortWeld}, {}},
      // The pair on both faces of the web is labelled once, by the first.
      {"pair", 0, {left, right, top}, {"O D '4' (1005,0)->(1010,120)", "O P '6' (1000,110)->(994,208)"}},
      {"pair, later first", 0, {right, left}, {"O D '4' (995,0)->(990,120)"}},
      // Another throat on the other face is no partner.
      {"single", 0, {left, rightThicker}, {"O P '4' (1005,0)->(1010,120)", "O P '5' (995,0)->(990,120)"}},
      {"short, proportional", 0, {shortWeld}, {}},
  };
  for (const Case& c : cases) {
    b.WeldInMm = c.inMm;
    b.Welds = c.welds;
    EXPECT_EQ(SectionRows(b), c.labels) << c.name;
  }
}

TEST_F(EndDrawing, ARingWeldIsLabelledAtFortyFiveDegrees) {
  checks::TPolaczDSpaw& b = Beam<checks::TPolaczDSpaw>(checks::kKindWeldedEnd);
  WithoutSupport(b);
  checks::EndWeld ring;
  ring.Weld.Kind = kWeldCircular;
  ring.Weld.Start = {0, 0};
  ring.Weld.End = {50, 50};
  ring.Throat = 5;
  b.Welds = {ring};
  // (50/√2, 50/√2), the text beyond by (SecRight, SecTop) = (5, 100).
  EXPECT_EQ(SectionRows(b), (std::vector<std::string>{"O P '5' (964.64,35.36)->(959.64,135.36)"}));
  b.Welds[0].Weld.End = {50, 0};
  EXPECT_TRUE(SectionRows(b).empty());
}

TEST_F(EndDrawing, AStiffeningPlateWithAZeroSizeIsNotDrawnNorItsFlange) {
  checks::TPolaczDSpaw& b = Beam<checks::TPolaczDSpaw>(checks::kKindWeldedEnd);
  WithoutSupport(b);
  struct Case {
    double t, c, l, tf, bf;
    std::size_t sectionLines, elevationObjects;
  };
  const Case cases[] = {
      {10, 50, 200, 12, 100, 8, 4},  // plate and flange: 4 + 4 lines; two edges with their labels
      {10, 50, 200, 0, 100, 4, 2},   // no flange
      {0, 50, 200, 12, 100, 0, 0},
      {10, 0, 200, 12, 100, 0, 0},
      {10, 50, 0, 12, 100, 0, 0},
  };
  for (const Case& c : cases) {
    b.Stiff1 = {checks::Real48Value(c.t), checks::Real48Value(c.c), checks::Real48Value(c.l)};
    b.Stiff1Flange = {checks::Real48Value(c.tf), checks::Real48Value(c.bf), checks::Real48Value(0)};
    EXPECT_EQ(SectionRows(b).size(), c.sectionLines) << c.t << " " << c.c << " " << c.l << " " << c.tf;
    EXPECT_EQ(ElevationRows(b).size(), c.elevationObjects) << c.t << " " << c.c << " " << c.l << " " << c.tf;
  }
  // The cut and the flange above the top edge: the flange cut obliquely,
  // 12 × √(50² + 200²) / 200 = 12.37 deep.
  b.Stiff1 = {checks::Real48Value(10), checks::Real48Value(50), checks::Real48Value(200)};
  b.Stiff1Flange = {checks::Real48Value(12), checks::Real48Value(100), checks::Real48Value(0)};
  const std::vector<std::string> cut{
      "L (1005,100)-(1005,150)", "L (1005,150)-(995,150)",      "L (995,150)-(995,100)",
      "L (995,100)-(1005,100)",  "L (1050,150)-(950,150)",      "L (950,150)-(950,162.37)",
      "L (950,162.37)-(1050,162.37)", "L (1050,162.37)-(1050,150)",
  };
  EXPECT_EQ(SectionRows(b), cut);
}

TEST_F(EndDrawing, OnTheBisectorOnePlateCentredOnTheNodeAndHaunchesOnBothBars) {
  AddBar(0, 11, true, beam, beam);
  AddBar(180, 12, true, beam, beam);
  checks::TPolaczDSpaw& a = Add<checks::TPolaczDSpaw>(1, checks::kKindWeldedEnd);
  checks::TPolaczDSpaw& b = Add<checks::TPolaczDSpaw>(2, checks::kKindWeldedEnd);
  a.ForcesGiven = b.ForcesGiven = 1;
  a.BindToBar();
  b.BindToBar();
  a.Stiff1 = {checks::Real48Value(10), checks::Real48Value(50), checks::Real48Value(200)};
  a.CalculateIn(context);
  ASSERT_EQ(a.Bisector, 1);
  ASSERT_EQ(a.SupportingConnection, &b);
  ASSERT_NEAR(a.OffsetAtCalc, 5, 1e-9);
  ASSERT_NEAR(b.OffsetAtCalc, 5, 1e-9);
  const std::vector<std::string> elevation{
      // The plate, 10 thick, from 110 above the node to 110 below it.
      "L (-5,110)-(-5,-110)", "L (5,110)-(5,-110)", "L (-5,110)-(5,110)", "L (-5,-110)-(5,-110)",
      "O B '30x220x10' (0,110)->(55,165)",
      // The haunch from the plate's face 50 above the flange to 200 along it.
      "L (5,150)-(205,100)", "O B '50x10' (71.67,125)->(121.67,175)",
      // The same edge on the other bar, mirrored about the node.
      "L (-5,150)-(-205,100)",
  };
  EXPECT_EQ(ElevationRows(a), elevation);
  // In the section: the plate and its six dimensions, no face of a support.
  a.DrawnEnd = 600;
  const std::vector<std::string> section = SectionRows(a);
  EXPECT_EQ(Starting(section, 'W'), (std::vector<std::string>{
                                        "W (1015,-210)-(985,-210) 30",
                                        "W (1015,-160)-(1005,-160) 10",  // s1 = 10 beyond the flat bar's −5
                                        "W (995,-160)-(985,-160) 10",
                                        "W (1065,110)-(1065,100) 10",
                                        "W (1065,-100)-(1065,-110) 10",
                                        "W (1115,110)-(1115,-110) 220",
                                    }));
  EXPECT_EQ(Starting(section, 'L').size(), 4U + 4U);  // plate and the stiffening plate's cut

  // Another kind chosen on the other bar replaces its connection without
  // calculating this one again: the mirrored haunch is drawn on the
  // connection the node now holds, not on the object it replaced.
  auto& list = Node.Header.Connections;
  const auto at = std::find_if(list.begin(), list.end(), [&](const auto& c) { return c.get() == &b; });
  ASSERT_NE(at, list.end());
  std::unique_ptr<TPolacz0> replaced = std::move(*at);
  auto fresh = std::make_unique<checks::TPolaczDSrub>(Node, checks::kKindBoltedEnd, 2);
  fresh->ForcesGiven = 1;
  fresh->BindToBar();
  fresh->CutAngle = replaced->CutAngle;
  fresh->Offset = replaced->Offset;
  fresh->OffsetAtCalc = replaced->OffsetAtCalc;
  *at = std::move(fresh);
  replaced->OffsetAtCalc = 500;  // what a stale object could hold
  replaced->Direction = {0, 1};
  EXPECT_EQ(ElevationRows(a), elevation);
}

TEST_F(EndDrawing, RibsOfTheSupportingMemberOnlyWithItsConnectionAndWithoutBisector) {
  checks::TPolaczDSpaw& b = Beam<checks::TPolaczDSpaw>(checks::kKindWeldedEnd);
  b.KindValues = {10, 0};  // a rib g1 at the top flange only
  // The column runs down from the node: its u = −100 is the level of the
  // beam's top edge, 100 above the node; the rib's faces cross the column
  // (its v from +5 to −5) at the edge and 10 below it.
  EXPECT_EQ(ElevationRows(b), (std::vector<std::string>{"L (5,100)-(-5,100)", "L (5,90)-(-5,90)"}));
  WithoutSupport(b);
  EXPECT_TRUE(ElevationRows(b).empty());
}

// The bolted end plate on the beam: plate 95 beyond the flat bar on each
// side (200 wide), bolt columns 30 and 70 in from the side edges, rows 40
// and 100 below the top edge and 40 above the bottom edge.
class BoltedEndDrawing : public EndDrawing {
 protected:
  checks::TPolaczDSrub& Plate(double h1) {
    checks::TPolaczDSrub& b = Beam<checks::TPolaczDSrub>(checks::kKindBoltedEnd);
    WithoutSupport(b);
    b.PlateS1 = 95;
    b.PlateS2 = 95;
    b.PlateH1 = h1;
    b.PlateH2 = 0;
    b.BoltDistA = "40 60";
    b.BoltDistA2 = "40";
    b.BoltDistB = "30 40";
    b.ParseAllBoltDistances();
    b.BoltDiameterIndex = 3;
    b.BoltClassIndex = 8;
    b.HoleDiameter = 22;
    return b;
  }
};

TEST_F(BoltedEndDrawing, DimensionChainsBoltsAndTheLabelOfAFlushAndAnExtendedPlate) {
  struct Case {
    double h1;
    std::vector<std::string> dimensions;
    std::string label;
  };
  // w = 10: the width 10w below the plate, the columns 5w below; rows 5w and
  // the height 10w left of it (mirrored: x = 1000 − x), the projections 5w right.
  const std::vector<Case> cases{
      {0,
       {"W (1100,-200)-(900,-200) 200", "W (1070,-150)-(1030,-150) 40", "W (970,-150)-(930,-150) 40",
        "W (1030,-150)-(970,-150) 60", "W (1200,100)-(1200,-100) 200", "W (1150,100)-(1150,60) 40",
        "W (1150,60)-(1150,0) 60", "W (1150,-60)-(1150,-100) 40"},
       "O   'M20 - 8.8' (970,0)->(850,30)"},
      {80,
       {"W (1100,-200)-(900,-200) 200", "W (1070,-150)-(1030,-150) 40", "W (970,-150)-(930,-150) 40",
        "W (1030,-150)-(970,-150) 60", "W (850,100)-(850,180) 80", "W (1200,180)-(1200,-100) 280",
        "W (1150,180)-(1150,140) 40", "W (1150,140)-(1150,80) 60", "W (1150,-60)-(1150,-100) 40"},
       "O   'M20 - 8.8' (970,80)->(850,30)"},
  };
  for (const Case& c : cases) {
    checks::TPolaczDSrub& b = Plate(c.h1);
    const std::vector<std::string> rows = SectionRows(b);
    EXPECT_EQ(Starting(rows, 'W'), c.dimensions) << c.h1;
    EXPECT_EQ(Starting(rows, 'O'), std::vector<std::string>{c.label}) << c.h1;
    // Two columns from each side edge in three rows, each hole with its mark.
    EXPECT_EQ(Starting(rows, 'C').size(), 12U) << c.h1;
    EXPECT_EQ(Starting(rows, 'L').size(), 4U + 12U * 4U) << c.h1;
    ResetNode();
    Node.NodeNumber = jointdes::testing::kFixtureNode;
  }
}

TEST_F(BoltedEndDrawing, OmittedColumnsEmptyListsAndTheBoltsInElevation) {
  checks::TPolaczDSrub& b = Plate(0);
  b.BoltRows[0].Omitted = 2;  // the first row of side a: its dimension, no bolt
  b.BoltRows[1].Omitted = 1;  // the second: the inner pair only
  std::vector<std::string> rows = SectionRows(b);
  EXPECT_EQ(Starting(rows, 'C'), (std::vector<std::string>{"C (1030,0) 11 11", "C (970,0) 11 11", "C (1070,-60) 11 11",
                                                          "C (930,-60) 11 11", "C (1030,-60) 11 11",
                                                          "C (970,-60) 11 11"}));
  // A bolt mark: four strokes at 45° from d0/2 to d0 round the centre.
  const auto hole = std::find(rows.begin(), rows.end(), "C (1030,0) 11 11");
  ASSERT_TRUE(hole != rows.end() && hole + 1 != rows.end());
  EXPECT_EQ(*(hole + 1), "L (1037.78,7.78)-(1045.56,15.56)");

  // Without positions: the outline, its overall dimensions and the middle
  // gap of the whole width; no bolt and no label; no bolt in elevation.
  b.BoltDistA.clear();
  b.BoltDistA2.clear();
  b.BoltDistB.clear();
  b.ParseAllBoltDistances();
  rows = SectionRows(b);
  EXPECT_EQ(Starting(rows, 'W'), (std::vector<std::string>{"W (1100,-200)-(900,-200) 200",
                                                          "W (1100,-150)-(900,-150) 200",
                                                          "W (1200,100)-(1200,-100) 200"}));
  EXPECT_TRUE(Starting(rows, 'C').empty());
  EXPECT_TRUE(Starting(rows, 'O').empty());
  const std::size_t plainElevation = ElevationRows(b).size();
  EXPECT_EQ(plainElevation, 5U);  // the plate's four edges and its label

  // Each row of the elevation: a bolt d0 wide through the plate (20 thick,
  // from the cut at Offset 0) and the supporting wall behind it.
  b.BoltDistA = "40";
  b.ParseAllBoltDistances();
  b.Offset = 0;
  b.SupportWallT1 = 10;
  const std::vector<std::string> bolt = Starting(ElevationRows(b), 'L');
  EXPECT_EQ(std::vector<std::string>(bolt.end() - 4, bolt.end()),
            (std::vector<std::string>{"L (20,49)-(-10,49)", "L (-10,49)-(-10,71)", "L (-10,71)-(20,71)",
                                      "L (20,71)-(20,49)"}));
}

TEST_F(BoltedEndDrawing, OnTheBisectorTwoPlatesAndTheWeldLabelsSitFurtherOut) {
  checks::TPolaczDSrub& b = Plate(0);
  b.Bisector = 1;
  b.Offset = 0;
  // The plate 20 thick behind the cut and the other bar's plate before it;
  // no ribs on the bisector, then the three bolts.
  const std::vector<std::string> lines = Starting(ElevationRows(b), 'L');
  ASSERT_EQ(lines.size(), 7U + 3U * 4U);
  EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + 7),
            (std::vector<std::string>{"L (0,100)-(0,-100)", "L (20,100)-(20,-100)", "L (0,100)-(20,100)",
                                      "L (0,-100)-(20,-100)", "L (-20,100)-(-20,-100)", "L (0,100)-(-20,100)",
                                      "L (0,-100)-(-20,-100)"}));
  b.BoltDistA.clear();
  b.ParseAllBoltDistances();
  b.WeldInMm = 1;
  b.Welds = {Weld({-5, -100}, {-5, 100}, 4, 10)};
  // 0.8 M + 1.3 SecLeft across, 1.5 SecTop up.
  EXPECT_EQ(Starting(SectionRows(b), 'O'), (std::vector<std::string>{"O P '4' (1005,0)->(1010.5,150)"}));
}

}  // namespace
}  // namespace jointdes::drawing
