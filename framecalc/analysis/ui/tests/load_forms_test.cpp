/*
 * Drives the load list window, and the change dialog opened from it, against a small model and
 * checks loads, groups and selection after each command. Loads go straight into the model before
 * the form is built, and the form then lists them. Rows are picked by their place on screen, so
 * the first test sorts by bar before a row index has to mean a particular load. Answers to modal
 * dialogs and input prompts are set up before the click that asks for them.
 */
#include "framecalc/analysis/ui/load_forms.h"

#include <gtest/gtest.h>

#include <QPushButton>
#include <QTreeWidget>

#include "framecalc/analysis/ui/load_group_dialogs.h"
#include "framecalc/analysis/ui/testing/load_window_fixture.h"
#include "framecalc/kernel/ui/float_edit.h"

namespace framecalc::analysis {
namespace {

struct LoadListFormTest : testing::LoadWindowTest {
  // Replaces the whole selection. The indices count rows in the order shown now, so a sort in
  // between makes them mean other loads.
  void SelectRows(TFrListaObc& f, const std::vector<int>& rows) {
    f.ListView->clearSelection();
    for (int r : rows) f.ListView->topLevelItem(r)->setSelected(true);
  }
  std::vector<int> Bars(TFrListaObc& f) {
    std::vector<int> bars;
    for (int r = 0; r < f.ListView->topLevelItemCount(); ++r) bars.push_back(f.ListView->topLevelItem(r)->text(1).toInt());
    return bars;
  }
  // The input hook outlives the form, so a lambda left in it would answer for the next test.
  void TearDown() override {
    TFrListaObc::MultiplierInput() = nullptr;
    testing::LoadWindowTest::TearDown();
  }
};

TEST_F(LoadListFormTest, SortsDuplicatesMultipliesAndDeletes) {
  model::TModelTables& m = model::Model();
  AddLoad(Column, model::kLoadForce, 1, 3, 3, 'A');
  AddLoad(ShortBar, model::kLoadTemperature, 0, 4, 10, 'B');
  AddLoad(ShortBar, model::kLoadDistributed, 2, 4, 3, 'A');
  // Loads[1] gets unequal values, 3 and 5, and a schedule link, so the multiplication below has to
  // reach both values and drop the link.
  m.Bar(ShortBar).Loads[1].P2 = 5;
  m.Bar(ShortBar).Loads[1].ScheduleEntry.SetId(0, 4);
  TFrListaObc f(&main);
  f.show();
  testing::PumpLoadEvents();
  ASSERT_EQ(f.ListView->topLevelItemCount(), 3);
  EXPECT_FALSE(f.Usun->isEnabled());
  f.ListViewColumnClick(1);
  EXPECT_EQ(Bars(f), (std::vector<int>{1, 1, 3}));
  f.ListViewColumnClick(5);
  EXPECT_EQ(f.ListView->topLevelItem(2)->text(2).trimmed(), "Temp.");
  // Duplicate the distributed load: only the copy is selected afterwards.
  f.ListViewColumnClick(1);
  // Sorted by bar, row 1 is the second load of ShortBar. Its copy goes to the end of that bar's
  // list, at index 2.
  SelectRows(f, {1});
  f.PowielClick();
  EXPECT_EQ(m.Bar(ShortBar).Loads.size(), 3u);
  EXPECT_EQ(f.Selection, (std::vector<LoadRef>{{ShortBar, 2}}));
  // Multiply the linked one by 2: asked first; the link goes.
  SelectRows(f, {1});
  TFrListaObc::MultiplierInput() = [](const std::string& initial) -> std::optional<std::string> {
    EXPECT_EQ(initial, "1,00");
    return std::string("2");
  };
  f.PomnozClick();
  EXPECT_DOUBLE_EQ(m.Bar(ShortBar).Loads[1].P1, 6);
  EXPECT_DOUBLE_EQ(m.Bar(ShortBar).Loads[1].P2, 10);
  EXPECT_FALSE(m.Bar(ShortBar).Loads[1].ScheduleEntry.IsLinked());
  EXPECT_EQ(boxes.size(), 1u);
  // A multiplier that is no number changes nothing.
  TFrListaObc::MultiplierInput() = [](const std::string&) -> std::optional<std::string> { return std::string("x"); };
  SelectRows(f, {1});
  f.PomnozClick();
  EXPECT_EQ(boxes.back(), "Zły format liczby.");
  EXPECT_DOUBLE_EQ(m.Bar(ShortBar).Loads[1].P1, 6);
  testing::SaveLoadScreenshot(&f, "load_list");
  // Delete the load of group B: its group goes too.
  f.ListViewColumnClick(0);
  for (int r = 0; r < f.ListView->topLevelItemCount(); ++r) {
    // Setting each row either way also clears what the earlier steps left selected.
    f.ListView->topLevelItem(r)->setSelected(f.ListView->topLevelItem(r)->text(0).startsWith("B"));
  }
  f.UsunClick();
  EXPECT_EQ(f.ListView->topLevelItemCount(), 3);
  EXPECT_EQ(m.GroupCount, 1);
  testing::PumpLoadEvents();
  EXPECT_TRUE(main.Posted(kernel::kChangeLoads));
}

TEST_F(LoadListFormTest, ChangeOpensTheChangeDialogOnTheSelection) {
  AddLoad(ShortBar, model::kLoadForce, 1, 4, 3, 'A');
  AddLoad(LongBar, model::kLoadForce, 5, 6, 3, 'A');
  TFrListaObc f(&main);
  f.show();
  testing::PumpLoadEvents();
  SelectRows(f, {1});
  EXPECT_TRUE(f.btZmien->isEnabled());
  testing::OnLoadModal<TZmienObc>([](TZmienObc* d) {
    d->SetItemText(300, "1");
    d->ItemCommand(1, kernel::kBnClicked);
  });
  f.btZmienClick();
  const model::TModelTables& m = model::Model();
  EXPECT_EQ(m.Bar(ShortBar).Loads.size(), 2u);
  // The load stood at 5 on the longer bar; the 4 m bar cuts that to 4.
  EXPECT_DOUBLE_EQ(m.Bar(ShortBar).Loads[1].Ao, 4);
  EXPECT_EQ(f.Selection, (std::vector<LoadRef>{{ShortBar, 1}}));
}

}  // namespace
}  // namespace framecalc::analysis
