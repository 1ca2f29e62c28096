/*
 * Shows nodes relative to a movable reference point and edits their supports. Single edits go from
 * EditSupport straight to the support dialog; group edits first fill ListaWezlow, from the marked
 * nodes or a typed list, and then pass through SupportForList, which edits the first node and
 * copies its support to the list. RefX and RefY belong to the view and are not written to the
 * model; they feed both the cross lines and the panel's distances. The edit and delete paths end
 * by refreshing the model's support flag, and ModelChanged refits or closes the window.
 */
#include "framecalc/geometry/ui/nodes_window.h"

#include <QMdiSubWindow>
#include <QMouseEvent>
#include <cmath>

#include "framecalc/geometry/number_lists.h"
#include "framecalc/geometry/support_editing.h"
#include "framecalc/geometry/ui/support_dialog.h"
#include "framecalc/kernel/float_text.h"
#include "framecalc/kernel/message_box.h"
#include "framecalc/kernel/model_change_flags.h"
#include "framecalc/kernel/parametry2d.h"
#include "framecalc/kernel/resource_text.h"
#include "framecalc/kernel/string_routines.h"
#include "framecalc/kernel/ui/group_dialogs.h"
#include "framecalc/kernel/ui/mdi_child_open.h"
#include "framecalc/kernel/world_mapping.h"
#include "framecalc/model/selection_text.h"
#include "platform/qt/embedded_resources.h"

namespace framecalc::geometry {

namespace {

constexpr int kHelpNodes = 330;
constexpr int kNodePanelFrame = 1002;
constexpr double kCoordListReach = 2000;

// Inside an MDI area the surrounding sub-window is the one to close; the widget itself is closed
// only when it has no such parent.
void CloseGeometryWindow(QWidget* w) {
  if (auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget())) sub->close();
  else w->close();
}

}  // namespace

TOknoGeoWz::TOknoGeoWz(QWidget* owner) : TOknoSchWzMs(owner, kernel::LoadResText(kTextNodesWindowCaption)) {
  setObjectName(QStringLiteral("TOknoGeoWz"));
  setWindowIcon(platform::LoadResourceIcon("ICO_GN"));
  // Steps is used with indices 1 to 6, and the window starts on the fourth.
  StepIndex = 4;
  auto& h = MessageHandlers();
  h.On(platform::kMsgModelChanged, [this](std::intptr_t, std::intptr_t flags) { ModelChanged(flags); });
  h.On(platform::CommandMessage(kCmDelete), [this](std::intptr_t, std::intptr_t) { DeleteSupportsCommand(); });
  UpdateData();
}

TOknoGeoWz::~TOknoGeoWz() = default;

void TOknoGeoWz::UpdateData() {
  Zoom = 1;
  const model::TModelTables& m = ModelTables();
  // Without nodes the reference point keeps its old place, as there is no node 1 to read.
  if (m.NodeCount >= 1) {
    RefX = m.Node(1).X;
    RefY = m.Node(1).Y;
  }
  UpdatePanel();
}

sections::TStatusL* TOknoGeoWz::CreateStatusPanel() {
  return new TStatusGeo(
      this, "S_G_Nodes", {kNodePanelFrame}, [this] { EditSupport(); },
      [this](TStatusGeo& p) { FillStatus(p); });
}

// Positions are relative to the reference point: with it at (4, 0) and the node at (7, 4), the
// panel gets 3, 4 and the distance 5.
void TOknoGeoWz::FillStatus(TStatusGeo& p) const {
  const model::TModelTables& m = ModelTables();
  if (HasSelection || CurrentNode < 1 || CurrentNode > m.NodeCount) {
    // The list must hold every item filled below; one left out would go on showing the previous
    // node's text.
    for (int id : {110, 101, 102, 103, 104, 105, 401, 108, 113}) p.SetItemText(id, "");
    return;
  }
  const model::TWezelRec& n = m.Node(CurrentNode);
  const double dx = n.X - RefX;
  const double dy = n.Y - RefY;
  p.SetItemText(110, PanelValue(CurrentNode, 4, 0));
  p.SetItemText(101, PanelValue(dx, 9, 3));
  p.SetItemText(102, PanelValue(dy, 9, 3));
  p.SetItemText(103, PanelValue(std::sqrt(dx * dx + dy * dy), 9, 3));
  p.SetItemText(104, PanelValue(kernel::AngleDeg(dx, dy), 8, 2));
  p.SetItemText(105, PanelValue(Steps[StepIndex], 6, 3));
  if (n.Support) {
    const model::TPodporaRec& s = *n.Support;
    // The kind is added to the first text's number, so the resource texts must stand in the order
    // of the Kind values.
    p.SetItemText(401, kernel::LoadResText(static_cast<std::uint16_t>(kTextSupportKind0 + s.Kind)));
    p.SetItemText(108, PanelValue(s.Angle, 7, 1));
    // Built up from the two flags: either text alone, both joined by " + ", or an empty string
    // when neither is set.
    std::string props;
    if (s.HasSpring != 0) props = kernel::LoadResText(kTextSpringSupport);
    if (s.HasSettlement != 0) props += (props.empty() ? "" : " + ") + kernel::LoadResText(kTextForced);
    p.SetItemText(113, props);
  } else {
    // A node without a support keeps its number and coordinates on the panel; only the three
    // support items are cleared.
    for (int id : {401, 108, 113}) p.SetItemText(id, "");
  }
}

