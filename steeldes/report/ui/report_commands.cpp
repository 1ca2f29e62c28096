/*
 * Joins the print commands to the report driver. Print wraps the current run in a host and passes
 * it to PrintReport, which calls back for the start, each chapter and the end; PrintRange edits
 * the file of chosen chapters. While a report runs, the engine is in batch mode and the caller's
 * window is disabled, and EndRun takes both back. InstallSteelReport hands the commands over by
 * address, so they must live as long as the window can use them.
 */
#include "steeldes/report/ui/report_commands.h"

#include <QApplication>
#include <QMessageBox>
#include <QPageSize>
#include <filesystem>

#include "framecalc/kernel/message_journal.h"
#include "framecalc/kernel/parametry2d.h"
#include "framecalc/kernel/program.h"
#include "framecalc/kernel/resource_text.h"
#include "framecalc/model/combination_results.h"
#include "framecalc/model/model_tables.h"
#include "steeldes/checks/wall_model.h"
#include "steeldes/link/member_defaults.h"
#include "steeldes/report/chapter_writers.h"
#include "steeldes/report/print_driver.h"
#include "steeldes/report/report_format.h"
#include "steeldes/report/ui/report_dialogs.h"
#include "steeldes/ui/dde_window.h"

namespace steeldes::report {

namespace fk = framecalc::kernel;

namespace {

// A relative folder is joined to the program folder by plain concatenation, so the separator has
// to be in one of the two strings.
std::string SheetsFolder() {
  const std::string f = fk::Parametry2D().FolderArkuszy;
  if (std::filesystem::path(f).is_absolute() || fk::Program().ProgramFolder.empty()) return f;
  return fk::Program().ProgramFolder + f;
}

QString Text(int n) { return QString::fromStdString(fk::ResText(static_cast<std::uint16_t>(n))); }

class RunHost final : public PrintHost {
 public:
  RunHost(SteelRun& run, const SteelReportCommands::StopQuestion& ask) : run_(run), ask_(ask) {}

  void BeginRun() override {
    // The file's options go to framecalc's model as they always did; its
    // arrays to the run, whose chapters search them.
    static_cast<void>(framecalc::model::ReadCombinationFile(
        fk::WorkingFolder() + "Temp" + std::to_string(run_.State().HostWindow), framecalc::model::Model(),
        run_.Session().Combinations));
    // The progress window keeps a callback into this host, so it must not outlive it; EndRun
    // destroys it.
    stan_ = std::make_unique<TStanWydr>(nullptr, [this] { return WithArrow(ask_); });
    stan_->show();
    static_cast<void>(run_.HostWindow().Enable(false));
    EngineState& engine = run_.Session().Working.State();
    engine.BatchMode = 1;
    // Cleared here so that the warnings asked for later speak of this run alone.
    engine.SlendernessWarningBar = 0;
    engine.SlendernessWarningWall = 0;
    run_.Session().Options = CurrentMemberOptions();
    run_.Session().ReportRunning = true;
  }
  // This also runs after a BeginRun that threw part way, so each step has to work when its
  // counterpart was never reached, as reset() does on an empty pointer.
  void EndRun() override {
    run_.Session().ReportRunning = false;
    run_.Session().Close();
    run_.Session().Working.State().BatchMode = 0;
    static_cast<void>(run_.HostWindow().Enable(true));
    stan_.reset();
  }
  void WaitCursor() override {
    // Qt stacks override cursors, so each one set needs its own restore.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    waiting_ = true;
  }
  // Only the cursor this run set.
  void RestoreCursor() override {
    if (waiting_) QApplication::restoreOverrideCursor();
    waiting_ = false;
  }
  void WriteChapter(SteelReportRun& run, int k, int barCount, int) override {
    // Passed on before the chapter is written, so that the chapter code already sees the stop.
    if (stan_->Cancelled()) run.PrintCancelled = true;
    WriteSteelChapter(run, k, barCount, run_.Session(), *stan_);
  }
  bool SlendernessBar() override { return run_.Session().Working.State().SlendernessWarningBar != 0; }
  bool SlendernessWall() override { return run_.Session().Working.State().SlendernessWarningWall != 0; }
  void ShowSlendernessBar() override { Warn(656); }
  void ShowSlendernessWall() override { Warn(657); }

 private:
  void Warn(int n) {
    // With no screen nobody could close the modal box, and the run would hang.
    if (QApplication::platformName() == "offscreen") return;
    WithArrow([n] {
      QMessageBox::warning(QApplication::activeWindow(), Text(655), Text(n));
      return true;
    });
  }
  SteelRun& run_;
  // A reference: the question belongs to the commands object, which outlives the host made in
  // Print.
  const SteelReportCommands::StopQuestion& ask_;
  std::unique_ptr<TStanWydr> stan_;
  bool waiting_ = false;
};

// Anything but Yes, closing the box included, lets the printing go on.
bool AskStop() {
  return QMessageBox::question(QApplication::activeWindow(), QApplication::applicationName(), Text(1000),
                               QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

}  // namespace

// An empty question is replaced by the message box; a caller can pass its own to print without
// one.
SteelReportCommands::SteelReportCommands(StopQuestion ask) : ask_(ask ? std::move(ask) : StopQuestion(&AskStop)) {}

void SteelReportCommands::Print(SteelRun& run) {
  RunHost host(run, ask_);
  // Each result other than Written, whatever the cause, is kept as false.
  lastWritten_ = PrintReport(fk::WorkingFolder(), SheetsFolder(), host) == PrintResult::Written;
}

void SteelReportCommands::PrintRange(SteelRun&) {
  TWyborWydr dialog(nullptr, fk::WorkingFolder() + kPrintRangeFile);
  dialog.exec();
}

void InstallSteelReport(TDDEWindow& window, SteelReportCommands& commands) {
  window.Run().SetReportCommands(&commands);
  // The callback captures nothing, so it stays valid after this function returns.
  window.SetPagePositionAsk([](QWidget* owner, const WindowRatios& ratios,
                               const PagePosition& last) -> std::optional<PagePosition> {
    PagePositionModel model;
    model.Left = last.Left, model.Top = last.Top, model.Width = last.Width, model.Height = last.Height;
    model.Header = last.Header;
    model.Ratios = {ratios.ClientOnly, ratios.WithHeader};
    // A4 is 210 by 297 mm; the dialog takes centimetres, 21.0 and 29.7.
    const QSizeF a4 = QPageSize(QPageSize::A4).size(QPageSize::Millimeter);
    TWndPos dialog(owner, model, a4.width() / 10, a4.height() / 10);
    // Without OK no position is returned, and the edits made in the dialog's model are dropped.
    if (dialog.exec() != fk::kMrOk) return std::nullopt;
    const PagePositionModel& m = dialog.Position();
    return PagePosition{m.Left, m.Top, m.Width, m.Height, m.Header};
  });
}

}  // namespace steeldes::report
