#pragma once
// Buckling lengths by the code formulas: end restraints from the stiffness
// of the bars joined at each end, sway from a unit-load solution of the
// frame. Steel bars take μ from the stability method's Ritz solution, concrete
// bars from the code's closed formulas.
#include <cstdint>
#include <optional>
#include <vector>

#include "framecalc/analysis/buckling_records.h"
#include "framecalc/analysis/buckling_stability.h"

namespace framecalc::analysis {

class TBucklingFactor;

// A sway stiffness above this (per EI/L³ of the bar) means a braced frame.
inline constexpr double kBracedSwayStiffness = 11;
// Highest steel end restraint ma, mb.
inline constexpr double kSteelRestraintCap = 28.0 / 3;
// Steel restraints both below this count as a pinned-pinned, braced bar.
inline constexpr double kSteelPinnedRestraint = 0.04;
// A concrete bar's end restrained by a fixed support.
inline constexpr double kFixedBeamStiffness = 1e20;
// |sin| of the angle between two bars up to which the other bar is a column.
inline constexpr double kParallelBarTolerance = 0.05;

// μ by the closed formulas from kA = ma/4, kB = mb/4 and the sway stiffness
// kv; the bar type is not used. Always true.
bool CalcBucklingCoefPN(int barType, TBucklingRec& rec, double ma, double kv, double mb);

// Whether `node` of the model (1-based) has a support, and one that holds
// its rotation.
bool NodeHasSupport(int node);
bool NodeHeldAgainstRotation(int node);

// Whether bar `bar`'s end at `node` is released (a hinge or a cable end).
bool BarEndReleased(int bar, int node);

// The steel restraint sum S of bar `bar` at its end node `node` (start or
// end): Σ factor·EI_h/L_h over the adjacent bars, factor by whether the frame
// is braced (kv > 11) and whether h is held at its far end; plus EI/L of the
// bar itself at a support that holds the rotation.
double SteelRestraintSum(int bar, int node, double kv);
// From the sway stiffness kv: ma, mb and the final kv of a steel bar, then μ
// and the shape (CalcBucklingCoefExact); valid when that succeeds.
void SteelBucklingFromRestraints(int bar, double kv, TBucklingRec& rec);

// The concrete column and beam sums T and O of bar `bar` at its end `node`.
void ConcreteRestraintSums(int bar, int node, double& columns, double& beams);
// From the sway stiffness kv: ma, mb and the final kv of a concrete bar, then
// μ (CalcBucklingCoefPN); always valid. The shape stays as it was.
void ConcreteBucklingFromRestraints(int bar, double kv, TBucklingRec& rec);

// The material kind of the section at the bar's start (0 without one).
std::uint8_t BarMaterialKind(int bar);

// Fills the records first..last of DlugosciWyboczeniowePN that are not
// valid: steel (kind 1) and concrete (kinds 2, 5) bars; other materials and
// cables get no valid record. Needs no static solution; works on a working
// copy of the model (EA × 1000), so the user's tables and results stay as
// they were. False when a preparation step failed or the user stopped the
// run (the table is then freed), or another analysis is running. Runs on
// `tables` (the windows pass model::Model()). A caller that asks for one
// bar after another passes `kept`, the factor it keeps from run to run; the
// first run on a frame keeps every bar's record with it (the table gets
// those asked for alone), and a later run on the same frame takes its
// records from there without preparing the frame again.
[[nodiscard]] bool CalcBucklingLengthsPN(model::TModelTables& tables, int first, int last,
                                         TBucklingFactor* kept = nullptr, const TBucklingOptions& options = {});
// The same, with how the run used the common factor into `use` (nothing
// built when the run solved nothing).
[[nodiscard]] bool CalcBucklingLengthsPN(model::TModelTables& tables, int first, int last, TBucklingFactor* kept,
                                         const TBucklingOptions& options, TBucklingFactorUse& use);

// Served as "PNDlugoscWyb" for bar n.
std::optional<std::vector<std::uint8_t>> PNDlugoscWybItem(int bar);

}  // namespace framecalc::analysis
