/*
 * Paints the node and connection sketches and turns mouse input on them into changes of the node's
 * own data. TRysWezla writes the picked bar or supporting bar into the shared ConnectionNode first
 * and only then sends kMsgRefresh to its parent, so the receiver finds the new state in place.
 * TRysPol shifts label and dimension objects of node_.Drawing directly and sends no message for
 * it. Both keep focused_, which separates a click that only brings the focus from one that picks
 * or drags.
 */
#include "jointdes/dialog/ui/sketch_windows.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <algorithm>
#include <cmath>

#include "designkernel/drawing_objects.h"
#include "designkernel/plane_geometry.h"
#include "framecalc/geometry/drawing_context.h"
#include "framecalc/geometry/model_drawing.h"
#include "framecalc/kernel/float_text.h"
#include "framecalc/kernel/parametry2d.h"
#include "framecalc/kernel/string_routines.h"
#include "framecalc/kernel/world_mapping.h"
#include "jointdes/dialog/dialog_rules.h"
#include "platform/core/measuring_dc.h"
#include "platform/qt/qt_dc.h"

namespace jointdes {

namespace fk = framecalc::kernel;
namespace fg = framecalc::geometry;
namespace fm = framecalc::model;
using designkernel::Point2;

namespace {

platform::Color Option(fk::TColor colour) { return fk::ColorRGB(colour); }

std::int32_t Round(double v) { return fg::DevRound(v); }

// The one-pixel frame inside the client area while the window has the focus.
void DrawFocusFrame(platform::Dc& dc, int width, int height) {
  const platform::Pen old = dc.SelectPen(platform::Pen::Solid(0, Option(fk::Parametry2D().KolorTekst)));
  // The null brush leaves the inside unfilled, so the frame does not cover the client area.
  const platform::Brush oldBrush = dc.SelectBrush(platform::Brush::Null());
  dc.Rectangle({0, 0, width, height});
  dc.SelectBrush(oldBrush);
  dc.SelectPen(old);
}

}  // namespace

// Growth above factor 1 is damped to about a third: size 10 at factor 2 gives 1.33 · 10 = 13.3, so
// 13, while factor 0.5 gives 5. Size 10 at factor 0.02 gives 0.2, which rounds to 0 and is raised
// to 1.
std::int32_t ScaledTextHeight(std::int32_t size, double factor) {
  const double v = factor > 1 ? ((factor - 1) * 0.33 + 1) * size : factor * size;
  const std::int32_t h = Round(v);
  return h == 0 ? 1 : h;
}

// ---- TRysWezla ----

TRysWezla::TRysWezla(QWidget* owner, KindContext& context, const JointdesState& state)
    : fk::TWindowWorld(owner, ""), context_(context), state_(state) {
  // Only start values: PaintWindow sets the window and the zoom anew around the node's position.
  SetWorldWindow(-0.1, 0.1, 0.1, -0.1, 0);
  Zoom = 1.5;
  setFocusPolicy(Qt::StrongFocus);
}

// `bar` counts from 1 and is not checked here, so callers keep it within 1..Bars.size().
bool TRysWezla::StartsAtNode(std::int32_t bar) const {
  const auto& bars = context_.Node.Bars;
  return bars[static_cast<std::size_t>(bar - 1)].FirstNode == context_.Node.NodeNumber;
}

// Cx and Cy point from the bar's first node to its other end, so they are negated for a bar that
// ends at this node: (1, 0) becomes (-1, 0).
Point2 TRysWezla::DirectionAway(std::int32_t bar) const {
  const NodeBar& b = context_.Node.Bars[static_cast<std::size_t>(bar - 1)];
  return StartsAtNode(bar) ? Point2{b.Cx, b.Cy} : Point2{-b.Cx, -b.Cy};
}

// Later drawing covers earlier, so the order decides what stays visible: all bars in the text
// colour, then the supporting bar, then the current bar, and last the node with its support.
void TRysWezla::PaintWindow(platform::Dc& dc) {
  const double x = state_.Node.X;
  const double y = state_.Node.Y;
  SetWorldWindow(x - 0.1, x + 0.1, y + 0.1, y - 0.1, 0);
  Zoom = 1.4;
  PrepareDC(dc);
  // Drawn before the elliptical clip is set, which would cut the frame away.
  if (focused_) DrawFocusFrame(dc, width(), height());
  // The sketch is round: the ellipse in the middle 0.8 of the view.
  const int w = width(), h = height();
  // At a width of 200 the box runs from 20 to 180.
  const platform::Rect box{Round(w * 0.1), Round(h * 0.1), Round(w * 0.9), Round(h * 0.9)};
  dc.SetClipEllipse(box);
  fk::TWindowWorld::PaintWindow(dc);
  const fk::Parametry2DModel& o = fk::Parametry2D();
  ConnectionNode& node = context_.Node;
  const auto count = static_cast<std::int32_t>(node.Bars.size());
  for (std::int32_t i = 1; i <= count; ++i) {
    DrawNodeBar(dc, i, Option(o.KolorTekst), true);
    DrawNodeBarLabel(dc, dc, i, Option(o.KolorTekst));
  }
  // With CurrentBar outside 1..count no bar is highlighted. The supporting bar gets the same range
  // check because DrawNodeBar indexes the bars without one.
  if (node.CurrentBar >= 1 && node.CurrentBar <= count) {
    if (const TPolacz0* c = FindConnectionOfBar(node, node.CurrentBar);
        c && (c->Kind == 1 || c->Kind == 2) && c->SupportingBar >= 1 && c->SupportingBar <= count) {
      DrawNodeBar(dc, c->SupportingBar, Option(o.KolorWykresy), true);
      DrawNodeBarLabel(dc, dc, c->SupportingBar, Option(o.KolorWykresy));
    }
    DrawNodeBar(dc, node.CurrentBar, Option(o.KolorWyroznione), true);
    DrawNodeBarLabel(dc, dc, node.CurrentBar, Option(o.KolorWyroznione));
  }
  fg::DrawingContext ctx;
  const bool supported = state_.Node.Support != nullptr;
  fg::DrawNode(ctx, &dc, supported, Option(o.KolorTekst), x, y);
  if (supported) fg::DrawSupport(ctx, &dc, state_.Node.Support->Kind, false, x, y, state_.Node.Support->Angle, false);
  dc.SetBkMode(platform::BkMode::Transparent);
  dc.ClearClip();
}

void TRysWezla::DrawNodeBar(platform::Dc& dc, std::int32_t bar, platform::Color colour, bool hingeMarks) {
  const fk::WorldMappingState& m = fk::WorldMapping();
  // NodeBars may be shorter than the node's bar list; a bar without an entry counts as rigid at
  // both ends.
  const std::int32_t release = static_cast<std::size_t>(bar) <= state_.NodeBars.size()
                                   ? state_.NodeBars[static_cast<std::size_t>(bar - 1)].Release
                                   : fm::kReleaseRigidRigid;
  const platform::Pen old = dc.SelectPen(
      platform::Pen::Solid(release == fm::kReleaseCable ? 1 : Round(2 * m.WorldTextScale), colour));
  const NodeBar& b = context_.Node.Bars[static_cast<std::size_t>(bar - 1)];
  const double x = state_.Node.X, y = state_.Node.Y;
  const bool start = StartsAtNode(bar);
  const double s = start ? 1 : -1;
  fk::WorldMoveTo(dc, x, y);
  fk::WorldLineTo(dc, x + s * b.Cx, y + s * b.Cy);
  dc.SelectPen(old);
  if (hingeMarks && state_.Node.Support == nullptr) {
    // The mark sits a pixel distance along the bar, so r is divided by the mapping's scale: at
    // text scale 1 and 300 pixels per unit it lies 6 / 300 = 0.02 units from the node.
    const double r = Round(6 * m.WorldTextScale);
    // The release names the first node's end first, so the half that matters depends on which end
    // meets this node: HingeRigid marks a bar that starts here but not one that ends here.
    const bool hinge = start ? (release == fm::kReleaseHingeRigid || release == fm::kReleaseHingeHinge)
                             : (release == fm::kReleaseRigidHinge || release == fm::kReleaseHingeHinge);
    if (hinge) {
      fg::DrawingContext ctx;
      fg::DrawNode(ctx, &dc, true, colour, x + s * r * b.Cx / m.WorldScaleX, y + s * r * b.Cy / m.WorldScaleY);
    }
  }
}

// Anchors the bar number 0.05 units along the bar, half of the 0.1 that PaintWindow's window
// reaches from the node, then shifts it sideways in pixels to clear the line.
void TRysWezla::DrawNodeBarLabel(platform::Dc& target, platform::Dc& measuring, std::int32_t bar,
                                 platform::Color colour) {
  const fk::WorldMappingState& m = fk::WorldMapping();
  const std::int32_t h = ScaledTextHeight(fk::Parametry2D().HNumPr, m.WorldTextScale);
  platform::Font font;
  font.face = "ARIAL";
  font.height = h;
  font.weight = platform::kFwBold;
  const platform::Font oldTarget = target.SelectFont(font);
  const platform::Font oldMeasuring = measuring.SelectFont(font);
  const platform::TextAlign oldAlign = target.SetTextAlign(platform::kTaCenter);
  const platform::Color oldColour = target.SetTextColor(colour);
  const platform::BkMode oldMode = target.SetBkMode(platform::BkMode::Transparent);
  const NodeBar& b = context_.Node.Bars[static_cast<std::size_t>(bar - 1)];
  const std::string text = fk::TrimStr(fk::FloatToText(4, 0, b.Number));
  const double w = static_cast<double>(target.GetTextExtent(text).cx);
  const double s = StartsAtNode(bar) ? 1 : -1;
  const double px = state_.Node.X + s * 0.05 * b.Cx;
  const double py = state_.Node.Y + s * 0.05 * b.Cy;
  // With w = 20 and text scale 1 a vertical bar (Cy = 1) moves the text centre 10 + 3 = 13 pixels
  // right; with h = 20 a horizontal bar (Cx = 1) moves it 14 pixels down. The sums are made in 64
  // bits and then saturated, so a far-off point cannot overflow the device coordinate.
  const std::int32_t x = fg::SaturatedDev(std::int64_t{fk::WorldToDevX(px)} + Round((w / 2 + 3 * m.WorldTextScale) * b.Cy));
  const std::int32_t y = fg::SaturatedDev(std::int64_t{fk::WorldToDevY(py)} + Round(0.7 * h * b.Cx));
  target.TextOut({x, y - h / 2}, text);
  target.SetBkMode(oldMode);
  target.SetTextColor(oldColour);
  target.SetTextAlign(oldAlign);
  // Fonts go back in reverse order. PaintWindow passes one dc as both target and measuring;
  // oldMeasuring is then the label font itself, and only oldTarget, restored last, is the font
  // from before.
  measuring.SelectFont(oldMeasuring);
  target.SelectFont(oldTarget);
}

void TRysWezla::Click(QPoint pos, bool right) {
  if (!focused_) {
    setFocus(Qt::MouseFocusReason);
    focused_ = true;
    return;
  }
  if (!rect().contains(pos)) return;
  ConnectionNode& node = context_.Node;
  const auto count = static_cast<std::int32_t>(node.Bars.size());
  if (count == 0) return;  // nothing to pick at a node without bars
  // Bars are picked by direction alone: the click's angle around the node is matched with the
  // bars' directions away from it, so the click need not hit a line.
  const double angle = designkernel::AngleDeg(ClientToWorldX(pos.x()) - state_.Node.X,
                                              ClientToWorldY(pos.y()) - state_.Node.Y);
  std::vector<Point2> directions;
  for (std::int32_t i = 1; i <= count; ++i) directions.push_back(DirectionAway(i));
  const std::int32_t picked = PickBarByAngle(directions, angle);
  if (!right) {
    if (picked == node.CurrentBar) return;
    node.CurrentBar = picked;
    platform::SendWindowMessage(parentWidget(), kMsgRefresh, 0, kRefreshNewBar);
    return;
  }
  TPolacz0* connection = FindConnectionOfBar(node, node.CurrentBar);
  // A bar without a connection has no supporting bar to set, and picking the same one again needs
  // no new calculation.
  if (connection == nullptr || picked == connection->SupportingBar) return;
  if (connection->SupportingBar > 0) {
    if (TPolacz0* previous = FindConnectionOfBar(node, connection->SupportingBar)) previous->ComputeClearance();
  }
  connection->SupportingBar = picked;
  // Calculated before the message goes out, so the refresh reads results that match the new
  // supporting bar.
  connection->Calculate(context_);
  platform::SendWindowMessage(parentWidget(), kMsgRefresh, 0, kRefreshNewConnection);
}

void TRysWezla::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton || event->button() == Qt::RightButton) {
    Click(event->position().toPoint(), event->button() == Qt::RightButton);
  }
  fk::TWindowWorld::mousePressEvent(event);
}

