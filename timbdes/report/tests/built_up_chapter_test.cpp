// The built-up and spaced chapters' own parts: the branch slots by the
// section kind, the fastener formula texts, the blocks of the fasteners and
// of the spaced kinds.
#include "timbdes/report/built_up_chapter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <regex>
#include <vector>

#include "framecalc/sections/material.h"
#include "timbdes/report/report_support.h"
#include "timbdes/report/tests/report_fixture.h"

namespace timbdes {
namespace {

struct BuiltUpFixture : testing::ReportBar {
  TMemberChapterInput In;
  BuiltUpFixture() {
    In.Task = &Task;
    In.Dane = &Dane;
    In.Results = &R;
  }
  void Kind(std::uint8_t kind) { Task.Przekroje.GetItem(0)->Kind = kind; }
};

TEST(BuiltUpChapter, BranchSlotsByKind) {
  const struct {
    int kind, slot, first, second;
    bool twice;
  } cases[] = {
      {15, 1, 0, 0, false}, {15, 2, 1, 0, false}, {15, 3, 0, 0, false},
      {16, 3, 2, 0, false}, {17, 1, 0, 2, false}, {17, 2, 2, 0, true},
      {17, 3, 1, 3, false}, {18, 1, 0, 0, true},  {18, 2, 1, 1, false},
      {18, 3, 3, 2, true},
  };
  for (const auto& c : cases) {
    const TBranchSlot s = BranchSlot(c.slot, c.kind);
    EXPECT_EQ(s.First, c.first) << c.kind << " " << c.slot;
    EXPECT_EQ(s.Second, c.second) << c.kind << " " << c.slot;
    EXPECT_EQ(s.Twice, c.twice) << c.kind << " " << c.slot;
  }
}

TEST(BuiltUpChapter, FastenerFormulaTexts) {
  const struct {
    int kind;
    double d, rhoK;
    const char* fh;
    const char* my;
  } cases[] = {
      {1, 8, 380, "0,082\\'d7(1 - 0,01\\'d78,0)\\'d7380", "0,8\\'d7300\\'d78,0{\\super 3}/6"},  // screws of 8: bolt rules
      {1, 6, 380, "0,082\\'d7380\\'d76,0{\\super -0,3}", "180\\'d76,0{\\super 2,6}"},           // screws of 6: nail rules
      {0, 4, 450, "0,082\\'d7450\\'d74,0{\\super -0,3}", "180\\'d74,0{\\super 2,6}"},
      {0, 4, 500, "0,082\\'d7(1 - 0,01\\'d74,0)\\'d7500", "180\\'d74,0{\\super 2,6}"},        // dense timber: pre-drilled
      {2, 12, 380, "0,082\\'d7(1 - 0,01\\'d712,0)\\'d7380", "0,8\\'d7300\\'d712,0{\\super 3}/6"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FastenerEmbedmentText(c.kind, c.d, c.rhoK), c.fh) << c.kind << " " << c.d;
    EXPECT_EQ(FastenerYieldMomentText(c.kind, c.d), c.my) << c.kind << " " << c.d;
  }
}

TEST(BuiltUpChapter, BlocksOfTheFastenersAndTheDoubledBranches) {
  BuiltUpFixture f;
  f.Kind(18);
  auto* timber = const_cast<framecalc::sections::TMaterial*>(f.Task.Przekroje.GetItem(0)->Material);
  const double rhoK = timber->FRoK;
  for (const auto& [rho, kind, text] : {std::tuple{450.0, 0, "n|18"}, std::tuple{500.0, 0, "n|o|18"},
                                         std::tuple{450.0, 2, "b|o|18"}}) {
    timber->FRoK = rho;
    f.Dane.RodzLacz = static_cast<std::uint8_t>(kind);
    std::string t = "(*Gwozdzie n|*)(*Sruby b|*)(*Otwory o|*)(*Szwy|| 18*)";
    WriteJointedMemberFields(t, f.In);
    EXPECT_EQ(t, text) << rho << " " << kind;
  }
  timber->FRoK = rhoK;
  // Kind 18: the slots 1 and 3 twice, on both axes; bending about one axis has no "+".
  std::string t = "$nG1$|$nG2$|$nG3$|$nG1_$|$nG3_$|$Z$";
  f.R.JointedBending.Branches.M1 = 2;
  WriteJointedMemberFields(t, f.In);
  EXPECT_EQ(t, "2\\'d7||2\\'d7|2\\'d7|2\\'d7|");
  f.Kind(15);
  t = "$nG1$|$nG2$|$nG3$|$nG2_$";
  WriteJointedMemberFields(t, f.In);
  EXPECT_EQ(t, "|||");
}

TEST(SpacedChapter, BlocksAndFieldsByTheSpacedKind) {
  BuiltUpFixture f;
  const struct {
    std::uint8_t kind;
    const char* blocks;
    const char* angle;
    bool combined;
  } cases[] = {{23, "zew|68", "90", false}, {22, "wew|79", "0", true}};
  for (const auto& c : cases) {
    f.Kind(c.kind);
    std::string t = "(*PrzewWew wew|*)(*PrzewZew zew|*)(*Drew68 68*)(*Drew79 79*)|$KatDW$|$nPS$|$WarFx$";
    WriteSpacedMemberFields(t, f.In, nullptr);
    const std::string head = std::string(c.blocks) + "|" + c.angle + "|" + (c.kind == 23 ? "2" : "1") + "|";
    EXPECT_EQ(t.substr(0, head.size()), head) << int(c.kind);
    // Outer gussets have no combined condition: the field stays for the template to leave out.
    EXPECT_EQ(t.find("$WarFx$") == std::string::npos, c.combined) << int(c.kind);
  }
  // Screws of 8 mm in the packs take the bolt blocks, of 6 mm not.
  f.Dane.RodzLaczP = 1;
  for (const auto& [d, kept] : {std::pair{8.0, true}, std::pair{6.0, false}}) {
    f.Dane.D_laczP = d;
    std::string t = "(*SrubyWkrety s*)";
    WriteSpacedMemberFields(t, f.In, nullptr);
    EXPECT_EQ(t, kept ? "s" : "") << d;
  }
}

// The numbers of a formula text in their order, decimal commas read.
std::vector<double> NumbersOf(const std::string& text) {
  std::vector<double> out;
  const std::regex number("-?[0-9]+(,[0-9]+)?");
  for (auto it = std::sregex_iterator(text.begin(), text.end(), number); it != std::sregex_iterator(); ++it) {
    std::string t = it->str();
    if (const auto c = t.find(','); c != std::string::npos) t[c] = '.';
    out.push_back(std::stod(t));
  }
  return out;
}

// The pack fastener's force formula evaluates to the force the check found:
// for gussets the shear's share adds to the moment's component of the lever
// across the bar (four fasteners at ±60 mm along and ±20 mm across, by
// hand: v = 1 + 0,375, w = 1,125 kN, F1 = 1776,6 N); for packs the shear
// alone is spread over the fasteners.
TEST(SpacedChapter, ThePackFastenerForceFormulaEvaluatesToTheCheckedForce) {
  BuiltUpFixture f;
  f.R.Packs.T = 4;
  f.R.Packs.M = 0.3;
  f.R.FastenerCount = 4;
  f.R.HalfAlong = 60;
  f.R.HalfAcross = 20;
  f.R.SumR2 = 16000;
  std::string unused;
  const TChapterWriter w{unused, f.In.Pictures, 3};
  const TPackForceFormula gussets = PackFastenerForceFormula(w, f.R, true);
  ASSERT_TRUE(gussets.Root);
  const std::vector<double> g = NumbersOf(gussets.Top);
  ASSERT_EQ(g.size(), 8u) << gussets.Top;
  EXPECT_NEAR(std::hypot(g[0] / g[1] + g[2] * g[3] / g[4], g[5] * g[6] / g[7]) * 1000, 1776.6, 0.5) << gussets.Top;

  f.R.Packs.T = -4;
  const TPackForceFormula packs = PackFastenerForceFormula(w, f.R, false);
  ASSERT_FALSE(packs.Root);
  const std::vector<double> top = NumbersOf(packs.Top), bottom = NumbersOf(packs.Bottom);
  ASSERT_EQ(top.size(), 1u) << packs.Top;
  ASSERT_EQ(bottom.size(), 1u) << packs.Bottom;
  EXPECT_NEAR(top[0] / bottom[0] * 1000, 1000, 0.5) << packs.Top << " / " << packs.Bottom;
  // The polar sum is printed in the cm² the report names it in.
  f.Kind(23);
  std::string t = "$sr$";
  WriteSpacedMemberFields(t, f.In, nullptr);
  EXPECT_EQ(t, ReportNumber(9, 2, 160));
}

// The shear from compression of a spaced column is the first axis's, so its
// formula follows the first axis's slenderness even when the other is larger.
TEST(SpacedChapter, TheCompressionShearFormulaFollowsTheFirstAxis) {
  BuiltUpFixture f;
  f.Kind(21);
  const struct {
    double first, second;
    const char* kept;
  } cases[] = {{25, 70, "<30"}, {45, 20, "30-60"}, {75, 10, ">60"}};
  for (const auto& c : cases) {
    f.R.Packs.Lambda1 = c.first;
    f.R.Packs.Lambda2 = c.second;
    std::string t = "(*Lambda<30 <30*)(*Lambda>30<60 30-60*)(*Lambda>60 >60*)";
    WriteSpacedMemberFields(t, f.In, nullptr);
    EXPECT_EQ(t, c.kept) << c.first << " " << c.second;
  }
}

// The fastener condition shows the force the check compares: a branch's
// fastener takes both axes' forces together (100 + 80 N, not the larger
// single 100 N), against the fastener's capacity.
TEST(BuiltUpChapter, TheFastenerConditionComparesBothAxesTogether) {
  BuiltUpFixture f;
  f.Kind(15);
  f.R.BuiltUpShear.Branches.BranchCount = 2;
  f.R.BuiltUpShear.F1 = {100, 50};
  f.R.BuiltUpShear.F2 = {80, -30};
  f.R.Fastener.Rd = 150;
  std::string t = "$WarF$";
  WriteJointedMemberFields(t, f.In);
  EXPECT_EQ(t, "{\\cf6 " + ReportNumber(9, 1, 180) + " > " + ReportNumber(9, 1, 150) + "}");
}

}  // namespace
}  // namespace timbdes
