/*
 * Answers questions about a bar and its design data without touching any control: whether its
 * section can be designed, whether the design still holds only defaults, where its forces act and
 * what it weighs. The functions share no state and read what the caller passes in. The two that
 * take a bar index check it against the task themselves.
 */
#include "cellbeam/dialog/front_rules.h"

#include <cmath>

#include "beamdesign/model/force_positions.h"
#include "designmodule/kernel/number_geometry.h"
#include "framecalc/kernel/float_text.h"
#include "framecalc/sections/material.h"

namespace cellbeam {

using designmodule::SignEps;

bool CastellatedSectionAdmissible(const TZadanie& task, int barIndex) {
  if (barIndex < 0 || barIndex >= static_cast<int>(task.Prety.size())) return false;
  const TPret& bar = *task.Prety[static_cast<std::size_t>(barIndex)];
  if (bar.SectionA != bar.SectionB || bar.SectionA < 0 || bar.SectionA >= task.Przekroje.Count()) return false;
  const TPrzekroj& s = *task.Przekroje.GetItem(bar.SectionA);
  if (s.Profiles.Count() != 1) return false;
  const designmodule::TProfil& p = *s.Profiles.GetItem(0);
  if (!p.Material || p.Material->FRodzaj != framecalc::sections::kRodzajStal) return false;
  return p.Kind == 'I' && SignEps(5, p.Castellation) != 0 && SignEps(5, p.Angle) == 0;
}

bool IsDefaultDesign(const TDane& d, double L) {
  if (SignEps(5, d.OffsetA) > 0 || SignEps(5, d.OffsetB) > 0) return false;
  if (!d.SupportA || !d.SupportB || d.TableRow != 0) return false;
  // Both lengths must equal the bar's own, so on a 6 m bar a stored L1 of 3 already makes the
  // design differ from the defaults.
  if (SignEps(5, d.L1 - L) != 0 || SignEps(5, d.Lwx - L) != 0) return false;
  if (d.MiXGiven || d.DeflectionLimit != 1 || d.DeflectionFromChord) return false;
  for (const TRozdzialEntry& e : d.Rozdzial)
    if (SignEps(5, e.C1) != 0 || SignEps(5, e.C2) != 0) return false;
  return true;
}

std::vector<TRozdzialEntry> RebuildForcePositions(const TPret& bar, const std::vector<TRozdzialEntry>& stored) {
  std::vector<beamdesign::TForcePosition> widths;
  // Only X and the two widths pass through the shared rule. The forces and resistances of a stored
  // entry are not carried over to the rebuilt one.
  for (const TRozdzialEntry& e : stored) widths.push_back({.X = e.X, .Width1 = e.C1, .Width2 = e.C2});
  std::vector<TRozdzialEntry> out;
  for (const beamdesign::TForcePosition& e : beamdesign::RebuildForcePositions(bar, widths))
    out.push_back(TRozdzialEntry{.X = e.X, .C1 = e.Width1, .C2 = e.Width2});
  return out;
}

std::string MassText(const TZadanie& task, int barIndex) {
  // Stays 0 when the bar or its section index is out of range, so the caller gets a mass of zero
  // instead of a failed lookup.
  double mass = 0;
  if (barIndex >= 0 && barIndex < static_cast<int>(task.Prety.size())) {
    const TPret& bar = *task.Prety[static_cast<std::size_t>(barIndex)];
    if (bar.SectionA >= 0 && bar.SectionA < task.Przekroje.Count())
      mass = bar.L * task.Przekroje.GetItem(bar.SectionA)->Mass;
  }
  // Without decimals and without the blanks of a fixed width, as wavebeam's.
  return "Masa: " + framecalc::kernel::FormatFixed(mass, 15, 0) + " kg";
}

}  // namespace cellbeam
