/*
 * Draws one bar with its dimension line in a child window and keeps that window and its dialog in
 * step. TRysPretaZ adds a cursor at CursorX, the distance from node A: mouse and keys move it and
 * then message the parent, whose Refresh rewrites the edit fields. In the other direction, a typed
 * position changes CursorX and repaints the drawing. The cursor is drawn with an XOR pen, so a
 * change without a full repaint must be framed by two DrawPositionMarker calls, one with the old
 * values and one with the new. A dialog's Drawing must be set before SetupWindow, which places it.
 */
#include "framecalc/geometry/ui/bar_drawings.h"

#include <QApplication>
#include <QFocusEvent>
#include <algorithm>
#include <cmath>
#include <vector>

#include "framecalc/geometry/load_drawing.h"
#include "framecalc/kernel/float_text.h"
#include "framecalc/kernel/parametry2d.h"
#include "framecalc/kernel/ui/kit_control.h"
#include "framecalc/kernel/ui/kit_edit.h"
#include "framecalc/kernel/validators.h"
#include "framecalc/kernel/world_mapping.h"
#include "platform/qt/qt_dc.h"

namespace framecalc::geometry {

namespace {

platform::Color BarOptionRgb(kernel::TColor c) { return kernel::ColorRGB(c); }
std::int32_t RoundDev(double v) { return static_cast<std::int32_t>(std::lround(v)); }

platform::Font RotatedArial(std::int32_t height, double ux, double uy) {
  platform::Font f;
  f.face = "Arial";
  f.height = height;
  // Escapement counts tenths of a degree: a direction at 30 degrees gives 300. A result of 0 is
  // replaced by 1, a tenth of a degree, so the font of a level bar also has an escapement.
  std::int32_t esc = RoundDev(10 * kernel::AngleDeg(ux, uy));
  if (esc == 0) esc = 1;
  f.escapement = esc;
  return f;
}

void DevLine(platform::Dc& dc, double x1, double y1, double x2, double y2) {
  kernel::WorldMoveTo(dc, x1, y1);
  kernel::WorldLineTo(dc, x2, y2);
}

kernel::TResDialog* OwnerDialog(const QWidget* drawing) {
  return dynamic_cast<kernel::TResDialog*>(drawing->parentWidget());
}

// The keypad "+" and "-": the dialog's next and previous bar.
bool KeypadBarKey(QWidget* drawing, int key, Qt::KeyboardModifiers mods) {
  if (!(mods & Qt::KeypadModifier) || (key != Qt::Key_Plus && key != Qt::Key_Minus)) return false;
  const int item = key == Qt::Key_Plus ? kItemNextBar : kItemPreviousBar;
  const int direction = key == Qt::Key_Plus ? 1 : -1;
  kernel::TResDialog* dialog = OwnerDialog(drawing);
  // The presence of the button decides whether the key may step, so a template without the item
  // switches the key off. The result is still true: the key counts as used up and does not reach
  // the base class.
  if (dialog == nullptr || dialog->Item(item) == nullptr) return true;
  if (auto* d0 = dynamic_cast<TDialogPreta0*>(dialog)) d0->NextBar(direction);
  else if (auto* dz = dynamic_cast<TDialogPretaZ*>(dialog)) dz->NextBar(direction);
  return true;
}

bool EditHasFocus(const kernel::TResDialog& dialog, int id) {
  QWidget* item = dialog.Item(id);
  QWidget* focus = QApplication::focusWidget();
  return item != nullptr && focus != nullptr && (item == focus || item->isAncestorOf(focus));
}

void SetLastCharacter(kernel::TResDialog& dialog, int id, const char* letter) {
  std::string text = dialog.ItemText(id);
  if (!text.empty()) text.back() = letter[0];
  dialog.SetItemText(id, text);
}

}  // namespace

// ------------------------------------------------------------- TRysPretaBase

TRysPretaBase::TRysPretaBase(QWidget* owner, int bar) : TOknoSch(owner, ""), Bar(bar) {
  TRysPretaBase::SetBarData();
  MessageHandlers().On(platform::CommandMessage(kernel::kCmZoomFit), [this](std::intptr_t, std::intptr_t) { ZoomFit(); });
}

double TRysPretaBase::BarLength() const {
  const model::TModelTables& m = ModelTables();
  return Bar >= 1 && Bar <= m.BarCount ? m.Bar(Bar).Length : 0.0;
}

// Must run after each change of Bar, because the projection factors and zoom limits come from the
// bar record. A bar of length 5 may be viewed with spans from 0.5 to 40. An invalid Bar leaves the
// previous values.
void TRysPretaBase::SetBarData() {
  const model::TModelTables& m = ModelTables();
  if (Bar < 1 || Bar > m.BarCount) return;
  const model::TPretRec& b = m.Bar(Bar);
  Factors = kernel::ProjectionFactors(b.CosA, b.SinA);
  MaxSpan = 8 * b.Length;
  MinSpan = b.Length / 10;
}

void TRysPretaBase::ZoomFitMargin(double margin) {
  Zoom = 1.0;
  const model::TModelTables& m = ModelTables();
  if (Bar < 1 || Bar > m.BarCount) return;
  const model::TPretRec& b = m.Bar(Bar);
  // The window is a square as wide as the bar is long, centred on its middle, so the bar fits at
  // any angle. Nodes at (0, 0) and (4, 0) give x from 0 to 4 and y from 2 down to -2, before the
  // margin. Repainting follows only when SetWorldWindow returns true.
  const double mx = (m.Node(b.NodeA).X + m.Node(b.NodeB).X) / 2;
  const double my = (m.Node(b.NodeA).Y + m.Node(b.NodeB).Y) / 2;
  const double l = b.Length;
  if (SetWorldWindow(mx - l / 2, mx + l / 2, my + l / 2, my - l / 2, margin)) Invalidate();
}

// Works out where the dimension line lies: a point P moves to (P.x + Off * Uy, P.y - Off * Ux),
// which is Off to the right of direction U. ProjectionMode 0 measures horizontally, 1 vertically,
// and other values along the bar. Bar is not checked here, so callers must do it.
TRysPretaBase::DimensionGeometry TRysPretaBase::Dimension(double off, double cursorX) const {
  const model::TModelTables& m = ModelTables();
  const model::TPretRec& b = m.Bar(Bar);
  DimensionGeometry g{};
  g.XA = m.Node(b.NodeA).X;
  g.YA = m.Node(b.NodeA).Y;
  g.XB = m.Node(b.NodeB).X;
  g.YB = m.Node(b.NodeB).Y;
  g.XC = g.XA + cursorX * b.CosA;
  g.YC = g.YA + cursorX * b.SinA;
  g.Ux = b.CosA;
  g.Uy = b.SinA;
  // U is turned to point rightwards, so for a bar running from right to left the line still falls
  // below it and the text is not upside down.
  if (b.CosA < 0) {
    g.Ux = -g.Ux;
    g.Uy = -g.Uy;
  }
  g.Off = off;
  if (ProjectionMode == 0) {
    if (g.Uy > 0) g.YB = g.YA;
    else g.YA = g.YB;
    g.YC = g.YA;
    g.Ux = 1;
    g.Uy = 0;
    // Off is measured from the common Y, so the line ends up 14 pixels above the window's lower
    // edge whichever end that Y came from. With YA = 3, WorldBottom = -1 and 14 pixels worth 0.5,
    // Off is 3.5 and the line lies at 3 - 3.5 = -0.5.
    g.Off = g.YA - WorldBottom - 14 / std::abs(ScaleY);
  } else if (ProjectionMode == 1) {
    if (g.Ux > 0) g.XA = g.XB;
    else g.XB = g.XA;
    g.XC = g.XA;
    g.Ux = 0;
    g.Uy = 1;
    g.Off = WorldRight - g.XA - 14 / ScaleX;
  }
  return g;
}

void TRysPretaBase::PaintBarAndDimension(platform::Dc& dc, double off, bool lengthText) {
  const model::TModelTables& m = ModelTables();
  if (Bar < 1 || Bar > m.BarCount) return;
  const kernel::Parametry2DModel& o = kernel::Parametry2D();
  const model::TPretRec& b = m.Bar(Bar);
  DrawingContext ctx;
  ctx.Model = &m;
  const platform::Color text = BarOptionRgb(o.KolorTekst);
  geometry::DrawBar(ctx, &dc, Bar, text, true, true);
  const model::TWezelRec& na = m.Node(b.NodeA);
  const model::TWezelRec& nb = m.Node(b.NodeB);
  geometry::DrawNode(ctx, &dc, na.Joint != 0, text, na.X, na.Y);
  geometry::DrawNode(ctx, &dc, nb.Joint != 0, text, nb.X, nb.Y);
  // The end labels beyond the ends, on the bar's axis.
  const std::int32_t h = RoundDev(11 * Zoom);
  platform::Font arial;
  arial.face = "ARIAL";
  arial.height = h;
  const platform::Font oldFont = dc.SelectFont(arial);
  const platform::TextAlign oldAlign = dc.SetTextAlign(platform::kTaCenter | platform::kTaTop);
  const platform::BkMode oldMode = dc.SetBkMode(platform::BkMode::Transparent);
  const platform::Color oldText = dc.SetTextColor(text);
  dc.TextOut({kernel::WorldToDevX(na.X - h / ScaleX * b.CosA), kernel::WorldToDevY(na.Y - h / ScaleY * b.SinA) - h / 2},
             "A");
  dc.TextOut({kernel::WorldToDevX(nb.X + h / ScaleX * b.CosA), kernel::WorldToDevY(nb.Y + h / ScaleY * b.SinA) - h / 2},
             "B");
  // The dimension line with its end ticks.
  const platform::Pen oldPen = dc.SelectPen(platform::Pen::Solid(1, BarOptionRgb(o.KolorWymiar)));
  const DimensionGeometry g = Dimension(off, 0);
  DevLine(dc, g.XA + g.Off * g.Uy, g.YA - g.Off * g.Ux, g.XB + g.Off * g.Uy, g.YB - g.Off * g.Ux);
  const double t1 = g.Off - 10 / ScaleX, t2 = g.Off + 5 / ScaleX;
  DevLine(dc, g.XA + t1 * g.Uy, g.YA - t1 * g.Ux, g.XA + t2 * g.Uy, g.YA - t2 * g.Ux);
  DevLine(dc, g.XB + t1 * g.Uy, g.YB - t1 * g.Ux, g.XB + t2 * g.Uy, g.YB - t2 * g.Ux);
  // TRysPretaZ passes false, since its DrawPositionMarker writes the part lengths on the same line
  // instead.
  if (lengthText) {
    dc.SelectFont(RotatedArial(12, g.Ux, g.Uy));
    dc.SetTextColor(BarOptionRgb(o.KolorWymiar));
    dc.SetTextAlign(platform::kTaCenter | platform::kTaBottom);
    const double mx = (g.XA + g.XB) / 2 + g.Off * g.Uy, my = (g.YA + g.YB) / 2 - g.Off * g.Ux;
    dc.TextOut({kernel::WorldToDevX(mx), kernel::WorldToDevY(my)},
               kernel::FloatToText(7, 2, b.Length * Factors[ProjectionMode]));
  }
  dc.SelectPen(oldPen);
  dc.SelectFont(oldFont);
  dc.SetTextAlign(oldAlign);
  dc.SetBkMode(oldMode);
  dc.SetTextColor(oldText);
}

// ---------------------------------------------------------------- TRysPreta0

TRysPreta0::TRysPreta0(QWidget* owner, int bar) : TRysPretaBase(owner, bar) {}

void TRysPreta0::ZoomFit() { ZoomFitMargin(0.25); }

void TRysPreta0::PaintWindow(platform::Dc& dc) {
  PrepareDC(dc);
  PaintBarAndDimension(dc, 50 / ScaleX, true);
  TWindowWorldZoom::PaintWindow(dc);
}

bool TRysPreta0::KeyDown(int key, Qt::KeyboardModifiers mods) {
  if (!ZoomWindowMode && KeypadBarKey(this, key, mods)) return true;
  return TRysPretaBase::KeyDown(key, mods);
}

// ---------------------------------------------------------------- TRysPretaZ

TRysPretaZ::TRysPretaZ(QWidget* owner, int bar) : TRysPretaBase(owner, bar), CursorX(BarLength() / 2) {}

// A new bar puts the cursor at its middle, since a distance from the old bar may not exist on the
// new one; length 6 gives 3.
void TRysPretaZ::SetBarData() {
  TRysPretaBase::SetBarData();
  CursorX = BarLength() / 2;
}

void TRysPretaZ::ZoomFit() { ZoomFitMargin(0.2); }

void TRysPretaZ::CursorPoint(double& xc, double& yc) const {
  const model::TModelTables& m = ModelTables();
  const model::TPretRec& b = m.Bar(Bar);
  xc = m.Node(b.NodeA).X + CursorX * b.CosA;
  yc = m.Node(b.NodeA).Y + CursorX * b.SinA;
}

void TRysPretaZ::PaintWindow(platform::Dc& dc) {
  PrepareDC(dc);
  const model::TModelTables& m = ModelTables();
  if (Bar >= 1 && Bar <= m.BarCount) {
    const kernel::Parametry2DModel& o = kernel::Parametry2D();
    if (HasFocus) {
      const platform::Pen old = dc.SelectPen(platform::Pen::Solid(1, BarOptionRgb(o.KolorTekst)));
      const platform::Brush oldBrush = dc.SelectBrush(platform::Brush::Null());
      dc.Rectangle({0, 0, width(), height()});
      dc.SelectPen(old);
      dc.SelectBrush(oldBrush);
    }
    // The loads, scaled to the bar.
    DrawingContext ctx;
    ctx.Model = &m;
    const double l = BarLength();
    const MaxLoadValues mx = GetMaxLoadValues(ctx, Bar, Bar, m.ActiveGroups);
    // The largest force is drawn 0.3 of the bar long and the largest distributed load 0.15. With
    // length 10 and force 50 the scale is 3 / 50 = 0.06. A maximum near zero would blow up the
    // quotient, so the scale becomes 0.
    const double forceScale = std::abs(mx.Force) <= 1e-4 ? 0 : 0.3 * l / mx.Force;
    const double distScale = std::abs(mx.Distributed) <= 1e-4 ? 0 : 0.15 * l / mx.Distributed;
    if (ShowLoads) DrawBarLoads(ctx, &dc, dc, Bar, ShowLoadValues, m.ActiveGroups, forceScale, distScale, 0.1 * l);
    // The offset must equal the one in DrawPositionMarker, or the cursor tick and the part lengths
    // would leave the dimension line.
    PaintBarAndDimension(dc, 50 / ScaleX * Zoom, false);
    DrawPositionMarker(&dc, true);
  }
  TWindowWorldZoom::PaintWindow(dc);
}

// Shared frame for the cursor shapes: finds a device, clamps CursorX to the bar, sets the XOR pen
// and lets mark draw. The same call with the same CursorX erases what the first one drew. Bar must
// be valid.
template <class Mark>
void TRysPretaZ::DrawCursorMark(platform::Dc* device, Mark mark) {
  kernel::FeedbackDc own;
  if (device == nullptr) {
    own = WindowDc();
    if (!own) return;
    device = &*own;
  }
  PrepareDC(*device);
  platform::Dc& dc = *device;
  const kernel::Parametry2DModel& o = kernel::Parametry2D();
  const model::TPretRec& b = ModelTables().Bar(Bar);
  CursorX = std::clamp(CursorX, 0.0, b.Length);
  double xc = 0, yc = 0;
  CursorPoint(xc, yc);
  // The background colour is mixed into the pen, so XOR over the background gives the highlight
  // colour: with background FFFFFF and highlight 0000FF the pen is FFFF00, and FFFFFF ^ FFFF00 =
  // 0000FF. Drawing again gives FFFFFF back.
  const platform::Pen oldPen =
      dc.SelectPen(platform::Pen::Solid(2, BarOptionRgb(o.KolorWyroznione) ^ BarOptionRgb(o.KolorTla)));
  const platform::RasterOp oldOp = dc.SetRasterOp(platform::RasterOp::XorPen);
  mark(dc, b, xc, yc);
  dc.SetRasterOp(oldOp);
  dc.SelectPen(oldPen);
}

// The visible flag is not needed, since XOR draws and erases alike. The stroke reaches one mouse
// tolerance to each side of the bar, the same distance LButtonDown accepts.
void TRysPretaZ::DrawCursor(platform::Dc* device, bool /*visible*/) {
  DrawCursorMark(device, [this](platform::Dc& dc, const model::TPretRec& b, double xc, double yc) {
    const double t = kernel::Parametry2D().TolerancjaMyszy / ScaleX;
    DevLine(dc, xc - t * b.SinA, yc + t * b.CosA, xc + t * b.SinA, yc - t * b.CosA);
  });
}

// Call with false before changing anything the marker depends on, then with true afterwards. The
// false call must still see the old CursorX, bar and zoom, or it would draw a second mark instead
// of erasing the first. A null device means the window itself, and nothing is drawn if no device
// can be had.
void TRysPretaZ::DrawPositionMarker(platform::Dc* device, bool visible) {
  const model::TModelTables& m = ModelTables();
  if (Bar < 1 || Bar > m.BarCount) return;
  kernel::FeedbackDc own;
  if (device == nullptr) {
    own = WindowDc();
    if (!own) return;
    device = &*own;
  }
  DrawCursor(device, visible);
  platform::Dc& dc = *device;
  PrepareDC(dc);
  const kernel::Parametry2DModel& o = kernel::Parametry2D();
  const platform::TextAlign oldAlign = dc.SetTextAlign(platform::kTaCenter | platform::kTaBottom);
  const platform::BkMode oldMode = dc.SetBkMode(platform::BkMode::Transparent);
  const platform::Pen oldPen =
      dc.SelectPen(platform::Pen::Solid(1, BarOptionRgb(o.KolorWymiar) ^ BarOptionRgb(o.KolorTla)));
  const platform::RasterOp oldOp = dc.SetRasterOp(platform::RasterOp::XorPen);
  const double l = BarLength();
  CursorX = std::clamp(CursorX, 0.0, l);
  const DimensionGeometry g = Dimension(50 / ScaleX * Zoom, CursorX);
  const double M = std::hypot(g.XB - g.XA, g.YB - g.YA);
  const bool atEnd = kernel::FloatSign(CursorX) == 0 || kernel::FloatSign(CursorX - l) == 0;
  // A dimension line shorter than 30 pixels has little room for two numbers, so it carries the
  // whole length alone, without a cursor tick.
  const bool split = M >= 30 / ScaleX;
  if (split && !atEnd) {
    const double t1 = g.Off - 10 / ScaleX, t2 = g.Off + 5 / ScaleX;
    DevLine(dc, g.XC + t1 * g.Uy, g.YC - t1 * g.Ux, g.XC + t2 * g.Uy, g.YC - t2 * g.Ux);
  }
  // Text is drawn in the normal mode, so it is erased by writing it again in the background colour
  // and not by XOR.
  dc.SetRasterOp(oldOp);
  const platform::Font oldFont = dc.SelectFont(RotatedArial(12, g.Ux, g.Uy));
  const platform::Color oldText = dc.SetTextColor(BarOptionRgb(visible ? o.KolorWymiar : o.KolorTla));
  auto textAt = [&](double x1, double y1, double x2, double y2, double value) {
    const double mx = (x1 + x2) / 2 + g.Off * g.Uy, my = (y1 + y2) / 2 - g.Off * g.Ux;
    dc.TextOut({kernel::WorldToDevX(mx), kernel::WorldToDevY(my)}, kernel::FloatToText(7, 2, value));
  };
  const double f = Factors[ProjectionMode];
  if (!split) {
    textAt(g.XA, g.YA, g.XB, g.YB, f * l);
  } else {
    // A part of zero length gets no number. With length 6, CursorX 2 and f = 1 the parts read 2
    // and 4.
    if (CursorX != 0) textAt(g.XA, g.YA, g.XC, g.YC, CursorX * f);
    if (l - CursorX != 0) textAt(g.XC, g.YC, g.XB, g.YB, (l - CursorX) * f);
  }
  dc.SetTextColor(oldText);
  dc.SelectFont(oldFont);
  dc.SelectPen(oldPen);
  dc.SetBkMode(oldMode);
  dc.SetTextAlign(oldAlign);
}

// Offers the positions Ao and Bo of each load in an active group as stops; temperature loads are
// left out. The mouse passes direction 0, Ctrl with an arrow key passes a signed direction. The
// caller must have checked Bar.
double TRysPretaZ::SnapToLoad(int direction, double x) const {
  const model::TModelTables& m = ModelTables();
  std::vector<kernel::SnapLoad> loads;
  for (const model::TObcPretaRec& load : m.Bar(Bar).Loads) {
    if (!model::GroupSetHas(m.ActiveGroups, load.Group) || load.Kind == model::kLoadTemperature) continue;
    loads.push_back({load.Ao, load.Bo});
  }
  return kernel::SnapToLoadPosition(loads, direction, x, BarLength(), Step());
}

void TRysPretaZ::TellDialog(std::intptr_t w, std::intptr_t bits) {
  platform::SendWindowMessage(parentWidget(), platform::kMsgDrawingToDialog, w, bits);
}

// Callers may overshoot, as the clamp stops at the ends. The order is erase, move, draw, and only
// then tell the dialog, which reads CursorX in Refresh.
void TRysPretaZ::MoveCursor(double x) {
  DrawPositionMarker(nullptr, false);
  CursorX = std::clamp(x, 0.0, BarLength());
  DrawPositionMarker(nullptr, true);
  TellDialog();
}

void TRysPretaZ::DrawFocusFrame(platform::Color color) {
  auto dc = WindowDc();
  if (!dc) return;
  dc->SelectPen(platform::Pen::Solid(1, color));
  dc->SelectBrush(platform::Brush::Null());
  dc->Rectangle({0, 0, width(), height()});
}

void TRysPretaZ::focusInEvent(QFocusEvent* event) {
  HasFocus = true;
  TRysPretaBase::focusInEvent(event);
  DrawFocusFrame(BarOptionRgb(kernel::Parametry2D().KolorTekst));
}

void TRysPretaZ::focusOutEvent(QFocusEvent* event) {
  HasFocus = false;
  TRysPretaBase::focusOutEvent(event);
  DrawFocusFrame(BarOptionRgb(kernel::Parametry2D().KolorTla));
}

void TRysPretaZ::LButtonDown(QPoint pos, Qt::KeyboardModifiers mods) {
  TRysPretaBase::LButtonDown(pos, mods);
  if (!HasFocus || Bar < 1 || Bar > ModelTables().BarCount) return;
  const model::TModelTables& m = ModelTables();
  const model::TPretRec& b = m.Bar(Bar);
  const double t = kernel::Parametry2D().TolerancjaMyszy / ScaleX;
  const double x = ClientToWorldX(pos.x()), y = ClientToWorldY(pos.y());
  const double xa = m.Node(b.NodeA).X, ya = m.Node(b.NodeA).Y;
  // Turns the click into the bar's own axes: s runs along it from node A and d is the distance
  // from it. For CosA 0.6 and SinA 0.8, a point (3, 4) away from A gives s = 1.8 + 3.2 = 5 and d =
  // 0.
  const double s = b.CosA * (x - xa) + b.SinA * (y - ya);
  const double d = std::abs(-b.SinA * (x - xa) + b.CosA * (y - ya));
  double xc = 0, yc = 0;
  CursorPoint(xc, yc);
  // Taken before the cursor moves, so a drag starts only from a press near its old place; a press
  // elsewhere on the bar just moves it.
  const bool nearCursor = std::abs(x - xc) <= t && std::abs(y - yc) <= t;
  if (s >= -t && s <= b.Length + t && d <= t) {
    DrawPositionMarker(nullptr, false);
    CursorX = SnapToLoad(0, std::clamp(s, 0.0, b.Length));
    DrawPositionMarker(nullptr, true);
    TellDialog();
  }
  if (nearCursor) {
    Dragging = true;
    grabMouse();
  }
}

void TRysPretaZ::LButtonUp(QPoint pos, Qt::KeyboardModifiers mods) {
  if (Dragging) releaseMouse();
  Dragging = false;
  TRysPretaBase::LButtonUp(pos, mods);
}

void TRysPretaZ::MouseMove(QPoint pos, Qt::MouseButtons buttons, Qt::KeyboardModifiers mods) {
  if (!ZoomWindowMode && Dragging && Bar >= 1 && Bar <= ModelTables().BarCount) {
    setCursor(NormalCursor);
    const model::TModelTables& m = ModelTables();
    const model::TPretRec& b = m.Bar(Bar);
    const double x = ClientToWorldX(pos.x()), y = ClientToWorldY(pos.y());
    // Only the component along the bar counts, so the pointer may stray from the axis while
    // dragging, and the clamp holds the cursor at the ends.
    const double s = b.CosA * (x - m.Node(b.NodeA).X) + b.SinA * (y - m.Node(b.NodeA).Y);
    DrawPositionMarker(nullptr, false);
    CursorX = SnapToLoad(0, std::clamp(s, 0.0, b.Length));
    DrawPositionMarker(nullptr, true);
    TellDialog();
    return;
  }
  TRysPretaBase::MouseMove(pos, buttons, mods);
}

bool TRysPretaZ::KeyDown(int key, Qt::KeyboardModifiers mods) {
  const bool ctrl = mods & Qt::ControlModifier;
  const double l = BarLength();
  const bool haveBar = Bar >= 1 && Bar <= ModelTables().BarCount;
  const double cx = haveBar ? ModelTables().Bar(Bar).CosA : 1;
  const double cy = haveBar ? ModelTables().Bar(Bar).SinA : 0;
  const double step = Step();
  switch (key) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
      // The next control that takes Tab, as the dialog's own Tab goes: the
      // chain also holds labels and the dialog itself.
      if (!ZoomWindowMode) QWidget::focusNextPrevChild(!(key == Qt::Key_Backtab || (mods & Qt::ShiftModifier)));
      return true;
    case Qt::Key_Escape:
      if (ZoomWindowMode) return TRysPretaBase::KeyDown(key, mods);
      if (kernel::TResDialog* d = OwnerDialog(this)) d->ItemCommand(kernel::kMrCancel, 0);
      return true;
    case Qt::Key_End:
    case Qt::Key_Home:
      if (ctrl) return TRysPretaBase::KeyDown(key, mods);
      if (haveBar) MoveCursor(key == Qt::Key_End ? l : 0);
      return true;
    case Qt::Key_Left:
    case Qt::Key_Right:
      // The test skips a bar whose horizontal extent is no more than one step, which also keeps
      // step / cx away from a division by zero.
      if (haveBar && std::abs(cx) * l > step) {
        const int dir = key == Qt::Key_Right ? 1 : -1;
        // Dividing by cx makes the step count in the horizontal projection: with cx = 0.5 a step
        // of 0.1 moves CursorX by 0.2. A negative cx reverses the sign, so Right still moves the
        // cursor to the right.
        MoveCursor(ctrl ? SnapToLoad(dir * kernel::FloatSign(cx), CursorX) : CursorX + dir * step / cx);
      }
      return true;
    case Qt::Key_Up:
    case Qt::Key_Down:
      if (haveBar && std::abs(cy) * l > step) {
        const int dir = key == Qt::Key_Up ? 1 : -1;
        MoveCursor(ctrl ? SnapToLoad(dir * kernel::FloatSign(cy), CursorX) : CursorX + dir * step / cy);
      }
      return true;
    default:
      if (KeypadBarKey(this, key, mods)) return true;
      return TRysPretaBase::KeyDown(key, mods);
  }
}

