/*
 * Turns a model-change message into new validity flags and then frees whatever those flags make
 * stale. ApplyChangeFlags computes the new state from a plain record, and HandleModelChange copies
 * the process-wide state into that record, writes the result back and acts on it. The clean-up
 * follows the write-back because emptying the combination arrays depends on the new flag. The
 * outcome tells the caller what was done and whether to pass the message on.
 */
#include "framecalc/app/core/model_change.h"

#include "framecalc/analysis/buckling_records.h"
#include "framecalc/app/core/app_state.h"
#include "framecalc/design/design_server.h"
#include "framecalc/model/combination_results.h"
#include "framecalc/model/model_tables.h"
#include "framecalc/model/task_file.h"

namespace framecalc::app {

TTaskFlags ApplyChangeFlags(std::uint32_t flags, TTaskFlags s) {
  if ((flags & kTaskChangingFlags) != 0) {
    s.TaskSaved = false;
    s.EmergencyCopyCurrent = false;
  }
  if ((flags & kModelChangingFlags) != 0) {
    s.ResultsValid = false;
    s.CombinationResultsValid = false;
  }
  if ((flags & kChangeCriteria) != 0) s.CombinationResultsValid = false;
  if ((flags & kResultFlags) != 0) s.ResultsValid = false;
  if ((flags & kChangeNewTask) != 0) s.GeometryChanged = false;
  // Tested after the new-task flag, so a message carrying both ends with the geometry marked as
  // changed.
  if ((flags & kChangeGeometry) != 0) s.GeometryChanged = true;
  // Must follow all the steps that can clear ResultsValid: the copy is never valid without the
  // results themselves.
  if (!s.ResultsValid) s.CopyResultsValid = false;
  return s;
}

bool ForwardsModelChange(std::uint32_t flags, bool secondOrder) {
  // An exact comparison: the imperfections flag together with another flag is still forwarded
  // under second-order analysis.
  return !(secondOrder && flags == kChangeImperfections);
}

bool DeletesCombinationFile(std::uint32_t flags) {
  return (flags & (kModelChangingFlags | kChangeCriteria)) != 0;
}

bool SaveToolEnabled() { return model::TaskState().TaskSaved == 0 && model::Model().BarCount > 0; }
bool PrintToolEnabled() { return model::Model().BarCount > 0; }

TModelChangeOutcome HandleModelChange(std::uint32_t flags, const std::string& taskName) {
  auto& m = model::Model();
  auto& task = model::TaskState();
  TTaskFlags s;
  s.TaskSaved = task.TaskSaved != 0;
  s.EmergencyCopyCurrent = task.EmergencyCopyCurrent != 0;
  s.ResultsValid = m.ResultsValid != 0;
  s.CombinationResultsValid = m.CombinationResultsValid != 0;
  s.CopyResultsValid = m.CopyResultsValid != 0;
  s.GeometryChanged = AppState().GeometryChanged;
  s = ApplyChangeFlags(flags, s);
  if (design::StalesKeptSolutions(flags)) model::NoteInputChange(m);
  task.TaskSaved = s.TaskSaved ? 1 : 0;
  task.EmergencyCopyCurrent = s.EmergencyCopyCurrent ? 1 : 0;
  m.ResultsValid = s.ResultsValid ? 1 : 0;
  m.CombinationResultsValid = s.CombinationResultsValid ? 1 : 0;
  m.CopyResultsValid = s.CopyResultsValid ? 1 : 0;
  AppState().GeometryChanged = s.GeometryChanged;

  TModelChangeOutcome out;
  out.Forward = ForwardsModelChange(flags, m.SecondOrder != 0);
  if (!taskName.empty() && DeletesCombinationFile(flags)) {
    model::DeleteCombinationFile(taskName);
    out.CombinationFileDeleted = true;
  }
  // Looks at the state and not at this message, so the arrays are emptied again on each message
  // while the combination results are invalid.
  if (m.CombinationResultsValid == 0) {
    model::EmptyCombinationArrays();
    out.CombinationArraysEmptied = true;
  }
  // The outcome reports a release only when a table was there, so a second message with the same
  // flags reports none.
  if ((flags & kFreesBucklingPN) != 0 && analysis::DlugosciWyboczeniowePN()) {
    analysis::DlugosciWyboczeniowePN().reset();
    out.FreedBucklingPN = true;
  }
  if ((flags & kFreesBuckling) != 0 && analysis::DlugosciWyboczeniowe()) {
    analysis::DlugosciWyboczeniowe().reset();
    out.FreedBuckling = true;
  }
  out.SaveToolEnabled = SaveToolEnabled();
  out.PrintToolEnabled = PrintToolEnabled();
  return out;
}

}  // namespace framecalc::app
