/*
 * Exercises a schedule from the outside: open for edit, add groups and loads, change them, save,
 * and open again to compare. An edit works on a copy, so a read-only open sees only what the last
 * save wrote, and several tests rely on that difference. The later tests pin down renumbering,
 * rollback, the shape of the wind table and the 64-bit limits of load numbers and stamps. The unit
 * family check at the top needs no schedule.
 */
#include "loadcat/schedule/schedule.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <limits>

#include "loadcat/schedule/zestaw_record.h"
#include "platform/testing/temp_dir.h"

namespace loadcat {
namespace {

TEST(ZestawRecord, UnitFamilies) {
  for (int unit = 0; unit <= 10; ++unit) {
    const bool temperature = unit == 9 || unit == 10;
    EXPECT_EQ(UnitInFamily(6, unit), !temperature) << unit;
    EXPECT_EQ(UnitInFamily(10, unit), temperature) << unit;
  }
}

class ScheduleTest : public ::testing::Test {
 protected:
  // The path has no extension; the stamp file of a saved schedule is this text plus ".obc".
  std::string Text() const { return (dir_ / kScheduleFolderName).string(); }
  // gtest builds a new fixture for each test, so no schedule is handed from one test to the next.
  platform::testing::TempDir dir_;
};

TEST_F(ScheduleTest, NewScheduleSavesAndReadsBackGroupByGroup) {
  auto s = Schedule::OpenForEdit(Text());
  ASSERT_TRUE(s);
  EXPECT_TRUE(s->IsNew());
  EXPECT_EQ(Schedule::OpenReadOnly(Text()), nullptr);  // nothing written until saved
  const auto g1 = s->AddGroup("Stałe", kKindGiven, 1);
  const auto g2 = s->AddGroup("Wiatr", kKindWind, 2);
  // The wind load is added before the given ones, though its group is second. The records must
  // still come out by group, which tells group order from the order of adding.
  const auto w = s->AddWindLoad(g2, std::nullopt);
  const auto a = s->AddGivenLoad(g1);
  const auto b = s->AddGivenLoad(g1);
  Obciazenie la = *s->Load(a);
  la.Opis = "Strop";
  la.Qk = 4.5;
  la.Gf1 = 1.2;
  s->UpdateLoad(la);
  ASSERT_TRUE(s->Save());
  EXPECT_TRUE(std::filesystem::exists(Text() + ".obc"));
  const std::int64_t stamp = s->Stamp();
  // The edit copy is closed first, so what is read below comes from the saved schedule.
  s.reset();

  auto r = Schedule::OpenReadOnly(Text());
  ASSERT_TRUE(r);
  const std::vector<TZestaw> all = r->Records();
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[0].Id(0), a);
  EXPECT_EQ(all[0].Pozycja(), "1. 1.");
  EXPECT_EQ(all[0].Opis(), "Strop");
  EXPECT_EQ(all[0].Typ_ID(), 1);
  // Id(1) of a record carries the stamp of the whole schedule, while Id(2) is nonzero and differs
  // between the two loads compared.
  EXPECT_EQ(all[0].Id(1), stamp);
  EXPECT_NE(all[0].Id(2), 0);
  EXPECT_EQ(all[1].Id(0), b);
  EXPECT_EQ(all[1].Pozycja(), "1. 2.");
  EXPECT_NE(all[1].Id(2), all[0].Id(2));
  EXPECT_EQ(all[2].Id(0), *w);
  EXPECT_EQ(all[2].Pozycja(), "2. 1.");
  EXPECT_EQ(all[2].Typ_ID(), 2);
  // This load was never updated, so unit 6, Gf1 1.3 and the text "Wiatr" are what adding a wind
  // load leaves in it.
  EXPECT_EQ(all[2].Jednostka_ID(), 6);
  EXPECT_EQ(all[2].Gf1(), 1.3);
  EXPECT_EQ(all[2].Opis(), "Wiatr");