void TRysPretaZ::CharMessage(std::intptr_t ch, std::intptr_t keyData) {
  if (ch == '<' || ch == '>') {
    StepIndex = kernel::NextStepIndex(StepIndex, ch == '<' ? -1 : 1);
    if (kernel::TResDialog* d = OwnerDialog(this)) d->SetItemText(kItemStep, kernel::FloatToText(6, 3, Step()));
    return;
  }
  TRysPretaBase::CharMessage(ch, keyData);
}

// --------------------------------------------------------------- TRysPretaZP

TRysPretaZP::TRysPretaZP(QWidget* owner, int bar, int side, double cursorX) : TRysPretaZ(owner, bar), CursorSide(side) {
  CursorX = cursorX;
  ShowLoads = false;
}

void TRysPretaZP::DrawCursor(platform::Dc* device, bool /*visible*/) {
  // A bracket across the bar, its arms turned towards CursorSide.
  DrawCursorMark(device, [this](platform::Dc& dc, const model::TPretRec& b, double xc, double yc) {
    const double mm = 10 / ScaleX;
    // With CursorSide 1 the arms run from the cross stroke back towards node A, with -1 towards
    // node B; mm is 10 pixels in world units.
    const double s = CursorSide;
    const double x1 = xc - mm * b.SinA, y1 = yc + mm * b.CosA;
    const double x2 = xc + mm * b.SinA, y2 = yc - mm * b.CosA;
    kernel::WorldMoveTo(dc, x1 - s * mm * b.CosA, y1 - s * mm * b.SinA);
    kernel::WorldLineTo(dc, x1, y1);
    kernel::WorldLineTo(dc, x2, y2);
    kernel::WorldLineTo(dc, x2 - s * mm * b.CosA, y2 - s * mm * b.SinA);
  });
}

