/*
 * Checks the connection base class on a hand-made node whose bars, tube sections and linear result
 * source give numbers that can be worked out on paper. A connection is made for a 1-based bar
 * index, bound to that bar, and then asked for its clearance, its views or its supporting bar.
 * BindToBar fills direction, box, contour and forces, which the geometry and drawing steps read,
 * so it has to run before them. Views are appended to the drawing list of the node, where the
 * tests count and measure the objects. The last part covers the table that picks the class built
 * for a kind.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <set>

#include "jointdes/model/connection_base.h"
#include "jointdes/model/testing/connection_fixtures.h"
#include "platform/core/recording_dc.h"

namespace jointdes {
namespace {

namespace dk = designkernel;

// Compares within 1e-12, since a value such as 4 - 0.2 need not equal the literal 3.8 bit for bit.
// The ASSERT on the sizes leaves this helper but not the calling test, which carries on after the
// call.
void ExpectNearAll(const std::vector<double>& actual, const std::vector<double>& expected) {
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t i = 0; i < actual.size(); ++i) EXPECT_NEAR(actual[i], expected[i], 1e-12) << i;
}

class ConnectionBase : public ::testing::Test {
 protected:
  // gtest builds a new fixture object for each test, so bars, connections and recorded requests
  // start out empty.
  testing::ConnectionNodeFixture node;
};

// --- the supporting bar ---

struct SupportCase {
  const char* name;
  // Degrees at which the bars leave the node; the bar with index i has angles[i - 1].
  std::vector<double> angles;
  // This and the expected value are 1-based indices into the node's bars, not bar numbers.
  std::int32_t bar;       // whose supporting bar is sought
  std::int32_t expected;  // supporting bar found
};

class SupportingBar : public ::testing::TestWithParam<SupportCase> {
 protected:
  testing::ConnectionNodeFixture node;
};

TEST_P(SupportingBar, FollowsThePasses) {
  const SupportCase& c = GetParam();
  node.AddSection(testing::TubeSection(100, 5));
  // Bar numbers run from 11 while indices run from 1, so a search that mixed the two up could not
  // give the expected values.
  for (std::size_t i = 0; i < c.angles.size(); ++i) node.AddBar(c.angles[i], static_cast<std::int32_t>(11 + i));
  for (std::size_t i = 0; i < c.angles.size(); ++i) node.AddConnection(0, static_cast<std::int32_t>(i + 1));
  TPolacz0& connection = *FindConnectionOfBar(node.Node, c.bar);
  // The search runs because no supporting bar was set on this connection; one set beforehand would
  // be kept.
  connection.FindSupportingBar();
  EXPECT_EQ(connection.SupportingBar, c.expected);
}

// The names become part of the test names, so gtest allows only letters, digits and underscores in
// them. The last two cases are one node seen from two bars: at 45, 60 and 75 degrees no pass finds
// a match and the answer is bar 1, even when bar 1 itself is asking.
INSTANTIATE_TEST_SUITE_P(
    Cases, SupportingBar,
    ::testing::Values(SupportCase{"TwoBarsFirst", {0, 90}, 1, 2}, SupportCase{"TwoBarsSecond", {0, 90}, 2, 1},
                      // A column going up: nothing points down, the second pass takes the first beam.
                      SupportCase{"ColumnOverTwoBeams", {90, 0, 180}, 1, 2},
                      // A beam with a column going down: the first pass.
                      SupportCase{"BeamOnColumnBelow", {0, 180, -90}, 1, 3},
                      // |10| - 90 <= 30 lets the bar at 20 degrees carry the one at 10.
                      SupportCase{"NearlyParallelBars", {10, 20, 100}, 1, 2},
                      // A beam meeting a column going up only: the third pass.
                      SupportCase{"BeamUnderColumn", {0, 90, 45}, 1, 2},
                      SupportCase{"NothingQualifiesOther", {45, 60, 75}, 2, 1},
                      SupportCase{"NothingQualifiesItself", {45, 60, 75}, 1, 1}),
    [](const ::testing::TestParamInfo<SupportCase>& info) { return info.param.name; });

// With one bar there is nothing to lean on, so the index stays 0 and the pointer null. After two
// more bars arrive, a value of 3 set by hand survives the search: a nonzero SupportingBar counts
// as already decided.
TEST_F(ConnectionBase, SupportingBarKeptWhenSetAndNoneAtASingleBar) {
  node.AddSection(testing::TubeSection(100, 5));
  node.AddBar(0, 11);
  TPolacz0& lonely = node.AddConnection(0, 1);
  lonely.FindSupportingBar();
  EXPECT_EQ(lonely.SupportingBar, 0);
  EXPECT_EQ(lonely.SupportingConnection, nullptr);

  node.AddBar(90, 12);
  node.AddBar(180, 13);
  lonely.SupportingBar = 3;
  lonely.FindSupportingBar();
  EXPECT_EQ(lonely.SupportingBar, 3);
}

// Besides the index, the search fills the pointer to the supporting bar's connection. `first`
// stays valid while the list grows, because the list holds pointers to the connections and not the
// connections themselves.
TEST_F(ConnectionBase, NoQualifyingBarFallsBackToBarOneAndItsConnection) {
  node.AddSection(testing::TubeSection(100, 5));
  for (double a : {45.0, 60.0, 75.0}) node.AddBar(a, 20 + static_cast<int>(a));
  TPolacz0& first = node.AddConnection(0, 1);
  TPolacz0& second = node.AddConnection(0, 2);
  second.FindSupportingBar();
  EXPECT_EQ(second.SupportingBar, 1);
  EXPECT_EQ(second.SupportingConnection, &first);
}

// --- binding to the bar ---

TEST_F(ConnectionBase, BarStartingAtTheNodeCopiesDirectionBoxAndTakesForcesAtTheOffset) {
  // A box that is lopsided in both axes, so that swapped or mirrored extents would show up in the
  // comparison below.
  auto section = testing::TubeSection(100, 5);
  section->MinX = -10;
  section->MaxX = 30;
  section->MinY = -60;
  section->MaxY = 20;
  // The two ends get equal tubes under different table numbers; SectionIndex then tells which end
  // the binding looked at.
  const int here = node.AddSection(std::move(section));
  const int far = node.AddSection(testing::TubeSection(100, 5));
  node.AddBar(30, 17, true, here, far);
  TPolacz0& c = node.AddConnection(0, 1);
  c.Offset = 200;
  c.BindToBar();

  EXPECT_NEAR(c.Direction.x, std::cos(30 * framecalc::kernel::kDegToRad), 1e-12);
  EXPECT_NEAR(c.Direction.y, 0.5, 1e-12);
  EXPECT_EQ(c.SectionIndex, here);
  EXPECT_EQ(std::vector<double>({c.XMin, c.XMax, c.YMax, c.YMin}), std::vector<double>({-10, 30, 20, -60}));
  ASSERT_EQ(node.results.requested, std::vector<std::int32_t>{17});
  // The offset is in millimetres and the result position in metres: 200 becomes 0.2. There are two
  // entries because result sets 1 and 2 are read one after the other.
  ExpectNearAll(node.results.xs, {0.2, 0.2});
  EXPECT_EQ(node.results.sides, std::vector<int>({1, 1}));
  // Set 1 at x = 0.2 gives M = 10 + 0.2, N = 30 - 0.2 and V = 2 + 0.2. The shear is stored negated
  // for a bar that starts at the node; moment and axial force keep their sign.
  EXPECT_DOUBLE_EQ(c.M1, 10.2);
  EXPECT_DOUBLE_EQ(c.N1, 29.8);
  EXPECT_DOUBLE_EQ(c.V1, -2.2);
  EXPECT_DOUBLE_EQ(c.M2, 20.2);
  EXPECT_DOUBLE_EQ(c.N2, 59.8);
  EXPECT_DOUBLE_EQ(c.V2, -4.2);
}

// The counterpart of the previous test, with the node as the bar's second end. The fixture stores
// the cosines pointing towards the node, and the binding turns them back, so Direction is again 30
// degrees away from the node.
TEST_F(ConnectionBase, BarEndingAtTheNodeMirrorsBoxContourAndShearAndMeasuresFromTheFarEnd) {
  auto section = testing::TubeSection(100, 5);
  // Moves the tube's centre to y = 5, so its outer edges lie at 55 and -45, in step with the
  // extents set by hand below.
  section->Profiles[0]->Fy = 5;
  section->MinX = -10;
  section->MaxX = 30;
  section->MinY = -45;
  section->MaxY = 55;
  const int here = node.AddSection(std::move(section));
  const int far = node.AddSection(testing::TubeSection(100, 5));
  node.AddBar(30, 17, false, here, far, 4.0);
  TPolacz0& c = node.AddConnection(0, 1);
  c.Offset = 200;
  c.BindToBar();

  EXPECT_EQ(c.OrientationSign(), -1);
  EXPECT_NEAR(c.Direction.x, std::cos(30 * framecalc::kernel::kDegToRad), 1e-12);
  EXPECT_NEAR(c.Direction.y, 0.5, 1e-12);
  EXPECT_EQ(c.SectionIndex, here);
  // Mirroring negates each range and swaps its ends: x from -10..30 to -30..10, y from -45..55 to
  // -55..45.
  EXPECT_EQ(std::vector<double>({c.XMin, c.XMax, c.YMax, c.YMin}), std::vector<double>({-30, 10, 45, -55}));
  ASSERT_EQ(c.Contour.size(), 4u);
  // The contour keeps its order through the mirroring: the first line, at 55 in the section, is
  // now at -55 and thus the lower one.
  EXPECT_DOUBLE_EQ(c.Contour[0].y, -55);
  EXPECT_DOUBLE_EQ(c.Contour[1].y, 45);
  // Positions count from the bar's first node, which is the far end here: 4 m - 0.2 m = 3.8 m.
  ExpectNearAll(node.results.xs, {3.8, 3.8});
  EXPECT_EQ(node.results.sides, std::vector<int>({-1, -1}));
  EXPECT_DOUBLE_EQ(c.M1, 13.8);
  EXPECT_DOUBLE_EQ(c.N1, 26.2);
  EXPECT_DOUBLE_EQ(c.V1, 5.8);  // the shear sign turns with the bar
}

// A negative offset must not lead to a position off the bar. Taken literally, -50 would ask for x
// = -0.05 on the starting bar and 3.55 on the ending one; the expected positions are 0 and the
// full length 3.5.
TEST_F(ConnectionBase, OffsetZeroOrNegativeTakesTheForcesAtTheNode) {
  node.AddSection(testing::TubeSection(100, 5));
  node.AddBar(0, 11, true);
  node.AddBar(90, 12, false, 1, 1, 3.5);
  for (double offset : {0.0, -50.0}) {
    // The result source gathers positions over the whole test, so it is emptied before the next
    // offset.
    node.results.xs.clear();
    TPolacz0 starting(node.Node, 0, 1);
    starting.Offset = offset;
    starting.BindToBar();
    TPolacz0 ending(node.Node, 0, 2);
    ending.Offset = offset;
    ending.BindToBar();
    EXPECT_EQ(node.results.xs, std::vector<double>({0, 0, 3.5, 3.5})) << offset;
  }
}

// Two runs' nodes side by side: each connection reads the bars, results and
// list of the node it was made for, never the other's.
TEST_F(ConnectionBase, AConnectionReadsOnlyTheNodeItBelongsTo) {
  node.AddSection(testing::TubeSection(100, 5));
  node.AddBar(0, 11);
  // Declared before the node that points to it, so that it outlives that node.
  testing::LinearResults otherResults;
  ConnectionNode other;
  other.NodeNumber = testing::kFixtureNode + 100;  // the fixture bar's far end
  other.Results = &otherResults;
  // The bar is copied with its FirstNode unchanged, so the one bar starts at the fixture's node
  // and ends at this one.
  other.Bars = node.Node.Bars;
  TPolacz0& here = node.AddConnection(0, 1);
  other.Header.Connections.push_back(CreateConnection(other, 0, 1));
  TPolacz0& there = *other.Header.Connections.back();
  here.BindToBar();
  there.BindToBar();
  EXPECT_EQ(&here.Node(), &node.Node);
  EXPECT_EQ(&there.Node(), &other);
  EXPECT_EQ(here.OrientationSign(), 1);
  EXPECT_EQ(there.OrientationSign(), -1);  // the same bar ends at the other node
  EXPECT_EQ(node.results.xs, std::vector<double>({0, 0}));
  // With offset 0 the forces are taken at the node itself, which for this node is the bar's far
  // end at 4 m.
  EXPECT_EQ(otherResults.xs, std::vector<double>({4, 4}));
  EXPECT_EQ(FindConnectionOfBar(other, 1), &there);
  EXPECT_EQ(FindConnectionOfBar(node.Node, 1), &here);
}

TEST_F(ConnectionBase, ForcesGivenByHandStayAndNothingIsRequested) {
  node.AddSection(testing::TubeSection(100, 5));
  node.AddBar(0, 11);
  TPolacz0& c = node.AddConnection(2, 1);
  // This flag makes the binding skip the result source; the sections and geometry are still
  // needed, hence the tube and the bar above.
  c.ForcesGiven = 1;
  c.M1 = 7;
  c.V1 = 8;
  c.N1 = 9;
  c.M2 = -7;
  c.BindToBar();
  EXPECT_TRUE(node.results.requested.empty());
  EXPECT_EQ(std::vector<double>({c.M1, c.V1, c.N1, c.M2}), std::vector<double>({7, 8, 9, -7}));

  // An unreachable framecalc leaves the forces as they were, too.
  c.ForcesGiven = 0;
  node.results.reachable = false;
  c.BindToBar();
  // The source notes the request before it answers, so one entry shows that it was asked and
  // refused.
  EXPECT_EQ(node.results.requested.size(), 1u);
  EXPECT_EQ(c.M1, 7);
}

TEST_F(ConnectionBase, TubeContourLinesConvergeTowardsASmallerFarEnd) {
  const int big = node.AddSection(testing::TubeSection(200, 10));
  const int small = node.AddSection(testing::TubeSection(100, 5));
  node.AddBar(0, 11, true, big, small, 4.0);
  TPolacz0& c = node.AddConnection(0, 1);
  c.BindToBar();

  ASSERT_EQ(c.Contour.size(), 4u);
  // Order of the contour lines of a tube: outer upper, outer lower, inner upper, inner lower. The
  // inner pair lies one wall thickness further in, 100 - 10 = 90, and is marked as hidden.
  const std::vector<double> ys{c.Contour[0].y, c.Contour[1].y, c.Contour[2].y, c.Contour[3].y};
  EXPECT_EQ(ys, std::vector<double>({100, -100, 90, -90}));
  EXPECT_EQ(c.Contour[0].Visible, 1);
  EXPECT_EQ(c.Contour[1].Visible, 1);
  EXPECT_EQ(c.Contour[2].Visible, 0);
  EXPECT_EQ(c.Contour[3].Visible, 0);
  // Top line: from 100 here to 50 at the far end over 4 m.
  const double len = std::sqrt(16 + 0.05 * 0.05);
  EXPECT_NEAR(c.Contour[0].Direction.x, 4 / len, 1e-12);
  EXPECT_NEAR(c.Contour[0].Direction.y, -0.05 / len, 1e-12);
  EXPECT_NEAR(c.Contour[1].Direction.y, 0.05 / len, 1e-12);
  EXPECT_EQ(c.UpperEdgeDirection, c.Contour[0].Direction);
  EXPECT_EQ(c.LowerEdgeDirection, c.Contour[1].Direction);

  // Drawn from the cut to the drawn end, the outer lines come closer.
  c.DrawnEnd = 1000;
  // The offset is still 0, so the cut lies at x = 0 and the drawn lines begin there.
  c.BuildConnectionView();
  const DrawingList& list = node.Node.Drawing;
  std::vector<double> outerEnds;
  for (const auto& object : list) {
    if (object->Kind != dk::kRysLinia || object->PenStyle != dk::kPsSolid) continue;
    const auto& line = static_cast<const dk::TLinia&>(*object);
    // Picks the two outer edges: they start at the cut at y = 100 or -100 and run along the bar.
    // Asking for P2.x above 1 leaves out lines that stay at the cut.
    if (line.P2.x > 1 && std::fabs(line.P1.x) < 1e-9 && std::fabs(std::fabs(line.P1.y) - 100) < 1e-9) outerEnds.push_back(line.P2.y);
  }
  ASSERT_EQ(outerEnds.size(), 2u);
  // Over 1000 mm of the 4 m the edge falls by 1000 * 0.05 / 4 = 12.5, from 100 to 87.5.
  EXPECT_NEAR(outerEnds[0], 100 - 1000 * 0.05 / 4, 1e-6);
  EXPECT_NEAR(outerEnds[1], -100 + 1000 * 0.05 / 4, 1e-6);
}

// With the same section at both ends there is no taper, so the contour lines run parallel to the
// bar, here a vertical one.
TEST_F(ConnectionBase, EqualEndSectionsKeepTheBarDirection) {
  node.AddSection(testing::TubeSection(100, 5));
  node.AddBar(90, 11);
  TPolacz0& c = node.AddConnection(0, 1);
  c.BindToBar();
  for (const TKonturPr& line : c.Contour) EXPECT_EQ(line.Direction, c.Direction);
}

TEST_F(ConnectionBase, ClearanceIsTheFurthestCrossingWithTheOtherBarsContour) {
  node.AddSection(testing::TubeSection(100, 5));
  node.AddBar(0, 11);
  node.AddBar(90, 12);
  TPolacz0& beam = node.AddConnection(0, 1);
  TPolacz0& column = node.AddConnection(0, 2);
  // Both bars must be bound first, since the clearance crosses the contour of one with that of the
  // other.
  beam.BindToBar();
  column.BindToBar();
  beam.ComputeClearance();
  // The beam's edges lie at y = 50 and -50, the column's at x = 50 and -50. Along the beam the
  // furthest crossing is at x = 50; the inner walls at 45 cross sooner.
  EXPECT_NEAR(beam.Offset, 50, 1e-9);
  EXPECT_NEAR(beam.OffsetAtCalc, 50, 1e-9);
}

TEST_F(ConnectionBase, LocalToSketchNegatesXOnlyAndPlacesTheSection) {
  node.AddSection(testing::TubeSection(100, 5));
  node.AddBar(0, 11);
  TPolacz0& c = node.AddConnection(0, 1);
  c.BindToBar();
  c.DrawnEnd = 500;

  Point2 p{10, 20};
  Point2 q{-10, -20};
  c.LocalToSketch(p, q);  // on the extension: 2c + drawn end further
  // The first half relies on NaPrzedluzeniu being on after the fixture's reset. Both points are
  // converted by the same call: x = 10 becomes -10 + 700 = 690, and x = -10 becomes 710.
  EXPECT_NEAR(p.x, -10 + 200 + 500, 1e-9);
  EXPECT_NEAR(p.y, 20, 1e-9);
  EXPECT_NEAR(q.x, 10 + 700, 1e-9);
  EXPECT_NEAR(q.y, -20, 1e-9);

  // The option is process-wide; the fixture's destructor resets it, so the change does not reach
  // the next test.
  framecalc::kernel::Parametry2D().NaPrzedluzeniu.SetChecked(false);
  node.Node.SketchRightEdge = 300;
  p = {10, 20};
  q = p;
  c.LocalToSketch(p, q);  // beside the sketch
  EXPECT_NEAR(p.x, -10 + 300 + 200, 1e-9);
  EXPECT_NEAR(p.y, 20, 1e-9);
}

TEST_F(ConnectionBase, SectionViewOfATubeIsTwoCirclesAndTwoDottedAxes) {
  node.AddSection(testing::TubeSection(100, 5));
  node.AddBar(0, 11);
  TPolacz0& c = node.AddConnection(0, 1);
  c.BindToBar();
  c.DrawnEnd = 500;
  platform::RecordingDc dc;
  c.BuildSectionView(dc, 0);
  const DrawingList& list = node.Node.Drawing;
  // The casts below are unchecked and go by position, so the count is asserted first: the two
  // circles come before the two axes.
  ASSERT_EQ(list.Count(), 4u);
  const auto& outer = static_cast<const dk::TOkrag&>(list[0]);
  const auto& inner = static_cast<const dk::TOkrag&>(list[1]);
  EXPECT_EQ(outer.Kind, dk::kRysOkrag);
  // The section's origin lands at 200 + 500 = 700, the same shift as in the extension case of
  // LocalToSketch.
  EXPECT_NEAR(outer.Centre.x, 700, 1e-9);
  EXPECT_DOUBLE_EQ(outer.Rx, 50);
  // The inner radius is the outer one less the wall: 50 - 5 = 45.
  EXPECT_DOUBLE_EQ(inner.Rx, 45);
  EXPECT_EQ(list[2].PenStyle, dk::kPsDot);
  EXPECT_EQ(list[3].Colour, platform::RGB(255, 0, 0));
}

TEST_F(ConnectionBase, RepeatedLinesOfTheSketchAreDropped) {
  node.AddSection(testing::TubeSection(100, 5));
  node.AddBar(0, 11);
  TPolacz0& c = node.AddConnection(0, 1);
  c.BindToBar();
  c.DrawnEnd = 500;
  c.BuildConnectionView();
  const std::size_t once = node.Node.Drawing.Count();
  // A second view is added to the same list without emptying it, which is what makes the repeats
  // possible.
  c.BuildConnectionView();
  // Only the second section name stays: every line repeats one of the first view.
  EXPECT_EQ(node.Node.Drawing.Count(), once + 1);
}

TEST_F(ConnectionBase, BoltSideViewIsAStripWithItsAxisAndTwoCrosses) {
  node.AddSection(testing::TubeSection(100, 5));
  node.AddBar(0, 11);
  TPolacz0& c = node.AddConnection(0, 1);
  c.AddBoltSideView({0, 0}, {100, 0}, 20);
  const DrawingList& list = node.Node.Drawing;
  // Two edges, one axis and two crosses of two strokes make seven lines.
  ASSERT_EQ(list.Count(), 7u);
  auto line = [&](std::size_t i) -> const dk::TLinia& { return static_cast<const dk::TLinia&>(list[i]); };
  // The width 20 is split evenly about the axis, so the edges run at y = 10 and y = -10; the axis
  // runs on for 20 past both ends.
  EXPECT_EQ(line(0).P1, (Point2{0, 10}));
  EXPECT_EQ(line(1).P2, (Point2{100, -10}));
  EXPECT_EQ(line(2).P1, (Point2{-20, 0}));
  EXPECT_EQ(line(2).P2, (Point2{120, 0}));
  // A stroke of the cross beyond the far end, centred at x = 110 and reaching 5 to either side.
  EXPECT_EQ(line(5).P1, (Point2{115, 5}));
  EXPECT_EQ(line(5).P2, (Point2{105, -5}));
}

TEST_F(ConnectionBase, BaseOperations) {
  struct Dialog final : ConnectionDialog {
    // Notes just the hiding and the enabling. The ids go into sets, so an id hidden twice counts
    // once.
    void ShowItem(int id, bool show) override {
      if (!show) hidden.insert(id);
    }
    void EnableItem(int id, bool enable) override {
      if (enable) enabled.insert(id);
    }
    KindContext& Context() override { return *context; }
    std::set<int> hidden, enabled;
    KindContext* context = nullptr;
  } dialog;
  dialog.context = &node.Context;
  // Bar index 0 means no bar, which the binding at the end of the test has to cope with.
  TPolacz0 c(node.Node, 0, 0);
  PrepareConnectionItems(dialog);
  EXPECT_EQ(dialog.hidden.size(), 199u);
  EXPECT_EQ(*dialog.hidden.begin(), 201);
  EXPECT_EQ(dialog.enabled, std::set<int>{110});

  // Stale results are planted first, so the zeros afterwards show that Calculate clears them and
  // takes the current offset as the calculated one.
  c.Offset = 12;
  c.Status = 871;
  c.SupportAngle = 30;
  c.Calculate(node.Context);
  EXPECT_EQ(c.Status, 0);
  EXPECT_EQ(c.SupportAngle, 0);
  EXPECT_EQ(c.OffsetAtCalc, 12);
  EXPECT_TRUE(c.Verify(node.Context));
  std::string name = "x";
  c.TemplateName(name, 0);
  EXPECT_EQ(name, "");
  EXPECT_EQ(c.ForceFactor, 1.0);
  c.BindToBar();  // no bar: nothing
  EXPECT_TRUE(node.results.requested.empty());
}

// The drawing is built three times on one list. Circle counts of 2, then 4, then 0 show that the
// list starts afresh on a build; adding to the old content would give 6 at the second.
TEST_F(ConnectionBase, NodeDrawingShowsEveryBarAndTheSectionsAsTheOptionSays) {
  node.AddSection(testing::TubeSection(100, 5));
  node.AddBar(0, 11);
  node.AddBar(90, 12);
  for (std::int32_t bar : {1, 2}) {
    TPolacz0& c = node.AddConnection(0, bar);
    c.BindToBar();
    c.DrawnEnd = 400;
  }
  node.Node.Header.Gusset = std::make_unique<GussetRecord>();
  // Drawn is set beforehand so that the build has something to clear.
  node.Node.Header.Gusset->Drawn = true;
  node.Node.Drawing.Add<dk::TLinia>(Point2{}, Point2{1, 1}, 1, dk::kPsSolid, platform::kBlack);
  platform::RecordingDc dc;
  auto circles = [this] {
    std::size_t n = 0;
    for (const auto& object : node.Node.Drawing) n += object->Kind == dk::kRysOkrag ? 1 : 0;
    return n;
  };
  // The current bar is an index, so 2 means the bar at 90 degrees. A tube section contributes two
  // circles, its outer and its inner wall.
  node.Node.CurrentBar = 2;
  BuildNodeDrawing(node.Node, dc, BaseConnectionViews());
  EXPECT_FALSE(node.Node.Header.Gusset->Drawn);
  EXPECT_EQ(circles(), 2u);  // the current bar's section only
  framecalc::kernel::Parametry2D().WszystkiePrzek.SetChecked(true);
  BuildNodeDrawing(node.Node, dc, BaseConnectionViews());
  EXPECT_EQ(circles(), 4u);
  // With no current bar and the option off, no section is shown.
  node.Node.CurrentBar = 0;
  framecalc::kernel::Parametry2D().WszystkiePrzek.SetChecked(false);
  BuildNodeDrawing(node.Node, dc, BaseConnectionViews());
  EXPECT_EQ(circles(), 0u);
}

// --- the table of connection kinds ---

class ExtraFieldKind final : public TPolacz0 {
 public:
  ExtraFieldKind(ConnectionNode& node, std::int32_t bar) : TPolacz0(node, 3, bar) {}
  // The base constructor runs first and reads the common header, then the extra word is read. The
  // tag must already be consumed by the caller, as nothing here reads it.
  ExtraFieldKind(ConnectionNode& node, platform::BinaryReader& in) : TPolacz0(node, in), extra(in.I16()) {}
  // Writes tag, common header, then the extra word; the reading constructor relies on this order.
  bool WriteToStream(platform::BinaryWriter& out) const override {
    out.I16(kConnectionTags[3]);
    if (!TPolacz0::WriteToStream(out)) return false;
    out.I16(extra);
    return true;
  }
  std::int16_t extra = 0;
};

TEST_F(ConnectionBase, RegisteredKindsAreBuiltByTheirClassOthersAsTheBase) {
  node.AddSection(testing::TubeSection(100, 5));
  node.AddBar(0, 11);
  ASSERT_TRUE(node.Kinds.Register(
      3,
      [](ConnectionNode& n, std::int32_t bar) -> std::unique_ptr<TPolacz0> {
        return std::make_unique<ExtraFieldKind>(n, bar);
      },
      [](ConnectionNode& n, platform::BinaryReader& in) -> std::unique_ptr<TPolacz0> {
        return std::make_unique<ExtraFieldKind>(n, in);
      }));
  EXPECT_FALSE(node.Kinds.Register(8, nullptr, nullptr));

  auto made = node.Kinds.Create(node.Node, 3, 1);
  ASSERT_NE(dynamic_cast<ExtraFieldKind*>(made.get()), nullptr);
  static_cast<ExtraFieldKind&>(*made).extra = 321;
  made->Offset = 40;
  platform::BufferWriter out;
  ASSERT_TRUE(made->WriteToStream(out));
  const platform::Bytes bytes = out.Take();
  // 2 bytes of tag, 42 of common header and 2 of the extra word.
  ASSERT_EQ(bytes.size(), 46u);
  EXPECT_EQ(bytes[0] | (bytes[1] << 8), 10030);

  platform::BufferReader in(bytes);
  auto read = node.Kinds.CreateFromStream(node.Node, in);
  auto* kind = dynamic_cast<ExtraFieldKind*>(read.get());
  ASSERT_NE(kind, nullptr);
  EXPECT_EQ(kind->extra, 321);
  // The record stores bar number 11, and reading turns it back into index 1 through the node's
  // bars.
  EXPECT_EQ(kind->BarIndex, 1);
  EXPECT_EQ(kind->Offset, 40);
  EXPECT_TRUE(in.AtEnd());

  auto plain = CreateConnection(node.Node, 6, 1);
  // typeid asks for the exact class; a dynamic_cast to the base would succeed for a derived class
  // as well.
  EXPECT_EQ(typeid(*plain), typeid(TPolacz0));
  EXPECT_EQ(plain->Kind, 6);
}

}  // namespace
}  // namespace jointdes
