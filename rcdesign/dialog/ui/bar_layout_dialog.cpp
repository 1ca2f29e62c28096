/*
 * Lays out rows of bars along the current edge of a cross-section, or around the circle of a round
 * one, and turns them into bar groups of the member. Edits in the fields change the dialog's own
 * numbers (count, rows, spacings, corner distances) or the edges' covers; the pending bars in
 * Design.NewBars are then laid out anew and the fields are written back. Placing hands the pending
 * bars to the member's record, after which the section's bars are rebuilt from it. The drawing
 * window and the dialog share the outline, the pending bars and the section bars through the
 * host's Design context. After a change of cover or diameter the bar-centre line has to be
 * recomputed before bars are laid on it.
 */
#include "rcdesign/dialog/ui/bar_layout_dialog.h"

#include <QApplication>
#include <algorithm>
#include <cmath>

#include "framecalc/kernel/float_text.h"
#include "framecalc/kernel/message_box.h"
#include "framecalc/kernel/resource_text.h"
#include "framecalc/kernel/string_routines.h"
#include "framecalc/kernel/ui/kit_control.h"
#include "framecalc/sections/section.h"
#include "rcdesign/dialog/bar_layout.h"
#include "rcdesign/dialog/group_bends.h"
#include "rcdesign/dialog/ui/bar_list_dialog.h"
#include "rcdesign/dialog/view_rules.h"
#include "rcdesign/model/bar_groups.h"
#include "rcdesign/model/outline_geometry.h"
#include "rcdesign/model/strengths.h"

