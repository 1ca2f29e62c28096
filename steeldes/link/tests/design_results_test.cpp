// The blocks steeldes pokes back: the stored design block, the utilisation
// record and the active load-group sets.
#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "framecalc/analysis/buckling_records.h"
#include "framecalc/model/model_tables.h"
#include "framecalc/model/testing/process_state.h"
#include "framecalc/sections/section_table.h"
#include "framecalc/sections/testing/plate_section.h"
#include "platform/core/binary_stream.h"
#include "platform/testing/temp_dir.h"
#include "steeldes/link/member_record_bytes.h"
#include "steeldes/link/stal_block.h"
#include "steeldes/link/tests/angle_catalogue.h"
#include "steeldes/link/tests/recording_notifier.h"
#include "steeldes/link/utilisation_record.h"

namespace steeldes {
namespace {

namespace fs = framecalc::sections;
namespace fm = framecalc::model;

constexpr std::uint16_t kVersion = 0x0A09;

// For a 5 m bar: points and buckling lengths are in metres, DistA, BracingL1 and DistA1 in
// millimetres. A point is divided by the length, so 2.5 becomes 0.5, while -1 passes through
// unchanged. A distance or buckling length equal to the bar, here even 0.0005 mm off it, is stored
// as 0, which reading turns back into the bar's length.
TEST(StalBlock, PointsAndLengthsAreStoredRelativeToTheBar) {
  MemberRecord r;
  // 5.0004 m lies slightly past the end and still comes out as exactly 1, not 1.00008.
  r.Points = {0, 2.5, 5, -1, 0, 5.0004, 0, 0};
  r.DistA = 5000;
  r.BracingL1 = 5000.0005;
  r.DistA1 = 2500;
  r.BucklingLength1 = 5;
  r.BucklingLength2 = 4.9;
  NormaliseForStorage(r, 5);
  EXPECT_EQ(r.Points[1], 0.5);
  EXPECT_EQ(r.Points[2], 1.0);
  EXPECT_EQ(r.Points[3], -1.0);
  EXPECT_EQ(r.Points[4], 0.0);
  EXPECT_EQ(r.Points[5], 1.0);
  EXPECT_EQ(r.DistA, 0);
  EXPECT_EQ(r.BracingL1, 0);
  EXPECT_EQ(r.DistA1, 2500);
  EXPECT_EQ(r.BucklingLength1, 0);
  EXPECT_DOUBLE_EQ(r.BucklingLength2, 4.9);
}

// The size is 2 bytes of length, 1 byte, 2 of version, the 344-byte record, 8 bytes of list header
// and 8 bytes a hole: 349 + 8 + 2 × 8 = 373. The length counts its own two bytes. Without holes
// the header remains, which gives the 357 bytes checked at the end.
TEST(StalBlock, BlockWithTwoHolesIs373BytesAndReadsBack) {
  MemberRecord r;
  r.BetaX = -0.75;
  r.WallHoles = {{1.5}, {0}};
  const platform::Bytes block = PackStalBlock(r, kVersion);
  ASSERT_EQ(block.size(), 373u);
  platform::BufferReader in(block);
  EXPECT_EQ(in.U16(), 373);
  EXPECT_EQ(in.U8(), 1);
  EXPECT_EQ(in.U16(), kVersion);
  const MemberRecordBytes image = PackMemberRecord(r);
  EXPECT_TRUE(std::equal(image.begin(), image.end(), block.begin() + 5));
  in.Skip(kMemberRecordSize);
  EXPECT_EQ(in.U16(), 50);
  EXPECT_EQ(in.I16(), 2);
  EXPECT_EQ(in.U16(), 2);
  EXPECT_EQ(in.U16(), 2);
  EXPECT_EQ(in.U16(), kHoleTag);

  RecordingNotifier notifier;
  const auto back = ReadStalBlock(block, 3, notifier);
  ASSERT_NE(back, nullptr);
  EXPECT_TRUE(notifier.Messages.empty());
  ASSERT_EQ(back->WallHoles.size(), 2u);
  EXPECT_DOUBLE_EQ(back->WallHoles[0].Area, 1.5);
  EXPECT_DOUBLE_EQ(back->BetaX, -0.75);
  // Packing what was read gives the same bytes, so reading and storing a block again does not
  // alter it.
  EXPECT_EQ(PackStalBlock(*back, kVersion), block);
  EXPECT_EQ(PackStalBlock(MemberRecord{}, kVersion).size(), 357u);
}

// What the design leaves stored for a 5 m bar of a plate section.
class StoredBlock : public ::testing::Test {
 protected:
  // The context points at the section in the process-wide table and at data_, so the table must
  // keep that section while a test runs, and a change to data_ reaches the storage code directly.
  void SetUp() override {
    fm::ResetModel();
    fs::ResetSectionTable();
    section_ = fs::testing::AddSteelPlateSection(200, 100);
    WriteAngleCatalogue(folder_.Path(), "L 40x40x4", 40, 4, 3.08, 0.77);
    context_.Bar.Number = 3;
    context_.Bar.Length = 5;
    context_.Bar.StartSection = &fs::SectionTable().At(section_);
    context_.Options.ProfileFolder = folder_.Path();
    context_.Data = &data_;
  }
  // The defaults as the member gets them when it is read.
  MemberRecord Defaults() {
    MemberRecord r;
    framecalc::analysis::TBucklingRec b;
    b.ma = 4, b.mb = 2, b.kv = 1e20;
    RecordingNotifier n;
    EXPECT_TRUE(InitMemberRecord(r, context_.Bar, context_.Options, &b, n));
    NormaliseMemberLengths(r, 5);
    // None of these four values makes the record count as changed: with them set, the first test
    // still gets the 2-byte block. A positive BetaX is taken as computed, a negative one as given
    // by the user.
    r.Mu1 = 0.83;
    r.Mu2 = 1;
    r.BetaX = 0.6;  // computed by the engine
    r.BucklingCurveX = 'b';
    return r;
  }

