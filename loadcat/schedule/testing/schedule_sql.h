#pragma once
// Tests reach past the store: they prepare odd rows with plain SQL and read
// single columns back as stored.
#include <sqlite3.h>

#include <cstdint>
#include <string>

#include "loadcat/schedule/schedule.h"

namespace loadcat::schedule::testing {

inline bool ExecScheduleSql(const Schedule& s, const std::string& sql) {
  return sqlite3_exec(s.Db(), sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
}

// The first value of a query, as a real; `none` when there is no row.
inline double QueryScheduleReal(const Schedule& s, const std::string& sql, double none) {
  sqlite3_stmt* st = nullptr;
  sqlite3_prepare_v2(s.Db(), sql.c_str(), -1, &st, nullptr);
  double v = none;
  if (st != nullptr && sqlite3_step(st) == SQLITE_ROW) v = sqlite3_column_double(st, 0);
  sqlite3_finalize(st);
  return v;
}

// Makes a file that opens as a norm database and holds no other table.
inline bool MakeBareNormDatabase(const std::string& path) {
  sqlite3* db = nullptr;
  const bool ok = sqlite3_open(path.c_str(), &db) == SQLITE_OK &&
                  sqlite3_exec(db, "CREATE TABLE jednostki (ID INTEGER, Wartosc INTEGER, Oznaczenie TEXT)", nullptr,
                               nullptr, nullptr) == SQLITE_OK;
  sqlite3_close(db);
  return ok;
}

}  // namespace loadcat::schedule::testing
