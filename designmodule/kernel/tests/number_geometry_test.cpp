/*
 * Checks the small numeric and plane geometry helpers with hand-worked values, chosen mostly on
 * both sides of a limit. The helpers are free functions without shared state; those on point
 * records and boxes change their arguments in place, and the intersection functions return whether
 * there is a point and deliver it through their first argument.
 */
#include <gtest/gtest.h>

#include <array>
#include <numbers>
#include <stdexcept>

#include "designmodule/kernel/number_geometry.h"

namespace designmodule {
namespace {

TEST(NumberRoutines, ToleranceRoundingAndRelation) {
  // The first argument is the number of decimals: 5 gives a tolerance of 0.00001, the limit itself
  // still counting as zero, and 0 gives a tolerance of 1.
  EXPECT_EQ(SignEps(5, 0.00001), 0);
  EXPECT_EQ(SignEps(5, 0.000011), 1);
  EXPECT_EQ(SignEps(5, -0.000011), -1);
  EXPECT_EQ(SignEps(0, 0.9), 0);

  EXPECT_DOUBLE_EQ(RoundDecimals(2, 3.14159), 3.14);
  // Negative decimals round to tens, hundreds and so on.
  EXPECT_DOUBLE_EQ(RoundDecimals(-1, 123.0), 120.0);
  EXPECT_DOUBLE_EQ(RoundDecimals(0, 2.5), 2.0);  // halves to even
  EXPECT_DOUBLE_EQ(RoundDecimals(0, 3.5), 4.0);
  EXPECT_THROW(RoundDecimals(38, 1.0), std::out_of_range);
  EXPECT_THROW(RoundDecimals(-38, 1.0), std::out_of_range);

  // With two decimals the tolerance is 0.01: a difference of 0.004 is equality, 0.02 is not.
  EXPECT_EQ(RelationText(2, 1.004, 1.0), " = ");
  EXPECT_EQ(RelationText(2, 1.02, 1.0), " > ");
  EXPECT_EQ(RelationText(-2, 0.98, 1.0), " < ");  // the sign of n does not matter
}

TEST(NumberRoutines, ExchangeBytesSwapsAndRejectsBadCounts) {
  std::array<unsigned char, 3> a{1, 2, 3};
  std::array<unsigned char, 3> b{7, 8, 9};
  ExchangeBytes(a.data(), b.data(), 2);
  EXPECT_EQ(a, (std::array<unsigned char, 3>{7, 8, 3}));
  EXPECT_EQ(b, (std::array<unsigned char, 3>{1, 2, 9}));
  EXPECT_THROW(ExchangeBytes(a.data(), b.data(), 0), std::out_of_range);
  // The arrays hold three bytes, so a bad count has to be refused before anything is moved.
  EXPECT_THROW(ExchangeBytes(a.data(), b.data(), 32769), std::out_of_range);
}

TEST(PlaneRoutines, Angles) {
  struct Case {
    double dx, dy, deg;
  };
  // Components below 0.001 count as zero: a vector of (0.0005, -2) points straight down, and one
  // short in both directions gets angle 0. Straight left is 180, not -180.
  const Case cases[] = {{-1, 0, 180}, {-1, -1, -135}, {0.0005, -2, -90}, {0.0005, 0.0005, 0}, {1, 1, 45}, {-1, 1, 135}};
  for (const Case& c : cases) EXPECT_NEAR(VectorAngleDeg(c.dx, c.dy), c.deg, 1e-12) << c.dx << "," << c.dy;

  const double pi = std::numbers::pi;
  // The angle is signed, positive counterclockwise from the first vector to the second. A vector
  // without length gives pi / 2 rather than an error.
  EXPECT_NEAR(AngleBetweenVectors({1, 0}, {-1, 1}), 3 * pi / 4, 1e-12);
  EXPECT_NEAR(AngleBetweenVectors({1, 0}, {-1, -1}), -3 * pi / 4, 1e-12);
  EXPECT_NEAR(AngleBetweenVectors({0, 0}, {1, 1}), pi / 2, 1e-12);
}

TEST(PlaneRoutines, PointRecordsKeepTheirTagsAndTurnCounterClockwise) {
  TModelPoint p{1, 0, 11, 22};
  // The direction (0, 2) becomes the new x axis, and its length does not matter. The point (1, 0)
  // lies to the right of it, so its local y is -1.
  RotateToLocal(p, 0, 2);
  EXPECT_NEAR(p.X, 0, 1e-12);
  EXPECT_NEAR(p.Y, -1, 1e-12);
  EXPECT_EQ(p.Tag1, 11);
  EXPECT_EQ(p.Tag2, 22);
  TModelPoint q{3, 4};
  RotateToLocal(q, 0.0005, 0);  // too short a direction: unchanged
  EXPECT_EQ(q.X, 3);

  std::array<TModelPoint, 3> pts{{{2, 1, 5, 6}, {1, 1}, {9, 9}}};
  // The index names the last record included, so two of the three are turned. The point (2, 1)
  // lies 1 right of the centre and goes to 1 above it, (1, 2).
  RotatePointRecords(pts, 1, {1, 1}, std::numbers::pi / 2);
  EXPECT_NEAR(pts[0].X, 1, 1e-12);
  EXPECT_NEAR(pts[0].Y, 2, 1e-12);
  EXPECT_EQ(pts[0].Tag1, 5);
  EXPECT_EQ(pts[2].X, 9);  // beyond the last index
  ShiftPointRecords(pts, 0, 1, -1);
  EXPECT_NEAR(pts[0].X, 2, 1e-12);
  EXPECT_NEAR(pts[1].X, 1, 1e-12);

  TModelBox box{0, 0, 0, 0};
  WidenBox2D({-1, 2}, box);
  WidenBox2D({3, -4}, box);
  EXPECT_EQ(box.XMin, -1);
  EXPECT_EQ(box.XMax, 3);
  EXPECT_EQ(box.YMax, 2);
  EXPECT_EQ(box.YMin, -4);
  EXPECT_EQ(WindowsVersionCode(), 0);
}

TEST(PlaneRoutines, Intersections) {
  TModelPoint r;
  // Each line is a point and a direction, not two points.
  ASSERT_TRUE(IntersectLines(r, {0, 0}, {1, 0}, {2, 5}, {0, 1}));
  EXPECT_NEAR(r.X, 2, 1e-12);
  EXPECT_NEAR(r.Y, 0, 1e-12);
  EXPECT_FALSE(IntersectLines(r, {0, 0}, {1, 1}, {0, 1}, {1, 1.0005}));  // slopes within 0.001: parallel
  EXPECT_TRUE(IntersectLines(r, {0, 0}, {1, 1}, {0, 1}, {1, 1.002}));
  EXPECT_FALSE(IntersectLines(r, {0, 0}, {0, 1}, {1, 0}, {0, 1}));

  struct RayCase {
    TModelPoint p1, d1, p2, d2;
    bool hit;
  };
  const RayCase rays[] = {
      {{0, 0}, {1, 0}, {2, -1}, {0, 1}, true},
      {{0, 0}, {-1, 0}, {2, -1}, {0, 1}, false},  // behind the first ray
      {{0, 0}, {1, 0}, {2, -1}, {0, -1}, false},  // behind the second
      {{0, 0}, {1, 0}, {0, -1}, {0, 1}, true},    // at the first origin
  };
  for (const RayCase& c : rays) EXPECT_EQ(IntersectRays(r, c.p1, c.d1, c.p2, c.d2), c.hit);

  EXPECT_TRUE(IntersectSegmentRay(r, {0, 0}, {4, 0}, {2, 3}, {0, -1}));
  // For the segment the first two points are its ends, so it covers x from 0 to 4, and the ray
  // from (2, 3) straight down meets it at (2, 0).
  EXPECT_NEAR(r.X, 2, 1e-12);
  EXPECT_FALSE(IntersectSegmentRay(r, {0, 0}, {1, 0}, {2, 3}, {0, -1}));  // past the segment's end
  EXPECT_FALSE(IntersectSegmentRay(r, {0, 0}, {4, 0}, {2, 3}, {0, 1}));   // ray points away
  // The bounds may come in either order, with a tolerance of 0.001 beyond them.
  EXPECT_TRUE(InRangeEps(1.0009, 1, 0));
  EXPECT_FALSE(InRangeEps(1.002, 0, 1));
}

}  // namespace
}  // namespace designmodule
