/*
 * Tests posting, sending and broadcasting of numbered window messages between real Qt objects.
 * Recorder logs each message that reaches its override, and the tests compare that log with what
 * went out. Posted messages stay queued until DeliverPosted flushes them, so a test calls it
 * before it expects entries; sent ones are already logged when the call returns. MainWindowStub
 * joins both paths: a posted message runs its handler, which sends to the MDI children.
 */
#include "platform/qt/window_messages.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QWidget>
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include "platform/qt/testing/screenshot.h"

namespace platform {
namespace {

struct Received {
  int message;
  std::intptr_t wParam;
  std::intptr_t lParam;
  // True when a handler gave a result, even a result of 0.
  bool handled;
  bool operator==(const Received&) const = default;
};

// Records every message it gets, handles kMsgModelChanged itself and leaves
// the rest to its base (the handler table).
class Recorder : public WithWindowMessages<QWidget> {
 public:
  using WithWindowMessages::WithWindowMessages;

  std::optional<std::intptr_t> HandleWindowMessage(int message, std::intptr_t wParam, std::intptr_t lParam) override {
    std::optional<std::intptr_t> result;
    if (message == kMsgModelChanged) {
      result = lParam * 10;
    } else {
      result = WithWindowMessages::HandleWindowMessage(message, wParam, lParam);
    }
    // Logged after the handling, when the outcome is known, so a message sent to this window from
    // inside a handler is logged before the one that caused it.
    received.push_back({message, wParam, lParam, result.has_value()});
    return result;
  }

