// The design dialog over a fake framecalc: the steel run's "Wymiaruj" opens
// it on a 4 m column, a script plays the user, and the run pokes the record
// back when it closes.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <span>
#include <string>
#include <vector>

#include "designprotocol/design_items.h"
#include "designshell/testing/fake_framecalc_link.h"
#include "designshell/testing/recording_host_window.h"
#include "framecalc/analysis/buckling_records.h"
#include "framecalc/analysis/static_analysis.h"
#include "framecalc/kernel/dialog_font_glyphs.h"
#include "framecalc/kernel/parametry2d.h"
#include "framecalc/kernel/testing/message_box_recorder.h"
#include "framecalc/kernel/ui/kit_buttons.h"
#include "framecalc/kernel/ui/kit_control.h"
#include "framecalc/kernel/ui/kit_edit.h"
#include "framecalc/kernel/ui/kit_statics.h"
#include "framecalc/kernel/ui/testing/text_fit.h"
#include "framecalc/kernel/ui/window_world.h"
#include "framecalc/model/combination_results.h"
#include "framecalc/model/packed_blocks.h"
#include "framecalc/model/testing/frame_builder.h"
#include "framecalc/sections/material.h"
#include "framecalc/sections/material_list.h"
#include "framecalc/sections/profile_catalogue.h"
#include "framecalc/sections/section_records.h"
#include "framecalc/sections/section_table.h"
#include "framecalc/sections/testing/plate_section.h"
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTableWidget>

#include "designkernel/property_functions.h"
#include "designpages/cut_rtf_block.h"
#include "framecalc/kernel/float_text.h"
#include "platform/core/recording_dc.h"
#include "platform/qt/rtf_reader.h"
#include "platform/qt/testing/screenshot.h"
#include "platform/qt/window_messages.h"
#include "platform/testing/office_convert.h"
#include "platform/testing/temp_dir.h"
#include "platform/testing/test_paths.h"
#include "steeldes/checks/deflection_check.h"
#include "steeldes/checks/wall_model.h"
#include "steeldes/dialog/design_document.h"
#include "steeldes/dialog/page_table.h"
#include "steeldes/dialog/resistance_page_texts.h"
#include "steeldes/dialog/ui/check_pages.h"
#include "steeldes/dialog/ui/dialog_stal.h"
#include "steeldes/dialog/ui/document_preview.h"
#include "steeldes/dialog/ui/section_drawing.h"
#include "steeldes/link/steel_run.h"
#include "steeldes/link/tests/angle_catalogue.h"
#include "steeldes/link/tests/recording_notifier.h"
#include "steeldes/link/tests/served_bar.h"
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>

namespace steeldes {
namespace {

namespace fk = framecalc::kernel;
namespace fm = framecalc::model;
namespace fs = framecalc::sections;
using designshell::testing::TFakeFramecalcLink;

// framecalc's number for the bar. The command string in Design() and journal entries such as "poke
// Stal 7" contain it as text, so they have to change with it. Inside the dialog the same bar is
// number 1.
constexpr int kBar = 7;

struct Host final : SteelRunHost {
  // Only counts, so a test can see that the run asked the program to end without the test process
  // stopping.
  void EndProgram() override { ++Ends; }
  int Ends = 0;
};

// A rolled-like I 200 × 100 of S235, or another I; of `kind` (a rolled one
// is named "200").
int AddISection(double h = 200, double s = 100, double g = 6, double t = 10, double r = 8,
                std::uint8_t kind = fs::kUserDefined) {
  // Builds the profile, wraps it in a section and returns its number in the section table. Any
  // step that fails returns 0, which Serve() catches by asserting numbers above 0.
  fs::TMaterial& steel = fs::testing::SteelS235();
  auto profile = fs::BuildProfile('I', kind, {.h = h, .s = s, .g = g, .t = t, .r = r});
  if (!profile) return 0;
  // The document test looks for this name behind the profile's letter in the printed dimensions.
  if (kind == fs::kRolled) profile->FNazwa = "200";
  profile->FMaterial = &steel;
  auto section = std::make_unique<fs::TPrzekroj>();
  section->Material = &steel;
  section->Profiles.push_back(std::move(profile));
  // The properties are worked out before the table takes the section over; after the move the
  // local pointer is empty.
  if (!section->CalcProperties(true)) return 0;
  return fs::SectionTable().Append(std::move(section));
}

// Two channels 160 × 65 at x = ±80, battened (kind 1).
int AddBuiltUpSection() {
  fs::TMaterial& steel = fs::testing::SteelS235();
  auto section = std::make_unique<fs::TPrzekroj>();
  section->Material = &steel;
  for (const double x : {-80.0, 80.0}) {
    auto channel = fs::BuildProfile('U', fs::kUserDefined, {.h = 160, .s = 65, .g = 7.5, .t = 10.5, .r = 10.5});
    if (!channel) return 0;
    channel->FMaterial = &steel;
    channel->Fx = x;
    // Turning only the right-hand channel makes the pair symmetrical about the middle.
    if (x > 0) channel->Ffi = 180;
    section->Profiles.push_back(std::move(channel));
  }
  // Set before the properties are worked out, so that any figure depending on the kind sees it.
  section->Kind = 1;
  if (!section->CalcProperties(true)) return 0;
  return fs::SectionTable().Append(std::move(section));
}

// A second steel for the material list.
void AddSteelS355() {
  // The material list outlives a single test and Serve() may run several times in one, so the
  // steel is added only if number 3 is not there yet.
  for (const auto& m : fs::MaterialList().Items())
    if (m->FNumer == 3) return;
  auto steel = fs::CreateMaterial(fs::kRodzajStal);
  steel->FNumer = 3;
  steel->FIDMater16 = 3;
  steel->FNazwa = "S355";
  steel->FE = 210000;
  steel->FRo = 305;
  steel->FAlfaT = 1.2e-5;
  steel->FGestosc = 7850;
  fs::MaterialList().Add(std::move(steel));
}

// Runs the real steel run and dialog against a recorded link. Serve() computes a small frame as
// framecalc would, stores the answers in the link and empties the shared tables. Design() then
// sends the command, lets a script act in the open dialog and returns once the run has finished.
// What was poked or requested is read from the journal afterwards.
class DialogStalTest : public ::testing::Test {
 protected:
  // framecalc's side: a 4 m column (bar 7 there) under 50 kN on its head
  // and 5 kN across it; steeldes starts empty.
  enum class Member { kRolledI, kBuiltUp, kTapered, kClass4Girder, kCatalogueI };
  // Shorthand for the two members most tests use.
  void Serve(bool builtUp) { Serve(builtUp ? Member::kBuiltUp : Member::kRolledI); }
  // Plays framecalc's side from model to stored answers. The order is fixed: materials, sections,
  // frame, analysis, serving, and only then clearing. A failed assertion in here leaves this
  // function but not the calling test, which then goes on with an empty link.
  void Serve(Member member) {
    // Model and section table are shared by the whole process, so leftovers of an earlier member
    // have to go before the numbers below are handed out.
    fm::ResetModel();
    fs::ResetSectionTable();
    AddSteelS355();
    // The design strengths of S235 by thickness, for the engine.
    fs::testing::SteelS235().FFd = {215, 205, 195, 185};
    // S235 is one shared object that the sections point to, so strengths set here reach every
    // section built below.
    fs::testing::SteelS235().FRe = {235, 225, 215, 205};
    fs::testing::SteelS235().FRm = 360;
    // Zero is the value of a failed build, so a case that does not set both ends is caught by the
    // assertions below.
    int section = 0, end = 0;
    switch (member) {
      case Member::kRolledI: section = end = AddISection(); break;
      case Member::kBuiltUp: section = end = AddBuiltUpSection(); break;
      case Member::kTapered:
        // The two ends differ in height, 300 at the start and 200 at the end, which is what makes
        // the member tapered. The other cases use one number for both ends.
        section = AddISection(300, 150, 8, 12, 0);
        end = AddISection(200, 150, 8, 12, 0);
        break;
      // A plate girder with a slender web: class 4, web panels.
      case Member::kClass4Girder: section = end = AddISection(900, 250, 5, 16, 0); break;
      case Member::kCatalogueI: section = end = AddISection(200, 100, 6, 10, 8, fs::kRolled); break;
    }
    ASSERT_GT(section, 0);
    ASSERT_GT(end, 0);
    // Two nodes 4 apart in height, numbered 1 and 2 by the order of creation, give the 4 m column.
    fm::testing::FrameNode(0, 0);
    fm::testing::FrameNode(0, 4);
    fm::testing::FrameBar(1, 2, fm::kReleaseRigidRigid, 0, 0, section, end);
    fm::testing::FrameSupport(1, fm::kSupportFixed);
    // Both forces sit at 4, the head of the bar. The angle tells them apart: 0 for the 50 along
    // the column, 90 for the 5 across it.
    fm::testing::FrameLoad(1, fm::kLoadForce, 4, 4, 50, 50, 0, 'A');
    fm::testing::FrameLoad(1, fm::kLoadForce, 4, 4, 5, 5, 90, 'A');
    fm::TModelTables& m = fm::Model();
    m.GroupCount = 1;
    // The group's letter has to match the 'A' of the loads and the bit set below, or the loads
    // would belong to no active group.
    m.Group(1) = fm::TGrupaObcRec{};
    m.Group(1).Letter = 'A';
    m.Group(1).Kind = fm::kGroupPermanent;
    m.UsedGroups = m.ActiveGroups = fm::GroupLetterBit('A');
    // Has to succeed before anything is served, because the link is filled from the analysed
    // model.
    ASSERT_TRUE(framecalc::analysis::RunStaticAnalysis(m));
    ServeFirstBar(link_, kBar, section, end);
    // Cleared only after the link has its copies. From here on, whatever the dialog finds in these
    // tables has come through the link.
    fm::ResetModel();
    fs::ResetSectionTable();
    fm::EmptyCombinationArrays();
    WriteAngleCatalogue(folder_.Path(), "L 45x45x5", 45, 5, 4.3, 0.87);
    // The folder holds just the angle catalogue written above. Channel lacing therefore meets a
    // missing catalogue unless a test writes one after Serve().
    fk::Parametry2D().FolderProfili = folder_.Path().string() + "/";
    fk::Parametry2D().FolderRoboczy = folder_.Path().string() + "/";
    // Messages of the run go into the recorder, so tests can compare their wording and no box
    // waits for an answer.
    run_.Session().Working.State().Notifier = &notifier_;
    run_.SetDesignDialog(&dialog_);
  }

