#pragma once
// The material library: the list of the workstation's materials, the file
// "Mater32.lib" it is kept in, and the search that binds stored references
// (number and name) to materials, asking the user for a substitute once per
// number when nothing matches.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framecalc/sections/material.h"

namespace framecalc::sections {

inline constexpr const char* kMaterialLibraryName = "Mater32.lib";

// Text shown when a stored reference could not be bound (format, %s is the
// wanted material as the substitute picker names it).
inline constexpr std::uint16_t kTextMaterialNotChosen = 9008;

class TMaterialList {
 public:
  TMaterialList() = default;
  ~TMaterialList() = default;
  TMaterialList(TMaterialList&&) noexcept = default;
  TMaterialList& operator=(TMaterialList&& other) noexcept;
  TMaterialList(const TMaterialList&) = delete;
  TMaterialList& operator=(const TMaterialList&) = delete;

  // Reads a library file. Never fails to the caller: errors are reported in
  // the logged message box and the list comes back as far as it was read.
  // Sets MaterialFileVersion and overlays MaterialColors with the file's
  // colour table.
  static TMaterialList CreateFromFile(const std::filesystem::path& path);
  // Writes the list and MaterialColors in the layout of version 103; false
  // (after the message) when the file could not be written.
  [[nodiscard]] bool SaveToFile(const std::filesystem::path& path) const;

  int Count() const { return static_cast<int>(items_.size()); }
  bool Empty() const { return items_.empty(); }
  // The item at a zero-based index; std::out_of_range outside the list.
  TMaterial* GetMaterial(int index) const;
  int IndexOf(const TMaterial* material) const;  // -1 when not in the list
  const std::vector<std::unique_ptr<TMaterial>>& Items() const { return items_; }

  void Add(std::unique_ptr<TMaterial> material);
  void Insert(int index, std::unique_ptr<TMaterial> material);
  // Takes the item out of the list and hands it over; the substitutes that
  // pointed at it are forgotten.
  std::unique_ptr<TMaterial> Extract(int index);
  void Delete(int index) { Extract(index); }
  void Clear();

  // Finds the material a stored reference means (kind 0: any kind). When
  // nothing in the list matches, a substitute chosen earlier for the number
  // is taken, else the user is asked to choose one among the materials of
  // the wanted kind. Returns nullptr when there is none to choose from or
  // the user gave up; the caller then refuses what it was reading
  // (MaterialNotChosenText).
  TMaterial* FindMaterial(std::int32_t number, std::string_view name, std::uint8_t kind, bool legacy) const;

  // The number the next new material receives.
  std::int32_t NextNumber = 0;

 private:
  std::vector<std::unique_ptr<TMaterial>> items_;
};

// The matching rule of FindMaterial. Not legacy: the number is `FNumer` and
// the name is empty or equal to `FNazwa`. Legacy: the number is `FIDMater16`
// and the first three characters of `FNazwa` occur in the name. A number
// outside 0..65535 never matches.
bool MaterialMatches(const TMaterial& material, std::int32_t number, std::string_view name, bool legacy);

// --- the substitute picker ---

// What the picker shows: the wanted material ("<number>  <name>") and one
// entry per candidate ("<place in the library>\t<kind name>\t<name>").
struct MaterialSubstituteQuery {
  std::string Wanted;
  std::vector<std::string> Entries;
  int Selected = -1;  // the preselected entry, -1 for none
};

// Shows the picker once. Returns the index of the chosen entry; an index
// outside the entries means the picker was closed with nothing selected and
// is shown again; std::nullopt means the user cancelled.
using MaterialSubstitutePicker = std::function<std::optional<int>(const MaterialSubstituteQuery& query)>;

// Installs the picker (the UI's dialog; tests install a scripted one) and
// returns the one it replaces. With none installed nothing can be chosen.
MaterialSubstitutePicker SetMaterialSubstitutePicker(MaterialSubstitutePicker picker);

// The refusal text of kTextMaterialNotChosen for a wanted material.
std::string MaterialNotChosenText(std::int32_t number, std::string_view name);

// --- process-wide state ---

struct MaterialSubstitute {
  std::int32_t Wanted = 0;
  TMaterial* Material = nullptr;  // an item of MaterialList
};

// The program's material library, read at start.
TMaterialList& MaterialList();
// Substitutes chosen so far, kept until the program ends.
std::vector<MaterialSubstitute>& MaterialSubstitutes();

// "Mater32.lib" in the working folder.
std::filesystem::path MaterialLibraryPath();
// Start-up: reads MaterialList from MaterialLibraryPath(). False when the
// library is missing or holds no material: the program must end.
[[nodiscard]] bool LoadMaterialLibrary();

// Back to the start-up state: empty list, no substitutes, default colours,
// version 0 (for tests). The installed picker stays.
void ResetMaterialState();

}  // namespace framecalc::sections
