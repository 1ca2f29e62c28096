#pragma once
// The two extreme normal stresses of a section under an axial force and
// bending about both principal axes, found on the real outlines of its
// profiles: the outline points farthest from the neutral axis on either
// side. Stresses kPa (negative compression); N kN, Mx, My kNm about the
// principal axes.
namespace framecalc::sections {
class TPrzekroj;
}

namespace designkernel {

// sigma1 is the stress at the fibre on the positive side of the neutral
// axis, sigma2 on the negative side; ratio1, ratio2 each divided by the
// design strength (fd·1000) of its material. materialNumber 0 takes every
// material (a section of several materials scales each material's stresses
// by its modulus against the section's and keeps the values of largest
// magnitude); another number only the profiles of that material. All four
// are 0 for a section without profiles or a material it does not hold.
void BiaxialExtremeStresses(const framecalc::sections::TPrzekroj& section, int materialNumber, double& ratio1,
                            double N, double Mx, double My, double& ratio2, double& sigma1, double& sigma2);

}  // namespace designkernel
