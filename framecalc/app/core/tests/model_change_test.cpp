// Message 1127: what each change flag does to the task's state, where the
// message goes, and what is freed.
#include "framecalc/app/core/model_change.h"

#include <gtest/gtest.h>

#include "framecalc/analysis/buckling_records.h"
#include "framecalc/app/core/app_state.h"
#include "framecalc/app/core/testing/process_state.h"
#include "framecalc/model/combination_results.h"
#include "framecalc/model/model_tables.h"
#include "framecalc/model/task_file.h"
#include "framecalc/model/testing/frame_builder.h"

namespace framecalc::app {
namespace {

// Field order: TaskSaved, EmergencyCopyCurrent, ResultsValid,
// CombinationResultsValid, CopyResultsValid, GeometryChanged.
constexpr TTaskFlags kAllSet{true, true, true, true, true, true};
// For rows that must show the geometry flag being raised: starting from kAllSet, it would already
// be true and prove nothing.
constexpr TTaskFlags kAllSetNoGeometry{true, true, true, true, true, false};

// One row of the table: Flags is applied to Start, and the whole resulting set must equal
// Expected, so a flag that changes without being meant to fails the row too.
struct FlagCase {
  std::uint32_t Flags;
  TTaskFlags Start;
  TTaskFlags Expected;
};

// Calls ApplyChangeFlags on values alone, with no model built. Expected is read by position:
// {true, true, false, true, false, false} for a new task means that ResultsValid, CopyResultsValid
// and GeometryChanged are cleared and the other three kept. The row with 7 shifted into the upper
// sixteen bits expects the same result as the plain section change, so those bits must not alter
// the outcome.
TEST(ModelChangeTest, EachFlagClearsItsStateFlags) {
  const FlagCase cases[] = {
      // Every change of the model: unsaved, copy stale, both result sets stale.
      {kChangeGeometry, kAllSetNoGeometry, {false, false, false, false, false, true}},
      {kChangeSection, kAllSet, {false, false, false, false, false, true}},
      {kChangeSection | (7u << 16), kAllSet, {false, false, false, false, false, true}},
      {kChangeSectionTable, kAllSet, {false, false, false, false, false, true}},
      {kChangeLoads, kAllSet, {false, false, false, false, false, true}},
      {kChangeGeometry | kChangeLoads, kAllSetNoGeometry, {false, false, false, false, false, true}},
      {kChangeImperfections, kAllSet, {false, false, false, false, false, true}},
      {kChangeSectionsByDde, kAllSet, {false, false, false, false, false, true}},
      // Criteria: the combination results only.
      {kChangeCriteria, kAllSet, {false, false, true, false, true, true}},
      // Design data: unsaved, copy stale, results kept.
      {kChangeDesignData, kAllSet, {false, false, true, true, true, true}},
      // New task: static results and the geometry flag.
      {kChangeNewTask, kAllSet, {true, true, false, true, false, false}},
      // Result-only flags: the combination results stay (2048 above all).
      {kChangeResults32, kAllSet, {true, true, false, true, false, true}},
      {kChangeResults256, kAllSet, {true, true, false, true, false, true}},
      {kChangeDesignLoads, kAllSet, {true, true, false, true, false, true}},
      {kChangeActiveGroups, kAllSet, {true, true, false, true, false, true}},
      // Notices change nothing.
      {0, kAllSet, kAllSet},
      {kChangeAnalysisFailed, kAllSet, kAllSet},
      {kChangeCombinationsStopped, kAllSet, kAllSet},
      {kChangeCombinationsEnded, kAllSet, kAllSet},
      // New task and geometry together: the geometry flag ends set.
      {kChangeNewTask | kChangeGeometry, kAllSetNoGeometry, {false, false, false, false, false, true}},
  };
  for (const FlagCase& c : cases) {
    // The rows share one expectation line, so the trace is what tells which flags failed.
    SCOPED_TRACE(::testing::Message() << "flags " << c.Flags);
    EXPECT_EQ(ApplyChangeFlags(c.Flags, c.Start), c.Expected);
  }
}

// The value is compared whole, not tested for a bit: imperfections alone is held back under second
// order, while imperfections with loads goes on. A value of 0 is forwarded as well.
TEST(ModelChangeTest, ForwardedExceptExactly512UnderSecondOrder) {
  EXPECT_TRUE(ForwardsModelChange(kChangeImperfections, false));
  EXPECT_FALSE(ForwardsModelChange(kChangeImperfections, true));
  EXPECT_TRUE(ForwardsModelChange(kChangeImperfections | kChangeLoads, true));
  EXPECT_TRUE(ForwardsModelChange(kChangeGeometry, true));
  EXPECT_TRUE(ForwardsModelChange(0, true));
}

// Starts each test from a saved task with one bar, a current emergency copy and all results marked
// valid, so that whatever a message clears can be seen. There is no TearDown; the tests rely on
// the state reset that comes with the included process_state.h.
class ModelChangeHandlerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto& m = model::Model();
    // The nodes come first because the bar refers to them by number, 1 and 2. The bar itself
    // matters to the tools test, where a model without bars enables neither tool.
    model::testing::FrameNode(0, 0);
    model::testing::FrameNode(4, 0);
    model::testing::FrameBar(1, 2, 0);
    m.ResultsValid = 1;
    m.CopyResultsValid = 1;
    m.CombinationResultsValid = 1;
    model::TaskState().TaskSaved = 1;
    model::TaskState().EmergencyCopyCurrent = 1;
    // One element is enough to tell a kept array from an emptied one.
    model::CombinationArrays().Pr.resize(1);
  }
  // Makes sure both tables exist, so that a null pointer after a message can only mean that the
  // message freed them.
  static void BothBucklingTables() {
    analysis::EnsureBucklingTable(analysis::DlugosciWyboczeniowe());
    analysis::EnsureBucklingTable(analysis::DlugosciWyboczeniowePN());
  }
};

