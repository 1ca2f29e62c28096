// The kinds' report writers by kind, over the report run that builds them:
// its node and kind context.
#include "jointdes/report/steel_connection_report.h"

#include "jointdes/checks/angle_cleat.h"
#include "jointdes/checks/bolted_end.h"
#include "jointdes/checks/column_base.h"
#include "jointdes/checks/column_base_1985.h"
#include "jointdes/checks/gusset.h"
#include "jointdes/checks/kind_context.h"
#include "jointdes/checks/stiffener.h"
#include "jointdes/checks/welded_end.h"
#include "jointdes/report/column_base_report.h"

namespace jointdes::report {

// Kind decides which class the connection is cast to, without a check at run time, so it must
// match the object's real type. A new kind needs a case in the second switch, and one in the first
// as well if its writer takes the kind context.
bool WriteKindReport(std::string& text, TPolacz0& c, ReportRun& run) {
  switch (c.Kind) {
    case checks::kKindWeldedEnd:
    case checks::kKindBoltedEnd:
    case checks::kKindStiffener:
      // Checked before a writer starts, since these three writers get *run.Kinds as a reference;
      // returning here leaves the text untouched.
      if (run.Kinds == nullptr) return false;
      break;
    default:
      break;
  }
  switch (c.Kind) {
    case checks::kKindWeldedEnd:
      FillReportDSpaw(text, static_cast<const checks::TPolaczDSpaw&>(c), *run.Kinds,
                      CurrentReportContext(run));
      return true;
    case checks::kKindBoltedEnd:
      FillReportDSrub(text, static_cast<const checks::TPolaczDSrub&>(c), *run.Kinds,
                      CurrentReportContext(run));
      return true;
    case checks::kKindAngleCleat:
      FillReportNKat(text, static_cast<const checks::TPolaczNKat&>(c), CurrentReportContext(run));
      return true;
    case checks::kKindStiffener:
      FillReportNZeb(text, static_cast<const checks::TPolaczNZeb&>(c), *run.Kinds,
                     CurrentReportContext(run));
      return true;
    case checks::kKindGusset:
      // The gusset writer also needs the plate decision, which belongs to the run and its build
      // number. C++ does not fix the order in which the two calls in this argument list run, so
      // neither may depend on the other.
      FillReportBlWz(text, static_cast<const checks::TPolaczBlWz&>(c), GussetPartsForReport(c, run),
                     CurrentReportContext(run));
      return true;
    case checks::kKindColumnBase:
      FillReportPS(text, static_cast<const checks::TPolaczPS&>(c), CurrentReportContext(run));
      return true;
    case checks::kKindColumnBase1985:
      FillReportPSo(text, static_cast<const checks::TPolaczPSo&>(c), CurrentReportContext(run));
      return true;
    default:
      return false;
  }
}

}  // namespace jointdes::report
