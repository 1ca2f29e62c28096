/*
 * Covers three section routines: making a working copy of a section from the global section table,
 * computing torsion data for a section, and reading a hole entry from a binary stream. The first
 * two work on global section and material state, which the fixture resets around each test. The
 * working copy belongs to the caller, and making it must change neither the source section nor the
 * table's scratch slot.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "designkernel/section_routines.h"
#include "designkernel/wall_elements.h"
#include "framecalc/sections/material.h"
#include "framecalc/sections/material_list.h"
#include "framecalc/sections/profile_catalogue.h"
#include "framecalc/sections/section_table.h"
#include "framecalc/sections/testing/plate_section.h"
#include "platform/core/binary_stream.h"

namespace designkernel {
namespace {

namespace fs = framecalc::sections;

class WorkingSection : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::ResetMaterialState();
    fs::ResetSectionTable();
  }
  // The reverse of SetUp: the sections go first, while the material state that their profiles
  // point into still exists.
  void TearDown() override {
    fs::ResetSectionTable();
    fs::ResetMaterialState();
  }
};

TEST_F(WorkingSection, ScratchKeepsWeldsAndSolidSteelProfilesOnly) {
  const int n = fs::testing::AddSteelPlateSection(200, 20);
  ASSERT_GT(n, 0);
  fs::TPrzekroj& section = fs::SectionTable().At(n);
  auto hole = fs::BuildProfile('B', fs::kUserDefined, {.h = 20, .s = 10});
  ASSERT_TRUE(hole);
  // A negative FPole marks the profile as a hole. It has the section's own steel, so its sign is
  // the reason it is left out of the working section.
  hole->FPole = -hole->FPole;
  hole->FMaterial = section.Material;
  section.Profiles.push_back(std::move(hole));
  auto concrete = fs::CreateMaterial(fs::kRodzajBeton);
  auto block = fs::BuildProfile('B', fs::kUserDefined, {.h = 50, .s = 50});
  block->FMaterial = concrete.get();
  block->Fx = 100;
  section.Profiles.push_back(std::move(block));
  section.Welds.push_back(std::make_unique<fs::TSpaw>(5, 7));

  // Fills the scratch slot with a named, empty section, so that any use of the slot by
  // MakeWorkingSection shows in the name or the profile count.
  fs::SectionTable().SetScratch(std::make_unique<fs::TPrzekroj>());
  fs::SectionTable().Scratch()->Name = "framecalc's";
  const std::unique_ptr<fs::TPrzekroj> working = MakeWorkingSection(n);
  ASSERT_NE(working, nullptr);
  ASSERT_EQ(working->Profiles.size(), 1u);
  EXPECT_EQ(working->Profiles[0]->FKsztalt, 'B');
  EXPECT_GT(working->Profiles[0]->FPole, 0);
  ASSERT_EQ(working->Welds.size(), 1u);
  // The weld is a copy, so changing the working section does not reach the source.
  EXPECT_NE(working->Welds[0].get(), section.Welds[0].get());
  // The bare plate: 200 × 20 mm = 4000 mm² = 40 cm². Neither the 20 × 10 hole nor the 50 × 50
  // concrete block enters the sum.
  EXPECT_NEAR(working->Area, 200 * 20 / 100.0, 1e-9);
  EXPECT_EQ(section.Profiles.size(), 3u);  // the source is left as it was
  // The working section is the run's own: framecalc's scratch slot is left as it was.
  ASSERT_NE(fs::SectionTable().Scratch(), nullptr);
  EXPECT_EQ(fs::SectionTable().Scratch()->Name, "framecalc's");
  EXPECT_TRUE(fs::SectionTable().Scratch()->Profiles.empty());

  // Numbers outside the table, 0 and one past the section just added, give null, and the scratch
  // slot is left alone then too.
  EXPECT_EQ(MakeWorkingSection(0), nullptr);
  EXPECT_EQ(MakeWorkingSection(n + 1), nullptr);
  ASSERT_NE(fs::SectionTable().Scratch(), nullptr);
  EXPECT_EQ(fs::SectionTable().Scratch()->Name, "framecalc's");
  EXPECT_TRUE(fs::SectionTable().Scratch()->Profiles.empty());
}

TEST_F(WorkingSection, TorsionDataOfADoublySymmetricPlate) {
  const int n = fs::testing::AddSteelPlateSection(200, 20);
  fs::TPrzekroj& section = fs::SectionTable().At(n);
  // Wrong values set beforehand: the checks below pass only if SectionTorsionData computes the
  // section's values anew and writes them back into it.
  section.Xs = 3;
  section.SymC = 7;
  const TorsionData data = SectionTorsionData(section);
  EXPECT_EQ(section.ThinWalledError, 0);
  EXPECT_EQ(section.SymX, 1);
  EXPECT_EQ(section.SymY, 1);
  EXPECT_NEAR(section.Xs, 0, 1e-12);
  EXPECT_DOUBLE_EQ(data.I0, std::sqrt((section.J1 + section.J2) / section.Area));
  EXPECT_DOUBLE_EQ(data.EMinusHalfD, -section.Rx / 2);

  // no steel: the thin-walled values are cleared and not computed
  auto concrete = fs::CreateMaterial(fs::kRodzajBeton);
  section.Material = concrete.get();
  // A nonzero start, so that the 0 below proves the clearing.
  section.Jt = 5;
  SectionTorsionData(section);
  EXPECT_EQ(section.Jt, 0);
  EXPECT_EQ(section.SymC, 0);
}

TEST(HoleEntry, StreamFormIsATagAndASixByteReal) {
  // Each entry takes 8 bytes, 2 for the tag and 6 for the number. Both numbers are exact in
  // binary, so they can be compared with EXPECT_EQ, and AtEnd shows that a read consumes its whole
  // entry.
  platform::BufferWriter out;
  out.U16(0x1234);
  out.Real48(2.5);
  out.U16(0x1234);
  out.Real48(0.75);
  platform::BufferReader in(out.Data());
  EXPECT_EQ(TOtwor::CreateFromStream(in).Area, 2.5);
  EXPECT_EQ(TOtwor::CreateFromStream(in).Area, 0.75);
  EXPECT_TRUE(in.AtEnd());
}

}  // namespace
}  // namespace designkernel
