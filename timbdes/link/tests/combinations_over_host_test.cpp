// The combination search of the timber checks against framecalc's own
// service in the design host: a simply supported glued beam whose
// combinations come from a side file, each poked and fetched, the worst one
// poked again and framecalc told with 1127.
#include <gtest/gtest.h>

#include <unistd.h>

#include <QCoreApplication>
#include <filesystem>

#include "designmodule/blocks/section_readers.h"
#include "designmodule/blocks/task_blocks.h"
#include "designmodule/kernel/ui/dde/tests/dde_test_support.h"
#include "designmodule/testing/glued_beam.h"
#include "designprotocol/design_items.h"
#include "framecalc/kernel/message_box.h"
#include "framecalc/model/combination_results.h"
#include "framecalc/model/load_groups.h"
#include "framecalc/model/model_tables.h"
#include "framecalc/model/testing/frame_builder.h"
#include "platform/core/file_stream.h"
#include "platform/qt/window_messages.h"
#include "tests/designhost/design_host.h"
#include "timbdes/checks/check_engine.h"
#include "timbdes/link/framecalc_exchanges.h"

namespace timbdes {

namespace dm = designmodule;
namespace {

namespace fm = framecalc::model;
namespace items = designprotocol;

// The glued beam with 0.5 kN/m of permanent group A and 0.8 kN/m of
// variable group B across it, both at factor 1.
void BuildGluedBeam() {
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

// The bar's extreme combinations as the side file gives them, widened.
std::vector<dm::TLoadSetPair> BarCombinations(const dm::TKombPr& record) {
  std::vector<dm::TLoadSetPair> list;
  const auto widen = [](std::uint32_t set) { return (set & 1u) ? set | 1u << 24 : set; };
  for (int k = 0; k < dm::kKombPrEntries; ++k) {
    const dm::TKombPrEntry e = dm::KombPrEntry(record, k);
    dm::AddCombinationSetPair(list, {widen(e.Groups), widen(e.SecondGroups)});
  }
  return list;
}

class CombinationsOverHost : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = framecalc::kernel::SetMessageBoxPresenter([this](const std::string& text, const std::string&,
                                                                 unsigned) {
      shown_.push_back(text);
      return framecalc::kernel::kIdOk;
    });
    BuildGluedBeam();
    ASSERT_TRUE(host_.Start());
    dir_ = std::filesystem::temp_directory_path() / ("timbdes_checks_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override {
    std::filesystem::remove_all(dir_);
    framecalc::kernel::SetMessageBoxPresenter(previous_);
  }

  framecalc::kernel::MessageBoxPresenter previous_;
  std::vector<std::string> shown_;
  designhost::TDesignHost host_;
  std::filesystem::path dir_;
};

TEST_F(CombinationsOverHost, GluedBeamTakesTheWorstCombinationAndTellsFramecalc) {
  // The side file: the bar's moment extreme under A and B, its shear under
  // A alone, the other entries under A and B as well.
  const std::uint32_t a = fm::GroupLetterBit('A'), ab = a | fm::GroupLetterBit('B');
  fm::TCombinationArrays arrays;
  arrays.Pr.resize(1);
  for (fm::TKombExtreme* e : {&arrays.Pr[0].MaxStress, &arrays.Pr[0].MaxAbsM, &arrays.Pr[0].MinM, &arrays.Pr[0].MaxM,
                              &arrays.Pr[0].MaxAbsT, &arrays.Pr[0].MaxAbsN, &arrays.Pr[0].MinN, &arrays.Pr[0].MaxN,
                              &arrays.Pr[0].MaxRelDeflection}) {
    e->Tag.Groups = fm::GroupSetToTag(ab);
  }
  arrays.Pr[0].MaxAbsT.Tag.Groups = fm::GroupSetToTag(a);
  const std::string side = (dir_ / "Temp1").string();
  platform::WriteFileBytes(side + ".kvk", fm::EncodeCombinationFile({}, arrays));
  dm::TZadanie task;
  ASSERT_TRUE(dm::ReadCombinationsFile(side, task.CombinationTables));
  ASSERT_EQ(task.CombinationTables.KombPr.size(), 1u);

  TDane dane;
  TDesignState state;
  state.Task = &task;
  state.Dane = &dane;
  state.Pages = SingleSectionPages();
  state.Pages.WezelA = state.Pages.WezelB = -1;
  state.CombinationList = BarCombinations(task.CombinationTables.KombPr[0]);
  ASSERT_EQ(state.CombinationList.size(), 2u);
  EXPECT_EQ(state.CombinationList[0], (dm::TLoadSetPair{ab, 0}));
  EXPECT_EQ(state.CombinationList[1], (dm::TLoadSetPair{a, 0}));

  dm::TDdeClientConvPrv client;
  ASSERT_TRUE(client.SetLink(std::string(items::kFramecalcServicePrefix) + std::to_string(host_.Handle()), "1"));
  const std::optional<platform::Bytes> sections = client.RequestBinary(std::string(items::kItemAllSections));
  ASSERT_TRUE(sections);
  ASSERT_TRUE(dm::ReadPrzekrojeBlock(task, *sections));
  TDdeFramecalcExchanges exchanges(client, state, host_.Handle());
  ASSERT_TRUE(exchanges.FetchModel());
  ASSERT_EQ(task.Prety.size(), 1u);
  SetDaneDefaults(dane, task.Prety[0]->L, 20, 20);
  state.Komb = true;
  state.Ekstremalne = true;

  TCheckEngine engine(state, &exchanges);
  engine.Recompute();
  EXPECT_TRUE(shown_.empty()) << shown_[0];
  const TWynikiWym& r = engine.Results();

  // Permanent duration, service class 1: kmod 0.6, fm,d = 24 × 0.6 / 1.3 =
  // 11.077, fv,d = 2.7 × 0.6 / 1.3 = 1.2462.
  EXPECT_NEAR(r.fmd, 24 * 0.6 / 1.3, 1e-12);
  // A and B: q = 1.3 kN/m, M = 1.3 × 6² / 8 = 5.85 kNm at mid-span,
  // Wy = 10 × 20² / 6 = 666.7 cm³, σm = 5.85 / 666.7 × 1000 = 8.775 MPa.
  // ld = 6000 + 200 + 200 (load on top) = 6400 mm: λrel,m =
  // √(√(11600/720) × 6400 × 200 × 11.077 / (100² π 9400)) = 0.439, kcrit 1.
  EXPECT_NEAR(r.BendingStability.SigmaM, 8.775, 1e-6);
  EXPECT_NEAR(r.BendingStability.Forces.X, 3, 1e-9);
  EXPECT_EQ(r.BendingStability.Kcrit, 1);
  EXPECT_NEAR(r.BendingStability.LambdaRelM, 0.4390, 1e-4);
  EXPECT_NEAR(r.BendingStability.Utilisation, 8.775 / (24 * 0.6 / 1.3), 1e-6);
  EXPECT_EQ(r.BendingStability.Forces.GroupSets[0], ab);
  // Shear at the support: V = 1.3 × 6 / 2 = 3.9 kN, τ = 1.5 × 3.9 / 200 × 10
  // = 0.2925 MPa, over fv,d 1.2462: 0.2347.
  EXPECT_NEAR(r.Shear.Tau, 0.2925, 1e-6);
  EXPECT_NEAR(r.Shear.Utilisation, 0.2925 / (2.7 * 0.6 / 1.3), 1e-6);
  // Deflection at mid-span, EJ = 11600 × 6666.7 × 10⁻⁵ = 773.3 kNm²:
  // 5 q L⁴ / 384 EJ = 10.911 mm from A, 28.368 mm from A and B; both
  // creep with kdef 0.6: 1.6 × 28.368 = 45.39 mm against L/150 = 40 mm.
  const double ej = 11600 * (10.0 * 20 * 20 * 20 / 12) * 1e-5;
  const double permanent = 5 * 0.5 * 1296 / (384 * ej) * 1000;
  const double total = 5 * 1.3 * 1296 / (384 * ej) * 1000;
  EXPECT_NEAR(std::fabs(r.Deflection.uzs), permanent, 1e-3 * permanent);
  EXPECT_NEAR(std::fabs(r.Deflection.uzfin), 1.6 * total, 1e-3 * total);
  EXPECT_NEAR(r.Deflection.ugr, 40, 1e-12);
  EXPECT_NEAR(r.Deflection.Utilisation, 1.6 * total / 40, 1e-3);
  EXPECT_EQ(r.GoverningKind, kDeflection);
  EXPECT_EQ(engine.GoverningForces().GroupSets[0], ab);

  // framecalc saw each pair poked before its model was fetched, the
  // governing pair poked last, and 1127 with 2048.
  std::vector<std::uint32_t> pairs;
  for (const designhost::TPoked& p : host_.Pokes()) {
    if (p.Item != items::kItemActiveGroups) continue;
    ASSERT_TRUE(p.Accepted);
    platform::BufferReader in(p.Data);
    pairs.push_back(in.U32());
  }
  // The first fetch: A (permanent), A and B; then per pair the pair, its
  // permanent part and the pair again; the governing pair likewise.
  const std::vector<std::uint32_t> expected = {a, ab, ab, a, ab, a, a, a, ab, a, ab};
  EXPECT_EQ(pairs, expected);
  ASSERT_TRUE(designmodule::testing::WaitFor([&] { return !host_.Messages().empty(); }));
  EXPECT_EQ(host_.Messages().back().Message, platform::kMsgModelChanged);
  EXPECT_EQ(host_.Messages().back().WParam, 0);
  EXPECT_EQ(host_.Messages().back().LParam, 2048);
  client.CloseLink();
}

}  // namespace
}  // namespace timbdes