void TRysWezla::focusInEvent(QFocusEvent* event) {
  focused_ = true;
  fk::TWindowWorld::focusInEvent(event);
  Invalidate();
}

void TRysWezla::focusOutEvent(QFocusEvent* event) {
  focused_ = false;
  fk::TWindowWorld::focusOutEvent(event);
  Invalidate();
}

void TRysWezla::keyPressEvent(QKeyEvent* event) { fk::TWindowWorld::keyPressEvent(event); }

// ---- TRysPol ----

TRysPol::TRysPol(QWidget* owner, ConnectionNode& node) : fk::TWindowWorldZoom(owner, ""), node_(node) {
  MaxSpan = 20000;
  MinSpan = 20;
  SetWorldWindow(-1000, 1000, 1000, -1000, 0);
  setFocusPolicy(Qt::StrongFocus);
}

void TRysPol::PaintWindow(platform::Dc& dc) {
  if (focused_) DrawFocusFrame(dc, width(), height());
  PrepareDC(dc);
  const DrawingList& list = node_.Drawing;
  // Objects with a non-solid pen come first, so the solid ones lie on top of them.
  for (const auto& object : list) {
    if (object->PenStyle != designkernel::kPsSolid && object.get() != dragged_) object->Draw(dc, dc);
  }
  for (const auto& object : list) {
    if (object->PenStyle != designkernel::kPsSolid) continue;
    if (object.get() == dragged_) {
      // The dragged object is drawn by inversion, because MouseMove removes it by inverting the
      // same pixels again.
      const platform::RasterOp old = dc.SetRasterOp(platform::RasterOp::Not);
      object->Draw(dc, dc);
      dc.SetRasterOp(old);
    } else {
      object->Draw(dc, dc);
    }
  }
  fk::TWindowWorldZoom::PaintWindow(dc);
}

