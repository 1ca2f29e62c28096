#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTimer>
#include <QWidget>
#include <tuple>
#include <vector>

#include "platform/qt/testing/screenshot.h"
#include "printview/ui/preview_window.h"
#include "printview/printview_api.h"

namespace printview {
namespace {

using Call = std::tuple<int, int, int>;  // zoom, short form, language

std::vector<Call>& Calls() {
  static std::vector<Call> calls;
  return calls;
}

void FakeRender(std::uint16_t zoom, std::uint8_t shortForm, std::int32_t language, std::string& rtf) {
  Calls().emplace_back(zoom, shortForm, language);
  rtf = "{\\rtf1\\ansi{\\fonttbl{\\f1\\fmodern\\fcharset238 Courier New;}}\\pard\\plain {\\f1 "
        "}{\\b\\f1\\fs20 Zadanie rama}{\\f1\\fs20 \r\n\\par Zoom " +
        std::to_string(zoom) + " j\\'eazyk " + std::to_string(language) + "\r\n\\par }";
}

TEST(Printview, ModelessPreviewAsksOnShowZoomShortFormAndLanguage) {
  Calls().clear();
  QWidget owner;
  QFont font = owner.font();
  font.setPointSize(13);
  owner.setFont(font);
  Podglad(qApp, &owner, 1, 2, 0, 1, 1, &FakeRender);
  TPodglad* preview = CurrentPreview();
  ASSERT_NE(preview, nullptr);
  QApplication::processEvents();
  ASSERT_EQ(Calls().size(), 1u);
  EXPECT_EQ(Calls()[0], Call(100, 0, 1));
  EXPECT_EQ(preview->font().pointSize(), 13);
  EXPECT_EQ(preview->windowTitle().toStdString(), "Podgląd wyników");
  EXPECT_TRUE(preview->View()->toPlainText().contains(QStringLiteral("Zoom 100 język 1")));

  preview->ZoomBox()->setCurrentIndex(2);
  preview->ShortBox()->setChecked(true);
  preview->LanguageBox()->setCurrentIndex(4);
  ASSERT_EQ(Calls().size(), 4u);
  EXPECT_EQ(Calls()[1], Call(75, 0, 1));
  EXPECT_EQ(Calls()[2], Call(75, 1, 1));
  EXPECT_EQ(Calls()[3], Call(75, 1, 4));
  EXPECT_EQ(preview->LanguageBox()->itemText(4).toStdString(), "rosyjski");

  // A second preview is not opened; a refresh asks again.
  Podglad(qApp, &owner, 1, 2, 0, 1, 0, &FakeRender);
  EXPECT_EQ(CurrentPreview(), preview);
  OdswiezPodglad(qApp);
  ASSERT_EQ(Calls().size(), 5u);

  // Printing and saving take the text at 100 %.
  QTemporaryDir dir;
  EXPECT_TRUE(preview->SaveAsRtf(dir.filePath(QStringLiteral("r.rtf"))));
  EXPECT_EQ(std::get<0>(Calls().back()), 100);
  EXPECT_TRUE(preview->SaveAsPdf(dir.filePath(QStringLiteral("r.pdf"))));
  QFile pdf(dir.filePath(QStringLiteral("r.pdf")));
  ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
  EXPECT_TRUE(pdf.read(4) == "%PDF");

  platform::testing::SaveScreenshot(preview, "printview_preview");
  ZamknijPodglad(qApp);
  EXPECT_EQ(CurrentPreview(), nullptr);
  const std::size_t before = Calls().size();
  OdswiezPodglad(qApp);  // nothing open: nothing asked
  EXPECT_EQ(Calls().size(), before);
}

TEST(Printview, ModalPreviewReturnsWhenClosed) {
  Calls().clear();
  QWidget owner;
  bool sawPreview = false;
  QTimer::singleShot(0, [&] {
    TPodglad* preview = CurrentPreview();
    sawPreview = preview != nullptr && preview->isVisible();
    if (preview != nullptr) preview->accept();
  });
  Podglad(qApp, &owner, 1, 2, 1, 0, 3, &FakeRender);
  EXPECT_TRUE(sawPreview);
  EXPECT_EQ(CurrentPreview(), nullptr);
  ASSERT_EQ(Calls().size(), 1u);
  EXPECT_EQ(Calls()[0], Call(100, 0, 3));
}

}  // namespace
}  // namespace printview
