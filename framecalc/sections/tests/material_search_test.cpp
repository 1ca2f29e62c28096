// Binding stored material references: the matching rule, the search and the
// substitutes the user chooses.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <deque>

#include "framecalc/sections/tests/material_test_support.h"

namespace framecalc::sections::testing {
namespace {

using ::testing::ElementsAre;

class MaterialSearchTest : public MaterialTest {
 protected:
  void SetUp() override {
    MaterialTest::SetUp();
    Add(std::make_unique<TBetonMat>(), 5, 0, "B25");
    Add(std::make_unique<TStalMat>(), 5, 0, "St3S");
    Add(std::make_unique<TStalMat>(), 6, 12, "ABCdef");
    Add(std::make_unique<TDrewnoMat>(), 8, 0, "C24");
    Add(std::make_unique<TStalMat>(), 9, 0, "ST3S");
    SetMaterialSubstitutePicker([this](const MaterialSubstituteQuery& q) -> std::optional<int> {
      queries_.push_back(q);
      if (answers_.empty()) return std::nullopt;
      const std::optional<int> a = answers_.front();
      answers_.pop_front();
      return a;
    });
  }

  TMaterial* Add(std::unique_ptr<TMaterial> m, std::uint16_t numer, std::uint16_t id16, const std::string& name) {
    m->FNumer = numer;
    m->FIDMater16 = id16;
    m->FNazwa = name;
    MaterialList().Add(std::move(m));
    return MaterialList().GetMaterial(MaterialList().Count() - 1);
  }
  TMaterial* At(int i) { return MaterialList().GetMaterial(i); }
  TMaterial* Find(std::int32_t number, const std::string& name, std::uint8_t kind, bool legacy) {
    return MaterialList().FindMaterial(number, name, kind, legacy);
  }

