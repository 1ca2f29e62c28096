/*
 * Tests the arithmetic and edits behind interactive section editing: grid steps, snapping,
 * turning, profile deletion, list text, coordinate limits, section navigation, welds and anchors.
 * The functions are called directly, without a window, either on plain numbers or on a section
 * built from steel plates. The tests that use plates first reset the global material state, and
 * those that build a section reset the section table as well, so that nothing carries over between
 * them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framecalc/sections/material_list.h"
#include "framecalc/sections/section_table.h"
#include "framecalc/sections/testing/placed_plate.h"
#include "framecalc/sections/ui/section_editing.h"

namespace framecalc::sections {
namespace {

using testing::PlacedSteelPlate;

// A value already on a grid line moves a full step, any other goes to its nearest line on that
// side. Negative values round by direction and not towards zero: -12 with step 10 goes down to -20
// and up to -10.
TEST(SectionEditingSteps, ArrowKeysStepToTheNextGridLine) {
  struct Case {
    double d, step, down, up;
  };
  const Case cases[] = {
      {12, 10, 10, 20}, {20, 10, 10, 30}, {0, 10, -10, 10},   {-12, 10, -20, -10},
      {-20, 10, -30, -10}, {7.5, 5, 5, 10}, {0.25, 0.5, 0, 0.5}, {-0.25, 0.5, -0.5, 0},
  };
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(StepDownTarget(c.d, c.step), c.down) << c.d << " step " << c.step;
    EXPECT_DOUBLE_EQ(StepUpTarget(c.d, c.step), c.up) << c.d << " step " << c.step;
  }
}

TEST(SectionEditingSteps, DraggedCoordinatesSnapHalvesToEven) {
  EXPECT_DOUBLE_EQ(SnapToStep(12, 0, 10), 10);
  EXPECT_DOUBLE_EQ(SnapToStep(15, 0, 10), 20);
  EXPECT_DOUBLE_EQ(SnapToStep(25, 0, 10), 20);
  EXPECT_DOUBLE_EQ(SnapToStep(-15, 0, 10), -20);
  // The grid starts at the second argument: 14 lies 11 from 3, which is 1.1 steps and rounds to 1,
  // giving 3 + 10 = 13.
  EXPECT_DOUBLE_EQ(SnapToStep(14, 3, 10), 13);
  EXPECT_DOUBLE_EQ(SnapToStep(1.3, 0, 2.5), 2.5);
}

TEST(SectionEditingSteps, StepKeysWrapWithinTheFixedSteps) {
  struct Case {
    std::uint8_t from, less, greater;
  };
  // The own step (index 0) is left like index 1.
  const Case cases[] = {{0, 6, 1}, {1, 6, 2}, {4, 3, 5}, {6, 5, 1}};
  for (const Case& c : cases) {
    EXPECT_EQ(PrevStepIndex(c.from), c.less) << int(c.from);
    EXPECT_EQ(NextStepIndex(c.from), c.greater) << int(c.from);
  }
  EXPECT_DOUBLE_EQ(kSectionSteps[kSectionStartStepIndex], 10);
}

TEST(SectionEditingTurns, SectionTurnsKeepWholeTurnsOutAndProfileTurnsStayWithin180) {
  ResetSectionTable();
  ResetMaterialState();
  TPrzekroj s;
  s.Profiles.push_back(PlacedSteelPlate(100, 10, 50, 0));
  s.Welds.push_back(std::make_unique<TSpaw>(50, 50));
  std::vector<double> section;
  for (int i = 0; i < 4; ++i) {
    RotateSectionAbout(s, 0, 0, 90);
    section.push_back(s.Profiles[0]->Ffi);
  }
  // The comparison is exact, so the angle has to be kept in whole degrees and brought back from
  // 360 to 0. The positions below get a tolerance instead.
  EXPECT_EQ(section, (std::vector<double>{90, 180, 270, 0}));
  EXPECT_NEAR(s.Profiles[0]->Fx, 50, 1e-9);
  EXPECT_NEAR(s.Welds[0]->Y, 50, 1e-9);

  TProfil& p = *s.Profiles[0];
  std::vector<double> tab;
  for (int i = 0; i < 4; ++i) {
    // The section turns left the angle at 0. Here 180 stays as it is, but the next turn gives 270,
    // which is stored as -90.
    p.RotateAboutAnchor(90);
    tab.push_back(p.Ffi);
  }
  EXPECT_EQ(tab, (std::vector<double>{90, 180, -90, 0}));
  EXPECT_DOUBLE_EQ(DropWholeTurns(-450), -90);
  EXPECT_DOUBLE_EQ(DropWholeTurns(359), 359);
}

TEST(SectionEditingList, DeletionWalkRemovesExactlyTheProfilesWhoseLinesAreGone) {
  struct Case {
    int count;
    std::vector<std::intptr_t> remaining;
    std::vector<int> removedAt;
  };
  const Case cases[] = {
      {4, {0, 2}, {1, 2}},     // the example: profiles 2 and 4
      {3, {0, 1, 2}, {}},      // nothing removed
      {3, {}, {0, 0, 0}},      // every line removed
      {3, {0, 1}, {2}},        // the last one
      {5, {1, 2, 4}, {0, 2}},  // the first and the fourth
  };
  for (const Case& c : cases) EXPECT_EQ(DeletionWalk(c.count, c.remaining), c.removedAt) << c.count;

  ResetSectionTable();
  ResetMaterialState();
  TPrzekroj s;
  for (int i = 0; i < 4; ++i) s.Profiles.push_back(PlacedSteelPlate(10 + i, 5));
  // The list names the surviving lines, not the ones to remove: heights 10 and 12 remain out of
  // 10, 11, 12 and 13.
  ApplyDeletionWalk(s, {0, 2});
  ASSERT_EQ(s.ProfileCount(), 2);
  EXPECT_DOUBLE_EQ(s.Profiles[0]->Fh, 10);
  EXPECT_DOUBLE_EQ(s.Profiles[1]->Fh, 12);
}

TEST(SectionEditingList, TabStopsScaleByWholeMultiplesAndLinesMarkHoles) {
  EXPECT_EQ(ProfileListTabStops(96), (std::vector<int>{16, 92, 108}));
  EXPECT_EQ(ProfileListTabStops(144), (std::vector<int>{16, 92, 108}));
  EXPECT_EQ(ProfileListTabStops(192), (std::vector<int>{32, 184, 216}));
  EXPECT_EQ(ProfileListTabStops(384), (std::vector<int>{32, 184, 216}));  // 2.5 goes to 2
  ResetMaterialState();
  auto hole = PlacedSteelPlate(20, 10);
  hole->FKsztalt = 'I';
  hole->FNazwa = " IPE 200  ";
  // The negative area makes the profile a hole, which turns the shape letter into a lower-case
  // one. The name is trimmed in both texts.
  hole->FPole = -5;
  EXPECT_EQ(ProfileListLine(*hole, 3), "3\ti IPE 200\t2");
  EXPECT_EQ(ProfileTitle(*hole), "i IPE 200");
}

TEST(SectionEditingLimits, CoordinateDialogRangesFollowTheOrigin) {
  // The span is centred on zero and then shifted by minus the origin: -15000 - 1000 and 15000 -
  // 1000.
  const CoordinateRange x = CoordinateLimits(30000, 1000);
  EXPECT_DOUBLE_EQ(x.Min, -16000);
  EXPECT_DOUBLE_EQ(x.Max, 14000);
  const CoordinateRange y = CoordinateLimits(30000, 0);
  EXPECT_DOUBLE_EQ(y.Min, -15000);
  EXPECT_DOUBLE_EQ(y.Max, 15000);
}

TEST(SectionEditingSections, NeighbourSectionsWrapAndSkipBuiltUpKinds) {
  const std::vector<std::uint8_t> kinds = {0, 0, 3, 0, 15};  // sections 1..5
  auto kindOf = [&](int n) { return kinds[static_cast<std::size_t>(n - 1)]; };
  // Section 5 has kind 15 and is passed over, so the search wraps to 1. If no other section
  // qualifies, the starting one is returned, as the last case shows.
  EXPECT_EQ(NeighbourFreeSection(4, 5, true, kindOf), 1);
  EXPECT_EQ(NeighbourFreeSection(2, 5, true, kindOf), 4);
  EXPECT_EQ(NeighbourFreeSection(1, 5, false, kindOf), 4);
  EXPECT_EQ(NeighbourFreeSection(4, 5, false, kindOf), 2);
  const std::vector<std::uint8_t> single = {3, 0, 3};
  EXPECT_EQ(NeighbourFreeSection(2, 3, true, [&](int n) { return single[static_cast<std::size_t>(n - 1)]; }), 2);
}

TEST(SectionEditingWelds, WeldsFollowTheMovedProfileAndToggle) {
  ResetSectionTable();
  ResetMaterialState();
  TPrzekroj s;
  s.Material = &testing::SteelS235();
  s.Profiles.push_back(PlacedSteelPlate(12, 200, 0, 0));   // flange, top edge at y = 6
  s.Profiles.push_back(PlacedSteelPlate(300, 8, 0, 156));  // web standing on it
  TProfil* web = s.Profiles[1].get();
  UpdateWelds(s, web);
  ASSERT_EQ(s.Welds.size(), 2u);
  // The web is 8 wide and its lower edge lies at 156 - 150 = 6, on the flange, so the corners are
  // at x = -4 and 4.
  EXPECT_NEAR(std::abs(s.Welds[0]->X), 4, 1e-9);
  EXPECT_NEAR(s.Welds[0]->Y, 6, 1e-9);
  // A second update finds the same corners again and keeps one weld each.
  UpdateWelds(s, web);
  EXPECT_EQ(s.Welds.size(), 2u);
  // Moved along the flange the welds go with the web.
  web->Fx = 30;
  UpdateWelds(s, web);
  ASSERT_EQ(s.Welds.size(), 2u);
  // The corners are now at 26 and 34. Their sum holds in whichever order the welds are stored.
  EXPECT_NEAR(s.Welds[0]->X + s.Welds[1]->X, 60, 1e-9);
  // Lifted off the flange nothing is joined any more.
  web->Fy = 200;
  UpdateWelds(s, web);
  EXPECT_TRUE(s.Welds.empty());
  web->Fy = 156;
  // Toggling twice at a corner sets the weld and removes it again.
  EXPECT_TRUE(ToggleWeld(s, 26.5, 6.5, 6));
  ASSERT_EQ(s.Welds.size(), 1u);
  // The weld takes the position of the corner, not the point that was given.
  EXPECT_NEAR(s.Welds[0]->X, 26, 1e-9);
  EXPECT_TRUE(ToggleWeld(s, 26, 6, 6));
  EXPECT_TRUE(s.Welds.empty());
  // A timber flange holds no weld.
  auto timber = CreateMaterial(kRodzajDrewno);
  timber->FNumer = 40;
  s.Profiles[0]->FMaterial = timber.get();
  EXPECT_FALSE(ToggleWeld(s, 26, 6, 6));
  EXPECT_TRUE(s.Welds.empty());
  // The timber was declared after the section and is destroyed before it, so the flange must not
  // keep pointing to it.
  s.Profiles[0]->FMaterial = &testing::SteelS235();
}

TEST(SectionEditingAnchors, EndAndHomeWrapOverTheCornerPoints) {
  ResetMaterialState();
  auto plate = PlacedSteelPlate(20, 10);
  const int n = AnchorCount(*plate);
  ASSERT_GE(n, 4);
  plate->FKotwica = static_cast<std::uint8_t>(n);
  NextAnchor(*plate);
  EXPECT_EQ(plate->FKotwica, 1);
  PrevAnchor(*plate);
  EXPECT_EQ(plate->FKotwica, n);
  // Anchor 1 is the reference point.
  plate->FKotwica = 1;
  // Called for its side effect: it fills in the anchor's coordinates, which are read next.
  PlacedProfileOutline(*plate);
  EXPECT_DOUBLE_EQ(plate->FKotwicaX, plate->Fx);
}

}  // namespace
}  // namespace framecalc::sections
