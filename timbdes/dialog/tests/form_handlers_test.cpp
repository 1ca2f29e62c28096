// What the design form's input handlers do to the design data: changes
// within 1e-5, the weakening positions and grid, the side plates, the
// buckling-length method and the choice of a joint kind.
#include <gtest/gtest.h>

#include "framecalc/kernel/float_text.h"
#include "timbdes/checks/joints/dowel_joint.h"
#include "timbdes/dialog/form_handlers.h"

namespace timbdes {
namespace {

namespace fk = framecalc::kernel;

TEST(FormHandlers, AValueCountsAsChangedOnlyBeyondTheTolerance) {
  EXPECT_FALSE(ValueChanged(1.2, 1.2));
  EXPECT_FALSE(ValueChanged(1.2, 1.200009));
  EXPECT_TRUE(ValueChanged(1.2, 1.20002));
  EXPECT_TRUE(ValueChanged(0, -0.0001));
}

TEST(FormHandlers, WeakeningPositionsFromTheBox) {
  struct Case {
    const char* text;
    std::vector<double> positions;
  } const cases[] = {
      {"2.5 4", {2.5, 4}},
      {"2.5  4", {2.5, 0, 4}},  // two blanks: a position 0 between
      {"2,50 4,00 ", {2.5, 4}},  // the box's own text reads back alike
      {"1.5\n3", {1.5, 3}},
      {"x 3", {0, 3}},
      {"", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(ParsePositions(c.text), c.positions) << c.text;
  const std::string shown = PositionsText({2.5, 4});
  EXPECT_EQ(shown, fk::FormatFloatWidth(9, 2, false, 2.5) + " " + fk::FormatFloatWidth(9, 2, false, 4.0) + " ");
  EXPECT_EQ(ParsePositions(shown), (std::vector<double>{2.5, 4}));
}

TEST(FormHandlers, TheStarRowOfTheWeakeningGrid) {
  std::vector<TOtwor> holes{{.B = 2, .H = 4, .Y = 1, .Z = 0}};
  TWeakeningGrid grid = GridOfWeakenings(holes);
  ASSERT_EQ(grid.RowCount(), 3);
  EXPECT_EQ(grid.Rows[0][0], "Nr");
  EXPECT_EQ(grid.Rows[1][0], "1");
  EXPECT_EQ(grid.Rows[2][0], "*");
  // Editing the "*" row adds a weakening and a new "*" row.
  GridCellEdited(grid, holes, 2, 2, "3,5");
  ASSERT_EQ(grid.RowCount(), 4);
  EXPECT_EQ(grid.Rows[2][0], "2");
  EXPECT_EQ(grid.Rows[3][0], "*");
  ASSERT_EQ(holes.size(), 2u);
  EXPECT_EQ(holes[1].B, 3.5);
  EXPECT_EQ(holes[1].H, 0.0);
  EXPECT_EQ(grid.Rows[2][1], fk::FormatFloatWidth(9, 1, false, 0));
  // Editing a data row changes its weakening only.
  GridCellEdited(grid, holes, 1, 4, "7");
  EXPECT_EQ(holes[0].Z, 7.0);
  EXPECT_EQ(holes[0].H, 4.0);
  EXPECT_EQ(holes.size(), 2u);
  // Delete on the "*" row or the header does nothing.
  EXPECT_FALSE(GridRowDeleted(grid, holes, 3));
  EXPECT_FALSE(GridRowDeleted(grid, holes, 0));
  EXPECT_EQ(holes.size(), 2u);
  // On a data row it removes the row and its weakening and numbers again.
  EXPECT_TRUE(GridRowDeleted(grid, holes, 1));
  ASSERT_EQ(holes.size(), 1u);
  EXPECT_EQ(holes[0].B, 3.5);
  ASSERT_EQ(grid.RowCount(), 3);
  EXPECT_EQ(grid.Rows[1][0], "1");
  EXPECT_EQ(grid.Rows[2][0], "*");
  EXPECT_EQ(GridCellText("2,25x"), fk::FormatFloatWidth(9, 1, false, 0));
  EXPECT_EQ(GridCellText("2.25"), fk::FormatFloatWidth(9, 1, false, 2.25));
}

TEST(FormHandlers, SteelPlatesAfterPlywoodLeaveOnlyTheSteel) {
  TPolaczTrzpien joint(kJointNails, 1);
  SetPlywood(joint, true);
  joint.DoubleShear = joint.Notched = 1;
  SetSteelPlates(joint, true);
  EXPECT_EQ(joint.SteelPlates, 1);
  EXPECT_EQ(joint.Plywood, 0);
  EXPECT_EQ(joint.DoubleShear, 0);
  EXPECT_EQ(joint.Notched, 0);
  SetSteelPlates(joint, false);
  EXPECT_FALSE(joint.SidePlates());
}

TEST(FormHandlers, BackToMechanicsPutsTheBarLengthAndTheReceivedFactor) {
  TDane d;
  d.Mi = 0.8;
  d.Lwo = 3;
  TBucklingBoxes given = SetBucklingMethod(d, 1, 6, 1.7);
  EXPECT_EQ(d.SposobNaDlug, 1);
  EXPECT_TRUE(given.Enabled);
  EXPECT_EQ(given.Mi, 0.8);
  EXPECT_EQ(given.Lwo, 3.0);
  TBucklingBoxes mech = SetBucklingMethod(d, 0, 6, 1.7);
  EXPECT_EQ(d.SposobNaDlug, 0);
  EXPECT_FALSE(mech.Enabled);
  EXPECT_EQ(mech.Mi, 1.7);
  EXPECT_EQ(mech.Lwo, 6.0);
  EXPECT_EQ(d.Lwo, 6.0);
  EXPECT_EQ(d.Mi, 0.8);  // the hand-given factor is kept for later
}

TEST(FormHandlers, AJointKindRefusedKeepsTheOldJoint) {
  std::unique_ptr<TPolacz0> slot = std::make_unique<TPolacz0>(1);
  slot->JoinedBar = 4;
  TPolacz0* old = slot.get();
  // Refused by the rule: the box goes back to item 0.
  TJointChoice refused = ChooseJointKind(slot, 1, kJointBolts, [](const TPolacz0&) { return false; });
  EXPECT_FALSE(refused.Accepted);
  EXPECT_EQ(refused.BoxItem, 0);
  EXPECT_EQ(slot.get(), old);
  // Accepted: the new kind takes the joined bar over, the old one is handed back.
  TJointChoice nails = ChooseJointKind(slot, 1, kJointNails, [](const TPolacz0& j) { return j.Kind == kJointNails; });
  EXPECT_TRUE(nails.Accepted);
  EXPECT_EQ(nails.BoxItem, kJointNails);
  EXPECT_EQ(nails.Old.get(), old);
  ASSERT_TRUE(dynamic_cast<TPolaczTrzpien*>(slot.get()));
  EXPECT_EQ(slot->Kind, kJointNails);
  EXPECT_EQ(slot->EndA, 1);
  EXPECT_EQ(slot->JoinedBar, 4);
  // Toothed plates and a notch where the rule allows them.
  EXPECT_TRUE(ChooseJointKind(slot, 1, 4, [](const TPolacz0&) { return true; }).Accepted);
  EXPECT_EQ(slot->Kind, 4);
  TJointChoice notch = ChooseJointKind(slot, 1, 5, [](const TPolacz0&) { return true; });
  EXPECT_TRUE(notch.Accepted);
  EXPECT_EQ(slot->Kind, 5);
  EXPECT_EQ(slot->JoinedBar, 4);
  // "<nieokreślone>" gives the base joint again.
  EXPECT_TRUE(ChooseJointKind(slot, 1, 0, nullptr).Accepted);
  EXPECT_EQ(slot->Kind, 0);
  EXPECT_EQ(slot->JoinedBar, 4);
}

}  // namespace
}  // namespace timbdes
