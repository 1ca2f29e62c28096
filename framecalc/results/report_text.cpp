/*
 * Builds the text side of the report as RTF in one shared state, which holds the output buffer,
 * the texts of the chosen language and the body font. Lines are added at the end of the buffer
 * after their "@" markers are turned into RTF groups; these name the body font, so it must be set
 * before the first line. Text typed by the user has to pass through RtfUserText first, or its
 * braces, backslashes and "@" would act as markup. The rest reads the text table, fills the
 * template and lays out numbers in fixed-width columns.
 */
#include "framecalc/results/report_text.h"

#include <chrono>
#include <cmath>
#include <cstdio>

#include "framecalc/kernel/float_text.h"
#include "platform/core/cp1250.h"
#include "platform/core/symbol_font.h"

namespace framecalc::results {
namespace {

constexpr std::string_view kCrLf = "\r\n";

// The search goes on behind the inserted text, so a replacement that contains the searched text
// cannot loop. The searched text must not be empty, or the loop would not end.
void ReplaceEvery(std::string& text, std::string_view what, std::string_view with) {
  std::size_t at = 0;
  while ((at = text.find(what, at)) != std::string::npos) {
    text.replace(at, what.size(), with);
    at += with.size();
  }
}

// Length in bytes of the shown character or escape starting at `at`.
std::size_t RtfUnitLength(std::string_view rtf, std::size_t at) {
  // A backslash at the very end has nothing to escape and counts as one character.
  if (rtf[at] != '\\' || at + 1 >= rtf.size()) return 1;
  const char c = rtf[at + 1];
  // \'xx is four bytes; a cut-off one takes only what is left.
  if (c == '\'') return std::min<std::size_t>(4, rtf.size() - at);
  if (c == 'u' && at + 2 < rtf.size() && (rtf[at + 2] == '-' || (rtf[at + 2] >= '0' && rtf[at + 2] <= '9'))) {
    std::size_t end = at + 3;
    while (end < rtf.size() && rtf[end] >= '0' && rtf[end] <= '9') ++end;
    if (end < rtf.size() && rtf[end] == '?') ++end;
    return end - at;
  }
  return 2;
}

// A character as RTF's \uN (a signed 16-bit value) with '?' for readers
// that do not know it.
std::string RtfUnicode(char32_t cp) {
  const auto value = static_cast<std::int16_t>(static_cast<std::uint16_t>(cp > 0xFFFF ? 0xFFFD : cp));
  return "\\u" + std::to_string(value) + "?";
}

// A value that rounds to zero at the decimals shown loses its sign.
std::string WithoutNegativeZero(std::string text, double x) {
  // "-0.00" becomes "0.00", while "-0.01" keeps its sign. The isfinite test leaves the text of an
  // infinite value alone, which may have no digits at all.
  if (std::isfinite(x) && !text.empty() && text.front() == '-' && text.find_first_of("123456789") == std::string::npos)
    text.erase(0, 1);
  return text;
}

}  // namespace

// The braces matter: they make a string of these two characters, whereas parentheses would mean a
// count and a fill character.
std::string Mark(char code) { return std::string{'@', code}; }

TReportState& Report() {
  static TReportState state;
  return state;
}

// Puts every field back to its default, so the texts and the body font have to be set again as
// well as the buffer.
void ResetReportState() { Report() = TReportState{}; }

// Each formatting marker closes the open group and opens a new one, so the brace count stays
// level, but a group must already be open where the text goes. With body font "f1", bold gives
// "}{\b\f1\fs20 ". Font sizes are in half points: 20, 18 and 16 are 10, 9 and 8 point.
std::string RtfFormatMarkers(std::string_view text, std::string_view bodyFont) {
  const std::string plain20 = "}{\\" + std::string(bodyFont) + "\\fs20 ";
  std::string out;
  out.reserve(text.size() + 32);
  std::size_t i = 0;
  while (i < text.size()) {
    // An "@" at the very end has no code behind it and is copied like any other character.
    if (text[i] != '@' || i + 1 >= text.size()) {
      out += text[i++];
      continue;
    }
    switch (text[i + 1]) {
      case kMarkBold: out += "}{\\b\\" + std::string(bodyFont) + "\\fs20 "; break;
      case kMarkPlain:
      case kMarkSmallEnd:
      case kMarkNineEnd: out += plain20; break;
      case kMarkNone: break;
      case kMarkSmall: out += "}{\\" + std::string(bodyFont) + "\\fs16 "; break;
      case kMarkNine: out += "}{\\" + std::string(bodyFont) + "\\fs18 "; break;
      case '@':
        // "@@" and a character of the Symbol chart: the letter it stands for
        // (γ for "g") in Unicode, which every reader shows in the body font.
        // "@@" at the very end has no character to write: the pair goes.
        if (i + 2 < text.size()) {
          const char32_t cp = platform::SymbolToUnicode(static_cast<unsigned char>(text[i + 2]));
          if (cp != 0) out += RtfUnicode(cp);
          // Steps over the Symbol character; the common step of 2 below covers only the "@@".
          ++i;
        }
        break;
      default:
        // An unknown code is no marker: both characters stay in the text.
        out += text[i];
        out += text[i + 1];
        break;
    }
    i += 2;
  }
  return out;
}

std::string RtfFormatMarkers(std::string_view text) { return RtfFormatMarkers(text, Report().BodyFont); }

// The text is taken as RTF with markers, not as plain text. The \par must stand inside the \keepn
// group, so that the property applies to the paragraph it ends.
void RtfAddLine(std::string_view text, bool keepWithNext) {
  std::string& b = Report().Buffer;
  if (keepWithNext) b += "{\\keepn ";
  b += RtfFormatMarkers(text);
  b += kCrLf;
  b += "\\par ";
  if (keepWithNext) b += "}";
}

void RtfAddRule(bool keepWithNext) {
  std::string& b = Report().Buffer;
  if (keepWithNext) b += "{\\keepn ";
  b += std::string(66, '-');
  b += kCrLf;
  b += "\\par ";
  if (keepWithNext) b += "}";
}

// A number outside the table sets MissingText and gives an empty text. A gap inside the table also
// gives an empty text but does not set the flag.
std::string GetReportString(int n) {
  TReportState& r = Report();
  if (n < 0 || static_cast<std::size_t>(n) >= r.Texts.size()) {
    r.MissingText = true;
    return {};
  }
  std::string text = r.Texts[static_cast<std::size_t>(n)];
  // The table spells these two bytes as a backslash and three octal digits; each such run of four
  // characters becomes the single byte.
  ReplaceEvery(text, "\\377", "\xFF");
  ReplaceEvery(text, "\\376", "\xFE");
  return text;
}

// Reads lines of the form: number, comma, blank, quoted text. The result is moved out only when
// every line has been read, so a bad line returns false and leaves the caller's table as it was.
bool ParseReportTexts(std::string_view bytes, std::vector<std::string>& texts) {
  std::vector<std::string> out;
  std::size_t start = 0;
  while (start < bytes.size()) {
    std::size_t end = bytes.find('\n', start);
    if (end == std::string_view::npos) end = bytes.size();
    std::string_view line = bytes.substr(start, end - start);
    start = end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.find_first_not_of(" \t") == std::string_view::npos) continue;
    const std::size_t comma = line.find(',');
    if (comma == std::string_view::npos) return false;
    std::string_view number = line.substr(0, comma);
    const auto first = number.find_first_not_of(" \t");
    const auto last = number.find_last_not_of(" \t");
    if (first == std::string_view::npos) return false;
    number = number.substr(first, last - first + 1);
    long n = 0;
    for (char c : number) {
      if (c < '0' || c > '9') return false;
      n = n * 10 + (c - '0');
      // Tested after each digit, so n can neither overflow nor make the table grow without bound.
      if (n > 65535) return false;
    }
    // The comma, a blank and the opening quote, then the text and the closing quote.
    if (line.size() < comma + 4) return false;
    // Cut by position alone: in 497, "Abc" the comma is at 3 and the line has 10 characters, so 3
    // are taken from position 6. A second blank or anything after the closing quote would shift
    // the text.
    const std::string_view text = line.substr(comma + 3, line.size() - comma - 4);
    // Numbers may come in any order; gaps are filled with empty texts, and a repeated number keeps
    // the later text.
    if (out.size() <= static_cast<std::size_t>(n)) out.resize(static_cast<std::size_t>(n) + 1);
    out[static_cast<std::size_t>(n)] = std::string(text);
  }
  texts = std::move(out);
  return true;
}

