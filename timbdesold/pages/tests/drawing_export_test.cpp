#include "timbdesold/pages/drawing_export.h"

#include <gtest/gtest.h>

namespace timbdesold::pages {
namespace {

TEST(TimberDrawingExport, UnitsAndTheCutAt320Millimetres) {
  // 1:10, 4000 × 500 mm widened by 10 on each side: 402 × 52 mm, cut to 320.
  const DrawingExportMapping wide = MapDrawingExport(0, 4000, 0, 500, 10, false);
  EXPECT_EQ(wide.MapMode, kMapLoMetric);
  EXPECT_EQ(wide.UnitsPerMm, 10);
  EXPECT_EQ(wide.WidthMm, 320);
  EXPECT_EQ(wide.HeightMm, 52);
  EXPECT_EQ(wide.WindowExtX, 3200);
  EXPECT_EQ(wide.PictureExtX, 32000);
  EXPECT_DOUBLE_EQ(wide.OriginX, -10);
  EXPECT_DOUBLE_EQ(wide.OriginY, 510);

  // Exactly 320 mm stays in 0.01 mm.
  const DrawingExportMapping edge = MapDrawingExport(0, 3180, 0, 100, 10, false);
  EXPECT_EQ(edge.MapMode, kMapHiMetric);
  EXPECT_EQ(edge.UnitsPerMm, 100);
  EXPECT_EQ(edge.WidthMm, 320);

  // The word processor: anisotropic, the units by the same test.
  const DrawingExportMapping word = MapDrawingExport(0, 4000, 0, 500, 10, true);
  EXPECT_EQ(word.MapMode, kMapAnisotropic);
  EXPECT_EQ(word.UnitsPerMm, 10);
  EXPECT_EQ(MapDrawingExport(0, 100, 0, 100, 10, true).UnitsPerMm, 100);
}

}  // namespace
}  // namespace timbdesold::pages
