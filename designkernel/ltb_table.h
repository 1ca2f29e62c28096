#pragma once
// The reading of a lateral-torsional buckling table, shared by steeldes's
// buckling page and cellbeam's buckling form: a row text split into its
// cells, a coefficient cell read for the member's β. Each program keeps its
// own rule for when β counts as zero.
#include <string>
#include <string_view>
#include <vector>

namespace designkernel {

// Cells of a row: load case, supports YZ and XZ, µy, µω, A1, A2, B.
inline constexpr int kLtbCellCount = 8;
inline constexpr int kLtbCellA1 = 5, kLtbCellA2 = 6, kLtbCellB = 7;

// When a "<number>/ß" cell meets a β that counts as zero, the cell is +∞.
enum class LtbZeroBeta {
  kWithinTenToMinus5,   // |β| ≤ 10⁻⁵ (cellbeam)
  kBelowOneThousandth,  // |β| < 0.001 (steeldes)
};

bool LtbBetaCountsAsZero(double beta, LtbZeroBeta rule);

// The first eight cells of a row text (cells on lines of their own, a
// trailing '\r' dropped); missing cells are empty.
std::vector<std::string> SplitLtbRow(std::string_view rowText);

// "-" (anywhere in the cell) gives 0; "<number>/ß" gives number / β, +∞ when
// β counts as zero; anything else is a number with a decimal comma or point
// (0 when empty or unreadable).
double LtbCellValue(std::string_view cell, double beta, LtbZeroBeta rule);

struct LtbCoefficients {
  double A1 = 0, A2 = 0, B = 0;
};
// A1, A2 and B of a row's cells; a missing cell gives 0.
LtbCoefficients LtbRowCoefficients(const std::vector<std::string>& cells, double beta, LtbZeroBeta rule);

}  // namespace designkernel
