/*
 * Packs the bars, nodes, load groups and results into one byte block for the design programs, and
 * integrates the work of the solved bar forces on unit-load states. One server function packs the
 * live tables, solving them first if their results are not valid; the other solves and packs a
 * private copy with DesignLoads at 0. Both refuse while an analysis runs and return nothing when
 * no valid results come out. The work integral stands apart: it pairs the current forces with a
 * second bar table, segment by segment.
 */
#include "framecalc/analysis/model_block.h"

#include <algorithm>
#include <array>
#include <memory>

#include "framecalc/analysis/solver_state.h"
#include "framecalc/analysis/static_analysis.h"
#include "framecalc/model/bar_results.h"
#include "framecalc/model/load_groups.h"
#include "framecalc/model/model_records.h"
#include "framecalc/model/model_tables.h"
#include "platform/core/binary_stream.h"

namespace framecalc::analysis {

namespace {

using model::Model;
using model::TModelTables;
using model::TPretRec;

// Puts a value back when the scope ends, whatever way it ends.
template <typename T>
class TRestore {
 public:
  explicit TRestore(T& ref) : ref_(ref), old_(ref) {}
  TRestore(T& ref, T value) : ref_(ref), old_(ref) { ref_ = value; }
  ~TRestore() { ref_ = old_; }
  // A second copy would write the old value back once more, over whatever was set in between.
  TRestore(const TRestore&) = delete;
  TRestore& operator=(const TRestore&) = delete;

