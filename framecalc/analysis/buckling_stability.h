#pragma once
// Buckling lengths by the stability method: how stiffly the rest of the
// frame holds each bar's ends against rotation and sway, and the critical
// load of the bar on those elastic restraints by a Rayleigh–Ritz
// eigenproblem on five shape functions.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "framecalc/analysis/band_matrix.h"
#include "framecalc/analysis/buckling_records.h"

namespace framecalc::analysis {

// Coefficients of ξ⁰..ξ⁵ on 0..1.
using TPoly5 = std::array<double, 6>;

// The Ritz shape functions with their generalized coordinates: sway of the
// end node, rotation at the start, rotation at the end, curvature at the
// start, curvature at the end.
inline constexpr std::array<TPoly5, 5> kBucklingShapes = {{
    {0, 0, 0, 10, -15, 6},
    {0, 1, 0, -6, 8, -3},
    {0, 0, 0, -4, 7, -3},
    {0, 0, 0.5, -1.5, 1.5, -0.5},
    {0, 0, 0, 0.5, -1, 0.5},
}};

// Restraints treated as rigid, and flexibilities treated as free.
inline constexpr double kRigidRestraint = 1e20;
// wA, wB of a failed sway solution.
inline constexpr double kFailedDisplacement = 1e25;

// The integral of A·B from lower to upper.
double PolyProductIntegral(const TPoly5& a, const TPoly5& b, double lower, double upper);

using TMatrix5 = std::array<std::array<double, 5>, 5>;

// Cholesky factor L of the symmetric matrix m (order 1..5, m = L·Lᵀ), then
// its inverse: m receives L⁻¹ (lower triangle, zeros above). False when a
// pivot is not positive; m is then undefined.
[[nodiscard]] bool CholeskyInverse5(int order, TMatrix5& m);
// Jacobi rotations of the symmetric matrix c towards diagonal form; the
// columns of v (the identity on entry) receive the eigenvectors.
void JacobiEigen5(TMatrix5& c, TMatrix5& v);

// Writes rec.mu (three decimals, at least 0.5) and rec.shape for a bar with
// the rotational restraints ma, mb (per EI/L) and the sway restraint kv (per
// EI/L³). False, with μ 0 and a zero shape, when the bar with its restraints
// is a mechanism. The bar type does not enter: releases act through ma, mb.
[[nodiscard]] bool CalcBucklingCoefExact(int barType, TBucklingRec& rec, double ma, double kv, double mb);

// The factor on a bar's EI that takes its bending out of the frame while its
// restraints are measured.
inline constexpr double kBendingOff = 1e-10;

// Multiplies bar `bar`'s EI by `factor` in the assembled rows (MacierzUkladu):
// the bar is taken out and added again, for a bar of varying section each of
// its sub-bars; the bar itself keeps the scaled EI.
void ScaleBarBending(int bar, double factor);

class TBucklingFactor;

// How a run used the common factorisation: whether it was built, the unit
// loads solved on it and those it left to the other paths.
struct TBucklingFactorUse {
  bool Built = false;
  int Solved = 0;
  int Refused = 0;
  // Taken from the run before, not factorised again.
  bool Reused = false;
  // The records taken from those kept with the factor: nothing solved.
  bool RecordsKept = false;
};

// Parts of a run's state that only the run's own steps read: the analysed
// model's second-order terms worked out once, the factor of the bar whose
// unit loads are being solved, and the unit loads' buffers.
struct TPrecomputedTerms;
struct TBarFactor;
struct TUnitLoadBuffers;

// The state of one run of buckling lengths while it solves, a value the run
// owns and hands to every step that solves a unit load: the frame's common
// factor and the analysed model's terms when the run has them, the factor
// of the bar being measured, the unit loads' buffers, and what the run
// reports of its factor.
class TBucklingRun {
 public:
  TBucklingRun();
  ~TBucklingRun();
  TBucklingRun(const TBucklingRun&) = delete;
  TBucklingRun& operator=(const TBucklingRun&) = delete;

  // The common factor the unit loads are solved on, nullptr when none.
  TBucklingFactor* Factor = nullptr;
  // The analysed model's terms, nullptr when each unit load works them out.
  const TPrecomputedTerms* Terms = nullptr;
  // How the run used the common factor; nothing when it solved nothing
  // (it stopped before, or every record was valid).
  std::optional<TBucklingFactorUse> Use;

  TBarFactor& BarFactor() { return *barFactor_; }
  TUnitLoadBuffers& Buffers() { return *buffers_; }

