/*
 * Helpers that find the profiles a web connection works with and compute the numbers its bolt
 * checks share. A profile is named first and then filled from the catalogue of its shape letter,
 * while the gripped profile is picked by index and fetched through a range check. The bolt
 * functions are pure arithmetic on their arguments and keep no state.
 */
#include "jointdes/checks/web_connection.h"

#include <cmath>
#include <stdexcept>
#include <vector>

#include "designkernel/plane_geometry.h"
#include "designkernel/property_functions.h"
#include "framecalc/kernel/parametry2d.h"
#include "framecalc/sections/material_list.h"
#include "framecalc/sections/profile.h"
#include "framecalc/sections/profile_catalogue.h"
#include "framecalc/sections/section.h"
#include "framecalc/sections/section_table.h"

namespace jointdes::checks {

namespace fs = framecalc::sections;

using designkernel::FloatSign;

void FindCatalogueProfile(fs::TProfil& profile, const std::filesystem::path& folder) {
  std::vector<fs::KatRecordBytes> records;
  try {
    records = fs::ReadCatalogueFile(fs::CatalogueFilePath(folder, profile.FKsztalt, ""));
  } catch (const platform::StreamError&) {
    return;  // no catalogue: the profile keeps what it has
  }
  const int index = fs::FindCatalogueEntry(records, profile.FNazwa);
  if (index >= 0) profile.SetFromCatalog(records[static_cast<std::size_t>(index)]);
}

void FindCatalogueProfile(fs::TProfil& profile) {
  FindCatalogueProfile(profile, std::filesystem::path(framecalc::kernel::Parametry2D().FolderProfili));
}

std::unique_ptr<fs::TProfil> NewCatalogueProfile(char letter, const std::string& name) {
  std::unique_ptr<fs::TProfil> profile = fs::NewProfil(letter);
  // The lookup searches by FNazwa, so the name must be set first. An unknown name still yields a
  // profile that carries it.
  profile->FNazwa = name;
  FindCatalogueProfile(*profile);
  const fs::TMaterialList& list = fs::MaterialList();
  // Positions count from 0, so position 1 needs at least two materials; with fewer the profile
  // gets no material.
  profile->FMaterial = list.Count() > 1 ? list.GetMaterial(1) : nullptr;
  return profile;
}

std::int32_t WebProfileIndex(const fs::TPrzekroj& section) {
  std::int32_t best = 0;
  double depth = 0;
  bool found = false;
  for (std::size_t k = 0; k < section.Profiles.size(); ++k) {
    const fs::TProfil& p = *section.Profiles[k];
    const char shape = p.FKsztalt;
    if (shape != 'I' && shape != 'S' && shape != 'U') continue;
    // A turn of 90° or 360° is passed over: the test compares with 0 and ±180 and does not reduce
    // the angle.
    if (FloatSign(p.Ffi) != 0 && FloatSign(std::fabs(p.Ffi) - 180) != 0) continue;
    // The strict comparison keeps the first of equals: depths 200, 300, 300 give index 1. The
    // found flag lets the first candidate in whatever its depth.
    if (!found || p.Fh > depth) {
      best = static_cast<std::int32_t>(k);
      depth = p.Fh;
      found = true;
    }
  }
  return best;
}

fs::TPrzekroj& WebSection(std::int32_t sectionIndex) { return ConnectionSectionAt(sectionIndex); }

// The section is const but the profile returned is not, so a change made through it reaches the
// section's own profile.
fs::TProfil& WebProfile(const fs::TPrzekroj& section, std::int32_t index) {
  if (index < 0 || index >= static_cast<std::int32_t>(section.Profiles.size())) {
    throw std::out_of_range("profile index " + std::to_string(index));
  }
  return *section.Profiles[static_cast<std::size_t>(index)];
}

fs::TProfil& NodeGirder(KindContext& context) {
  if (context.Node.Header.Profile == nullptr) throw std::out_of_range("the node has no girder profile");
  return *context.Node.Header.Profile;
}

std::int16_t StoredInt16(std::int32_t value, const char* field) {
  if (value < -32768 || value > 32767) throw std::out_of_range(std::string(field) + " " + std::to_string(value));
  return static_cast<std::int16_t>(value);
}

bool BoltClassMismatch(std::uint8_t category, std::int32_t classIndex) {
  // Class indices from 8 up are the strong ones: category 1 with index 7 is a mismatch, category 0
  // with index 7 is not. Categories above 2 are not judged.
  return ((category == 1 || category == 2) && classIndex < 8) || (category == 0 && classIndex > 7);
}

// Two bolts at (0, ±50) with count 2 and k 100 give SumR2 5000, across 100 · 50 / 5000 = 1 and
// along 0.5, so UnitForce is 1.25. That is a squared force; the caller takes the root. The count
// must not be zero.
BoltGroupShare MostLoadedBolt(const std::vector<BoltOffset>& bolts, double count, double k) {
  BoltGroupShare share;
  for (const BoltOffset& b : bolts) share.SumR2 += b.x * b.x + b.y * b.y;
  for (const BoltOffset& b : bolts) {
    const double r = std::sqrt(b.x * b.x + b.y * b.y);
    // Skipping the centre bolt avoids dividing by a zero radius; if all bolts lie there, SumR2 is
    // never a divisor and the share stays zero.
    if (FloatSign(r) == 0) continue;
    const double across = (std::fabs(b.x) / r) / count + k * r / share.SumR2;
    const double along = (std::fabs(b.y) / r) / count;
    const double f2 = across * across + along * along;
    if (f2 > share.UnitForce) {
      share.UnitForce = f2;
      share.RMax = r;
      share.CosX = std::fabs(b.x) / r;
      share.CosY = std::fabs(b.y) / r;
    }
  }
  return share;
}

double BearingFactorFor(double pitch, double endDistance, double d) {
  // With pitch 70, end distance 40 and d 20 the candidates are 2.75 and 2, so the factor is 2.
  const double alpha = designkernel::RoundToDigits(2, std::min(pitch / d - 0.75, endDistance / d));
  return alpha > 2.5 ? 2.5 : alpha;
}

}  // namespace jointdes::checks
