/*
 * Looks up string-table texts by number and reports a missing one to the user instead of failing.
 */
#include "framecalc/kernel/resource_text.h"

#include <optional>

#include "framecalc/kernel/message_box.h"
#include "framecalc/kernel/program.h"
#include "framecalc/kernel/string_routines.h"
#include "platform/core/resources.h"

namespace framecalc::kernel {
namespace {

// The table's texts were loaded into 200-character buffers.
constexpr std::size_t kMaxResTextLength = 199;

}  // namespace

std::string LoadResText(std::uint16_t n) {
  const std::optional<std::string> text = platform::ResourceSet::Program().String(n);
  // An entry that exists but is empty counts as missing, so callers can't tell the two apart: both
  // get the box and an empty string.
  if (!text || text->empty()) {
    ShowMessageBox(Program().ApplicationTitle, "String Error: " + std::to_string(n), kMbOk | kMbIconError);
    return {};
  }
  return std::string(Utf8Prefix(*text, kMaxResTextLength));
}

std::string ResText(std::uint16_t n) { return LoadResText(n); }

std::string ResText2(std::uint16_t n) { return LoadResText(n); }

}  // namespace framecalc::kernel
