// concdesold's settings in the shared keys and the new record of a bar.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "concdesold/checks/strengths.h"
#include "concdesold/checks/testing/old_member_fixture.h"
#include "concdesold/link/settings84.h"
#include "platform/testing/temp_dir.h"

namespace concdesold::link {
namespace {

// Each test gets an empty store in its own temporary folder. dir_ has to be declared before
// store_, because the path of the store is built from it.
class Settings84Test : public ::testing::Test {
 protected:
  platform::testing::TempDir dir_;
  platform::SettingsStore store_{dir_ / "registry.ini"};
};

TEST_F(Settings84Test, FirstRunGivesTheDefaultsAndLeavesBothKeysWhole) {
  // Nothing has been written yet, so each value checked below is a default.
  const ZelbetSettings s = LoadZelbetSettings(store_);
  EXPECT_EQ(s.BarDiameterIndex, 5);
  EXPECT_EQ(s.Cover, 20.0);
  EXPECT_EQ(s.MaxIterations, 100);
  EXPECT_FALSE(s.ObliqueCracksEverywhere);
  EXPECT_EQ(s.Draw, (std::array<bool, 7>{true, true, true, false, true, true, true}));
  const ZelbetInitValues v = LoadZelbetInitValues(store_);
  EXPECT_EQ(v.SteelIndex, 3);
  EXPECT_EQ(v.NiD, 0.17);
  EXPECT_EQ(v.Kappa, 1.0);
  EXPECT_EQ(v.CrackLimitIndex, 2);
  EXPECT_EQ(v.DeflectionLimitIndex, 1);

  SaveZelbetSettings(store_, s);
  SaveZelbetInitValues(store_, v);
  // The counts catch a setting that is loaded but forgotten on saving, or the reverse. Adding a
  // setting means raising the matching number here and, for the options key, the 16 in the next
  // test.
  EXPECT_EQ(store_.ValueNames(kZelbetOptionsKey).size(), 15u);
  EXPECT_EQ(store_.ValueNames(kZelbetInitKey).size(), 19u);
  EXPECT_EQ(store_.ReadInt(kZelbetOptionsKey, "Maksymala liczba iteracji"), 100);
  EXPECT_EQ(store_.ReadFloat(kZelbetInitKey, "ni_d"), 0.17);
}

TEST_F(Settings84Test, AKeyMissingValuesReadsTheRest) {
  // Both keys exist but hold only a few values. A missing value must fall back to its own default
  // without spoiling its neighbours, so the iterations stay 100 while the cover becomes 35.
  store_.Update([](platform::SettingsEditor& e) {
    e.CreateKey(kZelbetOptionsKey);
    e.WriteFloat(kZelbetOptionsKey, "Otulenie", 35);
    e.WriteBool(kZelbetOptionsKey, "Rysy ukośne wszędzie", true);
    e.WriteInt(kZelbetOptionsKey, "Siła Td zawsze", 0);  // concdes's own value stays its own
    e.CreateKey(kZelbetInitKey);
    e.WriteInt(kZelbetInitKey, "fdop_idx", 5);
    e.WriteInt(kZelbetInitKey, "adop_idx", 9);  // beyond the table: the default
  });
  const ZelbetSettings s = LoadZelbetSettings(store_);
  EXPECT_EQ(s.Cover, 35);
  EXPECT_TRUE(s.ObliqueCracksEverywhere);
  EXPECT_EQ(s.MaxIterations, 100);
  const ZelbetInitValues v = LoadZelbetInitValues(store_);
  EXPECT_EQ(v.DeflectionLimitIndex, 5);
  EXPECT_EQ(v.CrackLimitIndex, 2);
  EXPECT_EQ(v.NiD, 0.17);
  SaveZelbetSettings(store_, s);
  EXPECT_EQ(store_.ReadInt(kZelbetOptionsKey, "Siła Td zawsze"), 0);
  // The count is the 15 values concdesold saves plus the one it does not own, which saving must
  // neither delete nor change.
  EXPECT_EQ(store_.ValueNames(kZelbetOptionsKey).size(), 16u);
}

TEST(NewRecord84, ConcreteByNameSchemeByRestraintsAndFiniteStrengths) {
  ZelbetInitValues init;
  init.Gb1 = 1.15;
  init.Mb1 = 0.85;
  init.Ma1 = 0.9;
  init.SteelIndex = 7;
  NewRecordInputs in;
  // This matches " B20 " at index 1, so case, spaces and the surrounding words do not count in the
  // comparison.
  in.MaterialName = "beton b 20 wg PN-84";
  in.ConcreteClasses = {"B15", " B20 ", "B25"};
  in.SteelCount = 5;
  in.Bar = 12;
  std::vector<std::string> messages;
  const rcdesign::ZelbetRecord r = NewZelbetRecord(in, init, [&](const std::string& m) { messages.push_back(m); });
  EXPECT_EQ(r.ConcreteIndex, 1);
  EXPECT_EQ(r.SteelIndex, 4);  // clamped to the steel list
  // No restraints were given, so the sway factor becomes 1e20. That makes v = 1/(1 + 1e20),
  // practically 0 and below 0.4, which leaves the deflection scheme at 0.
  EXPECT_EQ(r.SwayFactorIn, 1e20);
  EXPECT_EQ(r.DeflectionFromChord, 0);
  ASSERT_EQ(messages.size(), 1u);
  // The one message reports the missing restraints and ends with the bar number padded to five
  // places. The next record has restraints but an unknown concrete, and gives no message.
  EXPECT_EQ(messages[0].substr(messages[0].size() - 6), ":   12");
  EXPECT_TRUE(r.BarGroups.empty());
  EXPECT_EQ(r.StirrupZones, nullptr);

  in.MaterialName = "C30/37";
  in.CodeRestraints = std::array<double, 3>{4, 1, 0.5};  // v = 1/1.5 > 0.4, A stiffer
  messages.clear();
  const rcdesign::ZelbetRecord sway = NewZelbetRecord(in, init, [&](const std::string& m) { messages.push_back(m); });
  // No class in the list matches C30/37, so the index becomes 5, which lies outside the three
  // entries given here.
  EXPECT_EQ(sway.ConcreteIndex, 5);
  EXPECT_EQ(sway.DeflectionFromChord, 1);
  EXPECT_TRUE(messages.empty());

  // A fresh bar designs with the remembered factors: finite strengths.
  testing::OldMemberFixture f(rcdesign::testing::ConcreteSection('B', {.h = 500, .s = 300}));
  in.CodeRestraints.reset();
  // A list of one entry makes the concrete index 0.
  in.ConcreteClasses = {"B20"};
  in.MaterialName = "B20";
  const rcdesign::ZelbetRecord fresh = NewZelbetRecord(in, init);
  // Gb1 divides and Mb1 multiplies: 11.5 × 0.85 / 1.15 = 8.5. A factor left at 0 in a new record
  // would make this division infinite, which is what the finite check below guards against.
  EXPECT_NEAR(BetonRb(fresh, f.context), 11.5 * 0.85 / 1.15, 1e-9);
  EXPECT_NEAR(StalRa(fresh, f.context), 0.9 * f.context.Materials.Steels[fresh.SteelIndex]->FRa, 1e-9);
  EXPECT_TRUE(std::isfinite(BetonRbz(fresh, f.context)));
}

TEST(NewRecord84, EmptyMaterialListsRefuseTheDesign) {
  Materials84 m;
  EXPECT_FALSE(MaterialsUsable(m));
  testing::OldMemberFixture f(rcdesign::testing::ConcreteSection('B', {.h = 500, .s = 300}));
  EXPECT_TRUE(MaterialsUsable(f.context.Materials));
  // The concretes are still there, so an empty steel list is enough by itself to refuse the
  // design.
  f.context.Materials.Steels.clear();
  EXPECT_FALSE(MaterialsUsable(f.context.Materials));
}

}  // namespace
}  // namespace concdesold::link
