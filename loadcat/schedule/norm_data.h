#pragma once
// The norm data (TdmNormy): the read-only norm database shipped beside the
// library, with its unit table searched by code ("Wartosc") and by "ID".
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct sqlite3;

namespace loadcat {

inline constexpr const char* kNormDatabaseName = "normy.sqlite";

struct Jednostka {
  int ID = 0;
  int Wartosc = 0;
  std::string Oznaczenie;
};

// One row of the norm table "typykons": a construction type of the wind
// form. An ID that is a multiple of 100 is a group (or a type chosen
// directly when no row follows under it).
struct TKonstrukcja {
  int ID = 0;
  std::string Nazwa;
  std::string Opis;
  std::string Powierzchnia;  // items separated by "|"; empty for none
  std::string Wariant;       // items separated by "|"; empty for none
  int Status = 0;            // panel elements
  int Dane = 0;              // dimension inputs
};

class TdmNormy {
 public:
  ~TdmNormy();
  TdmNormy(const TdmNormy&) = delete;
  TdmNormy& operator=(const TdmNormy&) = delete;
  // Null when the file is missing or is not a database.
  static std::unique_ptr<TdmNormy> Open(const std::string& path);

  // The unit with this code; of two, the lower "ID".
  [[nodiscard]] std::optional<Jednostka> UnitByCode(int wartosc) const;
  [[nodiscard]] std::optional<Jednostka> UnitById(int id) const;
  // The rows of "typykons" by ID; none when the table is missing.
  std::vector<TKonstrukcja> ConstructionTypes() const;

 private:
  TdmNormy() = default;
  sqlite3* db_ = nullptr;
};

}  // namespace loadcat
