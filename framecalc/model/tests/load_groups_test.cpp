/*
 * Checks how load groups follow from the loads on the bars, which sets of groups may act together,
 * what factor a group gets and how sets turn into text or three-byte tags. Sets are bit masks; Set
 * and Letters translate between them and readable strings. The plain tests pass groups and
 * relations in directly, while the fixture's tests work on the global tables behind Model(). Those
 * tests often add loads with AddBarWithLoads, call NormalizeLoadGroups to build the group table,
 * change something and call it again to see what moved, stayed or went. Group positions count from
 * 1 in the tables but from 0 in the raw relation array.
 */
#include "framecalc/model/load_groups.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "framecalc/model/model_tables.h"

namespace framecalc::model {
namespace {

// Bits are ORed together, so order and repeats make no difference: "XA" gives the same set as
// "AX".
std::uint32_t Set(const std::string& letters) {
  std::uint32_t set = 0;
  for (char c : letters) set |= GroupLetterBit(c);
  return set;
}

// Walks from A to X, so the text is alphabetical whatever the set was built from. Bits outside
// those letters do not show here; a test that cares about them has to compare the mask itself.
std::string Letters(std::uint32_t set) {
  std::string text;
  for (char c = 'A'; c <= 'X'; ++c) {
    if (GroupSetHas(set, c)) text += c;
  }
  return text;
}

// The defaults describe a variable group of rank 1 with neutral factors, so a case spells out only
// what it depends on. Mind the order of the last three: GammaMax, GammaMin, then the long-term
// factor.
TGrupaObcRec Group(char letter, std::uint8_t kind = kGroupVariable, std::int32_t rank = 1, double gammaMax = 1.0,
                   double gammaMin = 1.0, double longTerm = 1.0) {
  TGrupaObcRec g;
  g.Letter = letter;
  g.Kind = kind;
  g.Rank = rank;
  g.GammaMax = gammaMax;
  g.GammaMin = gammaMin;
  g.LongTermFactor = longTerm;
  return g;
}

class LoadGroupsTest : public ::testing::Test {
 protected:
  // The tables are global to the process, so they are reset on both sides: before, so that earlier
  // tests do not count, and after, so that the loads and groups made here do not reach later ones.
  void SetUp() override { ResetModel(); }
  void TearDown() override { ResetModel(); }

  // A bar between two fresh nodes carrying one load of each letter.
  static int AddBarWithLoads(const std::string& letters) {
    TWezelRec a, b;
    b.X = 4;
    TPretRec bar;
    // AddNode returns the number of the new node, and the bar refers to its ends by number, so the
    // nodes have to exist first.
    bar.NodeA = AddNode(a);
    bar.NodeB = AddNode(b);
    bar.SectionA = bar.SectionB = 1;
    bar.Length = 4;
    bar.CosA = 1;
    const int n = AddBar(bar);
    // The loads go in as the string gives them, so "CA" puts C before A. Tests use this to show
    // that the group table does not take its order from the loads.
    for (char c : letters) {
      TObcPretaRec load;
      load.Group = c;
      Model().Bar(n).Loads.push_back(load);
    }
    // The bar number lets a test add or erase loads later on.
    return n;
  }