 private:
  std::unique_ptr<TBarFactor> barFactor_;
  std::unique_ptr<TUnitLoadBuffers> buffers_;
};

// One solution of the frame for the load vector (equation e at index e-1):
// the assembled rows are copied into the working rows; with `remove` the
// second-order terms of the analysed model (waiting in the model copy) are
// added for every active bar but `bar`; with `hold` the translations of the
// equations |a| and |b| (X; Y follows) are held; a negative a (b) holds the
// rotation of the bar's start (end) when that end is rigid. Cables are
// switched until their states hold (at most 21 passes). On success the
// vector receives the displacements (inside a run, with the frame
// factorised once, those of the bar's end freedoms alone, the rest 0: a
// unit load at a bar's ends is read there); on failure it is left as it
// was and the result is false.
[[nodiscard]] bool SolveUnitLoad(TBucklingRun& run, bool remove, bool hold, int bar, std::span<double> vector,
                                 TBandMatrix& assembled, TBandMatrix& working, int b, int a);

// A pair of unit forces across bar `bar` at its two ends, solved as
// SolveUnitLoad does (`remove`) with the ends' rotations held, trying the
// translation holdings in `holdSigns` (+1 or -1 on both end equations) until
// one solves: the ends' displacements across the axis go into rec.wA and
// rec.wB and their difference is returned (kRigidRestraint, with
// kFailedDisplacement, when none solves). With cables the opposite pair is
// solved too and the larger difference kept. `work` is the solution vector.
double UnitSwayDifference(TBucklingRun& run, int bar, bool remove, std::span<const int> holdSigns,
                          bool cablesPresent, TBucklingRec& rec, std::vector<double>& work);

// ma, mb, kv, wA, wB, μ, shape and valid of one bar from the frame's
// restraints (text 310 when the bar with its restraints is a mechanism or
// μ > 100). Needs the prepared working model, the assembled rows in
// MacierzUkladu and the analysed model in the model copy.
void BucklingDataExact(TBucklingRun& run, int bar, TBucklingRec& rec, bool cablesPresent);

// How a run of buckling lengths solves its unit loads; the defaults are the
// fast paths, the others are there for tests and benchmarks to compare.
struct TBucklingOptions {
  // The analysed model's second-order terms worked out once for the run,
  // rather than for every unit load.
  bool PrecomputeTerms = true;
  // Either method factorises the frame's rows once and solves each bar's
  // unit loads in a few coordinates, rather than factorising for each bar
  // (the stability method with its terms worked out once) or for each unit
  // load. The stability method does so only with its terms worked out once.
  bool CommonFactor = true;
};

// Fills the records first..last of DlugosciWyboczeniowe that are not valid
// (the static analysis first when its results are not valid). False when
// the static analysis or a preparation step failed, or the user stopped the
// run (the table is then freed), or another analysis is running. Runs on
// `tables` (the windows pass model::Model()). A caller that asks for one
// bar after another passes `kept`, the factor it keeps from run to run.
[[nodiscard]] bool CalcBucklingLengths(model::TModelTables& tables, int first, int last,
                                       TBucklingFactor* kept = nullptr, const TBucklingOptions& options = {});
// The same, with how the run used the common factor into `use` (nothing
// built when the run solved nothing).
[[nodiscard]] bool CalcBucklingLengths(model::TModelTables& tables, int first, int last, TBucklingFactor* kept,
                                       const TBucklingOptions& options, TBucklingFactorUse& use);

// Served as "DlugoscWyb" for bar n: the 113 bytes of its record, computed
// first when missing; nothing for a cable, a failed bar or a failed run.
std::optional<std::vector<std::uint8_t>> DlugoscWybItem(int bar);

// Shared by both runs.
// The options a run changes, put back on every exit.
struct TRememberedOptions {
  std::uint8_t SecondOrder = 0;
  std::uint8_t SelfWeight = 0;
  std::uint8_t Settlements = 0;
  std::uint32_t ActiveGroups = 0;
  static TRememberedOptions Take();
  void Restore() const;
  // No loads, first order, no settlements: the unit-load solutions.
  static void ClearForUnitLoads();
};
bool CablesPresent();

// One run of buckling lengths, the method its parameter.
struct TBucklingMethod {
  // The stability method works on the analysed model: the static analysis
  // runs first when its results are not valid (and again at the end, to put
  // the static results back); the code formulas need none.
  bool UsesAnalysedModel = false;
  // Between the bar stiffnesses and the assembly, when given.
  std::function<void()> BeforeAssembly;
  // The record of one bar that is not a cable, solved in the run's state.
  std::function<void(TBucklingRun& run, int bar, TBucklingRec& rec, bool cablesPresent)> BarData;
};
// Fills the records first..last of `table` that are not valid. False when
// another analysis runs, the static analysis or a preparation step failed,
// or the user stopped the run (the table is then freed). The frame's
// factorisation is built in `kept` when given (and taken again while the
// rows are the same), else in a factor of the run's own. How the run used
// it goes into `use` (nothing built when the run solved nothing).
[[nodiscard]] bool RunBucklingLengths(std::unique_ptr<TBucklingTable>& table, const TBucklingMethod& method, int first,
                                      int last, TBucklingFactor* kept, const TBucklingOptions& options,
                                      TBucklingFactorUse& use);
void ShowBucklingProgress(int last, int first);
[[nodiscard]] bool NextBucklingBar(int bar, int last, int first);
void CloseBucklingProgress();
void SetCableRecord(TBucklingRec& rec);

}  // namespace framecalc::analysis
