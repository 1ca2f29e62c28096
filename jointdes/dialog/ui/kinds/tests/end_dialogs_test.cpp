// The end connections' dialogs driven as a user drives them: typing and
// leaving boxes, clicking the grid and the buttons, "ZAMKNIJ"; a picture of
// each of the eight templates.
#include "jointdes/dialog/ui/kinds/end_dialogs.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>

#include "framecalc/kernel/dialog_font.h"
#include "framecalc/kernel/float_text.h"
#include "framecalc/kernel/resource_text.h"
#include "framecalc/kernel/testing/message_box_recorder.h"
#include "framecalc/kernel/ui/kit_edit.h"
#include "framecalc/kernel/ui/kit_statics.h"
#include "jointdes/checks/testing/end_fixtures.h"
#include "jointdes/drawing/ui/end_sketch_windows.h"
#include "platform/qt/testing/screenshot.h"

namespace jointdes::dialog {
namespace {

namespace fk = framecalc::kernel;
using checks::testing::EndNodeFixture;

std::unique_ptr<framecalc::sections::TPrzekroj> ISection(double h, double b, double g, double t) {
  auto section = designkernel::testing::FixtureSection({{.shape = 'I',
                                                         .kind = framecalc::sections::kUserDefined,
                                                         .h = h,
                                                         .s = b,
                                                         .g = g,
                                                         .t = t,
                                                         .s2 = b,
                                                         .t2 = t,
                                                         .tm = t,
                                                         .tm2 = t}});
  section->MinX = -b / 2;
  section->MaxX = b / 2;
  section->MinY = -h / 2;
  section->MaxY = h / 2;
  // The section holds a pointer to the shared fixture steel, not a steel of its own.
  section->Material = &designkernel::testing::FixtureSteel();
  return section;
}

// Holds a node with one beam and one column section, from which Joint makes the connection that a
// dialog then edits or shows. The dialogs work on that connection directly, so the tests read its
// fields to see what was stored.
class EndDialogsTest : public ::testing::Test, public EndNodeFixture {
 protected:
  EndDialogsTest() {
    beam = AddSection(ISection(300, 150, 7, 11));
    column = AddSection(ISection(200, 200, 9, 15));
  }

  // A beam at 0° on a column going down, or on the bisector with a rafter.
  template <typename Kind>
  Kind& Joint(std::uint8_t kind, bool bisector) {
    AddBar(0, 11, true, beam, beam);
    AddBar(bisector ? 160 : -90, 12, true, bisector ? beam : column, bisector ? beam : column);
    Kind& b = Add<Kind>(1, kind);
    Kind& other = Add<Kind>(2, kind);
    // Both bars get a connection with the same forces before either is bound, so the node is
    // complete when the first one is calculated.
    for (Kind* c : {&b, &other}) {
      c->ForcesGiven = 1;
      c->M1 = 40;
      c->V1 = 60;
      c->N1 = 10;
      c->BindToBar();
    }
    // Set after binding and before calculating, so the results already belong to the chosen
    // layout. The second connection is not marked, calculated or verified here.
    b.Bisector = bisector ? 1 : 0;
    b.CalculateIn(context);
    (void)b.VerifyIn(context);
    return b;
  }

  // The window is activated and the events run, because a box can take the keyboard focus only in
  // an active window.
  static void Open(fk::TResDialog& d) {
    d.show();
    QApplication::setActiveWindow(&d);
    QApplication::processEvents();
  }

  // Types into an edit box and leaves it with Tab; without a focus on the
  // platform the box's own leave command stands in.
  static void Type(fk::TResDialog& d, int id, const QString& text) {
    QWidget* edit = d.Item(id);
    ASSERT_NE(edit, nullptr) << id;
    // A composite box hands its focus to an inner editor; keys sent to the outer widget would miss
    // it.
    QWidget* box = edit->focusProxy() != nullptr ? edit->focusProxy() : edit;
    box->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    if (!box->hasFocus()) {
      d.SetItemText(id, text.toStdString());
      d.ItemCommand(id, dialog::kNotifyKillFocus);
      return;
    }
    // Selects the old text, so that the typed one replaces it rather than being added to it.
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box, text);
    QTest::keyClick(box, Qt::Key_Tab);
    QApplication::processEvents();
  }

  // Sends a real mouse click, so a disabled button would not react. A missing button fails the
  // test but returns only from this helper, and the test goes on.
  static void Click(fk::TResDialog& d, int id) {
    auto* button = qobject_cast<QAbstractButton*>(d.Item(id));
    ASSERT_NE(button, nullptr) << id;
    QTest::mouseClick(button, Qt::LeftButton);
    QApplication::processEvents();
  }

