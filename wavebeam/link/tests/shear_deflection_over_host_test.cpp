// The shear deflection of the girder against framecalc's own unit-force
// solution in the design host: a 6 m simple span under a uniform load.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <algorithm>

#include "designmodule/blocks/section_readers.h"
#include "designmodule/kernel/ui/dde/tests/dde_test_support.h"
#include "designmodule/testing/glued_beam.h"
#include "designprotocol/design_items.h"
#include "framecalc/kernel/message_box.h"
#include "framecalc/model/load_groups.h"
#include "framecalc/model/model_tables.h"
#include "framecalc/model/testing/frame_builder.h"
#include "platform/qt/window_messages.h"
#include "tests/designhost/design_host.h"
#include "wavebeam/checks/beam_checks.h"
#include "wavebeam/link/framecalc_exchanges.h"

namespace wavebeam {
namespace {

namespace fm = framecalc::model;
namespace items = designprotocol;

// With these numbers the closed form gives 0.5 · 3 · 3 / (2 · 50) = 0.045 at mid-span. kGAw serves
// the tests that call TShearDeflection directly; the effects tests take GAw from their section.
constexpr double kQ = 0.5, kL = 6, kGAw = 50;

// Drives the DDE client against a design host, so requests and pokes cross a link. Message boxes
// land in shown_, which lets a test assert that none appeared. exchanges_ is declared last because
// it is built on client_, task_ and buckling_, and so it is also destroyed before them.
class GirderShearDeflectionOverHost : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = framecalc::kernel::SetMessageBoxPresenter(
        [this](const std::string& text, const std::string&, unsigned) {
          shown_.push_back(text);
          return framecalc::kernel::kIdOk;
        });
    ASSERT_TRUE(designmodule::testing::BuildGluedBeamFrame());
    fm::testing::FrameLoad(1, fm::kLoadDistributed, 0, kL, kQ, kQ, 0, 'A');
    fm::TModelTables& m = fm::Model();
    // One permanent group, A, is both used and active, so the 0.5 load is the whole action until a
    // test adds another group.
    m.GroupCount = 1;
    m.Group(1) = fm::TGrupaObcRec{};
    m.Group(1).Letter = 'A';
    m.Group(1).Kind = fm::kGroupPermanent;
    m.UsedGroups = m.ActiveGroups = fm::GroupLetterBit('A');
    ASSERT_TRUE(host_.Start());
    ASSERT_TRUE(client_.SetLink(std::string(items::kFramecalcServicePrefix) + std::to_string(host_.Handle()), "1"));
    // The sections first, as the program reads them: the model's bars are
    // checked against them.
    const std::optional<platform::Bytes> sections = client_.RequestBinary(std::string(items::kItemAllSections));
    ASSERT_TRUE(sections && designmodule::ReadPrzekrojeBlock(task_, *sections));
    ASSERT_TRUE(exchanges_.FetchModel());
    ASSERT_EQ(task_.Prety.size(), 1u);
  }
  // Runs even when an assertion in SetUp fails. The presenter installed there captures this
  // fixture, so the previous one has to be put back before the fixture is destroyed.
  void TearDown() override {
    client_.CloseLink();
    framecalc::kernel::SetMessageBoxPresenter(previous_);
  }

  framecalc::kernel::MessageBoxPresenter previous_;
  std::vector<std::string> shown_;
  designhost::TDesignHost host_;
  designmodule::TDdeClientConvPrv client_;
  TZadanie task_;
  double buckling_ = 0;
  // The last argument is the window told of model changes; the scan test builds its own exchanges
  // with the host's handle to receive that message.
  TGirderFramecalcExchanges exchanges_{client_, task_, buckling_, 0};
};

