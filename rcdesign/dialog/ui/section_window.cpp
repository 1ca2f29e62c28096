/*
 * Shows the section at the cursor and turns mouse and key input into a selection of bars, a
 * current edge and bar deletions. The bars, outline, current edge and selected group belong to the
 * host; the window keeps only view state such as the blink phase, the rubber band and the edge
 * zoom. A selected bar carries a negative Diameter, so code that needs the size takes its absolute
 * value. Handlers change the host's data first, then notify the host where it has to follow, then
 * call Invalidate(), and PaintWindow() draws again from that data.
 */
#include "rcdesign/dialog/ui/section_window.h"

#include <QDialog>
#include <QMouseEvent>

#include <algorithm>
#include <cmath>

#include "framecalc/kernel/parametry2d.h"
#include "framecalc/kernel/world_mapping.h"
#include "framecalc/sections/section.h"
#include "framecalc/sections/section_drawing.h"
#include "platform/qt/window_messages.h"
#include "rcdesign/checks/section/cracked_state.h"
#include "rcdesign/dialog/group_bends.h"
#include "rcdesign/dialog/view_rules.h"
#include "rcdesign/drawing/draw_support.h"
#include "rcdesign/drawing/force_schemes.h"
#include "rcdesign/drawing/section_drawing.h"
#include "rcdesign/model/bar_groups.h"