// Makes typed text harmless to the RTF and to the markers: "@" is written as \'40, so
// RtfFormatMarkers does not see it. Line breaks and tabs become blanks to keep a table row on one
// line, and other control characters below 0x20 are dropped.
std::string RtfUserText(std::string_view utf8) {
  std::string out;
  std::size_t pos = 0;
  while (pos < utf8.size()) {
    const char32_t cp = platform::DecodeUtf8(utf8, pos);
    switch (cp) {
      case U'\\': out += "\\\\"; continue;
      case U'{': out += "\\{"; continue;
      case U'}': out += "\\}"; continue;
      case U'@': out += "\\'40"; continue;
      case U'\r':
      case U'\n':
      case U'\t': out += ' '; continue;
      default: break;
    }
    // Beyond ASCII as Unicode: the template's code page and its fonts'
    // character sets differ between the languages (a Russian report reads
    // bytes as Cyrillic), Unicode reads the same in all of them.
    if (cp >= 0x80) {
      out += RtfUnicode(cp);
    } else if (cp >= 0x20) {
      out += static_cast<char>(cp);
    }
  }
  return out;
}

// Counts escapes as one character each. It knows no control words, so it is meant for the output
// of RtfUserText and not for text with formatting groups.
std::size_t RtfVisibleLength(std::string_view rtf) {
  std::size_t count = 0;
  for (std::size_t at = 0; at < rtf.size(); at += RtfUnitLength(rtf, at)) ++count;
  return count;
}

