/*
 * Turns a result command into an open result window: the combinations flag picks the envelope or
 * the per-case classes and the command picks the kind. Both branches end in OpenResultOf, which
 * gets the window class as its template argument and a readiness check that may start a
 * calculation. A window is handed back only when that check succeeds, so callers must expect null.
 */
#include "framecalc/kernel/session_state.h"
#include "framecalc/results/ui/result_commands.h"

#include <QMdiArea>
#include <QMdiSubWindow>

#include "framecalc/analysis/combinations.h"
#include "framecalc/analysis/static_analysis.h"
#include "framecalc/kernel/ui/mdi_child_open.h"
#include "framecalc/model/model_tables.h"
#include "framecalc/results/ui/case_displacements_window.h"
#include "framecalc/results/ui/case_forces_window.h"
#include "framecalc/results/ui/case_reactions_window.h"
#include "framecalc/results/ui/case_stresses_window.h"
#include "framecalc/results/ui/envelope/envelope_combinations.h"
#include "framecalc/results/ui/envelope/envelope_deformations_window.h"
#include "framecalc/results/ui/envelope/envelope_forces_window.h"
#include "framecalc/results/ui/envelope/envelope_reactions_window.h"
#include "framecalc/results/ui/envelope/envelope_stresses_window.h"

namespace framecalc::results {

namespace {

// The order of the two tests matters: the static analysis runs only when the model's flag says
// that its results are not valid.
bool PerCaseResultsReady() {
  return model::Model().ResultsValid != 0 || analysis::RunStaticAnalysis(model::Model());
}

// The usability test is made again after the run, since a run that reports success must also leave
// results that fit the model.
bool CombinationResultsReady() {
  if (envelope::CombinationResultsUsable()) return true;
  // Results of another model (a stale side file) are not shown: run again.
  model::Model().CombinationResultsValid = 0;
  return analysis::RunCombinations(model::Model()) && envelope::CombinationResultsUsable();
}

template <class W>
QWidget* OpenResultOf(QMdiArea* area, bool (*ready)()) {
  // The open window is looked up before the results are checked, so that it can be closed when
  // they cannot be made valid.
  if (W* existing = kernel::RaiseMdiChild<W>(area)) {
    if (ready()) return existing;
    existing->close();
    if (existing->parentWidget() != nullptr) existing->parentWidget()->close();
    return nullptr;
  }
  if (!ready()) return nullptr;
  // The window constructors read the results at once, for example for the diagram scale, which is
  // why ready() has to come first.
  auto* window = new W(nullptr);
  kernel::AddMdiChild(area, window);
  return window;
}

}  // namespace

QWidget* OpenResultWindow(QMdiArea* area, int command, bool combinations) {
  // Without bars the call ends here, before any readiness check could start an analysis.
  if (area == nullptr || model::Model().BarCount == 0) return nullptr;
  if (combinations) {
    switch (command) {
      case kCmResultStresses:
        return OpenResultOf<envelope::TOknoNaprezK>(area, CombinationResultsReady);
      case kCmResultForces:
        return OpenResultOf<envelope::TOknoSilyK>(area, CombinationResultsReady);
      case kCmResultReactions:
        return OpenResultOf<envelope::TOknoReakK>(area, CombinationResultsReady);
      case kCmResultDisplacements:
        return OpenResultOf<envelope::TOknoPrzemK>(area, CombinationResultsReady);
      default:
        return nullptr;
    }
  }
  switch (command) {
    case kCmResultStresses:
      return OpenResultOf<TOknoNaprez>(area, PerCaseResultsReady);
    case kCmResultForces:
      return OpenResultOf<TOknoSily>(area, PerCaseResultsReady);
    case kCmResultReactions:
      return OpenResultOf<TOknoReak>(area, PerCaseResultsReady);
    case kCmResultDisplacements:
      return OpenResultOf<TOknoPrzem>(area, PerCaseResultsReady);
    default:
      return nullptr;
  }
}

QWidget* CmResultWindow(QMdiArea* area, int command) {
  return OpenResultWindow(area, command, kernel::SessionState().KombinatorykaWlaczona);
}

}  // namespace framecalc::results
