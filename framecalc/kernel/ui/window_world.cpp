/*
 * Implements the drawing windows: each keeps a requested world box, derives the shown box and the
 * pixel scales from it, and paints the model into a back buffer that paint events only copy to the
 * screen. Input events go to the virtual mouse and key handlers, which change the request or the
 * zoom mode and then call Invalidate; the next RepaintNow runs PaintWindow once for all such
 * changes. Scales exist only after CreateWnd has set HandleReady, so the first resize or show
 * triggers creation. The windows share one set of cursors and one palette pointer through
 * DrawingWindows.
 */
#include "framecalc/kernel/ui/window_world.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QWheelEvent>
#include <cmath>

#include "framecalc/kernel/parametry2d.h"
#include "framecalc/kernel/ui/picture_clipboard.h"
#include "framecalc/kernel/ui/toolbox.h"
#include "framecalc/kernel/world_mapping.h"
#include "platform/core/resources.h"
#include "platform/qt/embedded_resources.h"
#include "platform/qt/qt_dc.h"

namespace framecalc::kernel {

DrawingWindowGlobals& DrawingWindows() {
  static DrawingWindowGlobals globals;
  return globals;
}

// Needs a running QGuiApplication, since it builds cursors. Zoom windows copy ArrowCursor when
// they are constructed but look up ZoomCursor at each use, so an arrow loaded later does not reach
// a window that already exists.
void LoadDrawingCursors() {
  DrawingWindowGlobals& g = DrawingWindows();
  g.ArrowCursor = QCursor(Qt::ArrowCursor);
  g.HandCursor = QCursor(Qt::PointingHandCursor);
  g.CrossCursor = platform::LoadResourceCursor("Cross_Cursor");
  g.ZoomCursor = platform::LoadResourceCursor("Zoom_Cursor");
  g.StCursor = platform::LoadResourceCursor("St_Cursor");
  g.NumCursor = platform::LoadResourceCursor("Num_Cursor");
}

void SetPaletteToolState(int command, bool down) {
  if (TToolbox* palette = DrawingWindows().ToolPalette) palette->SetToolState(command, down);
}

QColor ToQColor(platform::Color c) { return QColor(platform::GetRValue(c), platform::GetGValue(c), platform::GetBValue(c)); }

// ---------------------------------------------------------------- TWindowWorld

FeedbackDc::FeedbackDc(QImage& image, QWidget* window) : dc_(std::make_unique<platform::QtDc>(image)), window_(window) {}

// The device on the image is given up first, then a repaint is scheduled. The guarded window
// pointer is null when the widget has died in the meantime or the object was default-constructed.
FeedbackDc::~FeedbackDc() {
  dc_.reset();
  if (window_) window_->update();
}

TWindowWorld::TWindowWorld(QWidget* parent, const std::string& caption) : WithWindowMessages(parent) {
  setWindowTitle(QString::fromStdString(caption));
  // Promises Qt that paintEvent covers every pixel, which is why that method fills the area even
  // when there is no buffer.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::StrongFocus);
  // Move events must arrive with no button held, because the zoom band follows the pointer between
  // two separate clicks.
  setMouseTracking(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, ToQColor(ColorRGB(Parametry2D().KolorTla)));
  pal.setColor(QPalette::WindowText, ToQColor(ColorRGB(Parametry2D().KolorTekst)));
  setPalette(pal);
}

TWindowWorld::~TWindowWorld() = default;

// Returns false and leaves all state untouched when the request is refused. Otherwise the request
// is stored even before the window exists, and the fit then replaces the shown box and the scales.
// Req* keeps what was asked for, so a later resize fits the original request again and not the
// result of an earlier fit.
bool TWindowWorld::SetWorldWindow(double left, double right, double top, double bottom, double margin) {
  const auto req = RequestWorldWindow(left, right, top, bottom, margin, {MaxSpan, MinSpan});
  if (!req) return false;
  ReqLeft = WorldLeft = req->Left;
  ReqRight = WorldRight = req->Right;
  ReqTop = WorldTop = req->Top;
  ReqBottom = WorldBottom = req->Bottom;
  if (!HandleReady) return true;
  // A client without height or width keeps its scales (and draws nothing).
  if (height() < 1 || width() < 1) return true;
  PixelAspect = 1.0;
  const WorldFit fit = FitToClient(*req, width(), height());
  WorldLeft = fit.Shown.Left;
  WorldRight = fit.Shown.Right;
  WorldTop = fit.Shown.Top;
  WorldBottom = fit.Shown.Bottom;
  ScaleX = fit.ScaleX;
  ScaleY = fit.ScaleY;
  return true;
}

// Differs from SetWorldWindow in that the shown box stays exactly the requested one; only the two
// scales come from the fit.
bool TWindowWorld::SetWorldWindowFree(double left, double right, double top, double bottom, double margin) {
  const auto req = RequestWorldWindow(left, right, top, bottom, margin, {MaxSpan, MinSpan});
  if (!req) return false;
  ReqLeft = WorldLeft = req->Left;
  ReqRight = WorldRight = req->Right;
  ReqTop = WorldTop = req->Top;
  ReqBottom = WorldBottom = req->Bottom;
  if (!HandleReady || height() < 1 || width() < 1) return true;
  PixelAspect = 1.0;
  const WorldFit fit = FitToClientFree(*req, width(), height());
  ScaleX = fit.ScaleX;
  ScaleY = fit.ScaleY;
  return true;
}

platform::Dc& TWindowWorld::PrepareDC(platform::Dc& dc) {
  return SetWorldMapping(dc, WorldLeft, ScaleX, WorldTop, ScaleY, Zoom * SizeFactor);
}

platform::Dc& TWindowWorld::PrepareDCKeepMode(platform::Dc& dc) {
  return SetWorldScale(dc, WorldLeft, ScaleX, WorldTop, ScaleY, Zoom * SizeFactor);
}

void TWindowWorld::PaintWindow(platform::Dc& /*dc*/) {}

void TWindowWorld::Invalidate() {
  dirty_ = true;
  update();
}

void TWindowWorld::RepaintNow() {
  // A size mismatch counts as out of date too, so a resized window never shows a buffer of the old
  // size.
  if (!dirty_ && buffer_.size() == size()) return;
  // Cleared before painting, so an Invalidate made from inside PaintWindow stays in force for the
  // next paint.
  dirty_ = false;
  if (width() < 1 || height() < 1) {
    buffer_ = QImage();
    return;
  }
  if (buffer_.size() != size()) buffer_ = QImage(size(), QImage::Format_RGB32);
  buffer_.fill(ToQColor(ColorRGB(Parametry2D().KolorTla)));
  ++fullPaints_;
  platform::QtDc dc(buffer_);
  PaintWindow(dc);
}

const QImage& TWindowWorld::BackBuffer() {
  RepaintNow();
  return buffer_;
}

FeedbackDc TWindowWorld::WindowDc() {
  // Feedback must land on an up-to-date picture. Drawn on a stale buffer, it would be wiped by the
  // next full paint, and the second XOR meant to erase it would draw it instead.
  RepaintNow();
  if (buffer_.isNull()) return FeedbackDc();
  return FeedbackDc(buffer_, this);
}

void TWindowWorld::EnsureCreated() {
  if (created_) return;
  // Set before the virtual call, so a resize or show arising during creation does not start it
  // again. CreateWnd cannot run from the constructor, where overrides of derived classes are not
  // yet reachable.
  created_ = true;
  CreateWnd();
}

void TWindowWorld::CreateWnd() {
  // Must come before SetWorldWindow, which otherwise stores the box without computing scales. Top
  // is 10 and bottom -10 because world y points upwards.
  HandleReady = true;
  SetWorldWindow(-10, 10, 10, -10, 0);
}

void TWindowWorld::paintEvent(QPaintEvent* /*event*/) {
  RepaintNow();
  QPainter painter(this);
  if (buffer_.isNull()) {
    painter.fillRect(rect(), ToQColor(ColorRGB(Parametry2D().KolorTla)));
    return;
  }
  painter.drawImage(0, 0, buffer_);
}

void TWindowWorld::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  EnsureCreated();
  // Fits the stored request, not the shown box, to the new size. The call is virtual, so a derived
  // window's own fitting rule applies here as well.
  SetWorldWindow(ReqLeft, ReqRight, ReqTop, ReqBottom, 0);
  Invalidate();
}

