// The application's hint hide pause: a control's hint stays up for it
// unless the control sets a duration of its own, and a later pause
// replaces the earlier one.
#include "framecalc/kernel/ui/hint_pause.h"

#include <QApplication>
#include <QHelpEvent>
#include <QWidget>
#include <gtest/gtest.h>

namespace framecalc::kernel {
namespace {

void HoverHint(QWidget& widget) {
  QHelpEvent event(QEvent::ToolTip, QPoint(1, 1), widget.mapToGlobal(QPoint(1, 1)));
  QApplication::sendEvent(&widget, &event);
}

TEST(HintHidePause, ControlsTakeThePauseUnlessTheySetTheirOwn) {
  QWidget plain, own;
  plain.setToolTip(QStringLiteral("Wymiaruj"));
  own.setToolTip(QStringLiteral("Drukuj"));
  own.setToolTipDuration(3000);
  HoverHint(plain);
  EXPECT_EQ(plain.toolTipDuration(), -1);  // no pause set: the toolkit's own

  SetHintHidePause(*qApp, kLongHintHidePauseMs);
  EXPECT_EQ(HintHidePause(*qApp), 600000);
  HoverHint(plain);
  HoverHint(own);
  EXPECT_EQ(plain.toolTipDuration(), 600000);
  EXPECT_EQ(own.toolTipDuration(), 3000);

  SetHintHidePause(*qApp, 5000);
  HoverHint(plain);
  HoverHint(own);
  EXPECT_EQ(plain.toolTipDuration(), 5000);
  EXPECT_EQ(own.toolTipDuration(), 3000);
  EXPECT_EQ(qApp->findChildren<QObject*>(QStringLiteral("HintHidePause"), Qt::FindDirectChildrenOnly).size(), 1);
}

}  // namespace
}  // namespace framecalc::kernel
