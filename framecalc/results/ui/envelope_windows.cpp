/*
 * Builds the windows that show, for bars and nodes, the extreme values over load combinations, and
 * the dialogs opened from them. The bar windows share TOknoKombPr, whose UpdateData calls the
 * derived ComputeScale; the force and stress windows then draw with BaseScale times a multiplier
 * kept in the shared ResultSettings. Enter, a double click or a search leads to a modal bar or
 * node dialog, which reads the combination arrays at its cursor or node. The arrays are indexed by
 * bar or node number minus one, so drawing and dialogs first ask CombinationResultsUsable. A model
 * change passes through ModelChanged, which either closes the window or updates and repaints it.
 */
#include "framecalc/results/ui/envelope_windows.h"

#include <QApplication>
#include <QMouseEvent>
#include <algorithm>
#include <cmath>
#include <limits>

#include "framecalc/analysis/division_forces.h"
#include "framecalc/analysis/reactions_listing.h"
#include "framecalc/app/core/app_state.h"
#include "framecalc/geometry/drawing_context.h"
#include "framecalc/geometry/envelope_drawing.h"
#include "framecalc/geometry/force_diagrams.h"
#include "framecalc/kernel/float_text.h"
#include "framecalc/kernel/message_box.h"
#include "framecalc/kernel/parametry2d.h"
#include "framecalc/kernel/string_routines.h"
#include "framecalc/kernel/ui/form_kv.h"
#include "framecalc/kernel/ui/std_dialogs.h"
#include "framecalc/kernel/validators.h"
#include "framecalc/kernel/ui/window_world.h"
#include "framecalc/model/bar_results.h"
#include "framecalc/model/combination_results.h"
#include "framecalc/model/model_tables.h"
#include "framecalc/model/selection_text.h"
#include "framecalc/results/envelope_lookup.h"
#include "framecalc/results/result_texts.h"
#include "framecalc/results/ui/result_options.h"
#include "framecalc/results/ui/result_window_parts.h"
#include "framecalc/results/ui/result_windows.h"
#include "platform/qt/embedded_resources.h"
#include "platform/qt/window_messages.h"

