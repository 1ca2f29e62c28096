#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <numbers>

#include "wavebeam/checks/beam_checks.h"

namespace wavebeam {
namespace {

using designmodule::TWynikiPreta;

// A 12 m simple span under q: M = q x (L − x)/2 (2 a2 + 6 a3 x + 12 a4 x²),
// V = q (L/2 − x); framecalc's unit state answers no shear, so the
// deflection is the bending one alone.
constexpr double kSpan = 12;

class NoShear : public TUnitForceSource {
 public:
  bool PokeUnitForce(double) override { return true; }
  std::optional<TUnitShears> RequestUnitShears() override { return TUnitShears{}; }
};

void SetLoad(TWynikiPreta& r, double q) {
  r.Present = true;
  designmodule::TPdChar p;
  p.Xs = 0;
  p.Xe = kSpan;
  p.A[3] = q * kSpan / 12;
  p.A[4] = -q / 24;
  r.Intervals = {p};
}

class GirderChecksTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto bar = std::make_unique<TPret>();
    bar->L = kSpan;
    bar->EJ = 1e6;
    bar->Cos = 1;
    bar->TaskResults = std::make_unique<TWynikiPreta>(bar.get());
    bar->CurrentResults = std::make_unique<TWynikiPreta>(bar.get());
    SetLoad(*bar->TaskResults, 10);
    SetLoad(*bar->CurrentResults, 10);
    task_.AddPret(std::move(bar));
    for (char letter : {'A', 'B'}) {
      auto g = std::make_unique<designmodule::TGrupaObc>();
      g->Letter = letter;
      g->Values[0] = 1.0;
      task_.Grupy.push_back(std::move(g));
    }
    task_.ActiveGroups = 1u << 1 | 1u << 2;
    dane_ = DefaultDane(kSpan);
    dane_.Rozdzial = {TRozdzial{.X = 0}, TRozdzial{.X = kSpan}, TRozdzial{.X = 4}};
    for (TRozdzial& e : dane_.Rozdzial) e.PR1 = e.PR2 = 1e5;
    // Close bracing: the global flange resistance stays out of the way.
    dane_.BracingTop = dane_.BracingBottom = 0.5;
    state_.Task = &task_;
    state_.Dane = &dane_;
    state_.Section = GirderSection(1000, 200, 10, 200, 10, 2);
    state_.Fyk1 = state_.Fyk2 = 235;
    // Resistances far above the effects unless a test says otherwise.
    r_.Top = r_.Bottom = TFlangeResistance{.GammaM = 1, .NgRk = 1e5, .SigmaL = 235, .NgRkl = 1e5};
    r_.Web = TWebShearResistance{.GammaM = 1, .VRk = 1e5};
    r_.Agr = kInfinity;
  }
  void AddForce(double x, double p, double angle, char letter) {
    designmodule::TObciazenie load;
    load.Kind = 0;
    load.Value1 = x;
    load.Value3 = p;
    load.Value5 = angle;
    load.Flag1 = static_cast<std::uint8_t>(letter);
    task_.Prety[0]->Loads.push_back(load);
  }

  static constexpr double kInfinity = std::numeric_limits<double>::infinity();
  TZadanie task_;
  TDane dane_;
  TGirderState state_;
  TGirderResistances r_;
  NoShear noShear_;
  TShearDeflection shear_{noShear_, nullptr};
  TGirderEffects effects_{state_, shear_};
  TGirderChecks checks_{state_, effects_};
};

