/*
 * Checks timber joints at two levels: as bytes inside the design record's block, and as the engine
 * meets them at the two ends of a bar. The first test hands joints to a record, writes it, reads
 * it back through the registered kind readers and writes it again, so both directions must agree.
 * The second puts bars on the end nodes, selects an end by its node number and then asks for that
 * end's utilisation. Sections and materials sit in tables shared by the whole program, which the
 * first test clears before and after its work.
 */
#include <gtest/gtest.h>

#include <memory>

#include "framecalc/sections/material.h"
#include "platform/core/binary_stream.h"
#include "timbdesold/checks/design_factors.h"
#include "timbdesold/checks/joints/dowel_joints.h"
#include "timbdesold/checks/joints/joint_end_check.h"
#include "timbdesold/checks/testing/timber_bar_fixture.h"
#include "timbdesold/model/design_record.h"

namespace timbdesold {
namespace {

TEST(TimberJointRecord, JointsRoundTripInsideTheDesignBlock) {
  // Joint A of kind 0 (the 43-byte base record alone) and joint B nailed
  // (43 + 194), after the record's 307 bytes without holes.
  framecalc::sections::ResetMaterialState();
  framecalc::sections::ResetSectionTable();
  testing::AddTimber({.Name = "Dąb K33", .Klasa = "K33", .Gatunek = "Dąb", .Number = 3});
  testing::AddTimber({.Name = "Drewno SOSNA K27", .Number = 7});
  JointKindReaders kinds;
  RegisterDowelJointKinds(kinds);
  const DesignedBar bar{.Number = 5, .Length = 5.0, .StartSectionKind = 0, .EndReleaseType = 0};
  const InPlaneRestraints restraints{0.5, 0.25, 12.0};
  auto record = InitDrewnoRecord(bar, &restraints);
  // The joint gets a plain pointer to the record that will own it. Moving the record's unique_ptr
  // later leaves the object where it is, so that pointer still holds while the block is built.
  auto a = std::make_unique<TPolaczKind>(kJointNone, 5, record.get());
  a->JoinedIndex = 2;
  a->OverlapFar = 12.5;
  a->CutDistance = 300;
  a->Bound = true;
  a->ForcesFixed = true;
  a->M = 1.25;
  a->Q = -2.5;
  a->N = 10;
  a->ForceDivisor = 2;
  auto b = std::make_unique<TPolaczGwoz>(kJointNails, 5, record.get());
  b->Diameter = 4;
  b->Rows = 3;
  b->Columns = 4;
  // A negative count shows that the sign survives the trip through the bytes.
  b->ShearPlanes = -2;
  // One grid cell is cleared so that the read-back proves the grid itself is stored, not refilled
  // from Rows and Columns.
  b->Grid[2][3] = 0;
  record->JointA = std::move(a);
  record->JointB = std::move(b);

  const auto block = BuildDrewnoBlock(std::move(record));
  ASSERT_TRUE(block.has_value());
  // 307 + 43 + 43 + 194 = 587 bytes. Being an ASSERT, it also stops the test before the fixed
  // offsets below could index past the end of a shorter block.
  ASSERT_EQ(block->size(), 307 + kJointBaseRecordSize + kJointBaseRecordSize + kDowelPartSize);
  const auto& bytes = *block;
  constexpr std::size_t kA = 307, kB = 307 + kJointBaseRecordSize;
  // Two-byte numbers are stored low byte first: 90 | 35 << 8 = 9050.
  EXPECT_EQ(bytes[kA] | bytes[kA + 1] << 8, kJointTag);  // 9050
  EXPECT_EQ(bytes[kA + 2], kJointNone);
  EXPECT_EQ(bytes[kA + 3] | bytes[kA + 4] << 8, 2);  // the joined index
  EXPECT_EQ(bytes[kA + 17], 1);                      // bound
  EXPECT_EQ(bytes[kA + 18], 1);                      // forces fixed
  EXPECT_EQ(bytes[kB] | bytes[kB + 1] << 8, kJointTag);
  EXPECT_EQ(bytes[kB + 2], kJointNails);

  auto back = ReadDrewnoBlock(bytes, kinds);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->JointA->Kind, kJointNone);
  EXPECT_EQ(back->JointA->JoinedIndex, 2);
  EXPECT_EQ(back->JointA->OverlapFar, 12.5);
  EXPECT_EQ(back->JointA->CutDistance, 300);
  EXPECT_TRUE(back->JointA->Bound);
  EXPECT_TRUE(back->JointA->ForcesFixed);
  EXPECT_EQ(back->JointA->Q, -2.5);
  EXPECT_EQ(back->JointA->ForceDivisor, 2);
  EXPECT_EQ(back->JointA->BarIndex, 0);  // not stored: bound again when used
  // The cast succeeds only if the reader built the nail class for this kind; a base joint would
  // lose the grid and the fastener counts.
  const auto* nails = dynamic_cast<const TPolaczGwoz*>(back->JointB.get());
  ASSERT_NE(nails, nullptr);
  EXPECT_EQ(nails->Rows, 3);
  EXPECT_EQ(nails->ShearPlanes, -2);
  EXPECT_EQ(nails->Grid[2][3], 0);
  // Writing the read record again must give the same bytes, which also covers fields not compared
  // above. It comes last because the call takes over the record that owns `nails`.
  EXPECT_EQ(BuildDrewnoBlock(std::move(back)), block);
  framecalc::sections::ResetMaterialState();
  framecalc::sections::ResetSectionTable();
}

TEST(TimberJointRecord, TheEngineChecksAJointWhereASecondBarMeets) {
  // The 5 m beam of the fixture (V = ±12.5 kN at its ends, M = 0) with a
  // column 200 deep on its start node 17 and nothing else at its end node
  // 18, nails at both ends.
  testing::TimberBarFixture f;
  const int column = testing::AddSection(0, testing::TimberProfile('B', 200, 120, *f.timber));
  framecalc::model::TPretRec beam = f.Bar();
  beam.NodeA = 17;
  beam.NodeB = 18;
  // The bar's number, the same 1 that both joints and the end check below are given.
  beam.Link = 1;
  framecalc::model::TPretRec up;
  up.NodeA = 17;
  up.NodeB = 40;
  up.SinA = 1;
  up.Length = 3;
  up.SectionA = up.SectionB = column;
  up.Link = 2;
  f.context.EndA = {17, {}, {beam, up}};
  // The beam is alone in this list, so no bar can be chosen as the joined one at node 18.
  f.context.EndB = {18, {}, {beam}};
  f.dane.JointA = NewJoint(kJointNails, 1, &f.dane, f.context.EndA);
  f.dane.JointB = std::make_unique<TPolaczGwoz>(kJointNails, 1, &f.dane);  // as read from a block
  TimberJointEndCheck joints(1);
  f.context.Joints = &joints;

  SelectBarEnd(f.context, 17);
  const double atA = JointEndUtilisation(f.context, *f.dane.JointA, f.wyniki);
  const auto& a = dynamic_cast<const TPolaczGwoz&>(*f.dane.JointA);
  // The number in the column's Link, found from the bars at the node.
  EXPECT_EQ(a.JoinedIndex, 2);
  EXPECT_NEAR(std::fabs(a.Q), 12.5, 1e-9);
  // Q spread over the nails, one plane each; d 3: F1 = 625·9·m/13·0.001.
  const double mk = WorkConditionFactor(f.dane, *f.wyniki.Material, false);
  // 625·9/13·0.001 = 0.4327 kN a nail, before the work condition factor.
  EXPECT_NEAR(a.F1, 625 * 9 * mk / 13 * 0.001, 1e-12);
  // With M = 0 each nail takes an equal part of Q, so the largest force is the plain mean.
  EXPECT_NEAR(a.MaxForce, 12.5 / a.FastenerCount, 1e-9);
  EXPECT_NEAR(atA, a.MaxForce / a.F1, 1e-12);

  SelectBarEnd(f.context, 18);
  // A joint with no second bar counts as unloaded: its utilisation is 0 and its joined index stays
  // 0.
  EXPECT_EQ(JointEndUtilisation(f.context, *f.dane.JointB, f.wyniki), 0);
  EXPECT_EQ(f.dane.JointB->JoinedIndex, 0);
}

}  // namespace
}  // namespace timbdesold
