// steeldes's start, its hidden window and the print of a window's content.
#include <gtest/gtest.h>

#include <QApplication>
#include <QByteArray>
#include <QCheckBox>
#include <QClipboard>
#include <QEvent>
#include <QFile>
#include <QLineEdit>
#include <QPrinter>
#include <filesystem>
#include <sys/stat.h>

#include "designshell/ui/printview_binding.h"
#include "designshell/ui/shell_start.h"
#include "framecalc/kernel/parametry2d.h"
#include "framecalc/kernel/program.h"
#include "framecalc/kernel/testing/message_box_recorder.h"
#include "framecalc/kernel/window_handles.h"
#include "framecalc/sections/material.h"
#include "framecalc/sections/material_list.h"
#include "platform/qt/dde_link.h"
#include "platform/qt/window_messages.h"
#include "platform/testing/temp_dir.h"
#include "steeldes/ui/steeldes_start.h"
#include "steeldes/ui/window_print.h"

namespace steeldes {
namespace {

namespace fk = framecalc::kernel;

// Both conditions matter: the process id rules out another running steeldes, and rfind at position
// 0 is a starts-with test, so "steeldes_77" matches but "x_steeldes_77" does not.
bool ServesSteeldes() {
  for (const auto& [name, pid] : platform::dde::ServedNames())
    if (pid == platform::dde::CurrentProcessId() && name.rfind(std::string(kSteeldesServicePrefix), 0) == 0) return true;
  return false;
}

// Gives each test its own runtime, program and working folders, so the services it sees and the
// files it loads are its own. The program folder stays empty, which makes printview missing, and
// message boxes are recorded for the tests to inspect.
class SteeldesStartTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ::chmod(runtime_.Path().c_str(), 0700);
    // Kept so TearDown can put it back; the environment belongs to the whole process and outlasts
    // the test.
    savedRuntime_ = qgetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", QByteArray::fromStdString(runtime_.Path().string()));
    // A program folder without printview.
    fk::Program().ProgramFolder = folder_.Path().string() + "/";
    fk::Parametry2D().FolderRoboczy = work_.Path().string() + "/";
    framecalc::sections::TMaterialList library;
    auto steel = framecalc::sections::CreateMaterial(framecalc::sections::kRodzajStal);
    steel->FNumer = steel->FIDMater16 = 1;
    steel->FNazwa = "St3SX";
    library.Add(std::move(steel));
    // Written to disk because the start-up loads the library from the working folder and replaces
    // the list in memory.
    ASSERT_TRUE(library.SaveToFile(work_ / "Mater32.lib"));
  }
  void TearDown() override {
    qputenv("XDG_RUNTIME_DIR", savedRuntime_);
    // The material list is global and StartSteeldes fills it, so it is emptied for the next test.
    framecalc::sections::MaterialList().Clear();
  }

  platform::testing::TempDir runtime_, folder_, work_;
  QByteArray savedRuntime_;
  fk::testing::MessageBoxRecorder boxes_;
};

// A refused start still gives exit code 0; the one message box is the only sign of it.
// StartSteeldes is not called, so no service may appear.
TEST_F(SteeldesStartTest, OneArgumentShowsText121AndServesNothing) {
  const designshell::TShellStart shell = designshell::CheckShellStart(fk::Program().ProgramFolder, {"5"});
  EXPECT_FALSE(shell.Run);
  EXPECT_EQ(shell.ExitCode, 0);
  ASSERT_EQ(boxes_.Boxes().size(), 1u);
  EXPECT_EQ(boxes_.Boxes()[0].text, "Program nie może być uruchamiany samdzielnie.");
  EXPECT_FALSE(ServesSteeldes());
}

