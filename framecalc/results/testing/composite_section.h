#pragma once
// A section of two materials for the stress views: two 150 x 10 mm plates
// one above the other, 30 cm deep in all, the upper of "S235", the lower of
// material 5 ("S355"), which joins the material list. Its properties are
// left for the test to compute.
#include <memory>

#include "framecalc/sections/material.h"
#include "framecalc/sections/material_list.h"
#include "framecalc/sections/section.h"
#include "framecalc/sections/testing/placed_plate.h"

namespace framecalc::results::testing {

inline std::unique_ptr<sections::TPrzekroj> TwoMaterialPlates() {
  auto second = sections::CreateMaterial(sections::kRodzajStal);
  second->FNumer = 5;
  second->FNazwa = "S355";
  second->FE = 210000;
  second->FRo = 305;
  sections::TMaterial* other = second.get();
  sections::MaterialList().Add(std::move(second));
  auto composite = std::make_unique<sections::TPrzekroj>();
  composite->Material = &sections::testing::SteelS235();
  composite->Profiles.push_back(sections::testing::PlacedSteelPlate(150, 10, 0, 75));
  auto lower = sections::testing::PlacedSteelPlate(150, 10, 0, -75);
  lower->FMaterial = other;
  composite->Profiles.push_back(std::move(lower));
  return composite;
}

}  // namespace framecalc::results::testing
