#include "framecalc/analysis/envelopes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <unordered_set>
#include <vector>

#include "framecalc/analysis/band_matrix.h"
#include "framecalc/analysis/load_state_solution.h"
#include "framecalc/analysis/load_vector.h"
#include "framecalc/analysis/model_preparation.h"
#include "framecalc/analysis/solver_state.h"
#include "framecalc/kernel/float_text.h"
#include "framecalc/kernel/message_box.h"
#include "framecalc/kernel/resource_text.h"
#include "framecalc/model/bar_polynomials.h"
#include "framecalc/model/bar_results.h"
#include "framecalc/model/combination_results.h"
#include "framecalc/model/load_groups.h"
#include "framecalc/model/model_tables.h"
#include "framecalc/sections/section.h"
#include "framecalc/sections/section_table.h"

namespace framecalc::analysis {

using model::Model;
using model::TKombTag;
using model::TModelTables;

// What a run keeps (TGroupSolutions) and the types it holds are outside the
// anonymous namespace: the run's evaluation, declared in the header, holds them.

// The static solutions of one run in first order without cables: the
// group-free load and each group at factor 1, as node displacement vectors.
using TSamples = std::vector<double>;  // M, T, N at every point of every result segment record, point by point

// The keys of the points of one segment record, key by key: the largest
// and smallest M, T, N and stress ratios held.
enum TKeyRow { kKeyMaxM, kKeyMinM, kKeyMaxT, kKeyMinT, kKeyMaxN, kKeyMinN, kKeyMaxR1, kKeyMaxR2, kKeyMinR1, kKeyMinR2 };
struct TRecordKeys {
  std::array<std::array<double, model::kSegmentSamples>, 10> Row{};
};

// The stress ratios at the two extreme fibres of a bar's section. For a
// section of one material they are linear in N and M: the coefficients are
// taken from model::TSectionStresses at unit forces, and a point costs two
// products instead of its divisions (the same ratios to the last digits).
struct TRatios {
  const model::TSectionStresses* Stresses = nullptr;
  bool Linear = false;
  double TopN = 0, TopM = 0, BottomN = 0, BottomM = 0;

