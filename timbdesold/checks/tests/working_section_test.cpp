/*
 * Exercises a run's own working section and the first results fields on small sections put into
 * framecalc's global section table. Each test builds profiles from the fixture's timbers, stores
 * them with AddSection and uses the returned slot number to copy, interpolate or look up the
 * section. Materials and table are global state, so the fixture resets both before and after a
 * test, and a slot number holds only within its test.
 */
#include "timbdesold/checks/working_section.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "framecalc/sections/section_table.h"
#include "framecalc/sections/testing/plate_section.h"
#include "timbdesold/model/testing/timber_fixtures.h"

namespace timbdesold {
namespace {

using framecalc::sections::SectionTable;

class WorkingSection : public ::testing::Test {
 protected:
  void SetUp() override {
    framecalc::sections::ResetMaterialState();
    framecalc::sections::ResetSectionTable();
    // The two K33 timbers share Rdm 16 and differ in species, so a different governing result
    // between them can come only from the species factor.
    pine_ = &testing::AddTimber({.Name = "Sosna K27", .Rdm = 13});
    strong_ = &testing::AddTimber({.Name = "Sosna K33", .Klasa = "K33", .Rdm = 16});
    fir_ = &testing::AddTimber({.Name = "Jodła K33", .Klasa = "K33", .Gatunek = "Jodła", .Rdm = 16});
  }
  void TearDown() override {
    framecalc::sections::ResetMaterialState();
    framecalc::sections::ResetSectionTable();
  }

