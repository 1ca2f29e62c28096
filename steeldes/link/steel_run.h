#pragma once
// steeldes's side of the link with framecalc: the execute commands of its
// service and what they do. "Wymiaruj" reads the bar, opens the design
// dialog and pokes the "Stal" block back; "Wykorzystanie" and "WykorzKomb"
// evaluate the member in batch mode and poke the utilisation record; the
// report commands go to the report. Every command runs inside the execute
// and is answered when it has ended; a command that needs the bar opens
// one conversation on its topic and closes it before it returns.
//
// No Qt: the link, framecalc's window, the cursor, the end of the program,
// the design dialog and the report come in through interfaces, so a test
// drives every command.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "designshell/framecalc_link.h"
#include "designshell/host_window.h"
#include "designshell/version_words.h"
#include "steeldes/checks/check_data.h"
#include "steeldes/checks/member_record.h"
#include "steeldes/link/member_evaluation.h"
#include "steeldes/link/member_requests.h"
#include "steeldes/link/side_file.h"
#include "steeldes/link/stal_block.h"
#include "steeldes/link/steel_command.h"
#include "steeldes/link/utilisation_record.h"

namespace steeldes {

// The process-wide state of steeldes, set at start; every command replaces
// the instance, the window and the task name.
struct SteelState {
  std::uint16_t OwnVersion = kOwnVersion;  // written into every "Stal" block
  std::uint16_t FramecalcVersion = designshell::kDefaultFramecalcVersion;  // the sections' stream version
  std::uint32_t InstanceNo = 0;
  std::uint32_t HostWindow = 0;
  int StartPage = 0;  // the design dialog's first page
  // The design dialog's "search along the member" box (154), kept from
  // one dialog to the next.
  bool SearchFlag = false;
  std::string TaskName;
  std::string HelpFile;
};

// What the run asks of the program around it.
class SteelRunHost {
 public:
  virtual ~SteelRunHost() = default;
  virtual void WaitCursor() {}
  virtual void RestoreCursor() {}
  // The program ends once control is back in its event loop.
  virtual void EndProgram() = 0;
};

// The run's messages as the user sees them: a box shown while the hourglass
// is up takes the arrow back first, so nobody answers a box under a busy
// cursor.
class CursorNotifier final : public MemberNotifier {
 public:
  CursorNotifier(MemberNotifier& inner, SteelRunHost& host) : inner_(inner), host_(host) {}
  void Wait() {
    host_.WaitCursor();
    waiting_ = true;
  }
  // The arrow again, unless a box has already brought it back.
  void Restore() {
    if (!waiting_) return;
    waiting_ = false;
    host_.RestoreCursor();
  }
  void Notify(const std::string& text, unsigned flags) override {
    Restore();
    inner_.Notify(text, flags);
  }
  void NotifyWithCaption(const std::string& caption, const std::string& text, unsigned flags) override {
    Restore();
    inner_.NotifyWithCaption(caption, text, flags);
  }

 private:
  MemberNotifier& inner_;
  SteelRunHost& host_;
  bool waiting_ = false;
};

class SteelRun;

// What the design dialog is opened with.
struct DesignDialogArgs {
  int Bar = 0;
  int Comb = 1;   // the combination of the member drawing
  double X = 0;   // m, the point of the member drawing
  MemberRecord* Record = nullptr;
};

// The design dialog as ShowDesignDialog sees it: shown modally for the bar
// just read; every change goes into the record; it returns when the user
// has closed it.
class DesignDialog {
 public:
  virtual ~DesignDialog() = default;
  virtual void Show(SteelRun& run, const DesignDialogArgs& args) = 0;
};

// Until the dialog is plugged in: closes at once, the record goes back as read.
class CloseDesignDialogAtOnce final : public DesignDialog {
 public:
  void Show(SteelRun&, const DesignDialogArgs&) override {}
};

// "Drukuj" and "Zakres wydruku"; until the report is plugged in they do nothing.
class ReportCommands {
 public:
  virtual ~ReportCommands() = default;
  virtual void Print(SteelRun&) {}
  virtual void PrintRange(SteelRun&) {}
};

class SteelRun {
 public:
  // `link` and `window` are framecalc's service and main window; a command
  // points them at the instance and window it names. `notifier` shows the
  // run's messages.
  SteelRun(SteelState& state, designshell::TFramecalcLink& link, designshell::THostWindow& window, SteelRunHost& host,
           MemberNotifier& notifier);
  SteelRun(const SteelRun&) = delete;
  SteelRun& operator=(const SteelRun&) = delete;

  SteelState& State() { return state_; }
  MemberSession& Session() { return session_; }
  designshell::THostWindow& HostWindow() { return window_; }
  // The check data of the design (the dialog's), bound to the session's
  // working section.
  CheckData& Data() { return data_; }
  // Null: the dialog closes at once / the report commands do nothing.
  void SetDesignDialog(DesignDialog* dialog) { dialog_ = dialog != nullptr ? dialog : &closeAtOnce_; }
  void SetReportCommands(ReportCommands* report) { report_ = report != nullptr ? report : &noReport_; }
  // How the utilisation commands evaluate the member (tests count).
  void SetEvaluator(MemberEvaluator evaluator);

  // The service's execute: true (acknowledged) for a recognised command
  // once it has run, false for any other text, which starts nothing.
  bool SteelDdeServerCallback(std::string_view text);

  void DoWymiaruj(const SteelCommand& command);
  void DoWykorzystanie(int bar);
  void DoWykorzKomb(int bar);
  // The design dialog, modal; framecalc's window comes to the front when it closes.
  void ShowDesignDialog(const DesignDialogArgs& args);
  // The record's block ("Stal", or the 2-byte 0 for the bar's defaults)
  // poked on the open conversation, which is then closed.
  bool PokeStalBlock(MemberRecord& record);

  // framecalc broke a conversation (the program shows text 397 and ends).
  void LinkBroken() { broken_ = true; }
  // framecalc stopped answering while the dialog was open (the user has been
  // told): when the dialog has closed, nothing is poked and the program ends.
  void EndAfterDialog() { endAfterDialog_ = true; }
  bool EndRequested() const { return endAfterDialog_; }

 private:
  void TakeCommand(const SteelCommand& command);
  // RequestMemberData under the hourglass cursor.
  std::unique_ptr<MemberRecord> RequestMember(int bar);
  // Batch mode on with both warnings cleared, the member's bar named.
  void BeginBatch(int bar);
  void EndBatch();
  void PokeUtilisation(const UtilisationRecord& record);
  void PokeNotChecked(int bar);
  void ReadSideFile();

  SteelState& state_;
  designshell::TFramecalcLink& link_;
  designshell::THostWindow& window_;
  SteelRunHost& host_;
  CursorNotifier notifier_;
  MemberSession session_;
  SideFileReader sideFile_;
  CheckData data_;
  CloseDesignDialogAtOnce closeAtOnce_;
  DesignDialog* dialog_ = &closeAtOnce_;
  ReportCommands noReport_;
  ReportCommands* report_ = &noReport_;
  MemberEvaluator evaluate_;
  bool broken_ = false;
  bool endAfterDialog_ = false;
};

}  // namespace steeldes
