/*
 * Runs the three installed hooks in turn on one fixture section and one shared state, so each call
 * sees what the one before it left.
 */
#include "concdes/rcsection/section_solvers.h"

#include <gtest/gtest.h>

#include "concdes/rcsection/testing/section_fixture.h"

namespace concdes {
namespace {

TEST(SectionSolvers, TheHooksReachTheSolvers) {
  testing::SolverFixture f;
  f.AddLayer(3, 20, -200, -100, 100);
  f.SetForces(0, -100);
  InstallSectionSolvers(f.member.Solvers);
  ASSERT_TRUE(f.member.Solvers.CheckActualReinforcement);
  EXPECT_TRUE(f.member.Solvers.CheckActualReinforcement(f.member, *f.rc.section, f.state, f.Points(), f.Edges(),
                                                        f.bars));
  EXPECT_GT(f.state.Lambda, 1);
  EXPECT_TRUE(f.member.Solvers.DetermineRequiredReinforcement(f.member, *f.rc.section, f.state, f.Points(),
                                                              f.Edges(), f.bars));
  // The design writes into the state the check just used: Lambda falls from above 1 to 0.
  EXPECT_EQ(f.state.Lambda, 0);
  // Emptied first so that the count of 2 covers this call alone.
  f.rc.context.OutlineSegments.clear();
  f.member.Solvers.BuildDesignLines(f.member, f.Points(), f.Edges(), f.state, false);
  EXPECT_EQ(f.rc.context.OutlineSegments.size(), 2u);
}

}  // namespace
}  // namespace concdes
