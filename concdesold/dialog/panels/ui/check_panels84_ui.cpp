/*
 * Shows the capacity, stirrup, oblique section, crack and deflection checks of a reinforced
 * concrete member, and writes the dialog's report blocks. Input reaches a panel's ItemCommand,
 * which stores it in the shared ZelbetRecord and has the panel refreshed; RefreshPage then reruns
 * the member's check if asked to, takes the results at the cursor and puts them in the controls as
 * texts. The panels share the record, the design context and the section state, so a value set in
 * one can show in another. The oblique and crack reports use what the last refresh left in their
 * panel, so a refresh must come first.
 */
#include "concdesold/dialog/panels/ui/check_panels84_ui.h"

#include <QApplication>
#include <QPainter>
#include <QPointer>
#include <QStyledItemDelegate>
#include <algorithm>
#include <cmath>

#include "concdesold/checks/deflection84.h"
#include "concdesold/checks/limit_forces84.h"
#include "concdesold/checks/member_data.h"
#include "concdesold/checks/oblique_section84.h"
#include "concdesold/checks/stirrup_zones84.h"
#include "concdesold/checks/strengths.h"
#include "concdesold/dialog/panels/capacity84.h"
#include "concdesold/dialog/panels/cracks84.h"
#include "concdesold/dialog/panels/deflections84.h"
#include "concdesold/dialog/panels/oblique84.h"
#include "concdesold/dialog/panels/stirrups84.h"
#include "concdesold/dialog/panels/ui/panel_controls84.h"
#include "concdesold/dialog/panels/ui/sheet_panel84_ui.h"
#include "concdesold/report/capacity_shear_sections84.h"
#include "concdesold/report/crack_deflection_sections84.h"
#include "concdesold/report/report_sections84.h"
#include "framecalc/kernel/float_text.h"
#include "framecalc/kernel/message_box.h"
#include "framecalc/kernel/program.h"
#include "framecalc/kernel/resource_text.h"
#include "framecalc/kernel/ui/kit_control.h"
#include "framecalc/sections/material.h"
#include "framecalc/sections/profile.h"
#include "framecalc/sections/section.h"
#include "rcdesign/dialog/ui/section_window.h"
#include "rcdesign/model/zelbet_record.h"

namespace concdesold {

namespace fk = framecalc::kernel;
namespace fs = framecalc::sections;

namespace {

// The shape letter of the first profile of the start section. A missing section or profile gives a
// blank, which matches none of the letters TDialogWew6 accepts, so the stirrup panel then counts
// as not applicable.
char ShapeAtA(const DesignContext& c) {
  const fs::TPrzekroj* s = c.Shared.Member.StartSection;
  return s != nullptr && !s->Profiles.empty() && s->Profiles.front() != nullptr ? s->Profiles.front()->FKsztalt : ' ';
}
double Length(const DesignContext& c) { return c.Shared.Member.Length; }

// A panel that does not apply steps the dialog back once its own refresh
// is over: the dialog is still placing this panel when it refreshes it.
// A step asked for by a panel no longer shown is dropped: the report shows
// every panel in turn and then the user's own again.
void StepBackLater(TDialogWew84& panel) {
  TDialogZelbet& d = panel.Dialog();
  // The call is queued, so it runs from the event loop after the current refresh has returned.
  // Either object may be destroyed in between; its QPointer then reads null and the step is
  // dropped.
  QMetaObject::invokeMethod(
      &d, [dialog = QPointer<TDialogZelbet>(&d), asked = QPointer<TDialogWew84>(&panel)] {
        if (dialog && asked && dialog->PanelWidget() == asked.data()) dialog->ItemCommand(kItemBack, fk::kBnClicked);
      },
      Qt::QueuedConnection);
}
// Casts away the const of the dialog's current section. The result can be null when the cursor has
// no section, so test it before dereferencing, as FillPanelBlock84 does.
fs::TPrzekroj* WritableSection(TDialogZelbet& d) { return const_cast<fs::TPrzekroj*>(d.CurrentSection()); }
// Compares pointers, not dimensions: two separate sections of equal size count as different, while
// two null ends count as the same.
bool SameSectionAtEnds(const DesignContext& c) { return c.Shared.Member.StartSection == c.Shared.Member.EndSection; }
void Notify(TDialogZelbet& d) { d.Session().Link->PostToHost(reinterpret_cast<std::intptr_t>(&d), kDesignDataChanged); }
double Typed(const TDialogWew84& p, int id) { return fk::TextToFloat(p.ItemText(id)); }
// The panel shown again (recomputed when `recompute`) and framecalc told.
void Changed(TDialogWew84& panel, bool recompute) {
  // The last argument is what RefreshPage reads back through RefreshParam(): 1 reruns the check
  // for the member, 0 only renews what is shown from the results at hand. The new value must be in
  // the record before this call.
  platform::SendWindowMessage(&panel, kMsgRefresh, 0, recompute ? 1 : 0);
  Notify(panel.Dialog());
}
// A computation's error, through the dialog's message hook where one is set.
void ErrorBox(TDialogZelbet& d, std::uint16_t text) {
  // The report shows every panel in turn: their boxes would come up once
  // per block and again at every rebuild of the preview.
  if (d.ReportRunning()) return;
  // The dialog's own hook replaces the message box when it is set, so exactly one of the two shows
  // the text.
  if (d.ShowMessage) d.ShowMessage(fk::Program().ApplicationTitle, fk::LoadResText(text));
  else fk::ShowMessageBox(fk::Program().ApplicationTitle, fk::LoadResText(text), fk::kMbOk | fk::kMbIconError);
}

report::ReportContext84 ReportOf(TDialogZelbet& d) {
  return report::ReportContext84{d.Context(), {nullptr, d.Context().DisplayDecimals}, d.Session().TaskName};
}

// The combo items of the static schemes drawn as their support pictures.
class SchemeDelegate final : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  // Draws the whole item itself and never calls the base class, so the item's text does not
  // appear. Background and ink both follow the selected state, which keeps the picture visible on
  // the highlight.
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const QRect r = option.rect;
    painter->save();
    painter->fillRect(r, (option.state & QStyle::State_Selected) ? option.palette.highlight() : option.palette.base());
    const QColor ink = (option.state & QStyle::State_Selected) ? option.palette.highlightedText().color()
                                                                : option.palette.text().color();
    painter->setPen(ink);
    // The row number alone picks the picture, so the rows of the combo must stay in the order of
    // the schemes.
    const SchemePicture p = SchemePictureOf(index.row(), r.left(), r.top(), r.height(), r.width());
    for (const SchemeText& t : p.Texts)
      painter->drawText(QRect(t.x, t.y, r.height(), r.height()), Qt::AlignLeft | Qt::AlignTop, t.text);
    for (const SchemeLine& l : p.Lines) painter->drawLine(l.x1, l.y1, l.x2, l.y2);
    painter->setBrush(ink);
    for (const SchemeTriangle& t : p.Pins) {
      // Both lower corners share baseY, so a support is a triangle on a level base with its tip at
      // the apex. The brush set above fills it in the ink colour.
      const QPoint pts[3] = {{t.apexX, t.apexY}, {t.leftX, t.baseY}, {t.rightX, t.baseY}};
      painter->drawPolygon(pts, 3);
    }
    painter->restore();
  }
  // Keeps the default width and derives the height from the font. pointSize() is -1 for a font set
  // in pixels, so the lower bound of 8 covers that case as well as very small fonts.
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const QSize s = QStyledItemDelegate::sizeHint(option, index);
    return {s.width(), SchemeItemHeight(s.height(), std::max(8, option.font.pointSize()))};
  }
};

}  // namespace

