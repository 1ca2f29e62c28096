#include "framecalc/analysis/buckling_stability.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <numbers>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

#include "framecalc/analysis/buckling_factor.h"
#include "framecalc/analysis/buckling_kept_records.h"
#include "framecalc/analysis/load_state_solution.h"
#include "framecalc/analysis/model_preparation.h"
#include "framecalc/analysis/second_order.h"
#include "framecalc/analysis/solver_state.h"
#include "framecalc/analysis/static_analysis.h"
#include "framecalc/kernel/float_text.h"
#include "framecalc/kernel/message_box.h"
#include "framecalc/kernel/resource_text.h"
#include "framecalc/model/bar_polynomials.h"
#include "framecalc/model/combination_results.h"
#include "framecalc/model/model_tables.h"

namespace framecalc::analysis {

namespace {

TPoly5 Derivative(const TPoly5& p) {
  TPoly5 d{};
  for (std::size_t k = 1; k < p.size(); ++k) d[k - 1] = static_cast<double>(k) * p[k];
  return d;
}

// The shape functions' bending and geometric matrices, the same for every
// bar: worked out once.
struct TRitzMatrices {
  TMatrix5 Bending{};
  TMatrix5 Geometric{};
};

const TRitzMatrices& RitzMatrices() {
  static const TRitzMatrices matrices = [] {
    constexpr int n = 5;
    std::array<TPoly5, n> slope{};
    std::array<TPoly5, n> curvature{};
    for (int i = 0; i < n; ++i) {
      slope[i] = Derivative(kBucklingShapes[i]);
      curvature[i] = Derivative(slope[i]);
    }
    TRitzMatrices m;
    for (int i = 0; i < n; ++i) {
      for (int j = 0; j < n; ++j) {
        m.Bending[i][j] = PolyProductIntegral(curvature[i], curvature[j], 0, 1);
        m.Geometric[i][j] = PolyProductIntegral(slope[i], slope[j], 0, 1);
      }
    }
    return m;
  }();
  return matrices;
}

// Enough rotations for any 5 × 5 matrix; the limit only guards against a
// tolerance that round-off cannot reach.
constexpr int kMaxJacobiRotations = 1000;

}  // namespace

double PolyProductIntegral(const TPoly5& a, const TPoly5& b, double lower, double upper) {
  std::array<double, 11> product{};
  for (std::size_t i = 0; i < a.size(); ++i) {
    for (std::size_t j = 0; j < b.size(); ++j) product[i + j] += a[i] * b[j];
  }
  // F(x) = Σ product[k]·x^(k+1)/(k+1), by Horner's scheme.
  auto primitive = [&](double x) {
    double f = 0;
    for (std::size_t k = product.size(); k-- > 0;) f = f * x + product[k] / static_cast<double>(k + 1);
    return f * x;
  };
  return primitive(upper) - primitive(lower);
}

bool CholeskyInverse5(int order, TMatrix5& m) {
  const int n = order;
  TMatrix5 l{};
  for (int i = 0; i < n; ++i) {
    for (int j = 0; j <= i; ++j) {
      double sum = m[i][j];
      for (int k = 0; k < j; ++k) sum -= l[i][k] * l[j][k];
      if (i == j) {
        if (!(sum > 0)) return false;
        l[i][i] = std::sqrt(sum);
      } else {
        l[i][j] = sum / l[j][j];
      }
    }
  }
  // Forward substitution, column by column of the identity.
  TMatrix5 inv{};
  for (int col = 0; col < n; ++col) {
    for (int i = col; i < n; ++i) {
      double sum = i == col ? 1.0 : 0.0;
      for (int k = col; k < i; ++k) sum -= l[i][k] * inv[k][col];
      inv[i][col] = sum / l[i][i];
    }
  }
  m = inv;
  return true;
}

void JacobiEigen5(TMatrix5& c, TMatrix5& v) {
  constexpr int n = 5;
  double smallestDiagonal = c[0][0];
  for (int i = 1; i < n; ++i) smallestDiagonal = std::min(smallestDiagonal, c[i][i]);
  const double tolerance = 1e-20 * smallestDiagonal;
  for (int rotation = 0; rotation < kMaxJacobiRotations; ++rotation) {
    int p = 0;
    int q = 1;
    for (int i = 0; i < n; ++i) {
      for (int j = i + 1; j < n; ++j) {
        if (std::fabs(c[i][j]) > std::fabs(c[p][q])) {
          p = i;
          q = j;
        }
      }
    }
    const double cpq = c[p][q];
    if (!(std::fabs(cpq) > tolerance)) return;
    const double m = (c[p][p] - c[q][q]) / 2;
    const double r = std::sqrt(m * m + cpq * cpq);
    if (r < 1e-30) return;
    const double cs = std::sqrt((std::fabs(m) + r) / (2 * r));
    const double sn = -(m >= 0 ? 1.0 : -1.0) * cpq / (2 * r * cs);
    const double cpp = c[p][p];
    const double cqq = c[q][q];
    for (int k = 0; k < n; ++k) {
      if (k == p || k == q) continue;
      const double ckp = c[k][p];
      const double ckq = c[k][q];
      c[k][p] = c[p][k] = cs * ckp - sn * ckq;
      c[k][q] = c[q][k] = sn * ckp + cs * ckq;
    }
    for (int k = 0; k < n; ++k) {
      const double vkp = v[k][p];
      const double vkq = v[k][q];
      v[k][p] = cs * vkp - sn * vkq;
      v[k][q] = sn * vkp + cs * vkq;
    }
    c[p][p] = cs * cs * cpp + sn * sn * cqq - 2 * cpq * sn * cs;
    c[q][q] = sn * sn * cpp + cs * cs * cqq + 2 * cpq * sn * cs;
    c[p][q] = c[q][p] = 0;
  }
}

bool CalcBucklingCoefExact(int /*barType*/, TBucklingRec& rec, double ma, double kv, double mb) {
  rec.mu = 0;
  rec.shape.fill(0);
  constexpr int n = 5;

  TMatrix5 k = RitzMatrices().Bending;
  const TMatrix5& g = RitzMatrices().Geometric;
  k[0][0] += kv;
  k[1][1] += ma;
  k[2][2] += mb;

  if (!CholeskyInverse5(n, k)) return false;
  const TMatrix5& li = k;

  // C = L⁻¹·G·L⁻ᵀ
  TMatrix5 lg{};
  for (int i = 0; i < n; ++i) {
    for (int j = 0; j < n; ++j) {
      for (int m = 0; m < n; ++m) lg[i][j] += li[i][m] * g[m][j];
    }
  }
  TMatrix5 c{};
  for (int i = 0; i < n; ++i) {
    for (int j = 0; j < n; ++j) {
      for (int m = 0; m < n; ++m) c[i][j] += lg[i][m] * li[j][m];
    }
  }
  TMatrix5 v{};
  for (int i = 0; i < n; ++i) v[i][i] = 1;
  JacobiEigen5(c, v);

  int p = 0;
  for (int i = 1; i < n; ++i) {
    if (c[i][i] > c[p][p]) p = i;
  }
  // λ = EI/(Pcr·L²)
  const double lambda = c[p][p];
  double mu = std::round(std::numbers::pi * std::sqrt(std::fabs(lambda)) * 1000) / 1000;
  if (mu < 0.5) mu = 0.5;
  rec.mu = mu;

  // Mode x = L⁻ᵀ·(column p of V).
  for (int j = 0; j < n; ++j) {
    double x = 0;
    for (int m = 0; m < n; ++m) x += li[m][j] * v[m][p];
    for (std::size_t d = 0; d < kBucklingShapes[j].size(); ++d) rec.shape[d] += x * kBucklingShapes[j][d];
  }
  return true;
}

// ---------------------------------------------------------------- the frame's restraints

namespace {

using model::Model;

constexpr std::uint16_t kTextErrorCaption = 14;       // "BŁĄD"
constexpr std::uint16_t kTextBucklingError = 310;     // "Błąd przy wyznaczaniu długości wyboczeniowej dla pręta nr:"
constexpr double kMaxBucklingCoef = 100;
constexpr double kHoldStiffness = 1e25;
constexpr int kMaxCablePasses = 20;

bool RotationRigidAtStart(std::int32_t t) { return t == model::kReleaseRigidRigid || t == model::kReleaseRigidHinge; }
bool RotationRigidAtEnd(std::int32_t t) { return t == model::kReleaseRigidRigid || t == model::kReleaseHingeRigid; }

// The active bytes of a bar and its sub-bars, switched off for the time of
// one second-order assembly.
class TBarSwitchedOff {
 public:
  explicit TBarSwitchedOff(int k) {
    auto& m = Model();
    Save(k);
    const model::TPretRec& bar = m.Bar(k);
    if (bar.IsTapered() && bar.Link > 0) {
      for (int s = bar.Link; s < bar.Link + m.SubBarsPerTaperedBar && s <= m.BarRecordCount; ++s) Save(s);
    }
  }
  ~TBarSwitchedOff() {
    for (int i = count_; i-- > 0;) Model().Bar(saved_[i].first).HasResults = saved_[i].second;
  }
  TBarSwitchedOff(const TBarSwitchedOff&) = delete;
  TBarSwitchedOff& operator=(const TBarSwitchedOff&) = delete;

