#include "framecalc/analysis/load_state_solution.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>
#include <numbers>
#include <utility>
#include <vector>

#include "framecalc/analysis/second_order.h"
#include "framecalc/analysis/tests/solver_fixture.h"
#include "framecalc/model/bar_results.h"
#include "platform/core/key_state.h"

namespace framecalc::analysis {
namespace {

using model::Model;
using testing_support::ExpectRel;

constexpr double kEI = 2.1e4;
constexpr double kEA = 4.2e6;

class LoadState : public testing_support::SolverFrame {
 protected:
  bool Solve() {
    Prepare();
    TSolverState& s = SolverState();
    return SolveLoadCase(s.MacierzRobocza, s.MacierzUkladu);
  }
  static double M(int bar, double x, int side = 1) { return model::BarValueAt(model::BarMomentAt, bar, side, x); }
  static double N(int bar, double x, int side = 1) { return model::BarValueAt(model::BarAxialAt, bar, side, x); }
  static double W(int bar, double x) { return model::BarValueAt(model::BarDeflectionAt, bar, 1, x); }
  const model::TWezelRec& At(int n) { return Model().Node(n); }
};

// A horizontal cantilever of length 4 fixed at node 1, for each load kind.
TEST_F(LoadState, CantileverUnderEachLoadKind) {
  const double l = 4, p = 10, q = 3, a = 1.5;
  struct Case {
    const char* name;
    std::uint8_t kind;
    double ao, bo, p1, p2;
    double tipW, tipPhi, fixedM, fixedV;
  };
  const std::vector<Case> cases{
      {"end force", model::kLoadForce, l, l, p, 0, -p * l * l * l / (3 * kEI), -p * l * l / (2 * kEI), p * l, p},
      {"inner force", model::kLoadForce, a, a, p, 0, -p * a * a * (3 * l - a) / (6 * kEI), -p * a * a / (2 * kEI),
       p * a, p},
      {"uniform", model::kLoadDistributed, 0, l, q, 0, -q * l * l * l * l / (8 * kEI), -q * l * l * l / (6 * kEI),
       q * l * l / 2, q * l},
      {"uniform in Y", model::kLoadDistributedY, 0, l, q, 0, -q * l * l * l * l / (8 * kEI),
       -q * l * l * l / (6 * kEI), q * l * l / 2, q * l},
      {"end moment", model::kLoadMoment, l, l, p, 0, p * l * l / (2 * kEI), p * l / kEI, -p, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    const int n1 = Node(0, 0), n2 = Node(l, 0);
    Bar(n1, n2, model::kReleaseRigidRigid, kEI, kEA);
    Support(n1, model::kSupportFixed);
    Load(1, c.kind, c.ao, c.bo, c.p1, c.p2);
    ASSERT_TRUE(Solve());
    ExpectRel(At(n2).Uy, c.tipW);
    ExpectRel(At(n2).Phi, c.tipPhi);
    EXPECT_NEAR(At(n2).Ux, 0, 1e-15);
    // The reactions balance the load: V upwards, the moment about node 1.
    if (c.fixedV != 0) ExpectRel(At(n1).ReactY, c.fixedV);
    ExpectRel(std::abs(At(n1).ReactM), std::abs(c.fixedM));
    EXPECT_NEAR(At(n1).ReactX, 0, 1e-9);
    ExpectRel(std::abs(M(1, 0, -1)), std::abs(c.fixedM));
  }
  EXPECT_TRUE(shown_.empty());
}

// Pin and roller 6 m apart.
TEST_F(LoadState, SimplySupportedBeam) {
  const double l = 6, q = 2, p = 12;
  struct Case {
    const char* name;
    std::uint8_t kind;
    double ao, bo, p1, p2, angle;
    double midW, startPhi, midM;
  };
  const std::vector<Case> cases{
      {"uniform", model::kLoadDistributed, 0, l, q, 0, 0, -5 * q * l * l * l * l / (384 * kEI),
       -q * l * l * l / (24 * kEI), q * l * l / 8},
      {"force at mid", model::kLoadForce, l / 2, l / 2, p, 0, 0, -p * l * l * l / (48 * kEI),
       -p * l * l / (16 * kEI), p * l / 4},
      {"inclined uniform", model::kLoadDistributed, 0, l, q / std::cos(std::numbers::pi / 6), 0, 30,
       -5 * q * l * l * l * l / (384 * kEI), -q * l * l * l / (24 * kEI), q * l * l / 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    const int n1 = Node(0, 0), n2 = Node(l / 2, 0), n3 = Node(l, 0);
    Bar(n1, n2, model::kReleaseRigidRigid, kEI, kEA);
    Bar(n2, n3, model::kReleaseRigidRigid, kEI, kEA);
    Support(n1, model::kSupportPin);
    Support(n3, model::kSupportRoller);
    for (int b = 1; b <= 2; ++b) {
      if (c.kind == model::kLoadForce) {
        if (b == 1) Load(b, c.kind, l / 2, l / 2, c.p1, 0, c.angle);
      } else {
        Load(b, c.kind, 0, l / 2, c.p1, c.p2, c.angle);
      }
    }
    ASSERT_TRUE(Solve());
    ExpectRel(At(n2).Uy, c.midW);
    ExpectRel(At(n1).Phi, c.startPhi);
    ExpectRel(M(1, l / 2), c.midM);
  }
}

TEST_F(LoadState, ProppedCantileverAndFixedBeam) {
  const double l = 5, q = 4;
  {
    const int n1 = Node(0, 0), n2 = Node(l, 0);
    Bar(n1, n2, model::kReleaseRigidRigid, kEI, kEA);
    Support(n1, model::kSupportFixed);
    Support(n2, model::kSupportRoller);
    Load(1, model::kLoadDistributed, 0, l, q);
    ASSERT_TRUE(Solve());
    ExpectRel(At(n2).ReactY, 3 * q * l / 8);
    ExpectRel(At(n1).ReactY, 5 * q * l / 8);
    ExpectRel(std::abs(At(n1).ReactM), q * l * l / 8);
    ExpectRel(At(n2).Phi, q * l * l * l / (48 * kEI));
  }
  Restart();
  {
    const int n1 = Node(0, 0), n2 = Node(l / 2, 0), n3 = Node(l, 0);
    Bar(n1, n2, model::kReleaseRigidRigid, kEI, kEA);
    Bar(n2, n3, model::kReleaseRigidRigid, kEI, kEA);
    Support(n1, model::kSupportFixed);
    Support(n3, model::kSupportFixed);
    Load(1, model::kLoadDistributed, 0, l / 2, q);
    Load(2, model::kLoadDistributed, 0, l / 2, q);
    ASSERT_TRUE(Solve());
    ExpectRel(At(n2).Uy, -q * l * l * l * l / (384 * kEI));
    ExpectRel(std::abs(At(n1).ReactM), q * l * l / 12);
    ExpectRel(M(1, 0, -1), -q * l * l / 12);
    ExpectRel(M(1, l / 2), q * l * l / 24);
  }
}

// A fixed-base portal, columns h and beam b with the stiffness ratio
// k = (EIb/b)/(EIc/h): sway Δ = H h³ (2 + 3k) / (12 EIc (1 + 6k)) for
// members that do not shorten (EA large enough not to count at 1e-9).
TEST_F(LoadState, PortalFrameSway) {
  const double h = 4, b = 6, hLoad = 10, eiBeam = 2 * kEI, ea = 1e15;
  const int n1 = Node(0, 0), n2 = Node(0, h), n3 = Node(b, h), n4 = Node(b, 0);
  Bar(n1, n2, model::kReleaseRigidRigid, kEI, ea);
  Bar(n2, n3, model::kReleaseRigidRigid, eiBeam, ea);
  Bar(n4, n3, model::kReleaseRigidRigid, kEI, ea);
  Support(n1, model::kSupportFixed);
  Support(n4, model::kSupportFixed);
  // H at the top of the left column: a force at its end, pointing along +X.
  Load(1, model::kLoadForce, h, h, hLoad, 0, 90);
  ASSERT_TRUE(Solve());
  const double k = (eiBeam / b) / (kEI / h);
  const double sway = hLoad * h * h * h * (2 + 3 * k) / (12 * kEI * (1 + 6 * k));
  ExpectRel(At(n2).Ux, sway);
  ExpectRel(At(n3).Ux, sway);
  ExpectRel(At(n1).ReactX + At(n4).ReactX, -hLoad);
  ExpectRel(At(n1).ReactX, -hLoad / 2);
}

// Uniform warming of a cantilever lengthens it freely; the same bar held at
// both ends takes N = −EA·α·T. A gradient bends the cantilever freely
// (tip rotation κL, deflection κL²/2) and gives the fixed beam M = EI·κ.
TEST_F(LoadState, Temperature) {
  const double l = 5, t = 20;
  struct Case {
    const char* name;
    bool fixedBothEnds;
    double t1, t2;
  };
  for (const Case& c : std::vector<Case>{{"cantilever uniform", false, t, t},
                                         {"held uniform", true, t, t},
                                         {"cantilever gradient", false, -t, t},
                                         {"held gradient", true, -t, t}}) {
    SCOPED_TRACE(c.name);
    Restart();
    const sections::TPrzekroj& s = ThermalSection();
    const int n1 = Node(0, 0), n2 = Node(l, 0);
    Bar(n1, n2, model::kReleaseRigidRigid, kEI, kEA);
    Support(n1, model::kSupportFixed);
    if (c.fixedBothEnds) Support(n2, model::kSupportFixed);
    Load(1, model::kLoadTemperature, 0, l, c.t1, c.t2);
    ASSERT_TRUE(Solve());
    const double mean = (c.t1 + c.t2) / 2;
    const double kappa = (c.t2 - c.t1) / 0.2 * s.AlfaTBending;
    if (!c.fixedBothEnds) {
      if (mean != 0) ExpectRel(At(n2).Ux, s.AlfaT * mean * l);
      if (kappa != 0) {
        ExpectRel(std::abs(At(n2).Phi), kappa * l);
        ExpectRel(std::abs(At(n2).Uy), kappa * l * l / 2);
      }
      EXPECT_NEAR(M(1, 0, -1), 0, 1e-9);
      EXPECT_NEAR(N(1, l / 2), 0, 1e-9);
    } else {
      if (mean != 0) ExpectRel(N(1, l / 2), -kEA * s.AlfaT * mean);
      if (kappa != 0) ExpectRel(std::abs(M(1, l / 2)), kEI * kappa);
      EXPECT_NEAR(At(n2).Uy, 0, 1e-15);
    }
  }
}

// A mechanism: a beam on two rollers can slide along X.
TEST_F(LoadState, MechanismGivesText266) {
  const int n1 = Node(0, 0), n2 = Node(4, 0);
  Bar(n1, n2);
  Support(n1, model::kSupportRoller);
  Support(n2, model::kSupportRoller);
  Load(1, model::kLoadDistributed, 0, 4, 1);
  EXPECT_FALSE(Solve());
  ASSERT_EQ(shown_.size(), 1u);
  EXPECT_EQ(shown_[0].Caption, "OBLICZENIA");
  EXPECT_EQ(shown_[0].Text.rfind("Brak równowagi układu. (Węzeł: ", 0), 0u) << shown_[0].Text;
  EXPECT_EQ(shown_[0].Flags & kernel::kMbIconMask, kernel::kMbIconError);
  EXPECT_TRUE(Model().Bar(1).Segments.empty());
}

// With X 11 % of the frame's extent and the default limit of 10 %, text 268
// names the node and " X".
TEST_F(LoadState, DisplacementLimitGivesText268) {
  const double l = 4;
  const int n1 = Node(0, 0), n2 = Node(0, l);
  Bar(n1, n2, model::kReleaseRigidRigid, kEI, kEA);
  Support(n1, model::kSupportFixed);
  // Tip sway 0.11·L: H = 0.11·L·3EI/L³.
  Load(1, model::kLoadForce, l, l, 0.11 * l * 3 * kEI / (l * l * l), 0, -90);
  EXPECT_FALSE(Solve());
  ASSERT_EQ(shown_.size(), 1u);
  EXPECT_EQ(shown_[0].Text, "Złe podparcie lub za mała sztywność układu. (Węzeł: 2 X)");
}

// Two cables hold a node; the one that the load shortens goes slack and takes
// nothing, the other carries the whole load.
TEST_F(LoadState, SlackCableTakesNoCompression) {
  const int top = Node(0, 2), mid = Node(0, 0), bottom = Node(0, -2);
  const int up = Bar(mid, top, model::kReleaseCable, 0, kEA);
  const int down = Bar(mid, bottom, model::kReleaseCable, 0, kEA);
  const int side = Node(3, 0);
  Bar(mid, side, model::kReleaseHingeHinge, 0, kEA);
  Support(top, model::kSupportPin);
  Support(bottom, model::kSupportPin);
  Support(side, model::kSupportPin);
  // 10 kN down at the middle node (start of the horizontal strut).
  Load(3, model::kLoadForce, 0, 0, 10);
  ASSERT_TRUE(Solve()) << (shown_.empty() ? "" : shown_[0].Text);
  EXPECT_EQ(Model().Bar(down).HasResults, 0);
  EXPECT_EQ(Model().Bar(up).HasResults, 1);
  EXPECT_EQ(N(down, 1), 0);
  // The slack cable keeps 1e-6 of its stiffness, so 1e-6 of the load.
  ExpectRel(N(up, 1), 10, 2e-6);
  ExpectRel(At(mid).Uy, -10 * 2 / kEA, 2e-6);
  ExpectRel(At(top).ReactY, 10, 2e-6);
  EXPECT_NEAR(At(bottom).ReactY, 0, 2e-5);
  // The next solution starts with every cable on: the slack one has its EA back.
  Model().Bar(3).Loads.front().P1 = -10;
  bool failed = !SolveLoadCase(SolverState().MacierzRobocza, SolverState().MacierzUkladu);
  ASSERT_FALSE(failed);
  EXPECT_EQ(Model().Bar(down).HasResults, 1);
  EXPECT_EQ(Model().Bar(up).HasResults, 0);
  EXPECT_DOUBLE_EQ(Model().Bar(down).EA, kEA);
  ExpectRel(N(down, 1), 10, 2e-6);
}

// A caller that has just copied the assembled rows into the working ones
// lets the first pass take them as they stand: the results are those of a
// pass that copies them, also when a slack cable is switched on again and
// the rows must be copied after all.
TEST_F(LoadState, WorkingRowsTakenAsCopiedGiveTheCopiedRowsResults) {
  std::vector<std::vector<std::uint64_t>> runs[2];
  for (const bool alike : {false, true}) {
    Restart();
    const int top = Node(0, 2), mid = Node(0, 0), bottom = Node(0, -2), side = Node(3, 0);
    // The cable goes slack under an upward load; under a downward one it
    // shares the load with the strut below, so rows with the cable left
    // slack would keep their cable states and end the passes.
    Bar(mid, top, model::kReleaseCable, 0, kEA);
    Bar(mid, bottom, model::kReleaseHingeHinge, 0, kEA);
    Bar(mid, side, model::kReleaseHingeHinge, 0, kEA);
    Support(top, model::kSupportPin);
    Support(bottom, model::kSupportPin);
    Support(side, model::kSupportPin);
    Load(3, model::kLoadForce, 0, 0, 10);
    Load(3, model::kLoadForce, 0, 0, 4, 0, 90);
    Prepare();
    TSolverState& s = SolverState();
    TKeptFactor kept;
    for (const double p : {-10.0, 10.0, 10.0, -10.0, 10.0}) {
      Model().Bar(3).Loads.front().P1 = p;
      if (alike) s.MacierzRobocza.CopyFrom(s.MacierzUkladu);
      ASSERT_TRUE(SolveLoadCase(s.MacierzRobocza, s.MacierzUkladu, nullptr, &kept, alike))
          << (shown_.empty() ? "" : shown_[0].Text);
      runs[alike ? 1 : 0].push_back(testing_support::ResultBits());
    }
  }
  EXPECT_EQ(runs[1], runs[0]);
}

// A node held only by a cable that the load would compress: the cable goes
// slack and the node moves far beyond the limit.
TEST_F(LoadState, NodeHeldOnlyByASlackCable) {
  const int top = Node(0, 2), mid = Node(0, 0);
  Bar(mid, top, model::kReleaseCable, 0, kEA);
  const int side = Node(3, 0);
  Bar(mid, side, model::kReleaseHingeHinge, 0, kEA);
  Support(top, model::kSupportPin);
  Support(side, model::kSupportPin);
  Load(2, model::kLoadForce, 0, 0, -10);  // upwards: the cable would push
  EXPECT_FALSE(Solve());
  ASSERT_EQ(shown_.size(), 1u);
  EXPECT_EQ(shown_[0].Text, "Złe podparcie lub za mała sztywność układu. (Węzeł: 2 Y)");
  EXPECT_EQ(Model().Bar(1).HasResults, 0);
}

// A braced portal frame whose load turns every way: each cable state is
// solved against the factor with both cables on and its correction, and gives
// what its own factorisation gives, settlements and a spring included.
TEST_F(LoadState, CableCorrectionSolvesEachStateAsItsOwnRows) {
  const int n1 = Node(0, 0), n2 = Node(0, 4), n3 = Node(6, 4), n4 = Node(6, 0), n5 = Node(12, 4), n6 = Node(12, 0);
  Bar(n1, n2, model::kReleaseRigidRigid, kEI, kEA);
  Bar(n2, n3, model::kReleaseRigidRigid, kEI, kEA);
  Bar(n4, n3, model::kReleaseRigidRigid, kEI, kEA);
  Bar(n3, n5, model::kReleaseRigidRigid, kEI, kEA);
  Bar(n6, n5, model::kReleaseHingeRigid, kEI, kEA);
  const int cables[] = {Bar(n1, n3, model::kReleaseCable, 0, 1e5), Bar(n4, n2, model::kReleaseCable, 0, 1e5),
                        Bar(n4, n5, model::kReleaseCable, 0, 2e5), Bar(n6, n3, model::kReleaseCable, 0, 2e5)};
  Support(n1, model::kSupportFixed);
  Support(n4, model::kSupportFixed).Wy = -0.003;
  model::TPodporaRec& spring = Support(n6, model::kSupportPin);
  spring.Dx = 1e-4;
  Model().Settlements = 1;
  model::TObcPretaRec& wind = Load(1, model::kLoadForce, 4, 4, 20, 0, 90);
  model::TObcPretaRec& sway = Load(5, model::kLoadForce, 4, 4, 0, 0, 90);
  Load(2, model::kLoadDistributed, 0, 6, 30);
  Prepare();
  TSolverState& s = SolverState();
  TCableCorrection correction;
  const std::pair<double, double> cases[] = {{20, 0}, {-20, 0}, {20, -35}, {-5, 40}, {0, 0}, {60, 60}};
  int corrected = 0;
  for (const auto& [w, h] : cases) {
    SCOPED_TRACE(::testing::Message() << w << " " << h);
    wind.P1 = w;
    sway.P1 = h;
    bool failed = !SolveLoadCase(s.MacierzRobocza, s.MacierzUkladu);
    ASSERT_FALSE(failed);
    std::vector<double> plain;
    std::vector<std::uint8_t> states;
    for (int n = 1; n <= Model().NodeCount; ++n)
      plain.insert(plain.end(), {At(n).Ux, At(n).Uy, At(n).Phi, At(n).ReactX, At(n).ReactY, At(n).ReactM});
    for (int c : cables) states.push_back(Model().Bar(c).HasResults);
    failed = !SolveLoadCase(s.MacierzRobocza, s.MacierzUkladu, &correction);
    ASSERT_FALSE(failed);
    ASSERT_TRUE(correction.Ready());
    for (std::size_t i = 0; i < std::size(cables); ++i) EXPECT_EQ(Model().Bar(cables[i]).HasResults, states[i]) << i;
    corrected += std::count(states.begin(), states.end(), 0) > 0 ? 1 : 0;
    for (int n = 1; n <= Model().NodeCount; ++n) {
      const double got[] = {At(n).Ux, At(n).Uy, At(n).Phi, At(n).ReactX, At(n).ReactY, At(n).ReactM};
      for (std::size_t k = 0; k < 6; ++k) {
        const double want = plain[static_cast<std::size_t>(6 * (n - 1)) + k];
        EXPECT_NEAR(got[k], want, 1e-9 * std::max(1.0, std::abs(want))) << "node " << n << " value " << k;
      }
    }
  }
  EXPECT_GE(corrected, 4);
}

// Where the rows of a state are not those of the factor plus one term a
// switched cable, no correction is prepared and the plain path solves.
TEST_F(LoadState, CableCorrectionOnlyWhereItHolds) {
  enum { kNoCable, kSecondOrder, kInclinedTrack, kPlain };
  for (int c : {kNoCable, kSecondOrder, kInclinedTrack, kPlain}) {
    SCOPED_TRACE(c);
    Restart();
    const int n1 = Node(0, 0), n2 = Node(0, 4), n3 = Node(6, 4), n4 = Node(6, 0);
    Bar(n1, n2, model::kReleaseRigidRigid, kEI, kEA);
    Bar(n2, n3, model::kReleaseRigidRigid, kEI, kEA);
    Bar(n4, n3, model::kReleaseRigidRigid, kEI, kEA);
    Bar(n1, n3, c == kNoCable ? model::kReleaseHingeHinge : model::kReleaseCable, 0, 1e5);
    Support(n1, model::kSupportFixed);
    Support(n4, model::kSupportRoller, c == kInclinedTrack ? 30 : 0);
    Model().SecondOrder = c == kSecondOrder ? 1 : 0;
    Load(1, model::kLoadForce, 4, 4, -20, 0, 90);
    Prepare();
    TCableCorrection correction;
    bool failed = !SolveLoadCase(SolverState().MacierzRobocza, SolverState().MacierzUkladu, &correction);
    ASSERT_FALSE(failed) << (shown_.empty() ? "" : shown_[0].Text);
    EXPECT_EQ(correction.Ready(), c == kPlain);
    // The load shortens the cable: slack in every case that has one.
    if (c != kNoCable) {
      EXPECT_EQ(Model().Bar(4).HasResults, 0);
    }
  }
}

// Sub-bar j of a tapered parent (bow b, sway φ, length L, k sub-bars of
// h = L/k rounded to 0.01): sway (1 + 2j)·h·(−4b/L) + 4b + φ, bow h·b/L;
// then c0 = 4·bow + sway and c1 = −4·bow/L on every bar.
TEST_F(LoadState, ImperfectionsOfSubBars) {
  model::TModelTables& m = Model();
  m.SecondOrder = 1;
  m.Imperfections = 1;
  m.BarCount = 1;
  m.BarRecordCount = 4;
  m.SubBarsPerTaperedBar = 3;
  model::TPretRec& parent = m.Bar(1);
  parent.SectionA = 1;
  parent.SectionB = 2;
  parent.Length = 7;
  parent.Link = 2;
  parent.BowImperfection = 0.01;
  parent.SwayImperfection = 0.004;
  for (int j = 0; j < 3; ++j) {
    m.Bar(2 + j).Length = j < 2 ? 2.33 : 2.34;
    m.Bar(2 + j).Link = 1;
  }
  UpdateImperfections(1, 4);
  const double h = 2.33, b = 0.01, l = 7;
  for (int j = 0; j < 3; ++j) {
    const model::TPretRec& sub = m.Bar(2 + j);
    ExpectRel(sub.SwayImperfection, (1 + 2 * j) * h * (-4 * b / l) + 4 * b + 0.004);
    ExpectRel(sub.BowImperfection, h * b / l);
    ExpectRel(sub.ImperfectionW[1], 4 * sub.BowImperfection + sub.SwayImperfection);
    ExpectRel(sub.ImperfectionW[2], -4 * sub.BowImperfection / sub.Length);
  }
  m.Imperfections = 0;
  UpdateImperfections(1, 4);
  for (int n = 1; n <= 4; ++n) EXPECT_EQ(m.Bar(n).ImperfectionW, (std::array<double, 3>{}));
}

// A sub-bar that buckles is named by its parent bar.
TEST_F(LoadState, BucklingSubBarNamesItsParent) {
  model::TModelTables& m = Model();
  m.BarCount = 1;
  m.BarRecordCount = 2;
  m.Bar(1).SectionA = 1;
  m.Bar(1).SectionB = 2;
  m.Bar(1).Link = 2;
  model::TPretRec& sub = m.Bar(2);
  sub.Link = 1;
  sub.Release = model::kReleaseHingeHinge;
  sub.Length = 2;
  sub.EJ = 100;
  sub.HasResults = 1;
  sub.U2 = {0, -2 * std::numbers::pi * std::numbers::pi * 100 / 4};  // twice its Euler load
  sub.Segments = {{0, 2, {}, {}}};
  sub.LoadIntervals = {{0, 2, {}}};
  TBandMatrix rows;
  std::vector<double> load(6), measures(model::kMaxBars);
  EXPECT_FALSE(AddSecondOrderBars(rows, load, measures));
  ASSERT_EQ(shown_.size(), 1u);
  EXPECT_EQ(shown_[0].Text, "Utrata stateczności pręta nr: 1");
}

// --- second order ---

// A pin-ended strut of length L under the axial force P and a small uniform
// load: the midspan deflection follows the beam-column closed form, whose
// amplification tends to 1/(1 − P/Pcr).
TEST_F(LoadState, PinEndedStrutAmplification) {
  const double l = 5, q = 0.5;
  const double pcr = std::numbers::pi * std::numbers::pi * kEI / (l * l);
  for (double ratio : {0.1, 0.5, 0.9}) {
    SCOPED_TRACE(ratio);
    Restart();
    Model().SecondOrder = 1;
    const int n1 = Node(0, 0), n2 = Node(l / 2, 0), n3 = Node(l, 0);
    Bar(n1, n2, model::kReleaseRigidRigid, kEI, 1e12);
    Bar(n2, n3, model::kReleaseRigidRigid, kEI, 1e12);
    Support(n1, model::kSupportPin);
    Support(n3, model::kSupportRoller);
    Load(1, model::kLoadDistributed, 0, l / 2, q);
    Load(2, model::kLoadDistributed, 0, l / 2, q);
    Load(2, model::kLoadForce, l / 2, l / 2, ratio * pcr, 0, -90);
    ASSERT_TRUE(Solve()) << (shown_.empty() ? "" : shown_[0].Text);
    const double p = ratio * pcr;
    const double u = l / 2 * std::sqrt(p / kEI);
    const double first = 5 * q * l * l * l * l / (384 * kEI);
    const double eta = 12 * (2 / std::cos(u) - 2 - u * u) / (5 * u * u * u * u);
    ExpectRel(-At(n2).Uy, first * eta, 1e-6);
    ExpectRel(-W(1, l / 2), first * eta, 1e-6);
    // Within 0.4 % of 1/(1 − α) for a uniform load.
    ExpectRel(eta * (1 - ratio), 1, 0.004);
  }
}

// A cantilever column under P and a lateral tip force H sways
// δ = H (tan kL − kL) / (P k), k = √(P/EI), the closed form of the
// beam-column; the end terms of the condensed bar carry it.
TEST_F(LoadState, CantileverColumnSway) {
  const double l = 4, h = 1;
  const double pcr = std::numbers::pi * std::numbers::pi * kEI / (4 * l * l);
  for (double ratio : {0.3, 0.7}) {
    SCOPED_TRACE(ratio);
    Restart();
    Model().SecondOrder = 1;
    const int n1 = Node(0, 0), n2 = Node(0, l);
    Bar(n1, n2, model::kReleaseRigidRigid, kEI, 1e12);
    Support(n1, model::kSupportFixed);
    const double p = ratio * pcr;
    Load(1, model::kLoadForce, l, l, p);
    Load(1, model::kLoadForce, l, l, h, 0, -90);
    ASSERT_TRUE(Solve()) << (shown_.empty() ? "" : shown_[0].Text);
    const double k = std::sqrt(p / kEI);
    const double sway = h * (std::tan(k * l) - k * l) / (p * k);
    ExpectRel(-At(n2).Ux, sway, 1e-6);
    // The base moment on the deflected shape: H·L + P·δ (its internal part
    // lags one iteration behind, within the convergence test).
    ExpectRel(std::abs(At(n1).ReactM), h * l + p * sway, 1e-5);
  }
}

// Beyond the strut's Euler load the bar itself buckles (text 265 names it);
// a cantilever column beyond its own Pcr = π²EI/(4L²) makes the frame
// unstable (text 269).
TEST_F(LoadState, BeyondTheCriticalLoad) {
  const double l = 5;
  const double pin = std::numbers::pi * std::numbers::pi * kEI / (l * l);
  {
    Model().SecondOrder = 1;
    const int n1 = Node(0, 0), n2 = Node(l, 0);
    Bar(n1, n2, model::kReleaseHingeHinge, kEI, 1e12);
    Support(n1, model::kSupportPin);
    Support(n2, model::kSupportRoller);
    Load(1, model::kLoadDistributed, 0, l, 0.1);
    Load(1, model::kLoadForce, l, l, 1.05 * pin, 0, -90);
    EXPECT_FALSE(Solve());
    ASSERT_EQ(shown_.size(), 1u);
    EXPECT_EQ(shown_[0].Text, "Utrata stateczności pręta nr: 1");
  }
  Restart();
  {
    Model().SecondOrder = 1;
    const int n1 = Node(0, 0), n2 = Node(0, l);
    Bar(n1, n2, model::kReleaseRigidRigid, kEI, 1e12);
    Support(n1, model::kSupportFixed);
    Load(1, model::kLoadForce, l, l, 1.05 * pin / 4);
    Load(1, model::kLoadForce, l, l, 0.01, 0, -90);
    EXPECT_FALSE(Solve());
    ASSERT_EQ(shown_.size(), 1u);
    EXPECT_EQ(shown_[0].Text.rfind("Utrata stateczności układu. (Węzeł: ", 0), 0u) << shown_[0].Text;
  }
}

// A braced portal in second order with imperfections: the compressed
// diagonal goes slack, the stretched one carries the sway, and the sway
// exceeds the first-order one.
TEST_F(LoadState, SecondOrderWithCablesAndImperfections) {
  double firstOrderSway = 0;
  for (int second : {0, 1}) {
    SCOPED_TRACE(second);
    Restart();
    Model().SecondOrder = static_cast<std::uint8_t>(second);
    Model().Imperfections = static_cast<std::uint8_t>(second);
    const int n1 = Node(0, 0), n2 = Node(0, 4), n3 = Node(6, 4), n4 = Node(6, 0);
    Bar(n1, n2, model::kReleaseRigidRigid, kEI, kEA);
    Bar(n2, n3, model::kReleaseRigidRigid, kEI, kEA);
    Bar(n4, n3, model::kReleaseRigidRigid, kEI, kEA);
    const int stretched = Bar(n1, n3, model::kReleaseCable, 10, 1e5);
    const int pushed = Bar(n4, n2, model::kReleaseCable, 10, 1e5);
    for (int b = 1; b <= 3; ++b) {
      Model().Bar(b).SwayImperfection = 1.0 / 200;
      Model().Bar(b).BowImperfection = 1.0 / 300;
    }
    Support(n1, model::kSupportFixed);
    Support(n4, model::kSupportFixed);
    Load(1, model::kLoadForce, 4, 4, 20, 0, 90);
    Load(2, model::kLoadDistributed, 0, 6, 30);
    ASSERT_TRUE(Solve()) << (shown_.empty() ? "" : shown_[0].Text);
    EXPECT_EQ(Model().Bar(stretched).HasResults, 1);
    EXPECT_EQ(Model().Bar(pushed).HasResults, 0);
    EXPECT_EQ(N(pushed, 1), 0);
    EXPECT_GT(N(stretched, 1), 0);
    if (second == 0) {
      firstOrderSway = At(n2).Ux;
    } else {
      EXPECT_GT(At(n2).Ux, firstOrderSway);
      EXPECT_LT(At(n2).Ux, 1.2 * firstOrderSway);
      // The horizontal reactions balance the load to the order of the
      // theory (forces taken on the deflected, imperfect axes).
      EXPECT_NEAR(At(n1).ReactX + At(n4).ReactX, -20, 0.02);
    }
  }
}

// An interactive run iterates until it settles, however long that takes
// (the user can stop it); a run for the DDE server, which nobody can stop,
// is capped and fails with a message, leaving no results (the design
// program gets no data).
TEST_F(LoadState, OnlyRunsForTheDdeServerAreCapped) {
  for (bool dde : {false, true}) {
    SCOPED_TRACE(dde ? "DDE" : "interactive");
    Restart();
    Model().SecondOrder = 1;
    SolverState().MaxIterations = 1;
    SolverState().ObliczeniaDDE = dde;
    const int n1 = Node(0, 0), n2 = Node(0, 4);
    Bar(n1, n2, model::kReleaseRigidRigid, kEI, kEA);
    Support(n1, model::kSupportFixed);
    Load(1, model::kLoadForce, 4, 4, 100);
    Load(1, model::kLoadForce, 4, 4, 1, 0, -90);
    if (dde) {
      EXPECT_FALSE(Solve());
      ASSERT_EQ(shown_.size(), 1u);
      EXPECT_EQ(shown_[0].Text, "Utrata stateczności układu. (Węzeł: 2 X)");
      EXPECT_TRUE(Model().Bar(1).Segments.empty());
    } else {
      EXPECT_TRUE(Solve()) << (shown_.empty() ? "" : shown_[0].Text);
      EXPECT_TRUE(shown_.empty());
      EXPECT_FALSE(Model().Bar(1).Segments.empty());
    }
  }
}

// Displacements that pass the limit during the iterations but settle are
// accepted: the limit guards the first-order phase and divergence only.
TEST_F(LoadState, SettlingSecondOrderBeyondTheLimitIsAccepted) {
  const double l = 4;
  const double pcr = std::numbers::pi * std::numbers::pi * kEI / (4 * l * l);
  Model().SecondOrder = 1;
  const int n1 = Node(0, 0), n2 = Node(0, l);
  Bar(n1, n2, model::kReleaseRigidRigid, kEI, 1e12);
  Support(n1, model::kSupportFixed);
  // First order sways 0.05·L, the amplification ≈ 1/(1 − 0.9) takes it on.
  Load(1, model::kLoadForce, l, l, 0.9 * pcr);
  Load(1, model::kLoadForce, l, l, 0.05 * l * 3 * kEI / (l * l * l), 0, -90);
  ASSERT_TRUE(Solve()) << (shown_.empty() ? "" : shown_[0].Text);
  EXPECT_GT(-At(n2).Ux, 0.1 * l);
}

// Yes to "Przerwać iteracje ?" ends the iteration with what it reached;
// Yes to "Przerwać obliczenia ?" fails without a message.
TEST_F(LoadState, StopQuestions) {
  Model().SecondOrder = 1;
  const int n1 = Node(0, 0), n2 = Node(0, 4);
  Bar(n1, n2, model::kReleaseRigidRigid, kEI, kEA);
  Support(n1, model::kSupportFixed);
  Load(1, model::kLoadForce, 4, 4, 100);
  Load(1, model::kLoadForce, 4, 4, 1, 0, -90);
  Prepare();
  answer_ = kernel::kIdYes;
  SolverState().PrzerwanieObliczen = true;
  bool failed = !SolveLoadCase(SolverState().MacierzRobocza, SolverState().MacierzUkladu);
  EXPECT_TRUE(failed);
  ASSERT_EQ(shown_.size(), 1u);
  EXPECT_EQ(shown_[0].Text, "Przerwać obliczenia ?");
  EXPECT_EQ(shown_[0].Flags, kernel::kMbYesNo | kernel::kMbIconQuestion);

  // Esc pressed all the time: No before the solution, Yes after the first
  // iteration.
  struct HeldEscape : platform::KeyStateProvider {
    bool EscapePressed() override { return true; }
    bool IsKeyDown(platform::Key) override { return false; }
  } escape;
  platform::KeyStateProvider* oldKeys = platform::SetKeyStateProvider(&escape);
  shown_.clear();
  kernel::SetMessageBoxPresenter([&](const std::string&, const std::string& text, unsigned) {
    shown_.push_back({"", text, 0});
    return text == "Przerwać iteracje ?" ? kernel::kIdYes : kernel::kIdNo;
  });
  failed = !SolveLoadCase(SolverState().MacierzRobocza, SolverState().MacierzUkladu);
  platform::SetKeyStateProvider(oldKeys);
  EXPECT_FALSE(failed);
  ASSERT_EQ(shown_.size(), 2u);
  EXPECT_EQ(shown_[0].Text, "Przerwać obliczenia ?");
  EXPECT_EQ(shown_[1].Text, "Przerwać iteracje ?");
  EXPECT_NE(At(n2).Ux, 0);
  EXPECT_FALSE(Model().Bar(1).Segments.empty());

  // For the DDE server nobody is asked.
  shown_.clear();
  SolverState().ObliczeniaDDE = true;
  SolverState().PrzerwanieObliczen = true;
  failed = !SolveLoadCase(SolverState().MacierzRobocza, SolverState().MacierzUkladu);
  EXPECT_FALSE(failed);
  EXPECT_TRUE(shown_.empty());
}

}  // namespace
}  // namespace framecalc::analysis
