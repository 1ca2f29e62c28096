#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "framecalc/kernel/math_constants.h"
#include "framecalc/kernel/testing/message_box_recorder.h"
#include "jointdes/checks/bolted_end.h"
#include "jointdes/checks/testing/end_fixtures.h"
#include "jointdes/checks/testing/recording_dialog.h"
#include "jointdes/checks/welded_end.h"
#include "jointdes/dialog/kind_items.h"

namespace jointdes::checks {
namespace {

namespace fk = framecalc::kernel;

TEST(WeldThroats, LimitsHaveHalfAMillimetreToSpare) {
  struct Case {
    double a, tmax, tmin;
    std::int32_t status;
  };
  // Lower limits: max(2.5, 0.2·10 − 0.5 = 1.5); upper: min(16.5, 0.7·10 + 0.5
  // = 7.5). Upper cases on 40 mm walls: 0.7·40 + 0.5 = 28.5 does not govern,
  // and their lower limit min(8, 10) − 0.5 = 7.5 stays below.
  const Case cases[] = {{2.5, 10, 10, 0},   {2.4, 10, 10, 879},  {7.5, 10, 10, 0},   {7.6, 10, 10, 880},
                        {16.5, 40, 40, 0},  {16.6, 40, 40, 880}, {7.5, 40, 40, 0},   {7.4, 40, 40, 879}};
  for (const Case& c : cases) {
    EXPECT_EQ(ThroatLimitStatus(c.a, c.tmax, c.tmin, 0.7), c.status) << c.a << " on " << c.tmax << "/" << c.tmin;
  }
  // Hollow profiles take the full thickness: 10 + 0.5.
  EXPECT_EQ(ThroatLimitStatus(10.5, 10, 10, 1.0), 0);
}

TEST(WeldThroats, ProportionalThroatsAreRoundedAndClamped) {
  struct Case {
    double ratio, wallT, referenceT, beta, a;
  };
  const Case cases[] = {
      {0.6, 10, 10, 0.7, 6},   // 0.6·10 = 6
      {0.6, 12.5, 20, 0.7, 8}, // 7.5 rounds to the even 8, below min(0.7·12.5, 16) = 8.75
      {0.6, 4, 20, 0.7, 3},    // 2.4 → 2, below max(3, min(4, 10)) = 4 → 4, above 0.7·4 = 2.8 → round 2.8 = 3
      {0.6, 40, 40, 0.7, 16},  // 24 → min(28, 16)
      {0.6, 8, 8, 1.0, 5},     // 4.8 → 5, hollow: up to 8
      {0.6, 0, 10, 0.7, 0},    // along no wall: the upper clamp min(0, 16) ends at 0
  };
  for (const Case& c : cases) {
    EXPECT_EQ(EndWeldThroat(false, 3, c.ratio, c.wallT, c.referenceT, c.beta), c.a) << c.wallT;
  }
  EXPECT_EQ(EndWeldThroat(true, 4, 0.6, 10, 10, 0.7), 4);
  EXPECT_EQ(EndWeldThroat(true, 4, 0.6, 0, 10, 0.7), 0);
}

TEST(WeldGroupAxes, EqualMomentsTurnBySignOfTheProduct) {
  struct Case {
    double Ix, Iy, Ixy, phi;
  };
  const Case cases[] = {
      {100, 100, 20, -45}, {100, 100, -20, 45}, {100, 100, 0, 0},
      // tan 2φ = −2·30/(200 − 100) = −0.6: φ = −15.48° → −15
      {200, 100, 30, -15},
      // Ix < Iy turns by 90 towards the other axis: 15.48 − 90 → −74.52 → −75
      {100, 200, 30, -75},
  };
  for (const Case& c : cases) {
    const PrincipalAxes axes = WeldPrincipalAxes(c.Ix, c.Iy, c.Ixy);
    EXPECT_EQ(axes.Phi, c.phi) << c.Ix << " " << c.Iy << " " << c.Ixy;
    const double R = std::sqrt(c.Ixy * c.Ixy + (c.Ix - c.Iy) * (c.Ix - c.Iy) / 4);
    EXPECT_DOUBLE_EQ(axes.I1, (c.Ix + c.Iy) / 2 + R);
    EXPECT_DOUBLE_EQ(axes.I2, (c.Ix + c.Iy) / 2 - R);
  }
}

// A beam of flat bar 10 × 200 leaving the node at 0° welded to columns of
// flat bar 300 wide and 10 deep.
class WeldedEndCalc : public ::testing::Test, public testing::EndNodeFixture {
 protected:
  WeldedEndCalc() {
    beam = AddSection(testing::FlatBarSection(10, 200));
    column = AddSection(testing::FlatBarSection(300, 10));
  }