  // The selection comes first, because the dialog's handler reads it when the notice arrives.
  static void Select(fk::TResDialog& d, int id, int index) {
    d.SetItemSelection(id, index);
    d.ItemCommand(id, dialog::kNotifySelChange);
  }

  static QColor TextColour(fk::TResDialog& d, int id) {
    return d.Item(id)->palette().color(QPalette::WindowText);
  }

  // The results dialogs of a joint without and with the bisector.
  void WeldedResults(bool bisector);
  void BoltedResults(bool bisector);

  // Section numbers returned by AddSection, used by Joint for both ends of a bar.
  int beam = 0, column = 0;
};

TEST_F(EndDialogsTest, WeldedInputWithoutTheBisector) {
  checks::TPolaczDSpaw& c = Joint<checks::TPolaczDSpaw>(checks::kKindWeldedEnd, false);
  int notices = 0;
  TDialogDSpaw d(nullptr, c, context, [&] { ++notices; });
  EXPECT_EQ(d.ResName().Number(), 10100);
  Open(d);
  // The box for the plate's thickness is missing from this template, not merely hidden.
  EXPECT_EQ(d.Item(dialog::kItemPlateT), nullptr);
  ASSERT_NE(d.StatusPanel(), nullptr);
  EXPECT_FALSE(d.StatusPanel()->Text().empty());
  // A negative entry is stored by its size: -15 becomes 15.
  Type(d, 301, "-15");
  EXPECT_EQ(c.Stiff1T(), 15);
  Type(d, 302, "80");
  Type(d, 303, "400");
  EXPECT_EQ(c.Stiff1C(), 80);
  EXPECT_EQ(c.PlateH1, 90);  // the plate reaches 10 mm beyond the haunch
  Type(d, 321, "10");
  EXPECT_EQ(c.RibT1(), 10);
  platform::testing::SaveScreenshot(&d, "10100");
  Click(d, dialog::kItemClose);
  // Four boxes were edited, yet the notice came once.
  EXPECT_EQ(notices, 1);
  EXPECT_FALSE(d.isVisible());
}

// Each text is refused when the weld box is left: the kit's message, the
// box and the connection keep the size of 4 mm.
template <class Dialog, class Connection>
void ExpectWeldBoxRefuses(Dialog& d, const Connection& c, std::initializer_list<const char*> texts) {
  // The template keyword is required here because the type of d depends on a template parameter.
  auto* box = d.template ItemAs<fk::TEditV>(dialog::kItemWeldSize);
  ASSERT_NE(box, nullptr);
  // Read from the box before the first refusal, so the test does not depend on how the size of 4
  // is formatted.
  const std::string shown = d.ItemText(dialog::kItemWeldSize);
  fk::testing::MessageBoxRecorder boxes;
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    // Emptied for each text, so the count below covers this text alone.
    boxes.Boxes().clear();
    // Set in code rather than typed, so texts that the key filter would stop still reach the
    // check.
    box->LineEdit()->setText(QString::fromUtf8(text));
    EXPECT_FALSE(box->CheckText());
    d.ItemCommand(dialog::kItemWeldSize, dialog::kNotifyKillFocus);
    EXPECT_EQ(d.ItemText(dialog::kItemWeldSize), shown) << "the box keeps its value";
    EXPECT_EQ(c.WeldSize, 4);
    // The check and the leaving of the box together must give one message, not one each.
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    EXPECT_EQ(boxes.Boxes()[0].text, fk::LoadResText(10003));
  }
}

