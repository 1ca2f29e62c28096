#pragma once
// The tables a run designs its member from: what the link unpacks
// framecalc's blocks of the bar into. The run owns them; the engine, the
// dialog, the drawings and the report read the member, its results and the
// load state from them, never from framecalc's process model.
#include "framecalc/model/model_tables.h"

namespace steeldes {

struct MemberTables {
  // Bars 1.. the member and its sub-bars, nodes 1 and 2 its ends, and the
  // load state (group sets and flags) its results are of.
  framecalc::model::TModelTables Current;
  // The characteristic result set's bars and nodes, with the current
  // state's load state and flags: the serviceability check reads its
  // deflections and drifts here.
  framecalc::model::TModelTables Characteristic;
};

}  // namespace steeldes
