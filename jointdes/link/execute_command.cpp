#include "jointdes/link/execute_command.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "framecalc/design/design_items.h"
#include "framecalc/kernel/float_text.h"
#include "framecalc/kernel/string_routines.h"

namespace jointdes {

namespace {

namespace fd = framecalc::design;
namespace fk = framecalc::kernel;

bool ReadWindowNumber(std::string_view token, std::uint32_t& value) {
  if (token.empty()) return false;
  std::uint64_t v = 0;
  const auto [end, ec] = std::from_chars(token.data(), token.data() + token.size(), v);
  if (ec != std::errc() || end != token.data() + token.size()) return false;
  if (v > std::numeric_limits<std::uint32_t>::max()) return false;
  value = static_cast<std::uint32_t>(v);
  return true;
}

// The field from `at` to the next blank; `at` moves past that blank. False
// when no blank follows.
bool NextField(std::string_view text, std::size_t& at, std::string_view& field) {
  const std::size_t blank = text.find(' ', at);
  if (blank == std::string_view::npos) return false;
  field = text.substr(at, blank - at);
  at = blank + 1;
  return true;
}

}  // namespace

ExecuteCommand ParseExecuteCommand(std::string_view text) {
  ExecuteCommand command;
  if (text.find(fd::kCommandDesign) != std::string_view::npos) {
    std::size_t at = 0;
    std::string_view word, node, instance, window;
    if (!NextField(text, at, word) || !NextField(text, at, node) || !NextField(text, at, instance) ||
        !NextField(text, at, window)) {
      return command;
    }
    const std::string nodeText = fk::TrimStr(node);
    if (!fk::IsFloatText(nodeText)) return command;
    const double nodeValue = std::nearbyint(fk::TextToFloat(nodeText));
    if (!(std::fabs(nodeValue) <= std::numeric_limits<std::int32_t>::max())) return command;
    if (!ReadWindowNumber(instance, command.Instance) || !ReadWindowNumber(window, command.HostWindow)) {
      return command;
    }
    command.Node = static_cast<std::int32_t>(nodeValue);
    command.Task = std::string(text.substr(at));
    command.Kind = ExecuteKind::Design;
    return command;
  }
  if (text == fd::kCommandEnd) command.Kind = ExecuteKind::End;
  return command;
}

}  // namespace jointdes
