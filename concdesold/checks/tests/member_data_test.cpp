/*
 * Tests the preparation of member data and the cached section runs of the 1984 code on small beams
 * and columns whose results can be worked out by hand. Each case sets forces, lengths and options
 * on a fixture, calls one step and reads the outcome back from the record, the section-state
 * record or the blocks kept on the design sections. Values build on one another: end moments give
 * static eccentricities, the accidental ones join them, and both feed the critical force and the
 * amplification factor η. The section-run cases replace the real solvers with counting lambdas, so
 * the number of solver calls shows when a cached block was used.
 */
#include "concdesold/checks/member_data.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "concdesold/checks/span_loads.h"
#include "concdesold/checks/testing/old_member_fixture.h"
#include "framecalc/model/model_tables.h"
#include "framecalc/sections/section.h"
#include "rcdesign/model/testing/rc_fixtures.h"

namespace concdesold {
namespace {

namespace fm = framecalc::model;
using rcdesign::testing::ConcreteSection;

TEST(SpanLoads84, OnlyLoadsBetweenTheEndsCount) {
  struct Case {
    std::uint8_t kind;
    double a, b, p;
    char group;
    bool spans;
  };
  // The bar is 3 m long, so a force at 0 or at 3 sits on a node and does not load the span. A
  // distributed load needs both a length and a size: 1..1 and p = 0 are both refused. A moment
  // inside the span does not count either, and group B stays out because only the active set is
  // asked about.
  const Case cases[] = {
      {fm::kLoadForce, 1.5, 0, 10, 'A', true},     {fm::kLoadForce, 0, 0, 10, 'A', false},
      {fm::kLoadForce, 3, 0, 10, 'A', false},      {fm::kLoadForce, 1.5, 0, 0, 'A', false},
      {fm::kLoadForce, 1.5, 0, 10, 'B', false},    {fm::kLoadDistributed, 0, 3, 5, 'A', true},
      {fm::kLoadDistributedY, 1, 2, 5, 'A', true}, {fm::kLoadDistributed, 1, 1, 5, 'A', false},
      {fm::kLoadDistributed, 0, 3, 0, 'A', false}, {fm::kLoadMoment, 1.5, 0, 10, 'A', false},
  };
  for (const Case& c : cases) {
    testing::OldMemberFixture f{ConcreteSection('B', {.h = 500, .s = 300})};
    // AddLoad takes the size before the group and the end position b last, unlike the order of the
    // fields in Case.
    f.bar.AddLoad(c.kind, c.a, c.p, 0, c.group, c.b);
    EXPECT_EQ(HasSpanLoads(f.context.MemberBar(), f.context.Shared.ActiveLoadSet.Id1), c.spans) << int(c.kind) << " " << c.a << c.group;
  }
}

TEST(MemberData84, CriticalForceByHand) {
  const CriticalForceData data{30000, 210000, 13, 1.5};
  // r = max(0.05/0.5, 0.05) = 0.1, raised to 0.5 − 0.01·(12 + 13) = 0.25.
  EXPECT_NEAR(CriticalForce(data, 1e-5, 3.125e-3, 0.5, 0.05, 6), 4976.5079365, 1e-6);
  // A large eccentricity keeps its own r.
  const double r = 0.6;
  // Here e/h = 0.3/0.5 = 0.6 lies above the floor of 0.25 and is used as it is. The term 7e-5 is
  // the steel inertia scaled by the moduli, 210000/30000·1e-5.
  EXPECT_NEAR(CriticalForce(data, 1e-5, 3.125e-3, 0.5, 0.3, 6),
              30000.0 / 36 * 6400 * (3.125e-3 / 1.5 * (0.11 / (0.1 + r) + 0.1) + 7e-5), 1e-6);
}

TEST(MemberData84, BracedColumnWithoutSpanLoadTakesTheLargerOfTheEndRules) {
  testing::OldMemberFixture f{ConcreteSection('B', {.h = 500, .s = 300})};
  f.bar.SetForces(50, -30, -500);  // 50 at the start, −40 at the end of 3 m
  StaticEccentricities(f.context, f.record, f.rec);
  EXPECT_EQ(f.rec.compressed, 1);
  EXPECT_EQ(f.rec.bent1, 1);
  EXPECT_EQ(f.rec.bent2, 0);
  EXPECT_DOUBLE_EQ(f.rec.Nmin, -500);
  // M runs as 50 − 30·x. The expected 20 is 0.4·50, which is larger than 0.6·50 + 0.4·(−40) = 14.
  EXPECT_DOUBLE_EQ(f.rec.Mmax1, 20);
  EXPECT_DOUBLE_EQ(f.rec.es1, 20.0 / 500);

  // A point load in the span: the middle third governs.
  f.bar.AddLoad(fm::kLoadForce, 1.5, 10);
  StaticEccentricities(f.context, f.record, f.rec);
  // The middle third is taken to start at 0.333·L = 0.999 m, not at exactly 1 m, so M = 50 − 29.97
  // = 20.03 and es1 = 0.04006. A tolerance around 20 would hide this.
  EXPECT_NEAR(f.rec.Mmax1, 50 - 30 * 0.999, 1e-9);
  EXPECT_NEAR(f.rec.es1, (50 - 30 * 0.999) / 500, 1e-12);

  // A sway column takes the largest moment.
  f.record.SwayFactorIn = 1;
  StaticEccentricities(f.context, f.record, f.rec);
  EXPECT_DOUBLE_EQ(f.rec.Mmax1, 50);
  EXPECT_DOUBLE_EQ(f.rec.es1, 0.1);
}

TEST(MemberData84, BendingWithoutAxialForceAndTension) {
  testing::OldMemberFixture f{ConcreteSection('B', {.h = 500, .s = 300})};
  f.bar.SetForces(20, 0, 0);
  f.record.MomentA = 5;
  f.record.MomentB = 5;
  StaticEccentricities(f.context, f.record, f.rec);
  EXPECT_EQ(f.rec.compressed, 0);
  EXPECT_EQ(f.rec.tensioned, 0);
  // Without axial force M/N has no value, so 1e10 stands for an unbounded eccentricity in both
  // planes.
  EXPECT_EQ(f.rec.es1, 1e10);
  EXPECT_EQ(f.rec.es2, 1e10);

  f.bar.SetForces(20, 0, 300);
  // 77 is a marker: under tension the critical forces are left untouched while both η are set to
  // 1, so a reader of Nkr1 must look at the compression flag first.
  f.rec.Nkr1 = f.rec.Nkr2 = 77;
  f.record.ColumnLengthIn = f.record.ColumnLengthOut = 3;
  f.record.BucklingCoefIn = f.record.BucklingCoefOut = 2;
  RecalcDesignData(f.context, 1, f.record, f.rec);
  EXPECT_EQ(f.rec.tensioned, 1);
  EXPECT_EQ(f.rec.eta1, 1);
  EXPECT_EQ(f.rec.eta2, 1);
  EXPECT_EQ(f.rec.Nkr1, 77);
}

// The table follows one chain: take the larger of h/30 and k·L/600, cap it at L/100, then raise it
// to at least 0.01. The order matters for L = 0.6 m: h/30 = 0.01667 is cut to 0.006 and then
// lifted to 0.01. The factor k is 1 for a braced member, 2 for sway with one storey and 1.5 for
// sway with two.
TEST(MemberData84, AccidentalEccentricityLimits) {
  struct Case {
    double length;
    double sway;  // stored κv
    int storeys;
    double e;
  };
  // Section 500 × 300: h/30 = 0.01667.
  const Case cases[] = {
      {3, 1e20, 1, 0.5 / 30},  // braced: L/600 = 0.005
      {12, 1, 1, 0.04},        // sway, one storey: 2·L/600 = 0.04, at most L/100 = 0.12
      {12, 1e20, 1, 0.02},     // braced: L/600
      {1.2, 1, 1, 0.012},      // capped at L/100
      {0.6, 1, 1, 0.01},       // never below 0.01
      {24, 1, 2, 0.06},        // 1.5·L/600
  };
  for (const Case& c : cases) {
    testing::OldMemberFixture f{ConcreteSection('B', {.h = 500, .s = 300}), c.length};
    f.record.AddEccentricityY = 0;
    // Starts away from zero so that the check below shows the value being cleared, not merely left
    // alone.
    f.record.AddEccentricityX = 0.5;
    f.record.SwayFactorIn = c.sway;
    f.record.StoreyCount = static_cast<std::uint8_t>(c.storeys);
    AccidentalEccentricities(f.context, f.record, f.rec, 0.5, 0.3);
    EXPECT_NEAR(f.record.AddEccentricityY, c.e, 1e-12) << c.length;
    EXPECT_EQ(f.record.AddEccentricityX, 0);
  }
}

// A 400 × 400 column 6 m long under 800 kN, buckling length 6 m in both
// planes (l0/h = 15).
struct Column84Fixture : testing::OldMemberFixture {
  Column84Fixture() : OldMemberFixture(ConcreteSection('B', {.h = 400, .s = 400}), 6) {
    bar.SetForces(0, 0, -800);
    record.ColumnLengthIn = record.ColumnLengthOut = 6;
    record.BucklingCoefIn = record.BucklingCoefOut = 1;
    record.BucklingMethod = 1;
  }
};

TEST(MemberData84, CompressedSlenderColumn) {
  Column84Fixture f;
  f.record.LongTermRatio = 1;
  f.record.CreepCoefficient = 2;
  f.record.SlendernessOutOfPlane = 1;
  f.record.AddEccentricityY = 0;
  f.record.AddEccentricityX = 0;
  for (int edge : {3, 5}) f.record.BarGroups.push_back(NewBarGroup(static_cast<std::uint8_t>(edge), 20, 0.5, 30, 30, 30));
  RecalcDesignData(f.context, 1, f.record, f.rec);
  EXPECT_EQ(f.context.Eb, 27000);
  EXPECT_DOUBLE_EQ(f.rec.Rb, 11.5);
  EXPECT_DOUBLE_EQ(f.rec.RbUsed, 11.5);
  EXPECT_DOUBLE_EQ(f.rec.Ra, 310);
  EXPECT_EQ(f.rec.KsiGr, 0.60);
  // l0/h = 15 > 10 in both planes.
  EXPECT_EQ(f.rec.slender1, 1);
  EXPECT_EQ(f.rec.slender2, 1);
  EXPECT_DOUBLE_EQ(f.rec.Nmin, -800);
  EXPECT_EQ(f.rec.es1, 0);
  // h/30 = 0.0133 exceeds L/600 = 0.01 and stays under L/100 = 0.06. With es1 = 0 it is the whole
  // eccentricity that enters the critical force below.
  EXPECT_NEAR(f.record.AddEccentricityY, 0.4 / 30, 1e-12);
  EXPECT_NEAR(f.record.AddEccentricityX, 0.4 / 30, 1e-12);
  EXPECT_NEAR(f.rec.Ibx, 0.4 * 0.4 * 0.4 * 0.4 / 12, 1e-9);

  // The two groups' bars by hand: π/4·d²·y² each.
  double iax = 0;
  double iay = 0;
  {
    rcdesign::OutlinePoints vertices{};
    rcdesign::TEdgeList edges;
    rcdesign::SectionSlot slot;
    // The edges and the slot must be filled first, since the bars are placed from them.
    BuildSectionEdges(f.context, vertices, edges, slot, 0.5);
    TZCollection bars;
    BuildBarCollection(f.context, f.record, vertices, edges, *slot.Section, bars, 0.5);
    ASSERT_EQ(bars.Count(), 2);
    for (const auto& b : bars) {
      // 4e12 joins the 4 of π·d²/4 with the change from mm⁴ to m⁴; 400 is d² for ⌀20. The bars'
      // own inertia is left out.
      iax += std::acos(-1.0) / 4e12 * 400 * b->Centre.y * b->Centre.y;
      iay += std::acos(-1.0) / 4e12 * 400 * b->Centre.x * b->Centre.x;
    }
  }
  EXPECT_NEAR(f.rec.Iax, iax, 1e-15);
  EXPECT_NEAR(f.rec.Iay, iay, 1e-15);
  const CriticalForceData data{27000, kEs, 11.5, 2};
  // e/h = 0.0133/0.4 = 0.033 is small, so r rises to 0.5 − 0.01·(15 + 11.5) = 0.235. The last
  // member of data, 2, halves the concrete inertia but not the steel term.
  const double nkr1 = CriticalForce(data, iax, f.rec.Ibx, 0.4, f.record.AddEccentricityY, 6);
  EXPECT_NEAR(f.rec.Nkr1, nkr1, 1e-9);
  EXPECT_NEAR(f.rec.eta1, 1 / (1 - 800 / nkr1), 1e-12);
  EXPECT_GT(f.rec.eta1, 1);

  // Plain concrete: no group and no assumed reinforcement.
  f.record.BarGroups.clear();
  // Clearing the groups alone is not enough: with a nonzero initial ratio an assumed reinforcement
  // would still be spread along the section, as the next test shows.
  f.context.Options.InitialRatioTension = f.context.Options.InitialRatioCompression = 0;
  RecalcDesignData(f.context, 1, f.record, f.rec);
  EXPECT_DOUBLE_EQ(f.rec.RbUsed, 0.8 * 11.5);
  EXPECT_EQ(f.rec.Iax, 0);
  f.record.ColumnLengthIn = f.record.ColumnLengthOut = 2.5;  // l0/h 6.25, l0/i 21.7
  RecalcDesignData(f.context, 1, f.record, f.rec);
  EXPECT_EQ(f.rec.slender1, 0);
  f.record.ColumnLengthIn = 3.3;  // l0/h 8.25 > 8, below the reinforced limit
  RecalcDesignData(f.context, 1, f.record, f.rec);
  EXPECT_EQ(f.rec.slender1, 1);
}

TEST(MemberData84, AssumedReinforcementSpreadsOverTheLines) {
  Column84Fixture f;
  int calls = 0;
  // Two lines 300 mm long at y = ±150.
  MemberRunSolvers84 solvers;
  solvers.BuildReinforcementLines = [&calls](DesignContext& context, const rcdesign::OutlinePoints&,
                                             const rcdesign::TEdgeList&, const SectionStateRec84&, bool) {
    ++calls;
    context.Shared.OutlineSegments.push_back(std::make_unique<TOdcinek>(-150, 150, 150, 150, 0, 3));
    context.Shared.OutlineSegments.push_back(std::make_unique<TOdcinek>(150, -150, -150, -150, 0, 5));
  };
  // The record has no bar groups, so the line builder is asked for, and once is enough for both
  // planes.
  RecalcDesignData(f.context, 1, f.record, f.rec, solvers);
  EXPECT_EQ(calls, 1);
  // ρ = 0.01·100·1600 cm² = 1600 mm² over 600 mm of line.
  EXPECT_NEAR(f.rec.Iax, 1600 * 150.0 * 150 / 1e12, 1e-15);
  EXPECT_NEAR(f.rec.Iay, 2 * (1600.0 / 600) * 300 * (300.0 * 300 / 12) / 1e12, 1e-15);
}

// A member whose design sections carry a made-up capacity result: the
// ratio 1/lambda grows with the position.
struct RunFixture : testing::OldMemberFixture {
  RunFixture() : OldMemberFixture(ConcreteSection('B', {.h = 500, .s = 300})) {
    bar.SetForces(10, 0, -100);
    LoadBarPositions(context.Task(), 1, 3, context.DesignSections);
    solvers.CheckSectionCapacity =
        [this](DesignContext&, rcdesign::ZelbetRecord&, const framecalc::sections::TPrzekroj&, SectionStateRec84& local,
               const rcdesign::OutlinePoints&, const rcdesign::TEdgeList&, const TZCollection&) {
          ++capacityRuns;
          // Runs are counted from 1 and a failing run is counted too, so failAt names one single
          // call and the next one succeeds; −1 switches failing off.
          if (failAt >= 0 && capacityRuns == failAt) return false;
          // λ depends on the order of the calls, not on the position itself: the first run gives
          // 3.9, the eleventh 2.9. The expectations therefore rely on the search visiting the
          // sections in list order.
          local.lambda = 4 - runsPositionWeight * capacityRuns;
          local.state = 0;
          return true;
        };
    solvers.DesignSectionReinforcement =
        [this](DesignContext&, rcdesign::ZelbetRecord&, const framecalc::sections::TPrzekroj&, SectionStateRec84& local,
               const rcdesign::OutlinePoints&, const rcdesign::TEdgeList&, const TZCollection&) {
          ++designRuns;
          local.FaReq = designRuns == 3 ? 9 : 1;
          local.FacReq = 0;
          return true;
        };
  }
  MemberRunSolvers84 solvers;
  int capacityRuns = 0;
  int designRuns = 0;
  int failAt = -1;
  double runsPositionWeight = 0.1;
};

TEST(SectionRuns84, ResultsAreCachedAndTheSearchFindsTheLargest) {
  RunFixture f;
  const int count = f.context.DesignSections.Count();
  ASSERT_EQ(count, 11);
  double x = -1;
  double value = -1;
  int side = 0;
  FindWorstCapacitySection(f.context, x, value, side, f.rec, f.record, f.solvers);
  EXPECT_EQ(f.capacityRuns, count);
  // The last run has the smallest lambda: the member's end.
  EXPECT_NEAR(value, 1 / (4 - 0.1 * count), 1e-12);
  EXPECT_DOUBLE_EQ(x, 3);
  EXPECT_EQ(side, 1);
  const CapacityResultBlock& block = *f.context.DesignSections[0].capacityResult;
  EXPECT_EQ(block.N, -100);
  EXPECT_EQ(block.state, 0);
  // Cached: no second run.
  FindWorstCapacitySection(f.context, x, value, side, f.rec, f.record, f.solvers);
  EXPECT_EQ(f.capacityRuns, count);

  FindWorstDesignSection(f.context, x, value, side, f.rec, f.record, f.solvers);
  EXPECT_EQ(f.designRuns, count);
  // The third section (0.2 of 3 m, right value) needs 9 cm² and the minimum in compression.
  EXPECT_NEAR(x, 0.6, 1e-12);
  EXPECT_EQ(side, -1);
  // The ranked value is tension plus compression steel. The solver reported 0 for compression, so
  // the positive amount comes from the minimum applied when the block is stored.
  EXPECT_NEAR(value, 9 + f.context.DesignSections[2].designResult->requiredCompression, 1e-12);
  EXPECT_GT(f.context.DesignSections[2].designResult->requiredCompression, 0);

  f.rec.lambda = 0.5;
  f.rec.state = 1;
  // Drops the capacity blocks only; the design blocks survive until RefreshDesignResults.
  ResetCapacityResults(f.context, f.rec);
  EXPECT_EQ(f.rec.lambda, -1);
  EXPECT_EQ(f.rec.state, 4);
  EXPECT_EQ(f.context.DesignSections[0].capacityResult, nullptr);
  EXPECT_NE(f.context.DesignSections[0].designResult, nullptr);
  RefreshDesignResults(f.context, f.rec);
  EXPECT_EQ(f.context.DesignSections[0].designResult, nullptr);
}

TEST(SectionRuns84, AFailedRunIsTriedAgainAndAMissingSolverGivesNothing) {
  RunFixture f;
  f.failAt = 1;
  TPrzekWym& first = f.context.DesignSections[0];
  EXPECT_EQ(RunCapacityCheck(f.context, 1, first, f.record, f.rec, f.solvers), 0);
  EXPECT_EQ(first.capacityResult, nullptr);
  EXPECT_GT(RunCapacityCheck(f.context, 1, first, f.record, f.rec, f.solvers), 0);
  EXPECT_EQ(f.capacityRuns, 2);

  f.solvers.CheckSectionCapacity = nullptr;
  double x = 7;
  double value = -1;
  int side = 0;
  // The first section has held a block with λ = 3.8 since the retry; its ratio 1/3.8 = 0.263 must
  // not turn up in the search below.
  RefreshDesignResults(f.context, f.rec);
  FindWorstCapacitySection(f.context, x, value, side, f.rec, f.record, f.solvers);
  EXPECT_EQ(value, 0);
  EXPECT_EQ(side, 1);
  // With nothing found x keeps the caller's value, so it means something only when value is above
  // 0.
  EXPECT_EQ(x, 7);
}

TEST(SectionRuns84, AComputingRunShowsTheHourglassAndACachedOneDoesNot) {
  RunFixture f;
  std::vector<bool> cursor;
  // Where the cursor is while the solver runs.
  bool shownDuringRun = false;
  f.context.WaitCursor = [&](bool on) { cursor.push_back(on); };
  // A copy is taken before the member is replaced; calling through the member inside the wrapper
  // would recurse.
  const auto capacity = f.solvers.CheckSectionCapacity;
  // The arguments pass as references so that what the inner solver writes to the local state
  // reaches the run.
  f.solvers.CheckSectionCapacity = [&](auto&... args) {
    shownDuringRun = cursor.size() == 1 && cursor[0];
    return capacity(args...);
  };
  TPrzekWym& first = f.context.DesignSections[0];
  EXPECT_GT(RunCapacityCheck(f.context, 1, first, f.record, f.rec, f.solvers), 0);
  EXPECT_TRUE(shownDuringRun);
  EXPECT_EQ(cursor, (std::vector<bool>{true, false}));
  EXPECT_GT(RunCapacityCheck(f.context, 1, first, f.record, f.rec, f.solvers), 0);
  EXPECT_EQ(cursor.size(), 2u);  // cached: at once, without the hourglass

  cursor.clear();
  EXPECT_GT(RunReinforcementDesign(f.context, 1, first, f.record, f.rec, f.solvers), 0);
  EXPECT_EQ(cursor, (std::vector<bool>{true, false}));
  // A failed run takes the hourglass back too.
  cursor.clear();
  // The cached call did not count, so this points at the very next solver run. It has to use
  // another section, because the first would answer from its block without calling the solver.
  f.failAt = f.capacityRuns + 1;
  EXPECT_EQ(RunCapacityCheck(f.context, 1, f.context.DesignSections[1], f.record, f.rec, f.solvers), 0);
  EXPECT_EQ(cursor, (std::vector<bool>{true, false}));
}

}  // namespace
}  // namespace concdesold
