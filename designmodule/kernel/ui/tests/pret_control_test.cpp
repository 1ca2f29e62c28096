/*
 * Drives a bar control with synthetic Qt events and direct calls, and checks that its marker, the
 * two distance edits, the measure button and a relation label show matching values. The fixture's
 * dialog owns the widgets; ShowBar sets length, direction, edits and button before it shows the
 * picture, so each test calls it first. The marker's place is a fraction of the length, 0 at end A
 * and 1 at the far end, while the edits give the distances from both ends. A callback counts the
 * moves, and colours are read from the back buffer.
 */
#include "designmodule/kernel/ui/pret_control.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QFocusEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <algorithm>
#include <memory>

#include "designmodule/kernel/ui/label_relacji.h"
#include "framecalc/kernel/ui/float_edit.h"
#include "platform/qt/testing/screenshot.h"

namespace designmodule {
namespace {

using framecalc::kernel::TFloatEdit;

void SendKey(QWidget* w, int key) {
  QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier);
  QApplication::sendEvent(w, &e);
}
void Click(QWidget* w, QPoint p) {
  // A press counts its own button among the held ones, while the release below reports none held.
  // sendEvent delivers at once, so the effect can be checked on return.
  QMouseEvent press(QEvent::MouseButtonPress, p, w->mapToGlobal(p), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(w, &press);
  QMouseEvent release(QEvent::MouseButtonRelease, p, w->mapToGlobal(p), Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
  QApplication::sendEvent(w, &release);
}
// The focus leaving an edit box, as a tab away does.
void Leave(QWidget* w) {
  QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
  QApplication::sendEvent(w, &out);
}

// A design-dialog corner: the bar control with its two edits, the measure
// button and a relation label.
class PretControlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    form_ = std::make_unique<QDialog>();
    auto* grid = new QGridLayout(form_.get());
    bar_ = new TPretControl(form_.get());
    bar_->setMinimumSize(322, 262);
    editA_ = new TFloatEdit(form_.get());
    editB_ = new TFloatEdit(form_.get());
    button_ = new QPushButton(form_.get());
    label_ = new TLabelRelacji(form_.get());
    grid->addWidget(bar_, 0, 0, 1, 4);
    grid->addWidget(new QLabel(QStringLiteral("A:"), form_.get()), 1, 0);
    grid->addWidget(editA_, 1, 1);
    grid->addWidget(button_, 1, 2);
    grid->addWidget(editB_, 1, 3);
    grid->addWidget(label_, 2, 0, 1, 4);
    // Counts marker moves. Showing the bar must not raise it: the tests expect the count to start
    // from 0 after ShowBar.
    bar_->OnZnacznik = [this](TPretControl&) { ++moves_; };
  }

  // A bar of length `ll` along (lx, ly), shown with its picture.
  void ShowBar(double lx, double ly, double ll) {
    bar_->SetLL(ll);
    bar_->SetLx(lx);
    bar_->SetLy(ly);
    bar_->SetEditA(editA_);
    bar_->SetEditB(editB_);
    bar_->SetButtonXs(button_);
    form_->show();
    QApplication::setActiveWindow(form_.get());
    bar_->ShowPret(std::make_unique<TRysunek>());
    bar_->BackBuffer();
  }

  // Owns the widgets below through Qt's parent links, so the raw pointers are valid only as long
  // as this dialog and are not deleted here.
  std::unique_ptr<QDialog> form_;
  TPretControl* bar_ = nullptr;
  TFloatEdit* editA_ = nullptr;
  TFloatEdit* editB_ = nullptr;
  QPushButton* button_ = nullptr;
  TLabelRelacji* label_ = nullptr;
  int moves_ = 0;
};

TEST_F(PretControlTest, EditsFollowTheMarkerAndTheMeasureButton) {
  ShowBar(1, 0, 6);
  EXPECT_EQ(button_->text(), QStringLiteral("s:"));
  // The marker has not been set yet and stands in the middle: 0.5 * 6 = 3.
  EXPECT_EQ(editA_->Text(), QStringLiteral("3"));
  bar_->SetPolozenie(0.25);
  EXPECT_EQ(moves_, 1);
  // 0.25 * 6 = 1.5 from A leaves 6 - 1.5 = 4.5 to the other end.
  EXPECT_EQ(editA_->Text(), QStringLiteral("1,5"));
  EXPECT_EQ(editB_->Text(), QStringLiteral("4,5"));
  button_->click();  // y is skipped on a horizontal bar
  EXPECT_EQ(button_->text(), QStringLiteral("x:"));
  EXPECT_EQ(editA_->Text(), QStringLiteral("1,5"));
  button_->click();
  EXPECT_EQ(button_->text(), QStringLiteral("s:"));
}

TEST_F(PretControlTest, VerticalBarCyclesBetweenBarAndY) {
  ShowBar(0, 1, 4);
  EXPECT_EQ(bar_->Measure(), kMeasureBar);
  // The direction (0, 1) has no extent along x, so that measure is passed over and two clicks lead
  // back to the start.
  button_->click();
  EXPECT_EQ(button_->text(), QStringLiteral("y:"));
  button_->click();
  EXPECT_EQ(button_->text(), QStringLiteral("s:"));
}

TEST_F(PretControlTest, ADistanceTypedBeyondTheBarIsClamped) {
  ShowBar(1, 0, 6);
  // 7 / 6 is more than 1, so the marker stops at the end, and both edits are rewritten to match: 6
  // and 0.
  editA_->SetText(QStringLiteral("7"));
  Leave(editA_);
  EXPECT_EQ(bar_->Polozenie(), 1);
  EXPECT_EQ(editA_->Text(), QStringLiteral("6"));
  EXPECT_EQ(editB_->Text(), QStringLiteral("0"));
  // Measured from the other end: (6 - 1.5) / 6 = 0.75, and the first edit follows with 4.5.
  editB_->SetText(QStringLiteral("1,5"));
  Leave(editB_);
  EXPECT_DOUBLE_EQ(bar_->Polozenie(), 0.75);
  EXPECT_EQ(editA_->Text(), QStringLiteral("4,5"));
}

TEST_F(PretControlTest, ArrowsStopAtTheLastQualifyingStop) {
  ShowBar(1, 0, 10);
  // Stops are distances along the bar, not fractions: on a length of 10 they lie at 0.2 and 0.21.
  bar_->Stops() = {2.0, 2.1};
  bar_->SetPolozenie(0.18);
  // A plain arrow step is 0.05, as the next test shows. From 0.18 it would reach 0.23 and pass
  // both stops; the farther one, 0.21, is taken.
  SendKey(bar_, Qt::Key_Right);
  EXPECT_DOUBLE_EQ(bar_->Polozenie(), 0.21);
  // Left first turns the symbol, then moves
  SendKey(bar_, Qt::Key_Left);
  EXPECT_EQ(bar_->Strona(), -1);
  EXPECT_DOUBLE_EQ(bar_->Polozenie(), 0.21);
  // A full step would end at 0.16. The stop at 0.2 lies in between and holds the marker.
  SendKey(bar_, Qt::Key_Left);
  EXPECT_DOUBLE_EQ(bar_->Polozenie(), 0.2);
  SendKey(bar_, Qt::Key_Space);
  EXPECT_EQ(bar_->Strona(), 1);
}

TEST_F(PretControlTest, TheDialogLeavesTheArrowsToTheControl) {
  ShowBar(1, 0, 6);
  // Qt passes an unaccepted key on to the parent, where a dialog may use arrows to move the focus.
  // The control therefore has to accept even an arrow that moves nothing.
  for (const int key : {Qt::Key_Right, Qt::Key_Down}) {  // no extent downwards: kept, nothing moves
    QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(bar_, &e);
    EXPECT_TRUE(e.isAccepted()) << key;
  }
  // Right alone moved the marker, from 0.5 by 0.05.
  EXPECT_DOUBLE_EQ(bar_->Polozenie(), 0.55);
  // without a marker every key is left alone, zoom keys too
  bar_->SetZnacznik(TZnacznik::zBrak);
  const double scale = bar_->Rysunek()->LineScale;
  QKeyEvent plus(QEvent::KeyPress, Qt::Key_Plus, Qt::NoModifier, QStringLiteral("+"));
  QApplication::sendEvent(bar_, &plus);
  EXPECT_FALSE(plus.isAccepted());
  EXPECT_EQ(bar_->Rysunek()->LineScale, scale);
}

TEST_F(PretControlTest, ClicksBesideTheAxisMoveTheMarkerOnlyWithin18Pixels) {
  ShowBar(1, 0, 6);
  const TRysCanvas& c = bar_->GetRysCanvas();
  // the point 4.5 m from A, 20 and then 15 pixels above the axis (widget
  // pixels are client pixels plus the frame)
  const platform::Point axis = c.WorldXYToScreen(1.5, 0);
  Click(bar_, QPoint(axis.x + 1, axis.y + 1 - 20));
  EXPECT_DOUBLE_EQ(bar_->Polozenie(), 0.5);
  EXPECT_EQ(moves_, 0);
  Click(bar_, QPoint(axis.x + 1, axis.y + 1 - 15));
  // The bar is centred on the origin, so A is at x = -3 and x = 1.5 lies 4.5 along it: 4.5 / 6 =
  // 0.75. The click falls on a whole pixel, so one pixel, 1 / ScaleX in length, is allowed as
  // error and divided by 6 to become a fraction.
  EXPECT_NEAR(bar_->Polozenie(), 0.75, 1.0 / c.ScaleX / 6);
  EXPECT_EQ(moves_, 1);
  EXPECT_FALSE(bar_->MarkerDragging());
  // a disabled control shows its marker in fuchsia
  bar_->BackBuffer();
  const platform::Rect r = bar_->MarkerRect();
  // The marker's rectangle is cut to the image, as it may reach past the border. The buffer is
  // fetched anew in each call, so the second call sees the disabled state.
  auto hasFuchsia = [&] {
    const QImage& img = bar_->BackBuffer();
    for (int y = std::max(0, r.top); y < std::min(img.height(), r.bottom); ++y)
      for (int x = std::max(0, r.left); x < std::min(img.width(), r.right); ++x)
        if (img.pixel(x, y) == qRgb(255, 0, 255)) return true;
    return false;
  };
  EXPECT_FALSE(hasFuchsia());
  bar_->setEnabled(false);
  EXPECT_TRUE(hasFuchsia());
}

// A second drawing (a deflected shape, say) is painted over the bar in the
// bar's own view, and goes when it is taken away.
TEST_F(PretControlTest, TheSecondDrawingIsPaintedInTheBarsView) {
  ShowBar(1, 0, 6);
  // A local object that the control refers to by address. The fixture's control outlives it, so
  // the pointer is cleared before the test ends.
  TRysunek second;
  second.Add(TPioro::Create(3, framecalc::kernel::clRed, kPenSolid, kPenModeCopy));
  second.Add(TLinia::Create({-3, 0.5}, {3, 0.5}));
  // No frame offset here, unlike for clicks: the back buffer holds client pixels.
  const auto redAt = [this](TModelPoint p) {
    const platform::Point s = bar_->GetRysCanvas().WorldToScreen(p);
    return bar_->BackBuffer().pixelColor(s.x, s.y) == QColor(255, 0, 0);
  };
  EXPECT_FALSE(redAt({-1.5, 0.5}));
  bar_->SetSecondDrawing(&second);
  EXPECT_EQ(bar_->SecondDrawing(), &second);
  EXPECT_TRUE(redAt({-1.5, 0.5}));
  EXPECT_TRUE(redAt({1.5, 0.5}));
  EXPECT_FALSE(redAt({-1.5, 1.5}));
  bar_->SetSecondDrawing(nullptr);
  EXPECT_FALSE(redAt({-1.5, 0.5}));
}

TEST_F(PretControlTest, RelationLabelColoursAndScreenshot) {
  ShowBar(-0.6, 0.8, 5);
  bar_->SetPolozenie(0.3);
  label_->SetCaption(QStringLiteral("12,30") + QString::fromStdString(RelationText(2, 12.3, 20)) +
                     QStringLiteral("20,00"));
  // This colour number has blue in its high byte: 0xC00000 is blue 192 with no red or green, the
  // same as QColor(0, 0, 192).
  EXPECT_EQ(label_->FontColour(), 0xC00000);
  EXPECT_EQ(label_->palette().color(QPalette::WindowText), QColor(0, 0, 192));
  label_->SetColor(kRelationOkBackground);
  EXPECT_EQ(label_->palette().color(QPalette::Window), QColor(200, 200, 255));
  label_->setToolTip(QStringLiteral("61,5%;  xa=1,50; xb=3,50"));
  platform::testing::SaveScreenshot(form_.get(), QStringLiteral("pret_control"));
  // Equality is coloured like an excess: both relations give red.
  for (const char* relation : {" = ", " > "}) {
    label_->SetCaption(QStringLiteral("20,00") + QString::fromLatin1(relation) + QStringLiteral("20,00"));
    EXPECT_EQ(label_->palette().color(QPalette::WindowText), QColor(240, 0, 0)) << relation;
  }
  label_->SetColor(kRelationFailBackground);
  EXPECT_EQ(label_->palette().color(QPalette::Window), QColor(255, 200, 200));
  // without a drawing the control draws the bar itself
  bar_->SetRysunek(nullptr);
  bar_->SetPolozenie(0.7);
  platform::testing::SaveScreenshot(form_.get(), QStringLiteral("pret_control_plain"));
}

}  // namespace
}  // namespace designmodule
