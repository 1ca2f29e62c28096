/*
 * Exercises the load definition window from opening to closing: adding, editing and deleting
 * loads, switching groups, the status panel, the scale and the options. Keys go directly to the
 * window and are followed by a pump where posted work must finish before the model is read. A new
 * load passes through two modal dialogs, the choice of kind and then the load's own, so the second
 * handler is registered inside the first. The load scale, the highlight colour and the active
 * groups live outside the window, so tests set them directly and put the scale and colour back
 * afterwards.
 */
#include "framecalc/analysis/ui/load_window.h"

#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QMouseEvent>

#include "framecalc/analysis/ui/load_forms.h"
#include "framecalc/analysis/ui/load_group_dialogs.h"
#include "framecalc/analysis/ui/testing/load_window_fixture.h"
#include "framecalc/kernel/model_change_flags.h"
#include "framecalc/kernel/parametry2d.h"
#include "framecalc/kernel/ui/float_edit.h"
#include "framecalc/kernel/ui/group_dialogs.h"
#include "framecalc/kernel/ui/parametry2d_form.h"
#include "framecalc/kernel/ui/std_dialogs.h"
#include "framecalc/results/ui/reaction_options.h"

namespace framecalc::analysis {
namespace {

struct LoadDefinitionWindowTest : testing::LoadWindowTest {
  TOknoObcDef* Open() {
    TOknoObcDef* w = CmLoads(main.area);
    testing::PumpLoadEvents();
    return w;
  }
  // Delivers the key press synchronously to the widget, with no need for focus.
  static void Key(QWidget* w, int key, Qt::KeyboardModifiers mods = {}, const QString& text = {}) {
    QKeyEvent press(QEvent::KeyPress, key, mods, text);
    QApplication::sendEvent(w, &press);
  }
};

TEST_F(LoadDefinitionWindowTest, NothingWithoutBarsAndOneWindowOnly) {
  model::ResetModel();
  EXPECT_EQ(CmLoads(main.area), nullptr);
  // Builds the fixture's model again after the reset above, so that there are bars to open the
  // window on.
  SetUp();
  TOknoObcDef* w = Open();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(CmLoads(main.area), w);
  EXPECT_EQ(main.area->subWindowList().size(), 1);
  EXPECT_TRUE(main.area->subWindowList().front()->isMaximized());
  EXPECT_EQ(w->WindowKey(), "KV_WindowOD");
  ASSERT_NE(w->Panel(), nullptr);
  // The panel sits in the main window's status bar and not inside the load window.
  EXPECT_EQ(w->Panel()->parentWidget(), main.statusBar());
  // The display items in "Parametry" while it is active.
  EXPECT_EQ(main.parameters->actions().size(), 7);
}

TEST_F(LoadDefinitionWindowTest, AddEditAndDeleteLoads) {
  TOknoObcDef* w = Open();
  ASSERT_NE(w, nullptr);
  // With no bars selected, a new load goes onto the current bar.
  w->CurrentBar = LongBar;
  // Insert: a distributed load of 5, coupled to its second value.
  testing::OnLoadModal<TDialogNoweObc>([](TDialogNoweObc* d) {
    // The row is chosen in code, so the list's selection message is sent by hand for the dialog to
    // take the new kind.
    d->SetItemSelection(130, 1);
    d->ItemCommand(130, kernel::kLbnSelChange);
    // Registered before OK is pressed, because that OK opens this dialog and returns only once it
    // is closed.
    testing::OnLoadModal<TDialogObcPreta>([](TDialogObcPreta* bar) {
      EXPECT_EQ(bar->Current()->Kind, model::kLoadDistributed);
      testing::TypeInto(*bar, 116, "5");
      // Leaving the dialog this way does not take the load back; the checks below still find it on
      // the bar.
      bar->reject();
    });
    d->ItemCommand(1, kernel::kBnClicked);
  });
  Key(w, Qt::Key_Insert);
  testing::PumpLoadEvents();
  model::TModelTables& m = model::Model();
  ASSERT_EQ(m.Bar(LongBar).Loads.size(), 1u);
  EXPECT_DOUBLE_EQ(m.Bar(LongBar).Loads[0].P2, 5);
  EXPECT_EQ(m.GroupCount, 1);
  EXPECT_TRUE(main.Posted(kernel::kChangeLoads));
  // Group A has to be active for its load to be within reach of Delete further down.
  m.ActiveGroups = model::GroupLetterBit('A');
  w->Invalidate();
  testing::SaveLoadScreenshot(main.area->subWindowList().front(), "load_window");
  // Enter edits it; the view drags a onto 3.
  testing::OnLoadModal<TDialogObcPreta>([](TDialogObcPreta* bar) {
    TRysPreta* view = bar->View();
    const model::TModelTables& mm = model::Model();
    const model::TPretRec& b = mm.Bar(bar->Bar());
    // Turns a distance t from node A along the bar into a pixel of the view. World y grows upwards
    // and pixel y downwards, hence WorldTop - y.
    const auto at = [&](double t) {
      const double x = mm.Node(b.NodeA).X + t * b.CosA;
      const double y = mm.Node(b.NodeA).Y + t * b.SinA;
      return QPoint(static_cast<int>(std::lround((x - view->WorldLeft) * view->ScaleX)),
                    static_cast<int>(std::lround((view->WorldTop - y) * view->ScaleY)));
    };
    view->setFocus();
    QCoreApplication::processEvents();
    // The new load begins at node A, so the drag picks up its start at 0 and carries it to 3.
    view->LButtonDown(at(0), {});
    view->MouseMove(at(3), Qt::LeftButton, {});
    view->LButtonUp(at(3), {});
    // The mouse point is rounded to whole pixels, so the position is compared with a tolerance.
    EXPECT_NEAR(bar->Current()->Ao, 3, 0.01);
    bar->reject();
  });
  w->CharMessage('\r', 0);
  testing::PumpLoadEvents();
  EXPECT_NEAR(m.Bar(LongBar).Loads[0].Ao, 3, 0.01);
  // Delete: only the active loads.
  testing::OnLoadModal<kernel::TMessageBoxAW>([](kernel::TMessageBoxAW* box) { box->ItemCommand(21, kernel::kBnClicked); });
  Key(w, Qt::Key_Delete);
  testing::PumpLoadEvents();
  EXPECT_TRUE(m.Bar(LongBar).Loads.empty());
  // The group disappears with its last load.
  EXPECT_EQ(m.GroupCount, 0);
}

// The group remembered for the next new load is that of the load added,
// even when the dialog was left on another load of the bar.
TEST_F(LoadDefinitionWindowTest, TheNextNewLoadTakesTheGroupOfTheLoadAdded) {
  model::TModelTables& m = model::Model();
  AddLoad(LongBar, model::kLoadForce, 1, 6, 1, 'B');
  m.ActiveGroups = model::GroupLetterBit('A') | model::GroupLetterBit('B');
  TOknoObcDef* w = Open();
  w->CurrentBar = LongBar;
  ASSERT_EQ(OstatniaGrupaObc(), 'A');
  testing::OnLoadModal<TDialogNoweObc>([](TDialogNoweObc* d) {
    d->SetItemSelection(130, 1);
    d->ItemCommand(130, kernel::kLbnSelChange);
    testing::OnLoadModal<TDialogObcPreta>([](TDialogObcPreta* bar) {
      EXPECT_EQ(bar->Current()->Group, 'A');
      bar->ItemCommand(119, kernel::kBnClicked);  // "< Wstecz" onto the force of group B
      EXPECT_EQ(bar->Current()->Group, 'B');
      // The dialog closes while it stands on the load of group B, which is the case this test is
      // about.
      bar->reject();
    });
    d->ItemCommand(1, kernel::kBnClicked);
  });
  w->AddLoad();
  testing::PumpLoadEvents();
  ASSERT_EQ(m.Bar(LongBar).Loads.size(), 2u);
  EXPECT_EQ(OstatniaGrupaObc(), 'A');
}

TEST_F(LoadDefinitionWindowTest, TemplateLoadOnSeveralBarsStaysOnEachBar) {
  TOknoObcDef* w = Open();
  // Several selected bars replace the current bar as the target. Selected is indexed by bar
  // number.
  w->HasSelection = true;
  w->Selected[static_cast<std::size_t>(ShortBar)] = 1;
  w->Selected[static_cast<std::size_t>(LongBar)] = 1;
  testing::OnLoadModal<TDialogNoweObc>([](TDialogNoweObc* d) {
    d->SetItemSelection(130, 0);  // a force
    d->ItemCommand(130, kernel::kLbnSelChange);
    testing::OnLoadModal<TDialogObcPreta>([](TDialogObcPreta* bar) {
      EXPECT_TRUE(bar->IsTemplate());
      // The template is edited on the 6 m bar, the longer of the two selected.
      EXPECT_DOUBLE_EQ(model::Model().Bar(bar->Bar()).Length, 6);
      // A position of 5 fits the 6 m bar but lies beyond the end of the 4 m one, so the two copies
      // must come out different.
      bar->Current()->Ao = 5;
      testing::TypeInto(*bar, 116, "2");
      testing::SaveLoadScreenshot(bar, "load_template_dialog");
      bar->ItemCommand(1, kernel::kBnClicked);
    });
    d->ItemCommand(1, kernel::kBnClicked);
  });
  Key(w, Qt::Key_Insert);
  testing::PumpLoadEvents();
  const model::TModelTables& m = model::Model();
  ASSERT_EQ(m.Bar(ShortBar).Loads.size(), 1u);
  ASSERT_EQ(m.Bar(LongBar).Loads.size(), 1u);
  EXPECT_DOUBLE_EQ(m.Bar(LongBar).Loads[0].Ao, 5);
  EXPECT_DOUBLE_EQ(m.Bar(ShortBar).Loads[0].Ao, 4);  // brought onto the 4 m bar
  EXPECT_DOUBLE_EQ(m.Bar(ShortBar).Loads[0].Bo, 4);
  EXPECT_DOUBLE_EQ(m.Bar(ShortBar).Loads[0].P1, 2);
}

TEST_F(LoadDefinitionWindowTest, ConcentratedForcesOnTheCurrentBar) {
  TOknoObcDef* w = Open();
  w->CurrentBar = LongBar;
  testing::OnLoadModal<TDialogNoweObc>([](TDialogNoweObc* d) {
    // The last row of the list leads to the form for concentrated forces instead of the single
    // load's dialog.
    d->SetItemSelection(130, d->ItemCount(130) - 1);
    d->ItemCommand(130, kernel::kLbnSelChange);
    testing::OnLoadModal<TfrSilySkupione>([](TfrSilySkupione* f) {
      // Five forces from 1 on with a spacing of 2 would stand at 1, 3, 5, 7 and 9; the last two
      // miss the 6 m bar.
      f->eIlosc->SetText("5");
      f->ePolozenie->setText("1 2");
      f->ePobl->SetText("10");
      // Text set in code does not leave the field, so the exit handlers are called by hand for the
      // form to take the values.
      f->ePoblExit();
      f->eGammaF->SetText("1,2");
      f->eGammaFExit();
      testing::SaveLoadScreenshot(f, "load_concentrated_forces");
      f->OKClick();
    });
    d->ItemCommand(1, kernel::kBnClicked);
  });
  w->AddLoad();
  testing::PumpLoadEvents();
  const model::TLoadList& loads = model::Model().Bar(LongBar).Loads;
  ASSERT_EQ(loads.size(), 3u);  // at 1, 3 and 5 on the 6 m bar
  EXPECT_DOUBLE_EQ(loads[2].Ao, 5);
  // The entered 10 includes the factor 1.2, so the load keeps 10 / 1.2, about 8.333.
  EXPECT_NEAR(loads[0].P1, 10 / 1.2, 1e-6);
  EXPECT_EQ(loads[0].Option, 1);
}

TEST_F(LoadDefinitionWindowTest, GroupsSwitchByKeysAndPanel) {
  model::TModelTables& m = model::Model();
  AddLoad(ShortBar, model::kLoadForce, 1, 4, 1, 'A');
  AddLoad(LongBar, model::kLoadForce, 1, 6, 1, 'B');
  // Shift needs a permanent group with two different factors, so A gets 1.35 and 1.0 while B stays
  // as it was made.
  m.Group(1).Kind = model::kGroupPermanent;
  m.Group(1).GammaMax = 1.35;
  m.Group(1).GammaMin = 1.0;
  for (int i = 1; i <= 2; ++i) m.Relation(i, i) = model::kRelationNone;
  m.Relation(1, 2) = model::kRelationExclude;
  std::string name;
  // This letter takes two bytes in UTF-8, so the name has 26 letters but 52 bytes.
  for (int i = 0; i < 26; ++i) name += "ż";
  m.Group(2).Name = name;
  TOknoObcDef* w = Open();
  TStatusObcDef* panel = w->Panel();
  ASSERT_NE(panel, nullptr);
  // The hint holds the whole name of 26 letters, not 26 bytes of it.
  EXPECT_TRUE(panel->Item(202)->toolTip().startsWith(QString::fromStdString("\"" + name + "\" - ")))
      << panel->Item(202)->toolTip().toStdString();
  // The panel has one item per group from 201 on; with two groups the third item stays hidden.
  EXPECT_TRUE(panel->Item(201)->isVisibleTo(panel));
  EXPECT_TRUE(panel->Item(202)->isVisibleTo(panel));
  EXPECT_FALSE(panel->Item(203)->isVisibleTo(panel));
  // Both exclusive groups active: the relation warning shows.
  EXPECT_FALSE(panel->CombinationAllowed);
  EXPECT_TRUE(panel->Item(603)->isVisibleTo(panel));
  // Red on the highlight colour, unless the highlight is red itself and
  // would hide the text.
  {
    kernel::Parametry2DModel& o = kernel::Parametry2D();
    // The colour option is shared by the whole process and is put back after the loop.
    const kernel::TColor highlight = o.KolorWyroznione;
    for (const kernel::TColor colour : {kernel::clYellow, kernel::clRed}) {
      o.KolorWyroznione = colour;
      w->UpdateStatusFlags(0x111);
      QWidget* warning = panel->Item(603);
      EXPECT_EQ(warning->palette().color(QPalette::WindowText), QColor(255, 0, 0));
      EXPECT_EQ(warning->autoFillBackground(), colour != kernel::clRed);
      EXPECT_NE(warning->palette().color(QPalette::Window), QColor(255, 0, 0));
      if (colour != kernel::clRed) {
        EXPECT_EQ(warning->palette().color(QPalette::Window), kernel::OptionQColor(colour));
      }
    }
    o.KolorWyroznione = highlight;
  }
  Key(w, Qt::Key_B);
  EXPECT_FALSE(model::GroupSetHas(m.ActiveGroups, 'B'));
  // The panel is refreshed explicitly before its items are read, since the key changed only the
  // model at this point.
  w->UpdateStatusFlags(0x111);
  // With B off, A stands alone and there is no exclusion left to warn about.
  EXPECT_FALSE(panel->Item(603)->isVisibleTo(panel));
  // Shift on the permanent group with two factors: minimum factor; on B nothing.
  Key(w, Qt::Key_A, Qt::ShiftModifier);
  EXPECT_TRUE(model::GroupSetHas(m.MinFactorGroups, 'A'));
  Key(w, Qt::Key_B, Qt::ShiftModifier);
  EXPECT_FALSE(model::GroupSetHas(m.MinFactorGroups, 'B'));
  w->UpdateStatusFlags(0x111);
  // The small letter marks a group that counts with its minimum factor.
  EXPECT_EQ(panel->ItemText(201), "a");
  // A click on panel B switches it on again; a letter of no group does nothing.
  panel->ClickItem(202, false, {});
  EXPECT_TRUE(model::GroupSetHas(m.ActiveGroups, 'B'));
  // Kept for two checks: after the key of a group that does not exist, and after ShowGroup has
  // restored the groups.
  const std::uint32_t before = m.ActiveGroups;
  Key(w, Qt::Key_C);
  EXPECT_EQ(m.ActiveGroups, before);
  testing::PumpLoadEvents();
  EXPECT_TRUE(main.Posted(kernel::kChangeActiveGroups));
  // The self weight by Ctrl+W; the settlements need a support with one.
  w->CharMessage(23, 0);
  EXPECT_EQ(m.SelfWeight, 1);
  w->CharMessage(4, 0);
  EXPECT_EQ(m.Settlements, 0);
  // "<" has no lower bound, ">" stops at 100.
  SkalaObciazen() = 120;
  // At 120 the scale is already past the limit, so ">" leaves it alone, while one "<" brings it
  // down to 80.
  w->CharMessage('>', 0);
  EXPECT_DOUBLE_EQ(SkalaObciazen(), 120);
  w->CharMessage('<', 0);
  EXPECT_DOUBLE_EQ(SkalaObciazen(), 80);
  // The scale outlives the window, so it goes back to 1 for the tests that follow.
  SkalaObciazen() = 1;
  testing::SaveLoadScreenshot(panel, "load_status_panel");
  // ShowGroup: the notice with the group alone, then the groups as they were.
  testing::OnLoadModal<kernel::TDialogStop>([](kernel::TDialogStop* stop) {
    // Group A has no name, hence the empty quotes, and its factor is the minimum 1,00 because
    // Shift+A is still in force.
    EXPECT_EQ(stop->NoticeText, "\"\"\n\rx 1,00");
    EXPECT_EQ(model::Model().ActiveGroups, model::GroupLetterBit('A'));
  });
  w->ShowGroup('a');
  EXPECT_EQ(m.ActiveGroups, before);
}

TEST_F(LoadDefinitionWindowTest, OptionsSetTheLoadScale) {
  TOknoObcDef* w = Open();
  SkalaObciazen() = 2;
  testing::OnLoadModal<results::TParamReak>([](results::TParamReak* d) {
    EXPECT_EQ(d->ItemText(116), "2,000");
    testing::TypeInto(*d, 116, "3");
    d->ItemCommand(1, kernel::kBnClicked);
  });
  w->OptionsCommand();
  EXPECT_DOUBLE_EQ(SkalaObciazen(), 3);
  SkalaObciazen() = 1;
}

TEST_F(LoadDefinitionWindowTest, AModelWithoutBarsClosesTheWindow) {
  Open();
  model::ResetModel();
  // The model is already empty when the message arrives, so the window finds no bars and closes;
  // the pump lets that finish before the list is read.
  platform::SendToMdiChildren(main.area, platform::kMsgModelChanged, 0, kernel::kChangeNewTask);
  testing::PumpLoadEvents();
  EXPECT_TRUE(main.area->subWindowList().isEmpty());
}

}  // namespace
}  // namespace framecalc::analysis