void TWindowWorld::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  EnsureCreated();
  // SetupWindow runs at the first show only, after creation; hiding and showing the window again
  // does not repeat it.
  if (!shown_) {
    shown_ = true;
    SetupWindow();
  }
}

void TWindowWorld::closeEvent(QCloseEvent* event) {
  // The window releases itself.
  setAttribute(Qt::WA_DeleteOnClose);
  QWidget::closeEvent(event);
}

// ------------------------------------------------------------ TWindowWorldZoom

TWindowWorldZoom::TWindowWorldZoom(QWidget* parent, const std::string& caption) : TWindowWorld(parent, caption) {
  NormalCursor = DrawingWindows().ArrowCursor.value_or(QCursor(Qt::ArrowCursor));
  setCursor(NormalCursor);
  auto& h = MessageHandlers();
  h.On(platform::CommandMessage(kCmCopyPicture), [this](std::intptr_t, std::intptr_t) { CmCopyPicture(); });
  h.On(platform::CommandMessage(kCmZoomWindow), [this](std::intptr_t, std::intptr_t) { CmZoomWindow(); });
  h.On(platform::CommandMessage(kCmZoomOut), [this](std::intptr_t, std::intptr_t) { CmZoomOut(); });
  // ZoomFit is virtual, so the command reaches the version of the derived window.
  h.On(platform::CommandMessage(kCmZoomFit), [this](std::intptr_t, std::intptr_t) { ZoomFit(); });
  h.On(platform::CommandMessage(kCmZoomIn), [this](std::intptr_t, std::intptr_t) { CmZoomIn(); });
}

