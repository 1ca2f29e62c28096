/*
 * Edits template text in place, by byte offset, with no state kept between calls. Sections go
 * through ResolveSection, which cuts the marker, the separator and the close out of the string and
 * reports where the remaining text ends, so that a loop can go on from there. Fields go through
 * ReplaceField. A cut shifts the text behind it, so offsets a caller took earlier are stale beyond
 * the edited place.
 */
#include "designkernel/report_template.h"

#include <map>

namespace designkernel {

namespace {

constexpr std::string_view kSectionSeparator = "*|*";
constexpr std::string_view kSectionClose = "*)";
constexpr std::string_view kParagraphMark = "\\par ";
constexpr char kThroughParagraph = '<';

bool IsThroughParagraphAt(const std::string& text, std::size_t at, SectionRules rules) {
  return rules.ThroughParagraph && at < text.size() && text[at] == kThroughParagraph;
}

// End of a removal that starts at `from`: through the next paragraph mark
// when asked for and there is one, else `from` itself.
std::size_t RemovalEnd(const std::string& text, std::size_t from, bool throughParagraph) {
  if (!throughParagraph) return from;
  const std::size_t mark = text.find(kParagraphMark, from);
  return mark == std::string::npos ? from : mark + kParagraphMark.size();
}

// Whether the section whose content starts at `body` closes as the rules
// read it. Only a "*|*)" needs a second look: its "*)" goes with the
// separator.
bool Closes(const std::string& text, std::size_t body, SectionRules rules) {
  const std::size_t close = text.find(kSectionClose, body);
  if (close == std::string::npos) return false;
  const std::size_t separator = text.find(kSectionSeparator, body);
  // In "x*|*)y*)" the first "*)" shares its '*' with the separator and disappears with it, so only
  // the later one counts as a close.
  if (separator == std::string::npos || close != separator + 2) return true;
  const bool joined = !rules.CloseBehindSeparator && separator > body && text[separator - 1] == '*';
  return joined || text.find(kSectionClose, separator + kSectionSeparator.size()) != std::string::npos;
}

// Resolves the section at `position`; where what it left ends, or nothing
// when nothing was resolved.
std::optional<std::size_t> ResolveSection(std::string& text, std::size_t position, bool keep, SectionRules rules) {
  if (position == std::string::npos || position >= text.size()) return std::nullopt;
  const std::size_t blank = text.find(' ', position);
  if (blank == std::string::npos) return std::nullopt;
  if (rules.UnclosedStays && !Closes(text, blank + 1, rules)) return std::nullopt;
  // Traced on "(*A one*|*two*) x" from offset 0: the text becomes "onetwo x" with separator 3 and
  // close 6. Keeping cuts 3 to 6 and leaves "one x", dropping cuts 0 to 3 and leaves "two x"; both
  // return 3.
  text.erase(position, blank - position + 1);

  std::size_t separator = text.find(kSectionSeparator, position);
  const std::size_t firstClose = text.find(kSectionClose, position);
  // Without any close the separator is given up too, so the text behind the marker is not cut.
  if (firstClose == std::string::npos || (separator != std::string::npos && separator > firstClose)) {
    separator = std::string::npos;  // belongs to a later section
  }
  bool throughParagraph = false;
  if (separator != std::string::npos) {
    // The '<' is looked at before the separator is erased, since afterwards `separator` points at
    // the second part.
    throughParagraph = IsThroughParagraphAt(text, separator + kSectionSeparator.size(), rules);
    text.erase(separator, kSectionSeparator.size() + (throughParagraph ? 1 : 0));
  }

  const bool behind = rules.CloseBehindSeparator && separator != std::string::npos;
  const std::size_t close = text.find(kSectionClose, behind ? separator : position);
  if (close == std::string::npos) return std::nullopt;
  const bool closeThrough = IsThroughParagraphAt(text, close + kSectionClose.size(), rules);
  // A '<' at either place sets the flag; it matters only when something is dropped, as the keep
  // paths just lose the character.
  throughParagraph = throughParagraph || closeThrough;
  text.erase(close, kSectionClose.size() + (closeThrough ? 1 : 0));

  if (separator == std::string::npos) {
    if (keep) return close;
    text.erase(position, RemovalEnd(text, close, throughParagraph) - position);
    return position;
  }
  if (keep) {
    text.erase(separator, close - separator);
    return separator;
  }
  // The removal may run through the second part and past the old close; then nothing of that part
  // is left and the end is `position`.
  const std::size_t removed = RemovalEnd(text, separator, throughParagraph);
  text.erase(position, removed - position);
  return close > removed ? close - (removed - position) : position;
}

}  // namespace

bool ResolveTemplateBlock(std::string& text, std::size_t position, bool keep, SectionRules rules) {
  return ResolveSection(text, position, keep, rules).has_value();
}

void ResolveTemplateBlocks(std::string& text, std::string_view marker, bool keep, SectionRules rules) {
  // An empty marker would match at any offset and cost the text everything up to the next blank.
  if (marker.empty()) return;
  for (std::size_t from = 0;;) {
    const std::optional<std::size_t> end = ResolveSection(text, text.find(marker, from), keep, rules);
    if (!end) return;
    from = *end;
  }
}

bool ReplaceField(std::string& text, std::size_t position, std::optional<std::string_view> value) {
  if (position == std::string::npos || position >= text.size()) return false;
  const std::size_t closing = text.find('$', position + 1);
  if (closing == std::string::npos) return false;
  text.replace(position, closing + 1 - position, value.value_or(std::string_view{}));
  return true;
}

bool ReplaceFieldAt(std::string& text, std::size_t fieldStart, std::string_view value) {
  return ReplaceField(text, fieldStart, value);
}

void ReplaceAllFields(std::string& text, std::string_view field, std::optional<std::string_view> value) {
  if (field.empty()) return;
  std::size_t from = 0;
  for (;;) {
    const std::size_t hit = text.find(field, from);
    // A hit of npos makes ReplaceField return false, which ends the loop.
    if (!ReplaceField(text, hit, value)) return;
    from = hit + value.value_or(std::string_view{}).size();
  }
}

void ResolveTemplateSections(std::string& text, std::span<const TemplateMarker> markers) {
  for (bool again = true; again;) {
    again = false;
    for (const TemplateMarker& m : markers) {
      // Each success shortens the text, so the sweeps come to an end.
      if (!m.Marker.empty() && ResolveTemplateBlock(text, text.find(m.Marker), m.Keep)) again = true;
    }
  }
}

int ReplaceTemplateFields(std::string& text, std::span<const TemplateField> fields) {
  std::map<std::string_view, std::size_t> index;
  // emplace keeps the first of two entries with the same field text; the keys are views into
  // `fields`, not copies.
  for (std::size_t i = 0; i < fields.size(); ++i) index.emplace(fields[i].Field, i);
  std::map<std::size_t, std::string> made;
  int replaced = 0;
  std::size_t from = 0;
  for (;;) {
    const std::size_t start = text.find('$', from);
    if (start == std::string::npos) break;
    const std::size_t close = text.find('$', start + 1);
    if (close == std::string::npos) break;
    const auto hit = index.find(std::string_view(text).substr(start, close + 1 - start));
    if (hit == index.end()) {
      from = start + 1;  // the closing '$' may open a listed field
      continue;
    }
    auto value = made.find(hit->second);
    // Value runs at the first hit only, so a field the text lacks costs nothing, and an empty
    // function gives an empty text.
    if (value == made.end()) {
      const TemplateField& f = fields[hit->second];
      value = made.emplace(hit->second, f.Value ? f.Value() : std::string{}).first;
    }
    if (!ReplaceFieldAt(text, start, value->second)) break;
    from = start + value->second.size();
    ++replaced;
  }
  return replaced;
}

}  // namespace designkernel
