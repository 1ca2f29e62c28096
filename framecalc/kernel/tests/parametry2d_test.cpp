/*
 * Follows the options from the settings store to the code that uses them: defaults, control
 * limits, saving and loading under one subkey per page, handling of unsuitable stored values, and
 * the reset at exit. Many tests loop over OptionControls(), whose Field is a variant of pointers
 * to members, so one loop reaches settings of different types. Parametry2D() returns the shared
 * model and loads it on first use, so tests fill the store before calling it. ResetParametry2D()
 * drops that model, which lets a test imitate the next start of the program.
 */
#include "framecalc/kernel/parametry2d.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <variant>
#include <vector>

#include "framecalc/kernel/dialog_font.h"
#include "framecalc/kernel/kernel_state.h"
#include "framecalc/kernel/message_journal.h"
#include "framecalc/kernel/program.h"
#include "framecalc/kernel/testing/process_state.h"
#include "platform/core/settings_store.h"
#include "platform/testing/temp_dir.h"

namespace framecalc::kernel {
namespace {

using platform::SettingKind;
using platform::SettingsStore;

// Builds the subkey under which a page's controls are stored, such as kParametryKey followed by
// \Schemat.
std::string Page(const char* page) { return std::string(kParametryKey) + "\\" + page; }

class Parametry2DTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Keeps the tests away from the user's own settings by placing the store in the temporary
    // folder.
    SettingsStore::SetUserFile(dir_ / "registry.ini");
    // The default folders are derived from this path, so it has to be set before the first call of
    // Parametry2D().
    Program().ProgramFolder = "/opt/fc/bin/";
  }

  static SettingsStore& Store() { return SettingsStore::User(); }

  platform::testing::TempDir dir_;
};

// The value of a control as text, whatever its kind, for tables and messages.
std::string ValueText(const Parametry2DModel& m, const OptionControl& c) {
  return std::visit(
      [&](auto field) -> std::string {
        // Applying the member pointer gives the setting itself as a const reference; decay_t on
        // the next line strips both, or none of the type tests would match.
        const auto& v = m.*field;
        using V = std::decay_t<decltype(v)>;
        if constexpr (std::is_same_v<V, double>) {
          // Six decimals are printed, so reals that differ only further down look equal in these
          // comparisons.
          return std::to_string(v);
        } else if constexpr (std::is_same_v<V, std::int32_t>) {
          return std::to_string(v);
        } else if constexpr (std::is_same_v<V, CheckBoxState>) {
          return "state " + std::to_string(v.State);
        } else {
          return v;
        }
      },
      c.Field);
}

