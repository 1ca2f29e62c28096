/*
 * Keeps the program's options in one shared model and moves them to and from the settings store. A
 * single table ties each control's page and name to a model member, and loading and saving both
 * walk it, so a stored option needs only its row there. The shared model is built on first access:
 * default folders are made absolute, then stored values are laid over the defaults. The printout
 * font factor is also copied into the kernel state, so code that changes it in the shared model
 * must publish it. A separate table, which can be changed and reset, supplies the system colours.
 */
#include "framecalc/kernel/parametry2d.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <limits>
#include <memory>
#include <optional>
#include <type_traits>

#include "framecalc/kernel/dialog_font.h"
#include "framecalc/kernel/kernel_state.h"
#include "framecalc/kernel/message_journal.h"
#include "framecalc/kernel/program.h"
#include "platform/core/settings_store.h"

namespace framecalc::kernel {
namespace {

using M = Parametry2DModel;
using K = OptionKind;

constexpr double kMaxFloat = 1e30;  // a number edit's upper bound unless the form sets another
constexpr double kMaxInt = std::numeric_limits<std::int32_t>::max();
// Lists keep their item count as the upper limit.
constexpr double Items(std::size_t n) { return static_cast<double>(n); }

// Form order within each page; group boxes are flattened, as their controls
// are stored under the page's subkey.
const OptionControl kControls[] = {
    {"Ogolne", "WczytajOstatnieZadanie", K::CheckBox, &M::WczytajOstatnieZadanie},
    {"Ogolne", "CzestotliwoscZapisuAwaryjnego", K::FloatEdit, &M::CzestotliwoscZapisuAwaryjnego, 1, kMaxFloat},
    {"Ogolne", "PodgladPlikow", K::CheckBox, &M::PodgladPlikow},
    {"Ogolne", "EdytorPrzycisk", K::Edit, &M::EdytorPrzycisk},
    {"Ogolne", "EdytorOkno", K::Edit, &M::EdytorOkno},
    {"Ogolne", "EdytorCommand", K::IntEdit, &M::EdytorCommand, 0, kMaxInt},
    {"Ogolne", "PrzywrocDomyslne", K::CheckBox, &M::PrzywrocDomyslne},
    {"Ogolne", "OdwrotneDzialanieKolka", K::CheckBox, &M::OdwrotneDzialanieKolka},
    {"Ogolne", "PowiekszanieZalezneOdPolozenia", K::CheckBox, &M::PowiekszanieZalezneOdPolozenia},
    {"Ogolne", "PrzesuwanieZawartosciCTRL", K::CheckBox, &M::PrzesuwanieZawartosciCTRL},
    {"Ogolne", "PrzesuwanieZawartosciLMB", K::CheckBox, &M::PrzesuwanieZawartosciLMB},
    {"Ogolne", "PrzesuwanieZawartosciRMB", K::CheckBox, &M::PrzesuwanieZawartosciRMB},

    {"Schemat", "Tolerancja", K::FloatEdit, &M::Tolerancja, 0.001, 1, 3},
    {"Schemat", "Skok", K::FloatEdit, &M::Skok, 0, kMaxFloat, 3},
    {"Schemat", "TolerancjaMyszy", K::IntEdit, &M::TolerancjaMyszy, 0, kMaxInt},
    {"Schemat", "SkalaSchematu", K::FloatEdit, &M::SkalaSchematu, 0, kMaxFloat, 3},
    {"Schemat", "HNumPr", K::IntEdit, &M::HNumPr, 0, kMaxInt},
    {"Schemat", "HNumWz", K::IntEdit, &M::HNumWz, 0, kMaxInt},
    {"Schemat", "HNumObc", K::IntEdit, &M::HNumObc, 0, kMaxInt},
    {"Schemat", "HNumWym", K::IntEdit, &M::HNumWym, 0, kMaxInt},
    {"Schemat", "WspCzcinonkiWydruku", K::FloatEdit, &M::WspCzcinonkiWydruku, 0.001, 100, 3},
    {"Schemat", "IloscCyfrObc", K::IntEdit, &M::IloscCyfrObc, -5, 5},
    {"Schemat", "IloscCyfrWymiar", K::IntEdit, &M::IloscCyfrWymiar, -5, 5},
    {"Schemat", "JednostkiPrzekroju", K::RadioGroup, &M::JednostkiPrzekroju, 0,
     Items(std::size(kJednostkiPrzekroju)), -1, false},

    {"Wyniki", "ZginanieCiegien", K::CheckBox, &M::ZginanieCiegien},
    {"Wyniki", "PominSkroceniaPretow", K::CheckBox, &M::PominSkroceniaPretow, 0, 0, -1, false},
    {"Wyniki", "OgraniczeniePrzemieszczen", K::FloatEdit, &M::OgraniczeniePrzemieszczen, 1, 100},
    {"Wyniki", "IloscCyfr", K::IntEdit, &M::IloscCyfr, -10, 6},
    {"Wyniki", "HNumWyn", K::IntEdit, &M::HNumWyn, 0, kMaxInt},
    {"Wyniki", "KreskowanieWykresow", K::CheckBox, &M::KreskowanieWykresow},
    {"Wyniki", "DokladnoscWykresow", K::IntEdit, &M::DokladnoscWykresow, 1, kMaxInt},
    {"Wyniki", "JezykWydrukow", K::ComboBox, &M::JezykWydrukow, 0, Items(std::size(kJezykiWydrukow))},

    {"Wymiarowanie", "UgieciaOdCieciwy", K::CheckBox, &M::UgieciaOdCieciwy},
    {"Wymiarowanie", "UwzgledniajWarunkiKonstrukcyjneStrzemion", K::CheckBox,
     &M::UwzgledniajWarunkiKonstrukcyjneStrzemion},

    {"Kolory", "KolorTla", K::ColorBox, &M::KolorTla},
    {"Kolory", "KolorTekst", K::ColorBox, &M::KolorTekst},
    {"Kolory", "KolorObciazenia", K::ColorBox, &M::KolorObciazenia},
    {"Kolory", "KolorPodpory", K::ColorBox, &M::KolorPodpory},
    {"Kolory", "KolorPodporyWyr", K::ColorBox, &M::KolorPodporyWyr},
    {"Kolory", "KolorWyroznione", K::ColorBox, &M::KolorWyroznione},
    {"Kolory", "KolorWykresy", K::ColorBox, &M::KolorWykresy},
    {"Kolory", "KolorWymiar", K::ColorBox, &M::KolorWymiar},
    {"Kolory", "KolorWygaszone", K::ColorBox, &M::KolorWygaszone},

    {"Rysunek", "NaPrzedluzeniu", K::CheckBox, &M::NaPrzedluzeniu},
    {"Rysunek", "RysLinieWymiar", K::CheckBox, &M::RysLinieWymiar},
    {"Rysunek", "RysOpisy", K::CheckBox, &M::RysOpisy},
    {"Rysunek", "PrzekrojPionowy", K::CheckBox, &M::PrzekrojPionowy},
    {"Rysunek", "WszystkiePrzek", K::CheckBox, &M::WszystkiePrzek},
    {"Rysunek", "SkalaEksportu", K::FloatEdit, &M::SkalaEksportu, 0.01, kMaxFloat},
    {"Rysunek", "SkalaEksportuPrzek", K::FloatEdit, &M::SkalaEksportuPrzek, 0.01, kMaxFloat},
    {"Rysunek", "wspSkaliEksportu", K::FloatEdit, &M::wspSkaliEksportu, 0, kMaxFloat, 3},
    {"Rysunek", "ZamianaWspolrzednychTekstu", K::CheckBox, &M::ZamianaWspolrzednychTekstu},
    {"Rysunek", "ArkuszRysunku", K::ComboBox, &M::ArkuszRysunku, 0, Items(std::size(kArkuszeRysunku))},
    {"Rysunek", "RysKolorOsie", K::ColorBox, &M::RysKolorOsie},
    {"Rysunek", "RysKolorKontur", K::ColorBox, &M::RysKolorKontur},
    {"Rysunek", "RysKolorPretyZbr", K::ColorBox, &M::RysKolorPretyZbr},
    {"Rysunek", "RysKolorOpisPretow", K::ColorBox, &M::RysKolorOpisPretow},
    {"Rysunek", "RysKolorStrzemiona", K::ColorBox, &M::RysKolorStrzemiona},
    {"Rysunek", "RysKolorKonturPrzek", K::ColorBox, &M::RysKolorKonturPrzek},
    {"Rysunek", "RysKolorOznaczeniePrzek", K::ColorBox, &M::RysKolorOznaczeniePrzek},
    {"Rysunek", "RysKolorPozostaleOpisy", K::ColorBox, &M::RysKolorPozostaleOpisy},

    {"Foldery", "FolderSzablonow", K::Edit, &M::FolderSzablonow},
    {"Foldery", "FolderArkuszy", K::Edit, &M::FolderArkuszy},
    {"Foldery", "FolderProfili", K::Edit, &M::FolderProfili},
    {"Foldery", "FolderRoboczy", K::Edit, &M::FolderRoboczy},
    {"Foldery", "FolderProjektow", K::Edit, &M::FolderProjektow},
};

// The classic desktop colours, 0x00BBGGRR.
constexpr std::array<platform::Color, kSystemColorCount> kClassicSystemColors = {
    0xC8C8C8, 0x000000, 0xD1B499, 0xDBCDBF, 0xF0F0F0, 0xFFFFFF, 0x646464, 0x000000, 0x000000, 0x000000, 0xB4B4B4,
    0xFCF7F4, 0xABABAB, 0xFF9933, 0xFFFFFF, 0xF0F0F0, 0xA0A0A0, 0x6D6D6D, 0x000000, 0x544E43, 0xFFFFFF, 0x696969,
    0xE3E3E3, 0x000000, 0xE1FFFF, 0x000000, 0xCC6600, 0xEAD1B9, 0xF2E4D7, 0xFF9933, 0xF0F0F0,
};

// A working copy that SetSystemColorRGB may change; the constant table stays untouched as the
// source for a reset.
std::array<platform::Color, kSystemColorCount>& SystemColors() {
  static std::array<platform::Color, kSystemColorCount> colors = kClassicSystemColors;
  return colors;
}

std::string Subkey(const char* page) { return std::string(kParametryKey) + "\\" + page; }

// Only '/' counts as an ending here. An empty folder stays empty, because adding the slash would
// turn it into the root folder.
std::string ProjectsFolderText(std::string folder) {
  if (!folder.empty() && folder.back() != '/') folder += '/';
  return folder;
}

// The value of one control, when the store holds one that fits it.
void LoadControl(const platform::SettingsReader& store, const std::string& key, const OptionControl& c, M& m) {
  // Numbers outside their limits are clamped, while a check box or list value outside its range is
  // ignored and the member keeps what it had. Kind must match the member type held in Field:
  // std::get throws std::bad_variant_access for a row that pairs FloatEdit with an integer member.
  switch (c.Kind) {
    case K::FloatEdit: {
      const std::optional<double> v = store.ReadFloat(key, c.Name);
      // NaN has to be stopped here, since std::clamp compares with it in vain and would return it
      // unchanged. Infinities need no such test: they clamp to a limit.
      if (!v || std::isnan(*v)) return;
      m.*std::get<double M::*>(c.Field) = std::clamp(*v, c.MinValue, c.MaxValue);
      return;
    }
    case K::IntEdit: {
      const std::optional<std::int32_t> v = store.ReadInt(key, c.Name);
      if (!v) return;
      // The limits are doubles for both kinds of number, and a double holds every 32-bit integer
      // exactly, so nothing is lost on the way. A stored IloscCyfr of 9 becomes 6.
      m.*std::get<std::int32_t M::*>(c.Field) =
          static_cast<std::int32_t>(std::clamp(static_cast<double>(*v), c.MinValue, c.MaxValue));
      return;
    }
    case K::CheckBox: {
      const std::optional<std::int32_t> v = store.ReadInt(key, c.Name);
      if (!v || *v < 0 || *v > 2) return;
      (m.*std::get<CheckBoxState M::*>(c.Field)).State = *v;
      return;
    }
    case K::ColorBox: {
      const std::optional<std::int32_t> v = store.ReadInt(key, c.Name);
      // Any 32-bit value is accepted, because ColorRGB later sorts out plain colours and system
      // colours.
      if (v) m.*std::get<std::int32_t M::*>(c.Field) = *v;
      return;
    }
    case K::ComboBox: {
      const std::optional<std::int32_t> v = store.ReadInt(key, c.Name);
      // For a list, MaxValue is the item count and so is itself excluded, unlike the inclusive
      // limit of the number edits: with three items the valid indexes are 0 to 2.
      if (!v || *v < 0 || *v >= c.MaxValue) return;
      m.*std::get<std::int32_t M::*>(c.Field) = *v;
      return;
    }
    case K::Edit: {
      const std::optional<std::string> v = store.ReadString(key, c.Name);
      if (v) m.*std::get<std::string M::*>(c.Field) = *v;
      return;
    }
    // The table's one radio group is marked as not stored, so the page loops never pass it here.
    case K::RadioGroup:
      return;
  }
}

// The mirror of LoadControl: both must use the same store type for a kind, or a saved value would
// not be read back. Values are written as they stand; limits are applied only on loading.
void SaveControl(platform::SettingsEditor& store, const std::string& key, const OptionControl& c, const M& m) {
  switch (c.Kind) {
    case K::FloatEdit:
      store.WriteFloat(key, c.Name, m.*std::get<double M::*>(c.Field));
      return;
    case K::IntEdit:
    case K::ColorBox:
    case K::ComboBox:
      store.WriteInt(key, c.Name, m.*std::get<std::int32_t M::*>(c.Field));
      return;
    case K::CheckBox:
      store.WriteInt(key, c.Name, (m.*std::get<CheckBoxState M::*>(c.Field)).State);
      return;
    case K::Edit:
      store.WriteString(key, c.Name, m.*std::get<std::string M::*>(c.Field));
      return;
    case K::RadioGroup:
      return;
  }
}

// A pointer rather than a plain object, so that "not built yet" can be told apart and
// ResetParametry2D can return to it.
std::unique_ptr<M>& Instance() {
  static std::unique_ptr<M> instance;
  return instance;
}

}  // namespace

// A plain colour passes through unchanged. For a system colour the low byte is the index into the
// current table, so index 5 gives 0xFFFFFF in the classic colours; an index past the table gives
// 0, which is black.
platform::Color ColorRGB(TColor color) {
  if (!IsSystemColor(color)) return static_cast<platform::Color>(color);
  const int index = static_cast<int>(static_cast<std::uint32_t>(color) & 0xFF);
  return index < kSystemColorCount ? SystemColors()[static_cast<std::size_t>(index)] : 0;
}

void SetSystemColorRGB(int index, platform::Color rgb) {
  // An index outside the table is ignored without notice.
  if (index >= 0 && index < kSystemColorCount) SystemColors()[static_cast<std::size_t>(index)] = rgb;
}

void ResetSystemColors() { SystemColors() = kClassicSystemColors; }

std::span<const OptionControl> OptionControls() { return kControls; }

// The page plays no part in the search, so control names must be unique across all pages. The
// match is case-sensitive, and the returned pointer stays valid because the table is static.
const OptionControl* FindOptionControl(std::string_view name) {
  for (const OptionControl& c : kControls) {
    if (name == c.Name) return &c;
  }
  return nullptr;
}

void Parametry2DModel::ResolveFolders(const std::string& programFolder) {
  namespace fs = std::filesystem;
  std::error_code ec;
  // The error code keeps current_path from throwing; if it fails, the base is an empty path and
  // relative folders stay relative.
  const fs::path base = programFolder.empty() ? fs::current_path(ec) : fs::path(programFolder);
  auto resolve = [&](std::string& folder) {
    // An absolute folder replaces the base, and a relative one is joined to it: "../dane" under
    // "/opt/app" gives "/opt/dane". Normalising works on the text alone, so the folder need not
    // exist.
    fs::path p = (base / fs::path(folder)).lexically_normal();
    std::string text = p.string();
    while (text.size() > 1 && text.back() == '/') text.pop_back();
    folder = text;
  };
  resolve(FolderArkuszy);
  resolve(FolderProfili);
  resolve(FolderProjektow);
  resolve(FolderRoboczy);
  resolve(FolderSzablonow);
  // The resolver strips trailing slashes from every folder, but the projects folder is kept with
  // one, so it is put back last.
  FolderProjektow = ProjectsFolderText(FolderProjektow);
}

void Parametry2DModel::LoadFromRegistry() {
  const platform::SettingsStore& store = platform::SettingsStore::User();
  // Set before the read so that a missing value and an empty one both end as the default project.
  // OstatnioOtwierane, in contrast, keeps its current text when nothing is stored.
  BiezacyProjekt = kDefaultProject;
  if (auto project = store.ReadString(kParametryKey, "BiezacyProjekt")) {
    BiezacyProjekt = project->empty() ? std::string(kDefaultProject) : *project;
  }
  if (auto last = store.ReadString(kParametryKey, "OstatnioOtwierane")) OstatnioOtwierane = *last;
  for (const char* page : kParametryPages) {
    const std::string key = Subkey(page);
    // A page without a key leaves all its options at their present values.
    if (!store.KeyExists(key)) continue;
    for (const OptionControl& c : kControls) {
      // The string_view makes this a comparison of text; two char pointers would be compared by
      // address.
      if (c.Stored && std::string_view(c.Page) == page) LoadControl(store, key, c, *this);
    }
  }
  // The stored text may have come without the final slash and has just replaced the one that
  // ResolveFolders finished.
  FolderProjektow = ProjectsFolderText(FolderProjektow);
  // Only the shared model may change the kernel state, so loading a separate copy has no effect
  // outside it. Instance() is asked directly because Parametry2D() would build the shared model
  // just for this comparison.
  if (Instance().get() == this) PublishParametry2D();
}

void Parametry2DModel::SaveToRegistry() const {
  platform::SettingsStore::User().Update([this](platform::SettingsEditor& store) {
    store.CreateKey(kParametryKey);
    store.WriteString(kParametryKey, "BiezacyProjekt", BiezacyProjekt);
    store.WriteString(kParametryKey, "OstatnioOtwierane", OstatnioOtwierane);
    // The dialog font is not part of the model: whichever model is saved, the font in use at that
    // moment is written.
    store.WriteString(kParametryKey, kDialogFontNameValue, DialogFontName());
    store.WriteInt(kParametryKey, kDialogFontSizeValue, DialogFontSize());
    for (const char* page : kParametryPages) {
      const std::string key = Subkey(page);
      store.CreateKey(key);
      for (const OptionControl& c : kControls) {
        if (c.Stored && std::string_view(c.Page) == page) SaveControl(store, key, c, *this);
      }
    }
  });
}

void Parametry2DModel::SaveOnExit() const {
  // With the box ticked, the stored keys are deleted instead of written. The tick itself is not
  // saved on this path either, so it does not carry over to the next start.
  if (!PrzywrocDomyslne.Checked()) {
    SaveToRegistry();
    return;
  }
  platform::SettingsStore::User().Update([](platform::SettingsEditor& store) {
    for (const char* key : kResetKeys) store.DeleteKey(key);
  });
}

Parametry2DModel& Parametry2D() {
  std::unique_ptr<M>& instance = Instance();
  if (!instance) {
    // The pointer must be set before LoadFromRegistry runs: that method recognises the shared
    // model by it and publishes through Parametry2D(), which would otherwise start building a
    // second one.
    instance = std::make_unique<M>();
    // Comes before loading, so only the default folders are resolved against the program folder;
    // stored folder texts then replace them as they are.
    instance->ResolveFolders(Program().ProgramFolder);
    instance->BiezacyProjekt.clear();
    instance->OstatnioOtwierane.clear();
    instance->LoadFromRegistry();
    // The callback asks for the model on each call instead of holding a pointer, so it follows
    // later changes of the folder and cannot outlive the object.
    SetWorkingFolderProvider([] { return Parametry2D().FolderRoboczy; });
  }
  return *instance;
}

void SetParametry2D(const Parametry2DModel& values) {
  // Assigns into the existing object, so references obtained earlier stay valid and see the new
  // values. If there is none yet, it is first built and loaded from the store, then overwritten.
  // Nothing is written to the store here.
  Parametry2D() = values;
  PublishParametry2D();
}

void ResetParametry2D() {
  // Without a model there is no provider of its own to remove and no published factor to undo, and
  // building one just to reset it would read the store.
  if (!Instance()) return;
  // References obtained from Parametry2D() are dangling after this; the next call builds a new
  // model and reads the store again.
  Instance().reset();
  SetWorkingFolderProvider(nullptr);
  // Taken from a fresh KernelState, so the start-up factor is defined in one place only.
  Kernel().WspCzcinonkiWydruku = KernelState{}.WspCzcinonkiWydruku;
}

// Builds and loads the shared model when there is none yet, so even this short call may read the
// store.
void PublishParametry2D() { Kernel().WspCzcinonkiWydruku = Parametry2D().WspCzcinonkiWydruku; }

}  // namespace framecalc::kernel
