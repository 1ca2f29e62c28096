/*
 * Runs the main connection dialog for the bars meeting at one node. Most edits follow one path: a
 * handler changes the current connection, recalculates it where needed, calls Refresh() with flags
 * and posts a model change to the host. Refresh() looks the current connection up again by bar
 * and, as its flags ask, fetches bar data, calculates, verifies and redraws. What differs between
 * kinds comes from the tables of hooks, looked up by the connection's kind number. The node, its
 * connection list and the run's state are shared with the sketches, the report and the load groups
 * dialog.
 */
#include "jointdes/dialog/ui/main_dialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QIcon>
#include <QMimeData>
#include <QPainter>
#include <QScreen>
#include <algorithm>
#include <map>

#include "designkernel/ui/kind_row_delegate.h"
#include "designshell/ui/printview_binding.h"
#include "framecalc/kernel/float_text.h"
#include "framecalc/kernel/model_change_flags.h"
#include "framecalc/kernel/parametry2d.h"
#include "framecalc/kernel/resource_text.h"
#include "framecalc/kernel/ui/kit_lists.h"
#include "framecalc/kernel/ui/window_world.h"
#include "framecalc/sections/material.h"
#include "framecalc/sections/profile_shapes.h"
#include "framecalc/sections/section.h"
#include "framecalc/sections/section_table.h"
#include "jointdes/checks/kind_context.h"
#include "jointdes/dialog/connection_forces.h"
#include "jointdes/dialog/dialog_rules.h"
#include "jointdes/dialog/gusset_dialog_rules.h"
#include "jointdes/dialog/report_text.h"
#include "jointdes/dialog/ui/export_dialog.h"
#include "jointdes/dialog/ui/load_groups_dialog.h"
#include "jointdes/dialog/ui/sketch_windows.h"
#include "jointdes/dialog/ui/status_panel.h"
#include "jointdes/drawing/connection_views.h"
#include "platform/core/measuring_dc.h"
#include "platform/qt/embedded_resources.h"
#include "platform/qt/qt_dc.h"
#include "platform/qt/qt_text.h"

