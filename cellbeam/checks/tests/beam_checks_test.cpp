#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>

#include "cellbeam/checks/tests/beam_fixture.h"

namespace cellbeam {
namespace {

using testing::TBeamFixture;

TEST(CastellatedChecks, CheckFunctionsByHand) {
  // q 20 kN/m on 10 m, and the same 20 kN/m as a distributed load of group
  // A (working factor 1) for the web post. At x = 2.5: V = 100 − 50 = 50 kN,
  // M = 20 · 2.5 · 7.5 / 2 = 187.5 kNm, N = 0; φL = 1 (restrained row).
  TBeamFixture f;
  f.SetAll(20);
  designmodule::TObciazenie q;
  q.Kind = 1;
  q.Value1 = 0;
  q.Value2 = 10;
  q.Flag1 = 'A';
  q.Value3 = q.Value4 = 20;
  f.Bar().Loads.push_back(q);
  TBeamChecks checks(f.state);
  checks.PrepareSection();
  TWynikiBelki& r = checks.MutableResults();

  // Full section: σ = 187.5 · 1000 / 933.33 = 200.893, τ = 50 · 1000 /
  // (7.1 · 450) = 15.649, σz = √(σ² + 3τ²) = 202.713.
  EXPECT_NEAR(checks.FullSectionAt(r, 2.5, -1), 202.7132, 1e-4);
  EXPECT_NEAR(r.Checks[kCheckFullSection].Sigma, 200.8929, 1e-4);
  // Shear: λp rel = √(215/215) · (450/7.1) · 0.8 / 56 = 0.905 → φpv = 1.
  EXPECT_NEAR(checks.ShearAt(r, 2.5, -1), 15.6495, 1e-4);
  // Tee: σM = 187.5 · 10⁴ / (21 · 380) = 234.962, σV = 50 · 450 / 12 / 30 =
  // 62.5, τ = 25 · 10 / 5.325 = 46.948: √(297.462² + 3 · 46.948²) = 308.377.
  EXPECT_NEAR(checks.ChordAt(r, 2.5, -1), 308.3769, 1e-4);
  EXPECT_NEAR(r.Checks[kCheckChord].Sigma, 297.4624, 1e-4);
  // Web post: q on a pitch = 20 · 450 · 0.001 = 9 kN, Vh = (100 + 9) / 2 ·
  // 450 / 380 = 64.539, σ = 4.5 · 10 / 21.3 + 64.539 · 150 / 106.5 =
  // 93.013, τ = 645.39 / 21.3 = 30.300: 106.798.
  EXPECT_NEAR(checks.PitchLoadAt(2.5), 9, 1e-12);
  EXPECT_NEAR(checks.WebPostAt(r, 2.5, -1), 106.7979, 1e-4);
  // The block keeps the load and the shear it took, for the report.
  EXPECT_NEAR(r.Checks[kCheckWebPost].Q, 9, 1e-12);
  EXPECT_NEAR(r.Checks[kCheckWebPost].Vh, 64.5395, 1e-4);
  // Post weld of a beam that is not raised, at the support (V = 100):
  // σw = 0, τw = 100 · 478.875 / 21000 / 7.1 · 300 = 96.353, value τw / 0.6.
  EXPECT_NEAR(checks.WeldAt(r, 0, -1), 160.5885, 1e-4);
  EXPECT_EQ(r.Checks[kCheckWeld].Sigma, 0);
  EXPECT_NEAR(r.Checks[kCheckWeld].Tau, 96.3531, 1e-4);
}

TEST(CastellatedChecks, RaisedBeamWeldTakesTheEccentricPost) {
  // Raised by 100 mm: Vh = 100 · 450 / 380 = 118.42 kN, Mw = Vh · 100 / 2 ·
  // 0.001 = 5.921 kNm, σw = 5921 / 26.625 = 222.38,
  // τw = 1184.2 / 10.65 = 111.19.
  TBeamFixture f(10, 100);
  f.SetAll(20);
  TBeamChecks checks(f.state);
  checks.PrepareSection();
  TWynikiBelki& r = checks.MutableResults();
  const double vh = 100 * 450 / 380.0;
  const double sigma = vh * 100 / 2 * 0.001 * 1000 / 26.625, tau = vh * 10 / 10.65;
  EXPECT_NEAR(checks.WeldAt(r, 0, -1), std::sqrt(sigma * sigma + (tau / 0.6) * (tau / 0.6)), 1e-9);
  EXPECT_NEAR(r.Checks[kCheckWeld].Sigma, 222.38, 0.01);
  EXPECT_NEAR(r.Checks[kCheckWeld].Tau, 111.19, 0.01);
}

TEST(CastellatedChecks, MarkerInsideAnEndOffsetEmptiesTheResults) {
  TBeamFixture f;
  f.SetAll(20);
  f.dane.OffsetA = 1.0;
  f.state.MarkerPosition = 0.05;  // 0.5 m, inside the first metre
  TBeamChecks checks(f.state);
  checks.PrepareSection();
  checks.Recompute();
  EXPECT_FALSE(checks.Display().MarkerInRange);
  EXPECT_EQ(checks.Display().Governing, -1);
  EXPECT_EQ(checks.Results().ForceIndex, -1);
  for (int k = 0; k < kCheckCount; ++k) {
    EXPECT_EQ(checks.Results().Checks[static_cast<std::size_t>(k)].Value, 0) << k;
    EXPECT_EQ(checks.Display().Colours[static_cast<std::size_t>(k)], TRelationColour::ButtonFace) << k;
  }
  // The next change recomputes again.
  f.state.MarkerPosition = 0.5;
  checks.Recompute();
  EXPECT_TRUE(checks.Display().MarkerInRange);
  EXPECT_GT(checks.Results().Checks[kCheckFullSection].Value, 0);
}

// Offsets from the nodes that meet or pass each other leave no beam: in no
// mode is a check shown, so nothing passes unchecked.
TEST(CastellatedChecks, OffsetsLeavingNoBeamShowNoCheck) {
  const struct {
    double a, b;
    bool ekstremalne;
  } cases[] = {{11, 0, true}, {11, 0, false}, {5, 5, true}, {0, 10, true}};
  for (const auto& c : cases) {
    TBeamFixture f;
    f.SetAll(20);
    f.dane.OffsetA = c.a;
    f.dane.OffsetB = c.b;
    f.state.Ekstremalne = c.ekstremalne;
    TBeamChecks checks(f.state);
    checks.PrepareSection();
    checks.Recompute();
    EXPECT_TRUE(checks.Display().NothingToCheck) << c.a << " " << c.b;
    EXPECT_EQ(checks.Display().Governing, -1) << c.a << " " << c.b;
    for (int k = 0; k < kCheckCount; ++k) {
      EXPECT_EQ(checks.Display().Ratios[static_cast<std::size_t>(k)], 0) << k;
      EXPECT_EQ(checks.Display().Colours[static_cast<std::size_t>(k)], TRelationColour::ButtonFace) << k;
    }
    EXPECT_EQ(f.state.Status.Panel1, kTextOffsetsPastBar);
  }
  TBeamFixture f;
  f.SetAll(20);
  f.dane.OffsetA = 4.99;
  f.dane.OffsetB = 5;
  f.state.Ekstremalne = true;
  TBeamChecks checks(f.state);
  checks.PrepareSection();
  checks.Recompute();
  EXPECT_FALSE(checks.Display().NothingToCheck);
  EXPECT_GE(checks.Display().Governing, 0);
}

TEST(CastellatedChecks, SupportForcesOnTheEndEntries) {
  // q 20 kN/m on 10 m: V(0) = +100, so FA = −V(0) = −100 is not positive
  // and goes to P2; FB = V(L) = −100 likewise. The supports hold the task's
  // own pair.
  struct Case {
    const char* what;
    double offsetA;
    bool supportA;
    double p2AtA;
  };
  const Case cases[] = {
      {"no offsets", 0, true, -100},
      {"an offset at A keeps the force off entry 0", 0.2, true, 0},
      {"no direct support at A", 0, false, 0},
  };
  for (const Case& c : cases) {
    TBeamFixture f;
    f.SetAll(20);
    f.dane.OffsetA = c.offsetA;
    f.dane.SupportA = c.supportA;
    TBeamChecks checks(f.state);
    checks.PrepareSection();
    checks.Recompute();
    ASSERT_EQ(f.dane.Rozdzial.size(), 2u) << c.what;
    const TRozdzialEntry& a = f.dane.Rozdzial[0];
    const TRozdzialEntry& b = f.dane.Rozdzial[1];
    EXPECT_EQ(a.P1, 0) << c.what;
    EXPECT_NEAR(a.P2, c.p2AtA, 1e-9) << c.what;
    EXPECT_EQ(b.P1, 0) << c.what;
    EXPECT_NEAR(b.P2, -100, 1e-9) << c.what;
    EXPECT_EQ(b.Sets2, (TLoadSetPair{2, 0})) << c.what;
    // PR = (5 (tf + r) + c) tw fd = 5 · 25.7 · 7.1 · 215 · 0.001 = 196.14 kN.
    EXPECT_NEAR(b.PR2, 5 * 25.7 * 7.1 * 215 * 0.001, 1e-9) << c.what;
  }
}

TEST(CastellatedChecks, PointLoadsJoinTheirEntries) {
  // 30 kN of group A at 4.97 m lands on the entry at 5.0 (within 0.05 m),
  // an inactive group's force does not, unless the combinations run.
  TBeamFixture f;
  f.dane.Rozdzial.push_back({.X = 5.0});
  f.AddPointLoad(4.97, 30);
  f.AddPointLoad(5.0, 7);
  f.Bar().Loads.back().Flag1 = 'B';
  auto b = std::make_unique<designmodule::TGrupaObc>();
  b->Letter = 'B';
  b->Values = {1.5, 1.0, 1.0};
  f.task.Grupy.push_back(std::move(b));
  f.state.MarkerPosition = 0.5;
  TBeamChecks checks(f.state);
  checks.PrepareSection();
  checks.Recompute();
  EXPECT_NEAR(f.dane.Rozdzial[2].P1, 30, 1e-9);
  EXPECT_EQ(f.dane.Rozdzial[2].Sets1.First, 2u);
  EXPECT_EQ(checks.Results().ForceIndex, 2);  // the last entry near the marker with a force
}

TEST(CastellatedChecks, GoverningColourAtARatioOfOne) {
  // An entry at 5 m with c1 = 71.5 mm: PR1 = (5 (10.7 + 15) + 71.5) · 7.1 ·
  // 215 · 0.001 = 200 · 7.1 · 0.215 = 305.3 kN. No results, so the force
  // check governs; its ratio 1 within 10⁻⁵ is light blue, above it light red.
  struct Case {
    double P;
    TRelationColour colour;
  };
  const Case cases[] = {{305.3, TRelationColour::LightBlue}, {305.4, TRelationColour::LightRed}};
  for (const Case& c : cases) {
    TBeamFixture f;
    f.dane.Rozdzial.push_back({.X = 5.0, .C1 = 71.5});
    f.AddPointLoad(5.0, c.P);
    f.state.Ekstremalne = true;
    TBeamChecks checks(f.state);
    checks.PrepareSection();
    checks.Recompute();
    EXPECT_EQ(checks.Results().ForceIndex, 2) << c.P;
    EXPECT_EQ(checks.Display().Governing, kCheckForce) << c.P;
    EXPECT_EQ(checks.Display().Colours[kCheckForce], c.colour) << c.P;
    EXPECT_EQ(checks.Display().Colours[kCheckFullSection], TRelationColour::ButtonFace) << c.P;
    EXPECT_NEAR(checks.Display().MarkerPosition, 0.5, 1e-12) << c.P;
  }
}

TEST(CastellatedChecks, DeflectionLimits) {
  // agr = L / n · 1000: 10 m at L/350 = 28.571 mm; "Dowolne" is +∞.
  EXPECT_EQ(AdmissibleDeflection(0, 10), std::numeric_limits<double>::infinity());
  EXPECT_NEAR(AdmissibleDeflection(1, 10), 10000 / 350.0, 1e-12);
  EXPECT_NEAR(AdmissibleDeflection(8, 7), 7, 1e-12);
  // 1.2 × 5 q L⁴ / (384 EJ) at mid-span with EJ = 205000 · 21000 · 10⁻⁵:
  // 1.2 · 5 · 20 · 10⁴ / (384 · 43050) = 72.59 mm.
  const double a = 1.2 * 5 * 20 * 1e4 / (384 * 43050.0) * 1000;
  for (int limit : {0, 1}) {
    TBeamFixture f;
    f.SetAll(20);
    f.dane.DeflectionLimit = limit;
    f.state.Ekstremalne = true;
    TBeamChecks checks(f.state);
    checks.PrepareSection();
    checks.Recompute();
    EXPECT_NEAR(std::fabs(checks.Results().Checks[kCheckDeflection].Value), a, 1e-6) << limit;
    EXPECT_NEAR(checks.Display().Ratios[kCheckDeflection], limit == 0 ? 0 : a / (10000 / 350.0), 1e-9) << limit;
  }
}

TEST(CastellatedChecks, RestrainedBeamIsReported) {
  TBeamFixture f;
  f.SetAll(1);
  TBeamChecks checks(f.state);
  checks.PrepareSection();
  checks.Recompute();
  EXPECT_NE(f.state.Status.Hint.find(kTextRestrained), std::string::npos);
}

// framecalc for the combination scan: a poke sets the task's groups, a
// fetch gives the results of the load that each active set stands for.
class FakeHost final : public TCombinationHost {
 public:
  explicit FakeHost(TBeamFixture& f) : f_(f) {}
  bool PokeActiveGroups(const TLoadSetPair& pair) override {
    pokes.push_back(pair);
    f_.task.ActiveGroups = pair.First;
    f_.task.SecondGroups = pair.Second;
    return true;
  }
  bool FetchModel() override {
    const auto it = loads.find(f_.task.ActiveGroups);
    f_.SetAll(it == loads.end() ? 0 : it->second);
    ++fetches;
    return answers;
  }
  void PostModelChanged(std::intptr_t lParam) override { posts.push_back(lParam); }

