#pragma once
// Base classes of the suite's designed forms (option and tool forms built
// in code): they stay above the application's main form and are minimised
// with it, and TFormKVF gives its controls the dialog font.
#include <QDialog>

#include "platform/qt/window_messages.h"

class QShowEvent;

namespace framecalc::kernel {

// The application's main form, the owner window of every TFormKV (none
// until the main window registers itself).
void SetApplicationMainForm(QWidget* form);
QWidget* ApplicationMainForm();

class TFormKV : public platform::WithWindowMessages<QDialog> {
  Q_OBJECT

 public:
  // The window belongs to the main form when there is one, else to `owner`;
  // the form is deleted with `owner` all the same.
  explicit TFormKV(QWidget* owner = nullptr);
};

class TFormKVF : public TFormKV {
  Q_OBJECT

 public:
  explicit TFormKVF(QWidget* owner = nullptr);

 protected:
  // The first show puts in the dialog font unless it is "MS Sans Serif": the
  // form's font, the face of its labels that had the form's face (labels
  // with a face of their own keep it), and face and size of its buttons,
  // check boxes, radio buttons, group boxes, list boxes and edit boxes.
  // Every show gives those controls and the labels the dialog font's size.
  void showEvent(QShowEvent* event) override;

 private:
  void ApplyDialogFont();
  void ApplyDialogFontSize();

  bool fontApplied_ = false;
};

}  // namespace framecalc::kernel
