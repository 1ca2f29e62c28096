/*
 * Turns semicolon-separated text into a material list or a colour table. SplitLines cuts the text
 * into numbered lines of cells; MaterialListFromCsv then pairs each cell with the header name
 * above it, and FindField looks that name up in one table of fields whose setters parse the cell
 * and store it in the material. The field table is built on first use and shared by later calls. A
 * fault is never repaired: Fail throws with the line number and the half-built result is dropped.
 */
#include "framecalc/sections/material_csv.h"

#include <charconv>
#include <functional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/cp1250.h"
#include "platform/core/text_trim.h"

namespace framecalc::sections {
namespace {

// A kept line has at least one cell, so callers read cells[0] without a check. The number starts
// at 1 and counts blank and comment lines too, so an error message agrees with what a text editor
// shows.
struct Line {
  int number;
  std::vector<std::string> cells;
};

// Non-blank, non-comment lines split into trimmed cells.
std::vector<Line> SplitLines(std::string_view text) {
  std::vector<Line> lines;
  int number = 0;
  std::size_t start = 0;
  // With <= the last line is read even when no newline ends it. At the end of the text, end is
  // text.size(), so start becomes size + 1 and the loop stops.
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    ++number;
    const std::string line(platform::TrimLine(text.substr(start, end - start)));
    start = end + 1;
    if (line.empty() || line[0] == '#') continue;
    Line l{number, {}};
    std::size_t cellStart = 0;
    for (;;) {
      const std::size_t sep = line.find(';', cellStart);
      // On the last cell sep is npos; the count is then still larger than what remains, and substr
      // cuts it to the end of the line. "a;b;" gives three cells, the last one empty, so a
      // trailing separator counts as a column.
      l.cells.emplace_back(platform::TrimLine(std::string_view(line).substr(cellStart, sep - cellStart)));
      if (sep == std::string::npos) break;
      cellStart = sep + 1;
    }
    lines.push_back(std::move(l));
  }
  return lines;
}

// Being noreturn, it lets callers go on as if the checked value were good, with no return after
// the call.
[[noreturn]] void Fail(int line, const std::string& what) {
  throw std::runtime_error("line " + std::to_string(line) + ": " + what);
}

// from_chars ignores the locale and stops at the first character it can't use, so the whole cell
// must be consumed: "1,5" stops at the comma and is refused, "1.5" passes. A value out of the
// range of double is refused through ec.
double Real(const std::string& cell, int line) {
  double v = 0;
  const auto [end, ec] = std::from_chars(cell.data(), cell.data() + cell.size(), v);
  if (cell.empty() || ec != std::errc() || end != cell.data() + cell.size()) Fail(line, "not a number: \"" + cell + "\"");
  return v;
}

// Both limits are inclusive. Callers choose them to fit the target type, so their narrowing casts
// lose nothing.
long Integer(const std::string& cell, int line, long min, long max) {
  long v = 0;
  const auto [end, ec] = std::from_chars(cell.data(), cell.data() + cell.size(), v);
  if (cell.empty() || ec != std::errc() || end != cell.data() + cell.size()) {
    Fail(line, "not an integer: \"" + cell + "\"");
  }
  if (v < min || v > max) Fail(line, cell + " is outside " + std::to_string(min) + ".." + std::to_string(max));
  return v;
}

// The capacity is counted in cp1250 bytes, not in the UTF-8 bytes of the cell: "ą" takes two bytes
// in UTF-8 but one here. Converting there and back exposes characters the code page lacks, since
// they don't return unchanged. The result is still the UTF-8 cell; the cp1250 form serves the
// checks only.
std::string Text(const std::string& cell, std::size_t capacity, int line) {
  const std::string bytes = platform::Utf8ToCp1250(cell);
  if (platform::Cp1250ToUtf8(bytes) != cell) Fail(line, "\"" + cell + "\" has characters outside cp1250");
  if (bytes.size() > capacity) Fail(line, "\"" + cell + "\" is longer than " + std::to_string(capacity));
  return cell;
}

using Setter = std::function<void(TMaterial&, const std::string&, int)>;

// One column a row may have. The setter gets the material, the cell and the line number it needs
// for an error message.
struct Field {
  std::uint8_t kind;  // kRodzajNieokreslony: every kind has it
  std::string name;
  Setter set;
};

// The cast is unchecked, so the material must really be a T. The reader keeps to this by taking
// the setter from FindField with the same kind it passed to CreateMaterial.
template <class T>
T& As(TMaterial& m) {
  return static_cast<T&>(m);
}

// The pointer to member is captured by value, so the setter holds no reference to this call's
// arguments and can live in the static table.
template <class T>
Field RealField(std::uint8_t kind, std::string name, double T::*member) {
  return {kind, std::move(name), [member](TMaterial& m, const std::string& c, int l) { As<T>(m).*member = Real(c, l); }};
}

template <class T>
Field TextField(std::uint8_t kind, std::string name, std::string T::*member, std::size_t capacity) {
  return {kind, std::move(name), [member, capacity](TMaterial& m, const std::string& c, int l) {
            As<T>(m).*member = Text(c, capacity, l);
          }};
}

template <class T>
Field ByteField(std::uint8_t kind, std::string name, std::uint8_t T::*member) {
  return {kind, std::move(name), [member](TMaterial& m, const std::string& c, int l) {
            As<T>(m).*member = static_cast<std::uint8_t>(Integer(c, l, 0, 255));
          }};
}

// Gives each element its own column: "FFd" becomes "FFd[0]" to "FFd[3]", and all four must be in
// the header.
template <class T>
void ArrayFields(std::vector<Field>& fields, std::uint8_t kind, const std::string& name,
                 std::array<double, 4> T::*member) {
  for (std::size_t i = 0; i < 4; ++i) {
    fields.push_back({kind, name + "[" + std::to_string(i) + "]", [member, i](TMaterial& m, const std::string& c, int l) {
                        (As<T>(m).*member)[i] = Real(c, l);
                      }});
  }
}

// Filled once and const afterwards, so the pointers FindField returns stay valid. A name may stand
// under several kinds, as "FKlasa" does; the pair of kind and name tells them apart. A field added
// to a material class needs an entry here, or the text can't set it.
const std::vector<Field>& Fields() {
  static const std::vector<Field> fields = [] {
    std::vector<Field> f;
    constexpr std::uint8_t all = kRodzajNieokreslony;
    // Starts at 1 because TMaterialList::CreateFromFile treats 0 as "not numbered yet" and would
    // assign another number.
    f.push_back({all, "FNumer", [](TMaterial& m, const std::string& c, int l) {
                   m.FNumer = static_cast<std::uint16_t>(Integer(c, l, 1, 65535));
                 }});
    f.push_back({all, "FIDMater16", [](TMaterial& m, const std::string& c, int l) {
                   m.FIDMater16 = static_cast<std::uint16_t>(Integer(c, l, 0, 65535));
                 }});
    f.push_back(TextField<TMaterial>(all, "FNazwa", &TMaterial::FNazwa, kNazwaCapacity));
    f.push_back(RealField<TMaterial>(all, "FE", &TMaterial::FE));
    f.push_back(RealField<TMaterial>(all, "FRo", &TMaterial::FRo));
    f.push_back(RealField<TMaterial>(all, "FAlfaT", &TMaterial::FAlfaT));
    f.push_back(RealField<TMaterial>(all, "FGestosc", &TMaterial::FGestosc));
    f.push_back(RealField<TMaterial>(all, "FG", &TMaterial::FG));
    f.push_back(RealField<TMaterial>(all, "FNi", &TMaterial::FNi));

    ArrayFields<TStalMat>(f, kRodzajStal, "FFd", &TStalMat::FFd);
    ArrayFields<TStalMat>(f, kRodzajStal, "FRe", &TStalMat::FRe);
    f.push_back(RealField<TStalMat>(kRodzajStal, "FRm", &TStalMat::FRm));

    f.push_back(TextField<TBetonMat>(kRodzajBeton, "FKlasa", &TBetonMat::FKlasa, kKlasaCapacity));
    f.push_back(RealField<TBetonMat>(kRodzajBeton, "FFcCube", &TBetonMat::FFcCube));
    f.push_back(RealField<TBetonMat>(kRodzajBeton, "FFck", &TBetonMat::FFck));
    f.push_back(RealField<TBetonMat>(kRodzajBeton, "FFctk", &TBetonMat::FFctk));
    f.push_back(RealField<TBetonMat>(kRodzajBeton, "FFctm", &TBetonMat::FFctm));

    f.push_back(TextField<TStalZbrMat>(kRodzajStalZbr, "FKlasa", &TStalZbrMat::FKlasa, kKlasaCapacity));
    f.push_back(TextField<TStalZbrMat>(kRodzajStalZbr, "FGatunek", &TStalZbrMat::FGatunek, kGatunekCapacity));
    f.push_back(ByteField<TStalZbrMat>(kRodzajStalZbr, "FFiMin", &TStalZbrMat::FFiMin));
    f.push_back(ByteField<TStalZbrMat>(kRodzajStalZbr, "FFiMax", &TStalZbrMat::FFiMax));
    f.push_back(RealField<TStalZbrMat>(kRodzajStalZbr, "FFyk", &TStalZbrMat::FFyk));
    f.push_back(RealField<TStalZbrMat>(kRodzajStalZbr, "FFyd", &TStalZbrMat::FFyd));
    f.push_back(RealField<TStalZbrMat>(kRodzajStalZbr, "FFtk", &TStalZbrMat::FFtk));

    f.push_back(TextField<TDrewnoMat>(kRodzajDrewno, "FKlasa", &TDrewnoMat::FKlasa, kKlasaCapacity));
    // One entry has to spell out std::pair: the element type is deduced from it, and the plain
    // braced entries are converted to that type.
    for (auto [name, member] : {std::pair{"FFmk", &TDrewnoMat::FFmk}, {"FFt0k", &TDrewnoMat::FFt0k},
                                {"FFt90k", &TDrewnoMat::FFt90k}, {"FFc0k", &TDrewnoMat::FFc0k},
                                {"FFc90k", &TDrewnoMat::FFc90k}, {"FFvk", &TDrewnoMat::FFvk},
                                {"FE005", &TDrewnoMat::FE005}, {"FE90Mean", &TDrewnoMat::FE90Mean},
                                {"FRoK", &TDrewnoMat::FRoK}}) {
      f.push_back(RealField<TDrewnoMat>(kRodzajDrewno, name, member));
    }

    f.push_back(TextField<TBeton84Mat>(kRodzajBeton84, "FKlasa", &TBeton84Mat::FKlasa, kKlasaCapacity));
    for (auto [name, member] : {std::pair{"FRbk", &TBeton84Mat::FRbk}, {"FRbzk", &TBeton84Mat::FRbzk},
                                {"FRb", &TBeton84Mat::FRb}, {"FRbz", &TBeton84Mat::FRbz},
                                {"FRbb", &TBeton84Mat::FRbb}, {"FRbbz", &TBeton84Mat::FRbbz}}) {
      f.push_back(RealField<TBeton84Mat>(kRodzajBeton84, name, member));
    }

    f.push_back(TextField<TStalZbr84Mat>(kRodzajStalZbr84, "FKlasa", &TStalZbr84Mat::FKlasa, kKlasaCapacity));
    f.push_back(TextField<TStalZbr84Mat>(kRodzajStalZbr84, "FGatunek", &TStalZbr84Mat::FGatunek, kGatunekCapacity));
    f.push_back(ByteField<TStalZbr84Mat>(kRodzajStalZbr84, "FDMin", &TStalZbr84Mat::FDMin));
    f.push_back(ByteField<TStalZbr84Mat>(kRodzajStalZbr84, "FDMax", &TStalZbr84Mat::FDMax));
    f.push_back(RealField<TStalZbr84Mat>(kRodzajStalZbr84, "FRak", &TStalZbr84Mat::FRak));
    f.push_back(RealField<TStalZbr84Mat>(kRodzajStalZbr84, "FRa", &TStalZbr84Mat::FRa));

    f.push_back(TextField<TDrewno81Mat>(kRodzajDrewno81, "FKlasa", &TDrewno81Mat::FKlasa, kKlasaCapacity));
    f.push_back(TextField<TDrewno81Mat>(kRodzajDrewno81, "FGatunek", &TDrewno81Mat::FGatunek, kGatunekCapacity));
    for (auto [name, member] :
         {std::pair{"FRdm", &TDrewno81Mat::FRdm}, {"FRdt", &TDrewno81Mat::FRdt}, {"FRdt90", &TDrewno81Mat::FRdt90},
          {"FRdc", &TDrewno81Mat::FRdc}, {"FRdc90", &TDrewno81Mat::FRdc90},
          {"FReserved81", &TDrewno81Mat::FReserved81}, {"FRdv", &TDrewno81Mat::FRdv},
          {"FRdv90", &TDrewno81Mat::FRdv90}, {"FEm", &TDrewno81Mat::FEm}, {"FEm90", &TDrewno81Mat::FEm90},
          {"FGm", &TDrewno81Mat::FGm}, {"FRkm", &TDrewno81Mat::FRkm}, {"FRkt", &TDrewno81Mat::FRkt},
          {"FRkt90", &TDrewno81Mat::FRkt90}, {"FRkc", &TDrewno81Mat::FRkc}, {"FRkc90", &TDrewno81Mat::FRkc90},
          {"FRkv", &TDrewno81Mat::FRkv}, {"FRkv90", &TDrewno81Mat::FRkv90}, {"FEk", &TDrewno81Mat::FEk}}) {
      f.push_back(RealField<TDrewno81Mat>(kRodzajDrewno81, name, member));
    }
    return f;
  }();
  return fields;
}

// Finds a field common to all kinds or one of the given kind; nullptr when the name belongs only
// to other kinds, such as "FFyk" asked for with kRodzajStal.
const Field* FindField(std::uint8_t kind, const std::string& name) {
  for (const Field& f : Fields()) {
    if (f.name == name && (f.kind == kRodzajNieokreslony || f.kind == kind)) return &f;
  }
  return nullptr;
}

}  // namespace

