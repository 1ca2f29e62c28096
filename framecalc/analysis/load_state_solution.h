#pragma once
// The static response of the frame to the current load state: the
// first-order system, tension-only cables switched off and on until their
// states hold, and, with second order on, the iteration with the bars'
// second-order terms (and imperfections) until the displacements settle.
// The results stay in the model tables: node displacements and resultants
// (the reactions), each bar's end-displacement sets and result segments, and
// each cable's state.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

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

// The cable rule of every solver, between passes: a cable goes slack when
// the solution shortens it by more than the tolerance (its free thermal
// elongation taken off first) and pulls otherwise.
inline bool CablePulls(double elongation) { return !(elongation < -kCableElongationTolerance); }
// Sets a cable's state (1 pulling, 0 slack) by the rule; true when it
// changed.
inline bool UpdateCableState(std::uint8_t& pulling, double elongation) {
  const std::uint8_t pulls = CablePulls(elongation) ? 1 : 0;
  if (pulls == pulling) return false;
  pulling = pulls;
  return true;
}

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

// The most cables a correction takes: a state's small system grows with the
// cube of its switched cables.
inline constexpr std::size_t kMaxCorrectedCables = 100;

// For a run that solves many load states of one frame in first order: the
// rows with every cable taking part (supports added) factorised once, and
// each cable's displacements under a unit pair of forces along it. The rows
// of a state with slack cables differ from them by one term a switched
// cable, so a state is solved against the one factor with a correction of
// that rank instead of a factorisation of its own.
class TCableCorrection {
 public:
  // From the assembled rows with every cable on. False, and the plain path
  // stays, without cables, in second order, with a support whose penalty
  // comes from the rows, with more cables than the correction takes, or
  // when the rows cannot be factorised.
  [[nodiscard]] bool Prepare(const TBandMatrix& system);
  bool Ready() const { return ready_; }
  // Whether Prepare ran (a run prepares once, whatever the outcome).
  bool Tried() const { return tried_; }
  // Solves the rows of the cables' current stiffness (supports added) for
  // `load`, which holds the support terms already (ApplySupportLoads). False
  // when the correction cannot be trusted: `load` is then spoilt and the
  // caller solves plainly.
  [[nodiscard]] bool Solve(std::span<double> load);

 private:
  struct TCable {
    int Bar = 0;
    int X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;  // equations (1-based)
    double C = 0, S = 0;
    double Stiffness = 0;  // EA / L in the factorised rows
  };
  double Along(const TCable& cable, const double* x) const;

  bool ready_ = false;
  bool tried_ = false;
  int equations_ = 0;
  TBandMatrix factor_;
  std::vector<TCable> cables_;
  std::vector<double> unit_;      // per cable, the displacements (equations_ values)
  std::vector<double> coupling_;  // cable i's elongation under cable j's unit pair
  // Scratch of Solve.
  std::vector<int> switched_;
  std::vector<double> change_, small_, right_;
};

// Solves the current load state on the working rows with the assembled rows
// of the bars; false when it failed (its message shown) or was stopped
// before a solution (no message). A stop after an iteration ends it with the
// results reached. With a correction (first order), the cable passes solve
// against its factor, prepared at the first call. With a kept factor, the
// first-order passes reuse it while the rows are the same. `rowsAlike`: the
// working rows hold the assembled ones already (the caller has just copied
// them), so the first pass copies them again only when a cable was switched
// on.
[[nodiscard]] bool SolveLoadCase(TBandMatrix& working, TBandMatrix& system, TCableCorrection* correction = nullptr,
                                 TKeptFactor* kept = nullptr, bool rowsAlike = false);

// Switches every slack cable (user bars of constant section) on again in
// the assembled rows; true when one was switched.
bool ActivateCables(TBandMatrix& rows);

// Switches cables off that the solution shortens (beyond their free thermal
// elongation) and on that it stretches; true when any switched.
[[nodiscard]] bool UpdateCableStates(TBandMatrix& rows, std::span<const double> solution);

// Whether the largest and smallest axial force along the cable add up to
// more than 1e-5.
bool CableInTension(int bar);

// A user node and one of its directions: 1 X, 2 Y, 3 rotation.
struct TNodeDof {
  int Node = 0;
  int Dof = 0;
};

// Node displacements and the bars' end-displacement sets from the
// solution; the first user node (and direction) beyond the displacement
// limit, nothing when every one is within it.
[[nodiscard]] std::optional<TNodeDof> StoreSolution(std::span<const double> solution);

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
