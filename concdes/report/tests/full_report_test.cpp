// A designed beam's whole report through the design dialog's builder and
// the five templates: no key or field is left, the braces stay balanced,
// a failed design keeps chapter 2 out with message 803 and a task name with
// braces arrives escaped.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <regex>

#include "concdes/report/testing/report_fixture.h"
#include "designkernel/rtf_text.h"
#include "platform/testing/test_paths.h"

namespace concdes::report {
namespace {

std::string ZbTemplate(const char* letter) {
  std::ifstream in(platform::testing::TestPath("REPORT_SHEETS") + "/zb02_" + letter + ".rtf", std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class FullReport : public ::testing::TestWithParam<const char*> {};

TEST_P(FullReport, NoLeftoverKeyOrField) {
  const ChapterInputs inputs = testing::BeamInputs();
  std::vector<std::uint16_t> errors;
  const std::string text = FillReportTemplate(ZbTemplate(GetParam()), testing::ChapterEnvironment(inputs, 0, &errors));
  EXPECT_TRUE(errors.empty());
  for (int chapter = 0; chapter <= 10; ++chapter) {
    EXPECT_EQ(text.find("<" + std::to_string(chapter) + ">"), std::string::npos) << chapter;
  }
  EXPECT_EQ(text.find("(*"), std::string::npos);
  EXPECT_EQ(text.find("*)"), std::string::npos);
  EXPECT_EQ(text.find("<*"), std::string::npos);
  const std::regex field(R"(\$[A-Za-z0-9_,.|/+<>=\-]+\$)");
  std::smatch m;
  EXPECT_FALSE(std::regex_search(text, m, field)) << m.str();
  EXPECT_NE(text.find("Hala \\{A\\}"), std::string::npos);
  EXPECT_NE(text.find("[design]"), std::string::npos);
  EXPECT_NE(text.find("[check]"), std::string::npos);
  int depth = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\\') {
      ++i;
      continue;
    }
    depth += text[i] == '{' ? 1 : text[i] == '}' ? -1 : 0;
    ASSERT_GE(depth, 0);
  }
  EXPECT_EQ(depth, 0);
}

// A segment that needs no shear reinforcement prints no VRd3 in any language.
TEST_P(FullReport, NoVRd3WithoutShearReinforcement) {
  ChapterInputs inputs = testing::BeamInputs();
  const std::string needed = FillReportTemplate(ZbTemplate(GetParam()), testing::ChapterEnvironment(inputs, 0, nullptr));
  EXPECT_NE(needed.find("V{\\sub Rd3} = "), std::string::npos);
  inputs.Segment->Kind = 1;
  const std::string text = FillReportTemplate(ZbTemplate(GetParam()), testing::ChapterEnvironment(inputs, 0, nullptr));
  EXPECT_EQ(text.find("V{\\sub Rd3} = "), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Languages, FullReport, ::testing::Values("p", "e", "f", "g", "r"));

// The capacity verdict of chapter 5 as each template words it (the
// template's bytes: cp1250, Russian as \u escapes).
struct Verdicts {
  const char* Letter;
  std::string Exceeded, Sufficient, Reserve;
  friend void PrintTo(const Verdicts& v, std::ostream* os) { *os << v.Letter; }
};

class CapacityVerdict : public ::testing::TestWithParam<Verdicts> {};

TEST_P(CapacityVerdict, FollowsTheCapacityMultiplier) {
  const Verdicts& v = GetParam();
  struct Case {
    double Lambda;
    bool Exceeded, Sufficient, Reserve;
  };
  // MRd = s·MSd: far below, just below, exactly at and above the capacity.
  for (const Case c : {Case{0.015, true, false, false}, Case{0.999, true, false, false}, Case{1.0, false, true, false},
                       Case{1.25, false, true, true}}) {
    ChapterInputs inputs = testing::BeamInputs();
    inputs.Bending.Lambda = c.Lambda;
    const std::string text = FillReportTemplate(ZbTemplate(v.Letter), testing::ChapterEnvironment(inputs, 0, nullptr));
    EXPECT_EQ(text.find(v.Exceeded) != std::string::npos, c.Exceeded) << v.Letter << " s = " << c.Lambda;
    EXPECT_EQ(text.find(v.Sufficient) != std::string::npos, c.Sufficient) << v.Letter << " s = " << c.Lambda;
    EXPECT_EQ(text.find(v.Reserve) != std::string::npos, c.Reserve) << v.Letter << " s = " << c.Lambda;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Languages, CapacityVerdict,
    ::testing::Values(
        Verdicts{"p", "przekroju jest przekroczona!", "przekroju jest wystarczaj\xB9" "ca.", "ma zapas no"},
        Verdicts{"e", "is exceeded!", "is sufficient.", "has spare capacity."},
        Verdicts{"f", "est d\xE9" "pass\xE9" "e !", "est suffisante.", "a une r\xE9" "serve"},
        Verdicts{"g", "ist \xFC" "berschritten!", "reicht aus.", "hat Tragreserven."},
        Verdicts{"r", designkernel::RtfUserText("сечения превышена!"), designkernel::RtfUserText("сечения достаточна."),
                 designkernel::RtfUserText("имеет запас")}),
    [](const ::testing::TestParamInfo<Verdicts>& info) { return std::string(info.param.Letter); });

// The report's own texts: Greek letters as \u escapes (the Symbol font is
// lost in other readers), no eccentricity M/N without an axial force, a
// task name's control characters escaped, and pictures in frames that no
// text flows round.
class ReportTexts : public ::testing::TestWithParam<const char*> {};

TEST_P(ReportTexts, GreekLettersAreUnicodeEscapes) {
  const std::string tpl = ZbTemplate(GetParam());
  EXPECT_EQ(tpl.find("\\f2"), std::string::npos);
  const std::string text = FillReportTemplate(tpl, testing::ChapterEnvironment(testing::BeamInputs(), 0, nullptr));
  for (const char* letter : {"\\u945?", "\\u958?", "\\u949?", "\\u966?", "\\u961?"}) {  // α ξ ε φ ρ
    EXPECT_NE(text.find(letter), std::string::npos) << letter;
  }
}

TEST_P(ReportTexts, NoEccentricityWithoutAxialForce) {
  ChapterInputs inputs = testing::BeamInputs();
  const auto report = [&] {
    return FillReportTemplate(ZbTemplate(GetParam()), testing::ChapterEnvironment(inputs, 0, nullptr));
  };
  EXPECT_NE(report().find("M{\\sub x}/N = 2,000 m"), std::string::npos);  // -100 kNm / -50 kN
  inputs.Forces.ForceN = 0;
  const std::string text = report();
  EXPECT_EQ(text.find("/N ="), std::string::npos);
  EXPECT_EQ(text.find("100,000"), std::string::npos);
}

TEST_P(ReportTexts, TaskNameControlCharactersEscaped) {
  ChapterInputs inputs = testing::BeamInputs();
  inputs.Context.TaskName = "Hala\nB\x05";
  const std::string text =
      FillReportTemplate(ZbTemplate(GetParam()), testing::ChapterEnvironment(inputs, 0, nullptr));
  EXPECT_NE(text.find("Hala\\u10?B\\u5?"), std::string::npos);
  EXPECT_EQ(text.find('\x05'), std::string::npos);
  EXPECT_EQ(text.find("Hala\n"), std::string::npos);
}

TEST_P(ReportTexts, PictureFramesKeepTheirSizeAndLetNoTextBeside) {
  const std::string tpl = ZbTemplate(GetParam());
  int frames = 0;
  for (std::size_t at = tpl.find("\\absw"); at != std::string::npos; at = tpl.find("\\absw", at + 1)) {
    ++frames;
    const std::size_t end = tpl.find(' ', at);
    const std::string words = tpl.substr(at, end - at);
    EXPECT_NE(words.find("\\absh"), std::string::npos) << words;
    EXPECT_NE(words.find("\\nowrap"), std::string::npos) << words;
  }
  EXPECT_EQ(frames, 3);
}

INSTANTIATE_TEST_SUITE_P(Languages, ReportTexts, ::testing::Values("p", "e", "f", "g", "r"));

TEST(FullReportFailures, FailedDesignLeavesChapterTwoOutWith803) {
  const ChapterInputs inputs = testing::BeamInputs();
  std::vector<std::uint16_t> errors;
  const std::string text = FillReportTemplate(ZbTemplate("p"), testing::ChapterEnvironment(inputs, -2, &errors));
  EXPECT_EQ(errors, std::vector<std::uint16_t>{803});
  EXPECT_EQ(text.find("[design]"), std::string::npos);  // chapter 2 is out
  EXPECT_NE(text.find("[check]"), std::string::npos);   // chapter 5 is in
  EXPECT_EQ(ChapterLabel(2, 0), "2");
  EXPECT_EQ(ChapterLabel(2, -1), "2");  // no reinforcement required: still a chapter
  EXPECT_EQ(ChapterLabel(5, 0), "*");
  EXPECT_EQ(ChapterLabel(9, -2), "9");
}

}  // namespace
}  // namespace concdes::report
