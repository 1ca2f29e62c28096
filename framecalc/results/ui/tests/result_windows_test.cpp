/*
 * Opens the per-load-case and envelope result windows of a small frame in a test main window, and
 * checks their texts, drawings, messages and effects on shared state. The usual path is
 * SolvedFrame, OpenResultWindow, a pump of the event queue, then a dialog opened from the window.
 * An action must be queued on GeometryModalDriver before the call that opens its dialog; it checks
 * the dialog and closes it at its end. Drawings are checked by painting into a RecordingDc and
 * reading the records back. Model, settings and combination results outlive a single window, so
 * tests set or restore what they depend on.
 */
#include "framecalc/results/ui/case_deformed_bar_drawing.h"
#include "framecalc/results/ui/case_displacements_dialog.h"
#include "framecalc/results/ui/case_displacements_window.h"
#include "framecalc/results/ui/case_forces_dialog.h"
#include "framecalc/results/ui/case_forces_window.h"
#include "framecalc/results/ui/case_node_dialog.h"
#include "framecalc/results/ui/case_reactions_window.h"
#include "framecalc/results/ui/case_stresses_dialog.h"
#include "framecalc/results/ui/case_stresses_window.h"
#include "framecalc/results/ui/envelope/envelope_deformations_window.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QMdiSubWindow>

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QTest>
#include <algorithm>

#include "framecalc/analysis/combinations.h"
#include "framecalc/analysis/static_analysis.h"
#include "framecalc/geometry/drawing_context.h"
#include "framecalc/geometry/ui/testing/geometry_main_window.h"
#include "framecalc/kernel/float_text.h"
#include "framecalc/kernel/parametry2d.h"
#include "framecalc/kernel/ui/testing/text_fit.h"
#include "framecalc/model/combination_results.h"
#include "framecalc/model/model_tables.h"
#include "framecalc/model/task_file.h"
#include "framecalc/results/envelope_lookup.h"
#include "framecalc/results/envelope_point_results.h"
#include "framecalc/results/result_texts.h"
#include "framecalc/results/testing/composite_section.h"
#include "framecalc/results/testing/report_fixture.h"
#include "framecalc/results/ui/envelope/envelope_combinations.h"
#include "framecalc/results/ui/envelope/envelope_forces_dialog.h"
#include "framecalc/results/ui/envelope/envelope_forces_window.h"
#include "framecalc/results/ui/envelope/envelope_node_dialog.h"
#include "framecalc/results/ui/envelope/envelope_reactions_window.h"
#include "framecalc/results/ui/envelope/envelope_stresses_dialog.h"
#include "framecalc/results/ui/envelope/envelope_stresses_window.h"
#include "framecalc/results/ui/result_bar_frame.h"
#include "framecalc/results/ui/result_commands.h"
#include "framecalc/results/ui/result_window_parts.h"
#include "framecalc/sections/section_records.h"
#include "framecalc/sections/testing/placed_plate.h"
#include "platform/core/recording_dc.h"
#include "platform/qt/embedded_resources.h"
#include "platform/qt/testing/screenshot.h"
#include "platform/qt/window_messages.h"
#include "platform/testing/test_paths.h"

