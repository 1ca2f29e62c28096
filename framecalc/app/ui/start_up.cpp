#include "framecalc/app/ui/start_up.h"

#include <sys/socket.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QLocalServer>
#include <QLocalSocket>
#include <filesystem>

#include "framecalc/app/core/app_state.h"
#include "framecalc/app/core/model_change.h"
#include "framecalc/app/core/task_family.h"
#include "framecalc/app/ui/loadcat_bridge.h"
#include "framecalc/app/ui/main_window.h"
#include "framecalc/app/ui/window_commands.h"
#include "framecalc/design/ui/design_link.h"
#include "framecalc/kernel/message_box.h"
#include "framecalc/kernel/parametry2d.h"
#include "framecalc/kernel/program.h"
#include "framecalc/kernel/resource_text.h"
#include "framecalc/kernel/session_state.h"
#include "framecalc/kernel/ui/form_kv.h"
#include "framecalc/model/task_file.h"
#include "framecalc/sections/material_list.h"
#include "framecalc/sections/ui/material_form.h"
#include "platform/qt/dde_link.h"
#include "platform/qt/qt_text.h"

namespace framecalc::app {

namespace fs = std::filesystem;

std::string& TInstanceLock::Name() {
  static std::string name = "framecalc-instances-" + std::to_string(::getuid());
  return name;
}

namespace {

// Whether the server at the other end of `socket` runs as this user, as the
// kernel recorded when it began to listen.
bool PeerIsThisUser(const QLocalSocket& socket) {
  struct ucred cred {};
  socklen_t size = sizeof cred;
  if (::getsockopt(static_cast<int>(socket.socketDescriptor()), SOL_SOCKET, SO_PEERCRED, &cred, &size) != 0)
    return false;
  return cred.uid == ::getuid();
}

}  // namespace

QString TInstanceLock::Path() {
  const QString name = platform::ToQString(Name());
  if (name.startsWith(QLatin1Char('/'))) return name;
  const QString folder = platform::dde::ServiceFolder();
  return folder.isEmpty() ? name : folder + QLatin1Char('/') + name;
}

TInstanceLock::TInstanceLock() {
  const QString path = Path();
  QLocalSocket probe;
  probe.connectToServer(path);
  if (probe.waitForConnected(500)) {
    // Another user's socket under our name is no instance of ours, and not
    // ours to remove either.
    other_ = PeerIsThisUser(probe);
    return;
  }
  // Nobody answers: a socket left by a program that ended abnormally.
  QLocalServer::removeServer(path);
  server_ = std::make_unique<QLocalServer>();
  server_->setSocketOptions(QLocalServer::UserAccessOption);
  if (!server_->listen(path)) server_.reset();
}

TInstanceLock::~TInstanceLock() = default;

namespace {

std::string TaskNameOf(std::string path) {
  if (fs::path(path).extension() == model::kTaskFileExtension) path.resize(path.size() - 4);
  return path;
}

}  // namespace

TStartUp StartFramecalc(const std::vector<std::string>& arguments) {
  TStartUp start;
  auto& program = kernel::Program();
  program.ProgramVersion = kernel::kProgramVersionWord;
  if (program.ProgramFolder.empty())
    program.ProgramFolder = platform::ToUtf8(QCoreApplication::applicationDirPath()) + "/";
  start.Lock = std::make_unique<TInstanceLock>();
  auto& app = AppState();
  app.OtherInstance = start.Lock->OtherInstance();

  start.Window = std::make_unique<TOkno2D>();
  TOkno2D& window = *start.Window;
  kernel::SetApplicationMainForm(&window);
  kernel::Parametry2DModel& options = kernel::Parametry2D();
  sections::FormMater() = new sections::TFormMater(&window);
  QObject::connect(sections::FormMater(), &QObject::destroyed, [] { sections::FormMater() = nullptr; });

  if (!sections::LoadMaterialLibrary()) {
    // A missing file has been reported by the reader already.
    std::error_code ec;
    if (fs::exists(sections::MaterialLibraryPath(), ec))
      kernel::AppMessageBox(kernel::LoadResText(kTextNoMaterials) + sections::MaterialLibraryPath().string(),
                            kernel::kMbOk | kernel::kMbIconError);
    kernel::SetApplicationMainForm(nullptr);
    start.Window.reset();
    start.ExitCode = 1;
    return start;
  }

  InstallWindowCommands(window);
  // Without the service the design programs cannot reach this framecalc;
  // everything else works, so the user is told and goes on.
  if (!design::StartDesignService(kernel::SessionState().MainWindowHandle))
    kernel::AppMessageBox(kernel::LoadResText(kTextDdeServerFailed), kernel::kMbOk | kernel::kMbIconError);
  // Without loadcat its commands do nothing (LoadcatAvailable), as the user expects.
  static_cast<void>(LoadLoadcat(program.ProgramFolder));

  ResetTask();
  if (const auto copy = EmergencyCopyToOffer(options.FolderRoboczy, app.OtherInstance)) {
    const int answer = kernel::AppMessageBox(kernel::LoadResText(kTextRecoverQuestion),
                                             kernel::kMbYesNo | kernel::kMbIconQuestion);
    if (AnswerRecovery(*copy, answer == kernel::kIdYes)) {
      platform::SendWindowMessage(&window, platform::kMsgModelChanged, 0, kChangeNewTask);
      window.UpdateCaption();
      window.RefreshTools();
    }
  }

  // A task that could not be read has been reported by its reader; framecalc
  // starts with an empty one.
  std::error_code ec;
  if (!arguments.empty() && !arguments.front().empty()) {
    static_cast<void>(window.OpenTask(TaskNameOf(fs::absolute(arguments.front(), ec).string())));
  } else if (options.WczytajOstatnieZadanie.Checked() && !options.OstatnioOtwierane.empty() &&
             fs::exists(options.OstatnioOtwierane + model::kTaskFileExtension, ec)) {
    static_cast<void>(window.OpenTask(options.OstatnioOtwierane));
  }

  app.SteeldesPresent = fs::exists(program.ProgramFolder + "steeldes", ec);
  app.ConcdesPresent = fs::exists(program.ProgramFolder + "concdes", ec);
  return start;
}

}  // namespace framecalc::app
