/*
 * Drives the zoomable world window and the dialogs around it as live Qt widgets: resizes, clicks,
 * wheel turns and keys go in, and world edges, scales, back buffer pixels and texts are read back.
 * The window tests share a small window that paints one blue square, and a fixture that resets the
 * global drawing state. The tests of modal dialogs use a helper that reaches into the dialog while
 * the call that opened it is still blocked.
 */
#include "framecalc/kernel/ui/window_world.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <tuple>

#include <QApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <QWheelEvent>

#include "framecalc/kernel/parametry2d.h"
#include "framecalc/kernel/ui/form_kv.h"
#include "framecalc/kernel/ui/group_dialogs.h"
#include "framecalc/kernel/ui/kit_edit.h"
#include "framecalc/kernel/ui/kit_statics.h"
#include "framecalc/kernel/world_mapping.h"
#include "platform/qt/testing/screenshot.h"

namespace framecalc::kernel {
namespace {

// A window that draws a filled square over world (0..2, 0..2).
class SquareWindow : public TWindowWorldZoom {
 public:
  SquareWindow() : TWindowWorldZoom(nullptr, "square") {}
  void PaintWindow(platform::Dc& dc) override {
    PrepareDC(dc);
    dc.SelectPen(platform::Pen::Solid(1, platform::kBlack));
    dc.SelectBrush(platform::Brush::Solid(platform::RGB(0, 0, 255)));
    // World y grows upwards and device y downwards, so the rectangle's top edge comes from world y
    // 2 and its bottom edge from world y 0.
    dc.Rectangle({WorldToDevX(0), WorldToDevY(2), WorldToDevX(2), WorldToDevY(0)});
    TWindowWorldZoom::PaintWindow(dc);
  }
};

// The parameters and the world mapping are global, and tests change them, as the wheel test does
// with its setting. Resetting both before each test keeps results independent of the test order.
class WorldWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetParametry2D();
    ResetWorldMapping();
  }
};

TEST_F(WorldWindowTest, DefaultWindowShowsMinusTenToTenInTheShorterDirection) {
  SquareWindow w;
  w.resize(400, 200);
  w.show();
  ASSERT_TRUE(w.HandleReady);
  EXPECT_DOUBLE_EQ(w.WorldTop, 10);
  EXPECT_DOUBLE_EQ(w.WorldBottom, -10);
  EXPECT_DOUBLE_EQ(w.WorldLeft, -20);
  EXPECT_DOUBLE_EQ(w.WorldRight, 20);
  // A pixel probe where the mapping puts the square.
  const QImage& img = w.BackBuffer();
  // At 10 pixels per unit with world (-20, 10) in the top left corner, pixel (210, 90) is world
  // (1, 1), inside the square, and (190, 110) is world (-1, -1), outside it.
  EXPECT_EQ(img.pixelColor(210, 90), QColor(0, 0, 255));
  EXPECT_NE(img.pixelColor(190, 110), QColor(0, 0, 255));
  platform::testing::SaveScreenshot(&w, "world_window");
}

TEST_F(WorldWindowTest, ZoomCommandsKeepZoomWhenRefused) {
  SquareWindow w;
  w.resize(200, 200);
  w.show();
  w.SetWorldWindow(0, 250, 100, 0, 0);
  const double before = w.Zoom;
  const WorldBox shown = w.Shown();
  w.Command(kCmZoomOut);  // 500 > 400
  EXPECT_EQ(w.Zoom, before);
  EXPECT_EQ(w.Shown(), shown);
  w.SetWorldWindow(-10, 10, 10, -10, 0);
  w.Command(kCmZoomOut);
  // The value in before was read under the first world window, so this also relies on
  // SetWorldWindow giving both windows the same starting Zoom.
  EXPECT_DOUBLE_EQ(w.Zoom, before / 2);
  EXPECT_DOUBLE_EQ(w.WorldRight - w.WorldLeft, 40);
  w.MenuPoint = w.mapToGlobal(QPoint(100, 100));
  w.Command(kCmZoomIn);
  EXPECT_DOUBLE_EQ(w.Zoom, before);
  EXPECT_DOUBLE_EQ(w.WorldRight - w.WorldLeft, 20);
}

