#pragma once
// Section routines run before the steel checks: the derived torsion
// data of a section and a run's own working copy of a section.
#include <memory>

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

// A copy of section 1..60 of the table that keeps its welds and only its
// steel profiles of positive area (no holes), computed: the working section
// the run owns (framecalc's scratch slot is left as it was). Null for a
// number that names no section; the scratch slot is no valid source.
[[nodiscard]] std::unique_ptr<framecalc::sections::TPrzekroj> MakeWorkingSection(int sectionIndex);

}  // namespace designkernel
