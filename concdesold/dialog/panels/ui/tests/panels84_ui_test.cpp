// Panels 0, 1, 3 and 4 in the design dialog over a fixture column, offscreen.
#include "concdesold/dialog/panels/ui/panels84_ui.h"

#include <QApplication>
#include <QMenu>
#include <algorithm>
#include <cstring>
#include <fstream>
#include <gtest/gtest.h>

#include "concdesold/checks/section_model.h"
#include "concdesold/dialog/bar_rules84.h"
#include "concdesold/dialog/panels/ui/report84_ui.h"
#include "concdesold/dialog/ui/testing/dialog_fixture84.h"
#include "framecalc/kernel/float_text.h"
#include "framecalc/kernel/parametry2d.h"
#include "framecalc/kernel/res_dialog_logic.h"
#include "framecalc/kernel/string_routines.h"
#include "framecalc/kernel/ui/kit_control.h"
#include "platform/qt/testing/screenshot.h"
#include "platform/testing/temp_dir.h"
#include "rcdesign/dialog/group_bends.h"
#include "rcdesign/dialog/ui/bar_layout_dialog.h"
#include "rcdesign/dialog/ui/bar_list_dialog.h"

namespace concdesold {
namespace {

namespace fk = framecalc::kernel;
using testing::DesignDialogTest;

// A column of 3 m under 500 kN and end moments.
struct PanelTest : DesignDialogTest {
  PanelTest() {
    fixture.bar.SetForces(50, -30, -500);
    fixture.record.ColumnLengthIn = fixture.record.ColumnLengthOut = 3;
    fixture.record.BucklingCoefIn = fixture.record.BucklingCoefOut = 1;
    fixture.record.CarriedFactor1 = fixture.record.CarriedFactor2 = 1;
    fixture.record.BucklingMethod = 1;
    fixture.ribbed.FGatunek = "18G2";
  }
  TDialogZelbet& Open(int panel) {
    session.Panel = panel;
    dialog = std::make_unique<TDialogZelbet>(nullptr, session);
    dialog->PanelFactory = MakePanel84;
    dialog->show();
    dialog->SelectPanel(panel == 0 ? 1 : 0);
    dialog->SelectPanel(panel);
    QApplication::processEvents();
    return *dialog;
  }
  std::unique_ptr<TDialogZelbet> dialog;
};

TEST_F(PanelTest, SectionAndMaterials) {
  TDialogZelbet& d = Open(0);
  TDialogWew84& p = *d.PanelWidget();
  EXPECT_EQ(p.ItemText(200), "H=50,0  S=30,0");
  EXPECT_EQ(p.ItemText(212), "Fb=1500 cm˛");
  EXPECT_EQ(p.ItemText(213), "Ibx=312500 cm©, ix=14,4 cm");
  EXPECT_EQ(p.ItemText(214), "Iby=112500 cm©, iy=8,7 cm");
  EXPECT_EQ(p.ItemText(210), "B20 Rbk=16,7 Rb=11,5 MPa");
  ASSERT_TRUE(platform::testing::SaveScreenshot(&d, "concdesold_panel0_section"));
}

TEST_F(PanelTest, OutOfPlaneLoadsAndTheirEdits) {
  TDialogZelbet& d = Open(1);
  TDialogWew84& p = *d.PanelWidget();
  EXPECT_EQ(p.ItemText(231), "-500,000");
  EXPECT_NE(p.ItemText(242), "");
  ASSERT_TRUE(platform::testing::SaveScreenshot(&d, "concdesold_panel1_out_of_plane"));
  // The factor's label reads "γf:" and nothing more: the one symbol code
  // 160 (γ with its index f), then the colon.
  std::vector<std::vector<fk::SymbolTextRun>> symbolLabels;
  for (QWidget* w : p.findChildren<QWidget*>()) {
    const auto* kit = dynamic_cast<const fk::KitControl*>(w);
    if (kit == nullptr) continue;
    const std::vector<fk::SymbolTextRun> runs = fk::SplitSymbolText(kit->Text());
    if (std::any_of(runs.begin(), runs.end(), [](const auto& r) { return r.Set != fk::SymbolSet::None; }))
      symbolLabels.push_back(runs);
  }
  ASSERT_EQ(symbolLabels.size(), 1u);
  ASSERT_EQ(symbolLabels[0].size(), 2u);
  EXPECT_EQ(symbolLabels[0][0].Code, 160);
  EXPECT_EQ(symbolLabels[0][1].Text, ":");
  // The same value again: no recompute, nothing posted.
  p.SetItemText(201, "0,000");
  p.ItemCommand(201, fk::kEnKillFocus);
  EXPECT_TRUE(link.posts.empty());
  // A negative factor is stored as its size, with 1127 to framecalc.
  p.SetItemText(204, "-1,5");
  p.ItemCommand(204, fk::kEnKillFocus);
  EXPECT_DOUBLE_EQ(fixture.record.LoadQFactor, 1.5);
  ASSERT_EQ(link.posts.size(), 1u);
  EXPECT_EQ(link.posts[0].second, kDesignDataChanged);
  EXPECT_EQ(p.ItemText(204), "1,500");
}

TEST_F(PanelTest, BucklingMethodSwitchWithTheItemWithheld) {
  TDialogZelbet& d = Open(3);
  auto& p = dynamic_cast<TDialogWew3&>(*d.PanelWidget());
  ASSERT_TRUE(platform::testing::SaveScreenshot(&d, "concdesold_panel3_buckling"));
  std::vector<std::string> errors;
  p.ShowError = [&](const std::string& text) { errors.push_back(text); };
  // Mechanics asked for, framecalc has nothing: text 310, values kept.
  fixture.record.BucklingMethod = 0;
  p.SwitchMethod(1);
  ASSERT_EQ(link.bucklingRequests, std::vector<std::string>{"DlugoscWyb"});
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0], "Błąd przy wyznaczaniu długości wyboczeniowej dla pręta nr: 7");
  EXPECT_EQ(fixture.record.BucklingMethod, 0);
  EXPECT_DOUBLE_EQ(fixture.record.BucklingCoefIn, 1);
  EXPECT_TRUE(link.posts.empty());

