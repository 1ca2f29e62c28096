/*
 * Draws the working section and lays marks over the walls that the dialog's current page checks.
 * PaintWindow lets the base window draw first, then picks the wall list by page and takes colours
 * from the dialog's data. Keys and double clicks are split between the dialog and the base zoom
 * window, depending on whether a zoom rectangle is being chosen. The focus events keep HasFocus
 * current and ask for a repaint, which draws or drops the frame.
 */
#include "steeldes/dialogs/ui/section_drawing.h"

#include <QKeyEvent>
#include <cmath>

#include "framecalc/kernel/parametry2d.h"
#include "framecalc/kernel/world_mapping.h"
#include "steeldes/check/wall_model.h"
#include "steeldes/dialogs/section_marks.h"
#include "steeldes/dialogs/ui/dialog_stal.h"

namespace steeldes {

namespace fk = framecalc::kernel;

// The end section comes first here but second in the base constructor; both are int, so a swapped
// call would still compile.
TRysPrzek::TRysPrzek(TDialogStal& dialog, int endSection, int startSection)
    : TOknoPrzekZM(&dialog, "", startSection, endSection), dialog_(dialog) {
  setObjectName(QStringLiteral("TRysPrzek"));
  setFocusPolicy(Qt::StrongFocus);
}

// Stores the numbers without asking for a repaint.
void TRysPrzek::SetSections(int start, int end) {
  StartSection = start;
  EndSection = end;
}

void TRysPrzek::PaintWindow(platform::Dc& dc) {
  TOknoPrzekZM::PaintWindow(dc);
  if (HasFocus) {
    dc.SaveDC();
    dc.SelectPen(platform::Pen::Solid(1, platform::kBlack));
    // The null brush keeps the frame from filling over the section already drawn.
    dc.SelectBrush(platform::Brush{platform::BrushStyle::Null});
    dc.Rectangle({0, 0, width(), height()});
    dc.RestoreDC();
  }
  PrepareDC(dc);
  const MarkedWalls marked = WallsMarkedOnPage(dialog_.CurrentPageNumber());
  if (marked == MarkedWalls::kNone) return;
  const EngineState& engine = Engine();
  const CheckData& data = dialog_.Data();
  const double lineScale = Zoom * SizeFactor;
  const auto fontHeight = fk::ZoomFontSize(fk::Parametry2D().HNumWym, lineScale);
  const auto lineWidth = static_cast<std::int32_t>(std::lround(lineScale));
  int number = 0;
  const auto mark = [&](const designkernel::TScianka& wall) {
    // Counted before the colour test, so a wall without a mark still uses up its number: if the
    // second has no colour, the labels read 1 and 3. Null entries in the lists are skipped
    // uncounted.
    ++number;
    const auto colour = WallMarkColour(marked, wall, data.BendsX != 0, data.BendsY != 0);
    if (!colour) return;
    DrawSectionWalls(wall, dc, *colour, 0, lineWidth);
    DrawSectionLabels(wall, dc, *colour, 0, number, fontHeight, lineScale);
  };
  if (marked == MarkedWalls::kLocalStability) {
    for (const auto& wall : engine.WallModel)
      if (wall) mark(*wall);
  } else if (marked == MarkedWalls::kShear) {
    for (const auto& wall : engine.ShearWallModel)
      if (wall) mark(*wall);
  } else {
    for (const auto& web : engine.WebList)
      if (web) mark(*web);
  }
}

// The zoom keys are the zoom window's; Tab, Enter and Escape are the dialog's.
bool TRysPrzek::KeyDown(int key, Qt::KeyboardModifiers mods) {
  switch (key) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab: {
      // Tab is swallowed while a zoom rectangle is being chosen, so the focus stays here until
      // that mode ends.
      if (ZoomWindowMode) return true;
      QWidget* next = (key == Qt::Key_Backtab || (mods & Qt::ShiftModifier) != 0) ? previousInFocusChain()
                                                                                   : nextInFocusChain();
      if (next != nullptr) next->setFocus(Qt::TabFocusReason);
      return true;
    }
    case Qt::Key_Return:
    case Qt::Key_Enter:
      dialog_.EditSections();
      return true;
    case Qt::Key_Escape:
      // The first Escape leaves the zoom mode; the dialog closes only when that mode is off.
      if (ZoomWindowMode) {
        EndZoomWindowMode();
        unsetCursor();
        Invalidate();
      } else {
        dialog_.reject();
      }
      return true;
    default:
      // The base class's answer is dropped: each key counts as handled here.
      TOknoPrzekZM::KeyDown(key, mods);
      return true;
  }
}

void TRysPrzek::mouseDoubleClickEvent(QMouseEvent*) { dialog_.EditSections(); }

void TRysPrzek::focusInEvent(QFocusEvent* event) {
  HasFocus = true;
  Invalidate();
  TOknoPrzekZM::focusInEvent(event);
}

void TRysPrzek::focusOutEvent(QFocusEvent* event) {
  HasFocus = false;
  Invalidate();
  TOknoPrzekZM::focusOutEvent(event);
}

}  // namespace steeldes
