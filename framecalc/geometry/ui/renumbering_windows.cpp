#include "framecalc/geometry/ui/renumbering_windows.h"

#include <QMdiSubWindow>
#include <QMouseEvent>
#include <algorithm>
#include <cmath>

#include "framecalc/geometry/drawing_context.h"
#include "framecalc/geometry/model_drawing.h"
#include "framecalc/geometry/number_lists.h"
#include "framecalc/geometry/renumbering.h"
#include "framecalc/kernel/float_text.h"
#include "framecalc/kernel/message_box.h"
#include "framecalc/kernel/parametry2d.h"
#include "framecalc/kernel/resource_text.h"
#include "framecalc/kernel/string_routines.h"
#include "framecalc/kernel/ui/group_dialogs.h"
#include "framecalc/kernel/ui/mdi_child_open.h"
#include "framecalc/kernel/ui/std_dialogs.h"
#include "framecalc/kernel/validators.h"
#include "platform/qt/embedded_resources.h"

namespace framecalc::geometry {

namespace {

constexpr int kHelpRenumberBars = 370;
constexpr int kHelpRenumberNodes = 380;
constexpr int kRenumberPanelFrame = 1000;
constexpr std::intptr_t kRenumberLoadsFlag = 64;

// The number typed into the input box for the current item, or 0 when cancelled.
int AskRenumber(QWidget* owner, int current, int count, std::uint16_t prompt) {
  std::string text = kernel::FloatToText(5, 0, current);
  kernel::TInputDialog dialog(owner, kernel::LoadResText(kTextRenumbering), kernel::LoadResText(prompt), text, 6,
                              std::make_unique<kernel::TRangeValidator>(1, count));
  if (dialog.exec() != kernel::kMrOk) return 0;
  return static_cast<int>(std::lround(kernel::TextToFloat(text)));
}

// The list from a group dialog on `templ`: the dialog again after a bad
// text; the dialog's result, 2 for a cancel or a blank text.
int AskRenumberList(QWidget* owner, int templ, std::string buffer, int count, int capacity, std::uint16_t badText,
                    std::uint16_t caption, bool barChars, std::vector<int>& list) {
  while (true) {
    int result = 0;
    if (barChars) {
      kernel::TDialogGrupaPr dialog(owner, templ, buffer, 100);
      result = dialog.exec();
    } else {
      kernel::TDialogGrupa dialog(owner, templ, buffer, 100);
      result = dialog.exec();
    }
    if (result != kernel::kMrOk || kernel::TrimStr(buffer).empty()) {
      list.clear();
      return kernel::kMrCancel;
    }
    if (BuildNumberList(buffer, count, capacity, list)) return result;
    kernel::ShowMessageBox(kernel::LoadResText(caption), kernel::LoadResText(badText),
                           kernel::kMbOk | kernel::kMbIconError);
  }
}

void CloseRenumberWindow(QWidget* w) {
  if (auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget())) sub->close();
  else w->close();
}

void SetRenumberCursor(kernel::TWindowWorldZoom& w, bool sequence) {
  const kernel::DrawingWindowGlobals& g = kernel::DrawingWindows();
  if (sequence && g.NumCursor) w.NormalCursor = *g.NumCursor;
  else w.NormalCursor = g.ArrowCursor ? *g.ArrowCursor : QCursor(Qt::ArrowCursor);
  w.setCursor(w.NormalCursor);
}

}  // namespace

// ------------------------------------------------------------ TOknoGeoNrPr

TOknoGeoNrPr::TOknoGeoNrPr(QWidget* owner) : TOknoSchPr(owner, kernel::LoadResText(kTextRenumberBarsCaption)) {
  setObjectName(QStringLiteral("TOknoGeoNrPr"));
  setWindowIcon(platform::LoadResourceIcon("ICO_GRB"));
  ShowLoads = false;
  ShowNumbers = false;
  auto& h = MessageHandlers();
  h.On(platform::kMsgModelChanged, [this](std::intptr_t, std::intptr_t flags) { ModelChanged(flags); });
  h.On(platform::CommandMessage(kCmStampOrSequence), [this](std::intptr_t, std::intptr_t) { SequenceModeCommand(); });
  UpdateData();
}

void TOknoGeoNrPr::UpdateData() {
  List.clear();
  UpdatePanel();
}

sections::TStatusL* TOknoGeoNrPr::CreateStatusPanel() {
  return new TStatusGeo(
      this, "S_G_RenBars", {kRenumberPanelFrame}, [this] { RenumberDialog(); },
      [this](TStatusGeo& p) { p.SetItemText(110, PanelValue(CurrentBar, 4, 0)); });
}

