/*
 * Puts the shared model back to an empty starting state: the framecalc resets run first, then the
 * group data, the results mark and the caller's task name are cleared.
 */
#include "designkernel/model_globals.h"

#include "framecalc/model/combination_results.h"
#include "framecalc/model/model_tables.h"

namespace designkernel {

void ResetModelGlobals(std::string& taskName) {
  namespace fm = framecalc::model;
  fm::ResetModel();
  fm::EmptyCombinationArrays();
  fm::TModelTables& m = fm::Model();
  m.GroupCount = 0;
  m.UsedGroups = m.ActiveGroups = m.MinFactorGroups = 0;
  m.CombinationResultsValid = 0;
  taskName.clear();
}

}  // namespace designkernel
