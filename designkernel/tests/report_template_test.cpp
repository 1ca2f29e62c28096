/*
 * Pins down the text substitutions that fill a report template: sections such as "(*A
 * first*|*second*)", of which one part is kept, and fields such as "$W9$", which give way to a
 * value. The tests go from a single replacement at a position the caller has found to sweeps over
 * a whole text. Each call edits the string in place, so the tests check the return value together
 * with the text left behind. Missing markers and fields without an end get as much attention as
 * the normal cases.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "designkernel/report_template.h"

namespace designkernel {
namespace {

// With keep false and no second part, the section vanishes. A '<' right after "*)" or "*|*" is
// removed together with the "\par " behind it when the part before it is dropped, so no empty
// paragraph stays in the report.
TEST(ResolveTemplateBlock, KeepsOrDropsTheParts) {
  struct Case {
    const char* text;
    const char* name;
    bool keep;
    const char* result;
  };
  const Case cases[] = {
      {"(*A first*|*second*)", "(*A ", true, "first"},
      {"(*A first*|*second*)", "(*A ", false, "second"},
      {"(*A text*)", "(*A ", false, ""},
      {"(*A text*)", "(*A ", true, "text"},
      {"(*A text\\par *)<\\par next", "(*A ", false, "next"},
      {"(*A one*|*<\\par two*)", "(*A ", false, "two"},
      {"(*A one*|*<\\par two*)", "(*A ", true, "one"},
      {"(*A x*|*y*)<\\par z", "(*A ", false, "z"},
      {"(*A x*) (*B y*|*w*)", "(*A ", true, "x (*B y*|*w*)"},
      {"(*A x*) (*B y*|*w*)", "(*A ", false, " (*B y*|*w*)"},
      {"a (*B y*|*w*) b", "(*B ", false, "a w b"},
  };
  for (const Case& c : cases) {
    std::string text = c.text;
    // The position comes from the caller's own find, so one call resolves one section and leaves
    // other names, such as "(*B y*|*w*)", as they are.
    EXPECT_TRUE(ResolveTemplateBlock(text, text.find(c.name), c.keep)) << c.text;
    EXPECT_EQ(text, c.result) << c.text << " keep " << c.keep;
  }
}

TEST(ResolveTemplateBlock, CallersResolveEverySectionOfAName) {
  std::string text = "(*PolSym a*|*b*) - (*PolSym c*|*d*) - (*Inny e*)";
  int resolved = 0;
  while (ResolveTemplateBlock(text, text.find("(*PolSym "), true)) ++resolved;
  // The third find returns npos and the call answers false, which is what ends the loop. The Inny
  // section is not counted because its marker differs.
  EXPECT_EQ(resolved, 2);
  EXPECT_EQ(text, "a - c - (*Inny e*)");
}

TEST(ResolveTemplateBlock, NothingToResolve) {
  std::string text = "no sections";
  EXPECT_FALSE(ResolveTemplateBlock(text, text.find("(*A "), true));
  EXPECT_EQ(text, "no sections");

  text = "(*A";  // no blank after the marker
  EXPECT_FALSE(ResolveTemplateBlock(text, 0, true));
  EXPECT_EQ(text, "(*A");

  // no closing marker: the opening marker goes, the separator stays
  text = "x (*A one*|*two";
  // False does not mean that the text is unchanged here: the four characters "(*A " are already
  // gone. A caller that loops until false therefore still stops on a broken section.
  EXPECT_FALSE(ResolveTemplateBlock(text, text.find("(*A "), false));
  EXPECT_EQ(text, "x one*|*two");
}

TEST(ResolveTemplateBlock, ALessThanWithNoParagraphMarkAfterItIsIgnored) {
  std::string text = "(*A gone*)<rest";
  // Without "\par " behind it, the '<' alone is removed and the text after it stays whole.
  EXPECT_TRUE(ResolveTemplateBlock(text, 0, false));
  EXPECT_EQ(text, "rest");

  text = "(*A one*|*<two*)";
  EXPECT_TRUE(ResolveTemplateBlock(text, 0, false));
  EXPECT_EQ(text, "two");
}

TEST(ReplaceField, ReplacesOrDeletesOneField) {
  std::string text = "a $lo$ b";
  EXPECT_TRUE(ReplaceField(text, text.find("$lo$"), "25"));
  EXPECT_EQ(text, "a 25 b");

  text = "a $lo$ b";
  // nullopt deletes the field only. The blanks on both sides stay, which gives the two blanks in
  // "a  b".
  EXPECT_TRUE(ReplaceField(text, text.find("$lo$"), std::nullopt));
  EXPECT_EQ(text, "a  b");

  text = "a b";
  EXPECT_FALSE(ReplaceField(text, text.find("$lo$"), "25"));
  EXPECT_EQ(text, "a b");
}

TEST(ReplaceField, AFieldWithNoClosingDollarStaysUnchanged) {
  std::string text = "cost $lo and more";
  EXPECT_FALSE(ReplaceField(text, text.find('$'), "25"));
  EXPECT_EQ(text, "cost $lo and more");
  // The name passed here has no closing '$' either, so it is found but cannot be replaced. The
  // sweep has to end at that point instead of finding the same place again.
  ReplaceAllFields(text, "$lo", "25");
  EXPECT_EQ(text, "cost $lo and more");
}

TEST(ReplaceAllFields, EveryOccurrenceAndLongValuesGrowTheText) {
  std::string text = "$NN$/$NN$";
  ReplaceAllFields(text, "$NN$", "12,5");
  EXPECT_EQ(text, "12,5/12,5");

  // far more than the old fixed buffer: nothing is cut
  const std::string big(300000, 'x');
  text = "<$Rysunek$>";
  ReplaceAllFields(text, "$Rysunek$", big);
  // The 2 counts the brackets around the field. Together with the checks of both ends it shows
  // that the value went in whole and nothing behind it was lost.
  EXPECT_EQ(text.size(), big.size() + 2);
  EXPECT_EQ(text.front(), '<');
  EXPECT_EQ(text.back(), '>');
}

TEST(ReplaceAllFields, AValueHoldingItsOwnFieldIsNotReplacedAgain) {
  std::string text = "$A$ and $A$";
  // The search has to go on behind the inserted value. Starting again at the front would find
  // "$A$" inside "[$A$]" and not come to an end.
  ReplaceAllFields(text, "$A$", "[$A$]");
  EXPECT_EQ(text, "[$A$] and [$A$]");
}

}  // namespace
}  // namespace designkernel

namespace designkernel {
namespace {

TEST(ReplaceFieldAt, ReplacesTheWholeFieldOrNothing) {
  struct Case {
    const char* text;
    std::size_t at;
    const char* value;
    bool replaced;
    const char* result;
  };
  const Case cases[] = {
      {"a $W9$ b", 2, "0,5", true, "a 0,5 b"},
      {"a $W9$ b", 2, "", true, "a  b"},
      {"$2.1$2.1.1$", 0, "x", true, "x2.1.1$"},  // the field ends at the next '$'
      {"a $W9 b", 2, "x", false, "a $W9 b"},
      {"a $W9$ b", std::string::npos, "x", false, "a $W9$ b"},
  };
  for (const Case& c : cases) {
    std::string text = c.text;
    // An npos position is accepted and answers false, so a caller can pass the result of find
    // unchecked. An empty value still counts as a replacement.
    EXPECT_EQ(ReplaceFieldAt(text, c.at, c.value), c.replaced) << c.text;
    EXPECT_EQ(text, c.result) << c.text;
  }
}

// Markers are resolved in list order, and a section ends at the first "*)" after its marker, so
// nesting depends on that order. With Out first, "(*Out a (*In b*) c*)" becomes "a (*In b c*)",
// and dropping In then leaves "a ". With In first, both sections come out as they were nested.
TEST(TemplateSections, SweepsInThePagesOrder) {
  struct Case {
    const char* what;
    const char* text;
    std::vector<TemplateMarker> markers;
    const char* result;
  };
  const Case cases[] = {
      {"two occurrences, both dropped", "(*A x*)1(*A y*)2", {{"(*A ", false}}, "12"},
      {"inner marker first in the order", "(*Out a (*In b*) c*)", {{"(*In ", false}, {"(*Out ", true}}, "a  c"},
      {"inner marker later: the outer section ends at the inner end", "(*Out a (*In b*) c*)",
       {{"(*Out ", true}, {"(*In ", false}}, "a "},
      {"a marker without end keeps its body; the others are resolved", "(*B y*) (*A x",
       {{"(*A ", false}, {"(*B ", false}}, " x"},
      {"a marker the page does not list stays", "(*A x*)(*C y*|*z*)", {{"(*A ", true}}, "x(*C y*|*z*)"},
      {"a marker is found with its blank", "(*MxMy a*)(*Mx b*)", {{"(*Mx ", false}}, "(*MxMy a*)"},
      {"a dropped '<' with no paragraph mark after it ends at its own end", "k (*A x*)< tail", {{"(*A ", false}},
       "k  tail"},
  };
  for (const Case& c : cases) {
    std::string text = c.text;
    ResolveTemplateSections(text, c.markers);
    EXPECT_EQ(text, c.result) << c.what;
  }
}

TEST(TemplateFields, OneForwardPassThatNeverSearchesAValue) {
  int made = 0;
  // The second value holds the names of two fields on purpose: both must come out as plain text.
  const std::vector<TemplateField> fields = {
      {"$W9$", [&] { return ++made, std::string("0,5"); }},
      {"$0.2$", [] { return std::string("I $0.2$ $W9$"); }},
      {"$2.1$", [] { return std::string("A"); }},
  };
  std::string text = "$W9$ $W9$ $0.2$ $2.1.1$ $2.1$ $x$W9$ $Nieznane$";
  // The five are three times $W9$, once $0.2$ and once $2.1$. "$2.1.1$" is not taken for "$2.1$",
  // and in "$x$W9$" the '$' that ends the unknown "$x$" still opens "$W9$".
  EXPECT_EQ(ReplaceTemplateFields(text, fields), 5);
  EXPECT_EQ(text, "0,5 0,5 I $0.2$ $W9$ $2.1.1$ A $x0,5 $Nieznane$");
  EXPECT_EQ(made, 1);  // every occurrence gets the one value
}

}  // namespace
}  // namespace designkernel
