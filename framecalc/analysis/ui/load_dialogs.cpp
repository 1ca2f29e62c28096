/*
 * Lets the user choose the kind of a new load for one bar from a list with a sample picture, and
 * edit the loads already on the bar. In the editor, picture and fields both write straight into
 * the record that Current() returns. The picture reports its edits by a window message whose bits
 * say what to show again, and Refresh then fills the fields from the record. Field edits arrive
 * through ItemCommand and make the picture repaint. Both sides set the picture's Changed flag, and
 * the editor's destructor posts one model-changed notice when it is set.
 */
#include "framecalc/analysis/ui/load_dialogs.h"

#include <QApplication>
#include <QFocusEvent>
#include <algorithm>
#include <bit>
#include <cmath>
#include <string>

#include "framecalc/analysis/linked_loads.h"
#include "framecalc/analysis/load_kinds.h"
#include "framecalc/analysis/load_list.h"
#include "framecalc/analysis/ui/load_group_dialogs.h"
#include "framecalc/geometry/drawing_context.h"
#include "framecalc/geometry/load_drawing.h"
#include "framecalc/geometry/model_drawing.h"
#include "framecalc/kernel/float_text.h"
#include "framecalc/kernel/message_box.h"
#include "framecalc/kernel/parametry2d.h"
#include "framecalc/kernel/resource_text.h"
#include "framecalc/kernel/string_routines.h"
#include "framecalc/kernel/ui/form_kv.h"
#include "framecalc/kernel/ui/kit_control.h"
#include "framecalc/kernel/ui/kit_edit.h"
#include "framecalc/kernel/validators.h"
#include "framecalc/kernel/world_mapping.h"
#include "platform/qt/window_messages.h"

