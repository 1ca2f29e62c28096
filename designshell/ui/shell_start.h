#pragma once
// The start of a first-generation design program, the steps every one of
// them takes before its own: the program folder and title, the message
// boxes, the resources, the three version words and the two numbers of
// the command line. printview is bound by the caller (its binding's Bind)
// at its place in the program's order.
#include <QApplication>
#include <string>
#include <string_view>
#include <vector>

#include "designshell/command_line.h"
#include "designshell/shell_texts.h"
#include "designshell/version_words.h"

namespace designshell {

// How long a hint stays up once shown, ms.
inline constexpr int kHintHidePause = 600000;

// The application of a design program: an exception that reaches the
// event loop is shown in an error box and the program ends (exit code 1);
// a widget's hint stays up kHintHidePause unless the widget sets its own.
class TShellApplication : public QApplication {
 public:
  TShellApplication(int& argc, char** argv);
  bool notify(QObject* receiver, QEvent* event) override;
};

// Shows the hint of a tool-tip event for kHintHidePause; true when the
// event was a hint this took over (a widget with a hint and no duration of
// its own).
bool ShowLongHint(QObject* receiver, QEvent* event);

// Shows the exception's text in an error box and ends the program.
void ShowExceptionAndEnd(const char* what);

struct TShellStart {
  bool Run = false;   // false: end at once with ExitCode
  int ExitCode = 0;
  TStartArguments Arguments;
  TVersionWords Versions;
};

// Sets the program folder (the executable's, with '/'), the application
// title `programName`, the message-box presenter and the resources, reads
// the version words, then the command line. Fewer than two arguments: the
// box of text 121, ExitCode `standaloneExit` (a program whose start names
// its own code passes it). A bad number: its box, exit code 1.
TShellStart StartDesignShell(std::string_view programName, const std::vector<std::string>& arguments,
                             int standaloneExit = kExitStandalone);

// The steps of StartDesignShell after the program's set-up, for a program
// in `programFolder`: the version words, then the arguments with their
// boxes.
TShellStart CheckShellStart(const std::string& programFolder, const std::vector<std::string>& arguments,
                            int standaloneExit = kExitStandalone);

// The arguments of main() after the program's name, as UTF-8.
std::vector<std::string> ProgramArguments(int argc, char** argv);

// True when FC_DESIGN_SCRIPTED is set: the program tests drive a design
// program with nobody at its dialogs, so a design command hands its data
// back as it came instead of opening the design dialog, and its message
// boxes are written to standard error and answered at once.
[[nodiscard]] bool ScriptedRun();

}  // namespace designshell
