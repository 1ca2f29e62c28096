#pragma once
// The four tables of framecalc's combination side file "Temp<n>.kvk", each
// record kept whole as its bytes; the side file's reader is in
// designmodule/blocks/task_blocks.h.
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace designmodule {

inline constexpr std::size_t kKombReakSize = 754;
inline constexpr std::size_t kKombPrzemWzSize = 42;
inline constexpr std::size_t kKombPrSize = 130;
inline constexpr std::size_t kKombPrzedzSize = 4028;

using TKombReak = std::array<std::uint8_t, kKombReakSize>;
using TKombPrzemWz = std::array<std::uint8_t, kKombPrzemWzSize>;
using TKombPr = std::array<std::uint8_t, kKombPrSize>;
using TKombPrzedz = std::array<std::uint8_t, kKombPrzedzSize>;

// The side file's four tables, kept whole.
struct TCombinationTables {
  std::vector<TKombReak> KombReak;
  std::vector<TKombPrzemWz> KombPrzemWz;
  std::vector<TKombPr> KombPr;
  std::vector<TKombPrzedz> KombPrzedz;
};

}  // namespace designmodule
