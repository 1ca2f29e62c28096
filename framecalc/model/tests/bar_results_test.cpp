#include "framecalc/model/bar_results.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <limits>
#include <utility>
#include <vector>

#include "framecalc/kernel/parametry2d.h"
#include "framecalc/model/bar_polynomials.h"
#include "framecalc/model/model_tables.h"
#include "framecalc/sections/material.h"
#include "framecalc/sections/material_list.h"
#include "framecalc/sections/profile_catalogue.h"
#include "framecalc/sections/section.h"
#include "framecalc/sections/section_table.h"
#include "framecalc/sections/testing/plate_section.h"

namespace framecalc::model {
namespace {

TEST(BarResultHelpers, IntPower) {
  struct Case {
    double x;
    int n;
    double expected;
  };
  for (const Case& c : std::vector<Case>{
           {2, -3, 0.125}, {0, 0, 1}, {5, 0, 1}, {3, 4, 81}, {-2, 3, -8}, {10, -1, 0.1}, {0, 3, 0}, {1.5, 1, 1.5}}) {
    EXPECT_DOUBLE_EQ(IntPower(c.x, c.n), c.expected) << c.x << "^" << c.n;
  }
}

TEST(BarResultHelpers, AllFlagsSet) {
  const std::uint8_t flags[] = {1, 1, 0, 1};
  EXPECT_TRUE(AllFlagsSet(flags, 0));
  EXPECT_TRUE(AllFlagsSet(flags, 2));
  EXPECT_FALSE(AllFlagsSet(flags, 3));
  EXPECT_FALSE(AllFlagsSet(flags, 4));
}

class BarResultsTest : public ::testing::Test {
 protected:
  void SetUp() override { Reset(); }
  void TearDown() override { Reset(); }

  static void Reset() {
    ResetModel();
    sections::ResetSectionTable();
    sections::ResetMaterialState();
    kernel::ResetParametry2D();
  }

  // A horizontal bar loaded by the uniform load q (downwards) of group A,
  // solved with its ends held: simply supported gives the textbook beam.
  static int SolvedBar(double length, int release, double q, int section = 0) {
    TModelTables& m = Model();
    if (m.GroupCount == 0) {
      m.GroupCount = 1;
      m.Group(1).Letter = 'A';
      m.Group(1).Factor = 1;
      m.ActiveGroups = GroupLetterBit('A');
    }
    const int n = ++m.BarCount;
    m.BarRecordCount = n;
    TPretRec& bar = m.Bar(n);
    bar.NodeA = 1;
    bar.NodeB = 2;
    bar.Release = release;
    bar.SectionA = bar.SectionB = section;
    bar.CosA = 1;
    bar.Length = length;
    bar.EJ = 2000;
    bar.EA = 1e5;
    TObcPretaRec load;
    load.Kind = kLoadDistributed;
    load.Ao = 0;
    load.Bo = length;
    load.P1 = load.P2 = q;
    load.Group = 'A';
    bar.Loads.push_back(load);
    EXPECT_TRUE(ComputeBarSegmentFunctions(n));
    for (int i = 1; i <= n; ++i) m.Bar(i).HasResults = 1;
    return n;
  }

  // Bar 1 of 6 m along (cos, sin) with a moment of 9 at 2 (when `moment`)
  // and a force of 3 at 4 at `angle`, both of group A, its polynomials built.
  static TPretRec& BarWithPointLoads(std::int32_t release, double cos, double sin, bool moment, double angle) {
    TModelTables& m = Model();
    m.GroupCount = 1;
    m.Group(1).Letter = 'A';
    m.Group(1).Factor = 1;
    m.ActiveGroups = GroupLetterBit('A');
    m.BarCount = m.BarRecordCount = 1;
    TPretRec& bar = m.Bar(1);
    bar.Release = release;
    bar.CosA = cos;
    bar.SinA = sin;
    bar.Length = 6;
    bar.EJ = 2000;
    bar.EA = 1e5;
    if (moment) {
      TObcPretaRec load;
      load.Kind = kLoadMoment;
      load.Ao = 2;
      load.Bo = 6;
      load.P1 = 9;
      bar.Loads.push_back(load);
    }
    TObcPretaRec force;
    force.Kind = kLoadForce;
    force.Ao = 4;
    force.Bo = 6;
    force.P1 = 3;
    force.Angle = angle;
    bar.Loads.push_back(force);
    EXPECT_TRUE(ComputeBarSegmentFunctions(1));
    bar.HasResults = 1;
    return bar;
  }

