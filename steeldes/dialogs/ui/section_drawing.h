#pragma once
// The working section's drawing in the design dialog: the section as the
// section windows draw it, the walls the current page checks hatched and
// numbered, a frame while it has the focus. A double click (or Enter) opens
// the section editors; Tab leaves for the dialog's controls; Escape closes
// the dialog.
#include "framecalc/sections/ui/section_windows.h"

namespace steeldes {

class TDialogStal;

class TRysPrzek : public framecalc::sections::TOknoPrzekZM {
  Q_OBJECT

 public:
  TRysPrzek(TDialogStal& dialog, int endSection, int startSection);

  bool HasFocus = false;
  void SetSections(int start, int end);

  void PaintWindow(platform::Dc& dc) override;
  bool KeyDown(int key, Qt::KeyboardModifiers mods) override;

 protected:
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  TDialogStal& dialog_;
};

}  // namespace steeldes