void TRysPol::ZoomFit() {
  double xmin = 0, xmax = 0, ymax = 0, ymin = 0;
  platform::MeasuringDc measure(platform::QtTextMeasuring());
  // The measuring dc gets the window's mapping first, since the extent is taken through it.
  PrepareDC(measure);
  designkernel::DrawingExtent(&node_.Drawing, measure, xmin, xmax, ymax, ymin);
  Zoom = 1;
  if (SetWorldWindow(xmin, xmax, ymax, ymin, 0.025)) Invalidate();
}

void TRysPol::LButtonDown(QPoint pos, Qt::KeyboardModifiers mods) {
  // Read before the base handler runs, so a click that itself brings the focus starts no drag.
  const bool wasFocused = focused_;
  fk::TWindowWorldZoom::LButtonDown(pos, mods);
  if (ZoomWindowMode || !wasFocused) return;
  lastX_ = pos.x();
  lastY_ = pos.y();
  const platform::Point p{pos.x(), pos.y()};
  // Only labels and dimension lines can be dragged, and the first hit in list order wins where
  // texts overlap.
  for (const auto& object : node_.Drawing) {
    if (auto* label = dynamic_cast<designkernel::TOpis*>(object.get()); label && label->TextRect.Normalized().Contains(p)) {
      // Points into node_.Drawing without owning the object, so the list must keep it until the
      // button is released.
      dragged_ = label;
      break;
    }
    if (auto* dim = dynamic_cast<designkernel::TLiniaWym*>(object.get()); dim && dim->TextRect.Normalized().Contains(p)) {
      dragged_ = dim;
      break;
    }
  }
  if (dragged_ != nullptr) {
    grabMouse();
    // The repaint switches the object to inverted drawing before the first move.
    Invalidate();
  }
}

