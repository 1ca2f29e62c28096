#pragma once
// A timber bar for the checks' tests: a task with one bar from section A to
// section B (rectangles of a timber class), its results given as the
// polynomials of a simply supported span, and a design state over it.
#include <memory>
#include <string>

#include "designmodule/kernel/profile_kinds.h"
#include "designmodule/testing/glued_beam.h"
#include "framecalc/sections/material.h"
#include "timbdes/checks/check_engine.h"

namespace timbdes::testing {

// GL24h's values under another class name.
inline std::unique_ptr<designmodule::TMaterial> TimberClass(const std::string& name) {
  auto m = framecalc::sections::CreateMaterial(framecalc::sections::kRodzajDrewno);
  designmodule::testing::SetGl24h(*m);
  m->FNazwa = name;
  m->FKlasa = name;
  return m;
}

// A section of one rectangle h × b (mm) of the material.
inline std::unique_ptr<designmodule::TPrzekroj> RectangleSection(double h, double b, designmodule::TMaterial* material,
                                                                 std::uint8_t origin = 2) {
  auto s = std::make_unique<designmodule::TPrzekroj>();
  auto p = std::make_unique<designmodule::TProfilB>();
  p->Height = h;
  p->Width = b;
  p->Material = material;
  p->Production = origin;
  p->CalcProperties();
  p->Name = "Pr1";
  s->Material = material;
  s->Profiles.Add(std::move(p));
  s->ComputeProperties(false, false);
  return s;
}

struct TBarFixture {
  // A bar of length L (m) from a section h × b to hB × b (hB 0: prismatic).
  explicit TBarFixture(double L = 4, double h = 200, double b = 100, double hB = 0,
                       const std::string& timber = "GL24h") {
    material = TimberClass(timber);
    task.Przekroje.Add(RectangleSection(h, b, material.get()));
    if (hB > 0) task.Przekroje.Add(RectangleSection(hB, b, material.get()));
    auto bar = std::make_unique<designmodule::TPret>();
    bar->L = L;
    bar->Cos = 1;
    bar->SectionA = 0;
    bar->SectionB = hB > 0 ? 1 : 0;
    const double I = b * h * h * h / 12 * 1e-4;  // cm⁴
    bar->EJ = material->FE * I * 1e-5;           // kNm²
    bar->Extra2 = 1;
    bar->KeptResults = std::make_unique<designmodule::TWynikiPreta>(bar.get());
    task.AddPret(std::move(bar));
    task.ActiveGroups = 2;
    SetDaneDefaults(dane, L, h / 10, (hB > 0 ? hB : h) / 10);
    state.Task = &task;
    state.Dane = &dane;
    state.Pages = SingleSectionPages();
    state.Pages.WezelA = state.Pages.WezelB = -1;
  }

  designmodule::TPret& Bar() { return *task.Prety[0]; }

  // One interval over the bar: a uniform load q (kN/m) on a simple span, an
  // axial force N, and a constant shear V on top (kN).
  static void SetSpan(designmodule::TWynikiPreta& r, double L, double q, double N = 0, double V = 0) {
    r.Present = true;
    r.Intervals.assign(1, designmodule::TPdChar{});
    designmodule::TPdChar& p = r.Intervals[0];
    p.Xs = 0;
    p.Xe = L;
    // M = q x (L - x) / 2 + V x = 2 a2 + 6 a3 x + 12 a4 x²; the deflection
    // polynomial vanishes at both ends.
    p.A[3] = (q * L / 2 + V) / 6;
    p.A[4] = -q / 24;
    p.A[1] = -(p.A[3] * L * L + p.A[4] * L * L * L);
    p.B[1] = N;
  }

  void SetAll(double q, double N = 0, double V = 0) {
    SetSpan(*Bar().TaskResults, Bar().L, q, N, V);
    SetSpan(*Bar().CurrentResults, Bar().L, q, N, V);
    SetSpan(*Bar().KeptResults, Bar().L, 0);
  }

  std::unique_ptr<designmodule::TMaterial> material;
  designmodule::TZadanie task;
  TDane dane;
  TDesignState state;
};

}  // namespace timbdes::testing
