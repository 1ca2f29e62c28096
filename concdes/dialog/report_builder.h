#pragma once
// The design report of one bar: the template of the report language, its
// chapter blocks cut out and filled by the panels in order.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "concdes/dialog/panel_core.h"

namespace concdes {

inline constexpr const char* kReportTemplateName = "zb02";

// "<folder>zb02<suffix>.rtf"; the folder gets a trailing delimiter, the
// suffix follows the report language (0 Polish to 4 Russian; others Polish).
std::string ReportTemplatePath(std::string folder, int language);

struct ReportEnvironment {
  std::function<std::unique_ptr<TDialogWewCore>(int index)> CreatePanel;
  // Brings a panel's results up to date before its chapter (refresh, search,
  // the section solvers of panels 2 and 5).
  std::function<void(TDialogWewCore& panel)> Prepare;
  // An error box with a string-table text and what follows it.
  std::function<void(std::uint16_t text, const std::string& shown)> Error;
  bool StirrupsOn = false;
};

// The report text; empty when the template cannot be read (text 4 with the
// file's name is shown). A panel whose label reads "*" after it was
// prepared gets no chapter (text 803 is shown).
std::string BuildReportText(const std::string& templatePath, const ReportEnvironment& env);
// The same over a template already read.
std::string FillReportTemplate(std::string text, const ReportEnvironment& env);

}  // namespace concdes