  // Reads the table in position order without sorting, so a group at the wrong place shows up,
  // which Letters would hide.
  static std::string TableLetters() {
    std::string text;
    for (int i = 1; i <= Model().GroupCount; ++i) text += Model().Group(i).Letter;
    return text;
  }
};

// ---------------------------------------------------------------- relations

struct RelationCase {
  // Several rows share one name, which is why a failure prints the set beside it.
  const char* what;
  std::vector<std::uint8_t> diagonal;  // of A, B, C
  std::uint8_t bc;                     // code above the diagonal between B and C
  const char* set;
  bool allowed;
};

// On the diagonal 1 demands the group, 0 forbids it and the other codes leave it optional. With
// {1, 4, 4} the set "B" is refused because A is missing, whatever the B-C code says.
TEST(IsCombinationAllowedTest, FollowsTheRelationTable) {
  const std::vector<TGrupaObcRec> groups{Group('A'), Group('B'), Group('C')};
  const std::vector<RelationCase> cases{
      {"B, C exclude", {1, 4, 4}, kRelationExclude, "AB", true},
      {"B, C exclude", {1, 4, 4}, kRelationExclude, "ABC", false},
      {"A always", {1, 4, 4}, kRelationExclude, "B", false},
      {"B, C exclude", {1, 4, 4}, kRelationExclude, "AC", true},
      {"B only with C", {1, 4, 4}, kRelationIOnlyWithJ, "AC", true},
      {"B only with C", {1, 4, 4}, kRelationIOnlyWithJ, "ABC", true},
      {"B only with C", {1, 4, 4}, kRelationIOnlyWithJ, "AB", false},
      {"C only with B", {1, 4, 4}, kRelationJOnlyWithI, "AC", false},
      {"C only with B", {1, 4, 4}, kRelationJOnlyWithI, "AB", true},
      {"together", {1, 4, 4}, kRelationTogether, "AB", false},
      {"together", {1, 4, 4}, kRelationTogether, "AC", false},
      {"together", {1, 4, 4}, kRelationTogether, "ABC", true},
      {"together", {1, 4, 4}, kRelationTogether, "A", true},
      {"no relation", {1, 4, 4}, kRelationNone, "AB", true},
      {"unknown code", {1, 4, 4}, 9, "AB", true},
      {"C never", {4, 4, 0}, kRelationNone, "AC", false},
      {"C never", {4, 4, 0}, kRelationNone, "", true},
      // The pair codes of a row count only while its group is optional.
      {"B never, B-C together unchecked", {4, 0, 4}, kRelationTogether, "C", true},
      {"B always, B-C exclude unchecked", {4, 1, 4}, kRelationExclude, "BC", true},
      {"B always", {4, 1, 4}, kRelationExclude, "C", false},
      // Codes 2 and 3 on the diagonal behave as optional.
      {"B diagonal 2", {4, 2, 4}, kRelationExclude, "BC", false},
  };
  for (const RelationCase& c : cases) {
    TRelationTable relations;
    // kRelationNone everywhere first, so that only the cells set below can forbid anything.
    relations.fill(kRelationNone);
    // The row length is kMaxGroups however few groups are in use, so the index must not be worked
    // out from the three groups here.
    for (std::size_t i = 0; i < 3; ++i) relations[i * kMaxGroups + i] = c.diagonal[i];
    // Counted from 0, row 1 is B and column 2 is C, the cell just above the diagonal.
    relations[1 * kMaxGroups + 2] = c.bc;
    EXPECT_EQ(IsCombinationAllowed(Set(c.set), groups, relations), c.allowed) << c.what << " {" << c.set << "}";
  }
}

// The diagonal holds kRelationNone, which leaves both groups optional, so the pair code of row B
// is looked at. It says nothing, and the exclude code sits in the mirror cell; treating the table
// as symmetric would refuse "BC".
TEST(IsCombinationAllowedTest, NeverReadsBelowTheDiagonal) {
  const std::vector<TGrupaObcRec> groups{Group('B'), Group('C')};
  TRelationTable relations;
  relations.fill(kRelationNone);
  relations[1 * kMaxGroups + 0] = kRelationExclude;  // C–B, lower triangle
  EXPECT_TRUE(IsCombinationAllowed(Set("BC"), groups, relations));
}

TEST(IsCombinationAllowedTest, GoesByTablePositionsNotLetters) {
  // Groups B and D at positions 1 and 2: the code at [1][2] relates them.
  const std::vector<TGrupaObcRec> groups{Group('B'), Group('D')};
  TRelationTable relations;
  relations.fill(kRelationNone);
  // Row 0, column 1 counted from 0, which the model tables address as Relation(1, 2). An index
  // made from the letters would look for D two columns after B and miss this code.
  relations[0 * kMaxGroups + 1] = kRelationExclude;
  EXPECT_FALSE(IsCombinationAllowed(Set("BD"), groups, relations));
  EXPECT_TRUE(IsCombinationAllowed(Set("B"), groups, relations));
}

TEST_F(LoadGroupsTest, CombinationAllowedOnTheModel) {
  TModelTables& m = Model();
  // With GroupCount 0 there is no row that could refuse the set, even though its letters have no
  // groups.
  EXPECT_TRUE(IsCombinationAllowed(Set("ABC")));  // no groups, no rules
  m.GroupCount = 2;
  m.Group(1) = Group('A');
  m.Group(2) = Group('B');
  m.Relation(1, 1) = kRelationAlways;
  m.Relation(1, 2) = kRelationExclude;  // row A is not checked: A is not optional
  m.Relation(2, 2) = kRelationNever;
  // A must be present and B absent, so only {A} passes: {A, B} fails on B, and the empty set fails
  // on A.
  EXPECT_TRUE(IsCombinationAllowed(Set("A")));
  EXPECT_FALSE(IsCombinationAllowed(Set("AB")));
  EXPECT_FALSE(IsCombinationAllowed(Set("")));
}

// ---------------------------------------------------------------- factors

struct FactorCase {
  const char* what;
  std::vector<TGrupaObcRec> groups;
  // Groups left out of this set must come out with factor 0.
  const char* active;
  // Counts only for permanent groups under design loads; a variable group listed here still takes
  // GammaMax.
  const char* minFactor;
  // False asks for characteristic values: the gammas and the 0.8 beside an accidental group drop
  // out, and an active group counts 1.0.
  bool designLoads;
  // Scales a variable group by its LongTermFactor on top of the rest, as in 1.5 * 0.9 * 0.5 =
  // 0.675 for a second-ranked group. In the characteristic case an accidental group falls to 0.
  bool longTermPart;
  // One value for each entry of groups, in the same order.
  std::vector<double> factors;
};

// The expected values are left as products to show where they come from. In the first case C and D
// both have rank 2, the second distinct rank, so both take 0.9: 1.4 * 0.9 = 1.26 and 1.3 * 0.9 =
// 1.17. D does not move on to a third place.
TEST(ComputeGroupFactorsTest, Table) {
  // Ranks 9, 3, 1, 7, 5, 3 hold the distinct values 1, 3, 5, 7, 9, which give 1.0, 0.9, 0.8, 0.7
  // and again 0.7, where the steps end. Ranks below 1 take no place: of 0, 2, 3 the rank 2 is
  // still first and keeps 1.0, and rank 3 gets 0.9.
  const std::vector<FactorCase> cases{
      {"ranks 1, 2, 2",
       {Group('A', kGroupPermanent, 1, 1.35, 1.0), Group('B', kGroupVariable, 1, 1.5),
        Group('C', kGroupVariable, 2, 1.4), Group('D', kGroupVariable, 2, 1.3)},
       "ABCD", "", true, false,
       {1.35, 1.5, 1.4 * 0.9, 1.3 * 0.9}},
      {"an accidental group makes every variable group 0.8",
       {Group('A', kGroupPermanent, 1, 1.35, 1.0), Group('B', kGroupVariable, 1, 1.5),
        Group('C', kGroupVariable, 2, 1.4), Group('D', kGroupVariable, 2, 1.3),
        Group('E', kGroupAccidental, 1, 1.1)},
       "ABCDE", "", true, false,
       {1.35, 1.5 * 0.8, 1.4 * 0.8, 1.3 * 0.8, 1.1}},
      {"an inactive accidental group changes nothing",
       {Group('B', kGroupVariable, 1, 1.5), Group('E', kGroupAccidental, 1, 1.1)},
       "B", "", true, false,
       {1.5, 0}},
      {"distinct ranks count, not their values",
       {Group('A', kGroupVariable, 9), Group('B', kGroupVariable, 3), Group('C', kGroupVariable, 1),
        Group('D', kGroupVariable, 7), Group('E', kGroupVariable, 5), Group('F', kGroupVariable, 3)},
       "ABCDEF", "", true, false,
       {0.7, 0.9, 1.0, 0.7, 0.8, 0.9}},
      {"ranks of inactive groups do not count",
       {Group('A', kGroupVariable, 1, 1.5), Group('B', kGroupVariable, 2, 1.5)},
       "B", "", true, false,
       {0, 1.5}},
      {"ranks count from 1: rank 0 takes no place and leads",
       {Group('A', kGroupVariable, 0), Group('B', kGroupVariable, 2), Group('C', kGroupVariable, 3)},
       "ABC", "", true, false,
       {1.0, 1.0, 0.9}},
      {"rank 0 beside rank 1",
       {Group('A', kGroupVariable, 0), Group('B', kGroupVariable, 1), Group('C', kGroupVariable, -2)},
       "ABC", "", true, false,
       {1.0, 1.0, 1.0}},
      {"lower factor only for permanent groups in MinFactorGroups",
       {Group('A', kGroupPermanent, 1, 1.35, 0.9), Group('B', kGroupPermanent, 1, 1.35, 0.9),
        Group('C', kGroupVariable, 1, 1.5, 0.5)},
       "ABC", "AC", true, false,
       {0.9, 1.35, 1.5}},
      {"characteristic loads",
       {Group('A', kGroupPermanent, 1, 1.35, 0.9), Group('B', kGroupVariable, 2, 1.5, 1.0, 0.4),
        Group('C', kGroupAccidental, 1, 1.2)},
       "ABC", "A", false, false,
       {1.0, 1.0, 1.0}},
      {"characteristic long-term part",
       {Group('A', kGroupPermanent, 1, 1.35, 0.9), Group('B', kGroupVariable, 2, 1.5, 1.0, 0.4),
        Group('C', kGroupAccidental, 1, 1.2)},
       "ABC", "A", false, true,
       {1.0, 0.4, 0}},
      {"design long-term part",
       {Group('A', kGroupPermanent, 1, 1.35, 0.9), Group('B', kGroupVariable, 1, 1.5, 1.0, 0.4),
        Group('C', kGroupVariable, 2, 1.5, 1.0, 0.5)},
       "ABC", "", true, true,
       {1.35, 1.5 * 0.4, 1.5 * 0.9 * 0.5}},
      {"nothing active", {Group('A', kGroupPermanent), Group('B')}, "", "", true, false, {0, 0}},
  };
  for (const FactorCase& c : cases) {
    // Copied because the factors are written into the groups and the cases are const.
    std::vector<TGrupaObcRec> groups = c.groups;
    // A group that was skipped would keep 99 and fail, even where 0 is expected.
    for (TGrupaObcRec& g : groups) g.Factor = 99;  // every group is written
    ComputeGroupFactors(groups, Set(c.active), Set(c.minFactor), c.designLoads, c.longTermPart);
    for (std::size_t i = 0; i < groups.size(); ++i) {
      // Compared with a tolerance, since a product of three factors can round differently
      // depending on the order of multiplication.
      EXPECT_NEAR(groups[i].Factor, c.factors[i], 1e-12) << c.what << ", group " << groups[i].Letter;
    }
  }
}

TEST_F(LoadGroupsTest, FactorsOnTheModelFollowItsSetsAndOptions) {
  TModelTables& m = Model();
  m.GroupCount = 2;
  m.Group(1) = Group('A', kGroupPermanent, 1, 1.35, 0.9);
  m.Group(2) = Group('B', kGroupVariable, 1, 1.5, 1.0, 0.3);
  m.Group(3).Factor = 7;  // past GroupCount: not a group
  m.ActiveGroups = Set("AB");
  m.MinFactorGroups = Set("A");
  // The form without arguments takes the sets and both options from the model. DesignLoads is on
  // by default, so A, listed in MinFactorGroups, gets its GammaMin 0.9 and B its GammaMax 1.5.
  ComputeGroupFactors();
  EXPECT_DOUBLE_EQ(m.Group(1).Factor, 0.9);
  EXPECT_DOUBLE_EQ(m.Group(2).Factor, 1.5);
  EXPECT_DOUBLE_EQ(m.Group(3).Factor, 7);
  // With characteristic long-term values A goes back to 1.0 although it is still in
  // MinFactorGroups, and B is left with its LongTermFactor 0.3.
  m.DesignLoads = 0;
  m.LongTermPart = 1;
  ComputeGroupFactors();
  EXPECT_DOUBLE_EQ(m.Group(1).Factor, 1.0);
  EXPECT_DOUBLE_EQ(m.Group(2).Factor, 0.3);
}

// ---------------------------------------------------------------- the table follows the loads

TEST_F(LoadGroupsTest, GroupsAppearForTheLettersOfTheLoadsInAlphabeticalOrder) {
  // The loads come as C, A, B, C, so both the order and the repeated letter have to be sorted out
  // to reach A, B, C.
  TModelTables& m = Model();
  AddBarWithLoads("CA");
  AddBarWithLoads("BC");
  // Switched on before the call because NormalizeLoadGroups also computes the factors, and an
  // inactive group would get 0 instead of the 1.0 expected below.
  m.ActiveGroups = Set("ABC");
  NormalizeLoadGroups();
  EXPECT_EQ(TableLetters(), "ABC");
  EXPECT_EQ(Letters(m.UsedGroups), "ABC");
  for (int i = 1; i <= 3; ++i) {
    const TGrupaObcRec& g = m.Group(i);
    EXPECT_EQ(g.Name, "");
    EXPECT_EQ(g.Kind, kGroupVariable);
    EXPECT_EQ(g.Rank, 1);
    EXPECT_DOUBLE_EQ(g.LongTermFactor, 1.0);
    EXPECT_DOUBLE_EQ(g.GammaMax, 1.0);
    EXPECT_DOUBLE_EQ(g.GammaMin, 1.0);
    EXPECT_DOUBLE_EQ(g.Factor, 1.0);  // three leading variable groups of rank 1
    for (int j = 1; j <= 3; ++j) EXPECT_EQ(m.Relation(i, j), kRelationNone) << i << "," << j;
  }
}

TEST_F(LoadGroupsTest, RemovingAGroupMovesTheLaterOnesUpWithTheirRelations) {
  TModelTables& m = Model();
  AddBarWithLoads("AC");
  // B gets a bar of its own, so that erasing one load takes away the last trace of the letter.
  const int barB = AddBarWithLoads("B");
  AddBarWithLoads("D");
  NormalizeLoadGroups();
  // The relations below are addressed by position and would belong to other groups if this order
  // did not hold, hence ASSERT.
  ASSERT_EQ(TableLetters(), "ABCD");
  // Distinct codes so that every moved byte shows where it came from.
  m.Relation(1, 1) = kRelationAlways;
  m.Relation(1, 2) = kRelationExclude;
  m.Relation(1, 3) = kRelationIOnlyWithJ;
  m.Relation(1, 4) = kRelationTogether;
  m.Relation(2, 2) = kRelationNever;
  m.Relation(2, 3) = kRelationTogether;
  m.Relation(2, 4) = kRelationJOnlyWithI;
  m.Relation(3, 3) = kRelationAlways;
  m.Relation(3, 4) = kRelationJOnlyWithI;
  m.Relation(4, 4) = kRelationNever;
  m.Relation(4, 1) = 2;  // below the diagonal, moves all the same
  m.Group(3).Name = "wiatr";
  // B and C are both made permanent with a GammaMax of 1.2 against a GammaMin of 1.0. Otherwise
  // the second call would drop them from MinFactorGroups for their kind or factors, and B's
  // removal would prove nothing.
  m.Group(3).Kind = kGroupPermanent;
  m.Group(3).GammaMax = 1.2;
  m.Group(2).Kind = kGroupPermanent;
  m.Group(2).GammaMax = 1.2;
  m.ActiveGroups = Set("ABCD");
  m.MinFactorGroups = Set("BC");

  // Only the load goes. The bar stays in the table without loads, and BarCount does not change.
  m.Bar(barB).Loads.erase(m.Bar(barB).Loads.begin());
  NormalizeLoadGroups();

  EXPECT_EQ(TableLetters(), "ACD");
  EXPECT_EQ(m.Group(2).Name, "wiatr");
  EXPECT_EQ(m.Group(2).Kind, kGroupPermanent);
  // The old row 2 and column 2 fall out. Old (1, 3) becomes (1, 2), old (3, 4) becomes (2, 3) and
  // the 2 at old (4, 1) lands at (3, 1). The plain 4s are cells that were not set and hold
  // kRelationNone.
  const std::vector<std::vector<std::uint8_t>> expected{
      {kRelationAlways, kRelationIOnlyWithJ, kRelationTogether},
      {4, kRelationAlways, kRelationJOnlyWithI},
      {2, 4, kRelationNever},
  };
  for (int i = 1; i <= 3; ++i) {
    for (int j = 1; j <= 3; ++j) EXPECT_EQ(m.Relation(i, j), expected[i - 1][j - 1]) << i << "," << j;
  }
  // The position D left must be blank across the whole width of the table, or a group added there
  // later would pick up D's old relations.
  for (int k = 1; k <= kMaxGroups; ++k) {
    EXPECT_EQ(m.Relation(4, k), kRelationNone) << k;
    EXPECT_EQ(m.Relation(k, 4), kRelationNone) << k;
  }
  EXPECT_EQ(Letters(m.UsedGroups), "ACD");
  EXPECT_EQ(Letters(m.ActiveGroups), "ACD");
  EXPECT_EQ(Letters(m.MinFactorGroups), "C");
  EXPECT_DOUBLE_EQ(m.Group(2).Factor, 1.0);  // C takes GammaMin
}

// D sorts between C and E, so E moves from position 2 to 3 and takes its name, factors and
// relations along: (1, 2) becomes (1, 3) and (2, 2) becomes (3, 3).
TEST_F(LoadGroupsTest, AFirstLoadOfAGroupInsertsItAtItsPlace) {
  TModelTables& m = Model();
  AddBarWithLoads("EC");
  NormalizeLoadGroups();
  ASSERT_EQ(TableLetters(), "CE");
  m.Relation(1, 1) = kRelationAlways;
  m.Relation(1, 2) = kRelationExclude;
  m.Relation(2, 2) = kRelationNever;
  m.Group(2).GammaMax = 1.5;
  m.Group(2).Name = "śnieg";
  m.ActiveGroups = Set("CE");

  AddBarWithLoads("D");
  // The new letter is switched on by hand, so that its factor comes out as 1.0 and not as the 0 of
  // an inactive group.
  m.ActiveGroups |= Set("D");
  NormalizeLoadGroups();

  EXPECT_EQ(TableLetters(), "CDE");
  EXPECT_EQ(m.Group(3).Name, "śnieg");
  EXPECT_EQ(m.Group(2).Name, "");
  EXPECT_EQ(m.Relation(1, 1), kRelationAlways);
  EXPECT_EQ(m.Relation(1, 3), kRelationExclude);
  EXPECT_EQ(m.Relation(3, 3), kRelationNever);
  // Row and column 2 belonged to E until the move, so they have to be blanked for D.
  for (int k = 1; k <= 3; ++k) {
    EXPECT_EQ(m.Relation(2, k), kRelationNone) << k;
    EXPECT_EQ(m.Relation(k, 2), kRelationNone) << k;
  }
  EXPECT_DOUBLE_EQ(m.Group(2).GammaMax, 1.0);
  EXPECT_DOUBLE_EQ(m.Group(2).GammaMin, 1.0);
  EXPECT_DOUBLE_EQ(m.Group(2).Factor, 1.0);
  // The 1.5 went along with E. All three groups are of rank 1, so nothing reduces it.
  EXPECT_DOUBLE_EQ(m.Group(3).Factor, 1.5);
}

TEST_F(LoadGroupsTest, LettersOutsideTheCountsOrTheAlphabetMakeNoGroups) {
  TModelTables& m = Model();
  const int bar = AddBarWithLoads("A");
  TObcPretaRec y;
  // Y comes after X, the last letter that can name a group, so this load must not create one
  // although its bar counts.
  y.Group = 'Y';
  m.Bar(bar).Loads.push_back(y);
  TObcPretaRec beyond;
  beyond.Group = 'F';
  m.Bar(bar + 1).Loads.push_back(beyond);  // a record past BarCount
  // F is backed only by the load above BarCount, and the two extra bits stand for no group, so the
  // call has to take all three out of the set.
  m.ActiveGroups = Set("AF") | 1u | (1u << 25);
  NormalizeLoadGroups();
  EXPECT_EQ(TableLetters(), "A");
  // Compared as masks, because Letters would not show a stray bit left behind.
  EXPECT_EQ(m.UsedGroups, Set("A"));
  EXPECT_EQ(m.ActiveGroups, Set("A"));
}

TEST_F(LoadGroupsTest, MinFactorGroupsKeepOnlyPermanentGroupsWithTwoFactors) {
  TModelTables& m = Model();
  AddBarWithLoads("ABCD");
  // The first call makes the four positions that are then overwritten; the second one judges the
  // new kinds and factors.
  NormalizeLoadGroups();
  m.Group(1) = Group('A', kGroupPermanent, 1, 1.35, 0.9);
  m.Group(2) = Group('B', kGroupPermanent, 1, 1.35, 1.35 - 5e-6);
  m.Group(3) = Group('C', kGroupVariable, 1, 1.5, 0.9);
  m.Group(4) = Group('D', kGroupPermanent, 1, 1.2, 1.0);
  m.ActiveGroups = Set("ABCD");
  // A stays because 1.35 and 0.9 differ. B goes because its two factors are only 5e-6 apart, and C
  // because it is variable. D qualifies but is not listed, and the call does not add it, so it
  // keeps the upper factor 1.2.
  m.MinFactorGroups = Set("ABC");
  NormalizeLoadGroups();
  EXPECT_EQ(Letters(m.MinFactorGroups), "A");
  EXPECT_DOUBLE_EQ(m.Group(1).Factor, 0.9);
  EXPECT_DOUBLE_EQ(m.Group(4).Factor, 1.2);
}

// Criterion 0 is rewritten to list the new letters only while its Always text is empty, its
// Optional text is empty or equal to the old letters, and no other criterion is filled. In the
// other cases its text stays as it was.
TEST_F(LoadGroupsTest, DefaultCriteriaFollowTheGroups) {
  struct Case {
    const char* what;
    LogKombRec first;
    // Puts a text into criterion 8, which is enough to keep criterion 0 from being rewritten.
    bool otherCriterion;
    const char* expected;
  };
  const std::vector<Case> cases{
      {"empty", {"", ""}, false, "A+B+C"},
      {"the old letters", {"", "A+B"}, false, "A+B+C"},
      {"other letters", {"", "A"}, false, "A"},
      {"an always text", {"A", "A+B"}, false, "A+B"},
      {"a second criterion", {"", "A+B"}, true, "A+B"},
  };
  for (const Case& c : cases) {
    // The fixture resets once per test and not once per case, so the groups of the case before
    // would still be there.
    ResetModel();
    TModelTables& m = Model();
    const int bar = AddBarWithLoads("AB");
    NormalizeLoadGroups();
    // Emptied after the first call, since normalizing can itself fill criterion 0 with "A+B". Each
    // case then starts from its own text.
    m.CombinationCriteria = {};
    m.CombinationCriteria[0] = c.first;
    if (c.otherCriterion) m.CombinationCriteria[8].Always = "A";
    TObcPretaRec load;
    // C is the letter that makes the old list "A+B" differ from the new one, "A+B+C".
    load.Group = 'C';
    m.Bar(bar).Loads.push_back(load);
    NormalizeLoadGroups();
    EXPECT_EQ(m.CombinationCriteria[0].Optional, c.expected) << c.what;
  }
}

TEST_F(LoadGroupsTest, SettlementsStayOnlyWhileASupportHasOne) {
  TModelTables& m = Model();
  AddBarWithLoads("A");
  m.Node(1).Support = std::make_shared<TPodporaRec>();
  m.Node(2).Support = std::make_shared<TPodporaRec>();
  // Only one of the two supports has a settlement, which is enough to keep the option on. Once
  // that flag is cleared too, the next call switches the option off.
  m.Node(2).Support->HasSettlement = 1;
  m.Settlements = 1;
  NormalizeLoadGroups();
  EXPECT_EQ(m.Settlements, 1);
  m.Node(2).Support->HasSettlement = 0;
  NormalizeLoadGroups();
  EXPECT_EQ(m.Settlements, 0);
}

// ---------------------------------------------------------------- texts

TEST_F(LoadGroupsTest, GroupLetters) {
  // The letters are joined by plus signs in table order, so the loads B, X, A give "A+B+X", and an
  // empty table gives no text.
  EXPECT_EQ(GroupLettersText(), "");
  AddBarWithLoads("BXA");
  NormalizeLoadGroups();
  EXPECT_EQ(GroupLettersText(), "A+B+X");
}

// A lower-case letter marks a group taken with its lower factor. The space comes after O, the
// fifteenth letter, so sixteen letters make a text of seventeen characters. The table holds no
// groups here, so the text comes from the sets alone.
TEST_F(LoadGroupsTest, ActiveGroupsTextBreaksAfterTheFifteenthLetter) {
  TModelTables& m = Model();
  m.ActiveGroups = Set("ABCDEFGHIJKLMNOP");
  m.MinFactorGroups = Set("BP");
  EXPECT_EQ(ActiveGroupsText(), "AbCDEFGHIJKLMNO p");
  // Lower factors belong to design loads, so without them B and P are written as capitals although
  // MinFactorGroups still lists them.
  m.DesignLoads = 0;
  EXPECT_EQ(ActiveGroupsText(), "ABCDEFGHIJKLMNO P");
  m.ActiveGroups = Set("XA");
  EXPECT_EQ(ActiveGroupsText(), "AX");
  m.ActiveGroups = 0;
  EXPECT_EQ(ActiveGroupsText(), "");
}

// A to W keep the bit of their place in the alphabet, and X, the 24th, wraps round to bit 0 so
// that three bytes are enough. A and X give 0x02 | 0x01 = 0x03. H is bit 8, the lowest of the
// second byte; P and W are bits 16 and 23, so the third byte is 0x01 | 0x80 = 0x81.
TEST(GroupTagTest, XTravelsInBitZero) {
  EXPECT_EQ(GroupSetToTag(Set("AX")), (GroupTag{0x03, 0x00, 0x00}));
  EXPECT_EQ(GroupSetToTag(Set("HPW")), (GroupTag{0x00, 0x01, 0x81}));
  // Masked to the letters, so the test does not depend on what the conversion leaves in other
  // bits.
  EXPECT_EQ(TagToGroupSet(GroupTag{0x03, 0x00, 0x00}) & Set("ABCDEFGHIJKLMNOPQRSTUVWX"), Set("AX"));
  for (const char* letters : {"", "A", "X", "AX", "ABCDEFGHIJKLMNOPQRSTUVWX", "BW"}) {
    const std::uint32_t back = TagToGroupSet(GroupSetToTag(Set(letters)));
    EXPECT_EQ(Letters(back), letters);
  }
}

TEST_F(LoadGroupsTest, CombinationTextLeavesTheFactorsOfThatCombination) {
  TModelTables& m = Model();
  AddBarWithLoads("ABX");
  NormalizeLoadGroups();
  m.Group(1) = Group('A', kGroupPermanent, 1, 1.35, 0.9);
  m.Group(2) = Group('B', kGroupVariable, 1, 1.5);
  m.Group(3) = Group('X', kGroupVariable, 2, 1.5);
  // Differs from the combination asked for below, so that a set not put back after the call would
  // show.
  m.ActiveGroups = Set("B");
  m.MinFactorGroups = 0;

  const GroupTag groups{0x03, 0x00, 0x00};  // A and, in bit 0, X
  const GroupTag lower{0x02, 0x00, 0x00};   // A
  // The tag of the lower factors comes first, the tag of the groups second. The call works out the
  // factors for this combination and leaves them in the table, but ActiveGroups and
  // MinFactorGroups are as before afterwards.
  EXPECT_EQ(CombinationText(lower, groups), "aX");
  EXPECT_DOUBLE_EQ(m.Group(1).Factor, 0.9);
  // B is active in the model but not in this combination, so its factor is 0.
  EXPECT_DOUBLE_EQ(m.Group(2).Factor, 0);
  EXPECT_DOUBLE_EQ(m.Group(3).Factor, 1.5);  // the only active variable group leads
  EXPECT_EQ(m.ActiveGroups, Set("B"));
  EXPECT_EQ(m.MinFactorGroups, 0u);

  m.DesignLoads = 0;
  EXPECT_EQ(CombinationText(lower, groups), "AX");
  EXPECT_EQ(CombinationText(GroupTag{}, GroupTag{}), "");
}

}  // namespace
}  // namespace framecalc::model
