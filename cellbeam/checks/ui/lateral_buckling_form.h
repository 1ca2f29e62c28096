#pragma once
// The lateral-torsional buckling table form: the sixteen rows of load and
// support cases in a grid, the restraint spacing l1, and for the selected
// row its coefficients, the critical moment, λL and φL. Its placement is
// kept in the settings store.
#include <QDialog>

#include "cellbeam/checks/lateral_buckling.h"

class QLabel;
class QTableWidget;

namespace framecalc::kernel {
class TFloatEdit;
}
namespace platform {
class SettingsStore;
}
namespace designkernel {
class TRegStorage;
}  // namespace designkernel

namespace cellbeam {

class TFormZwichrz : public QDialog {
 public:
  // `store` null means the user's settings store.
  explicit TFormZwichrz(QWidget* parent = nullptr, platform::SettingsStore* store = nullptr);

  // What the design form gives before showing it: l1 (m), β, the section's
  // values, the load height (cm), MR (kNm) and the row to select.
  void SetInput(double l1, double beta, const TLtbSection& section, double loadHeight, double MR, int row);
  // The chosen row (the cantilever heading included: the caller stores 0 for it).
  int Row() const;
  // l1 as typed, m.
  double L1() const { return l1_; }

  // The labels of the selected row.
  void StringGridClick();
  // l1 left: taken when it is a number of at least 0.1, then as a click.
  void EExit();

  static constexpr int kHelpContext = 1060030;
  int HelpContext() const { return kHelpContext; }
  // F1: the form's help topic.
  void ShowHelp();

  QTableWidget* StringGrid = nullptr;
  framecalc::kernel::TFloatEdit* El1 = nullptr;
  QLabel* LabelBetaM = nullptr;
  QLabel* LabelA1 = nullptr;
  QLabel* LabelA2 = nullptr;
  QLabel* LabelB = nullptr;
  QLabel* LabelMcr = nullptr;
  QLabel* LabelLambdaM = nullptr;
  QLabel* LabelFiL = nullptr;
  // Under the grid: what the support letters and the coefficients mean.
  QLabel* LabelPrzypis = nullptr;

 protected:
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void done(int result) override;

 private:
  designkernel::TRegStorage* storage_ = nullptr;
  double l1_ = 0;
  double beta_ = 1;
  TLtbSection section_;
  double loadHeight_ = 0;
  double mr_ = 0;
};

}  // namespace cellbeam
