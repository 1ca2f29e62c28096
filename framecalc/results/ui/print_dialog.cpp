/*
 * Lets the user choose what the calculation report holds, then builds it for the preview or the
 * clipboard while a progress window offers to stop the work. The dialog mirrors the shared print
 * choices, project settings and task state: SetupWindow fills it, ItemCommand follows some changes
 * at once, and StoreChoices reads the boxes back before a report is built or the dialog is
 * cancelled. Both outputs pass through ReportRenderCallback, whose build relies on the hooks that
 * InstallReportHooks must have set before. Stopping rests on one flag, Report().Abort, which the
 * progress window and the key filter set and CheckPrintAbort reads.
 */
#include "framecalc/kernel/session_state.h"
#include "framecalc/results/ui/print_dialog.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLibrary>
#include <QMimeData>
#include <filesystem>

#include "framecalc/analysis/combinations.h"
#include "framecalc/analysis/solver_state.h"
#include "framecalc/analysis/static_analysis.h"
#include "framecalc/design/ui/design_link.h"
#include "framecalc/kernel/float_text.h"
#include "framecalc/kernel/kernel_state.h"
#include "framecalc/kernel/message_box.h"
#include "framecalc/kernel/parametry2d.h"
#include "framecalc/kernel/program.h"
#include "framecalc/kernel/project_ini.h"
#include "framecalc/kernel/resource_text.h"
#include "framecalc/kernel/rtf_scale.h"
#include "framecalc/kernel/ui/group_dialogs.h"
#include "framecalc/kernel/ui/kit_control.h"
#include "framecalc/kernel/ui/kit_edit.h"
#include "framecalc/kernel/ui/toolbox.h"
#include "framecalc/kernel/ui/window_world.h"
#include "framecalc/kernel/validators.h"
#include "framecalc/model/model_tables.h"
#include "framecalc/model/selection_text.h"
#include "framecalc/model/task_file.h"
#include "framecalc/results/print_choices.h"
#include "framecalc/results/report_build.h"
#include "framecalc/results/report_chapters.h"
#include "framecalc/results/report_pictures.h"
#include "framecalc/results/report_text.h"
#include "framecalc/sections/section_table.h"
#include "platform/core/cp1250.h"
#include "platform/qt/qt_text.h"
#include "printview/printview_api.h"

namespace framecalc::results {
namespace {

constexpr std::uint16_t kTextAllItems = 45;       // "Wszystkich"
constexpr std::uint16_t kTextChosenItems = 44;    // "Wybranych"
constexpr std::uint16_t kTextSectionsCaption = 138;
constexpr std::uint16_t kTextBadSections = 147;
constexpr std::uint16_t kTextBarsCaption = 18;
constexpr std::uint16_t kTextBadBars = 20;
constexpr int kCmSaveTask = 103;

// The task has unsaved changes: the main palette's save tool says so at once.
void MarkTaskChanged() {
  model::TaskState().TaskSaved = 0;
  // Without a palette there is no tool to enable, and the cleared flag alone records the change.
  if (kernel::TToolbox* palette = kernel::DrawingWindows().ToolPalette) palette->EnableTool(kCmSaveTask, true);
}

// Enter pressed while the report is written asks to stop it.
class EnterAbortFilter : public QObject {
 public:
  // The filter sits on the application while a report is built, so it sees the key whichever
  // widget has the focus. Returning true consumes Enter, so no focused button reacts to it as
  // well.
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::KeyPress) {
      const int key = static_cast<QKeyEvent*>(event)->key();
      if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        Report().Abort = true;
        return true;
      }
    }
    return QObject::eventFilter(watched, event);
  }
};

// The guarded pointers turn null when Qt deletes the widget, so a caption or a close that arrives
// after the window is gone meets null and not a dangling address.
struct ProgressState {
  QPointer<QWidget> mainWindow;
  QPointer<TStanWydr> dialog;
  EnterAbortFilter filter;
};

// One state for the whole process, built on first use. The hooks capture nothing and reach the
// window and the filter through it.
ProgressState& Progress() {
  static ProgressState state;
  return state;
}

// Only the end gets a slash here; one between the two parts must already be in them.
std::string ProjectFolder() {
  const kernel::Parametry2DModel& o = kernel::Parametry2D();
  return o.FolderProjektow + o.BiezacyProjekt + "/";
}

