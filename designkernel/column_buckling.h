#pragma once
// Buckling data of a column: buckling lengths and slenderness in the
// principal axes, Euler forces, the torsional and flexural-torsional
// critical forces, relative slenderness and buckling coefficients by curve,
// for single and for built-up (battened or laced) columns. Bar lengths m,
// section properties cm units, forces kN, fd MPa.
#include <cstdint>

#include "designkernel/design_warning.h"

namespace framecalc::model {
struct TModelTables;
}
namespace framecalc::sections {
class TPrzekroj;
}

namespace designkernel {

// The smallest critical force (kN) of the coupled flexural-torsional
// problem of a section without symmetry: buckling lengths lw (torsion), l1
// and l2 (m) with the second moments i1 and i2 they belong to, the shear
// centre (x0, y0) (cm), the area a, Jt, Iw. 0 when the reduction of the
// problem fails.
double FlexuralTorsionalForce(double lw, double l1, double l2, double y0, double x0, double a, double jt, double iw,
                              double i1, double i2);

struct ColumnBucklingInputs {
  std::uint8_t CurvesGiven = 0;  // keep the curves passed in
  std::uint8_t LacingType = 0;
  std::uint8_t ConnectorSpacingGiven = 0;
  double LacingArea = 0;
  double ConnectorSpacing = 0;  // mm
  double BarLength = 0;         // m
  double MuTorsion = 1;
  double LengthY = 0, LengthX = 0;  // m
  double MuY0 = 1, MuX0 = 1;        // in the section axes
  double Psi = 1;                   // the section's local-buckling factor ψ
  double N = 0;                     // compression negative
  double Fd = 215;
  // The section's torsion values the section record does not keep: the
  // polar radius of gyration about the shear centre (cm, as
  // SectionTorsionData gives it) and the flag that rules torsional
  // buckling out.
  double I0 = 0;
  std::uint8_t TorsionExcluded = 0;
};

struct ColumnBuckling {
  double LambdaMY = 0, LambdaVY = 0, LambdaMX = 0, LambdaVX = 0;
  double BucklingLengthY = 0, BucklingLengthX = 0;  // m
  double MuY = 0, MuX = 0;
  double TorsionRatio = 0;
  double NFlexTors = 0, NTors = 0, NEulerY = 0, NEulerX = 0;  // kN
  double NMin = 0;                                           // kN
  double RelSlendernessY = 0, SlendernessY = 0, RelSlendernessX = 0, SlendernessX = 0;
  double NRc = 0;  // kN
  double PhiY = 1, PhiX = 1;
  double GoverningRelSlenderness = 0;
  double GoverningPhi = 1;
};

// hollowOption makes hollow profiles take curve b instead of a; annealed
// gives welded I and H members and the kinds 12 to 14 the better curves.
// curveX and curveY ('0', 'a', 'b', 'c') are set unless CurvesGiven. Under
// compression a slenderness above 250 raises the member-slenderness
// warning, once per designed element.
ColumnBuckling ColumnBucklingData(const framecalc::sections::TPrzekroj& section, std::uint8_t hollowOption,
                                  std::uint8_t annealed, char& curveX, char& curveY, const ColumnBucklingInputs& in,
                                  DesignWarningGate& warnings);

// What the wall check of a column takes from the column's steel design
// record.
struct ColumnWallSettings {
  std::uint8_t HotFinished = 0;       // hollow profiles count as hot-rolled
  std::uint8_t ClosedWallsCurve = 0;  // closed walls take their own curves
  std::uint8_t ReductionMethod = 0;   // kReduceByPhi and the others
  double MemberLength = 0;            // a, mm
  // The transverse moment along the bar: the line from MomentStart to
  // MomentEnd plus the parabola of TransverseLoad, times TransverseFactor.
  double MomentStart = 0, MomentEnd = 0, TransverseLoad = 0, TransverseFactor = 0;
};

// The section's local-buckling inputs of the column's buckling data: the
// worst class along the bar, and for class 4 the effective section's
// factors; below class 4 the neutral values.
struct ColumnWallProperties {
  int SectionClass = 1;
  double PsiN = 1, PsiX = 1, PsiY = 1, PhiMin = 1;
  double ExShift = 0, EyShift = 0;  // mm
  // The design strength of the section's walls as building them gives it
  // (that of their governing thickness), MPa.
  double Fd = 215;
};

// Builds the section's walls and its column walls (lists of this call),
// takes the worst class over the extreme states along bar barNumber of `m`
// (the run's tables) and, when that is 4, the effective section of the
// column walls.
// N, Mx, My (MN, MNm; only their signs matter here) turn a round tube's
// wall and give the effective section its moment signs. Sets the section's
// symmetry flags as building its walls does.
ColumnWallProperties ColumnWallSectionProperties(const framecalc::model::TModelTables& m,
                                                 framecalc::sections::TPrzekroj& section,
                                                 const ColumnWallSettings& settings, int barNumber, double N,
                                                 double Mx, double My, DesignWarningGate& warnings);

}  // namespace designkernel
