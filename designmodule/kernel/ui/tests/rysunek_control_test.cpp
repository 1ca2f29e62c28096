/*
 * Exercises the drawing control with synthetic mouse, key and wheel events and checks what happens
 * to its view box, scale, focus, popup menu and clipboard copy. The fixture puts a control with a
 * client of 300 x 200 pixels beside an edit box that holds the focus, because a click into an
 * unfocused control also refits the view. Tests of the view save the box as plain numbers, act,
 * and compare; distances in pixels become drawing units when divided by ScaleX.
 */
#include "designmodule/kernel/ui/rysunek_control.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QWheelEvent>
#include <cstring>
#include <memory>

#include "platform/qt/clipboard_viewer.h"
#include "platform/qt/testing/screenshot.h"

namespace designmodule {
namespace {

// Widget pixels are client pixels moved by the one-pixel frame.
QPoint W(int x, int y) { return {x + 1, y + 1}; }

void Press(QWidget* w, Qt::MouseButton b, QPoint p, Qt::KeyboardModifiers mods = Qt::NoModifier) {
  // During a press the button counts as held too. Move passes the held buttons and names no button
  // as its cause, and Release reports none held any more.
  QMouseEvent e(QEvent::MouseButtonPress, p, w->mapToGlobal(p), b, b, mods);
  QApplication::sendEvent(w, &e);
}
void Move(QWidget* w, Qt::MouseButtons held, QPoint p, Qt::KeyboardModifiers mods = Qt::NoModifier) {
  QMouseEvent e(QEvent::MouseMove, p, w->mapToGlobal(p), Qt::NoButton, held, mods);
  QApplication::sendEvent(w, &e);
}
void Release(QWidget* w, Qt::MouseButton b, QPoint p, Qt::KeyboardModifiers mods = Qt::NoModifier) {
  QMouseEvent e(QEvent::MouseButtonRelease, p, w->mapToGlobal(p), b, Qt::NoButton, mods);
  QApplication::sendEvent(w, &e);
}
// The text is the character typed, given for "+" and "-"; the function keys are sent without one.
void Key(QWidget* w, int key, Qt::KeyboardModifiers mods = Qt::NoModifier, const QString& text = {}) {
  QKeyEvent e(QEvent::KeyPress, key, mods, text);
  QApplication::sendEvent(w, &e);
}

// A drawing of a 200 x 100 frame with a diagonal, a circle and a text.
std::unique_ptr<TRysunek> Frame() {
  auto r = std::make_unique<TRysunek>();
  const TModelPoint pts[] = {{0, 0}, {200, 0}, {200, 100}, {0, 100}, {0, 0}};
  // Pens, brushes and fonts are elements of the list like the shapes and apply to what is added
  // after them, so the order of the Add calls decides how the picture looks.
  r->Add(TPioro::Create(2, framecalc::kernel::clNavy, kPenSolid, kPenModeCopy));
  r->Add(TPoliLine::Create(pts));
  r->Add(TLinia::Create({0, 0}, {200, 100}));
  r->Add(TPedzel::Create(framecalc::kernel::clYellow, kBrushSolid));
  r->Add(TOkrag::CreateCircle({100, 50}, 20, 0));
  r->Add(TCzcionka::Create("Arial", framecalc::kernel::clBlack));
  r->Add(TNapis::Create({100, 80}, "Rama", 0, 14, false, 6, 0, 0, 0));
  return r;
}

// A snapshot by value. The box in the drawing changes as the view does, so a reference kept from
// before would compare the box with itself.
struct BoxValues {
  double xMin, xMax, yMax, yMin;
};
BoxValues BoxOf(const TRysunekControl& c) {
  const TModelBox& b = c.Rysunek()->Box;
  // Follows the field order of BoxValues, with yMax before yMin; as the four are doubles, a swap
  // would compile unnoticed. The control must have a drawing, since Rysunek() can be null.
  return {b.XMin, b.XMax, b.YMax, b.YMin};
}
void ExpectSameBox(const BoxValues& a, const BoxValues& b) {
  EXPECT_DOUBLE_EQ(a.xMin, b.xMin);
  EXPECT_DOUBLE_EQ(a.xMax, b.xMax);
  EXPECT_DOUBLE_EQ(a.yMax, b.yMax);
  EXPECT_DOUBLE_EQ(a.yMin, b.yMin);
}

// The control on a form beside an edit box that holds the focus first.
class RysunekControlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    form_ = std::make_unique<QWidget>();
    form_->resize(420, 240);
    edit_ = new QLineEdit(form_.get());
    edit_->setGeometry(310, 10, 100, 24);
    control_ = new TRysunekControl(form_.get());
    control_->setGeometry(0, 0, 302, 202);  // a client of 300 x 200
    form_->show();
    QApplication::setActiveWindow(form_.get());
    // With the focus here the control starts out unfocused, which the test of the refitting click
    // relies on.
    edit_->setFocus();
    control_->SetRysunek(Frame());
    c_ = control_;
  }
  std::unique_ptr<QWidget> form_;
  QLineEdit* edit_ = nullptr;
  TRysunekControl* control_ = nullptr;
  TRysunekControl* c_ = nullptr;
};

