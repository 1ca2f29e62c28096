/*
 * Paints the designed bar with its force diagrams, reinforcement and section marks, and turns
 * clicks and keys over it into cursor moves or calls to the host. A paint reads everything afresh
 * from the host: the panel and diagram kind choose the forces, their largest value sets one scale,
 * and the layers then go on in a fixed order with the cursor marker near the end. Mouse and
 * keyboard share the context's list of design sections, so a near right click and a Shift+arrow
 * jump both land exactly on a listed section and take over its side.
 */
#include "concdesold/dialog/ui/member_view84.h"

#include <QMouseEvent>
#include <algorithm>
#include <cmath>
#include <optional>

#include "concdesold/checks/deflection84.h"
#include "concdesold/checks/drawings84.h"
#include "concdesold/checks/member_shear84.h"
#include "concdesold/checks/oblique_section84.h"
#include "concdesold/checks/result_sets84.h"
#include "concdesold/dialog/dialog_rules84.h"
#include "concdesold/dialog/panel_table84.h"
#include "framecalc/geometry/envelope_drawing.h"
#include "framecalc/geometry/force_diagrams.h"
#include "framecalc/kernel/float_text.h"
#include "framecalc/kernel/parametry2d.h"
#include "framecalc/model/bar_results.h"
#include "framecalc/model/combination_results.h"
#include "framecalc/model/model_tables.h"
#include "rcdesign/dialog/view_rules.h"
#include "rcdesign/drawing/draw_support.h"
#include "rcdesign/drawing/member_axis.h"
#include "rcdesign/drawing/member_drawing.h"

