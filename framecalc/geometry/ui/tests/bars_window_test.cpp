/*
 * Tests the bars window and its dialogs on a small fixture frame, driving them with simulated keys
 * and clicks. A test opens the window, queues in a GeometryModalDriver what to do in the coming
 * dialog, sends the key that opens it, and then checks the model tables and the change flags that
 * reached the main window. The queue has to be filled before the key is sent, because a modal
 * dialog holds the caller until it closes. The model, the schematic globals and DanePreta outlive
 * a test, so the fixture rebuilds or resets them each time.
 */
#include "framecalc/geometry/ui/bars_window.h"

#include <gtest/gtest.h>

#include <QTest>
#include <QTimer>

#include "framecalc/geometry/testing/drawing_fixture.h"
#include "framecalc/geometry/ui/bar_dialogs.h"
#include "framecalc/geometry/ui/testing/geometry_main_window.h"
#include "framecalc/kernel/parametry2d.h"
#include "framecalc/kernel/string_routines.h"
#include "framecalc/kernel/ui/kit_control.h"
#include "framecalc/sections/section.h"
#include "platform/core/recording_dc.h"
#include "platform/qt/testing/screenshot.h"

namespace framecalc::geometry {
namespace {

using testing::GeometryMainWindow;
using testing::GeometryModalDriver;

// A check box clicked as the user does.
void ClickBox(kernel::TResDialog& d, int id) { static_cast<QAbstractButton*>(d.Item(id))->click(); }

class BarsWindowTest : public ::testing::Test {
 protected:
  // The frame is built and the globals are reset before the window exists, so that it never shows
  // what an earlier test left behind.
  void SetUp() override {
    testing::BuildFixtureFrame();
    ResetSchematicGlobals();
    ResetDanePreta();
    main = std::make_unique<GeometryMainWindow>();
    main->show();
  }
  void TearDown() override { main.reset(); }

  // Lets the messages of the opening run before the window is handed over, then clears
  // IgnoreNextClick so that the first click a test sends is acted on.
  TOknoGeoPr* Open() {
    TOknoGeoPr* w = CmGeometryBars(main->area);
    GeometryMainWindow::Pump();
    w->IgnoreNextClick = false;
    return w;
  }
  // Returns the flags received since the last call and forgets them. Posted messages arrive while
  // events are processed, so it pumps first; an empty result then means that nothing was posted in
  // between.
  std::vector<std::intptr_t> Flags() {
    GeometryMainWindow::Pump();
    std::vector<std::intptr_t> f = main->Flags;
    main->Flags.clear();
    return f;
  }
  static std::string Panel(TOknoGeoPr* w, int id) { return kernel::TrimStr(w->StatusPanel->ItemText(id)); }