namespace jointdes {

namespace fk = framecalc::kernel;
namespace fs = framecalc::sections;
using designkernel::Point2;

namespace {

constexpr int kBitmapCopy = 1155;
constexpr int kBitmapPaste = 1156;
constexpr int kBitmapCopyDisabled = 1255;
constexpr int kBitmapPasteDisabled = 1256;

// A section missing from the table, or one without a material, counts as not steel.
bool StartSectionIsSteel(const NodeBar& bar) {
  const fs::TPrzekroj* section = fs::SectionTable().Get(bar.SectionFirst);
  return section != nullptr && section->Material != nullptr && section->Material->FRodzaj == fs::kRodzajStal;
}

bool SingleRoundProfile(const TPolacz0& c) {
  const fs::TPrzekroj* section = fs::SectionTable().Get(c.SectionIndex);
  // A connection whose own section is not in the table falls back on the first section of its bar.
  // BarIndex counts from 1, so it is checked against the number of bars before Bar() is used.
  if (section == nullptr && c.BarIndex >= 1 && c.BarIndex <= static_cast<std::int32_t>(c.Node().Bars.size())) {
    section = fs::SectionTable().Get(c.Bar().SectionFirst);
  }
  return section != nullptr && section->ProfileCount() == 1 &&
         dynamic_cast<const fs::TProfilR*>(section->Profiles.front().get()) != nullptr;
}

// Default place of a connection whose place was never set.
void PlaceConnection(TPolacz0& c, bool gussetGrows) {
  // The cut angle is cleared before the clearance is computed, and the growth for a gusset is
  // added after it. With YMin -100 and YMax 100 the offset grows by 100. PositionSet then keeps
  // later code from placing the connection again.
  c.CutAngle = 0;
  c.ComputeClearance();
  if (gussetGrows) c.Offset += 0.5 * (c.YMax - c.YMin);
  c.PositionSet = 1;
}

// An empty folder stays empty, since adding the slash would turn it into the root folder; "sheets"
// becomes "sheets/".
std::string FolderWithSlash(std::string folder) {
  if (!folder.empty() && folder.back() != '/') folder += '/';
  return folder;
}

}  // namespace

// A second registration for the same kind replaces the first.
void RegisterKindDialogs(KindDialogTable& table, std::uint8_t kind, KindDialogRunner runner) {
  table.Dialogs[kind] = std::move(runner);
}
void RegisterKindCheckData(KindDialogTable& table, std::uint8_t kind, KindCheckData loader) {
  table.Checks[kind] = std::move(loader);
}

// ---- the clipboard ----

bool TSystemConnectionClipboard::HasConnection() const {
  // Qt may return no mime data at all, so the pointer is checked before the format.
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  return data != nullptr && data->hasFormat(QString::fromLatin1(kConnectionClipboardMimeType));
}

platform::Bytes TSystemConnectionClipboard::ConnectionData() const {
  const QMimeData* data = QGuiApplication::clipboard()->mimeData();
  // No clipboard data, or none in this format, gives an empty result rather than an error.
  if (data == nullptr) return {};
  const QByteArray bytes = data->data(QString::fromLatin1(kConnectionClipboardMimeType));
  return platform::Bytes(bytes.begin(), bytes.end());
}

void TSystemConnectionClipboard::SetConnectionData(platform::Bytes data) {
  auto* mime = new QMimeData;
  mime->setData(QString::fromLatin1(kConnectionClipboardMimeType),
                QByteArray(reinterpret_cast<const char*>(data.data()), static_cast<qsizetype>(data.size())));
  // The clipboard takes ownership of the mime object, so it is not deleted here.
  QGuiApplication::clipboard()->setMimeData(mime);
}

// ---- TDialogGL ----

TDialogGL::TDialogGL(QWidget* owner, NodeRun& run, designshell::THostWindow& host, const KindDialogTable& kinds,
                     designshell::TPrintviewBinding& printview)
    : fk::TResDialog(owner, kMainDialogTemplate),
      run_(run),
      host_(host),
      kinds_(kinds),
      printview_(printview),
      context_(run.Node()) {
  // The dialog is the parent of both sketches and deletes them. They stay hidden here because
  // their places are only known once SetupWindow() has the items.
  nodeSketch_ = new TRysWezla(this, context_, run_.State());
  connectionSketch_ = new TRysPol(this, run_.Node());
  nodeSketch_->hide();
  connectionSketch_->hide();
  // Refresh() calls this when the bar data cannot be fetched.
  endProgram_ = [] { QCoreApplication::quit(); };
  reports_.TaskName = [this] { return run_.State().TaskName; };
  // The first gusset report of the run prints the node's plate and joints.
  reports_.GussetPending = {true, true};

  ConnectionNode& node = run_.Node();
  JointdesState& state = run_.State();
  std::vector<std::int32_t> numbers;
  for (const NodeBar& bar : node.Bars) numbers.push_back(bar.Number);
  // The predicate receives bar indices counted from 1, so index 1 looks at Bars[0]. CurrentBar
  // counts the same way.
  node.CurrentBar = ChooseCurrentBar(numbers, state.CurrentBarNumber, [&](std::int32_t i) {
    return StartSectionIsSteel(node.Bars[static_cast<std::size_t>(i - 1)]);
  });
  // When no bar was chosen CurrentBar is 0, and the bar number in the state stays as it was.
  if (node.CurrentBar > 0) state.CurrentBarNumber = node.Bars[static_cast<std::size_t>(node.CurrentBar - 1)].Number;
  // Binding, placing and calculating run as separate passes, because calculating one connection
  // may touch its partner: each is bound and has a place before the first is calculated.
  for (const auto& c : node.Header.Connections) c->BindToBar();
  for (const auto& c : node.Header.Connections) {
    if (c->PositionSet != 0) continue;
    PlaceConnection(*c, false);
    // The bar is drawn to one and a half section depths past the offset: offset 50 with YMin -100
    // and YMax 100 gives 350. DrawnEnd is thus measured from the same origin as Offset, not from
    // the offset itself.
    c->DrawnEnd = c->Offset + 1.5 * (c->YMax - c->YMin);
  }
  for (const auto& c : node.Header.Connections) c->Calculate(Context());
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    move(screen->availableGeometry().center() - rect().center());
  }
  // Passing this dialog as the context ends the connection when the dialog is destroyed, while the
  // clipboard lives on.
  connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this, [this] { UpdatePasteButton(); });
  // Lets other windows ask for a refresh by message; the second parameter carries the refresh
  // flags.
  MessageHandlers().On(kMsgRefresh, [this](std::intptr_t, std::intptr_t flags) {
    Refresh(static_cast<std::uint32_t>(flags));
  });
}

