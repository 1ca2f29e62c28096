/*
 * Checks the cursor that reads numbers and tokens from a text while counting lines. Reading a
 * value may cross line ends to the next token, whereas Rest and RestOfLineIsBlank look at the
 * current line alone. Errors are thrown as TextFormatError with the line of the offending token.
 */
#include "framecalc/kernel/text_cursor.h"

#include <gtest/gtest.h>

#include <string>

namespace framecalc::kernel {
namespace {

TEST(TextCursorTest, LinesEndAtLfOrCrLfAndALoneCrIsText) {
  const std::string text = "a\rb c\r\nd\ne";
  TextCursor in(text);
  EXPECT_EQ(in.Rest(), "a\rb c");
  EXPECT_TRUE(in.AtLineEnd());
  in.NextLine();
  EXPECT_EQ(in.Line(), 2);
  EXPECT_EQ(in.Rest(), "d");
  in.NextLine();
  EXPECT_EQ(in.Line(), 3);
  EXPECT_EQ(in.Rest(), "e");
  EXPECT_TRUE(in.AtEnd());
  // Advancing past the last line is harmless and stays at the end.
  in.NextLine();
  EXPECT_TRUE(in.AtEnd());
}

TEST(TextCursorTest, NumbersAndTheirErrorsNameTheTokensLine) {
  const std::string text = "x= 12\r\n -2.5E-0004\t7\r\n\r\n  abc 300\r\n";
  TextCursor in(text);
  in.SkipTo('=');
  EXPECT_EQ(in.Integer(0, 20, "n"), 12);
  EXPECT_DOUBLE_EQ(in.Real(), -2.5e-4);
  EXPECT_FALSE(in.RestOfLineIsBlank());
  EXPECT_EQ(in.Integer(), 7);
  EXPECT_TRUE(in.RestOfLineIsBlank());
  try {
    in.Real("x");
    ADD_FAILURE() << "read";
  } catch (const TextFormatError& e) {
    EXPECT_EQ(e.Line(), 4);
    EXPECT_NE(std::string(e.what()).find("abc"), std::string::npos) << e.what();
  }
  const std::string boundedText = text.substr(text.find("300"));
  TextCursor bounded(boundedText);
  try {
    bounded.Integer(0, 255, "byte");
    ADD_FAILURE() << "read";
  } catch (const TextFormatError& e) {
    EXPECT_EQ(e.Line(), 1);
  }
  // The trailing 0x1A counts as space here, so no token remains.
  TextCursor empty("  \r\n\x1A");
  EXPECT_TRUE(empty.OnlySpaceRemains());
  EXPECT_THROW(empty.Token(), TextFormatError);
  EXPECT_THROW(TextCursor("abc").SkipTo(':'), TextFormatError);
}

TEST(TextCursorTest, TrimsOnlyFieldBlanks) {
  EXPECT_EQ(TrimFieldBlanks(" \t a b\t "), "a b");
  // CR is no field blank, in line with the cursor treating a lone CR as text.
  EXPECT_EQ(TrimFieldBlanks("\ra\r"), "\ra\r");
}

}  // namespace
}  // namespace framecalc::kernel
