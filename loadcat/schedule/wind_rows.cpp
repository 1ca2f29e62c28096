/*
 * Builds the SQL for the wind table from one column list and moves a single row between that table
 * and a WindRow. A second list pairs number columns with fields, and reading and writing both walk
 * it, so the statement text and the column or parameter positions stay in step. Reading turns
 * whatever storage class it meets into a number, NaN or none. Writing first makes sure the load
 * has a row, then updates all its fields in one statement. Failures are passed on as SQLite's own
 * message.
 */
#include "loadcat/schedule/wind_rows.h"

#include <sqlite3.h>

#include <charconv>
#include <cmath>
#include <iterator>
#include <limits>

#include "loadcat/schedule/schedule.h"

namespace loadcat {

namespace {

// The table's columns: name, type and default, in the table's order.
struct WindColumn {
  const char* name;
  // Goes into the CREATE statement as it stands, so it may carry a constraint such as NOT NULL.
  const char* type;
  // SQL text put after DEFAULT; null leaves the clause out, and the column then defaults to null.
  const char* def;
};
// Fixes the column order of a newly created table. The table is created only if it does not exist,
// so a column added here does not reach a table already in a file.
constexpr WindColumn kWindColumns[] = {
    {"Obciazenie_ID", "INTEGER NOT NULL", nullptr},
    {"ID", "INTEGER NOT NULL", nullptr},
    {"Obliczenie", "TEXT", nullptr},
    {"TypKonstrukcji", "INTEGER", "100"},
    {"Wariant", "INTEGER", "0"},
    {"Powierzchnia", "INTEGER", "0.01"},
    {"Kierunek", "INTEGER", "1"},
    {"Otwarcie", "INTEGER", "15"},
    {"B", "REAL", "10"},
    {"L", "REAL", "10"},
    {"H", "REAL", "20"},
    {"F", "REAL", "1"},
    {"H1", "REAL", "10"},
    {"H2", "REAL", "5"},
    {"B2", "REAL", "5"},
    {"D", "REAL", "0.1"},
    {"FF", "REAL", "1"},
    {"Alfa", "REAL", "15"},
    {"E", "REAL", "1"},
    {"N", "INTEGER", "3"},
    {"Ro", "REAL", "1.23"},
    {"Vk", "REAL", "20"},
    {"SzczegolneWarunki", "INTEGER", "0"},
    {"Strefa", "INTEGER", "-1"},
    {"Budowla", "INTEGER", "0"},
    {"Hk", "REAL", "300"},
    {"Qk", "REAL", "0.25"},
    {"Teren", "INTEGER", "0"},
    {"NaSkarpie", "INTEGER", "0"},
    {"TanAlfaSkarpy", "REAL", "1"},
    {"HSkarpy", "REAL", "10"},
    {"XSkarpy", "REAL", "5"},
    {"DZSkarpy", "REAL", "0"},
    {"ZCe", "REAL", "0"},
    {"Ce", "REAL", "1"},
    {"Delta", "REAL", "0.2"},
    {"Podatna", "INTEGER", "0"},
    {"T", "REAL", "0.2"},
    {"Beta", "REAL", "1.8"},
    {"ObliczeniaElementow", "INTEGER", "0"},
    {"Pw", "REAL", "0"},
    {"Cxn1", "REAL", "1"},
    {"Cz", "REAL", "1"},
    {"Cw", "REAL", "1"},
    {"Cx", "REAL", "1"},
    {"Ct", "REAL", "1"},
    {"Cp", "REAL", "1"},
    {"Rys1", "BLOB", nullptr},
    {"Rys2", "BLOB", nullptr},
    {"F_Psi", "REAL", "0"},
    {"F_r", "REAL", "0"},
    {"F_kb", "REAL", "0"},
    {"F_kr", "REAL", "0"},
    {"F_Ce", "REAL", "0"},
    {"F_n", "REAL", "0"},
    {"F_KL", "REAL", "0"},
    {"F_K0", "REAL", "0"},
    {"F_VH", "REAL", "0"},
    {"F_x", "REAL", "0"},
    {"F_ksi", "REAL", "0"},
    {"F_A", "REAL", "0"},
    {"F_B", "REAL", "0"},
    {"F_C", "REAL", "0"},
    {"F_Wsp", "REAL", "0"},
    {"F_Lambda", "REAL", "0"},
    {"F_SzerPasa", "REAL", "0"},
};
// Catches a row dropped or doubled by mistake; the schedule tests expect the same count in the
// created table.
static_assert(std::size(kWindColumns) == 66);

// The columns a wind row reads and writes, with their fields. "Obliczenie"
// and the pictures are handled apart; "F_SzerPasa" keeps what it holds.
struct NumberField {
  const char* name;
  // A pointer to member, so one loop can reach every number field of any WindRow.
  std::optional<double> WindRow::*field;
  bool integer;  // an INTEGER column: whole values are stored as integers
};
// The order sets the positions in both the SELECT and the UPDATE, not the table's order. There are
// 60 entries: the 66 columns less two keys, "Obliczenie", two pictures and "F_SzerPasa". A column
// missing here is neither read nor overwritten.
constexpr NumberField kNumberFields[] = {
    {"TypKonstrukcji", &WindRow::TypKonstrukcji, true},
    {"Wariant", &WindRow::Wariant, true},
    {"Powierzchnia", &WindRow::Powierzchnia, true},
    {"Kierunek", &WindRow::Kierunek, true},
    {"Otwarcie", &WindRow::Otwarcie, true},
    {"B", &WindRow::B, false},
    {"L", &WindRow::L, false},
    {"H", &WindRow::H, false},
    {"F", &WindRow::F, false},
    {"H1", &WindRow::H1, false},
    {"H2", &WindRow::H2, false},
    {"B2", &WindRow::B2, false},
    {"D", &WindRow::D, false},
    {"FF", &WindRow::FF, false},
    {"Alfa", &WindRow::Alfa, false},
    {"E", &WindRow::E, false},
    {"N", &WindRow::N, true},
    {"Ro", &WindRow::Ro, false},
    {"Vk", &WindRow::Vk, false},
    {"SzczegolneWarunki", &WindRow::SzczegolneWarunki, true},
    {"Strefa", &WindRow::Strefa, true},
    {"Budowla", &WindRow::Budowla, true},
    {"Hk", &WindRow::Hk, false},
    {"Qk", &WindRow::Qk, false},
    {"Teren", &WindRow::Teren, true},
    {"NaSkarpie", &WindRow::NaSkarpie, true},
    {"TanAlfaSkarpy", &WindRow::TanAlfaSkarpy, false},
    {"HSkarpy", &WindRow::HSkarpy, false},
    {"XSkarpy", &WindRow::XSkarpy, false},
    {"DZSkarpy", &WindRow::DZSkarpy, false},
    {"ZCe", &WindRow::ZCe, false},
    {"Ce", &WindRow::Ce, false},
    {"Delta", &WindRow::Delta, false},
    {"Podatna", &WindRow::Podatna, true},
    {"T", &WindRow::T, false},
    {"Beta", &WindRow::Beta, false},
    {"ObliczeniaElementow", &WindRow::ObliczeniaElementow, true},
    {"Pw", &WindRow::Pw, false},
    {"Cxn1", &WindRow::Cxn1, false},
    {"Cz", &WindRow::Cz, false},
    {"Cw", &WindRow::Cw, false},
    {"Cx", &WindRow::Cx, false},
    {"Ct", &WindRow::Ct, false},
    {"Cp", &WindRow::Cp, false},
    {"F_Psi", &WindRow::F_Psi, false},
    {"F_r", &WindRow::F_r, false},
    {"F_kb", &WindRow::F_kb, false},
    {"F_kr", &WindRow::F_kr, false},
    {"F_Ce", &WindRow::F_Ce, false},
    {"F_n", &WindRow::F_n, false},
    {"F_KL", &WindRow::F_KL, false},
    {"F_K0", &WindRow::F_K0, false},
    {"F_VH", &WindRow::F_VH, false},
    {"F_x", &WindRow::F_x, false},
    {"F_ksi", &WindRow::F_ksi, false},
    {"F_A", &WindRow::F_A, false},
    {"F_B", &WindRow::F_B, false},
    {"F_C", &WindRow::F_C, false},
    {"F_Wsp", &WindRow::F_Wsp, false},
    {"F_Lambda", &WindRow::F_Lambda, false},
};
// Must stay in the order in which both statements name the pictures, since position alone links a
// field to its column.
constexpr std::optional<std::string> WindRow::*kPictures[] = {&WindRow::Rys1, &WindRow::Rys2};
constexpr const char* kPictureNames[] = {"Rys1", "Rys2"};

// A number kept as text (with a decimal point or comma); NaN unless the
// whole text is one.
double NumberOfText(std::string text) {
  // std::from_chars knows only the point, whatever the locale. "2,5" becomes 2.5, while "1,234.5"
  // turns into "1.234.5" and fails at the second point.
  for (char& c : text)
    if (c == ',') c = '.';
  double v = 0;
  const char* first = text.data();
  const char* last = first + text.size();
  while (first != last && *first == ' ') ++first;
  // Leading blanks are skipped beforehand because std::from_chars does not do it. Trailing blanks
  // are left, so "2 " stops short of the end and gives NaN.
  const auto [end, ec] = std::from_chars(first, last, v);
  if (ec != std::errc() || end != last || first == last) return std::numeric_limits<double>::quiet_NaN();
  return v;
}

// Goes by the storage class of the value, not the column's declared type, because SQLite lets a
// column hold values of other classes.
std::optional<double> NumberOf(sqlite3_stmt* st, int c) {
  switch (sqlite3_column_type(st, c)) {
    case SQLITE_INTEGER: return static_cast<double>(sqlite3_column_int64(st, c));
    case SQLITE_FLOAT: return sqlite3_column_double(st, c);
    case SQLITE_TEXT: return NumberOfText(reinterpret_cast<const char*>(sqlite3_column_text(st, c)));
    case SQLITE_BLOB: return std::numeric_limits<double>::quiet_NaN();
    // Only null is left here.
    default: return std::nullopt;
  }
}

std::optional<std::string> BytesOf(sqlite3_stmt* st, int c) {
  if (sqlite3_column_type(st, c) == SQLITE_NULL) return std::nullopt;
  const void* p = sqlite3_column_blob(st, c);
  const int n = sqlite3_column_bytes(st, c);
  // SQLite returns a null pointer for a blob of length zero; that becomes an empty string,
  // distinct from the none of a null column.
  return p != nullptr ? std::string(static_cast<const char*>(p), static_cast<std::size_t>(n)) : std::string();
}

// Copies the message at once, since a later call on the same connection may replace it. Callers
// that want no message pass null.
bool Fail(sqlite3* db, std::string* error) {
  if (error != nullptr) *error = sqlite3_errmsg(db);
  return false;
}

}  // namespace

std::string WindTableSql() {
  std::string sql = "CREATE TABLE IF NOT EXISTS wiatr (";
  bool first = true;
  for (const WindColumn& c : kWindColumns) {
    if (!first) sql += ", ";
    first = false;
    sql += std::string("\"") + c.name + "\" " + c.type;
    // A default is written without quotes, so it must be a valid SQL literal.
    if (c.def != nullptr) sql += std::string(" DEFAULT ") + c.def;
  }
  sql += ")";
  return sql;
}

std::string WindCopyColumns() {
  std::string cols;
  for (const WindColumn& c : kWindColumns) {
    const std::string name = c.name;
    // The keys tie a row to its load, so a copy has to get its own. Everything else is listed,
    // including "F_SzerPasa", which WindRow does not carry.
    if (name == "Obciazenie_ID" || name == "ID") continue;
    if (!cols.empty()) cols += ", ";
    cols += "\"" + name + "\"";
  }
  return cols;
}

// Result column 0 is the calculation text, 1 and 2 the pictures, and the numbers start at 3. None
// comes back both for a load without a row and for a failure; only a failure sets the message. If
// a load has several rows, the one with the lowest ID is read.
std::optional<WindRow> Schedule::ReadWindRow(std::int64_t loadId, std::string* error) const {
  std::string sql = "SELECT \"Obliczenie\", \"Rys1\", \"Rys2\"";
  for (const NumberField& f : kNumberFields) sql += std::string(", \"") + f.name + "\"";
  sql += " FROM wiatr WHERE Obciazenie_ID = ? ORDER BY ID LIMIT 1";
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) {
    // After a failed prepare the statement is null and finalizing it does nothing, so the message
    // is still that of the prepare.
    sqlite3_finalize(st);
    Fail(db_, error);
    return std::nullopt;
  }
  sqlite3_bind_int64(st, 1, loadId);
  std::optional<WindRow> row;
  const int rc = sqlite3_step(st);
  if (rc == SQLITE_ROW) {
    row.emplace();
    // Null or a blob leaves the field none.
    if (sqlite3_column_type(st, 0) == SQLITE_TEXT)
      row->Obliczenie = std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    for (std::size_t k = 0; k < std::size(kPictures); ++k) (*row).*kPictures[k] = BytesOf(st, static_cast<int>(k) + 1);
    int c = 3;
    for (const NumberField& f : kNumberFields) (*row).*f.field = NumberOf(st, c++);
  } else if (rc != SQLITE_DONE) {
    // No row at all ends with SQLITE_DONE and is no error; any other code is.
    Fail(db_, error);
  }
  // Ends the life of the text and blob pointers SQLite gave out; their contents were copied into
  // the row above.
  sqlite3_finalize(st);
  return row;
}

