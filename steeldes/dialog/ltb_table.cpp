/*
 * Fixes the rule for a β that counts as zero and leaves cell reading and row splitting to the
 * shared designkernel reader; only the row acceptance test is worked out here.
 */
#include "steeldes/dialog/ltb_table.h"

namespace steeldes {
namespace {

constexpr designkernel::LtbZeroBeta kZeroBeta = designkernel::LtbZeroBeta::kBelowOneThousandth;

}  // namespace

double ParseTableCoefficient(std::string_view cell, double beta) {
  return designkernel::LtbCellValue(cell, beta, kZeroBeta);
}

std::vector<std::string> SplitTableRow(std::string_view rowText) { return designkernel::SplitLtbRow(rowText); }

bool LtbRowAccepted(int row, const std::vector<std::string>& cells) {
  if (row == 0) return true;
  // A row too short to have an A1 cell is accepted; the size test also guards the index.
  return cells.size() <= kLtbColumnA1 || cells[kLtbColumnA1] != "-";
}

LtbCoefficients RowCoefficients(const std::vector<std::string>& cells, double beta) {
  return designkernel::LtbRowCoefficients(cells, beta, kZeroBeta);
}

}  // namespace steeldes
