/*
 * Pins down the small pieces around the member checks: labels chosen from the state of a
 * CheckData, the flat order of the dumped values, the section a run works on, the options derived
 * from a profile, and the list helpers. The working-section tests append to the process-wide
 * section table, copy or interpolate from it into a MemberWorkingSection, and then look at the
 * result through Get. Both expect the first appended section to be number 1, so each must start
 * with an empty table. The remaining tests build their input locally and share no state.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "designkernel/testing/wall_fixtures.h"
#include "framecalc/sections/material.h"
#include "framecalc/sections/section_table.h"
#include "framecalc/sections/testing/process_state.h"
#include "steeldes/checks/check_data.h"
#include "steeldes/checks/list_routines.h"
#include "steeldes/checks/member_tables.h"
#include "steeldes/checks/working_section.h"

namespace steeldes {
namespace {

namespace fs = framecalc::sections;
using designkernel::testing::FixtureSection;
using designkernel::testing::ProfileFields;

TEST(CheckLabels, FollowTheStateOfTheCheck) {
  CheckData data;
  // Numbers without a label give "?" and do not throw; 0 is one of them, like −1 and 17.
  EXPECT_EQ(CheckLabel(-1, data), "?");
  EXPECT_EQ(CheckLabel(17, data), "?");
  EXPECT_EQ(CheckLabel(0, data), "?");
  EXPECT_EQ(CheckLabel(6, data), "Ścisk.(39)");
  EXPECT_EQ(CheckLabel(16, data), "Łączniki");
  // Without holes the stress check is labelled by condition (1).
  EXPECT_EQ(CheckLabel(3, data), "Napręż.(1)");
  // The same data is changed step by step, so the order matters: a hole area above zero switches
  // label 3, and Compressed, set further down, switches label 4.
  data.Stress.HoleArea = 0.8;
  EXPECT_EQ(CheckLabel(3, data), "Osłab.T.5");
  EXPECT_EQ(CheckLabel(4, data), "Rozc.(32)");
  data.Compressed = 1;
  EXPECT_EQ(CheckLabel(4, data), "War. (32)");
}

// The check-data dump prints the connector values and the governing walls
// in the layout the engine's arrays once had: each quantity for plane 0,
// then plane 1, the net area last; compression, then bending about x and y.
TEST(CheckDataRows, ConnectorsAndGoverningWallsKeepTheDumpLayout) {
  ConnectorValues c;
  // Plane 0 holds the odd numbers and plane 1 the even ones, so the interleaved result must count
  // from 1 to 15; the third pair, 5 and 6, lands at indices 4 and 5. A swapped field or plane
  // breaks the sequence.
  c.Planes[0] = {1, 3, 5, 7, 9, 11, 13};
  c.Planes[1] = {2, 4, 6, 8, 10, 12, 14};
  c.NetArea = 15;
  EXPECT_EQ(c.Values(), (std::array<double, 15>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}));
  const EffectiveSectionWalls walls{4, 5, 6};
  EXPECT_EQ(walls.Values(), (std::array<std::int32_t, 3>{4, 5, 6}));
}

ProfileFields SteelI() {
  ProfileFields f;
  f.shape = 'I';
  f.h = 200, f.s = 100, f.s2 = 100, f.g = 6, f.tm = 9, f.tm2 = 9, f.t = 9, f.r = 10;
  return f;
}

TEST(WorkingSection, KeepsOnlyTheSteelProfilesWithAnArea) {
  // Static because the section moved into the table can still point at this material after the
  // test body has ended.
  static fs::TMaterial timber;
  timber.FRodzaj = fs::kRodzajDrewno;
  auto section = FixtureSection({SteelI(), ProfileFields{}, ProfileFields{}});
  section->Profiles[1]->FMaterial = &timber;
  // Small but not zero, so a comparison with exactly zero would not drop this profile.
  section->Profiles[2]->FPole = 0.000005;  // no area
  designkernel::testing::AddWeldPoint(*section, 1, 2);
  ASSERT_EQ(fs::SectionTable().Append(std::move(section)), 1);

  const MemberTables tables;
  MemberWorkingSection own(tables);
  own.Copy(1);
  const fs::TPrzekroj* working = own.Get();
  ASSERT_NE(working, nullptr);
  ASSERT_EQ(working->Profiles.size(), 1u);
  EXPECT_EQ(working->Profiles[0]->FKsztalt, 'I');
  // The profile is a copy of its own: changing the working section must not reach the section in
  // the table.
  EXPECT_NE(working->Profiles[0].get(), fs::SectionTable().Get(1)->Profiles[0].get());
  ASSERT_EQ(working->Welds.size(), 1u);
  EXPECT_GT(working->Area, 0);

  EXPECT_THROW(own.Copy(61), std::out_of_range);
  EXPECT_THROW(own.Copy(-1), std::out_of_range);
}

TEST(WorkingSection, IsTheRunsOwnAndLeavesFramecalcsScratchSlot) {
  ProfileFields deeper = SteelI();
  deeper.h = 300;
  ASSERT_EQ(fs::SectionTable().Append(FixtureSection({SteelI()})), 1);
  ASSERT_EQ(fs::SectionTable().Append(FixtureSection({deeper})), 2);
  auto slot = std::make_unique<fs::TPrzekroj>();
  // Ownership passes to the table on the next line, so the bare address is kept for the comparison
  // at the end.
  const fs::TPrzekroj* framecalcs = slot.get();
  fs::SectionTable().SetScratch(std::move(slot));

  const MemberTables tables;
  MemberWorkingSection own(tables);
  EXPECT_EQ(own.Get(), nullptr);
  own.Interpolate(1, 2, 0.5);
  ASSERT_NE(own.Get(), nullptr);
  // Halfway between the depths 200 and 300.
  EXPECT_NEAR(own->Profiles[0]->Fh, 250, 1e-9);
  EXPECT_TRUE(own.Is(*own));
  EXPECT_FALSE(own.Is(*fs::SectionTable().Get(1)));
  // Without a start section the working section stays.
  const fs::TPrzekroj* interpolated = own.Get();
  // Number 9 was never appended; the call returns without a throw and the object is not even
  // rebuilt.
  own.Interpolate(9, 2, 0.5);
  EXPECT_EQ(own.Get(), interpolated);
  // Section 0 is the working section itself.
  own.Copy(0);
  // The contents carry over into a new object, so a pointer taken from an earlier Get must not be
  // used after a Copy.
  EXPECT_NE(own.Get(), interpolated);
  EXPECT_NEAR(own->Profiles[0]->Fh, 250, 1e-9);
  own.Copy(2);
  EXPECT_NEAR(own->Profiles[0]->Fh, 300, 1e-9);
  EXPECT_EQ(fs::SectionTable().Scratch(), framecalcs);

  // The check data names the section of its run; unbound it has none.
  CheckData data;
  EXPECT_THROW(static_cast<void>(WorkingSectionOf(data)), std::logic_error);
  BindRun(data, own);
  // The data refers to the bound object itself, not to a copy, so that object must outlive its use
  // through the data.
  EXPECT_EQ(&WorkingSectionOf(data), &own);
}

TEST(CheckOptions, FollowTheSectionsProfiles) {
  struct Case {
    char shape;
    std::uint8_t kind;
    std::uint8_t sectionKind;
    bool tapered;
    int hasTube, tubeWelding, plateOrWeldedI;
    int hotRolledTube, weldingStresses;  // the member's options afterwards (both set before)
  };
  // Some rows differ in one input only. Taper alone clears the hot-rolled option of the 'R' tube;
  // for 'H', user-defined instead of cold-formed clears the welding stresses; for 'S', section
  // kind 3 instead of 0 drops the plate flag.
  const std::vector<Case> cases = {
      {'R', fs::kRolled, 0, false, 1, 1, 0, 1, 1},
      {'R', fs::kRolled, 0, true, 1, 1, 0, 0, 1},
      {'H', fs::kUserDefined, 0, false, 1, 0, 0, 1, 0},
      {'H', fs::kColdFormed, 0, false, 1, 1, 0, 1, 1},
      {'S', fs::kUserDefined, 0, false, 0, 0, 1, 0, 0},
      {'I', fs::kUserDefined, 0, false, 0, 0, 1, 0, 0},
      {'I', fs::kRolled, 0, false, 0, 0, 0, 0, 0},
      {'S', fs::kUserDefined, 3, false, 0, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    ProfileFields f;
    f.shape = c.shape;
    f.kind = c.kind;
    auto section = FixtureSection({f});
    section->Kind = c.sectionKind;
    MemberRecord member;
    // Both options start at 1 so that clearing them shows.
    member.HotRolledTube = 1;
    member.WeldingStresses = 1;
    CheckData data;
    SetCheckOptions(*section, c.tapered, member, data);
    const std::string what = std::string(1, c.shape) + " kind " + std::to_string(c.kind);
    EXPECT_EQ(data.HasTube, c.hasTube) << what;
    EXPECT_EQ(data.TubeWeldingApplies, c.tubeWelding) << what;
    EXPECT_EQ(data.HasPlateOrWeldedI, c.plateOrWeldedI) << what;
    EXPECT_EQ(member.HotRolledTube, c.hotRolledTube) << what;
    EXPECT_EQ(member.WeldingStresses, c.weldingStresses) << what;
  }
}

TEST(ListRoutines, FindLastInListWalksFromTheEnd) {
  std::vector<std::unique_ptr<int>> items;
  for (int i = 1; i <= 6; ++i) items.push_back(std::make_unique<int>(i));
  // Both 2 and 5 pass, so a walk from the front would return 2 instead.
  const auto passes = [](const int* item) { return *item == 2 || *item == 5; };
  const int* found = FindLastInList(items, passes);
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(*found, 5);
  EXPECT_EQ(FindLastInList(items, [](const int* item) { return *item > 6; }), nullptr);
  std::vector<std::unique_ptr<int>> empty;
  EXPECT_EQ(FindLastInList(empty, passes), nullptr);
}

TEST(ListRoutines, FindFormByHandleAndAssignText) {
  struct Form {
    int handle;
  };
  // Two forms share handle 12; the expected result is the earlier one, so this search runs
  // forwards, unlike FindLastInList.
  Form a{11}, b{12}, c{12};
  std::vector<Form*> forms = {&a, &b, &c};
  const auto handleOf = [](const Form& f) { return f.handle; };
  EXPECT_EQ(FindFormByHandle(forms, 12, handleOf), &b);
  EXPECT_EQ(FindFormByHandle(forms, 99, handleOf), nullptr);

  // Starts non-empty, so appending instead of replacing would show.
  std::string target = "old";
  AssignText("nowy tekst", target);
  EXPECT_EQ(target, "nowy tekst");
}

}  // namespace
}  // namespace steeldes
