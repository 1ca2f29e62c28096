/*
 * Carries out the service's commands and sends the outcome to framecalc. SteelDdeServerCallback
 * parses the text, takes over the window numbers and task it names, and passes on to the design
 * dialog, a utilisation run or the report. For a bar the member is requested first; the side file,
 * where needed, is then read into the session's tables, the bar is shown or evaluated, and the
 * result is poked. These steps share session_, whose conversation must stay open until the poke
 * and is closed after it.
 */
#include "steeldes/link/steel_run.h"

#include <utility>

#include "designprotocol/design_items.h"
#include "framecalc/kernel/message_journal.h"
#include "framecalc/kernel/parametry2d.h"
#include "framecalc/model/combination_results.h"
#include "framecalc/model/model_tables.h"
#include "framecalc/sections/section_table.h"
#include "steeldes/checks/wall_model.h"
#include "steeldes/checks/working_section.h"
#include "steeldes/link/stal_block.h"

namespace steeldes {

namespace fd = designprotocol;
namespace fk = framecalc::kernel;
namespace fm = framecalc::model;
namespace fs = framecalc::sections;

namespace {

MemberEvaluation GoverningEvaluation(MemberRecord& record, CheckData& data) {
  return EvaluateMemberAtCombination(&GoverningCheck, record, data);
}

}  // namespace

SteelRun::SteelRun(SteelState& state, designshell::TFramecalcLink& link, designshell::THostWindow& window,
                   SteelRunHost& host, MemberNotifier& notifier)
    : state_(state), link_(link), window_(window), host_(host), notifier_(notifier, host), session_(link, notifier_),
      evaluate_(&GoverningEvaluation) {
  BindRun(data_, session_.Working);
}

// An empty evaluator brings back the governing check, so the batch runs can call evaluate_ without
// testing it.
void SteelRun::SetEvaluator(MemberEvaluator evaluator) {
  evaluate_ = evaluator ? std::move(evaluator) : MemberEvaluator(&GoverningEvaluation);
}

// Must run before the work of a command: ReadSideFile builds its file name from state_.HostWindow,
// and the dialog raises the window set here when it closes.
void SteelRun::TakeCommand(const SteelCommand& command) {
  state_.InstanceNo = command.Instance;
  state_.HostWindow = command.HostWindow;
  state_.TaskName = command.Task;
  link_.SetInstance(command.Instance);
  window_.SetHandle(command.HostWindow);
}

// The return value tells only whether the command was recognised: a bar that could not be read
// still gives true. An unknown command and the end command leave the state, link and window as
// they were.
bool SteelRun::SteelDdeServerCallback(std::string_view text) {
  const SteelCommand command = ParseSteelCommand(text);
  switch (command.Kind) {
    case SteelCommandKind::kUnknown:
      return false;
    case SteelCommandKind::kEnd:
      host_.EndProgram();
      return true;
    default:
      break;
  }
  TakeCommand(command);
  switch (command.Kind) {
    case SteelCommandKind::kDesign:
      DoWymiaruj(command);
      break;
    case SteelCommandKind::kUtilisation:
      DoWykorzystanie(command.Bar);
      break;
    case SteelCommandKind::kUtilisationCombinations:
      DoWykorzKomb(command.Bar);
      break;
    case SteelCommandKind::kPrint:
      report_->Print(*this);
      break;
    case SteelCommandKind::kPrintRange:
      report_->PrintRange(*this);
      break;
    default:
      break;
  }
  return true;
}

// The settings are loaded before the member options are taken and the member requested. A K of 0
// or less leaves StartPage as it was. When no member comes back, neither the dialog nor a poke
// follows.
void SteelRun::DoWymiaruj(const SteelCommand& command) {
  fk::Parametry2D().LoadFromRegistry();
  session_.Options = CurrentMemberOptions();
  session_.ReportRunning = false;
  EngineState& engine = session_.Working.State();
  engine.GoverningCheckIndex = command.K;
  if (command.K > 0) state_.StartPage = command.K;
  engine.CurrentBar = command.Bar;
  engine.WallWarnedBar = engine.BarWarnedBar = 0;
  std::unique_ptr<MemberRecord> record = RequestMember(command.Bar);
  if (!record) return;
  ReadSideFile();
  // The tube options the stored block compares need the section's flags,
  // whatever the dialog does.
  {
    const fm::TPretRec& bar = session_.Tables().Bar(1);
    // The options are set on a copy, so that the record reaches the dialog as it was read; what is
    // wanted here is the result in data_.
    MemberRecord scratch = *record;
    if (session_.Working.Get() != nullptr)
      SetCheckOptions(*session_.Working, bar.SectionA != bar.SectionB, scratch, data_);
  }
  DesignDialogArgs args;
  args.Bar = command.Bar;
  args.Comb = command.Comb;
  args.X = command.X;
  args.Record = record.get();
  ShowDesignDialog(args);
  // The program was asked to end while the dialog was up: the session is closed and the record is
  // dropped without being poked.
  if (endAfterDialog_) {
    endAfterDialog_ = false;
    session_.Close();
    host_.EndProgram();
    return;
  }
  static_cast<void>(PokeStalBlock(*record));
}

void SteelRun::ShowDesignDialog(const DesignDialogArgs& args) {
  dialog_->Show(*this, args);
  if (!broken_) static_cast<void>(window_.Raise());
}

// Conversation and tables belong to the session, so the block is built and poked before Close.
// StalBlockToStore normalises the record in place, so it must not be poked a second time. False
// also when there is no conversation.
bool SteelRun::PokeStalBlock(MemberRecord& record) {
  notifier_.Wait();
  bool poked = false;
  if (session_.Conversation) {
    const fm::TPretRec& bar = session_.Tables().Bar(1);
    StalStorageContext context;
    context.Bar.Number = session_.Bar;
    context.Bar.Type = bar.Release;
    context.Bar.Length = bar.Length;
    // Sections are numbered from 1; a number outside the table leaves StartSection unset.
    if (bar.SectionA >= 1 && bar.SectionA <= fs::SectionTable().SectionCount())
      context.Bar.StartSection = &fs::SectionTable().At(bar.SectionA);
    context.Options = session_.Options;
    context.SameSections = bar.SectionA == bar.SectionB;
    context.Data = &data_;
    const platform::Bytes block = StalBlockToStore(record, context, state_.OwnVersion);
    poked = session_.Conversation->Poke(fd::kItemSteel, block);
  }
  session_.Close();
  notifier_.Restore();
  return poked;
}

std::unique_ptr<MemberRecord> SteelRun::RequestMember(int bar) {
  // framecalc may take a while to answer: the hourglass shows it is busy.
  notifier_.Wait();
  std::unique_ptr<MemberRecord> record = RequestMemberData(session_, bar);
  notifier_.Restore();
  return record;
}

// The warning marks are cleared for each bar, since the slenderness ones are copied into its
// result after the evaluation and would otherwise carry over from the bar before.
void SteelRun::BeginBatch(int bar) {
  EngineState& engine = session_.Working.State();
  engine.BatchMode = 1;
  engine.SlendernessWarningBar = 0;
  engine.SlendernessWarningWall = 0;
  engine.CurrentBar = bar;
  engine.WallWarnedBar = engine.BarWarnedBar = 0;
  session_.Options = CurrentMemberOptions();
  session_.ReportRunning = false;
}

void SteelRun::EndBatch() {
  session_.Close();
  session_.Working.State().BatchMode = 0;
}

// The combination results framecalc left in the side file of its window.
void SteelRun::ReadSideFile() {
  // Host window 1234 gives the task name "Temp1234" in the working folder. The outcome is dropped
  // because the reader itself marks in the tables whether the results are valid.
  static_cast<void>(sideFile_.Read(fk::WorkingFolder() + "Temp" + std::to_string(state_.HostWindow), session_.Tables(),
                                   session_.Combinations));
}

void SteelRun::PokeUtilisation(const UtilisationRecord& record) {
  if (!session_.Conversation) return;
  const platform::Bytes bytes = PackUtilisationRecord(record);
  static_cast<void>(session_.Conversation->Poke(fd::kItemUtilisation, bytes));
}

// A K of -1 with a utilisation of 0 is sent as not checked, while a negative utilisation is passed
// on as it is. The warnings are read after the evaluation.
void SteelRun::DoWykorzystanie(int bar) {
  BeginBatch(bar);
  if (std::unique_ptr<MemberRecord> record = RequestMember(bar)) {
    const MemberEvaluation e = evaluate_(*record, data_);
    UtilisationRecord result;
    result.K = e.K;
    result.Side = e.Side;
    result.Utilisation = e.Utilisation;
    result.X = e.X;
    result.LtbUnchecked = e.LtbUnchecked;
    result.FirstSet = LowSetBytes(session_.Tables().ActiveGroups);
    result.SecondSet = LowSetBytes(session_.Tables().MinFactorGroups);
    result.Label = UtilisationLabel(e.K, e.Utilisation, data_);
    result.SlendernessWarningBar = session_.Working.State().SlendernessWarningBar;
    result.SlendernessWarningWall = session_.Working.State().SlendernessWarningWall;
    // No check gave the bar a ratio: k -1 and 0 are no verdict.
    result.NotChecked = e.K < 0 && e.Utilisation >= 0;
    PokeUtilisation(result);
  } else {
    PokeNotChecked(bar);
  }
  EndBatch();
}

void SteelRun::DoWykorzKomb(int bar) {
  BeginBatch(bar);
  if (std::unique_ptr<MemberRecord> record = RequestMember(bar)) {
    ReadSideFile();
    UtilisationRecord result = EvaluateGoverningCombinations(evaluate_, session_, *record, data_);
    // No combination to try, or none that any check gave a ratio: the
    // empty result is no verdict.
    if (result.NotChecked || result.K < 0) result = NotCheckedRecord();
    // Set after the result may have been replaced, so that the warnings go out even with a record
    // that says nothing was checked.
    result.SlendernessWarningBar = session_.Working.State().SlendernessWarningBar;
    result.SlendernessWarningWall = session_.Working.State().SlendernessWarningWall;
    PokeUtilisation(result);
  } else {
    PokeNotChecked(bar);
  }
  EndBatch();
}

// The member could not be read or was refused: framecalc is told that
// nothing of the bar was checked, on a conversation of its own, instead of
// being left without an answer (or with the bar's last one).
void SteelRun::PokeNotChecked(int bar) {
  // Where connecting has already failed, no second attempt is made.
  if (session_.Failure == MemberDataFailure::kNoConnection) return;
  session_.Conversation = session_.Link.Connect(bar);
  PokeUtilisation(NotCheckedRecord());
  session_.Close();
}

}  // namespace steeldes
