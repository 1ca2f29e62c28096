// The kind's report goes through the writer registered for its kind.
#include "jointdes/checks/bolted_end.h"
#include "jointdes/report/hook/report_writers.h"

namespace jointdes::checks {

void TPolaczDSrub::WriteReport(std::string& text) { (void)report::WriteKindReport(text, *this); }

}  // namespace jointdes::checks
