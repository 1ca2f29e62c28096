/*
 * Keeps the material library in memory, reads and writes its file, and binds stored references to
 * its items. The list, the chosen substitutes and the picker live in one static state. Substitutes
 * hold bare pointers to items, so the operations that replace, extract or clear items first or at
 * once drop the substitutes pointing to them. FindMaterial tries the list, then earlier
 * substitutes, and only then asks through the picker.
 */
#include "framecalc/sections/material_list.h"

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <system_error>
#include <utility>

#include "framecalc/kernel/message_box.h"
#include "framecalc/kernel/message_journal.h"
#include "framecalc/kernel/resource_text.h"
#include "framecalc/kernel/string_routines.h"
#include "platform/core/binary_stream.h"
#include "platform/core/file_stream.h"

namespace framecalc::sections {
namespace {

constexpr const char* kTextCannotOpen = "Nie można otworzy pliku %s.";
constexpr const char* kTextReadError = "Błąd podczas czytania materiałów.";
constexpr const char* kTextCannotCreate = "Nie można utworzyć pliku %s.";
constexpr const char* kTextWriteError = "Błąd podczas zapisywania materiałów.";

// Four bytes for each kind, the size SaveToFile gives the table with one U32 per colour.
constexpr std::size_t kColorTableBytes = 4 * kMaterialKindCount;

struct MaterialState {
  // Declared before the list: the list goes first at exit.
  std::vector<MaterialSubstitute> substitutes;
  TMaterialList list;
  MaterialSubstitutePicker picker;
};

// Built on first call, so it can be used during the start-up of other static objects.
MaterialState& State() {
  static MaterialState state;
  return state;
}

// Puts the value in place of the first %s only. It isn't a printf format, so percent signs in a
// path do no harm.
std::string FormatText(std::string_view format, std::string_view value) {
  std::string text(format);
  const std::size_t at = text.find("%s");
  if (at != std::string::npos) text.replace(at, 2, value);
  return text;
}

void ReportError(const std::string& text) {
  kernel::AppMessageBoxLogged(text, kernel::kMbOk | kernel::kMbIconError);
}

// Only compares addresses and never follows them.
void ForgetSubstitutesOf(const TMaterial* material) {
  std::erase_if(MaterialSubstitutes(), [material](const MaterialSubstitute& s) { return s.Material == material; });
}

// Overlays the colour table byte by byte: a short table changes only the
// colours (or colour bytes) it holds.
void ReadColors(platform::BinaryReader& in) {
  const std::size_t n = std::min(kColorTableBytes, in.Remaining());
  const platform::Bytes bytes = in.ReadBytes(n);
  MaterialColorTable& colors = MaterialColors();
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    // Bytes are stored lowest first: byte 6 belongs to colour 1 (6 / 4) and is shifted by 16 (8 *
    // 2). The mask clears just that byte and keeps the other three.
    const unsigned shift = 8 * static_cast<unsigned>(i % 4);
    std::uint32_t& c = colors[i / 4];
    c = (c & ~(0xFFu << shift)) | (static_cast<std::uint32_t>(bytes[i]) << shift);
  }
}

std::string WantedText(std::int32_t number, std::string_view name) {
  return std::to_string(number) + "  " + std::string(name);
}

}  // namespace

// --- TMaterialList ---

TMaterialList& TMaterialList::operator=(TMaterialList&& other) noexcept {
  // Items owned by the old list are about to be destroyed, so their substitutes go first. Those
  // pointing to the incoming items remain valid, since moving the vector doesn't move the
  // materials themselves.
  if (this != &other) {
    for (const auto& m : items_) ForgetSubstitutesOf(m.get());
    items_ = std::move(other.items_);
    NextNumber = other.NextNumber;
  }
  return *this;
}