// The two tables have masks of their own: loads free the stability table and keep the code one,
// while geometry frees both. The rows run on one model without a reset between them, so the state
// flags left by earlier rows must not influence what is freed.
TEST_F(ModelChangeHandlerTest, BucklingTablesFreedByTheirMasks) {
  struct Case {
    std::uint32_t Flags;
    bool FreesStability;
    bool FreesCode;
  };
  const Case cases[] = {
      {kChangeNewTask, true, true},       {kChangeGeometry, true, true},
      {kChangeLoads, true, false},        {kChangeSection, true, true},
      {kChangeResults32, true, true},     {kChangeCriteria, false, false},
      {kChangeImperfections, true, false}, {kChangeDesignLoads, true, false},
      {kChangeActiveGroups, true, false}, {kChangeSectionsByDde, true, true},
      {kChangeDesignData, false, false},  {kChangeAnalysisFailed, false, false},
      {kChangeResults256, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "flags " << c.Flags);
    // Repeated for each row, since the row before may have freed either table.
    BothBucklingTables();
    // Both the reported outcome and the pointer are checked, so a table reported as freed but
    // still held fails, and so does the reverse.
    const TModelChangeOutcome out = HandleModelChange(c.Flags, {});
    EXPECT_EQ(out.FreedBuckling, c.FreesStability);
    EXPECT_EQ(analysis::DlugosciWyboczeniowe() == nullptr, c.FreesStability);
    EXPECT_EQ(out.FreedBucklingPN, c.FreesCode);
    EXPECT_EQ(analysis::DlugosciWyboczeniowePN() == nullptr, c.FreesCode);
  }
}

