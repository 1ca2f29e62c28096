/*
 * Pins how typed drawing settings are read and what the deflection and crack views show, with the
 * limits hit exactly where the outcome turns on them. The views are checked through their text
 * maps by control number, so no window is needed.
 */
#include <gtest/gtest.h>

#include "concdes/dialog/panels/drawing_settings.h"

namespace concdes {

namespace rc = rcdesign;

namespace {

TEST(DrawingSettings, ScalesAndTheTextFactor) {
  struct {
    const char* text;
    double scale;
  } scales[] = {{"0", 1}, {"-5", 1}, {"12.6", 13}, {"12,4", 12}, {"25", 25}};
  // Point and comma both work as decimal mark and the scale is rounded. Zero and negative entries
  // end at 1, not at the 10 passed in.
  for (const auto& c : scales) EXPECT_DOUBLE_EQ(rc::ScaleEntry(c.text, 10), c.scale) << c.text;
  EXPECT_DOUBLE_EQ(rc::TextFactorEntry("0,05", 1.5), 1);  // not 0.1
  EXPECT_DOUBLE_EQ(rc::TextFactorEntry("4,5", 1), 3);
  EXPECT_DOUBLE_EQ(rc::TextFactorEntry("2", 1), 2);
}

TEST(DrawingSettings, PositionsAndSupportOffsets) {
  EXPECT_EQ(rc::SectionPositionsEntry("  1 9 2  "), "1 9 2");
  // Longer text is cut to 59 characters.
  EXPECT_EQ(rc::SectionPositionsEntry(std::string(80, '1')).size(), 59u);
  double stored = 0.1;
  EXPECT_TRUE(rc::SupportOffsetEntry(stored, "-25"));  // absolute, cm to m
  EXPECT_DOUBLE_EQ(stored, 0.25);
  // The sign is dropped before comparing, so 25 after -25 is the same 0.25 m and reports no
  // change.
  EXPECT_FALSE(rc::SupportOffsetEntry(stored, "25"));
  PanelView v{.Texts = rc::DrawingSettingsTexts({10, 20, 1.5, 0.25, 0, 0.15, 0.3}, "1 9 2")};
  EXPECT_EQ(v.Texts[220], "10");
  EXPECT_EQ(v.Texts[250], "1,50");
  EXPECT_EQ(v.Texts[261], "25,0");
  EXPECT_EQ(v.Texts[272], "30,0");
  EXPECT_EQ(v.Texts[230], "1 9 2");
}

TEST(DeflectionView, LimitTableAndTheCondition) {
  EXPECT_DOUBLE_EQ(DeflectionLimit(2, 6), 24.0);  // lo/250 on 6 m
  EXPECT_DOUBLE_EQ(DeflectionLimit(4, 6), 40.0);
  EXPECT_EQ(DeflectionLimitText(0), "lo/150");
  EXPECT_EQ(DeflectionLimitText(3), "30 mm");
  // 6 m / 250 is 24 mm, the same as the deflection given.
  PanelView v = DeflectionView({24.0, 2, 6, true, false, 2});
  EXPECT_EQ(v.Texts[402], "24,0 > 24,0");  // equal to the limit fails
  EXPECT_TRUE(v.Enabled[215]);
  v = DeflectionView({12.3, 2, 6, false, false, 2});
  EXPECT_EQ(v.Texts[402], "12,3");
  EXPECT_FALSE(v.Enabled[215]);
  // The second flag empties both texts even though the first is still set.
  v = DeflectionView({12.3, 2, 6, true, true, 2});
  EXPECT_EQ(v.Texts[301], "");
  EXPECT_EQ(v.Texts[402], "");
}

}  // namespace
}  // namespace concdes

#include "concdes/checks/member/crack_check.h"

namespace concdes {
namespace {

TEST(CrackView, WidthsAgainstTheLimit) {
  EXPECT_EQ(CrackLimitText(0), "0,1");
  EXPECT_EQ(CrackLimitText(2), "0,3");
  TPrzekRs station(-1, 3);
  station.M = 45;
  station.Mcr = 30;
  station.V = -12;
  station.Cracked = 1;
  station.Wk = 0.2;
  // Holds a pointer to the station, so the changes made to it further down reach the next
  // CrackView without rebuilding the input. Limit index 1 stands for 0,2.
  CrackInput in{&station, 1, true, 1.7, 0.028, 2, 2};
  PanelView v = CrackView(in);
  EXPECT_EQ(v.Texts[402], "0,20 > 0,2");  // equal to the limit fails
  EXPECT_EQ(v.Texts[331], "0,20");
  EXPECT_EQ(v.Texts[332], "");
  // The shear force of -12 is shown without its sign.
  EXPECT_EQ(v.Texts[325], "12,00");
  EXPECT_EQ(v.Texts[222], "28");
  station.Inclined = 1;
  station.WkIncl = 0.25;
  in.LimitIndex = 2;
  v = CrackView(in);
  EXPECT_EQ(v.Texts[402], "0,25 < 0,3");  // the wider of the two
  in.StirrupsOn = false;
  EXPECT_EQ(CrackView(in).Texts[325], "");
  station.Cracked = station.Inclined = 0;
  // With both flags at 0 the condition stays empty, although the station still holds its two
  // widths.
  EXPECT_EQ(CrackView(in).Texts[402], "");
  EXPECT_DOUBLE_EQ(CrackBetaEntry(-0.5), 0.5);
}

}  // namespace
}  // namespace concdes
