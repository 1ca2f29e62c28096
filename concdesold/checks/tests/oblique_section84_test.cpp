#include "concdesold/checks/oblique_section84.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "concdesold/checks/member_shear84.h"
#include "concdesold/checks/stirrup_zones84.h"
#include "concdesold/checks/testing/shear_fixture84.h"
#include "framecalc/kernel/math_constants.h"
#include "framecalc/model/model_tables.h"
#include "rcdesign/model/reinforcement_records.h"

namespace concdesold {
namespace {

namespace fm = framecalc::model;
using testing::ShearFixture84;

// ⌀8 stirrups of A-0 (design strength 0.8·190 = 152 MPa) with two legs:
// Nsw = 4²·π·2·152·0.001 kN.
constexpr double kNsw8 = 15.280706667060754;

TEST(ObliqueSections84, EqualShearAtBothEndsOfAZone) {
  // |V| 150 kN at both ends of a zone: near the member's start the zone's
  // start governs, near its end the zone's end.
  struct Case {
    double m1;  // V = m1 − 250·x
    double start, end;
    double x0;
    int signC;
  };
  const Case cases[] = {{150, 0, 0.2, 0, 1}, {1350, 0.8, 1, 6, -1}};
  for (const Case& c : cases) {
    ShearFixture84 f;
    f.member.bar.SetForces(0, c.m1, 0, -125);
    f.Zones({{c.start, c.end}});
    FindCriticalObliqueSection(f.context(), f.rec(), f.record());
    ASSERT_EQ(f.context().ObliqueSections.size(), 1u) << c.start;
    const TPrzekUkos& u = *f.context().ObliqueSections[0];
    EXPECT_NEAR(u.x0, c.x0, 1e-12) << c.start;
    EXPECT_EQ(FloatSign(u.c), c.signC) << c.start;
    EXPECT_NEAR(std::fabs(u.Q), 150, 1e-9) << c.start;
    EXPECT_EQ(u.zone, f.zones()[0].get());
  }
}

TEST(ObliqueSections84, ThePlacementKeepsTheProjectionInsideTheZone) {
  // V = 300 − 100x: the zone's start has the larger shear; at its end the
  // shear of 300 kN is negative, so a section of an end zone starts there
  // and runs back by c = h0/√(qs/(k·mN·Rb·1000·b)) = 1.0142 m.
  ShearFixture84 f;
  f.SimplySupported(100);
  f.Zones({{0, 0.5}, {0.5, 1}});
  FindCriticalObliqueSection(f.context(), f.rec(), f.record());
  ASSERT_EQ(f.context().ObliqueSections.size(), 2u);
  const TPrzekUkos& first = *f.context().ObliqueSections[0];
  const TPrzekUkos& second = *f.context().ObliqueSections[1];
  EXPECT_EQ(first.x0, 0);
  EXPECT_NEAR(first.c, 0.45 / std::sqrt(kNsw8 / 0.15 / (0.15 * 11.5 * 1000 * 0.3)), 1e-9);
  EXPECT_EQ(second.x0, 6);
  EXPECT_NEAR(second.c, -first.c, 1e-9);
}

TEST(ObliqueSections84, APrismaticMemberHasNoInclinedEdge) {
  ShearFixture84 f;
  f.SimplySupported(100);
  f.BottomBars();
  f.record().InclinedEdgeTop = 1;
  ASSERT_FALSE(DesignStirrupZones(f.context(), f.record()));
  FindCriticalObliqueSection(f.context(), f.rec(), f.record());
  EXPECT_EQ(f.record().InclinedEdgeTop, 0);
  ASSERT_FALSE(f.context().ObliqueSections.empty());
  for (const auto& u : f.context().ObliqueSections) {
    ComputeStirrupShear(f.context(), *u, f.rec(), f.record());
    EXPECT_EQ(u->tC, 0);
    EXPECT_EQ(u->tT, 0);
    EXPECT_EQ(u->Capacity(), u->Qsb + u->Qo);
    EXPECT_GT(u->Qsb, 0);
  }
}

TEST(ObliqueSections84, AHaunchedMemberRecomputesCWithAnInclinedCompressedEdge) {
  // Depth 0.5 m at the start to 0.8 m at the end: t = 0.05. The section at
  // the start sees a sagging moment; with the upper edge inclined that edge
  // is the compressed one (tC = 0.05) and c = (hA − a)/√(qs/(k·mN·Rb·1000·bA)
  // + tC²); with the lower edge inclined it is the tension one (tT), c
  // keeps the prismatic formula and both ends take the smaller section.
  const double qs = kNsw8 / 0.15;
  const double kRbB = 0.15 * 11.5 * 1000 * 0.3;
  for (const std::uint8_t top : {1, 0}) {
    ShearFixture84 f;
    auto end = rcdesign::testing::ConcreteSection('B', {.h = 800, .s = 300});
    f.context().Shared.Member.EndSection = end.get();
    f.SimplySupported(100);
    f.Zones({{0, 0.5}});
    f.record().InclinedEdgeTop = top;
    FindCriticalObliqueSection(f.context(), f.rec(), f.record());
    ASSERT_EQ(f.context().ObliqueSections.size(), 1u);
    const TPrzekUkos& u = *f.context().ObliqueSections[0];
    EXPECT_EQ(u.x0, 0);
    if (top != 0) {
      EXPECT_NEAR(u.tC, 0.05, 1e-12);
      EXPECT_EQ(u.tT, 0);
      EXPECT_NEAR(u.c, 0.45 / std::sqrt(qs / kRbB + 0.05 * 0.05), 1e-9);
      EXPECT_GT(u.hB, u.hA);
    } else {
      EXPECT_NEAR(u.tT, 0.05, 1e-12);
      EXPECT_EQ(u.tC, 0);
      EXPECT_NEAR(u.c, 0.45 / std::sqrt(qs / kRbB), 1e-9);
      EXPECT_EQ(u.hA, 0.5);
      EXPECT_EQ(u.hB, 0.5);
    }
  }
}

TEST(ObliqueSections84, LoadsSplitOnlyStrictlyInsideAProjection) {
  // One zone over the whole beam: the section starts at the end (V −300)
  // and runs back by 1.0142 m.
  ShearFixture84 probe;
  probe.SimplySupported(100);
  probe.Zones({{0, 1}});
  FindCriticalObliqueSection(probe.context(), probe.rec(), probe.record());
  ASSERT_EQ(probe.context().ObliqueSections.size(), 1u);
  const double x0 = probe.context().ObliqueSections[0]->x0;
  const double c = probe.context().ObliqueSections[0]->c;
  ASSERT_EQ(x0, 6);

  struct Case {
    double at, angle;
    char group;
    std::size_t sections;
    double q;  // of the split section
    std::string what;
  };
  const Case cases[] = {
      {5.5, 0, 'A', 2, -290, "inside, along the load's sense"},
      {5.5, 180, 'A', 2, -290, "inside, against it"},
      {5.5, 90, 'A', 1, -300, "no component"},
      {x0, 0, 'A', 1, -300, "at x0"},
      {x0 + c, 0, 'A', 1, -300, "at x0 + c"},
      {5.5, 0, 'B', 1, -300, "group not active"},
  };
  for (const Case& k : cases) {
    ShearFixture84 f;
    f.SimplySupported(100);
    f.Zones({{0, 1}});
    f.member.bar.AddLoad(fm::kLoadForce, k.at, 10, k.angle, k.group);
    FindCriticalObliqueSection(f.context(), f.rec(), f.record());
    const auto& list = f.context().ObliqueSections;
    ASSERT_EQ(list.size(), k.sections) << k.what;
    EXPECT_NEAR(list[0]->Q, k.q, 1e-9) << k.what;
    if (k.sections == 2) {
      const TPrzekUkos& a = *list[1];
      EXPECT_EQ(a.atLoad, 1) << k.what;
      EXPECT_NEAR(a.Q, -300, 1e-9) << k.what;  // the section's shear before the split
      // Along the load: the part from x0 to the load; against it: from the load on.
      EXPECT_NEAR(a.x0, k.angle == 0 ? 6 : 5.5, 1e-12) << k.what;
      EXPECT_NEAR(a.x0 + a.c, k.angle == 0 ? 5.5 : x0 + c, 1e-12) << k.what;
      EXPECT_EQ(a.zone, f.zones()[0].get()) << k.what;
    }
  }
}

TEST(ObliqueSections84, SectionsBesideTheBendsOfABarGroup) {
  // Without bends a group adds nothing; a bottom group bent up between
  // 0.3 and 0.7 m adds a section at the bend's lower end, where |V| is
  // the smaller (230 against 270 kN), lying to the right of it.
  for (const bool bent : {false, true}) {
    ShearFixture84 f;
    f.SimplySupported(100);
    f.Zones({{0, 1}});
    f.BottomBars();
    if (bent) {
      f.record().BarGroups[1]->StartBendBegin = 0.3 / 6;
      f.record().BarGroups[1]->MainBegin = 0.7 / 6;
    }
    FindCriticalObliqueSection(f.context(), f.rec(), f.record());
    const auto& list = f.context().ObliqueSections;
    ASSERT_EQ(list.size(), bent ? 2u : 1u);
    if (bent) {
      EXPECT_NEAR(list[1]->x0, 0.7, 1e-12);
      EXPECT_NEAR(list[1]->Q, 230, 1e-9);
      EXPECT_GT(list[1]->c, 0);
    }
  }
}

TEST(ObliqueSections84, ShearCapacityByHand) {
  // 300 × 500, h0 0.45, q 100 kN/m on 6 m; ⌀8 stirrups every 0.15 m from
  // 0; three ⌀20 bottom bars, the middle one bent up from 0.3 to 0.7 m with
  // its bent part 30 mm from the top. The section from 0 to 0.9 m.
  ShearFixture84 f;
  f.SimplySupported(100);
  f.Zones({{0, 1}});
  f.BottomBars();
  rcdesign::TPretGlb& g = *f.record().BarGroups[1];
  g.StartBendBegin = 0.3 / 6;
  g.MainBegin = 0.7 / 6;
  g.BentCover = 30;
  TPrzekUkos u(0, 0.9, kNsw8 / 0.15, 300);
  u.Nsw = kNsw8;
  u.zone = f.zones()[0].get();
  ComputeStirrupShear(f.context(), u, f.rec(), f.record());
  // M: 0 at 0, 300·0.9 − 50·0.81 = 229.5 kNm at 0.9.
  EXPECT_NEAR(u.M, 229.5, 1e-9);
  EXPECT_NEAR(u.xM, 0.9, 1e-12);
  EXPECT_EQ(u.ec, CompressionEdgeDistance(f.context(), f.rec(), f.record(), 0.15));
  EXPECT_GT(u.ec, 0.04);
  EXPECT_EQ(u.mN, 1);
  // Qsb = 2·√(0.15·1·11.5·1000·0.3·0.45²·101.871) − 15.2807.
  EXPECT_NEAR(u.Qsb, 191.3637580086263, 1e-9);
  // F = 0.8·310·π·10²·0.001 = 77.9115 kN, rise r = 0.5 − 0.06 = 0.44 m over
  // the run w = 0.4 m: Qo = F·r/√(r² + w²).
  EXPECT_NEAR(u.Qo, 57.649839407199245, 1e-9);
  // θ = angle of (−0.4, −0.44) = −132.27°; lever = −sin θ·(0.9 − 0.3) +
  // cos θ·(0.03 − ec).
  EXPECT_NEAR(u.Mo, 77.91149780902687 * (0.7399400733959437 * 0.6 - 0.6726727939963124 * (0.03 - u.ec)), 1e-9);
  // Seven stirrups at 0, 0.15, ..., 0.9 m: levers to xM sum to 3.15 m.
  EXPECT_NEAR(u.Ms, 3.15 * kNsw8, 1e-9);
  EXPECT_NEAR(u.Capacity(), u.Qsb + u.Qo, 1e-12);
}

TEST(ObliqueSections84, AZoneWithoutSpacingHasNoStirrupsToCount) {
  ShearFixture84 f;
  f.SimplySupported(100);
  f.BottomBars();
  f.Zones({{0, 0.5}, {0.5, 1}});
  f.zones()[1]->Spacing = 0;
  TPrzekUkos u(0, 0.9, kNsw8 / 0.15, 300);
  u.Nsw = kNsw8;
  ComputeStirrupShear(f.context(), u, f.rec(), f.record());
  EXPECT_NEAR(u.Ms, 3.15 * kNsw8, 1e-9);
}

TEST(ObliqueSections84, WorstSectionIsTheOneWithTheLargestShareOfItsCapacity) {
  ShearFixture84 f;
  f.SimplySupported(100);
  f.BottomBars();
  f.Zones({{0, 0.5}, {0.5, 1}}, 0.15);
  f.zones()[1]->Spacing = 0.25;  // weaker stirrups at the end
  FindCriticalObliqueSection(f.context(), f.rec(), f.record());
  ASSERT_EQ(f.context().ObliqueSections.size(), 2u);
  double x = -1;
  double ratio = 0;
  int side = 0;
  WorstObliqueSection(f.context(), x, ratio, side, f.rec(), f.record());
  const TPrzekUkos& end = *f.context().ObliqueSections[1];
  EXPECT_NEAR(ratio, 300 / end.Capacity(), 1e-12);
  EXPECT_NEAR(x, end.x0 + end.c / 2, 1e-12);
  EXPECT_EQ(side, 1);
}

TEST(ObliqueSections84, BentBarsAndFactors) {
  // Edge 5 is the bottom (−1), edge 3 the top (+1) of an unrotated box.
  ShearFixture84 f;
  const auto bottom = NewBarGroup(5, 20, 0.5, 30, 30, 30);
  const auto top = NewBarGroup(3, 20, 0.5, 30, 30, 30);
  struct Case {
    int which;
    double v;
    bool bottomResists;
  };
  for (const Case& c : {Case{1, 10, true}, Case{2, 10, true}, Case{1, -10, false}, Case{3, -10, true},
                        Case{4, -10, true}, Case{3, 10, false}}) {
    EXPECT_EQ(BentBarResists(f.context(), *bottom, c.which, c.v), c.bottomResists) << c.which << " " << c.v;
    EXPECT_EQ(BentBarResists(f.context(), *top, c.which, c.v), !c.bottomResists) << c.which << " " << c.v;
  }
  const double k[] = {0.15, 0.12, 0.10};
  const char* texts[] = {"0,15 - podparcie i obc.bezpośrednie", "0,12 - podparcie lub obc.pośrednie",
                         "0,10 - podparcie i obc.pośrednie"};
  for (int i = 0; i < 3; ++i) {
    f.record().DirectSupport = static_cast<std::uint8_t>(i);
    EXPECT_EQ(ObliqueSectionFactor(f.record()), k[i]);
    EXPECT_STREQ(DirectSupportText(i), texts[i]);
  }
}

}  // namespace
}  // namespace concdesold
