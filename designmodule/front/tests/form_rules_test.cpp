// The design form's rules without a window: the front form's place, the
// sizes for screen and font and the status panels' look.
#include <gtest/gtest.h>

#include "designmodule/front/form_rules.h"

namespace designmodule {
namespace {

namespace fk = framecalc::kernel;

TEST(FrontFormPlace, BesideTheDesignFormWhereTheScreenHasRoom) {
  const TFormRect screen{0, 0, 1920, 1080};
  // Right of the form, top edges level.
  EXPECT_EQ(FrontFormPlace({100, 80, 1000, 700}, 300, 200, screen), (TFormPoint{1100, 80}));
  // No room on the right: on the left.
  EXPECT_EQ(FrontFormPlace({700, 80, 1100, 700}, 300, 200, screen), (TFormPoint{400, 80}));
  // A form low on the screen keeps the front form on it.
  EXPECT_EQ(FrontFormPlace({100, 950, 1000, 100}, 300, 200, screen), (TFormPoint{1100, 880}));
  // Neither side: over the design form's top right corner.
  EXPECT_EQ(FrontFormPlace({100, 80, 1750, 900}, 300, 200, screen), (TFormPoint{1550, 80}));
}

TEST(FormSizes, ScreenDensityInStepsOf24AndTheFont) {
  struct Case {
    int ppi, font;
    TFormSizes sizes;
  } const cases[] = {
      {96, 8, {51, 19, 150}},   // 64·96/120, 24·96/120
      {120, 8, {64, 24, 150}},  // as designed
      {100, 8, {51, 19, 150}},  // 100 counts as 96
      {144, 8, {77, 29, 150}},
      {96, 10, {64, 24, 188}},  // then by the font
  };
  for (const Case& c : cases) {
    const TFormSizes s = FormSizesFor(c.ppi, c.font);
    EXPECT_EQ(s.GridColumn, c.sizes.GridColumn) << c.ppi << " " << c.font;
    EXPECT_EQ(s.GridRow, c.sizes.GridRow) << c.ppi << " " << c.font;
    EXPECT_EQ(s.StatusPanel0, c.sizes.StatusPanel0) << c.ppi << " " << c.font;
  }
}

TEST(StatusPanelLook, RedWithAnExclamationBoldPastPanelZero) {
  EXPECT_EQ(StatusPanelLook(1, "Zbyt mała liczba łączników w węźle A !").Colour, fk::clRed);
  EXPECT_EQ(StatusPanelLook(1, "Przekrój").Colour, fk::clBlue);
  EXPECT_EQ(StatusPanelLook(1, "").Colour, fk::clBlue);
  EXPECT_TRUE(StatusPanelLook(1, "x").Bold);
  EXPECT_FALSE(StatusPanelLook(0, "Masa:   120 kg").Bold);
}

}  // namespace
}  // namespace designmodule
