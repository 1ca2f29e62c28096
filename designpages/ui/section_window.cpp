/*
 * Handles keys, double clicks and focus for a section view inside a dialog. The focus events set
 * HasFocus and ask for a repaint, and PaintFocusFrame reads that flag. KeyDown deals with Tab,
 * Enter and Escape itself and passes other keys to the base class.
 */
#include "designpages/ui/section_window.h"

#include <QDialog>
#include <QKeyEvent>

namespace designpages {

TDesignSectionWindow::TDesignSectionWindow(QDialog& dialog, int startSection, int endSection)
    : TOknoPrzekZM(&dialog, "", startSection, endSection), dialog_(dialog) {
  setObjectName(QStringLiteral("TRysPrzek"));
  setFocusPolicy(Qt::StrongFocus);
}

void TDesignSectionWindow::SetSections(int start, int end) {
  StartSection = start;
  EndSection = end;
}

void TDesignSectionWindow::PaintFocusFrame(platform::Dc& dc) {
  if (!HasFocus) return;
  dc.SaveDC();
  dc.SelectPen(platform::Pen::Solid(1, platform::kBlack));
  // Without a fill the rectangle leaves the section drawn beneath it visible.
  dc.SelectBrush(platform::Brush{platform::BrushStyle::Null});
  dc.Rectangle({0, 0, width(), height()});
  dc.RestoreDC();
}

// The zoom keys are the zoom window's; Tab, Enter and Escape are the dialog's.
bool TDesignSectionWindow::KeyDown(int key, Qt::KeyboardModifiers mods) {
  switch (key) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab: {
      // During zoom window mode Tab is swallowed, so the focus stays here until the mode ends.
      if (ZoomWindowMode) return true;
      // Shift+Tab can arrive as Backtab or as Tab with Shift held; both go backwards.
      QWidget* next = (key == Qt::Key_Backtab || (mods & Qt::ShiftModifier) != 0) ? previousInFocusChain()
                                                                                   : nextInFocusChain();
      if (next != nullptr) next->setFocus(Qt::TabFocusReason);
      return true;
    }
    case Qt::Key_Return:
    case Qt::Key_Enter:
      OpenSectionEditors();
      return true;
    case Qt::Key_Escape:
      if (ZoomWindowMode) {
        EndZoomWindowMode();
        unsetCursor();
        Invalidate();
      } else {
        dialog_.reject();
      }
      return true;
    default:
      // The base class's result is dropped: a key that reaches this point counts as handled either
      // way.
      TOknoPrzekZM::KeyDown(key, mods);
      return true;
  }
}

void TDesignSectionWindow::mouseDoubleClickEvent(QMouseEvent*) { OpenSectionEditors(); }

void TDesignSectionWindow::focusInEvent(QFocusEvent* event) {
  HasFocus = true;
  Invalidate();
  TOknoPrzekZM::focusInEvent(event);
}

void TDesignSectionWindow::focusOutEvent(QFocusEvent* event) {
  HasFocus = false;
  Invalidate();
  TOknoPrzekZM::focusOutEvent(event);
}

}  // namespace designpages
