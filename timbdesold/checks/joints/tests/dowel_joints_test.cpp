#include "timbdesold/checks/joints/dowel_joints.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "framecalc/kernel/testing/message_box_recorder.h"
#include "framecalc/kernel/validators.h"
#include "platform/core/binary_stream.h"
#include "timbdesold/checks/joints/tests/node_fixture.h"
#include "timbdesold/checks/results_record.h"

namespace timbdesold {
namespace {

using testing::NodeFixture;

// A beam along +x from the node with a column upwards (JoinAngle 90): the
// column's edges cross the beam's axis at ±depth/2, so the overlap along
// the beam is the column's depth, L = |depth / sin 90°|.
struct PerpendicularJoint : testing::TwoBarJoint {
  PerpendicularJoint(double beamDepth, double columnDepth, double thickness)
      : TwoBarJoint(beamDepth, columnDepth, 90, thickness, thickness) {}
};

TEST(TimberDowelJoints, ANewNailedJointTakesTheLeastSpacingsAndFitsTheOverlap) {
  // d 3, the full 10 × 15 grid. s1 = MinNailSpacing(3, t): t/d < 5 gives
  // 20d = 60, t/d > 10 gives 15d = 45; s3 = 4d = 12. Rows: column 200 deep,
  // N = 0, e = 10d = 30, l = 200 − 30 − 30 = 140: trunc(140/60) + 1 = 3,
  // trunc(140/45) + 1 = 4. Columns: w = 100 − 8·3 = 76, trunc(76/12) + 1 = 7.
  const struct {
    double t, s1;
    int rows;
  } cases[] = {{12, 60, 3}, {40, 45, 4}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.t);
    PerpendicularJoint j(100, 200, c.t);
    TPolaczGwoz nails(kJointNails, 10, nullptr);
    EXPECT_EQ(nails.Diameter, 3.0);
    EXPECT_EQ(j.Calculate(nails), JointCalculation::Allowed);
    EXPECT_EQ(nails.Thickness, c.t);
    EXPECT_EQ(nails.RowSpacing, c.s1);
    EXPECT_EQ(nails.ColumnSpacing, 12);
    EXPECT_EQ(nails.Rows, c.rows);
    EXPECT_EQ(nails.Columns, 7);
    EXPECT_EQ(nails.ShearPlanes, 1);
    EXPECT_EQ(j.site.Warning.Number, 0);
  }
}

// The joint judges the member by the results of its own evaluation: a
// single round member takes no joint (warning 13 on the joint's site).
TEST(TimberDowelJoints, ASingleRoundMemberOfTheSitesResultsTakesNoJoint) {
  for (const bool round : {false, true}) {
    SCOPED_TRACE(round);
    PerpendicularJoint j(100, 200, 40);
    j.results.SingleRound = round;
    TPolaczGwoz nails(kJointNails, 10, nullptr);
    EXPECT_EQ(j.Calculate(nails), round ? JointCalculation::NotAllowed : JointCalculation::Allowed);
    EXPECT_EQ(j.site.Warning.Number, round ? kWarningJointNotAvailable : 0);
  }
}

TEST(TimberDowelJoints, RowsAndColumnsStayWithinTheGrid) {
  // Members 2000 deep leave room for 33 rows and 165 columns; the grid has 10 and 15.
  PerpendicularJoint j(2000, 2000, 40);
  TPolaczGwoz nails(kJointNails, 10, nullptr);
  EXPECT_EQ(ApplyDowelEntry(nails, kItemRows, 20), DowelEntry::Changed);
  EXPECT_EQ(ApplyDowelEntry(nails, kItemColumns, 20), DowelEntry::Changed);
  j.Calculate(nails);
  EXPECT_EQ(nails.Rows, 10);
  EXPECT_EQ(nails.Columns, 15);
}

TEST(TimberDowelJoints, TheOverlapAndTheMemberDepthCutTheGrid) {
  const struct {
    const char* what;
    std::uint8_t kind;
    double d, n, beam, column, t;
    double s1, s3;
    int rows, columns, warning;
  } cases[] = {
      // Nails in tension: L = 200, e = 15·4 = 60, l = 200 − 60 − 40 = 100;
      // s1 = MinNailSpacing(4, 50) = 15·4 = 60 (t/d = 12.5): trunc(100/60) + 1 = 2 rows.
      // Columns: w = 100 − 32 = 68, s3 = 16: trunc(68/16) + 1 = 5.
      {"nails in tension", kJointNails, 4, 10, 100, 200, 50, 60, 16, 2, 5, 0},
      // Bolts d 12 in a beam 100 deep: w = 100 − 6·12 = 28, s3 = 4·12 = 48:
      // one column. Rows: s1 = 7·12 = 84, e = 4·12 = 48 (N = 0),
      // l = 200 − 48 − 48 = 104: trunc(104/84) + 1 = 2.
      {"bolts d 12", kJointBolts, 12, 0, 100, 200, 50, 84, 48, 2, 1, 0},
      // A column 50 deep: l = 50 − 48 − 48 < 0: one row and warning 8.
      {"bolts without room", kJointBolts, 12, 0, 100, 50, 50, 84, 48, 1, 1, kWarningFastenerEdgeDistance},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    PerpendicularJoint j(c.beam, c.column, c.t);
    std::unique_ptr<TPolaczGwoz> joint = c.kind == kJointNails ? std::make_unique<TPolaczGwoz>(c.kind, 10, nullptr)
                                                               : std::make_unique<TPolaczSrub>(c.kind, 10, nullptr);
    joint->Diameter = c.d;
    joint->N = c.n;
    j.site.Warning = {};
    j.Calculate(*joint);
    EXPECT_EQ(joint->RowSpacing, c.s1);
    EXPECT_EQ(joint->ColumnSpacing, c.s3);
    EXPECT_EQ(joint->Rows, c.rows);
    EXPECT_EQ(joint->Columns, c.columns);
    EXPECT_EQ(j.site.Warning.Number, c.warning);
  }
}

TEST(TimberDowelJoints, BoltCoefficientsFollowTheShearPlanes) {
  // Bolts d 12 through t = 50, m = 1, a grid of 2 × 1 under Q = 6 kN:
  // 3 kN on each bolt, over the planes.
  // Even planes: Rdc1 5.0, Rdm1 24: bearing 5·12·50·0.001 = 3.0, bending
  // 144·24·0.001 = 3.456, F1 = 3.0. Odd (negative too): 5.5, 21: bearing
  // 3.3, bending 144·21·0.001 = 3.024, F1 = 3.024.
  const struct {
    int planes;
    double rdc1, rdm1, f1, force;
  } cases[] = {{-2, 5.0, 24, 3.0, 1.5}, {-1, 5.5, 21, 3.024, 3}, {-3, 5.5, 21, 3.024, 1}, {2, 5.0, 24, 3.0, 1.5}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.planes);
    PerpendicularJoint j(100, 200, 50);
    TPolaczSrub bolts(kJointBolts, 10, nullptr);
    bolts.Diameter = 12;
    bolts.ShearPlanes = c.planes < 0 ? c.planes : -c.planes;
    bolts.Q = 6;
    j.Calculate(bolts);
    ASSERT_EQ(bolts.Rows * bolts.Columns, 2);
    const double utilisation = CheckJoint(bolts, j.site);
    EXPECT_EQ(bolts.Rdc1, c.rdc1);
    EXPECT_EQ(bolts.Rdm1, c.rdm1);
    EXPECT_NEAR(bolts.F1, c.f1, 1e-12);
    EXPECT_NEAR(bolts.MaxForce, c.force, 1e-12);
    EXPECT_NEAR(utilisation, c.force / c.f1, 1e-12);
  }
}

