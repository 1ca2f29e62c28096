#include "framecalc/analysis/buckling_factor.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "framecalc/analysis/load_state_solution.h"
#include "framecalc/kernel/float_text.h"
#include "framecalc/kernel/math_constants.h"
#include "framecalc/model/model_tables.h"

namespace framecalc::analysis {

namespace {

// A pivot of a bar's small system below this share of the frame's own
// stiffness on that freedom (with the holdings): the bar's or a cable's
// change took nearly all of it, and what is left is mostly the round-off of
// a difference.
constexpr double kFactorPivotShare = 1e-6;
// The inverse's rows at the freedoms are taken as independent down to this
// share of their diagonal.
constexpr double kFactorInversePivotShare = 1e-6;
// A diagonal that a support holds rigidly.
constexpr double kFactorRigidDiagonal = 1e24;
// As SolveUnitLoad holds a freedom and switches cables.
constexpr double kFactorHoldStiffness = 1e25;
constexpr int kFactorCablePasses = 20;
// Factors a bar keeps for its unit loads.
constexpr std::size_t kFactorsKept = 8;

bool FactorRigidAtStart(std::int32_t t) { return t == model::kReleaseRigidRigid || t == model::kReleaseRigidHinge; }
bool FactorRigidAtEnd(std::int32_t t) { return t == model::kReleaseRigidRigid || t == model::kReleaseHingeRigid; }

// a·b over n terms, in four running sums so that the additions overlap.
inline double FactorDot(const double* a, const double* b, std::size_t n) {
  double s0 = 0, s1 = 0, s2 = 0, s3 = 0;
  std::size_t k = 0;
  for (; k + 4 <= n; k += 4) {
    s0 += a[k] * b[k];
    s1 += a[k + 1] * b[k + 1];
    s2 += a[k + 2] * b[k + 2];
    s3 += a[k + 3] * b[k + 3];
  }
  for (; k < n; ++k) s0 += a[k] * b[k];
  return (s0 + s1) + (s2 + s3);
}

// Cholesky factor of the dense symmetric matrix a (order t, row-major; the
// lower triangle is read and receives L, with 1/Lᵢᵢ on the diagonal so
// that the substitutions multiply); false when pivot i is not above
// share·reference[i].
bool FactorDenseCholesky(std::size_t t, std::vector<double>& a, const std::vector<double>& reference,
                         double share) {
  for (std::size_t i = 0; i < t; ++i) {
    double* ri = a.data() + i * t;
    for (std::size_t j = 0; j < i; ++j) {
      const double* rj = a.data() + j * t;
      ri[j] = (ri[j] - FactorDot(ri, rj, j)) * rj[j];
    }
    const double s = ri[i] - FactorDot(ri, ri, i);
    if (!(s > share * reference[i])) return false;
    ri[i] = 1 / std::sqrt(s);
  }
  return true;
}

// x := (L·Lᵀ)⁻¹·x with the factor of FactorDenseCholesky.
void FactorDenseSubstitute(std::size_t t, const std::vector<double>& l, std::vector<double>& x) {
  for (std::size_t i = 0; i < t; ++i) {
    const double* ri = l.data() + i * t;
    x[i] = (x[i] - FactorDot(ri, x.data(), i)) * ri[i];
  }
  for (std::size_t i = t; i-- > 0;) {
    const double xi = x[i] * l[i * t + i];
    x[i] = xi;
    // Column i of Lᵀ is row i of L: take it out of the rows above at once.
    const double* ri = l.data() + i * t;
    for (std::size_t k = 0; k < i; ++k) x[k] -= ri[k] * xi;
  }
}

}  // namespace

void TBucklingFactor::ResetRun() {
  built_ = false;
  reused_ = false;
  equations_ = 0;
  addTerms_ = {};
  system_ = TBarSystem{};
  solved_ = 0;
  refused_ = 0;
  declined_ = 0;
  factorOnly_ = false;
}

void TBucklingFactor::Clear() {
  ResetRun();
  factorKept_ = false;
  cables_.clear();
  cableFlexibility_.clear();
  halves_.clear();
}

void TBucklingFactor::EndRun() { ResetRun(); }

bool TBucklingFactor::TCable::SameAs(const TCable& other) const {
  // Bit for bit: the factor's columns along V were worked out with these.
  return Bar == other.Bar && Count == other.Count && Dofs == other.Dofs &&
         std::memcmp(V.data(), other.V.data(), sizeof V) == 0 &&
         std::memcmp(&Stiffness, &other.Stiffness, sizeof Stiffness) == 0;
}

bool TBucklingFactor::Build(const TBandMatrix& assembled, TAddTerms addTerms) {
  ResetRun();
  auto& m = model::Model();
  const int n = 3 * m.NodeRecordCount;
  if (n <= 0 || n > assembled.Equations()) {
    Clear();
    return false;
  }
  for (int i = 1; i <= m.NodeCount; ++i) {
    const auto& support = m.Node(i).Support;
    if (!support || (support->Kind != model::kSupportRoller && support->Kind != model::kSupportSlidingClamp)) {
      continue;
    }
    const double phi =
        (support->Kind == model::kSupportRoller ? support->Angle : support->Angle - 90) * kernel::kDegToRad;
    if (kernel::FloatSign(std::sin(phi)) != 0 && kernel::FloatSign(std::cos(phi)) != 0) {
      Clear();
      return false;
    }
  }
  equations_ = n;
  rows_.CopyFrom(assembled);
  // Every Block leaves the scratch rows clear: only rows of another size
  // (or a Block left half way) need clearing.
  if (!scratchClear_ || scratch_.Equations() != assembled.Equations() ||
      scratch_.HalfBand() != assembled.HalfBand()) {
    scratch_.CopyFrom(assembled);
    scratch_.Clear();
    scratchClear_ = true;
  }
  if (addTerms) addTerms(0, rows_);
  std::vector<double> load(static_cast<std::size_t>(n), 0.0);
  ApplySupports(rows_, load);
  jointRotation_.assign(static_cast<std::size_t>(n) + 1, 0);
  for (int i = 1; i <= m.NodeCount; ++i) {
    if (m.Node(i).Joint != 0) jointRotation_[static_cast<std::size_t>(NodeEquation(i) + 2)] = 1;
  }
  bendingAtBuild_.assign(static_cast<std::size_t>(m.BarRecordCount) + 1, 0.0);
  for (int i = 1; i <= m.BarRecordCount; ++i) bendingAtBuild_[static_cast<std::size_t>(i)] = m.Bar(i).EJ;

  std::vector<TCable> cables;
  for (int c = 1; c <= m.BarCount; ++c) {
    model::TPretRec& bar = m.Bar(c);
    if (bar.Release != model::kReleaseCable) continue;
    if (bar.IsTapered()) continue;  // never switched
    if (!(bar.Length > 0) || bar.NodeA == bar.NodeB) {
      Clear();
      return false;
    }
    TCable cable;
    cable.Bar = c;
    const int a = NodeEquation(bar.NodeA);
    const int b = NodeEquation(bar.NodeB);
    const std::array<int, 4> dofs = {a, a + 1, b, b + 1};
    const std::array<double, 4> along = {-bar.CosA, -bar.SinA, bar.CosA, bar.SinA};
    for (std::size_t i = 0; i < 4; ++i) {
      if (along[i] == 0 || rows_.Row(dofs[i])[0] >= kFactorRigidDiagonal) continue;
      cable.Dofs[static_cast<std::size_t>(cable.Count)] = dofs[i];
      cable.V[static_cast<std::size_t>(cable.Count++)] = along[i];
    }
    cable.Stiffness = bar.EA / bar.Length - bar.EA * kSlackCableFactor / bar.Length;
    // Switching a cable changes its axial stiffness alone: check that its
    // rows' change is Stiffness·V·Vᵀ, as the coordinates take it.
    const std::array<double, 36> change = Block({a, a + 1, a + 2, b, b + 1, b + 2}, [&](TBandMatrix& rows) {
      const double ea = bar.EA;
      AddBarStiffness(c, rows, 1);
      bar.EA *= kSlackCableFactor;
      AddBarStiffness(c, rows, -1);
      bar.EA = ea;
    });
    const std::array<double, 6> v = {along[0], along[1], 0, along[2], along[3], 0};
    for (std::size_t i = 0; i < 6; ++i) {
      for (std::size_t j = 0; j < 6; ++j) {
        const double expected = cable.Stiffness * v[i] * v[j];
        if (std::abs(change[i * 6 + j] - expected) > 1e-12 * cable.Stiffness) {
          Clear();
          return false;
        }
      }
    }
    cables.push_back(std::move(cable));
  }

  // The factor and what was worked out from it hold while the rows and the
  // cables are those it came from.
  bool same = factorKept_ && cables.size() == cables_.size() && halves_.size() == static_cast<std::size_t>(n) + 1;
  for (std::size_t c = 0; same && c < cables.size(); ++c) same = cables[c].SameAs(cables_[c]);
  if (same && SameRows(rows_, unfactored_)) {
    addTerms_ = std::move(addTerms);
    built_ = true;
    reused_ = true;
    return true;
  }

  factorKept_ = false;
  std::swap(rows_, unfactored_);
  factor_.CopyFrom(unfactored_);
  cables_ = std::move(cables);
  if (SolveBand(n, factor_, load)) {
    Clear();
    return false;
  }
  halves_.assign(static_cast<std::size_t>(n) + 1, {});
  const std::size_t k = cables_.size();
  for (TCable& cable : cables_) {
    cable.AtInverse.assign(static_cast<std::size_t>(n), 0.0);
    for (int i = 0; i < cable.Count; ++i) {
      cable.AtInverse[static_cast<std::size_t>(cable.Dofs[static_cast<std::size_t>(i)] - 1)] +=
          cable.V[static_cast<std::size_t>(i)];
    }
    SubstituteFactored(n, factor_, cable.AtInverse);
  }
  cableFlexibility_.assign(k * k, 0.0);
  for (std::size_t c = 0; c < k; ++c) {
    for (std::size_t d = 0; d <= c; ++d) {
      const double s = Along(cables_[c], cables_[d].AtInverse.data());
      const double t = Along(cables_[d], cables_[c].AtInverse.data());
      cableFlexibility_[c * k + d] = cableFlexibility_[d * k + c] = (s + t) / 2;
    }
  }
  addTerms_ = std::move(addTerms);
  factorKept_ = true;
  built_ = true;
  return true;
}

double TBucklingFactor::Along(const TCable& cable, const double* u) {
  double s = 0;
  for (int i = 0; i < cable.Count; ++i) {
    s += cable.V[static_cast<std::size_t>(i)] * u[cable.Dofs[static_cast<std::size_t>(i)] - 1];
  }
  return s;
}

const std::vector<double>& TBucklingFactor::Half(int equation) {
  std::vector<double>& half = halves_[static_cast<std::size_t>(equation)];
  if (half.empty()) {
    // Uᵀ·z = e from row e on; z[k] is entry equation + k.
    const int n = equations_;
    const int w = factor_.HalfBand();
    half.assign(static_cast<std::size_t>(n - equation + 1), 0.0);
    double* z = half.data() - equation;
    z[equation] = 1;
    for (int i = equation; i <= n; ++i) {
      const double* r = factor_.Row(i);
      const double y = z[i] / r[0];
      z[i] = y;
      if (y == 0) continue;
      const int last = std::min(w, n - i + 1);
      double* zi = z + i;
      for (int j = 1; j < last; ++j) zi[j] -= r[j] * y;
    }
  }
  return half;
}

double TBucklingFactor::Inverse(int e, int f) {
  const std::vector<double>& he = Half(e);
  const std::vector<double>& hf = Half(f);
  const int from = std::max(e, f);
  return FactorDot(he.data() + (from - e), hf.data() + (from - f), static_cast<std::size_t>(equations_ - from + 1));
}

std::array<double, 36> TBucklingFactor::Block(const std::array<int, 6>& dofs,
                                               const std::function<void(TBandMatrix&)>& add) {
  scratchClear_ = false;
  add(scratch_);
  std::array<double, 36> out{};
  const int band = scratch_.HalfBand();
  for (std::size_t i = 0; i < 6; ++i) {
    for (std::size_t j = 0; j < 6; ++j) out[i * 6 + j] = scratch_.Get(dofs[i], dofs[j]);
  }
  for (std::size_t i = 0; i < 6; ++i) {
    for (std::size_t j = 0; j < 6; ++j) {
      if (std::abs(dofs[i] - dofs[j]) < band) scratch_.At(dofs[i], dofs[j]) = 0;
    }
  }
  scratchClear_ = true;
  return out;
}

void TBucklingFactor::PrepareBar(int bar) {
  auto& m = model::Model();
  model::TPretRec& b = m.Bar(bar);
  system_ = TBarSystem{};
  system_.Bar = bar;
  system_.Bending = b.EJ;
  if (b.IsTapered() || !(b.Length > 0) || b.NodeA == b.NodeB ||
      static_cast<std::size_t>(bar) >= bendingAtBuild_.size()) {
    return;
  }
  const int eA = NodeEquation(b.NodeA);
  const int eB = NodeEquation(b.NodeB);
  const std::array<int, 6> ends = {eA, eA + 1, eA + 2, eB, eB + 1, eB + 2};
  system_.Ends = ends;
  // A cable whose elongation the end freedoms give alone acts on them;
  // every other cable has a coordinate of its own.
  const std::size_t k = cables_.size();
  system_.Coordinate.assign(k, -1);
  system_.AtEnds.assign(k, {});
  std::vector<std::size_t>& own = system_.Own;
  for (std::size_t c = 0; c < k; ++c) {
    bool inside = true;
    for (int i = 0; i < cables_[c].Count; ++i) {
      const auto it = std::find(ends.begin(), ends.end(), cables_[c].Dofs[static_cast<std::size_t>(i)]);
      if (it == ends.end()) {
        inside = false;
        break;
      }
      system_.AtEnds[c][static_cast<std::size_t>(i)] = static_cast<int>(it - ends.begin());
    }
    if (!inside) {
      system_.Coordinate[c] = static_cast<int>(6 + own.size());
      own.push_back(c);
    }
  }
  const std::size_t t = 6 + own.size();

  // The frame's flexibility in the coordinates (end freedoms, then cable
  // elongations), then its inverse: the frame's stiffness there.
  std::vector<double> flexibility(t * t);
  for (std::size_t j = 0; j < 6; ++j) {
    for (std::size_t i = 0; i <= j; ++i) flexibility[i * t + j] = flexibility[j * t + i] = Inverse(ends[i], ends[j]);
    // The cable's elongation under a unit load at the freedom is the
    // freedom's displacement under a unit pair along the cable.
    for (std::size_t c = 0; c < own.size(); ++c) {
      flexibility[(6 + c) * t + j] = flexibility[j * t + 6 + c] =
          cables_[own[c]].AtInverse[static_cast<std::size_t>(ends[j] - 1)];
    }
  }
  for (std::size_t c = 0; c < own.size(); ++c) {
    for (std::size_t d = 0; d < own.size(); ++d) flexibility[(6 + c) * t + 6 + d] = cableFlexibility_[own[c] * k + own[d]];
  }
  std::vector<double> diagonal(t);
  for (std::size_t i = 0; i < t; ++i) {
    diagonal[i] = flexibility[i * t + i];
    for (std::size_t j = 0; j < i; ++j) {
      flexibility[i * t + j] = flexibility[j * t + i] = (flexibility[i * t + j] + flexibility[j * t + i]) / 2;
    }
  }
  if (!FactorDenseCholesky(t, flexibility, diagonal, kFactorInversePivotShare)) return;
  // u = L⁻ᵀ row by row (row c of u is column c of L⁻¹), then Frame = u·uᵀ
  // over the columns both rows reach.
  std::vector<double> u(t * t, 0.0);
  for (std::size_t c = 0; c < t; ++c) {
    double* uc = u.data() + c * t;
    for (std::size_t i = c; i < t; ++i) {
      const double* li = flexibility.data() + i * t;
      const double s = (i == c ? 1.0 : 0.0) - FactorDot(li + c, uc + c, i - c);
      uc[i] = s * li[i];
    }
  }
  std::vector<double>& frame = system_.Frame;
  frame.assign(t * t, 0.0);
  for (std::size_t i = 0; i < t; ++i) {
    for (std::size_t j = 0; j <= i; ++j) {
      const double s = FactorDot(u.data() + i * t + i, u.data() + j * t + i, t - i);
      frame[i * t + j] = frame[j * t + i] = s;
    }
  }

  // The bar's changes at its ends: the bending it had when the rows were
  // built against the one it has now, and its own second-order terms.
  const double now = b.EJ;
  const double built = bendingAtBuild_[static_cast<std::size_t>(bar)];
  const std::array<double, 36> change = Block(ends, [&](TBandMatrix& rows) {
    b.EJ = built;
    AddBarStiffness(bar, rows, 1);
    b.EJ = now;
    AddBarStiffness(bar, rows, -1);
    if (addTerms_) addTerms_(bar, rows);
  });
  b.EJ = now;
  system_.Rows = frame;
  for (std::size_t i = 0; i < 6; ++i) {
    for (std::size_t j = 0; j < 6; ++j) {
      // The supports set these diagonals outright, whatever the bars add.
      if (i == j && jointRotation_[static_cast<std::size_t>(ends[i])]) continue;
      system_.Rows[i * t + j] -= change[i * 6 + j];
    }
  }
  system_.Usable = true;
}

bool TBucklingFactor::Solve(int bar, bool hold, int b, int a, std::span<double> vector) {
  if (!built_ || bar < 1) return false;
  auto& m = model::Model();
  const int n = equations_;
  if (static_cast<int>(vector.size()) < n) return false;
  const model::TPretRec& record = m.Bar(bar);
  if (system_.Bar != bar || system_.Bending != record.EJ) PrepareBar(bar);
  if (!system_.Usable) {
    ++refused_;
    return false;
  }
  const std::array<int, 6>& ends = system_.Ends;
  const std::size_t k = cables_.size();
  const std::size_t t = 6 + system_.Own.size();
  if (std::abs(a) != ends[0] || std::abs(b) != ends[3]) return false;
  // The load, at the bar's ends only.
  std::vector<double> load(t, 0.0);
  for (int e = 1; e <= n; ++e) {
    const double v = vector[static_cast<std::size_t>(e - 1)];
    if (v == 0) continue;
    const auto it = std::find(ends.begin(), ends.end(), e);
    if (it == ends.end()) return false;
    load[static_cast<std::size_t>(it - ends.begin())] = v;
  }
  std::array<bool, 6> held{};
  if (hold) held[0] = held[1] = held[3] = held[4] = true;
  if (a < 0 && FactorRigidAtStart(record.Release)) held[2] = true;
  if (b < 0 && FactorRigidAtEnd(record.Release)) held[5] = true;
  std::vector<double> reference(t);
  for (std::size_t i = 0; i < t; ++i) {
    reference[i] = system_.Frame[i * t + i] + (i < 6 && held[i] ? kFactorHoldStiffness : 0.0);
  }

  std::vector<std::uint8_t> key(6 + k, 1);
  for (std::size_t i = 0; i < 6; ++i) key[i] = held[i] ? 1 : 0;
  std::uint8_t* pulling = key.data() + 6;
  std::vector<double> x;
  int passes = 0;
  bool switched = false;
  do {
    ++passes;
    const std::vector<double>* factor = nullptr;
    for (std::size_t f = 0; f < system_.FactorKeys.size() && factor == nullptr; ++f) {
      if (system_.FactorKeys[f] == key) factor = &system_.Factors[f];
    }
    if (factor == nullptr) {
      std::vector<double> rows = system_.Rows;
      for (std::size_t i = 0; i < 6; ++i) {
        if (held[i]) rows[i * t + i] += kFactorHoldStiffness;
      }
      for (std::size_t c = 0; c < k; ++c) {
        if (pulling[c]) continue;
        const TCable& cable = cables_[c];
        const int coordinate = system_.Coordinate[c];
        if (coordinate >= 0) {
          rows[static_cast<std::size_t>(coordinate) * (t + 1)] -= cable.Stiffness;
          continue;
        }
        const std::array<int, 4>& at = system_.AtEnds[c];
        for (std::size_t i = 0; i < static_cast<std::size_t>(cable.Count); ++i) {
          for (std::size_t j = 0; j < static_cast<std::size_t>(cable.Count); ++j) {
            rows[static_cast<std::size_t>(at[i]) * t + static_cast<std::size_t>(at[j])] -=
                cable.Stiffness * cable.V[i] * cable.V[j];
          }
        }
      }
      if (!FactorDenseCholesky(t, rows, reference, kFactorPivotShare)) {
        ++refused_;
        return false;
      }
      std::size_t slot = system_.NextFactor;
      system_.NextFactor = (slot + 1) % kFactorsKept;
      if (slot >= system_.Factors.size()) {
        slot = system_.Factors.size();
        system_.FactorKeys.push_back(key);
        system_.Factors.push_back(std::move(rows));
      } else {
        system_.FactorKeys[slot] = key;
        system_.Factors[slot] = std::move(rows);
      }
      factor = &system_.Factors[slot];
    }
    x = load;
    FactorDenseSubstitute(t, *factor, x);
    // The cable states as UpdateCableStates sets them (no loads: no thermal
    // elongation).
    switched = false;
    for (std::size_t c = 0; c < k; ++c) {
      const TCable& cable = cables_[c];
      const int coordinate = system_.Coordinate[c];
      double elongation = 0;
      if (coordinate >= 0) {
        elongation = x[static_cast<std::size_t>(coordinate)];
      } else {
        for (std::size_t i = 0; i < static_cast<std::size_t>(cable.Count); ++i) {
          elongation += cable.V[i] * x[static_cast<std::size_t>(system_.AtEnds[c][i])];
        }
      }
      if (UpdateCableState(pulling[c], elongation)) switched = true;
    }
  } while (switched && passes <= kFactorCablePasses);

  std::fill(vector.begin(), vector.begin() + n, 0.0);
  for (std::size_t i = 0; i < 6; ++i) vector[static_cast<std::size_t>(ends[i] - 1)] = x[i];
  ++solved_;
  return true;
}

}  // namespace framecalc::analysis
