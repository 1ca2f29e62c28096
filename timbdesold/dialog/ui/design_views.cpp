/*
 * Paints the timber design dialog's section window and member view and turns mouse clicks in them
 * into changes of the dialog's record. Both windows take their state from the shared dialog on
 * each call and branch on its current page: on a joint page they show the joint's drawing and the
 * bars meeting at the node, on other pages the section and the member with its force diagrams. A
 * press in the section window may start a drag of a sketch text, which the moves carry on and the
 * release ends. A press in the member view's node picture picks the joined bar and notifies the
 * page.
 */
#include "timbdesold/dialog/ui/design_views.h"

#include <cmath>
#include <limits>
#include <string>

#include "framecalc/geometry/drawing_context.h"
#include "framecalc/geometry/force_diagrams.h"
#include "framecalc/geometry/model_drawing.h"
#include "framecalc/kernel/parametry2d.h"
#include "framecalc/kernel/world_mapping.h"
#include "framecalc/model/bar_results.h"
#include "framecalc/model/model_tables.h"
#include "framecalc/sections/profile.h"
#include "framecalc/sections/section.h"
#include "framecalc/sections/section_drawing.h"
#include "framecalc/sections/section_table.h"
#include "timbdesold/checks/joints/joint_drawing.h"
#include "timbdesold/dialog/ui/check_pages.h"
#include "timbdesold/dialog/ui/dialog_drew.h"

