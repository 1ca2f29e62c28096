/*
 * Pins down the expected numbers of the world-to-device mapping, the point transforms, and the
 * angle, tangent and font-size helpers. The mapping tests set origins and scales through a
 * recording device context, then convert with functions that take no context, so the mapping is
 * shared state and must be set before use. The integer transforms change a vector of points in
 * place and are checked for rounding and for saturation at the 32-bit limits.
 */
#include "framecalc/kernel/world_mapping.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

#include "framecalc/kernel/kernel_state.h"
#include "framecalc/kernel/testing/process_state.h"
#include "platform/core/recording_dc.h"

namespace framecalc::kernel {
namespace {

using platform::Point;

constexpr std::int32_t kMax = 2147483647;

class WorldMappingTest : public ::testing::Test {
 protected:
  // Google Test builds a new fixture for each test, so the recorded drawings start empty every
  // time.
  platform::RecordingDc dc_;
};

TEST_F(WorldMappingTest, MapsWorldToDeviceAndBack) {
  EXPECT_EQ(&SetWorldMapping(dc_, 0, 20, 10, 20, 1.5), &dc_);
  EXPECT_EQ(WorldMapping().WorldTextScale, 1.5);
  // Device x is (x - 0) * 20 and device y is (10 - y) * 20: world y grows upwards, device y
  // downwards, so y = 9 gives 20.
  EXPECT_EQ(WorldToDevX(1), 20);
  EXPECT_EQ(WorldToDevY(10), 0);
  EXPECT_EQ(WorldToDevY(9), 20);
  EXPECT_EQ(DevToWorldX(20), 1.0);
  EXPECT_EQ(DevToWorldY(20), 9.0);
  // Halves go to the even neighbour.
  SetWorldScale(dc_, 0, 1, 0, 1, 1);
  EXPECT_EQ(WorldToDevX(2.5), 2);
  EXPECT_EQ(WorldToDevX(3.5), 4);
  EXPECT_EQ(WorldToDevX(-2.5), -2);
  EXPECT_EQ(WorldToDevY(2.5), -2);
}

TEST_F(WorldMappingTest, SaturatesInsteadOfWrapping) {
  SetWorldMapping(dc_, 0, 20, 10, 20, 1);
  EXPECT_EQ(WorldToDevX(1e12), kMax);
  // The lower limit is -kMax, one above the smallest 32-bit value, so a saturated result can still
  // be negated.
  EXPECT_EQ(WorldToDevX(-1e12), -kMax);
  EXPECT_EQ(WorldToDevY(-1e12), kMax);
  EXPECT_EQ(WorldToDevX(2147483646.0 / 20), 2147483646);
  EXPECT_EQ(WorldToDevX(2147483647.0 / 20), kMax);
  EXPECT_EQ(WorldToDevX(-2147483648.0 / 20), -kMax);
  // Beyond the 64-bit range the conversion gives the most negative value.
  EXPECT_EQ(WorldToDevX(1e300), -kMax);
  // Even positive infinity ends at the lower limit, unlike 1e12, which fits 64 bits after scaling
  // and is clamped to kMax.
  EXPECT_EQ(WorldToDevX(std::numeric_limits<double>::infinity()), -kMax);
  EXPECT_EQ(WorldToDevX(std::numeric_limits<double>::quiet_NaN()), -kMax);
}

TEST_F(WorldMappingTest, DrawsAtDevicePoints) {
  SetWorldMapping(dc_, 0, 20, 10, 20, 1);
  WorldMoveTo(dc_, 1, 10);
  WorldLineTo(dc_, 1, 9);
  WorldTextOut(dc_, "N=12,5", 2, 8.5);
  const std::vector<platform::DcRecord> drawn = dc_.Drawings();
  // The move leaves no record of its own; its point becomes the first point of the line.
  ASSERT_EQ(drawn.size(), 2u);
  EXPECT_EQ(drawn[0].call, platform::DcCall::LineTo);
  EXPECT_EQ(drawn[0].points, (platform::PointList{{20, 0}, {20, 20}}));
  EXPECT_EQ(drawn[1].call, platform::DcCall::TextOut);
  EXPECT_EQ(drawn[1].points, (platform::PointList{{40, 30}}));
  EXPECT_EQ(drawn[1].text, "N=12,5");
}

TEST_F(WorldMappingTest, RotatesAboutACentre) {
  std::vector<Point> points{{10, 0}, {0, 0}, {13, 7}};
  RotatePoints(points, 0, 0, 90);
  EXPECT_EQ(points, (std::vector<Point>{{0, 10}, {0, 0}, {-7, 13}}));
  std::vector<Point> about{{12, 5}};
  // The offset (2, 0) from the centre turns into (0, -2), which gives (10, 3).
  RotatePoints(about, 10, 5, -90);
  EXPECT_EQ(about, (std::vector<Point>{{10, 3}}));
  std::vector<Point> diagonal{{10, 0}};
  RotatePoints(diagonal, 0, 0, 45);  // 7.07 rounds to 7
  EXPECT_EQ(diagonal, (std::vector<Point>{{7, 7}}));
  std::vector<Point> far{{kMax, 0}};
  // The offset from the centre is 2 * kMax, too large for 32 bits, yet a turn by 0 degrees must
  // give the point back.
  RotatePoints(far, -kMax, 0, 0.0);
  EXPECT_EQ(far[0].x, kMax);

  std::vector<PointF> real{{10, 0}};
  RotatePointsF(real, 0, 0, 45);
  EXPECT_DOUBLE_EQ(real[0].x, 10 / std::numbers::sqrt2);
  EXPECT_DOUBLE_EQ(real[0].y, 10 / std::numbers::sqrt2);
}

TEST_F(WorldMappingTest, TranslatesAndScalesWithSaturation) {
  std::vector<Point> points{{1, 2}, {kMax - 5, -kMax + 5}};
  TranslatePoints(points, 10, -10);
  EXPECT_EQ(points, (std::vector<Point>{{11, -8}, {kMax, -kMax}}));
  std::vector<PointF> real{{0.5, 1.5}};
  TranslatePointsF(real, 0.25, -2);
  EXPECT_EQ(real[0], (PointF{0.75, -0.5}));

  std::vector<Point> scaled{{14, 3}, {10, 10}, {7, 8}, {1000000000, -1000000000}};
  ScalePoints(scaled, 10, 10, 2.5);
  // 2,5 × 4 = 10; 2,5 × (-7) = -17,5 -> -18; 2,5 × (-3) = -7,5 -> -8; 2,5 × (-2) = -5
  EXPECT_EQ(scaled[0], (Point{20, -8}));
  EXPECT_EQ(scaled[1], (Point{10, 10}));
  EXPECT_EQ(scaled[2], (Point{2, 5}));
  EXPECT_EQ(scaled[3], (Point{kMax, -kMax}));
}

TEST_F(WorldMappingTest, AngleDeg) {
  struct Case {
    double dx, dy, angle;
  };
  // A tiny dx counts as zero: (5e-6, 1) gives exactly 90, and (1e-6, -1e-6) gives 0 where a plain
  // arctangent would give -45. A negative zero dy still gives 180, not -180.
  const Case cases[] = {{1, 0, 0},      {-1, 0, 180},   {0, -2, -90},   {-1, -1, -135}, {-1, 1, 135},
                        {1, 1, 45},     {0, 3, 90},     {0, 0, 0},      {1e-6, -1e-6, 0}, {5e-6, 1, 90},
                        {-1, -0.0, 180}, {-1, 1e-9, 180 - 1e-9 * 180 / std::numbers::pi}};
  for (const Case& c : cases) EXPECT_NEAR(AngleDeg(c.dx, c.dy), c.angle, 1e-9) << c.dx << " " << c.dy;
  EXPECT_GT(AngleDeg(-1, -1e-9), -180.0);
}

TEST_F(WorldMappingTest, TanSafe) {
  constexpr double kInf = std::numeric_limits<double>::infinity();
  EXPECT_EQ(TanSafe(std::numbers::pi / 2), kInf);
  // Close to a pole the result is positive infinity on the negative side too; 1e-3 away the
  // ordinary tangent returns.
  EXPECT_EQ(TanSafe(-std::numbers::pi / 2 + 0.5e-5), kInf);
  EXPECT_NEAR(TanSafe(std::numbers::pi / 4), 1.0, 1e-12);
  EXPECT_NEAR(TanSafe(std::numbers::pi / 2 - 1e-3), std::tan(std::numbers::pi / 2 - 1e-3), 1e-6);
}

TEST_F(WorldMappingTest, ZoomFontSize) {
  // 8 * (1 + (3 - 1) / 3) = 13.33, rounded to 13. Below 1 the size follows the zoom, with 1 as the
  // smallest result.
  EXPECT_EQ(ZoomFontSize(8, 3), 13);  // grows by a third of the zoom beyond 1
  EXPECT_EQ(ZoomFontSize(8, 0.05), 1);
  EXPECT_EQ(ZoomFontSize(8, 0.5), 4);
  EXPECT_EQ(ZoomFontSize(10, 1), 10);
  EXPECT_EQ(ZoomFontSize(0, 2), 1);
  // These settings change the formula, so the plain zoom checks must come first. Now the zoom has
  // no say: 0.05 gives 44, half of 88, because of the factor 0.5.
  Kernel().ReportPicture = 1;
  EXPECT_EQ(ZoomFontSize(8, 3), 88);
  Kernel().WspCzcinonkiWydruku = 0.5;
  EXPECT_EQ(ZoomFontSize(8, 0.05), 44);
}

}  // namespace
}  // namespace framecalc::kernel