void TOknoGeoNrPr::MdiActivate(bool active) {
  TOknoSchPr::MdiActivate(active);
  if (!active) {
    menu_.Remove();
    return;
  }
  setWhatsThis(QString::number(kHelpRenumberBars));
  ActivateGeometryPalette("TOOLBAR_GRB", {{kCmLoadScheme, ShowLoads},
                                          {kCmNumbering, ShowNumbers},
                                          {kernel::kCmZoomWindow, ZoomWindowMode},
                                          {kCmStampOrSequence, SequenceMode}});
  menu_.Add(this, {{kCmNumbering, 22}, {kCmLoadScheme, 23}});
  setFocus();
}

void TOknoGeoNrPr::PaintWindow(platform::Dc& dc) {
  PrepareDC(dc);
  const kernel::Parametry2DModel& o = kernel::Parametry2D();
  StructureFlags f = Flags();
  f.BarNumbers = false;
  f.DimUnselected = SequenceMode;
  DrawingContext ctx;
  DrawStructure(ctx, &dc, dc, f);
  const model::TModelTables& m = ModelTables();
  dc.SetBkMode(platform::BkMode::Opaque);
  dc.SetBkColor(kernel::ColorRGB(o.KolorTla));
  for (int n = 1; n <= m.BarCount; ++n) {
    const bool done = SequenceMode && m.BarSelected[static_cast<std::size_t>(n - 1)] == 0;
    DrawBarNumber(ctx, &dc, dc, n, kernel::ColorRGB(done ? o.KolorWygaszone : o.KolorTekst));
  }
  if (!SequenceMode) DrawBar(dc, CurrentBar, true);
  kernel::TWindowWorldZoom::PaintWindow(dc);
}

void TOknoGeoNrPr::RenumberDialog() {
  if (SequenceMode) return;
  const int count = ModelTables().BarCount;
  if (CurrentBar < 1 || CurrentBar > count) return;
  const int k = AskRenumber(this, CurrentBar, count, kTextNewBarNumber);
  if (k < 1 || k > count) return;
  ExchangeBars(CurrentBar, k);
  Invalidate();
  PostGeometryChange(this, platform::kModelChangedGeometry);
  UpdatePanel();
}

int TOknoGeoNrPr::SelectGroup(std::string& selection, int /*templ*/) {
  if (SequenceMode) return kernel::kMrCancel;
  const int result = AskRenumberList(this, kernel::kTemplateBarRenumbering, selection, ModelTables().BarCount,
                                     model::kMaxBars, kTextBadBarList, kTextBarsCaption, true, List);
  if (result == kernel::kMrCancel) return result;
  MoveBarRun(List);
  Invalidate();
  PostGeometryChange(this, platform::kModelChangedGeometry);
  UpdatePanel();
  return result;
}

void TOknoGeoNrPr::SequenceModeCommand() {
  model::TModelTables& m = model::Model();
  if (SequenceMode) {
    EndSequence();
    return;
  }
  NextNumber = 1;
  SequenceMode = true;
  SetRenumberCursor(*this, true);
  std::fill(m.BarSelected.begin(), m.BarSelected.begin() + m.BarCount, std::uint8_t{1});
  kernel::SetPaletteToolState(kCmStampOrSequence, true);
  Invalidate();
}

void TOknoGeoNrPr::EndSequence() {
  model::TModelTables& m = model::Model();
  SequenceMode = false;
  SetRenumberCursor(*this, false);
  std::fill(m.BarSelected.begin(), m.BarSelected.end(), std::uint8_t{0});
  kernel::SetPaletteToolState(kCmStampOrSequence, false);
  Invalidate();
}

void TOknoGeoNrPr::ModelChanged(std::intptr_t flags) {
  const model::TModelTables& m = ModelTables();
  if (CurrentBar > m.BarCount) CurrentBar = m.BarCount;
  if (m.BarCount == 0) {
    CloseRenumberWindow(this);
    return;
  }
  if ((flags & (platform::kModelChangedNewTask | platform::kModelChangedGeometry)) != 0) {
    ZoomFit();
    UpdatePanel();
  }
  if ((flags & kRenumberLoadsFlag) != 0 && ShowLoads) {
    Invalidate();
    UpdatePanel();
  }
}

void TOknoGeoNrPr::LButtonDown(QPoint pos, Qt::KeyboardModifiers mods) {
  if (!IgnoreNextClick && !ZoomWindowMode && SequenceMode) {
    const int picked = PickBar(ClientToWorldX(pos.x()), ClientToWorldY(pos.y()));
    if (picked != 0 && SequenceStepBars(picked, NextNumber)) {
      PostGeometryChange(this, platform::kModelChangedGeometry);
      Invalidate();
    }
  }
  TOknoSchPr::LButtonDown(pos, mods);
}

