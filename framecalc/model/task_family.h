#pragma once
// The task's family of files as the model holds it: the task file, the
// section set, the design results and the combination results, read into
// the model and written from it, and the model emptied between tasks. The
// main window's task commands (framecalc/app/core/task_family.h) add the
// main window's own state to these; the design host and the fixtures of the
// design programs' tests use them as they stand.
#include <filesystem>
#include <string>

namespace framecalc::model {

// Empties the model: bars, nodes, their supports and design data, the other
// tables and settings back to their defaults, the drawing scale
// SkalaSchematu 1; the combination arrays and the section table are
// emptied, and the task header is a new one created now.
void ClearModel();

// Reads the family of `name` (path without extension) into the model: the
// task file, the section set when there is one, then, when the task file
// was read, the design results and the combination results. False when the
// task file could not be read (the reader has told why; the model is as it
// was).
[[nodiscard]] bool ReadTaskFamily(const std::string& name);
// Writes the family of `name`: task file, section set, design results,
// combination results (or deletes the last when there are none). The files
// replace the old ones only when all were written; then the task counts as
// saved and this instance's emergency copy goes. False when one could not
// be written: one box names the cause (no space, write-protected, no such
// folder), no new file is left and the old ones stay.
[[nodiscard]] bool WriteTaskFamily(const std::string& name);
// The text of that box for an error number met writing `file`.
std::string WriteFailureText(int error, const std::filesystem::path& file);

}  // namespace framecalc::model
