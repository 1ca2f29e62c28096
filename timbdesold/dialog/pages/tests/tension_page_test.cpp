/*
 * Checks the tension page's condition text and its report chapter, which differ when stress equals
 * strength: the page writes less, the report greater.
 */
#include "timbdesold/dialog/pages/tension_page.h"

#include <gtest/gtest.h>

#include "framecalc/sections/section_table.h"
#include "timbdesold/checks/design_factors.h"
#include "timbdesold/model/testing/timber_fixtures.h"
#include "timbdesold/report/testing/picture_probe.h"

namespace timbdesold::pages {
namespace {

namespace fs = framecalc::sections;

TEST(TimberTensionPage, AtTheLimitThePageHoldsAndTheReportDoesNot) {
  EXPECT_EQ(TensionConditionText(9.5, 9.5, 2), "9,50 < 9,50");
  EXPECT_EQ(TensionConditionText(9.6, 9.5, 2), "9,60 > 9,50");
  fs::ResetSectionTable();
  auto& pine = testing::AddTimber();
  const int n = testing::AddSection(0, testing::TimberProfile('B', 400, 120, pine));
  TDaneDrewna record;
  TWynikiDrewna w;
  w.Material = &pine;
  w.N = 100;
  w.An = 480;
  w.Mx = 0.0004;  // 0 at three decimals: no bending sections
  // SigmaT gets this very product, so equality is exact; a typed decimal could land on either side
  // of it.
  const double limit = WorkConditionFactor(record, pine, false) * MemberRdt(record, pine);
  w.SigmaT = limit;
  std::string text = "(*Zginanie M=$Mx$*|*czyste*) $War4$ (*ZginanieX x*|**)";
  WriteTensionChapter(text, fs::SectionTable().At(n), record, w, {5, 3}, report::testing::StubContext());
  EXPECT_EQ(text.substr(0, 7), "czyste ");
  EXPECT_NE(text.find(" > "), std::string::npos) << text;
  // The dropped ZginanieX block leaves the blank before it as the last character.
  EXPECT_TRUE(text.ends_with(" ")) << text;
  fs::ResetSectionTable();
  fs::ResetMaterialState();
}

}  // namespace
}  // namespace timbdesold::pages
