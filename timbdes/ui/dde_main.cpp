/*
 * Runs framecalc's commands, each from link to answer. The macro handler parses the command, opens
 * the client link to the bar, fetches sections and model, and restores the stored design data.
 * After that either the design form is shown modally and the edited record poked back, or the
 * engine runs without a form and a utilisation record is poked. The task, design data and state
 * are members shared by every command, so each one fills them again before the engine is made.
 * Joints must exist and be bound before the engine is built, and the joint link gets the engine's
 * results before anything is computed.
 */
#include "timbdes/ui/dde_main.h"

#include <QApplication>
#include <QBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <exception>

#include "designmodule/blocks/section_readers.h"
#include "designmodule/blocks/task_blocks.h"
#include "designmodule/kernel/ui/dde/dde_client_conversation.h"
#include "designmodule/kernel/ui/dde/dde_server_conversation.h"
#include "designmodule/ui/design_form_parts.h"
#include "designmodule/ui/version_row.h"
#include "designprotocol/design_items.h"
#include "designshell/shell_texts.h"
#include "designshell/ui/printview_binding.h"
#include "designshell/ui/remote_host_window.h"
#include "framecalc/kernel/message_box.h"
#include "framecalc/kernel/message_journal.h"
#include "framecalc/kernel/parametry2d.h"
#include "framecalc/kernel/resource_text.h"
#include "framecalc/sections/material_list.h"
#include "platform/qt/dde_link.h"
#include "platform/qt/qt_text.h"
#include "timbdes/checks/check_engine.h"
#include "timbdes/checks/fasteners/joint_fastener_rules.h"
#include "timbdes/checks/joints/joint_readers.h"
#include "timbdes/dialog/front_rules.h"
#include "timbdes/dialog/page_tree.h"
#include "timbdes/dialog/ui/dialog_gl.h"
#include "timbdes/link/framecalc_exchanges.h"
#include "timbdes/link/joints/joint_link.h"

namespace timbdes {

namespace dm = designmodule;

namespace fk = framecalc::kernel;
namespace items = designprotocol;

TDDEMain::TDDEMain(std::uint32_t instance, std::uint32_t hostWindow, QWidget* parent)
    : QWidget(parent, Qt::FramelessWindowHint | Qt::Tool),
      instance_(instance),
      hostWindow_(hostWindow),
      task_(std::make_unique<dm::TZadanie>()) {
  setObjectName("DDEMain");
  setWindowOpacity(180.0 / 255.0);
  auto* layout = new QVBoxLayout(this);
  auto* picture = new QLabel("timbdes", this);
  QFont big = picture->font();
  big.setPointSize(big.pointSize() * 3);
  big.setBold(true);
  picture->setFont(big);
  picture->setAlignment(Qt::AlignCenter);
  layout->addWidget(picture);
  LabelVer = designmodule::AddVersionRow(layout, this, "timbdes");

  TIMBDESServer = new dm::TDdeServerConvPrv(this);
  TIMBDESServer->setObjectName("TIMBDESServer" + QString::number(instance));
  TIMBDESServer->OnExecuteMacro = [this](QObject*, const std::vector<std::string>& lines) {
    TIMBDESServerExecuteMacro(lines);
  };
  // The hook is looked up when the conversation closes, so a replacement set after construction
  // takes effect.
  TIMBDESServer->OnClose = [this](QObject*) {
    if (OnServerClosed) OnServerClosed();
  };
  OnServerClosed = [] { QCoreApplication::exit(0); };
  DdeClientConv = new dm::TDdeClientConvPrv(this);
  DdeClientConv->SetDdeFmt(dm::TDdeFmt::cfPrivateFirst);
  DdeClientConv->SetItemsAskingUser({std::string(items::kItemAllSections)});
  DdeClientConv->OnBroken = [this](QObject*) { LinkBroken(); };
  // The zero timer postpones the exit, so the call that noticed the break can unwind first.
  OnLinkBroken = [] { QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); }); };

  // Single shot and restarted on each activation: a second activation within 50 ms moves the raise
  // back instead of adding another.
  Timer = new QTimer(this);
  Timer->setInterval(50);
  Timer->setSingleShot(true);
  connect(Timer, &QTimer::timeout, this, [this] {
    // Over framecalc's window, which the activation raised.
    designmodule::RaiseOwnWindows(this, form_);
  });
  connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState s) {
    if (s == Qt::ApplicationActive) ApplicationEventsActivate();
  });

  // The state holds plain pointers to the task and the design data; both are members here and keep
  // their addresses from one command to the next.
  state_.Task = task_.get();
  state_.Dane = &dane_;
  joints_ = std::make_unique<TJointLink>(PlateSteelFd(framecalc::sections::MaterialList()));
  ShowDesignForm = [](TDialogGL& form) { form.exec(); };
}

