// Writes a section-set file (".kvs") from a table of catalogue profiles:
//
//   kvsgen <sections.csv> <catalogue folder> <Mater32.lib> <set.kvs>
//
// Lines starting with '#' are comments; the first other line names the
// columns: section, name, material, catalogue, profile, x, y, fi, mirror.
// The rows of one section stand together under one section number, the
// numbers counting from 1 in table order. Each row places one profile,
// taken from the catalogue file "<catalogue>.kat" (a shape letter and its
// variant: "I", "U~", ...) by its entry's name, of the library material
// numbered `material`, as the new-profile dialog makes it. x and y (mm) say
// where the profile's own origin goes (the point it turns and mirrors
// about: the web's back of a channel, the centre of an I or a tube), fi its
// angle in degrees, mirror 1 mirrors it. The section takes its first
// profile's material and is computed, which brings its centroid to the
// origin; an empty name gives the name the program gives a section of
// alike profiles ("2 U UPN 200").
#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <numbers>
#include <stdexcept>
#include <string>
#include <vector>

#include "framecalc/sections/material_list.h"
#include "framecalc/sections/profile_catalogue.h"
#include "framecalc/sections/section.h"
#include "framecalc/sections/section_records.h"
#include "framecalc/sections/section_table.h"
#include "framecalc/sections/tools/csv_table.h"
#include "platform/core/binary_stream.h"
#include "platform/core/cp1250.h"
#include "platform/core/file_stream.h"

namespace fs = std::filesystem;
using namespace framecalc::sections;
namespace tools = framecalc::sections::tools;

namespace {

struct BuildError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

const std::vector<std::string> kColumns = {"section", "name", "material", "catalogue", "profile",
                                           "x",       "y",    "fi",       "mirror"};

double Number(const std::string& text, const char* column) {
  double v = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size() || !std::isfinite(v)) {
    throw BuildError(std::string(column) + " is not a number: \"" + text + "\"");
  }
  return v;
}

struct Row {
  int line = 0;
  int section = 0;
  std::string name;
  int material = 0;
  std::string catalogue;
  std::string profile;
  double x = 0, y = 0, fi = 0;
  bool mirror = false;
};

std::vector<Row> ReadRows(const fs::path& path) {
  const tools::CsvTable table = tools::ReadCsvTable(path);
  if (table.columns != kColumns) throw BuildError("the columns must be section,name,material,catalogue,profile,x,y,fi,mirror");
  std::vector<Row> rows;
  for (std::size_t i = 0; i < table.rows.size(); ++i) {
    const std::vector<std::string>& cells = table.rows[i];
    try {
      Row r;
      r.line = table.lines[i];
      r.section = static_cast<int>(Number(cells[0], "section"));
      r.name = cells[1];
      r.material = static_cast<int>(Number(cells[2], "material"));
      r.catalogue = cells[3];
      r.profile = cells[4];
      r.x = Number(cells[5], "x");
      r.y = Number(cells[6], "y");
      r.fi = Number(cells[7], "fi");
      r.mirror = Number(cells[8], "mirror") != 0;
      if (r.catalogue.empty()) throw BuildError("no catalogue");
      rows.push_back(std::move(r));
    } catch (const BuildError& e) {
      throw BuildError(path.filename().string() + ":" + std::to_string(table.lines[i]) + ": " + e.what());
    }
  }
  return rows;
}

// Catalogue files by their names, each read once.
class Catalogues {
 public:
  explicit Catalogues(fs::path folder) : folder_(std::move(folder)) {}

  KatRecordBytes Entry(const std::string& catalogue, const std::string& name) {
    auto it = files_.find(catalogue);
    if (it == files_.end()) {
      const fs::path path = folder_ / (catalogue + ".kat");
      it = files_.emplace(catalogue, ReadCatalogueFile(path)).first;
    }
    const int index = FindCatalogueEntry(it->second, name);
    if (index < 0) throw BuildError("no \"" + name + "\" in " + catalogue + ".kat");
    return it->second[static_cast<std::size_t>(index)];
  }

