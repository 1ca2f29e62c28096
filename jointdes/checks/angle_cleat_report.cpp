// The kind's report goes through the writer registered for its kind.
#include "jointdes/checks/angle_cleat.h"
#include "jointdes/report/hook/report_writers.h"

namespace jointdes::checks {

void TPolaczNKat::WriteReport(std::string& text) { (void)report::WriteKindReport(text, *this); }

}  // namespace jointdes::checks