  std::unique_ptr<GeometryMainWindow> main;
};

TEST_F(BarsWindowTest, ShowsTheCurrentBarInItsPanel) {
  TOknoGeoPr* w = Open();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->windowTitle(), "Geometria - własności prętów");
  EXPECT_EQ(main->palette->ResName(), platform::ResourceName("TOOLBAR_GB"));
  // CurrentBar is written directly, so the panel is refreshed by hand before its texts are read.
  w->CurrentBar = 5;
  w->UpdatePanel();
  w->Invalidate();
  EXPECT_EQ(Panel(w, 110), "5");
  EXPECT_EQ(Panel(w, 103), "5,500");
  EXPECT_EQ(Panel(w, 104), "90,00");
  EXPECT_EQ(Panel(w, 204), "sztyw.-przegub");
  EXPECT_EQ(w->StatusPanel->ItemText(300).substr(0, 4), "1   ");
  // A bar whose section is not defined leaves the sections text as it was.
  model::Model().Bar(5).SectionB = 9;
  w->UpdatePanel();
  EXPECT_EQ(w->StatusPanel->ItemText(300).substr(0, 4), "1   ");
  // The text starts with the first section's number padded to 4 characters, followed by its name,
  // so the separator begins at 4 plus the length of that name.
  EXPECT_EQ(BarSectionsText(1, 2).find("  /  2   "), 4 + sections::SectionTable().Get(1)->Name.size());
  platform::testing::SaveScreenshot(main.get(), "geometry_bars_window");
}

TEST_F(BarsWindowTest, BarDialogSectionLayoutAndFactor) {
  TOknoGeoPr* w = Open();
  w->CurrentBar = 1;
  GeometryModalDriver driver;
  driver.Expect([](kernel::TResDialog& d) {
    EXPECT_EQ(d.ItemText(111), "&Przekrój:");
    EXPECT_FALSE(d.Item(302)->isVisible());
    const int narrow = d.width();
    // Box 303 turns the variable section on: the dialog grows by kSectionLayoutShift, the second
    // list 302 appears and the first label is renamed to end A.
    ClickBox(d, 303);
    EXPECT_EQ(d.width(), narrow + kSectionLayoutShift);
    EXPECT_EQ(d.ItemText(111), "Przekrój &A:");
    EXPECT_TRUE(d.Item(302)->isVisible());
    EXPECT_EQ(d.ItemSelection(302), 0);
    // List positions count from 0 and sections from 1, so position 1 is section 2, the value
    // expected in SectionB below.
    d.SetItemSelection(302, 1);
    // The factor is kept between 0,01 and 10 when the edit is left.
    d.SetItemText(116, "0");
    // Setting the text does not clamp it; the limits are applied on the kill-focus notification,
    // which is sent by hand here.
    d.ItemCommand(116, kernel::kEnKillFocus);
    EXPECT_EQ(kernel::TrimStr(d.ItemText(116)), "0,010");
    d.SetItemText(116, "25");
    d.ItemCommand(116, kernel::kEnKillFocus);
    EXPECT_EQ(kernel::TrimStr(d.ItemText(116)), "10,000");
    platform::testing::SaveScreenshot(&d, "3010");
    QTest::mouseClick(d.Item(1), Qt::LeftButton);
  });
  // The key opens the modal dialog, so this call returns only after the queued steps have closed
  // it.
  QTest::keyClick(w, Qt::Key_Return);
  EXPECT_TRUE(driver.Done());
  EXPECT_EQ(model::Model().Bar(1).SectionB, 2);
  EXPECT_EQ(model::Model().Bar(1).EJReduction, 10);
  // Section B and the factor changed together, yet one OK posts a single flag.
  EXPECT_EQ(Flags(), std::vector<std::intptr_t>{16});

  // Turned alike no more, the two plates may not be joined in one bar: the
  // dialog says so and stays open.
  sections::SectionTable().Get(2)->Profiles.front()->Ffi = 90;
  ASSERT_FALSE(sections::SectionsCompatible(1, 2));
  driver.Expect([](kernel::TResDialog& d) {
    QTest::mouseClick(d.Item(1), Qt::LeftButton);
    EXPECT_TRUE(d.isVisible());
    // OK was refused, so the dialog has to be closed here or EditBar would not return.
    d.reject();
  });
  w->EditBar();
  EXPECT_TRUE(driver.Done());
  EXPECT_EQ(main->Boxes, std::vector<std::string>{"Niewłaściwe przekroje pręta."});
  EXPECT_TRUE(Flags().empty());
}

TEST_F(BarsWindowTest, MultipleBarDialogStartsWithNoChange) {
  TOknoGeoPr* w = Open();
  // With two bars marked and HasSelection set, editing opens the dialog for several bars instead
  // of that for the current one.
  w->Selected[1] = w->Selected[2] = 1;
  w->HasSelection = true;
  GeometryModalDriver driver;
  driver.Expect([](kernel::TResDialog& d) {
    auto& p = dynamic_cast<TDialogPr&>(d);
    // State 2 of the box, position -1 in the list and an empty factor all mean that the bars keep
    // what they have.
    EXPECT_EQ(p.IsItemChecked(201), 2);
    EXPECT_FALSE(p.Item(202)->isEnabled());
    EXPECT_EQ(p.ItemSelection(301), -1);
    EXPECT_EQ(p.ItemText(116), "");
    // The cable box cycles: cleared, checked, no change.
    ClickBox(p, 201);
    EXPECT_EQ(p.IsItemChecked(201), 0);
    // The working type follows the box at once, before OK: 0 gives 11, 1 gives 22 and 2 gives
    // kTypeNoChange.
    EXPECT_EQ(DanePreta().TypPreta, 11);
    ClickBox(p, 201);
    EXPECT_EQ(p.IsItemChecked(201), 1);
    EXPECT_EQ(DanePreta().TypPreta, 22);
    ClickBox(p, 201);
    EXPECT_EQ(p.IsItemChecked(201), 2);
    EXPECT_EQ(DanePreta().TypPreta, kTypeNoChange);
    platform::testing::SaveScreenshot(&p, "3011");
    QTest::mouseClick(p.Item(1), Qt::LeftButton);
  });
  QTest::keyClick(w, Qt::Key_Return, Qt::ControlModifier);
  EXPECT_TRUE(driver.Done());
  // OK with every item still at no change leaves both bars alone and posts nothing.
  EXPECT_TRUE(Flags().empty());
  EXPECT_EQ(model::Model().Bar(1).NodeA, 1);
  EXPECT_EQ(model::Model().Bar(2).SectionA, 2);

  // Section A alone, with the variable section off, goes to both ends.
  driver.Expect([](kernel::TResDialog& d) {
    d.SetItemSelection(301, 1);
    QTest::mouseClick(d.Item(1), Qt::LeftButton);
  });
  w->EditBar();
  EXPECT_EQ(model::Model().Bar(1).SectionA, 2);
  EXPECT_EQ(model::Model().Bar(1).SectionB, 2);
  // Two bars were changed but one flag is posted for the whole selection.
  EXPECT_EQ(Flags(), std::vector<std::intptr_t>{16});
}

TEST_F(BarsWindowTest, TypeDialogOfACableAndTheReversal) {
  TOknoGeoPr* w = Open();
  model::TModelTables& m = model::Model();
  w->CurrentBar = 4;
  m.Bar(4).Release = model::kReleaseCable;
  GeometryModalDriver driver;
  driver.Expect([](kernel::TResDialog& d) {
    // A cable counts as hinged at both ends, so the hinge boxes are checked, and box 202 is locked
    // while the cable box is on.
    EXPECT_EQ(d.IsItemChecked(201), 1);
    EXPECT_EQ(d.IsItemChecked(202), 1);
    EXPECT_FALSE(d.Item(202)->isEnabled());
    // Clearing the cable box leaves both hinges in place, which is type 11. Clearing 203 next
    // leaves the hinge at A alone.
    ClickBox(d, 201);
    EXPECT_EQ(DanePreta().TypPreta, 11);
    EXPECT_EQ(d.IsItemChecked(203), 1);
    ClickBox(d, 203);  // hinge at A only
    // The button only notes the reversal in DanePreta; the nodes of the bar are exchanged when OK
    // is pressed.
    QTest::mouseClick(d.Item(134), Qt::LeftButton);
    EXPECT_EQ(DanePreta().ZmianaSpodu, 1);
    platform::testing::SaveScreenshot(&d, "3002");
    QTest::mouseClick(d.Item(1), Qt::LeftButton);
  });
  QTest::keyClick(w, Qt::Key_T, Qt::ControlModifier);
  EXPECT_TRUE(driver.Done());
  // Hinge at A, then reversed: the hinge stays at the same node, now end B.
  EXPECT_EQ(m.Bar(4).Release, model::kReleaseRigidHinge);
  EXPECT_EQ(m.Bar(4).NodeA, 5);
  EXPECT_EQ(m.Bar(4).NodeB, 4);
  EXPECT_EQ(Flags(), std::vector<std::intptr_t>{4});
}

TEST_F(BarsWindowTest, GroupOperationsFlipAndSections) {
  TOknoGeoPr* w = Open();
  model::TModelTables& m = model::Model();
  // The length is read before the flip, because the expected load position is worked out from it.
  const double l3 = m.Bar(3).Length;
  GeometryModalDriver driver;
  driver.Expect([](kernel::TResDialog& d) {
    EXPECT_EQ(d.windowTitle(), "Operacje grupowe");
    d.SetItemText(113, "2-3");
    platform::testing::SaveScreenshot(&d, "3202");
    QTest::mouseClick(d.Item(134), Qt::LeftButton);
  });
  QTest::keyClick(w, '2');
  EXPECT_TRUE(driver.Done());
  // Bars 2 and 3 meet at node 3. Once both are flipped, bar 2 starts there and bar 3 ends there.
  EXPECT_EQ(m.Bar(2).NodeA, 3);
  EXPECT_EQ(m.Bar(3).NodeB, 3);
  // The trapezoid of bar 3 from 1,5 to 4,5 now runs from L - 4,5 to L - 1,5.
  EXPECT_DOUBLE_EQ(m.Bar(3).Loads[1].Ao, l3 - 4.5);
  // The flip posts one flag for each bar, whereas the group change of sections below posts one in
  // all.
  EXPECT_EQ(Flags(), (std::vector<std::intptr_t>{4, 4}));

  driver.Expect([](kernel::TResDialog& d) {
    d.SetItemText(113, "1,4");
    QTest::mouseClick(d.Item(300), Qt::LeftButton);
  });
  // The first dialog's button leads to a second one. The driver serves its steps in the order they
  // were queued, so both are queued before the key.
  driver.Expect([](kernel::TResDialog& d) {
    EXPECT_EQ(d.ResName(), platform::ResourceName(kTemplateBarSections));
    d.SetItemSelection(301, 1);
    d.SetItemText(116, "0,5");
    QTest::mouseClick(d.Item(1), Qt::LeftButton);
  });
  QTest::keyClick(w, '1');
  EXPECT_TRUE(driver.Done());
  EXPECT_EQ(m.Bar(4).SectionA, 2);
  EXPECT_EQ(m.Bar(4).EJReduction, 0.5);
  EXPECT_EQ(m.Bar(2).SectionA, 2);
  EXPECT_EQ(Flags(), std::vector<std::intptr_t>{16});

  driver.Expect([](kernel::TResDialog& d) {
    d.SetItemText(113, "4-5");
    QTest::mouseClick(d.Item(204), Qt::LeftButton);
  });
  driver.Expect([](kernel::TResDialog& d) {
    EXPECT_EQ(d.ResName(), platform::ResourceName(kTemplateGroupBarType));
    // The group form of the type dialog has no reversal button; a group is flipped from the list
    // dialog instead.
    EXPECT_EQ(d.Item(134), nullptr);
    ClickBox(d, 202);
    platform::testing::SaveScreenshot(&d, "3201");
    QTest::mouseClick(d.Item(1), Qt::LeftButton);
  });
  QTest::keyClick(w, '4');
  EXPECT_TRUE(driver.Done());
  EXPECT_EQ(m.Bar(4).Release, model::kReleaseHingeRigid);
  EXPECT_EQ(m.Bar(5).Release, model::kReleaseHingeRigid);
  EXPECT_EQ(Flags(), (std::vector<std::intptr_t>{4, 4}));

  // Blanks only do nothing; with a multiple selection a digit opens nothing.
  driver.Expect([](kernel::TResDialog& d) {
    d.SetItemText(113, "   ");
    QTest::mouseClick(d.Item(134), Qt::LeftButton);
  });
  QTest::keyClick(w, '3');
  EXPECT_TRUE(Flags().empty());
  w->HasSelection = true;
  std::string text = "1";
  EXPECT_EQ(w->SelectGroup(text, 0), 0);
}

TEST_F(BarsWindowTest, StampDeleteAndDivide) {
  TOknoGeoPr* w = Open();
  model::TModelTables& m = model::Model();
  w->CurrentBar = 2;  // sections 2 and 2
  // Bar 2 is current when the command arrives and so becomes the source. CurrentBar can then move
  // to 4 without changing what is stamped.
  platform::SendWindowMessage(w, platform::CommandMessage(kCmStampOrSequence));
  EXPECT_TRUE(w->StampMode);
  w->CurrentBar = 4;
  // The click point is computed from the window's scale and origin. World y grows upwards and
  // pixel y downwards, so y = 2 is measured down from WorldTop.
  w->EnsureCreated();
  // A click on bar 4 (x = 12) stamps bar 2's sections on it.
  const QPoint p(static_cast<int>((12 - w->WorldLeft) * w->ScaleX), static_cast<int>((w->WorldTop - 2) * w->ScaleY));
  QTest::mouseClick(w, Qt::LeftButton, {}, p);
  EXPECT_EQ(m.Bar(4).SectionA, 2);
  // One stamp posts two flags, 4 and then 16, in this order.
  EXPECT_EQ(Flags(), (std::vector<std::intptr_t>{4, 16}));
  QTest::keyClick(w, Qt::Key_Escape);
  EXPECT_FALSE(w->StampMode);

  // Insert divides the current bar at the typed distance.
  w->CurrentBar = 1;
  GeometryModalDriver driver;
  driver.Expect([](kernel::TResDialog& d) {
    EXPECT_EQ(kernel::TrimStr(d.ItemText(101)), "2,000");
    d.SetItemText(101, "1,5");
    QTest::mouseClick(d.Item(1), Qt::LeftButton);
  });
  QTest::keyClick(w, Qt::Key_Insert);
  EXPECT_EQ(m.BarCount, 6);
  EXPECT_EQ(m.NodeCount, 7);
  // Bar 1 keeps its number and becomes the first part, 1,5 long; the rest is a new bar that starts
  // at a new node.
  EXPECT_EQ(m.Bar(1).Length, 1.5);
  EXPECT_EQ(Flags(), std::vector<std::intptr_t>{4});

  // Delete asks, then removes the bar and the node only it used.
  w->CurrentBar = 1;
  // Answer is what the main window replies to the question. After No the bar count must still be
  // 6.
  main->Answer = kernel::kIdNo;
  QTest::keyClick(w, Qt::Key_Delete);
  EXPECT_EQ(m.BarCount, 6);
  main->Answer = kernel::kIdYes;
  QTest::keyClick(w, Qt::Key_Delete);
  EXPECT_EQ(main->Boxes.back(), "Usunąć pręt?");
  EXPECT_EQ(m.BarCount, 5);
  EXPECT_EQ(m.NodeCount, 6);
  EXPECT_EQ(Flags(), std::vector<std::intptr_t>{4});
}

// Enter is the double click: nothing in the stamp mode, the bar dialog after it.
TEST_F(BarsWindowTest, EnterOpensNoDialogInTheStampMode) {
  TOknoGeoPr* w = Open();
  w->CurrentBar = 2;
  platform::SendWindowMessage(w, platform::CommandMessage(kCmStampOrSequence));
  ASSERT_TRUE(w->StampMode);
  // A dialog opened in the stamp mode would be closed here and counted.
  bool opened = false;
  // If a dialog opened, its own event loop would fire this timer and the dialog would be rejected,
  // so the test cannot hang. Otherwise the timer runs in processEvents below and finds no modal
  // widget.
  QTimer::singleShot(0, [&opened] {
    if (auto* d = qobject_cast<kernel::TResDialog*>(QApplication::activeModalWidget())) {
      opened = true;
      d->reject();
    }
  });
  QTest::keyClick(w, Qt::Key_Return);
  QCoreApplication::processEvents();
  EXPECT_FALSE(opened);
  QTest::keyClick(w, Qt::Key_Escape);
  ASSERT_FALSE(w->StampMode);
  GeometryModalDriver driver;
  driver.Expect([](kernel::TResDialog& d) { d.reject(); });
  QTest::keyClick(w, Qt::Key_Return);
  EXPECT_EQ(driver.Seen, 1);
}

// The section labels lie under the schematic: the highlighted current bar is
// drawn after them.
TEST_F(BarsWindowTest, SectionLabelsAreDrawnUnderTheHighlightedBar) {
  TOknoGeoPr* w = Open();
  w->CurrentBar = 2;
  w->EnsureCreated();
  // The recorder keeps the drawing calls in the order they were made, and a later call covers an
  // earlier one, so the order shows what lies on top.
  platform::RecordingDc dc;
  w->PaintWindow(dc);
  const std::vector<platform::DcRecord> drawn = dc.Drawings();
  std::size_t lastText = 0;
  for (std::size_t i = 0; i < drawn.size(); ++i) {
    // The labels are the texts on an opaque ground.
    if (drawn[i].call == platform::DcCall::TextOut && drawn[i].state.bkMode == platform::BkMode::Opaque) lastText = i;
  }
  // Index 0 is also the starting value, so a larger one proves that a label was found.
  ASSERT_GT(lastText, 0u);
  const platform::Color highlight = kernel::ColorRGB(kernel::Parametry2D().KolorWyroznione);
  bool highlightAfter = false;
  for (std::size_t i = lastText + 1; i < drawn.size(); ++i) {
    if (drawn[i].state.pen.color == highlight) highlightAfter = true;
  }
  EXPECT_TRUE(highlightAfter);
}

TEST_F(BarsWindowTest, SectionDialogOfOneBar) {
  TOknoGeoPr* w = Open();
  w->CurrentBar = 2;
  GeometryModalDriver driver;
  driver.Expect([](kernel::TResDialog& d) {
    // Bar 2 has section 2, which is position 1 in the list.
    EXPECT_EQ(d.ItemSelection(301), 1);
    EXPECT_EQ(kernel::TrimStr(d.ItemText(116)), "1,000");
    platform::testing::SaveScreenshot(&d, "3001");
    QTest::mouseClick(d.Item(1), Qt::LeftButton);
  });
  QTest::keyClick(w, Qt::Key_P, Qt::ControlModifier);
  EXPECT_TRUE(driver.Done());
  EXPECT_TRUE(Flags().empty());
}

TEST(BarDialogRules, TabStopsFollowThePixelsPerInch) {
  EXPECT_EQ(SectionListTabStops(96), (std::vector<int>{16, 72, 108}));
  // The stops do not grow with the resolution: going from 96 to 120 moves the second one from 72
  // down to 68.
  EXPECT_EQ(SectionListTabStops(120), (std::vector<int>{15, 68, 101}));
}

}  // namespace
}  // namespace framecalc::geometry