bool TOknoGeoNrPr::KeyDown(int key, Qt::KeyboardModifiers mods) {
  const bool taken = TOknoSchPr::KeyDown(key, mods);
  if (key == Qt::Key_Escape && SequenceMode) {
    EndSequence();
    return true;
  }
  if (!ZoomWindowMode && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
    RenumberDialog();
    return true;
  }
  return taken;
}

void TOknoGeoNrPr::CharMessage(std::intptr_t ch, std::intptr_t keyData) {
  if (ZoomWindowMode || SequenceMode) return;
  TOknoSchPr::CharMessage(ch, keyData);
}

void TOknoGeoNrPr::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) RenumberDialog();
}

// ------------------------------------------------------------ TOknoGeoNrWz

TOknoGeoNrWz::TOknoGeoNrWz(QWidget* owner) : TOknoSchWz(owner, kernel::LoadResText(kTextRenumberNodesCaption)) {
  setObjectName(QStringLiteral("TOknoGeoNrWz"));
  setWindowIcon(platform::LoadResourceIcon("ICO_GRN"));
  ShowLoads = false;
  ShowNumbers = false;
  auto& h = MessageHandlers();
  h.On(platform::kMsgModelChanged, [this](std::intptr_t, std::intptr_t flags) { ModelChanged(flags); });
  h.On(platform::CommandMessage(kCmStampOrSequence), [this](std::intptr_t, std::intptr_t) { SequenceModeCommand(); });
  UpdateData();
}

void TOknoGeoNrWz::UpdateData() {
  ListaWezlow.clear();
  UpdatePanel();
}

sections::TStatusL* TOknoGeoNrWz::CreateStatusPanel() {
  return new TStatusGeo(
      this, "S_G_RenNodes", {kRenumberPanelFrame}, [this] { RenumberDialog(); },
      [this](TStatusGeo& p) { p.SetItemText(110, PanelValue(CurrentNode, 4, 0)); });
}

void TOknoGeoNrWz::MdiActivate(bool active) {
  TOknoSchWz::MdiActivate(active);
  if (!active) {
    menu_.Remove();
    return;
  }
  setWhatsThis(QString::number(kHelpRenumberNodes));
  ActivateGeometryPalette("TOOLBAR_GRB", {{kCmLoadScheme, ShowLoads},
                                          {kCmNumbering, ShowNumbers},
                                          {kernel::kCmZoomWindow, ZoomWindowMode},
                                          {kCmStampOrSequence, SequenceMode}});
  menu_.Add(this, {{kCmNumbering, 22}, {kCmLoadScheme, 23}});
  setFocus();
}

void TOknoGeoNrWz::DrawNode(platform::Dc& dc, int node, bool highlighted) {
  const model::TModelTables& m = ModelTables();
  if (node < 1 || node > m.NodeCount) return;
  const kernel::Parametry2DModel& o = kernel::Parametry2D();
  dc.SetBkMode(platform::BkMode::Transparent);
  const platform::Color color = kernel::ColorRGB(highlighted ? o.KolorWyroznione : o.KolorTekst);
  DrawingContext ctx;
  const model::TWezelRec& n = m.Node(node);
  geometry::DrawNode(ctx, &dc, n.Joint != 0, color, n.X, n.Y);
  DrawNodeNumber(ctx, &dc, dc, node, color);
}

void TOknoGeoNrWz::PaintWindow(platform::Dc& dc) {
  PrepareDC(dc);
  const kernel::Parametry2DModel& o = kernel::Parametry2D();
  StructureFlags f = Flags();
  f.NodeNumbers = false;
  DrawingContext ctx;
  DrawStructure(ctx, &dc, dc, f);
  const model::TModelTables& m = ModelTables();
  dc.SetBkMode(platform::BkMode::Opaque);
  dc.SetBkColor(kernel::ColorRGB(o.KolorTla));
  for (int n = 1; n <= m.NodeCount; ++n) {
    const bool done = SequenceMode && m.NodeSelected[static_cast<std::size_t>(n - 1)] == 0;
    const platform::Color color = kernel::ColorRGB(done ? o.KolorWygaszone : o.KolorTekst);
    geometry::DrawNode(ctx, &dc, m.Node(n).Joint != 0, color, m.Node(n).X, m.Node(n).Y);
    DrawNodeNumber(ctx, &dc, dc, n, color);
  }
  if (!SequenceMode) DrawNode(dc, CurrentNode, true);
  kernel::TWindowWorldZoom::PaintWindow(dc);
}

