#include "framecalc/design/design_server.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "designprotocol/design_items.h"
#include "framecalc/analysis/buckling_code.h"
#include "framecalc/analysis/buckling_factor.h"
#include "framecalc/analysis/buckling_records.h"
#include "framecalc/analysis/buckling_stability.h"
#include "framecalc/analysis/model_block.h"
#include "framecalc/analysis/solver_state.h"
#include "framecalc/analysis/static_analysis.h"
#include "framecalc/analysis/testing/process_state.h"
#include "framecalc/design/testing/design_frame.h"
#include "framecalc/kernel/math_constants.h"
#include "framecalc/kernel/testing/message_box_recorder.h"
#include "framecalc/model/load_groups.h"
#include "framecalc/model/model_records.h"
#include "framecalc/model/model_tables.h"
#include "framecalc/model/packed_blocks.h"
#include "framecalc/model/task_copy.h"
#include "framecalc/model/testing/frame_builder.h"
#include "framecalc/sections/section_records.h"
#include "framecalc/sections/section_table.h"
#include "framecalc/sections/testing/plate_section.h"
#include "platform/core/binary_stream.h"
#include "platform/testing/bytes.h"

namespace framecalc::design {

using namespace designprotocol;
namespace {

using platform::Bytes;
using platform::testing::F64At;
using platform::testing::I32At;

struct Posted {
  std::uint32_t wParam, lParam;
  bool operator==(const Posted&) const = default;
};

struct PostRecordingHost : analysis::TAnalysisHost {
  void PostModelChanged(std::uint32_t w, std::uint32_t l) override { posted.push_back({w, l}); }
  model::TEmergencySave EmergencySave() override {
    ++emergencySaves;
    return model::TEmergencySave::Written;
  }
  // An exception from inside a run (any step of it could throw).
  void ShowWaitCursor() override {
    if (throwInRun) throw std::runtime_error("thrown inside the run");
  }
  std::vector<Posted> posted;
  int emergencySaves = 0;
  bool throwInRun = false;
};

Bytes Position(double x) {
  platform::BufferWriter w;
  w.F64(x);
  return w.Take();
}

// Everything the process model holds, its backup copy included, as bytes.
Bytes ModelImage() {
  const model::TModelTables& m = model::Model();
  platform::BufferWriter w;
  for (int count : {m.BarCount, m.BarRecordCount, m.NodeCount, m.NodeRecordCount, m.SubBarsPerTaperedBar})
    w.I32(count);
  for (std::uint32_t set : {m.UsedGroups, m.ActiveGroups, m.MinFactorGroups}) w.U32(set);
  for (std::uint8_t option : {m.GroupCount, m.SecondOrder, m.Imperfections, m.DesignLoads, m.LongTermPart,
                              m.SelfWeight, m.Settlements, m.ResultsValid, m.CopyResultsValid,
                              m.CombinationResultsValid})
    w.U8(option);
  w.F64(m.SelfWeightFactor);
  for (const model::TGrupaObcRec& group : m.GroupTable) model::WriteGrupaObcRec(w, group);
  model::WriteRelationTable(w, m.RelationTable);
  auto blobs = [&w](const auto& slots) {
    for (const model::TDesignBlob& blob : slots) {
      w.U32(static_cast<std::uint32_t>(blob.size()));
      w.Write(blob.data(), blob.size());
    }
  };
  blobs(m.BarDesignBlobs);
  blobs(m.NodeDesignBlobs);
  auto tables = [&w](const model::TBarTable& bars, const model::TNodeTable& nodes) {
    for (const model::TPretRec& bar : bars) {
      model::WritePretRec(w, bar);
      for (const model::TObcPretaRec& load : bar.Loads) model::WriteObcPretaRec(w, load, true);
      for (const model::TPrzedzialRec& segment : bar.Segments) model::WritePrzedzialRec(w, segment, true);
      for (const model::TObcPrzedzialRec& interval : bar.LoadIntervals) model::WriteObcPrzedzialRec(w, interval);
    }
    for (const model::TWezelRec& node : nodes) {
      model::WriteWezelRec(w, node);
      if (node.Support) model::WritePodporaRec(w, *node.Support);
    }
  };
  tables(*m.BarTable, *m.NodeTable);
  w.U8(m.BarTableCopy ? 1 : 0);
  if (m.BarTableCopy && m.NodeTableCopy) tables(*m.BarTableCopy, *m.NodeTableCopy);
  return w.Take();
}

// A column fixed at its foot, (0,0)-(0,3), and a beam cantilevered from its
// top, (0,3)-(4,3), both of one steel plate section; P = 10 at the beam's
// tip in group A (permanent, γ 1.2 / 0.9), design loads on.
class DesignServerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    old_ = analysis::SetAnalysisHost(&host_);
    ASSERT_EQ(sections::testing::AddSteelPlateSection(200, 100), 1);
    testing::AddColumnAndCantilever();
    model::TModelTables& m = model::Model();
    m.GroupCount = 1;
    m.Group(1).Letter = 'A';
    m.Group(1).Kind = model::kGroupPermanent;
    m.Group(1).GammaMax = 1.2;
    m.Group(1).GammaMin = 0.9;
    m.UsedGroups = m.ActiveGroups = model::GroupLetterBit('A');
    m.DesignLoads = 1;
    m.SecondOrder = 0;
    m.Imperfections = 0;
    model::ComputeGroupFactors();
  }
  void TearDown() override { analysis::SetAnalysisHost(old_); }

  std::optional<Bytes> Request(const std::string& item, const std::string& topic) {
    return server_.Request({1, topic}, item);
  }
  bool Poke(const std::string& item, const std::string& topic, const Bytes& data) {
    return server_.Poke({1, topic}, item, data);
  }
  static double ColumnFootReaction() { return std::abs(model::Model().Node(1).ReactY); }

  PostRecordingHost host_;
  analysis::TAnalysisHost* old_ = nullptr;
  TDesignServer server_;
};

