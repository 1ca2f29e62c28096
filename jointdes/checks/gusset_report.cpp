// The kind's report goes through the writer registered for its kind.
#include "jointdes/checks/gusset.h"
#include "jointdes/report/hook/report_writers.h"

namespace jointdes::checks {

void TPolaczBlWz::WriteReport(std::string& text) { (void)report::WriteKindReport(text, *this); }

}  // namespace jointdes::checks