bool ResultsFromCombinations() { return kernel::SessionState().KombinatorykaWlaczona; }

std::string SteelProgramPath() { return kernel::Program().ProgramFolder + "steeldes"; }
bool SteelProgramPresent() {
  // With the error code the test does not throw: a path that cannot be examined counts as an
  // absent program.
  std::error_code ec;
  return std::filesystem::exists(SteelProgramPath(), ec);
}
bool ConcreteProgramPresent() {
  std::error_code ec;
  return std::filesystem::exists(kernel::Program().ProgramFolder + "concdes", ec);
}

}  // namespace

TStanWydr::TStanWydr(QWidget* mainForm) : TResDialog(mainForm, platform::ResourceName("STAN_WYDR")) {
  // A stop left over from an earlier report would otherwise bring up the question at the first
  // check of the new one.
  Report().Abort = false;
  // The click only raises the flag. The build learns of it at its next CheckPrintAbort, which also
  // runs the events that deliver the click.
  OnItem(160, [](int code) {
    if (code == kernel::kBnClicked) Report().Abort = true;
  });
  setAttribute(Qt::WA_OpaquePaintEvent, false);
  // Modeless, so show() returns at once and the build can go on while the window stays up.
  setModal(false);
  show();
}

void TStanWydr::ShowChapter(const std::string& caption) { SetItemText(200, caption); }

bool CheckPrintAbort() {
  // The build holds the thread that serves the windows, so clicks and keys get through only when
  // the events are run here. The longer the gap between two checks, the later a stop is noticed.
  QApplication::processEvents(QEventLoop::AllEvents);
  bool goOn = true;
  if (Report().Abort) {
    const int answer = kernel::ShowMessageBox(kernel::Program().ApplicationTitle, kernel::ResText(kTextStopPrint),
                                              kernel::kMbYesNo | kernel::kMbIconQuestion);
    if (answer == kernel::kIdYes) {
      goOn = false;
    } else {
      // Were the flag left set, the next check would put the same question again.
      Report().Abort = false;
    }
  }
  // Changing the top cursor instead of pushing another keeps repeated checks from piling up
  // cursors; one is pushed only when the stack is empty.
  if (QApplication::overrideCursor() != nullptr) {
    QApplication::changeOverrideCursor(Qt::WaitCursor);
  } else {
    QApplication::setOverrideCursor(Qt::WaitCursor);
  }
  return goOn;
}

void InstallReportHooks(QWidget* mainWindow) {
  Progress().mainWindow = mainWindow;
  ReportBuildHooks hooks;
  // Gives true at once when the results of the chosen kind are valid and runs an analysis only
  // when they are not. With combinations on and CombinationResultsValid at 0, for instance, the
  // answer is that of RunCombinations.
  hooks.EnsureResults = [] {
    if (ResultsFromCombinations()) {
      if (model::Model().CombinationResultsValid != 0) return true;
      return analysis::RunCombinations(model::Model());
    }
    if (analysis::StaticResultsValid()) return true;
    return analysis::RunStaticAnalysis(model::Model());
  };
  hooks.OpenProgress = [] {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    qApp->installEventFilter(&Progress().filter);
    Progress().dialog = new TStanWydr(Progress().mainWindow);
  };
  hooks.CloseProgress = [] {
    qApp->removeEventFilter(&Progress().filter);
    // Deleting a null pointer does nothing, so a window that has already gone needs no test. The
    // loop after it empties the whole cursor stack, including cursors pushed before the report
    // began.
    delete Progress().dialog.data();
    while (QApplication::overrideCursor() != nullptr) QApplication::restoreOverrideCursor();
  };
  hooks.ProjectName = [] { return kernel::ReadProjectRecord(ProjectFolder()).Projekt; };
  hooks.TaskName = [] { return kernel::SessionState().CurrentTaskName; };
  hooks.SteelChapters = [](std::string& body) {
    // Without the program the body is left untouched and false is returned.
    if (!SteelProgramPresent()) return false;
    design::SteelReportRequest request;
    request.BarCount = model::Model().BarCount;
    request.Language = kernel::Parametry2D().JezykWydrukow;
    // The variant follows the same switch as EnsureResults, so the steel chapters and the rest of
    // the report speak of the same kind of results.
    request.Variant = ResultsFromCombinations() ? 1 : 0;
    request.Header1 = platform::Utf8ToCp1250(kernel::SessionState().CurrentTaskName);
    request.Header2 = platform::Utf8ToCp1250(kernel::ReadProjectRecord(ProjectFolder()).Projekt);
    request.BodyFont = Report().BodyFont;
    return design::RunSteelReport(request, body);
  };
  SetReportBuildHooks(hooks);
  // The test covers captions that arrive while no progress window is open.
  SetReportProgressHooks({[](const std::string& caption) {
                            if (Progress().dialog) Progress().dialog->ShowChapter(caption);
                          },
                          [] { return CheckPrintAbort(); }});
}

