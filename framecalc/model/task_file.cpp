/*
 * Keeps the one process-wide task state and the small text rules of the task file: its path and
 * the line breaks of an edited comment.
 */
#include "framecalc/model/task_file.h"

namespace framecalc::model {

TTaskState& TaskState() {
  static TTaskState state;
  return state;
}

void ResetTaskState() { TaskState() = TTaskState{}; }

namespace {

// The text with every line break (CR LF, LF or CR) as `lineBreak`.
std::string WithLineBreaks(const std::string& text, const char* lineBreak) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' || text[i] == '\n') {
      // Steps over the LF of a CR LF pair, so the pair gives one break; two CRs in a row still
      // give two.
      if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      out += lineBreak;
    } else {
      out += text[i];
    }
  }
  return out;
}

}  // namespace

std::string CommentAfterEdit(const std::string& asRead, const std::string& edited) {
  if (WithLineBreaks(asRead, "\n") == WithLineBreaks(edited, "\n")) return asRead;
  return WithLineBreaks(edited, "\r\n");
}

std::string TaskFilePath(const std::string& name) { return name + kTaskFileExtension; }

}  // namespace framecalc::model
