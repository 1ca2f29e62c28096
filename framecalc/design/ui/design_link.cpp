#include "framecalc/design/ui/design_link.h"

#include <QApplication>
#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QProcess>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <system_error>

#include "designprotocol/design_items.h"
#include "framecalc/analysis/model_preparation.h"
#include "framecalc/analysis/solver_state.h"
#include "framecalc/kernel/message_box.h"
#include "framecalc/kernel/message_journal.h"
#include "framecalc/kernel/parametry2d.h"
#include "framecalc/kernel/program.h"
#include "framecalc/kernel/resource_text.h"
#include "framecalc/kernel/session_state.h"
#include "framecalc/kernel/ui/form_kv.h"
#include "framecalc/kernel/window_handles.h"
#include "framecalc/model/combination_results.h"
#include "framecalc/sections/section_records.h"

namespace framecalc::design {

using namespace designprotocol;

namespace {

// How long after a command the focus that the program's window left is
// looked at.
constexpr int kDesignReactivateMs = 150;

struct TDesignServiceState {
  std::unique_ptr<TDesignServer> Handler;
  std::unique_ptr<platform::dde::TServer> Server;
};

TDesignServiceState& DesignServiceState() {
  static TDesignServiceState state;
  return state;
}

void DesignErrorBox(std::uint16_t text) {
  kernel::AppMessageBox(kernel::ResText(text), kernel::kMbOk | kernel::kMbIconError);
}

void ModuleMissingBox(std::string_view name) {
  const std::string format = kernel::ResText(kTextModuleMissing);
  std::string text;
  const std::size_t at = format.find("%s");
  text = at == std::string::npos ? format : format.substr(0, at) + std::string(name) + format.substr(at + 2);
  kernel::AppMessageBox(text, kernel::kMbOk | kernel::kMbIconError);
}

std::uint32_t DesignMainHandle() { return kernel::SessionState().MainWindowHandle; }

// Starts "<program folder><name>" with the main window's number twice; the
// process, or null after the box of text 398.
QProcess* StartDesignProgram(std::string_view name, QObject* parent) {
  const std::uint32_t h = DesignMainHandle();
  auto* process = new QProcess(parent);
  process->setProcessChannelMode(QProcess::ForwardedChannels);
  process->start(QString::fromStdString(kernel::Program().ProgramFolder + std::string(name)),
                 {QString::number(h), QString::number(h)});
  if (!process->waitForStarted(10000)) {
    delete process;
    ModuleMissingBox(name);
    return nullptr;
  }
  return process;
}

void DesignEndProcess(QProcess* process) {
  if (process == nullptr) return;
  if (process->state() != QProcess::NotRunning && !process->waitForFinished(3000)) {
    process->kill();
    process->waitForFinished(3000);
  }
}

}  // namespace

bool StartDesignService(std::uint32_t mainWindowHandle) {
  TDesignServiceState& state = DesignServiceState();
  platform::dde::StartWindowEndpoint([](std::uint32_t handle) -> QObject* {
    // Window numbers name the program's top-level windows, which are QObjects.
    return static_cast<QObject*>(const_cast<void*>(kernel::FindWindow(handle)));
  });
  if (state.Server && state.Server->Running()) return true;
  if (!state.Handler) state.Handler = std::make_unique<TDesignServer>();
  state.Server = std::make_unique<platform::dde::TServer>();
  return state.Server->Start(std::string(kFramecalcServicePrefix) + std::to_string(mainWindowHandle),
                             state.Handler.get());
}

void StopDesignService() {
  TDesignServiceState& state = DesignServiceState();
  state.Server.reset();
  state.Handler.reset();
  platform::dde::StopWindowEndpoint();
}

TDesignServer* DesignService() { return DesignServiceState().Handler.get(); }

std::string DesignSideFile(std::uint32_t mainWindowHandle) {
  return kernel::WorkingFolder() + "Temp" + std::to_string(mainWindowHandle);
}

TDesignLink::TDesignLink(TDesignProgramId program, QObject* parent)
    : QObject(parent), program_(DesignProgram(program)) {}

TDesignLink::~TDesignLink() { Close(); }

bool TDesignLink::Open() {
  if (Connected()) return true;
  closing_ = false;
  client_.reset();
  if (process_ != nullptr) {
    DesignEndProcess(process_);
    delete process_;
    process_ = nullptr;
  }
  kernel::Parametry2D().SaveToRegistry();
  process_ = StartDesignProgram(program_.Name, this);
  if (process_ == nullptr) return false;
  client_ = std::make_unique<platform::dde::TClient>();
  const std::uint32_t h = DesignMainHandle();
  if (!client_->ConnectWithRetry(ServiceName(program_, h), TopicName(program_, h),
                                 static_cast<std::uint32_t>(process_->processId()), kDesignConnectTimeoutMs)) {
    client_.reset();
    DesignErrorBox(kTextDdeConnect);
    return false;
  }
  client_->SetDisconnectHandler([this] {
    if (!closing_) DesignErrorBox(kTextDdeBroken);
  });
  return true;
}

bool TDesignLink::Connected() const { return client_ && client_->Connected(); }

bool TDesignLink::Execute(const std::string& command, bool ownProgress) {
  if (!Connected() && !Open()) return false;
  const TDesignTransaction transaction;
  // Whatever candidate combination the program made active, the user's
  // sets are the task's again when the command ends.
  TUserGroupSets userSets;
  const std::uint32_t h = DesignMainHandle();
  // The program reads the combinations from the side file: with an old or
  // no file it would design against results that are not the task's.
  const std::string side = DesignSideFile(h);
  sideFileWritten_ = model::WriteCombinationFile(side);
  if (!sideFileWritten_) {
    kernel::AppMessageBox(kernel::ResText(sections::kTextFileError) + model::CombinationFilePath(side).string(),
                          kernel::kMbOk | kernel::kMbIconError);
    return false;
  }
  QWidget* main = kernel::ApplicationMainForm();
  if (main != nullptr) main->setEnabled(false);
  std::unique_ptr<analysis::TStanOblicz> progress;
  if (ownProgress) {
    analysis::SolverState().PrzerwanieObliczen = false;
    progress = analysis::AnalysisHost().CreateProgress(kDesignWaitProgress);
    if (progress) progress->SetItemText(kDesignWaitProgram, std::string(program_.Name));
  }
  // A program that hangs but stays alive would hold framecalc: the stop,
  // confirmed, drops the client, which ends its wait at once.
  QTimer stopWatch;
  stopWatch.setInterval(kDesignStopPollMs);
  QObject::connect(&stopWatch, &QTimer::timeout, [this] {
    analysis::TSolverState& s = analysis::SolverState();
    if (!s.PrzerwanieObliczen || s.AnalysisRunning || !client_) return;
    const bool goOn = analysis::ContinueCalculation(analysis::kTextStopCalculation, analysis::kTextCalcCaption);
    analysis::AnalysisHost().RestoreCursor();
    if (goOn) return;
    closing_ = true;
    client_.reset();
  });
  stopWatch.start();
  const bool done = client_->Execute(command);
  stopWatch.stop();
  progress.reset();
  if (!client_) {
    // Stopped: the program is not waited for any longer.
    if (process_ != nullptr) {
      process_->kill();
      process_->waitForFinished(3000);
      delete process_;
      process_ = nullptr;
    }
    closing_ = false;
  }
  if (main != nullptr) {
    main->setEnabled(true);
    main->raise();
    main->activateWindow();
    // The program's window has just closed: the focus it leaves may come
    // back to no window once its last events arrive, and the active child
    // would stay inactive (its palette, menu items and panel gone) until
    // clicked. Once they are in, the main window is made the active one,
    // which activates the child again.
    QPointer<QMdiSubWindow> sub;
    for (QObject* o = parent(); o != nullptr && !sub; o = o->parent()) sub = qobject_cast<QMdiSubWindow*>(o);
    QTimer::singleShot(kDesignReactivateMs, main, [main, sub] {
      if (!main->isEnabled()) return;
      if (QApplication::activeWindow() == nullptr) {
        main->activateWindow();
        QApplication::setActiveWindow(main);
      }
      if (sub && sub->mdiArea() != nullptr && sub->mdiArea()->activeSubWindow() == nullptr)
        sub->mdiArea()->setActiveSubWindow(sub);
    });
  }
  return done;
}

void TDesignLink::Close() {
  closing_ = true;
  if (client_) {
    if (program_.SendsEnd && client_->Connected()) client_->Execute(std::string(kCommandEnd), 5000);
    client_->Disconnect();
    client_.reset();
  }
  if (process_ != nullptr) {
    DesignEndProcess(process_);
    delete process_;
    process_ = nullptr;
  }
  std::error_code ec;
  std::filesystem::remove(DesignSideFile(DesignMainHandle()) + ".kvk", ec);
}

namespace {

// Starts a steeldes of its own, has `execute` carry out its command over
// the conversation and ends that steeldes: whether the command was carried
// out, or nothing when that steeldes did not start or connect.
std::optional<bool> ExecuteInOwnSteeldes(const std::function<bool(platform::dde::TClient&, std::uint32_t)>& execute) {
  const TDesignProgram& steel = DesignProgram(TDesignProgramId::kSteeldes);
  std::unique_ptr<QProcess> process(StartDesignProgram(steel.Name, nullptr));
  if (!process) return std::nullopt;
  const std::uint32_t h = DesignMainHandle();
  platform::dde::TClient client;
  if (!client.ConnectWithRetry(ServiceName(steel, h), std::string(steel.Topic),
                               static_cast<std::uint32_t>(process->processId()), kDesignConnectTimeoutMs)) {
    DesignErrorBox(kTextDdeConnect);
    process->kill();
    process->waitForFinished(3000);
    return std::nullopt;
  }
  bool ending = false;
  client.SetDisconnectHandler([&ending] {
    if (!ending) DesignErrorBox(kTextDdeBroken);
  });
  const bool done = execute(client, h);
  ending = true;
  client.Disconnect();  // which ends that steeldes
  DesignEndProcess(process.get());
  return done;
}

}  // namespace

bool RunSteelPrintRange(QWidget* owner) {
  return ExecuteInOwnSteeldes([owner](platform::dde::TClient& client, std::uint32_t h) {
    const bool registered = owner != nullptr && kernel::HandleOf(owner) == 0;
    const std::uint32_t ownerHandle = owner != nullptr ? kernel::RegisterWindow(owner) : 0;
    const bool done = client.Execute(PrintRangeCommand(h, ownerHandle, kernel::SessionState().CurrentTaskName));
    if (registered) kernel::UnregisterWindow(owner);
    return done;
  }).value_or(false);
}

bool RunSteelReport(const SteelReportRequest& request, std::string& body) {
  const std::string dataPath = kernel::WorkingFolder() + "DaneDoWydr.dat";
  {
    std::ofstream out(dataPath, std::ios::binary | std::ios::trunc);
    out << SteelReportRequestBytes(request);
    if (!out.flush()) return false;
  }
  // The governing variant reads the combination results of this window.
  if (request.Variant != 0) static_cast<void>(model::WriteCombinationFile(DesignSideFile(DesignMainHandle())));
  const std::optional<bool> done = ExecuteInOwnSteeldes([](platform::dde::TClient& client, std::uint32_t h) {
    return client.Execute(PrintCommand(h, h, kernel::SessionState().CurrentTaskName));
  });
  if (!done) return false;
  std::ifstream in(dataPath, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), {});
  body = SteelReportBody(bytes);
  return *done && !body.empty();
}

}  // namespace framecalc::design
