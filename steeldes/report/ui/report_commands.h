#pragma once
// "Drukuj" and "Zakres wydruku" of steeldes's service, and the page
// position asked before a window is printed: plugged into the DDE window.
#include <functional>
#include <memory>

#include "steeldes/link/steel_run.h"

namespace steeldes {
class TDDEWindow;
}

namespace steeldes::report {

class SteelReportCommands : public ReportCommands {
 public:
  // "Przerwać wydruk?": true stops (the program asks the user; tests answer).
  using StopQuestion = std::function<bool()>;
  explicit SteelReportCommands(StopQuestion ask = {});
  void Print(SteelRun& run) override;
  void PrintRange(SteelRun& run) override;
  // Whether the last "Drukuj" wrote its report (tests).
  bool LastWritten() const { return lastWritten_; }

 private:
  StopQuestion ask_;
  bool lastWritten_ = false;
};

// Registers the report commands and the page-position dialog with the
// window; the caller keeps `commands` as long as the window.
void InstallSteelReport(TDDEWindow& window, SteelReportCommands& commands);

}  // namespace steeldes::report
