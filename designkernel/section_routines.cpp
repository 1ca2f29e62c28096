/*
 * Derives torsion values from a section's thin-walled data and makes computed, steel-only copies
 * of table sections. SectionTorsionData writes its results into the section and then hands over to
 * StoredTorsionData, which only reads, so the latter can be called again without recalculating.
 * Both divide by Area, so the section's properties have to be computed first.
 */
#include "designkernel/section_routines.h"

#include <cmath>
#include <memory>

#include "framecalc/kernel/math_constants.h"
#include "framecalc/sections/material.h"
#include "framecalc/sections/section.h"
#include "framecalc/sections/section_table.h"

namespace designkernel {

namespace fs = framecalc::sections;

TorsionData SectionTorsionData(fs::TPrzekroj& section) {
  section.Jw = section.Jt = section.Xs = section.Ys = section.Rx = section.Ry = 0;
  section.SymC = 0;
  section.ThinWalledError = 0;
  // Any other material keeps the zeros set above, so e and d come out as 0 and i0 reduces to √((J1
  // + J2)/Area).
  if (section.Material != nullptr && section.Material->FRodzaj == fs::kRodzajStal) {
    section.ThinWalledError = fs::CalcThinWalledProps(section, false);
  }
  return StoredTorsionData(section);
}

TorsionData StoredTorsionData(const fs::TPrzekroj& section) {
  const double phi = section.Alfa * framecalc::kernel::kPi / 180;
  const double ex = section.Xs * std::cos(phi) + section.Ys * std::sin(phi);
  const double ey = -section.Xs * std::sin(phi) + section.Ys * std::cos(phi);
  // Only a single axis of symmetry gives an offset; with both or neither, e stays 0. With both, d
  // ends as Rx, the later test.
  double e = 0;
  if (section.SymY != 0 && section.SymX == 0) e = ey;
  if (section.SymX != 0 && section.SymY == 0) e = ex;
  double d = 0;
  if (section.SymY != 0) d = section.Ry;
  if (section.SymX != 0) d = section.Rx;
  TorsionData data;
  data.I0 = std::sqrt(e * e + (section.J1 + section.J2) / section.Area);
  data.EMinusHalfD = e - d / 2;
  data.E = e;
  return data;
}

std::unique_ptr<fs::TPrzekroj> MakeWorkingSection(int sectionIndex) {
  if (sectionIndex < 1 || sectionIndex > fs::kMaxSections) return nullptr;
  const fs::TPrzekroj* source = fs::SectionTable().Get(sectionIndex);
  if (source == nullptr) return nullptr;
  std::unique_ptr<fs::TPrzekroj> working = source->Clone();  // fields and welds copied
  working->Profiles.clear();
  working->ClearDimensionChains();
  for (const auto& profile : source->Profiles) {
    const fs::TMaterial* material = profile->FMaterial;
    if (material == nullptr || material->FRodzaj != fs::kRodzajStal || !(profile->FPole > 0)) continue;
    working->Profiles.push_back(profile->Clone());
  }
  working->CalcProperties(true);
  return working;
}

}  // namespace designkernel
