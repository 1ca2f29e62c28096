// The bar-layout rules without widgets: the dialog's inputs, the bars on
// the circles of a round section and the groups of an edge aligned.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "rcdesign/dialog/bar_layout.h"
#include "rcdesign/model/bar_groups.h"
#include "rcdesign/model/outline_geometry.h"
#include "rcdesign/model/testing/rc_fixtures.h"

namespace rcdesign {
namespace {

TEST(BarLayoutInputs, CountsRowsAndSpacings) {
  EXPECT_EQ(BarCountFromValue(-4), 4);
  EXPECT_EQ(BarCountFromValue(0), 0);
  EXPECT_EQ(RowCountFromValue(5), 3);
  EXPECT_EQ(RowCountFromValue(0), 1);
  EXPECT_EQ(RowCountFromValue(-2), 1);
  // s' below d with s below 1.5 d makes s 1.5 d in whole mm.
  const struct {
    double typed, d, s;
    double sPrime, sAfter;
  } rows[] = {
      {15, 20, 25, 15, 30},
      {25, 20, 25, 25, 25},
      {10, 25, 40, 10, 40},  // s already above 1.5 d
      {-12, 25, 30, 12, 38},  // 37.5 rounds half to even
  };
  for (const auto& c : rows) {
    double sPrime = 0, s = c.s;
    RowSpacingFromValue(c.typed, c.d, false, 1, 0, 0, sPrime, s);
    EXPECT_DOUBLE_EQ(sPrime, c.sPrime) << c.typed;
    EXPECT_DOUBLE_EQ(s, c.sAfter) << c.typed;
  }
  // Three circles kept within a 150 mm wall with 20 mm cover and ⌀16.
  double sPrime = 0, s = 30;
  RowSpacingFromValue(100, 16, true, 3, 150, 20, sPrime, s);
  EXPECT_DOUBLE_EQ(sPrime, (150 - 40 - 48) / 2.0);

  const struct {
    double typed;
    bool withBars;
    double d, sPrime, s;
  } bars[] = {
      {12, true, 16, 30, 20},   // at least 20
      {18, true, 25, 30, 25},   // at least d
      {22, true, 20, 15, 30},   // s' below d: 1.5 d
      {12, false, 16, 30, 12},  // no bars: as typed
  };
  for (const auto& c : bars) {
    double s2 = 0;
    BarSpacingFromValue(c.typed, c.withBars, c.d, c.sPrime, s2);
    EXPECT_DOUBLE_EQ(s2, c.s) << c.typed;
  }
}

TEST(BarLayoutInputs, CoversAndCornerDistances) {
  EXPECT_DOUBLE_EQ(CoverFromValue(150, 16), 100);
  EXPECT_DOUBLE_EQ(CoverFromValue(12, 20), 20);  // a larger bar raises the cover
  EXPECT_DOUBLE_EQ(CoverFromValue(0, 8), 10);    // at least 10 mm
  EXPECT_TRUE(CoverOnAllEdges(0, false, false));
  EXPECT_TRUE(CoverOnAllEdges(30, true, false));
  EXPECT_FALSE(CoverOnAllEdges(30, false, false));

  EdgeOffsets e;
  e.TStart = e.TEnd = 40;
  e.EdgeLength = 300;
  e.Lin = 220;
  double s1 = 10, s2 = 60;
  ClampCornerDistances(e, s1, s2);
  EXPECT_DOUBLE_EQ(s1, 40);
  EXPECT_DOUBLE_EQ(s2, 60);
  s1 = 200;
  s2 = 150;  // together longer than the edge: both half of it
  ClampCornerDistances(e, s1, s2);
  EXPECT_DOUBLE_EQ(s1, 150);
  EXPECT_DOUBLE_EQ(s2, 150);
  double s = 50;
  CornerDistanceFromValue(50.05, 60, 40, e, s);  // moved by 0.1 or less: kept
  EXPECT_DOUBLE_EQ(s, 50);
  CornerDistanceFromValue(280, 60, 40, e, s);  // at most the edge less s2
  EXPECT_DOUBLE_EQ(s, 220 + 80 - 60);
  CornerDistanceFromValue(5, 60, 40, e, s);
  EXPECT_DOUBLE_EQ(s, 40);
}

// A round section of diameter D with its 24-gon outline and bar-centre line.
struct RoundSection {
  explicit RoundSection(double D, double g) : rc(testing::ConcreteSection('R', {.h = D, .g = g})) {
    OutlineState& o = rc.context.Outline;
    InsetOutlineByCover(o.OutlineVertices, o.BarLineVertices, o.OutlineEdgesList, o.OutlineOrientation, 16);
  }
  testing::MemberFixture rc;
};

TEST(BarsOnCircle, TheCountFallsToWhatFitsTheCircumference) {
  RoundSection r(400, 200);
  // R = 200 - 30 - 8 = 162; 2 R sin(π/n) - 16 >= 40 holds up to n = 18
  // (40.3 mm), not for 19 (37.3 mm).
  CircleLayout in{.D = 400, .Wall = 200, .Cover = 30, .Diameter = 16, .Spacing = 40, .RowSpacing = 20};
  int n = 40, m = 1;
  PlaceBarsOnCircle(r.rc.context, in, n, m);
  EXPECT_EQ(n, 18);
  EXPECT_EQ(m, 1);
  EXPECT_EQ(r.rc.context.NewBars.size(), 18u);
  // Any typed count comes down to the same, at once.
  for (const int typed : {19, 1000, 2'000'000'000}) {
    n = typed;
    PlaceBarsOnCircle(r.rc.context, in, n, m);
    EXPECT_EQ(n, 18) << typed;
  }
  // The first bar straight below the centre, on an edge of the outline.
  const TPretZbr& first = *r.rc.context.NewBars.front();
  EXPECT_NEAR(first.Centre.x, 0, 1e-9);
  EXPECT_NEAR(first.Centre.y, -162, 1e-9);
  EXPECT_LT(first.Edge, 0);
}

TEST(BarsOnCircle, OneBarAndThinRings) {
  RoundSection r(400, 200);
  CircleLayout in{.D = 400, .Wall = 200, .Cover = 30, .Diameter = 16, .Spacing = 40, .RowSpacing = 20};
  int n = 1, m = 1;
  PlaceBarsOnCircle(r.rc.context, in, n, m);
  EXPECT_EQ(n, 1);
  ASSERT_EQ(r.rc.context.NewBars.size(), 1u);
  EXPECT_NEAR(r.rc.context.NewBars.front()->Centre.y, -162, 1e-9);
  // n = 0 changes nothing.
  n = 0;
  PlaceBarsOnCircle(r.rc.context, in, n, m);
  EXPECT_EQ(r.rc.context.NewBars.size(), 1u);

  // A ring 80 mm thick: R_min = 200 - 80 + 30 + 8 = 158; only the outer
  // circle (R = 162) of three is used.
  RoundSection ring(400, 80);
  in.Wall = 80;
  n = 8;
  m = 3;
  PlaceBarsOnCircle(ring.rc.context, in, n, m);
  EXPECT_EQ(m, 1);
  EXPECT_EQ(ring.rc.context.NewBars.size(), 8u);
  // None fits: m comes back as 1, n as the count per circle.
  in.Wall = 20;
  m = 3;
  PlaceBarsOnCircle(ring.rc.context, in, n, m);
  EXPECT_EQ(m, 1);
  EXPECT_TRUE(ring.rc.context.NewBars.empty());
}

// A 300 × 500 beam with its bar-centre line and the bottom edge.
struct Beam {
  Beam() {
    OutlineState& o = rc.context.Outline;
    InsetOutlineByCover(o.OutlineVertices, o.BarLineVertices, o.OutlineEdgesList, o.OutlineOrientation, 16);
    double low = 1e10;
    for (const auto& e : o.OutlineEdgesList) {
      const double mid = (o.OutlineVertices[e->Vertex].y + o.OutlineVertices[e->Vertex + 1u].y) / 2;
      if (mid < low) {
        low = mid;
        bottom = e->Vertex;
      }
    }
  }
  TPretGlb& Add(double position, double d = 16, double cover = 30) {
    rc.record.BarGroups.push_back(
        std::make_unique<TPretGlb>(static_cast<std::uint8_t>(bottom), d, position, cover, cover, cover));
    return *rc.record.BarGroups.back();
  }
  std::vector<double> Positions() const {
    std::vector<double> out;
    for (const auto& g : rc.record.BarGroups) out.push_back(g->EdgePosition);
    return out;
  }
  testing::MemberFixture rc{testing::ConcreteSection('B', {.h = 500, .s = 300})};
  int bottom = 0;
};

struct AlignRecorder {
  int previews = 0, questions = 0;
  std::vector<std::uint16_t> stops;
  bool answer = true;
  AlignEnvironment Env() {
    AlignEnvironment env;
    env.Spacing = 20;
    env.RowSpacing = 20;
    env.Preview = [this] { ++previews; };
    env.Ask = [this] {
      ++questions;
      return answer;
    };
    env.Stop = [this](std::uint16_t text) { stops.push_back(text); };
    env.Collides = [](const TPretGlb&) { return false; };
    return env;
  }
};

TEST(AlignEdge, OnlyOneDiameterAndCoversWithinAMillimetre) {
  Beam b;
  EXPECT_FALSE(CanAlignEdge(b.rc.record, b.bottom, false));
  b.Add(0.1);
  b.Add(0.6, 16, 30.5);
  EXPECT_TRUE(CanAlignEdge(b.rc.record, b.bottom, false));
  EXPECT_FALSE(CanAlignEdge(b.rc.record, b.bottom, true));
  b.Add(0.9, 16, 31);
  EXPECT_FALSE(CanAlignEdge(b.rc.record, b.bottom, false));
  b.rc.record.BarGroups.back()->Cover = 30;
  b.rc.record.BarGroups.back()->Diameter = 20;
  EXPECT_FALSE(CanAlignEdge(b.rc.record, b.bottom, false));
}

TEST(AlignEdge, GroupsAlreadyEvenAreLeftWithoutAQuestion) {
  Beam b;
  b.Add(1);
  b.Add(0);
  b.Add(0.50005);
  AlignRecorder r;
  EXPECT_EQ(AlignEdgeGroups(b.rc.context, b.rc.record, b.bottom, r.Env()), AlignResult::kAlreadyEven);
  EXPECT_EQ(r.previews, 0);
  EXPECT_EQ(r.questions, 0);
}

TEST(AlignEdge, OneGroupGoesToTheMiddleAndNoMovesNothing) {
  Beam b;
  b.Add(0.2);
  AlignRecorder r;
  r.answer = false;
  EXPECT_EQ(AlignEdgeGroups(b.rc.context, b.rc.record, b.bottom, r.Env()), AlignResult::kDeclined);
  EXPECT_EQ(r.previews, 1);
  EXPECT_EQ(b.Positions(), std::vector<double>{0.2});
  EXPECT_TRUE(b.rc.context.NewBars.empty());
  r.answer = true;
  EXPECT_EQ(AlignEdgeGroups(b.rc.context, b.rc.record, b.bottom, r.Env()), AlignResult::kAligned);
  EXPECT_EQ(b.Positions(), std::vector<double>{0.5});
  EXPECT_TRUE(r.stops.empty());
}

TEST(AlignEdge, GroupsTakeEvenPlacesInTheirOrder) {
  Beam b;
  b.Add(0.9);
  b.Add(0.05);
  b.Add(0.3);
  AlignRecorder r;
  EXPECT_EQ(AlignEdgeGroups(b.rc.context, b.rc.record, b.bottom, r.Env()), AlignResult::kAligned);
  EXPECT_EQ(b.Positions(), (std::vector<double>{1, 0, 0.5}));
}

TEST(AlignEdge, ABendThatDoesNotFitMovesNoGroup) {
  Beam b;
  b.Add(0.1);
  TPretGlb& bent = b.Add(0.7);
  // A start bend whose point on the opposite face lies at the group's end:
  // it cannot be rebuilt at any place.
  bent.StartBendAngle = std::atan(1.0);
  bent.StartBendBegin = 1;
  const std::vector<double> positions = b.Positions();
  AlignRecorder r;
  EXPECT_EQ(AlignEdgeGroups(b.rc.context, b.rc.record, b.bottom, r.Env()), AlignResult::kRefused);
  EXPECT_EQ(r.stops, std::vector<std::uint16_t>{kTextAlignBend});
  EXPECT_EQ(b.Positions(), positions);
  EXPECT_DOUBLE_EQ(bent.StartBendBegin, 1);
}

TEST(AlignEdge, ACollisionInTheCheckPassMovesNoGroup) {
  Beam b;
  b.Add(0.1);
  b.Add(0.3);
  AlignRecorder r;
  AlignEnvironment env = r.Env();
  env.Collides = [](const TPretGlb& g) { return g.EdgePosition > 0.99; };
  EXPECT_EQ(AlignEdgeGroups(b.rc.context, b.rc.record, b.bottom, env), AlignResult::kRefused);
  EXPECT_EQ(r.stops, std::vector<std::uint16_t>{kTextAlignCollision});
  EXPECT_EQ(b.Positions(), (std::vector<double>{0.1, 0.3}));
}

TEST(AlignEdge, AGroupCollidesOnlyWithBarsOfOtherEdges) {
  Beam b;
  TPretGlb& g = b.Add(0);
  const OutlineState& o = b.rc.context.Outline;
  Point2 start{}, end{}, p{};
  ASSERT_TRUE(InsetEdgeEnds(g, o.OutlineVertices, o.OutlineOrientation, start, end, p, o.OutlineEdgesList));
  const int other = b.bottom == 1 ? 2 : 1;
  const struct {
    int edge;
    double dx;
    bool collides;
  } cases[] = {{other, 15, true}, {other, 16, false}, {other, 40, false}, {b.bottom, 0, false}};
  for (const auto& c : cases) {
    b.rc.context.SectionBars.Clear();
    b.rc.context.SectionBars.Add(std::make_unique<TPretZbr>(static_cast<std::int8_t>(c.edge), 1, 4, 5, 0, 16,
                                                            Point2{p.x + c.dx, p.y}));
    EXPECT_EQ(GroupCollides(b.rc.context, g, b.bottom), c.collides) << c.edge << " " << c.dx;
  }
}

TEST(AlignEdge, AListedGroupCollidesOnlyWithBarsOfOtherGroups) {
  Beam b;
  TPretGlb& g = b.Add(0);
  const OutlineState& o = b.rc.context.Outline;
  Point2 start{}, end{}, p{};
  ASSERT_TRUE(InsetEdgeEnds(g, o.OutlineVertices, o.OutlineOrientation, start, end, p, o.OutlineEdgesList));
  // The list passes edge 0 and the group's index: its own bar never collides.
  const struct {
    int group;
    double dx;
    bool collides;
  } cases[] = {{0, 0, false}, {1, 15, true}, {1, 16, false}};
  for (const auto& c : cases) {
    b.rc.context.SectionBars.Clear();
    b.rc.context.SectionBars.Add(std::make_unique<TPretZbr>(static_cast<std::int8_t>(b.bottom), 1, 4, c.group, 0,
                                                            16, Point2{p.x + c.dx, p.y}));
    EXPECT_EQ(GroupCollides(b.rc.context, g, 0, 0), c.collides) << c.group << " " << c.dx;
  }
}

TEST(PendingBars, ShiftStopsAtTheCornerOfTheBarCentreLine) {
  TPretZbrList bars;
  for (const double x : {20.0, 60.0}) bars.push_back(std::make_unique<TPretZbr>(-1, 0, 0, -1, 0, 16, Point2{x, 0}));
  const Point2 q0{0, 0}, q1{100, 0};
  EXPECT_DOUBLE_EQ(ShiftPendingBars(bars, q0, q1, 10), 10);
  EXPECT_DOUBLE_EQ(bars[1]->Centre.x, 70);
  EXPECT_DOUBLE_EQ(ShiftPendingBars(bars, q0, q1, 50), 30);  // up to the corner
  EXPECT_DOUBLE_EQ(bars[1]->Centre.x, 100);
  EXPECT_DOUBLE_EQ(ShiftPendingBars(bars, q0, q1, 10), 0);
  bars[1]->Centre.x = 99.95;  // a rest of 0.05 mm moves nothing
  EXPECT_DOUBLE_EQ(ShiftPendingBars(bars, q0, q1, 1), 0);
  EXPECT_DOUBLE_EQ(ShiftPendingBars(bars, q0, q1, -1), -1);
  EXPECT_DOUBLE_EQ(bars[0]->Centre.x, 59);
}

TEST(PendingBars, ALayoutIsPlacedWholeOrNotAtAll) {
  // Five ⌀16 on the bottom face of the beam and one in a second row at
  // the left corner (centre at x −97, y −197); new bars laid along the
  // bottom face, in as many rows as they need.
  Beam b;
  for (const double p : {0.0, 0.25, 0.5, 0.75, 1.0}) b.Add(p);
  b.Add(0, 16, 45);
  DesignContext& c = b.rc.context;
  const OutlineState& o = c.Outline;
  const auto rebuild = [&] {
    BuildSectionBarsAt(c, b.rc.record, o.OutlineVertices, o.OutlineEdgesList, *b.rc.section, c.SectionBars, 0.5);
  };
  rebuild();
  ASSERT_EQ(c.SectionBars.Count(), 6);
  const auto place = [&](int n, double d, double spacing) {
    int layers = 1;
    OutlinePoints line{};
    InsetOutlineByCover(o.OutlineVertices, line, o.OutlineEdgesList, o.OutlineOrientation, d);
    PlaceBarsAlongEdge(c, b.bottom, line, n, 20, spacing, d, 0, 0, o.OutlineOrientation, layers);
    return PlacePendingBars(c, b.rc.record, o.OutlineVertices, line, false, o.OutlineEdgesList);
  };
  struct Case {
    const char* What;
    int N;
    double D, Spacing;
    PlacePendingResult Result;
    std::size_t Groups;
  };
  const Case cases[] = {
      // Ten to a row: the second row meets the corner bar; the other 78
      // bars would miss the ⌀16, and none is taken.
      {"80 ⌀6 in eight rows", 80, 6, 20, PlacePendingResult::kRefused, 6},
      {"none pending", 0, 6, 20, PlacePendingResult::kNothingPending, 6},
      // One row between the ⌀16 and the face: taken whole.
      {"10 ⌀6 in one row", 10, 6, 20, PlacePendingResult::kPlaced, 16},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.What);
    EXPECT_EQ(place(k.N, k.D, k.Spacing), k.Result);

    EXPECT_EQ(b.rc.record.BarGroups.size(), k.Groups);
  }

  // Pending bars that lie on each other are refused too, with no bar in
  // the section to meet.
  b.rc.record.BarGroups.clear();
  rebuild();
  c.NewBars.clear();
  for (const double x : {-40.0, -30.0})
    c.NewBars.push_back(std::make_unique<TPretZbr>(static_cast<std::int8_t>(-b.bottom), 0, 0, -1, 0, 16,
                                                   Point2{x, o.BarLineVertices[b.bottom].y}));
  OutlinePoints line{};
  InsetOutlineByCover(o.OutlineVertices, line, o.OutlineEdgesList, o.OutlineOrientation, 16);
  EXPECT_EQ(PlacePendingBars(c, b.rc.record, o.OutlineVertices, line, false, o.OutlineEdgesList),
            PlacePendingResult::kRefused);
  EXPECT_TRUE(b.rc.record.BarGroups.empty());
  // Apart, both are taken.
  c.NewBars[1]->Centre.x = 40;
  EXPECT_EQ(PlacePendingBars(c, b.rc.record, o.OutlineVertices, line, false, o.OutlineEdgesList),
            PlacePendingResult::kPlaced);
  EXPECT_EQ(b.rc.record.BarGroups.size(), 2u);
}

}  // namespace
}  // namespace rcdesign