TEST(TimberDowelJoints, ScrewsInTensionLoseATenthWithMoreThanTenPlaced) {
  // d 4 through t = 40: bearing 5.5·4·40·0.001 = 0.88, bending
  // 16·21·0.001 = 0.336, F1 = 0.336; in tension with more than ten screws
  // 0.336·0.9 = 0.3024. A grid of 3 × 5 with some positions empty.
  const struct {
    int placed;
    double n, f1;
  } cases[] = {{12, 12, 0.3024}, {12, -12, 0.336}, {10, 12, 0.336}, {15, 15, 0.3024}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.placed);
    TPolaczWkret screws(kJointScrews, 10, nullptr);
    screws.Diameter = 4;
    screws.Thickness = 40;
    screws.Rows = 3;
    screws.Columns = 5;
    screws.RowSpacing = 28;
    screws.ColumnSpacing = 16;
    screws.ShearPlanes = 1;
    screws.N = c.n;
    for (int k = c.placed; k < 15; ++k) screws.Grid[static_cast<std::size_t>(k / 5)][static_cast<std::size_t>(k % 5)] = 0;
    NodeFixture f;
    JointSite site(f.end, 10);
    const double utilisation = CheckJoint(screws, site);
    EXPECT_EQ(screws.FastenerCount, c.placed);
    EXPECT_NEAR(screws.F1, c.f1, 1e-12);
    // N alone: |N| / count on each screw.
    EXPECT_NEAR(screws.MaxForce, std::fabs(c.n) / c.placed, 1e-12);
    EXPECT_NEAR(utilisation, screws.MaxForce / c.f1, 1e-12);
  }
}

