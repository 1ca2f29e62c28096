/*
 * Checks which walls of a steel section get a colour on which design page. The page number picks a
 * marking mode; the mode, the wall's direction and the two bending flags then give the colour, or
 * none.
 */
#include <gtest/gtest.h>

#include "steeldes/dialog/section_marks.h"

namespace steeldes {
namespace {

designkernel::TScianka Wall(double x1, double y1, double x2, double y2) {
  return designkernel::TScianka(0, 0, 10, x1, y1, x2, y2, 0, 0, 0);
}

TEST(SectionMarks, ShearPageColoursWallsByTheirDirection) {
  const auto web = Wall(0, -100, 0, 100);      // parallel to y
  const auto flange = Wall(-50, 100, 50, 100); // parallel to x
  const auto oblique = Wall(0, 0, 50, 50);
  struct Case {
    const designkernel::TScianka* wall;
    bool bendsX, bendsY;
    std::optional<platform::Color> colour;
  } const cases[] = {
      {&web, true, true, kMarkRed},      {&flange, true, true, kMarkBlue}, {&oblique, true, true, std::nullopt},
      {&web, false, true, std::nullopt}, {&flange, true, false, std::nullopt},
  };
  // A wall parallel to y depends on bendsX alone and one parallel to x on bendsY; an oblique wall
  // stays unmarked.
  for (const Case& c : cases)
    EXPECT_EQ(WallMarkColour(MarkedWalls::kShear, *c.wall, c.bendsX, c.bendsY), c.colour);
  // Pages 3 and 12 mark even an oblique wall without bending.
  EXPECT_EQ(WallMarkColour(WallsMarkedOnPage(3), oblique, false, false), kMarkRed);
  EXPECT_EQ(WallMarkColour(WallsMarkedOnPage(12), oblique, false, false), kMarkRed);
  EXPECT_EQ(WallsMarkedOnPage(1), MarkedWalls::kNone);
  EXPECT_EQ(WallMarkColour(WallsMarkedOnPage(8), web, true, true), std::nullopt);
}

}  // namespace
}  // namespace steeldes
