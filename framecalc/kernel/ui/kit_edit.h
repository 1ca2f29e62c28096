#pragma once
// The dialog kit's edit box.
#include <QString>
#include <QWidget>
#include <memory>
#include <string>
#include <string_view>

#include "framecalc/kernel/res_dialog_logic.h"
#include "framecalc/kernel/ui/kit_control.h"
#include "framecalc/kernel/validators.h"

class QLineEdit;
class QObject;
class QPlainTextEdit;

namespace framecalc::kernel {

// The kit control of a widget, or of the widget inside one (the line of an
// edit box); null for others.
KitControl* KitControlOf(QObject* object);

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

}  // namespace framecalc::kernel
