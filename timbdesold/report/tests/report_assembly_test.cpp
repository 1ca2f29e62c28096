#include "timbdesold/report/report_assembly.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "framecalc/kernel/kernel_state.h"

namespace timbdesold::report {
namespace {

// A template as the sheets folder holds it: head, the page blocks, the
// joint blocks ending with the second notch block, tail.
const std::string kTemplate =
    "HEAD\r\n<0>\r\n\\par SECTION $A$\r\n<0>\r\n\\par <1>\r\n\\par MATERIAL\r\n<1>\r\n\\par "
    "<2>\r\n\\par FORCES\r\n<2>\r\n\\par <gw>\r\n\\par NAILS $N$\r\n<gw>\r\n\\par "
    "<wr1>\r\n\\par NOTCH\r\n<wr1>\r\n\\par <wr2>\r\n\\par DOUBLE\r\n<wr2>\r\n\\par TAIL";

ChapterSource Pages(std::vector<int>& asked) {
  return [&asked](int page, ReportChapter& out) {
    asked.push_back(page);
    if (page == 1) return false;  // does not apply
    if (page == 13) {
      out.Label = "gw";
      out.Fill = [](std::string& block) {
        const std::size_t at = block.find("$N$");
        if (at != std::string::npos) block.replace(at, 3, "8");
      };
      return true;
    }
    if (page == 14) {
      out.Label = "wr2";
      return true;
    }
    out.Label = page <= 2 ? std::to_string(page) : "";
    out.Fill = [](std::string& block) {
      const std::size_t at = block.find("$A$");
      if (at != std::string::npos) block.replace(at, 3, "120x400");
    };
    return true;
  };
}

TEST(TimberReportAssembly, ChaptersInPageOrderWithTheJointsAfterThem) {
  std::vector<int> asked;
  const std::string text = AssembleReport(kTemplate, "", {0, 1, 2, 3, 13, 14}, Pages(asked));
  EXPECT_EQ(asked, (std::vector<int>{0, 1, 2, 3, 13, 14}));
  // Each block ends before the line feed ahead of its closing marker; the
  // body's place keeps what followed the last marker.
  EXPECT_EQ(text, "HEAD\r\nSECTION 120x400\rFORCES\rNAILS 8\rDOUBLE\r\r\n\\par TAIL");
}

TEST(TimberReportAssembly, WithoutASecondLastMarkerOnlyHeadAndTail) {
  std::vector<int> asked;
  std::string broken = kTemplate;
  broken.erase(broken.rfind("<wr2>"), 5);
  EXPECT_EQ(AssembleReport(broken, "", {0, 2}, Pages(asked)), broken);
  EXPECT_TRUE(asked.empty());
  const std::string noBody = "HEAD\r\nTAIL";
  EXPECT_EQ(AssembleReport(noBody, "", {0}, Pages(asked)), noBody);
}

TEST(TimberReportAssembly, TheFooterNamesTheTask) {
  // The head's footer and the tail take the task's name; a chapter's own
  // text, even one that reads like the field, is left as its page wrote it.
  std::string templ = kTemplate;
  templ.replace(0, 4, "{\\footer Obliczenia - $Nazwa$ - strona}");
  templ += " $Nazwa$";
  ChapterSource pages = [](int page, ReportChapter& out) {
    if (page != 0) return false;
    out.Label = "0";
    out.Fill = [](std::string& block) { block = "[$Nazwa$]"; };
    return true;
  };
  EXPECT_EQ(AssembleReport(templ, "Hala {1}", {0}, pages),
            "{\\footer Obliczenia - Hala \\{1\\} - strona}\r\n[$Nazwa$]\r\n\\par TAIL Hala \\{1\\}");
  const std::string noBody = "HEAD $Nazwa$\r\nTAIL";
  EXPECT_EQ(AssembleReport(noBody, "Most", {0}, pages), "HEAD Most\r\nTAIL");
}

TEST(TimberReportAssembly, ChaptersDrawTheirPicturesForPrint) {
  // The section sketch's dimensions take the printout's font heights only
  // while the kernel knows it draws for the report; the flag goes back after,
  // also when a page throws.
  framecalc::kernel::Kernel().ReportPicture = 0;
  std::vector<int> seen;
  ChapterSource pages = [&seen](int page, ReportChapter& out) {
    out.Label = std::to_string(page);
    out.Fill = [&seen, page](std::string&) {
      seen.push_back(framecalc::kernel::Kernel().ReportPicture);
      if (page == 2) throw std::runtime_error("page");
    };
    return true;
  };
  static_cast<void>(AssembleReport(kTemplate, "", {0, 1}, pages));
  EXPECT_EQ(seen, (std::vector<int>{1, 1}));
  EXPECT_EQ(framecalc::kernel::Kernel().ReportPicture, 0);
  EXPECT_THROW(static_cast<void>(AssembleReport(kTemplate, "", {2}, pages)), std::runtime_error);
  EXPECT_EQ(framecalc::kernel::Kernel().ReportPicture, 0);
}

TEST(TimberReportAssembly, TheTemplateOfEachLanguage) {
  EXPECT_EQ(ReportTemplateName(0), "dr81_p.rtf");
  EXPECT_EQ(ReportTemplateName(1), "dr81_e.rtf");
  EXPECT_EQ(ReportTemplateName(3), "dr81_g.rtf");
  EXPECT_EQ(ReportTemplateName(4), "dr81_r.rtf");
  EXPECT_EQ(ReportTemplateName(7), "dr81_p.rtf");
}

}  // namespace
}  // namespace timbdesold::report