TEST_F(RysunekControlTest, ShiftWithTheLeftButtonNeverPans) {
  const BoxValues before = BoxOf(*c_);
  // This press also gives the control the focus and refits it. Nothing changes by that, as the
  // view is still the fitted one.
  Press(c_, Qt::LeftButton, W(50, 50), Qt::ShiftModifier);
  EXPECT_FALSE(c_->Panning());
  Move(c_, Qt::LeftButton, W(90, 70), Qt::ShiftModifier);
  Release(c_, Qt::LeftButton, W(90, 70), Qt::ShiftModifier);
  ExpectSameBox(BoxOf(*c_), before);
  // without Shift the same drag pans
  const double scale = c_->GetRysCanvas().ScaleX;
  Press(c_, Qt::LeftButton, W(50, 50));
  Move(c_, Qt::LeftButton, W(90, 70));
  Release(c_, Qt::LeftButton, W(90, 70));
  // The content follows the mouse: 40 pixels to the right move the box left by 40 / scale. 20
  // pixels down raise it by 20 / scale, since y grows upwards in the drawing but downwards on the
  // screen.
  EXPECT_DOUBLE_EQ(BoxOf(*c_).xMin, before.xMin - 40 / scale);
  EXPECT_DOUBLE_EQ(BoxOf(*c_).yMax, before.yMax + 20 / scale);
  EXPECT_FALSE(c_->Panning());
}

TEST_F(RysunekControlTest, RightButtonPansWithTheOptionAndShowsNoPopup) {
  QMenu menu;
  menu.addAction(QStringLiteral("Powiększ"));
  c_->SetPopupMenu(&menu);
  c_->PrzesuwanieZawartosciRMB = true;
  const BoxValues before = BoxOf(*c_);
  const double scale = c_->GetRysCanvas().ScaleX;
  Press(c_, Qt::RightButton, W(100, 100));
  EXPECT_TRUE(c_->Panning());
  EXPECT_FALSE(menu.isVisible());
  Move(c_, Qt::RightButton, W(70, 100));
  Release(c_, Qt::RightButton, W(70, 100));
  // The drag went 30 pixels to the left, so the box moves right by 30 / scale.
  EXPECT_DOUBLE_EQ(BoxOf(*c_).xMin, before.xMin + 30 / scale);
  EXPECT_FALSE(menu.isVisible());
  // the menu key still pops the menu up
  Key(c_, Qt::Key_Menu);
  EXPECT_TRUE(menu.isVisible());
  menu.hide();
  // without the option a right click pops it up and does not pan
  c_->PrzesuwanieZawartosciRMB = false;
  Press(c_, Qt::RightButton, W(100, 100));
  EXPECT_FALSE(c_->Panning());
  // The press has already returned while the menu is open, so the menu is popped up without
  // waiting for a choice.
  EXPECT_TRUE(menu.isVisible());
  Release(c_, Qt::RightButton, W(100, 100));
  menu.hide();
}

TEST_F(RysunekControlTest, ClickIntoAnUnfocusedControlRefitsRightAfterTheHostsMouseDown) {
  ASSERT_FALSE(c_->Focused());
  const BoxValues fitted = BoxOf(*c_);
  c_->ZoomIn();
  const BoxValues zoomed = BoxOf(*c_);
  BoxValues seenByHost{};
  c_->OnMouseDown = [&](Qt::MouseButton, Qt::KeyboardModifiers, QPoint) { seenByHost = BoxOf(*c_); };
  Press(c_, Qt::LeftButton, W(150, 100));
  // The host's handler still sees the zoomed box, so positions it works out belong to the view in
  // which the user clicked. Focus and refit come after it.
  ExpectSameBox(seenByHost, zoomed);
  EXPECT_TRUE(c_->Focused());
  ExpectSameBox(BoxOf(*c_), fitted);
  EXPECT_EQ(c_->Rysunek()->LineScale, 1);
  // the click's own panning works on the refitted view
  const double scale = c_->GetRysCanvas().ScaleX;
  Move(c_, Qt::LeftButton, W(160, 100));
  Release(c_, Qt::LeftButton, W(160, 100));
  EXPECT_DOUBLE_EQ(BoxOf(*c_).xMin, fitted.xMin - 10 / scale);
  // a focused control is not refitted by a click
  c_->ZoomIn();
  const BoxValues again = BoxOf(*c_);
  Press(c_, Qt::LeftButton, W(150, 100));
  Release(c_, Qt::LeftButton, W(150, 100));
  ExpectSameBox(BoxOf(*c_), again);
}

