/*
 * Drives the preview both through the exported entry points and through the window's own methods,
 * feeding it canned RTF and checking how often the render is asked, what reaches the files and
 * what is painted on each page. FakeRender logs its arguments in a shared list, so a test that
 * counts calls clears the list first. PicturedReport supplies a report of several pages whose
 * painting is caught by a recording paint device. Modal windows are handled by zero-delay timers,
 * which fire inside the nested event loop. Tests that redirect the environment or the settings
 * file end the redirection before their last assertions.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QPaintEngine>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextFragment>
#include <QTimer>
#include <QWidget>
#include <memory>
#include <sys/stat.h>
#include <tuple>
#include <vector>

#include "platform/core/settings_store.h"
#include "platform/core/wmf_writer.h"
#include "platform/qt/testing/screenshot.h"
#include "printview/printview_api.h"
#include "printview/ui/preview_window.h"
#include "printview/ui/report_pages.h"

namespace printview {
namespace {

using Call = std::tuple<int, int, int>;  // zoom, short form, language

// The callback type has no context argument, so the log must be reachable from a plain function.
// It outlives each test, and entries from an earlier one stay until cleared.
std::vector<Call>& Calls() {
  static std::vector<Call> calls;
  return calls;
}

// Writes zoom and language into the text, so a test can tell from the window which call produced
// it. The escape \'ea is the Windows-1250 byte for ę, which makes the decoded word język.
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
  // One call only: the constructor selects language 1 before it connects the combo box, so the
  // first show is the sole request.
  ASSERT_EQ(Calls().size(), 1u);
  EXPECT_EQ(Calls()[0], Call(100, 0, 1));
  EXPECT_EQ(preview->font().pointSize(), 13);
  EXPECT_EQ(preview->windowTitle().toStdString(), "Podgląd wyników");
  EXPECT_TRUE(preview->View()->toPlainText().contains(QStringLiteral("Zoom 100 język 1")));

  // Index 2 is 75 per cent. Each change of a control asks once and keeps the other two choices, so
  // three changes bring the count from 1 to 4.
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
  // The zoom box still shows 75 here, so a logged 100 proves that saving asks for a text of its
  // own.
  EXPECT_TRUE(preview->SaveAsRtf(dir.filePath(QStringLiteral("r.rtf"))));
  EXPECT_EQ(std::get<0>(Calls().back()), 100);
  EXPECT_TRUE(preview->SaveAsPdf(dir.filePath(QStringLiteral("r.pdf"))));
  QFile pdf(dir.filePath(QStringLiteral("r.pdf")));
  ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
  EXPECT_TRUE(pdf.read(4) == "%PDF");

  platform::testing::SaveScreenshot(preview, "printview_preview");
  ZamknijPodglad(qApp);
  // Null at once, without running the event loop, because ZamknijPodglad deletes the window
  // itself.
  EXPECT_EQ(CurrentPreview(), nullptr);
  const std::size_t before = Calls().size();
  OdswiezPodglad(qApp);  // nothing open: nothing asked
  EXPECT_EQ(Calls().size(), before);
}

TEST(Printview, ModalPreviewReturnsWhenClosed) {
  Calls().clear();
  QWidget owner;
  bool sawPreview = false;
  // Podglad blocks in exec() for a modal preview, so the check and the closing must run from its
  // event loop; accept() is what lets the call below return.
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

// A report as the programs render it: the sheets' template (paper, margins,
// header and footer with the page number), then lines and a frame picture
// wider than the printable width.
std::string PicturedReport() {
  // The frame spans 12000 by 6000 logical units, the same 2 to 1 shape as the goal size written
  // into the RTF.
  platform::WmfWriter wmf;
  wmf.SetWindowExt(12000, 6000);
  wmf.SetWindowOrg(0, 0);
  wmf.SelectPen(platform::Pen::Solid(20, platform::kBlack));
  wmf.Rectangle({0, 0, 12000, 6000});
  std::string hex;
  static constexpr char kDigits[] = "0123456789ABCDEF";
  // RTF carries picture data as hex digits, two a byte with the high half first: 0xD7 becomes D7.
  for (unsigned char b : wmf.Bytes()) {
    hex += kDigits[b >> 4];
    hex += kDigits[b & 15];
  }
  std::string rtf =
      "{\\rtf1\\ansi\\ansicpg1250\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset238 Arial;}"
      "{\\f1\\fmodern\\fcharset238 Courier New;}}\r\n"
      "\\paperw11906\\paperh16838\\margl1134\\margr850\\margt1134\\margb1134\\headery567\\footery567\r\n"
      "{\\header\\pard\\plain\\f0\\fs16 Projekt: Hala\\tab\\tab Pozycja: 1.2\\par}\r\n"
      "{\\footer\\pard\\plain\\qc\\f0\\fs16 Obliczenia: framecalc 10.9 - Strona \\chpgn\\par}\r\n"
      "\\pard\\plain\\f1\\fs20 {\\f1 ";
  for (int i = 1; i <= 60; ++i) rtf += "Wiersz " + std::to_string(i) + " wynik\r\n\\par ";
  // The goal width of 12000 twips exceeds the printable 11906 - 1134 - 850 = 9922, so the picture
  // has to shrink.
  rtf += "{\\pict\\picscalex100\\picscaley100\\wmetafile8\\picwgoal12000\\pichgoal6000 \r\n" + hex + "}\\par ";
  for (int i = 61; i <= 120; ++i) rtf += "Wiersz " + std::to_string(i) + " wynik\r\n\\par ";
  return rtf + "}}";
}

void PicturedRender(std::uint16_t, std::uint8_t, std::int32_t, std::string& rtf) { rtf = PicturedReport(); }

// Records what is painted: texts and where pictures land, page by page.
class RecordingEngine final : public QPaintEngine {
 public:
  RecordingEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}
  bool begin(QPaintDevice*) override { return true; }
  bool end() override { return true; }
  void updateState(const QPaintEngineState& state) override {
    // Draw calls bring untransformed coordinates, so the last transform is kept to map them; the
    // state carries a valid one only when its dirty bit is set.
    if (state.state() & QPaintEngine::DirtyTransform) transform = state.transform();
  }
  void drawPixmap(const QRectF& r, const QPixmap&, const QRectF&) override { pictures.push_back(transform.mapRect(r)); }
  void drawImage(const QRectF& r, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {
    pictures.push_back(transform.mapRect(r));
  }
  void drawTextItem(const QPointF&, const QTextItem& item) override { text += item.text(); }
  Type type() const override { return QPaintEngine::User; }

  QTransform transform;
  QString text;
  std::vector<QRectF> pictures;
};

// Poses as an A4 sheet at 96 dots per inch: 11906 twips / 15 = 793.7, given as 794, and 16838 / 15
// = 1122.5, given as 1123. One dot is then one layout unit, and recorded rectangles compare
// directly with Body().
class RecordingDevice final : public QPaintDevice {
 public:
  QPaintEngine* paintEngine() const override { return &engine; }
  int metric(PaintDeviceMetric m) const override {
    switch (m) {
      case PdmWidth: return 794;
      case PdmHeight: return 1123;
      case PdmDpiX: case PdmDpiY: case PdmPhysicalDpiX: case PdmPhysicalDpiY: return 96;
      case PdmDepth: return 32;
      case PdmDevicePixelRatio: return 1;
      case PdmDevicePixelRatioScaled: return static_cast<int>(QPaintDevice::devicePixelRatioFScale());
      default: return 1;
    }
  }
  // Mutable because paintEngine() is const but must hand out a pointer through which the painter
  // changes the engine.
  mutable RecordingEngine engine;
};

// The printer and the PDF file get the preview's pages: the report's page
// count, its header and footer on every page, no picture past the
// printable width.
TEST(Printview, PdfHasThePagesHeaderAndFooterOfThePreview) {
  QWidget owner;
  TPodglad preview(&owner, 1, 0, &PicturedRender);
  // The window is not shown; Pages() asks the render by itself and does not need the text on
  // screen.
  const std::unique_ptr<TReportPages> pages = preview.Pages();
  ASSERT_GE(pages->PageCount(), 2);
  const QRectF body = pages->Body();
  EXPECT_NEAR(body.width(), (11906 - 1134 - 850) / 15.0, 1e-9);

  QTemporaryDir dir;
  const QString path = dir.filePath(QStringLiteral("r.pdf"));
  ASSERT_TRUE(preview.SaveAsPdf(path));
  QFile pdf(path);
  ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
  const QByteArray bytes = pdf.readAll();
  // The character after Page must not be s, or the /Pages tree node would be counted as a page
  // too.
  const QRegularExpression pageObject(QStringLiteral("/Type\\s*/Page[^s]"));
  EXPECT_EQ(QString::fromLatin1(bytes).count(pageObject), pages->PageCount());
  EXPECT_TRUE(bytes.contains("/MediaBox [0 0 595")) << "A4 paper";

  int picturesSeen = 0;
  for (int page = 1; page <= pages->PageCount(); ++page) {
    EXPECT_EQ(pages->HeaderText(page), QStringLiteral("Projekt: Hala\t\tPozycja: 1.2"));
    EXPECT_EQ(pages->FooterText(page), QStringLiteral("Obliczenia: framecalc 10.9 - Strona %1").arg(page));
    RecordingDevice device;
    QPainter painter(&device);
    pages->PaintPage(painter, page);
    painter.end();
    EXPECT_TRUE(device.engine.text.contains(QStringLiteral("Projekt: Hala"))) << page;
    EXPECT_TRUE(device.engine.text.contains(QStringLiteral("Strona %1").arg(page))) << page;
    for (const QRectF& r : device.engine.pictures) {
      ++picturesSeen;
      EXPECT_LE(r.right(), body.right() + 0.5) << page;
      EXPECT_GE(r.left(), body.left() - 0.5) << page;
      EXPECT_NEAR(r.width() / r.height(), 2.0, 0.02) << "proportions kept";
    }
  }
  // Without this the checks in the loop would pass on a report whose picture was lost.
  EXPECT_GE(picturesSeen, 1);
  // The last line is on the last page, none is lost between pages.
  RecordingDevice last;
  QPainter painter(&last);
  pages->PaintPage(painter, pages->PageCount());
  painter.end();
  EXPECT_TRUE(last.engine.text.contains(QStringLiteral("Wiersz 120")));

  // The screen shows the picture within the same width.
  preview.Refresh();
  // Nothing has been shown, so the document is filled by Refresh() alone. Pictures sit in it as
  // characters with an image format, found by walking the fragments.
  for (QTextBlock b = preview.View()->document()->begin(); b.isValid(); b = b.next()) {
    for (auto it = b.begin(); !it.atEnd(); ++it) {
      if (it.fragment().charFormat().isImageFormat()) {
        EXPECT_LE(it.fragment().charFormat().toImageFormat().width(), body.width() + 1e-9);
      }
    }
  }
}