  std::vector<MaterialSubstituteQuery> queries_;
  std::deque<std::optional<int>> answers_;
};

TEST_F(MaterialSearchTest, FindsByNumberNameKindAndLegacyNumber) {
  struct Case {
    std::int32_t number;
    const char* name;
    std::uint8_t kind;
    bool legacy;
    int expected;  // index in the list, -1: nothing matches
  };
  const std::vector<Case> cases = {
      {5, "", 0, false, 0},          // first numbered 5, whatever its name and kind
      {5, "St3S", 0, false, 1},      // the name must be equal
      {5, "st3s", 0, false, -1},     // case included
      {5, "", 1, false, 1},          // only a steel qualifies
      {5, "B25", 1, false, -1},
      {8, "", 4, false, 3},
      {5 + 65536, "", 0, false, -1},  // no 16-bit wrap
      {-65531, "", 0, false, -1},
      {12, "ABCdef", 0, true, 2},    // legacy: FIDMater16 and the first three characters
      {12, "xxABCyy", 1, true, 2},
      {12, "A BC", 0, true, 2},      // spaces leave the wanted name first
      {12, " A B C ", 0, true, 2},
      {12, "ABdef", 0, true, -1},
      {12, "abcdef", 0, true, -1},
      {12, "ABCdef", 2, true, -1},
      {6, "ABCdef", 0, true, -1},    // the legacy number is not FNumer
      {12, "ABCdef", 0, false, -1},  // nor the other way round
  };
  for (const Case& c : cases) {
    TMaterial* found = Find(c.number, c.name, c.kind, c.legacy);
    EXPECT_EQ(found, c.expected < 0 ? nullptr : At(c.expected))
        << c.number << " \"" << c.name << "\" kind " << int(c.kind) << (c.legacy ? " legacy" : "");
  }
}

TEST_F(MaterialSearchTest, MatchingRule) {
  TStalMat m;
  m.FNumer = 7;
  m.FIDMater16 = 70;
  m.FNazwa = "Żuraw";
  EXPECT_TRUE(MaterialMatches(m, 7, "", false));
  EXPECT_TRUE(MaterialMatches(m, 7, "Żuraw", false));
  EXPECT_FALSE(MaterialMatches(m, 7, "Żura", false));
  EXPECT_TRUE(MaterialMatches(m, 70, "xŻurek", true));  // three characters, not three bytes
  EXPECT_FALSE(MaterialMatches(m, 70, "Żu", true));
  m.FNazwa = "Al";
  EXPECT_TRUE(MaterialMatches(m, 70, "xAly", true));    // a shorter name is taken whole
  m.FNazwa.clear();
  EXPECT_FALSE(MaterialMatches(m, 70, "any", true));
}

// The picker lists the materials of the wanted kind by their place in the
// library and preselects the last one named as wanted, case aside.
TEST_F(MaterialSearchTest, PickerOffersTheMaterialsOfTheWantedKind) {
  answers_ = {1};
  TMaterial* chosen = Find(7, "st3s", 1, false);
  ASSERT_EQ(queries_.size(), 1u);
  const MaterialSubstituteQuery& q = queries_[0];
  EXPECT_EQ(q.Wanted, "7  st3s");
  EXPECT_THAT(q.Entries, ElementsAre("2\tStal\tSt3S", "3\tStal\tABCdef", "5\tStal\tST3S"));
  EXPECT_EQ(q.Selected, 2);
  EXPECT_EQ(chosen, At(2));

  answers_ = {std::nullopt};
  Find(99, "A B C", 0, true);
  ASSERT_EQ(queries_.size(), 2u);
  EXPECT_EQ(queries_[1].Wanted, "99  ABC");
  EXPECT_EQ(queries_[1].Entries.size(), 5u);
  EXPECT_EQ(queries_[1].Entries[3], "4\tDrewno\tC24");
  EXPECT_EQ(queries_[1].Selected, -1);
}

TEST_F(MaterialSearchTest, ASubstituteServesEveryLaterSearchForItsNumber) {
  answers_ = {0};
  TMaterial* chosen = Find(7, "St3SY", 1, false);
  ASSERT_EQ(chosen, At(1));
  ASSERT_EQ(MaterialSubstitutes().size(), 1u);
  EXPECT_EQ(MaterialSubstitutes()[0].Wanted, 7);
  EXPECT_EQ(MaterialSubstitutes()[0].Material, chosen);

  EXPECT_EQ(Find(7, "other", 2, false), chosen);
  EXPECT_EQ(Find(7, "", 0, true), chosen);
  EXPECT_EQ(queries_.size(), 1u);
  // A material that matches still comes first.
  Add(std::make_unique<TBetonMat>(), 7, 0, "B30");
  EXPECT_EQ(Find(7, "", 0, false), At(5));
  EXPECT_EQ(Find(7, "B25", 0, false), chosen);
}

TEST_F(MaterialSearchTest, PickerClosedWithoutChoiceIsShownAgain) {
  answers_ = {-1, 1, 0};  // one timber only: entry 1 is none either
  EXPECT_EQ(Find(7, "", 4, false), At(3));
  EXPECT_EQ(queries_.size(), 3u);
}

// With no material of the wanted kind there is nothing to choose: the search
// gives up at once instead of showing a picker that could never be left.
TEST_F(MaterialSearchTest, NoMaterialOfTheKindGivesNothing) {
  EXPECT_EQ(Find(7, "A-II 18G2-b", kRodzajStalZbr84, false), nullptr);
  EXPECT_TRUE(queries_.empty());
  EXPECT_TRUE(MaterialSubstitutes().empty());
  EXPECT_EQ(MaterialNotChosenText(7, "A-II 18G2-b"),
            "Nie odnaleziono materiału \"7  A-II 18G2-b\" i nie wybrano materiału zastępczego.\n"
            "Dane nie zostały wczytane.");
}

TEST_F(MaterialSearchTest, ACancelledChoiceIsAskedAgainNextTime) {
  answers_ = {std::nullopt, 0};
  EXPECT_EQ(Find(7, "", 1, false), nullptr);
  EXPECT_TRUE(MaterialSubstitutes().empty());
  EXPECT_EQ(Find(7, "", 1, false), At(1));
  EXPECT_EQ(queries_.size(), 2u);

  SetMaterialSubstitutePicker(nullptr);  // no dialog installed: nothing can be chosen
  EXPECT_EQ(Find(8, "x", 1, false), nullptr);
}

TEST_F(MaterialSearchTest, RemovingAMaterialForgetsItsSubstitutes) {
  answers_ = {0, 1};
  TMaterial* first = Find(7, "", 4, false);
  ASSERT_EQ(first, At(3));
  Find(17, "", 0, false);
  ASSERT_EQ(MaterialSubstitutes().size(), 2u);
  const std::unique_ptr<TMaterial> removed = MaterialList().Extract(3);
  EXPECT_EQ(removed.get(), first);
  ASSERT_EQ(MaterialSubstitutes().size(), 1u);
  EXPECT_EQ(MaterialSubstitutes()[0].Wanted, 17);
  EXPECT_EQ(MaterialList().Count(), 4);
  EXPECT_THROW(MaterialList().GetMaterial(4), std::out_of_range);
  EXPECT_THROW(MaterialList().GetMaterial(-1), std::out_of_range);
  EXPECT_EQ(MaterialList().IndexOf(first), -1);
}

}  // namespace
}  // namespace framecalc::sections::testing
