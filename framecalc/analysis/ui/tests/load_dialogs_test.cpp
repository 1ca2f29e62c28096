/*
 * Drives the bar load dialogs by control number and compares the load record, the displayed texts
 * and the messages that reach the main window. A test first puts loads, group factors and active
 * groups into the global model and then constructs the dialog on a bar and a load index. Edits
 * reach the record while the dialog is open, so the checks read the model or `Current()` without
 * closing it. Typed and displayed numbers use a decimal comma. A command sent through
 * `ItemCommand` is handled at once, whereas focus changes and posted messages need the events
 * pumped before they are checked.
 */
#include "framecalc/analysis/ui/load_dialogs.h"

#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>

#include "framecalc/analysis/load_kinds.h"
#include "framecalc/analysis/ui/load_group_dialogs.h"
#include "framecalc/analysis/ui/testing/load_window_fixture.h"
#include "framecalc/kernel/ui/kit_edit.h"

namespace framecalc::analysis {
namespace {

struct BarLoadDialogTest : testing::LoadWindowTest {
  WorkingGroups groups;
  // The dialog is made the active window because Qt gives keyboard focus only to widgets of the
  // active window, and several checks depend on focus.
  void ShowDialog(TDialogObcPreta& d) {
    d.show();
    QApplication::setActiveWindow(&d);
    testing::PumpLoadEvents();
  }
  // The event goes straight to the widget, whichever one has the focus, and is handled before the
  // call returns. No release follows.
  void Key(QWidget* w, int key, Qt::KeyboardModifiers mods = {}) {
    QKeyEvent press(QEvent::KeyPress, key, mods);
    QApplication::sendEvent(w, &press);
  }
};

// A horizontal and a vertical bar both offer seven kinds, and the chosen row decides the kind
// stored for the next new load.
TEST_F(BarLoadDialogTest, NewKindsFollowTheBar) {
  struct Case {
    int Bar;
    int Entries;
    int Index;
    std::uint8_t Kind;
  };
  for (const Case& k : {Case{ShortBar, 7, 3, model::kLoadTrapezoid}, Case{Column, 7, 3, model::kLoadTrapezoid},
                        Case{ShortBar, 7, 6, kLoadForceGroup}}) {
    const model::TPretRec& bar = model::Model().Bar(k.Bar);
    TDialogNoweObc d(&main, k.Bar, BarTakesXLoads(bar), BarTakesYLoads(bar));
    d.show();
    testing::PumpLoadEvents();
    EXPECT_EQ(d.ItemCount(130), k.Entries);
    // The preview shows the square of side L about the bar's middle with a
    // margin of 0.3 L on every side.
    EXPECT_NEAR(d.Preview()->ReqRight - d.Preview()->ReqLeft, 1.6 * bar.Length, 1e-9);
    // The factor is L + 2 · 0.3 L = 1.6 L, so the 4 m bar needs 6.4 m and the 3 m column 4.8 m, in
    // height as in width.
    EXPECT_NEAR(d.Preview()->ReqTop - d.Preview()->ReqBottom, 1.6 * bar.Length, 1e-9);
    d.SetItemSelection(130, k.Index);
    // The list's change notice is sent by hand after the selection is set; the dialog takes over
    // the new kind in answer to it.
    d.ItemCommand(130, kernel::kLbnSelChange);
    EXPECT_EQ(RodzajNowegoObc(), k.Kind);
    if (k.Index == 6) testing::SaveLoadScreenshot(&d, "load_new_kind");
  }
}

TEST_F(BarLoadDialogTest, ValuesCoupleThroughTheGroupFactor) {
  model::TModelTables& m = model::Model();
  AddLoad(LongBar, model::kLoadForce, 1, 6, 1, 'B');
  // This load of group A comes second in the bar's list, which is why the dialog is opened on
  // index 1 while the force of group B stays at index 0.
  m.Bar(LongBar).Loads.push_back(NewLoadRecord(model::kLoadDistributed, m.Bar(LongBar), 'A'));
  model::NormalizeLoadGroups(m);
  m.Group(1).GammaMax = m.Group(1).GammaMin = 1.5;
  m.Group(2).GammaMax = m.Group(2).GammaMin = 1.2;
  m.ActiveGroups = model::GroupLetterBit('A') | model::GroupLetterBit('B');
  {
    TDialogObcPreta d(&main, groups, true, LongBar, 1, nullptr, kTemplateBarLoads);
    ShowDialog(d);
    testing::TypeInto(d, 116, "5");
    // The second value follows the first while the two are equal, and the design value is 5 · 1.5
    // = 7.5.
    EXPECT_EQ(d.ItemText(117), "5,000");
    EXPECT_EQ(d.ItemText(127), "7,500");
    testing::TypeInto(d, 117, "3");
    testing::TypeInto(d, 116, "6");
    // Once the second value has been typed separately it no longer follows: the first becomes 6
    // and this one stays 3.
    EXPECT_DOUBLE_EQ(d.Current()->P2, 3);
    // Typed as design value 15 in group A (1.5), then moved to B (1.2).
    testing::TypeInto(d, 126, "15");
    EXPECT_DOUBLE_EQ(d.Current()->P1, 10);
    testing::TypeInto(d, 603, "b");
    // The design value typed last is what the move preserves: 15 / 1.5 = 10 becomes 15 / 1.2 =
    // 12.5. The lower-case letter is accepted as group B.
    EXPECT_DOUBLE_EQ(d.Current()->P1, 12.5);
    EXPECT_EQ(d.ItemText(604), "1,200");
    // The factor typed while equal to the minimum carries it along.
    testing::TypeInto(d, 604, "1,35");
    testing::LeaveItem(d, 604);
    // Both factors were 1.2 before the edit, so the minimum goes to 1.35 with the maximum once the
    // box is left.
    EXPECT_DOUBLE_EQ(d.Groups()['B'].GammaMin, 1.35);
    // Kind-2 style forcing does not touch a distributed load's β.
    testing::TypeInto(d, 104, "30");
    EXPECT_DOUBLE_EQ(d.Current()->Angle, 30);
    testing::SaveLoadScreenshot(&d, "load_bar_dialog");
  }
  // `TypeInto` runs events between edits, so the empty list also shows that nothing reached the
  // main window during the earlier ones.
  EXPECT_TRUE(main.Flags.empty());  // posted, not yet delivered
  testing::PumpLoadEvents();
  EXPECT_TRUE(main.Posted(kernel::kChangeLoads));
}

TEST_F(BarLoadDialogTest, AGroupFactorOfZeroKeepsTheCharacteristicValues) {
  model::TModelTables& m = model::Model();
  AddLoad(ShortBar, model::kLoadForce, 1, 4, 4, 'A');
  m.Group(1).GammaMax = m.Group(1).GammaMin = 0;
  TDialogObcPreta d(&main, groups, false, ShortBar, 0, nullptr, kTemplateBarLoads);
  ShowDialog(d);
  testing::TypeInto(d, 126, "15");
  // A design value of 15 cannot be divided by a factor of 0, so the characteristic value stays 4.
  // Leaving the box then replaces the typed 15 with 4 · 0 = 0.
  EXPECT_DOUBLE_EQ(d.Current()->P1, 4);
  EXPECT_EQ(d.ItemText(116), "4,000");
  testing::LeaveItem(d, 126);
  EXPECT_EQ(d.ItemText(126), "0,000");
}

// A value box that is typed full of letters says so and keeps the load's value.
TEST_F(BarLoadDialogTest, ATextThatIsNoNumberKeepsTheValue) {
  AddLoad(ShortBar, model::kLoadForce, 1, 4, 4, 'A');
  TDialogObcPreta d(&main, groups, false, ShortBar, 0, nullptr, kTemplateBarLoads);
  ShowDialog(d);
  auto* edit = d.ItemAs<kernel::TEditV>(116);
  ASSERT_NE(edit, nullptr);
  // A real message box leaves the dialog inactive for a moment after it
  // closes: the focus comes back to the box only later.
  const kernel::MessageBoxPresenter fixture = kernel::SetMessageBoxPresenter(
      [&](const std::string&, const std::string& text, unsigned) {
        boxes.push_back(text);
        QApplication::setActiveWindow(nullptr);
        return kernel::kIdOk;
      });
  d.FocusItem(116);
  testing::PumpLoadEvents();
  edit->LineEdit()->selectAll();
  // Real key events are used here instead of `TypeInto`, so that the letters and the Tab pass
  // through the edit's own input and focus handling.
  QTest::keyClicks(edit->LineEdit(), "abc");
  QTest::keyClick(edit->LineEdit(), Qt::Key_Tab);
  // An assertion, because `boxes.front()` below needs an element; the exact count also shows that
  // losing the focus to the box does not bring up a second message.
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes.front().find("Zły znak w łańcuchu."), std::string::npos) << boxes.front();
  QApplication::setActiveWindow(&d);
  EXPECT_EQ(d.ItemText(116), "4,000");
  EXPECT_DOUBLE_EQ(d.Current()->P1, 4);
  EXPECT_EQ(d.ItemText(126), "4,000");  // the design value follows it
  // The focus is back in the faulty box although Tab was pressed and the window was inactive in
  // between.
  EXPECT_TRUE(edit->Input()->hasFocus());
  kernel::SetMessageBoxPresenter(fixture);
}

TEST_F(BarLoadDialogTest, DirectionsPositionsAndProjection) {
  model::TModelTables& m = model::Model();
  AddLoad(LongBar, model::kLoadDistributedY, 1, 5, 2, 'A');
  TDialogObcPreta d(&main, groups, false, LongBar, 0, nullptr, kTemplateBarLoads);
  ShowDialog(d);
  testing::TypeInto(d, 104, "-5");
  // This kind of load does not keep the typed -5: the record gets 180, and Space below turns it to
  // 0.
  EXPECT_DOUBLE_EQ(m.Bar(LongBar).Loads[0].Angle, 180);
  testing::TypeInto(d, 201, "9");
  // The end position is limited to the bar's length of 6 m as it is typed; the text is corrected
  // from 9 to 6,000 only when the box is left.
  EXPECT_DOUBLE_EQ(m.Bar(LongBar).Loads[0].Bo, 6);
  testing::LeaveItem(d, 201);
  EXPECT_EQ(d.ItemText(201), "6,000");
  testing::TypeInto(d, 101, "5,5");
  EXPECT_DOUBLE_EQ(m.Bar(LongBar).Loads[0].Ao, 5.5);
  // "Wymiar" on a horizontal bar: X, along the bar, X.
  EXPECT_EQ(d.ItemText(150).back(), 'X');
  d.ItemCommand(150, kernel::kBnClicked);
  EXPECT_EQ(d.ItemText(150).back(), 'S');
  EXPECT_EQ(d.ItemText(111), "a:");
  d.ItemCommand(150, kernel::kBnClicked);
  EXPECT_EQ(d.ItemText(150).back(), 'X');
  // The view: Space turns the direction; arrows move a; "<" changes the step.
  TRysPreta* view = d.View();
  view->setFocus();
  testing::PumpLoadEvents();
  Key(view, Qt::Key_Space);
  EXPECT_DOUBLE_EQ(m.Bar(LongBar).Loads[0].Angle, 0);
  Key(view, Qt::Key_Home);
  EXPECT_DOUBLE_EQ(m.Bar(LongBar).Loads[0].Ao, 0);
  Key(view, Qt::Key_Right);
  // One press of the arrow moves the start by the current step of 0.1 m; "<" below halves that
  // step to 0.05.
  EXPECT_NEAR(m.Bar(LongBar).Loads[0].Ao, 0.1, 1e-12);
  EXPECT_EQ(d.ItemText(101), "0,100");
  view->CharMessage('<', 0);
  EXPECT_EQ(d.ItemText(105), "0,050");
  EXPECT_TRUE(view->Changed);
  testing::SaveLoadScreenshot(view, "load_bar_view");
}

TEST_F(BarLoadDialogTest, DeletingTheLastActiveLoadClosesTheDialog) {
  model::TModelTables& m = model::Model();
  AddLoad(ShortBar, model::kLoadForce, 1, 4, 1, 'A');
  AddLoad(ShortBar, model::kLoadForce, 2, 4, 1, 'B');
  AddLoad(ShortBar, model::kLoadForce, 3, 4, 1, 'A');
  // `AddLoad` has switched on both groups, so B is switched off again here to make its load a
  // hidden one between the two of A.
  m.ActiveGroups = model::GroupLetterBit('A');
  TDialogObcPreta d(&main, groups, false, ShortBar, 0, nullptr, kTemplateBarLoads);
  ShowDialog(d);
  EXPECT_TRUE(d.Item(118)->isEnabled());
  d.ItemCommand(131, kernel::kBnClicked);
  // The successor of group B is not shown: the next load of A is current.
  ASSERT_EQ(m.Bar(ShortBar).Loads.size(), 2u);
  // The list is now B at 2 m and A at 3 m. Index 0 is hidden, so the selection moves on to index
  // 1.
  EXPECT_EQ(d.LoadIndex(), 1);
  EXPECT_DOUBLE_EQ(d.Current()->Ao, 3);
  d.ItemCommand(131, kernel::kBnClicked);
  // The load of group B is still on the bar, but with no load of an active group left there is
  // nothing to edit and the dialog closes.
  EXPECT_EQ(d.Current(), nullptr);
  EXPECT_FALSE(d.isVisible());
  EXPECT_EQ(boxes.size(), 2u);
}

TEST_F(BarLoadDialogTest, PickingFromTheScheduleLinksTheLoad) {
  model::TModelTables& m = model::Model();
  AddLoad(ShortBar, model::kLoadDistributed, 0, 4, 1, 'A');
  int calls = 0;
  int family = 0;
  // The hook stands for the schedule library: it gets -1 for a load without a link, fills `record`
  // and returns 1 for a choice or 0 for a cancelled pick.
  PickScheduleLoadHook() = [&](int unitFamily, int id, model::TZestaw& record) -> std::optional<int> {
    ++calls;
    family = unitFamily;
    EXPECT_EQ(id, -1);
    record = model::TZestaw{};
    record.SetId(0, 3);
    record.SetJednostka_ID(kUnitPerSquareMetre);
    record.SetQk(2.5);
    record.Bytes[20] = 2;
    record.Bytes[21] = 'P';
    record.Bytes[22] = '1';
    return 1;
  };
  TaskUnnamedHook() = [] { return true; };
  TDialogObcPreta d(&main, groups, false, ShortBar, 0, nullptr, kTemplateBarLoads);
  ShowDialog(d);
  // The factor is written directly into the record before the pick, so that the linked value
  // becomes 2.5 · 2 = 5.
  m.Bar(ShortBar).Loads[0].ScheduleFactors[kFactorB] = 2;
  d.ItemCommand(699, kernel::kBnClicked);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(family, kUnitForce);
  // Checked without pumping events first: the request has already reached the main window when the
  // command returns.
  EXPECT_EQ(main.FolderRequests, 1);
  const model::TObcPretaRec& load = m.Bar(ShortBar).Loads[0];
  EXPECT_TRUE(load.ScheduleEntry.IsLinked());
  EXPECT_DOUBLE_EQ(load.P1, 5);  // p = Qk·b
  // While the load is linked its value comes from the schedule, so the value box is locked;
  // unlinking enables it again.
  EXPECT_FALSE(d.Item(116)->isEnabled());
  EXPECT_EQ(d.ItemText(510), "p=Qk×b  [kN/m]");
  EXPECT_TRUE(d.Item(502)->isVisibleTo(&d));
  EXPECT_FALSE(d.Item(504)->isVisibleTo(&d));
  testing::SaveLoadScreenshot(&d, "load_bar_dialog_linked");
  // A cancelled pick changes nothing; "Zestawienie" unlinks and keeps the values.
  PickScheduleLoadHook() = [](int, int id, model::TZestaw&) -> std::optional<int> {
    // The linked load passes the id 3 that the first pick stored, so the library can open on the
    // current entry.
    EXPECT_EQ(id, 3);
    return 0;
  };
  d.ItemCommand(699, kernel::kBnClicked);
  EXPECT_TRUE(m.Bar(ShortBar).Loads[0].ScheduleEntry.IsLinked());
  // `ItemCommand` does not move the focus as a mouse click would, so it is set first; otherwise
  // the later check of its return to the view would prove nothing.
  d.FocusItem(400);
  testing::PumpLoadEvents();
  d.ItemCommand(400, kernel::kBnClicked);
  EXPECT_FALSE(m.Bar(ShortBar).Loads[0].ScheduleEntry.IsLinked());
  testing::PumpLoadEvents();
  EXPECT_TRUE(d.View()->hasFocus());  // the schedule block gives the focus back to the view
  EXPECT_DOUBLE_EQ(m.Bar(ShortBar).Loads[0].P1, 5);
  EXPECT_TRUE(d.Item(116)->isEnabled());
  // Without the library the button does nothing.
  PickScheduleLoadHook() = nullptr;
  d.ItemCommand(699, kernel::kBnClicked);
  EXPECT_FALSE(m.Bar(ShortBar).Loads[0].ScheduleEntry.IsLinked());
}

}  // namespace
}  // namespace framecalc::analysis