TEST_F(GirderChecksTest, AMarkerInsideTheEndOffsetEmptiesTheChecks) {
  dane_.OffsetA = 1.0;
  state_.MarkerPosition = 0.5 / kSpan;
  checks_.Recompute(r_);
  EXPECT_FALSE(checks_.Display().MarkerInRange);
  EXPECT_EQ(checks_.Display().Governing, -1);
  EXPECT_EQ(checks_.Display().SelectedForce, -1);
  for (int k = 0; k < kGirderChecks; ++k) {
    EXPECT_FALSE(checks_.Display().Shown[static_cast<std::size_t>(k)]) << k;
    EXPECT_EQ(checks_.Display().Colours[static_cast<std::size_t>(k)], TRelationColour::ButtonFace) << k;
  }
  // With the extremes on the checks run.
  state_.Ekstremalne = true;
  checks_.Recompute(r_);
  EXPECT_GE(checks_.Display().Governing, 0);
}

// Offsets from the nodes that meet or pass each other leave no girder: in
// no mode is any check shown, so nothing passes unchecked; once they leave
// some girder again the checks and the status bar come back.
TEST_F(GirderChecksTest, OffsetsLeavingNoGirderShowNoCheck) {
  const struct {
    double a, b;
    bool ekstremalne, komb;
  } cases[] = {{13, 0, true, false}, {13, 0, false, false}, {6, 6, true, false}, {0, 12, false, false},
               {7.5, 4.5, true, true}};
  for (const auto& c : cases) {
    dane_.OffsetA = c.a;
    dane_.OffsetB = c.b;
    state_.Ekstremalne = c.ekstremalne;
    state_.Komb = c.komb;
    state_.MarkerPosition = 0.5;
    state_.Status.Clear();
    checks_.Recompute(r_);
    const TGirderDisplay& d = checks_.Display();
    EXPECT_TRUE(d.NothingToCheck) << c.a << " " << c.b;
    EXPECT_FALSE(d.MarkerInRange) << c.a << " " << c.b;
    EXPECT_EQ(d.Governing, -1) << c.a << " " << c.b;
    for (int k = 0; k < kGirderChecks; ++k) {
      EXPECT_FALSE(d.Shown[static_cast<std::size_t>(k)]) << k;
      EXPECT_EQ(d.Colours[static_cast<std::size_t>(k)], TRelationColour::ButtonFace) << k;
      EXPECT_TRUE(checks_.RelationTexts(k, 2).Caption.empty()) << k;
    }
    EXPECT_EQ(state_.Status.Panel1, kTextOffsetsPastBar);
  }
  dane_.OffsetA = 5.99;
  dane_.OffsetB = 6;
  state_.Komb = false;
  state_.Ekstremalne = true;
  checks_.Recompute(r_);
  EXPECT_FALSE(checks_.Display().NothingToCheck);
  EXPECT_GE(checks_.Display().Governing, 0);
  EXPECT_TRUE(state_.Status.Panel1.empty()) << state_.Status.Panel1;
}

// framecalc for the combination scan: every poke taken, a fetch answered
// or not; the results stay the fixture's.
class ScanHost final : public TCombinationHost {
 public:
  bool PokeActiveGroups(const TLoadSetPair& pair) override {
    pokes.push_back(pair);
    return true;
  }
  bool FetchModel() override { return answers; }
  void PostModelChanged(std::intptr_t) override {}
  std::vector<TLoadSetPair> pokes;
  bool answers = true;
};

