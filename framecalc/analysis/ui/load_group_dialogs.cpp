/*
 * Lets the user edit the model's load groups, their relations and the combination criteria, and
 * change several loads at once. The list dialogs fill themselves from the global model, open a
 * small dialog for the chosen row and write its items back after OK. The relation grid works on an
 * editor object whose table reaches the model only on OK, and the bulk change is applied while its
 * dialog closes. Changes are announced to the main form through PostModelChanged; where this
 * depends on a comparison, the old value must be compared before the new one is stored.
 */
#include "framecalc/analysis/ui/load_group_dialogs.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <algorithm>
#include <cmath>
#include <string>

#include "framecalc/analysis/combinations.h"
#include "framecalc/kernel/float_text.h"
#include "framecalc/kernel/message_box.h"
#include "framecalc/kernel/parametry2d.h"
#include "framecalc/kernel/resource_text.h"
#include "framecalc/kernel/string_routines.h"
#include "framecalc/kernel/ui/form_kv.h"
#include "framecalc/kernel/ui/kit_control.h"
#include "framecalc/kernel/ui/kit_edit.h"
#include "framecalc/kernel/validators.h"
#include "framecalc/model/load_groups.h"
#include "platform/qt/window_messages.h"

namespace framecalc::analysis {

namespace {

constexpr std::uint16_t kTextDeleteGroup = 205;      // "Usunąć grupę obciążeń?"
constexpr std::uint16_t kTextClearCriterion = 206;   // "Usunąć Kombinatorykę?"
constexpr std::uint16_t kTextValidatorCaption = 10001;
constexpr std::uint16_t kTextOutOfRange = 10004;
// One letter from A to X, the letters a load group can have.
constexpr const char* kGroupPicture = "A,B,C,D,E,F,G,H,I,J,K,L,M,N,O,P,Q,R,S,T,U,V,W,X,";

// The widget's address as an integer, to fit the sender parameter of PostModelChanged.
std::intptr_t Handle(const QWidget* w) { return reinterpret_cast<std::intptr_t>(w); }

bool AskYesNo(std::uint16_t text) {
  return kernel::ShowMessageBox(kernel::ResText(kTextLoadsCaption), kernel::ResText(text),
                                kernel::kMbYesNo | kernel::kMbIconQuestion) == kernel::kIdYes;
}

template <class V>
void AttachValidator(kernel::TResDialog& d, int id, std::unique_ptr<V> v) {
  // An item that is missing or is not a TEditV is passed over, and the validator is destroyed with
  // `v`.
  if (auto* e = d.ItemAs<kernel::TEditV>(id)) e->SetValidator(std::move(v));
}

// Without an owner the dialog belongs to the application's main form.
QWidget* DialogOwner(QWidget* owner) { return owner != nullptr ? owner : kernel::ApplicationMainForm(); }

}  // namespace

void PostModelChanged(std::intptr_t sender, std::intptr_t flags) {
  platform::PostWindowMessage(kernel::ApplicationMainForm(), platform::kMsgModelChanged, sender, flags);
}

// ------------------------------------------------------------ TDialogWspCW

TDialogWspCW::TDialogWspCW(QWidget* owner) : TResDialog(owner, kTemplateSelfWeight) {
  // Item 116 carries the self weight factor: EditRow fills it before exec and reads it after OK.
  // Negative factors are within the range.
  AttachValidator(*this, 116, std::make_unique<kernel::TRangeRealValidator>(-1000, 1000));
}

// ------------------------------------------------------------ TDialogGrObc

TDialogGrObc::TDialogGrObc(QWidget* owner) : TResDialog(owner, kTemplateGroup) {
  // Items 116 and 117 hold GammaMax and GammaMin, 200 the rank and 201 the long-term factor. Only
  // the rank has the whole-number validator, and EditRow rounds it when reading.
  AttachValidator(*this, 116, std::make_unique<kernel::TRangeRealValidator>(0, 100));
  AttachValidator(*this, 117, std::make_unique<kernel::TRangeRealValidator>(0, 100));
  AttachValidator(*this, 200, std::make_unique<kernel::TRangeValidator>(0, 99));
  AttachValidator(*this, 201, std::make_unique<kernel::TRangeRealValidator>(0, 1));
}

// Kinds 0 to 2 belong to the buttons 604 to 606, so kind 1 checks 605 and unchecks its neighbours.
// Items that do not apply to the kind are disabled but keep their text, and EditRow reads them
// back all the same.
void TDialogGrObc::ChooseKind(std::uint8_t kind) {
  Kind = kind;
  for (int id = 604; id <= 606; ++id) CheckItem(id, id == 604 + kind ? 1 : 0);
  const bool variable = kind == model::kGroupVariable;
  for (int id : {100, 101, 200, 201}) EnableItem(id, variable);
  EnableItem(117, kind == model::kGroupPermanent);
  EnableItem(118, kind == model::kGroupPermanent);
}

void TDialogGrObc::SetupWindow() {
  // Kind must be set before the dialog is run; it is turned into the checked button and the
  // enabled items here.
  ChooseKind(Kind);
  // A group that already has a name starts at its factor, with the text selected for overtyping;
  // an unnamed one starts at the name.
  if (!kernel::TrimStr(ItemText(135)).empty()) {
    FocusItem(116);
    SelectItemText(116);
  } else {
    FocusItem(135);
  }
}

void TDialogGrObc::ItemCommand(int id, int notifyCode) {
  if (id == 116 && notifyCode == kernel::kEnChange) {
    // The minimum follows the maximum: typing 1.35 in 116 puts 1.35 in 117 as well. A different
    // minimum therefore has to be entered after the maximum.
    SetItemText(117, ItemText(116));
    return;
  }
  if (id >= 604 && id <= 606 && notifyCode == kernel::kBnClicked) {
    ChooseKind(static_cast<std::uint8_t>(id - 604));
    return;
  }
  TResDialog::ItemCommand(id, notifyCode);
}

// ----------------------------------------------------------- TListaGrupObc

TListaGrupObc::TListaGrupObc(QWidget* owner) : TResDialog(DialogOwner(owner), kTemplateGroupList) {}

void TListaGrupObc::SetupWindow() {
  SetItemTabStops(130, ScaledTabStops({12, 120, 160, 176, 200, 232}, PixelsPerInch()));
  Fill(0);
  FocusItem(130);
}

// Row 0 is the self weight and row i is group i, so a row number serves directly as a group
// number. The selection is limited to the last row: if row 5 was selected and four groups are
// left, row 4 is selected.
void TListaGrupObc::Fill(int selection) {
  const model::TModelTables& m = model::Model();
  ClearItemList(130);
  AddItemString(130, SelfWeightRow(m));
  for (int i = 1; i <= m.GroupCount; ++i) AddItemString(130, GroupRow(m.Group(i)));
  SetItemSelection(130, std::min(selection, static_cast<int>(m.GroupCount)));
}

void TListaGrupObc::ItemCommand(int id, int notifyCode) {
  if ((id == 130 && notifyCode == kernel::kLbnDblClk) || (id == 134 && notifyCode == kernel::kBnClicked)) {
    EditRow();
    return;
  }
  if (id == 131 && notifyCode == kernel::kBnClicked) {
    DeleteGroup();
    return;
  }
  TResDialog::ItemCommand(id, notifyCode);
}

void TListaGrupObc::DeleteGroup() {
  const int row = ItemSelection(130);
  model::TModelTables& m = model::Model();
  // Row 0, the self weight, cannot be deleted, and a list without a selection is turned away by
  // the same test.
  if (row < 1 || row > m.GroupCount) return;
  if (!AskYesNo(kTextDeleteGroup)) return;
  DeleteGroupLoads(m, m.Group(row).Letter);
  Fill(row);
  PostModelChanged(Handle(this), kernel::kChangeLoads);
}

// Row 0 opens the self weight factor, the other rows their group. The model is written only after
// OK, and the change is posted only if some value really differs.
void TListaGrupObc::EditRow() {
  const int row = ItemSelection(130);
  model::TModelTables& m = model::Model();
  if (row < 0) return;
  if (row == 0) {
    TDialogWspCW dialog(this);
    dialog.SetItemNumber(116, m.SelfWeightFactor, 6, 2);
    if (dialog.exec() == kernel::kMrOk) {
      const double value = kernel::TextToFloat(dialog.ItemText(116));
      // Compared before the assignment below, after which the old factor is gone.
      const bool changed = kernel::FloatSign(m.SelfWeightFactor - value) != 0;
      m.SelfWeightFactor = value;
      Fill(row);
      if (changed) PostModelChanged(Handle(parentWidget()), kernel::kChangeLoads);
    }
    return;
  }
  if (row > m.GroupCount) return;
  // A reference into the model, so the assignments below change the group itself.
  model::TGrupaObcRec& g = m.Group(row);
  TDialogGrObc dialog(this);
  dialog.SetItemText(136, std::string(1, g.Letter));
  dialog.SetItemText(135, g.Name);
  // The maximum goes in before the minimum, because a change of 116 is copied to 117 and would
  // replace GammaMin if it came later.
  dialog.SetItemNumber(116, g.GammaMax, 6, 2);
  dialog.SetItemNumber(117, g.GammaMin, 6, 2);
  dialog.SetItemNumber(200, g.Rank, 6, 0);
  dialog.SetItemNumber(201, g.LongTermFactor, 6, 2);
  dialog.Kind = g.Kind;
  if (dialog.exec() != kernel::kMrOk) return;
  bool changed = false;
  // Compared in the form in which it is stored, so text removed by GroupNameCut does not count as
  // a change.
  const std::string name = GroupNameCut(dialog.ItemText(135));
  changed |= name != g.Name;
  g.Name = name;
  // Notes a difference first and then stores; `changed` gathers the results of all fields, so one
  // differing field is enough.
  const auto real = [&](int id, double& field) {
    const double v = kernel::TextToFloat(dialog.ItemText(id));
    changed |= kernel::FloatSign(v - field) != 0;
    field = v;
  };
  real(116, g.GammaMax);
  real(117, g.GammaMin);
  real(201, g.LongTermFactor);
  const auto rank = static_cast<std::int32_t>(std::lround(kernel::TextToFloat(dialog.ItemText(200))));
  changed |= rank != g.Rank;
  g.Rank = rank;
  changed |= dialog.Kind != g.Kind;
  g.Kind = dialog.Kind;
  // Runs once all fields are stored. `g` is not used after this call, since the groups may no
  // longer be in the same places.
  model::NormalizeLoadGroups(m);
  Fill(row);
  if (changed) PostModelChanged(Handle(parentWidget()), kernel::kChangeLoads);
}

// --------------------------------------------------------- relation table

class TPrzycisk : public QPushButton {
 public:
  // One cell of the relation grid. In a Qt dialog a focused push button normally becomes the
  // default one and would take Enter; with autoDefault off, Enter stays with the dialog's OK.
  TPrzycisk(QWidget* parent, TRelacjeGrupObc* dialog, int row, int column)
      : QPushButton(parent), dialog_(dialog), row_(row), column_(column) {
    setAutoDefault(false);
    setDefault(false);
    QFont f = font();
    f.setBold(true);
    setFont(f);
    setFocusPolicy(Qt::StrongFocus);
  }
  int Row() const { return row_; }
  int Column() const { return column_; }

