#include "cellbeam/ui/dde_main.h"

#include <QApplication>
#include <QBoxLayout>
#include <QLabel>
#include <QOpenGLFunctions_1_1>
#include <QTimer>
#include <exception>

#include "cellbeam/checks/beam_checks.h"
#include "cellbeam/checks/dde/framecalc_exchanges.h"
#include "cellbeam/ui/dialog_gl.h"
#include "cellbeam/ui/gl_view.h"
#include "designshell/shell_texts.h"
#include "designshell/ui/printview_binding.h"
#include "designshell/ui/remote_host_window.h"
#include "framecalc/design/design_items.h"
#include "framecalc/kernel/message_box.h"
#include "framecalc/kernel/message_journal.h"
#include "framecalc/kernel/parametry2d.h"
#include "framecalc/kernel/program.h"
#include "framecalc/kernel/resource_text.h"
#include "platform/qt/dde_link.h"
#include "timbdes/blocks/section_readers.h"
#include "timbdes/blocks/task_blocks.h"
#include "timbdes/front/front_rules.h"
#include "timbdes/kernel/dde/dde_client_conversation.h"
#include "timbdes/kernel/dde/dde_server_conversation.h"

namespace cellbeam {

namespace fk = framecalc::kernel;
namespace items = framecalc::design;

TDDEMain::TDDEMain(std::uint32_t instance, std::uint32_t hostWindow, QWidget* parent)
    : QWidget(parent, Qt::FramelessWindowHint | Qt::Tool),
      instance_(instance),
      hostWindow_(hostWindow),
      task_(std::make_unique<TZadanie>()),
      plain_(PlainBeamModel()),
      raised_(RaisedBeamModel()) {
  setObjectName("DDEMain");
  resize(291, 256);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(8, 4, 8, 8);
  auto* version = new QHBoxLayout;
  version->addWidget(new QLabel("cellbeam wersja:", this));
  const std::uint16_t v = fk::Program().ProgramVersion;
  LabelVer = new QLabel(QString("%1.%2").arg(v >> 8).arg(v & 0xFF), this);
  LabelVer->setObjectName("LabelVer");
  version->addWidget(LabelVer);
  version->addStretch(1);
  layout->addLayout(version);
  GLControl = new TGLControl(this);
  GLControl->setMinimumSize(274, 208);
  GLControl->SetBackground(QColor(218, 242, 254));
  GLControl->OnSetup = [this](TGLControl&) { GLControlSetup(); };
  GLControl->OnRender = [this](TGLControl&) { GLControlRender(); };
  GLControl->OnClick = [this] { GLControlClick(); };
  layout->addWidget(GLControl, 1);

  Timer = new QTimer(this);
  Timer->setInterval(50);
  connect(Timer, &QTimer::timeout, this, [this] { TimerTimer(); });

  CELLBEAMServer = new timbdes::TDdeServerConvPrv(this);
  CELLBEAMServer->setObjectName("CELLBEAMServer" + QString::number(instance));
  CELLBEAMServer->OnExecuteMacro = [this](QObject*, const std::vector<std::string>& lines) {
    CELLBEAMServerExecuteMacro(lines);
  };
  CELLBEAMServer->OnClose = [this](QObject*) {
    if (OnServerClosed) OnServerClosed();
  };
  OnServerClosed = [] { QCoreApplication::exit(0); };
  DdeClientConv = new timbdes::TDdeClientConvPrv(this);
  DdeClientConv->SetDdeFmt(timbdes::TDdeFmt::cfPrivateFirst);

  raiseTimer_ = new QTimer(this);
  raiseTimer_->setInterval(50);
  raiseTimer_->setSingleShot(true);
  connect(raiseTimer_, &QTimer::timeout, this, [this] {
    // Over framecalc's window, which the activation raised.
    if (isVisible()) raise();
    if (form_ && form_->isVisible()) form_->raise();
  });
  connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState s) {
    if (s == Qt::ApplicationActive) ApplicationEventsActivate();
  });

  state_.Task = task_.get();
  state_.Dane = &dane_;
  ShowDesignForm = [](TDialogGL& form) { form.exec(); };
}

TDDEMain::~TDDEMain() = default;

void TDDEMain::SetDesignForm(TDialogGL* form) {
  form_ = form;
  form_->FrontForm = this;
  form_->OnSectionsChanged = [this] { return SectionsChanged(); };
  // Without printview the preview's entries are never called.
  form_->OnRecomputed = [] { designshell::Printview().Refresh(); };
  form_->OnHidden = [] { designshell::Printview().Close(); };
  form_->Podglad->setEnabled(designshell::Printview().Bound());
}

void TDDEMain::ApplicationEventsActivate() {
  if (hostWindow_ == 0) return;
  platform::dde::PostRemoteWindowMessage(hostWindow_, platform::dde::kMsgRaiseWindow, platform::dde::kRaiseOnly);
  raiseTimer_->start();
}

void TDDEMain::GLControlSetup() {
  if (QOpenGLFunctions_1_1* gl = GLControl->Gl()) SetupBeamScene(*gl);
  camera_ = TOrbitCamera{};
}

