// Stiffness and deflection of the 1984 code on the fixture beam: 300 × 500
// mm, L = 6 m, B20, Eb 27000 MPa, α = 210000/27000 = 7.7778, ⌀20 bars
// 40 mm from the faces (y = ±21 cm about the centroid).
// Three bars top and three bottom:
//   Ired = 30·50³/12 + 6·α·π·21² = 312500 + 64653.98 = 377153.98 cm⁴,
//   B0 = 27000·377153.9768·1e-8 = 101.8315737 MN·m²;
//   Wpl = 0.075·(0.292 + 1.5·α·(0.94248 + 9.4248)·1e-4/0.15) = 0.0279476 m³,
//   Mfp = 41.92 kNm, so under q = 1 kN/m (|M| ≤ qL²/2 = 18 < 0.8·Mfp) every
//   zone stays uncracked: B = B0 along the member.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "concdesold/checks/deflection84.h"
#include "concdesold/checks/testing/service_fixture84.h"

namespace concdesold {
namespace {

constexpr double kB0 = 101.8315737389;  // MN·m², bars top and bottom
constexpr double kL = 6;

using rcdesign::testing::SegmentForces;

// M = m0 + m1·x + m2·x² in all three sets, on two result segments split at
// mid-span (so a zone across the middle is integrated in two pieces) or on one.
void SetMoments(testing::ServiceFixture84& f, SegmentForces m, bool split) {
  std::vector<SegmentForces> segments;
  if (split) {
    segments = {{0, 3, m.M0, m.M1, m.M2, 0}, {3, 6, m.M0, m.M1, m.M2, 0}};
  } else {
    segments = {{0, 6, m.M0, m.M1, m.M2, 0}};
  }
  f.member.bar.SetSegments(segments);
  StoreResultSet(f.context(), ResultSet84::Total);
  StoreResultSet(f.context(), ResultSet84::LongTerm);
}

void BarsTopAndBottom(testing::ServiceFixture84& f) {
  f.BottomBars();
  for (double p : {0.0, 0.5, 1.0}) f.AddGroup(3, 20, p);
}

TEST(Deflection84, SchemesAgainstTheirClosedFormsWithConstantStiffness) {
  // Long-term stiffness without creep (κ = 0) and the same loads in every set:
  // f = f1 − f2 + f3 = f3 with B = B0. q = 1 kN/m.
  struct Case {
    const char* name;
    int scheme;
    SegmentForces m;
    double x;
    double f;  // hand value, m
    std::size_t zones;
    double firstZero;  // the first inner zero of M (m), when there is one
  };
  const double z0 = (3 - std::sqrt(3.0)) / 6 * kL;  // 1.26795 m
  const double q = 1;
  const double l4 = q * kL * kL * kL * kL / kB0 * 0.001;  // qL⁴/B in m (kN·m² / MN·m²)
  const Case cases[] = {
      // Simply supported: M = q·x·(L − x)/2, f(L/2) = 5qL⁴/(384B) = 0.0165720 mm·1e3.
      {"simply supported", 0, {0, 0, 0, q * kL / 2, -q / 2}, 3, 5 * l4 / 384, 1, 0},
      // Fixed at the start: M = −q(L − x)²/2, f(L) = qL⁴/(8B).
      {"cantilever fixed at A", 1, {0, 0, -q * kL * kL / 2, q * kL, -q / 2}, 6, l4 / 8, 1, 0},
      // Fixed at the end: M = −q·x²/2, f(0) = qL⁴/(8B).
      {"cantilever fixed at B", 2, {0, 0, 0, 0, -q / 2}, 0, l4 / 8, 1, 0},
      // Fixed ends: M = q(6Lx − 6x² − L²)/12, zeros at 1.268 and 4.732 m,
      // f(L/2) = qL⁴/(384B) by either slide-fixed scheme.
      {"fixed ends, scheme 3", 3, {0, 0, -q * kL * kL / 12, q * kL / 2, -q / 2}, 3, l4 / 384, 3, z0},
      {"fixed ends, scheme 4", 4, {0, 0, -q * kL * kL / 12, q * kL / 2, -q / 2}, 3, l4 / 384, 3, z0},
      // Propped, fixed at A and pinned at B: M = 3qL/8·(L − x) − q(L − x)²/2
      //   = −qL²/8 + (5qL/8)·x − q·x²/2, zero at x = L/4, f(L/2) = qL⁴/(192B).
      {"propped, fixed at A", 3, {0, 0, -q * kL * kL / 8, 5 * q * kL / 8, -q / 2}, 3, l4 / 192, 2, kL / 4},
      // Mirrored: pinned at A, fixed at B: M = 3qL/8·x − q·x²/2.
      {"propped, fixed at B", 4, {0, 0, 0, 3 * q * kL / 8, -q / 2}, 3, l4 / 192, 2, 3 * kL / 4},
  };
  for (const Case& c : cases) {
    testing::ServiceFixture84 f;
    BarsTopAndBottom(f);
    f.record().DeflectionFromChord = static_cast<std::uint8_t>(c.scheme);
    f.record().CarriedValue2 = 0;
    SetMoments(f, c.m, true);
    CheckDeflection(f.context(), f.record(), f.rec());
    const TSztywnoscList& zones = f.context().Service.Stiffness3;
    ASSERT_EQ(zones.size(), c.zones) << c.name;
    EXPECT_EQ(zones.front()->xs, 0) << c.name;
    EXPECT_NEAR(zones.back()->xe, kL, 1e-12) << c.name;
    // Zeros are found to the display digits of M (0.001 kNm).
    if (c.zones > 1) {
      EXPECT_NEAR(zones[1]->xs, c.firstZero, 1e-3) << c.name;
    }
    for (const auto& z : zones) {
      EXPECT_NEAR(z->Ired, 377153.98, 0.01) << c.name;
      EXPECT_NEAR(z->B, kB0, 1e-9) << c.name;
    }
    EXPECT_TRUE(f.boxes.Boxes().empty()) << c.name;
    SectionStateRec84 s = f.rec();
    const double deflection = DeflectionAt(f.context(), f.record(), s, c.x);
    EXPECT_NEAR(deflection / c.f, 1, 1e-9) << c.name;
    EXPECT_NEAR(s.f1, s.f2, 1e-15) << c.name;
  }
}

TEST(Deflection84, AZoneWithoutASegmentStartInsideIsIntegratedInOnePiece) {
  // One result segment: the simply supported zone 0..6 has no segment start
  // inside, so the kink of m(ξ; 3) at mid-span falls between the Gauss
  // points; the 8-point rule gives 0.985817 of 5qL⁴/(384B) there. At the
  // quarter points of a cantilever the kink falls at the free end: exact.
  testing::ServiceFixture84 f;
  BarsTopAndBottom(f);
  f.record().CarriedValue2 = 0;
  SetMoments(f, {0, 0, 0, kL / 2, -0.5}, false);
  CheckDeflection(f.context(), f.record(), f.rec());
  ASSERT_EQ(f.context().Service.Stiffness3.size(), 1u);
  SectionStateRec84 s = f.rec();
  const double closed = 5 * std::pow(kL, 4) / kB0 * 0.001 / 384;
  EXPECT_NEAR(DeflectionAt(f.context(), f.record(), s, 3) / closed, 0.985817, 1e-6);

  f.record().DeflectionFromChord = 1;
  SetMoments(f, {0, 0, -18, 6, -0.5}, false);
  CheckDeflection(f.context(), f.record(), f.rec());
  EXPECT_NEAR(DeflectionAt(f.context(), f.record(), s, kL) / (std::pow(kL, 4) / kB0 * 0.001 / 8), 1, 1e-9);
}

TEST(Deflection84, LongTermOnlyGivesF3AloneAndTheTotalSetAddsItsShare) {
  // Simply supported, uncracked, split at mid-span; total q = 1.5, long-term
  // q = 1, creep κ = 2: f1 = 1.5·c, f2 = 1·c, f3 = 1·c·(1 + 2) with
  // c = 5L⁴/(384·B0)·0.001, so f = (1.5 − 1 + 3)·c = 3.5·c.
  // With LongTermOnly the total set drops out: f = f3 = 3·c.
  const double c = 5 * std::pow(kL, 4) / kB0 * 0.001 / 384;
  for (const std::uint8_t longTermOnly : {0, 1}) {
    testing::ServiceFixture84 f;
    BarsTopAndBottom(f);
    f.record().CarriedValue2 = 2;
    f.record().LongTermOnly = longTermOnly;
    f.member.bar.SetSegments({{0, 3, 0, 4.5, -0.75, 0}, {3, 6, 0, 4.5, -0.75, 0}});
    StoreResultSet(f.context(), ResultSet84::Total);
    f.member.bar.SetSegments({{0, 3, 0, 3, -0.5, 0}, {3, 6, 0, 3, -0.5, 0}});
    StoreResultSet(f.context(), ResultSet84::LongTerm);
    CheckDeflection(f.context(), f.record(), f.rec());
    SectionStateRec84 s = f.rec();
    const double deflection = DeflectionAt(f.context(), f.record(), s, 3);
    if (longTermOnly != 0) {
      EXPECT_TRUE(f.context().Service.Stiffness1.empty());
      EXPECT_EQ(s.f1, 0);
      EXPECT_EQ(s.f2, 0);
      EXPECT_EQ(deflection, s.f3);
      EXPECT_NEAR(deflection / c, 3, 1e-9);
    } else {
      EXPECT_NEAR(s.f1 / c, 1.5, 1e-9);
      EXPECT_NEAR(s.f2 / c, 1, 1e-9);
      EXPECT_NEAR(s.f3 / c, 3, 1e-9);
      EXPECT_NEAR(deflection / c, 3.5, 1e-9);
    }
  }
}

TEST(Deflection84, InterpolatedStiffnessRunsFromB0AtTheCrackingLimitToBcAtBeta) {
  // Bottom bars only: μ = 9.4248e-4/(0.3·0.46) = 0.0068295,
  // β = (μ + 0.001)/μ = 1.146423; Mfp = 33.6747 kNm; B0 short-term =
  // 27000·Ired·1e-8 with Ired = 312500 + α·3π·21² − Ared·yc² = 343320.80 cm⁴
  // (Ared = 1500 + 73.304, yc = −0.97845 cm): B0 = 92.696616 MN·m².
  testing::ServiceFixture84 f;
  f.BottomBars();
  f.SameSpanLoad(1);
  TSztywnoscList list;
  BuildStiffnessZones(f.context(), list, ResultSet84::Total, f.record());
  ASSERT_EQ(list.size(), 1u);
  TSztywnosc& zone = *list.front();
  ZoneWork work;
  {
    const UseResultSet total(f.context(), ResultSet84::Total);
    PrepareZoneStiffness(f.context(), f.record(), f.rec(), zone, false, work);
  }
  EXPECT_NEAR(zone.Ired, 343320.80, 0.01);
  EXPECT_NEAR(zone.beta, 1.146423, 1e-6);
  const double mfp = work.crack.Mfp;
  ASSERT_NEAR(mfp, 33.6747, 1e-4);
  const auto stiffness = [&](double m) { return ZoneStiffness(f.context(), f.record(), zone, work, false, 0, m); };
  EXPECT_NEAR(stiffness(0.79 * mfp), 92.696616, 1e-6);  // below 0.8·Mfp: B0
  const double justAbove = stiffness(0.8 * mfp * 1.0001);
  EXPECT_NEAR(justAbove / zone.B0, 1, 1e-3);
  EXPECT_LT(justAbove, zone.B0);
  const double atBeta = stiffness(zone.beta * mfp);
  EXPECT_EQ(atBeta, zone.Bc);
  EXPECT_LT(zone.Bc, 0.7 * zone.B0);
  const double justBelowBeta = stiffness(zone.beta * mfp * (1 - 1e-9));
  EXPECT_NEAR(justBelowBeta / atBeta, 1, 1e-6);
  EXPECT_EQ(justBelowBeta, zone.Bi);
}

TEST(Deflection84, AllowedDeflectionsByIndex) {
  // L = 6 m: 6000/150, 6000/200, 6000/250, 6000/300, then 25, 30, 40 mm.
  const double expected[] = {40.0, 30.0, 24.0, 20.0, 25.0, 30.0, 40.0, 40.0};
  rcdesign::ZelbetRecord design;
  for (int i = 0; i < 8; ++i) {
    design.DeflectionLimitIndex = static_cast<std::uint8_t>(i);
    EXPECT_DOUBLE_EQ(AllowedDeflection(design, 6), expected[i]) << i;
  }
}

TEST(Deflection84, WaitCursorAndTheMessageOfMissingTensionSteel) {
  // No bars at all: every zone lacks tension steel; the message comes once
  // and the curvature of such a zone is 0.
  testing::ServiceFixture84 f;
  f.SameSpanLoad(1);
  std::vector<bool> cursor;
  f.context().Service.WaitCursor = [&](bool on) { cursor.push_back(on); };
  CheckDeflection(f.context(), f.record(), f.rec());
  EXPECT_EQ(cursor, (std::vector<bool>{true, false}));
  ASSERT_EQ(f.boxes.Boxes().size(), 1u);
  EXPECT_EQ(f.boxes.Boxes()[0].text, "Brak zbrojenia rozciąganego !");
  EXPECT_TRUE(f.context().Service.StiffnessIncomplete);  // what follows is no check
  SectionStateRec84 s = f.rec();
  EXPECT_EQ(DeflectionAt(f.context(), f.record(), s, 3), 0);
}

TEST(Deflection84, EnvelopeOfASimplySupportedBeamLiesAtMidSpan) {
  testing::ServiceFixture84 f;
  BarsTopAndBottom(f);
  f.record().CarriedValue2 = 0;
  SetMoments(f, {0, 0, 0, kL / 2, -0.5}, true);
  CheckDeflection(f.context(), f.record(), f.rec());
  double x = 0, fm = 0;
  int side = 0;
  SectionStateRec84 s = f.rec();
  DeflectionEnvelope(f.context(), x, fm, side, s, f.record());
  EXPECT_NEAR(x, 3, 1e-12);
  EXPECT_NEAR(fm / (5 * std::pow(kL, 4) / kB0 * 0.001 / 384), 1, 1e-9);
}

}  // namespace
}  // namespace concdesold
