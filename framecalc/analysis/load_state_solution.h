#pragma once
// The static response of the frame to the current load state: the
// first-order system, tension-only cables switched off and on until their
// states hold, and, with second order on, the iteration with the bars'
// second-order terms (and imperfections) until the displacements settle.
// The results stay in the model tables: node displacements and resultants
// (the reactions), each bar's end-displacement sets and result segments, and
// each cable's state.
#include <cstdint>
#include <span>

#include "framecalc/analysis/band_matrix.h"

namespace framecalc::analysis {

// Texts of the failures.
// Text 1 "Za mało dostępnej pamięci." is model::kTextOutOfMemory.
inline constexpr std::uint16_t kTextNoEquilibrium = 266;     // "Brak równowagi układu. "
inline constexpr std::uint16_t kTextCables = 267;            // "Brak rozwiązania ze względu na cięgna. "
inline constexpr std::uint16_t kTextBadSupport = 268;        // "Złe podparcie lub za mała sztywność układu. "
inline constexpr std::uint16_t kTextSystemUnstable = 269;    // "Utrata stateczności układu. "

// Re-solutions for the cable states in one solution (the next one must
// leave every cable as it was).
inline constexpr int kCablePasses = 20;
inline constexpr double kCableElongationTolerance = 1e-10;
// Axial stiffness factor of a slack cable.
inline constexpr double kSlackCableFactor = 1e-6;
inline constexpr double kSecondOrderAccuracy = 0.0001;
// Iterations that turn the imperfections after the deflection.
inline constexpr int kImperfectionIterations = 20;
inline constexpr double kRotationLimit = 2;
// The second-order iteration has no cap of its own: it ends when it
// settles, when the user stops it (the results reached are kept as valid),
// or when its measure is no longer a number (text 268). A run for the DDE
// server, which nobody can stop, gives up after TSolverState::MaxIterations
// iterations (text 269), so a design program waiting for data gets none
// instead of waiting for ever.

// Solves the current load state on the working rows with the assembled rows
// of the bars; `failed` set when it failed (its message shown) or was
// stopped before a solution (no message). A stop after an iteration ends it
// with the results reached.
void SolveLoadCase(TBandMatrix& working, TBandMatrix& system, bool& failed);

// Switches every slack cable (user bars of constant section) on again in
// the assembled rows.
void ActivateCables(TBandMatrix& rows);

// Switches cables off that the solution shortens (beyond their free thermal
// elongation) and on that it stretches; `changed` when any switched.
void UpdateCableStates(TBandMatrix& rows, std::span<const double> solution, bool& changed);

// Whether the largest and smallest axial force along the cable add up to
// more than 1e-5.
bool CableInTension(int bar);

// Node displacements and the bars' end-displacement sets from the
// solution; `failed` with the first user node (and direction 1 X, 2 Y,
// 3 rotation) beyond the displacement limit.
void StoreSolution(std::span<const double> solution, bool& failed, int& node, int& dof);

// Adds the bar end forces to the node resultants (the reactions of the
// supported nodes).
void ComputeNodeResultants();

// The sub-bars' imperfections from their parents, then every bar's slope
// coefficients c0, c1 (zero without second order or imperfections).
void UpdateImperfections(int barCount, int barRecordCount);

// The displacement limit along X and Y: OgraniczeniePrzemieszczen per cent
// of WymiarUkladu.
double DisplacementLimit();

}  // namespace framecalc::analysis