 private:
  void Save(int k) {
    if (count_ == static_cast<int>(saved_.size())) return;
    model::TPretRec& bar = Model().Bar(k);
    saved_[static_cast<std::size_t>(count_++)] = {k, bar.HasResults};
    bar.HasResults = 0;
  }
  // The bar and at most six sub-bars.
  std::array<std::pair<int, std::uint8_t>, 8> saved_{};
  int count_ = 0;
};

}  // namespace

// The condensed second-order terms of every bar record of the analysed
// model, worked out once per run: they depend on that model alone, which no
// unit load changes, while each unit load leaves out only its own bar.
struct TPrecomputedTerms {
  std::vector<TCondensedBar> Terms;
  std::vector<std::uint8_t> State;  // 0 none (tapered or inactive), 1 terms, 2 buckles between its ends
};

// One bar's unit loads against one factorisation: the working rows of the
// bar (its bending taken out, the other bars' second-order terms, the
// supports) with every cable slack are factorised once; the holdings of the
// bar's ends and the cables that pull are then added as a low-rank term
// (Woodbury), one small dense system per cable pass. Everything the
// correction adds is stiffness, never taken away, so nothing cancels.
struct TBarFactor {
  int Bar = 0;  // 0: none prepared
  bool Usable = false;
  int Equations = 0;
  TBandMatrix Rows;
  std::array<int, 6> Ends{};                 // the bar's end equations
  std::array<std::vector<double>, 6> AtEnd;  // rows⁻¹ of a unit vector at each end equation
  std::vector<int> Cables;                   // bar numbers
  std::vector<std::array<int, 4>> CableEquations;
  std::vector<std::array<double, 4>> CableVectors;  // elongation = v·u
  std::vector<double> CableStiffness;              // what pulling adds to slack
  std::vector<std::vector<double>> AtCable;        // rows⁻¹·v
};

// Buffers of the unit-load solutions, allocated once a run.
struct TUnitLoadBuffers {
  std::vector<double> Load = std::vector<double>(kMaxEquations);
  std::vector<double> Scratch = std::vector<double>(kMaxEquations);
  std::vector<double> Measures = std::vector<double>(model::kMaxBars);
};

TBucklingRun::TBucklingRun()
    : barFactor_(std::make_unique<TBarFactor>()), buffers_(std::make_unique<TUnitLoadBuffers>()) {}
TBucklingRun::~TBucklingRun() = default;

namespace {

// With the analysed model swapped in.
void PrecomputeTerms(TPrecomputedTerms& out) {
  auto& m = Model();
  AllocateElementMatrices();
  TSolverState& state = SolverState();
  const int count = std::min(m.BarRecordCount, model::kMaxBars);
  out.Terms.assign(static_cast<std::size_t>(count), TCondensedBar{});
  out.State.assign(static_cast<std::size_t>(count), 0);
  for (int n = 1; n <= count; ++n) {
    model::TPretRec& bar = m.Bar(n);
    if (bar.IsTapered() || bar.HasResults == 0) continue;
    const std::size_t i = static_cast<std::size_t>(n - 1);
    out.State[i] = CondenseSecondOrderBar(bar, *state.ElementMatrix1, *state.ElementMatrix2, out.Terms[i]) ? 1 : 2;
  }
}

// AddSecondOrderBars from the precomputed terms, with the analysed model
// swapped in and `bar` with its sub-bars switched off: the same terms added
// in the same order, the same message for a bar that buckles (and false).
bool AddPrecomputedTerms(const TPrecomputedTerms& terms, TBandMatrix& rows, std::span<double> load) {
  auto& m = Model();
  const int count = std::min<int>(m.BarRecordCount, static_cast<int>(terms.State.size()));
  for (int n = 1; n <= count; ++n) {
    const model::TPretRec& bar = m.Bar(n);
    const std::size_t i = static_cast<std::size_t>(n - 1);
    if (bar.IsTapered() || bar.HasResults == 0 || terms.State[i] == 0) continue;
    if (terms.State[i] == 2) {
      ShowBarUnstable(n);
      return false;
    }
    AddCondensedBar(bar, terms.Terms[i], rows, load);
  }
  return true;
}

// The common rows' terms (bar 0: every bar's; n: bar n's own share, what
// the unit loads of bar n leave out), with the analysed model swapped in
// for the time of the call.
void AddTermsOf(const TPrecomputedTerms& terms, int bar, TBandMatrix& rows) {
  std::vector<double> load(static_cast<std::size_t>(rows.Equations()), 0.0);
  model::SwapModelCopy();
  if (bar == 0) {
    // The run builds the common rows only when no bar buckles.
    AddPrecomputedTerms(terms, rows, load);
  } else {
    const model::TPretRec& b = Model().Bar(bar);
    const std::size_t i = static_cast<std::size_t>(bar - 1);
    if (!b.IsTapered() && b.HasResults != 0 && i < terms.State.size() && terms.State[i] == 1) {
      AddCondensedBar(b, terms.Terms[i], rows, load);
    }
  }
  model::SwapModelCopy();
}

double Dot4(const std::array<int, 4>& eq, const std::array<double, 4>& v, const std::vector<double>& u) {
  double s = 0;
  for (std::size_t i = 0; i < 4; ++i) s += v[i] * u[static_cast<std::size_t>(eq[i] - 1)];
  return s;
}

// Prepares the run's factor of `bar` with the analysed model's terms;
// Usable false when any step cannot follow the plain path.
void PrepareBarFactor(TBucklingRun& run, int bar, TBandMatrix& assembled) {
  auto& m = Model();
  TBarFactor& f = run.BarFactor();
  f.Bar = bar;
  f.Usable = false;
  const int n = 3 * m.NodeRecordCount;
  f.Equations = n;
  if (m.Bar(bar).IsTapered() || m.ActiveGroups != 0 || run.Terms == nullptr) return;
  // A bar that buckles between its ends: the plain path shows its message.
  for (std::uint8_t state : run.Terms->State) {
    if (state == 2) return;
  }
  f.Rows.CopyFrom(assembled);
  f.Cables.clear();
  f.CableEquations.clear();
  f.CableVectors.clear();
  f.CableStiffness.clear();
  for (int c = 1; c <= m.BarCount; ++c) {
    model::TPretRec& cable = m.Bar(c);
    if (cable.Release != model::kReleaseCable || cable.IsTapered()) continue;
    if (cable.HasResults == 0 || !(cable.Length > 0) || cable.NodeA == cable.NodeB) return;
    const double ea = cable.EA;
    AddBarStiffness(c, f.Rows, -1);
    cable.EA *= kSlackCableFactor;
    const double slack = cable.EA;
    AddBarStiffness(c, f.Rows, 1);
    cable.EA = ea;
    const int a = NodeEquation(cable.NodeA);
    const int b = NodeEquation(cable.NodeB);
    f.Cables.push_back(c);
    f.CableEquations.push_back({a, a + 1, b, b + 1});
    f.CableVectors.push_back({-cable.CosA, -cable.SinA, cable.CosA, cable.SinA});
    f.CableStiffness.push_back(ea / cable.Length - slack / cable.Length);
  }
  std::vector<double> scratch(static_cast<std::size_t>(n), 0.0);
  bool added = false;
  model::SwapModelCopy();
  {
    TBarSwitchedOff off(bar);
    added = AddPrecomputedTerms(*run.Terms, f.Rows, scratch);
  }
  model::SwapModelCopy();
  if (!added) return;
  std::fill(scratch.begin(), scratch.end(), 0.0);
  ApplySupports(f.Rows, scratch);
  if (SolveBand(n, f.Rows, scratch)) return;
  const model::TPretRec& b = m.Bar(bar);
  const int eA = NodeEquation(b.NodeA);
  const int eB = NodeEquation(b.NodeB);
  f.Ends = {eA, eA + 1, eA + 2, eB, eB + 1, eB + 2};
  for (std::size_t i = 0; i < 6; ++i) {
    f.AtEnd[i].assign(static_cast<std::size_t>(n), 0.0);
    f.AtEnd[i][static_cast<std::size_t>(f.Ends[i] - 1)] = 1;
    SubstituteFactored(n, f.Rows, f.AtEnd[i]);
  }
  f.AtCable.resize(f.Cables.size());
  for (std::size_t c = 0; c < f.Cables.size(); ++c) {
    std::vector<double>& q = f.AtCable[c];
    q.assign(static_cast<std::size_t>(n), 0.0);
    for (std::size_t i = 0; i < 4; ++i) q[static_cast<std::size_t>(f.CableEquations[c][i] - 1)] += f.CableVectors[c][i];
    SubstituteFactored(n, f.Rows, q);
  }
  f.Usable = true;
}

// Cholesky solution of the small dense system a·z = r (order k, a
// overwritten); false when a pivot is not clearly positive against its
// diagonal, a system too ill-conditioned to trust.
bool SolveSmallDense(int k, std::vector<double>& a, std::vector<double>& r) {
  const auto at = [&](int i, int j) -> double& { return a[static_cast<std::size_t>(i * k + j)]; };
  for (int i = 0; i < k; ++i) {
    const double diagonal = at(i, i);
    double s = diagonal;
    for (int p = 0; p < i; ++p) s -= at(i, p) * at(i, p);
    if (!(s > 1e-8 * diagonal)) return false;
    const double d = std::sqrt(s);
    at(i, i) = d;
    for (int j = i + 1; j < k; ++j) {
      double t = at(j, i);
      for (int p = 0; p < i; ++p) t -= at(j, p) * at(i, p);
      at(j, i) = t / d;
    }
  }
  for (int i = 0; i < k; ++i) {
    double s = r[static_cast<std::size_t>(i)];
    for (int p = 0; p < i; ++p) s -= at(i, p) * r[static_cast<std::size_t>(p)];
    r[static_cast<std::size_t>(i)] = s / at(i, i);
  }
  for (int i = k; i-- > 0;) {
    double s = r[static_cast<std::size_t>(i)];
    for (int p = i + 1; p < k; ++p) s -= at(p, i) * r[static_cast<std::size_t>(p)];
    r[static_cast<std::size_t>(i)] = s / at(i, i);
  }
  return true;
}

// SolveUnitLoad's holdings and cable passes against the bar's factor; false
// (vector untouched) when the load is not at the bar's ends or a small
// system is not to be trusted: the caller then takes the plain path.
bool SolveUnitLoadFactored(TBucklingRun& run, bool hold, int bar, std::span<double> vector, int b, int a) {
  auto& m = Model();
  TBarFactor& f = run.BarFactor();
  if (f.Bar != bar) PrepareBarFactor(run, bar, SolverState().MacierzUkladu);
  if (!f.Usable) return false;
  const int n = f.Equations;
  // The load, at the bar's ends only.
  std::array<double, 6> load{};
  for (int e = 1; e <= n; ++e) {
    const double v = vector[static_cast<std::size_t>(e - 1)];
    if (v == 0) continue;
    const auto it = std::find(f.Ends.begin(), f.Ends.end(), e);
    if (it == f.Ends.end()) return false;
    load[static_cast<std::size_t>(it - f.Ends.begin())] += v;
  }
  // The holdings: end equations (indices into Ends).
  const std::int32_t type = m.Bar(bar).Release;
  std::vector<std::size_t> held;
  const int ea = std::abs(a);
  const int eb = std::abs(b);
  if (ea != f.Ends[0] || eb != f.Ends[3]) return false;
  if (hold) {
    for (std::size_t i : {0, 1, 3, 4}) held.push_back(i);
  }
  if (a < 0 && RotationRigidAtStart(type)) held.push_back(2);
  if (b < 0 && RotationRigidAtEnd(type)) held.push_back(5);

  std::vector<double> x0(static_cast<std::size_t>(n), 0.0);
  for (std::size_t i = 0; i < 6; ++i) {
    if (load[i] == 0) continue;
    for (int e = 0; e < n; ++e) x0[static_cast<std::size_t>(e)] += load[i] * f.AtEnd[i][static_cast<std::size_t>(e)];
  }
  const std::size_t cables = f.Cables.size();
  std::vector<std::uint8_t> pulling(cables, 1);
  std::vector<double> x(static_cast<std::size_t>(n));
  std::vector<const std::vector<double>*> q;
  std::vector<double> mat, z;
  int passes = 0;
  bool switched = false;
  do {
    ++passes;
    // The columns of the correction: holdings, then the cables that pull.
    q.clear();
    std::vector<double> stiffness;
    std::vector<std::size_t> cableOf;
    for (std::size_t h : held) {
      q.push_back(&f.AtEnd[h]);
      stiffness.push_back(kHoldStiffness);
      cableOf.push_back(cables);
    }
    for (std::size_t c = 0; c < cables; ++c) {
      if (!pulling[c]) continue;
      q.push_back(&f.AtCable[c]);
      stiffness.push_back(f.CableStiffness[c]);
      cableOf.push_back(c);
    }
    const int k = static_cast<int>(q.size());
    // uᵀ·w for a column j of the correction.
    auto project = [&](int j, const std::vector<double>& w) {
      const std::size_t c = cableOf[static_cast<std::size_t>(j)];
      if (c == cables) return w[static_cast<std::size_t>(f.Ends[held[static_cast<std::size_t>(j)]] - 1)];
      return Dot4(f.CableEquations[c], f.CableVectors[c], w);
    };
    mat.assign(static_cast<std::size_t>(k * k), 0.0);
    z.assign(static_cast<std::size_t>(k), 0.0);
    for (int i = 0; i < k; ++i) {
      for (int j = 0; j <= i; ++j) {
        const double v = project(i, *q[static_cast<std::size_t>(j)]);
        mat[static_cast<std::size_t>(i * k + j)] = mat[static_cast<std::size_t>(j * k + i)] = v;
      }
      mat[static_cast<std::size_t>(i * k + i)] += 1 / stiffness[static_cast<std::size_t>(i)];
      z[static_cast<std::size_t>(i)] = project(i, x0);
    }
    if (!SolveSmallDense(k, mat, z)) return false;
    x = x0;
    for (int j = 0; j < k; ++j) {
      const double zj = z[static_cast<std::size_t>(j)];
      const std::vector<double>& col = *q[static_cast<std::size_t>(j)];
      for (int e = 0; e < n; ++e) x[static_cast<std::size_t>(e)] -= zj * col[static_cast<std::size_t>(e)];
    }
    // The cable states as UpdateCableStates sets them (no loads: no
    // thermal elongation).
    switched = false;
    for (std::size_t c = 0; c < cables; ++c) {
      if (UpdateCableState(pulling[c], Dot4(f.CableEquations[c], f.CableVectors[c], x))) switched = true;
    }
  } while (switched && passes <= kMaxCablePasses);
  std::copy(x.begin(), x.end(), vector.begin());
  return true;
}

// Displacement of a node across a bar's axis from a solution vector.
double AcrossAxis(std::span<const double> u, int equation, double c, double s) {
  return u[static_cast<std::size_t>(equation)] * c - u[static_cast<std::size_t>(equation - 1)] * s;
}

}  // namespace

void ScaleBarBending(int bar, double factor) {
  auto& m = Model();
  TBandMatrix& system = SolverState().MacierzUkladu;
  model::TPretRec& b = m.Bar(bar);
  if (!b.IsTapered()) {
    AddBarStiffness(bar, system, -1);
    b.EJ *= factor;
    AddBarStiffness(bar, system, 1);
    return;
  }
  for (int s = b.Link; s < b.Link + m.SubBarsPerTaperedBar && s <= m.BarRecordCount; ++s) {
    AddBarStiffness(s, system, -1);
    m.Bar(s).EJ *= factor;
    AddBarStiffness(s, system, 1);
  }
  b.EJ *= factor;
}

bool SolveUnitLoad(TBucklingRun& run, bool remove, bool hold, int bar, std::span<double> vector,
                   TBandMatrix& assembled, TBandMatrix& working, int b, int a) {
  auto& m = Model();
  const int equations = 3 * m.NodeRecordCount;
  if (TBucklingFactor* factor = run.Factor; factor != nullptr) {
    if (factor->WithTerms() == remove && &assembled == &SolverState().MacierzUkladu &&
        factor->Solve(bar, hold, b, a, vector)) {
      return true;
    }
    factor->NoteDeclined();
    if (factor->FactorOnly()) return false;
  }
  if (remove && run.Terms != nullptr && &assembled == &SolverState().MacierzUkladu &&
      SolveUnitLoadFactored(run, hold, bar, vector, b, a)) {
    return true;
  }
  bool failed = false;
  if (!model::ComputeBarSegmentFunctions(m.BarRecordCount)) {
    kernel::ShowMessageBox(kernel::ResText2(kTextCalcCaption), kernel::ResText(model::kTextOutOfMemory),
                           kernel::kMbOk | kernel::kMbIconError);
    model::FreeBarResults(m.BarRecordCount);
    return false;
  }
  TUnitLoadBuffers& buf = run.Buffers();
  std::span<double> load(buf.Load.data(), static_cast<std::size_t>(equations));
  const std::int32_t type = m.Bar(bar).Release;
  int passes = 0;
  bool switched = false;
  do {
    ++passes;
    working.CopyFrom(assembled);
    if (remove) {
      std::fill(buf.Scratch.begin(), buf.Scratch.begin() + equations, 0.0);
      model::SwapModelCopy();
      {
        TBarSwitchedOff off(bar);
        const std::span<double> scratch(buf.Scratch.data(), static_cast<std::size_t>(equations));
        if (run.Terms != nullptr) {
          failed = !AddPrecomputedTerms(*run.Terms, working, scratch);
        } else {
          failed = !AddSecondOrderBars(working, scratch, std::span<double>(buf.Measures));
        }
      }
      model::SwapModelCopy();
      if (failed) return false;
    }
    std::copy(vector.begin(), vector.begin() + equations, load.begin());
    ApplySupports(working, load);
    const int ea = std::abs(a);
    const int eb = std::abs(b);
    if (hold) {
      for (int e : {ea, ea + 1, eb, eb + 1}) working.At(e, e) += kHoldStiffness;
    }
    if (a < 0 && RotationRigidAtStart(type)) working.At(ea + 2, ea + 2) += kHoldStiffness;
    if (b < 0 && RotationRigidAtEnd(type)) working.At(eb + 2, eb + 2) += kHoldStiffness;
    if (SolveBand(equations, working, load)) return false;
    switched = UpdateCableStates(assembled, load);
  } while (switched && passes <= kMaxCablePasses);
  ActivateCables(assembled);
  std::copy(load.begin(), load.end(), vector.begin());
  return true;
}

double UnitSwayDifference(TBucklingRun& run, int bar, bool remove, std::span<const int> holdSigns,
                          bool cablesPresent, TBucklingRec& rec, std::vector<double>& work) {
  TSolverState& state = SolverState();
  const model::TPretRec& b = Model().Bar(bar);
  const double c = b.CosA;
  const double s = b.SinA;
  const int eA = NodeEquation(b.NodeA);
  const int eB = NodeEquation(b.NodeB);
  work.assign(static_cast<std::size_t>(3 * Model().NodeRecordCount), 0.0);
  auto at = [&](int e) -> double& { return work[static_cast<std::size_t>(e - 1)]; };
  auto sway = [&](double sign, double& delta, double& wa, double& wb) {
    bool failed = true;
    for (int held : holdSigns) {
      std::fill(work.begin(), work.end(), 0.0);
      at(eA) = sign * s;
      at(eA + 1) = -sign * c;
      at(eB) = -sign * s;
      at(eB + 1) = sign * c;
      failed = !SolveUnitLoad(run, remove, false, bar, work, state.MacierzUkladu, state.MacierzRobocza,
                              held * eB, held * eA);
      if (!failed) break;
    }
    if (failed) {
      delta = kRigidRestraint;
      wa = wb = kFailedDisplacement;
    } else {
      wa = AcrossAxis(work, eA, c, s);
      wb = AcrossAxis(work, eB, c, s);
      delta = std::fabs(wa - wb);
    }
  };
  double delta = 0;
  sway(1, delta, rec.wA, rec.wB);
  if (cablesPresent) {
    double delta2 = 0, wa2 = 0, wb2 = 0;
    sway(-1, delta2, wa2, wb2);
    if (delta2 > delta) {
      delta = delta2;
      rec.wA = wa2;
      rec.wB = wb2;
    }
  }
  return delta;
}

void BucklingDataExact(TBucklingRun& run, int bar, TBucklingRec& rec, bool cablesPresent) {
  auto& m = Model();
  TSolverState& state = SolverState();
  const model::TPretRec& b = m.Bar(bar);
  const std::int32_t t = b.Release;
  const double length = b.Length;
  const double ei = b.EJ;
  const int eA = NodeEquation(b.NodeA);
  const int eB = NodeEquation(b.NodeB);
  const auto equations = static_cast<std::size_t>(3 * m.NodeRecordCount);
  std::vector<double> f(equations);
  auto at = [&](int e) -> double& { return f[static_cast<std::size_t>(e - 1)]; };

  ScaleBarBending(bar, kBendingOff);

  // Sway: a pair of unit forces across the bar at its two ends.
  static constexpr int kHoldRotations[] = {-1};
  const double delta = UnitSwayDifference(run, bar, true, kHoldRotations, cablesPresent, rec, f);

  // Rotation of one end under a unit moment, both ends' translations held.
  auto rotation = [&](int e, int bSigned, int aSigned) {
    double theta = 0;
    for (double sign : {1.0, -1.0}) {
      if (sign < 0 && !cablesPresent) break;
      std::fill(f.begin(), f.end(), 0.0);
      at(e + 2) = sign;
      const bool failed =
          !SolveUnitLoad(run, true, true, bar, f, state.MacierzUkladu, state.MacierzRobocza, bSigned, aSigned);
      theta = std::max(theta, failed ? kRigidRestraint : std::fabs(at(e + 2)));
    }
    return theta;
  };
  const bool startReleased =
      t == model::kReleaseHingeRigid || t == model::kReleaseHingeHinge || t == model::kReleaseCable;
  const bool endReleased =
      t == model::kReleaseRigidHinge || t == model::kReleaseHingeHinge || t == model::kReleaseCable;
  const double thetaA = startReleased ? kRigidRestraint : rotation(eA, -eB, eA);
  const double thetaB = endReleased ? kRigidRestraint : rotation(eB, eB, -eA);

  ScaleBarBending(bar, 1 / kBendingOff);
  m.Bar(bar).EJ = ei;

  auto restraint = [&](double flexibility, double scale) {
    return std::fabs(flexibility) < 1e-20 ? kRigidRestraint : scale / (flexibility * ei);
  };
  rec.ma = restraint(thetaA, length);
  rec.mb = restraint(thetaB, length);
  rec.kv = restraint(delta, length * length * length);

  if (CalcBucklingCoefExact(t, rec, rec.ma, rec.kv, rec.mb) && rec.mu <= kMaxBucklingCoef) {
    rec.valid = 1;
  } else {
    kernel::ShowMessageBox(kernel::ResText(kTextErrorCaption),
                           kernel::ResText(kTextBucklingError) + " " + kernel::FloatToText(4, 0, bar),
                           kernel::kMbOk | kernel::kMbIconError);
  }
}

// ---------------------------------------------------------------- the run

namespace {

constexpr const char* kProgressTemplate = "Calc_SK";

}  // namespace

TRememberedOptions TRememberedOptions::Take() {
  const auto& m = Model();
  return {m.SecondOrder, m.SelfWeight, m.Settlements, m.ActiveGroups};
}

void TRememberedOptions::Restore() const {
  auto& m = Model();
  m.SecondOrder = SecondOrder;
  m.SelfWeight = SelfWeight;
  m.Settlements = Settlements;
  m.ActiveGroups = ActiveGroups;
}

void TRememberedOptions::ClearForUnitLoads() {
  auto& m = Model();
  m.ActiveGroups = 0;
  m.SecondOrder = 0;
  m.SelfWeight = 0;
  m.Settlements = 0;
}

bool CablesPresent() {
  const auto& m = Model();
  for (int i = 1; i <= m.BarCount; ++i) {
    if (m.Bar(i).Release == model::kReleaseCable) return true;
  }
  return false;
}

void ShowBucklingProgress(int last, int first) {
  if (last <= first) return;
  TSolverState& state = SolverState();
  TAnalysisHost& host = AnalysisHost();
  state.StanObliczen = host.CreateProgress(kProgressTemplate);
  host.DisableActiveWindow();
  if (state.StanObliczen) {
    state.StanObliczen->SetItemText(kProgressTotal, "/ (" + kernel::FloatToText(8, 0, Model().BarCount) + ")");
  }
}

bool NextBucklingBar(int bar, int last, int first) {
  if (last <= first) return true;
  TSolverState& state = SolverState();
  if (state.StanObliczen) state.StanObliczen->SetItemText(kProgressItem, kernel::FloatToText(6, 0, bar));
  return ContinueCalculation(kTextStopCalculation, kTextCalcCaption);
}

void CloseBucklingProgress() {
  TSolverState& state = SolverState();
  if (!state.StanObliczen) return;
  AnalysisHost().EnableActiveWindow();
  state.StanObliczen.reset();
}

void SetCableRecord(TBucklingRec& rec) {
  rec.mu = 1.0;
  rec.ma = 0;
  rec.mb = 0;
  rec.kv = kRigidRestraint;
}

namespace {

// The keep-or-serve front of a run by the code formulas for a caller that
// keeps the factor: their records depend on the task's input alone, so the
// records a run works out on the factor are kept with it, keyed on the task
// as it read for that run, and a later run on the same task is served from
// them without preparing the frame. (The stability method's records depend
// on the static results as well: it keeps none.)
class TKeptRecordsFront {
 public:
  enum class TServe { kNone, kServed, kFailed };

