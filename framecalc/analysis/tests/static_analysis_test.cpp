/*
 * Runs complete analyses on small frames and checks both the numbers and the traces they leave.
 * Each test builds its model with the SolverFrame helpers, calls RunStaticAnalysis or a related
 * entry point, then looks at the model's results, the recorded message boxes, the host's record of
 * window calls and the global solver state. The failing cases also check that the running flag and
 * the matrices are released, since a later run depends on that. The last test exercises the
 * question about stopping on its own, without the fixture.
 */
#include "framecalc/analysis/buckling_code.h"
#include "framecalc/analysis/buckling_stability.h"
#include "framecalc/analysis/combinations.h"
#include "framecalc/analysis/static_analysis.h"
#include "framecalc/model/load_groups.h"

#include <gtest/gtest.h>

#include <functional>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "framecalc/analysis/load_state_solution.h"
#include "framecalc/analysis/solver_state.h"
#include "framecalc/analysis/tests/solver_fixture.h"
#include "framecalc/model/bar_results.h"
#include "framecalc/model/task_copy.h"
#include "framecalc/sections/material.h"
#include "framecalc/sections/material_list.h"
#include "framecalc/sections/profile_catalogue.h"
#include "framecalc/sections/testing/plate_section.h"
#include "platform/core/key_state.h"

namespace framecalc::analysis {
namespace {

using model::Model;
using testing_support::ExpectRel;

// Records what the run asks of the windows.
class StaticRunHost : public TAnalysisHost {
 public:
  // Writes into the host rather than into itself: the run owns the dialog and destroys it, while
  // the texts must still be there for the checks.
  struct Progress : TStanOblicz {
    explicit Progress(StaticRunHost& h) : host(h) {}
    void SetItemText(int id, const std::string& text) override { host.items.push_back({id, text}); }
    StaticRunHost& host;
  };
  std::unique_ptr<TStanOblicz> CreateProgress(const std::string& name) override {
    templates.push_back(name);
    return std::make_unique<Progress>(*this);
  }
  void DisableActiveWindow() override { events.push_back("disable"); }
  void EnableActiveWindow() override { events.push_back("enable"); }
  // Counted apart from events, which is why the expected event lists start with "save" and only
  // end with "cursor".
  void ShowWaitCursor() override { ++waitCursors; }
  void RestoreCursor() override { events.push_back("cursor"); }
  void PostModelChanged(std::uint32_t w, std::uint32_t l) override { posted.push_back({w, l}); }
  model::TEmergencySave EmergencySave() override {
    events.push_back("save");
    // Starts a second analysis while the first is inside its save. The flag stays set, so a nested
    // run that got as far as its own save would call itself again without end; it has to be
    // refused earlier.
    if (nested) nestedResult = RunStaticAnalysis(model::Model()) ? 1 : 0;
    return model::TEmergencySave::Written;
  }

  std::vector<std::string> templates;
  std::vector<std::pair<int, std::string>> items;
  std::vector<std::string> events;
  std::vector<std::pair<std::uint32_t, std::uint32_t>> posted;
  int waitCursors = 0;
  bool nested = false;
  // -1 means no nested run was tried, 0 that it was refused, 1 that it succeeded.
  int nestedResult = -1;
};

// Adds the recording host and a clean material state to the frame fixture. The host is a member,
// so TearDown takes it out of the analysis before the fixture goes away.
class StaticAnalysis : public testing_support::SolverFrame {
 protected:
  void SetUp() override {
    SolverFrame::SetUp();
    sections::ResetMaterialState();
    old_ = SetAnalysisHost(&host_);
  }
  void TearDown() override {
    SetAnalysisHost(old_);
    SolverFrame::TearDown();
    sections::ResetMaterialState();
  }

  // A steel plate 200 × 100 mm: EI = 14000 kNm², EA = 4.2e6 kN.
  static int PlateSection() { return sections::testing::AddSteelPlateSection(200, 100); }

  // A simply supported beam of length 6 on bars of section 1 under q.
  void Beam(double q) {
    PlateSection();
    // The middle node puts a result node at midspan, so the largest deflection can be read
    // directly as the Uy of node 2.
    const int n1 = Node(0, 0), n2 = Node(3, 0), n3 = Node(6, 0);
    Bar(n1, n2);
    Bar(n2, n3);
    Support(n1, model::kSupportPin);
    Support(n3, model::kSupportRoller);
    Load(1, model::kLoadDistributed, 0, 3, q);
    Load(2, model::kLoadDistributed, 0, 3, q);
  }

