#include "steeldes/checks/bending_resistance.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "designkernel/property_functions.h"
#include "designkernel/testing/column_fixtures.h"
#include "framecalc/kernel/math_constants.h"
#include "framecalc/sections/profile.h"
#include "framecalc/sections/profile_catalogue.h"
#include "framecalc/sections/section.h"
#include "steeldes/checks/wall_model.h"

namespace steeldes {
namespace {

namespace fs = framecalc::sections;
namespace dk = designkernel;
using dk::testing::ProfileFields;

constexpr double kInf = std::numeric_limits<double>::infinity();

struct Shape {
  char shape;
  double h, s, g, t, vx, vy;
  double s2 = 0, t2 = 0;
  double jx = 0, jy = 0, ex = 0, ey = 0;
  int kind = 0;
};

std::unique_ptr<fs::TPrzekroj> ShapeSection(const Shape& d) {
  ProfileFields f;
  f.shape = d.shape;
  f.h = d.h, f.s = d.s, f.g = d.g, f.t = d.t, f.vy = d.vy, f.s2 = d.s2, f.t2 = d.t2, f.ex = d.ex, f.ey = d.ey;
  auto s = dk::testing::FixtureSection({f});
  fs::TProfil& p = *s->Profiles[0];
  p.Fvx = d.vx;
  p.FJx = d.jx;
  p.FJy = d.jy;
  s->Kind = static_cast<std::uint8_t>(d.kind);
  return s;
}

std::pair<double, double> Alphas(fs::TPrzekroj& s, std::uint8_t staticLoads = 1) {
  const PlasticReserve r = PlasticReserveFactors(s, staticLoads);
  return {r.AlphaPX, r.AlphaPY};
}

TEST(PlasticReserve, FactorsByShape) {
  struct Case {
    Shape shape;
    double ax, ay;
  };
  // B 100 × 20: Wpl = 20·100²/4 = 50000 mm³, c = 50, Jx = 20·100³/12 mm⁴
  // = 166.67 cm⁴: r = 50000·50 / 166.67 · 1e-4 = 1.5, α = 1.25; about y
  // the same ratio.
  const double jxB = 20 * 1e6 / 12 * 1e-4, jyB = 100 * 8000.0 / 12 * 1e-4;
  // I 200 × 100 × 6 × 9 without fillets: e = 100, Wpl = 2·6·100²/2 +
  // 2·94·9·95.5 = 221586 mm³, c = 100, Jx = 1944.29 cm⁴; about y Wpl =
  // 2(100²·9/8·2 + 36·182/8) = 46638, c = 50, Jy = 150.33 cm⁴.
  const double jxI = (100 * 8e6 - 94 * std::pow(182.0, 3)) / 12 * 1e-4;
  const double jyI = (2 * 9 * 1e6 + 182 * 216.0) / 12 * 1e-4;
  // R 100 × 5: Wpl = 4/3(50³ − 45³) = 45166.7 mm³, c = 50.
  const double jR = 168.81;
  // H 200 × 100, webs 8, flanges 10, fillets 5 × 5: about x Wpl = 2[8·200²/4
  // + 84·10·95 + 25·(100 − 10 − 5/3)] = 2[80000 + 79800 + 2208.3] = 324016.7.
  // About y 2[10·100²/4 + 180·8·46 + 25(50 − 8 − 5/3)] = 2[25000 + 66240 +
  // 1008.3] = 184496.7.
  const double wxH = 2 * (80000 + 79800 + 25 * (100 - 10 - 5.0 / 3));
  const double wyH = 2 * (25000 + 66240 + 25 * (50 - 8 - 5.0 / 3));
  // T 100 × 100, stem 10, flange 10, no fillets: A' = 1900, A'/(2s) = 9.5
  // within the flange: Wpl = 100(9.5² + 0.5²)/2 + 10·(90.5² − 0.5²)/2 =
  // 4525 + 40951.25 ... the stem counts from 10 down: 10·((100−9.5)² −
  // (10−9.5)²)/2 = 40950; c = h − ey = 70 with ey 30; Jx 180.
  const double wT = 100 * (9.5 * 9.5 + 0.5 * 0.5) / 2 + 10 * (90.5 * 90.5 - 0.5 * 0.5) / 2;
  // U 200 × 30, web 10, flanges 10: A' = 2400, A'/(2h) = 6 within the web:
  // Wpl = 20(6² + 24²)/2 + 180(6² + 4²)/2 = 6120 + 4680 = 10800; c = s −
  // ex = 22 with ex 8; Jy 10.
  for (const Case& c : {
           Case{{'B', 100, 20, 0, 0, 0, 0, 0, 0, jxB, jyB}, 1.25, 1.25},
           Case{{'I', 200, 100, 6, 9, 0, 0, 100, 9, jxI, jyI}, (1 + 221586 * 100 / jxI * 1e-4) / 2,
                (1 + 46638 * 50 / jyI * 1e-4) / 2},
           // Unequal flanges: no factor about y.
           Case{{'I', 200, 100, 6, 9, 0, 0, 80, 9, 1800, 120}, -1, 1},
           Case{{'R', 100, 0, 5, 0, 0, 0, 0, 0, jR, jR}, (1 + 4.0 / 3 * (125000 - 91125) * 50 / jR * 1e-4) / 2,
                (1 + 4.0 / 3 * (125000 - 91125) * 50 / jR * 1e-4) / 2},
           Case{{'H', 200, 100, 8, 10, 5, 5, 0, 0, 2500, 900}, (1 + wxH * 100 / 2500 * 1e-4) / 2,
                (1 + wyH * 50 / 900 * 1e-4) / 2},
           Case{{'T', 100, 100, 10, 10, 0, 0, 0, 0, 180, 90, 0, 30}, (1 + wT * 70 / 180 * 1e-4) / 2, 1},
           Case{{'U', 200, 30, 10, 10, 0, 0, 0, 0, 300, 10, 8}, 1, (1 + 10800 * 22 / 10 * 1e-4) / 2},
           // A profile standing on its weak axis exchanges them.
           Case{{'U', 200, 30, 10, 10, 0, 0, 0, 0, 5, 10, 8}, (1 + 10800 * 22 / 10 * 1e-4) / 2, 1},
       }) {
    auto s = ShapeSection(c.shape);
    const auto [ax, ay] = Alphas(*s);
    SCOPED_TRACE(c.shape.shape);
    if (c.ax >= 0) {
      EXPECT_NEAR(ax, c.ax, 1e-9);
    }
    EXPECT_NEAR(ay, c.ay, 1e-9);
    // Without static loads, cold-formed or built up: none.
    EXPECT_EQ(Alphas(*s, 0), std::make_pair(1.0, 1.0));
    s->Profiles[0]->FRodzaj = fs::kColdFormed;
    EXPECT_EQ(Alphas(*s), std::make_pair(1.0, 1.0));
  }
  auto builtUp = ShapeSection({'B', 100, 20, 0, 0, 0, 0, 0, 0, jxB, jyB, 0, 0, 5});
  EXPECT_EQ(Alphas(*builtUp), std::make_pair(1.0, 1.0));
}

TEST(PlasticReserve, TeeNeutralAxisInTheStem) {
  // T 200 × 100, stem 10, flange 10, fillets 10 × 10: A' = 3000; the flange
  // holds 1000 and the fillet zone reaches 1200 < 1500, so zP = 200 −
  // 1500/10 = 50. Wpl = 100(50² − 40²)/2 + 10(40² + 150²)/2 + ∫ fillet
  // 20(40 − 5u + u²/10) du over 0..10 = 45000 + 120500 + 3666.67.
  auto s = ShapeSection({'T', 200, 100, 10, 10, 10, 10, 0, 0, 1000, 200, 0, 60});
  const double wpl = 45000 + 120500 + 20 * (400 - 250 + 100.0 / 3);
  EXPECT_NEAR(Alphas(*s).first, (1 + wpl * 140 / 1000 * 1e-4) / 2, 1e-9);
  // A fillet with one leg 0 counts as none.
  auto half = ShapeSection({'T', 200, 100, 10, 10, 10, 0, 0, 0, 1000, 200, 0, 60});
  Alphas(*half);
  EXPECT_EQ(half->Profiles[0]->Fvx, 0);
}

TEST(PlasticReserve, ChannelFactorIsContinuousAcrossTheZones) {
  // Channel 200 high, web 10, flanges 10, fillets 10 × 10, ex 0 and Jy
  // fixed: as the flanges widen the plastic axis moves from the web
  // through the fillets into the flanges; the factor never jumps.
  double previous = 0;
  for (double s = 12; s <= 150; s += 0.05) {
    auto sec = ShapeSection({'U', 200, s, 10, 10, 10, 10, 0, 0, 1000, 100});
    const double ay = Alphas(*sec).second;
    if (previous != 0) {
      EXPECT_NEAR(ay, previous, 0.02) << "s = " << s;
    }
    previous = ay;
  }
}

// Wpl of a shape given by its width w(z) across the bending axis, by
// plain numeric integration: the plastic axis halves the area.
template <class Width>
double NumericWpl(Width width, double depth) {
  constexpr int kSlices = 200000;
  const double dz = depth / kSlices;
  double area = 0;
  for (int i = 0; i < kSlices; ++i) area += width((i + 0.5) * dz) * dz;
  double below = 0, zP = 0;
  for (int i = 0; i < kSlices && below < area / 2; ++i) {
    const double a = width((i + 0.5) * dz) * dz;
    zP = i * dz + (below + a >= area / 2 ? (area / 2 - below) / a * dz : dz);
    below += a;
  }
  double wpl = 0;
  for (int i = 0; i < kSlices; ++i) wpl += std::fabs((i + 0.5) * dz - zP) * width((i + 0.5) * dz) * dz;
  return wpl;
}

TEST(PlasticReserve, FilletZonesAgainstNumericIntegration) {
  // Tee 100 × 100, stem 10, flange 10, fillets 20 × 20: A' = 2300; the
  // flange holds 1000 < 1150 and the fillet zone reaches 1600, so the axis
  // lies among the fillets.
  const auto tee = [](double z) {
    double w = z < 10 ? 100 : 10;
    if (z >= 10 && z < 30) w += 40 * (1 - (z - 10) / 20);
    return w;
  };
  auto t = ShapeSection({'T', 100, 100, 10, 10, 20, 20, 0, 0, 200, 100, 0, 30});
  const double expectedTee = (1 + NumericWpl(tee, 100) * 70 / 200 * 1e-4) / 2;
  EXPECT_NEAR(Alphas(*t).first, expectedTee, 1e-5 * expectedTee);
  // Channel 200 × 60, flanges 10, fillets 10 × 10, A' = 1300 + 180 g: with
  // web 10 the axis lies in the web (A'/2h = 7.75 ≤ 10); with web 5 among
  // the fillets (A'/2h = 5.5 > 5, while the web side reaches 1000 + 200 +
  // 100 = 1300 ≥ 1100); with web 3 in the flanges (900 < 920).
  const auto channel = [](double web) {
    return [web](double z) {
      double w = 20;  // two flanges 10 thick
      if (z < web) w += 180;
      if (z >= web && z < web + 10) w += 20 * (1 - (z - web) / 10);
      return w;
    };
  };
  for (double web : {10.0, 5.0, 3.0}) {
    auto u = ShapeSection({'U', 200, 60, web, 10, 10, 10, 0, 0, 1000, 50, 15});
    SCOPED_TRACE(web);
    const double expected = (1 + NumericWpl(channel(web), 60) * 45 / 50 * 1e-4) / 2;
    EXPECT_NEAR(Alphas(*u).second, expected, 1e-5 * expected);
  }
}

TEST(PlasticReserve, PairsOfProfiles) {
  // Kind 12, two channels 200 × 80 × 10 × 10 (no fillets): αpx from 2[10·200²/8 +
  // 10·70·95] = 233000 with c = 100 and the profile's Jx 2000; αpy from
  // s·s·A·100 = 80·80·30·100 with J = 2·30·4² + 2·100.
  auto s = ShapeSection({'U', 200, 80, 10, 10, 0, 0, 0, 0, 2000, 100, 20, 0, 12});
  s->Profiles[0]->FPole = 30;
  const auto [ax, ay] = Alphas(*s);
  EXPECT_NEAR(ax, (1 + 233000.0 * 100 / 2000 * 1e-4) / 2, 1e-12);
  EXPECT_NEAR(ay, (1 + 80.0 * 80 * 30 * 100 / (2 * 30 * 16 + 200) * 1e-4) / 2, 1e-12);
  // Kind 14 halves the fillets and uses the channels' backs.
  auto c = ShapeSection({'U', 200, 80, 10, 10, 6, 6, 0, 0, 2000, 100, 20, 0, 14});
  c->Profiles[0]->FPole = 30;
  const auto [cx, cy] = Alphas(*c);
  EXPECT_NEAR(cx, (1 + 2 * (50000 + 66500 + 18 * (100 - 10 - 2.0)) * 100 / 2000 * 1e-4) / 2, 1e-12);
  EXPECT_NEAR(cy, (1 + 80.0 * 2 * 60 * 30 * 100 / (2 * 30 * 36 + 200) * 1e-4) / 2, 1e-12);
  // Turned by 90 degrees against the principal axes: exchanged.
  c->Profiles[0]->Ffi = 90;
  EXPECT_EQ(Alphas(*c), std::make_pair(cy, cx));
}

class LateralBuckling : public ::testing::Test {
 protected:
  EngineState engine_;

