/*
 * Checks the geometry of profile outlines for the different kinds: their points, axes and labels,
 * their placing, hit tests and the drawing objects made from them. GetOutline gives the shape in
 * the profile's own coordinates, computed from the current fields; PlacedOutline mirrors, turns
 * and moves it to the position and also updates Anchor. Hit tests work in placed coordinates,
 * while the Draw methods append objects to a drawing in a fixed order, on which the indexes used
 * here rely. Dimension points are sets of indexes into the outline, so a change in point order
 * affects them too.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "designmodule/kernel/tests/profile_test_support.h"
#include "framecalc/kernel/parametry2d.h"
#include "framecalc/sections/material.h"
#include "platform/core/recording_dc.h"

namespace designmodule {
namespace {

using testing::CatalogColumns;
using testing::CatalogRecordOf;

class KernelProfileOutline : public testing::ProfileTest {};

void ExpectPoint(const TModelPoint& p, double x, double y, const std::string& what) {
  EXPECT_NEAR(p.X, x, 1e-9) << what;
  EXPECT_NEAR(p.Y, y, 1e-9) << what;
}

TEST_F(KernelProfileOutline, PointCountsOfEveryKindAndProduction) {
  struct Case {
    char letter;
    std::uint8_t production;
    double lip;
    std::size_t points;
  };
  // A lip adds eight points to U, Z and L. Production 1 also has more points than the others of
  // the same kind even without lips, as U shows with 13 against 11.
  const Case cases[] = {
      {'I', 0, 0, 17}, {'S', 0, 0, 13}, {'U', 0, 0, 11}, {'U', 2, 0, 11}, {'U', 1, 0, 13}, {'U', 1, 15, 21},
      {'Z', 0, 0, 11}, {'Z', 1, 0, 13}, {'Z', 1, 15, 21}, {'T', 0, 0, 11}, {'L', 2, 0, 8},   {'L', 1, 0, 9},
      {'L', 1, 15, 17}, {'K', 1, 15, 21}, {'H', 2, 0, 18}, {'H', 0, 0, 18}, {'B', 2, 0, 5},   {'D', 2, 0, 4},
      {'R', 0, 0, 5},
  };
  for (const Case& c : cases) {
    auto p = testing::ProfileWith(c.letter, c.production, 200, 100, 5, 8);
    // The lip is set before the outline is taken, since it decides which form of the contour is
    // built.
    p->Lip = c.lip;
    p->RootRadius = 4;
    const TProfilOutline o = p->GetOutline();
    EXPECT_EQ(o.Points.size(), c.points) << c.letter << int(c.production) << " c=" << c.lip;
    // Contours close on their first point (R lists loose points; H closes two).
    if (c.letter != 'R' && c.letter != 'H') ExpectPoint(o.Points.back(), o.Points[0].X, o.Points[0].Y, {c.letter});
  }
}

TEST_F(KernelProfileOutline, SlopingIFlangeTipsAndSets) {
  CatalogColumns sloping{.Name = "I 200", .h = 200, .s = 100, .g = 6, .t = 10.7, .r = 7.2, .r1 = 3.6};
  auto p = ProfilClassOf('I');
  p->SetFromCatalog(CatalogRecordOf(sloping));
  const TProfilOutline o = p->GetOutline();
  // The slope covers the whole overhang, (100 - 6) / 2 = 47, so P1 at 3 + 47 - 3 and P2 at 50 - 3
  // fall on the same place. From there the inner face runs down by 6.5 to P0 at the web.
  ExpectPoint(o.Points[2], 50 - 3, 100 - 7.2, "P2");
  ExpectPoint(o.Points[3], 50, 100, "P3");
  ExpectPoint(o.Points[1], 3 + 47 - 3, 100 - 7.2, "P1");
  ExpectPoint(o.Points[0], 3, 100 - 7.2 - 6.5, "P0");
  TPointSet first, second;
  p->GetDimensionPoints(first, second);
  // With that ratio of 1 the coinciding points 1 and 2, and their counterparts on the other three
  // flange halves, are left out, so no dimension of length zero arises.
  EXPECT_EQ(first, PointSetOf({0, 3, 4, 7, 8, 11, 12, 15}));  // 2 vx / (s - g) = 1
  EXPECT_EQ(second, first);

  auto user = testing::ProfileWith('I', kProductionUserDefined, 200, 100, 6, 10, 3, 3);
  // The tip stays at the full half width, 50, and at 200 / 2 - 10 = 90.
  ExpectPoint(user->GetOutline().Points[2], 50, 90, "user-defined tips are not cut");
  user->GetDimensionPoints(first, second);
  // The outline has 17 points; index 16 repeats the first and is not dimensioned.
  EXPECT_EQ(first, PointRangeOf(0, 15));
  // The axis spans the wider flange; the label sits at its corner.
  user->Width2 = 120;
  const TProfilOutline u = user->GetOutline();
  ExpectPoint(u.Axes[0], -60, 0, "axis 1 start");
  ExpectPoint(u.Axes[1], 60, 0, "axis 1 end");
  ExpectPoint(u.LabelPoint, 60, 100, "label");
}

TEST_F(KernelProfileOutline, AnchorIndexTurnsAboutThatPoint) {
  auto p = testing::ProfileWith('I', kProductionUserDefined, 200, 100, 6, 10, 3, 3);
  p->Position = {1000, 500};
  p->AnchorIndex = 3;
  // PlacedOutline has to be called before Anchor is read, as the anchor is set during placing. The
  // place of P3 at angle 0 is the one it must keep.
  const TModelPoint before = p->PlacedOutline().Points[3];
  ExpectPoint(p->Anchor, before.X, before.Y, "anchor is P3");
  for (double fi : {30.0, 90.0, 211.0}) {
    p->Angle = fi;
    const TProfilOutline o = p->PlacedOutline();
    ExpectPoint(o.Points[3], before.X, before.Y, "P3 keeps its place at " + std::to_string(fi));
    ExpectPoint(p->Anchor, before.X, before.Y, "anchor");
  }
  // Beyond the last point: the reference point.
  p->AnchorIndex = 40;
  p->Angle = 0;
  // Called only to bring Anchor up to date; the outline has 17 points, so index 40 names none of
  // them.
  p->PlacedOutline();
  ExpectPoint(p->Anchor, 1000, 500, "index 40 falls back to the reference");
}

TEST_F(KernelProfileOutline, PlacingTurnsAboutTheReferenceAndMirrors) {
  auto p = testing::ProfileWith('L', kProductionUserDefined, 100, 60, 10, 10);
  ASSERT_TRUE(p->CalcProperties());
  // Own coordinates before any placing; both loops below derive the expected points from them.
  const TProfilOutline own = p->GetOutline();
  p->Position = {300, -40};
  p->Angle = 90;
  const TProfilOutline turned = p->PlacedOutline();
  for (std::size_t i = 0; i < own.Points.size(); ++i) {
    const double x = own.Points[i].X - own.Reference.X, y = own.Points[i].Y - own.Reference.Y;
    // A quarter turn takes (x, y) from the reference to (-y, x): a point 10 to the right of it
    // ends 10 above the position, at (300, -30).
    ExpectPoint(turned.Points[i], 300 - y, -40 + x, "fi 90, point " + std::to_string(i));
  }
  ExpectPoint(p->Anchor, 300, -40, "default anchor on the position");

  p->Angle = 0;
  p->Mirrored = true;
  const TProfilOutline mirrored = p->PlacedOutline();
  for (std::size_t i = 0; i < own.Points.size(); ++i) {
    // x negated first, the reference too, so the mirrored reference lands on the position.
    ExpectPoint(mirrored.Points[i], 300 - own.Points[i].X + own.Reference.X, -40 + own.Points[i].Y - own.Reference.Y,
                "mirrored, point " + std::to_string(i));
  }
}

TEST_F(KernelProfileOutline, TeeCataloguePoints) {
  CatalogColumns tee{.Name = "T 80", .h = 80, .s = 80, .g = 9, .t = 9, .r = 9, .r1 = 4.5};
  auto p = ProfilClassOf('T');
  p->SetFromCatalog(CatalogRecordOf(tee));
  p->Web = p->Flange;  // g equal to t after the correction, as the rule's case has it
  // Different fillet legs select the form with a sloping flange, which the points below belong to;
  // with equal legs the test would look at another case.
  ASSERT_NE(p->FilletX, p->FilletY);
  const double t = p->Flange, g = p->Web, vx = p->FilletX, s = p->Width;
  const TProfilOutline o = p->GetOutline();
  ExpectPoint(o.Points[1], s / 2 - t, t, "P1");
  // As g equals t here, g / 2 and t / 2 cancel and P2 lies at x = vx.
  ExpectPoint(o.Points[2], g / 2 + vx - t / 2, t, "P2");
  ExpectPoint(o.Points[8], -s / 2 + t, t, "P8");
  TPointSet first, second;
  p->GetDimensionPoints(first, second);
  // Points 1 and 8, the ones next to the flange tips, are left out.
  EXPECT_EQ(first, PointSetOf({0, 2, 3, 4, 5, 6, 7, 9}));
}

TEST_F(KernelProfileOutline, RectangleAxesAndLabel) {
  auto b = testing::ProfileWith('B', kProductionUserDefined, 100, 300, 0, 0);
  const TProfilOutline o = b->GetOutline();
  // Both axes stick out 30 beyond the sides: 150 + 30 and 50 + 30.
  ExpectPoint(o.Axes[0], -180, 0, "axis 1 start");
  ExpectPoint(o.Axes[1], 180, 0, "axis 1 end");
  ExpectPoint(o.Axes[2], 0, 80, "axis 2 start");
  ExpectPoint(o.Axes[3], 0, -80, "axis 2 end");
  // The label sits on the longer side, a quarter of its length from the middle: 300 / 4 = 75 along
  // the top edge here, and up the right edge for the tall one.
  ExpectPoint(o.LabelPoint, 75, 50, "label");
  auto tall = testing::ProfileWith('B', kProductionUserDefined, 300, 100, 0, 0);
  ExpectPoint(tall->GetOutline().LabelPoint, 50, 75, "label of a tall one");
}

TEST_F(KernelProfileOutline, HitTests) {
  auto b = testing::ProfileWith('B', kProductionUserDefined, 100, 300, 0, 0);
  // The rectangle now covers x from -140 to 160 and y from -40 to 60.
  b->Position = {10, 10};
  EXPECT_TRUE(b->ContainsPoint({10, 10}));
  EXPECT_TRUE(b->ContainsPoint({159, 59}));
  EXPECT_FALSE(b->ContainsPoint({161, 10}));
  // At a vertex the two edges there count pi/2 each: 3 pi/2 in all, not inside.
  EXPECT_FALSE(b->ContainsPoint({160, 60}));

  // The edge is at y = 60, and less than 1 away on either side counts; exactly 1 does not. The
  // foot of the point must also lie strictly between the ends of the edge.
  EXPECT_TRUE(b->IsOnEdge(50, 60.9));
  EXPECT_TRUE(b->IsOnEdge(50, 59.1));
  EXPECT_FALSE(b->IsOnEdge(50, 61.0));
  EXPECT_FALSE(b->IsOnEdge(160, 60));  // at the vertex t = 0 and t = L
  EXPECT_FALSE(b->IsOnEdge(161.5, 60.5));

  std::uint8_t number = 0;
  TModelPoint nearest;
  EXPECT_DOUBLE_EQ(b->NearestPoint({10, 10}, number, nearest), 0);
  EXPECT_EQ(number, 5);  // the position, after the five outline points
  EXPECT_NEAR(b->NearestPoint({170, 61}, number, nearest), std::hypot(10, 1), 1e-9);
  // The closing point, index 4, is the same place as P0; on equal distance the earlier number
  // stays.
  EXPECT_EQ(number, 0);
  ExpectPoint(nearest, 160, 60, "P0");
}

TEST_F(KernelProfileOutline, TubeOverrides) {
  // Diameter 100 and wall 5 give circles of radius 50 and 45 about the centre (50, 50).
  auto r = testing::ProfileWith('R', kProductionUserDefined, 100, 0, 5, 0);
  r->Position = {50, 50};
  std::uint8_t number = 0;
  TModelPoint nearest;
  EXPECT_EQ(r->NearestPoint({50, 50}, number, nearest), 0);
  // The centre is a candidate of its own. Elsewhere the nearest spot on one of the circles is
  // returned: 53 from the centre is 3 outside the outer one, 43 is 2 inside the inner one.
  EXPECT_EQ(number, 2);
  ExpectPoint(nearest, 50, 50, "the centre");
  EXPECT_NEAR(r->NearestPoint({50, 103}, number, nearest), 3, 1e-9);
  ExpectPoint(nearest, 50, 100, "on the outer circle");
  EXPECT_NEAR(r->NearestPoint({50, 93}, number, nearest), 2, 1e-9);
  ExpectPoint(nearest, 50, 95, "on the inner circle");

  // 47 from the centre lies in the wall; the bore and everything beyond 50 are outside.
  EXPECT_TRUE(r->ContainsPoint({50, 97}));
  EXPECT_FALSE(r->ContainsPoint({50, 50}));
  EXPECT_FALSE(r->ContainsPoint({50, 101}));

  TRysunek highlight;
  r->DrawHighlight(highlight);
  ASSERT_EQ(highlight.Count(), 6);
  EXPECT_DOUBLE_EQ(dynamic_cast<TOkrag&>(highlight[2]).RadiusX, 50);
  EXPECT_DOUBLE_EQ(dynamic_cast<TOkrag&>(highlight[3]).RadiusX, 45);
  EXPECT_DOUBLE_EQ(dynamic_cast<TOkrag&>(highlight[5]).RadiusX, 4);  // the anchor mark
  // The properties are not calculated in this test, so the area is given by hand, because DrawFill
  // treats a negative one as an opening. It matches the ring: pi / 4 * (100 * 100 - 90 * 90) is
  // about 1490, in hundreds 14.9.
  r->Area = 14.9;
  TRysunek fill;
  r->DrawFill(fill);
  ASSERT_EQ(fill.Count(), 3);
  EXPECT_DOUBLE_EQ(dynamic_cast<TPierscien&>(fill[2]).InnerRadius, 45);

  // The limits start inverted because AddToBounds only widens them; several profiles can be added
  // one after another this way.
  double minX = 1e9, maxX = -1e9, minY = 1e9, maxY = -1e9;
  r->AddToBounds(r->PlacedOutline(), minX, maxX, minY, maxY);
  EXPECT_EQ(minX, 0);
  EXPECT_EQ(maxX, 100);
  EXPECT_EQ(maxY, 100);
}

TEST_F(KernelProfileOutline, HollowSectionHasTwoContours) {
  for (std::uint8_t production : {kProductionRolled, kProductionUserDefined}) {
    // The walls are 10 thick, so the hole reaches 40 to the sides and 90 up and down; 45 and -95
    // lie in a wall, and 60 is outside altogether.
    auto h = testing::ProfileWith('H', production, 200, 100, 10, 10);
    h->RootRadius = 5;
    EXPECT_FALSE(h->ContainsPoint({0, 0})) << int(production);
    EXPECT_TRUE(h->ContainsPoint({45, 0})) << int(production);
    EXPECT_TRUE(h->ContainsPoint({0, -95})) << int(production);
    EXPECT_FALSE(h->ContainsPoint({60, 0})) << int(production);
  }
  auto h = testing::ProfileWith('H', kProductionRolled, 200, 100, 10, 10);
  TRysunek drawing;
  h->DrawOutline(drawing);
  ASSERT_EQ(drawing.Count(), 8);
  // The 18 outline points are split into two closed lines, so that no stroke joins the outer
  // contour to the inner one.
  EXPECT_EQ(dynamic_cast<TPoliLine&>(drawing[2]).Points.size(), 9u);
  EXPECT_EQ(dynamic_cast<TPoliLine&>(drawing[3]).Points.size(), 9u);

  TPointSet first, second;
  h->GetDimensionPoints(first, second);
  EXPECT_EQ(first, PointSetOf({0, 2, 3, 4, 5, 6, 7, 8}));
  EXPECT_EQ(second, PointRangeOf(0, 3));
  // A quarter turn makes another side of the box the one to dimension, two indexes further on. The
  // sets passed in are replaced, not added to.
  h->Angle = 90;
  h->GetDimensionPoints(first, second);
  EXPECT_EQ(second, PointRangeOf(2, 5));
}

TEST_F(KernelProfileOutline, HatTurnedByNinetyDegreesSwapsItsSets) {
  auto k = testing::ProfileWith('K', kProductionColdFormed, 100, 80, 2, 0);
  k->Lip = 30;
  TPointSet first, second;
  k->GetDimensionPoints(first, second);
  EXPECT_EQ(first, PointSetOf({2, 4, 7, 12, 14, 17}));
  EXPECT_EQ(second, PointSetOf({0, 4, 5, 9}));
  k->Angle = 90;
  k->GetDimensionPoints(first, second);
  EXPECT_EQ(first, PointSetOf({0, 4, 5, 9}));
  EXPECT_EQ(second, PointSetOf({2, 4, 7, 12, 14, 17}));
  // At an angle between the axes both directions use one common set, and it is a list of its own,
  // not the two others joined.
  k->Angle = 45;
  k->GetDimensionPoints(first, second);
  EXPECT_EQ(first, PointSetOf({2, 3, 4, 8, 9, 10, 11, 15, 16, 17}));
  EXPECT_EQ(second, first);
}

TEST_F(KernelProfileOutline, ColdFormedChannelDimensionSet) {
  for (double lip : {0.0, 20.0}) {
    auto u = testing::ProfileWith('U', kProductionColdFormed, 200, 70, 2, 0);
    u->Lip = lip;
    u->RootRadius = 3;
    TPointSet first, second;
    u->GetDimensionPoints(first, second);
    EXPECT_EQ(first, PointRangeOf(0, 20)) << lip;
    EXPECT_EQ(second, first);
    // The set names more points than a channel without lips has; its users take those that exist.
    const std::size_t count = u->GetOutline().Points.size();
    EXPECT_EQ(count, lip > 0 ? 21u : 13u);
    // Without lips the last index is 12, so 13 to 20 are dropped. Anyone using such a set directly
    // would read past the end of the points.
    EXPECT_EQ(ExistingPoints(first, count), PointRangeOf(0, static_cast<int>(count) - 1));
  }
}

TEST_F(KernelProfileOutline, ExistingPointsOfASet) {
  // Indexes start at 0, so 13 itself is already beyond a count of 13. The last case keeps 255, the
  // highest index used here.
  EXPECT_EQ(ExistingPoints(PointSetOf({0, 5, 12, 13, 20}), 13), PointSetOf({0, 5, 12}));
  EXPECT_EQ(ExistingPoints(PointSetOf({1}), 0), TPointSet());
  EXPECT_EQ(ExistingPoints(PointSetOf({1, 255}), 256), PointSetOf({1, 255}));
}

TEST_F(KernelProfileOutline, DrawingObjects) {
  auto b = testing::ProfileWith('B', kProductionUserDefined, 100, 300, 0, 0);
  ASSERT_TRUE(b->CalcProperties());
  TRysunek drawing;
  drawing.LineScale = 2;
  b->DrawOutline(drawing);
  ASSERT_EQ(drawing.Count(), 7);
  EXPECT_EQ(dynamic_cast<TPioro&>(drawing[1]).Width, 2);
  // The pen at index 1 draws the contour and the dotted one at 3 the axes, whose first line at 5
  // starts at -180.
  EXPECT_EQ(dynamic_cast<TPioro&>(drawing[3]).PenStyle, kPenDot);
  EXPECT_EQ(dynamic_cast<TLinia&>(drawing[5]).P1.X, -180);

  TRysunek number;
  number.LineScale = 2;
  b->DrawNumber(number, 7);
  ASSERT_EQ(number.Count(), 2);
  const auto& label = dynamic_cast<TNapis&>(number[1]);
  EXPECT_EQ(label.Text, "7");
  EXPECT_EQ(label.Height, 22);
  // The number stands at the label point of the outline, a quarter of the width from the middle.
  EXPECT_EQ(label.Pos.X, 75);

  TRysunek fill;
  b->DrawFill(fill);
  ASSERT_EQ(fill.Count(), 3);
  // The colour comes from a table shared by all profiles and indexed by material kind.
  EXPECT_EQ(dynamic_cast<TPedzel&>(fill[0]).Colour, static_cast<TColor>(framecalc::sections::MaterialColors()[1]));

  // An opening is painted in the window colour.
  b->Area = -b->Area;
  TRysunek opening;
  b->DrawFill(opening);
  EXPECT_EQ(dynamic_cast<TPedzel&>(opening[0]).Colour, framecalc::kernel::clWindow);

  // A material kind coloured as the window adds nothing.
  framecalc::sections::MaterialColors()[1] = static_cast<std::uint32_t>(framecalc::kernel::clWindow);
  TRysunek none;
  b->DrawFill(none);
  EXPECT_EQ(none.Count(), 0);
}

TEST_F(KernelProfileOutline, CastellatedFillPaintsTheWebOpening) {
  auto p = testing::ProfileWith('I', kProductionRolled, 450, 150, 7.1, 10.7);
  p->Castellation = 520;
  p->Lip = 100;
  p->Raise = 50;
  // A positive area given by hand makes DrawFill paint material; the opening then adds two more
  // objects to the usual three.
  p->Area = 40;
  p->Position = {10, 0};
  p->Angle = 90;
  TRysunek drawing;
  p->DrawFill(drawing);
  ASSERT_EQ(drawing.Count(), 5);
  const auto& hole = dynamic_cast<TPoligon&>(drawing[4]);
  ASSERT_EQ(hole.Points.size(), 5u);
  // (-g/2, Raise/2 + c) turned by 90 degrees and moved by the position.
  ExpectPoint(hole.Points[0], 10 - 125, -3.55, "first corner");
}

TEST_F(KernelProfileOutline, XorOutlineDrawsTwiceAlike) {
  auto u = testing::ProfileWith('U', kProductionUserDefined, 200, 80, 10, 10);
  ASSERT_TRUE(u->CalcProperties());
  platform::RecordingDc dc;
  // The canvas carries the device as well as the scale, so DrawXorOutline needs no separate
  // device.
  TRysCanvas canvas(&dc);
  canvas.ScaleX = canvas.ScaleY = 2;
  u->DrawXorOutline(canvas, 1.5);
  const auto calls = dc.Drawings();
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].call, platform::DcCall::Polyline);
  EXPECT_EQ(calls[1].call, platform::DcCall::Ellipse);
  // The raster mode has to be put back, or later drawing on this device would be combined with
  // what is already there.
  EXPECT_EQ(dc.State().rasterOp, platform::RasterOp::CopyPen);

  // The centroid lies on the position (the origin).
  const platform::Rect rect = u->GetScreenRect(canvas);
  const double ex = u->CentroidX;
  // Two pixels are added on each side of the outline. In own coordinates the section runs from x =
  // 0 to 80, so its left edge is CentroidX away from the position, times the scale of 2.
  EXPECT_EQ(rect.left, std::lround(-2 * ex) - 2);
  EXPECT_EQ(rect.right, std::lround(2 * (80 - ex)) + 2);
  // Half the height, 100, at scale 2 is 200 pixels, with the same margin of 2.
  EXPECT_EQ(rect.top, -200 - 2);
  EXPECT_EQ(rect.bottom, 200 + 2);
}

}  // namespace
}  // namespace designmodule
