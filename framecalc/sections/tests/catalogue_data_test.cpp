// The catalogues the suite ships: the files written at build time from the
// dimension tables in data/src/catalogues, checked against the published
// values the tables carry and against closed forms where none are published.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "framecalc/sections/profile_catalogue.h"
#include "framecalc/sections/profile_shapes.h"
#include "platform/testing/test_paths.h"


namespace framecalc::sections {
namespace {

namespace fs = std::filesystem;

// The folders data/src/catalogues.cmake gives the program.
fs::path CatalogueDir() { return platform::testing::TestPath("CATALOGUE_DIR"); }
fs::path CatalogueTablesDir() { return platform::testing::TestPath("CATALOGUE_TABLES_DIR"); }

// One dimension table: its header and its rows, as text.
struct Table {
  std::vector<std::string> columns;
  std::vector<std::vector<std::string>> rows;

  bool HasColumn(const std::string& c) const {
    for (const std::string& name : columns) {
      if (name == c) return true;
    }
    return false;
  }
  const std::string& Cell(std::size_t row, const std::string& column) const {
    static const std::string empty;
    for (std::size_t i = 0; i < columns.size(); ++i) {
      if (columns[i] == column) return rows[row][i];
    }
    return empty;
  }
  double Number(std::size_t row, const std::string& column) const {
    const std::string& text = Cell(row, column);
    return text.empty() ? 0 : std::stod(text);
  }
};

std::vector<std::string> SplitLine(const std::string& line) {
  std::vector<std::string> cells(1);
  bool quoted = false;
  for (char ch : line) {
    if (ch == '"') {
      quoted = !quoted;
    } else if (ch == ',' && !quoted) {
      cells.emplace_back();
    } else {
      cells.back() += ch;
    }
  }
  return cells;
}

Table ReadTable(const std::string& stem) {
  std::ifstream in(CatalogueTablesDir() / (stem + ".csv"));
  Table table;
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    if (table.columns.empty()) {
      table.columns = SplitLine(line);
    } else {
      table.rows.push_back(SplitLine(line));
    }
  }
  return table;
}

std::vector<KatRecord> ReadCatalogue(const std::string& stem) {
  std::vector<KatRecord> records;
  for (const KatRecordBytes& bytes : ReadCatalogueFile(CatalogueDir() / (stem + ".kat"))) {
    records.push_back(DecodeKatRecord(bytes));
  }
  return records;
}

// Half a unit of the last printed digit: "53.81" 0.005, "8356" 0.5,
// "25170" 5, "9800" 50.
double PrintedHalfUnit(const std::string& text) {
  const std::size_t point = text.find('.');
  if (point != std::string::npos) return 0.5 * std::pow(10.0, -static_cast<double>(text.size() - point - 1));
  std::size_t zeros = 0;
  while (zeros + 1 < text.size() && text[text.size() - 1 - zeros] == '0') ++zeros;
  return 0.5 * std::pow(10.0, static_cast<double>(zeros));
}

struct Catalogue {
  const char* stem;
  char letter;
  std::uint8_t kind;
};

constexpr Catalogue kCatalogues[] = {
    {"I", 'I', kRolled},       {"U", 'U', kRolled},       {"L", 'L', kRolled},  {"T", 'T', kRolled},
    {"Z", 'Z', kRolled},       {"R", 'R', kRolled},       {"H", 'H', kRolled},  {"S", 'S', kRolled},
    {"U~", 'U', kColdFormed},  {"L~", 'L', kColdFormed},  {"Z~", 'Z', kColdFormed},
    {"H~", 'H', kColdFormed},  {"K~", 'K', kColdFormed},  {"Ia", 'I', kRolled}, {"Iap", 'I', kRolled},
};

// The file the catalogue dialogs open for each shape letter of the browser
// and each variant.
TEST(CatalogueData, EveryCatalogueTheDialogsOpenIsWritten) {
  for (const char* name : {"I", "U", "L", "T", "Z", "S", "H", "R", "U~", "L~", "Z~", "H~", "K~", "Ia", "Iap"}) {
    EXPECT_TRUE(fs::exists(CatalogueDir() / (std::string(name) + ".kat"))) << name;
  }
}

// Every table row becomes one record, in the table's order, under its name
// (blank-padded to 14 characters), and reads back into a profile.
TEST(CatalogueData, FilesHoldTheTablesRowsInOrder) {
  for (const Catalogue& cat : kCatalogues) {
    SCOPED_TRACE(cat.stem);
    const Table table = ReadTable(cat.stem);
    const std::vector<KatRecordBytes> bytes = ReadCatalogueFile(CatalogueDir() / (std::string(cat.stem) + ".kat"));
    ASSERT_FALSE(table.rows.empty());
    ASSERT_EQ(bytes.size(), table.rows.size());
    EXPECT_EQ(fs::file_size(CatalogueDir() / (std::string(cat.stem) + ".kat")), bytes.size() * kKatRecordSize);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
      const std::string name = table.Cell(i, "name");
      EXPECT_EQ(CatalogueName(bytes[i]), name + std::string(14 - name.size(), ' '));
      EXPECT_EQ(FindCatalogueEntry(bytes, name), static_cast<int>(i));

      const KatRecord rec = DecodeKatRecord(bytes[i]);
      EXPECT_NEAR(rec.h, table.Number(i, "h"), 1e-9) << name;
      EXPECT_NEAR(rec.s, table.Number(i, "s"), 1e-9) << name;
      EXPECT_NEAR(rec.g, table.Number(i, "g"), 1e-9) << name;
      EXPECT_NEAR(rec.t, table.Number(i, "t"), 1e-9) << name;
      EXPECT_NEAR(rec.r, table.Number(i, "r"), 1e-9) << name;
      EXPECT_NEAR(rec.c, table.Number(i, "c"), 1e-9) << name;
      EXPECT_NEAR(rec.a, table.Number(i, "a"), 1e-9) << name;

      // The profile the dialogs make of the record.
      std::unique_ptr<TProfil> p = ProfileFromCatalogue(cat.letter, cat.kind, rec);
      p->CalcProperties();
      EXPECT_EQ(p->FKsztalt, cat.letter);
      EXPECT_EQ(p->FNazwa.size(), 14u) << name;
      EXPECT_GT(p->FPole, 0) << name;
      // i1 about the minor principal axis.
      const double mean = (p->FJx + p->FJy) / 2;
      const double minor = mean - std::sqrt(p->FDxy * p->FDxy + (p->FJx - p->FJy) * (p->FJx - p->FJy) / 4);
      EXPECT_NEAR(p->Fi1 * p->Fi1 * p->FPole, minor, 1e-6 * mean) << name;
      EXPECT_TRUE(std::isfinite(p->FJt) && p->FJt >= 0) << name;
      EXPECT_TRUE(std::isfinite(p->Fis)) << name;
    }
  }
}

