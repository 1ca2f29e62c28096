// The scans of the checks sample every check at many points of the bar;
// they must not allocate at each of them.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "timbdes/checks/tests/built_up_fixture.h"
#include "timbdes/checks/tests/checks_fixture.h"

namespace {
std::atomic<long> g_allocations{0};
std::atomic<bool> g_counting{false};
}  // namespace

void* operator new(std::size_t size) {
  if (g_counting) ++g_allocations;
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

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
  g_allocations = 0;
  g_counting = true;
  e.SetCommonValues();
  e.CheckExtremes();
  g_counting = false;
  EXPECT_EQ(g_allocations.load(), 0);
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
  g_allocations = 0;
  g_counting = true;
  e.CheckExtremes();
  g_counting = false;
  EXPECT_EQ(g_allocations.load(), 0);
  EXPECT_GT(e.Results().Packs.Utilisation, 0);
  EXPECT_GT(e.Results().BuiltUpShear.Utilisation, 0);
}

}  // namespace
}  // namespace timbdes
