/*
 * Computes the paper size, map mode and extents for exporting a drawing at 1:S, without drawing
 * anything itself.
 */
#include "timbdesold/pages/drawing_export.h"

#include <algorithm>
#include <cmath>

namespace timbdesold::pages {

DrawingExportMapping MapDrawingExport(double xmin, double xmax, double ymin, double ymax, double scale,
                                      bool wordProcessor) {
  // Keeps the divisions below defined; the margin of S world units is then 1 mm on paper.
  scale = std::max(1.0, scale);
  DrawingExportMapping m;
  const double w = (xmax - xmin + 2 * scale) / scale, h = (ymax - ymin + 2 * scale) / scale;
  // Tested before rounding and cutting, so 320.4 mm counts as large though its stored width is
  // 320.
  const bool large = w > kExportPaperLimitMm || h > kExportPaperLimitMm;
  m.MapMode = wordProcessor ? kMapAnisotropic : large ? kMapLoMetric : kMapHiMetric;
  m.UnitsPerMm = large ? 10 : 100;
  m.WidthMm = static_cast<int>(std::min(std::round(w), kExportPaperLimitMm));
  m.HeightMm = static_cast<int>(std::min(std::round(h), kExportPaperLimitMm));
  m.OriginX = xmin - scale;
  m.OriginY = ymax + scale;
  m.WindowExtX = m.UnitsPerMm * m.WidthMm;
  m.WindowExtY = m.UnitsPerMm * m.HeightMm;
  m.PictureExtX = m.WidthMm * 100;
  m.PictureExtY = m.HeightMm * 100;
  return m;
}

}  // namespace timbdesold::pages