// The order is fixed: version, next number, count, records, colours. The version decides the size
// of a record, so it must be known before the first one.
TMaterialList TMaterialList::CreateFromFile(const std::filesystem::path& path) {
  TMaterialList list;
  std::optional<platform::FileReader> in;
  try {
    std::error_code ec;
    // Thrown into the handler below so that a folder gives the same message as a file that can't
    // be opened.
    if (std::filesystem::is_directory(path, ec)) throw platform::StreamError("a folder");
    in.emplace(path);
  } catch (const platform::StreamError&) {
    ReportError(FormatText(kTextCannotOpen, path.string()));
    return list;
  }

  try {
    const std::int32_t version = in->I32();
    MaterialFileVersion() = version;
    list.NextNumber = in->I32();
    const std::int32_t count = in->I32();
    // A record cut short by the end of the file is dropped, not filled with
    // zeros: a material with E = 0 would go on into the calculations.
    bool cutShort = false;
    for (std::int32_t i = 0; i < count; ++i) {
      if (in->AtEnd()) {
        cutShort = true;
        break;
      }
      const std::uint8_t kind = in->U8();
      if (in->Remaining() < MaterialRecordSize(kind, version)) {
        cutShort = true;
        break;
      }
      list.items_.push_back(ReadMaterial(kind, *in));
    }
    // After a cut record the position is no longer at the colour table, so the colours are left as
    // they were. The materials read so far are kept and still numbered below.
    if (cutShort) {
      ReportError(kTextReadError);
    } else {
      ReadColors(*in);
    }
    // Has to follow ReadColors, which could otherwise overwrite the copied colour.
    if (version <= 100) MaterialColors()[kRodzajDrewno81] = MaterialColors()[kRodzajDrewno];
  } catch (const platform::StreamError&) {
    ReportError(kTextReadError);
    return list;
  }

  // Gives numbers to materials stored with 0: with NextNumber 12, two of them get 12 and 13 and
  // NextNumber becomes 14. The range check protects the 16-bit field, in which 65536 would turn
  // into 0 again; when it fails, the remaining ones keep 0.
  for (const auto& m : list.items_) {
    if (m->FNumer != 0) continue;
    if (list.NextNumber < 1 || list.NextNumber > 65535) {
      ReportError(kTextReadError);
      break;
    }
    m->FNumer = static_cast<std::uint16_t>(list.NextNumber);
    ++list.NextNumber;
  }
  return list;
}

// The whole file is composed in memory first, so only the writing itself can leave a partial file,
// and that is the temporary one.
bool TMaterialList::SaveToFile(const std::filesystem::path& path) const {
  platform::BufferWriter bytes;
  bytes.I32(kMaterialFileVersion);
  bytes.I32(NextNumber);
  bytes.I32(Count());
  for (const auto& m : items_) m->WriteToStream(bytes);
  for (std::uint32_t c : MaterialColors()) bytes.U32(c);

  // Written beside the library and moved over it only when whole: every
  // program of the suite refuses to start without a readable library, so a
  // save that fails half-way must leave the old one.
  std::filesystem::path temporary = path;
  temporary += ".tmp";
  std::error_code ignored;
  std::optional<platform::FileWriter> out;
  try {
    out.emplace(temporary);
  } catch (const platform::StreamError&) {
    ReportError(FormatText(kTextCannotCreate, path.string()));
    return false;
  }
  try {
    out->WriteBytes(bytes.Data());
    out->Close();
  } catch (const platform::StreamError&) {
    // The writer is closed before the removal, because Windows as a rule doesn't delete a file
    // that is still open.
    out.reset();
    std::filesystem::remove(temporary, ignored);
    ReportError(kTextWriteError);
    return false;
  }
  out.reset();
  std::error_code ec;
  std::filesystem::rename(temporary, path, ec);
  if (ec) {
    std::filesystem::remove(temporary, ignored);
    ReportError(kTextWriteError);
    return false;
  }
  return true;
}

// The list keeps ownership; the pointer is valid until the item is deleted, extracted and freed,
// or the list is cleared.
TMaterial* TMaterialList::GetMaterial(int index) const {
  if (index < 0 || index >= Count()) {
    throw std::out_of_range("material index " + std::to_string(index) + " out of bounds (" +
                            std::to_string(Count()) + ")");
  }
  return items_[static_cast<std::size_t>(index)].get();
}

int TMaterialList::IndexOf(const TMaterial* material) const {
  for (std::size_t i = 0; i < items_.size(); ++i) {
    if (items_[i].get() == material) return static_cast<int>(i);
  }
  return -1;
}

void TMaterialList::Add(std::unique_ptr<TMaterial> material) { items_.push_back(std::move(material)); }

// An index equal to Count() is allowed and appends.
void TMaterialList::Insert(int index, std::unique_ptr<TMaterial> material) {
  if (index < 0 || index > Count()) {
    throw std::out_of_range("material index " + std::to_string(index) + " out of bounds (" +
                            std::to_string(Count()) + ")");
  }
  items_.insert(items_.begin() + index, std::move(material));
}