// A design block: length word, kind byte, then `extra` bytes.
Bytes DesignBlock(std::uint8_t kind, std::uint8_t fill, std::size_t extra = 7) {
  Bytes b(3 + extra, fill);
  b[0] = static_cast<std::uint8_t>(b.size());
  b[1] = 0;
  b[2] = kind;
  return b;
}

TEST(DesignTopics, OnlyPlainDecimalNumbersNameAnElement) {
  const std::pair<const char*, int> cases[] = {{"1", 1},  {"156", 156}, {"01", 0}, {" 1", 0},
                                               {"1 ", 0}, {"", 0},      {"-1", 0}, {"1a", 0}};
  for (const auto& [topic, n] : cases) EXPECT_EQ(TopicNumber(topic), n) << '"' << topic << '"';
}

TEST_F(DesignServerTest, RequestItemsOfBarsAndNodes) {
  // Packed bar data: the three group sets, three option bytes, then bar 1's
  // record; solved first for the design program, without the emergency copy.
  const std::optional<Bytes> bar = Request("Pret32", "1");
  ASSERT_TRUE(bar);
  ASSERT_EQ(bar->size(), 65535u);
  EXPECT_EQ(I32At(*bar, 4), static_cast<std::int32_t>(model::GroupLetterBit('A')));
  EXPECT_EQ(I32At(*bar, 15), 1);  // NodeA
  EXPECT_EQ(I32At(*bar, 19), 2);  // NodeB
  EXPECT_TRUE(analysis::StaticResultsValid());
  EXPECT_NEAR(ColumnFootReaction(), 12, 1e-9);
  EXPECT_EQ(host_.emergencySaves, 0);
  EXPECT_FALSE(analysis::SolverState().ObliczeniaDDE);
  Bytes packed(model::kPackedBlockSize);
  ASSERT_TRUE(model::PackBarData(1, packed));
  EXPECT_EQ(*bar, packed);

  const std::optional<Bytes> node = Request("WEZEL", "2");
  ASSERT_TRUE(node);
  ASSERT_TRUE(model::PackNodeData(2, packed));
  EXPECT_EQ(*node, packed);

  const std::optional<Bytes> buckling = Request("DlugoscWyb", "1");
  ASSERT_TRUE(buckling);
  EXPECT_EQ(buckling->size(), analysis::kBucklingRecSize);
  EXPECT_EQ((*buckling)[112], 1);

  const std::optional<Bytes> code = Request("PNDlugoscWyb", "2");
  ASSERT_TRUE(code);
  EXPECT_EQ(code->size(), analysis::kBucklingRecSize);

  for (const char* item : {"Dane32", "Dane32_char"}) {
    const std::optional<Bytes> model = Request(item, "2");
    ASSERT_TRUE(model) << item;
    EXPECT_EQ(I32At(*model, 0), static_cast<std::int32_t>(model->size())) << item;
    EXPECT_EQ(I32At(*model, 4), 2) << item;
  }
  EXPECT_EQ(model::Model().DesignLoads, 1);

  const std::optional<Bytes> all = Request("Przekroje32", "1");
  ASSERT_TRUE(all);
  EXPECT_EQ((*all)[0] | ((*all)[1] << 8), static_cast<int>(all->size()));
  EXPECT_EQ(I32At(*all, 2), 1);
  Bytes barSections;
  ASSERT_TRUE(sections::PackBarSections(1, 1, barSections));
  EXPECT_EQ(Request("PrzekrojePreta", "2"), barSections);

  // No data: no such element, a topic that is not a plain number, an
  // unknown item, a design block never poked.
  for (const auto& [item, topic] : std::vector<std::pair<std::string, std::string>>{
           {"Pret32", "3"}, {"Pret32", "01"}, {"Wezel", "4"}, {"Nieznany", "1"}, {"Stal", "1"},
           {"PolaczeniaStal", "2"}, {"JednostkoweMomenty", "2"}, {"JednostkoweTnace", "2"}}) {
    EXPECT_FALSE(Request(item, topic)) << item << ' ' << topic;
  }
}

TEST_F(DesignServerTest, RequestsGetNothingWhileAnAnalysisRuns) {
  analysis::TAnalysisGuard running;
  ASSERT_TRUE(running.Acquired());
  for (const char* item : {"Pret32", "Pret32_char", "Dane32", "DlugoscWyb"}) EXPECT_FALSE(Request(item, "1")) << item;
  EXPECT_FALSE(model::Model().BarTableCopy);
}

TEST_F(DesignServerTest, FailedAnalysisGivesNoData) {
  model::Model().Node(1).Support.reset();  // a mechanism
  kernel::testing::MessageBoxRecorder boxes;
  for (const char* item : {"Pret32", "Pret32_char", "Pret32_dlug", "Dane32"}) EXPECT_FALSE(Request(item, "1")) << item;
}

TEST_F(DesignServerTest, DesignBlocksAreStoredServedByKindAndRemoved) {
  const Bytes steel = DesignBlock(kKindSteel, 0x11);
  EXPECT_TRUE(Poke("Stal", "2", steel));
  EXPECT_EQ(host_.posted, (std::vector<Posted>{{0, kernel::kChangeDesignData}}));
  EXPECT_EQ(Request("Stal", "2"), steel);
  EXPECT_FALSE(Request("Stal", "1"));
  // Every other kind's item answers nothing for this block.
  for (const char* item : {"Zelbet", "Drewno", "Drewno2000", "StalAzur", "StalSin"})
    EXPECT_FALSE(Request(item, "2")) << item;

  // The same block again is no change.
  EXPECT_TRUE(Poke("Stal", "2", steel));
  EXPECT_EQ(host_.posted.size(), 1u);

  // A block with bytes past its length word keeps what the word gives.
  Bytes longer = DesignBlock(kKindCellularBeam, 0x22);
  longer.push_back(0x99);
  EXPECT_TRUE(Poke("StalAzur", "2", longer));
  EXPECT_EQ(Request("StalAzur", "2"), Bytes(longer.begin(), longer.end() - 1));
  EXPECT_FALSE(Request("Stal", "2"));
  EXPECT_EQ(host_.posted.size(), 2u);

  // Refused: a length word beyond the data, a block without a kind.
  EXPECT_FALSE(Poke("Stal", "2", Bytes{20, 0, 1}));
  EXPECT_FALSE(Poke("Stal", "2", Bytes{2}));
  EXPECT_FALSE(Poke("Stal", "3", steel));

  EXPECT_TRUE(Poke("StalAzur", "2", Bytes{0, 0}));
  EXPECT_TRUE(model::Model().BarDesignBlob(2).empty());
  EXPECT_FALSE(Request("StalAzur", "2"));
  EXPECT_EQ(host_.posted.size(), 3u);

  // Nodes: kept as poked, the 2-byte block 0 frees the slot.
  const Bytes connections = DesignBlock(kKindConnections, 0x33);
  EXPECT_TRUE(Poke("PolaczeniaStal", "3", connections));
  EXPECT_EQ(Request("PolaczeniaStal", "3"), connections);
  EXPECT_TRUE(Poke("PolaczeniaStal", "3", Bytes{0, 0}));
  EXPECT_FALSE(Request("PolaczeniaStal", "3"));
}

