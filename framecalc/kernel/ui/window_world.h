#pragma once
// Drawing windows in world coordinates (y upwards): TWindowWorld maps a
// world rectangle onto its client area keeping the aspect ratio;
// TWindowWorldZoom adds zooming, panning, the zoom menu "MENU_ZOOM" and the
// picture on the clipboard. Both paint through platform::Dc into a back
// buffer; feedback (rubber bands, cursors, highlights) is drawn into that
// buffer with the XOR and NOT raster modes, so drawing it twice restores
// the picture, and only the buffer is shown again, never the whole model.
//
// Commands reach a window as the message command + 3024 (Command(n) sends
// one); derived windows put their own handlers into MessageHandlers().
#include <QByteArray>
#include <QCursor>
#include <QImage>
#include <QPoint>
#include <QPointer>
#include <QWidget>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "framecalc/kernel/ui/world_window_rules.h"
#include "platform/core/dc.h"
#include "platform/qt/qt_dc.h"
#include "platform/qt/window_messages.h"

#include <QMenu>

namespace framecalc::kernel {

class TToolbox;

// The drawing-window layer's globals (set by the main window when it is created).
struct DrawingWindowGlobals {
  TToolbox* ToolPalette = nullptr;
  std::optional<QCursor> ArrowCursor, CrossCursor, ZoomCursor, StCursor, NumCursor, HandCursor;
  std::int32_t StatusPanelHeight = 0;
};
DrawingWindowGlobals& DrawingWindows();
// Loads the six cursors ("Cross_Cursor", "Zoom_Cursor", "St_Cursor",
// "Num_Cursor" from the resources, the system arrow and hand).
void LoadDrawingCursors();
// Sets a tool's pressed state when there is a palette.
void SetPaletteToolState(int command, bool down);

// Commands of the zoom windows.
inline constexpr int kCmCopyPicture = 1100;
inline constexpr int kCmZoomWindow = 1110;
inline constexpr int kCmZoomOut = 1120;
inline constexpr int kCmZoomFit = 1130;
inline constexpr int kCmZoomIn = 1140;

// A device on a window's back buffer for feedback: the window shows the
// buffer again when it goes. False when the window has no pixels.
class FeedbackDc {
 public:
  FeedbackDc() = default;
  FeedbackDc(QImage& image, QWidget* window);
  FeedbackDc(FeedbackDc&&) noexcept = default;
  FeedbackDc& operator=(FeedbackDc&&) noexcept = default;
  ~FeedbackDc();
  explicit operator bool() const { return dc_ != nullptr; }
  platform::Dc& operator*() { return *dc_; }
  platform::Dc* operator->() { return dc_.get(); }

 private:
  std::unique_ptr<platform::QtDc> dc_;
  QPointer<QWidget> window_;
};

// Colours as Qt takes them.
QColor ToQColor(platform::Color color);

class TWindowWorld : public platform::WithWindowMessages<QWidget> {
  Q_OBJECT

 public:
  TWindowWorld(QWidget* parent, const std::string& caption);
  ~TWindowWorld() override;

  std::uint32_t Style = 0x50800000;
  std::uint32_t ExStyle = 0;
  bool HandleReady = false;
  double ScaleX = 1, ScaleY = 1;
  double PixelAspect = 1.0;
  double ReqLeft = -1, ReqRight = 1, ReqTop = 1, ReqBottom = -1;
  double WorldLeft = -1, WorldRight = 1, WorldTop = 1, WorldBottom = -1;
  double MaxSpan = 400.0;
  double MinSpan = 0.1;
  double Zoom = 1.0;
  double SizeFactor = 1.0;
  std::array<double, 7> Steps{};
  std::uint8_t StepIndex = 4;

  virtual void SetupWindow() {}
  virtual void UpdateData() {}
  virtual bool SetWorldWindow(double left, double right, double top, double bottom, double margin);
  virtual bool SetWorldWindowFree(double left, double right, double top, double bottom, double margin);

  // Makes this window's mapping the current world mapping (text scale
  // Zoom × SizeFactor) and returns the device.
  platform::Dc& PrepareDC(platform::Dc& dc);
  platform::Dc& PrepareDCKeepMode(platform::Dc& dc);
  // The picture of the window (derived windows draw theirs and call the base last).
  virtual void PaintWindow(platform::Dc& dc);

