#pragma once
// The status bar model of a second-generation design form, which the checks
// report to without reading a widget. No Qt.
#include <string>

namespace designmodule {

// The status bar of the design form: panel 1 shows the last message, the
// hint lists every distinct message of the recompute.
struct TStatusBarModel {
  std::string Panel0;  // the bar's mass
  std::string Panel1;
  std::string Hint;

  void Clear() {
    Panel1.clear();
    Hint.clear();
  }
  // Panel 1 takes the text; the hint adds it unless it holds it already.
  void SetStatusText(const std::string& text);
};

}  // namespace designmodule