TWindowWorldZoom::~TWindowWorldZoom() { delete menu_; }

void TWindowWorldZoom::CreateWnd() {
  TWindowWorld::CreateWnd();
  // An InheritedZoom of exactly 1.0 means nothing was handed over, and the window fits its own
  // picture. The Inherited fields must therefore be filled in before creation, that is, before the
  // first show or resize.
  if (InheritedZoom != 1.0) {
    SetWorldWindow(InheritedLeft, InheritedRight, InheritedTop, InheritedBottom, 0);
    Zoom = InheritedZoom;
  } else {
    ZoomFit();
  }
}

void TWindowWorldZoom::ZoomFit() {
  Zoom = 1.0;
  Invalidate();
}

void TWindowWorldZoom::PaintWindow(platform::Dc& dc) {
  TWindowWorld::PaintWindow(dc);
  PrepareDC(dc);
  // The band belongs to the full picture while the second corner is open. After a repaint in
  // mid-pick it is in the buffer again, so the next DrawZoomBand erases it as expected.
  if (ZoomWindowMode && !FirstCornerPending) dc.DrawFocusRect(ZoomRect.Normalized());
}

void TWindowWorldZoom::Command(int command) { platform::SendWindowMessage(this, platform::CommandMessage(command)); }

std::optional<std::intptr_t> TWindowWorldZoom::HandleWindowMessage(int message, std::intptr_t wParam,
                                                                   std::intptr_t lParam) {
  // Characters sent as window messages end here and count as handled; keyPressEvent reaches the
  // same CharMessage directly.
  if (message == platform::kWmChar) {
    CharMessage(wParam, lParam);
    return 0;
  }
  return TWindowWorld::HandleWindowMessage(message, wParam, lParam);
}

void TWindowWorldZoom::CmCopyPicture() { PutPictureOnClipboard(PictureSvg(), PicturePng()); }

// Returns a deep copy, so later feedback on the buffer cannot alter the picture handed out.
QImage TWindowWorldZoom::PicturePng() { return BackBuffer().copy(); }

QByteArray TWindowWorldZoom::PictureSvg() {
  const int w = std::max(1, width());
  const int h = std::max(1, height());
  // The physical size in 0.01 mm, so that one world unit becomes a millimetre.
  const long long hmmY = std::llround(100 * std::abs(ClientToWorldY(0) - ClientToWorldY(h)));
  const long long hmmX = std::llround(100 * std::abs(ClientToWorldX(w) - ClientToWorldX(0)));
  return SvgPicture(QSize(w, h), hmmX, hmmY, windowTitle(), ToQColor(ColorRGB(Parametry2D().KolorTla)),
                    [this](platform::Dc& dc) { PaintWindow(dc); });
}

