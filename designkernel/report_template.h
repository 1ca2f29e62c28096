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

// How a section's end is read. The defaults are the first generation's
// (jointdes, steeldes, concdes, concdesold, timbdesold); kPlainSections are
// the rules of timbdes's, cellbeam's and wavebeam's reports.
struct SectionRules {
  // A '<' right after "*|*" or "*)" carries a removal on through the next
  // "\par " (included); with no "\par " after it the '<' is ignored. Off, a
  // '<' there is text.
  bool ThroughParagraph = true;
  // A section with no closing "*)" stays as it stands; off, its opening
  // marker goes.
  bool UnclosedStays = false;
  // The closing "*)" of a section with a separator is searched behind the
  // separator; off, it is searched from the section's start once the
  // separator is gone, so a '*' ending the first part and a ')' right
  // behind the separator make one.
  bool CloseBehindSeparator = false;
};
inline constexpr SectionRules kPlainSections{
    .ThroughParagraph = false, .UnclosedStays = true, .CloseBehindSeparator = true};

// Resolves the section whose "(*" is at `position`: keep true leaves the
// first part (all of the content when there is no "*|*"), keep false the
// second part (or nothing). False when nothing was resolved: npos, no blank
// after the position, or no closing "*)" (what stays of the section then
// is the rules' matter).
[[nodiscard]] bool ResolveTemplateBlock(std::string& text, std::size_t position, bool keep,
                                        SectionRules rules = {});

// Resolves every section opening with `marker` ("(*", the name and its one
// blank) from the start on; the search goes on behind what each section
// left, so a kept part is not searched again. Sections do not nest here:
// the first "*)" closes a section, so an enclosing one needs its inner ones
// resolved first. Stops at a section that does not close.
void ResolveTemplateBlocks(std::string& text, std::string_view marker, bool keep, SectionRules rules);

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
