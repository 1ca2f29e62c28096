// The verdict a report ends with, by status and language.
#include "jointdes/dialog/verdict_text.h"

#include <gtest/gtest.h>

#include "framecalc/kernel/resource_text.h"

namespace jointdes {
namespace {

TEST(VerdictText, TheDialogsStatusInTheReportLanguage) {
  struct Case {
    std::int32_t status;
    char language;
    const char* text;
  };
  const Case cases[] = {
      {870, 'e', "The connection is adequate."},
      {881, 'g', "Tragfähigkeit der Nähte überschritten."},
      {900, 'f', "Pression sur le béton dépassée."},
      {912, 'r', "Превышено смятие бетона."},
      {0, 'p', "Połączenie nie zostało sprawdzone."},
      {0, 'e', "The connection has not been checked."},
  };
  // The streamed status and letter tell which row failed, as one loop runs the whole table.
  for (const Case& c : cases) EXPECT_EQ(VerdictText(c.status, c.language), c.text) << c.status << c.language;
  // Polish is the dialog's own text.
  EXPECT_EQ(VerdictText(881, 'p'), framecalc::kernel::ResText(881));
  // The literal pins the wording itself, since the comparison above would still pass if both
  // functions changed together.
  EXPECT_EQ(VerdictText(881, 'p'), "Przekroczona nośność spoin.");
}

TEST(VerdictText, TheLanguageOfATemplateName) {
  EXPECT_EQ(TemplateLanguage("sp-ps_e.rtf"), 'e');
  EXPECT_EQ(TemplateLanguage("sp-bw_r.rtf"), 'r');
  EXPECT_EQ(TemplateLanguage("sp-s_p.rtf"), 'p');
  // A name without an underscore and letter before the extension, or no name at all, counts as
  // Polish.
  EXPECT_EQ(TemplateLanguage("other.rtf"), 'p');
  EXPECT_EQ(TemplateLanguage(""), 'p');
}

TEST(VerdictText, FillsEveryFieldAsRtf) {
  // Two fields, so that a fill stopping after the first one leaves a $Werdykt$ for the search
  // below to find.
  std::string text = "A $Werdykt$ B $Werdykt$";
  FillVerdict(text, 912, 'r');
  EXPECT_EQ(text.find("$Werdykt$"), std::string::npos);
  EXPECT_NE(text.find("\\u1055?"), std::string::npos);  // П
}

}  // namespace
}  // namespace jointdes
