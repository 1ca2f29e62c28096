/*
 * Edits one load in a modal form: description, expression, unit and factors. The constructor
 * copies the stored row into the fields, and AcceptLoad builds a changed copy from them,
 * evaluating the expression into Qk on the way. The schedule is written only after the expression
 * and the factors have passed, so a refused entry leaves it untouched and the form open. The
 * transaction around the visit belongs to the caller, which commits or rolls back by the dialog's
 * result.
 */
#include "loadcat/ui/given_load_form.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <cmath>

#include "framecalc/kernel/message_box.h"
#include "loadcat/calc/eng_calc.h"
#include "loadcat/calc/text_routines.h"
#include "loadcat/forms/ui/form_routines.h"
#include "loadcat/forms/ui/unit_picker.h"
#include "loadcat/wind/edit_limits.h"

namespace loadcat {

namespace {

void ShowWarning(const QString& caption, const std::string& text) {
  framecalc::kernel::ShowMessageBox(caption.toStdString(), text,
                                    framecalc::kernel::kMbOk | framecalc::kernel::kMbIconWarning);
}

}  // namespace

// loadId must name a load that the schedule holds: the row is copied from it at once.
TfrmObciazenieZadane::TfrmObciazenieZadane(Schedule& doc, std::int64_t loadId, bool /*added*/, QWidget* owner)
    : QDialog(owner), doc_(doc), row_(*doc.Load(loadId)) {
  setObjectName(QStringLiteral("frmObciazenieZadane"));
  setWindowTitle(QStringLiteral("Poz. ") + QString::fromStdString(doc.Pozycja(row_)));
  opis_ = new QLineEdit(QString::fromStdString(row_.Opis), this);
  opis_->setMaxLength(255);
  oblicz_ = new QLineEdit(QString::fromStdString(row_.Obliczenie), this);
  oblicz_->setObjectName(QStringLiteral("edtOblicz"));
  oblicz_->setMaxLength(255);
  connect(oblicz_, &QLineEdit::textEdited, this, [this](const QString& text) {
    const int at = oblicz_->cursorPosition();
    // Only the character just before the cursor counts: after typing "5[" the cursor is at 2 and
    // position 1 holds the bracket.
    if (at <= 0 || text.at(at - 1) != QLatin1Char('[') || (asysta_ != nullptr && asysta_->isVisible())) return;
    // The typed bracket stays; the picker adds the unit and closes it.
    if (asysta_ == nullptr) asysta_ = new TfrmAsysta(oblicz_, this);
    asysta_->show();
  });
  unit_ = new QComboBox(this);
  // Units are added in id order from 0, so an id is also its index in the list; both
  // setCurrentIndex calls rely on this.
  for (int id = 0; id <= 10; ++id) unit_->addItem(QString::fromUtf8(UnitSymbol(id)), id);
  unit_->setCurrentIndex(row_.Jednostka_ID);
  gf1_ = new QLineEdit(this);
  gf2_ = new QLineEdit(this);
  psid_ = new QLineEdit(this);
  for (auto [edit, value] : {std::pair{gf1_, row_.Gf1}, {gf2_, row_.Gf2}, {psid_, row_.Psid}})
    edit->setText(value ? ShownNumber(*value) : QString());
  value_ = new QLabel(ShownNumber(row_.Qk), this);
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
  // An emptied expression skips the calculator, and the load keeps its stored Qk.
  if (!o.Obliczenie.empty()) {
    const auto valueOf = [this](std::int64_t id) -> std::optional<PozValue> {
      const std::optional<Obciazenie> other = doc_.Load(id);
      if (!other) return std::nullopt;
      return PozValue{other->Qk, UnitSymbol(other->Jednostka_ID)};
    };
    // References to other loads are replaced by their stored values first; the calculator sees
    // only the expanded text.
    const ExpandResult expanded = ExpandPozValues(o.Obliczenie, o.ID, valueOf);
    if (!expanded.error.empty()) {
      ShowWarning(windowTitle(), expanded.error);
      return;
    }
    TQelEngCalc calc;
    calc.Quiet = false;
    calc.ShowMessage = [this](const std::string& m) { ShowWarning(windowTitle(), m); };
    calc.Calculate(expanded.text);
    if (calc.Status != 0) {
      oblicz_->setFocus();
      oblicz_->setSelection(calc.ErrorPos, calc.ErrorLen);
      return;
    }
    o.Qk = calc.Value;
    if (calc.HasUnit) {
      const int id = UnitIdFromCode(UnitCode(calc.SI));
      // A recognised unit in the result can override the one chosen in the list, because the id is
      // read back from the list at the end.
      if (id >= 0 && calc.SI.Exp[3] == 0) unit_->setCurrentIndex(id);
    }
  }
  // A factor shown as read keeps its stored value; one that is no number
  // is refused.
  for (auto [edit, value] : {std::pair{gf1_, &o.Gf1}, {gf2_, &o.Gf2}, {psid_, &o.Psid}}) {
    const QString text = edit->text().trimmed();
    if (text == (*value ? ShownNumber(**value) : QString())) continue;
    if (text.isEmpty()) {
      // An emptied field removes the factor altogether instead of making it 0.
      value->reset();
      continue;
    }
    const std::optional<double> typed = wind::ParseInputNumber(text.toStdString());
    if (!typed || !std::isfinite(*typed)) {
      ShowWarning(windowTitle(), wind::kBadNumberText);
      edit->setFocus();
      edit->selectAll();
      return;
    }
    *value = *typed;
  }
  o.Jednostka_ID = unit_->currentData().toInt();
  doc_.UpdateLoad(o);
  accept();
}

}  // namespace loadcat
