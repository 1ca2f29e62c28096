#pragma once
// The load schedule of a project: "<text>.obc" (a small INI: version and
// creation stamp) beside the folder "<text>" holding one SQLite file with
// the tables "grupy", "obciazenia" and "wiatr". The editor works on a
// temporary copy of that file; Save writes it back.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "loadcat/schedule/wind_rows.h"
#include "loadcat/schedule/zestaw_record.h"

struct sqlite3;

namespace loadcat {

// The schedule folder's name inside a project folder.
inline constexpr const char* kScheduleFolderName = "zestawienie";
// The SQLite file inside the schedule folder.
inline constexpr const char* kScheduleDbName = "zestawienie.sqlite";
inline constexpr int kScheduleVersion = 1;

// Group kinds ("Rodzaj_ID").
inline constexpr int kKindGiven = 0;
inline constexpr int kKindWind = 8;

struct Grupa {
  std::int64_t ID = 0;
  int Numer = 0;
  std::string Nazwa;
  int Rodzaj_ID = kKindGiven;
  int Kategoria = 1;  // 1 permanent, 2 variable, 3 exceptional
};

struct Obciazenie {
  std::int64_t ID = 0;
  std::int64_t Lp = 0;
  std::int64_t Grupa_ID = 0;
  std::string Opis;
  std::string Obliczenie;
  double Qk = 0;
  std::optional<double> Gf1;
  std::optional<double> Gf2;
  std::optional<double> Psid;
  int Jednostka_ID = 0;
  int Norma_ID = 0;
  std::int32_t Klucz = 0;
};

class Schedule {
 public:
  ~Schedule();
  Schedule(const Schedule&) = delete;
  Schedule& operator=(const Schedule&) = delete;

  // Opens the schedule named by `text` (a path without ".obc") for editing
  // in a temporary copy; a new, empty schedule when "<text>.obc" or the
  // folder does not exist. Null (and `error` set) when it cannot be read.
  static std::unique_ptr<Schedule> OpenForEdit(const std::string& text, std::string* error = nullptr);
  // Opens an existing schedule for reading only; null when there is none.
  static std::unique_ptr<Schedule> OpenReadOnly(const std::string& text);

  const std::string& Text() const { return text_; }
  bool IsNew() const { return isNew_; }
  std::int64_t Stamp() const { return stamp_; }
  bool Modified() const { return modified_; }
  void SetModified(bool modified) { modified_ = modified; }

  // Writes the edited copy back with its ".obc" file; false on failure.
  [[nodiscard]] bool Save();

  // One transaction per visit of a load form.
  void Begin();
  void Commit();
  void Rollback();
  bool InTransaction() const;

  std::vector<Grupa> Groups() const;  // by number
  [[nodiscard]] std::optional<Grupa> Group(std::int64_t id) const;
  std::int64_t AddGroup(const std::string& nazwa, int rodzaj, int kategoria);
  void UpdateGroup(const Grupa& g);
  // Deletes the group with its loads and their wind rows.
  void DeleteGroup(std::int64_t id);

  std::vector<Obciazenie> Loads(std::int64_t groupId) const;  // by "Lp"
  [[nodiscard]] std::optional<Obciazenie> Load(std::int64_t id) const;
  // A given load at the end of the group; its ID.
  std::int64_t AddGivenLoad(std::int64_t groupId);
  // A wind load after `currentLoadId` (the loads below move down by one),
  // copying its row and its wind rows; without a current load a default
  // row at the end. None when the schedule has no groups or the group's
  // numbering is at its end.
  [[nodiscard]] std::optional<std::int64_t> AddWindLoad(std::int64_t groupId,
                                                        std::optional<std::int64_t> currentLoadId);
  void UpdateLoad(const Obciazenie& o);
  // Deletes the load and its wind rows; the loads below move up.
  void DeleteLoad(std::int64_t id);
  int WindRowCount(std::int64_t loadId) const;
  // The load's first wind row, or none (`error` set when the read failed).
  [[nodiscard]] std::optional<WindRow> ReadWindRow(std::int64_t loadId, std::string* error = nullptr) const;
  // Writes every column of `row` into the load's wind rows.
  [[nodiscard]] WindRowWrite WriteWindRow(std::int64_t loadId, const WindRow& row, std::string* error = nullptr);

  // "group. load."
  std::string Pozycja(const Obciazenie& o) const;
  // The record of one load, or none.
  [[nodiscard]] std::optional<TZestaw> Record(std::int64_t loadId) const;
  // Every load's record, group by group.
  std::vector<TZestaw> Records() const;

  sqlite3* Db() const { return db_; }

 private:
  Schedule() = default;
  [[nodiscard]] bool CreateTables();
  TZestaw RecordOf(const Grupa& g, const Obciazenie& o) const;

  sqlite3* db_ = nullptr;
  std::string text_;
  std::string workPath_;  // the temporary copy; empty when read-only
  std::int64_t stamp_ = 0;
  bool isNew_ = false;
  bool modified_ = false;
};

// The ".obc" file's stamp, or none when it cannot be read or is not a
// whole 64-bit number.
[[nodiscard]] std::optional<std::int64_t> ReadScheduleStamp(const std::string& obcPath);

}  // namespace loadcat
