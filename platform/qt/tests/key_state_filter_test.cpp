/*
 * Sends and posts key events to a line edit and checks what a KeyStateFilter reports about Esc and
 * the left Alt key to code that polls for them. Each test builds its filter on the stack, so it
 * serves as the current provider only while that test runs. An event sent with Send has been
 * handled when the call returns; a posted one waits in the queue until a poll or processEvents
 * fetches it.
 */
#include "platform/qt/key_state_filter.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QWidget>
#include <memory>

#include "platform/qt/testing/screenshot.h"

namespace platform {
namespace {

// An edit that a calculation's window might hold: it shows whether typed
// keys reached it.
class KeyStateFilterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto* layout = new QVBoxLayout(&window_);
    edit_ = new QLineEdit(&window_);
    layout->addWidget(edit_);
    window_.resize(240, 60);
    window_.show();
    edit_->setFocus();
    QApplication::processEvents();
  }

  // The caller owns the event. Send frees it after delivery, while postEvent takes it over and
  // deletes it later, so a posted event has to come from the heap.
  static QKeyEvent* Key(QEvent::Type type, int key, quint32 nativeKey = 0, const QString& text = {}) {
    return new QKeyEvent(type, key, Qt::NoModifier, 0, nativeKey, 0, text);
  }
  void Send(QEvent::Type type, int key, quint32 nativeKey = 0, const QString& text = {}) {
    std::unique_ptr<QKeyEvent> event(Key(type, key, nativeKey, text));
    QApplication::sendEvent(edit_, event.get());
  }

  QWidget window_;
  QLineEdit* edit_ = nullptr;
};

TEST_F(KeyStateFilterTest, InstallsItselfAndPutsThePreviousProviderBack) {
  KeyStateProvider* before = CurrentKeyStateProvider();
  {
    KeyStateFilter filter;
    EXPECT_EQ(CurrentKeyStateProvider(), &filter);
  }
  EXPECT_EQ(CurrentKeyStateProvider(), before);
}

TEST_F(KeyStateFilterTest, EscIsReportedOncePerPressAndHeldWhileDown) {
  KeyStateFilter filter;
  EXPECT_FALSE(EscapePressed());

  Send(QEvent::KeyPress, Qt::Key_Escape);
  EXPECT_TRUE(IsKeyDown(Key::Escape));
  EXPECT_TRUE(EscapePressed());
  EXPECT_FALSE(EscapePressed()) << "the poll forgets the press";
  EXPECT_TRUE(IsKeyDown(Key::Escape));

  Send(QEvent::KeyRelease, Qt::Key_Escape);
  EXPECT_FALSE(IsKeyDown(Key::Escape));
  EXPECT_FALSE(EscapePressed());

  // A press and release between two polls still counts.
  Send(QEvent::KeyPress, Qt::Key_Escape);
  Send(QEvent::KeyRelease, Qt::Key_Escape);
  EXPECT_TRUE(EscapePressed());
}

TEST_F(KeyStateFilterTest, ForgettingDropsAnEarlierEscButNotALaterOne) {
  KeyStateFilter filter;
  EXPECT_EQ(KeyStateFilter::Current(), &filter);
  Send(QEvent::KeyPress, Qt::Key_Escape);
  Send(QEvent::KeyRelease, Qt::Key_Escape);
  filter.ForgetEscape();
  EXPECT_FALSE(EscapePressed()) << "a press before the calculation started";
  Send(QEvent::KeyPress, Qt::Key_Escape);
  EXPECT_TRUE(EscapePressed()) << "a press while it runs";
}

TEST_F(KeyStateFilterTest, OnlyTheLeftAltKeyCounts) {
  KeyStateFilter filter;
  // Both Alt keys arrive as Qt::Key_Alt; only this native virtual key tells them apart.
  constexpr quint32 kAltL = 0xffe9, kAltR = 0xffea;

  Send(QEvent::KeyPress, Qt::Key_Alt, kAltR);
  EXPECT_FALSE(IsKeyDown(Key::LeftAlt));
  Send(QEvent::KeyRelease, Qt::Key_Alt, kAltR);

  Send(QEvent::KeyPress, Qt::Key_Alt, kAltL);
  EXPECT_TRUE(IsKeyDown(Key::LeftAlt));
  EXPECT_FALSE(EscapePressed());
  Send(QEvent::KeyRelease, Qt::Key_Alt, kAltL);
  EXPECT_FALSE(IsKeyDown(Key::LeftAlt));

  // Without a native key (other platforms) an Alt key is the left one.
  Send(QEvent::KeyPress, Qt::Key_Alt);
  EXPECT_TRUE(IsKeyDown(Key::LeftAlt));
  Send(QEvent::KeyRelease, Qt::Key_Alt);
}

TEST_F(KeyStateFilterTest, APollLetsWaitingEscThroughButKeepsOtherInputFromTheWindows) {
  KeyStateFilter filter;
  testing::SaveScreenshot(&window_, "key_state_filter");

  // Typed while a calculation runs: the poll sees Esc, the edit gets nothing.
  QApplication::postEvent(edit_, Key(QEvent::KeyPress, Qt::Key_A, 0, "a"));
  QApplication::postEvent(edit_, Key(QEvent::KeyPress, Qt::Key_Escape));
  // Nothing has been delivered yet, so the poll itself has to fetch the Esc from the queue, past
  // the A that was posted before it.
  EXPECT_TRUE(EscapePressed());
  EXPECT_EQ(edit_->text(), "");

  // Outside a poll the same input reaches the edit as ever.
  QApplication::postEvent(edit_, Key(QEvent::KeyPress, Qt::Key_B, 0, "b"));
  QApplication::processEvents();
  // The text is "b" and not "ab": the A met by the poll was dropped, not put off until the next
  // processEvents.
  EXPECT_EQ(edit_->text(), "b");
  EXPECT_FALSE(EscapePressed());
}

}  // namespace
}  // namespace platform