TEST_F(Parametry2DTest, EmptyStoreGivesTheDefaults) {
  const Parametry2DModel& p = Parametry2D();
  EXPECT_EQ(p.BiezacyProjekt, "Przykłady");
  EXPECT_EQ(p.OstatnioOtwierane, "");
  // Folders are full paths under the program's folder.
  EXPECT_EQ(p.FolderSzablonow, "/opt/fc/bin/Szablony");
  EXPECT_EQ(p.FolderArkuszy, "/opt/fc/bin/Arkusze");
  // This folder and the next two start one level above the program's own: /opt/fc/bin/ leads to
  // /opt/fc. Of the five, only FolderProjektow ends with a separator.
  EXPECT_EQ(p.FolderProfili, "/opt/fc/Katalogi");
  EXPECT_EQ(p.FolderRoboczy, "/opt/fc");
  EXPECT_EQ(p.FolderProjektow, "/opt/fc/Projekty/");

  struct Default {
    const char* name;
    std::string value;
  };
  // Reals and colours go through std::to_string here because ValueText does the same, which makes
  // the texts comparable.
  const Default defaults[] = {
      {"WczytajOstatnieZadanie", "state 0"},
      {"CzestotliwoscZapisuAwaryjnego", std::to_string(5.0)},
      {"PodgladPlikow", "state 1"},
      {"EdytorPrzycisk", "Do Wo&rda"},
      {"EdytorOkno", "OpusApp"},
      {"EdytorCommand", "108"},
      {"PrzywrocDomyslne", "state 0"},
      {"OdwrotneDzialanieKolka", "state 1"},
      {"PowiekszanieZalezneOdPolozenia", "state 1"},
      {"PrzesuwanieZawartosciCTRL", "state 0"},
      {"PrzesuwanieZawartosciLMB", "state 0"},
      {"PrzesuwanieZawartosciRMB", "state 1"},
      {"Tolerancja", std::to_string(0.1)},
      {"Skok", std::to_string(0.5)},
      {"TolerancjaMyszy", "20"},
      {"SkalaSchematu", std::to_string(1.0)},
      {"HNumPr", "13"},
      {"HNumWz", "13"},
      {"HNumObc", "13"},
      {"HNumWym", "13"},
      {"WspCzcinonkiWydruku", std::to_string(1.0)},
      {"IloscCyfrObc", "3"},
      {"IloscCyfrWymiar", "3"},
      {"JednostkiPrzekroju", "1"},
      {"ZginanieCiegien", "state 1"},
      {"PominSkroceniaPretow", "state 0"},
      {"OgraniczeniePrzemieszczen", std::to_string(10.0)},
      {"IloscCyfr", "3"},
      {"HNumWyn", "13"},
      {"KreskowanieWykresow", "state 1"},
      {"DokladnoscWykresow", "8"},
      {"JezykWydrukow", "0"},
      {"UgieciaOdCieciwy", "state 1"},
      {"UwzgledniajWarunkiKonstrukcyjneStrzemion", "state 1"},
      {"KolorTla", std::to_string(clWindow)},
      {"KolorTekst", std::to_string(clWindowText)},
      {"KolorObciazenia", std::to_string(0xFF0000)},
      {"KolorPodpory", std::to_string(0x008000)},
      {"KolorPodporyWyr", std::to_string(0x00FF00)},
      {"KolorWyroznione", std::to_string(0x0000FF)},
      {"KolorWykresy", std::to_string(0xFF00FF)},
      {"KolorWymiar", std::to_string(0x008080)},
      {"KolorWygaszone", std::to_string(0xC0C0C0)},
      {"NaPrzedluzeniu", "state 1"},
      {"RysLinieWymiar", "state 1"},
      {"RysOpisy", "state 1"},
      {"PrzekrojPionowy", "state 0"},
      {"WszystkiePrzek", "state 0"},
      {"SkalaEksportu", std::to_string(10.0)},
      {"SkalaEksportuPrzek", std::to_string(20.0)},
      {"wspSkaliEksportu", std::to_string(1.0)},
      {"ZamianaWspolrzednychTekstu", "state 0"},
      {"ArkuszRysunku", "0"},
      {"RysKolorOsie", std::to_string(0x808080)},
      {"RysKolorKontur", "0"},
      {"RysKolorPretyZbr", std::to_string(0xFF0000)},
      {"RysKolorOpisPretow", std::to_string(0x800080)},
      {"RysKolorStrzemiona", std::to_string(0x008000)},
      {"RysKolorKonturPrzek", "0"},
      {"RysKolorOznaczeniePrzek", std::to_string(0x0000FF)},
      {"RysKolorPozostaleOpisy", "0"},
      {"FolderSzablonow", "/opt/fc/bin/Szablony"},
      {"FolderArkuszy", "/opt/fc/bin/Arkusze"},
      {"FolderProfili", "/opt/fc/Katalogi"},
      {"FolderRoboczy", "/opt/fc"},
      {"FolderProjektow", "/opt/fc/Projekty/"},
  };
  // Makes the table complete: the loop looks only at names listed here, so a new control without a
  // default would otherwise go unnoticed.
  ASSERT_EQ(std::size(defaults), OptionControls().size());
  for (const Default& d : defaults) {
    const OptionControl* c = FindOptionControl(d.name);
    ASSERT_NE(c, nullptr) << d.name;
    EXPECT_EQ(ValueText(p, *c), d.value) << d.name;
  }
  // The settings are indexes into these lists. Comparing the entries catches a reordered list,
  // where the number stays right but selects something else.
  EXPECT_EQ(kJezykiWydrukow[p.JezykWydrukow], std::string("polski"));
  EXPECT_EQ(kArkuszeRysunku[p.ArkuszRysunku], std::string("A0  1188x820"));
  EXPECT_EQ(kJednostkiPrzekroju[p.JednostkiPrzekroju], std::string("mm"));
  // Reading alone writes nothing.
  EXPECT_FALSE(Store().KeyExists(kParametryKey));
}

