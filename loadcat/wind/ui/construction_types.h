#pragma once
// The construction types of the wind form: the rows of the norm table
// "typykons" of the norm database, as the form reads them.
#include <string>
#include <vector>

struct sqlite3;

namespace loadcat::wind {

struct TKonstrukcja {
  int ID = 0;
  std::string Nazwa;
  std::string Opis;
  std::string Powierzchnia;  // items separated by "|"; empty for none
  std::string Wariant;       // items separated by "|"; empty for none
  int Status = 0;            // panel elements, see the bits below
  int Dane = 0;              // dimension inputs, see the bits below
};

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

// The rows of "typykons" in `db` by ID: a multiple of 100 is a group (or a
// type chosen directly when no row follows under it). None when `db` is
// null or lacks the table.
std::vector<TKonstrukcja> ReadTypykons(sqlite3* db);
// The rows of the norm database (DmNormy), read on first use; none when the
// database is missing.
const std::vector<TKonstrukcja>& TypykonsRows();
// The row of `id`, or null.
const TKonstrukcja* FindType(int id);
// "a|b" -> {"a", "b"}; empty text -> no items.
std::vector<std::string> SplitItems(const std::string& text);

}  // namespace loadcat::wind
