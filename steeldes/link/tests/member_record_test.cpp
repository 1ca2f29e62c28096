/*
 * Checks how a member's design data moves between the record, its packed 344-byte image and the
 * versioned block, and then the rules that lengths, sections and buckling coefficients go through.
 * One filled record feeds the layout and block tests: it is packed, or wrapped by StalBlock with a
 * chosen version and hole list and read back with ReadStalBlock. A refused block comes back as
 * null, and the recording notifier shows whether the user was told. The remaining tests call the
 * rules directly on small inputs.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "designkernel/six_byte_real.h"
#include "framecalc/kernel/message_box.h"
#include "framecalc/sections/section.h"
#include "framecalc/sections/testing/plate_section.h"
#include "framecalc/sections/testing/process_state.h"
#include "platform/core/binary_stream.h"
#include "steeldes/link/member_defaults.h"
#include "steeldes/link/member_record_bytes.h"
#include "steeldes/link/stal_block.h"
#include "steeldes/link/tests/recording_notifier.h"
#include "steeldes/link/tests/stal_fixture.h"

namespace steeldes {
namespace {

namespace fs = framecalc::sections;

double R48At(const MemberRecordBytes& image, std::size_t offset) { return designkernel::SixByteToDouble(&image[offset]); }

// Every field away from its default, so a field read from the wrong place shows.
MemberRecord FilledRecord() {
  MemberRecord r;
  r.DistA = 1200, r.DistB1 = 55, r.DistA1 = 800, r.LoadLengthC = 120;
  r.Reserved27 = 7, r.LocalStabilityState = 2, r.WebStiffeners = 0, r.HotRolledTube = 0, r.WeldingStresses = 1;
  r.Reserved32 = 9;
  r.MomentOutA = 1.5, r.MomentOutB = -2.5, r.LoadOutQ = 3.25, r.EnlargedHoles = 1;
  r.Points = {0.125, 0.25, 0.5, 0.75, -1, 1, 2, 3};
  r.EccentricConnection = 1, r.SingleFastener = 1;
  r.RestraintA1 = 4, r.RestraintB1 = 5, r.RestraintV1 = 6, r.RestraintA2 = 7, r.RestraintB2 = 8, r.RestraintV2 = 1e20;
  r.Mu1 = 0.7, r.Mu2 = 1.0, r.BucklingLength1 = 3, r.BucklingLength2 = 4, r.MuOmega = 0.5;
  r.BucklingLengthOmega = 2, r.LambdaLGiven = -1.25, r.CoefA1 = 1.1, r.CoefA2 = 0.4, r.CoefB = 2.3;
  r.LoadPointAo = 50, r.BucklingMode = 1, r.Annealed = 1, r.MechanisedWelding = 1, r.StaticLoads = 1;
  r.BracingL1 = 1500, r.BetaX = -0.85, r.BetaY = 0.6, r.ConnectorKind = 0, r.Lacing8b = 1, r.Reserved228 = 3;
  r.BattenThickness = 10, r.BattenWidth = 120, r.ConnectorProfileShape = 'U', r.ConnectorProfileName = "Ł 50x50x5";
  r.ConnectorProfileData = {4.8, 1.5, 5, 50, 50, 7};
  r.OldMaterialNo = 4, r.DeflFromChord = 0, r.DeflLimitY = 5, r.DeflLimitX = -1, r.DriftLimit = 3;
  r.DeflSpanY = 6000, r.DeflSpanX = 5000, r.LoadOutFactor = 1.35, r.LtbLoadCase = 2;
  r.WallHoles = {{1.5}, {2.5}};
  r.BucklingCurveX = 'b', r.BucklingCurveY = 'c', r.GivenCurves = 1, r.Check58 = 0;
  r.DriftHeight = 3500, r.BetaX2 = -0.9;
  r.ConnectorMaterial = &fs::testing::SteelS235();
  return r;
}

TEST(MemberRecordImage, RoundTripsByteForByteWithTheHoleListAsZero) {
  const MemberRecord record = FilledRecord();
  const MemberRecordBytes image = PackMemberRecord(record);
  // Spot checks of the layout.
  EXPECT_EQ(image[0] | image[1] << 8, 344);
  EXPECT_EQ(image[2], 1);
  EXPECT_DOUBLE_EQ(R48At(image, 3), 1200);
  EXPECT_DOUBLE_EQ(R48At(image, 52), 0.125);
  EXPECT_DOUBLE_EQ(R48At(image, 102), 4);
  EXPECT_EQ(image[204], 1);
  EXPECT_DOUBLE_EQ(R48At(image, 208), 1500);
  EXPECT_EQ(image[241], 'U');
  EXPECT_EQ(image[242], 9);                    // "Ł 50x50x5" in cp1250
  EXPECT_EQ(image[243], 0xA3);                 // Ł
  EXPECT_EQ(image[295] | image[296] << 8, 5);  // DeflLimitY
  EXPECT_EQ(image[319], 2);
  // The hole list's place stays zero in the image although the record has two holes; the block
  // carries the list after the record.
  for (std::size_t i = 320; i < 324; ++i) EXPECT_EQ(image[i], 0) << i;
  EXPECT_EQ(image[324], 'b');
  EXPECT_EQ(image[327], 0);
  EXPECT_NEAR(R48At(image, 334), -0.9, 1e-9);
  EXPECT_EQ(image[340] | image[341] << 8, 2);  // S235 is material number 2
  EXPECT_EQ(image[342] | image[343] << 8, 0);

  MemberRecord back;
  // The returned 2 is the connector's material number. The record is given the pointer by hand,
  // because packing takes the number from it.
  EXPECT_EQ(UnpackMemberRecord(image, kOwnVersion, back), 2u);
  back.ConnectorMaterial = record.ConnectorMaterial;
  const MemberRecordBytes again = PackMemberRecord(back);
  EXPECT_EQ(std::memcmp(again.data(), image.data(), image.size()), 0);
  EXPECT_EQ(back.ConnectorProfileName, "Ł 50x50x5");
  EXPECT_EQ(back.Points, record.Points);
}

// The hole list passed to StalBlock, not the record's own two holes, ends up in the block, and the
// zero area in its middle keeps its place. The images compare equal although the lists differ,
// because the image leaves the list out.
TEST(StalBlock, CurrentVersionKeepsEveryFieldAndTheHoles) {
  RecordingNotifier notifier;
  const MemberRecord record = FilledRecord();
  const auto read = ReadStalBlock(StalBlock(record, kOwnVersion, {1.5, 0, 2.25}), 7, notifier);
  ASSERT_NE(read, nullptr);
  EXPECT_TRUE(notifier.Messages.empty());
  ASSERT_EQ(read->WallHoles.size(), 3u);
  EXPECT_DOUBLE_EQ(read->WallHoles[2].Area, 2.25);
  EXPECT_EQ(read->ConnectorMaterial, record.ConnectorMaterial);
  const MemberRecordBytes a = PackMemberRecord(*read), b = PackMemberRecord(record);
  EXPECT_EQ(std::memcmp(a.data(), b.data(), a.size()), 0);
}

TEST(StalBlock, Version200LacksTwentyBytesThatTakeTheirDefaults) {
  RecordingNotifier notifier;
  MemberRecord record = FilledRecord();
  // The connector's material number sits at offset 340, beyond the 324 record bytes that version
  // 200 holds, so here the old number 2 has to lead to S235.
  record.OldMaterialNo = 2;
  // 344 - 20 = 324, the offset where the buckling curves start. LtbLoadCase at 319 is therefore
  // still read, while the fields from the curves on take their defaults: Check58 becomes 1, the
  // curves and the later numbers 0.
  EXPECT_EQ(MissingRecordBytes(200), 20u);
  const auto read = ReadStalBlock(StalBlock(record, 200, {0.5}), 7, notifier);
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->GivenCurves, 0);
  EXPECT_EQ(read->BucklingCurveX, 0);
  EXPECT_EQ(read->Check58, 1);
  EXPECT_EQ(read->DriftHeight, 0);
  EXPECT_EQ(read->BetaX2, 0);
  EXPECT_EQ(read->ConnectorMaterial, &fs::testing::SteelS235());
  EXPECT_NEAR(read->LoadOutFactor, 1.35, 1e-9);
  EXPECT_EQ(read->LtbLoadCase, 2);
  ASSERT_EQ(read->WallHoles.size(), 1u);

  // Version 260 has the curves and Check58 but nothing after them.
  const auto v260 = ReadStalBlock(StalBlock(record, 260, {}), 7, notifier);
  ASSERT_NE(v260, nullptr);
  EXPECT_EQ(v260->GivenCurves, 1);
  EXPECT_EQ(v260->Check58, 0);
  EXPECT_EQ(v260->DriftHeight, 0);
  EXPECT_TRUE(notifier.Messages.empty());
}

// 200 is the oldest version accepted and kOwnVersion the newest; one step outside either end
// returns null with a warning that names the bar. A truncated block also returns null, but without
// a message, so the count stays at two.
TEST(StalBlock, TooOldTooNewAndTruncatedBlocksAreRefused) {
  RecordingNotifier notifier;
  const MemberRecord record = FilledRecord();
  EXPECT_EQ(ReadStalBlock(StalBlock(record, 199, {}), 7, notifier), nullptr);
  EXPECT_EQ(ReadStalBlock(StalBlock(record, kOwnVersion + 1, {}), 7, notifier), nullptr);
  ASSERT_EQ(notifier.Messages.size(), 2u);
  EXPECT_EQ(notifier.Messages[0].Text,
            "Dane wymiarowania pochodzące ze starszej wersji steeldes zostaną utracone. Zdefiniuj na nowo dane "
            "dotyczące wymiarowania pręta nr: 7");
  EXPECT_EQ(notifier.Messages[0].Flags, framecalc::kernel::kMbIconWarning);
  EXPECT_EQ(notifier.Messages[1].Text,
            "Dane wymiarowania pochodzące z nowszej wersji steeldes zostaną utracone. Zdefiniuj na nowo dane "
            "dotyczące wymiarowania pręta nr: 7");

  // Cut inside the record, inside the hole list, or before the version.
  platform::Bytes block = StalBlock(record, kOwnVersion, {1, 2});
  // Two bytes hold just the length field, 200 end inside the record, which starts at byte 5 and
  // ends before byte 349, and three bytes short of the end falls inside the last 8-byte hole.
  for (const std::size_t size : {std::size_t{2}, std::size_t{200}, block.size() - 3}) {
    const platform::Bytes cut(block.begin(), block.begin() + static_cast<std::ptrdiff_t>(size));
    EXPECT_EQ(ReadStalBlock(cut, 7, notifier), nullptr) << size;
  }
  EXPECT_EQ(notifier.Messages.size(), 2u);
}

// For a 6 m bar: 9000 mm is too long and becomes 6000, zero becomes 6000 mm or 6 m by the field's
// unit, and 2.5 m fits and stays. Points arrive as fractions and leave in metres, 0.5 as 3, with 0
// and -1 unchanged.
TEST(MemberLengths, ZeroOrTooLongBecomeTheBar) {
  MemberRecord r;
  r.DistA = 9000;
  r.DistA1 = 0;
  r.BracingL1 = 0;
  r.BucklingLength2 = 2.5;
  r.Points = {0, 0, 1, -1, 0.5, -1, 0, 0};
  NormaliseMemberLengths(r, 6);
  EXPECT_DOUBLE_EQ(r.DistA, 6000);
  EXPECT_DOUBLE_EQ(r.DistA1, 6000);
  EXPECT_DOUBLE_EQ(r.BracingL1, 6000);
  EXPECT_DOUBLE_EQ(r.BucklingLength1, 6);
  EXPECT_DOUBLE_EQ(r.BucklingLength2, 2.5);
  EXPECT_DOUBLE_EQ(r.BucklingLengthOmega, 6);
  EXPECT_EQ(r.Points, (std::array<double, 8>{0, 0, 6, -1, 3, -1, 0, 0}));
}

TEST(MemberSection, AcceptanceRefusesWhatTheChecksCannotTake) {
  fs::TMaterial& steel = fs::testing::SteelS235();
  // Builds a section by hand from shape letters, with steel on the section and on its profiles. No
  // properties are calculated, so the test sets the fields that acceptance looks at itself.
  const auto section = [&](std::initializer_list<char> shapes) {
    auto s = std::make_unique<fs::TPrzekroj>();
    s->Material = &steel;
    for (char shape : shapes) {
      auto p = fs::NewProfil(shape);
      p->FMaterial = &steel;
      s->Profiles.push_back(std::move(p));
    }
    return s;
  };
  auto plate = section({'B'});
  EXPECT_TRUE(MemberSectionAccepted(*plate, *plate));

  auto tubeInBuiltUp = section({'B', 'R'});
  tubeInBuiltUp->Kind = 3;
  EXPECT_FALSE(MemberSectionAccepted(*tubeInBuiltUp, *tubeInBuiltUp));

  auto twoPlates = section({'B', 'B'});
  twoPlates->ThinWalledError = 3;
  EXPECT_FALSE(MemberSectionAccepted(*twoPlates, *twoPlates));
  // A nonzero code does not by itself refuse the section: 3 does, 0x010E does not.
  twoPlates->ThinWalledError = 0x010E;  // a closed section
  EXPECT_TRUE(MemberSectionAccepted(*twoPlates, *twoPlates));

  auto castellated = section({'I'});
  castellated->Profiles[0]->Fa = 0.5;
  EXPECT_FALSE(MemberSectionAccepted(*castellated, *castellated));

  auto thinWeb = section({'S'});
  thinWeb->Profiles[0]->FRodzaj = fs::kUserDefined;
  // A user-defined web 600 high is refused at thickness 3 and accepted at 4, which is a ratio of
  // 200 against 150.
  thinWeb->Profiles[0]->Fh = 600;
  thinWeb->Profiles[0]->Fg = 3;
  EXPECT_FALSE(MemberSectionAccepted(*thinWeb, *thinWeb));
  thinWeb->Profiles[0]->Fg = 4;
  EXPECT_TRUE(MemberSectionAccepted(*thinWeb, *thinWeb));

  fs::TMaterial timber;
  timber.FRodzaj = fs::kRodzajDrewno;
  // Only the section's material changes while its profile stays steel, and that is enough to
  // refuse the plate accepted above.
  plate->Material = &timber;
  EXPECT_FALSE(MemberSectionAccepted(*plate, *plate));
}

TEST(BucklingCoefficients, FollowTheRestraintsAndAreStoredAsRecordReals) {
  // mu and sway are written back through the call, mu with the result and sway rounded to a record
  // real. An end restraint of 0 is pinned and 1e20 fixed, so the coefficient goes from about 1 to
  // about 0.5.
  double mu = 0, a = 0, b = 0, sway = 1e20;  // pinned ends, no sway
  UpdateBucklingCoefficients(0, mu, a, b, sway);
  EXPECT_NEAR(mu, 1.0, 0.01);
  mu = 0, a = 1e20, b = 1e20, sway = 1e20;  // fixed ends
  UpdateBucklingCoefficients(0, mu, a, b, sway);
  EXPECT_NEAR(mu, 0.5, 0.01);
  EXPECT_EQ(mu, RoundToRecordReal(mu));
  EXPECT_EQ(sway, RoundToRecordReal(1e20));
}

}  // namespace
}  // namespace steeldes
