#include "timbdesold/report/report_assembly.h"

#include "designpages/cut_rtf_block.h"
#include "framecalc/kernel/kernel_state.h"
#include "timbdesold/report/report_text.h"

namespace timbdesold::report {

std::string ReportTemplateName(std::int32_t language) {
  static const char* const kSuffixes[] = {"_p", "_e", "_f", "_g", "_r"};
  const char* suffix = language >= 0 && language < 5 ? kSuffixes[language] : kSuffixes[0];
  return std::string("dr81") + suffix + ".rtf";
}

namespace {

// The pictures drawn while the chapters are written are sized for print
// (their texts in the printout's font heights), also when a page throws.
class PrintPictures {
 public:
  PrintPictures() : before_(framecalc::kernel::Kernel().ReportPicture) {
    framecalc::kernel::Kernel().ReportPicture = 1;
  }
  ~PrintPictures() { framecalc::kernel::Kernel().ReportPicture = before_; }
  PrintPictures(const PrintPictures&) = delete;
  PrintPictures& operator=(const PrintPictures&) = delete;

 private:
  std::uint8_t before_;
};

}  // namespace

std::string AssembleReport(std::string text, std::string_view taskName, const std::vector<int>& pages,
                           const ChapterSource& chapter) {
  constexpr std::string_view kLast = "<wr2>";
  const std::size_t start = text.find("<0>");
  const std::size_t firstLast = text.find(kLast);
  const std::size_t secondLast = firstLast == std::string::npos ? std::string::npos : text.find(kLast, firstLast + 1);
  // No body to cut the chapters from: the head and the tail only.
  if (start == std::string::npos || secondLast == std::string::npos || secondLast < start) {
    ReplaceUserField(text, "$Nazwa$", taskName);
    return text;
  }
  const std::size_t end = secondLast + kLast.size();
  std::string body = text.substr(start, end - start);
  text.erase(start, end - start);
  // The task's name in the head and the tail (the page footer), before the
  // chapters come in: their texts are the chapters' own.
  const std::string tail = text.substr(start);
  text.resize(start);
  ReplaceUserField(text, "$Nazwa$", taskName);
  std::string frameTail = tail;
  ReplaceUserField(frameTail, "$Nazwa$", taskName);
  text += frameTail;
  std::size_t at = text.size() - frameTail.size();
  const PrintPictures print;
  for (const int page : pages) {
    ReportChapter c;
    if (!chapter(page, c) || c.Label.empty()) continue;
    std::string block = designpages::CutRtfBlock(body, "<" + c.Label + ">").Block;
    if (c.Fill) c.Fill(block);
    text.insert(at, block);
    at += block.size();
  }
  return text;
}

}  // namespace timbdesold::report
