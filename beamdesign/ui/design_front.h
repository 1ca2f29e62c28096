#pragma once
// beamdesign: what the castellated-beam program (cellbeam) and the
// corrugated-girder program (wavebeam) share: this front, the design form's
// frame, the exchanges with framecalc, the command and the checks' state.
//
// The front form of the two programs without what is their own: the DDE server framecalc sends "Wymiaruj" to
// ("<PROGRAM>Server<n>"), the client conversation back to framecalc's
// "Framecalc_<n>" with the bar as topic, and the command's course: the
// sections, the model, the side file's combinations, the stored design,
// the bar's test, the design form, the design block poked back.
//
// A failure is shown and the program waits for the next command; a failure
// inside the design form still lets the design go back to framecalc. Only
// framecalc ending the server's conversation ends the program.
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "beamdesign/link/design_command.h"
#include "beamdesign/model/beam_run_state.h"
#include "designmodule/kernel/structure_task.h"
#include "platform/core/binary_stream.h"

class QTimer;

namespace designmodule {
class TDdeClientConvPrv;
class TDdeServerConvPrv;
}  // namespace designmodule
namespace designshell {
class TPrintviewBinding;
}  // namespace designshell

namespace beamdesign {

class TBeamFormBase;

class TDesignFront : public QWidget {
 public:
  // `serverName` "CELLBEAMServer" or "WAVEBEAMServer"; `instance` and
  // `hostWindow` as the command line gives them.
  TDesignFront(const QString& serverName, std::uint32_t instance, std::uint32_t hostWindow, QWidget* parent = nullptr);
  ~TDesignFront() override;

  designmodule::TDdeServerConvPrv* Server = nullptr;
  designmodule::TDdeClientConvPrv* DdeClientConv = nullptr;

  // The server's conversation ended: the program ends (replaceable in tests).
  std::function<void()> OnServerClosed;
  // A conversation with framecalc broke (framecalc gone, or an answer that
  // did not come in time): after the broken link's text the program ends
  // once control is back in an event loop (replaceable in tests).
  std::function<void()> OnLinkBroken;

  // The execute handler: a "Wymiaruj" of the first line, run whole.
  void ServerExecuteMacro(const std::vector<std::string>& lines);
  // framecalc's window asked up behind the program's, without the focus.
  void ApplicationEventsActivate();

  designmodule::TZadanie& Task() { return *task_; }
  const TBeamCommand& LastCommand() const { return command_; }
  std::uint32_t HostWindow() const { return hostWindow_; }

  // The bar's sections ("Przekroje32") into the task; false when none came.
  bool FetchSections();
  // Pokes the bar's sections and fetches them and the model again.
  bool SectionsChanged();

 protected:
  // The design form tied to this front and to the program's printview.
  void WireDesignForm(TBeamFormBase& form, designshell::TPrintviewBinding& printview);

  // The program's own parts of the command.
  virtual void SetCaption(int bar) = 0;
  // The item the stored block is asked for and poked as.
  virtual std::string DesignItem() const = 0;
  // The command's state: its bar and the bar's combinations.
  virtual TBeamRunState& RunState() = 0;
  // The model, the results of the poked groups and the buckling factor.
  virtual bool FetchModel() = 0;
  // The design record at its defaults for the bar, then the stored block over it.
  virtual void ResetDesign() = 0;
  virtual void RestoreDesign(const platform::Bytes& stored) = 0;
  virtual bool Admissible() const = 0;
  // The checks made and the form shown; returns when it closes.
  virtual void RunDesign() = 0;
  // The block to poke: two zero bytes for a design at its defaults.
  virtual platform::Bytes DesignBlock() const = 0;

 private:
  void Wymiaruj(const TBeamCommand& c);
  void ReadSideFile();
  void RaiseFramecalc();
  void LinkBroken();
  void ShowDdeFailure();

  std::uint32_t instance_;
  std::uint32_t hostWindow_;
  std::unique_ptr<designmodule::TZadanie> task_;
  TBeamCommand command_;
  QTimer* raiseTimer_ = nullptr;
  QWidget* designForm_ = nullptr;
  bool linkBroken_ = false;
};

// A program's front over its own design record, state and design form: the
// state stands on the front's task and record, and the form is shown
// modally unless a test or a scripted run replaces ShowDesignForm.
template <class TForm, class TState, class TRecord>
class TProgramFront : public TDesignFront {
 public:
  TProgramFront(const QString& serverName, std::uint32_t instance, std::uint32_t hostWindow, QWidget* parent)
      : TDesignFront(serverName, instance, hostWindow, parent) {
    state_.Task = &Task();
    state_.Dane = &dane_;
    ShowDesignForm = [](TForm& form) { form.exec(); };
  }

  // The design form, made by the program after the front, and the
  // program's printview (neither owned; both outlive the front).
  void SetDesignForm(TForm* form, designshell::TPrintviewBinding& printview) {
    form_ = form;
    WireDesignForm(*form_, printview);
  }
  TForm* DesignForm() const { return form_; }
  // How the design form is shown: modally by default; tests and a scripted
  // run replace it.
  std::function<void(TForm&)> ShowDesignForm;

  TState& State() { return state_; }
  TRecord& DesignData() { return dane_; }

 protected:
  TBeamRunState& RunState() override { return state_; }

  TRecord dane_;
  TState state_;
  TForm* form_ = nullptr;
};

// The text of a start without framecalc's two numbers.
inline constexpr const char* kTextStandalone = "Program nie może być uruchamiany samodzielnie.";
// The text of a bar the program cannot design.
inline constexpr const char* kTextBadSection = "Niewłaściwy przekrój pręta lub jego materiał";

}  // namespace beamdesign
