#pragma once
// The dialog kit: the controls TResDialog builds from template items. Each
// is a Qt widget plus KitControl, which holds the item's tag (its id) and
// the extra style bits the template gave it. A control tells its parent
// window of user actions as the system's controls do, by a WM_COMMAND window
// message carrying its id and a notification code.
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QWidget>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framecalc/kernel/res_dialog_logic.h"
#include "framecalc/kernel/validators.h"

class QLineEdit;
class QPainter;
class QPlainTextEdit;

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

// The kit control of a widget, or of the widget inside one (the line of an
// edit box); null for others.
KitControl* KitControlOf(QObject* object);

// Draws a static text's symbol characters in the client rectangle: plain
// runs in the font, Greek letters 2 pixels taller and 2 higher, indices and
// exponents at three quarters of the height, low and high.
void PaintSymbolText(QPainter& painter, const QRect& client, std::string_view text, const QFont& font,
                     KitAlignment alignment, const QColor& color);
// The width and line height of such a text.
QSize SymbolTextSize(std::string_view text, const QFont& font);

// An edit box with an optional validator. A typed character whose text the
// validator refuses beeps and is taken back; a text it rewrites (upper case,
// filled-in literals) is shown rewritten. Leaving the box with a text the
// validator's Check refuses shows its message and keeps the focus.
// Notifies kEnChange, kEnSetFocus and kEnKillFocus.
class TEditV : public QWidget, public KitControl, public ValidatorEditLink {
  Q_OBJECT

 public:
  explicit TEditV(QWidget* parent = nullptr);
  ~TEditV() override;

  KitControlKind Kind() const override { return KitControlKind::Edit; }
  std::string Text() const override;
  void SetText(std::string_view text) override;

  // A multi-line edit keeps its text when switched.
  bool IsMultiLine() const { return memo_ != nullptr; }
  void SetMultiLine(bool multiLine);
  bool WantsReturn() const { return (ExtraStyle() & kEsWantReturn) != 0; }

  // The widget that takes the keys: a QLineEdit, or a QPlainTextEdit when multi-line.
  QWidget* Input() const;
  QLineEdit* LineEdit() const { return line_; }
  QPlainTextEdit* MultiLineEdit() const { return memo_; }

  // Takes the validator (or none); its edit link is this edit.
  void SetValidator(std::unique_ptr<TValidator> validator);
  TValidator* Validator() const { return validator_.get(); }

  // Selects characters [start, start + length); length -1 to the end.
  void SetSelection(int start, int length = -1);

  // The validators' way back into the box.
  void SetFocus() override;

  // A box the dialog fills with numbers (SetItemNumber) and that has no
  // validator refuses a text that is no number when it is left or the
  // dialog is closed by OK.
  bool HoldsNumber() const { return holdsNumber_; }
  void SetHoldsNumber(bool number) { holdsNumber_ = number; }
  // The text the box goes back to when its text is refused: the text it had
  // when it took the focus, or the last one the program wrote.
  const QString& KeptText() const { return kept_; }
  // True when the text is accepted; otherwise shows the kit's message (the
  // validator's own, or the wrong-character one for a number box), puts
  // the kept text back and keeps the focus in the box.
  bool CheckText();

  // The inner widget's hooks into the rules above.
  struct KeyState {
    QString text;
    int selectionStart = 0;
    int selectionLength = 0;
  };
  KeyState CurrentKeyState() const;
  void AfterCharacter(const KeyState& before);
  // False when the focus must stay (the validator refused the text).
  bool FocusLeaving(Qt::FocusReason reason);
  void FocusEntered(Qt::FocusReason reason);

 private:
  void Install(QWidget* input, const QString& text);
  QString QText() const;
  void SetQText(const QString& text);

  QLineEdit* line_ = nullptr;
  QPlainTextEdit* memo_ = nullptr;
  std::unique_ptr<TValidator> validator_;
  bool checking_ = false;
  bool holdsNumber_ = false;
  QString kept_;
};

// Notifies kBnClicked (as do the bit-map button, check box and radio button).
class TButtonWS : public QPushButton, public KitControl {
  Q_OBJECT

 public:
  explicit TButtonWS(QWidget* parent = nullptr);
  KitControlKind Kind() const override { return KitControlKind::Button; }
  std::string Text() const override;
  void SetText(std::string_view text) override;
  // The template's default button, whichever button has the focus now.
  bool Default() const { return default_; }
  void SetDefault(bool isDefault);
  // The button answers Escape (item 2).
  bool Cancel() const { return cancel_; }
  void SetCancel(bool cancel) { cancel_ = cancel; }