TEST_F(Parametry2DTest, ControlsAreListedInPageOrderWithTheirLimits) {
  // Pages appear in page order, each once, in one run.
  std::vector<std::string> pages;
  for (const OptionControl& c : OptionControls()) {
    // A page whose controls were split into two runs would be added twice, and the comparison
    // below would fail.
    if (pages.empty() || pages.back() != c.Page) pages.push_back(c.Page);
  }
  EXPECT_EQ(pages, (std::vector<std::string>{std::begin(kParametryPages), std::end(kParametryPages)}));

  struct Limit {
    const char* name;
    double min, max;
    int decimals;
  };
  // Each 32-bit integer is exact in a double, so whole-number limits can share the table with the
  // reals and be compared for equality.
  const double kIntMax = std::numeric_limits<std::int32_t>::max();
  const Limit limits[] = {
      {"CzestotliwoscZapisuAwaryjnego", 1, 1e30, -1},
      {"EdytorCommand", 0, kIntMax, -1},
      {"Tolerancja", 0.001, 1, 3},
      {"Skok", 0, 1e30, 3},
      {"TolerancjaMyszy", 0, kIntMax, -1},
      {"SkalaSchematu", 0, 1e30, 3},
      {"HNumPr", 0, kIntMax, -1},
      {"HNumWz", 0, kIntMax, -1},
      {"HNumObc", 0, kIntMax, -1},
      {"HNumWym", 0, kIntMax, -1},
      {"WspCzcinonkiWydruku", 0.001, 100, 3},
      {"IloscCyfrObc", -5, 5, -1},
      {"IloscCyfrWymiar", -5, 5, -1},
      {"OgraniczeniePrzemieszczen", 1, 100, -1},
      {"IloscCyfr", -10, 6, -1},
      {"HNumWyn", 0, kIntMax, -1},
      {"DokladnoscWykresow", 1, kIntMax, -1},
      {"SkalaEksportu", 0.01, 1e30, -1},
      {"SkalaEksportuPrzek", 0.01, 1e30, -1},
      {"wspSkaliEksportu", 0, 1e30, 3},
  };
  int edits = 0;
  for (const OptionControl& c : OptionControls()) {
    // Counts the number edits, so one added without a row in the table makes the check below fail.
    edits += c.Kind == OptionKind::FloatEdit || c.Kind == OptionKind::IntEdit;
  }
  EXPECT_EQ(edits, static_cast<int>(std::size(limits)));
  for (const Limit& l : limits) {
    const OptionControl* c = FindOptionControl(l.name);
    ASSERT_NE(c, nullptr) << l.name;
    EXPECT_EQ(c->MinValue, l.min) << l.name;
    EXPECT_EQ(c->MaxValue, l.max) << l.name;
    EXPECT_EQ(c->Decimals, l.decimals) << l.name;
  }
}

// A value of every control that differs from its default and lies within its limits.
Parametry2DModel ChangedValues() {
  Parametry2DModel m;
  int n = 0;
  for (const OptionControl& c : OptionControls()) {
    // The running number makes values differ from control to control, so a setting saved under
    // another's name is likely to show up.
    ++n;
    std::visit(
        [&](auto field) {
          auto& v = m.*field;
          using V = std::decay_t<decltype(v)>;
          if constexpr (std::is_same_v<V, double>) {
            // The step is n / 64, so a minimum of 0 at n = 16 gives 0.25. The next line caps the
            // result where the range is narrow.
            v = c.MinValue + 0.125 * n / 8;
            if (v > c.MaxValue) v = c.MaxValue;
          } else if constexpr (std::is_same_v<V, std::int32_t>) {
            if (c.Kind == OptionKind::ColorBox) {
              // Odd positions take a system colour and even ones a plain RGB value, so both forms
              // go through the store.
              v = n % 2 ? SystemColor(n % kSystemColorCount) : 0x123456 + n;
            } else if (c.Kind == OptionKind::ComboBox || c.Kind == OptionKind::RadioGroup) {
              // Mirrors the index, with MaxValue as the number of entries: in a list of five, 0
              // becomes 4. The middle entry of an odd list would map to itself, which the caller's
              // check against the defaults would report.
              v = static_cast<std::int32_t>(c.MaxValue) - 1 - v;
            } else {
              v = static_cast<std::int32_t>(c.MinValue) + 1;
            }
          } else if constexpr (std::is_same_v<V, CheckBoxState>) {
            // A default of 1 turns into 0 at an odd n and 2 at an even one, so the third state can
            // be tested as well; other states become 1.
            v.State = v.State == 1 ? (n % 2 ? 0 : 2) : 1;
          } else {
            // The text holds a space and letters outside ASCII to test the store's encoding, and
            // starts with a slash so that folder settings are full paths already.
            v = "/dom/użytkownik/Łódź " + std::string(c.Name);
          }
        },
        c.Field);
  }
  // Loading gives this folder a closing separator, so without one here the values read back would
  // differ.
  m.FolderProjektow += '/';
  m.BiezacyProjekt = "Hala stalowa";
  m.OstatnioOtwierane = "Rama ćwiczebna";
  return m;
}