TEST_F(WorldWindowTest, ZoomWindowTakesTwoCornersAndRefusesAnEmptyOne) {
  SquareWindow w;
  w.resize(200, 200);
  w.show();
  const WorldBox before = w.Shown();
  w.Command(kCmZoomWindow);
  ASSERT_TRUE(w.ZoomWindowMode);
  // Two clicks on one point span an empty rectangle: the mode ends, but the shown world stays.
  QTest::mouseClick(&w, Qt::LeftButton, {}, QPoint(50, 50));
  QTest::mouseClick(&w, Qt::LeftButton, {}, QPoint(50, 50));
  EXPECT_FALSE(w.ZoomWindowMode);
  EXPECT_EQ(w.Shown(), before);
  w.Command(kCmZoomWindow);
  // At 10 pixels per unit the corners are world (0, 0) and (5, -5). Those 5 units then fill a
  // client that showed 20, which makes Zoom 20 / 5 = 4.
  QTest::mouseClick(&w, Qt::LeftButton, {}, QPoint(100, 100));
  QTest::mouseMove(&w, QPoint(150, 150));
  QTest::mouseClick(&w, Qt::LeftButton, {}, QPoint(150, 150));
  EXPECT_FALSE(w.ZoomWindowMode);
  EXPECT_NEAR(w.WorldLeft, 0, 1e-9);
  EXPECT_NEAR(w.WorldRight, 5, 1e-9);
  EXPECT_NEAR(w.Zoom, 4, 1e-9);
}

TEST_F(WorldWindowTest, WheelZoomKeepsThePointUnderTheCursor) {
  SquareWindow w;
  w.resize(200, 200);
  w.show();
  Parametry2D().OdwrotneDzialanieKolka.SetChecked(false);
  // The point lies off centre, at world (-5, -5), so a zoom about the window's middle would move
  // it and fail the checks.
  const QPoint cursor(50, 150);
  const double x = w.ClientToWorldX(cursor.x()), y = w.ClientToWorldY(cursor.y());
  w.WheelZoom(120, cursor);
  EXPECT_GT(w.Zoom, 1.0);
  EXPECT_NEAR(w.ClientToWorldX(cursor.x()), x, 1e-9);
  EXPECT_NEAR(w.ClientToWorldY(cursor.y()), y, 1e-9);
  // The same through the wheel event: forward zooms in, backward out.
  for (const int delta : {120, -120}) {
    const double before = w.Zoom;
    // A delta of 120 is one notch of a common wheel. sendEvent delivers the event before it
    // returns, so Zoom can be read at once.
    QWheelEvent wheel(QPointF(cursor), w.mapToGlobal(QPointF(cursor)), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&w, &wheel);
    EXPECT_EQ(w.Zoom > before, delta > 0) << delta;
  }
}

TEST_F(WorldWindowTest, ZeroWidthWindowKeepsItsScales) {
  SquareWindow w;
  w.resize(200, 200);
  w.show();
  const double sx = w.ScaleX;
  // A width of zero gives no usable scale. The request is still accepted, the old ScaleX stays and
  // the back buffer is a null image.
  w.resize(0, 200);
  EXPECT_TRUE(w.SetWorldWindow(0, 5, 5, 0, 0));
  EXPECT_EQ(w.ScaleX, sx);
  EXPECT_TRUE(w.BackBuffer().isNull());
}

TEST_F(WorldWindowTest, FeedbackDrawnTwiceRestoresThePictureWithoutRepainting) {
  SquareWindow w;
  w.resize(200, 200);
  w.show();
  const QImage before = w.BackBuffer().copy();
  const int paints = w.FullPaints();
  for (int i = 0; i < 2; ++i) {
    // Each pass takes a fresh device context and drops it at the end of the pass. The second focus
    // rectangle has to undo the first, and the unchanged paint count shows that no repaint did it.
    auto dc = w.WindowDc();
    dc->DrawFocusRect({20, 20, 120, 120});
  }
  EXPECT_EQ(w.BackBuffer(), before);
  EXPECT_EQ(w.FullPaints(), paints);
}

