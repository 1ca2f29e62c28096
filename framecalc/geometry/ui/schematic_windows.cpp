/*
 * Draws the whole structure in MDI child windows and lets the user pick a current bar or node, or
 * several at once, by mouse or keyboard. TOknoSch holds the common drawing, display toggles and
 * zoom. TOknoSchPr and TOknoSchWz add picking for bars and nodes, and their Ms variants add a
 * multiple selection. The picking logic sits in templates driven by a Kind struct, so a change
 * there affects both families. Display defaults and the last current element live in one shared
 * SchematicGlobals, which carries them from one window to the next. Element numbers run from 1.
 */
#include "framecalc/geometry/ui/schematic_windows.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QResizeEvent>
#include <algorithm>
#include <functional>
#include <limits>
#include <vector>

#include "framecalc/kernel/message_box.h"
#include "framecalc/kernel/model_change_flags.h"
#include "framecalc/kernel/parametry2d.h"
#include "framecalc/kernel/resource_text.h"
#include "framecalc/kernel/ui/form_kv.h"
#include "framecalc/kernel/ui/group_dialogs.h"
#include "framecalc/kernel/world_mapping.h"
#include "framecalc/model/selection_text.h"
#include "framecalc/sections/ui/status_panel.h"
#include "platform/core/measuring_dc.h"
#include "platform/qt/qt_dc.h"

