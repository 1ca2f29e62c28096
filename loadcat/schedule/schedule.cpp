/*
 * Keeps a load schedule in SQLite and turns its loads into fixed-size records for callers. Editing
 * runs on a temporary copy: OpenForEdit creates it, the group and load methods change it, Save
 * copies it back over the project's database and the destructor deletes it. A read-only schedule
 * works on the project's file directly and has no work path, which is how Save and the destructor
 * tell the two apart. Loads carry a running number within their group, and adding or deleting one
 * in the middle renumbers those after it.
 */
#include "loadcat/schedule/schedule.h"

#include <sqlite3.h>

#include <charconv>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <limits>
#include <random>
#include <utility>

namespace loadcat {

namespace fs = std::filesystem;

namespace {

// One prepared statement; values are always bound, never spliced in.
class ScheduleStatement {
 public:
  // A statement that fails to prepare leaves stmt_ null. Step and Run then return false, so the
  // failure surfaces there and not here.
  ScheduleStatement(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr); }
  ~ScheduleStatement() { sqlite3_finalize(stmt_); }
  ScheduleStatement(const ScheduleStatement&) = delete;
  ScheduleStatement& operator=(const ScheduleStatement&) = delete;

  ScheduleStatement& Bind(int i, std::int64_t v) {
    sqlite3_bind_int64(stmt_, i, v);
    return *this;
  }
  ScheduleStatement& Bind(int i, int v) { return Bind(i, static_cast<std::int64_t>(v)); }
  ScheduleStatement& Bind(int i, double v) {
    sqlite3_bind_double(stmt_, i, v);
    return *this;
  }
  ScheduleStatement& Bind(int i, const std::string& v) {
    // SQLITE_TRANSIENT makes SQLite take its own copy, so the string may be gone before the
    // statement runs.
    sqlite3_bind_text(stmt_, i, v.c_str(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
    return *this;
  }
  // An empty value is stored as NULL, which keeps "not set" apart from 0.
  ScheduleStatement& Bind(int i, const std::optional<double>& v) {
    if (v) return Bind(i, *v);
    sqlite3_bind_null(stmt_, i);
    return *this;
  }
  // Step is for queries and is true while there is a row to read; Run is for statements without
  // result rows and is true once they have finished.
  bool Step() { return stmt_ != nullptr && sqlite3_step(stmt_) == SQLITE_ROW; }
  bool Run() { return stmt_ != nullptr && sqlite3_step(stmt_) == SQLITE_DONE; }
  std::int64_t Int(int c) const { return sqlite3_column_int64(stmt_, c); }
  double Real(int c) const { return sqlite3_column_double(stmt_, c); }
  std::optional<double> OptReal(int c) const {
    // SQLite reads a NULL as 0.0, so the type has to be asked before the value.
    if (sqlite3_column_type(stmt_, c) == SQLITE_NULL) return std::nullopt;
    return Real(c);
  }
  std::string Text(int c) const {
    const auto* t = sqlite3_column_text(stmt_, c);
    return t != nullptr ? std::string(reinterpret_cast<const char*>(t)) : std::string();
  }

 private:
  sqlite3_stmt* stmt_ = nullptr;
};

bool Exec(sqlite3* db, const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

// Keys run from 1 to the largest positive 32-bit number, so a drawn key never equals 0, the
// column's default.
std::int32_t NewKey() {
  static std::mt19937 engine{std::random_device{}()};
  return std::uniform_int_distribution<std::int32_t>(1, 0x7FFFFFFF)(engine);
}

std::string DbPath(const std::string& text) { return (fs::path(text) / kScheduleDbName).string(); }

// Picks an unused name without creating the file; that happens later, through the copy or when
// SQLite opens it.
std::string NewWorkPath() {
  static std::mt19937 engine{std::random_device{}()};
  for (;;) {
    const fs::path p = fs::temp_directory_path() / ("loadcat-" + std::to_string(engine()) + ".sqlite");
    if (!fs::exists(p)) return p.string();
  }
}

Obciazenie LoadFrom(const ScheduleStatement& s) {
  Obciazenie o;
  o.ID = s.Int(0);
  o.Lp = s.Int(1);
  o.Grupa_ID = s.Int(2);
  o.Opis = s.Text(3);
  o.Obliczenie = s.Text(4);
  o.Qk = s.Real(5);
  o.Gf1 = s.OptReal(6);
  o.Gf2 = s.OptReal(7);
  o.Psid = s.OptReal(8);
  o.Jednostka_ID = static_cast<int>(s.Int(9));
  o.Norma_ID = static_cast<int>(s.Int(10));
  o.Klucz = static_cast<std::int32_t>(s.Int(11));
  return o;
}

// LoadFrom reads these columns by position, from 0 for ID to 11 for Klucz, so the list and the
// function must change together.
#define LOADCAT_LOAD_COLUMNS "ID, Lp, Grupa_ID, Opis, Obliczenie, Qk, Gf1, Gf2, Psid, Jednostka_ID, Norma_ID, Klucz"

Grupa GroupFrom(const ScheduleStatement& s) {
  Grupa g;
  g.ID = s.Int(0);
  g.Numer = static_cast<int>(s.Int(1));
  g.Nazwa = s.Text(2);
  g.Rodzaj_ID = static_cast<int>(s.Int(3));
  g.Kategoria = static_cast<int>(s.Int(4));
  return g;
}

}  // namespace

std::optional<std::int64_t> ReadScheduleStamp(const std::string& obcPath) {
  std::ifstream in(obcPath, std::ios::binary);
  if (!in) return std::nullopt;
  std::string line;
  while (std::getline(in, line)) {
    // The file is read in binary with "\r\n" line ends. A "\r" left behind would stop the number
    // before the line's end and the stamp would be refused.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.rfind("Utworzono=", 0) == 0) {
      const char* first = line.data() + 10;
      const char* last = line.data() + line.size();
      std::int64_t stamp = 0;
      const auto [end, ec] = std::from_chars(first, last, stamp);
      // The number must fill the rest of the line: "Utworzono=1700000000" is accepted,
      // "Utworzono=17x" or an empty value is not. The first such line decides; later ones are not
      // looked at.
      if (ec != std::errc() || end != last || first == last) return std::nullopt;
      return stamp;
    }
  }
  return std::nullopt;
}

// The connection is closed before its file is removed. The error code overload keeps a failed
// removal from throwing out of the destructor.
Schedule::~Schedule() {
  if (db_ != nullptr) sqlite3_close(db_);
  if (!workPath_.empty()) {
    std::error_code ec;
    fs::remove(workPath_, ec);
  }
}

std::unique_ptr<Schedule> Schedule::OpenForEdit(const std::string& text, std::string* error) {
  std::unique_ptr<Schedule> s(new Schedule);
  s->text_ = text;
  s->workPath_ = NewWorkPath();
  const std::string obc = text + ".obc";
  const std::optional<std::int64_t> stamp = ReadScheduleStamp(obc);
  // An existing schedule needs all three: a readable stamp, the folder and the database in it.
  // Otherwise editing starts with empty tables.
  s->isNew_ = !stamp || !fs::is_directory(text) || !fs::exists(DbPath(text));
  std::error_code ec;
  if (!s->isNew_) {
    fs::copy_file(DbPath(text), s->workPath_, fs::copy_options::overwrite_existing, ec);
    if (ec) {
      if (error != nullptr) *error = ec.message();
      s->workPath_.clear();
      return nullptr;
    }
    s->stamp_ = *stamp;
  } else {
    // A new schedule is stamped with the current time in seconds since 1970. The stamp then stays
    // the same for the object's life, and Save writes it to the ".obc" file.
    s->stamp_ =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
  }
  // Turning synchronous off spares the waits for the disk on the work copy alone; Save writes the
  // project's file through a connection of its own. The error text is fetched while `s` still
  // holds the connection.
  if (sqlite3_open_v2(s->workPath_.c_str(), &s->db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
          SQLITE_OK ||
      !Exec(s->db_, "PRAGMA synchronous = OFF") || !s->CreateTables()) {
    if (error != nullptr) *error = s->db_ != nullptr ? sqlite3_errmsg(s->db_) : "sqlite";
    return nullptr;
  }
  return s;
}

std::unique_ptr<Schedule> Schedule::OpenReadOnly(const std::string& text) {
  const std::optional<std::int64_t> stamp = ReadScheduleStamp(text + ".obc");
  if (!stamp || !fs::exists(DbPath(text))) return nullptr;
  // workPath_ stays empty, so Save refuses this object and the destructor leaves the project's
  // file in place.
  std::unique_ptr<Schedule> s(new Schedule);
  s->text_ = text;
  s->stamp_ = *stamp;
  if (sqlite3_open_v2(DbPath(text).c_str(), &s->db_, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) return nullptr;
  return s;
}

// IF NOT EXISTS lets this run on a copied schedule as well: missing tables are added and present
// ones stay as they are. The chain stops at the first failure, so SQLite's last message still
// describes it. The unique index makes a wind row's ID unique within its load, not across the
// table.
bool Schedule::CreateTables() {
  return Exec(db_,
              "CREATE TABLE IF NOT EXISTS grupy (ID INTEGER PRIMARY KEY AUTOINCREMENT, Numer INTEGER NOT NULL, "
              "Nazwa TEXT NOT NULL DEFAULT '', Rodzaj_ID INTEGER NOT NULL DEFAULT 0, "
              "Kategoria INTEGER NOT NULL DEFAULT 1)") &&
         Exec(db_,
              "CREATE TABLE IF NOT EXISTS obciazenia (ID INTEGER PRIMARY KEY AUTOINCREMENT, Lp INTEGER NOT NULL, "
              "Grupa_ID INTEGER NOT NULL, Opis TEXT NOT NULL DEFAULT '', Obliczenie TEXT NOT NULL DEFAULT '', "
              "Qk REAL NOT NULL DEFAULT 0, Gf1 REAL, Gf2 REAL, Psid REAL, Jednostka_ID INTEGER NOT NULL DEFAULT 0, "
              "Norma_ID INTEGER NOT NULL DEFAULT 0, Klucz INTEGER NOT NULL DEFAULT 0)") &&
         Exec(db_, WindTableSql().c_str()) &&
         Exec(db_, "CREATE UNIQUE INDEX IF NOT EXISTS tbWiatrIndex1 ON wiatr (Obciazenie_ID, ID)");
}

bool Schedule::Save() {
  if (workPath_.empty() || db_ == nullptr) return false;
  // The backup cannot read from a connection with a write in progress. Changes pending at this
  // point become permanent in the work copy, and a later Rollback no longer undoes them.
  if (InTransaction()) Commit();
  std::error_code ec;
  fs::create_directories(text_, ec);
  if (ec) return false;
  // The backup interface copies a consistent image of the open copy.
  sqlite3* target = nullptr;
  if (sqlite3_open(DbPath(text_).c_str(), &target) != SQLITE_OK) {
    // A failed open can still leave a handle that has to be closed.
    sqlite3_close(target);
    return false;
  }
  sqlite3_backup* backup = sqlite3_backup_init(target, "main", db_, "main");
  bool ok = backup != nullptr && sqlite3_backup_step(backup, -1) == SQLITE_DONE;
  // The finish call stands before `&& ok` so that it runs, and frees the backup, even when the
  // copying step failed.
  if (backup != nullptr) ok = sqlite3_backup_finish(backup) == SQLITE_OK && ok;
  sqlite3_close(target);
  if (!ok) return false;
  // The ".obc" file follows only after the database has been copied. If the first save of a new
  // schedule fails before this, there is no stamp yet and the schedule still opens as new.
  std::ofstream out(text_ + ".obc", std::ios::binary | std::ios::trunc);
  out << "[Zestawienie]\r\nWersja=" << kScheduleVersion << "\r\nUtworzono=" << stamp_ << "\r\n";
  if (!out) return false;
  isNew_ = false;
  modified_ = false;
  return true;
}

void Schedule::Begin() {
  // SQLite does not nest BEGIN, so a transaction still open is committed first, not dropped.
  if (InTransaction()) Commit();
  Exec(db_, "BEGIN");
}
void Schedule::Commit() {
  if (InTransaction()) Exec(db_, "COMMIT");
}
void Schedule::Rollback() {
  if (InTransaction()) Exec(db_, "ROLLBACK");
}
// Autocommit is off exactly while a transaction is open. Asking SQLite instead of keeping a flag
// also covers transactions that SQLite ended by itself.
bool Schedule::InTransaction() const { return db_ != nullptr && sqlite3_get_autocommit(db_) == 0; }

std::vector<Grupa> Schedule::Groups() const {
  std::vector<Grupa> out;
  // Groups with equal numbers are ordered by ID, which keeps the order stable.
  ScheduleStatement s(db_, "SELECT ID, Numer, Nazwa, Rodzaj_ID, Kategoria FROM grupy ORDER BY Numer, ID");
  while (s.Step()) out.push_back(GroupFrom(s));
  return out;
}

std::optional<Grupa> Schedule::Group(std::int64_t id) const {
  ScheduleStatement s(db_, "SELECT ID, Numer, Nazwa, Rodzaj_ID, Kategoria FROM grupy WHERE ID = ?");
  s.Bind(1, id);
  if (!s.Step()) return std::nullopt;
  return GroupFrom(s);
}

// The new group is numbered after the highest one: 1, 2 and 5 are followed by 6, and the first
// group gets 1.
std::int64_t Schedule::AddGroup(const std::string& nazwa, int rodzaj, int kategoria) {
  ScheduleStatement s(db_,
                      "INSERT INTO grupy (Numer, Nazwa, Rodzaj_ID, Kategoria) "
                      "VALUES ((SELECT IFNULL(MAX(Numer), 0) + 1 FROM grupy), ?, ?, ?)");
  s.Bind(1, nazwa).Bind(2, rodzaj).Bind(3, kategoria).Run();
  return sqlite3_last_insert_rowid(db_);
}

void Schedule::UpdateGroup(const Grupa& g) {
  ScheduleStatement s(db_, "UPDATE grupy SET Numer = ?, Nazwa = ?, Rodzaj_ID = ?, Kategoria = ? WHERE ID = ?");
  s.Bind(1, g.Numer).Bind(2, g.Nazwa).Bind(3, g.Rodzaj_ID).Bind(4, g.Kategoria).Bind(5, g.ID).Run();
}

void Schedule::DeleteGroup(std::int64_t id) {
  // The wind rows are found through their loads, so they must go before the loads do.
  ScheduleStatement w(db_, "DELETE FROM wiatr WHERE Obciazenie_ID IN (SELECT ID FROM obciazenia WHERE Grupa_ID = ?)");
  w.Bind(1, id).Run();
  ScheduleStatement o(db_, "DELETE FROM obciazenia WHERE Grupa_ID = ?");
  o.Bind(1, id).Run();
  ScheduleStatement g(db_, "DELETE FROM grupy WHERE ID = ?");
  g.Bind(1, id).Run();
}

std::vector<Obciazenie> Schedule::Loads(std::int64_t groupId) const {
  std::vector<Obciazenie> out;
  ScheduleStatement s(db_, "SELECT " LOADCAT_LOAD_COLUMNS " FROM obciazenia WHERE Grupa_ID = ? ORDER BY Lp, ID");
  s.Bind(1, groupId);
  while (s.Step()) out.push_back(LoadFrom(s));
  return out;
}

std::optional<Obciazenie> Schedule::Load(std::int64_t id) const {
  ScheduleStatement s(db_, "SELECT " LOADCAT_LOAD_COLUMNS " FROM obciazenia WHERE ID = ?");
  s.Bind(1, id);
  if (!s.Step()) return std::nullopt;
  return LoadFrom(s);
}

// Columns not named here take the table's defaults: empty texts, a Qk of 0 and NULL factors. ?1
// appears twice but is bound once.
std::int64_t Schedule::AddGivenLoad(std::int64_t groupId) {
  ScheduleStatement s(db_,
                      "INSERT INTO obciazenia (Lp, Grupa_ID, Jednostka_ID, Klucz) "
                      "VALUES ((SELECT IFNULL(MAX(Lp), 0) + 1 FROM obciazenia WHERE Grupa_ID = ?1), ?1, 4, ?2)");
  s.Bind(1, groupId).Bind(2, static_cast<std::int64_t>(NewKey())).Run();
  return sqlite3_last_insert_rowid(db_);
}

std::optional<std::int64_t> Schedule::AddWindLoad(std::int64_t groupId, std::optional<std::int64_t> currentLoadId) {
  if (Groups().empty()) return std::nullopt;
  std::optional<Obciazenie> current;
  // An ID that no longer exists leaves `current` empty, and the load is added as a default row to
  // `groupId`.
  if (currentLoadId) current = Load(*currentLoadId);
  // A number read from the file may sit at the end of the range: nothing
  // is added after it.
  ScheduleStatement top(db_, "SELECT IFNULL(MAX(Lp), 0) FROM obciazenia WHERE Grupa_ID = ?");
  // A current load's own group takes precedence over `groupId`.
  top.Bind(1, current ? current->Grupa_ID : groupId);
  if (!top.Step() || top.Int(0) == std::numeric_limits<std::int64_t>::max()) return std::nullopt;
  std::int64_t id = 0;
  if (current) {
    const std::int64_t lp = current->Lp + 1;
    // The gap is made before the insert, or the new row would be moved too. With loads 1, 2, 3 and
    // load 2 current, `lp` is 3: the old 3 becomes 4 and the copy takes 3.
    ScheduleStatement shift(db_, "UPDATE obciazenia SET Lp = Lp + 1 WHERE Grupa_ID = ? AND Lp >= ?");
    shift.Bind(1, current->Grupa_ID).Bind(2, lp).Run();
    // The copy takes over the texts, factors, unit and norm, but starts with a Qk of 0 and a key
    // of its own.
    ScheduleStatement ins(db_,
                          "INSERT INTO obciazenia (Lp, Grupa_ID, Opis, Obliczenie, Qk, Gf1, Gf2, Psid, Jednostka_ID, "
                          "Norma_ID, Klucz) SELECT ?, Grupa_ID, Opis, Obliczenie, 0, Gf1, Gf2, Psid, Jednostka_ID, "
                          "Norma_ID, ? FROM obciazenia WHERE ID = ?");
    ins.Bind(1, lp).Bind(2, static_cast<std::int64_t>(NewKey())).Bind(3, current->ID).Run();
    // Read before the insert into "wiatr", which can change SQLite's last row ID.
    id = sqlite3_last_insert_rowid(db_);
    const std::string cols = WindCopyColumns();
    // The same column list stands on both sides, so values match by position. The copied rows can
    // keep their ID because the unique index pairs it with the load.
    const std::string sql = "INSERT INTO wiatr (Obciazenie_ID, ID, " + cols + ") SELECT ?1, ID, " + cols +
                            " FROM wiatr WHERE Obciazenie_ID = ?2";
    ScheduleStatement copy(db_, sql.c_str());
    copy.Bind(1, id).Bind(2, current->ID).Run();
  } else {
    ScheduleStatement ins(db_,
                          "INSERT INTO obciazenia (Lp, Grupa_ID, Opis, Qk, Gf1, Gf2, Psid, Jednostka_ID, Norma_ID, "
                          "Klucz) VALUES ((SELECT IFNULL(MAX(Lp), 0) + 1 FROM obciazenia WHERE Grupa_ID = ?1), ?1, "
                          "'Wiatr', 0, 1.3, NULL, NULL, 6, 2011, ?2)");
    ins.Bind(1, groupId).Bind(2, static_cast<std::int64_t>(NewKey())).Run();
    id = sqlite3_last_insert_rowid(db_);
    // A new load has no wind rows yet, so IFNULL makes this first one number 1.
    ScheduleStatement wind(db_,
                           "INSERT INTO wiatr (Obciazenie_ID, ID) VALUES (?1, (SELECT IFNULL(MAX(ID), 0) + 1 FROM "
                           "wiatr WHERE Obciazenie_ID = ?1))");
    wind.Bind(1, id).Run();
  }
  return id;
}

// Klucz is not among the written columns: a load keeps the key it was given when it was added,
// whatever `o` holds.
void Schedule::UpdateLoad(const Obciazenie& o) {
  ScheduleStatement s(db_,
                      "UPDATE obciazenia SET Lp = ?, Grupa_ID = ?, Opis = ?, Obliczenie = ?, Qk = ?, Gf1 = ?, "
                      "Gf2 = ?, Psid = ?, Jednostka_ID = ?, Norma_ID = ? WHERE ID = ?");
  s.Bind(1, o.Lp).Bind(2, o.Grupa_ID).Bind(3, o.Opis).Bind(4, o.Obliczenie).Bind(5, o.Qk).Bind(6, o.Gf1);
  s.Bind(7, o.Gf2).Bind(8, o.Psid).Bind(9, o.Jednostka_ID).Bind(10, o.Norma_ID).Bind(11, o.ID).Run();
}

void Schedule::DeleteLoad(std::int64_t id) {
  // The load is read first because its group and number are needed after its row is gone. Deleting
  // 2 of 1, 2, 3, 4 turns 3 into 2 and 4 into 3. An unknown ID changes nothing.
  const std::optional<Obciazenie> o = Load(id);
  if (!o) return;
  ScheduleStatement w(db_, "DELETE FROM wiatr WHERE Obciazenie_ID = ?");
  w.Bind(1, id).Run();
  ScheduleStatement d(db_, "DELETE FROM obciazenia WHERE ID = ?");
  d.Bind(1, id).Run();
  ScheduleStatement shift(db_, "UPDATE obciazenia SET Lp = Lp - 1 WHERE Grupa_ID = ? AND Lp > ?");
  shift.Bind(1, o->Grupa_ID).Bind(2, o->Lp).Run();
}

int Schedule::WindRowCount(std::int64_t loadId) const {
  ScheduleStatement s(db_, "SELECT COUNT(*) FROM wiatr WHERE Obciazenie_ID = ?");
  s.Bind(1, loadId);
  // A failed query counts as 0 rows too.
  return s.Step() ? static_cast<int>(s.Int(0)) : 0;
}

// Group number 2 and load number 5 give "2. 5."; a load whose group is not found gets 0 as the
// group number.
std::string Schedule::Pozycja(const Obciazenie& o) const {
  const std::optional<Grupa> g = Group(o.Grupa_ID);
  return std::to_string(g ? g->Numer : 0) + ". " + std::to_string(o.Lp) + ".";
}

// `g` must be the group of `o`; this is not checked here, and the position and Typ_ID are taken
// from it.
TZestaw Schedule::RecordOf(const Grupa& g, const Obciazenie& o) const {
  TZestaw z;
  z.SetId(0, static_cast<std::int32_t>(o.ID));
  // The record's field is 32 bits wide: stamps past 2038 wrap.
  z.SetId(1, static_cast<std::int32_t>(static_cast<std::uint32_t>(stamp_)));
  z.SetId(2, o.Klucz);
  z.SetJednostka_ID(o.Jednostka_ID);
  z.SetTyp_ID(g.Kategoria);
  z.SetPozycja(std::to_string(g.Numer) + ". " + std::to_string(o.Lp) + ".");
  z.SetOpis(o.Opis);
  z.SetQk(o.Qk);
  // The record has no "not set" for these factors: a NULL in the table arrives as 0.
  z.SetGf1(o.Gf1.value_or(0));
  z.SetGf2(o.Gf2.value_or(0));
  z.SetPsid(o.Psid.value_or(0));
  return z;
}

std::optional<TZestaw> Schedule::Record(std::int64_t loadId) const {
  const std::optional<Obciazenie> o = Load(loadId);
  if (!o) return std::nullopt;
  // A load without its group has no record, whereas Pozycja still gives a text for it.
  const std::optional<Grupa> g = Group(o->Grupa_ID);
  if (!g) return std::nullopt;
  return RecordOf(*g, *o);
}

// Follows the order of Groups and Loads, so records come by group number and then by load number.
// Loads whose group is missing do not appear.
std::vector<TZestaw> Schedule::Records() const {
  std::vector<TZestaw> out;
  for (const Grupa& g : Groups())
    for (const Obciazenie& o : Loads(g.ID)) out.push_back(RecordOf(g, o));
  return out;
}

}  // namespace loadcat
