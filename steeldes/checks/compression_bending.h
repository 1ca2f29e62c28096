#pragma once
// Condition (58) of a member in compression with bending: the axial term
// with the flexural buckling coefficients, the bending terms with the
// equivalent moment factors and the lateral buckling coefficient, and the
// corrections Δx, Δy (at most 0.1). Forces kN, moments kNm, BracingL1 and
// the centroid shifts mm, fd MPa.
#include <array>
#include <cstdint>

#include "steeldes/checks/check_data.h"

namespace framecalc::model {
struct TModelTables;
}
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

// What the condition reads: fd, ψ0 of the effective section, the member's
// given λL and φL, the spacing of lateral restraints l1, the effective
// centroid's shifts, NRc, MRx and MRy, the flexural buckling coefficients
// and relative slenderness about x and y, the member's extreme moments
// (MaxAbsMx, MaxAbsMy) and βx, βy.
struct CompressionBendingInput {
  double Fd = 0, Psi = 0;
  double LambdaLGiven = 0, PhiL = 0;
  double BracingL1 = 0;
  double EccX = 0, EccY = 0;
  double NRc = 0, MRx = 0, MRy = 0;
  double PhiX = 0, PhiY = 0;
  double LambdaBarX = 0, LambdaBarY = 0;
  double MaxAbsMx = 0, MaxAbsMy = 0;
  double BetaX = 0, BetaY = 0;
};

// What the condition reads of the section: its symmetry, whether it is
// open (ThinWalledError 0), its area and J2 (for the lateral buckling of a
// section symmetric about neither axis).
struct InteractionSection {
  std::int64_t SymX = 0, SymY = 0, ThinWalledError = 0;
  double Area = 0, J2 = 0;
};
InteractionSection InteractionSectionOf(const framecalc::sections::TPrzekroj& section);

// N is the smallest axial force along member `member` of the run's tables
// `m`.
CompressionBendingResult CompressionBendingInteraction(const framecalc::model::TModelTables& m,
                                                       const InteractionSection& section, int member,
                                                       const CompressionBendingInput& in);

}  // namespace steeldes
