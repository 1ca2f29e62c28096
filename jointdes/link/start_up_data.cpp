#include "jointdes/link/start_up_data.h"

#include "framecalc/model/model_tables.h"
#include "framecalc/sections/material_list.h"
#include "framecalc/sections/section_table.h"
#include "jointdes/link/node_run.h"
#include "jointdes/model/connection_base.h"

namespace jointdes {

namespace fm = framecalc::model;
namespace fs = framecalc::sections;

void LoadStartUpData(JointdesState& state, NodeRun& run) {
  run.ResetFirstResultSet();
  fm::TModelTables& m = run.BarData(1);
  m.GroupCount = 0;
  m.UsedGroups = m.ActiveGroups = m.MinFactorGroups = 0;
  m.SecondOrder = 0;
  m.CombinationResultsValid = 0;
  m.SelfWeight = 0;
  // The run's node and combination results are as the run made them, with
  // nothing imported yet.
  run.Node().CurrentBar = 1;
  state.TaskName.clear();
  fs::MaterialList() = fs::TMaterialList::CreateFromFile(fs::MaterialLibraryPath());
  fs::SectionTable().Clear();
}

}  // namespace jointdes
