/*
 * Shows a fixed table of lateral-torsional buckling coefficients and keeps the three public
 * coefficients in step with the selected row. The constructor builds the controls and fills the
 * grid once from text resources; after that StringGridClick reads the row's texts back from the
 * grid and has them turned into numbers. It runs on each selection change and again on each show,
 * with the Beta of that moment, so the caller sets Beta before showing the form. The coefficients
 * are written on selection, not on OK, so they count as chosen only once the dialog has been
 * accepted.
 */
#include "steeldes/dialog/ui/form_zwichrz.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "designkernel/ui/reg_storage.h"
#include "framecalc/kernel/program.h"
#include "framecalc/kernel/resource_text.h"
#include "steeldes/dialog/ltb_table.h"

namespace steeldes {
namespace {

QLabel* StaticText(QWidget* parent, const char* name, const QString& text) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(QString::fromLatin1(name));
  label->setFrameShape(QFrame::NoFrame);
  label->setAlignment(Qt::AlignCenter);
  return label;
}

}  // namespace

TFormZwichrz::TFormZwichrz(QWidget* owner) : TFormKVF(owner) {
  setObjectName(QStringLiteral("FormZwichrz"));
  setWindowTitle(QStringLiteral("Zwichrzenie"));
  // Joined without a separator, so ProgramFolder has to end with one.
  HelpFile = framecalc::kernel::Program().ProgramFolder + kLtbHelpFile;

  auto* layout = new QVBoxLayout(this);
  heading_ = new QLabel(QStringLiteral("Tablica Z1-2"), this);
  heading_->setObjectName(QStringLiteral("Label1"));
  QFont bold = heading_->font();
  bold.setBold(true);
  heading_->setFont(bold);
  layout->addWidget(heading_);

  // Headings that span several rows and columns are laid out as labels here, and the grid's own
  // headers stay hidden. The minimum widths keep them roughly above the grid's columns.
  auto* heads = new QGridLayout;
  heads->addWidget(StaticText(this, "StaticText1",
                              QStringLiteral("\nObciążenie belki\n(w płaszczyźnie symertii przekroju)")),
                   0, 0, 3, 1);
  heads->addWidget(StaticText(this, "StaticText2", QStringLiteral("Warunki podparcia *)")), 0, 1, 1, 4);
  heads->addWidget(StaticText(this, "StaticText3", QStringLiteral("Współczynniki")), 0, 5, 1, 3);
  heads->addWidget(StaticText(this, "StaticText4", QStringLiteral("płaszcz.")), 1, 1, 1, 2);
  heads->addWidget(StaticText(this, "StaticText5", QStringLiteral("YZ")), 2, 1);
  heads->addWidget(StaticText(this, "StaticText6", QStringLiteral("XZ")), 2, 2);
  // The leading line break puts the symbol on the lower of the two rows that the label spans.
  heads->addWidget(StaticText(this, "StaticText7", QStringLiteral("\nµy")), 1, 3, 2, 1);
  heads->addWidget(StaticText(this, "StaticText8", QStringLiteral("\nµω")), 1, 4, 2, 1);
  heads->addWidget(StaticText(this, "StaticText9", QStringLiteral("\nA1")), 1, 5, 2, 1);
  heads->addWidget(StaticText(this, "StaticText10", QStringLiteral("\nA2")), 1, 6, 2, 1);
  heads->addWidget(StaticText(this, "StaticText11", QStringLiteral("\nB")), 1, 7, 2, 1);
  heads->setColumnMinimumWidth(0, 330);
  for (int c = 1; c < kLtbTableColumns; ++c) heads->setColumnMinimumWidth(c, 44);
  layout->addLayout(heads);

  StringGrid = new QTableWidget(kLtbTableRows, kLtbTableColumns, this);
  StringGrid->setObjectName(QStringLiteral("StringGrid"));
  StringGrid->horizontalHeader()->hide();
  StringGrid->verticalHeader()->hide();
  StringGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
  StringGrid->setSelectionMode(QAbstractItemView::SingleSelection);
  StringGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
  StringGrid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  StringGrid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  StringGrid->setColumnWidth(0, 336);
  for (int c = 1; c < kLtbTableColumns; ++c) StringGrid->setColumnWidth(c, 50);
  for (int r = 0; r < kLtbTableRows; ++r) StringGrid->setRowHeight(r, 20);
  // With both scroll bars off, the whole table has to fit: 336 for the first column, 7 * 50 for
  // the others and 4 to spare give a width of 690. The 7 has to follow kLtbTableColumns.
  StringGrid->setFixedSize(336 + 7 * 50 + 4, kLtbTableRows * 20 + 4);
  // Listens to the selection and not to clicks, so the arrow keys and SelectRow update the
  // coefficients too.
  connect(StringGrid, &QTableWidget::itemSelectionChanged, this, [this] { StringGridClick(); });
  layout->addWidget(StringGrid);

  auto* notes = new QLabel(
      QStringLiteral("*) P - podparcie przegubowe na obu końcach, U - utwierdzenie na obu końcach;\n"
                     "   µy, µω - współczynniki długości wyboczeniowej.\n"
                     "**) ß - stosunek mniejszego do większego momentu na końcach belki."),
      this);
  notes->setObjectName(QStringLiteral("StaticText12"));
  layout->addWidget(notes);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  OK = new QPushButton(QStringLiteral("OK"), this);
  OK->setObjectName(QStringLiteral("OK"));
  OK->setDefault(true);
  Anuluj = new QPushButton(QStringLiteral("Anuluj"), this);
  Anuluj->setObjectName(QStringLiteral("Anuluj"));
  buttons->addWidget(OK);
  buttons->addWidget(Anuluj);
  layout->addLayout(buttons);
  connect(OK, &QPushButton::clicked, this, &QDialog::accept);
  connect(Anuluj, &QPushButton::clicked, this, &QDialog::reject);

  // Keeps only its list of names here.
  RegStorage1 = new designkernel::TRegStorage(this);
  RegStorage1->setObjectName(QStringLiteral("RegStorage1"));
  FormShow();
}

