#pragma once
// The norm data (TdmNormy): the read-only norm database shipped beside the
// library, with its unit table searched by code ("Wartosc") and by "ID".
#include <memory>
#include <optional>
#include <string>

struct sqlite3;

namespace loadcat {

inline constexpr const char* kNormDatabaseName = "normy.sqlite";

struct Jednostka {
  int ID = 0;
  int Wartosc = 0;
  std::string Oznaczenie;
};

class TdmNormy {
 public:
  ~TdmNormy();
  TdmNormy(const TdmNormy&) = delete;
  TdmNormy& operator=(const TdmNormy&) = delete;
  // Null when the file is missing or is not a database.
  static std::unique_ptr<TdmNormy> Open(const std::string& path);

  // The unit with this code; of two, the lower "ID".
  std::optional<Jednostka> UnitByCode(int wartosc) const;
  std::optional<Jednostka> UnitById(int id) const;
  // The database the wind form gives to its queries.
  sqlite3* Db() const { return db_; }

 private:
  TdmNormy() = default;
  sqlite3* db_ = nullptr;
};

}  // namespace loadcat
