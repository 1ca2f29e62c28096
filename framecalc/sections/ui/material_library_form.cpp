/*
 * Shows the global material list as a grid with one row per material plus a blank last row, and
 * lets the user add, edit and delete entries. The buttons, a double click and the Insert and
 * Delete keys lead to the same three click handlers, which work on the current grid row. The grid
 * holds only text copies of the list, so a change to the list shows up only after ShowRow or
 * FillTable has run. Grid rows count from 1 and list indices from 0, hence the Row() - 1 in the
 * handlers.
 */
#include "framecalc/sections/ui/material_library_form.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "framecalc/kernel/dialog_font.h"
#include "framecalc/kernel/float_text.h"
#include "framecalc/kernel/message_box.h"
#include "framecalc/kernel/resource_text.h"
#include "framecalc/kernel/ui/dialog_font_qt.h"
#include "framecalc/sections/material.h"
#include "framecalc/sections/material_in_use.h"
#include "framecalc/sections/material_list.h"
#include "framecalc/sections/ui/material_form.h"

namespace framecalc::sections {

namespace {
// Widths for font size 8 at 96 pixels per inch. FormShow multiplies by fontSize * ppi / 768, where
// 768 is 8 * 96: at size 10 and 96 ppi the width 100 becomes 125.
constexpr int kMaterialColumnWidths[kMaterialColumns] = {30, 100, 140, 70, 60, 60, 70};
constexpr int kMaterialLibraryHelpContext = 2000;
}  // namespace

// The index is not checked here, so the caller must pass one inside the list, as ShowRow does.
// Column 0 shows the position in the list, not FNumer, and therefore changes when a material above
// is added or deleted.
std::string MaterialTableCell(int i, int column) {
  const TMaterial& m = *MaterialList().GetMaterial(i);
  switch (column) {
    case 0: return std::to_string(i + 1);
    case 1: return MaterialKindName(m.FRodzaj);
    case 2: return m.FNazwa;
    case 3: return kernel::FormatGeneral(m.FE, 15, 0);
    case 4: return kernel::FormatGeneral(m.FRo, 15, 0);
    case 5: return kernel::FormatGeneral(m.FAlfaT, 15, 0);
    case 6: return kernel::FormatGeneral(m.FGestosc, 15, 0);
    default: return {};
  }
}

TFormListaMater::TFormListaMater(QWidget* owner, MaterialInUseTest inUse) : TFormKVF(owner), inUse_(std::move(inUse)) {
  setWindowTitle(QStringLiteral("Lista Materiałów"));
  StringGrid = new QTableWidget(this);
  StringGrid->setObjectName("StringGrid");
  StringGrid->setColumnCount(kMaterialColumns);
  StringGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
  StringGrid->setSelectionMode(QAbstractItemView::SingleSelection);
  StringGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  StringGrid->verticalHeader()->setVisible(false);
  StringGrid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  StringGrid->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  // The filter sees the grid's keys before the grid does, which lets Insert and Delete act on
  // materials.
  StringGrid->installEventFilter(this);
  Dodaj = new QPushButton(QStringLiteral("&Dodaj"), this);
  Dodaj->setObjectName("Dodaj");
  Usun = new QPushButton(QStringLiteral("&Usuń"), this);
  Usun->setObjectName("Usun");
  Zmien = new QPushButton(QStringLiteral("Własności"), this);
  Zmien->setObjectName("Zmien");
  Zmien->setDefault(true);
  Zamknij = new QPushButton(QStringLiteral("ZAMKNIJ"), this);
  Zamknij->setObjectName("Zamknij");
  BitBtn1 = new QPushButton(QStringLiteral("Pomoc"), this);
  BitBtn1->setObjectName("BitBtn1");

  auto* buttons = new QHBoxLayout;
  for (QPushButton* b : {Dodaj, Usun, Zmien}) buttons->addWidget(b);
  buttons->addStretch();
  for (QPushButton* b : {Zamknij, BitBtn1}) buttons->addWidget(b);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(StringGrid);
  layout->addLayout(buttons);

  connect(Dodaj, &QPushButton::clicked, this, [this] { DodajClick(); });
  connect(Usun, &QPushButton::clicked, this, [this] { UsunClick(); });
  connect(Zmien, &QPushButton::clicked, this, [this] { ZmienClick(); });
  connect(Zamknij, &QPushButton::clicked, this, [this] { reject(); });
  connect(BitBtn1, &QPushButton::clicked, this, [] {
    kernel::AppMessageBox(std::to_string(kMaterialLibraryHelpContext), kernel::kMbOk | kernel::kMbIconInformation);
  });
  connect(StringGrid, &QTableWidget::currentCellChanged, this, [this] { StringGridClick(); });
  connect(StringGrid, &QTableWidget::cellDoubleClicked, this, [this] {
    // The blank last row stands for no material.
    if (!LastRow()) ZmienClick();
  });
}

void TFormListaMater::showEvent(QShowEvent* event) {
  TFormKVF::showEvent(event);
  FormShow();
}

void TFormListaMater::FormShow() {
  const int fontSize = kernel::DialogFontSize();
  const int ppi = kernel::FormPixelsPerInch(this);
  for (int c = 0; c < kMaterialColumns; ++c) {
    StringGrid->setColumnWidth(c, kMaterialColumnWidths[c] * fontSize * ppi / 768);
    StringGrid->setHorizontalHeaderItem(
        c, new QTableWidgetItem(QString::fromStdString(kernel::LoadResText(
               static_cast<std::uint16_t>(kTextMaterialColumnFirst + c)))));
  }
  StringGrid->verticalHeader()->setDefaultSectionSize(18 * fontSize / 8);
  // The scaled 550 is meant for the grid alone; the difference between form and grid width adds
  // the margins around it.
  resize(550 * fontSize * ppi / 768 + (width() - StringGrid->width()), height());
  FillTable();
}

// Row 0 of the grid is the header row; the widget holds rows 1.. as its rows 0...
int TFormListaMater::Row() const { return StringGrid->currentRow() + 1; }

// Calls StringGridClick itself, because currentCellChanged is not emitted when the cell is already
// the current one, and the buttons must still be brought up to date.
void TFormListaMater::SetRow(int row) {
  StringGrid->setCurrentCell(row - 1, 0);
  StringGridClick();
}

// With 5 materials the blank row is row 6, so the test is Row() >= 6.
bool TFormListaMater::LastRow() const { return Row() >= MaterialList().Count() + 1; }

void TFormListaMater::FillTable() {
  // Read before the row count changes, since shrinking the grid can move the current cell. Without
  // a current cell Row() is 0, which max lifts to the first row.
  const int row = std::max(1, Row());
  StringGrid->setRowCount(MaterialList().Count() + 1);
  for (int i = 0; i < MaterialList().Count(); ++i) ShowRow(i);
  for (int c = 0; c < kMaterialColumns; ++c) StringGrid->setItem(MaterialList().Count(), c, new QTableWidgetItem());
  // If the last of 5 materials was deleted, row 5 is now the blank row and min(5, 4 + 1) keeps it;
  // a row beyond the blank one would be pulled back to it.
  SetRow(std::min(row, MaterialList().Count() + 1));
}

// An index outside the list is ignored. The grid owns its items: setItem deletes the one it
// replaces.
void TFormListaMater::ShowRow(int i) {
  if (i < 0 || i >= MaterialList().Count()) return;
  for (int c = 0; c < kMaterialColumns; ++c)
    StringGrid->setItem(i, c, new QTableWidgetItem(QString::fromStdString(MaterialTableCell(i, c))));
}

// Prefers the shared editor. The form's own one is made at the first need, reused afterwards and
// deleted by Qt together with its parent form.
TFormMater* TFormListaMater::Editor() {
  if (FormMater() != nullptr) return FormMater();
  // Without the program's editor the form has one of its own.
  if (editor_ == nullptr) editor_ = new TFormMater(this);
  return editor_;
}

void TFormListaMater::ZmienClick() {
  TFormMater* editor = Editor();
  editor->MaterialIndex = Row() - 1;
  editor->exec();
  // Redraws the row of the index that the editor holds after exec(), not of the grid's current
  // row.
  ShowRow(editor->MaterialIndex);
}

// Inserts before the current row: on row 3 the new material gets index 2 and the old third one
// moves to row 4. On the blank row the index equals Count(), which appends.
void TFormListaMater::DodajClick() {
  TMaterialList& list = MaterialList();
  const int index = std::min(Row() - 1, list.Count());
  auto material = CreateMaterial(kRodzajNieokreslony);
  // The number comes from the list's running counter, not from the position, so inserting in the
  // middle renumbers nobody. The counter must advance with each material taken from it.
  material->FNumer = static_cast<std::uint16_t>(list.NextNumber);
  material->FIDMater16 = material->FNumer;
  ++list.NextNumber;
  list.Insert(index, std::move(material));
  TFormMater* editor = Editor();
  editor->MaterialIndex = index;
  editor->exec();
  // The whole table is refilled because the rows below the new one have moved and their position
  // column has changed.
  FillTable();
}

void TFormListaMater::UsunClick() {
  TMaterialList& list = MaterialList();
  // The last remaining material cannot be deleted, so this command never empties the list.
  if (list.Count() <= 1) return;
  const int index = Row() - 1;
  if (index < 0 || index >= list.Count()) return;
  if (kernel::AppMessageBox(kernel::LoadResText(kTextDeleteMaterial), kernel::kMbYesNo | kernel::kMbIconQuestion) !=
      kernel::kIdYes)
    return;
  // Asked only after the user has confirmed. An empty inUse_ counts as no objection, and the
  // deletion goes ahead.
  if (inUse_ && inUse_(*list.GetMaterial(index))) {
    kernel::AppMessageBox(kernel::LoadResText(kTextMaterialInUse), kernel::kMbOk | kernel::kMbIconError);
    return;
  }
  list.Delete(index);
  FillTable();
}

void TFormListaMater::StringGridClick() {
  const bool material = !LastRow();
  Usun->setEnabled(material);
  Zmien->setEnabled(material);
}

bool TFormListaMater::eventFilter(QObject* watched, QEvent* event) {
  if (watched == StringGrid && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (key == Qt::Key_Insert) {
      DodajClick();
      return true;
    }
    if (key == Qt::Key_Delete) {
      // The key does not pass through the Usun button, so its disabled state on the blank row has
      // to be repeated here. The key is consumed either way.
      if (!LastRow()) UsunClick();
      return true;
    }
  }
  return TFormKVF::eventFilter(watched, event);
}

void ShowMaterialLibrary(QWidget* mainWindow) {
  TFormListaMater form(mainWindow, [](const TMaterial& m) { return MaterialInUse(m); });
  form.exec();
}

}  // namespace framecalc::sections
