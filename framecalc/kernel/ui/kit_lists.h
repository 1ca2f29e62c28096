#pragma once
// The dialog kit's list box and drop-down list.
#include <QComboBox>
#include <QListWidget>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "framecalc/kernel/res_dialog_logic.h"
#include "framecalc/kernel/ui/kit_control.h"

namespace framecalc::kernel {

// Notifies (only with kLbsNotify in its extra style) kLbnSelChange on a
// user's selection, kLbnDblClk, kLbnSetFocus and kLbnKillFocus.
class TListBoxWS : public QListWidget, public KitControl {
  Q_OBJECT

 public:
  explicit TListBoxWS(QWidget* parent = nullptr);
  KitControlKind Kind() const override { return KitControlKind::ListBox; }

  bool IsMultiSelect() const;
  void SetMultiSelect(bool multi);
  // Tab stops in dialog units of the list's font (a quarter of its mean
  // character width); lines with tabs are drawn in columns when the list
  // has kLbsUseTabStops. One stop repeats; none gives a stop every 32 units.
  void SetTabStops(std::vector<int> dialogUnits);
  // Pixel positions of the first `count` tab stops.
  std::vector<int> TabStopPixels(int count) const;

  // The item operations; they do not notify the parent.
  int AddString(std::string_view text);
  std::vector<std::string> Strings() const;
  int Selection() const;  // -1 for none; the current item of a multi-select list
  void SetSelection(int index);
  std::vector<int> Selections() const;
  void SetSelected(int index, bool selected);
  std::intptr_t Data(int index) const;
  void SetData(int index, std::intptr_t data);
  void ClearStrings();

 protected:
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  void NotifyList(int code);

  std::vector<int> tabStops_;
  int quiet_ = 0;
};

// A drop-down list. Notifies kCbnSelChange on a user's choice, kCbnDropDown,
// kCbnCloseUp, kCbnSetFocus and kCbnKillFocus.
class TComboBoxWS : public QComboBox, public KitControl {
  Q_OBJECT

 public:
  explicit TComboBoxWS(QWidget* parent = nullptr);
  KitControlKind Kind() const override { return KitControlKind::ComboBox; }
  std::string Text() const override;
  void SetText(std::string_view text) override;

  int AddString(std::string_view text);
  std::vector<std::string> Strings() const;
  std::intptr_t Data(int index) const;
  void SetData(int index, std::intptr_t data);

  void showPopup() override;
  void hidePopup() override;

 protected:
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
};

}  // namespace framecalc::kernel
