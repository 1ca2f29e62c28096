#include "framecalc/kernel/ui/kit_edit.h"

#include <QFocusEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <utility>

#include "framecalc/kernel/float_text.h"
#include "platform/qt/qt_text.h"

namespace framecalc::kernel {
namespace {

// The inner line of a TEditV.
class EditLine final : public QLineEdit {
 public:
  // The box can lose the focus while its TEditV is being destroyed; the
  // TEditV detaches it first so that nothing reports to a half-gone owner.
  void Detach() { owner_ = nullptr; }
  explicit EditLine(TEditV* owner) : QLineEdit(owner), owner_(owner) {}

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    if (!owner_) return QLineEdit::keyPressEvent(event);
    if (event->key() == Qt::Key_Escape) {
      event->ignore();
      return;
    }
    const bool character = !event->text().isEmpty() && event->key() != Qt::Key_Delete;
    const TEditV::KeyState before = owner_->CurrentKeyState();
    QLineEdit::keyPressEvent(event);
    if (character) owner_->AfterCharacter(before);
  }
  void focusInEvent(QFocusEvent* event) override {
    QLineEdit::focusInEvent(event);
    if (owner_) owner_->FocusEntered(event->reason());
  }
  void focusOutEvent(QFocusEvent* event) override {
    if (!owner_ || owner_->FocusLeaving(event->reason())) QLineEdit::focusOutEvent(event);
  }

 private:
  TEditV* owner_;
};

// The inner box of a multi-line TEditV. Enter goes to the dialog unless the
// edit wants it.
class EditMemo final : public QPlainTextEdit {
 public:
  // The box can lose the focus while its TEditV is being destroyed; the
  // TEditV detaches it first so that nothing reports to a half-gone owner.
  void Detach() { owner_ = nullptr; }
  explicit EditMemo(TEditV* owner) : QPlainTextEdit(owner), owner_(owner) {
    setTabChangesFocus(true);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
  }

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    if (!owner_) return QPlainTextEdit::keyPressEvent(event);
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (event->key() == Qt::Key_Escape || (enter && !owner_->WantsReturn())) {
      event->ignore();
      return;
    }
    const bool character = !event->text().isEmpty() && event->key() != Qt::Key_Delete;
    const TEditV::KeyState before = owner_->CurrentKeyState();
    QPlainTextEdit::keyPressEvent(event);
    if (character) owner_->AfterCharacter(before);
  }
  void focusInEvent(QFocusEvent* event) override {
    QPlainTextEdit::focusInEvent(event);
    if (owner_) owner_->FocusEntered(event->reason());
  }
  void focusOutEvent(QFocusEvent* event) override {
    if (!owner_ || owner_->FocusLeaving(event->reason())) QPlainTextEdit::focusOutEvent(event);
  }

 private:
  TEditV* owner_;
};

}  // namespace

KitControl* KitControlOf(QObject* object) {
  if (auto* kit = dynamic_cast<KitControl*>(object)) return kit;
  // The inner widgets of an edit box.
  if (object && (dynamic_cast<EditLine*>(object) || dynamic_cast<EditMemo*>(object))) {
    return dynamic_cast<KitControl*>(object->parent());
  }
  return nullptr;
}

// ---- TEditV ----

TEditV::TEditV(QWidget* parent) : QWidget(parent) {
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  setFocusPolicy(Qt::NoFocus);
  Install(new EditLine(this), {});
}

TEditV::~TEditV() {
  if (auto* line = dynamic_cast<EditLine*>(line_)) line->Detach();
  if (auto* memo = dynamic_cast<EditMemo*>(memo_)) memo->Detach();
}

QWidget* TEditV::Input() const {
  if (memo_) return memo_;
  return line_;
}

void TEditV::Install(QWidget* input, const QString& text) {
  QWidget* old = Input();
  line_ = dynamic_cast<QLineEdit*>(input);
  memo_ = dynamic_cast<QPlainTextEdit*>(input);
  input->setFocusPolicy(Qt::StrongFocus);
  layout()->addWidget(input);
  setFocusProxy(input);
  SetQText(text);
  if (line_) connect(line_, &QLineEdit::textChanged, this, [this] { Notify(kEnChange); });
  if (memo_) connect(memo_, &QPlainTextEdit::textChanged, this, [this] { Notify(kEnChange); });
  if (old) {
    QWidget::setTabOrder(old, input);
    delete old;
  }
}