void ReportRenderCallback(std::uint16_t zoomPercent, std::uint8_t /*shortForm*/, std::int32_t language,
                          std::string& rtf) {
  // The language is written to the project settings and outlives the call, so RunPrintPreview
  // shows the language text again after the preview.
  kernel::Parametry2D().JezykWydrukow = language;
  // A build that returns false yields an empty text, not whatever the buffer holds so far.
  const std::string text = BuildReportText() ? Report().Buffer : std::string{};
  kernel::FindSymbolFontTag(text);
  // ScaleRtfText is handed only the text, so the zoom and the reset of the last zoom have to be in
  // the kernel state before it runs.
  kernel::Kernel().RtfZoomPercent = zoomPercent;
  kernel::Kernel().RtfLastZoom = 0;  // a new scaling for every call
  rtf = kernel::ScaleRtfText(text);
}

// ---------------------------------------------------------------- TWyborWydr

TWyborWydr::TWyborWydr(QWidget* mainWindow) : TResDialog(mainWindow, kTemplatePrint) {
  // The hooks get the main window and not this dialog, so the progress window is parented to the
  // main window.
  InstallReportHooks(mainWindow);
  if (auto* e = ItemAs<kernel::TEditV>(401)) e->SetValidator(std::make_unique<kernel::TRangeValidator>(5, 1000));
  for (int id : {405, 406}) {
    if (auto* e = ItemAs<kernel::TEditV>(id))
      e->SetValidator(std::make_unique<kernel::TRangeRealValidator>(0.001, 100));
  }
}

void TWyborWydr::SetupWindow() {
  TResDialog::SetupWindow();
  // While this is set ItemCommand ignores notifications, so filling the edits neither stores
  // values nor marks the task as changed.
  setting_ = true;
  TPrintChoices& c = PrintChoices();
  SetItemText(111, kernel::ReadProjectRecord(ProjectFolder()).Projekt);
  SetItemText(112, model::TaskState().Metryka.Position);
  SetItemText(401, std::to_string(c.ScaleN));
  ShowLanguage();
  // Cleared before the loop below, so that box 213 comes up unchecked: this chapter is not offered
  // together with combinations.
  if (ResultsFromCombinations()) c.Chapters[kChapterBucklingLengths] = false;
  // Chapter i belongs to box 200 + i, so index 13 is box 213. ItemCommand and StoreChoices count
  // on the same offset.
  for (int i = 0; i < kChapterCount; ++i) CheckItem(200 + i, c.Chapters[static_cast<std::size_t>(i)] ? 1 : 0);
  CheckItem(302, c.Razem ? 1 : 0);
  CheckItem(304, c.AllValues ? 1 : 0);
  CheckItem(310, model::Model().DesignLoads != 0 ? 1 : 0);
  CheckItem(311, model::Model().LongTermPart != 0 ? 1 : 0);
  CheckItem(305, ResultsFromCombinations() ? 1 : 0);
  CheckItem(307, c.Tekst ? 1 : 0);
  CheckItem(306, c.Grafika ? 1 : 0);
  CheckItem(400, c.FixedScale ? 1 : 0);
  CheckItem(402, c.ValuesOnPictures ? 1 : 0);
  CheckItem(403, c.DimensionLines ? 1 : 0);
  CheckItem(404, c.NodesOnPictures ? 1 : 0);
  ShowItem(216, false);
  ShowItem(322, false);
  EnableDependents();
  SetItemNumber(405, model::TaskState().PrintSchemeScale, 8, 3);
  SetItemNumber(406, kernel::Parametry2D().WspCzcinonkiWydruku, 8, 3);
  ShowGroupButtons();
  setting_ = false;
}

