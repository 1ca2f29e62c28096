#pragma once
// The joint drawing's export: how the drawing (world units in mm) is laid
// out on paper at the scale 1:S. Above 320 mm on paper it goes in 0.1 mm
// units, else in 0.01 mm; the paper size is cut to 320 mm; the word
// processor takes an anisotropic picture.
#include <cstdint>

namespace timbdesold::pages {

inline constexpr int kMapLoMetric = 2;
inline constexpr int kMapHiMetric = 3;
inline constexpr int kMapAnisotropic = 8;
inline constexpr double kExportPaperLimitMm = 320;

struct DrawingExportMapping {
  int MapMode = kMapHiMetric;
  int UnitsPerMm = 100;
  int WidthMm = 0, HeightMm = 0;  // at most 320
  double OriginX = 0, OriginY = 0;  // world (xmin, ymax) of the widened extent
  std::int32_t WindowExtX = 0, WindowExtY = 0;
  std::int32_t PictureExtX = 0, PictureExtY = 0;  // 0.01 mm
};

// The extent widened by S on every side, at 1:S (S at least 1).
DrawingExportMapping MapDrawingExport(double xmin, double xmax, double ymin, double ymax, double scale,
                                      bool wordProcessor);

}  // namespace timbdesold::pages
