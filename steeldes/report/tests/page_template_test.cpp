// The check pages' template language on small blocks: sections, fields,
// the section picture's box and the number forms.
#include "steeldes/report/page_template.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framecalc/kernel/parametry2d.h"

namespace steeldes::report {
namespace {

TEST(PageTemplate, SectionsOfAPage) {
  struct Case {
    const char* text;
    bool keep;
    const char* result;
  };
  const Case cases[] = {
      {"a (*S x*) b", true, "a x b"},
      {"a (*S x*) b", false, "a  b"},
      {"a (*S x*|*y*) b", true, "a x b"},
      {"a (*S x*|*y*) b", false, "a y b"},
      // "<" after the end: dropped, through the line's paragraph mark.
      {"a (*S x*)< rest\\par next", false, "a next"},
      {"a (*S x*)< rest\\par next", true, "a x rest\\par next"},
      // "<" after the separator: dropped, the else-part's first paragraph goes.
      {"(*S x*|*<y\\par z*)w", false, "zw"},
      {"(*S x*|*<y\\par z*)w", true, "xw"},
  };
  for (const Case& c : cases) {
    std::string text = c.text;
    const std::vector<TemplateMarker> markers{{"(*S ", c.keep}};
    FillPageText(text, markers, {});
    EXPECT_EQ(text, c.result) << c.text << " keep " << c.keep;
  }
}

TEST(PageTemplate, FieldsTwiceUnlistedAndInDroppedSections) {
  std::string text = "$W9$ (*K $W10$*) $W9$ $W11$";
  const std::vector<TemplateMarker> markers{{"(*K ", false}};
  const std::vector<TemplateField> fields{{"$W9$", [] { return ConditionText(0.9995); }},
                                          {"$W10$", [] { return std::string("never"); }}};
  FillPageText(text, markers, fields);
  EXPECT_EQ(text, "1,000 < 1  1,000 < 1 $W11$");
}

TEST(PageTemplate, UserTextsAreEscapedAndReplacedOnce) {
  std::string text = "{\\b $0.2$} / $0.2$ / $0.5$";
  const std::vector<TemplateField> fields{{"$0.2$", [] { return DocumentUserText("IPE {300} $0.2$ \\"); }},
                                          {"$0.5$", [] { return DocumentUserText("St3S $0.5$"); }}};
  FillPageText(text, {}, fields);
  EXPECT_EQ(text, "{\\b IPE \\{300\\} $0.2$ \\\\} / IPE \\{300\\} $0.2$ \\\\ / St3S $0.5$");
}

TEST(PageTemplate, TheSectionPictureTakesTheBoxOfItsFrame) {
  std::vector<std::pair<std::int32_t, std::int32_t>> asked;
  const SectionPictureMaker maker = [&](std::int32_t w, std::int32_t h) {
    asked.emplace_back(w, h);
    return std::string("{\\pict}");
  };
  std::string text = "\\absw100\\absh50 x\\par \\pard\\absw2880 \\absh1440\r\n\\pvpara $Przek$\\par $Przek$";
  FillPageText(text, {}, {}, maker);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0], std::make_pair(2880, 1440));
  // The frame's words go once its size is read: a word processor would flow
  // the following text round the frame; the picture stands centred.
  EXPECT_EQ(text, "\\absw100\\absh50 x\\par \\pard\\qc \r\n{\\pict}\\par $Przek$");
  // The blank that ends a frame word may be followed by the frame's text.
  std::string spaced = "\\absw2000\\absh-500 $Przek$";
  FillPageText(spaced, {}, {}, maker);
  EXPECT_EQ(asked.back(), std::make_pair(2000, -500));
  EXPECT_EQ(spaced, "\\qc {\\pict}");
  // No frame before the field: the 4320-twip box.
  std::string bare = "$Przek$ \\absw10\\absh10";
  FillPageText(bare, {}, {}, maker);
  EXPECT_EQ(asked.back(), std::make_pair(4320, 4320));
  EXPECT_EQ(bare, "{\\pict} \\absw10\\absh10");
}

TEST(PageTemplate, NumberForms) {
  framecalc::kernel::Parametry2D().IloscCyfr = 3;
  struct Case {
    std::string got, expected;
  };
  const Case cases[] = {
      {FieldNumber(8, 3, 0.25), "0,250"},        {FieldNumber(8, 1, -12.34), "-12,3"}, {FieldNumber(8, 0, 7), "7"},
      {FieldNumber(8, 3, 123456.7), "1,23E+05"},  // wider than 8 in fixed form
      {FieldNumberSet(12, 2.5), "2,500"},        {ConditionText(0.9995), "1,000 < 1"}, {ConditionText(1), "1,000 > 1"},
      {ConditionText(1.2), "1,200 > 1"},         {RelationText(1, 2), " < "},          {RelationText(2, 2), " > "},
      {SignedOperand(-3, "-3,0"), "(-3,0)"},     {SignedOperand(3, "3,0"), "3,0"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.expected);
  framecalc::kernel::Parametry2D().IloscCyfr = 1;
  EXPECT_EQ(FieldNumberSet(12, 2.5), "2,5");  // read when formatting
}

}  // namespace
}  // namespace steeldes::report