namespace framecalc::geometry {

// The globals are built on the first call, so the order in which other statics are initialised
// does not matter. All callers get the same object.
SchematicGlobals& Schematic() {
  static SchematicGlobals globals;
  return globals;
}

// Assigns over the one instance, so references taken earlier stay valid. Windows already open keep
// their own Show flags, because they copied the defaults when they were constructed.
void ResetSchematicGlobals() { Schematic() = SchematicGlobals{}; }

namespace {

platform::Color OptionRgb(kernel::TColor c) { return kernel::ColorRGB(c); }

// Gives null before a main form exists and when that form holds no MDI area, so callers must test
// the result.
QMdiArea* MainMdiArea() {
  QWidget* main = kernel::ApplicationMainForm();
  return main != nullptr ? main->findChild<QMdiArea*>() : nullptr;
}

// A picking window opened while another one is the active MDI child takes
// its view (unless that one's zoom is exactly 1).
void InheritActiveView(kernel::TWindowWorldZoom& window) {
  QMdiArea* area = MainMdiArea();
  if (area == nullptr || area->activeSubWindow() == nullptr) return;
  QWidget* child = area->activeSubWindow()->widget();
  auto* source = dynamic_cast<kernel::TWindowWorldZoom*>(child);
  // Only another bar or node window can hand over its view; other kinds of zoomable window are
  // passed over. The values are merely stored in the Inherited fields here.
  if (source == nullptr || source == &window) return;
  if (dynamic_cast<TOknoSchPr*>(child) == nullptr && dynamic_cast<TOknoSchWz*>(child) == nullptr) return;
  window.InheritedLeft = source->ReqLeft;
  window.InheritedRight = source->ReqRight;
  window.InheritedTop = source->ReqTop;
  window.InheritedBottom = source->ReqBottom;
  window.InheritedZoom = source->Zoom;
}

// Does nothing until the window sits in a QMdiSubWindow, so it can be called early and again after
// each parent change. The property on the subwindow stops a second connection, which would run
// onChange twice per activation. The window is the context object of the connection, so Qt drops
// the connection when the window dies.
void WatchMdiActivation(QWidget* window, const std::function<void(bool)>& onChange) {
  auto* sub = qobject_cast<QMdiSubWindow*>(window->parentWidget());
  if (sub == nullptr || sub->property("fcWatched").toBool()) return;
  sub->setProperty("fcWatched", true);
  QObject::connect(sub, &QMdiSubWindow::windowStateChanged, window,
                   [onChange](Qt::WindowStates oldState, Qt::WindowStates newState) {
                     // The signal also reports maximising and minimising. Comparing the active bit
                     // before and after lets through only real activations and deactivations.
                     const bool was = oldState.testFlag(Qt::WindowActive);
                     const bool is = newState.testFlag(Qt::WindowActive);
                     if (was != is) onChange(is);
                   });
}

void ShowPanel(sections::TStatusL* panel) {
  if (panel == nullptr) return;
  panel->show();
  platform::SendWindowMessage(panel, platform::kMsgRefreshStatusPanel);
  panel->UpdateStatus(0);
}


// The bar and node picking windows work alike on their own kind of element;
// these say which members hold it.
struct SchematicBarKind {
  // Pointers to members, applied as w.*Kind::Current or (w.*Kind::Draw)(...). A call through a
  // pointer to a virtual method still reaches the override, so a derived window that overrides
  // DrawNode gets its own drawing from the shared templates.
  static constexpr auto Current = &TOknoSchPr::CurrentBar;
  static constexpr auto Draw = &TOknoSchPr::DrawBar;
  static constexpr auto Count = &model::TModelTables::BarCount;
  static constexpr auto Last = &SchematicGlobals::LastCurrentBar;
};

struct SchematicNodeKind {
  static constexpr auto Current = &TOknoSchWz::CurrentNode;
  static constexpr auto Draw = &TOknoSchWz::DrawNode;
  static constexpr auto Count = &model::TModelTables::NodeCount;
  static constexpr auto Last = &SchematicGlobals::LastCurrentNode;
};

template <class Window>
void WatchOwnMdiActivation(Window* window) {
  // MdiActivate is looked up when the signal arrives, not when the connection is made. Connecting
  // from a base class constructor therefore still reaches the override of the finished window.
  WatchMdiActivation(window, [window](bool active) { window->MdiActivate(active); });
}

template <class Kind, class Window>
void SetupPickingWindow(Window& w) {
  // Zero means that nothing has been remembered yet. The remembered number may come from a larger
  // model; ActivatePickingWindow lowers it to the present count.
  if (Schematic().*Kind::Last > 0) w.*Kind::Current = Schematic().*Kind::Last;
  w.UpdatePanel();
}

template <class Kind, class Window>
void ActivatePickingWindow(Window& w, bool active) {
  // The model may have shrunk while another window was active. With 9 bars left, a current bar of
  // 12 becomes 9; in an empty model it becomes 0, which the Draw methods ignore.
  const int count = w.ModelTables().*Kind::Count;
  if (w.*Kind::Current > count) w.*Kind::Current = count;
  if (active) {
    // Set on every activation, also one without a click. The next mouse move clears it again, so
    // only a press that comes straight after the activation is swallowed.
    w.IgnoreNextClick = true;
    if (w.StatusPanel == nullptr) w.StatusPanel = w.CreateStatusPanel();
    ShowPanel(w.StatusPanel);
    return;
  }
  // The current element is remembered here for the next window of the same kind. The status panel
  // lives only while the window is active, and the pointer must be nulled because the next
  // activation creates a panel only when it finds null.
  Schematic().*Kind::Last = w.*Kind::Current;
  delete w.StatusPanel;
  w.StatusPanel = nullptr;
  platform::PostWindowMessage(kernel::ApplicationMainForm(), platform::kMsgPickingWindowActivation, 1, 0);
  w.setWhatsThis(QString::number(kHelpContextSchematic));
}

// Redraws the old current element normally and makes `index` current.
template <class Kind, class Window>
void MovePickingCurrent(Window& w, int index) {
  // The old element is drawn plain before the new one is highlighted. This order matters when
  // index equals the current number, as after a click that hit no bar: the element ends up
  // highlighted. Without a DC the number still changes and the panel is updated.
  auto dc = w.WindowDc();
  if (dc) {
    w.PrepareDC(*dc);
    (w.*Kind::Draw)(*dc, w.*Kind::Current, false);
  }
  w.*Kind::Current = index;
  if (dc) (w.*Kind::Draw)(*dc, w.*Kind::Current, true);
  w.UpdatePanel();
}

// The click that activated the window only activates it.
template <class Window>
bool SwallowActivatingClick(Window& w) {
  if (!w.IgnoreNextClick) return false;
  w.IgnoreNextClick = false;
  return true;
}

// A key that names an element by number makes it current (0 or past the
// end: the last one); true when the key was such a request.
template <class MakeCurrentFn>
bool PickByNumberKey(std::intptr_t ch, std::intptr_t keyData, int count, MakeCurrentFn makeCurrent) {
  if (!platform::IsSelectElementRequest(platform::kWmChar, keyData)) return false;
  // With 7 elements, 3 picks element 3, while 0 and 12 both pick element 7.
  const int n = static_cast<int>(ch);
  makeCurrent(n == 0 || n > count ? count : n);
  return true;
}

template <class Window>
void ClearSelectionOnNewTask(Window* w) {
  // Element numbers mean nothing in a new task, so the selection is dropped then. Model changes
  // without the kChangeNewTask bit leave it alone.
  w->MessageHandlers().On(platform::kMsgModelChanged, [w](std::intptr_t, std::intptr_t flags) {
    if ((flags & kernel::kChangeNewTask) != 0) w->ClearSelection();
  });
}

template <class Kind, class Window>
void PaintSelected(Window& w, platform::Dc& dc) {
  // The current element is skipped because the base PaintWindow has already highlighted it.
  // Selected is indexed by the element number itself, so slot 0 belongs to no element.
  for (int i = 1; i <= w.ModelTables().*Kind::Count; ++i)
    if (w.Selected[static_cast<std::size_t>(i)] != 0 && i != w.*Kind::Current) (w.*Kind::Draw)(dc, i, true);
}

// A click on an element: with Shift it toggles that one in the selection
// (the last selected becomes current), without it only that one is current.
template <class Kind, class Window>
void ClickSelect(Window& w, int picked, Qt::KeyboardModifiers mods) {
  if (picked == 0) return;
  auto dc = w.WindowDc();
  if (dc) w.PrepareDC(*dc);
  // Without a selection the old element is highlighted only because it is current, so it has to be
  // drawn plain before the current number moves on. With a selection it may be highlighted in its
  // own right.
  if (!w.HasSelection && dc) (w.*Kind::Draw)(*dc, w.*Kind::Current, false);
  if (mods & Qt::ShiftModifier) {
    w.HasSelection = true;
    auto& flag = w.Selected[static_cast<std::size_t>(picked)];
    flag = flag != 0 ? 0 : 1;
    if (dc) (w.*Kind::Draw)(*dc, picked, flag != 0);
    // The scan runs downwards, so the highest selected number becomes current, whatever the order
    // of the clicks. With 2 and 5 selected, Shift and a click on 3 leaves 5 current.
    for (int i = w.ModelTables().*Kind::Count; i >= 1; --i) {
      if (w.Selected[static_cast<std::size_t>(i)] != 0) {
        w.*Kind::Current = i;
        break;
      }
    }
  } else {
    // This must come before the new element is drawn. If there was a selection, the whole window
    // is also invalidated, which removes the highlight of the other elements.
    w.ClearSelection();
    w.*Kind::Current = picked;
    if (dc) (w.*Kind::Draw)(*dc, picked, true);
  }
  w.UpdatePanel();
}

// Shift+drag with the left button draws the selection rectangle; true when
// the move went to it.
template <class Window>
bool DragSelectRect(Window& w, QPoint pos, Qt::MouseButtons buttons, Qt::KeyboardModifiers mods) {
  // A left edge of -1 marks that no drag is under way; the Ms windows set the rectangle on a
  // button press and DropSelectRect resets it.
  if (!((buttons & Qt::LeftButton) && (mods & Qt::ShiftModifier) && w.SelectRect.left != -1 && !w.ZoomWindowMode))
    return false;
  auto dc = w.WindowDc();
  if (dc) {
    // DrawFocusRect inverts pixels, so drawing the old frame a second time erases it. Each frame
    // must be drawn exactly twice with the same corners, which is why the corner moves only
    // between the two calls.
    dc->DrawFocusRect(w.SelectRect.Normalized());
    w.SelectRect.right = pos.x();
    w.SelectRect.bottom = pos.y();
    dc->DrawFocusRect(w.SelectRect.Normalized());
  }
  w.IgnoreNextClick = false;
  return true;
}

// Ends a drag: with Shift the elements `inside` finds in the rectangle join
// the selection. Only a rectangle dragged to the right and downwards selects.
template <class Kind, class Window, class Inside>
void DropSelectRect(Window& w, QPoint pos, Qt::KeyboardModifiers mods, Inside inside) {
  if (w.ZoomWindowMode || w.SelectRect.left == -1) return;
  auto dc = w.WindowDc();
  if (dc) {
    // Erases the last frame left by DragSelectRect. It needs the old corner, so it comes before
    // right and bottom take the release position.
    dc->DrawFocusRect(w.SelectRect.Normalized());
    w.PrepareDC(*dc);
  }
  w.SelectRect.right = pos.x();
  w.SelectRect.bottom = pos.y();
  // The raw rectangle is tested, not the normalised one, so a drag to the left or upwards counts
  // as empty and selects nothing.
  if ((mods & Qt::ShiftModifier) && !w.SelectRect.IsEmpty()) {
    const model::TModelTables& m = w.ModelTables();
    // An element that was highlighted only as the current one goes back to plain, since the
    // current number may move to an element in the rectangle.
    if (dc && w.Selected[static_cast<std::size_t>(w.*Kind::Current)] == 0) (w.*Kind::Draw)(*dc, w.*Kind::Current, false);
    // Flags are set here, never toggled, so elements selected earlier stay selected. Because the
    // loop counts up, the highest number found inside ends as the current element.
    for (int i = 1; i <= m.*Kind::Count; ++i) {
      if (inside(m, i)) {
        w.Selected[static_cast<std::size_t>(i)] = 1;
        w.HasSelection = true;
        w.*Kind::Current = i;
        if (dc) (w.*Kind::Draw)(*dc, i, true);
      }
    }
  }
  // Ends the drag for DragSelectRect. The inside callbacks read SelectRect themselves, so it may
  // be cleared only after the loop.
  w.SelectRect = {-1, -1, -1, -1};
  w.UpdatePanel();
}

}  // namespace

// ------------------------------------------------------------------ TOknoSch

TOknoSch::TOknoSch(QWidget* owner, const std::string& caption)
    : TWindowWorldZoom(owner, caption),
      ShowNumbers(Schematic().ShowNumbersDefault),
      ShowLoads(Schematic().ShowLoadsDefault),
      ShowDimensionLines(Schematic().ShowDimensionLinesDefault) {
  // The window starts with the display settings last chosen in any schematic window, copied by the
  // initialisers above. Each toggle below changes this window and the shared default together, so
  // later windows follow it while those already open keep their state.
  std::copy(kernel::kSchematicSteps.begin(), kernel::kSchematicSteps.end(), Steps.begin());
  StepIndex = 4;
  auto& h = MessageHandlers();
  h.On(platform::CommandMessage(kCmNumbering), [this](std::intptr_t, std::intptr_t) {
    ShowNumbers = !ShowNumbers;
    Schematic().ShowNumbersDefault = ShowNumbers;
    kernel::SetPaletteToolState(kCmNumbering, ShowNumbers);
    Invalidate();
  });
  h.On(platform::CommandMessage(kCmLoadScheme), [this](std::intptr_t, std::intptr_t) {
    ShowLoads = !ShowLoads;
    Schematic().ShowLoadsDefault = ShowLoads;
    kernel::SetPaletteToolState(kCmLoadScheme, ShowLoads);
    Invalidate();
  });
  h.On(platform::CommandMessage(kCmDimensionLines), [this](std::intptr_t, std::intptr_t) {
    ShowDimensionLines = !ShowDimensionLines;
    Schematic().ShowDimensionLinesDefault = ShowDimensionLines;
    kernel::SetPaletteToolState(kCmDimensionLines, ShowDimensionLines);
    Invalidate();
  });
  h.On(platform::CommandMessage(kernel::kCmZoomFit), [this](std::intptr_t, std::intptr_t) { CmZoomFitTwoStages(); });
  h.On(platform::kMsgCheckDisplayItems, [this](std::intptr_t w, std::intptr_t) { CheckDisplayItems(w); });
}

// Built afresh for each drawing, so a toggle needs only a repaint. The paint and the measuring
// pass of CmZoomFitTwoStages both use it and so cover the same items. ShowNumbers governs node and
// bar numbers alike.
StructureFlags TOknoSch::Flags() const {
  StructureFlags f;
  f.Nodes = true;
  f.DimensionLines = ShowDimensionLines;
  f.NodeNumbers = ShowNumbers;
  f.BarNumbers = ShowNumbers;
  f.Loads = ShowLoads;
  f.LoadValues = ShowLoadValues;
  f.DimUnselected = GreyUnselected;
  return f;
}

void TOknoSch::PaintWindow(platform::Dc& dc) {
  PrepareDC(dc);
  DrawingContext ctx;
  DrawStructure(ctx, &dc, dc, Flags());
  TWindowWorldZoom::PaintWindow(dc);
}

// The view is first reset by the base class, then fitted to the nodes. Fewer than two nodes span
// no extent, so the base view is kept, though Zoom has already been set from the options.
void TOknoSch::ZoomFit() {
  TWindowWorldZoom::ZoomFit();
  Zoom = kernel::Parametry2D().SkalaSchematu;
  const model::TModelTables& m = ModelTables();
  if (m.NodeCount < 2) return;
  // Minimums start at plus infinity and maximums at minus infinity, so the first node replaces all
  // four. The other three are initialised from minX, which must stay first in the declaration.
  double minX = std::numeric_limits<double>::infinity(), maxX = -minX, minY = minX, maxY = -minX;
  for (int i = 1; i <= std::min(m.NodeCount, model::kMaxNodes); ++i) {
    minX = std::min(minX, m.Node(i).X);
    maxX = std::max(maxX, m.Node(i).X);
    minY = std::min(minY, m.Node(i).Y);
    maxY = std::max(maxY, m.Node(i).Y);
  }
  // The third argument is the top edge, and it receives maxY because world Y grows upwards.
  if (SetWorldWindow(minX, maxX, maxY, minY, 0.2)) Invalidate();
}

// Fits the view in two passes. The first uses node coordinates alone; the second measures how far
// the drawing itself reaches, because loads, numbers and dimension lines can extend past the
// outermost nodes.
void TOknoSch::CmZoomFitTwoStages() {
  ZoomFit();
  Zoom = kernel::Parametry2D().SkalaSchematu;
  const model::TModelTables& m = ModelTables();
  if (m.NodeCount < 2) return;
  double minX = std::numeric_limits<double>::infinity(), maxX = -minX, minY = minX, maxY = -minX;
  for (int i = 1; i <= std::min(m.NodeCount, model::kMaxNodes); ++i) {
    minX = std::min(minX, m.Node(i).X);
    maxX = std::max(maxX, m.Node(i).X);
    minY = std::min(minY, m.Node(i).Y);
    maxY = std::max(maxY, m.Node(i).Y);
  }
  if (!SetWorldWindow(minX, maxX, maxY, minY, 0.2)) return;
  // The drawing measured where it really reaches: extent mode paints nothing.
  platform::MeasuringDc measure(platform::QtTextMeasuring());
  // The measuring DC is prepared after the first SetWorldWindow, so the extent is measured in the
  // view of the first pass. The device edges are then turned back into world coordinates to set
  // the final window.
  PrepareDC(measure);
  DrawingContext ctx;
  ctx.ResetExtent();
  // The null target means that nothing is painted; only ctx.DrawnExtent grows. The separate DC
  // argument supplies the text sizes.
  DrawStructure(ctx, nullptr, measure, Flags());
  const platform::Rect e = ctx.DrawnExtent;
  if (SetWorldWindow(kernel::DevToWorldX(e.left), kernel::DevToWorldX(e.right), kernel::DevToWorldY(e.top),
                     kernel::DevToWorldY(e.bottom), 0.05))
    Invalidate();
}

// The menu pointer travels as an integer in the message. The state is 1 or 0 for the four display
// commands and -1 for other actions, which are left untouched, so the menu may hold unrelated
// items.
void TOknoSch::CheckDisplayItems(std::intptr_t menu) {
  auto* m = reinterpret_cast<QMenu*>(menu);
  if (m == nullptr) return;
  for (QAction* a : m->actions()) {
    const int id = a->data().toInt();
    const int state = id == kCmNumbering ? ShowNumbers
                      : id == kCmLoadScheme ? ShowLoads
                      : id == kCmDimensionLines ? ShowDimensionLines
                      : id == kCmLoadValues ? ShowLoadValues
                                            : -1;
    if (state < 0) continue;
    a->setCheckable(true);
    a->setChecked(state == 1);
  }
}

void TOknoSch::SystemCommand(int command) {
  // Posted rather than sent, so the main form handles the request after this command has returned.
  // Other system commands are ignored here.
  if (command == kSysCmPrint)
    platform::PostWindowMessage(kernel::ApplicationMainForm(), platform::kMsgSystemMenuPrint,
                                static_cast<std::intptr_t>(winId()), reinterpret_cast<std::intptr_t>(this));
}

void TOknoSch::resizeEvent(QResizeEvent* event) {
  // The window is compared with the MDI area less the height of the status panel. Outside an MDI
  // area there is nothing to compare with, so the factor is 1.
  auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget());
  if (sub != nullptr && sub->mdiArea() != nullptr) {
    const QSize area = sub->mdiArea()->viewport()->size();
    SizeFactor = kernel::SizeFactorFor(width(), height(), area.width(),
                                       area.height() - kernel::DrawingWindows().StatusPanelHeight);
    kernel::WorldMapping().WorldTextScale = Zoom * SizeFactor;
  } else {
    SizeFactor = 1.0;
  }
  TWindowWorldZoom::resizeEvent(event);
}

