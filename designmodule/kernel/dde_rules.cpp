/*
 * Plain string and path rules for DDE that keep no state between calls. They word error codes as
 * messages, cut names and command texts to size, and decide from a configured path whether a
 * program may be started.
 */
#include "designmodule/kernel/dde_rules.h"

#include <cstdio>
#include <filesystem>

#include "platform/core/dde_frames.h"

namespace designmodule {

std::string DdeErrorText(std::uint32_t code) {
  char hex[16];
  // 0x400A becomes the digits 400A, and the text built from them ends in ($0400A).
  std::snprintf(hex, sizeof hex, "%X", static_cast<unsigned>(code));
  const std::string number = std::string("($0") + hex + ")";
  if (code == kDdeErrLowMemory || code == kDdeErrMemory) return "Error occurred when DDE ran out of memory " + number;
  if (code == kDdeErrNoConversation) return "DDE Error - conversation not established " + number;
  return "An error returned from DDE  " + number;
}

std::string ServiceNameFromPath(std::string_view programPath) {
  std::string name = std::filesystem::path(programPath).filename().string();
  if (const std::size_t dot = name.find('.'); dot != std::string::npos) name.resize(dot);
  return name;
}

std::vector<std::string> SplitMacroText(std::string_view text) {
  if (const std::size_t zero = text.find('\0'); zero != std::string_view::npos) text = text.substr(0, zero);
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) {
      lines.emplace_back(text.substr(start));
      break;
    }
    lines.emplace_back(text.substr(start, end - start));
    start = end + 1;
    // CR LF counts as one break, so "a\r\nb" gives two lines, while LF CR counts as two and leaves
    // an empty line between.
    if (text[end] == '\r' && start < text.size() && text[start] == '\n') ++start;
  }
  return lines;
}

bool TopicMatches(std::string_view topic, std::string_view name) {
  return platform::dde::NamesEqual(topic, name);
}

bool MayStartPartner(std::string_view serviceApplication) {
  if (serviceApplication.empty()) return false;
  // A bare name or a relative path is refused.
  return std::filesystem::path(serviceApplication).is_absolute();
}

}  // namespace designmodule
