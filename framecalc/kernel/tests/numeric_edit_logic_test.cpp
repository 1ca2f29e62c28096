/*
 * Drives the parsing, formatting and exit rules of the numeric edit boxes from tables of typed
 * texts, without a window: FakeBox takes the place of the control and MessageBoxRecorder collects
 * the messages. The first tests check conversion in both directions by itself. The exit tests then
 * call Exit, which reads the box, brings the number within the limits, rewrites the text and, on a
 * mistake, shows one message and takes the focus back. Either decimal sign is read, but formatted
 * text uses the comma.
 */
#include "framecalc/kernel/numeric_edit_logic.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "framecalc/kernel/message_box.h"
#include "framecalc/kernel/program.h"
#include "framecalc/kernel/testing/message_box_recorder.h"
#include "framecalc/kernel/testing/non_finite.h"

namespace framecalc::kernel {
namespace {

TEST(NumericEditTextTest, RealTexts) {
  struct Case {
    const char* text;
    double value;
  };
  // An empty text counts as 0, and blanks may stand on both sides. Digits may be missing before or
  // after the decimal sign, and INF is taken in any letter case.
  for (const Case& c : std::vector<Case>{
           {"", 0},
           {"2.5", 2.5},
           {"2,5", 2.5},
           {"1,5", 1.5},
           {"-,5", -0.5},
           {"5,", 5},
           {"+7", 7},
           {"  3 ", 3},
           {"1E30", 1e30},
           {"1e-3", 0.001},
           {"2,5E+2", 250},
           {"inf", testing::kInf},
           {"INF", testing::kInf},
           {"-Inf", -testing::kInf},
       }) {
    EXPECT_EQ(ParseFloatEditText(c.text), c.value) << c.text;
  }
  // A decimal sign needs a digit on at least one side, an exponent needs digits, and INF takes a
  // minus but no plus. A number too large for a double, such as 1e999, is refused rather than
  // turned into infinity.
  for (const char* bad : {"x", "1,5,2", "1.5,2", ",", "-", "1E", "1E+", "--1", "1 000", "INF1", "+INF", "1e999", "½"}) {
    try {
      ParseFloatEditText(bad);
      ADD_FAILURE() << bad << " converted";
    } catch (const NumberConversionError& e) {
      EXPECT_EQ(std::string(e.what()), "Zły format liczby: '" + std::string(bad) + "'");
    }
  }
  // only the first 255 characters count
  const std::string longText = "1" + std::string(254, '0') + "x";
  // The 1 and its 254 zeros fill the 255 characters exactly, so the x that would spoil the number
  // is cut off.
  EXPECT_EQ(ParseFloatEditText(longText), 1e254);
}

TEST(NumericEditTextTest, WholeNumberTexts) {
  struct Case {
    const char* text;
    std::int32_t value;
  };
  // The lowest value is written as -2147483647 - 1 because 2147483648 does not fit a 32-bit int
  // before the minus is applied.
  for (const Case& c : std::vector<Case>{
           {"12", 12}, {"-3", -3}, {"+4", 4}, {" 7", 7}, {"007", 7}, {"2147483647", 2147483647},
           {"-2147483648", -2147483647 - 1},
       }) {
    EXPECT_EQ(ParseIntEditText(c.text), c.value) << c.text;
  }
  // Stricter than the real-number parser: an empty text and a trailing blank are refused, and so
  // is a number one past either 32-bit limit.
  for (const char* bad : {"", "x", "1.5", "1,0", "7 ", "-", "2147483648", "-2147483649", "1e3"}) {
    try {
      ParseIntEditText(bad);
      ADD_FAILURE() << bad << " converted";
    } catch (const NumberConversionError& e) {
      EXPECT_EQ(std::string(e.what()), "Zły format liczby całkowitej: '" + std::string(bad) + "'");
    }
  }
}

TEST(NumericEditTextTest, FormattedValues) {
  struct Case {
    double x;
    int precision;
    int digits;
    const char* text;
  };
  // With digits at -1 the text drops trailing zeros and turns to an exponent for very large or
  // small numbers. A positive count fixes the decimals, so 2 with 3 digits gives 2,000.
  for (const Case& c : std::vector<Case>{
           {0, 10, -1, "0"},
           {2.5, 10, -1, "2,5"},
           {-0.125, 10, -1, "-0,125"},
           {1e30, 10, -1, "1E30"},
           {1e-5, 10, -1, "1E-5"},
           {123456789012345678.0, 10, -1, "1,23456789012346E17"},
           {testing::kInf, 10, -1, "INF"},
           {3.14159, 10, 2, "3,14"},
           {2, 10, 3, "2,000"},
           {-2.005, 10, 1, "-2,0"},
       }) {
    EXPECT_EQ(FloatEditText(c.x, c.precision, c.digits), c.text) << c.x << " " << c.digits;
  }
  EXPECT_EQ(FloatRangeMessage(0, 1e30), "Wartość poza zakresem <0;1E30>");
  EXPECT_EQ(FloatRangeMessage(-0.5, 2.25), "Wartość poza zakresem <-0,5;2,25>");
  EXPECT_EQ(IntRangeMessage(1, 10), "Wartość poza zakresem <1;10>");
  // The result is true only when the flag is set and the text is empty; a typed 0 counts as
  // content.
  EXPECT_TRUE(ShowsCream(true, ""));
  EXPECT_FALSE(ShowsCream(true, "0"));
  EXPECT_FALSE(ShowsCream(false, ""));
}

struct FakeBox : NumericEditBox {
  std::string EditText() const override { return text; }
  void SetEditText(const std::string& t) override {
    text = t;
    ++writes;
  }
  void FocusEdit() override { ++focused; }
  std::string text;
  int writes = 0;
  int focused = 0;
};

class NumericEditExitTest : public ::testing::Test {
 protected:

