#include "designkernel/section_class.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "designkernel/testing/column_fixtures.h"
#include "framecalc/model/model_tables.h"

namespace designkernel {
namespace {

using testing::HandWall;
using testing::WallList;

// A = 100 cm², Ix = Iy = 10⁴ cm⁴: σ = 100·N + 10·Mx·y − 10·My·x with x, y
// in mm.
std::unique_ptr<framecalc::sections::TPrzekroj> ClassSection() {
  return testing::PropertySection('I', 100, 1e4, 1e4);
}

struct ClassCase {
  std::string name;
  bool horizontal;  // along x from (0, 0) to (λ, 0); else along y from λ/2 to -λ/2
  double lambda;    // wall length with t = 1
  std::uint8_t supportedEnds, tube, box, hot;
  double fd;
  double memberLength;
  double sigma1, sigma2;  // at end 1 and end 2
  int expected;
};

TEST(SectionClassTest, WallRulesAndTheirLimits) {
  const double e355 = std::sqrt(215.0 / 355);
  const std::vector<ClassCase> cases{
      // Internal walls, compressed without a change of sign: 33ε, 39ε, 42ε.
      {"internal 33", false, 33, 2, 0, 0, 0, 215, 3000, -100, -100, 1},
      {"internal above 33", false, 33.01, 2, 0, 0, 0, 215, 3000, -100, -100, 2},
      {"internal 39", false, 39, 2, 0, 0, 0, 215, 3000, -100, -100, 2},
      {"internal above 39", false, 39.01, 2, 0, 0, 0, 215, 3000, -100, -100, 3},
      {"internal 42", false, 42, 2, 0, 0, 0, 215, 3000, -100, -100, 3},
      {"internal above 42", false, 42.01, 2, 0, 0, 0, 215, 3000, -100, -100, 4},
      {"internal, one end unstressed", false, 40, 2, 0, 0, 0, 215, 3000, 0, -100, 3},
      {"internal, fd 355 at 33ε", false, 33 * e355 - 0.01, 2, 0, 0, 0, 355, 3000, -100, -100, 1},
      {"internal, fd 355 above 33ε", false, 33 * e355 + 0.01, 2, 0, 0, 0, 355, 3000, -100, -100, 2},
      {"internal, tension", false, 80, 2, 0, 0, 0, 215, 3000, 100, 50, 1},
      // Pure bending: ψ = 0, αc = 0.5, K = 0.4: 66, 78, 105.
      {"bent web 66", false, 66, 2, 0, 0, 0, 215, 3000, 100, -100, 1},
      {"bent web 67", false, 67, 2, 0, 0, 0, 215, 3000, 100, -100, 2},
      {"bent web 79", false, 79, 2, 0, 0, 0, 215, 3000, 100, -100, 3},
      {"bent web 106", false, 106, 2, 0, 0, 0, 215, 3000, 100, -100, 4},
      // Box walls under uniform compression: 23ε, 25ε, 28ε, or the internal
      // limits when hot finished.
      {"box 23", false, 23, 2, 0, 1, 0, 215, 3000, -100, -100, 1},
      {"box 24", false, 24, 2, 0, 1, 0, 215, 3000, -100, -100, 2},
      {"box 26", false, 26, 2, 0, 1, 0, 215, 3000, -100, -100, 3},
      {"box 29", false, 29, 2, 0, 1, 0, 215, 3000, -100, -100, 4},
      {"hot finished box 29", false, 29, 2, 0, 1, 1, 215, 3000, -100, -100, 1},
      // ψ = 0.8, compressed at both ends: not classed as a box wall.
      {"box, psi 0.8", false, 60, 2, 0, 1, 0, 215, 3000, -60, -100, 1},
      {"hot finished box, psi 0.8", false, 40, 2, 0, 1, 1, 215, 3000, -60, -100, 3},
      // Box wall, half compressed (αc 0.5, ψ 0): 23/√0.125, 25/√0.125, 42/0.4.
      {"box, bent, 65", false, 65, 2, 0, 1, 0, 215, 3000, 100, -100, 1},
      {"box, bent, 66", false, 66, 2, 0, 1, 0, 215, 3000, 100, -100, 2},
      {"box, bent, 71", false, 71, 2, 0, 1, 0, 215, 3000, 100, -100, 3},
      {"box, bent, 106", false, 106, 2, 0, 1, 0, 215, 3000, 100, -100, 4},
      // Outstands.
      {"outstand 9", true, 9, 1, 0, 0, 0, 215, 3000, -100, -100, 1},
      {"outstand 9.5", true, 9.5, 1, 0, 0, 0, 215, 3000, -100, -100, 2},
      {"outstand 11", true, 11, 1, 0, 0, 0, 215, 3000, -100, -100, 3},
      {"outstand 15", true, 15, 1, 0, 0, 0, 215, 3000, -100, -100, 4},
      {"outstand 15, member 1.6 × its length", true, 15, 1, 0, 0, 0, 215, 24, -100, -100, 4},
      {"outstand 15, member shorter than 1.6 × its length", true, 15, 1, 0, 0, 0, 215, 23.9, -100, -100, 1},
      {"outstand, free end compressed, 12.5", true, 12.5, 1, 0, 0, 0, 215, 3000, 100, -300, 2},
      {"outstand, free end compressed, 14", true, 14, 1, 0, 0, 0, 215, 3000, 100, -300, 3},
      {"outstand, free end compressed, 18", true, 18, 1, 0, 0, 0, 215, 3000, 100, -300, 4},
      {"outstand, free end pulled, never 4", true, 100, 1, 0, 0, 0, 215, 3000, -100, 100, 3},
      {"outstand, held end pulled hard (psi < 0)", true, 100, 1, 0, 0, 0, 215, 3000, 300, -100, 1},
      {"an outstand flagged as a box wall", true, 15, 1, 0, 1, 0, 215, 3000, -100, -100, 4},
      // Round tubes: D/t = 60 is class 2 in any state unless hot finished.
      {"tube 60, compressed", false, 60, 2, 1, 0, 0, 215, 3000, -100, -100, 2},
      {"tube 60, bent", false, 60, 2, 1, 0, 0, 215, 3000, 100, -100, 2},
      {"tube 60, hot finished", false, 60, 2, 1, 0, 1, 215, 3000, -100, -100, 4},
      {"tube 101", false, 101, 2, 1, 0, 0, 215, 3000, -100, -100, 4},
  };
  auto section = ClassSection();
  const TSciankaList noShearWalls;
  for (const ClassCase& c : cases) {
    SCOPED_TRACE(c.name);
    double n = 0, mx = 0, my = 0;
    TSciankaList walls;
    if (c.horizontal) {
      walls = WallList(HandWall(0, 0, c.lambda, 0, 1, c.supportedEnds, c.tube, c.box));
      n = c.sigma1 / 100;
      my = (c.sigma1 - c.sigma2) / (10 * c.lambda);
    } else {
      walls = WallList(HandWall(0, c.lambda / 2, 0, -c.lambda / 2, 1, c.supportedEnds, c.tube, c.box));
      n = (c.sigma1 + c.sigma2) / 200;
      mx = (c.sigma1 - c.sigma2) / (10 * c.lambda);
    }
    EXPECT_EQ(SectionClass(*section, walls, noShearWalls, c.hot, c.fd, n, mx, my, 0, 0, c.memberLength), c.expected);
  }
}

TEST(SectionClassTest, ShearRuleOnTheWallsItIsGiven) {
  // A web of λ = 75 bent about x: class 2 by its stresses (66 < 75 <= 78),
  // 4 by shear (75 > 70) when the shear walls hold it.
  auto section = ClassSection();
  const TSciankaList walls = WallList(HandWall(0, 375, 0, -375, 10, 2));
  const TSciankaList columnWeb = WallList(HandWall(0, 375, 0, -375, 10, 2));
  const TSciankaList none;
  EXPECT_EQ(SectionClass(*section, walls, none, 0, 215, 0, 1, 0, 1, 0, 3000), 2);
  EXPECT_EQ(SectionClass(*section, walls, columnWeb, 0, 215, 0, 1, 0, 1, 0, 3000), 4);
  // Only a plane of bending that is evaluated counts.
  EXPECT_EQ(SectionClass(*section, walls, columnWeb, 0, 215, 0, 1, 0, 0, 1, 3000), 2);
  // Walls along x in bending about y, by their held ends: 15ε, 25ε, 70ε.
  struct Case {
    std::uint8_t supportedEnds;
    double lambda;
    int expected;
  };
  for (const Case& c : {Case{0, 15, 1}, Case{0, 16, 4}, Case{1, 25, 1}, Case{1, 26, 4}, Case{2, 70, 1}, Case{2, 71, 4}}) {
    const TSciankaList flange = WallList(HandWall(-c.lambda / 2, 0, c.lambda / 2, 0, 1, c.supportedEnds));
    EXPECT_EQ(SectionClass(*section, none, flange, 0, 215, 0, 0, 1, 0, 1, 3000), c.expected)
        << int(c.supportedEnds) << " " << c.lambda;
    EXPECT_EQ(SectionClass(*section, none, flange, 0, 215, 0, 1, 0, 1, 0, 3000), 1);
  }
}

// The bar is bar 1 of the run's tables member_. Both forms are asked: the
// one over the section and its wall list, and the one over their facts.
class GoverningExtremeCheckTest : public ::testing::Test {
 protected:
  int Governing(const framecalc::sections::TPrzekroj& section, const TSciankaList& walls,
                const TSciankaList& shearWalls, double momentStart, double momentEnd, double transverseLoad,
                double transverseFactor) {
    const auto factsOf = [](const TSciankaList& list) {
      std::vector<SectionClassWall> facts;
      for (const auto& w : list) facts.push_back(SectionClassWallOf(*w));
      return facts;
    };
    const int whole = GoverningExtremeCheck(member_, section, walls, shearWalls, 0, 1, 3000, momentStart, momentEnd,
                                            transverseLoad, transverseFactor, 215);
    const int facts =
        GoverningExtremeCheck(member_, SectionClassFactsOf(section), factsOf(walls), factsOf(shearWalls), 0, 1, 3000,
                              momentStart, momentEnd, transverseLoad, transverseFactor, 215);
    EXPECT_EQ(facts, whole) << "the facts give another class than the section";
    return whole;
  }
  framecalc::model::TModelTables member_;
  const TSciankaList none_;
};

TEST_F(GoverningExtremeCheckTest, BuiltUpSectionsAreClassFour) {
  auto section = ClassSection();
  for (std::uint8_t kind = 1; kind <= 10; ++kind) {
    section->Kind = kind;
    EXPECT_EQ(Governing(*section, none_, none_, 0, 0, 0, 0), 4);
  }
  section->Kind = 12;
  EXPECT_EQ(Governing(*section, none_, none_, 0, 0, 0, 0), 1);
}

TEST_F(GoverningExtremeCheckTest, AxialForceAlongTheBar) {
  auto section = ClassSection();
  const TSciankaList walls = WallList(HandWall(0, 30, 0, -30, 1, 2));  // λ = 60
  testing::PolynomialBar(member_, 1, 4, 0, 0, 0, 50);
  EXPECT_EQ(Governing(*section, walls, none_, 0, 0, 0, 0), 1);
  // Tension at one end, compression at the other: the smallest force counts.
  testing::PolynomialBar(member_, 1, 4, 0, 0, 0, 50, -20);
  EXPECT_EQ(Governing(*section, walls, none_, 0, 0, 0, 0), 4);
}

TEST_F(GoverningExtremeCheckTest, WithoutTransverseMomentOnlyBendingAboutXIsEvaluated) {
  auto section = ClassSection();
  // The web: class 2 in bending about x. A flange too slender in shear,
  // checked only when bending about y is evaluated.
  const TSciankaList walls = WallList(HandWall(0, 35, 0, -35, 1, 2));
  const TSciankaList flange = WallList(HandWall(-10, 40, 10, 40, 1, 0));
  const double L = 5;
  testing::PolynomialBar(member_, 1, L, 0, 10 * L, -10);  // M = 10·x·(L − x)
  EXPECT_EQ(Governing(*section, walls, flange, 5, 5, 0, 0), 2);
  EXPECT_EQ(Governing(*section, walls, flange, 5, 5, 0, 1), 4);
  // Turned by 90°, the bar's moment bends about y.
  section->Alfa = 90;
  EXPECT_EQ(Governing(*section, walls, flange, 0, 0, 0, 0), 4);
}

TEST_F(GoverningExtremeCheckTest, TheVertexOfTheTransverseParabolaIsEvaluated) {
  // L = 16, q = -1, MomentEnd − MomentStart = 8: the transverse moment is
  // smallest at x = 7.5, between the sixteenths, and only there below zero
  // when MomentStart = 28.115 (-0.01). Bending about y with My < 0
  // compresses the outstand on the side x < 0 (λ = 19 > 14).
  auto section = ClassSection();
  const TSciankaList walls = WallList(HandWall(-5, 0, -100, 0, 5, 1));
  testing::PolynomialBar(member_, 1, 16, 0, 0, 0);
  EXPECT_EQ(Governing(*section, walls, none_, 28.115, 36.115, -1, 1), 4);
  EXPECT_EQ(Governing(*section, walls, none_, 28.135, 36.135, -1, 1), 1);
  // The bar's own moment, turned by 90° into bending about y.
  testing::PolynomialBar(member_, 1, 16, 0.01, 0, 0);
  section->Alfa = 90;  // My′ = M
  EXPECT_EQ(Governing(*section, walls, none_, 0, 0, 0, 0), 1);
  testing::PolynomialBar(member_, 1, 16, -0.01, 0, 0);
  EXPECT_EQ(Governing(*section, walls, none_, 0, 0, 0, 0), 4);
}

}  // namespace
}  // namespace designkernel
