/*
 * Changes the numbers of bars and nodes in two windows that share their behaviour through the
 * templates below. A number can be exchanged for the current item, moved for a typed list, or
 * given by clicks in a sequence. During the sequence the model's BarSelected or NodeSelected marks
 * mean "still to number", NextNumber holds the number for the next click, and the dialogs are shut
 * off. Results go out as kChangeGeometry, and ModelChanged handles such messages when they arrive.
 * Start and end the sequence through ToggleRenumberSequence or SetRenumberSequence, which keep
 * mode, marks, cursor and palette in step.
 */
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
#include "framecalc/kernel/model_change_flags.h"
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

// The number typed into the input box for the current item, or 0 when cancelled.
int AskRenumber(QWidget* owner, int current, int count, std::uint16_t prompt) {
  // The box opens with the item's present number. Numbers start at 1, which leaves 0 free to
  // report a cancel.
  std::string text = kernel::FloatToText(5, 0, current);
  kernel::TInputDialog dialog(owner, kernel::LoadResText(kTextRenumbering), kernel::LoadResText(prompt), text, 6,
                              std::make_unique<kernel::TRangeValidator>(1, count));
  if (dialog.exec() != kernel::kMrOk) return 0;
  // The text is parsed as a real number, so it is rounded rather than cut to get the whole number.
  return static_cast<int>(std::lround(kernel::TextToFloat(text)));
}

// The list from a group dialog on `templ`: the dialog again after a bad
// text; the dialog's result, 2 for a cancel or a blank text.
int AskRenumberList(QWidget* owner, int templ, std::string buffer, int count, int capacity, std::uint16_t badText,
                    std::uint16_t caption, bool barChars, std::vector<int>& list) {
  // `buffer` is a copy that lives across the rounds: a rejected text is there to correct, while
  // the caller's string stays as it was.
  while (true) {
    int result = 0;
    // Bars and nodes use different dialog classes; the rest of the loop is the same for both.
    if (barChars) {
      kernel::TDialogGrupaPr dialog(owner, templ, buffer, 100);
      result = dialog.exec();
    } else {
      kernel::TDialogGrupa dialog(owner, templ, buffer, 100);
      result = dialog.exec();
    }
    if (result != kernel::kMrOk || kernel::TrimStr(buffer).empty()) {
      // Emptied so that the caller cannot go on with the numbers of an earlier list.
      list.clear();
      return kernel::kMrCancel;
    }
    if (BuildNumberList(buffer, count, capacity, list)) return result;
    kernel::ShowMessageBox(kernel::LoadResText(caption), kernel::LoadResText(badText),
                           kernel::kMbOk | kernel::kMbIconError);
  }
}

// Closes the MDI sub-window around the widget, or the widget itself when its parent is not one.
void CloseRenumberWindow(QWidget* w) {
  if (auto* sub = qobject_cast<QMdiSubWindow*>(w->parentWidget())) sub->close();
  else w->close();
}

void SetRenumberCursor(kernel::TWindowWorldZoom& w, bool sequence) {
  const kernel::DrawingWindowGlobals& g = kernel::DrawingWindows();
  // Either cursor may be absent: without NumCursor the sequence shows the ordinary arrow, and
  // without ArrowCursor Qt's own arrow is used. The choice is kept in NormalCursor as well as set
  // on the widget.
  if (sequence && g.NumCursor) w.NormalCursor = *g.NumCursor;
  else w.NormalCursor = g.ArrowCursor ? *g.ArrowCursor : QCursor(Qt::ArrowCursor);
  w.setCursor(w.NormalCursor);
}

// The two renumbering windows differ only in whether they number bars or
// nodes; what they do alike is here, on either window.

