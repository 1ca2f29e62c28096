/*
 * Checks the drawing primitives in their two modes. With a device, lines are clipped to the
 * visible rectangle, while shapes and texts are passed on whole or skipped; the current point is
 * kept in the context, not on the device. With a null device nothing is drawn and the same calls
 * widen the drawn extent instead, which has to be reset before measuring starts.
 */
#include "framecalc/geometry/primitives.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "framecalc/geometry/testing/fixed_text_measure.h"
#include "platform/core/recording_dc.h"

namespace framecalc::geometry {
namespace {

using platform::DcCall;
using platform::Point;
using platform::Rect;

class Primitives : public ::testing::Test {
 protected:
  // Declared before the device, which takes it in its initializer; members are built in this
  // order.
  testing::FixedTextMeasure metrics_{7};
  platform::RecordingDc dc_{metrics_};
  DrawingContext ctx_;

  std::vector<platform::DcRecord> Drawn() const { return dc_.Drawings(); }
  void Line(Point from, Point to) {
    RysMoveTo(ctx_, &dc_, from.x, from.y);
    RysLineTo(ctx_, &dc_, to.x, to.y);
  }
};

TEST_F(Primitives, LinesAreClippedEdgeByEdge) {
  struct Case {
    Point from;
    Point to;
    bool drawn;
    Point clippedFrom;
    Point clippedTo;
  };
  // Clipping moves an end along the line: from (-40, 0) to (60, 100) y grows with x, so x = 0 is
  // met at y = 40. The edges at 100 count as inside for lines, so the other end stays where it is.
  const Case cases[] = {
      {{10, 10}, {90, 90}, true, {10, 10}, {90, 90}},       // inside
      {{-100, 50}, {50, 50}, true, {0, 50}, {50, 50}},      // from the left
      {{50, 50}, {-100, 50}, true, {50, 50}, {0, 50}},      // to the left
      {{-50, 50}, {150, 50}, true, {0, 50}, {100, 50}},     // across
      {{-50, -50}, {50, 50}, true, {0, 0}, {50, 50}},       // through the corner
      {{50, -30}, {50, 130}, true, {50, 0}, {50, 100}},     // top to bottom
      {{-10, 20}, {-5, 80}, false, {}, {}},                 // wholly left
      {{-50, 110}, {20, 180}, false, {}, {}},               // below the corner
      {{0, 10}, {0, 90}, true, {0, 10}, {0, 90}},           // on the left edge: not moved
      {{-40, 0}, {60, 100}, true, {0, 40}, {60, 100}},      // bottom end on the edge
  };
  for (const Case& c : cases) {
    ctx_.VisibleRect = {0, 0, 100, 100};
    dc_.Clear();
    Line(c.from, c.to);
    const auto drawn = Drawn();
    ASSERT_EQ(drawn.size(), c.drawn ? 1u : 0u) << c.from.x << "," << c.from.y;
    if (c.drawn) {
      EXPECT_EQ(drawn[0].points[0], c.clippedFrom) << c.from.x << "," << c.from.y;
      EXPECT_EQ(drawn[0].points[1], c.clippedTo) << c.from.x << "," << c.from.y;
    }
    // The point kept is the requested end, not the clipped one. Otherwise the next line would
    // start on the edge and run at a wrong slope.
    EXPECT_EQ(ctx_.RysCurrentPoint, c.to);
  }
}

TEST_F(Primitives, TheInitialRectangleNeverClips) {
  // The line spans 4147483647 units each way, more than a 32-bit int holds, so differences of its
  // coordinates must not be taken in int.
  Line({-2000000000, -2147483647}, {2147483647, 2000000000});
  const auto drawn = Drawn();
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_EQ(drawn[0].points[0], (Point{-2000000000, -2147483647}));
  EXPECT_EQ(drawn[0].points[1], (Point{2147483647, 2000000000}));
}

TEST_F(Primitives, TheCurrentPointIsTheirOwn) {
  ctx_.VisibleRect = {0, 0, 100, 100};
  // A skipped line still moves the point; the next line starts there.
  Line({-30, 10}, {-20, 20});
  RysLineTo(ctx_, &dc_, 40, 20);
  // A move tells the device nothing.
  RysMoveTo(ctx_, &dc_, 70, 70);
  const auto drawn = Drawn();
  ASSERT_EQ(drawn.size(), 1u);
  // The line starts at the skipped line's end (-20, 20) and is cut at x = 0.
  EXPECT_EQ(drawn[0].points[0], (Point{0, 20}));
  EXPECT_EQ(drawn[0].points[1], (Point{40, 20}));
  EXPECT_EQ(dc_.CurrentPosition(), (Point{40, 20}));
  EXPECT_EQ(ctx_.RysCurrentPoint, (Point{70, 70}));
}

TEST_F(Primitives, ShapesAndTextsAreSkippedByTheirDefiningPoints) {
  ctx_.VisibleRect = {0, 0, 100, 100};
  const std::array<Point, 3> outside{{{-10, -10}, {-5, -20}, {-30, -1}}};
  const std::array<Point, 3> oneIn{{{-10, -10}, {5, 5}, {-30, -1}}};
  RysPolygon(ctx_, &dc_, outside);
  RysPolyline(ctx_, &dc_, outside);
  RysPolygon(ctx_, &dc_, oneIn);
  // The counts split these points into a ring of three, wholly outside, and a ring of two with
  // (99, 99) inside. One inside point is enough for both rings to be drawn.
  const std::array<Point, 5> rings{{{-10, -10}, {-5, -5}, {-1, -1}, {200, 200}, {99, 99}}};
  const std::array<int, 2> counts{3, 2};
  RysPolyPolygon(ctx_, &dc_, rings, counts);
  RysEllipse(ctx_, &dc_, -20, -20, 0, 0);     // corner (0, 0) inside
  RysRectangle(ctx_, &dc_, 100, 0, 120, 50);  // right edge is outside
  RysTextOut(ctx_, &dc_, dc_, 100, 50, "12");  // anchor just outside
  RysTextOut(ctx_, &dc_, dc_, 99, 50, "12");
  const auto drawn = Drawn();
  // Left are the polygon with a point at (5, 5), the rings, the ellipse and the second text. For
  // these points the rectangle is half-open: 0 is inside, 100 is not.
  ASSERT_EQ(drawn.size(), 4u);
  EXPECT_EQ(drawn[0].call, DcCall::Polygon);
  EXPECT_EQ(drawn[1].call, DcCall::PolyPolygon);
  ASSERT_EQ(drawn[1].rings.size(), 2u);
  EXPECT_EQ(drawn[1].rings[1].size(), 2u);
  EXPECT_EQ(drawn[2].call, DcCall::Ellipse);
  EXPECT_EQ(drawn[3].call, DcCall::TextOut);
  EXPECT_EQ(drawn[3].points[0], (Point{99, 50}));
}

TEST_F(Primitives, ExtentModeWidensAndDrawsNothing) {
  ctx_.ResetExtent();
  RysMoveTo(ctx_, nullptr, 10, 20);
  RysLineTo(ctx_, nullptr, 30, 5);
  EXPECT_EQ(ctx_.DrawnExtent, (Rect{10, 5, 30, 20}));
  // Measuring leaves the current point alone, so it cannot disturb a drawing that uses the same
  // context.
  EXPECT_EQ(ctx_.RysCurrentPoint, (Point{0, 0}));
  // Already inside: nothing changes.
  const std::array<Point, 2> inside{{{15, 10}, {20, 15}}};
  RysPolyline(ctx_, nullptr, inside);
  EXPECT_EQ(ctx_.DrawnExtent, (Rect{10, 5, 30, 20}));
  // A point on the right edge is outside the half-open box but widens nothing.
  RysMoveTo(ctx_, nullptr, 30, 10);
  EXPECT_EQ(ctx_.DrawnExtent, (Rect{10, 5, 30, 20}));
  // Text: centred on x, top at y, measured on the measuring device (3 × 7 wide, 13 high).
  platform::Font f;
  f.height = 13;
  dc_.SelectFont(f);
  RysTextOut(ctx_, nullptr, dc_, 50, 40, "abc");
  // Half of the width 21 is taken as 10, so the text spans 40..60 and, from its top at 40, ends at
  // 40 + 13 = 53.
  EXPECT_EQ(ctx_.DrawnExtent, (Rect{10, 5, 60, 53}));
  RysEllipse(ctx_, nullptr, -5, 0, 0, 100);
  EXPECT_EQ(ctx_.DrawnExtent, (Rect{-5, 0, 60, 100}));
  EXPECT_TRUE(Drawn().empty());
  EXPECT_EQ(RysSetTextColor(nullptr, platform::kWhite), 0u);
}

TEST_F(Primitives, ExtentArithmeticSaturates) {
  platform::Font f;
  f.height = 20;
  dc_.SelectFont(f);
  ctx_.ResetExtent();
  // Six characters are 42 wide, so the right side would be 2147483640 + 21, beyond the int range.
  // It stops at 2147483647, as does the bottom; the second text stops at -2147483647 on the left.
  RysTextOut(ctx_, nullptr, dc_, 2147483640, 2147483640, "abcdef");
  RysTextOut(ctx_, nullptr, dc_, -2147483647, 0, "abcdef");
  EXPECT_EQ(ctx_.DrawnExtent, (Rect{-2147483647, 0, 2147483647, 2147483647}));
}

TEST_F(Primitives, AnEmptyExtentMeansNothingWasDrawn) {
  ctx_.ResetExtent();
  const Rect e = ctx_.DrawnExtent;
  // The reset box is inside out, which no drawn point can produce, so callers can tell it from a
  // real extent.
  EXPECT_GT(e.left, e.right);
  EXPECT_EQ(e, kEmptyExtent);
}

}  // namespace
}  // namespace framecalc::geometry
