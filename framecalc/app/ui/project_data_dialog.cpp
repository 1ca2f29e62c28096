/*
 * Shows a project's designer and title in a modal dialog and stores them on OK. The constructor
 * reads the record, SetupWindow copies it into the fields, and CanClose writes the typed texts
 * back.
 */
#include "framecalc/app/ui/project_data_dialog.h"

#include <utility>

#include "framecalc/app/ui/loadcat_bridge.h"
#include "framecalc/kernel/message_box.h"

namespace framecalc::app {

namespace {
constexpr int kItemProjectFolder = 101;
constexpr int kItemDesigner = 201;
constexpr int kItemProjectTitle = 202;
// Ours: no given text says that the record could not be written.
constexpr const char* kRecordNotWrittenText = "Nie można zapisać metryki projektu w pliku ";
}  // namespace

TMetrykaDlg::TMetrykaDlg(QWidget* owner, std::string projectFolder)
    : TResDialog(owner, "METRYKA"), projectFolder_(std::move(projectFolder)) {
  setObjectName(QStringLiteral("TMetrykaDlg"));
  record_ = kernel::ReadProjectRecord(projectFolder_);
}

void TMetrykaDlg::SetupWindow() {
  TResDialog::SetupWindow();
  SetItemText(kItemProjectFolder, projectFolder_);
  SetItemText(kItemDesigner, record_.Projektant);
  SetItemText(kItemProjectTitle, record_.Projekt);
}

bool TMetrykaDlg::CanClose() {
  const kernel::ProjectRecord typed{ItemText(kItemDesigner), ItemText(kItemProjectTitle)};
  // On failure record_ keeps its earlier values and the typed texts stay in the fields for another
  // try.
  if (!kernel::WriteProjectRecord(projectFolder_, typed)) {
    kernel::AppMessageBox(kRecordNotWrittenText + projectFolder_ + kernel::kProjectIniName,
                          kernel::kMbOk | kernel::kMbIconError);
    return false;
  }
  // Read back instead of copying typed, so Record() gives the texts as stored, after any cut.
  record_ = kernel::ReadProjectRecord(projectFolder_);
  return true;
}

void CmProjectData(QWidget* owner) {
  TMetrykaDlg dialog(owner, CurrentProjectFolder());
  // The result can be ignored because CanClose has already done the saving.
  dialog.exec();
}

}  // namespace framecalc::app
