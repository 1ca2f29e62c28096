/*
 * Drives the dialogs for load groups, group relations, combination criteria and the change of
 * several loads, comparing the model before and after each is accepted or cancelled. Groups exist
 * because loads carry their letters, so each test adds loads first and opens a dialog afterwards.
 * Dialogs under test are shown without blocking, while those they open in turn are modal and are
 * answered by a handler registered before the command. Change messages reach the main window's
 * list only once events are pumped, which is why pumping comes before a check of that list.
 */
#include "framecalc/analysis/ui/load_group_dialogs.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QKeyEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>

#include "framecalc/analysis/ui/testing/load_window_fixture.h"

namespace framecalc::analysis {
namespace {

struct GroupDialogsTest : testing::LoadWindowTest {
  // Adds one force per letter; the group comes into being with its first load, numbered in the
  // order of the letters.
  void Groups(const std::string& letters) {
    for (char c : letters) AddLoad(ShortBar, model::kLoadForce, 1, 4, 1, c);
  }
  // The window is made active because focus handling depends on it, and the pump lets the pending
  // show and focus events run before the test goes on.
  template <class D>
  void Show(D& d) {
    d.show();
    QApplication::setActiveWindow(&d);
    testing::PumpLoadEvents();
  }
  // Sends the key straight to the cell, whatever has the focus. A null cell ends only this helper,
  // not the calling test.
  static void CellKey(QPushButton* cell, int key, Qt::KeyboardModifiers mods = {}, const QString& text = {}) {
    ASSERT_NE(cell, nullptr);
    QKeyEvent press(QEvent::KeyPress, key, mods, text);
    QApplication::sendEvent(cell, &press);
  }
};

TEST_F(GroupDialogsTest, GroupListEditsAndDeletes) {
  Groups("AB");
  model::TModelTables& m = model::Model();
  TListaGrupObc list(&main);
  Show(list);
  // The self weight takes row 0 and the two groups follow, so a row index equals the group number.
  EXPECT_EQ(list.ItemCount(130), 3);
  // Row 1: group A made permanent with 1,35 / 1,0.
  list.SetItemSelection(130, 1);
  testing::OnLoadModal<TDialogGrObc>([](TDialogGrObc* d) {
    EXPECT_EQ(d->ItemText(136), "A");
    // Making the group permanent opens the field for the minimum factor (117) and closes item 200,
    // so it has to come before the factors are typed.
    d->ItemCommand(604, kernel::kBnClicked);
    EXPECT_TRUE(d->Item(117)->isEnabled());
    EXPECT_FALSE(d->Item(200)->isEnabled());
    testing::TypeInto(*d, 135, "stałe");
    testing::TypeInto(*d, 116, "1,35");
    EXPECT_EQ(d->ItemText(117), "1,35");  // the minimum follows every keystroke
    d->SetItemText(117, "1,00");
    testing::SaveLoadScreenshot(d, "load_group_dialog");
    d->ItemCommand(1, kernel::kBnClicked);
  });
  list.ItemCommand(134, kernel::kBnClicked);
  EXPECT_EQ(m.Group(1).Kind, model::kGroupPermanent);
  EXPECT_DOUBLE_EQ(m.Group(1).GammaMax, 1.35);
  EXPECT_DOUBLE_EQ(m.Group(1).GammaMin, 1.0);
  EXPECT_EQ(m.Group(1).Name, "stałe");
  EXPECT_EQ(list.ItemStrings(130)[1], GroupRow(m.Group(1)));
  // Cancelling changes nothing and posts nothing.
  testing::PumpLoadEvents();
  // The message of the first edit must arrive before the list is cleared, or it would be counted
  // in the final check.
  main.Flags.clear();
  testing::OnLoadModal<TDialogGrObc>([](TDialogGrObc* d) {
    testing::TypeInto(*d, 116, "3");
    d->reject();
  });
  list.ItemCommand(134, kernel::kBnClicked);
  EXPECT_DOUBLE_EQ(m.Group(1).GammaMax, 1.35);
  // Row 0: the self weight.
  list.SetItemSelection(130, 0);
  testing::OnLoadModal<TDialogWspCW>([](TDialogWspCW* d) {
    EXPECT_EQ(d->ItemText(116), "1,10");
    d->SetItemText(116, "1,2");
    testing::SaveLoadScreenshot(d, "load_self_weight_dialog");
    d->ItemCommand(1, kernel::kBnClicked);
  });
  list.ItemCommand(134, kernel::kBnClicked);
  EXPECT_DOUBLE_EQ(m.SelfWeightFactor, 1.2);
  // Deleting the last group selects the row before it.
  list.SetItemSelection(130, 2);
  list.ItemCommand(131, kernel::kBnClicked);
  EXPECT_EQ(m.GroupCount, 1);
  EXPECT_EQ(list.ItemSelection(130), 1);
  testing::SaveLoadScreenshot(&list, "load_group_list");
  testing::PumpLoadEvents();
  // The two messages are those of the self weight and the deletion. The cancelled edit in between
  // adds none.
  EXPECT_EQ(main.Flags, (std::vector<std::intptr_t>{kernel::kChangeLoads, kernel::kChangeLoads}));
}

TEST_F(GroupDialogsTest, RelationGridKeysWorkOnACopyUntilOk) {
  Groups("ABC");
  model::TModelTables& m = model::Model();
  // A copy by value, so that edits leaking through to the model would show in the comparison after
  // Cancel.
  const model::TRelationTable before = m.RelationTable;
  {
    TRelacjeGrupObc d(&main);
    Show(d);
    CellKey(d.Cell(1, 2), Qt::Key_X, {}, "x");
    EXPECT_EQ(d.Cell(1, 2)->text(), "x");
    EXPECT_EQ(d.ItemText(113), "A,B  wykluczają się.");
    // A key on a diagonal cell acts on the group's relations with the others: S on (1, 1) turns
    // the x in (1, 2) back into a dot.
    CellKey(d.Cell(1, 1), Qt::Key_S, {}, "s");
    EXPECT_EQ(d.Cell(1, 2)->text(), QString::fromUtf8(kRelationDot));
    CellKey(d.Cell(2, 3), Qt::Key_Less, {}, "<");
    EXPECT_EQ(d.Cell(2, 3)->text(), QString::fromUtf8(kRelationArrowLeft));
    // Ctrl+P on the diagonal of group 2 overwrites the arrow just typed in (2, 3). The code is
    // read from the editor's copy, as the model is still untouched.
    CellKey(d.Cell(2, 2), Qt::Key_P, Qt::ControlModifier);
    EXPECT_EQ(d.Editor().Code(2, 3), model::kRelationTogether);
    testing::SaveLoadScreenshot(&d, "load_relations");
    d.reject();
  }
  EXPECT_EQ(m.RelationTable, before);
  {
    TRelacjeGrupObc d(&main);
    Show(d);
    CellKey(d.Cell(1, 3), Qt::Key_X, {}, "X");
    d.ItemCommand(1, kernel::kBnClicked);
  }
  EXPECT_EQ(m.Relation(1, 3), model::kRelationExclude);
  testing::PumpLoadEvents();
  EXPECT_TRUE(main.Posted(kernel::kChangeCriteria));
}

// Enter and Esc in a cell are the dialog's: Enter is OK (the copy goes
// into the task), Esc is Cancel (nothing does).
TEST_F(GroupDialogsTest, EnterAndEscInACellCloseTheRelationTable) {
  Groups("ABC");
  model::TModelTables& m = model::Model();
  struct Case {
    int key;
    const char* text;
    int result;
    std::uint8_t stored;
  };
  const Case cases[] = {{Qt::Key_Escape, "\x1b", kernel::kMrCancel, model::kRelationNone},
                        {Qt::Key_Return, "\r", kernel::kMrOk, model::kRelationExclude},
                        {Qt::Key_Enter, "\r", kernel::kMrOk, model::kRelationExclude}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    // Each case starts without a relation. Otherwise the x stored by Return would still be there
    // for the Enter case and would pass for its result.
    m.Relation(1, 2) = model::kRelationNone;
    int result = -1;
    testing::OnLoadModal<TRelacjeGrupObc>([&](TRelacjeGrupObc* d) {
      d->Cell(1, 2)->setFocus();
      CellKey(d->Cell(1, 2), Qt::Key_X, {}, "x");
      CellKey(d->Cell(1, 2), c.key, {}, c.text);
      testing::PumpLoadEvents();
      // Ends the modal loop if the key did not, so that exec returns and the checks below can run.
      if (d->isVisible()) d->reject();
    });
    {
      TRelacjeGrupObc d(&main);
      result = d.exec();
    }
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(m.Relation(1, 2), c.stored);
  }
}

// Header letters stand with their tops on the strip's top (columns) and on
// their cell's top (rows): the first row letter lies as far below the
// column letter's place as cell (1, 1) lies below the grid's top.
TEST_F(GroupDialogsTest, RowLettersStandLevelWithTheirCells) {
  Groups("ABC");
  TRelacjeGrupObc d(&main);
  Show(d);
  // Draws the widget on white and returns the first of the top `rows` pixel rows holding a dark
  // pixel (grey below 128), or -1 if there is none.
  const auto inkTop = [](QWidget* w, int rows) {
    QImage image(w->size(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    w->render(&image);
    for (int y = 0; y < std::min(rows, image.height()); ++y) {
      for (int x = 0; x < image.width(); ++x) {
        if (qGray(image.pixel(x, y)) < 128) return y;
      }
    }
    return -1;
  };
  ASSERT_NE(d.ColumnHeader(), nullptr);
  ASSERT_NE(d.RowHeader(), nullptr);
  const int cellTop = d.Cell(1, 1)->y();
  const int column = inkTop(d.ColumnHeader(), d.ColumnHeader()->height());
  // The search stops at the bottom of the first cell, so a letter further down cannot be taken for
  // the first one.
  const int row = inkTop(d.RowHeader(), cellTop + d.Cell(1, 1)->height());
  ASSERT_GE(column, 0);
  EXPECT_EQ(row - column, cellTop);
}

TEST_F(GroupDialogsTest, ManyGroupsScrollTheGridAndItsHeaders) {
  Groups("ABCDEFGHIJKLMNOPQRSTUVWX");
  TRelacjeGrupObc d(&main);
  Show(d);
  auto* scroll = d.findChild<QScrollArea*>();
  ASSERT_NE(scroll, nullptr);
  EXPECT_TRUE(scroll->horizontalScrollBar()->maximum() > 0);
  // Focusing the last cell must scroll the grid by itself; nothing here moves the scroll bar.
  d.FocusCell(24, 24);
  testing::PumpLoadEvents();
  EXPECT_GT(scroll->horizontalScrollBar()->value(), 0);
  testing::SaveLoadScreenshot(&d, "load_relations_24_groups");
}

TEST_F(GroupDialogsTest, CriteriaAreCheckedByTheRunsRule) {
  Groups("ABC");
  model::TModelTables& m = model::Model();
  // With no criteria stored, opening the list fills the first one with all groups as optional,
  // here A+B+C.
  for (auto& c : m.CombinationCriteria) c = {};
  TListaKombObc list(&main);
  Show(list);
  EXPECT_EQ(m.CombinationCriteria[0].Optional, "A+B+C");
  list.SetItemSelection(130, 1);
  testing::OnLoadModal<TDialogKombObc>([this](TDialogKombObc* d) {
    // There is no group D among A, B and C, so OK is refused and the dialog stays open for the
    // second try.
    testing::TypeInto(*d, 111, "a + d");
    d->ItemCommand(1, kernel::kBnClicked);
    EXPECT_TRUE(d->isVisible());
    EXPECT_EQ(boxes.back(), "Zła specyfikacja kombinacji. ");
    // Stored without the outer blanks and in capitals, as "A + B / C".
    d->SetItemText(111, " a + b / c ");
    testing::SaveLoadScreenshot(d, "load_criterion_dialog");
    d->ItemCommand(1, kernel::kBnClicked);
  });
  list.ItemCommand(134, kernel::kBnClicked);
  EXPECT_EQ(m.CombinationCriteria[1].Always, "A + B / C");
  list.ItemCommand(131, kernel::kBnClicked);
  EXPECT_EQ(m.CombinationCriteria[1].Always, "");
  testing::SaveLoadScreenshot(&list, "load_criteria_list");
  testing::PumpLoadEvents();
  // Three changes were made to the criteria: the default filled in, the accepted edit and the
  // deletion.
  EXPECT_EQ(main.Flags,
            (std::vector<std::intptr_t>{kernel::kChangeCriteria, kernel::kChangeCriteria, kernel::kChangeCriteria}));
}

TEST_F(GroupDialogsTest, ChangeOfSeveralLoads) {
  model::TModelTables& m = model::Model();
  AddLoad(LongBar, model::kLoadDistributedX, 5, 6, 2, 'A');
  m.Bar(LongBar).Loads[0].Angle = 90;
  AddLoad(LongBar, model::kLoadDistributedX, 1, 2, 2, 'A');
  m.Bar(LongBar).Loads[1].Angle = 90;
  {
    TZmienObc d(&main, {{LongBar, 0}, {LongBar, 1}});
    Show(d);
    // A field shows a value the loads share, here the bar and the angle. Their positions differ,
    // so 101 stays empty.
    EXPECT_EQ(d.ItemText(300), "2");
    EXPECT_EQ(d.ItemText(101), "");
    EXPECT_EQ(d.ItemText(104), "90,0");
    // A bar that does not exist keeps the dialog open.
    d.SetItemText(300, "9");
    d.ItemCommand(1, kernel::kBnClicked);
    EXPECT_TRUE(d.isVisible());
    d.SetItemText(300, std::to_string(ShortBar));
    d.SetItemText(104, "190");
    d.SetItemText(100, "c");
    testing::SaveLoadScreenshot(&d, "load_change_dialog");
    d.ItemCommand(1, kernel::kBnClicked);
    EXPECT_EQ(d.result(), kernel::kMrOk);
  }
  const model::TLoadList& moved = m.Bar(ShortBar).Loads;
  ASSERT_EQ(moved.size(), 2u);
  // Moved from the 6 m bar to the 4 m one, the stretch from 5 to 6 lies wholly past the end, so
  // both positions become 4.
  EXPECT_DOUBLE_EQ(moved[0].Ao, 4);
  EXPECT_DOUBLE_EQ(moved[0].Bo, 4);
  // β 190 is -170, kept on the X axis of a kind-2 load.
  EXPECT_DOUBLE_EQ(moved[0].Angle, -90);
  EXPECT_EQ(moved[1].Group, 'C');
  // Both loads left group A for C, so A is gone and C is the one group left.
  EXPECT_EQ(m.GroupCount, 1);
}

}  // namespace
}  // namespace framecalc::analysis
