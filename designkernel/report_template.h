#pragma once
// Editing a report template: conditional sections "(*Name first*|*second*)"
// are resolved and fields "$Name$" replaced, in a growable string (a value
// longer than its field just makes the text longer). Positions are byte
// offsets into the text; std::string::npos stands for "not found", so a
// caller passes the result of text.find("(*Name ") directly.
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace designkernel {

// Resolves the section whose "(*" is at `position`: keep true leaves the
// first part (all of the content when there is no "*|*"), keep false the
// second part (or nothing). A '<' right after "*|*" or "*)" carries a
// removal on through the next "\par " (included); with no "\par " after it
// the '<' is ignored. False when nothing was resolved: npos, no blank after
// the position, or no closing "*)" (the opening marker is then gone).
[[nodiscard]] bool ResolveTemplateBlock(std::string& text, std::size_t position, bool keep);

// Replaces the field whose first '$' is at `position` (up to the next '$')
// by the value; no value deletes the field. False for npos and for a field
// with no closing '$', which stays as it is.
[[nodiscard]] bool ReplaceField(std::string& text, std::size_t position, std::optional<std::string_view> value);

// The field whose opening '$' is at `fieldStart` (up to the next '$', both
// included) replaced by `value`, which may be empty. False, with the text
// unchanged, for npos and for a field with no closing '$'.
[[nodiscard]] bool ReplaceFieldAt(std::string& text, std::size_t fieldStart, std::string_view value);

// Replaces every occurrence of the field text (both '$' included). The
// search goes on behind each inserted value, so a value holding the field
// text is not replaced again.
void ReplaceAllFields(std::string& text, std::string_view field, std::optional<std::string_view> value);

// The template language of the calculation documents: a page's markers
// ("(*Name ", blank included) with whether each section is kept, and its
// fields ("$Name$", both '$' included) with what makes the value's text.
struct TemplateMarker {
  std::string Marker;
  bool Keep = false;
};
struct TemplateField {
  std::string Field;
  std::function<std::string()> Value;
};

// Resolves every occurrence of the markers: sweeps over the markers in
// their order, each sweep resolving the first occurrence of each, until a
// sweep resolves nothing. A section may hold another only when the inner
// marker comes earlier in the order. Markers not listed stay as they are.
void ResolveTemplateSections(std::string& text, std::span<const TemplateMarker> markers);

// Replaces every occurrence of the listed fields in one pass from the start:
// the text behind each inserted value is searched on, the value itself never,
// so a value holding a field (a user's name with "$Przek$" in it) stays as it
// is. Each value is made once and every occurrence gets it; fields not listed
// stay. The number of replacements.
int ReplaceTemplateFields(std::string& text, std::span<const TemplateField> fields);

}  // namespace designkernel