template <class W>
void ActivateRenumbering(W& w, GeometryMenuItems& menu, int help) {
  // Palette and tool states are built from the window's own switches, so a sequence left running
  // shows its tool pressed when the window becomes active again.
  w.setWhatsThis(QString::number(help));
  ActivateGeometryPalette("TOOLBAR_GRB", {{kCmLoadScheme, w.ShowLoads},
                                          {kCmNumbering, w.ShowNumbers},
                                          {kernel::kCmZoomWindow, w.ZoomWindowMode},
                                          {kCmStampOrSequence, w.SequenceMode}});
  menu.Add(&w, {{kCmNumbering, 22}, {kCmLoadScheme, 23}});
  w.setFocus();
}

// Into or out of the click sequence: every item marked as still to number,
// or every mark cleared.
template <class W, class Marks>
void SetRenumberSequence(W& w, Marks& selected, int count, bool on) {
  w.SequenceMode = on;
  SetRenumberCursor(w, on);
  // Only the first `count` marks are set, one for each existing item, whereas clearing covers the
  // whole table so that no mark is left beyond the count.
  if (on) std::fill(selected.begin(), selected.begin() + count, std::uint8_t{1});
  else std::fill(selected.begin(), selected.end(), std::uint8_t{0});
  // The mode can also end by Escape, without a click on the tool, so the tool's state is set here.
  kernel::SetPaletteToolState(kCmStampOrSequence, on);
  w.Invalidate();
}

// The sequence started afresh from number 1, or ended.
template <class W, class Marks>
void ToggleRenumberSequence(W& w, Marks& selected, int count) {
  if (w.SequenceMode) {
    SetRenumberSequence(w, selected, count, false);
    return;
  }
  // Reset only on starting. Leaving the mode does not undo numbers already given.
  w.NextNumber = 1;
  SetRenumberSequence(w, selected, count, true);
}

// In the sequence a click gives the picked item the next number.
template <class W, class Pick, class Step>
void RenumberSequenceClick(W& w, QPoint pos, Pick pick, Step step) {
  // Clicks that belong to something else, such as choosing a zoom window, must not use up a
  // number.
  if (w.IgnoreNextClick || w.ZoomWindowMode || !w.SequenceMode) return;
  const int picked = pick(w.ClientToWorldX(pos.x()), w.ClientToWorldY(pos.y()));
  // A miss gives 0 and skips the step. `step` also gets NextNumber, which nothing here counts up,
  // and its result decides whether the change is announced and redrawn.
  if (picked != 0 && step(picked, w.NextNumber)) {
    PostGeometryChange(&w, kernel::kChangeGeometry);
    w.Invalidate();
  }
}

// Escape ends the sequence, Enter asks for the current item's number; else
// what the window's base made of the key.
template <class W, class Marks>
bool RenumberKeyDown(W& w, int key, bool taken, Marks& selected, int count) {
  // Escape is taken only while a sequence runs; otherwise the base's answer in `taken` stands.
  if (key == Qt::Key_Escape && w.SequenceMode) {
    SetRenumberSequence(w, selected, count, false);
    return true;
  }
  // During the sequence Enter is still reported as handled, although RenumberCurrent then returns
  // without asking.
  if (!w.ZoomWindowMode && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
    w.RenumberDialog();
    return true;
  }
  return taken;
}

// Common ending of the exchange and list commands, called once the model already holds the new
// numbers.
template <class W>
void ShowRenumbered(W& w) {
  w.Invalidate();
  PostGeometryChange(&w, kernel::kChangeGeometry);
  w.UpdatePanel();
}

// The input box for the current item, then `exchange` with the number typed.
template <class W, class Exchange>
void RenumberCurrent(W& w, int current, int count, std::uint16_t prompt, Exchange exchange) {
  // The sequence relies on the marks of the items, so no other renumbering is let in while it
  // runs.
  if (w.SequenceMode) return;
  if (current < 1 || current > count) return;
  const int k = AskRenumber(&w, current, count, prompt);
  // Catches the 0 of a cancel and keeps numbers outside the table from reaching `exchange`. With
  // current 3 and 7 typed, it is called as exchange(3, 7).
  if (k < 1 || k > count) return;
  exchange(current, k);
  ShowRenumbered(w);
}

