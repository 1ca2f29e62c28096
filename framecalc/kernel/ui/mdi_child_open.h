#pragma once
// The rule every window command of the main window follows: an existing
// window of the class is brought to the top; otherwise a new one is made,
// maximised like the active child (or when there is none), and when that
// state is maximised the previously active child goes.
#include <QMdiArea>
#include <QMdiSubWindow>

namespace framecalc::kernel {

// `make()` builds the window (unparented); the window of class W, or null
// without an area.
template <class W, class Make>
W* OpenMdiChild(QMdiArea* area, Make make) {
  if (area == nullptr) return nullptr;
  for (QMdiSubWindow* sub : area->subWindowList()) {
    if (auto* existing = qobject_cast<W*>(sub->widget())) {
      area->setActiveSubWindow(sub);
      return existing;
    }
  }
  QMdiSubWindow* previous = area->activeSubWindow();
  W* window = make();
  QMdiSubWindow* sub = area->addSubWindow(window);
  sub->setAttribute(Qt::WA_DeleteOnClose);
  sub->setWindowIcon(window->windowIcon());
  if (previous == nullptr || previous->isMaximized()) {
    sub->showMaximized();
    if (previous != nullptr) previous->close();
  } else {
    sub->show();
  }
  area->setActiveSubWindow(sub);
  return window;
}

}  // namespace framecalc::kernel