// ---------------------------------------------------------------- TOknoSchPr

TOknoSchPr::TOknoSchPr(QWidget* owner, const std::string& caption) : TOknoSch(owner, caption) {
  InheritActiveView(*this);
  WatchOwnMdiActivation(this);
}

bool TOknoSchPr::event(QEvent* event) {
  // A window is often constructed before it is put into its subwindow. The attempt in the
  // constructor then finds no subwindow, and this one makes the connection.
  if (event->type() == QEvent::ParentChange) WatchOwnMdiActivation(this);
  return TOknoSch::event(event);
}

// The window owns its panel. A deactivated window has already deleted it and holds null, for which
// delete does nothing.
TOknoSchPr::~TOknoSchPr() { delete StatusPanel; }

void TOknoSchPr::SetupWindow() {
  TOknoSch::SetupWindow();
  SetupPickingWindow<SchematicBarKind>(*this);
}

void TOknoSchPr::UpdatePanel() {
  if (StatusPanel != nullptr) StatusPanel->UpdateStatus(0);
}

void TOknoSchPr::MdiActivate(bool active) { ActivatePickingWindow<SchematicBarKind>(*this, active); }

void TOknoSchPr::DrawBar(platform::Dc& dc, int bar, bool highlighted) {
  const model::TModelTables& m = ModelTables();
  if (m.BarCount < 1 || bar < 1 || bar > m.BarCount) return;
  const kernel::Parametry2DModel& o = kernel::Parametry2D();
  dc.SetBkMode(platform::BkMode::Transparent);
  DrawingContext ctx;
  const model::TPretRec& b = m.Bar(bar);
  const model::TWezelRec& a = m.Node(b.NodeA);
  const model::TWezelRec& e = m.Node(b.NodeB);
  const platform::Color text = OptionRgb(o.KolorTekst);
  if (highlighted) {
    const platform::Color hi = OptionRgb(o.KolorWyroznione);
    geometry::DrawBar(ctx, &dc, bar, hi, false, true);
    // An end node takes the highlight colour when its test holds, otherwise the text colour. With
    // both Joint values 0, Release 0 highlights both ends, 1 only the NodeA end, 10 only the NodeB
    // end, and 11 neither. A nonzero Joint highlights its own end in every case.
    const bool hingeA = b.Release < 2 || a.Joint != 0;
    const bool hingeB = b.Release == 0 || b.Release == 10 || e.Joint != 0;
    geometry::DrawNode(ctx, &dc, a.Joint != 0, hingeA ? hi : text, a.X, a.Y);
    geometry::DrawNode(ctx, &dc, e.Joint != 0, hingeB ? hi : text, e.X, e.Y);
    if (ShowNumbers) DrawBarNumber(ctx, &dc, dc, bar, hi);
    return;
  }
  platform::Color color = text;
  // BarSelected counts from 0 while bars count from 1, hence bar - 1; the Selected array of the Ms
  // windows is not shifted. Only the bar and its number are greyed, and the nodes keep the text
  // colour.
  if (GreyUnselected && m.BarSelected[static_cast<std::size_t>(bar - 1)] == 0) color = OptionRgb(o.KolorWygaszone);
  geometry::DrawBar(ctx, &dc, bar, color, false, true);
  geometry::DrawNode(ctx, &dc, a.Joint != 0, text, a.X, a.Y);
  geometry::DrawNode(ctx, &dc, e.Joint != 0, text, e.X, e.Y);
  if (ShowNumbers) DrawBarNumber(ctx, &dc, dc, bar, color);
}

