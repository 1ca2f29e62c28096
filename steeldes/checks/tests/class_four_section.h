#pragma once
// The class-4 section of the engine's tests, worked by hand: a welded I
// 400 × 200 with 10 mm flanges and a 3 mm web. Walls: the web (0, 190) −
// (0, −190) and four outstands of 98.5 mm. A = 2·200·10 + 380·3 = 5140
// mm², J1 = 2·(200·10³/12 + 2000·195²) + 3·380³/12 = 165851333 mm⁴, J2 =
// 2·10·200³/12 + 380·3³/12 = 13334188 mm⁴; the moduli J1/20 cm and J2/10
// cm, signed by side. fd 215 MPa.
#include <memory>

#include "designkernel/testing/wall_fixtures.h"
#include "framecalc/sections/section.h"

namespace steeldes::fixture {

inline std::unique_ptr<framecalc::sections::TPrzekroj> ClassFourWeldedI() {
  designkernel::testing::ProfileFields f;
  f.shape = 'S';
  f.kind = framecalc::sections::kUserDefined;
  f.h = 400, f.s = 200, f.s2 = 200, f.g = 3, f.t = 10, f.t2 = 10;
  auto section = designkernel::testing::FixtureSection({f});
  section->Area = 51.4;
  section->J1 = 16585.133333333333;
  section->J2 = 1333.4188333333333;
  section->W1Top = section->J1 / 20;
  section->W1Bottom = -section->J1 / 20;
  section->W2Left = -section->J2 / 10;
  section->W2Right = section->J2 / 10;
  return section;
}

}  // namespace steeldes::fixture