// Indexes outside the cases give null, for instance 0 to 4, so the caller must test the result
// before using it.
TDialogWew84* MakeCheckPanel84(TDialogZelbet& host, int index) {
  switch (index) {
    case 5:
      return new TDialogWew5(host);
    case 6:
      return new TDialogWew6(host);
    case 7:
      return new TDialogWew7(host);
    case 8:
      return new TDialogWew8(host);
    case 9:
      return new TDialogWew9(host);
    case kDrawingPanel:
      return new TDialogWew10(host);
    default:
      return nullptr;
  }
}

// Indexes 7 and 8 fall to the default and leave the block as it was: those two panels override
// FillText with writers that need their own oblique section or crack record.
void FillPanelBlock84(TDialogZelbet& d, int index, std::string& block) {
  const report::ReportContext84 r = ReportOf(d);
  DesignContext& c = d.Context();
  const double x = d.CursorX();
  // The cursor's distance from the far end of the member: with a length of 6 and the cursor at 2
  // it is 4. Mind the order at the calls below, since the capacity writer takes x before fromEnd
  // and the others take it after.
  const double fromEnd = Length(c) - x;
  SectionStateRec84& s = d.State();
  fs::TPrzekroj* section = WritableSection(d);
  switch (index) {
    case 0:
      if (section != nullptr) report::RaportMaterialy(block, r, *section, d.Record(), d.Session().BarNumber, s, fromEnd, x);
      break;
    case 1:
      report::RaportSilyPrzekrojowe(block, r, d.Record(), s, fromEnd, x);
      break;
    case 2:
      if (section != nullptr) {
        // An index past the end of the diameter table is held at the last entry: with 10
        // diameters, 12 would read entry 9.
        const std::size_t i = std::min<std::size_t>(c.Options.BarDiameterIndex, rcdesign::BarDiameters.size() - 1);
        report::RaportZbrojenieGlowne(block, r, *section, s, fromEnd, x, rcdesign::BarDiameters[i]);
      }
      break;
    case 3:
      report::RaportDlugosciWyboczeniowe(block, r, d.Record());
      break;
    case 4:
      report::RaportSmuklosc(block, r, d.Record(), s);
      break;
    case 5:
      if (section != nullptr) report::RaportNosnosc(block, r, *section, d.Record(), x, fromEnd, s);
      break;
    case 6:
      // Both tests are needed, since the switch can be on while no zones exist and the writer
      // works from the record. Clearing the block keeps text from an earlier run out of the
      // report.
      if (d.Record().StirrupsOn != 0 && d.Record().StirrupZones) report::RaportStrzemiona(block, r, d.Record(), s);
      else block.clear();
      break;
    case 9:
      report::RaportUgiecia(block, r, d.Record(), s, x);
      if (d.SectionWindow() != nullptr) d.SectionWindow()->Invalidate();
      break;
    default:
      break;
  }
}

