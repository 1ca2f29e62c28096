// The scans of the checks sample every check at many points of the bar;
// they must not allocate at each of them.
#include <gtest/gtest.h>

#include "platform/testing/allocation_count.h"
#include "timbdes/checks/tests/built_up_fixture.h"
#include "timbdes/checks/tests/checks_fixture.h"

namespace timbdes {
namespace {

TEST(TimbdesCheckAllocations, ScanOfAPrismaticBarAllocatesNothing) {
  // Every check of a solid section scanned along a 4 m beam with an axial
  // force, perpendicular loads and a torsional moment: after the first scan
  // has shaped the working section, the next allocates nothing.
  testing::TBarFixture f(4, 200, 100);
  f.SetAll(5, -20, 3);
  f.dane.Q = 0.5;
  f.dane.Mtor = 0.2;
  f.state.Ekstremalne = true;
  TCheckEngine e(f.state);
  e.Recompute();
  platform::testing::AllocationCount count;
  e.SetCommonValues();
  e.CheckExtremes();
  const long allocations = count.Stop();
  EXPECT_EQ(allocations, 0);
  EXPECT_GT(e.Results().BendingCompression.Utilisation2, 0);
}

TEST(TimbdesCheckAllocations, ScanOfASpacedBarAllocatesNothing) {
  // The checks of a spaced member under compression and shear, the packs
  // among them, scanned along the bar once the recompute has laid out the
  // packs' fasteners.
  testing::TBuiltUpBar f(21, {5, 12, 15, 4});
  f.SetAll(2, -20, 3);
  f.dane.N_laczP = 3;
  f.dane.M_laczP = 2;
  f.state.Ekstremalne = true;
  testing::TFixedFastenerRules rules;
  TCheckEngine e(f.state, nullptr, nullptr, &rules);
  e.Recompute();
  e.CheckExtremes();
  platform::testing::AllocationCount count;
  e.CheckExtremes();
  const long allocations = count.Stop();
  EXPECT_EQ(allocations, 0);
  EXPECT_GT(e.Results().Packs.Utilisation, 0);
  EXPECT_GT(e.Results().BuiltUpShear.Utilisation, 0);
}

}  // namespace
}  // namespace timbdes
