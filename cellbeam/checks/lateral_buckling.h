#pragma once
// The lateral-torsional buckling table of the castellated beam (sixteen
// rows of load and support cases with their coefficients) and the elastic
// critical moment, relative slenderness and reduction factor of a row.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "designkernel/ltb_table.h"

namespace cellbeam {

inline constexpr int kTableRowCount = 16;
// The string-table number of row 0; row r is kFirstTableText + r.
inline constexpr int kFirstTableText = 700;
// The heading of the cantilever rows: choosing it stores row 0.
inline constexpr int kCantileverHeadingRow = 12;
// Cells of a row: load case, supports YZ and XZ, µy, µω, A1, A2, B.
inline constexpr int kTableCellCount = designkernel::kLtbCellCount;

// The text of row r (0..15): its cells as lines.
std::string_view TableRowText(int row);
// The cells of a row text.
std::vector<std::string> TableRowCells(std::string_view text);
// The value of a cell: 0 for an empty cell or "-", a number over "ß"
// divided by β (+∞ when β is within 10⁻⁵ of 0), otherwise the number.
double TableCellValue(std::string_view cell, double beta);

// What the buckling values need of the section (cm units, MPa).
struct TLtbSection {
  double E = 0;   // MPa
  double G = 0;   // MPa
  double Iy = 0;  // cm⁴, weak axis
  double Iw = 0;  // cm⁶, warping constant
  double It = 0;  // cm⁴, torsion constant
  double Is = 0;  // cm, polar radius of gyration about the shear centre
  double Ys = 0;  // cm, shear centre from the centroid
  double By = 0;  // cm, asymmetry parameter
};

struct TLateralBuckling {
  double MiY = 1, MiW = 1;
  double A1 = 0, A2 = 0, B = 0, A0 = 0;
  double Ny = 0, Nz = 0;  // kN
  double Mcr = 0;         // kNm
  double LambdaL = 0;
  double FiL = 1;
};

// The values of a row; loadHeight in cm, l1 in m, MR in kNm.
TLateralBuckling ComputeLateralBuckling(int row, const TLtbSection& section, double MR, double loadHeight, double l1,
                                        double beta);

// φL of a relative slenderness: 1.0 up to 0.4, else (1 + λL³)^(-2/3).
double LateralBucklingFactor(double lambdaL);

}  // namespace cellbeam
