#include "framecalc/analysis/buckling_code.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "framecalc/analysis/band_matrix.h"
#include "framecalc/analysis/buckling_stability.h"
#include "framecalc/analysis/model_preparation.h"
#include "framecalc/analysis/solver_state.h"
#include "framecalc/analysis/static_analysis.h"
#include "framecalc/kernel/float_text.h"
#include "framecalc/model/model_tables.h"
#include "framecalc/sections/material.h"
#include "framecalc/sections/section_table.h"

namespace framecalc::analysis {

namespace {

using model::Model;

bool StartRigid(std::int32_t type) { return type == model::kReleaseRigidRigid || type == model::kReleaseRigidHinge; }
bool EndRigid(std::int32_t type) { return type == model::kReleaseRigidRigid || type == model::kReleaseHingeRigid; }

// Whether bar h has a rigid end at node n.
bool RigidEndAt(const model::TPretRec& h, int n) {
  return (h.NodeA == n && StartRigid(h.Release)) || (h.NodeB == n && EndRigid(h.Release));
}

// The user bars at each node, in bar order: a restraint sum looks at the
// bars of a few nodes, and a scan of every bar for each would repeat itself.
class TBarsAtNodes {
 public:
  TBarsAtNodes() {
    const auto& m = Model();
    std::vector<std::pair<int, int>> ends(static_cast<std::size_t>(std::max(m.BarCount, 0)));
    int nodes = 0;
    for (int v = 1; v <= m.BarCount; ++v) {
      const model::TPretRec& bar = m.Bar(v);
      ends[static_cast<std::size_t>(v - 1)] = {bar.NodeA, bar.NodeB};
      nodes = std::max({nodes, bar.NodeA, bar.NodeB});
    }
    start_.assign(static_cast<std::size_t>(nodes) + 2, 0);
    auto each = [&](auto add) {
      for (std::size_t i = 0; i < ends.size(); ++i) {
        const auto [a, b] = ends[i];
        if (a >= 1) add(a, static_cast<int>(i) + 1);
        if (b >= 1 && b != a) add(b, static_cast<int>(i) + 1);
      }
    };
    each([&](int node, int) { ++start_[static_cast<std::size_t>(node) + 1]; });
    for (std::size_t i = 1; i < start_.size(); ++i) start_[i] += start_[i - 1];
    bars_.resize(static_cast<std::size_t>(start_.back()));
    std::vector<int> next(start_.begin(), start_.end() - 1);
    each([&](int node, int v) { bars_[static_cast<std::size_t>(next[static_cast<std::size_t>(node)]++)] = v; });
  }
  std::span<const int> At(int node) const {
    if (node < 1 || static_cast<std::size_t>(node) + 1 >= start_.size()) return {};
    const std::size_t from = static_cast<std::size_t>(start_[static_cast<std::size_t>(node)]);
    const std::size_t to = static_cast<std::size_t>(start_[static_cast<std::size_t>(node) + 1]);
    return {bars_.data() + from, to - from};
  }

