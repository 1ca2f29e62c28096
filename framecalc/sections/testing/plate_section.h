#pragma once
// A section that tests and benchmarks can compute with by hand: one plate,
// as a rule h × s mm of "S235" (material number 2: E 210000 MPa, fd 215 MPa,
// αT 1.2e-5, 7850 kg/m³), appended to the section table.
#include <memory>
#include <utility>

#include "framecalc/sections/material.h"
#include "framecalc/sections/material_list.h"
#include "framecalc/sections/profile_catalogue.h"
#include "framecalc/sections/section.h"
#include "framecalc/sections/section_table.h"

namespace framecalc::sections::testing {

inline TMaterial& SteelS235() {
  for (const auto& m : MaterialList().Items()) {
    if (m->FNumer == 2 && m->FNazwa == "S235") return *m;
  }
  auto steel = CreateMaterial(kRodzajStal);
  steel->FNumer = 2;
  steel->FIDMater16 = 2;
  steel->FNazwa = "S235";
  steel->FE = 210000;
  steel->FRo = 215;
  steel->FAlfaT = 1.2e-5;
  steel->FGestosc = 7850;
  TMaterial& material = *steel;
  MaterialList().Add(std::move(steel));
  return material;
}

// One plate h × s mm of `material` appended to the section table: the new
// section's number, or 0 when the plate or the section cannot be computed.
inline int AddPlateSection(TMaterial& material, double h, double s) {
  auto plate = ProfileWithDimensions('B', kUserDefined, {.h = h, .s = s});
  if (!plate->CheckDimensions()) return 0;
  plate->CalcProperties();
  plate->FMaterial = &material;
  auto section = std::make_unique<TPrzekroj>();
  section->Material = &material;
  section->Profiles.push_back(std::move(plate));
  if (!section->CalcProperties(true)) return 0;
  return SectionTable().Append(std::move(section));
}

inline int AddSteelPlateSection(double h, double s) { return AddPlateSection(SteelS235(), h, s); }

}  // namespace framecalc::sections::testing
