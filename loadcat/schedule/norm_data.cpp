/*
 * Reads units and construction types from an SQLite file opened for reading only. Open hands out
 * an object only after a trial query has worked, so the lookups can rely on an open connection.
 * Each lookup prepares its own statement, copies the columns out and finalizes the statement, so
 * results do not depend on the database afterwards.
 */
#include "loadcat/schedule/norm_data.h"

#include <sqlite3.h>

#include <filesystem>

namespace loadcat {

namespace {

// `sql` must take the key as its one parameter and select ID, Wartosc and Oznaczenie in this
// order. A failed query and a missing row both give none.
std::optional<Jednostka> FindUnit(sqlite3* db, const char* sql, int key) {
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK) return std::nullopt;
  sqlite3_bind_int(stmt, 1, key);
  std::optional<Jednostka> found;
  if (sqlite3_step(stmt) == SQLITE_ROW) {
    const auto* text = sqlite3_column_text(stmt, 2);
    found = Jednostka{sqlite3_column_int(stmt, 0), sqlite3_column_int(stmt, 1),
                      text != nullptr ? reinterpret_cast<const char*>(text) : ""};
  }
  sqlite3_finalize(stmt);
  return found;
}

std::string ColumnText(sqlite3_stmt* st, int column) {
  const unsigned char* text = sqlite3_column_text(st, column);
  return text != nullptr ? std::string(reinterpret_cast<const char*>(text)) : std::string();
}

}  // namespace

TdmNormy::~TdmNormy() { sqlite3_close(db_); }

std::unique_ptr<TdmNormy> TdmNormy::Open(const std::string& path) {
  if (!std::filesystem::is_regular_file(path)) return nullptr;
  std::unique_ptr<TdmNormy> n(new TdmNormy);
  // SQLite may leave a handle even when opening fails; it is already stored in db_, so the
  // destructor closes it on this return.
  if (sqlite3_open_v2(path.c_str(), &n->db_, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) return nullptr;
  // SQLite does not read the file's content until it is first used, so a file that is no database
  // shows up here, as does one without the table "jednostki".
  if (sqlite3_exec(n->db_, "SELECT 1 FROM jednostki LIMIT 1", nullptr, nullptr, nullptr) != SQLITE_OK)
    return nullptr;
  return n;
}

std::optional<Jednostka> TdmNormy::UnitByCode(int wartosc) const {
  return FindUnit(db_, "SELECT ID, Wartosc, Oznaczenie FROM jednostki WHERE Wartosc = ? ORDER BY ID LIMIT 1",
                  wartosc);
}

std::optional<Jednostka> TdmNormy::UnitById(int id) const {
  return FindUnit(db_, "SELECT ID, Wartosc, Oznaczenie FROM jednostki WHERE ID = ?", id);
}

std::vector<TKonstrukcja> TdmNormy::ConstructionTypes() const {
  std::vector<TKonstrukcja> rows;
  sqlite3_stmt* st = nullptr;
  if (sqlite3_prepare_v2(db_, "SELECT ID, Nazwa, Opis, Powierzchnia, Wariant, Status, Dane FROM typykons ORDER BY ID",
                         -1, &st, nullptr) != SQLITE_OK) {
    sqlite3_finalize(st);
    return rows;
  }
  while (sqlite3_step(st) == SQLITE_ROW) {
    TKonstrukcja t;
    t.ID = sqlite3_column_int(st, 0);
    t.Nazwa = ColumnText(st, 1);
    t.Opis = ColumnText(st, 2);
    t.Powierzchnia = ColumnText(st, 3);
    t.Wariant = ColumnText(st, 4);
    t.Status = sqlite3_column_int(st, 5);
    t.Dane = sqlite3_column_int(st, 6);
    rows.push_back(std::move(t));
  }
  sqlite3_finalize(st);
  return rows;
}

}  // namespace loadcat