// A scan in which no combination gave results (none listed, or framecalc
// answering none) checked nothing: no check is shown, least of all as a
// pass, and the status bar says why; with results the checks come back.
TEST_F(GirderChecksTest, AScanWithoutCombinationResultsChecksNothing) {
  const struct {
    const char* what;
    std::vector<TLoadSetPair> list;
    bool answers;
  } cases[] = {{"no combination", {}, true}, {"framecalc gives none", {{2, 0}, {6, 4}}, false}};
  for (const auto& c : cases) {
    ScanHost host;
    host.answers = c.answers;
    TGirderChecks checks(state_, effects_, &host);
    state_.CombinationList = c.list;
    state_.Komb = state_.Ekstremalne = true;
    state_.Status.Clear();
    checks.Recompute(r_);
    const TGirderDisplay& d = checks.Display();
    EXPECT_TRUE(d.NothingToCheck) << c.what;
    EXPECT_EQ(d.Governing, -1) << c.what;
    for (int k = 0; k < kGirderChecks; ++k) {
      EXPECT_FALSE(d.Shown[static_cast<std::size_t>(k)]) << c.what << " " << k;
      EXPECT_EQ(d.Colours[static_cast<std::size_t>(k)], TRelationColour::ButtonFace) << c.what;
      EXPECT_TRUE(checks.RelationTexts(k, 2).Caption.empty()) << c.what << " " << k;
    }
    EXPECT_EQ(state_.Status.Panel1, beamdesign::kTextNoCombinationResults) << c.what;
    ASSERT_FALSE(host.pokes.empty()) << c.what;
    EXPECT_EQ(host.pokes.back(), state_.TaskPair()) << c.what << ": framecalc left on the task's load state";
    // framecalc answering: the checks and a clear status bar come back.
    host.answers = true;
    state_.CombinationList = {{2, 0}};
    checks.Recompute(r_);
    EXPECT_FALSE(checks.Display().NothingToCheck) << c.what;
    EXPECT_GE(checks.Display().Governing, 0) << c.what;
    EXPECT_TRUE(state_.Status.Panel1.empty()) << c.what << ": " << state_.Status.Panel1;
  }
}

TEST_F(GirderChecksTest, ForcesAtPositions) {
  // cos(α − β) of the bar's and the load's angles: 1 for β = 0 (the top
  // flange), −1 for β = 180 (pushing the other way: the bottom flange).
  AddForce(4.0, 20, 0, 'A');
  AddForce(4.04, 5, 0, 'B');   // within 0.05 m: adds up
  AddForce(3.9, 7, 180, 'A');  // 0.1 m off: no position takes it
  AddForce(3.96, 3, 180, 'A'); // the other way: the bottom flange
  AddForce(6.0, 9, 0, 'A');    // no position there
  AddForce(4.0, 2, 0, 'Z');    // a group beyond X: the force counts, not its letter
  task_.ActiveGroups |= 1u << 26;
  AddForce(4.0, 50, 0, 'C');   // an inactive group
  dane_.SupportA = true;
  AddForce(0.0, 4, 180, 'B');  // at node A, beside the support shear
  TActionEffects e;
  e.Webs[kWebAtA].Vd = -60;
  e.Webs[kWebAtA].Sets = {1u << 3, 0};
  checks_.ForcesAtPositions(e);

  const TRozdzial& at4 = dane_.Rozdzial[2];
  EXPECT_DOUBLE_EQ(at4.P1, 27);
  EXPECT_EQ(at4.Sets1.First, 1u << 1 | 1u << 2);
  EXPECT_DOUBLE_EQ(at4.P2, -3);
  EXPECT_EQ(at4.Sets2.First, 1u << 1);
  const TRozdzial& atA = dane_.Rozdzial[0];
  EXPECT_DOUBLE_EQ(atA.P1, 0);
  EXPECT_DOUBLE_EQ(atA.P2, -64);
  EXPECT_EQ(atA.Sets2.First, 1u << 3 | 1u << 2);
  EXPECT_DOUBLE_EQ(dane_.Rozdzial[1].P1 + dane_.Rozdzial[1].P2, 0) << "no support at B";

  // In combination mode every group's load counts.
  state_.Komb = true;
  checks_.ForcesAtPositions(e);
  EXPECT_DOUBLE_EQ(dane_.Rozdzial[2].P1, 77);
}

