/*
 * Checks the captions and the enabling of the design dialog's buttons as plain functions, with no
 * dialog made, along with two texts of the string table.
 */
#include <gtest/gtest.h>

#include "concdes/dialog/dialog_texts.h"
#include "framecalc/kernel/resource_text.h"
#include "rcdesign/model/design_section.h"

namespace concdes {
namespace {

// 'A' gives bit 1 and 'X' bit 24; bit 0 stays unused.
constexpr std::uint32_t Letter(char c) { return 1u << (c - 'A' + 1); }

TEST(DialogTexts, LoadButtonNamesTheActiveGroupsMinimaInLowerCase) {
  // C is in both masks and reads lower case, A only in the first and reads upper case.
  EXPECT_EQ(LoadButtonCaption({Letter('A') | Letter('C'), Letter('C')}), "&Obc.: Ac");
  EXPECT_EQ(LoadButtonCaption({Letter('X') | Letter('B'), Letter('D')}), "&Obc.: BX");
  EXPECT_EQ(LoadButtonCaption({0, Letter('A')}), "&Obc.: ");
  // Bit 0 and the bits above X name no group.
  EXPECT_EQ(LoadButtonCaption({1u | (1u << 25), 0}), "&Obc.: ");
}

TEST(DialogTexts, LoadButtonIsFixedOnlyWhileTheEnvelopeGovernsThePanel) {
  // Both flags and an envelope panel are needed: 2 and 8 are such panels, 4 is not.
  EXPECT_FALSE(LoadButtonEnabled(true, true, 2));
  EXPECT_FALSE(LoadButtonEnabled(true, true, 8));
  EXPECT_TRUE(LoadButtonEnabled(true, true, 4));
  EXPECT_TRUE(LoadButtonEnabled(true, false, 2));
  EXPECT_TRUE(LoadButtonEnabled(false, true, 5));
}

TEST(DialogTexts, CaptionsOfTheDialogAndTheMaterials) {
  // 2569 is 10 * 256 + 9, shown as 10.9.
  EXPECT_EQ(DesignDialogCaption(2569, 12), "PN-B-03264:2002 wersja 10.9 - Pręt:   12");
  EXPECT_EQ(MaterialsCaption("B30", "18G2A"), "&Beton: B30   Stal: 18G2A");
  EXPECT_EQ(framecalc::kernel::LoadResText(878), "Zbyt duża smukłość elementu (¶<0)");
  EXPECT_EQ(framecalc::kernel::LoadResText(833), "Zbrojenie główne");
}

}  // namespace
}  // namespace concdes