// The values a section table prints, computed from a record.
struct Derived {
  double F, Jx, Jy, Wx, Wy, ix, iy, ex, ey, i1;
};

Derived FromRecord(char letter, const KatRecord& r) {
  Derived d{};
  d.F = r.F;
  d.Jx = r.Jx;
  d.Jy = r.Jy;
  d.ix = std::sqrt(r.Jx / r.F);
  d.iy = std::sqrt(r.Jy / r.F);
  d.ex = r.ex;
  d.ey = r.ey;
  d.i1 = r.i1;
  d.Wx = r.Jx / (r.h / 20);  // h/2 in cm
  d.Wy = letter == 'U' ? r.Jy / (r.s / 10 - r.ex) : r.Jy / (r.s / 20);
  return d;
}

// Published values to their printed rounding. The tables of the sloped
// shapes stray from their standards' outlines, so those agree within the
// least share that covers every row.
double AllowedShare(const Catalogue& cat, const KatRecord& rec) {
  // Tees: Jx of T 40, 60, 80 and 140 is off the trend of the table's other rows (up to 2.43 %).
  if (cat.letter == 'T') return 0.0243;
  // UPN: the tables' Jy runs about 0.3 % over the outline's, UPN 400's ex 1.04 % under.
  if (cat.letter == 'U' && cat.kind == kRolled) return 0.0104;
  // IPN: the tables' Jy runs about 0.3 % and Jx about 0.15 % over the outline's (up to 0.50 %).
  if (cat.letter == 'I' && rec.r1 != 0) return 0.005;
  return 0;
}