void TOknoSchPr::PaintWindow(platform::Dc& dc) {
  TOknoSch::PaintWindow(dc);
  PrepareDC(dc);
  // Drawn after the whole structure, so the highlight lies on top.
  DrawBar(dc, CurrentBar, true);
}

void TOknoSchPr::MakeCurrent(int bar) { MovePickingCurrent<SchematicBarKind>(*this, bar); }

int TOknoSchPr::PickBar(double x, double y) const {
  const model::TModelTables& m = ModelTables();
  std::vector<kernel::PickBar> bars;
  bars.reserve(static_cast<std::size_t>(m.BarCount));
  // Every bar goes into the list in order, so that a position in it corresponds to a bar number;
  // leaving one out would shift the numbers after it.
  for (int i = 1; i <= m.BarCount; ++i) {
    const model::TPretRec& b = m.Bar(i);
    bars.push_back({m.Node(b.NodeA).X, m.Node(b.NodeA).Y, b.CosA, b.SinA, b.Length});
  }
  // The mouse tolerance is divided by the scale to get world units: 5 at a scale of 50 gives 0.1.
  // The reach on screen thus stays the same at any zoom.
  return kernel::NearestBar(bars, x, y, kernel::Parametry2D().TolerancjaMyszy / ScaleX);
}