TEST_F(Parametry2DTest, EverySettingRoundTripsWithItsNameKindAndSubkey) {
  const Parametry2DModel changed = ChangedValues();
  for (const OptionControl& c : OptionControls()) {
    // Proves that each control has left its default. A setting that is never saved would otherwise
    // come back as its default and pass the round trip.
    EXPECT_NE(ValueText(changed, c), ValueText(Parametry2DModel{}, c)) << c.Name;
  }
  // The dialog font is process-wide and not part of the model, yet SaveToRegistry writes its name
  // and size too. It is changed only for the save and then put back.
  const DialogFontSpec oldFont{DialogFontName(), DialogFontSize()};
  SetDialogFont("Liberation Sans", 11);
  changed.SaveToRegistry();
  SetDialogFont(oldFont.Name, oldFont.Size);

  EXPECT_EQ(Store().ReadString(kParametryKey, "BiezacyProjekt"), "Hala stalowa");
  EXPECT_EQ(Store().ReadString(kParametryKey, "OstatnioOtwierane"), "Rama ćwiczebna");
  EXPECT_EQ(Store().ReadString(kParametryKey, "Czcionka - nazwa"), "Liberation Sans");
  EXPECT_EQ(Store().KindOf(kParametryKey, "Czcionka - wielkosc"), SettingKind::Integer);
  EXPECT_EQ(Store().ReadInt(kParametryKey, "Czcionka - wielkosc"), 11);
  EXPECT_EQ(Store().SubKeyNames(kParametryKey),
            (std::vector<std::string>{std::begin(kParametryPages), std::end(kParametryPages)}));

  for (const char* page : kParametryPages) {
    // Collects the stored controls in table order. Comparing them with the names in the store
    // catches both a missing value and an extra one.
    std::vector<std::string> expectedNames;
    for (const OptionControl& c : OptionControls()) {
      if (std::string(c.Page) != page) continue;
      SCOPED_TRACE(c.Name);
      const std::string key = Page(page);
      // The kind decides the form in the store: 8 binary bytes for reals, an integer for whole
      // numbers, colours, lists and check boxes, a string for plain edits.
      switch (c.Kind) {
        case OptionKind::FloatEdit:
          EXPECT_EQ(Store().KindOf(key, c.Name), SettingKind::Binary);
          EXPECT_EQ(Store().ReadBinary(key, c.Name)->size(), 8u);
          // std::get throws if Field holds another type, so this also checks that Kind and Field
          // agree in the control table.
          EXPECT_EQ(Store().ReadFloat(key, c.Name), changed.*std::get<double Parametry2DModel::*>(c.Field));
          break;
        case OptionKind::IntEdit:
        case OptionKind::ColorBox:
        case OptionKind::ComboBox:
          EXPECT_EQ(Store().KindOf(key, c.Name), SettingKind::Integer);
          EXPECT_EQ(Store().ReadInt(key, c.Name), changed.*std::get<std::int32_t Parametry2DModel::*>(c.Field));
          break;
        case OptionKind::CheckBox:
          // A check box that is not kept has no value to read; the comparison of names below
          // confirms that it is absent.
          if (!c.Stored) break;
          EXPECT_EQ(Store().KindOf(key, c.Name), SettingKind::Integer);
          EXPECT_EQ(Store().ReadInt(key, c.Name),
                    (changed.*std::get<CheckBoxState Parametry2DModel::*>(c.Field)).State);
          break;
        case OptionKind::Edit:
          EXPECT_EQ(Store().KindOf(key, c.Name), SettingKind::String);
          EXPECT_EQ(Store().ReadString(key, c.Name), changed.*std::get<std::string Parametry2DModel::*>(c.Field));
          break;
        // No value is read for a radio group, but the comparison of names still covers whether it
        // was stored.
        case OptionKind::RadioGroup:
          break;
      }
      if (c.Stored) expectedNames.push_back(c.Name);
    }
    EXPECT_EQ(Store().ValueNames(Page(page)), expectedNames) << page;
  }
  EXPECT_FALSE(Store().ValueExists(Page("Wyniki"), "PominSkroceniaPretow"));
  EXPECT_FALSE(Store().ValueExists(Page("Schemat"), "JednostkiPrzekroju"));

  // The next start reads all of it back, except what is never kept.
  Parametry2DModel expected = changed;
  expected.PominSkroceniaPretow = Parametry2DModel{}.PominSkroceniaPretow;
  expected.JednostkiPrzekroju = Parametry2DModel{}.JednostkiPrzekroju;
  // This is the test's first request for the shared model, so it loads what the separate model
  // changed has just saved.
  const Parametry2DModel& loaded = Parametry2D();
  for (const OptionControl& c : OptionControls()) {
    EXPECT_EQ(ValueText(loaded, c), ValueText(expected, c)) << c.Name;
  }
  EXPECT_EQ(loaded.BiezacyProjekt, "Hala stalowa");
  EXPECT_EQ(loaded.OstatnioOtwierane, "Rama ćwiczebna");
}