TEST_F(DesignServerTest, ActiveGroupsPokeSetsTheCombinationOfTheNextBarData) {
  // Group B (γ 1.0 / 1.0) with a second force: its lower factor is no other.
  model::TModelTables& m = model::Model();
  m.GroupCount = 2;
  m.Group(2).Letter = 'B';
  m.Group(2).Kind = model::kGroupPermanent;
  m.Group(2).GammaMax = 1.0;
  m.Group(2).GammaMin = 1.0;
  model::testing::FrameLoad(2, model::kLoadForce, 2, 2, 100, 100, 0, 'B');
  m.UsedGroups = model::GroupLetterBit('A') | model::GroupLetterBit('B');
  ASSERT_TRUE(Request("Pret32", "1"));
  EXPECT_NEAR(ColumnFootReaction(), 12, 1e-9);

  const std::uint32_t both = model::GroupLetterBit('A') | model::GroupLetterBit('B');
  Bytes sets(8);
  std::memcpy(sets.data(), &both, 4);
  std::memcpy(sets.data() + 4, &both, 4);
  EXPECT_TRUE(Poke("AktywneObc", "1", sets));
  EXPECT_EQ(m.ActiveGroups, both);
  EXPECT_EQ(m.MinFactorGroups, model::GroupLetterBit('A'));
  EXPECT_FALSE(analysis::StaticResultsValid());

  const std::optional<Bytes> bar = Request("Pret32", "1");
  ASSERT_TRUE(bar);
  EXPECT_EQ(I32At(*bar, 4), static_cast<std::int32_t>(both));
  EXPECT_EQ(I32At(*bar, 8), static_cast<std::int32_t>(model::GroupLetterBit('A')));
  EXPECT_NEAR(ColumnFootReaction(), 0.9 * 10 + 100, 1e-9);
  EXPECT_FALSE(Poke("AktywneObc", "1", Bytes(7)));
}

// The bar block a fresh solution of the task as it stands gives for the
// load state: what a kept solution must equal.
Bytes FreshBarData(int bar, TDesignServer::TLoadState state) {
  std::unique_ptr<model::TModelTables> copy = model::CopyModelTables(model::Model());
  if (state != TDesignServer::TLoadState::kDesign) {
    copy->DesignLoads = 0;
    copy->LongTermPart = state == TDesignServer::TLoadState::kLongTerm ? 1 : 0;
  }
  const model::TModelInUse inUse(*copy);
  model::ComputeGroupFactors();
  EXPECT_TRUE(analysis::RunStaticAnalysis(*copy));
  Bytes expected(model::kPackedBlockSize);
  EXPECT_TRUE(model::PackBarData(bar, expected));
  return expected;
}

// The packed blocks answer the transport as their records and the zeros
// that fill them to the block's size: padded, the block a fresh solution
// gives. Every other item answers its bytes whole.
TEST_F(DesignServerTest, PackedBlocksAnswerAsTheirRecordsAndPadding) {
  const std::pair<const char*, TDesignServer::TLoadState> states[] = {
      {"Pret32_char", TDesignServer::TLoadState::kCharacteristic},
      {"Pret32_dlug", TDesignServer::TLoadState::kLongTerm},
      {"Pret32", TDesignServer::TLoadState::kDesign}};
  for (const auto& [item, state] : states) {
    std::optional<platform::dde::TAnswer> answer = server_.RequestAnswer({1, "2"}, item);
    ASSERT_TRUE(answer) << item;
    EXPECT_EQ(answer->Size(), model::kPackedBlockSize) << item;
    EXPECT_LT(answer->Data.size(), 4096u) << item;
    EXPECT_EQ(std::move(*answer).Padded(), FreshBarData(2, state)) << item;
  }
  std::optional<platform::dde::TAnswer> node = server_.RequestAnswer({1, "2"}, "Wezel");
  ASSERT_TRUE(node);
  EXPECT_LT(node->Data.size(), 4096u);
  Bytes packed(model::kPackedBlockSize);
  ASSERT_TRUE(model::PackNodeData(2, packed));
  EXPECT_EQ(std::move(*node).Padded(), packed);

  const std::optional<platform::dde::TAnswer> buckling = server_.RequestAnswer({1, "1"}, "DlugoscWyb");
  ASSERT_TRUE(buckling);
  EXPECT_EQ(buckling->ZeroPadding, 0u);
  EXPECT_EQ(buckling->Data, Request("DlugoscWyb", "1"));
  for (const auto& [item, topic] : std::vector<std::pair<std::string, std::string>>{
           {"Pret32", "3"}, {"Pret32_char", "0"}, {"Pret32_dlug", "3"}, {"Wezel", "4"}, {"Nieznany", "1"}})
    EXPECT_FALSE(server_.RequestAnswer({1, topic}, item)) << item << ' ' << topic;
}

