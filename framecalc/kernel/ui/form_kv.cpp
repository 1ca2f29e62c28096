/*
 * Ties forms to the application's main form and gives their controls the dialog font. A form takes
 * the registered main form as parent when it is built, so the main form must be registered before.
 * On showing, TFormKVF walks the form's own controls, setting faces once and sizes each time.
 */
#include "framecalc/kernel/ui/form_kv.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPointer>
#include <QShowEvent>
#include <QTextEdit>
#include <vector>

#include "framecalc/kernel/dialog_font.h"
#include "framecalc/kernel/ui/dialog_font_qt.h"

namespace framecalc::kernel {
namespace {

// The QPointer turns null when the main form is deleted, so later forms fall back to their owner
// instead of a dangling pointer.
QPointer<QWidget>& MainForm() {
  static QPointer<QWidget> form;
  return form;
}

// A control's own insides (a spin box's line, a list's scroll bars) are not
// controls of the form.
bool IsControl(const QWidget* w) {
  // Group boxes are missing here on purpose of the walk in FormControls: buttons inside one still
  // count as the form's.
  return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QComboBox*>(w) ||
         qobject_cast<const QAbstractSpinBox*>(w) || qobject_cast<const QAbstractScrollArea*>(w) ||
         qobject_cast<const QLineEdit*>(w) || qobject_cast<const QLabel*>(w);
}

std::vector<QWidget*> FormControls(QWidget* form) {
  std::vector<QWidget*> out;
  for (QWidget* w : form->findChildren<QWidget*>()) {
    if (w->isWindow()) continue;
    bool inner = false;
    // Checks every ancestor up to the form. The line edit in a spin box is left out; a button in a
    // group box stays in.
    for (QWidget* p = w->parentWidget(); p && p != form; p = p->parentWidget()) {
      if (IsControl(p) || p->isWindow()) inner = true;
    }
    if (!inner) out.push_back(w);
  }
  return out;
}

bool IsLabel(const QWidget* w) { return qobject_cast<const QLabel*>(w) != nullptr; }

// Buttons, check boxes, radio buttons, group boxes (and radio groups), list
// boxes and edit boxes.
bool TakesDialogFont(const QWidget* w) {
  return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QGroupBox*>(w) ||
         qobject_cast<const QListView*>(w) || qobject_cast<const QLineEdit*>(w);
}

}  // namespace

void SetApplicationMainForm(QWidget* form) { MainForm() = form; }
QWidget* ApplicationMainForm() { return MainForm(); }

TFormKV::TFormKV(QWidget* owner)
    : WithWindowMessages<QDialog>(ApplicationMainForm() ? ApplicationMainForm() : owner) {
  // Qt deletes a form with its parent. When the main form took that place, the owner's end must be
  // handled separately; deleteLater waits for the event loop.
  if (owner && owner != parentWidget()) connect(owner, &QObject::destroyed, this, &QObject::deleteLater);
}

TFormKVF::TFormKVF(QWidget* owner) : TFormKV(owner) {}

void TFormKVF::showEvent(QShowEvent* event) {
  if (!fontApplied_) {
    // A second pass would compare labels with the dialog face, as the form's font has been
    // replaced by then.
    fontApplied_ = true;
    ApplyDialogFont();
  }
  ApplyDialogFontSize();
  TFormKV::showEvent(event);
}

void TFormKVF::ApplyDialogFont() {
  if (DialogFontName() == kMsSansSerif) return;
  // Must be read before setFont, which replaces the face that labels are compared with.
  const QString formFace = font().family();
  const QFont dialogFont = DialogQFont();
  setFont(dialogFont);
  for (QWidget* w : FormControls(this)) {
    if (!IsLabel(w) && !TakesDialogFont(w)) continue;
    // Starting from the control's own font keeps its other traits, such as bold or italic.
    QFont f = w->font();
    // Labels that inherit the form's font already got the new face through setFont; this test
    // catches those with an explicit font of the old face.
    if (!IsLabel(w) || f.family() == formFace) f.setFamily(dialogFont.family());
    f.setPointSize(DialogFontSize());
    w->setFont(f);
  }
}

void TFormKVF::ApplyDialogFontSize() {
  // Without a positive size the controls keep their own.
  if (DialogFontSize() <= 0) return;
  for (QWidget* w : FormControls(this)) {
    if (!IsLabel(w) && !TakesDialogFont(w)) continue;
    QFont f = w->font();
    f.setPointSize(DialogFontSize());
    w->setFont(f);
  }
}

}  // namespace framecalc::kernel
