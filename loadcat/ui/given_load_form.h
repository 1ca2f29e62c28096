#pragma once
// The form of a given load (group kind 0): description, expression through
// the calculator, unit, partial factors and the long-term part.
#include <QDialog>
#include <cstdint>

#include "loadcat/schedule/schedule.h"

class QLineEdit;
class QComboBox;
class QLabel;

namespace loadcat {

class TfrmObciazenieZadane : public QDialog {
  Q_OBJECT
 public:
  TfrmObciazenieZadane(Schedule& doc, std::int64_t loadId, bool added, QWidget* owner);

  QLineEdit* OpisEdit() const { return opis_; }
  QLineEdit* ObliczenieEdit() const { return oblicz_; }
  // Evaluates the expression; on success stores the row and ends with OK.
  void AcceptLoad();

 private:
  Schedule& doc_;
  Obciazenie row_;
  QLineEdit* opis_;
  QLineEdit* oblicz_;
  QComboBox* unit_;
  QLineEdit* gf1_;
  QLineEdit* gf2_;
  QLineEdit* psid_;
  QLabel* value_;
};

}  // namespace loadcat
