/*
 * Runs the reading of a member's data against a fake link that serves one column. The fixture
 * builds the column in the process-wide tables, serves its blocks and empties the tables, so the
 * bar and section a test then finds in the session have come through the link. Tests withhold or
 * replace single items before calling RequestMemberData, then look at the record, the session's
 * failure code, the recorded messages and the conversations left open. A successful request keeps
 * its conversation open for later refreshes; a failed one returns null and closes it.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "designshell/testing/fake_framecalc_link.h"
#include "framecalc/analysis/buckling_records.h"
#include "framecalc/kernel/message_box.h"
#include "framecalc/kernel/parametry2d.h"
#include "framecalc/model/packed_blocks.h"
#include "framecalc/model/testing/frame_builder.h"
#include "framecalc/model/testing/process_state.h"
#include "framecalc/sections/material_list.h"
#include "framecalc/sections/profile_catalogue.h"
#include "framecalc/sections/section_records.h"
#include "framecalc/sections/section_table.h"
#include "framecalc/sections/testing/plate_section.h"
#include "platform/testing/temp_dir.h"
#include "steeldes/link/member_requests.h"
#include "steeldes/link/tests/angle_catalogue.h"
#include "steeldes/link/tests/recording_notifier.h"
#include "steeldes/link/tests/served_bar.h"
#include "steeldes/link/tests/stal_fixture.h"

namespace steeldes {
namespace {

namespace fs = framecalc::sections;
namespace model = framecalc::model;
using designshell::testing::TFakeFramecalcLink;

// Differs from 1, the bar's number in the member's own tables, so mixing up the two numbers shows.
constexpr int kTopic = 7;  // the bar's number in framecalc's model

// Shown not only when the connection is refused, but also when the bar data or the sections do not
// arrive.
const char* const kConnectText = "Nie można ustanowić połączenia DDE.";

class MemberRequests : public ::testing::Test {
 protected:
  // framecalc's side: a 4 m column on a steel plate section (or the given
  // section), its blocks served on the bar's topic; then steeldes's model
  // starts empty, as a fresh process.
  void ServeColumn(std::int32_t barType = model::kReleaseRigidRigid, int section = 0) {
    // The plate is added in any case; a caller's own section must already be in the table, and 0
    // selects the plate.
    const int plate = fs::testing::AddSteelPlateSection(200, 100);
    if (section == 0) section = plate;
    model::testing::FrameNode(0, 0);
    model::testing::FrameNode(0, 4);
    model::testing::FrameBar(1, 2, barType, 0, 0, section, section);
    model::testing::FrameSupport(1, model::kSupportFixed);
    ServeFirstBar(link_, kTopic, section, section);

    // Both resets have to come after ServeFirstBar, which serves the bar and section from these
    // tables. A section number from before has no meaning after them.
    model::ResetModel();
    fs::ResetSectionTable();
    WriteAngleCatalogue(catalogues_.Path(), "L 45x45x5", 45, 5, 4.3, 0.87);
    session_.Options.ProfileFolder = catalogues_.Path();
  }

  std::vector<std::string> MessageTexts() const {
    std::vector<std::string> texts;
    for (const auto& m : notifier_.Messages) texts.push_back(m.Text);
    return texts;
  }

  platform::testing::TempDir catalogues_;
  TFakeFramecalcLink link_;
  RecordingNotifier notifier_;
  // Declared after the link and the notifier it is built from, so it is also destroyed before
  // them.
  MemberSession session_{link_, notifier_};
};

TEST_F(MemberRequests, BarWithoutStoredDataGetsTheDefaultsWithTheCodesBucklingData) {
  ServeColumn();
  const auto record = RequestMemberData(session_, kTopic);
  ASSERT_NE(record, nullptr);
  EXPECT_TRUE(notifier_.Messages.empty());
  EXPECT_EQ(session_.Failure, MemberDataFailure::kNone);
  // Bar tables and sections come first, then the stored block, whose buckling mode decides the
  // last item requested. Without a block the mode is by the code, hence PNDlugoscWyb; a block in
  // stability mode leads to DlugoscWyb instead.
  EXPECT_EQ(link_.Journal(), (std::vector<std::string>{"connect 7", "request Pret32 7", "request Pret32_char 7",
                                                        "request PrzekrojePreta 7", "request Stal 7",
                                                        "request PNDlugoscWyb 7"}));
  // The conversation stays open for the command.
  EXPECT_EQ(link_.OpenConversations(), 1);
  EXPECT_NE(session_.Conversation, nullptr);

  EXPECT_EQ(record->BucklingMode, kBucklingByCode);
  EXPECT_DOUBLE_EQ(record->RestraintA1, 4);
  EXPECT_DOUBLE_EQ(record->RestraintB1, 2);
  // Restraints of 4 and 2 lie between pinned and fixed ends, so the coefficient lies between 1 and
  // 0.5. The second one comes out near 1, as for pinned ends.
  EXPECT_GT(record->Mu1, 0.5);
  EXPECT_LT(record->Mu1, 1.0);
  EXPECT_NEAR(record->Mu2, 1.0, 0.01);
  // The bar's 4 m appears in millimetres in the distances and the deflection span, but in metres
  // in the buckling length and the points.
  EXPECT_DOUBLE_EQ(record->DistA, 4000);
  EXPECT_DOUBLE_EQ(record->BracingL1, 4000);
  EXPECT_DOUBLE_EQ(record->BucklingLength1, 4);
  EXPECT_DOUBLE_EQ(record->DeflSpanY, 4000);
  // The catalogue's 14 name characters, as the profile takes them.
  EXPECT_EQ(record->ConnectorProfileName, "L 45x45x5     ");
  EXPECT_NEAR(record->ConnectorProfileData[0], 4.3, 1e-9);
  EXPECT_EQ(record->Points[2], 4);

  // The run's tables and the working section.
  EXPECT_DOUBLE_EQ(session_.Tables().Bar(1).Length, 4);
  EXPECT_EQ(session_.StartNode, 1);
  EXPECT_EQ(session_.EndNode, 2);
  ASSERT_NE(session_.Working.Get(), nullptr);
  EXPECT_EQ(session_.Working->Profiles.size(), 1u);
  EXPECT_DOUBLE_EQ(session_.Unpacked.Characteristic.Bar(1).Length, 4);
}

TEST_F(MemberRequests, SectionsWithoutAMaterialLibraryNameItsFile) {
  // steeldes started without its material library (or with an empty one):
  // the section's steel binds to nothing, and the message names the file
  // instead of blaming the link. With the library the link is blamed.
  ServeColumn();
  const platform::testing::TempDir work;
  framecalc::kernel::Parametry2D().FolderRoboczy = work.Path().string() + "/";
  const std::string library = (work.Path() / fs::kMaterialLibraryName).string();
  fs::TMaterialList kept = std::move(fs::MaterialList());
  // The process-wide library is empty for the first two requests and put back before the third,
  // which then fails on the withheld sections alone.
  fs::MaterialList() = fs::TMaterialList();
  EXPECT_EQ(RequestMemberData(session_, kTopic), nullptr);
  { std::ofstream empty(library); }
  EXPECT_EQ(RequestMemberData(session_, kTopic), nullptr);
  fs::MaterialList() = std::move(kept);
  link_.Withhold(kTopic, "PrzekrojePreta");
  EXPECT_EQ(RequestMemberData(session_, kTopic), nullptr);
  EXPECT_EQ(MessageTexts(), (std::vector<std::string>{"Brak pliku biblioteki materiałów: " + library,
                                                      "Biblioteka materiałów jest pusta: " + library,
                                                      kConnectText}));
  EXPECT_EQ(session_.Failure, MemberDataFailure::kNoSections);
  EXPECT_EQ(link_.OpenConversations(), 0);
}

TEST_F(MemberRequests, MissingBucklingDataLeavesTheLengthsToTheUser) {
  ServeColumn();
  link_.Withhold(kTopic, "PNDlugoscWyb");
  const auto record = RequestMemberData(session_, kTopic);
  // Missing buckling data does not fail the request: the record comes back in given-lengths mode
  // with an end restraint of 0 and a sway restraint of 1e20, and the user gets one message.
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->BucklingMode, kBucklingGiven);
  EXPECT_EQ(record->RestraintA1, 0);
  EXPECT_EQ(record->RestraintV1, RoundToRecordReal(1e20));
  ASSERT_EQ(notifier_.Messages.size(), 1u);
  EXPECT_EQ(notifier_.Messages[0].Text,
            "Program nie może określić długości wyboczeniowej wg PN. Użyj długości wg mechaniki lub zadaj "
            "podatności dla pręta nr: 7");
  EXPECT_EQ(notifier_.Messages[0].Flags, framecalc::kernel::kMbIconError);
}

TEST_F(MemberRequests, CableBarShowsNoBucklingMessage) {
  ServeColumn(model::kReleaseCable);
  link_.Withhold(kTopic, "PNDlugoscWyb");
  MemberRecord stored;
  stored.BucklingMode = kBucklingByStability;
  const auto record = RequestMemberData(session_, kTopic);
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->BucklingMode, kBucklingGiven);
  // A stored block asking for the stability method's data, which do not come.
  session_.Close();
  link_.Serve(kTopic, "Stal", StalBlock(stored, kOwnVersion, {}));
  const auto again = RequestMemberData(session_, kTopic);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->BucklingMode, kBucklingGiven);
  EXPECT_TRUE(notifier_.Messages.empty());
}

TEST_F(MemberRequests, StoredBlockInStabilityModeWithoutItsDataTurnsToGivenLengths) {
  ServeColumn();
  // Only the buckling part of the stored block is given up: the mode changes and the restraint of
  // 3 becomes 0. DistA stays 1500, the point stored as 0.5 comes back as 0.5 × 4 m = 2, and the
  // hole is kept.
  MemberRecord stored;
  stored.BucklingMode = kBucklingByStability;
  stored.RestraintA1 = 3;
  stored.DistA = 1500;
  stored.Points[4] = 0.5;
  link_.Serve(kTopic, "Stal", StalBlock(stored, kOwnVersion, {0.25}));
  const auto record = RequestMemberData(session_, kTopic);
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(MessageTexts(), std::vector<std::string>{"Błąd przy wyznaczaniu długości wyboczeniowej dla pręta nr: 7"});
  EXPECT_EQ(record->BucklingMode, kBucklingGiven);
  EXPECT_EQ(record->RestraintA1, 0);
  EXPECT_EQ(record->RestraintB1, 0);
  EXPECT_EQ(record->RestraintV1, RoundToRecordReal(1e20));
  EXPECT_DOUBLE_EQ(record->DistA, 1500);
  EXPECT_DOUBLE_EQ(record->Points[4], 2);
  ASSERT_EQ(record->WallHoles.size(), 1u);
  EXPECT_EQ(link_.Journal().back(), "request DlugoscWyb 7");

  // Later refreshes in stability mode take the restraints when they come.
  record->BucklingMode = kBucklingByStability;
  framecalc::analysis::TBucklingRec stability;
  stability.ma = 1e20, stability.mb = 1e20, stability.kv = 1e20;
  const auto bytes = framecalc::analysis::PackBucklingRec(stability);
  link_.Serve(kTopic, "DlugoscWyb", platform::Bytes(bytes.begin(), bytes.end()));
  // The refresh follows the request without a new one, on the conversation still open. Fixed ends,
  // 1e20, bring the coefficient to about 0.5.
  ASSERT_TRUE(RefreshMemberForces(session_, record.get()));
  EXPECT_EQ(record->RestraintA1, RoundToRecordReal(1e20));
  EXPECT_NEAR(record->Mu1, 0.5, 0.01);
  link_.Withhold(kTopic, "DlugoscWyb");
  // Losing the data again does not fail the refresh, which returns true; it shows as a second
  // message.
  ASSERT_TRUE(RefreshMemberForces(session_, record.get()));
  EXPECT_EQ(notifier_.Messages.size(), 2u);
}

TEST_F(MemberRequests, FailuresEndTheCommandWithAMessage) {
  struct Case {
    std::string what;
    std::string withheld;  // an item framecalc does not serve
    bool refuseConnection;
    bool noCatalogue;
    MemberDataFailure failure;
  };
  const std::vector<Case> cases = {
      {"no Pret32", "Pret32", false, false, MemberDataFailure::kNoBarData},
      {"no Pret32_char", "Pret32_char", false, false, MemberDataFailure::kNoBarData},
      {"no sections", "PrzekrojePreta", false, false, MemberDataFailure::kNoSections},
      {"no connection", "", true, false, MemberDataFailure::kNoConnection},
      {"no L.kat", "", false, true, MemberDataFailure::kNoCatalogue},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh link clears what the last round withheld, and assigning it in place keeps the
    // session on the same object.
    link_ = TFakeFramecalcLink{};
    notifier_.Messages.clear();
    ServeColumn();
    if (!c.withheld.empty()) link_.Withhold(kTopic, c.withheld);
    link_.RefuseConnections(c.refuseConnection);
    // The file can go only after ServeColumn, which writes it. No stored block is served, so the
    // request needs the defaults and with them the catalogue.
    if (c.noCatalogue) std::filesystem::remove(catalogues_ / "L.kat");
    EXPECT_EQ(RequestMemberData(session_, kTopic), nullptr);
    EXPECT_EQ(session_.Failure, c.failure);
    EXPECT_EQ(session_.Conversation, nullptr);
    EXPECT_EQ(link_.OpenConversations(), 0);
    ASSERT_EQ(notifier_.Messages.size(), 1u);
    EXPECT_EQ(notifier_.Messages[0].Flags, framecalc::kernel::kMbIconError);
    const std::string expected =
        c.noCatalogue ? "Brak zbioru: " + (catalogues_ / "L.kat").string() : std::string(kConnectText);
    EXPECT_EQ(notifier_.Messages[0].Text, expected);
    // The next round builds its column from node 1 again, so the tables must be empty by then.
    model::ResetModel();
    fs::ResetSectionTable();
  }
}

TEST_F(MemberRequests, TubeInABuiltUpSectionIsRefused) {
  fs::TMaterial& steel = fs::testing::SteelS235();
  auto section = std::make_unique<fs::TPrzekroj>();
  section->Material = &steel;
  section->Profiles.push_back(fs::BuildProfile('B', fs::kUserDefined, {.h = 200, .s = 10}));
  section->Profiles.push_back(fs::BuildProfile('R', fs::kRolled, {.h = 100, .g = 5}));
  for (const auto& profile : section->Profiles) {
    ASSERT_NE(profile, nullptr);
    profile->FMaterial = &steel;
  }
  section->Profiles[0]->Fx = -60;
  section->Profiles[1]->Fx = 60;
  ASSERT_TRUE(section->CalcProperties(true));
  // The section goes into the table first, so that ServeColumn can serve it by number. The reset
  // in there then removes it, and the request sees the section only as the link delivers it.
  const int number = fs::SectionTable().Append(std::move(section));
  ServeColumn(model::kReleaseRigidRigid, number);
  EXPECT_EQ(RequestMemberData(session_, kTopic), nullptr);
  EXPECT_EQ(session_.Failure, MemberDataFailure::kRefused);
  EXPECT_EQ(MessageTexts(), std::vector<std::string>{"Nieodpowiedni przekrój pręta."});
  EXPECT_EQ(link_.OpenConversations(), 0);

  // While the report runs the refusal is silent.
  notifier_.Messages.clear();
  // The flag silences the message only; the request still returns null.
  session_.ReportRunning = true;
  EXPECT_EQ(RequestMemberData(session_, kTopic), nullptr);
  EXPECT_TRUE(notifier_.Messages.empty());
}

}  // namespace
}  // namespace steeldes
