/*
 * Checks, as text, what a column base draws in plan on top of what its connection base draws. A
 * test sets a few inputs on a base of kind 7 or 6, has PlanRows build the view, and compares the
 * rows or the ones with a given prefix. All drawing goes to the one list of the current connection
 * node, so the helpers clear it before each build. The expected coordinates follow from a plate
 * 400 by 600 and a section 200 by 300, both centred on the origin, so they can be worked out by
 * hand.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "designkernel/drawing_objects.h"
#include "jointdes/kinds/column_base.h"
#include "jointdes/kinds/column_base_1985.h"
#include "jointdes/kinds/column_base_drawing.h"
#include "jointdes/kinds/testing/column_base_drawing_fixtures.h"
#include "platform/core/recording_dc.h"

namespace jointdes::kinds {
namespace {

using testing::DumpObject;
using testing::Unmap;

// The first letter of a row tells the object: R a rectangle given by its centre and size, C a
// circle, L a line, W a dimension with its length last, O a weld label. The helpers below filter
// on that letter or on a longer prefix.
class ColumnBaseDrawing : public ::testing::Test, public testing::ColumnBaseDrawingFixture {
 protected:
  // The rows the kind's view adds after the connection base's.
  std::vector<std::string> PlanRows(TPolacz0& c) {
    // The view is built twice. The qualified call skips virtual dispatch and draws the base
    // class's part alone, which gives the number of objects to drop from the full view. This holds
    // as long as the derived view draws the base's part first and with the same number of objects.
    DrawingList& list = CurrentConnectionNode().Drawing;
    list.Clear();
    c.TPolacz0::BuildSectionView(dc, 0);
    const std::size_t base = list.Count();
    list.Clear();
    c.BuildSectionView(dc, 0);
    return Rows(base, PlanAxes(c));
  }
  std::vector<std::string> ElevationRows(TPolacz0& c) {
    DrawingList& list = CurrentConnectionNode().Drawing;
    list.Clear();
    c.TPolacz0::BuildConnectionView();
    const std::size_t base = list.Count();
    list.Clear();
    c.BuildConnectionView();
    return Rows(base, ElevationAxes());
  }
  static std::vector<std::string> Rows(std::size_t from, const Unmap& unmap) {
    std::vector<std::string> rows;
    const DrawingList& list = CurrentConnectionNode().Drawing;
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
  // Comparing the result of rfind at position 0 with 0 accepts a match at the start of the row and
  // nowhere else.
  static std::vector<std::string> Starting(const std::vector<std::string>& rows, const std::string& prefix) {
    std::vector<std::string> out;
    for (const std::string& r : rows) {
      if (r.rfind(prefix, 0) == 0) out.push_back(r);
    }
    return out;
  }
  // Takes out the strokes at the anchors, so that a full list can be compared without spelling out
  // four lines for each circle.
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
  // The plate's edges lie at x = ±200 and y = ±300, and anchors 50 inside the edge come to y =
  // ±250. The two plates 10 thick stand against the section's sides, from 100 to 110, hence
  // centres at ±105. Each chain must add up to its side: below 90 + 10 + 200 + 10 + 90 = 400, on
  // the left 150 + 300 + 150 = 600.
  TPolaczPS& b = Kind7();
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
  // Rows 0 to 2 are the plate and the two side plates and row 3 is the first circle, so row 4 is
  // its first stroke. It runs along the diagonal from the circle to twice its radius: 13/√2 = 9.19
  // gives 120 - 9.19 = 110.81, and 26/√2 = 18.38 gives 101.62.
  EXPECT_EQ(rows[4], "L (110.81,259.19)-(101.62,268.38)");

  // An edge distance of 0 still counts as inside: the plate stays whole and the anchors sit on its
  // edge at y = ±300.
  b.AnchorEdge = 0;
  const std::vector<std::string> onEdges = PlanRows(b);
  EXPECT_EQ(onEdges[0], "R (0,0) 400x600 f0");
  EXPECT_EQ(Starting(onEdges, "C"),
            (std::vector<std::string>{"C (120,300) 13", "C (120,-300) 13", "C (-120,300) 13", "C (-120,-300) 13"}));
}

TEST_F(ColumnBaseDrawing, PlanOfBracketBase) {
  TPolaczPS& b = Kind7();
  // Anchors 40 outside the plate: the channels (55 wide, 26 apart) reach
  // over the plate edge, which shows only between the inner channels.
  b.AnchorEdge = -40;
  // A negative edge distance puts the anchors at 300 + 40 = 340. Half the gap and half a channel
  // further in, the inner channel is centred at 340 - 13 - 27.5 = 299.5 and begins at 272, so 2 ×
  // 272 = 544 of the plate shows. The squares of 110 at x = ±167 cover 112 to 222, which cuts the
  // gap into a middle piece of 224 and two ends of 13.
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
  // The outer channel ends at 340 + 13 + 55 = 408, and the overall width is drawn 100 beyond it,
  // at 508. With the anchors off the plate, the chain on the right is a single link between the
  // rows, 2 × 340 = 680.
  EXPECT_TRUE(Has(rows, "W (-443,300)-(-443,-300) 600"));
  EXPECT_TRUE(Has(rows, "W (393,-340)-(393,340) 680"));

  // Channels that clear the plate leave it whole: its sides and the two
  // ends of its edges beyond the trapezoid plates.
  b.AnchorEdge = -80;
  // The anchors are now at 380 and the inner channel begins at 380 - 13 - 55 = 312, past the
  // plate's edge at 300. The free strips run from the side plates at 110 to the edge at 200, so
  // they are 90 wide and centred at 155.
  rows = PlanRows(b);
  EXPECT_EQ(rows[0], "R (0,0) 400x600 f5");
  EXPECT_EQ(rows[1], "R (155,0) 90x600 f10");
  EXPECT_EQ(rows[2], "R (-155,0) 90x600 f10");
}

TEST_F(ColumnBaseDrawing, PlanChains) {
  // The four numbers go into AnchorEdge, AnchorHalfSpacing, TrapezT and RibT, in that order. An
  // edge distance of 300 brings both anchor rows to y = 300 - 300 = 0, and a half spacing of 0
  // makes the anchors of a row coincide.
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
    // Every case starts from an empty node, so neither the connection nor the drawing of the case
    // before can leak in. The node number has to be set again after the reset.
    ResetConnectionNode();
    CurrentConnectionNode().NodeNumber = jointdes::testing::kFixtureNode;
    TPolaczPS& b = Kind7();
    b.AnchorEdge = c.es;
    b.AnchorHalfSpacing = c.w2;
    b.TrapezT = c.tp;
    b.RibT = c.ts;
    // Given in every case but seen only where the ribs stand without side plates: the left chain
    // then ends at 150 + 140 = 290 and not at the plate's edge.
    b.RibLength = 140;
    std::vector<std::string> chains = Starting(PlanRows(b), "W");
    // The two overall dimensions are common to all cases and are checked and taken out here. The
    // assertions must stop the test, since front() on an empty vector and erase() at end() are
    // undefined.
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
  TPolaczPS& b = Kind7();
  // A pinned base ignores the number per row: both values give the same pair at y = 0. Without the
  // flag, one anchor per row leaves the two at x = 120.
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
  TPolaczPS& b = Kind7();
  auto weld = [](Point2 p, Point2 q, double throat) {
    BaseWeld w;
    w.Weld.Kind = kWeldStraight;
    w.Weld.Start = p;
    w.Weld.End = q;
    w.Throat = throat;
    w.WallT = 10;
    return w;
  };
  // The two faces of a wall 10 thick with 12 long welds of throat 5, and a
  // weld shorter than its throat on the inner face.
  const BaseWeld outer = weld({100, -6}, {100, 6}, 5);
  // This face is 10 from the outer one, the same as WallT, which is what makes the two welds a
  // pair. For the outer weld the label comes to x = 1.2 × 200 + 0.8 × 100 + 50 = 370 and y = 1.2 ×
  // 150 + 50 = 230; for the inner one x is 240 + 72 + 50 = 362.
  const BaseWeld inner = weld({90, -6}, {90, 6}, 5);
  // Only 4 long against a throat of 5, so it cannot carry a label itself, yet it still counts as
  // the twin of the outer weld.
  const BaseWeld stub = weld({90, -6}, {90, -2}, 5);
  const BaseWeld none = weld({-100, -150}, {-100, 150}, 0);
  struct Case {
    const char* name;
    bool inMm;
    std::vector<BaseWeld> welds;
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
    // The flag switches between labels judged weld by weld and a single label for the whole base.
    // In the second mode the weld without a throat and the short one are passed over until one
    // fits.
    b.WeldHInMm = c.inMm ? 1 : 0;
    b.Welds = c.welds;
    EXPECT_EQ(Starting(PlanRows(b), "O"), c.labels);
  }
}

TEST_F(ColumnBaseDrawing, PlanOfKind6HasTwoDimensionLines) {
  TPolaczPSo& b = Kind6();
  std::vector<std::string> rows = PlanRows(b);
  EXPECT_EQ(Starting(rows, "W"),
            (std::vector<std::string>{"W (-200,-350)-(200,-350) 400", "W (-250,300)-(-250,-300) 600"}));
  EXPECT_EQ(rows[0], "R (0,0) 400x600 f0");
  // Outside the plate both lines move out past the channels.
  b.AnchorEdge = -40;
  // The outer channel again ends at 408, but this kind draws its width 50 beyond it, at 458, as it
  // has one line on that side and no chain.
  b.AnchorHalfSpacing = 167;
  rows = PlanRows(b);
  EXPECT_EQ(Starting(rows, "W"),
            (std::vector<std::string>{"W (-200,-458)-(200,-458) 400", "W (-272,300)-(-272,-300) 600"}));
  // Its weld labels stay where the weighting puts them.
  b.AnchorEdge = 50;
  // Labels weld by weld again. The same weighting gives 240 + 80 = 320 and 180, without the push
  // of 50 that kind 7 adds.
  b.WeldHInMm = 0;
  BaseWeld w;
  w.Weld.Start = {100, -150};
  w.Weld.End = {100, 150};
  w.Throat = 5;
  w.WallT = 10;
  b.Welds = {w};
  EXPECT_EQ(Starting(PlanRows(b), "O"), (std::vector<std::string>{"O P '5' '' (100,0)->(320,180)"}));
}

}  // namespace
}  // namespace jointdes::kinds