void TOknoGeoWz::MdiActivate(bool active) {
  TOknoSchWzMs::MdiActivate(active);
  if (!active) {
    menu_.Remove();
    return;
  }
  setWhatsThis(QString::number(kHelpNodes));
  ActivateGeometryPalette("TOOLBAR_GN", {{kCmLoadScheme, ShowLoads},
                                         {kCmNumbering, ShowNumbers},
                                         {kCmDimensionLines, ShowDimensionLines},
                                         {kernel::kCmZoomWindow, ZoomWindowMode}});
  menu_.Add(this, {{kCmNumbering, 22}, {kCmLoadScheme, 23}, {kCmDimensionLines, 24}});
  setFocus();
}

// The cross lines are drawn after the base picture, so they lie on top, and span the world window
// from edge to edge through the reference point.
void TOknoGeoWz::PaintWindow(platform::Dc& dc) {
  TOknoSchWzMs::PaintWindow(dc);
  PrepareDC(dc);
  const platform::Color color = kernel::ColorRGB(kernel::Parametry2D().KolorWymiar);
  dc.SelectPen(platform::Pen::Solid(1, color));
  const std::int32_t x = kernel::WorldToDevX(RefX);
  const std::int32_t y = kernel::WorldToDevY(RefY);
  dc.MoveTo({kernel::WorldToDevX(WorldLeft), y});
  dc.LineTo({kernel::WorldToDevX(WorldRight), y});
  dc.MoveTo({x, kernel::WorldToDevY(WorldTop)});
  dc.LineTo({x, kernel::WorldToDevY(WorldBottom)});
}

// Both the cross lines and the panel's relative values depend on the point, so callers should set
// it here rather than assign RefX and RefY alone.
void TOknoGeoWz::SetReferencePoint(double x, double y) {
  RefX = x;
  RefY = y;
  Invalidate();
  UpdatePanel();
}

std::vector<int> TOknoGeoWz::SelectedNodes() const {
  std::vector<int> list;
  for (int n = 1; n <= ModelTables().NodeCount; ++n)
    if (Selected[static_cast<std::size_t>(n)] != 0) list.push_back(n);
  return list;
}

// ListaWezlow must not be empty, because front() is read at once. The support edited is that of
// the first node, and the copying waits for OK.
void TOknoGeoWz::SupportForList() {
  TDialogPodp dialog(this, ListaWezlow.front());
  if (dialog.exec() == kernel::kMrOk) {
    CopySupportToNodes(ListaWezlow.front(), ListaWezlow);
    PostGeometryChange(this, kernel::kChangeGeometry);
    Invalidate();
  }
  // Runs after a cancel as well as after OK.
  model::RefreshSupportFlag();
  UpdatePanel();
}

void TOknoGeoWz::EditSupport() {
  if (!HasSelection) {
    if (CurrentNode >= 1 && CurrentNode <= ModelTables().NodeCount) {
      TDialogPodp dialog(this, CurrentNode);
      dialog.exec();
    }
    model::RefreshSupportFlag();
    UpdatePanel();
    return;
  }
  ListaWezlow = SelectedNodes();
  // Guards the front() call in SupportForList.
  if (ListaWezlow.empty()) return;
  SupportForList();
}

// Works on a copy of the text, so after a bad list the dialog opens again with what was typed. The
// loop ends on a cancel, a blank text or a list that could be built.
int TOknoGeoWz::SelectGroup(const std::string& text, int templ) {
  std::string buffer = text;
  int result = kernel::kMrCancel;
  while (true) {
    kernel::TDialogGrupa dialog(this, templ, buffer, 100);
    result = dialog.exec();
    if (result != kernel::kMrOk) break;
    if (kernel::TrimStr(buffer).empty()) break;
    if (BuildNumberList(buffer, ModelTables().NodeCount, model::kMaxNodes, ListaWezlow)) break;
    kernel::ShowMessageBox(kernel::LoadResText(kTextNodesCaption), kernel::LoadResText(kTextBadNodeList),
                           kernel::kMbOk | kernel::kMbIconError);
  }
  // Separates the good list from the other two exits; the list is emptied so that no numbers from
  // an earlier group remain.
  if (result != kernel::kMrOk || kernel::TrimStr(buffer).empty()) {
    ListaWezlow.clear();
    return kernel::kMrCancel;
  }
  SupportForList();
  // This is the group dialog's result, so it stays OK even if the support dialog was then
  // cancelled.
  return result;
}