// Does not tell the dialog, unlike the key and mouse paths, and leaves the clamping of x to the
// drawing code.
void TRysPretaZP::PlaceCursor(double x, std::int32_t side) {
  DrawPositionMarker(nullptr, false);
  CursorX = x;
  CursorSide = side;
  DrawPositionMarker(nullptr, true);
}

// An arrow key first turns the bracket, and only a further press moves it. True means the key is
// used up, which holds even when the bar's projection is no longer than a step and nothing turns;
// false lets TRysPretaZ move the cursor.
bool TRysPretaZP::TurnTo(int side, double projection) {
  if (CursorSide == side) return false;
  if (projection * BarLength() > Step()) {
    DrawPositionMarker(nullptr, false);
    CursorSide = side;
    DrawPositionMarker(nullptr, true);
    TellDialog();
  }
  return true;
}

bool TRysPretaZP::KeyDown(int key, Qt::KeyboardModifiers mods) {
  if (Bar < 1 || Bar > ModelTables().BarCount) return TRysPretaZ::KeyDown(key, mods);
  const double cx = ModelTables().Bar(Bar).CosA, cy = ModelTables().Bar(Bar).SinA;
  switch (key) {
    case Qt::Key_Space:
      DrawPositionMarker(nullptr, false);
      CursorSide = -CursorSide;
      DrawPositionMarker(nullptr, true);
      TellDialog();
      return true;
    case Qt::Key_Left:
      // The side a key asks for depends on the bar's direction: Left wants -1 on a bar running to
      // the right and 1 on one running to the left.
      if (TurnTo(-kernel::FloatSign(cx), std::abs(cx))) return true;
      break;
    case Qt::Key_Right:
      if (TurnTo(kernel::FloatSign(cx), std::abs(cx))) return true;
      break;
    case Qt::Key_Up:
      if (TurnTo(kernel::FloatSign(cy), std::abs(cy))) return true;
      break;
    case Qt::Key_Down:
      if (TurnTo(-kernel::FloatSign(cy), std::abs(cy))) return true;
      break;
    default:
      break;
  }
  return TRysPretaZ::KeyDown(key, mods);
}

