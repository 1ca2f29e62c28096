#pragma once
// Section routines run before the steel checks: the derived torsion
// data of a section and the scratch copy of a section in slot 0 of the
// section table.
namespace framecalc::sections {
class TPrzekroj;
}

namespace designkernel {

// The torsion values derived from the thin-walled calculation.
struct TorsionData {
  double I0 = 0;           // polar radius of gyration about the shear centre, cm
  double EMinusHalfD = 0;  // e − d/2, cm
  double E = 0;            // e, the shear-centre offset along the axis of symmetry, cm
};

// Clears the section's thin-walled values, its point-symmetry flag and the
// error code, runs the thin-walled calculation for a steel section, and
// returns i0 = √(e² + (I1 + I2)/A) with the shear centre offset e along the
// axis of symmetry (principal axes) and e − d/2 with that axis's
// monosymmetry value d.
TorsionData SectionTorsionData(framecalc::sections::TPrzekroj& section);
// The same values from the thin-walled data the section already holds.
TorsionData StoredTorsionData(const framecalc::sections::TPrzekroj& section);

// Rebuilds scratch slot 0 as a copy of section 1..60 of the table that
// keeps its welds and only its steel profiles of positive area (no holes),
// then computes it. False (slot 0 untouched) for a number that names no
// section; slot 0 itself is no valid source.
[[nodiscard]] bool MakeWorkingSection(int sectionIndex);

}  // namespace designkernel