  // With data: the method and the in-plane values taken.
  platform::Bytes block(113, 0);
  const double values[4] = {0.7, 2, 3, 1e20};
  std::memcpy(block.data(), values, sizeof values);
  link.buckling = block;
  EXPECT_TRUE(p.SwitchMethod(1));
  EXPECT_EQ(fixture.record.BucklingMethod, 1);
  EXPECT_DOUBLE_EQ(fixture.record.BucklingCoefIn, 0.7);
  EXPECT_DOUBLE_EQ(fixture.record.RestraintAIn, 2);
  EXPECT_EQ(link.posts.size(), 1u);

  // 244: 0 gives the bar's length.
  p.SetItemText(244, "0");
  p.ItemCommand(244, fk::kEnKillFocus);
  EXPECT_DOUBLE_EQ(fixture.record.ColumnLengthIn, 3);
  p.SetItemText(245, "0,5");
  p.ItemCommand(245, fk::kEnKillFocus);
  EXPECT_DOUBLE_EQ(fixture.record.RestraintAOut, 4);
}

TEST_F(PanelTest, EccentricitiesAndTheirLimits) {
  fixture.record.SlendernessOutOfPlane = 1;
  TDialogZelbet& d = Open(4);
  TDialogWew84& p = *d.PanelWidget();
  ASSERT_TRUE(platform::testing::SaveScreenshot(&d, "concdesold_panel4_eccentricities"));
  p.SetItemText(211, "0");
  p.ItemCommand(211, fk::kEnKillFocus);
  EXPECT_EQ(fixture.record.StoreyCount, 1);
  p.SetItemText(211, "-3");
  p.ItemCommand(211, fk::kEnKillFocus);
  EXPECT_EQ(fixture.record.StoreyCount, 3);
  p.SetItemText(212, "-0,025");
  p.ItemCommand(212, fk::kEnKillFocus);
  EXPECT_DOUBLE_EQ(fixture.record.AddEccentricityY, 0.025);
  EXPECT_EQ(p.ItemText(212), "0,025");
  p.SetItemText(231, "0,5");
  p.ItemCommand(231, fk::kEnKillFocus);
  p.SetItemText(232, "2");
  p.ItemCommand(232, fk::kEnKillFocus);
  EXPECT_EQ(p.ItemText(233), "1,500");
}

