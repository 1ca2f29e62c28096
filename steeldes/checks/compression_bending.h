#pragma once
// Condition (58) of a member in compression with bending: the axial term
// with the flexural buckling coefficients, the bending terms with the
// equivalent moment factors and the lateral buckling coefficient, and the
// corrections Δx, Δy (at most 0.1). Forces kN, moments kNm, BracingL1 and
// the centroid shifts mm, fd MPa.
#include <array>

#include "steeldes/checks/check_data.h"

namespace framecalc::sections {
class TPrzekroj;
}

namespace steeldes {

// The condition's terms, its left-hand sides about x and y and the
// utilisation: the larger of the two left-hand sides, each divided by 1 − Δ.
struct CompressionBendingResult {
  double Utilisation = 0;
  InteractionValues Terms;
  InteractionLeftSides LeftSides;
};

// N is the smallest axial force along member `member`; the moments the
// member's extremes (MaxAbsMx, MaxAbsMy).
CompressionBendingResult CompressionBendingInteraction(const framecalc::sections::TPrzekroj& section, int member,
                                                       double fd, double psi, double lambdaLGiven, double phiL,
                                                       double bracingL1, double eccX, double eccY, double NRc,
                                                       double MRx, double MRy, double phix, double phiy,
                                                       double lambdaBarX, double lambdaBarY, double maxAbsMx,
                                                       double maxAbsMy, double betaX, double betaY);

}  // namespace steeldes