TMaterialList MaterialListFromCsv(std::string_view text) {
  TMaterialList list;
  std::vector<std::string> header;
  std::set<std::uint16_t> numbers;
  std::set<std::uint16_t> legacyNumbers;
  int highest = 0;
  for (const Line& line : SplitLines(text)) {
    // A new header replaces the previous one, so one text can hold a block of rows for each kind,
    // each with its own columns.
    if (line.cells[0] == "FRodzaj") {
      header = line.cells;
      continue;
    }
    if (header.empty()) Fail(line.number, "a row before the first header");
    if (line.cells.size() != header.size()) {
      Fail(line.number, std::to_string(line.cells.size()) + " cells under a header of " + std::to_string(header.size()));
    }
    const auto kind = static_cast<std::uint8_t>(Integer(line.cells[0], line.number, 0, kMaterialKindCount - 1));
    std::unique_ptr<TMaterial> material = CreateMaterial(kind);
    std::set<std::string> given;
    for (std::size_t i = 1; i < header.size(); ++i) {
      const Field* field = FindField(kind, header[i]);
      if (!field) Fail(line.number, "kind " + std::to_string(kind) + " has no field " + header[i]);
      field->set(*material, line.cells[i], line.number);
      given.insert(header[i]);
    }
    // Every field of the kind must be given, so no material enters the list with a value left at
    // its default. This also makes sure FNumer has been read before it is checked for repeats
    // below.
    for (const Field& f : Fields()) {
      if ((f.kind == kRodzajNieokreslony || f.kind == kind) && !given.contains(f.name)) {
        Fail(line.number, "the field " + f.name + " is missing");
      }
    }
    if (!numbers.insert(material->FNumer).second) Fail(line.number, "number " + std::to_string(material->FNumer) + " twice");
    // Zero stands for no such number and may repeat; other values must be unique, because a legacy
    // search compares this field.
    if (material->FIDMater16 != 0 && !legacyNumbers.insert(material->FIDMater16).second) {
      Fail(line.number, "FIDMater16 " + std::to_string(material->FIDMater16) + " twice");
    }
    highest = std::max<int>(highest, material->FNumer);
    list.Add(std::move(material));
  }
  // Numbers 3, 12 and 7 give 13; a text without rows gives 1.
  list.NextNumber = highest + 1;
  return list;
}

// Header lines are skipped and not required, as the four columns are fixed. If a kind is given
// twice, the later row wins.
MaterialColorTable MaterialColorsFromCsv(std::string_view text) {
  MaterialColorTable colors;
  colors.fill(kDefaultMaterialColor);
  for (const Line& line : SplitLines(text)) {
    if (line.cells[0] == "FRodzaj") continue;
    if (line.cells.size() != 4) Fail(line.number, "a colour row has four cells: kind;red;green;blue");
    const long kind = Integer(line.cells[0], line.number, 0, kMaterialKindCount - 1);
    const long r = Integer(line.cells[1], line.number, 0, 255);
    const long g = Integer(line.cells[2], line.number, 0, 255);
    const long b = Integer(line.cells[3], line.number, 0, 255);
    // Red goes in the lowest byte, and the top byte stays zero: 255;128;0 gives 255 + 128 * 256 =
    // 33023, or 0x0080FF.
    colors[static_cast<std::size_t>(kind)] = static_cast<std::uint32_t>(r | (g << 8) | (b << 16));
  }
  return colors;
}

}  // namespace framecalc::sections
