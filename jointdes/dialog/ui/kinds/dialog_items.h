#pragma once
// The items of a kind's input dialog as its rules see them (KindDialogItems):
// the controls by number, the recalculation, the sketch's fit and repaint,
// and the notice to framecalc, each handed in by the dialog.
#include <functional>

#include "jointdes/dialog/end_dialog_rules.h"
#include "jointdes/dialog/ui/status_panel.h"

namespace jointdes::dialog {

class SketchDialogItems final : public dialog::KindDialogItems {
 public:
  SketchDialogItems(TDialogDane& dialog, std::function<void()> zoomFit, std::function<void()> repaint,
                    std::function<void()> changed);

  bool HasItem(int id) const override;
  std::string ItemText(int id) const override;
  void SetItemText(int id, const std::string& text) override;
  bool IsItemChecked(int id) const override;
  void CheckItem(int id, bool checked) override;
  void EnableItem(int id, bool enable) override;
  void ClearItemList(int id) override;
  void AddItem(int id, const std::string& text, std::intptr_t data) override;
  int ItemSelection(int id) const override;
  void SetItemSelection(int id, int index) override;
  std::intptr_t ItemData(int id, int index) const override;
  void Recalculate() override;
  void ZoomFit() override;
  void Repaint() override;
  void PostChanged() override;

 private:
  TDialogDane& dialog_;
  framecalc::kernel::TResDialog& res_;  // the items by number
  std::function<void()> zoomFit_, repaint_, changed_;
};

// Message 1127 through the main dialog that owns `owner`; nothing for another owner.
std::function<void()> OwnerChangedNotice(QWidget* owner);

}  // namespace jointdes::dialog