  TPolaczDSpaw& Bound(std::int32_t bar) {
    auto& c = Add<TPolaczDSpaw>(bar, kKindWeldedEnd);
    c.ForcesGiven = 1;
    return c;
  }

  int beam = 0, column = 0;
};

TEST_F(WeldedEndCalc, ABeamOnAColumnFaceTakesTheFaceDistances) {
  AddBar(0, 11, true, beam, beam);
  AddBar(-90, 12, true, column, column);
  TPolaczDSpaw& b = Bound(1);
  TPolaczDSpaw& c = Bound(2);
  b.BindToBar();
  c.BindToBar();
  ASSERT_EQ(b.SupportingBar, 2);
  b.CalculateIn(context);
  // The column below is seen at −90°: no bisector, the cut follows the
  // column's face (90·sgn(−90) + 90 = 0). lo = |5 / sin 90°| = 5; the column's
  // distance −|100 / sin 90°| − 5 / tan 90° − h1 = −110.
  EXPECT_EQ(b.SupportAngle, -90);
  EXPECT_EQ(b.Bisector, 0);
  EXPECT_NEAR(b.CutAngle, 0, 1e-12);
  EXPECT_NEAR(b.Offset, 5, 1e-12);
  EXPECT_NEAR(b.OffsetAtCalc, 5, 1e-12);
  EXPECT_EQ(c.SupportAngle, 90);
  EXPECT_NEAR(c.Offset, -110, 1e-9);
  EXPECT_NEAR(c.OffsetAtCalc, -110, 1e-9);  // the column is supported by the beam: not recalculated
  // The flat bar 300 × 10 lies in both faces: l = 300, t = 10.
  EXPECT_EQ(b.SupportWallLength, 300);
  EXPECT_EQ(b.SupportWallT1, 10);
  EXPECT_EQ(b.SupportWallT2, 10);
  EXPECT_EQ(b.SupportSection, column);
  EXPECT_FALSE(b.Welds.empty());
}

TEST_F(WeldedEndCalc, OnAThreeBarNodeTheColumnRunsItsOwnSplice) {
  AddBar(0, 11, true, beam, beam);
  AddBar(90, 12, true, column, column);
  AddBar(-90, 13, true, column, column);
  TPolaczDSpaw& b = Bound(1);
  TPolaczDSpaw& up = Bound(2);
  TPolaczDSpaw& down = Bound(3);
  for (TPolaczDSpaw* c : {&b, &up, &down}) c->BindToBar();
  b.SupportingBar = 3;
  down.SupportingBar = 2;
  up.SupportingBar = 3;
  b.CalculateIn(context);
  // The beam sets the lower column's lo to −110 and runs its calculation,
  // which clamps it to 0 and makes a splice with the upper column (180°):
  // the upper column's lo = (t/2)/cos 360° − 0 = 5, the lower one's
  // distance used (t/2)/cos 0° + 0 = 5.
  EXPECT_NEAR(b.Offset, 5, 1e-12);
  EXPECT_EQ(down.Bisector, 1);
  EXPECT_NEAR(down.CutAngle, 0, 1e-12);
  EXPECT_EQ(down.Offset, 0);
  EXPECT_NEAR(down.OffsetAtCalc, 5, 1e-12);
  EXPECT_NEAR(up.CutAngle, 360, 1e-12);
  EXPECT_NEAR(up.Offset, 5, 1e-12);
  EXPECT_NEAR(up.OffsetAtCalc, 5, 1e-12);
  EXPECT_EQ(down.SupportWallT1, 10);  // on the bisector the plate is the other part
}

TEST_F(WeldedEndCalc, WideAnglesGoOnTheBisectorAndSplicesKeepTheirDistance) {
  struct Case {
    double angle;
    std::uint8_t bisector;
  };
  for (const Case& k : {Case{150, 0}, Case{150.1, 1}, Case{170, 1}, Case{178, 1}}) {
    ResetNode();
    Node.NodeNumber = jointdes::testing::kFixtureNode;
    AddBar(0, 11, true, beam, beam);
    AddBar(k.angle, 12, true, beam, beam);
    TPolaczDSpaw& a = Bound(1);
    TPolaczDSpaw& b = Bound(2);
    a.BindToBar();
    b.BindToBar();
    a.Offset = 50;
    KindContext ctx(Node);
    ctx.SupportMaterial = context.SupportMaterial;
    a.CalculateIn(ctx);
    const std::string name = "angle " + std::to_string(k.angle);
    EXPECT_NEAR(a.SupportAngle, k.angle, 1e-9) << name;
    EXPECT_EQ(a.Bisector, k.bisector) << name;
    testing::RecordingDialog dialog(context);
    jointdes::dialog::PrepareEndItems(a, dialog);
    EXPECT_EQ(dialog.enabled[302], k.angle <= 150) << name;
    EXPECT_EQ(dialog.enabled[110], k.angle > 176) << name;
    if (k.bisector == 0) continue;
    // cut 90 − angle/2; the other bar's cut 'cut + angle + 180'; its lo from
    // half the plate: (10/2)/cos(its cut).
    const double cut = 90 - k.angle / 2;
    const double otherCut = cut + k.angle + 180;
    EXPECT_NEAR(a.CutAngle, cut, 1e-9) << name;
    EXPECT_NEAR(b.CutAngle, otherCut, 1e-9) << name;
    const double behind = 5 / std::cos(otherCut * fk::kDegToRad);
    if (k.angle > 176) {
      EXPECT_EQ(a.Offset, 50) << name;
      EXPECT_NEAR(b.Offset, behind - 50, 1e-9) << name;
    } else {
      EXPECT_EQ(a.Offset, 0) << name;
      EXPECT_NEAR(b.Offset, behind, 1e-9) << name;
    }
    EXPECT_NEAR(a.OffsetAtCalc, 5 / std::cos(cut * fk::kDegToRad) + a.Offset, 1e-9) << name;
  }
}

TEST_F(WeldedEndCalc, TheWeldGroupOfAFlatBarEnd) {
  AddBar(0, 11, true, beam, beam);
  AddBar(-90, 12, true, column, column);
  TPolaczDSpaw& b = Bound(1);
  Bound(2).BindToBar();
  b.BindToBar();
  b.WeldSize = 4;
  b.M1 = 10;
  b.V1 = 20;
  b.CalculateIn(context);
  ASSERT_TRUE(b.VerifyIn(context));
  // Only the two long sides lie along the bar's wall (t 10); the ends get
  // no throat. A = 2·200·4 = 1600 mm², all of it vertical (carries V).
  // Ix = 2·4·200³/12 = 5.3333e6; Iy = 2·(200·4³/12 + 800·7²) = 80533.3 (throat
  // centres at x = ±7); φ = 0.
  EXPECT_NEAR(b.WeldArea, 1600, 1e-9);
  EXPECT_NEAR(b.ShearArea, 1600, 1e-9);
  EXPECT_NEAR(b.WeldIx, 2 * 4 * 8e6 / 12, 1e-3);
  EXPECT_NEAR(b.WeldIy, 2 * (200 * 64 / 12.0 + 800 * 49), 1e-6);
  EXPECT_NEAR(b.MomentX, 10, 1e-12);
  // σ = 10⁶·10·100/5.3333e6 = 187.5; σ⊥ = τ⊥ = 132.58; τ∥ = 1000·20/1600 = 12.5;
  // κ 0.7 (Re 235), fd 215: r = 0.7·√(132.58² + 3·(12.5² + 132.58²))/215 = 0.8662.
  const double perp = 187.5 / std::sqrt(2.0);
  EXPECT_NEAR(b.ReducedRatio, 0.7 * std::sqrt(perp * perp + 3 * (12.5 * 12.5 + perp * perp)) / 215, 1e-9);
  EXPECT_NEAR(b.NormalRatio, perp / 215, 1e-9);
  EXPECT_NEAR(std::fabs(b.SigmaPerp), perp, 1e-9);
  EXPECT_EQ(b.TauPar, 12.5);
  EXPECT_EQ(b.Kappa, 0.7);
  EXPECT_EQ(b.ReducedWallT, 10);
  // The check points behind the report's stress sums: a weld end moved by
  // the throat, (±9, ±100) from the centroid.
  EXPECT_NEAR(std::fabs(b.ReducedPoint.x), 9, 1e-9);
  EXPECT_NEAR(std::fabs(b.ReducedPoint.y), 100, 1e-9);
  EXPECT_NEAR(std::fabs(b.NormalPoint.y), 100, 1e-9);
  EXPECT_EQ(b.Status, 870);
}

// A haunch is welded to the face with the end of the bar: its two long
// welds run along the stiffening plate (t 8), which the layout gives them,
// as no wall of the bar's section lies there.
TEST_F(WeldedEndCalc, TheWeldsOfAStiffeningPlateBelongToTheGroup) {
  AddBar(0, 11, true, beam, beam);
  AddBar(-90, 12, true, column, column);
  auto haunchWelds = [](const TEndConnection& c) {
    std::vector<EndWeld> welds;
    for (const EndWeld& w : c.Welds) {
      if (w.Weld.Kind == kWeldStraight && std::min(w.Weld.Start.y, w.Weld.End.y) < -100.5 &&
          w.Weld.Start.x == w.Weld.End.x) {
        welds.push_back(w);
      }
    }
    return welds;
  };
  TPolaczDSpaw& b = Bound(1);
  Bound(2).BindToBar();
  b.BindToBar();
  b.Stiff2 = {Real48Value(8.0), Real48Value(100.0), Real48Value(300.0)};
  b.WeldSize = 4;
  b.M1 = 10;
  b.V1 = 20;
  b.CalculateIn(context);
  ASSERT_TRUE(b.VerifyIn(context));
  ASSERT_EQ(haunchWelds(b).size(), 2u);
  for (const EndWeld& w : haunchWelds(b)) {
    EXPECT_EQ(w.WallT, 8);
    EXPECT_EQ(w.Throat, 4);
  }
  // The bar's two long welds (2·200·4) and the haunch's (2·100·4), all of
  // them vertical, so all carry V.
  EXPECT_NEAR(b.WeldArea, 2400, 1e-9);
  EXPECT_NEAR(b.ShearArea, 2400, 1e-9);
  EXPECT_EQ(b.Status, 870);

  // Proportional throats take the plate's thickness: 0.6·8 = 4.8 → 5.
  b.WeldInMm = 0;
  b.CalculateIn(context);
  ASSERT_TRUE(b.VerifyIn(context));
  for (const EndWeld& w : haunchWelds(b)) EXPECT_EQ(w.Throat, 5);

  // The bolted end plate sizes the same welds against its plate.
  auto& plate = Add<TPolaczDSrub>(1, kKindBoltedEnd);
  plate.ForcesGiven = 1;
  plate.BindToBar();
  plate.Stiff2 = b.Stiff2;
  plate.WeldSize = 4;
  plate.CalculateIn(context);
  (void)plate.VerifyIn(context);
  ASSERT_EQ(haunchWelds(plate).size(), 2u);
  for (const EndWeld& w : haunchWelds(plate)) EXPECT_EQ(w.Throat, 4);
  EXPECT_NEAR(plate.WeldArea, 2400, 1e-9);
}

TEST_F(WeldedEndCalc, TheFirstFailedCheckDecides) {
  struct Case {
    const char* name;
    double supportWall, weldSize, M, ribT, ribWeld;
    std::int32_t status;
  };
  const Case cases[] = {
      {"no face wall", 0, 2.4, 15, 0, 3, 917},
      {"thin welds first", 10, 2.4, 15, 0, 3, 879},
      {"thick welds", 10, 8, 1, 0, 3, 880},  // 8 > 0.7·10 + 0.5
      {"overstressed", 10, 4, 15, 10, 2, 881},
      {"thin rib welds", 10, 4, 10, 10, 2, 882},
      {"thick rib welds", 10, 4, 10, 10, 8, 883},
      {"correct", 10, 4, 10, 10, 4, 870},
  };
  AddBar(0, 11, true, beam, beam);
  AddBar(-90, 12, true, column, column);
  TPolaczDSpaw& b = Bound(1);
  Bound(2).BindToBar();
  b.BindToBar();
  for (const Case& k : cases) {
    b.WeldSize = k.weldSize;
    b.M1 = k.M;
    b.KindValues = {k.ribT, 0};
    b.RibWeld = k.ribWeld;
    b.CalculateIn(context);
    b.SupportWallT1 = k.supportWall;
    (void)b.VerifyIn(context);
    EXPECT_EQ(b.Status, k.status) << k.name;
  }
  // Ribs of 10 under 10 kNm: F = max(|−10/200|, |10/200|)·1000 = 50 kN;
  // τ = 50/4/300/2·1000 = 20.83 MPa.
  EXPECT_NEAR(b.RibForce, 50, 1e-9);
  EXPECT_NEAR(b.RibStress, 50.0 / 4 / 300 / 2 * 1000, 1e-9);
  EXPECT_EQ(b.RibKappa, 0.7);
  // An error stays through later checks until the next calculation.
  b.WeldSize = 2.4;
  (void)b.VerifyIn(context);
  EXPECT_EQ(b.Status, 879);
  b.WeldSize = 4;
  (void)b.VerifyIn(context);
  EXPECT_EQ(b.Status, 879);
  b.CalculateIn(context);
  (void)b.VerifyIn(context);
  EXPECT_EQ(b.Status, 870);
}

TEST_F(WeldedEndCalc, NoWeldWithAThroatGivesNoGroupAndTheFirstFailureStays) {
  AddBar(0, 11, true, beam, beam);
  AddBar(-90, 12, true, column, column);
  TPolaczDSpaw& b = Bound(1);
  Bound(2).BindToBar();
  b.BindToBar();
  b.CalculateIn(context);
  // Throats of 0 along the walls fail the lower limit before the group is
  // found empty.
  b.WeldSize = 0;
  EXPECT_FALSE(b.VerifyIn(context));
  EXPECT_EQ(b.Status, 879);
  EXPECT_EQ(b.WeldArea, 0);
  EXPECT_EQ(b.WeldIx, 0);
}

// A connection that counts its calculations.
class CountingWeldedEnd final : public TPolaczDSpaw {
 public:
  using TPolaczDSpaw::TPolaczDSpaw;
  int calculations = 0;

