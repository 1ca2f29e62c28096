/*
 * Checks the material page: how typed moisture and curvature are corrected before they are stored,
 * how factor K is spelled, and how the report chapter repeats one template block per timber.
 * RepeatBlock is tested alone on plain strings first, then through WriteMaterialChapter with a
 * section of mixed timbers.
 */
#include "timbdesold/dialog/pages/material_page.h"

#include <gtest/gtest.h>

#include "framecalc/sections/section.h"
#include "framecalc/sections/section_table.h"
#include "timbdesold/model/testing/timber_fixtures.h"

namespace timbdesold::pages {
namespace {

namespace fs = framecalc::sections;

TEST(TimberMaterialPage, TypedMoistureAndCurvature) {
  const struct {
    double typed;
    std::optional<double> stored;
  } moisture[] = {{30, 23}, {12, 15}, {17.4, 17}, {-18, 18}, {20, std::nullopt}};
  // The sign is dropped, the number is rounded to a whole one and kept within 15 to 23. A result
  // equal to the current 20 returns nothing.
  for (const auto& c : moisture) EXPECT_EQ(TypedMoistureContent(c.typed, 20), c.stored) << c.typed;
  EXPECT_EQ(TypedMoistureContent(0, 20), 15);  // no number reads 0
  EXPECT_EQ(TypedCurvatureRatio(100, 0), 125);
  // 0 is kept as it is and not lifted to 125 like the 100 above, because it stands for a straight
  // member.
  EXPECT_EQ(TypedCurvatureRatio(0, 300), 0);
  EXPECT_EQ(TypedCurvatureRatio(300, 0), 300);
  EXPECT_EQ(TypedCurvatureRatio(-130.4, 0), 130);
  EXPECT_EQ(TypedCurvatureRatio(300, 300), std::nullopt);
}

TEST(TimberMaterialPage, FactorKAsThePageShowsIt) {
  TDaneDrewna record;
  EXPECT_EQ(FactorKText(record), "1,00*1,00=1,00");
  record.MoistureClass = 3;
  record.SetCondition(kConditionRaisedTemperature, true);
  // The two settings together give 0,85 · 0,80 = 0,68.
  EXPECT_EQ(FactorKText(record), "0,85*0,80=0,68");
}

TEST(TimberMaterialPage, ARepeatedBlockPerFill) {
  using Fill = std::function<void(std::string&)>;
  // Each fill must get a fresh copy of the body with its # still there; on a copy already filled,
  // find would return npos and replace would throw.
  const std::vector<Fill> two{[](std::string& b) { b.replace(b.find('#'), 1, "1"); },
                              [](std::string& b) { b.replace(b.find('#'), 1, "2"); }};
  std::string text = "A <*Material [m#] *>B $Materialy$ C";
  RepeatBlock(text, "<*Material ", "$Materialy", two);
  EXPECT_EQ(text, "A B [m1] [m2] $Materialy$ C");
  // Without its end or the place to go the text stays.
  for (const std::string broken : {"A <*Material [m#] B $Materialy$", "A <*Material [m#] *> B"}) {
    std::string t = broken;
    RepeatBlock(t, "<*Material ", "$Materialy", two);
    EXPECT_EQ(t, broken);
  }
  // A long body is no limit.
  std::string longText = "<*Material " + std::string(20000, 'x') + "# *>$Materialy";
  RepeatBlock(longText, "<*Material ", "$Materialy", two);
  // Each copy holds 20000 x, the # replaced by a digit and a blank, so 20002 characters; the 10
  // are the marker $Materialy, which stays.
  EXPECT_EQ(longText.size(), 2 * 20002 + 10);
}

TEST(TimberMaterialPage, TheChapterWithOneBlockPerTimber) {
  fs::ResetSectionTable();
  auto& pine = testing::AddTimber();
  testing::TimberValues larchValues;
  larchValues.Name = "Modrzew K33";
  larchValues.Gatunek = "Modrzew";
  auto& larch = testing::AddTimber(larchValues);
  // Pine stands first and third with larch between them, so a check against the previous profile
  // alone would not be enough to avoid a second pine block.
  const int n = testing::AddSection(15, testing::TimberProfile('B', 400, 60, pine, -30, 0),
                                    testing::TimberProfile('B', 400, 60, larch, 30, 0),
                                    testing::TimberProfile('B', 400, 60, pine, 90, 0));
  TDaneDrewna record;
  std::string text =
      "(*Normal bez warunków*|*warunki*) (*Temp temp*|*-*) (*KlWilg=1 klasa 1*|**)(*h/r=0 prosty*|*zakrzywiony*) "
      "m1=$m1$ <*Material [$Material$ Rdm=$Rdm$ m3=$m3$]*>$Materialy$.";
  WriteMaterialChapter(text, fs::SectionTable().At(n), record);
  EXPECT_EQ(text.find("$"), std::string::npos) << text;
  EXPECT_NE(text.find("bez warunków - klasa 1prosty"), std::string::npos) << text;
  const std::size_t first = text.find("Drewno sosna K27"), second = text.find("Modrzew K33");
  ASSERT_NE(first, std::string::npos);
  ASSERT_NE(second, std::string::npos);
  EXPECT_LT(first, second);
  EXPECT_EQ(text.find("Drewno sosna K27", first + 1), std::string::npos);  // one block per timber
  EXPECT_NE(text.find("m3=1,20"), std::string::npos);  // larch
  EXPECT_TRUE(text.ends_with("] .")) << text;
  fs::ResetSectionTable();
  fs::ResetMaterialState();
}

}  // namespace
}  // namespace timbdesold::pages