  TKeptRecordsFront(std::unique_ptr<TBucklingTable>& table, TBucklingFactor* kept, bool analysed,
                    const TBucklingOptions& options)
      : table_(table),
        records_(kept != nullptr && !analysed && options.CommonFactor ? &kept->KeptRecords() : nullptr) {}

  // Before a run: records first..last that are not valid from the kept
  // ones, when the task reads as it read for the run that kept them and
  // every one of them is kept; nothing otherwise. The section check comes
  // first, as in a run (its message included): the key reads what it works
  // out, and a check that fails fails the request as a run fails it.
  TServe Serve(TBucklingRun& run, int first, int last) {
    if (records_ == nullptr || !records_->HoldsAnyOf(&table_)) return TServe::kNone;
    TAnalysisHost& host = AnalysisHost();
    // The cursor as a run shows it, given back before a run that follows.
    host.ShowWaitCursor();
    const TServe served = ServeKept(first, last);
    host.RestoreCursor();
    if (served == TServe::kNone) return served;
    if (served == TServe::kServed) run.Use = TBucklingFactorUse{true, 0, 0, true, true};
    if (served == TServe::kFailed) table_.reset();
    // The solver's rows as a run leaves them.
    FreeMatrixRows();
    FreeElementMatrices();
    return served;
  }