TEST(CatalogueData, PropertiesMatchThePublishedTables) {
  const char* keys[] = {"F", "Jx", "Jy", "Wx", "Wy", "ix", "iy", "ex", "ey", "i1"};
  std::map<std::string, int> comparedByCatalogue;
  for (const Catalogue& cat : kCatalogues) {
    SCOPED_TRACE(cat.stem);
    const Table table = ReadTable(cat.stem);
    const std::vector<KatRecord> records = ReadCatalogue(cat.stem);
    ASSERT_EQ(records.size(), table.rows.size());
    for (std::size_t i = 0; i < records.size(); ++i) {
      const Derived d = FromRecord(cat.letter, records[i]);
      const double values[] = {d.F, d.Jx, d.Jy, d.Wx, d.Wy, d.ix, d.iy, d.ex, d.ey, d.i1};
      const double share = AllowedShare(cat, records[i]);
      for (std::size_t k = 0; k < std::size(keys); ++k) {
        const std::string& text = table.Cell(i, keys[k]);
        if (text.empty()) continue;
        const double published = std::stod(text);
        const double allowed = std::max(PrintedHalfUnit(text) * 1.0001, share * std::fabs(published));
        EXPECT_NEAR(values[k], published, allowed) << table.Cell(i, "name") << " " << keys[k];
        ++comparedByCatalogue[cat.stem];
      }
    }
  }
  // A table of profiles of every rolled shape carries published values.
  for (const char* stem : {"I", "U", "L", "T", "Z", "R", "H"}) {
    EXPECT_GE(comparedByCatalogue[stem], 10) << stem;
  }
}

// The torsion constant is not a catalogue column: the profile works it out
// from its dimensions by its own formula, which stands the fillets in by
// the 1.2 and 1.12 factors of rolled sections. It keeps within a fifth of
// the published value.
TEST(CatalogueData, TorsionConstantOfRolledProfilesNearThePublishedOne) {
  int compared = 0;
  for (const Catalogue& cat : {kCatalogues[0], kCatalogues[1]}) {
    const Table table = ReadTable(cat.stem);
    const std::vector<KatRecord> records = ReadCatalogue(cat.stem);
    for (std::size_t i = 0; i < records.size(); ++i) {
      const std::string& text = table.Cell(i, "Jt");
      if (text.empty()) continue;
      std::unique_ptr<TProfil> p = ProfileFromCatalogue(cat.letter, cat.kind, records[i]);
      p->CalcProperties();
      EXPECT_NEAR(p->FJt, std::stod(text), 0.2 * std::stod(text)) << table.Cell(i, "name");
      ++compared;
    }
  }
  EXPECT_GT(compared, 100);
}

// No standard table for welded sections: the plates' closed forms.
TEST(CatalogueData, WeldedSectionsAreTheirPlates) {
  const std::vector<KatRecord> records = ReadCatalogue("S");
  for (const KatRecord& r : records) {
    SCOPED_TRACE(r.Name);
    const double h = r.h / 10, s = r.s / 10, g = r.g / 10, t = r.t / 10;
    EXPECT_NEAR(r.F, 2 * s * t + (h - 2 * t) * g, 1e-6);
    EXPECT_NEAR(r.Jx, (s * h * h * h - (s - g) * std::pow(h - 2 * t, 3)) / 12, 1e-6 * r.Jx);
    EXPECT_NEAR(r.Jy, (2 * t * s * s * s + (h - 2 * t) * g * g * g) / 12, 1e-6 * r.Jy);
    EXPECT_EQ(r.Pole2, r.F);
  }
}

// Cold-formed sections have a constant wall: the area is the wall times the
// length of the mid-line, each bend an annular quarter.
double ColdFormedArea(const std::string& stem, const KatRecord& r) {
  const double g = r.g, ri = r.r, ro = r.r + r.g;
  const double bend = std::numbers::pi / 2 * (ri + g / 2) * g;  // one quarter bend, mm²
  if (stem == "U~") {
    if (r.c > 0) return g * ((r.h - 2 * ro) + 2 * (r.s - 2 * ro) + 2 * (r.c - ro)) + 4 * bend;
    return g * ((r.h - 2 * ro) + 2 * (r.s - ro)) + 2 * bend;
  }
  if (stem == "L~") {
    if (r.c > 0) return g * ((r.h - 2 * ro) + (r.s - 2 * ro) + 2 * (r.c - ro)) + 3 * bend;
    return g * ((r.h - ro) + (r.s - ro)) + bend;
  }
  if (stem == "Z~") {  // flanges s and r1 over the web
    if (r.c > 0) return g * ((r.h - 2 * ro) + (r.s - 2 * ro) + (r.r1 - 2 * ro) + 2 * (r.c - ro)) + 4 * bend;
    return g * ((r.h - 2 * ro) + (r.s - ro) + (r.r1 - ro)) + 2 * bend;
  }
  if (stem == "K~") {  // crown s, walls h, brims c beyond the walls' inner faces
    return g * ((r.s - 2 * ro) + 2 * (r.h - 2 * ro) + 2 * (r.c - g - ri)) + 4 * bend;
  }
  // H~: a rectangle less its inside, the corners rounded.
  return r.h * r.s - (r.h - 2 * g) * (r.s - 2 * g) - (4 - std::numbers::pi) * (ro * ro - ri * ri);
}

