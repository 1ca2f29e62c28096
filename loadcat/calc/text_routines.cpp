/*
 * Converts, formats and rewrites the formula texts of the load forms, and reads and sets bits in a
 * 32-bit set. Both Poz routines run on one scanner, MapPoz, and differ only in the callback that
 * answers each reference; a callback that answers with nothing leaves the reference as written.
 * The routines keep no state between calls, and loads are reached only through the lookups the
 * caller passes in.
 */
#include "loadcat/calc/text_routines.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace loadcat {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string Trim(const std::string& s) {
  std::size_t a = 0;
  std::size_t b = s.size();
  while (a < b && IsBlank(s[a])) ++a;
  while (b > a && IsBlank(s[b - 1])) --b;
  return s.substr(a, b - a);
}

// Calls `each(inner)` for every "Poz(inner)" and splices its answer in.
std::string MapPoz(const std::string& f, const std::function<std::optional<std::string>(const std::string&)>& each) {
  // Scans once from left to right and continues behind each reference, so text that was spliced in
  // is not searched again.
  std::string out;
  std::size_t i = 0;
  while (i < f.size()) {
    // The length test comes first because it guards the four index accesses after it. The name
    // matches in either case, but the bracket must follow it directly.
    const bool match = i + 4 <= f.size() && std::tolower(static_cast<unsigned char>(f[i])) == 'p' &&
                       std::tolower(static_cast<unsigned char>(f[i + 1])) == 'o' &&
                       std::tolower(static_cast<unsigned char>(f[i + 2])) == 'z' && f[i + 3] == '(';
    // The first closing bracket ends the reference. Without one, the letters are copied like
    // ordinary text.
    const std::size_t close = match ? f.find(')', i + 4) : std::string::npos;
    if (close == std::string::npos) {
      out += f[i++];
      continue;
    }
    const std::optional<std::string> r = each(Trim(f.substr(i + 4, close - i - 4)));
    out += r ? *r : f.substr(i, close - i + 1);
    i = close + 1;
  }
  return out;
}

// Accepts digits only, so a position such as "1. 2." or a signed number is no ID.
std::optional<std::int64_t> ParseId(const std::string& s) {
  if (s.empty()) return std::nullopt;
  for (char c : s)
    if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
  return std::strtoll(s.c_str(), nullptr, 10);
}

}  // namespace

std::string FixDecimalSeparator(const std::string& text) {
  std::string out = text;
  for (char& c : out)
    if (c == '.' || c == ',') c = kDecimalSeparator;
  return out;
}

double TextToReal(const std::string& text) {
  std::string t = Trim(text);
  for (char& c : t)
    if (c == ',') c = '.';
  if (t.empty()) return 0;
  char* end = nullptr;
  const double v = std::strtod(t.c_str(), &end);
  // The whole text must have been read: "1,2x" stops at the x and gives 0. A caller cannot tell
  // that 0 from a real zero.
  return end == t.c_str() + t.size() ? v : 0;
}

std::string FormatExprSpacing(const std::string& text) {
  std::string out;
  bool operand = false;  // the last token ends an operand: a sign after it is binary
  int unitDepth = 0;
  auto blank = [&out] {
    if (!out.empty() && out.back() != ' ') out += ' ';
  };
  for (char c : text) {
    if (IsBlank(c)) continue;
    // Inside a unit the characters are copied without blanks, so the "/" of [kN/m2] is not spaced
    // like a division.
    if (unitDepth > 0) {
      out += c;
      if (c == ']') unitDepth = 0;
      continue;
    }
    if (c == '[') {
      blank();
      out += c;
      unitDepth = 1;
      operand = true;
    } else if ((c == '+' || c == '-' || c == '*' || c == '/') && (operand || c == '*' || c == '/')) {
      // A sign gets here only after an operand. In "2*-3" the "*" clears the flag, so the minus
      // goes to the last branch and the result is "2 * -3".
      blank();
      out += c;
      out += ' ';
      operand = false;
    } else if (c == '(' || c == '^') {
      out += c;
      operand = false;
    } else {
      // A closing bracket also lands here and counts as the end of an operand, which makes a sign
      // after it binary.
      out += c;
      operand = true;
    }
  }
  return Trim(out);
}

