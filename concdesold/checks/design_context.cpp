#include "concdesold/checks/design_context.h"

#include <stdexcept>

#include "framecalc/model/model_tables.h"

namespace concdesold {

framecalc::model::TModelTables& DesignContext::Task() const {
  // The 1984 checks make their result sets current on the run's own
  // tables: a run without them would read whatever framecalc's model holds.
  if (Shared.Task == nullptr) throw std::logic_error("design run without a task");
  return *Shared.Task;
}

const framecalc::model::TPretRec& DesignContext::TaskBar(int n) const { return Task().Bar(n); }

const framecalc::model::TWezelRec& DesignContext::TaskNode(int n) const { return Task().Node(n); }

}  // namespace concdesold
