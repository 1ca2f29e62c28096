#pragma once
// What the profile catalogue dialogs do, without their widgets: the shape
// buttons of the browser, the columns it shows per variant and shape, the
// catalogue entry templates, editing the records of a ".kat" file, and
// reading the chosen record into a profile.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "framecalc/sections/profile_catalogue.h"

namespace framecalc::sections {

// Browser variants.
inline constexpr std::uint8_t kVariantRolled = 0;
inline constexpr std::uint8_t kVariantColdFormed = 1;

inline constexpr int kFirstShapeButton = 501;
inline constexpr int kShapeButtonCount = 13;

struct ShapeButton {
  int Id = 0;
  char Letter = 'I';
  std::string SubVariant;  // "", "a", "ap"
};
// The shape buttons that exist (501 .. 508, 511 .. 513), in id order.
const std::vector<ShapeButton>& ShapeButtons();
const ShapeButton* FindShapeButton(int id);
bool ShapeButtonEnabled(int id, std::uint8_t variant);
// The button that is current after the variant changes to `variant`.
int ShapeButtonForVariant(int currentButton, std::uint8_t variant);

// The browser's catalogue: folder / letter + sub-variant + "~" + ".kat".
std::filesystem::path BrowserCataloguePath(const std::filesystem::path& folder, char letter,
                                           const std::string& subVariant, std::uint8_t variant);

// The columns of the browser list.
struct CatalogueColumn {
  double KatRecord::*Field = nullptr;
  int Decimals = 0;
};
struct CatalogueColumns {
  std::vector<std::string> Names;
  std::vector<CatalogueColumn> Values;
  std::vector<int> TabStops;  // dialog units, unscaled
};
CatalogueColumns ColumnsFor(std::uint8_t variant, char letter, const std::string& subVariant);
// The header line: each column name after a tab (none over the name);
// empty without columns.
std::string CatalogueHeader(const CatalogueColumns& columns);
// A row: the trimmed name and the values, tab-separated; the untrimmed name
// when there are no columns.
std::string CatalogueRow(const KatRecordBytes& record, const CatalogueColumns& columns);

// A catalogue entry template and its items.
struct CatalogueEntryItem {
  int Id = 0;
  double KatRecord::*Field = nullptr;
  bool Centimetres = false;  // the row of section values
};
struct CatalogueEntryTemplate {
  std::string Name;  // "KAT_I", "KAT_U_", ...
  std::vector<CatalogueEntryItem> Items;
  bool Wyznacz = false;  // cold-formed: "&Wyznacz" fills the section values
};
// The template of a catalogue, or nothing for a catalogue without one.
std::optional<CatalogueEntryTemplate> EntryTemplateFor(std::uint8_t variant, char letter, const std::string& subVariant);
// Every entry template.
std::vector<CatalogueEntryTemplate> EntryTemplates();

// Section values of a cold-formed catalogue entry computed from its
// dimensions (F, Jx, Jy and the centroid offsets); false when the
// dimensions make no profile.
bool ComputeCatalogueValues(char letter, KatRecord& record);

// Editing a catalogue file. Throw platform::StreamError when the file
// cannot be read or written.
void AppendCatalogueRecord(const std::filesystem::path& path, const KatRecord& record);
void ReplaceCatalogueRecord(const std::filesystem::path& path, int index, const KatRecord& record);
void DeleteCatalogueRecord(const std::filesystem::path& path, int index);

// Reading the record at `index` into the profile for the catalogue picker;
// false (the profile unchanged) when the record cannot be read. `changed`
// tells whether another record than the remembered one was taken.
bool ReadCatalogueRecordInto(TProfil& profile, const std::filesystem::path& path, int index, int rememberedIndex,
                             bool hole, bool& changed);

// String-table entries.
inline constexpr std::uint16_t kTextMissingFile = 2;         // "Brak zbioru: "
inline constexpr std::uint16_t kTextCatalogueReadError = 9032;  // "Nie można odczytać profilu z katalogu: "
inline constexpr std::uint16_t kTextDeleteEntry = 9033;       // "Usunąć profil %s z katalogu?"
inline constexpr std::uint16_t kTextCatalogueWriteError = 9034;  // "Nie można zapisać katalogu: "

}  // namespace framecalc::sections
