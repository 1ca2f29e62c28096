/*
 * Scans the line numbers from the top, so the first of equal numbers wins, before falling back on
 * list size.
 */
#include "framecalc/sections/ui/material_choice.h"

namespace framecalc::sections {

int ChooseMaterialLine(const std::vector<std::int32_t>& lineNumbers, std::int32_t currentNumber) {
  for (std::size_t i = 0; i < lineNumbers.size(); ++i)
    if (lineNumbers[i] == currentNumber) return static_cast<int>(i);
  if (lineNumbers.empty()) return -1;
  return lineNumbers.size() == 1 ? 0 : 1;
}

}  // namespace framecalc::sections
