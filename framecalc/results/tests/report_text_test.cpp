#include <gtest/gtest.h>

#include <limits>

#include "framecalc/results/report_text.h"

namespace framecalc::results {
namespace {

TEST(ReportMarkers, ConvertEveryCode) {
  struct Case {
    std::string in, out;
  };
  const Case cases[] = {
      {"@\x01Title@\x02", "}{\\b\\f1\\fs20 Title}{\\f1\\fs20 "},
      // A Symbol-chart letter as Unicode with a fallback: γ, Δ, ≤.
      {"@@gf=", "\\u947?f="},
      {"@\x01@@Da@\x02", "}{\\b\\f1\\fs20 \\u916?a}{\\f1\\fs20 "},
      {"x@@\xA3y", "x\\u8804?y"},
      {"a@xb", "a@xb"},          // not a code: stays
      {"a@\x08z", "az"},         // removed
      {"@\x0bs@\x0c", "}{\\f1\\fs16 s}{\\f1\\fs20 "},
      {"@\x15n@\x16", "}{\\f1\\fs18 n}{\\f1\\fs20 "},
      {"end@", "end@"},          // a lone "@" at the end
      {"gamma@@", "gamma"},      // "@@" with nothing after it drops the pair
      {"{\\i x}", "{\\i x}"},    // RTF in a text acts as RTF
  };
  for (const Case& c : cases) EXPECT_EQ(RtfFormatMarkers(c.in, "f1"), c.out) << c.in;
}

TEST(ReportLines, KeepWithNextWrapsTheParagraphAndClosesBeforePar) {
  ResetReportState();
  Report().BodyFont = "f1";
  RtfAddLine("@\x01T@\x02", true);
  RtfAddLine("", false);
  RtfAddRule(true);
  EXPECT_EQ(Report().Buffer, "{\\keepn }{\\b\\f1\\fs20 T}{\\f1\\fs20 \r\n\\par }\r\n\\par {\\keepn " +
                                 std::string(66, '-') + "\r\n\\par }");
}

TEST(ReportTexts, FileLinesNumbersAndEscapes) {
  std::vector<std::string> texts;
  ASSERT_TRUE(ParseReportTexts("3, \"abc\"", texts));
  ASSERT_EQ(texts.size(), 4u);
  EXPECT_EQ(texts[0], "");
  EXPECT_EQ(texts[3], "abc");

  // CR LF lines, blank lines, any order, a later line replaces, inner quotes stay.
  ASSERT_TRUE(ParseReportTexts(" 5 , \"say \"hi\"\"\r\n\r\n2, \"two\"\r\n5, \"five\"\r\n", texts));
  ASSERT_EQ(texts.size(), 6u);
  EXPECT_EQ(texts[2], "two");
  EXPECT_EQ(texts[5], "five");
  ASSERT_TRUE(ParseReportTexts("1, \"say \"hi\"\"\n", texts));
  EXPECT_EQ(texts[1], "say \"hi\"");

  for (const char* bad : {"x, \"a\"", "-1, \"a\"", "no comma", "70000, \"a\"", "1,"}) {
    EXPECT_FALSE(ParseReportTexts(bad, texts)) << bad;
  }

  ResetReportState();
  Report().Texts = {"", "a\\377b\\376"};
  EXPECT_EQ(GetReportString(1), "a\xFF" "b\xFE");
  EXPECT_FALSE(Report().MissingText);
  EXPECT_EQ(GetReportString(7), "");
  EXPECT_TRUE(Report().MissingText);
}

TEST(ReportTemplate, CutBodyFontAndPlaceholders) {
  TemplateValues v;
  v.Project = "Hala {A}";
  v.Position = "Poz. 1";
  v.Date = "17.12.2026";
  v.Version = 5 * 256 + 12;
  v.TaskName = "rama";
  std::string font;
  const std::string out = PrepareTemplate(
      "{\\rtf1 $Projekt$ $Pozycja$ $Data$ $Data$ $NrWersji$ $Nazwa$ $Nazwa$ {\\f1 <_>tail", v, font);
  EXPECT_EQ(out, "{\\rtf1 Hala \\{A\\} Poz. 1 17.12.2026 $Data$ 5.12 rama rama {\\f1 ");
  EXPECT_EQ(font, "f1");

  // A value that reads like a placeholder stays as the user typed it.
  v.Project = "Hala $Pozycja$";
  v.Position = "$Nazwa$ $Data$";
  v.TaskName = "$Projekt$";
  EXPECT_EQ(PrepareTemplate("$Projekt$|$Pozycja$|$Nazwa$|$Data$<_>", v, font),
            "Hala $Pozycja$|$Nazwa$ $Data$|$Projekt$|17.12.2026");

  // Without the cut marker the whole file stays.
  EXPECT_EQ(PrepareTemplate("{\\rtf1 x {\\f12 ", v, font), "{\\rtf1 x {\\f12 ");
  EXPECT_EQ(font, "f12");
  EXPECT_EQ(VersionText(10 * 256 + 9), "10.9");
}

TEST(ReportLanguages, FilesPerLanguage) {
  EXPECT_EQ(ReportTextsPath("Arkusze", 3), "Arkusze/kv-grw.rs");
  EXPECT_EQ(ReportTemplatePath("Arkusze/", 3), "Arkusze/wydruk_g.rtf");
  EXPECT_EQ(ReportTextsPath("A", 4), "A/kv-ruw.rs");
  EXPECT_EQ(ReportTemplatePath("A", 1), "A/wydruk_e.rtf");
  for (int outside : {-1, 5}) {
    EXPECT_EQ(ReportTextsPath("A", outside), "A/kv-plw.rs");
    EXPECT_EQ(ReportTemplatePath("A", outside), "A/wydruk_p.rtf");
  }
}

TEST(ReportUserText, EscapesRtfMarkersAndForeignCharacters) {
  const std::string name = RtfUserText("HEB {200}\\@\x01 Łódź Ж");
  EXPECT_EQ(name, "HEB \\{200\\}\\\\\\'40 \\u321?\\u243?d\\u378? \\u1046?");
  // No marker survives: converting the line changes nothing.
  EXPECT_EQ(RtfFormatMarkers(name, "f1"), name);
  EXPECT_EQ(RtfVisibleLength(name), 18u);  // the control character is dropped
  EXPECT_EQ(RtfCutPad("\\{ab", 2), "\\{a");
  EXPECT_EQ(RtfCutPad("\\u1046?x", 4), "\\u1046?x  ");
}

// Every letter beyond ASCII is written as Unicode, so that a template of
// another code page (the Russian one reads bytes as Cyrillic) shows it.
TEST(ReportUserText, PolishLettersAsUnicodeEscapes) {
  EXPECT_EQ(RtfUserText("Przykłady Śnieg ąćęłńóśźż"),
            "Przyk\\u322?ady \\u346?nieg "
            "\\u261?\\u263?\\u281?\\u322?\\u324?\\u243?\\u347?\\u378?\\u380?");
  EXPECT_EQ(RtfUserText("ß€"), "\\u223?\\u8364?");
  EXPECT_EQ(RtfVisibleLength(RtfUserText("Łódź")), 4u);
}

TEST(ReportNumbers, NoNegativeZero) {
  struct Case {
    int width, decimals;
    double x;
    std::string text;
  };
  const Case cases[] = {
      {6, 1, -0.04, "   0,0"},  {6, 1, -0.0, "   0,0"},   {6, 1, -0.05, "  -0,1"},
      {9, 3, -1e-9, "    0,000"}, {7, 0, -0.4, "      0"}, {7, 2, -12.5, " -12,50"},
      {6, 1, -1e30, "-1E+30"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FloatToTextRight(c.width, c.decimals, c.x), c.text) << c.x;
    EXPECT_EQ(FloatToTextLeft(c.width, c.decimals, c.x).size(), static_cast<std::size_t>(c.width));
  }
  EXPECT_EQ(FloatToText(10, 2, -std::numeric_limits<double>::infinity()), "-INF");
  EXPECT_EQ(FloatToText(10, 2, -0.001), "0,00");
}

}  // namespace
}  // namespace framecalc::results
