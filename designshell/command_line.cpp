/*
 * Turns the two start arguments into 32-bit numbers, stopping at the first one that fails and
 * naming it in Error. ParseWindowNumber writes its output only on success, so a refused argument
 * leaves its field at 0.
 */
#include "designshell/command_line.h"

#include <limits>

namespace designshell {

bool ParseWindowNumber(const std::string& text, std::uint32_t& value) {
  std::size_t i = 0;
  if (i < text.size() && text[i] == '+') ++i;
  // Refuses an empty text and a lone "+".
  if (i == text.size()) return false;
  std::uint64_t n = 0;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    if (c < '0' || c > '9') return false;
    n = n * 10 + static_cast<std::uint64_t>(c - '0');
    // Checked after each digit, so n fits 32 bits before the next multiplication and the 64-bit
    // arithmetic cannot overflow.
    if (n > std::numeric_limits<std::uint32_t>::max()) return false;
  }
  value = static_cast<std::uint32_t>(n);
  return true;
}

TStartArguments ParseStartArguments(const std::vector<std::string>& arguments) {
  TStartArguments out;
  if (arguments.size() < 2) return out;
  for (int i = 0; i < 2; ++i) {
    std::uint32_t& target = i == 0 ? out.InstanceNumber : out.HostWindow;
    if (!ParseWindowNumber(arguments[static_cast<std::size_t>(i)], target)) {
      out.Result = TArgumentsResult::kBadNumber;
      out.Error = "'" + arguments[static_cast<std::size_t>(i)] + "' nie jest liczbą z zakresu 0..4294967295.";
      return out;
    }
  }
  out.Result = TArgumentsResult::kOk;
  return out;
}

}  // namespace designshell
