#include "framecalc/kernel/ui/hint_pause.h"

#include <QCoreApplication>
#include <QEvent>
#include <QVariant>
#include <QWidget>

namespace framecalc::kernel {
namespace {

// A control's hint comes up through its ToolTip event, which shows it for
// the control's own duration: a control without one gets the pause first.
class HintPauseFilter final : public QObject {
 public:
  static constexpr const char* kMark = "fcHintHidePause";

  HintPauseFilter(QCoreApplication& app, int milliseconds) : QObject(&app), pause_(milliseconds) {
    setObjectName(QStringLiteral("HintHidePause"));
  }
  int Pause() const { return pause_; }
  void SetPause(int milliseconds) { pause_ = milliseconds; }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::ToolTip) {
      auto* widget = qobject_cast<QWidget*>(watched);
      // The mark tells the durations set here from a control's own.
      if (widget != nullptr && (widget->toolTipDuration() < 0 || widget->property(kMark).toBool())) {
        widget->setToolTipDuration(pause_);
        widget->setProperty(kMark, true);
      }
    }
    return false;
  }

 private:
  int pause_;
};

HintPauseFilter* FilterOf(const QCoreApplication& app) {
  return app.findChild<HintPauseFilter*>(QStringLiteral("HintHidePause"), Qt::FindDirectChildrenOnly);
}

}  // namespace

void SetHintHidePause(QCoreApplication& app, int milliseconds) {
  if (HintPauseFilter* filter = FilterOf(app)) {
    filter->SetPause(milliseconds);
    return;
  }
  app.installEventFilter(new HintPauseFilter(app, milliseconds));
}

int HintHidePause(const QCoreApplication& app) {
  const HintPauseFilter* filter = FilterOf(app);
  return filter != nullptr ? filter->Pause() : -1;
}

}  // namespace framecalc::kernel