  void At(double n, double m, double& top, double& bottom) const {
    if (Linear) {
      top = TopN * n + TopM * m;
      bottom = BottomN * n + BottomM * m;
      return;
    }
    double s1 = 0, s2 = 0;
    Stresses->At(n, m, top, bottom, s1, s2);
  }
};

namespace {

TRatios RatiosOf(const sections::TPrzekroj* section, const model::TSectionStresses& stresses) {
  TRatios r;
  r.Stresses = &stresses;
  r.Linear = section != nullptr && !section->Profiles.empty() && !section->MultiMaterial;
  if (r.Linear) {
    double s1 = 0, s2 = 0;
    stresses.At(1, 0, r.TopN, r.BottomN, s1, s2);
    stresses.At(0, 1, r.TopM, r.BottomM, s1, s2);
  }
  return r;
}

}  // namespace

// The load-dependent part of one bar record's results under one load: its
// segments' coefficients and its free thermal deflection.
struct TBarLoadPart {
  int Source = 0;  // 0 the group-free load, g the group at table position g
  std::vector<model::TPrzedzialRec> Segments;
  std::array<double, 4> FrameW{};
  std::array<double, 2> FrameU{};
};

// What a combination run keeps from one evaluation to the next.
struct TGroupSolutions {
  // The paths the run's callers asked for.
  TCombinationOptions Options;
  bool Built = false;
  std::vector<double> Base;
  std::vector<std::vector<double>> Groups;  // group table positions 1..GroupCount
  TSamples BaseSamples;
  std::vector<TSamples> GroupSamples;
  // The current combination's samples, summed load by load.
  TSamples Summed;
  // The combinations merged so far (ActiveGroups, MinFactorGroups).
  std::unordered_set<std::uint64_t> Merged;
  // The keys held by the segment records' envelopes, point by point, as the
  // merge compares them; built at the first merge of a first-order run, in
  // which every merge keeps it, and dropped by a merge from elsewhere.
  std::vector<TRecordKeys> Bounds;
  // With the mirror, each user bar's section stress coefficients (by bar).
  std::vector<model::TSectionStresses> BarStresses;
  std::vector<TRatios> BarRatios;
  // First-order runs with cables: the factor with every cable on, corrected
  // for each state's slack cables.
  TCableCorrection Cables;
  // Per bar record (index n - 1), the loads that give it coefficients.
  std::vector<std::vector<TBarLoadPart>> BarParts;
  // Per load (0 the group-free load, g the group at table position g), the
  // node resultants X, Y, M of every node record: the loads at the bars'
  // ends and the bars' end forces, both linear in the load.
  std::vector<std::vector<double>> Resultants;
  // The current combination's factor of each load and its node resultants,
  // kept from one combination to the next for their room alone.
  std::vector<double> CombinationFactors;
  std::vector<double> CombinationResultants;
};

namespace {

// What model::BarForcesAtPoints gives at the points of a segment record on a
// bar of constant section with first-order results, term for term, with the
// segment of each point chosen by the same rule.
void PlainForcesAtPoints(const model::TPretRec& bar, const model::TKombPrzedzRec& rec,
                         std::array<double, 3 * model::kSegmentSamples>& values) {
  const std::vector<model::TPrzedzialRec>& segments = bar.Segments;
  const model::TPrzedzialRec* built = nullptr;
  std::array<double, 6> bending{};
  std::array<double, 4> axial{};
  const double step = (rec.XTo - rec.XFrom) / (model::kSegmentSamples - 1);
  for (std::size_t k = 0; k < model::kSegmentSamples; ++k) {
    const double x = rec.XFrom + static_cast<int>(k) * step;
    const int side = k == 0 ? -1 : 1;
    const model::TPrzedzialRec* at = nullptr;
    for (std::size_t i = 0; i < segments.size(); ++i) {
      const model::TPrzedzialRec& s = segments[i];
      const bool inside = x > s.XFrom + model::kSameX && x < s.XTo - model::kSameX;
      const bool atStart = std::abs(x - s.XFrom) <= model::kSameX && side == -1;
      const bool atEnd = std::abs(x - s.XTo) <= model::kSameX && side == 1;
      const bool atZero = std::abs(x) <= model::kSameX;
      if (inside || atStart || atEnd || atZero || i + 1 == segments.size()) {
        at = &s;
        break;
      }
    }
    if (at == nullptr) {
      values[3 * k] = values[3 * k + 1] = values[3 * k + 2] = 0;
      continue;
    }
    if (built != at) {
      built = at;
      bending = at->C;
      for (std::size_t i = 0; i < 4; ++i) bending[i] += bar.W1[i];
      axial = at->A;
      axial[0] += bar.U1[0];
      axial[1] += bar.U1[1];
    }
    values[3 * k] = model::PolynomialDerivative<2>(bending, x);
    values[3 * k + 1] = model::PolynomialDerivative<3>(bending, x);
    values[3 * k + 2] = model::PolynomialDerivative<1>(axial, x);
  }
}

// M, T, N at the sample points of the envelope's result segment records,
// from the bar results in the model tables.
void SampleForces(TSamples& out) {
  const TModelTables& m = Model();
  const model::TCombinationArrays& arrays = model::CombinationArrays();
  out.assign(3 * arrays.Przedz.size() * model::kSegmentSamples, 0.0);
  std::size_t next = 0;
  const int bars = std::min<int>(m.BarCount, static_cast<int>(arrays.Pr.size()));
  for (int b = 1; b <= bars; ++b) {
    const int count = arrays.Pr[static_cast<std::size_t>(b - 1)].SegmentCount;
    for (int i = 0; i < count && next < arrays.Przedz.size(); ++i, ++next) {
      const model::TKombPrzedzRec& rec = arrays.Przedz[next];
      const model::TPretRec& bar = m.Bar(b);
      if (!bar.IsTapered() && bar.HasResults != 0 && m.SecondOrder == 0) {
        std::array<double, 3 * model::kSegmentSamples> values;
        PlainForcesAtPoints(bar, rec, values);
        std::copy(values.begin(), values.end(), out.begin() + static_cast<std::ptrdiff_t>(3 * next * model::kSegmentSamples));
        continue;
      }
      const double step = (rec.XTo - rec.XFrom) / (model::kSegmentSamples - 1);
      for (int k = 0; k < model::kSegmentSamples; ++k) {
        const double x = rec.XFrom + k * step;
        const int side = k == 0 ? -1 : 1;
        const model::TBarForces f = model::BarForcesAt(b, side, x);
        double* at = &out[3 * (next * model::kSegmentSamples + static_cast<std::size_t>(k))];
        at[0] = f.M;
        at[1] = f.T;
        at[2] = f.N;
      }
    }
  }
}

// The bar results of a displacement vector of the current load state, then
// its samples.
void SampleSolution(const std::vector<double>& u, TSamples& out) {
  TModelTables& m = Model();
  // Only the bar results are sampled here; the displacement limit is
  // checked on each combination's own solution.
  static_cast<void>(StoreSolution(std::span<const double>(u.data(), static_cast<std::size_t>(3 * m.NodeRecordCount))));
  for (int b = 1; b <= m.BarRecordCount; ++b) {
    model::TPretRec& bar = m.Bar(b);
    bar.W1 = bar.W2;
    bar.U1 = bar.U2;
  }
  SampleForces(out);
}

bool Carries(const model::TPretRec& bar) {
  for (const model::TPrzedzialRec& s : bar.Segments) {
    for (double c : s.C)
      if (c != 0) return true;
    for (double a : s.A)
      if (a != 0) return true;
  }
  for (double w : bar.FrameW)
    if (w != 0) return true;
  return bar.FrameU[0] != 0 || bar.FrameU[1] != 0;
}

// The node resultants of the load just solved and sampled.
void KeepResultants(std::vector<double>& out) {
  ComputeNodeResultants();
  const TModelTables& m = Model();
  out.assign(static_cast<std::size_t>(3 * m.NodeRecordCount), 0.0);
  for (int n = 1; n <= m.NodeRecordCount; ++n) {
    const model::TWezelRec& w = m.Node(n);
    const std::size_t i = static_cast<std::size_t>(3 * (n - 1));
    out[i] = w.ReactX;
    out[i + 1] = w.ReactY;
    out[i + 2] = w.ReactM;
  }
}

// Keeps what the bar polynomials of the current load (`source`) put into
// each bar record that it loads.
void KeepBarParts(int source, std::vector<std::vector<TBarLoadPart>>& parts) {
  TModelTables& m = Model();
  parts.resize(static_cast<std::size_t>(m.BarRecordCount));
  for (int b = 1; b <= m.BarRecordCount; ++b) {
    const model::TPretRec& bar = m.Bar(b);
    if (bar.IsTapered() || !Carries(bar)) continue;
    parts[static_cast<std::size_t>(b - 1)].push_back({source, bar.Segments, bar.FrameW, bar.FrameU});
  }
}

bool IsLinearRun() {
  const TModelTables& m = Model();
  if (m.SecondOrder != 0) return false;
  for (int b = 1; b <= m.BarRecordCount; ++b) {
    if (m.Bar(b).Release == model::kReleaseCable) return false;
  }
  return true;
}

// The load vector of the current load state; false when out of memory
// (message shown).
bool CurrentLoadVector(std::vector<double>& load) {
  TModelTables& m = Model();
  const bool noMemory = !model::ComputeBarSegmentFunctions(m.BarRecordCount);
  if (noMemory) {
    ShowCalcFailure(model::kTextOutOfMemory);
    model::FreeBarResults(m.BarRecordCount);
    return false;
  }
  load.assign(static_cast<std::size_t>(std::max(3 * m.NodeRecordCount, 1)), 0.0);
  BuildLoadVector(std::span<double>(load.data(), static_cast<std::size_t>(3 * m.NodeRecordCount)));
  return true;
}

// Solves the group-free load and every group once on the assembled rows.
bool BuildGroupSolutions(TGroupSolutions& s) {
  TModelTables& m = Model();
  TSolverState& state = SolverState();
  const int equations = 3 * m.NodeRecordCount;

  const std::uint32_t active = m.ActiveGroups, minimum = m.MinFactorGroups;
  const std::uint8_t designLoads = m.DesignLoads, longTerm = m.LongTermPart, selfWeight = m.SelfWeight,
                     settlements = m.Settlements;
  auto restore = [&] {
    m.ActiveGroups = active;
    m.MinFactorGroups = minimum;
    m.DesignLoads = designLoads;
    m.LongTermPart = longTerm;
    m.SelfWeight = selfWeight;
    m.Settlements = settlements;
    model::ComputeGroupFactors();
  };

  m.ActiveGroups = 0;
  m.MinFactorGroups = 0;
  model::ComputeGroupFactors();
  bool ok = CurrentLoadVector(s.Base);
  if (ok) {
    state.MacierzRobocza.CopyFrom(state.MacierzUkladu);
    ApplySupports(state.MacierzRobocza, std::span<double>(s.Base.data(), static_cast<std::size_t>(equations)));
    if (const std::optional<int> pivot = SolveBand(
            equations, state.MacierzRobocza, std::span<double>(s.Base.data(), static_cast<std::size_t>(equations)))) {
      ShowCalcFailure(kTextNoEquilibrium, DofText(*pivot, 0));
      model::FreeBarResults(m.BarRecordCount);
      ok = false;
    } else {
      s.BarParts.clear();
      s.Resultants.assign(static_cast<std::size_t>(m.GroupCount + 1), {});
      KeepBarParts(0, s.BarParts);
      SampleSolution(s.Base, s.BaseSamples);
      KeepResultants(s.Resultants[0]);
    }
  }
  // Each group alone at factor 1, without the group-free load; the supports
  // add nothing to such a load vector (no settlements).
  m.DesignLoads = 0;
  m.LongTermPart = 0;
  m.SelfWeight = 0;
  m.Settlements = 0;
  s.Groups.assign(static_cast<std::size_t>(m.GroupCount), {});
  s.GroupSamples.assign(static_cast<std::size_t>(m.GroupCount), {});
  for (int g = 1; ok && g <= m.GroupCount; ++g) {
    m.ActiveGroups = model::GroupLetterBit(m.Group(g).Letter);
    model::ComputeGroupFactors();
    std::vector<double>& u = s.Groups[static_cast<std::size_t>(g - 1)];
    ok = CurrentLoadVector(u);
    if (!ok) break;
    KeepBarParts(g, s.BarParts);
    SubstituteFactored(equations, state.MacierzRobocza, u);
    SampleSolution(u, s.GroupSamples[static_cast<std::size_t>(g - 1)]);
    KeepResultants(s.Resultants[static_cast<std::size_t>(g)]);
  }
  model::FreeBarResults(m.BarRecordCount);
  restore();
  s.Built = ok;
  return ok;
}

// The segment of `segments` that holds x.
const model::TPrzedzialRec* SegmentHolding(const std::vector<model::TPrzedzialRec>& segments, double x) {
  for (const model::TPrzedzialRec& s : segments) {
    if (x <= s.XTo) return &s;
  }
  return segments.empty() ? nullptr : &segments.back();
}

// The bar polynomials and the node resultants of the current combination
// as the weighted sums of those of its loads. The segments are cut where the active groups' loads
// cut them, as for a fresh solution; each lies within one segment of every
// active load, whose coefficients (polynomials in x from the bar's start)
// hold over all of it.
bool CombinedBarPolynomials(TGroupSolutions& sol) {
  TModelTables& m = Model();
  const bool noMemory = !model::SplitBarsIntoSegments(m.BarRecordCount);
  if (noMemory) {
    ShowCalcFailure(model::kTextOutOfMemory);
    model::FreeBarResults(m.BarRecordCount);
    return false;
  }
  std::vector<double>& factors = sol.CombinationFactors;
  factors.assign(static_cast<std::size_t>(m.GroupCount + 1), 1.0);
  for (int g = 1; g <= m.GroupCount; ++g) factors[static_cast<std::size_t>(g)] = m.Group(g).Factor;
  auto factor = [&](int source) {
    return static_cast<std::size_t>(source) < factors.size() ? factors[static_cast<std::size_t>(source)] : 0.0;
  };
  std::vector<double>& resultants = sol.CombinationResultants;
  resultants.assign(static_cast<std::size_t>(3 * m.NodeRecordCount), 0.0);
  for (std::size_t source = 0; source < sol.Resultants.size(); ++source) {
    const double f = factor(static_cast<int>(source));
    if (f == 0) continue;
    const std::vector<double>& r = sol.Resultants[source];
    for (std::size_t i = 0; i < resultants.size() && i < r.size(); ++i) resultants[i] += f * r[i];
  }
  for (int n = 1; n <= m.NodeRecordCount; ++n) {
    model::TWezelRec& w = m.Node(n);
    const std::size_t i = static_cast<std::size_t>(3 * (n - 1));
    w.ReactX = resultants[i];
    w.ReactY = resultants[i + 1];
    w.ReactM = resultants[i + 2];
  }
  for (int b = 1; b <= m.BarRecordCount; ++b) {
    model::TPretRec& bar = m.Bar(b);
    if (bar.IsTapered()) continue;
    bar.ImperfectionW = {};
    bar.W1 = {};
    bar.W2 = {};
    bar.U1 = {};
    bar.U2 = {};
    bar.FrameW = {};
    bar.FrameU = {};
    if (static_cast<std::size_t>(b) > sol.BarParts.size()) continue;
    for (const TBarLoadPart& part : sol.BarParts[static_cast<std::size_t>(b - 1)]) {
      const double f = factor(part.Source);
      if (f == 0) continue;
      for (std::size_t i = 0; i < 4; ++i) bar.FrameW[i] += f * part.FrameW[i];
      for (std::size_t i = 0; i < 2; ++i) bar.FrameU[i] += f * part.FrameU[i];
      for (model::TPrzedzialRec& seg : bar.Segments) {
        const model::TPrzedzialRec* from = SegmentHolding(part.Segments, (seg.XFrom + seg.XTo) / 2);
        if (from == nullptr) continue;
        for (std::size_t i = 0; i < seg.C.size(); ++i) seg.C[i] += f * from->C[i];
        for (std::size_t i = 0; i < seg.A.size(); ++i) seg.A[i] += f * from->A[i];
      }
    }
  }
  return true;
}

// The static solution of the current combination from the group solutions;
// false when it failed (its message shown).
bool SolveByCombining(TGroupSolutions& s) {
  TModelTables& m = Model();
  if (!s.Built && !BuildGroupSolutions(s)) {
    return false;
  }
  model::ComputeGroupFactors();
  if (s.Options.CombineBarPolynomials) {
    if (!CombinedBarPolynomials(s)) {
      return false;
    }
  } else {
    // The bar polynomials from the combination's own loads (and the node
    // resultants from its load vector).
    std::vector<double> load;
    if (!CurrentLoadVector(load)) {
      return false;
    }
  }
  const std::size_t equations = static_cast<std::size_t>(3 * m.NodeRecordCount);
  std::vector<double> u(s.Base.begin(), s.Base.begin() + static_cast<std::ptrdiff_t>(equations));
  for (int g = 1; g <= m.GroupCount && static_cast<std::size_t>(g) <= s.Groups.size(); ++g) {
    const double f = m.Group(g).Factor;
    if (f == 0) continue;
    const std::vector<double>& ug = s.Groups[static_cast<std::size_t>(g - 1)];
    for (std::size_t i = 0; i < equations; ++i) u[i] += f * ug[i];
  }
  if (const std::optional<TNodeDof> beyond = StoreSolution(std::span<const double>(u.data(), equations))) {
    ShowCalcFailure(kTextBadSupport, DofText(beyond->Node, beyond->Dof));
    model::FreeBarResults(m.BarRecordCount);
    return false;
  }
  for (int b = 1; b <= m.BarRecordCount; ++b) {
    model::TPretRec& bar = m.Bar(b);
    bar.W1 = bar.W2;
    bar.U1 = bar.U2;
  }
  // Summed with the bar polynomials when those are combined.
  if (!s.Options.CombineBarPolynomials) ComputeNodeResultants();
  return true;
}

// kernel::FloatSign(a − b), inline: the merge compares every point of every
// combination. Keys at ±infinity differ from every finite key.
inline int Compare(double a, double b) {
  const double d = a - b;
  if (!(std::fabs(d) > 1e-5)) return 0;
  return d > 0 ? 1 : -1;
}

model::TKombForce Force(double a, double b, double c, const TKombTag& tag) {
  return model::TKombForce{{a, b, c}, tag};
}

}  // namespace


TKombTag CurrentCombinationTag() {
  const TModelTables& m = Model();
  return TKombTag{model::GroupSetToTag(m.ActiveGroups), model::GroupSetToTag(m.MinFactorGroups)};
}

TCombinationEvaluation::TCombinationEvaluation(const TCombinationOptions& options)
    : solutions_(std::make_unique<TGroupSolutions>()) {
  solutions_->Options = options;
}
TCombinationEvaluation::~TCombinationEvaluation() = default;

void MergeReaction(model::TKombReakRec& rec, double h, double v, double m, const TKombTag& tag) {
  const double values[3] = {h, v, m};
  for (int block = 0; block < 6; ++block) {
    const int key = block / 2;
    const bool largest = block % 2 == 0;
    // The two other components, each kept largest, then smallest.
    const int others[2] = {key == 0 ? 1 : 0, key == 2 ? 1 : 2};
    auto& entries = rec.Blocks[static_cast<std::size_t>(block)];
    const int c = Compare(values[key], entries[0].Values[static_cast<std::size_t>(key)]);
    if (c == 0) {
      for (int e = 0; e < 4; ++e) {
        const int other = others[e / 2];
        const int d = Compare(values[other], entries[static_cast<std::size_t>(e)].Values[static_cast<std::size_t>(other)]);
        if ((e % 2 == 0 && d > 0) || (e % 2 == 1 && d < 0)) entries[static_cast<std::size_t>(e)] = Force(h, v, m, tag);
      }
    } else if ((largest && c > 0) || (!largest && c < 0)) {
      entries.fill(Force(h, v, m, tag));
    }
  }
  const double r = std::hypot(h, v);
  model::TKombForce& top = rec.MaxResultant;
  if (Compare(r, std::hypot(top.Values[0], top.Values[1])) == 0 && std::abs(m) > std::abs(top.Values[2])) {
    top = Force(h, v, m, tag);
  }
  if (Compare(r, std::hypot(top.Values[0], top.Values[1])) > 0) top = Force(h, v, m, tag);
}

namespace {

void MergeStressRatios(model::TKombPrzedzRec& rec, std::size_t p, double r1, double r2, const TKombTag& tag) {
  auto& s = rec.Stresses;
  if (r1 > s[model::kRowMaxStress1][p].Value) s[model::kRowMaxStress1][p] = {r1, tag};
  if (r2 > s[model::kRowMaxStress2][p].Value) s[model::kRowMaxStress2][p] = {r2, tag};
  if (r1 < s[model::kRowMinStress1][p].Value) s[model::kRowMinStress1][p] = {r1, tag};
  if (r2 < s[model::kRowMinStress2][p].Value) s[model::kRowMinStress2][p] = {r2, tag};
}

}  // namespace

void MergeSegmentPoint(model::TKombPrzedzRec& rec, int k, double m, double t, double n, bool hasRatios, double r1,
                       double r2, const TKombTag& tag) {
  const std::size_t p = static_cast<std::size_t>(k);
  const double values[3] = {m, t, n};
  // Most points of most combinations change nothing: every key clearly
  // below its largest and above its smallest (Compare would give -1 and +1).
  // Differences that are not numbers fail the test and take the full path.
  const auto& f = rec.Forces;
  const bool inside = m - f[model::kRowMaxM][p].Values[0] < -1e-5 && m - f[model::kRowMinM][p].Values[0] > 1e-5 &&
                      t - f[model::kRowMaxT][p].Values[1] < -1e-5 && t - f[model::kRowMinT][p].Values[1] > 1e-5 &&
                      n - f[model::kRowMaxN][p].Values[2] < -1e-5 && n - f[model::kRowMinN][p].Values[2] > 1e-5;
  if (inside) {
    if (hasRatios) MergeStressRatios(rec, p, r1, r2, tag);
    return;
  }
  // Largest M, smallest M, largest T, smallest T, largest N, smallest N.
  constexpr int kRows[6] = {model::kRowMaxM, model::kRowMinM, model::kRowMaxT,
                            model::kRowMinT, model::kRowMaxN, model::kRowMinN};
  for (int row : kRows) {
    const int key = row % 3;
    const bool largest = row < 3;
    model::TKombForce& e = rec.Forces[static_cast<std::size_t>(row)][p];
    const int c = Compare(values[key], e.Values[static_cast<std::size_t>(key)]);
    if (c == 0) {
      // Among equal keys the larger accompanying axial force (moment for N).
      const int other = key == 2 ? 0 : 2;
      if (std::abs(values[other]) > std::abs(e.Values[static_cast<std::size_t>(other)])) e = Force(m, t, n, tag);
    }
    if ((largest && c > 0) || (!largest && c < 0)) e = Force(m, t, n, tag);
  }
  if (hasRatios) MergeStressRatios(rec, p, r1, r2, tag);
}

namespace {

// M, T, N at every envelope sample point of the current combination.
struct TSampleSums {
  const double* Values = nullptr;
  std::size_t Points = 0;
};

void SetKeys(TRecordKeys& keys, const model::TKombPrzedzRec& rec, std::size_t k) {
  const auto& f = rec.Forces;
  const auto& r = rec.Stresses;
  keys.Row[kKeyMaxM][k] = f[model::kRowMaxM][k].Values[0];
  keys.Row[kKeyMinM][k] = f[model::kRowMinM][k].Values[0];
  keys.Row[kKeyMaxT][k] = f[model::kRowMaxT][k].Values[1];
  keys.Row[kKeyMinT][k] = f[model::kRowMinT][k].Values[1];
  keys.Row[kKeyMaxN][k] = f[model::kRowMaxN][k].Values[2];
  keys.Row[kKeyMinN][k] = f[model::kRowMinN][k].Values[2];
  keys.Row[kKeyMaxR1][k] = r[model::kRowMaxStress1][k].Value;
  keys.Row[kKeyMaxR2][k] = r[model::kRowMaxStress2][k].Value;
  keys.Row[kKeyMinR1][k] = r[model::kRowMinStress1][k].Value;
  keys.Row[kKeyMinR2][k] = r[model::kRowMinStress2][k].Value;
}

// One point of MergeKeyedPoints: what MergeSegmentPoint does, the keys read
// from the mirror.
void MergeKeyedPoint(model::TKombPrzedzRec& rec, std::size_t k, double mo, double t, double no, double r1, double r2,
                     bool hasRatios, TRecordKeys& keys, const TKombTag& tag) {
  auto& key = keys.Row;
  const bool inside = mo - key[kKeyMaxM][k] < -1e-5 && mo - key[kKeyMinM][k] > 1e-5 && t - key[kKeyMaxT][k] < -1e-5 &&
                      t - key[kKeyMinT][k] > 1e-5 && no - key[kKeyMaxN][k] < -1e-5 && no - key[kKeyMinN][k] > 1e-5;
  if (!inside) {
    MergeSegmentPoint(rec, static_cast<int>(k), mo, t, no, hasRatios, r1, r2, tag);
    SetKeys(keys, rec, k);
    return;
  }
  if (!hasRatios) return;
  auto& st = rec.Stresses;
  if (r1 > key[kKeyMaxR1][k]) st[model::kRowMaxStress1][k] = {key[kKeyMaxR1][k] = r1, tag};
  if (r2 > key[kKeyMaxR2][k]) st[model::kRowMaxStress2][k] = {key[kKeyMaxR2][k] = r2, tag};
  if (r1 < key[kKeyMinR1][k]) st[model::kRowMinStress1][k] = {key[kKeyMinR1][k] = r1, tag};
  if (r2 < key[kKeyMinR2][k]) st[model::kRowMinStress2][k] = {key[kKeyMinR2][k] = r2, tag};
}

// Two samples side by side (a GNU vector, which GCC and Clang share): the
// extremes along a bar take two samples at a time.
using TPair = double __attribute__((vector_size(16)));

inline TPair PairAbs(TPair v) { return v < 0 ? -v : v; }
// As std::max(a, b) and std::min(a, b), lane by lane.
inline TPair PairMax(TPair a, TPair b) { return a < b ? b : a; }
inline TPair PairMin(TPair a, TPair b) { return b < a ? b : a; }
inline double LargerLane(TPair v) { return std::max(v[0], v[1]); }
inline double SmallerLane(TPair v) { return std::min(v[0], v[1]); }

// The points of one segment record of a bar of constant section, their M,
// T, N in `values`; what MergeSegmentPoint does, with the keys read from the
// mirror so that the points a combination leaves unchanged cost a few
// comparisons, two points at a time where the stress ratios are linear.
void MergeKeyedPoints(model::TKombPrzedzRec& rec, const double* values, const TRatios& stresses, bool hasRatios,
                      TRecordKeys& keys, const TKombTag& tag) {
  constexpr std::size_t kPoints = model::kSegmentSamples;
  std::size_t k = 0;
  if (stresses.Linear) {
    const auto& key = keys.Row;
    auto pair = [&](std::size_t row) { return TPair{key[row][k], key[row][k + 1]}; };
    for (; k + 2 <= kPoints; k += 2) {
      const TPair mo = {values[3 * k], values[3 * k + 3]};
      const TPair t = {values[3 * k + 1], values[3 * k + 4]};
      const TPair no = {values[3 * k + 2], values[3 * k + 5]};
      const TPair r1 = stresses.TopN * no + stresses.TopM * mo;
      const TPair r2 = stresses.BottomN * no + stresses.BottomM * mo;
      // Both points inside every force key and no stress ratio beyond its
      // keys: nothing changes.
      auto kept = (mo - pair(kKeyMaxM) < -1e-5) & (mo - pair(kKeyMinM) > 1e-5) & (t - pair(kKeyMaxT) < -1e-5) &
                  (t - pair(kKeyMinT) > 1e-5) & (no - pair(kKeyMaxN) < -1e-5) & (no - pair(kKeyMinN) > 1e-5);
      if (hasRatios) {
        kept &= ~((r1 > pair(kKeyMaxR1)) | (r2 > pair(kKeyMaxR2)) | (r1 < pair(kKeyMinR1)) | (r2 < pair(kKeyMinR2)));
      }
      if (kept[0] != 0 && kept[1] != 0) continue;
      MergeKeyedPoint(rec, k, mo[0], t[0], no[0], r1[0], r2[0], hasRatios, keys, tag);
      MergeKeyedPoint(rec, k + 1, mo[1], t[1], no[1], r1[1], r2[1], hasRatios, keys, tag);
    }
  }
  for (; k < kPoints; ++k) {
    double r1 = 0, r2 = 0;
    stresses.At(values[3 * k + 2], values[3 * k], r1, r2);
    MergeKeyedPoint(rec, k, values[3 * k], values[3 * k + 1], values[3 * k + 2], r1, r2, hasRatios, keys, tag);
  }
}

model::TBarEnvelopeExtremes PlainBarExtremesInPairs(const model::TPretRec& bar, const TRatios& stresses);

// The chord through a bar's deflections at its two ends (the bar has
// segments and some length): its value at end A and its slope.
struct TDeflectionChord {
  double A = 0;
  double Slope = 0;
};

TDeflectionChord DeflectionChord(const model::TPretRec& bar) {
  const std::array<double, 4>& frame = bar.FrameW;
  const std::array<double, 4>& wEnds = bar.W1;
  auto endDeflection = [&](const model::TPrzedzialRec& s, double x) {
    std::array<double, 6> p = s.C;
    for (std::size_t i = 0; i < 4; ++i) p[i] += wEnds[i];
    double v = model::PolynomialDerivative<0>(frame, x);
    if (bar.EJ != 0) v += model::PolynomialDerivative<0>(p, x) / bar.EJ;
    return v;
  };
  const double a = endDeflection(bar.Segments.front(), 0);
  const double b = endDeflection(bar.Segments.back(), bar.Length);
  return {a, (b - a) / bar.Length};
}

// A result segment's polynomials for sampling at n intervals: EJ·w with the
// bar's end displacements added, M, T and N from it, and the step.
struct TSegmentSampling {
  double w0, w1, w2, w3, w4, w5;
  double m0, m1, m2, m3;
  double t0, t1, t2;
  double n0, n1, n2;
  double step;
};

TSegmentSampling SegmentSampling(const model::TPretRec& bar, const model::TPrzedzialRec& s, int n) {
  const std::array<double, 6>& c = s.C;
  const std::array<double, 4>& wEnds = bar.W1;
  TSegmentSampling g{};
  g.w0 = c[0] + wEnds[0];
  g.w1 = c[1] + wEnds[1];
  g.w2 = c[2] + wEnds[2];
  g.w3 = c[3] + wEnds[3];
  g.w4 = c[4];
  g.w5 = c[5];
  g.m0 = 2 * g.w2;
  g.m1 = 6 * g.w3;
  g.m2 = 12 * g.w4;
  g.m3 = 20 * g.w5;
  g.t0 = 6 * g.w3;
  g.t1 = 24 * g.w4;
  g.t2 = 60 * g.w5;
  g.n0 = s.A[1] + bar.U1[1];
  g.n1 = 2 * s.A[2];
  g.n2 = 3 * s.A[3];
  g.step = (s.XTo - s.XFrom) / n;
  return g;
}

// What model::BarEnvelopeExtremes gives for a bar of constant section with
// first-order results, in one tight pass over the same samples (16
// intervals on a bar of one segment, else 8 a segment), with products where
// it divides at every sample.
model::TBarEnvelopeExtremes PlainBarExtremes(const model::TPretRec& bar, const TRatios& stresses) {
  if (stresses.Linear && bar.Length > 0) return PlainBarExtremesInPairs(bar, stresses);
  constexpr double kInfinity = std::numeric_limits<double>::infinity();
  model::TBarEnvelopeExtremes out;
  model::TBarForceExtremes& e = out.Forces;
  double maxAbsM = 0, minM = kInfinity, maxM = -kInfinity, maxAbsT = 0, maxAbsN = 0, minN = kInfinity,
         maxN = -kInfinity, ratioMax = 0, ratioX = 0, largest = 0;
  const std::size_t segments = bar.Segments.size();
  const bool deflection = segments > 0 && bar.Length > 0;
  const double inverseEJ = bar.EJ != 0 ? 1 / bar.EJ : 0;
  const std::array<double, 4>& frame = bar.FrameW;
  const TDeflectionChord chord = deflection ? DeflectionChord(bar) : TDeflectionChord{};
  const double a = chord.A;
  const int n = segments == 1 ? 16 : 8;
  const bool bending = bar.EJ != 0;
  const double slope = chord.Slope;
  for (const model::TPrzedzialRec& s : bar.Segments) {
    const TSegmentSampling g = SegmentSampling(bar, s, n);
    for (int j = 0; j <= n; ++j) {
      const double x = s.XFrom + j * g.step;
      const double mx = g.m0 + x * (g.m1 + x * (g.m2 + x * g.m3));
      const double tx = g.t0 + x * (g.t1 + x * g.t2);
      const double nx = g.n0 + x * (g.n1 + x * g.n2);
      maxAbsM = std::max(maxAbsM, std::abs(mx));
      minM = std::min(minM, mx);
      maxM = std::max(maxM, mx);
      maxAbsT = std::max(maxAbsT, std::abs(tx));
      maxAbsN = std::max(maxAbsN, std::abs(nx));
      minN = std::min(minN, nx);
      maxN = std::max(maxN, nx);
      double r1 = 0, r2 = 0;
      stresses.At(nx, mx, r1, r2);
      const double ratio = std::max(std::abs(r1), std::abs(r2));
      if (ratio > ratioMax) {
        ratioMax = ratio;
        ratioX = x;
      }
      if (!deflection) continue;
      double v = frame[0] + x * (frame[1] + x * (frame[2] + x * frame[3]));
      if (bending) v += (g.w0 + x * (g.w1 + x * (g.w2 + x * (g.w3 + x * (g.w4 + x * g.w5))))) * inverseEJ;
      largest = std::max(largest, std::abs(v - (a + slope * x)));
    }
  }
  e.MaxStressRatio = ratioMax;
  e.MaxStressRatioX = ratioX;
  e.MaxAbsM = maxAbsM;
  e.MinM = minM;
  e.MaxM = maxM;
  e.MaxAbsT = maxAbsT;
  e.MaxAbsN = maxAbsN;
  e.MinN = minN;
  e.MaxN = maxN;
  out.MaxRelDeflection = largest;
  return out;
}

// PlainBarExtremes on a bar of some length with linear stress ratios, two
// samples at a time (the last sample of a segment paired with itself).
model::TBarEnvelopeExtremes PlainBarExtremesInPairs(const model::TPretRec& bar, const TRatios& stresses) {
  constexpr double kInfinity = std::numeric_limits<double>::infinity();
  const TPair zero = {0, 0};
  TPair maxAbsM = zero, minM = {kInfinity, kInfinity}, maxM = {-kInfinity, -kInfinity}, maxAbsT = zero,
        maxAbsN = zero, minN = {kInfinity, kInfinity}, maxN = {-kInfinity, -kInfinity}, ratioMax = zero,
        largest = zero;
  const std::array<double, 4>& frame = bar.FrameW;
  const double inverseEJ = bar.EJ != 0 ? 1 / bar.EJ : 0;
  const bool deflection = !bar.Segments.empty();
  const TDeflectionChord chord = deflection ? DeflectionChord(bar) : TDeflectionChord{};
  const double a = chord.A;
  const double slope = chord.Slope;
  const int n = bar.Segments.size() == 1 ? 16 : 8;
  for (const model::TPrzedzialRec& s : bar.Segments) {
    const TSegmentSampling g = SegmentSampling(bar, s, n);
    for (int j = 0; j <= n; j += 2) {
      const TPair x = {s.XFrom + j * g.step, s.XFrom + std::min(j + 1, n) * g.step};
      const TPair mx = g.m0 + x * (g.m1 + x * (g.m2 + x * g.m3));
      const TPair tx = g.t0 + x * (g.t1 + x * g.t2);
      const TPair nx = g.n0 + x * (g.n1 + x * g.n2);
      maxAbsM = PairMax(maxAbsM, PairAbs(mx));
      minM = PairMin(minM, mx);
      maxM = PairMax(maxM, mx);
      maxAbsT = PairMax(maxAbsT, PairAbs(tx));
      maxAbsN = PairMax(maxAbsN, PairAbs(nx));
      minN = PairMin(minN, nx);
      maxN = PairMax(maxN, nx);
      const TPair r1 = stresses.TopN * nx + stresses.TopM * mx;
      const TPair r2 = stresses.BottomN * nx + stresses.BottomM * mx;
      ratioMax = PairMax(ratioMax, PairMax(PairAbs(r1), PairAbs(r2)));
      TPair v = frame[0] + x * (frame[1] + x * (frame[2] + x * frame[3]));
      if (bar.EJ != 0) v += (g.w0 + x * (g.w1 + x * (g.w2 + x * (g.w3 + x * (g.w4 + x * g.w5))))) * inverseEJ;
      largest = PairMax(largest, PairAbs(v - (a + slope * x)));
    }
  }
  model::TBarEnvelopeExtremes out;
  model::TBarForceExtremes& e = out.Forces;
  e.MaxStressRatio = LargerLane(ratioMax);
  e.MaxAbsM = LargerLane(maxAbsM);
  e.MinM = SmallerLane(minM);
  e.MaxM = LargerLane(maxM);
  e.MaxAbsT = LargerLane(maxAbsT);
  e.MaxAbsN = LargerLane(maxAbsN);
  e.MinN = SmallerLane(minN);
  e.MaxN = LargerLane(maxN);
  out.MaxRelDeflection = deflection ? LargerLane(largest) : 0;
  return out;
}

// The nodes' displacements and the reactions of the merge.
void MergeNodeResults(const TModelTables& m, model::TCombinationArrays& arrays, const TKombTag& tag) {
  for (int n = 1; n <= m.NodeCount && static_cast<std::size_t>(n) <= arrays.PrzemWz.size(); ++n) {
    const model::TWezelRec& w = m.Node(n);
    model::TKombPrzemWzRec& rec = arrays.PrzemWz[static_cast<std::size_t>(n - 1)];
    const double ux = std::abs(w.Ux), uy = std::abs(w.Uy), u = std::hypot(w.Ux, w.Uy);
    if (ux > rec.MaxAbsUx.Value) rec.MaxAbsUx = {ux, tag};
    if (uy > rec.MaxAbsUy.Value) rec.MaxAbsUy = {uy, tag};
    if (u > rec.MaxTotal.Value) rec.MaxTotal = {u, tag};
  }

  for (model::TKombReakRec& rec : arrays.Reak) {
    if (rec.Node < 1 || rec.Node > m.NodeCount) continue;
    const model::TWezelRec& w = m.Node(rec.Node);
    MergeReaction(rec, w.ReactX, w.ReactY, w.ReactM, tag);
  }
}

// The mirror of the segment points' keys and the bars' section stresses,
// built at the first keyed merge of a run and dropped by a merge that is
// not keyed.
void KeepKeyedMirror(TGroupSolutions& sol, const TModelTables& m, const model::TCombinationArrays& arrays, int bars,
                     bool keyed) {
  std::vector<TRecordKeys>& bounds = sol.Bounds;
  std::vector<model::TSectionStresses>& barStresses = sol.BarStresses;
  if (!keyed) {
    bounds.clear();
    barStresses.clear();
    sol.BarRatios.clear();
  } else if (bounds.size() != arrays.Przedz.size() || barStresses.size() != static_cast<std::size_t>(bars)) {
    bounds.resize(arrays.Przedz.size());
    for (std::size_t r = 0; r < arrays.Przedz.size(); ++r) {
      for (std::size_t k = 0; k < model::kSegmentSamples; ++k) SetKeys(bounds[r], arrays.Przedz[r], k);
    }
    // The sections stay as they are for the whole run.
    barStresses.clear();
    barStresses.reserve(static_cast<std::size_t>(bars));
    for (int b = 1; b <= bars; ++b) {
      const model::TPretRec& bar = m.Bar(b);
      barStresses.emplace_back(bar.SectionA != bar.SectionB ? nullptr : sections::SectionTable().Get(bar.SectionA));
    }
    std::vector<TRatios>& ratios = sol.BarRatios;
    ratios.clear();
    for (int b = 1; b <= bars; ++b) {
      const model::TPretRec& bar = m.Bar(b);
      ratios.push_back(RatiosOf(bar.SectionA != bar.SectionB ? nullptr : sections::SectionTable().Get(bar.SectionA),
                                barStresses[static_cast<std::size_t>(b - 1)]));
    }
  }
}

// The extremes of bar b over its length into its envelope record.
void MergeBarExtremes(const TGroupSolutions& sol, const TModelTables& m, int b, bool keyed,
                      const model::TSectionStresses& fixedStresses, model::TKombPrRec& barRec, const TKombTag& tag) {
  const model::TPretRec& bar = m.Bar(b);
  const bool tapered = bar.SectionA != bar.SectionB;
  // Each combination solved and merged on its own keeps the general
  // routine: the tests compare the two.
  const bool plain = keyed && !bar.IsTapered() && bar.HasResults != 0 && m.SecondOrder == 0;
  const model::TBarEnvelopeExtremes both = plain ? PlainBarExtremes(bar, sol.BarRatios[static_cast<std::size_t>(b - 1)])
                                                  : model::BarEnvelopeExtremes(b, tapered ? nullptr : &fixedStresses);
  const model::TBarForceExtremes& x = both.Forces;
  auto larger = [&](model::TKombExtreme& e, double v) {
    if (v > e.Value) e = {v, tag};
  };
  auto smaller = [&](model::TKombExtreme& e, double v) {
    if (v < e.Value) e = {v, tag};
  };
  larger(barRec.MaxStress, x.MaxStressRatio);
  larger(barRec.MaxAbsM, x.MaxAbsM);
  smaller(barRec.MinM, x.MinM);
  larger(barRec.MaxM, x.MaxM);
  larger(barRec.MaxAbsT, x.MaxAbsT);
  larger(barRec.MaxAbsN, x.MaxAbsN);
  smaller(barRec.MinN, x.MinN);
  larger(barRec.MaxN, x.MaxN);
  const double l = bar.Length;
  if (l > 0) {
    const double d = both.MaxRelDeflection / l;
    if (d > barRec.MaxRelDeflection.Value) barRec.MaxRelDeflection = {d, tag};
  }
}

// The merge; the segment points from `samples` when given, else from the
// bar results. keyed: within a run, where every merge passes here, the
// mirror of the segment points' keys is kept.
void Merge(TGroupSolutions& sol, const TKombTag& tag, const TSampleSums* samples, bool keyed) {
  TModelTables& m = Model();
  model::TCombinationArrays& arrays = model::CombinationArrays();
  MergeNodeResults(m, arrays, tag);
  const int bars = std::min<int>(m.BarCount, static_cast<int>(arrays.Pr.size()));
  KeepKeyedMirror(sol, m, arrays, bars, keyed);
  std::vector<TRecordKeys>& bounds = sol.Bounds;
  const std::vector<model::TSectionStresses>& barStresses = sol.BarStresses;

  std::size_t next = 0;
  for (int b = 1; b <= bars; ++b) {
    const model::TPretRec& bar = m.Bar(b);
    const bool tapered = bar.SectionA != bar.SectionB;
    const sections::TPrzekroj* fixed = tapered ? nullptr : sections::SectionTable().Get(bar.SectionA);
    const std::optional<model::TSectionStresses> own =
        keyed ? std::nullopt : std::optional<model::TSectionStresses>(std::in_place, fixed);
    const model::TSectionStresses& fixedStresses = keyed ? barStresses[static_cast<std::size_t>(b - 1)] : *own;
    model::TKombPrRec& barRec = arrays.Pr[static_cast<std::size_t>(b - 1)];
    MergeBarExtremes(sol, m, b, keyed, fixedStresses, barRec, tag);
    const int count = barRec.SegmentCount;
    if (keyed && !tapered) {
      for (int i = 0; i < count && next < arrays.Przedz.size(); ++i, ++next) {
        model::TKombPrzedzRec& rec = arrays.Przedz[next];
        const std::size_t first = next * model::kSegmentSamples;
        std::array<double, 3 * model::kSegmentSamples> values{};
        const double* from = values.data();
        if (samples == nullptr && bar.HasResults != 0 && m.SecondOrder == 0) {
          PlainForcesAtPoints(bar, rec, values);
        } else if (samples == nullptr) {
          const double step = (rec.XTo - rec.XFrom) / (model::kSegmentSamples - 1);
          std::array<model::TBarPoint, model::kSegmentSamples> points;
          std::array<model::TBarForces, model::kSegmentSamples> forces;
          for (int k = 0; k < model::kSegmentSamples; ++k)
            points[static_cast<std::size_t>(k)] = {k == 0 ? -1 : 1, rec.XFrom + k * step};
          model::BarForcesAtPoints(b, points, forces);
          for (std::size_t k = 0; k < model::kSegmentSamples; ++k) {
            values[3 * k] = forces[k].M;
            values[3 * k + 1] = forces[k].T;
            values[3 * k + 2] = forces[k].N;
          }
        } else if (first + model::kSegmentSamples <= samples->Points) {
          from = samples->Values + 3 * first;
        } else {
          for (std::size_t k = 0; k < model::kSegmentSamples && first + k < samples->Points; ++k)
            std::copy_n(samples->Values + 3 * (first + k), 3, values.data() + 3 * k);
        }
        MergeKeyedPoints(rec, from, sol.BarRatios[static_cast<std::size_t>(b - 1)], fixed != nullptr,
                         bounds[next], tag);
      }
      continue;
    }
    for (int i = 0; i < count && next < arrays.Przedz.size(); ++i, ++next) {
      model::TKombPrzedzRec& rec = arrays.Przedz[next];
      const double step = (rec.XTo - rec.XFrom) / (model::kSegmentSamples - 1);
      std::array<model::TBarForces, model::kSegmentSamples> forces;
      if (samples == nullptr) {
        std::array<model::TBarPoint, model::kSegmentSamples> points;
        for (int k = 0; k < model::kSegmentSamples; ++k)
          points[static_cast<std::size_t>(k)] = {k == 0 ? -1 : 1, rec.XFrom + k * step};
        model::BarForcesAtPoints(b, points, forces);
      }
      for (int k = 0; k < model::kSegmentSamples; ++k) {
        const double x = rec.XFrom + k * step;
        double mo, t, no;
        if (samples != nullptr) {
          const std::size_t at = next * model::kSegmentSamples + static_cast<std::size_t>(k);
          mo = t = no = 0;
          if (at < samples->Points) {
            const double* v = samples->Values + 3 * at;
            mo = v[0];
            t = v[1];
            no = v[2];
          }
        } else {
          const model::TBarForces& f = forces[static_cast<std::size_t>(k)];
          mo = f.M;
          t = f.T;
          no = f.N;
        }
        const sections::TPrzekroj* section = fixed;
        if (tapered) {
          sections::InterpolateSection(bar.SectionA, bar.SectionB, bar.Length > 0 ? x / bar.Length : 0);
          section = sections::SectionTable().Get(bar.SectionA) ? sections::SectionTable().Scratch() : nullptr;
        }
        double r1 = 0, r2 = 0, s1 = 0, s2 = 0;
        if (!tapered) {
          fixedStresses.At(no, mo, r1, r2, s1, s2);
        } else if (section != nullptr) {
          sections::CalcSectionStresses(*section, 0, no, mo, r1, r2, s1, s2);
        }
        MergeSegmentPoint(rec, k, mo, t, no, section != nullptr, r1, r2, tag);
        if (keyed) SetKeys(bounds[next], rec, static_cast<std::size_t>(k));
      }
    }
  }
}

// sum = from + f·load (+ g·more), from = sum when null: one pass for two
// loads, each value summed in the loads' order; two values at a time so that
// the compiler pairs them.
void AddScaled(double* __restrict sum, const double* __restrict from, const double* __restrict load, double f,
               const double* __restrict more, double g, std::size_t n) {
  const double* base = from != nullptr ? from : sum;
  std::size_t i = 0;
  if (more != nullptr) {
    for (; i + 2 <= n; i += 2) {
      const double a = base[i] + f * load[i] + g * more[i];
      const double b = base[i + 1] + f * load[i + 1] + g * more[i + 1];
      sum[i] = a;
      sum[i + 1] = b;
    }
    for (; i < n; ++i) sum[i] = base[i] + f * load[i] + g * more[i];
    return;
  }
  for (; i + 2 <= n; i += 2) {
    const double a = base[i] + f * load[i];
    const double b = base[i + 1] + f * load[i + 1];
    sum[i] = a;
    sum[i + 1] = b;
  }
  for (; i < n; ++i) sum[i] = base[i] + f * load[i];
}

// The current combination's samples as the weighted sum of those of its
// loads, the group-free load first, then the groups in table order.
TSampleSums CombinedSamples(TGroupSolutions& s) {
  const TModelTables& m = Model();
  const std::size_t values = s.BaseSamples.size();
  s.Summed.resize(values);
  double* sum = s.Summed.data();
  const double* from = s.BaseSamples.data();
  const double* pending = nullptr;  // a load waiting for a second one
  double pendingFactor = 0;
  for (int g = 1; g <= m.GroupCount && static_cast<std::size_t>(g) <= s.GroupSamples.size(); ++g) {
    const double f = m.Group(g).Factor;
    const TSamples& load = s.GroupSamples[static_cast<std::size_t>(g - 1)];
    if (f == 0 || load.size() < values) continue;
    if (pending == nullptr) {
      pending = load.data();
      pendingFactor = f;
      continue;
    }
    AddScaled(sum, from, pending, pendingFactor, load.data(), f, values);
    from = nullptr;
    pending = nullptr;
  }
  if (pending != nullptr) {
    AddScaled(sum, from, pending, pendingFactor, nullptr, 0, values);
  } else if (from != nullptr) {
    std::copy(s.BaseSamples.begin(), s.BaseSamples.end(), s.Summed.begin());
  }
  return {sum, values / 3};
}

}  // namespace

void MergeCombinationResults(const TKombTag& tag) {
  TGroupSolutions outsideARun;
  Merge(outsideARun, tag, nullptr, false);
}

bool EvaluateCombination(TCombinationEvaluation& evaluation) {
  TModelTables& m = Model();
  TSolverState& state = SolverState();
  TGroupSolutions& sol = *evaluation.solutions_;
  const bool combining = sol.Options.CombineGroupSolutions && IsLinearRun();
  // In first order a combination has one solution: met again (another
  // criterion, another choice of alternatives), it adds nothing to the
  // envelopes, since every merge keeps a value only when it is strictly
  // beyond the one held. Solved each on its own, every one is merged.
  const bool keyed = sol.Options.CombineGroupSolutions && m.SecondOrder == 0;
  if (keyed) {
    const std::uint64_t key = (std::uint64_t{m.ActiveGroups} << 32) | m.MinFactorGroups;
    if (!sol.Merged.insert(key).second) return true;
  }
  const bool solved = combining ? SolveByCombining(sol)
                                : SolveLoadCase(state.MacierzRobocza, state.MacierzUkladu,
                                                keyed ? &sol.Cables : nullptr);
  // A candidate whose iterations the user stopped is merged with what they
  // reached, like any other.
  if (!solved) return false;
  m.ActiveGroups = (m.ActiveGroups & ~1u) | ((m.ActiveGroups & model::kXBit) ? 1u : 0u);
  m.MinFactorGroups = (m.MinFactorGroups & ~1u) | ((m.MinFactorGroups & model::kXBit) ? 1u : 0u);
  if (combining) {
    const TSampleSums samples = CombinedSamples(sol);
    Merge(sol, CurrentCombinationTag(), &samples, true);
  } else {
    Merge(sol, CurrentCombinationTag(), nullptr, keyed);
  }
  return true;
}

}  // namespace framecalc::analysis
