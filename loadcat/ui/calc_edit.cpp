/*
 * Wraps a line edit and an optional button into one numeric field. The number in value_ is the
 * truth and the text is redrawn from it: leaving the edit runs Commit, which evaluates the text
 * and passes a good result to SetValue, which rounds, redraws and signals. Refused text is
 * overwritten by the last good value. Key presses pass through eventFilter first, so the button
 * can be worked from the keyboard.
 */
#include "loadcat/ui/calc_edit.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>
#include <cmath>

#include "loadcat/calc/eng_calc.h"
#include "loadcat/calc/text_routines.h"

namespace loadcat {

TCalcEdit::TCalcEdit(QWidget* parent) : QWidget(parent), edit_(new QLineEdit(this)), button_(new QToolButton(this)) {
  button_->setText(QStringLiteral("..."));
  button_->hide();
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(0);
  row->addWidget(edit_, 1);
  row->addWidget(button_);
  setFocusProxy(edit_);
  edit_->installEventFilter(this);
  edit_->setAlignment(Qt::AlignRight);
  connect(edit_, &QLineEdit::editingFinished, this, [this] { Commit(); });
  connect(button_, &QToolButton::clicked, this, &TCalcEdit::ButtonClicked);
  Show();
}

void TCalcEdit::SetValue(double v) {
  // With Decimals 2, 2.346 becomes 234.6, rounds to 235 and is stored as 2.35; a negative Decimals
  // keeps the digits as they are.
  if (Decimals >= 0) {
    const double scale = std::pow(10.0, Decimals);
    v = std::round(v * scale) / scale;
  }
  const bool changed = v != value_;
  value_ = v;
  Show();
  if (changed) emit Changed();
}

void TCalcEdit::SetDisplayFormat(const std::string& format) {
  format_ = format;
  Show();
}

void TCalcEdit::SetReadOnly(bool readOnly) {
  edit_->setReadOnly(readOnly);
  button_->setEnabled(!readOnly);
}

void TCalcEdit::SetButtonVisible(bool visible) { button_->setVisible(visible); }

void TCalcEdit::Show() { edit_->setText(QString::fromStdString(FormatDisplay(value_, format_))); }

bool TCalcEdit::Commit() {
  if (edit_->isReadOnly()) return true;
  // The display groups thousands with spaces: they are no part of the value.
  std::string text = edit_->text().toStdString();
  // Untouched text must not be evaluated, or the stored value would lose the digits the display
  // format drops.
  if (text == FormatDisplay(value_, format_)) return true;
  TQelEngCalc calc;
  calc.Calculate(text);
  if (calc.Status != 0) {
    std::string compact;
    for (char c : text)
      if (c != ' ') compact += c;
    calc.Calculate(compact);
  }
  const bool limited = MinValue < MaxValue;
  // Both limits are themselves allowed; equal limits, the default, switch the test off.
  if (calc.Status != 0 || (limited && (calc.Value < MinValue || calc.Value > MaxValue))) {
    QApplication::beep();
    Show();
    return false;
  }
  SetValue(calc.Value);
  return true;
}

bool TCalcEdit::eventFilter(QObject* watched, QEvent* event) {
  if (watched == edit_ && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    emit KeyDown(key->key(), key->modifiers());
    const bool opens = key->key() == Qt::Key_F2 || (key->key() == Qt::Key_Down && (key->modifiers() & Qt::AltModifier));
    if (opens && button_->isVisible() && button_->isEnabled()) {
      emit ButtonClicked();
      // Returning true keeps the key from the line edit.
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace loadcat
