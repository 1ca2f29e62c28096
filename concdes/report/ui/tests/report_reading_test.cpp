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

#include "concdes/rcdraw/testing/draw_fixture.h"
#include "concdes/report/report_drawings.h"
#include "concdes/report/testing/report_fixture.h"
#include "platform/qt/rtf_reader.h"
#include "platform/testing/test_paths.h"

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
  concdes::testing::DrawBeam beam;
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
  EXPECT_TRUE(r.text.contains("24,0"));  // a_lim of L/250 on 6 m
  EXPECT_TRUE(r.text.contains("0,350")); // τRd = 0,35·fctd
  // Section, both schemes, members, formulas: well over ten pictures.
  EXPECT_GT(r.images, 10);
  EXPECT_FALSE(r.text.contains('$')) << r.text.mid(r.text.indexOf('$') - 40, 80).toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Languages, ReportReading,
    ::testing::Values(Expected{"p", "Przekrój i materiały", "Ugięcie"}, Expected{"e", "Section and materials", "Deflection"},
                      Expected{"f", "Section et matériaux", "Flèche"}, Expected{"g", "Querschnitt und Baustoffe", "Durchbiegung"},
                      Expected{"r", "Сечение и материалы", "Прогиб"}));

}  // namespace
}  // namespace concdes::report
