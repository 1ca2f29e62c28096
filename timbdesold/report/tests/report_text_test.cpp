#include "timbdesold/report/report_text.h"

#include <gtest/gtest.h>

namespace timbdesold::report {
namespace {

TEST(TimberReportBlocks, KeepsOrDropsEveryOccurrence) {
  struct Case {
    const char* text;
    const char* name;
    bool keep;
    const char* expected;
  };
  const Case cases[] = {
      {"a(*X one*|*two*)b", "X", true, "aoneb"},
      {"a(*X one*|*two*)b", "X", false, "atwob"},
      {"a(*X only*)b", "X", false, "ab"},
      {"a(*X only*)b", "X", true, "aonlyb"},
      // Every occurrence, names holding '=' and '<'.
      {"(*KlWilg=1 p*|*q*)-(*KlWilg=1 r*|*s*)", "KlWilg=1", false, "q-s"},
      {"(*Not<6 x*|*y*)", "Not<6", true, "x"},
      // A longer name that starts like the asked one is another block.
      {"(*Ab 1*)(*A 2*)", "A", false, "(*Ab 1*)"},
      // '<' carries a dropped first part on through the next paragraph.
      {"(*X drop*|*<keep\\par rest*)", "X", false, "rest"},
      {"(*X one*|*<two\\par *)z", "X", true, "onez"},
      {"(*X gone*)<tail\\par after", "X", false, "after"},
      // A missing name changes nothing; an unclosed block ends the pass.
      {"plain text", "X", true, "plain text"},
  };
  for (const Case& c : cases) {
    std::string text = c.text;
    ResolveBlocks(text, c.name, c.keep);
    EXPECT_EQ(text, c.expected) << c.text << " keep " << c.keep;
  }
  std::string unclosed = "(*X never closed";
  ResolveBlocks(unclosed, "X", true);  // returns instead of looping
  EXPECT_EQ(unclosed.find("(*X "), std::string::npos);
}

TEST(TimberReportFields, EveryOccurrenceInOneForwardPass) {
  struct Case {
    const char* text;
    const char* field;
    const char* value;
    const char* expected;
  };
  const Case cases[] = {
      {"$a$ and $a$ and $a$", "$a$", "1", "1 and 1 and 1"},
      {"$a$ stays", "$b$", "1", "$a$ stays"},
      {"$a$", "$a$", "", ""},
      // The value holds the field: filled once, not again and again.
      {"[$Nazwa$]", "$Nazwa$", "x $Nazwa$ y", "[x $Nazwa$ y]"},
      // A field written without its closing '$' runs to the next one.
      {"{$W19_ x$}", "$W19_", "P", "{P}"},
  };
  for (const Case& c : cases) {
    std::string text = c.text;
    ReplaceFields(text, c.field, c.value);
    EXPECT_EQ(text, c.expected) << c.text;
  }
}

TEST(TimberReportFields, EscapesForRtf) {
  std::string text = "Zadanie: $Nazwa$\\par";
  ReplaceUserField(text, "$Nazwa$", "Hala {A}\\B $Nazwa$ ł");
  EXPECT_EQ(text, "Zadanie: Hala \\{A\\}\\\\B $Nazwa$ \\u322?\\par");
}

TEST(TimberReportNumbers, CommaAndTermRounding) {
  EXPECT_EQ(Num(8, 1, 1234.5), "1234,5");
  EXPECT_EQ(Num(12, 3, -2.5), "-2,500");
  EXPECT_EQ(Num(9, 0, 663.2), "663");
  // What rounds to zero carries no sign: a point a hair past the bar's end
  // lies 0,000 m from it, never -0,000.
  for (const double tiny : {-1e-9, -0.0004, -0.0, 0.0}) EXPECT_EQ(Num(8, 3, tiny), Num(8, 3, 0.0)) << tiny;
  EXPECT_EQ(Num(8, 3, 0.0), "0,000");
  EXPECT_EQ(Num(8, 3, -0.0006), "-0,001");
  EXPECT_EQ(Num(8, 0, -0.4), "0");
  struct Case {
    double value;
    int digits;
    bool shown;
  };
  const Case cases[] = {{0.0004, 3, false}, {0.0006, 3, true}, {-0.0006, 3, true}, {0.04, 1, false},
                        {0.06, 1, true},    {0.0, 3, false},   {0.4, 0, false},     {0.6, 0, true}};
  for (const Case& c : cases) EXPECT_EQ(TermShown(c.value, c.digits), c.shown) << c.value << " " << c.digits;
}

}  // namespace
}  // namespace timbdesold::report