// Defined here, where the classes the header only declares are complete, as the unique_ptr members
// need.
TDDEMain::~TDDEMain() = default;

void TDDEMain::SetDesignForm(TDialogGL* form, designshell::TPrintviewBinding& printview) {
  form_ = form;
  form_->FrontForm = this;
  form_->SetJoints(joints_.get());
  form_->OnSectionsChanged = [this] { return SectionsChanged(); };
  form_->Printview = &printview;
  // Both handlers keep a reference to the printview, so it must outlive the form's use of them.
  form_->OnRecomputed = [&printview] { printview.Refresh(); };
  form_->OnHidden = [&printview] { printview.Close(); };
  form_->Podglad->setEnabled(printview.Bound());
}

void TDDEMain::ApplicationEventsActivate() {
  // Zero means no host window: nothing is posted and the raise timer stays idle.
  if (hostWindow_ == 0) return;
  platform::dde::PostRemoteWindowMessage(hostWindow_, platform::dde::kMsgRaiseWindow, platform::dde::kRaiseOnly);
  Timer->start();
}

void TDDEMain::TIMBDESServerExecuteMacro(const std::vector<std::string>& lines) {
  const TFrontCommand c = ParseFrontCommand(lines);
  // An unknown command leaves before command_ is overwritten, so LastCommand still gives the
  // previous one.
  if (c.Kind == TFrontCommandKind::kNone) return;
  command_ = c;
  try {
    if (c.Kind == TFrontCommandKind::kWymiaruj) {
      Wymiaruj(c);
    } else {
      Utilisation(c, c.Kind == TFrontCommandKind::kWykorzKomb);
    }
  } catch (const std::exception& e) {
    // The command ends; the program stays for the next one.
    fk::AppMessageBox(e.what(), fk::kMbOk | fk::kMbIconError);
    EndCommand();
  }
}

// The numbers in the command replace those from the command line, so the messages, the side file
// name and the link all follow the window that sent it.
bool TDDEMain::OpenLink(const TFrontCommand& c) {
  instance_ = c.Instance;
  hostWindow_ = c.Handle;
  state_.BarIndex = c.BarIndex();
  task_->Name = c.TaskName;
  return DdeClientConv->SetLink(std::string(items::kFramecalcServicePrefix) + std::to_string(instance_),
                                std::to_string(c.Bar));
}

bool TDDEMain::FetchSections() {
  // No answer and an unreadable block both give false; the callers treat them alike.
  const std::optional<platform::Bytes> block = DdeClientConv->RequestBinary(std::string(items::kItemAllSections));
  return block && dm::ReadPrzekrojeBlock(*task_, *block);
}

bool TDDEMain::FetchModel() {
  TDdeFramecalcExchanges exchanges(*DdeClientConv, state_, hostWindow_);
  return exchanges.FetchModel();
}

bool TDDEMain::FetchAll() {
  // The order matters: the bar index can be tested only against the bars just fetched. With three
  // bars the index may be at most 2. On failure the command is already ended here, so callers
  // simply return.
  if (FetchSections() && FetchModel() && state_.BarIndex < static_cast<int>(task_->Prety.size())) return true;
  ShowDdeFailure();
  EndCommand();
  return false;
}