// ---- Panel 5: capacity

TDialogWew5::TDialogWew5(TDialogZelbet& host) : TDialogWew84(host, 5) {
  // Positions are in dialog units. The ids given to Value here are those RefreshPage fills, so a
  // changed id must be changed in both places.
  Label(*this, 4, 16, 152, "Parametry geometryczne [cm]:");
  Value(*this, 201, 4, 26, 152, 26);
  Label(*this, 4, 56, 152, "Siły wewnętrzne [kN]/[kNm]:");
  Value(*this, 202, 4, 66, 74, 26);
  Value(*this, 203, 80, 66, 76, 26);
  Label(*this, 4, 98, 152, "Warunki nośności przekroju:");
  Value(*this, 401, 4, 110, 152);
  Value(*this, 402, 4, 122, 152);
}

// Built from lambda and state in the section state, which RefreshPage overwrites with the stored
// result, so the label is up to date only after a refresh.
std::string TDialogWew5::PageLabel() { return CapacityPageLabel(Dialog().State().lambda, Dialog().State().state); }

bool TDialogWew5::IsApplicable() {
  TDialogZelbet& d = Dialog();
  return CapacityApplies(d.State(), d.Context().Shared.SectionBars.Count() > 0, !d.Record().BarGroups.empty(),
                         d.Context().Options.InitialRatioTension, d.Context().Options.InitialRatioCompression);
}

// Runs the solver on the section at the cursor and returns its verdict; without a section it
// returns false and touches nothing.
bool TDialogWew5::Check() {
  TDialogZelbet& d = Dialog();
  const fs::TPrzekroj* section = d.CurrentSection();
  if (section == nullptr) return false;
  DesignContext& c = d.Context();
  const rcdesign::OutlineState& o = c.Shared.Outline;
  // Emptied before the solver receives the context, so that no segments of an earlier check are
  // still there when it starts.
  c.Shared.OutlineSegments.clear();
  return SectionSolvers84().CheckSectionCapacity(c, d.Record(), *section, d.State(), o.OutlineVertices,
                                                 o.OutlineEdgesList, c.Shared.SectionBars);
}

// Runs no capacity check and ignores RefreshParam(): it shows the result already stored with the
// design section at the cursor, if there is one. Unlike the other panels here it does not step
// back when it does not apply.
void TDialogWew5::RefreshPage() {
  TDialogZelbet& d = Dialog();
  DesignContext& c = d.Context();
  SectionStateRec84& s = d.State();
  TPrzekWym* section = d.CurrentDesignSection();
  const bool stored = section != nullptr && section->capacityResult != nullptr;
  // Searching needs at least one design section, so the button is off while the list is empty.
  d.EnableItem(kItemSearch, !c.DesignSections.Empty());
  if (stored) {
    // lambda and state are copied into the section state before the forces are computed, because
    // that call works on the same state and PageLabel reads both values later.
    s.lambda = section->capacityResult->lambda;
    s.state = section->capacityResult->state;
    const rcdesign::OutlineState& o = c.Shared.Outline;
    ComputeCapacityForces(c, section->capacityResult->plane, s, o.OutlineVertices, o.OutlineEdgesList,
                          c.Shared.SectionBars);
  }
  // Without a stored result the section state may still hold an earlier lambda, so the stored flag
  // goes along to tell the presenter which case it has.
  const CapacityTexts t = CapacityTextsOf(s, s.lambda, stored, c.DisplayDecimals);
  SetItemText(201, t.Geometry);
  SetItemText(202, t.Forces);
  SetItemText(203, t.Moments);
  SetItemText(401, t.Moment);
  SetItemText(402, t.AxialForce);
  ApplyPanelStyles();
  if (d.Drawing != nullptr) d.Drawing->Invalidate();
}

// ---- Panel 6: stirrups

TDialogWew6::TDialogWew6(TDialogZelbet& host) : TDialogWew84(host, 6) {
  Place<fk::TCheckBoxWS>(*this, 200, 4, 16, 100, 10, "Strzemiona:");
  Label(*this, 4, 30, 24, "d=");
  Combo(*this, 201, 28, 28, 36);
  Label(*this, 68, 30, 18, "mm");
  Label(*this, 4, 44, 24, "Stal :");
  Combo(*this, 203, 28, 42, 128);
  Label(*this, 4, 58, 24, "a:");
  Edit(*this, 202, 28, 56, 30);
  Label(*this, 62, 58, 14, "mm");
  // The legs take a row of their own: their label is the longest.
  Label(*this, 4, 72, 90, "Liczba cięć strzemion:");
  Edit(*this, 205, 96, 70, 24);
  Label(*this, 4, 88, 24, "xa:");
  Edit(*this, 210, 28, 86, 40);
  Label(*this, 70, 88, 12, "cm");
  Label(*this, 84, 88, 16, "xb:");
  Edit(*this, 211, 100, 86, 40);
  Label(*this, 142, 88, 12, "cm");
  Label(*this, 4, 104, 24, "s:");
  Edit(*this, 220, 28, 102, 40);
  Label(*this, 70, 104, 12, "cm");
  Label(*this, 84, 104, 16, "so:");
  Edit(*this, 221, 100, 102, 40);
  Label(*this, 142, 104, 12, "cm");
  Place<fk::TButtonWS>(*this, 230, 4, 120, 74, 14, "Strefy domyślne");
  Place<fk::TButtonWS>(*this, 231, 82, 120, 74, 14, "Podziel strefę");
  Label(*this, 4, 140, 24, "Ras:");
  Value(*this, 300, 28, 140, 40);
  Label(*this, 70, 140, 20, "MPa");
  Label(*this, 4, 152, 24, "Fs:");
  Value(*this, 301, 28, 152, 40);
  Label(*this, 70, 152, 20, "cm˛");
  Label(*this, 4, 164, 24, "qs:");
  Value(*this, 302, 28, 164, 40);
  Label(*this, 70, 164, 20, "kN/m");
}