std::string RtfCutPad(std::string_view rtf, std::size_t n) {
  std::size_t at = 0;
  std::size_t count = 0;
  while (at < rtf.size() && count < n) {
    at += RtfUnitLength(rtf, at);
    ++count;
  }
  std::string out(rtf.substr(0, at));
  out.append(n - count, ' ');
  return out;
}

std::string FloatToText(int width, int decimals, double x) {
  return WithoutNegativeZero(kernel::FloatToText(width, decimals, x), x);
}

std::string FloatToTextLeft(int width, int decimals, double x) {
  return kernel::PadToWidthLeft(FloatToText(width, decimals, x), width);
}

// Padding comes after the sign has been dropped, so a "-0.0" turned into "0.0" still fills its
// column.
std::string FloatToTextRight(int width, int decimals, double x) {
  return kernel::PadToWidthRight(FloatToText(width, decimals, x), width);
}

// Unknown language numbers fall back to Polish, here and in ReportTemplateSuffix; the order of
// both lists must agree.
std::string ReportLanguageCode(int language) {
  static constexpr const char* kCodes[] = {"pl", "en", "fr", "gr", "ru"};
  return language >= 0 && language <= 4 ? kCodes[language] : "pl";
}

std::string ReportTemplateSuffix(int language) {
  static constexpr const char* kSuffixes[] = {"_p", "_e", "_f", "_g", "_r"};
  return language >= 0 && language <= 4 ? kSuffixes[language] : "_p";
}

namespace {
// An empty folder stays empty and does not become "/", so the path remains relative.
std::string WithSlash(const std::string& folder) {
  if (folder.empty() || folder.back() == '/') return folder;
  return folder + "/";
}
}  // namespace

std::string ReportTextsPath(const std::string& sheetsFolder, int language) {
  return WithSlash(sheetsFolder) + "kv-" + ReportLanguageCode(language) + "w.rs";
}

std::string ReportTemplatePath(const std::string& sheetsFolder, int language) {
  return WithSlash(sheetsFolder) + "wydruk" + ReportTemplateSuffix(language) + ".rtf";
}

// The high byte is the main number, the low byte the second: 0x010A gives "1.10".
std::string VersionText(std::uint16_t version) {
  return std::to_string(version >> 8) + "." + std::to_string(version & 0xFF);
}

// Drops everything from the "<_>" mark on, takes the body font from the end of what is left, then
// fills the placeholders.
std::string PrepareTemplate(std::string_view bytes, const TemplateValues& values, std::string& bodyFont) {
  std::string text(bytes);
  const auto cut = text.find("<_>");
  if (cut != std::string::npos) text.resize(cut);

  // The body font word: the five characters before the last one, from
  // behind "\f" up to a blank.
  if (text.size() >= 2) {
    // A template ending in "{\f1 " yields "f1": the last character is left out, and the backslash
    // goes too because RtfFormatMarkers writes its own.
    const std::size_t from = text.size() >= 6 ? text.size() - 6 : 0;
    std::string word = text.substr(from, text.size() - 1 - from);
    const auto f = word.find("\\f");
    if (f != std::string::npos) {
      word.erase(0, f + 1);
      const auto blank = word.find(' ');
      if (blank != std::string::npos) word.resize(blank);
    }
    bodyFont = word;
  }

  // One pass over the template's own text: a value put in is never searched
  // again, so a user's text that looks like a placeholder stays as typed.
  struct Placeholder {
    std::string_view Name;
    std::string Value;
    bool Every;
    bool Done = false;
  };
  // Only $Nazwa$ is replaced wherever it occurs. The others are replaced once, and a later copy
  // stays as it stands.
  Placeholder placeholders[] = {{"$Projekt$", RtfUserText(values.Project), false},
                                {"$Pozycja$", RtfUserText(values.Position), false},
                                {"$Data$", RtfUserText(values.Date), false},
                                {"$NrWersji$", VersionText(values.Version), false},
                                {"$Nazwa$", RtfUserText(values.TaskName), true}};
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    Placeholder* found = nullptr;
    if (text[i] == '$') {
      for (auto& p : placeholders) {
        // A placeholder already used is passed over, so its text is copied character by character
        // like the rest.
        if ((p.Every || !p.Done) && std::string_view(text).substr(i, p.Name.size()) == p.Name) {
          found = &p;
          break;
        }
      }
    }
    if (found == nullptr) {
      out += text[i++];
      continue;
    }
    out += found->Value;
    found->Done = true;
    i += found->Name.size();
  }
  return out;
}

// The day is that of the system clock in UTC, written as dd.mm.yyyy with leading zeros.
std::string TodayText() {
  const auto now = std::chrono::system_clock::now();
  const std::chrono::year_month_day ymd{std::chrono::floor<std::chrono::days>(now)};
  char text[16];
  std::snprintf(text, sizeof text, "%02u.%02u.%04d", static_cast<unsigned>(ymd.day()),
                static_cast<unsigned>(ymd.month()), static_cast<int>(ymd.year()));
  return text;
}

}  // namespace framecalc::results
