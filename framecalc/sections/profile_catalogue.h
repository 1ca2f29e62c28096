#pragma once
// Profile catalogues: ".kat" files of fixed 152-byte records of six-byte
// reals, one file per shape letter and variant, and the functions that the
// catalogue generator uses to build records from profile dimensions.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "framecalc/sections/profile.h"

namespace framecalc::sections {

// One catalogue record by its columns, in the record's own units:
// dimensions mm, ex and ey cm, F cm², Jx, Jy, Dxy cm⁴, i1 cm.
struct KatRecord {
  std::string Name;  // up to 14 characters; written blank-padded to 14
  double h = 0;      // height (outer diameter of "R")
  double s = 0;      // flange width or width; b1 of "K"
  double g = 0;      // web or wall thickness
  double t = 0;      // mean flange thickness
  double r = 0;      // root radius
  double r1 = 0;     // toe radius; not 0 marks tapered flanges of "I" and "T"
  double ex = 0;     // centroid offsets, cm
  double ey = 0;
  double F = 0;
  double Jx = 0;
  double Jy = 0;
  double Dxy = 0;
  double c = 0;      // lip; b2 of "K"
  double i1 = 0;     // least radius of gyration
  double ho = 0;     // web-opening variants: opening height, a, e (e is × 10 when read)
  double a = 0;
  double e = 0;
  double Kat116 = 0;  // carried for the design programs
  double Kat122 = 0;
  double Kat128 = 0;
  double Kat134 = 0;
  double Pole2 = 0;
  double Reserved = 0;  // bytes 146..151, never read by a profile
};

KatRecordBytes EncodeKatRecord(const KatRecord& record);
KatRecord DecodeKatRecord(const KatRecordBytes& bytes);

// The catalogue file "<folder>/<letter><variant>.kat". Variants: "" rolled,
// "~" cold-formed, "a" and "ap" web openings.
std::filesystem::path CatalogueFilePath(const std::filesystem::path& folder, char letter, std::string_view variant);
// The variant that the catalogue dialog of a profile opens: "~" for kind 1,
// else ""; then "a" when Fa > 0 and "ap" when Fho > 0 (the later test wins).
std::string ProfileCatalogueVariant(const TProfil& profile);

// Reading and writing whole files. Reading throws platform::StreamError when
// the file cannot be opened; a trailing part shorter than a record is ignored.
std::vector<KatRecordBytes> ReadCatalogueFile(const std::filesystem::path& path);
void WriteCatalogueFile(const std::filesystem::path& path, std::span<const KatRecordBytes> records);
void WriteCatalogueFile(const std::filesystem::path& path, std::span<const KatRecord> records);

// The 14 name characters of a record, trailing blanks kept.
std::string CatalogueName(const KatRecordBytes& record);
// Blanks and control characters cut at both ends.
std::string TrimCatalogueName(std::string_view name);
// Index of the record whose trimmed name equals the trimmed name exactly;
// -1 when none does.
int FindCatalogueEntry(std::span<const KatRecordBytes> records, std::string_view profileName);

// Building profiles from dimensions.

// A profile of the letter's class and the kind, filled from the record by
// SetFromCatalog (with the shape rules that derive the fillet triangle and
// the tip thickness from r, r1 and the mean t).
std::unique_ptr<TProfil> ProfileFromCatalogue(char letter, std::uint8_t kind, const KatRecord& record);

// Dimensions of a user-defined profile, mm, as the profile fields hold them.
struct ProfileDimensions {
  double h = 0, s = 0, g = 0, t = 0;
  double s2 = 0, t2 = 0;  // second flange of "I" and "S"; 0 takes s and t
  double vx = 0, vy = 0;  // legs of the fillet triangle
  double r = 0, r1 = 0, c = 0;
};
// A profile of the shape and kind with these dimensions, not yet checked or computed.
std::unique_ptr<TProfil> ProfileWithDimensions(char letter, std::uint8_t kind, const ProfileDimensions& dims,
                                               bool millimetres = true);
// A profile of the letter's class and the kind with these dimensions, then
// CheckDimensions and CalcProperties; null when the check fails.
std::unique_ptr<TProfil> BuildProfile(char letter, std::uint8_t kind, const ProfileDimensions& dims,
                                      bool millimetres = true);

// Properties of the area inside the outline polygon (points 3..N-5 in the
// profile's own axes, by the non-zero winding rule of the hit test),
// integrated exactly: area cm², centroid mm in the outline's
// axes, second moments and product about the centroid cm⁴, least radius
// of gyration about the principal axes cm. Empty for "R" (no polygon).
struct OutlineProperties {
  double F = 0;
  double cx = 0, cy = 0;
  double Jx = 0, Jy = 0, Dxy = 0;
  double i1 = 0;
};
OutlineProperties ComputeOutlineProperties(const TProfil& profile);

// How CompleteKatRecord obtains the properties.
enum class PropertySource {
  // The section formulas of CheckDimensions (every shape but "K"): rolled
  // and welded shapes, whose fillets the formulas take as triangles of the
  // fillet's area. They know no bends or lips: for the cold-formed "U", "L",
  // "Z" (whose catalogue rules also turn r into a large "U" triangle) use
  // the outline.
  Formulas,
  // Integration of the outline polygon (any shape but "R"): cold-formed
  // shapes with their chamfered bends and lips.
  Outline,
};

// Fills F, Jx, Jy, Dxy, i1, ex, ey and Pole2 (= F) of a record from its
// dimension columns (h, s, g, t, r, r1, c) for a profile of the letter and
// kind; ex and ey are given back in the record's convention (cm; for the
// cold-formed "Z" measured as its catalogue measures them). Returns false,
// leaving the record unchanged, when the dimensions fail the shape's check
// or the shape has no such computation.
[[nodiscard]] bool CompleteKatRecord(char letter, std::uint8_t kind, KatRecord& record,
                       PropertySource source = PropertySource::Formulas);

}  // namespace framecalc::sections
