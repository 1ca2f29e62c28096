/*
 * Supplies the load forms with a decimal key filter, edit and layout helpers and number display.
 * The filter depends on the widget tags set through SetWidgetTag, which are stored as a dynamic
 * property and need no special widget class. The other routines work directly on the widgets they
 * are given and keep no state.
 */
#include "loadcat/forms/ui/form_routines.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QVariant>
#include <QWidget>

#include "framecalc/kernel/float_text.h"
#include "loadcat/calc/text_routines.h"

namespace loadcat {

namespace {

// The offset of an anchor along one axis: digit 1 start, 2 middle, 3 end;
// none for any other digit.
std::optional<int> AnchorOffset(int digit, int size) {
  switch (digit) {
    case 1: return 0;
    case 2: return size / 2;
    case 3: return size;
    default: return std::nullopt;
  }
}

}  // namespace

// Accepts null because the key filter passes in the focus widget, and there may be none.
int WidgetTag(const QWidget* w) { return w != nullptr ? w->property("tag").toInt() : 0; }
void SetWidgetTag(QWidget* w, int tag) { w->setProperty("tag", tag); }

bool DecimalKeyHook::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return QObject::eventFilter(watched, event);
  auto* key = static_cast<QKeyEvent*>(event);
  const bool keypad = (key->modifiers() & Qt::KeypadModifier) != 0;
  const bool mark = key->text() == QStringLiteral(".") || key->text() == QStringLiteral(",");
  // A key that already types the comma passes through. This also ends the recursion, since the
  // comma event sent below comes through an application filter again.
  if (!mark || key->text() == QString(QLatin1Char(kDecimalSeparator))) return QObject::eventFilter(watched, event);
  if (!keypad && (WidgetTag(QApplication::focusWidget()) & kDecimalTagBit) == 0)
    return QObject::eventFilter(watched, event);
  // The same key again, typing the decimal comma.
  QKeyEvent comma(QEvent::KeyPress, Qt::Key_Comma, key->modifiers(), QString(QLatin1Char(kDecimalSeparator)),
                  key->isAutoRepeat(), static_cast<quint16>(key->count()));
  // sendEvent delivers before it returns, so the event may live on the stack. Returning true then
  // drops the original key, which would otherwise be typed as well.
  QApplication::sendEvent(watched, &comma);
  return true;
}

void ReplaceInEditText(const QString& oldText, const QString& newText, QLineEdit* edit) {
  edit->setText(QString::fromStdString(
      ReplaceIgnoringCaseAndBlanks(edit->text().toStdString(), oldText.toStdString(), newText.toStdString())));
}

void EnableGroupControls(QWidget* group, bool enabled) {
  // The search covers nested children too, but the group's own enabled state is left alone.
  for (QWidget* w : group->findChildren<QWidget*>()) w->setEnabled(enabled);
}

// With labelAnchor 23, controlAnchor 21 and dx = -4, the label's right edge ends 4 pixels left of
// the control, both centred vertically. Note that dy comes before dx in the parameters.
void AlignLabelToControl(QWidget* label, const QWidget* control, int labelAnchor, int dy, int dx, int controlAnchor) {
  const QPoint controlOrigin = control->mapToGlobal(QPoint(0, 0));
  const QPoint labelOrigin = label->mapToGlobal(QPoint(0, 0));
  QPoint moved = label->pos();
  const std::optional<int> lx = AnchorOffset(labelAnchor % 10, label->width());
  const std::optional<int> cx = AnchorOffset(controlAnchor % 10, control->width());
  // The difference of two screen points is added to a position in the label's parent, so the two
  // widgets may have different parents. If either digit is invalid, dx is dropped as well.
  if (lx && cx) moved.rx() += controlOrigin.x() + *cx - (labelOrigin.x() + *lx) + dx;
  const std::optional<int> ly = AnchorOffset(labelAnchor / 10 % 10, label->height());
  const std::optional<int> cy = AnchorOffset(controlAnchor / 10 % 10, control->height());
  if (ly && cy) moved.ry() += controlOrigin.y() + *cy - (labelOrigin.y() + *ly) + dy;
  label->move(moved);
}

void SetFormFontSize(QWidget* form, int pointSize) {
  QFont f = form->font();
  f.setPointSize(pointSize);
  form->setFont(f);
  // Sets each child directly, since one with a font size of its own would not follow the form.
  // Call this after the controls exist.
  for (QWidget* w : form->findChildren<QWidget*>()) {
    QFont g = w->font();
    g.setPointSize(pointSize);
    w->setFont(g);
  }
}

QString ShownNumber(double v) {
  // Minus zero compares equal to 0 and is replaced by plain zero here. At 15 digits 0.1 + 0.2
  // shows as 0.3.
  return QString::fromStdString(framecalc::kernel::FormatGeneral(v == 0 ? 0.0 : v, 15, 0));
}

}  // namespace loadcat
