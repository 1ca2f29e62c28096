#pragma once
// The report writers of the column bases: kind 7 (to PN-B-03215:1998) and
// kind 6 (to PN-85/B-03215). Each fills its template in place with the
// base's data and the results of its last calculation and checks.
#include <functional>
#include <string>

#include "jointdes/report/report_frame.h"
#include "jointdes/report/report_run.h"

namespace jointdes::checks {
class TPolaczPS;
class TPolaczPSo;
}  // namespace jointdes::checks

namespace jointdes::report {

void FillReportPS(std::string& text, const checks::TPolaczPS& base, const ReportContext& context);
void FillReportPSo(std::string& text, const checks::TPolaczPSo& base, const ReportContext& context);

// The context of the running program: the node being designed, the task
// name of the run's source (none: empty) and the options' decimals.
ReportContext CurrentReportContext(const ReportRun& run);

}  // namespace jointdes::report
