/*
 * Pins which typed design parameters are taken and which fall back to the previous value, when a
 * pair of concrete and steel draws a warning, and that a saved material choice can be compared
 * with the record and put back.
 */
#include <gtest/gtest.h>

#include "concdes/dialog/panels/input_rules.h"

namespace concdes {

using rcdesign::ZelbetRecord;

namespace {

TEST(DesignParameterEntries, RangesKeepThePreviousValue) {
  struct {
    const char* text;
    int sections;
  } sections[] = {{"4", 20}, {"5", 5}, {"51", 51}, {"52", 20}, {"abc", 20}, {"12,4", 12}};
  // 20 is the previous value: 4, 52 and unreadable text return it, while 5 and 51 are still taken.
  for (const auto& c : sections) EXPECT_EQ(DesignSectionsEntry(c.text, 20), c.sections) << c.text;
  EXPECT_EQ(IterationsEntry("1000", 999), 1000);
  EXPECT_EQ(IterationsEntry("1001", 999), 999);
  EXPECT_EQ(IterationsEntry("19", 999), 999);
  // Typed in percent, stored as a fraction: 1,5 becomes 0.015.
  EXPECT_DOUBLE_EQ(InitialRatioEntry("1,5"), 0.015);
  EXPECT_DOUBLE_EQ(InitialRatioEntry("0.5"), 0.005);
}

TEST(MaterialWarnings, LowConcreteAndTheHighSteel) {
  EXPECT_EQ(MaterialWarning(12, "A-III").value_or(""), "Zbyt niska klasa betonu dla konstrukcji żelbetowych!");
  EXPECT_EQ(MaterialWarning(14.98, "A-I").value_or(""), "Zbyt niska klasa betonu dla konstrukcji żelbetowych!");
  EXPECT_FALSE(MaterialWarning(14.995, "A-I"));  // within the tolerance of 15
  // The steel class matches despite the blanks and the letter case.
  EXPECT_EQ(MaterialWarning(15, " a-IIIn ").value_or(""), "Zbyt niska klasa betonu dla wybranej klasy stali!");
  EXPECT_FALSE(MaterialWarning(15, "A-III"));
  EXPECT_FALSE(MaterialWarning(20, "A-IIIN"));
}

TEST(MaterialWarnings, AChangeAndBackIsNoChange) {
  ZelbetRecord record;
  const MaterialChoice before = MaterialChoiceOf(record);
  record.ConcreteIndex = 2;
  EXPECT_TRUE(MaterialsChanged(before, MaterialChoiceOf(record)));
  record.ConcreteIndex = before.ConcreteIndex;
  EXPECT_FALSE(MaterialsChanged(before, MaterialChoiceOf(record)));
  record.SteelHardening = 1;
  record.SteelStrainLimit = 0.005;
  EXPECT_TRUE(MaterialsChanged(before, MaterialChoiceOf(record)));
  // Puts back the hardening and the strain limit too, not just the concrete index.
  RestoreMaterialChoice(record, before);
  EXPECT_EQ(record.SteelHardening, 0);
  EXPECT_DOUBLE_EQ(record.SteelStrainLimit, 0.01);
  // 350 MPa over a steel modulus of 200 GPa gives 1.75 per mille.
  EXPECT_DOUBLE_EQ(YieldStrainPerMille(350), 1.75);
}

}  // namespace
}  // namespace concdes
