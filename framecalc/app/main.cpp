// framecalc: the plane-frame program of the suite.
#include <QApplication>

#include "framecalc/app/ui/main_window.h"
#include "framecalc/kernel/message_box.h"
#include "framecalc/kernel/program.h"
#include "framecalc/kernel/ui/message_box_presenter.h"
#include "platform/core/resources.h"
#include "platform/qt/embedded_resources.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  auto& program = framecalc::kernel::Program();
  program.ProgramVersion = framecalc::kernel::kProgramVersionWord;
  program.ProgramFolder = QCoreApplication::applicationDirPath().toStdString() + "/";
  app.setApplicationName(QString::fromStdString(program.ApplicationTitle));
  framecalc::kernel::InstallMessageBoxPresenter();
  try {
    platform::LoadEmbeddedResources();
  } catch (const platform::ResourceScriptError& e) {
    framecalc::kernel::AppMessageBox(e.what(), framecalc::kernel::kMbOk | framecalc::kernel::kMbIconError);
    return 1;
  }
  framecalc::app::TOkno2D window;
  window.show();
  return app.exec();
}
