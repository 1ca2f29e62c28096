/*
 * Shows one drawing through an off-screen picture and turns mouse, wheel, key and focus events
 * into changes of view_, which holds the drawing and its mapping. The Qt events are passed on to
 * virtual methods, with mouse positions in client pixels; these run the host's hooks and change
 * the view. Such a change ends in Invalidate, which marks the buffer out of date, and the next
 * paintEvent renews it through BackBuffer, PaintBuffer and Paint. Feedback is drawn straight onto
 * the buffer with WithBufferDc and lasts until the next full paint. The copy methods draw the view
 * on devices of their own.
 */
#include "designmodule/kernel/ui/rysunek_control.h"

#include <QCursor>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <algorithm>

#include "framecalc/kernel/parametry2d.h"
#include "framecalc/kernel/ui/picture_clipboard.h"
#include "platform/core/wmf_writer.h"
#include "platform/qt/qt_dc.h"

namespace designmodule {
namespace {

// The frame around the client area, in pixels.
constexpr int kFrame = 1;

QColor QtColour(TColor colour) {
  const platform::Color c = framecalc::kernel::ColorRGB(colour);
  return QColor(platform::GetRValue(c), platform::GetGValue(c), platform::GetBValue(c));
}

platform::Point ToPoint(QPoint p) { return {p.x(), p.y()}; }

}  // namespace

TRysunekControl::TRysunekControl(QWidget* parent) : QWidget(parent) {
  resize(200, 200);
  // The control takes the focus itself on a click, after the host's
  // mouse-down hook, so that gaining it refits the view in that order.
  setFocusPolicy(Qt::TabFocus);
  // paintEvent covers the whole widget, frame included, so Qt need not erase it first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  // Qt holds back the resize event of a hidden widget until it is shown, so the view gets its
  // first client area here.
  view_.Client = ClientRect();
}

TRysunekControl::~TRysunekControl() = default;

platform::Rect TRysunekControl::ClientRect() const {
  // The frame takes a pixel on each side: a 200-pixel width leaves 198. A widget narrower than two
  // frames gives 0, not a negative size.
  return {0, 0, std::max(0, width() - 2 * kFrame), std::max(0, height() - 2 * kFrame)};
}

TPanSettings TRysunekControl::PanSettings() const {
  // Built anew from the public switches at each press and move, so a host may change them after
  // creating the control.
  TPanSettings s;
  s.PrzesuwanieZawartosci = PrzesuwanieZawartosci;
  s.PrzesuwanieZawartosciLMB = PrzesuwanieZawartosciLMB;
  s.PrzesuwanieZawartosciRMB = PrzesuwanieZawartosciRMB;
  s.PrzesuwanieZawartoscizCTRL = PrzesuwanieZawartoscizCTRL;
  return s;
}

void TRysunekControl::Invalidate() {
  dirty_ = true;
  update();
}

void TRysunekControl::SetRysunek(std::unique_ptr<TRysunek> drawing) {
  // The view gets the switch and the client area before the drawing, so that fitting the new
  // drawing uses current values.
  view_.AutoZoom = AutoZoom;
  view_.Client = ClientRect();
  view_.SetRysunek(std::move(drawing));
  Invalidate();
}

void TRysunekControl::ZoomIn() {
  if (!Rysunek()) return;
  view_.ZoomIn();
  Invalidate();
}

void TRysunekControl::ZoomOut() {
  if (!Rysunek()) return;
  view_.ZoomOut();
  Invalidate();
}

void TRysunekControl::ZoomToFit() {
  if (!Rysunek()) return;
  view_.ZoomToFit();
  Invalidate();
}

void TRysunekControl::ZoomWindow() {
  zoomArmed_ = true;
  setCursor(Qt::CrossCursor);
}

// --- painting ---

void TRysunekControl::Paint(platform::Dc& dc) {
  view_.Paint(dc);
  if (OnPaint) {
    // The canvas points at the painted device only while the hook runs. The former pointer is put
    // back because dc ends with PaintBuffer.
    platform::Dc* const before = view_.RysCanvas.Dc;
    view_.RysCanvas.Dc = &dc;
    OnPaint(*this);
    view_.RysCanvas.Dc = before;
  }
}

void TRysunekControl::PaintBuffer() {
  const platform::Rect c = ClientRect();
  const QSize size(std::max<int>(1, static_cast<int>(c.Width())), std::max<int>(1, static_cast<int>(c.Height())));
  if (buffer_.size() != size) buffer_ = QImage(size, QImage::Format_RGB32);
  // The control's colour: the window colour of its palette, which follows
  // the system's colours.
  buffer_.fill(palette().color(QPalette::Base));
  {
    platform::QtDc dc(buffer_);
    Paint(dc);
    // A zoom window being dragged stays over the new picture.
    if (zoomDragging_) dc.DrawFocusRect(zoomRect_.Normalized());
  }
  dirty_ = false;
}

const QImage& TRysunekControl::BackBuffer() {
  if (dirty_ || buffer_.isNull()) PaintBuffer();
  return buffer_;
}

void TRysunekControl::WithBufferDc(const std::function<void(platform::Dc&)>& draw) {
  // An out-of-date buffer is painted first; otherwise the next full paint would wipe out the
  // feedback drawn here.
  BackBuffer();
  {
    platform::QtDc dc(buffer_);
    draw(dc);
  }
  update();
}

void TRysunekControl::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), palette().window());
  p.drawImage(kFrame, kFrame, BackBuffer());
  // The frame: black while focused, the button face otherwise.
  p.setPen(QPen(focused_ ? QColor(Qt::black) : QtColour(framecalc::kernel::clBtnFace), 1));
  p.setBrush(Qt::NoBrush);
  // Qt draws an outline with a one-pixel pen one pixel larger than the given size, so width() - 1
  // puts the right edge of a 200-pixel control in column 199, its last.
  p.drawRect(0, 0, width() - 1, height() - 1);
}