// ----------------------------------------------------------------- dialogs

QFont BarButtonFont() {
  QFont f(platform::QtFontFamily("Arial"));
  f.setPixelSize(16);
  f.setWeight(QFont::ExtraBold);
  return f;
}

namespace {

// Items 118 and 119 in the bold font on the style's button face.
void StyleBarButtons(kernel::TResDialog& dialog, const QFont& font) {
  for (const int id : {kItemNextBar, kItemPreviousBar})
    if (QWidget* w = dialog.Item(id)) w->setFont(font);
}

// Steps to the next or previous bar, wrapping, and tells the owner window.
int SteppedBar(const model::TModelTables& m, int bar, int direction) {
  const int count = m.BarCount;
  if (count < 1) return bar;
  // Wraps at both ends: with 5 bars, 5 goes on to 1 and 1 goes back to 5. Without bars the number
  // stays as it is.
  if (direction > 0) return bar + 1 > count ? 1 : bar + 1;
  return bar - 1 < 1 ? count : bar - 1;
}

// Puts the drawing where the dialog keeps its place and fills the dialog.
void ShowDrawingInDialog(kernel::TResDialog& dialog, TRysPretaBase* drawing) {
  if (drawing != nullptr) {
    dialog.PlaceWindowAtItem(drawing, kItemDrawingPlace);
    drawing->show();
  }
  platform::SendWindowMessage(&dialog, platform::kMsgDrawingToDialog, 0, kRefreshAll);
}

// Message 1124 from the drawing refreshes the dialog's items.
template <class Dialog>
bool RefreshOnDrawingMessage(Dialog& dialog, int message, std::intptr_t wParam, std::intptr_t lParam) {
  if (message != platform::kMsgDrawingToDialog) return false;
  dialog.Refresh(wParam, lParam);
  return true;
}

// The drawing takes the next or previous bar and the owner window makes it
// its current one; `repaint` when its zoom fit does not repaint by itself.
void StepDialogBar(kernel::TResDialog& dialog, TRysPretaBase* drawing, int direction, bool repaint) {
  if (drawing == nullptr) return;
  drawing->Bar = SteppedBar(drawing->ModelTables(), drawing->Bar, direction);
  // SetBarData must come before the refresh, because Refresh reads the length, factors and cursor
  // of the new bar.
  drawing->SetBarData();
  platform::SendWindowMessage(&dialog, platform::kMsgDrawingToDialog, 0, kRefreshAll);
  drawing->ZoomFit();
  if (repaint) drawing->Invalidate();
  // Posted, not sent, so the owner window handles it after this step is complete.
  platform::PostWindowMessage(dialog.parentWidget(), platform::kWmChar, drawing->Bar, platform::kSelectElementKeyData);
}

void TurnDialogProjection(kernel::TResDialog& dialog, TRysPretaBase* drawing) {
  if (drawing == nullptr || drawing->Bar < 1 || drawing->Bar > drawing->ModelTables().BarCount) return;
  const model::TPretRec& b = drawing->ModelTables().Bar(drawing->Bar);
  drawing->ProjectionMode = kernel::NextProjectionMode(drawing->ProjectionMode, b.CosA, b.SinA);
  platform::SendWindowMessage(&dialog, platform::kMsgDrawingToDialog, 0, kRefreshProjection);
  drawing->Invalidate();
}

}  // namespace

