#pragma once
// The model block that the second-generation design programs build their
// copy of the frame from: the whole model with the static results of the
// current load case, the load groups with their working factors, and every
// bar's loads and result polynomials (DDE items "Dane32" and "Dane32_char").
// Also the fourth value of "JednostkoweMomenty": the work of the rest of
// the frame under a unit force on one bar.
//
// Block layout, little-endian, no padding:
//   int32 total length (this field included), int32 BarCount,
//   int32 BarRecordCount, BarRecordCount × 285-byte bar records,
//   int32 NodeCount, int32 NodeRecordCount, per node the 69-byte node
//   record followed by the 75-byte support record when it has a support,
//   int32 UsedGroups, int32 ActiveGroups, int32 MinFactorGroups,
//   byte SelfWeight, byte SecondOrder, byte CombinationResultsValid,
//   int32 SubBarsPerTaperedBar, byte group count G, G × 65-byte groups,
//   per bar record: int32 load count + 43-byte load heads, int32 segment
//   count + 100-byte segments, int32 interval count + 80-byte intervals.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "framecalc/model/model_tables.h"

namespace framecalc::analysis {

// DDE request items served from here.
inline constexpr const char* kItemModelBlock = "Dane32";
inline constexpr const char* kItemModelBlockCharacteristic = "Dane32_char";

// Sizes of the parts of the block.
inline constexpr std::size_t kModelBlockBarSize = 285;
inline constexpr std::size_t kModelBlockNodeSize = 69;
inline constexpr std::size_t kModelBlockSupportSize = 75;
inline constexpr std::size_t kModelBlockGroupSize = 65;
inline constexpr std::size_t kModelBlockLoadSize = 43;
inline constexpr std::size_t kModelBlockSegmentSize = 100;
inline constexpr std::size_t kModelBlockIntervalSize = 80;

using TModelBlock = std::vector<std::uint8_t>;

// The block of the tables in use (the live ones, or the backup copy while
// it is swapped in), as they stand. Recomputes the group factors for the
// current group sets and options first.
TModelBlock PackModelData();

// "Dane32": the block of the model solved for the current load case and
// options; runs the static analysis first when its results are not valid.
// Nothing when the analysis fails or leaves no valid results, or while
// another analysis runs.
[[nodiscard]] std::optional<TModelBlock> ServeModelBlock();

// "Dane32_char": the block of a copy of the model solved with
// characteristic loads; the user's tables, their results and the
// design-loads option are left as they were, whatever happens. Nothing
// when the analysis of the copy fails, or while another analysis runs.
[[nodiscard]] std::optional<TModelBlock> ServeCharacteristicModelBlock();

// Σ c[k]·x^k for k = 0..degree (degree 0 to 3), by Horner's rule.
double EvalPolynomial(int degree, std::span<const double> c, double x);

// ∫ P(x)·Q(x) dx from x0 to x1 by 8-point Gauss–Legendre quadrature (exact
// for products up to degree 15). P and Q as for EvalPolynomial.
double GaussProductIntegral(int degreeP, std::span<const double> p, int degreeQ, std::span<const double> q,
                            double x1, double x0);

// The work of the current results (the design program's load case) on the
// results in the backup tables (a unit force on bar b), over every bar
// record other than b and b's sub-bars that is active and of constant
// section: Σ ∫ m·Mu / (EI·reduction) + ∫ N0·Nu / EA, m the chord of the
// current moment line, N0 the current axial force at the bar's start, EI,
// reduction and EA those of the current bar. 0 without a backup copy.
double UnitLoadWorkIntegral(int b);
// The same with the unit force's results in `unit` (a bar table of another
// model: the design server solves the unit force on a copy of its own).
double UnitLoadWorkIntegral(const model::TBarTable& unit, int b);

}  // namespace framecalc::analysis