void TRysunekControl::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  view_.Resize(ClientRect());
  Invalidate();
}

// --- mouse ---

void TRysunekControl::mousePressEvent(QMouseEvent* event) {
  MouseDown(event->button(), event->modifiers(), event->position().toPoint() - QPoint(kFrame, kFrame));
}

void TRysunekControl::mouseMoveEvent(QMouseEvent* event) {
  MouseMove(event->buttons(), event->modifiers(), event->position().toPoint() - QPoint(kFrame, kFrame));
}

void TRysunekControl::mouseReleaseEvent(QMouseEvent* event) {
  MouseUp(event->button(), event->modifiers(), event->position().toPoint() - QPoint(kFrame, kFrame));
}

void TRysunekControl::MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers mods, QPoint pos) {
  if (OnMouseDown) OnMouseDown(button, mods, pos);
  // With an active window setFocus leads to focusInEvent and DoEnter, which sets focused_. The
  // later focusInEvent of an inactive window then finds focused_ set and does not refit the view a
  // second time.
  if (!focused_ && isVisible()) {
    setFocus(Qt::MouseFocusReason);
    // A window not yet active takes the focus later; the control counts
    // as entered now, as the click asks.
    if (!focused_) DoEnter();
  }
  // An armed zoom window takes this press, so the same press does not start panning.
  if (zoomArmed_) {
    zoomDragging_ = true;
    zoomArmed_ = false;
    zoomRect_ = {pos.x(), pos.y(), pos.x(), pos.y()};
    WithBufferDc([&](platform::Dc& dc) { dc.DrawFocusRect(zoomRect_); });
  } else {
    const TMouseButton b = button == Qt::LeftButton    ? TMouseButton::Left
                           : button == Qt::RightButton ? TMouseButton::Right
                                                       : TMouseButton::Middle;
    if (StartsPanning(PanSettings(), b, mods & Qt::ShiftModifier, mods & Qt::ControlModifier)) {
      panning_ = true;
      panAnchor_ = pos;
    }
  }
  // A right button set up for panning opens no menu. The frame is added back because pos is a
  // client position and mapToGlobal expects a widget one.
  if (button == Qt::RightButton && !PrzesuwanieZawartosciRMB)
    ShowPopup(mapToGlobal(pos + QPoint(kFrame, kFrame)));
}

void TRysunekControl::MouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers mods, QPoint pos) {
  if (OnMouseMove) OnMouseMove(buttons, mods, pos);
  if (zoomDragging_) {
    // Drawing the same focus rectangle twice removes it, so the old one is drawn again before the
    // corner moves. The rectangle must therefore be on the buffer between moves, which is why
    // PaintBuffer draws it again during a drag.
    WithBufferDc([&](platform::Dc& dc) {
      dc.DrawFocusRect(zoomRect_.Normalized());
      zoomRect_.right = pos.x();
      zoomRect_.bottom = pos.y();
      dc.DrawFocusRect(zoomRect_.Normalized());
    });
    return;
  }
  if (panning_ && Rysunek() &&
      PansOnMove(PanSettings(), buttons & Qt::LeftButton, buttons & Qt::RightButton)) {
    view_.Pan(pos.x() - panAnchor_.x(), pos.y() - panAnchor_.y());
    // The anchor follows the mouse, so each Pan gets only the last step: moves from 10 to 15 to 18
    // pan by 5, then by 3.
    panAnchor_ = pos;
    Invalidate();
  }
}

void TRysunekControl::MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers mods, QPoint pos) {
  if (OnMouseUp) OnMouseUp(button, mods, pos);
  if (zoomDragging_) {
    // Cleared before the repaint, so that PaintBuffer no longer draws the rectangle over the
    // zoomed picture.
    zoomDragging_ = false;
    view_.ZoomToWindow(zoomRect_);
    Invalidate();
    unsetCursor();
  }
  panning_ = false;
}

void TRysunekControl::wheelEvent(QWheelEvent* event) {
  // A wheel event that is not taken is ignored, which lets Qt offer it to the parent widget.
  if (DoMouseWheel(event->angleDelta().y(), event->position().toPoint() - QPoint(kFrame, kFrame))) event->accept();
  else event->ignore();
}

bool TRysunekControl::DoMouseWheel(int wheelDelta, QPoint pos) {
  if (!isVisible()) return false;
  if (!view_.Wheel(wheelDelta, ToPoint(pos), OdwrotneDzialanieKolka)) return false;
  Invalidate();
  return true;
}

