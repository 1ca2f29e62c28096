#pragma once
// The angle catalogue "L.kat" that a member's defaults read its lacing
// profile from, with one record.
#include <filesystem>
#include <span>
#include <string>

#include "framecalc/sections/profile_catalogue.h"

namespace steeldes {

inline void WriteAngleCatalogue(const std::filesystem::path& folder, const std::string& name, double leg,
                                double thickness, double area, double radius) {
  framecalc::sections::KatRecord angle;
  angle.Name = name;
  angle.h = angle.s = leg;
  angle.g = angle.t = thickness;
  angle.F = area;
  angle.i1 = radius;
  framecalc::sections::WriteCatalogueFile(folder / "L.kat", std::span<const framecalc::sections::KatRecord>(&angle, 1));
}

}  // namespace steeldes
