#pragma once
// Window messages between the windows of one program, carried as Qt events
// that keep the message numbers and their two parameters. A posted message
// waits in the event queue; a sent one runs the receiver's handler at once
// and returns its result.
//
// A receiver derives from WindowMessageReceiver (for Qt classes, through
// WithWindowMessages<QWidget> and the like) and either overrides
// HandleWindowMessage or fills its MessageHandlers() table, keyed by the
// message number. Message handlers of dialog controls and window commands
// keep their numbers too: ControlMessage(id) and CommandMessage(command).
#include <QEvent>
#include <QObject>
#include <cstdint>
#include <functional>
#include <optional>
#include <type_traits>
#include <unordered_map>
#include <utility>

class QMdiArea;
class QWidget;

namespace platform {

// The suite's own messages (WM_USER + 100 upwards).
inline constexpr int kMsgDrawingToDialog = 1124;          // single-bar drawing → its dialog: refresh texts
inline constexpr int kMsgRefreshStatusPanel = 1125;       // refresh a status panel
inline constexpr int kMsgPickingWindowActivation = 1126;  // picking window → main window: (de)activated
inline constexpr int kMsgModelChanged = 1127;             // any window → main window: LParam = what changed
inline constexpr int kMsgCheckDisplayItems = 1129;        // main window → active child: check display items
inline constexpr int kMsgLayoutRequest = 1144;            // parent → child controls: take your strip
inline constexpr int kMsgSystemMenuPrint = 1224;          // schematic window → main window: print request
inline constexpr int kMsgScheduleSaved = 1324;            // load schedule saved

// A dialog asks its owning picking window to make element WParam current by
// a WM_CHAR whose key data has the high word 0xC038.
inline constexpr int kWmChar = 0x0102;
inline constexpr std::intptr_t kSelectElementKeyData = 0xC0380000;
constexpr bool IsSelectElementRequest(int message, std::intptr_t lParam) {
  return message == kWmChar && ((lParam >> 16) & 0xFFFF) == 0xC038;
}

// Commands reach drawing and main windows as command + 3024, dialog
// controls' commands reach their dialog as control id + 2024.
inline constexpr int kCommandMessageBase = 3024;
inline constexpr int kControlMessageBase = 2024;
constexpr int CommandMessage(int command) { return command + kCommandMessageBase; }
constexpr int ControlMessage(int controlId) { return controlId + kControlMessageBase; }

class WindowMessageEvent final : public QEvent {
 public:
  // The one event type of every window message.
  static QEvent::Type EventType();

  WindowMessageEvent(int message, std::intptr_t wParam, std::intptr_t lParam);
  WindowMessageEvent* clone() const override { return new WindowMessageEvent(*this); }

  int Message() const { return message_; }
  std::intptr_t WParam() const { return wParam_; }
  std::intptr_t LParam() const { return lParam_; }
  std::intptr_t Result() const { return result_; }
  void SetResult(std::intptr_t result) { result_ = result; }

 private:
  int message_;
  std::intptr_t wParam_;
  std::intptr_t lParam_;
  std::intptr_t result_ = 0;
};

// Handlers keyed by message number. A handler returns the message's result,
// or nothing (result 0).
class MessageHandlerTable {
 public:
  using Handler = std::function<std::intptr_t(std::intptr_t wParam, std::intptr_t lParam)>;

  template <class F>
  void On(int message, F handler) {
    if constexpr (std::is_void_v<std::invoke_result_t<F&, std::intptr_t, std::intptr_t>>) {
      handlers_[message] = [h = std::move(handler)](std::intptr_t w, std::intptr_t l) mutable -> std::intptr_t {
        h(w, l);
        return 0;
      };
    } else {
      handlers_[message] = [h = std::move(handler)](std::intptr_t w, std::intptr_t l) mutable {
        return static_cast<std::intptr_t>(h(w, l));
      };
    }
  }
  void Remove(int message) { handlers_.erase(message); }
  bool Contains(int message) const { return handlers_.count(message) != 0; }

  // Runs the handler of `message` and gives its result; nothing when there
  // is no handler.
  [[nodiscard]] std::optional<std::intptr_t> Dispatch(int message, std::intptr_t wParam, std::intptr_t lParam);

 private:
  std::unordered_map<int, Handler> handlers_;
};

class WindowMessageReceiver {
 public:
  virtual ~WindowMessageReceiver() = default;

  // Every message delivered to the object comes here. An override answers
  // the messages it knows with their result and passes the rest on to its
  // base class; this base runs the handler table. Nothing when nobody
  // handled the message (its result is then 0).
  virtual std::optional<std::intptr_t> HandleWindowMessage(int message, std::intptr_t wParam, std::intptr_t lParam);

  MessageHandlerTable& MessageHandlers() { return handlers_; }

  // Hands a window-message event to HandleWindowMessage and stores the
  // result in it; false for any other event.
  bool DeliverWindowMessage(QEvent* event);

 private:
  MessageHandlerTable handlers_;
};

// A Qt class (QWidget, QDialog, QMainWindow, QObject, ...) that receives
// window messages.
template <class Base>
class WithWindowMessages : public Base, public WindowMessageReceiver {
 public:
  using Base::Base;

 protected:
  void customEvent(QEvent* event) override {
    if (!DeliverWindowMessage(event)) Base::customEvent(event);
  }
};

// Queues the message for `target` (from any thread); false when there is no
// target. Messages to one target arrive in the order they were posted.
bool PostWindowMessage(QObject* target, int message, std::intptr_t wParam = 0, std::intptr_t lParam = 0);

// Delivers the message now (call it on the target's thread) and returns the
// handler's result; 0 when there is no target or nobody handles it.
std::intptr_t SendWindowMessage(QObject* target, int message, std::intptr_t wParam = 0, std::intptr_t lParam = 0);

// Sends the message to every direct child widget of `parent`, in child order.
void SendToChildWidgets(QWidget* parent, int message, std::intptr_t wParam = 0, std::intptr_t lParam = 0);

// Sends the message to the window of every MDI child of `area` (the main
// window passing kMsgModelChanged on).
void SendToMdiChildren(QMdiArea* area, int message, std::intptr_t wParam = 0, std::intptr_t lParam = 0);

}  // namespace platform
