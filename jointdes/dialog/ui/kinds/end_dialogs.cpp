/*
 * Runs the input and results dialogs of the welded and bolted end connections. An input dialog's
 * constructor makes the sketch, then the items view, then the rules that work through that view;
 * SetupWindow relies on these being there. Commands go to the rules first and to the base dialog
 * when the rules decline them. The bolted dialog adds a grid whose edits go to the rules and which
 * the rules have refilled through the view. Results dialogs write prepared texts and then style
 * the labels, and the last function enters both kinds in the main dialog's table.
 */
#include "jointdes/dialog/ui/kinds/end_dialogs.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QTableWidget>

#include "framecalc/kernel/dialog_font.h"
#include "framecalc/kernel/float_text.h"
#include "framecalc/kernel/parametry2d.h"
#include "framecalc/kernel/ui/kit_edit.h"
#include "framecalc/kernel/ui/kit_statics.h"
#include "framecalc/kernel/validators.h"
#include "jointdes/dialog/kind_items.h"
#include "jointdes/dialog/ui/kind_dialog_runner.h"
#include "jointdes/dialog/ui/kinds/size_validator.h"
#include "jointdes/dialog/ui/main_dialog.h"
#include "jointdes/drawing/ui/end_sketch_windows.h"
#include "platform/core/cp1250.h"
#include "platform/core/symbol_font.h"
#include "platform/qt/qt_text.h"

namespace jointdes::dialog {

namespace fk = framecalc::kernel;

namespace {

// The rules' view of a resource-built dialog: the items by number, and the
// refreshes its dialog does.
class ResDialogItems final : public dialog::KindDialogItems {
 public:
  // The sketch comes as a function, so it is looked up at each use and may be null. The two grid
  // functions default to empty, which makes the grid calls do nothing for a dialog without a grid.
  ResDialogItems(TDialogDane& dialog, std::function<drawing::TEndSketchWindow*()> sketch, std::function<void()> changed,
                 std::function<void()> fillGrid = {}, std::function<void()> focusGrid = {})
      : dialog_(dialog),
        res_(dialog),
        sketch_(std::move(sketch)),
        changed_(std::move(changed)),
        fillGrid_(std::move(fillGrid)),
        focusGrid_(std::move(focusGrid)) {}

  bool HasItem(int id) const override { return dialog_.Item(id) != nullptr; }
  std::string ItemText(int id) const override { return dialog_.ItemText(id); }
  void SetItemText(int id, const std::string& text) override {
    if (HasItem(id)) res_.SetItemText(id, text);
  }
  bool IsItemChecked(int id) const override { return res_.IsItemChecked(id) == 1; }
  void CheckItem(int id, bool checked) override { res_.CheckItem(id, checked ? 1 : 0); }
  void EnableItem(int id, bool enable) override { res_.EnableItem(id, enable); }
  void ClearItemList(int id) override { dialog_.ClearItemList(id); }
  void AddItem(int id, const std::string& text, std::intptr_t data) override {
    const int index = dialog_.AddItemString(id, text);
    // A negative index means the string was not added, so there is no entry to carry the data.
    if (index >= 0) dialog_.SetItemData(id, index, data);
  }
  int ItemSelection(int id) const override { return dialog_.ItemSelection(id); }
  void SetItemSelection(int id, int index) override { dialog_.SetItemSelection(id, index); }
  std::intptr_t ItemData(int id, int index) const override { return dialog_.ItemData(id, index); }
  void Recalculate() override { dialog_.Recalculate(); }
  void ZoomFit() override {
    if (drawing::TEndSketchWindow* s = sketch_()) s->ZoomFit();
  }
  void Repaint() override {
    if (drawing::TEndSketchWindow* s = sketch_()) s->Invalidate();
  }
  void FillBoltGrid() override {
    if (fillGrid_) fillGrid_();
  }
  void FocusGrid() override {
    if (focusGrid_) focusGrid_();
  }
  void PostChanged() override {
    if (changed_) changed_();
  }