TDialogGL::~TDialogGL() = default;

// The print language can change while the dialog is open, so it is copied in on each call. Use
// this instead of context_ wherever the context is handed to a calculation or a report.
KindContext& TDialogGL::Context() {
  context_.ReportLanguage = fk::Parametry2D().JezykWydrukow;
  return context_;
}

void TDialogGL::SetupWindow() {
  fk::TResDialog::SetupWindow();
  if (auto* list = ItemAs<fk::TComboBoxWS>(kItemKindList)) list->setItemDelegate(new designkernel::KindRowDelegate(list));
  for (const auto& [item, on, off] : {std::tuple{kItemCopy, kBitmapCopy, kBitmapCopyDisabled},
                                      std::tuple{kItemPaste, kBitmapPaste, kBitmapPasteDisabled}}) {
    auto* button = qobject_cast<QAbstractButton*>(Item(item));
    if (button == nullptr) continue;
    QIcon icon;
    icon.addPixmap(platform::LoadResourceBitmap(on), QIcon::Normal);
    icon.addPixmap(platform::LoadResourceBitmap(off), QIcon::Disabled);
    // The caption becomes the tooltip without its mnemonic mark, and must be read before the next
    // line clears it.
    button->setToolTip(button->text().remove(QLatin1Char('&')));
    button->setText(QString());
    button->setIcon(icon);
    button->setIconSize(platform::LoadResourceBitmap(kBitmapCopy).size());
  }
  // Must come before the first Refresh(), which shows the status only when status_ is set.
  status_ = ReplaceStatusPlaceholder(*this);
  Refresh(kRefreshAll);
  PlaceWindowAtItem(nodeSketch_, kItemNodeSketch);
  PlaceWindowAtItem(connectionSketch_, kItemConnectionSketch);
  const fk::Parametry2DModel& o = fk::Parametry2D();
  // This box is the inverse of the stored option: NaPrzedluzeniu checked means the box is clear.
  // SketchOptionClicked() inverts it in the same way.
  CheckItem(kItemSectionBeside, o.NaPrzedluzeniu.Checked() ? 0 : 1);
  CheckItem(kItemSectionUpright, o.PrzekrojPionowy.Checked() ? 1 : 0);
  CheckItem(kItemAllSections, o.WszystkiePrzek.Checked() ? 1 : 0);
  UpdatePasteButton();
  RebuildDrawing();
  connectionSketch_->ZoomFit();
  nodeSketch_->setFocus(Qt::OtherFocusReason);
}

// Builds the node's drawing against a measuring context, which the connection sketch has to
// prepare first. Nothing is painted here, so callers invalidate or zoom the sketch to show the
// result.
void TDialogGL::RebuildDrawing() {
  platform::MeasuringDc measure(platform::QtTextMeasuring());
  connectionSketch_->PrepareDC(measure);
  drawing::BuildNodeDrawing(run_.Node(), measure);
}

// The window id goes along with the message, which tells the host which window the change came
// from.
void TDialogGL::PostChanged() {
  static_cast<void>(host_.PostModelChanged(fk::kChangeDesignData, static_cast<std::uintptr_t>(winId())));
}

// A kind's own refresh: the values, forces, status and sketches again.
void TDialogGL::Refresh() { Refresh(kRefreshValues); }

