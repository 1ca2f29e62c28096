#include "timbdesold/dialog/pages/compression_bending_page.h"
#include "timbdesold/dialog/pages/compression_page.h"
#include "timbdesold/dialog/pages/shear_page.h"

#include <gtest/gtest.h>

#include "framecalc/sections/section_table.h"
#include "timbdesold/checks/design_factors.h"
#include "timbdesold/model/testing/timber_fixtures.h"
#include "timbdesold/report/report_text.h"
#include "timbdesold/report/testing/picture_probe.h"

namespace timbdesold::pages {
namespace {

namespace fs = framecalc::sections;

TEST(TimberCompressionBendingPage, DirectionsFollowTheAxes) {
  TWynikiDrewna w;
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
  w.SigmaCM = l.m * l.Rdc;
  std::string text = "ex[$ex$] n4x[$n4x$] rx[$rx$] ey[$ey$] n4y[$n4y$] $War75$ (*ZginanieX x*|*y*)";
  WriteCompressionBendingChapter(text, fs::SectionTable().At(n), d, w, {4, 3}, report::testing::StubContext());
  const std::string limit = report::Num(12, 3, l.m * l.Rdc);
  EXPECT_EQ(text, "ex[] n4x[] rx[] ey[4,00] n4y[0,750] " + limit + " > " + limit + " y");
  // Both directions: rx = Wx / A = 3200/480 = 6,67 cm.
  w.HasMx = true, w.Mx = 4, w.N = 0;
  text = "rx[$rx$] ex[$ex$]";
  WriteCompressionBendingChapter(text, fs::SectionTable().At(n), d, w, {4, 3}, report::testing::StubContext());
  EXPECT_EQ(text, "rx[6,67] ex[0,00]");  // N = 0: |Mx|·1e-8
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
  const std::string t = "$lbdCx$ $kwx$ $War44$ (*NotProstokat r*|*p*)(*GIIIiIV b*|**)(*Zginanie z*|*-*)";
  const std::string limit = report::Num(12, 3, l.m * l.Rdc);
  std::string text = t;
  w.AxesAligned = true;
  WriteCompressionChapter(text, fs::SectionTable().At(n), d, w, {3, 3}, report::testing::StubContext());
  EXPECT_EQ(text, "30,00 0,900 " + limit + " > " + limit + " p-");
  // The first direction on the section's y axis; 0.000004 kNm is no bending.
  text = t;
  w.AxesAligned = false, w.Mx = 0.000004;
  WriteCompressionChapter(text, fs::SectionTable().At(n), d, w, {3, 3}, report::testing::StubContext());
  EXPECT_EQ(text.substr(0, 11), "80,00 0,400");
  EXPECT_TRUE(text.ends_with(" p-")) << text;
  fs::ResetSectionTable();
  fs::ResetMaterialState();
}

TEST(TimberCompressionPage, TheBuiltUpFieldsOfANailedColumn) {
  // Two 60 × 200 planks side by side, nailed with d = 3 mm at e1 = 50 mm:
  // Ibr = 2·6·20³/12 = 8000 cm⁴; tmin/d = 20 > 10 gives s1min = 15·3 = 45 mm,
  // s1max = 40·3 = 120 mm; K = 0,02·3·8000 = 480.
  fs::ResetSectionTable();
  auto& pine = testing::AddTimber();
  const int n = testing::AddSection(15, testing::TimberProfile('B', 200, 60, pine, -30, 0),
                                    testing::TimberProfile('B', 200, 60, pine, 30, 0));
  TDaneDrewna d;
  d.ConnectorDiameter = 3, d.ConnectorSpacing = 50;
  TWynikiDrewna w;
  w.Material = &pine;
  w.AxesAligned = true;
  w.EminMin = 8000, w.Kconn = 480, w.I0x = 800, w.IredX = 5120, w.kzX = 0.6;
  std::string text = "$d$|$e1$|$Ekp$|$KK$|$s1min$|$s1max$|$sumI$|$Ibr$|$Ired$|$gamma$|$IredC$";
  WriteCompressionChapter(text, fs::SectionTable().At(n), d, w, {3, 3}, report::testing::StubContext());
  EXPECT_EQ(text, "3,0|50,0|8000|480,0|45,0|120,0|800,0|8000,0|5120,0|0,600|0,0");
  // The efficiency pictures take the member's length in cm and the mean modulus.
  text = "$W22$|$W23$";
  WriteCompressionChapter(text, fs::SectionTable().At(n), d, w, {3, 3}, report::testing::StubContext());
  EXPECT_EQ(text.find('$'), std::string::npos) << text;
  // Kind 20: a 40 × 100 third part adds 4·10³/12 = 333,3 cm⁴ and its Steiner
  // term (x² + y²)·4·10 about the section's centroid.
  const int n20 = testing::AddSection(20, testing::TimberProfile('B', 200, 60, pine, -30, 0),
                                      testing::TimberProfile('B', 200, 60, pine, 30, 0),
                                      testing::TimberProfile('B', 100, 40, pine, 0, 150));
  const fs::TPrzekroj& s20 = fs::SectionTable().At(n20);
  const auto& third = *s20.Profiles[2];
  const double steiner = (third.Fx * third.Fx + third.Fy * third.Fy) * 4000 * 1e-4;
  EXPECT_GT(steiner, 0);
  EXPECT_NEAR(BuiltUpBucklingInertia(s20, true) - s20.J1, 333.333 + steiner, 1e-3);
  EXPECT_NEAR(BuiltUpBucklingInertia(s20, false) - s20.J2, 333.333 + steiner, 1e-3);
  // Kind 15 takes the section's own value, by the axes.
  EXPECT_DOUBLE_EQ(BuiltUpBucklingInertia(fs::SectionTable().At(n), false), fs::SectionTable().At(n).J2);
  fs::ResetSectionTable();
  fs::ResetMaterialState();
}

TEST(TimberShearPage, TheBuiltUpFieldsOfANailedColumn) {
  // Two 60 × 200 planks nailed side by side, d = 3 mm; γ = 0,6 and the second
  // plank 3 cm off the centroid: ht = 20/2 + 0,6·3 = 11,8 cm.
  fs::ResetSectionTable();
  auto& pine = testing::AddTimber();
  const int n = testing::AddSection(15, testing::TimberProfile('B', 200, 60, pine, -30, 0),
                                    testing::TimberProfile('B', 200, 60, pine, 30, 0));
  const fs::TPrzekroj& section = fs::SectionTable().At(n);
  TDaneDrewna d;
  d.ConnectorDiameter = 3;
  TWynikiDrewna w;
  w.Material = &pine;
  w.AxesAligned = true;
  w.kzX = 0.6, w.IredX = 5000, w.Vy = -12, w.VdX = 2, w.SconnX = 360;
  const double ht = BuiltUpShearArm(section, w);
  EXPECT_NEAR(ht, 10 + 0.6 * std::hypot(section.Profiles[1]->Fx, section.Profiles[1]->Fy) / 10, 1e-9);
  EXPECT_NEAR(ht, 11.8, 1e-9);
  std::string text = "$ht$|$Qw$|$W29$|$W32$|$W2$";
  WriteShearChapter(text, section, d, w, {3, 2}, report::testing::StubContext());
  EXPECT_TRUE(text.starts_with("1,2|2,00|")) << text.substr(0, 20);
  EXPECT_EQ(text.find('$'), std::string::npos);
  // The pictures carry the check's own numbers: Qa·ht² over 2·Ired, γ×(Qa + Qw)·S
  // over Ired and 625·d²·m over 10 + d.
  const auto drawn = [&](std::string field) {
    WriteShearChapter(field, section, d, w, {3, 2}, report::testing::StubContext());
    std::string all;
    for (const auto& t : report::testing::Texts(field)) all += t + "|";
    return all;
  };
  EXPECT_NE(drawn("$W29$").find("12,00×11,8"), std::string::npos) << drawn("$W29$");
  EXPECT_NE(drawn("$W29$").find("2×5000,0"), std::string::npos) << drawn("$W29$");
  EXPECT_NE(drawn("$W32$").find("14,00×360,0"), std::string::npos) << drawn("$W32$");
  EXPECT_NE(drawn("$W32$").find("0,600×"), std::string::npos) << drawn("$W32$");
  EXPECT_NE(drawn("$W2$").find("10+3,0"), std::string::npos) << drawn("$W2$");
  // A solid section has no arm.
  w.SingleRect = true;
  EXPECT_EQ(BuiltUpShearArm(section, w), 0);
  fs::ResetSectionTable();
  fs::ResetMaterialState();
}

}  // namespace
}  // namespace timbdesold::pages
