#pragma once
// The whole report: template, texts, chapters in their order and the
// closing braces, into Report().Buffer.
#include <cstdint>
#include <functional>
#include <string>

namespace framecalc::results {

// What the assembly asks of the window side and of the analysis.
struct ReportBuildHooks {
  // Makes sure results exist when a result item is chosen (the static
  // analysis or the combinations); false when the run failed or was
  // cancelled.
  std::function<bool()> EnsureResults;
  // The progress dialog comes and goes around the chapters.
  std::function<void()> OpenProgress;
  std::function<void()> CloseProgress;
  // The task's texts for the placeholders (UTF-8); unset gives empty texts.
  std::function<std::string()> ProjectName;
  std::function<std::string()> TaskName;
  // Today's date as shown; unset gives TodayText().
  std::function<std::string()> Date;
  // The steel chapters' RTF body (its fonts in the body font word of the
  // report); false or unset: no steel chapter.
  std::function<bool(std::string& body)> SteelChapters;
};
void SetReportBuildHooks(ReportBuildHooks hooks);
ReportBuildHooks& ReportHooks();


// Assembles the report into Report().Buffer; false (buffer as it was) when
// the results could not be made, or the template or the texts file could
// not be read (reported with "Błąd podczas czytania pliku " and the path),
// or a chapter asked for a text the texts file lacks.
[[nodiscard]] bool BuildReportText();

}  // namespace framecalc::results
