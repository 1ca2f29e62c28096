// framecalc: the plane-frame program of the suite.
#include <QApplication>
#include <QMessageBox>

#include "framecalc/app/ui/main_window.h"
#include "framecalc/kernel/program.h"
#include "platform/core/resources.h"
#include "platform/qt/embedded_resources.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  auto& program = framecalc::kernel::Program();
  program.ProgramFolder = QCoreApplication::applicationDirPath().toStdString() + "/";
  app.setApplicationName(QString::fromStdString(program.ApplicationTitle));
  try {
    platform::LoadEmbeddedResources();
  } catch (const platform::ResourceScriptError& e) {
    QMessageBox::critical(nullptr, QString::fromStdString(program.ApplicationTitle), QString::fromUtf8(e.what()));
    return 1;
  }
  framecalc::app::TOkno2D window;
  window.show();
  return app.exec();
}