// The count n starts at 0, so n = 0 gives the index of the first non-blank character.
int PosAfterNonBlanks(const std::string& text, int n) {
  int seen = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (IsBlank(text[i])) continue;
    if (seen == n) return static_cast<int>(i);
    ++seen;
  }
  return static_cast<int>(text.size());
}

std::string ReplaceIgnoringCaseAndBlanks(const std::string& text, const std::string& oldText,
                                         const std::string& newText) {
  std::string needle;
  for (char c : oldText)
    if (!IsBlank(c)) needle += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  // Besides giving the result for an empty fragment, this keeps the index k + size - 1 below from
  // wrapping round.
  if (needle.empty()) return newText;
  std::vector<std::size_t> at;  // positions of the non-blank characters
  std::string hay;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (IsBlank(text[i])) continue;
    at.push_back(i);
    hay += static_cast<char>(std::tolower(static_cast<unsigned char>(text[i])));
  }
  const std::size_t k = hay.find(needle);
  if (k == std::string::npos) return newText;
  const std::size_t from = at[k];
  // Maps the match back to the original text. For "poz(17)" in "2 * POZ( 17 ) + 1" the match
  // starts at k = 2, so from = at[2] = 4 and to = at[8] + 1 = 13. Blanks inside the match go,
  // those around it stay, and only the first match is replaced.
  const std::size_t to = at[k + needle.size() - 1] + 1;
  return text.substr(0, from) + newText + text.substr(to);
}

std::string TranslatePozReferences(const std::string& formula, bool toPos,
                                   const std::function<std::optional<std::string>(std::int64_t)>& idToPos,
                                   const std::function<std::optional<std::int64_t>(const std::string&)>& posToId) {
  return MapPoz(formula, [&](const std::string& inner) -> std::optional<std::string> {
    if (toPos) {
      const std::optional<std::int64_t> id = ParseId(inner);
      if (!id) return std::nullopt;
      const std::optional<std::string> pos = idToPos(*id);
      if (!pos) return std::nullopt;
      return "Poz(" + *pos + ")";
    }
    const std::optional<std::int64_t> id = posToId(inner);
    if (!id) return std::nullopt;
    return "Poz(" + std::to_string(*id) + ")";
  });
}

ExpandResult ExpandPozValues(const std::string& formula, std::int64_t currentId,
                             const std::function<std::optional<PozValue>(std::int64_t)>& valueOf) {
  ExpandResult r;
  r.text = MapPoz(formula, [&](const std::string& inner) -> std::optional<std::string> {
    const std::optional<std::int64_t> id = ParseId(inner);
    if (!id) return std::nullopt;
    // Tested before the lookup, so valueOf is not asked for the current load. The reference stays
    // in the text and later ones are still expanded, so check error before using text.
    if (*id == currentId) {
      r.error = kPozSelfReference;
      return std::nullopt;
    }
    const std::optional<PozValue> v = valueOf(*id);
    if (!v) return std::nullopt;
    // The brackets keep value and unit together as one operand, whatever operator stands next to
    // the reference.
    return "(" + FormatReal(v->value) + (v->unit.empty() ? "" : " [" + v->unit + "]") + ")";
  });
  return r;
}

std::string FormatReal(double v) {
  char buf[40];
  // Adds digits until the text reads back as the same number; 0.45 stops at two. Seventeen
  // significant digits are enough for any finite double.
  for (int digits = 1; digits <= 17; ++digits) {
    std::snprintf(buf, sizeof buf, "%.*g", digits, v);
    if (std::strtod(buf, nullptr) == v) break;
  }
  return FixDecimalSeparator(buf);
}

// The range is tested first because shifting a 32-bit value by a negative count or by 32 and more
// is undefined.
bool IsBitSet(std::uint32_t set, int bit) { return bit >= 0 && bit < 32 && (set & (std::uint32_t{1} << bit)) != 0; }

std::uint32_t SetBit(std::uint32_t set, int bit, bool value) {
  if (bit < 0 || bit >= 32) return set;
  const std::uint32_t mask = std::uint32_t{1} << bit;
  return value ? set | mask : set & ~mask;
}

}  // namespace loadcat