TEST_F(EndDialogsTest, TheWeldSizeBoxRefusesWhatIsNoSize) {
  checks::TPolaczDSpaw& c = Joint<checks::TPolaczDSpaw>(checks::kKindWeldedEnd, false);
  // Set before the dialog is built, so the box opens showing a size in mm, which the refusals must
  // keep.
  c.WeldInMm = 1;
  c.WeldSize = 4;
  TDialogDSpaw d(nullptr, c, context, [] {});
  Open(d);
  // The empty text and "4x" show that a missing number and a number with a tail are refused as
  // well.
  ExpectWeldBoxRefuses(d, c, {"abc", "-5", "", "4x"});
  auto* box = d.ItemAs<fk::TEditV>(dialog::kItemWeldSize);
  fk::testing::MessageBoxRecorder boxes;
  // A minus sign is refused as it is typed.
  box->LineEdit()->setText("");
  box->LineEdit()->setFocus();
  QTest::keyClicks(box->LineEdit(), "-");
  EXPECT_EQ(box->Text(), "");
  // A size, in mm or as a part of the wall, is taken.
  boxes.Boxes().clear();
  Type(d, dialog::kItemWeldSize, "6");
  EXPECT_EQ(c.WeldSize, 6);
  // From here the same box writes WeldRatio instead of WeldSize, and the decimal comma is
  // accepted: "0,7" is stored as 0.7.
  Click(d, dialog::kItemWeldProportional);
  Type(d, dialog::kItemWeldSize, "0,7");
  EXPECT_EQ(c.WeldRatio, 0.7);
  // The recorder was emptied before the two good entries, so any box here would be a wrong
  // refusal.
  EXPECT_TRUE(boxes.Boxes().empty());
}

// The bolted end plate's weld box refuses the same texts.
TEST_F(EndDialogsTest, TheBoltedEndsWeldSizeBoxRefusesWhatIsNoSize) {
  checks::TPolaczDSrub& c = Joint<checks::TPolaczDSrub>(checks::kKindBoltedEnd, false);
  c.WeldInMm = 1;
  c.WeldSize = 4;
  TDialogDSrub d(nullptr, c, context, [] {});
  Open(d);
  // The size is still 4 after the refusals, so the 6 typed next proves that the box goes on
  // working.
  ExpectWeldBoxRefuses(d, c, {"abc", "-5"});
  Type(d, dialog::kItemWeldSize, "6");
  EXPECT_EQ(c.WeldSize, 6);
}

TEST_F(EndDialogsTest, WeldedInputOnTheBisectorFollowsWithItsSketch) {
  checks::TPolaczDSpaw& c = Joint<checks::TPolaczDSpaw>(checks::kKindWeldedEnd, true);
  ASSERT_EQ(c.Bisector, 1);
  int notices = 0;
  TDialogDSpaw d(nullptr, c, context, [&] { ++notices; });
  EXPECT_EQ(d.ResName().Number(), 10101);
  Open(d);
  EXPECT_GT(d.ItemCount(dialog::kItemPlateSteel), 0);
  EXPECT_EQ(d.ItemText(dialog::kItemPlateH1), "10");
  // Taken before the edit, as the sketch is refitted while the box is being left.
  const double topBefore = d.Sketch()->WorldTop;
  Type(d, dialog::kItemPlateH1, "120");
  EXPECT_EQ(c.PlateH1, 120);
  EXPECT_GT(d.Sketch()->WorldTop, topBefore);  // refitted to the taller plate
  // The overall height is a derived box. The expected text is computed from the connection, so
  // this checks that the box was refreshed after PlateH1 changed.
  EXPECT_EQ(d.ItemText(dialog::kItemPlateH), fk::FloatToText(8, 0, dialog::OverallPlateHeight(c)));
  Click(d, dialog::kItemWeldProportional);
  // Choosing the proportional weld clears the mm flag and changes the unit shown beside the box.
  EXPECT_EQ(c.WeldInMm, 0);
  EXPECT_EQ(d.ItemText(dialog::kItemWeldUnit), "t");
  platform::testing::SaveScreenshot(&d, "10101");
  Click(d, dialog::kItemClose);
  EXPECT_EQ(notices, 1);
}

TEST_F(EndDialogsTest, AnUnchangedDialogTellsNothing) {
  checks::TPolaczDSpaw& c = Joint<checks::TPolaczDSpaw>(checks::kKindWeldedEnd, false);
  int notices = 0;
  TDialogDSpaw d(nullptr, c, context, [&] { ++notices; });
  Open(d);
  // Opening and closing must not count as a change, even though the dialog has filled its boxes
  // from the connection.
  Click(d, dialog::kItemClose);
  EXPECT_EQ(notices, 0);
}