// The order of the steps matters: bar data, calculation, forces, support steel, the kind's check
// data, and only then Verify(), whose status goes to the panel. The flags choose the optional
// steps, but forces and verification run on every refresh that gets past the early returns.
void TDialogGL::Refresh(std::uint32_t flags) {
  const RefreshSteps steps = StepsOfRefresh(flags);
  ConnectionNode& node = run_.Node();
  JointdesState& state = run_.State();
  // Both pointers are looked up anew, because changing the kind or pasting may have replaced the
  // objects they pointed to.
  current_ = FindConnectionOfBar(node, node.CurrentBar);
  if (current_ == nullptr) return;
  supporting_ = current_->SupportingBar > 0 ? FindConnectionOfBar(node, current_->SupportingBar) : nullptr;
  auto showOffset = [this] {
    SetItemNumber(kItemOffset, current_->Offset, 8, 0);
    SetItemNumber(kItemDrawnLength, current_->DrawnEnd - current_->Offset, 8, 0);
  };
  // Shows the edited values at once; the drawing is made again further down, after calculation and
  // verification may have changed the connection.
  if (steps.Values) {
    showOffset();
    RebuildDrawing();
    nodeSketch_->Invalidate();
    connectionSketch_->Invalidate();
  }
  if (steps.Bar) {
    state.CurrentBarNumber = node.Bars[static_cast<std::size_t>(node.CurrentBar - 1)].Number;
    // The old data is dropped before the fetch, so a failed fetch cannot leave another bar's data
    // in place.
    state.CurrentSteel.reset();
    state.CurrentSteel = run_.FetchBarData(state.CurrentBarNumber);
    if (!state.CurrentSteel) {
      // Without the bar's data nothing can be designed: the program ends.
      ended_ = true;
      if (endProgram_) endProgram_();
      done(fk::kMrCancel);
      return;
    }
    current_->Calculate(Context());
    // The calculation may move the connection (an end plate on the
    // bisector takes the node back from its partner): the edits show the
    // offset the forces below are taken at.
    if (steps.Values) showOffset();
  }
  RefreshConnectionForces(*current_);
  const int digits = fk::Parametry2D().IloscCyfr;
  SetItemText(101, fk::FloatToText(12, digits, current_->M1));
  SetItemText(102, fk::FloatToText(12, digits, current_->V1));
  SetItemText(103, fk::FloatToText(12, digits, current_->N1));
  if (steps.Bar) {
    ClearItemList(kItemKindList);
    const std::array<int, kKindRows> rows =
        KindListData(static_cast<int>(node.Bars.size()), SingleRoundProfile(*current_));
    for (int row = 0; row < kKindRows; ++row) {
      // Each row carries its own number as item data, and KindChanged() turns that number into a
      // kind, not the row index.
      const int index = AddItemString(kItemKindList, fk::ResText(static_cast<std::uint16_t>(kTextKindBase + row)));
      SetItemData(kItemKindList, index, rows[static_cast<std::size_t>(row)]);
      if (auto* list = ItemAs<QComboBox>(kItemKindList)) list->setItemData(index, rows[static_cast<std::size_t>(row)], Qt::UserRole);
    }
    // Selecting by kind works because the kind number serves as the row index here, as it does in
    // KindChanged().
    SetItemSelection(kItemKindList, current_->Kind);
    // Another bar: the connection sketch shows its connection whole.
    RebuildDrawing();
    connectionSketch_->ZoomFit();
  }
  // The kinds verify against the supporting member's steel of this refresh.
  if (steps.Connection) checks::RefreshSupportMaterial(Context(), *current_);
  // Runs just before Verify() so that the kind's data is ready for it. Kinds without a loader, or
  // with an empty one, go straight on.
  if (const auto loader = kinds_.Checks.find(current_->Kind); loader != kinds_.Checks.end() && loader->second) {
    loader->second(*this, *current_);
  }
  static_cast<void>(current_->Verify(Context()));
  if (status_ != nullptr) {
    // The placeholder item is hidden while the status changes and shown again afterwards.
    ShowItem(kItemStatusPanel, false);
    status_->ShowStatus(current_->Status);
    ShowItem(kItemStatusPanel, true);
  }
  if (steps.Values) {
    RebuildDrawing();
    connectionSketch_->Invalidate();
  }
  if (steps.Connection) {
    const auto hooks = kinds_.Items.find(current_->Kind);
    // A kind with its own Prepare hook takes over the items completely; the general preparation is
    // only the fallback.
    if (hooks != kinds_.Items.end() && hooks->second.Prepare) {
      hooks->second.Prepare(*current_, *this);
    } else {
      PrepareConnectionItems(*this);
    }
    // Kind 0 stands for a connection not designed yet, so there is nothing to report, export or
    // copy.
    const bool designed = current_->Kind != 0;
    for (const int item : {151, kItemReport, kItemExport, kItemCopy}) EnableItem(item, designed);
    RebuildDrawing();
    connectionSketch_->Invalidate();
  }
  if (steps.Caption) setWindowTitle(platform::ToQString(MainDialogCaption(state.OwnVersion, node.NodeNumber)));
}