TEST_F(WorldWindowTest, ClipboardSvgMeasuresOneMillimetrePerWorldUnit) {
  SquareWindow w;
  w.resize(300, 200);
  w.show();
  // The request has the client's own 3:2 shape, so nothing is widened and the picture must measure
  // exactly 150 x 100 mm.
  w.SetWorldWindow(0, 150, 100, 0, 0);  // 2 pixels per world unit
  const QString svg = QString::fromUtf8(w.PictureSvg());
  const QRegularExpression size(QStringLiteral("<svg[^>]*width=\"([0-9.]+)mm\"[^>]*height=\"([0-9.]+)mm\""));
  const auto m = size.match(svg);
  ASSERT_TRUE(m.hasMatch()) << svg.left(400).toStdString();
  EXPECT_DOUBLE_EQ(m.captured(1).toDouble(), 150.0);
  EXPECT_DOUBLE_EQ(m.captured(2).toDouble(), 100.0);
  EXPECT_FALSE(w.PicturePng().isNull());
}

TEST_F(WorldWindowTest, ZoomMenuFollowsTheResource) {
  SquareWindow w;
  w.resize(200, 200);
  w.show();
  w.PopupZoomMenu(w.mapToGlobal(QPoint(10, 10)));
  ASSERT_NE(w.ZoomMenu(), nullptr);
  QStringList texts;
  for (QAction* a : w.ZoomMenu()->actions()) texts << (a->isSeparator() ? QStringLiteral("-") : a->text());
  EXPECT_EQ(texts, (QStringList{QStringLiteral("Powiększ &+"), QStringLiteral("Pomniejsz &-"),
                                QStringLiteral("&Wycinek"), QStringLiteral("&Dopasuj"), QStringLiteral("-"),
                                QStringLiteral("Do&Schowka")}));
  w.ZoomMenu()->close();
}

TEST_F(WorldWindowTest, CtrlF4ClosesAnMdiWindowOnlyWithCtrl) {
  QMdiArea area;
  area.resize(600, 400);
  auto* w = new SquareWindow;
  QMdiSubWindow* sub = area.addSubWindow(w);
  area.show();
  sub->show();
  // QPointer turns null once the sub-window is deleted. Closing may only hide it at first, so the
  // last check accepts either outcome.
  QPointer<QMdiSubWindow> alive(sub);
  QTest::keyClick(w, Qt::Key_F4);
  QApplication::processEvents();
  EXPECT_FALSE(alive.isNull());
  QTest::keyClick(w, Qt::Key_F4, Qt::ControlModifier);
  QApplication::processEvents();
  EXPECT_TRUE(alive.isNull() || !alive->isVisible());
}

// Runs `check` on the modal dialog that `open` shows, then closes it.
template <class Open, class Check>
int DriveModal(Open open, Check check) {
  // The timer is set before open() runs, because open() blocks in the dialog's own event loop and
  // that loop fires the timer. The check has to end the dialog itself, as the callers do with
  // ItemCommand(kMrOk, 0), or open() would not return.
  QTimer::singleShot(0, [check] {
    auto* d = qobject_cast<TResDialog*>(QApplication::activeModalWidget());
    if (d != nullptr) check(*d);
  });
  return open();
}