// Shared by both layouts; the flag decides the template and whether the rib group exists.
void EndDialogsTest::WeldedResults(bool bisector) {
  {
    checks::TPolaczDSpaw& c = Joint<checks::TPolaczDSpaw>(checks::kKindWeldedEnd, bisector);
    // These results are written over those that Joint calculated, so that one comparison fails and
    // another holds. They must stay after Joint, since a new calculation could replace them.
    c.KindValues = {10, 10};
    c.SupportWallLength = 200;
    c.RibStress = 50;
    c.RibKappa = 0.7;
    c.ReducedRatio = 1;
    c.NormalRatio = 0.5;
    TDialogDSpawWyn d(nullptr, c, context);
    EXPECT_EQ(d.ResName().Number(), bisector ? 10111 : 10110);
    Open(d);
    EXPECT_EQ(TextColour(d, 420), kResultRed) << d.ItemText(420);
    EXPECT_EQ(TextColour(d, 421), kResultBlue) << d.ItemText(421);
    EXPECT_TRUE(d.Item(421)->font().bold());
    EXPECT_FALSE(d.Item(311)->font().bold());
    // The rib item is absent on the bisector, so its text is read only in the other layout.
    EXPECT_EQ(d.Item(430) != nullptr, !bisector);
    if (!bisector) {
      EXPECT_FALSE(d.ItemText(430).empty());
    }
    platform::testing::SaveScreenshot(&d, bisector ? "10111" : "10110");
    Click(d, dialog::kItemClose);
    EXPECT_FALSE(d.isVisible());
  }
}

TEST_F(EndDialogsTest, WeldedResultsColourTheirComparisons) { WeldedResults(false); }
TEST_F(EndDialogsTest, WeldedResultsOnTheBisectorHaveNoRibGroup) { WeldedResults(true); }

TEST_F(EndDialogsTest, BoltedInputWithTheBoltRowGrid) {
  checks::TPolaczDSrub& c = Joint<checks::TPolaczDSrub>(checks::kKindBoltedEnd, false);
  int notices = 0;
  TDialogDSrub d(nullptr, c, context, [&] { ++notices; });
  EXPECT_EQ(d.ResName().Number(), 10200);
  Open(d);
  // The size is given in dialog units and converted by the dialog itself, so the test holds at any
  // font size or resolution.
  EXPECT_EQ(d.size(), QSize(d.DialogUnits(327), d.DialogUnits(299)));
  // The fourth distance is dropped on leaving the box; three are kept.
  Type(d, dialog::kItemBoltDistA, "60 80 80 100");
  EXPECT_EQ(d.ItemText(dialog::kItemBoltDistA), "60 80 80");
  Type(d, dialog::kItemBoltDistA2, "60");
  Type(d, dialog::kItemBoltDistB, "40 50");
  QTableWidget* grid = d.Grid();
  ASSERT_NE(grid, nullptr);
  // The template's item only marks the place; the grid stands there instead.
  EXPECT_FALSE(d.Item(dialog::kItemBoltGrid)->isVisible());
  // One heading row, three rows from "60 80 80" and one from the second box's "60" make five. The
  // last is labelled 1' to keep it apart from the first row.
  ASSERT_EQ(grid->rowCount(), 5);
  EXPECT_EQ(grid->item(0, 1)->text(), "m:");
  EXPECT_EQ(grid->item(3, 0)->text(), "3");
  EXPECT_EQ(grid->item(4, 0)->text(), "1'");
  // Two distances, 40 and 50, on either side of the middle give four bolts in a row.
  EXPECT_EQ(grid->item(1, 1)->text(), "4");
  EXPECT_EQ(grid->columnWidth(0), dialog::GridPixels(20, d.PixelsPerInch(), fk::DialogFontSize()));

  // Two bolts typed in the first row leave its outer columns out.
  grid->setCurrentCell(1, 1);
  // Two of four bolts remain, so one column is left out on each side and Omitted is 1, not 2.
  grid->item(1, 1)->setText("2");
  EXPECT_EQ(c.BoltRows[0].Omitted, 1);
  // A coefficient typed: stored at once, recalculated when the cell is left.
  grid->item(1, 2)->setText("0,8");
  EXPECT_NEAR(double(c.BoltRows[0].WtBending), 0.8, 1e-11);
  // Moving to another cell is what leaves the edited one; its colour is settled then, not while
  // typing.
  grid->setCurrentCell(2, 2);
  EXPECT_EQ(grid->item(1, 2)->foreground().color(), kCellBlue);
  grid->item(2, 2)->setText("0");
  QTest::keyClick(grid, Qt::Key_Return);  // Enter belongs to the grid
  EXPECT_TRUE(d.isVisible());
  EXPECT_EQ(grid->item(2, 2)->foreground().color(), kCellRed);

  Click(d, 212);  // "D": the calculation chooses the bending coefficients
  // Once the calculation chooses again, the typed 0,8 loses its blue and the cell returns to the
  // window's own text colour.
  EXPECT_EQ(grid->item(1, 2)->foreground().color(), d.WindowTextColour());
  // The choice sets the hole as well: index 5 gives a hole of 33, and the index itself is checked
  // after closing.
  Select(d, 401, 5);
  EXPECT_EQ(c.HoleDiameter, 33);
  Select(d, dialog::kItemCategory, 1);  // E locks "Sprężane"
  EXPECT_FALSE(d.Item(dialog::kItemPreloaded)->isEnabled());
  // Locked does not mean cleared: the box is disabled but must be ticked.
  EXPECT_EQ(static_cast<fk::TResDialog&>(d).IsItemChecked(dialog::kItemPreloaded), 1);
  platform::testing::SaveScreenshot(&d, "10200");
  Click(d, dialog::kItemClose);
  EXPECT_EQ(notices, 1);
  EXPECT_EQ(c.Category, checks::kCategoryE);
  EXPECT_EQ(c.BoltDiameterIndex, 5);
}

