/*
 * Lets the rules of an input dialog work on its controls by number without knowing the window.
 * Most calls go on to the dialog, while fit, repaint and change notice run the functions given at
 * construction, any of which may be empty. Writes to a number the template lacks do nothing, so
 * one set of rules can serve templates with different controls.
 */
#include "jointdes/dialog/ui/kinds/dialog_items.h"

#include "jointdes/dialog/ui/main_dialog.h"

namespace jointdes::dialog {

SketchDialogItems::SketchDialogItems(TDialogDane& dialog, std::function<void()> zoomFit, std::function<void()> repaint,
                                     std::function<void()> changed)
    : dialog_(dialog),
      res_(dialog),
      zoomFit_(std::move(zoomFit)),
      repaint_(std::move(repaint)),
      changed_(std::move(changed)) {}

bool SketchDialogItems::HasItem(int id) const { return dialog_.Item(id) != nullptr; }
std::string SketchDialogItems::ItemText(int id) const { return dialog_.ItemText(id); }
void SketchDialogItems::SetItemText(int id, const std::string& text) {
  if (HasItem(id)) res_.SetItemText(id, text);
}
// Only state 1 counts as checked; a missing control reads as unchecked.
bool SketchDialogItems::IsItemChecked(int id) const { return HasItem(id) && res_.IsItemChecked(id) == 1; }
void SketchDialogItems::CheckItem(int id, bool checked) {
  if (HasItem(id)) res_.CheckItem(id, checked ? 1 : 0);
}
void SketchDialogItems::EnableItem(int id, bool enable) {
  if (HasItem(id)) res_.EnableItem(id, enable);
}
void SketchDialogItems::ClearItemList(int id) {
  if (HasItem(id)) dialog_.ClearItemList(id);
}
void SketchDialogItems::AddItem(int id, const std::string& text, std::intptr_t data) {
  if (!HasItem(id)) return;
  const int index = dialog_.AddItemString(id, text);
  // The data goes to the index the list returned, so text and data stay paired wherever the string
  // was inserted.
  if (index >= 0) dialog_.SetItemData(id, index, data);
}
int SketchDialogItems::ItemSelection(int id) const { return HasItem(id) ? dialog_.ItemSelection(id) : -1; }
void SketchDialogItems::SetItemSelection(int id, int index) {
  if (HasItem(id)) dialog_.SetItemSelection(id, index);
}
std::intptr_t SketchDialogItems::ItemData(int id, int index) const { return dialog_.ItemData(id, index); }
void SketchDialogItems::Recalculate() { dialog_.Recalculate(); }
void SketchDialogItems::ZoomFit() {
  if (zoomFit_) zoomFit_();
}
void SketchDialogItems::Repaint() {
  if (repaint_) repaint_();
}
void SketchDialogItems::PostChanged() {
  if (changed_) changed_();
}

std::function<void()> OwnerChangedNotice(QWidget* owner) {
  // The owner is held as a plain pointer and its type tested at each call, so it must outlive the
  // returned function; a null owner does nothing.
  return [owner] {
    if (auto* main = dynamic_cast<TDialogGL*>(owner)) main->PostChanged();
  };
}

}  // namespace jointdes::dialog
