#pragma once
// The rule every window command of the main window follows: an existing
// window of the class is brought to the top; otherwise a new one is made,
// maximised like the active child (or when there is none), and when that
// state is maximised the previously active child goes.
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QRect>
#include <QStyle>

namespace framecalc::kernel {

// The open window of class W in the area, made the active one; or null.
template <class W>
W* RaiseMdiChild(QMdiArea* area) {
  if (area == nullptr) return nullptr;
  for (QMdiSubWindow* sub : area->subWindowList()) {
    if (auto* existing = qobject_cast<W*>(sub->widget())) {
      area->setActiveSubWindow(sub);
      return existing;
    }
  }
  return nullptr;
}

// Adds a new window to the area: maximised like the active child (or when
// there is none), and a maximised newcomer replaces the child it covers.
inline void AddMdiChild(QMdiArea* area, QWidget* window) {
  QMdiSubWindow* previous = area->activeSubWindow();
  QMdiSubWindow* sub = area->addSubWindow(window);
  sub->setAttribute(Qt::WA_DeleteOnClose);
  sub->setWindowIcon(window->windowIcon());
  if (previous == nullptr || previous->isMaximized()) {
    sub->showMaximized();
    if (previous != nullptr) previous->close();
  } else {
    // Beside a restored child the newcomer takes its size, one title bar
    // lower and to the right: a window without a size of its own would
    // come up as no more than its title bar.
    const int step = sub->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, sub);
    QRect place = previous->geometry().translated(step, step);
    const QRect room = area->viewport()->rect();
    if (!room.contains(place)) place.moveTopLeft(room.topLeft());
    sub->setGeometry(place);
    sub->show();
  }
  area->setActiveSubWindow(sub);
}

// `make()` builds the window (unparented); the window of class W, or null
// without an area.
template <class W, class Make>
W* OpenMdiChild(QMdiArea* area, Make make) {
  if (area == nullptr) return nullptr;
  if (W* existing = RaiseMdiChild<W>(area)) return existing;
  W* window = make();
  AddMdiChild(area, window);
  return window;
}

}  // namespace framecalc::kernel
