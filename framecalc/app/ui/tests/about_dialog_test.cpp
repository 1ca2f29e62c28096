/*
 * Shows the about box without a parent, reads its title, texts and icon, and ends it with a click
 * on item 1.
 */
#include "framecalc/app/ui/about_dialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QTest>

#include "framecalc/kernel/testing/process_state.h"
#include "platform/qt/testing/screenshot.h"

namespace framecalc::app {
namespace {

TEST(AboutBoxTest, ShowsTheIconTheNameAndVersionTenNine) {
  TAboutBox box(nullptr);
  box.show();
  QApplication::processEvents();
  EXPECT_EQ(box.windowTitle(), QStringLiteral("O programie"));
  EXPECT_EQ(box.ItemText(101), "Framecalc");
  EXPECT_EQ(box.ItemText(102), "Wersja 10.9");
  auto* icon = box.findChild<QLabel*>(QStringLiteral("AboutIcon"));
  ASSERT_NE(icon, nullptr);
  EXPECT_FALSE(icon->pixmap().isNull()) << "the program icon is among the resources";
  EXPECT_TRUE(platform::testing::SaveScreenshot(&box, QStringLiteral("ABOUT_BOX")));
  // show() returns at once, unlike exec(), so the click can be sent from here and result() read
  // straight after it.
  QTest::mouseClick(box.Item(1), Qt::LeftButton);
  EXPECT_EQ(box.result(), kernel::kMrOk);
}

}  // namespace
}  // namespace framecalc::app