bool TDialogWew6::IsApplicable() {
  const char c = ShapeAtA(Dialog().Context());
  return c == 'B' || c == 'I' || c == 'T';
}

void TDialogWew6::SetupWindow() {
  TDialogWew84::SetupWindow();
  ClearItemList(201);
  // Items are added in table order, so the item's position is the index kept in the record as
  // StirrupDiameterIndex.
  for (int i = 0; i < static_cast<int>(rcdesign::StirrupDiameters.size()); ++i)
    AddItemString(201, StirrupDiameterItem(i));
  SetItemSelection(201, Dialog().Record().StirrupDiameterIndex);
  ClearItemList(203);
  for (const auto& steel : Dialog().Context().Materials.Steels) {
    // The grade with its class, as the material dialog lists the steels.
    if (steel != nullptr) AddItemString(203, steel->FGatunek + " (" + steel->FKlasa + ")");
  }
  SetItemSelection(203, Dialog().Record().StirrupSteelIndex);
}

// Keeps an order: the recomputation may change the zones and decides whether stirrups are
// required, then the zone under the cursor is looked up, and only then are controls enabled and
// filled from it.
void TDialogWew6::RefreshPage() {
  TDialogZelbet& d = Dialog();
  if (!IsApplicable()) {
    StepBackLater(*this);
    return;
  }
  DesignContext& c = d.Context();
  rcdesign::ZelbetRecord& r = d.Record();
  if (RefreshParam() == 1) {
    // The answer is kept in a member because refreshes without recomputation must still know
    // whether the stirrup box is locked.
    required_ = RecomputeStirrupPanel(c, r);
    if (d.Drawing != nullptr) d.Drawing->Invalidate();
  }
  CheckItem(200, r.StirrupsOn != 0 ? 1 : 0);
  // zone_ is borrowed from the record's zones and not owned. It is looked up on each completed
  // refresh, since the cursor may have moved or the zones may have been replaced; null means there
  // is no zone to edit.
  zone_ = StirrupZoneAt(r.StirrupZones.get(), r.StirrupsOn != 0, d.CursorX(), Length(c));
  // Required stirrups cannot be switched off: the box is disabled while required_ holds.
  EnableItem(200, !required_);
  // These controls concern the whole member and depend on the switch alone; the group below edits
  // a single zone and needs one under the cursor.
  for (const int id : {201, 202, 203, 230}) EnableItem(id, r.StirrupsOn != 0);
  for (const int id : {205, 210, 211, 220, 221, 231}) EnableItem(id, zone_ != nullptr);
  // Holds a stored index within the diameter table, as it is used to read the table directly
  // below.
  const std::size_t di = std::min<std::size_t>(r.StirrupDiameterIndex, rcdesign::StirrupDiameters.size() - 1);
  double ras = 0;
  try {
    // The lookup throws std::out_of_range for a steel index the library does not have. ras then
    // stays 0 and the rest of the panel is still filled.
    ras = StalRaStrzemion(r, c);
  } catch (const std::out_of_range&) {
    // A steel missing from the library shows no strength.
  }
  const StirrupTexts t =
      StirrupTextsOf(zone_, r.Cover, Length(c), ras, rcdesign::StirrupDiameters[di], c.DisplayDecimals);
  SetItemText(202, t.Cover);
  SetItemText(205, t.Legs);
  SetItemText(210, t.Start);
  SetItemText(211, t.End);
  SetItemText(220, t.Spacing);
  SetItemText(221, t.SpacingSo);
  SetItemText(300, t.Ras);
  SetItemText(301, t.Fs);
  SetItemText(302, t.Qs);
}

