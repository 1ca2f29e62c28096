/*
 * Turns the text of one table row into three coefficients. SplitTableRow cuts the text into a
 * fixed number of cells, LtbRowAccepted tells whether the row may be chosen, and RowCoefficients
 * parses the three coefficient cells for a given beta.
 */
#include "steeldes/dialogs/ltb_table.h"

#include <cmath>
#include <limits>

#include "framecalc/kernel/float_text.h"

namespace steeldes {
namespace {

constexpr std::string_view kPerBeta = "/\xC3\x9F";  // "/ß"

}  // namespace

double ParseTableCoefficient(std::string_view cell, double beta) {
  // A dash anywhere in the cell means 0, so a negative number would read as 0 too.
  if (cell.find('-') != std::string_view::npos) return 0;
  const std::size_t perBeta = cell.find(kPerBeta);
  if (perBeta != std::string_view::npos) {
    const double number = framecalc::kernel::ParseFloatText(cell.substr(0, perBeta));
    // Near zero the result is positive infinity whatever the number or the sign of beta; otherwise
    // 1.33 with beta 0.5 gives 2.66.
    if (std::fabs(beta) < 0.001) return std::numeric_limits<double>::infinity();
    return number / beta;
  }
  return framecalc::kernel::ParseFloatText(cell);
}

std::vector<std::string> SplitTableRow(std::string_view rowText) {
  std::vector<std::string> cells;
  std::size_t start = 0;
  // With <= a trailing line break still yields its empty last cell.
  while (cells.size() < kLtbTableColumns && start <= rowText.size()) {
    std::size_t end = rowText.find('\n', start);
    if (end == std::string_view::npos) end = rowText.size();
    std::string cell(rowText.substr(start, end - start));
    if (!cell.empty() && cell.back() == '\r') cell.pop_back();
    cells.push_back(std::move(cell));
    start = end + 1;
  }
  cells.resize(kLtbTableColumns);
  return cells;
}

bool LtbRowAccepted(int row, const std::vector<std::string>& cells) {
  if (row == 0) return true;
  return cells.size() <= kLtbColumnA1 || cells[kLtbColumnA1] != "-";
}

LtbCoefficients RowCoefficients(const std::vector<std::string>& cells, double beta) {
  const auto at = [&](int column) {
    return column < static_cast<int>(cells.size()) ? ParseTableCoefficient(cells[column], beta) : 0.0;
  };
  return {at(kLtbColumnA1), at(kLtbColumnA2), at(kLtbColumnB)};
}

}  // namespace steeldes
