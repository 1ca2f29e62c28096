#pragma once
// The material library's strengths (MPa) a design test needs, so the
// section checks compute numbers rather than run on zero strengths: B20 as
// C16/20, A-III with fyd 350.
#include <array>
#include <map>
#include <string>

#include "framecalc/sections/material.h"
#include "framecalc/sections/material_list.h"

namespace concdes::testing {

inline void SetLibraryStrengths() {
  namespace fs = framecalc::sections;
  const std::map<std::string, std::array<double, 2>> strengths{
      {"B15", {12, 1.1}},   {"B20", {16, 1.3}},    {"B30", {25, 1.8}}, {"Beton B30", {25, 1.8}},
      {"A-0", {220, 190}},  {"A-I", {240, 210}},   {"A-II", {355, 310}}, {"A-III", {410, 350}},
      {"A-IIIN", {490, 420}}};
  for (const auto& item : fs::MaterialList().Items()) {
    const auto found = strengths.find(item->FNazwa);
    if (found == strengths.end()) continue;
    if (item->FRodzaj == fs::kRodzajBeton) {
      item->FFck = found->second[0];
      item->FFctk = found->second[1];
    } else {
      item->FFyk = found->second[0];
      item->FFyd = found->second[1];
    }
  }
}

}  // namespace concdes::testing
