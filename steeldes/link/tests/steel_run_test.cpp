// steeldes's commands over a fake framecalc: the command table, the
// utilisation commands with a counting evaluator and the design command
// with its stored block.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "designshell/testing/fake_framecalc_link.h"
#include "designshell/testing/recording_host_window.h"
#include "framecalc/analysis/buckling_records.h"
#include "framecalc/analysis/static_analysis.h"
#include "framecalc/kernel/parametry2d.h"
#include "framecalc/model/combination_results.h"
#include "framecalc/model/packed_blocks.h"
#include "framecalc/model/testing/frame_builder.h"
#include "framecalc/model/testing/process_state.h"
#include "framecalc/sections/section_records.h"
#include "framecalc/sections/section_table.h"
#include "framecalc/sections/testing/plate_section.h"
#include "platform/core/binary_stream.h"
#include "platform/testing/temp_dir.h"
#include "steeldes/checks/wall_model.h"
#include "steeldes/link/stal_block.h"
#include "steeldes/link/steel_run.h"
#include "steeldes/link/tests/angle_catalogue.h"
#include "steeldes/link/tests/recording_notifier.h"
#include "steeldes/link/tests/served_bar.h"
#include "steeldes/link/tests/stal_fixture.h"

namespace steeldes {
namespace {

namespace fk = framecalc::kernel;
namespace fm = framecalc::model;
namespace fs = framecalc::sections;
using designshell::testing::TFakeFramecalcLink;

constexpr int kBar = 7;
constexpr std::uint32_t kWindow = 1234;

// Ends, and the link's journal as the cursor changes ("wait" / "restore").
struct CountingHost final : SteelRunHost {
  explicit CountingHost(const TFakeFramecalcLink& link) : link_(link) {}
  void EndProgram() override { ++Ends; }
  void WaitCursor() override { Cursor.push_back("wait " + std::to_string(link_.Journal().size())); }
  void RestoreCursor() override { Cursor.push_back("restore " + std::to_string(link_.Journal().size())); }
  int Ends = 0;
  std::vector<std::string> Cursor;

 private:
  const TFakeFramecalcLink& link_;
};

struct CountingReport final : ReportCommands {
  void Print(SteelRun&) override { ++Prints; }
  void PrintRange(SteelRun&) override { ++Ranges; }
  int Prints = 0;
  int Ranges = 0;
};

struct SeenDialog final : DesignDialog {
  void Show(SteelRun& run, const DesignDialogArgs& args) override {
    ++Shown;
    Args = args;
    StartPage = run.State().StartPage;
    if (UserBeta != 0) args.Record->BetaX = UserBeta;
  }
  int Shown = 0;
  DesignDialogArgs Args;
  int StartPage = 0;
  double UserBeta = 0;
};

fm::TKombExtreme Extreme(std::uint8_t first, std::uint8_t second) {
  fm::TKombExtreme e;
  e.Value = 1;
  e.Tag.Groups = {first, 0, 0};
  e.Tag.MinFactorGroups = {second, 0, 0};
  return e;
}

class SteelRunTest : public ::testing::Test {
 protected:
  // framecalc's side: a 4 m column (bar 7 there) on a steel plate section;
  // steeldes starts empty, with its options pointing at the test's folder.
  void SetUp() override { Serve(200, 100, 0); }
  // The plate's height and thickness; with web openings (`openings` > 0)
  // the section cannot be designed here.
  // A lateral load [kN] at the head bends the column about x.
  void Serve(double height, double width, double openings, double lateral = 0) {
    fm::ResetModel();
    fs::ResetSectionTable();
    const int plate = fs::testing::AddSteelPlateSection(height, width);
    fs::SectionTable().At(plate).Profiles[0]->Fa = openings;
    fm::testing::FrameNode(0, 0);
    fm::testing::FrameNode(0, 4);
    fm::testing::FrameBar(1, 2, fm::kReleaseRigidRigid, 0, 0, plate, plate);
    fm::testing::FrameSupport(1, fm::kSupportFixed);
    // 50 kN down on its head, group A.
    fm::testing::FrameLoad(1, fm::kLoadForce, 4, 4, 50, 50, 0, 'A');
    if (lateral != 0) fm::testing::FrameLoad(1, fm::kLoadForce, 4, 4, lateral, lateral, 90, 'A');
    fm::TModelTables& m = fm::Model();
    m.GroupCount = 1;
    m.Group(1) = fm::TGrupaObcRec{};
    m.Group(1).Letter = 'A';
    m.Group(1).Kind = fm::kGroupPermanent;
    m.UsedGroups = m.ActiveGroups = fm::GroupLetterBit('A');
    ASSERT_TRUE(framecalc::analysis::RunStaticAnalysis(m));
    ServeFirstBar(link_, kBar, plate, plate);

    fm::ResetModel();
    fs::ResetSectionTable();
    fm::EmptyCombinationArrays();
    WriteAngleCatalogue(folder_.Path(), "L 45x45x5", 45, 5, 4.3, 0.87);
    fk::Parametry2D().FolderProfili = folder_.Path().string() + "/";
    fk::Parametry2D().FolderRoboczy = folder_.Path().string() + "/";
    fk::Parametry2D().SaveToRegistry();
    run_.SetReportCommands(&report_);
    run_.Session().Working.State().Notifier = &notifier_;
    run_.SetEvaluator([this](MemberRecord&, CheckData&) {
      const std::size_t i = evaluations_++;
      MemberEvaluation e;
      e.Utilisation = i < utilisations_.size() ? utilisations_[i] : 0.1;
      e.X = 0.5 * static_cast<double>(i);
      e.Side = -1;
      e.K = noFigure_ ? -1 : 8;
      if (noFigure_) e.Utilisation = 0;
      if (slenderWall_) run_.Session().Working.State().SlendernessWarningWall = 1;
      e.LtbUnchecked = i < ltbUnchecked_.size() && ltbUnchecked_[i];
      return e;
    });
  }
  void TearDown() override { fm::EmptyCombinationArrays(); }

