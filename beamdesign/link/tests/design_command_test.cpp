// The command framecalc sends cellbeam and wavebeam.
#include "beamdesign/link/design_command.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace beamdesign {
namespace {

TEST(CellbeamCommand, FieldsOfTheFirstLine) {
  const TBeamCommand c =
      ParseBeamCommand(std::vector<std::string>{"Wymiaruj 3 -1 1 2,500 4294967297 12 hala nad  rampą\r", "x"});
  ASSERT_TRUE(c.Valid);
  EXPECT_EQ(c.Bar, 3);
  EXPECT_EQ(c.BarIndex(), 2);
  EXPECT_EQ(c.I1, -1);
  EXPECT_EQ(c.I2, 1);
  EXPECT_DOUBLE_EQ(c.X, 2.5);
  EXPECT_EQ(c.Instance, 1u);  // the low 32 bits
  EXPECT_EQ(c.Handle, 12u);
  EXPECT_EQ(c.TaskName, "hala nad  rampą");
  EXPECT_DOUBLE_EQ(ParseBeamCommand("Wymiaruj 1 -1 1 2.5 1 1 t").X, 2.5);
  // A point that is no finite number reads as 0, as in the other programs.
  for (const char* x : {"-INF", "INF", "nan", "1e999"})
    EXPECT_EQ(ParseBeamCommand(std::string("Wymiaruj 1 -1 1 ") + x + " 1 1 t").X, 0.0) << x;
}

TEST(CellbeamCommand, OnlyTheFirstTokenCounts) {
  for (const char* text : {"Hala Wymiaruj 3 -1 1 2.5 1 1 t", " Wymiaruj 3 -1 1 2.5 1 1 t", "Wymiaruj 0 -1 1 2.5 1 1 t",
                           "Wymiaruj 3 -1 1 2.5 1", "Wymiaruj 3 -1 1 2.5 -1 1 t",
                           "Wykorzystanie 3 1 1 t", ""}) {
    EXPECT_FALSE(ParseBeamCommand(text).Valid) << text;
  }
}

}  // namespace
}  // namespace beamdesign