// A kept solution answers only for the options it was solved with: each
// option the solution stands on, changed alone (the input revision as it
// was), has the set solved again, and put back it is answered as before.
TEST_F(DesignServerTest, KeptSolutionsAreKeyedOnEveryOptionTheyWereSolvedWith) {
  model::TModelTables& m = model::Model();
  m.Node(1).Support->HasSettlement = 1;
  m.Node(1).Support->Dy = -0.01;
  using S = TDesignServer::TLoadState;
  const auto ask = [this](S state) {
    model::Model().ResultsValid = 0;
    const std::optional<Bytes> answer = Request(state == S::kDesign ? "Pret32" : "Pret32_char", "1");
    EXPECT_TRUE(answer);
    return answer.value_or(Bytes{});
  };
  struct Option {
    const char* what;
    S state;
    std::function<void(model::TModelTables&, bool)> set;
  };
  const Option options[] = {
      {"design loads", S::kDesign, [](model::TModelTables& t, bool on) { t.DesignLoads = on ? 0 : 1; }},
      {"second order", S::kDesign, [](model::TModelTables& t, bool on) { t.SecondOrder = on ? 1 : 0; }},
      {"settlements", S::kDesign, [](model::TModelTables& t, bool on) { t.Settlements = on ? 1 : 0; }},
      {"self weight", S::kCharacteristic, [](model::TModelTables& t, bool on) { t.SelfWeight = on ? 1 : 0; }},
      {"self-weight factor", S::kDesign,
       [](model::TModelTables& t, bool on) {
         t.SelfWeight = 1;
         t.SelfWeightFactor = on ? 1.35 : 1.1;
       }},
  };
  for (const Option& o : options) {
    SCOPED_TRACE(o.what);
    o.set(m, false);
    model::ComputeGroupFactors();
    const Bytes before = ask(o.state);
    o.set(m, true);
    model::ComputeGroupFactors();
    const Bytes changed = ask(o.state);
    EXPECT_NE(changed, before);
    EXPECT_EQ(changed, FreshBarData(1, o.state));
    o.set(m, false);
    model::ComputeGroupFactors();
    EXPECT_EQ(ask(o.state), before);
    m.SelfWeight = 0;
    m.SelfWeightFactor = 1.1;
    m.SecondOrder = 0;
    m.Settlements = 0;
    m.DesignLoads = 1;
    model::ComputeGroupFactors();
  }
}

// A scan over combinations asks for the same group sets bar after bar; the
// solutions kept for them answer as a fresh solution would, and go when the
// task's input changes.
TEST_F(DesignServerTest, KeptSolutionsAnswerForTheirGroupSetUntilTheTaskChanges) {
  model::TModelTables& m = model::Model();
  m.GroupCount = 2;
  m.Group(2).Letter = 'B';
  m.Group(2).Kind = model::kGroupVariable;
  m.Group(2).GammaMax = 1.5;
  m.Group(2).GammaMin = 0;
  m.Group(2).LongTermFactor = 0.5;
  model::testing::FrameLoad(2, model::kLoadForce, 2, 2, 100, 100, 0, 'B');
  m.UsedGroups = model::GroupLetterBit('A') | model::GroupLetterBit('B');
  const std::uint32_t a = model::GroupLetterBit('A'), both = a | model::GroupLetterBit('B');
  auto sets = [](std::uint32_t active, std::uint32_t lower) {
    Bytes data(8);
    std::memcpy(data.data(), &active, 4);
    std::memcpy(data.data() + 4, &lower, 4);
    return data;
  };
  using S = TDesignServer::TLoadState;
  struct Step {
    const char* what;
    std::uint32_t active, lower;
    std::function<void()> edit;
  };
  const Step steps[] = {
      {"A", a, 0, nullptr},
      {"A and B", both, 0, nullptr},
      {"A lower", a, a, nullptr},
      {"A again", a, 0, nullptr},
      {"A and B again", both, 0, nullptr},
      {"the factor of A raised", both, 0, [&m] {
         m.Group(1).GammaMax = 1.35;
         model::NoteInputChange(m);
       }},
      {"A after the edit", a, 0, nullptr},
  };
  Bytes firstA;
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    if (step.edit) step.edit();
    ASSERT_TRUE(Poke("AktywneObc", "1", sets(step.active, step.lower)));
    for (const auto& [item, state] : {std::pair{"Pret32", S::kDesign}, std::pair{"Pret32_char", S::kCharacteristic},
                                      std::pair{"Pret32_dlug", S::kLongTerm}}) {
      const std::optional<Bytes> answer = Request(item, "1");
      ASSERT_TRUE(answer) << item;
      EXPECT_EQ(*answer, FreshBarData(1, state)) << item;
      if (state == S::kDesign && std::string_view(step.what) == "A") firstA = *answer;
      if (state == S::kDesign && std::string_view(step.what) == "A again") {
        EXPECT_EQ(*answer, firstA);
        // A kept solution answered: the task's own results are left for
        // framecalc to solve when it needs them, never a set's other than
        // the active one.
        EXPECT_FALSE(analysis::StaticResultsValid());
      }
      if (state == S::kDesign && std::string_view(step.what) == "A after the edit") {
        EXPECT_NE(*answer, firstA);
      }
    }
  }
}

