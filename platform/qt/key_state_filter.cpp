#include "platform/qt/key_state_filter.h"

#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>

namespace platform {
namespace {

// X11 key symbols of the two Alt keys; other platforms report neither, and
// an Alt key there counts as the left one.
constexpr quint32 kXkAltR = 0xffea;

bool IsUserInput(QEvent::Type type) {
  switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::ContextMenu:
      return true;
    default:
      return false;
  }
}

}  // namespace

KeyStateFilter::KeyStateFilter(QObject* parent) : QObject(parent) {
  if (QCoreApplication* app = QCoreApplication::instance()) app->installEventFilter(this);
  previous_ = SetKeyStateProvider(this);
}

KeyStateFilter::~KeyStateFilter() {
  if (CurrentKeyStateProvider() == this) SetKeyStateProvider(previous_);
  if (QCoreApplication* app = QCoreApplication::instance()) app->removeEventFilter(this);
}

bool KeyStateFilter::EscapePressed() {
  if (!polling_) {
    polling_ = true;
    QCoreApplication::processEvents();
    polling_ = false;
  }
  const bool pressed = escapeLatched_;
  escapeLatched_ = false;
  return pressed;
}

bool KeyStateFilter::IsKeyDown(Key key) {
  switch (key) {
    case Key::Escape:
      return escapeDown_;
    case Key::LeftAlt:
      return leftAltDown_;
  }
  return false;
}

void KeyStateFilter::RecordKey(const QKeyEvent& key, bool down) {
  if (key.key() == Qt::Key_Escape) {
    if (down) escapeLatched_ = true;
    escapeDown_ = down;
  } else if (key.key() == Qt::Key_Alt && key.nativeVirtualKey() != kXkAltR) {
    leftAltDown_ = down;
  }
}

bool KeyStateFilter::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
      // The filter sees a key event once for every object it travels
      // through; recording it again changes nothing.
      auto* key = static_cast<QKeyEvent*>(event);
      const bool down = event->type() == QEvent::KeyPress;
      if (down || !key->isAutoRepeat()) RecordKey(*key, down);
      break;
    }
    case QEvent::ApplicationDeactivate:
      // Keys released while another program has the focus are never seen.
      escapeDown_ = false;
      leftAltDown_ = false;
      break;
    default:
      break;
  }
  if (polling_ && IsUserInput(event->type())) return true;
  return QObject::eventFilter(watched, event);
}

}  // namespace platform
