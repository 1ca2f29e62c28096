/*
 * Fills the pages of the reinforced concrete design dialog and carries their edits back into the
 * design record. A control's notification arrives in ItemCommand, goes by panel index to that
 * panel's own command method, changes the record or options, discards what was computed from the
 * old value and ends in a refresh. A refresh runs through Show, which either builds a PanelView
 * and applies it or calls the panel's own display method. The pages share the host's record,
 * section state and check lists, so a list has to be built before a display method looks anything
 * up in it. The input dialogs are attached to the host here too, as hooks that report whether the
 * user pressed OK.
 */
#include "concdes/dialog/panels/ui/panel_pages.h"

#include <QApplication>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <stdexcept>
#include <vector>

#include "concdes/checks/envelope/envelope.h"
#include "concdes/checks/member/deflection.h"
#include "concdes/checks/member/longitudinal_forces.h"
#include "concdes/checks/member/tensile_force.h"
#include "concdes/checks/run/section_results.h"
#include "concdes/checks/shear/shear_capacity.h"
#include "concdes/checks/shear/shear_zones.h"
#include "concdes/dialog/dialog_texts.h"
#include "concdes/dialog/panels/check_lists.h"
#include "concdes/dialog/panels/drawing_settings.h"
#include "concdes/dialog/panels/load_group_rules.h"
#include "concdes/dialog/panels/panel_rules.h"
#include "concdes/dialog/panels/sheet_member.h"
#include "concdes/dialog/panels/ui/input_dialogs.h"
#include "concdes/drawing/ui/member_view.h"
#include "designprotocol/design_items.h"
#include "framecalc/analysis/buckling_code.h"
#include "framecalc/analysis/buckling_stability.h"
#include "framecalc/kernel/float_text.h"
#include "framecalc/kernel/message_box.h"
#include "framecalc/kernel/parametry2d.h"
#include "framecalc/kernel/resource_text.h"
#include "framecalc/kernel/ui/kit_control.h"
#include "framecalc/model/combination_results.h"
#include "framecalc/model/model_tables.h"
#include "framecalc/sections/material.h"
#include "framecalc/sections/profile.h"
#include "framecalc/sections/section.h"
#include "platform/core/real48.h"
#include "rcdesign/checks/member/member_forces.h"
#include "rcdesign/checks/member/slenderness.h"
#include "rcdesign/checks/section/capacity_check.h"
#include "rcdesign/dialog/ui/section_window.h"
#include "rcdesign/drawing/sheet/ui/drawing_panel.h"
#include "rcdesign/drawing/sheet/ui/sheet_clipboard.h"
#include "rcdesign/model/strengths.h"