TEST_F(PanelTest, MainReinforcementDesignedAndChecked) {
  fixture.context.Options.InitialRatioTension = fixture.context.Options.InitialRatioCompression = 0;
  TDialogZelbet& d = Open(2);
  int beeps = 0;
  d.Beep = [&] { ++beeps; };
  TDialogWew84& p = *d.PanelWidget();
  EXPECT_EQ(p.ItemStrings(200).size(), 15u);
  EXPECT_FALSE(p.Item(220)->isVisibleTo(&p));  // a rectangle
  ASSERT_TRUE(p.Item(210)->isEnabled());
  p.ItemCommand(210, fk::kBnClicked);
  EXPECT_TRUE(p.ItemText(401) != "" || p.ItemText(402) != "");
  ASSERT_TRUE(p.Item(230)->isEnabled());
  p.ItemCommand(230, fk::kBnClicked);
  const std::string result = p.ItemText(403);
  ASSERT_NE(result, "");
  EXPECT_EQ(beeps != 0, result == "Brak rozwiązania !") << result;
  ASSERT_TRUE(platform::testing::SaveScreenshot(&d, "concdesold_panel2_main_reinforcement"));
}

// After "Wy&szukaj" has moved the cursor the panel shows the design of the
// section it moved to, as "Wyznacz" there gives it, and not what a design
// at the earlier position left in the state.
TEST_F(PanelTest, SearchShowsTheDesignOfTheSectionItMovedTo) {
  fixture.bar.SetForces(60, -10, 0);  // a beam: 60 kNm at end A, 30 kNm at end B
  fixture.context.Options.InitialRatioTension = fixture.context.Options.InitialRatioCompression = 0;
  TDialogZelbet& d = Open(2);
  TDialogWew84& p = *d.PanelWidget();
  const auto required = [&] { return p.ItemText(401) + " | " + p.ItemText(402); };
  d.MoveCursor(3, 1);
  p.ItemCommand(210, fk::kBnClicked);
  const std::string atEndB = required();
  ASSERT_NE(atEndB, " | ");

  d.ItemCommand(kItemSearch, fk::kBnClicked);
  ASSERT_DOUBLE_EQ(d.CursorX(), 0);
  const std::string shown = required();
  p.ItemCommand(210, fk::kBnClicked);
  const std::string designedHere = required();
  EXPECT_NE(designedHere, atEndB);
  EXPECT_EQ(shown, designedHere);

  // Moved back to end B: its design again.
  d.MoveCursor(3, 1);
  EXPECT_EQ(required(), atEndB);
  // Moved to end B on another panel and back without a search: end B's
  // design, not end A's that the state held when the panel was left.
  d.MoveCursor(0, -1);
  d.SelectPanel(0);
  d.MoveCursor(3, 1);
  d.CheckItem(kItemAutoSearch, 0);
  d.SelectPanel(2);
  ASSERT_DOUBLE_EQ(d.CursorX(), 3);
  EXPECT_EQ(d.PanelWidget()->ItemText(401) + " | " + d.PanelWidget()->ItemText(402), atEndB);
}