void TWindowWorldZoom::DrawZoomBand() {
  if (auto dc = WindowDc()) dc->DrawFocusRect(ZoomRect.Normalized());
}

// Used both for a finished pick and for a cancelled one. On cancelling, the band may still be in
// the buffer, and the full repaint removes it.
void TWindowWorldZoom::EndZoomWindowMode() {
  ZoomWindowMode = false;
  FirstCornerPending = true;
  setCursor(NormalCursor);
  SetPaletteToolState(kCmZoomWindow, false);
  Invalidate();
}

void TWindowWorldZoom::CmZoomWindow() {
  // The command works as a switch: given again during a pick, it cancels the pick.
  if (ZoomWindowMode) {
    EndZoomWindowMode();
    return;
  }
  ZoomWindowMode = true;
  FirstCornerPending = true;
  setCursor(DrawingWindows().ZoomCursor.value_or(QCursor(Qt::CrossCursor)));
  SetPaletteToolState(kCmZoomWindow, true);
}

void TWindowWorldZoom::CmZoomOut() {
  const double oldZoom = Zoom;
  Zoom = Zoom / 2;
  const WorldBox b = ZoomOutBox(Shown());
  // Zoom only scales text, so it must change together with the box. When the span limits refuse
  // the box, the old value is put back and both stay in step.
  if (!SetWorldWindow(b.Left, b.Right, b.Top, b.Bottom, 0)) Zoom = oldZoom;
  Invalidate();
}

void TWindowWorldZoom::CmZoomIn() {
  // PopupZoomMenu's callers store the point in screen coordinates, while the zoom box needs client
  // pixels.
  MenuPoint = mapFromGlobal(MenuPoint);
  const double oldZoom = Zoom;
  Zoom = Zoom * 2;
  const WorldBox b = ZoomInBox(Shown(), ScaleX, ScaleY, MenuPoint.x(), MenuPoint.y());
  if (!SetWorldWindow(b.Left, b.Right, b.Top, b.Bottom, 0)) Zoom = oldZoom;
  Invalidate();
}

void TWindowWorldZoom::WheelZoom(int delta, QPoint clientPos) {
  const Parametry2DModel& o = Parametry2D();
  const double d = WheelZoomDelta(delta, o.OdwrotneDzialanieKolka.Checked());
  double cx = (WorldLeft + WorldRight) / 2;
  double cy = (WorldTop + WorldBottom) / 2;
  if (o.PowiekszanieZalezneOdPolozenia.Checked()) {
    cx = ClientToWorldX(clientPos.x());
    cy = ClientToWorldY(clientPos.y());
    // The point can lie outside the client area, since the keyboard zoom passes the pointer
    // position wherever it is on the screen.
    ClampIntoBox(Shown(), cx, cy);
  }
  const QScreen* screen = QGuiApplication::primaryScreen();
  const int workHeight = screen ? std::max(1, screen->availableGeometry().height()) : 768;
  // With a delta of 50 and a work area 1000 pixels high, the factor is 1.05.
  const double f = 1 + d / workHeight;
  const double oldScale = ScaleX;
  const WorldBox b = WheelZoomBox(Shown(), cx, cy, f);
  // Zoom follows the scale actually reached, not the factor asked for: if ScaleX goes from 40 to
  // 44, a Zoom of 1.0 becomes 1.1. A refused box leaves Zoom alone.
  if (SetWorldWindow(b.Left, b.Right, b.Top, b.Bottom, 0)) Zoom = Zoom * (ScaleX / oldScale);
  Invalidate();
}

void TWindowWorldZoom::PopupZoomMenu(QPoint screenPos) {
  delete menu_;
  menu_ = new QMenu(this);
  const platform::MenuTemplate* tpl = platform::ResourceSet::Program().Menu("MENU_ZOOM");
  if (tpl != nullptr && !tpl->Items.empty()) {
    // The entries shown are the children of the template's first top-level item; without a
    // template the menu stays empty.
    for (const platform::MenuItem& item : tpl->Items.front().Items) {
      if (item.Separator) {
        menu_->addSeparator();
        continue;
      }
      QAction* action = menu_->addAction(QString::fromStdString(item.Text));
      const int command = static_cast<int>(item.Id);
      connect(action, &QAction::triggered, this, [this, command] { Command(command); });
    }
  }
  menu_->popup(screenPos);
}