// The room of the solver's rows is kept from run to run: after the frame
// grows (more equations, a wider band) and shrinks again, what the room
// holds of an earlier frame changes no answer.
TEST_F(DesignServerTest, RowRoomKeptBetweenRunsAnswersAsAFreshRunAfterFrameChanges) {
  model::TModelTables& m = model::Model();
  using S = TDesignServer::TLoadState;
  const auto expectFresh = [this](const char* what) {
    for (int bar = 1; bar <= model::Model().BarCount; ++bar) {
      for (const auto& [item, state] : {std::pair{"Pret32", S::kDesign}, std::pair{"Pret32_char", S::kCharacteristic}}) {
        model::Model().ResultsValid = 0;
        const std::optional<Bytes> answer = Request(item, std::to_string(bar));
        ASSERT_TRUE(answer) << what << " " << item << " bar " << bar;
        EXPECT_EQ(*answer, FreshBarData(bar, state)) << what << " " << item << " bar " << bar;
      }
    }
  };
  expectFresh("the cantilever");

  using model::testing::FrameBar;
  using model::testing::FrameNode;
  const int top = FrameNode(8, 3), foot = FrameNode(8, -1);
  FrameBar(3, top, model::kReleaseRigidRigid);
  FrameBar(top, foot, model::kReleaseRigidRigid);
  FrameBar(1, top, model::kReleaseHingeHinge);
  model::testing::FrameSupport(foot, model::kSupportPin);
  model::testing::FrameLoad(4, model::kLoadDistributed, 0, 4, 3, 5, 0, 'A');
  model::NoteInputChange(m);
  expectFresh("the portal");

  int node = 0;
  while (m.BarCount > 2) model::DeleteBar(m.BarCount, m.BarCount);
  m.BarRecordCount = m.BarCount;
  while (m.NodeCount > 3) ASSERT_TRUE(model::DeleteNodeIfUnused(m.NodeCount, m.BarCount, m.NodeCount, node));
  m.NodeRecordCount = m.NodeCount;
  model::NoteInputChange(m);
  expectFresh("the cantilever again");
}

// Each buckling-length method keeps its factor of the frame's rows from one
// request to the next (the two methods' rows differ: asking for one does not
// drop the other's), and a changed frame is factorised again.
TEST_F(DesignServerTest, BucklingRequestsKeepEachMethodsFactorWhileTheFrameStaysTheSame) {
  struct TMethod {
    const char* item;
    std::unique_ptr<analysis::TBucklingTable>& (*table)();
    bool (*calc)(model::TModelTables&, int, int, analysis::TBucklingFactor*, const analysis::TBucklingOptions&,
                 analysis::TBucklingFactorUse&);
  };
  const TMethod methods[] = {{"PNDlugoscWyb", analysis::DlugosciWyboczeniowePN, analysis::CalcBucklingLengthsPN},
                             {"DlugoscWyb", analysis::DlugosciWyboczeniowe, analysis::CalcBucklingLengths}};
  auto ask = [this](const TMethod& method) {
    method.table().reset();
    const std::optional<Bytes> answer = Request(method.item, "1");
    EXPECT_TRUE(answer) << method.item;
    EXPECT_TRUE(server_.LastBucklingUse().Built) << method.item;
    return std::pair{answer.value_or(Bytes{}), server_.LastBucklingUse().Reused};
  };
  // The record a run with a factor of its own gives.
  auto fresh = [](const TMethod& method) {
    method.table().reset();
    analysis::TBucklingFactorUse use;
    EXPECT_TRUE(method.calc(model::Model(), 1, 1, nullptr, {}, use)) << method.item;
    EXPECT_FALSE(use.Reused) << method.item;
    const analysis::TBucklingRecBytes bytes = analysis::PackBucklingRec(analysis::BucklingRecord(*method.table(), 1));
    return Bytes(bytes.begin(), bytes.end());
  };
  std::vector<Bytes> first;
  for (const TMethod& method : methods) {
    const auto [answer, reused] = ask(method);
    EXPECT_FALSE(reused) << method.item;
    EXPECT_EQ(answer, fresh(method)) << method.item;
    first.push_back(answer);
  }
  for (std::size_t i = 0; i < 2; ++i) {
    const auto [answer, reused] = ask(methods[i]);
    EXPECT_TRUE(reused) << methods[i].item;
    EXPECT_EQ(answer, first[i]) << methods[i].item;
  }
  model::TModelTables& m = model::Model();
  const int larger = sections::testing::AddSteelPlateSection(300, 150);
  m.Bar(1).SectionA = m.Bar(1).SectionB = larger;
  m.ResultsValid = 0;
  model::NoteInputChange(m);
  for (std::size_t i = 0; i < 2; ++i) {
    const auto [answer, reused] = ask(methods[i]);
    EXPECT_FALSE(reused) << methods[i].item;
    EXPECT_NE(answer, first[i]) << methods[i].item;
    EXPECT_EQ(answer, fresh(methods[i])) << methods[i].item;
  }
}

TEST_F(DesignServerTest, CharacteristicBarDataLeavesTheUsersResults) {
  model::TModelTables& m = model::Model();
  m.Group(1).Kind = model::kGroupVariable;
  m.Group(1).LongTermFactor = 0.5;
  model::ComputeGroupFactors();
  ASSERT_TRUE(analysis::RunStaticAnalysis(model::Model()));
  const double user = ColumnFootReaction();

  const std::pair<const char*, TDesignServer::TLoadState> cases[] = {
      {"Pret32_char", TDesignServer::TLoadState::kCharacteristic},
      {"Pret32_dlug", TDesignServer::TLoadState::kLongTerm}};
  for (const auto& [item, state] : cases) {
    const std::optional<Bytes> bar = Request(item, "2");
    ASSERT_TRUE(bar) << item;
    EXPECT_EQ(server_.LoadState(), state);
    EXPECT_EQ(m.DesignLoads, 1) << item;
    EXPECT_EQ(m.LongTermPart, 0) << item;
    EXPECT_DOUBLE_EQ(ColumnFootReaction(), user) << item;
    EXPECT_TRUE(analysis::StaticResultsValid()) << item;
    EXPECT_FALSE(m.BarTableCopy) << item;

    // The answer is the bar of the model solved with those loads.
    m.DesignLoads = 0;
    m.LongTermPart = state == TDesignServer::TLoadState::kLongTerm ? 1 : 0;
    ASSERT_TRUE(analysis::RunStaticAnalysis(m));
    EXPECT_NEAR(ColumnFootReaction(), state == TDesignServer::TLoadState::kLongTerm ? 5 : 10, 1e-9) << item;
    Bytes expected(model::kPackedBlockSize);
    ASSERT_TRUE(model::PackBarData(2, expected));
    EXPECT_EQ(*bar, expected) << item;
    m.DesignLoads = 1;
    m.LongTermPart = 0;
    ASSERT_TRUE(analysis::RunStaticAnalysis(m));
  }
  ASSERT_TRUE(Request("Pret32", "2"));
  EXPECT_EQ(server_.LoadState(), TDesignServer::TLoadState::kDesign);
}