  // Reopening for edit keeps the stamp and edits only the copy.
  auto e = Schedule::OpenForEdit(Text());
  ASSERT_TRUE(e);
  EXPECT_FALSE(e->IsNew());
  EXPECT_EQ(e->Stamp(), stamp);
  e->DeleteLoad(a);
  // The deletion was not saved, so a second reader still finds all three loads.
  EXPECT_EQ(Schedule::OpenReadOnly(Text())->Records().size(), 3u);
}

TEST_F(ScheduleTest, WindLoadAfterTheCurrentRowRenumbersAndCopies) {
  auto s = Schedule::OpenForEdit(Text());
  EXPECT_EQ(s->AddWindLoad(1, std::nullopt), std::nullopt);  // no groups: nothing
  const auto g = s->AddGroup("Wiatr", kKindWind, 2);
  const auto first = *s->AddWindLoad(g, std::nullopt);
  const auto last = *s->AddWindLoad(g, std::nullopt);
  Obciazenie cur = *s->Load(first);
  cur.Opis = "Ściana";
  cur.Qk = 0.7;
  cur.Obliczenie = "0,7 [kN/m2]";
  s->UpdateLoad(cur);
  // Adding after `first` (number 1) gives the new load number 2 and moves `last` from 2 to 3.
  const auto added = *s->AddWindLoad(g, first);
  const Obciazenie copy = *s->Load(added);
  EXPECT_EQ(copy.Lp, 2);
  EXPECT_EQ(s->Load(last)->Lp, 3);
  EXPECT_EQ(copy.Opis, "Ściana");
  EXPECT_EQ(copy.Obliczenie, "0,7 [kN/m2]");
  // The description and the calculation text come over from the current row, but its value 0.7
  // does not: the copy starts at 0.
  EXPECT_EQ(copy.Qk, 0);
  EXPECT_EQ(copy.Norma_ID, 2011);
  EXPECT_EQ(s->WindRowCount(added), 1);
  EXPECT_FALSE(s->Load(last)->Gf2.has_value());
  // Deleting a load takes its wind row along and closes the gap, so numbers 2 and 3 become 1 and
  // 2.
  s->DeleteLoad(first);
  EXPECT_EQ(s->WindRowCount(first), 0);
  EXPECT_EQ(s->Load(added)->Lp, 1);
  EXPECT_EQ(s->Load(last)->Lp, 2);
}

TEST_F(ScheduleTest, RolledBackVisitLeavesNoTrace) {
  auto s = Schedule::OpenForEdit(Text());
  const auto g = s->AddGroup("G", kKindGiven, 1);
  const auto a = s->AddGivenLoad(g);
  s->Begin();
  const auto b = s->AddGivenLoad(g);
  Obciazenie la = *s->Load(a);
  la.Qk = 9;
  s->UpdateLoad(la);
  // Rollback must undo both kinds of change made since Begin: the added load and the new value of
  // an old one.
  s->Rollback();
  EXPECT_FALSE(s->InTransaction());
  EXPECT_EQ(s->Load(b), std::nullopt);
  EXPECT_EQ(s->Load(a)->Qk, 0);
  s->Begin();
  s->AddGivenLoad(g);
  s->Commit();
  EXPECT_EQ(s->Loads(g).size(), 2u);
}

TEST_F(ScheduleTest, WindTableHasItsColumnsAndIndex) {
  auto s = Schedule::OpenForEdit(Text());
  int columns = 0;
  sqlite3_exec(
      s->Db(), "SELECT COUNT(*) FROM pragma_table_info('wiatr')",
      [](void* n, int, char** v, char**) {
        *static_cast<int*>(n) = std::atoi(v[0]);
        // Zero lets sqlite3_exec go on; any other value would abort the query.
        return 0;
      },
      &columns, nullptr);
  EXPECT_EQ(columns, 66);
  int index = 0;
  sqlite3_exec(
      s->Db(), "SELECT COUNT(*) FROM sqlite_master WHERE type = 'index' AND name = 'tbWiatrIndex1'",
      [](void* n, int, char** v, char**) {
        *static_cast<int*>(n) = std::atoi(v[0]);
        return 0;
      },
      &index, nullptr);
  EXPECT_EQ(index, 1);
}

TEST_F(ScheduleTest, LoadNumbersAtTheEndOfTheRangeAreNotOverrun) {
  auto s = Schedule::OpenForEdit(Text());
  const auto g = s->AddGroup("Wiatr", kKindWind, 2);
  const auto first = *s->AddWindLoad(g, std::nullopt);
  // Writes the number directly, so the ends of the range are reached with a single row.
  const auto setLp = [&](std::int64_t lp) {
    Obciazenie o = *s->Load(first);
    o.Lp = lp;
    s->UpdateLoad(o);
  };
  // A number past 32 bits goes on in 64.
  setLp(std::numeric_limits<std::int32_t>::max());
  const auto next = s->AddWindLoad(g, first);
  ASSERT_TRUE(next);
  // Widened before the addition, as 2147483647 + 1 would overflow in 32 bits.
  EXPECT_EQ(s->Load(*next)->Lp, std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1);
  s->DeleteLoad(*next);
  // At the end of 64 bits nothing is added, after the row or at the end.
  setLp(std::numeric_limits<std::int64_t>::max());
  EXPECT_EQ(s->AddWindLoad(g, first), std::nullopt);
  EXPECT_EQ(s->AddWindLoad(g, std::nullopt), std::nullopt);
  EXPECT_EQ(s->Load(first)->Lp, std::numeric_limits<std::int64_t>::max());
  EXPECT_EQ(s->Loads(g).size(), 1u);
}

TEST_F(ScheduleTest, TheStampIsReadWholeInSixtyFourBits) {
  struct Case {
    const char* text;
    std::optional<std::int64_t> stamp;
  };
  // Only a whole decimal number with an optional minus is a stamp. Trailing letters, a leading
  // blank, empty text and twenty nines, which exceed 64 bits, all give none.
  const Case cases[] = {
      {"1700000000", 1700000000},   {"99999999999", 99999999999}, {"-5", -5},
      {"12abc", std::nullopt},      {"", std::nullopt},           {" 12", std::nullopt},
      {"99999999999999999999", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Truncating replaces the text of the case before, and binary mode keeps the line ends exactly
    // as written.
    std::ofstream(Text() + ".obc", std::ios::binary | std::ios::trunc)
        << "[Zestawienie]\r\nWersja=1\r\nUtworzono=" << c.text << "\r\n";
    EXPECT_EQ(ReadScheduleStamp(Text() + ".obc"), c.stamp);
  }
  // A wide stamp is kept through an edit and a save.
  {
    // A real save comes first, so that only the ".obc" text is replaced below and the schedule
    // opens as an existing one.
    auto s = Schedule::OpenForEdit(Text());
    s->AddGroup("G", kKindGiven, 1);
    ASSERT_TRUE(s->Save());
  }
  std::ofstream(Text() + ".obc", std::ios::binary | std::ios::trunc)
      << "[Zestawienie]\r\nWersja=1\r\nUtworzono=99999999999\r\n";
  auto e = Schedule::OpenForEdit(Text());
  ASSERT_FALSE(e->IsNew());
  EXPECT_EQ(e->Stamp(), 99999999999);
  ASSERT_TRUE(e->Save());
  EXPECT_EQ(ReadScheduleStamp(Text() + ".obc"), 99999999999);
}

}  // namespace
}  // namespace loadcat