  // The world rectangle shown and the one requested.
  WorldBox Shown() const { return {WorldLeft, WorldRight, WorldTop, WorldBottom}; }
  WorldBox Requested() const { return {ReqLeft, ReqRight, ReqTop, ReqBottom}; }
  // Client pixels to world coordinates with this window's own mapping.
  double ClientToWorldX(int x) const { return x / ScaleX + WorldLeft; }
  double ClientToWorldY(int y) const { return WorldTop - y / ScaleY; }

  // The whole picture is painted again at the next paint.
  void Invalidate();
  // Paints the back buffer now when it is out of date.
  void RepaintNow();
  // The back buffer, painted when out of date.
  const QImage& BackBuffer();
  // A device on the back buffer for feedback; the window shows the buffer
  // again when the device goes. Null while the buffer has no pixels.
  FeedbackDc WindowDc();
  // Times the whole picture was painted (feedback does not count).
  int FullPaints() const { return fullPaints_; }

  // Runs the window's creation step now when it has not run (a shown or
  // resized window runs it on its own).
  void EnsureCreated();

 protected:
  // After the window exists: HandleReady, the default world window.
  virtual void CreateWnd();

  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  QImage buffer_;
  bool dirty_ = true;
  bool created_ = false;
  bool shown_ = false;
  int fullPaints_ = 0;
};

class TWindowWorldZoom : public TWindowWorld {
  Q_OBJECT

 public:
  TWindowWorldZoom(QWidget* parent, const std::string& caption);
  ~TWindowWorldZoom() override;

  std::int32_t LastMouseX = 0, LastMouseY = 0;
  bool PanArmed = false;
  QCursor NormalCursor;
  platform::Rect ZoomRect{};
  QPoint MenuPoint;
  bool ZoomWindowMode = false;
  bool FirstCornerPending = true;
  bool Panned = false;
  double InheritedLeft = 0, InheritedRight = 0, InheritedTop = 0, InheritedBottom = 0;
  double InheritedZoom = 1.0;

  // Zoom := 1, the whole picture again. Derived windows fit their picture.
  virtual void ZoomFit();
  void PaintWindow(platform::Dc& dc) override;

  // Sends WM_COMMAND `command` (the message command + 3024).
  void Command(int command);

  // The zoom commands.
  void CmCopyPicture();
  void CmZoomWindow();
  void CmZoomOut();
  void CmZoomIn();
  // Wheel zoom by `delta` about a client point.
  void WheelZoom(int delta, QPoint clientPos);
  // The pop-up menu at a screen point (not blocking); the last one shown.
  void PopupZoomMenu(QPoint screenPos);
  QMenu* ZoomMenu() const { return menu_; }

  // The picture as the clipboard gets it: SVG with one world unit per
  // millimetre, and the pixels.
  QByteArray PictureSvg();
  QImage PicturePng();

  // The handlers of the mouse and keys, called by the Qt events; derived
  // windows override them and call these.
  virtual void LButtonDown(QPoint pos, Qt::KeyboardModifiers mods);
  virtual void LButtonUp(QPoint pos, Qt::KeyboardModifiers mods);
  virtual void RButtonDown(QPoint pos, Qt::KeyboardModifiers mods);
  virtual void RButtonUp(QPoint pos, Qt::KeyboardModifiers mods);
  virtual void MouseMove(QPoint pos, Qt::MouseButtons buttons, Qt::KeyboardModifiers mods);
  // True when the key was taken.
  virtual bool KeyDown(int key, Qt::KeyboardModifiers mods);
  // A character (WM_CHAR) with its key data.
  virtual void CharMessage(std::intptr_t ch, std::intptr_t keyData);

  std::optional<std::intptr_t> HandleWindowMessage(int message, std::intptr_t wParam, std::intptr_t lParam) override;

 protected:
  void CreateWnd() override;
  // The focus rectangle of the zoom band (XOR).
  void DrawZoomBand();
  void EndZoomWindowMode();

  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool focusNextPrevChild(bool next) override;

 private:
  QPointer<QMenu> menu_;
};

}  // namespace framecalc::kernel
