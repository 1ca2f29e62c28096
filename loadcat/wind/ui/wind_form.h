#pragma once
// The wind-load form: edits one load of a wind group of the schedule. It
// keeps a WindModel, shows it in three pages and a result line, and calls
// the wind rules for every change; it holds no engineering rule itself.
#include <QDialog>
#include <QPoint>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "loadcat/schedule/norm_data.h"
#include "loadcat/schedule/schedule.h"
#include "loadcat/wind/wind_model.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSlider;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;
class QGroupBox;
class QGridLayout;
class QVBoxLayout;

namespace loadcat {
class TfrmAsysta;
class TCalculatorPopup;
}

namespace loadcat::wind {

class TfrmWiatr : public QDialog {
  Q_OBJECT
 public:
  // `types`: the construction types the form offers; they outlive it.
  TfrmWiatr(Schedule& doc, std::int64_t loadId, bool added, const std::vector<TKonstrukcja>& types, QWidget* owner);
  ~TfrmWiatr() override;

  WindModel& Model() { return m_; }
  const WindModel& Model() const { return m_; }
  bool Modified() const { return modified_; }
  int UnitId() const { return unitId_; }

  // Evaluates the expression; true when it and its unit are valid.
  bool Oblicz(bool quiet);
  // Writes the form into the load's wind row; false (and `error`) on failure.
  bool SaveWindRecord(std::string* error = nullptr);
  void SelectConstructionType(int typeId);
  void UstawForme();
  // The buttons.
  void OkClicked();
  void RotateClicked();
  void DirectionClicked();
  void OpeningClicked();
  // "&Mapa": the zone map, or the Az1 map while "Zmiana Az1" is checked.
  void MapClicked();
  // The unit picker of `edtOblicz`, once "[" has opened it.
  TfrmAsysta* Asysta() const { return asysta_; }
  void DynamicsClicked(int mode);  // 1 Δ, 2 T, 3 the chart

  // What the scheme's last drawing recorded of the plan, in form coordinates.
  QRect PlanRect() const;

  // Runs on the overlay of "Otwórz" before it is shown; tests answer it.
  using OverlayHook = std::function<void(class TfrmOtwarcie&)>;
  static void SetOverlayHook(OverlayHook hook);
  using DynamicsHook = std::function<void(class TfrmDynamika&)>;
  static void SetDynamicsHook(DynamicsHook hook);
  // Runs on either map of "&Mapa" before it is shown modally.
  using MapHook = std::function<void(QDialog&)>;
  static void SetMapHook(MapHook hook);
  // Runs on the calculator that F2 opens in a calculator box.
  using CalculatorHook = std::function<void(TCalculatorPopup&)>;
  static void SetCalculatorHook(CalculatorHook hook);
  // F2 in a calculator box: its calculator, whose value goes into the box.
  void CalculatorKey(QLineEdit* edit);

