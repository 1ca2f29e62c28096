#pragma once
// The timber report put together from its template: the head and the tail
// stay, and each applicable check page writes its chapter, cut from the
// template's body by the page's label and filled by the page, at the body's
// place in page order. A block is taken out of the body when used, so a
// second page of the same label gets the next block of that label.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace timbdesold::report {

// "dr81" + "_p", "_e", "_f", "_g" or "_r" by the report language (0 to 4;
// another index reads the Polish one) + ".rtf".
std::string ReportTemplateName(std::int32_t language);

// What one page gives: its label (empty: no chapter) and its writer, which
// fills the block in place.
struct ReportChapter {
  std::string Label;
  std::function<void(std::string& block)> Fill;
};

// `chapter(page, out)`: false for a page that does not apply. The pages are
// asked in `pages` order.
using ChapterSource = std::function<bool(int page, ReportChapter& out)>;

// The report of `text`, the whole template. The body runs from the first
// "<0>" to the end of the second "<wr2>"; without either only the head and
// the tail stay, with no chapter. "$Nazwa$" of the head and the tail (the
// page footer) takes the task's name (UTF-8). While the chapters are
// written the kernel draws pictures for print.
std::string AssembleReport(std::string text, std::string_view taskName, const std::vector<int>& pages,
                           const ChapterSource& chapter);

}  // namespace timbdesold::report