void TEditV::SetMultiLine(bool multiLine) {
  if (multiLine == IsMultiLine()) return;
  const QString text = QText();
  const bool hadFocus = Input()->hasFocus();
  if (multiLine) {
    Install(new EditMemo(this), text);
  } else {
    Install(new EditLine(this), text);
  }
  if (hadFocus) Input()->setFocus();
}

QString TEditV::QText() const { return line_ ? line_->text() : memo_->toPlainText(); }

void TEditV::SetQText(const QString& text) {
  if (line_) {
    line_->setText(text);
    // A box the user is not in shows the beginning of a long text.
    if (!line_->hasFocus()) line_->setCursorPosition(0);
  } else if (memo_->toPlainText() != text) {
    memo_->setPlainText(text);
  }
}

std::string TEditV::Text() const { return platform::ToUtf8(QText()); }
void TEditV::SetText(std::string_view text) {
  // What the program writes is the value a refused text gives way to.
  kept_ = platform::ToQString(text);
  SetQText(kept_);
}

void TEditV::SetValidator(std::unique_ptr<TValidator> validator) {
  validator_ = std::move(validator);
  if (validator_) validator_->SetEdit(this);
}

void TEditV::SetSelection(int start, int length) {
  const int size = static_cast<int>(QText().size());
  start = std::clamp(start, 0, size);
  const int end = length < 0 ? size : std::clamp(start + length, start, size);
  if (line_) {
    line_->setSelection(start, end - start);
  } else {
    QTextCursor cursor = memo_->textCursor();
    cursor.setPosition(start);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    memo_->setTextCursor(cursor);
  }
}

void TEditV::SetFocus() { Input()->setFocus(Qt::OtherFocusReason); }

TEditV::KeyState TEditV::CurrentKeyState() const {
  KeyState state{QText(), 0, 0};
  if (line_) {
    if (line_->hasSelectedText()) {
      state.selectionStart = line_->selectionStart();
      state.selectionLength = static_cast<int>(line_->selectedText().size());
    } else {
      state.selectionStart = line_->cursorPosition();
    }
  } else {
    const QTextCursor cursor = memo_->textCursor();
    state.selectionStart = cursor.selectionStart();
    state.selectionLength = cursor.selectionEnd() - cursor.selectionStart();
  }
  return state;
}

void TEditV::AfterCharacter(const KeyState& before) {
  if (!validator_) return;
  std::string text = Text();
  if (validator_->ValidInput(text, false)) {
    const QString accepted = platform::ToQString(text);
    const QString typed = QText();
    if (accepted != typed) {
      const int cursor = line_ ? line_->cursorPosition() : memo_->textCursor().position();
      SetQText(accepted);
      SetSelection(cursor + static_cast<int>(accepted.size() - typed.size()), 0);
    }
    return;
  }
  ValidatorBeep();
  SetQText(before.text);
  SetSelection(before.selectionStart, before.selectionLength);
}

bool TEditV::FocusLeaving(Qt::FocusReason reason) {
  // Another window taking over, or this one closing, is no leaving of the box.
  if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason || !window()->isVisible()) return true;
  if (!checking_ && !CheckText()) return false;
  Notify(kEnKillFocus);
  return true;
}

bool TEditV::CheckText() {
  if (checking_ || !isEnabled()) return true;
  const std::string text = Text();
  if (validator_) {
    if (validator_->ValidText(text)) return true;
  } else if (!holdsNumber_ || text.empty() || IsFloatText(text)) {
    return true;
  }
  checking_ = true;
  // The refused text gives way to the value the box had, with the focus
  // back in the box, so that the dialog hears of it as of the user's own
  // change; then the message says why.
  Input()->setFocus(Qt::OtherFocusReason);
  if (QText() != kept_) {
    const QString old = kept_;
    SetQText(old);
  }
  SetSelection(0, -1);
  if (validator_) {
    validator_->ShowError();
  } else {
    // A number box says what a number validator says of a wrong character.
    TFilterValidator numbers(std::string_view("+,-.0123456789Ee"));
    numbers.SetEdit(this);
    numbers.ShowError();
  }
  Input()->setFocus(Qt::OtherFocusReason);
  checking_ = false;
  return false;
}

void TEditV::FocusEntered(Qt::FocusReason reason) {
  if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason || checking_) return;
  kept_ = QText();
  Notify(kEnSetFocus);
}

}  // namespace framecalc::kernel
