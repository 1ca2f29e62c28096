#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "framecalc/kernel/world_mapping.h"
#include "framecalc/sections/section.h"
#include "framecalc/sections/testing/process_state.h"
#include "framecalc/sections/weld.h"
#include "platform/core/recording_dc.h"
#include "section_test_support.h"

namespace framecalc::sections {
namespace {

using Joins = std::array<std::int16_t, kWeldJoinedCount>;

// Plate 0: x -50..0, y -50..50. Plate 1: x 0..50, y -100..100. They share
// the line x = 0; (0, 50) is a corner of plate 0 on plate 1's edge.
class WeldTest : public testing::SectionFixture {
 protected:
  void SetUp() override {
    SectionFixture::SetUp();
    section.Profiles.push_back(Plate(100, 50, steel, -25, 0));
    section.Profiles.push_back(Plate(200, 50, steel, 25, 0));
  }

  TPrzekroj section;
};

TEST(SignTol1, WithinOneMillimetreIsZero) {
  EXPECT_EQ(SignTol1(0), 0);
  EXPECT_EQ(SignTol1(1), 0);
  EXPECT_EQ(SignTol1(-1), 0);
  EXPECT_EQ(SignTol1(1.001), 1);
  EXPECT_EQ(SignTol1(-1.001), -1);
}

TEST_F(WeldTest, CreateLeavesEveryEntryFree) {
  const TSpaw w(3, 4);
  EXPECT_EQ(w.X, 3);
  EXPECT_EQ(w.Y, 4);
  EXPECT_EQ(w.Joined, (Joins{-1, -1, -1, -1, -1}));
}

TEST_F(WeldTest, JoinsTwoPlatesAtACornerOfOne) {
  struct Case {
    double x, y;
    bool valid;
    Joins joined;
  };
  const Case cases[] = {
      {0, 50, true, {0, 1, -1, -1, -1}},       // corner of plate 0 on the common edge
      {0.8, 50.8, true, {0, 1, -1, -1, -1}},   // within 1 mm of both edge lines
      {0, 51.5, false, {0, 1, -1, -1, -1}},    // 1.5 mm off the corner: a corner, not an edge of plate 0
      {0, 20, false, {0, 1, -1, -1, -1}},      // on both edges, at no corner
      {-50, 0, false, {0, -1, -1, -1, -1}},    // one plate only
      {-25, 20, false, {-1, -1, -1, -1, -1}},  // inside a plate
      {50, 100, false, {1, -1, -1, -1, -1}},   // outer corner of plate 1
  };
  for (const Case& c : cases) {
    TSpaw w(c.x, c.y);
    w.Joined.fill(7);
    EXPECT_EQ(w.FindJoinedProfiles(section), c.valid) << c.x << "," << c.y;
    EXPECT_EQ(w.Joined, c.joined) << c.x << "," << c.y;
  }
}

TEST_F(WeldTest, TimberConcreteAndHolesAreNeverJoined) {
  // Three more profiles meeting at (0, 50), none of them welded steel.
  section.Profiles.push_back(Plate(50, 50, timber, -25, 75));
  section.Profiles.push_back(Plate(50, 50, concrete, 25, 75));
  section.Profiles.push_back(Hole(20, 20, steel, -10, 40));
  TSpaw w(0, 50);
  EXPECT_TRUE(w.FindJoinedProfiles(section));
  EXPECT_EQ(w.Joined, (Joins{0, 1, -1, -1, -1}));

  // A steel plate on the timber's place would count.
  section.Profiles[2]->FMaterial = steel;
  EXPECT_TRUE(w.FindJoinedProfiles(section));
  EXPECT_EQ(w.Joined, (Joins{0, 1, 2, -1, -1}));
}

TEST_F(WeldTest, KeepsTheFirstFiveOfMoreProfiles) {
  // Seven plates fanned round the point (0, 0), all touching it at a corner.
  TPrzekroj fan;
  for (int i = 0; i < 7; ++i) {
    auto p = Plate(40, 10, steel, 5, 20);
    p->Ffi = i * 45.0;
    fan.Profiles.push_back(std::move(p));
  }
  for (auto& p : fan.Profiles) {
    // Placed so that its corner (-5, -20) of its own axes lands on (0, 0).
    const double a = p->Ffi * std::numbers::pi / 180;
    p->Fx = 5 * std::cos(a) - 20 * std::sin(a);
    p->Fy = 5 * std::sin(a) + 20 * std::cos(a);
  }
  TSpaw w(0, 0);
  EXPECT_TRUE(w.FindJoinedProfiles(fan));
  EXPECT_EQ(w.Joined, (Joins{0, 1, 2, 3, 4}));
}

TEST_F(WeldTest, SnapsToTheNearestCorner) {
  TSpaw w(3, 46);
  w.SnapToNearestCorner(section);
  EXPECT_EQ(w.X, 0);
  EXPECT_EQ(w.Y, 50);

  TSpaw far(60, -130);
  far.SnapToNearestCorner(section);
  EXPECT_EQ(far.X, 50);
  EXPECT_EQ(far.Y, -100);

  TSpaw alone(12, 34);
  alone.SnapToNearestCorner(TPrzekroj());
  EXPECT_EQ(alone.X, 12);
  EXPECT_EQ(alone.Y, 34);
}

TEST_F(WeldTest, DrawsAGreyDiscAndRestoresThePenAndBrush) {
  kernel::WorldMapping() = {
      .WorldOriginX = -100, .WorldScaleX = 2, .WorldOriginY = 100, .WorldScaleY = -2, .WorldTextScale = 1.5};
  platform::RecordingDc dc;
  const platform::Pen pen = platform::Pen::Solid(3, platform::RGB(1, 2, 3));
  dc.SelectPen(pen);
  const TSpaw w(10, 20);
  w.Draw(dc);
  const auto drawings = dc.Drawings();
  ASSERT_EQ(drawings.size(), 1u);
  const platform::DcRecord& e = drawings[0];
  EXPECT_EQ(e.call, platform::DcCall::Ellipse);
  const std::int32_t x = kernel::WorldToDevX(10), y = kernel::WorldToDevY(20);
  // 3 × 1.5 = 4.5 rounds to the even 4.
  EXPECT_EQ(e.rect, (platform::Rect{x - 4, y - 4, x + 4, y + 4}));
  EXPECT_EQ(e.rect, w.SymbolRect());
  EXPECT_EQ(e.state.pen, platform::Pen::Solid(1, platform::RGB(128, 128, 128)));
  EXPECT_EQ(e.state.brush, platform::Brush::Solid(platform::RGB(128, 128, 128)));
  EXPECT_EQ(dc.State().pen, pen);
  EXPECT_EQ(dc.State().brush, platform::Brush());

  // Far out the rectangle saturates instead of wrapping.
  kernel::WorldMapping().WorldScaleX = 1e12;
  const platform::Rect r = TSpaw(1e6, 0).SymbolRect();
  EXPECT_EQ(r.right, 2147483647);
}

}  // namespace
}  // namespace framecalc::sections
