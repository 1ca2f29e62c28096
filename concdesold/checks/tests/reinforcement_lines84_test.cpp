#include "concdesold/checks/reinforcement_lines84.h"

#include <gtest/gtest.h>

#include <cmath>

#include "concdesold/checks/testing/bending_fixture84.h"
#include "rcdesign/model/testing/rc_fixtures.h"

namespace concdesold {
namespace {

using rcdesign::testing::ConcreteSection;
using testing::BendingFixture84;

double LengthOfLine(const TOdcinek& s) { return std::hypot(s.X2 - s.X1, s.Y2 - s.Y1); }

// The lines of a 300 × 500 rectangle: the default bar (16 mm) at the
// cover 20 puts the bar-centre line 28 mm inside the faces, at x = ±122
// and y = ±222.
TEST(ReinforcementLines84, ARectangleInBendingHasOneLineOnEachSide) {
  struct Case {
    double mx, my;
    double tensionY, compressionY;  // levels of the lines (0: a vertical pair)
    double tensionX, compressionX;
  };
  const Case cases[] = {
      {-1e8, 0, -222, 222, 0, 0},  // tension at the bottom
      {1e8, 0, 222, -222, 0, 0},   // at the top
      {0, 0, -222, 222, 0, 0},     // no moment: m = (−1, 0), v = (0, −1)
      {0, 1e8, 0, 0, -122, 122},   // MyDes > 0 stretches the side x < 0
  };
  for (const Case& c : cases) {
    BendingFixture84 f{ConcreteSection('B', {.h = 500, .s = 300})};
    f.SetForces(0, c.mx, c.my);
    rcdesign::TOdcinekList lines;
    BuildDesignReinforcementLines(f.Context(), f.vertices, f.edges, f.rec, false, lines);
    // The side edges' pieces at the main lines' ends carry no first moment
    // about the m-axis, so they are cut below 1 mm and leave.
    ASSERT_EQ(lines.size(), 2u) << c.mx << " " << c.my;
    for (const auto& s : lines) {
      const bool tension = s->Part == 0;
      if (c.tensionX == 0) {
        EXPECT_EQ(s->Y1, tension ? c.tensionY : c.compressionY);
        EXPECT_EQ(s->Y2, s->Y1);
        EXPECT_NEAR(LengthOfLine(*s), 244, 1e-9);
      } else {
        EXPECT_EQ(s->X1, tension ? c.tensionX : c.compressionX);
        EXPECT_NEAR(LengthOfLine(*s), 444, 1e-9);
      }
    }
    EXPECT_NE(lines[0]->Part, lines[1]->Part);
  }
}

TEST(ReinforcementLines84, ANeighbourTakesTheFirstMomentOfItsMainLine) {
  // Skew bending: the main lines reach past the m-axis and a side piece
  // next to each is kept as long as it matches the main line's first
  // moment about the m-axis: l'·(w0 + w1')/2 = u·|m·midpoint|.
  BendingFixture84 f{ConcreteSection('B', {.h = 500, .s = 300})};
  f.SetForces(0, -1e8, 0.3e8);
  rcdesign::TOdcinekList lines;
  BuildDesignReinforcementLines(f.Context(), f.vertices, f.edges, f.rec, false, lines);
  const double norm = std::hypot(-1e8, 0.3e8);
  const rcdesign::Point2 m{-1e8 / norm, 0.3e8 / norm};
  const auto onM = [&m](double x, double y) { return std::abs(m.x * x + m.y * y); };
  int pairs = 0;
  for (const auto& main : lines) {
    for (const auto& other : lines) {
      if (main.get() == other.get() || main->Part != other->Part) continue;
      if (main->X1 != other->X1 || main->Y1 != other->Y1) continue;
      // `other` is the neighbour at main's end A (its own end A there).
      const double u = LengthOfLine(*main);
      const double t = onM((main->X1 + main->X2) / 2, (main->Y1 + main->Y2) / 2);
      const double moment = LengthOfLine(*other) * (onM(other->X1, other->Y1) + onM(other->X2, other->Y2)) / 2;
      if (LengthOfLine(*other) < u) {
        EXPECT_NEAR(moment, u * t, 1e-6 * u * t);
        ++pairs;
      }
    }
  }
  EXPECT_GE(pairs, 1);
  for (const auto& s : lines) EXPECT_GE(LengthOfLine(*s), 1);
}

TEST(ReinforcementLines84, EveryEdgeOfARoundSectionIsALine) {
  BendingFixture84 f{ConcreteSection('R', {.h = 400, .g = 200})};
  f.SetForces(-1e6, -2e7);
  rcdesign::TOdcinekList lines;
  BuildDesignReinforcementLines(f.Context(), f.vertices, f.edges, f.rec, true, lines);
  ASSERT_EQ(lines.size(), 24u);
  for (const auto& s : lines) {
    EXPECT_EQ(s->Part, 0);
    // The bar centres 28 mm inside the 200 mm radius (at the edges' middles).
    EXPECT_NEAR(std::hypot((s->X1 + s->X2) / 2, (s->Y1 + s->Y2) / 2), 200 * std::cos(framecalc::kernel::kPi / 24) - 28,
                1e-6);
  }
}

}  // namespace
}  // namespace concdesold
