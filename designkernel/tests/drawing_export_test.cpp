// The drawing export's mapping and settings without a window.
#include "designkernel/drawing_export.h"

#include <gtest/gtest.h>

namespace designkernel {
namespace {

namespace fk = framecalc::kernel;

TEST(ExportMapping, ModeUnitsAndPaperSize) {
  struct Case {
    double width, height, scale;
    bool word;
    int mode, u, w, h;
  } cases[] = {
      // 4000 mm at 1:10: (4000 + 20) / 10 = 402 > 320 → 0.1 mm units, clamped to 320 mm.
      {4000, 500, 10, false, kMmLoMetric, 10, 320, 52},
      {4000, 500, 10, true, kMmAnisotropic, 10, 320, 52},
      // 1000 × 600 at 1:10: 102 × 62 mm in 0.01 mm units.
      {1000, 600, 10, false, kMmHiMetric, 100, 102, 62},
      {1000, 600, 10, true, kMmAnisotropic, 100, 102, 62},
      // Exactly 320 mm is not above it.
      {3180, 100, 10, false, kMmHiMetric, 100, 320, 12},
      {100, 3200, 10, false, kMmLoMetric, 10, 12, 320},
  };
  for (const Case& c : cases) {
    const ExportMapping m = ComputeExportMapping(-c.width / 2, c.width / 2, 0, c.height, c.scale, c.word);
    EXPECT_EQ(m.MapMode, c.mode) << c.width << " " << c.word;
    EXPECT_EQ(m.UnitsPerMm, c.u) << c.width;
    EXPECT_EQ(m.WidthMm, c.w) << c.width;
    EXPECT_EQ(m.HeightMm, c.h) << c.width;
    EXPECT_EQ(m.WindowExtX, c.u * c.w);
    EXPECT_EQ(m.PictureExtY, c.h * 100);
    EXPECT_DOUBLE_EQ(m.Scale, c.u / c.scale);
    EXPECT_DOUBLE_EQ(m.OriginX, -c.width / 2 - c.scale);  // the widened extent's corner (xmin, ymax)
    EXPECT_DOUBLE_EQ(m.OriginY, c.height + c.scale);
  }
}

TEST(ExportMapping, UnitsAndTheCutAt320Millimetres) {
  // 1:10, 4000 × 500 mm widened by 10 on each side: 402 × 52 mm, cut to 320.
  const ExportMapping wide = ComputeExportMapping(0, 4000, 0, 500, 10, false);
  EXPECT_EQ(wide.MapMode, kMmLoMetric);
  EXPECT_EQ(wide.UnitsPerMm, 10);
  EXPECT_EQ(wide.WidthMm, 320);
  EXPECT_EQ(wide.HeightMm, 52);
  EXPECT_EQ(wide.WindowExtX, 3200);
  EXPECT_EQ(wide.PictureExtX, 32000);
  EXPECT_DOUBLE_EQ(wide.OriginX, -10);
  EXPECT_DOUBLE_EQ(wide.OriginY, 510);

  // Exactly 320 mm stays in 0.01 mm.
  const ExportMapping edge = ComputeExportMapping(0, 3180, 0, 100, 10, false);
  EXPECT_EQ(edge.MapMode, kMmHiMetric);
  EXPECT_EQ(edge.UnitsPerMm, 100);
  EXPECT_EQ(edge.WidthMm, 320);

  // The word processor: anisotropic, the units by the same test.
  const ExportMapping word = ComputeExportMapping(0, 4000, 0, 500, 10, true);
  EXPECT_EQ(word.MapMode, kMmAnisotropic);
  EXPECT_EQ(word.UnitsPerMm, 10);
  EXPECT_EQ(ComputeExportMapping(0, 100, 0, 100, 10, true).UnitsPerMm, 100);
}

TEST(ExportSettings, TextHeightIsStoredAsAFactorAndShownAgain) {
  fk::Parametry2DModel options;
  StoreExportSettings(options, 12.6, 4.5, false, true);
  EXPECT_DOUBLE_EQ(options.SkalaEksportu, 13);
  EXPECT_DOUBLE_EQ(options.wspSkaliEksportu, 1.5);
  EXPECT_FALSE(options.RysLinieWymiar.Checked());
  EXPECT_TRUE(options.RysOpisy.Checked());
  const ExportDialogTexts texts = ExportTextsOf(options);
  EXPECT_EQ(texts.TextHeight, "4,5");
  EXPECT_EQ(texts.Scale, "13");
  StoreExportSettings(options, 10, -6, true, true);  // a negative height counts by its size
  EXPECT_DOUBLE_EQ(options.wspSkaliEksportu, 2.0);
  EXPECT_EQ(ExportTextsOf(fk::Parametry2DModel{}).TextHeight, "3,0");  // the default factor 1
}

}  // namespace
}  // namespace designkernel
