/*
 * Carries one framecalc command from the DDE execute to the design block poked back. The server
 * conversation passes its lines to ServerExecuteMacro, which parses them and runs Wymiaruj; that
 * links the client conversation, fills the shared task, restores the stored design and runs the
 * program's own checks and form through the virtual methods. The client link stays open while the
 * form is up, because SectionsChanged exchanges sections over it. Later commands reuse the same
 * task and run state, so each run must overwrite what the last one left.
 */
#include "beamdesign/ui/design_front.h"

#include <QApplication>
#include <QPushButton>
#include <QTimer>
#include <exception>

#include "beamdesign/dialog/ui/beam_form.h"
#include "designmodule/blocks/section_readers.h"
#include "designmodule/blocks/task_blocks.h"
#include "designmodule/checks/combination_host.h"
#include "designmodule/kernel/ui/dde/dde_client_conversation.h"
#include "designmodule/kernel/ui/dde/dde_server_conversation.h"
#include "designmodule/ui/design_form_parts.h"
#include "designprotocol/design_items.h"
#include "designshell/shell_texts.h"
#include "designshell/ui/printview_binding.h"
#include "designshell/ui/remote_host_window.h"
#include "framecalc/kernel/message_box.h"
#include "framecalc/kernel/message_journal.h"
#include "framecalc/kernel/parametry2d.h"
#include "framecalc/kernel/resource_text.h"
#include "platform/qt/dde_link.h"

namespace beamdesign {

namespace fk = framecalc::kernel;
namespace items = designprotocol;

TDesignFront::TDesignFront(const QString& serverName, std::uint32_t instance, std::uint32_t hostWindow,
                           QWidget* parent)
    : QWidget(parent, Qt::FramelessWindowHint | Qt::Tool),
      instance_(instance),
      hostWindow_(hostWindow),
      task_(std::make_unique<designmodule::TZadanie>()) {
  Server = new designmodule::TDdeServerConvPrv(this);
  Server->setObjectName(serverName + QString::number(instance));
  Server->OnExecuteMacro = [this](QObject*, const std::vector<std::string>& lines) { ServerExecuteMacro(lines); };
  Server->OnClose = [this](QObject*) {
    if (OnServerClosed) OnServerClosed();
  };
  // The OnClose handler looks this member up when the conversation ends, so a replacement assigned
  // after construction takes effect.
  OnServerClosed = [] { QCoreApplication::exit(0); };
  DdeClientConv = new designmodule::TDdeClientConvPrv(this);
  DdeClientConv->SetDdeFmt(designmodule::TDdeFmt::cfPrivateFirst);
  DdeClientConv->SetItemsAskingUser({std::string(items::kItemAllSections)});
  DdeClientConv->OnBroken = [this](QObject*) { LinkBroken(); };
  // QCoreApplication::exit has no effect while no event loop runs, so the call is queued for the
  // next loop pass and not made inside the exchange that broke.
  OnLinkBroken = [] { QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); }); };
  raiseTimer_ = new QTimer(this);
  raiseTimer_->setInterval(50);
  raiseTimer_->setSingleShot(true);
  connect(raiseTimer_, &QTimer::timeout, this, [this] {
    // Over framecalc's window, which the activation raised: a refusal box
    // too, shown before any form.
    designmodule::RaiseOwnWindows(this, designForm_);
  });
  connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState s) {
    if (s == Qt::ApplicationActive) ApplicationEventsActivate();
  });
}

TDesignFront::~TDesignFront() = default;

void TDesignFront::WireDesignForm(TBeamFormBase& form, designshell::TPrintviewBinding& printview) {
  designForm_ = &form;
  form.FrontForm = this;
  form.OnSectionsChanged = [this] { return SectionsChanged(); };
  form.Printview = &printview;
  // Without printview the preview's entries are never called.
  form.OnRecomputed = [&printview] { printview.Refresh(); };
  form.OnHidden = [&printview] { printview.Close(); };
  // Bound() is asked once, here: printview must be bound before the form is wired, or the preview
  // button stays disabled.
  form.Podglad->setEnabled(printview.Bound());
}

void TDesignFront::ApplicationEventsActivate() {
  if (hostWindow_ == 0) return;
  platform::dde::PostRemoteWindowMessage(hostWindow_, platform::dde::kMsgRaiseWindow, platform::dde::kRaiseOnly);
  // Starting a running timer restarts it, so activations less than 50 ms apart end in a single
  // raise.
  raiseTimer_->start();
}

void TDesignFront::ServerExecuteMacro(const std::vector<std::string>& lines) {
  const TBeamCommand c = ParseBeamCommand(lines);
  if (!c.Valid) return;
  // LastCommand keeps the last valid command even when its run fails; an invalid one leaves it as
  // it was.
  command_ = c;
  try {
    Wymiaruj(c);
  } catch (const std::exception& e) {
    // The command ends; the program stays for the next one.
    fk::AppMessageBox(e.what(), fk::kMbOk | fk::kMbIconError);
    // An exception leaves Wymiaruj before its own CloseLink, so the link is ended here for the
    // next command.
    DdeClientConv->CloseLink();
  }
}

