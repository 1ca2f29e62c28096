// The execute commands of concdes's service.
#include <gtest/gtest.h>

#include "rcdesign/link/zelbet_command.h"

namespace rcdesign {
namespace {

TEST(ZelbetCommand, DesignCommands) {
  // X takes a decimal comma here and a decimal point in the second command; both read as 2.25.
  ZelbetCommand c = ParseZelbetCommand("Wymiaruj 12 -1 1 2,250 5243 5243 Hala");
  ASSERT_EQ(c.Kind, ZelbetCommandKind::kDesign);
  EXPECT_EQ(c.Bar, 12);
  EXPECT_EQ(c.Panel, -1);
  EXPECT_EQ(c.Sign, 1);
  EXPECT_DOUBLE_EQ(c.X, 2.25);
  EXPECT_EQ(c.Instance, 5243u);
  EXPECT_EQ(c.HostWindow, 5243u);
  EXPECT_EQ(c.Task, "Hala");

  // The task name is the rest of the text, spaces included. 4294967297 is 2^32 + 1, so its low 32
  // bits are 1.
  c = ParseZelbetCommand("Wymiaruj 7 3 -1 2.250 4294967297 -1 Hala nr 2");
  ASSERT_EQ(c.Kind, ZelbetCommandKind::kDesign);
  EXPECT_EQ(c.Panel, 3);
  EXPECT_EQ(c.Sign, -1);
  EXPECT_DOUBLE_EQ(c.X, 2.25);
  EXPECT_EQ(c.Instance, 1u);  // the low 32 bits
  EXPECT_EQ(c.HostWindow, 0xFFFFFFFFu);
  EXPECT_EQ(c.Task, "Hala nr 2");
}

TEST(ZelbetCommand, OtherTexts) {
  EXPECT_EQ(ParseZelbetCommand("Zakoncz").Kind, ZelbetCommandKind::kEnd);
  // Near misses of the two commands. The match covers the whole text and its letter case, so a
  // trailing space, text before the command word, a missing task name or a letter where a number
  // belongs gives kUnknown.
  for (const char* text : {"Zakoncz ", " Zakoncz", "zakoncz", "Wymiaruj 12 -1 1 2,250 5243 5243",
                           "Wymiaruj 12 -1 1 x 5243 5243 Hala", "Wymiaruj 12 -1 1 2,5 n 5243 Hala",
                           "Hala Wymiaruj 12 -1 1 2,250 5243 5243 Hala", "XWymiaruj 12 -1 1 2,250 5243 5243 Hala",
                           "Wymiarujx 12 -1 1 2,250 5243 5243 Hala", ""}) {
    EXPECT_EQ(ParseZelbetCommand(text).Kind, ZelbetCommandKind::kUnknown) << "'" << text << "'";
  }
}

TEST(ZelbetCommand, Low32OfA64BitNumber) {
  EXPECT_EQ(ParseLow32("5243"), 5243u);
  EXPECT_EQ(ParseLow32("+7"), 7u);
  EXPECT_EQ(ParseLow32("4294967296"), 0u);
  EXPECT_EQ(ParseLow32("-2"), 0xFFFFFFFEu);
  // Too large for 64 bits, so it is refused instead of cut, while 4294967296, which is 2^32, fits
  // and leaves 32 zero bits.
  EXPECT_EQ(ParseLow32("99999999999999999999"), std::nullopt);
  EXPECT_EQ(ParseLow32("12a"), std::nullopt);
  EXPECT_EQ(ParseLow32(""), std::nullopt);
}

}  // namespace
}  // namespace rcdesign