// The report shows every panel in turn; those that do not apply to the
// column ask to step back once the dialog is idle again. Those steps are
// not the user's: after the report the dialog stays on its panel.
TEST_F(PanelTest, AReportLeavesTheDialogOnItsPanelOnceIdle) {
  const platform::testing::TempDir sheets;
  std::string t = "{\\rtf head ";
  for (const char* k : {"0", "1", "2", "20", "3", "4", "5g", "5r", "5b", "6", "7", "7o", "8", "9", "9z"})
    t += std::string("<") + k + ">[" + k + "]X<" + k + ">";
  std::ofstream(sheets / "zb84_p.rtf", std::ios::binary) << t + " tail}";
  fk::Parametry2D().FolderArkuszy = sheets.Path().string();
  fk::Parametry2D().JezykWydrukow = 0;
  TDialogZelbet& d = Open(2);
  d.ShowMessage = [](const std::string&, const std::string&) {};
  ASSERT_FALSE(PanelApplies84(9, d.Facts()));  // a column: no deflections
  EXPECT_NE(BuildReport84(d), "");
  EXPECT_EQ(d.CurrentPanel(), 2);
  QApplication::processEvents();
  EXPECT_EQ(d.CurrentPanel(), 2);
  ASSERT_NE(d.PanelWidget(), nullptr);
  EXPECT_EQ(d.PanelWidget()->Index(), 2);

  // A panel that does not apply, shown by the user, still steps back.
  d.SelectPanel(9);
  QApplication::processEvents();
  EXPECT_NE(d.CurrentPanel(), 9);
}

TEST_F(PanelTest, BendsAndCurtailmentOfTheSelectedGroup) {
  TDialogZelbet& d = Open(2);
  int beeps = 0;
  d.Beep = [&] { ++beeps; };
  Qt::KeyboardModifiers mods = Qt::NoModifier;
  auto& p = dynamic_cast<TDialogWew2&>(*d.PanelWidget());
  p.Modifiers = [&] { return mods; };
  const rcdesign::OutlineState& o = fixture.context.Shared.Outline;
  fixture.record.BarGroups.push_back(NewBarGroup(o.OutlineEdgesList.front()->Vertex, 16, 0, 30, 30, 30));
  rcdesign::TPretGlb* g = fixture.record.BarGroups.back().get();
  d.SelectedBarGroup() = g;
  // Too near the start for a curtailment: refused with a beep.
  d.MoveCursor(0.1, -1);
  p.ItemCommand(803, fk::kBnClicked);
  EXPECT_EQ(beeps, 1);
  EXPECT_DOUBLE_EQ(g->StartPos, 0);
  d.MoveCursor(0.9, -1);
  p.ItemCommand(803, fk::kBnClicked);
  EXPECT_NEAR(g->StartPos, 0.3, 1e-9);
  p.ItemCommand(803, fk::kBnClicked);  // undone
  EXPECT_DOUBLE_EQ(g->StartPos, 0);
  EXPECT_EQ(beeps, 1);

  // A start bend at 0.2 with Ctrl is mirrored at the end.
  mods = Qt::ControlModifier;
  d.MoveCursor(0.6, -1);
  p.ItemCommand(801, fk::kBnClicked);
  EXPECT_EQ(beeps, 1);
  EXPECT_TRUE(rcdesign::GroupHasBend(*g, -1));
  EXPECT_TRUE(rcdesign::GroupHasBend(*g, 1));
  EXPECT_NEAR(g->MainBegin + g->MainEnd, 1, 1e-9);
}

TEST_F(PanelTest, ABendTakesTheCoverOfTheFaceItIsBentTo) {
  TDialogZelbet& d = Open(2);
  auto& p = dynamic_cast<TDialogWew2&>(*d.PanelWidget());
  p.Modifiers = [] { return Qt::KeyboardModifiers(Qt::NoModifier); };
  rcdesign::OutlineState& o = fixture.context.Shared.Outline;
  const int own = o.OutlineEdgesList.front()->Vertex;
  fixture.record.BarGroups.push_back(NewBarGroup(own, 16, 0, 30, 30, 30));
  rcdesign::TPretGlb* g = fixture.record.BarGroups.back().get();
  d.SelectedBarGroup() = g;
  d.MoveCursor(0.6, -1);
  for (auto& e : o.OutlineEdgesList) e->Cover = e->Vertex == own ? 30 : 55;
  p.ItemCommand(801, fk::kBnClicked);
  ASSERT_TRUE(rcdesign::GroupHasBend(*g, -1));
  EXPECT_DOUBLE_EQ(g->BentCover, 55);
}