  testing::MessageBoxRecorder recorder_;
  // Refers to the list inside recorder_, so it must be declared after it.
  std::vector<testing::RecordedBox>& boxes_ = recorder_.Boxes();
};

// One exit: the text typed, the text left, the message shown (empty: none)
// with its icon, and whether the box took the focus back.
struct ExitCase {
  const char* typed;
  const char* shown;
  const char* message;
  unsigned icon;
  bool focus;
};

TEST_F(NumericEditExitTest, RealBox) {
  struct Case {
    double min, max;
    int digits;
    bool nieokreslony;
    ExitCase exit;
  };
  // Numbers outside the limits go to the nearer one: with <0;1E30>, INF leaves 1E30 and -INF
  // leaves 0. An empty box becomes 0, or stays empty under Nieokreslony if 0 is within the limits.
  // A text that is no number is replaced by 0, raised to the minimum where that is higher: 5 for
  // <5;10>, 0 for <-5;10>.
  const std::vector<Case> cases = {
      {0, 1e30, -1, false, {"2.5", "2,5", "", 0, false}},
      {0, 1e30, -1, false, {"2,50", "2,5", "", 0, false}},
      {0, 1e30, -1, false, {"", "0", "", 0, false}},
      {0, 1e30, -1, true, {"", "", "", 0, false}},
      {0, 1e30, -1, true, {"1.0", "1", "", 0, false}},
      {0, 1e30, 2, false, {"3.14159", "3,14", "", 0, false}},
      {0, 1e30, -1, false, {"INF", "1E30", "Wartość poza zakresem <0;1E30>", kMbIconWarning, true}},
      {0, 1e30, -1, false, {"-INF", "0", "Wartość poza zakresem <0;1E30>", kMbIconWarning, true}},
      {0, 1e30, -1, false, {"-1", "0", "Wartość poza zakresem <0;1E30>", kMbIconWarning, true}},
      {-2.5, 2.5, -1, false, {"3", "2,5", "Wartość poza zakresem <-2,5;2,5>", kMbIconWarning, true}},
      {-2.5, 2.5, 1, false, {"-3", "-2,5", "Wartość poza zakresem <-2,5;2,5>", kMbIconWarning, true}},
      // an empty box that may stay empty is still checked as 0
      {1, 10, -1, true, {"", "1", "Wartość poza zakresem <1;10>", kMbIconWarning, true}},
      // a text that is no number: the box is reset, the error shown, no range check
      {5, 10, -1, false, {"x", "5", "Zły format liczby: 'x'", kMbIconError, true}},
      {-5, 10, -1, false, {"1,2,3", "0", "Zły format liczby: '1,2,3'", kMbIconError, true}},
  };
  for (const Case& c : cases) {
    FloatEditLogic logic;
    logic.MinValue = c.min;
    logic.MaxValue = c.max;
    logic.LDigits = c.digits;
    logic.Nieokreslony = c.nieokreslony;
    FakeBox box;
    box.text = c.exit.typed;
    // The recorder serves the whole loop, so messages of earlier cases must go before the count of
    // one can hold.
    boxes_.clear();
    logic.Exit(box);
    const std::string what = std::string("typed \"") + c.exit.typed + "\"";
    EXPECT_EQ(box.text, c.exit.shown) << what;
    EXPECT_EQ(box.focused > 0, c.exit.focus) << what;
    // An empty message in the table means that no box may appear at all.
    if (*c.exit.message == '\0') {
      EXPECT_TRUE(boxes_.empty()) << what;
    } else {
      ASSERT_EQ(boxes_.size(), 1u) << what;
      EXPECT_EQ(boxes_[0].caption, Program().ApplicationTitle);
      EXPECT_EQ(boxes_[0].text, c.exit.message) << what;
      EXPECT_EQ(boxes_[0].flags, kMbOk | c.exit.icon) << what;
    }
  }
}

TEST_F(NumericEditExitTest, WholeNumberBox) {
  struct Case {
    std::int32_t min, max;
    bool nieokreslony;
    ExitCase exit;
  };
  // Exit accepts an empty box although ParseIntEditText refuses an empty text: it gives 0, or
  // stays empty under Nieokreslony. A number beyond 32 bits, such as 99999999999, is reported as a
  // format error and reset, not brought to the maximum.
  const std::vector<Case> cases = {
      {1, 10, false, {"7", "7", "", 0, false}},
      {1, 10, false, {"007", "7", "", 0, false}},
      {1, 10, false, {"12", "10", "Wartość poza zakresem <1;10>", kMbIconWarning, true}},
      {1, 10, false, {"-3", "1", "Wartość poza zakresem <1;10>", kMbIconWarning, true}},
      {1, 10, false, {"x", "1", "Zły format liczby całkowitej: 'x'", kMbIconError, true}},
      {-4, 10, false, {"2.5", "0", "Zły format liczby całkowitej: '2.5'", kMbIconError, true}},
      {0, 2147483647, false, {"", "0", "", 0, false}},
      {0, 2147483647, true, {"", "", "", 0, false}},
      {0, 2147483647, false, {"99999999999", "0", "Zły format liczby całkowitej: '99999999999'", kMbIconError, true}},
  };
  for (const Case& c : cases) {
    IntEditLogic logic;
    logic.MinValue = c.min;
    logic.MaxValue = c.max;
    logic.Nieokreslony = c.nieokreslony;
    FakeBox box;
    box.text = c.exit.typed;
    boxes_.clear();
    logic.Exit(box);
    const std::string what = std::string("typed \"") + c.exit.typed + "\"";
    EXPECT_EQ(box.text, c.exit.shown) << what;
    EXPECT_EQ(box.focused > 0, c.exit.focus) << what;
    if (*c.exit.message == '\0') {
      EXPECT_TRUE(boxes_.empty()) << what;
    } else {
      ASSERT_EQ(boxes_.size(), 1u) << what;
      EXPECT_EQ(boxes_[0].text, c.exit.message) << what;
      EXPECT_EQ(boxes_[0].flags, kMbOk | c.exit.icon) << what;
    }
  }
}

TEST_F(NumericEditExitTest, ReadingABadTextResetsTheBoxAndThrows) {
  FloatEditLogic real;
  real.MinValue = 0.5;
  FakeBox box;
  box.text = "abc";
  // The box is reset before the exception leaves, so the second read below succeeds with 0.5, the
  // minimum.
  EXPECT_THROW(real.Liczba(box), NumberConversionError);
  EXPECT_EQ(box.text, "0,5");
  EXPECT_EQ(box.focused, 1);
  EXPECT_EQ(real.Liczba(box), 0.5);
  EXPECT_TRUE(boxes_.empty());  // reading alone shows nothing

  IntEditLogic whole;
  whole.MinValue = -1;
  box.text = "1-";
  EXPECT_THROW(whole.Liczba(box), NumberConversionError);
  // The minimum of -1 lies below 0, so the reset gives 0 and not the minimum.
  EXPECT_EQ(box.text, "0");
  EXPECT_EQ(whole.Liczba(box), 0);
}

}  // namespace
}  // namespace framecalc::kernel