TEST_F(GirderChecksTest, GoverningColourAtExactlyOneAndJustAbove) {
  // At node A the flanges carry nothing and V = qL/2 = 60 kN.
  state_.MarkerPosition = 0;
  struct Case {
    double vrk;
    TRelationColour colour;
  } cases[] = {{60, TRelationColour::LightBlue}, {60 / 1.00002, TRelationColour::LightRed}};
  for (const Case& c : cases) {
    r_.Web.VRk = c.vrk;
    checks_.Recompute(r_);
    const TGirderDisplay& d = checks_.Display();
    EXPECT_EQ(d.Governing, kCheckWeb) << c.vrk;
    EXPECT_EQ(d.Colours[kCheckWeb], c.colour) << c.vrk;
    EXPECT_EQ(d.Colours[kCheckTopFlange], TRelationColour::ButtonFace);
  }
}

TEST_F(GirderChecksTest, EqualFlangesLeaveTheTopFlangeGoverning) {
  // At mid-span M = 180 kNm, V = 0: the top flange in compression and the
  // bottom one in tension carry 180/0.99 each against equal resistances.
  state_.MarkerPosition = 0.5;
  r_.Top.NgRk = r_.Bottom.NgRk = r_.Top.NgRkl = r_.Bottom.NgRkl = 200;
  checks_.Recompute(r_);
  const TGirderDisplay& d = checks_.Display();
  EXPECT_NEAR(d.Effects[kCheckTopFlange], 180 / 0.99, 1e-9);
  EXPECT_DOUBLE_EQ(d.Ratios[kCheckTopFlange], d.Ratios[kCheckBottomFlange]);
  EXPECT_EQ(d.TopRecord, kTopCompression);
  EXPECT_EQ(d.BottomRecord, kBottomTension);
  EXPECT_EQ(d.Governing, kCheckTopFlange);
  EXPECT_EQ(d.Colours[kCheckTopFlange], TRelationColour::LightBlue);
}

TEST_F(GirderChecksTest, WithExtremesTheMarkerJumpsToTheGoverningPosition) {
  state_.Ekstremalne = true;
  state_.MarkerPosition = 0.2;
  r_.Top.NgRk = r_.Bottom.NgRk = r_.Top.NgRkl = r_.Bottom.NgRkl = 200;
  checks_.Recompute(r_);
  EXPECT_EQ(checks_.Display().Governing, kCheckTopFlange);
  EXPECT_NEAR(state_.MarkerPosition, 0.5, 1e-6);
  // The web governs at a support.
  r_.Top.NgRk = r_.Bottom.NgRk = r_.Top.NgRkl = r_.Bottom.NgRkl = 1e5;
  r_.Web.VRk = 61;
  checks_.Recompute(r_);
  EXPECT_EQ(checks_.Display().Governing, kCheckWeb);
  EXPECT_TRUE(std::abs(state_.MarkerPosition) < 1e-6 || std::abs(state_.MarkerPosition - 1) < 1e-6);
}

TEST_F(GirderChecksTest, RelationTextsOfTheShownChecks) {
  state_.Ekstremalne = true;
  state_.Komb = false;
  r_.Top.NgRk = r_.Bottom.NgRk = r_.Top.NgRkl = r_.Bottom.NgRkl = 200;
  checks_.Recompute(r_);
  const TRelationTexts top = checks_.RelationTexts(kCheckTopFlange, 2);
  EXPECT_EQ(top.Caption.substr(0, 6), "181,82");
  EXPECT_NE(top.Caption.find("200,00"), std::string::npos) << top.Caption;
  EXPECT_EQ(top.Hint, "91%;  xa=6,00; xb=6,00");
  EXPECT_TRUE(checks_.RelationTexts(kCheckForce, 2).Caption.empty()) << "no force anywhere";
}

TEST_F(GirderChecksTest, TheDeflectionChoiceZeroNeverGoverns) {
  state_.MarkerPosition = 0.5;
  r_.Agr = DeflectionLimit(0, kSpan);
  checks_.Recompute(r_);
  EXPECT_EQ(checks_.Display().Ratios[kCheckDeflection], 0);
  EXPECT_GT(checks_.Display().Effects[kCheckDeflection], 0);
}

}  // namespace
}  // namespace wavebeam
