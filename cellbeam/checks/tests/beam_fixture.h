#pragma once
// A castellated beam for the checks' tests: a task with one bar on a
// section of one castellated I of steel with fd 215 MPa, its values set by
// hand (below), the results of a uniform load q on a simple span, and a
// beam state over it.
#include <memory>

#include "cellbeam/checks/beam_checks.h"
#include "designmodule/kernel/profile_kinds.h"
#include "framecalc/sections/material.h"

namespace cellbeam::testing {

// A steel of fd 215 / 205 / 195 / 185 MPa, E 205000, G 80000.
inline std::unique_ptr<designmodule::TMaterial> Steel() {
  auto m = framecalc::sections::CreateMaterial(framecalc::sections::kRodzajStal);
  m->FFd = {215, 205, 195, 185};
  m->FE = 205000;
  m->FG = 80000;
  return m;
}

// An IPE 300 cut 150 mm deep and welded into a beam 450 mm high: openings
// 300 mm high at a pitch of 450 mm. The net section (two tees) 42 cm², the
// tee centroids 190 mm from the axis, the gross Ix 21000 cm⁴, the tee
// modulus 30 cm³, the section's moduli 950 and −960 cm³.
inline std::unique_ptr<designmodule::TPrzekroj> CastellatedIpe(designmodule::TMaterial* steel, double raise = 0) {
  auto p = std::make_unique<designmodule::TProfilI>();
  p->Name = "IPE 300a";
  p->Material = steel;
  p->Height = 450 + raise;
  p->Width = p->Width2 = 150;
  p->Web = 7.1;
  p->Flange = p->Flange2 = 10.7;
  p->MeanFlange = p->MeanFlange2 = 10.7;
  p->RootRadius = 15;
  p->Lip = 150;
  p->Raise = raise;
  p->Castellation = 450;
  p->Extra1 = 190;
  p->Extra3 = 21000;
  p->Extra5 = 30;
  p->Area = 42;
  p->Warping = 200000;
  p->Torsion = 18;
  p->PolarRadius = 19;
  auto s = std::make_unique<designmodule::TPrzekroj>();
  s->Material = steel;
  s->A = 42;
  s->Jx = s->J1 = 19000;
  s->Jy = s->J2 = 604;
  s->W1Plus = 950;
  s->W1Minus = -960;
  s->Profiles.Add(std::move(p));
  return s;
}

struct TBeamFixture {
  explicit TBeamFixture(double L = 10, double raise = 0) {
    steel = Steel();
    task.Przekroje.Add(CastellatedIpe(steel.get(), raise));
    auto bar = std::make_unique<designmodule::TPret>();
    bar->L = L;
    bar->Cos = 1;
    bar->EJ = 205000.0 * 21000 * 1e-5;  // kNm²
    task.AddPret(std::move(bar));
    auto group = std::make_unique<designmodule::TGrupaObc>();
    group->Letter = 'A';
    group->Values = {1.0, 1.0, 1.0};
    task.Grupy.push_back(std::move(group));
    task.ActiveGroups = 2;  // A
    dane = DefaultDane(L);
    dane.Rozdzial = {TRozdzialEntry{.X = 0}, TRozdzialEntry{.X = L}};
    state.Task = &task;
    state.Dane = &dane;
  }

  designmodule::TPret& Bar() { return *task.Prety[0]; }

  // A uniform load q (kN/m) on a simple span: V = q L / 2 − q x,
  // M = q x (L − x) / 2, the deflection zero at both ends.
  static void SetSpan(designmodule::TWynikiPreta& r, double L, double q) {
    r.Present = true;
    r.Intervals.assign(1, designmodule::TPdChar{});
    designmodule::TPdChar& p = r.Intervals[0];
    p.Xs = 0;
    p.Xe = L;
    p.A[3] = q * L / 12;
    p.A[4] = -q / 24;
    p.A[1] = -(p.A[3] * L * L + p.A[4] * L * L * L);
  }
  void SetAll(double q) {
    SetSpan(*Bar().TaskResults, Bar().L, q);
    SetSpan(*Bar().CurrentResults, Bar().L, q);
  }
  // The task and the current results laid over `intervals` equal
  // intervals of the same polynomials (the scans sample more points).
  void SplitResults(int intervals) {
    for (designmodule::TWynikiPreta* r : {Bar().TaskResults.get(), Bar().CurrentResults.get()}) {
      const designmodule::TPdChar whole = r->Intervals[0];
      r->Intervals.clear();
      for (int k = 0; k < intervals; ++k) {
        designmodule::TPdChar part = whole;
        part.Xs = whole.Xe * k / intervals;
        part.Xe = whole.Xe * (k + 1) / intervals;
        r->Intervals.push_back(part);
      }
    }
  }
  // A point load of group A at x (kN, across the bar).
  void AddPointLoad(double x, double P) {
    designmodule::TObciazenie load;
    load.Kind = 0;
    load.Value1 = x;
    load.Flag1 = 'A';
    load.Value3 = P;
    load.Value5 = 0;  // along the bar's normal: the whole force on the web
    Bar().Loads.push_back(load);
  }

  std::unique_ptr<designmodule::TMaterial> steel;
  designmodule::TZadanie task;
  TDane dane;
  TBeamState state;
};

}  // namespace cellbeam::testing
