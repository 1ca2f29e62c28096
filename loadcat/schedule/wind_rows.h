#pragma once
// The wind row of a load (table "wiatr"): its columns, how the schedule
// creates and copies the table, and one row read and written as a whole.
#include <optional>
#include <string>

namespace loadcat {

// One wind row as stored. A number is none when its column is null, and
// NaN when it holds text that is not a number; readers check the range.
// Text and pictures are none when null.
struct WindRow {
  std::optional<std::string> Obliczenie;
  std::optional<double> TypKonstrukcji, Wariant, Powierzchnia, Kierunek, Otwarcie;
  std::optional<double> B, L, H, F, H1, H2, B2, D, FF, Alfa, E, N, Ro, Vk;
  std::optional<double> SzczegolneWarunki, Strefa, Budowla, Hk, Qk, Teren;
  std::optional<double> NaSkarpie, TanAlfaSkarpy, HSkarpy, XSkarpy, DZSkarpy, ZCe, Ce;
  std::optional<double> Delta, Podatna, T, Beta, ObliczeniaElementow, Pw, Cxn1, Cz, Cw, Cx, Ct, Cp;
  std::optional<std::string> Rys1, Rys2;
  std::optional<double> F_Psi, F_r, F_kb, F_kr, F_Ce, F_n, F_KL, F_K0, F_VH, F_x, F_ksi, F_A, F_B, F_C;
  std::optional<double> F_Wsp, F_Lambda;
};

enum class WindRowWrite {
  Written,
  NoRow,   // the load has no wind row: nothing to write
  Failed,  // the database refused; the message says why
};

// The statement that creates the table with its defaults.
std::string WindTableSql();
// The columns a copy of a row takes over: all but the two keys, quoted.
std::string WindCopyColumns();

}  // namespace loadcat
