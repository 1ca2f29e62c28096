/*
 * Reads and writes INI settings one at a time, with a full pass over the file for each call and
 * nothing kept in between. ReadLines turns the file into UTF-8 lines, Classify sorts each line
 * into section, entry or other, and SameName matches the names, so reader and writer find the same
 * entry. A write changes or adds lines in the list and hands the whole list to WriteLines. The
 * project record is two such settings, handled one after the other.
 */
#include "framecalc/kernel/project_ini.h"

#include <fstream>
#include <iterator>
#include <optional>
#include <vector>

#include "framecalc/kernel/string_routines.h"
#include "platform/core/cp1250.h"
#include "platform/core/text_trim.h"

namespace framecalc::kernel {
namespace {

// The blanks of the profile routines: those of any line and the DOS end-of-file mark.
constexpr std::string_view kProfileBlanks = " \t\r\x1a";

std::string_view TrimProfileText(std::string_view s) { return platform::TrimLine(s, kProfileBlanks); }

bool SameName(std::string_view a, std::string_view b) {
  return UpperStr(TrimProfileText(a)) == UpperStr(TrimProfileText(b));
}

// One line of the file, as far as the profile rules care.
struct Line {
  // Both views point into the string given to Classify, so a Line is usable only while that string
  // lives unchanged.
  enum class Kind { Other, Section, Entry } Kind = Kind::Other;
  std::string_view Name;   // section or key name
  std::string_view Value;  // of an entry, trimmed
};

// Only the first '=' splits an entry: "a = b=c" gives the name "a" and the value "b=c". A line
// without '=' is an entry with an empty value, and a header without ']' takes the rest of its line
// as the name.
Line Classify(std::string_view text) {
  const std::string_view t = TrimProfileText(text);
  if (t.empty()) return {};
  if (t.front() == '[') {
    std::string_view name = t.substr(1);
    const auto close = name.find(']');
    if (close != std::string_view::npos) name = name.substr(0, close);
    return {Line::Kind::Section, TrimProfileText(name), {}};
  }
  const auto eq = t.find('=');
  if (eq == std::string_view::npos) return {Line::Kind::Entry, t, {}};
  return {Line::Kind::Entry, TrimProfileText(t.substr(0, eq)), TrimProfileText(t.substr(eq + 1))};
}

// The file's lines in UTF-8 without their line ends; nothing when it cannot be read.
std::optional<std::vector<std::string>> ReadLines(const std::filesystem::path& file) {
  // Binary mode brings the line ends in unchanged; the loop below splits at LF and drops one CR
  // before it. An empty file gives an empty list, which differs from the nullopt of a file that
  // cannot be opened.
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const std::string text = platform::Cp1250ToUtf8(bytes);
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    auto end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
    start = end + 1;
  }
  return lines;
}

[[nodiscard]] bool WriteLines(const std::filesystem::path& file, const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  const std::string bytes = platform::Utf8ToCp1250(text);
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  if (!out) return false;
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Closing flushes the buffer, so the stream state returned next also covers a write that fails
  // only at this point.
  out.close();
  return static_cast<bool>(out);
}

}  // namespace

std::string ReadIniString(std::string_view section, std::string_view key, std::string_view defaultValue,
                          const std::filesystem::path& file) {
  const std::string fallback(platform::TrimLineRight(defaultValue, kProfileBlanks));
  const auto lines = ReadLines(file);
  if (!lines) return fallback;
  bool inSection = false;
  for (const std::string& text : *lines) {
    const Line line = Classify(text);
    if (line.Kind == Line::Kind::Section) {
      // Only the first section of the name is looked at.
      if (inSection) break;
      inSection = SameName(line.Name, section);
    } else if (inSection && line.Kind == Line::Kind::Entry && SameName(line.Name, key)) {
      std::string_view v = line.Value;
      // The size test keeps a lone quote as it is. Trimming came earlier, so blanks inside the
      // quotes survive: "' a '" gives " a ".
      if (v.size() > 1 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        v = v.substr(1, v.size() - 2);
      return std::string(v);
    }
  }
  return fallback;
}

bool WriteIniString(std::string_view section, std::string_view key, std::string_view value,
                    const std::filesystem::path& file) {
  std::vector<std::string> lines = ReadLines(file).value_or(std::vector<std::string>{});
  const std::string_view written = platform::TrimLineLeft(value, kProfileBlanks);
  std::optional<std::size_t> header;
  // Starts at the header and moves only with entries, so a new key lands before the blank lines
  // that end a section. With the header at 0, entries at 1 and 2 and a blank line at 3, the key is
  // inserted at 3.
  std::size_t lastEntry = 0;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const Line line = Classify(lines[i]);
    if (line.Kind == Line::Kind::Section) {
      if (header) break;
      if (SameName(line.Name, section)) {
        header = i;
        lastEntry = i;
      }
    } else if (header && line.Kind != Line::Kind::Other) {
      if (SameName(line.Name, key)) {
        // The file's own spelling of the key stays. line.Name points into lines[i], which is safe
        // to read here because the new string is complete before the assignment replaces the old
        // one.
        lines[i] = std::string(line.Name) + "=" + std::string(written);
        return WriteLines(file, lines);
      }
      lastEntry = i;
    }
  }
  const std::string entry = std::string(TrimProfileText(key)) + "=" + std::string(written);
  if (header) {
    lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(lastEntry) + 1, entry);
  } else {
    lines.push_back("[" + std::string(TrimProfileText(section)) + "]");
    lines.push_back(entry);
  }
  return WriteLines(file, lines);
}

ProjectRecord ReadProjectRecord(const std::filesystem::path& projectFolder) {
  const auto file = projectFolder / kProjectIniName;
  return {ReadIniString(kProjectRecordSection, kProjectDesignerKey, "", file),
          ReadIniString(kProjectRecordSection, kProjectTitleKey, "", file)};
}

bool WriteProjectRecord(const std::filesystem::path& projectFolder, const ProjectRecord& record) {
  const auto file = projectFolder / kProjectIniName;
  // Both writes run before their results are combined, so a failure of the first does not skip the
  // second.
  const bool designer = WriteIniString(kProjectRecordSection, kProjectDesignerKey,
                                       Utf8Prefix(record.Projektant, kProjectRecordTextLength), file);
  const bool title = WriteIniString(kProjectRecordSection, kProjectTitleKey,
                                    Utf8Prefix(record.Projekt, kProjectRecordTextLength), file);
  return designer && title;
}

}  // namespace framecalc::kernel
