/*
 * Checks how the buckling page turns typed flexibilities and lengths into stored values, and how
 * its chapter is filled. No section or material is needed, as the chapter reads the design record
 * alone.
 */
#include "timbdesold/dialog/pages/buckling_page.h"

#include <gtest/gtest.h>

namespace timbdesold::pages {
namespace {

// The typed κ is inverted to a stiffness: k = (1/κ - 1)·4 at an end, without the 4 for sway. An
// empty result leaves the stored value alone.
TEST(TimberBucklingPage, FactorsAndTheirRestraints) {
  EXPECT_DOUBLE_EQ(EndFlexibility(4), 0.5);
  EXPECT_DOUBLE_EQ(SwayFlexibility(1), 0.5);
  EXPECT_NEAR(EndFlexibility(kRigidRestraint), 0, 1e-15);
  struct Case {
    double typed, stored;
    bool sway;
    double other1, other2;
    std::optional<double> k;
  } cases[] = {
      {0.5004, 4, false, 0, 0, std::nullopt},   // the shown 0,500 again: nothing
      {1.7, 4, false, 4, 0, 0.0},               // taken as 1: free
      {-0.5, 0, false, 4, 0, 4.0},              // taken as 0,5: k = (1/0,5 - 1)·4
      {-0.5, 0, true, 4, 0, 1.0},               // sway: k = 1/0,5 - 1
      {1, 4, false, 0, 0, kRigidRestraint},     // κb and κv free too: this end full
      {0, 0, true, 4, 4, kRigidRestraint},      // 0: full
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TypedRestraint(c.typed, c.stored, c.sway, c.other1, c.other2), c.k) << c.typed << " " << c.stored;
  }
}

// The sign is dropped and the length raised to 0,1 before it is compared with the stored one, so
// 0,05 over a stored 0,1 changes nothing.
TEST(TimberBucklingPage, TypedLengths) {
  EXPECT_EQ(TypedLength(0, 5), 0.1);
  EXPECT_EQ(TypedLength(0.05, 5), 0.1);
  EXPECT_EQ(TypedLength(-3, 5), 3.0);
  EXPECT_EQ(TypedLength(5, 5), std::nullopt);
  EXPECT_EQ(TypedLength(0.05, 0.1), std::nullopt);
}

TEST(TimberBucklingPage, TheChapterResolvesNestedSections) {
  TDaneDrewna d;
  d.RestraintA = 4, d.RestraintB = 0, d.RestraintSway = kRigidRestraint;  // non-sway in the plane
  d.OutRestraintSway = 1;                                                 // κv 0,5 perpendicular
  d.MuInPlane = 0.85, d.LengthInPlane = 5, d.MuOutOfPlane = 2, d.LengthOutOfPlane = 2.5;
  std::string text =
      "(*Mech M(*NPrzesX n*|*(*PrzesX p*|**)*)*|*Z*) (*nPNy c*|**)(*NPrzesY N*|**) $5.1$ $5.13$ $5.6$ $5.16$";
  WriteBucklingChapter(text, d);
  // The kept Mech branch holds a section of its own, whose unused half must vanish with its
  // markers. The lengths are 0,85 · 5 and 2 · 2,5.
  EXPECT_EQ(text, "Mn c 0,500 0,500 4,250 5,000");
}

}  // namespace
}  // namespace timbdesold::pages
