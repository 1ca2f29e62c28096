/*
 * Gives RTF text to ReadRtf and examines the QTextDocument that it fills. Character formats are
 * compared through Runs, paragraph formats on the blocks, tables among the child frames of the
 * root frame, and pictures as image resources named by their number. The input stands in the tests
 * themselves, but for one case read from the test data.
 */
#include <gtest/gtest.h>

#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextFrame>
#include <QTextTable>
#include <QUrl>

#include "platform/core/wmf_writer.h"
#include "platform/qt/rtf_reader.h"
#include "platform/testing/test_paths.h"

#include <fstream>
#include <iterator>

namespace platform {
namespace {

// The fragments of the document as "text|bold|italic|points|family".
std::vector<std::string> Runs(const QTextDocument& doc) {
  std::vector<std::string> out;
  for (QTextBlock b = doc.begin(); b != doc.end(); b = b.next()) {
    for (auto it = b.begin(); !it.atEnd(); ++it) {
      const QTextFragment f = it.fragment();
      const QTextCharFormat c = f.charFormat();
      std::string run = f.text().toStdString();
      // The marks are added in a fixed order, b, i, u, then sup or sub, and the size follows as a
      // whole number: bold 10 point text gives "Tytuł|b|10".
      if (c.fontWeight() >= QFont::Bold) run += "|b";
      if (c.fontItalic()) run += "|i";
      if (c.fontUnderline()) run += "|u";
      if (c.verticalAlignment() == QTextCharFormat::AlignSuperScript) run += "|sup";
      if (c.verticalAlignment() == QTextCharFormat::AlignSubScript) run += "|sub";
      run += "|" + std::to_string(static_cast<int>(c.fontPointSize()));
      out.push_back(run);
    }
  }
  return out;
}

TEST(RtfReader, FontsSizesStylesAndTheReportsKeepGroups) {
  const std::string rtf =
      "{\\rtf1\\ansi\\ansicpg1250{\\fonttbl{\\f0\\fswiss\\fcharset238 Arial;}{\\f1\\fmodern\\fcharset238 Courier New;}"
      "{\\f100\\fnil\\fcharset2 Symbol;}}{\\header\\pard skipped\\par}\\pard\\plain {\\f1 "
      "\\par {\\keepn }{\\b\\f1\\fs20 Tytu\\'b3}{\\f1\\fs20 \r\n\\par }{\\f1\\fs16 ma\\'b3e}{\\f1\\fs20 "
      "x{\\i i}{\\ul u}{\\super 2}{\\sub 3}\\unknownword7 }{\\f100\\fs20 g}{\\f1\\fs20 f= \\u1046?\\{\\}\\\\\r\n\\par }";
  QTextDocument doc;
  ASSERT_TRUE(ReadRtf(rtf, doc));
  EXPECT_EQ(doc.toPlainText().toStdString(), "\nTytuł\nmałexiu23γf= Ж{}\\\n");
  const auto runs = Runs(doc);
  // RTF counts font sizes in half points: \fs20 is 10 points and \fs16 is 8.
  EXPECT_NE(std::find(runs.begin(), runs.end(), "Tytuł|b|10"), runs.end());
  EXPECT_NE(std::find(runs.begin(), runs.end(), "małe|8"), runs.end());
  EXPECT_NE(std::find(runs.begin(), runs.end(), "i|i|10"), runs.end());
  EXPECT_NE(std::find(runs.begin(), runs.end(), "u|u|10"), runs.end());
  EXPECT_NE(std::find(runs.begin(), runs.end(), "2|sup|10"), runs.end());
  EXPECT_NE(std::find(runs.begin(), runs.end(), "3|sub|10"), runs.end());
  EXPECT_FALSE(ReadRtf("plain text", doc));
}

TEST(RtfReader, ParagraphFormatsTabsAndTables) {
  const std::string rtf =
      "{\\rtf1{\\fonttbl{\\f0 Arial;}}\\pard\\qc\\li720\\sb120 centre\\tab tab\\par\\pard "
      "\\trowd\\clbrdrt\\brdrs\\cellx1440\\cellx4320\\intbl a\\cell b\\cell\\row "
      "\\trowd\\cellx1440\\cellx4320\\intbl c\\cell d\\cell\\row after\\par}";
  QTextDocument doc;
  ASSERT_TRUE(ReadRtf(rtf, doc));
  const QTextBlock first = doc.begin();
  EXPECT_EQ(first.text().toStdString(), "centre\ttab");
  EXPECT_EQ(first.blockFormat().alignment(), Qt::AlignHCenter);
  // 720 twips are half an inch, which makes 48 pixels at 96 to the inch.
  EXPECT_DOUBLE_EQ(first.blockFormat().leftMargin(), 48.0);
  QTextTable* table = nullptr;
  for (QTextFrame* frame : doc.rootFrame()->childFrames()) {
    if (auto* t = qobject_cast<QTextTable*>(frame)) table = t;
  }
  ASSERT_NE(table, nullptr);
  // Both rows have the same cell edges and must end up in one table; a table for each row would
  // have a single row here.
  EXPECT_EQ(table->rows(), 2);
  EXPECT_EQ(table->columns(), 2);
  EXPECT_EQ(table->cellAt(1, 1).firstCursorPosition().block().text().toStdString(), "d");
  EXPECT_GT(table->format().border(), 0);
  EXPECT_NE(doc.toPlainText().toStdString().find("after"), std::string::npos);
}

TEST(RtfReader, MetafilePicturesBecomeImages) {
  WmfWriter wmf;
  wmf.SetWindowExt(1440, 720);
  wmf.SetWindowOrg(0, 0);
  wmf.SelectPen(Pen::Solid(30, kBlack));
  wmf.MoveTo({0, 0});
  wmf.LineTo({1440, 720});
  std::string hex;
  static const char* digits = "0123456789ABCDEF";
  // The unsigned type matters: a negative byte would give a negative index into the digits.
  for (unsigned char b : wmf.Bytes()) {
    hex += digits[b >> 4];
    hex += digits[b & 15];
  }
  const std::string rtf = "{\\rtf1 before{\\pict\\picscalex100\\picscaley100\\wmetafile8\\picw2540\\pich1270"
                          "\\picwgoal1440\\pichgoal720 \r\n" + hex + "}after}";
  QTextDocument doc;
  ASSERT_TRUE(ReadRtf(rtf, doc));
  const QVariant image = doc.resource(QTextDocument::ImageResource, QUrl(QStringLiteral("rtfpicture://1")));
  ASSERT_TRUE(image.canConvert<QImage>());
  const QImage img = image.value<QImage>();
  // The goal size of 1440 by 720 twips is 1 by 0.5 inch, so 96 by 48 pixels with both scales at
  // 100 percent.
  EXPECT_EQ(img.size(), QSize(96, 48));
  EXPECT_NE(img.pixel(48, 24), qRgb(255, 255, 255));  // the line crosses the middle
  // The line follows y = x / 2 and is near row 45 at x = 90, far below this pixel.
  EXPECT_EQ(img.pixel(90, 4), qRgb(255, 255, 255));
  // U+FFFC is the character that holds the place of an image in the document's text.
  EXPECT_EQ(doc.toPlainText().toStdString(), std::string("before\uFFFCafter"));
}

// Fuzz input: a picture whose goal size and scales reach the 32-bit limits
// and beyond, and a row whose cell edges run from INT_MIN to beyond INT_MAX.
// The picture's image stays within the page, the cells get widths that are
// not negative, and the text around them is read.
TEST(RtfReader, PictureAndCellSizesBeyondThePageAreBounded) {
  std::ifstream in(testing::TestDataDir() + "/rtf_picture_and_cells_beyond_page.rtf", std::ios::binary);
  const std::string rtf{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  // A file that could not be opened also reads as empty, so the test stops here instead of going
  // on without input.
  ASSERT_FALSE(rtf.empty());
  // Two resolutions, because the limit in pixels has to grow with them: 1440 twips allow 96 pixels
  // at the first and 150 at the second.
  for (const double ppi : {96.0, 150.0}) {
    RtfReadOptions options;
    options.PicturePixelsPerInch = ppi;
    QTextDocument doc;
    ASSERT_TRUE(ReadRtf(rtf, doc, options));
    const QImage img =
        doc.resource(QTextDocument::ImageResource, QUrl(QStringLiteral("rtfpicture://1"))).value<QImage>();
    ASSERT_FALSE(img.isNull());
    EXPECT_LE(img.width(), static_cast<int>(options.PageWidthTwips * ppi / 1440));
    EXPECT_LE(img.height(), static_cast<int>(options.PageHeightTwips * ppi / 1440));
    QTextTable* table = nullptr;
    for (QTextFrame* frame : doc.rootFrame()->childFrames()) {
      if (auto* t = qobject_cast<QTextTable*>(frame)) table = t;
    }
    ASSERT_NE(table, nullptr);
    for (const QTextLength& width : table->format().columnWidthConstraints()) EXPECT_GE(width.rawValue(), 0.0);
    EXPECT_NE(doc.toPlainText().indexOf(QStringLiteral("after")), -1);
  }
}

}  // namespace
}  // namespace platform
