/*
 * Checks the Polish captions of the design dialog and the decision whether changed options call
 * for a new calculation. Load groups go in as pairs of bit masks, built by Letter or by plain
 * shifts, and come out as letters.
 */
#include <gtest/gtest.h>

#include "concdesold/dialog/dialog_texts84.h"

namespace concdesold {
namespace {

// Group A takes bit 1 and bit 0 stays unused, so Letter('C') is 1 << 3 = 8.
constexpr std::uint32_t Letter(char c) { return 1u << (c - 'A' + 1); }

TEST(DialogTexts84, CaptionOfAFixtureBar) {
  // Version word 4.4 and bar 7.
  EXPECT_EQ(DesignDialogCaption84(0x0404, 7), "PN-84/B-03264 wersja 4.4 - Pręt:    7");
  EXPECT_EQ(DesignDialogCaption84(0x0A01, 1234), "PN-84/B-03264 wersja 10.1 - Pręt: 1234");
}

TEST(DialogTexts84, GroupAndMaterialButtons) {
  // A group in both masks is written small, here C; A and X are in the first mask alone and stay
  // capitals.
  EXPECT_EQ(LoadButtonCaption84({Letter('A') | Letter('C') | Letter('X'), Letter('C')}), "&Obc.: AcX");
  // A group in the second mask alone is not written at all.
  EXPECT_EQ(LoadButtonCaption84({0, Letter('A')}), "&Obc.: ");
  EXPECT_EQ(MaterialsCaption84("B20", "18G2"), "&Beton: B20   Stal: 18G2");
}

TEST(DialogTexts84, DiagramButtonAndTheCombinationTitle) {
  EXPECT_EQ(DiagramButtonCaption(0, 2), "Mome&nty");
  EXPECT_EQ(DiagramButtonCaption(2, 0), "&Normalne");
  EXPECT_EQ(DiagramButtonCaption(0, 6), "T&nące");
  EXPECT_EQ(DiagramButtonCaption(2, 7), "T&nące");
  EXPECT_FALSE(DiagramButtonEnabled(6));
  EXPECT_TRUE(DiagramButtonEnabled(5));
  EXPECT_EQ(CombinationsTitle(1.25), "Kombinacje obc. dla przekroju x=1,250");
}

}  // namespace
}  // namespace concdesold

#include "concdesold/dialog/options84.h"

namespace concdesold {
namespace {

TEST(Options84, RecomputeOnlyForTheRatiosAndTheAnchorage) {
  const DesignOptions before;
  DesignOptions after;
  after.BendAngle = 60;
  after.MaxIterations = 500;
  // A rise of 5e-6 is too small to count as another ratio.
  after.InitialRatioTension += 5e-6;
  EXPECT_FALSE(OptionsNeedRecompute(before, after));
  after.InitialRatioCompression = 0.01;
  EXPECT_TRUE(OptionsNeedRecompute(before, after));
  after = DesignOptions{};
  after.AnchorageLength = 1;
  EXPECT_TRUE(OptionsNeedRecompute(before, after));
}

TEST(Options84, CombinationTexts) {
  EXPECT_EQ(CombinationText84({(1u << 1) | (1u << 3), 1u << 3}), "Komb.: Ac");
  EXPECT_EQ(CombinationText84({0, 0}), "Komb.: ");
}

}  // namespace
}  // namespace concdesold