void TOknoSchPr::LButtonDown(QPoint pos, Qt::KeyboardModifiers mods) {
  if (SwallowActivatingClick(*this)) return;
  if (!ZoomWindowMode) {
    const int best = PickBar(ClientToWorldX(pos.x()), ClientToWorldY(pos.y()));
    // A miss makes the same bar current again, which redraws its highlight and refreshes the
    // panel. In zoom window mode the press belongs to the base class alone.
    MakeCurrent(best != 0 ? best : CurrentBar);
  }
  TOknoSch::LButtonDown(pos, mods);
}

void TOknoSchPr::MouseMove(QPoint pos, Qt::MouseButtons buttons, Qt::KeyboardModifiers mods) {
  // Once the mouse has moved, the next press is a click of its own and must pick, for instance
  // after the window was activated from the keyboard.
  IgnoreNextClick = false;
  TOknoSch::MouseMove(pos, buttons, mods);
}

void TOknoSchPr::focusInEvent(QFocusEvent* event) {
  // Only a click that brought the focus is swallowed: the focus that comes
  // back when a dialog or another program's window closes has no click of
  // its own, and the next press must pick.
  if (event->reason() == Qt::MouseFocusReason) IgnoreNextClick = true;
  TOknoSch::focusInEvent(event);
}