TDialogPreta0::TDialogPreta0(QWidget* owner, const platform::ResourceName& templateName)
    : TResDialog(owner, templateName, false), BoldFont(BarButtonFont()) {
  OnItem(kItemNextBar, [this](int code) {
    if (code == kernel::kBnClicked) NextBar(1);
  });
  OnItem(kItemPreviousBar, [this](int code) {
    if (code == kernel::kBnClicked) NextBar(-1);
  });
  OnItem(kItemProjection, [this](int code) {
    if (code == kernel::kBnClicked) NextProjection();
  });
}

TDialogPreta0::~TDialogPreta0() = default;

void TDialogPreta0::SetupWindow() {
  TResDialog::SetupWindow();
  StyleBarButtons(*this, BoldFont);
  ShowDrawingInDialog(*this, Drawing);
}

void TDialogPreta0::Refresh(std::intptr_t /*w*/, std::intptr_t bits) {
  if ((bits & kRefreshProjection) != 0 && Drawing != nullptr)
    SetLastCharacter(*this, kItemProjection, kProjectionLetters[Drawing->ProjectionMode]);
}

std::optional<std::intptr_t> TDialogPreta0::HandleWindowMessage(int message, std::intptr_t wParam,
                                                                std::intptr_t lParam) {
  if (RefreshOnDrawingMessage(*this, message, wParam, lParam)) {
    return 0;
  }
  return TResDialog::HandleWindowMessage(message, wParam, lParam);
}

