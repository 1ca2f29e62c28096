#pragma once
// Materials of the library "Mater32.lib": the common record and the seven
// kinds. The byte layouts are those of the library file; the readers take the
// layout of the file being read (MaterialFileVersion).
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace platform {
class BinaryReader;
class BinaryWriter;
}  // namespace platform

namespace framecalc::sections {

// The kind byte.
inline constexpr std::uint8_t kRodzajNieokreslony = 0;
inline constexpr std::uint8_t kRodzajStal = 1;
inline constexpr std::uint8_t kRodzajBeton = 2;
inline constexpr std::uint8_t kRodzajStalZbr = 3;
inline constexpr std::uint8_t kRodzajDrewno = 4;
inline constexpr std::uint8_t kRodzajBeton84 = 5;
inline constexpr std::uint8_t kRodzajStalZbr84 = 6;
inline constexpr std::uint8_t kRodzajDrewno81 = 7;
inline constexpr int kMaterialKindCount = 8;

// The version this program writes.
inline constexpr std::int32_t kMaterialFileVersion = 103;

// Short-string capacities of the records (characters, without the length byte).
inline constexpr std::size_t kNazwaCapacity = 30;
inline constexpr std::size_t kKlasaCapacity = 10;
inline constexpr std::size_t kGatunekCapacity = 20;

// String-table entries: kind names are kTextMaterialKindBase + kind.
inline constexpr std::uint16_t kTextMaterialKindBase = 9000;

// Version of the library file last read; the record readers follow its layout.
std::int32_t& MaterialFileVersion();

// Fill colours of profiles and sections by material kind, 0x00BBGGRR.
using MaterialColorTable = std::array<std::uint32_t, kMaterialKindCount>;
inline constexpr std::uint32_t kDefaultMaterialColor = 0x00C0C0CF;  // RGB(207, 192, 192)
MaterialColorTable& MaterialColors();

// The kind's name from the string table ("Stal", "Beton", ...).
std::string MaterialKindName(std::uint8_t kind);

// The values of every kind (strengths and moduli in MPa, diameters in mm).
// A material carries all of them; only those of its own kind are read,
// written and shown, the others stay empty. Holding them in the material
// itself lets its kind change without replacing the object that sections,
// profiles and substitutes refer to.
struct TMaterialKindValues {
  // Structural steel; thickness ranges t <= 16, 16 < t <= 30, 30 < t <= 40, t > 40 mm.
  std::array<double, 4> FFd{};  // design strength fd
  std::array<double, 4> FRe{};  // minimum yield point Re
  double FRm = 0;               // tensile strength

  // Every kind but steel: the class; reinforcing steels and 1981 timber: the
  // grade (the species of the timber).
  std::string FKlasa;
  std::string FGatunek;

  // Concrete of the current code.
  double FFcCube = 0, FFck = 0, FFctk = 0, FFctm = 0;

  // Reinforcing steel of the current code.
  std::uint8_t FFiMin = 0, FFiMax = 0;  // bar diameters
  double FFyk = 0, FFyd = 0, FFtk = 0;

  // Timber of the current code (characteristic values).
  double FFmk = 0, FFt0k = 0, FFt90k = 0, FFc0k = 0, FFc90k = 0, FFvk = 0;
  double FE005 = 0, FE90Mean = 0;
  double FRoK = 0;  // kg/m³

  // Concrete of the 1984 code.
  double FRbk = 0, FRbzk = 0, FRb = 0, FRbz = 0, FRbb = 0, FRbbz = 0;

  // Reinforcing steel of the 1984 code.
  std::uint8_t FDMin = 0, FDMax = 0;  // bar diameters
  double FRak = 0, FRa = 0;