// Order matters here: the active groups message must leave the array at its one element, which the
// criteria message then has something to empty.
TEST_F(ModelChangeHandlerTest, CombinationTablesEmptiedOnlyWhileTheirResultsAreStale) {
  HandleModelChange(kChangeActiveGroups, {});
  EXPECT_EQ(model::Model().CombinationResultsValid, 1);
  EXPECT_EQ(model::CombinationArrays().Pr.size(), 1u);
  EXPECT_EQ(model::Model().ResultsValid, 0);
  EXPECT_EQ(model::Model().CopyResultsValid, 0);

  // Criteria clear CombinationResultsValid, and the same call must already act on the cleared flag
  // by emptying the arrays.
  const TModelChangeOutcome out = HandleModelChange(kChangeCriteria, {});
  EXPECT_TRUE(out.CombinationArraysEmptied);
  EXPECT_TRUE(model::CombinationArrays().Pr.empty());
}

TEST_F(ModelChangeHandlerTest, ToolsFollowTheSavedStateAndTheBars) {
  // This notice changes no state flag, so the outcome shows the tools for the saved task exactly
  // as SetUp left it.
  TModelChangeOutcome out = HandleModelChange(kChangeAnalysisFailed, {});
  EXPECT_FALSE(out.SaveToolEnabled);  // saved
  EXPECT_TRUE(out.PrintToolEnabled);
  out = HandleModelChange(kChangeLoads, {});
  EXPECT_TRUE(out.SaveToolEnabled);
  EXPECT_EQ(model::TaskState().TaskSaved, 0);
  EXPECT_EQ(model::TaskState().EmergencyCopyCurrent, 0);

  model::ResetModel();  // no bars: neither tool
  // Loads mark the task unsaved again, so only the lack of bars can be what keeps the save tool
  // off.
  out = HandleModelChange(kChangeLoads, {});
  EXPECT_FALSE(out.SaveToolEnabled);
  EXPECT_FALSE(out.PrintToolEnabled);
}

// What the design service solved for the task stays only while the task's
// input and the meaning of its results stand; its solutions are keyed on
// the group sets, so a change of the sets alone leaves them.
TEST_F(ModelChangeHandlerTest, ChangesOfTheInputRaiseItsRevision) {
  // Active groups appears twice: alone it leaves the revision, with loads it raises it, so the
  // exemption must not hide another flag in the same message.
  const std::pair<std::uint32_t, bool> cases[] = {
      {kChangeGeometry, true},     {kChangeSection, true},       {kChangeSectionTable, true},
      {kChangeLoads, true},        {kChangeImperfections, true}, {kChangeSectionsByDde | kChangeSection, true},
      {kChangeNewTask, true},      {kChangeDesignLoads, true},   {kChangeActiveGroups, false},
      {kChangeActiveGroups | kChangeLoads, true},
      {kChangeDesignData, false},  {kChangeCriteria, false},     {kChangeAnalysisFailed, false},
      {kChangeCombinationsEnded, false}};
  for (const auto& [flags, raises] : cases) {
    // Taken afresh for each row because the revision carries over from one row to the next.
    const std::uint32_t before = model::Model().InputRevision;
    HandleModelChange(flags, {});
    EXPECT_EQ(model::Model().InputRevision != before, raises) << flags;
  }
  // The reset must move the revision forward and not restart it; a repeated number could make
  // solutions kept for the old task pass for the new one's.
  const std::uint32_t before = model::Model().InputRevision;
  model::ResetModel();
  EXPECT_GT(model::Model().InputRevision, before) << "a new task follows the old one's revision";
}

// Geometry goes first, to raise the flag that the new task message must then clear.
TEST_F(ModelChangeHandlerTest, GeometryFlagLivesInTheAppState) {
  HandleModelChange(kChangeGeometry, {});
  EXPECT_TRUE(AppState().GeometryChanged);
  HandleModelChange(kChangeNewTask, {});
  EXPECT_FALSE(AppState().GeometryChanged);
}

}  // namespace
}  // namespace framecalc::app