void TDialogPreta0::NextBar(int direction) { StepDialogBar(*this, Drawing, direction, false); }

void TDialogPreta0::NextProjection() { TurnDialogProjection(*this, Drawing); }

TDialogPretaZ::TDialogPretaZ(QWidget* owner, const platform::ResourceName& templateName)
    : TResDialog(owner, templateName, false) {
  auto attach = [this](int id, double lo, double hi) -> kernel::TRangeRealValidator* {
    auto* edit = ItemAs<kernel::TEditV>(id);
    if (edit == nullptr) return nullptr;
    auto validator = std::make_unique<kernel::TRangeRealValidator>(lo, hi);
    // The edit takes over the validator; the plain pointer stays so that Refresh can change the
    // limit, and is valid only as long as the edit keeps that validator.
    kernel::TRangeRealValidator* raw = validator.get();
    edit->SetValidator(std::move(validator));
    return raw;
  };
  // The upper limits of 1 for position and step are provisional: Refresh sets them to the bar
  // length. The relative position keeps 0 to 1.
  positionValidator_ = attach(kItemPosition, 0, 1);
  attach(kItemRelativePosition, 0, 1);
  stepValidator_ = attach(kItemStep, 0.001, 1);
  PositionEdit = Item(kItemPosition);
  StepEdit = Item(kItemStep);
}