TEST_F(DesignServerTest, SectionPokeAsksBeforeChangingSharedSections) {
  Bytes block;
  ASSERT_TRUE(sections::PackBarSections(1, 1, block));
  analysis::EnsureBucklingTable(analysis::DlugosciWyboczeniowe());

  // Both bars use section 1: text 151; "yes" gives bar 2 a section of its own.
  kernel::testing::MessageBoxRecorder boxes(kernel::kIdYes);
  EXPECT_TRUE(Poke("PrzekrojePreta", "2", block));
  ASSERT_EQ(boxes.Boxes().size(), 1u);
  EXPECT_EQ(boxes.Boxes()[0].text,
            "Przekroje tego pręta są używane także przez inne pręty.\nCzy utworzyć dla niego nowe przekroje?");
  EXPECT_EQ(model::Model().Bar(2).SectionA, 2);
  EXPECT_EQ(model::Model().Bar(2).SectionB, 2);
  EXPECT_EQ(model::Model().Bar(1).SectionA, 1);
  EXPECT_EQ(sections::SectionTable().SectionCount(), 2);
  EXPECT_EQ(host_.posted, (std::vector<Posted>{{0, kernel::kChangeSectionsByDde}}));
  EXPECT_FALSE(analysis::DlugosciWyboczeniowe());

  // Now no other bar shares them: no question.
  Bytes own;
  ASSERT_TRUE(sections::PackBarSections(2, 2, own));
  EXPECT_TRUE(Poke("Przekroje32", "2", own));
  EXPECT_EQ(boxes.Boxes().size(), 1u);
  EXPECT_EQ(Request("PrzekrojePreta", "2"), own);

  // "no" keeps the shared numbers; a broken block changes nothing.
  model::Model().Bar(2).SectionA = model::Model().Bar(2).SectionB = 1;
  boxes.SetAnswer(kernel::kIdNo);
  EXPECT_TRUE(Poke("PrzekMat", "2", block));
  EXPECT_EQ(model::Model().Bar(2).SectionA, 1);
  EXPECT_FALSE(Poke("PrzekrojePreta", "2", Bytes{5, 0, 1}));
  EXPECT_EQ(host_.posted.size(), 3u);
}

// The question about shared sections runs a nested event loop, where a
// window message may replace the task or change the bar; the poke then
// changes nothing (under the sanitizers: nothing is touched after free).
// The poke is a design transaction while it runs.
TEST_F(DesignServerTest, SectionPokeChangesNothingWhenTheTaskChangesDuringTheQuestion) {
  Bytes block;
  ASSERT_TRUE(sections::PackBarSections(1, 1, block));
  ASSERT_EQ(sections::testing::AddSteelPlateSection(300, 100), 2);
  const std::pair<const char*, std::function<void()>> cases[] = {
      {"new task", [] { model::ResetModel(); }},
      {"the bar's sections changed", [] { model::Model().Bar(2).SectionA = model::Model().Bar(2).SectionB = 2; }},
  };
  for (const auto& [name, meanwhile] : cases) {
    SCOPED_TRACE(name);
    model::ResetModel();
    testing::AddColumnAndCantilever();
    bool marked = false;
    kernel::MessageBoxPresenter previous =
        kernel::SetMessageBoxPresenter([&](const std::string&, const std::string&, unsigned) {
          marked = DesignTransactionRunning();
          meanwhile();
          return kernel::kIdYes;
        });
    EXPECT_FALSE(Poke("PrzekrojePreta", "2", block));
    kernel::SetMessageBoxPresenter(std::move(previous));
    EXPECT_TRUE(marked);
    EXPECT_FALSE(DesignTransactionRunning());
    EXPECT_EQ(sections::SectionTable().SectionCount(), 2);
    EXPECT_TRUE(host_.posted.empty());
  }
}

TEST_F(DesignServerTest, UnitForceAnswersOfTheDesignedBar) {
  // A unit force at x = 1 on the cantilevered beam: M = −3 at its start,
  // 0 at its tip and at the force; shear 1 left of the force, 0 right of it.
  double x = 1;
  Bytes at(8);
  std::memcpy(at.data(), &x, 8);
  EXPECT_TRUE(Poke("JednostkoweObcM", "2", at));
  EXPECT_EQ(model::Model().Bar(2).Loads.size(), 1u) << "the user's loads stay as they were";
  EXPECT_EQ(model::Model().ActiveGroups, model::GroupLetterBit('A'));
  EXPECT_DOUBLE_EQ(model::Model().Group(1).GammaMax, 1.2);

  ASSERT_TRUE(Request("Pret32", "2"));
  const std::optional<Bytes> moments = Request("JednostkoweMomenty", "2");
  ASSERT_TRUE(moments);
  ASSERT_EQ(moments->size(), 32u);
  EXPECT_NEAR(std::abs(F64At(*moments, 0)), 1, 1e-9);
  EXPECT_NEAR(F64At(*moments, 8), 0, 1e-9);
  EXPECT_NEAR(F64At(*moments, 16), 0, 1e-9);
  // The work of the design load case (P = 12 at the tip) with the unit
  // force's: the column carries M = 48 against 1 and N = −12 against −1.
  const model::TPretRec& column = model::Model().Bar(1);
  EXPECT_NEAR(F64At(*moments, 24), 144 / column.EJ + 36 / column.EA, 1e-9 * (144 / column.EJ));
  EXPECT_FALSE(Request("JednostkoweMomenty", "1")) << "the force is on bar 2";

  const std::optional<Bytes> shears = Request("JednostkoweTnace", "2");
  ASSERT_TRUE(shears);
  ASSERT_EQ(shears->size(), 8u * (2 + 2));
  EXPECT_NEAR(std::abs(F64At(*shears, 0) - F64At(*shears, 8)), 1, 1e-9);

  EXPECT_FALSE(Poke("JednostkoweObc", "2", Bytes(4)));
  x = 9;
  std::memcpy(at.data(), &x, 8);
  EXPECT_FALSE(Poke("JednostkoweObc", "2", at)) << "beyond the bar";
}

