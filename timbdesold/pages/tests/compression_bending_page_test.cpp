/*
 * Checks the compression page and the compression with bending page together, as both depend on
 * the same buckling directions. The small tests set result fields by hand; the chapter tests put a
 * real section in the shared table, run a short template through the writer and compare the whole
 * text. They show which axis a value lands on and what happens exactly at the limit.
 */
#include "timbdesold/pages/compression_bending_page.h"
#include "timbdesold/pages/compression_page.h"

#include <gtest/gtest.h>

#include "framecalc/sections/section_table.h"
#include "timbdesold/checks/design_factors.h"
#include "timbdesold/data/testing/timber_fixtures.h"
#include "timbdesold/report/report_text.h"
#include "timbdesold/report/testing/picture_probe.h"

namespace timbdesold::pages {
namespace {

namespace fs = framecalc::sections;

TEST(TimberCompressionBendingPage, DirectionsFollowTheAxes) {
  TWynikiDrewna w;
  // The two directions get different values throughout, so a mixed-up pair cannot pass unnoticed.
  w.KwX = 0.8, w.BetaX = 2, w.LambdaRedX = 30;
  w.KwY = 0.5, w.BetaY = 1, w.LambdaRedY = 80;
  w.AxesAligned = true;
  EXPECT_EQ(DirectionsOf(w).X.Kw, 0.8);
  EXPECT_EQ(DirectionsOf(w).Y.Lambda, 80);
  // The first direction belongs to the section's y axis.
  w.AxesAligned = false;
  EXPECT_EQ(DirectionsOf(w).X.Kw, 0.5);
  EXPECT_EQ(DirectionsOf(w).X.KE, 1);
  EXPECT_EQ(DirectionsOf(w).Y.KE, 2);
  EXPECT_EQ(DirectionsOf(w).Y.Lambda, 30);
  // At the limit the page says greater too.
  EXPECT_EQ(CompressionBendingConditionText(11, 11, 2), "11,00 > 11,00");
  EXPECT_EQ(CompressionBendingConditionText(10.99, 11, 2), "10,99 < 11,00");
}

TEST(TimberCompressionBendingPage, TheChapterOfABarBentAboutYOnly) {
  // 120 × 400 pine: A = 480 cm², Wy = 40·12²/6 = 960 cm³. My = 2 kNm,
  // N = -50 kN: ey = 2/50·100 = 4,00 cm; λx = 60:
  // n4y = 1 - 7,5·|2/50·480/960/60·100| = 1 - 7,5·0,0333 = 0,750.
  fs::ResetSectionTable();
  auto& pine = testing::AddTimber();
  const int n = testing::AddSection(0, testing::TimberProfile('B', 400, 120, pine));
  TDaneDrewna d;
  TWynikiDrewna w;
  w.Material = &pine;
  w.HasMy = w.HasCompression = w.AxesAligned = true;
  w.My = 2, w.N = -50, w.Wx = 3200, w.Wy = 960, w.LambdaRedX = 60, w.LambdaRedY = 20;
  const CompressionLimits l = CompressionLimitsOf(d, w);
  EXPECT_EQ(l.m, WorkConditionFactor(d, pine, false));
  EXPECT_EQ(l.Rdc, MemberRdc(d, pine));
  // The stress is set to exactly the limit, so the strict comparison must give " > ".
  w.SigmaCM = l.m * l.Rdc;
  std::string text = "ex[$ex$] n4x[$n4x$] rx[$rx$] ey[$ey$] n4y[$n4y$] $War75$ (*ZginanieX x*|*y*)";
  WriteCompressionBendingChapter(text, fs::SectionTable().At(n), d, w, {4, 3}, report::testing::StubContext());
  const std::string limit = report::Num(12, 3, l.m * l.Rdc);
  // Mx is not set, so its three fields come out empty, and the block picks its second alternative,
  // "y".
  EXPECT_EQ(text, "ex[] n4x[] rx[] ey[4,00] n4y[0,750] " + limit + " > " + limit + " y");
  // Both directions: rx = Wx / A = 3200/480 = 6,67 cm.
  w.HasMx = true, w.Mx = 4, w.N = 0;
  text = "rx[$rx$] ex[$ex$]";
  WriteCompressionBendingChapter(text, fs::SectionTable().At(n), d, w, {4, 3}, report::testing::StubContext());
  EXPECT_EQ(text, "rx[6,67] ex[0,00]");  // N = 0: |Mx|·1e-8
  // The section table and the material state are shared between tests and have to be cleared.
  // EXPECT goes on after a failure, so these lines are still reached.
  fs::ResetSectionTable();
  fs::ResetMaterialState();
}

TEST(TimberCompressionPage, KeysAxesAndBranchFactor) {
  TWynikiDrewna w;
  w.SingleRect = true;
  EXPECT_EQ(CompressionLabel(w), "8");
  w.SingleRect = false, w.SingleRound = true;
  EXPECT_EQ(CompressionLabel(w), "8");
  w.SingleRound = false;
  EXPECT_EQ(CompressionLabel(w), "8z");
  EXPECT_EQ(BattenBranchFactor(21), 2);
  EXPECT_EQ(BattenBranchFactor(23), 2);
  EXPECT_EQ(BattenBranchFactor(22), 3);
  EXPECT_EQ(BattenBranchFactor(24), 3);
  // On the page itself equality still passes, unlike in the chapter text tested below.
  EXPECT_EQ(CompressionConditionText(11, 11, 2), "11,00 < 11,00");
}

TEST(TimberCompressionPage, TheChapterByAxesAndKinds) {
  fs::ResetSectionTable();
  auto& pine = testing::AddTimber();
  const int n = testing::AddSection(0, testing::TimberProfile('B', 400, 120, pine));
  TDaneDrewna d;
  TWynikiDrewna w;
  w.Material = &pine;
  w.HasCompression = true, w.SingleRect = true;
  w.LambdaX = 30, w.LambdaY = 80, w.KwX = 0.9, w.KwY = 0.4;
  const CompressionLimits l = CompressionLimitsOf(d, w);
  w.SigmaCw = l.m * l.Rdc;
  // Each block reads as name, text when it holds, then text when it does not; the middle one
  // leaves nothing when it fails.
  const std::string t = "$lbdCx$ $kwx$ $War44$ (*NotProstokat r*|*p*)(*GIIIiIV b*|**)(*Zginanie z*|*-*)";
  const std::string limit = report::Num(12, 3, l.m * l.Rdc);
  std::string text = t;
  w.AxesAligned = true;
  WriteCompressionChapter(text, fs::SectionTable().At(n), d, w, {3, 3}, report::testing::StubContext());
  // A single rectangle picks "p", its kind is no batten kind, so the second block is empty, and
  // without moments the last gives "-".
  EXPECT_EQ(text, "30,00 0,900 " + limit + " > " + limit + " p-");
  // The first direction on the section's y axis; 0.000004 kNm is no bending.
  text = t;
  w.AxesAligned = false, w.Mx = 0.000004;
  WriteCompressionChapter(text, fs::SectionTable().At(n), d, w, {3, 3}, report::testing::StubContext());
  // With the axes swapped the x fields show the values of the second direction, 80 and 0.4. The
  // first 11 characters hold just these two numbers.
  EXPECT_EQ(text.substr(0, 11), "80,00 0,400");
  EXPECT_TRUE(text.ends_with(" p-")) << text;
  fs::ResetSectionTable();
  fs::ResetMaterialState();
}

}  // namespace
}  // namespace timbdesold::pages
