/*
 * Edits the bow and sway ratios stored in bars and draws them over the structure. EditImperfection
 * and SelectGroup first fill the shared ImperfectionWork() values, then run TDialogImper, whose
 * fields write each keystroke there and redraw the sketch. The model changes after OK alone,
 * through SetImperfections, so a cancel leaves the bars as they were. Real changes are posted to
 * the main window with kChangeImperfections, and ModelChanged brings the view in line with changes
 * announced by message. The work values must be set before a dialog is built on them.
 */
#include "framecalc/geometry/ui/imperfections_window.h"

#include <QMdiSubWindow>
#include <QMouseEvent>
#include <cmath>

#include "framecalc/geometry/bar_editing.h"
#include "framecalc/geometry/drawing_context.h"
#include "framecalc/geometry/model_drawing.h"
#include "framecalc/kernel/float_text.h"
#include "framecalc/kernel/model_change_flags.h"
#include "framecalc/kernel/parametry2d.h"
#include "framecalc/kernel/resource_text.h"
#include "framecalc/kernel/string_routines.h"
#include "framecalc/kernel/ui/kit_control.h"
#include "framecalc/kernel/ui/kit_edit.h"
#include "framecalc/kernel/ui/mdi_child_open.h"
#include "framecalc/kernel/validators.h"
#include "framecalc/kernel/world_mapping.h"
#include "framecalc/sections/ui/section_windows.h"
#include "platform/qt/embedded_resources.h"