std::unique_ptr<TMaterial> TMaterialList::Extract(int index) {
  // Called for its exception: the index must be checked before the item is moved out.
  GetMaterial(index);  // bounds
  std::unique_ptr<TMaterial> material = std::move(items_[static_cast<std::size_t>(index)]);
  items_.erase(items_.begin() + index);
  ForgetSubstitutesOf(material.get());
  return material;
}

// NextNumber stays, so numbers of removed materials aren't given out again.
void TMaterialList::Clear() {
  for (const auto& m : items_) ForgetSubstitutesOf(m.get());
  items_.clear();
}

TMaterial* TMaterialList::FindMaterial(std::int32_t number, std::string_view name, std::uint8_t kind,
                                       bool legacy) const {
  std::string wanted(name);
  if (legacy) std::erase(wanted, ' ');
  const auto ofKind = [kind](const TMaterial& m) { return kind == 0 || m.FRodzaj == kind; };

  for (const auto& m : items_) {
    if (MaterialMatches(*m, number, wanted, legacy) && ofKind(*m)) return m.get();
  }
  // Reached only when the list has no match. An entry is added below only if this loop found none,
  // so the picker adds at most one per number.
  for (const MaterialSubstitute& s : MaterialSubstitutes()) {
    if (s.Wanted == number) return s.Material;
  }

  MaterialSubstituteQuery query;
  query.Wanted = WantedText(number, wanted);
  std::vector<TMaterial*> candidates;
  const std::string wantedUpper = kernel::UpperStr(wanted);
  // candidates and query.Entries grow together, so the picker's choice indexes both. The place
  // shown is the one in the library: if only places 3 and 7 are of the kind, choice 1 means place
  // 7. When several names are equal apart from case, the last is preselected.
  for (std::size_t i = 0; i < items_.size(); ++i) {
    TMaterial& m = *items_[i];
    if (!ofKind(m)) continue;
    if (kernel::UpperStr(m.FNazwa) == wantedUpper) query.Selected = static_cast<int>(candidates.size());
    candidates.push_back(&m);
    query.Entries.push_back(std::to_string(i + 1) + "\t" + MaterialKindName(m.FRodzaj) + "\t" + m.FNazwa);
  }
  // With nothing to choose from the picker could never be left.
  if (candidates.empty()) return nullptr;

  // A copy, so the function stays alive even if another picker is installed while this one is
  // showing.
  const MaterialSubstitutePicker picker = State().picker;
  for (;;) {
    const std::optional<int> choice = picker ? picker(query) : std::nullopt;
    if (!choice) return nullptr;
    if (*choice >= 0 && *choice < static_cast<int>(candidates.size())) {
      TMaterial* chosen = candidates[static_cast<std::size_t>(*choice)];
      MaterialSubstitutes().push_back({number, chosen});
      return chosen;
    }
  }
}

bool MaterialMatches(const TMaterial& material, std::int32_t number, std::string_view name, bool legacy) {
  if (number < 0 || number > 65535) return false;
  if (!legacy) return material.FNumer == number && (name.empty() || name == material.FNazwa);
  if (material.FIDMater16 != number) return false;
  const std::string_view head = kernel::Utf8Prefix(material.FNazwa, 3);
  // An empty head would be found in any name, so a material without a name is ruled out. A head
  // "C20" matches the wanted name "BetonC20".
  return !head.empty() && name.find(head) != std::string_view::npos;
}

MaterialSubstitutePicker SetMaterialSubstitutePicker(MaterialSubstitutePicker picker) {
  return std::exchange(State().picker, std::move(picker));
}

std::string MaterialNotChosenText(std::int32_t number, std::string_view name) {
  return FormatText(kernel::LoadResText(kTextMaterialNotChosen), WantedText(number, name));
}

TMaterialList& MaterialList() { return State().list; }

std::vector<MaterialSubstitute>& MaterialSubstitutes() { return State().substitutes; }

std::filesystem::path MaterialLibraryPath() { return kernel::WorkingFolder() + kMaterialLibraryName; }

// A list read only in part still counts as loaded; only an empty one gives false.
bool LoadMaterialLibrary() {
  MaterialList() = TMaterialList::CreateFromFile(MaterialLibraryPath());
  return !MaterialList().Empty();
}

void ResetMaterialState() {
  MaterialState& state = State();
  state.substitutes.clear();
  state.list.Clear();
  state.list.NextNumber = 0;
  MaterialColors().fill(kDefaultMaterialColor);
  MaterialFileVersion() = 0;
}

}  // namespace framecalc::sections
