#include "framecalc/app/ui/main_window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMdiArea>
#include <QPointer>
#include <QTimer>

#include "platform/qt/testing/screenshot.h"

namespace framecalc::app {
namespace {

TEST(MainWindowTest, EmptyMdiFrameCaptionedFramecalcClosesCleanly) {
  QPointer<QMdiArea> area;
  {
    TOkno2D window;
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Framecalc"));
    area = qobject_cast<QMdiArea*>(window.centralWidget());
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area.data(), window.MdiArea());
    EXPECT_TRUE(area->subWindowList().isEmpty());

    window.show();
    QApplication::processEvents();
    EXPECT_TRUE(platform::testing::SaveScreenshot(&window, QStringLiteral("TOkno2D")));

    // Closing the only window ends the program's event loop with 0.
    bool closed = false;
    QTimer::singleShot(0, [&window, &closed] { closed = window.close(); });
    QTimer guard;  // fails the test instead of hanging when the loop goes on
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] { QApplication::exit(99); });
    guard.start(10000);
    EXPECT_EQ(QApplication::exec(), 0);
    EXPECT_TRUE(closed);
    EXPECT_FALSE(window.isVisible());
  }
  EXPECT_TRUE(area.isNull());  // the window owned its MDI area
}

}  // namespace
}  // namespace framecalc::app
