// The scans of the checks sample every check at many points of the beam;
// they must not allocate at each of them.
#include <gtest/gtest.h>

#include "cellbeam/checks/tests/beam_fixture.h"
#include "platform/testing/allocation_count.h"

namespace cellbeam {
namespace {

// The allocations of the scans of every check along a 10 m beam under a
// uniform load and a point load, the deflection from the chord, after the
// recompute has set the section up; the results given over `intervals`
// equal intervals of the same polynomials.
long ScanAllocations(int intervals) {
  testing::TBeamFixture f;
  f.SetAll(20);
  f.SplitResults(intervals);
  f.AddPointLoad(4, 30);
  f.dane.DeflectionFromChord = true;
  f.state.Ekstremalne = true;
  TBeamChecks checks(f.state);
  checks.PrepareSection();
  checks.Recompute();
  platform::testing::AllocationCount count;
  checks.CheckExtremes();
  const long allocations = count.Stop();
  EXPECT_GT(checks.Results().Checks[kCheckWebPost].Value, 0) << intervals;
  EXPECT_NE(checks.Results().Checks[kCheckDeflection].Value, 0) << intervals;
  return allocations;
}

TEST(CastellatedCheckAllocations, ScansDoNotAllocateAtEachPoint) {
  // One interval is sampled at 17 points, four at 36: what the scans
  // allocate (the lateral-buckling table's cells, once a scan) stays the same.
  EXPECT_EQ(ScanAllocations(4), ScanAllocations(1));
}

TEST(CastellatedCheckAllocations, ACheckAtAPointAllocatesNothing) {
  testing::TBeamFixture f;
  f.SetAll(20);
  f.AddPointLoad(4, 30);
  TBeamChecks checks(f.state);
  checks.PrepareSection();
  checks.Recompute();
  TWynikiBelki& r = checks.MutableResults();
  platform::testing::AllocationCount count;
  const double values = checks.FullSectionAt(r, 3, -1) + checks.ShearAt(r, 3, -1) + checks.ChordAt(r, 3, -1) +
                        checks.WebPostAt(r, 4, 1) + checks.WeldAt(r, 3, -1);
  const long allocations = count.Stop();
  EXPECT_EQ(allocations, 0);
  EXPECT_GT(values, 0);
}

}  // namespace
}  // namespace cellbeam
