#pragma once
// "Metryka projektu" (command 707): the designer and the project title of
// the current project's record "projekt.ini", shown and edited.
#include <string>

#include "framecalc/kernel/project_ini.h"
#include "framecalc/kernel/ui/res_dialog.h"

namespace framecalc::app {

class TMetrykaDlg : public kernel::TResDialog {
  Q_OBJECT

 public:
  // `projectFolder` with its trailing '/'.
  TMetrykaDlg(QWidget* owner, std::string projectFolder);

  // The record as OK wrote it.
  const kernel::ProjectRecord& Record() const { return record_; }

 protected:
  void SetupWindow() override;
  // Writes both texts (each cut to 40 characters); a record that cannot be
  // written keeps the dialog open with an error box.
  bool CanClose() override;

 private:
  std::string projectFolder_;
  kernel::ProjectRecord record_;
};

// Command 707: the record of the current project, modal over `owner`.
void CmProjectData(QWidget* owner);

}  // namespace framecalc::app