  // A bar whose segments the test writes itself.
  static TPretRec& RawBar(int n, double length, const std::vector<double>& bounds) {
    TModelTables& m = Model();
    m.BarCount = std::max(m.BarCount, n);
    m.BarRecordCount = m.BarCount;
    TPretRec& bar = m.Bar(n);
    bar.Length = length;
    bar.CosA = 1;
    bar.EJ = 1;
    bar.EA = 1;
    bar.HasResults = 1;
    bar.Segments.clear();
    for (std::size_t i = 0; i + 1 < bounds.size(); ++i) bar.Segments.push_back({bounds[i], bounds[i + 1], {}, {}});
    bar.LoadIntervals = {{0, length, {}}};
    return bar;
  }

  // A steel plate 200 mm high, 100 mm wide (Jx 6666.67 cm⁴, fibres ±10 cm),
  // strength 215 MPa, material number 2.
  static int AddPlateSection() { return sections::testing::AddSteelPlateSection(200, 100); }
};

TEST_F(BarResultsTest, ResultFunctionsOfASimplySupportedBar) {
  const double l = 6;
  const double q = 10;
  const int n = SolvedBar(l, kReleaseHingeHinge, q);
  const double ej = Model().Bar(n).EJ;
  EXPECT_NEAR(BarValueAt(BarMomentAt, n, 1, 3), q * l * l / 8, 1e-9);
  EXPECT_NEAR(BarValueAt(BarShearAt, n, -1, 0), q * l / 2, 1e-9);
  EXPECT_NEAR(BarValueAt(BarShearAt, n, 1, l), -q * l / 2, 1e-9);
  EXPECT_NEAR(BarValueAt(BarDeflectionAt, n, 1, 3), -5 * q * l * l * l * l / (384 * ej), 1e-12);
  EXPECT_NEAR(BarValueAt(BarSlopeAt, n, -1, 0), -q * l * l * l / (24 * ej), 1e-12);
  EXPECT_NEAR(BarValueAt(BarAxialAt, n, 1, 3), 0, 1e-12);
  // The force table in the order of the diagrams: M, T, N.
  EXPECT_EQ(kBarForceFunctions[0], &BarMomentAt);
  EXPECT_EQ(kBarForceFunctions[2], &BarAxialAt);

  // The solver's end-displacement part is added to what the loads gave.
  Model().Bar(n).W1 = {0, 0, 5, 0};
  EXPECT_NEAR(BarValueAt(BarMomentAt, n, 1, 3), q * l * l / 8 + 10, 1e-9);
  Model().Bar(n).FrameU = {0.001, 0.0002};
  Model().Bar(n).U1 = {50, 0};
  EXPECT_NEAR(BarValueAt(BarAxialDisplacementAt, n, 1, 2), 0.001 + 0.0004 + 50 / 1e5, 1e-15);

  Model().Bar(n).HasResults = 0;
  for (auto fn : {BarMomentAt, BarShearAt, BarAxialAt, BarAxialForcePlain, BarDeflectionAt, BarSlopeAt,
                  BarAxialDisplacementAt}) {
    EXPECT_EQ(BarValueAt(fn, n, 1, 3), 0);
  }
}

TEST_F(BarResultsTest, SideChoosesTheSegmentAtAMomentJump) {
  const TPretRec& bar = BarWithPointLoads(kReleaseHingeHinge, 1, 0, true, 0);
  ASSERT_EQ(bar.Segments.size(), 3u);

  // M = 1.5·x (- 9 from 2 on) of the moment plus x (2·(6 - x) from 4 on) of the force.
  EXPECT_NEAR(BarValueAt(BarMomentAt, 1, 1, 2), 5, 1e-9);    // the segment that ends at 2
  EXPECT_NEAR(BarValueAt(BarMomentAt, 1, -1, 2), -4, 1e-9);  // the segment that starts there
  EXPECT_NEAR(BarValueAt(BarMomentAt, 1, 1, 4), 1, 1e-9);
  EXPECT_NEAR(BarValueAt(BarMomentAt, 1, -1, 4), 1, 1e-9);
  // Within 1e-5 of the bound counts as the bound.
  EXPECT_NEAR(BarValueAt(BarMomentAt, 1, 1, 2.000001), 5, 1e-5);
  EXPECT_NEAR(BarValueAt(BarMomentAt, 1, 1, 2.0001), -4, 1e-3);
  EXPECT_NEAR(BarValueAt(BarMomentAt, 1, -1, 6), 0, 1e-9);   // past every start: the last segment
  EXPECT_NEAR(BarValueAt(BarMomentAt, 1, 1, 0), 0, 1e-9);    // x = 0: the first segment
}

// Which segment and load interval a point value is taken from, as
// 10·segment + interval (0-based segment, 1-based interval, 0 for none).
double SegmentAndInterval(const TModelTables&, const TPretRec& bar, const TPrzedzialRec& segment,
                          const TObcPrzedzialRec& interval, double) {
  double iv = 0;
  for (std::size_t k = 0; k < bar.LoadIntervals.size(); ++k) {
    if (&interval == &bar.LoadIntervals[k]) iv = static_cast<double>(k + 1);
  }
  return 10 * static_cast<double>(&segment - bar.Segments.data()) + iv;
}

// The segment lookup as a walk from the bar's start: the first segment that
// holds x (inside, at its start for side -1, at its end for side 1, or
// x = 0), else the last; the load interval moved along with the segments.
double WalkedSegmentAndInterval(const TPretRec& bar, int side, double x) {
  std::size_t k = 1;
  for (std::size_t i = 0; i < bar.Segments.size(); ++i) {
    const TPrzedzialRec& s = bar.Segments[i];
    while (k < bar.LoadIntervals.size() && s.XTo > bar.LoadIntervals[k - 1].XTo + kSameX) ++k;
    const bool inside = x > s.XFrom + kSameX && x < s.XTo - kSameX;
    const bool atStart = std::abs(x - s.XFrom) <= kSameX && side == -1;
    const bool atEnd = std::abs(x - s.XTo) <= kSameX && side == 1;
    const bool atZero = std::abs(x) <= kSameX;
    if (inside || atStart || atEnd || atZero || i + 1 == bar.Segments.size()) {
      const double iv = k <= bar.LoadIntervals.size() ? static_cast<double>(k) : 0;
      return 10 * static_cast<double>(i) + iv;
    }
  }
  return 0;
}

// The bisection finds the segment (and load interval) the walk from the
// start finds: at every bound, within and just beyond kSameX of it, between
// bounds, before 0 and past the end, for one segment, several, a zero-length
// one and several load intervals.
TEST_F(BarResultsTest, SegmentLookupMatchesAWalkFromTheStart) {
  struct Case {
    const char* name;
    double length;
    std::vector<double> bounds;
    std::vector<std::pair<double, double>> intervals;
  };
  const std::vector<Case> cases{
      {"one segment", 6, {0, 6}, {{0, 6}}},
      {"three segments", 6, {0, 2, 4, 6}, {{0, 6}}},
      {"short segments", 6, {0, 1e-5, 3e-5, 6}, {{0, 6}}},
      {"zero-length segment", 6, {0, 2, 2, 6}, {{0, 6}}},
      {"zero-length at the start", 6, {0, 0, 3, 6}, {{0, 6}}},
      {"no load interval", 6, {0, 2, 4, 6}, {}},
      {"several load intervals", 6, {0, 1, 2, 3, 4.5, 6}, {{0, 2}, {2, 4.5}, {4.5, 6}}},
      {"many segments", 12, {0, 0.5, 1, 1.5, 2, 3, 4, 5, 5.5, 7, 8, 9.25, 10, 11, 12}, {{0, 5}, {5, 12}}},
  };
  const double h = kSameX;
  for (const Case& c : cases) {
    TPretRec& bar = RawBar(1, c.length, c.bounds);
    bar.LoadIntervals.clear();
    for (const auto& [from, to] : c.intervals) bar.LoadIntervals.push_back({from, to, {}});
    std::vector<double> xs{-1, -2 * h, -h, -h / 2, 0, h / 2, h, 1.5 * h, 2 * h, c.length + 1,
                           std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()};
    for (std::size_t i = 0; i + 1 < c.bounds.size(); ++i) xs.push_back((c.bounds[i] + c.bounds[i + 1]) / 2);
    for (double b : c.bounds) {
      for (double d : {-2 * h, -1.5 * h, -h, -h / 2, 0.0, h / 2, h, 1.5 * h, 2 * h}) xs.push_back(b + d);
      xs.push_back(std::nextafter(b + h, 0.0));
      xs.push_back(std::nextafter(b + h, 1e9));
      xs.push_back(std::nextafter(b - h, -1e9));
      xs.push_back(std::nextafter(b - h, 1e9));
    }
    for (double x : xs) {
      for (int side : {-1, 1}) {
        EXPECT_EQ(BarValueAt(SegmentAndInterval, 1, side, x), WalkedSegmentAndInterval(bar, side, x))
            << c.name << " x " << x << " side " << side;
      }
    }
  }
}

// The force functions called through a pointer the extremes do not know.
double MomentThroughAPointer(const TModelTables& m, const TPretRec& b, const TPrzedzialRec& s,
                             const TObcPrzedzialRec& iv, double x) {
  return BarMomentAt(m, b, s, iv, x);
}
double ShearThroughAPointer(const TModelTables& m, const TPretRec& b, const TPrzedzialRec& s,
                            const TObcPrzedzialRec& iv, double x) {
  return BarShearAt(m, b, s, iv, x);
}
double AxialThroughAPointer(const TModelTables& m, const TPretRec& b, const TPrzedzialRec& s,
                            const TObcPrzedzialRec& iv, double x) {
  return BarAxialAt(m, b, s, iv, x);
}
double PlainAxialThroughAPointer(const TModelTables& m, const TPretRec& b, const TPrzedzialRec& s,
                                 const TObcPrzedzialRec& iv, double x) {
  return BarAxialForcePlain(m, b, s, iv, x);
}

// The values and extremes of M, T and N, taken from the segment's polynomial
// directly in first order, are those of the functions, to the bit, in either
// order and without results.
TEST_F(BarResultsTest, ForceValuesAndExtremesEqualThoseOfTheFunctions) {
  TModelTables& m = Model();
  TPretRec& bar = BarWithPointLoads(kReleaseRigidRigid, 0.6, 0.8, true, 30);
  bar.W1 = {1, -2, 0.5, 0.1};
  bar.W2 = {0.5, 1, -0.25, 0.3};
  bar.U1 = {0.3, -7};
  bar.U2 = {-0.1, 4};
  const std::pair<TBarResultFunction, TBarResultFunction> functions[] = {
      {BarMomentAt, MomentThroughAPointer},
      {BarShearAt, ShearThroughAPointer},
      {BarAxialAt, AxialThroughAPointer},
      {BarAxialForcePlain, PlainAxialThroughAPointer}};
  for (std::int32_t results : {1, 0}) {
    bar.HasResults = results;
    for (std::uint8_t order : {0, 1}) {
      m.SecondOrder = order;
      for (std::size_t f = 0; f < std::size(functions); ++f) {
        const auto [known, unknown] = functions[f];
        const std::pair<TBarExtreme, TBarExtreme> pairs[] = {{BarMaxOf(known, 1), BarMaxOf(unknown, 1)},
                                                             {BarMinOf(known, 1), BarMinOf(unknown, 1)},
                                                             {BarMaxAbsOf(known, 1), BarMaxAbsOf(unknown, 1)}};
        for (const auto& [got, want] : pairs) {
          EXPECT_EQ(got.Value, want.Value) << f << " order " << int(order) << " results " << results;
          EXPECT_EQ(got.X, want.X) << f;
          EXPECT_EQ(got.Side, want.Side) << f;
        }
        for (double x : {0.0, 1.3, 2.0, 3.7, 4.0, 6.0}) {
          for (int side : {-1, 1}) {
            EXPECT_EQ(BarValueAt(known, 1, side, x), BarValueAt(unknown, 1, side, x))
                << f << " order " << int(order) << " results " << results << " x " << x << " side " << side;
          }
        }
      }
    }
  }
  m.SecondOrder = 0;
}

// M, T and N together, the segment found once, are what BarValueAt gives
// for each, on either side of every boundary and in both orders.
TEST_F(BarResultsTest, ForcesTogetherEqualEachOnItsOwn) {
  TModelTables& m = Model();
  TPretRec& bar = BarWithPointLoads(kReleaseRigidRigid, 0.6, 0.8, false, 30);
  bar.W1 = bar.W2 = {1, -2, 0.5, 0.1};
  bar.U1 = bar.U2 = {0.3, -7};
  for (std::uint8_t order : {0, 1}) {
    m.SecondOrder = order;
    for (double x : {0.0, 1.5, 4.0, 4.000001, 6.0}) {
      for (int side : {-1, 1}) {
        const TBarForces f = BarForcesAt(1, side, x);
        EXPECT_EQ(f.M, BarValueAt(BarMomentAt, 1, side, x)) << x << " " << side;
        EXPECT_EQ(f.T, BarValueAt(BarShearAt, 1, side, x)) << x << " " << side;
        EXPECT_EQ(f.N, BarValueAt(BarAxialAt, 1, side, x)) << x << " " << side;
      }
    }
  }
  m.SecondOrder = 0;
}

TEST_F(BarResultsTest, ExtremesOfTheTextbookBeam) {
  const int n = SolvedBar(6, kReleaseHingeHinge, 10);
  // One segment: 16 samples, mid-span is the eighth.
  const TBarExtreme maxM = BarMaxOf(BarMomentAt, n);
  EXPECT_NEAR(maxM.Value, 45, 1e-9);
  EXPECT_DOUBLE_EQ(maxM.X, 3);
  EXPECT_EQ(maxM.Side, 1);
  const TBarExtreme minT = BarMinOf(BarShearAt, n);
  EXPECT_NEAR(minT.Value, -30, 1e-9);
  EXPECT_DOUBLE_EQ(minT.X, 6);
  const TBarExtreme maxT = BarMaxOf(BarShearAt, n);
  EXPECT_NEAR(maxT.Value, 30, 1e-9);
  EXPECT_DOUBLE_EQ(maxT.X, 0);
  EXPECT_EQ(maxT.Side, -1);
  const TBarExtreme absW = BarMaxAbsOf(BarDeflectionAt, n);
  EXPECT_NEAR(absW.Value, 5 * 10 * 1296 / (384 * 2000.0), 1e-12);  // reported as a magnitude
  EXPECT_DOUBLE_EQ(absW.X, 3);
}

// M = 10 - (x - 2.3)² on [1, 4], 0 on [0, 1]: the best sample 2.125 is
// refined at a step of 3/64 to 2.3125.
TEST_F(BarResultsTest, RefinementAroundTheBestInteriorSample) {
  TPretRec& bar = RawBar(1, 4, {0, 1, 4});
  bar.Segments[1].C = {0, 0, (10 - 2.3 * 2.3) / 2, 4.6 / 6, -1.0 / 12, 0};
  const double expectedX = 2.125 + 4 * 3.0 / 64;
  for (const TBarExtreme& e : {BarMaxOf(BarMomentAt, 1), BarMaxAbsOf(BarMomentAt, 1)}) {
    EXPECT_DOUBLE_EQ(e.X, expectedX);
    EXPECT_NEAR(e.Value, 10 - (expectedX - 2.3) * (expectedX - 2.3), 1e-12);
    EXPECT_EQ(e.Side, 1);
  }
  // The smallest is at a segment start: Side -1, no refinement, and of the
  // equal zeros of the first segment the earliest.
  const TBarExtreme min = BarMinOf(BarMomentAt, 1);
  EXPECT_EQ(min.Value, 0);
  EXPECT_EQ(min.X, 0);
  EXPECT_EQ(min.Side, -1);

  // Without segments the start values stand.
  RawBar(2, 4, {});
  EXPECT_EQ(BarMaxOf(BarMomentAt, 2).Value, -std::numeric_limits<double>::infinity());
  EXPECT_EQ(BarMinOf(BarMomentAt, 2).Value, std::numeric_limits<double>::infinity());
  EXPECT_EQ(BarMaxAbsOf(BarMomentAt, 2).Value, 0);
  EXPECT_EQ(BarValueAt(BarMomentAt, 2, 1, 1), 0);
}

// A tapered bar of length 4 in four sub-bars of 1: sub-bar k has M = 100·k +
// its local x.
TEST_F(BarResultsTest, TaperedBarsEvaluateOnTheirSubBars) {
  TModelTables& m = Model();
  TPretRec& parent = RawBar(1, 4, {0, 2.5, 4});
  parent.SectionA = 1;
  parent.SectionB = 2;
  parent.Link = 2;
  parent.HasResults = 0;
  m.SubBarsPerTaperedBar = 4;
  for (int k = 1; k <= 4; ++k) {
    TPretRec& sub = RawBar(1 + k, 1, {0, 1});
    sub.Link = 1;
    sub.Segments[0].C = {0, 0, 50.0 * k, 1.0 / 6, 0, 0};
  }
  // 0.6·L falls on the third sub-bar at 0.1·L.
  EXPECT_NEAR(BarValueAt(BarMomentAt, 1, -1, 2.4), 300.4, 1e-12);
  EXPECT_NEAR(BarValueAt(BarMomentAt, 1, 1, 0.5), 100.5, 1e-12);
  // At a sub-bar's end the next sub-bar takes over; beyond the last one the
  // last one stays.
  EXPECT_NEAR(BarValueAt(BarMomentAt, 1, 1, 3), 400, 1e-12);
  EXPECT_NEAR(BarValueAt(BarMomentAt, 1, 1, 4), 401, 1e-12);

  // The sub-bar's segment matches the parent's by its start or end.
  TPretRec& third = m.Bar(4);
  third.Segments = {{0, 0.5, {0, 0, 150, 1.0 / 6, 0, 0}, {}}, {0.5, 1, {0, 0, 350, 1.0 / 6, 0, 0}, {}}};
  EXPECT_NEAR(BarValueAt(BarMomentAt, 1, 1, 2.2), 300.2, 1e-12);
  EXPECT_NEAR(BarValueAt(BarMomentAt, 1, 1, 2.7), 700.7, 1e-12);

  // A sub-bar without results gives 0.
  third.HasResults = 0;
  EXPECT_EQ(BarValueAt(BarMomentAt, 1, 1, 2.2), 0);
}

TEST_F(BarResultsTest, SecondOrderUsesItsOwnSetsAndTheLoadIntervals) {
  TPretRec& bar = RawBar(1, 4, {0, 1, 4});
  bar.LoadIntervals = {{0, 1, {}}, {1, 4, {0, 0, 0.5, 1.0 / 6, 0, 0, 0, 0}}};
  bar.W1 = {0, 0, 5, 0};
  bar.W2 = {0, 0, 1, 0};
  EXPECT_NEAR(BarValueAt(BarMomentAt, 1, 1, 2), 10, 1e-12);
  Model().SecondOrder = 1;
  // 2·1 + R''(s) = 1 + s with s = x - 1.
  EXPECT_NEAR(BarValueAt(BarMomentAt, 1, 1, 2), 2 + 1 + 1, 1e-12);
  EXPECT_NEAR(BarValueAt(BarMomentAt, 1, 1, 0.5), 2, 1e-12);
  EXPECT_NEAR(BarValueAt(BarShearAt, 1, 1, 2), 1, 1e-12);

  // The axial force projected on the deflected, imperfect axis.
  TPretRec& column = RawBar(2, 4, {0, 4});
  column.Segments[0].A = {0, -10, 0, 0};
  column.Segments[0].C = {0, 0.1, 0, 1.0 / 6, 0, 0};
  column.ImperfectionW = {0, 0.05, 0.01};
  column.U2 = {0, 2};
  const double x = 0.5;
  const double t = 0.1 + 0.5 * x * x + 0.05 + 2 * 0.01 * x;
  const double n0 = -10 + 2;
  EXPECT_NEAR(BarValueAt(BarAxialAt, 2, 1, x), n0 * std::sqrt(1 + t * t) - 1 * t, 1e-12);
  EXPECT_NEAR(BarValueAt(BarAxialForcePlain, 2, 1, x), n0, 1e-12);
  Model().SecondOrder = 0;
  EXPECT_NEAR(BarValueAt(BarAxialAt, 2, 1, x), -10, 1e-12);
}

// A design run hands its own tables: the routines read bars, sub-bars and
// SecondOrder from them, whatever the process model holds.
TEST_F(BarResultsTest, TheTablesHandedInAreReadNotTheProcessModel) {
  TModelTables& process = Model();
  TPretRec& parent = RawBar(1, 4, {0, 2.5, 4});
  parent.SectionA = 1;
  parent.SectionB = 2;
  parent.Link = 2;
  parent.HasResults = 0;
  process.SubBarsPerTaperedBar = 4;
  for (int k = 1; k <= 4; ++k) {
    TPretRec& sub = RawBar(1 + k, 1, {0, 1});
    sub.Link = 1;
    sub.Segments[0].C = {0, 0, 50.0 * k, 1.0 / 6, 0, 0};
  }
  TPretRec& beam = RawBar(6, 4, {0, 1, 4});
  beam.LoadIntervals = {{0, 1, {}}, {1, 4, {0, 0, 0.5, 1.0 / 6, 0, 0, 0, 0}}};
  beam.W1 = {0, 0, 5, 0};
  beam.W2 = {0, 0, 1, 0};

  TModelTables run;
  std::swap(run.BarTable, process.BarTable);
  run.BarCount = run.BarRecordCount = process.BarCount;
  run.SubBarsPerTaperedBar = 4;
  process.SubBarsPerTaperedBar = 0;
  run.SecondOrder = 1;

  EXPECT_NEAR(BarValueAt(run, BarMomentAt, 1, -1, 2.4), 300.4, 1e-12);
  EXPECT_NEAR(BarValueAt(run, BarMomentAt, 6, 1, 2), 2 + 1 + 1, 1e-12);
  EXPECT_NEAR(BarForcesAt(run, 6, 1, 2).M, 2 + 1 + 1, 1e-12);
  EXPECT_NEAR(BarMaxOf(run, BarMomentAt, 1).Value, BarValueAt(run, BarMomentAt, 1, 1, 4), 1e-12);
  EXPECT_EQ(BarValueAt(BarMomentAt, 6, 1, 2), 0);
  run.SecondOrder = 0;
  process.SecondOrder = 1;
  EXPECT_NEAR(BarValueAt(run, BarMomentAt, 6, 1, 2), 10, 1e-12);
  EXPECT_NEAR(BarEndForces(run, 6).B.M, BarValueAt(run, BarMomentAt, 6, 1, 4), 1e-12);
  process.SecondOrder = 0;
}

TEST_F(BarResultsTest, RelativeDeflectionIsMeasuredFromTheChord) {
  const double l = 6;
  const int n = SolvedBar(l, kReleaseHingeHinge, 10);
  const double f = 5 * 10 * l * l * l * l / (384 * 2000.0);
  EXPECT_NEAR(MaxRelativeDeflection(n), f, 1e-12);
  Model().Bar(n).FrameW = {0.01, 0.002, 0, 0};  // the ends moved: a rigid-body part
  EXPECT_NEAR(MaxRelativeDeflection(n), f, 1e-12);

  const int longer = SolvedBar(8, kReleaseHingeHinge, 10);
  const TBarsSearch found = FindBarsMaxRelDeflection(1, 2, false);
  EXPECT_EQ(found.Bar, longer);
  EXPECT_NEAR(found.Value, MaxRelativeDeflection(longer) / 8, 1e-15);
}

TEST_F(BarResultsTest, RangeSearchesSkipBarsWithoutResultsAndUnselectedBars) {
  TModelTables& m = Model();
  // Nothing qualifies: bar 1 and zeros.
  const int first = SolvedBar(6, kReleaseHingeHinge, 10);
  m.Bar(first).HasResults = 0;
  const TBarsStressSearch none = FindBarsMaxStress(0, 1, 1, false);
  EXPECT_EQ(none.Bar, 1);
  EXPECT_EQ(none.Value, 0);
  EXPECT_EQ(none.MaxStress, 0);
  const TBarsSearch noForce = FindBarsMaxAbsOf(BarMomentAt, 1, 1, false);
  EXPECT_EQ(noForce.Bar, 1);
  EXPECT_EQ(noForce.Value, 0);
  EXPECT_EQ(FindBarsMaxRelDeflection(1, 1, false).Value, 0);

  const int second = SolvedBar(6, kReleaseHingeHinge, 10);
  const int third = SolvedBar(6, kReleaseHingeHinge, 20);
  m.Bar(first).HasResults = 0;  // SolvedBar set it again
  m.BarSelected[static_cast<std::size_t>(second - 1)] = 1;
  const TBarsSearch all = FindBarsMaxAbsOf(BarMomentAt, 1, 3, false);
  EXPECT_EQ(all.Bar, third);
  EXPECT_NEAR(all.Value, 90, 1e-9);
  EXPECT_DOUBLE_EQ(all.X, 3);
  const TBarsSearch selected = FindBarsMaxAbsOf(BarMomentAt, 1, 3, true);
  EXPECT_EQ(selected.Bar, second);
  EXPECT_NEAR(selected.Value, 45, 1e-9);
  // Ties keep the first bar.
  m.Bar(third).Segments = m.Bar(second).Segments;
  EXPECT_EQ(FindBarsMaxAbsOf(BarMomentAt, 1, 3, false).Bar, second);
}

TEST_F(BarResultsTest, StressesThroughTheSection) {
  ASSERT_EQ(AddPlateSection(), 1);
  const int n = SolvedBar(6, kReleaseHingeHinge, 10, 1);
  // 45 kNm on 6666.67 cm⁴ with fibres at ±0.1 m.
  const double sigma = 45 * 0.1 / (6666.6666666667e-8);
  const double ratio = sigma / 215000;

  const TBarStressPoint r = BarMaxStress(0, n);
  EXPECT_NEAR(r.Value, ratio, 1e-6);
  EXPECT_DOUBLE_EQ(r.X, 3);
  EXPECT_NEAR(r.S1, -sigma, 1e-3);  // the upper fibre is compressed
  EXPECT_NEAR(r.S2, sigma, 1e-3);
  EXPECT_NEAR(r.R1, -ratio, 1e-6);
  const TBarStressPoint s = BarMaxStress2(2, n);
  EXPECT_NEAR(s.Value, sigma, 1e-3);
  EXPECT_EQ(BarMaxStress(3, n).Value, 0);  // no profile of material 3

  const TBarForceExtremes e = BarForceExtremes(n);
  EXPECT_NEAR(e.MaxStressRatio, ratio, 1e-6);
  EXPECT_DOUBLE_EQ(e.MaxStressRatioX, 3);
  EXPECT_NEAR(e.MaxAbsM, 45, 1e-9);
  EXPECT_NEAR(e.MaxM, 45, 1e-9);
  EXPECT_NEAR(e.MinM, 0, 1e-9);
  EXPECT_NEAR(e.MaxAbsT, 30, 1e-9);
  EXPECT_NEAR(e.MaxAbsN, 0, 1e-12);
  EXPECT_NEAR(e.MinN, 0, 1e-12);
  EXPECT_NEAR(e.MaxN, 0, 1e-12);

  const int stronger = SolvedBar(6, kReleaseHingeHinge, 20, 1);
  const TBarsStressSearch found = FindBarsMaxStress(0, 1, 2, false);
  EXPECT_EQ(found.Bar, stronger);
  EXPECT_NEAR(found.Value, 2 * ratio, 1e-6);
  EXPECT_NEAR(found.MaxRatio, 2 * ratio, 1e-6);
  EXPECT_NEAR(found.MaxStress, 2 * sigma, 1e-3);
  const TBarsStressSearch found2 = FindBarsMaxStress2(0, 1, 1, false);
  EXPECT_EQ(found2.Bar, n);
  EXPECT_NEAR(found2.Value, sigma, 1e-3);
}

// The envelopes' single pass gives what the two routines give on their own:
// several segments with every coefficient set, end displacements, a frame
// deflection, a section with stresses, and a bar without segments.
TEST_F(BarResultsTest, EnvelopeExtremesInOnePassMatchTheRoutinesOfTheirOwn) {
  ASSERT_EQ(AddPlateSection(), 1);
  TPretRec& bar = RawBar(1, 5, {0, 1.5, 2.25, 5});
  bar.SectionA = bar.SectionB = 1;
  bar.EJ = 1300;
  bar.Segments[0].C = {0.3, -1.2, 4.1, -0.7, 0.05, -0.01};
  bar.Segments[0].A = {0.2, -14, 0.3, -0.02};
  bar.Segments[1].C = {-0.4, 2.2, -3.3, 0.9, -0.08, 0.004};
  bar.Segments[1].A = {-0.1, 9, -0.6, 0.01};
  bar.Segments[2].C = {1.1, -0.5, 2.5, -0.35, 0.03, -0.002};
  bar.Segments[2].A = {0.05, -3, 0.4, -0.05};
  bar.W1 = {0.01, -0.2, 0.6, -0.05};
  bar.U1 = {0.001, 0.3};
  bar.FrameW = {0.002, -0.001, 0.0003, 0};
  RawBar(2, 4, {});
  for (int n : {1, 2}) {
    const TBarForceExtremes want = BarForceExtremes(n);
    const TBarEnvelopeExtremes got = BarEnvelopeExtremes(n);
    const std::pair<double, double> pairs[] = {
        {got.Forces.MaxStressRatio, want.MaxStressRatio}, {got.Forces.MaxStressRatioX, want.MaxStressRatioX},
        {got.Forces.MaxAbsM, want.MaxAbsM}, {got.Forces.MinM, want.MinM}, {got.Forces.MaxM, want.MaxM},
        {got.Forces.MaxAbsT, want.MaxAbsT}, {got.Forces.MaxAbsN, want.MaxAbsN}, {got.Forces.MinN, want.MinN},
        {got.Forces.MaxN, want.MaxN}, {got.MaxRelDeflection, MaxRelativeDeflection(n)}};
    for (std::size_t i = 0; i < std::size(pairs); ++i) {
      const auto [g, w] = pairs[i];
      if (std::isinf(w)) {
        EXPECT_EQ(g, w) << "bar " << n << " value " << i;
      } else {
        EXPECT_NEAR(g, w, 1e-12 * std::max(1.0, std::abs(w))) << "bar " << n << " value " << i;
      }
    }
  }
  EXPECT_GT(BarEnvelopeExtremes(1).MaxRelDeflection, 0);
  EXPECT_GT(BarEnvelopeExtremes(1).Forces.MaxStressRatio, 0);

  // Forces at several points of a bar: each exactly as BarForcesAt gives
  // it, on both sides of the segment boundaries, in any order.
  const TBarPoint points[] = {{-1, 0}, {1, 1.5}, {-1, 1.5}, {1, 0.7}, {1, 2.25}, {-1, 2.25}, {1, 5}, {1, 3.1}};
  for (const bool firstOrder : {true, false}) {
    Model().SecondOrder = firstOrder ? 0 : 1;
    for (int n : {1, 2}) {
      TBarForces out[std::size(points)];
      BarForcesAtPoints(n, points, out);
      for (std::size_t i = 0; i < std::size(points); ++i) {
        const TBarForces want = BarForcesAt(n, points[i].Side, points[i].X);
        EXPECT_EQ(out[i].M, want.M) << "bar " << n << " point " << i;
        EXPECT_EQ(out[i].T, want.T) << "bar " << n << " point " << i;
        EXPECT_EQ(out[i].N, want.N) << "bar " << n << " point " << i;
      }
      // The forces at the ends, bit for bit those of BarForcesAt.
      const TBarEndForces ends = BarEndForces(n);
      const TBarForces a = BarForcesAt(n, -1, 0);
      const TBarForces b = BarForcesAt(n, 1, Model().Bar(n).Length);
      for (const auto& [got, want] : {std::pair{ends.A.M, a.M}, std::pair{ends.A.T, a.T}, std::pair{ends.A.N, a.N},
                                      std::pair{ends.B.M, b.M}, std::pair{ends.B.T, b.T}, std::pair{ends.B.N, b.N}}) {
        EXPECT_EQ(std::bit_cast<std::uint64_t>(got), std::bit_cast<std::uint64_t>(want)) << "bar " << n;
      }
    }
  }
  Model().SecondOrder = 0;
}

}  // namespace
}  // namespace framecalc::model