  // Once the working model is prepared (the user's tables in the model
  // copy, the sections checked): a task the kept records were not worked
  // out for has every bar's worked out.
  void StartRun() {
    if (records_ == nullptr) return;
    model::SwapModelCopy();
    std::optional<TBucklingFrameKey> key = TBucklingFrameKey::Of(Model());
    model::SwapModelCopy();
    if (!key) {
      records_->Clear();
    } else if (!records_->Holds(&table_, *key)) {
      records_->Start(&table_, std::move(*key));
      keepEveryBar_ = true;
    }
  }
  // A run without the common factor keeps nothing.
  void FactorBuilt(bool built) {
    if (records_ == nullptr || built) return;
    records_->Clear();
    keepEveryBar_ = false;
  }
  // The run turned record `before` of bar n into `after`; `onFactor`: the
  // factor solved every unit load it took, so it depends on the frame alone.
  void Keep(int bar, const TBucklingRec& before, const TBucklingRec& after, bool onFactor) {
    if (records_ != nullptr && onFactor) records_->Keep(bar, before, after);
  }
  void Fail() {
    if (records_ != nullptr) records_->Clear();
  }
  bool KeepsEveryBar() const { return keepEveryBar_; }

 private:
  TServe ServeKept(int first, int last) {
    if (!CheckBarSections()) {
      records_->Clear();
      return TServe::kFailed;
    }
    if (!records_->HoldsFrameOf(&table_, Model())) return TServe::kNone;
    for (int i = first; i <= last; ++i) {
      const TBucklingRec& rec = BucklingRecord(*table_, i);
      if (!rec.valid && records_->Find(i, rec) == nullptr) return TServe::kNone;
    }
    for (int i = first; i <= last; ++i) {
      TBucklingRec& rec = BucklingRecord(*table_, i);
      if (!rec.valid) rec = *records_->Find(i, rec);
    }
    return TServe::kServed;
  }

