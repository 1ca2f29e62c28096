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

class QKeyEvent;

namespace platform {

class KeyStateFilter : public QObject, public KeyStateProvider {
  Q_OBJECT

 public:
  // Filters the application's events and becomes the key-state provider;
  // the provider it replaced comes back when the filter goes.
  explicit KeyStateFilter(QObject* parent = nullptr);
  ~KeyStateFilter() override;

  bool EscapePressed() override;
  bool IsKeyDown(Key key) override;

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
