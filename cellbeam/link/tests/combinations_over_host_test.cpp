// The combination scan of the castellated beam checks against framecalc's
// own service in the design host: a 6 m simple span whose two extreme
// combinations are poked and fetched in turn, the governing one poked again
// and framecalc told with 1127.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include "beamdesign/link/dde/framecalc_exchanges.h"
#include "cellbeam/checks/beam_checks.h"
#include "cellbeam/checks/tests/beam_fixture.h"
#include "designmodule/kernel/ui/dde/tests/dde_test_support.h"
#include "designmodule/testing/glued_beam.h"
#include "designprotocol/design_items.h"
#include "framecalc/kernel/message_box.h"
#include "framecalc/model/load_groups.h"
#include "framecalc/model/model_tables.h"
#include "framecalc/model/testing/frame_builder.h"
#include "platform/qt/window_messages.h"
#include "tests/designhost/design_host.h"

namespace cellbeam {
namespace {

namespace fm = framecalc::model;
namespace items = designprotocol;

// framecalc's 6 m beam on a pin and a roller with 0.5 kN/m of permanent
// group A and 0.8 kN/m of variable group B across it.
void BuildBeam() {
  ASSERT_TRUE(designmodule::testing::BuildGluedBeamFrame());
  fm::testing::FrameLoad(1, fm::kLoadDistributed, 0, 6, 0.5, 0.5, 0, 'A');
  fm::testing::FrameLoad(1, fm::kLoadDistributed, 0, 6, 0.8, 0.8, 0, 'B');
  fm::TModelTables& m = fm::Model();
  m.GroupCount = 2;
  m.Group(1) = fm::TGrupaObcRec{};
  m.Group(1).Letter = 'A';
  m.Group(1).Kind = fm::kGroupPermanent;
  m.Group(2) = fm::TGrupaObcRec{};
  m.Group(2).Letter = 'B';
  m.Group(2).Kind = fm::kGroupVariable;
  m.UsedGroups = m.ActiveGroups = fm::GroupLetterBit('A') | fm::GroupLetterBit('B');
}

class CellbeamCombinationsOverHost : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = framecalc::kernel::SetMessageBoxPresenter([this](const std::string& text, const std::string&,
                                                                 unsigned) {
      shown_.push_back(text);
      return framecalc::kernel::kIdOk;
    });
    BuildBeam();
    ASSERT_TRUE(host_.Start());
  }
  void TearDown() override { framecalc::kernel::SetMessageBoxPresenter(previous_); }

  framecalc::kernel::MessageBoxPresenter previous_;
  std::vector<std::string> shown_;
  designhost::TDesignHost host_;
};

TEST_F(CellbeamCombinationsOverHost, TheLargerCombinationIsPokedLastAndFramecalcIsTold) {
  const std::uint32_t a = fm::GroupLetterBit('A'), ab = a | fm::GroupLetterBit('B');
  auto steel = testing::Steel();
  TZadanie task;
  TDane dane;
  TBeamState state;
  state.Task = &task;
  state.Dane = &dane;
  state.CombinationList = {{a, 0}, {ab, 0}, {a, 0}};

  designmodule::TDdeClientConvPrv client;
  ASSERT_TRUE(client.SetLink(std::string(items::kFramecalcServicePrefix) + std::to_string(host_.Handle()), "1"));
  beamdesign::TBeamFramecalcExchanges exchanges(client, state, host_.Handle());
  // The castellated section stands in for the bar's own; the sections come
  // before the model, whose bars' section numbers are checked against them.
  task.Przekroje.Add(testing::CastellatedIpe(steel.get()));
  ASSERT_TRUE(exchanges.FetchModel());
  ASSERT_EQ(task.Prety.size(), 1u);
  ASSERT_EQ(task.Prety[0]->SectionA, 0);
  dane = DefaultDane(task.Prety[0]->L);
  dane.Rozdzial = {TRozdzialEntry{.X = 0}, TRozdzialEntry{.X = task.Prety[0]->L}};
  state.Komb = state.Ekstremalne = true;

  TBeamChecks checks(state, &exchanges);
  checks.PrepareSection();
  checks.Recompute();
  EXPECT_TRUE(shown_.empty()) << shown_[0];

  // A and B: q = 1.3 kN/m, M = 1.3 · 6² / 8 = 5.85 kNm at mid-span, where
  // V = 0: σz = 5.85 · 1000 / 933.33 = 6.268 MPa (restrained: φL = 1).
  const TCheckValue& full = checks.Results().Checks[kCheckFullSection];
  EXPECT_NEAR(full.Value, 5.85 * 1000 / (21000 / 22.5), 1e-6);
  EXPECT_NEAR(full.X, 3, 1e-9);
  EXPECT_EQ(full.Sets, (TLoadSetPair{ab, 0}));

  // Each pair poked in turn, then the governing one (A and B; the repeated
  // A is not larger) once more, and 1127 with 2048.
  std::vector<std::uint32_t> pairs;
  for (const designhost::TPoked& p : host_.Pokes()) {
    if (p.Item != items::kItemActiveGroups) continue;
    ASSERT_TRUE(p.Accepted);
    platform::BufferReader in(p.Data);
    pairs.push_back(in.U32());
  }
  EXPECT_EQ(pairs, (std::vector<std::uint32_t>{a, ab, a, ab}));
  EXPECT_EQ(task.ActiveGroups, ab);
  ASSERT_TRUE(designmodule::testing::WaitFor([&] { return !host_.Messages().empty(); }));
  EXPECT_EQ(host_.Messages().back().Message, platform::kMsgModelChanged);
  EXPECT_EQ(host_.Messages().back().WParam, 0);
  EXPECT_EQ(host_.Messages().back().LParam, 2048);
  client.CloseLink();
}

TEST_F(CellbeamCombinationsOverHost, AModelWhoseBarsStandOnSectionsNotHeldIsRefused) {
  TZadanie task;
  TDane dane;
  TBeamState state;
  state.Task = &task;
  state.Dane = &dane;
  designmodule::TDdeClientConvPrv client;
  ASSERT_TRUE(client.SetLink(std::string(items::kFramecalcServicePrefix) + std::to_string(host_.Handle()), "1"));
  beamdesign::TBeamFramecalcExchanges exchanges(client, state, host_.Handle());
  // No sections read: bar 1's section number points at nothing.
  EXPECT_FALSE(exchanges.FetchModel());
  EXPECT_EQ(shown_.size(), 1u);
  client.CloseLink();
}

}  // namespace
}  // namespace cellbeam