namespace framecalc::results {
namespace {

using geometry::testing::GeometryMainWindow;
using geometry::testing::GeometryModalDriver;

// Group letters start at bit 1: A is 2 and B is 4, so both active give the mask 6.
constexpr std::uint32_t kGroupA = 1u << 1;
constexpr std::uint32_t kGroupB = 1u << 2;

// The report's frame, its cantilever made rigid so that it can be solved,
// with both groups active.
void SolvedFrame() {
  // The fixture comes first because the lines after it change the model it builds. Nothing below
  // it calls the solver: the tests rely on opening a window for that, or call RunCombinations
  // themselves.
  testing::BuildReportFixture();
  model::Model().Bar(2).Release = model::kReleaseRigidRigid;
  ResetResultSettings();
  model::Model().ActiveGroups = kGroupA | kGroupB;
  // The first text names the criterion's fixed group. That is why an envelope panel shows A alone
  // while a per-load-case panel shows AB.
  model::Model().CombinationCriteria[0] = {"A", "B"};
}

// Looks for the bit in any of the recorded messages, so other bits in the same message, or other
// messages around it, do not disturb the check.
bool Flagged(const GeometryMainWindow& main, std::intptr_t flag) {
  return std::any_of(main.Flags.begin(), main.Flags.end(), [flag](std::intptr_t f) { return (f & flag) != 0; });
}

// Driver actions: a screenshot of the dialog, then Cancel; or a value typed
// into one item and OK.
GeometryModalDriver::Action ScreenshotAndCancel(const char* name) {
  // The action keeps only the pointer to the name, so the text must outlive the dialog; string
  // literals do.
  return [name](kernel::TResDialog& d) {
    EXPECT_TRUE(platform::testing::SaveScreenshot(&d, name));
    d.done(kernel::kMrCancel);
  };
}

GeometryModalDriver::Action TypeAndConfirm(int item, const char* text) {
  return [item, text](kernel::TResDialog& d) {
    d.SetItemText(item, text);
    // The focus goes to the typed item before OK, so that it is the edit left last and its text is
    // the one checked and taken over.
    d.FocusItem(item);
    d.ItemCommand(1, kernel::kBnClicked);
  };
}

TEST(ResultWindows, PerLoadCaseWindowsOpenShowTheirPanelsAndDialogs) {
  SolvedFrame();
  GeometryMainWindow main;
  main.show();
  GeometryMainWindow::Pump();
  struct Case {
    int Command;
    const char* Name;
  };
  for (const Case& c : {Case{kCmResultForces, "result_forces"}, Case{kCmResultStresses, "result_stresses"},
                        Case{kCmResultReactions, "result_reactions"},
                        Case{kCmResultDisplacements, "result_displacements"}}) {
    QWidget* window = OpenResultWindow(main.area, c.Command, false);
    ASSERT_NE(window, nullptr) << c.Name;
    // Events are pumped after opening and before looking at the window, so that posted messages
    // and pending paints have been handled.
    GeometryMainWindow::Pump();
    EXPECT_NE(model::Model().ResultsValid, 0);
    EXPECT_TRUE(platform::testing::SaveScreenshot(&main, c.Name));
    // The same command brings the open window back.
    EXPECT_EQ(OpenResultWindow(main.area, c.Command, false), window);
  }
  EXPECT_EQ(main.area->subWindowList().size(), 1);  // each maximised newcomer replaced the last

  // The loop above ended with the displacements window, which had replaced the others, so this
  // opens a new forces window. The cast relies on the command and the false flag giving exactly
  // this class.
  auto* forces = static_cast<TOknoSily*>(OpenResultWindow(main.area, kCmResultForces, false));
  GeometryMainWindow::Pump();
  ASSERT_NE(forces->StatusPanel, nullptr);
  // Item 603 spells out the active groups, so the mask 6 reads AB. Item 120 names the force kind,
  // which starts with the moments.
  EXPECT_EQ(forces->StatusPanel->ItemText(603), "AB");
  EXPECT_EQ(forces->StatusPanel->ItemText(120), "Momenty");
  EXPECT_TRUE(platform::testing::SaveScreenshot(forces->StatusPanel, "result_forces_panel"));

  // Tab cycles the force kind; '>' grows the multiplier.
  forces->KeyDown(Qt::Key_Tab, Qt::NoModifier);
  EXPECT_EQ(ResultSettings().RodzajSily, 1);
  EXPECT_EQ(forces->StatusPanel->ItemText(120), "Tnące");
  forces->CharMessage('>', 0);
  EXPECT_DOUBLE_EQ(ResultSettings().MnoznikSkaliSil, 1.5);

  // The bar dialog: its kind button, the zero search and a screenshot.
  GeometryModalDriver driver;
  std::string caption;
  // Queued before OpenBarDialog, since the action has to run while that call is still showing the
  // dialog. The caption is carried out by reference and checked after the dialog has gone.
  driver.Expect([&caption](kernel::TResDialog& d) {
    auto& dialog = static_cast<TDialogSilyPr&>(d);
    // Tab left the window at kind 1, Tnące, and the dialog starts from there. One click on 120
    // moves it on to Normalne, the word the caption must begin with.
    dialog.ItemCommand(120, kernel::kBnClicked);
    caption = dialog.windowTitle().toStdString();
    dialog.MoveToZero();
    EXPECT_TRUE(platform::testing::SaveScreenshot(&dialog, "result_forces_dialog"));
    dialog.done(kernel::kMrCancel);
  });
  forces->OpenBarDialog(2, model::Model().Bar(2).Length / 2, 1);
  EXPECT_TRUE(driver.Done());
  // rfind with start position 0 can match only at the beginning, so this is a prefix test. The
  // tail of the caption is left open.
  EXPECT_EQ(caption.rfind("Normalne - Pręt: 2", 0), 0u) << caption;
  {
    // Closed with OK (Enter), the dialog leaves the window drawn anew.
    const int paints = forces->FullPaints();
    driver.Expect([](kernel::TResDialog& d) { d.done(kernel::kMrOk); });
    forces->OpenBarDialog(2, 1.0, 1);
    ASSERT_TRUE(driver.Done());
    GeometryMainWindow::Pump();
    EXPECT_GT(forces->FullPaints(), paints);
    // The diagrams lie under the schematic: bars are drawn after the last
    // diagram line.
    forces->EnsureCreated();
    platform::RecordingDc rec;
    forces->PaintWindow(rec);
    const platform::Color diagram = geometry::DrawingContext::Rgb(kernel::Parametry2D().KolorWykresy);
    const platform::Color bars = geometry::DrawingContext::Rgb(kernel::Parametry2D().KolorTekst);
    const std::vector<platform::DcRecord> drawn = rec.Drawings();
    // Index 0 also stands for no diagram line found. The assert below therefore asks for a diagram
    // line later than the first record before the search for bar lines starts behind it.
    std::size_t lastDiagram = 0;
    for (std::size_t i = 0; i < drawn.size(); ++i) {
      if (drawn[i].call == platform::DcCall::LineTo && drawn[i].state.pen.color == diagram) lastDiagram = i;
    }
    ASSERT_GT(lastDiagram, 0u);
    bool barAfter = false;
    for (std::size_t i = lastDiagram + 1; i < drawn.size(); ++i) {
      if (drawn[i].call == platform::DcCall::LineTo && drawn[i].state.pen.color == bars) barAfter = true;
    }
    EXPECT_TRUE(barAfter);
  }

  // A letter toggles its group and tells the main window.
  main.Senders.clear();
  main.Flags.clear();
  forces->CharMessage('B', 0);
  // B was active, so its letter removes it: mask 6 becomes 2. The Q typed further down matches no
  // group and must leave the 2 as it is.
  EXPECT_EQ(model::Model().ActiveGroups, kGroupA);
  GeometryMainWindow::Pump();
  EXPECT_TRUE(Flagged(main, kernel::kChangeActiveGroups));
  // Posted as from no window, so that the main window refreshes this one too.
  ASSERT_EQ(main.Senders.size(), 1u);
  EXPECT_EQ(main.Senders.front(), 0);
  forces->CharMessage('Q', 0);  // no such group
  EXPECT_EQ(model::Model().ActiveGroups, kGroupA);
  // The new set is solved on the next refresh.
  model::Model().ResultsValid = 0;
  // The results were marked invalid just before, so a nonzero flag afterwards proves that the
  // refresh solved the frame again. The panel must follow as well, from AB to A.
  forces->ModelChanged(kernel::kChangeActiveGroups);
  EXPECT_NE(model::Model().ResultsValid, 0);
  EXPECT_EQ(forces->StatusPanel->ItemText(603), "A");

  // The other dialogs and the options.
  auto* stresses = static_cast<TOknoNaprez*>(OpenResultWindow(main.area, kCmResultStresses, false));
  GeometryMainWindow::Pump();
  driver.Expect([](kernel::TResDialog& d) {
    EXPECT_FALSE(d.ItemText(425).empty());
    EXPECT_TRUE(platform::testing::SaveScreenshot(&d, "result_stresses_dialog"));
    d.done(kernel::kMrCancel);
  });
  stresses->OpenBarDialog(1, 1.0, 1);
  driver.Expect(ScreenshotAndCancel("result_stresses_chart"));
  stresses->OpenUtilisationChart();
  driver.Expect(TypeAndConfirm(117, "0,5"));
  stresses->Options();
  EXPECT_DOUBLE_EQ(ResultSettings().PoziomOdniesienia, 0.5);
  // The panel's level frame and material frame.
  driver.Expect(TypeAndConfirm(101, "1,25"));
  stresses->AskReferenceLevel();
  EXPECT_DOUBLE_EQ(ResultSettings().PoziomOdniesienia, 1.25);
  EXPECT_EQ(stresses->StatusPanel->ItemText(116), "1,25");
  {
    // A level not exceeded is written in black, whatever the drawings' text colour.
    kernel::Parametry2DModel& o = kernel::Parametry2D();
    // The drawings' colour is shared by all windows, so it is kept here and put back at the end of
    // the block. Blue makes the check mean something: a label that took its colour from the
    // drawings would no longer be black.
    const kernel::TColor text = o.KolorTekst;
    o.KolorTekst = kernel::clBlue;
    // The level is raised to 10 to make it one that is not exceeded, and UpdateStatus must run
    // before the label can show it.
    ResultSettings().PoziomOdniesienia = 10;
    stresses->StatusPanel->UpdateStatus(kStatusResults);
    EXPECT_EQ(stresses->StatusPanel->Item(116)->palette().color(QPalette::WindowText), QColor(0, 0, 0));
    o.KolorTekst = text;
    ResultSettings().PoziomOdniesienia = 1.25;
  }
  driver.Expect(ScreenshotAndCancel("result_stresses_materials"));
  stresses->ChooseMaterial();
  EXPECT_EQ(stresses->StatusPanel->ItemText(305), "Wszystkie");
  EXPECT_TRUE(driver.Done());

  auto* reactions = static_cast<TOknoReak*>(OpenResultWindow(main.area, kCmResultReactions, false));
  GeometryMainWindow::Pump();
  driver.Expect([](kernel::TResDialog& d) {
    auto& dialog = static_cast<TDialogWezla&>(d);
    // The caption depends on the node: node 1 is supported and shows reactions, while the free
    // node 3, reached with button 119, shows sums of forces.
    EXPECT_EQ(dialog.ItemText(100), "Reakcje [kN]:");
    EXPECT_FALSE(dialog.ItemText(111).empty());
    EXPECT_TRUE(platform::testing::SaveScreenshot(&dialog, "result_node_dialog"));
    // The last node is free and "+" wraps from it to node 1.
    dialog.ItemCommand(119, kernel::kBnClicked);
    EXPECT_EQ(dialog.Node, 3);
    EXPECT_EQ(dialog.ItemText(100), "Sumy sił [kN]:");
    dialog.ItemCommand(118, kernel::kBnClicked);
    EXPECT_EQ(dialog.Node, 1);
    d.done(kernel::kMrCancel);
  });
  reactions->OpenNodeDialog(1);

  auto* displacements = static_cast<TOknoPrzem*>(OpenResultWindow(main.area, kCmResultDisplacements, false));
  GeometryMainWindow::Pump();
  driver.Expect([](kernel::TResDialog& d) {
    EXPECT_FALSE(d.ItemText(116).empty());
    EXPECT_FALSE(d.ItemText(121).empty());
    EXPECT_EQ(d.windowTitle().toStdString().rfind("Deformacja pręta nr: ", 0), 0u);
    EXPECT_TRUE(platform::testing::SaveScreenshot(&d, "result_displacement_dialog"));
    // The cursor also joins the bar's point to where it moved, at the
    // picture's scale: a second line, thin, after the cursor across the bar.
    auto& drawing = static_cast<TRysPretaPrzem&>(*static_cast<TDialogPrzemPr&>(d).Drawing);
    // At scale zero the moved point would fall on the bar's own point, and the check that the
    // second line has two different ends could not hold.
    ASSERT_GT(drawing.SkalaDeformacjiPreta, 0);
    platform::RecordingDc dc;
    drawing.DrawCursor(&dc, true);
    std::vector<platform::DcRecord> lines;
    for (const platform::DcRecord& r : dc.Drawings()) {
      if (r.call == platform::DcCall::LineTo) lines.push_back(r);
    }
    // The order of the two lines matters: index 0 is the cursor across the bar, index 1 the thin
    // line to the displaced point.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1].state.pen.width, 1);
    EXPECT_NE(lines[1].points.front(), lines[1].points.back());
    d.done(kernel::kMrCancel);
  });
  displacements->OpenBarDialog(1, 2.0, 1);
  EXPECT_TRUE(driver.Done());

  // A failed analysis closes the window.
  displacements->ModelChanged(kernel::kChangeAnalysisFailed);
  // The list is read only after pumping, so that a window closed through the event queue has gone
  // by then.
  GeometryMainWindow::Pump();
  EXPECT_TRUE(main.area->subWindowList().isEmpty());
}

// Drawing calls of one pen colour.
int StressViewLinesInColour(const platform::RecordingDc& dc, platform::Color colour) {
  // Kept in a local so that begin and end belong to one container. Only LineTo records count, so
  // texts and rectangles drawn with the same pen are left out.
  const auto drawings = dc.Drawings();
  return static_cast<int>(std::count_if(drawings.begin(), drawings.end(), [colour](const platform::DcRecord& r) {
    return r.call == platform::DcCall::LineTo && r.state.pen.color == colour;
  }));
}

platform::Color ResultTestRgb(kernel::TColor colour) { return geometry::DrawingContext::Rgb(colour); }

TEST(ResultWindows, NodeSketchIsClippedToAnEllipseInsideTheMiddleOfItsWindow) {
  SolvedFrame();
  GeometryMainWindow main;
  main.show();
  GeometryMainWindow::Pump();
  auto* reactions = static_cast<TOknoReak*>(OpenResultWindow(main.area, kCmResultReactions, false));
  ASSERT_NE(reactions, nullptr);
  EXPECT_FALSE(reactions->windowIcon().isNull());
  GeometryMainWindow::Pump();
  GeometryModalDriver driver;
  driver.Expect([](kernel::TResDialog& d) {
    auto& dialog = static_cast<TDialogWezla&>(d);
    platform::RecordingDc dc;
    dialog.Sketch->PaintWindow(dc);
    // Records is used here rather than Drawings because setting and clearing the clip are the
    // calls of interest, and they are not drawing calls.
    const auto& records = dc.Records();
    const auto clip = std::find_if(records.begin(), records.end(), [](const platform::DcRecord& r) {
      return r.call == platform::DcCall::SetClipEllipse;
    });
    ASSERT_NE(clip, records.end());
    // 90 % of the window about its centre.
    const int w = dialog.Sketch->width(), h = dialog.Sketch->height();
    // For a sketch 200 pixels wide the ellipse must run from 10 to 190, give or take one pixel for
    // rounding.
    EXPECT_NEAR(clip->rect.left, w * 0.05, 1);
    EXPECT_NEAR(clip->rect.right, w * 0.95, 1);
    EXPECT_NEAR(clip->rect.top, h * 0.05, 1);
    EXPECT_NEAR(clip->rect.bottom, h * 0.95, 1);
    // Counts the drawing calls between setting and clearing the clip. Without the count, a sketch
    // that drew nothing there would pass the loop unnoticed.
    int clipped = 0;
    for (auto r = clip; r != records.end() && r->call != platform::DcCall::ClearClip; ++r) {
      if (platform::IsDrawingCall(r->call)) {
        EXPECT_TRUE(r->state.clipEllipse) << r->ToString();
        ++clipped;
      }
    }
    EXPECT_GT(clipped, 0);
    // Clearing must be the very last record, so that the clip does not reach into anything drawn
    // on the same context later.
    EXPECT_EQ(records.back().call, platform::DcCall::ClearClip);
    EXPECT_TRUE(platform::testing::SaveScreenshot(dialog.Sketch, "result_node_sketch"));
    d.done(kernel::kMrCancel);
  });
  reactions->OpenNodeDialog(1);
  EXPECT_TRUE(driver.Done());
}

// The sketch turns the support by its angle, as the model drawing does (it
// took the support's rotation settlement for the angle).
TEST(ResultWindows, NodeSketchTurnsTheSupportByItsAngle) {
  SolvedFrame();
  // The action below writes through this pointer, so the test stops here if node 1 has no support.
  ASSERT_NE(model::Model().Node(1).Support, nullptr);
  GeometryMainWindow main;
  main.show();
  GeometryMainWindow::Pump();
  auto* reactions = static_cast<TOknoReak*>(OpenResultWindow(main.area, kCmResultReactions, false));
  ASSERT_NE(reactions, nullptr);
  GeometryMainWindow::Pump();
  GeometryModalDriver driver;
  driver.Expect([](kernel::TResDialog& d) {
    auto& dialog = static_cast<TDialogWezla&>(d);
    // Without results no reaction arrow (which follows the angle too) is drawn.
    const std::uint8_t valid = model::Model().ResultsValid;
    model::Model().ResultsValid = 0;
    // Sets the angle, paints the sketch anew and returns its records as text, so two angles can be
    // compared as lists of strings. The level support is the baseline, and 30 has to give a
    // different list.
    auto drawn = [&](double angle) {
      model::Model().Node(1).Support->Angle = angle;
      platform::RecordingDc dc;
      dialog.Sketch->PaintWindow(dc);
      return dc.Lines(true);
    };
    const std::vector<std::string> level = drawn(0);
    EXPECT_NE(drawn(30), level);
    model::Model().Node(1).Support->Angle = 0;
    // The validity flag is put back before the dialog closes, since the reactions window behind it
    // reads the same model.
    model::Model().ResultsValid = valid;
    d.done(kernel::kMrCancel);
  });
  reactions->OpenNodeDialog(1);
  EXPECT_TRUE(driver.Done());
}

// The section view draws the whole section's stresses with 16 divisions; a
// composite section gets a faint two-line diagram per material and the view's
// material in full with divisions for its share of the depth.
TEST(ResultWindows, SectionStressViewDrawsEachMaterialOfACompositeSection) {
  SolvedFrame();
  auto composite = testing::TwoMaterialPlates();
  // The properties must be calculated before MultiMaterial and the two ordinates are read. All
  // checks on the section come before Append, which takes ownership and leaves the local pointer
  // empty.
  ASSERT_TRUE(composite->CalcProperties(true));
  ASSERT_TRUE(composite->MultiMaterial);
  ASSERT_NEAR(composite->OrdTop - composite->OrdBottom, 30, 1e-6);  // cm: each plate is half the depth
  const int compositeNumber = sections::SectionTable().Append(std::move(composite));
  // The same number at both ends keeps the bar uniform, so the view shows this section wherever
  // the cursor stands.
  model::Model().Bar(2).SectionA = compositeNumber;
  model::Model().Bar(2).SectionB = compositeNumber;

  GeometryMainWindow main;
  main.show();
  GeometryMainWindow::Pump();
  auto* stresses = static_cast<TOknoNaprez*>(OpenResultWindow(main.area, kCmResultStresses, false));
  ASSERT_NE(stresses, nullptr);
  EXPECT_FALSE(stresses->windowIcon().isNull());
  GeometryMainWindow::Pump();
  const kernel::Parametry2DModel& o = kernel::Parametry2D();
  const platform::Color highlight = ResultTestRgb(o.KolorWyroznione);
  const platform::Color full = ResultTestRgb(o.KolorWykresy);
  // The faint colour is each channel divided by three without rounding: 255 becomes 85 and 128
  // becomes 42. The test has to use the same whole-number division as the drawing, or the colours
  // would not compare equal.
  const platform::Color faint = platform::RGB(static_cast<std::uint8_t>((full & 0xFF) / 3),
                                              static_cast<std::uint8_t>(((full >> 8) & 0xFF) / 3),
                                              static_cast<std::uint8_t>(((full >> 16) & 0xFF) / 3));
  struct Case {
    int Bar;
    int Highlighted;  // hatch lines and the closing line
    int Faint;
    const char* Screenshot;
  };
  // For the plain section 16 divisions need 17 hatch lines, and the closing line makes 18. In the
  // composite one the viewed material has half the depth, hence 8 divisions, 9 hatch lines and 10
  // in all. Its faint diagrams take two lines and a closing one for each of the two materials,
  // which is 6.
  for (const Case& c : {Case{1, 17 + 1, 0, "result_stresses_section"},
                        Case{2, 9 + 1, 2 * (2 + 1), "result_stresses_composite_section"}}) {
    GeometryModalDriver driver;
    driver.Expect([&c, highlight, faint](kernel::TResDialog& d) {
      auto& dialog = static_cast<TDialogNaprezPr&>(d);
      platform::RecordingDc dc;
      dialog.SectionView->PaintWindow(dc);
      EXPECT_EQ(StressViewLinesInColour(dc, highlight), c.Highlighted) << c.Screenshot;
      EXPECT_EQ(StressViewLinesInColour(dc, faint), c.Faint) << c.Screenshot;
      // The stresses in MPa are written in ARIAL of the results' text height.
      int texts = 0;
      for (const platform::DcRecord& r : dc.Drawings()) {
        if (r.call != platform::DcCall::TextOut) continue;
        ++texts;
        EXPECT_EQ(r.state.font.face, "ARIAL") << r.text;
        EXPECT_EQ(r.state.font.height,
                  std::lround(kernel::Parametry2D().HNumWyn * dialog.SectionView->SizeFactor)) << r.text;
      }
      EXPECT_EQ(texts, 2) << c.Screenshot;
      EXPECT_EQ(dialog.ItemText(305), ViewMaterialText(dialog.ViewMaterial()));
      EXPECT_NE(dialog.ItemText(305).find(" - "), std::string::npos) << dialog.ItemText(305);
      // With the focus the view has a frame; Tab goes on to the dialog's controls.
      dialog.SectionView->setFocus();
      QCoreApplication::processEvents();
      ASSERT_TRUE(dialog.SectionView->hasFocus());
      platform::RecordingDc focused;
      dialog.SectionView->PaintWindow(focused);
      bool frame = false;
      for (const platform::DcRecord& r : focused.Drawings()) {
        // The frame is recognised as a rectangle starting at the view's corner 0,0 in the text
        // colour; other rectangles in the drawing do not count.
        if (r.call == platform::DcCall::Rectangle && r.rect.left == 0 && r.rect.top == 0 &&
            r.state.pen.color == ResultTestRgb(kernel::Parametry2D().KolorTekst)) {
          frame = true;
        }
      }
      EXPECT_TRUE(frame) << c.Screenshot;
      QTest::keyClick(dialog.SectionView, Qt::Key_Tab);
      EXPECT_FALSE(dialog.SectionView->hasFocus()) << c.Screenshot;
      EXPECT_TRUE(platform::testing::SaveScreenshot(&dialog, c.Screenshot));
      d.done(kernel::kMrCancel);
    });
    stresses->OpenBarDialog(c.Bar, 1.0, 1);
    EXPECT_TRUE(driver.Done());
  }
}

TEST(ResultWindows, ForcesDialogUnderSecondOrderShowsTheFirstOrderDiagramDimmed) {
  SolvedFrame();
  // Set before the window opens, so that the frame is solved under second order at that moment.
  model::Model().SecondOrder = 1;
  GeometryMainWindow main;
  main.show();
  GeometryMainWindow::Pump();
  auto* forces = static_cast<TOknoSily*>(OpenResultWindow(main.area, kCmResultForces, false));
  ASSERT_NE(forces, nullptr);
  EXPECT_FALSE(forces->windowIcon().isNull());
  GeometryMainWindow::Pump();
  ASSERT_NE(model::Model().ResultsValid, 0);
  const platform::Color full = ResultTestRgb(kernel::Parametry2D().KolorWykresy);
  // The dimmed colour halves each channel by a shift: 255 becomes 127 and 128 becomes 64. The
  // shift drops the remainder, and the drawing has to do the same to match.
  const platform::Color half = platform::RGB(static_cast<std::uint8_t>((full & 0xFF) >> 1),
                                             static_cast<std::uint8_t>(((full >> 8) & 0xFF) >> 1),
                                             static_cast<std::uint8_t>(((full >> 16) & 0xFF) >> 1));
  const auto inColour = [](const platform::RecordingDc& dc, platform::Color colour) {
    const auto drawings = dc.Drawings();
    return std::count_if(drawings.begin(), drawings.end(),
                         [colour](const platform::DcRecord& r) { return r.state.pen.color == colour; });
  };
  GeometryModalDriver driver;
  // The window stays open and only the switch changes between the rounds. With 1 the dialog must
  // draw in both the full and the dimmed colour, with 0 in the full one alone.
  for (const std::uint8_t order : {1, 0}) {
    model::Model().SecondOrder = order;
    driver.Expect([&](kernel::TResDialog& d) {
      auto& dialog = static_cast<TDialogSilyPr&>(d);
      platform::RecordingDc dc;
      dialog.Sily()->PaintWindow(dc);
      EXPECT_GT(inColour(dc, full), 0);
      if (order != 0) {
        EXPECT_GT(inColour(dc, half), 0);
        EXPECT_TRUE(platform::testing::SaveScreenshot(&dialog, "result_forces_dialog_second_order"));
      } else {
        EXPECT_EQ(inColour(dc, half), 0);
      }
      EXPECT_EQ(model::Model().SecondOrder, order);  // the switch is restored
      d.done(kernel::kMrCancel);
    });
    forces->OpenBarDialog(1, 2.0, 1);
  }
  EXPECT_TRUE(driver.Done());
}

// Repainting a bar dialog writes nothing shared: the scratch section stays
// the one planted there and the model encodes as before, for a tapered bar
// whose section view draws the section at the cursor, and under second
// order, where the diagrams show the first-order results as well.
TEST(ResultWindows, RepaintOfABarDialogLeavesTheScratchSectionAndTheModel) {
  SolvedFrame();
  model::Model().Bar(1).SectionB = 2;  // from the 300 mm plate to the 200 mm one
  GeometryMainWindow main;
  main.show();
  GeometryMainWindow::Pump();
  struct Case {
    int Command;
    std::uint8_t SecondOrder;
  };
  for (const Case& c : {Case{kCmResultStresses, 0}, Case{kCmResultForces, 1}, Case{kCmResultDisplacements, 1}}) {
    model::Model().SecondOrder = c.SecondOrder;
    // Marked invalid so that opening the window solves the frame again under the order just set,
    // instead of keeping the results of the previous case.
    model::Model().ResultsValid = 0;
    auto* window = static_cast<TResultBarFrame*>(OpenResultWindow(main.area, c.Command, false));
    ASSERT_NE(window, nullptr) << c.Command;
    GeometryMainWindow::Pump();
    ASSERT_NE(model::Model().ResultsValid, 0) << c.Command;
    GeometryModalDriver driver;
    driver.Expect([&c](kernel::TResDialog& d) {
      auto sentinel = sections::SectionTable().At(2).Clone();
      sentinel->Name = "sentinel";
      // The table takes the clone over, so a plain pointer is kept to recognise it afterwards. A
      // paint that put its own section there would leave a different address.
      const sections::TPrzekroj* planted = sentinel.get();
      sections::SectionTable().SetScratch(std::move(sentinel));
      // Encoded after the clone has been planted, so that the later comparison covers only what
      // the painting does.
      const std::string before = model::EncodeTaskFile();
      // A copy, not a reference: a reference would be compared with itself and could never show a
      // change.
      const std::vector<model::TPrzedzialRec> segments = model::Model().Bar(1).Segments;

      auto& dialog = static_cast<geometry::TDialogPretaZ&>(d);
      platform::RecordingDc dc;
      dialog.Drawing->PaintWindow(dc);
      // Only the stresses dialog has a section view. Bar 1 is tapered here, so that view must hold
      // a section of its own for the cursor's position, which is where the scratch section could
      // have been overwritten.
      if (auto* stresses = dynamic_cast<TDialogNaprezPr*>(&dialog)) {
        platform::RecordingDc view;
        stresses->SectionView->PaintWindow(view);
        EXPECT_FALSE(view.Drawings().empty());
        EXPECT_NE(stresses->SectionView->VaryingSection(), nullptr);
      }
      // Paints once more along the ordinary widget path, children included, so the checks below
      // cover real repaints as well as the recorded ones.
      EXPECT_FALSE(dialog.grab().isNull());

      EXPECT_EQ(sections::SectionTable().Scratch(), planted) << c.Command;
      EXPECT_EQ(planted->Name, "sentinel");
      EXPECT_EQ(model::EncodeTaskFile(), before) << c.Command;
      EXPECT_EQ(model::Model().SecondOrder, c.SecondOrder);
      EXPECT_TRUE(model::Model().Bar(1).Segments == segments);
      d.done(kernel::kMrCancel);
    });
    window->OpenBarDialog(1, 1.0, 1);
    EXPECT_TRUE(driver.Done()) << c.Command;
    // The window is closed with its frame, so each case begins with a new one built for its own
    // settings.
    CloseWithFrame(window);
    GeometryMainWindow::Pump();
  }
}

TEST(ResultWindows, IconsOfTheFourWindowsAreInTheResources) {
  // Four cells of 36 pixels hold icons of 32 with a margin of 2: they start at 2, 38, 74 and 110,
  // and the last ends at 142 of 144.
  QPixmap strip(4 * 36, 36);
  strip.fill(Qt::white);
  QPainter painter(&strip);
  int x = 2;
  for (const char* name : {"ICO_RF", "ICO_RS", "ICO_RN", "ICO_RD"}) {
    const QIcon icon = platform::LoadResourceIcon(name);
    ASSERT_FALSE(icon.isNull()) << name;
    painter.drawPixmap(x, 2, icon.pixmap(32, 32));
    x += 36;
  }
  // The painter has to let go of the pixmap before the label takes it over.
  painter.end();
  QLabel label;
  label.setPixmap(strip);
  label.resize(strip.size());
  EXPECT_TRUE(platform::testing::SaveScreenshot(&label, "result_window_icons"));
}

TEST(ResultWindows, NoBarsOpenNothing) {
  // The fixture is built directly, without SolvedFrame, since nothing is to be solved. With no
  // bars both the per-load-case and the envelope request must give a null window.
  testing::BuildReportFixture();
  model::Model().BarCount = 0;
  GeometryMainWindow main;
  EXPECT_EQ(OpenResultWindow(main.area, kCmResultForces, false), nullptr);
  EXPECT_EQ(OpenResultWindow(main.area, kCmResultForces, true), nullptr);
}

// The values command toggles only the forces windows; the per-case one
// keeps the choice for windows opened later, the envelope one does not.
TEST(ResultWindows, ValuesCommandTogglesTheForcesWindowsOnly) {
  SolvedFrame();
  GeometryMainWindow main;
  main.show();
  GeometryMainWindow::Pump();
  struct Case {
    int Command;
    bool Envelope;
    bool Toggles;
    bool Remembered;
  };
  // The last two flags say whether the window itself changes and whether the setting follows. If
  // the values were shown, the per-load-case forces window ends with both off, while the envelope
  // one ends off with the setting still on.
  for (const Case& c : {Case{kCmResultForces, false, true, true}, Case{kCmResultStresses, false, false, false},
                        Case{kCmResultForces, true, true, false}, Case{kCmResultStresses, true, false, false}}) {
    SCOPED_TRACE(::testing::Message() << c.Command << (c.Envelope ? " envelope" : ""));
    QWidget* window = OpenResultWindow(main.area, c.Command, c.Envelope);
    ASSERT_NE(window, nullptr);
    GeometryMainWindow::Pump();
    auto shown = [&] { return static_cast<TResultBarFrame*>(window)->ShowValues; };
    const bool before = shown();
    // The setting is made equal to the window's state first, so a command that changes the one but
    // not the other can be told apart.
    ResultSettings().ShowValues = before;
    platform::SendWindowMessage(window, platform::CommandMessage(kCmResultValues));
    EXPECT_EQ(shown(), c.Toggles ? !before : before);
    EXPECT_EQ(ResultSettings().ShowValues, c.Remembered ? !before : before);
  }
}

// The reactions window's values toggle is the last used value too: a
// forces window opened after it starts from it.
TEST(ResultWindows, ReactionsValuesToggleCarriesIntoANewForcesWindow) {
  SolvedFrame();
  GeometryMainWindow main;
  main.show();
  GeometryMainWindow::Pump();
  // Both starting values are run, so a forces window that opened with a fixed default could not
  // pass. Starting from true, the toggle gives false and the new forces window must begin with
  // false.
  for (const bool start : {true, false}) {
    SCOPED_TRACE(start);
    // Windows of the previous round are closed, because the open command would only bring an
    // existing forces window back with its old flag.
    main.area->closeAllSubWindows();
    GeometryMainWindow::Pump();
    ResultSettings().ShowValues = start;
    auto* reactions = dynamic_cast<TOknoReak*>(OpenResultWindow(main.area, kCmResultReactions, false));
    ASSERT_NE(reactions, nullptr);
    reactions->ShowValues = start;
    platform::SendWindowMessage(reactions, platform::CommandMessage(kCmResultValues));
    EXPECT_EQ(reactions->ShowValues, !start);
    EXPECT_EQ(ResultSettings().ShowValues, !start);
    auto* forces = dynamic_cast<TResultBarFrame*>(OpenResultWindow(main.area, kCmResultForces, false));
    ASSERT_NE(forces, nullptr);
    EXPECT_EQ(forces->ShowValues, !start);
  }
}

TEST(EnvelopeWindows, OpenOnTheCombinationsAndActivateOne) {
  SolvedFrame();
  GeometryMainWindow main;
  main.show();
  GeometryMainWindow::Pump();
  struct Case {
    int Command;
    const char* Name;
  };
  for (const Case& c : {Case{kCmResultForces, "envelope_forces"}, Case{kCmResultStresses, "envelope_stresses"},
                        Case{kCmResultReactions, "envelope_reactions"},
                        Case{kCmResultDisplacements, "envelope_deformations"}}) {
    QWidget* window = OpenResultWindow(main.area, c.Command, true);
    ASSERT_NE(window, nullptr) << c.Name;
    GeometryMainWindow::Pump();
    EXPECT_TRUE(window->windowTitle().endsWith(" - Obwiednie")) << window->windowTitle().toStdString();
    EXPECT_TRUE(platform::testing::SaveScreenshot(&main, c.Name));
  }
  EXPECT_NE(model::Model().CombinationResultsValid, 0);

  auto* forces = static_cast<envelope::TOknoSilyK*>(OpenResultWindow(main.area, kCmResultForces, true));
  GeometryMainWindow::Pump();
  ASSERT_NE(forces->StatusPanel, nullptr);
  EXPECT_EQ(forces->StatusPanel->ItemText(603), "A");  // the criterion's fixed group
  EXPECT_TRUE(platform::testing::SaveScreenshot(forces->StatusPanel, "envelope_forces_panel"));

  GeometryModalDriver driver;
  std::string label;
  driver.Expect([&label](kernel::TResDialog& d) {
    auto& dialog = static_cast<envelope::TDialogSilyPr&>(d);
    label = dialog.ItemText(207);
    EXPECT_FALSE(dialog.ItemText(204).empty());
    EXPECT_TRUE(platform::testing::SaveScreenshot(&dialog, "envelope_forces_dialog"));
    // Cleared first, so that the later match between the active groups and the combination in the
    // label shows that button 401 set them.
    model::Model().ActiveGroups = 0;
    dialog.ItemCommand(401, kernel::kBnClicked);
    dialog.done(kernel::kMrCancel);
  });
  forces->OpenBarDialog(2, 3.0, 1);
  ASSERT_TRUE(driver.Done());
  EXPECT_FALSE(label.empty());
  // The dialog's bar drawing writes the envelope's values only when the
  // window's values flag is on.
  auto textsDrawn = [&](bool values) {
    envelope::TDialogSilyPr dialog(forces, 2, 3.0, 1, values);
    dialog.show();
    GeometryMainWindow::Pump();
    platform::RecordingDc rec;
    dialog.Sily()->PaintWindow(rec);
    dialog.hide();
    return std::count_if(rec.Records().begin(), rec.Records().end(),
                         [](const platform::DcRecord& r) { return r.call == platform::DcCall::TextOut; });
  };
  EXPECT_GT(textsDrawn(true), textsDrawn(false));
  // Closed with OK (Enter), the dialog leaves the window drawn anew.
  const int paints = forces->FullPaints();
  driver.Expect([](kernel::TResDialog& d) { d.done(kernel::kMrOk); });
  forces->OpenBarDialog(2, 3.0, 1);
  ASSERT_TRUE(driver.Done());
  GeometryMainWindow::Pump();
  EXPECT_GT(forces->FullPaints(), paints);
  EXPECT_EQ(model::Model().ActiveGroups, ParseCombinationText(label).Groups);
  GeometryMainWindow::Pump();
  EXPECT_TRUE(Flagged(main, kernel::kChangeActiveGroups));
  // The active set changed: the envelope window stays.
  forces->ModelChanged(kernel::kChangeActiveGroups);
  GeometryMainWindow::Pump();
  EXPECT_EQ(main.area->subWindowList().size(), 1);

  auto* stresses = static_cast<envelope::TOknoNaprezK*>(OpenResultWindow(main.area, kCmResultStresses, true));
  GeometryMainWindow::Pump();
  driver.Expect([](kernel::TResDialog& d) {
    EXPECT_FALSE(d.ItemText(231).empty());
    // Each ratio also in MPa, through the strength of the bar's material.
    EXPECT_EQ(d.ItemText(211), "* Ro");
    const std::optional<double> ro = BarStrengthRo(model::Model(), 1);
    ASSERT_TRUE(ro.has_value());
    // Each row pairs a ratio in items 201 to 204 with its stress in items 221 to 224.
    for (int row = 0; row < 4; ++row) {
      const std::string mpa = d.ItemText(221 + row);
      ASSERT_TRUE(mpa.starts_with("(") && mpa.ends_with(" MPa)")) << mpa;
      const double ratio = kernel::TextToFloat(d.ItemText(201 + row));
      // Six characters are cut off in all, the opening bracket and the five of the ending: (12,5
      // MPa) leaves 12,5. The ratio is read back from its displayed text, so the tolerance allows
      // it an error of 0.0006; with a strength of 200 that is 0.12 MPa.
      EXPECT_NEAR(kernel::TextToFloat(mpa.substr(1, mpa.size() - 6)), ratio * *ro, 0.0006 * *ro) << mpa;
    }
    EXPECT_TRUE(platform::testing::SaveScreenshot(&d, "envelope_stresses_dialog"));
    // "Ekstremum" takes the cursor to the bar's largest ratio.
    auto& dialog = static_cast<envelope::TDialogNaprPr&>(d);
    // First and last bar are both 1, so the search covers this bar alone. The wider search below
    // runs from 1 to the bar count and may end on another bar.
    const TEnvelopeFound top = FindEnvelopeMaxStress(model::CombinationArrays(), 1, 1, {});
    ASSERT_GT(top.Value, 1e-5);
    dialog.ItemCommand(650, kernel::kBnClicked);
    const auto& drawing = *static_cast<geometry::TRysPretaZP*>(dialog.Drawing);
    EXPECT_DOUBLE_EQ(drawing.CursorX, top.X);
    EXPECT_EQ(drawing.CursorSide, top.Side);
    d.done(kernel::kMrCancel);
  });
  stresses->OpenBarDialog(1, 2.0, 1);
  // The search opens the dialog at the largest ratio of the bars.
  const TEnvelopeFound largest =
      FindEnvelopeMaxStress(model::CombinationArrays(), 1, model::Model().BarCount, {});
  driver.Expect([&largest](kernel::TResDialog& d) {
    const auto& drawing = *static_cast<geometry::TRysPretaZP*>(static_cast<envelope::TDialogNaprPr&>(d).Drawing);
    EXPECT_EQ(drawing.Bar, largest.Bar);
    EXPECT_DOUBLE_EQ(drawing.CursorX, largest.X);
    d.done(kernel::kMrCancel);
  });
  stresses->Search();
  driver.Expect(ScreenshotAndCancel("envelope_stresses_chart"));
  stresses->OpenUtilisationChart();
  driver.Expect(TypeAndConfirm(101, "0,5"));
  stresses->AskReferenceLevel();
  EXPECT_DOUBLE_EQ(envelope::PoziomOdniesieniaKomb(), 0.5);
  // The panel writes the level with two decimals, so the typed 0,5 comes back as 0,50. The
  // envelope level is kept apart from the one of the per-load-case windows.
  EXPECT_EQ(stresses->StatusPanel->ItemText(116), "0,50");
  // The function gives access to the shared level itself, so it is set to 1 again for the code
  // that runs afterwards.
  envelope::PoziomOdniesieniaKomb() = 1.0;

  auto* reactions = static_cast<envelope::TOknoReakK*>(OpenResultWindow(main.area, kCmResultReactions, true));
  GeometryMainWindow::Pump();
  driver.Expect([](kernel::TResDialog& d) {
    auto& dialog = static_cast<envelope::TDialogWezla&>(d);
    EXPECT_FALSE(dialog.ItemText(231).empty());
    EXPECT_EQ(dialog.ItemText(221), "max");
    dialog.ItemCommand(134, kernel::kBnClicked);
    EXPECT_EQ(dialog.Quantity, 1);
    EXPECT_TRUE(platform::testing::SaveScreenshot(&dialog, "envelope_node_dialog"));
    dialog.done(kernel::kMrCancel);
  });
  reactions->OpenNodeDialog(1);
  EXPECT_TRUE(driver.Done());

  // A supported node whose reaction record is missing shows no reactions.
  model::CombinationArrays().Reak.clear();
  driver.Expect([](kernel::TResDialog& d) {
    EXPECT_EQ(d.ItemText(231), "");
    EXPECT_FALSE(d.Item(150)->isEnabled());
    d.done(kernel::kMrCancel);
  });
  reactions->OpenNodeDialog(1);
  EXPECT_TRUE(driver.Done());

  // Geometry changed: the envelope windows close.
  reactions->ModelChanged(kernel::kChangeGeometry);
  GeometryMainWindow::Pump();
  EXPECT_TRUE(main.area->subWindowList().isEmpty());
}

// The status panels with their longest texts, and the bar dialogs, can be
// read; the envelope windows carry the icons of their kinds.
TEST(EnvelopeWindows, PanelsAndBarDialogsTextsFitAndIconsAreTheirOwn) {
  SolvedFrame();
  // These three switches are turned on to bring the panels to their longest texts; with them off
  // the fit would be tested on shorter ones.
  model::Model().SelfWeight = 1;
  model::Model().SecondOrder = 1;
  model::Model().Imperfections = 1;
  GeometryMainWindow main;
  main.show();
  GeometryMainWindow::Pump();
  struct Case {
    int Command;
    bool Envelope;
    const char* Icon;
    const char* Name;
  };
  const Case cases[] = {
      {kCmResultForces, true, "ICO_RF", "envelope_forces_panel"},
      {kCmResultStresses, true, "ICO_RS", "envelope_stresses_panel"},
      {kCmResultReactions, true, "ICO_RN", "envelope_reactions_panel"},
      {kCmResultDisplacements, true, "ICO_RD", "envelope_deformations_panel"},
      {kCmResultForces, false, "ICO_RF", "result_forces_panel"},
      {kCmResultStresses, false, "ICO_RS", "result_stresses_panel"},
      {kCmResultReactions, false, "ICO_RN", "result_reactions_panel"},
      {kCmResultDisplacements, false, "ICO_RD", "result_displacements_panel"},
  };
  GeometryModalDriver driver;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    QWidget* window = OpenResultWindow(main.area, c.Command, c.Envelope);
    ASSERT_NE(window, nullptr);
    GeometryMainWindow::Pump();
    // Icons have no comparison of their own, so both are rendered at 16 by 16 and compared as
    // images.
    EXPECT_EQ(window->windowIcon().pixmap(16, 16).toImage(),
              platform::LoadResourceIcon(c.Icon).pixmap(16, 16).toImage());
    sections::TStatusL* panel = nullptr;
    // Bar windows and node windows come from different bases, each with its own panel member. A
    // window that is neither leaves the pointer null and fails the assert.
    if (auto* bars = dynamic_cast<geometry::TOknoSchPr*>(window)) panel = bars->StatusPanel;
    if (auto* nodes = dynamic_cast<geometry::TOknoSchWz*>(window)) panel = nodes->StatusPanel;
    ASSERT_NE(panel, nullptr);
    // Some panels lack item 116, hence the null check. Where it exists it gets a five-character
    // number, so that the fit is not judged on a short one.
    if (panel->Item(116) != nullptr) panel->SetItemText(116, "10,00");
    kernel::testing::ExpectTextsFit(*panel, c.Name);
    // Only the forces and stresses windows go on to the dialog check, so the cast to the bar frame
    // below meets no reactions window.
    if (c.Command == kCmResultReactions || c.Command == kCmResultDisplacements) continue;
    driver.Expect([&c](kernel::TResDialog& d) {
      kernel::testing::ExpectTextsFit(d, std::string(c.Name) + "_bar_dialog");
      d.done(kernel::kMrCancel);
    });
    static_cast<TResultBarFrame*>(window)->OpenBarDialog(1, 2.0, 1);
    EXPECT_TRUE(driver.Done());
  }
}

// A result window opened beside a restored one takes that one's size,
// not just its title bar.
TEST(ResultWindows, ASecondWindowBesideARestoredOneGetsItsSize) {
  SolvedFrame();
  GeometryMainWindow main;
  main.resize(1000, 800);
  main.show();
  GeometryMainWindow::Pump();
  QWidget* forces = OpenResultWindow(main.area, kCmResultForces, false);
  ASSERT_NE(forces, nullptr);
  auto* first = qobject_cast<QMdiSubWindow*>(forces->parentWidget());
  ASSERT_NE(first, nullptr);
  // New windows open maximised, so the first has to be restored before it can be given a size to
  // pass on.
  first->showNormal();
  first->setGeometry(10, 10, 500, 350);
  GeometryMainWindow::Pump();
  QWidget* reactions = OpenResultWindow(main.area, kCmResultReactions, false);
  ASSERT_NE(reactions, nullptr);
  GeometryMainWindow::Pump();
  auto* second = qobject_cast<QMdiSubWindow*>(reactions->parentWidget());
  ASSERT_NE(second, nullptr);
  EXPECT_FALSE(second->isMaximized());
  EXPECT_EQ(second->size(), first->size());
  // The second window must also be shifted right and down, so that the first stays reachable
  // behind it. Both remain open here, whereas a maximised newcomer replaces the window before it.
  EXPECT_GT(second->x(), first->x());
  EXPECT_GT(second->y(), first->y());
  EXPECT_EQ(main.area->subWindowList().size(), 2);
}

// The envelope deformations panel: L/f in item 116, width 8 with one
// decimal, beside "Deformacja  max {L/f}:"; infinity for no deflection.
TEST(EnvelopeWindows, DeformationsPanelGivesLOverF) {
  // The argument is the deflection divided by the length and the text is its inverse: 1/250 gives
  // 250,0, and the sign is kept, as in -312,5. A value as small as 1e-21 counts as no deflection,
  // so it gives the infinity sign and not an enormous number.
  const std::pair<double, const char*> cases[] = {
      {1.0 / 250, "250,0"}, {-1.0 / 312.5, "-312,5"}, {1e-21, "∞"}, {0, "∞"}};
  for (const auto& [d, text] : cases) EXPECT_EQ(envelope::DeflectionRatioText(d), text) << d;
  SolvedFrame();
  GeometryMainWindow main;
  main.show();
  GeometryMainWindow::Pump();
  auto* window = dynamic_cast<envelope::TOknoPrzemK*>(OpenResultWindow(main.area, kCmResultDisplacements, true));
  ASSERT_NE(window, nullptr);
  GeometryMainWindow::Pump();
  ASSERT_NE(window->StatusPanel, nullptr);
  EXPECT_NE(window->StatusPanel->Item(116), nullptr);
  EXPECT_EQ(window->StatusPanel->Item(120), nullptr);
  EXPECT_FALSE(window->StatusPanel->ItemText(116).empty());
}

// Each window's items in the parameters menu: a separator, its switches,
// and the options command apart behind a second separator; all go when
// another window becomes active.
TEST(EnvelopeWindows, MenuItemsPutTheOptionsApart) {
  SolvedFrame();
  GeometryMainWindow main;
  main.show();
  GeometryMainWindow::Pump();
  // The menu's own length is noted first. Whatever stands behind that index belongs to the active
  // window, and the last check wants exactly this length back.
  const auto before = main.parameters->actions().size();
  for (const bool combinations : {false, true}) {
    auto* window = OpenResultWindow(main.area, kCmResultForces, combinations);
    ASSERT_NE(window, nullptr);
    GeometryMainWindow::Pump();
    std::vector<std::string> items;
    const QList<QAction*> actions = main.parameters->actions();
    for (auto i = before; i < actions.size(); ++i)
      items.push_back(actions[i]->isSeparator() ? "-" : std::to_string(actions[i]->data().toInt()));
    // At least three entries are needed before the second from the end is read; fewer could not
    // hold two separators and a command.
    ASSERT_GE(items.size(), 3u);
    EXPECT_EQ(items.front(), "-") << combinations;
    EXPECT_EQ(items[items.size() - 2], "-") << combinations;
    EXPECT_EQ(items.back(), std::to_string(kCmResultOptions)) << combinations;
    // Closing the subwindow takes its items out of the menu, so the envelope round starts from the
    // bare menu again.
    if (auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget())) sub->close();
    GeometryMainWindow::Pump();
  }
  EXPECT_EQ(main.parameters->actions().size(), before);
}

