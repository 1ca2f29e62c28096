/*
 * Replaces marked blocks in a template text, in place, in one pass from left to right.
 */
#include "loadcat/report/template_blocks.h"

namespace loadcat {

void ResolveTemplateBlocks(std::string& text, std::string_view marker, bool keep) {
  if (marker.empty()) return;
  constexpr std::string_view kSeparator = "*|*";
  constexpr std::string_view kClose = "*)";
  std::size_t from = 0;
  while (true) {
    const std::size_t open = text.find(marker, from);
    if (open == std::string::npos) return;
    const std::size_t body = open + marker.size();
    const std::size_t close = text.find(kClose, body);
    if (close == std::string::npos) return;
    const std::size_t separator = text.find(kSeparator, body);
    std::string kept;
    // A separator behind the closing mark belongs to a later block. With marker "(*A ", "x(*A
    // 1*|*2*)y" becomes "x1y" when `keep` is set and "x2y" otherwise; without a separator, a false
    // condition leaves nothing of the block.
    if (separator != std::string::npos && separator < close) {
      kept = keep ? text.substr(body, separator - body)
                  : text.substr(separator + kSeparator.size(), close - separator - kSeparator.size());
    } else if (keep) {
      kept = text.substr(body, close - body);
    }
    text.replace(open, close + kClose.size() - open, kept);
    // Behind the resolved block.
    from = open + kept.size();
  }
}

}  // namespace loadcat
