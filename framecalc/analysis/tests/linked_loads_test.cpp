/*
 * Checks how loads linked to records of a load schedule are refreshed, recalculated and unlinked.
 * RefreshLinkedLoads asks a ScheduleLibrary for the records, matches them to the linked loads of
 * user bars by three identifiers, and takes over the record and its value; its result tells
 * whether a load value changed. The fixture replaces the library with a fake and catches message
 * boxes, so a test can compare the model, the library calls and the messages shown. The model and
 * the message box presenter are global, which is why the fixture resets or restores both around
 * each test.
 */
#include "framecalc/analysis/linked_loads.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "framecalc/analysis/load_kinds.h"
#include "framecalc/kernel/message_box.h"
#include "platform/core/resources.h"

namespace framecalc::analysis {
namespace {

using model::TObcPretaRec;
using model::TZestaw;

// Serves both as the expected message and as the resource text that SetUpTestSuite registers when
// string 410 is missing.
constexpr const char* kText410 = "Nie odnaleziono niezbędnych danych w zestawieniu obciążeń.";

// A schedule record named by (id, time, key) with its unit and Qk.
TZestaw Entry(std::int32_t id, std::int32_t time, std::int32_t key, std::int32_t unit, double qk) {
  // A default record counts as unlinked; setting the first identifier to 0 or more makes it a
  // link.
  TZestaw e;
  e.SetId(0, id);
  e.SetId(1, time);
  e.SetId(2, key);
  e.SetJednostka_ID(unit);
  e.SetQk(qk);
  return e;
}

// P1 and P2 are given apart from the record's Qk, so a test can start with values that disagree
// with the link. With the default factors of 1 the calculated value is simply Qk.
TObcPretaRec Load(std::uint8_t kind, double p1, double p2, const TZestaw& link, ScheduleFactors factors = {1, 1, 1, 1}) {
  TObcPretaRec load;
  load.Kind = kind;
  load.P1 = p1;
  load.P2 = p2;
  load.ScheduleEntry = link;
  load.ScheduleFactors = factors;
  return load;
}

// Stands in for the schedule library: a test sets Result and Loads beforehand and reads the
// requested paths from Calls afterwards.
class FakeScheduleLibrary : public ScheduleLibrary {
 public:
  std::optional<int> Result = 1;  // none: the library has no such export
  TZestawArray Loads;
  std::vector<std::string> Calls;

  std::optional<int> PobierzWszystkie(const std::string& scheduleText, TZestawArray& loads) override {
    // Recorded before the check of Result, so a call to a library without the export still counts.
    Calls.push_back(scheduleText);
    if (!Result) return std::nullopt;
    // Records are handed over even when Result is 0, which lets a test combine a failure with a
    // filled list.
    loads = Loads;
    return Result;
  }
};

struct ShownBox {
  std::string Text;
  unsigned Flags;
};

class LinkedLoads : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // Adds the string only if no loaded resource has it, so a text already present is kept.
    if (!platform::ResourceSet::Program().String(kTextScheduleDataMissing)) {
      platform::ResourceSet::Program().AddScript("linked-loads-test",
                                                 std::string("STRINGTABLE\nBEGIN\n  410, \"") + kText410 + "\"\nEND\n");
    }
  }
  void SetUp() override {
    model::ResetModel();
    // The lambda captures this fixture, so TearDown must put the old presenter back before the
    // fixture is destroyed. Answering with kIdOk at once keeps the tests from waiting for a user.
    old_ = kernel::SetMessageBoxPresenter([this](const std::string&, const std::string& text, unsigned flags) {
      shown_.push_back({text, flags});
      return kernel::kIdOk;
    });
  }
  void TearDown() override {
    kernel::SetMessageBoxPresenter(old_);
    model::ResetModel();
  }

  // A user bar with the given loads; returns its number.
  static int AddBarWith(std::vector<TObcPretaRec> loads) {
    // The node numbers only fill the record; the fixture creates no nodes, as these tests look at
    // the loads alone.
    model::TPretRec bar;
    bar.NodeA = 1;
    bar.NodeB = 2;
    for (const TObcPretaRec& l : loads) bar.Loads.push_back(l);
    return model::AddBar(bar);
  }
  // Takes the bar number returned by AddBarWith, but a load index that counts from zero.
  static TObcPretaRec& LoadOf(int bar, std::size_t i) { return model::Model().Bar(bar).Loads[i]; }

  bool Refresh() {
    // The directory is passed with its trailing slash, and the library is expected to receive it
    // with "zestawienie" appended.
    return RefreshLinkedLoads(&library_, "/projekt/");
  }