namespace concdesold {

namespace fg = framecalc::geometry;
namespace fk = framecalc::kernel;
namespace fm = framecalc::model;

namespace {

// Screen pixels, divided by ScaleX to get a length along the bar: at a ScaleX of 100 the 15 pixels
// reach 0.15.
constexpr double kClickTolerancePixels = 15;
constexpr double kDimensionPixels = 50;

// A line across the member at each of the 1984 list's design sections, with
// ticks toward the side its forces are taken from (concdes's marks over
// this program's list).
void DrawDesignSectionMarks84(platform::Dc& dc, const DesignContext& context, int bar) {
  const rcdesign::drawing::SavedDc saved(dc);
  dc.SelectPen(platform::Pen::Solid(1, rcdesign::drawing::HighlightColour()));
  const rcdesign::MemberAxis axis(context.Task(), bar);
  const double length = context.Shared.Member.Length;
  for (const auto& section : context.DesignSections) {
    const double s = section->position * length;
    const rcdesign::FaceOffsets f = rcdesign::FaceOffsetsAt(context.Shared, section->position);
    // An eighth of the summed face offsets, so the mark grows with a tapered member: offsets of
    // 0.2 and 0.3 give 0.0625 to either side of the axis.
    const double r = (std::fabs(f.Top) + std::fabs(f.Bottom)) / 8;
    // Side -1 puts the ticks at s + r, side 1 at s - r.
    const double tick = -section->side * r;
    dc.MoveTo(axis.At(s + tick, r));
    dc.LineTo(axis.At(s, r));
    dc.LineTo(axis.At(s, -r));
    dc.LineTo(axis.At(s + tick, -r));
  }
}

}  // namespace

TRysPreta::TRysPreta(QWidget* owner, MemberViewHost84& host, int side, double cursorX)
    : TRysPretaZelbet(owner, kWorkingBar, side, cursorX), host_(host) {
  // The view draws the run's member: its bar data again from the run's
  // tables, which the windows below read from now on.
  SetModelTables(&host_.Context().Task());
  // Must follow SetModelTables, or the bar data would come from the tables set before. The base
  // constructor could not do this, as host_ is not yet set while it runs.
  TRysPretaBase::SetBarData();
  setObjectName(QStringLiteral("TRysPreta84"));
}

double TRysPreta::MemberLength() {
  const fm::TModelTables& m = host_.Context().Task();
  // Bars count from 1; a number outside the table gives 0, which the mouse and key handlers test
  // for before they divide or jump.
  return Bar >= 1 && Bar <= m.BarCount ? m.Bar(Bar).Length : 0.0;
}

void TRysPreta::PaintWindow(platform::Dc& dc) {
  if (host_.ReportRunning()) return;
  PrepareDC(dc);
  DesignContext& context = host_.Context();
  const fm::TModelTables& m = context.Task();
  if (Bar < 1 || Bar > m.BarCount) return;
  rcdesign::ZelbetRecord& record = host_.Record();
  const int panel = host_.ViewPanel();
  const int kind = DiagramKindOnPanel(host_.ViewKind(), panel);
  const double l = MemberLength();
  if (panel == 9) {
    // The deflection routines work on a record of their own.
    SectionStateRec84 state = host_.CursorState();
    DrawDeflectionLine(dc, context, record, state, 1.0);
  }
  // The cracks and deflections are checked under the service loads: their
  // panels draw those forces, long-term or total as the record says.
  std::optional<UseResultSet> service;
  // Set before the largest force is looked up, so that the scale and the diagram come from the
  // same result set. The optional lets it last over several steps and end early, at the reset
  // below.
  if (panel == 8 || panel == 9) service.emplace(context, record.LongTermOnly != 0 ? ResultSet84::LongTerm : ResultSet84::Total);
  const fm::TBarResultFunction fn = fg::ForceFunction(kind);
  double largest = fn != nullptr ? std::abs(fm::BarMaxAbsOf(m, fn, Bar).Value) : 0;
  // With combination results the envelope of the bar sets the scale.
  const fm::TCombinationArrays* combinations = host_.Combinations();
  // Excluding panels 8 and 9 keeps the envelope and the service forces from ever being drawn
  // together; the empty test guards the front() below.
  const bool envelope =
      context.Task().CombinationResultsValid != 0 && panel < 8 && combinations != nullptr && !combinations->Pr.empty();
  if (envelope) {
    const fm::TKombPrRec& pr = combinations->Pr.front();
    largest = std::abs(kind == 0 ? pr.MaxAbsM.Value : kind == 1 ? pr.MaxAbsT.Value : pr.MaxAbsN.Value);
  }
  // One scale serves the envelope, the diagram and the capacity curve, so their heights can be
  // compared directly.
  const double scale = DiagramScale84(kind, l, largest);
  const int sign = DiagramSign84(kind);
  lastKind_ = kind;
  lastScale_ = scale;
  // A scale of zero or less draws no diagram, whatever the switch says.
  if (host_.DrawingSwitches().ForceDiagram && scale > 0) {
    const platform::Color colour =
        fk::ColorRGB(envelope ? fk::Parametry2D().KolorWyroznione : fk::Parametry2D().KolorWykresy);
    if (envelope) {
      fg::DrawingContext ctx;
      DrawRunTask(ctx, context);
      ctx.Combinations = combinations;
      std::size_t index = 0;  // bar 1's intervals come first
      fg::DrawBarForceEnvelope(ctx, &dc, dc, Bar, false, index, scale, kind, sign);
    }
    if (panel == 6 || panel == 7) {
      DrawMemberDiagram(dc, context, record, static_cast<std::int64_t>(colour), sign, scale);
    } else {
      fg::DrawingContext ctx;
      DrawRunTask(ctx, context);
      fg::DrawBarDiagram(ctx, &dc, kind, Bar, platform::PenStyle::Solid, colour, sign, scale);
    }
    // Values are written on panels 8 and 9 alone, while their service forces are still in place.
    if (service) {
      fg::DrawingContext ctx;
      DrawRunTask(ctx, context);
      fg::DrawBarDiagramValues(ctx, &dc, dc, kind, sign, scale, Bar);
    }
  }
  // Ends the service forces here, so the layers below are not drawn under them; on the other
  // panels there is nothing to end.
  service.reset();
  lastLargest_ = LargestForLaterSteps(largest);
  if (panel == kMainReinforcementPanel) DrawRequiredReinforcementDiagram(dc, context, 1);
  if (panel == kCapacityPanel) DrawCapacityDiagram(dc, context, kind, scale, sign);
  // The 50 pixels become a drawing distance: ScaleX 200 and Zoom 2 give 0.5.
  PaintBarAndDimension(dc, kDimensionPixels / ScaleX * Zoom, false);
  // Also covers a record without a zone list, so the loops below may dereference it.
  const bool zones = record.StirrupsOn != 0 && record.StirrupZones && !record.StirrupZones->empty();
  // Panels 6 and 7 show the stirrup zones even with their drawing switched off.
  if (zones && (panel == 6 || panel == 7 || host_.DrawingSwitches().Stirrups)) {
    for (const auto& zone : *record.StirrupZones) DrawZoneOnMember(context, *zone, dc);
  }
  if (zones && panel == 6) {
    // Where the zones meet, as the stirrup panel edits them.
    for (const auto& zone : *record.StirrupZones) {
      rcdesign::DrawZoneLimits(*zone, dc, host_.SharedMember());
      rcdesign::DrawZoneLabels(*zone, dc, host_.SharedMember());
    }
  }
  if (host_.DrawingSwitches().MainBars) {
    rcdesign::DrawBarsAlongMember(dc, host_.SharedMember());
    // Sits inside the main bars switch, so a picked group is not highlighted while the bars are
    // hidden.
    if (panel >= 0 && panel <= 5) rcdesign::HighlightBarGroupAlongMember(dc, host_.SharedMember(), host_.HighlightedGroup());
  }
  if (panel == 7) {
    for (const auto& s : context.ObliqueSections) DrawObliqueSection(context, *s, dc, false, false);
    // Drawn once more after the whole list, so the current section lies on top of the others.
    if (const TPrzekUkos* current = host_.HighlightedObliqueSection()) DrawObliqueSection(context, *current, dc, true, false);
  }
  DrawDesignSectionMarks84(dc, context, Bar);
  DrawPositionMarker(&dc, true);
  // Calls this base directly, passing over the painting of TRysPretaZelbet, since the member has
  // been drawn above.
  TWindowWorldZoom::PaintWindow(dc);
}

// Returns true when a section was near enough, even if the cursor already stood there, so the
// caller treats the click as used.
bool TRysPreta::CursorToSectionNear(QPoint pos) {
  const double l = MemberLength();
  if (!(l > 0)) return false;
  const double p = AlongBar(pos) / l;
  const TPrzekWym* best = nullptr;
  for (const auto& s : host_.Context().DesignSections) {
    // Strictly nearer wins: of two sections at the same position with different sides, the earlier
    // in the list is taken.
    if (best == nullptr || std::abs(s->position - p) < std::abs(best->position - p)) best = s.get();
  }
  // Positions are fractions of the length, so the gap is multiplied back. On a bar of 6, a click
  // at 3.1 is 0.1 from a section at 0.5 and is accepted at ScaleX 100.
  if (best == nullptr || std::abs(best->position - p) * l > kClickTolerancePixels / ScaleX) return false;
  const double x = best->position * l;
  // Skips a move that changes nothing, but a different side at the same place still counts as one.
  if (fk::FloatSign(x - CursorX) != 0 || best->side != CursorSide) SetCursor(x, best->side);
  return true;
}

void TRysPreta::RButtonDown(QPoint pos, Qt::KeyboardModifiers mods) {
  setFocus();
  // The ordinary right click, which the base handles, applies only away from the design sections.
  if (CursorToSectionNear(pos)) return;
  TRysPretaZelbet::RButtonDown(pos, mods);
}

void TRysPreta::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    host_.OpenBarList();
    return;
  }
  TRysPretaZelbet::mouseDoubleClickEvent(event);
}

