/*
 * Checks both halves of the message box path: flags become a QMessageBox, and the pressed button
 * becomes a result id. The first test reads the properties of boxes built by CreateMessageBox. The
 * second installs the presenter and calls AppMessageBox, which returns once the box has been
 * answered, so the answer has to be queued before the call. The presenter is shared by the whole
 * process, which is why the second test sets it back to null at its end.
 */
#include "framecalc/kernel/ui/message_box_presenter.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QTimer>
#include <functional>

#include "framecalc/kernel/message_box.h"
#include "platform/qt/testing/screenshot.h"

namespace framecalc::kernel {
namespace {

TEST(MessageBoxPresenterTest, BoxFollowsTheFlags) {
  struct Case {
    const char* name;
    unsigned flags;
    QMessageBox::Icon icon;
    QMessageBox::StandardButtons buttons;
    QMessageBox::StandardButton defaultButton;
  };
  const Case cases[] = {
      {"MessageBox_Ok_Error", kMbOk | kMbIconError, QMessageBox::Critical, QMessageBox::Ok, QMessageBox::Ok},
      {"MessageBox_OkCancel_Warning", kMbOkCancel | kMbIconWarning, QMessageBox::Warning,
       QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Ok},
      {"MessageBox_YesNo_Question", kMbYesNo | kMbIconQuestion, QMessageBox::Question,
       QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes},
      {"MessageBox_YesNoCancel_Information", kMbYesNoCancel | kMbIconInformation, QMessageBox::Information,
       QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes},
      {"MessageBox_Ok_NoIcon", kMbOk, QMessageBox::NoIcon, QMessageBox::Ok, QMessageBox::Ok},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The text has a CR LF pair and angle brackets on purpose: the box is expected to hold a bare
    // "\n", and the plain text format keeps "<Mater32.lib>" from being read as a markup tag.
    const auto box = CreateMessageBox("Framecalc", "Błąd odczytu pliku\r\n<Mater32.lib>", c.flags);
    EXPECT_EQ(box->windowTitle(), QStringLiteral("Framecalc"));
    EXPECT_EQ(box->text(), QStringLiteral("Błąd odczytu pliku\n<Mater32.lib>"));
    EXPECT_EQ(box->textFormat(), Qt::PlainText);
    EXPECT_EQ(box->icon(), c.icon);
    EXPECT_EQ(box->standardButtons(), c.buttons);
    EXPECT_EQ(box->standardButton(box->defaultButton()), c.defaultButton);
    box->show();
    QApplication::processEvents();
    EXPECT_TRUE(platform::testing::SaveScreenshot(box.get(), c.name));
    box->close();
  }
}

// Presses a button of the box AppMessageBox is about to show.
void PressWhenShown(std::function<void(QMessageBox*)> press) {
  // A zero timer fires when events are next processed, which here is inside the modal loop of the
  // box. Queue the press before calling AppMessageBox, or that call waits for an answer that
  // nobody gives.
  QTimer::singleShot(0, [press] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    press(box);
  });
}

TEST(MessageBoxPresenterTest, AppMessageBoxReturnsThePressedButton) {
  InstallMessageBoxPresenter();
  struct Case {
    unsigned flags;
    QMessageBox::StandardButton press;
    int expected;
  };
  const Case cases[] = {
      {kMbOk, QMessageBox::Ok, kIdOk},
      {kMbOkCancel, QMessageBox::Cancel, kIdCancel},
      {kMbYesNo | kMbIconQuestion, QMessageBox::Yes, kIdYes},
      {kMbYesNo | kMbIconQuestion, QMessageBox::No, kIdNo},
      {kMbYesNoCancel, QMessageBox::Cancel, kIdCancel},
  };
  for (const Case& c : cases) {
    QString caption;
    PressWhenShown([&caption, press = c.press](QMessageBox* box) {
      // Read the title before the click, because the click ends the box.
      caption = box->windowTitle();
      box->button(press)->click();
    });
    EXPECT_EQ(AppMessageBox("Zapisać zmiany?", c.flags), c.expected) << c.flags << " " << c.press;
    EXPECT_EQ(caption, QStringLiteral("Framecalc"));
  }

  // Escape answers Cancel where there is one, OK on a box with OK alone.
  const auto pressEscape = [](QMessageBox* box) {
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(box, &escape);
  };
  PressWhenShown(pressEscape);
  EXPECT_EQ(AppMessageBox("?", kMbYesNoCancel), kIdCancel);
  PressWhenShown(pressEscape);
  EXPECT_EQ(AppMessageBox("!", kMbOk), kIdOk);
  SetMessageBoxPresenter(nullptr);
}

}  // namespace
}  // namespace framecalc::kernel
