#pragma once
// Which line of a material list filtered by kind the section and profile
// dialogs select for their owner's material.
#include <cstdint>
#include <vector>

namespace framecalc::sections {

// The line whose number is the owner's material's number; when it is not
// listed, the second line, or the only line when there is one; -1 when the
// list is empty (the owner's material then stays as it is).
int ChooseMaterialLine(const std::vector<std::int32_t>& lineNumbers, std::int32_t currentNumber);

}  // namespace framecalc::sections