TEST_F(Parametry2DTest, SavingAgainReplacesTheValuesInPlace) {
  Parametry2DModel m;
  m.SaveToRegistry();
  m.IloscCyfr = -4;
  m.KolorTla = clBtnFace;
  m.SaveToRegistry();
  EXPECT_EQ(Store().ReadInt(Page("Wyniki"), "IloscCyfr"), -4);
  // A system colour has 0xFF in its top byte and its index, here 15, in the lowest. The cast gives
  // the literal the signed type that the store returns.
  EXPECT_EQ(Store().ReadInt(Page("Kolory"), "KolorTla"), static_cast<std::int32_t>(0xFF00000F));
  // The second save must leave the same seven names as one save would, with no duplicates.
  EXPECT_EQ(Store().ValueNames(Page("Wyniki")).size(), 7u);
}

TEST_F(Parametry2DTest, ValuesOfTheWrongTypeAreIgnored) {
  const std::uint8_t four[] = {1, 2, 3, 4};
  const std::uint8_t eight[] = {0, 0, 0, 0, 0, 0, 0x24, 0x40};  // 10.0
  Store().Update([&](platform::SettingsEditor& s) {
    // The two project names sit directly under the main key and need strings too, so an integer
    // and a binary value leave their defaults.
    s.WriteInt(kParametryKey, "BiezacyProjekt", 7);
    s.WriteBinary(kParametryKey, "OstatnioOtwierane", eight);
    // Number edits want 8 binary bytes.
    s.WriteInt(Page("Schemat"), "Tolerancja", 1);
    s.WriteString(Page("Schemat"), "Skok", "0,25");
    s.WriteBinary(Page("Schemat"), "SkalaSchematu", four);
    // Whole-number edits, check boxes, colour boxes and lists want integers.
    s.WriteString(Page("Schemat"), "TolerancjaMyszy", "5");
    s.WriteBinary(Page("Wyniki"), "IloscCyfr", eight);
    s.WriteString(Page("Wyniki"), "ZginanieCiegien", "0");
    s.WriteString(Page("Kolory"), "KolorObciazenia", "clRed");
    s.WriteBinary(Page("Wyniki"), "JezykWydrukow", four);
    // Edits want strings.
    s.WriteInt(Page("Foldery"), "FolderRoboczy", 0);
    s.WriteBinary(Page("Ogolne"), "EdytorOkno", eight);
    // Integers that no check box or list can hold.
    s.WriteInt(Page("Ogolne"), "PodgladPlikow", 3);
    // Check boxes hold states 0 to 2. A value outside them leaves the default, unlike a number
    // edit, which is brought to the nearer limit.
    s.WriteInt(Page("Ogolne"), "WczytajOstatnieZadanie", -1);
    s.WriteInt(Page("Rysunek"), "ArkuszRysunku", 5);
    s.WriteInt(Page("Wyniki"), "JezykWydrukow", -1);
    // Values that fit are still taken.
    s.WriteInt(Page("Schemat"), "HNumPr", 17);
    s.WriteFloat(Page("Schemat"), "WspCzcinonkiWydruku", 2.5);
    s.WriteString(Page("Foldery"), "FolderArkuszy", "/srv/arkusze");
  });
  // The last WriteInt of JezykWydrukow replaced the binary one.
  EXPECT_EQ(Store().KindOf(Page("Wyniki"), "JezykWydrukow"), SettingKind::Integer);

  // The expected model is the defaults plus the three values that fit, so each rejected value must
  // show as an unchanged default.
  Parametry2DModel expected;
  // A fresh model does not have its folders placed under the program's folder yet. Loading does
  // that, so the expected model needs the same step.
  expected.ResolveFolders(Program().ProgramFolder);
  expected.HNumPr = 17;
  expected.WspCzcinonkiWydruku = 2.5;
  expected.FolderArkuszy = "/srv/arkusze";
  const Parametry2DModel& loaded = Parametry2D();
  for (const OptionControl& c : OptionControls()) {
    EXPECT_EQ(ValueText(loaded, c), ValueText(expected, c)) << c.Name;
  }
  EXPECT_EQ(loaded.BiezacyProjekt, "Przykłady");
  EXPECT_EQ(loaded.OstatnioOtwierane, "");
}

