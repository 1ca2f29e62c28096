/*
 * Keeps the single solver state and the host through which a run reaches the windows, and offers
 * the steps shared by runs: asking whether to stop, ending after a range error, and managing the
 * work matrices. The state is created on first use, and callers work on it by reference.
 * TAnalysisGuard marks a run in that same state.
 */
#include "framecalc/analysis/solver_state.h"

#include "framecalc/analysis/model_preparation.h"

#include "framecalc/kernel/message_box.h"
#include "framecalc/kernel/model_change_flags.h"
#include "framecalc/kernel/resource_text.h"
#include "framecalc/model/model_tables.h"
#include "framecalc/model/task_copy.h"
#include "platform/core/key_state.h"

namespace framecalc::analysis {

namespace {

TAnalysisHost& DefaultHost() {
  static TAnalysisHost host;
  return host;
}

TAnalysisHost* g_host = nullptr;

// Replacing the pointer destroys the old state, so references taken from SolverState() before a
// reset must not be used after it.
std::unique_ptr<TSolverState>& StatePtr() {
  static std::unique_ptr<TSolverState> state = std::make_unique<TSolverState>();
  return state;
}

}  // namespace

void TStanOblicz::SetItemText(int, const std::string&) {}

std::unique_ptr<TStanOblicz> TAnalysisHost::CreateProgress(const std::string&) {
  return std::make_unique<TStanOblicz>();
}

void TAnalysisHost::PostModelChanged(std::uint32_t, std::uint32_t) {}

model::TEmergencySave TAnalysisHost::EmergencySave() { return model::TEmergencySave::NotDue; }

void EmergencySaveBeforeRun(TAnalysisHost& host) {
  // A failure is journalled by the save and leaves the copy due for the next
  // tick; the run needs nothing from the copy.
  static_cast<void>(host.EmergencySave());
}

TAnalysisHost* SetAnalysisHost(TAnalysisHost* host) {
  TAnalysisHost* previous = g_host;
  g_host = host;
  return previous;
}

// Looked up on each call, so a newly installed host takes effect at once.
TAnalysisHost& AnalysisHost() { return g_host != nullptr ? *g_host : DefaultHost(); }

TSolverState& SolverState() { return *StatePtr(); }

void ResetSolverState() { StatePtr() = std::make_unique<TSolverState>(); }

bool StaticResultsValid() { return model::Model().ResultsValid != 0; }

bool ContinueCalculation(std::uint16_t question, std::uint16_t caption) {
  TSolverState& s = SolverState();
  if (s.ObliczeniaDDE) return true;
  TAnalysisHost& host = AnalysisHost();
  // Must precede the test of the flag, because the stop button sets it while events are handled.
  host.ProcessEvents();
  if (platform::EscapePressed()) s.PrzerwanieObliczen = true;
  bool goOn = true;
  if (s.PrzerwanieObliczen) {
    const int answer = kernel::ShowMessageBox(kernel::ResText2(caption), kernel::ResText(question),
                                              kernel::kMbYesNo | kernel::kMbIconQuestion);
    if (answer == kernel::kIdYes) {
      goOn = false;
    } else {
      // Cleared after a refusal, or the question would return on every pass. After a yes the flag
      // stays set.
      s.PrzerwanieObliczen = false;
    }
  }
  host.ShowWaitCursor();
  return goOn;
}

void EndRunAfterRangeError(bool post) {
  TSolverState& s = SolverState();
  TAnalysisHost& host = AnalysisHost();
  // The dialog goes and the window is enabled again before the message box opens.
  s.StanObliczen.reset();
  host.EnableActiveWindow();
  FreeMatrixRows();
  FreeElementMatrices();
  model::Model().ResultsValid = 0;
  host.RestoreCursor();
  if (!s.ObliczeniaDDE)
    kernel::ShowMessageBox(kernel::ResText2(kTextCalcCaption), kTextInconsistentModel,
                           kernel::kMbOk | kernel::kMbIconError);
  // Sent last, when the results are already marked invalid, and also in a run that shows no
  // message.
  if (post) host.PostModelChanged(0, kernel::kChangeAnalysisFailed);
}

void FreeMatrixRows() {
  TSolverState& s = SolverState();
  s.MacierzRobocza.Free();
  s.MacierzUkladu.Free();
}

void AllocateElementMatrices() {
  TSolverState& s = SolverState();
  if (!s.ElementMatrix1) s.ElementMatrix1 = std::make_unique<TElementMatrix>();
  if (!s.ElementMatrix2) s.ElementMatrix2 = std::make_unique<TElementMatrix>();
}

void FreeElementMatrices() {
  TSolverState& s = SolverState();
  s.ElementMatrix1.reset();
  s.ElementMatrix2.reset();
}

// 2^31 does not fit a signed 32-bit value, so n from 31 up gives 0; n = 30 gives 1073741824.
std::int32_t PowerOfTwo(std::uint8_t n) { return n >= 31 ? 0 : std::int32_t{1} << n; }

TAnalysisGuard::TAnalysisGuard() {
  TSolverState& s = SolverState();
  if (s.AnalysisRunning) return;
  s.AnalysisRunning = true;
  acquired_ = true;
}

TAnalysisGuard::~TAnalysisGuard() {
  // A refused guard leaves the flag alone, since it belongs to the run still in progress.
  if (acquired_) SolverState().AnalysisRunning = false;
}

}  // namespace framecalc::analysis
