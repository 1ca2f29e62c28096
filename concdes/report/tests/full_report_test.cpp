// A designed beam's whole report through the design dialog's builder and
// the five templates: no key or field is left, the braces stay balanced,
// a failed design keeps chapter 2 out with message 803 and a task name with
// braces arrives escaped.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <regex>

#include "concdes/report/testing/report_fixture.h"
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

INSTANTIATE_TEST_SUITE_P(Languages, FullReport, ::testing::Values("p", "e", "f", "g", "r"));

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
