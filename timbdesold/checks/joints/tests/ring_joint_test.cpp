/*
 * Checks the ring joint from its tables to its stored record. Most tests build a site of two
 * crossing members, set fields of the joint and run Calculate, which binds the joint, chooses the
 * joined bar, builds both contours and settles spacings and counts. CheckJoint follows where
 * forces and capacity matter, as it works on the layout Calculate has left. RowSpacing has two
 * meanings: the distance of rows in a grid, and the radius when OnCircle is set. The last tests
 * cover the bytes of the record and the entry of single values.
 */
#include "timbdesold/checks/joints/ring_joint.h"

#include <gtest/gtest.h>

#include <cmath>

#include "framecalc/kernel/testing/message_box_recorder.h"
#include "platform/core/binary_stream.h"
#include "timbdesold/checks/joints/tests/node_fixture.h"
#include "timbdesold/checks/results_record.h"

namespace timbdesold {
namespace {

// The designed beam and the joined member at `angle`, both 100 thick.
using RingSite = testing::TwoBarJoint;

TEST(TimberRingJoint, RingTables) {
  EXPECT_EQ(RingListText(0), " 50 Geka");
  EXPECT_EQ(RingListText(6), "100 Bistyp");
  EXPECT_EQ(RingBoltDiameter(6), 18);
  EXPECT_EQ(RingSpacing(7), 240);
  EXPECT_EQ(RingHeight(7), 34.2);
  // The capacity falls in steps with the number a of rings in a row: 21 for one or two, 18.7 for
  // three or four, 17 from five. A type outside 0 to 7 gives 0 rather than reading past the table.
  const struct {
    int type, a;
    double capacity;
  } cases[] = {{2, 1, 21}, {2, 2, 21}, {2, 3, 18.7}, {2, 4, 18.7}, {2, 5, 17}, {4, 9, 27}, {7, 3, 29.3}, {8, 1, 0},
               {-1, 1, 0}};
  for (const auto& c : cases) EXPECT_EQ(RingCapacity(c.type, c.a), c.capacity) << c.type << " " << c.a;
  EXPECT_EQ(RingDiameter(8), 0);
}

TEST(TimberRingJoint, ANewRingTakesTheLeastSpacingsAndTenKilonewtons) {
  // Geka 50: s1 = 120, s3 = D + h/2 = 50 + 13.5 = 63.5; one ring, a = 1:
  // 10 kN × m (1 without a timber).
  RingSite s(300, 400);
  TPolaczPier rings(kJointRings, 10, nullptr);
  EXPECT_EQ(rings.Diameter, 12);
  EXPECT_EQ(s.Calculate(rings), JointCalculation::Allowed);
  EXPECT_EQ(rings.RowSpacing, 120);
  EXPECT_EQ(rings.ColumnSpacing, 63.5);
  EXPECT_EQ(rings.Rows * rings.Columns, 1);
  rings.Q = 4;
  // 4 kN on one ring of 10 kN gives 0.4.
  EXPECT_NEAR(CheckJoint(rings, s.site), 0.4, 1e-12);
  EXPECT_EQ(rings.F1, 10);
  EXPECT_EQ(s.site.Warning.Number, 0);
}

TEST(TimberRingJoint, CapacityByTheRingsInARow) {
  // Geka 80 (spacing 170) in a grid of n rows by one column; the joined
  // member leaves l = depth − 2·170 for the rows: 800 gives 3, 1200 gives 5.
  const struct {
    int rows;
    double joinedDepth, f1;
  } cases[] = {{3, 800, 18.7}, {5, 1200, 17}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rows);
    RingSite s(300, c.joinedDepth);
    TPolaczPier rings(kJointRings, 10, nullptr);
    rings.RingType = 2;
    rings.Rows = c.rows;
    s.Calculate(rings);
    // Calculate may change the counts to suit the members, so the rows must first be shown to be
    // those asked for; otherwise the capacity below would belong to another grid.
    ASSERT_EQ(rings.Rows, c.rows);
    CheckJoint(rings, s.site);
    EXPECT_EQ(rings.CapacityRings, c.rows);
    EXPECT_NEAR(rings.F1, c.f1, 1e-12);
  }
}

TEST(TimberRingJoint, RingsOnACircle) {
  // n = 4 on R = 100 in members 500 deep (W = 500 − 240): s3 = 2·100·sin 45°,
  // polar moment 4·100², and M = 2 kNm gives 2·100/40000·1000 = 5 kN a
  // ring; the capacity takes a = 2 whatever n.
  RingSite s(500, 500);
  TPolaczPier rings(kJointRings, 10, nullptr);
  rings.OnCircle = true;
  rings.Rows = 4;
  rings.RowSpacing = 100;
  rings.M = 2;
  s.Calculate(rings);
  // The distance of neighbouring rings is the chord between them: 2·100·sin(180°/4) = 141.42.
  EXPECT_NEAR(rings.ColumnSpacing, 141.42, 0.005);
  EXPECT_EQ(rings.RowSpacing, 100);
  EXPECT_EQ(s.site.Warning.Number, 0);
  const double u = CheckJoint(rings, s.site);
  EXPECT_EQ(rings.FastenerCount, 4);
  EXPECT_NEAR(rings.PolarMoment, 40000, 1e-9);
  EXPECT_NEAR(rings.MaxForce, 5, 1e-12);
  EXPECT_NEAR(rings.MaxForceRadius, 100, 1e-12);
  EXPECT_EQ(rings.CapacityRings, 2);
  EXPECT_EQ(rings.F1, 10);
  // 5 kN on a ring that carries 10 kN.
  EXPECT_NEAR(u, 0.5, 1e-12);
}

TEST(TimberRingJoint, TheCircleIsFittedBetweenTheMembers) {
  const struct {
    // The narrower member sets the room W, and the radius becomes W/2 when it is too large. With
    // 250 that is (250 − 240)/2 = 5, where neighbouring rings are only 2·5·sin 45° = 7.07 apart.
    const char* what;
    double beam, joined, r0, r;
    int warning;
  } cases[] = {
      // W = 250 − 240 = 10: R becomes 5, the rings far too close.
      {"fitted", 300, 250, 150, 5, kWarningFastenerSpacing},
      // W = 200 − 240 < 0: no room at all, R kept.
      {"no room", 300, 200, 150, 150, kWarningFastenerEdgeDistance},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    RingSite s(c.beam, c.joined);
    TPolaczPier rings(kJointRings, 10, nullptr);
    rings.OnCircle = true;
    rings.Rows = 4;
    rings.RowSpacing = c.r0;
    // Cleared so that the warning read below can only come from Calculate; CheckJoint is not run
    // here.
    s.site.Warning = {};
    s.Calculate(rings);
    EXPECT_EQ(rings.RowSpacing, c.r);
    EXPECT_EQ(s.site.Warning.Number, c.warning);
  }
}

TEST(TimberRingJoint, AMomentAsksForTwoRings) {
  for (const bool circle : {true, false}) {
    SCOPED_TRACE(circle);
    RingSite s(500, 800);
    TPolaczPier rings(kJointRings, 10, nullptr);
    rings.OnCircle = circle;
    rings.RowSpacing = 100;
    rings.M = 1;
    s.Calculate(rings);
    // One ring at the centre has no lever arm against a moment, so a second is added. A circle
    // keeps its count in Rows with one column, while a grid gets a second column.
    EXPECT_EQ(rings.Rows, circle ? 2 : 1);
    EXPECT_EQ(rings.Columns, circle ? 1 : 2);
  }
}

TEST(TimberRingJoint, RecordOf242BytesAndUnknownTypes) {
  JointKindReaders kinds;
  RegisterRingJointKind(kinds);
  TPolaczPier rings(kJointRings, 10, nullptr);
  rings.RingType = 6;
  rings.Diameter = RingBoltDiameter(6);
  rings.OnCircle = true;
  rings.Rows = 5;
  rings.RowSpacing = 180;
  platform::BufferWriter out;
  rings.WriteToStream(out);
  platform::Bytes bytes = out.Take();
  ASSERT_EQ(bytes.size(), kRingRecordSize);
  // The ring type follows the 43 + 194 = 237 bytes of the dowel record as four bytes, low byte
  // first, and the circle flag is the last byte, 241.
  EXPECT_EQ(bytes[237], 6);
  EXPECT_EQ(bytes[238] | bytes[239] | bytes[240], 0);
  EXPECT_EQ(bytes[241], 1);
  {
    platform::BufferReader in(bytes);
    const auto back = ReadPolaczFromStream(in, kinds);
    EXPECT_TRUE(in.AtEnd());
    const auto* read = dynamic_cast<const TPolaczPier*>(back.get());
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->RingType, 6);
    EXPECT_TRUE(read->OnCircle);
    EXPECT_EQ(read->Rows, 5);
    EXPECT_EQ(read->TemplateName(), "pr");
    platform::BufferWriter again;
    back->WriteToStream(again);
    EXPECT_EQ(again.Take(), bytes);
  }
  // Type 8 indexes no table: told about and taken as type 0.
  bytes[237] = 8;
  // The recorder has to exist before the record is read, as the message appears during reading.
  framecalc::kernel::testing::MessageBoxRecorder boxes;
  platform::BufferReader in(bytes);
  const auto back = ReadPolaczFromStream(in, kinds);
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  EXPECT_NE(boxes.Boxes()[0].text.find("pierścienia"), std::string::npos);
  EXPECT_EQ(dynamic_cast<const TPolaczPier&>(*back).RingType, 0);
}

TEST(TimberRingJoint, ChoosingATypeSetsTheBolt) {
  TPolaczPier rings(kJointRings, 10, nullptr);
  EXPECT_TRUE(ApplyRingEntry(rings, kItemRingType, 6));
  EXPECT_EQ(rings.Diameter, 18);
  // The result tells whether the joint changed: the same type again gives false, and so does type
  // 8, which is not in the tables.
  EXPECT_FALSE(ApplyRingEntry(rings, kItemRingType, 6));
  EXPECT_FALSE(ApplyRingEntry(rings, kItemRingType, 8));
  EXPECT_TRUE(ApplyRingEntry(rings, kItemOnCircle, 1));
  EXPECT_TRUE(rings.OnCircle);
  EXPECT_FALSE(ApplyRingEntry(rings, kItemOnCircle, 1));
}

}  // namespace
}  // namespace timbdesold
