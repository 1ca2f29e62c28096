#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "designkernel/drawing_objects.h"
#include "jointdes/checks/column_base.h"
#include "jointdes/checks/column_base_1985.h"
#include "jointdes/checks/testing/column_base_drawing_fixtures.h"
#include "jointdes/drawing/connection_views.h"
#include "platform/core/recording_dc.h"

namespace jointdes::drawing {
namespace {

using checks::testing::DumpObject;
using checks::testing::Unmap;

class ColumnBaseDrawing : public ::testing::Test, public checks::testing::ColumnBaseDrawingFixture {
 protected:
  // The rows the kind's view adds after the connection base's.
  std::vector<std::string> PlanRows(TPolacz0& c) {
    DrawingList& list = Node.Drawing;
    list.Clear();
    c.TPolacz0::BuildSectionView(dc, 0);
    const std::size_t base = list.Count();
    list.Clear();
    BuildSectionView(c, dc, 0);
    return Rows(base, PlanAxes(c));
  }
  std::vector<std::string> ElevationRows(TPolacz0& c) {
    DrawingList& list = Node.Drawing;
    list.Clear();
    c.TPolacz0::BuildConnectionView();
    const std::size_t base = list.Count();
    list.Clear();
    BuildConnectionView(c);
    return Rows(base, ElevationAxes());
  }
  std::vector<std::string> Rows(std::size_t from, const Unmap& unmap) {
    std::vector<std::string> rows;
    const DrawingList& list = Node.Drawing;
    for (std::size_t i = from; i < list.Count(); ++i) rows.push_back(DumpObject(list[i], unmap));
    return rows;
  }
  // The rows of one kind letter.
  static std::vector<std::string> Only(const std::vector<std::string>& rows, char kind) {
    std::vector<std::string> out;
    for (const std::string& r : rows) {
      if (r[0] == kind) out.push_back(r);
    }
    return out;
  }

  static bool Has(const std::vector<std::string>& rows, const std::string& row) {
    return std::find(rows.begin(), rows.end(), row) != rows.end();
  }
  static std::vector<std::string> Starting(const std::vector<std::string>& rows, const std::string& prefix) {
    std::vector<std::string> out;
    for (const std::string& r : rows) {
      if (r.rfind(prefix, 0) == 0) out.push_back(r);
    }
    return out;
  }
  static std::vector<std::string> WithoutLines(const std::vector<std::string>& rows) {
    std::vector<std::string> out;
    for (const std::string& r : rows) {
      if (r[0] != 'L') out.push_back(r);
    }
    return out;
  }

