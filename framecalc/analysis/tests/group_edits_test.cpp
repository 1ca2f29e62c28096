/*
 * Exercises the editing of load-group relations, combination criteria and group list rows on a
 * one-bar model. Each test first calls BuildGroupFrame, which resets the global model, so no
 * groups or criteria carry over between tests. RelationEditor is then built from the model's
 * relation table and works on its own copy, while the criterion and list functions act on the
 * model itself. Rows, columns, groups and criteria are numbered from 1, although the arrays behind
 * them start at 0.
 */
#include "framecalc/analysis/group_edits.h"

#include <gtest/gtest.h>

#include <string>

#include "framecalc/analysis/testing/process_state.h"
#include "framecalc/model/load_groups.h"
#include "framecalc/model/testing/frame_builder.h"

namespace framecalc::analysis {
namespace {

using model::testing::FrameBar;
using model::testing::FrameLoad;
using model::testing::FrameNode;

// One bar with loads of `letters`, each a group.
void BuildGroupFrame(const std::string& letters) {
  model::ResetModel();
  const int a = FrameNode(0, 0);
  const int b = FrameNode(5, 0);
  const int bar = FrameBar(a, b, model::kReleaseRigidRigid);
  for (char c : letters) FrameLoad(bar, model::kLoadForce, 1, 5, 1, 0, 0, c);
  // Must follow the loads: the tests read groups by number afterwards, with A as group 1, B as
  // group 2 and so on.
  model::NormalizeLoadGroups(model::Model());
}

TEST(RelationEditor, CaptionsFollowTheDiagonal) {
  BuildGroupFrame("ABC");
  RelationEditor e(model::Model().RelationTable, 3);
  EXPECT_EQ(e.Caption(1, 1), "");
  EXPECT_EQ(e.Caption(1, 2), "");
  // Lower-case letters work like upper-case ones, here and with 's' below.
  e.Letter(1, 2, 'x');
  e.Letter(1, 3, '<');
  e.Letter(2, 3, '^');
  EXPECT_EQ(e.Caption(1, 2), "x");
  EXPECT_EQ(e.Caption(1, 3), kRelationArrowLeft);
  EXPECT_EQ(e.Caption(2, 3), kRelationArrowUp);
  EXPECT_TRUE(e.ShowsArrow(1, 3));
  // Letters of the wrong kind of cell do nothing.
  e.Letter(1, 2, 'S');
  e.Letter(1, 1, 'P');
  EXPECT_EQ(e.Code(1, 2), model::kRelationExclude);
  EXPECT_EQ(e.Code(1, 1), model::kRelationNone);
  // S on group 1 turns its row into dots; space makes it optional again.
  e.Letter(1, 1, 's');
  // The dots are display only: the pair codes underneath survive, which is why (1, 2) still reads
  // as exclude below. Pair (2, 3) keeps its arrow because group 1 is not part of it.
  EXPECT_EQ(e.Caption(1, 1), "S");
  EXPECT_EQ(e.Caption(1, 2), kRelationDot);
  EXPECT_EQ(e.Caption(1, 3), kRelationDot);
  EXPECT_FALSE(e.ShowsArrow(1, 3));
  EXPECT_EQ(e.Caption(2, 3), kRelationArrowUp);
  e.Cycle(1, 2);  // a pair of a group that is not optional: nothing
  EXPECT_EQ(e.Code(1, 2), model::kRelationExclude);
  // One step on from S the diagonal is optional again, so the hidden 'x' of (1, 2) reappears
  // without being typed anew.
  e.Cycle(1, 1);
  EXPECT_EQ(e.Caption(1, 1), "");
  EXPECT_EQ(e.Caption(1, 2), "x");
}

TEST(RelationEditor, CyclesOfDiagonalAndPairCells) {
  BuildGroupFrame("AB");
  RelationEditor e(model::Model().RelationTable, 2);
  std::string diagonal;
  for (int i = 0; i < 4; ++i) {
    e.Cycle(1, 1);
    diagonal += std::to_string(e.Code(1, 1));
  }
  // A fresh cell holds 4, so the steps run 4 -> 0 -> 1 -> 4 -> 0; codes 2 and 3 exist for pairs
  // alone.
  EXPECT_EQ(diagonal, "0140");
  // The loop left group 1 at 0, and Cycle ignores pairs of a group that is not optional, so the
  // diagonal has to go back to 4 first.
  e.Clear(1, 1);
  std::string pair;
  for (int i = 0; i < 5; ++i) {
    e.Cycle(1, 2);
    pair += std::to_string(e.Code(1, 2));
  }
  EXPECT_EQ(pair, "01234");
}

TEST(RelationEditor, BulkKeysOnTheWorkingCopy) {
  BuildGroupFrame("ABCD");
  model::TModelTables& m = model::Model();
  const model::TRelationTable before = m.RelationTable;
  RelationEditor e(m.RelationTable, 4);
  // The region runs from row 2 and column 3 to the last group: (2, 3), (2, 4) and (3, 4). Pair (1,
  // 4) lies above it and keeps 4.
  e.PairsFrom(2, 3, model::kRelationTogether);  // Ctrl+P on (2, 3)
  EXPECT_EQ(e.Code(2, 3), 1);
  EXPECT_EQ(e.Code(2, 4), 1);
  EXPECT_EQ(e.Code(3, 4), 1);
  EXPECT_EQ(e.Code(1, 4), 4);
  EXPECT_EQ(e.Code(3, 3), 4);  // the diagonal stays
  e.DiagonalFrom(3, model::kRelationAlways);  // Ctrl+S
  EXPECT_EQ(e.Code(2, 2), 4);
  EXPECT_EQ(e.Code(3, 3), 1);
  EXPECT_EQ(e.Code(4, 4), 1);
  // Starting at (1, 1) covers all pairs. Unlike Cycle, the bulk write also reaches (3, 4),
  // although groups 3 and 4 are no longer optional.
  e.PairsFrom(1, 1, model::kRelationExclude);  // Ctrl+X on (1, 1)
  EXPECT_EQ(e.Code(1, 2), 0);
  EXPECT_EQ(e.Code(3, 4), 0);
  EXPECT_EQ(e.Code(1, 1), 4);
  EXPECT_TRUE(e.DiffersFrom(m.RelationTable));
  // The model's table is untouched until OK copies the working copy.
  EXPECT_EQ(m.RelationTable, before);
  e.ClearRegion(2, 3);  // Ctrl+Delete on (2, 3): the diagonal inside the region too
  EXPECT_EQ(e.Code(1, 2), 0);
  EXPECT_EQ(e.Code(2, 2), 4);
  EXPECT_EQ(e.Code(3, 3), 4);
  EXPECT_EQ(e.Code(3, 4), 4);
  // Clearing from (1, 1) returns the whole upper triangle to 4, the state the copy started from,
  // so the difference disappears.
  e.ClearRegion(1, 1);
  EXPECT_FALSE(e.DiffersFrom(m.RelationTable));
  // Only the upper triangle counts.
  model::TRelationTable lower = m.RelationTable;
  // Row 1, column 0 counted from zero is cell (2, 1), the mirror of (1, 2).
  lower[1 * model::kMaxGroups + 0] = 0;
  EXPECT_FALSE(e.DiffersFrom(lower));
}

TEST(RelationEditor, Descriptions) {
  BuildGroupFrame("AB");
  RelationEditor e(model::Model().RelationTable, 2);
  e.Letter(1, 2, '^');
  // The text is compared exactly, including the double spaces around the group letters.
  EXPECT_EQ(RelationDescription(model::Model(), e, 1, 2), "B  występuje tylko razem z  A");
  e.Letter(1, 2, 'P');
  EXPECT_EQ(RelationDescription(model::Model(), e, 1, 2), "A,B  występują łącznie.");
  EXPECT_EQ(RelationDescription(model::Model(), e, 1, 1), "");
  e.Letter(1, 1, 'W');
  EXPECT_EQ(RelationDescription(model::Model(), e, 1, 1), "Obciążenia nie występują.");
}

TEST(Criteria, AcceptedAndRefusedByTheRunsParser) {
  BuildGroupFrame("ABC");
  const std::uint32_t used = model::Model().UsedGroups;
  struct Case {
    const char* Text;
    bool Accepted;
  };
  // Letters must belong to used groups, so D fails with only A, B and C present. An operator needs
  // a letter on both sides, and digits and '*' are refused, while blank text passes.
  const Case cases[] = {
      {"A+B/C", true}, {"a + b / c", true}, {"", true},   {"   ", true},  {"A+D", false},
      {"+A", false},   {"A++B", false},     {"2*A", false}, {"2A", false}, {"*A", false},
  };
  for (const Case& k : cases) EXPECT_EQ(CriterionTextAccepted(k.Text, used), k.Accepted) << k.Text;
}

TEST(Criteria, StoringAndTheDefault) {
  BuildGroupFrame("ABC");
  model::TModelTables& m = model::Model();
  // Empties the criteria so that the default has a free place; the second FillDefaultCriterion
  // call finds one stored and returns false.
  for (auto& c : m.CombinationCriteria) c = {};
  EXPECT_TRUE(FillDefaultCriterion(m));
  EXPECT_EQ(m.CombinationCriteria[0].Optional, "A+B+C");
  EXPECT_FALSE(FillDefaultCriterion(m));
  EXPECT_TRUE(StoreCriterion(m, 2, " a + b / c ", ""));
  // Stored text is trimmed and upper-cased, and criterion 2 sits at index 1.
  EXPECT_EQ(m.CombinationCriteria[1].Always, "A + B / C");
  EXPECT_FALSE(StoreCriterion(m, 2, "A + B / C", ""));
  // The same text typed in lower case counts as a change.
  EXPECT_TRUE(StoreCriterion(m, 2, "a + b / c", ""));
  // The line holds number, Always and Optional separated by tabs, so an empty Optional leaves a
  // trailing tab.
  EXPECT_EQ(CriterionLine(m, 2), "2\tA + B / C\t");
}

TEST(GroupList, RowsAndDeletion) {
  BuildGroupFrame("AB");
  model::TModelTables& m = model::Model();
  m.Group(1).Kind = model::kGroupPermanent;
  m.Group(1).Name = "stale";
  m.Group(1).GammaMax = 1.35;
  m.Group(2).LongTermFactor = 0.5;
  EXPECT_EQ(SelfWeightRow(m), "Ciężar własny\t\t\t 1,10");
  // Numbers use a decimal comma. A permanent group shows its GammaMax here, while the variable
  // group below has its LongTermFactor in a later column.
  EXPECT_EQ(GroupRow(m.Group(1)), "A\t:   stale\tStałe\t\t 1,35\t 1,00");
  EXPECT_EQ(GroupRow(m.Group(2)), "B\t:   \tZmienne\t\t 1,00\t\t\t 0,50");
  // Cuts count characters, never bytes: no half of a Polish letter.
  m.Group(1).Name = "Śnieg żółty ąęść źdźbła łąk";  // 27 characters, 37 bytes
  // The cut keeps 26 characters, so only the final 'k' is lost.
  EXPECT_EQ(GroupNameCut(m.Group(1).Name), "Śnieg żółty ąęść źdźbła łą");
  m.Group(1).Name = GroupNameCut(m.Group(1).Name);
  EXPECT_EQ(GroupRow(m.Group(1)), "A\t:   Śnieg żółty ąęść źdźbła łą\tStałe\t\t 1,35\t 1,00");
  // Removing A's load removes its group too, and B moves from number 2 to 1; code holding group
  // numbers must look them up again.
  DeleteGroupLoads(m, 'A');
  EXPECT_EQ(m.GroupCount, 1);
  EXPECT_EQ(m.Group(1).Letter, 'B');
  EXPECT_EQ(m.Bar(1).Loads.size(), 1u);
}

}  // namespace
}  // namespace framecalc::analysis
