#include "timbdesold/link/bar_session.h"
#include "timbdesold/link/testing/timber_link_fixture.h"
#include "timbdesold/link/timber_service.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "designshell/testing/fake_framecalc_link.h"
#include "framecalc/analysis/analysis_state.h"
#include "framecalc/analysis/buckling_records.h"
#include "framecalc/analysis/static_analysis.h"
#include "framecalc/kernel/message_journal.h"
#include "framecalc/kernel/parametry2d.h"
#include "framecalc/kernel/testing/message_box_recorder.h"
#include "framecalc/model/combination_results.h"
#include "framecalc/model/model_tables.h"
#include "framecalc/model/packed_blocks.h"
#include "framecalc/model/testing/frame_builder.h"
#include "framecalc/sections/section_records.h"
#include "framecalc/sections/section_table.h"
#include "platform/testing/temp_dir.h"
#include "timbdesold/checks/results_record.h"
#include "timbdesold/model/testing/timber_fixtures.h"
#include <fstream>

namespace timbdesold {
namespace {

namespace fm = framecalc::model;
namespace fs = framecalc::sections;
using designshell::testing::TFakeFramecalcLink;

using testing::kConnectText;

class TimberBarSession : public testing::TimberLinkFixture {};

TEST_F(TimberBarSession, UtilisationOfATimberBeam) {
  ServeFrame();
  ASSERT_TRUE(DoWykorzystanie(session_, 1));
  EXPECT_TRUE(boxes_.Boxes().empty());
  // Both end nodes visited, the post's sections fetched on its own topic.
  EXPECT_TRUE(Journaled("request Wezel 1"));
  EXPECT_TRUE(Journaled("request Wezel 2"));
  EXPECT_TRUE(Journaled("request PrzekrojePreta 2"));
  EXPECT_EQ(session_.Run.EndB.Bars.size(), 2u);
  EXPECT_FALSE(session_.JointsRefusedB);
  const auto* poke = Poked("Wykorzystanie");
  ASSERT_NE(poke, nullptr);
  EXPECT_EQ(poke->Topic, 1);
  ASSERT_EQ(poke->Data.size(), kWykorzystanieSize);
  platform::BufferReader in(poke->Data);
  EXPECT_EQ(in.U16(), kWykorzystanieSize);
  const std::int32_t panel = in.I32();
  in.I32();
  const double u = in.F64();
  EXPECT_GE(panel, 0);
  EXPECT_GT(u, 0);
  EXPECT_EQ(link_.OpenConversations(), 0);
}

TEST_F(TimberBarSession, ABeamNoCheckGivesARatioIsNotChecked) {
  // No load: every check gives 0 and none governs (panel -1), so the
  // block is marked as no verdict, not sent as a pass of 0.
  load_ = 0;
  ServeFrame();
  ASSERT_TRUE(DoWykorzystanie(session_, 1));
  const auto* poke = Poked("Wykorzystanie");
  ASSERT_NE(poke, nullptr);
  ASSERT_EQ(poke->Data.size(), kWykorzystanieSize);
  EXPECT_EQ(poke->Data[2], 0xFF);  // panel -1
  EXPECT_EQ(poke->Data[33], '?');
  EXPECT_EQ(poke->Data[43], 0x04);
}

TEST_F(TimberBarSession, AnUnchangedDefaultRecordPokesTheEmptyBlock) {
  ServeFrame();
  int dialogs = 0;
  DoWymiaruj(session_, 1, 1, 2.5, [&](TDaneDrewna&, std::int32_t side, double x) {
    ++dialogs;
    EXPECT_EQ(side, 1);
    EXPECT_EQ(x, 2.5);
  });
  EXPECT_EQ(dialogs, 1);
  const auto* poke = Poked("Drewno");
  ASSERT_NE(poke, nullptr);
  EXPECT_EQ(poke->Data, (platform::Bytes{0, 0}));
  EXPECT_EQ(link_.OpenConversations(), 0);
}

TEST_F(TimberBarSession, ANeighbourWithoutSectionsRefusesTheJointsThere) {
  ServeFrame();
  link_.Withhold(2, "PrzekrojePreta");
  ASSERT_TRUE(DoWykorzystanie(session_, 1));
  EXPECT_TRUE(session_.JointsRefusedB);
  EXPECT_FALSE(session_.JointsRefusedA);
  ASSERT_EQ(boxes_.Boxes().size(), 1u);
  EXPECT_EQ(boxes_.Boxes()[0].text, kConnectText);
  EXPECT_NE(Poked("Wykorzystanie"), nullptr);  // the member is still reported
}

TEST_F(TimberBarSession, FailedCommandsPokeTheDefinedBlock) {
  // No combination results: "WykorzKomb" cannot choose; framecalc unreachable
  // afterwards: nothing can be poked.
  ServeFrame();
  ASSERT_TRUE(DoWykorzKomb(session_, 1));
  const auto* poke = Poked("Wykorzystanie");
  ASSERT_NE(poke, nullptr);
  EXPECT_EQ(poke->Data, BuildWykorzystanieBlock(NotCheckedUtilisation()));
  link_.RefuseConnections(true);
  EXPECT_FALSE(DoWykorzystanie(session_, 1));
}

TEST_F(TimberBarSession, EachGoverningCandidateIsMadeActiveAndTheFirstLargestReported) {
  ServeFrame();
  // framecalc's side file of its window 77: bar 1's largest stress set by
  // the groups {2}, its largest M by {4}, the rest by none.
  fm::TCombinationArrays arrays;
  arrays.Pr.resize(2);
  arrays.Pr[0].MaxStress.Tag.Groups = {2, 0, 0};
  arrays.Pr[0].MaxM.Tag.Groups = {4, 0, 0};
  arrays.Pr[0].MaxM.Tag.MinFactorGroups = {4, 0, 0};
  arrays.PrzemWz.resize(3);
  platform::testing::TempDir folder;
  const auto previous = framecalc::kernel::SetWorkingFolderProvider([&] { return folder.Path().string(); });
  {
    const platform::Bytes file = fm::EncodeCombinationFile(fm::CurrentCombinationFileHead(), arrays);
    std::ofstream((folder.Path() / "Temp77.kvk").string(), std::ios::binary)
        .write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
  }
  state_.HostWindow = 77;
  ASSERT_TRUE(DoWykorzKomb(session_, 1));
  framecalc::kernel::SetWorkingFolderProvider(previous);
  // Three distinct first sets: {2}, {4}, none; each made active in turn.
  std::vector<platform::Bytes> active;
  for (const auto& p : link_.Pokes())
    if (p.Item == "AktywneObc") active.push_back(p.Data);
  ASSERT_EQ(active.size(), 3u);
  EXPECT_EQ(active[1], (platform::Bytes{4, 0, 0, 0, 4, 0, 0, 0}));
  // The forces do not change with them here: the first candidate governs.
  const auto* poke = Poked("Wykorzystanie");
  ASSERT_NE(poke, nullptr);
  EXPECT_EQ(poke->Data[26], 2);  // the first set's first byte, after length, panel, side, u and x
  platform::BufferReader in(poke->Data);
  in.U16();
  EXPECT_GE(in.I32(), 0);
  in.I32();
  EXPECT_GT(in.F64(), 0);
  EXPECT_TRUE(boxes_.Boxes().empty());
}

TEST_F(TimberBarSession, TheServiceRunsTheCommandsItRecognises) {
  ServeFrame();
  struct Host : TimberServiceHost {
    void EndProgram() override { ++ends; }
    void RunDesignDialog(TDaneDrewna& record, std::int32_t side, double x) override {
      ++dialogs;
      this->side = side;
      this->x = x;
      record.BattenSpacing = 432;  // the user's edit goes back to framecalc
    }
    int ends = 0, dialogs = 0, side = 0;
    double x = 0;
  } host;
  state_.CurrentPanel = 6;
  EXPECT_TRUE(ExecuteTimberCommand("Wymiaruj 1 -1 -1 2,500 9 9 Hala nr 1", session_, host));
  EXPECT_EQ(host.dialogs, 1);
  EXPECT_EQ(host.side, -1);
  EXPECT_EQ(host.x, 2.5);
  EXPECT_EQ(state_.TaskName, "Hala nr 1");
  EXPECT_EQ(state_.CurrentPanel, 6);
  EXPECT_EQ(link_.ConnectedInstances().front(), 9u);
  const auto* poke = Poked("Drewno");
  ASSERT_NE(poke, nullptr);
  EXPECT_GT(poke->Data.size(), 2u);  // no longer the defaults
  EXPECT_FALSE(ExecuteTimberCommand("Zakoncz ", session_, host));
  EXPECT_EQ(host.ends, 0);
  EXPECT_TRUE(ExecuteTimberCommand("Zakoncz", session_, host));
  EXPECT_EQ(host.ends, 1);
}

TEST_F(TimberBarSession, AWithheldSectionReadBackKeepsTheUsersWork) {
  ServeFrame();
  DoWymiaruj(session_, 1, 1, 2.5, [&](TDaneDrewna& record, std::int32_t, double) {
    const fm::TPretRec& bar = session_.Run.Bar();
    const platform::Bytes previous = SnapshotBarSections(session_.Run);
    // The user widens the beam; framecalc takes the sections but does not
    // give them back.
    fs::TPrzekroj& section = fs::SectionTable().At(bar.SectionA);
    section.Profiles.front()->Fs = 200;
    section.CalcProperties(true);
    link_.Withhold(1, "PrzekrojePreta");
    EXPECT_EQ(ExchangeBarSections(session_, record, previous), SectionExchange::kNoReply);
    EXPECT_NE(Poked("PrzekrojePreta"), nullptr);
    // The sections framecalc last agreed to are back; the dialog goes on.
    EXPECT_EQ(fs::SectionTable().At(bar.SectionA).Profiles.front()->Fs, 120);
    EXPECT_NE(session_.Conversation, nullptr);
    record.BattenSpacing = 432;
  });
  ASSERT_EQ(boxes_.Boxes().size(), 1u);
  EXPECT_EQ(boxes_.Boxes()[0].text, kConnectText);
  // The record still goes back, with the user's edit.
  const auto* poke = Poked("Drewno");
  ASSERT_NE(poke, nullptr);
  EXPECT_GT(poke->Data.size(), 2u);
}

TEST_F(TimberBarSession, ABarWithoutDesignableSectionIsRefused) {
  ServeFrame(false);
  DoWymiaruj(session_, 1, 1, 2.5, [](TDaneDrewna&, std::int32_t, double) { FAIL() << "no dialog"; });
  EXPECT_EQ(Poked("Drewno"), nullptr);
  ASSERT_EQ(boxes_.Boxes().size(), 1u);
  EXPECT_EQ(boxes_.Boxes()[0].text, "Nieodpowiedni przekrój pręta.");
  EXPECT_EQ(session_.Failure, TimberDataFailure::kRefused);
  // A utilisation command still answers, with the failed block.
  ASSERT_TRUE(DoWykorzystanie(session_, 1));
  ASSERT_NE(Poked("Wykorzystanie"), nullptr);
  EXPECT_EQ(Poked("Wykorzystanie")->Data, BuildWykorzystanieBlock(NotCheckedUtilisation()));
}

}  // namespace
}  // namespace timbdesold