  std::map<std::uint32_t, double> loads;
  std::vector<TLoadSetPair> pokes;
  std::vector<std::intptr_t> posts;
  int fetches = 0;
  bool answers = true;  // false: framecalc gives no results

 private:
  TBeamFixture& f_;
};

TEST(CastellatedChecks, CombinationScanTakesTheStrictlyLargerUtilisation) {
  // Three pairs: 10, 30 and again 30 kN/m; the first 30 keeps the lead.
  TBeamFixture f;
  FakeHost host(f);
  host.loads = {{2, 10}, {6, 30}, {14, 30}};
  f.state.CombinationList = {{2, 0}, {6, 4}, {14, 0}};
  f.state.Komb = f.state.Ekstremalne = true;
  TBeamChecks checks(f.state, &host);
  checks.PrepareSection();
  checks.Recompute();
  const std::vector<TLoadSetPair> expected = {{2, 0}, {6, 4}, {14, 0}, {6, 4}};
  EXPECT_EQ(host.pokes, expected);
  EXPECT_EQ(host.fetches, 4);
  EXPECT_EQ(host.posts, (std::vector<std::intptr_t>{2048}));
  EXPECT_EQ(checks.Results().Checks[kCheckChord].Sets, (TLoadSetPair{6, 4}));
  EXPECT_EQ(f.task.ActiveGroups, 6u);  // the form shows the governing combination
}

TEST(CastellatedChecks, CombinationScanWithoutForcesPokesTheTaskPair) {
  TBeamFixture f;
  f.task.SecondGroups = 0;
  FakeHost host(f);
  f.state.CombinationList = {{4, 0}, {6, 2}};
  f.state.Komb = f.state.Ekstremalne = true;
  TBeamChecks checks(f.state, &host);
  checks.PrepareSection();
  checks.Recompute();
  const std::vector<TLoadSetPair> expected = {{4, 0}, {6, 2}, {2, 0}};
  EXPECT_EQ(host.pokes, expected);
  EXPECT_EQ(host.posts, (std::vector<std::intptr_t>{2048}));
}

// A scan in which no combination gave results (none listed, or framecalc
// answering none) checked nothing: no check governs, no value stands as a
// pass, the status bar says why; without the combinations the checks come
// back.
TEST(CastellatedChecks, AScanWithoutCombinationResultsChecksNothing) {
  const struct {
    const char* what;
    std::vector<TLoadSetPair> list;
    bool answers;
  } cases[] = {{"no combination", {}, true}, {"framecalc gives none", {{2, 0}, {6, 4}}, false}};
  for (const auto& c : cases) {
    TBeamFixture f;
    f.SetAll(20);
    FakeHost host(f);
    host.answers = c.answers;
    f.state.CombinationList = c.list;
    f.state.Komb = f.state.Ekstremalne = true;
    TBeamChecks checks(f.state, &host);
    checks.PrepareSection();
    checks.Recompute();
    EXPECT_TRUE(checks.Display().NothingToCheck) << c.what;
    EXPECT_EQ(checks.Display().Governing, -1) << c.what;
    for (int k = 0; k < kCheckCount; ++k) {
      EXPECT_EQ(checks.Display().Ratios[static_cast<std::size_t>(k)], 0) << c.what << " " << k;
      EXPECT_EQ(checks.Display().Colours[static_cast<std::size_t>(k)], TRelationColour::ButtonFace) << c.what;
    }
    EXPECT_EQ(f.state.Status.Panel1, beamdesign::kTextNoCombinationResults) << c.what;
    // framecalc is left on the task's own load state.
    EXPECT_EQ(host.pokes.back(), (TLoadSetPair{2, 0})) << c.what;
    f.state.Komb = false;
    f.SetAll(20);
    checks.Recompute();
    EXPECT_FALSE(checks.Display().NothingToCheck) << c.what;
    EXPECT_GE(checks.Display().Governing, 0) << c.what;
    EXPECT_NE(f.state.Status.Panel1, beamdesign::kTextNoCombinationResults) << c.what;
  }
}

TEST(CastellatedChecks, RelationTexts) {
  // At the marker (x = 2.5 m of the simple span under 20 kN/m) the full
  // section gives σz = 202.713 against fd 215: 94 %.
  TBeamFixture f;
  f.SetAll(20);
  f.state.MarkerPosition = 0.25;
  TBeamChecks checks(f.state);
  checks.PrepareSection();
  checks.Recompute();
  const TRelationTexts full = checks.RelationTexts(kCheckFullSection, 2);
  EXPECT_EQ(full.Caption, "202,71 < 215");
  EXPECT_EQ(full.Hint, "94%");
  EXPECT_TRUE(checks.RelationTexts(kCheckForce, 2).Caption.empty());  // no force near the marker

  // The extremes add the position, the combinations the load groups.
  f.state.Ekstremalne = true;
  f.state.Komb = true;
  f.state.CombinationList = {{2, 0}};
  checks.Recompute();
  const TRelationTexts ext = checks.RelationTexts(kCheckFullSection, 2);
  EXPECT_EQ(ext.Hint.substr(ext.Hint.find('%')), "%;  xa=5,00; xb=5,00;  Obc: A");
}

}  // namespace
}  // namespace cellbeam