// Without bars the member is stiffened by the assumed ratios on the lines of
// bar centres: a deeper cover moves them inward and the member's data with them.
TEST_F(PanelTest, ACoverEditWithoutBarsRecomputesTheMembersData) {
  TDialogZelbet& d = Open(2);
  ASSERT_EQ(fixture.context.Shared.SectionBars.Count(), 0);
  const double before = d.State().Iax;
  ASSERT_GT(before, 0);
  auto& p = dynamic_cast<TDialogWew2&>(*d.PanelWidget());
  p.SetItemText(160, "0");  // every face at the least cover of the bars
  p.ItemCommand(160, fk::kEnKillFocus);
  const double least = d.State().Iax;
  p.SetItemText(160, "60");
  p.ItemCommand(160, fk::kEnKillFocus);
  EXPECT_LT(d.State().Iax, least);
  EXPECT_NE(least, 0);
}

// The bar-layout dialog of this program opens on the current edge of a
// section that is not round, and placing bars switches their drawing on.
TEST_F(PanelTest, TheBarLayoutOpensOnTheEdgeAndPlacedBarsAreDrawn) {
  TDialogZelbet& d = Open(2);
  d.Session().Drawing.Bars = false;
  bool played = false;
  d.BarLayoutScript = [&](rcdesign::TDialogPrety& layout) {
    played = true;
    EXPECT_TRUE(layout.Window()->EdgeZoom);
    layout.SetItemText(201, "2");
    layout.ItemCommand(201, fk::kEnChange);
    layout.ItemCommand(240, fk::kBnClicked);
  };
  d.PanelWidget()->ItemCommand(100, fk::kBnClicked);
  ASSERT_TRUE(played);
  EXPECT_EQ(fixture.record.BarGroups.size(), 2u);
  EXPECT_TRUE(d.Session().Drawing.Bars);
}

// A larger diameter raises the layout's spacing with it: to the diameter,
// and to 1.5 d while the row spacing is below the diameter.
TEST_F(PanelTest, TheLayoutSpacingFollowsALargerDiameter) {
  TDialogZelbet& d = Open(2);
  bool played = false;
  d.BarLayoutScript = [&](rcdesign::TDialogPrety& layout) {
    played = true;
    EXPECT_EQ(layout.ItemText(206), "20");
    layout.SetItemText(203, "30");
    layout.ItemCommand(203, fk::kEnKillFocus);
    struct Case {
      int index;  // into the diameter table
      const char* spacing;
    };
    for (const Case& k : {Case{10, "25"}, Case{12, "48"}, Case{5, "48"}}) {
      layout.SetItemSelection(200, k.index);
      layout.ItemCommand(200, fk::kCbnSelChange);
      EXPECT_EQ(layout.ItemText(206), k.spacing) << "diameter index " << k.index;
      EXPECT_EQ(layout.ItemText(203), "30");
    }
  };
  d.PanelWidget()->ItemCommand(100, fk::kBnClicked);
  EXPECT_TRUE(played);
}