void TWyborWydr::ShowLanguage() {
  const int language = kernel::Parametry2D().JezykWydrukow;
  // Languages 0 to 4 have consecutive texts, so language 2 takes text 672. A number outside that
  // range falls back to the first, 670.
  SetItemText(601, kernel::ResText(static_cast<std::uint16_t>(kTextLanguageFirst + (language >= 0 && language <= 4 ? language : 0))));
}

void TWyborWydr::EnableDependents() {
  // Works from the stored choices and not from the boxes, so a caller has to update the choices
  // before the call.
  const TPrintChoices& c = PrintChoices();
  const bool steel = SteelProgramPresent();
  const bool grafika = c.Grafika;
  EnableItem(213, !ResultsFromCombinations());
  EnableItem(301, c.Chapters[kChapterSectionProperties]);
  EnableItem(302, c.Chapters[kChapterLoads]);
  EnableItem(303, c.Chapters[kChapterBarResults]);
  EnableItem(304, c.Chapters[kChapterBarResults]);
  EnableItem(215, steel);
  EnableItem(321, c.Chapters[kChapterSteel] && steel);
  EnableItem(216, false);
  EnableItem(322, false);
  // The steel chapter fixes the design loads box; it can be changed again only once that chapter
  // is off.
  EnableItem(310, !c.Chapters[kChapterSteel]);
  for (int id : {400, 402, 403, 404, 405, 406, 121, 122}) EnableItem(id, grafika);
  // The scale edit needs both pictures and a fixed scale; either one switched off disables it.
  EnableItem(401, grafika && c.FixedScale);
}

void TWyborWydr::ShowGroupButtons() {
  const int sectionCount = sections::SectionCount();
  const bool allSections = SelectReportSections(sectionCount);
  SetItemText(301, kernel::ResText(allSections ? kTextAllItems : kTextChosenItems));
  TPrintChoices& c = PrintChoices();
  std::string bars = c.BarsGroupText;
  const int barCount = model::Model().BarCount;
  // The text was stored earlier and may not suit the current model. When it is refused all bars
  // are taken, and that replaces the stored text too.
  if (!model::SelectBarsByText(barCount, bars)) {
    bars = "1-n";
    static_cast<void>(model::SelectBarsByText(barCount, bars));  // "1-n" always parses
  }
  c.BarsGroupText = bars;
  // Judged by the selection flags and not by the text, so a typed range that covers each bar also
  // reads as all. Bars count from 1 and their flags from 0; with no bars the answer stays true.
  bool allBars = true;
  for (int b = 1; b <= barCount; ++b) allBars = allBars && model::Model().BarSelected[static_cast<std::size_t>(b - 1)] != 0;
  SetItemText(303, kernel::ResText(allBars ? kTextAllItems : kTextChosenItems));
}

void TWyborWydr::CheckAll(bool on) {
  TPrintChoices& c = PrintChoices();
  for (int i = 0; i < kChapterCount; ++i) {
    c.Chapters[static_cast<std::size_t>(i)] = on;
    CheckItem(200 + i, on ? 1 : 0);
  }
  if (on) {
    // The loop has just switched on all chapters, so the one barred by combinations must be taken
    // out again here.
    if (ResultsFromCombinations()) {
      CheckItem(213, 0);
      c.Chapters[kChapterBucklingLengths] = false;
    }
    CheckItem(215, SteelProgramPresent() ? 1 : 0);
    CheckItem(216, ConcreteProgramPresent() ? 1 : 0);
    CheckItem(310, 1);
    EnableDependents();
    EnableItem(310, false);
  } else {
    // With no chapter chosen, the controls that refine a chapter have nothing to act on.
    for (int id : {301, 302, 303, 304, 321}) EnableItem(id, false);
    EnableItem(310, true);
  }
}