  FakeScheduleLibrary library_;
  std::vector<ShownBox> shown_;
  kernel::MessageBoxPresenter old_;
};

TEST_F(LinkedLoads, NewScheduleValueReachesTheLoadAndSetsTheFlag) {
  // 2.0 kN/m2 over b = 3 m.
  const int bar = AddBarWith({Load(model::kLoadDistributed, 6.0, 6.0, Entry(4, 100, 9, kUnitPerSquareMetre, 2.0),
                                   {3, 1, 1, 1})});
  TZestaw updated = Entry(4, 100, 9, kUnitPerSquareMetre, 2.5);
  updated.Bytes[40] = 'x';  // the description changed too
  // The first record shares only the middle identifier, 100, with the link and must be passed
  // over.
  library_.Loads = {Entry(1, 100, 1, kUnitForce, 10), updated};

  EXPECT_TRUE(Refresh());
  EXPECT_EQ(library_.Calls, std::vector<std::string>{"/projekt/zestawienie"});
  // 2.5 kN/m2 times b = 3 m gives 7.5, up from 6.0; a distributed load gets the value at both
  // ends.
  EXPECT_DOUBLE_EQ(LoadOf(bar, 0).P1, 7.5);
  EXPECT_DOUBLE_EQ(LoadOf(bar, 0).P2, 7.5);
  // Comparing whole records shows that the changed description byte came across along with Qk.
  EXPECT_EQ(LoadOf(bar, 0).ScheduleEntry, updated);
  EXPECT_TRUE(shown_.empty());
}

TEST_F(LinkedLoads, UnchangedValuesSetNoFlagButTheLinkIsRewritten) {
  const int bar = AddBarWith({Load(model::kLoadForce, 5.0, 0, Entry(2, 7, 3, kUnitForce, 5.0)),
                              Load(model::kLoadForce, 1.0, 0, TZestaw{})});
  // A difference of 5e-6 is within the tolerance of the change test, so the flag stays false, yet
  // the new value is still written to P1.
  TZestaw same = Entry(2, 7, 3, kUnitForce, 5.0 + 5e-6);
  same.Bytes[20] = 3;  // a new position text
  library_.Loads = {same};

  EXPECT_FALSE(Refresh());
  EXPECT_EQ(LoadOf(bar, 0).ScheduleEntry, same);
  EXPECT_DOUBLE_EQ(LoadOf(bar, 0).P1, 5.0 + 5e-6);
  // The second load was never linked, so the refresh neither touches it nor reports it as missing.
  EXPECT_FALSE(LoadOf(bar, 1).ScheduleEntry.IsLinked());
  EXPECT_EQ(LoadOf(bar, 1).P1, 1.0);
}

TEST_F(LinkedLoads, ChangeOfTheSecondValueAloneSetsTheFlag) {
  // pb typed apart from pa; the schedule makes the load uniform again.
  const int bar = AddBarWith({Load(model::kLoadDistributed, 4.0, 1.0, Entry(1, 1, 1, kUnitPerMetre, 4.0))});
  library_.Loads = {Entry(1, 1, 1, kUnitPerMetre, 4.0)};
  // P1 stays at 4.0, so the flag can come only from P2 going from 1.0 to 4.0.
  EXPECT_TRUE(Refresh());
  EXPECT_EQ(LoadOf(bar, 0).P2, 4.0);
}

TEST_F(LinkedLoads, LoadsWhoseRecordIsGoneAreUnlinkedWithOneMessage) {
  const int first = AddBarWith({Load(model::kLoadForce, 3.0, 0, Entry(1, 50, 11, kUnitForce, 3.0)),
                                Load(model::kLoadForce, 8.0, 0, Entry(2, 50, 12, kUnitForce, 8.0))});
  // Same ID, another record: all three identifiers must match.
  const int second = AddBarWith({Load(model::kLoadMoment, 9.0, 0, Entry(1, 51, 11, kUnitMoment, 9.0))});
  // The only record matches the first load. The second load differs in its first and third
  // identifiers, and the moment differs only in the middle one, 51 against 50.
  library_.Loads = {Entry(1, 50, 11, kUnitForce, 4.0)};

  EXPECT_TRUE(Refresh());
  EXPECT_TRUE(LoadOf(first, 0).ScheduleEntry.IsLinked());
  EXPECT_EQ(LoadOf(first, 0).P1, 4.0);
  for (const TObcPretaRec* gone : {&LoadOf(first, 1), &LoadOf(second, 0)}) {
    // Unlinking overwrites the first identifier only, so the other identifiers and Qk can still be
    // read.
    EXPECT_FALSE(gone->ScheduleEntry.IsLinked());
    // The last values and the rest of the link stay.
    EXPECT_EQ(gone->ScheduleEntry.Id(1), gone == &LoadOf(first, 1) ? 50 : 51);
    EXPECT_EQ(gone->ScheduleEntry.Qk(), gone->P1);
  }
  // Two loads on different bars lost their records, yet the message appears once per refresh, and
  // without the warning icon used for an unreadable schedule.
  ASSERT_EQ(shown_.size(), 1u);
  EXPECT_EQ(shown_[0].Text, kText410);
  EXPECT_EQ(shown_[0].Flags, kernel::kMbOk);
}

