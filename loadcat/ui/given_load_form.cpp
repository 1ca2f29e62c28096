#include "loadcat/ui/given_load_form.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>

#include "loadcat/calc/eng_calc.h"
#include "loadcat/calc/text_routines.h"

namespace loadcat {

namespace {

QString RealText(const std::optional<double>& v) {
  return v ? QString::fromStdString(FormatReal(*v)) : QString();
}

std::optional<double> RealOf(const QLineEdit* e) {
  const QString t = e->text().trimmed();
  if (t.isEmpty()) return std::nullopt;
  return TextToReal(t.toStdString());
}

}  // namespace

TfrmObciazenieZadane::TfrmObciazenieZadane(Schedule& doc, std::int64_t loadId, bool /*added*/, QWidget* owner)
    : QDialog(owner), doc_(doc), row_(*doc.Load(loadId)) {
  setObjectName(QStringLiteral("frmObciazenieZadane"));
  setWindowTitle(QStringLiteral("Poz. ") + QString::fromStdString(doc.Pozycja(row_)));
  opis_ = new QLineEdit(QString::fromStdString(row_.Opis), this);
  opis_->setMaxLength(255);
  oblicz_ = new QLineEdit(QString::fromStdString(row_.Obliczenie), this);
  oblicz_->setObjectName(QStringLiteral("edtOblicz"));
  oblicz_->setMaxLength(255);
  unit_ = new QComboBox(this);
  for (int id = 0; id <= 10; ++id) unit_->addItem(QString::fromUtf8(UnitSymbol(id)), id);
  unit_->setCurrentIndex(row_.Jednostka_ID);
  gf1_ = new QLineEdit(RealText(row_.Gf1), this);
  gf2_ = new QLineEdit(RealText(row_.Gf2), this);
  psid_ = new QLineEdit(RealText(row_.Psid), this);
  value_ = new QLabel(QString::fromStdString(FormatReal(row_.Qk)), this);
  auto* form = new QFormLayout(this);
  form->addRow(QStringLiteral("Opis"), opis_);
  form->addRow(QStringLiteral("Obliczenie"), oblicz_);
  form->addRow(QStringLiteral("Qk"), value_);
  form->addRow(QStringLiteral("Jednostka"), unit_);
  form->addRow(QStringLiteral("γf1"), gf1_);
  form->addRow(QStringLiteral("γf2"), gf2_);
  form->addRow(QStringLiteral("ψd"), psid_);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  form->addRow(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, &TfrmObciazenieZadane::AcceptLoad);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  resize(420, 0);
}

void TfrmObciazenieZadane::AcceptLoad() {
  Obciazenie o = row_;
  o.Opis = opis_->text().toStdString();
  o.Obliczenie = FormatExprSpacing(oblicz_->text().toStdString());
  if (!o.Obliczenie.empty()) {
    const auto valueOf = [this](std::int64_t id) -> std::optional<PozValue> {
      const std::optional<Obciazenie> other = doc_.Load(id);
      if (!other) return std::nullopt;
      return PozValue{other->Qk, UnitSymbol(other->Jednostka_ID)};
    };
    const ExpandResult expanded = ExpandPozValues(o.Obliczenie, o.ID, valueOf);
    if (!expanded.error.empty()) {
      QMessageBox::warning(this, windowTitle(), QString::fromStdString(expanded.error));
      return;
    }
    TQelEngCalc calc;
    calc.Quiet = false;
    calc.ShowMessage = [this](const std::string& m) {
      QMessageBox::warning(this, windowTitle(), QString::fromStdString(m));
    };
    calc.Calculate(expanded.text);
    if (calc.Status != 0) {
      oblicz_->setFocus();
      oblicz_->setSelection(calc.ErrorPos, calc.ErrorLen);
      return;
    }
    o.Qk = calc.Value;
    if (calc.HasUnit) {
      const int id = UnitIdFromCode(UnitCode(calc.SI));
      if (id >= 0 && calc.SI.Exp[3] == 0) unit_->setCurrentIndex(id);
    }
  }
  o.Jednostka_ID = unit_->currentData().toInt();
  o.Gf1 = RealOf(gf1_);
  o.Gf2 = RealOf(gf2_);
  o.Psid = RealOf(psid_);
  doc_.UpdateLoad(o);
  accept();
}

}  // namespace loadcat
