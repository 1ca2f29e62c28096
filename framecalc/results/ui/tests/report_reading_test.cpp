// The report as the preview reads it: the templates of the five languages
// differ in code page and fonts, the user's texts and the Greek letters must
// read the same in all of them.
#include <gtest/gtest.h>

#include <QTextDocument>
#include <string>

#include "framecalc/kernel/message_box.h"
#include "framecalc/kernel/parametry2d.h"
#include "framecalc/results/report_build.h"
#include "framecalc/results/testing/report_fixture.h"
#include "framecalc/sections/testing/process_state.h"
#include "platform/qt/rtf_reader.h"

namespace framecalc::results {
namespace {

TEST(ReportReading, PolishUserTextsAndGammaInEveryLanguage) {
  std::vector<std::string> boxes;
  const kernel::MessageBoxPresenter previous =
      kernel::SetMessageBoxPresenter([&boxes](const std::string&, const std::string& text, unsigned) {
        boxes.push_back(text);
        return kernel::kIdOk;
      });
  for (int language = 0; language <= 4; ++language) {
    testing::BuildReportFixture();
    kernel::Parametry2D().FolderArkuszy = testing::ReportSheetsFolder();
    kernel::Parametry2D().JezykWydrukow = language;
    PrintChoices().Grafika = false;
    PrintChoices().Chapters.fill(true);
    for (int i = 8; i <= 16; ++i) PrintChoices().Chapters[static_cast<std::size_t>(i)] = false;
    ASSERT_TRUE(BuildReportText()) << language;
    QTextDocument doc;
    ASSERT_TRUE(platform::ReadRtf(Report().Buffer, doc)) << language;
    const std::string text = doc.toPlainText().toStdString();
    EXPECT_NE(text.find("\"Ciężar własny\""), std::string::npos) << language;
    EXPECT_NE(text.find("\"Śnieg @1 {dach}\""), std::string::npos) << language;
    EXPECT_NE(text.find("γf= 1,50"), std::string::npos) << language;
  }
  EXPECT_TRUE(boxes.empty());
  kernel::SetMessageBoxPresenter(previous);
  testing::ResetReportFixtureState();
}

}  // namespace
}  // namespace framecalc::results