TEST(TimberDowelJoints, AMomentSharesOverThePolarMoment) {
  // Nails 2 × 2 at (±30, ±8) (s1 60, s3 16, centred on the node): Σ(x² + y²)
  // = 4·(900 + 64) = 3856. M = 1 kNm: on (30, 8) Fy = 1·30/3856·1000 =
  // 7.780, Fx = −1·8/3856·1000 = −2.075; the first of the four largest
  // (equal) is row 1, column 1 at (−30, 8): Fy −7.780, Fx −2.075.
  // F = √(7.780² + 2.075²) = 8.052; m = 1: F1 = 625·9·1/13·0.001 = 0.4327.
  TPolaczGwoz nails(kJointNails, 10, nullptr);
  nails.Rows = nails.Columns = 2;
  nails.RowSpacing = 60;
  nails.ColumnSpacing = 16;
  nails.ShearPlanes = 1;
  nails.M = 1;
  NodeFixture f;
  JointSite site(f.end, 10);
  const double utilisation = CheckJoint(nails, site);
  EXPECT_EQ(nails.PolarMoment, 3856);
  EXPECT_NEAR(nails.Fym, -30000.0 / 3856, 1e-9);
  EXPECT_NEAR(nails.Fxm, -8000.0 / 3856, 1e-9);
  EXPECT_NEAR(nails.MaxForceRadius, std::sqrt(964.0), 1e-9);
  EXPECT_NEAR(nails.MaxForce, std::sqrt(900.0 + 64) * 1000 / 3856, 1e-9);
  EXPECT_NEAR(nails.F1, 625 * 9 / 13.0 * 0.001, 1e-12);
  EXPECT_NEAR(utilisation, nails.MaxForce / nails.F1, 1e-9);
  EXPECT_EQ(site.Warning.Number, 0);

  // One nail under a moment: warning 11; without a moment none.
  for (const double m : {1.0, 0.0}) {
    site.Warning = {};
    nails.Rows = nails.Columns = 1;
    nails.M = m;
    CheckJoint(nails, site);
    EXPECT_EQ(site.Warning.Number, m != 0 ? kWarningTooFewFasteners : 0);
  }
}

TEST(TimberDowelJoints, TheNumberOfCutsIsTheUsersUntilZeroGivesItBack) {
  PerpendicularJoint j(100, 200, 40);
  TPolaczGwoz nails(kJointNails, 10, nullptr);
  j.Calculate(nails);
  ASSERT_EQ(nails.ShearPlanes, 1);  // worked out
  // The worked-out value itself changes nothing.
  EXPECT_EQ(ApplyDowelEntry(nails, kItemShearPlanes, 1), DowelEntry::Unchanged);
  EXPECT_EQ(nails.ShearPlanes, 1);
  // 2 is the user's: stored negated and kept by the calculation.
  EXPECT_EQ(ApplyDowelEntry(nails, kItemShearPlanes, 2), DowelEntry::Changed);
  EXPECT_EQ(nails.ShearPlanes, -2);
  j.Calculate(nails);
  EXPECT_EQ(nails.ShearPlanes, -2);
  // 0 hands it back.
  EXPECT_EQ(ApplyDowelEntry(nails, kItemShearPlanes, 0), DowelEntry::Changed);
  j.Calculate(nails);
  EXPECT_EQ(nails.ShearPlanes, 1);
}

