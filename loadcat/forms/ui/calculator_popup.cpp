/*
 * Runs a small dialog that evaluates the typed expression after each change and shows the result
 * below it. The display and the Enter check both go through Value, so what can be accepted is what
 * shows a result.
 */
#include "loadcat/forms/ui/calculator_popup.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "loadcat/calc/eng_calc.h"
#include "loadcat/calc/text_routines.h"

namespace loadcat {

TCalculatorPopup::TCalculatorPopup(const QString& start, QWidget* parent)
    : QDialog(parent), expression_(new QLineEdit(start, this)), result_(new QLabel(this)) {
  setObjectName(QStringLiteral("frmKalkulator"));
  setWindowTitle(QStringLiteral("Kalkulator"));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(expression_);
  layout->addWidget(result_);
  result_->setAlignment(Qt::AlignRight);
  expression_->setAlignment(Qt::AlignRight);
  connect(expression_, &QLineEdit::textChanged, this, &TCalculatorPopup::ShowResult);
  // The start text was set before the signal was connected, so its result must be shown by hand.
  ShowResult();
}

std::optional<double> TCalculatorPopup::Value() const {
  // A unit has no place in a box that holds a bare number.
  return CalculateBareNumber(expression_->text().toStdString());
}

void TCalculatorPopup::ShowResult() {
  const std::optional<double> v = Value();
  result_->setText(v ? QStringLiteral("= ") + QString::fromStdString(FormatDisplay(*v, "0.######")) : QString());
}

void TCalculatorPopup::accept() {
  // Tests whether there is a value, not its size, so a result of 0 is accepted. Otherwise the
  // dialog stays open.
  if (!Value()) {
    QApplication::beep();
    return;
  }
  QDialog::accept();
}

}  // namespace loadcat
