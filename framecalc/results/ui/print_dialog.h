#pragma once
// The results library's windows (framecalc/results/ui): the print dialog
// TWyborWydr (template 1050) that chooses what framecalc's report holds and
// starts the preview in printview, the progress dialog TStanWydr
// ("STAN_WYDR") and the abort check of the assembly.
#include <QPointer>
#include <cstdint>
#include <string>

#include "framecalc/kernel/ui/res_dialog.h"

namespace framecalc::results {

inline constexpr int kTemplatePrint = 1050;
inline constexpr int kCommandPrint = 105;
inline constexpr std::uint16_t kTextStopPrint = 649;     // "Przerwać wydruk?"
inline constexpr std::uint16_t kTextLanguageFirst = 670;  // " Język: polski" ... 674
inline constexpr std::uint16_t kTextFileMissing = 2;      // "Brak zbioru: "

// The progress dialog, parented to the main form; creating it clears the
// abort flag, "Przerwij" (160) sets it. Item 200 shows the chapter.
class TStanWydr : public kernel::TResDialog {
  Q_OBJECT

 public:
  explicit TStanWydr(QWidget* mainForm);
  void ShowChapter(const std::string& caption);
};

// Runs the pending events; an Enter pressed meanwhile sets the abort flag.
// With the flag set asks "Przerwać wydruk?": Yes keeps it (false), No
// clears it (true). True without the flag. Leaves the wait cursor on.
bool CheckPrintAbort();

// Installs the report's hooks for a main window: the progress dialog over
// it, the abort check, the results the report needs, the project and task
// texts, the section sketches.
void InstallReportHooks(QWidget* mainWindow);

// printview's render callback: the report in the language at the zoom.
void ReportRenderCallback(std::uint16_t zoomPercent, std::uint8_t shortForm, std::int32_t language,
                          std::string& rtf);

class TWyborWydr : public kernel::TResDialog {
  Q_OBJECT

 public:
  explicit TWyborWydr(QWidget* mainWindow);

  void ItemCommand(int id, int notifyCode) override;

  // Command 505: the preview through printview from the program folder.
  void RunPrintPreview();
  // Command 506: the report at 100 % on the clipboard as "text/rtf".
  void CopyReportToClipboard();
  // "ZAMKNIJ" stores the choices; the preview stores them too (without 401).
  void StoreChoices(bool withScale);

 protected:
  void SetupWindow() override;
  void CancelCommand() override;

 private:
  void EnableDependents();
  void ShowGroupButtons();
  void EditSectionsGroup();
  void EditBarsGroup();
  void CheckAll(bool on);
  void ShowLanguage();
  bool setting_ = false;
};

// Command 105: the print dialog, modal, when the model has bars (the main
// window makes the emergency copy before).
void CmPrint(QWidget* mainWindow);

}  // namespace framecalc::results
