/*
 * Builds a ready WindModel for a numeric construction type. One shared set of dimensions is
 * written first, a switch then overrides the fields that need other values for that type, and the
 * result goes through the dimension checks before its coefficients are computed. The type table
 * supplies both the ids a caller can loop over and the text stored in the model.
 */
#pragma once
// A wind model of every construction type with dimensions that pass the
// type's checks, for the scheme tests.
#include <vector>

#include "loadcat/wind/coefficients.h"
#include "loadcat/wind/dimension_checks.h"
#include "loadcat/wind/wind_model.h"

namespace loadcat::wind::testing {

struct SampleType {
  int Id;
  const char* Name;
};

// The id is the key, not the name: 100 and 1050 carry the same text. The static table is built on
// the first call and lives until program exit, so callers may keep the returned reference.
inline const std::vector<SampleType>& SampleTypes() {
  static const std::vector<SampleType> types{
      {100, "Budynki i przegrody"},
      {210, "Dach jednospadowy"},
      {220, "Dach dwuspadowy"},
      {230, "Dach walcowy"},
      {240, "Dach ze świetlikiem"},
      {250, "Dachy na różnych wysokościach"},
      {300, "Hale przemysłowe"},
      {410, "Wiaty jednospadowe"},
      {420, "Wiaty dwuspadowe"},
      {500, "Galerie i łączniki"},
      {600, "Budowle walcowe"},
      {700, "Budowle koliste"},
      {810, "Dźwigary kratowe płaskie, pojedyncze"},
      {820, "Dźwigary kratowe płaskie, ustawione jeden za drugim"},
      {830, "Ustroje kratowe przestrzenne o przekroju trójkątnym"},
      {840, "Ustroje kratowe przestrzenne o przekroju prostokątnym"},
      {910, "Płyty i ściany płaskie"},
      {920, "Płyty i ściany o powierzchni zakrzywionej"},
      {930, "Płyty kołowe i elementy o powierzchni kulistej"},
      {1010, "Rury, pręty, liny"},
      {1020, "Kształtowniki i elementy"},
      {1030, "Chorągwie, flagi, transparenty"},
      {1040, "Pokrycia i ich łączniki (obciążenie krawędziowe)"},
      {1050, "Budynki i przegrody"},
  };
  return types;
}

inline WindModel SampleModel(int type) {
  WindModel m;
  m.TypeId = type;
  // An id missing from the table leaves TypeText at its default, and the switch below then keeps
  // the shared dimensions.
  for (const auto& t : SampleTypes())
    if (t.Id == type) m.TypeText = t.Name;
  m.B = 12;
  m.L = 30;
  m.H = 10;
  m.F = 2;
  m.H1 = 6;
  m.H2 = 2;
  m.B2 = 5;
  m.Alfa = 15;
  m.N = 3;
  m.D = 0.2;
  m.FF = 4;
  switch (type) {
    case 230: m.F = 3; break;
    case 240: m.B2 = 4; m.H = 11; break;
    case 250: m.B2 = 5; m.H = 12; m.Alfa = 5; break;
    case 420: m.Alfa = -10; break;
    case 500: m.H = 8; m.F = 3; m.B = 4; m.L = 20; break;
    case 600: m.L = 8; m.H = 16; m.F = 2; m.VariantIndex = 2; break;
    case 700: m.L = 10; m.H = 8; m.Alfa = 45; break;
    case 810: m.L = 12; m.H = 8; m.F = 2; m.FF = 8; break;
    case 820: m.L = 12; m.H = 8; m.F = 2; m.FF = 8; m.B2 = 3; break;
    // B is the height of an equilateral triangle with side L: 2 · 0.866 = 1.732.
    case 830: m.L = 2; m.B = 1.732f; m.H = 20; m.FF = 8; m.D = 0.1; break;
    case 840: m.L = 2; m.B = 3; m.H = 20; m.FF = 8; break;
    case 910: m.L = 6; m.F = 2; m.H = 5; m.B = 0.3f; m.VariantIndex = 1; m.SurfaceIndex = 1; break;
    case 920: m.L = 2; m.H = 8; m.B = 0.8f; break;
    case 930: m.VariantIndex = 1; break;
    case 1010: m.D = 0.2; m.B2 = 3; m.VariantIndex = 1; break;
    case 1020: m.D = 0.2; m.B2 = 3; m.SurfaceIndex = 1; break;
    case 1030: m.B2 = 3; m.H2 = 2; m.H = 8; break;
    case 1040: m.B2 = 8; m.VariantIndex = 0; break;
    default: break;
  }
  // Has to run before UpdateCoefficients, so that the coefficients belong to the corrected
  // dimensions.
  CorrectDimensionsSilently(m);
  UpdateCoefficients(m);
  return m;
}

}  // namespace loadcat::wind::testing