 protected:
  void showEvent(QShowEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  // The controls, page by page.
  void BuildControls();
  void BuildQkPage();
  void BuildCePage();
  void BuildStructurePage();
  void BuildCoefficientGroups(QWidget* page, QGridLayout* layout);
  void BuildLoadGroup(QVBoxLayout* root);
  // A typed input of the form, and a read-only display.
  QLineEdit* NewEdit(QWidget* parent, const QString& name);
  QLineEdit* NewDisplay(QWidget* parent, const QString& name);
  void BuildTypeTree();
  void LoadWindRecord();
  void FormShow();
  void ReadInputs();
  void ShowModel();
  void ShowResultFormula();
  void ApplyLists(const std::string& surfaces, const std::string& variants);
  void SurfaceChanged();
  void VariantChanged();
  void TypeNodeChanged(QTreeWidgetItem* current, QTreeWidgetItem* previous);
  void QkChanged();
  void CeChanged();
  void GustChanged();
  void DimensionChanged(QLineEdit* sender);
  // The focus leaves a typed input: its range is checked.
  void LeaveEdit(QLineEdit* edit);
  void ShowEnabling();
  void Message(const QString& text, const QString& caption = {});
  void SetModified() {
    if (!loading_) modified_ = true;
  }
  QString DrawnFormulaValue() const;
  std::string StoredExpression() const;

  Schedule& doc_;
  const std::vector<TKonstrukcja>& types_;
  Obciazenie row_;
  bool added_ = false;
  WindModel m_;
  bool loading_ = true;
  bool shown_ = false;
  bool modified_ = false;
  bool typeFallback_ = false;
  bool storedExpression_ = false;
  bool formulaOk_ = false;
  bool unitOk_ = true;
  int unitId_ = -1;
  QPoint planTopLeft_, planBottomRight_;
  TfrmAsysta* asysta_ = nullptr;  // a child of the form, freed with it

 public:
  // The controls, by the names the users' documentation gives them.
  QTabWidget* pages = nullptr;
  QLineEdit *edtOpis = nullptr, *edtOblicz = nullptr;
  QLabel *txtQk = nullptr, *txtJednostka = nullptr, *lbPk = nullptr, *txtPk = nullptr, *lbWartoscPk = nullptr;
  QPushButton *bbtnOK = nullptr, *bbtnAnuluj = nullptr, *sbtnOblicz = nullptr;
  // qk
  QRadioButton* rbStrefa[5] = {};
  QCheckBox *cbZmianaAz1 = nullptr, *chbWarunkiSzczegolne = nullptr;
  QPushButton* bbtnMapa = nullptr;
  QCheckBox* chbBudowla[5] = {};
  QLineEdit *edtHnpm = nullptr, *edtRo = nullptr, *edtVk = nullptr, *edtQkWiatr = nullptr;
  // Ce
  QRadioButton* rbTeren[3] = {};
  QCheckBox* chbSkarpa = nullptr;
  QLineEdit *edtTga = nullptr, *edtHSkarpy = nullptr, *edtX = nullptr, *txtDz = nullptr, *edtZ = nullptr,
            *edtCe = nullptr;
  QLabel *lbHL = nullptr, *lbZm = nullptr;
  QSlider* trbZ = nullptr;
  QWidget* pbSkarpa = nullptr;
  // structure
  QTreeWidget* tvTyp = nullptr;
  QComboBox *cmbWariant = nullptr, *cmbPowierzchnia = nullptr;
  QGroupBox *gbWymiary = nullptr, *gbC = nullptr, *gbBeta = nullptr;
  QLineEdit *edtB = nullptr, *edtL = nullptr, *edtH = nullptr, *edtF = nullptr, *edtH1 = nullptr,
            *edtH2 = nullptr, *edtB2 = nullptr, *edtD = nullptr, *edtFF = nullptr, *edtN = nullptr,
            *edtAlfa = nullptr, *edtPw = nullptr, *edtCxpop = nullptr;
  QLabel *lbL = nullptr, *lbF = nullptr, *lbH2 = nullptr, *lbB2 = nullptr, *lbD = nullptr, *lbFF = nullptr,
         *lbAlfa = nullptr;
  QLineEdit *edtCz = nullptr, *edtCw = nullptr, *edtCx = nullptr, *edtCp = nullptr, *edtCt = nullptr;
  QLineEdit *edtDelta = nullptr, *edtT = nullptr, *edtBeta = nullptr;
  QLabel* lbPodatna = nullptr;
  QPushButton *bbtnKierunek = nullptr, *bbtnObroc = nullptr, *bbtnOtwarcie = nullptr, *bbtnWykresTD = nullptr;
  QWidget* pbxWymiary = nullptr;
  // Each dimension's row (label, edit, unit) in Dane bit order.
  QWidget* dimensionRows[13] = {};
  // Coefficient rows in the order Cz, Cw, Cx, Cp, Ct.
  QWidget* coefficientRows[5] = {};
};

// Opens the wind form for the load and returns its modal result: 1 when
// the load was stored, 2 otherwise. `added`: the load was just added;
// `types`: the construction types of the norm database.
int ShowWindLoadForm(QWidget* owner, Schedule& doc, std::int64_t loadId, bool added,
                     const std::vector<TKonstrukcja>& types);
// Runs on the form before it is shown modally; tests drive it from here.
void SetWindFormHook(std::function<void(TfrmWiatr&)> hook);

}  // namespace loadcat::wind