 private:
  TDialogDane& dialog_;
  fk::TResDialog& res_;  // the items by number
  std::function<drawing::TEndSketchWindow*()> sketch_;
  std::function<void()> changed_;
  std::function<void()> fillGrid_;
  std::function<void()> focusGrid_;
};

// The 1127 notice of the main dialog that owns the dialog.
std::function<void()> OwnerNotice(QWidget* owner) {
  // The owner's type is tested when the notice fires, not when it is made; the pointer must still
  // be valid then.
  return [owner] {
    if (auto* main = dynamic_cast<TDialogGL*>(owner)) main->PostChanged();
  };
}

}  // namespace

// ---- input dialogs ----

TEndInputDialog::TEndInputDialog(QWidget* owner, int resource, checks::TEndConnection& connection, KindContext& context,
                                 std::function<void()> changed)
    : TDialogDane(owner, resource, connection, context), changed_(std::move(changed)), end_(connection) {}

TEndInputDialog::~TEndInputDialog() = default;

// The steps depend on each other: the base sets up the window, the sketch takes its place, the
// rules set up the controls, and SetupKind then adds what the kind needs. The fit comes last, when
// the sketch has its size and the earlier steps are done. sketch_ and rules_ are made by the
// derived constructors, so this must not run before they have finished.
void TEndInputDialog::SetupWindow() {
  TDialogDane::SetupWindow();
  PlaceWindowAtItem(sketch_, dialog::kItemSketch);
  rules_->Setup();
  TakeOnlySizes(*this, dialog::kItemWeldSize);
  SetupKind();
  sketch_->ZoomFit();
}

void TEndInputDialog::ItemCommand(int id, int notifyCode) {
  if (id == dialog::kItemClose) {
    // Every control once more into the connection; the notice when it changed.
    rules_->Close();
    // The base gets the close command only after the rules have read the controls, while these
    // still hold the user's input.
    TDialogDane::ItemCommand(id, notifyCode);
    return;
  }
  // True means the rules have dealt with the command, and the base must not see it a second time.
  if (rules_->Command(id, notifyCode)) return;
  TDialogDane::ItemCommand(id, notifyCode);
}

TDialogDSpaw::TDialogDSpaw(QWidget* owner, checks::TPolaczDSpaw& connection, KindContext& context,
                           std::function<void()> changed)
    : TEndInputDialog(owner, dialog::EndTemplate(dialog::kTemplateWeldedEndInput, connection), connection, context,
                      changed ? std::move(changed) : OwnerNotice(owner)) {
  sketch_ = new drawing::TRysDSpaw(this, connection);
  // changed_ can be called without a test: an empty `changed` was replaced by the owner's notice
  // in the initialiser above. The rules on the next line are given this view, so it has to exist
  // first.
  items_ = std::make_unique<ResDialogItems>(*this, [this] { return sketch_; }, [this] { changed_(); });
  rules_ = std::make_unique<dialog::WeldedEndInputRules>(connection, *items_);
}

void TDialogDSpaw::SetupKind() {
  // The welded end has an end plate only on the bisector.
  for (int id = dialog::kItemPlateT; id <= dialog::kItemPlateSteel; ++id) EnableItem(id, end_.Bisector != 0);
}

TDialogDSrub::TDialogDSrub(QWidget* owner, checks::TPolaczDSrub& connection, KindContext& context,
                           std::function<void()> changed)
    : TEndInputDialog(owner, dialog::EndTemplate(dialog::kTemplateBoltedEndInput, connection), connection, context,
                      changed ? std::move(changed) : OwnerNotice(owner)),
      bolted_(connection) {
  sketch_ = new drawing::TRysDSrub(this, connection);
  // These functions read grid_ when called, not now; the grid itself is made later, in SetupKind.
  items_ = std::make_unique<ResDialogItems>(
      *this, [this] { return sketch_; }, [this] { changed_(); }, [this] { FillBoltGrid(); },
      [this] {
        // The rules may ask for the focus before SetupKind has made the grid.
        if (grid_) grid_->setFocus(Qt::OtherFocusReason);
      });
  rules_ = std::make_unique<dialog::BoltedEndInputRules>(connection, context, *items_);
  // β on the buttons that set the coefficients to 1/η.
  for (const int id : {214, 217}) {
    if (QWidget* button = Item(id)) {
      if (auto* kit = dynamic_cast<fk::KitControl*>(button)) {
        std::string beta;
        // In the Symbol font's encoding the letter b is β; as a Unicode character it shows without
        // that font.
        platform::AppendUtf8(beta, platform::SymbolToUnicode('b'));
        kit->SetText(beta);
      }
    }
  }
}

QColor TDialogDSrub::WindowTextColour() const { return palette().color(QPalette::Text); }

// Builds the grid, connects it to the rules and fills it. The casts of rules_ to
// BoltedEndInputRules here and below hold because this class's constructor put that type there; a
// subclass with other rules would break them.
void TDialogDSrub::SetupKind() {
  grid_ = new QTableWidget(this);
  grid_->horizontalHeader()->hide();
  // Qt does not let a section go below the header's minimum, which otherwise depends on the style;
  // 1 leaves the computed pixel sizes as they are.
  grid_->horizontalHeader()->setMinimumSectionSize(1);
  grid_->verticalHeader()->setMinimumSectionSize(1);
  grid_->verticalHeader()->hide();
  grid_->setEditTriggers(QAbstractItemView::AllEditTriggers);
  grid_->setTabKeyNavigation(true);
  grid_->setSelectionMode(QAbstractItemView::SingleSelection);
  grid_->setObjectName(QStringLiteral("Grid"));
  PlaceWindowAtItem(grid_, dialog::kItemBoltGrid);
  grid_->show();
  grid_->installEventFilter(this);
  connect(grid_, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
    // itemChanged also fires when the program sets a cell, so the flag keeps a refill from coming
    // back as the user's edit.
    if (filling_ || item == nullptr) return;
    static_cast<dialog::BoltedEndInputRules&>(*rules_).CellEdited(item->row(), item->column(),
                                                                  item->text().toStdString());
  });
  connect(grid_, &QTableWidget::currentCellChanged, this, [this](int row, int column, int oldRow, int oldColumn) {
    // An old row below 0 means there was no current cell before, so none has been left.
    if (filling_ || (row == oldRow && column == oldColumn) || oldRow < 0) return;
    static_cast<dialog::BoltedEndInputRules&>(*rules_).CellLeft();
  });
  FillBoltGrid();
}

