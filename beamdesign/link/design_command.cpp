/*
 * Turns framecalc's command line into a TBeamCommand. Fields are cut off the front one by one,
 * then converted; Valid is set last, so a caller must test it before using the rest.
 */
#include "beamdesign/link/design_command.h"

#include <charconv>

#include "designprotocol/design_items.h"
#include "designshell/design_command.h"

namespace beamdesign {

namespace {

// The next field up to a single blank.
bool NextField(std::string_view& rest, std::string_view& field) {
  // Two blanks in a row give an empty field, which ReadInteger then refuses.
  if (rest.empty()) return false;
  const std::size_t blank = rest.find(' ');
  field = rest.substr(0, blank);
  rest = blank == std::string_view::npos ? std::string_view{} : rest.substr(blank + 1);
  return true;
}

template <typename T>
bool ReadInteger(std::string_view text, T& value) {
  const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be used up, so "12a" fails although 12 was read.
  return ec == std::errc{} && ptr == text.data() + text.size() && !text.empty();
}

// Reads 64 bits and keeps the lower half, so 4294967297 becomes 1 instead of failing; a minus sign
// is refused.
bool ReadLow32(std::string_view text, std::uint32_t& value) {
  std::uint64_t wide = 0;
  if (!ReadInteger(text, wide)) return false;
  value = static_cast<std::uint32_t>(wide & 0xFFFFFFFFu);
  return true;
}

// The position is only stored: a text that is no finite number reads as 0.
bool ReadReal(std::string_view text, double& value) {
  value = designshell::CommandReal(text);
  return true;
}

}  // namespace

TBeamCommand ParseBeamCommand(std::string_view line) {
  TBeamCommand c;
  std::string_view rest = line, word, bar, i1, i2, x, instance, handle;
  if (!NextField(rest, word) || word != designprotocol::kCommandDesign) return c;
  if (!NextField(rest, bar) || !NextField(rest, i1) || !NextField(rest, i2) || !NextField(rest, x) ||
      !NextField(rest, instance) || !NextField(rest, handle))
    return c;
  if (!ReadInteger(bar, c.Bar) || c.Bar < 1 || !ReadInteger(i1, c.I1) || !ReadInteger(i2, c.I2) || !ReadReal(x, c.X) ||
      !ReadLow32(instance, c.Instance) || !ReadLow32(handle, c.Handle))
    return c;
  // What is left is taken whole, so a task name may contain blanks: after "3 0 2 1.5 7 9 " the
  // text "My task" stays in one piece.
  c.TaskName = std::string(rest);
  c.Valid = true;
  return c;
}

TBeamCommand ParseBeamCommand(const std::vector<std::string>& lines) {
  if (lines.empty()) return {};
  std::string_view first = lines.front();
  first = first.substr(0, first.find_first_of("\r\n"));
  return ParseBeamCommand(first);
}

}  // namespace beamdesign