  std::unique_ptr<TBucklingTable>& table_;
  TBucklingKeptRecords* records_;
  bool keepEveryBar_ = false;
};

// The run's terms and factor in use while it solves, let go on every exit
// with what the bars asked for took counted into the run's report.
struct TTermsInUse {
  TBucklingRun& Run;
  TBucklingFactor& Factor;
  // What the bars asked for took, when the run went on to others.
  std::optional<TBucklingFactorUse> Use;
  ~TTermsInUse() {
    if (const TBucklingFactor* factor = Run.Factor; factor != nullptr) {
      Run.Use = Use ? *Use
                    : TBucklingFactorUse{true, factor->Solved(), factor->Refused(), factor->Reused(), false};
    }
    Run.Factor = nullptr;
    Run.Terms = nullptr;
    Run.BarFactor() = TBarFactor{};
    Factor.EndRun();
  }
};

// The run itself on a working copy of the model: the records first..last
// that are not valid, by the method, and every other bar's into the kept
// records when the front asks for them.
bool SolveBucklingRecords(TBucklingRun& run, std::unique_ptr<TBucklingTable>& table, const TBucklingMethod& method,
                          int first, int last, TBucklingFactor* kept, const TBucklingOptions& options,
                          TKeptRecordsFront& front, const TRememberedOptions& remembered,
                          const std::function<void()>& restoreStatic) {
  auto& m = Model();
  TSolverState& state = SolverState();
  TAnalysisHost& host = AnalysisHost();
  const bool analysed = method.UsesAnalysedModel;
  // The run prepares a working copy of the model: the user's tables keep
  // their static results (the analysed model, with its axial forces, waits
  // in the copy) and never see what the run changes.
  auto guard = std::make_unique<TAnalysisGuard>();
  model::SaveModelCopy();
  model::SwapModelCopy();
  host.ShowWaitCursor();

  auto finish = [&](bool ok) {
    if (!ok) {
      table.reset();
      front.Fail();
    }
    remembered.Restore();
    CloseBucklingProgress();
    FreeMatrixRows();
    FreeElementMatrices();
    model::FreeBarResults(Model().BarRecordCount);
    model::SwapModelCopy();
    guard.reset();
    restoreStatic();
    host.RestoreCursor();
    return ok;
  };

  if (!PrepareAnalysisModel(method.BeforeAssembly)) return finish(false);
  state.MacierzUkladu.CopyFrom(state.MacierzRobocza);
  model::FreeBarResults(m.BarRecordCount);
  state.PrzerwanieObliczen = false;
  front.StartRun();

  // The analysed model's second-order terms once for the whole run.
  TPrecomputedTerms terms;
  TBucklingFactor own;
  TBucklingFactor& factor = kept != nullptr ? *kept : own;
  TTermsInUse termsInUse{run, factor, std::nullopt};
  if (analysed && options.PrecomputeTerms) {
    model::SwapModelCopy();
    PrecomputeTerms(terms);
    model::SwapModelCopy();
    run.Terms = &terms;
  }
  ShowBucklingProgress(last, first);
  TRememberedOptions::ClearForUnitLoads();
  // One factorisation of the frame's rows for every bar, where it suits.
  run.Use = TBucklingFactorUse{};
  const bool buckles = std::find(terms.State.begin(), terms.State.end(), std::uint8_t{2}) != terms.State.end();
  if (options.CommonFactor && (analysed ? run.Terms != nullptr && !buckles : true)) {
    TBucklingFactor::TAddTerms add;
    if (analysed) add = [&terms](int bar, TBandMatrix& rows) { AddTermsOf(terms, bar, rows); };
    if (factor.Build(state.MacierzUkladu, std::move(add))) run.Factor = &factor;
  }
  front.FactorBuilt(run.Factor != nullptr);
  const bool cables = CablesPresent();
  auto barData = [&](int i, TBucklingRec& rec) {
    const TBucklingRec before = rec;
    const int declined = factor.Declined();
    if (m.Bar(i).Release == model::kReleaseCable) {
      SetCableRecord(rec);
    } else {
      method.BarData(run, i, rec, cables);
    }
    front.Keep(i, before, rec, run.Factor != nullptr && factor.Declined() == declined);
  };
  for (int i = first; i <= last; ++i) {
    TBucklingRec& rec = BucklingRecord(*table, i);
    if (rec.valid) continue;
    if (!NextBucklingBar(i, last, first)) return finish(false);
    barData(i, rec);
  }
  if (front.KeepsEveryBar()) {
    // The other bars after those asked for (which saw the rows as every run
    // starts with them), on the factor alone and into the kept records
    // only: the table, the counts of the run and what the user sees stay
    // those of the bars asked for.
    termsInUse.Use =
        TBucklingFactorUse{true, factor.Solved(), factor.Refused(), factor.Reused(), false};
    factor.SetFactorOnly(true);
    for (int i = 1; i <= m.BarCount; ++i) {
      const TBucklingRec& stored = BucklingRecord(*table, i);
      if (stored.valid || (i >= first && i <= last)) continue;
      TBucklingRec rec = stored;
      barData(i, rec);
    }
    factor.SetFactorOnly(false);
  }
  return finish(true);
}

// A run that the front did not serve is solved; the static results are put
// back at the end.
bool RunBucklingLengthsOnce(TBucklingRun& run, std::unique_ptr<TBucklingTable>& table, const TBucklingMethod& method,
                            int first, int last, TBucklingFactor* kept, const TBucklingOptions& options) {
  auto& m = Model();
  TSolverState& state = SolverState();
  TAnalysisHost& host = AnalysisHost();
  if (state.AnalysisRunning) return false;
  EmergencySaveBeforeRun(host);
  const TRememberedOptions remembered = TRememberedOptions::Take();
  state.StanObliczen.reset();
  const bool analysed = method.UsesAnalysedModel;
  if (analysed && !m.ResultsValid && (!RunStaticAnalysis(model::Model()) || !m.ResultsValid)) return false;
  // The static results and bar stiffnesses back as they were; a run that
  // fails now has shown its message and left the results invalid.
  const std::function<void()> restoreStatic = [analysed] {
    if (analysed && Model().ResultsValid) static_cast<void>(RunStaticAnalysis(model::Model()));
  };
  EnsureBucklingTable(table);
  if (analysed) AllocateElementMatrices();
  if (BucklingRecordsValid(table, first, last)) {
    restoreStatic();
    return true;
  }
  TKeptRecordsFront front(table, kept, analysed, options);
  switch (front.Serve(run, first, last)) {
    case TKeptRecordsFront::TServe::kServed:
      return true;
    case TKeptRecordsFront::TServe::kFailed:
      return false;
    case TKeptRecordsFront::TServe::kNone:
      break;
  }
  return SolveBucklingRecords(run, table, method, first, last, kept, options, front, remembered, restoreStatic);
}

}  // namespace

bool RunBucklingLengths(std::unique_ptr<TBucklingTable>& table, const TBucklingMethod& method, int first,
                        int last, TBucklingFactor* kept, const TBucklingOptions& options, TBucklingFactorUse& use) {
  TBucklingRun run;
  bool ok = false;
  try {
    ok = RunBucklingLengthsOnce(run, table, method, first, last, kept, options);
  } catch (const std::logic_error&) {
    // A model that breaks the tables' bounds ends the run, not the program.
    table.reset();
    if (kept != nullptr) kept->Clear();
    EndRunAfterRangeError();
  }
  use = run.Use.value_or(TBucklingFactorUse{});
  return ok;
}

bool CalcBucklingLengths(model::TModelTables& tables, int first, int last, TBucklingFactor* kept,
                         const TBucklingOptions& options, TBucklingFactorUse& use) {
  const model::TModelInUse inUse(tables);
  return RunBucklingLengths(DlugosciWyboczeniowe(), {true, {}, BucklingDataExact}, first, last, kept, options, use);
}

bool CalcBucklingLengths(model::TModelTables& tables, int first, int last, TBucklingFactor* kept,
                         const TBucklingOptions& options) {
  TBucklingFactorUse use;
  return CalcBucklingLengths(tables, first, last, kept, options, use);
}

std::optional<std::vector<std::uint8_t>> DlugoscWybItem(int bar) {
  return ServeBucklingRecord(DlugosciWyboczeniowe(), bar,
                             [](int first, int last) { return CalcBucklingLengths(model::Model(), first, last); });
}

}  // namespace framecalc::analysis