// Counts the rows first, because an UPDATE that matches nothing also succeeds and could not tell
// NoRow from Written. Parameter 1 is the text, 2 and 3 the pictures, 4 to 63 the numbers and 64
// the load.
WindRowWrite Schedule::WriteWindRow(std::int64_t loadId, const WindRow& row, std::string* error) {
  {
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT COUNT(*) FROM wiatr WHERE Obciazenie_ID = ?", -1, &st, nullptr) != SQLITE_OK) {
      sqlite3_finalize(st);
      Fail(db_, error);
      return WindRowWrite::Failed;
    }
    sqlite3_bind_int64(st, 1, loadId);
    const int rc = sqlite3_step(st);
    const std::int64_t count = rc == SQLITE_ROW ? sqlite3_column_int64(st, 0) : 0;
    sqlite3_finalize(st);
    // COUNT gives one row even when nothing matches, so a missing result means a failure and not a
    // count of zero.
    if (rc != SQLITE_ROW) {
      Fail(db_, error);
      return WindRowWrite::Failed;
    }
    if (count == 0) return WindRowWrite::NoRow;
  }
  std::string sql = "UPDATE wiatr SET \"Obliczenie\" = ?, \"Rys1\" = ?, \"Rys2\" = ?";
  for (const NumberField& f : kNumberFields) sql += std::string(", \"") + f.name + "\" = ?";
  sql += " WHERE Obciazenie_ID = ?";
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) {
    sqlite3_finalize(st);
    Fail(db_, error);
    return WindRowWrite::Failed;
  }
  int i = 1;
  // None is stored as null, while an empty text stays an empty text.
  if (row.Obliczenie)
    sqlite3_bind_text(st, i, row.Obliczenie->c_str(), static_cast<int>(row.Obliczenie->size()), SQLITE_TRANSIENT);
  else
    sqlite3_bind_null(st, i);
  ++i;
  for (const auto picture : kPictures) {
    const std::optional<std::string>& bytes = row.*picture;
    // An empty picture is stored as null and so reads back as none.
    if (bytes && !bytes->empty())
      sqlite3_bind_blob(st, i, bytes->data(), static_cast<int>(bytes->size()), SQLITE_TRANSIENT);
    else
      sqlite3_bind_null(st, i);
    ++i;
  }
  for (const NumberField& f : kNumberFields) {
    // An integer column can still hold a fraction: "Powierzchnia" defaults to 0.01, which goes in
    // as a real. Below 9.0e15 a double holds whole numbers exactly and the cast fits 64 bits. NaN
    // does not equal itself, so it takes the real branch, where SQLite stores it as null.
    const std::optional<double>& v = row.*f.field;
    // Whole values of integer columns go in as integers, as they came.
    if (v && f.integer && std::trunc(*v) == *v && std::fabs(*v) < 9.0e15)
      sqlite3_bind_int64(st, i, static_cast<std::int64_t>(*v));
    else if (v)
      sqlite3_bind_double(st, i, *v);
    else
      sqlite3_bind_null(st, i);
    ++i;
  }
  // The loops have left `i` at the last placeholder, the one in the WHERE clause.
  sqlite3_bind_int64(st, i, loadId);
  const int rc = sqlite3_step(st);
  sqlite3_finalize(st);
  if (rc != SQLITE_DONE) {
    // The message survives the finalize, which reports the error of the failed step again.
    Fail(db_, error);
    return WindRowWrite::Failed;
  }
  return WindRowWrite::Written;
}

}  // namespace loadcat