void TWyborWydr::EditSectionsGroup() {
  TPrintChoices& c = PrintChoices();
  std::string text = c.SectionsGroupText;
  // Asks again until the text is accepted or the dialog is left otherwise than by OK. A refused
  // text stays in the edit for correction, and the stored one changes only on success.
  while (true) {
    kernel::TDialogGrupa dialog(this, kernel::kTemplateSectionGroup, text, 101);
    if (dialog.exec() != kernel::kMrOk) break;
    if (text.find_first_not_of(' ') == std::string::npos) text = "1-n";
    // These flags serve the check alone and are dropped; ShowGroupButtons makes the real selection
    // afterwards.
    std::array<std::uint8_t, sections::kMaxSections> flags{};
    std::string probe = text;
    if (model::ParseNumberList(flags, sections::SectionCount(), probe)) {
      c.SectionsGroupText = probe;
      break;
    }
    kernel::ShowMessageBox(kernel::ResText(kTextSectionsCaption), kernel::ResText(kTextBadSections), kernel::kMbIconError);
  }
  ShowGroupButtons();
  FocusItem(301);
}

void TWyborWydr::EditBarsGroup() {
  TPrintChoices& c = PrintChoices();
  std::string text = c.BarsGroupText;
  while (true) {
    kernel::TDialogGrupaPr dialog(this, kernel::kTemplateBarGroup, text, 101);
    if (dialog.exec() != kernel::kMrOk) break;
    if (text.find_first_not_of(' ') == std::string::npos) text = "1-n";
    // The check works on a copy, so whatever it does to its argument, the next round still shows
    // the text as typed.
    std::string probe = text;
    if (model::CheckGroupText(model::Model().BarCount, probe)) {
      c.BarsGroupText = probe;
      break;
    }
    kernel::ShowMessageBox(kernel::ResText(kTextBarsCaption), kernel::ResText(kTextBadBars), kernel::kMbIconError);
  }
  ShowGroupButtons();
  FocusItem(303);
}

void TWyborWydr::ItemCommand(int id, int notifyCode) {
  TResDialog::ItemCommand(id, notifyCode);
  if (setting_) return;
  TPrintChoices& c = PrintChoices();
  // Maps a box to its chapter flag by reference, so item 214 writes Chapters[14].
  auto flag = [&](int item) -> bool& { return c.Chapters[static_cast<std::size_t>(item - 200)]; };
  if (notifyCode == kernel::kEnChange) {
    model::TTaskState& task = model::TaskState();
    // Only an edit with the focus counts as changed by the user.
    if ((id == 111 || id == 112) && Item(id) != nullptr && Item(id)->hasFocus()) MarkTaskChanged();
    if (id == 401) {
      const double v = kernel::TextToFloat(ItemText(401));
      // The task is marked only when the value differs and there are bars to print. From 100 to 50
      // the difference is -50, its sign is not 0, and the task counts as changed.
      if (kernel::FloatSign(v - c.ScaleN) != 0 && model::Model().BarCount > 0) MarkTaskChanged();
      c.ScaleN = static_cast<int>(v);
    }
    if (id == 405) {
      const double v = kernel::TextToFloat(ItemText(405));
      if (kernel::FloatSign(v - task.PrintSchemeScale) != 0 && model::Model().BarCount > 0) MarkTaskChanged();
      task.PrintSchemeScale = v;
    }
    if (id == 406) {
      const double v = kernel::TextToFloat(ItemText(406));
      // The factor lives in the project settings and in the kernel state; both are written so that
      // they stay equal.
      kernel::Parametry2D().WspCzcinonkiWydruku = v;
      kernel::Kernel().WspCzcinonkiWydruku = v;
    }
    return;
  }
  if (notifyCode != kernel::kBnClicked) return;
  switch (id) {
    case 321: static_cast<void>(design::RunSteelPrintRange(this)); break;  // a failure has shown its box
    case 200:
    case 207:
    case 214:
    case 216:
      flag(id) = IsItemChecked(id) != 0;
      EnableDependents();
      break;
    case 215:
      flag(215) = IsItemChecked(215) != 0;
      // The design loads are checked on either change of the steel box; EnableDependents then
      // locks them if steel is on and frees them if it is off.
      CheckItem(310, 1);
      EnableDependents();
      break;
    case 305:
      // Written at once, because ResultsFromCombinations just below and EnableDependents read the
      // switch from the session.
      kernel::SessionState().KombinatorykaWlaczona = IsItemChecked(305) != 0;
      if (ResultsFromCombinations()) {
        CheckItem(213, 0);
        flag(213) = false;
      }
      EnableDependents();
      break;
    case 306:
      c.Grafika = IsItemChecked(306) != 0;
      EnableDependents();
      break;
    case 400:
      c.FixedScale = IsItemChecked(400) != 0;
      EnableDependents();
      // The focus moves after EnableDependents, since a disabled edit cannot take it.
      if (c.FixedScale) FocusItem(401);
      break;
    case 302: c.Razem = IsItemChecked(302) != 0; break;
    case 304: c.AllValues = IsItemChecked(304) != 0; break;
    case 501: CheckAll(true); break;
    case 502: CheckAll(false); break;
    case 301: EditSectionsGroup(); break;
    case 303: EditBarsGroup(); break;
    case 505: RunPrintPreview(); break;
    case 506: CopyReportToClipboard(); break;
    default: break;
  }
}

