/*
 * Runs the combination generator with the evaluator replaced by a recorder, so the tests see which
 * sets of load groups are tried, in what order and with which groups at their lower factor. The
 * fixture puts one beam in the shared model, gives each letter a group and a load, and installs a
 * host that keeps progress texts and posted change flags. The table-driven run tests call Restart,
 * clear the recorded sets and build the frame before the groups, since the loads need bar 1. The
 * parsing functions are checked on texts alone.
 */
#include "framecalc/analysis/combinations.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framecalc/analysis/solver_state.h"
#include "framecalc/analysis/tests/solver_fixture.h"
#include "framecalc/kernel/model_change_flags.h"
#include "framecalc/model/load_groups.h"
#include "framecalc/model/model_tables.h"
#include "framecalc/sections/material.h"
#include "framecalc/sections/testing/plate_section.h"
#include "platform/core/resources.h"

namespace framecalc::analysis {
namespace {

using model::GroupLetterBit;
using model::Model;

// The texts of the combination run; added here while the program's table
// lacks them.
template <typename Texts>
void AddCombinationTexts(const Texts& texts) {
  for (const auto& [id, text] : texts) {
    if (platform::ResourceSet::Program().String(static_cast<std::uint16_t>(id))) continue;
    platform::ResourceSet::Program().AddScript("combination-test-" + std::to_string(id),
                                               "STRINGTABLE\nBEGIN\n  " + std::to_string(id) + ", \"" + text +
                                                   "\"\nEND\n");
  }
}

using testing_support::LetterSet;

// The progress object this host hands out writes each item text back into the host's own list, so
// the texts stay readable once the run has let go of that object. It holds a reference, so the
// host must outlive it.
class CombinationRunHost : public TAnalysisHost {
 public:
  struct Progress : TStanOblicz {
    explicit Progress(CombinationRunHost& h) : host(h) {}
    void SetItemText(int id, const std::string& text) override { host.items.push_back({id, text}); }
    CombinationRunHost& host;
  };
  std::unique_ptr<TStanOblicz> CreateProgress(const std::string& name) override {
    templates.push_back(name);
    return std::make_unique<Progress>(*this);
  }
  void PostModelChanged(std::uint32_t, std::uint32_t l) override { posted.push_back(l); }
  std::vector<std::string> templates;
  std::vector<std::pair<int, std::string>> items;
  std::vector<std::uint32_t> posted;
};

// A candidate as the evaluator saw it: its groups and those at their lower
// factor.
struct Candidate {
  std::uint32_t Active;
  std::uint32_t Minimum;
  // An EXPECT_EQ on two candidate lists therefore checks order and repeats as well as members.
  bool operator==(const Candidate&) const = default;
};

class Combinations : public testing_support::SolverFrame {
 protected:
  static void SetUpTestSuite() {
    SolverFrame::SetUpTestSuite();
    const std::pair<int, const char*> texts[] = {
        {273, "Zła specyfikacja kombinacji. "}, {278, "Przerwać kombinacje ?"}, {280, "KOMBINATORYKA"}};
    AddCombinationTexts(texts);
  }
  void SetUp() override {
    SolverFrame::SetUp();
    sections::ResetMaterialState();
    oldHost_ = SetAnalysisHost(&host_);
    // Returning true lets the run go on to the next candidate. The sets are recorded before the
    // hook runs, so the list already holds the current candidate when a hook raises the stop flag.
    // The lambda captures this, which is why TearDown has to put the old evaluator back.
    oldEvaluator_ = SetCombinationEvaluator([this] {
      seen_.push_back({Model().ActiveGroups, Model().MinFactorGroups});
      if (onEvaluate_) onEvaluate_();
      return true;
    });
    Frame();
  }
  // A beam on two supports; Groups() puts a load of every group on it.
  void Frame() {
    sections::testing::AddSteelPlateSection(200, 100);
    const int a = Node(0, 0), b = Node(6, 0);
    Bar(a, b);
    Support(a, model::kSupportPin);
    Support(b, model::kSupportRoller);
  }
  void TearDown() override {
    SetCombinationEvaluator(std::move(oldEvaluator_));
    SetAnalysisHost(oldHost_);
    SolverFrame::TearDown();
    sections::ResetMaterialState();
  }
  // Groups with the given letters (variable, factors 1, relations "none").
  void Groups(const std::string& letters) {
    // Positions follow the string: "ABC" puts A at 1, B at 2 and C at 3, and Permanent and
    // Relation index by these positions.
    model::TModelTables& m = Model();
    m.GroupCount = static_cast<std::uint8_t>(letters.size());
    for (std::size_t i = 0; i < letters.size(); ++i) {
      model::TGrupaObcRec& g = m.Group(static_cast<int>(i) + 1);
      g = model::TGrupaObcRec{};
      g.Letter = letters[i];
      Load(1, model::kLoadForce, 1.0 + static_cast<double>(i) * 0.5, 0, 1).Group = letters[i];
    }
    for (int i = 1; i <= model::kMaxGroups; ++i)
      for (int j = 1; j <= model::kMaxGroups; ++j) m.Relation(i, j) = model::kRelationNone;
    m.UsedGroups = LetterSet(letters);
    m.ActiveGroups = m.UsedGroups;
  }
  void Criterion(int n, const std::string& always, const std::string& optional) {
    Model().CombinationCriteria[static_cast<std::size_t>(n - 1)] = {always, optional};
  }
  // Works on the group at a 1-based position. Two differing factors give it a second, lower-factor
  // candidate once DesignLoads is set.
  void Permanent(int position, double gammaMax, double gammaMin) {
    model::TGrupaObcRec& g = Model().Group(position);
    g.Kind = model::kGroupPermanent;
    g.GammaMax = gammaMax;
    g.GammaMin = gammaMin;
  }
  bool ShownBadCriterion() const {
    for (const auto& b : shown_)
      if (b.Caption == "KOMBINATORYKA" && b.Text == "Zła specyfikacja kombinacji. ") return true;
    return false;
  }