std::vector<std::pair<std::string, int>> TDialogGL::KindRows() const {
  std::vector<std::pair<std::string, int>> rows;
  const std::vector<std::string> texts = ItemStrings(kItemKindList);
  for (std::size_t i = 0; i < texts.size(); ++i) {
    rows.emplace_back(texts[i], static_cast<int>(ItemData(kItemKindList, static_cast<int>(i))));
  }
  return rows;
}

// A template without the paste button counts as disabled.
bool TDialogGL::PasteEnabled() const {
  const QWidget* paste = Item(kItemPaste);
  return paste != nullptr && paste->isEnabled();
}

// A kind with no registered dialog does nothing, and the click is dropped without a message.
void TDialogGL::RunKindDialog(TPolacz0& connection, int item) {
  const auto runner = kinds_.Dialogs.find(connection.Kind);
  if (runner != kinds_.Dialogs.end() && runner->second) runner->second(*this, connection, item);
}

void TDialogGL::UpdatePasteButton() { EnableItem(kItemPaste, clipboard_.HasConnection()); }

void TDialogGL::ItemCommand(int id, int notifyCode) {
  // Items above 300 go to the kind's hook first and then still pass through the switch below, so
  // one click may be handled twice, first by the kind and then by the dialog.
  if (id > 300 && current_ != nullptr) {
    // A kind reads a check box as it stood before the click it handles.
    const auto* box = ItemAs<QAbstractButton>(id);
    // Set only while the hook runs, and only for an item that can be checked; 0 means that no
    // check box is being handled.
    clickedBox_ = box != nullptr && box->isCheckable() ? id : 0;
    const auto hooks = kinds_.Items.find(current_->Kind);
    if (hooks != kinds_.Items.end() && hooks->second.Command) hooks->second.Command(*current_, *this, id);
    clickedBox_ = 0;
  }
  switch (id) {
    case kItemKindList:
      if (notifyCode == fk::kCbnSelChange) KindChanged();
      return;
    case kItemOffset:
      // The edits act when they lose the focus, not at each key, so half-typed numbers are not
      // calculated.
      if (notifyCode == fk::kEnKillFocus) OffsetEdited();
      return;
    case kItemDrawnLength:
      if (notifyCode == fk::kEnKillFocus) DrawnLengthEdited();
      return;
    case kItemSectionBeside:
    case kItemSectionUpright:
    case kItemAllSections:
      if (notifyCode == fk::kBnClicked) SketchOptionClicked(id);
      return;
    case kItemReport:
      ReportPreview();
      return;
    case kItemExport:
      ExportDrawing();
      return;
    case kItemForces:
      SectionForces();
      return;
    case kItemCopy:
      CopyConnection();
      return;
    case kItemPaste:
      PasteConnection();
      return;
    default:
      fk::TResDialog::ItemCommand(id, notifyCode);
  }
}

// Replaces the current connection with a new object of the chosen kind at the same bar; the old
// one and its data are gone. The caller's pointers to it must not be used afterwards.
void TDialogGL::KindChanged() {
  if (current_ == nullptr) return;
  const int row = ItemSelection(kItemKindList);
  if (row < 0) return;
  const std::uint8_t kind = KindOfRowData(static_cast<int>(ItemData(kItemKindList, row)));
  // More than one row may lead to the same kind; then the list is only put back on that kind's row
  // and the design is kept.
  if (kind == current_->Kind) {
    SetItemSelection(kItemKindList, kind);
    return;
  }
  if (supporting_ != nullptr) {
    // A cut made in the supporting bar for the old kind no longer applies. A supporting connection
    // with no design also gets its clearance worked out again.
    supporting_->CutAngle = 0;
    if (supporting_->Kind == 0) supporting_->ComputeClearance();
  }
  ConnectionNode& node = run_.Node();
  ConnectionList& list = node.Header.Connections;
  // Removing the entry destroys the connection, so current_ is cleared at once and set again by
  // Refresh() from the list.
  std::erase_if(list, [this](const auto& c) { return c.get() == current_; });
  current_ = nullptr;
  std::unique_ptr<TPolacz0> created = run_.State().Kinds.Create(node, kind, node.CurrentBar);
  // The reference stays valid after the move into the list, because only the owning pointer moves
  // and not the object.
  TPolacz0& c = *created;
  SetItemSelection(kItemKindList, kind);
  c.BindToBar();
  // Kind 5 is placed half a section depth further out than the others.
  if (c.PositionSet == 0) PlaceConnection(c, kind == 5);
  c.DrawnEnd = c.Offset + 1.5 * (c.YMax - c.YMin);
  list.push_back(std::move(created));
  c.Calculate(Context());
  Refresh(kRefreshNewConnection);
  // Another kind draws another picture: the sketch shows it whole.
  if (connectionSketch_ != nullptr) connectionSketch_->ZoomFit();
  PostChanged();
}

