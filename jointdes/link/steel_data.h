#pragma once
// The steel data of the current bar: steeldes's 344-byte record as framecalc
// serves it in the bar's design block ("Stal"), or the defaults for a bar
// that has none, fitted to the bar's length and end releases. The meaning of
// the fields is steeldes's; jointdes sets and reads only those named here,
// by their offsets in the record.
#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>

#include "designkernel/column_buckling.h"
#include "designkernel/wall_elements.h"

namespace framecalc::sections {
class TMaterial;
class TMaterialList;
class TPrzekroj;
}  // namespace framecalc::sections

namespace jointdes {

inline constexpr std::size_t kSteelDataSize = 344;

// Texts of the steel data.
inline constexpr std::uint16_t kTextOlderSteelData = 710;
inline constexpr std::uint16_t kTextNewerSteelData = 709;
inline constexpr std::uint16_t kTextUnsuitableSection = 702;
inline constexpr std::uint16_t kTextMissingFile = 2;

// Writer versions at which the block's layout changed.
inline constexpr std::uint16_t kSteelOldestVersion = 200;
inline constexpr std::uint16_t kSteelShortPreambleVersion = 400;  // body from offset 5, else 11

// The catalogue whose first profile fills the angle fields of the defaults.
inline constexpr char kDefaultAngleShape = 'L';

struct SteelData {
  // The record; the 32-bit fields at 320 and 340 keep what the block held
  // (openings pointer, material number), the objects are below.
  std::array<std::uint8_t, kSteelDataSize> Record{};
  designkernel::TOtworList Openings;
  framecalc::sections::TMaterial* Material = nullptr;  // an item of the material library; not owned

  double Real(std::size_t offset) const;
  // Throws platform::Real48Overflow (record unchanged) for a value no
  // six-byte real holds.
  void SetReal(std::size_t offset, double value);
  std::uint8_t Byte(std::size_t offset) const { return Record.at(offset); }
  void SetByte(std::size_t offset, std::uint8_t value) { Record.at(offset) = value; }
  std::uint16_t Word(std::size_t offset) const;
  std::uint32_t Long(std::size_t offset) const;
  void SetWord(std::size_t offset, std::uint16_t value);
  void SetLong(std::size_t offset, std::uint32_t value);
};

// What ReadSteelData needs beside the block.
struct SteelDataContext {
  std::int32_t BarNumber = 0;           // for the texts 709 and 710
  std::uint16_t SteeldesVersion = 0;    // the newest writer version taken
  const framecalc::sections::TMaterialList* Materials = nullptr;
};

// Reads the block of item "Stal". Nothing when the writer's version is
// below 200 (text 710 and the bar number, warning box), above steeldes's
// version (text 709, the same way) or when the block ends inside what it
// announces (no box: the bar then gets the defaults as a bar without a
// block). Older layouts lack the last d bytes of the record: the fields
// they lack are preset.
std::optional<SteelData> ReadSteelData(std::span<const std::uint8_t> block, const SteelDataContext& context);

// The bytes missing from the body of a block of that version (20 for 200,
// 0 from 400 on).
std::size_t MissingSteelBytes(std::uint16_t version);

// The defaults for a bar of length L (m) with its start section (null: none
// in the table). The angle fields come from the first profile of
// "L.kat" in `catalogueFolder`; when that catalogue cannot be read, nothing,
// and `missing` receives its path (the caller shows text 2 and ends).
std::optional<SteelData> DefaultSteelData(double length, const framecalc::sections::TPrzekroj* startSection,
                                          const std::filesystem::path& catalogueFolder,
                                          const framecalc::sections::TMaterialList& materials,
                                          std::filesystem::path* missing = nullptr);

// Fits the data to the bar: lengths that are zero (or, for the two member
// lengths, longer than the bar) become the bar's, relative positions are
// scaled by it, and the buckling-length coefficients of both planes are
// worked out again for the end-release type.
void FitSteelDataToBar(SteelData& data, double length, std::uint8_t releaseType);

// The buckling-length coefficient of a bar from its release type and its
// restraints, on six-byte reals: `mu` receives the coefficient (0 when the
// bar with its restraints is a mechanism); `ma`, `kv` and `mb` are the
// restraints at the start, against sway and at the end, and are written
// back unchanged. False when the bar is a mechanism.
bool CalcBucklingCoefR48(int releaseType, std::uint8_t* mu, std::uint8_t* ma, std::uint8_t* kv, std::uint8_t* mb);

// The column's buckling settings of the record for a bar `barLength` (m)
// long: its lengths (the bar's where the record's are 0), coefficients,
// lacing and connectors. Psi, N, Fd and the torsion values are the
// caller's.
designkernel::ColumnBucklingInputs ColumnBucklingInputsOf(const SteelData& data, double barLength);
// The record's hollow-profile option and annealing byte, as the buckling
// curves take them.
std::uint8_t HollowOptionOf(const SteelData& data);
std::uint8_t AnnealedOf(const SteelData& data);
// What the column's wall check takes from the record.
designkernel::ColumnWallSettings ColumnWallSettingsOf(const SteelData& data);

// The start section of the bar and the working copy in slot 0 with its
// torsion data worked out: unsuitable for a connection when its material is
// no steel, when it is a free section whose working copy has more than one
// profile and a shape code other than 0, 14 or 15, or when the working copy
// has more than one profile and one of them is a round tube.
bool SectionUnsuitable(const framecalc::sections::TPrzekroj& section,
                       const framecalc::sections::TPrzekroj& working);

}  // namespace jointdes
