#pragma once
// The keyboard watcher behind platform/core/key_state.h: an application-wide
// event filter that records Esc and the left Alt key.
//
// A calculation polls between its passes, so while it runs the event loop is
// idle; a poll lets pending events through first. Input that arrives during
// a poll is kept from the windows (Esc and Alt are only recorded), so the
// user cannot start other work in the middle of a calculation; painting and
// everything else goes on.
#include <QObject>

#include "platform/core/key_state.h"

#include <cstdint>

class QKeyEvent;

namespace platform {

enum class AltSide : std::uint8_t { NotAlt, Left, Right };

// Which Alt key a key event is, from the Qt key and the native codes: X11
// scan code 64 is the left Alt, 108 the right one; without a scan code the
// X key symbol tells (0xFFE9 left, 0xFFEA right, 0xFE03 AltGr); an Alt with
// neither counts as the left one.
AltSide AltKeySide(int qtKey, std::uint32_t nativeScanCode, std::uint32_t nativeVirtualKey);

class KeyStateFilter : public QObject, public KeyStateProvider {
  Q_OBJECT

 public:
  // Filters the application's events and becomes the key-state provider;
  // the provider it replaced comes back when the filter goes.
  explicit KeyStateFilter(QObject* parent = nullptr);
  ~KeyStateFilter() override;

  bool EscapePressed() override;
  bool IsKeyDown(Key key) override;

  // Forgets an Esc pressed so far (closing a menu or a dialog), so that only
  // a press after this call answers EscapePressed; a calculation calls it as
  // it starts.
  void ForgetEscape() { escapeLatched_ = false; }
  // The installed filter, or null when the key-state provider is another.
  static KeyStateFilter* Current();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void RecordKey(const QKeyEvent& key, bool down);

  KeyStateProvider* previous_ = nullptr;
  bool escapeLatched_ = false;
  bool escapeDown_ = false;
  bool leftAltDown_ = false;
  bool polling_ = false;
};

}  // namespace platform
