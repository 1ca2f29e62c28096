/*
 * Tests the bar drawings inside small dialogs built from a resource script, driving them with item
 * commands, keys and clicks and checking the cursor, the item texts and the back buffer. The
 * fixture builds the same model for each test: bar 1 is horizontal, 5 long, with forces at 1 and
 * 3, and bar 2 is vertical, 4 long. Most expected numbers follow from these lengths and load
 * positions. The dialogs belong to a bar window, which some tests check for following the bar
 * shown.
 */
#include "framecalc/geometry/ui/bar_drawings.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <memory>

#include "framecalc/geometry/testing/drawing_fixture.h"
#include "framecalc/kernel/ui/kit_control.h"
#include "framecalc/kernel/ui/kit_edit.h"
#include "framecalc/model/model_tables.h"
#include "platform/core/resources.h"
#include "platform/qt/testing/screenshot.h"

namespace framecalc::geometry {
namespace {

// Two templates that carry the items the tests address. BAR_TEST_0 has no edits and no position
// label, and serves the plain drawing.
constexpr const char* kBarDialogScript = R"(
BAR_TEST_Z DIALOG 0, 0, 260, 200
STYLE DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU
CAPTION "Pręt"
FONT 8, "MS Sans Serif"
BEGIN
  LTEXT "", 1000, 5, 5, 250, 130
  LTEXT "s:", 113, 5, 142, 15, 9
  EDITTEXT 101, 22, 140, 40, 12
  EDITTEXT 103, 70, 140, 40, 12
  EDITTEXT 105, 118, 140, 40, 12
  PUSHBUTTON "&+", 118, 5, 160, 20, 14
  PUSHBUTTON "&-", 119, 28, 160, 20, 14
  PUSHBUTTON "Wymiar: S", 150, 60, 160, 60, 14
  DEFPUSHBUTTON "OK", 1, 150, 180, 50, 14
  PUSHBUTTON "Anuluj", 2, 205, 180, 50, 14
END

BAR_TEST_0 DIALOG 0, 0, 200, 160
STYLE DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU
CAPTION "Pręt"
FONT 8, "MS Sans Serif"
BEGIN
  LTEXT "", 1000, 5, 5, 190, 120
  PUSHBUTTON "&+", 118, 5, 135, 20, 14
  PUSHBUTTON "&-", 119, 28, 135, 20, 14
  PUSHBUTTON "Wymiar: S", 150, 60, 135, 60, 14
  DEFPUSHBUTTON "OK", 1, 140, 135, 50, 14
END
)";

// Creates its drawing in the constructor, so a test can show the dialog right away. With sided
// set, the drawing starts on side 1 at 2.0 instead of in the middle of the bar.
class BarZDialog : public TDialogPretaZ {
 public:
  BarZDialog(QWidget* owner, int bar, bool sided = false, const model::TModelTables* tables = nullptr)
      : TDialogPretaZ(owner, "BAR_TEST_Z") {
    if (sided) Drawing = new TRysPretaZP(this, bar, 1, 2.0);
    else Drawing = new TRysPretaZ(this, bar);
    if (tables != nullptr) {
      // SetBarData has to follow SetModelTables, so that the bar is read from the tables just
      // handed over and not from the process model.
      Drawing->SetModelTables(tables);
      Drawing->SetBarData();
    }
    Drawing->ShowLoads = true;
  }
};

class Bar0Dialog : public TDialogPreta0 {
 public:
  Bar0Dialog(QWidget* owner, int bar) : TDialogPreta0(owner, "BAR_TEST_0") { Drawing = new TRysPreta0(this, bar); }
};

class BarDrawingTest : public ::testing::Test {
 protected:
  // Registered once for the suite, before any dialog asks for its template by name.
  static void SetUpTestSuite() { platform::ResourceSet::Program().AddScript("bar_drawings_test.rc", kBarDialogScript); }
  // The model and the schematic settings are process-wide, so they are reset first to keep one
  // test from leaking into the next. The rest goes in order of dependence: nodes before bars, load
  // group 'A' before the forces that name it, and the joints once both bars exist.
  void SetUp() override {
    testing::ResetDrawingState();
    ResetSchematicGlobals();
    sections::testing::AddSteelPlateSection(300, 150);
    using model::testing::FrameBar;
    using model::testing::FrameLoad;
    using model::testing::FrameNode;
    const int a = FrameNode(0, 0), b = FrameNode(5, 0), c = FrameNode(5, 4);
    FrameBar(a, b, model::kReleaseRigidRigid);
    FrameBar(b, c, model::kReleaseRigidRigid);
    testing::AddLoadGroup('A', model::kGroupPermanent);
    FrameLoad(1, model::kLoadForce, 1.0, 1.0, 10, 10, 0, 'A');
    FrameLoad(1, model::kLoadForce, 3.0, 3.0, 20, 20, 0, 'A');
    model::UpdateNodeJoints();
    owner_ = std::make_unique<TOknoSchPr>(nullptr, "Pręty");
    owner_->resize(300, 200);
    owner_->show();
  }
  // The dialogs are locals of the test bodies, so they are destroyed before this window, which
  // they were given as owner.
  std::unique_ptr<TOknoSchPr> owner_;
};

// Bar 1 lies along X, so its Y projection is zero and the button goes from S to X and straight
// back to S. The cursor starts in the middle: 2.5 of 5, or 0.5 relative.
TEST_F(BarDrawingTest, ProjectionButtonSkipsTheZeroProjection) {
  BarZDialog d(owner_.get(), 1);
  d.show();
  EXPECT_EQ(d.ItemText(kItemProjection), "Wymiar: S");
  d.ItemCommand(kItemProjection, kernel::kBnClicked);
  EXPECT_EQ(d.ItemText(kItemProjection), "Wymiar: X");
  EXPECT_EQ(d.ItemText(kItemPositionLabel), "x:");
  d.ItemCommand(kItemProjection, kernel::kBnClicked);
  EXPECT_EQ(d.ItemText(kItemProjection), "Wymiar: S");
  EXPECT_EQ(d.ItemText(kItemPosition), "2,500");
  EXPECT_EQ(d.ItemText(kItemRelativePosition), "0,500");
  platform::testing::SaveScreenshot(&d, "bar_dialog_z");
}

TEST_F(BarDrawingTest, ArrowsMoveByTheStepInTheScreenDirection) {
  BarZDialog d(owner_.get(), 2);  // vertical
  d.show();
  TRysPretaZ& z = *d.Drawing;
  z.setFocus();
  EXPECT_DOUBLE_EQ(z.CursorX, 2.0);
  // A planted text that matches no cursor position: it survives Left, which has no effect on a
  // vertical bar, and is replaced as soon as Up really moves the cursor by the step of 0.1.
  d.SetItemText(kItemPosition, "9,999");
  QTest::keyClick(&z, Qt::Key_Left);
  EXPECT_DOUBLE_EQ(z.CursorX, 2.0);
  EXPECT_EQ(d.ItemText(kItemPosition), "9,999");  // no refresh
  QTest::keyClick(&z, Qt::Key_Up);
  EXPECT_DOUBLE_EQ(z.CursorX, 2.1);
  EXPECT_EQ(d.ItemText(kItemPosition), "2,100");
  QTest::keyClick(&z, Qt::Key_End);
  EXPECT_DOUBLE_EQ(z.CursorX, 4.0);
  QTest::keyClick(&z, Qt::Key_Home);
  EXPECT_DOUBLE_EQ(z.CursorX, 0.0);
}

// Tab and Shift+Tab leave the drawing for a control that takes Tab, never
// for the label beside it or the dialog itself.
TEST_F(BarDrawingTest, TabGoesToTheNextControlThatTakesIt) {
  BarZDialog d(owner_.get(), 1);
  d.show();
  d.activateWindow();
  QApplication::processEvents();
  TRysPretaZ& z = *d.Drawing;
  for (const auto mods : {Qt::KeyboardModifiers(Qt::NoModifier), Qt::KeyboardModifiers(Qt::ShiftModifier)}) {
    z.setFocus();
    ASSERT_TRUE(z.hasFocus());
    // KeyDown is called directly, so the drawing's own handling of Tab is tested and not Qt's
    // focus chain.
    z.KeyDown(Qt::Key_Tab, mods);
    QWidget* now = QApplication::focusWidget();
    ASSERT_NE(now, nullptr);
    EXPECT_NE(now, &z);
    EXPECT_NE(now, &d);
    EXPECT_TRUE((now->focusPolicy() & Qt::TabFocus) != 0) << now->metaObject()->className();
  }
}

// The stops on bar 1 are 0, 1, 3 and 5: its ends and its two forces. From 2.0 the cursor goes
// right to 3 and 5, and left to 1 and 0.
TEST_F(BarDrawingTest, CtrlArrowsSnapToLoadsAndEnds) {
  BarZDialog d(owner_.get(), 1);
  d.show();
  TRysPretaZ& z = *d.Drawing;
  z.CursorX = 2.0;
  QTest::keyClick(&z, Qt::Key_Right, Qt::ControlModifier);
  EXPECT_DOUBLE_EQ(z.CursorX, 3.0);
  QTest::keyClick(&z, Qt::Key_Right, Qt::ControlModifier);
  EXPECT_DOUBLE_EQ(z.CursorX, 5.0);
  z.CursorX = 2.0;
  QTest::keyClick(&z, Qt::Key_Left, Qt::ControlModifier);
  EXPECT_DOUBLE_EQ(z.CursorX, 1.0);
  QTest::keyClick(&z, Qt::Key_Left, Qt::ControlModifier);
  EXPECT_DOUBLE_EQ(z.CursorX, 0.0);
  // A click 0.3 step from a load snaps to it.
  z.setFocus();
  // World to pixel: x counts from the left edge, while y counts down from the top, hence WorldTop
  // minus y. The point 2.97 lies 0.03 from the force at 3.0, and the result must be 3.0 itself,
  // not the clicked position.
  const QPoint p(static_cast<int>(std::lround((2.97 - z.WorldLeft) * z.ScaleX)),
                 static_cast<int>(std::lround((z.WorldTop - 0.0) * z.ScaleY)));
  z.LButtonDown(p, {});
  z.LButtonUp(p, {});
  EXPECT_DOUBLE_EQ(z.CursorX, 3.0);
}

// The second DrawCursor call has to undo the first, pixel for pixel. The unchanged paint count
// shows that the buffer was restored by the marker drawing itself and not by a full repaint.
TEST_F(BarDrawingTest, MarkerDrawnTwiceRestoresTheBuffer) {
  BarZDialog d(owner_.get(), 1);
  d.show();
  TRysPretaZ& z = *d.Drawing;
  const QImage before = z.BackBuffer().copy();
  const int paints = z.FullPaints();
  auto dc = z.WindowDc();
  z.DrawCursor(&*dc, true);
  z.DrawCursor(&*dc, false);
  EXPECT_EQ(z.BackBuffer(), before);
  EXPECT_EQ(z.FullPaints(), paints);
}

// A typed position draws the view anew, key after key: texts painted over
// in the background colour left "2,00" beside "2,80".
TEST_F(BarDrawingTest, TypedPositionRepaintsTheView) {
  BarZDialog d(owner_.get(), 1);
  d.show();
  d.activateWindow();
  // Typing goes through the real line edit, so the dialog must be active before focus and keys are
  // sent.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
  TRysPretaZ& z = *d.Drawing;
  auto* pos = d.ItemAs<kernel::TEditV>(kItemPosition);
  ASSERT_NE(pos, nullptr);
  pos->LineEdit()->setFocus();
  pos->LineEdit()->selectAll();
  QApplication::processEvents();
  // Counted after the focus events have been processed, so that only the typing can raise it.
  const int paints = z.FullPaints();
  QTest::keyClicks(pos->LineEdit(), "2,8");
  QApplication::processEvents();
  EXPECT_DOUBLE_EQ(z.CursorX, 2.8);
  EXPECT_GT(z.FullPaints(), paints);
  // Past the bar's end the cursor stays at the end.
  pos->LineEdit()->selectAll();
  QTest::keyClicks(pos->LineEdit(), "9");
  EXPECT_DOUBLE_EQ(z.CursorX, 5.0);
}

// Entry 0 of the step list takes the typed value, here 0.25; '>' then goes on to entry 1, whose
// 0.005 replaces the text in the field.
TEST_F(BarDrawingTest, TypedStepBecomesEntryZero) {
  BarZDialog d(owner_.get(), 1);
  d.show();
  d.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
  auto* step = d.ItemAs<kernel::TEditV>(kItemStep);
  ASSERT_NE(step, nullptr);
  step->LineEdit()->setFocus();
  step->LineEdit()->selectAll();
  QTest::keyClicks(step->LineEdit(), "0,25");
  EXPECT_EQ(d.Drawing->StepIndex, 0);
  EXPECT_DOUBLE_EQ(d.Drawing->Step(), 0.25);
  d.Drawing->CharMessage('>', 0);
  EXPECT_EQ(d.Drawing->StepIndex, 1);
  EXPECT_EQ(d.ItemText(kItemStep), "0,005");
  // Typing a position in a projection of zero length changes nothing.
  d.Drawing->ProjectionMode = 1;
  const double x = d.Drawing->CursorX;
  auto* pos = d.ItemAs<kernel::TEditV>(kItemPosition);
  pos->LineEdit()->setFocus();
  pos->LineEdit()->selectAll();
  QTest::keyClicks(pos->LineEdit(), "1");
  // Compared exactly, since the cursor must be left alone and not merely computed back to about
  // the same value.
  EXPECT_EQ(d.Drawing->CursorX, x);
}

// With two bars, next from 2 wraps to 1 and previous from 1 wraps to 2. The cursor is put in the
// middle of the new bar, 2.5 on bar 1. The drawing changes at once, but the owner is checked only
// after the events have been processed.
TEST_F(BarDrawingTest, NextBarWrapsAndMakesTheOwnerFollow) {
  BarZDialog d(owner_.get(), 2);
  d.show();
  d.ItemCommand(kItemNextBar, kernel::kBnClicked);
  EXPECT_EQ(d.Drawing->Bar, 1);
  EXPECT_DOUBLE_EQ(d.Drawing->CursorX, 2.5);
  QApplication::processEvents();
  EXPECT_EQ(owner_->CurrentBar, 1);
  d.ItemCommand(kItemPreviousBar, kernel::kBnClicked);
  EXPECT_EQ(d.Drawing->Bar, 2);
  QApplication::processEvents();
  EXPECT_EQ(owner_->CurrentBar, 2);
}

// The first Left only turns the marker from side 1 to -1 and keeps it at 2.0; the second, now in
// the marker's direction, moves it by 0.1 to 1.9. Space changes the side without an arrow key.
TEST_F(BarDrawingTest, SidedMarkerTurnsBeforeItMoves) {
  BarZDialog d(owner_.get(), 1, true);
  d.show();
  auto& zp = dynamic_cast<TRysPretaZP&>(*d.Drawing);
  EXPECT_EQ(zp.CursorSide, 1);
  QTest::keyClick(&zp, Qt::Key_Left);
  EXPECT_EQ(zp.CursorSide, -1);
  EXPECT_DOUBLE_EQ(zp.CursorX, 2.0);
  QTest::keyClick(&zp, Qt::Key_Left);
  EXPECT_DOUBLE_EQ(zp.CursorX, 1.9);
  QTest::keyClick(&zp, Qt::Key_Space);
  EXPECT_EQ(zp.CursorSide, 1);
  platform::testing::SaveScreenshot(&d, "bar_dialog_zp");
}

TEST_F(BarDrawingTest, PlainBarDrawingShowsLengthAndSteps) {
  Bar0Dialog d(owner_.get(), 2);
  d.show();
  d.ItemCommand(kItemProjection, kernel::kBnClicked);  // vertical bar: X skipped, Y
  EXPECT_EQ(d.ItemText(kItemProjection), "Wymiar: Y");
  EXPECT_EQ(d.Item(kItemNextBar)->font().weight(), QFont::ExtraBold);
  platform::testing::SaveScreenshot(&d, "bar_dialog_0");
  d.ItemCommand(kItemNextBar, kernel::kBnClicked);
  // The step from bar 2 wraps to bar 1, so the spans below belong to the bar of length 5.
  EXPECT_EQ(d.Drawing->Bar, 1);
  EXPECT_DOUBLE_EQ(d.Drawing->MaxSpan, 40);
  EXPECT_DOUBLE_EQ(d.Drawing->MinSpan, 0.5);
}

// A drawing handed tables of its own draws, steps and turns the bar from
// them alone: the process model is emptied once they are copied from it.
TEST_F(BarDrawingTest, ADrawingHandedItsOwnTablesReadsThemAlone) {
  // Declared before the dialog, so the tables outlive the drawing that keeps a pointer to them.
  const std::unique_ptr<model::TModelTables> own = model::CopyModelTables(model::Model());
  // The reference picture is taken while the process model is still filled, from a dialog that is
  // gone again before the model is reset.
  const QImage drawnFromTheModel = [this] {
    BarZDialog d(owner_.get(), 1);
    d.show();
    return d.Drawing->BackBuffer().copy();
  }();
  model::ResetModel();
  // The drawing is built while the process model is already empty, so whatever it shows afterwards
  // must come from the handed tables.
  BarZDialog d(owner_.get(), 1, false, own.get());
  d.show();
  EXPECT_EQ(d.Drawing->BackBuffer(), drawnFromTheModel);
  EXPECT_EQ(d.ItemText(kItemPosition), "2,500");
  d.ItemCommand(kItemProjection, kernel::kBnClicked);
  EXPECT_EQ(d.ItemText(kItemProjection), "Wymiar: X");
  // Going to bar 2, with its middle at 2.0, and wrapping back to 1 shows that the bar count and
  // lengths also come from these tables.
  d.ItemCommand(kItemNextBar, kernel::kBnClicked);
  EXPECT_EQ(d.Drawing->Bar, 2);
  EXPECT_DOUBLE_EQ(d.Drawing->CursorX, 2.0);
  d.ItemCommand(kItemNextBar, kernel::kBnClicked);
  EXPECT_EQ(d.Drawing->Bar, 1);
}

}  // namespace
}  // namespace framecalc::geometry