void TOknoGeoNrWz::RenumberDialog() {
  if (SequenceMode) return;
  const int count = ModelTables().NodeCount;
  if (CurrentNode < 1 || CurrentNode > count) return;
  const int k = AskRenumber(this, CurrentNode, count, kTextNewNodeNumber);
  if (k < 1 || k > count) return;
  ExchangeNodes(CurrentNode, k);
  Invalidate();
  PostGeometryChange(this, platform::kModelChangedGeometry);
  UpdatePanel();
}

int TOknoGeoNrWz::SelectGroup(const std::string& text) {
  if (SequenceMode) return kernel::kMrCancel;
  const int result = AskRenumberList(this, kernel::kTemplateNodeRenumbering, text, ModelTables().NodeCount,
                                     model::kMaxNodes, kTextBadNodeList, kTextNodesCaption, false, ListaWezlow);
  if (result == kernel::kMrCancel) return result;
  MoveNodeRun(ListaWezlow);
  Invalidate();
  PostGeometryChange(this, platform::kModelChangedGeometry);
  UpdatePanel();
  return result;
}

void TOknoGeoNrWz::SequenceModeCommand() {
  model::TModelTables& m = model::Model();
  if (SequenceMode) {
    EndSequence();
    return;
  }
  NextNumber = 1;
  SequenceMode = true;
  SetRenumberCursor(*this, true);
  std::fill(m.NodeSelected.begin(), m.NodeSelected.begin() + m.NodeCount, std::uint8_t{1});
  kernel::SetPaletteToolState(kCmStampOrSequence, true);
  Invalidate();
}

void TOknoGeoNrWz::EndSequence() {
  model::TModelTables& m = model::Model();
  SequenceMode = false;
  SetRenumberCursor(*this, false);
  std::fill(m.NodeSelected.begin(), m.NodeSelected.end(), std::uint8_t{0});
  kernel::SetPaletteToolState(kCmStampOrSequence, false);
  Invalidate();
}

void TOknoGeoNrWz::ModelChanged(std::intptr_t flags) {
  const model::TModelTables& m = ModelTables();
  if (CurrentNode > m.NodeCount) CurrentNode = m.NodeCount;
  if (m.BarCount == 0) {
    CloseRenumberWindow(this);
    return;
  }
  if ((flags & (platform::kModelChangedNewTask | platform::kModelChangedGeometry)) != 0) {
    ZoomFit();
    UpdatePanel();
  }
  if ((flags & kRenumberLoadsFlag) != 0 && ShowLoads) {
    Invalidate();
    UpdatePanel();
  }
}

void TOknoGeoNrWz::LButtonDown(QPoint pos, Qt::KeyboardModifiers mods) {
  if (!IgnoreNextClick && !ZoomWindowMode && SequenceMode) {
    const int picked = PickNode(ClientToWorldX(pos.x()), ClientToWorldY(pos.y()));
    if (picked != 0 && SequenceStepNodes(picked, NextNumber)) {
      PostGeometryChange(this, platform::kModelChangedGeometry);
      Invalidate();
    }
  }
  TOknoSchWz::LButtonDown(pos, mods);
}

bool TOknoGeoNrWz::KeyDown(int key, Qt::KeyboardModifiers mods) {
  const bool taken = TOknoSchWz::KeyDown(key, mods);
  if (key == Qt::Key_Escape && SequenceMode) {
    EndSequence();
    return true;
  }
  if (!ZoomWindowMode && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
    RenumberDialog();
    return true;
  }
  return taken;
}

void TOknoGeoNrWz::CharMessage(std::intptr_t ch, std::intptr_t keyData) {
  if (ZoomWindowMode || SequenceMode) return;
  TOknoSchWz::CharMessage(ch, keyData);
  if (!platform::IsSelectElementRequest(platform::kWmChar, keyData) && ch >= '1' && ch <= '9')
    SelectGroup(std::string(1, static_cast<char>(ch)));
}

void TOknoGeoNrWz::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) RenumberDialog();
}

TOknoGeoNrPr* CmRenumberBars(QMdiArea* area) {
  if (model::Model().BarCount == 0) return nullptr;
  return kernel::OpenMdiChild<TOknoGeoNrPr>(area, [] { return new TOknoGeoNrPr(nullptr); });
}

TOknoGeoNrWz* CmRenumberNodes(QMdiArea* area) {
  if (model::Model().BarCount == 0) return nullptr;
  return kernel::OpenMdiChild<TOknoGeoNrWz>(area, [] { return new TOknoGeoNrWz(nullptr); });
}

}  // namespace framecalc::geometry
