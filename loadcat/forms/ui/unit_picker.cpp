/*
 * Offers a fixed list of unit labels and writes the chosen one, in square brackets, at the caret
 * of a line edit. The insert button and a double click in the list both lead to InsertCurrent. The
 * close button merely hides the dialog, which stays alive with its selected row and can be shown
 * again.
 */
#include "loadcat/forms/ui/unit_picker.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace loadcat {

// Without a parent the edit's own window becomes the parent, so `edit` must not be null then.
TfrmAsysta::TfrmAsysta(QLineEdit* edit, QWidget* parent)
    : QDialog(parent != nullptr ? parent : edit->window()), edit_(edit), list_(new QListWidget(this)) {
  setObjectName(QStringLiteral("frmAsysta"));
  setWindowTitle(QStringLiteral("Jednostki"));
  setModal(false);
  list_->addItems({QStringLiteral("kN"), QStringLiteral("kN/m"), QStringLiteral("kN/m2"), QStringLiteral("kN/m3"),
                   QStringLiteral("kNm"), QStringLiteral("kNm/m"), QStringLiteral("m"), QStringLiteral("m2"),
                   QStringLiteral("m3"), QStringLiteral("rad"), QStringLiteral("°C"), QStringLiteral("°C/m")});
  list_->setCurrentRow(0);
  auto* insert = new QPushButton(QStringLiteral("Wstaw"), this);
  auto* close = new QPushButton(QStringLiteral("Zamknij"), this);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(insert);
  buttons->addWidget(close);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(list_, 1);
  layout->addLayout(buttons);
  connect(insert, &QPushButton::clicked, this, &TfrmAsysta::InsertCurrent);
  connect(list_, &QListWidget::itemDoubleClicked, this, &TfrmAsysta::InsertCurrent);
  connect(close, &QPushButton::clicked, this, &QDialog::hide);
  resize(180, 280);
}

void TfrmAsysta::InsertCurrent() {
  if (list_->currentItem() == nullptr || edit_ == nullptr) return;
  // After a typed "[" only the unit and its closing bracket are missing.
  const int caret = edit_->cursorPosition();
  // With "2.5[" and the caret at 4, the character at 3 is "[", so "kN]" completes it to "2.5[kN]".
  const bool opened = caret > 0 && edit_->text().at(caret - 1) == QLatin1Char('[');
  edit_->insert((opened ? QString() : QStringLiteral("[")) + list_->currentItem()->text() + QStringLiteral("]"));
}

}  // namespace loadcat