// The window closes with the last bar (the nodes window too).
template <class W>
void RenumberModelChanged(W& w, int& current, int count, std::intptr_t flags) {
  const model::TModelTables& m = w.ModelTables();
  // `current` refers to the window's own field, so the clamp lasts: current 9 with 6 items left
  // becomes 6. This happens before the panel is refreshed from it.
  if (current > count) current = count;
  if (m.BarCount == 0) {
    CloseRenumberWindow(&w);
    return;
  }
  // Renumbering is itself posted as a geometry change, so this branch serves those messages too.
  if ((flags & (kernel::kChangeNewTask | kernel::kChangeGeometry)) != 0) {
    w.ZoomFit();
    w.UpdatePanel();
  }
  if ((flags & kernel::kChangeLoads) != 0 && w.ShowLoads) {
    w.Invalidate();
    w.UpdatePanel();
  }
}

}  // namespace

// ------------------------------------------------------------ TOknoGeoNrPr

TOknoGeoNrPr::TOknoGeoNrPr(QWidget* owner) : TOknoSchPr(owner, kernel::LoadResText(kTextRenumberBarsCaption)) {
  setObjectName(QStringLiteral("TOknoGeoNrPr"));
  setWindowIcon(platform::LoadResourceIcon("ICO_GRB"));
  // The window starts with loads and numbers switched off; PaintWindow draws the bar numbers
  // itself regardless of this switch.
  ShowLoads = false;
  ShowNumbers = false;
  auto& h = MessageHandlers();
  h.On(platform::kMsgModelChanged, [this](std::intptr_t, std::intptr_t flags) { ModelChanged(flags); });
  h.On(platform::CommandMessage(kCmStampOrSequence), [this](std::intptr_t, std::intptr_t) { SequenceModeCommand(); });
  UpdateData();
}

// A list typed for the previous data may hold numbers that no longer exist.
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
  ActivateRenumbering(*this, menu_, kHelpRenumberBars);
}

// Draws the structure first, then every bar number over it, and the highlighted current bar last.
void TOknoGeoNrPr::PaintWindow(platform::Dc& dc) {
  PrepareDC(dc);
  const kernel::Parametry2DModel& o = kernel::Parametry2D();
  // A local copy of the flags, so the changes below hold for this painting and leave the window's
  // switches alone.
  StructureFlags f = Flags();
  // The numbers come from the loop below, which picks a colour for each; leaving them on here
  // would draw them twice.
  f.BarNumbers = false;
  f.DimUnselected = SequenceMode;
  DrawingContext ctx;
  DrawStructure(ctx, &dc, dc, f);
  const model::TModelTables& m = ModelTables();
  // An opaque background in the drawing's own colour blanks out the lines behind each number and
  // keeps it legible.
  dc.SetBkMode(platform::BkMode::Opaque);
  dc.SetBkColor(kernel::ColorRGB(o.KolorTla));
  for (int n = 1; n <= m.BarCount; ++n) {
    // In the sequence a cleared mark means the bar has its number, and it is shown faded. Outside
    // the sequence the marks are ignored.
    const bool done = SequenceMode && m.BarSelected[static_cast<std::size_t>(n - 1)] == 0;
    DrawBarNumber(ctx, &dc, dc, n, kernel::ColorRGB(done ? o.KolorWygaszone : o.KolorTekst));
  }
  if (!SequenceMode) DrawBar(dc, CurrentBar, true);
  // Calls the zoom window's painting directly, passing over TOknoSchPr, because the structure has
  // already been drawn here in its own way.
  kernel::TWindowWorldZoom::PaintWindow(dc);
}

void TOknoGeoNrPr::RenumberDialog() {
  RenumberCurrent(*this, CurrentBar, ModelTables().BarCount, kTextNewBarNumber, &ExchangeBars);
}