TEST_F(EndDialogsTest, BoltedInputOnTheBisectorHasNoRibs) {
  checks::TPolaczDSrub& c = Joint<checks::TPolaczDSrub>(checks::kKindBoltedEnd, true);
  c.KindValues = {8, 8};
  TDialogDSrub d(nullptr, c, context, [] {});
  EXPECT_EQ(d.ResName().Number(), 10201);
  Open(d);
  // Four dialog units lower than the template without the bisector, 295 against 299.
  EXPECT_EQ(d.size(), QSize(d.DialogUnits(327), d.DialogUnits(295)));
  EXPECT_EQ(d.Item(321), nullptr);
  // β on the buttons of the 1/η coefficients.
  EXPECT_EQ(d.ItemText(214), "β");
  platform::testing::SaveScreenshot(&d, "10201");
  Click(d, dialog::kItemClose);
  // The template has no rib boxes, so the connection must come out of the dialog with no rib and
  // no rib weld.
  EXPECT_EQ(c.RibT1(), 0);
  EXPECT_EQ(c.RibWeld, 0);
}

void EndDialogsTest::BoltedResults(bool bisector) {
  {
    checks::TPolaczDSrub& c = Joint<checks::TPolaczDSrub>(checks::kKindBoltedEnd, bisector);
    c.BoltDistA = "60 80";
    c.BoltDistA2 = "60";
    c.BoltDistB = "40";
    // The distances were assigned as text; they are parsed here so that the calculation below
    // works with the new rows.
    c.ParseAllBoltDistances();
    c.Category = bisector ? checks::kCategoryF : checks::kCategoryD;
    // Joint calculated before the bolts and the category were set, so both steps are run again.
    c.CalculateIn(context);
    (void)c.VerifyIn(context);
    // Raised after verifying, so the dialog has at least four bolts and two in shear to show
    // whatever the calculation found.
    c.BoltCount = std::max(c.BoltCount, 4);
    c.ShearBoltCount = std::max(c.ShearBoltCount, 2);
    c.KindValues = {10, 10};
    c.SupportWallLength = 200;
    TDialogDSrubWyn d(nullptr, c, context);
    EXPECT_EQ(d.ResName().Number(), bisector ? 10211 : 10210);
    Open(d);
    // These rows exist in both templates and are shown or hidden by category, so visibility is
    // tested and not presence. It has meaning only once the dialog is open.
    EXPECT_EQ(d.Item(415)->isVisible(), bisector);   // shear per bolt: category F
    EXPECT_EQ(d.Item(416)->isVisible(), !bisector);  // the interaction formula: D and E
    EXPECT_FALSE(d.Item(412)->isVisible());          // second force set: E only
    EXPECT_TRUE(d.Item(401)->font().bold());
    const std::string plate = d.ItemText(401);
    // The expected colour follows from the text shown: a comparison with "<" holds and is blue,
    // any other is red. The test so stays valid whichever way the plate's check turns out.
    EXPECT_EQ(TextColour(d, 401), plate.find('<') != std::string::npos ? kResultBlue : kResultRed) << plate;
    if (bisector) {
      EXPECT_EQ(d.ItemText(221), "=MŽr");
    }
    platform::testing::SaveScreenshot(&d, bisector ? "10211" : "10210");
    Click(d, dialog::kItemClose);
  }
}

TEST_F(EndDialogsTest, BoltedResultsShowTheRowsOfCategoryD) { BoltedResults(false); }
TEST_F(EndDialogsTest, BoltedResultsOnTheBisectorShowTheRowsOfCategoryF) { BoltedResults(true); }

}  // namespace
}  // namespace jointdes::dialog