void TRysPol::MoveDragged(int dx, int dy) {
  // Pixels become world units, with y negated because device y grows downwards: at a scale of 0.5,
  // 10 pixels right are 20 units.
  Point2 d{dx / ScaleX, -dy / ScaleY};
  if (auto* label = dynamic_cast<designkernel::TOpis*>(dragged_)) {
    label->Position.x += d.x;
    label->Position.y += d.y;
  } else if (auto* dim = dynamic_cast<designkernel::TLiniaWym*>(dragged_)) {
    // Only across the line: its length stays.
    const Point2 along{dim->P2.x - dim->P1.x, dim->P2.y - dim->P1.y};
    // The displacement is turned into the line's axes, loses its part along the line and is turned
    // back. For a horizontal line a drag of (5, 3) moves it by (0, 3).
    designkernel::RotateToAxis(d, along.x, along.y);
    d.x = 0;
    designkernel::RotateToAxis(d, along.x, -along.y);
    dim->P1.x += d.x, dim->P1.y += d.y;
    dim->P2.x += d.x, dim->P2.y += d.y;
    dim->Position.x += d.x, dim->Position.y += d.y;
  }
}

void TRysPol::MouseMove(QPoint pos, Qt::MouseButtons buttons, Qt::KeyboardModifiers mods) {
  fk::TWindowWorldZoom::MouseMove(pos, buttons, mods);
  if (ZoomWindowMode || dragged_ == nullptr) return;
  if (auto dc = WindowDc()) {
    PrepareDC(*dc);
    const platform::RasterOp old = dc->SetRasterOp(platform::RasterOp::Not);
    // Inverting twice restores the background: this first drawing erases the object at its old
    // place, the one after the move shows it at the new one.
    dragged_->Draw(*dc, *dc);
    MoveDragged(pos.x() - lastX_, pos.y() - lastY_);
    dragged_->Draw(*dc, *dc);
    dc->SetRasterOp(old);
  } else {
    MoveDragged(pos.x() - lastX_, pos.y() - lastY_);
  }
  // Each move is measured from the previous mouse position, so the steps add up to the whole drag.
  lastX_ = pos.x();
  lastY_ = pos.y();
}

void TRysPol::LButtonUp(QPoint pos, Qt::KeyboardModifiers mods) {
  fk::TWindowWorldZoom::LButtonUp(pos, mods);
  if (dragged_ == nullptr) return;
  releaseMouse();
  dragged_ = nullptr;
  // The full repaint draws the object normally again, now that it is no longer the dragged one.
  Invalidate();
}

void TRysPol::focusInEvent(QFocusEvent* event) {
  focused_ = true;
  fk::TWindowWorldZoom::focusInEvent(event);
  Invalidate();
}

void TRysPol::focusOutEvent(QFocusEvent* event) {
  focused_ = false;
  fk::TWindowWorldZoom::focusOutEvent(event);
  Invalidate();
}

bool TRysPol::focusNextPrevChild(bool next) {
  // While a zoom window is being chosen the base class decides about Tab; otherwise plain Qt focus
  // traversal applies.
  if (ZoomWindowMode) return fk::TWindowWorldZoom::focusNextPrevChild(next);
  return QWidget::focusNextPrevChild(next);
}

}  // namespace jointdes
