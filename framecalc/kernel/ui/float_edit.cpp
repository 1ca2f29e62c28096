/*
 * Gives number boxes their background colours and checks their value when the focus leaves.
 * Writing text or leaving the box recomputes the background through UpdateColor, while color_
 * keeps the normal one so that it can come back after cream or the disabled look. The derived
 * boxes supply the check and the may-stay-empty rule through virtual methods.
 */
#include "framecalc/kernel/ui/float_edit.h"
#include "platform/qt/qt_text.h"

#include <QApplication>
#include <QFocusEvent>
#include <QPalette>

namespace framecalc::kernel {
namespace {

QColor Cream() {
  // The lowest byte is red, then green, then blue: 0x030201 would give red 1, green 2, blue 3.
  return QColor(kCreamColor & 0xFF, (kCreamColor >> 8) & 0xFF, (kCreamColor >> 16) & 0xFF);
}

}  // namespace

NumericEdit::NumericEdit(QWidget* parent) : QLineEdit(parent) {
  color_ = QApplication::palette().color(QPalette::Active, QPalette::Base);
  ShowColors(color_, QApplication::palette().color(QPalette::Active, QPalette::Text));
}

QColor NumericEdit::ShownColor() const { return palette().color(QPalette::Active, QPalette::Base); }

void NumericEdit::ShowColors(const QColor& background, const QColor& font) {
  QPalette p = palette();
  // All three groups get the same colours, so ShownColor may read just the active one.
  for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    p.setColor(group, QPalette::Base, background);
    p.setColor(group, QPalette::Text, font);
  }
  setPalette(p);
}

void NumericEdit::SetColor(const QColor& color) {
  color_ = color;
  ShowColors(color_, palette().color(QPalette::Active, QPalette::Text));
}

void NumericEdit::SetText(const QString& text) {
  setText(text);
  UpdateColor();
}

void NumericEdit::UpdateColor() {
  const QColor background = ShowsCream(MayStayEmpty(), platform::ToUtf8(text())) ? Cream() : color_;
  ShowColors(background, palette().color(QPalette::Active, QPalette::Text));
}

void NumericEdit::changeEvent(QEvent* event) {
  QLineEdit::changeEvent(event);
  // setPalette in ShowColors sends a change event of its own; returning here for other types
  // prevents endless recursion.
  if (event->type() != QEvent::EnabledChange) return;
  const QColor font = palette().color(QPalette::Active, QPalette::Text);
  if (isEnabled()) {
    ShowColors(color_, font);
  } else {
    // The application's palette is used because ShowColors has overwritten the box's own. color_
    // stays as it is for enabling later.
    const QPalette system = QApplication::palette();
    ShowColors(system.color(QPalette::Active, QPalette::Light), system.color(QPalette::Active, QPalette::WindowText));
  }
}

void NumericEdit::focusOutEvent(QFocusEvent* event) {
  QLineEdit::focusOutEvent(event);
  // Another window taking over (a message box, a menu) is no leaving of the box.
  if (event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason) return;
  // The check may replace the text, so the colour follows it, and Exited comes last so that
  // listeners see the final value.
  DoExit();
  UpdateColor();
  emit Exited();
}

// The start value is set here because logic_ does not exist yet while the base constructor runs.
TFloatEdit::TFloatEdit(QWidget* parent) : NumericEdit(parent) { SetLiczba(0); }

TIntEdit::TIntEdit(QWidget* parent) : NumericEdit(parent) { SetLiczba(0); }

}  // namespace framecalc::kernel
