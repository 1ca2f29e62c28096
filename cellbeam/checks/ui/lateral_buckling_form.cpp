/*
 * Shows the buckling table as a grid and works out the coefficients, Mcr, λL and φL again when the
 * selected row or l1 changes. The constructor fills the grid and creates the labels; SetInput then
 * stores the caller's values in fields, from which StringGridClick refreshes the labels. Typed
 * text reaches l1_ through EExit, which done runs once more on OK. The caller can read Row and L1
 * after the dialog has closed.
 */
#include "cellbeam/checks/ui/lateral_buckling_form.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <string>

#include "designkernel/ui/reg_storage.h"
#include "framecalc/kernel/float_text.h"
#include "framecalc/kernel/message_box.h"
#include "framecalc/kernel/ui/float_edit.h"
#include "platform/qt/qt_text.h"

namespace cellbeam {

namespace {

// The letters of the support columns and the table's coefficients.
constexpr const char* kTextFootnote =
    "YZ, XZ - warunki podparcia w płaszczyźnie: P - oba końce podparte przegubowo, U - oba końce utwierdzone; "
    "µy, µω - współczynniki długości wyboczeniowej w płaszczyźnie XZ i przy skręcaniu; "
    "A1, A2, B - współczynniki momentu krytycznego.\n"
    "**) ß = (0,55 M1 + 0,45 M2) / M1, M1 i M2 - momenty na końcach belki.";

QString Fixed(double v, int decimals) {
  return platform::ToQString(framecalc::kernel::FormatFixed(v, 15, decimals));
}

}  // namespace

TFormZwichrz::TFormZwichrz(QWidget* parent, platform::SettingsStore* store) : QDialog(parent) {
  setObjectName(QStringLiteral("FormZwichrz"));
  setWindowTitle(QStringLiteral("Tablica Z1-2"));
  auto* layout = new QVBoxLayout(this);

  StringGrid = new QTableWidget(kTableRowCount, kTableCellCount, this);
  StringGrid->setObjectName(QStringLiteral("StringGrid"));
  StringGrid->setHorizontalHeaderLabels({QStringLiteral("Obciążenie belki"), QStringLiteral("YZ"),
                                         QStringLiteral("XZ"), QStringLiteral("µy"), QStringLiteral("µω"),
                                         QStringLiteral("A1"), QStringLiteral("A2"), QStringLiteral("B")});
  StringGrid->verticalHeader()->hide();
  StringGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
  StringGrid->setSelectionMode(QAbstractItemView::SingleSelection);
  StringGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  for (int r = 0; r < kTableRowCount; ++r) {
    const std::vector<std::string> cells = TableRowCells(TableRowText(r));
    // The second bound keeps a row with fewer cells from being read past its end. The grid takes
    // ownership of the items.
    for (int c = 0; c < kTableCellCount && c < static_cast<int>(cells.size()); ++c) {
      StringGrid->setItem(r, c, new QTableWidgetItem(platform::ToQString(cells[static_cast<std::size_t>(c)])));
    }
  }
  StringGrid->resizeColumnsToContents();
  StringGrid->setMinimumSize(640, 420);
  layout->addWidget(StringGrid);
  LabelPrzypis = new QLabel(QString::fromUtf8(kTextFootnote), this);
  LabelPrzypis->setObjectName(QStringLiteral("LabelPrzypis"));
  LabelPrzypis->setWordWrap(true);
  layout->addWidget(LabelPrzypis);
  // Connected after the grid is filled and before anything is selected: StringGridClick writes to
  // labels that are created further down and are still null here.
  connect(StringGrid, &QTableWidget::itemSelectionChanged, this, [this] { StringGridClick(); });

  auto* values = new QGridLayout;
  values->addWidget(new QLabel(QStringLiteral("Rozstaw strężeń bocznych  l1:"), this), 0, 0);
  El1 = new framecalc::kernel::TFloatEdit(this);
  El1->setObjectName(QStringLiteral("El1"));
  // The same lower limit as in EExit; change both together.
  El1->SetMinValue(0.1);
  El1->SetLPrecision(8);
  El1->SetLDigits(3);
  values->addWidget(El1, 0, 1);
  values->addWidget(new QLabel(QStringLiteral("m"), this), 0, 2);
  connect(El1, &framecalc::kernel::NumericEdit::Exited, this, [this] { EExit(); });
  // The caption goes into `column` and the value label into the next one, so calls on one row must
  // be two columns apart.
  const auto label = [&](const QString& caption, int row, int column) {
    values->addWidget(new QLabel(caption, this), row, column);
    auto* value = new QLabel(this);
    values->addWidget(value, row, column + 1);
    return value;
  };
  LabelBetaM = label(QStringLiteral("ß:"), 1, 0);
  LabelA1 = label(QStringLiteral("A1:"), 1, 2);
  LabelA2 = label(QStringLiteral("A2:"), 1, 4);
  LabelB = label(QStringLiteral("B:"), 1, 6);
  LabelMcr = label(QStringLiteral("Mcr:"), 2, 0);
  LabelLambdaM = label(QStringLiteral("λL:"), 2, 2);
  LabelFiL = label(QStringLiteral("φL:"), 2, 4);
  layout->addLayout(values);

  auto* buttons = new QDialogButtonBox(this);
  buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
  buttons->addButton(QStringLiteral("Anuluj"), QDialogButtonBox::RejectRole);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  layout->addWidget(buttons);

  storage_ = new designkernel::TRegStorage(this, store);
  // The property list has to be set before LoadProps, and done saves the same four on closing.
  storage_->SetProps({QStringLiteral("Left"), QStringLiteral("Top"), QStringLiteral("Width"), QStringLiteral("Height")});
  storage_->LoadProps();
}

// The order here is loadHeight, then MR, while ComputeLateralBuckling takes MR first. Both are
// doubles, so a mix-up would compile.
void TFormZwichrz::SetInput(double l1, double beta, const TLtbSection& section, double loadHeight, double MR,
                            int row) {
  l1_ = l1;
  beta_ = beta;
  section_ = section;
  loadHeight_ = loadHeight;
  mr_ = MR;
  El1->SetLiczba(l1);
  // Selecting another row emits itemSelectionChanged at once and runs StringGridClick, so the
  // fields above must already be set. A row outside the table, such as 16, falls back to 0.
  StringGrid->selectRow(row >= 0 && row < kTableRowCount ? row : 0);
  // If the row was already selected, no signal comes and the labels would keep the old input's
  // values.
  StringGridClick();
}

// currentRow is −1 while the grid has no current cell; that counts as row 0.
int TFormZwichrz::Row() const { return std::max(0, StringGrid->currentRow()); }

void TFormZwichrz::StringGridClick() {
  const int row = Row();
  // β is shown for rows 0 to 3 and the label is emptied for the others.
  LabelBetaM->setText(row <= 3 ? Fixed(beta_, 3) : QString());
  const std::vector<std::string> cells = TableRowCells(TableRowText(row));
  // Cells 5, 6 and 7 hold A1, A2 and B and are read without a bounds check, so a row needs its
  // eight cells. In row 2 the A1 cell at β = 2 gives 1.33 / 2 = 0.665.
  const auto cell = [&](int i) { return TableCellValue(cells[static_cast<std::size_t>(i)], beta_); };
  LabelA1->setText(Fixed(cell(5), 3));
  LabelA2->setText(Fixed(cell(6), 3));
  LabelB->setText(Fixed(cell(7), 3));
  const TLateralBuckling r = ComputeLateralBuckling(row, section_, mr_, loadHeight_, l1_, beta_);
  LabelMcr->setText(Fixed(r.Mcr, 2));
  LabelLambdaM->setText(Fixed(r.LambdaL, 3));
  LabelFiL->setText(Fixed(r.FiL, 3));
}

void TFormZwichrz::EExit() {
  try {
    const double l1 = El1->Liczba();
    // A smaller number is ignored: after 5, typing 0.05 leaves l1_ at 5. The labels are refreshed
    // in either case.
    if (l1 >= 0.1) l1_ = l1;
  } catch (const std::exception&) {
    // The edit has reset itself; l1 stays as it was.
  }
  StringGridClick();
}

void TFormZwichrz::ShowHelp() {
  framecalc::kernel::AppMessageBox("Temat pomocy nr " + std::to_string(HelpContext()) + ".",
                                   framecalc::kernel::kMbOk | framecalc::kernel::kMbIconInformation);
}

// F1 stops here; other keys must reach QDialog, which closes the dialog on Escape and presses the
// default button on Enter.
void TFormZwichrz::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_F1) {
    ShowHelp();
    event->accept();
    return;
  }
  QDialog::keyPressEvent(event);
}

// Fills the labels even when the form is shown without a preceding SetInput.
void TFormZwichrz::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  StringGridClick();
}

// accept and reject both end here, so the placement is saved on Cancel too.
void TFormZwichrz::done(int result) {
  // Enter can accept the dialog while the cursor is still in El1, before the edit has reported its
  // exit; without this call the typed l1 would be lost. On Cancel the text is not read again, but
  // an l1 taken earlier stays in l1_.
  if (result == QDialog::Accepted) EExit();
  storage_->SaveProps();
  QDialog::done(result);
}

}  // namespace cellbeam
