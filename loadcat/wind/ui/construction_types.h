#pragma once
// The construction types of the wind form: the rows of the norm table
// "typykons", which the schedule reads from its norm database and hands in.
#include <string>
#include <vector>

#include "loadcat/schedule/norm_data.h"

namespace loadcat::wind {

using loadcat::TKonstrukcja;

// Status bits.
enum StatusBit : int {
  kStatusOpen = 1 << 0,
  kStatusRotate = 1 << 1,
  kStatusElementCalc = 1 << 2,
  kStatusCz = 1 << 3,
  kStatusCw = 1 << 4,
  kStatusCx = 1 << 5,
  kStatusCp = 1 << 6,
  kStatusDirection = 1 << 7,
  kStatusCt = 1 << 8,
};
// Dane bits: B, L, H, α, f, h1, h2, b, n, pw, F, d, Cx(n-1).
inline constexpr int kDaneCount = 13;

// The row of `id` among `types`, or null.
const TKonstrukcja* FindType(const std::vector<TKonstrukcja>& types, int id);
// "a|b" -> {"a", "b"}; empty text -> no items.
std::vector<std::string> SplitItems(const std::string& text);

}  // namespace loadcat::wind