TEST_F(RysunekControlTest, FocusFrameIsBlackOnlyWhileFocused) {
  const QImage unfocused = c_->grab().toImage();
  EXPECT_NE(unfocused.pixelColor(0, 50), QColor(Qt::black));
  Press(c_, Qt::LeftButton, W(10, 10));
  Release(c_, Qt::LeftButton, W(10, 10));
  const QImage focused = c_->grab().toImage();
  // Columns 0 and 301 are the outermost ones of the 302 pixel wide widget, so they belong to the
  // frame and not to the drawing.
  EXPECT_EQ(focused.pixelColor(0, 50), QColor(Qt::black));
  EXPECT_EQ(focused.pixelColor(301, 150), QColor(Qt::black));
  platform::testing::SaveScreenshot(form_.get(), QStringLiteral("rysunek_control"));
}

TEST_F(RysunekControlTest, WheelZoomsAboutTheMousePoint) {
  const BoxValues before = BoxOf(*c_);
  QWheelEvent forward(QPointF(W(150, 100)), QPointF(c_->mapToGlobal(W(150, 100))), QPoint(), QPoint(0, 120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(c_, &forward);
  EXPECT_TRUE(forward.isAccepted());
  // One notch forward makes the box 6 % wider, which zooms out. OdwrotneDzialanieKolka still has
  // its initial value here.
  EXPECT_NEAR(BoxOf(*c_).xMax - BoxOf(*c_).xMin, (before.xMax - before.xMin) * 1.06, 1e-9);
  c_->OdwrotneDzialanieKolka = false;
  QWheelEvent again(QPointF(W(150, 100)), QPointF(c_->mapToGlobal(W(150, 100))), QPoint(), QPoint(0, 120),
                    Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(c_, &again);
  // With the flag off the same notch makes the box 6 % narrower. The two do not cancel: 1.06 *
  // 0.94 = 0.9964.
  EXPECT_NEAR(BoxOf(*c_).xMax - BoxOf(*c_).xMin, (before.xMax - before.xMin) * 1.06 * 0.94, 1e-9);
  // without a drawing the wheel is left to the parent
  c_->SetRysunek(nullptr);
  QWheelEvent none(QPointF(W(150, 100)), QPointF(c_->mapToGlobal(W(150, 100))), QPoint(), QPoint(0, 120),
                   Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(c_, &none);
  EXPECT_FALSE(none.isAccepted());
}

TEST_F(RysunekControlTest, F9ArmsTheZoomWindowAndADragZoomsIntoIt) {
  const double s0 = c_->GetRysCanvas().ScaleX;
  Key(c_, Qt::Key_F9);
  EXPECT_TRUE(c_->ZoomWindowArmed());
  Key(c_, Qt::Key_F9);  // cancels
  EXPECT_FALSE(c_->ZoomWindowArmed());
  Key(c_, Qt::Key_F9);
  // While the zoom window is armed, the left button draws the window instead of panning.
  Press(c_, Qt::LeftButton, W(75, 50));
  EXPECT_TRUE(c_->ZoomWindowDragging());
  EXPECT_FALSE(c_->Panning());
  Move(c_, Qt::LeftButton, W(225, 150));
  Release(c_, Qt::LeftButton, W(225, 150));
  EXPECT_FALSE(c_->ZoomWindowDragging());
  // The window measures 150 x 100 pixels, half the client in both directions, so the scale
  // doubles, whereas LineScale goes from 1 to 1.5.
  EXPECT_NEAR(c_->GetRysCanvas().ScaleX, 2 * s0, 1e-9);
  EXPECT_NEAR(c_->Rysunek()->LineScale, 1.5, 1e-9);
  // Ctrl+F9 fits again, and "+" and "-" zoom
  Key(c_, Qt::Key_F9, Qt::ControlModifier);
  EXPECT_NEAR(c_->GetRysCanvas().ScaleX, s0, 1e-12);
  Key(c_, Qt::Key_Plus, Qt::NoModifier, QStringLiteral("+"));
  // A value of 1.5 after a single "+" also shows that the fit had put LineScale back to 1.
  EXPECT_DOUBLE_EQ(c_->Rysunek()->LineScale, 1.5);
  Key(c_, Qt::Key_Minus, Qt::NoModifier, QStringLiteral("-"));
  EXPECT_DOUBLE_EQ(c_->Rysunek()->LineScale, 1);
}

TEST_F(RysunekControlTest, WithoutDrawingOnlyTheBackgroundShows) {
  c_->SetRysunek(nullptr);
  EXPECT_EQ(c_->Rysunek(), nullptr);
  // The loop below uses ASSERT to end at the first wrong pixel, where EXPECT could print up to
  // 60,000 messages for 300 x 200 pixels.
  const QImage& img = c_->BackBuffer();
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) ASSERT_EQ(img.pixel(x, y), qRgb(255, 255, 255)) << x << "," << y;
  c_->ZoomIn();
  c_->CopyToClipboard();  // nothing to copy, nothing happens
}

TEST_F(RysunekControlTest, TheBackgroundFollowsTheSystemsColours) {
  c_->SetRysunek(nullptr);
  ASSERT_EQ(c_->BackBuffer().pixel(5, 5), qRgb(255, 255, 255));
  // The desktop's colours change: the application's palette, then the
  // control's own.
  const QPalette before = QApplication::palette();
  QPalette dark = before;
  dark.setColor(QPalette::Base, QColor(30, 30, 40));
  // This palette is shared by the whole process. The pixels are therefore kept in variables and
  // the old palette is put back before they are checked.
  QApplication::setPalette(dark);
  QApplication::processEvents();
  const QRgb afterApplication = c_->BackBuffer().pixel(5, 5);
  QPalette own = c_->palette();
  own.setColor(QPalette::Base, QColor(60, 20, 20));
  c_->setPalette(own);
  const QRgb afterOwn = c_->BackBuffer().pixel(5, 5);
  QApplication::setPalette(before);
  EXPECT_EQ(afterApplication, qRgb(30, 30, 40));
  EXPECT_EQ(afterOwn, qRgb(60, 20, 20));
}

TEST_F(RysunekControlTest, CopyOfA200By100ViewBoxIs200By100Millimetres) {
  // a 200 x 100 box in a 300 x 150 client
  c_->resize(302, 152);
  auto r = Frame();
  r->Margin = 0;
  r->ShowTexts = false;
  c_->SetRysunek(std::move(r));
  ASSERT_DOUBLE_EQ(c_->Rysunek()->Box.XMax - c_->Rysunek()->Box.XMin, 200);
  c_->CopyToClipboard();
  const QMimeData* mime = QApplication::clipboard()->mimeData();
  ASSERT_NE(mime, nullptr);
  const QString svg = QString::fromUtf8(mime->data(QStringLiteral("image/svg+xml")));
  EXPECT_TRUE(svg.contains(QStringLiteral("width=\"200.00mm\""))) << svg.left(400).toStdString();
  EXPECT_TRUE(svg.contains(QStringLiteral("height=\"100.00mm\"")));
  EXPECT_TRUE(svg.contains(QStringLiteral("Rama")));  // texts on in the copy
  // The copy turns the texts on for itself and must leave the setting of the shown drawing as it
  // was.
  EXPECT_FALSE(c_->Rysunek()->ShowTexts);
  const QImage png = qvariant_cast<QImage>(mime->imageData());
  EXPECT_EQ(png.size(), QSize(300, 150));
  const QByteArray wmf = mime->data(platform::PrivateMimeType("WMF"));
  // 22 bytes is the length of the placeable header, which has to be there before its words are
  // read.
  ASSERT_GE(wmf.size(), 22);
  auto word = [&](int at) {
    // Low byte first. The casts to unsigned char keep a byte such as 0xD7 from being widened as a
    // negative number.
    return static_cast<int>(static_cast<unsigned char>(wmf[at]) | (static_cast<unsigned char>(wmf[at + 1]) << 8));
  };
  EXPECT_EQ(word(0), 0xCDD7);  // placeable
  // 200 mm at 100 units per mm make 20000. The 2540 units per inch below state the same scale, as
  // an inch is 25.4 mm.
  EXPECT_EQ(word(10), 20000);  // right, in 0.01 mm
  EXPECT_EQ(word(12), 10000);  // bottom
  EXPECT_EQ(word(14), 2540);   // units per inch
}

}  // namespace
}  // namespace designmodule
