#pragma once
// The results dialogs of the column bases: kind 7 on template 10710
// (TDialogPSWyn) and kind 6 on 10610 (TDialogPSUWyn). They only read the
// connection; "&Podział..." opens the split dialog with the plate's strips.
#include "framecalc/kernel/ui/res_dialog.h"
#include "jointdes/dialog/column_base_results.h"

namespace jointdes::checks {
class TPolaczPS;
class TPolaczPSo;
}  // namespace jointdes::checks

namespace jointdes::dialog {

class TBaseResultsDialog : public framecalc::kernel::TResDialog {
  Q_OBJECT

 public:
  void ItemCommand(int id, int notifyCode) override;
  // The split dialog of the same connection, modally over this one.
  virtual void SplitCommand() = 0;

 protected:
  TBaseResultsDialog(QWidget* owner, int resource, dialog::BaseResultTexts texts, bool smallSideLabels);
  void SetupWindow() override;

 private:
  dialog::BaseResultTexts texts_;
  bool smallSideLabels_;
};

class TDialogPSWyn final : public TBaseResultsDialog {
  Q_OBJECT

 public:
  TDialogPSWyn(QWidget* owner, checks::TPolaczPS& connection);
  void SplitCommand() override;

 private:
  checks::TPolaczPS& connection_;
};

class TDialogPSUWyn final : public TBaseResultsDialog {
  Q_OBJECT

 public:
  TDialogPSUWyn(QWidget* owner, checks::TPolaczPSo& connection);
  void SplitCommand() override;

 private:
  checks::TPolaczPSo& connection_;
};

}  // namespace jointdes::dialog
