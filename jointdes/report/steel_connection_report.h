#pragma once
// The report writers of the steel connections: the welded end (kind 1), the
// bolted end plate (kind 2), the angle cleats (kind 3), the stiffener plate
// (kind 4) and the gusset plate (kind 5). Each fills its template in place
// with the connection's data and the results of its last calculation and
// check; none computes a check of its own.
#include <cstdint>
#include <string>

#include "jointdes/report/report_frame.h"
#include "jointdes/report/report_run.h"

namespace jointdes {
class TPolacz0;
struct KindContext;
}  // namespace jointdes

namespace jointdes::checks {
class TPolaczDSpaw;
class TPolaczDSrub;
class TPolaczNKat;
class TPolaczNZeb;
class TPolaczBlWz;
}  // namespace jointdes::checks

namespace jointdes::report {

// `kind` gives the supporting member's steel (kinds 1 and 2) and the node's
// girder (kind 4).
void FillReportDSpaw(std::string& text, const checks::TPolaczDSpaw& c, const KindContext& kind,
                     const ReportContext& context);
void FillReportDSrub(std::string& text, const checks::TPolaczDSrub& c, const KindContext& kind,
                     const ReportContext& context);
void FillReportNKat(std::string& text, const checks::TPolaczNKat& c, const ReportContext& context);
void FillReportNZeb(std::string& text, const checks::TPolaczNZeb& c, KindContext& kind, const ReportContext& context);

// The node's plate and its joints are printed once: the first kind-5 report
// built after the flags were set takes them (and clears the flags), and
// every render of that same report build shows them again, so the preview
// gives the same text at every scale and language.
GussetReportParts GussetPartsForReport(const TPolacz0& connection, ReportRun& run);
void FillReportBlWz(std::string& text, const checks::TPolaczBlWz& c, const GussetReportParts& parts,
                    const ReportContext& context);

}  // namespace jointdes::report