TEST(CatalogueData, ColdFormedAreasAreWallTimesMidLine) {
  for (const char* stem : {"U~", "L~", "Z~", "K~", "H~"}) {
    for (const KatRecord& r : ReadCatalogue(stem)) {
      EXPECT_NEAR(r.F * 100, ColdFormedArea(stem, r), 2e-5 * r.F * 100) << stem << " " << r.Name;
    }
  }
}

// Symmetric shapes put their centroid where the profile's outline expects
// it; the cold-formed zed's is written from the outer corner of its upper
// flange, so an equal-flanged one reads back at the centre.
TEST(CatalogueData, CentroidsOfSymmetricShapes) {
  for (const KatRecord& r : ReadCatalogue("Z~")) {
    if (r.s != r.r1 || r.c != 0) continue;
    std::unique_ptr<TProfil> p = ProfileFromCatalogue('Z', kColdFormed, r);
    EXPECT_NEAR(p->Fex, 0, 1e-6) << r.Name;
    EXPECT_NEAR(p->Fey, 0, 1e-6) << r.Name;
    EXPECT_LT(r.Dxy, 0) << r.Name;  // the lower flange points to +x
  }
  for (const KatRecord& r : ReadCatalogue("K~")) {
    EXPECT_GT(r.ey * 10, r.h / 2) << r.Name;  // the crown outweighs the brims
    EXPECT_LT(r.ey * 10, r.h) << r.Name;
    EXPECT_NEAR(r.Dxy, 0, 1e-6 * r.Jx) << r.Name;
  }
  for (const char* stem : {"L", "L~"}) {
    for (const KatRecord& r : ReadCatalogue(stem)) {
      EXPECT_LT(r.Dxy, 0) << r.Name;  // legs along +x and +y
      if (r.h == r.s) {
        EXPECT_NEAR(r.ex, r.ey, 1e-6) << r.Name;
      }
    }
  }
}

// Castellated beams against the rolled beams they are cut from: through an
// opening the web loses the cut's depth; the solid section adds the web
// strip of the opening's height; the net section is the two tees.
TEST(CatalogueData, CastellatedBeamsFollowTheirRolledBeams) {
  std::map<std::string, KatRecord> rolled;
  for (const KatRecord& r : ReadCatalogue("I")) rolled[TrimCatalogueName(r.Name)] = r;
  int checked = 0;
  for (const char* stem : {"Ia", "Iap"}) {
    const std::string suffix = stem == std::string("Ia") ? "a" : "ap";
    for (const KatRecord& r : ReadCatalogue(stem)) {
      std::string name = TrimCatalogueName(r.Name);  // "IPEa 300" is cut from "IPE 300"
      name.erase(3, suffix.size());
      ASSERT_TRUE(rolled.count(name)) << r.Name;
      const KatRecord& parent = rolled[name];
      SCOPED_TRACE(r.Name);
      EXPECT_NEAR(r.h, parent.h + r.c + r.ho, 1e-9);
      EXPECT_NEAR(r.s, parent.s, 1e-9);
      EXPECT_NEAR(r.t, parent.t, 1e-9);
      EXPECT_NEAR(r.r1, parent.r1, 1e-9);
      EXPECT_NEAR(r.F, parent.F - r.c * r.g / 100, 1e-6);
      EXPECT_NEAR(r.Kat116, r.F / 2, 1e-6);
      const double e = r.e;  // cm
      EXPECT_NEAR(r.Jx, 2 * (r.Kat128 + r.Kat116 * e * e), 1e-6 * r.Jx);
      const double strip = (2 * r.c + r.ho) / 10;
      EXPECT_NEAR(r.Kat122 - r.Jx, r.g / 10 * strip * strip * strip / 12, 1e-6 * r.Jx);
      EXPECT_NEAR(r.Jy, parent.Jy - (r.c * r.g * r.g * r.g / 12) / 1e4, 1e-6 * r.Jy);
      EXPECT_NEAR(r.Pole2, parent.F + r.ho * r.g / 3 / 100, 1e-6);
      // The tee's section modulus at its farther edge, the opening's.
      EXPECT_NEAR(r.Kat134, r.Kat128 / (e - strip / 2), 1e-6 * r.Kat134);
      // The dialogs pick these files by a and ho.
      std::unique_ptr<TProfil> p = ProfileFromCatalogue('I', kRolled, r);
      EXPECT_EQ(ProfileCatalogueVariant(*p), suffix);
      EXPECT_NEAR(p->Fe, 10 * e, 1e-9);
      ++checked;
    }
  }
  EXPECT_GT(checked, 50);
}

}  // namespace
}  // namespace framecalc::sections