void TDialogGL::OffsetEdited() {
  if (current_ == nullptr) return;
  // No value means that the edit did not really change the offset: nothing is recalculated and the
  // host hears nothing.
  const std::optional<double> offset = ChangedOffset(ItemNumber(kItemOffset), current_->Offset);
  if (!offset) return;
  current_->Offset = *offset;
  current_->Calculate(Context());
  // The calculation may have moved the connection, so the edit shows the offset that holds now and
  // not the one typed.
  SetItemNumber(kItemOffset, current_->Offset, 8, 0);
  Refresh(kRefreshValues);
  PostChanged();
}

void TDialogGL::DrawnLengthEdited() {
  if (current_ == nullptr) return;
  // The edit holds a length while the connection stores an end position: with Offset 50 and
  // DrawnEnd 350 it shows 300. The offset is passed along to convert between the two.
  const std::optional<double> end =
      ChangedDrawnEnd(ItemNumber(kItemDrawnLength), current_->Offset, current_->DrawnEnd);
  if (!end) return;
  current_->DrawnEnd = *end;
  Refresh(kRefreshValues);
  connectionSketch_->ZoomFit();
  PostChanged();
}

void TDialogGL::SketchOptionClicked(int item) {
  // These options live in the shared parameters and not in the connection, so only the drawing is
  // rebuilt and no model change is posted.
  fk::Parametry2DModel& o = fk::Parametry2D();
  const bool on = IsItemChecked(item) == 1;
  if (item == kItemSectionBeside) o.NaPrzedluzeniu.SetChecked(!on);
  if (item == kItemSectionUpright) o.PrzekrojPionowy.SetChecked(on);
  if (item == kItemAllSections) o.WszystkiePrzek.SetChecked(on);
  RebuildDrawing();
  connectionSketch_->Invalidate();
}

// Call this after PokeActiveGroups(), so that forces and bar data come back for the groups just
// sent.
void TDialogGL::FetchAllForces() {
  for (const auto& c : run_.Node().Header.Connections) c->FetchForces();
  JointdesState& state = run_.State();
  state.CurrentSteel = run_.FetchBarData(state.CurrentBarNumber);
}

void TDialogGL::SectionForces() {
  if (current_ == nullptr) return;
  framecalc::model::TModelTables& groups = run_.BarData(1);
  // Copied by value before the dialog opens, because the dialog changes the sets in place and a
  // cancel needs the old ones.
  const std::uint32_t active = groups.ActiveGroups;
  const std::uint32_t minFactor = groups.MinFactorGroups;
  {
    TDialogGrupObc dialog(this, *this, *current_);
    if (dialog.exec() != fk::kMrOk) {
      // The tables are asked for again, since the check of the extremes fetches bar data while the
      // dialog is open.
      run_.BarData(1).ActiveGroups = active;
      run_.BarData(1).MinFactorGroups = minFactor;
    }
  }
  JointdesState& state = run_.State();
  // A cancel puts the previous sets back, and they are sent all the same.
  static_cast<void>(run_.PokeActiveGroups(state.CurrentBarNumber, run_.BarData(1).ActiveGroups,
                                          run_.BarData(1).MinFactorGroups));
  FetchAllForces();
  static_cast<void>(host_.PostModelChanged(fk::kChangeActiveGroups, 0));
  if (current_ != nullptr) {
    // The old status is cleared before calculating with the new forces; the refresh below then
    // verifies and shows the new one.
    current_->Status = 0;
    current_->Calculate(Context());
  }
  Refresh(kRefreshStatusOnly);
  raise();
  activateWindow();
}

