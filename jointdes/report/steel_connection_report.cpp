// The steel connections' writers as the kinds' report hook calls them: the
// program's node run, its kind context and the task name of the run.
#include "jointdes/report/steel_connection_report.h"

#include "jointdes/checks/angle_cleat.h"
#include "jointdes/checks/bolted_end.h"
#include "jointdes/checks/gusset.h"
#include "jointdes/checks/kind_context.h"
#include "jointdes/checks/stiffener.h"
#include "jointdes/checks/welded_end.h"
#include "jointdes/report/column_base_report.h"
#include "jointdes/report/hook/report_writers.h"

namespace jointdes::report {

namespace {

void WriteDSpaw(std::string& text, TPolacz0& c) {
  FillReportDSpaw(text, static_cast<const checks::TPolaczDSpaw&>(c), checks::ActiveKindContext(),
                  CurrentReportContext());
}
void WriteDSrub(std::string& text, TPolacz0& c) {
  FillReportDSrub(text, static_cast<const checks::TPolaczDSrub&>(c), checks::ActiveKindContext(),
                  CurrentReportContext());
}
void WriteNKat(std::string& text, TPolacz0& c) {
  FillReportNKat(text, static_cast<const checks::TPolaczNKat&>(c), CurrentReportContext());
}
void WriteNZeb(std::string& text, TPolacz0& c) {
  FillReportNZeb(text, static_cast<const checks::TPolaczNZeb&>(c), checks::ActiveKindContext(),
                 CurrentReportContext());
}
void WriteBlWz(std::string& text, TPolacz0& c) {
  FillReportBlWz(text, static_cast<const checks::TPolaczBlWz&>(c), GussetPartsForReport(c), CurrentReportContext());
}

}  // namespace

void RegisterSteelConnectionReports() {
  RegisterReportWriter(checks::kKindWeldedEnd, WriteDSpaw);
  RegisterReportWriter(checks::kKindBoltedEnd, WriteDSrub);
  RegisterReportWriter(checks::kKindAngleCleat, WriteNKat);
  RegisterReportWriter(checks::kKindStiffener, WriteNZeb);
  RegisterReportWriter(checks::kKindGusset, WriteBlWz);
}

}  // namespace jointdes::report
