/*
 * Sets up the Qt application and guards event delivery: notify hands the event to QApplication,
 * and an exception that escapes a handler becomes an error box, after which notify returns false,
 * as for an event nobody handled.
 */
#include "designmodule/ui/module_application.h"

#include <exception>

#include "framecalc/kernel/message_box.h"
#include "platform/qt/qt_translations.h"

namespace timbdes {

namespace fk = framecalc::kernel;

TTimbdesApplication::TTimbdesApplication(int& argc, char** argv) : QApplication(argc, argv) {
  platform::LoadPolishQtTranslations(*this);
  // timbdes lives while framecalc's conversation does.
  setQuitOnLastWindowClosed(false);
}

bool TTimbdesApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::exception& e) {
    fk::AppMessageBox(e.what(), fk::kMbOk | fk::kMbIconError);
  } catch (...) {
    fk::AppMessageBox("?", fk::kMbOk | fk::kMbIconError);
  }
  return false;
}

}  // namespace timbdes
