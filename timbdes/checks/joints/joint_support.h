#pragma once
// Small helpers the joint sources share; not for other code.
#include <cstdint>
#include <numbers>

#include "designmodule/kernel/structure_task.h"
#include "framecalc/sections/material.h"

namespace timbdes::checks::joints::detail {

inline constexpr double kDeg = std::numbers::pi / 180;

inline designmodule::TModelPoint Pt(double x, double y) {
  designmodule::TModelPoint p;
  p.X = x;
  p.Y = y;
  return p;
}

inline const designmodule::TPrzekroj* SectionOf(const designmodule::TZadanie& task, std::int32_t index) {
  if (index < 0 || index >= task.Przekroje.Count()) return nullptr;
  return task.Przekroje.GetItem(index);
}

inline const designmodule::TProfil* FirstProfile(const designmodule::TPrzekroj* s) {
  return s && s->Profiles.Count() > 0 ? s->Profiles.GetItem(0) : nullptr;
}

// The first profile turned at all.
inline bool Turned(const designmodule::TPrzekroj* s) {
  const designmodule::TProfil* p = FirstProfile(s);
  return p && designmodule::SignEps(5, p->Angle) != 0;
}

// ρk of the section's timber, kg/m³.
inline double RhoKOf(const designmodule::TPrzekroj* s) { return s && s->Material ? s->Material->FRoK : 0; }

}  // namespace timbdes::checks::joints::detail