 protected:
  // Keys the grid does not use (Enter, Esc) get the default handling: the
  // dialog's OK and Cancel.
  void keyPressEvent(QKeyEvent* event) override {
    // CellKey also takes Space, so the button's own click on Space does not happen.
    if (!dialog_->CellKey(row_, column_, event->key(), event->modifiers(), event->text()))
      QPushButton::keyPressEvent(event);
  }
  void mouseDoubleClickEvent(QMouseEvent*) override { dialog_->CellDoubleClick(row_, column_); }
  void focusInEvent(QFocusEvent* event) override {
    QPushButton::focusInEvent(event);
    // Whichever way the focus arrives, by mouse, Tab or arrow key, the description shows the
    // focused pair.
    dialog_->Describe(row_, column_);
  }

 private:
  // Not owned; the dialog outlives its cells. Row and column count from 1, with the row never
  // greater than the column.
  TRelacjeGrupObc* dialog_;
  int row_;
  int column_;
};

// The grid of cells for the pairs of groups. A pair has one cell, in the upper triangle with the
// diagonal: groups 2 and 4 meet at row 2, column 4, and nothing lies at row 4, column 2.
class TWinTabRelac : public QWidget {
 public:
  TWinTabRelac(QWidget* parent, TRelacjeGrupObc* dialog, int groups, int unit)
      : QWidget(parent), groups_(groups), unit_(unit) {
    setFocusPolicy(Qt::StrongFocus);
    const int n = groups;
    // Cells are 18 units apart after a margin of 2, so three groups need 3 * 18 + 5 = 59 units a
    // side.
    resize(Units(n * 18 + 5), Units(n * 18 + 5));
    for (int i = 1; i <= n; ++i) {
      for (int j = i; j <= n; ++j) {
        auto* b = new TPrzycisk(this, dialog, i, j);
        // Each position is converted from the grid's origin instead of adding up rounded cell
        // widths, so rounding errors do not grow along the grid.
        b->setGeometry(Units((j - 1) * 18 + 2), Units((i - 1) * 18 + 2), Units(18), Units(18));
        // The row stride is kMaxGroups whatever the number of groups, and Cell() must use the same
        // formula. The buttons are children of the grid, which deletes them.
        cells_[static_cast<std::size_t>((i - 1) * model::kMaxGroups + (j - 1))] = b;
      }
    }
  }
  // Layout units to pixels. With 9 points at 96 dots per inch `unit_` is 864 and a unit is one
  // pixel; with 8 points it is 768 and 18 units give 16 pixels.
  int Units(int n) const { return static_cast<int>(std::lround(static_cast<double>(n) * unit_ / 864.0)); }
  TPrzycisk* Cell(int i, int j) const {
    // Places below the diagonal or outside the grid give null, which the callers test.
    if (i < 1 || j < i || j > groups_) return nullptr;
    return cells_[static_cast<std::size_t>((i - 1) * model::kMaxGroups + (j - 1))];
  }

