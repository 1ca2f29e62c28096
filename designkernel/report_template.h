#pragma once
// Editing a report template: conditional sections "(*Name first*|*second*)"
// are resolved and fields "$Name$" replaced, in a growable string (a value
// longer than its field just makes the text longer). Positions are byte
// offsets into the text; std::string::npos stands for "not found", so a
// caller passes the result of text.find("(*Name ") directly.
#include <optional>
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

// Replaces every occurrence of the field text (both '$' included). The
// search goes on behind each inserted value, so a value holding the field
// text is not replaced again.
void ReplaceAllFields(std::string& text, std::string_view field, std::optional<std::string_view> value);

}  // namespace designkernel
