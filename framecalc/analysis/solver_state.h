#pragma once
// The state every analysis run works on: the two band matrices, the element
// work matrices of the second-order bars, the stop request, the progress
// dialog, and the check between passes that lets the user stop a long run.
// The windows of a run (progress dialog, disabled main window, wait cursor,
// message 1127) are reached through TAnalysisHost, which the UI installs; the
// default host does nothing, so the solver runs without a display.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "framecalc/analysis/band_matrix.h"
#include "framecalc/kernel/model_change_flags.h"

namespace framecalc::model {
enum class TEmergencySave;  // framecalc/model/task_copy.h
}  // namespace framecalc::model

namespace framecalc::analysis {

// Texts of the stop questions and their captions.
inline constexpr std::uint16_t kTextStopCalculation = 276;  // "Przerwać obliczenia ?"
inline constexpr std::uint16_t kTextStopIterations = 277;   // "Przerwać iteracje ?"

// Controls of the progress templates.
inline constexpr int kProgressIteration = 111;
inline constexpr int kProgressAccuracy = 112;
inline constexpr int kProgressItem = 113;
inline constexpr int kProgressTotal = 114;
inline constexpr int kProgressStopButton = 160;  // "Przerwij"


// The internal degrees of freedom of the largest bar (five load intervals).
inline constexpr int kElementDofs = 28;
// A 28 × 28 element work matrix, row-major.
using TElementMatrix = std::array<double, kElementDofs * kElementDofs>;
inline double& ElementAt(TElementMatrix& m, int i, int j) {
  return m[static_cast<std::size_t>((i - 1) * kElementDofs + (j - 1))];
}
inline double ElementAt(const TElementMatrix& m, int i, int j) {
  return m[static_cast<std::size_t>((i - 1) * kElementDofs + (j - 1))];
}

// The progress dialog of a run ("Calc_II", "Calc_SK", "Komb_I", "Komb_II",
// "Calc_Nosnosc"). Its stop button sets PrzerwanieObliczen. This one shows
// nothing; the UI's dialog derives from it.
class TStanOblicz {
 public:
  virtual ~TStanOblicz() = default;
  // The text of control 111..114.
  virtual void SetItemText(int id, const std::string& text);
};

// What a run needs of the windows. Every operation does nothing by default.
class TAnalysisHost {
 public:
  virtual ~TAnalysisHost() = default;
  // A progress dialog built from the template, shown modeless (by default
  // one that shows nothing).
  virtual std::unique_ptr<TStanOblicz> CreateProgress(const std::string& templateName);
  // Disables the window that was active when the run started, and back.
  virtual void DisableActiveWindow() {}
  virtual void EnableActiveWindow() {}
  virtual void ShowWaitCursor() {}
  virtual void RestoreCursor() {}
  // Lets pending input arrive (the stop button, Enter).
  virtual void ProcessEvents() {}
  // Message 1127 to the main window.
  virtual void PostModelChanged(std::uint32_t wParam, std::uint32_t lParam);
  // The task's emergency copy before an analysis (NotDue by default).
  [[nodiscard]] virtual model::TEmergencySave EmergencySave();
};

// The emergency copy before a run. A copy that fails has its line in the
// message journal and stays not current, so the next tick tries again; the
// run goes on, since the model in memory is whole.
void EmergencySaveBeforeRun(TAnalysisHost& host);

// Installs the host (not owned; nullptr: the default) and returns the
// previous one.
TAnalysisHost* SetAnalysisHost(TAnalysisHost* host);
TAnalysisHost& AnalysisHost();

struct TSolverState {
  TBandMatrix MacierzRobocza;  // supports applied, factorised in place
  TBandMatrix MacierzUkladu;   // the bars with the current cable states
  double WymiarUkladu = 0;
  // The element work matrices of the second-order bars; none at start.
  std::unique_ptr<TElementMatrix> ElementMatrix1;
  std::unique_ptr<TElementMatrix> ElementMatrix2;
  bool PrzerwanieObliczen = false;
  bool ObliczeniaDDE = false;
  std::unique_ptr<TStanOblicz> StanObliczen;
  // Set while an analysis runs: a request arriving meanwhile is refused.
  bool AnalysisRunning = false;
  // The cap of the second-order iterations of a run for the DDE server
  // (lowered by tests).
  int MaxIterations = 300;
};

TSolverState& SolverState();
// Back to the start-up state (tests).
void ResetSolverState();

// Whether the static results in the model tables may be used as valid
// (WynikiAktualne).
bool StaticResultsValid();

// Between passes of a long run: lets input arrive, and when a stop was
// requested (the stop button, Enter or Esc) asks the question under the
// caption. True: go on. Runs for the DDE server never stop.
[[nodiscard]] bool ContinueCalculation(std::uint16_t question, std::uint16_t caption);

// Frees the rows of both band matrices.
void FreeMatrixRows();

// The message of a run that a range error ended (a model that breaks the
// tables' bounds, such as a bar on a node past the node count).
inline constexpr const char* kTextInconsistentModel = "Niespójne dane układu - obliczenia przerwane.";
// Ends such a run as a failed one: its progress dialog, disabled window,
// rows and cursor given back, the static results invalid, the message shown
// (not in a run for the design programs) and, when `post`, message 1127 with
// the failure flag.
void EndRunAfterRangeError(bool post = true);

// Allocates each element work matrix that is missing; frees both.
void AllocateElementMatrices();
void FreeElementMatrices();

// 2^n (1 for n = 0).
std::int32_t PowerOfTwo(std::uint8_t n);

// Refuses a second analysis while one runs (a design program's request
// arriving during a run): Acquired() is false then and the guard does
// nothing; otherwise it marks the run until it goes out of scope.
class TAnalysisGuard {
 public:
  TAnalysisGuard();
  ~TAnalysisGuard();
  TAnalysisGuard(const TAnalysisGuard&) = delete;
  TAnalysisGuard& operator=(const TAnalysisGuard&) = delete;
  bool Acquired() const { return acquired_; }

 private:
  bool acquired_ = false;
};

}  // namespace framecalc::analysis
