#pragma once
// Built-up timber bars for the checks' tests: the bar fixture with its
// section replaced by one of the built-up layouts, and fastener rules of
// fixed spacings and capacities for the layouts worked out by hand.
#include <memory>

#include "designmodule/kernel/section_form_rules.h"
#include "timbdes/checks/engine_links.h"
#include "timbdes/checks/tests/checks_fixture.h"

namespace timbdes::testing {

// A section of the kind's layout (dimensions cm, as the section form takes
// them) of the material, turned by beta.
inline std::unique_ptr<designmodule::TPrzekroj> BuiltUpSection(std::uint8_t kind, designmodule::TTimberDims dims,
                                                               designmodule::TMaterial* material, double beta = 0) {
  auto s = std::make_unique<designmodule::TPrzekroj>();
  s->Kind = kind;
  s->Material = material;
  designmodule::BuildTimberSection(*s, dims, beta, nullptr);
  return s;
}

// A 4 m bar of GL24h (E0,05 9400 MPa, ρk 380 kg/m³) on a built-up section,
// buckling lengths 4 m in and out of the plane.
struct TBuiltUpBar : TBarFixture {
  TBuiltUpBar(std::uint8_t kind, designmodule::TTimberDims dims, double beta = 0) : TBarFixture(4, 200, 100) {
    task.Przekroje.Clear();
    task.Przekroje.Add(BuiltUpSection(kind, dims, material.get(), beta));
    Bar().SectionA = Bar().SectionB = 0;
    dane.SposobNaDlug = 1;
    dane.Mi = dane.Mi_ = 1;
    dane.Lwo = dane.Lwo_ = 4;
    state.Pages = TPageTags{};
    state.Pages.Osiowa = 3;
    state.Pages.ZginanieZloz = 4;
    state.Pages.Scinanie = 5;
    if (kind >= 21) state.Pages.Przewiazki = 6;
  }
  designmodule::TPrzekroj& Section() { return *task.Przekroje.GetItem(0); }
};

// Rules that keep d and L, give fixed spacings and capacities.
struct TFixedFastenerRules final : TFastenerRules {
  double A1 = 40, A2 = 20, A3 = 60, A4 = 10;
  double Rd = 1000, Rxd = 2000;
  bool CheckFastenerDiameter(std::uint8_t, double&, double&, double, double, double, double) const override {
    return false;
  }
  void MinFastenerSpacing(std::uint8_t, double, double, bool, bool, double& a1, double& a2, double& a3,
                          double& a4) const override {
    a1 = A1;
    a2 = A2;
    a3 = A3;
    a4 = A4;
  }
  void FastenerStrengthParams(std::uint8_t, bool, bool, double, double, double, double, double,
                              TFastenerValues& out) const override {
    out.Rd = Rd;
  }
  TAxialFastenerValues AxialFastenerStrength(std::uint8_t, double, double, double, double, double) const override {
    TAxialFastenerValues a;
    a.Rxd = Rxd;
    return a;
  }
};

}  // namespace timbdes::testing