void TOknoSchPr::CharMessage(std::intptr_t ch, std::intptr_t keyData) {
  if (ZoomWindowMode) return;
  const int count = ModelTables().BarCount;
  if (PickByNumberKey(ch, keyData, count, [this](int bar) { MakeCurrent(bar); })) return;
  TOknoSch::CharMessage(ch, keyData);
  if (count < 1) return;
  if (ch == '+') {
    // Stepping wraps round: with 7 bars, + on bar 7 goes to 1 and - on bar 1 goes to 7. The check
    // for an empty model above keeps 1 from being chosen when no bar exists.
    MakeCurrent(CurrentBar >= count ? 1 : CurrentBar + 1);
  } else if (ch == '-') {
    MakeCurrent(CurrentBar <= 1 ? count : CurrentBar - 1);
  } else if (ch == '(' || (ch >= '1' && ch <= '9') || ch == '[' || ch == '{') {
    // The key that opens the dialog becomes the first character of the group text, so the user can
    // simply go on typing.
    std::string selection(1, static_cast<char>(ch));
    SelectGroup(selection, kernel::kTemplateBarGroup);
  }
}

int TOknoSchPr::SelectGroup(std::string& selection, int templ) {
  // The dialog edits buffer, which lives outside the loop. After a rejected text it opens again
  // with what the user typed, and the loop ends only on cancel or on a valid group.
  std::string buffer = selection;
  while (true) {
    kernel::TDialogGrupaPr dialog(this, templ, buffer, 100);
    const int result = dialog.exec();
    if (result == kernel::kMrCancel) return result;
    selection = buffer.substr(0, 100);
    // The check works on a copy, so the selection below gets the text as entered, cut to 100
    // characters.
    std::string check = selection;
    if (!model::CheckGroupText(ModelTables().BarCount, check)) {
      kernel::ShowMessageBox(kernel::ResText(kTextBarsCaption), kernel::ResText(kTextBadBarGroup),
                             kernel::kMbOk | kernel::kMbIconError);
      continue;
    }
    static_cast<void>(model::SelectBarsByText(ModelTables().BarCount, selection));  // checked above
    Invalidate();
    return result;
  }
}

// -------------------------------------------------------------- TOknoSchPrMs

TOknoSchPrMs::TOknoSchPrMs(QWidget* owner, const std::string& caption) : TOknoSchPr(owner, caption) {
  ClearSelectionOnNewTask(this);
}

