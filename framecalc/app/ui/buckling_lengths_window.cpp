/*
 * Draws the bar schematic with each valid buckling coefficient beside its bar and shows the
 * current bar's figures in the status bar. Labels and panel both read the shared table of the
 * stability analysis through ValidBucklingRecord, so a missing or invalid record shows as blank in
 * both places. CmBucklingLengths fills the table before it raises or opens the window. Afterwards
 * ModelChanged refills a freed table, then repaints and updates the panel.
 */
#include "framecalc/app/ui/buckling_lengths_window.h"

#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStatusBar>

#include "framecalc/analysis/buckling_records.h"
#include "framecalc/analysis/buckling_stability.h"
#include "framecalc/analysis/solver_state.h"
#include "framecalc/geometry/drawing_context.h"
#include "framecalc/geometry/primitives.h"
#include "framecalc/kernel/float_text.h"
#include "framecalc/kernel/model_change_flags.h"
#include "framecalc/kernel/parametry2d.h"
#include "framecalc/kernel/string_routines.h"
#include "framecalc/kernel/ui/form_kv.h"
#include "framecalc/kernel/ui/mdi_child_open.h"
#include "platform/qt/window_messages.h"

namespace framecalc::app {

namespace {

// UpdateStatus addresses the panel's items by these numbers, so they have to agree with the items
// that STATUS_DLUGOSCI defines.
constexpr int kItemPanelBar = 101;
constexpr int kItemPanelLength = 102;
constexpr int kItemPanelMu = 103;
constexpr int kItemPanelBucklingLength = 104;
constexpr int kItemPanelMa = 105;
constexpr int kItemPanelMb = 106;
constexpr int kItemPanelKv = 107;

// The flags of message 1127 that report on a run rather than a change of
// the model: a failed run, a stopped and an ended combination run. A table
// freed by a failed run is not worked out again on them, or a run that
// fails would start itself over and over.
constexpr std::uint32_t kRunReportFlags =
    kernel::kChangeAnalysisFailed | kernel::kChangeCombinationsStopped | kernel::kChangeCombinationsEnded;

// Bars count from 1. The number is checked against both the model and the table's capacity before
// the table is indexed. The result points into the shared table, so use it at once and do not keep
// it past a new run or a freed table.
const analysis::TBucklingRec* ValidBucklingRecord(int bar) {
  const auto& table = analysis::DlugosciWyboczeniowe();
  if (!table || bar < 1 || bar > model::Model().BarCount || bar > model::kMaxBars) return nullptr;
  const analysis::TBucklingRec& rec = analysis::BucklingRecord(*table, bar);
  return rec.valid != 0 ? &rec : nullptr;
}

std::string PanelNumber(double value, int decimals) { return kernel::TrimStr(kernel::FloatToText(12, decimals, value)); }
std::string RestraintNumber(double value) { return kernel::TrimStr(kernel::FloatToText(9, 3, value)); }

// A null main form, or one that is not a QMainWindow, gives null here, since qobject_cast passes
// null through.
QWidget* MainWindowStatusBar() {
  auto* main = qobject_cast<QMainWindow*>(kernel::ApplicationMainForm());
  return main != nullptr ? main->statusBar() : nullptr;
}

}  // namespace

std::string BucklingLabel(int bar) {
  const analysis::TBucklingRec* rec = ValidBucklingRecord(bar);
  return rec != nullptr ? "µ=" + PanelNumber(rec->mu, 3) : std::string();
}

void DrawBucklingLabels(platform::Dc& dc) {
  geometry::DrawingContext ctx;
  const model::TModelTables& m = *ctx.Model;
  const std::int32_t h = ctx.FontSize(ctx.Options->HNumPr);
  geometry::FontPair fonts(ctx, &dc, dc, geometry::ArialFont(h));
  geometry::SavedObjects saved(ctx, &dc);
  // With centred, top alignment the x given to RysTextOut is the middle of the text and y its
  // upper edge; the offsets below are worked out for that.
  const platform::TextAlign oldAlign = dc.SetTextAlign(platform::kTaCenter | platform::kTaTop);
  const platform::BkMode oldMode = dc.SetBkMode(platform::BkMode::Transparent);
  geometry::RysSetTextColor(&dc, geometry::DrawingContext::Rgb(ctx.Options->KolorTekst));
  for (int bar = 1; bar <= m.BarCount; ++bar) {
    const std::string text = BucklingLabel(bar);
    if (text.empty()) continue;
    const model::TPretRec& b = m.Bar(bar);
    const model::TWezelRec& a = m.Node(b.NodeA);
    const model::TWezelRec& e = m.Node(b.NodeB);
    const std::int32_t w = dc.GetTextExtent(text).cx;
    // The bar number stands on the side the bar's normal points to; µ on the other.
    const platform::Point mid = ctx.WorldToDev((a.X + e.X) / 2, (a.Y + e.Y) / 2);
    // With SinA = 0 and CosA = 1 the text stays centred on the bar's middle, and for h = 20 its
    // top lies 14 + 10 = 24 units before mid.y. With SinA = 1 and CosA = 0 it moves left by 3 U
    // plus half its width, so its right edge ends 3 U from the bar, and h / 2 centres it in
    // height.
    const std::int32_t x = mid.x - geometry::DevRound((3 * ctx.U() + w / 2.0) * b.SinA);
    const std::int32_t y = mid.y - geometry::DevRound(0.7 * h * b.CosA) - h / 2;
    geometry::RysTextOut(ctx, &dc, dc, x, y, text);
  }
  dc.SetBkMode(oldMode);
  dc.SetTextAlign(oldAlign);
}

// ---------------------------------------------------------------- the panel

TStatusDlugosci::TStatusDlugosci(TOknoDlugosci* window, QWidget* statusBar)
    : TStatusL(window, "STATUS_DLUGOSCI", statusBar), window_(window) {
  setObjectName(QStringLiteral("TStatusDlugosci"));
}

void TStatusDlugosci::UpdateStatus(std::int16_t what) {
  TStatusL::UpdateStatus(what);
  const int bar = window_->CurrentBar;
  const model::TModelTables& m = model::Model();
  // CurrentBar can be 0 when the model has no bars, so the bar is checked before m.Bar is read. An
  // item without a value gets an empty text, which clears what the previous bar left there.
  const bool exists = bar >= 1 && bar <= m.BarCount;
  SetItemText(kItemPanelBar, exists ? std::to_string(bar) : std::string());
  SetItemText(kItemPanelLength, exists ? PanelNumber(m.Bar(bar).Length, 3) : std::string());
  const analysis::TBucklingRec* rec = exists ? ValidBucklingRecord(bar) : nullptr;
  SetItemText(kItemPanelMu, rec != nullptr ? PanelNumber(rec->mu, 3) : std::string());
  // The buckling length is not read from the record but formed here: µ = 0.7 on a bar of length 4
  // gives 2.8.
  SetItemText(kItemPanelBucklingLength, rec != nullptr ? PanelNumber(rec->mu * m.Bar(bar).Length, 3) : std::string());
  // The restraints reach 10^20 (a fixed end): in the width their items
  // have, that takes the exponent form with two decimals.
  SetItemText(kItemPanelMa, rec != nullptr ? RestraintNumber(rec->ma) : std::string());
  SetItemText(kItemPanelMb, rec != nullptr ? RestraintNumber(rec->mb) : std::string());
  SetItemText(kItemPanelKv, rec != nullptr ? RestraintNumber(rec->kv) : std::string());
}

// ---------------------------------------------------------------- the window

TOknoDlugosci::TOknoDlugosci(QWidget* owner) : TOknoSchPr(owner, kBucklingLengthsCaption) {
  setObjectName(QStringLiteral("TOknoDlugosci"));
  MessageHandlers().On(platform::kMsgModelChanged, [this](std::intptr_t, std::intptr_t flags) { ModelChanged(flags); });
}

void TOknoDlugosci::PaintWindow(platform::Dc& dc) {
  TOknoSchPr::PaintWindow(dc);
  // The labels go over the finished schematic, and DrawBucklingLabels needs the world mapping that
  // PrepareDC sets up.
  PrepareDC(dc);
  DrawBucklingLabels(dc);
}

sections::TStatusL* TOknoDlugosci::CreateStatusPanel() { return new TStatusDlugosci(this, MainWindowStatusBar()); }

// A table that is still there is taken as current, so a change that did not free it costs no new
// run.
void TOknoDlugosci::ModelChanged(std::intptr_t flags) {
  const int bars = model::Model().BarCount;
  if (!analysis::DlugosciWyboczeniowe() && bars > 0 && (flags & kRunReportFlags) == 0) {
    // A failed or stopped run leaves the records not valid, which the window shows.
    static_cast<void>(analysis::CalcBucklingLengths(model::Model(), 1, bars));
  }
  // The clamp has to come before UpdatePanel, which reads CurrentBar. With no bars left it becomes
  // 0 and the panel goes blank.
  if (CurrentBar > bars) CurrentBar = bars;
  Invalidate();
  UpdatePanel();
}

TOknoDlugosci* CmBucklingLengths(QMdiArea* area) {
  const int bars = model::Model().BarCount;
  if (bars == 0) return nullptr;
  // The run comes before the search for an open window, so that window is repainted with new
  // values. If the run fails, no window is raised or opened.
  if (!analysis::CalcBucklingLengths(model::Model(), 1, bars)) return nullptr;
  if (area == nullptr) return nullptr;
  if (TOknoDlugosci* existing = kernel::RaiseMdiChild<TOknoDlugosci>(area)) {
    existing->Invalidate();
    existing->UpdatePanel();
    return existing;
  }
  auto* window = new TOknoDlugosci(nullptr);
  kernel::AddMdiChild(area, window);
  return window;
}

}  // namespace framecalc::app