// Handles the switch, steel, diameter and cover first, as they need no zone, then the default
// zones button, and last the edits of the current zone.
void TDialogWew6::ItemCommand(int id, int code) {
  // Focus leaving an edit while the dialog hides or closes its panels
  // changes nothing.
  if (!isVisible()) return;
  TDialogZelbet& d = Dialog();
  rcdesign::ZelbetRecord& r = d.Record();
  const double length = Length(d.Context());
  const bool lost = code == fk::kEnKillFocus;
  switch (id) {
    case 200:
      if (code != fk::kBnClicked) return;
      // The refresh goes to the dialog and not just to this panel, which is why Changed is not
      // used here.
      r.StirrupsOn = IsItemChecked(200) == 1 ? 1 : 0;
      platform::SendWindowMessage(&d, kMsgRefresh, 0, 1);
      Notify(d);
      return;
    case 201:
    case 203:
      // Without a selection the index is negative, and the cast to an unsigned byte would turn -1
      // into 255, so such a message is ignored.
      if (code != fk::kCbnSelChange || ItemSelection(id) < 0) return;
      (id == 201 ? r.StirrupDiameterIndex : r.StirrupSteelIndex) = static_cast<std::uint8_t>(ItemSelection(id));
      Changed(*this, false);
      return;
    case 202:
      // The cover is typed in millimetres and stored in metres. Typing 30 over a stored 0.025
      // gives 0.030, a difference of 0.005, and is stored; 25 differs by less than 1e-5 and merely
      // leaving the field starts no recomputation.
      if (lost && std::abs(Typed(*this, 202) * 0.001 - r.Cover) > 1e-5) {
        r.Cover = Typed(*this, 202) * 0.001;
        Changed(*this, true);
      }
      return;
    default:
      break;
  }
  // Default zones are designed anew wherever the cursor stands.
  if (id == 230 && code == fk::kBnClicked) {
    // zone_ was looked up in the zones dropped here, so it must not be used again until the
    // refresh sent by Changed has set it anew.
    r.StirrupZones.reset();
    Changed(*this, true);
    if (d.Drawing != nullptr) d.Drawing->setFocus();
    return;
  }
  // Everything below dereferences the zone or the zone list, so both must exist.
  if (zone_ == nullptr || r.StirrupZones == nullptr) return;
  if (id == 231 && code == fk::kBnClicked) {
    // A split that is refused changes nothing: it only beeps, if a beep is set, and sends no
    // refresh.
    if (SplitZoneAt(*r.StirrupZones, *zone_, d.CursorX(), length)) Changed(*this, true);
    else if (d.Beep) d.Beep();
    if (d.Drawing != nullptr) d.Drawing->setFocus();
    return;
  }
  // Zone fields are read when focus leaves them, not at each keystroke, so half-typed numbers are
  // never applied.
  if (!lost) return;
  // Starts as Unchanged, and the edit functions report whether the zone was altered; a
  // recomputation follows only when it was.
  ZoneEdit e = ZoneEdit::Unchanged;
  switch (id) {
    case 205:
      e = EditZoneLegs(*zone_, Typed(*this, id));
      break;
    case 210:
      // Moving a start or an end needs the whole zone list and the member's length, while legs and
      // spacings are edited on the zone alone.
      e = EditZoneStart(*r.StirrupZones, *zone_, Typed(*this, id), length);
      break;
    case 211:
      e = EditZoneEnd(*r.StirrupZones, *zone_, Typed(*this, id), length);
      break;
    case 220:
      e = EditZoneSpacing(*zone_, Typed(*this, id));
      break;
    case 221:
      e = EditZoneSpacingSo(*zone_, Typed(*this, id));
      break;
    default:
      return;
  }
  if (e != ZoneEdit::Unchanged) Changed(*this, true);
}

// ---- Panel 7: oblique sections

TDialogWew7::TDialogWew7(TDialogZelbet& host) : TDialogWew84(host, 7) {
  // The panel's title holds id 100: the edge label is shown and hidden by
  // its pointer.
  edgeLabel_ = Place<fk::TStaticTextWS>(*this, -1, 4, 16, 60, 8, "Krawędź ukośna:");
  // The two edge buttons and edgeLabel_ are shown only for a member of varying depth; RefreshPage
  // hides the three together.
  Radio(*this, 201, 66, 16, 40, "Górna");
  Radio(*this, 202, 108, 16, 40, "Dolna");
  Label(*this, 4, 32, 16, "‹s:");
  Combo(*this, 210, 20, 30, 136);
  const std::pair<int, const char*> rows[] = {{300, "ho:"}, {301, "x:"}, {302, "Q:"}, {303, "cs:"},
                                              {304, "qs:"}, {310, "Qsb:"}, {311, "Qo:"}};
  int y = 48;
  for (const auto& [id, name] : rows) {
    Label(*this, 4, y, 22, name);
    Value(*this, id, 28, y, 60);
    y += 11;
  }
  // The seven rows above start at 48 and advance by 11, which leaves y at 125, so the condition
  // line stands at 129. Adding a row moves it down by itself.
  Label(*this, 4, y + 4, 20, "Q =");
  Value(*this, 401, 24, y + 4, 90);
  Label(*this, 116, y + 4, 40, "= Qsb+Qo");
}

// The label depends on whether the last refresh found an oblique section near the cursor.
std::string TDialogWew7::PageLabel() { return ObliquePageLabel(current_ != nullptr); }

bool TDialogWew7::IsApplicable() {
  const SectionStateRec84& s = Dialog().State();
  return ShearPanelApplies(s.bent1 != 0, s.bent2 != 0, ShapeAtA(Dialog().Context()));
}

// With an oblique section at hand its shear calculation is reported; otherwise the shear
// conditions at the cursor are, for the side the cursor is on.
void TDialogWew7::FillText(std::string& text) {
  TDialogZelbet& d = Dialog();
  if (current_ != nullptr) report::RaportScinanie(text, ReportOf(d), d.Record(), d.State(), *current_);
  else report::RaportScinanieWarunki(d.CursorSide(), text, ReportOf(d), d.Record(), d.CursorX(), d.State());
}

void TDialogWew7::SetupWindow() {
  TDialogWew84::SetupWindow();
  ClearItemList(210);
  // The position of an item is the value stored as DirectSupport, so the three texts must keep
  // their order.
  for (int i = 0; i < 3; ++i) AddItemString(210, DirectSupportText(i));
  SetItemSelection(210, Dialog().Record().DirectSupport);
}