  // Combination arrays are global; emptying them here keeps a test that stopped early from passing
  // its results on.
  void TearDown() override { fm::EmptyCombinationArrays(); }

  // Runs the design command with `script` as the user.
  void Design(TDesignDialogStal::Script script) {
    // The script is set before the command, since the command opens the dialog and comes back only
    // after it has closed. Scripts need not close the window themselves. In the command, 7 is kBar
    // and 2,000 the starting point, the middle of the 4 m member.
    dialog_.SetScript(std::move(script));
    ASSERT_TRUE(run_.SteelDdeServerCallback("Wymiaruj 7 -1 1 2,000 9 1234 Hala A"));
  }

  // Compares whole entries, so "poke Stal 7" does not count a poke of another item or bar.
  int Count(const std::string& entry) const {
    const auto& j = link_.Journal();
    return static_cast<int>(std::count(j.begin(), j.end(), entry));
  }

  // Joins the journal into one line for failure messages; Told() does the same for the messages
  // shown to the user.
  std::string JournalText() const {
    std::string text;
    for (const std::string& e : link_.Journal()) text += e + "; ";
    return text;
  }
  std::string Told() const {
    std::string text;
    for (const auto& m : notifier_.Messages) text += m.Text + "; ";
    return text;
  }

  // Page numbers in the order of the list. The number is the entry's data, because the position
  // shifts when a page does not apply.
  static std::vector<int> ListedPages(TDialogStal& d) {
    std::vector<int> pages;
    for (int i = 0; i < d.ItemCount(kItemPageList); ++i)
      pages.push_back(static_cast<int>(d.ItemData(kItemPageList, i)));
    return pages;
  }

  // Chooses a page as the user would. Selecting by program does not notify the dialog, so the
  // command is sent by hand. A page missing from the list leaves the old selection in place, so
  // tests check CurrentPageNumber() afterwards.
  static void SelectListed(TDialogStal& d, int page) {
    for (int i = 0; i < d.ItemCount(kItemPageList); ++i)
      if (d.ItemData(kItemPageList, i) == page) d.SetItemSelection(kItemPageList, i);
    d.ItemCommand(kItemPageList, fk::kCbnSelChange);
  }

  // Finds the steel by name, as its position depends on the material list, and then sends the
  // notification a user's choice would cause.
  static void SelectMaterial(TDialogStal& d, const std::string& name) {
    const std::vector<std::string> names = d.ItemStrings(kItemMaterial);
    const auto it = std::find(names.begin(), names.end(), name);
    // Stops before the iterator is used as an index; a missing name would otherwise select a
    // position behind the last entry.
    ASSERT_NE(it, names.end()) << name;
    d.SetItemSelection(kItemMaterial, static_cast<int>(it - names.begin()));
    d.ItemCommand(kItemMaterial, fk::kCbnSelChange);
  }

