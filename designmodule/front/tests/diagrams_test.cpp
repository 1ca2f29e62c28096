// The design form's drawings from the results, read off the drawing
// objects: the bar diagrams without shear, the deflected shape of a bar
// that does not deflect, and the fastener layouts of packs and gussets.
#include <gtest/gtest.h>

#include <memory>

#include "designmodule/front/diagrams.h"

namespace designmodule {
namespace {

namespace fk = framecalc::kernel;

// A horizontal 6 m bar whose results are the intervals, with a constant
// moment 2·a2 plus 6·a3·x and the deflection a0 + a1 x (EJ = 1).
TPret& Bar(TZadanie& task, std::vector<TPdChar> intervals) {
  auto bar = std::make_unique<TPret>();
  bar->L = 6;
  bar->Cos = 1;
  bar->EJ = 1;
  TWynikiPreta& r = *bar->CurrentResults;
  r.Present = true;
  r.Intervals = std::move(intervals);
  for (const TPdChar& v : r.Intervals) {
    TPdNChar n;
    n.Xs = v.Xs;
    n.Xe = v.Xe;
    r.SecondOrderIntervals.push_back(n);
  }
  return task.AddPret(std::move(bar));
}

TPdChar Interval(double xs, double xe, double a2, double a3 = 0) {
  TPdChar v;
  v.Xs = xs;
  v.Xe = xe;
  v.A[2] = a2;
  v.A[3] = a3;
  return v;
}

int Count(TRysunek& d, TColor colour) {
  int n = 0;
  TColor pen = 0;
  for (int i = 0; i < d.Count(); ++i) {
    if (auto* p = dynamic_cast<TPioro*>(&d[i])) pen = p->Colour;
    if (dynamic_cast<TLinia*>(&d[i]) && pen == colour) ++n;
  }
  return n;
}

TEST(BarDiagrams, NoShearForceDrawsTheShearAtScaleZeroAndTheMoment) {
  TZadanie task;
  const TWynikiPreta& r = *Bar(task, {Interval(0, 3, 4), Interval(3, 6, 4)}).CurrentResults;
  TRysunek d;
  const TDiagramScales s = AddBarDiagrams(d, r, 6, fk::clFuchsia, platform::ApproximateTextMeasure());
  EXPECT_EQ(s.Shear, 0.0);
  EXPECT_DOUBLE_EQ(s.Moment, 0.3 * 6 / 8);
  EXPECT_GT(Count(d, fk::clFuchsia), 0);
  EXPECT_EQ(ShearDiagramColour(fk::clFuchsia), 0xAA00AAu);
  EXPECT_EQ(IntervalBorders(r), (std::vector<double>{3}));
}

TEST(BarDiagrams, ALinearMomentHasItsShearScaled) {
  TZadanie task;
  const TWynikiPreta& r = *Bar(task, {Interval(0, 6, 0, 1)}).CurrentResults;
  TRysunek d;
  const TDiagramScales s = AddBarDiagrams(d, r, 6, fk::clFuchsia, platform::ApproximateTextMeasure());
  EXPECT_DOUBLE_EQ(s.Shear, 0.2 * 6 / 6);  // V = 6
  EXPECT_DOUBLE_EQ(s.Moment, 0.3 * 6 / 36);
  EXPECT_GT(Count(d, 0xAA00AA), 0);
}

TEST(DeflectedShape, NoDeflectionIsAStraightLineOnTheAxis) {
  TZadanie task;
  TPret& bar = Bar(task, {Interval(0, 6, 0)});
  TRysunek d;
  EXPECT_EQ(AddDeflectedShape(d, *bar.CurrentResults, 6, 6, 0, 0.6, 3), 0.0);
  int lines = 0;
  for (int i = 0; i < d.Count(); ++i) {
    if (auto* l = dynamic_cast<TLinia*>(&d[i])) {
      ++lines;
      EXPECT_NEAR(l->P1.Y, 0, 1e-12);
      EXPECT_NEAR(l->P2.Y, 0, 1e-12);
    }
  }
  EXPECT_EQ(lines, 20);
  auto* pen = dynamic_cast<TPioro*>(&d[0]);
  ASSERT_TRUE(pen);
  EXPECT_EQ(pen->Colour, fk::clRed);
  EXPECT_EQ(pen->Width, 2);
}

TEST(DeflectedShape, TheLargestDeflectionAtAFifthOfTheLength) {
  TZadanie task;
  TPdChar v = Interval(0, 6, 0);
  v.A[0] = 0.01;  // a uniform 10 mm
  TPret& bar = Bar(task, {v});
  TRysunek d;
  const double scale = AddDeflectedShape(d, *bar.CurrentResults, 6, 6, 0, 0.5, 3);
  EXPECT_DOUBLE_EQ(scale, 0.2 * 6 / (0.01 * 1.5));
  // The horizontal bar's deflection shows across it: 0.2 L from the axis.
  auto* first = dynamic_cast<TLinia*>(&d[1]);
  ASSERT_TRUE(first);
  EXPECT_NEAR(first->P1.Y, 1.2, 1e-9);
  EXPECT_NEAR(first->P1.X, -3, 1e-9);
}

// A rafter 5 m long rising at 4 in 3 that sags under its moment
// (w = a2·(x² − L·x), M = 2·a2 > 0): its deflected line starts at A and
// ends at B as the bar is drawn, and bends to the side its moment diagram
// is drawn on.
TEST(DeflectedShape, TheLineRunsFromAToBAndBendsTowardsTheMomentDiagram) {
  TZadanie task;
  auto owned = std::make_unique<TPret>();
  owned->L = 5;
  owned->Cos = 0.6;
  owned->Sin = 0.8;
  owned->EJ = 1;
  TWynikiPreta& r = *owned->CurrentResults;
  r.Present = true;
  TPdChar v = Interval(0, 5, 0.001);
  v.A[1] = -0.005;
  r.Intervals = {v};
  TPdNChar n;
  n.Xs = 0;
  n.Xe = 5;
  r.SecondOrderIntervals = {n};
  task.AddPret(std::move(owned));
  // The side the positive shear is drawn on; the moment's lies opposite.
  const TModelPoint normal{-0.8, 0.6};
  const auto side = [&](const TModelPoint& p) { return p.X * normal.X + p.Y * normal.Y; };

  TRysunek d;
  ASSERT_GT(AddDeflectedShape(d, r, 5, 3, 4, 0, 2.5), 0);
  auto* first = dynamic_cast<TLinia*>(&d[1]);
  auto* middle = dynamic_cast<TLinia*>(&d[10]);
  auto* last = dynamic_cast<TLinia*>(&d[20]);
  ASSERT_TRUE(first && middle && last);
  EXPECT_NEAR(first->P1.X, -1.5, 1e-9);
  EXPECT_NEAR(first->P1.Y, -2, 1e-9);
  EXPECT_NEAR(last->P2.X, 1.5, 1e-9);
  EXPECT_NEAR(last->P2.Y, 2, 1e-9);
  EXPECT_NEAR(side(middle->P2), -0.2 * 5, 1e-9);

  TRysunek diagrams;
  AddBarDiagrams(diagrams, r, 5, fk::clFuchsia, platform::ApproximateTextMeasure());
  int below = 0;
  for (int i = 0; i < diagrams.Count(); ++i)
    if (auto* l = dynamic_cast<TLinia*>(&diagrams[i])) {
      EXPECT_LE(side(l->P2), 1e-9);
      if (side(l->P2) < -1e-6) ++below;
    }
  EXPECT_GT(below, 0);
}

int Circles(TRysunek& d) {
  int n = 0;
  for (int i = 0; i < d.Count(); ++i)
    if (dynamic_cast<TOkrag*>(&d[i])) ++n;
  return n;
}

TEST(SpacerLayout, PacksTheFullGridGussetsTheSetPositions) {
  TSpacerLayout packs{.Gussets = false, .L2 = 250, .D = 4, .N = 3, .M = 2, .SAlong = 40, .SAcross = 30, .W = 100};
  TRysunek p;
  AddSpacerLayout(p, packs);
  EXPECT_EQ(Circles(p), 6);
  auto* first = static_cast<TOkrag*>(nullptr);
  for (int i = 0; i < p.Count() && !first; ++i) first = dynamic_cast<TOkrag*>(&p[i]);
  ASSERT_TRUE(first);
  EXPECT_DOUBLE_EQ(first->Centre.X, -40);
  EXPECT_DOUBLE_EQ(first->Centre.Y, -15);
  EXPECT_DOUBLE_EQ(first->RadiusX, 6);

  // A staggered grid: circles only where it is set.
  TSpacerLayout gussets{.Gussets = true, .L2 = 400, .D = 4, .SAlong = 40, .SAcross = 30, .A3 = 60, .A4 = 40, .W = 200};
  gussets.Grid = {{1, 0, 1}, {0, 1, 0}, {1, 0, 1}, {0, 1, 0}};
  TRysunek g;
  AddSpacerLayout(g, gussets);
  EXPECT_EQ(Circles(g), 6);
  gussets.Grid = {{1, 1, 1}, {1, 1, 1}, {1, 1, 1}, {1, 1, 1}};
  TRysunek full;
  AddSpacerLayout(full, gussets);
  EXPECT_EQ(Circles(full), 12);
}

}  // namespace
}  // namespace designmodule