// The copy for the word processor: never a fixed name in a shared folder,
// never through a link someone placed, only in a folder of the user alone.
TEST(Printview, WordProcessorCopyIsANewPrivateFileEachTime) {
  QTemporaryDir shared;
  QTemporaryDir runtime;
  // PrivateFolder() refuses a folder with any group or other bits, and the copy would then go to
  // the data folder instead.
  ASSERT_TRUE(QFile::setPermissions(runtime.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                        QFileDevice::ExeOwner));
  const QByteArray oldRuntime = qgetenv("XDG_RUNTIME_DIR");
  const QByteArray oldTmp = qgetenv("TMPDIR");
  qputenv("XDG_RUNTIME_DIR", runtime.path().toLocal8Bit());
  qputenv("TMPDIR", shared.path().toLocal8Bit());
  // What another user could have placed under the old fixed names.
  const QString victim = shared.filePath(QStringLiteral("victim"));
  {
    QFile f(victim);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("keep");
  }
  for (const QString& dir : {shared.path(), runtime.path()})
    ASSERT_TRUE(QFile::link(victim, QDir(dir).filePath(QStringLiteral("podglad.rtf"))));

  const QString first = WriteWordProcessorCopy("{\\rtf1 raport}");
  const QString second = WriteWordProcessorCopy("{\\rtf1 raport}");
  // Done before the remaining assertions, because a failed ASSERT leaves the test at once and both
  // folders vanish with it.
  qputenv("XDG_RUNTIME_DIR", oldRuntime);
  qputenv("TMPDIR", oldTmp);

  ASSERT_FALSE(first.isEmpty());
  EXPECT_NE(first, second);
  EXPECT_EQ(QFileInfo(first).absolutePath(), QFileInfo(runtime.path()).absoluteFilePath());
  EXPECT_FALSE(QFileInfo(first).isSymLink());
  struct stat st {};
  ASSERT_EQ(::stat(QFile::encodeName(first).constData(), &st), 0);
  EXPECT_EQ(st.st_mode & 077, 0u);
  QFile copy(first);
  ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
  EXPECT_EQ(copy.readAll(), QByteArray("{\\rtf1 raport}"));
  // Unchanged contents show that no write went through the planted links.
  QFile kept(victim);
  ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
  EXPECT_EQ(kept.readAll(), QByteArray("keep"));
}

