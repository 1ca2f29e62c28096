#include "timbdesold/checks/check_engine.h"

#include <gtest/gtest.h>

#include "designkernel/property_functions.h"

#include <array>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "framecalc/model/model_tables.h"
#include "timbdesold/checks/member_checks.h"
#include "timbdesold/checks/testing/timber_bar_fixture.h"

namespace timbdesold {
namespace {

using framecalc::sections::TPrzekroj;
using testing::TimberBarFixture;
using Point = std::pair<double, int>;

// Splits the bar's one result interval at the given points; the polynomials
// are those of the whole bar, so the forces stay.
void SplitIntervals(framecalc::model::TPretRec& bar, const std::vector<double>& borders) {
  const framecalc::model::TPrzedzialRec whole = bar.Segments.at(0);
  bar.Segments.clear();
  double from = whole.XFrom;
  for (double to : borders) {
    auto part = whole;
    part.XFrom = from;
    part.XTo = to;
    bar.Segments.push_back(part);
    from = to;
  }
}

TEST(TimberCheckEngine, TheScanSamplesEachIntervalAndTheWeakenings) {
  // A 5 m bar; weakenings at 0 (from the right-hand side), at 1.25 m and
  // one not used.
  const struct {
    std::vector<double> borders;
    std::vector<Point> points;
  } cases[] = {
      {{5},
       {{0, -1}, {0.3125, 1}, {0.625, 1}, {0.9375, 1}, {1.25, 1}, {1.5625, 1}, {1.875, 1}, {2.1875, 1}, {2.5, 1},
        {2.8125, 1}, {3.125, 1}, {3.4375, 1}, {3.75, 1}, {4.0625, 1}, {4.375, 1}, {4.6875, 1}, {5, 1},
        {0, -1}, {1.25, 1}}},
      // Three intervals, 8 steps each; the borders at 1 and 3 m come twice.
      {{1, 3, 5},
       {{0, -1}, {0.125, 1}, {0.25, 1}, {0.375, 1}, {0.5, 1}, {0.625, 1}, {0.75, 1}, {0.875, 1}, {1, 1},
        {1, -1}, {1.25, 1}, {1.5, 1}, {1.75, 1}, {2, 1}, {2.25, 1}, {2.5, 1}, {2.75, 1}, {3, 1},
        {3, -1}, {3.25, 1}, {3.5, 1}, {3.75, 1}, {4, 1}, {4.25, 1}, {4.5, 1}, {4.75, 1}, {5, 1},
        {0, -1}, {1.25, 1}}},
  };
  for (const auto& c : cases) {
    TimberBarFixture f;
    ASSERT_TRUE(f.solved);
    SplitIntervals(f.Bar(), c.borders);
    f.dane.WeakeningPositions = {0, 0, 1.25, -0.5, -1, -1, 0, 0};
    std::vector<Point> seen;
    const CheckFunction record = [&](TimberDesignContext&, int bar, int side, const TPrzekroj& section, double x,
                                     TWynikiDrewna&) {
      EXPECT_EQ(bar, 1);
      EXPECT_EQ(&section, f.run.Working.Get());
      seen.emplace_back(x, side);
      return 0.0;
    };
    const ScanResult r = FindMaxAlongBar(f.context, record, 1, f.wyniki, 7);
    ASSERT_EQ(seen.size(), c.points.size()) << c.borders.size();
    for (std::size_t i = 0; i < seen.size(); ++i) {
      EXPECT_NEAR(seen[i].first, c.points[i].first, 1e-12) << i;
      EXPECT_EQ(seen[i].second, c.points[i].second) << i;
    }
    // Nothing above 0: the caller's side stays and no check governs.
    EXPECT_EQ(r.MaxValue, 0);
    EXPECT_EQ(r.X, 0);
    EXPECT_EQ(r.Side, 7);
    EXPECT_EQ(f.context.GoverningCheck, -1);
  }
}

TEST(TimberCheckEngine, EqualUtilisationsKeepTheFirstPointAndItsCheck) {
  TimberBarFixture f;
  f.dane.WeakeningPositions = {0, 2.5, -1, -1, -1, -1, 0, 0};
  // From 2 m on every point gives 1 and names its own check; the scan also
  // works on its own copy of the record.
  const CheckFunction flat = [](TimberDesignContext& context, int, int, const TPrzekroj&, double x,
                                TWynikiDrewna& wyniki) {
    wyniki.SigmaM = 99;
    context.GoverningCheck = static_cast<int>(std::round(x * 1e4));
    return x >= 2 ? -1.0 : 0.5;
  };
  const ScanResult r = FindMaxAlongBar(f.context, flat, 1, f.wyniki);
  EXPECT_EQ(r.MaxValue, 1);  // the magnitude
  EXPECT_DOUBLE_EQ(r.X, 2.1875);
  EXPECT_EQ(r.Side, 1);
  EXPECT_EQ(f.context.GoverningCheck, 21875);
  EXPECT_EQ(f.wyniki.SigmaM, 0);
}

TEST(TimberCheckEngine, TheFirstWarningOfAnEvaluationStands) {
  // A compressed column, 6 m out of its plane (λ = 600/3.46 = 173 > 150:
  // warning 2), with a hole outside the section at 2.5 m (warning 1, from
  // the weakenings, which run first). Glued timber of class K21 warns
  // before every check.
  const struct {
    const char* klasa;
    bool glued, hole;
    int warning;
  } cases[] = {
      {"K27", false, false, kWarningMemberSlenderness}, {"K27", false, true, kWarningHoleOutsideSection},
      {"k21", true, true, kWarningTimberClass},         {"K21", false, true, kWarningHoleOutsideSection},
      {"K27", true, true, kWarningHoleOutsideSection},
  };
  for (const auto& c : cases) {
    testing::BeamTask task;
    task.Glued = c.glued;
    task.Timber.Klasa = c.klasa;
    TimberBarFixture f(task);
    for (auto& s : f.Bar().Segments) s.A = {0, -50, 0, 0};  // N = -50 kN
    f.dane.LengthOutOfPlane = 6;
    f.dane.WeakeningPositions = {0, 2.5, -1, -1, -1, -1, 0, 0};
    if (c.hole) f.dane.Holes.emplace_back(2, 2, 20, 0, 0);
    f.context.Warning = {5};
    CheckBarAtPoint(f.context, 1, 1, f.Working(), 2.5, f.wyniki);
    EXPECT_EQ(f.context.Warning.Number, c.warning) << c.klasa << c.glued << c.hole;
    EXPECT_TRUE(f.wyniki.HasCompression);
  }
}

// A joint that records what the engine gave it.
class RecordingJoint : public JointEndCheck {
 public:
  void BindToBar(TPolacz0& joint, TimberDesignContext& context) override {
    joint.BarIndex = 1;
    nodes.push_back(context.CurrentEnd.Node);
  }
  double Check(TPolacz0& joint, TimberDesignContext&) override {
    forces.push_back({joint.M, joint.Q, joint.N});
    return joint.Kind == kJointBolts ? 0.9 : 0.2;
  }
  std::vector<std::int32_t> nodes;
  std::vector<std::array<double, 3>> forces;
};

TEST(TimberCheckEngine, JointsAreCheckedAtTheirEndsWithTheEndForces) {
  // Beam 5 m, 5 kN/m: V = ±12.5 kN at the ends, M = 0. Framecalc's nodes
  // 17 (start) and 18 (end).
  TimberBarFixture f;
  RecordingJoint joints;
  f.context.Joints = &joints;
  f.context.EndA.Node = 17;
  f.context.EndB.Node = 18;
  framecalc::model::TPretRec bar = f.Bar();
  bar.NodeA = 17;
  bar.NodeB = 18;
  f.context.EndA.Bars = {bar};
  f.context.EndB.Bars = {bar};
  f.dane.JointA = std::make_unique<TPolacz0>(kJointNails, 1, &f.dane);
  f.dane.JointB = std::make_unique<TPolacz0>(kJointBolts, 1, &f.dane);

  const double v0 = framecalc::model::BarValueAt(f.run.Bars(), framecalc::model::BarShearAt, 1, 1, 0);
  ASSERT_NEAR(std::fabs(v0), 12.5, 1e-9);
  const double utilisation = GoverningCheckAt(f.context, 1, -1, f.Working(), 0, f.wyniki);
  EXPECT_NEAR(utilisation, 0.9, 1e-12);
  EXPECT_EQ(f.context.GoverningCheck, kPanelJointB);
  EXPECT_EQ(joints.nodes, (std::vector<std::int32_t>{17, 18}));
  ASSERT_EQ(joints.forces.size(), 2u);
  // At the start Q = −V·(+1), at the end −V·(−1); V changes sign along the span.
  EXPECT_NEAR(joints.forces[0][1], -v0, 1e-9);
  EXPECT_NEAR(joints.forces[1][1], -v0, 1e-9);
  EXPECT_NEAR(joints.forces[0][0], 0, 1e-9);
  EXPECT_NEAR(joints.forces[1][2], 0, 1e-9);
  // The characteristic forces come from the second set, here the same results.
  EXPECT_EQ(f.dane.JointA->Qk, f.dane.JointA->Q);
  EXPECT_EQ(f.dane.JointB->Qk, f.dane.JointB->Q);
  EXPECT_NE(f.dane.JointA->Qk, 0);

  // Away from x = 0 the joints are not checked; fixed forces stay.
  joints.forces.clear();
  GoverningCheckAt(f.context, 1, 1, f.Working(), 2.5, f.wyniki);
  EXPECT_TRUE(joints.forces.empty());
  f.dane.JointA->ForcesFixed = true;
  f.dane.JointA->Q = 3, f.dane.JointA->M = 1, f.dane.JointA->ForceDivisor = 1.5;
  f.dane.JointB->Kind = kJointNone;
  CheckBarAtPoint(f.context, 1, 1, f.Working(), 2.5, f.wyniki);
  ASSERT_EQ(joints.forces.size(), 1u);
  EXPECT_EQ(joints.forces[0][1], 3);
  // Forces given by hand: the characteristic ones are over the load factor, rounded.
  EXPECT_DOUBLE_EQ(f.dane.JointA->Qk, 2);
  EXPECT_DOUBLE_EQ(f.dane.JointA->Mk, designkernel::RoundToDigits(f.context.DisplayDecimals, 1 / 1.5));
}

// What one bar gives: a point's results, the governing scan and the joints' forces.
struct BarOutcome {
  TWynikiDrewna AtPoint;
  ScanResult Scan;
  int Governing = -1;
  std::vector<std::array<double, 3>> JointForces;
};

BarOutcome EvaluateBar(TimberBarFixture& f) {
  RecordingJoint joints;
  f.context.Joints = &joints;
  f.dane.JointA = std::make_unique<TPolacz0>(kJointNails, 1, &f.dane);
  f.dane.OutOfPlaneQ = 1.5;
  f.dane.OutOfPlaneMa = 2;
  // As the deflection check leaves them, so that every evaluation starts alike.
  f.dane.DeflectionFromChord = 1;
  f.dane.DeflectionSpan = f.Length() * 1000;
  BarOutcome out;
  out.AtPoint = f.wyniki;
  CheckBarAtPoint(f.context, 1, 1, f.Working(), 1.5, out.AtPoint);
  out.Scan = FindMaxAlongBar(f.context, &GoverningCheckAt, 1, f.wyniki);
  out.Governing = f.context.GoverningCheck;
  out.JointForces = joints.forces;
  f.context.Joints = nullptr;
  return out;
}

void ExpectSameOutcome(const BarOutcome& a, const BarOutcome& b, const char* what) {
  EXPECT_TRUE(a.AtPoint == b.AtPoint) << what;
  EXPECT_EQ(a.Scan.MaxValue, b.Scan.MaxValue) << what;
  EXPECT_EQ(a.Scan.X, b.Scan.X) << what;
  EXPECT_EQ(a.Scan.Side, b.Scan.Side) << what;
  EXPECT_EQ(a.Governing, b.Governing) << what;
  EXPECT_EQ(a.JointForces, b.JointForces) << what;
}

TEST(TimberCheckEngine, TheChecksReadTheRunsTablesWhateverTheProcessModelHolds) {
  namespace fm = framecalc::model;
  TimberBarFixture f;
  ASSERT_TRUE(f.solved);
  // The numbers with the run's tables as the process model, as framecalc's
  // own windows would see them.
  BarOutcome reference;
  {
    const fm::TModelInUse use(f.run.Bars());
    reference = EvaluateBar(f);
  }
  ASSERT_GT(reference.Scan.MaxValue, 0);
  ASSERT_NE(reference.AtPoint.Mx, 0);
  ASSERT_NE(reference.AtPoint.fMax, 0);
  ASSERT_FALSE(reference.JointForces.empty());

  // The process model empty.
  fm::ResetModel();
  ExpectSameOutcome(EvaluateBar(f), reference, "empty process model");

  // The process model holding the same bar under twice the loads.
  const std::unique_ptr<fm::TModelTables> other = fm::CopyModelTables(f.run.Bars());
  for (fm::TBarTable* table : {other->BarTable.get(), other->BarTableCopy.get()}) {
    for (fm::TPrzedzialRec& s : (*table)[0].Segments) {
      for (double& c : s.C) c *= 2;
      for (double& a : s.A) a *= 2;
    }
  }
  {
    const fm::TModelInUse use(*other);
    ExpectSameOutcome(EvaluateBar(f), reference, "another task in use");
  }
  fm::ResetModel();
}

}  // namespace
}  // namespace timbdesold
