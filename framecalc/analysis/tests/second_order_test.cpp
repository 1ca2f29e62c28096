#include "framecalc/analysis/second_order.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace framecalc::analysis {
namespace {

using model::TObcPrzedzialRec;
using model::TPretRec;
using model::TPrzedzialRec;

TEST(SecondOrderMath, BendingMatrixMatchesTheTable) {
  struct Entry {
    int i, j;
    double value;
  };
  const TIntervalMatrix& m = UnitBendingMatrix();
  for (const Entry& e : std::vector<Entry>{{1, 1, 280.0 / 11}, {1, 2, 12.7273},     {1, 3, 1.21212},
                                           {1, 7, 0.0454545}, {2, 2, 7.79221},      {2, 3, 0.820346},
                                           {2, 6, -0.391775}, {2, 8, 0.0108225},    {3, 3, 0.21645},
                                           {3, 6, -0.0021645}, {3, 8, -0.00180375}, {5, 6, -0.820346},
                                           {6, 8, -0.010101}, {7, 7, 0.000577201},  {7, 8, -0.00021645},
                                           {8, 8, 0.000577201}, {4, 5, -12.7273},   {1, 4, -280.0 / 11}}) {
    const double got = m[static_cast<std::size_t>(e.i - 1)][static_cast<std::size_t>(e.j - 1)];
    EXPECT_NEAR(got, e.value, 6e-6 * std::abs(e.value)) << e.i << "," << e.j;
    EXPECT_DOUBLE_EQ(got, m[static_cast<std::size_t>(e.j - 1)][static_cast<std::size_t>(e.i - 1)]);
  }
}

// Each function has its own degree of freedom 1 and every other one 0, at the
// scaled interval of length e.
TEST(SecondOrderMath, ShapeFunctionsCarryTheirDegreeOfFreedom) {
  const double e = 1.7;
  TIntervalShapes shapes{};
  TIntervalSlopes slopes{};
  IntervalShapeFunctions(e, shapes, slopes);
  auto derivative = [](const std::array<double, 8>& c, int d, double x) {
    double v = 0;
    for (int j = d; j < 8; ++j) {
      double f = 1;
      for (int k = 0; k < d; ++k) f *= j - k;
      v += f * c[static_cast<std::size_t>(j)] * std::pow(x, j - d);
    }
    return v;
  };
  // (derivative order, position) of local 1..8.
  const int order[8] = {0, 1, 2, 0, 1, 2, 3, 3};
  const double at[8] = {0, 0, 0, e, e, e, 0, e};
  for (int k = 0; k < 8; ++k) {
    for (int dof = 0; dof < 8; ++dof) {
      const double v = derivative(shapes[static_cast<std::size_t>(k)], order[dof], at[dof]);
      EXPECT_NEAR(v, k == dof ? 1.0 : 0.0, 1e-9) << "phi" << k + 1 << " at dof " << dof + 1;
    }
    for (int j = 0; j < 7; ++j) {
      EXPECT_DOUBLE_EQ(slopes[static_cast<std::size_t>(k)][static_cast<std::size_t>(j)],
                       (j + 1) * shapes[static_cast<std::size_t>(k)][static_cast<std::size_t>(j + 1)]);
    }
  }
}

TEST(SecondOrderMath, EndShapesByBarType) {
  const double l = 4;
  auto value = [](const std::array<double, 4>& c, double x) { return c[0] + c[1] * x + c[2] * x * x + c[3] * x * x * x; };
  auto slope = [](const std::array<double, 4>& c, double x) { return c[1] + 2 * c[2] * x + 3 * c[3] * x * x; };
  for (int type : {0, 1, 10, 11, 22}) {
    const TEndShapes psi = EndShapeFunctions(type, l);
    EXPECT_NEAR(value(psi[0], 0), 1, 1e-12) << type;
    EXPECT_NEAR(value(psi[0], l), 0, 1e-12) << type;
    EXPECT_NEAR(value(psi[2], l), 1, 1e-12) << type;
    EXPECT_NEAR(value(psi[2], 0), 0, 1e-12) << type;
    if (type == 0 || type == 1) {
      EXPECT_NEAR(slope(psi[1], 0), 1, 1e-12) << type;
    }
    if (type == 0 || type == 10) {
      EXPECT_NEAR(slope(psi[3], l), 1, 1e-12) << type;
    }
  }
  // The hinge end of type 1 carries no moment: ψ'' = 0 there.
  const TEndShapes psi1 = EndShapeFunctions(1, l);
  for (const auto& p : psi1) EXPECT_NEAR(2 * p[2] + 6 * p[3] * l, 0, 1e-12);
}

TEST(SecondOrderMath, FreeDegreesOfFreedom) {
  struct Case {
    int r, u, k, type;
    bool free;
  };
  for (const Case& c : std::vector<Case>{{1, 1, 1, 0, false}, {1, 1, 2, 0, false}, {1, 1, 3, 0, true},
                                         {1, 1, 2, 10, true}, {1, 1, 3, 10, false}, {1, 1, 3, 22, false},
                                         {1, 1, 4, 0, false}, {1, 1, 5, 0, false},  {1, 1, 5, 1, true},
                                         {1, 1, 6, 1, false}, {1, 1, 6, 0, true},   {1, 2, 4, 0, true},
                                         {2, 2, 1, 0, true},  {2, 2, 2, 11, true},  {1, 3, 7, 0, true},
                                         {3, 3, 8, 11, true}}) {
    EXPECT_EQ(IsFreeDof(c.r, c.u, c.k, c.type), c.free) << c.r << "/" << c.u << " k" << c.k << " type " << c.type;
  }
  EXPECT_EQ(BarDofPosition(1, 1, 1), 1);
  EXPECT_EQ(BarDofPosition(2, 3, 1), 4);
  EXPECT_EQ(BarDofPosition(2, 3, 6), 9);
  EXPECT_EQ(BarDofPosition(1, 5, 7), 19);
  EXPECT_EQ(BarDofPosition(5, 5, 8), 28);
}

TEST(SecondOrderMath, GaussIntegralIsExactToDegreeFifteen) {
  // ∫₁³ (1 + x + x²)·(x - 1)^6·(x - 0.5)^7 against a fine Simpson sum.
  const std::array<double, 3> n{1, 1, 1};
  std::array<double, 8> p{};
  p[6] = 1;
  std::array<double, 8> q{};
  q[7] = 1;
  const double got = GaussIntegral(6, 7, n, q.data(), p.data(), 0.5, 1, 3, 1);
  const int steps = 20000;
  const double h = 2.0 / steps;
  double sum = 0;
  for (int i = 0; i <= steps; ++i) {
    const double x = 1 + i * h;
    const double f = (1 + x + x * x) * std::pow(x - 1, 6) * std::pow(x - 0.5, 7);
    sum += f * (i == 0 || i == steps ? 1 : (i % 2 == 1 ? 4 : 2));
  }
  EXPECT_NEAR(got, sum * h / 3, 1e-9 * std::abs(got));
  const double c[] = {1, -2, 3};
  EXPECT_DOUBLE_EQ(PolyValue(2, c, 2), 9);
  EXPECT_DOUBLE_EQ(QuadValue({1, -2, 3}, 2), 9);
}

TEST(SecondOrderMath, InvertSymmetric) {
  TElementMatrix a{};
  TElementMatrix work{};
  const int r = 13;
  for (int i = 1; i <= r; ++i) {
    for (int j = 1; j <= r; ++j) ElementAt(a, i, j) = 1.0 / (i + j) + (i == j ? 2.0 : 0.0);
  }
  TElementMatrix inv = a;
  ASSERT_TRUE(InvertSymmetric(r, inv, work));
  for (int i = 1; i <= r; ++i) {
    for (int j = 1; j <= r; ++j) {
      double v = 0;
      for (int k = 1; k <= r; ++k) v += ElementAt(a, i, k) * ElementAt(inv, k, j);
      EXPECT_NEAR(v, i == j ? 1.0 : 0.0, 1e-12);
    }
  }
  ElementAt(a, 5, 5) = -1;
  EXPECT_FALSE(InvertSymmetric(r, a, work));
}

// A horizontal pin-ended bar with its ends held, cut into the given load
// intervals, under a constant axial force n (tension positive) and the
// first-order deflection of a uniform load q: EJ·w = q/24·(L³x − 2Lx³ + x⁴).
TPretRec StrutBar(std::int32_t type, double length, double ej, double n, double q, std::vector<double> cuts) {
  TPretRec bar;
  bar.Release = type;
  bar.Length = length;
  bar.EJ = ej;
  bar.EA = 1e9;
  bar.CosA = 1;
  bar.HasResults = 1;
  bar.U2 = {0, n};
  cuts.insert(cuts.begin(), 0);
  cuts.push_back(length);
  for (std::size_t i = 0; i + 1 < cuts.size(); ++i) {
    TObcPrzedzialRec iv;
    iv.XFrom = cuts[i];
    iv.XTo = cuts[i + 1];
    bar.LoadIntervals.push_back(iv);
    TPrzedzialRec s;
    s.XFrom = cuts[i];
    s.XTo = cuts[i + 1];
    s.C = {0, q * length * length * length / 24, 0, -2 * q * length / 24, q / 24, 0};
    bar.Segments.push_back(s);
  }
  return bar;
}

double IntervalDeflection(const TPretRec& bar, double x) {
  for (const TObcPrzedzialRec& iv : bar.LoadIntervals) {
    if (x <= iv.XTo + 1e-12) return PolyValue(7, iv.K.data(), x - iv.XFrom) / bar.EJ;
  }
  return 0;
}

// Its internal matrix fails just beyond the Euler load of the bar between
// held ends: π²EI/L² pinned, 4π²EI/L² fixed.
TEST(SecondOrderBar, LosesPositiveDefinitenessAtTheInternalBucklingLoad) {
  TElementMatrix kbb{};
  TElementMatrix work{};
  TCondensedBar out;
  const double l = 5, ej = 2000;
  const double pin = std::numbers::pi * std::numbers::pi * ej / (l * l);
  for (auto [type, pcr] : std::vector<std::pair<int, double>>{{11, pin}, {22, pin}, {0, 4 * pin}}) {
    TPretRec below = StrutBar(type, l, ej, -0.999 * pcr, 0, {});
    EXPECT_TRUE(CondenseSecondOrderBar(below, kbb, work, out)) << type;
    TPretRec beyond = StrutBar(type, l, ej, -1.001 * pcr, 0, {});
    EXPECT_FALSE(CondenseSecondOrderBar(beyond, kbb, work, out)) << type;
  }
}

// Pin-ended beam-column under a uniform load: the internal deflection adds
// to the first-order one the closed-form amplification
// w(L/2) = 5qL⁴/(384EI)·12(2 sec u − 2 − u²)/(5u⁴), u = (L/2)·√(P/EI).
TEST(SecondOrderBar, BeamColumnDeflectionMatchesTheClosedForm) {
  const double l = 6, ej = 3000, q = 2;
  const double pcr = std::numbers::pi * std::numbers::pi * ej / (l * l);
  TElementMatrix kbb{};
  TElementMatrix work{};
  TCondensedBar out;
  for (double ratio : {0.2, 0.5, 0.8}) {
    const double p = ratio * pcr;
    const double u = l / 2 * std::sqrt(p / ej);
    const double exact = 5 * q * std::pow(l, 4) / (384 * ej) * 12 * (2 / std::cos(u) - 2 - u * u) / (5 * std::pow(u, 4));
    for (const std::vector<double>& cuts : std::vector<std::vector<double>>{{}, {1.5, 3, 4.5}}) {
      TPretRec bar = StrutBar(11, l, ej, -p, q, cuts);
      ASSERT_TRUE(CondenseSecondOrderBar(bar, kbb, work, out));
      const double first = 5 * q * l * l * l * l / (384 * ej);
      const double total = first + IntervalDeflection(bar, l / 2);
      EXPECT_NEAR(total, exact, (cuts.empty() ? 5e-5 : 1e-7) * exact) << ratio << " intervals " << cuts.size() + 1;
      EXPECT_GT(out.Measure, 0);
      // Held ends: no condensed load reaches a node of a symmetric strut
      // beyond the end shear of the deflected shape, equal at both ends.
      EXPECT_NEAR(out.Fe[0], out.Fe[2], 1e-9 * std::abs(out.Fe[0]) + 1e-12);
    }
  }
}

// In tension a straight bar only stiffens, and with no deflection to act on
// it receives no load terms.
TEST(SecondOrderBar, StraightBarInTensionGetsStiffnessOnly) {
  TElementMatrix kbb{};
  TElementMatrix work{};
  TCondensedBar out;
  TPretRec bar = StrutBar(0, 4, 1000, 50, 0, {});
  ASSERT_TRUE(CondenseSecondOrderBar(bar, kbb, work, out));
  for (double f : out.Fe) EXPECT_EQ(f, 0);
  EXPECT_EQ(out.Measure, 0);
  // The chord term of the geometric stiffness is N/L for the transverse ends.
  EXPECT_GT(out.Kee[0][0], 0);
  EXPECT_NEAR(out.Kee[0][0], -out.Kee[0][2], 1e-9 * out.Kee[0][0]);
}

// With the first-order stiffness 12EI/L³ and 4EI/L added, the condensed
// terms of a fixed-fixed bar in tension give the exact stiffness functions:
// k_ww = EI/L³·u³ sinh u / D, k_θθ = EI/L·u (u cosh u − sinh u) / D,
// D = u sinh u − 2 (cosh u − 1), u = L√(N/EI) (6N/(5L) and 2NL/15 at first).
TEST(SecondOrderBar, FixedBarInTensionMatchesTheStiffnessFunctions) {
  TElementMatrix kbb{};
  TElementMatrix work{};
  TCondensedBar out;
  const double l = 4, ej = 1000;
  // One interval carries the internal part: exact to 1e-9 up to u ≈ 1, a
  // little less for the stiff tension of u ≈ 2.8.
  for (auto [n, tolerance] : std::vector<std::pair<double, double>>{{5.0, 1e-9}, {50.0, 1e-9}, {500.0, 1e-8}}) {
    TPretRec bar = StrutBar(0, l, ej, n, 0, {});
    ASSERT_TRUE(CondenseSecondOrderBar(bar, kbb, work, out));
    const double u = l * std::sqrt(n / ej);
    const double d = u * std::sinh(u) - 2 * (std::cosh(u) - 1);
    const double kww = ej / (l * l * l) * u * u * u * std::sinh(u) / d;
    const double ktt = ej / l * u * (u * std::cosh(u) - std::sinh(u)) / d;
    EXPECT_NEAR(12 * ej / (l * l * l) + out.Kee[0][0], kww, tolerance * kww) << n;
    EXPECT_NEAR(4 * ej / l + out.Kee[1][1], ktt, tolerance * ktt) << n;
    EXPECT_NEAR(out.Kee[0][0], -out.Kee[0][2], 1e-9 * out.Kee[0][0]);
  }
}

}  // namespace
}  // namespace framecalc::analysis