namespace rcdesign {

namespace fk = framecalc::kernel;

namespace {

constexpr int kItemPlace = 1001;
constexpr int kItemDiameter = 200, kItemCount = 201, kItemRows = 202, kItemRowSpacing = 203, kItemCover = 204;
constexpr int kItemS1 = 205, kItemSpacing = 206, kItemS2 = 207, kItemRowLength = 208, kItemArea = 209;
constexpr int kItemZoomEdge = 210, kItemTotalArea = 211, kItemBack = 212, kItemForward = 213, kItemEdgeArea = 214;
constexpr int kItemAllEdges = 215, kItemFit = 220, kItemZoomOut = 230, kItemPlaceBars = 240, kItemAlign = 250;
constexpr int kItemDelete = 260, kItemList = 270, kItemLabels = 301;
constexpr std::uint16_t kTextCollision = 935;
constexpr std::uint16_t kTextMoveCaption = 934;
constexpr int kBlinkTimerLayout = 480;

std::string Number(double v, int decimals) { return fk::TrimStr(fk::FloatToText(12, decimals, v)); }
std::string Whole(double v) { return Number(v, 0); }

// Takes a diameter in mm and gives cm²: 16 gives 3.1416 × 256 / 400 = 2.01. Squaring loses the
// sign, so a caller that must leave out switched-off bars has to test the sign first.
double Area(double d) { return 3.14159265358979 * d * d / 400; }

}  // namespace

// ------------------------------------------------------------ TRysPrzekW

TRysPrzekW::TRysPrzekW(QWidget* owner, ZelbetViewHost& host) : TRysPrzekZ(owner, host), host_(host) {
  setObjectName(QStringLiteral("TRysPrzekW"));
  SetBlinkTimer(kBlinkTimerLayout);
}

// Tries the pending bars before anything else; a click that hits none of them goes on to the base
// class.
void TRysPrzekW::LButtonDown(QPoint pos, Qt::KeyboardModifiers mods) {
  setFocus();
  // A click that picks a zoom rectangle (or lands during a long run) is
  // the section window's own and toggles no pending bar.
  if (ZoomWindowMode || host_.Member().Design.Busy) {
    TRysPrzekZ::LButtonDown(pos, mods);
    return;
  }
  TPretZbrList& pending = host_.Member().Design.NewBars;
  const double x = ClientToWorldX(pos.x()), y = ClientToWorldY(pos.y());
  for (auto& b : pending) {
    // The absolute value is needed because a switched-off bar has a negative diameter and must
    // still be hit to be switched on again. A 20 mm bar answers to clicks less than 10 mm from its
    // centre; the first match ends the search.
    if (std::hypot(b->Centre.x - x, b->Centre.y - y) < std::fabs(b->Diameter) / 2) {
      // A pending bar turns off and on again (off: not placed); the
      // dialog's pending area follows.
      b->Diameter = -b->Diameter;
      Invalidate();
      if (PendingToggled) PendingToggled();
      return;
    }
  }
  TRysPrzekZ::LButtonDown(pos, mods);
}

// Returns true for a key that is used up here, even when it had no effect; other keys go to the
// base class.
bool TRysPrzekW::KeyDown(int key, Qt::KeyboardModifiers mods) {
  // Insert places the pending bars and Delete deletes as the dialog's
  // buttons do; neither acts while a zoom rectangle is being picked.
  if (key == Qt::Key_Insert || key == Qt::Key_Delete) {
    if (ZoomWindowMode) return true;
    if (key == Qt::Key_Insert && InsertPressed) InsertPressed();
    if (key == Qt::Key_Delete && DeletePressed) DeletePressed(mods);
    return true;
  }
  if (ZoomWindowMode && (key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down))
    return true;
  if (key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down) {
    DesignContext& c = host_.Member().Design;
    const OutlineState& o = c.Outline;
    // Arrow keys are swallowed when there is nothing to move or no valid current edge, since the
    // edge index is used unchecked below.
    if (c.NewBars.empty() || o.CurrentEdge < 0 || o.CurrentEdge >= static_cast<int>(o.OutlineEdgesList.size()))
      return true;
    const int v = o.OutlineEdgesList[static_cast<std::size_t>(o.CurrentEdge)]->Vertex;
    // Right and Up move the bars right and up on screen whatever way the
    // edge runs: the step takes the sign of the edge's larger component.
    const Point2 u = UnitDirection(o.OutlineVertices[static_cast<std::size_t>(v)],
                                   o.OutlineVertices[static_cast<std::size_t>(std::min(v + 1, kOutlinePointCount))]);
    // On an edge running left, u = (-1, 0) gives sign -1, so Right makes a step of -10 along the
    // edge, which is 10 to the right on screen. With Shift the step is -1.
    const int sign = fk::FloatSign(std::fabs(u.x) >= std::fabs(u.y) ? u.x : u.y);
    const double step = sign * ((mods & Qt::ShiftModifier) != 0 ? 1 : 10) *
                        (key == Qt::Key_Left || key == Qt::Key_Down ? -1 : 1);
    // The returned shift, not the requested step, is what gets reported, so the dialog's corner
    // distances follow what ShiftPendingBars answered. Zero means neither a report nor a redraw.
    const double shift = ShiftPendingBars(c.NewBars, o.BarLineVertices[static_cast<std::size_t>(v)],
                                          o.BarLineVertices[static_cast<std::size_t>(v + 1)], step);
    if (shift != 0) {
      if (Shifted) Shifted(shift);
      Invalidate();
    }
    return true;
  }
  return TRysPrzekZ::KeyDown(key, mods);
}

// ---------------------------------------------------------- TDialogPrety

TDialogPrety::TDialogPrety(QWidget* owner, ZelbetViewHost& main, int& diameterIndex, bool& allEdgesCover)
    : TResDialog(owner, kTemplatePrety), main_(main), diameterIndex_(diameterIndex), allEdgesCover_(allEdgesCover) {
  setObjectName(QStringLiteral("TDialogPrety"));
  // The dialog keeps its own drawing flags: the labels checkbox changes only these, while placing
  // bars switches the bars on both here and in the main view.
  flags_ = main.DrawFlags();
  // The index refers to the caller's variable, so the clamped value and later choices are written
  // straight back to it. Clamping comes first because the index is used on BarDiameters in the
  // next step.
  diameterIndex_ = std::clamp(diameterIndex_, 0, static_cast<int>(BarDiameters.size()) - 1);
  d_ = BarDiameters[static_cast<std::size_t>(diameterIndex_)];
  // Bars start at least 20 mm apart: a 16 mm bar gets 20, a 25 mm bar gets 25. The row spacing
  // starts at the same value.
  s_ = std::max(d_, 20.0);
  sPrime_ = s_;
  window_ = new TRysPrzekW(this, *this);
  // What one corner distance gains the other loses, so s1_ + s2_ and with it the row length stay
  // the same when the bars are moved.
  window_->Shifted = [this](double shift) {
    s1_ += shift;
    s2_ -= shift;
    RefreshControls();
  };
  window_->PendingToggled = [this] { RefreshControls(); };
  window_->InsertPressed = [this] {
    PlaceNewBars();
    RefreshControls();
  };
  window_->DeletePressed = [this](Qt::KeyboardModifiers mods) { DeleteBars(mods); };
}

TDialogPrety::~TDialogPrety() = default;

// The slot's section goes before the member's start section, and only the first profile counts.
// The result is null when there is no section or it has no profiles.
const framecalc::sections::TProfil* TDialogPrety::Profile() const {
  const framecalc::sections::TPrzekroj* s =
      main_.Slot().Section != nullptr ? main_.Slot().Section : main_.Member().Design.Member.StartSection;
  return s != nullptr && !s->Profiles.empty() ? s->Profiles.front().get() : nullptr;
}

// Also settles that a profile exists: code that runs only when this is true may dereference
// Profile() without another check.
bool TDialogPrety::Round() const { return Profile() != nullptr && Profile()->FKsztalt == 'R'; }

// Gives the vertex number stored in the current edge, not its index in the list, and 0 when the
// index is out of range.
int TDialogPrety::EdgeVertex() const {
  const OutlineState& o = main_.Member().Design.Outline;
  if (o.CurrentEdge < 0 || o.CurrentEdge >= static_cast<int>(o.OutlineEdgesList.size())) return 0;
  return o.OutlineEdgesList[static_cast<std::size_t>(o.CurrentEdge)]->Vertex;
}

double TDialogPrety::CurrentCover() const {
  const OutlineState& o = main_.Member().Design.Outline;
  if (o.CurrentEdge < 0 || o.CurrentEdge >= static_cast<int>(o.OutlineEdgesList.size())) return 0;
  return o.OutlineEdgesList[static_cast<std::size_t>(o.CurrentEdge)]->Cover;
}

// Recomputes the bar-centre line from the outline, the covers and d_. It has to follow each change
// of these and come before Replace, which lays the bars on that line.
void TDialogPrety::Rebar() {
  OutlineState& o = main_.Member().Design.Outline;
  InsetOutlineByCover(o.OutlineVertices, o.BarLineVertices, o.OutlineEdgesList, o.OutlineOrientation, d_);
}

// Updates the covers and the bar-centre line but leaves the pending bars where they are; callers
// follow it with Replace.
void TDialogPrety::SetCover(double cover, bool allEdges) {
  OutlineState& o = main_.Member().Design.Outline;
  for (int i = 0; i < static_cast<int>(o.OutlineEdgesList.size()); ++i)
    if (allEdges || i == o.CurrentEdge) o.OutlineEdgesList[static_cast<std::size_t>(i)]->Cover = cover;
  Rebar();
}

void TDialogPrety::SetupWindow() {
  TResDialog::SetupWindow();
  PlaceWindowAtItem(window_, kItemPlace);
  window_->show();
  // The whole section is fitted first; zooming onto the edge is a further step that round sections
  // skip.
  window_->ZoomFit();
  if (ZoomOntoEdgeAtStart && !Round()) window_->ZoomToCurrentEdge();
  ClearItemList(kItemDiameter);
  // The diameters are added in table order, so that the selected item's index is also the index
  // into BarDiameters. The list has to be filled before an item can be selected.
  for (const double d : BarDiameters) AddItemString(kItemDiameter, Whole(d));
  SetItemSelection(kItemDiameter, diameterIndex_);
  CheckItem(kItemLabels, flags_[kDrawBarDiameters] ? 1 : 0);
  CheckItem(kItemAllEdges, allEdgesCover_ ? 1 : 0);
  RefreshControls();
}

// Writes the dialog's state to the controls, but is not purely a display step: it also passes the
// corner distances through their limits, may raise s_ and reloads d_. Handlers call it last.
void TDialogPrety::RefreshControls() {
  DesignContext& c = main_.Member().Design;
  const OutlineState& o = c.Outline;
  const int a = EdgeVertex();
  const EdgeOffsets e = EdgeOffsetsOf(o.OutlineVertices, o.BarLineVertices, a);
  // The -999 that PlaceNewBars and EdgeChanged leave in s1_ and s2_ passes through here before the
  // distances are shown.
  ClampCornerDistances(e, s1_, s2_);
  // Writing the text can send a change notification back to FieldCommand, which would call this
  // method again. The raised guard makes the handler ignore that one. It is lowered afterwards in
  // case no notification came, or the user's next keystroke would be lost.
  nGuard_ = true;
  SetItemText(kItemCount, n_ > 0 ? std::to_string(n_) : std::string());
  nGuard_ = false;
  mGuard_ = true;
  SetItemText(kItemRows, std::to_string(m_));
  mGuard_ = false;
  SetItemText(kItemRowSpacing, Whole(sPrime_));
  // With d_ = 32 and both spacings at 20, s_ first rises to 32; then, as the row spacing 20 is
  // below 32 and 1.5 × 32 = 48 is above s_, it becomes 48.
  if (SpacingFollowsDiameter) {
    if (s_ < d_) s_ = d_;
    if (sPrime_ < d_ && 1.5 * d_ > s_) s_ = std::nearbyint(1.5 * d_);
  }
  SetItemText(kItemSpacing, Whole(s_));
  SetItemText(kItemCover, Whole(CurrentCover()));
  SetItemText(kItemS1, Number(s1_, 1));
  SetItemText(kItemS2, Number(s2_, 1));
  // s1_ and s2_ count from the outline's corners, Lin is the length of the bar-centre line. With
  // Lin = 300, both offsets 40, s1_ = 60 and s2_ = 50, the row is 300 - 20 - 10 = 270 long.
  SetItemText(kItemRowLength, Whole(e.Lin - (s1_ - e.TStart) - (s2_ - e.TEnd)));
  double pending = 0, total = 0, onEdge = 0;
  // Pending bars switched off by a click have a negative diameter and add nothing.
  for (const auto& b : c.NewBars)
    if (b->Diameter > 0) pending += Area(b->Diameter);
  // Here the sign of the diameter is not looked at: a bar is left out only by Present or by its
  // Part.
  for (const auto& b : c.SectionBars) {
    if (b->Present == 0 || b->Part == 3 || b->Part == 5) continue;
    total += Area(b->Diameter);
    if (b->Edge == a) onEdge += Area(b->Diameter);
  }
  SetItemText(kItemArea, Number(pending, 2));
  SetItemText(kItemTotalArea, Number(total, 2));
  SetItemText(kItemEdgeArea, Number(onEdge, 2));
  for (const int id : {kItemRowSpacing, kItemS1, kItemSpacing, kItemS2, kItemBack, kItemForward}) EnableItem(id, n_ > 0);
  EnableItem(kItemPlaceBars, !c.NewBars.empty());
  EnableItem(kItemDelete, !main_.Member().Record.BarGroups.empty());
  EnableItem(kItemList, !main_.Member().Record.BarGroups.empty() && (ListForRoundSection || !Round()));
  EnableItem(kItemAlign, CanAlignEdge(main_.Member().Record, a, Round()));
  // Keeps d_ in step with the selected index, the one value the diameter is derived from.
  d_ = BarDiameters[static_cast<std::size_t>(diameterIndex_)];
}

// Lays the pending bars out anew from the current fields. With no count it does nothing, so
// clearing the bars is left to the caller.
void TDialogPrety::Replace() {
  if (n_ <= 0) return;
  DesignContext& c = main_.Member().Design;
  const OutlineState& o = c.Outline;
  // A single bar in a round section is placed like one on a straight edge; the circle is used from
  // two bars up.
  if (Round() && n_ > 1) {
    const framecalc::sections::TProfil& p = *Profile();
    // Where Fg is not positive, half of Fh is taken as the wall: Fh = 400 gives 200.
    const double wall = p.Fg > 0 ? p.Fg : p.Fh / 2;
    PlaceBarsOnCircle(c, {.D = p.Fh, .Wall = wall, .Cover = CurrentCover(), .Diameter = d_, .Spacing = s_,
                          .RowSpacing = sPrime_},
                      n_, m_);
  } else {
    const EdgeOffsets e = EdgeOffsetsOf(o.OutlineVertices, o.BarLineVertices, EdgeVertex());
    // The corner distances are turned into offsets from the ends of the bar-centre line: s1_ = 60
    // with TStart = 40 starts the row 20 along it.
    PlaceBarsAlongEdge(c, EdgeVertex(), o.BarLineVertices, n_, sPrime_, s_, d_, s1_ - e.TStart, s2_ - e.TEnd,
                       o.OutlineOrientation, m_);
  }
  window_->Invalidate();
}

// The pending bars and the count are cleared whatever the result, so a refused layout has to be
// entered again. Only a successful placing marks the member as changed and resets rows and corner
// distances.
void TDialogPrety::PlaceNewBars() {
  DesignContext& c = main_.Member().Design;
  const OutlineState& o = c.Outline;
  // The pending bars are checked against the bars of the section as it
  // stands at the dialog's position.
  RebuildBars();
  const PlacePendingResult result =
      PlacePendingBars(c, main_.Member().Record, o.OutlineVertices, o.BarLineVertices, Round(), o.OutlineEdgesList);
  c.NewBars.clear();
  n_ = 0;
  if (result == PlacePendingResult::kPlaced) {
    changed_ = true;
    main_.SelectedBarGroup() = nullptr;
    RebuildBars();
    // The placed bars are shown, and the next layout starts afresh: one row
    // from the corners of the bar-centre line.
    flags_[kDrawBars] = true;
    main_.SetDrawFlag(kDrawBars, true);
    m_ = 1;
    s1_ = s2_ = -999;
  }
  // While the dialog is closing a refusal goes unreported. Otherwise the Stop hook, if set, takes
  // the place of the message box.
  const bool refused = result == PlacePendingResult::kRefused;
  if (refused && !closing_ && Stop) Stop(kTextMoveCaption, kTextCollision);
  else if (refused && !closing_) fk::AppMessageBox(fk::LoadResText(kTextCollision), fk::kMbOk | fk::kMbIconError);
  window_->Invalidate();
}

// Derives the section's bars from the record's groups at the host's cursor position, choosing the
// section as Profile does. Without a section the old bars stay. It is needed after each change to
// the groups, because drawing and the area sums read the derived bars.
void TDialogPrety::RebuildBars() {
  DesignContext& c = main_.Member().Design;
  const framecalc::sections::TPrzekroj* section =
      main_.Slot().Section != nullptr ? main_.Slot().Section : c.Member.StartSection;
  if (section == nullptr) return;
  BuildSectionBarsAt(c, main_.Member().Record, c.Outline.OutlineVertices, c.Outline.OutlineEdgesList, *section,
                     c.SectionBars, main_.CursorRelative());
}

void TDialogPrety::BarsChanged() {
  changed_ = true;
  RebuildBars();
}

void TDialogPrety::EdgeChanged() {
  OutlineState& o = main_.Member().Design.Outline;
  if (o.CurrentEdge >= 0 && o.CurrentEdge < static_cast<int>(o.OutlineEdgesList.size())) {
    TEdge& edge = *o.OutlineEdgesList[static_cast<std::size_t>(o.CurrentEdge)];
    // The cover is only ever raised here, to what the chosen diameter needs; a larger one is kept.
    // Rebar below relies on this having been done.
    edge.Cover = std::max(edge.Cover, RoundDiameterUp(d_));
  }
  // A new edge starts without pending bars, from its corners.
  main_.Member().Design.NewBars.clear();
  n_ = 0;
  s1_ = s2_ = -999;
  Rebar();
  RefreshControls();
  window_->Invalidate();
}

void TDialogPrety::DeleteBars(Qt::KeyboardModifiers mods) {
  DesignContext& c = main_.Member().Design;
  // The selected group is an input to the deletion, so the selection may be dropped only after
  // this call.
  const bool deleted = DeleteBarsByKeys(c, main_.Member().Record, main_.SelectedBarGroup(),
                                        (mods & Qt::ControlModifier) != 0, (mods & Qt::ShiftModifier) != 0);
  main_.SelectedBarGroup() = nullptr;
  if (deleted) {
    changed_ = true;
    RebuildBars();
  }
  window_->Invalidate();
  RefreshControls();
}

// Hands the spacings and offsets to AlignEdgeGroups together with callbacks for preview, question
// and error, so that the aligning itself needs no window. Only kAligned counts as a change; the
// redraw and refresh follow in any case.
void TDialogPrety::AlignEdge() {
  DesignContext& c = main_.Member().Design;
  const OutlineState& o = c.Outline;
  const EdgeOffsets e = EdgeOffsetsOf(o.OutlineVertices, o.BarLineVertices, EdgeVertex());
  AlignEnvironment env;
  env.Spacing = s_;
  env.RowSpacing = sPrime_;
  env.OffsetStart = s1_ - e.TStart;
  env.OffsetEnd = s2_ - e.TEnd;
  // Called from within the aligning, before control returns to the event loop, so it repaints at
  // once instead of only asking for a redraw.
  env.Preview = [this] { window_->RepaintNow(); };
  env.Ask = [this] {
    if (Question) return Question(kTextAlignCaption, kTextAlignQuestion);
    return fk::ShowMessageBox(fk::LoadResText(kTextAlignCaption), fk::LoadResText(kTextAlignQuestion),
                              fk::kMbYesNo | fk::kMbIconQuestion) == fk::kIdYes;
  };
  env.Stop = [this](std::uint16_t text) {
    if (Stop) Stop(kTextAlignCaption, text);
    else fk::ShowMessageBox(fk::LoadResText(kTextAlignCaption), fk::LoadResText(text), fk::kMbOk | fk::kMbIconError);
  };
  if (AlignEdgeGroups(c, main_.Member().Record, EdgeVertex(), env) == AlignResult::kAligned) {
    changed_ = true;
    RebuildBars();
  }
  window_->Invalidate();
  RefreshControls();
}

void TDialogPrety::OpenList() {
  // The list works on the placed groups alone: the pending bars and the
  // selection go first.
  window_->ClearSelection();
  n_ = 0;
  main_.Member().Design.NewBars.clear();
  main_.SelectedBarGroup() = nullptr;
  RefreshControls();
  window_->Invalidate();
  TListaWkl list(this, *this, Round(), [this] {
    RebuildBars();
    window_->Invalidate();
  }, BendAngle, BentCover, changed_);
  // The hooks have to be set before the list runs, since exec returns only when it is closed.
  list.Question = Question;
  list.Stop = Stop;
  list.CoverBelowMm = ListCoverBelowMm;
  list.SelectionShown = [this] {
    window_->HandleWindowMessage(kMsgViewRefresh, 0, 0);
  };
  // A script drives the list without a modal loop: it is shown, waiting events are processed, the
  // script acts on it, and then it is closed as if by OK.
  if (ListScript) {
    list.show();
    QApplication::processEvents();
    ListScript(list);
    list.done(fk::kMrOk);
  } else {
    list.exec();
  }
  RebuildBars();
  window_->Invalidate();
  RefreshControls();
}

// Returns true for every field it knows, even when the notification is of no interest, so that
// ItemCommand looks no further. Count and rows act on each keystroke; spacings, cover and corner
// distances wait until the field loses focus, so half-typed numbers are not applied.
bool TDialogPrety::FieldCommand(int id, int notifyCode) {
  const auto number = [this](int item) { return fk::TextToFloat(ItemText(item)); };
  switch (id) {
    case kItemDiameter:
      // A negative selection means no item and must not reach the table lookup.
      if (notifyCode == fk::kCbnSelChange && ItemSelection(kItemDiameter) >= 0) {
        diameterIndex_ = ItemSelection(kItemDiameter);
        d_ = BarDiameters[static_cast<std::size_t>(diameterIndex_)];
        // Every edge is raised to the cover the new diameter needs, not just the current one. The
        // order then matters: d_ and the covers feed Rebar, and its line feeds Replace.
        for (auto& edge : main_.Member().Design.Outline.OutlineEdgesList) edge->Cover = std::max(edge->Cover, RoundDiameterUp(d_));
        Rebar();
        Replace();
        RefreshControls();
        if (DiameterChanged) DiameterChanged(diameterIndex_);
      }
      return true;
    case kItemCount:
      if (notifyCode != fk::kEnChange) return true;
      // This change came from RefreshControls, not from the user; the guard is used up and the
      // state stays as it is.
      if (nGuard_) {
        nGuard_ = false;
        return true;
      }
      {
        const int old = n_;
        n_ = BarCountFromValue(number(kItemCount));
        if (n_ > 0 && n_ != old) {
          main_.SelectedBarGroup() = nullptr;
          const OutlineState& o = main_.Member().Design.Outline;
          const EdgeOffsets e = EdgeOffsetsOf(o.OutlineVertices, o.BarLineVertices, EdgeVertex());
          // A single bar goes to the middle: Lin = 300 and TStart = 40 give s1_ = 190, which
          // Replace turns back into an offset of 150. More bars span the whole line from corner to
          // corner, overriding distances typed before.
          if (n_ == 1) {
            s1_ = e.Lin / 2 + e.TStart;
            s2_ = e.Lin / 2 + e.TEnd;
          } else {
            s1_ = e.TStart;
            s2_ = e.TEnd;
          }
          Replace();
        } else if (n_ == 0 && old > 0) {
          main_.Member().Design.NewBars.clear();
          window_->Invalidate();
        }
      }
      RefreshControls();
      return true;
    case kItemRows:
      if (notifyCode != fk::kEnChange) return true;
      if (mGuard_) {
        mGuard_ = false;
        return true;
      }
      {
        const int old = m_;
        m_ = RowCountFromValue(number(kItemRows));
        if (n_ > 0 && m_ != old) {
          Rebar();
          Replace();
        }
      }
      RefreshControls();
      return true;
    case kItemRowSpacing:
      if (notifyCode != fk::kEnKillFocus) return true;
      {
        const double old = sPrime_;
        double wall = 0;
        if (Round()) {
          const framecalc::sections::TProfil& p = *Profile();
          // The limit for the row spacing is either the full Fh or the same wall thickness that
          // Replace uses, as RowSpacingAcrossDiameter chooses.
          wall = RowSpacingAcrossDiameter ? p.Fh : p.Fg > 0 ? p.Fg : p.Fh / 2;
        }
        RowSpacingFromValue(number(kItemRowSpacing), d_, Round(), m_, wall, CurrentCover(), sPrime_, s_);
        if (n_ > 0 && sPrime_ != old) Replace();
      }
      RefreshControls();
      return true;
    case kItemSpacing:
      if (notifyCode != fk::kEnKillFocus) return true;
      {
        const double old = s_;
        BarSpacingFromValue(number(kItemSpacing), n_ > 0, d_, sPrime_, s_);
        if (n_ > 0 && s_ != old) Replace();
      }
      RefreshControls();
      return true;
    case kItemCover:
      if (notifyCode != fk::kEnKillFocus) return true;
      if (ApplyTypedCover()) RefreshControls();
      return true;
    case kItemS1:
    case kItemS2:
      if (notifyCode != fk::kEnKillFocus || n_ <= 0) return true;
      {
        const OutlineState& o = main_.Member().Design.Outline;
        const EdgeOffsets e = EdgeOffsetsOf(o.OutlineVertices, o.BarLineVertices, EdgeVertex());
        const double before1 = s1_, before2 = s2_;
        // Each distance is evaluated together with the opposite one, since the two share the
        // length of the edge.
        if (id == kItemS1) CornerDistanceFromValue(number(kItemS1), s2_, e.TStart, e, s1_);
        else CornerDistanceFromValue(number(kItemS2), s1_, e.TEnd, e, s2_);
        if (s1_ != before1 || s2_ != before2) Replace();
      }
      RefreshControls();
      return true;
    default:
      return false;
  }
}

void TDialogPrety::ItemCommand(int id, int notifyCode) {
  if (FieldCommand(id, notifyCode)) return;
  switch (id) {
    case kItemBack:
    case kItemForward:
      // The buttons go through the window's arrow keys, so they share the on-screen direction
      // rule, and holding Shift while clicking gives the step of 1 instead of 10.
      if (notifyCode == fk::kBnClicked)
        window_->KeyDown(id == kItemBack ? Qt::Key_Left : Qt::Key_Right, QGuiApplication::queryKeyboardModifiers());
      return;
    case kItemAllEdges:
      if (notifyCode == fk::kBnClicked) {
        allEdgesCover_ = IsItemChecked(kItemAllEdges) != 0;
        bool changed = false;
        // Ticking the box matters only if some edge differs: covers 30, 30, 45 with 30 on the
        // current edge count as changed, 30, 30, 30 do not. Unticking alters no cover, yet the
        // hook below is told either way.
        if (allEdgesCover_) {
          const double cover = CurrentCover();
          for (const auto& edge : main_.Member().Design.Outline.OutlineEdgesList) changed = changed || edge->Cover != cover;
        }
        if (changed) {
          SetCover(CurrentCover(), true);
          Replace();
          if (window_->EdgeZoom) window_->ZoomToCurrentEdge();
          window_->Invalidate();
        }
        RefreshControls();
        if (AllEdgesChanged) AllEdgesChanged(changed);
      }
      return;
    case kItemPlaceBars:
      if (notifyCode == fk::kBnClicked) {
        PlaceNewBars();
        RefreshControls();
      }
      return;
    case kItemDelete:
      if (notifyCode == fk::kBnClicked) DeleteBars(QGuiApplication::queryKeyboardModifiers());
      return;
    case kItemAlign:
      if (notifyCode == fk::kBnClicked) AlignEdge();
      return;
    case kItemList:
      if (notifyCode == fk::kBnClicked) OpenList();
      return;
    case kItemLabels:
      if (notifyCode == fk::kBnClicked) {
        flags_[kDrawBarDiameters] = IsItemChecked(kItemLabels) != 0;
        window_->Invalidate();
      }
      return;
    case kItemZoomEdge:
      // The focus goes back to the drawing so that the arrow, Insert and Delete keys reach it
      // again.
      if (notifyCode == fk::kBnClicked && !window_->EdgeZoom) window_->ZoomToCurrentEdge();
      window_->setFocus();
      return;
    case kItemFit:
      if (notifyCode == fk::kBnClicked) window_->ZoomFit();
      window_->setFocus();
      return;
    case kItemZoomOut:
      if (notifyCode == fk::kBnClicked) {
        window_->CmZoomOut();
        // With the flag cleared, a later change of cover no longer zooms back onto the edge.
        window_->EdgeZoom = false;
      }
      window_->setFocus();
      return;
    default:
      TResDialog::ItemCommand(id, notifyCode);
  }
}

// Returns true only if a cover was really changed. Bars are laid out again and an edge zoom is
// renewed, because the bar-centre line has moved; refreshing the fields is left to the caller.
bool TDialogPrety::ApplyTypedCover() {
  if (Item(kItemCover) == nullptr) return false;
  const double typed = fk::TextToFloat(ItemText(kItemCover));
  if (fk::FloatSign(typed - CurrentCover()) == 0) return false;
  SetCover(CoverFromValue(typed, d_), CoverOnAllEdges(typed, Round(), IsItemChecked(kItemAllEdges) != 0));
  Replace();
  if (window_->EdgeZoom) window_->ZoomToCurrentEdge();
  return true;
}

void TDialogPrety::done(int result) {
  // A cover still being typed counts (closing by the keyboard leaves its
  // edit without a kill focus), and pending bars on screen become groups
  // rather than being lost.
  closing_ = true;
  // The cover comes first, since it lays the pending bars out again; placing them before would
  // store them at the old cover.
  ApplyTypedCover();
  PlaceNewBars();
  closing_ = false;
  main_.Member().Design.NewBars.clear();
  TResDialog::done(result);
}

}  // namespace rcdesign