// The characteristic and unit-force items solve copies of the server's own:
// the user's model, its results and its backup copy stay byte for byte as
// they were, when the copy solves, when its analysis fails and when an
// exception leaves the run.
TEST_F(DesignServerTest, CharacteristicAndUnitForceItemsLeaveTheUsersModelAsItWas) {
  model::TModelTables& m = model::Model();
  kernel::testing::MessageBoxRecorder boxes;
  struct Case {
    const char* name;
    bool mechanism, throws;
  };
  for (const Case c : {Case{"solved", false, false}, Case{"analysis fails", true, false},
                       Case{"exception", false, true}}) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(Poke("JednostkoweObcM", "2", Position(1)));
    ASSERT_TRUE(analysis::RunStaticAnalysis(m));
    model::SaveModelCopy();
    const std::shared_ptr<model::TPodporaRec> support = m.Node(1).Support;
    // Taking the support away is an edit of the task, as the main window
    // marks it.
    if (c.mechanism) {
      m.Node(1).Support.reset();
      model::NoteInputChange(m);
    }
    host_.throwInRun = c.throws;
    const Bytes before = ModelImage();

    auto ask = [&](const std::string& item) {
      std::optional<Bytes> answer;
      if (c.throws) {
        EXPECT_THROW(Request(item, "2"), std::runtime_error) << item;
      } else {
        answer = Request(item, "2");
        EXPECT_EQ(answer.has_value(), !c.mechanism) << item;
      }
      EXPECT_EQ(ModelImage(), before) << item;
    };
    // The unit-force answers for the characteristic and the long-term state.
    ask("Pret32_char");
    ask("JednostkoweMomenty");
    ask("Pret32_dlug");
    ask("JednostkoweMomenty");
    ask("Dane32_char");
    if (c.throws) {
      EXPECT_THROW(Poke("JednostkoweObc", "2", Position(2)), std::runtime_error);
    } else {
      EXPECT_EQ(Poke("JednostkoweObc", "2", Position(2)), !c.mechanism);
    }
    EXPECT_EQ(ModelImage(), before) << "unit force";
    EXPECT_FALSE(analysis::SolverState().AnalysisRunning);
    EXPECT_FALSE(analysis::SolverState().ObliczeniaDDE);

    host_.throwInRun = false;
    m.Node(1).Support = support;
  }
}

// A bar of 4 m at the angle θ, pinned at its start and hinged at its end to
// the tip of a 3 m cantilever square to it; the user's load is 10 across
// the bar at mid-span. The whole frame turned by θ gives the unit-force
// answers of the frame at 0°, and the moment under a unit force at
// mid-span is L/4.
TEST(DesignServerUnitForce, IsAcrossTheBarAtEveryAngle) {
  ASSERT_EQ(sections::testing::AddSteelPlateSection(200, 100), 1);
  std::vector<double> flat;
  for (double degrees : {0.0, 30.0, 45.0, 90.0, 135.0, 180.0}) {
    SCOPED_TRACE(::testing::Message() << degrees << " degrees");
    model::ResetModel();
    const double c = std::cos(degrees * kernel::kDegToRad), s = std::sin(degrees * kernel::kDegToRad);
    for (const auto& [x, y] : {std::pair{0.0, 0.0}, std::pair{4.0, 0.0}, std::pair{4.0, -3.0}})
      model::testing::FrameNode(x * c - y * s, x * s + y * c);
    model::testing::FrameBar(1, 2, model::kReleaseRigidHinge);
    model::testing::FrameBar(3, 2, model::kReleaseRigidRigid);
    model::testing::FrameSupport(1, model::kSupportPin);
    model::testing::FrameSupport(3, model::kSupportFixed);
    model::testing::FrameLoad(1, model::kLoadForce, 2, 2, 10, 10, degrees, 'A');
    model::TModelTables& m = model::Model();
    m.GroupCount = 1;
    m.Group(1).Kind = model::kGroupPermanent;
    m.UsedGroups = m.ActiveGroups = model::GroupLetterBit('A');
    m.Imperfections = 0;
    model::ComputeGroupFactors();

    TDesignServer server;
    ASSERT_TRUE(server.Request({1, "1"}, "Pret32"));
    ASSERT_TRUE(server.Poke({1, "1"}, "JednostkoweObcM", Position(2)));
    const std::optional<Bytes> moments = server.Request({1, "1"}, "JednostkoweMomenty");
    const std::optional<Bytes> shears = server.Request({1, "1"}, "JednostkoweTnace");
    ASSERT_TRUE(moments && shears);
    ASSERT_EQ(moments->size(), 32u);
    ASSERT_EQ(shears->size(), 32u);
    EXPECT_NEAR(F64At(*moments, 0), 0, 1e-9);
    EXPECT_NEAR(F64At(*moments, 8), 0, 1e-9);
    EXPECT_NEAR(F64At(*moments, 16), 1.0, 1e-9);
    EXPECT_NEAR(F64At(*shears, 0) - F64At(*shears, 8), 1.0, 1e-9);

    std::vector<double> values;
    for (const Bytes* answer : {&*moments, &*shears})
      for (std::size_t at = 0; at < answer->size(); at += 8) values.push_back(F64At(*answer, at));
    if (flat.empty()) {
      // Little-endian, as every block: mx ≈ 1.0 ends with its sign and
      // exponent byte.
      EXPECT_EQ((*moments)[16 + 7], 0x3F);
      EXPECT_TRUE((*moments)[16 + 6] == 0xF0 || (*moments)[16 + 6] == 0xEF);
      flat = values;
      EXPECT_NE(flat[3], 0) << "the work over the cantilever";
      continue;
    }
    for (std::size_t i = 0; i < values.size(); ++i)
      EXPECT_NEAR(values[i], flat[i], 1e-9 * std::max(1.0, std::abs(flat[i]))) << "value " << i;
  }
}