// Refused as a cancel during the sequence. Otherwise the list is built and checked before
// MoveBarRun touches the model, so a bad text changes nothing.
int TOknoGeoNrPr::SelectGroup(std::string& selection, int /*templ*/) {
  if (SequenceMode) return kernel::kMrCancel;
  const int result = AskRenumberList(this, kernel::kTemplateBarRenumbering, selection, ModelTables().BarCount,
                                     model::kMaxBars, kTextBadBarList, kTextBarsCaption, true, List);
  if (result == kernel::kMrCancel) return result;
  MoveBarRun(List);
  ShowRenumbered(*this);
  return result;
}

// Reached from the palette command; the marks live in the shared model, not in this window.
void TOknoGeoNrPr::SequenceModeCommand() {
  model::TModelTables& m = model::Model();
  ToggleRenumberSequence(*this, m.BarSelected, m.BarCount);
}

void TOknoGeoNrPr::ModelChanged(std::intptr_t flags) {
  RenumberModelChanged(*this, CurrentBar, ModelTables().BarCount, flags);
}

void TOknoGeoNrPr::LButtonDown(QPoint pos, Qt::KeyboardModifiers mods) {
  // The sequence step comes first, judging the click by IgnoreNextClick and ZoomWindowMode as they
  // stand before the base handles it.
  RenumberSequenceClick(
      *this, pos, [this](double x, double y) { return PickBar(x, y); }, &SequenceStepBars);
  TOknoSchPr::LButtonDown(pos, mods);
}

bool TOknoGeoNrPr::KeyDown(int key, Qt::KeyboardModifiers mods) {
  // The base sees every key first, even Escape and Enter; its answer is returned unless the shared
  // handler claims the key.
  const bool taken = TOknoSchPr::KeyDown(key, mods);
  model::TModelTables& m = model::Model();
  return RenumberKeyDown(*this, key, taken, m.BarSelected, m.BarCount);
}

void TOknoGeoNrPr::CharMessage(std::intptr_t ch, std::intptr_t keyData) {
  // Typed characters are dropped during the sequence, so none can start another command in the
  // middle of it.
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

// Drops node numbers typed for the earlier data.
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
  ActivateRenumbering(*this, menu_, kHelpRenumberNodes);
}

// Draws one node with its label. Numbers outside 1..NodeCount are ignored, so a current node of 0
// draws nothing.
void TOknoGeoNrWz::DrawNode(platform::Dc& dc, int node, bool highlighted) {
  const model::TModelTables& m = ModelTables();
  if (node < 1 || node > m.NodeCount) return;
  const kernel::Parametry2DModel& o = kernel::Parametry2D();
  dc.SetBkMode(platform::BkMode::Transparent);
  const platform::Color color = kernel::ColorRGB(highlighted ? o.KolorWyroznione : o.KolorTekst);
  DrawingContext ctx;
  const model::TWezelRec& n = m.Node(node);
  // The qualifier is needed because this method's name hides the free function DrawNode.
  geometry::DrawNode(ctx, &dc, n.Joint != 0, color, n.X, n.Y);
  DrawNodeLabel(ctx, &dc, dc, node, color);
}

// Unlike the bars window, this one leaves DimUnselected alone: fading applies to the nodes drawn
// in the loop, not to the bars between them.
void TOknoGeoNrWz::PaintWindow(platform::Dc& dc) {
  PrepareDC(dc);
  const kernel::Parametry2DModel& o = kernel::Parametry2D();
  StructureFlags f = Flags();
  // Node numbers are drawn in the loop below, with a colour for each node's state.
  f.NodeNumbers = false;
  DrawingContext ctx;
  DrawStructure(ctx, &dc, dc, f);
  const model::TModelTables& m = ModelTables();
  dc.SetBkMode(platform::BkMode::Opaque);
  dc.SetBkColor(kernel::ColorRGB(o.KolorTla));
  for (int n = 1; n <= m.NodeCount; ++n) {
    // Node numbers start at 1 but the marks at 0. After entering the sequence with 5 nodes, marks
    // 0 to 4 are set and no node is faded.
    const bool done = SequenceMode && m.NodeSelected[static_cast<std::size_t>(n - 1)] == 0;
    const platform::Color color = kernel::ColorRGB(done ? o.KolorWygaszone : o.KolorTekst);
    geometry::DrawNode(ctx, &dc, m.Node(n).Joint != 0, color, m.Node(n).X, m.Node(n).Y);
    DrawNodeLabel(ctx, &dc, dc, n, color);
  }
  // Drawn after the loop so that the highlight covers the plain node; the sequence shows no
  // current node.
  if (!SequenceMode) DrawNode(dc, CurrentNode, true);
  kernel::TWindowWorldZoom::PaintWindow(dc);
}

