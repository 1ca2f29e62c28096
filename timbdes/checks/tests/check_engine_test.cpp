#include "timbdes/checks/check_engine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <string>
#include <utility>

#include "timbdes/checks/end_offsets.h"
#include "timbdes/checks/tests/checks_fixture.h"

namespace timbdes {

namespace dm = designmodule;
namespace {

using testing::TBarFixture;

TEST(TimbdesCheckTables, KmodAndKdefInFull) {
  const double kmod[5][3] = {{0.6, 0.6, 0.5}, {0.7, 0.7, 0.55}, {0.8, 0.8, 0.65}, {0.9, 0.9, 0.7}, {1.1, 1.1, 0.9}};
  const double kdef[5][3] = {{0.6, 0.8, 2.0}, {0.5, 0.5, 1.5}, {0.25, 0.25, 0.75}, {0, 0, 0.3}, {0, 0, 0}};
  for (int d = 0; d < 5; ++d) {
    for (int s = 1; s <= 3; ++s) {
      EXPECT_DOUBLE_EQ(KmodFactor(d, s), kmod[d][s - 1]) << d << " " << s;
      EXPECT_DOUBLE_EQ(KdefFactor(d, s), kdef[d][s - 1]) << d << " " << s;
    }
  }
  // A combination outside the tables leaves 0.
  EXPECT_EQ(KmodFactor(5, 1), 0);
  EXPECT_EQ(KmodFactor(0, 0), 0);
  EXPECT_EQ(KdefFactor(0, 4), 0);
  EXPECT_DOUBLE_EQ(KdefPermanent(1), 0.6);
  EXPECT_DOUBLE_EQ(KdefPermanent(2), 0.8);
  EXPECT_DOUBLE_EQ(KdefPermanent(3), 2.0);
}

TEST(TimbdesCheckTables, FactorsOfTheCode) {
  // λrel 0.5: k = (1 + 0.25) / 2 = 0.625, kc = 1 / (0.625 + √(0.390625 − 0.25)) = 1.0.
  double k = 0, kc = 0;
  BucklingFactors(0.5, 0.2, k, kc);
  EXPECT_DOUBLE_EQ(k, 0.625);
  EXPECT_NEAR(kc, 1.0, 1e-12);
  // kcrit: 1.56 − 0.75 λ up to 1.4, 1 / λ² above; braced stays 1.
  const double kcrit[][2] = {{0.75, 1.0}, {1.0, 0.81}, {1.4, 0.51}, {2.0, 0.25}};
  for (const auto& c : kcrit) EXPECT_NEAR(KcritOf(c[0], false), c[1], 1e-12) << c[0];
  EXPECT_EQ(KcritOf(2.0, true), 1.0);
  // η of torsion: h/b 2, 10, a square.
  EXPECT_NEAR(TorsionEta(2), 1.36, 1e-12);
  EXPECT_NEAR(TorsionEta(10), 1.07, 1e-12);
  EXPECT_NEAR(TorsionEta(1), 1.61, 1e-12);
  EXPECT_NEAR(TorsionEta(2.5), 1.36 - 0.11 * 0.5, 1e-12);
  EXPECT_NEAR(TorsionEta(0.5), 1.61 + 0.125, 1e-12);  // below 1 continues the first line
  // Shear-deformation coefficients.
  const double eta[][2] = {{1.0, 19.2}, {0.5, 30}, {0.33, 40}, {0.25, 51}, {0.1, 51}};
  for (const auto& c : eta) EXPECT_NEAR(ShearDeflectionCoefficient(c[0]), c[1], 1e-9) << c[0];
}

TEST(TimbdesCheckTables, HoleSymmetry) {
  EXPECT_TRUE(HolesSymmetric({}));
  EXPECT_TRUE(HolesSymmetric({TOtwor{2, 2, 0, 0, 0}}));
  EXPECT_FALSE(HolesSymmetric({TOtwor{2, 2, 0, 2, 0}}));
  EXPECT_TRUE(HolesSymmetric({TOtwor{2, 2, 3, 0, 0}, TOtwor{2, 2, -3, 0, 0}}));
  EXPECT_FALSE(HolesSymmetric({TOtwor{2, 2, 3, 0, 0}, TOtwor{2, 3, -3, 0, 0}}));
  EXPECT_TRUE(HolesSymmetric({TOtwor{2, 2, 3, 1, 0}, TOtwor{2, 2, 3, -1, 0}}));
}

TEST(TimbdesCheckEngine, CommonValuesByClassAndStrengths) {
  struct Case {
    const char* timber;
    double betaC, kn;
  } cases[] = {{"GL28h", 0.1, 6.5}, {"C24", 0.2, 5.0}};
  for (const Case& c : cases) {
    TBarFixture f(4, 200, 100, 0, c.timber);
    f.dane.KlasaTrwania = 4;
    f.dane.KlasaUzytkowania = 3;
    f.dane.KlasaTrwaniaZm = 3;
    TCheckEngine e(f.state);
    e.SetCommonValues();
    const TWynikiWym& r = e.Results();
    EXPECT_EQ(r.BetaC, c.betaC) << c.timber;
    EXPECT_EQ(r.kn, c.kn) << c.timber;
    // Class 4 in service class 3: kmod 0.9, fm,d = 24 × 0.9 / 1.3 = 16.62.
    EXPECT_DOUBLE_EQ(r.Kmod, 0.9);
    EXPECT_NEAR(r.fmd, 16.615, 0.001);
    EXPECT_DOUBLE_EQ(r.Kdef, 0.3);
    EXPECT_DOUBLE_EQ(r.KdefS, 2.0);
    EXPECT_EQ(r.km, 0.7);
    EXPECT_EQ(r.LambdaLimit, 150);
  }
}

TEST(TimbdesCheckEngine, LateralTorsionalSpanByCaseAndLoadPosition) {
  // Case 4 (0.6), ELom 3 m, end sections 200 mm high: 0.6 × 3000 + 200 + 200
  // = 2200 mm with the load on top; 1800 − 100 − 100 = 1600 mm below.
  TBarFixture f(4, 200, 100);
  f.dane.ZwichrzPrzypadek = 4;
  f.dane.Lw = 3;
  TCheckEngine e(f.state);
  f.dane.ZwichrzMiejsce = 0;
  e.SetCommonValues();
  EXPECT_NEAR(e.Results().ld, 2200, 1e-9);
  f.dane.ZwichrzMiejsce = 2;
  e.SetCommonValues();
  EXPECT_NEAR(e.Results().ld, 1600, 1e-9);
  f.dane.ZwichrzMiejsce = 1;
  e.SetCommonValues();
  EXPECT_NEAR(e.Results().ld, 1800, 1e-9);
}

TEST(TimbdesCheckEngine, DeflectionLimitAndShearFactor) {
  struct Case {
    int item;
    bool renovated;
    double lsgu, ugr;
  } cases[] = {{3, false, 6, 24}, {3, true, 6, 36}, {0, false, 6, std::numeric_limits<double>::infinity()}};
  for (const Case& c : cases) {
    TBarFixture f(6, 200, 100);
    f.dane.GranicaSGU = c.item;
    f.dane.Remont = c.renovated;
    f.dane.Lsgu = c.lsgu;
    TCheckEngine e(f.state);
    e.SetCommonValues();
    EXPECT_DOUBLE_EQ(e.Results().Deflection.ugr, c.ugr) << c.item;
  }
  // A 200 mm rectangle on a 3 m bar: 3000 / 200 = 15 < 20, kz = 1 + 19.2 ×
  // (200 / 3000)² = 1.0853; on a 5 m bar (25) kz stays 1.
  TBarFixture shortBar(3, 200, 100);
  shortBar.dane.Lsgu = 3;
  TCheckEngine e(shortBar.state);
  e.SetCommonValues();
  EXPECT_NEAR(e.Results().Deflection.kz, 1.0853, 1e-4);
  TBarFixture longBar(5, 200, 100);
  TCheckEngine e5(longBar.state);
  e5.SetCommonValues();
  EXPECT_EQ(e5.Results().Deflection.kz, 1);
}

TEST(TimbdesCheckEngine, ShearStressOfARectangle) {
  // 100 × 200 mm (b × h) under Vz = 20 kN: A = 200 cm², τ = 1.5 × 20 / 200 × 10 = 1.5 MPa.
  TBarFixture f(4, 200, 100);
  f.SetAll(0, 0, 20);
  TCheckEngine e(f.state);
  e.SetCommonValues();
  e.CheckAtPoint(1, 2);
  const TShearBlock& s = e.Results().Shear;
  EXPECT_NEAR(s.Forces.Vz, 20, 1e-9);
  EXPECT_NEAR(s.A, 200, 1e-9);
  EXPECT_NEAR(s.TauZ, 1.5, 1e-9);
  EXPECT_NEAR(s.Tau, 1.5, 1e-9);
  EXPECT_NEAR(s.Utilisation, 1.5 / e.Results().fvd, 1e-9);
  // Without a torsional moment torsion with shear is (τy² + τz²) / fv,d².
  EXPECT_NEAR(e.Results().Torsion.Utilisation, 1.5 * 1.5 / (e.Results().fvd * e.Results().fvd), 1e-9);
  EXPECT_NEAR(e.Results().Torsion.Eta, 1.36, 1e-12);
}

TEST(TimbdesCheckEngine, TorsionOfARectangleAndOfACircle) {
  // Mtor 1 kNm on 100 × 200: τtor = 3 × 1 × 1.36 / (100² × 200) × 10⁶ = 2.04 MPa.
  TBarFixture f(4, 200, 100);
  f.SetAll(0);
  f.dane.Mtor = 1;
  TCheckEngine e(f.state);
  e.SetCommonValues();
  e.CheckAtPoint(1, 2);
  EXPECT_NEAR(e.Results().Torsion.TauTor, 2.04, 1e-9);
  EXPECT_NEAR(e.Results().Torsion.Utilisation, 2.04 / e.Results().fvd, 1e-9);

  auto round = std::make_unique<dm::TPrzekroj>();
  auto p = std::make_unique<dm::TProfilR>();
  p->Height = 200;
  p->Web = 100;
  p->Material = f.material.get();
  p->CalcProperties();
  round->Material = f.material.get();
  round->Profiles.Add(std::move(p));
  round->ComputeProperties(false, false);
  f.task.Przekroje.Add(std::move(round));
  f.Bar().SectionA = f.Bar().SectionB = 1;
  e.SetCommonValues();
  e.CheckAtPoint(1, 2);
  EXPECT_DOUBLE_EQ(e.Results().Torsion.Eta, 1.7);
}

TEST(TimbdesCheckEngine, TinyCompressionCountsAsNoneInBendingWithTension) {
  // Pure bending with N −0.000005 kN keeps the bending-with-tension value;
  // N −0.001 kN makes it 0.
  for (double n : {-0.000005, -0.001}) {
    TBarFixture f(4, 200, 100);
    f.SetAll(10, n);
    TCheckEngine e(f.state);
    e.SetCommonValues();
    e.CheckAtPoint(1, 2);
    const TBendingTensionBlock& b = e.Results().BendingTension;
    // M = 10 × 4² / 8 = 20 kNm, Wy = 10 × 20² / 6 = 666.7 cm³, σ = 30 MPa.
    EXPECT_NEAR(b.SigmaMy, 30, 1e-9);
    if (n > -0.00001) {
      EXPECT_NEAR(b.Utilisation2, 30 / e.Results().fmd, 1e-9);
    } else {
      EXPECT_EQ(b.Utilisation2, 0);
    }
  }
}

TEST(TimbdesCheckEngine, AxialChecksOfASimpleColumn) {
  // N = −50 kN on 100 × 200, lengths 3 m in the plane and 4 m out of it:
  // iz = 100 / √12 mm, λz = 4000 / 28.87 = 138.6, σcrit = π² 9400 / λz².
  TBarFixture f(4, 200, 100);
  f.SetAll(0, -50);
  f.dane.SposobNaDlug = 1;
  f.dane.Mi = 1;
  f.dane.Lwo = 3;
  f.dane.Mi_ = 1;
  f.dane.Lwo_ = 4;
  TCheckEngine e(f.state);
  e.SetCommonValues();
  e.CheckAtPoint(1, 2);
  const TWynikiWym& r = e.Results();
  EXPECT_EQ(r.Tension.Utilisation, 0);
  const TCompressionBlock& c = r.Compression;
  EXPECT_NEAR(c.lcy, 3, 1e-12);
  EXPECT_NEAR(c.lcz, 4, 1e-12);
  const double lz = 4000 / (100 / std::sqrt(12.0));
  EXPECT_NEAR(c.LambdaZ, lz, 1e-6);
  const double rel = std::sqrt(24 / (std::numbers::pi * std::numbers::pi * 9400 / (lz * lz)));
  EXPECT_NEAR(c.LambdaRelZ, rel, 1e-9);
  double k = 0, kc = 0;
  BucklingFactors(rel, 0.1, k, kc);
  EXPECT_NEAR(c.kcz, kc, 1e-12);
  EXPECT_NEAR(c.SigmaC, 2.5, 1e-12);  // 50 / 200 × 10
  EXPECT_NEAR(c.Utilisation, 2.5 / r.fc0d / kc, 1e-9);
  EXPECT_NEAR(r.CompressionBending.Utilisation2, 2.5 / (c.kcz * r.fc0d), 1e-9);

  // The section turned by 90°: the in-plane length becomes lc,z.
  f.task.Przekroje.GetItem(0)->Profiles.GetItem(0)->Angle = 90;
  f.task.Przekroje.GetItem(0)->ComputeProperties(false, false);
  f.state.MarkerPosition = 0.5;
  e.Recompute();
  EXPECT_NEAR(e.Results().Compression.lcz, 3, 1e-12);
  EXPECT_NEAR(e.Results().Compression.lcy, 4, 1e-12);

  // Lengths from the mechanics take framecalc's factor in the plane; the
  // factor out of it is always the form's.
  TBarFixture g(4, 200, 100);
  g.SetAll(0, -50);
  g.dane.SposobNaDlug = 0;
  g.dane.Mi = 5;
  g.dane.Lwo = 3;
  g.dane.Mi_ = 0.5;
  g.state.BucklingFactor = 2;
  TCheckEngine eg(g.state);
  eg.Recompute();
  EXPECT_NEAR(eg.Results().Compression.lcy, 6, 1e-12);
  EXPECT_NEAR(eg.Results().Compression.lcz, 2, 1e-12);
}

TEST(TimbdesCheckEngine, NetAreaOfCompressionByHoles) {
  // A 200 cm² section, weakening at 2 m: symmetric holes of 20 % keep A,
  // of 30 % give (A − Aot) × 4/3; a hole at a corner gives A − Aot.
  struct Case {
    std::vector<TOtwor> holes;
    double ad;
  } cases[] = {
      {{TOtwor{4, 10, 0, 0, 0}}, 200},                              // 40 cm², 20 %
      {{TOtwor{6, 10, 0, 0, 0}}, (200 - 60) * 4.0 / 3},             // 60 cm², 30 %
      {{TOtwor{2, 4, 4, 8, 0}}, 192},                               // at the top right corner
  };
  for (const Case& c : cases) {
    TBarFixture f(4, 200, 100);
    f.SetAll(0, -10);
    f.dane.PolozeniaOslab = {2.0};
    f.dane.Oslabienia = c.holes;
    TCheckEngine e(f.state);
    e.SetCommonValues();
    e.CheckAtPoint(1, 2);
    EXPECT_NEAR(e.Results().Compression.Ad, c.ad, 1e-9);
  }
}

TEST(TimbdesCheckEngine, NotchFactorRangeAtBothEnds) {
  // Notches of 100 + 200 mm at both ends of a 4 m beam whose moment makes
  // My negative, so the lower edge (the default) is the notched one: the
  // range from end A excludes 0.3 m, that from end B includes it.
  TBarFixture f(4, 200, 100);
  f.SetAll(10);
  f.dane.PodciecieA = f.dane.PodciecieB = 1;
  f.dane.HeA = f.dane.HeB = 150;
  f.dane.PodXA = f.dane.PodXB = 100;
  f.dane.IA = f.dane.IB = 200;
  TCheckEngine e(f.state);
  e.SetCommonValues();
  // The checks take the depth over the notch; the section's own stays for the report.
  EXPECT_EQ(e.Results().hA, 150);
  EXPECT_EQ(e.Results().SectionHA, 200);
  EXPECT_EQ(e.Results().SectionHB, 200);
  TShearBlock b;
  const dm::TWynikiPreta& res = *f.Bar().TaskResults;
  e.ShearCheck(res, 0, 0, 0.3, e.Results(), b);
  EXPECT_EQ(b.kv0, 1);
  e.ShearCheck(res, 0, 0, 3.7, e.Results(), b);
  EXPECT_NE(b.kv0, 1);
  EXPECT_LE(b.kv, 1);
  EXPECT_EQ(b.NotchB, 1);
  // α = 150 / 200 = 0.75, i = 200 / 50 = 4, h = 200, x = 100: kn (1 + 1.1 ×
  // 4^1.5 / √200) / (√200 (√(0.75 × 0.25) + 0.8 × 0.5 × √(1/0.75 − 0.5625))).
  const double kv0 = 6.5 * (1 + 1.1 * 8 / std::sqrt(200.0)) /
                     (std::sqrt(200.0) * (std::sqrt(0.75 * 0.25) + 0.4 * std::sqrt(1 / 0.75 - 0.5625)));
  EXPECT_NEAR(b.kv0, kv0, 1e-12);
  // At the same distance from end A the notch counts as well.
  e.ShearCheck(res, 0, 0, 0.29, e.Results(), b);
  EXPECT_NEAR(b.kv0, kv0, 1e-12);
  // The moment the other way round tensions the upper edge: no reduction.
  f.SetAll(-10);
  e.ShearCheck(res, 0, 0, 3.7, e.Results(), b);
  EXPECT_EQ(b.NotchB, 0);
  EXPECT_EQ(b.kv0, 1);
}

TEST(TimbdesCheckEngine, ExtremesScanBetweenTheOffsetsAndDeflectionOverTheWholeBar) {
  // Tension rising along a 4 m bar is worst at L − offset B = 3.5 m; the
  // deflection of a deflection polynomial rising to the end is worst at 4 m.
  TBarFixture f(4, 200, 100);
  f.SetAll(0);
  dm::TWynikiPreta& model = *f.Bar().TaskResults;
  model.Intervals[0].B[1] = 10;
  model.Intervals[0].B[2] = 5;  // N = 10 + 10 x
  f.Bar().CurrentResults->Intervals[0].A[1] = 0.01 * f.Bar().EJ;  // w = 0.01 x
  f.dane.OdWezlaA = 0.5;
  f.dane.OdWezlaB = 0.5;
  f.state.Ekstremalne = true;
  TCheckEngine e(f.state);
  e.Recompute();
  const TWynikiWym& r = e.Results();
  EXPECT_NEAR(r.Tension.Forces.X, 3.5, 1e-12);
  EXPECT_NEAR(r.Tension.Forces.N, 45, 1e-9);
  EXPECT_NEAR(r.Deflection.Forces.X, 4, 1e-12);
  // 0.04 m, all of it variable: × (1 + kdef 0.6) = 64 mm.
  EXPECT_NEAR(r.Deflection.u, 64, 1e-9);
  EXPECT_EQ(r.GoverningKind, kDeflection);
  EXPECT_EQ(e.GoverningText(), "SGU");
}

TEST(TimbdesCheckEngine, OffsetsThatLeaveNothingOfTheBarAreNeverCheckedBeyondIt) {
  // A 6 m span under 13.34 kN/m, offset A 7 m: no scan may run past end B
  // (there the span's moment formula gives twice the real extreme).
  for (const auto& [a, b] : {std::pair{7.0, 0.0}, {3.0, 3.0}, {0.0, 6.0}, {2.0, 5.0}}) {
    for (const bool komb : {false, true}) {
      TBarFixture f(6, 200, 100);
      TBarFixture::SetSpan(*f.Bar().TaskResults, 6, 13.34);
      TBarFixture::SetSpan(*f.Bar().CurrentResults, 6, 10);
      f.dane.OdWezlaA = a;
      f.dane.OdWezlaB = b;
      f.state.Ekstremalne = true;
      f.state.Komb = komb;
      TCheckEngine e(f.state);
      e.Recompute();
      SCOPED_TRACE(std::to_string(a) + " " + std::to_string(b) + (komb ? " komb" : ""));
      const TWynikiWym& r = e.Results();
      EXPECT_TRUE(e.NothingChecked());
      for (int kind = kTension; kind <= kPacks; ++kind) EXPECT_EQ(HeldUtilisation(r, kind), 0) << kind;
      EXPECT_EQ(r.BendingStability.Forces.X, 0);
      EXPECT_NE(f.state.Status.Hint.find(kTextNoRangeToCheck), std::string::npos);
    }
  }
  // A stretch of 0.1 mm is still scanned, and at its only point.
  TBarFixture f(6, 200, 100);
  TBarFixture::SetSpan(*f.Bar().TaskResults, 6, 13.34);
  f.dane.OdWezlaA = 2.9999;
  f.dane.OdWezlaB = 3.0;
  f.state.Ekstremalne = true;
  TCheckEngine e(f.state);
  e.Recompute();
  EXPECT_FALSE(e.NothingChecked());
  EXPECT_GT(e.Results().BendingStability.Utilisation, 0);
  EXPECT_NEAR(e.Results().BendingStability.Forces.X, 3, 1e-3);
  EXPECT_TRUE(f.state.Status.Hint.find(kTextNoRangeToCheck) == std::string::npos);
}

TEST(TimbdesEndOffsets, RefusedWhenTogetherTheyReachTheBarsLength) {
  struct Case {
    double Offset, Other, L;
    const char* Refusal;
  };
  const Case cases[] = {
      {7, 0, 6, "Wartość poza zakresem <0;6000)"},
      {6, 0, 6, "Wartość poza zakresem <0;6000)"},
      {3.5, 2.5, 6, "Wartość poza zakresem <0;3500)"},
      {5.999995, 0, 6, "Wartość poza zakresem <0;6000)"},  // within 10^-5 m
      {1, 7, 6, "Wartość poza zakresem <0;0)"},
      {5.9, 0, 6, ""},
      {0, 5.99, 6, ""},
      {0, 0, 0.5, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(EndOffsetRefusal(c.Offset, c.Other, c.L), c.Refusal) << c.Offset << " " << c.Other;
    EXPECT_EQ(OffsetsLeaveRange(c.Offset, c.Other, c.L), std::string(c.Refusal).empty());
  }
  EXPECT_FALSE(OffsetsLeaveRange(std::nan(""), 0, 6));
}

TEST(TimbdesCheckEngine, TaperedBarIsCheckedAtTheWholeBarsPositions) {
  // A bar tapering from 200 to 300 mm, analysed in two pieces of 2 m: the
  // kernel evaluates the second piece at its own x = 0 for the bar's 2 m,
  // and the checks must still work at 2 m: N = 30 kN of that piece on the
  // section of 250 × 100 mm, σ = 30 / 250 × 10 = 1.2 MPa.
  TBarFixture f(4, 200, 100, 300);
  f.SetAll(0);
  f.task.PiecesPerTaperedBar = 2;
  f.Bar().FirstPiece = 1;
  for (double n : {10.0, 30.0}) {
    auto piece = std::make_unique<dm::TPret>();
    piece->L = 2;
    piece->SectionA = 0;
    piece->SectionB = 1;
    TBarFixture::SetSpan(*piece->TaskResults, 2, 0, n);
    f.task.AddPret(std::move(piece));
  }
  f.dane.OdWezlaA = f.dane.OdWezlaB = 0;
  f.state.Ekstremalne = true;
  f.state.Pages = TPageTags{};
  f.state.Pages.Osiowa = 6;
  TCheckEngine e(f.state);
  e.Recompute();
  const TTensionBlock& t = e.Results().Tension;
  EXPECT_NEAR(t.Forces.X, 2, 1e-12);
  EXPECT_NEAR(t.Forces.N, 30, 1e-12);
  EXPECT_NEAR(t.An, 250, 1e-9);
  EXPECT_NEAR(t.SigmaT, 1.2, 1e-12);
}

TEST(TimbdesCheckEngine, DeflectionMeasuredFromTheChord) {
  // The bar turned rigidly, w = 0.01 x: 40 mm at its end, nothing from the
  // chord through its ends.
  for (bool chord : {false, true}) {
    TBarFixture f(4, 200, 100);
    f.SetAll(0);
    f.Bar().CurrentResults->W[1] = 0.01;
    f.dane.SGUOdCieciwy = chord;
    f.dane.KlasaTrwaniaZm = 4;  // kdef 0
    f.state.MarkerPosition = 1;
    TCheckEngine e(f.state);
    e.Recompute();
    const TDeflectionBlock& d = e.Results().Deflection;
    EXPECT_NEAR(d.ChordB, chord ? 0.04 : 0, 1e-12);
    EXPECT_NEAR(std::fabs(d.uzfin), chord ? 0 : 40, 1e-9);
  }
}

TEST(TimbdesCheckEngine, DeflectionWithCreep) {
  // 5 q L⁴ / 384 EJ under the whole load, the permanent part zero: uz,fin =
  // uz × (1 + kdef); the variable class 2 in service class 1: kdef 0.25.
  TBarFixture f(6, 200, 100);
  f.SetAll(2);
  f.dane.KlasaTrwaniaZm = 2;
  f.dane.GranicaSGU = 3;
  f.dane.Lsgu = 6;
  TCheckEngine e(f.state);
  e.SetCommonValues();
  e.CheckAtPoint(1, 3);
  const TDeflectionBlock& d = e.Results().Deflection;
  const double w = 5.0 * 2 * 6 * 6 * 6 * 6 / 384 / f.Bar().EJ * 1000;
  EXPECT_NEAR(std::fabs(d.uzz), w, 1e-9);
  EXPECT_NEAR(std::fabs(d.uzfin), w * 1.25, 1e-9);
  EXPECT_EQ(d.uys, 0);
  EXPECT_NEAR(d.Utilisation, w * 1.25 / 24, 1e-9);
}

TEST(TimbdesCheckEngine, GoverningKeepsTheEarlierOfEqualUtilisations) {
  TBarFixture f(4, 200, 100);
  TCheckEngine e(f.state);
  TWynikiWym& r = e.MutableResults();
  r.Compression.Utilisation = 0.5;
  r.BendingStability.Utilisation = 0.5;
  r.Deflection.Utilisation = 0.4;
  e.SelectGoverning();
  EXPECT_EQ(r.GoverningKind, kCompression);
  EXPECT_EQ(e.GoverningText(), "Ściskanie");
  r.Deflection.Utilisation = 0.6;
  e.SelectGoverning();
  EXPECT_EQ(r.GoverningKind, kDeflection);
  // A page that does not apply takes no part.
  f.state.Pages.SGU = -1;
  e.SelectGoverning();
  EXPECT_EQ(r.GoverningKind, kCompression);
}

TEST(TimbdesCheckEngine, GoverningCombinationByTheSearchOrder) {
  TWynikiWym r;
  const dm::TLoadSetPair fallback{1, 0};
  // Nothing above 0: the pair the task had.
  EXPECT_EQ(GoverningCombination(r, fallback), fallback);
  // Compression and deflection as bad as each other: compression comes
  // first and keeps it; a worse shear later takes over.
  r.Compression.Utilisation = 0.7;
  r.Compression.Forces.GroupSets = {2, 0};
  r.Deflection.Utilisation = 0.7;
  r.Deflection.Forces.GroupSets = {4, 0};
  EXPECT_EQ(GoverningCombination(r, fallback), (dm::TLoadSetPair{2, 0}));
  r.Shear.Utilisation = 0.8;
  r.Shear.Forces.GroupSets = {8, 2};
  EXPECT_EQ(GoverningCombination(r, fallback), (dm::TLoadSetPair{8, 2}));
  // Tension starts the search: equal values after it do not replace it.
  r.Tension.Utilisation = 0.8;
  r.Tension.Forces.GroupSets = {16, 0};
  EXPECT_EQ(GoverningCombination(r, fallback), (dm::TLoadSetPair{16, 0}));
}

TEST(TimbdesCheckEngine, StatusBarListsEachMessageOnce) {
  dm::TStatusBarModel bar;
  bar.SetStatusText("Zbyt duża smukłość pręta !");
  bar.SetStatusText("Zbyt mała szerokość przewiązek !");
  bar.SetStatusText("Zbyt duża smukłość pręta !");
  EXPECT_EQ(bar.Panel1, "Zbyt duża smukłość pręta !");
  EXPECT_EQ(bar.Hint, "Zbyt duża smukłość pręta !\n\rZbyt mała szerokość przewiązek !");
}

// framecalc for the combination search: each pair poked gives results
// scaled by the pair's first set.
class FakeHost final : public dm::TCombinationHost {
 public:
  explicit FakeHost(TBarFixture& f) : f_(f) {}
  bool PokeActiveGroups(const dm::TLoadSetPair& pair) override {
    Log.push_back("poke " + std::to_string(pair.First) + " " + std::to_string(pair.Second));
    poked_ = pair;
    return Refuse != pair.First;
  }
  bool FetchModel() override {
    Log.push_back("fetch");
    f_.task.ActiveGroups = poked_.First;
    f_.task.SecondGroups = poked_.Second;
    const double n = Tension(poked_.First);
    f_.SetAll(0, n);
    return true;
  }
  void PostModelChanged(std::intptr_t lParam) override { Log.push_back("post " + std::to_string(lParam)); }

  // The tension of a set: 10 kN per group, 20 for group C.
  static double Tension(std::uint32_t set) {
    double n = 0;
    for (int k = 1; k < 27; ++k) {
      if (set >> k & 1) n += k == 3 ? 20 : 10;
    }
    return n;
  }
  std::vector<std::string> Log;
  std::uint32_t Refuse = 0;

 private:
  TBarFixture& f_;
  dm::TLoadSetPair poked_;
};

TEST(TimbdesCheckEngine, CombinationsPokeEachPairAndTheGoverningOneLast) {
  TBarFixture f(4, 200, 100);
  f.SetAll(0);
  // A: 10 kN, A+B: 20 kN, C: 20 kN, B alone refused by framecalc. A later
  // combination as bad as the kept one replaces it; between the checks the
  // earlier in the order keeps a tie (bending with tension equals tension).
  f.state.CombinationList = {{2, 0}, {6, 2}, {8, 0}, {4, 0}};
  f.state.Komb = true;
  FakeHost host(f);
  host.Refuse = 4;
  TCheckEngine e(f.state, &host);
  e.Recompute();
  const std::vector<std::string> expected = {"poke 2 0", "fetch",    "poke 6 2", "fetch", "poke 8 0",
                                             "fetch",    "poke 4 0", "poke 8 0", "fetch", "post 2048"};
  EXPECT_EQ(host.Log, expected);
  const TWynikiWym& r = e.Results();
  EXPECT_NEAR(r.Tension.Forces.N, 20, 1e-12);
  EXPECT_EQ(r.Tension.Forces.GroupSets[0], 8u);
  EXPECT_EQ(r.Tension.Forces.GroupSets[1], 0u);
  EXPECT_DOUBLE_EQ(r.BendingTension.Utilisation2, r.Tension.Utilisation);
  EXPECT_EQ(r.GoverningKind, kTension);
  EXPECT_EQ(e.GoverningForces().GroupSets[0], 8u);
}

// A combination search that got no combination's results (none listed,
// or framecalc refusing every pair) checked nothing: its zeros are not
// passed off as a verdict, and framecalc goes back to the task's own
// load state; the next search with results checks again.
TEST(TimbdesCheckEngine, ASearchWithoutCombinationResultsChecksNothing) {
  const struct {
    const char* what;
    std::vector<dm::TLoadSetPair> list;
    std::uint32_t refuse;
  } cases[] = {{"no combination", {}, 0}, {"framecalc refuses them", {{4, 0}}, 4}};
  for (const auto& c : cases) {
    TBarFixture f(4, 200, 100);
    f.SetAll(0, 30);
    f.task.ActiveGroups = 2;
    f.task.SecondGroups = 0;
    f.state.CombinationList = c.list;
    f.state.Komb = true;
    FakeHost host(f);
    host.Refuse = c.refuse;
    TCheckEngine e(f.state, &host);
    e.Recompute();
    EXPECT_TRUE(e.NothingChecked()) << c.what;
    EXPECT_EQ(e.Results().GoverningUtilisation, 0) << c.what;
    EXPECT_NE(f.state.Status.Hint.find(designmodule::kTextNoCombinationResults), std::string::npos) << c.what;
    ASSERT_GE(host.Log.size(), 3u) << c.what;
    EXPECT_EQ(std::vector<std::string>(host.Log.end() - 3, host.Log.end()),
              (std::vector<std::string>{"poke 2 0", "fetch", "post 2048"}))
        << c.what;
    f.state.CombinationList = {{2, 0}};
    host.Refuse = 0;
    e.Recompute();
    EXPECT_FALSE(e.NothingChecked()) << c.what;
    EXPECT_GT(e.Results().GoverningUtilisation, 0) << c.what;
    EXPECT_EQ(f.state.Status.Hint.find(designmodule::kTextNoCombinationResults), std::string::npos) << c.what;
  }
}

TEST(TimbdesCheckEngine, RecomputeWithinARecomputeDoesNothing) {
  // A joint whose check calls the recompute again: nothing changes.
  TBarFixture f(4, 200, 100);
  f.SetAll(10);
  f.dane.WezelA = std::make_unique<TPolacz0>(1);
  f.state.Pages.WezelA = 11;
  struct Joints final : TJointChecks {
    TCheckEngine* Engine = nullptr;
    int Checks = 0;
    bool JointKindAllowed(const TDesignState&, const TPolacz0&) override { return false; }
    void BindToBar(TDesignState&, TPolacz0&) override {}
    void SetForces(TPolacz0&, const TSilyPunktu&) override {}
    void Calculate(TDesignState&, TPolacz0&) override {}
    double Check(TDesignState&, TPolacz0&) override {
      ++Checks;
      Engine->Recompute();
      return 0.25;
    }
  } joints;
  f.state.JointKindItemA = 3;
  TCheckEngine e(f.state, nullptr, &joints);
  joints.Engine = &e;
  e.Recompute();
  EXPECT_EQ(joints.Checks, 1);
  EXPECT_FALSE(e.Busy());
  EXPECT_EQ(e.Results().JointA.Utilisation, 0.25);
  // The joint that no longer fits was replaced by an empty one.
  EXPECT_EQ(f.state.JointKindItemA, 0);
  ASSERT_TRUE(f.dane.WezelA);
  EXPECT_EQ(f.dane.WezelA->EndA, 1);
}

}  // namespace
}  // namespace timbdes
