/*
 * Checks how supports are turned, built from typed values, stored on nodes, copied and deleted.
 * MakeSupportRecord turns a kind, an angle and the typed fields into a record with its flags, and
 * StoreNodeSupport puts such a record on a node and reports whether anything changed. The list
 * operations then work on the nodes of a bar row in the shared model.
 */
#include "framecalc/geometry/support_editing.h"

#include <gtest/gtest.h>

#include <numbers>
#include <vector>

#include "framecalc/geometry/testing/editing_frames.h"

namespace framecalc::geometry {
namespace {

TEST(SupportEditing, SketchClicksTurnTheSupport) {
  struct Case {
    double alfa;
    bool left;
    double want;
  };
  // A left click adds 90 degrees and a right click 15. Results beyond 180 wrap round: 120 + 90 =
  // 210 becomes -150 and 170 + 15 = 185 becomes -175, while 180 itself stays.
  for (const Case c : {Case{120, true, -150}, Case{170, false, -175}, Case{90, true, 180}, Case{0, false, 15}}) {
    EXPECT_EQ(TurnSupportAngle(c.alfa, c.left), c.want) << c.alfa;
  }
}

TEST(SupportEditing, RecordKeepsTheKindsFieldsAndFlags) {
  SupportValues typed{};
  typed[kFieldWo] = 0.01;
  typed[kFieldFi] = 30;
  model::TPodporaRec r = MakeSupportRecord(model::kSupportSlidingClamp, 45, typed);
  // The angle is typed as 30 degrees but kept in radians.
  EXPECT_DOUBLE_EQ(r.FI, std::numbers::pi / 6);
  EXPECT_EQ(r.Wo, 0.01);
  EXPECT_EQ(r.Angle, 45);
  EXPECT_EQ(r.HasSettlement, 1);

  // "Stała" drops Wo and Fi: nothing forced is left.
  r = MakeSupportRecord(model::kSupportPin, 0, typed);
  EXPECT_EQ(r.Wo, 0);
  EXPECT_EQ(r.FI, 0);
  EXPECT_EQ(r.HasSettlement, 0);

  struct Flex {
    double value;
    std::uint8_t flag;
  };
  // The spring flag depends on size, not sign: 1e-20 counts either way, 1e-26 is taken as zero.
  for (const Flex f : {Flex{1e-26, 0}, Flex{1e-20, 1}, Flex{-1e-20, 1}, Flex{0, 0}}) {
    SupportValues v{};
    v[kFieldDfi] = f.value;
    EXPECT_EQ(MakeSupportRecord(model::kSupportFixed, 0, v).HasSpring, f.flag) << f.value;
  }
  SupportValues small{};
  // A settlement of 1e-5 is too small to set the flag, unlike the 0.01 above.
  small[kFieldWx] = 1e-5;
  EXPECT_EQ(MakeSupportRecord(model::kSupportFixed, 0, small).HasSettlement, 0);
}

TEST(SupportEditing, KindsUseTheirFields) {
  EXPECT_TRUE(KindUsesField(model::kSupportRoller, kFieldDo));
  EXPECT_FALSE(KindUsesField(model::kSupportRoller, kFieldWx));
  EXPECT_TRUE(KindUsesField(model::kSupportFixed, kFieldDfi));
  EXPECT_FALSE(KindUsesField(model::kSupportFixed, kFieldWo));
  EXPECT_TRUE(KindUsesField(model::kSupportSlidingClamp, kFieldFi));
  EXPECT_FALSE(KindUsesField(model::kSupportPin, kFieldFi));
}

TEST(SupportEditing, StoringReportsOnlyANewOrChangedRecord) {
  testing::BuildBarRow(2);
  model::TModelTables& m = model::Model();
  const model::TPodporaRec pin = MakeSupportRecord(model::kSupportPin, 0, SupportValues{});
  EXPECT_TRUE(StoreNodeSupport(1, pin));  // new, even with nothing typed
  // Storing an equal record again is no change.
  EXPECT_FALSE(StoreNodeSupport(1, pin));
  EXPECT_EQ(m.Settlements, 0);
  SupportValues forced{};
  forced[kFieldWy] = -0.02;
  EXPECT_TRUE(StoreNodeSupport(1, MakeSupportRecord(model::kSupportPin, 0, forced)));
  EXPECT_EQ(m.Settlements, 1);
  EXPECT_EQ(SupportBytes(*m.Node(1).Support)[73], 1);
}

TEST(SupportEditing, CopyAndDeleteOverAList) {
  testing::BuildBarRow(7);  // nodes 1..8
  model::TModelTables& m = model::Model();
  model::testing::FrameSupport(2, model::kSupportFixed, 30);
  // The zero ends the list, so node 8 behind it gets no support.
  const std::vector<int> nodes{2, 5, 7, 0, 8};
  CopySupportToNodes(2, nodes);
  EXPECT_EQ(m.Node(5).Support->Angle, 30);
  EXPECT_EQ(m.Node(7).Support->Kind, model::kSupportFixed);
  // The copy is a record of its own, so the two nodes do not share one support.
  EXPECT_NE(m.Node(7).Support.get(), m.Node(2).Support.get());
  EXPECT_FALSE(m.Node(8).Support);

  const std::vector<int> bare{1, 3};
  EXPECT_FALSE(AnyNodeHasSupport(bare));
  EXPECT_FALSE(DeleteSupports(bare));
  // Node 3 has no support; one supported node in the list is enough for both calls to answer true.
  const std::vector<int> some{3, 5, 7};
  EXPECT_TRUE(AnyNodeHasSupport(some));
  EXPECT_TRUE(DeleteSupports(some));
  EXPECT_FALSE(m.Node(5).Support);
  EXPECT_TRUE(m.Node(2).Support);
}

}  // namespace
}  // namespace framecalc::geometry