  std::vector<Received> received;
};

// A null receiver means every object; the event type leaves other queued Qt events, such as
// repaints, where they are.
void DeliverPosted() { QCoreApplication::sendPostedEvents(nullptr, WindowMessageEvent::EventType()); }

TEST(WindowMessages, PostedMessagesArriveLaterInOrderWithTheirParameters) {
  Recorder window;
  constexpr std::intptr_t big = std::numeric_limits<std::intptr_t>::max();
  EXPECT_TRUE(PostWindowMessage(&window, kMsgModelChanged, 0, 12));
  EXPECT_TRUE(PostWindowMessage(&window, kMsgRefreshStatusPanel));
  EXPECT_TRUE(PostWindowMessage(&window, CommandMessage(1130), -1, big));
  EXPECT_TRUE(PostWindowMessage(&window, kWmChar, 7, kSelectElementKeyData));
  EXPECT_FALSE(PostWindowMessage(nullptr, kMsgModelChanged));
  EXPECT_TRUE(window.received.empty());

  DeliverPosted();
  // The numbers are written out so that a changed constant fails here: CommandMessage(1130) must
  // be 1130 + 3024 = 4154.
  EXPECT_EQ(window.received, (std::vector<Received>{{1127, 0, 12, true},
                                                    {1125, 0, 0, false},
                                                    {4154, -1, big, false},
                                                    {0x0102, 7, 0xC0380000, false}}));
  const Received& select = window.received.back();
  EXPECT_TRUE(IsSelectElementRequest(select.message, select.lParam));
  // The marker as a 32-bit sender would sign-extend it.
  EXPECT_TRUE(IsSelectElementRequest(kWmChar, static_cast<std::int32_t>(0xC0380000u)));
  // The high word is 0x0038 here: the right message number alone is not enough.
  EXPECT_FALSE(IsSelectElementRequest(kWmChar, 0x00380000));
  EXPECT_FALSE(IsSelectElementRequest(kMsgModelChanged, kSelectElementKeyData));

  // A window that goes away before its messages arrive takes them along.
  auto* closing = new Recorder;
  PostWindowMessage(closing, kMsgModelChanged, 0, 2);
  delete closing;
  DeliverPosted();
}

TEST(WindowMessages, SentMessagesReturnTheHandlersResult) {
  Recorder window;
  int okClicks = 0;
  window.MessageHandlers().On(kMsgRefreshStatusPanel, [](std::intptr_t w, std::intptr_t l) { return w - l; });
  // This handler returns nothing, so the table wraps it to answer 0, and the message still counts
  // as handled.
  window.MessageHandlers().On(ControlMessage(1), [&](std::intptr_t, std::intptr_t) { ++okClicks; });

  EXPECT_EQ(SendWindowMessage(&window, kMsgModelChanged, 0, 8), 80);       // the override
  EXPECT_EQ(SendWindowMessage(&window, kMsgRefreshStatusPanel, 2, 5), -3);  // the table
  // 2025 is ControlMessage(1), that is 1 + 2024.
  EXPECT_EQ(SendWindowMessage(&window, 2025), 0);
  EXPECT_EQ(okClicks, 1);
  EXPECT_EQ(window.received.size(), 3u);
  EXPECT_TRUE(window.received[2].handled);

  // Unhandled: passed through the override to the table, which has nothing.
  EXPECT_EQ(SendWindowMessage(&window, kMsgCheckDisplayItems, 5, 6), 0);
  EXPECT_EQ(window.received.back(), (Received{1129, 5, 6, false}));
  // SendWindowMessage gives 0 for an unhandled message and for a result of 0 alike, so the event
  // is sent by hand to see its accepted flag. A QEvent starts out accepted, so delivery must have
  // cleared it.
  WindowMessageEvent event(kMsgCheckDisplayItems, 0, 0);
  QCoreApplication::sendEvent(&window, &event);
  EXPECT_FALSE(event.isAccepted());

  // An object that takes no window messages answers 0.
  QObject plain;
  EXPECT_EQ(SendWindowMessage(&plain, kMsgModelChanged, 0, 8), 0);
  EXPECT_EQ(SendWindowMessage(nullptr, kMsgModelChanged, 0, 8), 0);
}

TEST(WindowMessages, AHandlerMayChangeTheTableWhileItRuns) {
  Recorder window;
  MessageHandlerTable& table = window.MessageHandlers();
  table.On(kMsgLayoutRequest, [&table](std::intptr_t, std::intptr_t) {
    // Erases the entry of the handler that is running; it can still return 5 because Dispatch runs
    // a copy.
    table.Remove(kMsgLayoutRequest);
    return 5;
  });
  EXPECT_EQ(SendWindowMessage(&window, kMsgLayoutRequest), 5);
  EXPECT_FALSE(table.Contains(kMsgLayoutRequest));
  EXPECT_EQ(SendWindowMessage(&window, kMsgLayoutRequest), 0);
}

TEST(WindowMessages, ABroadcastReachesEveryChildWidget) {
  QWidget parent;
  auto* first = new Recorder(&parent);
  auto* second = new Recorder(&parent);
  auto* third = new Recorder(&parent);
  auto* grandchild = new Recorder(first);
  new QLabel(QStringLiteral("not a receiver"), &parent);
  // Turns null when the widget is destroyed, which the raw pointer held by the handler cannot
  // show.
  QPointer<Recorder> thirdAlive = third;
  // A child that closes a later sibling when it gets the message.
  second->MessageHandlers().On(kMsgLayoutRequest, [third](std::intptr_t, std::intptr_t) { delete third; });

  SendToChildWidgets(&parent, kMsgLayoutRequest, 1, 0);
  EXPECT_EQ(first->received, (std::vector<Received>{{1144, 1, 0, false}}));
  EXPECT_EQ(second->received, (std::vector<Received>{{1144, 1, 0, true}}));
  EXPECT_TRUE(thirdAlive.isNull());
  EXPECT_TRUE(grandchild->received.empty());  // children only, as the parent's own child windows
}

// The main window passes a model change on to its MDI children.
class MainWindowStub : public WithWindowMessages<QMainWindow> {
  Q_OBJECT

 public:
  MainWindowStub() {
    // The member initialiser has built area before this body runs; the main window then owns it.
    setCentralWidget(area);
    MessageHandlers().On(kMsgModelChanged,
                         [this](std::intptr_t w, std::intptr_t l) { SendToMdiChildren(area, kMsgModelChanged, w, l); });
  }

  QMdiArea* area = new QMdiArea;
};

TEST(WindowMessages, TheMainWindowPassesAModelChangeToItsMdiChildren) {
  MainWindowStub main;
  main.resize(640, 420);
  std::vector<Recorder*> children;
  for (const char* title : {"Schemat", "Wyniki"}) {
    auto* child = new Recorder;
    child->setWindowTitle(QString::fromUtf8(title));
    // addSubWindow wraps the child in a QMdiSubWindow, and the resize applies to that frame.
    main.area->addSubWindow(child)->resize(300, 200);
    children.push_back(child);
  }
  main.show();
  main.area->tileSubWindows();

  PostWindowMessage(&main, kMsgModelChanged, 0, 8);
  EXPECT_TRUE(children[0]->received.empty());
  // One flush is enough: the main window's handler sends to the children at once instead of
  // posting.
  DeliverPosted();
  for (Recorder* child : children) EXPECT_EQ(child->received, (std::vector<Received>{{1127, 0, 8, true}}));
  platform::testing::SaveScreenshot(&main, QStringLiteral("window_messages_mdi"));
}

}  // namespace
}  // namespace platform

#include "window_messages_test.moc"