void TDDEMain::LinkBroken() {
  if (linkBroken_) return;
  // Set before the message box, whose event loop could deliver another break; the flag also keeps
  // ShowDdeFailure from adding a second message.
  linkBroken_ = true;
  fk::AppMessageBox(fk::ResText(designshell::kTextDdeBroken), fk::kMbOk | fk::kMbIconError);
  if (OnLinkBroken) OnLinkBroken();
}

void TDDEMain::ShowDdeFailure() {
  // The broken link has told the user already.
  if (linkBroken_) return;
  fk::AppMessageBox(fk::ResText(designshell::kTextDdeConnect), fk::kMbOk | fk::kMbIconError);
}

void TDDEMain::ReadSideFile() {
  // The file name carries the host window's number: window 1234 gives "Temp1234" in the working
  // folder. Combination becomes 1 or 0 by the outcome, and the form enables its combinations box
  // by it.
  const bool read =
      dm::ReadCombinationsFile(fk::WorkingFolder() + "Temp" + std::to_string(hostWindow_), task_->CombinationTables);
  task_->Combination = read ? 1 : 0;
  if (!read) return;
  const auto& records = task_->CombinationTables.KombPr;
  if (state_.BarIndex < static_cast<int>(records.size()))
    dm::CollectCombinationSets(state_.CombinationList, records[static_cast<std::size_t>(state_.BarIndex)]);
}

void TDDEMain::RestoreDesignData() {
  // Starting values come first; a stored record is then read over them. A bar with no record, or
  // an empty one, keeps the starting values.
  InitDesignData(dane_, *task_, state_.BarIndex);
  const std::optional<platform::Bytes> stored = DdeClientConv->RequestBinary(std::string(items::kItemTimber2000));
  if (stored && !stored->empty()) static_cast<void>(ReadDrewnoRecord(dane_, *stored, *task_, state_.BarIndex, kJointReaders));
}

void TDDEMain::MakeJoints() {
  // A joint restored from the record is kept; a new one is made just for an end without one, with
  // 1 for end A and 0 for end B. Both are then bound to the current bar.
  if (!dane_.WezelA) dane_.WezelA = std::make_unique<TPolacz0>(1);
  if (!dane_.WezelB) dane_.WezelB = std::make_unique<TPolacz0>(0);
  joints_->BindToBar(state_, *dane_.WezelA);
  joints_->BindToBar(state_, *dane_.WezelB);
}

void TDDEMain::RaiseFramecalc() {
  designshell::TRemoteHostWindow host(hostWindow_);
  host.Raise();
}

void TDDEMain::EndCommand() {
  // dane_ outlives the command, so the weakenings are dropped here rather than left in it for the
  // next bar.
  dane_.Oslabienia.clear();
  dane_.PolozeniaOslab.clear();
  DdeClientConv->CloseLink();
}

void TDDEMain::Wymiaruj(const TFrontCommand& c) {
  // A negative page means the command names none, and the form keeps its selection and the state
  // its extreme-values setting.
  if (form_ && c.Page >= 0) {
    form_->SelectTreeIndex(c.Page);
    state_.Ekstremalne = true;
  }
  if (form_)
    form_->setWindowTitle(QString::fromUtf8("Drewno PN-B-03150:2000 - Pręt: ") + QString::number(c.Bar) + "  ");
  if (!OpenLink(c)) return;
  fk::Parametry2D().LoadFromRegistry();
  if (!FetchAll()) return;
  ReadSideFile();
  RestoreDesignData();
  const double L = state_.Bar().L;
  if (dane_.SposobNaDlug == 0) dane_.Lwo = L;
  // A bar that cannot be designed gets a message and no poke, so framecalc's stored block is left
  // as it was.
  if (!SectionAdmissible(*task_, state_.BarIndex)) {
    DdeClientConv->CloseLink();
    fk::AppMessageBox(kTextBadSection, fk::kMbOk | fk::kMbIconError);
    RaiseFramecalc();
    return;
  }
  MakeJoints();
  exchanges_ = std::make_unique<TDdeFramecalcExchanges>(*DdeClientConv, state_, hostWindow_);
  engine_ = std::make_unique<TCheckEngine>(state_, exchanges_.get(), joints_.get(), &fasteners_);
  joints_->SetResults(&engine_->Results());
  if (form_) {
    form_->HostWindow = hostWindow_;
    form_->Bind(&state_, engine_.get());
    ShowDesignForm(*form_);
    // The form outlives the command. With no engine bound, its recompute and force display return
    // at once.
    form_->Bind(&state_, nullptr);
  }
  const bool joints = (dane_.WezelA && dane_.WezelA->Kind != 0) || (dane_.WezelB && dane_.WezelB->Kind != 0);
  platform::Bytes block;
  // Two zero bytes are sent for a design with nothing to keep, or when the record cannot be
  // written. A joint of nonzero kind at either end counts as content even if the rest is empty:
  // kind 5 at A alone still asks for a full record.
  if (!(joints || !IsEmptyDesign(dane_, L)) || !WriteDrewnoRecord(dane_, L, block)) block = {0, 0};
  DdeClientConv->PokeBinary(std::string(items::kItemTimber), block);
  EndCommand();
  RaiseFramecalc();
}