TEST_F(LinkedLoads, LastOfSeveralMatchingRecordsStays) {
  const int bar = AddBarWith({Load(model::kLoadForce, 1.0, 0, Entry(6, 6, 6, kUnitForce, 1.0))});
  // The value goes 1.0 -> 2.0 -> 1.0, because the search does not stop at the first match.
  library_.Loads = {Entry(6, 6, 6, kUnitForce, 2.0), Entry(6, 6, 6, kUnitForce, 1.0)};
  // The first match changes the value, the last one brings it back: the flag
  // tells that something changed on the way.
  EXPECT_TRUE(Refresh());
  EXPECT_EQ(LoadOf(bar, 0).P1, 1.0);
  EXPECT_EQ(LoadOf(bar, 0).ScheduleEntry.Qk(), 1.0);
}

TEST_F(LinkedLoads, UnreadableScheduleKeepsEveryLinkAndWarns) {
  struct Case {
    const char* What;
    int Result;
    TZestawArray Loads;
  };
  // A result of 0 means failure whatever the list holds, and success with an empty list is treated
  // the same way. Unlinking in these cases would drop every link just because the schedule could
  // not be read.
  const Case cases[] = {
      {"cannot be opened", 0, {}},
      {"failure with records", 0, {Entry(9, 9, 9, kUnitForce, 1.0)}},
      {"no loads", 1, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    // The cases share one fixture, so the model and the caught messages are cleared by hand before
    // each.
    model::ResetModel();
    shown_.clear();
    const int bar = AddBarWith({Load(model::kLoadForce, 3.0, 0, Entry(1, 2, 3, kUnitForce, 3.0))});
    library_.Result = c.Result;
    library_.Loads = c.Loads;

    EXPECT_FALSE(Refresh());
    EXPECT_TRUE(LoadOf(bar, 0).ScheduleEntry.IsLinked());
    EXPECT_EQ(LoadOf(bar, 0).P1, 3.0);
    ASSERT_EQ(shown_.size(), 1u);
    EXPECT_EQ(shown_[0].Text, kText410);
    EXPECT_EQ(shown_[0].Flags, kernel::kMbOk | kernel::kMbIconWarning);
  }
  // Nothing linked: nothing to warn about.
  model::ResetModel();
  shown_.clear();
  // The fake still returns the empty list of the last case, so it is the lack of a linked load
  // that keeps the message away.
  AddBarWith({Load(model::kLoadForce, 3.0, 0, TZestaw{})});
  EXPECT_FALSE(Refresh());
  EXPECT_TRUE(shown_.empty());
}

TEST_F(LinkedLoads, WithoutLibraryOrExportNothingHappens) {
  // Qk is 7 while P1 is 3, so a recalculation by mistake would show up as P1 = 7.
  const int bar = AddBarWith({Load(model::kLoadForce, 3.0, 0, Entry(1, 2, 3, kUnitForce, 7.0))});
  EXPECT_FALSE(RefreshLinkedLoads(nullptr, "/projekt/"));

  // A missing export differs from a result of 0: the library is asked once, but no warning
  // follows.
  library_.Result = std::nullopt;
  EXPECT_FALSE(Refresh());
  EXPECT_EQ(library_.Calls.size(), 1u);
  EXPECT_TRUE(LoadOf(bar, 0).ScheduleEntry.IsLinked());
  EXPECT_EQ(LoadOf(bar, 0).P1, 3.0);
  EXPECT_TRUE(shown_.empty());
}

TEST_F(LinkedLoads, SubBarsAreNotVisited) {
  const int bar = AddBarWith({Load(model::kLoadForce, 3.0, 0, Entry(1, 2, 3, kUnitForce, 3.0))});
  // A generated sub-bar behind the user's bars, with a load whose record is gone.
  model::TModelTables& m = model::Model();
  // Raises the record count directly instead of calling AddBar, so the extra bar lies beyond the
  // user's bars.
  m.BarRecordCount = bar + 1;
  m.Bar(bar + 1).Loads.push_back(Load(model::kLoadForce, 5.0, 0, Entry(8, 8, 8, kUnitForce, 5.0)));
  library_.Loads = {Entry(1, 2, 3, kUnitForce, 3.0)};

  // Had the sub-bar been visited, its load (8, 8, 8) would have found no record, been unlinked and
  // caused a message.
  EXPECT_FALSE(Refresh());
  EXPECT_TRUE(m.Bar(bar + 1).Loads[0].ScheduleEntry.IsLinked());
  EXPECT_TRUE(shown_.empty());

  // Unlinking and the check for links stop at the user's bars as well, so the check reports none
  // although the sub-bar's load is still linked.
  UnlinkCatalogLoads();
  EXPECT_FALSE(HasLinkedCatalogLoads());
  EXPECT_TRUE(m.Bar(bar + 1).Loads[0].ScheduleEntry.IsLinked());
}

TEST_F(LinkedLoads, UnlinkKeepsValuesAndTheRestOfTheLink) {
  EXPECT_FALSE(HasLinkedCatalogLoads());
  AddBarWith({Load(model::kLoadForce, 1.0, 0, TZestaw{})});
  EXPECT_FALSE(HasLinkedCatalogLoads());
  const int bar = AddBarWith({Load(model::kLoadTemperature, 2.0, 2.0, Entry(0, 4, 5, kUnitDegree, 2.0))});
  EXPECT_TRUE(HasLinkedCatalogLoads());  // ID 0 is a link

  UnlinkCatalogLoads();
  EXPECT_FALSE(HasLinkedCatalogLoads());
  const TObcPretaRec& load = LoadOf(bar, 0);
  // -1 marks a load as unlinked; 0 cannot serve for that, being a valid identifier.
  EXPECT_EQ(load.ScheduleEntry.Id(0), -1);
  EXPECT_EQ(load.ScheduleEntry.Id(1), 4);
  EXPECT_EQ(load.ScheduleEntry.Qk(), 2.0);
  EXPECT_EQ(load.P1, 2.0);
  EXPECT_EQ(load.P2, 2.0);
}

TEST(RecalcLinkedLoad, AppliesTheFormulaTableToTheRecord) {
  struct Case {
    const char* What;
    std::uint8_t Kind;
    std::int32_t Unit;
    double Qk;
    ScheduleFactors Factors;
    double P1, P2;
  };
  // The unit and the kind of load decide which factors apply. A force from kN/m3 takes the first
  // three, 2 * 2 * 3 * 4 = 48, and leaves out the 5. With l = 0 a distributed load from kN becomes
  // 0 instead of a division by zero. Temperature per metre uses the third factor, 10 * 0.3 = 3.
  const Case cases[] = {
      {"force in kN: Qk itself", model::kLoadForce, kUnitForce, 12, {2, 3, 4, 5}, 12, 0},
      {"force from kN/m3", model::kLoadForce, kUnitPerCubicMetre, 2, {2, 3, 4, 5}, 48, 0},
      {"distributed in kN with l = 0", model::kLoadDistributed, kUnitForce, 12, {2, 0, 4, 5}, 0, 0},
      {"trapezoid from kN/m2", model::kLoadTrapezoid, kUnitPerSquareMetre, 2, {3, 1, 1, 1}, 6, 6},
      {"moment from kNm/m ignores r", model::kLoadMoment, kUnitMomentPerMetre, 3, {2, 1, 1, 0}, 6, 0},
      {"temperature from °C/m", model::kLoadTemperature, kUnitDegreePerMetre, 10, {1, 1, 0.3, 1}, 3, 3},
      {"temperature in °C", model::kLoadTemperature, kUnitDegree, -15, {1, 1, 0.3, 1}, -15, -15},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    // Starting both values at 99 proves that each is written: a force or moment must set P2 to 0,
    // not leave it alone.
    TObcPretaRec load = Load(c.Kind, 99, 99, Entry(1, 1, 1, c.Unit, c.Qk), c.Factors);
    RecalcLinkedLoad(load);
    EXPECT_NEAR(load.P1, c.P1, 1e-12);
    EXPECT_NEAR(load.P2, c.P2, 1e-12);
  }
  // Not linked: nothing changes.
  TZestaw unlinked = Entry(-1, 1, 1, kUnitForce, 12);
  // If the link were followed, both values would become 12.
  TObcPretaRec load = Load(model::kLoadDistributed, 4, 5, unlinked);
  RecalcLinkedLoad(load);
  EXPECT_EQ(load.P1, 4);
  EXPECT_EQ(load.P2, 5);
}

}  // namespace
}  // namespace framecalc::analysis