void TWindowWorldZoom::LButtonDown(QPoint pos, Qt::KeyboardModifiers mods) {
  setFocus(Qt::MouseFocusReason);
  const Parametry2DModel& o = Parametry2D();
  if (!ZoomWindowMode) {
    LastMouseX = pos.x();
    LastMouseY = pos.y();
    // Shift always blocks panning. With the CTRL option checked, Ctrl must be held; without it, a
    // plain press is enough. The press only arms the pan, and MouseMove carries it out.
    PanArmed = o.PrzesuwanieZawartosciLMB.Checked() && !(mods & Qt::ShiftModifier) &&
               ((mods & Qt::ControlModifier) || !o.PrzesuwanieZawartosciCTRL.Checked());
    return;
  }
  if (FirstCornerPending) {
    // The first click sets an empty rectangle at the pointer; nothing is drawn until the mouse
    // moves.
    ZoomRect = {pos.x(), pos.y(), pos.x(), pos.y()};
  } else {
    // Takes the band out of the buffer before the mapping changes.
    DrawZoomBand();
    const platform::Rect r = ZoomRect.Normalized();
    const double oldScale = ScaleX;
    // All four corners are converted before the call changes the mapping. With WorldLeft -10 and
    // ScaleX 20, a left edge at pixel 100 becomes world x -5. The mode ends even if the box is
    // refused.
    if (SetWorldWindow(ClientToWorldX(r.left), ClientToWorldX(r.right), ClientToWorldY(r.top),
                       ClientToWorldY(r.bottom), 0))
      Zoom = Zoom * ScaleX / oldScale;
    FirstCornerPending = !FirstCornerPending;
    EndZoomWindowMode();
    return;
  }
  FirstCornerPending = !FirstCornerPending;
}

void TWindowWorldZoom::LButtonUp(QPoint /*pos*/, Qt::KeyboardModifiers /*mods*/) {
  Panned = false;
  PanArmed = false;
}

void TWindowWorldZoom::RButtonDown(QPoint pos, Qt::KeyboardModifiers mods) {
  setFocus(Qt::MouseFocusReason);
  const Parametry2DModel& o = Parametry2D();
  // With this option checked the right button pans and no longer opens the menu, which the Menu
  // key still does.
  if (o.PrzesuwanieZawartosciRMB.Checked()) {
    LastMouseX = pos.x();
    LastMouseY = pos.y();
    PanArmed = !(mods & Qt::ShiftModifier) && ((mods & Qt::ControlModifier) || !o.PrzesuwanieZawartosciCTRL.Checked());
    return;
  }
  MenuPoint = mapToGlobal(pos);
  PopupZoomMenu(MenuPoint);
}

void TWindowWorldZoom::RButtonUp(QPoint /*pos*/, Qt::KeyboardModifiers /*mods*/) {
  Panned = false;
  PanArmed = false;
}

void TWindowWorldZoom::MouseMove(QPoint pos, Qt::MouseButtons buttons, Qt::KeyboardModifiers /*mods*/) {
  if (ZoomWindowMode) {
    setCursor(DrawingWindows().ZoomCursor.value_or(QCursor(Qt::CrossCursor)));
    if (FirstCornerPending) return;
    // Erases the band at its old place; the second call below draws it at the new one. ZoomRect
    // must not change before this first call.
    DrawZoomBand();
    QPoint p = pos;
    // The second corner may not pass left of or above the first, and the pointer itself is moved
    // back. With the first corner at (100, 80), a pointer at (90, 120) is put at (100, 120).
    if (p.x() < ZoomRect.left || p.y() < ZoomRect.top) {
      p = QPoint(std::max(p.x(), ZoomRect.left), std::max(p.y(), ZoomRect.top));
      QCursor::setPos(mapToGlobal(p));
    }
    ZoomRect.right = p.x();
    ZoomRect.bottom = p.y();
    DrawZoomBand();
    return;
  }
  setCursor(NormalCursor);
  const Parametry2DModel& o = Parametry2D();
  if (PanArmed && (((buttons & Qt::LeftButton) && o.PrzesuwanieZawartosciLMB.Checked()) ||
                   ((buttons & Qt::RightButton) && o.PrzesuwanieZawartosciRMB.Checked()))) {
    const int dx = pos.x() - LastMouseX;
    const int dy = pos.y() - LastMouseY;
    // The picture follows the pointer: at ScaleX 20, a drag of 40 pixels to the right lowers both
    // x limits by 2 units. The sign differs for y because client y grows downwards. Shifting the
    // request keeps adjustments made by the fit from piling up during a drag.
    SetWorldWindow(ReqLeft - dx / ScaleX, ReqRight - dx / ScaleX, ReqTop + dy / ScaleY, ReqBottom + dy / ScaleY, 0);
    LastMouseX = pos.x();
    LastMouseY = pos.y();
    Invalidate();
    Panned = true;
  }
}

