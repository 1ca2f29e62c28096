#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "framecalc/kernel/world_mapping.h"
#include "framecalc/sections/profile_shapes.h"
#include "framecalc/sections/testing/process_state.h"

namespace framecalc::sections {
namespace {

class ProfilePlacement : public ::testing::Test {
 protected:
  // A 100 wide, 200 high rectangle centred on (x, y).
  static std::unique_ptr<TProfil> Rectangle(double x = 0, double y = 0) {
    auto p = NewProfil('B');
    p->FRodzaj = kUserDefined;
    p->Fh = 200;
    p->Fs = 100;
    p->Fx = x;
    p->Fy = y;
    return p;
  }

  // An angle with its heel (and centroid) at the origin of its own axes.
  static std::unique_ptr<TProfil> Angle() {
    auto p = NewProfil('L');
    p->FRodzaj = kUserDefined;
    p->Fh = 100;
    p->Fs = 80;
    p->Fg = 10;
    p->Ft = 10;
    return p;
  }
};

void ExpectPoint(const kernel::PointF& p, double x, double y) {
  EXPECT_NEAR(p.x, x, 1e-9);
  EXPECT_NEAR(p.y, y, 1e-9);
}

TEST_F(ProfilePlacement, CreatedProfileIsEmpty) {
  TProfil p;
  EXPECT_EQ(p.FKsztalt, ' ');
  EXPECT_EQ(p.FRodzaj, 0);
  EXPECT_EQ(p.FMaterial, nullptr);
  EXPECT_EQ(p.FKotwica, 2);
  EXPECT_FALSE(p.FSymetria);
  EXPECT_EQ(p.FMilimetry, 1);
  EXPECT_EQ(p.Fh, 0);
  EXPECT_EQ(p.FPole, 0);
  TOutline outline;
  p.GetOutline(outline);
  EXPECT_EQ(outline.N, 0);
  EXPECT_EQ(p.Describe(), "");
  EXPECT_TRUE(p.CheckDimensions());
}

TEST_F(ProfilePlacement, AnchorZeroTakesTheLastCornerAndBeyondTakesPointOne) {
  auto p = Rectangle(1000, 500);
  TOutline o;
  p->FKotwica = 0;
  p->GetOutline(o);
  p->PlaceOutline(o);
  EXPECT_EQ(p->FKotwica, 6);  // N - 6
  EXPECT_NEAR(p->FKotwicaX, 1050, 1e-9);
  EXPECT_NEAR(p->FKotwicaY, 400, 1e-9);

  p->FKotwica = 7;
  p->GetOutline(o);
  p->PlaceOutline(o);
  EXPECT_EQ(p->FKotwica, 1);
  EXPECT_NEAR(p->FKotwicaX, 1000, 1e-9);
  EXPECT_NEAR(p->FKotwicaY, 500, 1e-9);

  p->FKotwica = 2;
  p->GetOutline(o);
  p->PlaceOutline(o);
  EXPECT_EQ(p->FKotwica, 2);
}

TEST_F(ProfilePlacement, MirrorComesBeforeRotation) {
  auto p = Angle();
  p->Fx = 1000;
  p->Fy = 500;
  p->Ffi = 90;
  p->FSymetria = true;
  TOutline o;
  p->GetOutline(o);
  p->PlaceOutline(o);
  // Point 4, the toe of the horizontal leg (80, 0): mirrored to (-80, 0),
  // then turned a quarter to (0, -80). Turning first would give (0, 80).
  ExpectPoint(o[4], 1000, 420);
  ExpectPoint(o[9], 900, 500);  // the other toe (0, 100) lies on the mirror line: (-100, 0)
  ExpectPoint(o[1], 1000, 500);

  p->FSymetria = false;
  p->GetOutline(o);
  p->PlaceOutline(o);
  ExpectPoint(o[4], 1000, 580);
}

TEST_F(ProfilePlacement, PointOneLandsOnThePosition) {
  auto p = Angle();
  p->Fex = 23;
  p->Fey = 28;
  p->Fx = -50;
  p->Fy = 70;
  p->Ffi = 33;
  TOutline o;
  p->GetOutline(o);
  p->PlaceOutline(o);
  ExpectPoint(o[1], -50, 70);
  // Distances within the shape are kept.
  EXPECT_NEAR(std::hypot(o[4].x - o[3].x, o[4].y - o[3].y), 80, 1e-9);
}

TEST_F(ProfilePlacement, RotationAboutTheAnchor) {
  auto p = Rectangle(1000, 500);
  p->FKotwica = 3;  // the corner (s/2, h/2)
  TOutline o;
  p->GetOutline(o);
  p->PlaceOutline(o);
  const double ax = p->FKotwicaX, ay = p->FKotwicaY;
  ASSERT_NEAR(ax, 1050, 1e-9);
  ASSERT_NEAR(ay, 600, 1e-9);

  p->RotateAboutAnchor(200);
  EXPECT_NEAR(p->Ffi, -160, 1e-9);
  // The centre turned by 200 degrees about the anchor.
  const double a = 200 * std::acos(-1.0) / 180;
  EXPECT_NEAR(p->Fx, ax + (-50) * std::cos(a) - (-100) * std::sin(a), 1e-9);
  EXPECT_NEAR(p->Fy, ay + (-50) * std::sin(a) + (-100) * std::cos(a), 1e-9);
  p->GetOutline(o);
  p->PlaceOutline(o);
  EXPECT_NEAR(p->FKotwicaX, ax, 1e-9);
  EXPECT_NEAR(p->FKotwicaY, ay, 1e-9);

  p->RotateAboutAnchor(-30);
  EXPECT_NEAR(p->Ffi, 170, 1e-9);
  p->RotateAboutAnchor(180);
  EXPECT_NEAR(p->Ffi, -10, 1e-9);
  p->RotateAboutAnchor(-170);
  EXPECT_NEAR(p->Ffi, -180, 1e-9);  // a magnitude of 180 itself stays
}

TEST_F(ProfilePlacement, PointsOnEdges) {
  auto p = Rectangle();  // corners (±50, ±100)
  struct Case {
    double x, y;
    bool onEdge;
  };
  const Case cases[] = {
      {0, 100.99, true},  {0, 101, false},   {0, 99.01, true},  {0, 99, false},
      {50, 100, false},   // a corner is the end of both its edges
      {50, 0, true},      {-50.5, -30, true}, {0, 0, false},
      {49.5, 100.5, true}, {51, 100.5, false},
  };
  for (const Case& c : cases) EXPECT_EQ(p->IsOnEdge(c.x, c.y), c.onEdge) << c.x << ", " << c.y;
}

TEST_F(ProfilePlacement, BoundsIncludeTheAxesAndTwoPixels) {
  auto p = Rectangle();
  platform::Rect r;
  p->AddToBounds(r);
  // The axes stick out by a tenth of the larger side: x to ±70, y to ±120.
  EXPECT_EQ(r.left, -72);
  EXPECT_EQ(r.right, 72);
  EXPECT_EQ(r.top, -122);  // device y points down
  EXPECT_EQ(r.bottom, 122);

  double minX = 1e9, maxX = -1e9, maxY = -1e9, minY = 1e9;
  TOutline o;
  p->GetOutline(o);
  p->PlaceOutline(o);
  p->GetExtents(o, minX, maxX, maxY, minY);
  EXPECT_EQ(minX, -50);
  EXPECT_EQ(maxX, 50);
  EXPECT_EQ(maxY, 100);
  EXPECT_EQ(minY, -100);
  // Bounds only widen.
  minX = -1000;
  p->GetExtents(o, minX, maxX, maxY, minY);
  EXPECT_EQ(minX, -1000);
}

TEST_F(ProfilePlacement, ContainsPointFollowsThePlacedPolygon) {
  kernel::WorldMapping() = {0, 2, 0, 2, 1};
  auto p = Rectangle(1000, 500);
  p->Ffi = 90;  // now 200 wide and 100 high
  EXPECT_TRUE(p->ContainsPoint(1090, 540));
  EXPECT_FALSE(p->ContainsPoint(1040, 590));

  // The hollow section's hole is outside.
  auto h = NewProfil('H');
  h->FRodzaj = kUserDefined;
  h->Fh = 200;
  h->Fs = 100;
  h->Fg = 10;
  h->Ft = 10;
  EXPECT_FALSE(h->ContainsPoint(0, 0));
  EXPECT_TRUE(h->ContainsPoint(45, 0));
  EXPECT_TRUE(h->ContainsPoint(0, -95));
}

TEST_F(ProfilePlacement, NearestPointForTheAnchor) {
  auto p = Rectangle(1000, 500);
  std::uint8_t k = 0;
  double nx = 0, ny = 0;
  EXPECT_NEAR(p->DistanceToPoint(k, nx, 1047, 596, ny), 5, 1e-9);
  EXPECT_EQ(k, 3);
  EXPECT_EQ(nx, 1050);
  EXPECT_EQ(ny, 600);
  // The centre (point 2) is a candidate; on a tie the first point wins.
  EXPECT_NEAR(p->DistanceToPoint(k, nx, 1000, 500, ny), 0, 1e-9);
  EXPECT_EQ(k, 2);
  p->DistanceToPoint(k, nx, 1050, 500, ny);  // as far from 3 as from 6, nearer 2
  EXPECT_EQ(k, 2);
  p->DistanceToPoint(k, nx, 1200, 500, ny);  // 3 and 6 (and 7, the repeated 3) tie
  EXPECT_EQ(k, 3);
}

TEST_F(ProfilePlacement, RoundTubePicking) {
  auto r = NewProfil('R');
  r->Fh = 100;
  r->Fg = 10;
  r->Fx = 200;
  r->Fy = 300;
  EXPECT_TRUE(r->ContainsPoint(245, 300));  // halfway through the wall
  EXPECT_TRUE(r->ContainsPoint(200, 350));  // on the outer circle
  EXPECT_TRUE(r->ContainsPoint(200, 260));  // on the inner circle
  EXPECT_FALSE(r->ContainsPoint(200, 300));  // the centre
  EXPECT_FALSE(r->ContainsPoint(251, 300));

  std::uint8_t k = 0;
  double nx = 0, ny = 0;
  EXPECT_NEAR(r->DistanceToPoint(k, nx, 200, 300 + 43, ny), 3, 1e-9);  // nearer the inner circle
  EXPECT_EQ(k, 2);
  EXPECT_NEAR(nx, 200, 1e-9);
  EXPECT_NEAR(ny, 340, 1e-9);
  EXPECT_NEAR(r->DistanceToPoint(k, nx, 200 + 60, 300, ny), 10, 1e-9);
  EXPECT_NEAR(nx, 250, 1e-9);
  EXPECT_NEAR(r->DistanceToPoint(k, nx, 200, 300, ny), 40, 1e-9);
  EXPECT_EQ(nx, 200);
  EXPECT_EQ(ny, 300);

  double minX = 0, maxX = 0, maxY = 0, minY = 0;
  TOutline o;
  r->GetOutline(o);
  r->PlaceOutline(o);
  r->GetExtents(o, minX, maxX, maxY, minY);
  EXPECT_EQ(minX, 0);  // 150 would not widen it
  EXPECT_EQ(maxX, 250);
  EXPECT_EQ(maxY, 350);
  EXPECT_EQ(minY, 0);
  // The tube's only anchor candidate is its centre.
  EXPECT_EQ(r->FKotwica, 1);
  EXPECT_EQ(r->FKotwicaX, 200);
}

TEST_F(ProfilePlacement, CloneKeepsTheClassAndFields) {
  auto p = Angle();
  p->Fex = 12.5;
  p->FWybrany = true;
  auto q = p->Clone();
  EXPECT_NE(dynamic_cast<TProfilL*>(q.get()), nullptr);
  EXPECT_EQ(q->Fex, 12.5);
  EXPECT_TRUE(q->FWybrany);
  auto e = p->CreateSame();
  EXPECT_NE(dynamic_cast<TProfilL*>(e.get()), nullptr);
  EXPECT_EQ(e->Fh, 0);
}

}  // namespace
}  // namespace framecalc::sections
