#pragma once
// The two designed forms of the loads: a row of equal concentrated forces
// on one or several bars, and the list of every bar load of the model with
// its sorting, deleting, duplicating, multiplying and bulk change.
#include <QPixmap>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "framecalc/analysis/load_editing.h"
#include "framecalc/analysis/load_list.h"
#include "framecalc/kernel/ui/form_kv.h"

class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace framecalc::kernel {
class TFloatEdit;
class TIntEdit;
}

namespace framecalc::analysis {

inline constexpr int kCmLoadList = 415;
inline constexpr int kHelpContextLoadList = 4151;

class TfrSilySkupione : public kernel::TFormKVF {
  Q_OBJECT
 public:
  TfrSilySkupione(QWidget* owner, WorkingGroups& groups);

  // Copies of the bars; the forces are appended to their load lists.
  std::vector<model::TPretRec> Bars;
  std::vector<double> Spacings;
  bool EnteredAsDesign = false;

  kernel::TIntEdit* eIlosc = nullptr;
  QLineEdit* ePolozenie = nullptr;
  kernel::TFloatEdit* ePchr = nullptr;
  kernel::TFloatEdit* ePobl = nullptr;
  kernel::TFloatEdit* eBeta = nullptr;
  QLineEdit* eGrupa = nullptr;
  kernel::TFloatEdit* eGammaF = nullptr;
  QPushButton* OK = nullptr;
  QPushButton* Cancel = nullptr;

  void ePchrExit();
  void ePoblExit();
  void eGammaFExit();
  void eGrupaChange();
  void ePolozenieExit();
  void OKClick();

 protected:
  void hideEvent(QHideEvent* event) override;

 private:
  void Recompute();
  char Letter() const;
  WorkingGroups& groups_;
  double lastP_ = 0;
  double lastPobl_ = 0;
};

class TFrListaObc : public kernel::TFormKVF {
  Q_OBJECT
 public:
  explicit TFrListaObc(QWidget* owner);

  QTreeWidget* ListView = nullptr;
  QPushButton* btZmien = nullptr;
  QPushButton* Usun = nullptr;
  QPushButton* Powiel = nullptr;
  QPushButton* Pomnoz = nullptr;
  QPushButton* Zamknij = nullptr;

  int SortColumn = 0;
  std::vector<LoadRef> Selection;

  void FillList();
  void SaveSelection();
  void btZmienClick();
  void UsunClick();
  void PowielClick();
  // The multiplier typed, or none when the input box is cancelled.
  void PomnozClick();
  void ListViewColumnClick(int column);
  void ListViewChange();
  // The input box of the multiplier (a test puts its own answer).
  static std::function<std::optional<std::string>(const std::string& initial)>& MultiplierInput();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  std::vector<LoadListRow> rows_;
  bool fillAllowed_ = true;
  QPixmap sortImage_;
  QPixmap otherImage_;
};

// Command 415: the list, shown modally; nothing without bars.
void CmLoadList(QWidget* mainWindow);

}  // namespace framecalc::analysis
