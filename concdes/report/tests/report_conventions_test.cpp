// The conventions every chapter writer keeps: number forms, rounding to the
// report's digits, comparison texts, load-group letters, user texts escaped
// for RTF, key groups and the one-pass field fill.
#include <gtest/gtest.h>

#include "concdes/report/report_conventions.h"
#include "rcdesign/model/group_letters.h"

namespace concdes::report {

using rcdesign::GroupLetters;

namespace {

TEST(ReportConventions, NumberFormsAndMissingValues) {
  struct Case {
    int width, decimals;
    double x;
    const char* text;
  };
  for (const Case& c : {Case{6, 2, 12.345, "12,35"}, Case{12, 3, -0.0004, "-0,000"}, Case{8, 0, 3.5, "4"},
                        Case{5, 1, 0, "0,0"}, Case{3, 0, 12345, "1E+04"}, Case{6, 3, 0.5, "0,500"},
                        Case{9, 0, 2540, "2540"}}) {
    EXPECT_EQ(Num(c.width, c.decimals, c.x), c.text) << c.x;
  }
  // A value that the report rounds is what its conditions test.
  EXPECT_EQ(RoundToDigits(0.0004, 3), 0);
  EXPECT_EQ(RoundToDigits(-12.3456, 2), -12.35);
  EXPECT_EQ(RoundToDigits(1e-9, 0), 0);
}

TEST(ReportConventions, ComparisonsAndSigns) {
  EXPECT_EQ(Comparison(24, 24, 8, 1), "24,0 > 24,0");  // equal counts as reached
  EXPECT_EQ(Comparison(23.9, 24, 8, 1), "23,9 < 24,0");
  EXPECT_EQ(SignChar(-1e-6), "+");  // inside the dead band
  EXPECT_EQ(SignChar(-0.1), "-");
}

TEST(ReportConventions, LoadGroupLetters) {
  // Bit n for the n-th letter; lower case when the second set has it too.
  EXPECT_EQ(GroupLetters((1u << 1) | (1u << 3), 1u << 3), "Ac");
  EXPECT_EQ(GroupLetters(1u << 24, 0), "X");
  EXPECT_EQ(GroupLetters(1u | (1u << 25), 0xFFFFFFFF), "");
}

TEST(ReportConventions, UserTextsEscapedForRtf) {
  EXPECT_EQ(RtfUserText("Hala {A}\\1"), "Hala \\{A\\}\\\\1");
  EXPECT_EQ(RtfUserText("Żerań"), "\xAF" "era\xF1");               // code page 1250 bytes
  EXPECT_EQ(RtfUserText("Ж"), "\\u1046?");                          // outside it
  EXPECT_EQ(RtfUserText("\xF0\x9F\x98\x80"), "\\u-10179?\\u-8704?");  // beyond 16 bits: its UTF-16 pair
}

TEST(ReportConventions, KeyGroupsReachEveryOccurrenceAndNestedBlocks) {
  // A nested block goes first in its group, so the outer one meets no
  // marker of it.
  std::string text = "(*A a1 (*B b1*|*b2*) a3*|*a2*) (*B x*|*y*) (*A z*)";
  ResolveKeyGroup(text, {{"B", false}, {"A", true}});
  EXPECT_EQ(text, "a1 b2 a3 y z");
  // Keys are sought with their blank: "Zb" is not "Zba".
  std::string keys = "(*Zba one*|*two*)(*Zb three*)";
  ResolveKeyGroup(keys, {{"Zb", false}});
  EXPECT_EQ(keys, "(*Zba one*|*two*)");
}

TEST(ReportConventions, FieldsFilledInOneForwardPass) {
  FieldList f;
  f.Add("Zadanie", "$Mc$ {x}");
  f.Add("Mc", "12,5");
  f.Add("Mc", "ignored");
  std::string text = "$Zadanie$: $Mc$, $Mc$; 5 $ and $Unknown$ $Mc$";
  f.Fill(text);
  EXPECT_EQ(text, "$Mc$ {x}: 12,5, 12,5; 5 $ and $Unknown$ 12,5");
}

TEST(ReportConventions, SectionPictureSizedFromItsFrame) {
  std::string text = "{\\pard\\absw3000\r\n\\absh2500\\pvpara $Przek$\\par}$Przek$";
  std::int32_t w = 0, h = 0;
  ReplaceSectionPicture(text, [&](std::int32_t width, std::int32_t height) {
    w = width, h = height;
    return std::string("[PIC]");
  });
  EXPECT_EQ(w, 3000);
  EXPECT_EQ(h, 2500);
  EXPECT_EQ(text, "{\\pard\\absw3000\r\n\\absh2500\\pvpara [PIC]\\par}$Przek$");
  std::string none = "no field";
  bool called = false;
  ReplaceSectionPicture(none, [&](std::int32_t, std::int32_t) {
    called = true;
    return std::string();
  });
  EXPECT_FALSE(called);
}

}  // namespace
}  // namespace concdes::report