 private:
  fs::path folder_;
  std::map<std::string, std::vector<KatRecordBytes>> files_;
};

// A catalogue profile as the new-profile dialog makes it, placed so that its
// own origin lies at (x, y).
std::unique_ptr<TProfil> PlacedProfile(const Row& r, Catalogues& catalogues) {
  const char letter = r.catalogue[0];
  const std::string variant = r.catalogue.substr(1);
  const std::uint8_t kind = variant == "~" ? kColdFormed : kRolled;
  std::unique_ptr<TProfil> p = NewProfil(letter);
  p->FRodzaj = kind;
  p->FMaterial = MaterialList().FindMaterial(r.material, "", 0, false);
  if (!p->FMaterial) throw BuildError("no material " + std::to_string(r.material) + " in the library");
  p->SetFromCatalog(catalogues.Entry(r.catalogue, r.profile));
  p->CalcProperties();
  p->FSymetria = r.mirror;
  p->Ffi = r.fi;
  // The reference point (point 1) lies off the turning point (point 2) by
  // the mirrored, turned offset of the outline in the profile's own axes.
  TOutline outline;
  p->GetOutline(outline);
  double dx = outline[1].x - outline[2].x;
  const double dy = outline[1].y - outline[2].y;
  if (r.mirror) dx = -dx;
  const double a = r.fi * std::numbers::pi / 180;
  p->Fx = r.x + dx * std::cos(a) - dy * std::sin(a);
  p->Fy = r.y + dx * std::sin(a) + dy * std::cos(a);
  return p;
}

void Generate(const fs::path& source, const fs::path& catalogueFolder, const fs::path& library,
              const fs::path& output) {
  MaterialList() = TMaterialList::CreateFromFile(library);
  if (MaterialList().Empty()) throw BuildError("no materials in " + library.string());
  const std::vector<Row> rows = ReadRows(source);
  Catalogues catalogues(catalogueFolder);
  TSectionTable table;
  std::vector<std::string> names;
  for (const Row& r : rows) {
    if (r.section == table.SectionCount() + 1) {
      if (table.Full()) throw BuildError("line " + std::to_string(r.line) + ": more than 60 sections");
      static_cast<void>(table.Append(std::make_unique<TPrzekroj>()));  // not full: checked above
      names.push_back(r.name);
    } else if (r.section != table.SectionCount()) {
      throw BuildError("line " + std::to_string(r.line) + ": section " + std::to_string(r.section) + " out of turn");
    } else if (!r.name.empty()) {
      throw BuildError("line " + std::to_string(r.line) + ": the name belongs on the section's first row");
    }
    try {
      table.At(r.section).Profiles.push_back(PlacedProfile(r, catalogues));
    } catch (const std::exception& e) {
      throw BuildError("line " + std::to_string(r.line) + ": " + e.what());
    }
  }
  for (int i = 1; i <= table.SectionCount(); ++i) {
    TPrzekroj& s = table.At(i);
    s.Material = s.Profiles.front()->FMaterial;
    if (!s.CalcProperties(true)) throw BuildError("section " + std::to_string(i) + " has no properties");
    const std::string& name = names[static_cast<std::size_t>(i - 1)];
    s.Name = name.empty() ? SectionShortName(s) : name;
    if (platform::Utf8ToCp1250(s.Name).size() > kSectionNameCapacity) {
      throw BuildError("section " + std::to_string(i) + ": the name \"" + s.Name + "\" is longer than 20 characters");
    }
  }
  platform::WriteFileBytes(output, EncodeSectionsFile(table));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: kvsgen <sections.csv> <catalogue folder> <Mater32.lib> <set.kvs>\n");
    return 2;
  }
  try {
    Generate(argv[1], argv[2], argv[3], argv[4]);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "kvsgen: %s\n", e.what());
    std::error_code ignored;
    fs::remove(argv[4], ignored);
    return 1;
  }
  return 0;
}
