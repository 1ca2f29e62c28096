#pragma once
// What the model library keeps for the whole process, back to its start-up
// values (for tests): the model tables, the task state, the structure
// templates, the generator text, the combination arrays, the coordinate
// lists and the linked-loads hook.

namespace framecalc::model {

void ResetModelState();

}  // namespace framecalc::model