  platform::testing::TempDir folder_;
  int section_ = 0;
  CheckData data_;
  StalStorageContext context_;
};

TEST_F(StoredBlock, DefaultsPokeTheTwoByteZeroAndAUserChangeTheWholeBlock) {
  MemberRecord r = Defaults();
  EXPECT_EQ(StalBlockToStore(r, context_, kVersion), (platform::Bytes{0, 0}));

  // A β the user gave is a change.
  MemberRecord beta = Defaults();
  beta.BetaX = -0.6;
  const platform::Bytes block = StalBlockToStore(beta, context_, kVersion);
  ASSERT_EQ(block.size(), 357u);
  RecordingNotifier n;
  const auto back = ReadStalBlock(block, 3, n);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->BetaX, RoundToRecordReal(-0.6));
  EXPECT_EQ(back->Points[2], 1.0);  // stored as a fraction of L

  // A hole area alone is a change too; a list of zero areas is not.
  MemberRecord holes = Defaults();
  holes.WallHoles = {{0}, {0}};
  EXPECT_EQ(StalBlockToStore(holes, context_, kVersion).size(), 2u);
  holes.WallHoles[1].Area = 0.5;
  EXPECT_EQ(StalBlockToStore(holes, context_, kVersion).size(), 373u);

  // The tube option counts only where it applies.
  MemberRecord tube = Defaults();
  tube.HotRolledTube = 0;
  EXPECT_EQ(StalBlockToStore(tube, context_, kVersion).size(), 2u);
  data_.HasTube = 1;
  tube = Defaults();
  tube.HotRolledTube = 0;
  EXPECT_EQ(StalBlockToStore(tube, context_, kVersion).size(), 357u);
}

TEST(UtilisationRecordBytes, FortyFiveBytesWithTheLabelRule) {
  UtilisationRecord r;
  r.K = 9;
  r.Side = -1;
  r.Utilisation = 0.8125;
  r.X = 2.5;
  r.FirstSet = fm::GroupSetToTag(fm::kXBit | 1u | (1u << 1) | (1u << 23));
  r.SecondSet = {0x02, 0, 0};
  // Ten characters fill the label's field exactly. The length byte counts cp1250 characters, so Ś
  // takes one place as 0x8C, although it takes two bytes in UTF-8.
  r.Label = "Śc.zg.(58)";
  r.SlendernessWarningWall = 1;
  const platform::Bytes b = PackUtilisationRecord(r);
  const platform::Bytes expected{45, 0,                                 // length
                                 9, 0, 0, 0,                            // k
                                 0xFF, 0xFF, 0xFF, 0xFF,                // side
                                 0, 0, 0, 0, 0, 0, 0xEA, 0x3F,          // 0.8125
                                 0, 0, 0, 0, 0, 0, 0x04, 0x40,          // 2.5
                                 0x03, 0x00, 0x80, 0x02, 0x00, 0x00,    // the sets, "X" in bit 0
                                 10, 0x8C, 'c', '.', 'z', 'g', '.', '(', '5', '8', ')',
                                 0, 1};
  EXPECT_EQ(b, expected);

  // A longer label is cut to 10 characters; a short one leaves zeros.
  r.Label = "Napręż.(1) i więcej";
  // Byte 32 is the label's length and 33 to 42 are its characters. The cut is made on cp1250
  // characters: ten of them end at the closing bracket, while ten UTF-8 bytes would end at the
  // opening one.
  EXPECT_EQ(PackUtilisationRecord(r)[32], 10);
  EXPECT_EQ(PackUtilisationRecord(r)[42], ')');
  r.Label = "?";
  const platform::Bytes q = PackUtilisationRecord(r);
  EXPECT_EQ(q[32], 1);
  EXPECT_EQ(q[33], '?');
  EXPECT_EQ(q[34], 0);
}

TEST(UtilisationRecordBytes, UncheckedLateralBucklingIsTheSecondBitOfTheBarWarning) {
  // The record keeps its 45 bytes; bit 0 stays the slenderness warning.
  UtilisationRecord r;
  r.Utilisation = 0.74;
  // The two flags add up in byte 43: 1 for slenderness, 2 for lateral buckling, so both together
  // give 3. Byte 44, the wall's warning, stays clear in all four rows.
  for (const auto& [bar, ltb, byte] : {std::tuple{0, false, 0}, {0, true, 2}, {1, false, 1}, {1, true, 3}}) {
    r.SlendernessWarningBar = static_cast<std::uint8_t>(bar);
    r.LtbUnchecked = ltb;
    const platform::Bytes b = PackUtilisationRecord(r);
    ASSERT_EQ(b.size(), 45u);
    EXPECT_EQ(b[43], byte);
    EXPECT_EQ(b[44], 0);
  }
}

// The check number picks the label, and a negative utilisation overrides it: check 9 gives its own
// label at 0.5 but the error word at -0.1. The numbers -1 and 5 have no label and give a question
// mark.
TEST(UtilisationRecordBytes, LabelRuleByCheckAndState) {
  CheckData d;
  EXPECT_EQ(UtilisationLabel(-1, 0.5, d), "?");
  EXPECT_EQ(UtilisationLabel(9, 0.5, d), "Śc.zg.(58)");
  EXPECT_EQ(UtilisationLabel(5, 0.5, d), "?");
  EXPECT_EQ(UtilisationLabel(9, -0.1, d), "BŁĄD");
  // Check 3 without a net-section value, check 4 in compression.
  d.Stress.HoleArea = 0;
  EXPECT_EQ(UtilisationLabel(3, 0.5, d), "Napręż.(1)");
  d.Stress.HoleArea = 1;
  EXPECT_EQ(UtilisationLabel(3, 0.5, d), "Osłab.T.5");
  d.Compressed = 1;
  EXPECT_EQ(UtilisationLabel(4, 0.5, d), "War. (32)");
}

// Each set takes four bytes, its three tag bytes and then a byte repeating bit 0: 0x03 has the bit
// and gets 1, 0x02 lacks it and gets 0.
TEST(UtilisationRecordBytes, ActiveSetsSetXWithBitZero) {
  const platform::Bytes b = PackAktywneObc({0x03, 0, 0x80}, {0x02, 0, 0});
  EXPECT_EQ(b, (platform::Bytes{0x03, 0x00, 0x80, 0x01, 0x02, 0x00, 0x00, 0x00}));
  // The low 24 bits of the set, lowest byte first; the top byte 0x01 is dropped.
  EXPECT_EQ(LowSetBytes(0x01ABCDEFu), (fm::GroupTag{0xEF, 0xCD, 0xAB}));
}

}  // namespace
}  // namespace steeldes