TEST_F(SteeldesStartTest, ServesItsServiceChecksPrintviewAndLeavesTheClipboardAlone) {
  // The first argument becomes the instance number and the second the host window, as the checks
  // on 77 and 88 confirm.
  const designshell::TShellStart shell = designshell::CheckShellStart(fk::Program().ProgramFolder, {"77", "88"});
  ASSERT_TRUE(shell.Run);
  SteelState state;
  designshell::TPrintviewBinding printview;
  const TSteeldesStart start = StartSteeldes(shell, state, printview);
  ASSERT_NE(start.Window, nullptr);
  EXPECT_EQ(state.InstanceNo, 77u);
  EXPECT_EQ(state.HostWindow, 88u);
  EXPECT_EQ(state.OwnVersion, kOwnVersion);
  EXPECT_TRUE(ServesSteeldes());

  // printview was checked at start: the preview names the missing library.
  for (const auto& box : boxes_.Boxes()) ADD_FAILURE() << box.text;
  // Emptied so that the count of 1 below covers the preview's box alone. A box shown during the
  // start has already failed the test in the loop above.
  boxes_.Boxes().clear();
  EXPECT_FALSE(printview.Bound());
  EXPECT_FALSE(printview.Preview(nullptr, 0, 1, 1, 0, nullptr));
  ASSERT_EQ(boxes_.Boxes().size(), 1u);
  EXPECT_EQ(boxes_.Boxes()[0].text, "Brak zbioru: " + printview.LibraryPath());

  // Switching to another program keeps what the user copied.
  QApplication::clipboard()->setText(QStringLiteral("z innego programu"));
  // The loss of activation is delivered three ways, to the application, to the window and as a
  // state change, so a clipboard handler on any of these paths would be caught.
  QEvent deactivate(QEvent::ApplicationDeactivate);
  QApplication::sendEvent(qApp, &deactivate);
  QApplication::sendEvent(start.Window.get(), &deactivate);
  QApplicationStateChangeEvent inactive(Qt::ApplicationInactive);
  QApplication::sendEvent(qApp, &inactive);
  QApplication::processEvents();
  EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("z innego programu"));

  // Message 1226: the window named by wParam, placed by the user, goes to
  // the printer (a PDF file here).
  QWidget drawing;
  drawing.resize(300, 200);
  const std::uint32_t handle = fk::RegisterWindow(&drawing);
  WindowRatios asked;
  // Replaces the page-position form, which would wait for a user, and records the ratios it was
  // offered. The answer is 12 wide and 8 high, matching the 300 × 200 window: 12 × 200 / 300 = 8.
  start.Window->SetPagePositionAsk([&](QWidget*, const WindowRatios& ratios,
                                      const PagePosition&) -> std::optional<PagePosition> {
    asked = ratios;
    return PagePosition{1, 1, 12, 8, false};
  });
  const QString file = QString::fromStdString((work_ / "okno.pdf").string());
  start.Window->SetPrinterSetup([&](QPrinter& printer, QWidget*) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    return true;
  });
  // The checks follow at once, so the print has to be finished when this call returns. The lParam
  // of 0 names no owner, and the replaced functions ignore the owner anyway.
  platform::SendWindowMessage(start.Window.get(), kMsgPrintWindow, handle, 0);
  fk::UnregisterWindow(&drawing);
  EXPECT_NEAR(asked.ClientOnly, 200.0 / 300.0, 1e-9);
  EXPECT_EQ(start.Window->LastPagePosition().Width, 12);  // kept for the next print
  EXPECT_TRUE(QFile::exists(file));
}

TEST(WindowPrint, BackgroundPrintsWhiteAndTheHeightFollowsTheRatio) {
  // The 3 × 2 grab comes back as 4 × 3, one column and one row larger, and the added corner pixel
  // (3, 2) must be white. Both the given background colour and the grey C0C0C0 turn white, while
  // red and black survive. The mask FFFFFF drops the alpha byte, and red 200 is C8 in hex, hence
  // C80000.
  QImage grab(3, 2, QImage::Format_RGB32);
  grab.fill(qRgb(255, 255, 240));
  grab.setPixel(0, 0, qRgb(0xC0, 0xC0, 0xC0));
  grab.setPixel(1, 0, qRgb(200, 0, 0));
  grab.setPixel(2, 1, qRgb(0, 0, 0));
  const QImage picture = WindowPrintPicture(grab, qRgb(255, 255, 240));
  ASSERT_EQ(picture.size(), QSize(4, 3));
  EXPECT_EQ(picture.pixel(0, 0) & 0xFFFFFF, 0xFFFFFFu);
  EXPECT_EQ(picture.pixel(1, 0) & 0xFFFFFF, 0xC80000u);
  EXPECT_EQ(picture.pixel(2, 1) & 0xFFFFFF, 0u);
  EXPECT_EQ(picture.pixel(1, 1) & 0xFFFFFF, 0xFFFFFFu);
  EXPECT_EQ(picture.pixel(3, 2) & 0xFFFFFF, 0xFFFFFFu);

  // 10 cm wide with a client ratio of 0.5: 5,00 high; the header box takes
  // the whole window's ratio.
  PagePosition position;
  // The second ratio is the client area's and the first the whole window's. In the order
  // findChildren returns them, edit 2 is the width and edit 3 the height.
  TWndPos form(nullptr, WindowRatios{0.75, 0.5}, position);
  auto edits = form.findChildren<QLineEdit*>();
  ASSERT_EQ(edits.size(), 4);
  edits[2]->setText(QStringLiteral("10"));
  // setText does not emit editingFinished, so the test emits it to trigger the reformatting and
  // the new height, 10 × 0.5 = 5.
  emit edits[2]->editingFinished();
  EXPECT_EQ(edits[2]->text(), QStringLiteral("10,00"));
  EXPECT_EQ(edits[3]->text(), QStringLiteral("5,00"));
  // Ticking the box alone recalculates the height, 10 × 0.75 = 7.5, with no further edit of the
  // width.
  form.findChild<QCheckBox*>()->setChecked(true);
  EXPECT_EQ(edits[3]->text(), QStringLiteral("7,50"));
  EXPECT_TRUE(form.Position().Header);
  EXPECT_DOUBLE_EQ(form.Position().Height, 7.5);

  // The window goes to one page of a PDF file.
  platform::testing::TempDir folder;
  QWidget window;
  window.setWindowTitle(QStringLiteral("Przekrój"));
  window.resize(200, 100);
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  const QString file = QString::fromStdString((folder / "okno.pdf").string());
  printer.setOutputFileName(file);
  // The 10 × 5 area has the same 2 : 1 shape as the 200 × 100 window.
  position = PagePosition{2, 3, 10, 5, false};
  ASSERT_TRUE(PrintWindowContent(window, position, printer));
  QFile pdf(file);
  ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
  // A PDF file opens with this signature, so an empty file or another format fails here.
  EXPECT_TRUE(pdf.read(5).startsWith("%PDF"));
}

}  // namespace
}  // namespace steeldes
