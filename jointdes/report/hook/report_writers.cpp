/*
 * Keeps one writer slot per connection kind and a running build number. Both live in
 * function-local statics, so they exist whenever registration first runs. Registering a kind again
 * replaces its writer; a kind beyond the table is ignored on registration and refused on writing.
 */
#include "jointdes/report/hook/report_writers.h"

#include <array>

#include "jointdes/model/connection_base.h"

namespace jointdes::report {

namespace {
std::array<ReportWriter, kMaxConnectionKind + 1>& Writers() {
  static std::array<ReportWriter, kMaxConnectionKind + 1> writers{};
  return writers;
}
std::uint32_t& BuildNumber() {
  static std::uint32_t number = 0;
  return number;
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

std::uint32_t BeginReportBuild() { return ++BuildNumber(); }
std::uint32_t CurrentReportBuild() { return BuildNumber(); }

}  // namespace jointdes::report
