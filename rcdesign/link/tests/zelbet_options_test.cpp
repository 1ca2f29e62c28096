// concdes's options and remembered inputs in the settings store: the
// defaults of a first run, the limits applied on reading, values missing
// from a key, and what is written.
#include <gtest/gtest.h>

#include "platform/testing/temp_dir.h"
#include "rcdesign/link/zelbet_options.h"

namespace rcdesign {
namespace {

// Gives each test an empty store of its own, so nothing written by one test is read by another.
// dir_ must stay declared before store_, because the path of the store is built from it.
class ZelbetOptionsTest : public ::testing::Test {
 protected:
  platform::testing::TempDir dir_;
  platform::SettingsStore store_{dir_ / "registry.ini"};
};

TEST_F(ZelbetOptionsTest, FirstRunWithoutKeysGivesTheDefaults) {
  const ZelbetOptions o = LoadZelbetOptions(store_);
  EXPECT_EQ(o.BarDiameterIndex, 5);
  EXPECT_EQ(o.Cover, 20.0);
  EXPECT_FALSE(o.MinAnchorage);
  EXPECT_EQ(o.MaxIterations, 999);
  EXPECT_EQ(o.BendAngle, 45.0);
  EXPECT_EQ(o.InitialRatioFa, 0.005);
  EXPECT_EQ(o.DrawFlags, (std::array<bool, kDrawFlagCount>{true, true, true, false, true, true, true}));
  EXPECT_TRUE(o.TdAlways);
  EXPECT_EQ(o.DesignSectionCount, 20);

  // The second argument is the number of reinforcing steels in the library. With 12 of them the
  // default indices 3 and 0 are in range and come back unchanged.
  const ZelbetInitValues v = LoadZelbetInitValues(store_, 12);
  EXPECT_EQ(v.SteelIndex, 3);
  EXPECT_EQ(v.StirrupDiameterIndex, 3);
  EXPECT_EQ(v.StirrupSteelIndex, 0);
  for (double f : {v.Gb1, v.Gb2, v.Gb3, v.Mb1, v.Mb2, v.Mb3, v.Mb4, v.Ma1, v.Ma2, v.Ma3}) EXPECT_EQ(f, 1.0);
  // The cover of the remembered inputs is a value apart from the cover of the options, under
  // another key and on another scale: 0.02 here against 20.0 there.
  EXPECT_EQ(v.Cover, 0.02);
  EXPECT_TRUE(v.LongTermOnly);
  EXPECT_EQ(v.Beta, 1.7);
  EXPECT_EQ(v.Kappa, 2.0);
  EXPECT_EQ(v.CrackLimitIndex, 2);
  EXPECT_EQ(v.DeflectionLimitIndex, 1);
}

TEST_F(ZelbetOptionsTest, ValuesAreLimitedOnReading) {
  struct Case {
    std::int32_t stored;
    int read;
  };
  // The section count is pulled to the nearer end of 5 to 51: 2 reads as 5 and 80 as 51, while
  // both ends and 33 stay as stored.
  for (const Case c : {Case{2, 5}, Case{80, 51}, Case{5, 5}, Case{51, 51}, Case{33, 33}}) {
    store_.WriteInt(kZelbetOptionsKey, "Liczba przekrojów wymiarowania", c.stored);
    EXPECT_EQ(LoadZelbetOptions(store_).DesignSectionCount, c.read) << c.stored;
  }
  // A value that does not fit its field keeps the default.
  store_.WriteInt(kZelbetOptionsKey, "Maksymala liczba iteracji", 70000);
  store_.WriteInt(kZelbetOptionsKey, "Średnica prętów zbrojenia", -1);
  const ZelbetOptions o = LoadZelbetOptions(store_);
  // Unlike the section count, 70000 is not cut to a largest value; the stored number is dropped
  // and the default 999 stands.
  EXPECT_EQ(o.MaxIterations, 999);
  EXPECT_EQ(o.BarDiameterIndex, 5);

  // Steel 12 with a library of five reinforcing steels is the last one.
  store_.WriteInt(kZelbetInitKey, "Nr stali", 12);
  store_.WriteInt(kZelbetInitKey, "Nr stali strzemion", 7);
  const ZelbetInitValues v = LoadZelbetInitValues(store_, 5);
  // Indices count from 0, so with five steels both 12 and 7 become 4.
  EXPECT_EQ(v.SteelIndex, 4);
  EXPECT_EQ(v.StirrupSteelIndex, 4);
}

TEST_F(ZelbetOptionsTest, InitKeyOfAnOlderVersionAndMissingValues) {
  // Beta and kappa are written with values other than their defaults and then deleted, so reading
  // 1.7 and 2.0 shows that a missing value falls back by itself. The cover and the crack limit,
  // still in the key, keep what was written.
  ZelbetInitValues written;
  written.Beta = 1.3;
  written.Kappa = 3.1;
  written.Cover = 0.045;
  written.CrackLimitIndex = 0;
  SaveZelbetInitValues(store_, written);
  store_.DeleteValue(kZelbetInitKey, "beta");
  store_.DeleteValue(kZelbetInitKey, "kappa");
  store_.DeleteValue(kZelbetInitKey, "fdop_idx");
  const ZelbetInitValues v = LoadZelbetInitValues(store_, 12);
  EXPECT_EQ(v.Beta, 1.7);
  EXPECT_EQ(v.Kappa, 2.0);
  EXPECT_EQ(v.DeflectionLimitIndex, 1);
  EXPECT_EQ(v.Cover, 0.045);
  EXPECT_EQ(v.CrackLimitIndex, 0);
}

TEST_F(ZelbetOptionsTest, WrittenValuesReadBackWithTheirTypes) {
  ZelbetOptions o;
  o.Cover = 27.5;
  o.DrawFlags[kDrawBarDiameters] = true;
  o.TdAlways = false;
  o.DesignSectionCount = 31;
  SaveZelbetOptions(store_, o);
  ZelbetInitValues v;
  v.SteelIndex = 7;
  v.Mb3 = 0.85;
  v.LongTermOnly = false;
  SaveZelbetInitValues(store_, v);

  // Reals are stored as binary values and read back exactly, which is why 27.5 and 0.85 are
  // compared without a tolerance. Flags and indices are stored as integers, a flag as 0 or 1.
  EXPECT_EQ(store_.KindOf(kZelbetOptionsKey, "Otulenie"), platform::SettingKind::Binary);
  EXPECT_EQ(store_.ReadFloat(kZelbetOptionsKey, "Otulenie"), 27.5);
  EXPECT_EQ(store_.ReadInt(kZelbetOptionsKey, "Rysowanie - średnice prętów"), 1);
  EXPECT_EQ(store_.ReadInt(kZelbetOptionsKey, "Siła Td zawsze"), 0);
  EXPECT_EQ(store_.ReadInt(kZelbetInitKey, "Nr stali"), 7);
  EXPECT_EQ(store_.ReadFloat(kZelbetInitKey, "mb3"), 0.85);
  EXPECT_EQ(store_.ReadInt(kZelbetInitKey, "Tylko obciążenia długotrwałe"), 0);

  const ZelbetOptions back = LoadZelbetOptions(store_);
  EXPECT_EQ(back.DrawFlags, o.DrawFlags);
  // 31 lies within 5 to 51, so the limit applied on reading does not change it.
  EXPECT_EQ(back.DesignSectionCount, 31);
  EXPECT_FALSE(back.TdAlways);
  EXPECT_FALSE(LoadZelbetInitValues(store_, 12).LongTermOnly);
}

}  // namespace
}  // namespace rcdesign
