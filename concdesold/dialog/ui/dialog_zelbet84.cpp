/*
 * Runs the design dialog of one bar: the member view and the section window stay in place while
 * one panel at a time shows results for the section at the cursor. Commands that change materials,
 * sections, bars or load groups renew the design data and call Recompute, which fills the
 * session's state record, refreshes the panel and rebuilds the panel list from that state. The
 * constructor takes panel, cursor position and side from the session and the destructor writes
 * them back. The page class at the end sets the dialog's shared buttons for its own panel.
 */
#include "concdesold/dialog/ui/dialog_zelbet84.h"

#include <QApplication>
#include <QComboBox>
#include <QGuiApplication>
#include <QScreen>
#include <cmath>
#include <stdexcept>

#include "concdesold/checks/crack_width84.h"
#include "concdesold/checks/deflection84.h"
#include "concdesold/checks/member_data.h"
#include "concdesold/checks/member_shear84.h"
#include "concdesold/checks/strengths.h"
#include "concdesold/dialog/bar_rules84.h"
#include "concdesold/dialog/dialog_rules84.h"
#include "concdesold/dialog/dialog_texts84.h"
#include "concdesold/dialog/ui/small_dialogs84.h"
#include "framecalc/geometry/force_diagrams.h"
#include "framecalc/kernel/message_box.h"
#include "framecalc/kernel/parametry2d.h"
#include "framecalc/kernel/resource_text.h"
#include "framecalc/kernel/ui/form_kv.h"
#include "framecalc/kernel/ui/kit_control.h"
#include "framecalc/model/bar_results.h"
#include "framecalc/model/combination_results.h"
#include "framecalc/sections/material.h"
#include "framecalc/sections/section_records.h"
#include "framecalc/sections/section_table.h"
#include "framecalc/sections/ui/catalogue_dialogs.h"
#include "platform/qt/window_messages.h"
#include "rcdesign/dialog/ui/bar_layout_dialog.h"
#include "rcdesign/dialog/ui/bar_list_dialog.h"
#include "rcdesign/dialog/ui/section_window.h"
#include "rcdesign/model/outline_geometry.h"

