#include "timbdesold/dialog/pages/weakenings_page.h"

#include <gtest/gtest.h>

namespace timbdesold::pages {
namespace {

Positions Free() { return {0, -1, -1, -1, -1, -1, 0, 0}; }

TEST(TimberWeakeningsPage, PositionsTypedAndShown) {
  Positions p = Free();
  EXPECT_TRUE(TypedPositions("1 2,5  3", p));
  EXPECT_EQ(p, (Positions{0, 1, 2.5, 3, -1, -1, 0, 0}));
  EXPECT_EQ(PositionText(p, 6, " "), "1 2,5 3 ");
  EXPECT_EQ(PositionText(p, 6, "; "), "1; 2,5; 3; ");
  // 10 and 20 keep their zeros before the comma.
  EXPECT_TRUE(TypedPositions("10 20", p));
  EXPECT_EQ(PositionText(p, 30, " "), "10 20 ");
  // The sixth number is ignored; an empty text frees them all.
  EXPECT_TRUE(TypedPositions("1 2 3 4 5 6", p));
  EXPECT_EQ(p[5], 5);
  EXPECT_EQ(p[6], 0);
  EXPECT_TRUE(TypedPositions("", p));
  EXPECT_EQ(p, Free());
  EXPECT_FALSE(TypedPositions("", p));
  // Less than 0.001 is no move.
  TypedPositions("2", p);
  EXPECT_FALSE(TypedPositions("2,0004", p));
  // 7.5 on a 6 m bar is pulled back to its end.
  TypedPositions("7,5", p);
  EXPECT_EQ(PositionText(p, 6, " "), "6 ");
  EXPECT_EQ(p[1], 6);
}

TEST(TimberWeakeningsPage, HolesAndNotchLines) {
  EXPECT_TRUE(CanAddHole(2, 1.6));
  EXPECT_FALSE(CanAddHole(2, 0));
  EXPECT_FALSE(CanAddHole(0, 1.6));
  // τ 0.9, k 0.8, Rdv 1.2: k·Rdv = 0.96 holds; τ 1.0 does not; equality holds.
  EXPECT_EQ(NotchCheckText(0.9, 0.8, 1.2, 2), "0,90 < 0,96");
  EXPECT_EQ(NotchCheckText(1.0, 0.8, 1.2, 2), "1,00 > 0,96");
  EXPECT_EQ(NotchCheckText(0.96, 0.8, 1.2, 2).substr(4, 3), " < ");
  EXPECT_EQ(NotchFactorText(0.8), "= 0,80*Rdv");
}

}  // namespace
}  // namespace timbdesold::pages
