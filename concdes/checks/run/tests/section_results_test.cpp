/*
 * Checks the per-section result cache and the search for the governing section, with stub solvers
 * in place of the real ones. The fixture puts two design sections on one member; its stubs count
 * their runs in `calls` and return `succeed`, so a test can tell a cached answer from a fresh one
 * or force a failure. The envelope test installs two further stubs and expects the counter to stay
 * at zero. The last test leaves the fixture aside and runs the default solvers on a real section.
 */
#include "concdes/checks/run/section_results.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "framecalc/kernel/math_constants.h"
#include "rcdesign/checks/member/testing/member_fixture.h"
#include "rcdesign/checks/section/testing/section_fixture.h"
#include "rcdesign/model/design_lines.h"
#include "rcdesign/model/reinforcement_records.h"

namespace concdes {

namespace rc = rcdesign;

namespace {

using rcdesign::testing::ConcreteSection;
using rcdesign::testing::MemberBarFixture;

struct CachedResults : ::testing::Test {
  MemberBarFixture f{ConcreteSection('B', {.h = 500, .s = 300})};
  MemberRunSolvers solvers;
  int calls = 0;
  bool succeed = true;

  // The second argument of a design section is a fraction of the 3 m member, so the two stand at
  // 0.75 m and 2.25 m. The stubs capture `this` and read `succeed` when they run, so a test may
  // change it after SetUp.
  void SetUp() override {
    f.SetForces(-20, 0, -100);
    f.rc.context.DesignSections.Add(std::make_unique<rc::TPrzekWym>(-1, 0.25));
    f.rc.context.DesignSections.Add(std::make_unique<rc::TPrzekWym>(1, 0.75));
    // Lambda from the position, so the sections differ.
    solvers.CheckActualReinforcement = [this](rc::MemberContext&, const framecalc::sections::TPrzekroj&,
                                                       rc::SectionStateRec& s, const rc::OutlinePoints&, const rc::TEdgeList&,
                                                       const rc::TZCollection&) {
      ++calls;
      s.Lambda = 1 + s.Mx / 1e8;
      s.Plane = {0.001, 2e-6, -3e-6};
      s.EccKind = 1;
      return succeed;
    };
    solvers.DetermineRequiredReinforcement = [this](rc::MemberContext&, const framecalc::sections::TPrzekroj&,
                                                             rc::SectionStateRec& s, const rc::OutlinePoints&,
                                                             const rc::TEdgeList&, const rc::TZCollection&) {
      ++calls;
      s.Lambda = 0;
      s.AsDensity1 = 0.5;
      s.AsDensity2 = 0.25;
      s.AsReq1 = 3;
      s.AsReq2 = 2;
      return succeed;
    };
  }
};

TEST_F(CachedResults, CapacityIsComputedOnceAndKept) {
  rc::TPrzekWym& section = f.rc.context.DesignSections[0];
  // The moment of -20 reaches the stub as Mx = 2e7, so Lambda is 1 + 2e7 / 1e8 = 1.2 and the
  // cached value is its reciprocal, about 0.833. The stored block keeps the unreversed -20.
  EXPECT_DOUBLE_EQ(CachedCapacityCheck(f.member, section, f.state, solvers), 1 / 1.2);
  ASSERT_TRUE(section.CapacityResult);
  EXPECT_DOUBLE_EQ(section.CapacityResult->MinusM, -20);
  EXPECT_DOUBLE_EQ(section.CapacityResult->N, -100);
  EXPECT_DOUBLE_EQ(section.CapacityResult->Plane.B, -3e-6);
  EXPECT_EQ(section.CapacityResult->EccKind, 1);
  // The second request must return the same value without running the stub, which the counter of 1
  // proves.
  EXPECT_DOUBLE_EQ(CachedCapacityCheck(f.member, section, f.state, solvers), 1 / 1.2);
  EXPECT_EQ(calls, 1);
  // The working record is not touched.
  EXPECT_DOUBLE_EQ(f.state.Mx, 0);
}

TEST_F(CachedResults, FailureCachesNothingAndAsksAgain) {
  succeed = false;
  rc::TPrzekWym& section = f.rc.context.DesignSections[0];
  EXPECT_EQ(CachedCapacityCheck(f.member, section, f.state, solvers), 0);
  EXPECT_EQ(CachedRequiredReinforcement(f.member, section, f.state, solvers), 0);
  EXPECT_EQ(CachedCapacityCheck(f.member, section, f.state, solvers), 0);
  // Two capacity requests and one for the required area make three runs: a failed result must not
  // be stored, or the third request would not reach the solver.
  EXPECT_EQ(calls, 3);
  EXPECT_FALSE(section.CapacityResult);
  // An empty solver must give 0 too; calling an empty std::function would throw.
  solvers.CheckActualReinforcement = nullptr;
  EXPECT_EQ(CachedCapacityCheck(f.member, section, f.state, solvers), 0);
}

TEST_F(CachedResults, RequiredAreaWithTheSectionsBars) {
  f.rc.record.BarGroups.push_back(std::make_unique<rc::TPretGlb>(5, 20, 0.5, 30, 30, 30));
  rc::TPrzekWym& section = f.rc.context.DesignSections[1];
  // The total is AsReq1 + AsReq2 = 3 + 2, while the densities 0.5 and 0.25 go into the block as
  // the raw areas.
  EXPECT_DOUBLE_EQ(CachedRequiredReinforcement(f.member, section, f.state, solvers), 5);
  ASSERT_TRUE(section.RequiredResult);
  const rc::RequiredResultBlock& b = *section.RequiredResult;
  EXPECT_DOUBLE_EQ(b.RawAs1, 0.5);
  EXPECT_DOUBLE_EQ(b.RawAs2, 0.25);
  // One 20 mm bar has π · 1² cm², so the provided areas of both faces add up to π whichever face
  // the bar is on.
  EXPECT_DOUBLE_EQ(b.ProvidedAs1 + b.ProvidedAs2, framecalc::kernel::kPi);
  EXPECT_EQ(b.EccKind, 4);
}

TEST_F(CachedResults, MostDemandingSectionOverTheMember) {
  f.SetForces(-20, 40, -100);  // M1 = 20 - 40x: larger at the end
  GoverningSection g;
  // The odd start value shows whether the search wrote X: the first call must replace it, the call
  // with 1 must leave it.
  g.X = -7;
  MostDemandingCapacitySection(f.member, g, 0, solvers);
  EXPECT_DOUBLE_EQ(g.X, 0.75 * 3);
  EXPECT_EQ(g.Kind, 1);
  // At 2.25 m the moment is 20 - 90 = -70, so Lambda is 0.3 and the value 3.33; at 0.75 m it is
  // -10, giving 1.11, so the second section wins.
  EXPECT_DOUBLE_EQ(g.Value, 1 / (1 + (20 - 40 * 2.25) / 100.0));
  // Shear forces shown: no search, x kept.
  g = {};
  g.X = -7;
  MostDemandingCapacitySection(f.member, g, 1, solvers);
  EXPECT_DOUBLE_EQ(g.X, -7);
  EXPECT_EQ(g.Value, 0);

  MostDemandingRequiredSection(f.member, g, 0, solvers);
  EXPECT_DOUBLE_EQ(g.Value, 5);
  EXPECT_DOUBLE_EQ(g.X, 0.25 * 3);  // ties keep the first
  EXPECT_EQ(g.Kind, -1);
}

TEST_F(CachedResults, EnvelopeModeTakesTheGoverningSectionOfTheRun) {
  f.rc.context.Options.EnvelopeMode = 1;
  rc::TPrzekWym& governing = f.rc.context.DesignSections[1];
  governing.ReqTop.ReqTop = 4;
  governing.ReqTotal = {{}, 1.5, 2.5, 0, 0};
  governing.ReqBottom.ReqBottom = 6;
  governing.CapM1.Utilisation = 0.7;
  governing.CapM2.Utilisation = 0.9;
  governing.CapN1.Utilisation = 0.4;
  int kindAsked = -1;
  solvers.EnvelopeRequiredReinforcement = [&](rc::MemberContext&, int kind) {
    kindAsked = kind;
    return &governing;
  };
  solvers.EnvelopeCapacityCheck = [&](rc::MemberContext&, int) { return &governing; };
  GoverningSection g;
  // Kind 0 reads the top area 4, kind 1 the total 1.5 + 2.5 = 4, and kind 2 the bottom area 6.
  for (const auto& [kind, value] : std::vector<std::pair<int, double>>{{0, 4}, {1, 4}, {2, 6}}) {
    MostDemandingRequiredSection(f.member, g, kind, solvers);
    EXPECT_EQ(kindAsked, kind);
    EXPECT_DOUBLE_EQ(g.Value, value) << kind;
    EXPECT_DOUBLE_EQ(g.X, 2.25);
  }
  MostDemandingCapacitySection(f.member, g, 0, solvers);
  // Kind 0 takes the larger of the two moment utilisations, 0.7 and 0.9; kind 2 takes the one for
  // the axial force.
  EXPECT_DOUBLE_EQ(g.Value, 0.9);
  MostDemandingCapacitySection(f.member, g, 2, solvers);
  EXPECT_DOUBLE_EQ(g.Value, 0.4);
  EXPECT_EQ(calls, 0);
}

TEST(MemberRunSolvers, TheDefaultsAreTheSectionSolvers) {
  rcdesign::testing::SolverFixture f;
  f.AddLayer(3, 20, -200, -100, 100);
  f.SetForces(0, -100);
  const MemberRunSolvers solvers;
  // A default-constructed set must already hold callable solvers, otherwise the calls below would
  // throw.
  ASSERT_TRUE(solvers.CheckActualReinforcement);
  EXPECT_TRUE(solvers.CheckActualReinforcement(f.member, *f.rc.section, f.state, f.Points(), f.Edges(), f.bars));
  EXPECT_GT(f.state.Lambda, 1);
  EXPECT_TRUE(
      solvers.DetermineRequiredReinforcement(f.member, *f.rc.section, f.state, f.Points(), f.Edges(), f.bars));
  EXPECT_EQ(f.state.Lambda, 0);
  f.rc.context.OutlineSegments.clear();
  rc::BuildDesignLines(f.rc.context, f.Points(), f.Edges(), f.state, false);
  EXPECT_EQ(f.rc.context.OutlineSegments.size(), 2u);
}

}  // namespace
}  // namespace concdes
