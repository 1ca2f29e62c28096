#include <gtest/gtest.h>

#include <QProcess>
#include <QString>
#include <QStringList>
#include <memory>
#include <string>
#include <vector>

#include "designshell/ui/dde_framecalc_link.h"
#include "framecalc/model/model_tables.h"
#include "framecalc/model/testing/process_state.h"
#include "framecalc/sections/section.h"
#include "framecalc/sections/section_table.h"
#include "platform/testing/temp_dir.h"
#include "steeldes/link/member_requests.h"
#include "steeldes/link/tests/angle_catalogue.h"
#include "steeldes/link/tests/recording_notifier.h"
#include "tests/designhost/fixtures/designhost_fixtures.h"
#include "tests/designhost/testing/ui/host_start.h"

namespace steeldes {
namespace {

namespace fs = framecalc::sections;
namespace model = framecalc::model;

// framecalc's design service over the three-bar fixture, in a process of
// its own: the member's requests fill this process's model as steeldes's.
class HostedMember : public ::testing::Test {
 protected:
  void SetUp() override {
    // The fixture's steel is the material its sections name.
    designhost::BuildFixture(designhost::TFixture::kThreeBarNode);
    model::ResetModel();
    fs::ResetSectionTable();
    WriteAngleCatalogue(folder_.Path(), "L 40x40x4", 40, 4, 3.08, 0.77);
    session_.Options.ProfileFolder = folder_.Path();
  }

  void TearDown() override {
    session_.Close();
    if (host_) {
      host_->kill();
      host_->waitForFinished(5000);
    }
  }

  // Starts the host with the given faults; the link then talks to it.
  void StartHost(const QStringList& faults = {}) {
    host_ = std::make_unique<QProcess>();
    std::uint32_t n = 0;
    ASSERT_NO_FATAL_FAILURE(
        designhost::testing::StartDesignHost(*host_, QStringList{"--fixture", "three-bar-node"} + faults, n));
    link_.SetInstance(n);
  }

  platform::testing::TempDir folder_;
  std::unique_ptr<QProcess> host_;
  designshell::TDdeFramecalcLink link_;
  RecordingNotifier notifier_;
  MemberSession session_{link_, notifier_};
};

TEST_F(HostedMember, RequestAndRefreshFillTheBarTablesAndSections) {
  StartHost();
  // Bar 2 tapers from section 1 to section 2.
  const auto record = RequestMemberData(session_, 2);
  ASSERT_NE(record, nullptr) << (notifier_.Messages.empty() ? "" : notifier_.Messages[0].Text);
  ASSERT_NE(session_.Conversation, nullptr);
  const model::TModelTables& m = session_.Tables();
  EXPECT_DOUBLE_EQ(m.Bar(1).Length, 5);
  EXPECT_EQ(m.Bar(1).SectionA, 1);
  EXPECT_EQ(m.Bar(1).SectionB, 2);
  EXPECT_FALSE(m.Bar(1).Loads.empty());
  EXPECT_EQ(session_.StartNode, 2);
  EXPECT_EQ(session_.EndNode, 3);
  EXPECT_EQ(m.ActiveGroups, model::GroupLetterBit('A'));
  EXPECT_DOUBLE_EQ(session_.Unpacked.Characteristic.Bar(1).Length, 5);
  // Both end sections arrived; the working section copies the start one.
  ASSERT_GE(fs::SectionTable().SectionCount(), 2);
  EXPECT_NEAR(fs::SectionTable().At(2).Profiles[0]->Fh, 300, 1e-9);
  ASSERT_NE(session_.Working.Get(), nullptr);
  EXPECT_NEAR(session_.Working->Profiles[0]->Fh, 200, 1e-9);
  EXPECT_DOUBLE_EQ(record->BucklingLength1, 5);
  EXPECT_EQ(record->ConnectorProfileShape, 'L');

  // The load state framecalc has now, read again on the same conversation.
  session_.Tables().Bar(1).Length = 0;
  ASSERT_TRUE(RefreshMemberForces(session_, record.get()));
  EXPECT_DOUBLE_EQ(session_.Tables().Bar(1).Length, 5);
  for (const auto& m : notifier_.Messages) ADD_FAILURE() << m.Text;
  // framecalc's code method gave the restraints of the frame's plane.
  EXPECT_EQ(record->BucklingMode, kBucklingByCode);
  EXPECT_GT(record->RestraintA1, 0);
  EXPECT_GT(record->Mu1, 0.5);
}

TEST_F(HostedMember, WithheldBarDataEndsTheCommandOnly) {
  StartHost({"--withhold", "Pret32@3"});
  EXPECT_EQ(RequestMemberData(session_, 3), nullptr);
  EXPECT_EQ(session_.Failure, MemberDataFailure::kNoBarData);
  EXPECT_EQ(session_.Conversation, nullptr);
  ASSERT_EQ(notifier_.Messages.size(), 1u);
  EXPECT_EQ(notifier_.Messages[0].Text, "Nie można ustanowić połączenia DDE.");
  // The program goes on: the next command designs another bar.
  notifier_.Messages.clear();
  EXPECT_NE(RequestMemberData(session_, 1), nullptr);
  EXPECT_EQ(session_.Failure, MemberDataFailure::kNone);
}

TEST_F(HostedMember, MissingAngleCatalogueEndsTheCommandOnly) {
  StartHost();
  std::filesystem::rename(folder_ / "L.kat", folder_ / "L.bak");
  EXPECT_EQ(RequestMemberData(session_, 1), nullptr);
  EXPECT_EQ(session_.Failure, MemberDataFailure::kNoCatalogue);
  ASSERT_EQ(notifier_.Messages.size(), 1u);
  EXPECT_EQ(notifier_.Messages[0].Text, "Brak zbioru: " + (folder_ / "L.kat").string());
  std::filesystem::rename(folder_ / "L.bak", folder_ / "L.kat");
  notifier_.Messages.clear();
  EXPECT_NE(RequestMemberData(session_, 1), nullptr);
}

}  // namespace
}  // namespace steeldes
