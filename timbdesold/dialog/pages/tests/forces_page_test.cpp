/*
 * Checks how the forces page spells load groups, filters typed values and derives the fibre
 * stresses, and how the chapter writer puts such results into a report template. The last test
 * reads its section back from the shared table, so it resets that table before and after and the
 * material state at the end.
 */
#include "timbdesold/dialog/pages/forces_page.h"

#include <gtest/gtest.h>

#include "framecalc/model/model_tables.h"
#include "framecalc/sections/section_table.h"
#include "timbdesold/model/testing/timber_fixtures.h"

namespace timbdesold::pages {
namespace {

namespace fm = framecalc::model;
namespace fs = framecalc::sections;

TEST(TimberForcesPage, LoadGroupLetters) {
  const std::uint32_t a = fm::GroupLetterBit('A'), b = fm::GroupLetterBit('B'), d = fm::GroupLetterBit('D');
  // A group that is also in the second mask turns to lower case: b gives AbD.
  EXPECT_EQ(LoadGroupText(a | b | d, b), "AbD");
  EXPECT_EQ(LoadGroupText(0, 0), "");
  EXPECT_EQ(LoadGroupText(fm::GroupLetterBit('X'), 0), "X");
}

TEST(TimberForcesPage, TypedPerpendicularLoads) {
  // The sign is dropped, and a value equal to the current one returns nothing.
  EXPECT_EQ(TypedLoadFactor(-2.5, 1.1), 2.5);
  EXPECT_EQ(TypedLoadFactor(1.1, 1.1), std::nullopt);
  EXPECT_EQ(TypedPerpendicularLoad(-3, 0), -3);  // a moment keeps its sign
  EXPECT_EQ(TypedPerpendicularLoad(0.000001, 0), std::nullopt);
}

TEST(TimberForcesPage, PureAxialForceAndTheChapter) {
  fs::ResetSectionTable();
  auto& pine = testing::AddTimber();
  // 120 × 400 mm, A = 480 cm²; N = 96 kN in tension: σ = 2 MPa at both fibres.
  const int n = testing::AddSection(0, testing::TimberProfile('B', 400, 120, pine));
  const fs::TPrzekroj& section = fs::SectionTable().At(n);
  TWynikiDrewna w;
  w.N = 96;
  w.X = 1.5;
  const auto [t, c] = ExtremeStresses(section, w);
  EXPECT_NEAR(t, 2.0, 1e-9);
  EXPECT_NEAR(c, 2.0, 1e-9);
  TDaneDrewna record;
  record.OutOfPlaneMb = 0.00001;  // counts as none
  record.OutOfPlaneFactor = 1.2;
  std::string text =
      "x=$xa$/$xb$ [$Komb$] (*Mx Mx=$Mx$*|*bez Mx*) (*Prostpad Ma=$Ma$*|*brak*) N=$NN$ st=$sigmat$ sc=$sigmac$ g=$gf$";
  // $xb$ is the rest of the length: 5 - 1,5 = 3,500.
  WriteForcesChapter(text, section, record, w, {fm::GroupLetterBit('A'), 0, 5, 2});
  EXPECT_EQ(text, "x=1,500/3,500 [A] bez Mx brak N=96,00 st=2,00 sc=2,00 g=1,200");
  fs::ResetSectionTable();
  fs::ResetMaterialState();
}

}  // namespace
}  // namespace timbdesold::pages