namespace timbdesold {

namespace fg = framecalc::geometry;
namespace fk = framecalc::kernel;
namespace fm = framecalc::model;
namespace fs = framecalc::sections;

namespace {

// The page on which the section window draws the record's holes and a click picks one instead of a
// profile.
constexpr int kPageHoles = 3;

platform::Color Rgb(fk::TColor c) { return fk::ColorRGB(c); }

// A colour with each of its parts scaled.
platform::Color Scaled(platform::Color c, int num, int den) {
  // The product is divided as integers, so each part rounds down: 200 scaled by 1/3 gives 66. Keep
  // num at or below den, or a part can spill into the next one's bits.
  const auto part = [&](int shift) { return ((static_cast<int>((c >> shift) & 0xFF) * num) / den) << shift; };
  return static_cast<platform::Color>(part(0) | part(8) | part(16));
}

double DegToRad(double deg) { return deg * M_PI / 180.0; }

}  // namespace

// Returns a 1-based position in the list, the numbering JoinedIndex uses, and 0 for an empty list.
// The strict comparison lets the earlier of two equally near bars win.
int NearestBarByAngle(const std::vector<BarDirection>& directions, double clickAngleDeg) {
  int best = 0;
  double bestAngle = std::numeric_limits<double>::infinity();
  for (std::size_t i = 0; i < directions.size(); ++i) {
    double d = std::fabs(fk::AngleDeg(directions[i].X, directions[i].Y) - clickAngleDeg);
    // Measures the short way round the circle: a bar at 350 and a click at 10 differ by 340, which
    // becomes 20.
    if (d > 180) d = 360 - d;
    if (d < bestAngle) {
      bestAngle = d;
      best = static_cast<int>(i) + 1;
    }
  }
  return best;
}

// A caption follows the move freely, while a dimension line shifts only at right angles to itself,
// so it stays parallel to what it measures. For a line from (0,0) to (10,0) and a move of (3,4),
// along is 30/100 = 0.3, leaving a shift of (0,4). A line of zero length has no direction and
// takes the whole move. Objects of other kinds stay put.
void DragSketchObject(designkernel::TRysObject& object, double dx, double dy) {
  if (object.Kind == designkernel::kRysOpis) {
    auto& caption = static_cast<designkernel::TOpis&>(object);
    caption.Position.x += dx;
    caption.Position.y += dy;
  } else if (object.Kind == designkernel::kRysLiniaWym) {
    auto& line = static_cast<designkernel::TLiniaWym&>(object);
    const double ux = line.P2.x - line.P1.x, uy = line.P2.y - line.P1.y;
    const double length2 = ux * ux + uy * uy;
    // The part of the move along the line is dropped.
    const double along = length2 > 0 ? (dx * ux + dy * uy) / length2 : 0;
    const double ax = dx - along * ux, ay = dy - along * uy;
    for (designkernel::Point2* p : {&line.P1, &line.P2, &line.Position}) {
      p->x += ax;
      p->y += ay;
    }
  }
}

// ---- the section window

TRysPrzek::TRysPrzek(TDialogDrew& dialog, int startSection, int endSection)
    : TDesignSectionWindow(dialog, startSection, endSection), dialog_(dialog) {}

// May be null; the painting checks for that before it draws holes or highlights.
fs::TPrzekroj* TRysPrzek::VaryingSection() const { return dialog_.Session().Run.Working.Get(); }

bool TRysPrzek::JointPage() const { return IsJointPage(dialog_.CurrentPageNumber()); }

void TRysPrzek::PaintWindow(platform::Dc& dc) {
  PaintFocusFrame(dc);
  if (JointPage()) {
    PrepareDC(dc);
    PaintObjectsTwoPass(dialog_.JointDrawing(), dc, dc);
  } else {
    TOknoPrzekZM::PaintWindow(dc);
    PrepareDC(dc);
    fs::TPrzekroj* working = VaryingSection();
    if (working != nullptr && dialog_.CurrentPageNumber() == kPageHoles) {
      const TDaneDrewna& record = dialog_.Record();
      // Holes given in principal axes are turned with the section by its Alfa, in degrees;
      // otherwise the angle is zero and the rotation below changes nothing.
      const double turn = record.HolesInPrincipalAxes != 0 ? DegToRad(working->Alfa) : 0.0;
      const double c = std::cos(turn), s = std::sin(turn);
      // With no page, -1 matches no index and all holes are drawn black.
      const int selected = dialog_.CurrentPage() != nullptr ? dialog_.CurrentPage()->SelectedHole() : -1;
      int index = 0;
      for (const TOtwor& hole : record.Holes) {
        const platform::Color colour = index++ == selected ? platform::RGB(255, 0, 0) : platform::kBlack;
        dc.SelectPen(platform::Pen::Solid(static_cast<std::int32_t>(std::lround(Zoom)), colour));
        std::array<platform::Point, 4> corners;
        // A hole with b = 4 and h = 2 at x = 3, y = 0 gets half sizes 20 and 10, so before turning
        // its corners span 10 to 50 across and -10 to 10 up.
        const double hx = hole.b * 5, hy = hole.h * 5;  // half sizes, cm → drawing units
        const double dx[4] = {-hx, hx, hx, -hx}, dy[4] = {-hy, -hy, hy, hy};
        for (int k = 0; k < 4; ++k) {
          const double x = hole.x * 10 + dx[k], y = hole.y * 10 + dy[k];
          corners[static_cast<std::size_t>(k)] = {fk::WorldToDevX(x * c - y * s), fk::WorldToDevY(x * s + y * c)};
        }
        // An empty brush keeps the section visible inside the hole's outline.
        dc.SelectBrush(platform::Brush{platform::BrushStyle::Null});
        dc.Polygon(corners);
      }
    } else if (working != nullptr) {
      for (auto& profile : working->Profiles)
        if (profile && profile->FWybrany) profile->DrawHighlight(dc);
    }
  }
}

// On a joint page the view is fitted to the extent of the joint's drawing. Without a drawing or a
// device context the view stays as it was, and a repaint is asked for only when SetWorldWindow
// reports true.
void TRysPrzek::ZoomFit() {
  if (!JointPage()) {
    TOknoPrzekZM::ZoomFit();
    return;
  }
  const designkernel::DrawingList* list = dialog_.JointDrawing();
  if (list == nullptr) return;
  framecalc::kernel::FeedbackDc dc = WindowDc();
  if (!dc) return;
  double xmin = 0, xmax = 0, ymax = 0, ymin = 0;
  designkernel::DrawingExtent(list, PrepareDC(*dc), xmin, xmax, ymax, ymin);
  Zoom = 1;
  if (SetWorldWindow(xmin, xmax, ymax, ymin, 0.025)) Invalidate();
}

// The base class sees the press first, and in zoom-window mode nothing more is done with it. After
// that the page decides: start a text drag, pick a hole or pick a profile.
void TRysPrzek::LButtonDown(QPoint pos, Qt::KeyboardModifiers mods) {
  TOknoPrzekZM::LButtonDown(pos, mods);
  if (!hasFocus()) setFocus(Qt::MouseFocusReason);
  if (ZoomWindowMode) return;
  if (JointPage()) {
    dragged_ = nullptr;
    designkernel::DrawingList* list = dialog_.JointSketch();
    if (list == nullptr) return;
    const platform::Point at{pos.x(), pos.y()};
    // Only captions and dimension lines can be grabbed, by their text rectangles, which are
    // compared with the mouse position in window pixels. Where rectangles overlap, the first in
    // the list wins.
    for (const auto& object : *list) {
      const platform::Rect* rect = nullptr;
      if (object->Kind == designkernel::kRysOpis) rect = &static_cast<designkernel::TOpis&>(*object).TextRect;
      if (object->Kind == designkernel::kRysLiniaWym) rect = &static_cast<designkernel::TLiniaWym&>(*object).TextRect;
      if (rect != nullptr && rect->Contains(at)) {
        // A plain pointer into the dialog's sketch: the object has to stay alive until the button
        // is released.
        dragged_ = object.get();
        dragPoint_ = pos;
        grabMouse();
        Invalidate();
        return;
      }
    }
    return;
  }
  if (dialog_.CurrentPageNumber() == kPageHoles) {
    if (TDialogWewDrew* page = dialog_.CurrentPage()) page->PickHole(ClientToWorldX(pos.x()), ClientToWorldY(pos.y()));
    return;
  }
  dialog_.PickProfile(ClientToWorldX(pos.x()), ClientToWorldY(pos.y()), (mods & Qt::ShiftModifier) != 0);
}

void TRysPrzek::MouseMove(QPoint pos, Qt::MouseButtons buttons, Qt::KeyboardModifiers mods) {
  if (ZoomWindowMode || !JointPage() || dragged_ == nullptr) {
    TOknoPrzekZM::MouseMove(pos, buttons, mods);
    return;
  }
  // Pixels become drawing units through the scale, and y changes sign because window y points
  // down. At a scale of 2, a move of 10 right and 6 down gives (5, -3). Moving dragPoint_ along
  // afterwards makes each call add just the latest step.
  DragSketchObject(*dragged_, (pos.x() - dragPoint_.x()) / ScaleX, -(pos.y() - dragPoint_.y()) / ScaleY);
  dragPoint_ = pos;
  Invalidate();
}

void TRysPrzek::LButtonUp(QPoint pos, Qt::KeyboardModifiers mods) {
  TOknoPrzekZM::LButtonUp(pos, mods);
  // Releases the mouse only if a drag had grabbed it.
  if (dragged_ != nullptr) {
    releaseMouse();
    dragged_ = nullptr;
    Invalidate();
  }
}

void TRysPrzek::OpenSectionEditors() {
  if (!JointPage()) dialog_.EditSections();
}

// ---- the member view

TRysPreta::TRysPreta(TDialogDrew& dialog, std::int32_t side, double x)
    : TRysPretaZP(&dialog, 1, side, x), dialog_(dialog) {
  // The view draws the run's member: its bar data again from the run's
  // tables, which the bases read from now on (the cursor stays at x).
  SetModelTables(&dialog.Bars());
  TRysPretaBase::SetBarData();
  setObjectName(QStringLiteral("TRysPreta"));
}

void TRysPreta::PaintWindow(platform::Dc& dc) {
  if (IsJointPage(dialog_.CurrentPageNumber())) {
    PaintJointNode(dc);
    return;
  }
  PrepareDC(dc);
  const fm::TPretRec& bar = dialog_.Bar();
  const platform::Color colour = Rgb(fk::Parametry2D().KolorWykresy);
  // Fraction is the height of the diagram's peak as a share of the bar's length; Side sets the
  // moment's sign opposite to that of the two forces.
  const struct {
    fm::TBarResultFunction Fn;
    int Kind;
    double Fraction;
    platform::Color Colour;
    int Side;
  } diagrams[] = {
      {fm::BarShearAt, fg::kForceT, 0.1, Scaled(colour, 1, 3), 1},
      {fm::BarAxialAt, fg::kForceN, 0.2, Scaled(colour, 2, 3), 1},
      {fm::BarMomentAt, fg::kForceM, 0.3, colour, -1},
  };
  for (const auto& d : diagrams) {
    const double largest = std::fabs(fm::BarMaxAbsOf(dialog_.Bars(), d.Fn, 1).Value);
    // Scales the peak to its share of the length: a largest moment of 50 on a bar of length 6
    // gives 0.3 * 6 / 50 = 0.036, a peak 1.8 high. Values under 0.001 count as zero, which avoids
    // dividing by nothing and blowing noise up into a diagram.
    const double scale = largest < 0.001 ? 0.0 : d.Fraction * bar.Length / largest;
    if (scale == 0) continue;
    fg::DrawingContext ctx;
    ctx.Model = &dialog_.Bars();
    fg::DrawBarDiagram(ctx, &dc, d.Kind, 1, platform::PenStyle::Solid, d.Colour, d.Side, scale);
  }
  // The member comes after the diagrams, so it lies on top of them.
  TRysPretaZP::PaintWindow(dc);
}

// Draws the bars meeting at the current end's node inside an ellipse. The focus frame comes first,
// since the clip set later would cut it off.
void TRysPreta::PaintJointNode(platform::Dc& dc) {
  TimberDesignContext& context = dialog_.Context();
  const TimberBarEnd& end = context.CurrentEnd;
  if (HasFocus) {
    dc.SelectPen(platform::Pen::Solid(1, platform::kBlack));
    dc.SelectBrush(platform::Brush{platform::BrushStyle::Null});
    dc.Rectangle({0, 0, width(), height()});
  }
  const double nx = end.NodeRecord.X, ny = end.NodeRecord.Y;
  MaxSpan = 400;
  MinSpan = 0.1;
  // The window reaches 0.1 to each side of the node, so the bars, drawn one unit long, run out
  // past the clip. The result is ignored because the painting is already under way and needs no
  // further repaint.
  static_cast<void>(SetWorldWindow(nx - 0.1, nx + 0.1, ny + 0.1, ny - 0.1, 0));
  Zoom = 1.4;
  PrepareDC(dc);
  const int w = width(), h = height();
  const int cx = w / 2, cy = h / 2;
  // In a window of 400 by 300 the ellipse spans 40 to 360 across and 30 to 270 down. It clips all
  // drawing until ClearClip at the end.
  dc.SetClipEllipse({cx - static_cast<int>(0.4 * w), cy - static_cast<int>(0.4 * h), cx + static_cast<int>(0.4 * w),
                     cy + static_cast<int>(0.4 * h)});
  const fk::Parametry2DModel& options = fk::Parametry2D();
  const TPolacz0* joint = dialog_.CurrentPageNumber() == kPageJointA ? dialog_.Record().JointA.get()
                                                                     : dialog_.Record().JointB.get();
  // A cable's line is thin, every other bar's twice the pen.
  const auto drawBar = [&](const fm::TPretRec& bar, platform::Color colour) {
    // Turns the bar's direction so that it leaves this node: a bar whose NodeA is elsewhere and
    // whose CosA is 1 is drawn towards the left.
    const double sign = bar.NodeA == end.Node ? 1.0 : -1.0;
    dc.SelectPen(platform::Pen::Solid(bar.Release == fm::kReleaseCable ? 1 : 2, colour));
    dc.MoveTo({fk::WorldToDevX(nx), fk::WorldToDevY(ny)});
    dc.LineTo({fk::WorldToDevX(nx + sign * bar.CosA), fk::WorldToDevY(ny + sign * bar.SinA)});
  };
  // Each bar's number in bold beside its line, inside the clipped circle.
  const auto drawNumber = [&](const fm::TPretRec& bar, platform::Color colour) {
    const double sign = bar.NodeA == end.Node ? 1.0 : -1.0;
    const double ux = sign * bar.CosA, uy = sign * bar.SinA;
    // Puts the number at 0.28 of the smaller window side from the node, inside the ellipse's 0.4;
    // in a window of 400 by 300 that is 84 pixels, divided by ScaleX to get world units.
    const double reach = 0.28 * std::min(w, h) / (ScaleX > 0 ? ScaleX : 1);
    const int px = fk::WorldToDevX(nx + ux * reach), py = fk::WorldToDevY(ny + uy * reach);
    platform::Font font;
    font.face = "Arial";
    font.height = 13;
    font.weight = 700;
    const platform::Font oldFont = dc.SelectFont(font);
    const platform::Color oldColour = dc.SetTextColor(colour);
    const platform::BkMode oldMode = dc.SetBkMode(platform::BkMode::Transparent);
    const platform::TextAlign oldAlign = dc.SetTextAlign(platform::kTaCenter | platform::kTaBottom);
    // To the left of the line as it leaves the node (device y points down).
    dc.TextOut({px - static_cast<int>(std::lround(8 * uy)), py - static_cast<int>(std::lround(8 * ux)) + 6},
               std::to_string(bar.Link));
    dc.SetTextAlign(oldAlign);
    dc.SetBkMode(oldMode);
    dc.SetTextColor(oldColour);
    dc.SelectFont(oldFont);
  };
  for (const fm::TPretRec& bar : end.Bars) {
    drawBar(bar, Rgb(options.KolorTekst));
    drawNumber(bar, Rgb(options.KolorTekst));
  }
  // JoinedIndex counts from 1, and a value outside the end's bars marks none.
  if (joint != nullptr && joint->JoinedIndex >= 1 && joint->JoinedIndex <= static_cast<int>(end.Bars.size())) {
    drawBar(end.Bars[static_cast<std::size_t>(joint->JoinedIndex - 1)], Rgb(options.KolorWykresy));
  }
  // Drawn after the joined bar, so the current bar's colour wins if both are the same.
  for (const fm::TPretRec& bar : end.Bars)
    if (bar.Link == dialog_.Session().State.CurrentBar) drawBar(bar, Rgb(options.KolorWyroznione));
  // Node and support go over the bars' line ends, still inside the clip.
  fg::DrawingContext ctx;
  ctx.Model = &dialog_.Bars();
  fg::DrawNode(ctx, &dc, false, Rgb(options.KolorTekst), nx, ny);
  if (end.NodeRecord.Support) fg::DrawSupport(ctx, &dc, end.NodeRecord.Support->Kind, false, nx, ny, 0, false);
  dc.ClearClip();
}

// On a joint page the first click only takes the focus; a click with the focus already here
// chooses the bar nearest in angle, at any distance from the node.
void TRysPreta::LButtonDown(QPoint pos, Qt::KeyboardModifiers mods) {
  const int page = dialog_.CurrentPageNumber();
  if (!IsJointPage(page)) {
    TRysPretaZP::LButtonDown(pos, mods);
    return;
  }
  if (!hasFocus()) {
    setFocus(Qt::MouseFocusReason);
    return;
  }
  const TimberBarEnd& end = dialog_.Context().CurrentEnd;
  TPolacz0* joint = page == kPageJointA ? dialog_.Record().JointA.get() : dialog_.Record().JointB.get();
  if (joint == nullptr) return;
  // Filled in the order of end.Bars with directions leaving the node, so the position found can
  // serve directly as JoinedIndex.
  std::vector<BarDirection> directions;
  for (const fm::TPretRec& bar : end.Bars) {
    const double sign = bar.NodeA == end.Node ? 1.0 : -1.0;
    directions.push_back({sign * bar.CosA, sign * bar.SinA});
  }
  const double angle =
      fk::AngleDeg(ClientToWorldX(pos.x()) - end.NodeRecord.X, ClientToWorldY(pos.y()) - end.NodeRecord.Y);
  const int chosen = NearestBarByAngle(directions, angle);
  // Zero means the end has no bars; choosing the same bar again sends no message.
  if (chosen == 0 || chosen == joint->JoinedIndex) return;
  // Stored before the message goes out, so the page finds the new choice in the joint when it
  // responds.
  joint->JoinedIndex = chosen;
  if (TDialogWewDrew* current = dialog_.CurrentPage()) platform::SendWindowMessage(current, 1124, 0, 0x111);
  Invalidate();
}

}  // namespace timbdesold