  StaticRunHost host_;
  TAnalysisHost* old_ = nullptr;
};

// Compares with the closed forms of a simply supported beam. With q = 2, l = 6 and EI = 14000 the
// midspan deflection is 5·2·6⁴/(384·14000) ≈ 0.00241 downwards and the moment 2·6²/8 = 9, read at
// x = 3, the end of bar 1.
TEST_F(StaticAnalysis, FirstOrderRunLeavesValidResults) {
  const double q = 2, l = 6;
  Beam(q);
  ASSERT_TRUE(RunStaticAnalysis(model::Model())) << (shown_.empty() ? "" : shown_[0].Text);
  EXPECT_TRUE(shown_.empty());
  EXPECT_EQ(Model().ResultsValid, 1);
  EXPECT_TRUE(StaticResultsValid());
  const double ei = Model().Bar(1).EJ;
  // EI comes from the section and is checked loosely here; the deflection then uses the bar's own
  // value, so it can be held to the tighter default tolerance.
  ExpectRel(ei, 14000, 1e-6);
  ExpectRel(Model().Node(2).Uy, -5 * q * l * l * l * l / (384 * ei));
  ExpectRel(model::BarValueAt(model::BarMomentAt, 1, 1, 3), q * l * l / 8);
  // The beam has no height, so the frame size is its length.
  ExpectRel(SolverState().WymiarUkladu, 6);
  // First order: no progress dialog, no disabled window; the emergency copy
  // first, the cursor restored, the matrices given back.
  EXPECT_TRUE(host_.templates.empty());
  EXPECT_EQ(host_.events, (std::vector<std::string>{"save", "cursor"}));
  EXPECT_TRUE(host_.posted.empty());
  EXPECT_FALSE(SolverState().MacierzRobocza.Allocated());
  EXPECT_FALSE(SolverState().MacierzUkladu.Allocated());
}

TEST_F(StaticAnalysis, BadSectionGeometryStopsBeforeTheNumbering) {
  // Six good sections first, so that the bad one gets number 7 and the message must name that
  // section, not just the first.
  for (int i = 0; i < 6; ++i) PlateSection();
  EXPECT_GT(sections::SectionTable().Append(std::make_unique<sections::TPrzekroj>()), 0);  // no profile: no properties
  const int n1 = Node(0, 0), n2 = Node(4, 0);
  Bar(n1, n2);
  Model().Bar(1).SectionA = Model().Bar(1).SectionB = 7;
  Support(n1, model::kSupportFixed);
  EXPECT_FALSE(RunStaticAnalysis(model::Model()));
  ASSERT_EQ(shown_.size(), 1u);
  EXPECT_EQ(shown_[0].Caption, "OBLICZENIA");
  EXPECT_EQ(shown_[0].Text, "Zła geometria przekroju nr: 7");
  // Exactly one notice goes to the main window.
  EXPECT_EQ(host_.posted, (std::vector<std::pair<std::uint32_t, std::uint32_t>>{{0u, 4096u}}));
  EXPECT_EQ(Model().ResultsValid, 0);
  // Still zero: the run ended before any node was given a number.
  EXPECT_EQ(NumeracjaWezlow()[1], 0);
}

// A bar on a node past the node count (a template that names a node it
// does not define) breaks the stiffness table's bounds: every analysis run
// ends with its message, the program goes on.
TEST_F(StaticAnalysis, ABarOnANodePastTheCountEndsTheRunNotTheProgram) {
  struct Case {
    const char* what;
    std::function<bool()> run;
  };
  // The same broken model goes through each entry point, and all four must fail in the same way.
  const Case cases[] = {
      {"static analysis", [] { return RunStaticAnalysis(model::Model()); }},
      {"combinations", [] { return RunCombinations(model::Model()); }},
      {"buckling lengths, stability method", [] { return CalcBucklingLengths(model::Model(), 1, 1); }},
      {"buckling lengths, code formulas", [] { return CalcBucklingLengthsPN(model::Model(), 1, 1); }},
  };
  // A failed ASSERT in the loop ends the whole test, so the remaining cases are then not tried;
  // SCOPED_TRACE names the case in the output.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    model::ResetModel();
    shown_.clear();
    host_.posted.clear();
    PlateSection();
    const int n1 = Node(0, 0), n2 = Node(4, 0), n3 = Node(4, 3);
    Bar(n1, n2);
    Bar(n2, n3);
    Support(n1, model::kSupportFixed);
    Load(2, model::kLoadForce, 1, 1, 10);
    model::TModelTables& m = Model();
    // The model was reset after the fixture's Defaults, so group A is set up again for each case.
    m.GroupCount = 1;
    m.Group(1).Letter = 'A';
    m.UsedGroups = m.ActiveGroups = model::GroupLetterBit('A');
    m.MinFactorGroups = model::GroupLetterBit('A');
    // Only three nodes are defined. Raising the record count to 9 makes node 9 a record that can
    // be read, while NodeCount stays at 3, so the bar refers to a node outside the numbered ones.
    m.Bar(2).NodeB = 9;
    m.NodeRecordCount = 9;
    // Starts as true so that a run that throws before it returns also fails the next check.
    bool result = true;
    EXPECT_NO_THROW(result = c.run());
    EXPECT_FALSE(result);
    ASSERT_EQ(shown_.size(), 1u);
    EXPECT_EQ(shown_[0].Caption, "OBLICZENIA");
    EXPECT_EQ(shown_[0].Text, kTextInconsistentModel);
    ASSERT_FALSE(host_.posted.empty());
    // Only the last notice is checked, as a run may post others before it.
    EXPECT_EQ(host_.posted.back().second, kernel::kChangeAnalysisFailed);
    EXPECT_EQ(m.ResultsValid, 0);
    // A failed run must leave the caller's choice of groups as it was.
    EXPECT_EQ(m.MinFactorGroups, model::GroupLetterBit('A'));
    // Were the flag left set, the next case would be refused as a nested run.
    EXPECT_FALSE(SolverState().AnalysisRunning);
    EXPECT_FALSE(SolverState().MacierzRobocza.Allocated());
  }
}

// Two rollers leave nothing to hold the beam along its axis, so the system has no stable solution.
TEST_F(StaticAnalysis, FailedSolutionTellsTheMainWindow) {
  PlateSection();
  const int n1 = Node(0, 0), n2 = Node(4, 0);
  Bar(n1, n2);
  Support(n1, model::kSupportRoller);
  Support(n2, model::kSupportRoller);
  Load(1, model::kLoadDistributed, 0, 4, 1);
  EXPECT_FALSE(RunStaticAnalysis(model::Model()));
  ASSERT_EQ(shown_.size(), 1u);
  // Checks only the start of the text: rfind from position 0 finds the phrase there or not at all,
  // and further details may follow it.
  EXPECT_EQ(shown_[0].Text.rfind("Brak równowagi układu. ", 0), 0u);
  EXPECT_EQ(host_.posted.size(), 1u);
  EXPECT_EQ(Model().ResultsValid, 0);
  EXPECT_FALSE(SolverState().MacierzRobocza.Allocated());
}

TEST_F(StaticAnalysis, SecondOrderRunShowsProgress) {
  Model().SecondOrder = 1;
  Beam(2);
  // A force at the roller end, turned along the bar, gives the beam an axial force for the
  // second-order terms to act on. 100 is far below the Euler load π²·14000/6² ≈ 3838, so the
  // iterations can settle.
  Load(2, model::kLoadForce, 3, 3, 100, 0, -90);
  ASSERT_TRUE(RunStaticAnalysis(model::Model())) << (shown_.empty() ? "" : shown_[0].Text);
  EXPECT_EQ(host_.templates, (std::vector<std::string>{"Calc_II"}));
  // The window is disabled only after the emergency save and enabled again before the cursor is
  // restored.
  EXPECT_EQ(host_.events, (std::vector<std::string>{"save", "disable", "enable", "cursor"}));
  // Two texts per iteration, 111 with its number and 112, so at least four items mean at least two
  // iterations. The third item therefore has to be "2".
  ASSERT_GE(host_.items.size(), 4u);
  EXPECT_EQ(host_.items[0], (std::pair<int, std::string>{111, "1"}));
  EXPECT_EQ(host_.items[1], (std::pair<int, std::string>{112, "1,0000"}));
  EXPECT_EQ(host_.items[2].second, "2");
  EXPECT_TRUE(StaticResultsValid());
  EXPECT_FALSE(SolverState().StanObliczen);
  EXPECT_FALSE(SolverState().ElementMatrix1);
}

// Yes to "Przerwać iteracje ?" keeps the last iteration's results as the
// valid result: a design program's request then takes them as they are.
TEST_F(StaticAnalysis, StoppedIterationsKeepValidResults) {
  Model().SecondOrder = 1;
  Beam(2);
  Load(2, model::kLoadForce, 3, 3, 100, 0, -90);
  // Reports Escape as held at every query, so the request to stop is there from the first
  // iteration on.
  struct HeldEscape : platform::KeyStateProvider {
    bool EscapePressed() override { return true; }
    bool IsKeyDown(platform::Key) override { return false; }
  } escape;
  platform::KeyStateProvider* oldKeys = platform::SetKeyStateProvider(&escape);
  // Replaces the fixture's presenter for this test; TearDown still restores the one from before
  // SetUp. Yes goes only to the question about the iterations: the one about breaking off the
  // whole calculation gets No.
  kernel::SetMessageBoxPresenter([this](const std::string&, const std::string& text, unsigned) {
    shown_.push_back({"", text, 0});
    return text == "Przerwać iteracje ?" ? kernel::kIdYes : kernel::kIdNo;
  });
  EXPECT_TRUE(RunStaticAnalysis(model::Model()));
  // Put back right after the run because escape is a local object. The check above is an EXPECT,
  // so this line is reached even when it fails.
  platform::SetKeyStateProvider(oldKeys);
  EXPECT_EQ(Model().ResultsValid, 1);
  EXPECT_TRUE(StaticResultsValid());
  // Stopped after the first iteration.
  EXPECT_EQ(std::count(host_.items.begin(), host_.items.end(), std::pair<int, std::string>{111, "1"}), 1);
  // Together with the count above: one iteration number was shown, and it was "1".
  EXPECT_EQ(std::count_if(host_.items.begin(), host_.items.end(), [](const auto& i) { return i.first == 111; }), 1);
  EXPECT_NE(Model().Node(2).Uy, 0);
  EXPECT_FALSE(Model().Bar(1).Segments.empty());
  // A stop on request is not a failure, so no notice is posted.
  EXPECT_TRUE(host_.posted.empty());
}

// A request that arrives while an analysis runs (here from inside the
// emergency save) is refused without touching the running one.
TEST_F(StaticAnalysis, NestedAnalysisIsRefused) {
  Beam(2);
  host_.nested = true;
  EXPECT_TRUE(RunStaticAnalysis(model::Model()));
  // 0 and not -1: the nested run was really tried and turned down.
  EXPECT_EQ(host_.nestedResult, 0);
  EXPECT_TRUE(shown_.empty());
  EXPECT_TRUE(host_.posted.empty());
  EXPECT_TRUE(StaticResultsValid());
  EXPECT_FALSE(SolverState().AnalysisRunning);
}

TEST_F(StaticAnalysis, DdeRunWritesNoEmergencyCopyAndAsksNothing) {
  Model().SecondOrder = 1;
  Beam(2);
  SolverState().ObliczeniaDDE = true;
  // A request to stop is already pending, yet under ObliczeniaDDE the run must finish without a
  // question.
  SolverState().PrzerwanieObliczen = true;
  ASSERT_TRUE(RunStaticAnalysis(model::Model()));
  EXPECT_TRUE(shown_.empty());
  EXPECT_EQ(std::count(host_.events.begin(), host_.events.end(), "save"), 0);
}

// A caller that keeps a factor keeps the loads' pieces too: solving one
// frame for group set after group set, and again after its loads and its
// geometry changed, gives what a run without anything kept gives, bit for
// bit.
TEST_F(StaticAnalysis, KeptRunsGiveTheResultsOfFreshRunsForEveryGroupSet) {
  PlateSection();
  model::TModelTables& m = Model();
  m.GroupCount = 3;
  m.Group(1).Letter = 'A';
  m.Group(1).Kind = model::kGroupPermanent;
  m.Group(2).Letter = 'B';
  m.Group(3).Letter = 'C';
  m.DesignLoads = 1;
  m.SelfWeight = 1;
  // A portal frame with two sloping rafters √(5² + 1.5²) ≈ 5.22 long, so the force at 5.1 on bar 3
  // lies just short of its end. Bar 3 has a hinge at one end, which brings a released bar into the
  // comparison.
  const int n1 = Node(0, 0), n2 = Node(0, 4), n3 = Node(5, 5.5), n4 = Node(10, 4), n5 = Node(10, 0);
  Bar(n1, n2);
  Bar(n2, n3);
  Bar(n3, n4, model::kReleaseHingeRigid);
  Bar(n4, n5);
  Support(n1, model::kSupportPin);
  Support(n5, model::kSupportPin);
  // Load always files its record under A; this moves it to the group wanted.
  auto in = [](model::TObcPretaRec& load, char group) { load.Group = group; };
  in(Load(1, model::kLoadForce, 2.5, 0, 12, 0, 90), 'B');
  in(Load(2, model::kLoadDistributed, 0, 6, -4.5), 'A');
  in(Load(2, model::kLoadDistributedY, 1.2, 4.3, -3, -6), 'B');
  in(Load(2, model::kLoadMoment, 3.1, 0, 7.5), 'C');
  in(Load(3, model::kLoadTrapezoid, 1.5, 4, -8), 'C');
  in(Load(3, model::kLoadDistributedX, 0, 2, 2.5), 'B');
  in(Load(3, model::kLoadForce, 5.1, 0, -20), 'A');
  in(Load(4, model::kLoadDistributed, 0.5, 3.5, 3, 1, 90), 'C');
  in(Load(4, model::kLoadForce, 0, 0, 5, 0, 45), 'B');
  model::NormalizeLoadGroups();
  // Keeps the many runs below free of emergency saves and questions.
  SolverState().ObliczeniaDDE = true;

  // One object for all the steps below, so whatever an earlier run kept is on offer to the next
  // one.
  TKeptFactor kept;
  // Both runs write into the same model, so the fresh results are copied out before the kept run
  // overwrites them. A failed ASSERT_TRUE leaves only this lambda, and the later steps still run.
  auto same = [&](const char* what) {
    ASSERT_TRUE(RunStaticAnalysis(m)) << what << (shown_.empty() ? "" : " " + shown_[0].Text);
    const std::vector<std::uint64_t> fresh = testing_support::ResultBits();
    ASSERT_TRUE(RunStaticAnalysis(m, &kept)) << what;
    EXPECT_EQ(testing_support::ResultBits(), fresh) << what;
    EXPECT_TRUE(shown_.empty()) << what;
  };
  // AB comes back at the end, after other sets, so pieces left over from a different set would
  // show up as differing bits.
  for (const char* set : {"AB", "AC", "ABC", "B", "AB"}) {
    m.ActiveGroups = testing_support::LetterSet(set);
    same(set);
  }
  // The group set is still AB, and stays so for the geometry change; what was kept no longer
  // matches the loads.
  m.Bar(2).Loads[1].P2 = -7;
  m.Bar(3).Loads[0].Ao = 2.5;
  same("loads changed");
  // Raising the ridge from 5.5 to 6 changes the length and slope of both rafters, so the stiffness
  // changes along with the loads.
  m.Node(n3).Y = 6;
  same("geometry changed");
  // Removing the first load moves the others down one place, so kept pieces matched by position
  // alone would belong to the wrong loads.
  m.Bar(2).Loads.erase(m.Bar(2).Loads.begin());
  m.ActiveGroups = testing_support::LetterSet("AC");
  same("a load taken away");
}

// Uses no fixture, so it resets the solver state and restores the presenter itself.
TEST(SolverState, ContinueCalculation) {
  ResetSolverState();
  int asked = 0;
  int answer = kernel::kIdNo;
  kernel::MessageBoxPresenter old =
      kernel::SetMessageBoxPresenter([&](const std::string&, const std::string&, unsigned) {
        ++asked;
        return answer;
      });
  testing_support::ExpectSolverTexts();
  // With no request pending the calculation goes on and nobody is asked.
  EXPECT_TRUE(ContinueCalculation(kTextStopIterations, kTextCalcCaption));
  EXPECT_EQ(asked, 0);
  SolverState().PrzerwanieObliczen = true;
  EXPECT_TRUE(ContinueCalculation(kTextStopIterations, kTextCalcCaption));
  // Answering No clears the request, so the same key press is not asked about again.
  EXPECT_FALSE(SolverState().PrzerwanieObliczen);
  answer = kernel::kIdYes;
  SolverState().PrzerwanieObliczen = true;
  EXPECT_FALSE(ContinueCalculation(kTextStopIterations, kTextCalcCaption));
  // Answering Yes leaves the request set, and the next call starts from that.
  EXPECT_TRUE(SolverState().PrzerwanieObliczen);
  SolverState().ObliczeniaDDE = true;
  EXPECT_TRUE(ContinueCalculation(kTextStopIterations, kTextCalcCaption));
  // Only the second and third calls asked; the last had a pending request too, but ObliczeniaDDE
  // answers it without a box.
  EXPECT_EQ(asked, 2);
  kernel::SetMessageBoxPresenter(old);
  ResetSolverState();
  EXPECT_EQ(PowerOfTwo(0), 1);
  EXPECT_EQ(PowerOfTwo(3), 8);
}

}  // namespace
}  // namespace framecalc::analysis