void TDialogGL::ReportPreview() {
  if (current_ == nullptr) return;
  TPolacz0* connection = current_;
  (void)reports_.BeginBuild();
  ReportTextBuilder build = [this, connection] {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    std::string text = BuildReportText(*connection, FolderWithSlash(fk::Parametry2D().FolderArkuszy),
                                       [this](std::string& t, TPolacz0& c) {
                                         // Set while the report is being written, so that it gets
                                         // the node as it is then and, through Context(), the
                                         // current print language.
                                         reports_.Node = &run_.Node();
                                         reports_.Kinds = &Context();
                                         (void)report::WriteKindReport(t, c, reports_);
                                       });
    QApplication::restoreOverrideCursor();
    return text;
  };
  // The binding keeps the render, and the builder with it, for the preview's life.
  static_cast<void>(printview_.Preview(this, static_cast<std::uintptr_t>(winId()), 1, 1,
                                       fk::Parametry2D().JezykWydrukow, MakeReportPreviewRender(std::move(build))));
}

void TDialogGL::ExportDrawing() {
  designkernel::TDialogExpRys dialog(this, kExportDialogTemplate);
  const int result = dialog.exec();
  // Any other result of the dialog exports nothing. Both of these put the picture on the
  // clipboard, and only the word processor choice tells the user so.
  if (result == designkernel::kExportToClipboard || result == designkernel::kExportToWordProcessor) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const designkernel::ExportPicture picture =
        designkernel::DrawExportPicture(run_.Node().Drawing, result == designkernel::kExportToWordProcessor);
    designkernel::PutExportPictureOnClipboard(picture);
    QApplication::restoreOverrideCursor();
    if (result == designkernel::kExportToWordProcessor) {
      fk::AppMessageBox(fk::ResText(designkernel::kTextPictureOnClipboard), fk::kMbOk | fk::kMbIconInformation);
    }
  }
  connectionSketch_->Invalidate();
}

void TDialogGL::CopyConnection() {
  // The qualified name calls the free function; without it the call would resolve to this method.
  if (current_ != nullptr) static_cast<void>(jointdes::CopyConnection(*current_, clipboard_));
  UpdatePasteButton();
}

// Directions are taken as seen from the node, in the order of the bars. A bar that does not start
// here is reversed: Cx 0.6 and Cy 0.8 become -0.6 and -0.8.
void TDialogGL::ChooseGussetBars(GussetRecord& gusset) const {
  const ConnectionNode& node = run_.Node();
  std::vector<Point2> directions;
  for (const NodeBar& bar : node.Bars) {
    const double s = bar.FirstNode == node.NodeNumber ? 1 : -1;
    directions.push_back({s * bar.Cx, s * bar.Cy});
  }
  const auto [first, second] = ChooseGussetReferenceBars(directions);
  gusset.FirstBar = first;
  gusset.SecondBar = second;
}

void TDialogGL::PasteConnection() {
  if (current_ == nullptr) return;
  const PasteResult result = jointdes::PasteConnection(*current_, clipboard_, run_.State().Kinds, Context(),
                                                       [this](GussetRecord& g) { ChooseGussetBars(g); });
  // Any outcome but a paste leaves the current connection as it was and tells the host nothing.
  if (result.Outcome != PasteOutcome::Pasted) return;
  current_ = result.Connection;
  // The pasted connection may be another object of another kind, so it gets the full refresh of a
  // newly chosen bar.
  Refresh(kRefreshNewBar);
  PostChanged();
}

// ---- the node run's dialog ----

void TMainConnectionDialog::Show(NodeRun& run) {
  // The dialog lives on the stack for one modal run, so Show() returns only after it has closed.
  // The hook before it sees a dialog that is built but not yet running.
  TDialogGL dialog(nullptr, run, run.HostWindow(), kinds_, printview_);
  if (beforeShow_) beforeShow_(dialog);
  dialog.exec();
}

}  // namespace jointdes
