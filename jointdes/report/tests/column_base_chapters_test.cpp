// The column bases' reports read against the checks that made them: each
// chapter shows the formula the check used for the value it prints, lines
// whose values the case never worked out stay out, and no RTF word of the
// template runs into the text a kept block brings after it.
#include <gtest/gtest.h>

#include <cmath>
#include <regex>
#include <set>

#include "framecalc/kernel/float_text.h"
#include "jointdes/checks/testing/column_base_1985_fixtures.h"
#include "jointdes/checks/testing/column_base_fixtures.h"
#include "jointdes/dialog/verdict_text.h"
#include "jointdes/report/column_base_report.h"
#include "jointdes/report/report_frame.h"
#include "jointdes/report/testing/report_files.h"

namespace jointdes::report {
namespace {

using testing::SheetTemplate;
namespace fk = framecalc::kernel;

// The control words of an RTF text, pictures' hex left out.
std::set<std::string> RtfWords(const std::string& text) {
  std::set<std::string> words;
  static const std::regex word(R"(\\([A-Za-z]+))");
  for (auto it = std::sregex_iterator(text.begin(), text.end(), word); it != std::sregex_iterator(); ++it) {
    words.insert((*it)[1]);
  }
  return words;
}

// The filled text may hold only the words its template and the pictures
// and escapes bring: a word that grew by the letters behind it would eat
// them in a reader.
void ExpectNoGluedWords(const std::string& filled, const std::string& raw, const std::string& name) {
  std::set<std::string> known = RtfWords(raw);
  for (const char* w : {"pict", "wmetafile", "picw", "pich", "picwgoal", "pichgoal", "picscalex", "picscaley", "u"}) known.insert(w);
  for (const std::string& w : RtfWords(filled)) EXPECT_TRUE(known.contains(w)) << name << ": \\" << w;
}

// What the pictures draw: the bytes of every \pict group's hex.
std::string DrawnBytes(const std::string& text) {
  std::string bytes;
  for (std::size_t at = text.find("{\\pict"); at != std::string::npos; at = text.find("{\\pict", at + 1)) {
    const std::size_t end = text.find('}', at);
    std::string hex;
    for (std::size_t i = text.find(' ', at); i < end; ++i) {
      if (std::isxdigit(static_cast<unsigned char>(text[i]))) hex += text[i];
    }
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
      bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    }
    bytes += '\n';
  }
  return bytes;
}

bool Holds(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

class ColumnBaseChapters : public checks::testing::ColumnBaseFixture, public ::testing::Test {
 protected:
  ColumnBaseChapters() { context_.Pictures.Digits = 2; }
  std::string Filled(const checks::TPolaczPS& base) {
    std::string text = SheetTemplate("sp-s_p.rtf");
    FillReportPS(text, base, context_);
    return text;
  }
  std::string P(double x) const { return FormP(context_, x); }
  ReportContext context_;
};

// Chapter 3 (bearing) and chapter 4 (capacity of the base) for each road of
// the check: the printed stress comes out of the printed formula, and the
// moment capacities show only where the plastic model worked them out.
TEST_F(ColumnBaseChapters, BearingAndCapacityFollowTheCheck) {
  struct Case {
    const char* name;
    std::uint8_t elastic;
    double M, N;
    enum { Core, Cubic, Axial, Plastic, PlasticSmall, PlasticAxial } road;
  };
  const Case cases[] = {
      {"elastic, force in the core", 1, 20, -200, Case::Core},
      {"elastic, force outside the core", 1, 60, -200, Case::Cubic},
      {"elastic, axial compression", 1, 0, -500, Case::Axial},
      {"plastic, bending", 0, 40, -100, Case::Plastic},
      {"plastic, small eccentricity", 0, 5, -1000, Case::PlasticSmall},
      {"plastic, axial compression", 0, 0, -500, Case::PlasticAxial},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    checks::TPolaczPS& base = Base();
    base.ElasticModel = c.elastic;
    Check(base, c.M, c.N);
    ASSERT_EQ(base.ElasticModel, c.elastic);
    if (c.road == Case::PlasticSmall) {
      ASSERT_LT(base.BearingCapacity / 2 + c.N, 0) << base.BearingCapacity;
    }
    const std::string text = Filled(base);
    ExpectNoGluedWords(text, SheetTemplate("sp-s_p.rtf"), c.name);
    EXPECT_FALSE(Holds(text, "(*"));
    const std::string pictures = DrawnBytes(text);
    const double a = base.PlateA, b = base.PlateB, N = std::fabs(c.N), sigma = base.BearingStress;
    const bool triangle = Holds(pictures, "(0,5"), cubic = Holds(pictures, "/3)");
    switch (c.road) {
      case Case::Core:
        EXPECT_TRUE(triangle);
        EXPECT_FALSE(cubic);
        EXPECT_NEAR(2 * N / (3 * b * (0.5 * a - base.Eccentricity)) * 1000, sigma, 1e-9);
        break;
      case Case::Cubic:
        EXPECT_FALSE(triangle);
        EXPECT_TRUE(cubic);
        EXPECT_TRUE(Holds(pictures, P(N) + "+" + P(base.AnchorRowForce)));
        EXPECT_NEAR(2 * (N + base.AnchorRowForce) / (base.CompressionDepth * b) * 1000, sigma, 1e-9);
        break;
      case Case::Axial:
        EXPECT_FALSE(triangle || cubic);
        EXPECT_TRUE(Holds(text, P(N) + " kN / (" + FormI(a) + " \xD7 " + FormI(b) + ") mm"));
        EXPECT_TRUE(Holds(text, " = " + P(sigma) + " MPa"));
        EXPECT_NEAR(N / (a * b) * 1000, sigma, 1e-9);
        break;
      case Case::Plastic:
      case Case::PlasticSmall:
        EXPECT_FALSE(triangle || cubic);
        EXPECT_TRUE(Holds(text, "fb = " + P(sigma) + " MPa"));
        EXPECT_DOUBLE_EQ(sigma, base.BearingStrength);
        // The overhang as the check took it.
        EXPECT_TRUE(Holds(text, "= " + FormI(base.EffectiveWidth) + " mm, pole docisku"));
        break;
      case Case::PlasticAxial:
        // The axial road bears on the effective area: σ = |N| / Ac.
        EXPECT_FALSE(triangle || cubic);
        EXPECT_TRUE(Holds(text, P(N) + " kN / " + FormD(2, base.BearingArea * 0.01) + " cm"));
        EXPECT_NEAR(N / base.BearingArea * 1000, sigma, 1e-9);
        EXPECT_FALSE(Holds(text, "fb = " + P(sigma)));
        break;
    }
    // σ against fb is a check of the elastic model only.
    EXPECT_EQ(Holds(text, "MPa (fb)"), c.elastic != 0);
    const bool plastic = c.road == Case::Plastic || c.road == Case::PlasticSmall;
    EXPECT_EQ(Holds(text, "(MR)"), plastic);
    EXPECT_EQ(Holds(text, "FRc = "), c.road == Case::Plastic);
    EXPECT_EQ(Holds(text, "(NRc/2)"), c.road == Case::PlasticSmall);
    if (c.road == Case::Plastic) {
      ASSERT_GT(base.CompressionCapacityX, 0);
      const double m22 = (base.LeverArmX * base.CompressionCapacityX + base.AnchorArmX * c.N) * 0.001;
      const double m23 = (base.LeverArmX * base.TensionCapacityX - base.CompressionArmX * c.N) * 0.001;
      EXPECT_NEAR(std::min(m22, m23), base.MomentCapacityX, 1e-9);
    }
    EXPECT_FALSE(Holds(text, " 0,00 kNm (MR)"));
    // The plate thicknesses print the factor before the root they take.
    if (fk::FloatSign(base.PlateTReqAnchorField) > 0) {
      EXPECT_TRUE(Holds(text, "t = 2,2 \xD7 {\\pict"));
    }
    if (fk::FloatSign(base.PlateTReqBearing) > 0) {
      EXPECT_TRUE(Holds(text, "\\u215?" + FormI(base.PlateFieldSpan) + " \xD7 {\\pict"));
    }
    // Hook anchors hold by bond alone: no pull-out capacity of nothing.
    ASSERT_EQ(base.AnchorType, 0);
    EXPECT_FALSE(Holds(text, "Nzt = "));
  }
}

// Chapter 8 in every case: each kept weld sentence ends its paragraph and
// the next starts whole.
TEST_F(ColumnBaseChapters, TheWeldSentencesKeepTheirParagraphs) {
  checks::TPolaczPS& base = Base();
  Check(base, 40, -400, 20);
  const std::string text = Filled(base);
  EXPECT_TRUE(Holds(text, "Moment Mx w spoinach.\\par "));
  EXPECT_TRUE(Holds(text, "\\par Si"));
}

class ColumnBase1985Chapters : public checks::testing::ColumnBase1985Fixture, public ::testing::Test {
 protected:
  ColumnBase1985Chapters() { context_.Pictures.Digits = 2; }
  ReportContext context_;
};

// The 1985 base in its five languages: the anchor-force formula only where
// the cubic gave that force, no glued words, and the verdict of the check.
TEST_F(ColumnBase1985Chapters, EveryLanguageFollowsTheCheck) {
  struct Case {
    double M;
    bool anchorFormula;
  };
  const Case cases[] = {{25, false}, {61, true}};
  for (const char* language : {"p", "e", "f", "g", "r"}) {
    for (const Case& c : cases) {
      const std::string name = std::string("sp-ps_") + language + ".rtf";
      SCOPED_TRACE(name + " M = " + std::to_string(c.M));
      checks::TPolaczPSo& base = Base(200, 300);
      base.AnchorEdge = 60;
      Check(base, c.M, -500);
      const std::string raw = SheetTemplate(name);
      std::string text = raw;
      FillReportPSo(text, base, context_);
      FillVerdict(text, base.Status, TemplateLanguage(name));
      ExpectNoGluedWords(text, raw, name);
      EXPECT_FALSE(Holds(text, "(*"));
      EXPECT_FALSE(Holds(text, "$Werdykt$"));
      EXPECT_EQ(Holds(DrawnBytes(text), "/3)"), c.anchorFormula);
      // The fixture's hook anchors: their anchorage only.
      ASSERT_LT(base.AnchorIndex, checks::kFirstPlateAnchor);
      EXPECT_TRUE(Holds(text, "Nzp = "));
      EXPECT_FALSE(Holds(text, "Nzt = "));
      if (c.anchorFormula) {
        EXPECT_TRUE(Holds(text, " = " + FormP(context_, base.AnchorForce) + " kN"));
      }
    }
  }
}

}  // namespace
}  // namespace jointdes::report