// A click on a pending bar turns it off and on; while a zoom rectangle is
// being picked the click is the zoom's and the bar stays as it was.
TEST_F(PanelTest, AClickPickingAZoomRectangleTogglesNoPendingBar) {
  TDialogZelbet& d = Open(2);
  bool played = false;
  d.BarLayoutScript = [&](rcdesign::TDialogPrety& layout) {
    played = true;
    layout.SetItemText(201, "2");
    layout.ItemCommand(201, fk::kEnChange);
    auto& bars = fixture.context.Shared.NewBars;
    ASSERT_EQ(bars.size(), 2u);
    rcdesign::TRysPrzekW& w = *layout.Window();
    const rcdesign::Point2 centre = bars.front()->Centre;
    const QPoint at(static_cast<int>(std::lround((centre.x - w.WorldLeft) * w.ScaleX)),
                    static_cast<int>(std::lround((w.WorldTop - centre.y) * w.ScaleY)));
    const double diameter = bars.front()->Diameter;
    ASSERT_GT(diameter, 0);
    w.ZoomWindowMode = true;
    w.LButtonDown(at, Qt::NoModifier);
    EXPECT_EQ(bars.front()->Diameter, diameter);
    w.ZoomWindowMode = false;
    w.LButtonDown(at, Qt::NoModifier);
    EXPECT_EQ(bars.front()->Diameter, -diameter);
    EXPECT_EQ(layout.ItemText(209), fk::TrimStr(fk::FloatToText(12, 2, 3.14159265358979 * diameter * diameter / 400)));
  };
  d.PanelWidget()->ItemCommand(100, fk::kBnClicked);
  EXPECT_TRUE(played);
}

// A round column of 400 mm.
struct RoundPanelTest : PanelTest {
  RoundPanelTest() {
    auto& table = framecalc::sections::SectionTable();
    table.ClearAll();
    const int slot = table.Append(rcdesign::testing::ConcreteSection('R', {.h = 400, .g = 200}));
    fixture.bar.tables.Bar(1).SectionA = fixture.bar.tables.Bar(1).SectionB = slot;
    fixture.context.Shared.Member.StartSection = fixture.context.Shared.Member.EndSection = table.Get(slot);
    session.StartSlot = session.EndSlot = slot;
  }
};

// The rings of a round section are spaced within its whole diameter: a
// row spacing of 200 mm fits two rings of 16 mm in 400 mm.
TEST_F(RoundPanelTest, TheRowSpacingOfRingsIsLimitedByTheWholeDiameter) {
  TDialogZelbet& d = Open(2);
  bool played = false;
  d.BarLayoutScript = [&](rcdesign::TDialogPrety& layout) {
    played = true;
    layout.SetItemText(202, "2");
    layout.ItemCommand(202, fk::kEnChange);
    const double a = fk::TextToFloat(layout.ItemText(204));
    for (const double typed : {200.0, 400.0}) {
      layout.SetItemText(203, fk::TrimStr(fk::FloatToText(4, 0, typed)));
      layout.ItemCommand(203, fk::kEnKillFocus);
      EXPECT_EQ(layout.RowSpacing(), std::min(typed, std::nearbyint(400 - 2 * a - 2 * 16))) << typed;
    }
  };
  d.PanelWidget()->ItemCommand(100, fk::kBnClicked);
  EXPECT_TRUE(played);
}