 protected:
  void CalculateKind(KindContext& context) override {
    ++calculations;
    TPolaczDSpaw::CalculateKind(context);
  }
};

TEST_F(WeldedEndCalc, ARingOfSupportingBarsCalculatesEachOnce) {
  for (int i = 0; i < 3; ++i) AddBar(120.0 * i, 11 + i, true, beam, beam);
  std::vector<CountingWeldedEnd*> ring;
  for (std::int32_t bar = 1; bar <= 3; ++bar) {
    auto& c = Add<CountingWeldedEnd>(bar, kKindWeldedEnd);
    c.ForcesGiven = 1;
    ring.push_back(&c);
  }
  for (auto* c : ring) c->BindToBar();
  ring[0]->SupportingBar = 2;
  ring[1]->SupportingBar = 3;
  ring[2]->SupportingBar = 1;
  ring[0]->CalculateIn(context);
  for (auto* c : ring) EXPECT_EQ(c->calculations, 1);
  EXPECT_TRUE(context.Calculating.empty());
  // Each bar sees the next at 120°: below 150, no bisector.
  for (auto* c : ring) EXPECT_EQ(c->Bisector, 0);

  // Through a bolted end plate in the ring, the same.
  auto& list = Node.Header.Connections;
  auto plate = std::make_unique<TPolaczDSrub>(Node, kKindBoltedEnd, 2);
  plate->ForcesGiven = 1;
  plate->BindToBar();
  plate->SupportingBar = 3;
  list[1] = std::move(plate);
  ring[0]->calculations = ring[2]->calculations = 0;
  ring[2]->CalculateIn(context);
  EXPECT_EQ(ring[0]->calculations, 1);
  EXPECT_EQ(ring[2]->calculations, 1);
  EXPECT_TRUE(context.Calculating.empty());
}

TEST_F(WeldedEndCalc, ASupportingBarWithoutConnectionIsJoinedAsWithoutOne) {
  AddBar(0, 11, true, beam, beam);
  AddBar(-90, 12, true, column, column);
  TPolaczDSpaw& b = Bound(1);
  b.BindToBar();
  b.CalculateIn(context);
  EXPECT_EQ(b.SupportAngle, 180);
  EXPECT_EQ(b.Bisector, 1);
  EXPECT_EQ(b.SupportingConnection, nullptr);
  EXPECT_EQ(b.SupportWallT1, 10);
}

TEST_F(WeldedEndCalc, TheSupportingSteelIsTheSupportingBarsOrTheLibrarys) {
  AddBar(0, 11, true, beam, beam);
  AddBar(-90, 12, true, column, column);
  TPolaczDSpaw& b = Bound(1);
  Bound(2).BindToBar();
  b.BindToBar();
  KindContext ctx(Node);
  RefreshSupportMaterial(ctx, b);
  EXPECT_EQ(ctx.SupportMaterial, &designkernel::testing::FixtureSteel());  // the column's section
  b.SupportingBar = 0;
  RefreshSupportMaterial(ctx, b);
  EXPECT_EQ(ctx.SupportMaterial, plateSteel);  // the library's position 1

  // Verify in a run's fresh context works before any refresh.
  b.SupportingBar = 2;
  KindContext run(Node);
  b.Calculate(run);
  EXPECT_TRUE(b.Verify(run));
  EXPECT_EQ(b.Status, 870);
  EXPECT_EQ(run.SupportMaterial, &designkernel::testing::FixtureSteel());
}

TEST_F(WeldedEndCalc, TheBisectorBoxTogglesAndRecalculates) {
  framecalc::kernel::testing::MessageBoxRecorder boxes;  // no string table here
  AddBar(0, 11, true, beam, beam);
  AddBar(-90, 12, true, column, column);
  TPolaczDSpaw& b = Bound(1);
  Bound(2).BindToBar();
  b.BindToBar();
  testing::RecordingDialog dialog(context);
  jointdes::dialog::PrepareEndItems(b, dialog);
  EXPECT_FALSE(dialog.shown[201]);
  for (int item : {302, 310, 320, 330}) EXPECT_TRUE(dialog.shown[item]) << item;
  EXPECT_FALSE(dialog.checked[302]);
  EXPECT_TRUE(dialog.texts.count(302));
  // The box reports its state from before the click.
  jointdes::dialog::EndItemCommand(b, dialog, 302);
  EXPECT_EQ(b.Bisector, 1);
  EXPECT_NEAR(b.CutAngle, 90 * -1 - (-90) / 2.0, 1e-9);  // calculated on the bisector: −45
  EXPECT_EQ(dialog.journal, (std::vector<std::string>{"1124", "1127"}));
  dialog.checked[302] = true;
  jointdes::dialog::EndItemCommand(b, dialog, 302);
  EXPECT_EQ(b.Bisector, 0);
  dialog.journal.clear();
  jointdes::dialog::EndItemCommand(b, dialog, 310);
  jointdes::dialog::EndItemCommand(b, dialog, 320);
  jointdes::dialog::EndItemCommand(b, dialog, 999);
  EXPECT_EQ(dialog.journal, (std::vector<std::string>{"dialog 310", "1124", "dialog 320"}));
}

}  // namespace
}  // namespace jointdes::checks