TEST_F(Parametry2DTest, StoredNumbersAreBroughtIntoTheLimits) {
  struct Case {
    const char* page;
    const char* name;
    double stored;
    double loaded;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  // Tolerancja runs from 0.001 to 1, so a stored 5 loads as 1, 0 loads as 0.001, and 0.25 is kept.
  // Infinity has a nearer limit and becomes 1e30, while a NaN has none.
  const Case floats[] = {
      {"Schemat", "Tolerancja", 5, 1},
      {"Schemat", "Tolerancja", 0, 0.001},
      {"Schemat", "Tolerancja", 0.25, 0.25},
      {"Schemat", "WspCzcinonkiWydruku", 1000, 100},
      {"Schemat", "Skok", -1, 0},
      {"Schemat", "SkalaSchematu", inf, 1e30},
      {"Wyniki", "OgraniczeniePrzemieszczen", 0.5, 1},
      {"Rysunek", "SkalaEksportu", 0, 0.01},
      {"Ogolne", "CzestotliwoscZapisuAwaryjnego", nan, 5},  // not a number: the default stays
  };
  for (const Case& c : floats) {
    SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.stored));
    Store().WriteFloat(Page(c.page), c.name, c.stored);
    // A fresh model for each case means that the result comes only from the stored value and the
    // defaults, not from an earlier load.
    Parametry2DModel m;
    m.LoadFromRegistry();
    EXPECT_EQ(m.*std::get<double Parametry2DModel::*>(FindOptionControl(c.name)->Field), c.loaded);
  }
  const Case ints[] = {
      {"Wyniki", "IloscCyfr", -20, -10},       {"Wyniki", "IloscCyfr", 7, 6},
      {"Wyniki", "IloscCyfr", -10, -10},       {"Schemat", "IloscCyfrObc", 9, 5},
      {"Schemat", "IloscCyfrWymiar", -6, -5},  {"Wyniki", "DokladnoscWykresow", 0, 1},
      {"Schemat", "TolerancjaMyszy", -3, 0},   {"Ogolne", "EdytorCommand", 273, 273},
  };
  for (const Case& c : ints) {
    SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.stored));
    // Whole numbers share the Case type with the reals; values this small go to double and back
    // without loss.
    Store().WriteInt(Page(c.page), c.name, static_cast<std::int32_t>(c.stored));
    Parametry2DModel m;
    m.LoadFromRegistry();
    EXPECT_EQ(m.*std::get<std::int32_t Parametry2DModel::*>(FindOptionControl(c.name)->Field), c.loaded);
  }
}

