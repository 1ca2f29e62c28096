#pragma once
// The report writers of the column bases: kind 7 (to PN-B-03215:1998) and
// kind 6 (to PN-85/B-03215). Each fills its template in place with the
// base's data and the results of its last calculation and checks.
#include <functional>
#include <string>

#include "jointdes/report/report_frame.h"

namespace jointdes::checks {
class TPolaczPS;
class TPolaczPSo;
}  // namespace jointdes::checks

namespace jointdes::report {

void FillReportPS(std::string& text, const checks::TPolaczPS& base, const ReportContext& context);
void FillReportPSo(std::string& text, const checks::TPolaczPSo& base, const ReportContext& context);

// Where the program keeps the task name that came with the design command.
using TaskNameSource = std::function<std::string()>;

// The context of the running program: the node being designed, the task
// name of the registered source (none: empty) and the options' decimals.
ReportContext CurrentReportContext();

// Registers both writers with the kinds' report hook.
void RegisterColumnBaseReports(TaskNameSource taskName = {});

}  // namespace jointdes::report