// The member's oblique sections are recomputed only on request, but the one nearest the cursor is
// picked at each refresh, so moving the cursor changes the figures without a new search.
void TDialogWew7::RefreshPage() {
  TDialogZelbet& d = Dialog();
  if (!IsApplicable()) {
    StepBackLater(*this);
    return;
  }
  DesignContext& c = d.Context();
  rcdesign::ZelbetRecord& r = d.Record();
  const fs::TPrzekroj* a = c.Shared.Member.StartSection;
  // A member without an end section is taken as having the start section at both ends, which hands
  // equal depths to the test below.
  const fs::TPrzekroj* b = c.Shared.Member.EndSection != nullptr ? c.Shared.Member.EndSection : a;
  // A missing section or profile counts as depth 0.
  const auto depth = [](const fs::TPrzekroj* s) {
    return s != nullptr && !s->Profiles.empty() && s->Profiles.front() != nullptr ? s->Profiles.front()->Fh : 0.0;
  };
  const bool varies = DepthVaries(depth(a), depth(b), Length(c));
  if (RefreshParam() == 1) {
    // Without varying depth the edge choice is hidden, so it is put back to 0 before the
    // recomputation reads the record; otherwise a top edge chosen earlier would still count.
    if (!varies) r.InclinedEdgeTop = 0;
    RecomputeObliqueSectionPanel(c, d.State(), r);
    // The recomputation may replace the sections current_ points to. Null also makes the
    // comparison below see a change, so the stirrup shear is computed again even if a new section
    // lies at the old address.
    current_ = nullptr;
  }
  edgeLabel_->setVisible(varies);
  for (const int id : {201, 202}) ShowItem(id, varies);
  CheckItem(201, r.InclinedEdgeTop == 1 ? 1 : 0);
  CheckItem(202, r.InclinedEdgeTop == 1 ? 0 : 1);
  TPrzekUkos* nearest = NearestObliqueSection(c.ObliqueSections, d.CursorX());
  // The stirrup shear is computed only when another section becomes the nearest. Moving the cursor
  // without changing the nearest section reuses the values already held in it.
  if (nearest != current_ && nearest != nullptr) ComputeStirrupShear(c, *nearest, d.State(), r);
  current_ = nearest;
  const ObliqueTexts t = ObliqueTextsOf(current_, r.Cover, c.DisplayDecimals);
  SetItemText(300, t.Ho);
  SetItemText(301, t.X);
  SetItemText(302, t.Q);
  SetItemText(303, t.Cs);
  SetItemText(304, t.Qs);
  SetItemText(310, t.Qsb);
  SetItemText(311, t.Qo);
  SetItemText(401, t.Condition);
  ApplyPanelStyles();
  if (d.Drawing != nullptr) d.Drawing->Invalidate();
}

void TDialogWew7::ItemCommand(int id, int code) {
  // Focus leaving an edit while the dialog hides or closes its panels
  // changes nothing.
  if (!isVisible()) return;
  rcdesign::ZelbetRecord& r = Dialog().Record();
  if ((id == 201 || id == 202) && code == fk::kBnClicked) {
    // 1 stands for the top edge and 0 for the bottom one, the same coding RefreshPage uses to set
    // the buttons.
    r.InclinedEdgeTop = id == 201 ? 1 : 0;
  } else if (id == 210 && code == fk::kCbnSelChange && ItemSelection(210) >= 0) {
    r.DirectSupport = static_cast<std::uint8_t>(ItemSelection(210));
  } else {
    return;
  }
  Changed(*this, true);
}

// ---- Panel 8: cracks

TDialogWew8::TDialogWew8(TDialogZelbet& host) : TDialogWew84(host, 8) {
  Label(*this, 4, 16, 24, "Obc.:");
  Radio(*this, 201, 28, 16, 60, "Długotrwałe");
  Radio(*this, 202, 90, 16, 60, "Całkowite");
  Label(*this, 4, 32, 30, "a dop:");
  Combo(*this, 210, 36, 30, 36);
  Label(*this, 74, 32, 14, "mm");
  Label(*this, 96, 32, 12, "ľ:");
  Edit(*this, 220, 110, 30, 40);
  // The ids do not run in order: moment and axial force alternate, first M and N, then Mfp and Nf.
  // RefreshPage fills them by id, so the rows can be reordered here alone.
  const std::pair<int, const char*> rows[] = {{311, "M:"}, {321, "N:"}, {312, "Mfp:"}, {322, "Nf:"}};
  int y = 48;
  for (const auto& [id, name] : rows) {
    Label(*this, 4, y, 22, name);
    Value(*this, id, 28, y, 60);
    y += 11;
  }
  Label(*this, 4, y + 2, 80, "Rysa prostopadła:");
  Label(*this, 84, y + 2, 20, "af =");
  Value(*this, 331, 104, y + 2, 30);
  Label(*this, 136, y + 2, 14, "mm");
  Label(*this, 4, y + 14, 22, "Q:");
  Value(*this, 325, 28, y + 14, 60);
  Label(*this, 4, y + 26, 80, "Rysa ukośna:");
  Label(*this, 84, y + 26, 20, "af =");
  Value(*this, 332, 104, y + 26, 30);
  Label(*this, 136, y + 26, 14, "mm");
  Label(*this, 4, y + 42, 152, "Warunek stanu granicznego:");
  Label(*this, 4, y + 54, 20, "af =");
  Value(*this, 402, 24, y + 54, 80);
  Label(*this, 106, y + 54, 40, "= a dop");
}