// The keys listed count as taken even when they do nothing, such as Home without Ctrl, so
// keyPressEvent does not pass them on.
bool TWindowWorldZoom::KeyDown(int key, Qt::KeyboardModifiers mods) {
  const bool ctrl = mods & Qt::ControlModifier;
  const bool shift = mods & Qt::ShiftModifier;
  auto* mdi = qobject_cast<QMdiSubWindow*>(parentWidget());
  switch (key) {
    case Qt::Key_Escape:
      if (ZoomWindowMode) EndZoomWindowMode();
      return true;
    case Qt::Key_End:
    case Qt::Key_Home:
      if (ctrl) WheelZoom(key == Qt::Key_End ? 50 : -50, mapFromGlobal(QCursor::pos()));
      return true;
    case Qt::Key_Menu:
      MenuPoint = QCursor::pos();
      PopupZoomMenu(MenuPoint);
      return true;
    case Qt::Key_F4:
      if (ctrl && mdi) mdi->close();
      return true;
    case Qt::Key_F5:
      // Toggles between maximized and normal, and only for the active window of an MDI area.
      if (mdi && mdi->mdiArea() && mdi->mdiArea()->activeSubWindow() == mdi) {
        if (mdi->isMaximized()) mdi->showNormal();
        else mdi->showMaximized();
      }
      return true;
    case Qt::Key_F9:
      // Ctrl is tested first, so Ctrl+Shift+F9 fits the picture and does not zoom out.
      if (ctrl) ZoomFit();
      else if (shift) Command(kCmZoomOut);
      else Command(kCmZoomWindow);
      return true;
    default:
      return false;
  }
}

void TWindowWorldZoom::CharMessage(std::intptr_t /*ch*/, std::intptr_t /*keyData*/) {}

void TWindowWorldZoom::mousePressEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  if (event->button() == Qt::LeftButton) LButtonDown(p, event->modifiers());
  else if (event->button() == Qt::RightButton) RButtonDown(p, event->modifiers());
}

void TWindowWorldZoom::mouseReleaseEvent(QMouseEvent* event) {
  const QPoint p = event->position().toPoint();
  if (event->button() == Qt::LeftButton) LButtonUp(p, event->modifiers());
  else if (event->button() == Qt::RightButton) RButtonUp(p, event->modifiers());
}

void TWindowWorldZoom::mouseMoveEvent(QMouseEvent* event) {
  MouseMove(event->position().toPoint(), event->buttons(), event->modifiers());
}

void TWindowWorldZoom::wheelEvent(QWheelEvent* event) {
  WheelZoom(event->angleDelta().y(), event->position().toPoint());
  event->accept();
}

void TWindowWorldZoom::keyPressEvent(QKeyEvent* event) {
  if (KeyDown(event->key(), event->modifiers())) return;
  const QString text = event->text();
  // Control characters below the space are not treated as typed text and go to the base class.
  if (!text.isEmpty() && text.at(0).unicode() >= 32) {
    CharMessage(text.at(0).unicode(), 0);
    return;
  }
  QWidget::keyPressEvent(event);
}

// When this returns false, QWidget delivers the Tab key to keyPressEvent instead of moving the
// focus.
bool TWindowWorldZoom::focusNextPrevChild(bool next) {
  // Tab and the arrows belong to the window, except while a zoom window is picked.
  if (!ZoomWindowMode) return false;
  return QWidget::focusNextPrevChild(next);
}

}  // namespace framecalc::kernel