TEST_F(PanelTest, BarsLaidOutFromThePanelBecomeGroupsOnClosing) {
  TDialogZelbet& d = Open(2);
  bool played = false;
  d.BarLayoutScript = [&](rcdesign::TDialogPrety& layout) {
    played = true;
    layout.SetItemText(201, "3");
    layout.ItemCommand(201, fk::kEnChange);
    EXPECT_EQ(layout.Count(), 3);
    EXPECT_EQ(fixture.context.Shared.NewBars.size(), 3u);
    ASSERT_TRUE(platform::testing::SaveScreenshot(&layout, "concdesold_8300_bar_layout"));
    // The arrows move the pending bars up to the least end distance, then
    // nothing more (the bottom edge runs to the left on screen: the left
    // arrow moves them toward its end).
    auto& bars = fixture.context.Shared.NewBars;
    layout.SetItemText(207, "120");
    layout.ItemCommand(207, fk::kEnKillFocus);
    ASSERT_EQ(bars.size(), 3u);
    double last = bars.front()->Centre.x;
    for (int i = 0; i < 100; ++i) layout.Window()->KeyDown(Qt::Key_Left, Qt::NoModifier);
    const double stopped = bars.front()->Centre.x;
    EXPECT_GT(std::abs(stopped - last), 1.0);
    layout.Window()->KeyDown(Qt::Key_Left, Qt::NoModifier);
    EXPECT_DOUBLE_EQ(bars.front()->Centre.x, stopped);
    // A right click far from every edge is the window's own (panning or
    // its zoom menu): the current edge stays.
    const int edge = fixture.context.Shared.Outline.CurrentEdge;
    layout.Window()->RButtonDown(QPoint(2, 2), Qt::NoModifier);
    EXPECT_EQ(fixture.context.Shared.Outline.CurrentEdge, edge);
    EXPECT_TRUE(layout.Window()->LastMouseX == 2 || layout.Window()->ZoomMenu() != nullptr);
    if (layout.Window()->ZoomMenu() != nullptr) layout.Window()->ZoomMenu()->hide();
  };
  d.PanelWidget()->ItemCommand(100, fk::kBnClicked);
  ASSERT_TRUE(played);
  // Closing with pending bars placed them as groups of the record.
  EXPECT_EQ(fixture.record.BarGroups.size(), 3u);
  EXPECT_TRUE(fixture.context.Shared.NewBars.empty());
  ASSERT_FALSE(link.posts.empty());
  EXPECT_EQ(link.posts.back().second, kDesignDataChanged);
  EXPECT_GT(fixture.context.Shared.SectionBars.Count(), 0);
  EXPECT_NE(d.PanelWidget()->ItemText(303) + d.PanelWidget()->ItemText(301), "");
  d.SectionWindow()->Invalidate();
  QApplication::processEvents();
  ASSERT_TRUE(platform::testing::SaveScreenshot(d.SectionWindow(), "concdesold_section_window_bars"));
  ASSERT_TRUE(platform::testing::SaveScreenshot(&d, "concdesold_panel2_with_bars"));

  // Enter in the member view (as a double click) opens the bar list.
  bool listed = false;
  d.BarListScript = [&](rcdesign::TListaWkl& list) {
    listed = true;
    EXPECT_EQ(list.ItemCount(130), 3);
    EXPECT_EQ(list.CoverBelowMm, kListCoverBelowMm84);  // 10,1 cm refused, as the 1984 list does
    ASSERT_TRUE(platform::testing::SaveScreenshot(&list, "concdesold_8310_bar_list"));
  };
  d.MemberView()->KeyDown(Qt::Key_Return, Qt::NoModifier);
  EXPECT_TRUE(listed);

  // With the groups placed and new bars pending, the whole-section
  // selections wait for the pending bars.
  bool again = false;
  d.BarLayoutScript = [&](rcdesign::TDialogPrety& layout) {
    again = true;
    const rcdesign::TZCollection& shown = fixture.context.Shared.SectionBars;
    ASSERT_GT(shown.Count(), 0);
    layout.SetItemText(201, "2");
    layout.ItemCommand(201, fk::kEnChange);
    ASSERT_FALSE(fixture.context.Shared.NewBars.empty());
    std::vector<double> diameters;
    for (int i = 0; i < shown.Count(); ++i) diameters.push_back(shown[i].Diameter);
    for (const int key : {Qt::Key_A, Qt::Key_K, Qt::Key_W}) {
      layout.Window()->KeyDown(key, Qt::ControlModifier);
      for (int i = 0; i < shown.Count(); ++i) EXPECT_EQ(shown[i].Diameter, diameters[static_cast<std::size_t>(i)]);
    }
    fixture.context.Shared.NewBars.clear();
    layout.Window()->KeyDown(Qt::Key_A, Qt::ControlModifier);
    EXPECT_LT(shown[0].Diameter, 0);  // selected once nothing is pending
  };
  d.PanelWidget()->ItemCommand(100, fk::kBnClicked);
  EXPECT_TRUE(again);
}

}  // namespace
}  // namespace concdesold
