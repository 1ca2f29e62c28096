/*
 * Returns the model library to its start-up state with one call per piece of state; the tables
 * come first, and their input revision moves on instead of restarting.
 */
#include "framecalc/model/model_state.h"

#include "framecalc/model/combination_results.h"
#include "framecalc/model/generator_text.h"
#include "framecalc/model/model_tables.h"
#include "framecalc/model/selection_text.h"
#include "framecalc/model/structure_template.h"
#include "framecalc/model/task_file.h"

namespace framecalc::model {

void ResetModelState() {
  ResetModel();
  ResetTaskState();
  ResetTemplateTables();
  ClearGeneratorText();
  EmptyCombinationArrays();
  FreeCoordLists();
  SetLinkedLoadsRefresh(nullptr);
}

}  // namespace framecalc::model