 private:
  T& ref_;
  T old_;
};

// The first part of a load record, as far as the design programs read it.
void WriteLoadHead(platform::BinaryWriter& w, const model::TObcPretaRec& load) {
  w.U8(load.Kind);
  w.F64(load.Ao);
  w.F64(load.Bo);
  w.U8(static_cast<std::uint8_t>(load.Group));
  w.F64(load.P1);
  w.F64(load.P2);
  w.F64(load.Angle);
  w.U8(load.Option);
}

void WriteBarLists(platform::BinaryWriter& w, const TPretRec& bar) {
  w.I32(static_cast<std::int32_t>(bar.Loads.size()));
  for (const model::TObcPretaRec& load : bar.Loads) WriteLoadHead(w, load);
  w.I32(static_cast<std::int32_t>(bar.Segments.size()));
  for (std::size_t i = 0; i < bar.Segments.size(); ++i) {
    // The flag tells whether another segment follows: three segments are written with true, true,
    // false.
    model::WritePrzedzialRec(w, bar.Segments[i], i + 1 < bar.Segments.size());
  }
  // The count written is the capped one, so it matches the records that follow it.
  const std::size_t intervals = std::min<std::size_t>(bar.LoadIntervals.size(), model::kLoadIntervalSlots);
  w.I32(static_cast<std::int32_t>(intervals));
  for (std::size_t k = 0; k < intervals; ++k) model::WriteObcPrzedzialRec(w, bar.LoadIntervals[k]);
}

// The design program asks again when it gets nothing; a request arriving
// while a run owns the tables must not touch them.
bool AnotherAnalysisRuns() { return SolverState().AnalysisRunning; }

}  // namespace

TModelBlock PackModelData() {
  TModelTables& m = Model();
  const int bars = std::clamp(m.BarRecordCount, 0, model::kMaxBars);
  const int nodes = std::clamp(m.NodeRecordCount, 0, model::kMaxNodes);
  const int groups = std::min<int>(m.GroupCount, model::kMaxGroups);

  platform::BufferWriter w;
  w.I32(0);  // the length, once known
  w.I32(m.BarCount);
  w.I32(bars);
  for (int n = 1; n <= bars; ++n) model::WritePretRec(w, m.Bar(n));
  w.I32(m.NodeCount);
  w.I32(nodes);
  for (int n = 1; n <= nodes; ++n) {
    const model::TWezelRec& node = m.Node(n);
    model::WriteWezelRec(w, node);
    if (node.Support) model::WritePodporaRec(w, *node.Support);
  }

  // The group records carry the factors of the load case being sent.
  model::ComputeGroupFactors();
  w.U32(m.UsedGroups);
  w.U32(m.ActiveGroups);
  w.U32(m.MinFactorGroups);
  w.U8(m.SelfWeight);
  w.U8(m.SecondOrder);
  w.U8(m.CombinationResultsValid);
  w.I32(m.SubBarsPerTaperedBar);
  w.U8(static_cast<std::uint8_t>(groups));
  for (int i = 1; i <= groups; ++i) model::WriteGrupaObcRec(w, m.Group(i));

  // The lists of varying length come after all the other records, in the same bar order, each led
  // by its own count.
  for (int n = 1; n <= bars; ++n) WriteBarLists(w, m.Bar(n));

  TModelBlock block = w.Take();
  const auto length = static_cast<std::uint32_t>(block.size());
  // The length goes in low byte first and includes these four bytes: a block of 300 bytes starts
  // 44, 1, 0, 0.
  for (std::size_t i = 0; i < 4; ++i) block[i] = static_cast<std::uint8_t>(length >> (8 * i));
  return block;
}

std::optional<TModelBlock> ServeModelBlock() {
  if (AnotherAnalysisRuns()) return std::nullopt;
  TRestore<bool> dde(SolverState().ObliczeniaDDE, true);
  // Valid results are sent as they stand. After a run the validity is asked again, because a run
  // that reports success is not taken as proof of usable results.
  if (!StaticResultsValid() && (!RunStaticAnalysis(model::Model()) || !StaticResultsValid())) return std::nullopt;
  return PackModelData();
}

std::optional<TModelBlock> ServeCharacteristicModelBlock() {
  if (AnotherAnalysisRuns()) return std::nullopt;
  TRestore<bool> dde(SolverState().ObliczeniaDDE, true);
  // Solved on a copy of its own: the user's tables, results and options
  // are not touched, whatever happens.
  const std::unique_ptr<TModelTables> copy = model::CopyModelTables(Model());
  copy->DesignLoads = 0;
  // PackModelData and StaticResultsValid take no table argument, so the copy has to stay the model
  // in use until the block is built. Declared after the copy, this guard ends before the copy is
  // freed.
  const model::TModelInUse inUse(*copy);
  if (!RunStaticAnalysis(*copy) || !StaticResultsValid()) return std::nullopt;
  return PackModelData();
}

double EvalPolynomial(int degree, std::span<const double> c, double x) {
  double v = 0;
  // Horner's scheme, with c[k] the coefficient of x to the power k: for c = {1, 2, 3} and x = 2, v
  // goes 3, 8, 17. A degree beyond the coefficients is cut to the last one; c must hold at least
  // one.
  for (int k = std::clamp(degree, 0, static_cast<int>(c.size()) - 1); k >= 0; --k) {
    v = v * x + c[static_cast<std::size_t>(k)];
  }
  return v;
}

double GaussProductIntegral(int degreeP, std::span<const double> p, int degreeQ, std::span<const double> q,
                            double x1, double x0) {
  static constexpr std::array<double, 4> kNodes{0.183434642495650, 0.525532409916329, 0.796666477413627,
                                                0.960289856497536};
  static constexpr std::array<double, 4> kWeights{0.362683783378362, 0.313706645877887, 0.222381034453374,
                                                  0.101228536290376};
  // The upper limit comes first in the parameters, and swapping the two flips the sign. Four
  // mirrored node pairs make the eight-point Gauss-Legendre rule, exact up to degree 15 apart from
  // rounding, while the products formed below reach degree 4 at most.
  const double half = (x1 - x0) / 2;
  const double mid = (x1 + x0) / 2;
  double sum = 0;
  for (std::size_t i = 0; i < kNodes.size(); ++i) {
    for (double side : {-1.0, 1.0}) {
      const double x = mid + side * half * kNodes[i];
      sum += kWeights[i] * EvalPolynomial(degreeP, p, x) * EvalPolynomial(degreeQ, q, x);
    }
  }
  return sum * half;
}

double UnitLoadWorkIntegral(int b) {
  const TModelTables& m = Model();
  // Without a kept bar table the result is 0.
  return m.BarTableCopy ? UnitLoadWorkIntegral(*m.BarTableCopy, b) : 0;
}

double UnitLoadWorkIntegral(const model::TBarTable& units, int b) {
  const TModelTables& m = Model();
  const int bars = std::clamp(m.BarRecordCount, 0, model::kMaxBars);
  double sum = 0;
  for (int i = 1; i <= bars; ++i) {
    const TPretRec& bar = m.Bar(i);
    // Bar b and the bars linked to it add nothing, nor do bars with differing end sections or
    // without results.
    if (i == b || bar.Link == b || bar.SectionA != bar.SectionB || bar.HasResults == 0) continue;
    const double m0 = model::BarValueAt(model::BarMomentAt, i, -1, 0);
    const double mL = model::BarValueAt(model::BarMomentAt, i, 1, bar.Length);
    // The moment is taken as the straight line between its end values: 10 and 4 over a length of 3
    // give {10, -2}. A bar of zero length gets slope 0 instead of a division by zero.
    const std::array<double, 2> moment{m0, bar.Length != 0 ? (mL - m0) / bar.Length : 0.0};
    const std::array<double, 1> axial{model::BarValueAt(model::BarAxialAt, i, -1, 0)};

    // Bars are paired by position, so the unit table must keep the numbering of the current model
    // and reach its last bar.
    const TPretRec& unit = units[static_cast<std::size_t>(i - 1)];
    for (const model::TPrzedzialRec& s : unit.Segments) {
      // These are the coefficients of the second derivative of the deflection polynomial, segment
      // and end-displacement parts together; the x^4 term, for one, leaves 12·C[4]·x². The axial
      // line below is the first derivative in the same way.
      const std::array<double, 4> mu{2 * (s.C[2] + unit.W1[2]), 6 * (s.C[3] + unit.W1[3]), 12 * s.C[4],
                                     20 * s.C[5]};
      const std::array<double, 3> nu{s.A[1] + unit.U1[1], 2 * s.A[2], 3 * s.A[3]};
      sum += GaussProductIntegral(1, moment, 3, mu, s.XTo, s.XFrom) / bar.EJ / bar.EJReduction;
      sum += GaussProductIntegral(0, axial, 2, nu, s.XTo, s.XFrom) / bar.EA;
    }
  }
  return sum;
}

}  // namespace framecalc::analysis
