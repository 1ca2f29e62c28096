#pragma once
// The construction types of the wind form: the rows of the norm table
// "typykons", read once from the norm database.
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

// The rows of the norm database (DmNormy), read on first use; none when the
// database is missing.
const std::vector<TKonstrukcja>& TypykonsRows();
// The row of `id`, or null.
const TKonstrukcja* FindType(int id);
// "a|b" -> {"a", "b"}; empty text -> no items.
std::vector<std::string> SplitItems(const std::string& text);

}  // namespace loadcat::wind