  // The order of the fields counts. The run takes references to the state, link, window, host and
  // notifier, so they are declared before it and destroyed after it; the dialog needs the print
  // binding in the same way.
  platform::testing::TempDir folder_;
  TFakeFramecalcLink link_;
  designshell::testing::TRecordingHostWindow window_;
  RecordingNotifier notifier_;
  Host host_;
  SteelState state_;
  SteelRun run_{state_, link_, window_, host_, notifier_};
  designshell::TPrintviewBinding printview_;
  TDesignDialogStal dialog_{printview_};
};

// Follows one session from opening to a broken connection: page list, cursor keys, page walk, an
// edit and two material changes. The last change fails on purpose, which is why no final poke is
// expected at the end.
TEST_F(DialogStalTest, RolledIPagesPointMaterialAndOnePokeOfStal) {
  Serve(false);
  // The same number as in the command string of Design().
  window_.SetHandle(1234);
  // Guards against a script that was never called: its checks would then be silently skipped.
  bool ran = false;
  Design([&](TDialogStal& d) {
    ran = true;
    // The list of a class 1 single-piece section: no page 2, no pages 15 and 16.
    const std::vector<int> pages = ListedPages(d);
    // Guards the indexing below. The assertion leaves only the script, so the checks after
    // Design() still run.
    ASSERT_GE(pages.size(), 4u);
    EXPECT_EQ(pages[0], 0);
    EXPECT_EQ(pages[1], 1);
    EXPECT_EQ(std::count(pages.begin(), pages.end(), 2), 0);
    EXPECT_EQ(std::count(pages.begin(), pages.end(), 15), 0);
    EXPECT_EQ(d.CurrentPageNumber(), 0);
    EXPECT_EQ(d.ItemText(kItemSectionText).rfind("1 - ", 0), 0u);

    // The point moves with the keys.
    auto& drawing = d.MemberDrawing();
    // The command opened the dialog at 2 m, so Up has room to move towards the head and Home has
    // some way back to 0.
    const double x0 = drawing.CursorX;
    drawing.setFocus();
    QKeyEvent up(QEvent::KeyPress, Qt::Key_Up, Qt::NoModifier);
    QApplication::sendEvent(&drawing, &up);
    QApplication::processEvents();
    EXPECT_GT(drawing.CursorX, x0);
    QKeyEvent home(QEvent::KeyPress, Qt::Key_Home, Qt::NoModifier);
    QApplication::sendEvent(&drawing, &home);
    EXPECT_EQ(drawing.CursorX, 0);
    EXPECT_EQ(d.ItemText(framecalc::geometry::kItemPosition), "0,000");

    // Pages by the list, then back and next by the walk.
    SelectListed(d, 3);
    EXPECT_EQ(d.CurrentPageNumber(), 3);
    // The run's state remembers the page, not just the dialog.
    EXPECT_EQ(state_.StartPage, 3);
    d.ItemCommand(designpages::kItemBack, fk::kBnClicked);
    EXPECT_EQ(d.CurrentPageNumber(), 1);  // page 2 does not apply
    d.ItemCommand(designpages::kItemNext, fk::kBnClicked);
    EXPECT_EQ(d.CurrentPageNumber(), 3);
    EXPECT_EQ(d.CurrentPage()->findChild<QWidget*>(QStringLiteral("ID_100")) != nullptr, true);
    EXPECT_EQ(d.CurrentPage()->ItemText(kItemPageTitle), " Osłabienia otworami Tab. 5");
    QApplication::processEvents();
    platform::testing::SaveScreenshot(&d, QStringLiteral("7000_rolled_i"));

    // Edit "a": 50 is raised to 100 and framecalc is told.
    const std::size_t told = window_.ModelChanged().size();
    // Two steps, as with a user: the text changes first, and the record takes it only when the
    // edit loses the focus.
    d.SetItemText(kItemDistA, "50");
    d.ItemCommand(kItemDistA, fk::kEnKillFocus);
    EXPECT_DOUBLE_EQ(d.Record().DistA, 100);
    // Exactly one more notice. The earlier count is subtracted because opening the dialog and
    // changing pages may have sent some already.
    ASSERT_EQ(window_.ModelChanged().size(), told + 1);
    EXPECT_EQ(window_.ModelChanged().back().Flags, kDesignChanged);
    d.ItemCommand(kItemDistA, fk::kEnKillFocus);  // the same text again: nothing
    EXPECT_EQ(window_.ModelChanged().size(), told + 1);

    // A new material goes to framecalc with the sections, which come back.
    SelectMaterial(d, "S355");
    EXPECT_EQ(Count("poke PrzekrojePreta 7"), 1);
    // The first request was made on opening the dialog; the second fetches the sections again
    // after the poke.
    EXPECT_EQ(Count("request PrzekrojePreta 7"), 2);
    EXPECT_EQ(window_.ModelChanged().size(), told + 2);

    // framecalc withholds the sections: the user is told in Polish, the
    // sections are put back as they were (framecalc gave S235 back), the
    // dialog closes, nothing more is poked and the program ends.
    link_.Withhold(kBar, "PrzekrojePreta");
    // Counted before the choice, so that exactly one new message is required and no earlier one
    // can satisfy the check.
    const std::size_t messages = notifier_.Messages.size();
    SelectMaterial(d, "S355");
    ASSERT_EQ(notifier_.Messages.size(), messages + 1);
    EXPECT_EQ(notifier_.Messages.back().Text, "Nie można ustanowić połączenia DDE.");
    EXPECT_FALSE(d.isVisible());
    // The dialog's tables hold the served bar as number 1, whatever number framecalc gave it.
    const auto& bar = d.Tables().Bar(1);
    EXPECT_EQ(fs::SectionTable().At(bar.SectionA).Material->FNazwa, "S235");
    EXPECT_EQ(Count("poke Stal 7"), 0);
  });
  EXPECT_TRUE(ran) << JournalText() << Told();
  // Checked again after the dialog has closed, as that is the moment when a normal session pokes
  // the record.
  EXPECT_EQ(Count("poke Stal 7"), 0);
  // The broken connection ends the program once and leaves no conversation open.
  EXPECT_EQ(host_.Ends, 1);
  EXPECT_EQ(link_.OpenConversations(), 0);
}

// Cancel button, Escape in the dialog, the window's own close and Escape in the section drawing
// must all lead through the same ending, with the record sent exactly once each time.
TEST_F(DialogStalTest, EveryWayOfClosingPokesStalOnce) {
  Serve(false);
  const std::vector<std::function<void(TDialogStal&)>> closes = {
      [](TDialogStal& d) { d.ItemCommand(2, fk::kBnClicked); },
      [](TDialogStal& d) {
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(&d, &escape);
      },
      [](TDialogStal& d) { d.close(); },
      [](TDialogStal& d) {
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        d.SectionDrawing()->setFocus();
        QApplication::sendEvent(d.SectionDrawing(), &escape);
      },
  };
  // The journal keeps growing over the four sessions, so the expected count rises by one per
  // round; a second poke in any round would upset that round and those after it.
  int expected = 0;
  for (const auto& close : closes) {
    bool closed = false;
    Design([&](TDialogStal& d) {
      close(d);
      QApplication::processEvents();
      // Read while the script still runs, because the dialog no longer exists for the test after
      // Design().
      closed = !d.isVisible();
    });
    EXPECT_TRUE(closed) << expected;
    EXPECT_EQ(Count("poke Stal 7"), ++expected);
  }
}

// A battened member brings in the connector pages 15 and 16. They stand between 1 and 3 although
// their numbers are higher, so both the list and the Next button are checked for that order.
TEST_F(DialogStalTest, BuiltUpMemberWalksThroughTheConnectorPages) {
  Serve(true);
  Design([&](TDialogStal& d) {
    const std::vector<int> pages = ListedPages(d);
    ASSERT_GE(pages.size(), 5u);
    // Only the first five entries are compared; what follows depends on the checks that apply at
    // the point.
    EXPECT_EQ((std::vector<int>(pages.begin(), pages.begin() + 5)), (std::vector<int>{0, 1, 15, 16, 3}));
    EXPECT_FALSE(d.Item(kItemDistA)->isVisible());
    SelectListed(d, 1);
    d.ItemCommand(designpages::kItemNext, fk::kBnClicked);
    EXPECT_EQ(d.CurrentPageNumber(), 15);
    d.ItemCommand(designpages::kItemNext, fk::kBnClicked);
    EXPECT_EQ(d.CurrentPageNumber(), 16);
    d.ItemCommand(designpages::kItemNext, fk::kBnClicked);
    EXPECT_EQ(d.CurrentPageNumber(), 3);
    QApplication::processEvents();
    platform::testing::SaveScreenshot(&d, QStringLiteral("7000_built_up"));
    platform::testing::SaveScreenshot(d.SectionDrawing(), QStringLiteral("steeldes_section_drawing"));
  });
  EXPECT_EQ(Count("poke Stal 7"), 1);
}

// Opens the profile editor from the section drawing and accepts it unchanged. Even then the
// sections go to framecalc once and are requested anew.
TEST_F(DialogStalTest, TheSectionEditorRoundTripsTheSection) {
  Serve(false);
  Design([&](TDialogStal& d) {
    // The user accepts the profile's editor as it opens.
    QTimer::singleShot(100, [] {
      // Looks for whichever modal window is on top when the timer fires; the cast skips the step
      // if there is none.
      if (auto* editor = qobject_cast<QDialog*>(QApplication::activeModalWidget())) editor->accept();
    });
    QMouseEvent click(QEvent::MouseButtonDblClick, QPointF(10, 10), QPointF(10, 10), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    // The double click opens a modal editor and returns only when that is closed, so the timer
    // above has to be running already.
    QApplication::sendEvent(d.SectionDrawing(), &click);
    QApplication::processEvents();
    EXPECT_EQ(Count("poke PrzekrojePreta 7"), 1);
    EXPECT_EQ(Count("request PrzekrojePreta 7"), 2);
    EXPECT_TRUE(d.isVisible());
  });
  EXPECT_EQ(Count("poke Stal 7"), 1);
}

// Colours go by tag and text together: a result that holds turns blue, one that fails turns red,
// and tag 300 stays plain even with a failing text.
TEST_F(DialogStalTest, ResultTextsOfAPageTakeTheirColours) {
  Serve(false);
  Design([&](TDialogStal& d) {
    designpages::TDialogWew* page = d.CurrentPage();
    ASSERT_NE(page, nullptr);
    // Makes controls the page's template does not have. The page is their parent and deletes them,
    // so the raw new needs no counterpart.
    const auto text = [page](int tag, const char* value) {
      auto* item = new fk::TStaticTextWS(page);
      item->SetTag(tag);
      item->SetText(value);
      return item;
    };
    const auto* holds = text(401, "0,852 < 1");
    const auto* fails = text(402, "1,000 > 1");
    const auto* label = text(300, "1,000 > 1");
    // Called by hand because the controls were added after the page had been set up.
    page->ApplyResultStyles();
    EXPECT_EQ(holds->palette().color(QPalette::WindowText), QColor(0, 0, 192));
    EXPECT_EQ(fails->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    EXPECT_EQ(label->palette().color(QPalette::WindowText), page->palette().color(QPalette::WindowText));
  });
}

// A page's inputs (tags 200 to 299) read black on light grey while they are
// disabled; other controls keep the dialog's disabled look.
TEST_F(DialogStalTest, DisabledInputsOfAPageAreBlackOnLightGrey) {
  Serve(false);
  Design([&](TDialogStal& d) {
    designpages::TDialogWew* page = d.CurrentPage();
    ASSERT_NE(page, nullptr);
    // The tags mark the edges of the range: 200 and 299 have to change, 199 and 300 must not.
    auto* first = new fk::TEditV(page);
    first->SetTag(200);
    auto* last = new fk::TCheckBoxWS(page);
    last->SetTag(299);
    auto* below = new fk::TEditV(page);
    below->SetTag(199);
    auto* result = new fk::TStaticTextWS(page);
    result->SetTag(300);
    for (QWidget* w : std::initializer_list<QWidget*>{first, last, below, result}) w->setEnabled(false);
    // Taken before the styles are applied, as the value the untouched edit must still have
    // afterwards.
    const QColor systemText = below->palette().color(QPalette::Disabled, QPalette::Text);
    page->ApplyResultStyles();
    const QColor grey(192, 192, 192);
    for (QWidget* w : std::initializer_list<QWidget*>{first, last}) {
      EXPECT_EQ(w->palette().color(QPalette::Disabled, QPalette::WindowText), QColor(0, 0, 0));
      EXPECT_EQ(w->palette().color(QPalette::Disabled, QPalette::Text), QColor(0, 0, 0));
      EXPECT_EQ(w->palette().color(QPalette::Disabled, QPalette::Base), grey);
      EXPECT_EQ(w->palette().color(QPalette::Disabled, QPalette::Window), grey);
      // Without filling its own background a control would not show the grey, whatever its palette
      // says.
      EXPECT_TRUE(w->autoFillBackground());
    }
    // The edit's own box takes the look from the control that holds it.
    EXPECT_EQ(first->LineEdit()->palette().color(QPalette::Disabled, QPalette::Text), QColor(0, 0, 0));
    EXPECT_EQ(first->LineEdit()->palette().color(QPalette::Disabled, QPalette::Base), grey);
    EXPECT_EQ(below->palette().color(QPalette::Disabled, QPalette::Text), systemText);
    EXPECT_NE(below->palette().color(QPalette::Disabled, QPalette::Base), grey);
    EXPECT_NE(result->palette().color(QPalette::Disabled, QPalette::Window), grey);
  });
}

TEST_F(DialogStalTest, TheDocumentGoesThroughTheProgramsPrintview) {
  // The program's binding, whose library is missing, is the one asked.
  Serve(false);
  // Binding to a folder that does not exist has to fail, and it leaves the library path that the
  // message below is compared with.
  ASSERT_FALSE(printview_.Bind("/nonexistent/"));
  Design([&](TDialogStal& d) {
    // Catches message boxes for as long as it lives, so the command returns without anyone
    // pressing a button.
    fk::testing::MessageBoxRecorder boxes;
    d.ItemCommand(kItemDocument, fk::kBnClicked);
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, "Brak zbioru: " + printview_.LibraryPath());
    // A missing print library is reported and the session goes on.
    EXPECT_TRUE(d.isVisible());
  });
}

// Uses a tiny template to show how the document is put together: text before the first mark and
// after the last one stays, and each page's block is cut out and filled.
TEST_F(DialogStalTest, TheDocumentCutsThePageBlocksOfTheTemplate) {
  Serve(false);
  // Block marks come in pairs. Page 3 uses the label 3s here, because the point is a weakened
  // section until holes are entered, so the label and not the page number picks the block.
  const std::string templ =
      "{\\rtf1 HEAD <0>\r\n\\par zero.<0>\r\n\\par <1>\r\n\\par one.<1>\r\n\\par <3s>\r\n\\par "
      "holes.<3s>\r\n\\par <14>\r\n\\par last.<14>\r\n\\par TAIL}";
  {
    // Binary mode keeps the line ends as written; the blocks are cut by exact text.
    std::ofstream out(folder_.Path() / "st90_e.rtf", std::ios::binary);
    out << templ;
  }
  fk::Parametry2D().FolderArkuszy = folder_.Path().string();
  // Language 1 belongs to the template st90_e.rtf just written; 2 further down has no template in
  // this folder.
  fk::Parametry2D().JezykWydrukow = 1;
  std::string document;
  Design([&](TDialogStal& d) {
    for (int n = 0; n < kPageCount; ++n) {
      // Replaces the real fillers by ones that wrap the block in the page number, so the result
      // shows which page got which block, and in what order. The number is captured by value,
      // since the loop variable changes.
      d.PageFillerOf(n) = [n](std::string& block, TDialogStal&) { block = "[" + std::to_string(n) + ":" + block + "]"; };
    }
    document = d.BuildDocument();
  });
  // Pages without a block of their own add empty blocks; page 14 ends it.
  EXPECT_EQ(document.rfind("{\\rtf1 HEAD [0:zero][1:one][3:holes]", 0), 0u) << document;
  // The tail has to follow page 14 directly, with the closing mark and nothing else removed.
  EXPECT_NE(document.find("[14:last]\r\n\\par TAIL}"), std::string::npos) << document;
  // No mark may remain, used or unused.
  EXPECT_EQ(document.find("<"), std::string::npos) << document;

  // No template: text 4 and an empty document.
  fk::Parametry2D().JezykWydrukow = 2;
  Design([&](TDialogStal& d) { document = d.BuildDocument(); });
  EXPECT_TRUE(document.empty());
}

// "Dokument": printview gets the shipped template of each language with the
// block of every page that applies at the point filled from the dialog, in
// the pages' order, and nothing of the template language left; our RTF
// reader takes it with its pictures. A rolled I, then the other members
// (connector pages, tapered, web panels).
TEST_F(DialogStalTest, TheDocumentFillsEveryApplicablePageInEveryLanguage) {
  const std::string sheets = platform::testing::TestPath("SHEETS");
  // Together the four members reach the single-piece, connector, tapered and web panel pages.
  for (const Member member : {Member::kCatalogueI, Member::kBuiltUp, Member::kTapered, Member::kClass4Girder}) {
    const std::string name = "member " + std::to_string(static_cast<int>(member));
    Serve(member);
    fk::Parametry2D().FolderArkuszy = sheets;
    // Fixed so that the number of digits does not depend on settings an earlier test left behind.
    fk::Parametry2D().IloscCyfr = 2;
    bool ran = false;
    Design([&](TDialogStal& d) {
      ran = true;
      // The labels of the pages that apply, as the document takes them.
      const auto applicable = [&d] {
        std::vector<std::string> labels;
        // Builds each page without showing it, in the order the document uses, and keeps the
        // labels of those that apply. It is a function because the list is asked for again after
        // all documents are made, to show that rendering left the dialog as it was.
        for (const int n : DocumentPageOrder(d.WorkingSection()->Kind)) {
          const std::unique_ptr<designpages::TDialogWew> page = d.CreatePage(n);
          if (page && page->IsApplicable() && !page->PageLabel().empty()) labels.push_back(page->PageLabel());
        }
        return labels;
      };
      const std::vector<std::string> labels = applicable();
      // At least eight pages, starting with 0 and ending with 14, show that the comparisons below
      // do not pass on an almost empty list.
      ASSERT_GE(labels.size(), 8u) << name;
      EXPECT_EQ(labels.front(), "0") << name;
      EXPECT_EQ(labels.back(), "14") << name;
      for (int language = 0; language < 5; ++language) {
        const std::string rtf = RenderDocument(d, 100, language);
        const std::string where = name + " " + DocumentTemplateName(language);
        ASSERT_FALSE(rtf.empty()) << where;
        // A dollar sign belongs to the template language, so one that is left means a field nobody
        // filled. The message quotes the text around it.
        EXPECT_EQ(rtf.find('$'), std::string::npos) << where << ": " << rtf.substr(rtf.find('$') - 60, 120);
        for (const char* mark : {"(*", "*)", "*|*", "<0>", "<14>"})
          EXPECT_EQ(rtf.find(mark), std::string::npos) << where << " " << mark;
        QTextDocument read;
        ASSERT_TRUE(platform::ReadRtf(rtf, read)) << where;
        // Pictures are counted through the text fragments, which shows that the reader took them
        // and not merely that the file names them.
        int pictures = 0;
        for (QTextBlock b = read.begin(); b != read.end(); b = b.next())
          for (auto it = b.begin(); !it.atEnd(); ++it) pictures += it.fragment().charFormat().isImageFormat() ? 1 : 0;
        EXPECT_GT(pictures, 5) << where;
        if (language == 0) {  // the document as the preview starts it, for a look
          read.setTextWidth(800);
          QImage image(800, 3000, QImage::Format_RGB32);
          image.fill(Qt::white);
          QPainter painter(&image);
          read.drawContents(&painter, QRectF(0, 0, 800, 3000));
          painter.end();
          const QString shots = QString::fromStdString(platform::testing::ScreenshotDir());
          QDir().mkpath(shots);
          image.save(shots + QStringLiteral("/st90_dialog_member%1.png").arg(static_cast<int>(member)));
        }
        // The checks below compare English words, so they run for language 1 only; the other
        // languages are done at this point.
        if (language != 1) continue;
        // Every block starts with its point; each applicable page's heading
        // follows the previous one's.
        const QString text = read.toPlainText();
        // One such line per applicable page: a missing block or one printed twice changes the
        // count.
        EXPECT_EQ(text.count(QStringLiteral("Point of the member: x = ")), static_cast<int>(labels.size())) << where;
        std::ifstream in(sheets + "/" + DocumentTemplateName(language), std::ios::binary);
        const std::string source((std::istreambuf_iterator<char>(in)), {});
        // The place up to which headings were found. Each search starts there, so a heading in the
        // wrong order is not found, although it exists earlier in the text.
        qsizetype at = 0;
        for (const std::string& label : labels) {
          // A fresh copy for every label, because cutting a block changes the text it is cut from.
          std::string blocks = source;
          const designpages::RtfBlockCut cut = designpages::CutRtfBlock(blocks, "<" + label + ">");
          ASSERT_NE(cut.Position, std::string::npos) << label;
          // The heading is the first bold run of the block. It starts three characters after the
          // mark, behind the backslash, the b and the space, and ends at the next paragraph.
          const std::size_t bold = cut.Block.find("\\b ");
          ASSERT_NE(bold, std::string::npos) << label;
          const QString heading =
              QString::fromStdString(cut.Block.substr(bold + 3, cut.Block.find("\\par", bold) - bold - 3));
          const qsizetype found = text.indexOf(heading, at);
          EXPECT_GE(found, at) << where << " " << label << " " << heading.toStdString();
          // Moves on only after a hit; taking over -1 would spoil the searches for the remaining
          // labels.
          if (found >= 0) at = found + heading.size();
        }
        EXPECT_NE(text.indexOf(QStringLiteral("Task: Hala A, bar 7.")), -1) << where;
        if (member == Member::kCatalogueI) {
          EXPECT_NE(text.indexOf(QStringLiteral("Dimensions: I 200")), -1) << "the rolled profile's letter and name";
        }
      }
      // The dialog is back at its own point as it was (a tapered member's
      // section with its thin-walled properties).
      EXPECT_EQ(applicable(), labels) << name;
    });
    EXPECT_TRUE(ran) << name;
  }
}

}  // namespace
}  // namespace steeldes

namespace steeldes {
namespace {

// Works through pages 0, 1, 3, 4 and 5 in one session. The edits feed in values that are out of
// range and check what the record makes of them; later pages see the record as the earlier ones
// left it.
TEST_F(DialogStalTest, TensionAndBucklingLengthPagesOnARolledI) {
  Serve(false);
  Design([&](TDialogStal& d) {
    SelectListed(d, 0);
    designpages::TDialogWew& p0 = *d.CurrentPage();
    // Only the start of the text is compared, since the figures behind it depend on the section.
    EXPECT_EQ(p0.ItemText(301).rfind("Jxg=", 0), 0u);
    EXPECT_NE(p0.ItemText(301).find("  Jw="), std::string::npos);  // an open section
    EXPECT_EQ(p0.ItemText(302).rfind("t<=16\t\tfd = ", 0), 0u);
    QApplication::processEvents();
    platform::testing::SaveScreenshot(&d, QStringLiteral("7100"));

    SelectListed(d, 1);
    designpages::TDialogWew& p1 = *d.CurrentPage();
    EXPECT_EQ(p1.ItemText(301), "A");
    EXPECT_FALSE(p1.Item(201)->isEnabled());  // no combination results
    p1.SetItemText(210, "-5");
    p1.ItemCommand(210, fk::kEnKillFocus);
    // The sign typed by the user is dropped: -5 is stored as 5.
    EXPECT_DOUBLE_EQ(d.Record().LoadOutFactor, 5);
    QApplication::processEvents();
    platform::testing::SaveScreenshot(&d, QStringLiteral("7110"));

    SelectListed(d, 3);
    ASSERT_EQ(d.CurrentPageNumber(), 3);
    designpages::TDialogWew& p3 = *d.CurrentPage();
    p3.SetItemText(230, "0 2  10");  // the point, at 2 m, is a weakened section
    p3.ItemCommand(230, fk::kEnKillFocus);
    EXPECT_EQ(d.CurrentPage()->ItemText(230), "0 2 4 ");  // 10 m cut to the 4 m member
    // The third point sits at index 3, so the list 0, 2, 4 does not start at index 0 of the array.
    EXPECT_DOUBLE_EQ(d.Record().Points[3], 4);
    auto* grid = d.CurrentPage()->findChild<QTableWidget*>(QStringLiteral("HoleGrid"));
    ASSERT_NE(grid, nullptr);
    // One row more than there are walls, because row 0 carries the headings; grid row 1 therefore
    // belongs to WallHoles[0].
    ASSERT_EQ(static_cast<std::size_t>(grid->rowCount()), d.Record().WallHoles.size() + 1);
    ASSERT_GE(grid->rowCount(), 2);
    EXPECT_EQ(grid->item(0, 0)->text(), QStringLiteral("Nr:"));
    EXPECT_EQ(grid->item(0, 1)->text(), QStringLiteral("Ao:"));
    // Changing the cell writes the record at once, but the page is computed anew only on Enter, as
    // the label before and after shows.
    grid->item(1, 1)->setText(QStringLiteral("2,5"));
    EXPECT_DOUBLE_EQ(d.Record().WallHoles[0].Area, 2.5);
    EXPECT_EQ(d.CurrentPage()->PageLabel(), "3s");  // not recomputed yet
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(grid, &enter);
    EXPECT_EQ(d.CurrentPage()->PageLabel(), "3");
    QApplication::processEvents();
    platform::testing::SaveScreenshot(&d, QStringLiteral("7133"));

    SelectListed(d, 4);
    ASSERT_EQ(d.CurrentPageNumber(), 4);
    designpages::TDialogWew& p4 = *d.CurrentPage();
    // The column is compressed; an I offers no eccentric connection.
    EXPECT_EQ(p4.ItemText(kItemPageTitle), " Warunek (32)");
    // The item exists on the template and is merely hidden, so it can be asked for without a null
    // test.
    EXPECT_FALSE(p4.Item(230)->isVisible());
    QApplication::processEvents();
    platform::testing::SaveScreenshot(&d, QStringLiteral("7140"));

    SelectListed(d, 5);
    ASSERT_EQ(d.CurrentPageNumber(), 5);
    designpages::TDialogWew& p5 = *d.CurrentPage();
    EXPECT_FALSE(p5.Item(240)->isEnabled());  // "wg PN": the frame's plane is framecalc's
    EXPECT_TRUE(p5.Item(245)->isEnabled());
    // Perpendicular plane, all ends free (v 0): κa 1 becomes 0.
    MemberRecord& r = d.Record();
    // Written straight into the record to prepare the case; the edit that follows is what makes
    // the dialog work with it.
    r.RestraintA2 = 4;
    r.RestraintB2 = r.RestraintV2 = 0;
    p5.SetItemText(245, "1");
    p5.ItemCommand(245, fk::kEnKillFocus);
    EXPECT_NEAR(r.RestraintA2 / kNoRestraint, 1, 1e-9);  // the record keeps six-byte reals
    EXPECT_EQ(p5.ItemText(245), "0,000");
    p5.SetItemText(260, "0,2");
    p5.ItemCommand(260, fk::kEnKillFocus);
    // The typed 0,2 lies under the smallest value accepted, so 0.5 is stored.
    EXPECT_DOUBLE_EQ(r.MuOmega, 0.5);
    p5.SetItemText(243, "0");
    p5.ItemCommand(243, fk::kEnKillFocus);
    // Zero is raised as well: a buckling length of nothing would leave no slenderness to work
    // with.
    EXPECT_DOUBLE_EQ(r.BucklingLength1, 0.005);
    // "wg mechaniki" with the item withheld: text 310 and nothing changes.
    const double mu1 = r.Mu1;
    {
      fk::testing::MessageBoxRecorder boxes;
      d.CurrentPage()->ItemCommand(251, fk::kBnClicked);
      // Exactly one box, compared by its beginning, because the bar's number follows the text.
      ASSERT_EQ(boxes.Boxes().size(), 1u);
      EXPECT_EQ(boxes.Boxes()[0].text.rfind("Błąd przy wyznaczaniu długości wyboczeniowej dla pręta nr: ", 0), 0u);
    }
    // The failed choice must leave mode, value and radio button as they were, or the page would
    // claim a source it never got.
    EXPECT_EQ(r.BucklingMode, kBucklingByCode);
    EXPECT_DOUBLE_EQ(r.Mu1, mu1);
    EXPECT_EQ(d.CurrentPage()->IsItemChecked(250), 1);
    d.CurrentPage()->ItemCommand(252, fk::kBnClicked);
    // With given lengths the fields open for typing; going back to the code's rule closes them and
    // brings framecalc's values in again.
    EXPECT_EQ(r.BucklingMode, kBucklingGiven);
    EXPECT_TRUE(d.CurrentPage()->Item(240)->isEnabled());
    // "wg PN": framecalc's μ 0,7 and end restraints 4 and 2.
    d.CurrentPage()->ItemCommand(250, fk::kBnClicked);
    EXPECT_EQ(r.BucklingMode, kBucklingByCode);
    EXPECT_NEAR(r.Mu1, 0.7, 1e-9);
    EXPECT_NEAR(r.RestraintA1, 4, 1e-9);
    EXPECT_FALSE(d.CurrentPage()->Item(240)->isEnabled());
    QApplication::processEvents();
    platform::testing::SaveScreenshot(&d, QStringLiteral("7150"));
  });
}

// Switches the connectors of a built-up member between battens and lacing and checks that pages 15
// and 16 change their labels and fields accordingly.
TEST_F(DialogStalTest, BattensPageOnABuiltUpMember) {
  Serve(true);
  Design([&](TDialogStal& d) {
    SelectListed(d, 15);
    ASSERT_EQ(d.CurrentPageNumber(), 15);
    designpages::TDialogWew& p = *d.CurrentPage();
    EXPECT_EQ(p.IsItemChecked(201), 1);
    // Items 211 and 214 belong to different connectors, so exactly one of them is visible at a
    // time.
    EXPECT_TRUE(p.Item(211)->isVisible());
    EXPECT_FALSE(p.Item(214)->isVisible());
    p.SetItemText(212, "0,5");
    p.ItemCommand(212, fk::kEnKillFocus);
    // The typed 0,5 is raised to 1, the smallest thickness kept.
    EXPECT_DOUBLE_EQ(d.Record().BattenThickness, 1);
    p.SetItemText(211, "5000");
    p.ItemCommand(211, fk::kEnKillFocus);
    // The width is limited too, and the limit depends on the member's length.
    EXPECT_DOUBLE_EQ(d.Record().BattenWidth, 1000);  // a 4 m member
    EXPECT_EQ(d.CurrentPage()->ItemText(212), "1,0");
    QApplication::processEvents();
    platform::testing::SaveScreenshot(&d, QStringLiteral("7121_battens"));

    // Battens' capacity: a 4-kind section of two channels.
    SelectListed(d, 16);
    ASSERT_EQ(d.CurrentPageNumber(), 16);
    EXPECT_EQ(d.CurrentPage()->PageLabel(), "w2p");
    EXPECT_NE(d.CurrentPage()->Item(319), nullptr);  // "VŽ:" of the battens
    QApplication::processEvents();
    platform::testing::SaveScreenshot(&d, QStringLiteral("7125"));

    // No channel catalogue: the message, and the battens stay.
    SelectListed(d, 15);
    {
      fk::testing::MessageBoxRecorder boxes;
      d.CurrentPage()->ItemCommand(203, fk::kBnClicked);
      ASSERT_EQ(boxes.Boxes().size(), 1u);
      // The message names the catalogue file that was looked for; the fixture's folder has only
      // the angles.
      EXPECT_NE(boxes.Boxes()[0].text.find("U.kat"), std::string::npos);
    }
    // A refused lacing leaves the battens in the record as well as on the page.
    EXPECT_EQ(d.Record().ConnectorKind, 1);
    EXPECT_EQ(d.CurrentPage()->IsItemChecked(201), 1);
    // Angle lacing: the catalogue's first angle; page 16 then on the lacing template.
    d.CurrentPage()->ItemCommand(202, fk::kBnClicked);
    EXPECT_EQ(d.Record().ConnectorKind, 0);
    // Only the beginning is compared, so whatever follows the name in the record does not matter.
    EXPECT_EQ(d.Record().ConnectorProfileName.rfind("L 45x45x5", 0), 0u);
    EXPECT_TRUE(d.CurrentPage()->Item(214)->isVisible());
    QApplication::processEvents();
    platform::testing::SaveScreenshot(&d, QStringLiteral("7121_lacing"));
    SelectListed(d, 16);
    EXPECT_EQ(d.CurrentPage()->PageLabel(), "w2k");
    EXPECT_NE(d.CurrentPage()->Item(302), nullptr);  // NRc of the lacing bar
    QApplication::processEvents();
    platform::testing::SaveScreenshot(&d, QStringLiteral("7126"));
  });
}

}  // namespace
}  // namespace steeldes

namespace steeldes {
namespace {

// The number a text starts with ("0,363 < 1" gives 0,363).
double Number(designpages::TDialogWew& page, int id) {
  std::string text = page.ItemText(id);
  // Numbers are padded to their field width, so leading spaces go first; otherwise the cut at the
  // next space would return an empty text. "   0,363 < 1" becomes "0,363".
  text.erase(0, text.find_first_not_of(' '));
  return fk::TextToFloat(text.substr(0, text.find(' ')));
}

// Goes from page 0 to the last page with "Dalej >" and saves every
// resistance page as "<template>_<member>"; the pages it went through.
std::vector<int> WalkWithNext(TDialogStal& d, const std::string& member) {
  // Starts from page 0 whatever page the dialog opened on, because the state remembers the last
  // one.
  for (int i = 0; i < d.ItemCount(kItemPageList); ++i)
    if (d.ItemData(kItemPageList, i) == 0) d.SetItemSelection(kItemPageList, i);
  d.ItemCommand(kItemPageList, fk::kCbnSelChange);
  std::vector<int> visited{d.CurrentPageNumber()};
  // The walk ends when Next no longer changes the page. The limit of 20 steps lies above the
  // number of pages and stops a walk that would go round in circles.
  for (int step = 0; step < 20; ++step) {
    d.ItemCommand(designpages::kItemNext, fk::kBnClicked);
    QApplication::processEvents();
    const int n = d.CurrentPageNumber();
    if (n == visited.back()) break;
    visited.push_back(n);
    if (n >= 6 && n <= 14) {
      // The template's number is used for the name, since one page can come on different templates
      // for different members.
      const std::string name = std::to_string(d.CurrentPage()->ResName().Number()) + "_" + member;
      platform::testing::SaveScreenshot(&d, QString::fromStdString(name));
    }
  }
  return visited;
}

// Recomputes the compression check from first figures and then types into each resistance page in
// turn. Edits carry over from page to page, so the order of the sections below matters.
TEST_F(DialogStalTest, ResistancePagesOfARolledIBeamColumn) {
  Serve(false);
  Design([&](TDialogStal& d) {
    const std::vector<int> walked = WalkWithNext(d, "rolled_i");
    // Page 2 is missing for a class 1 section, 13 because there is no slender web, and 15 and 16
    // because there are no connectors.
    EXPECT_EQ(walked, (std::vector<int>{0, 1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 14})) << ::testing::PrintToString(walked);
    const fs::TPrzekroj& s = *d.WorkingSection();

    // Compression (39) worked by hand from the page's own lengths.
    SelectListed(d, 6);
    designpages::TDialogWew& p6 = *d.CurrentPage();
    EXPECT_EQ(p6.PageLabel(), "6");
    const double fd = d.Data().Fd;
    EXPECT_DOUBLE_EQ(fd, 215);
    // With a strength of 215 the root is 1 and the reference slenderness is 84.
    const double lambdaP = 84 * std::sqrt(215 / fd);
    // The page gives the length in metres, the section's figures are in centimetres, hence the
    // 100. A length of 4 over a radius of 8 cm gives 50, and 50 / 84 is about 0.595.
    const double lambdaX = Number(p6, 305) * 100 / std::sqrt(s.Jx / s.Area);
    const double lambdaY = Number(p6, 308) * 100 / std::sqrt(s.Jy / s.Area);
    // The tolerance covers the rounding to three decimals, both in the length read from the page
    // and in the figure it is compared with.
    EXPECT_NEAR(Number(p6, 306), lambdaX, 0.002);
    EXPECT_NEAR(Number(p6, 309), lambdaY, 0.002);
    EXPECT_NEAR(Number(p6, 307), lambdaX / lambdaP, 0.002);
    EXPECT_NEAR(Number(p6, 310), lambdaY / lambdaP, 0.002);
    // The larger slenderness governs, and its axis also decides which curve is used.
    const bool yGoverns = lambdaY > lambdaX;
    const double barLambda = (yGoverns ? lambdaY : lambdaX) / lambdaP;
    EXPECT_NEAR(Number(p6, 316), barLambda, 0.002);
    const char curve = yGoverns ? d.Record().BucklingCurveY : d.Record().BucklingCurveX;
    const double phi = designkernel::BucklingCoefficient(curve, barLambda);
    EXPECT_NEAR(Number(p6, 311), phi, 0.0015);
    // Square centimetres times MPa, divided by 10, give kilonewtons: 30 cm² at 215 make 645.
    const double nrc = s.Area * fd / 10;  // class 1: ψ 1
    EXPECT_NEAR(Number(p6, 303), nrc, 0.1);
    // The 50 is the load on the column's head, taken over the resistance reduced by the buckling
    // coefficient.
    EXPECT_NEAR(Number(p6, 401), 50 / (phi * nrc), 0.002);
    EXPECT_NE(p6.ItemText(401).find(" < 1"), std::string::npos);
    EXPECT_FALSE(p6.Item(211)->isEnabled());  // the engine's curves
    // Says that the box, if visible, is also enabled; a hidden one passes.
    EXPECT_FALSE(p6.Item(253)->isVisible() && !p6.Item(253)->isEnabled());
    p6.CheckItem(220, 1);
    p6.ItemCommand(220, fk::kBnClicked);
    EXPECT_EQ(d.Record().GivenCurves, 1);
    // Position 2 in the list is the curve 'c'.
    d.CurrentPage()->SetItemSelection(212, 2);
    d.CurrentPage()->ItemCommand(212, fk::kCbnSelChange);
    EXPECT_EQ(d.Record().BucklingCurveY, 'c');
    EXPECT_TRUE(d.CurrentPage()->Item(212)->isEnabled());

    // Lateral-torsional buckling: β, A1 against a typed λ̄L, the table cancelled.
    SelectListed(d, 7);
    ASSERT_EQ(d.CurrentPageNumber(), 7);
    MemberRecord& r = d.Record();
    designpages::TDialogWew* p7 = d.CurrentPage();
    // Edit 201 exists only on page 7's full template. The short one would make this part of the
    // test empty, so the other branch reports a failure.
    if (p7->Item(201) != nullptr) {
      p7->SetItemText(201, "0,8");
      p7->ItemCommand(201, fk::kEnKillFocus);
      EXPECT_DOUBLE_EQ(r.BetaX2, -0.8);
      EXPECT_EQ(d.CurrentPage()->ItemText(201), "0,800");
      d.CurrentPage()->SetItemText(201, "1,2");
      d.CurrentPage()->ItemCommand(201, fk::kEnKillFocus);
      // A β of 1,2 is out of range and withdraws the typed one; the positive sign shows that the
      // engine's value is in force.
      EXPECT_GT(r.BetaX2, 0);  // the engine's own again
      EXPECT_EQ(d.CurrentPage()->ItemText(201), fk::FloatToText(5, 3, r.BetaX2));
      // B first: without it there is no critical moment and the engine clears the coefficients.
      d.CurrentPage()->SetItemText(213, "1");
      d.CurrentPage()->ItemCommand(213, fk::kEnKillFocus);
      EXPECT_DOUBLE_EQ(r.CoefB, 1);
      // Prepares a typed slenderness directly in the record. Entering a coefficient must withdraw
      // it, since the two are rival ways to the same result; the sign turns positive again.
      r.LambdaLGiven = -1.2;
      d.CurrentPage()->SetItemText(211, "1,5");
      d.CurrentPage()->ItemCommand(211, fk::kEnKillFocus);
      EXPECT_DOUBLE_EQ(r.CoefA1, 1.5);
      EXPECT_GT(r.LambdaLGiven, 0);
      const double mcr = d.Data().LtbValue;
      // The same formula written out by hand, with the figures of the latest check and the page's
      // number format.
      EXPECT_EQ(d.CurrentPage()->ItemText(321),
                fk::FloatToText(8, 3, 1.15 * std::sqrt(d.Data().Bending.MRx / mcr)));
      // Counted before the table opens, so a cancelled table can be shown to have told the host
      // nothing.
      const std::size_t told = window_.ModelChanged().size();
      QTimer::singleShot(50, [] {
        if (auto* form = qobject_cast<QDialog*>(QApplication::activeModalWidget())) form->reject();
      });
      // Returns only when the table is closed, which the timer started above takes care of.
      d.CurrentPage()->ItemCommand(610, fk::kBnClicked);
      EXPECT_DOUBLE_EQ(r.CoefA1, 1.5);
      EXPECT_EQ(window_.ModelChanged().size(), told);
    } else {
      ADD_FAILURE() << "the full lateral buckling page was expected";
    }

    // Bending (54): λ̄L 5 is stored as given 3.
    SelectListed(d, 8);
    designpages::TDialogWew& p8 = *d.CurrentPage();
    EXPECT_EQ(p8.PageLabel(), "8-12");
    p8.SetItemText(256, "5");
    p8.ItemCommand(256, fk::kEnKillFocus);
    EXPECT_DOUBLE_EQ(r.LambdaLGiven, -3.0);
    EXPECT_EQ(d.CurrentPage()->ItemText(256), "3,000");
    // The page has to show the check's own ratio, formatted by the same function.
    EXPECT_EQ(d.CurrentPage()->ItemText(401), RatioText(d.Data().BendingValue));

    // Compression with bending (58): β 1,5 gives the engine's β back.
    SelectListed(d, 9);
    designpages::TDialogWew& p9 = *d.CurrentPage();
    EXPECT_EQ(p9.PageLabel(), "9x");
    EXPECT_EQ(p9.Item(264), nullptr);  // a prismatic member
    p9.SetItemText(261, "0,9");
    p9.ItemCommand(261, fk::kEnKillFocus);
    EXPECT_DOUBLE_EQ(r.BetaX, -0.9);
    EXPECT_EQ(d.CurrentPage()->ItemText(261), "0,900");
    d.CurrentPage()->SetItemText(261, "1,5");
    d.CurrentPage()->ItemCommand(261, fk::kEnKillFocus);
    // As on page 7, an excessive β gives way to the engine's positive one.
    EXPECT_GT(r.BetaX, 0);
    EXPECT_EQ(d.CurrentPage()->ItemText(261), fk::FloatToText(5, 3, r.BetaX));
    // Held by reference, so the comparisons on pages 10 and 11 use the figures current at that
    // time.
    const auto& data = d.Data();
    EXPECT_EQ(d.CurrentPage()->ItemText(401), InteractionText(data.InteractionSides.X, data.Interaction.DeltaX));

    // Shear: the 5 kN across the column along y.
    SelectListed(d, 10);
    designpages::TDialogWew& p10 = *d.CurrentPage();
    EXPECT_EQ(p10.PageLabel(), "10y");
    EXPECT_NEAR(std::fabs(Number(p10, 304)), 5, 0.05);
    // The page passes the signed force and shows the ratio of its absolute value.
    EXPECT_EQ(p10.ItemText(401), RatioText(std::fabs(data.Vy) / data.VRy));
    SelectListed(d, 11);
    // One doubly symmetric I of class 1 bent about x with Vo along y.
    ASSERT_NE(fk::FloatSign(data.ShearLimits.Y), 0);
    EXPECT_EQ(d.CurrentPage()->PageLabel(), "11xi");
    EXPECT_EQ(d.CurrentPage()->ItemText(401), RatioText(data.BendingShearValue));

    // The web under a concentrated force: c cut to the member, a1 raised to 100.
    SelectListed(d, 12);
    ASSERT_EQ(d.CurrentPageNumber(), 12);
    d.CurrentPage()->SetItemText(215, "20000");
    d.CurrentPage()->ItemCommand(215, fk::kEnKillFocus);
    EXPECT_DOUBLE_EQ(r.LoadLengthC, 4000);
    // The spacing edit is shown only for a panel that spreads the load, so its lower limit is
    // tested only where it can be typed.
    if (d.CurrentPage()->Item(216)->isVisible()) {
      d.CurrentPage()->SetItemText(216, "50");
      d.CurrentPage()->ItemCommand(216, fk::kEnKillFocus);
      EXPECT_DOUBLE_EQ(r.DistA1, 100);
    }
    d.CurrentPage()->CheckItem(200, 1);
    d.CurrentPage()->ItemCommand(200, fk::kBnClicked);
    EXPECT_EQ(r.WebStiffeners, 1);
    // Looks for the sign of a failed condition, so the exact figures in the text may change.
    EXPECT_EQ(d.CurrentPage()->ItemText(403).find(" > "), std::string::npos);

    // Serviceability: L/1000 on the column's own span.
    SelectListed(d, 14);
    designpages::TDialogWew& p14 = *d.CurrentPage();
    const std::size_t told = window_.ModelChanged().size();
    // Position 8 of the list is the limit L/1000, which the expected allowance below divides by.
    p14.SetItemSelection(202, 8);
    p14.ItemCommand(202, fk::kCbnSelChange);
    EXPECT_EQ(r.DeflLimitY, 8);
    EXPECT_EQ(window_.ModelChanged().size(), told + 1);
    EXPECT_EQ(d.CurrentPage()->ItemText(302), fk::FloatToText(8, 1, r.DeflSpanY / 1000));
    EXPECT_EQ(d.CurrentPage()->ItemText(401),
              RatioText(d.Data().Deflection.MaxY / (r.DeflSpanY / 1000)));
    // Typing back what the page already shows must not count as a change; otherwise leaving the
    // field would mark the model as altered.
    p14.SetItemText(201, fk::FloatToText(8, 1, r.DeflSpanY));
    p14.ItemCommand(201, fk::kEnKillFocus);  // the same span: nothing posted
    EXPECT_EQ(window_.ModelChanged().size(), told + 1);
    p14.SetItemSelection(220, 0);
    p14.ItemCommand(220, fk::kCbnSelChange);
    // "Dowolne": nothing checked, so no pass: the page says so, in red.
    EXPECT_EQ(d.CurrentPage()->ItemText(403), "Nie sprawdzono!");
    EXPECT_EQ(d.CurrentPage()->Item(403)->palette().color(QPalette::WindowText), QColor(255, 0, 0));
  });
  // After all these edits the record still travels once, on closing.
  EXPECT_EQ(Count("poke Stal 7"), 1);
}

TEST_F(DialogStalTest, TheWordProcessorSetsNoTextBesideTheSectionPicture) {
  // A positioned frame would have the word processor flow the following
  // text round the picture in narrow columns; the picture stands on its own
  // line, in the text's flow.
  if (!platform::testing::OfficeInstalled()) GTEST_SKIP() << "soffice is not installed";
  Serve(false);
  fk::Parametry2D().FolderArkuszy = platform::testing::TestPath("SHEETS");
  std::string rtf;
  Design([&](TDialogStal& d) { rtf = RenderDocument(d, 100, 0); });
  ASSERT_FALSE(rtf.empty());
  // These two control words place a paragraph as a positioned frame, so neither may occur in the
  // document.
  EXPECT_EQ(rtf.find("\\pvpara"), std::string::npos);
  EXPECT_EQ(rtf.find("\\absw"), std::string::npos);
  const platform::testing::TempDir folder;
  // The flat format is a single text file, which lets the test search the word processor's own
  // reading of the document.
  const auto converted = platform::testing::ConvertWithOffice(folder.Path(), rtf, "fodt");
  ASSERT_TRUE(converted.has_value());
  const std::string flat = platform::testing::ReadWholeFile(*converted);
  EXPECT_EQ(flat.find("<draw:text-box"), std::string::npos) << "a text frame round a picture";
  int pictures = 0;
  for (std::size_t at = flat.find("<draw:frame "); at != std::string::npos; at = flat.find("<draw:frame ", at + 1)) {
    ++pictures;
    // Only the opening tag is taken, so an anchor given further inside cannot satisfy the check.
    const std::string frame = flat.substr(at, flat.find('>', at) - at);
    EXPECT_NE(frame.find("text:anchor-type=\"as-char\""), std::string::npos) << frame;
  }
  // Without a picture the loop would have checked nothing and the test would pass for no reason.
  EXPECT_GT(pictures, 0);
}

TEST_F(DialogStalTest, TheLoadFactorOfTheForcesPageReadsGammaF) {
  // The label before the factor of the out-of-plane load: γf and a colon,
  // nothing in front of it.
  Serve(false);
  Design([&](TDialogStal& d) {
    SelectListed(d, 1);
    ASSERT_EQ(d.CurrentPageNumber(), 1);
    // The label has no number to ask for, so it is found by its place beside this edit.
    const QRect edit = d.CurrentPage()->Item(210)->geometry();
    std::string shown = "no label";
    for (QWidget* w : d.CurrentPage()->findChildren<QWidget*>()) {
      auto* kit = dynamic_cast<fk::KitControl*>(w);
      const QRect g = w->geometry();
      // A candidate carries no tag, ends within 30 pixels left of the edit and has its centre
      // within 4 pixels of the edit's height.
      if (kit == nullptr || kit->Tag() != -1 || g.right() >= edit.left() || g.right() < edit.left() - 30 ||
          std::abs(g.center().y() - edit.center().y()) > 4)
        continue;
      shown.clear();
      // Symbols are stored as codes of a symbol font between runs of plain text. Each run is
      // turned into Unicode, so the label can be compared as it is read on screen.
      for (const fk::SymbolTextRun& run : fk::SplitDialogFontText(kit->Text())) {
        if (run.Set == fk::SymbolSet::None) {
          shown += run.Text;
          continue;
        }
        const char32_t sign = fk::DialogFontSign(run.Code);
        shown += QString::fromUcs4(&sign, 1).toStdString();
        if (run.Code == 160) shown += "f";
      }
    }
    EXPECT_EQ(shown, "γf:");
  });
}

TEST_F(DialogStalTest, TheMemberDrawingShowsTheMomentDiagram) {
  // The column bent by the load at its head: its moment diagram in the
  // diagrams' colour, before and after the search moved the point.
  Serve(false);
  Design([&](TDialogStal& d) {
    const QColor diagram = fk::ToQColor(fk::ColorRGB(fk::Parametry2D().KolorWykresy));
    // Counts the pixels that have exactly the diagram's colour. Pending events are handled first,
    // or the picture might show the state before the last change.
    const auto diagramPixels = [&d, &diagram] {
      QApplication::processEvents();
      const QImage image = d.MemberDrawing().grab().toImage();
      int n = 0;
      for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) n += image.pixelColor(x, y) == diagram ? 1 : 0;
      return n;
    };
    // The threshold only tells a drawn line from a few stray pixels; it is no measure of the
    // diagram.
    EXPECT_GT(diagramPixels(), 20);
    // The search moves the point (from mid-length to the foot): the
    // drawing is painted anew, with no trace of the old point's labels.
    SelectListed(d, 8);
    const double before = d.MemberDrawing().CursorX;
    d.ItemCommand(kItemFind, fk::kBnClicked);
    QApplication::processEvents();
    EXPECT_NE(d.MemberDrawing().CursorX, before);
    // The buffer as the partial updates left it is compared with a complete repaint. Any
    // difference is something the updates failed to erase.
    const QImage afterSearch = d.MemberDrawing().BackBuffer().copy();
    d.MemberDrawing().Invalidate();
    EXPECT_TRUE(afterSearch == d.MemberDrawing().BackBuffer()) << "traces of the old labels";
    EXPECT_GT(diagramPixels(), 20);
    // A point typed into "s:" or "s/L:", taken or out of the member, leaves
    // no trace either.
    for (const auto& [item, text] : {std::pair{101, "1"}, std::pair{103, "0,7"}, std::pair{101, "99"}}) {
      // The three inputs are a position, a relative position and a value beyond the 4 m member;
      // the last must not leave marks either.
      QWidget* edit = d.Item(item);
      ASSERT_NE(edit, nullptr);
      d.activateWindow();
      edit->setFocus();
      QApplication::processEvents();
      d.SetItemText(item, text);
      // The notification for changed text is sent at every keystroke, before the edit is left, so
      // the drawing follows the typing.
      d.ItemCommand(item, fk::kEnChange);
      QApplication::processEvents();
      const QImage typed = d.MemberDrawing().BackBuffer().copy();
      d.MemberDrawing().Invalidate();
      EXPECT_TRUE(typed == d.MemberDrawing().BackBuffer()) << "traces after typing " << text;
    }
    // Its values stand apart: none written twice or over another (the
    // foot's moment is both an end value and the extreme).
    platform::RecordingDc recorded(platform::ApproximateTextMeasure());
    // Painting into a recording context gives the drawing calls themselves, so each text and its
    // place can be examined instead of pixels.
    d.MemberDrawing().PaintWindow(recorded);
    std::vector<platform::Rect> boxes;
    for (const platform::DcRecord& r : recorded.Drawings()) {
      if (r.call != platform::DcCall::TextOut || r.state.textColor != fk::ColorRGB(fk::Parametry2D().KolorWykresy))
        continue;
      const platform::Size size = recorded.Measure().Extent(r.state.font, r.text);
      const platform::Point at = r.points.at(0);
      // The texts are centred on their point, so the box reaches half the width to either side and
      // its full height downwards.
      const platform::Rect box{at.x - size.cx / 2, at.y, at.x + size.cx / 2 + 1, at.y + size.cy};
      for (const platform::Rect& b : boxes)
        EXPECT_FALSE(b.left < box.right && box.left < b.right && b.top < box.bottom && box.top < b.bottom) << r.text;
      // Added after the comparison, so a text meets every earlier one but not itself.
      boxes.push_back(box);
    }
    // Without any value in the diagram's colour the overlap test would have had nothing to
    // compare.
    EXPECT_FALSE(boxes.empty());
    platform::testing::SaveScreenshot(&d, QStringLiteral("7000_member_drawing"));
  });
}

TEST_F(DialogStalTest, GreekLettersOfTheDocumentAreUnicode) {
  // A symbol font's letters vanish where the font is missing; σ, φ and λ
  // are the text font's own characters in every language.
  Serve(false);
  fk::Parametry2D().FolderArkuszy = platform::testing::TestPath("SHEETS");
  Design([&](TDialogStal& d) {
    for (int language = 0; language < 5; ++language) {
      const std::string rtf = RenderDocument(d, 100, language);
      // Neither the symbol font's name nor a switch to font 2 may be left, whatever the language
      // of the template.
      EXPECT_EQ(rtf.find("Symbol"), std::string::npos) << language;
      EXPECT_EQ(rtf.find("{\\f2 "), std::string::npos) << language;
      QTextDocument read;
      ASSERT_TRUE(platform::ReadRtf(rtf, read));
      // Read back as plain text, so the letters count only if they arrive as real characters.
      const QString text = read.toPlainText();
      for (const char16_t letter : {u'σ', u'φ', u'λ'})
        EXPECT_TRUE(text.contains(QChar(letter))) << language << " " << static_cast<int>(letter);
    }
  });
}

TEST_F(DialogStalTest, UncheckedLateralBucklingIsSaidInRedUntilCoefficientsAreTaken) {
  // The 4 m rolled I column bent by the load at its head, on the defaults:
  // no row of the table, so φL = 1 was not checked. Pages 7, 8 and 9 say so
  // in red; coefficients taken clear the note.
  Serve(false);
  fk::Parametry2D().FolderArkuszy = platform::testing::TestPath("SHEETS");
  Design([&](TDialogStal& d) {
    // Returns the note of a page and, if there is one, checks its colour on the way. A page
    // without the item gives a text that matches none of the expected ones.
    const auto note = [&d](int page) {
      SelectListed(d, page);
      EXPECT_EQ(d.CurrentPageNumber(), page);
      designpages::TDialogWew* p = d.CurrentPage();
      if (p->Item(403) == nullptr) return std::string("no item");
      if (!p->ItemText(403).empty()) {
        EXPECT_EQ(p->Item(403)->palette().color(QPalette::WindowText), QColor(255, 0, 0)) << page;
      }
      return p->ItemText(403);
    };
    EXPECT_EQ(note(7), "Zwichrzenia nie sprawdzono: nie wybrano wiersza tablicy Z1-2.");
    EXPECT_EQ(note(8), "Nie sprawdzono!");  // after "Zwichrzenie:"
    EXPECT_EQ(d.CurrentPage()->ItemText(401), "");  // no ratio beside it
    EXPECT_EQ(note(9), "Bez zwichrzenia!");  // after "Warunek (58):"
    // The document's pages 7, 8 and 9 say it too, in red, in every language.
    const auto redNotes = [&d] {
      // One count per language, found by the mark for red bold text.
      std::vector<int> counts;
      for (int language = 0; language < 5; ++language) {
        const std::string rtf = RenderDocument(d, 100, language);
        int n = 0;
        for (std::size_t at = rtf.find("{\\cf1\\b "); at != std::string::npos; at = rtf.find("{\\cf1\\b ", at + 1)) ++n;
        counts.push_back(n);
      }
      return counts;
    };
    // Three notes, for pages 7, 8 and 9, in each of the five languages.
    EXPECT_EQ(redNotes(), std::vector<int>(5, 3));
    // Kept to compare with the ratio once the lateral buckling check is really made.
    const double unchecked54 = d.Data().BendingValue;
    EXPECT_DOUBLE_EQ(d.Data().BendingData2, 1);
    SelectListed(d, 7);
    // The same two steps as after an accepted table on page 7: store the coefficients, then report
    // the change.
    TakeLtbCoefficients(d.Record(), 0.61, 0.53, 1.14);  // uniform load, P–P
    d.Changed();
    EXPECT_EQ(note(7), "");
    EXPECT_EQ(note(8), "");
    EXPECT_EQ(d.CurrentPage()->ItemText(401), RatioText(d.Data().BendingValue));
    EXPECT_EQ(note(9), "");
    EXPECT_EQ(redNotes(), std::vector<int>(5, 0));
    // A coefficient below 1 lowers the resistance and so raises the ratio: 0.50 at 1 becomes 0.625
    // at 0.8.
    EXPECT_LT(d.Data().BendingData2, 1);
    EXPECT_GT(d.Data().BendingValue, unchecked54);
  });
}

// The two ends have different sections, which gives page 9 its other template with the box for
// condition (58). The box starts ticked, and unticking it has to reach the record.
TEST_F(DialogStalTest, ResistancePagesOfATaperedMember) {
  Serve(Member::kTapered);
  Design([&](TDialogStal& d) {
    const std::vector<int> walked = WalkWithNext(d, "tapered");
    EXPECT_NE(std::find(walked.begin(), walked.end(), 9), walked.end()) << ::testing::PrintToString(walked);
    SelectListed(d, 9);
    ASSERT_EQ(d.CurrentPageNumber(), 9);
    designpages::TDialogWew& p9 = *d.CurrentPage();
    ASSERT_NE(p9.Item(264), nullptr);  // the tapered member's template
    EXPECT_EQ(p9.IsItemChecked(264), 1);
    p9.CheckItem(264, 0);
    p9.ItemCommand(264, fk::kBnClicked);
    EXPECT_EQ(d.Record().Check58, 0);
  });
}

// A high, thin web puts the section into class 4, which brings in page 2 for local stability and
// page 13 for the web panels. Both are missing for the rolled I.
TEST_F(DialogStalTest, ResistancePagesOfAClass4PlateGirder) {
  Serve(Member::kClass4Girder);
  Design([&](TDialogStal& d) {
    EXPECT_EQ(d.Data().SectionClass, 4);
    const std::vector<int> walked = WalkWithNext(d, "class4");
    EXPECT_NE(std::find(walked.begin(), walked.end(), 2), walked.end()) << ::testing::PrintToString(walked);
    EXPECT_NE(std::find(walked.begin(), walked.end(), 13), walked.end()) << ::testing::PrintToString(walked);

    // Local stability: the states and their labels.
    SelectListed(d, 2);
    ASSERT_EQ(d.CurrentPageNumber(), 2);
    EXPECT_EQ(d.CurrentPage()->PageLabel(), "2-4k");
    EXPECT_EQ(d.CurrentPage()->IsItemChecked(211), 1);
    EXPECT_FALSE(d.CurrentPage()->ItemText(401).empty());
    QApplication::processEvents();
    platform::testing::SaveScreenshot(&d, QStringLiteral("7120"));
    // The second state is offered only under conditions the test does not set up, so it is tried
    // only when it can be chosen.
    if (d.CurrentPage()->Item(212)->isEnabled()) {
      d.CurrentPage()->ItemCommand(212, fk::kBnClicked);
      EXPECT_EQ(d.Record().LocalStabilityState, 1);
      EXPECT_EQ(d.CurrentPage()->PageLabel(), "2-4n");
    }

    // The worst web panel, (24).
    SelectListed(d, 13);
    ASSERT_EQ(d.CurrentPageNumber(), 13);
    designpages::TDialogWew& p13 = *d.CurrentPage();
    // The page counts panels from 1, the data from 0.
    EXPECT_EQ(p13.ItemText(320), std::to_string(d.Data().WorstWebPanel + 1));
    EXPECT_EQ(p13.ItemText(401), RatioText(d.Data().WebPanelValue));
    const std::uint8_t stiffeners = d.Record().WebStiffeners;
    // Turns the box to the opposite of its present state, so the check works whatever the default
    // is.
    p13.CheckItem(200, stiffeners != 0 ? 0 : 1);
    p13.ItemCommand(200, fk::kBnClicked);
    EXPECT_NE(d.Record().WebStiffeners, stiffeners);
    SelectListed(d, 12);
    EXPECT_EQ(d.CurrentPage()->IsItemChecked(200), d.Record().WebStiffeners);  // one member field
    EXPECT_EQ(d.CurrentPage()->PageLabel(), "12");
    SelectListed(d, 8);
    // The label carries the section classes: 8-34 here, 8-12 for the rolled I.
    EXPECT_EQ(d.CurrentPage()->PageLabel(), "8-34");
    EXPECT_EQ(d.CurrentPage()->ItemText(320), "†:");
    EXPECT_FALSE(d.CurrentPage()->Item(255)->isVisible());
  });
}

// Connector pages come before the usual ones, and page 6 changes to its label for built-up
// members.
TEST_F(DialogStalTest, ResistancePagesOfABuiltUpColumn) {
  Serve(true);
  Design([&](TDialogStal& d) {
    const std::vector<int> walked = WalkWithNext(d, "built_up");
    ASSERT_GE(walked.size(), 5u);
    EXPECT_EQ((std::vector<int>(walked.begin(), walked.begin() + 5)), (std::vector<int>{0, 1, 15, 16, 3}));
    SelectListed(d, 6);
    ASSERT_EQ(d.CurrentPageNumber(), 6);
    EXPECT_EQ(d.CurrentPage()->PageLabel(), "6w");
    // The second slenderness of the branches hides an Euler force.
    const auto& b = d.Data().Buckling;
    const auto& b2 = d.Data().BuiltUp;
    // The expectation comes from the same rule the page uses, so this checks that the answer
    // reaches the right item and not the rule itself.
    EXPECT_EQ(d.CurrentPage()->Item(312)->isVisible(), EulerForceShown(b2.LambdaMX, b.LambdaX));
    EXPECT_EQ(d.CurrentPage()->Item(313)->isVisible(), EulerForceShown(b2.LambdaMY, b.LambdaY));
  });
}

}  // namespace
}  // namespace steeldes

