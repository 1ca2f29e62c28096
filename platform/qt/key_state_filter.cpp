/*
 * Watches the application's events to tell whether Esc was pressed since the last question and
 * whether Esc or the left Alt is held now. The event filter updates the flags as key events pass;
 * EscapePressed pumps the event loop first, so pending keys reach those flags before it reads
 * them. During that pump user input is recorded, then swallowed.
 */
#include "platform/qt/key_state_filter.h"

#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>

namespace platform {
namespace {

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

AltSide AltKeySide(int qtKey, std::uint32_t nativeScanCode, std::uint32_t nativeVirtualKey) {
  if (qtKey == Qt::Key_AltGr) return AltSide::Right;
  if (qtKey != Qt::Key_Alt) return AltSide::NotAlt;
  if (nativeScanCode == 64) return AltSide::Left;
  if (nativeScanCode == 108) return AltSide::Right;
  return nativeVirtualKey == 0xFFEA || nativeVirtualKey == 0xFE03 ? AltSide::Right : AltSide::Left;
}

KeyStateFilter::KeyStateFilter(QObject* parent) : QObject(parent) {
  if (QCoreApplication* app = QCoreApplication::instance()) app->installEventFilter(this);
  previous_ = SetKeyStateProvider(this);
}

KeyStateFilter::~KeyStateFilter() {
  // The old provider comes back only if this filter is still the current one; a provider set later
  // stays in place.
  if (CurrentKeyStateProvider() == this) SetKeyStateProvider(previous_);
  if (QCoreApplication* app = QCoreApplication::instance()) app->removeEventFilter(this);
}

KeyStateFilter* KeyStateFilter::Current() { return dynamic_cast<KeyStateFilter*>(CurrentKeyStateProvider()); }

bool KeyStateFilter::EscapePressed() {
  // A handler run by processEvents may ask again. The nested call skips the pump and answers from
  // the latch, so polling_ stays set until the outer pump ends.
  if (!polling_) {
    polling_ = true;
    QCoreApplication::processEvents();
    polling_ = false;
  }
  // Reading clears the latch, so one press is answered once. A quick tap between two polls still
  // counts, although its release has already cleared escapeDown_.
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
    return;
  }
  const AltSide side = AltKeySide(key.key(), key.nativeScanCode(), key.nativeVirtualKey());
  if (side == AltSide::Left) {
    leftAltDown_ = down;
  } else if (side == AltSide::NotAlt && down && !(key.modifiers() & Qt::AltModifier)) {
    leftAltDown_ = false;  // its release went to another program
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
      // A held key can send auto-repeat releases; the key is still down then, so they must not
      // clear the flags.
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
