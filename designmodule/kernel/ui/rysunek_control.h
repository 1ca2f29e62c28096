#pragma once
// The control in which the design programs show drawings. It owns one
// drawing, paints it through a back buffer, refits it on resize and when it
// gains the focus, and lets the user zoom (keys, wheel, a dragged window),
// pan with a mouse button and copy the view to the clipboard. A focused
// control shows a one-pixel black frame around its client area.
#include <QImage>
#include <QPointer>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "designmodule/kernel/drawing_view.h"
#include "platform/core/dc.h"

#include <QMenu>

namespace designmodule {

class TRysunekControl : public QWidget {
  Q_OBJECT

 public:
  explicit TRysunekControl(QWidget* parent = nullptr);
  ~TRysunekControl() override;

  // A drawing replacing another is fitted to the window.
  bool AutoZoom = true;
  // Rolling the wheel forward zooms out.
  bool OdwrotneDzialanieKolka = true;
  // Panning: on at all, with the left or the right button, only with Ctrl.
  bool PrzesuwanieZawartosci = true;
  bool PrzesuwanieZawartosciLMB = true;
  bool PrzesuwanieZawartosciRMB = false;
  bool PrzesuwanieZawartoscizCTRL = false;

  // Host hooks, each run before the control's own handling. During OnPaint
  // GetRysCanvas().Dc is the device being painted, over the drawing.
  std::function<void(TRysunekControl&)> OnPaint;
  std::function<void(Qt::MouseButton, Qt::KeyboardModifiers, QPoint)> OnMouseDown;
  std::function<void(Qt::MouseButtons, Qt::KeyboardModifiers, QPoint)> OnMouseMove;
  std::function<void(Qt::MouseButton, Qt::KeyboardModifiers, QPoint)> OnMouseUp;
  std::function<void(int, Qt::KeyboardModifiers)> OnKeyDown;

  // Takes the drawing over; none frees it, and the control then shows only
  // its background.
  void SetRysunek(std::unique_ptr<TRysunek> drawing);
  TRysunek* Rysunek() const { return view_.Rysunek(); }
  // The mapping in force; hosts map mouse positions with it.
  TRysCanvas& GetRysCanvas() { return view_.RysCanvas; }

  virtual void ZoomIn();
  virtual void ZoomOut();
  virtual void ZoomToFit();
  // Arms the zoom window: the next button press starts dragging it.
  virtual void ZoomWindow();
  // The view with texts on: SVG and placeable WMF sized one model unit to a
  // millimetre, and the pixels.
  virtual void CopyToClipboard();

  // The pop-up menu of right clicks and the menu key (not owned).
  void SetPopupMenu(QMenu* menu) { popup_ = menu; }
  QMenu* PopupMenu() const { return popup_; }

  // The client area inside the frame, in client pixels (the mouse positions
  // the hooks get are client pixels).
  platform::Rect ClientRect() const;
  bool Focused() const { return focused_; }
  bool ZoomWindowArmed() const { return zoomArmed_; }
  bool ZoomWindowDragging() const { return zoomDragging_; }
  bool Panning() const { return panning_; }

  // The whole picture is painted again at the next paint.
  void Invalidate();
  // The client picture, painted first when out of date.
  const QImage& BackBuffer();

  // What the copy puts on the clipboard, one format each.
  QByteArray CopySvg();
  QImage CopyPng();
  std::string CopyMetafile();

 protected:
  // The client picture: the drawing, then OnPaint.
  virtual void Paint(platform::Dc& dc);
  // Client positions. The base handling of each runs the host hook first.
  virtual void MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers mods, QPoint pos);
  virtual void MouseMove(Qt::MouseButtons buttons, Qt::KeyboardModifiers mods, QPoint pos);
  virtual void MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers mods, QPoint pos);
  virtual void KeyDown(int key, Qt::KeyboardModifiers mods);
  virtual void KeyPress(const QString& text);
  // True when the wheel was taken.
  virtual bool DoMouseWheel(int wheelDelta, QPoint pos);
  virtual void DoEnter();
  virtual void DoExit();
  // A device on the back buffer for feedback drawn between full paints;
  // the control shows the buffer again afterwards.
  void WithBufferDc(const std::function<void(platform::Dc&)>& draw);
  TRysunekView& View() { return view_; }

  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  TPanSettings PanSettings() const;
  void PaintBuffer();
  void ShowPopup(QPoint globalPos);

  TRysunekView view_;
  QImage buffer_;
  bool dirty_ = true;
  QPointer<QMenu> popup_;
  QPoint panAnchor_;
  bool panning_ = false;
  platform::Rect zoomRect_{};
  bool zoomArmed_ = false;
  bool zoomDragging_ = false;
  bool focused_ = false;
};

// Writes `text` in grey, 8 points, at the top left of a drawing control
// being painted (from its OnPaint): the section drawings name their section so.
void DrawCornerCaption(TRysunekControl& control, const std::string& text);

}  // namespace designmodule
