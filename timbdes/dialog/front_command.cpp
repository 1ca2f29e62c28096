/*
 * Reads a command by cutting fields off the front of one line. Each helper shortens the same view
 * by what it reads, so the order of the calls is the order of the fields in the text. Any failure
 * returns a fresh default command, so a caller never sees one half filled.
 */
#include "timbdes/dialog/front_command.h"

#include <charconv>

namespace timbdes {

namespace {

// The next field up to a single space; false at the end of the line.
bool NextField(std::string_view& line, std::string_view& field) {
  if (line.empty()) return false;
  // A single space ends a field, so two in a row give an empty field, which the number readers and
  // SkipField refuse.
  const std::size_t space = line.find(' ');
  field = line.substr(0, space);
  line = space == std::string_view::npos ? std::string_view{} : line.substr(space + 1);
  return true;
}

template <typename T>
bool ReadNumber(std::string_view& line, T& value) {
  std::string_view field;
  if (!NextField(line, field) || field.empty()) return false;
  const char* end = field.data() + field.size();
  const auto [ptr, ec] = std::from_chars(field.data(), end, value);
  // The number must fill the whole field: "12" reads, "12x" does not.
  return ec == std::errc{} && ptr == end;
}

bool ReadInteger(std::string_view& line, int& value) { return ReadNumber(line, value); }

bool ReadUnsigned(std::string_view& line, std::uint32_t& value) {
  // Read in a wider type first, so that 4294967296 fails the range test instead of the conversion
  // deciding.
  long long wide = 0;
  if (!ReadNumber(line, wide) || wide < 0 || wide > 0xFFFFFFFFLL) return false;
  value = static_cast<std::uint32_t>(wide);
  return true;
}

// framecalc's real field ("3.000" or "3,000"): only skipped.
bool SkipField(std::string_view& line) {
  std::string_view field;
  return NextField(line, field) && !field.empty();
}

}  // namespace

TFrontCommand ParseFrontCommand(std::string_view line) {
  while (!line.empty() && (line.back() == '\r' || line.back() == '\n')) line.remove_suffix(1);
  TFrontCommand c;
  std::string_view word;
  if (!NextField(line, word)) return {};
  TFrontCommandKind kind = TFrontCommandKind::kNone;
  if (word == "Wymiaruj") kind = TFrontCommandKind::kWymiaruj;
  else if (word == "Wykorzystanie") kind = TFrontCommandKind::kWykorzystanie;
  else if (word == "WykorzKomb") kind = TFrontCommandKind::kWykorzKomb;
  else return {};
  if (!ReadInteger(line, c.Bar) || c.Bar < 1) return {};
  if (kind == TFrontCommandKind::kWymiaruj) {
    if (!ReadInteger(line, c.Page) || !SkipField(line) || !SkipField(line)) return {};
  }
  if (!ReadUnsigned(line, c.Instance) || !ReadUnsigned(line, c.Handle)) return {};
  // What is left is not split, so "Hala 2 B" stays whole; an empty name is accepted.
  c.TaskName = std::string(line);
  c.Kind = kind;
  return c;
}

TFrontCommand ParseFrontCommand(const std::vector<std::string>& lines) {
  if (lines.empty()) return {};
  std::string_view first = lines.front();
  // A text handed over whole keeps its line breaks.
  first = first.substr(0, first.find('\n'));
  return ParseFrontCommand(first);
}

}  // namespace timbdes