TDialogPretaZ::~TDialogPretaZ() = default;

void TDialogPretaZ::SetupWindow() {
  TResDialog::SetupWindow();
  ShowDrawingInDialog(*this, Drawing);
  if (Drawing != nullptr) Drawing->setFocus();
}

// The argument w names the field being typed in, which is skipped so that its text does not change
// under the user's hands; the bits choose the parts that depend on the bar or the projection.
void TDialogPretaZ::Refresh(std::intptr_t w, std::intptr_t bits) {
  if (Drawing == nullptr) return;
  TRysPretaZ& d = *Drawing;
  const double l = d.BarLength();
  if ((bits & kRefreshBar) != 0) {
    // Mode 2 is kept for a new bar; otherwise the longer projection is chosen, so CosA 0.3 and
    // SinA 0.95 give mode 1.
    if (d.ProjectionMode != 2 && d.Bar >= 1 && d.Bar <= d.ModelTables().BarCount) {
      const model::TPretRec& b = d.ModelTables().Bar(d.Bar);
      d.ProjectionMode = std::abs(b.CosA) < std::abs(b.SinA) ? 1 : 0;
    }
    if (positionValidator_ != nullptr) positionValidator_->SetMax(l);
    if (stepValidator_ != nullptr) stepValidator_->SetMax(l);
  }
  if (w != kItemPosition)
    SetItemText(kItemPosition, kernel::FloatToText(7, 3, d.CursorX * d.Factors[d.ProjectionMode]));
  if (w != kItemRelativePosition) SetItemText(kItemRelativePosition, kernel::FloatToText(7, 3, l > 0 ? d.CursorX / l : 0));
  if (w != kItemStep) SetItemText(kItemStep, kernel::FloatToText(6, 3, d.Step()));
  if ((bits & kRefreshProjection) != 0) {
    SetItemText(kItemPositionLabel, kPositionLabels[d.ProjectionMode]);
    SetLastCharacter(*this, kItemProjection, kProjectionLetters[d.ProjectionMode]);
  }
}