void TOknoSchPrMs::PaintWindow(platform::Dc& dc) {
  TOknoSchPr::PaintWindow(dc);
  PaintSelected<SchematicBarKind>(*this, dc);
}

void TOknoSchPrMs::ClearSelection() {
  // Leaving early avoids a full repaint, so callers can clear without first asking whether
  // anything is selected.
  if (!HasSelection) return;
  std::fill(Selected.begin(), Selected.end(), std::uint8_t{0});
  HasSelection = false;
  Invalidate();
}

void TOknoSchPrMs::LButtonDown(QPoint pos, Qt::KeyboardModifiers mods) {
  // The flag is consumed here, so the same test in the base LButtonDown lets the press through.
  if (SwallowActivatingClick(*this)) return;
  if (!ZoomWindowMode) {
    SelectRect = {pos.x(), pos.y(), pos.x(), pos.y()};
    ClickSelect<SchematicBarKind>(*this, PickBar(ClientToWorldX(pos.x()), ClientToWorldY(pos.y())), mods);
    // With a selection the base class must not see the press, as it would pick again and replace
    // the current bar that ClickSelect chose. A plain click has cleared the selection and goes on.
    if (HasSelection) return;
  }
  TOknoSchPr::LButtonDown(pos, mods);
}

void TOknoSchPrMs::MouseMove(QPoint pos, Qt::MouseButtons buttons, Qt::KeyboardModifiers mods) {
  // A move that stretches the rectangle is not passed on to the base class.
  if (DragSelectRect(*this, pos, buttons, mods)) return;
  TOknoSchPr::MouseMove(pos, buttons, mods);
}

void TOknoSchPrMs::LButtonUp(QPoint pos, Qt::KeyboardModifiers mods) {
  TOknoSchPr::LButtonUp(pos, mods);
  // A bar is taken when both its ends are in the rectangle.
  DropSelectRect<SchematicBarKind>(*this, pos, mods, [this](const model::TModelTables& m, int i) {
    const model::TWezelRec& a = m.Node(m.Bar(i).NodeA);
    const model::TWezelRec& b = m.Node(m.Bar(i).NodeB);
    const platform::Point pa{kernel::WorldToDevX(a.X), kernel::WorldToDevY(a.Y)};
    const platform::Point pb{kernel::WorldToDevX(b.X), kernel::WorldToDevY(b.Y)};
    return kernel::InSelectionRect(SelectRect, pa) && kernel::InSelectionRect(SelectRect, pb);
  });
}

void TOknoSchPrMs::CharMessage(std::intptr_t ch, std::intptr_t keyData) {
  // The selection goes first, then the base class moves to the new bar. In zoom window mode the
  // base class ignores characters, so the selection is kept as well.
  if (!ZoomWindowMode &&
      (platform::IsSelectElementRequest(platform::kWmChar, keyData) || ch == '+' || ch == '-'))
    ClearSelection();
  TOknoSchPr::CharMessage(ch, keyData);
}

// ---------------------------------------------------------------- TOknoSchWz

TOknoSchWz::TOknoSchWz(QWidget* owner, const std::string& caption) : TOknoSch(owner, caption) {
  InheritActiveView(*this);
  WatchOwnMdiActivation(this);
}

bool TOknoSchWz::event(QEvent* event) {
  if (event->type() == QEvent::ParentChange) WatchOwnMdiActivation(this);
  return TOknoSch::event(event);
}

TOknoSchWz::~TOknoSchWz() { delete StatusPanel; }

void TOknoSchWz::SetupWindow() {
  TOknoSch::SetupWindow();
  SetupPickingWindow<SchematicNodeKind>(*this);
}

void TOknoSchWz::UpdatePanel() {
  if (StatusPanel != nullptr) StatusPanel->UpdateStatus(0);
}

void TOknoSchWz::MdiActivate(bool active) { ActivatePickingWindow<SchematicNodeKind>(*this, active); }

// Unlike DrawBar, this draws the number whatever ShowNumbers says, so the current node always
// shows its number.
void TOknoSchWz::DrawNode(platform::Dc& dc, int node, bool highlighted) {
  const model::TModelTables& m = ModelTables();
  if (m.NodeCount < 1 || node < 1 || node > m.NodeCount) return;
  const kernel::Parametry2DModel& o = kernel::Parametry2D();
  dc.SetBkMode(platform::BkMode::Transparent);
  const platform::Color color = OptionRgb(highlighted ? o.KolorWyroznione : o.KolorTekst);
  DrawingContext ctx;
  const model::TWezelRec& n = m.Node(node);
  geometry::DrawNode(ctx, &dc, n.Joint != 0, color, n.X, n.Y);
  DrawNodeNumber(ctx, &dc, dc, node, color);
}

void TOknoSchWz::PaintWindow(platform::Dc& dc) {
  TOknoSch::PaintWindow(dc);
  PrepareDC(dc);
  DrawNode(dc, CurrentNode, true);
}

void TOknoSchWz::MakeCurrent(int node) { MovePickingCurrent<SchematicNodeKind>(*this, node); }

