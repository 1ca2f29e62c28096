// Panels 5 to 9 and the report in the design dialog over a fixture beam,
// offscreen, with their pictures in build/screenshots.
#include "concdesold/dialog/panels/ui/check_panels84_ui.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QMimeData>
#include <QPainter>
#include <QTimer>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

#include <unistd.h>

#include "concdesold/checks/section_model.h"
#include "concdesold/dialog/panels/ui/panels84_ui.h"
#include "concdesold/dialog/panels/ui/report84_ui.h"
#include "concdesold/dialog/panels/ui/sheet_panel84_ui.h"
#include "concdesold/dialog/ui/testing/dialog_fixture84.h"
#include "designshell/ui/printview_binding.h"
#include "framecalc/kernel/parametry2d.h"
#include "framecalc/kernel/resource_text.h"
#include "framecalc/kernel/ui/kit_control.h"
#include "framecalc/kernel/ui/picture_clipboard.h"
#include "platform/core/recording_dc.h"
#include "platform/core/wmf_player.h"
#include "platform/core/wmf_writer.h"
#include "platform/qt/clipboard_viewer.h"
#include "platform/qt/testing/screenshot.h"
#include "platform/testing/test_paths.h"
#include "rcdesign/drawing/sheet/sheet_input.h"
#include "rcdesign/drawing/sheet/ui/sheet_clipboard.h"

