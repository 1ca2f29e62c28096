#include "timbdesold/link/bar_session.h"
#include "timbdesold/link/timber_service.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "designshell/testing/fake_framecalc_link.h"
#include "framecalc/analysis/analysis_state.h"
#include "framecalc/analysis/buckling_records.h"
#include "framecalc/analysis/static_analysis.h"
#include "framecalc/kernel/parametry2d.h"
#include "framecalc/kernel/message_journal.h"
#include "framecalc/kernel/testing/message_box_recorder.h"
#include "framecalc/model/combination_results.h"
#include "framecalc/model/model_tables.h"
#include "framecalc/model/packed_blocks.h"
#include "framecalc/model/testing/frame_builder.h"
#include "framecalc/sections/section_records.h"
#include "framecalc/sections/section_table.h"
#include "timbdesold/checks/results_record.h"
#include "platform/testing/temp_dir.h"
#include "timbdesold/data/testing/timber_fixtures.h"
#include <fstream>

namespace timbdesold {
namespace {

namespace fm = framecalc::model;
namespace fs = framecalc::sections;
using designshell::testing::TFakeFramecalcLink;

const char* const kConnectText = "Nie można ustanowić połączenia DDE.";

class TimberBarSession : public ::testing::Test {
 protected:
  void SetUp() override { Reset(); }
  void TearDown() override {
    Reset();
    fs::ResetMaterialState();
  }
  static void Reset() {
    fm::ResetModel();
    fs::ResetSectionTable();
    framecalc::kernel::ResetParametry2D();
    framecalc::analysis::ResetAnalysisState();
    fm::EmptyCombinationArrays();
    ResetCheckState();
  }

  // framecalc's side: a 5 m timber beam (bar 1, nodes 1 and 2) under 5 kN/m
  // with a post (bar 2) below its end B, solved; the blocks served on the
  // bars' and nodes' topics. Then timbdesold's tables start empty, as in a
  // fresh process (the material library stays: both read it).
  void ServeFrame(bool timber = true) {
    auto& wood = testing::AddTimber();
    const int section = testing::AddSection(0, testing::TimberProfile('B', 400, 120, wood));
    int served = section;
    if (!timber) {
      // The same rectangle in a material that is no 1981-code timber.
      auto other = std::make_unique<fs::TMaterial>();
      other->FNumer = 500;
      other->FNazwa = "Inny";
      fs::TMaterial& material = *other;
      fs::MaterialList().Add(std::move(other));
      served = testing::AddSection(0, testing::TimberProfile('B', 400, 120, material));
    }
    fm::TModelTables& m = fm::Model();
    m.GroupCount = 1;
    m.Group(1).Letter = 'A';
    m.ActiveGroups = m.UsedGroups = fm::GroupLetterBit('A');
    fm::testing::FrameNode(0, 0);
    fm::testing::FrameNode(5, 0);
    fm::testing::FrameNode(5, -3);
    fm::testing::FrameBar(1, 2, fm::kReleaseRigidRigid, 0, 0, section, section);
    fm::testing::FrameBar(2, 3, fm::kReleaseRigidRigid, 0, 0, section, section);
    fm::testing::FrameSupport(1, fm::kSupportPin);
    fm::testing::FrameSupport(3, fm::kSupportFixed);
    fm::testing::FrameLoad(1, fm::kLoadDistributed, 0, 5, 5, 5, 0, 'A');
    fm::UpdateNodeJoints();
    ASSERT_TRUE(framecalc::analysis::RunStaticAnalysis(m));
    // The bars as framecalc serves them: on the served section.
    for (int bar : {1, 2}) m.Bar(bar).SectionA = m.Bar(bar).SectionB = served;
    for (int bar : {1, 2}) {
      platform::Bytes data(fm::kPackedBlockSize);
      ASSERT_TRUE(fm::PackBarData(bar, data));
      link_.Serve(bar, "Pret32", data);
      link_.Serve(bar, "Pret32_char", data);
      platform::Bytes sections;
      ASSERT_TRUE(fs::PackBarSections(served, served, sections));
      link_.Serve(bar, "PrzekrojePreta", sections);
    }
    for (int node : {1, 2}) {
      platform::Bytes data(fm::kPackedBlockSize);
      ASSERT_TRUE(fm::PackNodeData(node, data));
      link_.Serve(node, "Wezel", data);
    }
    framecalc::analysis::TBucklingRec buckling;
    buckling.mu = 1, buckling.ma = 0, buckling.mb = 0, buckling.kv = 1e20, buckling.valid = 1;
    const auto bytes = framecalc::analysis::PackBucklingRec(buckling);
    link_.Serve(0, "DlugoscWyb", platform::Bytes(bytes.begin(), bytes.end()));
    fm::ResetModel();
    fs::ResetSectionTable();
    framecalc::analysis::ResetAnalysisState();
  }

  const TFakeFramecalcLink::TPoke* Poked(const std::string& item) const {
    for (const auto& p : link_.Pokes())
      if (p.Item == item) return &p;
    return nullptr;
  }
  bool Journaled(const std::string& entry) const {
    return std::find(link_.Journal().begin(), link_.Journal().end(), entry) != link_.Journal().end();
  }

  TFakeFramecalcLink link_;
  TimberLinkState state_;
  TimberSession session_{link_, state_};
  framecalc::kernel::testing::MessageBoxRecorder boxes_;
};

TEST_F(TimberBarSession, UtilisationOfATimberBeam) {
  ServeFrame();
  ASSERT_TRUE(DoWykorzystanie(session_, 1));
  EXPECT_TRUE(boxes_.Boxes().empty());
  // Both end nodes visited, the post's sections fetched on its own topic.
  EXPECT_TRUE(Journaled("request Wezel 1"));
  EXPECT_TRUE(Journaled("request Wezel 2"));
  EXPECT_TRUE(Journaled("request PrzekrojePreta 2"));
  EXPECT_EQ(session_.EndB.Bars.size(), 2u);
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
  EXPECT_EQ(poke->Data, BuildWykorzystanieBlock(FailedUtilisation()));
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
  EXPECT_EQ(Poked("Wykorzystanie")->Data, BuildWykorzystanieBlock(FailedUtilisation()));
}

}  // namespace
}  // namespace timbdesold
