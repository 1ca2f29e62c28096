#pragma once
// Sections, materials and a design context that the section-model tests
// can compute with by hand.
#include <memory>

#include "framecalc/sections/material.h"
#include "framecalc/sections/profile_catalogue.h"
#include "framecalc/sections/section.h"
#include "rcdesign/model/design_context.h"
#include "rcdesign/model/outline_geometry.h"
#include "rcdesign/model/zelbet_record.h"

namespace rcdesign::testing {

// A concrete section of one user-defined profile, centred on its centroid.
inline std::unique_ptr<framecalc::sections::TPrzekroj> ConcreteSection(char letter,
                                                                       const framecalc::sections::ProfileDimensions& dims) {
  namespace fs = framecalc::sections;
  auto section = std::make_unique<fs::TPrzekroj>();
  section->Profiles.push_back(fs::BuildProfile(letter, fs::kUserDefined, dims));
  section->CalcProperties(true);
  return section;
}

// B25: fck 20, fctk 1.5 (cube-strength number 25).
inline framecalc::sections::TBetonMat ConcreteB25() {
  framecalc::sections::TBetonMat concrete;
  concrete.FNazwa = "B25";
  concrete.FKlasa = "B25";
  concrete.FE = 30000;
  concrete.FFcCube = 25;
  concrete.FFck = 20;
  concrete.FFctk = 1.5;
  concrete.FFctm = 2.2;
  return concrete;
}

inline framecalc::sections::TStalZbrMat ReinforcingSteel(const char* klasa, double fyk, double fyd) {
  framecalc::sections::TStalZbrMat steel;
  steel.FNazwa = klasa;
  steel.FKlasa = klasa;
  steel.FFyk = fyk;
  steel.FFyd = fyd;
  return steel;
}

// A context for one prismatic member of `section`, length 3 m, B25 and
// A-II steel (fyk 355, fyd 310), the rectangle's outline built at x = 0.
struct MemberFixture {
  explicit MemberFixture(std::unique_ptr<framecalc::sections::TPrzekroj> s) : section(std::move(s)) {
    context.Materials.Concretes = {&concrete};
    context.Materials.Steels = {&smooth, &ribbed};
    context.Member.Length = 3;
    context.Member.StartSection = section.get();
    context.Member.EndSection = section.get();
    BuildSectionOutline(context, context.Outline.OutlineVertices, context.Outline.OutlineEdgesList, slot, 0);
    context.Outline.OutlineOrientation =
        OutlineArea(context.Outline.OutlineVertices, context.Outline.OutlineEdgesList) > 0 ? 1 : -1;
    record.SteelIndex = 1;
    record.StirrupSteelIndex = 0;
    record.ConcreteIndex = 0;
  }

  std::unique_ptr<framecalc::sections::TPrzekroj> section;
  framecalc::sections::TBetonMat concrete = ConcreteB25();
  framecalc::sections::TStalZbrMat smooth = ReinforcingSteel("A-0", 220, 190);
  framecalc::sections::TStalZbrMat ribbed = ReinforcingSteel("A-II", 355, 310);
  DesignContext context;
  ZelbetRecord record;
  SectionSlot slot;
};

}  // namespace rcdesign::testing
