#include "timbdesold/checks/member_checks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <utility>

#include "framecalc/model/model_tables.h"
#include "framecalc/sections/section_table.h"
#include "timbdesold/checks/testing/timber_bar_fixture.h"

namespace timbdesold {
namespace {

using testing::BeamTask;
using testing::TimberBarFixture;

constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(TimberMemberChecks, AWeakeningCountsWithinOneCentimetreOfThePoint) {
  // 12 × 40 cm (A = 480 cm²) with a 2 × 4 cm hole in the middle.
  const struct {
    double offset;
    double an;
  } cases[] = {{0.009, 472}, {0.011, 480}, {-0.009, 472}, {0, 472}};
  for (const auto& c : cases) {
    TimberBarFixture f;
    f.dane.Holes.emplace_back(2, 4, 0, 0, 0);
    f.dane.WeakeningPositions = {0, 2.5 + c.offset, -1, -1, -1, -1, 0, 0};
    CheckWeakenings(f.context, f.Working(), f.wyniki, 2.5);
    EXPECT_NEAR(f.wyniki.An, c.an, 1e-9) << c.offset;
  }
}

TEST(TimberMemberChecks, HolesMirroredAboutBothAxesAreSymmetric) {
  const struct {
    const char* what;
    THoleList holes;
    bool symmetric;
  } cases[] = {
      {"one centred", {TOtwor(2, 4, 0, 0, 0)}, true},
      {"a pair across y", {TOtwor(2, 4, -3, 0, 0), TOtwor(2, 4, 3, 0, 0)}, true},
      {"four at the corners",
       {TOtwor(2, 2, -3, 10, 0), TOtwor(2, 2, 3, 10, 0), TOtwor(2, 2, -3, -10, 0), TOtwor(2, 2, 3, -10, 0)},
       true},
      {"one off the x axis", {TOtwor(2, 4, 0, 10, 0)}, false},
      {"a pair of unequal holes", {TOtwor(2, 4, -3, 0, 0), TOtwor(2, 6, 3, 0, 0)}, false},
  };
  for (const auto& c : cases) {
    TimberBarFixture f;
    f.dane.Holes = c.holes;
    f.dane.WeakeningPositions = {0, 2.5, -1, -1, -1, -1, 0, 0};
    CheckWeakenings(f.context, f.Working(), f.wyniki, 2.5);
    EXPECT_EQ(f.wyniki.HolesSymmetric, c.symmetric) << c.what;
    EXPECT_EQ(f.context.Warning.Number, 0) << c.what;
  }
}

TEST(TimberMemberChecks, NetModuliStayWithTheGrossAxesWhenTheNetAxesTurn) {
  // 12 wide × 14 deep: Ix = 2744, Iy = 2016 cm⁴. Two 10 × 3 cm holes at
  // y = ±5 leave Ix' = 2744 − 2·(22.5 + 25·30) = 1199 < Iy' = 2016 − 2·250
  // = 1516: the net principal axes turn by 90°, and the moduli are
  // exchanged back, so Wxn = Ix'/7 and Wyn = Iy'/6. Two small holes keep
  // the axes: Wxn = (2744 − 2·(1/6 + 25))/7.
  const struct {
    THoleList holes;
    double wxn, wyn;
  } cases[] = {
      {{TOtwor(10, 3, 0, 5, 0), TOtwor(10, 3, 0, -5, 0)}, 1199.0 / 7, 1516.0 / 6},
      {{TOtwor(1, 1, 0, 5, 0), TOtwor(1, 1, 0, -5, 0)}, (2744 - 2 * (1.0 / 12 + 25)) / 7,
       (2016 - 2 * (1.0 / 12)) / 6},
  };
  for (const auto& c : cases) {
    BeamTask task;
    task.Width = 120;
    task.Depth = 140;
    TimberBarFixture f(task);
    f.dane.Holes = c.holes;
    f.dane.WeakeningPositions = {0, 2.5, -1, -1, -1, -1, 0, 0};
    CheckWeakenings(f.context, f.Working(), f.wyniki, 2.5);
    EXPECT_NEAR(f.wyniki.Wxn, c.wxn, 1e-9) << c.holes[0].b;
    EXPECT_NEAR(f.wyniki.Wyn, c.wyn, 1e-9) << c.holes[0].b;
    EXPECT_TRUE(f.wyniki.HolesSymmetric);
  }
}

TEST(TimberMemberChecks, TensionNeedsAPullingForce) {
  // The beam's moment at mid-span (15.625 kNm) with N set by hand:
  // σt = N/A·10 + M/W·Rdt/Rdm·1000 = 50/480·10 + 15.625/3200·9.5/13·1000.
  const struct {
    double n, utilisation;
  } cases[] = {{-5, 0}, {0, 0}, {5e-6, 0}, {50, (50.0 / 480 * 10 + 15.625 / 3200 * 9.5 / 13 * 1000) / 9.5}};
  for (const auto& c : cases) {
    TimberBarFixture f;
    MemberForcesAt(f.context, 1, 1, f.Working(), 2.5, f.wyniki);
    MemberExtremes(f.context, f.Working(), 1, f.wyniki);
    CheckWeakenings(f.context, f.Working(), f.wyniki, 2.5);
    f.wyniki.N = c.n;
    EXPECT_NEAR(CheckTension(f.context, f.Working(), f.wyniki), c.utilisation, 1e-9) << c.n;
  }
}

TEST(TimberMemberChecks, HeightFactorOfDeepGluedBeams) {
  const struct {
    double b, h;
    bool glued;
    double kh;
  } cases[] = {
      {100, 450, true, std::pow(300.0 / 450, 1.0 / 9)},  // ≈ 0.9560
      {100, 450, false, 1},
      {120, 400, true, 1},  // h/b = 3.3
      {60, 280, true, 1},   // h ≤ 300
  };
  for (const auto& c : cases) {
    BeamTask task;
    task.Width = c.b;
    task.Depth = c.h;
    task.Glued = c.glued;
    TimberBarFixture f(task);
    PrepareLateralStability(f.context, f.Working(), f.wyniki);
    EXPECT_NEAR(f.wyniki.kh, c.kh, 1e-12) << c.b << " x " << c.h;
    EXPECT_NEAR(f.wyniki.hDepth, c.h, 1e-9);
  }
  EXPECT_NEAR(std::pow(300.0 / 450, 1.0 / 9), 0.9560, 1e-4);
}

TEST(TimberMemberChecks, LateralStabilityFactorBySlenderness) {
  const struct {
    double lambda, kst;
  } cases[] = {{0.5, 1}, {0.75, 1}, {1.0, 1.56 - 0.75}, {1.4, 1.56 - 1.05}, {2, 0.25}};
  for (const auto& c : cases) EXPECT_NEAR(LateralStabilityFactor(c.lambda), c.kst, 1e-12) << c.lambda;

  // A 60 × 300 beam of type 1, loaded at mid-depth, over 5 m:
  // λm = √(√(E/G)·Rdm·ld·h/π/b²/Emin) = √(√20·13·5000·300/π/3600/8000).
  BeamTask task;
  task.Width = 60;
  task.Depth = 300;
  TimberBarFixture f(task);
  f.dane.BeamType = 1;
  PrepareLateralStability(f.context, f.Working(), f.wyniki);
  const double lambda = std::sqrt(std::sqrt(10000.0 / 500) * 13 * 5000 * 300 / std::acos(-1.0) / 3600 / 8000);
  EXPECT_NEAR(f.wyniki.LambdaM, lambda, 1e-9);
  EXPECT_NEAR(f.dane.Kst, LateralStabilityFactor(lambda), 1e-12);
  // Braced against lateral buckling: kst back to 1 and λm 0.
  f.dane.BeamType = 0;
  PrepareLateralStability(f.context, f.Working(), f.wyniki);
  EXPECT_EQ(f.dane.Kst, 1);
  EXPECT_EQ(f.wyniki.LambdaM, 0);
}

TEST(TimberMemberChecks, InitialEccentricityIsLOver450AtLeast5mm) {
  EXPECT_NEAR(InitialEccentricity(3), 6.6667, 5e-5);
  EXPECT_EQ(InitialEccentricity(2), 5);  // 4.44 raised
  EXPECT_EQ(InitialEccentricity(2.25), 5);
}

TEST(TimberMemberChecks, BucklingAreaFollowsTheWeakening) {
  // 12 × 40 cm, A = 480: symmetric holes taking 20 % keep A, 30 % give
  // 4/3·An; a hole at the edge, or holes off symmetry, give An.
  const struct {
    const char* what;
    THoleList holes;
    double ad;
  } cases[] = {
      {"20 %", {TOtwor(4, 24, 0, 0, 0)}, 480},
      {"30 %", {TOtwor(6, 24, 0, 0, 0)}, 4.0 / 3 * 336},
      {"at the edge", {TOtwor(12, 8, 0, 0, 0)}, 384},
      {"off symmetry", {TOtwor(4, 8, 0, 10, 0)}, 448},
  };
  for (const auto& c : cases) {
    TimberBarFixture f;
    for (auto& s : f.Bar().Segments) s.A = {0, -50, 0, 0};
    f.dane.Holes = c.holes;
    f.dane.WeakeningPositions = {0, 2.5, -1, -1, -1, -1, 0, 0};
    MemberForcesAt(f.context, 1, 1, f.Working(), 2.5, f.wyniki);
    MemberExtremes(f.context, f.Working(), 1, f.wyniki);
    CheckWeakenings(f.context, f.Working(), f.wyniki, 2.5);
    CheckTension(f.context, f.Working(), f.wyniki);
    PrepareLateralStability(f.context, f.Working(), f.wyniki);
    CheckBending(f.context, f.Working(), f.wyniki);
    CheckCompression(f.context, f.Working(), f.wyniki);
    EXPECT_NEAR(f.wyniki.Ad, c.ad, 1e-9) << c.what;
    EXPECT_NEAR(f.wyniki.SigmaC, 50 / f.wyniki.An * 10, 1e-9) << c.what;
  }
}

TEST(TimberMemberChecks, CompressionWithBucklingOfARectangle) {
  // 12 × 40 cm, N = −50 kN, 5 m out of the plane: i = 12/√12 = 3.464 cm,
  // λ = 500/3.464 = 144.3, β = π²·Emin/(Rc·λ²) = π²·8000/(21·144.3²) =
  // 0.1805, k = (Rdc·η·λ/Rdm + 1)·β + 1 = (11.5·0.004·144.3/13 + 1)·0.1805 + 1
  // = 1.2726, kw = (k − √(k² − 4β))/2 = 0.1626; σ = 50/480/0.1626·10 =
  // 6.407 MPa against Rdc 11.5. No buckling length: kw = 1, σ = N/A. The
  // check takes the bar's compression from the record it is given.
  const double pi = std::acos(-1.0);
  const double lambda = 500 / std::sqrt(12.0 * 12 / 12);
  const double beta = pi * pi * 8000 / (21 * lambda * lambda);
  const double k = (11.5 * 0.004 * lambda / 13 + 1) * beta + 1;
  const double kw = (k - std::sqrt(k * k - 4 * beta)) / 2;
  const struct {
    double mu;
    double kwY, utilisation;
  } cases[] = {{1, kw, 50.0 / 480 / kw * 10 / 11.5}, {0, 1, 50.0 / 480 * 10 / 11.5}};
  for (const auto& c : cases) {
    TimberBarFixture f;
    for (auto& s : f.Bar().Segments) s.A = {0, -50, 0, 0};
    f.dane.MuInPlane = f.dane.MuOutOfPlane = c.mu;
    EXPECT_EQ(CompressionCheckAt(f.context, 1, 1, f.Working(), 2.5, f.wyniki), 0);
    MemberExtremes(f.context, f.Working(), 1, f.wyniki);
    const double u = CompressionCheckAt(f.context, 1, 1, f.Working(), 2.5, f.wyniki);
    EXPECT_NEAR(f.wyniki.LambdaY, c.mu * lambda, 1e-9) << c.mu;
    EXPECT_NEAR(f.wyniki.KwY, c.kwY, 1e-9) << c.mu;
    EXPECT_NEAR(u, c.utilisation, 1e-9) << c.mu;
  }
  EXPECT_NEAR(kw, 0.1626, 5e-5);
}

TEST(TimberMemberChecks, ShearOfARectangle) {
  // 10 cm wide, 20 cm deep, Vy = 10 kN: S1 = h²·b/8 = 500 cm³, I1 = 6666.7
  // cm⁴, τ = 10·500/6666.7/10·10 = 0.75 MPa = 1.5·V/(b·h).
  BeamTask task;
  task.Width = 100;
  task.Depth = 200;
  TimberBarFixture f(task);
  f.wyniki.HasMx = true;
  f.wyniki.HasMy = false;
  f.wyniki.Vy = 10;
  f.wyniki.Vx = 3;
  EXPECT_NEAR(f.Working().J1, 6666.6667, 5e-5);
  const double utilisation = CheckShear(f.context, f.Working(), f.wyniki);
  EXPECT_NEAR(f.wyniki.TauX, 0.75, 1e-9);
  EXPECT_EQ(f.wyniki.TauY, 0);
  EXPECT_NEAR(f.wyniki.Tau, 0.75, 1e-9);
  EXPECT_NEAR(utilisation, 0.75 / 1.3, 1e-9);
}

TEST(TimberMemberChecks, DeflectionFactorAndLimits) {
  TDaneDrewna dane;
  EXPECT_EQ(DeflectionFactor(dane), 1);
  dane.MoistureClass = 3;
  dane.SetCondition(kConditionRaisedTemperature, true);
  EXPECT_NEAR(DeflectionFactor(dane), 0.68, 1e-12);
  const int divisors[] = {0, 350, 250, 150, 200, 300, 400, 500, 600, 1000};
  for (int i = 0; i < 10; ++i) EXPECT_EQ(DeflectionLimitDivisor(i), divisors[i]);

  // A 5 m beam loaded so that it sags 10 mm: 5·q·L⁴/(384·EI) = 0.01 m with
  // EI = 10⁷ kPa·64000e-8 m⁴ = 6400 kNm². L/250 over 5000 mm: 10/5000·250 = 0.5.
  BeamTask task;
  task.Load = 0.01 * 384 * 6400 / (5 * 625);
  TimberBarFixture f(task);
  f.dane.DeflectionLimit = 2;
  f.dane.DeflectionFromChord = 1;
  EXPECT_NEAR(CheckTimberDeflection(f.context, f.Working(), f.wyniki), 0.5, 1e-6);
  EXPECT_NEAR(f.wyniki.fMax, 10, 2e-5);
  EXPECT_EQ(f.dane.DeflectionSpan, 5000);
  // Moisture class 3 and raised temperature: 10/0.68 mm.
  f.wyniki.kDefl = 0.68;
  CheckTimberDeflection(f.context, f.Working(), f.wyniki);
  EXPECT_NEAR(f.wyniki.fMax, 10 / 0.68, 3e-5);
}

TEST(TimberMemberChecks, OutOfPlaneLoadsOfASwayingBarAreIgnored) {
  // q = 1 kN/m across the frame on the 12 × 40 beam: Iout = I2 = 5760 cm⁴,
  // EIout = 576 kNm², 5·1·625/(384·576) m = 14.13 mm across.
  const double across = 5 * 625 / (384 * 576.0) * 1000;
  const struct {
    double kappa;
    bool enters;
  } cases[] = {{9, false}, {8, true}, {1e20, false}, {0, true}};
  for (const auto& c : cases) {
    TimberBarFixture f;
    f.dane.OutOfPlaneQ = 1;
    f.dane.OutRestraintSway = c.kappa;
    f.wyniki.kDefl = 1;
    CheckTimberDeflection(f.context, f.Working(), f.wyniki);
    EXPECT_EQ(f.wyniki.OutOfPlaneLoads, c.enters) << c.kappa;
    EXPECT_NEAR(f.wyniki.fxMax, c.enters ? across : 0, 1e-6) << c.kappa;
    EXPECT_NEAR(f.wyniki.fyMax, 6.357829, 1e-5) << c.kappa;
    EXPECT_EQ(f.dane.DeflectionFromChord, c.enters ? 1 : 0);
  }
}

TEST(TimberMemberChecks, ANotchLeavingNoDepthFails) {
  // Notched end A: he = 0 fails, he = h gives k = 1, a notch of 300 mm
  // and 100 mm long: k = 0.75 + 100/1200, τ = 1.5·12.5/120/300·1000.
  const struct {
    double he;
    double utilisation;
    int warning;
  } cases[] = {
      {0, kInf, kWarningHoleOutsideSection},
      {-2, kInf, kWarningHoleOutsideSection},
      {400, 1.5 * 12.5 / 120 / 400 * 1000 / 1.3, 0},
      {300, 1.5 * 12.5 / 120 / 300 * 1000 / (0.75 + 100.0 / 1200) / 1.3, 0},
  };
  for (const auto& c : cases) {
    TimberBarFixture f;
    f.dane.NotchA = 1;
    f.dane.NotchDepthA = c.he;
    f.dane.NotchLengthA = 100;
    const double u = CheckWeakenings(f.context, f.Working(), f.wyniki, 0);
    EXPECT_FALSE(std::isnan(u));
    if (std::isinf(c.utilisation)) {
      EXPECT_EQ(u, kInf) << c.he;
    } else {
      EXPECT_NEAR(u, c.utilisation, 1e-9) << c.he;
    }
    EXPECT_EQ(f.context.Warning.Number, c.warning) << c.he;
    EXPECT_EQ(f.dane.NotchDepthB, 400);  // an unnotched end takes the depth
  }
}

TEST(TimberMemberChecks, AWeakeningThatTakesTheWholeSectionFails) {
  // A 12 × 40 cm hole in the 12 × 40 cm beam at mid-span, under N = ±50
  // and the beam's moment: every check divides by nothing left.
  for (const double n : {50.0, -50.0, 0.0}) {
    TimberBarFixture f;
    for (auto& s : f.Bar().Segments) s.A = {0, n, 0, 0};
    f.dane.Holes.emplace_back(12, 40, 0, 0, 0);
    f.dane.WeakeningPositions = {0, 2.5, -1, -1, -1, -1, 0, 0};
    const double u = GoverningCheckAt(f.context, 1, 1, f.Working(), 2.5, f.wyniki);
    EXPECT_EQ(u, kInf) << n;
    EXPECT_EQ(f.context.GoverningCheck, 3) << n;
    EXPECT_EQ(f.context.Warning.Number, kWarningHoleOutsideSection) << n;
    EXPECT_EQ(f.wyniki.An, 0);
    for (const double v : {CheckTension(f.context, f.Working(), f.wyniki),
                           CheckBending(f.context, f.Working(), f.wyniki),
                           CheckCompression(f.context, f.Working(), f.wyniki),
                           CheckCompressionBending(f.context, f.Working(), f.wyniki), f.wyniki.SigmaT,
                           f.wyniki.SigmaC, f.wyniki.SigmaCw, f.wyniki.SigmaCM, f.wyniki.ex, f.wyniki.ey}) {
      EXPECT_FALSE(std::isnan(v)) << n;
    }
  }
}

TEST(TimberMemberChecks, ConnectorsReduceTheStiffnessOfAJoinedBeam) {
  // Kind 15: a 200 × 50 mm flange p0 on a 50 × 200 mm web p1 (A1 = A2 =
  // 100 cm²), nails d = 3 mm every e = 50 mm over L = 500 cm, Emin 8000,
  // E 10000: Kconn = 0.02·3·8000 = 480, kz = 1/(1 + π²·A1·A2/(L²·(A1 + A2))
  // ·E/Kconn·e) = 1/(1 + π²·2e-4·20.833·50) = 0.3272; the parts' own
  // I0 = (200·50³ + 50·200³)/12·1e-4 = 3541.7 cm⁴; Ired = (I − I0)·kz + I0.
  TimberBarFixture f;
  const int n = testing::AddSection(15, testing::TimberProfile('B', 50, 200, *f.timber, 0, 125),
                                    testing::TimberProfile('B', 200, 50, *f.timber, 0, 0));
  f.run.Working.Make(n);
  PrepareMemberResults(f.Working(), f.dane, f.wyniki);
  ASSERT_TRUE(f.wyniki.AxesAligned);
  f.wyniki.Mx = 10;
  f.wyniki.My = 0;
  CheckBending(f.context, f.Working(), f.wyniki);
  const double pi = std::acos(-1.0);
  const double kz = 1 / (1 + pi * pi * 2e-4 * 10000.0 / 480 * 50);
  const double i0 = (200 * std::pow(50.0, 3) + 50 * std::pow(200.0, 3)) / 12 * 1e-4;
  EXPECT_NEAR(kz, 0.3272, 5e-5);
  EXPECT_NEAR(f.wyniki.Kconn, 480, 1e-9);
  EXPECT_NEAR(f.wyniki.kzX, kz, 1e-12);
  EXPECT_NEAR(f.wyniki.I0x, i0, 1e-9);
  EXPECT_NEAR(f.wyniki.IredX, (f.Working().J1 - i0) * kz + i0, 1e-9);
  EXPECT_EQ(f.wyniki.IredY, f.Working().J2);
  EXPECT_EQ(f.wyniki.FlangeMaterial, f.timber);
}

TEST(TimberMemberChecks, PartsSideBySideAddBothBendingStressesWhateverTheSigns) {
  // Two 60 × 400 planks side by side (IIa) bent about both axes: the corner
  // where both moments press carries |Mx|/Wxn + |My|/Wyn, so turning the
  // sign of either moment changes nothing.
  TimberBarFixture f;
  const int n = testing::AddSection(19, testing::TimberProfile('B', 400, 60, *f.timber, -30, 0),
                                    testing::TimberProfile('B', 400, 60, *f.timber, 30, 0));
  f.run.Working.Make(n);
  double first = 0;
  for (const auto& [mx, my] : {std::pair{10.0, 4.0}, {10.0, -4.0}, {-10.0, 4.0}, {-10.0, -4.0}}) {
    SCOPED_TRACE(std::to_string(mx) + " " + std::to_string(my));
    PrepareMemberResults(f.Working(), f.dane, f.wyniki);
    f.wyniki.Mx = mx;
    f.wyniki.My = my;
    static_cast<void>(CheckWeakenings(f.context, f.Working(), f.wyniki, 1));
    ASSERT_GT(std::fabs(f.wyniki.Wxn), 0);
    const double u = CheckBending(f.context, f.Working(), f.wyniki);
    const TWynikiDrewna& w = f.wyniki;
    const double m1 = std::fabs(w.AxesAligned ? mx : my), m2 = std::fabs(w.AxesAligned ? my : mx);
    EXPECT_NEAR(w.SigmaF, (m1 / std::fabs(w.Wxn) + m2 / std::fabs(w.Wyn)) * 1000, 1e-9);
    EXPECT_GE(w.SigmaFmX, 0);
    if (first == 0) first = u;
    EXPECT_NEAR(u, first, 1e-12);
  }
  EXPECT_GT(first, 0);
}

TEST(TimberMemberChecks, PartsSideBySideKeepTheirStressWhicheverWayTheFirstProfileIsTurned) {
  // Two 50 × 200 mm planks standing side by side, built once from upright
  // profiles and once from flat ones turned by 90°: the same section under
  // the same moments. The first build has its profile axes on the principal
  // ones, the second has them crossed, so the moments and the net moduli
  // change places together and the stress stays the same.
  const auto turned = [](std::unique_ptr<framecalc::sections::TProfil> p) {
    p->Ffi = 90;
    return p;
  };
  for (const std::uint8_t kind : {19, 20, 21, 23}) {
    SCOPED_TRACE(int(kind));
    TimberBarFixture f;
    const int upright = testing::AddSection(kind, testing::TimberProfile('B', 200, 50, *f.timber, -25, 0),
                                            testing::TimberProfile('B', 200, 50, *f.timber, 25, 0));
    const int flat = testing::AddSection(kind, turned(testing::TimberProfile('B', 50, 200, *f.timber, -25, 0)),
                                         turned(testing::TimberProfile('B', 50, 200, *f.timber, 25, 0)));
    struct Result {
      bool aligned;
      double wxn, wyn, sigmaF, util;
    };
    const auto bend = [&](int n) {
      f.run.Working.Make(n);
      PrepareMemberResults(f.Working(), f.dane, f.wyniki);
      f.wyniki.Mx = 10;
      f.wyniki.My = 2;
      static_cast<void>(CheckWeakenings(f.context, f.Working(), f.wyniki, 1));
      const double u = CheckBending(f.context, f.Working(), f.wyniki);
      return Result{f.wyniki.AxesAligned, f.wyniki.Wxn, f.wyniki.Wyn, f.wyniki.SigmaF, u};
    };
    const Result a = bend(upright), b = bend(flat);
    ASSERT_TRUE(a.aligned);
    ASSERT_FALSE(b.aligned);
    ASSERT_NEAR(a.wxn, b.wxn, 1e-9);
    ASSERT_NEAR(a.wxn / a.wyn, 2, 1e-9);
    // 10 kNm over Wxn = 10·20²/6 = 666.7 cm³ and 2 kNm over Wyn = 333.3 cm³.
    EXPECT_NEAR(a.sigmaF, (10 / a.wxn + 2 / a.wyn) * 1000, 1e-9);
    EXPECT_NEAR(b.sigmaF, a.sigmaF, 1e-9);
    if (kind == 20) {
      EXPECT_NEAR(b.util, a.util, 1e-12);
    }
  }
}

TEST(TimberMemberChecks, HolesOfA14By30BeamAtItsSupport) {
  // At the support the moment is zero but for the rounding of the analysis:
  // no stress comes of it, even where the holes leave no section.
  const struct {
    double b, h, x;
    double an;
    int warning;
  } cases[] = {{2, 14, 0, 392, 0}, {2, 14, 7, 392, kWarningHoleOutsideSection}, {14, 30, 0, 0, kWarningHoleOutsideSection}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.x);
    TimberBarFixture f(BeamTask{5, 5, 300, 140});
    f.dane.Holes.emplace_back(c.b, c.h, c.x, 0, 0);
    f.dane.WeakeningPositions = {0, 0, -1, -1, -1, -1, 0, 0};
    CheckBarAtPoint(f.context, 1, -1, f.Working(), 0, f.wyniki);
    ASSERT_LT(std::fabs(f.wyniki.Mx), 1e-5);
    EXPECT_NEAR(f.wyniki.An, c.an, 1e-9);
    EXPECT_EQ(f.context.Warning.Number, c.warning);
    EXPECT_LT(f.wyniki.SigmaM, 1e-9);
    EXPECT_LT(CheckBending(f.context, f.Working(), f.wyniki), 1e-9);
  }
}

TEST(TimberMemberChecks, ARoundMemberKeepsItsOwnExtentsWhenTheNetAxesTurn) {
  // A 1 × 1 cm hole at (5, 5) cm in a round member of d = 200 mm turns the
  // net principal axes by 45°; the extreme fibre stays r = 10 cm away, so
  // Wxn stays near π·r³/4 = 785 cm³ (not smaller by √2).
  TimberBarFixture f;
  const int n = testing::AddSection(0, testing::TimberProfile('R', 200, 200, *f.timber));
  f.run.Working.Make(n);
  PrepareMemberResults(f.Working(), f.dane, f.wyniki);
  ASSERT_TRUE(f.wyniki.SingleRound);
  f.dane.Holes.emplace_back(1, 1, 5, 5, 0);
  f.dane.WeakeningPositions = {0, 1, -1, -1, -1, -1, 0, 0};
  static_cast<void>(CheckWeakenings(f.context, f.Working(), f.wyniki, 1));
  const double pi = std::acos(-1.0);
  EXPECT_NEAR(f.wyniki.Wxn, pi * 1000 / 4, 0.02 * 785);
  EXPECT_NEAR(f.wyniki.Wyn, pi * 1000 / 4, 0.02 * 785);
}

TEST(TimberMemberChecks, BattensNeedFastenersToShareTheForce) {
  // Two 50 × 200 mm branches 120 mm apart (kind 21 bolted or kind 23
  // nailed), battens 300 mm long, l1 = 1000 mm, V = 10 kN.
  const struct {
    std::uint8_t kind;
    std::int16_t n, m;
    bool failed;
  } cases[] = {
      {21, 2, 1, false}, {21, 0, 1, true}, {21, 2, 0, true}, {23, 1, 1, true}, {23, 2, 1, false}, {23, 1, 2, false},
  };
  for (const auto& c : cases) {
    TimberBarFixture f;
    const int n = testing::AddSection(c.kind, testing::TimberProfile('B', 200, 50, *f.timber, -60, 0),
                                      testing::TimberProfile('B', 200, 50, *f.timber, 60, 0));
    f.run.Working.Make(n);
    PrepareMemberResults(f.Working(), f.dane, f.wyniki);
    f.dane.BattenN = c.n;
    f.dane.BattenM = c.m;
    f.dane.BattenLength = 300;
    f.dane.ConnectorDiameter = 4;
    f.dane.ConnectorSpacing = 40;
    f.wyniki.AxesAligned = true;
    f.wyniki.Vy = 10;
    f.wyniki.VdX = 0;
    f.wyniki.LambdaRedX = 80;
    const double u = CheckBattens(f.context, f.Working(), f.wyniki);
    EXPECT_FALSE(std::isnan(u));
    EXPECT_NEAR(f.wyniki.aBranch, 120, 1e-9);
    // Spaced members keep the full stiffness: Ired is the gross value.
    CheckBending(f.context, f.Working(), f.wyniki);
    EXPECT_EQ(f.wyniki.kzX, 1);
    EXPECT_EQ(f.wyniki.IredX, f.Working().J1);
    if (c.failed) {
      EXPECT_EQ(u, kInf) << int(c.kind) << " " << c.n << "x" << c.m;
    } else {
      EXPECT_TRUE(std::isfinite(u)) << int(c.kind) << " " << c.n << "x" << c.m;
      EXPECT_GT(u, 0);
      EXPECT_TRUE(std::isfinite(f.wyniki.Nfast));
    }
  }
}

}  // namespace
}  // namespace timbdesold
