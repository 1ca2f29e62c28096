#pragma once
// Keyboard, layout and number routines of the load forms.
#include <QObject>
#include <QString>

class QWidget;
class QLineEdit;

namespace loadcat {

// The tag bit that lets "." and "," type the decimal separator.
inline constexpr int kDecimalTagBit = 0x40;
// A widget's tag: its "tag" property (0 when unset).
int WidgetTag(const QWidget* w);
void SetWidgetTag(QWidget* w, int tag);

// The keyboard hook as an application event filter: the keypad's decimal
// key always types the decimal comma; "." and "," do so only in a control
// whose tag has bit 0x40.
class DecimalKeyHook : public QObject {
  Q_OBJECT
 public:
  using QObject::QObject;
  bool eventFilter(QObject* watched, QEvent* event) override;
};

// Replaces `oldText` in the edit's text (ignoring case and blanks), or sets
// the text to `newText` when the fragment is not there.
void ReplaceInEditText(const QString& oldText, const QString& newText, QLineEdit* edit);
// Enables or disables every control inside the group box.
void EnableGroupControls(QWidget* group, bool enabled);
// Moves `label` so that its anchor lies on the control's anchor, then by
// dx, dy. Anchor codes: units horizontal (1 left, 2 centre, 3 right), tens
// vertical (1 top, 2 middle, 3 bottom); a coordinate moves only when both
// codes give a digit for it. Compared in screen coordinates.
void AlignLabelToControl(QWidget* label, const QWidget* control, int labelAnchor, int dy, int dx, int controlAnchor);
// The form's font size and that of every control inside it.
void SetFormFontSize(QWidget* form, int pointSize);

// A stored number as the forms and the grid show it: the shortest text of
// at most 15 significant digits, so that the last bits of a sum show no
// noise, and never "-0".
QString ShownNumber(double v);

}  // namespace loadcat
