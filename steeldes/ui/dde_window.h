#pragma once
// steeldes's hidden main form: the shell's DDE window with steeldes's
// service ("steeldes_<n>") and its commands, run inside framecalc's
// execute. The form ends the program when framecalc ends its conversation,
// on "Zakoncz", or when a conversation of the link breaks (text 397).
// Losing the activation leaves the clipboard alone. Message 1226 prints a
// window's content.
#include <QPointer>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "designshell/ui/dde_window.h"
#include "steeldes/link/member_messages.h"
#include "steeldes/link/steel_run.h"
#include "steeldes/ui/window_print.h"

class QPrinter;

namespace steeldes {

inline constexpr std::string_view kSteeldesServicePrefix = "steeldes_";
// wParam: the window to print; lParam: the owner of the page-position form.
inline constexpr int kMsgPrintWindow = 1226;

class TDDEWindow : public designshell::TDDEWindowBase, private SteelRunHost {
 public:
  explicit TDDEWindow(SteelState& state);
  ~TDDEWindow() override;

  SteelRun& Run() { return run_; }
  void EndProgram() override;

  // The page position asked of the user (TWndPos), starting from the one
  // of the last print; nothing: cancelled.
  using PagePositionAsk = std::function<std::optional<PagePosition>(QWidget* owner, const WindowRatios& ratios,
                                                                    const PagePosition& last)>;
  // Readies the printer; false: nothing is printed. Without an installed
  // printer the print dialog offers a PDF file.
  using PrinterSetup = std::function<bool(QPrinter& printer, QWidget* owner)>;
  void SetPagePositionAsk(PagePositionAsk ask) { ask_ = std::move(ask); }
  void SetPrinterSetup(PrinterSetup setup) { setup_ = std::move(setup); }
  // What message 1226 does: the page position, then the print.
  bool PrintWindow(QWidget* window, QWidget* owner);
  // The page position of the last print, kept for the next.
  const PagePosition& LastPagePosition() const { return pagePosition_; }

 protected:
  bool ExecuteCommand(const std::string& command) override;
  void LinkBroken() override;
  std::optional<std::intptr_t> HandleWindowMessage(int message, std::intptr_t wParam, std::intptr_t lParam) override;

 private:
  void WaitCursor() override;
  void RestoreCursor() override;

  AppMemberNotifier notifier_;
  SteelRun run_;
  PagePositionAsk ask_;
  PrinterSetup setup_;
  PagePosition pagePosition_;
};

}  // namespace steeldes