 private:
  std::vector<int> start_;
  std::vector<int> bars_;
};

// The index of a run of buckling lengths when given (its bars keep their
// nodes), else one of the caller's own, built in `own`.
const TBarsAtNodes& IndexOf(const TBarsAtNodes* run, std::optional<TBarsAtNodes>& own) {
  return run != nullptr ? *run : own.emplace();
}

// Whether n is an end of a user bar other than `except`.
bool EndOfOtherBar(const TBarsAtNodes& index, int n, int except) {
  for (int v : index.At(n)) {
    if (v != except) return true;
  }
  return false;
}

// Whether n is a rigid end of a user bar other than `except`.
bool RigidEndOfOtherBar(const TBarsAtNodes& index, int n, int except) {
  const auto& m = Model();
  for (int v : index.At(n)) {
    if (v != except && RigidEndAt(m.Bar(v), n)) return true;
  }
  return false;
}

// Calls f(h, far node) for the adjacent bars of bar i at node n that count:
// rigidly attached at n, with a far end that is supported or joined to some
// other bar.
template <typename F>
void ForEachAdjacentBar(const TBarsAtNodes& index, int i, int n, F f) {
  const auto& m = Model();
  for (int h : index.At(n)) {
    if (h == i) continue;
    const model::TPretRec& bar = m.Bar(h);
    if (!RigidEndAt(bar, n)) continue;
    const int far = bar.NodeA == n ? bar.NodeB : bar.NodeA;
    if (NodeHasSupport(far) || EndOfOtherBar(index, far, h)) f(h, far);
  }
}

double Stiffness(const model::TPretRec& bar) { return bar.EJ / bar.Length; }

}  // namespace

bool CalcBucklingCoefPN(int /*barType*/, TBucklingRec& rec, double ma, double kv, double mb) {
  const double ka = ma / 4;
  const double kb = mb / 4;
  double mu = 1.0;
  if (kernel::FloatSign(ka) == 0 && kernel::FloatSign(kb) == 0) {
    rec.mu = mu;
    return true;
  }
  if (kv <= 0.1) {
    if (ka > 0 && kb > 0) {
      mu = 1 + 1 / (5 * ka + 1) + 1 / (5 * kb + 1) + 0.2 / (ka + kb);
    } else if (ka > 0) {
      mu = 2 + 1 / (3 * ka);
    } else if (kb > 0) {
      mu = 2 + 1 / (3 * kb);
    }
  } else {
    if (ka > 0 && kb > 0) {
      mu = 0.5 + 0.25 / (ka + 1) + 0.25 / (kb + 1);
    } else if (!(ka > 0)) {
      mu = 0.7 + 1 / (3 * (kb + 1));
    } else {
      mu = 0.7 + 1 / (3 * (ka + 1));
    }
  }
  rec.mu = mu;
  return true;
}

bool NodeHasSupport(int node) { return Model().Node(node).Support != nullptr; }

bool NodeHeldAgainstRotation(int node) {
  const auto& support = Model().Node(node).Support;
  return support && (support->Kind == model::kSupportFixed || support->Kind == model::kSupportSlidingClamp);
}

bool BarEndReleased(int bar, int node) {
  const model::TPretRec& b = Model().Bar(bar);
  const std::int32_t t = b.Release;
  if (b.NodeA == node) return t == model::kReleaseHingeRigid || t == model::kReleaseHingeHinge || t == model::kReleaseCable;
  return t == model::kReleaseRigidHinge || t == model::kReleaseHingeHinge || t == model::kReleaseCable;
}

namespace {

// The restraint sums and records of the code formulas, on the index of the
// run (`runIndex`) or, outside a run (nullptr), on one of their own.
double SteelRestraintSumOn(const TBarsAtNodes* runIndex, int bar, int node, double kv) {
  const auto& m = Model();
  double sum = 0;
  if (!BarEndReleased(bar, node)) {
    const bool braced = kv > kBracedSwayStiffness;
    std::optional<TBarsAtNodes> own;
    const TBarsAtNodes& index = IndexOf(runIndex, own);
    ForEachAdjacentBar(index, bar, node, [&](int h, int far) {
      const model::TPretRec& adjacent = m.Bar(h);
      // A far end counts as held only when h is rigid there too.
      const bool held = adjacent.Release == model::kReleaseRigidRigid &&
                        (NodeHeldAgainstRotation(far) || RigidEndOfOtherBar(index, far, h));
      const double factor = braced ? (held ? 2.0 : 1.5) : (held ? 1.0 : 0.5);
      sum += factor * Stiffness(adjacent);
    });
  }
  if (NodeHeldAgainstRotation(node)) sum += Stiffness(m.Bar(bar));
  return sum;
}

void SteelBucklingOn(const TBarsAtNodes* runIndex, int bar, double kv, TBucklingRec& rec) {
  const model::TPretRec& b = Model().Bar(bar);
  const double scale = 4 * b.Length / b.EJ;
  double ma = std::min(scale * SteelRestraintSumOn(runIndex, bar, b.NodeA, kv), kSteelRestraintCap);
  double mb = std::min(scale * SteelRestraintSumOn(runIndex, bar, b.NodeB, kv), kSteelRestraintCap);
  if (kv > kBracedSwayStiffness) {
    kv = kRigidRestraint;
  } else if (ma > 0 || mb > 0) {
    kv = 0;
  }
  if (std::fabs(ma) < kSteelPinnedRestraint && std::fabs(mb) < kSteelPinnedRestraint) kv = kRigidRestraint;
  rec.ma = ma;
  rec.mb = mb;
  rec.kv = kv;
  if (CalcBucklingCoefExact(b.Release, rec, ma, kv, mb)) rec.valid = 1;
}

void ConcreteRestraintSumsOn(const TBarsAtNodes* runIndex, int bar, int node, double& columns, double& beams) {
  const auto& m = Model();
  const model::TPretRec& b = m.Bar(bar);
  const double own = Stiffness(b);
  const bool released = BarEndReleased(bar, node);
  columns = released ? 1.0 : own;
  beams = 0;
  if (!released) {
    std::optional<TBarsAtNodes> own;
    const TBarsAtNodes& index = IndexOf(runIndex, own);
    ForEachAdjacentBar(index, bar, node, [&](int h, int) {
      const model::TPretRec& adjacent = m.Bar(h);
      const double sine = std::fabs(b.SinA * adjacent.CosA - b.CosA * adjacent.SinA);
      (sine <= kParallelBarTolerance ? columns : beams) += Stiffness(adjacent);
    });
  }
  if (NodeHeldAgainstRotation(node)) {
    beams = kFixedBeamStiffness;
    columns = own;
  }
  // With no beam at the node, the other columns restrain the bar; a hinge
  // has no other columns, whatever its own stiffness.
  if (!released && kernel::FloatSign(beams) == 0 && own < columns) {
    beams = columns - own;
    columns = own;
  }
}

void ConcreteBucklingOn(const TBarsAtNodes* runIndex, int bar, double kv, TBucklingRec& rec) {
  const model::TPretRec& b = Model().Bar(bar);
  double ta = 0, oa = 0, tb = 0, ob = 0;
  ConcreteRestraintSumsOn(runIndex, bar, b.NodeA, ta, oa);
  ConcreteRestraintSumsOn(runIndex, bar, b.NodeB, tb, ob);
  const double ma = 4 * oa / ta;
  const double mb = 4 * ob / tb;
  if (kv > kBracedSwayStiffness) {
    kv = kRigidRestraint;
  } else if (ma > 0 || mb > 0) {
    kv = 0;
  }
  rec.ma = ma;
  rec.mb = mb;
  rec.kv = kv;
  CalcBucklingCoefPN(b.Release, rec, ma, kv, mb);
  rec.valid = 1;
}

}  // namespace

double SteelRestraintSum(int bar, int node, double kv) { return SteelRestraintSumOn(nullptr, bar, node, kv); }

void SteelBucklingFromRestraints(int bar, double kv, TBucklingRec& rec) { SteelBucklingOn(nullptr, bar, kv, rec); }

void ConcreteRestraintSums(int bar, int node, double& columns, double& beams) {
  ConcreteRestraintSumsOn(nullptr, bar, node, columns, beams);
}

void ConcreteBucklingFromRestraints(int bar, double kv, TBucklingRec& rec) {
  ConcreteBucklingOn(nullptr, bar, kv, rec);
}

// ---------------------------------------------------------------- with the solver

namespace {

using model::Model;

constexpr double kAxialStiffening = 1000;

// The sway stiffness of bar i (per EI/L³) from the unit sway pair, without
// second-order terms; wA, wB into the record.
double SwayStiffnessPN(TBucklingRun& run, int bar, TBucklingRec& rec, bool cablesPresent) {
  auto& m = Model();
  const model::TPretRec& b = m.Bar(bar);
  const double ei = b.EJ;
  const double length = b.Length;
  std::vector<double> f;
  ScaleBarBending(bar, kBendingOff);
  // Held translations first; the opposite holding when that leaves a mechanism.
  static constexpr int kHoldings[] = {1, -1};
  const double delta = UnitSwayDifference(run, bar, false, kHoldings, cablesPresent, rec, f);
  ScaleBarBending(bar, 1 / kBendingOff);
  m.Bar(bar).EJ = ei;
  return std::fabs(delta) < 1e-20 ? kRigidRestraint : length * length * length / (delta * ei);
}

}  // namespace

std::uint8_t BarMaterialKind(int bar) {
  const sections::TPrzekroj* section = sections::SectionTable().Get(Model().Bar(bar).SectionA);
  if (!section || !section->Material) return 0;
  return section->Material->FRodzaj;
}

bool CalcBucklingLengthsPN(model::TModelTables& tables, int first, int last, TBucklingFactor* kept,
                           const TBucklingOptions& options, TBucklingFactorUse& use) {
  const model::TModelInUse inUse(tables);
  TBucklingMethod method;
  // The unit-load solutions see stiffened bars; the run works on a copy, so
  // a later analysis does not.
  method.BeforeAssembly = [] {
    auto& m = Model();
    for (int i = 1; i <= m.BarRecordCount; ++i) m.Bar(i).EA *= kAxialStiffening;
  };
  // The bars at each node, once the run has prepared its frame: the run's
  // own, for every bar it works out.
  std::optional<TBarsAtNodes> index;
  method.BarData = [&index](TBucklingRun& run, int bar, TBucklingRec& rec, bool cables) {
    if (!index) index.emplace();
    switch (BarMaterialKind(bar)) {
      case sections::kRodzajStal:
        SteelBucklingOn(&*index, bar, SwayStiffnessPN(run, bar, rec, cables), rec);
        break;
      case sections::kRodzajBeton:
      case sections::kRodzajBeton84:
        ConcreteBucklingOn(&*index, bar, SwayStiffnessPN(run, bar, rec, cables), rec);
        break;
      default:
        break;
    }
  };
  return RunBucklingLengths(DlugosciWyboczeniowePN(), method, first, last, kept, options, use);
}

bool CalcBucklingLengthsPN(model::TModelTables& tables, int first, int last, TBucklingFactor* kept,
                           const TBucklingOptions& options) {
  TBucklingFactorUse use;
  return CalcBucklingLengthsPN(tables, first, last, kept, options, use);
}

std::optional<std::vector<std::uint8_t>> PNDlugoscWybItem(int bar) {
  return ServeBucklingRecord(DlugosciWyboczeniowePN(), bar,
                             [](int first, int last) { return CalcBucklingLengthsPN(model::Model(), first, last); });
}

}  // namespace framecalc::analysis
