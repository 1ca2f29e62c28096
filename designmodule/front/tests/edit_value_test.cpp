/*
 * Checks the edit boxes' results field by field, with an old value that none of the bad texts
 * contains, so a fallback to it shows.
 */
#include "designmodule/front/edit_value.h"

#include <gtest/gtest.h>

namespace designmodule {
namespace {

TEST(DesignEditText, NoNumberIsAFormatErrorAndOutOfRangeARangeWarning) {
  struct Case {
    const char* Text;
    bool Ok;
    double Value;
    const char* Message;
    bool BadFormat;
  };
  // The comma is the decimal separator, and "1,2x" must fail as a whole instead of passing as 1.2.
  const Case reals[] = {
      {"2,5", true, 2.5, "", false},
      {"abc", false, 7, "Zły format liczby: 'abc'", true},
      {"1,2x", false, 7, "Zły format liczby: '1,2x'", true},
      {"-1", false, 7, "Wartość poza zakresem <0;∞)", false},
  };
  for (const Case& c : reals) {
    // 1e300 equals kNoUpperBound, so the range message ends in ∞; the 100 used further down gives
    // a closed range.
    const TEditCheck r = CheckEditText(c.Text, 0, 1e300, 7);
    EXPECT_EQ(r.Ok, c.Ok) << c.Text;
    EXPECT_EQ(r.Value, c.Value) << c.Text;
    EXPECT_EQ(r.Message, c.Message) << c.Text;
    EXPECT_EQ(r.BadFormat, c.BadFormat) << c.Text;
  }
  // An empty box bounded below only, and one bounded on both sides.
  EXPECT_EQ(CheckEditText("", 0.1, 1e300, 2).Message, "Wartość poza zakresem <0,1;∞)");
  EXPECT_EQ(CheckEditText("", 0.1, 1e300, 2).Value, 2);
  EXPECT_EQ(CheckEditText("200", 0.1, 100, 2).Message, "Wartość poza zakresem <0,1;100>");
  const TEditCheck word = CheckIntEditText("abc", 1, 1000000, 3);
  EXPECT_FALSE(word.Ok);
  EXPECT_EQ(word.Value, 3);
  EXPECT_EQ(word.Message, "Zły format liczby całkowitej: 'abc'");
  EXPECT_TRUE(word.BadFormat);
  // 0 parses but lies below 1: a range failure, so BadFormat stays false.
  const TEditCheck zero = CheckIntEditText("0", 1, 1000000, 3);
  EXPECT_EQ(zero.Message, "Wartość poza zakresem <1;1000000>");
  EXPECT_FALSE(zero.BadFormat);
}

}  // namespace
}  // namespace designmodule
