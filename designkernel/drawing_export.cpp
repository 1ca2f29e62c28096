/*
 * Lays a drawing out on paper and carries the export dialog's values to and from the options.
 * ComputeExportMapping works on its arguments alone, while ExportTextsOf and StoreExportSettings
 * form a pair that reads and writes the same option fields.
 */
#include "designkernel/drawing_export.h"

#include <algorithm>
#include <cmath>

#include "framecalc/kernel/float_text.h"

namespace designkernel {

namespace fk = framecalc::kernel;

ExportMapping ComputeExportMapping(double xmin, double xmax, double ymin, double ymax, double scale,
                                   bool wordProcessor) {
  scale = std::max(1.0, scale);
  ExportMapping m;
  // One scale step is 1 mm on paper. A drawing 1000 mm wide at 1:10 becomes 1020 mm, so 102 mm on
  // paper, 10 units per world mm and a window 10200 wide.
  xmin -= scale;
  xmax += scale;
  ymin -= scale;
  ymax += scale;
  const double paperW = (xmax - xmin) / scale;
  const double paperH = (ymax - ymin) / scale;
  const bool large = paperW > kExportMaxPaperMm || paperH > kExportMaxPaperMm;
  m.MapMode = wordProcessor ? kMmAnisotropic : (large ? kMmLoMetric : kMmHiMetric);
  m.UnitsPerMm = large ? 10 : 100;
  m.WidthMm = static_cast<int>(std::min(std::round(paperW), kExportMaxPaperMm));
  m.HeightMm = static_cast<int>(std::min(std::round(paperH), kExportMaxPaperMm));
  m.Scale = m.UnitsPerMm / scale;
  m.OriginX = xmin;
  m.OriginY = ymax;
  m.WindowExtX = m.UnitsPerMm * m.WidthMm;
  m.WindowExtY = m.UnitsPerMm * m.HeightMm;
  m.PictureExtX = m.WidthMm * 100;
  m.PictureExtY = m.HeightMm * 100;
  return m;
}

ExportDialogTexts ExportTextsOf(const fk::Parametry2DModel& options) {
  // The factor is relative to a 3 mm text: 2.5 typed is stored as 0.8333 and shown again as 2.5.
  return {fk::FloatToText(8, 0, options.SkalaEksportu),
          fk::FloatToText(8, 1, std::round(options.wspSkaliEksportu * 30) / 10)};
}

void StoreExportSettings(fk::Parametry2DModel& options, double scaleTyped, double textHeightTyped,
                         bool dimensionLines, bool labels) {
  options.SkalaEksportu = std::round(scaleTyped);
  options.wspSkaliEksportu = std::fabs(textHeightTyped) / 3;
  options.RysLinieWymiar.SetChecked(dimensionLines);
  options.RysOpisy.SetChecked(labels);
}

}  // namespace designkernel