void TOknoGeoNrWz::RenumberDialog() {
  RenumberCurrent(*this, CurrentNode, ModelTables().NodeCount, kTextNewNodeNumber, &ExchangeNodes);
}

// Node version of the list command: MoveNodeRun runs only after an accepted list, and an open
// sequence refuses the command.
int TOknoGeoNrWz::SelectGroup(const std::string& text) {
  if (SequenceMode) return kernel::kMrCancel;
  const int result = AskRenumberList(this, kernel::kTemplateNodeRenumbering, text, ModelTables().NodeCount,
                                     model::kMaxNodes, kTextBadNodeList, kTextNodesCaption, false, ListaWezlow);
  if (result == kernel::kMrCancel) return result;
  MoveNodeRun(ListaWezlow);
  ShowRenumbered(*this);
  return result;
}

void TOknoGeoNrWz::SequenceModeCommand() {
  model::TModelTables& m = model::Model();
  ToggleRenumberSequence(*this, m.NodeSelected, m.NodeCount);
}

void TOknoGeoNrWz::ModelChanged(std::intptr_t flags) {
  RenumberModelChanged(*this, CurrentNode, ModelTables().NodeCount, flags);
}

void TOknoGeoNrWz::LButtonDown(QPoint pos, Qt::KeyboardModifiers mods) {
  RenumberSequenceClick(
      *this, pos, [this](double x, double y) { return PickNode(x, y); }, &SequenceStepNodes);
  TOknoSchWz::LButtonDown(pos, mods);
}

// As in the bars window, the base runs first and the shared handler may override its answer.
bool TOknoGeoNrWz::KeyDown(int key, Qt::KeyboardModifiers mods) {
  const bool taken = TOknoSchWz::KeyDown(key, mods);
  model::TModelTables& m = model::Model();
  return RenumberKeyDown(*this, key, taken, m.NodeSelected, m.NodeCount);
}

void TOknoGeoNrWz::CharMessage(std::intptr_t ch, std::intptr_t keyData) {
  if (ZoomWindowMode || SequenceMode) return;
  TOknoSchWz::CharMessage(ch, keyData);
  // A digit from 1 to 9 opens the list dialog with that digit already typed, unless the message is
  // a request to select an element.
  if (!platform::IsSelectElementRequest(platform::kWmChar, keyData) && ch >= '1' && ch <= '9')
    SelectGroup(std::string(1, static_cast<char>(ch)));
}

void TOknoGeoNrWz::mouseDoubleClickEvent(QMouseEvent* event) {
  // Goes through the same checks as Enter, so a double click in the sequence opens no dialog.
  if (event->button() == Qt::LeftButton) RenumberDialog();
}

TOknoGeoNrPr* CmRenumberBars(QMdiArea* area) {
  if (model::Model().BarCount == 0) return nullptr;
  return kernel::OpenMdiChild<TOknoGeoNrPr>(area, [] { return new TOknoGeoNrPr(nullptr); });
}

TOknoGeoNrWz* CmRenumberNodes(QMdiArea* area) {
  // Tests bars even for the nodes window, in line with RenumberModelChanged, which closes both
  // windows when no bars remain.
  if (model::Model().BarCount == 0) return nullptr;
  return kernel::OpenMdiChild<TOknoGeoNrWz>(area, [] { return new TOknoGeoNrWz(nullptr); });
}

}  // namespace framecalc::geometry
