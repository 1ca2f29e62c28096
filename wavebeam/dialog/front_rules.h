#pragma once
// The rules of wavebeam's front and design form without a window: the
// girders wavebeam designs, whether a design still holds only its
// defaults, and the girder's designation and mass.
#include <string>

#include "designmodule/kernel/structure_task.h"
#include "wavebeam/checks/shear_deflection.h"
#include "wavebeam/checks/stal_sin_block.h"

namespace wavebeam {

// A welded girder of an 'S' profile with a corrugated web: web height
// 500..1500 mm, web 2.0, 2.5 or 3.0 mm, flanges 10..30 mm thick and
// 120..430 mm wide, their widths at most 50 mm apart, not turned.
bool IsCorrugatedGirderProfile(const designmodule::TProfil& profile);
// The task's section of that index holds exactly one such profile.
bool IsGirderSection(const designmodule::TZadanie& task, int sectionIndex);
// The bar can be designed: one section at both ends, its first profile of
// steel, a girder section.
bool GirderSectionAdmissible(const designmodule::TZadanie& task, int barIndex);

// The web shear stiffness GAw (kN) of a bar of the task that is a girder
// (one section at both ends, a girder section), 0 for any other bar: the
// other girder bars of the frame add their web's shear work to the
// deflection of the one designed.
TGirderStiffness OtherGirderStiffness(const designmodule::TZadanie& task);

// Nothing of the design differs from the defaults for a bar of L m (µx
// itself apart while it is not given): framecalc then gets the two zero
// bytes. Both spread widths of every force position take part.
bool IsDefaultDesign(const TDane& dane, double L);

// "WT", the type letter, " " hw " - " b1 " x " t1 and, for flanges that
// differ, " / " b2 " x " t2.
std::string GirderSymbol(const designmodule::TProfil& profile);
// The steel of the flanges and of the corrugated web (its developed length
// 178/155 of the girder's), with 1 % for the welds, kg, of a girder L m long.
double GirderMass(const designmodule::TProfil& profile, double L);
// "Masa: " with the mass without decimals and " kg".
std::string MassText(const designmodule::TProfil& profile, double L);

inline constexpr const char* kTextBadGirder = "Niewłaściwy przekrój pręta";

}  // namespace wavebeam