  CombinationRunHost host_;
  TAnalysisHost* oldHost_ = nullptr;
  TCombinationEvaluator oldEvaluator_;
  std::vector<Candidate> seen_;
  std::function<void()> onEvaluate_;
};

TEST(CriterionText, TheRunsParserIsTheOneSyntaxRule) {
  const std::uint32_t used = LetterSet("ABCDEFG");
  const struct {
    const char* text;
    bool ok;
  } cases[] = {
      {"", true},          {"   ", true},       {"A", true},        {"A+B/C", true},      {"A + B / C", true},
      {"D+E/F/G ", true},  {"A+", true},        // the run's term loop ends with the text
      {"A/", false},       {"+A", false},       {"A++B", false},    {"A//B", false},      {"2*A", false},
      {"2 * A", false},    {"AB", false},       {"A,B", false},     {"A.B", false},       {"H", false},
      {"a", false},        {"*A", false},
  };
  for (const auto& c : cases) EXPECT_EQ(CheckCriterionText(c.text, used), c.ok) << '"' << c.text << '"';
  // The run reads 100 characters: a longer text is refused rather than cut.
  std::string longText = "A";
  while (longText.size() < 99) longText += "+A";
  // The text grows from 1 character in steps of 2 and stops at exactly 99, so substr keeps all of
  // it: 50 letters and 49 plus signs. Adding "+B" makes 101.
  EXPECT_TRUE(CheckCriterionText(longText.substr(0, 99), used));
  EXPECT_FALSE(CheckCriterionText(longText + "+B", used));
}

// Alternatives multiply over the terms: A/B+C/D gives 2 * 2 = 4 and D+E/F/G gives 1 * 3 = 3. A
// blank text has no terms but still counts as one alternative, the choice of nothing.
TEST(CriterionText, NormalisationAndCounts) {
  EXPECT_EQ(NormaliseCriterionText(" A + B , C "), "A+B.C");
  const struct {
    const char* text;
    std::int32_t alternatives;
    int terms;
  } cases[] = {{"", 1, 0}, {"  ", 1, 0}, {"A", 1, 1}, {"A+B/C", 2, 2}, {"D+E/F/G", 3, 2}, {"A/B+C/D", 4, 2}};
  for (const auto& c : cases) {
    EXPECT_EQ(CountAlternatives(c.text), c.alternatives) << c.text;
    EXPECT_EQ(CountTerms(c.text), c.terms) << c.text;
  }
}

// An optional term may also be left out, so it counts one more than its alternatives: A+B+C gives
// 2 * 2 * 2 = 8, and A with B/C optional gives 1 * 3 = 3. The permanent A with two factors doubles
// this to 6, but not before DesignLoads is set.
TEST_F(Combinations, EstimateCountsLowerFactorGroupsOnlyWithDesignLoads) {
  Groups("ABC");
  EXPECT_EQ(EstimateCombinations({"", "A+B+C"}), 8);
  EXPECT_EQ(EstimateCombinations({"A", "B/C"}), 3);
  Permanent(1, 1.1, 0.9);
  EXPECT_EQ(EstimateCombinations({"A", "B/C"}), 3);
  Model().DesignLoads = 1;
  EXPECT_EQ(EstimateCombinations({"A", "B/C"}), 6);
  // All 24 letters optional: far above any run, shown saturated.
  std::string all = "A";
  // A has 2 choices and each of the 23 terms from B/B to X/X has 3; 2 * 3^23 is about 1.9e11, past
  // the 32-bit limit of about 2.1e9.
  for (char c = 'B'; c <= 'X'; ++c) all += std::string("+") + c + "/" + c;
  EXPECT_EQ(EstimateCombinations({"", all}), std::numeric_limits<std::int32_t>::max());
}

// With empty criteria the run fills in the first one itself, each group optional. The 8 subsets
// come by size and then by letter, the empty one included.
TEST_F(Combinations, NoCriteriaTakeEveryGroupOptionally) {
  Groups("ABC");
  ASSERT_TRUE(RunCombinations(model::Model())) << (shown_.empty() ? "" : shown_[0].Text);
  EXPECT_EQ(Model().CombinationCriteria[0].Optional, "A+B+C");
  const std::vector<Candidate> want = {{0, 0},         {LetterSet("A"), 0},  {LetterSet("B"), 0},  {LetterSet("C"), 0},
                                       {LetterSet("AB"), 0}, {LetterSet("AC"), 0}, {LetterSet("BC"), 0}, {LetterSet("ABC"), 0}};
  EXPECT_EQ(seen_, want);
  ASSERT_FALSE(host_.items.empty());
  EXPECT_EQ(host_.items.front(), (std::pair<int, std::string>{kProgressTotal, "/ (8)"}));
  EXPECT_EQ(host_.templates, std::vector<std::string>{"Komb_I"});
  EXPECT_EQ(host_.posted.back(), kernel::kChangeCombinationsEnded);
  EXPECT_EQ(Model().CombinationResultsValid, 1);
  // The user's sets come back after a complete run.
  EXPECT_EQ(Model().ActiveGroups, LetterSet("ABC"));
}

TEST_F(Combinations, CandidateOrderOfTheCriteriaCases) {
  struct Case {
    const char* always;
    const char* optional;
    bool permanentA;
    bool permanentB;
    std::vector<Candidate> want;
  };
  // The order is part of what is checked. B/C takes one letter at a time, so B and C do not meet
  // in one candidate; A/B+C as the always part gives AC and BC and no empty set. With a permanent
  // group the upper-factor subsets come first, the lower-factor ones after them.
  const Case cases[] = {
      {"A", "B/C", false, false, {{LetterSet("A"), 0}, {LetterSet("AB"), 0}, {LetterSet("AC"), 0}}},
      // A permanent with two factors: {A} at the upper, then at the lower factor.
      {"A", "", true, false, {{LetterSet("A"), 0}, {LetterSet("A"), LetterSet("A")}}},
      // B's lower-factor branch skips the subsets without B.
      {"",
       "B+C",
       false,
       true,
       {{0, 0}, {LetterSet("B"), 0}, {LetterSet("C"), 0}, {LetterSet("BC"), 0}, {LetterSet("B"), LetterSet("B")}, {LetterSet("BC"), LetterSet("B")}}},
      {"A/B+C", "", false, false, {{LetterSet("AC"), 0}, {LetterSet("BC"), 0}}},
  };
  for (const Case& c : cases) {
    Restart();
    seen_.clear();
    Frame();
    Groups("ABC");
    Model().DesignLoads = 1;
    if (c.permanentA) Permanent(1, 1.1, 0.9);
    if (c.permanentB) Permanent(2, 1.2, 1.0);
    Criterion(1, c.always, c.optional);
    ASSERT_TRUE(RunCombinations(model::Model())) << c.always << " | " << c.optional;
    EXPECT_EQ(seen_, c.want) << c.always << " | " << c.optional;
  }
}

TEST_F(Combinations, WrongCriteriaStopBeforeAnySolution) {
  struct Case {
    const char* always;
    const char* optional;
  };
  const Case cases[] = {{"A,B", ""}, {"AB", ""}, {"A+D", ""}, {"", "2*A"}, {"A+B", "B"}, {"", "A/"}};
  for (const Case& c : cases) {
    Restart();
    seen_.clear();
    Frame();
    Groups("ABC");
    Criterion(1, c.always, c.optional);
    // The user's sets: no candidate was tried, so they come back whole.
    Model().ActiveGroups = LetterSet("AC");
    // AC with C at its lower factor differs from what Groups leaves behind, so a run that touched
    // the sets before refusing the criterion would be noticed.
    Model().MinFactorGroups = LetterSet("C");
    EXPECT_FALSE(RunCombinations(model::Model())) << c.always << " | " << c.optional;
    EXPECT_TRUE(ShownBadCriterion()) << c.always << " | " << c.optional;
    EXPECT_EQ(host_.posted.back(), kernel::kChangeAnalysisFailed);
    EXPECT_EQ(Model().CombinationResultsValid, 0);
    EXPECT_EQ(Model().ActiveGroups, LetterSet("AC")) << c.always << " | " << c.optional;
    EXPECT_EQ(Model().MinFactorGroups, LetterSet("C")) << c.always << " | " << c.optional;
  }
  // A group that must always act but is missing from a criterion.
  Restart();
  seen_.clear();
  Frame();
  Groups("ABC");
  // A diagonal entry concerns the group itself: C must act in every combination. The criterion
  // names just A and B, so the run refuses it before the first candidate.
  Model().Relation(3, 3) = model::kRelationAlways;
  Criterion(1, "A", "B");
  EXPECT_FALSE(RunCombinations(model::Model()));
  EXPECT_TRUE(ShownBadCriterion());
  EXPECT_TRUE(seen_.empty());
}

TEST_F(Combinations, AnAlwaysPartTheRelationsRefuseIsAnError) {
  Groups("AB");
  Model().Relation(1, 1) = Model().Relation(2, 2) = model::kRelationNone;
  // With B optional, the excluded pair is dropped and {A} remains. With A+B in the always part no
  // candidate would be left, and the run reports the criterion instead of ending with nothing.
  Model().Relation(1, 2) = model::kRelationExclude;
  Criterion(1, "A", "B");  // {A,B} is only skipped: optional
  ASSERT_TRUE(RunCombinations(model::Model()));
  EXPECT_EQ(seen_, (std::vector<Candidate>{{LetterSet("A"), 0}}));
  Criterion(1, "A+B", "");
  seen_.clear();
  EXPECT_FALSE(RunCombinations(model::Model()));
  EXPECT_TRUE(ShownBadCriterion());
  EXPECT_TRUE(seen_.empty());
}

TEST_F(Combinations, AStopRequestIsConfirmedOrWithdrawn) {
  Groups("ABC");
  // Raises the stop flag during each evaluation. Answered No, all 8 candidates are still tried;
  // answered Yes, the run ends after the first, which has been evaluated by then.
  onEvaluate_ = [] { SolverState().PrzerwanieObliczen = true; };
  answer_ = kernel::kIdNo;
  ASSERT_TRUE(RunCombinations(model::Model()));
  EXPECT_EQ(seen_.size(), 8u);

  seen_.clear();
  shown_.clear();
  answer_ = kernel::kIdYes;
  EXPECT_FALSE(RunCombinations(model::Model()));
  EXPECT_EQ(seen_.size(), 1u);
  ASSERT_FALSE(shown_.empty());
  EXPECT_EQ(shown_.back().Text, "Przerwać kombinacje ?");
  EXPECT_EQ(host_.posted.back(), kernel::kChangeCombinationsStopped);
}

TEST_F(Combinations, AFailedCandidateEndsTheRunWithItsSets) {
  Groups("ABC");
  // Takes the place of the recorder from SetUp and fails at the third call. The candidates begin
  // {}, A, B, so B is the set left in the model.
  SetCombinationEvaluator([this] {
    seen_.push_back({Model().ActiveGroups, Model().MinFactorGroups});
    return seen_.size() != 3;
  });
  EXPECT_FALSE(RunCombinations(model::Model()));
  EXPECT_EQ(seen_.size(), 3u);
  EXPECT_EQ(host_.posted.back(), kernel::kChangeAnalysisFailed);
  EXPECT_EQ(Model().ActiveGroups, LetterSet("B"));  // the failing candidate's
}

}  // namespace
}  // namespace framecalc::analysis
