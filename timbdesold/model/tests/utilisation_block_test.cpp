/*
 * Checks the 45-byte utilisation block field by field, and the rule that picks its label from the
 * panel and the utilisation.
 */
#include "timbdesold/model/utilisation_block.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>

#include "framecalc/kernel/testing/program_texts.h"
#include "platform/core/cp1250.h"

namespace timbdesold {
namespace {

TEST(UtilisationBlock, LabelTexts) {
  // Labels sit at 936 plus the panel number: panel 5 is text 941, and panel 0 falls on the
  // question mark at 936.
  framecalc::kernel::testing::ExpectProgramTexts(std::map<int, const char*>{
      {14, "BŁĄD"}, {936, "?"}, {939, "Osłabienia"}, {941, "Rozciąganie"}, {945, "Śc.zg."}, {950, "Połącz. B"}});
}

TEST(UtilisationBlock, FieldsAtTheirOffsets) {
  WykorzystanieData data;
  data.Panel = 5;
  data.Side = 1;
  data.Utilisation = 0.875;
  data.X = 2.5;
  data.Groups = {0x01, 0x82, 0xFF};
  data.SecondGroups = {0x10, 0x00, 0x04};
  const platform::Bytes b = BuildWykorzystanieBlock(data);
  ASSERT_EQ(b.size(), kWykorzystanieSize);
  EXPECT_EQ(b[0], 45);
  EXPECT_EQ(b[1], 0);
  EXPECT_EQ(b[2], 5);
  EXPECT_EQ(b[6], 1);
  double u = 0, x = 0;
  // The doubles start at offsets 10 and 18, which are not multiples of 8, so they are copied out
  // and not read through a pointer.
  std::memcpy(&u, b.data() + 10, 8);
  std::memcpy(&x, b.data() + 18, 8);
  EXPECT_EQ(u, 0.875);
  EXPECT_EQ(x, 2.5);
  EXPECT_EQ(b[26], 0x01);
  EXPECT_EQ(b[28], 0xFF);
  EXPECT_EQ(b[29], 0x10);
  EXPECT_EQ(b[31], 0x04);
  // "Rozciąganie" cut to ten characters.
  EXPECT_EQ(b[32], 10);
  // The block text is in code page 1250, one byte per letter, so ten bytes are ten letters. It is
  // converted before comparing with the UTF-8 literal.
  EXPECT_EQ(platform::Cp1250ToUtf8(std::string(b.begin() + 33, b.begin() + 43)), "Rozciągani");
  EXPECT_EQ(b[43], 0);
  EXPECT_EQ(b[44], 0);
}

TEST(UtilisationBlock, LabelOfAFailureOrOfNoPanel) {
  const struct {
    std::int32_t panel;
    double u;
    const char* label;
  } cases[] = {{-1, 0.5, "?"}, {-1, -1, "BŁĄD"}, {6, -1, "BŁĄD"}, {0, 0.2, "?"}, {12, 0.2, "SGU"}, {13, 1.1, "Połącz. A"}};
  for (const auto& c : cases) {
    WykorzystanieData data;
    data.Panel = c.panel;
    data.Utilisation = c.u;
    const platform::Bytes b = BuildWykorzystanieBlock(data);
    ASSERT_EQ(b.size(), kWykorzystanieSize);
    EXPECT_EQ(platform::Cp1250ToUtf8(std::string(b.begin() + 33, b.begin() + 33 + b[32])), c.label)
        << c.panel << " " << c.u;
  }
}

}  // namespace
}  // namespace timbdesold