// The same test decides for the deflection panel, so the two panels apply or step back together.
bool TDialogWew8::IsApplicable() {
  const PanelFacts84 f = Dialog().Facts();
  return ServicePanelApplies(f.Bent1, f.Tensioned, f.ShapeAtA, f.MainBarArea);
}

// Reports crack_ as the last refresh left it and computes nothing, so the panel must have been
// refreshed at the current cursor before.
void TDialogWew8::FillText(std::string& text) {
  TDialogZelbet& d = Dialog();
  report::RaportRysy(text, ReportOf(d), d.Record(), d.State(), d.CursorX(), crack_);
}

void TDialogWew8::SetupWindow() {
  TDialogWew84::SetupWindow();
  ClearItemList(210);
  for (int i = 0; i < 3; ++i) AddItemString(210, AllowedCrackWidthItem(i));
  SetItemSelection(210, Dialog().Record().CrackLimitIndex);
  // LongTermOnly belongs to the record and is also set by the deflection panel, so a choice of
  // load made there appears here when this window is set up.
  CheckItem(201, Dialog().Record().LongTermOnly == 1 ? 1 : 0);
  CheckItem(202, Dialog().Record().LongTermOnly == 1 ? 0 : 1);
}

// A requested recomputation covers the member; the crack at the cursor is worked out on each
// refresh while the panel applies, in the order forces, perpendicular width, oblique width, all on
// the same crack_ record.
void TDialogWew8::RefreshPage() {
  TDialogZelbet& d = Dialog();
  if (!IsApplicable()) {
    StepBackLater(*this);
    return;
  }
  DesignContext& c = d.Context();
  rcdesign::ZelbetRecord& r = d.Record();
  if (RefreshParam() == 1) {
    RecomputeCrackPanel(c, r);
    if (d.Drawing != nullptr) d.Drawing->Invalidate();
  }
  const bool stirrups = ObliqueCracksChecked(r);
  // Cleared before the calculations, so that a failure at an earlier cursor position is not
  // announced again.
  crack_.iterFailed = 0;
  ComputeCrackForces(c, d.CursorSide(), r, d.State(), crack_, d.CursorX());
  ComputePerpendicularCrackWidth(c, d.CursorSide(), r, d.State(), crack_, d.CursorX());
  // Without checked stirrups the oblique width is not computed; zeroing it keeps a value from an
  // earlier refresh out of the texts and the report.
  crack_.afObl = 0;
  if (stirrups) ComputeObliqueCrackWidth(c, d.CursorSide(), r, d.State(), crack_, d.CursorX());
  // A failed iteration is announced, but the panel is still filled with what crack_ holds.
  if (crack_.iterFailed != 0) {
    ErrorBox(d, 803);
  }
  const CrackTexts t = CrackTextsOf(crack_, stirrups, r.CrackLimitIndex, r.CarriedValue1, c.DisplayDecimals);
  SetItemText(220, t.Coefficient);
  SetItemText(311, t.M);
  SetItemText(312, t.Mfp);
  SetItemText(321, t.N);
  SetItemText(322, t.Nf);
  SetItemText(325, t.Q);
  SetItemText(332, t.Oblique);
  SetItemText(331, t.Perpendicular);
  SetItemText(402, t.Condition);
  ApplyPanelStyles();
}

void TDialogWew8::ItemCommand(int id, int code) {
  // Focus leaving an edit while the dialog hides or closes its panels
  // changes nothing.
  if (!isVisible()) return;
  rcdesign::ZelbetRecord& r = Dialog().Record();
  // Only the choice of load asks for the member's recomputation. The limit and the coefficient
  // need a plain refresh, because RefreshPage works out the crack at the cursor each time anyway.
  bool recompute = false;
  if ((id == 201 || id == 202) && code == fk::kBnClicked) {
    r.LongTermOnly = id == 201 ? 1 : 0;
    recompute = true;
  } else if (id == 210 && code == fk::kCbnSelChange && ItemSelection(210) >= 0) {
    r.CrackLimitIndex = static_cast<std::uint8_t>(ItemSelection(210));
  } else if (id == 220 && code == fk::kEnKillFocus) {
    const std::optional<double> v = CrackCoefficientFrom(Typed(*this, 220), r.CarriedValue1);
    // No value means there is nothing to store, so the record stays as it is and no refresh is
    // sent. CarriedValue1 is also the first coefficient of the deflection panel.
    if (!v) return;
    r.CarriedValue1 = *v;
  } else {
    return;
  }
  Changed(*this, recompute);
}

// ---- Panel 9: deflections

