// A designed beam's report in the five languages with its real pictures,
// read back through our RTF reader: the headings of every chapter, the
// numbers of the hand-checked values and the pictures arrive.
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextImageFormat>

#include <fstream>
#include <iterator>
#include <map>
#include <regex>

#include "concdes/report/report_drawings.h"
#include "concdes/report/testing/report_fixture.h"
#include "platform/qt/rtf_reader.h"
#include "platform/testing/office_convert.h"
#include "platform/testing/temp_dir.h"
#include "platform/testing/test_paths.h"
#include "rcdesign/drawing/testing/draw_fixture.h"

namespace concdes::report {
namespace {

std::string Sheet(const char* letter) {
  std::ifstream in(platform::testing::TestPath("REPORT_SHEETS") + "/zb02_" + letter + ".rtf", std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct Reading {
  QString text;
  int images = 0;
};

// The first page of the document as a picture in the screenshots folder.
void SaveFirstPage(QTextDocument& doc, const std::string& name) {
  doc.setPageSize(QSizeF(794, 1123));
  QImage image(794, 1123, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  doc.drawContents(&painter, QRectF(0, 0, 794, 1123));
  painter.end();
  const QString dir = QString::fromStdString(platform::testing::ScreenshotDir());
  QDir().mkpath(dir);
  image.save(dir + "/" + QString::fromStdString(name));
}

Reading Read(const std::string& rtf, const std::string& screenshot) {
  QTextDocument doc;
  Reading r;
  EXPECT_TRUE(platform::ReadRtf(rtf, doc));
  SaveFirstPage(doc, screenshot);
  r.text = doc.toPlainText();
  for (QTextBlock b = doc.begin(); b != doc.end(); b = b.next()) {
    for (auto it = b.begin(); !it.atEnd(); ++it) {
      if (it.fragment().charFormat().isImageFormat()) ++r.images;
    }
  }
  return r;
}

struct Expected {
  const char* letter;
  const char* first;   // chapter 0's heading
  const char* last;    // chapter 10's heading
};

class ReportReading : public ::testing::TestWithParam<Expected> {};

TEST_P(ReportReading, EveryChapterWithItsPictures) {
  rcdesign::testing::DrawBeam beam;
  ShearCheck shear;
  ServiceCheck service;
  ChapterInputs inputs = testing::BeamInputs();
  inputs.Context.Pictures = PictureHooksFor(beam.member(), *beam.beam.rc.section, &shear, &service,
                                            platform::ApproximateTextMeasure());
  const std::string rtf = FillReportTemplate(Sheet(GetParam().letter), testing::ChapterEnvironment(inputs, 0, nullptr));
  const Reading r = Read(rtf, std::string("concdes_report_") + GetParam().letter + ".png");
  EXPECT_TRUE(r.text.contains(QString::fromUtf8(GetParam().first))) << GetParam().letter;
  EXPECT_TRUE(r.text.contains(QString::fromUtf8(GetParam().last))) << GetParam().letter;
  for (int chapter = 0; chapter <= 10; ++chapter) {
    EXPECT_TRUE(r.text.contains(QString::number(chapter) + ". ")) << chapter;
  }
  EXPECT_TRUE(r.text.contains("Hala {A}"));
  EXPECT_TRUE(r.text.contains(QString::fromUtf8("ξ = 0,267")));  // Greek letters as themselves
  EXPECT_TRUE(r.text.contains("24,0"));  // a_lim of L/250 on 6 m
  EXPECT_TRUE(r.text.contains("0,350")); // τRd = 0,35·fctd
  // Section, both schemes, members, formulas: well over ten pictures.
  EXPECT_GT(r.images, 10);
  EXPECT_FALSE(r.text.contains('$')) << r.text.mid(r.text.indexOf('$') - 40, 80).toStdString();
}

// The word processor lays the report out: every picture frame lets no text
// stand beside it (its graphic style wraps "none"), and the Greek letters
// arrive as letters, not in a symbol font.
TEST(ReportInTheWordProcessor, NoTextBesidePicturesAndGreekLettersKept) {
  if (!platform::testing::OfficeInstalled()) GTEST_SKIP() << "soffice is not installed";
  rcdesign::testing::DrawBeam beam;
  ShearCheck shear;
  ServiceCheck service;
  ChapterInputs inputs = testing::BeamInputs();
  inputs.Context.Pictures = PictureHooksFor(beam.member(), *beam.beam.rc.section, &shear, &service,
                                            platform::ApproximateTextMeasure());
  const std::string rtf = FillReportTemplate(Sheet("p"), testing::ChapterEnvironment(inputs, 0, nullptr));
  const platform::testing::TempDir folder;
  const auto converted = platform::testing::ConvertWithOffice(folder.Path(), rtf, "fodt");
  ASSERT_TRUE(converted.has_value());
  const std::string doc = platform::testing::ReadWholeFile(*converted);
  std::map<std::string, std::string> wrapOf;  // graphic style -> its wrap
  const std::regex style(R"re(<style:style style:name="([^"]+)" style:family="graphic"[^>]*>([\s\S]*?)</style:style>)re");
  for (auto it = std::sregex_iterator(doc.begin(), doc.end(), style); it != std::sregex_iterator(); ++it) {
    std::smatch wrap;
    const std::string body = (*it)[2].str();
    wrapOf[(*it)[1].str()] = std::regex_search(body, wrap, std::regex(R"re(style:wrap="([^"]*)")re")) ? wrap[1].str() : "";
  }
  int frames = 0;
  const std::regex frame(R"re(<draw:frame draw:style-name="([^"]+)"[^>]*text:anchor-type="([^"]+)")re");
  for (auto it = std::sregex_iterator(doc.begin(), doc.end(), frame); it != std::sregex_iterator(); ++it) {
    if ((*it)[2].str() == "as-char") continue;  // a picture in its own line of text
    ++frames;
    EXPECT_EQ(wrapOf[(*it)[1].str()], "none") << (*it)[0].str();
  }
  EXPECT_EQ(frames, 3);  // the section and the two force schemes
  EXPECT_NE(doc.find("ξ = 0,267"), std::string::npos);
  EXPECT_NE(doc.find("ε"), std::string::npos);
  EXPECT_EQ(doc.find("Symbol"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Languages, ReportReading,
    ::testing::Values(Expected{"p", "Przekrój i materiały", "Ugięcie"}, Expected{"e", "Section and materials", "Deflection"},
                      Expected{"f", "Section et matériaux", "Flèche"}, Expected{"g", "Querschnitt und Baustoffe", "Durchbiegung"},
                      Expected{"r", "Сечение и материалы", "Прогиб"}));

}  // namespace
}  // namespace concdes::report
