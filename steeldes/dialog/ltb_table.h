#pragma once
// The table of lateral-torsional buckling coefficients the buckling page
// offers: each row's cells, the rule that lets a row be taken, and the
// reading of a coefficient cell for the member's β (the shared reader with
// this page's rule for a β that counts as zero).
#include <string>
#include <string_view>
#include <vector>

#include "designkernel/ltb_table.h"

namespace steeldes {

inline constexpr int kLtbTableRows = 16;
inline constexpr int kLtbTableColumns = designkernel::kLtbCellCount;
// Rows are strings kLtbTableRowText + row.
inline constexpr int kLtbTableRowText = 7000;
inline constexpr int kLtbColumnA1 = designkernel::kLtbCellA1;

// "-" gives 0; "<number>/ß" gives number / β (+∞ for |β| < 0.001); anything
// else is a number with a decimal comma.
double ParseTableCoefficient(std::string_view cell, double beta);

// The first eight cells of a row text (cells on lines of their own); missing
// cells are empty.
std::vector<std::string> SplitTableRow(std::string_view rowText);

// A row is taken (OK enabled) unless its A1 cell is "-"; the first row, the
// member braced against buckling, is always taken.
bool LtbRowAccepted(int row, const std::vector<std::string>& cells);

using designkernel::LtbCoefficients;
LtbCoefficients RowCoefficients(const std::vector<std::string>& cells, double beta);

}  // namespace steeldes
