#include "framecalc/kernel/ui/left_alt.h"

#include <QApplication>
#include <QKeyEvent>
#include <QObject>

namespace framecalc::kernel {
namespace {

bool leftAltDown = false;

class LeftAltTracker final : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    switch (event->type()) {
      case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        const AltSide side = AltKeySide(key->key(), key->nativeScanCode(), key->nativeVirtualKey());
        if (side == AltSide::Left) {
          leftAltDown = true;
        } else if (side == AltSide::NotAlt && !(key->modifiers() & Qt::AltModifier)) {
          leftAltDown = false;  // its release went to another program
        }
        break;
      }
      case QEvent::KeyRelease: {
        auto* key = static_cast<QKeyEvent*>(event);
        if (AltKeySide(key->key(), key->nativeScanCode(), key->nativeVirtualKey()) == AltSide::Left) {
          leftAltDown = false;
        }
        break;
      }
      case QEvent::ApplicationDeactivate:
        leftAltDown = false;
        break;
      default:
        break;
    }
    return QObject::eventFilter(watched, event);
  }
};

}  // namespace

AltSide AltKeySide(int qtKey, std::uint32_t nativeScanCode, std::uint32_t nativeVirtualKey) {
  if (qtKey == Qt::Key_AltGr) return AltSide::Right;
  if (qtKey != Qt::Key_Alt) return AltSide::NotAlt;
  if (nativeScanCode == 64) return AltSide::Left;
  if (nativeScanCode == 108) return AltSide::Right;
  if (nativeScanCode == 0) {
    if (nativeVirtualKey == 0xFFEA || nativeVirtualKey == 0xFE03) return AltSide::Right;
    return AltSide::Left;
  }
  return nativeVirtualKey == 0xFFEA || nativeVirtualKey == 0xFE03 ? AltSide::Right : AltSide::Left;
}

void InstallLeftAltTracker() {
  static LeftAltTracker* tracker = nullptr;
  if (tracker || !qApp) return;
  tracker = new LeftAltTracker(qApp);
  qApp->installEventFilter(tracker);
}

bool IsLeftAltDown() { return leftAltDown; }
void SetLeftAltDown(bool down) { leftAltDown = down; }

}  // namespace framecalc::kernel
