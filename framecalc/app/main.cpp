// framecalc: the plane-frame program of the suite.
#include <QApplication>

#include "framecalc/app/ui/loadcat_bridge.h"
#include "framecalc/app/ui/main_window.h"
#include "framecalc/app/ui/start_up.h"
#include "framecalc/design/ui/design_link.h"
#include "framecalc/kernel/message_box.h"
#include "framecalc/kernel/parametry2d.h"
#include "framecalc/kernel/program.h"
#include "framecalc/kernel/ui/form_kv.h"
#include "framecalc/kernel/ui/kernel_ui.h"
#include "framecalc/kernel/ui/message_box_presenter.h"
#include "framecalc/model/ui/task_preview.h"
#include "platform/core/resources.h"
#include "platform/qt/embedded_resources.h"
#include "platform/qt/qt_text.h"
#include "platform/qt/qt_translations.h"

int main(int argc, char** argv) {
  namespace kernel = framecalc::kernel;
  QApplication app(argc, argv);
  platform::LoadPolishQtTranslations(app);
  auto& program = kernel::Program();
  // applicationDirPath() needs the QApplication made above and gives no trailing slash, so one is
  // added.
  program.ProgramFolder = platform::ToUtf8(QCoreApplication::applicationDirPath()) + "/";
  app.setApplicationName(platform::ToQString(program.ApplicationTitle));
  // Comes before the resources are loaded, so that the catch below has a presenter for its error
  // box.
  kernel::InstallMessageBoxPresenter();
  try {
    platform::LoadEmbeddedResources();
  } catch (const platform::ResourceScriptError& e) {
    kernel::AppMessageBox(e.what(), kernel::kMbOk | kernel::kMbIconError);
    return 1;
  }
  app.setWindowIcon(platform::LoadResourceIcon(platform::ResourceName("FRAMECALC")));
  kernel::InitKernelUi();
  framecalc::model::InstallTaskPreview();
  std::vector<std::string> arguments;
  // QApplication took argc and argv by reference and removed the options it knows, so the loop
  // sees only the rest. Index 0 is the program's own name.
  for (int i = 1; i < argc; ++i) arguments.push_back(platform::ToUtf8(QString::fromLocal8Bit(argv[i])));
  framecalc::app::TStartUp start = framecalc::app::StartFramecalc(arguments);
  // Without a window the event loop never starts, and the closing steps below are skipped.
  if (!start.Window) return start.ExitCode;
  start.Window->show();
  const int result = app.exec();
  // These steps run after the event loop has ended but before `start` and then `app` are destroyed
  // at the return, so Qt is still usable in them.
  framecalc::design::StopDesignService();
  framecalc::app::FreeLoadcat();
  kernel::Parametry2D().SaveOnExit();
  kernel::SetApplicationMainForm(nullptr);
  return result;
}
