#include "framecalc/app/ui/main_window.h"

#include <QMdiArea>

#include "framecalc/kernel/program.h"
#include "platform/qt/qt_text.h"

namespace framecalc::app {

TOkno2D::TOkno2D(QWidget* parent) : QMainWindow(parent), mdiArea_(new QMdiArea(this)) {
  setObjectName(QStringLiteral("TOkno2D"));
  setWindowTitle(platform::ToQString(kernel::Program().ApplicationTitle));
  setCentralWidget(mdiArea_);
  resize(1024, 720);
}

}  // namespace framecalc::app
