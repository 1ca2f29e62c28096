#pragma once
// The result sets of the bar: the design-load results live in the run's
// task tables; the total and the long-term service-load results are kept
// aside and made current by exchanging the tables' pointers for a scope.
#include "concdesold/checks/design_context.h"
#include "framecalc/model/model_tables.h"

namespace concdesold {

struct ServiceState84::Tables {
  std::unique_ptr<framecalc::model::TBarTable> Bars;
  std::unique_ptr<framecalc::model::TNodeTable> Nodes;
};

// Keeps a copy of the task's current bar and node tables as `set` (the
// host's answer to the set's request; tests store fixture results).
// Storing the design set does nothing: it is the task's own.
void StoreResultSet(DesignContext& context, ResultSet84 set);
bool HasResultSet(const DesignContext& context, ResultSet84 set);

// Makes `set` current until the scope ends. A set that was never stored
// leaves the current tables in place. Scopes nest.
class UseResultSet {
 public:
  UseResultSet(DesignContext& context, ResultSet84 set);
  ~UseResultSet();
  UseResultSet(const UseResultSet&) = delete;
  UseResultSet& operator=(const UseResultSet&) = delete;

 private:
  framecalc::model::TModelTables* task_ = nullptr;
  ServiceState84::Tables* tables_ = nullptr;
};

}  // namespace concdesold