std::optional<std::intptr_t> TDialogPretaZ::HandleWindowMessage(int message, std::intptr_t wParam,
                                                                std::intptr_t lParam) {
  if (RefreshOnDrawingMessage(*this, message, wParam, lParam)) {
    return 0;
  }
  return TResDialog::HandleWindowMessage(message, wParam, lParam);
}

void TDialogPretaZ::ItemCommand(int id, int notifyCode) {
  if (Drawing == nullptr) {
    TResDialog::ItemCommand(id, notifyCode);
    return;
  }
  TRysPretaZ& d = *Drawing;
  const double l = d.BarLength();
  switch (id) {
    case kItemPosition:
    case kItemRelativePosition:
      // Refresh writes these texts too, so only a change in the focused field counts as typing;
      // otherwise the fields could feed each other.
      if (notifyCode == kernel::kEnChange && EditHasFocus(*this, id)) {
        const double x = kernel::TextToFloat(ItemText(id));
        if (id == kItemPosition) {
          const double f = d.Factors[d.ProjectionMode];
          if (f == 0) return;  // a projection of zero length moves nothing
          // The typed number is a projection while CursorX runs along the bar: 2 with factor 0.8
          // gives 2.5.
          d.CursorX = x / f;
        } else {
          d.CursorX = x * l;
        }
        d.CursorX = std::clamp(d.CursorX, 0.0, l);
        // Drawn anew: texts painted over in the background colour leave
        // their smoothed edges behind, key after key of a typed number.
        d.Invalidate();
        Refresh(id, 0);
      } else if (notifyCode == kernel::kEnKillFocus) {
        if (id == kItemPosition) SetItemText(id, kernel::FloatToText(7, 3, d.CursorX * d.Factors[d.ProjectionMode]));
        else SetItemText(id, kernel::FloatToText(7, 3, l > 0 ? d.CursorX / l : 0));
      }
      return;
    case kItemStep:
      if (notifyCode == kernel::kEnChange && EditHasFocus(*this, id)) {
        // TypeStep works on a copy, and Steps is overwritten only when it returns true. Steps may
        // hold no more than seven values, the size of the copy.
        std::array<double, 7> steps{};
        std::copy(d.Steps.begin(), d.Steps.end(), steps.begin());
        if (kernel::TypeStep(steps, d.StepIndex, kernel::TextToFloat(ItemText(id))))
          std::copy(steps.begin(), steps.end(), d.Steps.begin());
        Refresh(id, 0);
      } else if (notifyCode == kernel::kEnKillFocus) {
        SetItemText(id, kernel::FloatToText(6, 3, d.Step()));
      }
      return;
    case kItemNextBar:
    case kItemPreviousBar:
      if (notifyCode == kernel::kBnClicked) NextBar(id == kItemNextBar ? 1 : -1);
      return;
    case kItemProjection:
      if (notifyCode == kernel::kBnClicked) NextProjection();
      return;
    default:
      TResDialog::ItemCommand(id, notifyCode);
  }
}

// Asks for a repaint of its own, because ZoomFit invalidates only if SetWorldWindow returns true,
// while the picture changes with the bar in any case.
void TDialogPretaZ::NextBar(int direction) { StepDialogBar(*this, Drawing, direction, true); }

void TDialogPretaZ::NextProjection() { TurnDialogProjection(*this, Drawing); }

}  // namespace framecalc::geometry