TEST_F(Parametry2DTest, ProjectNameAndFolderFollowTheirRules) {
  Store().WriteString(kParametryKey, "BiezacyProjekt", "");
  Store().WriteString(kParametryKey, "OstatnioOtwierane", "Belka");
  Parametry2DModel m;
  // A name set beforehand shows that loading replaces it with the default instead of leaving the
  // old one when the store holds an empty text.
  m.BiezacyProjekt = "Stary";
  m.LoadFromRegistry();
  EXPECT_EQ(m.BiezacyProjekt, "Przykłady");
  EXPECT_EQ(m.OstatnioOtwierane, "Belka");

  // A missing value must give the same result as an empty one.
  Store().DeleteValue(kParametryKey, "BiezacyProjekt");
  m.BiezacyProjekt = "Stary";
  m.LoadFromRegistry();
  EXPECT_EQ(m.BiezacyProjekt, "Przykłady");

  // The projects folder always ends with a separator.
  Store().WriteString(Page("Foldery"), "FolderProjektow", "/srv/projekty");
  m.LoadFromRegistry();
  EXPECT_EQ(m.FolderProjektow, "/srv/projekty/");
}

TEST_F(Parametry2DTest, UnkeptSettingsStartAtTheirDefaults) {
  Parametry2D().PominSkroceniaPretow.SetChecked(true);
  Parametry2D().JednostkiPrzekroju = 0;
  // Saves the options because PrzywrocDomyslne is not checked, but leaves out the two settings
  // changed above.
  Parametry2D().SaveOnExit();
  // Even a value written by hand is not taken.
  Store().WriteInt(Page("Wyniki"), "PominSkroceniaPretow", 1);
  Store().WriteInt(Page("Schemat"), "JednostkiPrzekroju", 0);

  // Drops the shared model, so the next call loads from the store again as a new start would.
  ResetParametry2D();
  EXPECT_FALSE(Parametry2D().PominSkroceniaPretow.Checked());
  EXPECT_EQ(Parametry2D().JednostkiPrzekroju, 1);
  EXPECT_TRUE(Store().KeyExists(Page("Wyniki")));
}

TEST_F(Parametry2DTest, RestoringDefaultsDeletesTheSuitesKeysAtExit) {
  // Fills the program's own keys first, so the reset has something to delete there as well.
  Parametry2D().SaveToRegistry();
  Store().Update([](platform::SettingsEditor& s) {
    // The value sits in a subkey of a key to be reset, so the deletion has to take the whole
    // branch and not just the key's own values.
    s.WriteInt("\\software\\Orvane\\cellbeam\\Okno", "Left", 10);
    s.WriteInt("\\software\\Orvane\\timbdes", "X", 1);
    s.WriteInt("\\software\\Orvane\\wavebeam", "X", 1);
    s.WriteInt("\\software\\Orvane\\loadshell\\Forms\\Main", "X", 1);
    s.WriteInt("\\software\\Orvane\\FormPodglad", "Top", 1);
    s.WriteInt("\\software\\Orvane\\Framecalc\\Okno", "Top", 1);
    // This key is not among kResetKeys and has to survive, although it stands beside the deleted
    // ones.
    s.WriteInt("\\software\\Orvane\\steeldes", "X", 1);
  });

  // The check only requests the reset; the keys go when SaveOnExit runs.
  Parametry2D().PrzywrocDomyslne.SetChecked(true);
  // Changed together with the reset request to show that SaveOnExit then deletes without saving:
  // the value is 1.0 again after the restart.
  Parametry2D().SkalaSchematu = 7;
  Parametry2D().SaveOnExit();
  for (const char* key : kResetKeys) EXPECT_FALSE(Store().KeyExists(key)) << key;
  EXPECT_TRUE(Store().KeyExists("\\software\\Orvane\\steeldes"));
  // Listing what remains also catches a key left behind as an empty shell.
  EXPECT_EQ(Store().SubKeyNames("\\software\\Orvane"), std::vector<std::string>{"steeldes"});

  // The next start finds nothing stored.
  ResetParametry2D();
  EXPECT_FALSE(Parametry2D().PrzywrocDomyslne.Checked());
  EXPECT_EQ(Parametry2D().SkalaSchematu, 1.0);

  // Without the check the settings are saved at exit.
  Parametry2D().SkalaSchematu = 7;
  Parametry2D().SaveOnExit();
  EXPECT_EQ(Store().ReadFloat(Page("Schemat"), "SkalaSchematu"), 7.0);
}