namespace rcdesign {

namespace fk = framecalc::kernel;
namespace fs = framecalc::sections;

namespace {

// Starts inside out, so the first point replaces all four limits. With no edges MinX stays above
// MaxX, which ZoomFit() takes as nothing to fit.
struct Box {
  double MinX = 1e20, MaxX = -1e20, MinY = 1e20, MaxY = -1e20;
};
// Only the start vertex of each edge is read, so points in the vertex array that no edge uses do
// not widen the box.
Box OutlineBox(const OutlineState& o) {
  Box b;
  for (const auto& e : o.OutlineEdgesList) {
    const Point2& p = o.OutlineVertices[e->Vertex];
    b.MinX = std::min(b.MinX, p.x);
    b.MaxX = std::max(b.MaxX, p.x);
    b.MinY = std::min(b.MinY, p.y);
    b.MaxY = std::max(b.MaxY, p.y);
  }
  return b;
}

// Not a system timer handle: the number is only stored as the timer's object name, and
// BlinkTimer() parses it back from there.
constexpr int kBlinkTimer = 470;
constexpr int kBlinkMs = 250;
constexpr double kPickPixels = 4;

}  // namespace

TRysPrzekZ::TRysPrzekZ(QWidget* owner, ZelbetViewHost& host) : TWindowWorldZoom(owner, ""), host_(host) {
  setObjectName(QStringLiteral("TRysPrzekZ"));
  MaxSpan = 30000;
  MinSpan = 10;
  // The arguments are left, right, top, bottom and margin; top is the larger value, so y grows
  // upward in the world and downward in client pixels.
  SetWorldWindow(-500, 500, 500, -500, 0);
  blink_.setInterval(kBlinkMs);
  blink_.setObjectName(QString::number(kBlinkTimer));
  connect(&blink_, &QTimer::timeout, this, [this] {
    // The flag is public and may be set while the timer runs, so the tick itself ends the
    // blinking.
    if (CrossMarksSelectedGroup) {
      blink_.stop();
      blinkOn_ = false;
      return;
    }
    blinkOn_ = !blinkOn_;
    Invalidate();
  });
}

// The section is prepared first because the edge zoom is computed from the new outline. If the
// current edge is out of range there, ZoomToCurrentEdge() returns early and the former view stays.
void TRysPrzekZ::RebuildSection(double x) {
  PrepareSectionAt(host_.Member(), host_.Slot(), x);
  if (EdgeZoom) ZoomToCurrentEdge();
  Invalidate();
}

void TRysPrzekZ::PaintWindow(platform::Dc& dc) {
  // The window with the focus (its keys act) shows a frame.
  if (hasFocus()) {
    const drawing::SavedDc saved(dc);
    dc.SelectPen(platform::Pen::Solid(1, drawing::TextColour()));
    dc.SelectBrush(platform::Brush::Null());
    dc.Rectangle({0, 0, width(), height()});
  }
  TWindowWorldZoom::PaintWindow(dc);
  PrepareDC(dc);
  const DesignContext& c = host_.Member().Design;
  const OutlineState& o = c.Outline;
  // The outline, light where the concrete is.
  {
    const drawing::SavedDc saved(dc);
    dc.SelectPen(platform::Pen::Solid(1, drawing::TextColour()));
    const platform::Color t = drawing::TextColour(), b = drawing::BackgroundColour();
    // One part text colour to two parts background, channel by channel: black text (0) on white
    // (255) gives (0 + 2 * 255) / 3 = 170, a light grey. The mix also follows a dark colour
    // scheme.
    dc.SelectBrush(platform::Brush::Solid(platform::RGB((platform::GetRValue(t) + 2 * platform::GetRValue(b)) / 3,
                                                        (platform::GetGValue(t) + 2 * platform::GetGValue(b)) / 3,
                                                        (platform::GetBValue(t) + 2 * platform::GetBValue(b)) / 3)));
    // Part 0 is filled first and part 1 is then painted over it in the background colour, so the
    // inner outline looks empty. The reverse order would cover it.
    for (int part = 0; part <= 1; ++part) {
      platform::PointList outline;
      for (const auto& e : o.OutlineEdgesList) {
        if (e->Part != part) continue;
        outline.push_back(drawing::Dev(o.OutlineVertices[e->Vertex].x, o.OutlineVertices[e->Vertex].y));
      }
      if (part == 1) dc.SelectBrush(platform::Brush::Solid(b));
      if (outline.size() > 2) dc.Polygon(outline);
    }
  }
  if (host_.SectionDimensionLines()) {
    // The slot's own section comes first, then the member's start section; without either no
    // dimensions are drawn.
    const fs::TPrzekroj* section = host_.Slot().Section != nullptr ? host_.Slot().Section : c.Member.StartSection;
    if (section != nullptr) {
      fs::TPrzekroj drawn(*section);  // the drawing routine takes the section to edit
      fs::DrawSectionOverallDims(drawn, dc);
    }
  }
  const SectionStateRec& state = host_.Member().State;
  const int panel = host_.ViewPanel();
  const std::array<bool, kDrawFlagCount>& flags = host_.DrawFlags();
  // Drawn before the bars, so that they stay visible on top of the zone.
  if ((panel == 2 || panel == 5) && !c.ZoneSegments.empty()) DrawCompressionZone(dc, c, drawing::DiagramColour(), state);
  if (flags[kDrawBarEdges]) DrawInsetOutlineDotted(dc, o.BarLineVertices, o.OutlineEdgesList);
  if (flags[kDrawForceSymbols]) DrawForceSymbols(dc, state);
  if (flags[kDrawBars]) {
    DrawSectionBars(dc, c.SectionBars);
    // The check's scheme also after "Sprawdź" on the main-reinforcement panel.
    if ((panel == 2 || panel == 5) && state.Lambda > 0)
      DrawSectionForcesCheck(dc, dc, host_.Member(), state, o.OutlineVertices, o.OutlineEdgesList, c.SectionBars);
    if (flags[kDrawBarDiameters] && host_.Slot().Section != nullptr)
      DrawBarLabels(dc, dc, *host_.Slot().Section, c.SectionBars);
  }
  // Both are needed: with the envelope option set but no combination file read, the panel still
  // draws the scheme for a single set of forces.
  const bool envelope = c.Options.EnvelopeMode != 0 && c.CombinationFileRead;
  // Lambda keeps the two force schemes apart: above 0 the check's scheme was drawn with the bars,
  // at 0 or -1 the design scheme is drawn here.
  if (panel == 2 && !envelope && (state.Lambda == 0 || state.Lambda == -1)) {
    const fs::TPrzekroj* section = host_.Slot().Section;
    // Bars are proposed only for a section that has none yet and whose first profile is not 'R';
    // otherwise the resultant points are drawn.
    const bool round = section != nullptr && !section->Profiles.empty() && section->Profiles.front()->FKsztalt == 'R';
    if (c.SectionBars.Empty() && !round) {
      PlaceRequiredBarsInSection(dc, host_.Member().Design, state);
    } else {
      DrawResultantPoints(dc, c.OutlineSegments, state, false, 1);
    }
    DrawSectionForcesDesign(dc, dc, host_.Member(), state, o.OutlineVertices, o.OutlineEdgesList, c.OutlineSegments);
  }
  // The steady cross and the blinking exclude each other. In the blink's on phase the selected
  // bars are drawn once more by XOR; in the off phase they are left out, so each repaint starts
  // from the plain picture.
  if (CrossMarksSelectedGroup) {
    DrawSelectedGroupCross(dc);
  } else if (blinkOn_) {
    for (const auto& bar : c.SectionBars)
      if (bar->Diameter < 0) DrawBarXor(*bar, dc);
  }
  // The index is checked against the present list, as a rebuilt outline may have fewer edges than
  // the one it was set for.
  if (o.CurrentEdge >= 0 && o.CurrentEdge < static_cast<int>(o.OutlineEdgesList.size()))
    DrawEdgeXor(*o.OutlineEdgesList[static_cast<std::size_t>(o.CurrentEdge)], dc, o.OutlineVertices, 3, c.NewBars);
  // A negative x means no band, and equal corners mean a press without a Shift-drag.
  if (bandStart_.x() >= 0 && bandEnd_ != bandStart_) {
    const drawing::SavedDc saved(dc);
    dc.SelectPen(platform::Pen::Styled(platform::PenStyle::Dot, 1, drawing::TextColour()));
    dc.SelectBrush(platform::Brush::Null());
    dc.Rectangle({bandStart_.x(), bandStart_.y(), bandEnd_.x(), bandEnd_.y()});
  }
}

// Starting a running QTimer restarts its interval, and blinkOn_ is left alone. A caller that wants
// the mark at once sets blinkOn_ itself, as LButtonDown() does.
void TRysPrzekZ::StartBlink() {
  if (!CrossMarksSelectedGroup) blink_.start();
}

void TRysPrzekZ::DrawSelectedGroupCross(platform::Dc& dc) const {
  const TPretGlb* group = host_.SelectedBarGroup();
  if (group == nullptr) return;
  const TPretGlbList& groups = host_.Member().Record.BarGroups;
  // Bars refer to their group by its position in BarGroups, so the pointer has to be turned into
  // an index. It is only compared here, and a group no longer in the list gives no cross.
  const auto it = std::find_if(groups.begin(), groups.end(), [&](const auto& g) { return g.get() == group; });
  if (it == groups.end()) return;
  const auto index = static_cast<std::int32_t>(it - groups.begin());
  for (const auto& bar : host_.Member().Design.SectionBars) {
    if (bar->Group != index) continue;
    // Returns rather than going on to the next bar: only the group's first bar can carry the
    // cross.
    if (bar->Edge < 0) return;  // a bar without an edge is not marked
    // For a 16 mm bar the arm is 12 mm, 4 mm beyond the rim, so the cross shows outside the bar's
    // circle.
    const double arm = 0.75 * std::fabs(bar->Diameter);
    const drawing::SavedDc saved(dc);
    // XOR drawing combines the pen with what is below it; over the background, (highlight ^
    // background) ^ background gives the highlight colour back.
    dc.SelectPen(platform::Pen::Solid(3, drawing::HighlightColour() ^ drawing::BackgroundColour()));
    dc.SetRasterOp(platform::RasterOp::XorPen);
    dc.MoveTo(drawing::Dev(bar->Centre.x - arm, bar->Centre.y));
    dc.LineTo(drawing::Dev(bar->Centre.x + arm, bar->Centre.y));
    dc.MoveTo(drawing::Dev(bar->Centre.x, bar->Centre.y - arm));
    dc.LineTo(drawing::Dev(bar->Centre.x, bar->Centre.y + arm));
    return;
  }
}

void TRysPrzekZ::ZoomFit() {
  TWindowWorldZoom::ZoomFit();
  // From here RebuildSection() and the edge keys no longer zoom to the current edge.
  EdgeZoom = false;
  Box b = OutlineBox(host_.Member().Design.Outline);
  if (b.MinX < b.MaxX) {
    // At least 50 mm across, so that a thin section is not drawn huge.
    if (b.MaxX - b.MinX < 50) {
      const double mid = (b.MinX + b.MaxX) / 2;
      b.MinX = mid - 25;
      b.MaxX = mid + 25;
    }
    // Room for the dimension lines below and beside the section when they are drawn.
    SetWorldWindow(b.MinX, b.MaxX, b.MaxY, b.MinY, host_.SectionDimensionLines() ? 0.3 : 0.05);
  }
  Invalidate();
}

// Fits a square window around the current edge and sets EdgeZoom, so that later edge changes and
// rebuilds keep following it. Without a valid current edge neither the view nor the flag changes.
void TRysPrzekZ::ZoomToCurrentEdge() {
  const OutlineState& o = host_.Member().Design.Outline;
  if (o.CurrentEdge < 0 || o.CurrentEdge >= static_cast<int>(o.OutlineEdgesList.size())) return;
  const int v = o.OutlineEdgesList[static_cast<std::size_t>(o.CurrentEdge)]->Vertex;
  // The edge's stretch of the line of bar centres, where the bars go.
  const Point2 a = o.BarLineVertices[static_cast<std::size_t>(v)];
  // An edge runs from its vertex to the next one; the clamp keeps the index at the last outline
  // point. If both ends then coincide, `least` still gives the window a size.
  const Point2 b = o.BarLineVertices[static_cast<std::size_t>(std::min(v + 1, kOutlinePointCount))];
  // At most ten times the fitted view.
  const Box box = OutlineBox(o);
  // In a 300 x 500 mm section the window is at least 50 mm across before the margin, however short
  // the edge; an edge 200 mm long gets 200 mm.
  const double least = std::max(box.MaxX - box.MinX, box.MaxY - box.MinY) / 10;
  const double half = std::max({std::fabs(b.x - a.x), std::fabs(b.y - a.y), least}) / 2;
  const double cx = (a.x + b.x) / 2, cy = (a.y + b.y) / 2;
  SetWorldWindow(cx - half, cx + half, cy + half, cy - half, 0.1);
  EdgeZoom = true;
  Invalidate();
}

std::optional<std::intptr_t> TRysPrzekZ::HandleWindowMessage(int message, std::intptr_t wParam, std::intptr_t lParam) {
  if (message == platform::kMsgModelChanged) {
    // Posted by a profile editor while the section is edited: the dialog
    // tells framecalc itself once the edit is over.
    return 0;
  }
  if (message != kMsgViewRefresh) return TWindowWorldZoom::HandleWindowMessage(message, wParam, lParam);
  const TZCollection& bars = host_.Member().Design.SectionBars;
  // The other window passes its selection through the signs of the diameters, so it is read from
  // the bars and not from the message's parameters.
  const bool any = std::any_of(bars.begin(), bars.end(), [](const auto& b) { return b->Diameter < 0; });
  if (any || host_.SelectedBarGroup() != nullptr) {
    StartBlink();
  } else {
    blink_.stop();
    blinkOn_ = false;
  }
  host_.SelectionChanged();
  Invalidate();
  return 0;
}

// The selection lives in the signs of the diameters, the host's group pointer and the blink state;
// all three are reset together before the host is told.
void TRysPrzekZ::ClearSelection() {
  for (auto& bar : host_.Member().Design.SectionBars) bar->Diameter = std::fabs(bar->Diameter);
  host_.SelectedBarGroup() = nullptr;
  blink_.stop();
  blinkOn_ = false;
  host_.SelectionChanged();
  Invalidate();
}

// Marks the bars that share the picked bar's group number, not just that bar. With `add` bars
// marked earlier stay marked, but the host's selected group still moves to the new one. An index
// out of range changes nothing.
void TRysPrzekZ::SelectBar(int index, bool add) {
  TZCollection& bars = host_.Member().Design.SectionBars;
  if (index < 0 || index >= bars.Count()) return;
  if (!add) {
    for (auto& bar : bars) bar->Diameter = std::fabs(bar->Diameter);
  }
  TPretZbr& picked = bars[index];
  const std::int32_t group = picked.Group;
  for (auto& bar : bars)
    if (bar->Group == group) bar->Diameter = -std::fabs(bar->Diameter);
  ZelbetRecord& record = host_.Member().Record;
  // A group number outside BarGroups gives null, so the bar-group tools get no group while the bar
  // stays marked.
  host_.SelectedBarGroup() =
      group >= 0 && group < static_cast<std::int32_t>(record.BarGroups.size())
          ? record.BarGroups[static_cast<std::size_t>(group)].get()
          : nullptr;
  StartBlink();
  host_.SelectionChanged();
  Invalidate();
}

// The focus frame is part of PaintWindow(), so gaining or losing the focus needs a repaint.
void TRysPrzekZ::focusInEvent(QFocusEvent* event) {
  TWindowWorldZoom::focusInEvent(event);
  Invalidate();
}

void TRysPrzekZ::focusOutEvent(QFocusEvent* event) {
  TWindowWorldZoom::focusOutEvent(event);
  Invalidate();
}

// Flips signs only; repainting and telling the host are left to the caller. In a group made of
// bars 3, 7 and 9, index 3 flips 3 and 7 and leaves 9 alone. A bar without a group is flipped by
// itself.
void TRysPrzekZ::ToggleBarPair(int index) {
  TZCollection& bars = host_.Member().Design.SectionBars;
  if (index < 0 || index >= bars.Count()) return;
  TPretZbr& first = bars[index];
  first.Diameter = -first.Diameter;
  if (first.Group < 0) return;
  for (int i = 0; i < bars.Count(); ++i) {
    if (i != index && bars[i].Group == first.Group) {
      bars[i].Diameter = -bars[i].Diameter;
      return;
    }
  }
}

// The focus is taken before the busy test, so even a refused click directs the keys to this
// window.
void TRysPrzekZ::LButtonDown(QPoint pos, Qt::KeyboardModifiers mods) {
  setFocus();
  // While a long run works the bars out, the section is not edited under it.
  if (host_.Member().Design.Busy) return;
  if (ZoomWindowMode) {
    TWindowWorldZoom::LButtonDown(pos, mods);
    return;
  }
  // Set before the bar is looked for, so a Shift-drag may also begin on a bar.
  bandStart_ = bandEnd_ = pos;
  const double x = ClientToWorldX(pos.x()), y = ClientToWorldY(pos.y());
  TZCollection& bars = host_.Member().Design.SectionBars;
  // With tolerance 0 the click has to fall inside the bar's circle or on its rim.
  const std::optional<int> bar = PickBar(bars, x, y, 0);
  if (bar) {
    // The click makes the bar's group the one the tools act on and blinks
    // it; only with Shift does it change which bars are selected.
    const std::int32_t group = bars[*bar].Group;
    ZelbetRecord& record = host_.Member().Record;
    host_.SelectedBarGroup() = group >= 0 && group < static_cast<std::int32_t>(record.BarGroups.size())
                                   ? record.BarGroups[static_cast<std::size_t>(group)].get()
                                   : nullptr;
    if (host_.SelectedBarGroup() != nullptr) {
      // The timer first fires after a whole interval; setting the phase here shows the mark with
      // the click itself.
      blinkOn_ = true;
      StartBlink();
    } else {
      blinkOn_ = false;
      blink_.stop();
    }
    if ((mods & Qt::ShiftModifier) != 0) {
      // The pair is counted from the group's first bar, so Shift-clicking any bar of a group
      // toggles the same two bars.
      for (int i = 0; i < bars.Count(); ++i) {
        if (bars[i].Group == group) {
          ToggleBarPair(i);
          break;
        }
      }
    }
    host_.SelectionChanged();
    Invalidate();
    return;
  }
  // Beside every bar: no group, no blink; the bars stay as selected.
  host_.SelectedBarGroup() = nullptr;
  blink_.stop();
  blinkOn_ = false;
  host_.SelectionChanged();
  Invalidate();
}

void TRysPrzekZ::MouseMove(QPoint pos, Qt::MouseButtons buttons, Qt::KeyboardModifiers mods) {
  TWindowWorldZoom::MouseMove(pos, buttons, mods);
  if (ZoomWindowMode || bandStart_.x() < 0) return;
  // The band follows only while both the left button and Shift are held; if Shift is let go, the
  // corner stays where it was last.
  if ((buttons & Qt::LeftButton) != 0 && (mods & Qt::ShiftModifier) != 0) {
    bandEnd_ = pos;
    Invalidate();
  }
}

void TRysPrzekZ::LButtonUp(QPoint pos, Qt::KeyboardModifiers mods) {
  TWindowWorldZoom::LButtonUp(pos, mods);
  if (ZoomWindowMode || bandStart_.x() < 0) return;
  // A band counts when dragged right and down on the screen.
  const bool band = pos.x() > bandStart_.x() && pos.y() > bandStart_.y();
  // Shift has to be held at the release as well, or the band selects nothing.
  if ((mods & Qt::ShiftModifier) != 0 && band) {
    TZCollection& bars = host_.Member().Design.SectionBars;
    const std::vector<int> inside = BarsInBand(bars, ClientToWorldX(bandStart_.x()), ClientToWorldY(bandStart_.y()),
                                               ClientToWorldX(pos.x()), ClientToWorldY(pos.y()));
    // The band adds its bars to the selection; a band holding none clears it.
    if (inside.empty()) {
      for (auto& b : bars) b->Diameter = std::fabs(b->Diameter);
    }
    // Sets the sign instead of flipping it, so a bar already selected stays selected. Bars are
    // taken one by one here, without the rest of their groups.
    for (const int i : inside) bars[i].Diameter = -std::fabs(bars[i].Diameter);
    Invalidate();
  }
  // Back to no band whatever the outcome; otherwise the next mouse move would continue the old
  // one.
  bandStart_ = bandEnd_ = {-1, -1};
}

void TRysPrzekZ::RButtonDown(QPoint pos, Qt::KeyboardModifiers mods) {
  setFocus();
  if (ZoomWindowMode || host_.Member().Design.Busy) return;
  OutlineState& o = host_.Member().Design.Outline;
  // Only the outer edges can be picked.
  TEdgeList outer;
  // The index found in this filtered copy is stored as CurrentEdge, which indexes the full list.
  // That holds only while the Part 0 edges come first in OutlineEdgesList.
  for (const auto& e : o.OutlineEdgesList) {
    if (e->Part == 0) outer.push_back(std::make_unique<TEdge>(*e));
  }
  // The mouse tolerance is in pixels and PickEdge() wants mm: 4 pixels at a scale of 0.5 pixels
  // per mm are 8 mm. The lower limit of one pixel keeps an edge pickable when the setting is 0.
  const std::optional<int> edge =
      PickEdge(o.OutlineVertices, outer, ClientToWorldX(pos.x()), ClientToWorldY(pos.y()),
               std::max(1, fk::Parametry2D().TolerancjaMyszy) / ScaleX);
  if (!edge) {
    TWindowWorldZoom::RButtonDown(pos, mods);
    return;
  }
  // A click on the edge that is already current is used up without telling the host.
  if (*edge != o.CurrentEdge) {
    o.CurrentEdge = *edge;
    if (EdgeZoom) ZoomToCurrentEdge();
    host_.EdgeChanged();
    Invalidate();
  }
}

void TRysPrzekZ::mouseDoubleClickEvent(QMouseEvent* event) {
  if (host_.Member().Design.Busy) return;
  if (event->button() == Qt::LeftButton) {
    host_.EditSection();
    // Takes the focus back once EditSection() returns, so the keys act here again.
    setFocus();
    return;
  }
  TWindowWorldZoom::mouseDoubleClickEvent(event);
}

// `which` is 0 for all bars, 1 for those on the current edge and 2 for none. Nothing happens while
// there are placed bars in NewBars, and the host's selected group is not touched.
void TRysPrzekZ::SelectBars(int which) {
  DesignContext& c = host_.Member().Design;
  if (!c.NewBars.empty()) return;
  const auto& edges = c.Outline.OutlineEdgesList;
  // A bar's Edge holds the vertex number where its edge starts, not the edge's place in the list,
  // so the current index is translated before comparing.
  const int current = c.Outline.CurrentEdge >= 0 && c.Outline.CurrentEdge < static_cast<int>(edges.size())
                          ? edges[static_cast<std::size_t>(c.Outline.CurrentEdge)]->Vertex
                          : -1;
  for (auto& b : c.SectionBars) {
    const bool on = which == 0 || (which == 1 && b->Edge == current);
    b->Diameter = on ? -std::fabs(b->Diameter) : std::fabs(b->Diameter);
  }
  Invalidate();
}

bool TRysPrzekZ::KeyDown(int key, Qt::KeyboardModifiers mods) {
  DesignContext& c = host_.Member().Design;
  OutlineState& o = c.Outline;
  const bool ctrl = (mods & Qt::ControlModifier) != 0;
  // Reported as handled, so during a long run no key, Escape included, reaches the zoom window.
  if (c.Busy) return true;
  switch (key) {
    case Qt::Key_PageDown:
    case Qt::Key_PageUp: {
      o.CurrentEdge = StepEdge(o.CurrentEdge, LastOuterEdgeIndex(o.OutlineEdgesList), key == Qt::Key_PageDown ? 1 : -1);
      if (EdgeZoom) ZoomToCurrentEdge();
      host_.EdgeChanged();
      Invalidate();
      return true;
    }
    case Qt::Key_A:
    case Qt::Key_K:
    case Qt::Key_W:
      // Without Ctrl the letter goes on to the zoom window.
      if (!ctrl) break;
      SelectBars(key == Qt::Key_A ? 0 : key == Qt::Key_K ? 1 : 2);
      return true;
    case Qt::Key_Delete: {
      // False means that no bars were removed: the key is used up, but selection and host stay as
      // they are.
      if (!DeleteBarsByKeys(c, host_.Member().Record, host_.SelectedBarGroup(), ctrl,
                            (mods & Qt::ShiftModifier) != 0))
        return true;
      // Cleared before BarsChanged(), so the host's refresh does not work with a group whose bars
      // were just deleted.
      host_.SelectedBarGroup() = nullptr;
      blink_.stop();
      blinkOn_ = false;
      host_.BarsChanged();
      host_.SelectionChanged();
      Invalidate();
      return true;
    }
    case Qt::Key_Return:
    case Qt::Key_Enter:
      host_.EditSection();
      return true;
    case Qt::Key_Escape:
      // In the zoom-window mode Escape belongs to the base class and must not close the dialog.
      if (ZoomWindowMode || !EscapeCancelsDialog) break;
      // Esc here is the design dialog's Cancel.
      if (auto* dialog = qobject_cast<QDialog*>(window())) dialog->reject();
      return true;
    default:
      break;
  }
  return TWindowWorldZoom::KeyDown(key, mods);
}

}  // namespace rcdesign
