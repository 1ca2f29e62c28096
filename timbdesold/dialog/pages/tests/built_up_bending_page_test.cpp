/*
 * Checks the built-up bending page from its single conditions up to the whole report chapter. Page
 * texts and the connector spacing are compared with values worked out by hand, then short strings
 * of fields and sections go through the chapter writer, and last the "<7>" block of the five
 * language templates is filled for kinds 15 to 20. Equality reads " < " on the page but " > " in
 * the chapter. Sections and materials live in shared tables, which the tests reset when they
 * finish.
 */
#include "timbdesold/dialog/pages/built_up_bending_page.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <regex>
#include <sstream>
#include <vector>

#include "timbdesold/report/testing/picture_probe.h"

#include "designpages/cut_rtf_block.h"
#include "framecalc/kernel/float_text.h"
#include "framecalc/sections/material_list.h"
#include "framecalc/sections/section_table.h"
#include "platform/testing/test_paths.h"
#include "timbdesold/checks/design_factors.h"
#include "timbdesold/model/testing/timber_fixtures.h"

namespace timbdesold::pages {
namespace {

// The kind decides which stresses are shown and against which limit. The stresses are small
// distinct numbers, so an expected text tells which of them, or which sum, was used.
TEST(TimberBuiltUpBendingPage, ConditionsByKind) {
  auto& pine = testing::AddTimber();
  TDaneDrewna d;
  TWynikiDrewna w;
  w.Material = &pine;
  const double m = WorkConditionFactor(d, pine, false);
  const double rdm = m * MemberRdm(d, pine), rdt = m * MemberRdt(d, pine), rdc = m * MemberRdc(d, pine);
  w.SigmaW = rdm;  // at the limit: " < " on the page
  w.SigmaF = 5, w.SigmaFx = 4, w.SigmaFy = 3, w.SigmaFmX = 2, w.SigmaFmY = 1;
  // The expected texts come from the page's own formatter, so the table tests the choice of stress
  // and limit; the verdict signs are checked separately below it.
  const auto t = [](double v, double l) { return BuiltUpConditionText(v, l, 2); };

  // Kind 18 adds the two middle stresses, 2 + 1 = 3, where kind 17 shows them apart. Kinds 19 and
  // 20 have no web line and add the flange stresses of both directions, 4 + 3 = 7. Only kind 15
  // holds the middle stress against Rdc.
  const struct {
    int kind;
    std::string web, flange, middle, second;
    const char* label;
  } cases[] = {
      {15, t(rdm, rdm), t(5, rdm), t(2, rdc), "", "=Rdc m"},
      {16, t(rdm, rdm), t(5, rdm), t(2, rdt), "", "=Rdt m"},
      {17, t(rdm, rdm), t(5, rdm), t(2, rdt), t(1, rdt), "=Rdt m"},
      {18, t(rdm, rdm), t(5, rdm), t(3, rdt), "", "=Rdt m"},
      {19, "", t(7, rdm), t(2, rdt), "", "=Rdt m"},
      {20, "", t(7, rdm), "", "", "=Rdt m"},  // IIb: no middle stress
  };
  for (const auto& c : cases) {
    const BuiltUpBendingConditions got = BuiltUpBendingConditionsOf(c.kind, d, w, 2);
    EXPECT_EQ(got.Web, c.web) << c.kind;
    EXPECT_EQ(got.Flange, c.flange) << c.kind;
    EXPECT_EQ(got.Middle, c.middle) << c.kind;
    EXPECT_EQ(got.SecondMiddle, c.second) << c.kind;
    EXPECT_STREQ(got.MiddleLimit, c.label) << c.kind;
  }
  EXPECT_NE(t(rdm, rdm).find(" < "), std::string::npos);
  EXPECT_NE(t(rdm + 0.01, rdm).find(" > "), std::string::npos);
  // Parts side by side keep the moment's sign in their stresses: a large
  // negative stress fails as a positive one does.
  w.SigmaFx = -20 * rdm, w.SigmaFy = -rdm, w.SigmaFmX = -2 * rdt;
  const BuiltUpBendingConditions pulled = BuiltUpBendingConditionsOf(19, d, w, 2);
  // The sum is taken with its signs and only then made positive: |-20 - 1| = 21 times Rdm.
  EXPECT_EQ(pulled.Flange, t(21 * rdm, rdm));
  EXPECT_EQ(pulled.Middle, t(2 * rdt, rdt));
  EXPECT_NE(pulled.Flange.find(" > "), std::string::npos);
  framecalc::sections::ResetMaterialState();
}

// The factor depends on tmin/d: 5 gives 20·d, 10 or more gives 15·d, and 7,5, halfway between,
// gives 17,5·d.
TEST(TimberBuiltUpBendingPage, LeastConnectorSpacing) {
  const struct {
    double tmin, s1;
  } cases[] = {{15, 60}, {22.5, 52.5}, {30, 45}, {60, 45}};  // d = 3: 20·d, 17,5·d, 15·d
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(LeastConnectorSpacing(3, c.tmin), c.s1) << c.tmin;
}

TEST(TimberBuiltUpBendingPage, ChapterAtTheLimitAndByKind) {
  namespace fs = framecalc::sections;
  fs::ResetSectionTable();
  auto& pine = testing::AddTimber();
  const int n = testing::AddSection(19, testing::TimberProfile('B', 400, 60, pine, -30, 0),
                                    testing::TimberProfile('B', 400, 60, pine, 30, 0));
  const fs::TPrzekroj& section = fs::SectionTable().At(n);
  EXPECT_DOUBLE_EQ(ThinnestSolidPart(section), 60);
  TDaneDrewna d;
  d.ConnectorDiameter = 5;
  TWynikiDrewna w;
  w.Material = &pine;
  w.AxesAligned = true;
  // Such a tiny moment must count as none, or the Rownolegle section would be kept and a Y would
  // appear in the text.
  w.Mx = 10, w.My = 0.000004;  // no bending about y
  const double limit = WorkConditionFactor(d, pine, false) * MemberRdm(d, pine);
  w.SigmaF = limit;
  std::string text = "(*Prostopadle X*|**)(*Rownolegle Y*|**)(*Przek<4 A*|*B $WarP$*)|$s1min$|$s1max$";
  WriteBuiltUpBendingChapter(text, section, d, w, {6, 3}, report::testing::StubContext());
  const std::string l = framecalc::kernel::FloatToText(12, 3, limit);
  // 60 / 5 = 12 > 10: 15·d.
  EXPECT_EQ(text, "XB " + l + " > " + l + "|75,0|200,0");
  fs::ResetSectionTable();
  fs::ResetMaterialState();
}

TEST(TimberBuiltUpBendingPage, FormulaPicturesOfANailedBeam) {
  // Two 60 × 200 planks nailed side by side: the second 3 cm off the centroid,
  // so a = 20/2 − 3 = 7 cm and, with γ = 0,6, ht = 10 + 0,6·3 = 11,8 cm.
  namespace fs = framecalc::sections;
  fs::ResetSectionTable();
  auto& pine = testing::AddTimber();
  const int n = testing::AddSection(15, testing::TimberProfile('B', 200, 60, pine, -30, 0),
                                    testing::TimberProfile('B', 200, 60, pine, 30, 0));
  const fs::TPrzekroj& section = fs::SectionTable().At(n);
  TDaneDrewna d;
  TWynikiDrewna w;
  w.Material = &pine;
  w.AxesAligned = true;
  w.Mx = 8, w.kzX = 0.6, w.IredX = 5000, w.tWeb = 20, w.tFlange = 6, w.dParts = 12, w.A1 = 120, w.Kconn = 480;
  std::string text = "$a$|$ht$|$gamma$|$KK$|$hw$";
  WriteBuiltUpBendingChapter(text, section, d, w, {6, 3}, report::testing::StubContext());
  EXPECT_EQ(text, "7,0|11,8|0,600|480,0|20,0");
  // Fills a single field and returns the texts drawn in its picture. The parameter is a copy
  // because the writer replaces the field in place, and the "|" after each text keeps a searched
  // number from matching across two neighbours.
  const auto drawn = [&](std::string field) {
    WriteBuiltUpBendingChapter(field, section, d, w, {6, 3}, report::testing::StubContext());
    EXPECT_EQ(field.find('$'), std::string::npos) << field;
    std::string all;
    for (const auto& t : report::testing::Texts(field)) all += t + "|";
    return all;
  };
  // |M|·ht / Ired, with the member's own numbers.
  EXPECT_NE(drawn("$W12$").find("11,8"), std::string::npos) << drawn("$W12$");
  EXPECT_NE(drawn("$W12$").find("5000,0"), std::string::npos) << drawn("$W12$");
  EXPECT_NE(drawn("$W13$").find("0,600"), std::string::npos) << drawn("$W13$");
  // The spacing of the parts in the middle-part stress.
  EXPECT_NE(drawn("$Wfm4$").find("12,0"), std::string::npos) << drawn("$Wfm4$");
  // For these fields it is enough that the placeholder is replaced and the picture holds some
  // text; their numbers are not compared.
  for (const char* f : {"$W14$", "$W14_$", "$W15$", "$W15_$", "$W16$", "$W19_$", "$W0_$", "$W22$", "$W22_$", "$W23$"}) {
    EXPECT_FALSE(drawn(f).empty()) << f;
  }
  fs::ResetSectionTable();
  fs::ResetMaterialState();
}

// A member bent about both axes: the chapter of every language prints each
// direction's conditions and the combined ones the checks hold, with the
// verdict of a ratio below and above 1.
TEST(TimberBuiltUpBendingPage, EveryConditionOfBothDirectionsInFiveLanguages) {
  namespace fs = framecalc::sections;
  fs::ResetSectionTable();
  auto& pine = testing::AddTimber();
  const int n = testing::AddSection(16, testing::TimberProfile('B', 200, 60, pine, -60, 0),
                                    testing::TimberProfile('B', 200, 60, pine, 0, 0),
                                    testing::TimberProfile('B', 200, 60, pine, 60, 0));
  // Not const, because the loop below rewrites Kind: one three-part section stands for all six
  // kinds, and only the choice of conditions changes with it.
  fs::TPrzekroj& section = fs::SectionTable().At(n);
  TDaneDrewna d;
  const double m = WorkConditionFactor(d, pine, false);
  const double rdm = m * MemberRdm(d, pine), rdt = m * MemberRdt(d, pine), rdc = m * MemberRdc(d, pine);
  // Indexes into v, so that setting a stress and expecting its condition use the same number.
  enum Stress { Wx, Fx, FmX, Wy, Fy, FmY, WarS, WarP, WarPs };
  for (const char lang : {'p', 'e', 'f', 'g', 'r'}) {
    std::ifstream in(platform::testing::SourceDir() + "/data/src/timbdesold/dr81_" + lang + ".txt");
    std::stringstream all;
    all << in.rdbuf();
    // Unscaled, the stresses run from 1,1 to 2,3; times 100 the least is 110. The limits have to
    // lie between 2,3 and 110 for the verdicts below to hold.
    for (const double scale : {1.0, 100.0}) {  // every stress below, then above its limit
      for (const int kind : {15, 16, 17, 18, 19, 20}) {
        SCOPED_TRACE(std::string(1, lang) + " kind " + std::to_string(kind) + " scale " + std::to_string(scale));
        section.Kind = static_cast<std::uint8_t>(kind);
        // Side-by-side parts keep the moment's sign; the conditions take magnitudes.
        const double sign = kind >= 19 ? -1 : 1;
        // Nine different values, so a condition found in the block can belong to one stress only.
        const double v[] = {1.1, 1.2, 1.3, 1.4, 1.5, 1.6, 2.1, 2.2, 2.3};
        TWynikiDrewna w;
        w.Material = &pine;
        w.AxesAligned = true;
        // Both moments must be non-zero, or the chapter would leave out a direction; the negative
        // one also has to count as bending.
        w.Mx = 10, w.My = -4;
        w.SigmaWx = v[Wx] * scale, w.SigmaFx = sign * v[Fx] * scale, w.SigmaFmX = sign * v[FmX] * scale;
        w.SigmaWy = v[Wy] * scale, w.SigmaFy = sign * v[Fy] * scale, w.SigmaFmY = v[FmY] * scale;
        w.SigmaW = v[WarS] * scale, w.SigmaF = sign * v[WarP] * scale, w.SigmaFm = v[WarPs] * scale;
        std::string source = all.str();
        std::string block = designpages::CutRtfBlock(source, "<7>").Block;
        // Stops here on an empty block, since the searches for leftovers would pass on it without
        // testing anything.
        ASSERT_FALSE(block.empty());
        WriteBuiltUpBendingChapter(block, section, d, w, {6, 3}, report::testing::StubContext());
        EXPECT_EQ(block.find('$'), std::string::npos) << block;
        EXPECT_EQ(block.find("(*"), std::string::npos) << block;
        // A "\par" running straight into a letter would be read as another control word. The
        // letter d is let through because "\pard" is a valid word.
        EXPECT_FALSE(std::regex_search(block, std::regex("\\\\par[a-ce-zA-Z]"))) << block;
        const char* verdict = scale > 1 ? " > " : " < ";
        // Takes the unsigned value from v, so for kinds 19 and 20 a minus sign left in the report
        // makes the search fail.
        const auto condition = [&](Stress s, double limit) {
          return framecalc::kernel::FloatToText(12, 3, v[s] * scale) + verdict + framecalc::kernel::FloatToText(12, 3, limit);
        };
        std::vector<std::string> expected;
        // Up to kind 18, web and flange are checked per direction and combined, plus the first
        // middle stress. Kinds 17 and 18 add the second direction's middle stress, and 18 the
        // combined one as well.
        if (kind <= 18) {
          expected = {condition(Wx, rdm), condition(Fx, rdm), condition(Wy, rdm), condition(Fy, rdm),
                      condition(WarS, rdm), condition(WarP, rdm), condition(FmX, kind == 15 ? rdc : rdt)};
          if (kind >= 17) expected.push_back(condition(FmY, rdt));
          if (kind == 18) expected.push_back(condition(WarPs, rdt));
        } else {
          // Without a web only the flange conditions remain, and kind 19 alone adds a middle
          // stress.
          expected = {condition(Fx, rdm), condition(Fy, rdm), condition(WarP, rdm)};
          if (kind == 19) expected.push_back(condition(FmX, rdt));
        }
        for (const std::string& e : expected) EXPECT_NE(block.find(e), std::string::npos) << e << "\n" << block;
        // No condition with the other verdict.
        EXPECT_EQ(block.find(scale > 1 ? " < " : " > "), std::string::npos) << block;
      }
    }
  }
  fs::ResetSectionTable();
  fs::ResetMaterialState();
}

}  // namespace
}  // namespace timbdesold::pages