// Rewrites the 1/η text and the whole grid from the connection. It may be called before the grid
// exists and then updates only the text. Sizes are worked out anew on each call from the
// resolution and the dialog font.
void TDialogDSrub::FillBoltGrid() {
  fk::TResDialog::SetItemText(dialog::kItemInverseEta,
                              static_cast<dialog::BoltedEndInputRules&>(*rules_).InverseEtaText());
  if (grid_ == nullptr) return;
  // Set until the last line of the method; a return added in between would leave the grid deaf to
  // the user's edits.
  filling_ = true;
  const int ppi = PixelsPerInch();
  const int points = fk::DialogFontSize();
  const dialog::BoltGridLayout layout = dialog::GridLayoutOf(bolted_);
  grid_->setColumnCount(dialog::kGridColumns);
  // Row 0 is the header, so a layout of 4 rows gives 5 grid rows, numbered 0 to 4; that is why the
  // loops below run up to and including Rows().
  grid_->setRowCount(1 + layout.Rows());
  for (int column = 0; column < dialog::kGridColumns; ++column) {
    grid_->setColumnWidth(column,
                          dialog::GridPixels(dialog::kGridColumnWidths[static_cast<std::size_t>(column)], ppi, points));
  }
  grid_->setRowHeight(0, dialog::GridPixels(dialog::kGridHeaderHeight, ppi, points));
  for (int row = 1; row <= layout.Rows(); ++row)
    grid_->setRowHeight(row, dialog::GridPixels(dialog::kGridRowHeight, ppi, points));
  const QColor fixedGround = palette().color(QPalette::Button);
  for (int row = 0; row <= layout.Rows(); ++row) {
    for (int column = 0; column < dialog::kGridColumns; ++column) {
      QTableWidgetItem* item = grid_->item(row, column);
      // Items from an earlier fill are reused and only new cells get one; the table owns an item
      // once setItem has taken it.
      if (item == nullptr) {
        item = new QTableWidgetItem;
        grid_->setItem(row, column, item);
      }
      const bool fixed = row == 0 || column == 0;
      // Header row and first column get neither the selectable nor the editable flag, so edits
      // come only from the inner cells.
      item->setFlags(fixed ? Qt::ItemIsEnabled : Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable);
      if (fixed) item->setBackground(fixedGround);
      const std::string text = row == 0 ? dialog::GridHeader(column) : dialog::GridCellText(bolted_, row, column);
      item->setText(platform::ToQString(text));
      QColor colour = WindowTextColour();
      // The header has no value to judge and keeps the window's text colour.
      if (row > 0) {
        switch (dialog::GridCellColour(bolted_, row, column)) {
          case dialog::CellColour::Red: colour = kCellRed; break;
          case dialog::CellColour::Blue: colour = kCellBlue; break;
          case dialog::CellColour::WindowText: break;
        }
      }
      // Set on each fill, also for plain cells, so a cell that was red before loses the colour
      // when its value no longer calls for it.
      item->setForeground(colour);
    }
  }
  filling_ = false;
}

