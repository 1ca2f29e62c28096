/*
 * Paints the section's ordinary drawing and lays marks over the walls that the dialog's current
 * page checks. The page number picks one of three wall lists in the engine state, and a wall is
 * hatched and numbered if it gets a colour. Nothing is kept between paints, so marks follow page
 * and check.
 */
#include "steeldes/dialog/ui/section_drawing.h"

#include <cmath>

#include "framecalc/kernel/parametry2d.h"
#include "framecalc/kernel/world_mapping.h"
#include "steeldes/checks/wall_model.h"
#include "steeldes/dialog/section_marks.h"
#include "steeldes/dialog/ui/dialog_stal.h"

namespace steeldes {

namespace fk = framecalc::kernel;

// The base takes the start section first, this constructor the end section.
TRysPrzek::TRysPrzek(TDialogStal& dialog, int endSection, int startSection)
    : designpages::TDesignSectionWindow(dialog, startSection, endSection), dialog_(dialog) {}

void TRysPrzek::PaintWindow(platform::Dc& dc) {
  TOknoPrzekZM::PaintWindow(dc);
  PaintFocusFrame(dc);
  PrepareDC(dc);
  const MarkedWalls marked = WallsMarkedOnPage(dialog_.CurrentPageNumber());
  if (marked == MarkedWalls::kNone) return;
  const CheckData& data = dialog_.Data();
  const EngineState& engine = EngineOf(data);
  const double lineScale = Zoom * SizeFactor;
  const auto fontHeight = fk::ZoomFontSize(fk::Parametry2D().HNumWym, lineScale);
  const auto lineWidth = static_cast<std::int32_t>(std::lround(lineScale));
  int number = 0;
  const auto mark = [&](const designkernel::TScianka& wall) {
    // Counted before the colour test, so an unmarked wall still uses up its number.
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

void TRysPrzek::OpenSectionEditors() { dialog_.EditSections(); }

framecalc::sections::TPrzekroj* TRysPrzek::VaryingSection() const { return dialog_.WorkingSection(); }

}  // namespace steeldes