void TRysunekControl::ShowPopup(QPoint globalPos) {
  if (popup_) popup_->popup(globalPos);
}

// --- keys and focus ---

void TRysunekControl::keyPressEvent(QKeyEvent* event) {
  KeyDown(event->key(), event->modifiers());
  if (!event->text().isEmpty()) KeyPress(event->text());
}

void TRysunekControl::KeyDown(int key, Qt::KeyboardModifiers mods) {
  if (key == Qt::Key_Menu) {
    ShowPopup(QCursor::pos());
  } else if (key == Qt::Key_F9) {
    if (mods & Qt::ControlModifier) {
      ZoomToFit();
    } else if (zoomArmed_) {
      zoomArmed_ = false;
      unsetCursor();
    } else {
      ZoomWindow();
    }
  }
  // Unlike the mouse hooks, this one runs after the control's own handling, so the host sees the
  // zoom state as the key left it.
  if (OnKeyDown) OnKeyDown(key, mods);
}

void TRysunekControl::KeyPress(const QString& text) {
  // Compared by text rather than key code, so the main keys and the numeric pad both work.
  if (text == QStringLiteral("+")) ZoomIn();
  else if (text == QStringLiteral("-")) ZoomOut();
}

void TRysunekControl::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  if (!focused_) DoEnter();
}

void TRysunekControl::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  // New system colours (they reach the control as a palette change): the
  // picture is painted again on the control's new colour.
  if (event->type() == QEvent::PaletteChange || event->type() == QEvent::ApplicationPaletteChange) Invalidate();
}

void TRysunekControl::focusOutEvent(QFocusEvent* event) {
  QWidget::focusOutEvent(event);
  if (focused_) DoExit();
}

void TRysunekControl::DoEnter() {
  focused_ = true;
  // Needed for the black frame even without a drawing, since ZoomToFit then returns before it
  // repaints anything.
  update();
  ZoomToFit();
}

void TRysunekControl::DoExit() {
  focused_ = false;
  update();
}

// --- copy ---

QByteArray TRysunekControl::CopySvg() {
  if (!Rysunek()) return {};
  const platform::Rect c = ClientRect();
  const platform::Size size = CopyPhysicalSize(Rysunek()->Box);
  QImage scratch(1, 1, QImage::Format_RGB32);
  platform::QtDc reference(scratch);
  // The client area starts at 0, so right and bottom are its width and height. The picture is
  // drawn in these pixels, while size gives its physical measure.
  return framecalc::kernel::SvgPicture(QSize(static_cast<int>(c.right), static_cast<int>(c.bottom)), size.cx,
                                       size.cy, windowTitle(), QtColour(framecalc::kernel::clWindow),
                                       [&](platform::Dc& dc) { view_.DrawCopy(dc, reference); });
}

QImage TRysunekControl::CopyPng() {
  if (!Rysunek()) return {};
  const platform::Rect c = ClientRect();
  QImage image(std::max(1, c.right), std::max(1, c.bottom), QImage::Format_RGB32);
  image.fill(QtColour(framecalc::kernel::clWindow));
  platform::QtDc dc(image);
  view_.DrawCopy(dc, dc);
  return image;
}

std::string TRysunekControl::CopyMetafile() {
  if (!Rysunek()) return {};
  const platform::Rect c = ClientRect();
  QImage scratch(1, 1, QImage::Format_RGB32);
  platform::QtDc reference(scratch);
  platform::WmfWriter wmf(platform::QtTextMeasuring());
  wmf.SetWindowOrg(0, 0);
  // The window extent is the client size, so the records keep client pixels; the frame's bounds
  // and units per inch in the placeable header set the printed size.
  wmf.SetWindowExt(c.right, c.bottom);
  view_.DrawCopy(wmf, reference);
  const TMetafileFrame frame = CopyMetafileFrame(CopyPhysicalSize(Rysunek()->Box));
  return wmf.PlaceableBytes(frame.Bounds, frame.UnitsPerInch);
}

void TRysunekControl::CopyToClipboard() {
  if (!Rysunek()) return;
  framecalc::kernel::PutPictureOnClipboard(CopySvg(), CopyPng(), CopyMetafile());
}

void DrawCornerCaption(TRysunekControl& control, const std::string& text) {
  platform::Dc* dc = control.GetRysCanvas().Dc;
  // Outside a paint the canvas may have no device, and then nothing is written.
  if (dc == nullptr) return;
  dc->SaveDC();
  platform::Font font;
  font.face = "Arial";
  // A negative height means the character height without internal leading: 8 points at 96 dots an
  // inch are 8 * 96 / 72 = 10.7, rounded to 11 pixels.
  font.height = -11;
  dc->SelectFont(font);
  dc->SetTextColor(platform::RGB(128, 128, 128));
  dc->SetBkMode(platform::BkMode::Transparent);
  dc->SetTextAlign(platform::kTaLeft | platform::kTaTop);
  dc->TextOut({2, 2}, text);
  dc->RestoreDC();
}

}  // namespace designmodule
