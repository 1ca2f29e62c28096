#pragma once
// The profile picker "Profil": the user chooses a profile's kind and
// production kind, a catalogue record or its own dimensions, its material,
// and whether it is an opening. The form edits its own copy of a profile;
// the caller takes it back after OK.
//
// Hand-over: callers create the form, optionally disable RadioRodzaj and
// RadioMater, SetProfil, exec(), and on Accepted TakeProfil.
#include <QString>
#include <array>
#include <filesystem>
#include <memory>
#include <string>

#include "designmodule/kernel/profile.h"
#include "designmodule/kernel/profile_picker_rules.h"
#include "framecalc/kernel/ui/float_edit.h"
#include "framecalc/kernel/ui/form_kv.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QListWidget;
class QPushButton;
class QStackedWidget;
class QToolButton;
class QVBoxLayout;
class QButtonGroup;

namespace designmodule {

class TRadioGroup;

class TFormProfil : public framecalc::kernel::TFormKVF {
  Q_OBJECT

 public:
  static constexpr int kHelpContext = 1000100;
  static constexpr int kHelpDefiniowane = 1000101;
  static constexpr int kHelpWalcowane = 1000102;

  explicit TFormProfil(QWidget* owner = nullptr);
  ~TFormProfil() override;

  // Holds a copy of the profile (same kind class, material shared).
  void SetProfil(const TProfil& profile);
  // Hands the held profile over and forgets it.
  std::unique_ptr<TProfil> TakeProfil();
  TProfil* Profil() const { return profil_.get(); }

  // The folder of the catalogues; the options' FolderProfili at creation.
  std::string FolderProfili;

  // The help topic of the page in front.
  int HelpContext() const;

  // Controls, named as the form names them.
  QGroupBox* GroupBox = nullptr;
  std::array<QToolButton*, 11> SpeedButtons{};
  TRadioGroup* RadioRodzaj = nullptr;
  QStackedWidget* PageControl = nullptr;
  QWidget* TabWalcowane = nullptr;
  QWidget* TabDefiniowane = nullptr;
  QListWidget* Lista = nullptr;
  QCheckBox* CBAzurowy = nullptr;
  QCheckBox* CBPodwyzszony = nullptr;
  QLabel* Image = nullptr;
  std::array<framecalc::kernel::TFloatEdit*, kDimEditCount> Edits{};  // by TDimEdit
  std::array<QLabel*, kDimEditCount> EditLabels{};
  QCheckBox* CheckBoxMM = nullptr;
  QGroupBox* SinBox = nullptr;
  QComboBox* CBSinABC = nullptr;
  QComboBox* CBSinH = nullptr;
  QComboBox* CBSin = nullptr;
  TRadioGroup* RadioMater = nullptr;
  QListWidget* ListaMater = nullptr;
  QCheckBox* CheckOtwor = nullptr;
  QPushButton* OK = nullptr;
  QPushButton* Anuluj = nullptr;
  QPushButton* Pomoc = nullptr;

  framecalc::kernel::TFloatEdit* Edit(TDimEdit e) const { return Edits[e]; }
  QToolButton* KindButton(char letter) const;

  // The handlers, as the user's actions run them.
  void RadioRodzajClick(int index);
  void GroupBoxClick(char letter);
  void ListaClick();
  void CBAzurowyClick(bool byUser);
  void CBPodwyzszonyClick(bool byUser);
  void RadioMaterClick();
  void ListaMaterClick();
  void CheckBoxMMClick();
  void CBSinABCChange(int index);
  void CBSinHChange(int index);
  void CBSinChange(int index);
  void ESinExit();
  // False when the form stays open.
  bool OKClick();
  // A typed character; true when it chose a kind.
  bool FormKeyPress(const QString& text);

 protected:
  void showEvent(QShowEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void FormShow();
  void ShowCastellatedChecks();
  void EnableKindButtons();
  void ShowUserDimensions();
  void FillCatalogueList();
  void ListMaterials();
  void ShowKindPicture();
  void MatchCorrugatedWeb();
  void ReplaceProfile(char letter);
  void ShowPage(int index);
  std::filesystem::path CatalogueFile() const;
  TDimValues EditValues() const;
  void SetEditValue(TDimEdit e, double v);
  void ShowHelp();
  void BuildControls();
  // The parts of the form: the kind buttons, the catalogue and dimension
  // pages, the material column and the buttons.
  void BuildKindButtons(QHBoxLayout& top);
  void BuildCataloguePage();
  void BuildDimensionPage();
  void BuildMaterialColumn(QHBoxLayout& top);
  void BuildButtons(QVBoxLayout& root);

  std::unique_ptr<TProfil> profil_;
  QButtonGroup* kindGroup_ = nullptr;
};

// Fills a form's material list with the materials of one kind (a greyed
// line when there are none, OK disabled then) and selects `current`'s line.
// Returns the material selected, null when the list is empty.
TMaterial* FillMaterialList(QListWidget* list, QPushButton* ok, int kindIndex, const TMaterial* current);

}  // namespace designmodule
