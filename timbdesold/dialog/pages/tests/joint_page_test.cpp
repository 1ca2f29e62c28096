#include "timbdesold/dialog/pages/joint_page.h"

#include <gtest/gtest.h>

#include "framecalc/sections/section_table.h"
#include "timbdesold/checks/results_record.h"

namespace timbdesold::pages {
namespace {

TEST(TimberJointPage, KindsTheEndRefusesAreGreyAndCannotBeChosen) {
  framecalc::sections::ResetSectionTable();
  const struct {
    double angle;
    std::vector<int> items;
  } cases[] = {
      {0, {0, -1, -2, -3, -4, 5, 6}},   // in line: only the notches
      {45, {0, 1, 2, 3, 4, 5, 6}},      // every kind
      {90, {0, 1, 2, 3, 4, -5, -6}},    // square: no notch
  };
  for (const auto& c : cases) {
    TPolacz0 joint(kJointNone, 1, nullptr);
    joint.JoinAngle = c.angle;
    EXPECT_EQ(JointKindItems(joint, false), c.items) << c.angle;
  }
  EXPECT_EQ(ChosenJointKind(-4, kJointNone), std::nullopt);  // grey
  EXPECT_EQ(ChosenJointKind(4, kJointRings), std::nullopt);  // its own
  EXPECT_EQ(ChosenJointKind(0, kJointRings), std::optional<std::uint8_t>(kJointNone));
  EXPECT_EQ(ChosenJointKind(6, kJointNone), std::optional<std::uint8_t>(kJointNotchDouble));
}

TEST(TimberJointPage, ForcesAtTheEnd) {
  // Given by hand with the load factor 1.5: two thirds, rounded to 3 decimals.
  const JointForces hand = ForcesGivenByHand(12, -3, 7.5, 1.5, 3);
  EXPECT_DOUBLE_EQ(hand.M, 12);
  EXPECT_DOUBLE_EQ(hand.Mk, 8);
  EXPECT_DOUBLE_EQ(hand.Qk, -2);
  EXPECT_DOUBLE_EQ(hand.Nk, 5);
  EXPECT_DOUBLE_EQ(ForcesGivenByHand(1, 1, 1, 1.5, 3).Mk, 0.667);
  EXPECT_DOUBLE_EQ(ForcesGivenByHand(2, 0, 0, 0, 3).Mk, 2);  // no factor: as given
}

}  // namespace
}  // namespace timbdesold::pages