 protected:
  void focusInEvent(QFocusEvent*) override {
    // The grid passes the focus on to its first cell; with no groups there is none and it keeps
    // the focus.
    if (TPrzycisk* c = Cell(1, 1)) c->setFocus();
  }

 private:
  int groups_;
  int unit_;  // f × r
  std::array<TPrzycisk*, model::kMaxGroups * model::kMaxGroups> cells_{};
};

namespace {

// A header strip of letters that follows the grid's scroll position.
class RelationHeader : public QWidget {
 public:
  RelationHeader(QWidget* parent, TWinTabRelac* grid, QScrollArea* scroll, bool columns)
      : QWidget(parent), grid_(grid), scroll_(scroll), columns_(columns) {
    setAttribute(Qt::WA_TranslucentBackground);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    const model::TModelTables& m = model::Model();
    // The strip lies outside the scrolled area, so the scroll position has to be taken off by hand
    // to keep letters beside their cells.
    const int shiftX = scroll_->horizontalScrollBar()->value();
    const int shiftY = scroll_->verticalScrollBar()->value();
    for (int i = 1; i <= m.GroupCount; ++i) {
      const QString letter(QChar(m.Group(i).Letter));
      if (columns_) {
        // The middle of the cell: 2 units of margin and half of 18 make 11. For column 2 this is
        // 29 units, and the cell spans 20 to 38.
        const int x = grid_->Units((i - 1) * 18 + 11) - shiftX;
        p.drawText(QRect(x - grid_->Units(9), 0, grid_->Units(18), height()), Qt::AlignHCenter | Qt::AlignTop, letter);
      } else {
        const int y = grid_->Units((i - 1) * 18 + 2) - shiftY;
        // Centred across the strip, its top level with the cell's.
        p.drawText(QRect(0, y, width(), grid_->Units(18)), Qt::AlignHCenter | Qt::AlignTop, letter);
      }
    }
  }

