#include "timbdes/checks/spaced_members.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "timbdes/checks/built_up.h"
#include "timbdes/checks/fasteners/joint_fastener_rules.h"
#include "timbdes/checks/tests/built_up_fixture.h"

namespace timbdes {
namespace {

using testing::TBuiltUpBar;
using testing::TFixedFastenerRules;

bool Says(const TDesignState& state, const char* text) { return state.Status.Hint.find(text) != std::string::npos; }

TEST(TimbdesSpacedTables, EtaByLoadDurationAndSlendernessOfABranch) {
  struct Case {
    std::uint8_t section, fastener;
    int duration;
    double eta;
  } cases[] = {
      {21, 0, 1, 4.0}, {21, 0, 2, 3.0}, {22, 0, 0, 4.0}, {22, 0, 4, 3.0}, {21, 1, 1, 3.5},
      {21, 2, 3, 2.5}, {23, 0, 1, 6.0}, {24, 2, 2, 4.5}, {16, 0, 2, 1.0}, {0, 0, 0, 1.0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SpacedEta(c.section, c.fastener, c.duration), c.eta) << int(c.section) << " " << c.duration;
  }
  // l1 0.6 m, h0 50 mm: λ1 = √12 × 600 / 50 = 41.57.
  EXPECT_NEAR(BranchSlenderness(0.6, 50), 41.57, 0.005);
}

TEST(TimbdesSpacedTables, RowsThatDoNotFitAreReduced) {
  // A gusset across 100 mm with edge distances of 10 mm: 80 mm for the
  // rows. At a1 = 40 two gaps fit; asking for more tries a2 = 20 (four
  // gaps, staggered by ⌈40 / 20⌉ = 2) and the request is cut to 5 rows.
  std::int32_t rows = 8;
  TRowLayout l = GussetRowsAcross(100, 40, 20, 10, 4, rows);
  EXPECT_EQ(rows, 5);
  EXPECT_EQ(l.Gaps, 4);
  EXPECT_EQ(l.Step, 2);
  EXPECT_EQ(l.Spacing, 20);
  EXPECT_FALSE(l.TooNarrow);
  // Two rows asked for stay, at the spacing of the three that fit.
  rows = 2;
  l = GussetRowsAcross(100, 40, 20, 10, 4, rows);
  EXPECT_EQ(rows, 2);
  EXPECT_EQ(l.Gaps, 1);
  EXPECT_EQ(l.Step, 1);
  EXPECT_EQ(l.Spacing, 40);
  // Along a gusset the spacing follows the rows kept: 2 of 3 at 80 mm,
  // cut to 20 d = 80.
  rows = 2;
  l = GussetRowsAlong(100, 40, 20, 10, 4, rows);
  EXPECT_EQ(l.Gaps, 1);
  EXPECT_EQ(l.Spacing, 80);
  // A pack 250 mm wide with a4 = 25: 200 mm, ⌊200 / 60⌋ = 3 gaps; six rows
  // asked for become four at ⌊200 / 3⌋ = 66 mm; two stay, at 20 d = 100.
  rows = 6;
  l = PackRowsAlong(250, 60, 25, 5, rows);
  EXPECT_EQ(rows, 4);
  EXPECT_EQ(l.Gaps, 3);
  EXPECT_EQ(l.Spacing, 66);
  rows = 2;
  l = PackRowsAlong(250, 60, 25, 5, rows);
  EXPECT_EQ(rows, 2);
  EXPECT_EQ(l.Spacing, 100);
  // Across a pack 120 mm wide: 70 mm, ⌊70 / 25⌋ = 2 gaps; one row asked for stays.
  rows = 1;
  l = PackRowsAcross(120, 25, 25, 5, rows);
  EXPECT_EQ(rows, 1);
  EXPECT_EQ(l.Gaps, 0);
  EXPECT_EQ(l.Spacing, 0);
  // Edge distances wider than the member.
  rows = 3;
  l = PackRowsAlong(40, 60, 25, 5, rows);
  EXPECT_TRUE(l.TooNarrow);
  EXPECT_EQ(rows, 1);
}

TEST(TimbdesSpacedTables, GussetGridsStaggerByTheirSteps) {
  TRowLayout along{2, 30, 2, false}, across{2, 20, 2, false};
  // Equal steps of 2: the positions whose indices differ by an even number.
  auto grid = GussetGrid(along, across);
  const std::vector<std::vector<std::uint8_t>> diagonal = {{1, 0, 1}, {0, 1, 0}, {1, 0, 1}};
  EXPECT_EQ(grid, diagonal);
  // Σr² = 4 corners × (30² + 20²) + the centre's 0 = 5200 mm².
  EXPECT_NEAR(GridSumR2(grid, along, across), 5200, 1e-9);
  // Unequal steps: rows along every 1, across every 2.
  along.Step = 1;
  grid = GussetGrid(along, across);
  const std::vector<std::vector<std::uint8_t>> columns = {{1, 0, 1}, {1, 0, 1}, {1, 0, 1}};
  EXPECT_EQ(grid, columns);
}

TEST(TimbdesSpacedTables, BranchSpacingMessagesOfGussetsAndPacks) {
  // Branches 50 mm high at a = h0 + gap: a / h0 − 1 = gap / 50.
  struct Case {
    std::uint8_t kind;
    double gapCm;
    bool message;
  } cases[] = {
      {23, 15, true},   // 3: too close for gussets
      {23, 20, false},  // 4
      {23, 30, false},  // 6
      {23, 35, true},   // 7
      {21, 15, false},  // 3: packs still fit
      {21, 16, true},   // 3.2
  };
  for (const Case& c : cases) {
    TBuiltUpBar f(c.kind, {5, 12, c.gapCm, 4});
    f.dane.Bprzew = 600;
    f.dane.N_laczP = 2;
    f.dane.M_laczP = 2;
    TFixedFastenerRules rules;
    TCheckEngine e(f.state, nullptr, nullptr, &rules);
    e.SetCommonValues();
    EXPECT_EQ(Says(f.state, kTextBranchSpacing), c.message) << int(c.kind) << " " << c.gapCm;
  }
}

TEST(TimbdesSpacedTables, PacksAndGussetsWideEnoughForTheGap) {
  // A free gap of 70 mm: a pack needs 1.5 × 70 = 105 mm, a gusset 2 × 70 = 140 mm.
  struct Case {
    std::uint8_t kind;
    double l2;
    bool message;
  } cases[] = {{21, 100, true}, {21, 105, false}, {23, 139, true}, {23, 140, false}};
  for (const Case& c : cases) {
    TBuiltUpBar f(c.kind, {5, 12, 7, 4});
    f.dane.Bprzew = c.l2;
    TFixedFastenerRules rules;
    TCheckEngine e(f.state, nullptr, nullptr, &rules);
    e.SetCommonValues();
    EXPECT_EQ(Says(f.state, kTextSpacersTooNarrow), c.message) << int(c.kind) << " " << c.l2;
  }
}

TEST(TimbdesSpacedTables, TooFewFastenersOfAGusset) {
  // Three nails in a row along a gusset are too few; two bolts are enough.
  struct Case {
    std::uint8_t fastener;
    std::int32_t along;
    int count;
    bool message;
  } cases[] = {{0, 3, 3, true}, {2, 2, 2, false}, {0, 4, 4, false}, {2, 1, 1, true}};
  for (const Case& c : cases) {
    TBuiltUpBar f(23, {5, 12, 20, 4});
    f.dane.Bprzew = 400;
    f.dane.RodzLaczP = c.fastener;
    f.dane.N_laczP = c.along;
    f.dane.M_laczP = 1;
    TFixedFastenerRules rules;
    TCheckEngine e(f.state, nullptr, nullptr, &rules);
    e.SetCommonValues();
    EXPECT_EQ(e.Results().FastenerCount, c.count) << int(c.fastener) << " " << c.along;
    EXPECT_EQ(Says(f.state, kTextTooFewSpacerFasteners), c.message) << int(c.fastener) << " " << c.along;
  }
}

TEST(TimbdesSpacedTables, OneRowOfPackFastenersHasNoLeverAgainstTheMoment) {
  // A single row along the bar: Σr² = 0, so the axial fastener force
  // stands at 1.0e10 N with its message instead of a division by zero.
  TBuiltUpBar f(21, {5, 12, 15, 4});
  f.dane.Bprzew = 300;
  f.dane.N_laczP = 1;
  f.dane.M_laczP = 4;
  f.SetAll(0, 0, 4);
  TFixedFastenerRules rules;
  TCheckEngine e(f.state, nullptr, nullptr, &rules);
  e.SetCommonValues();
  EXPECT_EQ(e.Results().SumR2, 0);
  EXPECT_FALSE(Says(f.state, kTextTooFewSpacerFasteners));
  e.CheckAtPoint(1, 2);
  EXPECT_EQ(e.Results().Packs.F1x, 1.0e10);
  EXPECT_TRUE(Says(f.state, kTextTooFewSpacerFasteners));
  EXPECT_TRUE(std::isfinite(e.Results().Packs.Utilisation));
}

TEST(TimbdesSpacedMembers, ASpacedColumnThroughTheEngine) {
  // Two branches 50 × 120 mm of GL24h, 150 mm apart, nailed packs 250 mm
  // wide every l1 = 0.8 m, 4 m long, N −50 kN, long-term load.
  // I1 = 122.5 × 10⁶ mm⁴, A = 120 cm²: iy = √(12250 / 120) = 10.104 cm,
  // λy = 400 / 10.104 = 39.59; λ1 = √12 × 800 / 50 = 55.43, η = 4.0:
  // λy,ef = √(39.59² + 4 × 55.43²) = 117.71. About z: iz = √(1440 / 120) =
  // 3.464 cm, λz = 115.47.
  TBuiltUpBar f(21, {5, 12, 15, 4});
  f.dane.KlasaTrwania = 1;
  f.SetAll(0, -50);
  f.state.MarkerPosition = 0.5;
  f.state.MarkerSide = 1;
  TJointFastenerRules rules;
  TCheckEngine e(f.state, nullptr, nullptr, &rules);
  e.Recompute();
  const TWynikiWym& r = e.Results();
  EXPECT_EQ(r.eta, 4.0);
  EXPECT_NEAR(r.lambda1, 55.43, 0.005);
  const TCompressionBlock& c = r.Compression;
  EXPECT_NEAR(c.iy, 10.104, 0.001);
  EXPECT_NEAR(c.LambdaY, 117.71, 0.005);
  EXPECT_NEAR(c.LambdaZ, 115.47, 0.005);
  // kc from λy,ef: σcrit = π² × 9400 / 117.71² = 6.696, λrel = 1.893, kc = 0.2650.
  EXPECT_NEAR(c.kcy, 0.2650, 0.0001);
  EXPECT_LT(c.kcy, c.kcz);
  EXPECT_NEAR(c.SigmaC, 50.0 / 120 * 10, 1e-9);
  EXPECT_NEAR(c.Utilisation, 4.1667 / r.fc0d / 0.2650, 0.001);

  // The nails: 4 mm is under t / 11 of the 50 mm branches, so 5 mm, and
  // 12 d into the far branch makes L = 60 + 50 = 110 mm. With a1 = 60 and
  // a4 = 25 mm two rows along fit as asked, at ⌊200 / 1⌋ = 200 cut to
  // 20 d = 100 mm; one row across: two nails, too few.
  EXPECT_EQ(f.dane.D_laczP, 5);
  EXPECT_EQ(f.dane.L_laczP, 110);
  EXPECT_EQ(r.SAlong, 100);
  EXPECT_EQ(r.FastenerCount, 2);
  EXPECT_EQ(r.SumR2, 5000);
  EXPECT_EQ(r.HalfAlong, 50);
  EXPECT_EQ(f.state.Status.Hint, kTextTooFewSpacerFasteners);
  EXPECT_FALSE(Says(f.state, kTextBranchSpacing));  // a / h0 − 1 = 3 suits packs

  // The packs: Vd1 = 50 / 60 / 0.2650 = 3.145 kN (λ above 60);
  // T = 3.145 × 800 / 200 = 12.579 kN, M = 12.579 × 0.2 / 2 = 1.2579 kNm;
  // Wp = 250² × 120 / 6 × 0.001 = 1250 cm³: σ = 1.0064 MPa; Ap = 300 cm²:
  // τ = 1.5 × 12.579 / 300 × 10 = 0.6290 MPa; F1 = 12.579 / 2 × 1000 =
  // 6289.7 N; F1x = 50 × 1.2579 / 5000 × 10⁶ = 12579 N.
  const TPacksBlock& p = r.Packs;
  EXPECT_NEAR(p.Vd1, 3.1449, 0.001);
  EXPECT_NEAR(p.a, 200, 1e-9);
  EXPECT_NEAR(p.T, 12.579, 0.005);
  EXPECT_NEAR(p.M, 1.2579, 0.0005);
  EXPECT_NEAR(p.Sigma, 1.0064, 0.0005);
  EXPECT_NEAR(p.Tau, 0.6290, 0.0003);
  EXPECT_NEAR(p.F1, 6289.7, 3);
  EXPECT_NEAR(p.F1x, 12579, 6);
  // Nails add the two ratios. The nail's head is in the branch, its point
  // in the 150 mm pack: a capacity, not the negative penetration a pack
  // thicker than the nail is long would give on the head's side.
  EXPECT_EQ(r.Fastener.T1, 50);
  EXPECT_GT(r.Fastener.Rd, 0);
  EXPECT_GT(r.Axial.Rxd, 0);
  EXPECT_NEAR(p.Utilisation, p.F1 / r.Fastener.Rd + p.F1x / r.Axial.Rxd, 1e-9);
  EXPECT_NEAR(p.FastenerRatio, p.Utilisation, 1e-12);
  EXPECT_EQ(p.Part, 0);
  // The built-up shear of the spaced section: τ1 = 0 without frame shear.
  EXPECT_EQ(r.BuiltUpShear.Tau1, 0);
  EXPECT_GT(r.GoverningUtilisation, 0);
}

}  // namespace
}  // namespace timbdes
