#include "framecalc/model/task_file.h"

namespace framecalc::model {

TTaskState& TaskState() {
  static TTaskState state;
  return state;
}

void ResetTaskState() { TaskState() = TTaskState{}; }

std::string TaskFilePath(const std::string& name) { return name + kTaskFileExtension; }

}  // namespace framecalc::model
