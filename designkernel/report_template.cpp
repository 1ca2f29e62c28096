#include "designkernel/report_template.h"

namespace designkernel {

namespace {

constexpr std::string_view kSectionSeparator = "*|*";
constexpr std::string_view kSectionClose = "*)";
constexpr std::string_view kParagraphMark = "\\par ";
constexpr char kThroughParagraph = '<';

bool IsThroughParagraphAt(const std::string& text, std::size_t at) {
  return at < text.size() && text[at] == kThroughParagraph;
}

// End of a removal that starts at `from`: through the next paragraph mark
// when asked for and there is one, else `from` itself.
std::size_t RemovalEnd(const std::string& text, std::size_t from, bool throughParagraph) {
  if (!throughParagraph) return from;
  const std::size_t mark = text.find(kParagraphMark, from);
  return mark == std::string::npos ? from : mark + kParagraphMark.size();
}

}  // namespace

bool ResolveTemplateBlock(std::string& text, std::size_t position, bool keep) {
  if (position == std::string::npos || position >= text.size()) return false;
  const std::size_t blank = text.find(' ', position);
  if (blank == std::string::npos) return false;
  text.erase(position, blank - position + 1);

  std::size_t separator = text.find(kSectionSeparator, position);
  const std::size_t firstClose = text.find(kSectionClose, position);
  if (firstClose == std::string::npos || (separator != std::string::npos && separator > firstClose)) {
    separator = std::string::npos;  // belongs to a later section
  }
  bool throughParagraph = false;
  if (separator != std::string::npos) {
    throughParagraph = IsThroughParagraphAt(text, separator + kSectionSeparator.size());
    text.erase(separator, kSectionSeparator.size() + (throughParagraph ? 1 : 0));
  }

  const std::size_t close = text.find(kSectionClose, position);
  if (close == std::string::npos) return false;
  const bool closeThrough = IsThroughParagraphAt(text, close + kSectionClose.size());
  throughParagraph = throughParagraph || closeThrough;
  text.erase(close, kSectionClose.size() + (closeThrough ? 1 : 0));

  if (separator == std::string::npos) {
    if (!keep) text.erase(position, RemovalEnd(text, close, throughParagraph) - position);
  } else if (keep) {
    text.erase(separator, close - separator);
  } else {
    text.erase(position, RemovalEnd(text, separator, throughParagraph) - position);
  }
  return true;
}

bool ReplaceField(std::string& text, std::size_t position, std::optional<std::string_view> value) {
  if (position == std::string::npos || position >= text.size()) return false;
  const std::size_t closing = text.find('$', position + 1);
  if (closing == std::string::npos) return false;
  text.replace(position, closing + 1 - position, value.value_or(std::string_view{}));
  return true;
}

void ReplaceAllFields(std::string& text, std::string_view field, std::optional<std::string_view> value) {
  if (field.empty()) return;
  std::size_t from = 0;
  for (;;) {
    const std::size_t hit = text.find(field, from);
    if (!ReplaceField(text, hit, value)) return;
    from = hit + value.value_or(std::string_view{}).size();
  }
}

}  // namespace designkernel
