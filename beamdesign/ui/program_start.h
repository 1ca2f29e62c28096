#pragma once
// The start of cellbeam and wavebeam: the application's folder, title and
// message boxes, the resources, the two numbers of the command line, the
// DDE manager, then the program's front form, the options and its design
// form in that order, the material list and printview. Only a failure here
// ends the program; later a failure is shown and the program waits for
// framecalc's next command.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "designshell/ui/printview_binding.h"
#include "designshell/ui/shell_start.h"

namespace designmodule {
class TDdeMgr;
}

namespace beamdesign {

class TDesignFront;

// The programs' message boxes: up on top and with the focus, since the
// program has no window of its own up when framecalc's command brings one,
// and a box under framecalc's window, which waits for the command, looks
// frozen. Returns the pressed button's number.
int ExecMessageBoxOnTop(const std::string& caption, const std::string& text, unsigned flags);

// The steps every program takes before its forms. False (with the box
// shown and ExitCode set) when the program must end.
struct TStartedProgram {
  int ExitCode = 0;
  std::uint32_t Instance = 0;
  std::uint32_t HostWindow = 0;
  std::unique_ptr<designmodule::TDdeMgr> Manager;
  // printview, bound at start; the design form's preview goes through it.
  designshell::TPrintviewBinding Printview;
  TStartedProgram();
  ~TStartedProgram();
};
[[nodiscard]] bool StartDesignProgram(TStartedProgram& program, const char* name, const std::string& programPath,
                                      const std::vector<std::string>& arguments);
// `makeForms` makes the front and the design form in that order (the
// options between them); then the material list and printview. False after
// the box when one of them fails.
[[nodiscard]] bool MakeProgramForms(TStartedProgram& program, const std::function<void()>& makeFront,
                                    const std::function<void()>& makeForm);
// The program's DDE manager serves the front's server component from now on.
void ServeFront(TStartedProgram& program, TDesignFront& front);

// A program's front and design form over its started steps; `TFront` has
// SetDesignForm and ShowDesignForm, `TForm` FormShow and SavePlacement.
template <class TFront, class TForm>
struct TBeamProgram {
  TStartedProgram Started;
  std::unique_ptr<TForm> Form;
  std::unique_ptr<TFront> Front;
  int ExitCode() const { return Started.ExitCode; }
  ~TBeamProgram() {
    if (Form) Form->SavePlacement();
    Front.reset();
    Form.reset();
  }
};

// `name` the program's ("cellbeam", "wavebeam"); `programPath` argv[0];
// `arguments` the rest. Without a front afterwards the program ends.
template <class TFront, class TForm>
void StartBeamProgram(TBeamProgram<TFront, TForm>& program, const char* name, const std::string& programPath,
                      const std::vector<std::string>& arguments) {
  if (!StartDesignProgram(program.Started, name, programPath, arguments)) return;
  const bool made = MakeProgramForms(
      program.Started,
      [&] {
        program.Front = std::make_unique<TFront>(program.Started.Instance, program.Started.HostWindow);
        ServeFront(program.Started, *program.Front);
      },
      [&] {
        program.Form = std::make_unique<TForm>();
        program.Front->SetDesignForm(program.Form.get(), program.Started.Printview);
        if (designshell::ScriptedRun()) {
          // Nobody at the form: it is filled and recomputed, then closed.
          program.Front->ShowDesignForm = [](TForm& form) { form.FormShow(); };
        }
      });
  if (!made) program.Front.reset();
}

}  // namespace beamdesign
