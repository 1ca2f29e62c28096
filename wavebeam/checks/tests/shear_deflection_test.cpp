#include <gtest/gtest.h>

#include <memory>

#include "wavebeam/checks/shear_deflection.h"

namespace wavebeam {
namespace {

using designmodule::TWynikiPreta;

// A simple span under q: V = q (L/2 − ξ), that is 6 a3 + 24 a4 ξ with
// a3 = qL/12 and a4 = −q/24; the unit force at x gives (L − x)/L left of it
// and −x/L right of it.
constexpr double kL = 12, kQ = 10, kGAw = 150000;

class FakeFramecalc : public TUnitForceSource {
 public:
  bool PokeUnitForce(double x) override {
    ++pokes;
    x_ = x;
    return accept;
  }
  std::optional<TUnitShears> RequestUnitShears() override {
    TUnitShears s{(kL - x_) / kL, -x_ / kL, {0, otherShear}};
    return s;
  }
  bool accept = true;
  int pokes = 0;
  double otherShear = 0;

 private:
  double x_ = 0;
};

void AddSpan(TZadanie& task, double q) {
  auto bar = std::make_unique<TPret>();
  bar->L = kL;
  bar->EJ = 1e5;
  bar->CurrentResults = std::make_unique<TWynikiPreta>(bar.get());
  bar->CurrentResults->Present = true;
  designmodule::TPdChar p;
  p.Xs = 0;
  p.Xe = kL;
  p.A[3] = q * kL / 12;
  p.A[4] = -q / 24;
  bar->CurrentResults->Intervals.push_back(p);
  task.AddPret(std::move(bar));
}

TEST(ShearDeflection, UniformLoadOnASimpleSpanMatchesTheClosedForm) {
  TZadanie task;
  AddSpan(task, kQ);
  FakeFramecalc fc;
  TShearDeflection sd(fc, nullptr);
  // −q x (L − x) / (2 GAw), on and off the L/40 grid.
  for (double x : {0.0, 0.3, 3.0, 6.0, 7.77, 12.0}) {
    const std::optional<double> w = sd.At(task, 0, kGAw, x);
    ASSERT_TRUE(w) << x;
    EXPECT_NEAR(*w, -kQ * x * (kL - x) / (2 * kGAw), 1e-9) << x;
  }
}

TEST(ShearDeflection, AnXAlreadyAskedIsNotSolvedAgainWithinARecompute) {
  TZadanie task;
  AddSpan(task, kQ);
  FakeFramecalc fc;
  TShearDeflection sd(fc, nullptr);
  const double first = *sd.At(task, 0, kGAw, 6);
  EXPECT_EQ(*sd.At(task, 0, kGAw, 6), first);
  EXPECT_EQ(fc.pokes, 1);
  sd.Reset();
  EXPECT_EQ(*sd.At(task, 0, kGAw, 6), first);
  EXPECT_EQ(fc.pokes, 2);
}

TEST(ShearDeflection, OtherGirderBarsAddTheirShearWork) {
  TZadanie task;
  AddSpan(task, kQ);
  AddSpan(task, 2 * kQ);  // its shear integrates to 0 over a symmetric span
  task.Prety[1]->CurrentResults->Intervals[0].A[3] += 1;  // a constant 6 kN more
  FakeFramecalc fc;
  fc.otherShear = 0.5;
  TShearDeflection plain(fc, nullptr);
  TShearDeflection girders(fc, [](const TPret&) { return 2 * kGAw; });
  const double w = *plain.At(task, 0, kGAw, 6);
  // 6 kN · 12 m · 0.5 / (2 GAw) taken off.
  EXPECT_NEAR(*girders.At(task, 0, kGAw, 6), w - 6 * kL * 0.5 / (2 * kGAw), 1e-12);
}

TEST(ShearDeflection, ARefusedPokeLeavesTheRecomputeWithoutAnAnswer) {
  TZadanie task;
  AddSpan(task, kQ);
  FakeFramecalc fc;
  fc.accept = false;
  TShearDeflection sd(fc, nullptr);
  EXPECT_FALSE(sd.At(task, 0, kGAw, 3));
  EXPECT_TRUE(sd.Failed());
  fc.accept = true;
  EXPECT_FALSE(sd.At(task, 0, kGAw, 4)) << "the rest of that recompute stays without";
  EXPECT_EQ(fc.pokes, 1);
  sd.Reset();
  EXPECT_TRUE(sd.At(task, 0, kGAw, 4));
}

}  // namespace
}  // namespace wavebeam