TEST(GroupDialogs, EditTakesAtMostMaxLenMinusOneCharactersAndTheFilter) {
  std::string buffer = "1-5";
  const int result = DriveModal(
      [&] {
        TDialogGrupa dialog(nullptr, kTemplateNodeGroup, buffer, 100);
        return dialog.exec();
      },
      [](TResDialog& d) {
        auto* edit = d.ItemAs<TEditV>(kItemGroupText);
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(edit->LineEdit()->maxLength(), 99);
        EXPECT_EQ(edit->LineEdit()->text().toStdString(), "1-5");
        platform::testing::SaveScreenshot(&d, "group_10003");
        QTest::keyClick(edit->LineEdit(), Qt::Key_End);
        // The node dialog drops the parentheses, so ",(3)" arrives in the buffer as ",3". The bar
        // dialog below takes the same keys and keeps them.
        QTest::keyClicks(edit->LineEdit(), ",(3)");
        d.ItemCommand(kMrOk, 0);
      });
  EXPECT_EQ(result, kMrOk);
  EXPECT_EQ(buffer, "1-5,3");
  std::string barBuffer = "1-5";
  DriveModal(
      [&] {
        TDialogGrupaPr dialog(nullptr, kTemplateBarGroup, barBuffer, 100);
        return dialog.exec();
      },
      [](TResDialog& d) {
        platform::testing::SaveScreenshot(&d, "group_10001");
        QTest::keyClick(d.ItemAs<TEditV>(kItemGroupText)->LineEdit(), Qt::Key_End);
        QTest::keyClicks(d.ItemAs<TEditV>(kItemGroupText)->LineEdit(), ",(3)");
        d.ItemCommand(kMrOk, 0);
      });
  EXPECT_EQ(barBuffer, "1-5,(3)");
}

TEST(GroupDialogs, EveryTemplateHasItsCaption) {
  const std::vector<std::tuple<int, QString, std::string>> templates{
      {kTemplateSectionGroup, QStringLiteral("Przekroje"), "&Specyfikacja przekrojów:"},
      {kTemplateBarRenumbering, QStringLiteral("Zmiana numeracji prętów"), "&Specyfikacja prętów według kolejności:"},
      {kTemplateNodeRenumbering, QStringLiteral("Zmiana numeracji węzłów"), "&Specyfikacja węzłów według kolejności:"},
  };
  for (const auto& [number, caption, label] : templates) {
    std::string buffer;
    TDialogGrupa d(nullptr, number, buffer, 100);
    EXPECT_EQ(d.windowTitle(), caption);
    std::vector<std::string> labels;
    for (const TStaticTextWS* s : d.findChildren<TStaticTextWS*>()) labels.push_back(s->Text());
    EXPECT_NE(std::find(labels.begin(), labels.end(), label), labels.end()) << label;
  }
}

TEST(NoticeBox, SitsInTheMainWindowsBottomRightCorner) {
  // The box ends 10 pixels before the right edge and the given 40 pixels above the bottom, here at
  // (690, 530).
  EXPECT_EQ(NoticeBoxPosition(QRect(100, 50, 800, 600), QSize(200, 80), 40), QPoint(100 + 800 - 200 - 10, 50 + 600 - 80 - 40));
  QMainWindow main;
  main.setGeometry(100, 100, 900, 600);
  main.show();
  SetApplicationMainForm(&main);
  DrawingWindows().StatusPanelHeight = 30;
  // The lambda returns 0 only because DriveModal passes on an int result.
  DriveModal([&] { ShowLoadStop(&main, "Grupa obc.: A", "Ciężar własny\n1,10"); return 0; },
             [&](TResDialog& d) {
               EXPECT_EQ(d.windowTitle(), QStringLiteral("Grupa obc.: A"));
               EXPECT_EQ(d.ItemText(100), "Ciężar własny\n1,10");
               const QRect g = d.frameGeometry();
               // QRect::right() and bottom() name the last pixel inside, so adding 1 gives the
               // true edge.
               EXPECT_EQ(g.right() + 1, main.frameGeometry().right() + 1 - 10);
               EXPECT_EQ(g.bottom() + 1, main.frameGeometry().bottom() + 1 - 30);
               platform::testing::SaveScreenshot(&d, "load_stop");
               d.ItemCommand(kMrOk, 0);
             });
  // The main window is a local variable, so the global pointer to it must be cleared before it
  // goes out of scope.
  SetApplicationMainForm(nullptr);
  DrawingWindows().StatusPanelHeight = 0;
}

}  // namespace
}  // namespace framecalc::kernel
