/*
 * Checks how one wind row travels between the table and a WindRow: defaults, a full write and
 * read, numbers stored in odd forms, and failures. The fixture supplies a wind load, which has a
 * row, and a given load, which has none. Plain SQL on the same connection sets up states the
 * schedule's own calls do not produce here and shows how values are stored.
 */
#include "loadcat/schedule/wind_rows.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>
#include <string>

#include "loadcat/schedule/schedule.h"
#include "platform/testing/temp_dir.h"

namespace loadcat {
namespace {

// A schedule in edit with one wind load and one given load.
class WindRowsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    doc = Schedule::OpenForEdit((dir / kScheduleFolderName).string());
    const auto g = doc->AddGroup("Wiatr", kKindWind, 2);
    wind = *doc->AddWindLoad(g, std::nullopt);
    given = doc->AddGivenLoad(g);
  }
  // A failed ASSERT here leaves only this helper; the calling test is marked failed but runs on.
  void Exec(const std::string& sql) {
    ASSERT_EQ(sqlite3_exec(doc->Db(), sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sql;
  }
  // Asks SQLite for the storage class of the value itself, which can differ from the declared
  // column type.
  std::string TypeOf(const char* column) {
    std::string type;
    const std::string sql =
        std::string("SELECT typeof(\"") + column + "\") FROM wiatr WHERE Obciazenie_ID = " + std::to_string(wind);
    sqlite3_exec(
        doc->Db(), sql.c_str(),
        [](void* out, int, char** v, char**) {
          *static_cast<std::string*>(out) = v[0];
          return 0;
        },
        &type, nullptr);
    return type;
  }

  platform::testing::TempDir dir;
  std::unique_ptr<Schedule> doc;
  std::int64_t wind = 0;
  std::int64_t given = 0;
};

TEST_F(WindRowsTest, AFreshRowReadsTheTableDefaults) {
  const std::optional<WindRow> w = doc->ReadWindRow(wind);
  ASSERT_TRUE(w);
  EXPECT_FALSE(w->Obliczenie);
  EXPECT_EQ(w->TypKonstrukcji, 100);
  EXPECT_EQ(w->Strefa, -1);
  EXPECT_EQ(w->Teren, 0);
  EXPECT_EQ(w->Delta, 0.2);
  EXPECT_FALSE(w->Rys1);
  // A given load has no wind row, which reads as none.
  EXPECT_EQ(doc->ReadWindRow(given), std::nullopt);
}

TEST_F(WindRowsTest, WrittenRowReadsBackWithIntegersAsIntegers) {
  WindRow w = *doc->ReadWindRow(wind);
  w.Obliczenie = "0,3 [kN/m2] * 1,2";
  w.TypKonstrukcji = 220;
  w.Strefa = -3;
  w.N = 7;
  w.B = 12.5;
  w.Beta = 1.95;
  w.F_Lambda = 0.125;
  // The explicit length keeps the zero byte in the middle; without it the string would end after
  // one byte.
  w.Rys1 = std::string("\x01\x00\x09", 3);
  ASSERT_EQ(doc->WriteWindRow(wind, w), WindRowWrite::Written);
  const WindRow r = *doc->ReadWindRow(wind);
  EXPECT_EQ(r.Obliczenie, w.Obliczenie);
  EXPECT_EQ(r.TypKonstrukcji, 220);
  EXPECT_EQ(r.Strefa, -3);
  EXPECT_EQ(r.N, 7);
  EXPECT_EQ(r.B, 12.5);
  EXPECT_EQ(r.Beta, 1.95);
  EXPECT_EQ(r.F_Lambda, 0.125);
  EXPECT_EQ(r.Rys1, w.Rys1);
  EXPECT_FALSE(r.Rys2);
  EXPECT_EQ(TypeOf("N"), "integer");
  EXPECT_EQ(TypeOf("Strefa"), "integer");
  EXPECT_EQ(TypeOf("B"), "real");
  EXPECT_EQ(TypeOf("Rys1"), "blob");
  EXPECT_EQ(TypeOf("F_SzerPasa"), "real");  // not the form's: kept
}

TEST_F(WindRowsTest, NumbersKeptAsTextAreReadWholeOrAsNotANumber) {
  // None of these fits its column's type: SQLite leaves '2,5' and 'abc' as text in REAL columns,
  // and X'00' stays a blob in an INTEGER one.
  Exec("UPDATE wiatr SET B = '2,5', H = 'abc', L = NULL, N = X'00' WHERE Obciazenie_ID = " + std::to_string(wind));
  const WindRow r = *doc->ReadWindRow(wind);
  EXPECT_EQ(r.B, 2.5);
  ASSERT_TRUE(r.H);
  EXPECT_TRUE(std::isnan(*r.H));
  EXPECT_FALSE(r.L);
  ASSERT_TRUE(r.N);
  EXPECT_TRUE(std::isnan(*r.N));
}

TEST_F(WindRowsTest, AFailedWriteIsReportedAsSuch) {
  WindRow w = *doc->ReadWindRow(wind);
  EXPECT_EQ(doc->WriteWindRow(given, w), WindRowWrite::NoRow);
  std::string error;
  // The trigger stops only the UPDATE, so the row count before it succeeds and the failure comes
  // from the write itself.
  Exec("CREATE TRIGGER no_wind BEFORE UPDATE ON wiatr BEGIN SELECT RAISE(ABORT, 'zablokowane'); END");
  EXPECT_EQ(doc->WriteWindRow(wind, w, &error), WindRowWrite::Failed);
  EXPECT_NE(error.find("zablokowane"), std::string::npos);
  // Without the table even the look-up fails: that is no "no row".
  Exec("DROP TABLE wiatr");
  // Cleared so that the text found next can come only from the next call.
  error.clear();
  EXPECT_EQ(doc->WriteWindRow(wind, w, &error), WindRowWrite::Failed);
  EXPECT_FALSE(error.empty());
  error.clear();
  // None alone would also mean a missing row; the filled message is what marks a failure.
  EXPECT_EQ(doc->ReadWindRow(wind, &error), std::nullopt);
  EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace loadcat
