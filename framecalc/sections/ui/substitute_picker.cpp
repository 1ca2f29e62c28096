/*
 * Builds a small modal dialog in code, fills it from a query about a missing material and turns
 * the way it was closed into an optional row index. The steps have a fixed order: Fill before
 * exec, and Choice after it, since Choice reads the dialog's result. The installer registers the
 * whole sequence with the material library as its picker function.
 */
#include "framecalc/sections/ui/substitute_picker.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace framecalc::sections {
namespace {

// The %s is not a printf format: Fill swaps it for the wanted name with a text replace. The
// literal holds Polish letters, so it has to be decoded as UTF-8.
const char* const kPickerLabel =
    "Nie odnaleziono materiału \"%s\". \r\nSpośród zdefiniowanych materiałów tego samego typu wskaż właściwy:";

}  // namespace

TDialogZLista::TDialogZLista(QWidget* owner) : TFormKVF(owner) {
  setObjectName(QStringLiteral("DialogZLista"));
  setWindowTitle(QStringLiteral("Dialog"));
  setFixedSize(512, 300);
  auto* top = new QVBoxLayout(this);
  Label1 = new QLabel(this);
  Label1->setObjectName(QStringLiteral("Label1"));
  QFont bold = Label1->font();
  bold.setBold(true);
  Label1->setFont(bold);
  Label1->setWordWrap(true);
  top->addWidget(Label1);
  ListBox = new QListWidget(this);
  ListBox->setObjectName(QStringLiteral("ListBox"));
  ListBox->setUniformItemSizes(true);
  top->addWidget(ListBox, 1);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  OKBtn = new QPushButton(QStringLiteral("OK"), this);
  OKBtn->setObjectName(QStringLiteral("OKBtn"));
  OKBtn->setDefault(true);
  CancelBtn = new QPushButton(QStringLiteral("Anuluj"), this);
  CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
  buttons->addWidget(OKBtn);
  buttons->addWidget(CancelBtn);
  top->addLayout(buttons);
  connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
  connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
  connect(ListBox, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
}

void TDialogZLista::Fill(const MaterialSubstituteQuery& query) {
  QString text = QString::fromUtf8(kPickerLabel);
  text.replace(QStringLiteral("%s"), QString::fromStdString(query.Wanted));
  Label1->setText(text);
  // Emptied first, so a second Fill replaces the entries and row numbers keep matching
  // query.Entries.
  ListBox->clear();
  // Tab-separated columns, tab width 16 pixels.
  for (const auto& entry : query.Entries) {
    QString line = QString::fromStdString(entry);
    line.replace(u'\t', QStringLiteral("    "));
    ListBox->addItem(line);
  }
  // With three entries, 0 to 2 are preselected; -1 or 3 selects nothing here.
  if (query.Selected >= 0 && query.Selected < ListBox->count()) ListBox->setCurrentRow(query.Selected);
}

std::optional<int> TDialogZLista::Choice() const {
  // Checked before the row, because the list keeps its current row after a cancel too.
  if (result() != QDialog::Accepted) return std::nullopt;
  return ListBox->currentRow();
}

std::optional<int> PickMaterialSubstitute(const MaterialSubstituteQuery& query) {
  TDialogZLista dialog;
  dialog.Fill(query);
  dialog.exec();
  return dialog.Choice();
}

void InstallMaterialSubstitutePicker() { SetMaterialSubstitutePicker(&PickMaterialSubstitute); }

}  // namespace framecalc::sections
