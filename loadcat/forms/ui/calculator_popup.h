#pragma once
// The calculator of the load forms' calculator boxes: the box's button key
// (F2) opens it on the box's text; Enter takes the worked-out value back
// into the box, Esc leaves the box as it was.
#include <QDialog>
#include <optional>

class QLabel;
class QLineEdit;

namespace loadcat {

class TCalculatorPopup : public QDialog {
  Q_OBJECT
 public:
  TCalculatorPopup(const QString& start, QWidget* parent);
  QLineEdit* Expression() const { return expression_; }
  QLabel* Result() const { return result_; }
  // The value of the expression, none while it is not arithmetic.
  std::optional<double> Value() const;
  void accept() override;

 private:
  void ShowResult();
  QLineEdit* expression_;
  QLabel* result_;
};

}  // namespace loadcat
