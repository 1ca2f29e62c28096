/*
 * Pins the texts sent to the design programs and their service and topic names, all built with the
 * same number, 5121. The first test compares built strings with expected ones; the second walks
 * the program table and checks which entries set SendsEnd.
 */
#include "framecalc/design/design_programs.h"

#include <gtest/gtest.h>

#include <string>

#include "designprotocol/design_items.h"

namespace framecalc::design {
namespace {

using enum TDesignProgramId;

TEST(DesignCommands, TextsFramecalcSends) {
  const std::uint32_t h = 5121;
  struct Case {
    std::string got;
    const char* want;
  };
  // The third argument is halved and printed with three decimals: 5 gives 2.500, 4.0005 gives
  // 2.00025 and so 2.000, 0.333 gives 0.167. The kJointdes command leaves that part out.
  const Case cases[] = {
      {DesignCommand(DesignProgram(kSteeldes), 3, 5, h, "Rama 1"), "Wymiaruj 3 -1 1 2.500 5121 5121 Rama 1"},
      {DesignCommand(DesignProgram(kConcdes), 12, 4.0005, h, "a"), "Wymiaruj 12 -1 1 2.000 5121 5121 a"},
      {DesignCommand(DesignProgram(kTimbdes), 1, 0.333, h, "t"), "Wymiaruj 1 -1 1 0.167 5121 5121 t"},
      {DesignCommand(DesignProgram(kJointdes), 7, 0, h, "Hala"), "Wymiaruj 7 5121 5121 Hala"},
      {UtilisationCommand(2, false, h, "Hala A"), "Wykorzystanie 2 5121 5121 Hala A"},
      {UtilisationCommand(2, true, h, "Hala A"), "WykorzKomb 2 5121 5121 Hala A"},
      {PrintRangeCommand(h, 77, "Zad"), "Zakres wydruku 5121 77 Zad"},
      {ServiceName(DesignProgram(kSteeldes), h), "steeldes_5121"},
      {ServiceName(DesignProgram(kConcdesOld), h), "KV_Zelbet_5121"},
      {ServiceName(DesignProgram(kTimbdesOld), h), "timbdes_5121"},
      {ServiceName(DesignProgram(kJointdes), h), "jointdes_5121"},
      {ServiceName(DesignProgram(kTimbdes), h), "TIMBDES"},
      {TopicName(DesignProgram(kTimbdes), h), "TIMBDESServer5121"},
      {TopicName(DesignProgram(kCellbeam), h), "CELLBEAMServer5121"},
      {TopicName(DesignProgram(kWavebeam), h), "WAVEBEAMServer5121"},
      {TopicName(DesignProgram(kSteeldes), h), "steeldes"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.want);
}

TEST(DesignCommands, OnlyTheFirstGenerationIsToldToEnd) {
  for (const TDesignProgram& p : DesignPrograms()) {
    const bool second = p.Id == kTimbdes || p.Id == kCellbeam || p.Id == kWavebeam;
    EXPECT_EQ(p.SendsEnd, !second) << p.Name;
    // Compares addresses, not contents: looking a program up by its Id must give the table's own
    // entry, so two entries with the same Id would fail here.
    EXPECT_EQ(&DesignProgram(p.Id), &p);
  }
}

}  // namespace
}  // namespace framecalc::design