bool TRysPreta::KeyDown(int key, Qt::KeyboardModifiers mods) {
  const bool shift = (mods & Qt::ShiftModifier) != 0;
  if (key == Qt::Key_Return || key == Qt::Key_Enter) {
    host_.OpenBarList();
    return true;
  }
  if (key == Qt::Key_Escape) {
    host_.CloseFromView();
    return true;
  }
  if (shift && (key == Qt::Key_Right || key == Qt::Key_Left || key == Qt::Key_Up || key == Qt::Key_Down)) {
    const fm::TPretRec& b = host_.Context().TaskBar(Bar);
    const int dx = key == Qt::Key_Right ? 1 : key == Qt::Key_Left ? -1 : 0;
    const int dy = key == Qt::Key_Up ? 1 : key == Qt::Key_Down ? -1 : 0;
    // Screen arrows become a direction along the bar through its cosine and sine, so the keys also
    // suit sloping and vertical bars; up counts as positive y.
    const int direction = rcdesign::DirectionAlongBar(dx, dy, b.CosA, b.SinA);
    const double l = MemberLength();
    if (l > 0) {
      // Without a target the cursor stays, yet the key still counts as handled and does not reach
      // the base.
      if (const TPrzekWym* s = JumpTarget(host_.Context().DesignSections, JumpStart(CursorX, l), direction)) {
        SetCursor(s->position * l, s->side);
      }
    }
    return true;
  }
  // Qt gives the same key code with or without Shift, so Shift is passed on separately. Ctrl and
  // Alt combinations go to the base instead.
  if (key >= 'A' && key <= 'X' && (mods & (Qt::ControlModifier | Qt::AltModifier)) == 0) {
    // Changes the shared active load set in place; the host is told only when the toggle reports a
    // change.
    if (rcdesign::ToggleLoadGroupLetter(host_.Context().Shared.ActiveLoadSet, key, shift, host_.DefinedGroups())) {
      host_.LoadGroupsChanged();
    }
    return true;
  }
  return TRysPretaZelbet::KeyDown(key, mods);
}

}  // namespace concdesold
