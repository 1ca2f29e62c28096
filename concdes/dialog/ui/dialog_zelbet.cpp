/*
 * Runs the design dialog of one bar: a member view with the cursor, a section window, a panel list
 * and the panel shown beside them. A refresh computes the section at the cursor into state_, lets
 * the holder refresh the current panel from it and then brings list, buttons and status line into
 * step. Commands that outdate results clear the stored ones and the check lists around such a
 * refresh. The report sends undisplayed panels through the same computation with reportRunning_
 * set, and afterwards restores what the windows show.
 */
#include "concdes/dialog/ui/dialog_zelbet.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <stdexcept>

#include "concdes/checks/envelope/envelope.h"
#include "concdes/checks/member/deflection.h"
#include "concdes/checks/member/tensile_force.h"
#include "concdes/checks/run/section_results.h"
#include "concdes/checks/shear/shear_zones.h"
#include "concdes/dialog/bar_tools.h"
#include "concdes/dialog/dialog_rules.h"
#include "concdes/dialog/dialog_texts.h"
#include "concdes/dialog/report_builder.h"
#include "concdes/drawing/ui/member_view.h"
#include "designshell/ui/printview_binding.h"
#include "framecalc/kernel/float_text.h"
#include "framecalc/kernel/kernel_state.h"
#include "framecalc/kernel/math_constants.h"
#include "framecalc/kernel/message_box.h"
#include "framecalc/kernel/model_change_flags.h"
#include "framecalc/kernel/parametry2d.h"
#include "framecalc/kernel/program.h"
#include "framecalc/kernel/resource_text.h"
#include "framecalc/kernel/rtf_scale.h"
#include "framecalc/kernel/ui/form_kv.h"
#include "framecalc/kernel/ui/kit_control.h"
#include "framecalc/kernel/ui/kit_edit.h"
#include "framecalc/kernel/validators.h"
#include "framecalc/model/bar_results.h"
#include "framecalc/model/combination_results.h"
#include "framecalc/model/model_tables.h"
#include "framecalc/sections/material.h"
#include "framecalc/sections/section.h"
#include "framecalc/sections/section_records.h"
#include "framecalc/sections/section_table.h"
#include "framecalc/sections/ui/catalogue_dialogs.h"
#include "rcdesign/checks/member/member_forces.h"
#include "rcdesign/checks/member/slenderness.h"
#include "rcdesign/checks/section/capacity_check.h"
#include "rcdesign/checks/section/cracked_state.h"
#include "rcdesign/checks/section/required_reinforcement.h"
#include "rcdesign/dialog/ui/bar_layout_dialog.h"
#include "rcdesign/dialog/ui/bar_list_dialog.h"
#include "rcdesign/dialog/ui/section_window.h"
#include "rcdesign/dialog/view_rules.h"
#include "rcdesign/model/bar_groups.h"
#include "rcdesign/model/strengths.h"
#include <QAbstractButton>
#include <algorithm>
#include <cmath>
#include <optional>