void TOknoGeoWz::DeleteSupportsCommand() {
  const std::vector<int> nodes = HasSelection ? SelectedNodes() : std::vector<int>{CurrentNode};
  // The range test comes before Node() is read. It also protects DeleteSupports, since a current
  // number out of range makes `ask` false and the deletion is skipped.
  const bool ask = HasSelection ? AnyNodeHasSupport(nodes)
                                : CurrentNode >= 1 && CurrentNode <= ModelTables().NodeCount &&
                                      ModelTables().Node(CurrentNode).Support != nullptr;
  if (ask && kernel::ShowMessageBox(kernel::LoadResText(kTextGeometryCaption),
                                    kernel::LoadResText(HasSelection ? kTextDeleteSupports : kTextDeleteSupport),
                                    kernel::kMbYesNo | kernel::kMbIconQuestion) == kernel::kIdYes) {
    DeleteSupports(nodes);
    Invalidate();
    PostGeometryChange(this, kernel::kChangeGeometry);
    UpdatePanel();
  }
  model::RefreshSupportFlag();
}

void TOknoGeoWz::ModelChanged(std::intptr_t flags) {
  if ((flags & kernel::kChangeNewTask) != 0) ClearSelection();
  const model::TModelTables& m = ModelTables();
  if (CurrentNode > m.NodeCount) CurrentNode = m.NodeCount;
  // The test is on bars, not nodes: nodes left without any bar do not keep the window open.
  if (m.BarCount == 0) {
    CloseGeometryWindow(this);
    return;
  }
  // Either change can alter the extent of the structure, so the view is fitted again.
  if ((flags & (kernel::kChangeNewTask | kernel::kChangeGeometry)) != 0) {
    ZoomFit();
    UpdatePanel();
  }
  if ((flags & kernel::kChangeLoads) != 0 && ShowLoads) {
    Invalidate();
    UpdatePanel();
  }
}

void TOknoGeoWz::RButtonDown(QPoint pos, Qt::KeyboardModifiers mods) {
  const int node = PickNode(ClientToWorldX(pos.x()), ClientToWorldY(pos.y()));
  // PickNode gives 0 when no node is hit; the click then goes on to the base class.
  if (node != 0) {
    SetReferencePoint(ModelTables().Node(node).X, ModelTables().Node(node).Y);
    return;
  }
  TOknoSchWzMs::RButtonDown(pos, mods);
}

bool TOknoGeoWz::KeyDown(int key, Qt::KeyboardModifiers mods) {
  if (ZoomWindowMode) return TOknoSchWzMs::KeyDown(key, mods);
  const bool ctrl = (mods & Qt::ControlModifier) != 0;
  if (key == Qt::Key_Return || key == Qt::Key_Enter || (ctrl && key == Qt::Key_P)) {
    EditSupport();
    return true;
  }
  // There is no return in this branch, so the key still reaches the base class afterwards.
  if (key == Qt::Key_Delete) {
    DeleteSupportsCommand();
  } else if ((mods & Qt::ShiftModifier) != 0 &&
             (key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down)) {
    // The coordinate lists are built on first need and used again while both hold entries.
    if (model::CoordListX().empty() || model::CoordListY().empty())
      model::BuildCoordLists(-kCoordListReach, kCoordListReach, -kCoordListReach, kCoordListReach);
    double x = RefX;
    double y = RefY;
    // Each arrow changes one axis, taking the neighbouring entry of that axis's list; the other
    // coordinate passes through unchanged.
    if (key == Qt::Key_Left) x = model::PrevCoordBelow(model::CoordListX(), RefX);
    if (key == Qt::Key_Right) x = model::NextCoordAbove(model::CoordListX(), RefX);
    if (key == Qt::Key_Down) y = model::PrevCoordBelow(model::CoordListY(), RefY);
    if (key == Qt::Key_Up) y = model::NextCoordAbove(model::CoordListY(), RefY);
    SetReferencePoint(x, y);
    return true;
  }
  return TOknoSchWzMs::KeyDown(key, mods);
}

void TOknoGeoWz::CharMessage(std::intptr_t ch, std::intptr_t keyData) {
  if (ZoomWindowMode) return;
  TOknoSchWzMs::CharMessage(ch, keyData);
  if (platform::IsSelectElementRequest(platform::kWmChar, keyData)) return;
  if (ch == '<' || ch == '>') {
    // The index runs in a ring: '<' goes from 4 to 3 and from 1 to 6, '>' from 6 to 1.
    if (ch == '<') StepIndex = StepIndex <= 1 ? 6 : StepIndex - 1;
    else StepIndex = StepIndex >= 6 ? 1 : StepIndex + 1;
    if (StatusPanel != nullptr) StatusPanel->SetItemText(105, PanelValue(Steps[StepIndex], 6, 3));
  } else if (ch >= '1' && ch <= '9') {
    // A digit opens the group dialog with itself as the first character. The marked selection is
    // dropped first, since the typed list takes its place.
    ClearSelection();
    SelectGroup(std::string(1, static_cast<char>(ch)), kernel::kTemplateNodeGroup);
  }
}

void TOknoGeoWz::mouseDoubleClickEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) EditSupport();
}

TOknoGeoWz* CmGeometryNodes(QMdiArea* area) {
  if (model::Model().BarCount == 0) return nullptr;
  return kernel::OpenMdiChild<TOknoGeoWz>(area, [] { return new TOknoGeoWz(nullptr); });
}

}  // namespace framecalc::geometry
