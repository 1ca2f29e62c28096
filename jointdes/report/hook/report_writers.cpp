#include "jointdes/report/hook/report_writers.h"

#include <array>

#include "jointdes/kernel/connection_base.h"

namespace jointdes::report {

namespace {
std::array<ReportWriter, kMaxConnectionKind + 1>& Writers() {
  static std::array<ReportWriter, kMaxConnectionKind + 1> writers{};
  return writers;
}
}  // namespace

void RegisterReportWriter(std::uint8_t kind, ReportWriter writer) {
  if (kind <= kMaxConnectionKind) Writers()[kind] = writer;
}

bool WriteKindReport(std::string& text, TPolacz0& connection) {
  if (connection.Kind > kMaxConnectionKind || Writers()[connection.Kind] == nullptr) return false;
  Writers()[connection.Kind](text, connection);
  return true;
}

}  // namespace jointdes::report
