/*
 * Checks number texts with a decimal comma in both directions: writing doubles to a width, to a
 * precision or in exponent form, and reading such texts back. The tables pair inputs with the
 * exact text expected. Two tests close the loop by parsing what the writers made, one with random
 * values from a fixed seed and one with chosen values. Infinities are written as INF and -INF,
 * which ParseFloatText reads back, while NAN reads as 0.
 */
#include "framecalc/kernel/float_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <utility>

#include "framecalc/kernel/testing/non_finite.h"

namespace framecalc::kernel {
namespace {

// Width limits the fixed text; decimals of -1 ask for the exponent form at once.
struct WidthCase {
  int width;
  int decimals;
  double x;
  const char* text;
};

// The width is checked after rounding: 99.999 with two decimals becomes 100,00, six characters for
// a width of 5, so 1E+02 is written. The exponent form takes as many fraction digits as the width
// allows, and even its shortest text may be wider: 12345.678 in width 4 gives five characters.
TEST(FloatToTextTest, FixedThenExponentByWidth) {
  const WidthCase cases[] = {
      {8, 2, 12.5, "12,50"},
      {10, -1, 1234.5, "1,2345E+03"},
      {4, 2, 12345.678, "1E+04"},  // every text with a fraction is too wide
      {10, 3, -0.5, "-0,500"},
      {11, -1, -1234.5, "-1,2345E+03"},
      {8, 0, 2.5, "3"},         // halves away from zero
      {8, 2, 0.125, "0,13"},    // an exact half
      {8, 2, 2.675, "2,67"},    // just below the half in binary
      {8, 1, 9.96, "10,0"},     // carry into a new digit
      {8, 2, -0.0, "0,00"},
      {8, 2, -0.001, "-0,00"},  // a negative value keeps its sign
      {5, 2, 99.999, "1E+02"},  // fixed 100,00 too wide
      {10, -1, 0.0, "0,0000E+00"},
      {10, -1, 1.5e-7, "1,5000E-07"},
      {10, -1, 9.99996, "1,0000E+01"},
      {10, -1, 1e100, "1E+100"},  // a three-digit exponent leaves no room for the fraction
      {12, 2, 1e20, "1,000000E+20"},
      {6, -1, 15000, "1E+04"},  // cut, not rounded
      {7, -1, -15000, "-1E+04"},
      {8, -1, -15000, "-1,5E+04"},
      {9, -1, -15000, "-1,50E+04"},
      {3, 0, 7, "7"},
      {8, 2, testing::kInf, "INF"},
      {8, 2, -testing::kInf, "-INF"},
      {8, -1, testing::kNan, "NAN"},
  };
  for (const WidthCase& c : cases) {
    EXPECT_EQ(FloatToText(c.width, c.decimals, c.x), c.text) << c.width << " " << c.decimals << " " << c.x;
  }
}

TEST(FloatToTextTest, WithoutNegativeZeroDropsOnlyASignOfNothing) {
  EXPECT_EQ(WithoutNegativeZero(FloatToText(8, 2, -0.001)), "0,00");
  EXPECT_EQ(WithoutNegativeZero(FloatToText(8, 0, -0.4)), "0");
  // The value rounds to -0,01, which has a digit other than 0, so the sign stays.
  EXPECT_EQ(WithoutNegativeZero(FloatToText(8, 2, -0.005)), "-0,01");
  EXPECT_EQ(WithoutNegativeZero("-0,00E+00"), "-0,00E+00");  // not a fixed text: left alone
  EXPECT_EQ(WithoutNegativeZero("-"), "-");
  EXPECT_EQ(WithoutNegativeZero("-10,00"), "-10,00");
}

TEST(FloatToTextTest, WithoutNegativeZerosDropsTheSignOfEveryZeroWord) {
  const std::pair<const char*, const char*> cases[] = {
      {"-0,000", "0,000"},
      {"    -0,000", "     0,000"},  // a padded column keeps its width
      {"Mx:\t-0,00\tkNm", "Mx:\t0,00\tkNm"},
      {"1\t-0,000\t-0,001", "1\t0,000\t-0,001"},
      {"Rx = -0 kN", "Rx =  0 kN"},
      {"-0,00\r\n-0,5", "0,00\r\n-0,5"},
      {"-0,001", "-0,001"},
      {"(-0,00)", "(-0,00)"},
      {"-0,0E+00", "-0,0E+00"},
      {"a-0,00", "a-0,00"},
      {"-,00", "-,00"},
      {"-", "-"},
      {"", ""},
  };
  // After a blank the minus becomes a blank, so "Rx = -0 kN" keeps its ten characters; at the
  // start of the text or after a tab or line end it is dropped. A zero with a bracket, letter or
  // exponent attached is left alone.
  for (const auto& [text, shown] : cases) EXPECT_EQ(WithoutNegativeZeros(text), shown) << text;
}

TEST(FloatToTextTest, ExponentFormFillsTheWidthExactly) {
  // Rounding carries and the digit count must keep the text exactly W wide
  // and within half a unit of the last digit shown.
  std::mt19937_64 rng(12345);
  std::uniform_real_distribution<double> mantissa(1.0, 10.0);
  // Exponents stop at 98 so that a mantissa rounded up to 10 still has a two-digit exponent.
  std::uniform_int_distribution<int> exponent(-98, 98);
  for (int i = 0; i < 2000; ++i) {
    const double x = (i % 2 ? -1 : 1) * mantissa(rng) * std::pow(10.0, exponent(rng));
    for (int width = 9; width <= 20; ++width) {
      const std::string text = FloatToText(width, -1, x);
      ASSERT_EQ(static_cast<int>(text.size()), width) << text;
      // Six characters go to the first digit, the comma and the four of the exponent, one more to
      // a minus: width 9 leaves 3 fraction digits for a positive value and 2 for a negative one.
      const int fraction = std::min(width - 6 - (x < 0 ? 1 : 0), 14);
      // The mantissa is at least 1, so half a unit of its last digit also bounds the relative
      // error; 1e-15 covers rounding in the arithmetic itself.
      EXPECT_NEAR(ParseFloatText(text) / x, 1.0, 0.5 * std::pow(10.0, -fraction) + 1e-15) << text;
    }
  }
}

TEST(FloatToTextTest, AutoAndPadding) {
  // Non-zero values below 1 in size take the exponent form and fill the width; zero and -1 keep
  // two decimals.
  EXPECT_EQ(FloatToTextAuto(10, 2, 0.5), "5,0000E-01");
  EXPECT_EQ(FloatToTextAuto(10, 2, -0.25), "-2,500E-01");
  EXPECT_EQ(FloatToTextAuto(10, 2, 1.5), "1,50");
  EXPECT_EQ(FloatToTextAuto(10, 2, 0.0), "0,00");
  EXPECT_EQ(FloatToTextAuto(10, 2, -1.0), "-1,00");
  EXPECT_EQ(FloatToTextRight(8, 2, 1.5), "    1,50");
  EXPECT_EQ(FloatToTextLeft(8, 2, 1.5), "1,50    ");
  EXPECT_EQ(FloatToTextLeft(3, 2, 12.5), "1E+01");  // longer texts are not cut
  EXPECT_EQ(FloatToTextRight(3, 2, 12.5), "1E+01");
}

TEST(FloatToTextTest, TextStaysShort) {
  // With two decimals 1e300 needs 304 characters and would fit 400, yet the text ends at 100.
  EXPECT_EQ(FloatToText(400, 2, 1e300).size(), 100u);
}

// One record for three tests: precision counts significant digits, while digits means decimals for
// FormatFixed and the least number of exponent digits for the other two.
struct FormatCase {
  double x;
  int precision;
  int digits;
  const char* text;
};

TEST(FloatFormatTest, General) {
  const FormatCase cases[] = {
      {0.1, 15, 0, "0,1"},
      {1.0 / 3, 15, 0, "0,333333333333333"},
      {2.0 / 3, 15, 0, "0,666666666666667"},
      {-1234.5, 15, 0, "-1234,5"},
      {1e14, 15, 0, "100000000000000"},
      {1e15, 15, 0, "1E15"},
      {123456789012345678.0, 15, 0, "1,23456789012346E17"},
      {0.0001, 15, 0, "0,0001"},
      {0.00001, 15, 0, "1E-5"},
      {1.5e-7, 15, 0, "1,5E-7"},
      {1e30, 15, 0, "1E30"},
      {1e-5, 15, 2, "1E-05"},
      {0.0, 15, 0, "0"},
      {-0.0, 15, 0, "0"},
      {1234.5, 3, 0, "1,23E3"},
      {999.6, 3, 0, "1E3"},
      {0.5, 3, 0, "0,5"},
      {100, 3, 0, "100"},
      {testing::kInf, 15, 0, "INF"},
      {-testing::kInf, 15, 0, "-INF"},
      {testing::kNan, 15, 0, "NAN"},
  };
  // Rounding comes before the choice of form: 999.6 at precision 3 becomes 1000, whose four digits
  // no longer fit, so 1E3 is written.
  for (const FormatCase& c : cases) EXPECT_EQ(FormatGeneral(c.x, c.precision, c.digits), c.text) << c.x;
}

TEST(FloatFormatTest, Fixed) {
  const FormatCase cases[] = {
      {1234.5, 15, 2, "1234,50"},
      {-0.001, 15, 2, "0,00"},  // no sign on a zero
      {0.005, 15, 2, "0,01"},
      {-2.5, 15, 0, "-3"},
      {12345.678, 6, 2, "12345,70"},  // digits past the precision are zeros
      {12345.678, 7, 2, "12345,68"},
      {1e20, 15, 2, "1E20"},
      {1234567, 4, 2, "1,235E6"},
      {0.0, 15, 3, "0,000"},
      {testing::kInf, 15, 2, "INF"},
  };
  // A value with more integer digits than the precision leaves the fixed form: 1234567 at
  // precision 4 gives 1,235E6.
  for (const FormatCase& c : cases) EXPECT_EQ(FormatFixed(c.x, c.precision, c.digits), c.text) << c.x;
}

TEST(FloatFormatTest, Exponent) {
  const FormatCase cases[] = {
      {1234.5, 5, 2, "1,2345E+03"},
      {1234.5, 3, 2, "1,23E+03"},
      {1234.5, 5, 0, "1,2345E+3"},
      {0.0, 4, 2, "0,000E+00"},
      {-0.00012, 2, 3, "-1,2E-004"},
      {12345, 1, 2, "1E+04"},
      {9.96, 2, 1, "1,0E+1"},
      {1e-300, 3, 9, "1,00E-0300"},  // at most four exponent digits asked
      {-testing::kInf, 5, 2, "-INF"},
  };
  for (const FormatCase& c : cases) EXPECT_EQ(FormatExponent(c.x, c.precision, c.digits), c.text) << c.x;
}

struct WidthFormatCase {
  int width;
  int decimals;
  bool significant;
  double x;
  const char* text;
};

TEST(FormatFloatWidthTest, Cases) {
  const WidthFormatCase cases[] = {
      // Fixed decimals.
      {10, 2, false, 3.14159, "3,14"},
      {10, 2, false, 1e20, "1E20"},
      {10, 2, false, 123456789012.0, "1,235E11"},  // precision 4 after the E text
      {6, 2, false, 123456.0, "1,2E+05"},         // wider than 6: exponent, precision 2
      // Significant digits.
      {10, -3, true, 3.14159, "3,14"},
      {10, -3, true, 12345.6, "12346"},
      {10, -2, true, 1234.5, "1234"},  // rounded to the even neighbour
      {10, -2, true, 1235.5, "1236"},
      {10, -3, true, 1e-11, "0"},
      {10, -3, true, -1e-11, "0"},
      {10, -3, true, 0.000123456, "0,000123"},
      {6, -3, true, 0.000123456, "1,2E-004"},
      {8, -3, true, 2.5, "2,5"},
      {12, -3, true, 1e30, "1,0000000E+030"},
      {10, -3, true, -98765.4, "-98765"},
      // At most so many decimals.
      {10, -3, false, 2.5, "2,5"},
      {10, -3, false, 12, "12"},
      {10, -3, false, 3.14159, "3,142"},
      {10, -3, false, 123456, "123456,000"},
      {8, -3, false, 123456, "1,235E+005"},
      {10, -3, false, 1.5e-7, "0,000"},  // "1,5E-7" has four characters after the separator
  };
  // The width decides when to leave the plain form but does not cap the result: 123456 with two
  // decimals is nine characters, too wide for 6, and the exponent text still has seven.
  // Significant digits do not cut the integer part: 12345.6 with three gives 12346.
  for (const WidthFormatCase& c : cases) {
    EXPECT_EQ(FormatFloatWidth(c.width, c.decimals, c.significant, c.x), c.text)
        << c.width << " " << c.decimals << " " << c.significant << " " << c.x;
  }
}

TEST(ParseFloatTextTest, Cases) {
  EXPECT_EQ(ParseFloatText("INF"), testing::kInf);
  EXPECT_EQ(ParseFloatText("-INF"), -testing::kInf);
  EXPECT_EQ(ParseFloatText("1.5"), 1.5);
  EXPECT_EQ(ParseFloatText("1,5"), 1.5);
  EXPECT_EQ(ParseFloatText("-2,5E3"), -2500);
  EXPECT_EQ(ParseFloatText("1,5e-7"), 1.5e-7);
  EXPECT_EQ(ParseFloatText(" 7 "), 7);
  EXPECT_EQ(ParseFloatText("+.5"), 0.5);
  // A text that cannot be read gives 0, which a caller cannot tell from a real zero. The
  // overflowing 1e400 also ends there rather than as infinity.
  for (const char* bad : {"", "1.000,5", "abc", "NAN", "inf", "1e400", ",", "1e", "1 000", "0x10", "--1"}) {
    EXPECT_EQ(ParseFloatText(bad), 0.0) << bad;
  }
}

TEST(ParseFloatTextTest, ReadsWhatTheFormatsWrite) {
  for (const double x : {0.1, -1234.5, 1e15, 1.5e-7, 123456.789, -9.87654321e-20, 1e300}) {
    // EXPECT_DOUBLE_EQ allows four units in the last place; the values here have at most nine
    // significant digits, well within the 15 written.
    EXPECT_DOUBLE_EQ(ParseFloatText(FormatGeneral(x, 15, 0)), x);
    EXPECT_DOUBLE_EQ(ParseFloatText(FormatExponent(x, 15, 2)), x);
  }
  EXPECT_EQ(ParseFloatText(FormatGeneral(testing::kInf, 15, 0)), testing::kInf);
  EXPECT_EQ(ParseFloatText(FormatGeneral(-testing::kInf, 15, 0)), -testing::kInf);
}

TEST(TextToFloatTest, Cases) {
  EXPECT_EQ(TextToFloat("1,5"), 1.5);
  EXPECT_EQ(TextToFloat("1.5"), 1.5);
  EXPECT_EQ(TextToFloat("-3"), -3);
  EXPECT_EQ(TextToFloat("+4"), 4);
  EXPECT_EQ(TextToFloat(",5"), 0.5);
  EXPECT_EQ(TextToFloat("2,5e-3"), 0.0025);
  // Unlike ParseFloatText, this reader refuses INF.
  for (const char* bad : {"1,5,2", "", "1.5,2", "x", "1 000", "INF", "1e400", "1,5x"}) {
    EXPECT_EQ(TextToFloat(bad), 0.0) << bad;
  }
}

TEST(FloatSignTest, ToleranceAndMax) {
  // The tolerance itself still counts as zero; -0.0000101 is just past it.
  EXPECT_EQ(FloatSign(0.00001), 0);
  EXPECT_EQ(FloatSign(-0.00001), 0);
  EXPECT_EQ(FloatSign(-0.0000101), -1);
  EXPECT_EQ(FloatSign(0.0000101), 1);
  EXPECT_EQ(FloatSign(-testing::kInf), -1);
  EXPECT_EQ(MaxFloat(1, 2), 2);
  EXPECT_EQ(MaxFloat(-1, -2), -1);
}

}  // namespace
}  // namespace framecalc::kernel