// The tolerance is a thousandth of the closed value, since the result comes from sums. The sign is
// checked separately, against the bending deflection at mid-span. Five distinct positions cost
// five pokes, and asking for 3.0 again adds none.
TEST_F(GirderShearDeflectionOverHost, UniformLoadMatchesTheClosedFormWithinTheSums) {
  TShearDeflection sd(exchanges_, nullptr);
  const double mid = task_.Prety[0]->CurrentResults->ValueAt(designmodule::FunUgiecie, -1, 0, kL / 2);
  for (double x : {0.75, 1.5, 2.2, 3.0, 4.95}) {
    const std::optional<double> w = sd.At(task_, 0, kGAw, x);
    ASSERT_TRUE(w) << x;
    // q x (L − x) / (2 GAw), on the bending deflection's side.
    const double closed = kQ * x * (kL - x) / (2 * kGAw);
    EXPECT_NEAR(std::abs(*w), closed, 1e-3 * closed) << x;
    EXPECT_EQ(*w > 0, mid > 0) << x;
  }
  EXPECT_TRUE(shown_.empty());
  std::size_t unitPokes = 0;
  for (const designhost::TPoked& p : host_.Pokes()) unitPokes += p.Item == items::kItemUnitForce ? 1 : 0;
  EXPECT_EQ(unitPokes, 5u);
  EXPECT_TRUE(sd.At(task_, 0, kGAw, 3.0));
  EXPECT_EQ(host_.Pokes().size(), 5u) << "an x already asked is not solved again";
}

// A withheld poke gives no value and sets Failed. The same position is solved once the fault is
// cleared and Reset has been called.
TEST_F(GirderShearDeflectionOverHost, ARefusedUnitForceLeavesTheRecomputeWithoutTheShearDeflection) {
  host_.SetFault(std::string(items::kItemUnitForce), designhost::TItemFault::kWithhold);
  TShearDeflection sd(exchanges_, nullptr);
  EXPECT_FALSE(sd.At(task_, 0, kGAw, 3));
  EXPECT_TRUE(sd.Failed());
  host_.ClearFaults();
  sd.Reset();
  EXPECT_TRUE(sd.At(task_, 0, kGAw, 3));
}

// Adds the girder state on top of the linked model. The state holds pointers to task_ and dane_,
// so all three live in the fixture. MarkerPosition is a fraction of the span: 0.5 · 6 m puts the
// marker at 3 m.
class GirderEffectsOverHost : public GirderShearDeflectionOverHost {
 protected:
  void SetUp() override {
    GirderShearDeflectionOverHost::SetUp();
    dane_ = DefaultDane(kL);
    state_.Task = &task_;
    state_.Dane = &dane_;
    state_.Section = GirderSection(1000, 200, 10, 200, 10, 2);
    state_.Fyk1 = state_.Fyk2 = 235;
    state_.MarkerPosition = 0.5;
  }
  TDane dane_;
  TGirderState state_;
};

TEST_F(GirderEffectsOverHost, MidSpanValuesOfASimpleSpan) {
  TShearDeflection sd(exchanges_, nullptr);
  TGirderEffects effects(state_, sd);
  TActionEffects out;
  ASSERT_TRUE(effects.ComputeActionEffects(out));
  EXPECT_TRUE(state_.Status.Panel1.empty());
  // No compression: no second-order moment; a distributed load with free
  // ends: kc 0.94.
  EXPECT_GT(std::abs(out.M), 0);
  for (const FlangeCheckRecord& f : out.Flanges) {
    EXPECT_EQ(f.MII, 0);
    EXPECT_DOUBLE_EQ(f.Kc, 0.94);
    EXPECT_EQ(f.KcCase, 2);
  }
  EXPECT_EQ(out.Webs[kWebAtCheck].VII, 0);
  // The lever arm is the distance between the flange centrelines: 1000 − 5 − 5 = 990 mm, or 0.99
  // m. With no axial force the two flange forces are equal and opposite.
  EXPECT_NEAR(out.Flanges[kTopTension].F, -out.M / 0.99, 1e-9);
  EXPECT_NEAR(out.Flanges[kBottomTension].F, out.M / 0.99, 1e-9);
  // The end shears point the same way once A's is turned round.
  EXPECT_NEAR(out.Webs[kWebAtA].V, out.Webs[kWebAtB].V, 1e-9);
  // The deflection: bending plus q L² / (8 GAw) of shear.
  const double bending = task_.Prety[0]->CurrentResults->ValueAt(designmodule::FunUgiecie, -1, 0, 3);
  const double shear = state_.Section.GAw;
  // At x = L/2 the closed form q x (L − x) / (2 GAw) becomes q L² / (8 GAw), here 2.25 / GAw. The
  // factor 1000 turns metres into the record's millimetres.
  EXPECT_NEAR(std::abs(out.Deflection.A), std::abs(bending) * 1000 + kQ * kL * kL / (8 * shear) * 1000, 1e-6);
  EXPECT_TRUE(out.Deflection.Known);
}

