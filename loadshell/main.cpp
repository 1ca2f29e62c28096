// loadshell: opens loadcat's schedule editor without framecalc.
#include <QApplication>

#include "loadshell/ui/launcher.h"
#include "platform/qt/qt_translations.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);  // arguments are not read
  platform::LoadPolishQtTranslations(app);
  return loadshell::RunLoadshell(loadshell::LoadcatPath(QCoreApplication::applicationDirPath()));
}
