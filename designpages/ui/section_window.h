#pragma once
// The section window of a design dialog: the section as the section
// windows draw it, with a frame while it has the focus. Enter or a double
// click opens the dialog's section editors; Tab leaves for the dialog's
// controls; Escape ends a zoom window, or else closes the dialog.
#include "framecalc/sections/ui/section_windows.h"

class QDialog;

namespace designpages {

class TDesignSectionWindow : public framecalc::sections::TOknoPrzekZM {
  Q_OBJECT

 public:
  TDesignSectionWindow(QDialog& dialog, int startSection, int endSection);

  bool HasFocus = false;
  void SetSections(int start, int end);

  bool KeyDown(int key, Qt::KeyboardModifiers mods) override;

 protected:
  // What Enter and a double click do.
  virtual void OpenSectionEditors() = 0;
  // The frame of the focus, while the window has it.
  void PaintFocusFrame(platform::Dc& dc);

  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  QDialog& dialog_;
};

}  // namespace designpages
