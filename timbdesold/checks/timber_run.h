#pragma once
// One run of timbdesold on a bar: the task framecalc gave, unpacked (the bar
// under the design and the characteristic loads, the group sets, the bar's
// ends with the bars meeting there, the combination results of framecalc's
// side file), and the working section the checks use. The link fills it, the checks, the dialog and the report read it;
// framecalc's process model takes no part. A design command keeps it for
// the dialog it opens; a test builds one over a fixture bar.
#include <memory>

#include "framecalc/model/combination_results.h"
#include "framecalc/model/model_tables.h"
#include "timbdesold/checks/design_context.h"
#include "timbdesold/checks/working_section.h"

namespace timbdesold {

struct TimberRun {
  TimberRun() : BarTables(std::make_unique<framecalc::model::TModelTables>()) {}

  // Bar 1 is the designed bar, nodes 1 and 2 its ends; the second tables
  // (BarTableCopy, NodeTableCopy) hold it under the characteristic loads.
  framecalc::model::TModelTables& Bars() { return *BarTables; }
  const framecalc::model::TModelTables& Bars() const { return *BarTables; }
  const framecalc::model::TPretRec& Bar() const { return BarTables->Bar(1); }

  std::unique_ptr<framecalc::model::TModelTables> BarTables;
  // What the side file gave; valid while the tables' CombinationResultsValid is set.
  framecalc::model::TCombinationArrays Combinations;
  // The section the checks work on, the dialog's among them.
  BarWorkingSection Working;
  TimberBarEnd EndA, EndB;
};

}  // namespace timbdesold