// Row r comes from text kLtbTableRowText + r, so the resource ids must be consecutive. Each text
// has to split into at least kLtbTableColumns cells, as they are indexed without a check. The grid
// takes ownership of the items.
void TFormZwichrz::FormShow() {
  for (int r = 0; r < kLtbTableRows; ++r) {
    const std::vector<std::string> cells =
        SplitTableRow(framecalc::kernel::LoadResText(static_cast<std::uint16_t>(kLtbTableRowText + r)));
    for (int c = 0; c < kLtbTableColumns; ++c) {
      auto* item = new QTableWidgetItem(QString::fromStdString(cells[static_cast<std::size_t>(c)]));
      if (c > 0) item->setTextAlignment(Qt::AlignCenter);
      StringGrid->setItem(r, c, item);
    }
  }
}

void TFormZwichrz::SelectRow(int row) { StringGrid->selectRow(row); }

// Without a current row the first one counts, so a form shown with nothing selected still delivers
// coefficients.
void TFormZwichrz::StringGridClick() {
  const int row = StringGrid->currentRow() < 0 ? 0 : StringGrid->currentRow();
  std::vector<std::string> cells;
  for (int c = 0; c < kLtbTableColumns; ++c) {
    const QTableWidgetItem* item = StringGrid->item(row, c);
    // An empty string stands in for an absent item, so the later cells keep their column index.
    cells.push_back(item != nullptr ? item->text().toStdString() : std::string());
  }
  // A row that is not accepted only disables OK; its coefficients are still computed and stored
  // below.
  OK->setEnabled(LtbRowAccepted(row, cells));
  const LtbCoefficients k = RowCoefficients(cells, Beta);
  CoefA1 = k.A1;
  CoefA2 = k.A2;
  CoefB = k.B;
}

void TFormZwichrz::ShowHelp() {
  QMessageBox::information(this, windowTitle(),
                           QStringLiteral("%1: %2").arg(QString::fromStdString(HelpFile)).arg(kLtbHelpContext));
}

// Showing the form again with the same row emits no selection change, so a new Beta would go
// unnoticed without this call.
void TFormZwichrz::showEvent(QShowEvent* event) {
  TFormKVF::showEvent(event);
  StringGridClick();
}

void TFormZwichrz::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_F1) {
    ShowHelp();
    return;
  }
  TFormKVF::keyPressEvent(event);
}

}  // namespace steeldes
