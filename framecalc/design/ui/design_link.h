#pragma once
// framecalc's side of the design link: its service for the design programs
// ("Framecalc_<n>", started once), and one design program started for a
// design window and talked to over its own conversation.
#include <QObject>
#include <QPointer>
#include <cstdint>
#include <memory>
#include <string>

#include "framecalc/design/design_programs.h"
#include "framecalc/design/design_server.h"
#include "platform/qt/dde_link.h"

class QProcess;
class QWidget;

namespace framecalc::design {

inline constexpr std::uint16_t kTextDdeStrings = 394;
inline constexpr std::uint16_t kTextDdeInit = 395;
inline constexpr std::uint16_t kTextDdeConnect = 396;
inline constexpr std::uint16_t kTextDdeBroken = 397;
inline constexpr std::uint16_t kTextModuleMissing = 398;  // "Modułu "%s" jest niedostępny."

// The progress dialog of the wait for a design program's answer.
inline constexpr const char* kDesignWaitProgress = "CZEKANIE_WYM";
inline constexpr int kDesignWaitProgram = 113;
// How often the wait looks at the stop request.
inline constexpr int kDesignStopPollMs = 100;

// How long a program just started may take to register its service.
inline constexpr int kDesignConnectTimeoutMs = 15000;

// Starts framecalc's service under the main window's number and makes this
// process receive window messages from other processes (the main window's
// number is resolved through the window numbers of the program). Idempotent;
// false when the service cannot be registered.
[[nodiscard]] bool StartDesignService(std::uint32_t mainWindowHandle);
void StopDesignService();
// The running service's handler; null before StartDesignService.
TDesignServer* DesignService();

// "<working folder>Temp<n>": the side file's name without ".kvk".
std::string DesignSideFile(std::uint32_t mainWindowHandle);

// Starts a design program and holds the conversation with it.
class TDesignLink : public QObject {
 public:
  explicit TDesignLink(TDesignProgramId program, QObject* parent = nullptr);
  ~TDesignLink() override;

  const TDesignProgram& Program() const { return program_; }
  // Saves the options for the program, starts it from the program folder
  // with the main window's number twice and connects to the process it
  // became. On failure the box of text 398 (naming the program) or 396.
  [[nodiscard]] bool Open();
  bool Connected() const;
  // Sends a command while the main window is disabled, the side file of
  // the combinations written first; the main window is enabled and raised
  // afterwards. Opens the program again when it has gone. While it waits,
  // the stop of the progress dialog (its own one, unless the caller shows
  // one) asks text 276; "yes" ends the wait, the conversation and the
  // program, and the task stays as it is: false then. A side file that
  // cannot be written is reported (text 4 and its name) and the command is
  // not sent: false.
  [[nodiscard]] bool Execute(const std::string& command, bool ownProgress = true);
  // Whether the last Execute could write the side file.
  bool SideFileWritten() const { return sideFileWritten_; }
  // "Zakoncz" (first generation only), the end of the conversation, the
  // side file deleted.
  void Close();
  QProcess* Process() const { return process_; }

 private:
  const TDesignProgram& program_;
  QProcess* process_ = nullptr;
  std::unique_ptr<platform::dde::TClient> client_;
  bool closing_ = false;
  bool sideFileWritten_ = true;
};

// Command 321 of the print dialog: steeldes asks the steel chapters' print
// range in a program of its own, started for this call, owned by `owner`;
// framecalc reads nothing back. False (its box shown) when it failed.
[[nodiscard]] bool RunSteelPrintRange(QWidget* owner);

// The steel chapters of framecalc's report: "DaneDoWydr.dat" written from
// `request`, steeldes started for this call and sent "Drukuj", its body
// read back into `body`, then that steeldes ended. False (its box shown
// for a start or link failure) when no body came.
[[nodiscard]] bool RunSteelReport(const SteelReportRequest& request, std::string& body);

}  // namespace framecalc::design
