/*
 * Brings a design program from main to the point where it can open its window. StartDesignShell
 * fills the shared program state, installs the message boxes and loads the resources, then
 * CheckShellStart reads versions and arguments and decides whether to run. The application object
 * must exist first, since the folder is asked of it. While the program runs, that object catches
 * exceptions from event handlers and ends the program with code 1.
 */
#include "designshell/ui/shell_start.h"

#include <QCoreApplication>
#include <QHelpEvent>
#include <QString>
#include <QToolTip>
#include <QWidget>
#include <QtGlobal>
#include <exception>

#include "designshell/shell_texts.h"
#include "framecalc/kernel/message_box.h"
#include "framecalc/kernel/program.h"
#include "framecalc/kernel/resource_text.h"
#include "framecalc/kernel/ui/message_box_presenter.h"
#include "platform/core/resources.h"
#include "platform/qt/embedded_resources.h"
#include "platform/qt/qt_text.h"
#include "platform/qt/qt_translations.h"

namespace designshell {

namespace kernel = framecalc::kernel;

TShellApplication::TShellApplication(int& argc, char** argv) : QApplication(argc, argv) {
  platform::LoadPolishQtTranslations(*this);
  // A design program lives while framecalc's conversation does: closing its
  // last message box or dialog must not end it.
  setQuitOnLastWindowClosed(false);
}

bool ShowLongHint(QObject* receiver, QEvent* event) {
  if (event->type() != QEvent::ToolTip) return false;
  auto* widget = qobject_cast<QWidget*>(receiver);
  // Only widgets with a hint and no positive duration of their own are handled here; the others
  // keep Qt's usual tooltip handling.
  if (widget == nullptr || widget->toolTip().isEmpty() || widget->toolTipDuration() > 0) return false;
  const auto* help = static_cast<QHelpEvent*>(event);
  QToolTip::showText(help->globalPos(), widget->toolTip(), widget, QRect(), kHintHidePause);
  return true;
}

bool TShellApplication::notify(QObject* receiver, QEvent* event) {
  // Exceptions must not travel through Qt's event loop, so they stop here: the text is shown, an
  // exit with code 1 is requested and the event counts as not handled.
  try {
    if (ShowLongHint(receiver, event)) return true;
    return QApplication::notify(receiver, event);
  } catch (const std::exception& e) {
    ShowExceptionAndEnd(e.what());
  } catch (...) {
    ShowExceptionAndEnd("?");
  }
  return false;
}

void ShowExceptionAndEnd(const char* what) {
  kernel::AppMessageBox(what, kernel::kMbOk | kernel::kMbIconError);
  QCoreApplication::exit(1);
}

// Any non-empty value switches this on, even "0"; unset and empty both mean a normal run.
bool ScriptedRun() { return !qEnvironmentVariableIsEmpty("FC_DESIGN_SCRIPTED"); }

std::vector<std::string> ProgramArguments(int argc, char** argv) {
  std::vector<std::string> out;
  // Starts at 1 to leave out the program's own name, and converts from the system's local encoding
  // to UTF-8.
  for (int i = 1; i < argc; ++i) out.push_back(platform::ToUtf8(QString::fromLocal8Bit(argv[i])));
  return out;
}

TShellStart StartDesignShell(std::string_view programName, const std::vector<std::string>& arguments,
                             int standaloneExit) {
  TShellStart start;
  kernel::ProgramState& program = kernel::Program();
  program.ProgramFolder = platform::ToUtf8(QCoreApplication::applicationDirPath()) + "/";
  program.ApplicationTitle = std::string(programName);
  QCoreApplication::setApplicationName(platform::ToQString(program.ApplicationTitle));
  // Nobody answers a scripted run's boxes: their texts go to standard error.
  if (!ScriptedRun()) kernel::InstallMessageBoxPresenter();
  try {
    platform::LoadEmbeddedResources();
  } catch (const platform::ResourceScriptError& e) {
    kernel::AppMessageBox(e.what(), kernel::kMbOk | kernel::kMbIconError);
    start.ExitCode = 1;
    return start;
  }
  return CheckShellStart(program.ProgramFolder, arguments, standaloneExit);
}

TShellStart CheckShellStart(const std::string& programFolder, const std::vector<std::string>& arguments,
                            int standaloneExit) {
  TShellStart start;
  start.Versions = ReadVersionWords(programFolder);
  // The program's own version is recorded before the arguments are judged, so it is set even when
  // the start is refused.
  kernel::Program().ProgramVersion = start.Versions.Own;
  start.Arguments = ParseStartArguments(arguments);
  switch (start.Arguments.Result) {
    case TArgumentsResult::kTooFew:
      kernel::AppMessageBox(kernel::ResText(kTextStandalone), kernel::kMbOk | kernel::kMbIconError);
      // Too few arguments means the program was started by hand; the caller chooses that exit
      // code, while a bad number always gives 1.
      start.ExitCode = standaloneExit;
      return start;
    case TArgumentsResult::kBadNumber:
      kernel::AppMessageBox(start.Arguments.Error, kernel::kMbOk | kernel::kMbIconError);
      start.ExitCode = 1;
      return start;
    case TArgumentsResult::kOk:
      break;
  }
  // Reached only with valid arguments; the refused cases return earlier with an exit code and
  // without setting Run.
  start.Run = true;
  return start;
}

}  // namespace designshell
