/*
 * Computes the critical moment and the lateral buckling factor of a beam from one row of a text
 * table of support and load cases. The row is split into cells, the cells become coefficients that
 * may depend on beta, and these feed the axial and torsional critical forces, then Mcr, the
 * relative slenderness and the factor FiL. Full restraint is carried through as an infinite Mcr,
 * which ends in a factor of 1.
 */
#include "cellbeam/checks/lateral_buckling.h"

#include <cmath>
#include <limits>
#include <numbers>

#include "designmodule/kernel/number_geometry.h"

namespace cellbeam {

namespace {

constexpr double kInfiniteCell = std::numeric_limits<double>::infinity();

// Rows 1 to 11 carry two more values in the program's string table that
// nothing shows or uses; they are left out here.
constexpr std::array<std::string_view, kTableRowCount> kRows = {
    "Zabezpieczona przed zwichrzeniem\n-\n-\n-\n-\n-\n-\n-",
    "Moment stały (ß=1) lub zmienny liniowo **)\nP\nP\n1\n1\n1/ß\n0\n1/ß",
    "\nP\nP\n1\n0,5\n1,33/ß\n0\n1,15/ß",
    "\nP\nU\n0,5\n0,5\n1/ß\n0\n1/ß",
    "Obciążenie równomiernie rozłożone\nP\nP\n1\n1\n0,61\n0,53\n1,14",
    "\nP\nP\n1\n0,5\n1,23\n0,52\n1,31",
    "\nP\nU\n0,5\n0,5\n0,68\n0,29\n0,97",
    "\nU\nU\n0,5\n0,5\n0,27\n1,61\n1,88",
    "Siła skupiona w środku rozpiętości\nP\nP\n1\n1\n0,55\n0,76\n1,37",
    "\nP\nP\n1\n0,5\n1,07\n0,87\n1,46",
    "\nP\nU\n0,5\n0,5\n0,62\n0,50\n1,12",
    "\nU\nU\n0,5\n0,5\n0\n1,23\n1,23",
    "Belka wspornikowa o przekroju bisymetrycznym obciążona:\n-\n-\n-\n-\n-\n-\n-",
    " - momentem stałym\n-\n-\n2\n2\n0\n0\n1",
    " - obciążeniem równomiernym\n-\n-\n2\n2\n0\n3,40\n4,10",
    " - siłą skupioną na końcu\n-\n-\n2\n2\n0\n1,10\n2,56",
};

}  // namespace

// An index outside the table gives an empty text instead of reading past the array.
std::string_view TableRowText(int row) {
  if (row < 0 || row >= kTableRowCount) return {};
  return kRows[static_cast<std::size_t>(row)];
}

std::vector<std::string> TableRowCells(std::string_view text) { return designkernel::SplitLtbRow(text); }

double TableCellValue(std::string_view cell, double beta) {
  return designkernel::LtbCellValue(cell, beta, designkernel::LtbZeroBeta::kWithinTenToMinus5);
}

// No reduction up to 0.4; beyond it the factor falls smoothly, to 0.63 at a slenderness of 1.
double LateralBucklingFactor(double lambdaL) {
  if (lambdaL <= 0.4) return 1.0;
  return std::pow(1 + lambdaL * lambdaL * lambdaL, -2.0 / 3.0);
}

TLateralBuckling ComputeLateralBuckling(int row, const TLtbSection& s, double MR, double loadHeight, double l1,
                                        double beta) {
  const std::vector<std::string> cells = TableRowCells(TableRowText(row));
  auto cell = [&](int i) {
    // A row with too few cells yields 0 for the missing ones.
    return i < static_cast<int>(cells.size()) ? TableCellValue(cells[static_cast<std::size_t>(i)], beta) : 0.0;
  };
  TLateralBuckling r;
  r.MiY = cell(3);
  // The length factors end up in a divisor, so 0 becomes 1, the full length.
  if (r.MiY == 0) r.MiY = 1.0;
  r.MiW = cell(4);
  if (r.MiW == 0) r.MiW = 1.0;
  r.A1 = cell(5);
  r.A2 = cell(6);
  r.B = cell(7);
  constexpr double pi2 = std::numbers::pi * std::numbers::pi;
  // kN from MPa × cm⁴ / m²: 10⁻⁵; the torsion term MPa × cm⁴ / cm² gives 0.1 kN.
  r.Ny = pi2 * s.E * s.Iy / ((r.MiY * l1) * (r.MiY * l1)) * 1e-5;
  r.Nz = (pi2 * s.E * s.Iw / ((r.MiW * l1) * (r.MiW * l1)) * 1e-5 + s.G * s.It * 0.1) / (s.Is * s.Is);
  r.A0 = (r.A1 * s.By + (s.Ys - loadHeight) * r.A2) * 0.01;
  // A huge B means restraint; the formula is skipped, as infinite terms could turn into NaN.
  if (r.B <= 1e100) {
    const double b = r.B * s.Is * 0.01;
    r.Mcr = std::sqrt(b * b * r.Ny * r.Nz + (r.A0 * r.Ny) * (r.A0 * r.Ny)) + r.A0 * r.Ny;
  } else {
    r.Mcr = kInfiniteCell;
  }
  if (designmodule::SignEps(5, r.Mcr) == 0) r.Mcr = kInfiniteCell;
  // An infinite Mcr gives slenderness 0 and so FiL = 1. MR = 100 with Mcr = 400 gives 0.575 and
  // FiL of about 0.89.
  r.LambdaL = 1.15 * std::sqrt(MR / r.Mcr);
  r.FiL = LateralBucklingFactor(r.LambdaL);
  return r;
}

}  // namespace cellbeam
