#include "loadcat/schedule/norm_data.h"

#include <sqlite3.h>

#include <filesystem>

namespace loadcat {

namespace {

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

}  // namespace

TdmNormy::~TdmNormy() { sqlite3_close(db_); }

std::unique_ptr<TdmNormy> TdmNormy::Open(const std::string& path) {
  if (!std::filesystem::is_regular_file(path)) return nullptr;
  std::unique_ptr<TdmNormy> n(new TdmNormy);
  if (sqlite3_open_v2(path.c_str(), &n->db_, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) return nullptr;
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

}  // namespace loadcat