// The example portal frame: at its ridge the end values of both rafters are
// written beside each other, not over each other.
TEST(EnvelopeWindows, ValuesWhereTwoBarsMeetDoNotCoverEachOther) {
  SolvedFrame();
  // The beam's far end raised: the column and the beam meet at a ridge.
  model::TModelTables& m = model::Model();
  m.Node(2).X = 5.0;
  m.Node(2).Y = 5.0;
  // Length and direction are stored with each bar and do not follow the nodes by themselves, so
  // they are worked out again. A bar going 3 across and 4 up gets length 5, cosine 0.6 and sine
  // 0.8. The two nodes must differ, or the division has no meaning.
  for (int i = 1; i <= 2; ++i) {
    model::TPretRec& bar = m.Bar(i);
    const double dx = m.Node(bar.NodeB).X - m.Node(bar.NodeA).X;
    const double dy = m.Node(bar.NodeB).Y - m.Node(bar.NodeA).Y;
    bar.Length = std::hypot(dx, dy);
    bar.CosA = dx / bar.Length;
    bar.SinA = dy / bar.Length;
  }
  // Run after the geometry has been changed, so that the envelopes drawn below belong to the
  // raised frame.
  ASSERT_TRUE(analysis::RunCombinations(model::Model()));
  GeometryMainWindow main;
  main.show();
  GeometryMainWindow::Pump();
  auto* forces = static_cast<envelope::TOknoSilyK*>(OpenResultWindow(main.area, kCmResultForces, true));
  ASSERT_NE(forces, nullptr);
  GeometryMainWindow::Pump();
  forces->ShowValues = true;
  platform::RecordingDc dc;
  forces->PaintWindow(dc);
  std::vector<platform::Rect> boxes;
  for (const platform::DcRecord& r : dc.Records()) {
    // A decimal comma marks a text as a value; other labels, such as plain numbers, are not part
    // of the check.
    if (r.call != platform::DcCall::TextOut || r.text.find(',') == std::string::npos) continue;
    // The text is measured in the context's current font, so the font recorded with the label has
    // to be selected first.
    dc.SelectFont(r.state.font);
    const platform::Size size = dc.GetTextExtent(r.text);
    const platform::Point p = r.points.front();
    // The recorded point is taken as the middle of the text's top edge. A label of 40 by 12 at
    // 100,50 thus covers 80 to 120 across and 50 to 62 down.
    boxes.push_back({p.x - size.cx / 2, p.y, p.x + size.cx / 2, p.y + size.cy});
  }
  // Guards against a pass without labels: with an empty list the pair loop below would check
  // nothing.
  ASSERT_GT(boxes.size(), 8u);
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    for (std::size_t j = i + 1; j < boxes.size(); ++j) {
      const platform::Rect& a = boxes[i];
      const platform::Rect& b = boxes[j];
      // Two boxes overlap only if they do so both across and down. The comparisons are strict, so
      // labels that merely touch, such as 80 to 120 beside 120 to 160, are accepted.
      EXPECT_FALSE(a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom)
          << "labels " << i << " and " << j << " at (" << a.left << "," << a.top << ") and (" << b.left << ","
          << b.top << ")";
    }
  }
  EXPECT_TRUE(platform::testing::SaveScreenshot(&main, "envelope_forces_values_ridge"));
}

TEST(EnvelopeWindows, CombinationResultsOfAnotherModelAreRunAgain) {
  SolvedFrame();
  // The results are made valid first, so that the extra bar record added next is the only reason
  // for them to be refused.
  ASSERT_TRUE(analysis::RunCombinations(model::Model()));
  // A stale side file: one bar record too many.
  model::CombinationArrays().Pr.emplace_back();
  EXPECT_FALSE(envelope::CombinationResultsUsable());
  GeometryMainWindow main;
  main.show();
  QWidget* window = OpenResultWindow(main.area, kCmResultForces, true);
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(envelope::CombinationResultsUsable());
  // The count must be back at one record for each bar, which shows that the arrays were filled
  // anew and not merely accepted.
  EXPECT_EQ(model::CombinationArrays().Pr.size(), static_cast<std::size_t>(model::Model().BarCount));
}

}  // namespace
}  // namespace framecalc::results