namespace concdesold {

namespace fg = framecalc::geometry;
namespace fk = framecalc::kernel;
namespace fm = framecalc::model;
namespace fs = framecalc::sections;

namespace {


// The drawing option behind each of the shared drawings' switches.
bool DrawingOptions84::*DrawingSwitchOf(rcdesign::DrawFlag flag) {
  switch (flag) {
    case rcdesign::kDrawForceSymbols: return &DrawingOptions84::ForceSymbols;
    case rcdesign::kDrawBarEdges: return &DrawingOptions84::BarEdges;
    case rcdesign::kDrawBars: return &DrawingOptions84::Bars;
    case rcdesign::kDrawBarDiameters: return &DrawingOptions84::BarDiameters;
    case rcdesign::kDrawMainBars: return &DrawingOptions84::MainBars;
    case rcdesign::kDrawStirrups: return &DrawingOptions84::Stirrups;
    case rcdesign::kDrawForceDiagram:
    case rcdesign::kDrawFlagCount: break;
  }
  // Both cases that leave the switch by break end here. For kDrawFlagCount that would be the wrong
  // option, so the callers keep their flag below the count.
  return &DrawingOptions84::ForceDiagram;
}

// Asked about the panel that is coming, while RepaintViewWhenLeaving is asked about the one that
// goes; either answer is enough to repaint the member view.
bool DrawsOnMemberView(int panel) { return panel == 2 || panel == 5 || panel == 6 || panel == 7; }

// Letter of the first profile's shape. A missing section or one without profiles gives a blank,
// which matches no shape, so such a section is not treated as round.
char ShapeOf(const fs::TPrzekroj* section) {
  if (section == nullptr || section->Profiles.empty()) return ' ';
  return section->Profiles.front()->FKsztalt;
}

}  // namespace

TDialogZelbet::TDialogZelbet(QWidget* owner, DesignSession84& session)
    : TDialogPretaZ(owner, kTemplateZelbet),
      session_(session),
      member_(session.Context->Shared, *session.Record, sharedState_) {
  setObjectName(QStringLiteral("TDialogZelbet84"));
  // A number outside the panel table opens panel 0: both 11 and -1 do. The later
  // PanelInfo84Of(panel_) calls are dereferenced unchecked and rely on this.
  panel_ = OpeningPanel(session_.Panel);
  // The view gets a side of -1 or 1 and nothing else; a stored 0 becomes 1.
  auto* view = new TRysPreta(this, *this, session_.Side < 0 ? -1 : 1, session_.X);
  Drawing = view;
  member_.Bar = kWorkingBar;
  member_.DisplayDecimals = session_.Context->DisplayDecimals;
  sectionWindow_ = new rcdesign::TRysPrzekZ(this, *this);
  // Escape in the section window belongs to its zoom window, not to the dialog.
  sectionWindow_->EscapeCancelsDialog = false;
  sectionWindow_->CrossMarksSelectedGroup = true;
  DesignContext& c = Context();
  // A round section is reinforced symmetrically unless its user says
  // otherwise in this design; no other shape is, whatever the last one did.
  c.Options.SymmetricReinforcement = ShapeOf(c.Shared.Member.StartSection) == 'R' ? 1 : 0;
  // Qt keeps override cursors on a stack, so each call with true needs one with false or the
  // hourglass stays.
  const auto hourglass = [](bool on) {
    if (on) QApplication::setOverrideCursor(Qt::WaitCursor);
    else QApplication::restoreOverrideCursor();
  };
  c.WaitCursor = hourglass;
  c.Service.WaitCursor = hourglass;
  RecalcDesignData(c, kWorkingBar, Record(), *session_.State);
  // DesignSections is the list in which Recompute looks for the section at the cursor, so it has
  // to be loaded before the first Recompute in SetupWindow.
  LoadBarPositions(c.Task(), kWorkingBar, c.DisplayDecimals, c.DesignSections);
  if (const QScreen* screen = QGuiApplication::primaryScreen()) move(screen->geometry().center() - rect().center());
}

// Leaves the session ready for the next dialog: the wait cursor hooks are taken off the context,
// which lives on, and the panel and cursor are stored where the constructor reads them.
TDialogZelbet::~TDialogZelbet() {
  DesignContext& c = Context();
  RefreshDesignResults(c, *session_.State);
  c.DesignSections.Clear();
  c.WaitCursor = nullptr;
  c.Service.WaitCursor = nullptr;
  session_.Panel = panel_;
  session_.X = CursorX();
  session_.Side = CursorSide();
}

// The cast holds because the constructor puts a TRysPreta into Drawing.
TRysPreta* TDialogZelbet::MemberView() const { return static_cast<TRysPreta*>(Drawing); }

double TDialogZelbet::CursorX() const { return Drawing != nullptr ? Drawing->CursorX : 0; }

int TDialogZelbet::CursorSide() const { return MemberView() != nullptr ? MemberView()->CursorSide : -1; }

void TDialogZelbet::MoveCursor(double x, int side) {
  if (TRysPreta* view = MemberView()) view->SetCursor(x, side);
}

// Collects what the panel table needs to decide which panels apply. Much of it comes from the
// state record, so the answer belongs to the section computed last and changes when the cursor
// moves. RatioSum is 0 when both starting ratios are 0; a bent section without bars then still
// lists the capacity panel, and with a sum of 0.01 it does not.
PanelFacts84 TDialogZelbet::Facts() const {
  const SectionStateRec84& s = *session_.State;
  const DesignContext& c = *session_.Context;
  PanelFacts84 f;
  f.Compressed = s.compressed != 0;
  f.Tensioned = s.tensioned != 0;
  f.Bent1 = s.bent1 != 0;
  f.Bent2 = s.bent2 != 0;
  f.Slender1 = s.slender1 != 0;
  f.Slender2 = s.slender2 != 0;
  f.Eta1 = s.eta1;
  f.Eta2 = s.eta2;
  f.BarsInSection = c.Shared.SectionBars.Count() > 0;
  f.RecordHasGroups = !session_.Record->BarGroups.empty();
  f.RatioSum = c.Options.InitialRatioTension + c.Options.InitialRatioCompression;
  f.MainBarArea = s.Fa + s.Fac;
  f.ShapeAtA = ShapeOf(c.Shared.Member.StartSection);
  return f;
}

void TDialogZelbet::SetupWindow() {
  TDialogPretaZ::SetupWindow();
  // Read before ShowPanel, because a page's SetupWindow puts its own caption on this button and
  // needs the template's text to return to.
  savedDocument_ = ItemText(kItemDocument);
  PlaceWindowAtItem(sectionWindow_, kItemSectionWindow);
  sectionWindow_->show();
  setWindowTitle(QString::fromStdString(DesignDialogCaption84(session_.Version, session_.BarNumber)));
  UpdateMaterialsButton();
  // From here on Refresh recomputes; a refresh that arrives earlier is passed to the base class
  // alone, since the windows and texts above may not be ready.
  setUp_ = true;
  Recompute(0xFFFF);
  sectionWindow_->ZoomFit();
  ShowPanel(panel_);
  UpdateLoadButton();
  // Ticked after the first panel is shown, and ShowPanel does not search, so opening the dialog
  // leaves the cursor where the session had it.
  CheckItem(kItemAutoSearch, 1);
  FocusItem(kItemPanelList);
}

void TDialogZelbet::UpdateMaterialsButton() {
  try {
    const DesignContext& c = Context();
    SetItemText(kItemMaterials, MaterialsCaption84(Concrete84(Record(), c).FKlasa, MainSteel84(Record(), c).FGatunek));
  } catch (const std::out_of_range&) {
    // A record whose materials are not in the library keeps the template's caption.
  }
}

void TDialogZelbet::UpdateLoadButton() {
  SetItemText(kItemLoadGroups, LoadButtonCaption84(Context().Shared.ActiveLoadSet));
}

// Used where the cursor's section has no valid check or design. Emptying both segment lists keeps
// the zones of an earlier section from being drawn on the present one.
void TDialogZelbet::ResetResult() {
  SectionStateRec84& s = *session_.State;
  s.lambda = -1;
  s.state = 4;
  Context().Shared.ZoneSegments.clear();
  Context().Shared.OutlineSegments.clear();
}

void TDialogZelbet::Refresh(std::intptr_t w, std::intptr_t bits) {
  if (setUp_) Recompute(bits);
  TDialogPretaZ::Refresh(w, bits);
}

// Brings what is shown into line with the cursor. The steps depend on each other: the section is
// rebuilt first, ComputeSectionAtX fills the state from it, the check or design works on that
// state, and the panel and its list are renewed last because they read the result. lParam is only
// handed on to the panel as its refresh parameter.
void TDialogZelbet::Recompute(std::intptr_t lParam) {
  DesignContext& c = Context();
  const double x = CursorX();
  const int side = CursorSide();
  const double length = c.Shared.Member.Length;
  cursorSection_.MoveTo(session_.StartSlot, session_.EndSlot, x, length);
  RebuildSection(x);
  const fs::TPrzekroj* section = sectionSlot_.Section;
  // The section built for the view comes first, then the interpolation at the cursor, then the
  // bar's start section. If all three are missing nothing is computed and the forces count as
  // absent.
  if (section == nullptr) section = cursorSection_.Section();
  if (section == nullptr) section = c.Shared.Member.StartSection;
  currentSection_ = nullptr;
  if (length > 0) {
    for (const auto& s : c.DesignSections) {
      // Stored positions are relative, so on a 3 m bar 0.5 matches x = 1.5, within 1e-5. The side
      // must match too, as one position can be stored once for each side. A bar of zero length
      // matches nothing.
      if (std::abs(s->position * length - x) <= 1e-5 && s->side == side) currentSection_ = s.get();
    }
  }
  SectionStateRec84& state = *session_.State;
  if (section != nullptr) ComputeSectionAtX(c, kWorkingBar, side, *section, x, Record(), c.Shared.SectionBars, state);
  const bool forces = section != nullptr && ForcesPresent84(state, c.DisplayDecimals);
  if (panel_ == kMainReinforcementPanel) {
    ShowDesignAtCursor();
  } else if (currentSection_ != nullptr && forces) {
    if (panel_ == kCapacityPanel) {
      // The check runs only with its panel open, at a design section that has forces. A return of
      // 0 or less counts as no result.
      if (RunCapacityCheck(c, kWorkingBar, *currentSection_, Record(), state) <= 0) ResetResult();
    }
  } else if (currentSection_ == nullptr) {
    ResetResult();
  }
  if (panelWidget_ != nullptr) platform::SendWindowMessage(panelWidget_, kMsgRefresh, 0, lParam);
  // The state may have changed which panels apply, for example through the slenderness flags, so
  // the list is rebuilt on each pass.
  FillPanelList();
}

void TDialogZelbet::ShowDesignAtCursor() {
  // The main-reinforcement panel shows the design of the section at the
  // cursor and nothing else: a search or an earlier "Wyznacz" elsewhere
  // left the state and the reinforcement lines of another position.
  DesignContext& c = Context();
  SectionStateRec84& state = *session_.State;
  const fs::TPrzekroj* section = CurrentSection();
  bool shown = false;
  if (currentSection_ != nullptr && section != nullptr && ForcesPresent84(state, c.DisplayDecimals)) {
    // The return value is dropped on purpose: whether there is a design to show is decided by
    // TakeStoredDesign below.
    static_cast<void>(RunReinforcementDesign(c, kWorkingBar, *currentSection_, Record(), state));
    const rcdesign::OutlineState& o = c.Shared.Outline;
    shown = TakeStoredDesign(c, *currentSection_, *section, o.OutlineVertices, o.OutlineEdgesList,
                             c.Shared.SectionBars, state);
  }
  // Reached without a design section at the cursor, without forces, or when no stored design could
  // be taken.
  if (!shown) ResetResult();
}

// Keeps the same order of preference as Recompute; a change to one belongs in the other. The
// result can be null when the bar has no start section.
const fs::TPrzekroj* TDialogZelbet::CurrentSection() const {
  if (sectionSlot_.Section != nullptr) return sectionSlot_.Section;
  if (const fs::TPrzekroj* s = cursorSection_.Section()) return s;
  return session_.Context->Shared.Member.StartSection;
}

// RecalcDesignData is given the same state record that Recompute fills, so Recompute has to follow
// it for the state to describe the cursor's section again.
void TDialogZelbet::DesignDataChanged() {
  RecalcDesignData(Context(), kWorkingBar, Record(), *session_.State);
  Recompute(1);
  if (session_.Link != nullptr) session_.Link->PostToHost(static_cast<std::intptr_t>(winId()), kDesignDataChanged);
  RefreshDesignResults(Context(), *session_.State);
}

void TDialogZelbet::RebuildSection(double x) {
  DesignContext& c = Context();
  rcdesign::OutlineState& o = c.Shared.Outline;
  const double length = c.Shared.Member.Length;
  // Position along the bar from 0 to 1; a bar without length is taken at its start, which avoids
  // dividing by zero.
  const double xRel = length > 0 ? x / length : 0;
  BuildSectionView(c, Record(), o, sectionSlot_, c.Shared.SectionBars, xRel);
  if (sectionWindow_ != nullptr) {
    // The outline can differ at the new position, so a zoom onto an edge is fitted again before
    // the repaint.
    if (sectionWindow_->EdgeZoom) sectionWindow_->ZoomToCurrentEdge();
    sectionWindow_->Invalidate();
  }
}

// The array is a member refilled on each call, so the returned reference stays valid but its
// values follow the next call.
const std::array<bool, rcdesign::kDrawFlagCount>& TDialogZelbet::DrawFlags() const {
  const DrawingOptions84& d = session_.Drawing;
  for (int f = 0; f < rcdesign::kDrawFlagCount; ++f) {
    drawFlags_[static_cast<std::size_t>(f)] = d.*DrawingSwitchOf(static_cast<rcdesign::DrawFlag>(f));
  }
  return drawFlags_;
}

double TDialogZelbet::CursorRelative() const {
  const double length = session_.Context->Shared.Member.Length;
  return length > 0 ? CursorX() / length : 0;
}

void TDialogZelbet::BarsChanged() {
  RefreshDesignResults(Context(), *session_.State);
  RecalcDesignData(Context(), kWorkingBar, Record(), *session_.State);
  if (session_.Link != nullptr) session_.Link->PostToHost(static_cast<std::intptr_t>(winId()), kDesignDataChanged);
  if (Drawing != nullptr) Drawing->Invalidate();
  Recompute(1);
}

// Edits the bar's free-form sections directly in the section table, offers them to framecalc and
// takes the edit back when they are not accepted. It needs a start section of the free kind with
// at least one profile; otherwise nothing happens.
void TDialogZelbet::EditSection() {
  const fm::TPretRec& bar = Context().TaskBar(kWorkingBar);
  fs::TPrzekroj* start = fs::SectionTable().Get(bar.SectionA);
  fs::TPrzekroj* end = fs::SectionTable().Get(bar.SectionB);
  if (start == nullptr || start->Kind != fs::kSectionFree || start->Profiles.empty()) return;
  // What framecalc has, to go back to when it does not answer.
  const std::unique_ptr<fs::TPrzekroj> startBefore = start->Clone();
  // Left null when both ends share one section or the end has none. Further down, null therefore
  // means that there is a single profile to edit.
  const std::unique_ptr<fs::TPrzekroj> endBefore = end != nullptr && end != start ? end->Clone() : nullptr;
  const auto edit = [this](fs::TProfil& profile) {
    return EditProfile ? EditProfile(profile) : fs::EditProfile(this, profile, false);
  };
  bool changed = false;
  {
    // What the profile dialogs tell goes to the section window while they are open.
    struct Owner {
      QWidget* before = fk::ApplicationMainForm();
      // Runs when the block is left, also by an exception, so the main form is restored in every
      // case.
      ~Owner() { fk::SetApplicationMainForm(before); }
    } const owner;
    fk::SetApplicationMainForm(sectionWindow_);
    // Has to be asked before the edit, because the short name is made from the section and would
    // no longer match the old one.
    const bool generatedName = start->Name == fs::SectionShortName(*start);
    if (edit(*start->Profiles.front())) {
      static_cast<void>(start->CalcProperties(true));
      changed = true;
    }
    if (!endBefore) {
      // A section named after its profile is renamed after the edited one.
      if (changed && generatedName) start->Name = fs::SectionShortName(*start).substr(0, 20);
    } else if (!end->Profiles.empty() && edit(*end->Profiles.front())) {
      static_cast<void>(end->CalcProperties(true));
      changed = true;
    }
  }
  if (!changed) return;
  platform::Bytes block;
  // Evaluated from the left: nothing is sent if packing fails or there is no link, and both cases
  // count as not sent.
  const bool sent = fs::PackBarSections(bar.SectionA, bar.SectionB, block) && session_.Link != nullptr &&
                    session_.Link->PokeSections(block);
  if (!sent) {
    // framecalc gave nothing back: the design goes on with the sections as
    // they were, and the record is poked on closing as usual.
    *start = *startBefore;
    if (endBefore) *end = *endBefore;
  } else {
    // The table holds framecalc's sections now, perhaps new ones for this
    // bar alone: the slots are taken from the bar again.
    const fm::TPretRec& now = Context().TaskBar(kWorkingBar);
    session_.StartSlot = now.SectionA;
    session_.EndSlot = now.SectionB;
  }
  RefreshDesignResults(Context(), *session_.State);
  RecalcDesignData(Context(), kWorkingBar, Record(), *session_.State);
  Recompute(1);
  sectionWindow_->ZoomFit();
  if (Drawing != nullptr) Drawing->Invalidate();
  raise();
  activateWindow();
}

void TDialogZelbet::FillPanelList() {
  // Tells ItemCommand that selections made while filling are not the user's; otherwise rebuilding
  // the list could switch panels.
  fillingList_ = true;
  ClearItemList(kItemPanelList);
  const std::vector<int> listed = ListedPanels84(Facts());
  for (const int index : listed) {
    const int i = AddItemString(kItemPanelList, fk::LoadResText(static_cast<std::uint16_t>(kPanelTitleBase + index)));
    SetItemData(kItemPanelList, i, index);
  }
  // A panel that is open but not listed selects the last line.
  SetItemSelection(kItemPanelList, ComboLineOf(listed, panel_));
  // Every applicable panel shows in the opened list without scrolling.
  if (auto* combo = qobject_cast<QComboBox*>(Item(kItemPanelList))) {
    combo->setMaxVisibleItems(static_cast<int>(listed.size()));
  }
  fillingList_ = false;
}

// Replaces the open page by that of the given panel, without asking whether the panel applies;
// SelectPanel and StepPanel add the repaint and the search.
void TDialogZelbet::ShowPanel(int index) {
  if (panelWidget_ != nullptr) {
    panelWidget_->hide();
    // Deletion waits for the event loop, as the call may come from inside one of the page's own
    // events. Clearing the parent takes the page out of the dialog at once.
    panelWidget_->deleteLater();
    panelWidget_->setParent(nullptr);
    panelWidget_ = nullptr;
  }
  panel_ = index;
  session_.Panel = index;
  TDialogWew84* widget = PanelFactory ? PanelFactory(*this, index) : nullptr;
  // A factory may decline a panel by returning null; the plain page then stands in.
  if (widget == nullptr) widget = new TDialogWew84(*this, index);
  PlaceWindowAtItem(widget, kItemPanelPlace);
  widget->show();
  // Set only after the page is built and shown. Until then Recompute finds no panel and sends
  // nothing, so the first refresh is sent explicitly below.
  panelWidget_ = widget;
  platform::SendWindowMessage(widget, kMsgRefresh, 0, 1);
  FillPanelList();
}

void TDialogZelbet::SelectPanel(int index) {
  // Choosing the open panel again must not rebuild its page, and a number outside the table is
  // ignored.
  if (index == panel_ || !PanelInfo84Of(index)) return;
  // The panels that add to the member view repaint it when they come too.
  const bool repaint = RepaintViewWhenLeaving(panel_, PanelStep::Combo) || DrawsOnMemberView(index);
  ShowPanel(index);
  if (repaint && Drawing != nullptr) Drawing->Invalidate();
  AutoSearch();
}

void TDialogZelbet::StepPanel(int direction) {
  const PanelFacts84 facts = Facts();
  // Neighbours that do not apply are skipped: for a beam, forward from 2 leads to 5 and back from
  // 5 to 2. At either end there is no neighbour and the panel stays.
  const std::optional<int> next = direction < 0 ? PreviousPanel84(panel_, facts) : NextPanel84(panel_, facts);
  if (!next) return;
  // Decided before ShowPanel, which overwrites panel_ with the new number.
  const bool repaint =
      RepaintViewWhenLeaving(panel_, direction < 0 ? PanelStep::Back : PanelStep::Next) || DrawsOnMemberView(*next);
  ShowPanel(*next);
  if (repaint && Drawing != nullptr) Drawing->Invalidate();
  AutoSearch();
}

bool TDialogZelbet::SearchFlag() const { return IsItemChecked(kItemAutoSearch) == 1; }

void TDialogZelbet::SearchWithPage(designpages::TDialogWew& /*page*/) { AutoSearch(); }

// Searches only with the box ticked and on a panel that has a search. Recompute follows only if
// the search moved the cursor to a result.
void TDialogZelbet::AutoSearch() {
  if (!SearchFlag() || !PanelInfo84Of(panel_)->HasSearch) return;
  if (RunPanelSearch()) {
    Recompute(3);
    if (Drawing != nullptr) Drawing->Invalidate();
  }
}

// Looks for the governing section for the open panel and moves the cursor there. Position, side
// and value are passed to the search as variables; x and side start from the cursor, value from 0.
// Returns whether anything was found.
bool TDialogZelbet::RunPanelSearch() {
  if (!PanelInfo84Of(panel_)->HasSearch) return false;
  if (panelWidget_ != nullptr) panelWidget_->setFocus();
  QApplication::setOverrideCursor(Qt::WaitCursor);
  double x = CursorX();
  double value = 0;
  int side = CursorSide();
  switch (panel_) {
    case kMainReinforcementPanel:
      FindWorstDesignSection(Context(), x, value, side, *session_.State, Record());
      break;
    case kCapacityPanel:
      FindWorstCapacitySection(Context(), x, value, side, *session_.State, Record());
      break;
    case kObliqueSectionPanel:
      WorstObliqueSection(Context(), x, value, side, *session_.State, Record());
      break;
    case kCracksPanel:
      CrackWidthEnvelope(Context(), x, value, side, *session_.State, Record());
      break;
    case kDeflectionsPanel: {
      // The envelope works on a copy, so the session's state record is not overwritten by this
      // search.
      SectionStateRec84 scratch = *session_.State;
      DeflectionEnvelope(Context(), x, value, side, scratch, Record());
      break;
    }
    default:
      break;
  }
  QApplication::restoreOverrideCursor();
  // Written as a negation so that a value that is not a number also counts as nothing found, and
  // the cursor stays.
  if (!(value > 0)) return false;
  MoveCursor(x, side);
  return true;
}

void TDialogZelbet::Message(std::uint16_t caption, std::uint16_t text) {
  if (ShowMessage) {
    ShowMessage(fk::ResText2(caption), fk::ResText(text));
    return;
  }
  fk::ShowMessageBox(fk::ResText2(caption), fk::ResText(text), fk::kMbOk | fk::kMbIconInformation);
}

// Moves the cursor to the largest value of the diagram shown, or to the smallest with Shift held.
// The diagram depends on the panel as well as on viewKind_: with kind 0 on panel 6 it is kind 1
// that counts.
void TDialogZelbet::ExtremeCommand() {
  const fm::TBarResultFunction fn = fg::ForceFunction(DiagramKindOnPanel(viewKind_, panel_));
  if (fn == nullptr) return;
  const bool smallest = (QGuiApplication::keyboardModifiers() & Qt::ShiftModifier) != 0;
  const fm::TModelTables& task = Context().Task();
  const fm::TBarExtreme e = smallest ? fm::BarMinOf(task, fn, kWorkingBar) : fm::BarMaxOf(task, fn, kWorkingBar);
  // An extreme within 1e-5 of zero means there is nothing to go to, so a message is shown and the
  // cursor stays.
  if (std::abs(e.Value) <= 1e-5) {
    Message(292, 279);
    return;
  }
  // The side is compared as well, since the extreme can lie at the cursor's position but on its
  // other side.
  if (fk::FloatSign(e.X - CursorX()) != 0 || e.Side != CursorSide()) MoveCursor(e.X, e.Side);
}

void TDialogZelbet::DiagramCommand() {
  // Goes round 0, 1, 2 and back to 0.
  viewKind_ = (viewKind_ + 1) % 3;
  if (panelWidget_ != nullptr) SetItemText(kItemDiagramKind, DiagramButtonCaption(viewKind_, panel_));
  if (Drawing != nullptr) Drawing->Invalidate();
}

void TDialogZelbet::MaterialsCommand() {
  TDialogMater dialog(this, Record(), Context());
  // The host and the design data are served from this callback, so after OK only the button and
  // the cursor's section remain to be renewed.
  dialog.Changed = [this] {
    if (session_.Link != nullptr) session_.Link->PostToHost(0, kDesignDataChanged);
    RefreshDesignResults(Context(), *session_.State);
    RecalcDesignData(Context(), kWorkingBar, Record(), *session_.State);
  };
  if (dialog.exec() != fk::kMrOk) return;
  UpdateMaterialsButton();
  Recompute(1);
}

void TDialogZelbet::OptionsCommand() {
  // The dialog works on the live options, so a copy is needed to compare with afterwards.
  const DesignOptions before = Context().Options;
  TDialogOpt dialog(this, Context().Options, session_.SymmetricBendUp);
  if (dialog.exec() != fk::kMrOk) return;
  // A new bend angle or iteration limit alone does not renew the design data; a changed starting
  // ratio or anchorage length does. The cursor's section is recomputed after any OK.
  if (OptionsNeedRecompute(before, Context().Options)) {
    RefreshDesignResults(Context(), *session_.State);
    RecalcDesignData(Context(), kWorkingBar, Record(), *session_.State);
  }
  Recompute(0);
}

void TDialogZelbet::DrawingOptionsCommand() {
  TDlgRysOpt dialog(this, session_.Drawing);
  if (dialog.exec() != fk::kMrOk) return;
  if (Drawing != nullptr) Drawing->Invalidate();
}

void TDialogZelbet::LoadGroupsCommand() {
  // A reference to the live set: the dialog writes into it directly, and the copy beside it is
  // what a cancel puts back.
  rcdesign::LoadSetPair& groups = Context().Shared.ActiveLoadSet;
  const rcdesign::LoadSetPair before = groups;
  bool ok = false;
  if (ChooseLoadGroups) {
    ok = ChooseLoadGroups(groups);
  } else {
    std::optional<ExtremeGroups> extremes;
    // The extremes are offered only while the combination results are valid and the session holds
    // them; otherwise the dialog gets an empty optional.
    if (Context().Task().CombinationResultsValid != 0 && session_.Combinations != nullptr) {
      extremes = ExtremeGroupsAt(*session_.Combinations, CursorX(), CursorSide());
    }
    TDialogGrupObc dialog(this, groups, session_.DefinedGroups, CursorX(), extremes, Record(),
                          Context().DisplayDecimals);
    dialog.ValueChanged = [this] {
      if (session_.Link != nullptr) session_.Link->PostToHost(0, kDesignDataChanged);
    };
    ok = dialog.exec() == fk::kMrOk;
  }
  if (!ok) {
    groups = before;
    return;
  }
  LoadGroupsChanged();
}

// The link is given the new groups before the member data are requested, and the design data are
// recalculated only after that request. Recompute then fills the state for the cursor's section.
void TDialogZelbet::LoadGroupsChanged() {
  if (session_.Link != nullptr) {
    session_.Link->PokeActiveGroups(Context().Shared.ActiveLoadSet);
    session_.Link->RequestMemberData(Record());
  }
  RecalcDesignData(Context(), kWorkingBar, Record(), *session_.State);
  if (session_.Link != nullptr) session_.Link->PostToHost(0, kActiveGroupsChanged);
  if (Drawing != nullptr) Drawing->Invalidate();
  UpdateLoadButton();
  Recompute(1);
  RefreshDesignResults(Context(), *session_.State);
}

void TDialogZelbet::OpenBarList() {
  if (ShapeOf(Context().Shared.Member.StartSection) == 'R') return;
  // The selection is dropped and the window repainted first, so no group stays marked while the
  // list is being edited.
  selectedGroup_ = nullptr;
  sectionWindow_->Invalidate();
  bool changed = false;
  if (BarList) {
    changed = BarList();
  } else {
    DesignContext& c = Context();
    // The list reports through changed and not through its dialog result, so edits count however
    // it is closed. The callback redraws the section at the cursor while it is open.
    rcdesign::TListaWkl list(
        this, *this, false, [this] { RebuildSection(CursorX()); }, c.Options.BendAngle, c.Options.DefaultCover,
        changed);
    list.CoverBelowMm = kListCoverBelowMm84;
    // With a script set, the list is shown without its own event loop, driven by the script and
    // closed with OK.
    if (BarListScript) {
      list.show();
      QApplication::processEvents();
      BarListScript(list);
      list.done(fk::kMrOk);
    } else {
      list.exec();
    }
  }
  if (!changed) return;
  RecalcDesignData(Context(), kWorkingBar, Record(), *session_.State);
  if (session_.Link != nullptr) {
    session_.Link->PostToHost(static_cast<std::intptr_t>(winId()), kDesignDataChanged);
  }
  RefreshDesignResults(Context(), *session_.State);
  if (Drawing != nullptr) Drawing->Invalidate();
  Recompute(1);
}

void TDialogZelbet::CloseFromView() { EndModal(fk::kMrCancel); }

void TDialogZelbet::SetDrawFlag(rcdesign::DrawFlag flag, bool on) {
  // The range check matters because DrawingSwitchOf would answer the count itself with the force
  // diagram's switch.
  if (flag >= 0 && flag < rcdesign::kDrawFlagCount) session_.Drawing.*DrawingSwitchOf(flag) = on;
}

void TDialogZelbet::SelectionChanged() {
  if (Drawing != nullptr) Drawing->Invalidate();
}

const TPrzekUkos* TDialogZelbet::HighlightedObliqueSection() const {
  return panelWidget_ != nullptr ? panelWidget_->ObliqueSectionShown() : nullptr;
}

void TDialogZelbet::OpenBarLayoutDialog() {
  if (BarLayout) {
    BarLayout();
    return;
  }
  DesignContext& c = Context();
  // The option is a single byte while the dialog takes an int, hence the local variable and the
  // cast when it is stored back.
  int diameter = c.Options.BarDiameterIndex;
  bool changed = false;
  {
    rcdesign::TDialogPrety dialog(this, *this, diameter, allEdgesCover_);
    dialog.Window()->CrossMarksSelectedGroup = true;
    dialog.Window()->EscapeCancelsDialog = false;
    dialog.ZoomOntoEdgeAtStart = true;
    dialog.ListForRoundSection = false;
    dialog.SpacingFollowsDiameter = true;
    dialog.RowSpacingAcrossDiameter = true;
    dialog.BendAngle = c.Options.BendAngle;
    dialog.BentCover = c.Options.DefaultCover;
    dialog.ListCoverBelowMm = kListCoverBelowMm84;
    if (BarLayoutScript) {
      dialog.show();
      QApplication::processEvents();
      BarLayoutScript(dialog);
      dialog.done(fk::kMrOk);
    } else {
      dialog.exec();
    }
    changed = dialog.Changed();
    // The bend angle and the diameter are kept for next time even if no bars were changed.
    c.Options.BendAngle = dialog.BendAngle;
  }
  c.Options.BarDiameterIndex = static_cast<std::uint8_t>(diameter);
  if (changed) {
    RefreshDesignResults(c, *session_.State);
    RecalcDesignData(c, kWorkingBar, Record(), *session_.State);
    if (session_.Link != nullptr) session_.Link->PostToHost(static_cast<std::intptr_t>(winId()), kDesignDataChanged);
    if (Drawing != nullptr) Drawing->Invalidate();
  }
  Recompute(0);
  sectionWindow_->setFocus();
}

void TDialogZelbet::ItemCommand(int id, int notifyCode) {
  switch (id) {
    case kItemPanelList:
      // Only a selection made by the user switches panels; those made by FillPanelList arrive with
      // fillingList_ set.
      if (notifyCode == fk::kCbnSelChange && !fillingList_) {
        const int line = ItemSelection(kItemPanelList);
        if (line >= 0) SelectPanel(static_cast<int>(ItemData(kItemPanelList, line)));
      }
      return;
    // The buttons handled here return for other notifications too, so the base class sees only ids
    // that are not listed.
    case kItemBack:
    case kItemNext:
      if (notifyCode == fk::kBnClicked) StepPanel(id == kItemBack ? -1 : 1);
      return;
    case kItemExtreme:
      if (notifyCode == fk::kBnClicked) ExtremeCommand();
      return;
    case kItemDiagramKind:
      if (notifyCode == fk::kBnClicked) DiagramCommand();
      return;
    case kItemSearch:
      if (notifyCode == fk::kBnClicked && RunPanelSearch()) {
        if ((panel_ == kMainReinforcementPanel || panel_ == kCapacityPanel) && Drawing != nullptr) Drawing->Invalidate();
      }
      return;
    case kItemMaterials:
      if (notifyCode == fk::kBnClicked) MaterialsCommand();
      return;
    case kItemOptions:
      if (notifyCode == fk::kBnClicked) OptionsCommand();
      return;
    case kItemDrawingOptions:
      if (notifyCode == fk::kBnClicked) DrawingOptionsCommand();
      return;
    case kItemLoadGroups:
      if (notifyCode == fk::kBnClicked) LoadGroupsCommand();
      return;
    default:
      TDialogPretaZ::ItemCommand(id, notifyCode);
  }
}

// ---- TDialogWew84

TDialogWew84::TDialogWew84(TDialogZelbet& host, int index)
    : designpages::TDialogWew(host, PanelInfo84Of(index)->Template, PanelInfo84Of(index)->Template),
      host_(host),
      index_(index) {
  setObjectName(QStringLiteral("TDialogWew84"));
}

// The buttons belong to the dialog and outlive the page, so each new page has to set all of them
// for its own panel, including those the previous page disabled or hid.
void TDialogWew84::SetupWindow() {
  designpages::TDialogWew::SetupWindow();
  host_.EnableItem(kItemSearch, PanelInfo84Of(index_)->HasSearch);
  // The drawing panel borrows the document button for the editor's caption; other panels give it
  // back the text saved by the dialog.
  host_.SetItemText(kItemDocument, index_ == kDrawingPanel ? fk::Parametry2D().EdytorPrzycisk
                                                           : host_.SavedDocumentCaption());
  host_.ShowItem(kItemClipboard, index_ == kDrawingPanel);
  host_.SetItemText(kItemDiagramKind, DiagramButtonCaption(host_.ViewKind(), index_));
  host_.EnableItem(kItemDiagramKind, DiagramButtonEnabled(index_));
  const PanelFacts84 facts = host_.Facts();
  host_.EnableItem(kItemBack, PreviousPanel84(index_, facts).has_value());
  host_.EnableItem(kItemNext, NextPanel84(index_, facts).has_value());
  ApplyPanelStyles();
}

std::optional<std::intptr_t> TDialogWew84::HandleWindowMessage(int message, std::intptr_t wParam,
                                                               std::intptr_t lParam) {
  if (message == kMsgRefresh) {
    // Stored before RefreshPage so that the page can see with which parameter it was refreshed.
    refreshParam_ = lParam;
    RefreshPage();
    // Colours depend on the texts, which the refresh may just have changed.
    ApplyPanelStyles();
    return 0;
  }
  return designpages::TDialogWew::HandleWindowMessage(message, wParam, lParam);
}

void TDialogWew84::ApplyPanelStyles() {
  for (QWidget* w : findChildren<QWidget*>()) {
    // The search returns plain Qt widgets as well; only kit controls have the tag and text needed
    // below.
    auto* kit = dynamic_cast<fk::KitControl*>(w);
    if (kit == nullptr) continue;
    if (PanelTextBold(kit->Tag())) {
      QFont font = w->font();
      font.setBold(true);
      w->setFont(font);
    }
    // The tag admits a control and its text decides the colour: "N/Ngr=  1,000 > 1" under tag 403
    // is red, a text with "< 1" under 401 is blue. Without a colour the palette is left alone.
    const auto colour = PanelTextColour(kit->Tag(), kit->Text());
    if (!colour) continue;
    QPalette palette = w->palette();
    palette.setColor(QPalette::WindowText, QColor(colour->R, colour->G, colour->B));
    w->setPalette(palette);
  }
}

}  // namespace concdesold