void TWyborWydr::StoreChoices(bool withScale) {
  TPrintChoices& c = PrintChoices();
  // The record is read first and written back whole, so its other fields survive the change of the
  // project name.
  kernel::ProjectRecord record = kernel::ReadProjectRecord(ProjectFolder());
  record.Projekt = ItemText(111);
  static_cast<void>(kernel::WriteProjectRecord(ProjectFolder(), record));  // best effort: the choices still apply
  model::TaskState().Metryka.Position = ItemText(112);
  if (withScale) c.ScaleN = static_cast<int>(ItemNumber(401));
  // Boxes that ItemCommand does not follow, such as 201, reach the choices only here, so this must
  // run before a report is built.
  for (int i = 0; i < kChapterCount; ++i) c.Chapters[static_cast<std::size_t>(i)] = IsItemChecked(200 + i) != 0;
  model::Model().DesignLoads = IsItemChecked(310) != 0 ? 1 : 0;
  model::Model().LongTermPart = IsItemChecked(311) != 0 ? 1 : 0;
  kernel::SessionState().KombinatorykaWlaczona = IsItemChecked(305) != 0;
  c.Tekst = IsItemChecked(307) != 0;
  c.ValuesOnPictures = IsItemChecked(402) != 0;
  c.DimensionLines = IsItemChecked(403) != 0;
  c.NodesOnPictures = IsItemChecked(404) != 0;
}

void TWyborWydr::CancelCommand() {
  // Cancelling undoes nothing: the current state of the controls is kept for the next time.
  StoreChoices(true);
  TResDialog::CancelCommand();
}

void TWyborWydr::RunPrintPreview() {
  StoreChoices(false);
  const std::string path = kernel::Program().ProgramFolder + kPrintviewLibraryName;
  QLibrary library(platform::ToQString(path));
  PodgladFunction podglad = nullptr;
  // The pointer stays null both when the library does not load and when it lacks the name, so one
  // test covers the two cases.
  if (library.load()) podglad = reinterpret_cast<PodgladFunction>(library.resolve("Podglad"));
  if (podglad == nullptr) {
    // No library, or one without the entry point: nothing to call.
    kernel::AppMessageBox(kernel::ResText(kTextFileMissing) + path, kernel::kMbIconError);
    if (library.isLoaded()) library.unload();
    return;
  }
  // The preview must be done with its code and with the callback when this returns, because the
  // library is unloaded right after.
  podglad(qApp, this, static_cast<std::uintptr_t>(winId()), 0, 1, 0, kernel::Parametry2D().JezykWydrukow,
          &ReportRenderCallback);
  library.unload();
  ShowLanguage();
}

void TWyborWydr::CopyReportToClipboard() {
  StoreChoices(false);
  std::string rtf;
  ReportRenderCallback(100, 0, kernel::Parametry2D().JezykWydrukow, rtf);
  if (rtf.empty()) return;
  auto* data = new QMimeData;
  // The byte array copies the text, so the data stays valid after the local string is gone.
  data->setData(QStringLiteral("text/rtf"), QByteArray(rtf.data(), static_cast<qsizetype>(rtf.size())));
  // The clipboard takes ownership of the data object, so it must not be deleted here.
  QApplication::clipboard()->setMimeData(data);
}

void CmPrint(QWidget* mainWindow) {
  if (model::Model().BarCount < 1) return;
  TWyborWydr dialog(mainWindow);
  dialog.exec();
}

}  // namespace framecalc::results
