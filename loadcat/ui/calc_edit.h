#pragma once
// The calculator edit of the load forms: a number or an expression (worked
// out by the calculator when the edit is left), limits, decimals, a display
// format, a read-only display mode and an optional button that F2 or
// Alt+Down also presses.
#include <QWidget>
#include <optional>
#include <string>

class QLineEdit;
class QToolButton;

namespace loadcat {

class TCalcEdit : public QWidget {
  Q_OBJECT
 public:
  explicit TCalcEdit(QWidget* parent = nullptr);

  double Value() const { return value_; }
  void SetValue(double v);
  // Limits apply when MinValue < MaxValue.
  double MinValue = 0;
  double MaxValue = 0;
  // Decimals kept in the value (-1: all).
  int Decimals = -1;
  void SetDisplayFormat(const std::string& format);
  void SetReadOnly(bool readOnly);
  void SetButtonVisible(bool visible);
  QLineEdit* Edit() const { return edit_; }
  QToolButton* Button() const { return button_; }
  // Works out the typed text: false (value unchanged, beep) when it is not
  // a value within the limits.
  bool Commit();

 signals:
  void Changed();
  void ButtonClicked();
  void KeyDown(int key, Qt::KeyboardModifiers modifiers);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Show();
  QLineEdit* edit_;
  QToolButton* button_;
  double value_ = 0;
  std::string format_ = ",0.00#";
};

}  // namespace loadcat
