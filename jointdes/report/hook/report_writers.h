#pragma once
// The connection kinds' report writers, registered by kind: a kind's
// WriteReport hands its template text to the writer of its kind, which the
// report library registers (the kinds cannot link the writers, which read
// their fields).
#include <cstdint>
#include <string>

namespace jointdes {
class TPolacz0;
}

namespace jointdes::report {

using ReportWriter = void (*)(std::string& text, TPolacz0& connection);

void RegisterReportWriter(std::uint8_t kind, ReportWriter writer);
// Fills the text with the writer of the connection's kind; false (the text
// unchanged) when no writer is registered for it.
bool WriteKindReport(std::string& text, TPolacz0& connection);

// One report build: a preview renders the report again at every change of
// scale or language, and what a kind prints once per node is decided once
// per build, not per render. The preview starts a build before it opens.
std::uint32_t BeginReportBuild();
std::uint32_t CurrentReportBuild();

}  // namespace jointdes::report
