/*
 * Checks the texts and the sketch that describe a member's section: property and dimension lines,
 * the general data chapter and its picture. The first tests compare with values worked out by
 * hand, the later ones cut the chapter's block out of the template files in the source tree, so
 * they also break when a template changes. WriteSectionChapter edits its text in place, which is
 * why each run starts from a new copy of the block. The sketch test plays the picture back and
 * measures where its texts fall.
 */
#include "timbdesold/dialog/pages/section_page.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "designpages/cut_rtf_block.h"
#include "framecalc/kernel/kernel_state.h"
#include "framecalc/sections/section.h"
#include "framecalc/sections/section_table.h"
#include "platform/testing/test_paths.h"
#include "timbdesold/model/testing/timber_fixtures.h"
#include "timbdesold/report/testing/picture_probe.h"

namespace timbdesold::pages {
namespace {

namespace fs = framecalc::sections;

// Gives each test an empty section table and one timber, and clears both shared states afterwards
// so that nothing leaks into the next test.
class TimberSectionPage : public ::testing::Test {
 protected:
  void SetUp() override { fs::ResetSectionTable(); }
  void TearDown() override {
    fs::ResetSectionTable();
    fs::ResetMaterialState();
  }
  // Set while the fixture object is being built, which is before SetUp runs. A reset of the
  // material state in SetUp would therefore come after this timber was added and could leave the
  // reference dangling.
  fs::TDrewno81Mat& wood_ = testing::AddTimber();
};

TEST_F(TimberSectionPage, ARectangleByHand) {
  // 120 × 400 mm: Jx = 12·40³/12 = 64000 cm⁴, Jy = 40·12³/12 = 5760 cm⁴,
  // A = 480 cm², ix = 11,5 cm, iy = 3,5 cm, Wx = b·h²/6 = 3200 cm³, Wy = 960 cm³.
  const int n = testing::AddSection(0, testing::TimberProfile('B', 400, 120, wood_));
  const fs::TPrzekroj& section = fs::SectionTable().At(n);
  // The radii follow from the rounded line above: sqrt(64000 / 480) = 11,55 prints as 11,5 and
  // sqrt(5760 / 480) = 3,46 as 3,5.
  EXPECT_EQ(PropertyText(section, false),
            "Jxg=64000,0  Jyg=5760,0  A=480,00  ix=11,5  iy=3,5  Wx=3200,0  Wy=960,0");
  // The chapter has no moduli.
  EXPECT_EQ(PropertyText(section, true), "Jxg=64000,0  Jyg=5760,0  A=480,00  ix=11,5  iy=3,5");
  // The profile's own dimensions.
  const std::string dims = DimensionText(section, false);
  EXPECT_NE(dims.find("h="), std::string::npos);
  EXPECT_EQ(dims.find("Jx"), std::string::npos);
  EXPECT_EQ(DimensionText(section, true), dims);  // a user's profile: no catalogue name ahead
}

TEST_F(TimberSectionPage, UnlikeProfilesGiveTheOverallSize) {
  // Planks 60 wide centred at -30 and 30 reach from -60 to 60, hence s = 120. The lower plank, 300
  // high and centred at -50, spans -200 to 100 and stays within the other's -200 to 200, hence h =
  // 400.
  const int n = testing::AddSection(15, testing::TimberProfile('B', 400, 60, wood_, -30, 0),
                                    testing::TimberProfile('B', 300, 60, wood_, 30, -50));
  const fs::TPrzekroj& section = fs::SectionTable().At(n);
  EXPECT_FALSE(ProfilesAlike(section));
  EXPECT_EQ(DimensionText(section, false), "h=400,0  s=120,0");
}

TEST_F(TimberSectionPage, TheGeneralDataChapter) {
  const int a = testing::AddSection(0, testing::TimberProfile('B', 400, 120, wood_));
  fs::SectionTable().At(a).Name = "Belka";
  const std::string block =
      "(*Zmienny Przekrój zmienny.*|*Przekrój stały.*) Pręt $NrPr$ ($NazwaZadania$): $NrPrzekA$ $NazwaPrzekA$ "
      "{\\absw3000\\absh2000 $PrzekA$} $0.4.1$ | $0.4.2$ x=$xa$ L-x=$xb$";
  std::string text = block;
  // The same section number at both ends selects the constant branch; x = 1,25 on a length of 5
  // leaves 3,75.
  WriteSectionChapter(text, {7, "Hala", a, a, 1.25, 5}, report::testing::StubContext());
  EXPECT_EQ(text.find("Przekrój zmienny"), std::string::npos);
  EXPECT_NE(text.find("Przekrój stały."), std::string::npos);
  EXPECT_NE(text.find("Pręt 7 (Hala):"), std::string::npos);
  EXPECT_NE(text.find(" Belka {"), std::string::npos);
  EXPECT_EQ(text.find("$"), std::string::npos);
  EXPECT_NE(text.find("x=1,250 L-x=3,750"), std::string::npos);
  // The same section at both ends: the same properties.
  const std::size_t bar = text.find(" | ");
  ASSERT_NE(bar, std::string::npos);
  // The start section's properties run from the first Jxg to the bar; the same number of
  // characters after the bar has to match them.
  EXPECT_EQ(text.substr(text.find("Jxg"), bar - text.find("Jxg")), text.substr(bar + 3, bar - text.find("Jxg")));
  // Two sections: the variable block.
  const int b = testing::AddSection(0, testing::TimberProfile('B', 300, 120, wood_));
  text = block;
  WriteSectionChapter(text, {7, "Hala", a, b, 0, 5}, report::testing::StubContext());
  EXPECT_NE(text.find("Przekrój zmienny."), std::string::npos);
}

// When each chapter reports its own governing point the general data name
// no single checked point: the cursor's x is told as the cursor's.
TEST_F(TimberSectionPage, TheGeneralDataClaimNoCheckedPointWhenEachChapterHasItsOwn) {
  const int a = testing::AddSection(0, testing::TimberProfile('B', 400, 120, wood_));
  const struct {
    char lang;
    const char* checked;
    const char* cursor;
  } cases[] = {{'p', "Sprawdzany punkt", "(kursor: x = 3,000 m"},
               {'e', "Point checked", "(cursor: x = 3,000 m"},
               {'f', "Point vérifié", "(curseur : x = 3,000 m"},
               {'g', "Nachgewiesener Punkt", "(Cursor: x = 3,000 m"},
               {'r', "Проверяемая точка", "(курсор: x = 3,000 м"}};
  for (const auto& c : cases) {
    std::ifstream in(platform::testing::SourceDir() + "/data/src/timbdesold/dr81_" + c.lang + ".txt");
    std::stringstream all;
    all << in.rdbuf();
    for (const bool search : {false, true}) {
      SCOPED_TRACE(std::string(1, c.lang) + (search ? " searched" : " at the cursor"));
      // Cut anew in each pass, since the chapter writer consumes the block's fields and a second
      // pass over the same text would find none.
      std::string source = all.str();
      std::string block = designpages::CutRtfBlock(source, "<0>").Block;
      WriteSectionChapter(block, {7, "Hala", a, a, 3, 5, search}, report::testing::StubContext());
      EXPECT_EQ(block.find('$'), std::string::npos) << block;
      EXPECT_EQ(block.find("(*"), std::string::npos) << block;
      // The two phrases exclude each other: without the search the checked point is named, with it
      // only the cursor note may appear.
      EXPECT_EQ(block.find(c.checked) != std::string::npos, !search) << block;
      EXPECT_EQ(block.find(c.cursor) != std::string::npos, search) << block;
    }
  }
}

// The general data's section sketch as the report prints it: its overall
// dimensions and axis letters inside the sketch's frame, in the printout's
// font height.
TEST_F(TimberSectionPage, TheSketchKeepsItsDimensionsInsideItsFrame) {
  // Held in the shared kernel state and needed before the chapter is written, because the picture
  // is drawn during that call.
  framecalc::kernel::Kernel().ReportPicture = 1;
  const int a = testing::AddSection(0, testing::TimberProfile('B', 400, 120, wood_));
  std::ifstream in(platform::testing::SourceDir() + "/data/src/timbdesold/dr81_p.txt");
  std::stringstream all;
  all << in.rdbuf();
  std::string source = all.str();
  std::string block = designpages::CutRtfBlock(source, "<0>").Block;
  WriteSectionChapter(block, {7, "Hala", a, a, 3, 5}, report::testing::StubContext());
  const std::size_t at = block.find("{\\pict");
  ASSERT_NE(at, std::string::npos);
  // The cut ends at the first closing brace, which holds as long as the picture group contains no
  // nested group.
  const std::string picture = block.substr(at, block.find('}', at) + 1 - at);
  // The goal sizes of an RTF picture are in twips, and the text positions below are compared with
  // them directly.
  const long width = report::testing::PictureWord(picture, "picwgoal");
  const long height = report::testing::PictureWord(picture, "pichgoal");
  int texts = 0;
  for (const auto& r : report::testing::Played(picture)) {
    if (r.call != platform::DcCall::TextOut) continue;
    ++texts;
    // Centred at the point, hanging below it; a character about half as wide as high.
    const std::int32_t h = std::abs(r.state.font.height);
    EXPECT_GE(h, 130) << r.text;  // 13 · 11 twips on the printout
    // A character is taken as h / 2 wide, so half the text is count · h / 4: five characters at h
    // = 143 give 178.
    const auto half = static_cast<std::int32_t>(r.text.size()) * h / 4;
    const platform::Point p = r.points.at(0);
    EXPECT_GE(p.x - half, 0) << r.text;
    EXPECT_LE(p.x + half, width) << r.text;
    EXPECT_GE(p.y, 0) << r.text;
    EXPECT_LE(p.y + h, height) << r.text;
  }
  // Without this count a picture with no texts at all would pass the loop above.
  EXPECT_EQ(texts, 6);  // two dimensions, four axis letters
  framecalc::kernel::Kernel().ReportPicture = 0;
  // Leaves the sketch in a small document for viewing by eye; nothing is asserted on it.
  std::ofstream(platform::testing::ScreenshotDir() + "/timbdesold_section_sketch.rtf", std::ios::binary)
      << "{\\rtf1\\ansi{\\pard\\plain\\absw" << width << "\\absh" << height << "\\dxfrtext180 " << picture
      << "\\par}\\pard Dalej.\\par}";
}

}  // namespace
}  // namespace timbdesold::pages
