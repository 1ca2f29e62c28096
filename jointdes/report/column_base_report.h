#pragma once
// The report writers of the column bases: kind 7 (to PN-B-03215:1998) and
// kind 6 (to PN-85/B-03215). Each fills its template in place with the
// base's data and the results of its last calculation and checks.
#include <string>

#include "jointdes/report/report_frame.h"

namespace jointdes::kinds {
class TPolaczPS;
class TPolaczPSo;
}  // namespace jointdes::kinds

namespace jointdes::report {

void FillReportPS(std::string& text, const kinds::TPolaczPS& base, const ReportContext& context);
void FillReportPSo(std::string& text, const kinds::TPolaczPSo& base, const ReportContext& context);

// The context of the running program: the node being designed, the task
// name that came with the design command and the options' decimals.
ReportContext CurrentReportContext();

// Registers both writers with the kinds' report hook.
void RegisterColumnBaseReports();

}  // namespace jointdes::report