TEST_F(DesignServerTest, UtilisationRecordsAreKeptAndHandedOn) {
  std::vector<std::pair<int, Bytes>> handed;
  server_.SetUtilisationHook([&](int bar, const Bytes& record) { handed.emplace_back(bar, record); });
  Bytes record(kUtilisationRecordSize, 0);
  record[0] = static_cast<std::uint8_t>(kUtilisationRecordSize);
  const double u = 0.73;
  std::memcpy(record.data() + kUtilisationValueOffset, &u, 8);
  EXPECT_TRUE(Poke("Wykorzystanie", "1", record));
  ASSERT_EQ(handed.size(), 1u);
  EXPECT_EQ(handed[0].first, 1);
  EXPECT_EQ(server_.Utilisation(1), record);
  EXPECT_TRUE(server_.Utilisation(2).empty());
  EXPECT_FALSE(Poke("Wykorzystanie", "1", Bytes{50, 0, 1}));
}

}  // namespace
}  // namespace framecalc::design

namespace framecalc::design {
namespace {

// The stability method's lengths answered after the active sets changed
// are those a fresh run works out for the new sets, never the record kept
// from the sets before.
TEST_F(DesignServerTest, StabilityBucklingLengthsFollowThePokedActiveSets) {
  model::TModelTables& m = model::Model();
  m.GroupCount = 2;
  m.Group(2).Letter = 'B';
  m.Group(2).Kind = model::kGroupPermanent;
  m.Group(2).GammaMax = 1.0;
  m.Group(2).GammaMin = 1.0;
  // Group B pushes along the beam: the beam is compressed only with B.
  model::testing::FrameLoad(2, model::kLoadForce, 4, 4, 40, 40, 90, 'B');
  model::testing::FrameLoad(2, model::kLoadForce, 4, 4, 40, 40, -90, 'B');
  m.UsedGroups = model::GroupLetterBit('A') | model::GroupLetterBit('B');
  model::ComputeGroupFactors();
  const auto sets = [](std::uint32_t active, std::uint32_t second) {
    Bytes b(8);
    std::memcpy(b.data(), &active, 4);
    std::memcpy(b.data() + 4, &second, 4);
    return b;
  };
  const auto fresh = [](int bar) {
    analysis::DlugosciWyboczeniowe().reset();
    EXPECT_TRUE(analysis::CalcBucklingLengths(model::Model(), bar, bar));
    const analysis::TBucklingRecBytes bytes =
        analysis::PackBucklingRec(analysis::BucklingRecord(*analysis::DlugosciWyboczeniowe(), bar));
    return Bytes(bytes.begin(), bytes.end());
  };
  const std::uint32_t a = model::GroupLetterBit('A');
  const std::uint32_t ab = a | model::GroupLetterBit('B');
  struct Case {
    const char* what;
    std::uint32_t active, second;
  };
  const Case cases[] = {{"A and B", ab, 0}, {"A alone", a, 0}, {"A and B again", ab, ab}, {"the same sets", ab, ab}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const char* bar : {"1", "2"}) ASSERT_TRUE(Request("DlugoscWyb", bar));
    ASSERT_TRUE(Poke("AktywneObc", "1", sets(c.active, c.second)));
    for (int bar : {1, 2}) {
      const std::optional<Bytes> served = Request("DlugoscWyb", std::to_string(bar));
      ASSERT_TRUE(served);
      EXPECT_EQ(*served, fresh(bar)) << "bar " << bar;
    }
  }
}

}  // namespace
}  // namespace framecalc::design

namespace framecalc::design {
namespace {

// A design command's end gives the user back the sets it started with,
// however many candidates the program made active meanwhile.
TEST_F(DesignServerTest, UserGroupSetsComeBackWhenADesignCommandEnds) {
  model::TModelTables& m = model::Model();
  m.GroupCount = 2;
  m.Group(2).Letter = 'B';
  m.Group(2).Kind = model::kGroupVariable;
  m.Group(2).GammaMax = 1.3;
  m.Group(2).GammaMin = 0;
  model::testing::FrameLoad(2, model::kLoadForce, 2, 2, 100, 100, 0, 'B');
  const std::uint32_t a = model::GroupLetterBit('A');
  const std::uint32_t ab = a | model::GroupLetterBit('B');
  m.UsedGroups = m.ActiveGroups = ab;
  m.MinFactorGroups = 0;
  model::ComputeGroupFactors();
  const auto sets = [](std::uint32_t active, std::uint32_t second) {
    Bytes b(8);
    std::memcpy(b.data(), &active, 4);
    std::memcpy(b.data() + 4, &second, 4);
    return b;
  };
  struct Case {
    const char* what;
    std::vector<Bytes> pokes;
    bool changed;
  };
  const Case cases[] = {{"candidates poked", {sets(a, a), sets(ab, a)}, true},
                        {"the user's sets poked", {sets(ab, 0)}, false},
                        {"nothing poked", {}, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(Request("Pret32", "1"));
    ASSERT_TRUE(Request("DlugoscWyb", "1"));
    host_.posted.clear();
    {
      TUserGroupSets userSets;
      for (const Bytes& poke : c.pokes) ASSERT_TRUE(Poke("AktywneObc", "1", poke));
      ASSERT_TRUE(Request("DlugoscWyb", "1"));
    }
    EXPECT_EQ(m.ActiveGroups, ab);
    EXPECT_EQ(m.MinFactorGroups, 0u);
    EXPECT_EQ(analysis::DlugosciWyboczeniowe() == nullptr, c.changed);
    EXPECT_EQ(host_.posted.empty(), !c.changed);
    if (c.changed) {
      EXPECT_EQ(host_.posted.back(), (Posted{0, kernel::kChangeActiveGroups}));
    }
    // The next bar data is the user's load case again.
    EXPECT_EQ(Request("Pret32", "1"), FreshBarData(1, TDesignServer::TLoadState::kDesign));
  }
}

}  // namespace
}  // namespace framecalc::design