TEST_F(Parametry2DTest, KernelAndJournalFollowTheOptions) {
  Store().WriteFloat(Page("Schemat"), "WspCzcinonkiWydruku", 1.5);
  Store().WriteString(Page("Foldery"), "FolderRoboczy", "/srv/robocze");
  // The store already holds 1.5, but nothing reaches the kernel until the shared model is loaded.
  EXPECT_EQ(Kernel().WspCzcinonkiWydruku, 1.0);
  // Called for its effect alone: the first load passes the factor to the kernel and makes the
  // journal follow FolderRoboczy.
  Parametry2D();
  EXPECT_EQ(Kernel().WspCzcinonkiWydruku, 1.5);
  EXPECT_EQ(MessageJournalPath(), "/srv/robocze/Komunikaty.log");

  // A change of the working folder reaches the journal at once.
  Parametry2D().FolderRoboczy = "/srv/inne/";
  EXPECT_EQ(MessageJournalPath(), "/srv/inne/Komunikaty.log");

  // Edits a copy, as the kernel must keep its value until SetParametry2D puts the copy in place of
  // the shared model.
  Parametry2DModel edited = Parametry2D();
  edited.WspCzcinonkiWydruku = 0.75;
  SetParametry2D(edited);
  EXPECT_EQ(Kernel().WspCzcinonkiWydruku, 0.75);

  // Loading again (after a design program changed the store) publishes too.
  Store().WriteFloat(Page("Schemat"), "WspCzcinonkiWydruku", 3);
  Parametry2D().LoadFromRegistry();
  EXPECT_EQ(Kernel().WspCzcinonkiWydruku, 3.0);

  // A copy loading on its own leaves the kernel alone.
  Store().WriteFloat(Page("Schemat"), "WspCzcinonkiWydruku", 4);
  Parametry2DModel copy;
  // Only a load of the shared model publishes, so the 4 read here stays in the copy and the kernel
  // keeps 3.
  copy.LoadFromRegistry();
  EXPECT_EQ(Kernel().WspCzcinonkiWydruku, 3.0);

  // Dropping the model also takes back what it published: the journal returns to the current
  // directory and the kernel's factor to 1.0.
  ResetParametry2D();
  EXPECT_EQ(MessageJournalPath(), "./Komunikaty.log");
  EXPECT_EQ(Kernel().WspCzcinonkiWydruku, 1.0);
}

TEST_F(Parametry2DTest, ColorRgbResolvesSystemColours) {
  struct Case {
    TColor color;
    platform::Color rgb;
  };
  // The sign separates the two forms. 0xFF in the top byte makes a system colour negative, and it
  // is looked up by index; a value that is not negative, even 0x20000000, is returned as it is.
  const Case cases[] = {
      {clBlue, 0xFF0000},      {clBlack, 0x000000},      {0x123456, 0x123456},
      {clWindow, 0xFFFFFF},    {clWindowText, 0x000000}, {clBtnFace, 0xF0F0F0},
      {SystemColor(40), 0},    {0x20000000, 0x20000000},  // a positive special value passes through
  };
  for (const Case& c : cases) EXPECT_EQ(ColorRGB(c.color), c.rgb) << std::hex << c.color;

  // Index 5 belongs to clWindow. KolorTla holds that index by default and not a fixed RGB value,
  // so it follows the change.
  SetSystemColorRGB(5, 0x202020);
  EXPECT_EQ(ColorRGB(clWindow), 0x202020u);
  EXPECT_EQ(ColorRGB(Parametry2D().KolorTla), 0x202020u);
  // The colour table is process-wide, so the change must be undone before other tests resolve
  // system colours.
  ResetSystemColors();
  EXPECT_EQ(ColorRGB(clWindow), 0xFFFFFFu);
}

}  // namespace
}  // namespace framecalc::kernel
