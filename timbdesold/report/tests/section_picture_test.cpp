/*
 * Checks how a section sketch takes the place of its field in a report text. Each test builds a
 * timber profile in the shared section table, replaces the field and compares what is left: the
 * picture's goal size, its first metafile record and the text around it. The picture's box comes
 * from the RTF group that holds the field, or from a default when no group gives a size.
 */
#include <gtest/gtest.h>

#include "framecalc/sections/section_table.h"
#include "platform/core/wmf_player.h"
#include "platform/core/wmf_writer.h"
#include "timbdesold/model/testing/timber_fixtures.h"
#include "timbdesold/report/formula_pictures.h"
#include "timbdesold/report/testing/picture_probe.h"

namespace timbdesold::report {
namespace {

namespace fs = framecalc::sections;
namespace probe = timbdesold::report::testing;

class TimberSectionPicture : public ::testing::Test {
 protected:
  // The section table and the material list outlive a test, so both are emptied before the next
  // one adds its own.
  void TearDown() override {
    fs::ResetSectionTable();
    fs::MaterialList().Clear();
  }
};

TEST_F(TimberSectionPicture, FillsTheFrameThatHoldsTheField) {
  auto& timber = timbdesold::testing::AddTimber();
  const int n = timbdesold::testing::AddSection(0, timbdesold::testing::TimberProfile('B', 200, 100, timber));
  fs::TPrzekroj& section = fs::SectionTable().At(n);
  // The first group is a decoy: its 9999 by 8888 must not be picked up. The field's own group
  // gives the height as -1500, and the picture takes it without the sign.
  std::string text = "{\\pard\\absw9999\\absh8888 other\\par}{\\pard\\pvpara\\absw2000\\absh-1500 $PrzekA$\\par}";
  ReplaceSectionField(text, "$PrzekA$", probe::StubContext(), section);
  ASSERT_EQ(text.find("$PrzekA$"), std::string::npos);
  const std::string group = text.substr(text.find("{\\pict"));
  EXPECT_EQ(probe::PictureWord(group, "picwgoal"), 2000);
  EXPECT_EQ(probe::PictureWord(group, "pichgoal"), 1500);
  const std::string bytes = probe::PictureBytes(group);
  EXPECT_EQ(probe::FirstRecord(bytes), platform::wmf::kSetWindowExt);
  EXPECT_FALSE(testing::Played(group).empty());
}

TEST_F(TimberSectionPicture, WithoutAFrameTheDefaultBoxAndOnlyTheFirstField) {
  auto& timber = timbdesold::testing::AddTimber();
  const int n = timbdesold::testing::AddSection(0, timbdesold::testing::TimberProfile('B', 200, 100, timber));
  std::string text = "$PrzekA$ and $PrzekA$";
  ReplaceSectionField(text, "$PrzekA$", probe::StubContext(), fs::SectionTable().At(n));
  ASSERT_EQ(text.find("{\\pict"), 0u);
  // 4320 twips are three inches, at 1440 twips an inch.
  EXPECT_EQ(probe::PictureWord(text, "picwgoal"), 4320);
  EXPECT_EQ(probe::PictureWord(text, "pichgoal"), 4320);
  EXPECT_TRUE(text.ends_with("} and $PrzekA$"));
}

TEST_F(TimberSectionPicture, NoExtentGivesNoPicture) {
  fs::TPrzekroj empty;
  EXPECT_EQ(SectionToRtfPicture(probe::StubContext(), empty, 2000, 1500), "");
  auto& timber = timbdesold::testing::AddTimber();
  const int n = timbdesold::testing::AddSection(0, timbdesold::testing::TimberProfile('B', 200, 100, timber));
  fs::TPrzekroj& flat = fs::SectionTable().At(n);
  // With no height left the field still goes, but nothing takes its place: "[$PrzekB$]" becomes
  // "[]".
  flat.MaxY = flat.MinY;
  std::string text = "{\\absw2000\\absh1500 [$PrzekB$]}";
  ReplaceSectionField(text, "$PrzekB$", probe::StubContext(), flat);
  EXPECT_EQ(text, "{\\absw2000\\absh1500 []}");
}

}  // namespace
}  // namespace timbdesold::report
