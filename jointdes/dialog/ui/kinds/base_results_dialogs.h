#pragma once
// The results dialogs of the column bases: kind 7 on template 10710
// (TDialogPSWyn) and kind 6 on 10610 (TDialogPSUWyn). They only read the
// connection; "&Podział..." opens the split dialog with the plate's strips.
#include "framecalc/kernel/ui/res_dialog.h"
#include "jointdes/checks/column_base_results.h"

namespace jointdes::checks {

class TPolaczPS;
class TPolaczPSo;

class TBaseResultsDialog : public framecalc::kernel::TResDialog {
  Q_OBJECT

 public:
  void ItemCommand(int id, int notifyCode) override;
  // The split dialog of the same connection, modally over this one.
  virtual void SplitCommand() = 0;

 protected:
  TBaseResultsDialog(QWidget* owner, int resource, BaseResultTexts texts, bool smallSideLabels);
  void SetupWindow() override;

 private:
  BaseResultTexts texts_;
  bool smallSideLabels_;
};

class TDialogPSWyn final : public TBaseResultsDialog {
  Q_OBJECT

 public:
  TDialogPSWyn(QWidget* owner, TPolaczPS& connection);
  void SplitCommand() override;

 private:
  TPolaczPS& connection_;
};

class TDialogPSUWyn final : public TBaseResultsDialog {
  Q_OBJECT

 public:
  TDialogPSUWyn(QWidget* owner, TPolaczPSo& connection);
  void SplitCommand() override;

 private:
  TPolaczPSo& connection_;
};

}  // namespace jointdes::checks
