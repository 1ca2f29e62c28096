// concdesold's cross-sections of the drawing sheet: letters by position,
// the fonts scaled by the sheet and the text factor, and the places of the
// mark and of the bar labels.
#include "concdesold/panels/drawing_sheet84.h"

#include <gtest/gtest.h>

namespace concdesold {
namespace {

TEST(DrawingSheet84, PositionsOutsideTheBarUseUpTheirLetter) {
  const std::vector<SheetCrossSection> s = SheetCrossSections("0,5  7 3.0 -1 6", 6);
  ASSERT_EQ(s.size(), 3u);
  EXPECT_EQ(s[0].Letter, 'A');
  EXPECT_DOUBLE_EQ(s[0].X, 0.5);
  EXPECT_EQ(s[1].Letter, 'C');  // 7 m lies past the bar: 'B' is used up
  EXPECT_DOUBLE_EQ(s[1].X, 3.0);
  EXPECT_EQ(s[2].Letter, 'E');
  EXPECT_TRUE(SheetCrossSections("", 6).empty());
  EXPECT_EQ(SectionMarkText('C'), "C-C");
}

TEST(DrawingSheet84, FontsAndPlacesOfTheMarkAndTheLabels) {
  // 4 units per mm, text factor 1.5: mark 330 × 168, labels 240 × 90.
  EXPECT_EQ(SectionMarkFont(4, 1.5).Height, 330);
  EXPECT_EQ(SectionMarkFont(4, 1.5).Width, 168);
  EXPECT_EQ(BarLabelFont(4, 1.5).Height, 240);
  EXPECT_EQ(BarLabelFont(4, 1.5).Width, 90);
  // Scale 1:20: s = 10·4/20 = 2.
  const SectionMarkPlace p = SectionMarkPlaceOf(150, 250, 100, 4, 1.5, 20);
  EXPECT_DOUBLE_EQ(p.Text.X, 150 + 70 * 4 * 1.5 / 2);
  EXPECT_DOUBLE_EQ(p.Text.Y, 250 - (120 + 100) / 2.0);
  EXPECT_DOUBLE_EQ(p.LineEnd.X, p.Text.X);
  EXPECT_DOUBLE_EQ(p.LineEnd.Y, 250 - 60);
  EXPECT_DOUBLE_EQ(BarLabelStart(3, 250, 4, 1.5, 20), 250);
  EXPECT_DOUBLE_EQ(BarLabelStart(3, -800, 4, 1.5, 20), -450);
}

}  // namespace
}  // namespace concdesold
