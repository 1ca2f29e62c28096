#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "designkernel/property_functions.h"
#include "designkernel/testing/column_fixtures.h"
#include "framecalc/model/model_tables.h"
#include "framecalc/sections/profile.h"
#include "framecalc/sections/section.h"
#include "steeldes/checks/compression_bending.h"
#include "steeldes/checks/connectors.h"

namespace steeldes {
namespace {

namespace fs = framecalc::sections;
namespace dk = designkernel;

constexpr double kUnbounded = std::numeric_limits<double>::infinity();

// The run's tables of the member.
class CompressionBending : public ::testing::Test {
 protected:
  framecalc::model::TModelTables member_;
};

// The condition with its terms and left-hand sides into data and data2.
double Interact(const framecalc::model::TModelTables& tables, const fs::TPrzekroj& s, int member, double fd, double psi, double lambdaLGiven, double phiL,
                double bracingL1, double eccX, double eccY, double NRc, double MRx, double MRy, double phix,
                double phiy, double lambdaBarX, double lambdaBarY, double maxAbsMx, double maxAbsMy, double betaX,
                double betaY, InteractionValues& data, InteractionLeftSides& data2) {
  const CompressionBendingResult r = CompressionBendingInteraction(
      tables, InteractionSectionOf(s), member, {fd, psi, lambdaLGiven, phiL, bracingL1, eccX, eccY, NRc, MRx, MRy, phix,
                                        phiy, lambdaBarX, lambdaBarY, maxAbsMx, maxAbsMy, betaX, betaY});
  data = r.Terms;
  data2 = r.LeftSides;
  return r.Utilisation;
}

TEST_F(CompressionBending, DeltaIsCappedAtOneTenth) {
  // N = −450 along the whole member, NRc 900: |N|/NRc = 0.5. φx 0.5, λ̄x 2,
  // βx 1, Mx*/MRx = 50/50: Δx = 1.25·0.5·4·1·1·0.5 = 1.25, capped at 0.1.
  // Sx = 0.5/0.5 + 1·50/(1·50) + 0 = 2, divided by 0.9. About y: φy 1,
  // λ̄y 0: Δy 0, Sy = 0.5 + 1 = 1.5.
  dk::testing::PolynomialBar(member_, 1, 4, 0, 0, 0, -450);
  auto s = dk::testing::PropertySection('I', 40, 4000, 400);
  s->SymX = s->SymY = 1;
  InteractionValues data;
  InteractionLeftSides data2;
  const double u = Interact(member_, *s, 1, 215, 1, 0.4, 1, 0, 0, 0, 900, 50, 20, 0.5, 1, 2, 0, 50, 0,
                                                 1, 1, data, data2);
  EXPECT_EQ(data.DeltaX, 0.1);
  EXPECT_EQ(data.DeltaY, 0);
  EXPECT_NEAR(data2.X, 2, 1e-12);
  EXPECT_NEAR(data2.Y, 1.5, 1e-12);
  EXPECT_NEAR(u, 2 / 0.9, 1e-12);
  // A doubly symmetric section keeps φL and |λ̄L|.
  EXPECT_EQ(data.LambdaL, 0.4);
  EXPECT_EQ(data.PhiL, 1);
}

TEST_F(CompressionBending, UnsymmetricSectionBetweenBraces) {
  // No axis of symmetry, open: iy = √(100/25) = 2 cm, braces 3000 mm apart:
  // λ̄1 = 300/2/84 = 1.7857, φ1 of curve c below φL 0.9 takes its place.
  dk::testing::PolynomialBar(member_, 1, 6, 0, 0, 0, -100);
  auto s = dk::testing::PropertySection('L', 25, 400, 100);
  s->SymX = s->SymY = 0;
  s->ThinWalledError = 0;
  InteractionValues data;
  InteractionLeftSides data2;
  Interact(member_, *s, 1, 215, 1, 0.5, 0.9, 3000, 0, 0, 500, 30, 10, 0.8, 0.8, 0.5, 0.5, 12, 0, 1, 1,
                                data, data2);
  const double lambda1 = 150.0 / 84;
  const double phi1 = dk::BucklingCoefficient('c', lambda1);
  EXPECT_NEAR(data.LambdaL, lambda1, 1e-12);
  EXPECT_EQ(data.PhiL, phi1);
  EXPECT_NEAR(data2.X, 100.0 / 0.8 / 500 + 12 / phi1 / 30, 1e-12);
}

TEST_F(CompressionBending, ZeroResistanceIsInfiniteNotNaN) {
  dk::testing::PolynomialBar(member_, 1, 4, 0, 0, 0, -100);
  auto s = dk::testing::PropertySection('I', 40, 4000, 400);
  s->SymX = s->SymY = 1;
  InteractionValues data;
  InteractionLeftSides data2;
  // MRx 0 under a moment, βy 0 with MRy 0 and no moment about y.
  const double u = Interact(member_, *s, 1, 215, 1, 0, 1, 0, 0, 0, 900, 0, 0, 1, 1, 0.5, 0.5, 10, 0, 1,
                                                 0, data, data2);
  EXPECT_EQ(u, kUnbounded);
  EXPECT_FALSE(std::isnan(data.DeltaX));
  EXPECT_FALSE(std::isnan(data.DeltaY));
}

// Two or three branches on a line along x (theta 0), A 40 cm².
std::unique_ptr<fs::TPrzekroj> Branches(int kind, std::initializer_list<double> xs) {
  dk::testing::ProfileFields f;
  f.shape = 'U';
  std::vector<dk::testing::ProfileFields> list;
  auto s = dk::testing::FixtureSection({});
  for (double x : xs) {
    f.x = x;
    s->Profiles.push_back(dk::testing::FixtureProfile(f));
  }
  s->Kind = static_cast<std::uint8_t>(kind);
  s->Area = 40;
  return s;
}

struct Connectors {
  ConnectorValues d;
  double u = 0;
};

Connectors Connect(const fs::TPrzekroj& s, std::uint8_t kind, double tb, double bb, double Vx, double Vy,
                   std::array<double, 6> lacing = {}, char shape = 'L') {
  Connectors c;
  const ConnectorResult r = ConnectorForces(s, &dk::testing::FixtureSteel(), kind, 215, 1000, tb, bb, Vx, Vy, shape,
                                            lacing);
  c.u = r.Utilisation;
  c.d = r.Values;
  return c;
}

TEST(ConnectorForces, TwoChannelsWithBattens) {
  // Kind 1, channels at x = ±100: Q0 = 0.012·40·215/10 = 10.32 kN in both
  // positions; the plane between the channels carries the shear along x
  // (odd positions), h0 = 200: M = 1000·10.32/(2·2)·0.001 = 2.58 kNm,
  // V = 1000·10.32/(2·200) = 25.8 kN. A stocky batten 100 × 10 (bb/tb 10 ≤
  // 15): VR = 0.522·215·100·10/1000 = 112.23 kN; MRb = 10·100²/6·215e-6 =
  // 3.5833 kNm.
  auto s = Branches(1, {-100, 100});
  const Connectors c = Connect(*s, 1, 10, 100, 0, 0);
  EXPECT_NEAR(c.d.Planes[0].Q, 10.32, 1e-12);
  EXPECT_NEAR(c.d.Planes[1].Q, 10.32, 1e-12);
  EXPECT_EQ(c.d.Planes[0].H0, 0);
  EXPECT_EQ(c.d.Planes[1].H0, 200);
  EXPECT_NEAR(c.d.Planes[1].M, 2.58, 1e-12);
  EXPECT_NEAR(c.d.Planes[1].V, 25.8, 1e-12);
  EXPECT_EQ(c.d.Planes[0].M, 0);
  EXPECT_NEAR(c.d.Planes[0].VR, 112.23, 1e-9);
  EXPECT_NEAR(c.u, std::max(2.58 / (10 * 1e4 / 6 * 215e-6), 25.8 / 112.23), 1e-9);
  // A large shear: 1.2 |Vx| above Q0.
  EXPECT_NEAR(Connect(*s, 1, 10, 100, 50, 0).d.Planes[1].Q, 60, 1e-12);
  // Lacing leaves the batten resistances infinite.
  const Connectors laced = Connect(*s, 0, 10, 100, 0, 0, {5, 1.5, 6, 6, 50, 50});
  EXPECT_EQ(laced.d.Planes[0].VR, kUnbounded);
  EXPECT_EQ(laced.d.Planes[1].VR, kUnbounded);
}

TEST(ConnectorForces, ThreeBranches) {
  // Kind 2, branches at −150, 0, 150: h0 = 300/2 = 150; battens M =
  // a Q/(3·2)·0.001, V = a Q/(2·150); lacing across all 300 mm: l =
  // √(1000² + 300²), N = Q l/(300·2).
  auto s = Branches(2, {-150, 0, 150});
  const double q = 10.32;
  const Connectors b = Connect(*s, 1, 10, 100, 0, 0);
  EXPECT_EQ(b.d.Planes[1].H0, 150);
  EXPECT_NEAR(b.d.Planes[1].M, 1000 * q / 6 * 0.001, 1e-12);
  EXPECT_NEAR(b.d.Planes[1].V, 1000 * q / 300, 1e-12);
  // Lacing angle: An = A1 + A2·3A1/(3A1 + A2), A1 = 50·6/100 = 3, A2 =
  // (50 − 6)·6/100 = 2.64.
  const Connectors l = Connect(*s, 0, 10, 100, 0, 0, {5.69, 1.52, 6, 6, 50, 50});
  const double length = std::sqrt(1000.0 * 1000 + 300 * 300);
  EXPECT_NEAR(l.d.Planes[1].Length, length, 1e-9);
  EXPECT_NEAR(l.d.Planes[1].N, q * length / 600, 1e-12);
  EXPECT_NEAR(l.d.NetArea, 3 + 2.64 * 9 / 11.64, 1e-12);
  const double phi = dk::BucklingCoefficient('c', length / 1.52 / 10 / 84);
  EXPECT_NEAR(l.u, std::max(q * length / 600 / (phi * 5.69 * 21.5), q * length / 600 / (21.5 * l.d.NetArea)),
              1e-12);
}

TEST(ConnectorForces, SlenderBatten) {
  // Batten 400 × 4 (bb/tb 100 > 15), h0 800: r = 2, Kv = 0.65 √1.5 =
  // 0.7961; λ̄ = 100·0.7961/56 = 1.4216, φpv = 1/λ̄.
  auto s = Branches(1, {-400, 400});
  const Connectors c = Connect(*s, 1, 4, 400, 0, 0);
  const double kv = 0.65 * std::sqrt(1.5);
  const double lambdaBar = 100 * kv / 56;
  EXPECT_NEAR(c.d.Planes[1].VR, 215 * 400 * 4 / lambdaBar * 0.522 / 1000, 1e-9);
}

}  // namespace
}  // namespace steeldes