bool TDialogDSrub::eventFilter(QObject* watched, QEvent* event) {
  if (watched == grid_ && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    // Return is the main key and Enter the one on the number pad; Qt reports them as different
    // keys.
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
      // Enter belongs to the grid: it recalculates rather than closing.
      static_cast<dialog::BoltedEndInputRules&>(*rules_).CellLeft();
      // True ends the event here, so it reaches neither the table nor the dialog's default button.
      return true;
    }
  }
  return TEndInputDialog::eventFilter(watched, event);
}

// ---- results dialogs ----

TEndResultsDialog::TEndResultsDialog(QWidget* owner, int resource, dialog::ResultTexts texts)
    : fk::TResDialog(owner, resource), texts_(std::move(texts)) {}

// Writes the texts, hides the controls listed and then styles the labels. The order matters,
// because the colour is taken from the text a label shows at that moment.
void TEndResultsDialog::SetupWindow() {
  fk::TResDialog::SetupWindow();
  for (const auto& [id, text] : texts_.Texts) {
    if (Item(id) != nullptr) SetItemText(id, text);
  }
  for (const int id : texts_.Hidden) {
    // Looks through the children instead of stopping at one match, so controls sharing the number
    // are hidden together.
    for (QObject* child : children()) {
      auto* kit = dynamic_cast<fk::KitControl*>(child);
      if (kit != nullptr && kit->Tag() == id) kit->Widget()->hide();
    }
  }
  // With no texts to show, the labels keep their normal weight; the colour test still runs on
  // whatever text they hold.
  const bool written = !texts_.Texts.empty();
  for (QObject* child : children()) {
    auto* label = dynamic_cast<fk::TStaticTextWS*>(child);
    if (label == nullptr) continue;
    const int tag = label->Tag();
    if (written && dialog::BoldResultItem(tag)) {
      QFont bold = label->font();
      bold.setBold(true);
      label->setFont(bold);
    }
    const dialog::ResultColour colour = dialog::ResultTextColour(tag, label->Text());
    if (colour == dialog::ResultColour::Default) continue;
    // A copy of the label's own palette with one role changed, so its other colours stay as they
    // were.
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, colour == dialog::ResultColour::Blue ? kResultBlue : kResultRed);
    label->setPalette(p);
  }
}

TDialogDSpawWyn::TDialogDSpawWyn(QWidget* owner, const checks::TPolaczDSpaw& connection, const KindContext& context)
    : TEndResultsDialog(
          owner, dialog::EndTemplate(dialog::kTemplateWeldedEndResults, connection),
          dialog::WeldedEndResultTexts(connection, context.SupportMaterial, fk::Parametry2D().IloscCyfr)) {}

TDialogDSrubWyn::TDialogDSrubWyn(QWidget* owner, const checks::TPolaczDSrub& connection, const KindContext& context)
    : TEndResultsDialog(
          owner, dialog::EndTemplate(dialog::kTemplateBoltedEndResults, connection),
          dialog::BoltedEndResultTexts(connection, context.SupportMaterial, fk::Parametry2D().IloscCyfr)) {}

// ---- the main dialog's hook ----

void RegisterEndConnectionDialogs(KindDialogTable& table) {
  // The two kinds share one pair of item functions, which see the connection as a TEndConnection.
  // The dialogs are entered for each kind separately below, each pair tying a connection type to
  // its input and results dialogs.
  for (const std::uint8_t kind : {checks::kKindWeldedEnd, checks::kKindBoltedEnd}) {
    table.Items[kind] = KindItemsOf<checks::TEndConnection>(PrepareEndItems, EndItemCommand);
  }
  RegisterKindDialogs(table, checks::kKindWeldedEnd,
                      KindDialogPair<checks::TPolaczDSpaw, TDialogDSpaw, TDialogDSpawWyn>());
  RegisterKindDialogs(table, checks::kKindBoltedEnd,
                      KindDialogPair<checks::TPolaczDSrub, TDialogDSrub, TDialogDSrubWyn>());
}

}  // namespace jointdes::dialog
