#pragma once
// Dialogs built at run time from a dialog template of the program's
// resources: one kit control per template item, placed from the template's
// dialog units, tagged with the item id and named "ID_<id>".
//
// A descendant names its template in the constructor, fills its controls in
// SetupWindow, checks them in CanClose and handles its controls' commands:
// by OnItem(id, handler), by overriding ItemCommand, or by handling the
// window message id + 2024 (WParam = id | notification code << 16). Item 1
// runs OkCommand and item 2 CancelCommand unless a handler takes them.
//
//   class TDialogXY : public TResDialog {
//    public:
//     explicit TDialogXY(QWidget* owner) : TResDialog(owner, 1101) {
//       OnItem(105, [this](int code) { if (code == kEnKillFocus) Recalculate(); });
//     }
//    protected:
//     void SetupWindow() override { SetItemNumber(101, x, 8, 1); }
//     bool CanClose() override { x = ItemNumber(101); return true; }
//   };
//   if (TDialogXY(owner).exec() == kMrOk) ...
#include <QDialog>
#include <QPointer>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "framecalc/kernel/ui/kit_control.h"
#include "platform/core/resources.h"
#include "platform/qt/window_messages.h"

namespace framecalc::kernel {

class TButtonWS;

// Modal results (exec() returns them).
inline constexpr int kMrNone = 0;
inline constexpr int kMrOk = 1;
inline constexpr int kMrCancel = 2;

// The program has no dialog template of that name: "Resource <name> not found".
class ResourceNotFoundError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// "BorShade" items become group boxes while the visual themes are active
// (the default), else a bevel with a caption static.
bool VisualThemesActive();
void SetVisualThemesActive(bool active);

class TResDialog : public platform::WithWindowMessages<QDialog> {
  Q_OBJECT

 public:
  // Builds the dialog from the template; throws ResourceNotFoundError when
  // there is none. A dialog that frees itself on close is deleted when it
  // closes (a modal one when exec() returns).
  TResDialog(QWidget* owner, platform::ResourceName resName, bool freeOnClose = false);
  ~TResDialog() override;

  const platform::ResourceName& ResName() const { return resName_; }
  bool FreeOnClose() const { return freeOnClose_; }
  // The template's number for a numbered template, else 0.
  int HelpContext() const { return helpContext_; }
  // The pixels per inch the dialog was built with.
  int PixelsPerInch() const { return pixelsPerInch_; }
  // n dialog units in this dialog's pixels.
  int DialogUnits(int n) const;

  // ---- Items (positive item ids) ----

  // The kit control of the item, or null; never a bevel or an image.
  QWidget* Item(int id) const;
  // The item's control as T (TEditV, TListBoxWS, ...), or null.
  template <class T>
  T* ItemAs(int id) const {
    return dynamic_cast<T*>(Item(id));
  }
  // The first kit control with that tag (bevels and images included), or null.
  QWidget* FindControlByTag(int tag) const;

  // The item's text in UTF-8; a combo box's selected item. Empty without the item.
  std::string ItemText(int id) const;
  // Sets an item's text (a combo box selects the item of that text); without
  // the item, the last control with that tag takes it. A number in it that
  // rounds to zero shows no minus (WithoutNegativeZeros), nor in list lines.
  void SetItemText(int id, std::string_view text);
  // The text as a number (TextToFloat: a comma or a point; 0 when no number).
  double ItemNumber(int id) const;
  // The number as FloatToText(width, decimals) writes it ("12,50"); an edit
  // box without a validator then takes only numbers (TEditV::HoldsNumber).
  void SetItemNumber(int id, double value, int width, int decimals);
  // Check box: 0, 1 or 2 (grayed); radio button: 0 or 1; others 0.
  int IsItemChecked(int id) const;
  // A radio button checked unchecks its neighbours in its group.
  void CheckItem(int id, int state);

  // List and combo boxes (list operations on other items do nothing; -1 for none).
  void ClearItemList(int id);
  int AddItemString(int id, std::string_view text);  // the new line's index
  std::vector<std::string> ItemStrings(int id) const;
  int ItemCount(int id) const;
  int ItemSelection(int id) const;
  void SetItemSelection(int id, int index);  // -1 selects nothing
  // Multi-select lists; index -1 selects or deselects every line.
  std::vector<int> ItemSelections(int id) const;
  void SetItemSelected(int id, int index, bool selected);
  // A number kept with each line.
  std::intptr_t ItemData(int id, int index) const;
  void SetItemData(int id, int index, std::intptr_t data);
  // Tab stops of a list box in dialog units of its font.
  void SetItemTabStops(int id, std::vector<int> dialogUnits);

  void EnableItem(int id, bool enable);
  void ShowItem(int id, bool show);
  void FocusItem(int id);
  // Selects an edit box's whole text.
  void SelectItemText(int id);
  // Hides the item and puts `window` (made a child of the dialog) on its rectangle.
  void PlaceWindowAtItem(QWidget* window, int id);

  // ---- Commands ----

  // Runs `handler` with the notification code for every command of item `id`.
  void OnItem(int id, std::function<void(int notifyCode)> handler);
  // Every command of a control comes here; the base dispatches it as the
  // window message id + 2024.
  virtual void ItemCommand(int id, int notifyCode);
  // Closes with `result` (exec() returns it); OK and other results only when
  // CloseQuery agrees, Cancel always.
  void EndModal(int result) { done(result); }
  // The left Alt key with `key`: presses a button, toggles a check box or
  // focuses the control after a static text; true when it acted.
  bool HandleAltKey(char32_t key);

  std::optional<std::intptr_t> HandleWindowMessage(int message, std::intptr_t wParam, std::intptr_t lParam) override;

  void done(int result) override;
  void reject() override;

 protected:
  // Once, when the dialog is first shown, after the controls exist.
  virtual void SetupWindow() {}
  // Asked by OkCommand before it closes the dialog.
  virtual bool CanClose() { return true; }
  // Item 1: closes with kMrOk when CanClose agrees.
  virtual void OkCommand();
  // Item 2: closes with kMrCancel when item 2 exists and is enabled.
  virtual void CancelCommand();
  // Asked before every close but Cancel: false, after the kit's message,
  // while the focused edit box refuses its text (TEditV::CheckText).
  virtual bool CloseQuery();

  bool event(QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void Build(const platform::DialogTemplate& dialog);
  void CreateItem(const platform::DialogItem& item, const std::string& faceName);
  KitControl* KitItem(int id) const;
  TButtonWS* FirstDefaultButton() const;
  bool ActOnAltKey(char32_t key);

  platform::ResourceName resName_;
  bool freeOnClose_ = false;
  int helpContext_ = 0;
  int pixelsPerInch_ = 96;
  int fontSize_ = 9;
  QPointer<QWidget> activeControl_;
  bool shown_ = false;
};

}  // namespace framecalc::kernel
