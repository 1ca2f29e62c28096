/*
 * Checks the arithmetic behind the world windows as plain functions, with no widget involved:
 * accepting and fitting a world window, zooming, step tables, picking, projections and snapping to
 * loads. World boxes are written left, right, top, bottom, with top above bottom. Most expected
 * numbers can be worked out by hand from the inputs beside them.
 */
#include "framecalc/kernel/ui/world_window_rules.h"

#include <gtest/gtest.h>

#include <vector>

namespace framecalc::kernel {
namespace {

// The margin is a share of the larger extent and is added on both sides. In the last row 0.2 x 300
// = 60, so the width becomes 420 and is refused, though 300 alone would pass.
TEST(WorldWindowRules, RequestRefusesSpansOutsideTheLimits) {
  struct Case {
    double l, r, t, b, margin;
    bool accepted;
  };
  const std::vector<Case> cases{
      {0, 500, 10, 0, 0, false},     // wider than 400
      {0, 10, 500, 0, 0, false},     // taller than 400
      {0, 0.05, 0.05, 0, 0, false},  // both extents below 0.1
      {0, 0.05, 1, 0, 0, true},      // one extent is enough
      {0, 400, 10, 0, 0, true},      // exactly the largest span
      {0, 300, 10, 0, 0.2, false},   // the margin pushes it past 400
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RequestWorldWindow(c.l, c.r, c.t, c.b, c.margin, {}).has_value(), c.accepted)
        << c.l << " " << c.r << " " << c.t << " " << c.b << " margin " << c.margin;
  }
}

TEST(WorldWindowRules, RequestOrdersEdgesAndAddsTheMarginOfTheLargerExtent) {
  // The larger extent is 10, so 0.2 gives 2 units on every side, for the short direction too. The
  // second request swaps the edges in both directions and must give the same box.
  const WorldBox expected{-2, 12, 4, -2};
  EXPECT_EQ(RequestWorldWindow(0, 10, 2, 0, 0.2, {}), expected);
  EXPECT_EQ(RequestWorldWindow(10, 0, 0, 2, 0.2, {}), expected);
}

TEST(WorldWindowRules, FitWidensTheShortDirectionAboutItsCentre) {
  // The default window -10..10 on a client twice as wide as high.
  const WorldFit wide = FitToClient({-10, 10, 10, -10}, 400, 200);
  // The height sets the scale: 20 units on 200 pixels is 10 pixels per unit. The 400 pixels of
  // width then hold 40 units, spread evenly about the centre 0.
  EXPECT_DOUBLE_EQ(wide.Shown.Top, 10);
  EXPECT_DOUBLE_EQ(wide.Shown.Bottom, -10);
  EXPECT_DOUBLE_EQ(wide.Shown.Left, -20);
  EXPECT_DOUBLE_EQ(wide.Shown.Right, 20);
  EXPECT_DOUBLE_EQ(wide.ScaleX, 10);
  EXPECT_DOUBLE_EQ(wide.ScaleY, 10);
  const WorldFit tall = FitToClient({-10, 10, 10, -10}, 200, 400);
  EXPECT_DOUBLE_EQ(tall.Shown.Left, -10);
  EXPECT_DOUBLE_EQ(tall.Shown.Top, 20);
  EXPECT_DOUBLE_EQ(tall.Shown.Bottom, -20);
  // The free fit keeps the box and scales each direction alone: 100 / 10 = 10 and 100 / 1 = 100.
  const WorldFit free = FitToClientFree({0, 10, 1, 0}, 100, 100);
  EXPECT_DOUBLE_EQ(free.ScaleX, 10);
  EXPECT_DOUBLE_EQ(free.ScaleY, 100);
}

TEST(WorldWindowRules, ZoomStepsAndTheirRefusals) {
  const WorldBox shown{0, 250, 100, 0};
  // Both extents double about the centre (125, 50), from 250 x 100 to 500 x 200. ZoomOutBox does
  // not look at the limits; the request after it does the refusing.
  const WorldBox out = ZoomOutBox(shown);
  EXPECT_EQ(out, (WorldBox{-125, 375, 150, -50}));
  EXPECT_FALSE(RequestWorldWindow(out.Left, out.Right, out.Top, out.Bottom, 0, {}).has_value());
  // Zoom in about client point (50, 20) at 2 px per unit: world (25, 90).
  EXPECT_EQ(ZoomInBox({0, 100, 100, 0}, 2, 2, 50, 20), (WorldBox{0, 50, 115, 65}));
}

TEST(WorldWindowRules, WheelZoomKeepsTheCentrePoint) {
  const WorldBox before{0, 10, 8, 0};
  for (const double f : {0.9, 1.1, 1.5}) {
    const WorldBox after = WheelZoomBox(before, 3, 2, f);
    // The point's relative place in the window stays.
    EXPECT_DOUBLE_EQ((3 - after.Left) / (after.Right - after.Left), 0.3);
    EXPECT_DOUBLE_EQ((after.Top - 2) / (after.Top - after.Bottom), 0.75);
  }
  double x = 12, y = -3;
  ClampIntoBox(before, x, y);
  EXPECT_EQ(x, 10);
  EXPECT_EQ(y, 0);
  EXPECT_EQ(WheelZoomDelta(120, false), -120);
  EXPECT_EQ(WheelZoomDelta(120, true), 120);
}

// The result is the smaller of the two size ratios when that is at most 0.4, and 1 above it. 400
// of 1000 and 300 of 600 give 0.4 and 0.5, hence 0.4, while a smaller ratio of 0.41 already gives
// 1.
TEST(WorldWindowRules, SizeFactorShrinksOnlySmallWindows) {
  struct Case {
    int w, h, areaW, areaH;
    double factor;
  };
  const std::vector<Case> cases{
      {500, 300, 1000, 600, 1.0},  // half and half
      {400, 300, 1000, 600, 0.4},  // exactly 40 % wide
      {300, 500, 1000, 600, 0.3},  // the smaller ratio
      {1000, 120, 1000, 600, 0.2},
      {410, 600, 1000, 600, 1.0},
  };
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(SizeFactorFor(c.w, c.h, c.areaW, c.areaH), c.factor) << c.w << "x" << c.h;
}

// Cycling runs through slots 1 to 6 and wraps there. Slot 0 holds a typed step, is never reached
// by cycling in these cases, and leads on to slot 1.
TEST(WorldWindowRules, StepTableWrapsAndTakesTypedSteps) {
  EXPECT_EQ(NextStepIndex(1, -1), 6);
  EXPECT_EQ(NextStepIndex(6, 1), 1);
  EXPECT_EQ(NextStepIndex(4, 1), 5);
  EXPECT_EQ(NextStepIndex(0, 1), 1);
  std::array<double, 7> steps = kSchematicSteps;
  std::uint8_t index = 4;
  EXPECT_FALSE(TypeStep(steps, index, 0.1));  // the current step: nothing changes
  EXPECT_EQ(index, 4);
  EXPECT_TRUE(TypeStep(steps, index, 0.25));
  EXPECT_EQ(index, 0);
  EXPECT_EQ(steps[0], 0.25);
  EXPECT_EQ(steps[NextStepIndex(index, 1)], 0.005);
}

TEST(WorldWindowRules, BarPickingTakesTheNearestWithinTheToleranceAndTheLowerOnTies) {
  // Three horizontal bars 10 long at y = 0.3, 0.1 and -0.1 below/above a click at (5, 0).
  const std::vector<PickBar> bars{{0, 0.3, 1, 0, 10}, {0, 0.1, 1, 0, 10}, {0, -0.1, 1, 0, 10}};
  // Results count from 1, and 0 means no bar. Bars 2 and 3 both lie 0.1 away, and the lower number
  // wins.
  EXPECT_EQ(NearestBar(bars, 5, 0, 1), 2);
  EXPECT_EQ(NearestBar(bars, 5, 0, 0.05), 0);
  // Beyond the end of every bar, however close to their lines.
  EXPECT_EQ(NearestBar(bars, 10.01, 0.1, 1), 0);
  EXPECT_EQ(NearestBar(bars, -0.01, 0.1, 1), 0);
  EXPECT_FALSE(BarPickDistance(11, 0, 0, 0, 1, 0, 10).has_value());
  EXPECT_DOUBLE_EQ(*BarPickDistance(10, 2, 0, 0, 1, 0, 10), 2);
  double d = 0;
  const std::vector<PickNode> nodes{{0, 0}, {2, 0}, {0, 2}};
  EXPECT_EQ(NearestNode(nodes, 1, 1, d), 1);  // three at the same distance
  EXPECT_EQ(NearestNode(nodes, 1.9, 0.1, d), 2);
}

TEST(WorldWindowRules, SelectionRectangleIsHalfOpen) {
  const platform::Rect r{10, 10, 20, 20};
  EXPECT_TRUE(InSelectionRect(r, {10, 10}));
  EXPECT_TRUE(InSelectionRect(r, {19, 19}));
  EXPECT_FALSE(InSelectionRect(r, {20, 15}));
  EXPECT_FALSE(InSelectionRect(r, {15, 20}));
}

// Mode 0 shows the projection on X, 1 on Y and 2 the full length. A sloping bar goes 2, 0, 1, 2,
// while a horizontal one has no Y projection and goes from 0 straight to 2.
TEST(WorldWindowRules, ProjectionCyclingSkipsZeroLengthProjections) {
  struct Case {
    double c, s;
    std::uint8_t from, to;
  };
  const std::vector<Case> cases{
      {1, 0, 2, 0}, {1, 0, 0, 2},      // horizontal: S, X, S
      {0, 1, 2, 1}, {0, 1, 1, 2},      // vertical: S, Y, S
      {0.6, 0.8, 2, 0}, {0.6, 0.8, 0, 1}, {0.6, 0.8, 1, 2},
  };
  // The unary plus turns the 8-bit mode into an int, so a failure prints a number and not a
  // character.
  for (const Case& c : cases) EXPECT_EQ(NextProjectionMode(c.from, c.c, c.s), c.to) << c.c << " " << +c.from;
  EXPECT_EQ(ProjectionFactors(-0.6, 0.8), (std::array<double, 3>{0.6, 0.8, 1.0}));
}

TEST(WorldWindowRules, SnapToLoadFindsTheNextPositionOrTheEnd) {
  const std::vector<SnapLoad> loads{{1.0, 1.0}, {3.0, 3.0}};
  struct Case {
    int direction;
    double x, expected;
  };
  const std::vector<Case> cases{
      {1, 2.0, 3.0}, {1, 3.0, 5.0}, {-1, 2.0, 1.0}, {-1, 1.0, 0.0},
      {0, 2.97, 3.0},  // 0.3 step away snaps
      {0, 2.5, 2.5},   // nothing within a step
  };
  for (const Case& c : cases)
    EXPECT_DOUBLE_EQ(SnapToLoadPosition(loads, c.direction, c.x, 5.0, 0.1), c.expected) << c.direction << " " << c.x;
}

}  // namespace
}  // namespace framecalc::kernel
