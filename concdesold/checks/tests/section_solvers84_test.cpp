#include <gtest/gtest.h>

#include <cmath>

#include "concdesold/checks/member_data.h"
#include "concdesold/checks/testing/old_member_fixture.h"
#include "rcdesign/model/testing/rc_fixtures.h"

namespace concdesold {
namespace {

using rcdesign::testing::ConcreteSection;

TEST(SectionSolvers84, TheMemberRunsTakeTheSectionSolvers) {
  // A beam of 3 m under a constant 100 kNm, no bars: the design section at
  // mid-length needs the tension steel of the pure-bending hand case,
  // 1725·x² − 3450·472·x + 10^8 = 0, As = 3450·x/310 = 7.35 cm², above the
  // minimum 0.0015·1500 = 2.25 cm².
  testing::OldMemberFixture f{ConcreteSection('B', {.h = 500, .s = 300})};
  f.bar.SetForces(-100, 0, 0);
  f.context.Eb = 27000;
  f.rec.Rb = f.rec.RbUsed = 11.5;
  f.rec.Ra = 310;
  f.rec.Rbbz = 0.6;
  f.rec.KsiGr = 0.55;
  TPrzekWym section(1, 0.5);
  const double required = RunReinforcementDesign(f.context, 1, section, f.record, f.rec);
  const double b = 3450 * 472.0;
  const double x = (b - std::sqrt(b * b - 4 * 1725 * 1e8)) / (2 * 1725);
  const double as = 3450 * x / 310 / 100;
  EXPECT_NEAR(required, as, 0.01 * as);
  ASSERT_NE(section.designResult, nullptr);
  EXPECT_EQ(section.designResult->lambda, 1);
  EXPECT_EQ(section.designResult->state, 0);

  // Without bars there is nothing on the tension side: plain concrete,
  // whose capacity Rbbz·b·h²·7/24 = 13.125 kNm gives the utilisation.
  TPrzekWym checked(1, 0.5);
  const double utilisation = RunCapacityCheck(f.context, 1, checked, f.record, f.rec);
  ASSERT_NE(checked.capacityResult, nullptr);
  EXPECT_EQ(checked.capacityResult->state, 3);
  EXPECT_NEAR(utilisation, 100 / 13.125, 0.01 * 100 / 13.125);
}

}  // namespace
}  // namespace concdesold