  // framecalc's side file for its window: the extremes of bar 7 and of its
  // end nodes 1 and 2.
  void WriteSideFile(const fm::TKombPrRec& bar, const fm::TKombPrzemWzRec& start, const fm::TKombPrzemWzRec& end) {
    fm::TCombinationArrays& a = fm::CombinationArrays();
    a.Pr.assign(kBar, fm::TKombPrRec{});
    a.Pr[kBar - 1] = bar;
    a.PrzemWz = {start, end};
    fm::Model().CombinationResultsValid = 1;
    ASSERT_TRUE(fm::WriteCombinationFile(folder_.Path().string() + "/Temp" + std::to_string(kWindow)));
    fm::EmptyCombinationArrays();
    fm::Model().CombinationResultsValid = 0;
  }

  std::vector<platform::Bytes> PokesOf(const std::string& item) const {
    std::vector<platform::Bytes> out;
    for (const auto& p : link_.Pokes())
      if (p.Item == item) out.push_back(p.Data);
    return out;
  }

  platform::testing::TempDir folder_;
  TFakeFramecalcLink link_;
  designshell::testing::TRecordingHostWindow window_;
  RecordingNotifier notifier_;
  CountingHost host_{link_};
  CountingReport report_;
  SteelState state_;
  SteelRun run_{state_, link_, window_, host_, notifier_};
  std::vector<double> utilisations_;
  std::size_t evaluations_ = 0;
  bool slenderWall_ = false;
  bool noFigure_ = false;  // every check gives 0: no check governs
  std::vector<bool> ltbUnchecked_;
};

TEST_F(SteelRunTest, UtilisationPokesItsRecordAndATaskNameStartsNothingMore) {
  slenderWall_ = true;
  utilisations_ = {0.8125};
  EXPECT_TRUE(run_.SteelDdeServerCallback("Wykorzystanie 7 9 1234 Drukuj"));
  EXPECT_EQ(report_.Prints, 0);
  EXPECT_EQ(state_.TaskName, "Drukuj");
  EXPECT_EQ(link_.Instance(), 9u);
  EXPECT_EQ(window_.Handle(), kWindow);
  ASSERT_EQ(PokesOf("Wykorzystanie").size(), 1u);
  const platform::Bytes record = PokesOf("Wykorzystanie")[0];
  ASSERT_EQ(record.size(), 45u);
  platform::BufferReader in(record);
  EXPECT_EQ(in.U16(), 45);
  EXPECT_EQ(in.I32(), 8);
  EXPECT_EQ(in.I32(), -1);
  EXPECT_DOUBLE_EQ(in.F64(), 0.8125);
  // The bar's own active groups (the column's "A").
  EXPECT_EQ(record[26], fm::GroupSetToTag(run_.Session().Tables().ActiveGroups)[0]);
  EXPECT_EQ(record[32], 9);  // "Zgin.(54)"
  EXPECT_EQ(record[43], 0);
  EXPECT_EQ(record[44], 1);  // the wall warning, no message
  EXPECT_TRUE(notifier_.Messages.empty());
  EXPECT_EQ(run_.Session().Working.State().BatchMode, 0);
  EXPECT_EQ(link_.OpenConversations(), 0);
  EXPECT_EQ(link_.Journal().back(), "close 7");

  // The other words run what they name; "Zakoncz " and unknown words answer 0.
  EXPECT_TRUE(run_.SteelDdeServerCallback("Drukuj 9 1234 Hala"));
  EXPECT_TRUE(run_.SteelDdeServerCallback("Zakres wydruku 9 1234 Hala"));
  EXPECT_EQ(report_.Prints, 1);
  EXPECT_EQ(report_.Ranges, 1);
  EXPECT_FALSE(run_.SteelDdeServerCallback("Zakoncz "));
  EXPECT_FALSE(run_.SteelDdeServerCallback("Policz 7 9 9 T"));
  EXPECT_EQ(host_.Ends, 0);
  EXPECT_TRUE(run_.SteelDdeServerCallback("Zakoncz"));
  EXPECT_EQ(host_.Ends, 1);
}

TEST_F(SteelRunTest, CombinationsWalkDistinctCandidatesInOrderAndTakeTheFirstLargest) {
  fm::TKombPrRec bar;
  bar.MaxStress = Extreme(0x02, 0);       // B
  bar.MaxAbsM = Extreme(0x40, 0);         // not a candidate
  bar.MaxM = Extreme(0x04, 0);            // C
  bar.MinM = Extreme(0x02, 0x02);         // B again: same first set
  bar.MaxAbsT = Extreme(0x08, 0);         // D
  bar.MaxN = Extreme(0x10, 0);            // E
  bar.MinN = Extreme(0x04, 0x04);         // C again
  bar.MaxRelDeflection = Extreme(0x03, 0x01);  // A + X
  fm::TKombPrzemWzRec start, end;
  start.MaxAbsUx = Extreme(0x20, 0);
  end.MaxAbsUx = Extreme(0x02, 0);        // B again
  start.MaxAbsUy = Extreme(0x80, 0);
  end.MaxAbsUy = Extreme(0x22, 0);
  WriteSideFile(bar, start, end);
  // B, C, D, E, A+X, start ux, start uy, end uy: two of them tie at the top.
  utilisations_ = {0.4, 0.9, 0.3, 0.9, 1.2, 0.2, 1.2, 0.5};
  ASSERT_TRUE(run_.SteelDdeServerCallback("WykorzKomb 7 9 1234 Hala"));
  const std::vector<platform::Bytes> sets = PokesOf("AktywneObc");
  ASSERT_EQ(sets.size(), 8u);
  EXPECT_EQ(evaluations_, 8u);
  const std::vector<std::uint8_t> firsts{0x02, 0x04, 0x08, 0x10, 0x03, 0x20, 0x80, 0x22};
  for (std::size_t i = 0; i < sets.size(); ++i) {
    ASSERT_EQ(sets[i].size(), 8u);
    EXPECT_EQ(sets[i][0], firsts[i]) << i;
  }
  // "X" with bit 0, in both sets.
  EXPECT_EQ(sets[4], (platform::Bytes{0x03, 0, 0, 0x01, 0x01, 0, 0, 0x01}));
  // Each candidate: the set poked, then the forces read again.
  std::vector<std::string> afterPoke;
  for (std::size_t i = 0; i < link_.Journal().size(); ++i)
    if (link_.Journal()[i] == "poke AktywneObc 7") afterPoke.push_back(link_.Journal()[i + 1]);
  EXPECT_EQ(afterPoke, std::vector<std::string>(8, "request Pret32 7"));

  const std::vector<platform::Bytes> results = PokesOf("Wykorzystanie");
  ASSERT_EQ(results.size(), 1u);
  platform::BufferReader in(results[0]);
  EXPECT_EQ(in.U16(), 45);
  EXPECT_EQ(in.I32(), 8);
  EXPECT_EQ(in.I32(), -1);
  EXPECT_DOUBLE_EQ(in.F64(), 1.2);
  EXPECT_DOUBLE_EQ(in.F64(), 2.0);  // the fifth evaluation, not the seventh
  EXPECT_EQ(link_.OpenConversations(), 0);
}

TEST_F(SteelRunTest, CombinationsWithoutSideFilePokeTheEmptyResult) {
  ASSERT_TRUE(run_.SteelDdeServerCallback("WykorzKomb 7 9 1234 Hala"));
  EXPECT_TRUE(PokesOf("AktywneObc").empty());
  const std::vector<platform::Bytes> results = PokesOf("Wykorzystanie");
  ASSERT_EQ(results.size(), 1u);
  platform::BufferReader in(results[0]);
  EXPECT_EQ(in.U16(), 45);
  EXPECT_EQ(in.I32(), -1);
  EXPECT_EQ(in.I32(), 1);
  EXPECT_DOUBLE_EQ(in.F64(), 0);
  // Nothing was evaluated: the empty result is marked as no verdict.
  EXPECT_EQ(evaluations_, 0u);
  EXPECT_EQ(results[0][32], 1);
  EXPECT_EQ(results[0][33], '?');
  EXPECT_EQ(results[0][43] & kUtilisationNotChecked, kUtilisationNotChecked);
}

TEST_F(SteelRunTest, NoCheckGivingAFigureIsToldAsNothingChecked) {
  // The member was evaluated, but no check gave it a ratio (k -1): the
  // record says so, in the current load state and over the combinations.
  fm::TKombPrRec bar;
  bar.MaxStress = Extreme(0x02, 0);
  bar.MaxN = Extreme(0x04, 0);
  WriteSideFile(bar, fm::TKombPrzemWzRec{}, fm::TKombPrzemWzRec{});
  noFigure_ = true;
  for (const char* command : {"Wykorzystanie 7 9 1234 Hala", "WykorzKomb 7 9 1234 Hala"}) {
    evaluations_ = 0;
    ASSERT_TRUE(run_.SteelDdeServerCallback(command));
    EXPECT_GT(evaluations_, 0u) << command;
    const platform::Bytes record = PokesOf("Wykorzystanie").back();
    ASSERT_EQ(record.size(), 45u);
    platform::BufferReader in(record);
    EXPECT_EQ(in.U16(), 45);
    EXPECT_EQ(in.I32(), -1) << command;
    in.I32();
    EXPECT_EQ(in.F64(), 0.0) << command;
    EXPECT_EQ(record[32], 1) << command;
    EXPECT_EQ(record[33], '?') << command;
    EXPECT_EQ(record[43] & kUtilisationNotChecked, kUtilisationNotChecked) << command;
    EXPECT_EQ(link_.OpenConversations(), 0);
  }
}

TEST_F(SteelRunTest, AFailedRequestPokesNothingCheckedAndClosesTheConversation) {
  link_.Withhold(kBar, "Pret32_char");
  EXPECT_TRUE(run_.SteelDdeServerCallback("Wykorzystanie 7 9 1234 Hala"));
  ASSERT_EQ(link_.Pokes().size(), 1u);
  EXPECT_EQ(link_.Pokes()[0].Item, "Wykorzystanie");
  EXPECT_EQ(link_.Pokes()[0].Data.at(43), kUtilisationNotChecked);
  EXPECT_EQ(link_.OpenConversations(), 0);
  EXPECT_EQ(run_.Session().Working.State().BatchMode, 0);
  ASSERT_EQ(notifier_.Messages.size(), 1u);
}

TEST_F(SteelRunTest, BatchModeRecordsASlenderMemberInsteadOfTellingIt) {
  // A 4 m column of a 40 × 10 flat bar.
  Serve(40, 10, 0);
  run_.SetEvaluator(nullptr);  // the engine itself
  ASSERT_TRUE(run_.SteelDdeServerCallback("Wykorzystanie 7 9 1234 Hala"));
  ASSERT_EQ(PokesOf("Wykorzystanie").size(), 1u);
  const platform::Bytes record = PokesOf("Wykorzystanie")[0];
  EXPECT_EQ(record[43], 1);
  for (const auto& m : notifier_.Messages) ADD_FAILURE() << m.Text;
  EXPECT_EQ(run_.Session().Working.State().BatchMode, 0);
}

TEST_F(SteelRunTest, TheMembersDataAreAskedForUnderTheHourglass) {
  // Connect and every request of the member's data lie between the two.
  ASSERT_TRUE(run_.SteelDdeServerCallback("Wykorzystanie 7 9 1234 Hala"));
  ASSERT_GE(host_.Cursor.size(), 2u);
  EXPECT_EQ(host_.Cursor[0], "wait 0");
  const std::vector<std::string>& j = link_.Journal();
  std::size_t requests = 0;
  while (requests < j.size() && j[requests] != "poke Wykorzystanie 7") ++requests;
  EXPECT_EQ(host_.Cursor[1], "restore " + std::to_string(requests));
  EXPECT_GT(requests, 3u);
}

TEST_F(SteelRunTest, UncheckedLateralBucklingTravelsInTheBarWarningByte) {
  // The engine itself: a 200 × 100 plate column bent by a load at its head
  // has no restraint spacing and no coefficients; pushed only, it is not
  // bent about x and nothing is marked.
  for (const auto& [lateral, bit] : {std::pair{5.0, 2}, {0.0, 0}}) {
    Serve(200, 100, 0, lateral);
    run_.SetEvaluator(nullptr);
    const std::size_t before = PokesOf("Wykorzystanie").size();
    ASSERT_TRUE(run_.SteelDdeServerCallback("Wykorzystanie 7 9 1234 Hala"));
    ASSERT_EQ(PokesOf("Wykorzystanie").size(), before + 1);
    EXPECT_EQ(PokesOf("Wykorzystanie").back()[43] & 2, bit) << lateral;
  }
}

TEST_F(SteelRunTest, CombinationsMarkTheResultWhenAnyCandidateLeftLateralBucklingOut) {
  fm::TKombPrRec bar;
  bar.MaxStress = Extreme(0x02, 0);
  bar.MaxM = Extreme(0x04, 0);
  WriteSideFile(bar, fm::TKombPrzemWzRec{}, fm::TKombPrzemWzRec{});
  // The second candidate governs; the first, smaller, was not checked for
  // lateral buckling and might be the larger one.
  utilisations_ = {0.4, 0.9};
  ltbUnchecked_ = {true, false};
  ASSERT_TRUE(run_.SteelDdeServerCallback("WykorzKomb 7 9 1234 Hala"));
  const std::vector<platform::Bytes> results = PokesOf("Wykorzystanie");
  ASSERT_EQ(results.size(), 1u);
  EXPECT_EQ(results[0][43], 2);
}

TEST_F(SteelRunTest, UnsuitableSectionPokesARecordOfNothingChecked) {
  // The refused section is told as such: k -1, utilisation 0, label "?"
  // and the not-checked bit of the bar warning byte; no evaluation ran.
  Serve(200, 100, 50);
  std::size_t pokes = 0;
  for (const char* command : {"Wykorzystanie 7 9 1234 Hala", "WykorzKomb 7 9 1234 Hala"}) {
    notifier_.Messages.clear();
    ASSERT_TRUE(run_.SteelDdeServerCallback(command));
    ASSERT_EQ(PokesOf("Wykorzystanie").size(), ++pokes) << command;
    EXPECT_TRUE(PokesOf("AktywneObc").empty());
    const platform::Bytes record = PokesOf("Wykorzystanie").back();
    ASSERT_EQ(record.size(), 45u);
    platform::BufferReader in(record);
    EXPECT_EQ(in.U16(), 45);
    EXPECT_EQ(in.I32(), -1);
    in.I32();
    EXPECT_EQ(in.F64(), 0.0);
    EXPECT_EQ(record[32], 1);
    EXPECT_EQ(record[33], '?');
    EXPECT_EQ(record[43], kUtilisationNotChecked);
    EXPECT_EQ(link_.OpenConversations(), 0);
    ASSERT_EQ(notifier_.Messages.size(), 1u);
    EXPECT_EQ(notifier_.Messages[0].Text, "Nieodpowiedni przekrój pręta.");
  }
  EXPECT_EQ(evaluations_, 0u);
  // framecalc out of reach: nothing to tell it on.
  link_.RefuseConnections(true);
  ASSERT_TRUE(run_.SteelDdeServerCallback("Wykorzystanie 7 9 1234 Hala"));
  EXPECT_EQ(PokesOf("Wykorzystanie").size(), pokes);
}

TEST_F(SteelRunTest, BoxesOfTheMembersRequestsShowTheArrow) {
  // The refusal and a link that does not answer: the hourglass goes before
  // the box, and only once.
  Serve(200, 100, 50);
  notifier_.Journal = &host_.Cursor;
  SeenDialog dialog;
  run_.SetDesignDialog(&dialog);
  for (const char* command : {"Wymiaruj 7 -1 1 2,000 9 1234 Hala", "Wykorzystanie 7 9 1234 Hala"}) {
    host_.Cursor.clear();
    ASSERT_TRUE(run_.SteelDdeServerCallback(command));
    ASSERT_EQ(host_.Cursor.size(), 3u) << command;
    EXPECT_EQ(host_.Cursor[0].rfind("wait ", 0), 0u);
    EXPECT_EQ(host_.Cursor[1].rfind("restore ", 0), 0u);
    EXPECT_EQ(host_.Cursor[2], "box Nieodpowiedni przekrój pręta.");
  }
  EXPECT_EQ(dialog.Shown, 0);
  host_.Cursor.clear();
  link_.RefuseConnections(true);
  ASSERT_TRUE(run_.SteelDdeServerCallback("Wykorzystanie 7 9 1234 Hala"));
  ASSERT_EQ(host_.Cursor.size(), 3u);
  EXPECT_EQ(host_.Cursor[1].rfind("restore ", 0), 0u);
  EXPECT_EQ(host_.Cursor[2].rfind("box ", 0), 0u);
}

TEST_F(SteelRunTest, DesignOpensTheDialogAtItsPageAndPokesTheBlock) {
  SeenDialog dialog;
  run_.SetDesignDialog(&dialog);
  ASSERT_TRUE(run_.SteelDdeServerCallback("Wymiaruj 7 3 2 2,500 9 1234 Hala A"));
  EXPECT_EQ(dialog.Shown, 1);
  EXPECT_EQ(dialog.StartPage, 3);
  EXPECT_EQ(run_.Session().Working.State().GoverningCheckIndex, 3);
  EXPECT_EQ(dialog.Args.Bar, 7);
  EXPECT_EQ(dialog.Args.Comb, 2);
  EXPECT_DOUBLE_EQ(dialog.Args.X, 2.5);
  EXPECT_EQ(state_.TaskName, "Hala A");
  // Nothing changed: the bar keeps no design data. framecalc came to the front.
  ASSERT_EQ(PokesOf("Stal").size(), 1u);
  EXPECT_EQ(PokesOf("Stal")[0], (platform::Bytes{0, 0}));
  EXPECT_EQ(window_.Journal(), std::vector<std::string>{"raise"});
  EXPECT_EQ(link_.OpenConversations(), 0);

  // A β the user gave goes back in the whole block, and reads back the same.
  dialog.UserBeta = -0.7;
  ASSERT_TRUE(run_.SteelDdeServerCallback("Wymiaruj 7 -1 1 2,000 9 1234 Hala A"));
  EXPECT_EQ(dialog.StartPage, 3);  // k = -1 keeps the page
  ASSERT_EQ(PokesOf("Stal").size(), 2u);
  const platform::Bytes block = PokesOf("Stal")[1];
  ASSERT_EQ(block.size(), 357u);
  link_.Serve(kBar, "Stal", block);
  dialog.UserBeta = 0;
  ASSERT_TRUE(run_.SteelDdeServerCallback("Wymiaruj 7 -1 1 2,000 9 1234 Hala A"));
  EXPECT_EQ(PokesOf("Stal")[2], block);
}

}  // namespace
}  // namespace steeldes