namespace concdes {

namespace rc = rcdesign;

namespace fa = framecalc::analysis;
namespace fk = framecalc::kernel;
namespace fs = framecalc::sections;

namespace {

constexpr int kHelpSectionProperties = 18000;

// The buckling-length coefficient of a plane of the run's bar from its
// restraint numbers: the stability solution for method 1, the code's
// formulas otherwise.
double BucklingCoefficient(const framecalc::model::TPretRec& bar, int method, double ma, double kv, double mb) {
  // Only the low byte of the release word goes on: 0x0103 gives 3.
  const int release = bar.Release & 0xFF;
  fa::TBucklingRec rec;
  if (method == 1) static_cast<void>(fa::CalcBucklingCoefExact(release, rec, ma, kv, mb));
  else static_cast<void>(fa::CalcBucklingCoefPN(release, rec, ma, kv, mb));
  // The record keeps six-byte reals.
  return platform::Real48InRange(rec.mu) ? platform::Real48ToDouble(platform::DoubleToReal48(rec.mu)) : rec.mu;
}

// Text 853 is the box's title and the argument names the question. Any answer but Yes counts as
// no. EnsureShearLists receives this function to put its questions to the user.
bool AskYesNo(int text) {
  return fk::ShowMessageBox(fk::LoadResText(853), fk::LoadResText(static_cast<std::uint16_t>(text)),
                            fk::kMbYesNo | fk::kMbIconQuestion) == fk::kIdYes;
}

// The slot's section goes first, and the member's start section stands in while the slot has none.
// The result can still be null, so callers test it before use.
const fs::TPrzekroj* SectionAtCursor(TDialogZelbet& host) {
  return host.Slot().Section != nullptr ? host.Slot().Section : host.Run().State().Context.Member.StartSection;
}

}  // namespace

namespace {

// Texts 401 to 407 of the load groups dialog at the cursor; none without
// combination results.
std::optional<std::array<std::string, 7>> GoverningCombinations(const rc::DesignContext& c, int bar, double x, int side) {
  namespace fm = framecalc::model;
  // The load groups dialog takes an empty optional to mean that there are no combination results,
  // which differs from seven empty texts.
  if (!c.CombinationFileRead) return std::nullopt;
  const fm::TCombinationArrays& a = c.CombinationResults();
  // Bars count from 1 and the table from 0, so bar 1 reads Pr[0]. A number outside the table is
  // treated like no results.
  if (bar < 1 || static_cast<std::size_t>(bar) > a.Pr.size()) return std::nullopt;
  // The results hold every bar of framecalc's model: this bar's intervals
  // follow those of the bars numbered before it.
  std::size_t first = 0;
  // With segment counts 3 and 2 for bars 1 and 2, bar 3 starts at Przedz[5]. A negative count adds
  // nothing; cast directly to an unsigned type it would wrap to a huge offset.
  for (int b = 1; b < bar; ++b) first += static_cast<std::size_t>(std::max(0, a.Pr[static_cast<std::size_t>(b - 1)].SegmentCount));
  const fm::TKombPrRec& record = a.Pr[static_cast<std::size_t>(bar - 1)];
  const auto count = static_cast<std::size_t>(std::max(0, record.SegmentCount));
  std::vector<std::pair<double, double>> intervals;
  // The second bound keeps the loop inside Przedz even if the segment counts add up to more than
  // it holds.
  for (std::size_t i = first; i < first + count && i < a.Przedz.size(); ++i)
    intervals.emplace_back(a.Przedz[i].XFrom, a.Przedz[i].XTo);
  // A tag carries two group sets, the groups taking part and those with their minimum factor, and
  // both are needed to write the letters.
  const auto letters = [](const fm::TKombTag& tag) {
    return rc::GroupLetters(fm::TagToGroupSet(tag.Groups), fm::TagToGroupSet(tag.MinFactorGroups));
  };
  // If no interval contains the cursor, the first six texts stay empty and only the bar's
  // displacement text is filled.
  std::array<std::string, 7> texts;
  if (const auto at = IntervalAt(intervals, x, side)) {
    // IntervalAt counts within this bar's own list, so the bar's first position is added back to
    // reach the shared table.
    const auto& forces = a.Przedz[first + static_cast<std::size_t>(at->Interval)].Forces;
    const auto k = static_cast<std::size_t>(at->Point);
    // The order has to follow texts 401 to 406: Mmax, Mmin, Vmax, Vmin, Nmax, Nmin. The rows named
    // T hold the shear force that the texts call V.
    const int rows[] = {fm::kRowMaxM, fm::kRowMinM, fm::kRowMaxT, fm::kRowMinT, fm::kRowMaxN, fm::kRowMinN};
    for (std::size_t i = 0; i < 6; ++i) texts[i] = letters(forces[static_cast<std::size_t>(rows[i])][k].Tag);
  }
  // "Umax": the combination of the bar's largest displacement.
  texts[6] = letters(record.MaxRelDeflection.Tag);
  return texts;
}

}  // namespace

// Attaches the dialogs only where the host has no hook yet, so one set earlier stays and a second
// call changes nothing. The hooks are kept in the host and refer to it by reference, so a copy of
// one must not be called after the host is gone.
void InstallInputDialogs(TDialogZelbet& host) {
  if (!host.Choices.Sheet) {
    // Both buttons put the sheet on the clipboard; the editor takes it from
    // there, as a picture it may stretch.
    host.Choices.Sheet = [&host](int mode) {
      // The cuts rebuild the working section at their positions, and leave
      // the last one in the section window's context.
      rcdesign::drawing::SheetMember member = SheetMemberOf(host.Run().State().Context, host.Record());
      // The sheet asks for a section at each cut position it needs, and this call builds it in the
      // host's slot. That is why the member's data are collected before the cuts are made.
      member.SectionAt = [&host](double x) { return SheetSectionAt(host.Member(), host.Slot(), x); };
      rcdesign::drawing::CopyReinforcementSheetToClipboard(
          member, rc::SheetSettingsOf(host.Run().State().Context.SectionPositions), mode == 1 ? platform::WmfMapMode::Anisotropic : platform::WmfMapMode::LoMetric);
    };
  }
  // Either hook being set means that the load groups are already taken care of, so both have to be
  // empty before this one is installed.
  if (!host.ChooseLoadGroups && !host.Choices.LoadGroups) {
    host.ChooseLoadGroups = [&host](rc::LoadSetPair& groups) {
      LoadGroupsDialogData data;
      data.Available = host.Run().State().Context.TaskTables().UsedGroups;
      data.X = host.CursorX();
      data.Digits = host.Member().DisplayDecimals;
      // Cursor position and combination texts are taken once, when the dialog opens. The side
      // matters where two intervals meet at the cursor.
      data.Combinations = GoverningCombinations(host.Run().State().Context, host.Member().HostBar, host.CursorX(),
                                                 host.CursorSide());
      // The dialog knows nothing of the run. It reports a changed perpendicular load through this
      // callback, which passes the news on with the host's window as the sender.
      data.LoadChanged = [&host] { host.Run().NotifyDesignChanged(static_cast<std::uintptr_t>(host.winId())); };
      // The group sets go in by reference and change while the dialog is open, so a false return
      // tells the caller to put its own copy back.
      TDialogGrupObc dialog(&host, groups, host.Record(), std::move(data));
      return dialog.exec() == fk::kMrOk;
    };
  }
  if (!host.Choices.Options) {
    host.Choices.Options = [&host](rc::ZelbetRecord&, rc::DesignOptionsRec& design) {
      // The dialog works on this copy of the options, and the run's state is written only after
      // OK. Cancel therefore needs no undo here.
      rc::ZelbetOptions options = host.Run().State().Options;
      TDialogOpt dialog(&host, options, design);
      if (dialog.exec() != fk::kMrOk) return false;
      host.Run().State().Options = options;
      return true;
    };
  }
  if (!host.Choices.Materials) {
    host.Choices.Materials = [&host](rc::ZelbetRecord& record) {
      rc::DesignContext& c = host.Run().State().Context;
      TDialogMater dialog(&host, record, c);
      if (dialog.exec() != fk::kMrOk) return false;
      // OK with the same materials keeps every computed result. A real change makes them stale:
      // the run is told, the cached results and both envelopes are dropped and the slenderness is
      // worked out anew.
      if (dialog.Changed()) {
        host.Run().NotifyDesignChanged(static_cast<std::uintptr_t>(host.winId()));
        rc::ClearAllResults(c, host.SectionState());
        rc::ComputeSlenderness(host.Member());
        rc::ClearRequiredEnvelope(c);
        rc::ClearCapacityEnvelope(c);
      }
      return true;
    };
  }
}

// The hooks are installed before the page exists, so its first command already finds them. A core
// of type ConcdesPanel gets the page class with the behaviour below; another core gets the plain
// base page for its index.
TDialogWewZelbet* CreateConcdesPanelWidget(TDialogZelbet& host, TDialogWewCore& panel) {
  // The input dialogs come with the panels; a test may have put its own.
  InstallInputDialogs(host);
  if (auto* core = dynamic_cast<ConcdesPanel*>(&panel)) return new TConcdesPanelPage(host, *core);
  return new TDialogWewZelbet(host, panel.Index());
}

// The core reaches the page through ShowValues, which holds this object, so the core must not call
// it after the page is destroyed. The section's roundness is read once, from the shape letter of
// its first profile; without a section or a profile it counts as not round.
TConcdesPanelPage::TConcdesPanelPage(TDialogZelbet& host, ConcdesPanel& core)
    : TDialogWewZelbet(host, core.Index()), zelbet_(host), index_(core.Index()) {
  setObjectName(QStringLiteral("TConcdesPanelPage%1").arg(index_));
  core.ShowValues = [this](int wParam, int) { Show(wParam); };
  const fs::TPrzekroj* section = SectionAtCursor(host);
  round_ = section != nullptr && !section->Profiles.empty() && section->Profiles.front()->FKsztalt == 'R';
}

// Lists are filled and options brought into a valid state first, then Show puts the values in. The
// order matters because Show selects entries by index, which needs the lists to be there.
void TConcdesPanelPage::SetupWindow() {
  TDialogWewZelbet::SetupWindow();
  rc::DesignContext& c = zelbet_.Run().State().Context;
  switch (index_) {
    case 0:
      zelbet_.SetPageHelpContext(kHelpSectionProperties);
      break;
    case 1:
      // Tsd stays a hidden input.
      ShowItem(206, false);
      break;
    case kMainReinforcementPanel: {
      SetItemText(100, "Zmień ...");
      ClearItemList(200);
      // Entries are added in the order of BarDiameters, so a list position is also the
      // BarDiameterIndex kept in the options.
      for (const double phi : rc::BarDiameters) AddItemString(200, fk::FloatToText(3, 0, phi));
      // The section at the cursor designed before: its result again.
      if (const rc::TPrzekWym* s = zelbet_.CurrentDesignSection(); s != nullptr && s->RequiredResult)
        RestoreRequiredResult(*s->RequiredResult, zelbet_.SectionState());
      rc::DesignOptionsRec& o = c.Options;
      // Existing bars can be used only if the record has bar groups and symmetric reinforcement is
      // off. The stored option is corrected before the panel shows it.
      if (o.SymmetricBars != 0 || zelbet_.Record().BarGroups.empty()) o.UseExistingBars = 0;
      // Runs on opening so that a flag kept from an earlier visit takes effect on the present
      // edges, whose covers may differ.
      ApplyAllEdges();
      break;
    }
    case kStirrupPanel: {
      const rc::DesignContext& c = zelbet_.Run().State().Context;
      ClearItemList(201);
      // The list position equals the steel's index in the library, which is what the record
      // stores.
      for (const auto* steel : c.Materials.Steels) AddItemString(201, steel->FNazwa + " (" + steel->FKlasa + ")");
      // An index beyond the library, as after a change of library, selects nothing instead of a
      // wrong steel.
      SetItemSelection(201, zelbet_.Record().StirrupSteelIndex < c.Materials.Steels.size() ? zelbet_.Record().StirrupSteelIndex : -1);
      ClearItemList(202);
      // Only 4.5 and 5.5 are written with a decimal; without it they would lose their half
      // millimetre.
      for (const double d : rc::StirrupDiameters) AddItemString(202, fk::FloatToText(3, d == 4.5 || d == 5.5 ? 1 : 0, d));
      // The list's last usable position is 14, so a stored index of 20 shows entry 14. The record
      // itself is not changed.
      SetItemSelection(202, std::min<int>(zelbet_.Record().StirrupDiameterIndex, 14));
      break;
    }
    case kCrackPanel:
      crackStation_ = std::make_unique<TPrzekRs>(-1, 0);
      ClearItemList(210);
      for (int i = 0; i < 3; ++i) AddItemString(210, CrackLimitText(i));
      // Three limits are listed, so a stored index above 2 shows the last one.
      SetItemSelection(210, std::min<int>(zelbet_.Record().CrackLimitIndex, 2));
      break;
    case kDeflectionPanel:
      CheckItem(210, zelbet_.Record().DeflectionFromChord != 0 ? 1 : 0);
      ClearItemList(215);
      for (int i = 0; i < 5; ++i) AddItemString(215, DeflectionLimitText(i));
      SetItemSelection(215, std::min<int>(zelbet_.Record().DeflectionLimitIndex, 4));
      break;
    case kShearPanel:
      // Item 100 is this panel's label of the inclined edge, not its title.
      SetItemText(100, "Krawędź ukośna:");
      break;
    case kDrawingPanel:
      rc::SetupDrawingPanel(*this);
      break;
    case kCapacityPanel:
      SetItemText(100, "Oblicz");
      // Searching goes through the design sections, so the button stays off while there are none.
      zelbet_.EnableItem(kItemSearch, !c.DesignSections.Empty());
      // The section at the cursor checked before: its state again, so the
      // report and the section window have it before "Oblicz".
      if (const rc::TPrzekWym* s = zelbet_.CurrentDesignSection(); s != nullptr && s->CapacityResult) {
        // Restoring brings back the outline and bars the result was computed with, together with
        // the section state. The section window is then redrawn because it shows the same data.
        RestoreCapacityResult(zelbet_.Member(), *s->CapacityResult, zelbet_.SectionState(),
                              c.Outline.OutlineVertices, c.Outline.OutlineEdgesList, c.SectionBars);
        if (zelbet_.SectionWindow() != nullptr) zelbet_.SectionWindow()->Invalidate();
      }
      break;
    default:
      break;
  }
  // The capacity panel opens empty until a refresh brings its values.
  Show(index_ == kCapacityPanel ? 1 : 0);
  // So does the main-reinforcement panel's required part.
  if (index_ == kMainReinforcementPanel)
    for (const int id : {401, 402, 403}) SetItemText(id, "");
  ApplyPanelStyles();
  // Set only after the first display, so that Show cannot switch to another panel while this one
  // is still being set up.
  setupDone_ = true;
  if (zelbet_.MemberView() != nullptr) zelbet_.MemberView()->Invalidate();
}

void TConcdesPanelPage::RefreshPage() { Show(0); }

// Brings the controls up to date with the present state. Five panels have display methods that
// need check lists and set their own status text and styles, so Show returns right after them; the
// others go through ViewOf and Apply. The argument matters only to the capacity panel, where bit 0
// asks for empty values.
void TConcdesPanelPage::Show(int wParam) {
  // Panels numbered below the main-reinforcement one are exempt from the test. After the switch
  // nothing more is written here, since these values no longer fit the section.
  if (setupDone_ && index_ >= kMainReinforcementPanel && !PanelApplies(index_, zelbet_.Facts())) {
    // The panel no longer applies to the section at the cursor.
    zelbet_.SelectPanel(1);
    return;
  }
  if (index_ == kShearPanel) {
    ShowShear();
    return;
  }
  if (index_ == kDeflectionPanel) {
    ShowDeflection();
    return;
  }
  if (index_ == kTensionPanel) {
    ShowTension();
    return;
  }
  if (index_ == kCrackPanel) {
    ShowCracks();
    return;
  }
  if (index_ == kStirrupPanel) {
    ShowStirrups();
    return;
  }
  if (index_ == kDrawingPanel) rc::ShowDrawingPanel(*this, zelbet_.Record(), zelbet_.Run().State().Context.SectionPositions);
  else Apply(ViewOf(wParam));
  // A PanelView carries texts, enabled states and check marks but no list selection, so the
  // diameter is selected separately.
  if (index_ == kMainReinforcementPanel) {
    SetItemSelection(200, zelbet_.Run().State().Context.Options.BarDiameterIndex);
  }
  ApplyPanelStyles();
}

// Controls the view does not mention keep their text and state. A view therefore has to name an
// item even when it only wants it emptied.
void TConcdesPanelPage::Apply(const PanelView& view) {
  for (const auto& [id, text] : view.Texts) SetItemText(id, text);
  for (const auto& [id, on] : view.Enabled) EnableItem(id, on);
  for (const auto& [id, on] : view.Checked) CheckItem(id, on ? 1 : 0);
}

// Gathers the section and material data that the properties view formats. The moments of inertia
// belong to the whole section, while the shape, dimensions and area come from its first profile
// only; with no section they keep their defaults.
SectionPropertiesInput TConcdesPanelPage::SectionInput() {
  SectionPropertiesInput in;
  const rc::DesignContext& c = zelbet_.Run().State().Context;
  if (const fs::TPrzekroj* section = SectionAtCursor(zelbet_)) {
    in.Ix = section->Jx;
    in.Iy = section->Jy;
    if (!section->Profiles.empty()) {
      const fs::TProfil& p = *section->Profiles.front();
      in.Shape = p.FKsztalt;
      in.H = p.Fh;
      in.S = p.Fs;
      in.G = p.Fg;
      in.T = p.Ft;
      in.Vx = p.Fvx;
      in.Vy = p.Fvy;
      in.S2 = p.Fs2;
      in.T2 = p.Ft2;
      in.Area = p.FPole;
    }
  }
  // The lookups throw for an index outside the library. Values assigned before the throw stay: if
  // the concrete is found and the main steel is not, the concrete's name and strength are still
  // shown.
  try {
    in.ConcreteName = rc::DesignConcrete(zelbet_.Record(), c).FNazwa;
    in.Fcd = rc::ConcreteFcd(zelbet_.Record(), c);
    in.SteelClass = rc::MainSteel(zelbet_.Record(), c).FNazwa;
    in.Fyd = rc::MainSteelFyd(zelbet_.Record(), c);
  } catch (const std::out_of_range&) {
    // Materials outside the library leave their texts empty.
  }
  return in;
}

// Works out what a panel should show without touching a control, so MainReinforcementCommand can
// also call it just to pick out two texts. Panels with their own display method fall to the
// default and would get an empty view.
PanelView TConcdesPanelPage::ViewOf(int wParam) {
  rc::SectionStateRec& s = zelbet_.SectionState();
  const int digits = zelbet_.Member().DisplayDecimals;
  const rc::ZelbetRecord& r = zelbet_.Record();
  switch (index_) {
    case 0:
      return SectionPropertiesView(SectionInput(), s);
    case 1:
      return ForcesView(r, s, digits);
    case kMainReinforcementPanel: {
      const rc::DesignContext& c = zelbet_.Run().State().Context;
      MainReinforcementInput in;
      in.Options = c.Options;
      // The envelope choice is masked in the copy only. With mode 1 stored and no combination file
      // read, the panel shows 0, yet the option survives and applies again once the results are
      // read.
      in.Options.EnvelopeMode = c.Options.EnvelopeMode != 0 && c.CombinationFileRead ? 1 : 0;
      in.EnvelopeAvailable = c.CombinationFileRead;
      in.EnvelopeKind = zelbet_.MainReinforcement().EnvelopeKind;
      const rc::TPrzekWym* current = zelbet_.CurrentDesignSection();
      in.HasCurrentSection = current != nullptr;
      if (current != nullptr) {
        // The kinds follow the buttons 103 to 105: 0 is the top envelope, 1 the total and 2 the
        // bottom.
        const rc::RequiredEnvelopeRec& e =
            in.EnvelopeKind == 0 ? current->ReqTop : in.EnvelopeKind == 1 ? current->ReqTotal : current->ReqBottom;
        in.EnvelopeBlock = std::array<double, 4>{e.ReqBottom, e.ReqTop, e.ProvidedAs2, e.ProvidedAs1};
      }
      in.HasBarGroups = !r.BarGroups.empty();
      in.SectionBarCount = static_cast<int>(c.SectionBars.Count());
      in.Round = round_;
      in.AllEdgesCover = zelbet_.MainReinforcement().AllEdgesCover;
      const auto& edges = c.Outline.OutlineEdgesList;
      // CurrentEdge may lie outside the list, for instance when no edge is chosen; the cover then
      // keeps its default.
      if (c.Outline.CurrentEdge >= 0 && c.Outline.CurrentEdge < static_cast<int>(edges.size()))
        in.EdgeCover = edges[static_cast<std::size_t>(c.Outline.CurrentEdge)]->Cover;
      in.StatusTextId = zelbet_.StatusTextId;
      in.Digits = digits;
      return MainReinforcementView(in, s);
    }
    case 3:
      return BucklingView(r);
    case 4:
      return SlendernessView(r, s, digits);
    case kCapacityPanel:
      return CapacityView(s, digits, (wParam & 1) != 0);
    default:
      return {};
  }
}

// Cuts the text to the given length before converting it. With a limit of 10, "123456789012" is
// read as 1234567890.
double TConcdesPanelPage::Typed(int id, std::size_t limit) const {
  return fk::TextToFloat(ItemText(id).substr(0, limit));
}

// Common ending of an edit; the new value must already be in the record, since the slenderness is
// computed from it first. The refresh comes last so that the pages show the state after the
// clearing. The two flags let an edit keep results it does not affect.
void TConcdesPanelPage::AfterEdit(bool clearResults, bool envelopes) {
  rc::DesignContext& c = zelbet_.Run().State().Context;
  rc::ComputeSlenderness(zelbet_.Member());
  zelbet_.Run().NotifyDesignChanged(static_cast<std::uintptr_t>(zelbet_.winId()));
  if (clearResults) rc::ClearAllResults(c, zelbet_.SectionState());
  if (envelopes) {
    rc::ClearRequiredEnvelope(c);
    rc::ClearCapacityEnvelope(c);
  }
  zelbet_.SendRefresh(kNoEnvelopeRun);
}

// The page's own handling runs first and the base class is called afterwards in each case, even
// for a panel without commands of its own. An early return inside a command method therefore does
// not stop the base class.
void TConcdesPanelPage::ItemCommand(int id, int notifyCode) {
  switch (index_) {
    case 1:
      ForcesCommand(id, notifyCode);
      break;
    case kMainReinforcementPanel:
      MainReinforcementCommand(id, notifyCode);
      break;
    case 3:
      BucklingCommand(id, notifyCode);
      break;
    case 4:
      SlendernessCommand(id, notifyCode);
      break;
    case kCapacityPanel:
      CapacityCommand(id, notifyCode);
      break;
    case kDrawingPanel:
      DrawingCommand(id, notifyCode);
      break;
    case kShearPanel:
      ShearCommand(id, notifyCode);
      break;
    case kDeflectionPanel:
      DeflectionCommand(id, notifyCode);
      break;
    case kCrackPanel:
      CrackCommand(id, notifyCode);
      break;
    case kStirrupPanel:
      StirrupCommand(id, notifyCode);
      break;
    default:
      break;
  }
  TDialogWewZelbet::ItemCommand(id, notifyCode);
}

void TConcdesPanelPage::ForcesCommand(int id, int notifyCode) {
  rc::ZelbetRecord& r = zelbet_.Record();
  if (id == 205 && notifyCode == fk::kBnClicked) {
    r.SlendernessOutOfPlane = IsItemChecked(205) != 0 ? 1 : 0;
    AfterEdit(true, true);
    return;
  }
  if (notifyCode != fk::kEnKillFocus) return;
  // An id without a field here gives null and is ignored, so other inputs leaving focus do
  // nothing.
  double* field = id == 201 ? &r.MomentA : id == 202 ? &r.MomentB : id == 203 ? &r.LoadQ
                  : id == 204 ? &r.LoadQFactor : id == 206 ? &r.TorsionMoment : nullptr;
  if (field == nullptr) return;
  double v = Typed(id, 100);
  // The load factor is taken without its sign: -1.2 is stored as 1.2.
  if (id == 204) v = std::fabs(v);
  // Leaving a field sends this notification even when nothing was typed. The tolerance keeps the
  // difference between the shown text and the stored number from discarding results.
  if (std::fabs(v - *field) <= 1e-5) return;
  *field = v;
  // Tsd keeps the cached results.
  AfterEdit(id != 206, id != 206);
}

// An index outside 0 to 14 is brought to the nearer end before the table is read, so a stored 200
// gives the last diameter.
double TConcdesPanelPage::Diameter() const {
  const int i = std::clamp<int>(zelbet_.Run().State().Context.Options.BarDiameterIndex, 0, 14);
  return rc::BarDiameters[static_cast<std::size_t>(i)];
}

// A new diameter changes the least cover, so the record, the edges, the required results and the
// drawn section all follow from it in that order. The section window is rebuilt only when the
// covers are final.
void TConcdesPanelPage::SetDiameter(int index) {
  rc::DesignContext& c = zelbet_.Run().State().Context;
  c.Options.BarDiameterIndex = static_cast<std::uint8_t>(std::clamp(index, 0, 14));
  const double phi = Diameter();
  const double least = MinimumCover(phi);
  // The record's Cover is a distance to the bar axis, whereas the edges and DefaultCover hold the
  // cover itself. AxisDistance converts between them and needs the diameter.
  zelbet_.Record().Cover = AxisDistance(std::max(least, c.Options.DefaultCover), phi);
  // Covers are raised to the minimum and not lowered: with a least cover of 0.020, edges of 0.015
  // and 0.030 become 0.020 and 0.030.
  for (auto& edge : c.Outline.OutlineEdgesList)
    if (edge->Cover < least) edge->Cover = least;
  rc::ClearRequiredResults(c, zelbet_.SectionState());
  zelbet_.SectionWindow()->RebuildSection(zelbet_.CursorX());
  if (zelbet_.SectionWindow()->EdgeZoom) zelbet_.SectionWindow()->ZoomToCurrentEdge();
  zelbet_.SectionWindow()->Invalidate();
  Show(0);
}

void TConcdesPanelPage::SetCover(double typed) {
  rc::DesignContext& c = zelbet_.Run().State().Context;
  auto& edges = c.Outline.OutlineEdgesList;
  const int current = c.Outline.CurrentEdge;
  // Without a valid current edge there is nothing to compare with or write to, so the entry is
  // dropped.
  if (current < 0 || current >= static_cast<int>(edges.size())) return;
  const double phi = Diameter();
  const double cover = CoverEntry(typed, phi);
  zelbet_.Record().Cover = AxisDistance(cover, phi);
  // Read before the edges are overwritten; afterwards the old value could no longer be told from
  // the new one.
  const double previous = edges[static_cast<std::size_t>(current)]->Cover;
  // A round section, an entry of zero and the all-edges option each spread the cover over the
  // whole outline. Otherwise only the current edge takes it.
  const bool all = round_ || typed == 0 || zelbet_.MainReinforcement().AllEdgesCover;
  if (all) {
    for (auto& edge : edges) edge->Cover = cover;
  } else {
    edges[static_cast<std::size_t>(current)]->Cover = cover;
  }
  // An entry that ends in the same cover as before needs no rebuild. The page is still shown
  // again, so the field displays the cover in use instead of what was typed.
  if (cover != previous) {
    c.Options.DefaultCover = cover;
    zelbet_.SectionWindow()->RebuildSection(zelbet_.CursorX());
    if (c.SectionBars.Empty()) rc::ComputeSlenderness(zelbet_.Member());
    if (zelbet_.SectionWindow()->EdgeZoom) zelbet_.SectionWindow()->ZoomToCurrentEdge();
    zelbet_.SendRefresh(kNoEnvelopeRun);
    return;
  }
  Show(0);
}

// Copies the current edge's cover to the others while the option is on. The check mark can only
// turn the option on here, because the old flag is kept by the "or"; turning it off is left to the
// command for item 170.
void TConcdesPanelPage::ApplyAllEdges() {
  rc::DesignContext& c = zelbet_.Run().State().Context;
  zelbet_.MainReinforcement().AllEdgesCover = IsItemChecked(170) != 0 || zelbet_.MainReinforcement().AllEdgesCover;
  if (!zelbet_.MainReinforcement().AllEdgesCover) return;
  auto& edges = c.Outline.OutlineEdgesList;
  const int current = c.Outline.CurrentEdge;
  if (current < 0 || current >= static_cast<int>(edges.size())) return;
  const double cover = edges[static_cast<std::size_t>(current)]->Cover;
  // Rebuilding the section is worth it only if an edge really differed. Covers 0.02, 0.03 and 0.02
  // with the second edge current all become 0.03 and count as changed.
  bool changed = false;
  for (auto& edge : edges) {
    if (edge->Cover != cover) {
      edge->Cover = cover;
      changed = true;
    }
  }
  if (!changed) return;
  zelbet_.SectionWindow()->RebuildSection(zelbet_.CursorX());
  if (c.SectionBars.Empty()) rc::ComputeSlenderness(zelbet_.Member());
  if (zelbet_.SectionWindow()->EdgeZoom) zelbet_.SectionWindow()->ZoomToCurrentEdge();
  zelbet_.SectionWindow()->Invalidate();
}

void TConcdesPanelPage::MainReinforcementCommand(int id, int notifyCode) {
  rc::DesignContext& c = zelbet_.Run().State().Context;
  rc::DesignOptionsRec& o = c.Options;
  // Every design run from this panel uses this helper. The old status is cleared first, because a
  // status already set would hide the new run's message. Each override cursor needs its own
  // restore, as Qt keeps them on a stack.
  const auto design = [&] {
    zelbet_.StatusTextId = 0;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    zelbet_.DesignAtCursor();
    zelbet_.UpdateLoadButton();
    QApplication::restoreOverrideCursor();
  };
  switch (id) {
    case 210:
      if (notifyCode == fk::kBnClicked) design();
      return;
    case 230: {
      if (notifyCode != fk::kBnClicked) return;
      QApplication::setOverrideCursor(Qt::WaitCursor);
      // The previous answer is removed first. The text prepared next is the failure message, which
      // is replaced only if the check succeeds.
      SetItemText(403, "");
      std::string text = fk::LoadResText(kTextNoSolutionPanel);
      const fs::TPrzekroj* section = SectionAtCursor(zelbet_);
      rc::SectionStateRec& s = zelbet_.SectionState();
      if (section != nullptr &&
          rc::CheckActualReinforcement(zelbet_.Member(), *section, s, c.Outline.OutlineVertices,
                                   c.Outline.OutlineEdgesList, c.SectionBars)) {
        text = CapacityCheckText(s);
        // The whole view is built just for texts 501 and 502. Reading them with at() throws if the
        // main-reinforcement view stops supplying either one.
        const PanelView v = ViewOf(0);
        SetItemText(501, v.Texts.at(501));
        SetItemText(502, v.Texts.at(502));
        zelbet_.SectionWindow()->Invalidate();
      }
      QApplication::restoreOverrideCursor();
      SetItemText(403, text);
      ApplyPanelStyles();
      return;
    }
    case 200:
      if (notifyCode == fk::kCbnSelChange && ItemSelection(200) >= 0) SetDiameter(ItemSelection(200));
      return;
    case 160:
      if (notifyCode == fk::kEnKillFocus) SetCover(Typed(160, 10));
      return;
    case 170:
      // The flag has to be written directly before the call, since ApplyAllEdges alone could not
      // switch it off.
      zelbet_.MainReinforcement().AllEdgesCover = IsItemChecked(170) != 0;
      ApplyAllEdges();
      return;
    case 220:
    case 221:
      if (notifyCode != fk::kBnClicked) return;
      if (id == 220) o.SymmetricBars = IsItemChecked(220) != 0 ? 1 : 0;
      else o.UseExistingBars = IsItemChecked(221) != 0 ? 1 : 0;
      // Both options change what the design has to find, so the required results and their
      // envelope go before the new run.
      rc::ClearRequiredResults(c, zelbet_.SectionState());
      rc::ClearRequiredEnvelope(c);
      // Symmetric bars win over existing ones: with both checked, UseExistingBars falls back to 0
      // before the design starts.
      if (o.SymmetricBars != 0 || zelbet_.Record().BarGroups.empty()) o.UseExistingBars = 0;
      design();
      return;
    case 103:
    case 104:
    case 105:
      // A button that has just lost its mark is ignored, so one change of choice causes one design
      // run. Ids 103, 104 and 105 become kinds 0, 1 and 2.
      if (notifyCode != fk::kBnClicked || IsItemChecked(id) == 0) return;
      zelbet_.MainReinforcement().EnvelopeKind = id - 103;
      design();
      return;
    case 100:
      if (notifyCode == fk::kBnClicked) zelbet_.OpenBarLayoutDialog();
      return;
    default:
      return;
  }
}

// Ids 250 to 252 choose the method; 240 to 244 belong to the bending plane's fields and 245 to 249
// to the other plane's. Methods 0 and 1 take the first plane's data from framecalc, while method 2
// computes both planes from the restraints in the record.
void TConcdesPanelPage::BucklingCommand(int id, int notifyCode) {
  rc::ZelbetRecord& r = zelbet_.Record();
  const framecalc::model::TPretRec& bar = zelbet_.Run().Task().Bar(1);
  if (id >= 250 && id <= 252) {
    // A click on the method already chosen runs it again: framecalc's answer
    // follows the frame as it is now.
    if (notifyCode != fk::kBnClicked || IsItemChecked(id) == 0) return;
    // The coefficient function treats a method other than 1 as the code's formulas, so 0 is passed
    // here although 2 is what gets stored.
    if (id == 252) {
      r.BucklingCoefOut = BucklingCoefficient(bar, 0, r.RestraintAOut, r.SwayFactorOut, r.RestraintBOut);
      r.BucklingCoefIn = BucklingCoefficient(bar, 0, r.RestraintAIn, r.SwayFactorIn, r.RestraintBIn);
      r.BucklingMethod = 2;
      zelbet_.Run().NotifyDesignChanged(static_cast<std::uintptr_t>(zelbet_.winId()));
      zelbet_.SendRefresh(kNoEnvelopeRun);
      return;
    }
    const auto item = id == 250 ? designprotocol::kItemBucklingLengthsCode : designprotocol::kItemBucklingLengths;
    const auto data = zelbet_.Run().Request(item);
    // An answer shorter than four doubles counts as none, so the copy below cannot read past its
    // end. Showing the page again moves the mark back to the method still stored.
    if (!data || data->size() < 4 * sizeof(double)) {
      // Without an answer the method stays as it was.
      Show(0);
      return;
    }
    // The answer is a block of bytes, so it is copied into doubles instead of being read through a
    // cast pointer. Its order is coefficient, restraint at A, restraint at B, sway factor.
    double v[4];
    std::memcpy(v, data->data(), sizeof v);
    // Stored before the out-of-plane coefficient is computed, because that call reads the method
    // from the record. Id 250 gives 0 and 251 gives 1.
    r.BucklingMethod = static_cast<std::uint8_t>(id - 250);
    r.BucklingCoefIn = v[0];
    r.RestraintAIn = v[1];
    r.RestraintBIn = v[2];
    r.SwayFactorIn = v[3];
    r.BucklingCoefOut = BucklingCoefficient(bar, r.BucklingMethod, r.RestraintAOut, r.SwayFactorOut, r.RestraintBOut);
    AfterEdit(true, true);
    return;
  }
  if (notifyCode != fk::kEnKillFocus) return;
  const bool out = id >= 245;
  if (id == 244 || id == 249) {
    double& stored = out ? r.ColumnLengthOut : r.ColumnLengthIn;
    // ColumnLengthEntry gets the record's field by reference and reports whether it changed; if
    // not, the results stay.
    if (!ColumnLengthEntry(stored, Typed(id, 20), zelbet_.Run().State().Context.Member.Length)) return;
    AfterEdit(true, true);
    return;
  }
  // Id 247 is out of plane with slot 2, the sway factor. Ids 243 and 248 give slot 3 and are
  // turned away with everything else outside 0 to 2.
  const int slot = out ? id - 245 : id - 240;
  if (slot < 0 || slot > 2) return;
  // The entry is tried on a copy, so a refused one leaves the record untouched and restraints and
  // coefficient change together.
  PlaneRestraints p = out ? PlaneRestraints{r.RestraintAOut, r.RestraintBOut, r.SwayFactorOut}
                          : PlaneRestraints{r.RestraintAIn, r.RestraintBIn, r.SwayFactorIn};
  const RestraintKind kind = slot == 0 ? RestraintKind::EndA : slot == 1 ? RestraintKind::EndB : RestraintKind::Sway;
  if (!RestraintEntry(p, kind, Typed(id, 20), out && kind == RestraintKind::Sway && r.BucklingMethod == 0)) return;
  // The arguments run A, sway, B, which is not the A, B, sway order of PlaneRestraints above.
  const double coef = BucklingCoefficient(bar, r.BucklingMethod, p.A, p.V, p.B);
  if (out) {
    r.RestraintAOut = p.A;
    r.RestraintBOut = p.B;
    r.SwayFactorOut = p.V;
    r.BucklingCoefOut = coef;
  } else {
    r.RestraintAIn = p.A;
    r.RestraintBIn = p.B;
    r.SwayFactorIn = p.V;
    r.BucklingCoefIn = coef;
  }
  // Plane-2 edits clear the envelopes too.
  AfterEdit(true, out);
}

void TConcdesPanelPage::SlendernessCommand(int id, int notifyCode) {
  if (notifyCode != fk::kEnKillFocus) return;
  rc::ZelbetRecord& r = zelbet_.Record();
  const double length = zelbet_.Run().State().Context.Member.Length;
  switch (id) {
    case 211: {
      // The entry rule is applied before the comparison, so a figure that comes down to the same
      // storey count is no edit.
      const std::uint8_t n = StoreysEntry(Typed(211, 10));
      if (n == r.StoreyCount) return;
      r.StoreyCount = n;
      AfterEdit(true, true);
      return;
    }
    case 212:
    case 213:
    case 231:
    case 232: {
      double& field = id == 212 ? r.AddEccentricityY : id == 213 ? r.AddEccentricityX
                      : id == 231 ? r.LongTermRatio : r.CreepCoefficient;
      const double typed = std::fabs(Typed(id, 100));
      // Compared as typed, before the entry rules. A figure that a rule alters therefore still
      // counts as an edit, and the refresh brings the stored value back into the field.
      if (fk::FloatSign(typed - field) == 0) return;
      field = id == 213 ? EccentricityXEntry(typed, length) : id == 231 ? LongTermEntry(typed)
              : id == 232 ? CreepEntry(typed) : typed;
      // eax keeps the required envelope, φ both envelopes.
      if (id == 213) {
        AfterEdit(true, false);
        rc::ClearCapacityEnvelope(zelbet_.Run().State().Context);
      } else {
        AfterEdit(true, id != 232);
      }
      return;
    }
    default:
      return;
  }
}

// The first message that is not zero wins: the one already standing, then the pending one, then
// the panel's own. With 0, 0 and 512 it shows 512. The winner is stored, so it stays until a
// command sets StatusTextId to 0.
void TConcdesPanelPage::ShowStatus(int pending, std::uint16_t own) {
  if (zelbet_.StatusTextId == 0) zelbet_.StatusTextId = static_cast<std::uint16_t>(pending);
  if (zelbet_.StatusTextId == 0) zelbet_.StatusTextId = own;
  zelbet_.SetItemText(kItemStatus, zelbet_.StatusTextId != 0 ? fk::LoadResText(zelbet_.StatusTextId) : std::string());
  ApplyPanelStyles();
}

void TConcdesPanelPage::ShowShear() {
  rc::MemberContext& member = zelbet_.Member();
  rc::ZelbetRecord& r = zelbet_.Record();
  ShearCheck& check = zelbet_.ShearLists();
  const double length = member.Design.Member.Length;
  // The length is tested first so that the division cannot be by zero. Depths of 0.40 and 0.60
  // over 5 m give a slope of 0.04, so the member varies; equal depths give 0.
  const bool varying = length > 0 && fk::FloatSign((SectionDepthAt(member, length).H - SectionDepthAt(member, 0).H) / length) != 0;
  // With parallel edges there is no inclined one to choose. The record is corrected before the
  // lists are built from it.
  if (!varying) r.InclinedEdgeTop = 0;
  EnsureShearLists();
  // The check mark shows the opposite of DirectSupport, and ShearCommand turns it round again when
  // it stores it.
  CheckItem(210, r.DirectSupport == 0 ? 1 : 0);
  CheckItem(220, r.SimplifiedLeverArm != 0 ? 1 : 0);
  for (const int id : {100, 201, 202}) ShowItem(id, varying);
  if (varying) CheckItem(r.InclinedEdgeTop != 0 ? 201 : 202, 1);
  // Null if there are no segments or none at the cursor. The view, the rows and the message below
  // all have to cope with that.
  const TOdcinekSc* segment = check.Segments ? ShearSegmentAt(*check.Segments, zelbet_.CursorX(), zelbet_.CursorSide()) : nullptr;
  if (segment != nullptr) ShowGoverningGroups(ShownLoadGroups(segment->Governing.Groups, segment->Governing.MinFactorGroups));
  Apply(ShearView(segment, zelbet_.Member().DisplayDecimals));
  for (int id = 311; id <= 339; ++id) ShowItem(id, ShearRowsShown(segment));
  // A message the computation left pending comes first.
  ShowStatus(check.StatusTextId, segment != nullptr ? ShearMessage(*segment) : 0);
}

// Names the governing groups on the load button, but only while an envelope is in use and its
// combinations were read. The button is updated first so that the caption set after it is the one
// that stays.
void TConcdesPanelPage::ShowGoverningGroups(const rc::LoadSetPair& groups) {
  const rc::DesignContext& c = zelbet_.Run().State().Context;
  if (c.Options.EnvelopeMode == 0 || !c.CombinationFileRead) return;
  zelbet_.UpdateLoadButton();
  zelbet_.SetItemText(kItemLoadGroups, LoadButtonCaption(groups));
}

// The namespace is needed because the member function's name hides the free one. The flag tells
// the builder that the tension panel is asking.
void TConcdesPanelPage::EnsureShearLists() {
  concdes::EnsureShearLists(zelbet_.Member(), zelbet_.ShearLists(), index_ == kTensionPanel, &zelbet_.Run(), AskYesNo);
}

void TConcdesPanelPage::EnsureServiceLists() { concdes::EnsureServiceLists(zelbet_.Member(), zelbet_.ServiceLists()); }

void TConcdesPanelPage::ShowTension() {
  rc::MemberContext& member = zelbet_.Member();
  ShearCheck& check = zelbet_.ShearLists();
  EnsureShearLists();
  const double x = zelbet_.CursorX();
  const int side = zelbet_.CursorSide();
  TensionInput in;
  in.Segment = check.Segments ? ShearSegmentAt(*check.Segments, x, side) : nullptr;
  in.Digits = member.DisplayDecimals;
  if (in.Segment != nullptr) {
    // The force at the cursor is computed before the section is looked up, so that the lookup
    // finds its values filled in.
    ComputeTensileForceAt(member, check, side, x);
    if (const TPrzekSc* section = FindShearSection(member, check, side, x)) {
      in.FsTop = section->FsTop;
      in.FsBottom = section->FsBottom;
      // The larger force decides whose groups are named: 80 at the top and 120 at the bottom names
      // the bottom's. Equal forces also give the bottom.
      ShowGoverningGroups(LoadSetOfGroupBytes(section->FsTop > section->FsBottom ? section->GroupsFsTop : section->GroupsFsBottom));
    }
    // A steel outside the library gives a strength of 0, and the panel is still shown.
    try {
      in.Fyd = rc::MainSteelFyd(zelbet_.Record(), zelbet_.Run().State().Context);
    } catch (const std::out_of_range&) {
      in.Fyd = 0;
    }
  }
  Apply(TensionView(in, zelbet_.SectionState()));
  ShowStatus(check.StatusTextId, 0);
}

void TConcdesPanelPage::ShowCracks() {
  rc::MemberContext& member = zelbet_.Member();
  rc::ZelbetRecord& r = zelbet_.Record();
  ServiceCheck& service = zelbet_.ServiceLists();
  rc::DesignContext& c = zelbet_.Run().State().Context;
  // The shear lists come before the service lists and the crack computation at the cursor.
  EnsureShearLists();
  // The stations the search and the member view read.
  EnsureServiceLists();
  if (!crackStation_) crackStation_ = std::make_unique<TPrzekRs>(-1, 0);
  const double x = zelbet_.CursorX();
  const int side = zelbet_.CursorSide();
  // One station is reused and moved to the cursor on each display, so the stored stations are left
  // as they are.
  crackStation_->X = x;
  crackStation_->Kind = side;
  const bool computed = ComputeCracks(*crackStation_, member, service);
  // The crack computation works on the state; the forces at the cursor come back.
  if (const fs::TPrzekroj* section = SectionAtCursor(zelbet_))
    rc::SectionForcesAt(member, side, *section, x, c.SectionBars, zelbet_.SectionState());
  CrackInput in;
  // A null station tells the view that no crack result exists here; the station object itself
  // would still hold old or partial values.
  in.Station = computed ? crackStation_.get() : nullptr;
  in.LimitIndex = r.CrackLimitIndex;
  in.StirrupsOn = r.StirrupsOn != 0;
  in.Beta = r.CrackBeta;
  in.A1 = r.Cover;
  in.Creep = r.CreepCoefficient;
  in.Digits = member.DisplayDecimals;
  Apply(CrackView(in));
  ShowStatus(service.StatusTextId, 0);
}

void TConcdesPanelPage::CrackCommand(int id, int notifyCode) {
  rc::ZelbetRecord& r = zelbet_.Record();
  // Rounds to the six-byte real the record keeps, so that a later comparison meets the same
  // number. A value outside that format's range is kept unrounded.
  const auto stored = [](double v) {
    return platform::Real48InRange(v) ? platform::Real48ToDouble(platform::DoubleToReal48(v)) : v;
  };
  switch (id) {
    case 210:
      if (notifyCode != fk::kCbnSelChange || ItemSelection(210) < 0) return;
      // The limit is only what the result is shown against, so the stations stay, unlike after the
      // edits below.
      r.CrackLimitIndex = static_cast<std::uint8_t>(ItemSelection(210));
      ShowCracks();
      break;
    case 220:
    case 222:
    case 230: {
      if (notifyCode != fk::kEnKillFocus) return;
      const double typed = Typed(id, 100);
      double& field = id == 220 ? r.CrackBeta : id == 222 ? r.Cover : r.CreepCoefficient;
      // The cover is typed in millimetres and kept in metres: 35 becomes 0.035. The creep
      // coefficient loses its sign and is capped at 5.4.
      const double v = id == 220 ? CrackBetaEntry(typed) : id == 222 ? typed / 1000 : std::min(std::fabs(typed), 5.4);
      // φ is compared as typed: an entry above the cap over a capped value is
      // still stored and shown again, so the field never shows what is not used.
      const double entry = id == 230 ? std::fabs(typed) : v;
      if (std::fabs(entry - field) <= 1e-5) return;
      field = stored(v);
      // Dropping the stations makes the next display build them from the new value.
      zelbet_.ServiceLists().Stations.reset();
      zelbet_.StatusTextId = 0;
      ShowCracks();
      break;
    }
    default:
      return;
  }
  zelbet_.Run().NotifyDesignChanged(static_cast<std::uintptr_t>(zelbet_.winId()));
}

// Displaying this panel can also write to the record: it switches stirrups on where they are
// needed, creates default zones and fits zones to the member. The order is sections, zones, then
// segments, since each step uses the one before.
void TConcdesPanelPage::ShowStirrups() {
  rc::MemberContext& member = zelbet_.Member();
  rc::ZelbetRecord& r = zelbet_.Record();
  ShearCheck& check = zelbet_.ShearLists();
  const double length = member.Design.Member.Length;
  // Only missing sections are built, and the shear along the member has to be computed before the
  // need for stirrups can be judged.
  if (!check.Sections) {
    BuildShearSections(member, check);
    ComputeShearAlongMember(member, check);
  }
  // A bar whose shear exceeds VRd1 somewhere has stirrups, and keeps them.
  const bool needed = check.Sections && ShearReinforcementNeeded(member, check);
  if (needed) r.StirrupsOn = 1;
  const bool madeZones = !r.StirrupZones;
  if (madeZones) static_cast<void>(CreateDefaultZones(member, check));
  // The count is taken before the fit so that a removed zone can be noticed: 3 zones before and 2
  // after means segments may point at one that is gone.
  const std::size_t zones = r.StirrupZones ? r.StirrupZones->size() : 0;
  AdjustZonesToMember(member, check);
  // Segments point at their zones: new zones, or one the fit removed, build them anew.
  if (check.Segments && (madeZones || zones != (r.StirrupZones ? r.StirrupZones->size() : 0))) FreeShearLists(check);
  EnsureShearLists();
  CheckItem(200, r.StirrupsOn);
  // Where stirrups are needed the box is checked and locked, so the user cannot switch them off.
  EnableItem(200, !needed);
  for (const int id : {201, 202, 230}) EnableItem(id, r.StirrupsOn != 0);
  CheckItem(203, r.CoverGiven);
  EnableItem(204, r.CoverGiven != 0);
  const double x = zelbet_.CursorX();
  const int side = zelbet_.CursorSide();
  StirrupInput in;
  in.Length = length;
  in.Digits = member.DisplayDecimals;
  // Stays null with stirrups off or no zone at the cursor; the capacities and zone values are then
  // left out.
  rc::TStrefa* zone = nullptr;
  if (r.StirrupZones && r.StirrupsOn != 0) {
    const int i = ZoneIndexAt(*r.StirrupZones, x, length);
    if (i >= 0) zone = (*r.StirrupZones)[static_cast<std::size_t>(i)].get();
  }
  in.Zone = zone;
  // The index is -1 without sections, and a station is needed for both the forces and the button
  // caption.
  const int station = check.Sections ? FindShearSectionIndex(member, check, side, x) : -1;
  if (zone != nullptr && station >= 0) {
    const TPrzekSc& s = *(*check.Sections)[static_cast<std::size_t>(station)];
    const ZoneLimits& limits = check.LimitsOf(*zone);
    const ShearMaterials m = ShearMaterialsFor(member, check.ShearKFactor);
    in.VSd = s.V;
    in.VRd1 = StationVRd1(member, check, station, limits.A1);
    // The concrete's capacity is adjusted for the axial force at this station before it is shown
    // beside the acting shear.
    in.VRd2 = ApplyAxialCompressionFactor(m, ShearCapacityVRd2(zone->Kind, m, rc::TStrefa::kDefaultStrutAngle, s.Z, s.Bw), s.N, s.Ac);
  }
  // The load button names the groups of the larger extreme shear at the cursor.
  if (station >= 0) {
    const TPrzekSc& s = *(*check.Sections)[static_cast<std::size_t>(station)];
    const ShearForceRecord& high = s.Extremes[kSetMaxV];
    const ShearForceRecord& low = s.Extremes[kSetMinV];
    // Compared by size, not sign: extremes of 40 and -65 make the second one govern. On a tie the
    // low one is taken.
    const ShearForceRecord& governing = std::fabs(high.V) > std::fabs(low.V) ? high : low;
    ShowGoverningGroups(ShownLoadGroups(governing.Groups, governing.MinFactorGroups));
  }
  // A cover the user gave comes from the record; otherwise the field shows the one derived for the
  // zone. Both are kept in metres and shown in millimetres.
  if (r.CoverGiven != 0) SetItemText(204, fk::FloatToText(3, 0, r.Cover * 1000));
  else if (zone != nullptr) SetItemText(204, fk::FloatToText(3, 0, check.LimitsOf(*zone).A1 * 1000));
  Apply(StirrupView(in));
  // A pending message from the shear check goes before the detailing texts, which are tried only
  // if no status is set.
  if (zelbet_.StatusTextId == 0) zelbet_.StatusTextId = static_cast<std::uint16_t>(check.StatusTextId);
  // The detailing texts only while the option leaves the rules to the user.
  if (!fk::Parametry2D().UwzgledniajWarunkiKonstrukcyjneStrzemion.Checked() && !check.SlabMark &&
      zelbet_.StatusTextId == 0 && zone != nullptr) {
    const ZoneLimits& l = check.LimitsOf(*zone);
    zelbet_.StatusTextId = StirrupDetailingMessage(zone->Legs, l.NMinBeam, l.NMinCol, zone->Spacing, l.SMaxBeam, l.SMaxCol);
  }
  zelbet_.SetItemText(kItemStatus, zelbet_.StatusTextId != 0 ? fk::LoadResText(zelbet_.StatusTextId) : std::string());
  ApplyPanelStyles();
}

// Stores one edit of the stirrups, then falls out of the switch to the common ending, where the
// lists are freed and the page is shown again. A return inside a case means that nothing changed.
void TConcdesPanelPage::StirrupCommand(int id, int notifyCode) {
  rc::MemberContext& member = zelbet_.Member();
  rc::ZelbetRecord& r = zelbet_.Record();
  rc::DesignContext& c = zelbet_.Run().State().Context;
  const double length = member.Design.Member.Length;
  // With stirrups off there is no zone to edit, so the zone entries are ignored even if the record
  // still has zones.
  const int zoneIndex =
      r.StirrupZones && r.StirrupsOn != 0 ? ZoneIndexAt(*r.StirrupZones, zelbet_.CursorX(), length) : -1;
  rc::TStrefa* zone = zoneIndex >= 0 ? (*r.StirrupZones)[static_cast<std::size_t>(zoneIndex)].get() : nullptr;
  const bool click = notifyCode == fk::kBnClicked;
  const bool edit = notifyCode == fk::kEnKillFocus;
  switch (id) {
    case 200:
      if (!click) return;
      r.StirrupsOn = IsItemChecked(200) != 0 ? 1 : 0;
      break;
    case 203:
      if (!click) return;
      r.CoverGiven = IsItemChecked(203) != 0 ? 1 : 0;
      break;
    case 201:
    case 202:
      if (notifyCode != fk::kCbnSelChange || ItemSelection(id) < 0) return;
      (id == 201 ? r.StirrupSteelIndex : r.StirrupDiameterIndex) = static_cast<std::uint8_t>(ItemSelection(id));
      break;
    case 204: {
      if (!edit) return;
      // Typed in millimetres, kept in metres: 30 becomes 0.03.
      const double typed = Typed(204, 100) / 1000;
      // Compared as typed and as the record would keep it, so that the shown
      // value left as it stands is no change.
      const double a = platform::Real48InRange(typed) ? platform::Real48ToDouble(platform::DoubleToReal48(typed)) : typed;
      if (typed == r.Cover || a == r.Cover) return;
      r.Cover = a;
      break;
    }
    case 205:
    case 206:
    case 210:
    case 211:
    case 220:
    case 221: {
      if (!edit || zone == nullptr) return;
      const double v = Typed(id, 100);
      // Leaving a field unchanged ends here, which spares the check lists from being freed for
      // nothing.
      if (ZoneEntryUnchanged(*zone, id, v, length)) return;
      // A refused entry refreshes too, so that the stored value comes back.
      if (id == 205) static_cast<void>(ZoneLegsEntry(*zone, v));
      else if (id == 206) static_cast<void>(ZoneAngleEntry(*zone, v));
      else if (id == 210) static_cast<void>(ZoneStartEntry(*r.StirrupZones, zoneIndex, v, length));
      else if (id == 211) static_cast<void>(ZoneEndEntry(*r.StirrupZones, zoneIndex, v, length));
      else if (id == 220) static_cast<void>(ZoneSpacingEntry(*zone, v));
      else static_cast<void>(ZoneSpacingSoEntry(*zone, v));
      break;
    }
    case 230:
      if (!click) return;
      // Only removes the zones. The display that follows finds none and creates the default ones.
      r.StirrupZones.reset();
      break;
    case 231:
      if (!click || zone == nullptr) return;
      // A split that is not possible at the cursor leaves the zones and the lists alone.
      if (!SplitZone(*r.StirrupZones, zoneIndex, zelbet_.CursorX(), length)) return;
      break;
    default:
      return;
  }
  // The shear and deflection lists follow the new stirrups.
  if (c.FreeMemberCheckLists) c.FreeMemberCheckLists();
  zelbet_.StatusTextId = 0;
  // Stirrups on or off and a given cover concern more than this panel, so the whole dialog is
  // refreshed. For the other edits showing this page is enough.
  if (id == 200 || id == 203) zelbet_.SendRefresh(kNoEnvelopeRun);
  else ShowStirrups();
  if (zelbet_.MemberView() != nullptr) {
    zelbet_.MemberView()->Invalidate();
    // After the zone buttons the user goes on in the member view.
    if (id == 230 || id == 231) zelbet_.MemberView()->setFocus();
  }
  zelbet_.Run().NotifyDesignChanged(static_cast<std::uintptr_t>(zelbet_.winId()));
}

void TConcdesPanelPage::ShearCommand(int id, int notifyCode) {
  if (notifyCode != fk::kBnClicked) return;
  rc::ZelbetRecord& r = zelbet_.Record();
  switch (id) {
    case 201:
    case 202:
      // Items 201 and 202 are a pair, and only the one that now has the mark is stored.
      if (IsItemChecked(id) == 0) return;
      r.InclinedEdgeTop = id == 201 ? 1 : 0;
      break;
    case 210:
      r.DirectSupport = IsItemChecked(210) != 0 ? 0 : 1;
      break;
    case 220:
      r.SimplifiedLeverArm = IsItemChecked(220) != 0 ? 1 : 0;
      break;
    default:
      return;
  }
  rc::DesignContext& c = zelbet_.Run().State().Context;
  // The segments were computed with the old setting. Freeing them makes ShowShear, called just
  // below, build them anew.
  if (c.FreeMemberCheckLists) c.FreeMemberCheckLists();
  zelbet_.StatusTextId = 0;
  ShowShear();
  zelbet_.Run().NotifyDesignChanged(static_cast<std::uintptr_t>(zelbet_.winId()));
}

void TConcdesPanelPage::ShowDeflection() {
  rc::MemberContext& member = zelbet_.Member();
  rc::ZelbetRecord& r = zelbet_.Record();
  ServiceCheck& check = zelbet_.ServiceLists();
  rc::SectionStateRec& s = zelbet_.SectionState();
  const double length = member.Design.Member.Length;
  EnsureServiceLists();
  // The chord through the deflections at the two ends, worked out afresh.
  s.ChordStart = s.ChordEnd = 0;
  // Both ends are computed while the chord in the state is zero and stored only afterwards. Stored
  // in between, the second call would already run with a chord start in the state.
  const double start = DeflectionAt(member, check, 0);
  const double end = DeflectionAt(member, check, length);
  s.ChordStart = start;
  s.ChordEnd = end;
  const double x = zelbet_.CursorX();
  DeflectionInput in;
  // Shown without sign and in millimetres: -0.0123 m reads 12.3.
  in.A = std::fabs(DeflectionAt(member, check, x)) * 1000;
  in.LimitIndex = r.DeflectionLimitIndex;
  in.Length = length;
  in.LongTerm = r.LongTermOnly != 0;
  // True short of support edge A or beyond support edge B. With a length of 6 and edges of 0.15,
  // both 0.1 and 5.9 are over a support, while 0.15 itself is not.
  in.OverSupport = fk::FloatSign(r.SupportEdgeA - x) > 0 || fk::FloatSign(x - (length - r.SupportEdgeB)) > 0;
  in.Creep = r.CreepCoefficient;
  Apply(DeflectionView(in));
  ShowItem(102, in.LongTerm);
  ShowStatus(check.StatusTextId, 0);
}

void TConcdesPanelPage::DeflectionCommand(int id, int notifyCode) {
  rc::ZelbetRecord& r = zelbet_.Record();
  ServiceCheck& check = zelbet_.ServiceLists();
  // Cleared for the limit alone, because a different limit leaves the computed deflections valid.
  bool discard = true;
  switch (id) {
    case 201:
    case 202:
      if (notifyCode != fk::kBnClicked || IsItemChecked(id) == 0) return;
      r.LongTermOnly = id == 201 ? 1 : 0;
      break;
    case 210:
      if (notifyCode != fk::kBnClicked) return;
      r.DeflectionFromChord = IsItemChecked(210) != 0 ? 1 : 0;
      break;
    case 215:
      if (notifyCode != fk::kCbnSelChange || ItemSelection(215) < 0) return;
      r.DeflectionLimitIndex = static_cast<std::uint8_t>(ItemSelection(215));
      discard = false;
      break;
    case 230: {
      if (notifyCode != fk::kEnKillFocus) return;
      const double entry = std::fabs(Typed(230, 100));
      // Compared before the cap: typing 7 over a stored 5.4 counts as an edit, so the field goes
      // back to showing 5.4.
      if (std::fabs(entry - r.CreepCoefficient) <= 1e-5) return;
      const double v = std::min(entry, 5.4);
      r.CreepCoefficient = platform::Real48InRange(v) ? platform::Real48ToDouble(platform::DoubleToReal48(v)) : v;
      break;
    }
    default:
      return;
  }
  if (discard) check.Stations.reset();
  zelbet_.StatusTextId = 0;
  ShowDeflection();
  zelbet_.Run().NotifyDesignChanged(static_cast<std::uintptr_t>(zelbet_.winId()));
}

void TConcdesPanelPage::DrawingCommand(int id, int notifyCode) {
  const rc::DrawingPanelEdit edit = rc::DrawingPanelCommand(*this, id, notifyCode, zelbet_.Record(),
                                                              zelbet_.Run().State().Context.SectionPositions);
  if (edit == rc::DrawingPanelEdit::None) return;
  // The other drawing edits only need the page shown again; a changed offset is also reported as a
  // change of the design.
  if (edit == rc::DrawingPanelEdit::OffsetChanged)
    zelbet_.Run().NotifyDesignChanged(static_cast<std::uintptr_t>(zelbet_.winId()));
  Show(0);
}

void TConcdesPanelPage::CapacityCommand(int id, int notifyCode) {
  if (id != 100 || notifyCode != fk::kBnClicked) return;
  zelbet_.StatusTextId = 0;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  zelbet_.CheckCapacityAtCursor();
  // A negative Lambda after the check means that no solution was found, and item 401 then shows
  // that message in place of a value.
  if (zelbet_.SectionState().Lambda < 0) SetItemText(401, fk::LoadResText(kTextNoSolutionPanel));
  ApplyPanelStyles();
  zelbet_.UpdateLoadButton();
  QApplication::restoreOverrideCursor();
}

}  // namespace concdes