  // A rolled, doubly symmetric I: A 50, J 5000/400, i1 2.5 cm.
  std::unique_ptr<fs::TPrzekroj> RolledI() {
    auto s = dk::testing::PropertySection('I', 50, 5000, 400, 10, 5);
    s->SymX = s->SymY = s->SymC = 1;
    s->ThinWalledError = 0;
    s->Profiles[0]->Fi1 = 2.5;
    return s;
  }
  struct Out {
    double mcr = 0, pos2 = 7, as = 0, by = 0, sign = 0, l1 = 0, web = 0, ny1 = 0, nz1 = 0;
  };
  Out Run(const fs::TPrzekroj& s, std::uint8_t& loadCase, double& a1, double& a2, double& b, double beta,
          double mStart, double mEnd, double mMid, double ao = 0, double fd = 215) {
    Out o;
    LateralBucklingInput in;
    in.Fd = fd, in.Beta = beta, in.MStart = mStart, in.MEnd = mEnd, in.MMid = mMid;
    in.Ny = 800, in.Nz = 1500, in.LoadPointAo = ao, in.Ly = 4, in.MuOmega = 1, in.LengthOmega = 4;
    in.LoadCase = loadCase, in.CoefA1 = a1, in.CoefA2 = a2, in.CoefB = b;
    const LateralBucklingResult r = LateralBucklingData(engine_, s, in);
    loadCase = r.LoadCase, a1 = r.CoefA1, a2 = r.CoefA2, b = r.CoefB;
    o.mcr = r.Mcr, o.as = r.As, o.by = r.By, o.sign = r.SignFactor, o.l1 = r.L1Max, o.web = r.WebSpacing;
    if (r.ChannelStandIn) o.ny1 = r.Ny1, o.nz1 = r.Nz1;
    return o;
  }
};

TEST_F(LateralBuckling, CoefficientsOfTheLoadCases) {
  auto s = RolledI();
  std::uint8_t loadCase = 2;
  double a1 = 9, a2 = 9, b = 9;
  // Row 2 with β 0.5: A1 = 1.33 / 0.5 = 2.66, A2 = 0, B = 1.15 / 0.5 = 2.3.
  const Out o = Run(*s, loadCase, a1, a2, b, 0.5, 10, 10, 10, 50);
  EXPECT_NEAR(a1, 2.66, 1e-10);
  EXPECT_EQ(a2, 0);
  EXPECT_NEAR(b, 2.3, 1e-10);
  EXPECT_EQ(o.pos2, 7);  // left as the caller put it
  // ys = 0, A1 not 0, D = 0, M(mid) positive: as = ao / 10.
  EXPECT_DOUBLE_EQ(o.as, 5);
  // Doubly symmetric, by = 0: Mcr = B i0/100 √(Ny Nz), i0 = √(5400/50).
  EXPECT_NEAR(o.mcr, b * std::sqrt(108.0) / 100 * std::sqrt(800.0 * 1500), 1e-9);
  // Row 1 with β 1, fd 215: L1max = 35·i1·10 = 350 i1 = 875 mm.
  loadCase = 1;
  EXPECT_NEAR(Run(*s, loadCase, a1, a2, b, 1, 10, 10, 10).l1, 875, 1e-9);
  EXPECT_EQ(a1, 1);
  EXPECT_EQ(b, 1);
  // Another case keeps the stored coefficients.
  loadCase = 0;
  a1 = 1.7, a2 = 0.4, b = 1.2;
  Run(*s, loadCase, a1, a2, b, 1, 10, 10, 10);
  EXPECT_EQ(a1, 1.7);
  EXPECT_EQ(b, 1.2);
}

TEST_F(LateralBuckling, NotProneGivesInfinity) {
  auto s = RolledI();
  std::uint8_t loadCase = 2;
  double a1 = 9, a2 = 9, b = 9;
  // β 0: the coefficients are 0, so is Mcr: +infinity, load case 0.
  const Out o = Run(*s, loadCase, a1, a2, b, 0, 0, 0, 10);
  EXPECT_EQ(o.mcr, kInf);
  EXPECT_EQ(loadCase, 0);
  EXPECT_EQ(a1, 0);
  EXPECT_EQ(b, 0);
  EXPECT_EQ(o.l1, 0);
  // No symmetry about y: not prone either.
  auto t = RolledI();
  t->SymY = 0;
  loadCase = 1;
  EXPECT_EQ(Run(*t, loadCase, a1, a2, b, 1, 0, 0, 10).mcr, kInf);
}

TEST_F(LateralBuckling, RolledChannelUsesAStandInI) {
  // A single rolled channel 200 × 75 × 8.5 × 11.5: an I of its height,
  // flange width, web and flange thickness stands in for it. Row 1 with β
  // 1: A2 = 0, B = 1, so Mcr = i0'/100 √(Ny' Nz') with Ny' = π²E Jy'/ly²
  // and Nz' from the I's warping and torsion constants (lw = 1·4 m).
  fs::ProfileDimensions d;
  d.h = 200, d.s = 75, d.g = 8.5, d.t = 11.5, d.r = 11.5;
  auto profile = fs::BuildProfile('U', fs::kRolled, d);
  ASSERT_TRUE(profile);
  profile->FMaterial = &dk::testing::FixtureSteel();
  auto s = std::make_unique<fs::TPrzekroj>();
  s->Material = &dk::testing::FixtureSteel();
  s->Profiles.push_back(std::move(profile));
  ASSERT_TRUE(s->CalcProperties(true));
  s->SymX = 1;
  s->SymY = 0;
  std::uint8_t loadCase = 1;
  double a1 = 0, a2 = 0, b = 0;
  const Out o = Run(*s, loadCase, a1, a2, b, 1, 0, 0, 10);
  const auto* kept = engine_.Kept.ChannelStandIn.Value();
  const fs::TPrzekroj* standIn = kept != nullptr ? kept->get() : nullptr;
  ASSERT_NE(standIn, nullptr);
  ASSERT_EQ(standIn->ThinWalledError, 0);
  const double pi2E = framecalc::kernel::kPi * framecalc::kernel::kPi * 2.05e8;
  EXPECT_NEAR(o.ny1, pi2E * standIn->J2 * 1e-8 / 16, 1e-9 * o.ny1);
  const double i0 = std::sqrt((standIn->J1 + standIn->J2) / standIn->Area) / 100;
  EXPECT_NEAR(o.nz1, (pi2E * standIn->Jw * 1e-12 / 16 + 8e7 * standIn->Jt * 1e-8) / (i0 * i0), 1e-9 * o.nz1);
  EXPECT_NEAR(o.mcr, i0 * std::sqrt(o.ny1 * o.nz1), 1e-9 * o.mcr);
  // The next point reuses it.
  Run(*s, loadCase, a1, a2, b, 1, 0, 0, 10);
  EXPECT_EQ(engine_.Kept.ChannelStandIn.Value()->get(), standIn);
  // A thicker flange: another stand-in, as a run with nothing kept builds.
  s->Profiles[0]->Ftm = 13;
  const Out thicker = Run(*s, loadCase, a1, a2, b, 1, 0, 0, 10);
  EXPECT_NE(thicker.mcr, o.mcr);
  engine_.Kept.ChannelStandIn.Forget();
  EXPECT_EQ(Run(*s, loadCase, a1, a2, b, 1, 0, 0, 10).mcr, thicker.mcr);
}

struct Bending {
  double wcx = 0, wcy = 0, phiL = 0, lambdaL = 0, vrnx = 0, vrny = 0, value = 0, shearValue = 0;
  BendingResistances data1;
  ShearReductionLimits data3;
};

Bending Bend(const fs::TPrzekroj& s, int sectionClass, double Mx, double My, double Vx, double Vy, double N,
             double Mcr = kInf, double lambdaL = 1, double alphaPX = 1, double alphaPY = 1, double VRx = 300,
             double VRy = 200) {
  Bending b;
  b.lambdaL = lambdaL;
  BendingResistanceInput in;
  in.SectionClass = sectionClass, in.Mcr = Mcr, in.Fd = 215;
  in.Mx = Mx, in.My = My, in.Vx = Vx, in.Vy = Vy, in.N = N;
  in.EffRatio2 = in.EffRatio3 = 1, in.AlphaPX = alphaPX, in.AlphaPY = alphaPY;
  in.VRx = VRx, in.VRy = VRy, in.NR = 1000, in.NRc = 900, in.JwY = 400, in.JwX = 150;
  in.LambdaLGiven = b.lambdaL;
  const BendingResistance r = BendingResistanceData(s, in);
  b.lambdaL = r.LambdaLGiven;
  b.wcx = r.Wcx, b.wcy = r.Wcy, b.phiL = r.PhiL, b.vrnx = r.VRNx, b.vrny = r.VRNy;
  b.value = r.BendingValue, b.shearValue = r.BendingShearValue;
  b.data1 = r.Resistances;
  b.data3 = r.Limits;
  return b;
}

TEST(BendingResistance, ShearReductionOfARolledI) {
  // Class 1 rolled I, W 500 cm³ both fibres about x, 80 about y: MRx =
  // 1.07·500e-6·215·1000 = 115.025 kNm. |Vy| = 0.7 VRy > 0.6 VRy: MRVx =
  // (1.1 − 0.3·0.49) MRx = 0.953 MRx.
  auto s = dk::testing::PropertySection('I', 50, 5000, 400, 10, 5);
  fs::TProfil& p = *s->Profiles[0];
  p.Fs = p.Fs2 = 100;
  p.Ft = p.Ft2 = 9;
  p.FJx = 5000;
  p.FJy = 400;
  const Bending b = Bend(*s, 1, 20, 0, 0, 140, 0, kInf, 1, 1.07);
  EXPECT_NEAR(b.data1.MRx, 115.025, 1e-9);
  EXPECT_NEAR(b.data1.MRVx, 0.953 * 115.025, 1e-9);
  EXPECT_NEAR(b.data3.Y, 120, 1e-12);  // 0.6 VRy
  EXPECT_NEAR(b.data3.X, 90, 1e-12);   // 0.3 VRx
  // Mcr +infinity: λL 0, φL 1; (54) = 20 / MRx, (55) = 20 / MRVx.
  EXPECT_EQ(b.lambdaL, 0);
  EXPECT_EQ(b.phiL, 1);
  EXPECT_NEAR(b.value, 20 / 115.025, 1e-12);
  EXPECT_NEAR(b.shearValue, 20 / (0.953 * 115.025), 1e-12);
  // Tension above NR: no shear resistance left, (54) above 1.
  const Bending t = Bend(*s, 1, 20, 0, 0, 0, 1200);
  EXPECT_EQ(t.vrnx, 0);
  EXPECT_EQ(t.vrny, 0);
  EXPECT_GT(t.value, 1);
  // A missing shear resistance: no reduction and no limit.
  const Bending noVR = Bend(*s, 1, 20, 0, 50, 140, 0, kInf, 1, 1, 1, 0, 0);
  EXPECT_EQ(noVR.data3.X, 0);
  EXPECT_EQ(noVR.data3.Y, 0);
  EXPECT_EQ(noVR.data1.MRVx, noVR.data1.MRx);
}

TEST(BendingResistance, ZeroModulusGivesInfinityOrZero) {
  // A section without moduli: MRx = MRy = 0; a term with a moment is
  // +infinity, one without a moment 0; never NaN.
  auto s = dk::testing::PropertySection('B', 10, 100, 10, 10, 10);
  s->W1Top = s->W1Bottom = s->W2Left = s->W2Right = 0;
  const Bending loaded = Bend(*s, 1, 5, 0, 0, 0, 0);
  EXPECT_EQ(loaded.value, kInf);
  EXPECT_EQ(loaded.shearValue, kInf);
  const Bending unloaded = Bend(*s, 1, 0, 0, 0, 0, 100);
  EXPECT_FALSE(std::isnan(unloaded.value));
  EXPECT_NEAR(unloaded.value, 0.1, 1e-12);  // |n| = 100 / 1000 only
  EXPECT_NEAR(unloaded.shearValue, 0.1, 1e-12);
  EXPECT_EQ(MomentTerm(3, 0), kInf);
  EXPECT_EQ(MomentTerm(0, 0), 0);
}

TEST(BendingResistance, ClassThreeWithTheTensionFibreFarther) {
  // Moduli 300 (compressed fibre under +Mx) and 200 cm³: class 3 takes
  // fd·300e-6·1000 = 64.5 kNm unless the tension fibre with the plastic
  // reserve gives less: 215·200e-6·1000·1.2 = 51.6 kNm.
  auto s = dk::testing::PropertySection('I', 50, 5000, 400);
  s->W1Top = -300;  // sx = +1: the compressed fibre gives the smaller value
  s->W1Bottom = 200;
  const Bending b = Bend(*s, 3, 10, 0, 0, 0, 0, kInf, 1, 1.2);
  EXPECT_NEAR(b.data1.MRx, 51.6, 1e-9);
  EXPECT_NEAR(b.data1.Wx, 200, 1e-9);
  EXPECT_NEAR(b.wcx, 300, 1e-9);
}

}  // namespace
}  // namespace steeldes
