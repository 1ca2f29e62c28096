/*
 * Paints the member with its diagrams, reinforcement and cursor, and moves that cursor between
 * design sections. Each paint asks the host afresh for the member, panel and force, so the view
 * keeps no copy of them. A click or Shift with an arrow is turned into a position relative to the
 * bar length and looked up among the design sections; a hit ends in SetCursor, which also tells
 * the dialog.
 */
#include "concdes/views/ui/member_view.h"

#include <cmath>

#include "concdes/rcdraw/member_drawing.h"
#include "concdes/rcdraw/result_diagrams.h"
#include "concdes/views/view_rules.h"
#include "framecalc/geometry/force_diagrams.h"
#include "framecalc/kernel/parametry2d.h"
#include "framecalc/model/bar_results.h"

namespace concdes {

namespace fg = framecalc::geometry;
namespace fk = framecalc::kernel;
namespace fm = framecalc::model;

namespace {

constexpr double kClickTolerancePixels = 15;

}  // namespace

TRysPreta::TRysPreta(QWidget* owner, ZelbetViewHost& host, int bar, int side, double cursorX)
    : TRysPretaZP(owner, bar, side, cursorX), host_(host) {
  setObjectName(QStringLiteral("TRysPreta"));
}

void TRysPreta::PaintWindow(platform::Dc& dc) {
  if (host_.ReportRunning()) return;
  PrepareDC(dc);
  const fm::TModelTables& m = ModelTables();
  if (Bar < 1 || Bar > m.BarCount) return;
  MemberContext& member = host_.Member();
  const double l = BarLength();
  const int force = host_.ViewForce();
  const fm::TBarResultFunction fn = fg::ForceFunction(force);
  // A force without a function counts as zero everywhere, and the plain diagram further down is
  // left out unless the scale is positive.
  const double largest = fn != nullptr ? fm::BarMaxAbsOf(fn, Bar).Value : 0;
  const double scale = DiagramScale(l, largest);
  const double sign = force == 0 ? -1 : 1;
  const int panel = host_.ViewPanel();
  // Envelopes need both the option and a combination file that was read; otherwise the single
  // diagrams are drawn.
  const bool envelope = member.Design.Options.EnvelopeMode != 0 && member.Design.CombinationFileRead;
  fg::DrawingContext ctx;
  if (panel == 2) {
    if (envelope) DrawRequiredEnvelope(dc, member, 1, 1);
    else DrawRequiredBarsDiagram(dc, member, 1);
  } else if (panel == 5) {
    if (envelope) DrawCapacityEnvelope(dc, member, force, scale, sign);
    else DrawResistanceDiagram(dc, member, force, scale, sign);
  } else if (scale > 0) {
    fg::DrawBarDiagram(ctx, &dc, force, Bar, platform::PenStyle::Solid,
                       fk::ColorRGB(fk::Parametry2D().KolorWykresy), static_cast<int>(sign), scale);
  }
  PaintBarAndDimension(dc, 50 / ScaleX * Zoom, false);
  if (member.Record.StirrupZones) {
    for (const auto& zone : *member.Record.StirrupZones) {
      DrawZoneLimits(*zone, dc, member);
      DrawZoneStirrups(*zone, dc, member);
      DrawZoneLabels(*zone, dc, member);
    }
  }
  DrawBarsAlongMember(dc, member);
  DrawDesignSectionMarks(dc, member);
  DrawPositionMarker(&dc, true);
  TWindowWorldZoom::PaintWindow(dc);
}

void TRysPreta::SetCursor(double x, int side) {
  // Must run while CursorX and CursorSide still hold the old place, or the old marker would stay
  // on the screen.
  DrawPositionMarker(nullptr, false);
  CursorX = std::clamp(x, 0.0, BarLength());
  CursorSide = side;
  DrawPositionMarker(nullptr, true);
  TellDialog();
}

void TRysPreta::LButtonDown(QPoint pos, Qt::KeyboardModifiers mods) {
  const double l = BarLength();
  if (l <= 0) return;
  // The click's position along the bar.
  const fm::TModelTables& m = ModelTables();
  const fm::TPretRec& b = m.Bar(Bar);
  const double wx = ClientToWorldX(pos.x()) - m.Node(b.NodeA).X;
  const double wy = ClientToWorldY(pos.y()) - m.Node(b.NodeA).Y;
  // Projects the offset from node A onto the bar's direction: with CosA 0.6, SinA 0.8 and an
  // offset of (3, 4) this gives 1.8 + 3.2 = 5.
  const double along = wx * b.CosA + wy * b.SinA;
  // Pixels become a fraction of the bar: at ScaleX 100 and length 6 the reach is 15 / 100 / 6 =
  // 0.025.
  const double tolerance = kClickTolerancePixels / ScaleX / l;
  if (const TPrzekWym* s = NearestDesignSection(host_.Member().Design.DesignSections, along / l, tolerance)) {
    setFocus();
    SetCursor(s->Position * l, s->Kind);
    return;
  }
  TRysPretaZP::LButtonDown(pos, mods);
}

bool TRysPreta::KeyDown(int key, Qt::KeyboardModifiers mods) {
  if ((mods & Qt::ShiftModifier) != 0) {
    int dx = 0, dy = 0;
    if (key == Qt::Key_Right) dx = 1;
    else if (key == Qt::Key_Left) dx = -1;
    else if (key == Qt::Key_Up) dy = 1;
    else if (key == Qt::Key_Down) dy = -1;
    if (dx != 0 || dy != 0) {
      const fm::TPretRec& b = ModelTables().Bar(Bar);
      const double l = BarLength();
      const int direction = DirectionAlongBar(dx, dy, b.CosA, b.SinA);
      if (l > 0) {
        if (const TPrzekWym* s = NeighbourDesignSection(host_.Member().Design.DesignSections, CursorX / l, direction))
          SetCursor(s->Position * l, s->Kind);
      }
      // A Shift arrow is used up even when no neighbouring section exists, so the base class does
      // not act on it too.
      return true;
    }
  }
  return TRysPretaZP::KeyDown(key, mods);
}

}  // namespace concdes
