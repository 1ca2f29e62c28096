#pragma once
// The start of cellbeam (and of wavebeam, which shares its steps): the
// application's folder, title and message boxes, the resources, the two
// numbers of the command line, the DDE manager, then the program's front
// form, the options and its design form in that order, the material list
// and printview. Only a failure here ends the program; later a failure is
// shown and the program waits for framecalc's next command.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace timbdes {
class TDdeMgr;
}

namespace cellbeam {

class TDDEMain;
class TDialogGL;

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
  std::unique_ptr<timbdes::TDdeMgr> Manager;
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

struct TCellbeamProgram {
  TStartedProgram Started;
  std::unique_ptr<TDialogGL> Form;
  std::unique_ptr<TDDEMain> Front;
  int ExitCode() const { return Started.ExitCode; }
  TCellbeamProgram();
  ~TCellbeamProgram();
};

// `programPath` argv[0]; `arguments` the rest.
void StartCellbeam(TCellbeamProgram& program, const std::string& programPath, const std::vector<std::string>& arguments);

}  // namespace cellbeam
