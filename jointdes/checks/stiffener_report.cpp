// The kind's report goes through the writer registered for its kind.
#include "jointdes/checks/stiffener.h"
#include "jointdes/report/hook/report_writers.h"

namespace jointdes::checks {

void TPolaczNZeb::WriteReport(std::string& text) { (void)report::WriteKindReport(text, *this); }

}  // namespace jointdes::checks
