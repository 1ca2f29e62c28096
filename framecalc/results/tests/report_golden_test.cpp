// Each chapter of the small fixture against its golden RTF, in Polish and
// English. FC_UPDATE_GOLDEN=1 in the environment writes the files anew.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>

#include "framecalc/results/report_chapters.h"
#include "framecalc/results/testing/report_fixture.h"
#include "framecalc/sections/testing/process_state.h"

namespace framecalc::results {
namespace {

// The name is also the stem of the golden file, so renaming a chapter means renaming its files.
struct GoldenChapter {
  const char* name;
  std::function<void()> write;
};

std::string ReadGolden(const std::string& path) {
  // Binary mode keeps the CR LF pairs as written. A file that cannot be opened reads as empty and
  // so fails the comparison with any written chapter.
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(ReportGolden, EveryChapterOfTheFixtureInPolishAndEnglish) {
  const GoldenChapter chapters[] = {
      {"nodes", [] { WriteNodesChapter(); }},
      {"supports", [] {
         WriteSupportsChapter();
         WriteSupportDisplacementsChapter();
       }},
      {"bars", [] { WriteBarsChapter(); }},
      {"imperfections", [] { WriteImperfectionsChapter(); }},
      {"section_properties", [] { WriteSectionPropertiesChapter(1, 5); }},
      {"sections_list", [] {
         WriteSectionsListChapter();
         WriteMaterialsChapter();
       }},
      {"bill_of_materials", [] { WriteBillOfMaterialsChapter(); }},
      {"loads", [] { WriteLoadsChapter(1, 2, model::GroupLetterBit('A') | model::GroupLetterBit('B')); }},
  };
  // Only the presence of the variable counts; even a value of 0 rewrites the files.
  const bool update = std::getenv("FC_UPDATE_GOLDEN") != nullptr;
  for (int language : {0, 1}) {
    for (const GoldenChapter& chapter : chapters) {
      // The fixture is built anew for each chapter and language, so the buffer holds this chapter
      // alone.
      testing::BuildReportFixture();
      PrintChoices().Grafika = false;
      ASSERT_TRUE(testing::LoadReportTextsFor(language));
      chapter.write();
      // Checked before the branch, so a missing text is also noticed while updating.
      EXPECT_FALSE(Report().MissingText) << chapter.name;
      const std::string path = platform::testing::TestDataDir() + "/golden/" + chapter.name + "_" +
                               ReportLanguageCode(language) + ".rtf";
      if (update) {
        std::ofstream(path, std::ios::binary) << Report().Buffer;
        // An update run compares nothing.
        continue;
      }
      EXPECT_EQ(Report().Buffer, ReadGolden(path)) << path;
    }
  }
}

}  // namespace
}  // namespace framecalc::results
