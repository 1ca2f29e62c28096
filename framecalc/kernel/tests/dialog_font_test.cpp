/*
 * Checks how the dialog font is chosen: a default from the screen width, then stored name and size
 * laid over it one by one. The default is the icon title font on a wide screen and a fixed font
 * otherwise. StoredDialogFont gives each test its own store in a temporary folder, so nothing
 * stored by one test reaches another.
 */
#include "framecalc/kernel/dialog_font.h"

#include <gtest/gtest.h>

#include "platform/core/settings_store.h"
#include "platform/testing/temp_dir.h"

namespace framecalc::kernel {
namespace {

const DialogFontSpec kIconTitle{"Cantarell", 11};

TEST(DialogFont, DefaultByScreenWidth) {
  EXPECT_EQ(DefaultDialogFont(1300, kIconTitle), (DialogFontSpec{"MS Sans Serif", 9}));
  EXPECT_EQ(DefaultDialogFont(800, kIconTitle), (DialogFontSpec{"MS Sans Serif", 9}));
  // 1300 is the last width with the fixed font; from 1301 the icon title font is taken.
  EXPECT_EQ(DefaultDialogFont(1301, kIconTitle), kIconTitle);
}

class StoredDialogFont : public ::testing::Test {
 protected:
  platform::testing::TempDir dir_;
  // Built from dir_, so it must stay declared after it.
  platform::SettingsStore store_{dir_ / "registry.ini"};
};

TEST_F(StoredDialogFont, NothingStoredKeepsTheDefault) {
  EXPECT_EQ(StartupDialogFont(1300, kIconTitle, store_), (DialogFontSpec{"MS Sans Serif", 9}));
  EXPECT_EQ(StartupDialogFont(1920, kIconTitle, store_), kIconTitle);
}

TEST_F(StoredDialogFont, StoredValuesReplaceTheDefault) {
  // The options write the key in their own spelling; keys compare without case.
  store_.WriteString("\\software\\orvane\\framecalc\\parametry", "Czcionka - nazwa", "MS Sans Serif");
  store_.WriteInt(kDialogFontKey, "Czcionka - wielkosc", 12);
  EXPECT_EQ(StartupDialogFont(1920, kIconTitle, store_), (DialogFontSpec{"MS Sans Serif", 12}));

  store_.WriteString(kDialogFontKey, "Czcionka - nazwa", "Arial");
  // With the size gone, the name stays Arial and the size falls back to the default's 9.
  store_.DeleteValue(kDialogFontKey, "Czcionka - wielkosc");
  EXPECT_EQ(StartupDialogFont(1300, kIconTitle, store_), (DialogFontSpec{"Arial", 9}));
}

TEST_F(StoredDialogFont, ValuesOfTheWrongKindAreIgnored) {
  store_.WriteInt(kDialogFontKey, "Czcionka - nazwa", 5);
  store_.WriteString(kDialogFontKey, "Czcionka - wielkosc", "12");
  EXPECT_EQ(StartupDialogFont(1300, kIconTitle, store_), (DialogFontSpec{"MS Sans Serif", 9}));
  // An empty name and a size of 0 count as not stored even with the right kind.
  store_.WriteString(kDialogFontKey, "Czcionka - nazwa", "");
  store_.WriteInt(kDialogFontKey, "Czcionka - wielkosc", 0);
  EXPECT_EQ(StartupDialogFont(1920, kIconTitle, store_), kIconTitle);
}

TEST_F(StoredDialogFont, InitSetsTheProcessWideFont) {
  store_.WriteInt(kDialogFontKey, "Czcionka - wielkosc", 10);
  InitDialogFont(1920, kIconTitle, store_);
  EXPECT_EQ(DialogFontName(), "Cantarell");
  EXPECT_EQ(DialogFontSize(), 10);
  SetDialogFont(kMsSansSerif, 9);
  EXPECT_EQ(DialogFontName(), "MS Sans Serif");
  EXPECT_EQ(DialogFontSize(), 9);
}

}  // namespace
}  // namespace framecalc::kernel
