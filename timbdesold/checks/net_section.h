#pragma once
// The section less its holes at a weakening point: area, shift of the
// centroid and second moments about the net centroid, and the test that the
// holes lie in the section.
#include "framecalc/sections/section.h"
#include "timbdesold/model/hole.h"

namespace timbdesold {

struct NetSectionValues {
  double An = 0;                   // cm²
  double ex = 0, ey = 0;           // shift of the centroid, cm
  double Ix = 0, Iy = 0, Ixy = 0;  // about the net centroid, axes parallel to the section's, cm⁴
  bool HoleAtEdge = false;         // a tested corner lies within 3 mm of a profile's outline
  bool HoleOutside = false;        // a tested corner lies outside the section (warning 1)
};

// Every hole weakens the section; the corners of the first seven are tested
// (unless the member is a single round profile): a corner outside every
// solid profile and farther than 3 mm from their outlines is HoleOutside.
// Holes given in the principal axes are turned by the principal-axes angle.
NetSectionValues NetSectionWithHoles(const framecalc::sections::TPrzekroj& section, const THoleList& holes,
                                     bool holesInPrincipalAxes, bool singleRound);

}  // namespace timbdesold
