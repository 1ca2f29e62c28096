// The filled column-base reports as the print preview reads them: kind 6 in
// its five languages, kind 7 in Polish, with their formula pictures.
#include <gtest/gtest.h>

#include <QTextBlock>
#include <QTextDocument>
#include <fstream>
#include <iterator>

#include "jointdes/checks/testing/column_base_1985_fixtures.h"
#include "jointdes/checks/testing/column_base_fixtures.h"
#include "jointdes/report/column_base_report.h"
#include "platform/qt/rtf_reader.h"
#include "platform/testing/test_paths.h"

namespace jointdes::report {
namespace {

// Reads the whole sheet in binary mode, so its line ends and bytes reach the filler unchanged. A
// file that cannot be opened gives an empty string and no error here.
std::string Template(const std::string& name) {
  std::ifstream in(platform::testing::TestPath("REPORT_SHEETS") + "/" + name, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Qt keeps a picture as text with an image format, so each fragment adds 1 or 0. Neighbouring
// pictures with one identical format share a fragment and count once, which is why the tests ask
// for a minimum.
int PictureCount(const QTextDocument& document) {
  int pictures = 0;
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    for (auto it = block.begin(); !it.atEnd(); ++it) pictures += it.fragment().charFormat().isImageFormat();
  }
  return pictures;
}

class ColumnBase1985Preview : public checks::testing::ColumnBase1985Fixture, public ::testing::Test {};

TEST_F(ColumnBase1985Preview, EveryLanguageReads) {
  checks::TPolaczPSo& base = Base();
  // Checked once before the loop: the five languages are filled from the same base, and only the
  // template changes.
  Check(base, 40, -400, 20);
  ReportContext context;
  context.NodeNumber = 4;
  struct Language {
    const char* suffix;
    QString heading;
  };
  // The suffix completes the template's name, so "e" opens sp-ps_e.rtf. The 4 at the end of each
  // heading is the NodeNumber set above.
  const Language languages[] = {{"p", "PODSTAWA SŁUPA W WĘŹLE NR 4"},
                                {"e", "COLUMN BASE AT NODE 4"},
                                {"f", "PIED DE POTEAU AU NŒUD 4"},
                                {"g", "STÜTZENFUSS IM KNOTEN 4"},
                                {"r", "БАЗА КОЛОННЫ В УЗЛЕ 4"}};
  for (const Language& language : languages) {
    std::string text = Template(std::string("sp-ps_") + language.suffix + ".rtf");
    FillReportPSo(text, base, context);
    QTextDocument document;
    // An unreadable report ends the test here, and the languages after it are not tried. The
    // failed expectations below let the loop go on.
    ASSERT_TRUE(platform::ReadRtf(text, document)) << language.suffix;
    EXPECT_TRUE(document.toPlainText().contains(language.heading)) << language.suffix;
    EXPECT_TRUE(document.toPlainText().contains(QString::fromUtf8("× 280 ×"))) << language.suffix;
    EXPECT_GE(PictureCount(document), 5) << language.suffix;
  }
}

class ColumnBasePreview : public checks::testing::ColumnBaseFixture, public ::testing::Test {};

TEST_F(ColumnBasePreview, PolishReportReads) {
  checks::TPolaczPS& base = Base();
  Check(base, 40, -400, 20);
  std::string text = Template("sp-s_p.rtf");
  // The default context sets no node number, and the heading below is therefore expected with 0.
  FillReportPS(text, base, ReportContext{});
  QTextDocument document;
  ASSERT_TRUE(platform::ReadRtf(text, document));
  const QString plain = document.toPlainText();
  EXPECT_TRUE(plain.contains(QString::fromUtf8("PODSTAWA SŁUPA W WĘŹLE NR 0")));
  EXPECT_TRUE(plain.contains(QString::fromUtf8("cm²")));
  EXPECT_GE(PictureCount(document), 5);
}

}  // namespace
}  // namespace jointdes::report
