/*
 * Paints one member's view in the design dialog and handles the mouse and keys over it.
 * PaintWindow layers the force diagram, the diagrams of the chosen panel, the reinforcement and
 * the cursor's marks, asking the host for the member, panel and flags on each paint. A stirrup
 * zone drag runs through zone_, zoneEnd_ and zonePosition_: a hover or a press finds a boundary,
 * the press starts the drag, moves shift the marker only, and the release writes the position into
 * the zone and tells the host. Other mouse and key input goes to the base class, except presses
 * while the design is busy.
 */
#include "concdes/drawing/ui/member_view.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "concdes/checks/member/deflection.h"
#include "concdes/checks/member/tensile_force.h"
#include "concdes/checks/shear/shear_diagram.h"
#include "concdes/drawing/result_diagrams.h"
#include "framecalc/geometry/envelope_drawing.h"
#include "framecalc/geometry/force_diagrams.h"
#include "framecalc/kernel/parametry2d.h"
#include "framecalc/model/bar_results.h"
#include "rcdesign/dialog/view_rules.h"
#include "rcdesign/drawing/draw_support.h"
#include "rcdesign/drawing/member_axis.h"
#include "rcdesign/drawing/member_drawing.h"

namespace concdes {

namespace rc = rcdesign;

namespace fg = framecalc::geometry;
namespace fk = framecalc::kernel;
namespace fm = framecalc::model;

namespace {

// In pixels, so the reach on the member shrinks as the view is enlarged: at 100 pixels per metre
// it is 0.15 m, or 0.025 of a 6 m member.
constexpr double kClickTolerancePixels = 15;

}  // namespace

TRysPreta::TRysPreta(QWidget* owner, rc::ZelbetViewHost& host, int bar, int side, double cursorX)
    : rc::TRysPretaZelbet(owner, bar, side, cursorX), host_(host) {
  // The view draws the run's member: its bar data again from the run's
  // tables, which the windows below read from now on.
  SetModelTables(&host_.Member().Design.TaskTables());
  TRysPretaBase::SetBarData();
  setObjectName(QStringLiteral("TRysPreta"));
  if (bar >= 1 && bar <= ModelTables().BarCount) {
    const fm::TPretRec& b = ModelTables().Bar(bar);
    constexpr Qt::CursorShape kShapes[] = {Qt::SizeHorCursor, Qt::SizeBDiagCursor, Qt::SizeFDiagCursor,
                                           Qt::SizeVerCursor};
    // The bar's direction in degrees picks one of the four shapes, so the index must stay within 0
    // to 3.
    resizeCursor_ = kShapes[rc::ZoneResizeCursor(std::atan2(b.SinA, b.CosA) * 180 / std::numbers::pi)];
  }
}

namespace {

// The host bar's record and intervals of `all` as the arrays of a
// one-bar model: the envelope routines number the bar 1, as the member is
// here. Empty when the side file holds no such bar.
fm::TCombinationArrays HostBarCombinations(const fm::TCombinationArrays& all, int hostBar) {
  fm::TCombinationArrays one;
  if (hostBar < 1 || static_cast<std::size_t>(hostBar) > all.Pr.size()) return one;
  std::size_t first = 0;
  // The intervals of all bars lie in one list, bar after bar, so the counts before this bar give
  // its start: counts 3 and 2 put bar 3 at index 5. A negative count adds nothing.
  for (int b = 1; b < hostBar; ++b) first += static_cast<std::size_t>(std::max(0, all.Pr[static_cast<std::size_t>(b - 1)].SegmentCount));
  const fm::TKombPrRec& rec = all.Pr[static_cast<std::size_t>(hostBar - 1)];
  const auto count = static_cast<std::size_t>(std::max(0, rec.SegmentCount));
  one.Pr.push_back(rec);
  // Tested by subtraction so that the sum cannot wrap. If the list is too short, the record goes
  // back without intervals and still gives the largest values.
  if (first <= all.Przedz.size() && all.Przedz.size() - first >= count) {
    one.Przedz.assign(all.Przedz.begin() + static_cast<std::ptrdiff_t>(first),
                      all.Przedz.begin() + static_cast<std::ptrdiff_t>(first + count));
  }
  return one;
}

// The combination record's largest |M|, |T| or |N|.
double CombinationLargest(const fm::TKombPrRec& rec, int force) {
  const double v = force == 0 ? rec.MaxAbsM.Value : force == 1 ? rec.MaxAbsT.Value : rec.MaxAbsN.Value;
  return std::isfinite(v) ? std::fabs(v) : 0;
}

}  // namespace

void TRysPreta::PaintWindow(platform::Dc& dc) {
  if (host_.ReportRunning()) return;
  PrepareDC(dc);
  const fm::TModelTables& m = ModelTables();
  if (Bar < 1 || Bar > m.BarCount) return;
  rc::MemberContext& member = host_.Member();
  const double l = BarLength();
  const int panel = host_.ViewPanel();
  const auto& flags = host_.DrawFlags();
  // Two conditions that differ: envelope needs the option as well and chooses the diagrams of
  // panels 2, 5, 6 and 7, while combinations needs no option and sets the scale and colour of the
  // force diagram.
  const bool envelope = member.Design.Options.EnvelopeMode != 0 && member.Design.CombinationFileRead;
  // The combination results count below the tensile-force panel only.
  const bool combinations = member.Design.CombinationFileRead && panel < 8;
  ServiceCheck* service = host_.Service();
  const bool zones = member.Record.StirrupZones && member.Record.StirrupsOn != 0;
  if (panel == 6 && zones) {
    for (const auto& zone : *member.Record.StirrupZones) {
      rc::DrawZoneLimits(*zone, dc, member);
      rc::DrawZoneLabels(*zone, dc, member);
    }
  }
  if (panel == 10 && service != nullptr && service->Stations) DrawDeflectionLine(dc, member, *service, 1.0, Zoom);

  // The force diagram; the shear panels show T whatever is chosen.
  const int force = panel == 6 || panel == 7 ? 1 : host_.ViewForce();
  const double sign = force == 0 ? -1 : 1;
  // Set in the block below but declared outside it, as the resistance diagrams of panel 5 are
  // drawn to the same scale as the force diagram.
  double scale = 0;
  {
    // The service panels draw the results of the service loads.
    fm::TModelTables* serviceSet = nullptr;
    if ((panel == 9 || panel == 10) && service != nullptr) {
      serviceSet = member.Record.LongTermOnly != 0 ? service->Results.LongTerm : service->Results.AllLoads;
    }
    // Must come before the largest value is sought and live until the diagrams are drawn, so that
    // both read the same result set; the block's end bounds it.
    const ResultSetInUse inUse(member.Design, serviceSet);
    const fm::TBarResultFunction fn = fg::ForceFunction(force);
    fm::TCombinationArrays hostCombinations;
    double largest = fn != nullptr ? fm::BarMaxAbsOf(member.Design.TaskTables(), fn, Bar).Value : 0;
    if (combinations) {
      hostCombinations = HostBarCombinations(member.Design.CombinationResults(), member.HostBar);
      if (!hostCombinations.Pr.empty()) largest = CombinationLargest(hostCombinations.Pr.front(), force);
    }
    const double v = std::isfinite(largest) ? std::fabs(largest) : 0;
    // The largest value takes 0.3 of the length, 0.2 for axial forces: 60 kNm on 6 m gives 0.03 m
    // per kNm. Values under 0.001 give scale 0, a line on the axis instead of a huge one.
    scale = v < 0.001 ? 0 : l / v * (force == 2 ? 0.2 : 0.3);
    if (flags[rc::kDrawForceDiagram]) {
      const fk::TColor colour = combinations ? fk::Parametry2D().KolorWyroznione : fk::Parametry2D().KolorWykresy;
      fg::DrawingContext ctx;
      ctx.Model = &member.Design.TaskTables();
      if (combinations && !hostCombinations.Pr.empty()) {
        fg::DrawingContext envelopeCtx;
        envelopeCtx.Model = ctx.Model;
        envelopeCtx.Combinations = &hostCombinations;
        std::size_t index = 0;
        fg::DrawBarForceEnvelope(envelopeCtx, &dc, dc, Bar, false, index, scale, force, static_cast<int>(sign));
      }
      if (panel == 6 || panel == 7) {
        if (host_.Shear() != nullptr && host_.Shear()->Sections) {
          const ShearDiagramStyle style{.LineWidth = 1};
          if (envelope) DrawShearDiagramValues(dc, member, *host_.Shear(), colour, 1, scale, style);
          else DrawShearDiagram(dc, member, *host_.Shear(), colour, 1, scale, style);
        }
      } else if (panel == 8) {
        if (host_.Shear() != nullptr) DrawTensileForceLine(dc, member, *host_.Shear(), Zoom);
      } else {
        fg::DrawBarDiagram(ctx, &dc, force, Bar, platform::PenStyle::Solid, fk::ColorRGB(colour),
                           static_cast<int>(sign), scale);
        if (panel == 9 || panel == 10) {
          fg::DrawBarDiagramValues(ctx, &dc, dc, force, static_cast<int>(sign), scale, Bar);
        }
      }
    }
  }
  if (panel == 2) {
    if (envelope) DrawRequiredEnvelope(dc, member, 1, host_.EnvelopeKind());
    else DrawRequiredBarsDiagram(dc, member, 1);
  } else if (panel == 5) {
    if (envelope) DrawCapacityEnvelope(dc, member, force, scale, sign);
    else DrawResistanceDiagram(dc, member, force, scale, sign);
  }
  if (panel >= 0 && panel <= 5) rc::DrawDesignSectionMarks(dc, member);
  PaintBarAndDimension(dc, 50 / ScaleX * Zoom, false);
  if (flags[rc::kDrawMainBars]) rc::DrawBarsAlongMember(dc, member);
  if (panel >= 0 && panel <= 5) HighlightBarGroup(dc, host_.SelectedBarGroup());
  if (zones && (panel == 6 || panel == 7 || flags[rc::kDrawStirrups])) {
    for (const auto& zone : *member.Record.StirrupZones) rc::DrawZoneStirrups(*zone, dc, member);
  }
  if (panel == 7 && host_.Shear() != nullptr && host_.Shear()->Segments) {
    for (const auto& segment : *host_.Shear()->Segments) DrawShearSegment(dc, member, *segment, false, 1.0, Zoom);
  }
  // A repaint while a boundary is dragged keeps its marker.
  if (zoneDragging_) DrawZoneBoundaryMarker(dc, zonePosition_);
  DrawPositionMarker(&dc, true);
  TWindowWorldZoom::PaintWindow(dc);
}

void TRysPreta::HighlightBarGroup(platform::Dc& dc, rc::TPretGlb* group) {
  // The edge number is a signed byte: a negative one marks no edge.
  if (group == nullptr || static_cast<std::int8_t>(group->Edge) < 0) return;
  const rcdesign::drawing::SavedDc saved(dc);
  // XOR with this mix turns a pixel of the text colour into the highlight colour, since text ^
  // (highlight ^ text) = highlight; so it has to follow the drawing of the bars.
  dc.SelectPen(platform::Pen::Solid(2, rcdesign::drawing::HighlightColour() ^ rcdesign::drawing::TextColour()));
  dc.SetRasterOp(platform::RasterOp::XorPen);
  rc::DrawBarAlongMember(dc, host_.Member(), *group);
  dc.SetRasterOp(platform::RasterOp::CopyPen);
}

void TRysPreta::DrawZoneBoundaryMarker(platform::Dc& dc, double position) {
  const rc::MemberContext& member = host_.Member();
  const double l = BarLength();
  if (l <= 0) return;
  const double x = std::clamp(position, 0.0, l);
  const rc::FaceOffsets f = rc::FaceOffsetsAt(member.Design, x / l);
  // The ticks stand 0.035 of the length out of each face, 0.21 m on 6 m. FindZoneBoundary looks
  // for the mouse in the same strip, so the two factors must change together.
  const double t = 0.035 * l;
  const rcdesign::MemberAxis axis(member.Design.TaskTables(), member.Bar);
  // The options' colours XORed as RGB: system colours are resolved first,
  // as for the cursor's marks, so the marker also shows on the default
  // window background.
  const fk::Parametry2DModel& o = fk::Parametry2D();
  const platform::Color colour = fk::ColorRGB(o.KolorWyroznione) ^ fk::ColorRGB(o.KolorTla);
  const rcdesign::drawing::SavedDc saved(dc);
  dc.SetRasterOp(platform::RasterOp::XorPen);
  for (const platform::Pen& pen : {platform::Pen::Solid(rcdesign::drawing::Units(3), colour),
                                   platform::Pen::Solid(rcdesign::drawing::Units(1), platform::kWhite)}) {
    dc.SelectPen(pen);
    dc.MoveTo(axis.At(x, f.Top));
    dc.LineTo(axis.At(x, f.Top + t));
    dc.MoveTo(axis.At(x, f.Bottom));
    dc.LineTo(axis.At(x, f.Bottom - t));
  }
  dc.SetRasterOp(platform::RasterOp::CopyPen);
}

// True means that the cursor stands at a section near the mouse, whether moved or already there;
// false leaves the press to the caller.
bool TRysPreta::CursorToSectionNear(QPoint pos) {
  const double l = BarLength();
  if (l <= 0) return false;
  const double tolerance = kClickTolerancePixels / ScaleX / l;
  const rc::TPrzekWym* s = rc::NearestDesignSection(host_.Member().Design.DesignSections, AlongBar(pos) / l, tolerance);
  if (s == nullptr) return false;
  const double x = s->Position * l;
  if (fk::FloatSign(x - CursorX) == 0 && s->Kind == CursorSide) return true;
  // NewBars is emptied only when the cursor really moves; a click on the section it already stands
  // at keeps them.
  host_.Member().Design.NewBars.clear();
  SetCursor(x, s->Kind);
  return true;
}

void TRysPreta::FindZoneBoundary(QPoint pos) {
  // Cleared first, so each early return below means no boundary under the mouse. The pointer
  // belongs to the record's zone list and holds only as long as that list keeps the zone.
  zone_ = nullptr;
  rc::MemberContext& member = host_.Member();
  const double l = BarLength();
  if (host_.ViewPanel() != 6 || !member.Record.StirrupZones || member.Record.StirrupZones->empty() || l <= 0) return;
  double b = 0;
  const double a = AlongBar(pos, &b);
  // On a tick out of either face.
  const rc::FaceOffsets faces = rc::FaceOffsetsAt(member.Design, std::clamp(a / l, 0.0, 1.0));
  const double t = 0.035 * l;
  const bool onTick = (b > faces.Top && b < faces.Top + t) || (b < faces.Bottom && b > faces.Bottom - t);
  if (!onTick) return;
  const double tolerance = std::max(1, fk::Parametry2D().TolerancjaMyszy) / ScaleX;
  rc::TStrefaList& zones = *member.Record.StirrupZones;
  // A boundary between two zones is found as the start of the later one; only the last end has no
  // zone after it and is tested apart.
  for (auto& z : zones) {
    if (std::fabs(z->Start * l - a) < tolerance) {
      zone_ = z.get();
      zoneEnd_ = false;
      zonePosition_ = z->Start * l;
      return;
    }
  }
  if (std::fabs(zones.back()->End * l - a) < tolerance) {
    zone_ = zones.back().get();
    zoneEnd_ = true;
    zonePosition_ = zone_->End * l;
  }
}

void TRysPreta::MouseMove(QPoint pos, Qt::MouseButtons buttons, Qt::KeyboardModifiers mods) {
  if (zoneDragging_) {
    setCursor(resizeCursor_);
    // Only the marker follows the mouse; the zone keeps its value until the button is released.
    zonePosition_ = rc::ClampZoneBoundary(AlongBar(pos), BarLength());
    Invalidate();
    return;
  }
  // Hover only: with the left button down or the base class's own drag running, no boundary is
  // sought and the move goes on to the base class.
  if (!Dragging && (buttons & Qt::LeftButton) == 0) {
    FindZoneBoundary(pos);
    setCursor(zone_ != nullptr ? resizeCursor_ : Qt::ArrowCursor);
    if (zone_ != nullptr) return;
  }
  rc::TRysPretaZelbet::MouseMove(pos, buttons, mods);
}

void TRysPreta::LButtonDown(QPoint pos, Qt::KeyboardModifiers mods) {
  if (host_.Member().Design.Busy) return;
  zoneDragging_ = false;
  // A press may come without a hover before it, so the boundary is sought here as well.
  if (zone_ == nullptr) FindZoneBoundary(pos);
  if (zone_ != nullptr) {
    setFocus();
    zoneDragging_ = true;
    // The grab brings the release here even outside the window; LButtonUp gives it back.
    grabMouse();
    Invalidate();
    return;
  }
  if ((mods & Qt::ShiftModifier) != 0) {
    setFocus();
    static_cast<void>(CursorToSectionNear(pos));
    return;
  }
  rc::TRysPretaZelbet::LButtonDown(pos, mods);
}

void TRysPreta::LButtonUp(QPoint pos, Qt::KeyboardModifiers mods) {
  if (zoneDragging_) {
    releaseMouse();
    const double l = BarLength();
    if (zone_ != nullptr && l > 0) {
      // Zones hold positions relative to the length: 1.5 m on 6 m is stored as 0.25.
      if (zoneEnd_) zone_->End = zonePosition_ / l;
      else zone_->Start = zonePosition_ / l;
    }
    zone_ = nullptr;
    zoneDragging_ = false;
    setCursor(Qt::ArrowCursor);
    // Told last, once the drag's state is cleared, so whatever the host does with the zones meets
    // no held pointer and no running drag.
    host_.ZonesChanged();
    return;
  }
  rc::TRysPretaZelbet::LButtonUp(pos, mods);
}

void TRysPreta::RButtonDown(QPoint pos, Qt::KeyboardModifiers mods) {
  if (host_.Member().Design.Busy) return;
  setFocus();
  if (CursorToSectionNear(pos)) return;
  rc::TRysPretaZelbet::RButtonDown(pos, mods);
}

bool TRysPreta::KeyDown(int key, Qt::KeyboardModifiers mods) {
  const bool shift = (mods & Qt::ShiftModifier) != 0;
  if (shift && (key == Qt::Key_Right || key == Qt::Key_Left || key == Qt::Key_Up || key == Qt::Key_Down)) {
    const fm::TPretRec& b = ModelTables().Bar(Bar);
    const int dx = key == Qt::Key_Right ? 1 : key == Qt::Key_Left ? -1 : 0;
    const int dy = key == Qt::Key_Up ? 1 : key == Qt::Key_Down ? -1 : 0;
    const int direction = rc::DirectionAlongBar(dx, dy, b.CosA, b.SinA);
    const double l = BarLength();
    if (direction != 0 && l > 0) {
      // The cursor's relative position is cut to three decimals before the search: 2 m on 6 m goes
      // in as 0.333.
      const double p = std::trunc(1000 * CursorX / l) / 1000;
      if (const rc::TPrzekWym* s = rc::NeighbourDesignSection(host_.Member().Design.DesignSections, p, direction))
        SetCursor(s->Position * l, s->Kind);
    }
    return true;
  }
  if (key == Qt::Key_Return || key == Qt::Key_Enter) {
    Invalidate();
    host_.OpenBarList();
    return true;
  }
  // The letters of the load groups.
  if (key >= 64 && key <= 95 && (mods & (Qt::ControlModifier | Qt::AltModifier)) == 0) {
    host_.ToggleLoadGroup(static_cast<char>(key), shift);
    return true;
  }
  return rc::TRysPretaZelbet::KeyDown(key, mods);
}

}  // namespace concdes
