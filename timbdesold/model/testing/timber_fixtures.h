#pragma once
// Timber materials in the material library and timber sections in the
// section table, for the tests of the timber record and checks.
#include <memory>
#include <string>
#include <utility>

#include "framecalc/sections/material.h"
#include "framecalc/sections/material_list.h"
#include "framecalc/sections/profile_catalogue.h"
#include "framecalc/sections/section.h"
#include "framecalc/sections/section_table.h"

namespace timbdesold::testing {

struct TimberValues {
  const char* Name = "Drewno sosna K27";
  const char* Klasa = "K27";
  const char* Gatunek = "Sosna";
  int Number = 0;  // 0: the library's next number
  double Rdm = 13, Rdt = 9.5, Rdc = 11.5, Rdc90 = 2.0, Rdv = 1.3, Gm = 500, Rkc = 21, Ek = 8000, E = 10000;
};

// Adds a 1981-code timber to the material library.
inline framecalc::sections::TDrewno81Mat& AddTimber(const TimberValues& v = {}) {
  auto& list = framecalc::sections::MaterialList();
  auto timber = std::make_unique<framecalc::sections::TDrewno81Mat>();
  timber->FNumer = static_cast<std::uint16_t>(v.Number != 0 ? v.Number : 100 + list.Count());
  timber->FNazwa = v.Name;
  timber->FKlasa = v.Klasa;
  timber->FGatunek = v.Gatunek;
  timber->FRdm = v.Rdm;
  timber->FRdt = v.Rdt;
  timber->FRdc = v.Rdc;
  timber->FRdc90 = v.Rdc90;
  timber->FRdv = v.Rdv;
  timber->FGm = v.Gm;
  timber->FRkc = v.Rkc;
  timber->FEk = v.Ek;
  timber->FE = v.E;
  auto& added = *timber;
  list.Add(std::move(timber));
  return added;
}

// A computed profile of the letter ('B' rectangle: h × s, 'R' round: h the
// diameter) in the material, placed at (x, y) mm.
inline std::unique_ptr<framecalc::sections::TProfil> TimberProfile(char letter, double h, double s,
                                                                   framecalc::sections::TMaterial& material,
                                                                   double x = 0, double y = 0) {
  framecalc::sections::ProfileDimensions dims;
  dims.h = h;
  dims.s = s;
  if (letter == 'R') dims.g = h / 2;
  auto profile = framecalc::sections::BuildProfile(letter, framecalc::sections::kUserDefined, dims);
  profile->FMaterial = &material;
  profile->Fx = x;
  profile->Fy = y;
  return profile;
}

// Appends a computed section of the profiles to the section table; its number.
template <typename... Ps>
int AddSection(std::uint8_t kind, Ps... profiles) {
  auto section = std::make_unique<framecalc::sections::TPrzekroj>();
  section->Kind = kind;
  (section->Profiles.push_back(std::move(profiles)), ...);
  section->Material = section->Profiles.front()->FMaterial;
  section->CalcProperties(true);
  return framecalc::sections::SectionTable().Append(std::move(section));
}

}  // namespace timbdesold::testing
