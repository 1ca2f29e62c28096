/*
 * Decides from a profile's measures whether wavebeam can design the girder, and derives its
 * designation, mass and web stiffness from the same measures. IsCorrugatedGirderProfile is the
 * base: IsGirderSection applies it to a section, and GirderSectionAdmissible and
 * OtherGirderStiffness build on that for a bar. Measures are compared through SignEps, so a limit
 * value itself is accepted. The functions change nothing in the task they are given.
 */
#include "wavebeam/dialog/front_rules.h"

#include <cmath>

#include "designmodule/kernel/number_geometry.h"
#include "framecalc/kernel/float_text.h"
#include "framecalc/sections/material.h"
#include "wavebeam/checks/girder_resistances.h"

namespace wavebeam {

namespace {

using designmodule::SignEps;

bool Between(double v, double low, double high) { return SignEps(5, v - low) >= 0 && SignEps(5, v - high) <= 0; }
bool Equal(double a, double b) { return SignEps(5, a - b) == 0; }

// The profile stores its overall height, so both flanges come off: 520 − 10 − 10 = 500.
double WebHeight(const designmodule::TProfil& p) { return p.Height - p.Flange - p.Flange2; }

std::string Whole(double v) { return framecalc::kernel::FormatFixed(v, 15, 0); }

}  // namespace

bool IsCorrugatedGirderProfile(const designmodule::TProfil& p) {
  // The kind has to be asked as well, since a profile of another kind can have the very same
  // measures.
  if (p.Kind != 'S') return false;
  if (!Between(WebHeight(p), 500, 1500)) return false;
  if (!Equal(p.Web, 2.0) && !Equal(p.Web, 2.5) && !Equal(p.Web, 3.0)) return false;
  if (!Between(p.Flange, 10, 30) || !Between(p.Flange2, 10, 30)) return false;
  if (!Between(p.Width, 120, 430) || !Between(p.Width2, 120, 430)) return false;
  // Widths 120 and 170 differ by 50 and pass; 120 and 171 do not.
  if (SignEps(5, std::fabs(p.Width - p.Width2) - 50) > 0) return false;
  return SignEps(5, p.Angle) == 0;
}

bool IsGirderSection(const designmodule::TZadanie& task, int sectionIndex) {
  if (sectionIndex < 0 || sectionIndex >= task.Przekroje.Count()) return false;
  const designmodule::TPrzekroj& s = *task.Przekroje.GetItem(sectionIndex);
  // The count is tested first, so item 0 is fetched only when it exists.
  return s.Profiles.Count() == 1 && IsCorrugatedGirderProfile(*s.Profiles.GetItem(0));
}

bool GirderSectionAdmissible(const designmodule::TZadanie& task, int barIndex) {
  if (barIndex < 0 || barIndex >= static_cast<int>(task.Prety.size())) return false;
  const designmodule::TPret& bar = *task.Prety[static_cast<std::size_t>(barIndex)];
  // IsGirderSection also vouches for the section index and for the single profile, which lets the
  // next line fetch both without a test.
  if (bar.SectionA != bar.SectionB || !IsGirderSection(task, bar.SectionA)) return false;
  const designmodule::TProfil& p = *task.Przekroje.GetItem(bar.SectionA)->Profiles.GetItem(0);
  return p.Material && p.Material->FRodzaj == framecalc::sections::kRodzajStal;
}

TGirderStiffness OtherGirderStiffness(const designmodule::TZadanie& task) {
  // The function holds the task by reference, so the task must outlive it. Sections are looked up
  // at each call, and a profile changed in between counts with its new measures.
  return [&task](const designmodule::TPret& bar) {
    if (bar.SectionA != bar.SectionB || !IsGirderSection(task, bar.SectionA)) return 0.0;
    const designmodule::TProfil& p = *task.Przekroje.GetItem(bar.SectionA)->Profiles.GetItem(0);
    return WebShearStiffness(p.Web, WebHeight(p));
  };
}

bool IsDefaultDesign(const TDane& d, double L) {
  if (d.FlangeSteel != 0) return false;
  if (SignEps(5, d.OffsetA) > 0 || SignEps(5, d.OffsetB) > 0) return false;
  if (d.SupportA || d.SupportB) return false;
  if (!Equal(d.BracingTop, L) || !Equal(d.BracingBottom, L) || !Equal(d.Lx, L)) return false;
  if (d.DeflectionLimit != 1 || d.DeflectionFromChord || d.MiXGiven) return false;
  // The positions alone do not make a design: entries whose two widths are zero still count as
  // default.
  for (const TRozdzial& e : d.Rozdzial)
    if (SignEps(5, e.A1) != 0 || SignEps(5, e.A2) != 0) return false;
  return true;
}

std::string GirderSymbol(const designmodule::TProfil& p) {
  const double hw = WebHeight(p);
  const bool differ = !Equal(p.Width, p.Width2) || !Equal(p.Flange, p.Flange2);
  char type = 'S';
  if (!differ) {
    bool series = false;
    for (const double h : {500.0, 625.0, 750.0, 1000.0, 1250.0, 1500.0}) series = series || Equal(hw, h);
    // Equal flanges and a listed web height give a letter by web thickness: 750 with 2.5 is B. A
    // height of 600 or unequal flanges keep the S.
    if (series) type = SignEps(5, p.Web - 2.0) <= 0 ? 'A' : SignEps(5, p.Web - 3.0) < 0 ? 'B' : 'C';
  }
  std::string s = std::string("WT") + type + " " + Whole(hw) + " - " + Whole(p.Width) + " x " + Whole(p.Flange);
  if (differ) s += " / " + Whole(p.Width2) + " x " + Whole(p.Flange2);
  return s;
}

double GirderMass(const designmodule::TProfil& p, double L) {
  // Multiplying before dividing keeps 178 / 155 out of integer division, which would give 1. For
  // 500 × 2 and two flanges 200 × 10 the area is 4000 + 1148.4 = 5148.4 mm², and 10 m weigh about
  // 408.2 kg.
  const double area = p.Width * p.Flange + p.Width2 * p.Flange2 + WebHeight(p) * p.Web * 178 / 155;  // mm²
  return L * area * 1e-6 * 7850 * 1.01;
}

std::string MassText(const designmodule::TProfil& p, double L) {
  return "Masa: " + Whole(GirderMass(p, L)) + " kg";
}

}  // namespace wavebeam