// The forces are worked out before the deflection, so they survive in the output although the call
// returns false; the caller learns the reason from Panel1.
TEST_F(GirderEffectsOverHost, ARefusedUnitForceEndsTheRecomputeWithTheMessage) {
  host_.SetFault(std::string(items::kItemUnitForce), designhost::TItemFault::kWithhold);
  TShearDeflection sd(exchanges_, nullptr);
  TGirderEffects effects(state_, sd);
  TActionEffects out;
  EXPECT_FALSE(effects.ComputeActionEffects(out));
  EXPECT_EQ(state_.Status.Panel1, kTextShearDeflectionUnavailable);
  EXPECT_FALSE(out.Deflection.Known);
  EXPECT_GT(std::abs(out.M), 0) << "the forces are there";
  EXPECT_TRUE(shown_.empty()) << "no box, no end";
}

TEST_F(GirderEffectsOverHost, TheScanPokesEachPairThenTheGoverningOneAndTellsFramecalc) {
  // Group B adds 0.8 kN/m: A and B govern every record.
  fm::testing::FrameLoad(1, fm::kLoadDistributed, 0, kL, 0.8, 0.8, 0, 'B');
  fm::TModelTables& m = fm::Model();
  m.GroupCount = 2;
  m.Group(2) = fm::TGrupaObcRec{};
  m.Group(2).Letter = 'B';
  m.Group(2).Kind = fm::kGroupVariable;
  m.UsedGroups = m.ActiveGroups = fm::GroupLetterBit('A') | fm::GroupLetterBit('B');
  const std::uint32_t a = fm::GroupLetterBit('A'), ab = a | fm::GroupLetterBit('B');
  TGirderFramecalcExchanges exchanges(client_, task_, buckling_, host_.Handle());
  // The model is fetched again because group B was added after SetUp read it.
  ASSERT_TRUE(exchanges.FetchModel());
  state_.Komb = state_.Ekstremalne = true;
  // A stands in the list twice on purpose of the count below: the repeat is poked as well, which
  // gives a, ab, a, and the governing pair ab follows as the fourth poke.
  state_.CombinationList = {{a, 0}, {ab, 0}, {a, 0}};
  dane_.Rozdzial = {TRozdzial{.X = 0}, TRozdzial{.X = kL}};
  TShearDeflection sd(exchanges, nullptr);
  TGirderEffects effects(state_, sd);
  TGirderChecks checks(state_, effects, &exchanges);
  const TGirderResistances r = ComputeResistances(state_, 235);
  checks.Recompute(r);
  EXPECT_TRUE(state_.Status.Panel1.empty()) << state_.Status.Panel1;

  std::vector<std::uint32_t> pairs;
  std::vector<double> unitForces;
  for (const designhost::TPoked& p : host_.Pokes()) {
    platform::BufferReader in(p.Data);
    if (p.Item == items::kItemActiveGroups) pairs.push_back(in.U32());
    if (p.Item == items::kItemUnitForce) unitForces.push_back(in.F64());
  }
  EXPECT_EQ(pairs, (std::vector<std::uint32_t>{a, ab, a, ab}));
  EXPECT_EQ(task_.ActiveGroups, ab);
  // No x is solved twice within the recompute, whatever the combination.
  std::sort(unitForces.begin(), unitForces.end());
  // Sorting brings equal positions side by side, so finding no equal neighbours proves that each
  // position was poked once.
  EXPECT_EQ(std::adjacent_find(unitForces.begin(), unitForces.end()), unitForces.end());
  // A and B together load the span with 1.3 kN/m, a mid-span moment of 1.3 · 36 / 8 = 5.85 kNm
  // against 2.25 for A alone, so the pair with both groups governs.
  EXPECT_EQ(checks.Effects().Flanges[kBottomTension].Sets, (TLoadSetPair{ab, 0}));
  // The message arrives through the event loop, so the test has to wait for it before reading it.
  ASSERT_TRUE(designmodule::testing::WaitFor([&] { return !host_.Messages().empty(); }));
  EXPECT_EQ(host_.Messages().back().Message, platform::kMsgModelChanged);
  EXPECT_EQ(host_.Messages().back().WParam, 0);
  EXPECT_EQ(host_.Messages().back().LParam, 2048);
}

}  // namespace
}  // namespace wavebeam
