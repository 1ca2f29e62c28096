#pragma once
// The two sketches of the main connection dialog: the round node view
// (TRysWezla), where a left click picks the current bar and a right click
// the current connection's supporting bar, and the zooming connection view
// (TRysPol) of the node's drawing list, where labels and dimension lines
// are dragged with the mouse. Both tell the dialog by its refresh message
// and draw a focus frame while they have the focus.
#include <QPoint>
#include <cstdint>

#include "framecalc/kernel/ui/window_world.h"
#include "jointdes/checks/kind_context.h"
#include "jointdes/link/node_run.h"

namespace designkernel {
class TRysObject;
}

namespace jointdes {

// round(((f − 1)·0.33 + 1)·size) above 1, else round(f·size); never 0.
std::int32_t ScaledTextHeight(std::int32_t size, double factor);

class TRysWezla : public framecalc::kernel::TWindowWorld {
  Q_OBJECT

 public:
  // `context` is the node run's, which outlives the window.
  TRysWezla(QWidget* owner, KindContext& context, const JointdesState& state);

  bool Focused() const { return focused_; }
  void PaintWindow(platform::Dc& dc) override;

  // A bar line from the node (clipped by the round view) with its hinge marks.
  void DrawNodeBar(platform::Dc& dc, std::int32_t bar, platform::Color colour, bool hingeMarks);
  void DrawNodeBarLabel(platform::Dc& target, platform::Dc& measuring, std::int32_t bar, platform::Color colour);

  // A click at a client point: the first into an unfocused view only
  // focuses it.
  void Click(QPoint pos, bool right);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  bool StartsAtNode(std::int32_t bar) const;
  designkernel::Point2 DirectionAway(std::int32_t bar) const;

  KindContext& context_;
  const JointdesState& state_;
  bool focused_ = false;
};

class TRysPol : public framecalc::kernel::TWindowWorldZoom {
  Q_OBJECT

 public:
  // Shows the drawing list of `node`, which outlives the window.
  TRysPol(QWidget* owner, ConnectionNode& node);

  bool Focused() const { return focused_; }
  designkernel::TRysObject* Dragged() const { return dragged_; }
  void PaintWindow(platform::Dc& dc) override;
  // Fits the view to the node's drawing list; an empty list leaves it.
  void ZoomFit() override;

  void LButtonDown(QPoint pos, Qt::KeyboardModifiers mods) override;
  void LButtonUp(QPoint pos, Qt::KeyboardModifiers mods) override;
  void MouseMove(QPoint pos, Qt::MouseButtons buttons, Qt::KeyboardModifiers mods) override;

 protected:
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  bool focusNextPrevChild(bool next) override;

 private:
  // Moves the dragged object by a device displacement.
  void MoveDragged(int dx, int dy);

  ConnectionNode& node_;
  bool focused_ = false;
  designkernel::TRysObject* dragged_ = nullptr;
  std::int32_t lastX_ = 0, lastY_ = 0;
};

}  // namespace jointdes