namespace steeldes {
namespace {

// The counterpart of the missing catalogue: with one channel on file, choosing channel lacing
// succeeds and pages 15 and 16 go over from battens to lacing.
TEST_F(DialogStalTest, ChannelLacingFromTheChannelCatalogue) {
  Serve(true);
  // The channel catalogue with one record.
  fs::KatRecord channel;
  channel.Name = "U 80";
  channel.h = 80, channel.s = 45, channel.g = 6, channel.t = 8;
  channel.F = 11;
  channel.i1 = 3.1;
  // Written after Serve(), which sets the catalogue folder, and before the dialog asks for it.
  fs::WriteCatalogueFile(folder_.Path() / "U.kat", std::span<const fs::KatRecord>(&channel, 1));
  Design([&](TDialogStal& d) {
    SelectListed(d, 16);
    EXPECT_EQ(d.CurrentPage()->PageLabel(), "w2p");
    SelectListed(d, 15);
    ASSERT_EQ(d.CurrentPageNumber(), 15);
    EXPECT_EQ(d.CurrentPage()->PageLabel(), "w1p");
    d.CurrentPage()->ItemCommand(203, fk::kBnClicked);
    const MemberRecord& r = d.Record();
    EXPECT_EQ(r.ConnectorKind, 0);
    EXPECT_EQ(r.ConnectorProfileShape, 'U');
    EXPECT_EQ(r.ConnectorProfileName.rfind("U 80", 0), 0u);
    // The area comes from the catalogue file, so a small tolerance allows for the precision it is
    // stored with.
    EXPECT_NEAR(r.ConnectorProfileData[0], 11, 0.05);  // the channel's area
    EXPECT_EQ(d.CurrentPage()->IsItemChecked(203), 1);
    EXPECT_EQ(d.CurrentPage()->IsItemChecked(201), 0);
    EXPECT_EQ(d.CurrentPage()->PageLabel(), "w1k");
    // The list has exactly the one record written above.
    EXPECT_EQ(d.CurrentPage()->ItemStrings(214), (std::vector<std::string>{"U 80"}));
    QApplication::processEvents();
    platform::testing::SaveScreenshot(&d, QStringLiteral("7121_channels"));
    SelectListed(d, 16);
    EXPECT_EQ(d.CurrentPage()->PageLabel(), "w2k");
    // Page 16 has to show the area taken from the catalogue, which ties the two pages to one
    // record.
    EXPECT_EQ(d.CurrentPage()->ItemText(301), fk::FloatToText(8, 2, r.ConnectorProfileData[0]));
  });
  EXPECT_EQ(Count("poke Stal 7"), 1);
}

}  // namespace
}  // namespace steeldes

namespace steeldes {
namespace {

TEST_F(DialogStalTest, TextsFitOnEveryCheckPage) {
  // The four members reach different templates of the same pages, so texts that differ by member
  // are measured too.
  for (const Member member : {Member::kRolledI, Member::kBuiltUp, Member::kTapered, Member::kClass4Girder}) {
    Serve(member);
    Design([&](TDialogStal& d) {
      // The page numbers were copied into a vector first, so changing pages during the loop cannot
      // disturb it.
      for (const int n : ListedPages(d)) {
        SelectListed(d, n);
        // Makes sure the page asked for is the one measured; otherwise the previous page would be
        // measured twice.
        ASSERT_EQ(d.CurrentPageNumber(), n);
        QApplication::processEvents();
        framecalc::kernel::testing::ExpectTextsFit(
            *d.CurrentPage(), "page_" + std::to_string(d.CurrentPage()->ResName().Number()));
      }
    });
  }
}

}  // namespace
}  // namespace steeldes
