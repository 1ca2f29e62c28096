#pragma once
// framecalc's own windows (framecalc/app/ui); main.cpp beside it starts the
// program.
//
#include <QMainWindow>

class QMdiArea;

namespace framecalc::app {

// framecalc's main window: an MDI frame whose menus and commands come with
// the subsystems that own them.
class TOkno2D : public QMainWindow {
  Q_OBJECT

 public:
  explicit TOkno2D(QWidget* parent = nullptr);
  QMdiArea* MdiArea() const { return mdiArea_; }

 private:
  QMdiArea* mdiArea_;
};

}  // namespace framecalc::app
