/*
 * Checks the deflection and shear pages: how a stored limit index becomes a text and a length,
 * which sign a condition text takes at its limit, and what a report chapter leaves once its blocks
 * and fields are resolved. The chapter tests fill the input and result records by hand, run a
 * short template through the chapter writer and compare the text. Timbers and sections go into
 * shared tables, so a test resets the ones it filled before it ends.
 */
#include "timbdesold/dialog/pages/deflection_page.h"
#include "timbdesold/dialog/pages/shear_page.h"

#include <gtest/gtest.h>

#include "framecalc/sections/material_list.h"
#include "framecalc/sections/section_table.h"
#include "timbdesold/model/testing/timber_fixtures.h"
#include "timbdesold/report/testing/picture_probe.h"

namespace timbdesold::pages {
namespace {

namespace fs = framecalc::sections;

TEST(TimberDeflectionPage, LimitsAndConditions) {
  EXPECT_EQ(DeflectionLimitText(0), "Dowolne");
  EXPECT_EQ(DeflectionLimitText(1), "L/350");
  EXPECT_EQ(DeflectionLimitText(5), "L/300");
  EXPECT_EQ(DeflectionLimitText(9), "L/1000");
  // Index 4 is L/200, so a span of 5000 gives 5000 / 200 = 25. Index 0 gives no value at all
  // rather than a limit of zero, which would fail any deflection.
  EXPECT_EQ(DeflectionLimitValue(5000, 4), 25.0);
  EXPECT_EQ(DeflectionLimitValue(5000, 0), std::nullopt);
  EXPECT_EQ(DeflectionLimitValue(5000, 12), std::nullopt);  // a bad stored index reads as none
  EXPECT_EQ(DeflectionConditionText(25, 25.0), "25,0 > 25,0");
  EXPECT_EQ(DeflectionConditionText(24.9, 25.0), "24,9 < 25,0");
  // Only the part up to the sign is compared, so the test does not fix what is printed in place of
  // a missing limit.
  EXPECT_EQ(DeflectionConditionText(100, std::nullopt).substr(0, 8), "100,0 < ");
  EXPECT_EQ(DeflectionConditionText(1, 0.0), "1,0 > 0,0");  // a span of 0
}

TEST(TimberDeflectionPage, TheChapterWithAndWithoutALimit) {
  auto& pine = testing::AddTimber();
  TDaneDrewna d;
  TWynikiDrewna w;
  // With nothing in x the resultant equals the y part, and both the x block and the xy block have
  // to disappear.
  w.fxMax = 0, w.fyMax = 12.5, w.fMax = 12.5;
  d.DeflectionSpan = 5000;
  const std::string t =
      "(*UgX x*|**)(*UgY y $WarSGUy$*|**)(*UgXY xy*|**)[$fgr$][$War35$](*OdCiec c*|*s*)";
  d.DeflectionLimit = 4;  // L/200 = 25 mm
  std::string text = t;
  WriteDeflectionChapter(text, &pine, d, w, {0, 3}, report::testing::StubContext());
  EXPECT_EQ(text, "y 12,5 < 25,0[25,0][12,5 < 25,0]s");
  // "Dowolne": no limit sections and no limit left as a field.
  d.DeflectionLimit = 0;
  text = t;
  WriteDeflectionChapter(text, &pine, d, w, {0, 3}, report::testing::StubContext());
  EXPECT_EQ(text, "[][]s");
  d.DeflectionLimit = 12;
  text = t;
  WriteDeflectionChapter(text, &pine, d, w, {0, 3}, report::testing::StubContext());
  EXPECT_EQ(text, "[][]s");
  fs::ResetMaterialState();
}

TEST(TimberShearPage, ConditionsAndTheSolidChapter) {
  EXPECT_EQ(ShearConditionText(1.2, 1.2, 2), "1,20 < 1,20");
  // Between these two lines the left side falls from 50,0 to 10,0 with the first argument while
  // the limit stays at 20,0.
  EXPECT_EQ(DelaminationConditionText(0.05, 1, 50, 1), "50,0 > 20,0");
  EXPECT_EQ(DelaminationConditionText(0.01, 1, 50, 1), "10,0 < 20,0");
  EXPECT_EQ(DelaminationConditionText(0.01, 1, 0, 1).substr(0, 7), "10,0 > ");  // no spacing: no finite limit
  framecalc::sections::ResetSectionTable();
  auto& pine = testing::AddTimber();
  const int n = testing::AddSection(0, testing::TimberProfile('B', 400, 120, pine));
  TDaneDrewna d;
  TWynikiDrewna w;
  w.Material = &pine;
  w.SingleRect = w.AxesAligned = w.HasMx = w.HasMy = true;
  // The two stresses combine to sqrt(0.3² + 0.4²) = 0.5, and the strength is 1 · 0.5 = 0.5, which
  // puts the check exactly on its limit.
  w.Vx = 2, w.Vy = 10, w.TauX = 0.3, w.TauY = 0.4, w.Tau = 0.5, w.RdvX = w.RdvY = 1, w.mvX = w.mvY = 0.5;
  std::string text = "(*Lity (*ScinanieXY xy $WarW$*|*one*)*|*bu*)(*Rozwarstw r $War32$*|**)";
  WriteShearChapter(text, framecalc::sections::SectionTable().At(n), d, w, {5, 3}, report::testing::StubContext());
  EXPECT_EQ(text, "xy 0,500 > 0,500");  // the report says greater at the limit
  // 0.0001 prints as 0,000, so the inner block takes its one-direction branch although the stored
  // force is not zero.
  w.Vx = 0.0001;  // no shear in x at three digits
  text = "(*Lity (*ScinanieXY xy*|*one*)*|*bu*)";
  WriteShearChapter(text, framecalc::sections::SectionTable().At(n), d, w, {5, 3}, report::testing::StubContext());
  EXPECT_EQ(text, "one");
  framecalc::sections::ResetSectionTable();
  fs::ResetMaterialState();
}

}  // namespace
}  // namespace timbdesold::pages
