/*
 * Holds the tables and rules behind the catalogue dialogs and does their file work. A shape button
 * yields a letter and sub-variant; together with the variant these select the catalogue path, the
 * list columns and the entry template, so the three lookups must agree on the same key. Edits load
 * and decode the whole file, change the records in memory and write all of them back. The only
 * state kept between calls is constant tables.
 */
#include "framecalc/sections/ui/catalogue_browser.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "framecalc/kernel/float_text.h"
#include "platform/core/binary_stream.h"

namespace framecalc::sections {
namespace {

using KatField = double KatRecord::*;

// The item ids of the entry templates and the record columns they carry.
const std::map<int, KatField>& EntryItemFields() {
  static const std::map<int, KatField> fields = {
      {102, &KatRecord::h},      {103, &KatRecord::s},      {104, &KatRecord::g},      {105, &KatRecord::t},
      {106, &KatRecord::r},      {107, &KatRecord::r1},     {108, &KatRecord::ex},     {109, &KatRecord::ey},
      {110, &KatRecord::F},      {111, &KatRecord::Jx},     {112, &KatRecord::Jy},     {114, &KatRecord::i1},
      {115, &KatRecord::c},      {117, &KatRecord::ho},     {118, &KatRecord::a},      {119, &KatRecord::e},
      {120, &KatRecord::Kat116}, {121, &KatRecord::Kat122}, {122, &KatRecord::Kat128}, {123, &KatRecord::Kat134},
      {125, &KatRecord::Reserved},
  };
  return fields;
}

// Items keep the order of the two lists, millimetre values first. An id that EntryItemFields does
// not know makes at() throw, so a new template item needs its column there first.
CatalogueEntryTemplate MakeEntryTemplate(std::string name, std::vector<int> mm, std::vector<int> cm, bool wyznacz = false) {
  CatalogueEntryTemplate t;
  t.Name = std::move(name);
  for (const int id : mm) t.Items.push_back({id, EntryItemFields().at(id), false});
  for (const int id : cm) t.Items.push_back({id, EntryItemFields().at(id), true});
  t.Wyznacz = wyznacz;
  return t;
}

}  // namespace

const std::vector<ShapeButton>& ShapeButtons() {
  // Ids 509 and 510 have no entry, so code indexing by id must allow for the gap. The three 'I'
  // buttons differ only in sub-variant.
  static const std::vector<ShapeButton> buttons = {
      {501, 'I', ""}, {502, 'U', ""}, {503, 'L', ""}, {504, 'T', ""}, {505, 'Z', ""},   {506, 'S', ""},
      {507, 'H', ""}, {508, 'R', ""}, {511, 'K', ""}, {512, 'I', "a"}, {513, 'I', "ap"},
  };
  return buttons;
}

// The pointer leads into the static list and stays valid after the call; null means that no such
// button exists.
const ShapeButton* FindShapeButton(int id) {
  for (const auto& b : ShapeButtons())
    if (b.Id == id) return &b;
  return nullptr;
}

// U, L, Z and H exist in both variants, K only as cold-formed, and the rest only as rolled. Ids
// without a button count as disabled.
bool ShapeButtonEnabled(int id, std::uint8_t variant) {
  switch (id) {
    case 501: case 504: case 506: case 508: case 512: case 513: return variant == kVariantRolled;
    case 511: return variant == kVariantColdFormed;
    case 502: case 503: case 505: case 507: return true;
    default: return false;
  }
}

int ShapeButtonForVariant(int currentButton, std::uint8_t variant) {
  if (variant == kVariantRolled) return currentButton > 508 ? 501 : currentButton;
  switch (currentButton) {
    case 501: case 504: case 506: case 508: case 509: case 510: case 512: case 513: return 502;
    default: return currentButton;
  }
}

std::filesystem::path BrowserCataloguePath(const std::filesystem::path& folder, char letter,
                                           const std::string& subVariant, std::uint8_t variant) {
  // For example, 'I' with "ap" in the rolled variant gives "Iap.kat", and a cold-formed 'U' gives
  // "U~.kat".
  return folder / (std::string(1, letter) + subVariant + (variant == kVariantColdFormed ? "~" : "") + ".kat");
}

// A combination without a layout returns empty columns, which CatalogueHeader and CatalogueRow
// take as a list of bare names. A heading is display text and need not match the field it shows:
// for 'L' the column headed b reads h and the one headed a reads s.
CatalogueColumns ColumnsFor(std::uint8_t variant, char letter, const std::string& sub) {
  using K = KatRecord;
  CatalogueColumns c;
  auto set = [&c](std::vector<std::string> names, std::vector<CatalogueColumn> values, std::vector<int> stops) {
    c.Names = std::move(names);
    c.Values = std::move(values);
    c.TabStops = std::move(stops);
  };
  // I, U, T and Z show the same six fields in the rolled variant; only their tab stops differ.
  const std::vector<CatalogueColumn> iValues = {{&K::h, 0}, {&K::s, 0}, {&K::g, 1}, {&K::t, 1}, {&K::r, 1}, {&K::r1, 1}};
  if (variant == kVariantRolled) {
    if (letter == 'I' && sub == "a")
      set({"H", "c", "a", "e"}, {{&K::h, 0}, {&K::c, 0}, {&K::a, 0}, {&K::e, 2}}, {40, 64, 92, 120});
    else if (letter == 'I' && sub == "ap")
      set({"H", "c", "h", "a", "e"}, {{&K::h, 0}, {&K::c, 0}, {&K::ho, 0}, {&K::a, 0}, {&K::e, 2}},
          {40, 64, 92, 120, 148});
    else if (!sub.empty())
      return c;
    else if (letter == 'H')
      set({"a", "b", "t", "R"}, {{&K::h, 0}, {&K::s, 0}, {&K::g, 1}, {&K::r, 1}}, {56, 76, 96, 116});
    else if (letter == 'I' || letter == 'U')
      set({"h", "bf", "tw", "tf", "R", "R1"}, iValues, {36, 56, 76, 96, 120, 140});
    else if (letter == 'T' || letter == 'Z')
      set({"h", "bf", "tw", "tf", "R", "R1"}, iValues, {56, 76, 96, 116, 140, 160});
    else if (letter == 'L')
      set({"b", "a", "t", "R", "R1"}, {{&K::h, 0}, {&K::s, 0}, {&K::g, 1}, {&K::r, 1}, {&K::r1, 1}},
          {52, 72, 92, 112, 136});
    else if (letter == 'R')
      set({"D", "t"}, {{&K::h, 1}, {&K::g, 1}}, {56, 84});
    else if (letter == 'S')
      set({"h", "bf", "tw", "tf"}, {{&K::h, 0}, {&K::s, 0}, {&K::g, 1}, {&K::t, 1}}, {56, 76, 96, 116});
    return c;
  }
  // Cold-formed shapes reuse fields for their extra dimensions: b2 is read from c for 'K' but from
  // r1 for 'Z', where c has a column of its own.
  if (!sub.empty()) return c;
  if (letter == 'H')
    set({"a", "b", "t", "R"}, {{&K::h, 0}, {&K::s, 0}, {&K::g, 1}, {&K::r, 1}}, {56, 76, 96, 116});
  else if (letter == 'K')
    set({"h", "b1", "b2", "t", "R"}, {{&K::h, 1}, {&K::s, 1}, {&K::c, 1}, {&K::g, 1}, {&K::r, 1}},
        {60, 84, 108, 132, 148});
  else if (letter == 'L')
    set({"b", "a", "c", "t", "R"}, {{&K::h, 0}, {&K::s, 0}, {&K::c, 0}, {&K::g, 1}, {&K::r, 1}},
        {60, 80, 100, 120, 144});
  else if (letter == 'U')
    set({"h", "b", "a", "t", "R"}, {{&K::h, 1}, {&K::s, 1}, {&K::c, 1}, {&K::g, 1}, {&K::r, 1}},
        {52, 76, 100, 120, 136, 156});
  else if (letter == 'Z')
    set({"h", "b1", "b2", "c", "t", "R"}, {{&K::h, 1}, {&K::s, 1}, {&K::r1, 1}, {&K::c, 1}, {&K::g, 1}, {&K::r, 1}},
        {60, 84, 104, 124, 144, 160});
  return c;
}

std::string CatalogueHeader(const CatalogueColumns& columns) {
  if (columns.Names.empty()) return {};
  std::string header;
  for (const auto& n : columns.Names) header += "\t" + n;
  return header;
}

std::string CatalogueRow(const KatRecordBytes& bytes, const CatalogueColumns& columns) {
  // Without columns the record need not be decoded, as the name comes straight from its bytes.
  if (columns.Values.empty()) return CatalogueName(bytes);
  const KatRecord r = DecodeKatRecord(bytes);
  std::string row = TrimCatalogueName(r.Name);
  for (const auto& v : columns.Values) row += "\t" + kernel::FloatToText(8, v.Decimals, r.*(v.Field));
  return row;
}

// The names are the keys that EntryTemplateFor puts together. Those ending in an underscore are
// the cold-formed ones, and they alone set Wyznacz. Within a template the first list holds
// dimensions and the second the section values.
std::vector<CatalogueEntryTemplate> EntryTemplates() {
  return {
      MakeEntryTemplate("KAT_H", {102, 103, 104, 106}, {110, 111, 112}),
      MakeEntryTemplate("KAT_H_", {102, 103, 104, 106}, {110, 111, 112}, true),
      MakeEntryTemplate("KAT_I", {102, 103, 104, 105, 106, 107}, {110, 111, 112}),
      MakeEntryTemplate("KAT_IA", {103, 104, 105, 106, 107, 102, 115, 118}, {119, 120, 121, 111, 122, 123, 112}),
      MakeEntryTemplate("KAT_IAP", {103, 104, 105, 106, 107, 102, 115, 117, 118, 125}, {119, 120, 121, 111, 122, 123, 112}),
      MakeEntryTemplate("KAT_K_", {102, 103, 115, 104, 106}, {108, 110, 111, 112}, true),
      MakeEntryTemplate("KAT_L", {102, 103, 104, 106, 107}, {108, 109, 110, 111, 112, 114}),
      MakeEntryTemplate("KAT_L_", {102, 103, 115, 104, 106}, {108, 109, 110, 111, 112, 114}, true),
      MakeEntryTemplate("KAT_R", {102, 104}, {110, 111}),
      MakeEntryTemplate("KAT_S", {102, 103, 104, 105}, {110, 111, 112}),
      MakeEntryTemplate("KAT_T", {102, 103, 104, 105, 106, 107}, {108, 110, 111, 112}),
      MakeEntryTemplate("KAT_U", {102, 103, 104, 105, 106, 107}, {109, 110, 111, 112}),
      MakeEntryTemplate("KAT_U_", {102, 103, 115, 104, 106}, {109, 110, 111, 112}, true),
      MakeEntryTemplate("KAT_Z", {102, 103, 104, 105, 106, 107}, {110, 111, 112, 114}),
      MakeEntryTemplate("KAT_Z_", {102, 103, 107, 115, 104, 106}, {108, 109, 110, 111, 112, 114}, true),
  };
}

std::optional<CatalogueEntryTemplate> EntryTemplateFor(std::uint8_t variant, char letter, const std::string& sub) {
  // A rolled 'I' with "ap" gives "KAT_IAP" and a cold-formed 'U' gives "KAT_U_". A cold-formed 'I'
  // gives "KAT_I_", which matches no template, so the caller gets nothing.
  std::string name = "KAT_" + std::string(1, letter);
  if (sub == "a") name += "A";
  if (sub == "ap") name += "AP";
  if (variant == kVariantColdFormed) name += "_";
  for (auto& t : EntryTemplates())
    if (t.Name == name) return t;
  return std::nullopt;
}

bool ComputeCatalogueValues(char letter, KatRecord& record) {
  // The profile the catalogue would give, its values computed again from
  // its dimensions.
  KatRecord dims = record;
  // A tube's entry gives one wall thickness for all four walls.
  if (letter == 'H') dims.t = dims.g;
  const std::unique_ptr<TProfil> p = ProfileFromCatalogue(letter, kColdFormed, dims);
  // Everything up to here works on the copy, so a refusal leaves the caller's record as it was.
  if (!p->CheckDimensions() || p->FPole <= 0) return false;
  p->CalcProperties();
  record.F = p->FPole;
  record.Jx = p->FJx;
  record.Jy = p->FJy;
  record.Dxy = p->FDxy;
  // The offsets are stored in centimetres, as the entry templates show them: an Fex of 23.5 is
  // stored as 2.35. Fields not assigned here keep what the caller put in.
  record.ex = p->Fex / 10;
  record.ey = p->Fey / 10;
  return true;
}

// A file that does not exist yet counts as an empty catalogue, so the first append creates it. If
// an existing file cannot be read, the exception comes before the write and the file stays as it
// is.
void AppendCatalogueRecord(const std::filesystem::path& path, const KatRecord& record) {
  std::vector<KatRecord> all;
  if (std::filesystem::exists(path))
    for (const auto& b : ReadCatalogueFile(path)) all.push_back(DecodeKatRecord(b));
  all.push_back(record);
  WriteCatalogueFile(path, all);
}

void ReplaceCatalogueRecord(const std::filesystem::path& path, int index, const KatRecord& record) {
  std::vector<KatRecord> all;
  for (const auto& b : ReadCatalogueFile(path)) all.push_back(DecodeKatRecord(b));
  // Checked before the write, so a bad index leaves the file alone. The index is the record's
  // position in the file, counted from zero.
  if (index < 0 || index >= static_cast<int>(all.size())) throw platform::StreamError("no record " + std::to_string(index));
  all[static_cast<std::size_t>(index)] = record;
  WriteCatalogueFile(path, all);
}

void DeleteCatalogueRecord(const std::filesystem::path& path, int index) {
  std::vector<KatRecord> all;
  for (const auto& b : ReadCatalogueFile(path)) all.push_back(DecodeKatRecord(b));
  if (index < 0 || index >= static_cast<int>(all.size())) throw platform::StreamError("no record " + std::to_string(index));
  // Later records move up by one: after deleting index 2 of five, the former index 3 is 2. Indexes
  // held by a caller are stale from then on.
  all.erase(all.begin() + index);
  WriteCatalogueFile(path, all);
}

// The record is fetched completely before the profile is touched, which is what keeps the profile
// unchanged on failure.
bool ReadCatalogueRecordInto(TProfil& profile, const std::filesystem::path& path, int index, int rememberedIndex,
                             bool hole, bool& changed) {
  changed = false;
  KatRecordBytes record{};
  try {
    const std::vector<KatRecordBytes> all = ReadCatalogueFile(path);
    if (index < 0 || index >= static_cast<int>(all.size())) return false;
    record = all[static_cast<std::size_t>(index)];
  } catch (const platform::StreamError&) {
    return false;
  }
  // When no entry was remembered and the index is negative, any record read here counts as a
  // change.
  changed = index != rememberedIndex;
  profile.SetFromCatalog(record);
  // A hole is stored as negative section values; the sign of FPole is what the picker later reads
  // to tick its hole box.
  if (hole) {
    profile.FPole = -profile.FPole;
    profile.FJx = -profile.FJx;
    profile.FJy = -profile.FJy;
    profile.FDxy = -profile.FDxy;
  }
  // For a profile that is both a hole and has FSymetria set, the two sign changes of FDxy cancel:
  // 5 becomes -5 and then 5 again.
  if (profile.FSymetria) profile.FDxy = -profile.FDxy;
  return true;
}

}  // namespace framecalc::sections
