/*
 * Turns one command text into a ZelbetCommand. The end word is compared as a whole; any other text
 * is split into its leading word and six fields, and each number must convert. Kind stays kUnknown
 * and the fields keep their defaults until the last conversion has succeeded, so a rejected text
 * leaves no half-filled command. Both integer parsers accept a text only when it is used up to its
 * end.
 */
#include "rcdesign/link/zelbet_command.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "designprotocol/design_items.h"
#include "designshell/design_command.h"
#include "framecalc/kernel/float_text.h"
#include "framecalc/kernel/string_routines.h"

namespace rcdesign {

namespace fd = designprotocol;
namespace fk = framecalc::kernel;

std::optional<std::uint32_t> ParseLow32(std::string_view text) {
  // from_chars accepts a minus sign but no plus, so a plus is dropped first.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  // The low half of the two's complement is kept: -1 gives 0xFFFFFFFF and 4294967297 gives 1.
  return static_cast<std::uint32_t>(static_cast<std::uint64_t>(value) & 0xFFFFFFFFu);
}

namespace {

std::optional<int> ParseSmallInt(std::string_view text) {
  int value = 0;
  const std::string trimmed = fk::TrimStr(text);
  const char* first = trimmed.data();
  if (!trimmed.empty() && trimmed.front() == '+') ++first;
  const auto [end, error] = std::from_chars(first, trimmed.data() + trimmed.size(), value);
  if (trimmed.empty() || error != std::errc() || end != trimmed.data() + trimmed.size()) return std::nullopt;
  return value;
}

}  // namespace

ZelbetCommand ParseZelbetCommand(std::string_view text) {
  ZelbetCommand command;
  if (text == fd::kCommandEnd) {
    command.Kind = ZelbetCommandKind::kEnd;
    return command;
  }
  const std::optional<designshell::TDesignCommand> split = designshell::SplitDesignCommand(text, 6);
  if (!split || split->Word != fd::kCommandDesign) return command;
  const std::vector<std::string>& f = split->Fields;
  const std::string bar = fk::TrimStr(f[0]);
  const std::string x = fk::TrimStr(f[3]);
  if (!fk::IsFloatText(bar) || !fk::IsFloatText(x)) return command;
  // In the default rounding mode 2.5 gives 2 and 3.5 gives 4.
  const double barValue = std::nearbyint(fk::TextToFloat(bar));
  // The negated comparison also refuses a NaN, and the bound keeps the later cast to int32
  // defined.
  if (!(std::fabs(barValue) <= std::numeric_limits<std::int32_t>::max())) return command;
  const std::optional<int> panel = ParseSmallInt(f[1]);
  const std::optional<int> sign = ParseSmallInt(f[2]);
  const std::optional<std::uint32_t> instance = ParseLow32(f[4]);
  const std::optional<std::uint32_t> window = ParseLow32(f[5]);
  if (!panel || !sign || !instance || !window) return command;
  command.Bar = static_cast<std::int32_t>(barValue);
  command.Panel = *panel;
  command.Sign = *sign;
  command.X = designshell::CommandReal(x);
  command.Instance = *instance;
  command.HostWindow = *window;
  command.Task = split->Rest;
  command.Kind = ZelbetCommandKind::kDesign;
  return command;
}

}  // namespace rcdesign