TDialogWew9::TDialogWew9(TDialogZelbet& host) : TDialogWew84(host, 9) {
  Label(*this, 4, 16, 152, "Ugięcia od obciążeń:");
  Radio(*this, 201, 4, 26, 70, "Długotrwałych");
  Radio(*this, 202, 78, 26, 70, "Wszystkich");
  Label(*this, 4, 42, 152, "Schemat pręta:");
  fk::TComboBoxWS* schemes = Combo(*this, 210, 4, 52, 152);
  // A view does not take ownership of its delegate in Qt, so the combo is made its parent and
  // deletes it.
  schemes->setItemDelegate(new SchemeDelegate(schemes));
  Label(*this, 4, 72, 30, "f dop:");
  Combo(*this, 215, 36, 70, 60);
  Label(*this, 4, 88, 20, "ľd:");
  Edit(*this, 220, 28, 86, 40);
  Label(*this, 80, 88, 14, "Ť:");
  Edit(*this, 230, 96, 86, 40);
  Label(*this, 4, 106, 152, "Warunek stanu granicznego:");
  Label(*this, 4, 118, 20, "f =");
  Value(*this, 402, 24, 118, 90);
  Label(*this, 116, 118, 40, "= f dop");
}

// The label tells a member with one section at both ends from one whose ends point to different
// sections.
std::string TDialogWew9::PageLabel() { return DeflectionPageLabel(SameSectionAtEnds(Dialog().Context())); }

bool TDialogWew9::IsApplicable() {
  const PanelFacts84 f = Dialog().Facts();
  return ServicePanelApplies(f.Bent1, f.Tensioned, f.ShapeAtA, f.MainBarArea);
}

void TDialogWew9::SetupWindow() {
  TDialogWew84::SetupWindow();
  const rcdesign::ZelbetRecord& r = Dialog().Record();
  ClearItemList(210);
  // Loads texts 846 to 850, one for each scheme. The delegate draws the picture of the row
  // instead, so these five items and the pictures must keep the same order.
  for (int i = 0; i < 5; ++i) AddItemString(210, fk::LoadResText(static_cast<std::uint16_t>(846 + i)));
  // Despite its name the field holds the number of the chosen scheme, 0 to 4, and not a yes or no.
  SetItemSelection(210, r.DeflectionFromChord);
  ClearItemList(215);
  for (int i = 0; i < kAllowedDeflectionCount; ++i) AddItemString(215, AllowedDeflectionItem(i));
  SetItemSelection(215, r.DeflectionLimitIndex);
  CheckItem(201, r.LongTermOnly == 1 ? 1 : 0);
  CheckItem(202, r.LongTermOnly == 1 ? 0 : 1);
}

// CheckDeflection runs only on request and covers the member; the largest deflection is then
// searched for on each refresh from the stored state.
void TDialogWew9::RefreshPage() {
  TDialogZelbet& d = Dialog();
  if (!IsApplicable()) {
    StepBackLater(*this);
    return;
  }
  DesignContext& c = d.Context();
  rcdesign::ZelbetRecord& r = d.Record();
  if (RefreshParam() == 1) {
    CheckDeflection(c, r, d.State());
    if (d.SectionWindow() != nullptr) d.SectionWindow()->Invalidate();
    if (d.Drawing != nullptr) d.Drawing->Invalidate();
  }
  double at = d.CursorX();
  const double f = LargestDeflection(c, r, d.State(), at);
  // An Fa of exactly 0 is announced, yet the refresh goes on and fills the fields with what was
  // computed.
  if (d.State().Fa == 0) {
    ErrorBox(d, 875);
  }
  // The last argument is false while the service data mark the stiffness as incomplete, so the
  // presenter can treat that condition differently.
  const DeflectionTexts t = DeflectionTextsOf(f, r.DeflectionLimitIndex, Length(c), r.CarriedValue1, r.CarriedValue2,
                                              !c.Service.StiffnessIncomplete);
  SetItemText(220, t.First);
  SetItemText(230, t.Second);
  SetItemText(402, t.Condition);
  ApplyPanelStyles();
}

void TDialogWew9::ItemCommand(int id, int code) {
  // Focus leaving an edit while the dialog hides or closes its panels
  // changes nothing.
  if (!isVisible()) return;
  rcdesign::ZelbetRecord& r = Dialog().Record();
  // Recomputing is the rule here, as load, scheme and coefficients enter the deflection itself.
  // The allowed deflection is the exception: the limit is only compared with the result when the
  // texts are made.
  bool recompute = true;
  if ((id == 201 || id == 202) && code == fk::kBnClicked) {
    r.LongTermOnly = id == 201 ? 1 : 0;
  } else if (id == 210 && code == fk::kCbnSelChange && ItemSelection(210) >= 0) {
    r.DeflectionFromChord = static_cast<std::uint8_t>(ItemSelection(210));
  } else if (id == 215 && code == fk::kCbnSelChange && ItemSelection(215) >= 0) {
    r.DeflectionLimitIndex = static_cast<std::uint8_t>(ItemSelection(215));
    recompute = false;
  } else if ((id == 220 || id == 230) && code == fk::kEnKillFocus) {
    // A reference, so one path serves both fields: 220 reads and writes CarriedValue1, 230
    // CarriedValue2. The old value goes into the check with the typed one, and an empty answer
    // leaves it in place.
    double& stored = id == 220 ? r.CarriedValue1 : r.CarriedValue2;
    const std::optional<double> v = DeflectionCoefficientFrom(Typed(*this, id), stored);
    if (!v) return;
    stored = *v;
  } else {
    return;
  }
  Changed(*this, recompute);
}

}  // namespace concdesold
