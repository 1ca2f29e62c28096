#include "timbdesold/dialog/pages/bending_page.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "designpages/cut_rtf_block.h"
#include "framecalc/sections/material_list.h"
#include "framecalc/sections/section_table.h"
#include "platform/testing/test_paths.h"
#include "timbdesold/checks/design_factors.h"
#include "timbdesold/dialog/pages/batten_page.h"
#include "timbdesold/dialog/pages/buckling_page.h"
#include "timbdesold/dialog/pages/built_up_bending_page.h"
#include "timbdesold/dialog/pages/compression_bending_page.h"
#include "timbdesold/dialog/pages/compression_page.h"
#include "timbdesold/dialog/pages/deflection_page.h"
#include "timbdesold/dialog/pages/shear_page.h"
#include "timbdesold/model/testing/timber_fixtures.h"
#include "timbdesold/report/report_text.h"
#include "timbdesold/report/testing/picture_probe.h"

namespace timbdesold::pages {
namespace {

namespace fs = framecalc::sections;

TEST(TimberBendingPage, StabilityAndConditions) {
  EXPECT_FALSE(StabilityApplies(true, false, 100, 400));  // 4·b = h: not needed
  EXPECT_TRUE(StabilityApplies(true, false, 99, 400));
  EXPECT_FALSE(StabilityApplies(false, false, 50, 400));
  EXPECT_TRUE(StabilityApplies(false, true, 400, 99));  // bent about y, wide
  EXPECT_FALSE(StabilityApplies(false, true, 99, 400));
  EXPECT_EQ(BendingConditionText(13, 13, 2), "13,00 < 13,00");
  EXPECT_EQ(BendingConditionText(13.01, 13, 2), "13,01 > 13,00");
}

class TimberBendingChapter : public ::testing::Test {
 protected:
  void SetUp() override { w_.Material = &testing::AddTimber(); }
  void TearDown() override { fs::ResetMaterialState(); }
  std::string Fill(std::string text) {
    WriteBendingChapter(text, d_, w_, {6, 3}, report::testing::StubContext());
    return text;
  }
  TDaneDrewna d_;
  TWynikiDrewna w_;
};

TEST_F(TimberBendingChapter, StabilitySectionsByTheCheckedProportions) {
  const std::string t = "(*StatX X*|**)(*StatY Y*|**)(*Stat S*|*N*)";
  struct Case {
    bool mx, my;
    double h, b;
    const char* expected;
  } cases[] = {
      {true, false, 400, 100, "N"},            // h/b = 4: not beyond
      {true, false, 400.01, 100, "XS"},        // 1e-4 beyond four
      {true, false, 400.0000001, 100, "N"},    // within 1e-5 of 4
      {false, true, 100, 420, "YS"},           // wide, bent about y
      {false, true, 420, 100, "N"},            // deep but bent about y only
  };
  for (const Case& c : cases) {
    w_.HasMx = c.mx, w_.HasMy = c.my, w_.hDepth = c.h, w_.bWidth = c.b;
    EXPECT_EQ(Fill(t), c.expected) << c.h << " " << c.b;
  }
}

TEST_F(TimberBendingChapter, AtTheLimitTheReportSaysGreater) {
  const double m = WorkConditionFactor(d_, *w_.Material, false), rdm = MemberRdm(d_, *w_.Material);
  w_.HasMx = true, w_.Mx = 5, w_.Wxn = 3200, w_.kh = 1;
  w_.SigmaM = m * rdm;
  w_.SigmaLT = 0.5 * m * rdm;
  d_.Kst = 1;  // "Zabezpieczona przed zwichrzeniem." leaves kst at 1
  d_.LoadLevel = 0;
  const std::string text = Fill("$War6$|$War6st$|$kst$|(*Pg top*|**)(*Ps mid*|**)(*ZginanieXY both*|*one*)");
  const std::string limit = report::Num(12, 3, m * rdm);
  EXPECT_EQ(text, limit + " > " + limit + "|" + report::Num(12, 3, 0.5 * m * rdm) + " < " + limit +
                      "|1,000|topone");
}

// The chapters of pages 4, 6, 8, 9, 10 and 12 from every language's template: each block
// is there and leaves no field or section behind.
TEST(TimberCheckChapters, NoLeftoverInFiveLanguages) {
  fs::ResetSectionTable();
  auto& pine = testing::AddTimber();
  const int n = testing::AddSection(0, testing::TimberProfile('B', 400, 120, pine));
  TDaneDrewna d;
  TWynikiDrewna w;
  w.Material = &pine;
  w.HasMx = w.HasCompression = true;
  w.Mx = 12, w.N = -40, w.Wx = w.Wxn = 3200, w.Wy = w.Wyn = 960, w.An = w.Ad = 480;
  w.hDepth = 400, w.bWidth = 60, w.kh = 1, w.LambdaM = 1, w.ld = 4000;
  w.KwX = 0.8, w.KwY = 0.5, w.BetaX = 2, w.BetaY = 1, w.LambdaRedX = 30, w.LambdaRedY = 80, w.kc = 1;
  for (const char lang : {'p', 'e', 'f', 'g', 'r'}) {
    std::ifstream in(platform::testing::SourceDir() + "/data/src/timbdesold/dr81_" + lang + ".txt");
    std::stringstream all;
    all << in.rdbuf();
    std::string source = all.str();
    for (const char* label : {"<4>", "<6>", "<7>", "<8>", "<8z>", "<9>", "<10>", "<11>", "<12>"}) {
      std::string block = designpages::CutRtfBlock(source, label).Block;
      ASSERT_FALSE(block.empty()) << lang << label;
      if (label == std::string("<10>")) {
        WriteShearChapter(block, fs::SectionTable().At(n), d, w, {6, 3}, report::testing::StubContext());
      } else if (label == std::string("<7>")) {
        WriteBuiltUpBendingChapter(block, fs::SectionTable().At(n), d, w, {6, 3}, report::testing::StubContext());
      } else if (label == std::string("<11>")) {
        WriteBattenChapter(block, fs::SectionTable().At(n), d, w, {6, 3}, report::testing::StubContext());
      } else if (label == std::string("<12>")) {
        WriteDeflectionChapter(block, &pine, d, w, {0, 3}, report::testing::StubContext());
      } else if (label[1] == '4') {
        WriteBucklingChapter(block, d);
      } else if (label[1] == '8') {
        WriteCompressionChapter(block, fs::SectionTable().At(n), d, w, {6, 3}, report::testing::StubContext());
      } else if (label[1] == '6') {
        WriteBendingChapter(block, d, w, {6, 3}, report::testing::StubContext());
      } else {
        WriteCompressionBendingChapter(block, fs::SectionTable().At(n), d, w, {6, 3},
                                       report::testing::StubContext());
      }
      EXPECT_EQ(block.find('$'), std::string::npos) << lang << label << block;
      EXPECT_EQ(block.find("(*"), std::string::npos) << lang << label << block;
      EXPECT_EQ(block.find("*)"), std::string::npos) << lang << label << block;
    }
    // A two-part nailed member keeps the built-up sections.
    const int nailed = testing::AddSection(15, testing::TimberProfile('B', 200, 60, pine, -30, 0),
                                           testing::TimberProfile('B', 200, 60, pine, 30, 0));
    const fs::TPrzekroj& built = fs::SectionTable().At(nailed);
    source = all.str();
    std::string block = designpages::CutRtfBlock(source, "<8z>").Block;
    WriteCompressionChapter(block, built, d, w, {6, 3}, report::testing::StubContext());
    EXPECT_NE(block.find("s1max"), std::string::npos) << lang;
    EXPECT_EQ(block.find('$'), std::string::npos) << lang << block;
    EXPECT_EQ(block.find("(*"), std::string::npos) << lang << block;
    block = designpages::CutRtfBlock(source, "<10>").Block;
    WriteShearChapter(block, built, d, w, {6, 3}, report::testing::StubContext());
    EXPECT_EQ(block.find('$'), std::string::npos) << lang << block;
    EXPECT_EQ(block.find("(*"), std::string::npos) << lang << block;
    // Bent about the first direction, for the kinds of each formula group.
    TWynikiDrewna bent = w;
    bent.AxesAligned = true;
    const int three = testing::AddSection(16, testing::TimberProfile('B', 200, 60, pine, -60, 0),
                                          testing::TimberProfile('B', 200, 60, pine, 0, 0),
                                          testing::TimberProfile('B', 200, 60, pine, 60, 0));
    for (const int kind : {15, 16, 19}) {
      fs::TPrzekroj& section = fs::SectionTable().At(kind == 15 ? nailed : three);
      section.Kind = static_cast<std::uint8_t>(kind);
      source = all.str();
      block = designpages::CutRtfBlock(source, "<7>").Block;
      WriteBuiltUpBendingChapter(block, section, d, bent, {6, 3}, report::testing::StubContext());
      EXPECT_NE(block.find("pict"), std::string::npos) << lang << kind;
      EXPECT_EQ(block.find('$'), std::string::npos) << lang << kind << block;
      EXPECT_EQ(block.find("(*"), std::string::npos) << lang << kind << block;
    }
  }
  fs::ResetSectionTable();
  fs::ResetMaterialState();
}

// Each shear formula of a solid member is followed by its value and the
// limit before the unit, never by the unit alone; and the section pictures
// of the general data stand on their own lines, centred, with no text
// flowing round them.
TEST(TimberCheckChapters, ShearFormulasShowTheirValueAndSectionPicturesStandAlone) {
  fs::ResetSectionTable();
  auto& pine = testing::AddTimber();
  const int n = testing::AddSection(0, testing::TimberProfile('B', 400, 120, pine));
  TDaneDrewna d;
  TWynikiDrewna w;
  w.Material = &pine;
  w.SingleRect = w.AxesAligned = w.HasMx = true;
  w.Vx = 2, w.Vy = 8.032, w.TauX = 0.251, w.TauY = 0.04, w.Tau = 0.254, w.RdvX = 1.1, w.mvX = 1;
  w.xExtent = 12, w.yExtent = 40;
  for (const char lang : {'p', 'e', 'f', 'g', 'r'}) {
    std::ifstream in(platform::testing::SourceDir() + "/data/src/timbdesold/dr81_" + lang + ".txt");
    std::stringstream all;
    all << in.rdbuf();
    std::string source = all.str();
    std::string block = designpages::CutRtfBlock(source, "<10>").Block;
    WriteShearChapter(block, fs::SectionTable().At(n), d, w, {6, 3}, report::testing::StubContext());
    int pictures = 0;
    for (std::size_t at = block.find("{\\pict"); at != std::string::npos; at = block.find("{\\pict", at + 1)) {
      ++pictures;
      const std::size_t end = block.find('}', at);
      ASSERT_NE(end, std::string::npos) << lang;
      EXPECT_NE(block.compare(end + 1, 5, " MPa."), 0) << lang << ": " << block.substr(at > 40 ? at - 40 : 0, 60);
    }
    EXPECT_GE(pictures, 2) << lang;
    EXPECT_NE(block.find("0,251 < 1,100 MPa."), std::string::npos) << lang << block;
    source = all.str();
    for (const char* field : {"$PrzekA$", "$PrzekB$"}) {
      const std::size_t at = source.find(field);
      ASSERT_NE(at, std::string::npos) << lang << field;
      const std::string frame = source.substr(source.rfind("{\\pard", at), at - source.rfind("{\\pard", at));
      EXPECT_NE(frame.find("\\absw"), std::string::npos) << lang << frame;
      EXPECT_NE(frame.find("\\posxc"), std::string::npos) << lang << frame;
      EXPECT_NE(frame.find("\\nowrap"), std::string::npos) << lang << frame;
    }
  }
  fs::ResetSectionTable();
  fs::ResetMaterialState();
}

// A kept block's text follows the paragraph mark before the block's end: a
// blank must end the control word, or "\\par" and the next word run together
// and the reader drops both.
TEST(TimberCheckChapters, NoParagraphMarkRunsIntoTheNextBlock) {
  for (const char lang : {'p', 'e', 'f', 'g', 'r'}) {
    std::ifstream in(platform::testing::SourceDir() + "/data/src/timbdesold/dr81_" + lang + ".txt");
    std::stringstream all;
    all << in.rdbuf();
    EXPECT_EQ(all.str().find("\\par*"), std::string::npos) << lang;
  }
}

// A battened member (IIIa) in every language: the branch's own radius of
// gyration in the compression chapter and the fictitious shear by the
// slenderness in the batten chapter.
TEST(TimberCheckChapters, BattenedMemberFieldsInFiveLanguages) {
  fs::ResetSectionTable();
  auto& pine = testing::AddTimber();
  const int n = testing::AddSection(21, testing::TimberProfile('B', 120, 50, pine, -100, 0),
                                    testing::TimberProfile('B', 120, 50, pine, 100, 0));
  const fs::TPrzekroj& section = fs::SectionTable().At(n);
  TDaneDrewna d;
  TWynikiDrewna w;
  w.Material = &pine;
  w.HasCompression = true;
  w.N = -120, w.KwX = 0.8, w.KwY = 0.7, w.An = w.Ad = 120;
  const auto texts = [](const std::string& picture) {
    std::string all;
    for (const auto& t : report::testing::Texts(picture)) all += t + "|";
    return all;
  };
  // i1 = √(I/A) of one 50 × 120 branch: 720 cm⁴ over 60 cm².
  std::string field = "$W47_1$";
  WriteCompressionChapter(field, section, d, w, {3, 3}, report::testing::StubContext());
  EXPECT_NE(texts(field).find("720,0"), std::string::npos) << texts(field);
  EXPECT_NE(texts(field).find("60,0"), std::string::npos) << texts(field);
  // Qw = |N| / (60·kw), times λ/60 between 30 and 60.
  w.LambdaRedX = 45;
  field = "$W61_1$";
  WriteBattenChapter(field, section, d, w, {3, 3}, report::testing::StubContext());
  EXPECT_NE(texts(field).find("120,000"), std::string::npos) << texts(field);
  EXPECT_NE(texts(field).find("0,800"), std::string::npos) << texts(field);
  field = "$W61_2$";
  WriteBattenChapter(field, section, d, w, {3, 3}, report::testing::StubContext());
  EXPECT_NE(texts(field).find("45,00"), std::string::npos) << texts(field);

  for (const char lang : {'p', 'e', 'f', 'g', 'r'}) {
    SCOPED_TRACE(lang);
    std::ifstream in(platform::testing::SourceDir() + "/data/src/timbdesold/dr81_" + lang + ".txt");
    std::stringstream all;
    all << in.rdbuf();
    std::string source = all.str();
    std::string block = designpages::CutRtfBlock(source, "<8z>").Block;
    WriteCompressionChapter(block, section, d, w, {3, 3}, report::testing::StubContext());
    EXPECT_EQ(block.find('$'), std::string::npos) << block;
    EXPECT_EQ(block.find("(*"), std::string::npos) << block;
    // The fictitious shear: halved up to λ 30, scaled by λ/60 below 60, whole beyond.
    std::size_t pictures[3] = {};
    const double lambdas[] = {20, 45, 80};
    for (int i = 0; i < 3; ++i) {
      w.LambdaRedX = lambdas[i];
      source = all.str();
      block = designpages::CutRtfBlock(source, "<11>").Block;
      WriteBattenChapter(block, section, d, w, {3, 3}, report::testing::StubContext());
      EXPECT_EQ(block.find('$'), std::string::npos) << block;
      EXPECT_EQ(block.find("(*"), std::string::npos) << block;
      EXPECT_EQ(block.find("0,5 · ") != std::string::npos, lambdas[i] <= 30) << block;
      for (std::size_t at = block.find("\\pict"); at != std::string::npos; at = block.find("\\pict", at + 1)) {
        ++pictures[i];
      }
    }
    EXPECT_EQ(pictures[1], pictures[2] + 1);  // λ/60 as a picture of its own
    EXPECT_EQ(pictures[0], pictures[2]);
  }
  fs::ResetSectionTable();
  fs::ResetMaterialState();
}

// The flange of a built-up member in the shear chapter: its sizes, static
// moments and shear stress of both directions with the member's numbers.
TEST(TimberCheckChapters, FlangeShearFields) {
  fs::ResetSectionTable();
  auto& pine = testing::AddTimber();
  const int n = testing::AddSection(15, testing::TimberProfile('B', 200, 60, pine, -30, 0),
                                    testing::TimberProfile('B', 200, 60, pine, 30, 0));
  TDaneDrewna d;
  TWynikiDrewna w;
  w.Material = &pine;
  w.AxesAligned = true;
  w.Vy = -12, w.Vx = 5, w.bFlange = 6, w.tFlange = 20, w.IredX = 4000, w.IredY = 1500, w.bTauX = 6, w.bTauY = 20;
  std::string text = "$bf$|$hf$|$Sf$|$Sf_$";
  WriteShearChapter(text, fs::SectionTable().At(n), d, w, {3, 3}, report::testing::StubContext());
  // Sf = hf²·bf/8 = 400·6/8, Sf' = bf²·hf/8 = 36·20/8.
  EXPECT_EQ(text, "6,0|20,0|300,0|90,0");
  // The buckling values of the first direction, which the fictitious shear
  // of compression took, whichever way the axes lie; and the slenderness
  // range of the same value.
  w.KwX = 0.812, w.KwY = 0.401, w.LambdaRedX = 45.5, w.LambdaRedY = 20.25;
  for (const bool aligned : {true, false}) {
    w.AxesAligned = aligned;
    text = "$kw$|$lbdRedC$|(*lbd30_60 a*|*b*)";
    WriteShearChapter(text, fs::SectionTable().At(n), d, w, {3, 3}, report::testing::StubContext());
    EXPECT_EQ(text, "0,812|45,50|a") << aligned;
  }
  w.AxesAligned = true;
  const auto texts = [&](std::string field) {
    WriteShearChapter(field, fs::SectionTable().At(n), d, w, {3, 3}, report::testing::StubContext());
    std::string all;
    for (const auto& t : report::testing::Texts(field)) all += t + "|";
    return all;
  };
  // The first direction takes |Vy| with the x values, the second |Vx| with the y ones.
  const std::string first = texts("$W28$"), second = texts("$W28_$");
  for (const char* part : {"12,000", "300,0", "4000,0", "6,0"}) EXPECT_NE(first.find(part), std::string::npos) << first;
  for (const char* part : {"5,000", "90,0", "1500,0", "20,0"}) EXPECT_NE(second.find(part), std::string::npos) << second;
  fs::ResetSectionTable();
  fs::ResetMaterialState();
}

}  // namespace
}  // namespace timbdesold::pages
