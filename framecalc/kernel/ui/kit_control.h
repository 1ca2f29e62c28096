#pragma once
// The dialog kit's common part: KitControl, which every control that
// TResDialog builds from a template item derives from beside its Qt widget,
// holds the item's tag (its id) and the extra style bits the template gave
// it. A control tells its parent window of user actions as the system's
// controls do, by a WM_COMMAND window message carrying its id and a
// notification code.
#include <cstdint>
#include <string>
#include <string_view>

#include "framecalc/kernel/res_dialog_logic.h"

class QWidget;

namespace framecalc::kernel {

// A control's command to its parent: WParam = id | notification code << 16.
inline constexpr int kWmCommand = 0x0111;
constexpr std::intptr_t CommandWParam(int id, int code) {
  return static_cast<std::intptr_t>((static_cast<std::uint32_t>(id) & 0xFFFF) |
                                    ((static_cast<std::uint32_t>(code) & 0xFFFF) << 16));
}
constexpr int CommandId(std::intptr_t wParam) { return static_cast<int>(wParam & 0xFFFF); }
constexpr int CommandCode(std::intptr_t wParam) { return static_cast<int>((wParam >> 16) & 0xFFFF); }

// Notification codes, with the system's values.
inline constexpr int kBnClicked = 0;
inline constexpr int kEnSetFocus = 0x100;
inline constexpr int kEnKillFocus = 0x200;
inline constexpr int kEnChange = 0x300;
inline constexpr int kLbnSelChange = 1;  // list boxes notify only with kLbsNotify
inline constexpr int kLbnDblClk = 2;
inline constexpr int kLbnSetFocus = 4;
inline constexpr int kLbnKillFocus = 5;
inline constexpr int kCbnSelChange = 1;
inline constexpr int kCbnSetFocus = 3;
inline constexpr int kCbnKillFocus = 4;
inline constexpr int kCbnDropDown = 7;
inline constexpr int kCbnCloseUp = 8;

class KitControl {
 public:
  virtual ~KitControl() = default;

  virtual KitControlKind Kind() const = 0;
  // The item id; -1 for items without one.
  int Tag() const { return tag_; }
  void SetTag(int tag) { tag_ = tag; }
  // Window-style bits the template added (multi-line, want-return, ...).
  std::uint32_t ExtraStyle() const { return extraStyle_; }
  void SetExtraStyle(std::uint32_t style) { extraStyle_ = style; }
  // The template's face name, where the builder sets it.
  const std::string& Hint() const { return hint_; }
  void SetHint(std::string hint) { hint_ = std::move(hint); }

  // The control's text in UTF-8: an edit's text, a caption, a combo box's
  // selected item; empty for list boxes, bevels and images.
  virtual std::string Text() const { return {}; }
  // A combo box selects the item of that text; list boxes, bevels and
  // images ignore it.
  virtual void SetText(std::string_view) {}

  QWidget* Widget();
  const QWidget* Widget() const;

 protected:
  // Sends WM_COMMAND (tag, code) to the parent window; items without a
  // positive id send nothing.
  void Notify(int code);

 private:
  int tag_ = 0;
  std::uint32_t extraStyle_ = 0;
  std::string hint_;
};

}  // namespace framecalc::kernel