 private:
  // Neither pointer is owned; the grid gives the scale and the scroll area the offset.
  TWinTabRelac* grid_;
  QScrollArea* scroll_;
  bool columns_;
};

}  // namespace

TRelacjeGrupObc::TRelacjeGrupObc(QWidget* owner)
    : TResDialog(DialogOwner(owner), kTemplateRelations),
      editor_(model::Model().RelationTable, model::Model().GroupCount) {
  // pointSize() is -1 for a font set in pixels; 8 points are then assumed.
  const int unit = font().pointSize() > 0 ? font().pointSize() * PixelsPerInch() : 8 * PixelsPerInch();
  scroll_ = new QScrollArea(this);
  scroll_->setFrameShape(QFrame::NoFrame);
  // Created without a parent because setWidget takes ownership. The headers keep pointers to the
  // grid and the scroll area, so both must exist before them.
  grid_ = new TWinTabRelac(nullptr, this, editor_.Groups(), unit);
  scroll_->setWidget(grid_);
  columnHeader_ = new RelationHeader(this, grid_, scroll_, true);
  rowHeader_ = new RelationHeader(this, grid_, scroll_, false);
  // Each strip follows only the scroll bar of its own direction and is repainted when that moves.
  connect(scroll_->horizontalScrollBar(), &QScrollBar::valueChanged, columnHeader_, qOverload<>(&QWidget::update));
  connect(scroll_->verticalScrollBar(), &QScrollBar::valueChanged, rowHeader_, qOverload<>(&QWidget::update));
  RefreshCells();
}

TRelacjeGrupObc::~TRelacjeGrupObc() = default;

QPushButton* TRelacjeGrupObc::Cell(int i, int j) const { return grid_->Cell(i, j); }

void TRelacjeGrupObc::SetupWindow() {
  // Item 1000 only marks the place for the grid: its geometry is read and it is hidden. Without it
  // a square of 245 pixels is used.
  QWidget* area = Item(1000);
  QRect place = area != nullptr ? area->geometry() : QRect(0, 0, 245, 245);
  if (area != nullptr) area->hide();
  const int n = editor_.Groups();
  const int side = grid_->Units(n * 18 + 5);
  const int u2 = grid_->Units(2);
  const int u16 = grid_->Units(16);
  // Up to 14 groups the grid is centred on the place; beyond, 14 cells
  // show and the grid scrolls under them, and the header strips follow it.
  const int shown = std::min(side, grid_->Units(14 * 18 + 5));
  // Fourteen groups give 14 * 18 + 5 = 257 units on both sides of the comparison and do not
  // scroll; fifteen give 275 and do.
  const bool scrolls = side > shown;
  const int bar = scrolls ? style()->pixelMetric(QStyle::PM_ScrollBarExtent) : 0;
  // The scroll bar's width is added so that it does not cover cells, but the view never exceeds
  // the larger side of the place.
  const int viewSide = std::min(shown + bar, std::max(place.width(), place.height()));
  const int cells = scrolls ? viewSide : grid_->Units(n * 18);
  // Without scrolling the cells alone are centred and the margin of 2 units is taken off: four
  // groups start 36 + 2 units before the centre. With scrolling the whole view is centred.
  const QPoint corner(place.center().x() - cells / 2 - (scrolls ? 0 : u2),
                      place.center().y() - cells / 2 - (scrolls ? 0 : u2));
  scroll_->setHorizontalScrollBarPolicy(scrolls ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
  scroll_->setVerticalScrollBarPolicy(scrolls ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
  scroll_->setGeometry(corner.x(), corner.y(), scrolls ? viewSide : side, scrolls ? viewSide : side);
  // Limited to the width of the view, so no letters are drawn beyond it for columns scrolled out
  // of sight.
  columnHeader_->setGeometry(corner.x(), corner.y() - u16, std::min(grid_->Units(n * 18 + 4), scroll_->width()), u16);
  rowHeader_->setGeometry(corner.x() - u16, corner.y(), u16, std::min(grid_->Units(n * 18 + 4), scroll_->height()));
  if (n > 0) FocusCell(1, 1);
}

// Renews all captions, since one command of the editor can change a whole region.
void TRelacjeGrupObc::RefreshCells() {
  for (int i = 1; i <= editor_.Groups(); ++i) {
    for (int j = i; j <= editor_.Groups(); ++j) {
      QPushButton* b = grid_->Cell(i, j);
      if (b != nullptr) b->setText(QString::fromStdString(editor_.Caption(i, j)));
    }
  }
}

void TRelacjeGrupObc::Describe(int i, int j) {
  const model::TModelTables& m = model::Model();
  // The names come from the model, so a pair outside its groups is ignored.
  if (i < 1 || j > m.GroupCount) return;
  SetItemText(111, std::string(1, m.Group(i).Letter) + " - " + m.Group(i).Name);
  // On the diagonal row and column are the same group, so the second name is left blank.
  SetItemText(112, i == j ? std::string() : std::string(1, m.Group(j).Letter) + " - " + m.Group(j).Name);
  SetItemText(113, RelationDescription(m, editor_, i, j));
}

void TRelacjeGrupObc::FocusCell(int i, int j) {
  if (QPushButton* b = grid_->Cell(i, j)) {
    b->setFocus();
    scroll_->ensureWidgetVisible(b, 0, 0);
    // Called directly as well as from the cell's focus event, because that event does not come
    // while the window is not active.
    Describe(i, j);
  }
}

void TRelacjeGrupObc::CellDoubleClick(int i, int j) {
  // A single click only moves the focus; the relation changes on a double click.
  editor_.Cycle(i, j);
  RefreshCells();
  Describe(i, j);
}

// Returns false only for keys left to the dialog. `changed` says whether the cells have to be
// redrawn, so moving the focus turns it off.
bool TRelacjeGrupObc::CellKey(int i, int j, int key, Qt::KeyboardModifiers mods, const QString& text) {
  const int n = editor_.Groups();
  const bool ctrl = mods.testFlag(Qt::ControlModifier);
  bool changed = true;
  // The Ctrl combinations are tested first; otherwise Ctrl+Delete would end in the plain Delete
  // branch and clear one cell instead of a region.
  if (ctrl && key == Qt::Key_Delete) {
    editor_.ClearRegion(i, j);
  } else if (ctrl && key == Qt::Key_S) {
    editor_.DiagonalFrom(i, model::kRelationAlways);
  } else if (ctrl && key == Qt::Key_W) {
    editor_.DiagonalFrom(i, model::kRelationNever);
  } else if (ctrl && key == Qt::Key_P) {
    editor_.PairsFrom(i, j, model::kRelationTogether);
  } else if (ctrl && key == Qt::Key_X) {
    editor_.PairsFrom(i, j, model::kRelationExclude);
  } else if (key == Qt::Key_Delete) {
    editor_.Clear(i, j);
  } else if (key == Qt::Key_Space) {
    editor_.Cycle(i, j);
  } else if (key == Qt::Key_Left) {
    changed = false;
    // Left and Down stop at the diagonal, as there are no cells below it: from row 2, column 2
    // neither moves. Right stops at the last group and Up at the first row.
    if (j > i) FocusCell(i, j - 1);
  } else if (key == Qt::Key_Right) {
    changed = false;
    if (j < n) FocusCell(i, j + 1);
  } else if (key == Qt::Key_Up) {
    changed = false;
    if (i > 1) FocusCell(i - 1, j);
  } else if (key == Qt::Key_Down) {
    changed = false;
    if (i < j) FocusCell(i + 1, j);
  } else if (!text.isEmpty() && text.at(0).unicode() >= 32 && text.at(0).unicode() < 128 && !ctrl) {
    editor_.Letter(i, j, static_cast<char>(text.at(0).unicode()));
  } else if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape) {
    return false;
  } else {
    // Other keys, unused Ctrl combinations among them, are swallowed without effect.
    changed = false;
  }
  if (changed) {
    RefreshCells();
    Describe(i, j);
  }
  return true;
}

void TRelacjeGrupObc::OkCommand() {
  model::TModelTables& m = model::Model();
  // The comparison has to come before the assignment below, which makes both tables equal.
  if (editor_.DiffersFrom(m.RelationTable)) PostModelChanged(Handle(this), kernel::kChangeCriteria);
  m.RelationTable = editor_.Table();
  EndModal(kernel::kMrOk);
}

// --------------------------------------------------------------- criteria

TDialogKombObc::TDialogKombObc(QWidget* owner) : TResDialog(owner, kTemplateCriterion) {}

void TDialogKombObc::SetupWindow() { FocusItem(111); }

// Checks both texts against the groups in use. The first one refused gets the message and the
// focus, and the dialog stays open.
bool TDialogKombObc::CanClose() {
  const std::uint32_t used = model::Model().UsedGroups;
  for (int id : {111, 112}) {
    if (!CriterionTextAccepted(ItemText(id), used)) {
      kernel::ShowMessageBox(kernel::ResText(kTextCombinationsCaption), kernel::ResText(kTextBadCombination),
                             kernel::kMbOk | kernel::kMbIconError);
      FocusItem(id);
      return false;
    }
  }
  return true;
}

TListaKombObc::TListaKombObc(QWidget* owner) : TResDialog(DialogOwner(owner), kTemplateCriteriaList) {
  // Opening the list can already change the model: when a default criterion is filled in, the
  // change is announced here, however the list is closed later.
  if (FillDefaultCriterion(model::Model())) PostModelChanged(Handle(parentWidget()), kernel::kChangeCriteria);
}

void TListaKombObc::SetupWindow() {
  SetItemTabStops(130, ScaledTabStops({20, 128}, PixelsPerInch()));
  Fill(1);
}

void TListaKombObc::Fill(int criterion) {
  ClearItemList(130);
  for (int k = 1; k <= model::kCombinationCriteriaCount; ++k) AddItemString(130, CriterionLine(model::Model(), k));
  // Criteria count from 1 and list rows from 0, so criterion 3 selects row 2.
  SetItemSelection(130, std::min(criterion, model::kCombinationCriteriaCount) - 1);
}

void TListaKombObc::ItemCommand(int id, int notifyCode) {
  if ((id == 130 && notifyCode == kernel::kLbnDblClk) || (id == 134 && notifyCode == kernel::kBnClicked)) {
    EditCriterion();
    return;
  }
  if (id == 131 && notifyCode == kernel::kBnClicked) {
    ClearCriterion();
    return;
  }
  TResDialog::ItemCommand(id, notifyCode);
}

void TListaKombObc::ClearCriterion() {
  const int k = ItemSelection(130) + 1;
  // No selection is -1 and gives 0 here.
  if (k < 1) return;
  if (!AskYesNo(kTextClearCriterion)) return;
  // Empties the slot without moving the others up, so the remaining criteria keep their numbers.
  model::Model().CombinationCriteria.at(static_cast<std::size_t>(k - 1)) = {};
  Fill(k);
  PostModelChanged(Handle(parentWidget()), kernel::kChangeCriteria);
}

void TListaKombObc::EditCriterion() {
  const int k = ItemSelection(130) + 1;
  if (k < 1) return;
  model::TModelTables& m = model::Model();
  const model::LogKombRec& c = m.CombinationCriteria.at(static_cast<std::size_t>(k - 1));
  TDialogKombObc dialog(this);
  dialog.SetItemNumber(110, k, 2, 0);
  dialog.SetItemText(111, c.Always);
  dialog.SetItemText(112, c.Optional);
  if (dialog.exec() != kernel::kMrOk) return;
  // CanClose has accepted both texts by now. StoreCriterion reports whether the criterion changed,
  // and only then is a message posted.
  const bool changed = StoreCriterion(m, k, dialog.ItemText(111), dialog.ItemText(112));
  Fill(k);
  if (changed) PostModelChanged(Handle(parentWidget()), kernel::kChangeCriteria);
}

// --------------------------------------------------------------- TZmienObc

TZmienObc::TZmienObc(QWidget* owner, std::vector<LoadRef> loads)
    : TResDialog(owner, kTemplateLoadChange), loads_(std::move(loads)) {
  AttachValidator(*this, 100, std::make_unique<kernel::TPXPictureValidator>(kGroupPicture, false));
}

// Shows a value only where all the chosen loads agree. For loads with P1 of 5, 5 and 7 the field
// is not filled, so the user sees that they differ.
void TZmienObc::SetupWindow() {
  const model::TModelTables& m = model::Model();
  if (loads_.empty()) return;
  const auto load = [&](const LoadRef& r) -> const model::TObcPretaRec& { return m.Bar(r.Bar).Loads[r.Index]; };
  const model::TObcPretaRec& first = load(loads_.front());
  const auto all = [&](auto same) {
    return std::all_of(loads_.begin(), loads_.end(), [&](const LoadRef& r) { return same(load(r)); });
  };
  // Compared through FloatSign of the difference rather than bit by bit, as elsewhere in these
  // dialogs.
  const auto equal = [](double a, double b) { return kernel::FloatSign(a - b) == 0; };
  // Which fields apply depends on the kind, so items are enabled or disabled only when all loads
  // share one; for mixed kinds the template's state stays.
  if (all([&](const model::TObcPretaRec& l) { return l.Kind == first.Kind; })) {
    const std::uint8_t k = first.Kind;
    const bool linked = first.ScheduleEntry.IsLinked();
    // The names of the kinds are consecutive resource texts: kind 1 takes text 194.
    SetItemText(130, kernel::ResText(static_cast<std::uint16_t>(193 + k)));
    EnableItem(116, !linked);
    EnableItem(117, !linked && (k == 1 || k == 2 || k == 3 || k == 6));
    EnableItem(101, k != model::kLoadTemperature);
    EnableItem(201, (k >= 1 && k <= 4) || k == 7);
    EnableItem(104, k != model::kLoadMoment && k != model::kLoadTemperature);
  }
  if (std::all_of(loads_.begin(), loads_.end(), [&](const LoadRef& r) { return r.Bar == loads_.front().Bar; })) {
    SetItemNumber(300, loads_.front().Bar, 3, 0);
  }
  if (all([&](const model::TObcPretaRec& l) { return l.Group == first.Group; })) {
    SetItemText(100, std::string(1, first.Group));
  }
  const int digits = kernel::Parametry2D().IloscCyfr;
  if (all([&](const model::TObcPretaRec& l) { return equal(l.P1, first.P1); })) SetItemNumber(116, first.P1, 8, digits);
  if (all([&](const model::TObcPretaRec& l) { return equal(l.P2, first.P2); })) SetItemNumber(117, first.P2, 8, digits);
  if (all([&](const model::TObcPretaRec& l) { return equal(l.Ao, first.Ao); })) SetItemNumber(101, first.Ao, 8, 2);
  if (all([&](const model::TObcPretaRec& l) { return equal(l.Bo, first.Bo); })) SetItemNumber(201, first.Bo, 8, 2);
  if (all([&](const model::TObcPretaRec& l) { return equal(l.Angle, first.Angle); })) {
    SetItemNumber(104, first.Angle, 8, 1);
  }
  FocusItem(100);
}

// Applies the change while the dialog is closing, so a refused bar number can still keep it open.
// The texts are passed on as they stand, blank ones included.
bool TZmienObc::CanClose() {
  model::TModelTables& m = model::Model();
  BulkChange change;
  change.Bar = ItemText(300);
  change.Group = ItemText(100);
  change.P1 = ItemText(116);
  change.P2 = ItemText(117);
  change.A = ItemText(101);
  change.B = ItemText(201);
  change.Beta = ItemText(104);
  const BulkChangeResult result = ApplyBulkChange(m, loads_, change);
  // The message gives the allowed bar numbers, 1 to BarCount, and the focus returns to the bar
  // field.
  if (result.BarRefused) {
    kernel::ShowMessageBox(kernel::ResText(kTextValidatorCaption),
                           kernel::ResText(kTextOutOfRange) + "1  " + kernel::FloatToText(3, 0, m.BarCount),
                           kernel::kMbOk | kernel::kMbIconWarning);
    FocusItem(300);
    return false;
  }
  // The refs may have changed with the bar; the caller takes them from Loads() to keep the same
  // loads selected.
  loads_ = result.Loads;
  PostModelChanged(0, kernel::kChangeLoads);
  return true;
}

// ---------------------------------------------------------------- commands

void CmLoadGroups(QWidget* mainWindow) {
  // Without bars the command does nothing, as do the two commands below.
  if (model::Model().BarCount == 0) return;
  TListaGrupObc list(mainWindow);
  list.exec();
}

void CmGroupRelations(QWidget* mainWindow) {
  if (model::Model().BarCount == 0) return;
  TRelacjeGrupObc dialog(mainWindow);
  dialog.exec();
}

void CmCombinationCriteria(QWidget* mainWindow) {
  if (model::Model().BarCount == 0) return;
  TListaKombObc list(mainWindow);
  list.exec();
}

}  // namespace framecalc::analysis