bool TDesignFront::FetchSections() {
  const std::optional<platform::Bytes> block = DdeClientConv->RequestBinary(std::string(items::kItemAllSections));
  return block && designmodule::ReadPrzekrojeBlock(*task_, *block);
}

bool TDesignFront::SectionsChanged() {
  platform::Bytes block;
  // When no block can be built nothing has been poked yet, and the form gets false without a box.
  if (!designmodule::BuildSectionsBlock(*task_, RunState().BarIndex, block)) return false;
  DdeClientConv->PokeBinary(std::string(items::kItemAllSections), block);
  // Sections come before the model, the same order as in Wymiaruj; the task is refilled from
  // framecalc's answer, not from the block just poked.
  if (FetchSections() && FetchModel()) return true;
  ShowDdeFailure();
  return false;
}

void TDesignFront::LinkBroken() {
  if (linkBroken_) return;
  // Set before the box, since another break can be reported while the box is up and would open a
  // second one. It is never cleared, and it also silences ShowDdeFailure.
  linkBroken_ = true;
  fk::AppMessageBox(fk::ResText(designshell::kTextDdeBroken), fk::kMbOk | fk::kMbIconError);
  if (OnLinkBroken) OnLinkBroken();
}

void TDesignFront::ShowDdeFailure() {
  // The broken link has told the user already.
  if (linkBroken_) return;
  fk::AppMessageBox(fk::ResText(designshell::kTextDdeConnect), fk::kMbOk | fk::kMbIconError);
}

void TDesignFront::ReadSideFile() {
  // The file is named by framecalc's window number, 12 giving "Temp12", so hostWindow_ must
  // already hold the command's handle.
  const bool read = designmodule::ReadCombinationsFile(fk::WorkingFolder() + "Temp" + std::to_string(hostWindow_),
                                                      task_->CombinationTables);
  task_->Combination = read ? 1 : 0;
  if (!read) return;
  // The list keeps the pairs of earlier commands; only new ones are added.
  const auto& records = task_->CombinationTables.KombPr;
  TBeamRunState& state = RunState();
  if (state.BarIndex < static_cast<int>(records.size()))
    designmodule::CollectCombinationSets(state.CombinationList, records[static_cast<std::size_t>(state.BarIndex)]);
}

void TDesignFront::RaiseFramecalc() {
  designshell::TRemoteHostWindow host(hostWindow_);
  host.Raise();
}

void TDesignFront::Wymiaruj(const TBeamCommand& c) {
  SetCaption(c.Bar);
  // The command's numbers replace those of the command line before anything uses them: the service
  // name, the side file and the final raise all depend on them.
  instance_ = c.Instance;
  hostWindow_ = c.Handle;
  RunState().BarIndex = c.BarIndex();
  task_->Name = c.TaskName;
  if (!DdeClientConv->SetLink(std::string(items::kFramecalcServicePrefix) + std::to_string(instance_),
                              std::to_string(c.Bar)))
    return;
  fk::Parametry2D().LoadFromRegistry();
  // The order matters: the bar index can be checked against Prety only once the model is in the
  // task. Bar 3 has index 2 and needs at least three bars; past this test Bar() finds its element.
  if (!FetchSections() || !FetchModel() || RunState().BarIndex >= static_cast<int>(task_->Prety.size())) {
    ShowDdeFailure();
    DdeClientConv->CloseLink();
    return;
  }
  ReadSideFile();
  // Defaults come first because a missing or empty stored block restores nothing; without them the
  // design of the previous command's bar would carry over.
  ResetDesign();
  const std::optional<platform::Bytes> stored = DdeClientConv->RequestBinary(DesignItem());
  if (stored && !stored->empty()) RestoreDesign(*stored);
  // A refused bar pokes nothing, and the link is closed before the box waits for the user.
  if (!Admissible()) {
    DdeClientConv->CloseLink();
    fk::AppMessageBox(kTextBadSection, fk::kMbOk | fk::kMbIconError);
    RaiseFramecalc();
    return;
  }
  try {
    RunDesign();
  } catch (const std::exception& e) {
    // What the user set so far still goes back to framecalc.
    fk::AppMessageBox(e.what(), fk::kMbOk | fk::kMbIconError);
  }
  // Reached after a failed RunDesign too. The poke needs the link, so it comes before CloseLink.
  DdeClientConv->PokeBinary(DesignItem(), DesignBlock());
  DdeClientConv->CloseLink();
  RaiseFramecalc();
}

}  // namespace beamdesign
