/*
 * Tests that BuildReportText turns the fixture model and the ticked chapters into one closed RTF
 * text in Report().Buffer. The failures tested here return false, and where the buffer is checked
 * it still holds its earlier text. The inputs are process-wide state: hooks, PrintChoices, the
 * sheet folder and the print language. SetUp installs the hooks and a message box presenter before
 * each test, and TearDown takes them out again. Message texts collect in boxes_, so a test can
 * tell a reported failure from a silent one.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "framecalc/kernel/message_box.h"
#include "framecalc/kernel/parametry2d.h"
#include "framecalc/results/report_build.h"
#include "framecalc/results/report_chapters.h"
#include "framecalc/results/testing/report_fixture.h"
#include "framecalc/sections/testing/process_state.h"
#include "platform/testing/office_convert.h"
#include "platform/testing/temp_dir.h"

namespace framecalc::results {
namespace {

class ReportBuild : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::BuildReportFixture();
    kernel::Parametry2D().FolderArkuszy = testing::ReportSheetsFolder();
    model::TaskState().Metryka.Position = "Poz. 2.1";
    ReportBuildHooks hooks;
    // The braces in the task name are deliberate: they delimit groups in RTF, so the report has to
    // write them as \{1\}.
    hooks.TaskName = [] { return std::string("rama {1}"); };
    hooks.ProjectName = [] { return std::string("Hala"); };
    hooks.Date = [] { return std::string("17.12.2026"); };
    SetReportBuildHooks(hooks);
    SetReportProgressHooks({});
    // The presenter captures this, so TearDown must put the previous one back before the fixture
    // object dies. Answering kIdOk keeps the run from waiting for a user.
    previous_ = kernel::SetMessageBoxPresenter([this](const std::string&, const std::string& text, unsigned) {
      boxes_.push_back(text);
      return kernel::kIdOk;
    });
  }
  void TearDown() override {
    kernel::SetMessageBoxPresenter(previous_);
    SetReportBuildHooks({});
    SetReportProgressHooks({});
  }
  std::vector<std::string> boxes_;
  kernel::MessageBoxPresenter previous_;
};

TEST_F(ReportBuild, WholeReportInEveryLanguage) {
  PrintChoices().Chapters.fill(true);
  for (int i = 8; i <= 16; ++i) PrintChoices().Chapters[static_cast<std::size_t>(i)] = false;
  for (int language = 0; language <= 4; ++language) {
    kernel::Parametry2D().JezykWydrukow = language;
    ASSERT_TRUE(BuildReportText()) << language;
    const std::string& rtf = Report().Buffer;
    EXPECT_EQ(rtf.rfind("{\\rtf1", 0), 0u);
    // These nine characters close the body group, end a paragraph and close the document. The same
    // tail is expected after an aborted build and after the steel chapters.
    EXPECT_EQ(rtf.substr(rtf.size() - 9), "}\r\n\\par }");
    EXPECT_NE(rtf.find("rama \\{1\\}"), std::string::npos);
    EXPECT_NE(rtf.find("Poz. 2.1"), std::string::npos);
    EXPECT_NE(rtf.find("17.12.2026"), std::string::npos);
    EXPECT_NE(rtf.find(" 10.9 "), std::string::npos);
    // A template marker left in the text would mean that its value was not filled in.
    EXPECT_EQ(rtf.find("$Nazwa$"), std::string::npos);
    EXPECT_NE(rtf.find("{\\pict"), std::string::npos);
    // Braces balance: every group the template and the markers open is closed.
    int depth = 0;
    for (std::size_t i = 0; i < rtf.size(); ++i) {
      // A backslash takes the next character with it, so the escaped \{ and \} of the task name do
      // not count as groups.
      if (rtf[i] == '\\') {
        ++i;
        continue;
      }
      depth += rtf[i] == '{' ? 1 : rtf[i] == '}' ? -1 : 0;
      // Checking at each character also catches a brace that closes too early, which a final depth
      // of 0 could hide.
      ASSERT_GE(depth, 0) << language << " at " << i;
    }
    EXPECT_EQ(depth, 0) << language;
  }
  EXPECT_TRUE(boxes_.empty());
  // German texts and template.
  EXPECT_NE(Report().Buffer.find("\\u1047?"), std::string::npos);  // Russian last
  kernel::Parametry2D().JezykWydrukow = 3;
  ASSERT_TRUE(BuildReportText());
  EXPECT_NE(Report().Buffer.find("KNOTENKOORDINATEN"), std::string::npos);
  EXPECT_NE(Report().Buffer.find("Position: Poz. 2.1"), std::string::npos);
}

TEST_F(ReportBuild, MissingOrMalformedFilesMakeNoReport) {
  const platform::testing::TempDir folder;
  const std::filesystem::path& dir = folder.Path();
  kernel::Parametry2D().FolderArkuszy = dir.string();
  Report().Buffer = "before";
  EXPECT_FALSE(BuildReportText());
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_EQ(boxes_[0], "Błąd podczas czytania pliku " + (dir / "kv-plw.rs").string());

  // The temporary stream is closed at the end of the statement, so the file is complete before the
  // build reads it. Its first line is well formed and the second has no number, which is enough to
  // reject the file.
  std::ofstream(dir / "kv-plw.rs") << "415, \"x\"\r\nnot a number, \"y\"\r\n";
  EXPECT_FALSE(BuildReportText());
  ASSERT_EQ(boxes_.size(), 2u);

  // Texts present, template missing.
  std::filesystem::copy_file(testing::ReportSheetsFolder() + "/kv-plw.rs", dir / "kv-plw.rs",
                             std::filesystem::copy_options::overwrite_existing);
  EXPECT_FALSE(BuildReportText());
  ASSERT_EQ(boxes_.size(), 3u);
  EXPECT_EQ(boxes_[2], "Błąd podczas czytania pliku " + (dir / "wydruk_p.rtf").string());
  // After three failed builds the buffer is untouched, so a failed build does not destroy the
  // previous report.
  EXPECT_EQ(Report().Buffer, "before");

  // A text a chapter needs is missing from the file.
  std::filesystem::copy_file(testing::ReportSheetsFolder() + "/wydruk_p.rtf", dir / "wydruk_p.rtf");
  // This file parses, unlike the malformed one above, so the failure comes only when a text other
  // than 415 is asked for. It too is reported in a box.
  std::ofstream(dir / "kv-plw.rs") << "415, \"Zadanie: \"\r\n";
  EXPECT_FALSE(BuildReportText());
  EXPECT_EQ(boxes_.size(), 4u);
}

TEST_F(ReportBuild, SchemeScaleFloorAndAbortKeepsWhatWasWritten) {
  model::TaskState().PrintSchemeScale = 0;
  ASSERT_TRUE(BuildReportText());
  // A scale of 0 is raised to 0.01 and stored back in the task state, not just used for this
  // build.
  EXPECT_DOUBLE_EQ(model::TaskState().PrintSchemeScale, 0.01);

  // The first abort check says stop: the report is closed after its head.
  int checks = 0;
  // The hook refers to the local counter; TearDown clears it before it could be called again. The
  // abort still counts as a successful build: the result is true, without pictures but with the
  // closing braces.
  SetReportProgressHooks({nullptr, [&] {
                            ++checks;
                            Report().Abort = true;
                            return false;
                          }});
  ASSERT_TRUE(BuildReportText());
  // After the first stop the hook is not asked again.
  EXPECT_EQ(checks, 1);
  EXPECT_EQ(Report().Buffer.find("{\\pict"), std::string::npos);
  EXPECT_EQ(Report().Buffer.substr(Report().Buffer.size() - 9), "}\r\n\\par }");
}

TEST_F(ReportBuild, ResultItemsNeedResults) {
  PrintChoices().Chapters[9] = true;
  // Chapter 9 depends on calculated results. When the hook cannot supply them, the build returns
  // false without a message box of its own.
  ReportHooks().EnsureResults = [] { return false; };
  Report().Buffer = "kept";
  EXPECT_FALSE(BuildReportText());
  EXPECT_EQ(Report().Buffer, "kept");
  EXPECT_TRUE(boxes_.empty());
}

// The report opens in the word processor when one is installed.
TEST_F(ReportBuild, ConvertsHeadlessInTheWordProcessor) {
  if (!platform::testing::OfficeInstalled()) GTEST_SKIP() << "soffice is not installed";
  PrintChoices().Chapters.fill(true);
  ASSERT_TRUE(BuildReportText());
  const platform::testing::TempDir folder;
  const auto converted = platform::testing::ConvertWithOffice(folder.Path(), Report().Buffer, "odt");
  ASSERT_TRUE(converted.has_value());
  EXPECT_GT(std::filesystem::file_size(*converted), 1000u);
}

// The steel chapters come from steeldes through the hook, after the own
// chapters and before the closing braces, in the report's body font.
TEST_F(ReportBuild, SteelChaptersFollowTheOwnChapters) {
  PrintChoices().Chapters.fill(false);
  PrintChoices().Chapters[kChapterNodes] = true;
  PrintChoices().Chapters[kChapterSteel] = true;
  std::string font;
  // The hook assigns the body instead of appending to it, and the own chapters still precede it in
  // the report. Reading BodyFont inside the hook shows that the font is already set when the hook
  // runs.
  ReportHooks().SteelChapters = [&font](std::string& body) {
    font = Report().BodyFont;
    body = "STEEL\r\n\\par ";
    return true;
  };
  ASSERT_TRUE(BuildReportText());
  const std::string& rtf = Report().Buffer;
  EXPECT_FALSE(font.empty());
  // The steel text is 12 characters long and the closing tail 9, so the last 21 characters show
  // that nothing comes between them.
  EXPECT_EQ(rtf.substr(rtf.size() - 9 - 12), "STEEL\r\n\\par }\r\n\\par }");
  // Unticked: steeldes is not asked.
  PrintChoices().Chapters[kChapterSteel] = false;
  // Emptied so that a call of the hook in the next build would show as a font written again.
  font.clear();
  ASSERT_TRUE(BuildReportText());
  EXPECT_TRUE(font.empty());
  PrintChoices().Chapters[kChapterSteel] = true;
  // A hook that returns false leaves out the steel text but does not fail the report.
  ReportHooks().SteelChapters = [](std::string&) { return false; };
  ASSERT_TRUE(BuildReportText());
  EXPECT_EQ(Report().Buffer.find("STEEL"), std::string::npos);
}

}  // namespace
}  // namespace framecalc::results
