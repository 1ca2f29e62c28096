#include "loadcat/wind/ui/construction_types.h"

#include <sqlite3.h>

#include "loadcat/ui/library_folder.h"

namespace loadcat::wind {

namespace {

std::string ColumnText(sqlite3_stmt* st, int column) {
  const unsigned char* text = sqlite3_column_text(st, column);
  return text != nullptr ? std::string(reinterpret_cast<const char*>(text)) : std::string();
}

}  // namespace

std::vector<TKonstrukcja> ReadTypykons(sqlite3* db) {
  std::vector<TKonstrukcja> rows;
  sqlite3_stmt* st = nullptr;
  if (db == nullptr ||
      sqlite3_prepare_v2(db, "SELECT ID, Nazwa, Opis, Powierzchnia, Wariant, Status, Dane FROM typykons ORDER BY ID",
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

const std::vector<TKonstrukcja>& TypykonsRows() {
  // The norm database is read-only: its rows are read once.
  static const std::vector<TKonstrukcja> rows = ReadTypykons(DmNormy() != nullptr ? DmNormy()->Db() : nullptr);
  return rows;
}

const TKonstrukcja* FindType(int id) {
  for (const TKonstrukcja& t : TypykonsRows())
    if (t.ID == id) return &t;
  return nullptr;
}

std::vector<std::string> SplitItems(const std::string& text) {
  std::vector<std::string> items;
  if (text.empty()) return items;
  std::string::size_type start = 0;
  for (;;) {
    const auto bar = text.find('|', start);
    items.push_back(text.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
    if (bar == std::string::npos) break;
    start = bar + 1;
  }
  return items;
}

}  // namespace loadcat::wind