namespace concdesold {
namespace {

namespace fk = framecalc::kernel;
using testing::DesignDialogTest;

// A beam of 3 m bent by 60 kNm at mid-span, 30×50 cm (or haunched to a
// deeper end), with bars in both faces.
struct BeamTest : DesignDialogTest {
  // Equal depths at both ends make a prismatic beam; another end depth, in millimetres, makes a
  // haunched one.
  explicit BeamTest(double endDepth = 500) : DesignDialogTest(500, endDepth) {
    fixture.bar.SetForces(0, 0, 0, 60);
    fixture.context.Options.InitialRatioTension = fixture.context.Options.InitialRatioCompression = 0;
  }
  // Builds a new dialog on the shared session and brings it to the wanted panel. The old dialog is
  // destroyed by the assignment, after the new one has been constructed, so a reference from an
  // earlier call must not be used again.
  TDialogZelbet& Open(int panel) {
    session.Panel = 2;
    dialog = std::make_unique<TDialogZelbet>(nullptr, session);
    dialog->PanelFactory = MakePanel84;
    // Messages are collected instead of shown, so no modal box stops a test and their number and
    // text can be checked.
    dialog->ShowMessage = [this](const std::string&, const std::string& text) { messages.push_back(text); };
    dialog->show();
    dialog->SelectPanel(0);
    dialog->SelectPanel(2);
    const rcdesign::OutlineState& o = fixture.context.Shared.Outline;
    // The bars hang on vertices of the section outline, so they can be added only once the shown
    // dialog has outlined a section. Edges 0 and 2 are opposite faces, hence the need for three
    // edges. The record outlives the dialog, and the test for an empty list keeps a second call
    // from doubling the bars.
    if (fixture.record.BarGroups.empty() && o.OutlineEdgesList.size() >= 3) {
      fixture.record.BarGroups.push_back(NewBarGroup(o.OutlineEdgesList[0]->Vertex, 16, 0, 30, 30, 30));
      fixture.record.BarGroups.push_back(NewBarGroup(o.OutlineEdgesList[2]->Vertex, 16, 0, 30, 30, 30));
      dialog->BarsChanged();
    }
    dialog->SelectPanel(panel);
    // Lets posted messages run, such as the one that steps back from a panel that does not apply.
    QApplication::processEvents();
    return *dialog;
  }
  std::unique_ptr<TDialogZelbet> dialog;
  std::vector<std::string> messages;
};

TEST_F(BeamTest, EachPanelShowsItsChecks) {
  struct Case {
    int panel;
    int item;  // a text the panel fills
    const char* shot;
  };
  // Each case names an item that stays empty unless the panel has run its check, so a panel that
  // merely opens does not pass.
  for (const Case c : {Case{5, 201, "concdesold_panel5_capacity"}, Case{6, 202, "concdesold_panel6_stirrups"},
                       Case{7, 401, "concdesold_panel7_oblique"}, Case{8, 402, "concdesold_panel8_cracks"},
                       Case{9, 402, "concdesold_panel9_deflections"}}) {
    TDialogZelbet& d = Open(c.panel);
    ASSERT_NE(d.PanelWidget(), nullptr);
    EXPECT_EQ(d.PanelWidget()->Index(), c.panel) << c.shot;
    EXPECT_NE(d.PanelWidget()->ItemText(c.item), "") << c.shot;
    EXPECT_TRUE(platform::testing::SaveScreenshot(&d, c.shot));
  }
}

TEST_F(BeamTest, APanelThatDoesNotApplyStepsBackLeavingOnePanel) {
  fixture.bar.SetForces(0, 0, 0, 0);  // nothing bends the bar: no oblique sections
  TDialogZelbet& d = Open(7);
  QApplication::processEvents();
  EXPECT_NE(d.CurrentPanel(), 7);
  int shown = 0;
  // Panels left behind may still be children of the dialog, so the visible ones are counted, not
  // the existing ones.
  for (const TDialogWew84* p : d.findChildren<TDialogWew84*>())
    if (p->isVisible()) ++shown;
  EXPECT_EQ(shown, 1);
}

TEST_F(BeamTest, StirrupZoneEditsAndSplitFromThePanel) {
  TDialogZelbet& d = Open(6);
  auto& p = dynamic_cast<TDialogWew6&>(*d.PanelWidget());
  ASSERT_TRUE(fixture.record.StirrupZones != nullptr);
  rcdesign::TStrefa* zone = p.CurrentZone();
  ASSERT_NE(zone, nullptr);
  const double s = zone->Spacing;
  // 60 cm is refused and the spacing stays as it was, while 12,5 cm is taken as 0.125 m. The
  // decimal comma is the form both typed and shown.
  p.SetItemText(220, "60");
  p.ItemCommand(220, fk::kEnKillFocus);
  EXPECT_DOUBLE_EQ(p.CurrentZone()->Spacing, s);
  p.SetItemText(220, "12,5");
  p.ItemCommand(220, fk::kEnKillFocus);
  EXPECT_DOUBLE_EQ(p.CurrentZone()->Spacing, 0.125);
  EXPECT_EQ(p.ItemText(220), "12,5");
  // The accepted spacing must also reach the host as a posted change.
  EXPECT_FALSE(link.posts.empty());
  // A split inside the zone at the cursor (not within a spacing of its ends).
  const double length = fixture.context.Shared.Member.Length;
  // Zone ends are fractions of the member's length, so the weighted mean is scaled by it. For a
  // zone over the whole 3 m beam this gives 0.7 of the length, 2.1 m.
  const double inside = (p.CurrentZone()->Start * 0.3 + p.CurrentZone()->End * 0.7) * length;
  d.MoveCursor(inside, 1);
  // The refresh makes the panel look up the zone at the moved cursor before the split is asked
  // for.
  platform::SendWindowMessage(&p, kMsgRefresh, 0, 0);
  ASSERT_NE(p.CurrentZone(), nullptr);
  const std::size_t zones = fixture.record.StirrupZones->size();
  p.ItemCommand(231, fk::kBnClicked);
  EXPECT_EQ(fixture.record.StirrupZones->size(), zones + 1);
}

TEST_F(BeamTest, TheStirrupSteelsAreListedByGradeAndClass) {
  // The steel is named before the dialog opens, so that the list is filled with it. The entry is
  // expected to show the grade with its class in brackets, not the steel's name.
  fixture.smooth.FNazwa = "Stal gladka";
  fixture.smooth.FGatunek = "St0S";
  TDialogZelbet& d = Open(6);
  const std::vector<std::string> items = d.PanelWidget()->ItemStrings(203);
  ASSERT_FALSE(items.empty());
  EXPECT_EQ(items[0], "St0S (A-0)");
}

TEST_F(BeamTest, DefaultZonesAreDesignedAnewWhereverTheCursorStands) {
  TDialogZelbet& d = Open(6);
  auto& p = dynamic_cast<TDialogWew6&>(*d.PanelWidget());
  ASSERT_NE(fixture.record.StirrupsOn, 0);
  // One zone of the user's over the first fifth only: the cursor at
  // mid-span stands in none.
  fixture.record.StirrupZones = std::make_unique<rcdesign::TStrefaList>();
  // The zone ends at 0.2 of 3 m, that is 0.6 m, and the cursor goes to 1.5 m. The odd spacing
  // 0.333 serves as a mark: if it is still there after the button, the zones were not designed
  // anew.
  fixture.record.StirrupZones->push_back(NewStirrupZone(1, 0, 0.2, 0.333));
  d.MoveCursor(fixture.context.Shared.Member.Length / 2, 1);
  platform::SendWindowMessage(&p, kMsgRefresh, 0, 0);
  ASSERT_EQ(p.CurrentZone(), nullptr);
  EXPECT_TRUE(p.Item(230)->isEnabled());
  p.ItemCommand(230, fk::kBnClicked);
  ASSERT_NE(fixture.record.StirrupZones, nullptr);
  ASSERT_FALSE(fixture.record.StirrupZones->empty());
  EXPECT_NE(fixture.record.StirrupZones->front()->Spacing, 0.333);
  // Ends are fractions of the length, so a last end of 1.0 means the new zones reach the far end
  // of the beam.
  EXPECT_DOUBLE_EQ(fixture.record.StirrupZones->back()->End, 1.0);
}

TEST_F(BeamTest, DeflectionLimitByItemAndTheSchemePictures) {
  TDialogZelbet& d = Open(9);
  TDialogWew84& p = *d.PanelWidget();
  EXPECT_EQ(p.ItemStrings(215).size(), 7u);
  p.SetItemSelection(215, 4);
  p.ItemCommand(215, fk::kCbnSelChange);
  EXPECT_EQ(fixture.record.DeflectionLimitIndex, 4);
  const std::string t = p.ItemText(402);
  // The condition ends with the allowed deflection, so its last four characters show that the
  // limit of entry 4 was applied at once. A text shorter than four characters would make substr
  // throw.
  EXPECT_EQ(t.substr(t.size() - 4), "25,0");
  // The sign is dropped: -0,8 is stored as 0.8.
  p.SetItemText(220, "-0,8");
  p.ItemCommand(220, fk::kEnKillFocus);
  EXPECT_DOUBLE_EQ(fixture.record.CarriedValue1, 0.8);
  // The static schemes drawn by the combo's items.
  auto* combo = dynamic_cast<QComboBox*>(p.Item(210));
  ASSERT_NE(combo, nullptr);
  // Five rows of 18 pixels, one for each scheme. The combo's delegate paints them straight into
  // the image, so the list need not be opened.
  QImage image(240, 5 * 18, QImage::Format_ARGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  for (int i = 0; i < 5; ++i) {
    QStyleOptionViewItem option;
    option.rect = QRect(0, i * 18, 240, 18);
    option.palette = combo->palette();
    combo->itemDelegate()->paint(&painter, option, combo->model()->index(i, 0));
  }
  // The painter has to let go of the image before it is saved.
  painter.end();
  const QString dir = QString::fromStdString(platform::testing::ScreenshotDir());
  QDir().mkpath(dir);
  EXPECT_TRUE(image.save(dir + "/concdesold_panel9_schemes.png"));
}

TEST_F(BeamTest, TheDeflectionPanelChecksTheLargestDeflectionWhereverTheCursorStands) {
  // Without the automatic search the cursor stays where it was put: at a
  // support the panel still checks the largest deflection.
  std::vector<std::string> conditions;
  // Both supports come first and mid-span last, so the third text is the reference for the other
  // two.
  for (const double x : {0.0, 3.0, 1.5}) {
    SCOPED_TRACE(x);
    TDialogZelbet& d = Open(0);
    // The search is switched off while panel 0 is shown, because selecting panel 9 with it on
    // would move the cursor.
    d.CheckItem(kItemAutoSearch, 0);
    d.MoveCursor(x, 1);
    d.SelectPanel(9);
    QApplication::processEvents();
    EXPECT_NEAR(d.CursorX(), x, 1e-9);
    conditions.push_back(d.PanelWidget()->ItemText(402));
    // Closes this dialog before the next round builds its own on the same session.
    dialog.reset();
  }
  EXPECT_EQ(conditions[0], conditions[2]);
  EXPECT_EQ(conditions[1], conditions[2]);
  // Three equal texts could also be three zeros. The number before the first space is therefore
  // read and must be above 0.1, which shows that a real deflection was checked even at the
  // supports.
  EXPECT_GT(fk::TextToFloat(conditions[0].substr(0, conditions[0].find(' '))), 0.1) << conditions[0];

  // The panel's search moves the cursor into the span.
  TDialogZelbet& d = Open(0);
  d.CheckItem(kItemAutoSearch, 1);
  d.MoveCursor(0, 1);
  d.SelectPanel(9);
  QApplication::processEvents();
  // The search has to leave the support at 0 and stop within 1 m of mid-span, which is at 1.5 m.
  EXPECT_GT(d.CursorX(), 0.5);
  EXPECT_LT(d.CursorX(), 2.5);
}

// An English report template whose every panel block writes its own key in
// brackets ("[9]"), in a folder of its own that the report is pointed at.
std::filesystem::path MarkedReportTemplates(const std::string& name) {
  // The process number in the name keeps test programs running side by side out of each other's
  // folder. The caller removes the folder.
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / (name + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  std::string t = "{\\rtf head ";
  // A block stands between two equal tags, so key 9 gives "<9>[9]X<9>". Finding "[9]" in a report
  // then proves that the block was kept, and its place shows the order.
  for (const char* k : {"0", "1", "2", "20", "3", "4", "5g", "5r", "5b", "6", "7", "7o", "8", "9", "9z"})
    t += std::string("<") + k + ">[" + k + "]X<" + k + ">";
  // The unnamed stream is closed at the end of this statement, so the template is complete on disk
  // before a report reads it.
  std::ofstream(dir / "zb84_e.rtf", std::ios::binary) << t + " tail}";
  // These are global parameters and stay changed when the function returns; language 1 is the one
  // that picks the file ending in "_e".
  fk::Parametry2D().FolderArkuszy = dir.string();
  fk::Parametry2D().JezykWydrukow = 1;
  return dir;
}

// A face without bars: the deflections panel says so when it is shown, but
// the report, which shows every panel in turn, brings up no box of its own.
TEST_F(BeamTest, TheReportBringsUpNoBoxOfThePanelsItShows) {
  const std::filesystem::path dir = MarkedReportTemplates("cd84boxes_");
  const std::string missing = fk::LoadResText(875);
  // Counts just the box about missing bars, so other messages do not disturb the result.
  const auto boxes = [&] { return std::count(messages.begin(), messages.end(), missing); };
  bool shown = false;
  // Which edge is the tension face is not assumed. Bars are put on one face at a time, and the
  // face that brings up no box is passed over.
  for (const int face : {0, 2}) {
    dialog.reset();
    Open(2);
    // Open has put bars in both faces, so they are removed before the single group is added.
    fixture.record.BarGroups.clear();
    messages.clear();
    const rcdesign::OutlineState& o = fixture.context.Shared.Outline;
    fixture.record.BarGroups.push_back(NewBarGroup(o.OutlineEdgesList[face]->Vertex, 16, 0, 30, 30, 30));
    dialog->BarsChanged();
    dialog->MoveCursor(1.5, 1);
    dialog->SelectPanel(9);
    QApplication::processEvents();
    if (boxes() == 0) continue;  // these bars are the tension ones
    shown = true;
    // The box must come up when the panel is shown normally. The dialog then leaves panel 9 and
    // the list is emptied, so whatever is counted later comes from the report alone.
    dialog->SelectPanel(2);
    messages.clear();
    EXPECT_NE(BuildReport84(*dialog).find("[9]"), std::string::npos);
    EXPECT_EQ(boxes(), 0);
    EXPECT_FALSE(dialog->ReportRunning());
  }
  // Guards against a loop in which both faces were passed over and nothing was tested.
  EXPECT_TRUE(shown);
  std::filesystem::remove_all(dir);
}

TEST_F(BeamTest, ReportOverTheDialogKeepsPanelAndCursor) {
  const std::filesystem::path dir = MarkedReportTemplates("cd84report_");
  TDialogZelbet& d = Open(7);
  d.MoveCursor(1.2, 1);
  const std::string report = BuildReport84(d);
  // A search backwards from position 0 can match only at the start, so this checks the opening of
  // the report: the head followed directly by block 0.
  EXPECT_EQ(report.rfind("{\\rtf head [0]", 0), 0u) << report;
  EXPECT_NE(report.find("[9]"), std::string::npos) << report;
  EXPECT_LT(report.find("[0]"), report.find("[9]"));
  // The report has gone through the other panels and may have moved the cursor for them, so panel,
  // position and side must all be put back.
  EXPECT_EQ(d.CurrentPanel(), 7);
  EXPECT_DOUBLE_EQ(d.CursorX(), 1.2);
  EXPECT_EQ(d.CursorSide(), 1);
  EXPECT_FALSE(ReportRunning84(d));
  // Without stirrups the stirrups block is left out.
  fixture.record.StirrupsOn = 0;
  EXPECT_EQ(BuildReport84(d).find("[6]"), std::string::npos);
  // A missing template: text 4 with its path, no report.
  fk::Parametry2D().JezykWydrukow = 3;
  // Language 3 asks for "zb84_g.rtf", while the folder holds only the English template. The result
  // is an empty text and a message containing the full path.
  EXPECT_EQ(BuildReport84(d), "");
  ASSERT_FALSE(messages.empty());
  EXPECT_NE(messages.back().find((dir / "zb84_g.rtf").string()), std::string::npos);
  std::filesystem::remove_all(dir);
}

// "Do&kument" through the preview library: the report built for the
// preview leaves the dialog on its panel (the main-reinforcement and the
// oblique-section panels), at its cursor.
TEST_F(BeamTest, DocumentPreviewLeavesThePanelAndTheCursor) {
  fk::Parametry2D().FolderArkuszy = platform::testing::TestPath("REPORT_SHEETS");
  fk::Parametry2D().JezykWydrukow = 0;
  designshell::TPrintviewBinding printview;
  ASSERT_TRUE(printview.Bind(platform::testing::TestPath("PROGRAM_FOLDER") + "/"));
  for (const int panel : {kMainReinforcementPanel, 7}) {
    TDialogZelbet& d = Open(panel);
    // The handler belongs to one dialog, and Open makes a new one in each round, so it is
    // installed again.
    InstallReport84(d, printview);
    d.MoveCursor(1.2, 1);
    std::string previewed;
    // The click below does not return until the modal preview closes, so the closing is arranged
    // beforehand; the timer fires inside the preview's own event loop. If no preview appears, the
    // name stays empty and the check after the click fails.
    QTimer::singleShot(300, [&previewed] {
      if (QWidget* preview = QApplication::activeModalWidget()) {
        previewed = preview->objectName().toStdString();
        preview->close();
      }
    });
    d.ItemCommand(kItemDocument, fk::kBnClicked);
    EXPECT_EQ(previewed, "Podglad");
    EXPECT_EQ(d.CurrentPanel(), panel);
    ASSERT_NE(d.PanelWidget(), nullptr);
    EXPECT_EQ(d.PanelWidget()->Index(), panel);
    EXPECT_DOUBLE_EQ(d.CursorX(), 1.2);
    EXPECT_EQ(d.CursorSide(), 1);
  }
  printview.Unbind();
  // The stream part is evaluated only on failure, when the list is known to hold an entry.
  EXPECT_TRUE(messages.empty()) << messages.front();
}

TEST_F(BeamTest, TheReportInFiveLanguagesFillsEveryField) {
  fk::Parametry2D().FolderArkuszy = platform::testing::TestPath("REPORT_SHEETS");
  // Braces are control characters in RTF, so the name also tests that it is escaped: "{7}" must
  // appear as "\{7\}".
  session.TaskName = "Hala {7}";
  TDialogZelbet& d = Open(5);
  for (int language = 0; language < 5; ++language) {
    fk::Parametry2D().JezykWydrukow = language;
    const std::string report = BuildReport84(d);
    ASSERT_FALSE(report.empty()) << language;
    // The first and last tags stand for the rest: tags mark the blocks of the template and must
    // not reach the finished report.
    EXPECT_EQ(report.find("<0>"), std::string::npos) << language;
    EXPECT_EQ(report.find("<9z>"), std::string::npos) << language;
    // Every field of the blocks written is filled: no "$Name$" is left.
    const std::size_t field = report.find('$');
    // When no field is left the position is npos, which substr would reject by throwing, so the
    // message falls back to 0.
    EXPECT_EQ(field, std::string::npos) << language << ": " << report.substr(field == std::string::npos ? 0 : field, 40);
    EXPECT_NE(report.find("Hala \\{7\\}\\par}"), std::string::npos) << language;  // the task's name
    EXPECT_EQ(d.CurrentPanel(), 5);
  }
  EXPECT_TRUE(messages.empty()) << messages.front();
}

TEST_F(BeamTest, TheDrawingSheetGoesToTheClipboardAndStaysAfterTheDialogCloses) {
  fk::Parametry2D().ArkuszRysunku = 3;
  {
    TDialogZelbet& d = Open(kDrawingPanel);
    // Never bound to a library: on the drawing panel the document button hands over the sheet and
    // returns before the preview is called.
    designshell::TPrintviewBinding printview;
    InstallReport84(d, printview);
    InstallSheet84(d);
    ASSERT_NE(d.PanelWidget(), nullptr);
    EXPECT_EQ(d.PanelWidget()->Index(), kDrawingPanel);
    EXPECT_EQ(d.PanelWidget()->ItemSelection(210), 3);
    EXPECT_NE(d.PanelWidget()->ItemText(220), "");
    EXPECT_TRUE(platform::testing::SaveScreenshot(&d, "concdesold_panel10_sheet"));
    // The document button: the sheet on the clipboard and the paste message,
    // no preview.
    d.ItemCommand(kItemDocument, fk::kBnClicked);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], fk::LoadResText(961));
    EXPECT_NE(QGuiApplication::clipboard()->mimeData()->data(
                  platform::PrivateMimeType(framecalc::kernel::kMetafileFormatName)).size(), 0);
    // Emptied between the two buttons, so that the picture examined at the end can come only from
    // the clipboard button.
    QGuiApplication::clipboard()->clear();
    d.ItemCommand(kItemClipboard, fk::kBnClicked);
    // Still one message, as the clipboard button copies without a word.
    EXPECT_EQ(messages.size(), 1u);
    // The dialog goes before the clipboard is read, to show that the picture does not depend on
    // it.
    dialog.reset();
  }
  QApplication::processEvents();
  const QMimeData* mime = QGuiApplication::clipboard()->mimeData();
  ASSERT_NE(mime, nullptr);
  const QByteArray wmf = mime->data(platform::PrivateMimeType(framecalc::kernel::kMetafileFormatName));
  // 22 bytes is the length of the placeable header that precedes a metafile, so a larger size
  // means there is something after it.
  ASSERT_GT(wmf.size(), 22);
  // An A3 sheet in fixed 0.1 mm units ("Do Schowka"; the document button's
  // picture is one the editor may stretch).
  const platform::WmfInfo info = platform::ReadWmfInfo(std::string_view(wmf.constData(), static_cast<std::size_t>(wmf.size())));
  EXPECT_EQ(info.MapMode, static_cast<std::uint16_t>(platform::WmfMapMode::LoMetric));
  // A3 lying flat is 420 by 297 mm, hence 4200 by 2970 units of 0.1 mm. In this mode y grows
  // upwards, so the sheet reaches down from 0 to -2970.
  EXPECT_EQ(info.Bounds, (platform::Rect{0, -2970, 4200, 0}));
  EXPECT_TRUE(mime->hasImage());
}

TEST_F(BeamTest, TheDrawingSheetPanelTakesItsSettings) {
  // Both settings are global to the program, so they are kept here and put back at the end for the
  // tests that follow.
  const double scale = fk::Parametry2D().SkalaEksportu, factor = fk::Parametry2D().wspSkaliEksportu;
  TDialogZelbet& d = Open(kDrawingPanel);
  TDialogWew84& panel = *d.PanelWidget();
  // An edit is taken over when it loses the focus, so setting the text alone would change nothing.
  auto type = [&](int id, const char* text) {
    panel.SetItemText(id, text);
    panel.ItemCommand(id, fk::kEnKillFocus);
  };
  // Values out of range are limited, not refused: a scale of 0,4 becomes 1 and a lettering factor
  // of 7 becomes 3. Offsets lose their sign and turn from centimetres to metres, so -15 becomes
  // 0.15.
  type(220, "0,4");
  EXPECT_DOUBLE_EQ(fk::Parametry2D().SkalaEksportu, 1);
  type(250, "7");
  EXPECT_DOUBLE_EQ(fk::Parametry2D().wspSkaliEksportu, 3);
  type(261, "-15");
  EXPECT_NEAR(fixture.record.OverhangA, 0.15, 1e-9);
  type(272, "20");
  EXPECT_NEAR(fixture.record.SupportEdgeB, 0.2, 1e-9);
  type(230, "  0,5 1,5 ");
  EXPECT_EQ(panel.ItemText(230), "0,5 1,5");
  // The sheet of the bar carries the offsets typed.
  const rcdesign::drawing::SheetMember m = SheetMember84(d);
  EXPECT_NEAR(m.BeyondA, 0.15, 1e-9);
  EXPECT_NEAR(m.SupportEdgeB, 0.2, 1e-9);
  EXPECT_DOUBLE_EQ(m.Length, 3);
  EXPECT_FALSE(m.Groups.empty());
  fk::Parametry2D().SkalaEksportu = scale;
  fk::Parametry2D().wspSkaliEksportu = factor;
}


struct HaunchedBeamTest : BeamTest {
  // The depth grows from 500 to 700 mm along the beam, so a section taken at the wrong place shows
  // in its depth.
  HaunchedBeamTest() : BeamTest(700) {}
};

// What the dialog shows of the section at its cursor.
struct ShownSection {
  explicit ShownSection(TDialogZelbet& d)
      : x(d.CursorX()),
        side(d.CursorSide()),
        section(d.CurrentSection()),
        depth(section->MaxY - section->MinY),
        designSection(d.CurrentDesignSection()),
        edge(d.Context().Shared.Outline.CurrentEdge),
        vertices(d.Context().Shared.Outline.OutlineVertices),
        state(d.State()) {
    for (const auto& bar : d.Context().Shared.SectionBars) bars.push_back(bar->Centre);
  }
  // Positions, depth and forces are compared for exact equality: the state must be untouched or
  // fully restored, and a value that is merely close would be a change.
  void Expect(TDialogZelbet& d) const {
    EXPECT_EQ(d.CursorX(), x);
    EXPECT_EQ(d.CursorSide(), side);
    ASSERT_EQ(d.CurrentSection(), section);
    EXPECT_EQ(section->MaxY - section->MinY, depth);
    EXPECT_EQ(d.CurrentDesignSection(), designSection);
    EXPECT_EQ(d.Context().Shared.Outline.CurrentEdge, edge);
    EXPECT_EQ(d.Context().Shared.Outline.OutlineVertices, vertices);
    std::vector<rcdesign::Point2> now;
    for (const auto& bar : d.Context().Shared.SectionBars) now.push_back(bar->Centre);
    // Stops here on a different count, since the loop below indexes both lists together.
    ASSERT_EQ(now.size(), bars.size());
    for (std::size_t i = 0; i < now.size(); ++i) {
      EXPECT_EQ(now[i].x, bars[i].x);
      EXPECT_EQ(now[i].y, bars[i].y);
    }
    EXPECT_EQ(d.State().Mx, state.Mx);
    EXPECT_EQ(d.State().Fa, state.Fa);
  }
  double x;
  int side;
  // Members are initialised in the order declared here, so the section has to stand before the
  // depth that is read from it.
  const framecalc::sections::TPrzekroj* section;
  double depth;
  TPrzekWym* designSection;
  int edge;
  rcdesign::OutlinePoints vertices;
  std::vector<rcdesign::Point2> bars;
  SectionStateRec84 state;
};

// Counts the texts drawn that begin with the prefix, so "Nr " finds bar labels whatever follows.
int CountTexts(const platform::RecordingDc& dc, const std::string& prefix) {
  int n = 0;
  for (const auto& r : dc.Records())
    if (r.call == platform::DcCall::TextOut && r.text.rfind(prefix, 0) == 0) ++n;
  return n;
}

TEST_F(BeamTest, TheTypedSectionPositionsStayWithTheRun) {
  TDialogZelbet& d = Open(kDrawingPanel);
  TDialogWew84& p = *d.PanelWidget();
  p.SetItemText(230, "  1,5 4  ");
  p.ItemCommand(230, fk::kEnKillFocus);
  EXPECT_EQ(d.Context().Shared.SectionPositions, "1,5 4");
  EXPECT_EQ(p.ItemText(230), "1,5 4");
}

TEST_F(BeamTest, TheSheetDrawsItsCutsAndLeavesTheDialogAsItWas) {
  TDialogZelbet& d = Open(kDrawingPanel);
  InstallSheet84(d);
  // The cursor stands at none of the cuts used below, so a section left over from drawing would be
  // noticed.
  d.MoveCursor(0.75, 1);
  QApplication::processEvents();
  const fk::TColor text = fk::Parametry2D().KolorTekst, dimension = fk::Parametry2D().KolorWymiar;
  const ShownSection before(d);
  // One bar in each face makes two per cut, and the two cuts drawn therefore give the four labels
  // counted below.
  ASSERT_EQ(before.bars.size(), 2u);
  // Letters follow the typed order, not the position: A is at 1.5 m, B at 4 m and C at 0.5 m. The
  // 3 m bar has no section at 4 m, and its letter is not passed on to the next cut.
  d.Context().Shared.SectionPositions = "1,5 4 0,5";
  platform::RecordingDc dc;
  const std::string& positions = d.Context().Shared.SectionPositions;
  rcdesign::drawing::DrawReinforcementSheet(dc, SheetMember84(d), rcdesign::SheetSettingsOf(positions));
  // A and C drawn, B (past the bar) left out; each cut labels its two bars.
  EXPECT_EQ(CountTexts(dc, "A-A"), 1);
  EXPECT_EQ(CountTexts(dc, "B-B"), 0);
  EXPECT_EQ(CountTexts(dc, "C-C"), 1);
  EXPECT_EQ(CountTexts(dc, "Nr "), 4);
  before.Expect(d);
  // The same through the clipboard button.
  d.ItemCommand(kItemClipboard, fk::kBnClicked);
  before.Expect(d);
  // The sheet must leave the program's global colours for text and dimensions as they were.
  EXPECT_EQ(fk::Parametry2D().KolorTekst, text);
  EXPECT_EQ(fk::Parametry2D().KolorWymiar, dimension);
  const QString dir = QString::fromStdString(platform::testing::ScreenshotDir());
  QDir().mkpath(dir);
  EXPECT_TRUE(rcdesign::drawing::SheetImage(SheetMember84(d), rcdesign::SheetSettingsOf(positions), 2)
                  .save(dir + QStringLiteral("/concdesold_reinforcement_sheet.png")));
}

TEST_F(HaunchedBeamTest, TheSheetCutsTheInterpolatedSectionAndTheDialogKeepsItsOwn) {
  TDialogZelbet& d = Open(kDrawingPanel);
  d.MoveCursor(0.75, 1);
  QApplication::processEvents();
  const ShownSection before(d);
  EXPECT_NEAR(before.depth, 550, 1e-9);  // 50 to 70 cm over 3 m, at 0.75 m
  // The cuts at 0, 1.5 and 3 m fall on depths of 500, 500 + 200 * 1.5 / 3 = 600 and 700 mm.
  d.Context().Shared.SectionPositions = "0 1,5 3";
  platform::RecordingDc dc;
  const std::string& positions = d.Context().Shared.SectionPositions;
  rcdesign::drawing::DrawReinforcementSheet(dc, SheetMember84(d), rcdesign::SheetSettingsOf(positions));
  // The outlines of the cuts in the section outline's colour: 50, 60 and
  // 70 cm deep at the cross-sections' scale.
  const double s = 10 / fk::Parametry2D().SkalaEksportuPrzek;
  const platform::Color outline = fk::ColorRGB(fk::Parametry2D().RysKolorKonturPrzek);
  std::vector<int> depths;
  bool cut = false;
  for (const auto& r : dc.Records()) {
    // A cut is drawn between a save to level 1 and the restore to level 0. Only lines recorded in
    // between are looked at, which keeps the rest of the sheet out.
    if (r.call == platform::DcCall::SaveDC && r.level == 1) cut = true;
    if (r.call == platform::DcCall::RestoreDC && r.level == 0) cut = false;
    if (!cut || r.call != platform::DcCall::Polyline || r.state.pen.color != outline) continue;
    auto [lo, hi] = std::minmax_element(r.points.begin(), r.points.end(),
                                        [](const auto& a, const auto& b) { return a.y < b.y; });
    // The height of an outline is the distance between its lowest and highest points, whatever its
    // place on the sheet.
    depths.push_back(hi->y - lo->y);
  }
  ASSERT_EQ(depths.size(), 3u);
  // One unit of tolerance covers the rounding of the points to whole units.
  EXPECT_NEAR(depths[0], 500 * s, 1);
  EXPECT_NEAR(depths[1], 600 * s, 1);
  EXPECT_NEAR(depths[2], 700 * s, 1);
  before.Expect(d);
  const QString dir = QString::fromStdString(platform::testing::ScreenshotDir());
  QDir().mkpath(dir);
  EXPECT_TRUE(rcdesign::drawing::SheetImage(SheetMember84(d), rcdesign::SheetSettingsOf(positions), 2)
                  .save(dir + QStringLiteral("/concdesold_reinforcement_sheet_haunched.png")));
}

}  // namespace
}  // namespace concdesold
