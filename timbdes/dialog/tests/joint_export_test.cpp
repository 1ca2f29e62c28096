// The joint drawing form's export mappings: hundredths of a millimetre at
// 1:n for the clipboard, twips of a 25.1 mm inch for the word processor.
#include <gtest/gtest.h>

#include "timbdes/dialog/joint_export.h"

namespace timbdes {

using designmodule::TModelBox;
namespace {

TEST(JointExport, AtScaleOneAMillimetreOfTheModelIsAMillimetreOnPaper) {
  const TModelBox box{.XMin = -50, .XMax = 150, .YMax = 80, .YMin = -20};
  const TJointExportMapping m = ClipboardExportMapping(box, 1);
  EXPECT_EQ(m.Scale, 100.0);
  EXPECT_EQ(m.LineScale, 10);
  EXPECT_EQ(m.OriginX, -50.0);
  EXPECT_EQ(m.OriginY, 80.0);
  EXPECT_EQ(m.HmmX, 20000);  // 200 mm
  EXPECT_EQ(m.HmmY, 10000);
  const TJointExportMapping tenth = ClipboardExportMapping(box, 10);
  EXPECT_EQ(tenth.HmmX, 2000);  // 20 mm at 1:10
  EXPECT_EQ(tenth.Scale, 10.0);
}

TEST(JointExport, TheWordProcessorsSizeByItsFormulas) {
  const TModelBox box{.XMin = 0, .XMax = 251, .YMax = 125.5, .YMin = 0};
  const TJointExportMapping m = WordExportMapping(box, 1);
  EXPECT_EQ(m.LineScale, 20);
  EXPECT_DOUBLE_EQ(m.Scale, 1440.0 / 25.1);
  EXPECT_EQ(m.WidthUnits, 2000);  // 251 · 20 / 2.51
  EXPECT_EQ(m.HeightUnits, 1000);
  EXPECT_EQ(m.HmmX, 28800);  // trunc(251 · 144 · 20 / 25.1)
  EXPECT_EQ(m.HmmY, 14400);
  EXPECT_EQ(m.ExtentX, 14400);  // twips
  const TJointExportMapping half = WordExportMapping(box, 2);
  EXPECT_EQ(half.WidthUnits, 1000);
  EXPECT_EQ(half.HmmX, 14400);
}

}  // namespace
}  // namespace timbdes