namespace framecalc::geometry {

namespace {

constexpr int kHelpImperfections = 340;
constexpr int kImperPanelFrame = 1000;
// Both numbers serve twice, as edit fields of the dialog and as text items of the status panel.
constexpr int kItemBow = 413;
constexpr int kItemSway = 414;

// Gives 1 or -1 and no zero: a ratio within kEditZeroBand of zero counts as positive, so the
// sketch still has a side to draw on.
int ImperSign(double v) { return std::abs(v) <= kEditZeroBand || v > 0 ? 1 : -1; }

platform::Point ImperDev(double x, double y) { return {kernel::WorldToDevX(x), kernel::WorldToDevY(y)}; }

}  // namespace

// One instance for the whole program, made on first call. Values from the last edit stay in it,
// which is why each editing path assigns both fields before opening a dialog.
ImperfectionValues& ImperfectionWork() {
  static ImperfectionValues values;
  return values;
}

// -------------------------------------------------------------- TRysPretaIm

TRysPretaIm::TRysPretaIm(QWidget* owner, int bar) : TRysPreta0(owner, bar) {
  setObjectName(QStringLiteral("TRysPretaIm"));
  ProjectionMode = 2;
}

void TRysPretaIm::PaintWindow(platform::Dc& dc) {
  TRysPreta0::PaintWindow(dc);
  PrepareDC(dc);
  DrawSketch(dc);
}

// Shows only on which side the shapes lie: the work values enter through their signs, and the
// offsets are fixed fractions of the bar length.
void TRysPretaIm::DrawSketch(platform::Dc& dc) {
  const model::TModelTables& m = ModelTables();
  if (Bar < 1 || Bar > m.BarCount) return;
  const model::TPretRec& b = m.Bar(Bar);
  const model::TWezelRec& a = m.Node(b.NodeA);
  const model::TWezelRec& e = m.Node(b.NodeB);
  const double l = b.Length;
  // Unit normal, the bar's direction turned a quarter turn counter-clockwise. A bar with CosA 1
  // and SinA 0 gets (0, 1), so positive ratios point towards growing world Y.
  const double nx = -b.SinA;
  const double ny = b.CosA;
  const double sb = ImperSign(ImperfectionWork().Bow);
  const double ss = ImperSign(ImperfectionWork().Sway);
  const kernel::Parametry2DModel& o = kernel::Parametry2D();
  const platform::Color load = kernel::ColorRGB(o.KolorObciazenia);
  const int width = static_cast<int>(std::lround(kernel::WorldMapping().WorldTextScale));
  // Paired with RestoreDC at the end; a return added in between would leave the sketch's pen, font
  // and text settings on the DC.
  dc.SaveDC();
  dc.SelectPen(platform::Pen::Solid(width, load));
  platform::Font font;
  font.face = "Arial";
  font.height = 12;
  font.weight = platform::kFwBold;
  dc.SelectFont(font);
  dc.SetTextAlign(platform::kTaCenter | platform::kTaTop);
  dc.SetBkMode(platform::BkMode::Transparent);
  dc.SetTextColor(kernel::ColorRGB(o.KolorWyroznione));
  // Bow: eight segments, largest offset 0,165 L at mid-span.
  dc.MoveTo(ImperDev(a.X, a.Y));
  // Parabola 0.66 t (1 - t) L: k = 2 gives t = 0.25 and 0.12375 L, k = 4 gives the peak 0.165 L,
  // and k = 8 gives 0, so the curve ends on B.
  for (int k = 1; k <= 8; ++k) {
    const double t = k / 8.0;
    const double off = t * l * 0.66 * sb * (1 - t);
    dc.LineTo(ImperDev(a.X + t * l * b.CosA + off * nx, a.Y + t * l * b.SinA + off * ny));
  }
  // Sway: from A to B moved by L/6 along the normal.
  const double bx = e.X + ss * l / 6 * nx;
  const double by = e.Y + ss * l / 6 * ny;
  dc.MoveTo(ImperDev(a.X, a.Y));
  dc.LineTo(ImperDev(bx, by));
  dc.SelectPen(platform::Pen::Solid(1, load));
  const double mx = (a.X + e.X) / 2;
  const double my = (a.Y + e.Y) / 2;
  // The factor must equal the parabola's peak, 0.66 * 0.5 * 0.5 = 0.165, or the offset line would
  // miss the curve.
  const double apexX = mx + 0.165 * l * sb * nx;
  const double apexY = my + 0.165 * l * sb * ny;
  dc.MoveTo(ImperDev(mx, my));
  dc.LineTo(ImperDev(apexX, apexY));
  // Labels 12 pixels beyond along the normal (device y grows downwards), 6 higher.
  const auto label = [&](double x, double y, double sign, const char* text) {
    const platform::Point p = ImperDev(x, y);
    // For a horizontal bar running right, sign 1 puts the text point 12 + 6 = 18 pixels above the
    // anchor, and sign -1 puts it 12 - 6 = 6 pixels below.
    dc.TextOut({p.x + static_cast<int>(std::lround(12 * sign * nx)),
                p.y - static_cast<int>(std::lround(12 * sign * ny)) - 6},
               text);
  };
  label(apexX, apexY, sb, "Wo");
  dc.MoveTo(ImperDev(e.X, e.Y));
  dc.LineTo(ImperDev(bx, by));
  DrawingContext ctx;
  DrawNode(ctx, &dc, false, load, bx, by);
  label(bx, by, ss, "Fo");
  dc.RestoreDC();
}

// ------------------------------------------------------------- TDialogImper

TDialogImper::TDialogImper(QWidget* owner, int templ, int bar) : TDialogPreta0(owner, templ) {
  setObjectName(QStringLiteral("TDialogImper"));
  // The sketch needs one real bar to draw. The group dialogs pass 1, so the first bar stands for
  // the group whether or not it belongs to it.
  Drawing = new TRysPretaIm(this, bar);
  for (int id : {kItemBow, kItemSway}) {
    if (auto* edit = ItemAs<kernel::TEditV>(id)) edit->SetValidator(std::make_unique<kernel::TRangeRealValidator>(-1, 1));
    OnItem(id, [this, id](int code) {
      double& value = id == kItemBow ? ImperfectionWork().Bow : ImperfectionWork().Sway;
      // Text written by WriteEdit is skipped here; only the user's typing is parsed into the work
      // value and redraws the sketch.
      if (code == kernel::kEnChange && !writing_) {
        value = kernel::TextToFloat(ItemText(id).substr(0, 255));
        if (Drawing != nullptr) Drawing->Invalidate();
      } else if (code == kernel::kEnKillFocus) {
        // On leaving the field its text is rewritten from the stored value, so what is displayed
        // matches what OK will apply.
        WriteEdit(id, value);
      }
    });
  }
}

// The flag covers the write so that a change notice raised by it is not parsed back. Otherwise a
// ratio such as 1/300 could be replaced by its rounded display text.
void TDialogImper::WriteEdit(int id, double value) {
  writing_ = true;
  SetItemNumber(id, value, 9, 6);
  writing_ = false;
}

void TDialogImper::Refresh(std::intptr_t w, std::intptr_t bits) {
  if (ResName() == platform::ResourceName(kTemplateBarImperfections) && Drawing != nullptr)
    setWindowTitle(QString::fromStdString(kernel::LoadResText(kTextBarImperfections) +
                                          kernel::FloatToTextRight(4, 0, Drawing->Bar)));
  // `w` may name the field the refresh comes from. That field is left as typed while the other is
  // rewritten; any other value rewrites both.
  if (w != kItemBow) WriteEdit(kItemBow, ImperfectionWork().Bow);
  if (w != kItemSway) WriteEdit(kItemSway, ImperfectionWork().Sway);
  TDialogPreta0::Refresh(w, bits);
}

// --------------------------------------------------------------- TOknoImper

TOknoImper::TOknoImper(QWidget* owner) : TOknoSchPrMs(owner, kernel::LoadResText(kTextImperfectionsCaption)) {
  setObjectName(QStringLiteral("TOknoImper"));
  setWindowIcon(platform::LoadResourceIcon("ICO_IM"));
  MessageHandlers().On(platform::kMsgModelChanged, [this](std::intptr_t, std::intptr_t flags) { ModelChanged(flags); });
  UpdateData();
}

void TOknoImper::UpdateData() { UpdatePanel(); }

sections::TStatusL* TOknoImper::CreateStatusPanel() {
  return new TStatusGeo(
      this, "S_Imper", {kImperPanelFrame}, [this] { EditImperfection(); }, [this](TStatusGeo& p) { FillStatus(p); });
}

// Describes one bar, so everything is blanked when a group is selected or the current number lies
// outside 1..BarCount.
void TOknoImper::FillStatus(TStatusGeo& p) const {
  const model::TModelTables& m = ModelTables();
  if (HasSelection || CurrentBar < 1 || CurrentBar > m.BarCount) {
    for (int id : {110, kItemBow, kItemSway}) p.SetItemText(id, "");
    if (p.SectionPicture != nullptr) p.SectionPicture->SectionNo = 0;
    return;
  }
  const model::TPretRec& b = m.Bar(CurrentBar);
  p.SetItemText(110, PanelValue(CurrentBar, 4, 0));
  p.SetItemText(kItemBow, PanelValue(b.BowImperfection, 9, 3));
  p.SetItemText(kItemSway, PanelValue(b.SwayImperfection, 9, 3));
  if (p.SectionPicture != nullptr) {
    // The section at end A is the one pictured. It is assigned before ZoomFit so that the fit
    // works on the new section.
    p.SectionPicture->SectionNo = b.SectionA;
    p.SectionPicture->ZoomFit();
  }
}

void TOknoImper::MdiActivate(bool active) {
  TOknoSchPrMs::MdiActivate(active);
  if (!active) {
    // Items are taken out on deactivation and added again on activation; without this the menu
    // would collect a new set at each return to the window.
    menu_.Remove();
    return;
  }
  setWhatsThis(QString::number(kHelpImperfections));
  ActivateGeometryPalette("TOOLBAR_IM", {{kCmNumbering, ShowNumbers},
                                         {kCmDimensionLines, ShowDimensionLines},
                                         {kernel::kCmZoomWindow, ZoomWindowMode}});
  menu_.Add(this, {{kCmNumbering, 22}, {kCmDimensionLines, 24}});
  setFocus();
}

void TOknoImper::PaintWindow(platform::Dc& dc) {
  TOknoSchPrMs::PaintWindow(dc);
  PrepareDC(dc);
  DrawingContext ctx;
  DrawImperfections(ctx, &dc);
}

// Expects bar numbers within 1..BarCount. However many bars change, one message is posted, and
// none if each already had these values.
void TOknoImper::ApplyToBars(const std::vector<int>& bars) {
  model::TModelTables& m = model::Model();
  bool changed = false;
  for (int n : bars) {
    if (SetImperfections(m.Bar(n), ImperfectionWork().Bow, ImperfectionWork().Sway)) changed = true;
  }
  if (changed) {
    PostGeometryChange(this, kernel::kChangeImperfections);
    Invalidate();
  }
  UpdatePanel();
}

void TOknoImper::EditImperfection() {
  model::TModelTables& m = model::Model();
  if (HasSelection) {
    // Selected bars may differ, so the group starts from zeros rather than from one bar's values.
    // OK with untouched fields therefore writes zeros to them.
    ImperfectionWork() = {0, 0};
    TDialogImper dialog(this, kTemplateGroupImperfections, 1);
    if (dialog.exec() != kernel::kMrOk) return;
    // Selected is indexed by the bar number itself, unlike the model's BarSelected in SelectGroup,
    // which starts at 0.
    std::vector<int> bars;
    for (int n = 1; n <= m.BarCount; ++n)
      if (Selected[static_cast<std::size_t>(n)] != 0) bars.push_back(n);
    ApplyToBars(bars);
    return;
  }
  if (CurrentBar < 1 || CurrentBar > m.BarCount) return;
  model::TPretRec& bar = m.Bar(CurrentBar);
  // The dialog works on copies, so nothing has to be restored on cancel.
  ImperfectionWork() = {bar.BowImperfection, bar.SwayImperfection};
  TDialogImper dialog(this, kTemplateBarImperfections, CurrentBar);
  if (dialog.exec() != kernel::kMrOk) return;
  if (SetImperfections(bar, ImperfectionWork().Bow, ImperfectionWork().Sway))
    PostGeometryChange(this, kernel::kChangeImperfections);
  Invalidate();
  UpdatePanel();
}

// Returns 0 at once when a selection exists. Otherwise the base asks for the bars, a blank text
// counts as a cancel, and the bars marked in BarSelected get the values.
int TOknoImper::SelectGroup(std::string& selection, int templ) {
  if (HasSelection) return 0;
  const int result = TOknoSchPrMs::SelectGroup(selection, templ);
  if (result != kernel::kMrOk || kernel::TrimStr(selection).empty()) return kernel::kMrCancel;
  ImperfectionWork() = {0, 0};
  TDialogImper dialog(this, kTemplateGroupImperfections, 1);
  const int group = dialog.exec();
  if (group == kernel::kMrOk) {
    const model::TModelTables& m = ModelTables();
    std::vector<int> bars;
    for (int n = 1; n <= m.BarCount; ++n)
      if (m.BarSelected[static_cast<std::size_t>(n - 1)] != 0) bars.push_back(n);
    ApplyToBars(bars);
  }
  return group;
}

void TOknoImper::ModelChanged(std::intptr_t flags) {
  if ((flags & kernel::kChangeNewTask) != 0) ClearSelection();
  const model::TModelTables& m = ModelTables();
  // Clamped before the panel is refilled, since the current bar may have been deleted; with no
  // bars left it becomes 0.
  if (CurrentBar > m.BarCount) CurrentBar = m.BarCount;
  if (m.BarCount == 0) {
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) sub->close();
    else close();
    return;
  }
  // A load change matters here only while loads are drawn.
  if ((flags & kernel::kChangeImperfections) != 0 || ((flags & kernel::kChangeLoads) != 0 && ShowLoads)) {
    Invalidate();
    UpdatePanel();
  }
  if ((flags & (kernel::kChangeNewTask | kernel::kChangeGeometry)) != 0) {
    ZoomFit();
    UpdatePanel();
  }
}

bool TOknoImper::KeyDown(int key, Qt::KeyboardModifiers mods) {
  // While a zoom window is being chosen, Enter is left to the base class.
  if (!ZoomWindowMode && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
    EditImperfection();
    return true;
  }
  return TOknoSchPrMs::KeyDown(key, mods);
}

void TOknoImper::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) EditImperfection();
}

TOknoImper* CmImperfections(QMdiArea* area) {
  // Matches ModelChanged, which closes the window once the bars are gone.
  if (model::Model().BarCount == 0) return nullptr;
  return kernel::OpenMdiChild<TOknoImper>(area, [] { return new TOknoImper(nullptr); });
}

}  // namespace framecalc::geometry