void TDDEMain::Utilisation(const TFrontCommand& c, bool combinations) {
  if (!OpenLink(c)) return;
  if (!FetchAll()) return;
  if (combinations) ReadSideFile();
  RestoreDesignData();
  if (dane_.SposobNaDlug != 1) dane_.Lwo = state_.Bar().L;
  TUtilisationRecord record;
  // A section timbdes cannot design is not checked.
  record.NotChecked = true;
  if (SectionAdmissible(*task_, state_.BarIndex)) {
    MakeJoints();
    state_.Komb = combinations;
    state_.Ekstremalne = true;
    const TPageArrangement pages = ArrangePagesFor(*task_, state_.BarIndex);
    state_.Pages = PageTagsOf(pages);
    // Without a notch page the section takes no notches, so stored ones are zeroed before the
    // check; the form does the same when it arranges its pages.
    if (!pages.Has(kTabPodciecia)) dane_.PodciecieA = dane_.PodciecieB = 0;
    exchanges_ = std::make_unique<TDdeFramecalcExchanges>(*DdeClientConv, state_, hostWindow_);
    engine_ = std::make_unique<TCheckEngine>(state_, exchanges_.get(), joints_.get(), &fasteners_);
    joints_->SetResults(&engine_->Results());
    engine_->Recompute();
    // No check ran when the end offsets leave nothing or no combination
    // gave results: no page, point or combination to name.
    record.NotChecked = engine_->NothingChecked();
    if (!record.NotChecked) {
      const TWynikiWym& r = engine_->Results();
      const int page = PageOfCheckKind(r.GoverningKind);
      // The page test guards the array index as well: a governing kind without a page gives -1 and
      // so number 0. Combination runs send 0 too.
      record.CheckNumber = combinations || page < 0 ? 0 : pages.Tags[static_cast<std::size_t>(page)];
      record.Utilisation = r.GoverningUtilisation;
      record.X = engine_->GoverningForces().X;
      record.Sets = engine_->GoverningForces().GroupSets;
      record.Label = engine_->GoverningText();
    }
  }
  // Poked even when nothing was checked, so framecalc gets an answer with NotChecked set.
  DdeClientConv->PokeBinary(std::string(items::kItemUtilisation), EncodeUtilisationRecord(record));
  EndCommand();
}

bool TDDEMain::SectionsChanged() {
  platform::Bytes block;
  if (!dm::BuildSectionsBlock(*task_, state_.BarIndex, block)) return false;
  // The changed section goes to framecalc first and everything is then read back, so the task
  // holds framecalc's model for it. A failure is reported but the link stays open, because the
  // form is still working on it.
  DdeClientConv->PokeBinary(std::string(items::kItemAllSections), block);
  if (FetchSections() && FetchModel()) return true;
  ShowDdeFailure();
  return false;
}

}  // namespace timbdes
