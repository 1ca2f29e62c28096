#include "concdesold/checks/stirrup_zones84.h"

#include <gtest/gtest.h>

#include <memory>
#include <tuple>
#include <utility>

#include "concdesold/checks/testing/shear_fixture84.h"
#include "rcdesign/model/reinforcement_records.h"

namespace concdesold {
namespace {

using testing::ShearFixture84;

std::pair<double, bool> Crossing(ShearFixture84& f, double from) {
  const ShearLimitCrossing c = FindShearLimitCrossing(f.context(), f.record(), from);
  return {c.X, c.Above};
}

struct ZoneValues {
  double start, end, spacing;
  int kind;
};

void ExpectZones(ShearFixture84& f, std::initializer_list<ZoneValues> expected) {
  ASSERT_TRUE(f.record().StirrupZones);
  ASSERT_EQ(f.zones().size(), expected.size());
  std::size_t i = 0;
  for (const ZoneValues& e : expected) {
    const rcdesign::TStrefa& z = *f.zones()[i];
    EXPECT_NEAR(z.Start * f.Length(), e.start, 1e-9) << "zone " << i;
    EXPECT_NEAR(z.End * f.Length(), e.end, 1e-9) << "zone " << i;
    EXPECT_NEAR(z.Spacing, e.spacing, 1e-9) << "zone " << i;
    EXPECT_EQ(z.Kind, e.kind) << "zone " << i;
    EXPECT_EQ(z.Legs, 2) << "zone " << i;
    EXPECT_EQ(z.SpacingSo, 0) << "zone " << i;
    ++i;
  }
}

TEST(StirrupZones84, ShearAboveTheCrushingLimitLeavesNoZones) {
  // V(0) = 400 kN > 388.125; an existing list goes too.
  ShearFixture84 f;
  f.SimplySupported(400.0 / 3);
  f.Zones({{0, 1}});
  const StirrupCheck check = CheckStirrupZones(f.context(), f.record());
  EXPECT_FALSE(check.crushOk);
  EXPECT_FALSE(check.concreteOk);
  EXPECT_TRUE(DesignStirrupZones(f.context(), f.record()));
  EXPECT_FALSE(f.record().StirrupZones);
  ASSERT_EQ(f.boxes.Boxes().size(), 1u);
  EXPECT_EQ(f.boxes.Boxes()[0].text, "Zmień przekrój lub klasę betonu.");
}

TEST(StirrupZones84, DefaultZonesWhereTheConcreteCarriesTheShear) {
  struct Case {
    double length, h;
    std::vector<ZoneValues> zones;
  };
  const Case cases[] = {
      // L/6 = 0.2 < min(0.3, 0.8/3): one zone.
      {1.2, 800, {{0, 1.2, 0.8 / 3, 0}}},
      // The short beam: x1 0.20, s1 0.5/3 < x1, x2 1.00, s2 0.375.
      {1.2, 500, {{0, 0.2, 0.5 / 3, 0}, {0.2, 1.0, 0.375, 0}, {1.0, 1.2, 0.5 / 3, 0}}},
      // L/6 = 0.8333 rounds up to 0.84, 5L/6 = 4.1667 down to 4.16.
      {5, 500, {{0, 0.84, 0.5 / 3, 0}, {0.84, 4.16, 0.375, 0}, {4.16, 5, 0.5 / 3, 0}}},
  };
  for (const Case& c : cases) {
    ShearFixture84 f(c.length, c.h);
    f.SimplySupported(10);
    ASSERT_TRUE(CheckStirrupZones(f.context(), f.record()).concreteOk);
    EXPECT_FALSE(DesignStirrupZones(f.context(), f.record()));
    ASSERT_TRUE(f.record().StirrupZones);
    ASSERT_EQ(f.zones().size(), c.zones.size()) << c.length << " " << c.h;
    for (std::size_t i = 0; i < c.zones.size(); ++i) {
      const rcdesign::TStrefa& z = *f.zones()[i];
      EXPECT_NEAR(z.Start * c.length, c.zones[i].start, 1e-9) << c.length << " " << i;
      EXPECT_NEAR(z.End * c.length, c.zones[i].end, 1e-9) << c.length << " " << i;
      EXPECT_NEAR(z.Spacing, c.zones[i].spacing, 1e-9) << c.length << " " << i;
      EXPECT_EQ(z.Kind, 0);
    }
  }
}

TEST(StirrupZones84, AnExistingEmptyListGetsNoDefaults) {
  ShearFixture84 f;
  f.SimplySupported(50);
  f.record().StirrupZones = std::make_unique<rcdesign::TStrefaList>();
  EXPECT_FALSE(DesignStirrupZones(f.context(), f.record()));
  ASSERT_TRUE(f.record().StirrupZones);
  EXPECT_TRUE(f.zones().empty());
  EXPECT_TRUE(f.boxes.Boxes().empty());
}

TEST(StirrupZones84, CrossingsAreRoundedToLengthenTheZonesThatNeedStirrups) {
  // V = 150 − 50x against Vconc 91.125 on 16 steps of 0.375 m: the line
  // crosses at 1.1775 (between 1.125 and 1.5: 1.5 − 16.125/18.75·0.375),
  // rounded up to 1.18 for the stretch above, and at 4.8225, rounded down
  // to 4.82 for the stretch below; past it nothing crosses.
  ShearFixture84 f;
  f.SimplySupported(50);
  double x = 0;
  bool above = false;
  std::tie(x, above) = Crossing(f, x);
  EXPECT_NEAR(x, 1.18, 1e-12);
  EXPECT_TRUE(above);
  std::tie(x, above) = Crossing(f, x);
  EXPECT_NEAR(x, 4.82, 1e-12);
  EXPECT_FALSE(above);
  std::tie(x, above) = Crossing(f, x);
  EXPECT_EQ(x, 6);
  EXPECT_TRUE(above);

  EXPECT_FALSE(DesignStirrupZones(f.context(), f.record()));
  ExpectZones(f, {{0, 1.18, 0.5 / 3, 1}, {1.18, 4.82, 0.375, 0}, {4.82, 6, 0.5 / 3, 1}});
}

TEST(StirrupZones84, ACrossingThatFallsBackBehindTheZoneStartEndsTheZones) {
  // V 91.13 kN everywhere, 0.005 above Vconc: from 1 m the next crossing
  // is found at 1.125 and interpolated back to 0.75, behind the start, so
  // the search would find it again for ever; the last zone runs to L.
  ShearFixture84 f;
  f.member.bar.SetForces(0, 91.13, 0);
  EXPECT_FALSE(DesignStirrupZones(f.context(), f.record()));
  ExpectZones(f, {{0, 1, 0.5 / 3, 0}, {1, 6, 0.5 / 3, 0}});
}

TEST(StirrupZones84, ACrossingAtASegmentsFirstPointIsKeptExactly) {
  // V 50 kN up to 2.345 m, 150 kN beyond: the jump is found at the first
  // point of the second segment, which is not rounded to 2.35 or 2.34.
  ShearFixture84 f;
  f.member.bar.SetSegments({{0, 2.345, 0, 50, 0, 0}, {2.345, 6, 117.25 - 351.75, 150, 0, 0}});
  double x = 0;
  bool above = true;
  std::tie(x, above) = Crossing(f, x);
  EXPECT_EQ(x, 2.345);
  EXPECT_FALSE(above);
}

TEST(StirrupZones84, ShortZonesGoAndTheNeighbourClosesTheGap) {
  // L 6: the middle zone is 0.1 m long with spacing 0.15; the first zone's
  // end moves to the third one's start. Shear everywhere below Vconc, so
  // every zone is constructive and capped at min(0.5, 0.75·0.5).
  ShearFixture84 f;
  f.SimplySupported(10);
  f.record().StirrupZones = std::make_unique<rcdesign::TStrefaList>();
  f.zones().push_back(NewStirrupZone(1, 0, 2.0 / 6, 0.6));
  f.zones().push_back(NewStirrupZone(1, 2.0 / 6, 2.1 / 6, 0.15));
  f.zones().push_back(NewStirrupZone(1, 2.2 / 6, 1, 0.2));
  RemoveEmptyZones(f.context(), f.record());
  ExpectZones(f, {{0, 2.2, 0.375, 0}, {2.2, 6, 0.2, 0}});
}

TEST(StirrupZones84, ZonesAreClassifiedByTheShearInsideThem) {
  // V = 150 − 50x is above Vconc only within 1.1775 of the ends: a zone
  // there needs stirrups (spacing capped at 0.5/3), the middle one not.
  // Only points strictly inside count: 1.125 (93.75 kN) lies inside a
  // middle zone from 1.0 but not inside one from 1.2.
  for (const double start : {1.0, 1.2}) {
    ShearFixture84 f;
    f.SimplySupported(50);
    f.Zones({{0, start / 6}, {start / 6, 1 - start / 6}, {1 - start / 6, 1}}, 0.45);
    RemoveEmptyZones(f.context(), f.record());
    const int middle = start == 1.0 ? 1 : 0;
    ExpectZones(f, {{0, start, 0.5 / 3, 1},
                    {start, 6 - start, middle != 0 ? 0.5 / 3 : 0.375, middle},
                    {6 - start, 6, 0.5 / 3, 1}});
  }
}

TEST(StirrupZones84, TheStirrupPanelSwitchesStirrupsOnWhenTheConcreteIsNotEnough) {
  struct Case {
    double q;
    bool needed;
  };
  for (const Case& c : {Case{10, false}, Case{50, true}}) {
    ShearFixture84 f;
    f.SimplySupported(c.q);
    EXPECT_EQ(RecomputeStirrupPanel(f.context(), f.record()), c.needed) << c.q;
    EXPECT_EQ(f.record().StirrupsOn, c.needed ? 1 : 0) << c.q;
    EXPECT_TRUE(f.record().StirrupZones) << c.q;
  }
}

}  // namespace
}  // namespace concdesold
