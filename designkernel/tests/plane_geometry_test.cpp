/*
 * Checks the plane geometry helpers on small cases worked out by hand: turning a vector into a
 * direction's axes, crossing lines, rays and segments, range tests and angles. The crossing
 * functions share one convention, returning whether a point was found and writing it to their
 * first argument. The cases concentrate on the borders, where tolerances, vertical lines and zero
 * directions decide the result. The point is compared only in cases that find one.
 */
#include <gtest/gtest.h>

#include "designkernel/plane_geometry.h"

namespace designkernel {
namespace {

// The new x is the part of the vector along the direction and the new y the part to its left, so
// (1, 0) seen from (0, 2) is (0, -1). The direction's length does not matter, and a zero direction
// leaves the vector as it is.
TEST(RotateToAxis, TurnsIntoTheDirectionsAxes) {
  struct Case {
    Point2 dir;
    Point2 expected;
  };
  const Case cases[] = {{{0, 2}, {0, -1}}, {{0, -2}, {0, 1}}, {{0, 0}, {1, 0}}, {{3, 0}, {1, 0}}, {{-1, 0}, {-1, 0}}};
  for (const Case& c : cases) {
    Point2 v{1, 0};
    RotateToAxis(v, c.dir.x, c.dir.y);
    EXPECT_NEAR(v.x, c.expected.x, 1e-12) << c.dir.x << "," << c.dir.y;
    EXPECT_NEAR(v.y, c.expected.y, 1e-12) << c.dir.x << "," << c.dir.y;
  }
  // the mirrored direction turns back
  Point2 v{2, 5};
  // The unit direction (0.6, 0.8) takes (2, 5) to (5.2, 1.4), and (0.6, -0.8) takes that back to
  // (2, 5).
  RotateToAxis(v, 3, 4);
  RotateToAxis(v, 3, -4);
  EXPECT_NEAR(v.x, 2, 1e-12);
  EXPECT_NEAR(v.y, 5, 1e-12);
}

// Slopes 1 and 1.000001 count as parallel although the lines would meet far away. Coincident lines
// have no single crossing and are reported the same way. The steep pair has slopes 1000 and -1000
// and meets at (0.5, 500).
TEST(IntersectLines, SlopeBasedParallelTest) {
  struct Case {
    const char* name;
    Point2 p1, d1, p2, d2;
    bool found;
    Point2 at;
  };
  const Case cases[] = {
      {"two verticals", {0, 0}, {0, 1}, {5, 0}, {0, -3}, false, {}},
      {"vertical and horizontal", {3, 0}, {0, 1}, {0, 4}, {1, 0}, true, {3, 4}},
      {"horizontal and vertical", {0, 4}, {2, 0}, {3, 0}, {0, 1}, true, {3, 4}},
      {"slopes 1 and 1.000001", {0, 0}, {1, 1}, {0, 5}, {1, 1.000001}, false, {}},
      {"coincident", {0, 0}, {1, 2}, {1, 2}, {2, 4}, false, {}},
      {"crossing", {0, 0}, {1, 1}, {0, 2}, {1, -1}, true, {1, 1}},
      // steep lines count as parallel only when their slopes are that close
      {"steep but apart", {0, 0}, {1e-3, 1}, {1, 0}, {-1e-3, 1}, true, {0.5, 500}},
  };
  for (const Case& c : cases) {
    Point2 r{};
    EXPECT_EQ(IntersectLines(r, c.p1, c.d1, c.p2, c.d2), c.found) << c.name;
    if (c.found) {
      EXPECT_NEAR(r.x, c.at.x, 1e-9) << c.name;
      // The tolerance is wider for y because a steep slope multiplies the rounding error of x.
      EXPECT_NEAR(r.y, c.at.y, 1e-6) << c.name;
    }
  }
}

// An origin counts as part of its ray. In the last case the crossing at x = 5 lies 0.000005 behind
// the first origin and is still accepted.
TEST(IntersectRays, CrossingMustLieAheadOfBothOrigins) {
  struct Case {
    const char* name;
    Point2 p1, d1, p2, d2;
    bool found;
  };
  const Case cases[] = {
      {"ahead of both", {0, 0}, {1, 0}, {5, -5}, {0, 1}, true},
      {"behind the first", {0, 0}, {-1, 0}, {5, -5}, {0, 1}, false},
      {"behind the second", {0, 0}, {1, 0}, {5, -5}, {0, -1}, false},
      {"at an origin", {5, 0}, {1, 0}, {5, -5}, {0, 1}, true},
      {"within the tolerance behind", {5.000005, 0}, {1, 0}, {5, -5}, {0, 1}, true},
  };
  for (const Case& c : cases) {
    Point2 r{};
    EXPECT_EQ(IntersectRays(r, c.p1, c.d1, c.p2, c.d2), c.found) << c.name;
  }
}

// An overshoot of 0.00001 is accepted and the point is returned as computed, at 10.00001, without
// being moved to the segment's end. Collinear segments give no point even when they overlap, here
// from 5 to 10.
TEST(IntersectSegments, RangesWithTheTolerance) {
  struct Case {
    const char* name;
    Point2 a1, a2, b1, b2;
    bool found;
    Point2 at;
  };
  const Case cases[] = {
      {"touch at an end", {0, 0}, {10, 0}, {10, 0}, {10, 10}, true, {10, 0}},
      {"just beyond the end", {0, 0}, {10, 0}, {10.00001, -5}, {10.00001, 5}, true, {10.00001, 0}},
      {"clearly beyond the end", {0, 0}, {10, 0}, {10.1, -5}, {10.1, 5}, false, {}},
      {"collinear overlap", {0, 0}, {10, 0}, {5, 0}, {15, 0}, false, {}},
      {"cross", {0, 0}, {10, 10}, {0, 10}, {10, 0}, true, {5, 5}},
  };
  for (const Case& c : cases) {
    Point2 r{};
    EXPECT_EQ(IntersectSegments(r, c.a1, c.a2, c.b1, c.b2), c.found) << c.name;
    if (c.found) {
      EXPECT_NEAR(r.x, c.at.x, 1e-9) << c.name;
      EXPECT_NEAR(r.y, c.at.y, 1e-9) << c.name;
    }
  }
}

// The segment is limited at both ends, the ray only at its origin: from (5, 0) the same line
// misses the segment to the right and hits it to the left.
TEST(IntersectSegmentRay, RayDirectionDecides) {
  Point2 r{};
  EXPECT_FALSE(IntersectSegmentRay(r, {0, -5}, {0, 5}, {5, 0}, {1, 0}));
  EXPECT_TRUE(IntersectSegmentRay(r, {0, -5}, {0, 5}, {5, 0}, {-1, 0}));
  EXPECT_NEAR(r.x, 0, 1e-12);
  EXPECT_NEAR(r.y, 0, 1e-12);
  EXPECT_FALSE(IntersectSegmentRay(r, {0, -5}, {0, 5}, {5, 6}, {-1, 0}));  // passes above the segment
}

TEST(InRange, EitherOrderAndTolerance) {
  EXPECT_TRUE(InRange(5, 10, 0));
  EXPECT_TRUE(InRange(10.00001, 0, 10));
  EXPECT_FALSE(InRange(10.0001, 0, 10));
  EXPECT_TRUE(InRange(-0.00001, 0, 10));
  EXPECT_FALSE(InRange(-0.0001, 10, 0));
}

// The arguments are the x and y parts, and the result is signed, with 180 for the negative x axis.
// Vertical directions must give exactly 90 or -90, and a zero vector gives 0.
TEST(AngleDeg, DirectionsInDegrees) {
  EXPECT_EQ(AngleDeg(0, 2), 90);
  EXPECT_EQ(AngleDeg(0, -2), -90);
  EXPECT_EQ(AngleDeg(0, 0), 0);
  EXPECT_NEAR(AngleDeg(-1, 0), 180, 1e-12);
  EXPECT_NEAR(AngleDeg(-1, -1), -135, 1e-12);
}

}  // namespace
}  // namespace designkernel