TEST(TimberDowelJoints, EntriesTheRulesCannotDivideByAreRefused) {
  // Each refusal keeps the value and names the range as the range
  // validators do.
  const auto realMessage = [](double min, double max) {
    framecalc::kernel::testing::MessageBoxRecorder boxes;
    framecalc::kernel::TRangeRealValidator(min, max).ShowError();
    return boxes.Boxes().at(0).text;
  };
  const auto wholeMessage = [](int min, int max) {
    framecalc::kernel::testing::MessageBoxRecorder boxes;
    framecalc::kernel::TRangeValidator(min, max).ShowError();
    return boxes.Boxes().at(0).text;
  };
  const struct {
    int item;
    double value;
    bool refused;
  } cases[] = {
      {kItemDiameter, 0, true},       {kItemDiameter, -3, true},     {kItemDiameter, 2.5, false},
      {kItemRows, 0, true},           {kItemRows, 0.4, true},        {kItemRows, 0.6, false},
      {kItemColumns, -2, true},       {kItemColumns, 20, false},     {kItemRowSpacing, -5, false},
      {kItemColumnSpacing, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.item << " " << c.value);
    TPolaczGwoz nails(kJointNails, 10, nullptr);
    nails.Rows = 4;
    nails.Columns = 5;
    nails.RowSpacing = 60;
    nails.ColumnSpacing = 20;
    DowelEntryRange range;
    const DowelEntry entry = ApplyDowelEntry(nails, c.item, c.value, &range);
    EXPECT_EQ(entry == DowelEntry::Refused, c.refused);
    if (!c.refused) continue;
    EXPECT_EQ(nails.Diameter, 3.0);
    EXPECT_EQ(nails.Rows, 4);
    EXPECT_EQ(nails.Columns, 5);
    const std::string expected = c.item == kItemDiameter ? realMessage(0.001, 100000)
                                 : c.item == kItemRows   ? wholeMessage(1, 10)
                                                         : wholeMessage(1, 15);
    EXPECT_EQ(DowelEntryMessage(range), expected);
  }

  // A spacing that stays <= 0 after the least spacing (a stored d of 0).
  TPolaczGwoz stored(kJointNails, 10, nullptr);
  stored.Diameter = 0;
  stored.ColumnSpacing = 5;
  EXPECT_EQ(ApplyDowelEntry(stored, kItemColumnSpacing, -1), DowelEntry::Refused);
  EXPECT_EQ(stored.ColumnSpacing, 5);
  EXPECT_EQ(ApplyDowelEntry(stored, kItemColumnSpacing, 8), DowelEntry::Changed);
}

TEST(TimberDowelJoints, TheStoredPartFollowsTheBaseRecord) {
  JointKindReaders kinds;
  RegisterDowelJointKinds(kinds);
  TPolaczSrub bolts(kJointBolts, 10, nullptr);
  bolts.JoinedIndex = 3;
  bolts.M = 2.5;
  bolts.Diameter = 16;
  bolts.RowSpacing = 112;
  bolts.ColumnSpacing = 64;
  bolts.Rows = 3;
  bolts.Columns = 2;
  bolts.ShearPlanes = -2;
  bolts.CapacityFactor = 0.75;
  bolts.Grid[0][1] = 0;
  bolts.Grid[9][14] = 0;
  platform::BufferWriter out;
  bolts.WriteToStream(out);
  const platform::Bytes bytes = out.Take();
  ASSERT_EQ(bytes.size(), kJointBaseRecordSize + kDowelPartSize);
  const auto f64At = [&](std::size_t offset) {
    double v = 0;
    std::memcpy(&v, bytes.data() + offset, 8);  // little-endian host
    return v;
  };
  const auto i32At = [&](std::size_t offset) {
    return static_cast<std::int32_t>(bytes[offset] | bytes[offset + 1] << 8 | bytes[offset + 2] << 16 |
                                     static_cast<std::uint32_t>(bytes[offset + 3]) << 24);
  };
  EXPECT_EQ(bytes[2], kJointBolts);
  EXPECT_EQ(f64At(43), 16);
  EXPECT_EQ(f64At(51), 112);
  EXPECT_EQ(f64At(59), 64);
  EXPECT_EQ(i32At(67), 3);
  EXPECT_EQ(i32At(71), 2);
  EXPECT_EQ(i32At(75), -2);
  EXPECT_EQ(f64At(79), 0.75);
  EXPECT_EQ(bytes[87], 1);
  EXPECT_EQ(bytes[88], 0);                 // row 1, column 2
  EXPECT_EQ(bytes[87 + 149], 0);           // row 10, column 15
  EXPECT_EQ(bytes[87 + 148], 1);

  platform::BufferReader in(bytes);
  const auto back = ReadPolaczFromStream(in, kinds);
  EXPECT_TRUE(in.AtEnd());
  const auto* read = dynamic_cast<const TPolaczSrub*>(back.get());
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->TemplateName(), "sr");
  EXPECT_EQ(read->Grid, bolts.Grid);
  EXPECT_EQ(read->ShearPlanes, -2);
  platform::BufferWriter again;
  back->WriteToStream(again);
  EXPECT_EQ(again.Take(), bytes);
}

}  // namespace
}  // namespace timbdesold
