#pragma once
// A placed steel plate h × s mm of "S235" for section-building tests.
#include <memory>

#include "framecalc/sections/profile_catalogue.h"
#include "framecalc/sections/testing/plate_section.h"

namespace framecalc::sections::testing {

inline std::unique_ptr<TProfil> PlacedSteelPlate(double h, double s, double x = 0, double y = 0, double fi = 0) {
  auto p = BuildProfile('B', kUserDefined, {.h = h, .s = s});
  p->FMaterial = &SteelS235();
  p->Fx = x;
  p->Fy = y;
  p->Ffi = fi;
  return p;
}

}  // namespace framecalc::sections::testing