// "Zapisz RTF..." starts in the folder of the task framecalc has open and
// gives a name typed without an extension the report's own.
TEST(Printview, SaveRtfStartsInTheTasksFolderAndAddsTheExtension) {
  QTemporaryDir home;
  const QString project = home.filePath(QStringLiteral("Projekt 1"));
  ASSERT_TRUE(QDir().mkpath(project));
  platform::SettingsStore::SetUserFile((home.path() + QStringLiteral("/registry.ini")).toStdString());
  // rama.rm itself is never created, since ReportSaveFolder() only asks whether its folder exists.
  platform::SettingsStore::User().Update([&](platform::SettingsEditor& store) {
    const char* key = "\\software\\Orvane\\Framecalc\\Parametry";
    store.CreateKey(key);
    store.WriteString(key, "OstatnioOtwierane", (project + QStringLiteral("/rama.rm")).toStdString());
  });
  EXPECT_EQ(QFileInfo(ReportSaveFolder()).canonicalFilePath(), QFileInfo(project).canonicalFilePath());

  QWidget owner;
  Podglad(qApp, &owner, 1, 2, 0, 1, 0, &FakeRender);
  TPodglad* preview = CurrentPreview();
  ASSERT_NE(preview, nullptr);
  QString startedIn;
  // Fires inside the dialog's own event loop, started by the click below. A failed ASSERT here
  // leaves only the lambda.
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    startedIn = dialog->directory().canonicalPath();
    dialog->selectFile(QStringLiteral("raport"));
    // QFileDialog keeps accept() protected, so it is called by name through the meta-object, at
    // once and not queued.
    QMetaObject::invokeMethod(dialog, "accept", Qt::DirectConnection);
  });
  // click() returns after the dialog has closed and the file is written.
  preview->findChild<QPushButton*>(QStringLiteral("Zapisz"))->click();
  platform::SettingsStore::SetUserFile({});

  EXPECT_EQ(startedIn, QFileInfo(project).canonicalFilePath());
  QFile saved(QDir(project).filePath(QStringLiteral("raport.rtf")));
  ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
  EXPECT_TRUE(saved.readAll().startsWith("{\\rtf1"));
  EXPECT_FALSE(QFileInfo::exists(QDir(project).filePath(QStringLiteral("raport"))));
  preview->close();
}

}  // namespace
}  // namespace printview
