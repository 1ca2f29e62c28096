#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "designmodule/kernel/structure_task.h"
#include "designmodule/kernel/tests/profile_test_support.h"
#include "framecalc/kernel/parametry2d.h"
#include "platform/core/recording_dc.h"

namespace designmodule {
namespace {

class KernelStructureTask : public testing::ProfileTest {};

// A bending interval with a constant moment 2 * a2 and a linear part 6 * a3 * x.
TPdChar Interval(double xs, double xe, double a2, double a3 = 0) {
  TPdChar v;
  v.Xs = xs;
  v.Xe = xe;
  v.A[2] = a2;
  v.A[3] = a3;
  return v;
}

TPdNChar NInterval(double xs, double xe) {
  TPdNChar v;
  v.Xs = xs;
  v.Xe = xe;
  return v;
}

// A horizontal bar of the task with present results over the intervals.
TPret& Bar(TZadanie& task, double length, std::vector<TPdChar> intervals) {
  auto bar = std::make_unique<TPret>();
  bar->L = length;
  bar->Cos = 1;
  bar->EJ = 1;
  TWynikiPreta& r = *bar->CurrentResults;
  r.Present = true;
  r.Intervals = std::move(intervals);
  for (const TPdChar& v : r.Intervals) r.SecondOrderIntervals.push_back(NInterval(v.Xs, v.Xe));
  return task.AddPret(std::move(bar));
}

// The interval index the value came from.
double IntervalIndex(const TPret&, const TWynikiPreta&, int interval, int, int, double) { return interval; }
double SecondOrderIndex(const TPret&, const TWynikiPreta&, int, int, int nInterval, double) { return nInterval; }

// Result functions that count the points they are called at in `samples`:
// 0, and the position.
auto Counting(int& samples) {
  return [&samples](const TPret&, const TWynikiPreta&, int, int, int, double) {
    ++samples;
    return 0.0;
  };
}
auto Position(int& samples) {
  return [&samples](const TPret&, const TWynikiPreta&, int, int, int, double x) {
    ++samples;
    return x;
  };
}

TEST_F(KernelStructureTask, IntervalChosenBySide) {
  TZadanie task;
  const TWynikiPreta& one = *Bar(task, 6, {Interval(0, 6, 1)}).CurrentResults;
  for (int side : {-1, 0, 1}) {
    EXPECT_EQ(one.ValueAt(IntervalIndex, side, 0, 0), 0);
    EXPECT_EQ(one.ValueAt(IntervalIndex, side, 0, 6), 0);
  }
  const TWynikiPreta& two = *Bar(task, 6, {Interval(0, 2, 1), Interval(2, 4, 5), Interval(4, 6, 7)}).CurrentResults;
  EXPECT_EQ(two.ValueAt(IntervalIndex, 1, 0, 2), 0);
  EXPECT_EQ(two.ValueAt(IntervalIndex, 0, 0, 2), 1);
  EXPECT_EQ(two.ValueAt(IntervalIndex, -1, 0, 2), 1);
  EXPECT_EQ(two.ValueAt(IntervalIndex, 1, 0, 2.000005), 0);  // within the tolerance of the border
  EXPECT_EQ(two.ValueAt(IntervalIndex, 1, 0, 3), 1);
  EXPECT_EQ(two.ValueAt(SecondOrderIndex, 1, 0, 4), 1);
  EXPECT_EQ(two.ValueAt(SecondOrderIndex, -1, 0, 4), 2);
  EXPECT_EQ(two.ValueAt(IntervalIndex, -1, 0, 6), 2);  // at L the last interval whatever the side
  EXPECT_EQ(two.ValueAt(IntervalIndex, 1, 0, -1), 0);  // outside the bar: interval 0
  EXPECT_EQ(two.ValueAt(FunMoment, 1, 0, 2), 2);
  EXPECT_EQ(two.ValueAt(FunMoment, -1, 0, 2), 10);
}

TEST_F(KernelStructureTask, SamplingPerInterval) {
  TZadanie task;
  double x = -7;
  int side = 5;
  int samples = 0;
  const auto counting = Counting(samples);
  const auto position = Position(samples);
  const TWynikiPreta& one = *Bar(task, 6, {Interval(0, 6, 1)}).CurrentResults;
  samples = 0;
  one.MaxValue(counting, 0, 0, 0, x, side);
  EXPECT_EQ(samples, 17);
  const TWynikiPreta& two = *Bar(task, 6, {Interval(0, 3, 1), Interval(3, 6, 1)}).CurrentResults;
  samples = 0;
  two.MaxValue(counting, 0, 0, 0, x, side);
  EXPECT_EQ(samples, 2 * 17);
  const TWynikiPreta& three = *Bar(task, 6, {Interval(0, 2, 1), Interval(2, 4, 1), Interval(4, 6, 1)}).CurrentResults;
  samples = 0;
  three.MaxValue(counting, 0, 0, 0, x, side);
  EXPECT_EQ(samples, 3 * 9);

  // The excluded length at A passes the first interval: sampling starts inside the second.
  samples = 0;
  const double first = three.MinValue(position, 0, 2.5, 0, x, side);
  EXPECT_EQ(samples, 2 * 9);
  EXPECT_DOUBLE_EQ(first, 2.5);
  EXPECT_EQ(side, -1);
  const double last = three.MaxValue(position, 0, 0, 1.5, x, side);
  EXPECT_DOUBLE_EQ(last, 4.5);
  EXPECT_DOUBLE_EQ(x, 4.5);
  EXPECT_EQ(side, 1);

  // Nothing sampled: the starting value, x and side untouched.
  x = -7;
  side = 5;
  EXPECT_EQ(three.MaxValue(position, 0, 6, 0, x, side), -std::numeric_limits<double>::infinity());
  EXPECT_EQ(three.MinValue(position, 0, 0, 6, x, side), std::numeric_limits<double>::infinity());
  EXPECT_EQ(three.MaxAbsValue(position, 0, 3, 3, x, side), 0);
  EXPECT_EQ(x, -7);
  EXPECT_EQ(side, 5);
}

TEST_F(KernelStructureTask, ExtremesGiveBackTheirValueThroughValueAt) {
  TZadanie task;
  // Moments 2, then -12 + 6 x from 2 to 4 (jumps at 2), then 14.
  const TWynikiPreta& r =
      *Bar(task, 6, {Interval(0, 2, 1), Interval(2, 4, -6, 1), Interval(4, 6, 7)}).CurrentResults;
  double x = 0;
  int side = 0;
  const double max = r.MaxValue(FunMoment, 0, 0, 0, x, side);
  EXPECT_DOUBLE_EQ(max, 14);
  EXPECT_DOUBLE_EQ(r.ValueAt(FunMoment, side, 0, x), max);
  EXPECT_DOUBLE_EQ(x, 4);  // the first of the equal values
  EXPECT_EQ(side, -1);
  const double min = r.MinValue(FunMoment, 0, 0, 0, x, side);
  EXPECT_DOUBLE_EQ(min, 0);
  EXPECT_DOUBLE_EQ(x, 2);
  EXPECT_DOUBLE_EQ(r.ValueAt(FunMoment, side, 0, x), min);
  const double abs = r.MaxAbsValue(FunMoment, 0, 0, 0, x, side);
  EXPECT_DOUBLE_EQ(abs, 14);
}

TEST_F(KernelStructureTask, ResultFunctionsOfBothOrders) {
  TZadanie task;
  TPret& bar = Bar(task, 4, {});
  bar.EJ = 2;
  TWynikiPreta& r = *bar.CurrentResults;
  TPdChar p;
  p.Xs = 0;
  p.Xe = 4;
  p.A = {0.5, -1, 2, 0.25, 0.1, -0.02};
  p.B = {9, 3, -0.5, 0.2};
  r.Intervals = {p};
  TPdNChar g;
  g.Xs = 1;
  g.Xe = 4;
  g.G = {0.3, 0.2, -0.1, 0.05, 0.01, -0.002, 0.001, -0.0001};
  r.SecondOrderIntervals = {g};
  r.W = {0.1, 0.2, -0.03, 0.004};
  r.U = {7, 0.3, -0.05};
  r.C1 = {1, 2, 3, 4};
  r.C2 = {-1, -2, -3, -4};
  r.N1 = 11;
  r.N2 = 13;
  const double x = 1.5, d = x - 1;
  const auto& a = p.A;
  const auto& gg = g.G;
  const auto G = [&](int derivative) {
    double sum = 0;
    for (int k = derivative; k < 8; ++k) {
      double f = 1;
      for (int m = 0; m < derivative; ++m) f *= k - m;
      sum += f * gg[static_cast<std::size_t>(k)] * std::pow(d, k - derivative);
    }
    return sum;
  };
  for (const bool second : {false, true}) {
    task.SecondOrder = second ? 1 : 0;
    const auto& c = second ? r.C2 : r.C1;
    const double moment = 2 * (a[2] + c[2]) + 6 * (a[3] + c[3]) * x + 12 * a[4] * x * x + 20 * a[5] * x * x * x +
                          (second ? G(2) : 0);
    const double shear = 6 * (a[3] + c[3]) + 24 * a[4] * x + 60 * a[5] * x * x + (second ? G(3) : 0);
    const double poly = (a[0] + c[0]) + (a[1] + c[1]) * x + (a[2] + c[2]) * x * x + (a[3] + c[3]) * x * x * x +
                        a[4] * std::pow(x, 4) + a[5] * std::pow(x, 5);
    const double deflection = r.W[0] + r.W[1] * x + r.W[2] * x * x + r.W[3] * x * x * x +
                              (poly + (second ? G(0) : 0)) / 2;
    const double slope = r.W[1] + 2 * r.W[2] * x + 3 * r.W[3] * x * x +
                         ((a[1] + c[1]) + 2 * (a[2] + c[2]) * x + 3 * (a[3] + c[3]) * x * x +
                          4 * a[4] * x * x * x + 5 * a[5] * std::pow(x, 4) + (second ? G(1) : 0)) /
                             2;
    const double axial = p.B[1] + 2 * p.B[2] * x + 3 * p.B[3] * x * x;
    double normal = axial + r.N1;
    if (second) {
      const double s = slope + r.U[1] + 2 * r.U[2] * x;
      normal = (axial + r.N2 - shear * s / std::sqrt(1 + s * s)) * std::sqrt(1 + s * s);
    }
    EXPECT_NEAR(r.ValueAt(FunMoment, 0, 0, x), moment, 1e-12) << second;
    EXPECT_NEAR(r.ValueAt(FunTnaca, 0, 0, x), shear, 1e-12) << second;
    EXPECT_NEAR(r.ValueAt(FunUgiecie, 0, 0, x), deflection, 1e-12) << second;
    EXPECT_NEAR(r.ValueAt(FunKat, 0, 0, x), slope, 1e-12) << second;
    EXPECT_NEAR(r.ValueAt(FunNormalna, 0, 0, x), normal, 1e-12) << second;
  }
  // Results not present are 0 everywhere.
  r.Present = false;
  for (TResultFunction f : {FunMoment, FunTnaca, FunNormalna, FunUgiecie, FunKat}) {
    EXPECT_EQ(r.ValueAt(f, 0, 0, x), 0);
  }
}

TEST_F(KernelStructureTask, TaperedBarIsEvaluatedOnItsPieces) {
  TZadanie task;
  task.PiecesPerTaperedBar = 4;
  // Pieces 0..3 of length 1: moment 2 k + 6 x'.
  for (int k = 0; k < 4; ++k) {
    TPret& piece = Bar(task, 1, {Interval(0, 1, k, 1)});
    piece.TaskResults->Present = true;
    piece.TaskResults->Intervals = {Interval(0, 1, 10 * k)};
    piece.TaskResults->SecondOrderIntervals = {NInterval(0, 1)};
  }
  TPret& bar = Bar(task, 4, {Interval(0, 2, 0), Interval(2, 4, 0)});
  bar.SectionA = 0;
  bar.SectionB = 1;
  bar.FirstPiece = 0;
  const TWynikiPreta& r = *bar.CurrentResults;
  EXPECT_DOUBLE_EQ(r.ValueAt(FunMoment, 0, 0, 4), 2 * 3 + 6 * 1);  // piece 4 at x' = 1
  EXPECT_DOUBLE_EQ(r.ValueAt(FunMoment, 0, 0, 2.5), 2 * 2 + 6 * 0.5);
  EXPECT_DOUBLE_EQ(r.ValueAt(FunMoment, -1, 0, 1), 2 * 1 + 0);
  // The task results are taken from the pieces' task results.
  bar.TaskResults->Present = true;
  bar.TaskResults->Intervals = {Interval(0, 4, 0)};
  bar.TaskResults->SecondOrderIntervals = {NInterval(0, 4)};
  EXPECT_DOUBLE_EQ(bar.TaskResults->ValueAt(FunMoment, 0, 0, 3.5), 2 * 30);
  // An interval of the bar maps to the piece's interval with the same moved start or end.
  EXPECT_EQ(r.Evaluate(IntervalIndex, 1, 0, 1, 3.5), 0);
}

TEST_F(KernelStructureTask, AResultFunctionReachesItsCallersState) {
  // A callable that keeps what it is called with and scales by its
  // caller's factor: a scan reaches it at every point, through the pieces
  // of a tapered bar, with the extra argument as given.
  TZadanie task;
  task.PiecesPerTaperedBar = 2;
  for (int k = 0; k < 2; ++k) Bar(task, 2, {Interval(0, 2, k + 1)});  // moments 2 and 4
  TPret& bar = Bar(task, 4, {Interval(0, 4, 0)});
  bar.SectionB = 1;
  bar.FirstPiece = 0;
  struct TCaller {
    double Factor = 3;
    std::vector<const TPret*> Bars;
  } caller;
  const auto scaled = [&caller](const TPret& b, const TWynikiPreta& r, int i, int extra, int j, double x) {
    caller.Bars.push_back(&b);
    return caller.Factor * extra * FunMoment(b, r, i, extra, j, x);
  };
  double x = 0;
  int side = 0;
  EXPECT_DOUBLE_EQ(bar.CurrentResults->MaxValue(scaled, 2, 0, 0, x, side), 3 * 2 * 4);
  EXPECT_DOUBLE_EQ(x, 2);
  ASSERT_EQ(caller.Bars.size(), 17u);
  EXPECT_EQ(caller.Bars.front(), task.Prety[0].get());
  EXPECT_EQ(caller.Bars.back(), task.Prety[1].get());
  caller.Factor = -1;
  EXPECT_DOUBLE_EQ(bar.CurrentResults->ValueAt(scaled, 0, 1, 1), -2);
}

TEST_F(KernelStructureTask, LetterTexts) {
  TZadanie task;
  for (int n = 1; n <= 16; ++n) task.ActiveGroups |= 1u << n;
  task.SecondGroups = 1u << 2;
  EXPECT_EQ(task.AktywneObcText(), "AbCDEFGHIJKLMN OP");
  task.ActiveGroups = 1u << 1 | 1u << 26;
  EXPECT_EQ(task.AktywneObcText(), "AZ");
  EXPECT_EQ(LoadGroupsText(0xFFFFFFFEu, 1u << 24 | 1u << 25), "ABCDEFGHIJKLMNOPQRSTUVWx");
  EXPECT_EQ(LoadGroupsText(1u << 25 | 1u << 26, 0), "");
  EXPECT_EQ(LoadGroupsText(1u << 1 | 1u << 2 | 1u << 4, 1u << 2), "AbD");
}

TEST_F(KernelStructureTask, SectionsBlockOfABar) {
  TZadanie task;
  for (double h : {200.0, 300.0}) {
    auto s = std::make_unique<TPrzekroj>();
    auto p = testing::ProfileWith('B', kProductionUserDefined, h, 100);
    ASSERT_TRUE(p->CalcProperties());
    s->Profiles.Add(std::move(p));
    task.Przekroje.Add(std::move(s));
  }
  TPret& same = Bar(task, 4, {});
  same.SectionA = same.SectionB = 1;
  TPret& tapered = Bar(task, 4, {});
  tapered.SectionA = 0;
  tapered.SectionB = 1;
  platform::Bytes one, two;
  ASSERT_TRUE(BuildSectionsBlock(task, 0, one));
  ASSERT_TRUE(BuildSectionsBlock(task, 1, two));
  EXPECT_EQ(one.size(), 2 + 91 + 268 + 4u);
  EXPECT_EQ(two.size(), 2 + 2 * (91 + 268 + 4u));
  const auto sections = ReadSectionsBlock(two);
  ASSERT_EQ(sections.size(), 2u);
  EXPECT_EQ(sections[1]->Profiles.GetItem(0)->Height, 300);
}

TEST_F(KernelStructureTask, ForceDiagramAndItsLabels) {
  framecalc::kernel::Parametry2D().IloscCyfr = 2;
  framecalc::kernel::Parametry2D().HNumWyn = 12;
  TZadanie task;
  // A horizontal bar of 4 m: moment 0 at A rising to 8 at x = 2, then 8 down to 0.
  TPret& bar = Bar(task, 4, {Interval(0, 2, 0, 2.0 / 3), Interval(2, 4, 12, -2.0 / 3)});
  TWynikiPreta& r = *bar.CurrentResults;
  // shift the second interval's polynomial to its own start: M = 2 a2 + 6 a3 x
  r.Intervals[1].A[2] = 8;  // 16 - 4 x reaches 8 at 2 and 0 at 4
  r.Intervals[1].A[3] = -4.0 / 6;
  ASSERT_DOUBLE_EQ(r.ValueAt(FunMoment, -1, 0, 4), 0);
  ASSERT_DOUBLE_EQ(r.ValueAt(FunMoment, 1, 0, 2), 8);

  TRysunek diagram;
  r.AddDiagram(FunMoment, diagram, kPenSolid, framecalc::kernel::clRed, -1, 0.1);
  ASSERT_EQ(diagram.Count(), 1 + 2 * (1 + 16 + 1));
  const auto& up = dynamic_cast<TLinia&>(diagram[1]);
  EXPECT_DOUBLE_EQ(up.P1.X, -2);  // the drawing is centred on the bar's midpoint
  EXPECT_DOUBLE_EQ(up.P2.Y, 0);
  const auto& peak = dynamic_cast<TLinia&>(diagram[17]);
  EXPECT_DOUBLE_EQ(peak.P2.X, 0);
  EXPECT_DOUBLE_EQ(peak.P2.Y, -0.8);  // direction -1: moments hang below the axis
  const auto& back = dynamic_cast<TLinia&>(diagram[18]);
  EXPECT_DOUBLE_EQ(back.P2.X, 0);
  EXPECT_DOUBLE_EQ(back.P2.Y, 0);

  TRysunek values;
  r.AddDiagramValues(FunMoment, values, framecalc::kernel::clRed, -1, 0.1, platform::ApproximateTextMeasure());
  // The font; no label at A (0); 8 at the end of the first interval; the
  // second's start equals nothing before it but 8 is labelled; 0 at B is
  // not; the maximum 8 and the minimum 0 (not labelled).
  std::vector<const TNapis*> labels;
  for (int i = 0; i < values.Count(); ++i) {
    if (auto* t = dynamic_cast<TNapis*>(&values[i])) labels.push_back(t);
  }
  ASSERT_EQ(labels.size(), 3u);
  for (const TNapis* t : labels) {
    EXPECT_EQ(t->Text, "8,00");
    EXPECT_DOUBLE_EQ(t->Pos.X, 0);
    EXPECT_DOUBLE_EQ(t->Pos.Y, -0.8);
    EXPECT_EQ(t->DX, 0);
    platform::Font font;
    font.face = "Arial";
    font.height = 12;
    const auto extent = platform::ApproximateTextMeasure().Extent(font, "8,00");
    EXPECT_EQ(t->DY, -static_cast<int>(std::nearbyint(extent.cy / 2.0)));  // beyond the ordinate's end
    EXPECT_EQ(t->Height, 12);
    EXPECT_EQ(t->Align, 6);
  }

  // Drawn on the recording device: the texts stand below the diagram's peak.
  TRysCanvas canvas;
  canvas.ScaleX = canvas.ScaleY = 100;
  platform::RecordingDc dc;
  diagram.ToScreen(canvas);
  diagram.Draw(dc, dc);
  values.ToScreen(canvas);
  values.Draw(dc, dc);
  int texts = 0;
  for (const auto& call : dc.Drawings()) {
    if (call.call != platform::DcCall::TextOut) continue;
    ++texts;
    EXPECT_EQ(call.text, "8,00");
    EXPECT_GT(call.points.at(0).y, 80);  // 0.8 below the axis, pixels downwards
  }
  EXPECT_EQ(texts, 3);

  // An upright bar: the ordinates point along -x for direction -1 and the
  // labels move sideways by half their width.
  bar.Cos = 0;
  bar.Sin = 1;
  TRysunek upright;
  r.AddDiagramValues(FunMoment, upright, framecalc::kernel::clRed, -1, 0.1, platform::ApproximateTextMeasure());
  const auto& side = dynamic_cast<TNapis&>(upright[1]);
  EXPECT_DOUBLE_EQ(side.Pos.X, 0.8);
  EXPECT_NEAR(side.Pos.Y, 0, 1e-12);
  platform::Font font;
  font.face = "Arial";
  font.height = 12;
  const auto extent = platform::ApproximateTextMeasure().Extent(font, "8,00");
  EXPECT_EQ(side.DX, static_cast<int>(std::nearbyint(extent.cx / 2.0)));
  EXPECT_EQ(side.DY, 0);
}

}  // namespace
}  // namespace designmodule
