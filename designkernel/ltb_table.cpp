/*
 * Turns the text of one table row into three coefficients for a given β. The row is cut into a
 * fixed number of cells, and the coefficient cells are then read one by one under the zero rule
 * the caller passes in. Nothing is kept between calls.
 */
#include "designkernel/ltb_table.h"

#include <cmath>
#include <limits>

#include "framecalc/kernel/float_text.h"

namespace designkernel {
namespace {

// Matched as UTF-8 bytes, so the cell text must be UTF-8 with the sharp s, not the Greek letter.
constexpr std::string_view kPerBeta = "/\xC3\x9F";  // "/ß"

}  // namespace

bool LtbBetaCountsAsZero(double beta, LtbZeroBeta rule) {
  switch (rule) {
    case LtbZeroBeta::kWithinTenToMinus5:
      return std::fabs(beta) <= 1e-5;
    case LtbZeroBeta::kBelowOneThousandth:
      return std::fabs(beta) < 0.001;
  }
  return false;
}

std::vector<std::string> SplitLtbRow(std::string_view rowText) {
  std::vector<std::string> cells;
  std::size_t start = 0;
  // The test uses <= so that a row ending in a line break still yields its last, empty cell: "a\n"
  // gives "a" and "".
  while (cells.size() < kLtbCellCount && start <= rowText.size()) {
    std::size_t end = rowText.find('\n', start);
    if (end == std::string_view::npos) end = rowText.size();
    std::string cell(rowText.substr(start, end - start));
    if (!cell.empty() && cell.back() == '\r') cell.pop_back();
    cells.push_back(std::move(cell));
    start = end + 1;
  }
  cells.resize(kLtbCellCount);
  return cells;
}

double LtbCellValue(std::string_view cell, double beta, LtbZeroBeta rule) {
  if (cell.find('-') != std::string_view::npos) return 0;
  const std::size_t perBeta = cell.find(kPerBeta);
  if (perBeta != std::string_view::npos) {
    const double number = framecalc::kernel::ParseFloatText(cell.substr(0, perBeta));
    // Tested before the division, so β = 0 never divides; otherwise "0.5/ß" with β = 0.25 gives 2.
    if (LtbBetaCountsAsZero(beta, rule)) return std::numeric_limits<double>::infinity();
    return number / beta;
  }
  return framecalc::kernel::ParseFloatText(cell);
}

LtbCoefficients LtbRowCoefficients(const std::vector<std::string>& cells, double beta, LtbZeroBeta rule) {
  const auto at = [&](int column) {
    return column < static_cast<int>(cells.size()) ? LtbCellValue(cells[static_cast<std::size_t>(column)], beta, rule)
                                                   : 0.0;
  };
  return {at(kLtbCellA1), at(kLtbCellA2), at(kLtbCellB)};
}

}  // namespace designkernel
