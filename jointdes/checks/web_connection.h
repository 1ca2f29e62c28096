#pragma once
// What the bolted web connections share: the angle-cleat connection (kind 3)
// and the connection to a stiffener plate (kind 4) grip the web of a beam
// profile of the bar's section, take the supporting girder from the node's
// profile (one for the node, kept with its connection data) and read their
// profiles from the profile catalogues.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "jointdes/checks/kind_context.h"

namespace framecalc::sections {
class TProfil;
class TPrzekroj;
}  // namespace framecalc::sections

namespace jointdes::checks {

// Status numbers the web connections set besides those of the end kinds.
inline constexpr std::int32_t kStatusHoleTooLarge = 885;
inline constexpr std::int32_t kStatusWebBearing = 886;
inline constexpr std::int32_t kStatusNetSection = 887;
inline constexpr std::int32_t kStatusWeldTooShort = 889;
inline constexpr std::int32_t kStatusWeldTooLong = 890;
inline constexpr std::int32_t kStatusRowPitch = 892;
inline constexpr std::int32_t kStatusRowSpacing = 893;
inline constexpr std::int32_t kStatusBending = 896;
inline constexpr std::int32_t kStatusCompression = 915;
inline constexpr std::int32_t kStatusTension = 916;

// Fills the profile from the record of the same trimmed name in the
// catalogue of its shape letter in `folder`; a catalogue that cannot be read
// or a name it lacks leaves the profile as it was.
void FindCatalogueProfile(framecalc::sections::TProfil& profile, const std::filesystem::path& folder);
// The same in the catalogue folder of the options.
void FindCatalogueProfile(framecalc::sections::TProfil& profile);

// A new catalogue profile of the shape with the name, filled from the
// options' catalogue, with the library's material at position 1.
std::unique_ptr<framecalc::sections::TProfil> NewCatalogueProfile(char letter, const std::string& name);

// The profile of the section whose web a web connection grips: among the
// upright I, S and U profiles (turned by 0° or ±180°) the deepest, the first
// on equal depths; 0 when the section has none.
std::int32_t WebProfileIndex(const framecalc::sections::TPrzekroj& section);

// The bar's section and its gripped profile; std::out_of_range for a
// section index outside the table or a profile index outside the section.
framecalc::sections::TPrzekroj& WebSection(std::int32_t sectionIndex);
framecalc::sections::TProfil& WebProfile(const framecalc::sections::TPrzekroj& section, std::int32_t index);

// The node's girder; std::out_of_range when the node has none.
framecalc::sections::TProfil& NodeGirder(KindContext& context);

// The int16 form of a count or index of a record; std::out_of_range outside
// the int16 range (checked before the record's first byte is written).
std::int16_t StoredInt16(std::int32_t value, const char* field);

// Category and property class that do not go together: preloaded
// categories (B, C) need class 8.8 or stronger, category A a weaker one.
bool BoltClassMismatch(std::uint8_t category, std::int32_t classIndex);

// The elastic share of the most loaded bolt of a group under a shear force
// with an arm, per unit force: the bolts' offsets from the group's centre
// (x across, y along the shear) in the order they are visited; each takes
// (|x|/r)/count + k·r/Σr² across its radius and (|y|/r)/count along it. The
// first bolt of the greatest squared force governs; a bolt at the centre
// takes nothing.
struct BoltGroupShare {
  double SumR2 = 0;
  double UnitForce = 0;  // the greatest squared force
  double RMax = 0, CosX = 0, CosY = 0;
};
struct BoltOffset {
  double x = 0, y = 0;
};
BoltGroupShare MostLoadedBolt(const std::vector<BoltOffset>& bolts, double count, double k);

// The bearing factor α: min(a/d − 0.75, a1/d) to two decimals, at most 2.5.
double BearingFactorFor(double pitch, double endDistance, double d);

}  // namespace jointdes::checks
