#pragma once
// The drawing export's picture mapping and the settings of its dialog,
// without a widget: how a sketch (world units in mm) is laid out on paper
// at the scale 1:S, and how the dialog's texts become the options
// SkalaEksportu, wspSkaliEksportu, RysLinieWymiar and RysOpisy.
#include <cstdint>
#include <string>

#include "framecalc/kernel/parametry2d.h"

namespace designkernel {

// Mapping modes of a metafile picture.
inline constexpr int kMmLoMetric = 2;     // 0.1 mm
inline constexpr int kMmHiMetric = 3;     // 0.01 mm
inline constexpr int kMmAnisotropic = 8;  // for the word processor

inline constexpr double kExportMaxPaperMm = 320;

struct ExportMapping {
  int MapMode = kMmHiMetric;
  int UnitsPerMm = 100;  // u
  int WidthMm = 0;       // w, at most 320
  int HeightMm = 0;      // h
  double Scale = 0;      // world scale u / S (units per world mm)
  double OriginX = 0;    // world corner at the picture's origin: (xmin, ymax) of the widened extent
  double OriginY = 0;
  // Window extent (u × w, u × h) and the picture's extent in 0.01 mm (w × 100, h × 100).
  std::int32_t WindowExtX = 0, WindowExtY = 0;
  std::int32_t PictureExtX = 0, PictureExtY = 0;
  friend bool operator==(const ExportMapping&, const ExportMapping&) = default;
};

// The drawing's extent (world mm) widened by S on each side, laid out at
// 1:S (S at least 1). Above 320 mm on paper it goes in 0.1 mm units, else
// in 0.01 mm; the paper size is cut to 320 mm.
ExportMapping ComputeExportMapping(double xmin, double xmax, double ymin, double ymax, double scale,
                                   bool wordProcessor);

// The dialog's texts as it shows them.
struct ExportDialogTexts {
  std::string Scale;       // item 101: SkalaEksportu, width 8, no decimals
  std::string TextHeight;  // item 110: round(wspSkaliEksportu × 30) / 10 mm, one decimal
};
ExportDialogTexts ExportTextsOf(const framecalc::kernel::Parametry2DModel& options);
// What every button of the dialog stores first: the scale rounded, the text
// factor |height| / 3 and the two check boxes.
void StoreExportSettings(framecalc::kernel::Parametry2DModel& options, double scaleTyped, double textHeightTyped,
                         bool dimensionLines, bool labels);

}  // namespace designkernel