void TDDEMain::GLControlRender() {
  if (QOpenGLFunctions_1_1* gl = GLControl->Gl()) RenderBeamScene(*gl, camera_, plain_, raised_);
}

void TDDEMain::TimerTimer() {
  camera_.Tick();
  GLControl->Invalidate();
}

void TDDEMain::GLControlClick() {
  if (Timer->isActive()) {
    Timer->stop();
  } else {
    Timer->start();
  }
  if (form_ && form_->isVisible()) form_->activateWindow();
}

void TDDEMain::CELLBEAMServerExecuteMacro(const std::vector<std::string>& lines) {
  const TCellbeamCommand c = ParseCellbeamCommand(lines);
  if (!c.Valid) return;
  command_ = c;
  try {
    Wymiaruj(c);
  } catch (const std::exception& e) {
    // The command ends; the program stays for the next one.
    fk::AppMessageBox(e.what(), fk::kMbOk | fk::kMbIconError);
    DdeClientConv->CloseLink();
  }
}

bool TDDEMain::FetchSections() {
  const std::optional<platform::Bytes> block = DdeClientConv->RequestBinary(std::string(items::kItemAllSections));
  return block && timbdes::ReadPrzekrojeBlock(*task_, *block);
}

bool TDDEMain::FetchModel() {
  TBeamFramecalcExchanges exchanges(*DdeClientConv, state_, hostWindow_);
  return exchanges.FetchModel();
}

bool TDDEMain::SectionsChanged() {
  platform::Bytes block;
  if (!timbdes::BuildSectionsBlock(*task_, state_.BarIndex, block)) return false;
  DdeClientConv->PokeBinary(std::string(items::kItemAllSections), block);
  if (FetchSections() && FetchModel()) return true;
  fk::AppMessageBox(fk::ResText(designshell::kTextDdeConnect), fk::kMbOk | fk::kMbIconError);
  return false;
}

void TDDEMain::ReadSideFile() {
  const bool read = timbdes::ReadCombinationsFile(fk::WorkingFolder() + "Temp" + std::to_string(hostWindow_));
  task_->Combination = read ? 1 : 0;
  if (!read) return;
  const auto& records = timbdes::CombinationTables().KombPr;
  if (state_.BarIndex < static_cast<int>(records.size()))
    timbdes::CollectCombinationSets(state_.CombinationList, records[static_cast<std::size_t>(state_.BarIndex)]);
}

void TDDEMain::RestoreDesignData() {
  dane_ = DefaultDane(state_.Bar().L);
  const std::optional<platform::Bytes> stored = DdeClientConv->RequestBinary(std::string(items::kItemCellularBeam));
  // A damaged block was reported; the defaults stand.
  if (stored && !stored->empty()) static_cast<void>(ReadStalAzurBlock(dane_, *stored));
}

void TDDEMain::RaiseFramecalc() {
  designshell::TRemoteHostWindow host(hostWindow_);
  host.Raise();
}

void TDDEMain::Wymiaruj(const TCellbeamCommand& c) {
  if (form_) form_->setWindowTitle(QString::fromUtf8("Dźwigar ażurowy - Pręt: ") + QString::number(c.Bar) + "  ");
  instance_ = c.Instance;
  hostWindow_ = c.Handle;
  state_.BarIndex = c.BarIndex();
  task_->Name = c.TaskName;
  if (!DdeClientConv->SetLink(std::string(items::kFramecalcServicePrefix) + std::to_string(instance_),
                              std::to_string(c.Bar)))
    return;
  fk::Parametry2D().LoadFromRegistry();
  if (!FetchSections() || !FetchModel() || state_.BarIndex >= static_cast<int>(task_->Prety.size())) {
    fk::AppMessageBox(fk::ResText(designshell::kTextDdeConnect), fk::kMbOk | fk::kMbIconError);
    DdeClientConv->CloseLink();
    return;
  }
  ReadSideFile();
  RestoreDesignData();
  if (!CastellatedSectionAdmissible(*task_, state_.BarIndex)) {
    DdeClientConv->CloseLink();
    fk::AppMessageBox(kTextBadSection, fk::kMbOk | fk::kMbIconError);
    RaiseFramecalc();
    return;
  }
  state_.Komb = false;
  state_.Ekstremalne = false;
  exchanges_ = std::make_unique<TBeamFramecalcExchanges>(*DdeClientConv, state_, hostWindow_);
  checks_ = std::make_unique<TBeamChecks>(state_, exchanges_.get());
  if (form_) {
    form_->HostWindow = hostWindow_;
    form_->Bind(&state_, checks_.get());
    try {
      ShowDesignForm(*form_);
    } catch (const std::exception& e) {
      // What the user set so far still goes back to framecalc.
      fk::AppMessageBox(e.what(), fk::kMbOk | fk::kMbIconError);
    }
    form_->Bind(&state_, nullptr);
  }
  platform::Bytes block{0, 0};
  if (!IsDefaultDesign(dane_, state_.Bar().L) && !BuildStalAzurBlock(dane_, block)) block = {0, 0};
  DdeClientConv->PokeBinary(std::string(items::kItemCellularBeam), block);
  DdeClientConv->CloseLink();
  RaiseFramecalc();
}

}  // namespace cellbeam