  framecalc::sections::TDrewno81Mat* pine_ = nullptr;
  framecalc::sections::TDrewno81Mat* strong_ = nullptr;
  framecalc::sections::TDrewno81Mat* fir_ = nullptr;
};

TEST_F(WorkingSection, KeepsTheSolidTimberProfilesAndTheWelds) {
  auto& steel = framecalc::sections::testing::SteelS235();
  framecalc::sections::ProfileDimensions plate;
  plate.h = 10;
  plate.s = 300;
  auto steelPlate = framecalc::sections::BuildProfile('B', framecalc::sections::kUserDefined, plate);
  steelPlate->FMaterial = &steel;
  steelPlate->Fy = 105;
  auto hole = testing::TimberProfile('B', 20, 20, *pine_, -100);
  // A negative FPole marks a profile as a hole; Make tests this sign to skip it.
  hole->FPole = -hole->FPole;
  // Four profiles go in. Make must drop the steel plate by its material and the hole by its sign,
  // leaving the two timbers in their order.
  const int n = testing::AddSection(0, testing::TimberProfile('B', 200, 100, *pine_, -100),
                                    std::move(steelPlate), testing::TimberProfile('B', 200, 100, *strong_, 100),
                                    std::move(hole));
  ASSERT_GT(n, 0);
  // This refers to the table's own object, so the weld and the chain added here are in place when
  // Make clones it: the weld must survive, the chain must not.
  auto& source = *SectionTable().Get(n);
  source.Welds.push_back(std::make_unique<framecalc::sections::TSpaw>(-50, 100));
  source.ChainX = {1, 2};

  BarWorkingSection own;
  own.Make(n);
  const auto* working = own.Get();
  ASSERT_NE(working, nullptr);
  ASSERT_EQ(working->ProfileCount(), 2);
  EXPECT_EQ(working->Profiles[0]->FMaterial, pine_);
  EXPECT_EQ(working->Profiles[1]->FMaterial, strong_);
  EXPECT_EQ(working->Profiles[0]->FKsztalt, 'B');
  EXPECT_EQ(working->Welds.size(), 1u);
  EXPECT_TRUE(working->ChainX.empty());
  EXPECT_EQ(working->Material, source.Material);
  EXPECT_NEAR(working->Area, 400, 1e-9);  // two 10 × 20 cm timbers
  EXPECT_EQ(SectionTable().Get(n)->ProfileCount(), 4);  // the bar's own section stays

  // Slot n + 1 has not been filled since the reset, so the lookup gives null and Make throws.
  EXPECT_THROW(own.Make(n + 1), std::out_of_range);
}

// The run's working section is its own: framecalc's scratch slot keeps
// what it held whether the section is copied or interpolated.
TEST_F(WorkingSection, StandsApartFromFramecalcsScratchSlot) {
  const int a = testing::AddSection(0, testing::TimberProfile('B', 200, 100, *pine_));
  const int b = testing::AddSection(0, testing::TimberProfile('B', 400, 100, *pine_));
  // The empty section only supplies an address to compare: if Make or Interpolate stored its
  // result in the slot, the pointer would change.
  SectionTable().SetScratch(std::make_unique<framecalc::sections::TPrzekroj>());
  const auto* framecalcs = SectionTable().Scratch();

  BarWorkingSection own;
  EXPECT_EQ(own.Get(), nullptr);
  own.Make(a);
  ASSERT_NE(own.Get(), nullptr);
  EXPECT_NE(own.Get(), framecalcs);
  EXPECT_EQ(SectionTable().Scratch(), framecalcs);

  own.Interpolate(a, b, 0.5);
  ASSERT_EQ(own->ProfileCount(), 1);
  // Midway between heights 200 and 400: 200 + 0.5 × 200 = 300.
  EXPECT_NEAR(own->Profiles.front()->Fh, 300, 1e-9);
  EXPECT_EQ(SectionTable().Scratch(), framecalcs);

  // Without a section at A nothing is interpolated: the section stays.
  const auto* kept = own.Get();
  // Comparing addresses rather than values shows that the old object was not replaced by an equal
  // one.
  own.Interpolate(SectionTable().SectionCount() + 1, b, 0.5);
  EXPECT_EQ(own.Get(), kept);
  EXPECT_EQ(SectionTable().Scratch(), framecalcs);
}

TEST_F(WorkingSection, WeakestTimberGovernsAndSingleProfilesAreMarked) {
  TDaneDrewna dane;
  TWynikiDrewna wyniki;
  const auto prepare = [&](int n) {
    // PrepareMemberResults clears the notch flags but never sets them, so both must be put back to
    // 1 before each call.
    dane.NotchA = 1;
    dane.NotchB = 1;
    PrepareMemberResults(*SectionTable().Get(n), dane, wyniki);
  };

  // The stronger second profile does not govern; the fir's m3 makes it the weakest.
  prepare(testing::AddSection(0, testing::TimberProfile('B', 200, 100, *pine_, -100),
                              testing::TimberProfile('B', 200, 100, *strong_, 100)));
  EXPECT_EQ(wyniki.Material, pine_);
  EXPECT_FALSE(wyniki.SingleRect);
  EXPECT_EQ(dane.NotchA, 0);
  EXPECT_EQ(dane.NotchB, 0);
  prepare(testing::AddSection(0, testing::TimberProfile('B', 200, 100, *pine_, -100),
                              testing::TimberProfile('B', 200, 100, *fir_, 100)));
  EXPECT_EQ(wyniki.Material, fir_);  // 16 × 0.8 < 13

  prepare(testing::AddSection(0, testing::TimberProfile('B', 200, 100, *strong_)));
  EXPECT_EQ(wyniki.Material, strong_);
  EXPECT_TRUE(wyniki.SingleRect);
  EXPECT_FALSE(wyniki.SingleRound);
  EXPECT_TRUE(wyniki.AxesAligned);
  EXPECT_EQ(dane.NotchA, 1);

  prepare(testing::AddSection(0, testing::TimberProfile('R', 160, 0, *pine_)));
  EXPECT_TRUE(wyniki.SingleRound);
  EXPECT_FALSE(wyniki.SingleRect);
  EXPECT_EQ(dane.NotchA, 0);

  // A built-up kind of one profile is no single member.
  prepare(testing::AddSection(20, testing::TimberProfile('B', 200, 100, *pine_)));
  // The flag needs the free kind as well as a single profile, so kind 20 fails it even with a
  // plain rectangle.
  EXPECT_FALSE(wyniki.SingleRect);
}

TEST_F(WorkingSection, AxesOfAnAngleShapeAreNotTheProfilesOwn) {
  TDaneDrewna dane;
  TWynikiDrewna wyniki;
  const int n = testing::AddSection(0, testing::TimberProfile('B', 200, 40, *pine_, 0, 0),
                                    testing::TimberProfile('B', 40, 200, *pine_, 120, -80));
  const auto& section = *SectionTable().Get(n);
  // The flag compares cosines with a tolerance of 0.01. Against a first profile at 0°, 10° already
  // gives 1 − 0.985 = 0.015, so this precondition puts the angle beyond it.
  ASSERT_GT(std::fabs(section.Alfa), 10);
  PrepareMemberResults(section, dane, wyniki);
  EXPECT_FALSE(wyniki.AxesAligned);
}

}  // namespace
}  // namespace timbdesold