  // Timber of the 1981 code: design values, then characteristic values.
  double FRdm = 0, FRdt = 0, FRdt90 = 0, FRdc = 0, FRdc90 = 0;
  double FReserved81 = 0;  // kept as read; no form shows it
  double FRdv = 0, FRdv90 = 0, FEm = 0, FEm90 = 0, FGm = 0;
  double FRkm = 0, FRkt = 0, FRkt90 = 0, FRkc = 0, FRkc90 = 0, FRkv = 0, FRkv90 = 0, FEk = 0;
};

// A material of the library. Its kind is the kind byte `FRodzaj`; the kind
// classes below only make (or read) a material of their kind. After a kind
// change the object keeps the class it was made with, so code that asks
// for a kind reads `FRodzaj`.
class TMaterial : public TMaterialKindValues {
 public:
  // An empty material of kind 0.
  TMaterial();
  // Reads the record from the number on; the caller has read the kind byte.
  explicit TMaterial(platform::BinaryReader& in);
  virtual ~TMaterial() = default;
  TMaterial(const TMaterial&) = default;
  TMaterial& operator=(const TMaterial&) = default;

  // The kind byte and the record of the kind in the layout this program writes.
  virtual void WriteToStream(platform::BinaryWriter& out) const;
  virtual std::unique_ptr<TMaterial> Clone() const;

  // Gives this very material another kind: the number, name and common
  // values stay, the values of the kind become those of an empty material
  // of that kind. Kinds outside 1..7 give kind 0; the same kind changes nothing.
  void ChangeKind(std::uint8_t kind);

  std::uint16_t FNumer = 0;  // 0: not numbered yet
  std::uint16_t FIDMater16 = 0;
  std::string FNazwa;
  std::uint8_t FRodzaj = kRodzajNieokreslony;
  double FE = 0;        // MPa
  double FRo = 0;       // strength, MPa
  double FAlfaT = 0;    // 1/K
  double FGestosc = 0;  // kg/m³
  double FG = 0;        // MPa
  double FNi = 0;

 protected:
  explicit TMaterial(std::uint8_t kind);
  // Reads the common part and then the part of the kind.
  TMaterial(std::uint8_t kind, platform::BinaryReader& in);
};

// The kinds, each an empty material of its kind or one read from a record.
class TStalMat : public TMaterial {
 public:
  TStalMat();
  explicit TStalMat(platform::BinaryReader& in);
  std::unique_ptr<TMaterial> Clone() const override;
};

class TBetonMat : public TMaterial {
 public:
  TBetonMat();
  explicit TBetonMat(platform::BinaryReader& in);
  std::unique_ptr<TMaterial> Clone() const override;
};

class TStalZbrMat : public TMaterial {
 public:
  TStalZbrMat();
  explicit TStalZbrMat(platform::BinaryReader& in);
  std::unique_ptr<TMaterial> Clone() const override;
};

class TDrewnoMat : public TMaterial {
 public:
  TDrewnoMat();
  explicit TDrewnoMat(platform::BinaryReader& in);
  std::unique_ptr<TMaterial> Clone() const override;
};

class TBeton84Mat : public TMaterial {
 public:
  TBeton84Mat();
  explicit TBeton84Mat(platform::BinaryReader& in);
  std::unique_ptr<TMaterial> Clone() const override;
};

class TStalZbr84Mat : public TMaterial {
 public:
  TStalZbr84Mat();
  explicit TStalZbr84Mat(platform::BinaryReader& in);
  std::unique_ptr<TMaterial> Clone() const override;
};

class TDrewno81Mat : public TMaterial {
 public:
  TDrewno81Mat();  // species "Sosna"
  explicit TDrewno81Mat(platform::BinaryReader& in);
  std::unique_ptr<TMaterial> Clone() const override;
};

// An empty material of the kind (a plain TMaterial for kinds outside 1..7).
std::unique_ptr<TMaterial> CreateMaterial(std::uint8_t kind);

// Reads one record of the library after its kind byte, in the layout of
// MaterialFileVersion: the class follows the kind byte (4 is 1981 timber in
// files of version 100 and lower, unknown kinds give a plain TMaterial).
std::unique_ptr<TMaterial> ReadMaterial(std::uint8_t kindByte, platform::BinaryReader& in);

// Bytes of a record after its kind byte in the layout of `version`.
std::size_t MaterialRecordSize(std::uint8_t kindByte, std::int32_t version);

}  // namespace framecalc::sections
