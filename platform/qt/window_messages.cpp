/*
 * Carries numbered messages through Qt's event system and brings the handler's result back in the
 * event itself. Posting queues a heap event, sending delivers a stack event; both end in
 * DeliverWindowMessage, which calls the virtual HandleWindowMessage and, by default, the handler
 * table. The broadcasts collect their targets first and then send to one after another.
 */
#include "platform/qt/window_messages.h"

#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QWidget>
#include <vector>

namespace platform {

QEvent::Type WindowMessageEvent::EventType() {
  // Registered once, on first use; DeliverWindowMessage recognises events by this number, so it
  // must stay the same for the whole run.
  static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
  return type;
}

WindowMessageEvent::WindowMessageEvent(int message, std::intptr_t wParam, std::intptr_t lParam)
    : QEvent(EventType()), message_(message), wParam_(wParam), lParam_(lParam) {}

std::optional<std::intptr_t> MessageHandlerTable::Dispatch(int message, std::intptr_t wParam, std::intptr_t lParam) {
  const auto it = handlers_.find(message);
  if (it == handlers_.end()) return std::nullopt;
  // A copy: the handler may replace or remove its own entry.
  Handler handler = it->second;
  // What a handler changes in its by-value captures is lost with the copy, so lasting state must
  // be captured by reference. The iterator may be invalid once the handler has run.
  return handler(wParam, lParam);
}

std::optional<std::intptr_t> WindowMessageReceiver::HandleWindowMessage(int message, std::intptr_t wParam,
                                                                        std::intptr_t lParam) {
  return handlers_.Dispatch(message, wParam, lParam);
}

bool WindowMessageReceiver::DeliverWindowMessage(QEvent* event) {
  // The type check must come before the cast, since customEvent also passes on events of other
  // classes.
  if (event->type() != WindowMessageEvent::EventType()) return false;
  auto* message = static_cast<WindowMessageEvent*>(event);
  const std::optional<std::intptr_t> result = HandleWindowMessage(message->Message(), message->WParam(),
                                                                  message->LParam());
  message->SetResult(result.value_or(0));
  // Tells a handled message with result 0 from one that nobody handled.
  message->setAccepted(result.has_value());
  return true;
}

bool PostWindowMessage(QObject* target, int message, std::intptr_t wParam, std::intptr_t lParam) {
  if (!target) return false;
  // The queue takes ownership and deletes the event, so it must come from the heap.
  QCoreApplication::postEvent(target, new WindowMessageEvent(message, wParam, lParam));
  return true;
}

std::intptr_t SendWindowMessage(QObject* target, int message, std::intptr_t wParam, std::intptr_t lParam) {
  if (!target) return 0;
  WindowMessageEvent event(message, wParam, lParam);
  QCoreApplication::sendEvent(target, &event);
  return event.Result();
}

namespace {

// A handler may close windows: the ones gone by their turn are skipped.
void SendToEach(const std::vector<QPointer<QObject>>& targets, int message, std::intptr_t wParam,
                std::intptr_t lParam) {
  for (const QPointer<QObject>& target : targets) {
    if (target) SendWindowMessage(target, message, wParam, lParam);
  }
}

}  // namespace

void SendToChildWidgets(QWidget* parent, int message, std::intptr_t wParam, std::intptr_t lParam) {
  if (!parent) return;
  std::vector<QPointer<QObject>> targets;
  // The list is fixed before the first send, so children that a handler adds do not get this
  // message.
  for (QWidget* child : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) targets.emplace_back(child);
  SendToEach(targets, message, wParam, lParam);
}

void SendToMdiChildren(QMdiArea* area, int message, std::intptr_t wParam, std::intptr_t lParam) {
  if (!area) return;
  std::vector<QPointer<QObject>> targets;
  for (QMdiSubWindow* sub : area->subWindowList()) {
    // The content widget gets the message, or the frame itself when it holds none.
    targets.emplace_back(sub->widget() ? static_cast<QObject*>(sub->widget()) : sub);
  }
  SendToEach(targets, message, wParam, lParam);
}

}  // namespace platform
