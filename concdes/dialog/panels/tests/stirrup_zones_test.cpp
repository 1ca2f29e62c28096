/*
 * Checks the rules for editing stirrup zones along a bar: finding the zone at a position, typing
 * spacings, legs, angles and borders, splitting a zone, and the detailing messages. An entry
 * function returns false when it refuses a value and then leaves the zones as they were.
 * Neighbouring zones share their border, so an edit has to keep both sides equal.
 */
#include <gtest/gtest.h>

#include "concdes/dialog/panels/stirrup_zones.h"

namespace concdes {

using rcdesign::TStrefa;
using rcdesign::TStrefaList;

namespace {

// Three zones on a 6 m bar: 0–1.5 m, 1.5–4.5 m, 4.5–6 m.
TStrefaList Zones() {
  // Start and End are fractions of the bar length and the last argument is the spacing in metres:
  // 0.25 · 6 = 1.5 m.
  TStrefaList z;
  z.push_back(std::make_unique<TStrefa>(2, 0, 0.25, 0.15));
  z.push_back(std::make_unique<TStrefa>(1, 0.25, 0.75, 0.3));
  z.push_back(std::make_unique<TStrefa>(2, 0.75, 1, 0.15));
  return z;
}

TEST(StirrupZones, TheEarlierZoneOnABorder) {
  const TStrefaList z = Zones();
  EXPECT_EQ(ZoneIndexAt(z, 1.5, 6), 0);
  EXPECT_EQ(ZoneIndexAt(z, 1.6, 6), 1);
  EXPECT_EQ(ZoneIndexAt(z, 6, 6), 2);
  EXPECT_EQ(ZoneIndexAt({}, 1, 6), -1);
}

TEST(StirrupZones, SpacingsLegsAndAngles) {
  TStrefa zone(2, 0, 0.25, 0.15);
  // Entries are typed in cm and stored in metres, with 2 and 50 both accepted: 50 becomes 0.5.
  EXPECT_FALSE(ZoneSpacingEntry(zone, 1.5));
  EXPECT_FALSE(ZoneSpacingEntry(zone, 60));
  EXPECT_DOUBLE_EQ(zone.Spacing, 0.15);
  EXPECT_TRUE(ZoneSpacingEntry(zone, 2));
  EXPECT_TRUE(ZoneSpacingEntry(zone, 50));
  EXPECT_DOUBLE_EQ(zone.Spacing, 0.5);
  EXPECT_TRUE(ZoneSpacingSoEntry(zone, 50));   // so up to s
  EXPECT_FALSE(ZoneSpacingSoEntry(zone, 51));
  // Legs is a byte, so 256 would wrap round to 0 if it were stored.
  EXPECT_FALSE(ZoneLegsEntry(zone, 256));      // keeps its byte
  EXPECT_FALSE(ZoneLegsEntry(zone, -1));
  EXPECT_TRUE(ZoneLegsEntry(zone, 255));
  EXPECT_EQ(zone.Legs, 255);
  EXPECT_FALSE(ZoneAngleEntry(zone, 40));
  EXPECT_TRUE(ZoneAngleEntry(zone, 45));
}

TEST(StirrupZones, BordersMoveWithTheirNeighbour) {
  TStrefaList z = Zones();
  // 120 cm on a 6 m bar is 1.2 / 6 = 0.2, written to this zone's start and the previous zone's
  // end.
  ASSERT_TRUE(ZoneStartEntry(z, 1, 120, 6));  // 1.2 m
  EXPECT_DOUBLE_EQ(z[1]->Start, 0.2);
  EXPECT_DOUBLE_EQ(z[0]->End, 0.2);
  ASSERT_TRUE(ZoneEndEntry(z, 1, 480, 6));
  EXPECT_DOUBLE_EQ(z[2]->Start, 0.8);
  // Beyond the bar, or past the zone's other end: refused, nothing moves.
  EXPECT_FALSE(ZoneStartEntry(z, 1, 700, 6));
  // 500 cm is 0.833, past the zone's end at 0.8; 100 cm below is 0.167, before its start at 0.2.
  EXPECT_FALSE(ZoneStartEntry(z, 1, 500, 6));
  EXPECT_FALSE(ZoneEndEntry(z, 1, 100, 6));
  EXPECT_DOUBLE_EQ(z[1]->Start, 0.2);
  EXPECT_DOUBLE_EQ(z[1]->End, 0.8);
  EXPECT_DOUBLE_EQ(z[0]->End, 0.2);
}

TEST(StirrupZones, SplitNotWithinOneSpacingOfAnEnd) {
  TStrefaList z = Zones();
  EXPECT_FALSE(SplitZone(z, 1, 1.7, 6));  // 0.2 m from the start, s = 0.3 m
  EXPECT_FALSE(SplitZone(z, 1, 4.3, 6));
  // 3 m is 1.5 m from either end, more than one spacing. The new zone goes in behind the old one
  // and takes over its spacing and legs.
  ASSERT_TRUE(SplitZone(z, 1, 3, 6));
  ASSERT_EQ(z.size(), 4u);
  EXPECT_DOUBLE_EQ(z[1]->End, 0.5);
  EXPECT_DOUBLE_EQ(z[2]->Start, 0.5);
  EXPECT_DOUBLE_EQ(z[2]->End, 0.75);
  EXPECT_DOUBLE_EQ(z[2]->Spacing, 0.3);
  EXPECT_EQ(z[2]->Legs, 2);
}

TEST(StirrupZones, DetailingMessages) {
  // The first argument falls short of both the second and third (1004), of the second only (1005)
  // or of the third only (1006). The spacing lines repeat the pattern: above both limits 1001,
  // above the first only 1002, above the second only 1003.
  EXPECT_EQ(StirrupDetailingMessage(1, 2, 2, 0.1, 0.3, 0.3), 1004);
  EXPECT_EQ(StirrupDetailingMessage(2, 4, 2, 0.1, 0.3, 0.3), 1005);
  EXPECT_EQ(StirrupDetailingMessage(2, 2, 4, 0.1, 0.3, 0.3), 1006);
  EXPECT_EQ(StirrupDetailingMessage(2, 2, 2, 0.4, 0.3, 0.3), 1001);
  EXPECT_EQ(StirrupDetailingMessage(2, 2, 2, 0.35, 0.3, 0.4), 1002);
  EXPECT_EQ(StirrupDetailingMessage(2, 2, 2, 0.35, 0.4, 0.3), 1003);
  EXPECT_EQ(StirrupDetailingMessage(2, 2, 2, 0.3005, 0.3, 0.3), 0);  // within 1 mm
  PanelView v = StirrupView({});
  EXPECT_EQ(v.Texts[220], "");
  EXPECT_FALSE(v.Enabled[231]);
}

}  // namespace
}  // namespace concdes
