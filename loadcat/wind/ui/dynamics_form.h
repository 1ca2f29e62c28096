#pragma once
// The picker of the gust page: the damping decrement by kind of structure
// (mode 0), the natural period of buildings (mode 1), or the chart of
// susceptible structures (mode 2). A small tool window.
#include <QDialog>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace loadcat::wind {

class TfrmDynamika : public QDialog {
  Q_OBJECT
 public:
  // H and B of the wind form choose the period buttons; T and Δ mark the chart.
  TfrmDynamika(QWidget* owner, double H, double B, double T, double delta);
  void Setup(int mode, const QString& value);
  int Mode() const { return mode_; }
  QString Value() const;
  double DecrementSum() const;
  // Places the kinds, additions and period buttons row by row, sizes the
  // client to them and the chart to the wind form's height.
  void ArrangeControls();

  QRadioButton* rbKonstrukcje[7] = {};
  QCheckBox* chbDodatek[4] = {};
  QRadioButton* rbT[4] = {};
  QGroupBox *gbDelta = nullptr, *gbT = nullptr;
  QWidget* pbWykres = nullptr;
  QLineEdit* edtWartosc = nullptr;
  QLabel *lbWartosc = nullptr, *lbS = nullptr;
  QPushButton *bbtnOK = nullptr, *bbtnAnuluj = nullptr;

 private:
  void KindChanged();
  void PeriodChanged();
  double H_, B_, T_, delta_;
  int mode_ = 0;
  QWidget* valueRow_ = nullptr;
  QWidget* owner_ = nullptr;
};

}  // namespace loadcat::wind