 private:
  bool default_ = false;
  bool cancel_ = false;
};

// A push button with a picture.
class TBitBtn : public QPushButton, public KitControl {
  Q_OBJECT

 public:
  explicit TBitBtn(QWidget* parent = nullptr);
  KitControlKind Kind() const override { return KitControlKind::BitButton; }
  std::string Text() const override;
  void SetText(std::string_view text) override;
  void SetPicture(const QPixmap& picture);
};

class TCheckBoxWS : public QCheckBox, public KitControl {
  Q_OBJECT

 public:
  explicit TCheckBoxWS(QWidget* parent = nullptr);
  KitControlKind Kind() const override { return KitControlKind::CheckBox; }
  std::string Text() const override;
  void SetText(std::string_view text) override;
  // 0 unchecked, 1 checked, 2 grayed (set only by the program).
  int State() const;
  void SetState(int state);
  // As a click does, without the click's notification.
  void Toggle() { nextCheckState(); }

 protected:
  // A click never grays: grayed and unchecked go to checked.
  void nextCheckState() override;
};

class TRadioButtonWS : public QRadioButton, public KitControl {
  Q_OBJECT

 public:
  explicit TRadioButtonWS(QWidget* parent = nullptr);
  KitControlKind Kind() const override { return KitControlKind::RadioButton; }
  std::string Text() const override;
  void SetText(std::string_view text) override;
  // Checking unchecks the kit radio buttons directly before and after this
  // one among the parent's children; raises no click.
  void SetChecked(bool checked);

 protected:
  void nextCheckState() override;
};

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

// A static text that fills its rectangle; short texts and texts with symbol
// characters are drawn by the kit (PaintSymbolText). Mouse presses also go
// to the parent.
class TStaticTextWS : public QFrame, public KitControl {
  Q_OBJECT

 public:
  explicit TStaticTextWS(QWidget* parent = nullptr);
  KitControlKind Kind() const override { return KitControlKind::StaticText; }
  std::string Text() const override { return text_; }
  void SetText(std::string_view text) override;

  KitAlignment Alignment() const { return alignment_; }
  void SetAlignment(KitAlignment alignment);
  void SetBorder(bool border);
  // True while the standard static drawing (wrapped, "&" underlined) applies.
  bool SystemDrawn() const { return SystemDrawsStaticText(text_, ExtraStyle()); }
  // Sizes the control to its text (auto-size).
  void FitToText();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  std::string text_;
  KitAlignment alignment_ = KitAlignment::Left;
};

// A raised panel with its text in the middle; mouse presses also go to the parent.
class TPanelWS : public QFrame, public KitControl {
  Q_OBJECT

 public:
  explicit TPanelWS(QWidget* parent = nullptr);
  KitControlKind Kind() const override { return KitControlKind::Panel; }
  std::string Text() const override { return text_; }
  void SetText(std::string_view text) override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  std::string text_;
};

// "BorShade" with visual themes. A title with symbol characters is drawn by
// a kit static over the title's place.
class TGroupBox : public QGroupBox, public KitControl {
  Q_OBJECT

 public:
  explicit TGroupBox(QWidget* parent = nullptr);
  KitControlKind Kind() const override { return KitControlKind::GroupBox; }
  std::string Text() const override { return text_; }
  void SetText(std::string_view text) override;

 protected:
  // A plain etched frame on the dialog's ground, so that the statics inside
  // (which fill their rectangles) do not show as patches.
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void PlaceSymbolTitle();

  std::string text_;
  TStaticTextWS* symbolTitle_ = nullptr;
};

// "BorShade" without visual themes: an etched frame, or a line along the top.
class TBevel : public QWidget, public KitControl {
  Q_OBJECT

 public:
  explicit TBevel(QWidget* parent = nullptr);
  KitControlKind Kind() const override { return KitControlKind::Bevel; }
  bool IsFrame() const { return frame_; }
  void SetFrame(bool frame);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  bool frame_ = true;
};

// A picture at its natural size in the top-left corner, on a transparent ground.
class TImage : public QWidget, public KitControl {
  Q_OBJECT

 public:
  explicit TImage(QWidget* parent = nullptr);
  KitControlKind Kind() const override { return KitControlKind::Image; }
  const QPixmap& Picture() const { return picture_; }
  // A picture without an alpha channel is transparent where it has the
  // colour of its bottom-left pixel.
  void SetPicture(const QPixmap& picture);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QPixmap picture_;
};

}  // namespace framecalc::kernel
