/*
 * Writes a load-group bit set as letters in group order: set 6 with lower 4 gives Ab, and bit 0 is
 * ignored.
 */
#include "rcdesign/model/group_letters.h"

#include <cctype>

namespace rcdesign {

std::string GroupLetters(std::uint32_t set, std::uint32_t lower) {
  std::string text;
  for (int n = 1; n <= kMaxLoadGroups; ++n) {
    const std::uint32_t bit = std::uint32_t{1} << n;
    if ((set & bit) == 0) continue;
    const char letter = static_cast<char>('A' + n - 1);
    text += (lower & bit) != 0 ? static_cast<char>(std::tolower(static_cast<unsigned char>(letter))) : letter;
  }
  return text;
}

}  // namespace rcdesign