  platform::RecordingDc dc;
};


// --- the plan ---

TEST_F(ColumnBaseDrawing, PlanOfAnchorsInsideThePlate) {
  checks::TPolaczPS& b = Kind7();
  const std::vector<std::string> rows = PlanRows(b);
  const std::vector<std::string> expected{
      "R (0,0) 400x600 f0",
      "R (-105,0) 10x600 f0",
      "R (105,0) 10x600 f0",
      "C (120,250) 13",
      "C (120,-250) 13",
      "C (-120,250) 13",
      "C (-120,-250) 13",
      "W (-200,-400)-(200,-400) 400",
      "W (-200,-350)-(-110,-350) 90",
      "W (-110,-350)-(-100,-350) 10",
      "W (-100,-350)-(100,-350) 200",
      "W (100,-350)-(110,-350) 10",
      "W (110,-350)-(200,-350) 90",
      "W (-120,350)-(-200,350) 80",
      "W (120,350)-(-120,350) 240",
      "W (200,350)-(120,350) 80",
      "W (-300,300)-(-300,-300) 600",
      "W (-250,300)-(-250,150) 150",
      "W (-250,150)-(-250,-150) 300",
      "W (-250,-150)-(-250,-300) 150",
      "W (250,250)-(250,300) 50",
      "W (250,-250)-(250,250) 500",
      "W (250,-300)-(250,-250) 50",
  };
  EXPECT_EQ(WithoutLines(rows), expected);
  // Each anchor is marked by four strokes right after its circle.
  ASSERT_EQ(rows.size(), expected.size() + 16);
  EXPECT_EQ(rows[4], "L (110.81,259.19)-(101.62,268.38)");

  b.AnchorEdge = 0;
  const std::vector<std::string> onEdges = PlanRows(b);
  EXPECT_EQ(onEdges[0], "R (0,0) 400x600 f0");
  EXPECT_EQ(Starting(onEdges, "C"),
            (std::vector<std::string>{"C (120,300) 13", "C (120,-300) 13", "C (-120,300) 13", "C (-120,-300) 13"}));
}

TEST_F(ColumnBaseDrawing, PlanOfBracketBase) {
  checks::TPolaczPS& b = Kind7();
  // Anchors 40 outside the plate: the channels (55 wide, 26 apart) reach
  // over the plate edge, which shows only between the inner channels.
  b.AnchorEdge = -40;
  b.AnchorHalfSpacing = 167;
  b.TrapezTopLength = 834;
  const std::vector<std::string> expected{
      "R (0,0) 400x544 f5",
      "R (0,380.5) 470x55 f4",
      "R (0,299.5) 470x55 f1",
      "R (0,340) 224x26 f10",
      "R (-228.5,340) 13x26 f10",
      "R (228.5,340) 13x26 f10",
      "R (0,-299.5) 470x55 f4",
      "R (0,-380.5) 470x55 f1",
      "R (0,-340) 224x26 f10",
      "R (-228.5,-340) 13x26 f10",
      "R (228.5,-340) 13x26 f10",
      "R (0,0) 200x300 f5",
      "R (0,0) 220x300 f5",
      "R (0,211) 220x122 f1",
      "R (0,211) 200x122 f5 s2",
      "R (0,-211) 220x122 f4",
      "R (0,-211) 200x122 f5 s2",
      "R (0,414.5) 220x13 f4",
      "R (0,414.5) 200x13 f5 s2",
      "R (0,-414.5) 220x13 f1",
      "R (0,-414.5) 200x13 f5 s2",
      "R (0,340) 220x26 f5",
      "R (0,340) 200x26 f5 s2",
      "R (0,-340) 220x26 f5",
      "R (0,-340) 200x26 f5 s2",
      "R (-167,340) 110x110 f0",
      "R (167,340) 110x110 f0",
      "R (-167,-340) 110x110 f0",
      "R (167,-340) 110x110 f0",
  };
  std::vector<std::string> rows = PlanRows(b);
  EXPECT_EQ(Starting(rows, "R"), expected);
  // The chains move out past the channels.
  EXPECT_TRUE(Has(rows, "W (-200,-508)-(200,-508) 400"));
  EXPECT_TRUE(Has(rows, "W (-443,300)-(-443,-300) 600"));
  EXPECT_TRUE(Has(rows, "W (393,-340)-(393,340) 680"));

  // A gap (210) longer than the column (200) but not than the trapezoid
  // plates' span (220): only the plates' inner faces cross it.
  b.AnchorHalfSpacing = 160;
  rows = PlanRows(b);
  EXPECT_TRUE(Has(rows, "R (0,340) 200x26 f5 s2"));
  EXPECT_TRUE(Has(rows, "R (0,-340) 200x26 f5 s2"));
  EXPECT_FALSE(Has(rows, "R (0,340) 220x26 f5"));
  b.AnchorHalfSpacing = 167;

  // Channels that clear the plate leave it whole: its sides and the two
  // ends of its edges beyond the trapezoid plates.
  b.AnchorEdge = -80;
  rows = PlanRows(b);
  EXPECT_EQ(rows[0], "R (0,0) 400x600 f5");
  EXPECT_EQ(rows[1], "R (155,0) 90x600 f10");
  EXPECT_EQ(rows[2], "R (-155,0) 90x600 f10");

  // A column that ends at the node turns the rectangles end over end: the
  // channels leave out their other long side.
  b.AnchorEdge = -40;
  NodeBar& bar = Node.Bars[static_cast<std::size_t>(b.BarIndex - 1)];
  bar.FirstNode = jointdes::testing::kFixtureNode + 100;
  bar.Cx = -bar.Cx;
  bar.Cy = -bar.Cy;
  b.BindToBar();
  rows = PlanRows(b);
  EXPECT_EQ(rows[1].substr(rows[1].size() - 3), " f1");
  EXPECT_EQ(rows[2].substr(rows[2].size() - 3), " f4");
}

TEST_F(ColumnBaseDrawing, PlanChains) {
  struct Case {
    const char* name;
    double es, w2, tp, ts;
    std::vector<std::string> chains;  // without the overall width and length
  };
  const std::vector<Case> cases{
      {"rows on the axis leave out the chain right of the plate", 300, 120, 10, 0,
       {"W (-200,-350)-(-110,-350) 90", "W (-110,-350)-(-100,-350) 10", "W (-100,-350)-(100,-350) 200",
        "W (100,-350)-(110,-350) 10", "W (110,-350)-(200,-350) 90", "W (-120,350)-(-200,350) 80",
        "W (120,350)-(-120,350) 240", "W (200,350)-(120,350) 80", "W (-250,300)-(-250,150) 150",
        "W (-250,150)-(-250,-150) 300", "W (-250,-150)-(-250,-300) 150"}},
      {"coinciding anchors leave out the chain above", 50, 0, 10, 0,
       {"W (-200,-350)-(-110,-350) 90", "W (-110,-350)-(-100,-350) 10", "W (-100,-350)-(100,-350) 200",
        "W (100,-350)-(110,-350) 10", "W (110,-350)-(200,-350) 90", "W (-250,300)-(-250,150) 150",
        "W (-250,150)-(-250,-150) 300", "W (-250,-150)-(-250,-300) 150", "W (250,250)-(250,300) 50",
        "W (250,-250)-(250,250) 500", "W (250,-300)-(250,-250) 50"}},
      {"no plates and no ribs: three links below, nothing left", 50, 120, 0, 0,
       {"W (-200,-350)-(-100,-350) 100", "W (-100,-350)-(100,-350) 200", "W (100,-350)-(200,-350) 100",
        "W (-120,350)-(-200,350) 80", "W (120,350)-(-120,350) 240", "W (200,350)-(120,350) 80",
        "W (250,250)-(250,300) 50", "W (250,-250)-(250,250) 500", "W (250,-300)-(250,-250) 50"}},
      {"ribs only: rib faces below, rib lengths left", 50, 120, 0, 12,
       {"W (-200,-350)-(-100,-350) 100", "W (-100,-350)-(-6,-350) 94", "W (-6,-350)-(6,-350) 12",
        "W (6,-350)-(100,-350) 94", "W (100,-350)-(200,-350) 100", "W (-120,350)-(-200,350) 80",
        "W (120,350)-(-120,350) 240", "W (200,350)-(120,350) 80", "W (-250,290)-(-250,150) 140",
        "W (-250,150)-(-250,-150) 300", "W (-250,-150)-(-250,-290) 140", "W (250,250)-(250,300) 50",
        "W (250,-250)-(250,250) 500", "W (250,-300)-(250,-250) 50"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ResetNode();
    Node.NodeNumber = jointdes::testing::kFixtureNode;
    checks::TPolaczPS& b = Kind7();
    b.AnchorEdge = c.es;
    b.AnchorHalfSpacing = c.w2;
    b.TrapezT = c.tp;
    b.RibT = c.ts;
    b.RibLength = 140;
    std::vector<std::string> chains = Starting(PlanRows(b), "W");
    ASSERT_GE(chains.size(), 2U);
    EXPECT_EQ(chains.front(), "W (-200,-400)-(200,-400) 400");
    chains.erase(chains.begin());
    const auto overall = std::find(chains.begin(), chains.end(), "W (-300,300)-(-300,-300) 600");
    ASSERT_NE(overall, chains.end());
    chains.erase(overall);
    EXPECT_EQ(chains, c.chains);
  }
}

TEST_F(ColumnBaseDrawing, PinnedBaseHasTwoAnchorsOnTheAxis) {
  checks::TPolaczPS& b = Kind7();
  b.Pinned = 1;
  for (const int perRow : {1, 2}) {
    b.AnchorsPerRow = perRow;
    EXPECT_EQ(Starting(PlanRows(b), "C"), (std::vector<std::string>{"C (120,0) 13", "C (-120,0) 13"}));
  }
  b.Pinned = 0;
  b.AnchorsPerRow = 1;
  EXPECT_EQ(Starting(PlanRows(b), "C"), (std::vector<std::string>{"C (120,250) 13", "C (120,-250) 13"}));
}

TEST_F(ColumnBaseDrawing, WeldLabels) {
  checks::TPolaczPS& b = Kind7();
  auto weld = [](Point2 p, Point2 q, double throat) {
    checks::BaseWeld w;
    w.Weld.Kind = kWeldStraight;
    w.Weld.Start = p;
    w.Weld.End = q;
    w.Throat = throat;
    w.WallT = 10;
    return w;
  };
  // The two faces of a wall 10 thick with 12 long welds of throat 5, and a
  // weld shorter than its throat on the inner face.
  const checks::BaseWeld outer = weld({100, -6}, {100, 6}, 5);
  const checks::BaseWeld inner = weld({90, -6}, {90, 6}, 5);
  const checks::BaseWeld stub = weld({90, -6}, {90, -2}, 5);
  const checks::BaseWeld none = weld({-100, -150}, {-100, 150}, 0);
  struct Case {
    const char* name;
    bool inMm;
    std::vector<checks::BaseWeld> welds;
    std::vector<std::string> labels;
  };
  // The label sits at 1.2 × (plate edge or section top) + 0.8 × the weld's
  // middle, pushed 5 units further out.
  const std::vector<Case> cases{
      {"one face only", false, {outer}, {"O P '5' '' (100,0)->(370,230)"}},
      {"the first of two faces carries both", false, {outer, inner}, {"O D '5' '' (100,0)->(370,230)"}},
      {"a short twin before it takes the label away", false, {stub, outer}, {}},
      {"a short twin after it leaves it", false, {outer, stub}, {"O D '5' '' (100,0)->(370,230)"}},
      {"one label for all: the first weld that can carry it", true, {none, stub, inner, outer},
       {"O D '5' '' (90,0)->(362,230)"}},
      {"one label for all, no throat anywhere", true, {none}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    b.WeldHInMm = c.inMm ? 1 : 0;
    b.Welds = c.welds;
    EXPECT_EQ(Starting(PlanRows(b), "O"), c.labels);
  }
}

TEST_F(ColumnBaseDrawing, PlanOfKind6HasTwoDimensionLines) {
  checks::TPolaczPSo& b = Kind6();
  std::vector<std::string> rows = PlanRows(b);
  EXPECT_EQ(Starting(rows, "W"),
            (std::vector<std::string>{"W (-200,-350)-(200,-350) 400", "W (-250,300)-(-250,-300) 600"}));
  EXPECT_EQ(rows[0], "R (0,0) 400x600 f0");
  // Outside the plate both lines move out past the channels.
  b.AnchorEdge = -40;
  b.AnchorHalfSpacing = 167;
  rows = PlanRows(b);
  EXPECT_EQ(Starting(rows, "W"),
            (std::vector<std::string>{"W (-200,-458)-(200,-458) 400", "W (-272,300)-(-272,-300) 600"}));
  // Its weld labels stay where the weighting puts them.
  b.AnchorEdge = 50;
  b.WeldHInMm = 0;
  checks::BaseWeld w;
  w.Weld.Start = {100, -150};
  w.Weld.End = {100, 150};
  w.Throat = 5;
  w.WallT = 10;
  b.Welds = {w};
  EXPECT_EQ(Starting(PlanRows(b), "O"), (std::vector<std::string>{"O P '5' '' (100,0)->(320,180)"}));
}


// --- the elevation and its anchors ---

TEST_F(ColumnBaseDrawing, ElevationWithTrapezPlatesAndAnchorsInside) {
  checks::TPolaczPS& b = Kind7();
  const std::vector<std::string> expected{
      // the column walls behind the front plate, dotted up to its top
      "L (0,150)-(200,150) s2",
      "L (0,-150)-(200,-150) s2",
      "R (-10,0) 20x600 f0",
      // the foundation top (uF = −70) with a gap of d at each anchor
      "L (-70,350)-(-70,262) c32896",
      "L (-70,238)-(-70,-238) c32896",
      "L (-70,-350)-(-70,-262) c32896",
      // the front trapezoid plate: a foot of 20 at each bottom corner
      "L (0,300)-(20,300)",
      "L (20,300)-(200,150)",
      "L (200,150)-(200,-150)",
      "L (200,-150)-(20,-300)",
      "L (20,-300)-(0,-300)",
      // the anchor at vT − es: shaft, hook bent away from the column, washer,
      // nut and end dotted behind the plate
      "L (-20,262)-(-670,262)",
      "L (-20,238)-(-670,238)",
      "A (-670,208) 30 -0.1..180.1",
      "A (-670,208) 54 -0.1..180.1",
      "R (-634,166) 72x24 f8",
      "R (4,250) 8x60 f0 s2",
      "R (17.6,250) 19.2x48 f8 s2",
      "R (17.6,250) 19.2x28.8 f10 s2",
      "R (43.6,250) 32.8x24 f8 s2",
      // the anchor at vB + es bends the other way
      "L (-20,-238)-(-670,-238)",
      "L (-20,-262)-(-670,-262)",
      "A (-670,-208) 30 -0.1..180.1",
      "A (-670,-208) 54 -0.1..180.1",
      "R (-634,-166) 72x24 f8",
      "R (4,-250) 8x60 f0 s2",
      "R (17.6,-250) 19.2x48 f8 s2",
      "R (17.6,-250) 19.2x28.8 f10 s2",
      "R (43.6,-250) 32.8x24 f8 s2",
      "O   '' 'd=24' (-370,250)->(-418,202)",
      "W (0,-400)-(-20,-400) 20",
      "W (200,-400)-(0,-400) 200",
      "W (-70,338)-(-20,338) 50",
      "W (-670,338)-(-70,338) 600",
      "O B '' '10x200' (100,225)->(150,300)",
  };
  EXPECT_EQ(ElevationRows(b), expected);
  // The solid wall lines of the column now start at the plate's top.
  const std::vector<std::string> all = Rows(0, ElevationAxes());
  EXPECT_TRUE(Has(all, "L (200,150)-(400,150)"));
  EXPECT_TRUE(Has(all, "L (200,-150)-(400,-150)"));
}

TEST_F(ColumnBaseDrawing, ElevationWithoutPlatesOrRibs) {
  checks::TPolaczPS& b = Kind7();
  b.TrapezT = 0;
  const std::vector<std::string> rows = ElevationRows(b);
  for (const std::string& r : rows) EXPECT_EQ(r.find(" s2"), std::string::npos) << r;
  EXPECT_EQ(Starting(rows, "W"), (std::vector<std::string>{"W (0,-400)-(-20,-400) 20", "W (-70,338)-(-20,338) 50",
                                                           "W (-670,338)-(-70,338) 600"}));
  EXPECT_EQ(Starting(rows, "O"), (std::vector<std::string>{"O   '' 'd=24' (-370,250)->(-418,202)"}));
  EXPECT_EQ(rows[0], "R (-10,0) 20x600 f0");
  EXPECT_TRUE(Has(rows, "R (4,250) 8x60 f0"));

  // Ribs stand in for the plates in the outline, the chain and the label.
  b.RibT = 12;
  b.RibLength = 140;
  b.RibH = 180;
  const std::vector<std::string> ribbed = ElevationRows(b);
  const std::vector<std::string> ribs{"L (0,290)-(20,290)",    "L (20,290)-(180,170)",   "L (180,170)-(180,150)",
                                      "L (180,-150)-(180,-170)", "L (180,-170)-(20,-290)", "L (20,-290)-(0,-290)"};
  for (const std::string& r : ribs) EXPECT_TRUE(Has(ribbed, r)) << r;
  EXPECT_TRUE(Has(ribbed, "W (180,-400)-(0,-400) 180"));
  EXPECT_TRUE(Has(ribbed, "O B '' '12x180' (90,225)->(135,300)"));
}

TEST_F(ColumnBaseDrawing, ElevationOfBracketBase) {
  checks::TPolaczPS& b = Kind7();
  b.AnchorEdge = -40;
  b.AnchorHalfSpacing = 167;
  b.TrapezTopLength = 834;
  const std::vector<std::string> rows = ElevationRows(b);
  const std::vector<std::string> expected{
      "L (0,150)-(200,150) s2",
      "L (0,-150)-(200,-150) s2",
      "R (-10,0) 20x600 f0",
      // the foundation top only between the anchors
      "L (-70,328)-(-70,-328) c32896",
      // sloping edges open where the anchors (d 24 at v ±340) pass
      "L (0,300)-(43.08,328)",
      "L (80,352)-(180,417)",
      "L (180,417)-(200,417)",
      "L (200,417)-(200,-417)",
      "L (200,-417)-(180,-417)",
      "L (43.08,-328)-(0,-300)",
      "L (180,-417)-(80,-352)",
      // the bracket top plates, 16 thick
      "R (208,283.5) 16x267 f0",
      "R (208,-283.5) 16x267 f0",
  };
  ASSERT_GE(rows.size(), expected.size());
  EXPECT_EQ(std::vector<std::string>(rows.begin(), rows.begin() + static_cast<std::ptrdiff_t>(expected.size())),
            expected);
  // Four channels of ten edges each, back to back at each anchor: the
  // first one's web at v = 352, its flanges out to 407, u from 216 to 336.
  EXPECT_EQ(rows[13], "L (225,359)-(225,354.5)");
  EXPECT_TRUE(Has(rows, "L (216,352)-(336,352)"));
  EXPECT_TRUE(Has(rows, "L (336,328)-(216,328)"));
  EXPECT_TRUE(Has(rows, "L (216,-328)-(336,-328)"));
  EXPECT_TRUE(Has(rows, "L (336,-352)-(216,-352)"));
  EXPECT_EQ(rows[13 + 40], "O   'U 120' '' (225,379.5)->(285,434.5)");
  // The anchor starts under the bracket plate; nut and washer sit on a
  // plate 10 thick and 2 bC wide over the channels, all solid.
  const std::vector<std::string> anchor{
      "L (200,352)-(-670,352)",       "L (200,328)-(-670,328)",        "A (-670,298) 30 -0.1..180.1",
      "A (-670,298) 54 -0.1..180.1", "R (-634,256) 72x24 f8",         "R (341,340) 10x110 f0",
      "R (350,340) 8x60 f0",         "R (363.6,340) 19.2x48 f8",      "R (363.6,340) 19.2x28.8 f10",
      "R (389.6,340) 32.8x24 f8",
  };
  EXPECT_EQ(std::vector<std::string>(rows.begin() + 54, rows.begin() + 64), anchor);
  // The chains and the plate label move out past the channels.
  EXPECT_EQ(Starting(rows, "W"), (std::vector<std::string>{"W (0,-507)-(-20,-507) 20", "W (200,-507)-(0,-507) 200",
                                                           "W (-70,428)-(-20,428) 50", "W (-670,428)-(-70,428) 600"}));
  EXPECT_EQ(rows.back(), "O B '' '10x200' (100,225)->(150,507)");

  // An anchor whose ray misses the sloping edge leaves it whole.
  b.TrapezLength = 300;
  b.TrapezTopLength = 360;
  const std::vector<std::string> narrow = ElevationRows(b);
  EXPECT_TRUE(Has(narrow, "L (0,150)-(180,180)"));
  EXPECT_TRUE(Has(narrow, "L (180,-180)-(0,-150)"));
}

TEST_F(ColumnBaseDrawing, ElevationEdgeCasesOfTheAnchorRows) {
  checks::TPolaczPS& b = Kind7();
  // Anchors a little outside the plate edge: the plate narrows by the part
  // of the hole that would stand out.
  b.AnchorEdge = -5;
  EXPECT_EQ(ElevationRows(b)[2], "R (-10,0) 20x586 f0");

  // Rows on the axis: no middle piece of the foundation line.
  b.AnchorEdge = 300;
  std::vector<std::string> rows = ElevationRows(b);
  std::vector<std::string> ground{"L (-70,350)-(-70,12) c32896", "L (-70,-350)-(-70,-12) c32896"};
  EXPECT_EQ(Starting(rows, "L (-70,"), ground);

  // A pinned base: one anchor on the axis, one gap, solid washer and nut
  // even behind the trapezoid plates, the hook bent towards −v.
  b.AnchorEdge = 50;
  b.Pinned = 1;
  rows = ElevationRows(b);
  EXPECT_EQ(Starting(rows, "L (-70,"), ground);
  EXPECT_EQ(Starting(rows, "A"),
            (std::vector<std::string>{"A (-670,-42) 30 -0.1..180.1", "A (-670,-42) 54 -0.1..180.1"}));
  EXPECT_TRUE(Has(rows, "R (4,0) 8x60 f0"));
  EXPECT_TRUE(Has(rows, "R (43.6,0) 32.8x24 f8"));
  EXPECT_TRUE(Has(rows, "O   '' 'd=24' (-370,0)->(-418,-48)"));
}

TEST_F(ColumnBaseDrawing, AnchorEndsByType) {
  checks::TPolaczPS& b = Kind7();
  b.TrapezT = 0;
  // Anchor plate 20 x 100 with its two ribs; the rows start after the plate
  // and the three pieces of the foundation line.
  b.AnchorType = 1;
  std::vector<std::string> rows = ElevationRows(b);
  const std::vector<std::string> plate{
      "L (-20,262)-(-670,262)",   "L (-20,238)-(-670,238)",   "R (-680,250) 20x100 f0",
      "L (-670,300)-(-650,300)",  "L (-650,300)-(-600,272)",  "L (-600,272)-(-600,262)",
      "L (-670,200)-(-650,200)",  "L (-650,200)-(-600,228)",  "L (-600,228)-(-600,238)",
  };
  EXPECT_EQ(std::vector<std::string>(rows.begin() + 4, rows.begin() + 13), plate);
  EXPECT_EQ(Starting(rows, "O B"), (std::vector<std::string>{"O B '' '20x100x100' (-680,225)->(-630,175)"}));
  // Hammer head: the shaft stops at uE − hC, the head d below it between
  // two channels whose webs stand d0 apart.
  b.AnchorType = 2;
  rows = ElevationRows(b);
  const std::vector<std::string> hammer{
      "L (-20,262)-(-790,262)",   "L (-20,238)-(-790,238)",   "L (-790,286)-(-814,286)",
      "L (-790,214)-(-814,214)",  "L (-814,286)-(-814,214)",  "L (-790,286)-(-790,214)",
  };
  EXPECT_EQ(std::vector<std::string>(rows.begin() + 4, rows.begin() + 10), hammer);
  EXPECT_TRUE(Has(rows, "L (-790,263)-(-670,263)"));
  EXPECT_TRUE(Has(rows, "L (-670,237)-(-790,237)"));
  EXPECT_EQ(Starting(rows, "O  ").front(), "O   '' 'U 120' (-661,210.5)->(-601,155.5)");
  // The chain beside the outer anchor moves out by the channel.
  EXPECT_TRUE(Has(rows, "W (-70,393)-(-20,393) 50"));
}

TEST_F(ColumnBaseDrawing, ElevationOfKind6) {
  checks::TPolaczPSo& b = Kind6();
  b.TrapezT = 0;
  // Hook bolt index 8 (M24): "F24"; the plate height dimension and label
  // stay without plates.
  std::vector<std::string> rows = ElevationRows(b);
  EXPECT_TRUE(Has(rows, "W (200,-400)-(0,-400) 200"));
  EXPECT_EQ(rows.back(), "O B '' '0x200' (100,225)->(150,300)");
  EXPECT_EQ(Starting(rows, "O  "), (std::vector<std::string>{"O   '' 'F24' (-" +
                                                              checks::testing::DumpNum(70 + checks::AnchorageDepthLz(8) / 2) + ",250)->(-" +
                                                              checks::testing::DumpNum(70 + checks::AnchorageDepthLz(8) / 2 + 48) +
                                                              ",202)"}));
  // Plate anchor: a nut under the plate instead of ribs, a label of two numbers.
  b.AnchorIndex = 12;
  b.AnchorPlateT1 = 20;
  const double uE = -70 - checks::AnchorageDepthLz(12);
  rows = ElevationRows(b);
  EXPECT_TRUE(Has(rows, "R (" + checks::testing::DumpNum(uE - 10) + ",250) 20x100 f0"));
  EXPECT_TRUE(Has(rows, "R (" + checks::testing::DumpNum(uE - 32) + ",250) 24x24 f2"));
  EXPECT_TRUE(Has(rows, "O B '' '20x100' (" + checks::testing::DumpNum(uE - 10) + ",225)->(" + checks::testing::DumpNum(uE + 40) +
                            ",175)"));
  EXPECT_EQ(Starting(rows, "O  ").front().substr(0, 13), "O   '' 'P24' ");
  // Hammer head: the shaft runs to the head's bottom, 2d below uE, and the
  // head's top edge is open where the shaft enters.
  b.AnchorIndex = 22;
  const double uH = -70 - checks::AnchorageDepthLz(22);
  rows = ElevationRows(b);
  const std::string top = checks::testing::DumpNum(uH);
  const std::string bottom = checks::testing::DumpNum(uH - 48);
  EXPECT_TRUE(Has(rows, "L (-20,262)-(" + bottom + ",262)"));
  EXPECT_TRUE(Has(rows, "L (" + top + ",286)-(" + top + ",262)"));
  EXPECT_TRUE(Has(rows, "L (" + top + ",238)-(" + top + ",214)"));
  EXPECT_TRUE(Has(rows, "L (" + bottom + ",286)-(" + bottom + ",214)"));
  EXPECT_EQ(Starting(rows, "O  ").back().substr(0, 13), "O   '' 'T24' ");
  EXPECT_TRUE(Has(rows, "W (-70,393)-(-20,393) 50"));
}

TEST_F(ColumnBaseDrawing, DrawingExtentHoldsEveryObject) {
  auto check = [this](const char* name) {
    SCOPED_TRACE(name);
    const DrawingList& list = Node.Drawing;
    double xmin = 0, xmax = 0, ymax = 0, ymin = 0;
    designkernel::DrawingExtent(&list, dc, xmin, xmax, ymax, ymin);
    ASSERT_GT(list.Count(), 0U);
    for (const auto& object : list) {
      double x1 = INFINITY, x2 = -INFINITY, y2 = -INFINITY, y1 = INFINITY;
      object->Extent(dc, x1, x2, y2, y1);
      EXPECT_LE(xmin, x1);
      EXPECT_GE(xmax, x2);
      EXPECT_LE(ymin, y1);
      EXPECT_GE(ymax, y2);
    }
  };
  checks::TPolaczPS& b = Kind7();
  PlanRows(b);
  check("plan");
  ElevationRows(b);
  check("elevation");
  b.AnchorEdge = -40;
  b.AnchorHalfSpacing = 167;
  b.TrapezTopLength = 834;
  b.AnchorType = 2;
  PlanRows(b);
  check("bracket plan");
  ElevationRows(b);
  check("bracket elevation");
  checks::TPolaczPSo& o = Kind6();
  Node.CurrentBar = o.BarIndex;
  PlanRows(o);
  check("kind 6 plan");
  ElevationRows(o);
  check("kind 6 elevation");
}

}  // namespace
}  // namespace jointdes::drawing