int TOknoSchWz::PickNode(double x, double y) const {
  const model::TModelTables& m = ModelTables();
  std::vector<kernel::PickNode> nodes;
  nodes.reserve(static_cast<std::size_t>(m.NodeCount));
  for (int i = 1; i <= m.NodeCount; ++i) nodes.push_back({m.Node(i).X, m.Node(i).Y});
  // NearestNode reports the distance separately, and the tolerance is applied here in world units,
  // the limit itself included. The result is 0 when there are no nodes or the nearest one is too
  // far away.
  double distance = 0;
  const int best = kernel::NearestNode(nodes, x, y, distance);
  return best != 0 && distance <= kernel::Parametry2D().TolerancjaMyszy / ScaleX ? best : 0;
}

void TOknoSchWz::LButtonDown(QPoint pos, Qt::KeyboardModifiers mods) {
  if (SwallowActivatingClick(*this)) return;
  if (!ZoomWindowMode) {
    const int node = PickNode(ClientToWorldX(pos.x()), ClientToWorldY(pos.y()));
    // A miss leaves the current node and its highlight untouched.
    if (node != 0) MakeCurrent(node);
  }
  TOknoSch::LButtonDown(pos, mods);
}

void TOknoSchWz::MouseMove(QPoint pos, Qt::MouseButtons buttons, Qt::KeyboardModifiers mods) {
  IgnoreNextClick = false;
  // Puts the normal cursor back once zoom window mode is over.
  if (!ZoomWindowMode) setCursor(NormalCursor);
  TOknoSch::MouseMove(pos, buttons, mods);
}

void TOknoSchWz::focusInEvent(QFocusEvent* event) {
  // Only a click that brought the focus is swallowed: the focus that comes
  // back when a dialog or another program's window closes has no click of
  // its own, and the next press must pick.
  if (event->reason() == Qt::MouseFocusReason) IgnoreNextClick = true;
  TOknoSch::focusInEvent(event);
}

void TOknoSchWz::CharMessage(std::intptr_t ch, std::intptr_t keyData) {
  const int count = ModelTables().NodeCount;
  if (PickByNumberKey(ch, keyData, count, [this](int node) { MakeCurrent(node); })) return;
  TOknoSch::CharMessage(ch, keyData);
  if (count < 1) return;
  if (ch == '+') MakeCurrent(CurrentNode >= count ? 1 : CurrentNode + 1);
  else if (ch == '-') MakeCurrent(CurrentNode <= 1 ? count : CurrentNode - 1);
}

// -------------------------------------------------------------- TOknoSchWzMs

TOknoSchWzMs::TOknoSchWzMs(QWidget* owner, const std::string& caption) : TOknoSchWz(owner, caption) {
  ClearSelectionOnNewTask(this);
}

void TOknoSchWzMs::PaintWindow(platform::Dc& dc) {
  TOknoSchWz::PaintWindow(dc);
  PaintSelected<SchematicNodeKind>(*this, dc);
}

void TOknoSchWzMs::ClearSelection() {
  if (!HasSelection) return;
  std::fill(Selected.begin(), Selected.end(), std::uint8_t{0});
  HasSelection = false;
  Invalidate();
  // The panel is refreshed here too, which the bar version leaves to its callers.
  UpdatePanel();
}

void TOknoSchWzMs::LButtonDown(QPoint pos, Qt::KeyboardModifiers mods) {
  if (SwallowActivatingClick(*this)) return;
  if (!ZoomWindowMode) {
    SelectRect = {pos.x(), pos.y(), pos.x(), pos.y()};
    ClickSelect<SchematicNodeKind>(*this, PickNode(ClientToWorldX(pos.x()), ClientToWorldY(pos.y())), mods);
    if (HasSelection) return;
  }
  TOknoSchWz::LButtonDown(pos, mods);
}

void TOknoSchWzMs::MouseMove(QPoint pos, Qt::MouseButtons buttons, Qt::KeyboardModifiers mods) {
  if (DragSelectRect(*this, pos, buttons, mods)) return;
  TOknoSchWz::MouseMove(pos, buttons, mods);
}

void TOknoSchWzMs::LButtonUp(QPoint pos, Qt::KeyboardModifiers mods) {
  TOknoSchWz::LButtonUp(pos, mods);
  DropSelectRect<SchematicNodeKind>(*this, pos, mods, [this](const model::TModelTables& m, int i) {
    const platform::Point p{kernel::WorldToDevX(m.Node(i).X), kernel::WorldToDevY(m.Node(i).Y)};
    // A node has only one point to test, in device coordinates like the rectangle.
    return kernel::InSelectionRect(SelectRect, p);
  });
}

void TOknoSchWzMs::CharMessage(std::intptr_t ch, std::intptr_t keyData) {
  const bool request = platform::IsSelectElementRequest(platform::kWmChar, keyData);
  TOknoSchWz::CharMessage(ch, keyData);
  // Here the base class has already moved to the new node when the selection is cleared. For a
  // number key the node is then made current once more, so that it is drawn highlighted and the
  // panel shows the state without a selection.
  if (ch == '+' || ch == '-' || request) ClearSelection();
  if (request) MakeCurrent(CurrentNode);
}

}  // namespace framecalc::geometry
