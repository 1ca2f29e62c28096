/*
 * Shows the newest message and joins unseen ones into a hint, matching by substring.
 */
#include "designmodule/checks/status_bar.h"

namespace designmodule {

void TStatusBarModel::SetStatusText(const std::string& text) {
  Panel1 = text;
  if (Hint.find(text) != std::string::npos) return;
  if (!Hint.empty()) Hint += "\n\r";
  Hint += text;
}

}  // namespace designmodule