namespace framecalc::analysis {

namespace {

constexpr std::uint16_t kTextDeleteLoad = 192;       // "Usunąć obciążenie?"
constexpr std::uint16_t kTextBarLoadsCaption = 213;  // "Obciążenia pręta nr: "
constexpr std::uint16_t kTextValueHeadingBase = 650;
constexpr int kMsgChooseProjectFolder = 1130;
// Divided by ScaleX before use, so the reach stays 15 pixels on screen at any zoom: at 50 pixels
// per world unit it is 0.3 units.
constexpr double kPickTolerancePixels = 15;
// Choices for group field 603, the letters A to X; the validator gets them as one comma-separated
// string.
constexpr const char* kLoadGroupPicture = "A,B,C,D,E,F,G,H,I,J,K,L,M,N,O,P,Q,R,S,T,U,V,W,X,";

platform::Color LoadOptionRgb(kernel::TColor c) { return kernel::ColorRGB(c); }

// Builds a font whose text runs along the direction (ux, uy). Escapement counts tenths of a
// degree, so a bar at 30 degrees gives 300.
platform::Font LoadMarkerFont(std::int32_t height, double ux, double uy) {
  platform::Font f;
  f.face = "Arial";
  f.height = height;
  std::int32_t esc = static_cast<std::int32_t>(std::lround(10 * kernel::AngleDeg(ux, uy)));
  // An exact 0 becomes 1, so a level bar also gets a nonzero escapement, a tenth of a degree.
  if (esc == 0) esc = 1;
  f.escapement = esc;
  return f;
}

void LoadMarkerLine(platform::Dc& dc, double x1, double y1, double x2, double y2) {
  kernel::WorldMoveTo(dc, x1, y1);
  kernel::WorldLineTo(dc, x2, y2);
}

// Kinds 1 to 4 have a second position Bo. For the others the Bo fields are disabled, and
// Shift+click and right-button dragging do nothing to Bo.
bool TwoPositions(std::uint8_t kind) { return kind >= 1 && kind <= 4; }

// Joins the bar's place and slope with the load's own data. Node A is the origin, so A and B are
// distances along the bar from that node.
geometry::LoadGeometry BarLoadGeometry(const model::TModelTables& m, int bar, const model::TObcPretaRec& load,
                                       double scale) {
  const model::TPretRec& b = m.Bar(bar);
  geometry::LoadGeometry g;
  g.Kind = load.Kind;
  g.XA = m.Node(b.NodeA).X;
  g.YA = m.Node(b.NodeA).Y;
  g.CosA = b.CosA;
  g.SinA = b.SinA;
  g.L = b.Length;
  g.A = load.Ao;
  g.B = load.Bo;
  g.Phi = load.Angle;
  g.P1 = load.P1;
  g.P2 = load.P2;
  g.Scale = scale;
  return g;
}

}  // namespace

// The static is created on the first call and returned by reference, so other code can assign the
// function. While it is empty, PickScheduleLoad returns without doing anything.
PickScheduleLoadFn& PickScheduleLoadHook() {
  static PickScheduleLoadFn hook;
  return hook;
}

// May stay empty: PickScheduleLoad tests it before the call and then skips the question about the
// project folder.
std::function<bool()>& TaskUnnamedHook() {
  static std::function<bool()> hook;
  return hook;
}

// Holds the kind chosen in the new-load dialog beyond the life of the dialog, so it can be read
// after closing. SetupWindow overwrites it with the first kind of the list.
std::uint8_t& RodzajNowegoObc() {
  static std::uint8_t kind = 0;
  return kind;
}

char& OstatniaGrupaObc() {
  static char group = 'A';
  return group;
}

// ------------------------------------------------------------------ TRysObc

TRysObc::TRysObc(QWidget* owner, int bar) : TRysPretaBase(owner, bar) {}

void TRysObc::ZoomFit() { ZoomFitMargin(0.3); }

// Draws the bar, its two nodes and an invented load of the chosen Kind. The loads stored on the
// bar play no part in this picture.
void TRysObc::PaintWindow(platform::Dc& dc) {
  PrepareDC(dc);
  const model::TModelTables& m = ModelTables();
  if (Bar >= 1 && Bar <= m.BarCount) {
    const model::TPretRec& b = m.Bar(Bar);
    geometry::DrawingContext ctx;
    const platform::Color text = LoadOptionRgb(kernel::Parametry2D().KolorTekst);
    geometry::DrawBar(ctx, &dc, Bar, text, false, true);
    geometry::DrawNode(ctx, &dc, m.Node(b.NodeA).Joint != 0, text, m.Node(b.NodeA).X, m.Node(b.NodeA).Y);
    geometry::DrawNode(ctx, &dc, m.Node(b.NodeB).Joint != 0, text, m.Node(b.NodeB).X, m.Node(b.NodeB).Y);
    const double l = b.Length;
    const double alpha = BarAngle(b);
    model::TObcPretaRec sample;
    // The force group exists as a choice in the list only; the symbol drawing gets the plain force
    // kind, once for each of three places.
    sample.Kind = Kind == kLoadForceGroup ? model::kLoadForce : Kind;
    sample.Angle = alpha;
    sample.Ao = 0;
    sample.Bo = l;
    // Together with the scale 1 / ScaleX below, these values are sizes in pixels: 20 gives 20 /
    // ScaleX world units, the same size on screen at any zoom.
    sample.P1 = sample.P2 = 20;
    std::vector<double> at;
    switch (Kind) {
      case model::kLoadForce:
      case model::kLoadMoment:
        sample.P1 = Kind == model::kLoadForce ? 35 : 20;
        at.push_back(l / 2);
        break;
      case kLoadForceGroup:
        sample.P1 = 35;
        // On a bar 8 long the three forces stand at 2, 4 and 6.
        at = {l / 4, l / 2, 3 * l / 4};
        break;
      case model::kLoadDistributedX:
        // The X and Y kinds have a fixed direction, 90 and 0 degrees, instead of the bar's own
        // angle set above.
        sample.Angle = 90;
        break;
      case model::kLoadDistributedY:
        sample.Angle = 0;
        break;
      case model::kLoadTrapezoid:
        // Covers the middle third, so that both free ends show: from 2 to 4 on a bar 6 long.
        sample.Ao = l / 3;
        sample.Bo = 2 * l / 3;
        break;
      case model::kLoadTemperature:
        // P1 stays 20, so the two temperatures differ in the sample.
        sample.P2 = 10;
        break;
      default:
        break;
    }
    // Kinds without a list of places still need one pass of the loop. The value itself is then
    // unused, since only forces and moments take Ao from it.
    if (at.empty()) at.push_back(sample.Ao);
    for (double a : at) {
      if (sample.Kind == model::kLoadForce || sample.Kind == model::kLoadMoment) sample.Ao = a;
      geometry::DrawLoadSymbol(ctx, &dc, BarLoadGeometry(m, Bar, sample, 1 / ScaleX));
    }
  }
  TWindowWorldZoom::PaintWindow(dc);
}

// ----------------------------------------------------------- TDialogNoweObc

TDialogNoweObc::TDialogNoweObc(QWidget* owner, int bar, bool xKind, bool yKind)
    : TResDialog(owner, kTemplateNewLoad),
      bar_(bar),
      cable_(model::Model().Bar(bar).Release == model::kReleaseCable),
      xKind_(xKind),
      yKind_(yKind),
      preview_(new TRysObc(this, bar)) {}

// Turns a list row into a kind. It must use the same three flags as the NewLoadKinds call that
// fills the list, or rows and kinds no longer match.
std::uint8_t TDialogNoweObc::KindAt(int index) const { return NewLoadKindAt(index, cable_, xKind_, yKind_); }

void TDialogNoweObc::SetupWindow() {
  PlaceWindowAtItem(preview_, 1000);
  ClearItemList(130);
  for (std::uint8_t kind : NewLoadKinds(cable_, xKind_, yKind_)) AddItemString(130, kernel::ResText(LoadKindTextId(kind)));
  SetItemSelection(130, 0);
  // Set here as well as on a selection, so that OK gives the first kind when the user has not
  // touched the list.
  RodzajNowegoObc() = KindAt(0);
  preview_->Kind = RodzajNowegoObc();
  preview_->ZoomFit();
  preview_->Invalidate();
  FocusItem(130);
}

void TDialogNoweObc::ItemCommand(int id, int notifyCode) {
  if (id == 130 && (notifyCode == kernel::kLbnSelChange || notifyCode == kernel::kLbnDblClk)) {
    // A negative result, meaning no selected row, is taken as row 0.
    const int index = std::max(0, ItemSelection(130));
    RodzajNowegoObc() = KindAt(index);
    preview_->Kind = RodzajNowegoObc();
    preview_->Invalidate();
    // A double click chooses and confirms at once. The kind is stored above first, because
    // OkCommand may close the dialog.
    if (notifyCode == kernel::kLbnDblClk) OkCommand();
    return;
  }
  TResDialog::ItemCommand(id, notifyCode);
}

// ----------------------------------------------------------------- TRysPreta

TRysPreta::TRysPreta(TDialogObcPreta* owner, int bar) : TRysPretaBase(owner, bar), dialog_(owner) {
  // Strong focus lets both a click and Tab bring the keyboard here, which KeyDown depends on.
  setFocusPolicy(Qt::StrongFocus);
  setMouseTracking(true);
  ProjectionMode = RodzajWymiaru();
}

// Asked for anew on each use, not kept: deleting shifts the records in the list and paging changes
// the index.
model::TObcPretaRec* TRysPreta::Current() const { return dialog_->Current(); }

// Gives the index of the next load whose group is in ActiveGroups, or a negative number when there
// is none. A template load stands in no list and so has no neighbours.
int TRysPreta::NextLoad() const {
  if (dialog_->IsTemplate()) return -1;
  return NextActiveLoad(ModelTables().Bar(Bar).Loads, dialog_->LoadIndex(), ModelTables().ActiveGroups);
}

int TRysPreta::PrevLoad() const {
  if (dialog_->IsTemplate()) return -1;
  return PrevActiveLoad(ModelTables().Bar(Bar).Loads, dialog_->LoadIndex(), ModelTables().ActiveGroups);
}

void TRysPreta::DrawLoadMarker(bool show) {
  // The picture is drawn again whole; hiding needs nothing of its own.
  if (show) Invalidate();
}

// The first parameter is the id of the field being typed in. It is 0 here, so Refresh may rewrite
// any field.
void TRysPreta::Tell(std::intptr_t bits) {
  platform::SendWindowMessage(dialog_, platform::kMsgDrawingToDialog, 0, bits);
}

void TRysPreta::ZoomFit() { ZoomFitMargin(0.25); }

// Paints from back to front: focus frame, the bar's shown loads in grey, bar and dimension line,
// then the current load with its marker.
void TRysPreta::PaintWindow(platform::Dc& dc) {
  PrepareDC(dc);
  const model::TModelTables& m = ModelTables();
  ProjectionMode = RodzajWymiaru();
  if (Bar >= 1 && Bar <= m.BarCount) {
    // A copy, so that the grey set below does not reach the program's options. ctx keeps a pointer
    // to it, so it must live as long as ctx is used.
    kernel::Parametry2DModel options = kernel::Parametry2D();
    // The frame tells the user that keys now act on the picture. Without focus a click only takes
    // the focus and moves nothing.
    if (Focused) {
      const platform::Pen old = dc.SelectPen(platform::Pen::Solid(1, LoadOptionRgb(options.KolorTekst)));
      const platform::Brush oldBrush = dc.SelectBrush(platform::Brush::Null());
      dc.Rectangle({0, 0, width(), height()});
      dc.SelectPen(old);
      dc.SelectBrush(oldBrush);
      PrepareDC(dc);
    }
    const double l = BarLength();
    geometry::DrawingContext ctx;
    const geometry::MaxLoadValues mx = geometry::GetMaxLoadValues(ctx, Bar, Bar, m.ActiveGroups);
    // The largest force on this bar gets 0.3 of its length: with a maximum of 60 and l = 6 the
    // scale is 0.03 and the arrow 1.8. A maximum near zero gives scale 0 instead of a huge
    // quotient.
    const double forceScale = std::abs(mx.Force) <= 1e-4 ? 0 : 0.3 * l / mx.Force;
    const double distScale = std::abs(mx.Distributed) <= 1e-4 ? 0 : 0.15 * l / mx.Distributed;
    // The other loads in light grey.
    options.KolorObciazenia = kernel::TColor{0x00C0C0C0};
    ctx.Options = &options;
    geometry::DrawBarLoads(ctx, &dc, dc, Bar, false, m.ActiveGroups, forceScale, distScale, 0.1 * l);
    PaintBarAndDimension(dc, 50 / ScaleX * Zoom, false);
    if (const model::TObcPretaRec* load = Current()) {
      // The current load in the load colour, visible also while it is 0.
      const double v = std::max(std::abs(load->P1), std::abs(load->P2));
      // The current load is scaled by its own value, so its size does not depend on the other
      // loads. A force of 20 with l = 6 gets 6 / 20 * 0.3 = 0.09, which makes 1.8. For a moment
      // the value drops out altogether.
      double scale = v <= 1e-4 ? l / 2 : l / v;
      if (load->Kind == model::kLoadForce) scale *= 0.3;
      else if (load->Kind >= 1 && load->Kind <= 4) scale *= 0.15;
      else if (load->Kind == model::kLoadMoment) scale = 0.15 * l;
      model::TObcPretaRec shown = *load;
      // A zero load would have no size, so 1 is drawn in its place; with l = 6 a force then gets 6
      // / 2 * 0.3 = 0.9. Only the copy is altered, the record keeps its 0.
      if (kernel::FloatSign(load->P1) == 0 && kernel::FloatSign(load->P2) == 0) {
        shown.P1 = shown.P2 = load->Kind == model::kLoadTemperature ? 0 : 1;
      }
      geometry::DrawingContext own;
      geometry::DrawLoadSymbol(own, &dc, BarLoadGeometry(m, Bar, shown, scale));
      // The marker: ticks at a and b and the three lengths.
      const kernel::Parametry2DModel& o = kernel::Parametry2D();
      // The dimension line lies 50 pixels off the bar, multiplied by Zoom. The same offset goes to
      // PaintBarAndDimension above, which keeps the ticks on that line.
      const DimensionGeometry ga = Dimension(50 / ScaleX * Zoom, load->Ao);
      const DimensionGeometry gb = Dimension(50 / ScaleX * Zoom, load->Bo);
      // Positions in the record run along the bar. This factor turns them into the dimension kind
      // now chosen, so it is applied to the printed numbers only.
      const double f = ProjectionFactor(ProjectionMode, m.Bar(Bar).CosA, m.Bar(Bar).SinA);
      const double total = std::hypot(ga.XB - ga.XA, ga.YB - ga.YA);
      // Below 30 pixels there is no room for ticks and partial lengths, and only the total length
      // is written.
      const bool shortBar = total * ScaleX < 30;
      const platform::Pen oldPen = dc.SelectPen(platform::Pen::Solid(1, LoadOptionRgb(o.KolorWymiar)));
      // Draws a short line at right angles to the dimension line, from 10 pixels on one side of it
      // to 5 on the other, at the point g.XC, g.YC.
      const auto tick = [&](const DimensionGeometry& g) {
        const double t1 = g.Off - 10 / ScaleX, t2 = g.Off + 5 / ScaleX;
        LoadMarkerLine(dc, g.XC + t1 * g.Uy, g.YC - t1 * g.Ux, g.XC + t2 * g.Uy, g.YC - t2 * g.Ux);
      };
      const bool hasB = TwoPositions(load->Kind);
      if (!shortBar && load->Kind != model::kLoadTemperature) {
        // Positions at the bar's ends get no tick, and b gets none when it coincides with a.
        if (kernel::FloatSign(load->Ao) != 0 && kernel::FloatSign(load->Ao - l) != 0) tick(ga);
        if (hasB && kernel::FloatSign(load->Bo) != 0 && kernel::FloatSign(load->Bo - l) != 0 &&
            kernel::FloatSign(load->Bo - load->Ao) != 0) {
          tick(gb);
        }
      }
      const platform::TextAlign oldAlign = dc.SetTextAlign(platform::kTaCenter | platform::kTaBottom);
      const platform::BkMode oldMode = dc.SetBkMode(platform::BkMode::Transparent);
      const platform::Font oldFont = dc.SelectFont(LoadMarkerFont(12, ga.Ux, ga.Uy));
      const platform::Color oldText = dc.SetTextColor(LoadOptionRgb(o.KolorWymiar));
      // Writes a length in the middle between two points on the bar, moved out by ga.Off at right
      // angles to it, so that it stands at the dimension line.
      const auto textAt = [&](double x1, double y1, double x2, double y2, double value) {
        const double mxw = (x1 + x2) / 2 + ga.Off * ga.Uy, myw = (y1 + y2) / 2 - ga.Off * ga.Ux;
        dc.TextOut({kernel::WorldToDevX(mxw), kernel::WorldToDevY(myw)}, kernel::FloatToText(7, 2, value));
      };
      // With a single position b equals a, so the middle length below disappears and two numbers
      // remain.
      const double b = hasB ? load->Bo : load->Ao;
      if (shortBar || load->Kind == model::kLoadTemperature) {
        textAt(ga.XA, ga.YA, ga.XB, ga.YB, l * f);
      } else {
        // With l = 6, a = 2, b = 5 and f = 1 the texts are 2, 3 and 1. Stretches of zero length
        // get no text.
        if (load->Ao != 0) textAt(ga.XA, ga.YA, ga.XC, ga.YC, load->Ao * f);
        if (b != load->Ao) textAt(ga.XC, ga.YC, gb.XC, gb.YC, (b - load->Ao) * f);
        if (b != l) textAt(gb.XC, gb.YC, ga.XB, ga.YB, (l - b) * f);
      }
      dc.SetTextColor(oldText);
      dc.SelectFont(oldFont);
      dc.SetBkMode(oldMode);
      dc.SetTextAlign(oldAlign);
      dc.SelectPen(oldPen);
    }
  }
  TWindowWorldZoom::PaintWindow(dc);
}

// Turns a pixel into bar coordinates: the result is the distance from node A along the bar, across
// the signed distance from its axis. On a vertical bar (cos 0, sin 1) a point 0.1 right of and 2
// above node A gives 2 and -0.1.
double TRysPreta::Along(QPoint pos, double& across) const {
  const model::TModelTables& m = ModelTables();
  const model::TPretRec& b = m.Bar(Bar);
  const double x = ClientToWorldX(pos.x()) - m.Node(b.NodeA).X;
  const double y = ClientToWorldY(pos.y()) - m.Node(b.NodeA).Y;
  across = -x * b.SinA + y * b.CosA;
  return x * b.CosA + y * b.SinA;
}

void TRysPreta::LButtonDown(QPoint pos, Qt::KeyboardModifiers mods) {
  TRysPretaBase::LButtonDown(pos, mods);
  model::TObcPretaRec* load = Current();
  // Temperature has no position to move, and in zoom window mode the click belongs to the base
  // class, which has already had it.
  if (load == nullptr || load->Kind == model::kLoadTemperature || ZoomWindowMode) return;
  // The first click only brings the focus, so that clicking into the picture does not shift the
  // load by accident.
  if (!Focused) {
    setFocus();
    return;
  }
  if (DraggingB) return;
  double n = 0;
  const double t = Along(pos, n);
  const double tol = kPickTolerancePixels / ScaleX;
  const model::TPretRec& bar = ModelTables().Bar(Bar);
  const std::uint32_t active = ModelTables().ActiveGroups;
  // Shift+click sets b without a drag. The click must lie between a and the bar's end, give or
  // take the tolerance, and near the axis.
  if (mods.testFlag(Qt::ShiftModifier) && TwoPositions(load->Kind)) {
    if (t >= load->Ao - tol && t <= bar.Length + tol && std::abs(n) <= tol) {
      PlacePositionB(*load, bar.Loads, active, bar.Length, Step(), t);
      DrawLoadMarker(true);
      Tell(kRefreshPositions);
      Changed = true;
    }
    return;
  }
  // The reach for a ends at Bo whatever the kind, so Bo counts here even for a load with a single
  // position.
  if (t >= -tol && t <= load->Bo + tol && std::abs(n) <= tol) {
    PlacePositionA(*load, bar.Loads, active, bar.Length, Step(), t);
    DrawLoadMarker(true);
    Tell(kRefreshPositions);
    Changed = true;
  }
  // Compared with Ao as it stands after the placing, so a drag starts only when a ended up within
  // the tolerance of the pointer.
  double na = 0;
  const double ta = Along(pos, na);
  if (std::abs(ta - load->Ao) <= tol && std::abs(na) <= tol) {
    DraggingA = true;
    // With the mouse grabbed, moves and the release arrive even outside the picture. LButtonUp
    // must give it back.
    grabMouse();
  }
}

void TRysPreta::LButtonUp(QPoint pos, Qt::KeyboardModifiers mods) {
  if (DraggingA) {
    DraggingA = false;
    releaseMouse();
  }
  TRysPretaBase::LButtonUp(pos, mods);
}

// The right button moves b as the left one moves a. The base class gets the click only when no
// drag of b has started.
void TRysPreta::RButtonDown(QPoint pos, Qt::KeyboardModifiers mods) {
  model::TObcPretaRec* load = Current();
  if (load == nullptr || load->Kind == model::kLoadTemperature || ZoomWindowMode) {
    TRysPretaBase::RButtonDown(pos, mods);
    return;
  }
  if (!Focused) {
    setFocus();
    return;
  }
  if (DraggingA) return;
  const model::TPretRec& bar = ModelTables().Bar(Bar);
  if (TwoPositions(load->Kind)) {
    double n = 0;
    const double t = Along(pos, n);
    const double tol = kPickTolerancePixels / ScaleX;
    if (t >= load->Ao - tol && t <= bar.Length + tol && std::abs(n) <= tol) {
      PlacePositionB(*load, bar.Loads, ModelTables().ActiveGroups, bar.Length, Step(), t);
      DrawLoadMarker(true);
      Tell(kRefreshPositions);
      Changed = true;
      // As with a, the drag needs b to lie near the pointer after placing.
      if (std::abs(t - load->Bo) <= tol) {
        DraggingB = true;
        grabMouse();
      }
    }
  }
  if (!DraggingB) TRysPretaBase::RButtonDown(pos, mods);
}

void TRysPreta::RButtonUp(QPoint pos, Qt::KeyboardModifiers mods) {
  if (DraggingB) {
    DraggingB = false;
    releaseMouse();
    // The press that began this drag was kept from the base class, so its release is kept back
    // too.
    return;
  }
  TRysPretaBase::RButtonUp(pos, mods);
}

void TRysPreta::MouseMove(QPoint pos, Qt::MouseButtons buttons, Qt::KeyboardModifiers mods) {
  model::TObcPretaRec* load = Current();
  // Once a drag runs, the distance from the axis no longer matters: only the part along the bar
  // moves the position.
  if (!ZoomWindowMode && load != nullptr && (DraggingA || DraggingB)) {
    double n = 0;
    const double t = Along(pos, n);
    const model::TPretRec& bar = ModelTables().Bar(Bar);
    if (DraggingA) PlacePositionA(*load, bar.Loads, ModelTables().ActiveGroups, bar.Length, Step(), t);
    else PlacePositionB(*load, bar.Loads, ModelTables().ActiveGroups, bar.Length, Step(), t);
    DrawLoadMarker(true);
    Tell(kRefreshPositions);
    Changed = true;
    return;
  }
  TRysPretaBase::MouseMove(pos, buttons, mods);
}

void TRysPreta::PageLoad(int found) {
  if (found < 0) {
    QApplication::beep();
    return;
  }
  // The group of the load being left is switched on, so a load just moved to a hidden group stays
  // in view. This must come before SetLoadIndex, after which Current() is another load.
  if (const model::TObcPretaRec* load = Current()) {
    model::Model().ActiveGroups |= model::GroupLetterBit(load->Group);
  }
  dialog_->SetLoadIndex(found);
  Tell(kRefreshCurrentLoad);
  Invalidate();
}

// Returns true when the key is used up. Escape, Tab and the page keys are handled before the null
// test, so they also work with no current load.
bool TRysPreta::KeyDown(int key, Qt::KeyboardModifiers mods) {
  model::TObcPretaRec* load = Current();
  const bool shift = mods.testFlag(Qt::ShiftModifier);
  const bool ctrl = mods.testFlag(Qt::ControlModifier);
  if (key == Qt::Key_Escape) {
    dialog_->reject();
    return true;
  }
  if (key == Qt::Key_Tab || key == Qt::Key_Backtab) {
    if (ZoomWindowMode) return false;
    // The focus is moved by hand along Qt's chain, and an edit field reached this way gets its
    // whole text selected, ready for overtyping.
    QWidget* next = (shift || key == Qt::Key_Backtab) ? previousInFocusChain() : nextInFocusChain();
    if (next != nullptr) next->setFocus(Qt::TabFocusReason);
    if (auto* edit = dynamic_cast<kernel::TEditV*>(kernel::KitControlOf(next))) edit->SetSelection(0, -1);
    return true;
  }
  if (key == Qt::Key_PageUp) {
    PageLoad(PrevLoad());
    return true;
  }
  if (key == Qt::Key_PageDown) {
    PageLoad(NextLoad());
    return true;
  }
  if (load == nullptr) return TRysPretaBase::KeyDown(key, mods);
  const model::TPretRec& bar = ModelTables().Bar(Bar);
  const bool directionKey =
      key == Qt::Key_Space || key == Qt::Key_C || key == Qt::Key_V || key == Qt::Key_X || key == Qt::Key_Y || key == Qt::Key_Z;
  if (directionKey) {
    // The key is swallowed without effect, since a temperature load has no direction.
    if (load->Kind == model::kLoadTemperature) return true;
    // Qt's codes for the letter keys equal the capital letters, so Key_X becomes 'X' with or
    // without Shift. Shift is passed on separately.
    const char ch = key == Qt::Key_Space ? ' ' : static_cast<char>(key);
    load->Angle = DirectionKey(load->Kind, load->Angle, BarAngle(bar), ch, shift);
    Tell(kRefreshDirection);
    Invalidate();
    Changed = true;
    return true;
  }
  // Stays true for the arrows, Home and End even when the load is already at its limit, so such a
  // key also counts as a change.
  bool moved = true;
  switch (key) {
    case Qt::Key_End:
      EndKey(*load, bar.Length, shift);
      break;
    case Qt::Key_Home:
      HomeKey(*load, bar.Length, shift);
      break;
    case Qt::Key_Left:
      ArrowMove(*load, bar.Loads, ModelTables().ActiveGroups, bar, ArrowKey::Left, shift, ctrl, Step(), RodzajWymiaru());
      break;
    case Qt::Key_Right:
      ArrowMove(*load, bar.Loads, ModelTables().ActiveGroups, bar, ArrowKey::Right, shift, ctrl, Step(), RodzajWymiaru());
      break;
    case Qt::Key_Up:
      ArrowMove(*load, bar.Loads, ModelTables().ActiveGroups, bar, ArrowKey::Up, shift, ctrl, Step(), RodzajWymiaru());
      break;
    case Qt::Key_Down:
      ArrowMove(*load, bar.Loads, ModelTables().ActiveGroups, bar, ArrowKey::Down, shift, ctrl, Step(), RodzajWymiaru());
      break;
    default:
      moved = false;
      break;
  }
  if (moved) {
    DrawLoadMarker(true);
    Tell(kRefreshPositions);
    Changed = true;
    return true;
  }
  return TRysPretaBase::KeyDown(key, mods);
}

void TRysPreta::CharMessage(std::intptr_t ch, std::intptr_t keyData) {
  TRysPretaBase::CharMessage(ch, keyData);
  // Steps through the offered step sizes. Only field 105 is rewritten, and Changed stays as it
  // was, because the step is not part of the load.
  if (ch == '<') Steps.Previous();
  else if (ch == '>') Steps.Next();
  else return;
  dialog_->SetItemNumber(105, Step(), 6, 3);
}

void TRysPreta::focusInEvent(QFocusEvent* event) {
  // The flag decides whether a click may move the load and whether the frame is drawn, hence the
  // repaint after it here and on losing the focus.
  Focused = true;
  TRysPretaBase::focusInEvent(event);
  Invalidate();
}

void TRysPreta::focusOutEvent(QFocusEvent* event) {
  Focused = false;
  TRysPretaBase::focusOutEvent(event);
  Invalidate();
}

// ----------------------------------------------------------- TDialogObcPreta

TDialogObcPreta::TDialogObcPreta(QWidget* owner, WorkingGroups& groups, bool newLoad, int bar, int index,
                                 model::TObcPretaRec* templateLoad, int templ)
    : TResDialog(owner, templ),
      groups_(groups),
      bar_(bar),
      index_(templateLoad != nullptr ? -1 : index),
      opened_(index_),
      template_(templateLoad),
      coupling_(nullptr, &groups, newLoad) {
  // The coupling is built without a load and gets it in the body, where template_ and index_ are
  // set and Current() can be used.
  coupling_.SetLoad(Current());
  view_ = new TRysPreta(this, bar);
  const double l = model::Model().Bar(bar).Length;
  const auto range = [this](int id, double min, double max) {
    if (auto* e = ItemAs<kernel::TEditV>(id)) e->SetValidator(std::make_unique<kernel::TRangeRealValidator>(min, max));
  };
  // The limits 0 to 0 for 101 and 201 are only a start: Refresh sets the real ones from the load
  // and the dimension kind.
  range(101, 0, 0);
  range(103, 0, 1);
  range(201, 0, 0);
  range(203, 0, 1);
  range(105, 0.001, l);
  range(104, -180, 180);
  range(604, 0, 10);
  if (auto* e = ItemAs<kernel::TEditV>(603)) {
    e->SetValidator(std::make_unique<kernel::TPXPictureValidator>(kLoadGroupPicture, false));
  }
  // groups_ refers to the caller's object, and coupling_ holds its address, so this one assignment
  // serves all three. It must happen before the first Refresh asks coupling_ for design values.
  groups_ = FillWorkingGroups(model::Model());
}

TDialogObcPreta::~TDialogObcPreta() {
  // Sent from here and not from an OK handler, so the notice also goes out when the dialog is left
  // with Escape.
  if (view_ != nullptr && view_->Changed) PostModelChanged(0, kernel::kChangeLoads);
  if (const model::TObcPretaRec* load = Current()) model::Model().ActiveGroups |= model::GroupLetterBit(load->Group);
}

// Returns the template if there is one, otherwise the list element at index_, or null when the
// index is out of range, as with -1 after the last deletion. Do not keep the pointer across an
// erase.
model::TObcPretaRec* TDialogObcPreta::Current() const {
  if (template_ != nullptr) return template_;
  model::TLoadList& loads = model::Model().Bar(bar_).Loads;
  if (index_ < 0 || index_ >= static_cast<int>(loads.size())) return nullptr;
  return &loads[static_cast<std::size_t>(index_)];
}

void TDialogObcPreta::SetLoadIndex(int index) {
  // Index and coupling must change together, or typed values would go to the previous load.
  // Nothing is redrawn here; the callers do that.
  index_ = index;
  coupling_.SetLoad(Current());
}

void TDialogObcPreta::SetupWindow() {
  PlaceWindowAtItem(view_, 1000);
  const model::TPretRec& b = model::Model().Bar(bar_);
  SetItemText(113, "Alfa=" + kernel::FloatToText(7, 2, BarAngle(b)) + " L=" + kernel::FloatToText(9, 3, b.Length));
  // The view is fitted before the fields are filled, and takes the focus last so that its keys
  // work from the start.
  view_->ZoomFit();
  Refresh(0, kRefreshEverything);
  view_->setFocus();
}

std::optional<std::intptr_t> TDialogObcPreta::HandleWindowMessage(int message, std::intptr_t wParam,
                                                                  std::intptr_t lParam) {
  if (message == platform::kMsgDrawingToDialog) {
    // wParam carries the id of the field being typed in, lParam the refresh bits.
    Refresh(wParam, lParam);
    return 0;
  }
  return TResDialog::HandleWindowMessage(message, wParam, lParam);
}

void TDialogObcPreta::Refresh(std::intptr_t typing, std::intptr_t bits) {
  model::TObcPretaRec* load = Current();
  if (load == nullptr) return;
  coupling_.SetLoad(load);
  const model::TPretRec& b = model::Model().Bar(bar_);
  const double l = b.Length;
  const auto put = [&](int id, double value, int width, int decimals) {
    // The field in use is left alone: rewriting it at each keystroke would replace half-typed text
    // such as "1." and move the caret.
    if (typing != id) SetItemNumber(id, value, width, decimals);
  };
  if ((bits & kRefreshCaption) != 0) {
    setWindowTitle(QString::fromStdString(kernel::ResText(kTextBarLoadsCaption) + kernel::FloatToText(4, 0, bar_)));
    // May change the dimension kind to suit the bar's slope, so it must come before f is worked
    // out below.
    RodzajWymiaru() = AutoDimensionKind(RodzajWymiaru(), b.CosA, b.SinA);
  }
  const double f = ProjectionFactor(RodzajWymiaru(), b.CosA, b.SinA);
  if ((bits & kRefreshPositions) != 0) {
    // Fields 101 and 201 show projected lengths, 103 and 203 the share of the bar's length. With
    // Ao = 2.5, l = 5 and f = 0.8 they read 2 and 0.5 for a.
    put(101, load->Ao * f, 7, 3);
    put(103, l > 0 ? load->Ao / l : 0, 7, 3);
    put(201, load->Bo * f, 7, 3);
    put(203, l > 0 ? load->Bo / l : 0, 7, 3);
    put(105, view_->Step(), 6, 3);
    const auto limit = [this](int id, double min, double max) {
      if (auto* e = ItemAs<kernel::TEditV>(id)) {
        if (auto* v = dynamic_cast<kernel::TRangeRealValidator*>(e->Validator())) {
          v->SetMin(min);
          v->SetMax(max);
        }
      }
    };
    // The limits keep a at or below b, and b on the bar. They use the units of each field: with Bo
    // = 4 and f = 0.8 field 101 ends at 3.2.
    limit(101, 0, load->Bo * f);
    limit(103, 0, l > 0 ? load->Bo / l : 0);
    limit(201, load->Ao * f, l * f);
    limit(203, l > 0 ? load->Ao / l : 0, 1);
  }
  if ((bits & kRefreshProjectionLabels) != 0) {
    SetItemText(111, DimensionLabelA(RodzajWymiaru()));
    SetItemText(112, DimensionLabelB(RodzajWymiaru()));
    std::string text = ItemText(150);
    // Only the last character of the button's text shows the dimension kind; the rest stays.
    if (!text.empty()) text.back() = DimensionLetter(RodzajWymiaru());
    SetItemText(150, text);
  }
  if ((bits & kRefreshDirection) != 0) {
    put(104, load->Angle, 8, 2);
    // This also moves the focus to the view, so the calls made while a field is typed in pass
    // kRefreshPositions alone.
    ShowScheduleLink();
  }
  if ((bits & kRefreshValues) != 0) {
    const std::uint8_t k = load->Kind;
    const char* first = k == model::kLoadForce ? "P:" : k == model::kLoadMoment ? "M:" : "pa:";
    const char* second = (k == model::kLoadForce || k == model::kLoadMoment) ? "" : "pb:";
    // The number is added to the base of the heading texts: 0 for a force, 1 for distributed
    // loads, 2 for a moment, 3 for temperature. A moment thus takes text 652.
    int heading = 1;
    if (k == model::kLoadForce) heading = 0;
    if (k == model::kLoadMoment) heading = 2;
    if (k == model::kLoadTemperature) {
      SetItemText(216, kernel::ResText(kTextTemperatureTop));
      SetItemText(217, kernel::ResText(kTextTemperatureBottom));
      heading = 3;
    } else {
      SetItemText(216, first);
      SetItemText(217, second);
    }
    SetItemText(200, kernel::ResText(static_cast<std::uint16_t>(kTextValueHeadingBase + heading)));
    // At least two decimals, and one for temperature. SetValue uses the stored number later, so
    // fields rewritten during typing keep the same format.
    decimals_ = std::max(2, static_cast<int>(kernel::Parametry2D().IloscCyfrObc));
    if (k == model::kLoadTemperature) decimals_ = 1;
    put(116, load->P1, 8, decimals_);
    put(117, load->P2, 8, decimals_);
    put(126, coupling_.DesignFirst(), 8, decimals_);
    put(127, coupling_.DesignSecond(), 8, decimals_);
    if (typing != 603) SetItemText(603, std::string(1, load->Group));
    put(604, coupling_.Factor(), 8, 3);
    const bool linked = load->ScheduleEntry.IsLinked();
    // Not the same set as TwoPositions: kind 4 has a second position but no second value of its
    // own to type.
    const bool second2 = k == 1 || k == 2 || k == 3 || k == 6;
    EnableItem(117, !linked && second2);
    EnableItem(127, !linked && second2);
    EnableItem(101, k != model::kLoadTemperature);
    EnableItem(103, k != model::kLoadTemperature);
    EnableItem(104, k != model::kLoadTemperature);
    EnableItem(201, TwoPositions(k));
    EnableItem(203, TwoPositions(k));
    // The buttons are enabled only when a shown load lies in that direction, judged by the groups
    // active now.
    EnableItem(118, view_->NextLoad() >= 0);
    EnableItem(119, view_->PrevLoad() >= 0);
  }
  view_->Invalidate();
}

void TDialogObcPreta::ShowScheduleLink() {
  model::TObcPretaRec* load = Current();
  if (load == nullptr) return;
  // The check box or the pick button must not keep the focus: the view's
  // keys are the dialog's main input.
  view_->setFocus();
  // Hide all four label and field pairs first, then show those the formula needs, so none remains
  // from the previous load.
  for (int id = 501; id <= 508; ++id) ShowItem(id, false);
  const bool linked = load->ScheduleEntry.IsLinked();
  const std::uint8_t k = load->Kind;
  CheckItem(400, linked ? 1 : 0);
  // The box can only undo a link. A new one is made with button 699.
  EnableItem(400, linked);
  // The values of a linked load are calculated from the link, so both the characteristic and the
  // design fields are locked.
  EnableItem(116, !linked);
  EnableItem(126, !linked);
  EnableItem(117, !linked && (k == 1 || k == 2 || k == 3 || k == 6));
  EnableItem(127, !linked && (k == 1 || k == 2 || k == 3 || k == 6));
  std::string formula;
  if (!linked) {
    for (int id = 401; id <= 407; ++id) SetItemText(id, "");
  } else {
    const model::TZestaw& z = load->ScheduleEntry;
    SetItemText(401, ScheduleCaption(z));
    // Puts four bytes together, lowest first, whatever the byte order of the machine: 3, 0, 0, 0
    // gives 3.
    const int category = static_cast<int>(static_cast<std::uint32_t>(z.Bytes[16]) | (z.Bytes[17] << 8) |
                                          (z.Bytes[18] << 16) | (static_cast<std::uint32_t>(z.Bytes[19]) << 24));
    SetItemText(402, kernel::ResText(static_cast<std::uint16_t>(kTextScheduleCategoryBase + category)));
    // Reads eight bytes, lowest first, as the bit pattern of a double. This works at any offset,
    // since no pointer into the bytes is cast.
    const auto linkReal = [&z](std::size_t offset) {
      std::uint64_t bits = 0;
      for (std::size_t i = 0; i < 8; ++i) bits |= static_cast<std::uint64_t>(z.Bytes[offset + i]) << (8 * i);
      return std::bit_cast<double>(bits);
    };
    SetItemNumber(403, linkReal(152), 8, 2);
    SetItemNumber(404, linkReal(160), 8, 2);
    SetItemNumber(405, linkReal(168), 8, 2);
    SetItemNumber(406, z.Qk(), 8, 2);
    SetItemText(407, LoadUnitText(z.Jednostka_ID()));
    SetItemNumber(502, load->ScheduleFactors[kFactorB], 8, 3);
    SetItemNumber(504, load->ScheduleFactors[kFactorL], 8, 3);
    SetItemNumber(506, load->ScheduleFactors[kFactorH], 8, 3);
    SetItemNumber(508, load->ScheduleFactors[kFactorR], 8, 3);
    // The load's kind and the unit of the link decide which of the four factors take part.
    const LoadFormula row = LoadFormulaRow(k, z.Jednostka_ID());
    formula = LoadFormulaCaption(k, z.Jednostka_ID());
    // A label and its field have neighbouring ids, so 501 shows or hides 502 as well.
    const auto showPair = [this](bool used, int label) {
      ShowItem(label, used);
      ShowItem(label + 1, used);
    };
    showPair(row.UsesB, 501);
    showPair(row.UsesL, 503);
    showPair(row.UsesH, 505);
    showPair(row.UsesR, 507);
  }
  SetItemText(510, formula);
}

bool TDialogObcPreta::Typing(int id) const {
  QWidget* item = Item(id);
  QWidget* focus = QApplication::focusWidget();
  // True also when the focus is on a widget inside the item. ItemCommand uses this to tell the
  // user's typing from a change made by rewriting the field.
  return item != nullptr && focus != nullptr && (item == focus || item->isAncestorOf(focus));
}

void TDialogObcPreta::SetValue(int id, double value) { SetItemNumber(id, value, 8, decimals_); }

void TDialogObcPreta::Changed() { view_->Changed = true; }

void TDialogObcPreta::StepLoad(int direction) {
  // A positive direction means the next load, any other the previous one.
  const int found = direction > 0 ? view_->NextLoad() : view_->PrevLoad();
  if (found < 0) {
    QApplication::beep();
    return;
  }
  if (const model::TObcPretaRec* load = Current()) model::Model().ActiveGroups |= model::GroupLetterBit(load->Group);
  SetLoadIndex(found);
  Refresh(0, kRefreshCurrentLoad);
  view_->Invalidate();
}

void TDialogObcPreta::DeleteLoad() {
  if (IsTemplate() || Current() == nullptr) return;
  if (kernel::ShowMessageBox(kernel::ResText(kTextLoadsCaption), kernel::ResText(kTextDeleteLoad),
                             kernel::kMbYesNo | kernel::kMbIconQuestion) != kernel::kIdYes) {
    return;
  }
  model::TLoadList& loads = model::Model().Bar(bar_).Loads;
  loads.erase(loads.begin() + index_);
  // Keeps opened_ on the load the dialog was opened with: if that was 3 and load 1 goes, it
  // becomes 2; if it is itself deleted, it becomes -1.
  if (index_ == opened_) opened_ = -1;
  else if (index_ < opened_) --opened_;
  Changed();
  // The successor takes the place; when its group is not shown, the next shown one.
  int next = index_ < static_cast<int>(loads.size()) ? index_ : -1;
  if (next >= 0 && !model::GroupSetHas(model::Model().ActiveGroups, loads[static_cast<std::size_t>(next)].Group)) {
    next = NextActiveLoad(loads, next, model::Model().ActiveGroups);
  }
  // A negative index makes Current() null, and the dialog then closes because nothing is left to
  // edit.
  SetLoadIndex(next);
  if (Current() != nullptr) {
    Refresh(0, kRefreshCurrentLoad);
    view_->Invalidate();
  } else {
    reject();
  }
}

void TDialogObcPreta::PickScheduleLoad() {
  model::TObcPretaRec* load = Current();
  PickScheduleLoadFn& pick = PickScheduleLoadHook();
  if (load == nullptr || !pick) return;
  // Applies only when the task has no name yet and no load is linked to a catalogue; the main
  // window is then asked to deal with the project folder before the choice.
  if (TaskUnnamedHook() && TaskUnnamedHook()() && !HasLinkedCatalogLoads()) {
    platform::SendWindowMessage(kernel::ApplicationMainForm(), kMsgChooseProjectFolder, 0, 0);
  }
  // The choice is made in a copy, so the load keeps its old link when nothing is picked. No result
  // and 0 both count as that.
  model::TZestaw record = load->ScheduleEntry;
  const std::optional<int> result =
      pick(load->Kind == model::kLoadTemperature ? kUnitDegree : kUnitForce, load->ScheduleEntry.Id(0), record);
  if (!result || *result == 0) return;
  // The pick ran other code in between, so the pointer is fetched again before use.
  load = Current();
  load->ScheduleEntry = record;
  // Values must be recalculated from the new link before the fields are filled again below.
  RecalcLinkedLoad(*load);
  ShowScheduleLink();
  load->Option = 0;
  Refresh(0, kRefreshCurrentLoad);
  view_->Invalidate();
  Changed();
}

// Takes a position typed as a length or as a share of the bar and stores it as a length along the
// bar. With f = 0.8 a typed 2 in field 101 becomes 2.5; in field 103 a typed 0.5 on a bar 5 long
// gives the same.
void TDialogObcPreta::SetPosition(int id, double typed) {
  model::TObcPretaRec* load = Current();
  const model::TPretRec& b = model::Model().Bar(bar_);
  const double f = ProjectionFactor(RodzajWymiaru(), b.CosA, b.SinA);
  const double l = b.Length;
  view_->DrawLoadMarker(false);
  switch (id) {
    case 101:
      // When the projection factor is zero, the typed length says nothing about the position, so
      // the old one stays.
      TypePositionA(*load, kernel::FloatSign(f) != 0 ? typed / f : load->Ao);
      break;
    case 103:
      TypePositionA(*load, typed * l);
      break;
    case 201:
      TypePositionB(*load, kernel::FloatSign(f) != 0 ? typed / f : load->Bo, l);
      break;
    case 203:
      TypePositionB(*load, typed * l, l);
      break;
    default:
      break;
  }
  view_->DrawLoadMarker(true);
  // The id keeps the typed field untouched while its partner follows: typing in 101 updates 103
  // and the limits of b.
  Refresh(id, kRefreshPositions);
  Changed();
}

// The load's values, characteristic and design, and its angle.
bool TDialogObcPreta::ValueCommand(int id, model::TObcPretaRec& load, bool change, bool leave, double typed) {
  // Returns true for the ids it knows, so that ItemCommand stops there. A change stores the typed
  // value and updates its partner; leaving rewrites the field from the load, which replaces
  // unfinished text.
  switch (id) {
    case 116:
      if (change) {
        coupling_.TypeFirst(typed);
        // For a new load of these kinds the second pair is shown again too, so that a second value
        // set along with the first appears.
        if (coupling_.NewLoad() && load.Kind >= 1 && load.Kind <= 3) {
          SetValue(117, load.P2);
          SetValue(127, coupling_.DesignSecond());
        }
        SetValue(126, coupling_.DesignFirst());
        view_->DrawLoadMarker(true);
        Changed();
      }
      if (leave) SetValue(116, load.P1);
      return true;
    case 117:
      if (change) {
        coupling_.TypeSecond(typed);
        SetValue(127, coupling_.DesignSecond());
        view_->DrawLoadMarker(true);
        Changed();
      }
      if (leave) SetValue(117, load.P2);
      return true;
    case 126:
      if (change) {
        // The reverse of field 116: the design value is typed, and the characteristic one is shown
        // from the load.
        coupling_.TypeFirstDesign(typed);
        if (coupling_.NewLoad() && load.Kind >= 1 && load.Kind <= 3) {
          SetValue(117, load.P2);
          SetValue(127, coupling_.DesignSecond());
        }
        SetValue(116, load.P1);
        view_->DrawLoadMarker(true);
        Changed();
      }
      if (leave) SetValue(126, coupling_.DesignFirst());
      return true;
    case 127:
      if (change) {
        coupling_.TypeSecondDesign(typed);
        SetValue(117, load.P2);
        view_->DrawLoadMarker(true);
        Changed();
      }
      if (leave) SetValue(127, coupling_.DesignSecond());
      return true;
    case 104:
      if (change) {
        // The kind may force another angle than the typed one; on leaving, the field shows the
        // angle that was kept.
        load.Angle = ForcedDirection(load.Kind, typed);
        view_->DrawLoadMarker(true);
        Changed();
      }
      if (leave) SetItemNumber(104, load.Angle, 7, 2);
      return true;
    default:
      return false;
  }
}

// The load's group and factor, and the factors of its schedule link.
bool TDialogObcPreta::GroupCommand(int id, model::TObcPretaRec& load, bool change, bool leave, double typed) {
  switch (id) {
    case 603:
      if (change) {
        const std::string text = ItemText(603);
        // Only the first character counts. A successful change of group can alter the factor and
        // with it the values, so all five fields are written again.
        if (!text.empty() && coupling_.ChangeGroup(text[0])) {
          Changed();
          SetItemNumber(604, coupling_.Factor(), 8, 3);
          SetValue(116, load.P1);
          SetValue(117, load.P2);
          SetValue(126, coupling_.DesignFirst());
          SetValue(127, coupling_.DesignSecond());
          view_->Invalidate();
        }
      }
      if (leave) SetItemText(603, std::string(1, load.Group));
      return true;
    case 604:
      // The factor is taken over on leaving only, not at each keystroke, from at most nine
      // characters of the text.
      if (leave) {
        std::string text = ItemText(604);
        if (text.size() > 9) text.resize(9);
        if (coupling_.ChangeFactor(kernel::TextToFloat(text))) Changed();
        SetValue(116, load.P1);
        SetValue(117, load.P2);
        SetValue(126, coupling_.DesignFirst());
        SetValue(127, coupling_.DesignSecond());
        SetItemNumber(604, coupling_.Factor(), 8, 3);
      }
      return true;
    case 502:
    case 504:
    case 506:
    case 508:
      if (leave) {
        // The even ids 502 to 508 map to 0 to 3, so 506 gives 2. This order must match the factor
        // constants used in ShowScheduleLink.
        double& factor = load.ScheduleFactors[static_cast<std::size_t>((id - 502) / 2)];
        // Leaving the field without a real change neither marks the model as changed nor
        // recalculates the load.
        if (kernel::FloatSign(typed - factor) != 0) {
          factor = typed;
          Changed();
          RecalcLinkedLoad(load);
        }
        Refresh(0, kRefreshValues);
        SetItemNumber(id, typed, 10, 3);
        view_->Invalidate();
      }
      return true;
    default:
      return false;
  }
}

// Sorts a notice into typing, leaving or clicking, then offers it to ValueCommand, GroupCommand
// and the cases below in turn. The first that knows the id ends the search; the rest goes to the
// base class.
void TDialogObcPreta::ItemCommand(int id, int notifyCode) {
  model::TObcPretaRec* load = Current();
  const bool change = notifyCode == kernel::kEnChange && Typing(id);
  const bool leave = notifyCode == kernel::kEnKillFocus;
  const bool click = notifyCode == kernel::kBnClicked;
  if (load == nullptr) {
    TResDialog::ItemCommand(id, notifyCode);
    return;
  }
  const model::TPretRec& b = model::Model().Bar(bar_);
  const double f = ProjectionFactor(RodzajWymiaru(), b.CosA, b.SinA);
  const double l = b.Length;
  const double typed = kernel::TextToFloat(ItemText(id));
  if (ValueCommand(id, *load, change, leave, typed) || GroupCommand(id, *load, change, leave, typed)) return;
  switch (id) {
    case 101:
    case 103:
    case 201:
    case 203:
      if (change) SetPosition(id, typed);
      if (leave) {
        // On leaving, the stored position replaces the text, in the units of that field.
        if (id == 101) SetItemNumber(101, load->Ao * f, 7, 3);
        if (id == 103) SetItemNumber(103, l > 0 ? load->Ao / l : 0, 7, 3);
        if (id == 201) SetItemNumber(201, load->Bo * f, 7, 3);
        if (id == 203) SetItemNumber(203, l > 0 ? load->Bo / l : 0, 7, 3);
      }
      return;
    case 105:
      // A refused step changes nothing while typing, and on leaving the field returns to the step
      // in force.
      if (change && view_->Steps.SetFree(typed)) Refresh(105, kRefreshPositions);
      if (leave) SetItemNumber(105, view_->Step(), 6, 3);
      return;
    case 150:
      if (click) {
        // Only the way lengths are shown changes here, not the load, so Changed() is not called.
        RodzajWymiaru() = NextDimensionKind(RodzajWymiaru(), b.CosA, b.SinA);
        Refresh(0, kRefreshProjectionLabels | kRefreshPositions);
        view_->Invalidate();
      }
      return;
    case 118:
    case 119:
      if (click) StepLoad(id == 118 ? 1 : -1);
      return;
    case 131:
      if (click) DeleteLoad();
      return;
    case 400:
      if (click) {
        // Undoes the link but leaves P1 and P2 as they are; ShowScheduleLink then unlocks their
        // fields for typing.
        load->ScheduleEntry.SetId(0, -1);
        ShowScheduleLink();
        Changed();
      }
      return;
    case 699:
      if (click) PickScheduleLoad();
      return;
    default:
      break;
  }
  TResDialog::ItemCommand(id, notifyCode);
}

}  // namespace framecalc::analysis