namespace framecalc::results::komb {

namespace {

constexpr const char* kEnvelopeKindNames[] = {"Momenty", "Tnące", "Normalne"};
constexpr const char* kEnvelopeKindButtons[] = {"Mome&nty", "T&nące", "&Normalne"};
constexpr const char* kEnvelopeForcesCaption = "Wyszukiwanie sił przekrojowych";
constexpr const char* kEnvelopeStressCaption = "Wyszukiwanie naprężeń";
constexpr const char* kEnvelopeDeformCaption = "Wyszukiwanie deformacji";
constexpr const char* kEnvelopeNodeCaption = "Wyszukiwanie przemieszczeń węzłów";
constexpr const char* kEnvelopeNoExtreme = "Brak ekstremum.";

// Takes the value first, while FloatToText takes it last, after width and decimals.
std::string EnvelopeNumber(double value, int width, int decimals) { return kernel::FloatToText(width, decimals, value); }

// A view of the model's own flags, not a copy; element b - 1 belongs to bar b. The clamp keeps the
// length between 0 and kMaxBars whatever BarCount holds.
std::span<const std::uint8_t> EnvelopeSelection() {
  const model::TModelTables& m = model::Model();
  return {m.BarSelected.data(), static_cast<std::size_t>(std::clamp(m.BarCount, 0, model::kMaxBars))};
}

// Items 110, 604, 603 and 113 of the envelope panels; `reversed` for the
// deformations panel, whose item 604 takes the other colours.
void UpdateEnvelopeCommonItems(sections::TStatusL& panel, int current, bool reversed) {
  const model::TModelTables& m = model::Model();
  const kernel::Parametry2DModel& o = kernel::Parametry2D();
  panel.SetItemText(110, kernel::TrimStr(kernel::FloatToText(4, 0, current)));
  panel.SetItemText(604, LoadKindText(m.DesignLoads != 0, m.LongTermPart != 0));
  panel.SetItemText(603, PermanentLoadsText(m));
  panel.SetItemText(113, TheoryText(m.SecondOrder != 0, m.Imperfections != 0));
  // With DesignLoads at 0 the item is highlighted when `reversed` is false (true != false) and
  // plain when it is true (true != true); with DesignLoads set the two cases swap.
  const bool highlight = (m.DesignLoads == 0) != reversed;
  ColourStatusItem(panel, 604, highlight ? o.KolorWyroznione : o.KolorTekst);
}

// Tells ModelChanged whether the window may live on after a change. A results or geometry flag
// closes it even when the arrays still fit, so an open envelope window is never refreshed from
// recalculated results.
bool EnvelopeWindowStays(std::intptr_t flags) {
  return model::Model().BarCount > 0 && (flags & 0x3000) == 0 && CombinationResultsUsable() &&
         (flags & (kChangeResults | kChangeGeometry)) == 0;
}

}  // namespace

// One value for the whole program, starting at 1.0 and outliving the windows. Callers get a
// reference, so the options and the level dialog edit it in place, and every drawing made
// afterwards uses the new level.
double& PoziomOdniesieniaKomb() {
  static double level = 1.0;
  return level;
}

// The valid flag alone is not enough: the arrays must also match the present bar and node counts,
// because callers index them by number minus one straight after this test.
bool CombinationResultsUsable() {
  const model::TModelTables& m = model::Model();
  return m.CombinationResultsValid != 0 &&
         CombinationResultsFit(model::CombinationArrays(), m.BarCount, m.NodeCount);
}

// The combination is identified by the label text itself, so what the dialogs display in their
// label items is also the input here. The model is changed before the message is posted, so that
// listeners already find the new active set.
void ActivateCombinationLabel(const std::string& label, QWidget* sender) {
  ActivateCombinationText(model::Model(), label);
  platform::PostWindowMessage(kernel::ApplicationMainForm(), platform::kMsgModelChanged,
                              reinterpret_cast<std::intptr_t>(sender), kChangeActiveSet);
}

// ---------------------------------------------------------------- frame

TOknoKombPr::TOknoKombPr(QWidget* owner, const std::string& caption) : TOknoSchPr(owner, caption) {
  // UpdateData is not called here: during this constructor the virtual ComputeScale would still be
  // the empty one of this class. The constructor of each derived window calls it instead.
  ShowLoads = false;
  GreyUnselected = true;
  HookBarFrameCommands(this, false);
}

void TOknoKombPr::ModelChanged(std::intptr_t flags) {
  const int bars = model::Model().BarCount;
  // Brings the current bar back into range before anything reads it: with bar 12 current and 9
  // bars left it becomes 9. With no bars it becomes 1, and the test below then closes the window.
  if (CurrentBar > bars) CurrentBar = std::max(bars, 1);
  if (!EnvelopeWindowStays(flags)) {
    CloseWithFrame(this);
    // Leaves at once, so that no update or repaint is started for a window that is closing.
    return;
  }
  UpdateData();
  Invalidate();
}

void TOknoKombPr::UpdateData() {
  // Returns before the wait cursor is set. Qt stacks override cursors, so every path that sets one
  // here must also reach the restore at the end.
  if (model::Model().BarCount == 0) return;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  // Without usable results BaseScale keeps its former value; painting makes the same test and
  // draws no envelope then.
  if (CombinationResultsUsable()) ComputeScale();
  ApplyResultBarGroup();
  if (StatusPanel != nullptr) StatusPanel->UpdateStatus(kStatusAll);
  QApplication::restoreOverrideCursor();
}

// Activation adds the menu items and deactivation removes them, so the two must stay paired
// through menu_. The palette also gets the present state of the switches, because another window
// may have set it up in the meantime.
void TOknoKombPr::MdiActivate(bool active) {
  TOknoSchPr::MdiActivate(active);
  if (!active) {
    menu_.Remove();
    return;
  }
  setWhatsThis(QString::number(HelpContext()));
  geometry::ActivateGeometryPalette(Palette(), {{geometry::kCmNumbering, ShowNumbers},
                                                {geometry::kCmDimensionLines, ShowDimensionLines},
                                                {kCmResultValues, ShowValues},
                                                {kernel::kCmZoomWindow, ZoomWindowMode}});
  // The two lists differ only in the values command, which is offered just by windows that answer
  // true, here the force window.
  if (HasValuesCommand()) {
    menu_.Add(this, {{geometry::kCmNumbering, 22}, {geometry::kCmDimensionLines, 24}, {kCmResultValues, 25},
                     {kCmResultOptions, 26}});
  } else {
    menu_.Add(this, {{geometry::kCmNumbering, 22}, {geometry::kCmDimensionLines, 24}, {kCmResultOptions, 26}});
  }
  UpdateData();
  setFocus();
}

// Keys are ignored while a zoom rectangle is being chosen. The base class sees the message first,
// including requests to select an element.
void TOknoKombPr::CharMessage(std::intptr_t ch, std::intptr_t keyData) {
  if (ZoomWindowMode) return;
  TOknoSchPr::CharMessage(ch, keyData);
  // In such a request `ch` is an element number and not a typed character; without this return the
  // request for element 13 would be taken for Enter and open a dialog.
  if (platform::IsSelectElementRequest(platform::kWmChar, keyData)) return;
  const model::TModelTables& m = model::Model();
  // In Windows character messages 10 comes from Ctrl+Enter and 13 from Enter.
  if (ch == 10) {
    Search();
  } else if (ch == 13) {
    // The range check matters because CurrentBar may be 1 in a model without bars. The dialog
    // starts at mid-length, so a bar of length 6 opens at x = 3.
    if (CurrentBar >= 1 && CurrentBar <= m.BarCount) OpenBarDialog(CurrentBar, m.Bar(CurrentBar).Length / 2, 1);
  } else if ((ch == '<' || ch == '>') && Multiplier() != nullptr) {
    double& multiplier = *Multiplier();
    multiplier = ch == '<' ? MultiplierDown(multiplier) : MultiplierUp(multiplier);
    Invalidate();
  }
}

// Opens the dialog for the current bar at mid-length; the position of the click is not used here.
void TOknoKombPr::mouseDoubleClickEvent(QMouseEvent*) {
  const model::TModelTables& m = model::Model();
  if (CurrentBar >= 1 && CurrentBar <= m.BarCount) OpenBarDialog(CurrentBar, m.Bar(CurrentBar).Length / 2, 1);
}

// ---------------------------------------------------------------- forces

TOknoSilyK::TOknoSilyK(QWidget* owner) : TOknoKombPr(owner, "Siły przekrojowe - Obwiednie") {
  setObjectName(QStringLiteral("TOknoSilyK"));
  setWindowIcon(platform::LoadResourceIcon("ICO_RF"));
  // Called from this constructor so that the virtual ComputeScale reaches the override of this
  // class and BaseScale is set before the first painting.
  UpdateData();
}

// The scale belongs to one kind of force. Whatever changes RodzajSilyKomb must call this before
// repainting, or the diagrams would be drawn with the scale of the former kind.
void TOknoSilyK::ComputeScale() {
  geometry::DrawingContext ctx;
  BaseScale = geometry::CalcEnvelopeForceScale(ctx, ResultSettings().RodzajSilyKomb);
}

// Points into the shared settings, so a multiplier changed with the keys is still in force when
// the window is opened again.
double* TOknoSilyK::Multiplier() { return &ResultSettings().MnoznikSkaliSil; }

void TOknoSilyK::PaintWindow(platform::Dc& dc) {
  TOknoSchPr::PaintWindow(dc);
  // The schematic is already drawn at this point; only the envelopes are left out when the arrays
  // do not fit the model.
  if (!CombinationResultsUsable()) return;
  PrepareDC(dc);
  geometry::DrawingContext ctx;
  // Where two bars meet, their end values would be written over each other.
  std::vector<platform::Rect> labels;
  // The context keeps only a pointer, so `labels` has to live until the drawing call has returned.
  ctx.ValueLabels = &labels;
  const ResultWindowSettings& s = ResultSettings();
  geometry::DrawForceEnvelopes(ctx, &dc, dc, s.RodzajSilyKomb, s.WykresGlobalnieKomb, BaseScale * s.MnoznikSkaliSil,
                               ShowValues);
  // Drawn last, so that the envelopes do not cover the current bar.
  DrawBar(dc, CurrentBar, true);
}

sections::TStatusL* TOknoSilyK::CreateStatusPanel() {
  return new geometry::TStatusGeo(
      this, "S_R_Forces_K", {1001}, [this] { CycleForceKind(); },
      [this](geometry::TStatusGeo& p) {
        UpdateEnvelopeCommonItems(p, CurrentBar, false);
        // The clamp protects the index into the table of three names, since the kind is a shared
        // setting that the options dialog can write too.
        p.SetItemText(120, kEnvelopeKindNames[std::clamp(ResultSettings().RodzajSilyKomb, 0, 2)]);
      });
}

// Steps 0, 1, 2 and back to 0. The scale is recomputed before the repaint, because moments, shear
// and normal forces each have their own.
void TOknoSilyK::CycleForceKind() {
  int& kind = ResultSettings().RodzajSilyKomb;
  kind = (kind + 1) % 3;
  ComputeScale();
  Invalidate();
  if (StatusPanel != nullptr) StatusPanel->UpdateStatus(0);
}

bool TOknoSilyK::KeyDown(int key, Qt::KeyboardModifiers mods) {
  // Tab is not consumed: the base class still receives it after the kind has changed.
  if (key == Qt::Key_Tab && !ZoomWindowMode) CycleForceKind();
  return TOknoKombPr::KeyDown(key, mods);
}

// Looks for the largest absolute value of the shown force kind over all bars of the model, limited
// by the selection flags, and opens the dialog exactly there.
void TOknoSilyK::Search() {
  NoteBarGroupSearch(kEnvelopeForcesCaption);
  const TEnvelopeFound found = FindEnvelopeForceAbsMax(model::CombinationArrays(), 1, model::Model().BarCount,
                                                       ResultSettings().RodzajSilyKomb, 0, EnvelopeSelection());
  // A zero result means that no selected bar carries this force, so there is no place to show.
  if (kernel::FloatSign(found.Value) == 0) {
    kernel::ShowMessageBox(kEnvelopeForcesCaption, kEnvelopeNoExtreme, kernel::kMbOk | kernel::kMbIconError);
    return;
  }
  // The bar is made current before the modal dialog opens, so the window behind already refers to
  // the same bar.
  MakeCurrent(found.Bar);
  OpenBarDialog(found.Bar, found.X, found.Side);
}

void TOknoSilyK::Options() {
  ResultWindowSettings& s = ResultSettings();
  // The dialog gets references to the settings themselves. On false nothing needs to follow;
  // otherwise the kind may have changed, which is why the scale is computed anew.
  if (!EditForceOptions(this, s.RodzajSilyKomb, s.WykresGlobalnieKomb)) return;
  ComputeScale();
  if (StatusPanel != nullptr) StatusPanel->UpdateStatus(0);
  Invalidate();
}

void TOknoSilyK::OpenBarDialog(int bar, double x, int side) {
  // The dialog lives on the stack and exec blocks until it is closed, so nothing may keep a
  // pointer to it afterwards.
  TDialogSilyPr dialog(this, bar, x, side);
  dialog.exec();
}

TRysPretaSily::TRysPretaSily(QWidget* owner, int bar, int side, double x, int kind)
    : TRysPretaZP(owner, bar, side, x), Kind(kind) {}

void TRysPretaSily::PaintWindow(platform::Dc& dc) {
  const model::TModelTables& m = model::Model();
  const model::TCombinationArrays& arrays = model::CombinationArrays();
  // A negative result means that the bar has no intervals in the arrays; the test below then skips
  // the envelope.
  const int first = FirstBarInterval(arrays, Bar);
  // All four conditions must hold before arrays.Pr is indexed with Bar - 1 in this block.
  if (Bar >= 1 && Bar <= m.BarCount && first >= 0 && CombinationResultsUsable()) {
    PrepareDC(dc);
    geometry::DrawingContext ctx;
    const model::TPretRec& b = m.Bar(Bar);
    const model::TKombPrRec& rec = arrays.Pr[static_cast<std::size_t>(Bar - 1)];
    // The record already holds the largest absolute value of each force kind for the whole bar, so
    // its intervals need not be scanned to find the scale.
    const double largest = Kind == 0 ? rec.MaxAbsM.Value : Kind == 1 ? rec.MaxAbsT.Value : rec.MaxAbsN.Value;
    // Makes the largest ordinate 0.3 of the bar length: for length 6 and a moment of 120 the scale
    // is 0.3 * 6 / 120 = 0.015, and 120 * 0.015 = 1.8. Below 0.001 the scale is 0, which gives a
    // flat diagram and avoids dividing by zero.
    const double scale = std::abs(largest) < 0.001 ? 0 : 0.3 * b.Length / largest;
    const int side = geometry::DiagramSideFactor(Kind, ResultSettings().WykresGlobalnieKomb, b.CosA, b.SinA);
    std::size_t index = static_cast<std::size_t>(first);
    geometry::DrawBarForceEnvelope(ctx, &dc, dc, Bar, true, index, scale, Kind, side);
  }
  // The base class paints last, over the envelope, and also runs for a bar without results.
  TRysPretaZP::PaintWindow(dc);
}

TDialogSilyPr::TDialogSilyPr(QWidget* owner, int bar, double x, int side) : TDialogPretaZ(owner, kTemplateForceBarK) {
  setObjectName(QStringLiteral("TDialogSilyPrK"));
  // The window's force kind is only the starting value; the drawing then keeps its own, so cycling
  // it in the dialog leaves the window as it is.
  Drawing = new TRysPretaSily(this, bar, side, x, ResultSettings().RodzajSilyKomb);
}

// Fills two columns for the point under the cursor: maxima in items 204 to 206 with label 207,
// minima in 214 to 216 with label 217. The force marks, title and button text are renewed only
// when `bits` holds kChangeResults, so mere cursor moves leave them alone.
void TDialogSilyPr::Refresh(std::intptr_t w, std::intptr_t bits) {
  TRysPretaSily& d = *Sily();
  const int kind = std::clamp(d.Kind, 0, 2);
  const model::TCombinationArrays& arrays = model::CombinationArrays();
  // Empty when the results are unusable or the point is not found; both columns are then blanked
  // so that no values of an earlier point remain.
  const auto at = CombinationResultsUsable() ? LocateEnvelopePoint(arrays, d.Bar, d.CursorX, d.CursorSide)
                                             : std::optional<TEnvelopePoint>{};
  const int digits = kernel::Parametry2D().IloscCyfr;
  for (int column = 0; column < 2; ++column) {
    const int values = column == 0 ? 204 : 214;
    const int label = column == 0 ? 207 : 217;
    if (!at) {
      for (int i = 0; i < 3; ++i) SetItemText(values + i, "");
      SetItemText(label, "");
      continue;
    }
    const model::TKombPrzedzRec& rec = arrays.Przedz[static_cast<std::size_t>(at->Interval)];
    // The six force rows hold the three maxima first and then the three minima: kind 1 gives row 1
    // in the left column and 1 + 3 = 4 in the right one.
    const auto [entry, differ] =
        analysis::InterpolateBarForces(rec.Forces[static_cast<std::size_t>(kind + column * 3)], at->T, at->K);
    for (int i = 0; i < 3; ++i) {
      // When `differ` is set, only the force the envelope was searched for is shown; its two
      // companions are blanked.
      const bool shown = !differ || i == kind;
      SetItemText(values + i, shown ? EnvelopeNumber(entry.Values[static_cast<std::size_t>(i)], 12, digits) : "");
    }
    SetItemText(label, CombinationLabel(entry.Tag, true));
  }
  if ((bits & kChangeResults) != 0) {
    // The kind advances one step at a time, so the old marks stand in the row before: for kind 0
    // that is row 2, and items 203 and 213 are cleared. A change that jumps further would leave
    // stale marks behind.
    const int previous = kind == 0 ? 2 : kind - 1;
    SetItemText(201 + previous, "");
    SetItemText(211 + previous, "");
    SetItemText(201 + kind, "max");
    SetItemText(211 + kind, "min");
    setWindowTitle(QString::fromStdString(std::string(kEnvelopeKindNames[kind]) + " - Pręt: " +
                                          kernel::TrimStr(kernel::FloatToText(4, 0, d.Bar))));
    SetItemText(120, kEnvelopeKindButtons[kind]);
  }
  TDialogPretaZ::Refresh(w, bits);
}

// Searches the dialog's own bar only and moves the cursor to the result. Returns false, with the
// cursor unmoved, when there is no extreme.
bool TDialogSilyPr::MoveToExtreme(bool maximum) {
  TRysPretaSily& d = *Sily();
  const model::TCombinationArrays& arrays = model::CombinationArrays();
  const TEnvelopeFound found = maximum ? FindEnvelopeForceMax(arrays, d.Bar, d.Bar, d.Kind, {})
                                       : FindEnvelopeForceMin(arrays, d.Bar, d.Bar, d.Kind, {});
  // A maximum at or below -1e29, or a minimum at or above 1e29, is taken as a search that met no
  // value.
  if ((maximum && found.Value <= -1e29) || (!maximum && found.Value >= 1e29)) {
    kernel::ShowMessageBox(kEnvelopeForcesCaption, kEnvelopeNoExtreme, kernel::kMbOk | kernel::kMbIconError);
    return false;
  }
  // The cursor is set before Refresh, which finds its interval from CursorX and CursorSide.
  // Passing zero bits leaves title and marks alone, since bar and kind have not changed.
  d.CursorX = found.X;
  d.CursorSide = found.Side;
  d.Invalidate();
  Refresh(0, 0);
  return true;
}

void TDialogSilyPr::ItemCommand(int id, int notifyCode) {
  if (notifyCode == kernel::kBnClicked) {
    switch (id) {
      case 120:
        // Changes only the drawing's kind. kChangeResults makes Refresh move the max and min marks
        // and rewrite the title and button.
        Sily()->Kind = (Sily()->Kind + 1) % 3;
        Sily()->Invalidate();
        Refresh(0, kChangeResults);
        return;
      case 650:
      case 651:
        MoveToExtreme(id == 650);
        return;
      case 401:
      case 402:
        // Button 401 takes the label of the maximum column, 402 that of the minimum column.
        ActivateCombinationLabel(ItemText(id == 401 ? 207 : 217), this);
        return;
      default:
        break;
    }
  }
  TDialogPretaZ::ItemCommand(id, notifyCode);
}

// ---------------------------------------------------------------- stresses

TOknoNaprezK::TOknoNaprezK(QWidget* owner) : TOknoKombPr(owner, "Naprężenia - Obwiednie") {
  setObjectName(QStringLiteral("TOknoNaprezK"));
  setWindowIcon(platform::LoadResourceIcon("ICO_RS"));
  UpdateData();
}

void TOknoNaprezK::ComputeScale() {
  geometry::DrawingContext ctx;
  // The function also reports the largest stress; only the scale is needed here.
  double largest = 0;
  BaseScale = geometry::CalcEnvelopeStressScale(ctx, largest);
}

double* TOknoNaprezK::Multiplier() { return &ResultSettings().MnoznikSkaliNaprezen; }

void TOknoNaprezK::PaintWindow(platform::Dc& dc) {
  TOknoSchPr::PaintWindow(dc);
  if (!CombinationResultsUsable()) return;
  PrepareDC(dc);
  geometry::DrawingContext ctx;
  // The level is read at every painting, so after a change of level a repaint is enough and the
  // scale stays valid.
  geometry::DrawStressEnvelopes(ctx, &dc, BaseScale * ResultSettings().MnoznikSkaliNaprezen, PoziomOdniesieniaKomb());
  DrawBar(dc, CurrentBar, true);
}

namespace {
// The largest stress ratio of TKombPr over bars first..last (ties keep the
// lower bar).
std::pair<int, double> EnvelopeMaxStressBar(int first, int last, std::span<const std::uint8_t> selected) {
  // An empty `selected` admits every bar; otherwise a bar beyond its end or with flag 0 is
  // skipped. The result is {0, 0} when no bar has a stress above zero. For values 0.8, -1.2 and
  // 1.2 the answer is bar 2 with 1.2, as the third is not strictly greater.
  const model::TCombinationArrays& arrays = model::CombinationArrays();
  int bar = 0;
  double value = 0;
  for (int b = std::max(first, 1); b <= std::min(last, static_cast<int>(arrays.Pr.size())); ++b) {
    if (!selected.empty() && (b > static_cast<int>(selected.size()) || selected[static_cast<std::size_t>(b - 1)] == 0)) {
      continue;
    }
    const double v = std::abs(arrays.Pr[static_cast<std::size_t>(b - 1)].MaxStress.Value);
    if (v > value) {
      value = v;
      bar = b;
    }
  }
  return {bar, value};
}
}  // namespace

sections::TStatusL* TOknoNaprezK::CreateStatusPanel() {
  return new geometry::TStatusGeo(this, "S_R_Stress_K", {1002}, [this] { AskReferenceLevel(); },
                                  [this](geometry::TStatusGeo& p) {
    UpdateEnvelopeCommonItems(p, CurrentBar, false);
    p.SetItemText(116, kernel::FloatToText(5, 2, PoziomOdniesieniaKomb()));
    // Covers the whole model, whatever bars are selected, while Search looks only at the selected
    // ones; the two can therefore refer to different bars.
    const double largest = EnvelopeMaxStressBar(1, model::Model().BarCount, {}).second;
    const kernel::Parametry2DModel& o = kernel::Parametry2D();
    // Highlighted only above the level: with 1.00 set, a ratio of 1.05 is highlighted and exactly
    // 1.00 is not.
    ColourStatusItem(p, 116, std::abs(largest) > PoziomOdniesieniaKomb() ? o.KolorWyroznione : o.KolorTekst);
  });
}

bool TOknoNaprezK::KeyDown(int key, Qt::KeyboardModifiers mods) {
  // Insert opens the modal chart; the key reaches the base class only after the chart is closed.
  if (key == Qt::Key_Insert && !ZoomWindowMode) OpenUtilisationChart();
  return TOknoKombPr::KeyDown(key, mods);
}

void TOknoNaprezK::AskReferenceLevel() {
  // The level is edited through the reference. The repaint and status update below run whether or
  // not it changed, which costs little and keeps item 116 in step.
  AskStressLevel(PoziomOdniesieniaKomb());
  update();
  if (StatusPanel != nullptr) StatusPanel->UpdateStatus(kStatusAll);
}

void TOknoNaprezK::OpenUtilisationChart() {
  TDiagram chart(this);
  chart.exec();
}

void TOknoNaprezK::Search() {
  NoteBarGroupSearch(kEnvelopeStressCaption);
  const auto [bar, value] = EnvelopeMaxStressBar(1, model::Model().BarCount, EnvelopeSelection());
  // The test for bar 0 protects the bar lookup below, since bar numbers start at 1.
  if (kernel::FloatSign(value) == 0 || bar == 0) {
    kernel::ShowMessageBox(kEnvelopeStressCaption, kEnvelopeNoExtreme, kernel::kMbOk | kernel::kMbIconError);
    return;
  }
  MakeCurrent(bar);
  // The search yields a bar but no position, so the dialog opens at mid-length, which need not be
  // where the largest stress occurs.
  OpenBarDialog(bar, model::Model().Bar(bar).Length / 2, 1);
}

void TOknoNaprezK::Options() {
  if (!EditStressOptions(this, PoziomOdniesieniaKomb())) return;
  // The full status update renews both the level in item 116 and its colour.
  if (StatusPanel != nullptr) StatusPanel->UpdateStatus(kStatusAll);
  Invalidate();
}

void TOknoNaprezK::OpenBarDialog(int bar, double x, int side) {
  TDialogNaprPr dialog(this, bar, x, side);
  dialog.exec();
}

TRysPretaNap::TRysPretaNap(QWidget* owner, int bar, int side, double x) : TRysPretaZP(owner, bar, side, x) {}

void TRysPretaNap::PaintWindow(platform::Dc& dc) {
  const model::TModelTables& m = model::Model();
  const model::TCombinationArrays& arrays = model::CombinationArrays();
  const int first = FirstBarInterval(arrays, Bar);
  if (Bar >= 1 && Bar <= m.BarCount && first >= 0 && CombinationResultsUsable()) {
    PrepareDC(dc);
    geometry::DrawingContext ctx;
    const double r = arrays.Pr[static_cast<std::size_t>(Bar - 1)].MaxStress.Value;
    // The peak is drawn at 0.3 of the bar length: for length 5 and a ratio of 0.75 the scale is
    // 0.3 * 5 / 0.75 = 2, and 0.75 * 2 = 1.5. Ratios below 0.001 give scale 0.
    const double scale = std::abs(r) < 0.001 ? 0 : 0.3 * m.Bar(Bar).Length / r;
    std::size_t index = static_cast<std::size_t>(first);
    geometry::DrawBarStressEnvelope(ctx, &dc, Bar, index, scale, PoziomOdniesieniaKomb());
  }
  TRysPretaZP::PaintWindow(dc);
}

TDialogNaprPr::TDialogNaprPr(QWidget* owner, int bar, double x, int side) : TDialogPretaZ(owner, kTemplateStressBarK) {
  setObjectName(QStringLiteral("TDialogNaprPr"));
  Drawing = new TRysPretaNap(this, bar, side, x);
}

// Fills four stress rows for the point under the cursor, values in items 201 to 204 and the
// governing combinations in 231 to 234. The rows are interpolated one by one, so each may name a
// different combination.
void TDialogNaprPr::Refresh(std::intptr_t w, std::intptr_t bits) {
  // The cast goes only to the common drawing class, because nothing beyond the bar and the cursor
  // is needed.
  auto& d = *static_cast<geometry::TRysPretaZP*>(Drawing);
  const model::TCombinationArrays& arrays = model::CombinationArrays();
  const auto at = CombinationResultsUsable() ? LocateEnvelopePoint(arrays, d.Bar, d.CursorX, d.CursorSide)
                                             : std::optional<TEnvelopePoint>{};
  for (int row = 0; row < 4; ++row) {
    if (!at) {
      SetItemText(201 + row, "");
      SetItemText(231 + row, "");
      continue;
    }
    const model::TKombPrzedzRec& rec = arrays.Przedz[static_cast<std::size_t>(at->Interval)];
    const model::TKombExtreme e = InterpolateStressEntry(rec.Stresses[static_cast<std::size_t>(row)], *at, d.CursorX);
    SetItemText(201 + row, EnvelopeNumber(e.Value, 10, 3));
    SetItemText(231 + row, CombinationLabel(e.Tag, false));
  }
  if ((bits & kChangeResults) != 0) {
    setWindowTitle(QString::fromStdString("Naprężenia - Pręt: " + kernel::TrimStr(kernel::FloatToText(4, 0, d.Bar))));
  }
  TDialogPretaZ::Refresh(w, bits);
}

void TDialogNaprPr::ItemCommand(int id, int notifyCode) {
  if (notifyCode == kernel::kBnClicked && id >= 401 && id <= 404) {
    // Buttons 401 to 404 match the rows filled by Refresh: 403 reads label 231 + 2 = 233.
    ActivateCombinationLabel(ItemText(231 + id - 401), this);
    return;
  }
  TDialogPretaZ::ItemCommand(id, notifyCode);
}

TDiagram::TDiagram(QWidget* owner) : TDialogStWyk(owner, false, kTemplateUtilisationChart) {}

// The base class fills the chart first and the envelope values then replace its ratios and
// markers; in the other order they would be overwritten.
void TDiagram::FillChartData() {
  TDialogStWyk::FillChartData();
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const model::TCombinationArrays& arrays = model::CombinationArrays();
  TChartData& data = ChartData();
  // Takes the smaller of both counts, so that a model with more bars than records is not read past
  // the end.
  const int bars = std::min(model::Model().BarCount, static_cast<int>(arrays.Pr.size()));
  for (int b = 1; b <= bars; ++b) {
    const auto i = static_cast<std::size_t>(b - 1);
    data.Ratio[i] = arrays.Pr[i].MaxStress.Value;
    // Starts at infinity so that any finite force replaces it; a bar without intervals keeps
    // infinity as its marker.
    double smallest = std::numeric_limits<double>::infinity();
    const int first = FirstBarInterval(arrays, b);
    if (first >= 0) {
      // The intervals of one bar lie side by side: with first = 12 and 4 segments the loop visits
      // 12 to 15. Every entry of the minimum normal force row counts, and Values[2] is the normal
      // force.
      for (int k = first; k < first + arrays.Pr[i].SegmentCount; ++k) {
        for (const model::TKombForce& e : arrays.Przedz[static_cast<std::size_t>(k)].Forces[model::kRowMinN]) {
          smallest = std::min(smallest, e.Values[2]);
        }
      }
    }
    data.Marker[i] = smallest;
  }
  QApplication::restoreOverrideCursor();
}

// ---------------------------------------------------------------- deformations

TOknoPrzemK::TOknoPrzemK(QWidget* owner) : TOknoKombPr(owner, "Deformacje - Obwiednie") {
  setObjectName(QStringLiteral("TOknoPrzemK"));
  setWindowIcon(platform::LoadResourceIcon("ICO_RD"));
  UpdateData();
}

sections::TStatusL* TOknoPrzemK::CreateStatusPanel() {
  // No item is tied to a click action here, so the list is empty and the callback does nothing;
  // the combination button is hooked up separately below.
  auto* panel = new geometry::TStatusGeo(this, "S_R_Disp_K", {}, [] {}, [this](geometry::TStatusGeo& p) {
    UpdateEnvelopeCommonItems(p, CurrentBar, true);
    const model::TCombinationArrays& arrays = model::CombinationArrays();
    if (CombinationResultsUsable() && CurrentBar >= 1 && CurrentBar <= static_cast<int>(arrays.Pr.size())) {
      const model::TKombExtreme& f = arrays.Pr[static_cast<std::size_t>(CurrentBar - 1)].MaxRelDeflection;
      // Shows the reciprocal of the relative deflection: 0.004 gives 1 / 0.004 = 250. Values up to
      // 1e-20 in size show the infinity sign instead of being divided by.
      p.SetItemText(120, std::abs(f.Value) > 1e-20 ? kernel::TrimStr(kernel::FloatToText(10, 0, 1 / f.Value)) : "∞");
      p.SetItemText(117, CombinationLabel(f.Tag, false));
    }
  });
  // The label is read at the moment of the click, so the button follows the bar that is current
  // then.
  panel->OnItem(401, [this, panel](int code) {
    if (code == kernel::kBnClicked) ActivateCombinationLabel(panel->ItemText(117), this);
  });
  return panel;
}

void TOknoPrzemK::Search() {
  NoteBarGroupSearch(kEnvelopeDeformCaption);
  // The finder gives only a bar, and bar 0 stands for nothing found.
  const TBarFound found =
      FindLargestRelDeflection(model::CombinationArrays(), model::Model().BarCount, EnvelopeSelection());
  if (found.Bar == 0) {
    kernel::ShowMessageBox(kEnvelopeDeformCaption, kEnvelopeNoExtreme, kernel::kMbOk | kernel::kMbIconError);
    return;
  }
  // Only makes the bar current. This window does not override OpenBarDialog, so Enter and a double
  // click open nothing either.
  MakeCurrent(found.Bar);
  if (StatusPanel != nullptr) StatusPanel->UpdateStatus(0);
}

void TOknoPrzemK::Options() {
  ResultWindowSettings& s = ResultSettings();
  // The dialog works on the common option record, so the group is copied in before and copied back
  // only after OK. The selection is then rebuilt from the text before the repaint.
  ParametryOpcji().BarGroup = s.GrupaPretowWynikow;
  TParamPrzem dialog(this, kTemplateEnvelopeDeformationOptions);
  if (dialog.exec() != kernel::kMrOk) return;
  s.GrupaPretowWynikow = ParametryOpcji().BarGroup;
  model::SelectBarsByText(model::Model().BarCount, s.GrupaPretowWynikow);
  Invalidate();
}

// ---------------------------------------------------------------- reactions

TOknoReakK::TOknoReakK(QWidget* owner) : TOknoSchWz(owner, "Reakcje podporowe - Obwiednie") {
  setObjectName(QStringLiteral("TOknoReakK"));
  setWindowIcon(platform::LoadResourceIcon("ICO_RN"));
  ShowLoads = false;
  // This window is not a TOknoKombPr, so it registers for model changes and for the search command
  // itself.
  ListenForModelChanges(this);
  MessageHandlers().On(platform::CommandMessage(kCmResultSearch), [this](std::intptr_t, std::intptr_t) { Search(); });
  UpdateData();
}

void TOknoReakK::ModelChanged(std::intptr_t flags) {
  const int nodes = model::Model().NodeCount;
  if (CurrentNode > nodes) CurrentNode = std::max(nodes, 1);
  // The same test as for the bar windows, so this window also closes when the model has no bars,
  // even if nodes remain.
  if (!EnvelopeWindowStays(flags)) {
    CloseWithFrame(this);
    return;
  }
  UpdateData();
  Invalidate();
}

// There is no diagram scale to compute here; only the status panel follows the model.
void TOknoReakK::UpdateData() {
  if (model::Model().BarCount == 0) return;
  if (StatusPanel != nullptr) StatusPanel->UpdateStatus(kStatusAll);
}

sections::TStatusL* TOknoReakK::CreateStatusPanel() {
  return new geometry::TStatusGeo(this, "S_R_Nodes_K", {}, [] {}, [this](geometry::TStatusGeo& p) {
    UpdateEnvelopeCommonItems(p, CurrentNode, false);
  });
}

void TOknoReakK::MdiActivate(bool active) {
  TOknoSchWz::MdiActivate(active);
  if (!active) {
    menu_.Remove();
    return;
  }
  setWhatsThis(QString::number(10530));
  geometry::ActivateGeometryPalette("Toolbar_RNK", {{geometry::kCmNumbering, ShowNumbers},
                                                   {geometry::kCmDimensionLines, ShowDimensionLines},
                                                   {kernel::kCmZoomWindow, ZoomWindowMode}});
  menu_.Add(this, {{geometry::kCmNumbering, 22}, {geometry::kCmDimensionLines, 24}});
  UpdateData();
  setFocus();
}

void TOknoReakK::CharMessage(std::intptr_t ch, std::intptr_t keyData) {
  if (ZoomWindowMode) return;
  TOknoSchWz::CharMessage(ch, keyData);
  // The node dialog posts its node number in `ch`. Without this return, stepping to node 13 would
  // be read as Enter and open a second dialog, and node 10 would start a search.
  if (platform::IsSelectElementRequest(platform::kWmChar, keyData)) return;
  if (ch == 10) Search();
  if (ch == 13) OpenNodeDialog(CurrentNode);
}

void TOknoReakK::mouseDoubleClickEvent(QMouseEvent*) { OpenNodeDialog(CurrentNode); }

// Goes by the largest node displacement, not by the reactions, and takes no account of the
// selected bars. Displacements up to 1e-5 count as none.
void TOknoReakK::Search() {
  const TNodeFound found = FindLargestNodeDisplacement(model::CombinationArrays(), model::Model().NodeCount);
  if (found.Value <= 1e-5) {
    kernel::ShowMessageBox(kEnvelopeNodeCaption, kEnvelopeNoExtreme, kernel::kMbOk | kernel::kMbIconError);
    return;
  }
  MakeCurrent(found.Node);
  OpenNodeDialog(found.Node);
}

void TOknoReakK::OpenNodeDialog(int node) {
  // The range check stands here so that Enter and a double click can pass CurrentNode unchecked;
  // it may be 1 in a model without nodes.
  if (node < 1 || node > model::Model().NodeCount) return;
  TDialogWezla dialog(this, node);
  dialog.exec();
}

TDialogWezla::TDialogWezla(QWidget* owner, int node) : TResDialog(owner, kTemplateNodeK), Node(node) {
  setObjectName(QStringLiteral("TDialogWezlaK"));
}

void TDialogWezla::SetupWindow() { Refresh(true); }

// `full` is for a new node, whose number goes into the title; a mere change of quantity passes
// false.
void TDialogWezla::Refresh(bool full) {
  const model::TModelTables& m = model::Model();
  const model::TCombinationArrays& arrays = model::CombinationArrays();
  if (full) setWindowTitle(QString::fromStdString("Węzeł: " + kernel::TrimStr(kernel::FloatToText(4, 0, Node))));
  // The node is also checked against the size of PrzemWz, since it indexes that array with Node -
  // 1.
  const bool fits = CombinationResultsUsable() && Node >= 1 && Node <= static_cast<int>(arrays.PrzemWz.size());
  if (fits) {
    const model::TKombPrzemWzRec& u = arrays.PrzemWz[static_cast<std::size_t>(Node - 1)];
    // The order sets the items: horizontal in 201, vertical in 202, total in 203, with their
    // combinations in 211 to 213.
    const model::TKombExtreme* rows[] = {&u.MaxAbsUx, &u.MaxAbsUy, &u.MaxTotal};
    for (int i = 0; i < 3; ++i) {
      SetItemText(201 + i, EnvelopeNumber(rows[i]->Value, 8, 4));
      SetItemText(211 + i, CombinationLabel(rows[i]->Tag, false));
    }
  }
  // A supported node without its record shows no reactions, as an
  // unsupported one does.
  const bool supported = Node >= 1 && Node <= m.NodeCount && m.Node(Node).Support != nullptr;
  const model::TKombReakRec* rec = supported && fits ? FindReactionRecord(arrays, Node) : nullptr;
  // Without a reaction record there is no quantity to step through and nothing to export, so both
  // buttons are disabled.
  EnableItem(134, rec != nullptr);
  EnableItem(150, rec != nullptr);
  if (rec == nullptr) {
    for (const int id : {220, 221, 222, 223, 224, 231, 232, 233, 234, 240, 241, 242, 243, 244, 251, 252, 253, 254}) {
      SetItemText(id, "");
    }
    return;
  }
  // Picks which entries of the record hold the maximum and minimum of the chosen quantity; a
  // negative index means there is none, and that column is left blank.
  const TReactionEntries entries = ChooseReactionEntries(*rec, Quantity);
  // Marks the row of the chosen quantity: 2 gives items 223 and 243. ItemCommand clears the former
  // marks before it changes Quantity.
  SetItemText(221 + Quantity, "max");
  SetItemText(241 + Quantity, "min");
  const int digits = kernel::Parametry2D().IloscCyfr;
  const auto column = [&](int entry, int values, int label) {
    if (entry < 0) {
      for (int i = 0; i < 4; ++i) SetItemText(values + i, "");
      SetItemText(label, "");
      return;
    }
    const model::TKombForce& f = ReactionEntry(*rec, entry);
    SetItemText(values, EnvelopeNumber(f.Values[0], 12, digits));
    SetItemText(values + 1, EnvelopeNumber(f.Values[1], 12, digits));
    // The third row is the resultant of the first two, for example 3 and 4 give 5. It is not
    // stored in the entry, so the row after it takes Values[2].
    SetItemText(values + 2, EnvelopeNumber(std::hypot(f.Values[0], f.Values[1]), 12, digits));
    SetItemText(values + 3, EnvelopeNumber(f.Values[2], 12, digits));
    SetItemText(label, CombinationLabel(f.Tag, true));
  };
  column(entries.Maximum, 231, 220);
  column(entries.Minimum, 251, 240);
}

void TDialogWezla::ItemCommand(int id, int notifyCode) {
  const model::TModelTables& m = model::Model();
  if (notifyCode != kernel::kBnClicked) {
    TResDialog::ItemCommand(id, notifyCode);
    return;
  }
  if (id == 134) {
    // Must come before Quantity changes, since the items to clear are computed from the old value.
    SetItemText(221 + Quantity, "");
    SetItemText(241 + Quantity, "");
    // A node without a support passes kind 0, which avoids reading through a null Support pointer.
    const int kind = Node >= 1 && Node <= m.NodeCount && m.Node(Node).Support ? m.Node(Node).Support->Kind : 0;
    Quantity = NextReactionQuantity(Quantity, kind);
    Refresh(false);
    return;
  }
  if ((id == 118 || id == 119) && m.NodeCount > 0) {
    // Steps round the ends: with 12 nodes, next from 12 gives 1 and previous from 1 gives 12.
    Node = id == 118 ? (Node >= m.NodeCount ? 1 : Node + 1) : (Node <= 1 ? m.NodeCount : Node - 1);
    Refresh(true);
    if (parentWidget() != nullptr) {
      // Lets the window behind follow the dialog. The node number travels in place of the
      // character, and the key data value is what lets CharMessage tell it from typing.
      platform::PostWindowMessage(parentWidget(), platform::kWmChar, Node, static_cast<std::intptr_t>(0xC0380000));
    }
    return;
  }
  if (id == 150) {
    // Without a reaction record there is nothing to list; other failures show their box.
    static_cast<void>(analysis::ExportEnvelopeReactions(Node, app::AppState().CurrentTaskName));
    return;
  }
  if (id >= 401 && id <= 405) {
    // The first three buttons belong to the displacements, the last two to the maximum and minimum
    // reaction columns, whose labels are not numbered in sequence; hence the table.
    static constexpr int kLabels[] = {211, 212, 213, 220, 240};
    ActivateCombinationLabel(ItemText(kLabels[id - 401]), this);
    return;
  }
  TResDialog::ItemCommand(id, notifyCode);
}

}  // namespace framecalc::results::komb
