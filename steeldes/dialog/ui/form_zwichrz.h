#pragma once
// "Zwichrzenie": the table of lateral-torsional buckling coefficients. The
// caller sets Beta, selects a row, shows the form and on OK takes CoefA1,
// CoefA2 and CoefB of the chosen row.
#include <QTableWidget>

#include "framecalc/kernel/ui/form_kv.h"

class QLabel;
class QPushButton;

namespace designkernel {
class TRegStorage;
}  // namespace designkernel

namespace steeldes {

inline constexpr int kLtbHelpContext = 1060030;
inline constexpr const char* kLtbHelpFile = "kv-st90.chm";

class TFormZwichrz : public framecalc::kernel::TFormKVF {
  Q_OBJECT

 public:
  explicit TFormZwichrz(QWidget* owner = nullptr);

  double Beta = 0;
  double CoefA1 = 0, CoefA2 = 0, CoefB = 0;

  QTableWidget* StringGrid = nullptr;
  QPushButton* OK = nullptr;
  QPushButton* Anuluj = nullptr;
  designkernel::TRegStorage* RegStorage1 = nullptr;
  // The help file with the program's folder in front.
  std::string HelpFile;

  void SelectRow(int row);
  void StringGridClick();
  // F1 and the help button: the help context in a short message.
  void ShowHelp();

 protected:
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void FormShow();
  QLabel* heading_ = nullptr;
};

}  // namespace steeldes