namespace concdes {

namespace rc = rcdesign;

namespace fk = framecalc::kernel;
namespace fm = framecalc::model;
namespace fs = framecalc::sections;

namespace {

constexpr int kBar = 1;  // the bar under design is bar 1 of the model tables
constexpr std::uint16_t kTextNoSolution = 803;
constexpr std::uint16_t kTextSlenderness = 878;
constexpr std::uint16_t kTextNoExtreme = 279;
constexpr std::uint16_t kTextExtremeCaption = 292;
constexpr std::uint16_t kTextSheetOnClipboard = 961;

// Zero also serves as the test for a free status line: a later message is set only while the id is
// still 0.
constexpr std::uint32_t kNoStatusText = 0;

// The first profile decides the shape. A missing section or one without profiles counts as 'B';
// 'R' is the value that turns the bar tools off.
char ShapeOf(const fs::TPrzekroj* section) {
  return section != nullptr && !section->Profiles.empty() ? section->Profiles.front()->FKsztalt : 'B';
}

// The member's data the section model reads: its length and end sections.
void SetMemberData(rc::DesignContext& context) {
  const fm::TPretRec& bar = context.TaskBar(kBar);
  context.Member.Length = bar.Length;
  context.Member.StartSection = fs::SectionTable().Get(bar.SectionA);
  context.Member.EndSection = fs::SectionTable().Get(bar.SectionB);
  // A bar without a section of its own at the end is treated as uniform.
  if (context.Member.EndSection == nullptr) context.Member.EndSection = context.Member.StartSection;
}

}  // namespace

// BuildReport chooses the template by the language in the global parameters, and ScaleRtfText
// receives nothing but the text, so language and zoom have to be stored before the respective
// call. The language stays set after the preview.
void TDialogZelbet::RenderPreview(std::uint16_t zoomPercent, std::uint8_t, std::int32_t language, std::string& rtf) {
  fk::Parametry2D().JezykWydrukow = language;
  std::string text = BuildReport();
  fk::Kernel().RtfLastZoom = 0;
  fk::Kernel().RtfZoomPercent = zoomPercent;
  fk::FindSymbolFontTag(text);
  rtf = fk::ScaleRtfText(text);
}

// Builds the state and both views, but no panel: the first one is shown in SetupWindow. The order
// in the body matters. The checks are registered and the member's length and sections set before
// the first computation, and the member view exists before RebuildSection asks it for the cursor.
TDialogZelbet::TDialogZelbet(QWidget* owner, rc::ZelbetRun& run, const rc::DesignDialogArgs& args,
                             MainReinforcementSettings& mainReinforcement, PanelWidgetFactory panelWidgets,
                             designshell::TPrintviewBinding& printview)
    : TDialogPretaZ(owner, kTemplateZelbet),
      run_(run),
      args_(args),
      panelWidgets_(std::move(panelWidgets)),
      mainReinforcement_(mainReinforcement),
      printview_(printview),
      member_(run.State().Context, *args.Record, state_),
      holder_(
          [this](int index, const PanelHostLinks& links) { return CreateConcdesPanel(index, links, state_, ChapterSourcesOf()); },
          PanelHostLinks{[this] { return Facts(); }, [this] {
                           // Called when the proposed bars are dropped. The window is tested
                           // because holder_ is built before the constructor's body creates it.
                           run_.State().Context.NewBars.clear();
                           if (sectionWindow_ != nullptr) sectionWindow_->Invalidate();
                         }}) {
  setObjectName(QStringLiteral("TDialogZelbet"));
  holder_.OnShown = [this](TDialogWewCore& panel) { ShowPanelWidget(panel); };
  rc::DesignContext& c = run_.State().Context;
  // Kept before the two registrations below, so that the destructor can give the context back the
  // hook it had.
  freeListsBefore_ = c.FreeMemberCheckLists;
  RegisterShearCheck(c, shear_);
  service_.Shear = &shear_;
  service_.Host = &run_;
  service_.Results = {&run_.BarData(2), &run_.BarData(3)};
  // While the report is assembled the check's message stays on its panel's
  // status line: the report raises only text 803.
  service_.ErrorBox = [this](int text) {
    if (reportRunning_) return;
    fk::ShowMessageBox(fk::Program().ApplicationTitle, fk::LoadResText(static_cast<std::uint16_t>(text)),
                       fk::kMbOk | fk::kMbIconError);
  };
  RegisterServiceCheck(c, service_);
  SetMemberData(c);
  // The groups framecalc has active for the bar.
  c.ActiveLoadSet = {c.TaskTables().ActiveGroups, c.TaskTables().MinFactorGroups};
  member_.Bar = kBar;
  // Without a positive bar number from the caller, bar 1 stands in as the host's bar.
  member_.HostBar = args.Bar > 0 ? args.Bar : kBar;
  member_.DisplayDecimals = fk::Parametry2D().IloscCyfr;
  rc::ClearCapacityResults(c, state_);
  rc::ClearRequiredResults(c, state_);
  // A sign of 0 counts as the positive side; only a negative one selects -1.
  auto* view = new TRysPreta(this, *this, kBar, args.Sign < 0 ? -1 : 1, args.X);
  Drawing = view;
  // A tenth of the bar, in whole centimetres.
  view->Steps[view->StepIndex] = std::max(CursorStep(c.Member.Length), 0.001);
  shape_ = ShapeOf(c.Member.StartSection);
  sectionWindow_ = new rc::TRysPrzekZ(this, *this);
  rc::ComputeSlenderness(member_);
  rc::BuildDesignSections(member_);
  // Null is passed when the combination file was not read, so the results are never asked for
  // without it.
  rc::CollectBarCombinations(c, member_.HostBar, c.CombinationFileRead ? &c.CombinationResults() : nullptr);
  sectionWindow_->RebuildSection(view->CursorX);
  if (const QScreen* screen = QGuiApplication::primaryScreen()) move(screen->geometry().center() - rect().center());
}

TDialogZelbet::~TDialogZelbet() {
  // Hidden while whole: the focus leaving a panel's edit or the member view
  // runs their handlers on a standing dialog, not from the base's teardown;
  // the panel, which clears the message line, goes first for the same reason.
  hide();
  delete PanelWidget();
  // The context belongs to the run and goes on after the dialog, so everything the dialog computed
  // or listed there is emptied here.
  rc::DesignContext& c = run_.State().Context;
  rc::ClearAllResults(c, state_);
  c.DesignSections.Clear();
  c.SectionBars.Clear();
  c.NewBars.clear();
  // The shear lists go with the dialog.
  c.FreeMemberCheckLists = freeListsBefore_;
}

// The cast relies on the constructor, which stores a TRysPreta in Drawing.
TRysPreta* TDialogZelbet::MemberView() const { return static_cast<TRysPreta*>(Drawing); }
double TDialogZelbet::CursorX() const { return Drawing != nullptr ? Drawing->CursorX : 0; }
// The cursor as a fraction of the length: 1.5 on a member of 6 gives 0.25. A length of 0 gives 0
// instead of a division by zero.
double TDialogZelbet::CursorRelative() const {
  const double l = run_.State().Context.Member.Length;
  return l > 0 ? CursorX() / l : 0;
}
int TDialogZelbet::CursorSide() const { return MemberView() != nullptr ? MemberView()->CursorSide : 1; }

// Modifiers, when set, replaces the keyboard. Otherwise the keys are queried as they are at this
// moment, not as the last event left them.
Qt::KeyboardModifiers TDialogZelbet::Keys() const {
  return Modifiers ? Modifiers() : QGuiApplication::queryKeyboardModifiers();
}

void TDialogZelbet::MoveCursor(double x, int side) {
  if (MemberView() != nullptr) MemberView()->SetCursor(x, side);
}

// Calls the handler directly instead of posting the message, so the results are up to date when
// this returns. Here 0 follows a moved cursor or a finished change, 1 changed data and 3 a search;
// kNoEnvelopeRun holds back the envelope.
void TDialogZelbet::SendRefresh(std::intptr_t lParam) {
  HandleWindowMessage(kMsgZelbetRefresh, 0, lParam);
}

void TDialogZelbet::CheckCapacityAtCursor() { RefreshWithPassingSection(); }

void TDialogZelbet::DesignAtCursor() { RefreshWithPassingSection(); }

// Refreshes at the cursor without leaving a new design section behind. The refresh makes a section
// where there is none, so a passing look at a position would otherwise add to the list for good.
void TDialogZelbet::RefreshWithPassingSection() {
  rcdesign::TPCollection& sections = run_.State().Context.DesignSections;
  const double length = run_.State().Context.Member.Length;
  // Has to be asked before the refresh; afterwards a section is found here in either case.
  const bool kept = length > 0 && FindDesignSectionAt(sections, CursorX() / length, CursorSide()) != nullptr;
  SendRefresh(0);
  if (kept || currentSection_ == nullptr) return;
  for (int i = 0; i < sections.Count(); ++i) {
    // Found by address, since another section may lie at the same position on the other side.
    if (&sections[i] == currentSection_) {
      sections.RemoveAt(i);
      break;
    }
  }
  // The object it pointed to has just been removed from the list.
  currentSection_ = nullptr;
}

PanelFacts TDialogZelbet::Facts() const { return FactsOf(state_, shape_); }

// No field holds the panel: it is the child of this type that Qt finds. There may be only one at a
// time, so a panel on its way out must lose its parent at once.
TDialogWewZelbet* TDialogZelbet::PanelWidget() const { return findChild<TDialogWewZelbet*>(); }

bool TDialogZelbet::SearchFlag() const { return IsItemChecked(kItemAutoSearch) != 0; }

void TDialogZelbet::SearchWithPage(designpages::TDialogWew&) {
  // The panels' searches come with the panels.
}

void TDialogZelbet::SetupWindow() {
  TDialogPretaZ::SetupWindow();
  // Read before the first panel is shown, because the drawing panel writes its own captions on
  // these two buttons and the others put these back.
  searchCaption_ = ItemText(kItemSearch);
  documentCaption_ = ItemText(kItemDocument);
  rc::ClearAllResults(run_.State().Context, state_);
  for (const int id : {kItemSupportEdgeA, kItemSupportEdgeB}) {
    if (auto* edit = ItemAs<fk::TEditV>(id))
      edit->SetValidator(std::make_unique<fk::TRangeRealValidator>(0, SupportEdgeLimit(run_.State().Context.Member.Length)));
  }
  PlaceWindowAtItem(sectionWindow_, kItemSectionWindow);
  sectionWindow_->show();
  sectionWindow_->ZoomFit();
  // With a negative factor panels 2 and 5 do not apply, so the dialog opens on panel 4.
  if (state_.Eta1 < 0 || state_.Eta2 < 0) run_.State().CurrentPanel = 4;
  setWindowTitle(QString::fromStdString(DesignDialogCaption(run_.State().OwnVersion, args_.Bar)));
  FillPanelList();
  int selection = -1;
  for (int i = 0; i < ItemCount(kItemPanelList); ++i)
    if (ItemData(kItemPanelList, i) == run_.State().CurrentPanel) selection = i;
  // The panel remembered from the run may not apply to this section; the list then starts at its
  // first entry, panel 0.
  if (selection < 0) {
    selection = 0;
    run_.State().CurrentPanel = 0;
  }
  // While the flag is set, ItemCommand ignores the list's notifications, so setting the selection
  // does not switch panels by itself.
  fillingList_ = true;
  SetItemSelection(kItemPanelList, selection);
  fillingList_ = false;
  // The entry's data holds the panel index, which differs from its position once panels are left
  // out: for a beam position 3 is panel 5.
  holder_.Show(static_cast<int>(ItemData(kItemPanelList, selection)));
  try {
    const rc::DesignContext& c = run_.State().Context;
    SetItemText(kItemMaterials, MaterialsCaption(rc::DesignConcrete(Record(), c).FNazwa, rc::MainSteel(Record(), c).FNazwa));
  } catch (const std::out_of_range&) {
    // A record whose materials are not in the library keeps the template's caption.
  }
  UpdateLoadButton();
  // Stored in metres and shown in centimetres: 0.25 reads 25, and SupportEdgeFromText turns 25
  // back into 0.25.
  SetItemNumber(111, Record().SupportEdgeA * 100, 7, 3);
  SetItemNumber(112, Record().SupportEdgeB * 100, 7, 3);
  CheckItem(kItemAutoSearch, 1);
  FocusItem(kItemPanelList);
}

// Called by the holder each time it shows a panel; puts that panel's widget in the place of the
// old one and makes the list agree.
void TDialogZelbet::ShowPanelWidget(TDialogWewCore& panel) {
  if (TDialogWewZelbet* old = PanelWidget()) {
    old->hide();
    // Deleted later, not now, because the switch may come from a command of this very panel whose
    // handler is still running.
    old->deleteLater();
    // Without a parent it is no longer found by PanelWidget, and its destructor leaves the status
    // line to the new panel.
    old->setParent(nullptr);
  }
  // Kept in the run's state, from which the next dialog takes its first panel.
  run_.State().CurrentPanel = panel.Index();
  // When the flag is already set, the caller is handling the selection and it is left alone.
  if (!fillingList_) {
    fillingList_ = true;
    for (int i = 0; i < ItemCount(kItemPanelList); ++i)
      if (ItemData(kItemPanelList, i) == panel.Index()) SetItemSelection(kItemPanelList, i);
    fillingList_ = false;
  }
  auto* widget = panelWidgets_(*this, panel);
  PlaceWindowAtItem(widget, kItemPanelPlace);
  widget->show();
  TabIntoPanel();
}

void TDialogZelbet::TabIntoPanel() {
  QWidget* list = Item(kItemPanelList);
  TDialogWewZelbet* panel = PanelWidget();
  if (list == nullptr || panel == nullptr) return;
  // The panel's controls follow the list in the tab order, in their own order.
  std::vector<QWidget*> controls;
  // The controls are gathered first and linked afterwards, because setTabOrder changes the very
  // chain this loop walks. The walk ends at the first widget outside the panel.
  for (QWidget* w = panel->nextInFocusChain(); w != panel && w != nullptr && panel->isAncestorOf(w);
       w = w->nextInFocusChain())
    if ((w->focusPolicy() & Qt::TabFocus) != 0) controls.push_back(w);
  QWidget* previous = list;
  for (QWidget* w : controls) {
    QWidget::setTabOrder(previous, w);
    previous = w;
  }
}

// What the panels read from the dialog. Cursor, section and task name are functions, so a panel
// sees the values of the moment it asks; the pointers lead to members of this dialog, so no panel
// may outlive it.
ChapterSources TDialogZelbet::ChapterSourcesOf() {
  ChapterSources s;
  s.Member = &member_;
  s.Shear = &shear_;
  s.Service = &service_;
  s.Host = &run_;
  s.X = [this] { return CursorX(); };
  s.Side = [this] { return CursorSide(); };
  s.MainReinforcement = &mainReinforcement_;
  s.Section = [this]() -> const fs::TPrzekroj* {
    // The section interpolated at the cursor if there is one, otherwise the one at the member's
    // start.
    return slot_.Section != nullptr ? slot_.Section : run_.State().Context.Member.StartSection;
  };
  s.TaskName = [this] { return run_.State().TaskName; };
  s.HostBar = [this] { return static_cast<int>(run_.State().BarNumber); };
  s.Ask = [](int text) {
    return fk::ShowMessageBox(fk::Program().ApplicationTitle, fk::LoadResText(static_cast<std::uint16_t>(text)),
                              fk::kMbYesNo | fk::kMbIconQuestion) == fk::kIdYes;
  };
  return s;
}

// Rebuilt at every refresh, as a change of forces or bars can add or remove panels. A current
// panel that is not listed leaves the list without a selection.
void TDialogZelbet::FillPanelList() {
  fillingList_ = true;
  ClearItemList(kItemPanelList);
  int selection = -1;
  for (const int index : ListedPanels(Facts())) {
    const int i = AddItemString(kItemPanelList, fk::LoadResText(static_cast<std::uint16_t>(kPanelTitleBase + index)));
    SetItemData(kItemPanelList, i, index);
    if (index == CurrentPanel()) selection = i;
  }
  if (selection >= 0) SetItemSelection(kItemPanelList, selection);
  fillingList_ = false;
}

void TDialogZelbet::UpdateLoadButton() {
  const rc::ZelbetState& s = run_.State();
  SetItemText(kItemLoadGroups, LoadButtonCaption(s.Context.ActiveLoadSet));
  EnableItem(kItemLoadGroups,
             LoadButtonEnabled(s.Context.Options.EnvelopeMode != 0, s.Context.CombinationFileRead, CurrentPanel()));
}

// Leaves no solution behind. A solved check has a Lambda above 0, so -2 cannot pass for one, and
// with the segment lists emptied the zones of an earlier solution are gone too.
void TDialogZelbet::ResetSectionResult() {
  rc::DesignContext& c = run_.State().Context;
  state_.Lambda = -2;
  state_.EccKind = 4;
  c.ZoneSegments.clear();
  c.ZoneSegments2.clear();
  c.OutlineSegments.clear();
}

// Fills state_ for the cursor's position and side, then runs the solver the panel needs. Panels
// other than 2 and 5 get the section and its forces only. A failure shows in StatusTextId and in
// the reset result, not in a return value.
void TDialogZelbet::ComputeSectionAtCursor(std::intptr_t lParam) {
  rc::DesignContext& c = run_.State().Context;
  const double x = CursorX();
  const int side = CursorSide();
  const double length = c.Member.Length;
  // The section at the cursor (interpolated on a member of varying section).
  sectionWindow_->RebuildSection(x);
  shape_ = ShapeOf(slot_.Section != nullptr ? slot_.Section : c.Member.StartSection);
  const fs::TPrzekroj* section = slot_.Section != nullptr ? slot_.Section : c.Member.StartSection;
  // Finds the design section on this side or makes one; a member of length 0 has none, and the
  // function then ends early below.
  currentSection_ = length > 0 ? DesignSectionAt(c.DesignSections, x / length, side) : nullptr;
  if (section != nullptr) rc::SectionForcesAt(member_, side, *section, x, c.SectionBars, state_);
  // Set before the solvers run, so that a failing solver does not replace it with the general text
  // about a missing solution.
  if (state_.Eta1 < 0 || state_.Eta2 < 0) StatusTextId = kTextSlenderness;
  // The capacity panel goes to panel 0 with the last bar; when it stops
  // applying for another reason its own refresh shows the forces panel.
  if (const PanelFacts f = Facts(); CurrentPanel() == kCapacityPanel && std::fabs(f.As1 + f.As2) <= 1e-5) holder_.Show(0);
  if (currentSection_ == nullptr || section == nullptr) {
    ResetSectionResult();
    c.NewBars.clear();
    return;
  }
  // Judged at the decimals on display: with 3 of them a moment of 0.0004 kNm shows as 0 and
  // nothing is solved.
  const bool present = ForcesPresent(state_, member_.DisplayDecimals);
  const bool envelope = c.Options.EnvelopeMode != 0 && c.CombinationFileRead;
  // Two questions are kept apart: whether the envelope governs, and whether it may run now. A
  // caller passing kNoEnvelopeRun still is in envelope mode.
  const bool envelopeRuns = envelope && (lParam & kNoEnvelopeRun) == 0;
  const rc::OutlineState& o = c.Outline;
  EnvelopeEnvironment env = EnvelopeEnvironmentOf();
  // Shared end of both solvers: keeps a message that is already there and wipes the partial result
  // of a failed run.
  const auto solved = [&](bool ok) {
    if (!ok) {
      if (StatusTextId == 0) StatusTextId = kTextNoSolution;
      ResetSectionResult();
    }
  };
  // While the report runs, the solvers of the panel being written, not of the one shown.
  const int panel = reportRunning_ ? run_.State().CurrentPanel : CurrentPanel();
  if (panel == kMainReinforcementPanel) {
    if (envelopeRuns) {
      static_cast<void>(
          EnvelopeRequiredReinforcement(member_, env, currentSection_, false, mainReinforcement_.EnvelopeKind));
      // The envelope goes over the whole member through member_, which works on state_, so the
      // forces at the cursor are taken once more.
      rc::SectionForcesAt(member_, side, *section, x, c.SectionBars, state_);
    } else if (present && (!envelope || reportRunning_)) {
      // The report's chapter prints the section's own solution, also at the
      // envelope's governing section under its governing combination.
      static_cast<void>(CachedRequiredReinforcement(member_, *currentSection_, state_));
      solved(rc::DetermineRequiredReinforcement(member_, *section, state_, o.OutlineVertices, o.OutlineEdgesList,
                                            c.SectionBars));
    }
  } else if (panel == kCapacityPanel) {
    if (envelopeRuns) {
      static_cast<void>(EnvelopeCapacityCheck(member_, env, currentSection_, false, ShownForce));
      rc::SectionForcesAt(member_, side, *section, x, c.SectionBars, state_);
    }
    // Not an alternative to the envelope, unlike above: the section at the cursor is checked after
    // it as well.
    if (present) {
      static_cast<void>(CachedCapacityCheck(member_, *currentSection_, state_));
      // The check can succeed without a usable result; only a Lambda above 0 counts as solved.
      solved(rc::CheckActualReinforcement(member_, *section, state_, o.OutlineVertices, o.OutlineEdgesList,
                                      c.SectionBars) &&
             state_.Lambda > 0);
    }
  }
}

EnvelopeEnvironment TDialogZelbet::EnvelopeEnvironmentOf() {
  EnvelopeEnvironment env;
  env.Host = &run_;
  env.Question = [](int text, int caption) {
    return fk::ShowMessageBox(fk::LoadResText(static_cast<std::uint16_t>(caption)),
                              fk::LoadResText(static_cast<std::uint16_t>(text)),
                              fk::kMbYesNo | fk::kMbIconQuestion) == fk::kIdYes;
  };
  env.PostModelChanged = [this](std::uint32_t flags) { static_cast<void>(run_.HostWindow().PostModelChanged(flags, 0)); };
  // Qt stacks override cursors, so each call with true needs its own call with false.
  env.WaitCursor = [](bool on) {
    if (on) QApplication::setOverrideCursor(Qt::WaitCursor);
    else QApplication::restoreOverrideCursor();
  };
  return env;
}

// The order carries the data: the status is cleared, the section computed, the panel refreshed
// from it, and only then are the list and the buttons set. The panel's refresh may put another
// panel in its place, which is why CurrentPanel is asked again after it.
void TDialogZelbet::RefreshDialog(std::intptr_t wParam, std::intptr_t lParam) {
  StatusTextId = kNoStatusText;
  const rc::DesignContext& c = run_.State().Context;
  CheckItem(kItemEnvelope, c.Options.EnvelopeMode != 0 && c.CombinationFileRead ? 1 : 0);
  EnableItem(kItemEnvelope, c.CombinationFileRead && EnvelopePanel(CurrentPanel()));
  ComputeSectionAtCursor(lParam);
  holder_.Refresh(0, static_cast<int>(lParam));
  // The check panels' own messages (the shear check's on panels 6 to 8, the
  // service checks' on 9 and 10).
  if (StatusTextId == 0) StatusTextId = static_cast<std::uint16_t>(CheckStatusText(CurrentPanel()));
  FillPanelList();
  if (CurrentPanel() < 6) UpdateLoadButton();
  UpdateBarButtons();
  EnableItem(kItemDeleteBars, !c.SectionBars.Empty() && run_.State().Options.DrawFlags[rc::kDrawBars]);
  // With no text set, the empty string removes the message of the previous refresh.
  SetItemText(kItemStatus, StatusTextId != 0 ? fk::LoadResText(StatusTextId) : std::string());
  if (MemberView() != nullptr) MemberView()->Invalidate();
  sectionWindow_->Invalidate();
  // The bar's flag sets the position edit's range to the bar's length.
  TDialogPretaZ::Refresh(wParam, lParam);
}

int TDialogZelbet::CheckStatusText(int panel) const {
  if (panel >= 6 && panel <= 8) return shear_.StatusTextId;
  if (panel == 9 || panel == 10) return service_.StatusTextId;
  return 0;
}

// Shows the selected group's bends and cuts as pressed buttons. With no group selected or on a
// round section all four are disabled.
void TDialogZelbet::UpdateBarButtons() {
  const BarToolButtons b = BarToolButtonsOf(selectedGroup_, shape_ == 'R');
  const int ids[] = {kItemBendA, kItemBendB, kItemCutStart, kItemCutEnd};
  const bool down[] = {b.BendA, b.BendB, b.CutStart, b.CutEnd};
  for (int i = 0; i < 4; ++i) {
    EnableItem(ids[i], b.Enabled);
    if (auto* button = qobject_cast<QAbstractButton*>(Item(ids[i]))) {
      // A button that is not checkable ignores setChecked, so this has to come first.
      button->setCheckable(true);
      button->setChecked(down[i]);
    }
  }
}

// The bars at the cursor are rebuilt before the slenderness, and both before the refresh that
// reads them. The design sections keep their places, hence false.
void TDialogZelbet::BarsChanged() {
  BarsRebuilt();
  rc::ComputeSlenderness(member_);
  AfterDesignChange(false);
}

void TDialogZelbet::SelectionChanged() {
  UpdateBarButtons();
  // The member view highlights the selected group.
  if (MemberView() != nullptr) MemberView()->Invalidate();
}

// The list rebuilds the bars at the cursor while it is open, through the callback it is given.
// Slenderness, the notice to framecalc and the clearing of results wait until it has closed, and
// are skipped when nothing changed.
void TDialogZelbet::OpenBarList() {
  rc::DesignContext& c = run_.State().Context;
  // The views' keys wait while a long run lets the events in.
  if (c.Busy) return;
  sectionWindow_->Invalidate();
  bool changed = false;
  double bendAngle = run_.State().Options.BendAngle;
  {
    // The list gets the local angle and the changed flag to write into; its block ends it before
    // the results are cleared below.
    rc::TListaWkl list(this, *this, shape_ == 'R', [this] { BarsRebuilt(); }, bendAngle, run_.State().Options.Cover,
                   changed);
    list.SelectionShown = [this] {
      sectionWindow_->HandleWindowMessage(rc::kMsgViewRefresh, 0, 0);
    };
    // A script takes the user's place: the list is shown without waiting, the script works on it,
    // and it is closed as if confirmed.
    if (BarListScript) {
      list.show();
      QApplication::processEvents();
      BarListScript(list);
      list.done(fk::kMrOk);
    } else {
      list.exec();
    }
  }
  // Kept even when no bar was changed.
  run_.State().Options.BendAngle = bendAngle;
  if (!changed) return;
  rc::ComputeSlenderness(member_);
  run_.NotifyDesignChanged(static_cast<std::uintptr_t>(winId()));
  rc::ClearAllResults(c, state_);
  rc::ClearRequiredEnvelope(c);
  rc::ClearCapacityEnvelope(c);
  if (c.FreeMemberCheckLists) c.FreeMemberCheckLists();
  SendRefresh(1);
  if (MemberView() != nullptr) MemberView()->Invalidate();
}

// Lays the record's bar groups out in the section at the cursor. With an empty slot the member's
// start section is dereferenced, so one of the two must exist.
void TDialogZelbet::BarsRebuilt() {
  rc::DesignContext& c = run_.State().Context;
  rc::BuildSectionBarsAt(c, Record(), c.Outline.OutlineVertices, c.Outline.OutlineEdgesList,
                     slot_.Section != nullptr ? *slot_.Section : *c.Member.StartSection, c.SectionBars,
                     c.Member.Length > 0 ? CursorX() / c.Member.Length : 0);
  sectionWindow_->Invalidate();
}

// Refreshes the panel alone; the section is not computed again for a change of edge.
void TDialogZelbet::EdgeChanged() {
  if (CurrentPanel() == kMainReinforcementPanel) holder_.Refresh(0, 0);
}

void TDialogZelbet::ToggleLoadGroup(char letter, bool second) {
  rc::ZelbetState& s = run_.State();
  // A long run pokes its own groups while it lets the events in.
  if (s.Context.Busy) return;
  // Worked on as a copy, so a refused letter leaves the active set as it was and nothing is sent.
  rc::LoadSetPair groups = s.Context.ActiveLoadSet;
  if (!rc::ToggleLoadGroupLetter(groups, letter, second, s.Context.TaskTables().UsedGroups)) return;
  s.Context.ActiveLoadSet = groups;
  // The poke, the bar data again and 1127 (0x800) to framecalc.
  run_.PokeActiveGroups(groups);
  // Has to follow the poke, after which the bar data are new.
  rc::ComputeSlenderness(member_);
  if (MemberView() != nullptr) MemberView()->Invalidate();
  UpdateLoadButton();
  if (s.Context.FreeMemberCheckLists) s.Context.FreeMemberCheckLists();
  SendRefresh(1);
  rc::ClearAllResults(s.Context, state_);
}

// Stored section results and envelopes stay; only the member checks' lists are dropped and built
// again by the refresh.
void TDialogZelbet::ZonesChanged() {
  run_.NotifyDesignChanged(static_cast<std::uintptr_t>(winId()));
  if (run_.State().Context.FreeMemberCheckLists) run_.State().Context.FreeMemberCheckLists();
  SendRefresh(1);
}

// Lets the user edit the profiles of the bar's sections and passes them to framecalc. A failed
// transfer has two ends: the dialog closes if the sections were lost, otherwise the packed copy
// taken beforehand is put back and the refresh goes on with it.
void TDialogZelbet::EditSection() {
  rc::DesignContext& c = run_.State().Context;
  // A long run asks framecalc for its own data meanwhile: no section is poked.
  if (c.Busy) return;
  const fm::TPretRec& bar = c.TaskBar(kBar);
  fs::TPrzekroj* start = fs::SectionTable().Get(bar.SectionA);
  fs::TPrzekroj* end = fs::SectionTable().Get(bar.SectionB);
  // Only a free section with at least one profile can be edited; with a missing start section
  // nothing happens either.
  if (start == nullptr || start->Kind != fs::kSectionFree || start->Profiles.empty()) return;
  // What framecalc has, to go back to when it does not answer.
  platform::Bytes before;
  if (!fs::PackBarSections(bar.SectionA, bar.SectionB, before)) return;
  // While the profiles are edited, what the editors tell the main window
  // goes to the section window (framecalc hears of the edit by the poke).
  struct NotificationsToSectionWindow {
    explicit NotificationsToSectionWindow(QWidget* window) : before(fk::ApplicationMainForm()) {
      fk::SetApplicationMainForm(window);
    }
    ~NotificationsToSectionWindow() { fk::SetApplicationMainForm(before); }
    NotificationsToSectionWindow(const NotificationsToSectionWindow&) = delete;
    NotificationsToSectionWindow& operator=(const NotificationsToSectionWindow&) = delete;
    QWidget* before;
  };
  // Held in an optional so that the redirection can end right after the editing, before framecalc
  // is addressed; leaving the function early ends it as well.
  std::optional<NotificationsToSectionWindow> redirected(std::in_place, sectionWindow_);
  const auto edit = [this](fs::TProfil& profile) {
    return Choices.EditProfile ? Choices.EditProfile(profile) : fs::EditProfile(this, profile, false);
  };
  bool changed = false;
  // Asked before the edit: only a name that was the generated one follows the new dimensions, and
  // a name given by the user stays.
  const bool generatedName = start->Name == fs::SectionShortName(*start);
  if (edit(*start->Profiles.front())) {
    static_cast<void>(start->CalcProperties(true));
    changed = true;
  }
  // One section serves both ends here, so it is edited once. Otherwise the end section gets its
  // own edit, also when the first was cancelled.
  if (end == start || end == nullptr) {
    if (changed && generatedName) start->Name = fs::SectionShortName(*start).substr(0, 20);
  } else if (!end->Profiles.empty() && edit(*end->Profiles.front())) {
    static_cast<void>(end->CalcProperties(true));
    changed = true;
  }
  redirected.reset();
  if (!changed) return;
  rc::ClearAllResults(c, state_);
  rc::ClearRequiredEnvelope(c);
  rc::ClearCapacityEnvelope(c);
  platform::Bytes block;
  // The poke is not tried when packing fails; both failures lead into the same branch.
  if (!fs::PackBarSections(bar.SectionA, bar.SectionB, block) || !run_.PokeSections(block)) {
    // framecalc did not send the sections back (the run has shown the link
    // error and ends the program): nothing more is done, the dialog closes.
    if (run_.SectionsLost()) {
      done(fk::kMrCancel);
      return;
    }
    // The bar data did not come: the dialog goes on with the sections as they were.
    static_cast<void>(fs::UnpackBarSections(bar.SectionA, bar.SectionB, before));
  }
  // The sections may have been replaced in the table, so length and section pointers are taken
  // again before anything computes with them.
  SetMemberData(c);
  c.Options.EnvelopeMode = 0;
  rc::ComputeSlenderness(member_);
  c.NewBars.clear();
  if (c.FreeMemberCheckLists) c.FreeMemberCheckLists();
  SendRefresh(1);
  sectionWindow_->ZoomFit();
  if (MemberView() != nullptr) MemberView()->Invalidate();
  raise();
  activateWindow();
}

// Common end of a change to the design: framecalc is told, every stored result and envelope goes,
// and the dialog is refreshed. Set rebuildSections when the change moves the places where sections
// are designed.
void TDialogZelbet::AfterDesignChange(bool rebuildSections) {
  rc::DesignContext& c = run_.State().Context;
  run_.NotifyDesignChanged(static_cast<std::uintptr_t>(winId()));
  rc::ClearAllResults(c, state_);
  rc::ClearRequiredEnvelope(c);
  rc::ClearCapacityEnvelope(c);
  if (rebuildSections) {
    rc::BuildDesignSections(member_);
    // Pointed into the list that has just been rebuilt; the refresh below finds the section anew.
    currentSection_ = nullptr;
  }
  holder_.Refresh(0, 1);
  SendRefresh(0);
}

std::optional<std::intptr_t> TDialogZelbet::HandleWindowMessage(int message, std::intptr_t wParam,
                                                                std::intptr_t lParam) {
  if (message == kMsgZelbetRefresh) {
    RefreshDialog(wParam, lParam);
    return 0;
  }
  return TDialogPretaZ::HandleWindowMessage(message, wParam, lParam);
}

void TDialogZelbet::SelectPanel(int index) {
  // One pick can send two notifications, the change of selection and the closing of the list; the
  // second one ends here and starts no second search.
  if (index == CurrentPanel()) return;
  holder_.Show(index);
  AutoSearch();
}

void TDialogZelbet::AutoSearch() {
  const TDialogWewCore* panel = holder_.Current();
  // The search stands last in the condition because it takes time and moves the cursor; it runs
  // only for a ticked box and a panel that has one.
  if (panel != nullptr && IsItemChecked(kItemAutoSearch) != 0 && panel->HasSearch() && RunPanelSearch()) SendRefresh(3);
  if (MemberView() != nullptr) MemberView()->Invalidate();
}

void TDialogZelbet::StepPanel(int direction) {
  // A search started by the step lets events in, and a further click then must not step again.
  if (stepping_) return;
  stepping_ = true;
  const int i = ItemSelection(kItemPanelList) + direction;
  if (i >= 0 && i < ItemCount(kItemPanelList)) {
    fillingList_ = true;
    SetItemSelection(kItemPanelList, i);
    fillingList_ = false;
  }
  // The holder finds the neighbour that applies by itself; the list was moved by position only,
  // and ShowPanelWidget sets it to the panel really shown.
  const bool moved = direction < 0 ? holder_.Previous() : holder_.Next();
  if (moved) AutoSearch();
  stepping_ = false;
}

void TDialogZelbet::LoadGroupsCommand() {
  rc::ZelbetState& s = run_.State();
  // Kept so that a cancelled choice leaves the active set as it was.
  const rc::LoadSetPair before = s.Context.ActiveLoadSet;
  rc::LoadSetPair groups = before;
  const auto& choose = Choices.LoadGroups ? Choices.LoadGroups : ChooseLoadGroups;
  if (!choose || !choose(groups)) {
    s.Context.ActiveLoadSet = before;
    return;
  }
  s.Context.ActiveLoadSet = groups;
  // The poke, the bar data again and 1127 (0x800) to framecalc.
  run_.PokeActiveGroups(groups);
  rc::ComputeSlenderness(member_);
  UpdateLoadButton();
  rc::ClearAllResults(s.Context, state_);
  if (CurrentPanel() == 10 && holder_.Current() != nullptr) holder_.Refresh(0, 1);
  else SendRefresh(1);
  if (MemberView() != nullptr) MemberView()->Invalidate();
}

void TDialogZelbet::MaterialsCommand() {
  if (!Choices.Materials || !Choices.Materials(Record())) return;
  try {
    const rc::DesignContext& c = run_.State().Context;
    SetItemText(kItemMaterials, MaterialsCaption(rc::DesignConcrete(Record(), c).FNazwa, rc::MainSteel(Record(), c).FNazwa));
  } catch (const std::out_of_range&) {
    // Materials outside the library keep the caption.
  }
  if (run_.State().Context.FreeMemberCheckLists) run_.State().Context.FreeMemberCheckLists();
  SendRefresh(1);
}

void TDialogZelbet::OptionsCommand() {
  rc::DesignContext& c = run_.State().Context;
  // The choice is made on a copy and compared with this one, so that only what the changed options
  // outdate is computed again.
  const rc::DesignOptionsRec before = c.Options;
  rc::DesignOptionsRec options = before;
  if (!Choices.Options || !Choices.Options(Record(), options)) return;
  c.Options = options;
  const bool sections = options.DesignSectionCount != before.DesignSectionCount;
  const bool anchorage = options.MinAnchorage != before.MinAnchorage;
  if (sections || anchorage || options.InitialRatioFa != before.InitialRatioFa ||
      options.InitialRatioFac != before.InitialRatioFac) {
    rc::ClearAllResults(c, state_);
    rc::ClearRequiredEnvelope(c);
    rc::ClearCapacityEnvelope(c);
    rc::ComputeSlenderness(member_);
    // A new count moves the design sections, so the list is rebuilt and the pointer into it
    // dropped.
    if (sections) {
      rc::BuildDesignSections(member_);
      currentSection_ = nullptr;
    }
    // The anchorage decides what the bars count for in the section, so the bars at the cursor are
    // laid out again.
    if (anchorage) sectionWindow_->RebuildSection(CursorX());
  }
  if (c.FreeMemberCheckLists) c.FreeMemberCheckLists();
  holder_.Refresh(0, 1);
  sectionWindow_->Invalidate();
  if (MemberView() != nullptr) MemberView()->Invalidate();
}

// Moves the cursor to the largest value of the force shown, or with Shift to the smallest.
void TDialogZelbet::ExtremeCommand() {
  if (TDialogWewZelbet* panel = PanelWidget()) panel->setFocus();
  const fm::TBarResultFunction fn = fm::kBarForceFunctions[static_cast<std::size_t>(std::clamp(ShownForce, 0, 2))];
  const bool smallest = (Keys() & Qt::ShiftModifier) != 0;
  const fm::TModelTables& task = run_.State().Context.TaskTables();
  const fm::TBarExtreme e = smallest ? fm::BarMinOf(task, fn, kBar) : fm::BarMaxOf(task, fn, kBar);
  // A bar without results has infinite extremes; these and a value of zero give no place to go to.
  if (!std::isfinite(e.Value) || fk::FloatSign(e.Value) == 0) {
    fk::ShowMessageBox(fk::LoadResText(kTextExtremeCaption), fk::LoadResText(kTextNoExtreme),
                       fk::kMbOk | fk::kMbIconError);
    return;
  }
  // Compared before the cursor is placed. The side counts too: at one position the values on the
  // left and on the right can differ.
  const bool moved = fk::FloatSign(e.X - CursorX()) != 0 || e.Side != CursorSide();
  if (MemberView() != nullptr) MemberView()->PlaceCursor(e.X, e.Side);
  if (moved) SendRefresh(0);
}

// Looks for the governing position of the current panel and puts the cursor there. True means that
// the cursor was placed and the caller has to refresh; false leaves it where it was.
bool TDialogZelbet::RunPanelSearch() {
  rc::DesignContext& c = run_.State().Context;
  if (c.Busy) return false;
  GoverningSection found;
  found.X = CursorX();
  found.Kind = CursorSide();
  // In envelope mode the searches run the envelopes over the whole member;
  // without the side file they search the active load set's results.
  EnvelopeEnvironment env = EnvelopeEnvironmentOf();
  MemberRunSolvers solvers;
  if (c.CombinationFileRead) SetEnvelopeSolvers(solvers, env);
  const int envelopeMode = c.Options.EnvelopeMode;
  // Without the combination file there is no envelope to search, so the mode is off during the
  // search and put back below.
  if (!c.CombinationFileRead) c.Options.EnvelopeMode = 0;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // During the report the holder still shows the user's panel, so the panel being written is taken
  // from the run's state.
  switch (reportRunning_ ? run_.State().CurrentPanel : CurrentPanel()) {
    case kMainReinforcementPanel:
      MostDemandingRequiredSection(member_, found, mainReinforcement_.EnvelopeKind, solvers);
      break;
    case kCapacityPanel:
      MostDemandingCapacitySection(member_, found, ShownForce, solvers);
      break;
    // The check panels search over the lists their refresh built; none built, nothing found.
    case 7: {
      const ShearUtilisationResult r = ShearUtilisation(shear_);
      found = {.X = r.X, .Value = r.Ratio, .Kind = r.Side};
      break;
    }
    case 8:
      if (shear_.Sections) {
        const TensileForceSearchResult r = FindGoverningTensileForce(member_, shear_);
        found = {.X = r.X, .Value = r.Ratio, .Kind = r.Side};
      }
      break;
    case 9:
      if (service_.Stations) {
        const CrackSearchResult r = CrackWidthSearch(member_, service_);
        found = {.X = r.X, .Value = r.Wmax, .Kind = r.Side};
      }
      break;
    case 10:
      if (service_.Stations) {
        const DeflectionSearchResult r = DeflectionSearch(member_, service_);
        // The sign only tells the direction: a deflection of -12 governs over one of 8.
        found = {.X = r.X, .Value = std::fabs(r.Amax), .Kind = r.Side};
      }
      break;
    default:
      break;
  }
  c.Options.EnvelopeMode = envelopeMode;
  QApplication::restoreOverrideCursor();
  // Written as a negation so that NaN is refused together with 0 and negative values.
  if (!(found.Value > 0)) return false;
  if (MemberView() != nullptr) MemberView()->PlaceCursor(found.X, found.Kind);
  return true;
}

void TDialogZelbet::SearchCommand() {
  // On the drawing panel this button carries another caption and hands the sheet over instead of
  // searching.
  if (CurrentPanel() == kDrawingPanel) {
    if (Choices.Sheet) Choices.Sheet(0);
    return;
  }
  if (RunPanelSearch()) SendRefresh(3);
  if (MemberView() != nullptr) MemberView()->Invalidate();
}

void TDialogZelbet::SupportEdgeCommand(int id) {
  // The edit is read when it loses the focus, typed or not.
  const double typed = SupportEdgeFromText(ItemText(id));
  double& stored = id == kItemSupportEdgeA ? Record().SupportEdgeA : Record().SupportEdgeB;
  // A difference such as 0.25 against 0.250005 is rounding of the shown number; without this test,
  // merely leaving the edit would throw all results away.
  if (!SupportEdgeChanged(stored, typed)) return;
  stored = typed;
  if (run_.State().Context.FreeMemberCheckLists) run_.State().Context.FreeMemberCheckLists();
  // The design sections depend on the support edges, so their list is rebuilt too.
  AfterDesignChange(true);
}

// Bends or cuts the selected group at the cursor. The tools answer in three ways: changed, refused
// with a beep, or nothing to do; only the first one touches the results.
void TDialogZelbet::BarToolCommand(int id) {
  if (selectedGroup_ == nullptr || shape_ == 'R') return;
  const double length = run_.State().Context.Member.Length;
  const double p = length > 0 ? CursorX() / length : 0;
  const Qt::KeyboardModifiers keys = Keys();
  BarToolResult result = BarToolResult::kNothing;
  switch (id) {
    case kItemBendA:
    case kItemBendB:
      // The angle is kept in degrees and wanted in radians: 45 becomes about 0.785. End A is
      // passed as -1, end B as 1.
      result = BendTool(run_.State().Context, *selectedGroup_,
                        {.End = id == kItemBendA ? -1 : 1,
                         .P = p,
                         .Angle = run_.State().Options.BendAngle * fk::kPi / 180,
                         .Ctrl = (keys & Qt::ControlModifier) != 0,
                         .Shift = (keys & Qt::ShiftModifier) != 0});
      break;
    case kItemCutStart:
      result = CutStartTool(*selectedGroup_, p);
      break;
    case kItemCutEnd:
      result = CutEndTool(*selectedGroup_, p);
      break;
    default:
      return;
  }
  if (result == BarToolResult::kBeep) QApplication::beep();
  if (result != BarToolResult::kChanged) {
    // The click has already toggled the checkable button; this sets it back to what the group
    // really has.
    UpdateBarButtons();
    return;
  }
  rc::DesignContext& c = run_.State().Context;
  rc::ClearAllResults(c, state_);
  rc::ClearRequiredEnvelope(c);
  rc::ClearCapacityEnvelope(c);
  // The rebuild keeps the selected group's bars selected.
  sectionWindow_->RebuildSection(CursorX());
  run_.NotifyDesignChanged(static_cast<std::uintptr_t>(winId()));
  if (c.FreeMemberCheckLists) c.FreeMemberCheckLists();
  holder_.Refresh(0, 1);
  SendRefresh(0);
  UpdateBarButtons();
}

// Opens the dialog that places bars. While it is open the section and the panel follow its
// settings, but envelope runs are held back; the results are cleared once it has closed with a
// change.
void TDialogZelbet::OpenBarLayoutDialog() {
  rc::DesignContext& c = run_.State().Context;
  if (Choices.BarLayout) {
    Choices.BarLayout(Record());
  } else {
    int diameter = c.Options.BarDiameterIndex;
    bool changed = false;
    {
      rc::TDialogPrety dialog(this, *this, diameter, mainReinforcement_.AllEdgesCover);
      // The main dialog follows a new diameter and the all-edges box at
      // once (its envelope runs wait for the close).
      dialog.DiameterChanged = [this, &c](int index) {
        // The index is held both in the design options and in the run's own options, and the two
        // are kept equal.
        c.Options.BarDiameterIndex = static_cast<std::uint8_t>(index);
        run_.State().Options.BarDiameterIndex = static_cast<std::uint8_t>(index);
        SendRefresh(kNoEnvelopeRun);
      };
      dialog.AllEdgesChanged = [this](bool coversChanged) {
        // New covers move bars, so the whole section is computed; otherwise refreshing the panel
        // is enough.
        if (coversChanged) SendRefresh(kNoEnvelopeRun);
        else holder_.Refresh(0, 0);
      };
      dialog.BendAngle = run_.State().Options.BendAngle;
      dialog.BentCover = run_.State().Options.Cover;
      if (BarLayoutScript) {
        dialog.show();
        QApplication::processEvents();
        BarLayoutScript(dialog);
        dialog.done(fk::kMrOk);
      } else {
        dialog.exec();
      }
      // Read inside the block, while the dialog still exists.
      changed = dialog.Changed();
      run_.State().Options.BendAngle = dialog.BendAngle;
    }
    c.Options.BarDiameterIndex = static_cast<std::uint8_t>(diameter);
    run_.State().Options.BarDiameterIndex = static_cast<std::uint8_t>(diameter);
    if (changed) {
      rc::ClearAllResults(c, state_);
      rc::ClearRequiredEnvelope(c);
      rc::ClearCapacityEnvelope(c);
      rc::ComputeSlenderness(member_);
      run_.NotifyDesignChanged(static_cast<std::uintptr_t>(winId()));
    }
  }
  sectionWindow_->Invalidate();
  sectionWindow_->setFocus();
  // A group picked when the dialog closes blinks in the section window.
  if (selectedGroup_ != nullptr) sectionWindow_->HandleWindowMessage(rc::kMsgViewRefresh, 0, 0);
  if (c.FreeMemberCheckLists) c.FreeMemberCheckLists();
  holder_.Refresh(0, 1);
  SendRefresh(0);
  UpdateBarButtons();
}

// Ctrl and Shift widen what is deleted, as DeleteBarsByKeys decides; Ctrl also drops the proposed
// bars.
void TDialogZelbet::DeleteBarsCommand() {
  const Qt::KeyboardModifiers keys = Keys();
  const std::size_t groups = Record().BarGroups.size();
  rc::DesignContext& c = run_.State().Context;
  if ((keys & Qt::ControlModifier) != 0) c.NewBars.clear();
  static_cast<void>(rc::DeleteBarsByKeys(c, Record(), selectedGroup_, (keys & Qt::ControlModifier) != 0,
                                     (keys & Qt::ShiftModifier) != 0));
  // The number of groups before and after tells whether something was deleted; if not, the results
  // stay valid.
  if (Record().BarGroups.size() == groups) return;
  // The group it pointed to may be among those deleted.
  selectedGroup_ = nullptr;
  BarsChanged();
}

void TDialogZelbet::ViewCommand(int id) {
  sectionWindow_->setFocus();
  switch (id) {
    case kItemEdgeZoom:
      // One button for both ways: a second press returns to the whole section.
      if (sectionWindow_->EdgeZoom) sectionWindow_->ZoomFit();
      else sectionWindow_->ZoomToCurrentEdge();
      break;
    case kItemZoomFit:
      sectionWindow_->ZoomFit();
      break;
    case kItemZoomOut:
      sectionWindow_->CmZoomOut();
      // Once zoomed out, the view is no longer on the edge, so the next press of the edge button
      // zooms in again.
      sectionWindow_->EdgeZoom = false;
      break;
    case kItemZoomWindow:
      sectionWindow_->CmZoomWindow();
      break;
    default:
      break;
  }
}

void TDialogZelbet::DocumentCommand() {
  if (CurrentPanel() == kDrawingPanel) {
    if (Choices.Sheet) Choices.Sheet(1);
    // No word processor is told to paste: the user does it from the clipboard.
    fk::ShowMessageBox(fk::Program().ApplicationTitle, fk::LoadResText(kTextSheetOnClipboard),
                       fk::kMbOk | fk::kMbIconInformation);
    return;
  }
  const designshell::TPrintviewBinding::TPreviewRender render =
      [this](std::uint16_t zoomPercent, std::uint8_t shortForm, std::int32_t language, std::string& rtf) {
        RenderPreview(zoomPercent, shortForm, language, rtf);
      };
  // The preview asks for its text through this callback with its own zoom and language, and each
  // request builds the whole report again.
  static_cast<void>(printview_.Preview(this, static_cast<std::uintptr_t>(winId()), 1, 1, fk::Parametry2D().JezykWydrukow,
                                       render));
}

namespace {

// The list owns its segments through unique pointers and cannot be copied directly, so each
// segment is duplicated. Null entries are not allowed.
rc::TOdcinekList CopyOf(const rc::TOdcinekList& segments) {
  rc::TOdcinekList copy;
  copy.reserve(segments.size());
  for (const auto& s : segments) copy.push_back(std::make_unique<rc::TOdcinek>(*s));
  return copy;
}

}  // namespace

// Writes the report with panels that are created but not shown. The holder keeps the user's panel
// meanwhile, while the run's CurrentPanel names the one being written; the solvers and searches go
// by the latter as long as reportRunning_ is set.
std::string TDialogZelbet::BuildReport() {
  const int shown = CurrentPanel();
  const double x = CursorX();
  const int side = CursorSide();
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // The shown panel, the cursor, the section at it with its solution (what
  // the windows show) and the report flag come back even when the report
  // fails: the chapters move the section to their own positions.
  struct Restore {
    Restore(TDialogZelbet& dialog, int panel, double at, int on)
        : d(dialog), shown(panel), x(at), side(on), state(dialog.state_) {
      const rc::DesignContext& c = dialog.run_.State().Context;
      zone = CopyOf(c.ZoneSegments);
      zone2 = CopyOf(c.ZoneSegments2);
      outline = CopyOf(c.OutlineSegments);
    }
    TDialogZelbet& d;
    int shown;
    double x;
    int side;
    rc::SectionStateRec state;
    rc::TOdcinekList zone, zone2, outline;
    Restore(const Restore&) = delete;
    Restore& operator=(const Restore&) = delete;
    ~Restore() {
      d.run_.State().CurrentPanel = shown;
      d.reportRunning_ = false;
      if (d.MemberView() != nullptr) {
        d.MemberView()->CursorX = x;
        d.MemberView()->CursorSide = side;
      }
      // A destructor that throws while the report's own exception is under way would end the
      // program, so failures stop here.
      try {
        rc::DesignContext& c = d.run_.State().Context;
        d.sectionWindow_->RebuildSection(x);
        const double length = c.Member.Length;
        // Looked up by position and side, not kept as a pointer, because the report works on the
        // same list of sections.
        d.currentSection_ = length > 0 ? DesignSectionAt(c.DesignSections, x / length, side) : nullptr;
        // Follows the rebuild, so the saved solution has the last word over what that left.
        d.state_ = state;
        c.ZoneSegments = std::move(zone);
        c.ZoneSegments2 = std::move(zone2);
        c.OutlineSegments = std::move(outline);
      } catch (...) {
        // The windows then show the section the report ended on.
      }
      if (d.MemberView() != nullptr) d.MemberView()->Invalidate();
      d.sectionWindow_->Invalidate();
      QApplication::restoreOverrideCursor();
    }
  } restore{*this, shown, x, side};
  reportRunning_ = true;
  ReportEnvironment env;
  env.CreatePanel = [this](int index) {
    // Set before the panel is made, since its preparation picks the solver and the search by this
    // number.
    run_.State().CurrentPanel = index;
    return holder_.Create(index);
  };
  env.Prepare = [this](TDialogWewCore& panel) {
    // The section and forces chapters print the section at the cursor: it is
    // computed for them, not taken from whatever an earlier rendering left.
    if (panel.Index() < kMainReinforcementPanel) ComputeSectionAtCursor(kNoEnvelopeRun);
    // Goes before the search, because the check panels' searches read the lists this refresh
    // builds.
    panel.Refresh(0, 1);
    if (IsItemChecked(kItemAutoSearch) != 0 && panel.HasSearch() && RunPanelSearch()) {
      // The search has moved the cursor, so the section is computed there before the panel is
      // refreshed from it.
      ComputeSectionAtCursor(kNoEnvelopeRun);
      panel.Refresh(0, 3);
    }
    // The section solvers of the main-reinforcement and capacity panels.
    if (panel.Index() == kMainReinforcementPanel || panel.Index() == kCapacityPanel)
      ComputeSectionAtCursor(kNoEnvelopeRun);
  };
  // The number is not needed: the builder has already loaded the text and added the file name
  // where there is one.
  env.Error = [](std::uint16_t, const std::string& text) {
    fk::ShowMessageBox(fk::Program().ApplicationTitle, text, fk::kMbOk | fk::kMbIconError);
  };
  env.StirrupsOn = Record().StirrupsOn != 0;
  return BuildReportText(ReportTemplatePath(fk::Parametry2D().FolderArkuszy, fk::Parametry2D().JezykWydrukow), env);
}

// Sorts the controls' notifications to the commands. Buttons act on a click, the support edges and
// positions when they lose the focus, and whatever is not listed goes to the base dialog.
void TDialogZelbet::ItemCommand(int id, int notifyCode) {
  switch (id) {
    case kItemPanelList:
      if (!fillingList_ && (notifyCode == fk::kCbnSelChange || notifyCode == fk::kCbnCloseUp)) {
        const int i = ItemSelection(kItemPanelList);
        if (i >= 0) SelectPanel(static_cast<int>(ItemData(kItemPanelList, i)));
      }
      return;
    case designpages::kItemBack:
      StepPanel(-1);
      return;
    case designpages::kItemNext:
      StepPanel(1);
      return;
    case kItemLoadGroups:
      if (notifyCode == fk::kBnClicked) LoadGroupsCommand();
      return;
    case kItemForceKind:
      if (notifyCode == fk::kBnClicked) {
        // Steps through M, T and N and back: 0, 1, 2, 0. The same number picks the letter here and
        // the force function in ExtremeCommand.
        ShownForce = (ShownForce + 1) % 3;
        SetItemText(kItemForceKind, std::string(1, "MTN"[ShownForce]));
        if (MemberView() != nullptr) MemberView()->Invalidate();
      }
      return;
    case kItemMaterials:
      if (notifyCode == fk::kBnClicked) MaterialsCommand();
      return;
    case kItemOptions:
      if (notifyCode == fk::kBnClicked) OptionsCommand();
      return;
    case kItemExtreme:
      if (notifyCode == fk::kBnClicked) ExtremeCommand();
      return;
    case kItemSearch:
      if (notifyCode == fk::kBnClicked) SearchCommand();
      return;
    case kItemDocument:
      if (notifyCode == fk::kBnClicked) DocumentCommand();
      return;
    case kItemSupportEdgeA:
    case kItemSupportEdgeB:
      if (notifyCode == fk::kEnKillFocus) SupportEdgeCommand(id);
      return;
    case kItemBendA:
    case kItemBendB:
    case kItemCutStart:
    case kItemCutEnd:
      if (notifyCode == fk::kBnClicked) BarToolCommand(id);
      return;
    case kItemBarLayout:
      if (notifyCode == fk::kBnClicked) OpenBarLayoutDialog();
      return;
    case kItemDeleteBars:
      if (notifyCode == fk::kBnClicked) DeleteBarsCommand();
      return;
    case kItemEdgeZoom:
    case kItemZoomFit:
    case kItemZoomOut:
    case kItemZoomWindow:
      if (notifyCode == fk::kBnClicked) ViewCommand(id);
      return;
    case framecalc::geometry::kItemPosition:
    case framecalc::geometry::kItemRelativePosition:
      // The base takes over the typed position first; the refresh then computes at the new cursor.
      TDialogPretaZ::ItemCommand(id, notifyCode);
      if (notifyCode == fk::kEnKillFocus) SendRefresh(0);
      return;
    case kItemEnvelope:
      if (notifyCode == fk::kBnClicked) {
        rc::DesignContext& c = run_.State().Context;
        c.Options.EnvelopeMode = IsItemChecked(kItemEnvelope) != 0 ? 1 : 0;
        // Bars proposed for the active load set are not carried into the envelope.
        if (c.Options.EnvelopeMode != 0) c.NewBars.clear();
        // The panel's own computation runs again, over the combinations or
        // for the active load set.
        if (TDialogWewZelbet* panel = PanelWidget()) {
          if (CurrentPanel() == kMainReinforcementPanel) panel->ItemCommand(210, fk::kBnClicked);
          else if (CurrentPanel() == kCapacityPanel) panel->ItemCommand(100, fk::kBnClicked);
        }
        if (c.FreeMemberCheckLists) c.FreeMemberCheckLists();
        holder_.Refresh(0, 1);
        if (MemberView() != nullptr) MemberView()->Invalidate();
      }
      return;
    default:
      TDialogPretaZ::ItemCommand(id, notifyCode);
  }
}

// The table entry is dereferenced, so the index must be one of 0 to 11.
TDialogWewZelbet::TDialogWewZelbet(TDialogZelbet& host, int index)
    : designpages::TDialogWew(host, PanelInfoOf(index)->Template, PanelHelpContext(index)), host_(host), index_(index) {
  setObjectName(QStringLiteral("TDialogWewZelbet"));
}

TDialogWewZelbet::~TDialogWewZelbet() {
  // A panel that goes leaves no message behind.
  if (parent() != nullptr) host_.SetItemText(kItemStatus, "");
}

// Besides its own title the panel sets the dialog's shared buttons for itself, so each of them has
// to be written in every case: what the previous panel set would otherwise remain.
void TDialogWewZelbet::SetupWindow() {
  designpages::TDialogWew::SetupWindow();
  SetItemText(100, fk::LoadResText(static_cast<std::uint16_t>(kPanelTitleBase + index_)));
  const bool drawing = index_ == kDrawingPanel;
  host_.SetItemText(kItemDocument, drawing ? fk::Parametry2D().EdytorPrzycisk : host_.DocumentCaption());
  host_.SetItemText(kItemSearch, drawing ? "Do Schowka" : host_.SearchCaption());
  host_.EnableItem(kItemSearch, drawing || PanelInfoOf(index_)->HasSearch);
  host_.EnableItem(kItemDocument, true);
  const rc::DesignContext& c = host_.Run().State().Context;
  host_.CheckItem(kItemEnvelope, c.Options.EnvelopeMode != 0 && c.CombinationFileRead ? 1 : 0);
  host_.EnableItem(kItemEnvelope, c.CombinationFileRead && EnvelopePanel(index_));
  host_.EnableItem(kItemLoadGroups, LoadButtonEnabled(c.Options.EnvelopeMode != 0, c.CombinationFileRead, index_));
  // These two panels deal with shear, so the letter is fixed. ShownForce itself is not changed,
  // and the next panel starts from the user's earlier choice.
  if (index_ == 6 || index_ == 7) {
    host_.SetItemText(kItemForceKind, "T");
    host_.EnableItem(kItemForceKind, false);
  } else {
    // A member without moments shows its axial force.
    const fm::TModelTables& task = c.TaskTables();
    // Moments that show as 0 at the chosen decimals, such as 0.0004 and -0.0004 with 3, switch the
    // choice to 2, the axial force.
    host_.ShownForce = ShownForceOnPanel(host_.ShownForce, fm::BarMaxOf(task, fm::BarMomentAt, kBar).Value,
                                         fm::BarMinOf(task, fm::BarMomentAt, kBar).Value,
                                         fk::Parametry2D().IloscCyfr);
    host_.SetItemText(kItemForceKind, std::string(1, "MTN"[host_.ShownForce]));
    host_.EnableItem(kItemForceKind, true);
  }
  const PanelFacts facts = host_.Facts();
  // Enabled by what applies, not by the number: panel 0 has no way back and panel 11 no way on.
  host_.EnableItem(designpages::kItemBack, PreviousApplicablePanel(index_, facts).has_value());
  host_.EnableItem(designpages::kItemNext, NextApplicablePanel(index_, facts).has_value());
  host_.SetPageHelpContext(PanelHelpContext(index_));
  ApplyPanelStyles();
}

std::optional<std::intptr_t> TDialogWewZelbet::HandleWindowMessage(int message, std::intptr_t wParam,
                                                                   std::intptr_t lParam) {
  if (message == designpages::kMsgRefresh) {
    // The texts come first, since the colours depend on what they say.
    RefreshPage();
    ApplyPanelStyles();
    return 0;
  }
  return designpages::TDialogWew::HandleWindowMessage(message, wParam, lParam);
}

void TDialogWewZelbet::ApplyPanelStyles() {
  for (QWidget* w : findChildren<QWidget*>()) {
    // The tag belongs to the kit's own control class, which is reached by a cast from the widget;
    // plain Qt widgets are passed over.
    auto* kit = dynamic_cast<fk::KitControl*>(w);
    if (kit == nullptr) continue;
    // Weight follows from the tag alone, while the colour below also needs the text.
    if (ResultBold(kit->Tag())) {
      QFont font = w->font();
      font.setBold(true);
      w->setFont(font);
    }
    const auto colour = ResultColour(kit->Tag(), kit->Text().substr(0, 255));
    if (!colour) continue;
    QPalette palette = w->palette();
    palette.setColor(QPalette::WindowText, QColor(colour->R, colour->G, colour->B));
    w->setPalette(palette);
  }
}

}  // namespace concdes
