#pragma once
// cellbeam's design form: the section and the bar with its diagrams, the
// design data of a castellated beam (offsets, supports, stability, the
// distribution width of the force shown, the deflection limit) and the
// results of the seven checks as relations with their utilisation. It
// edits the design state of the current command (the front owns it) and
// asks the checks to recompute; the rules it needs without a window are in
// cellbeam/front. wavebeam's form takes over its handlers.
#include <QDialog>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "cellbeam/checks/section_values.h"
#include "framecalc/kernel/ui/form_kv.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QMenu;
class QPushButton;
class QScrollArea;
class QSplitter;
class QStatusBar;

namespace platform {
class SettingsStore;
}
namespace timbdes {
class TDesignFloatEdit;
class TFormProfil;
class TLabelRelacji;
class TPretControl;
class TRegStorage;
class TRysunek;
class TRysunekControl;
}  // namespace timbdes

namespace cellbeam {

class TBeamChecks;
class TFormZwichrz;

class TDialogGL : public framecalc::kernel::TFormKVF {
 public:
  explicit TDialogGL(QWidget* owner = nullptr, platform::SettingsStore* store = nullptr);
  ~TDialogGL() override;

  // The command's state and checks (the front owns both); set before each show.
  void Bind(TBeamState* state, TBeamChecks* checks);
  // The front's profile change: poke the bar's sections and fetch again;
  // false when framecalc could not be reached.
  std::function<bool()> OnSectionsChanged;
  // Refreshes printview's preview after a recompute, closes it on hide.
  std::function<void()> OnRecomputed;
  std::function<void()> OnHidden;
  // How the profile picker and the table form are shown (modally unless a
  // test answers them): the dialog's result.
  std::function<int(timbdes::TFormProfil&)> ExecProfileForm;
  std::function<int(TFormZwichrz&)> ExecTableForm;
  // The front form shown beside the design form.
  QWidget* FrontForm = nullptr;
  // framecalc's main window, the preview's owner window.
  std::uint32_t HostWindow = 0;

  // What showing the form does: the drawings, the force positions, the
  // controls from the design data, a recompute.
  void FormShow();
  void Recompute();
  void DrawSection();
  void DrawBarDiagrams();
  void DrawDeflection();
  // The profile picker on the bar's profile; a change is poked to framecalc.
  void ChangeBarProfil();
  // "&Zwichrzenie": the table form with l1, β, the section and MR.
  void ButtonZwichrzClick();
  // The width typed for the force shown.
  void ErozdzAExit();
  // "&Dokument": printview's preview of the report, not modal.
  void PodgladClick();
  // The report as the preview asks for it: empty when the marker lies in
  // an end offset with the extremes off.
  std::string BuildReport(std::uint16_t zoom, bool shortForm, int language);
  // Panel 1's text in its look (red with "!", blue otherwise, bold).
  void ShowStatusPanel1(const QString& text);
  void SavePlacement();
  bool PlacementRestored() const { return placementRestored_; }
  const TWynikiBelki* Results() const;

  // The controls the design names.
  QWidget* PanelRysunkow = nullptr;
  QSplitter* SplitterH = nullptr;
  QSplitter* SplitterV = nullptr;
  timbdes::TRysunekControl* RysPrzek = nullptr;
  timbdes::TPretControl* RysPreta = nullptr;
  QScrollArea* ScrollBox = nullptr;
  QLabel* LabelMx = nullptr;
  QLabel* LabelVy = nullptr;
  QLabel* LabelN = nullptr;
  QLabel* LabelObc = nullptr;
  QCheckBox* CBEkstremalne = nullptr;
  QCheckBox* CBKomb = nullptr;
  timbdes::TDesignFloatEdit* EOdWezlaA = nullptr;
  timbdes::TDesignFloatEdit* EOdWezlaB = nullptr;
  QCheckBox* CBPodparcieA = nullptr;
  QCheckBox* CBPodparcieB = nullptr;
  QCheckBox* CBMiX_zadane = nullptr;
  timbdes::TDesignFloatEdit* Emix = nullptr;
  timbdes::TDesignFloatEdit* ELwx = nullptr;
  timbdes::TDesignFloatEdit* EL1 = nullptr;
  QPushButton* ButtonZwichrz = nullptr;
  QLabel* LabelLambdaM = nullptr;
  QLabel* LabelLambdaX = nullptr;
  QLabel* LabelLambdaY = nullptr;
  QLabel* LabelFiL = nullptr;
  QLabel* LabelFiX = nullptr;
  QLabel* LabelFiY = nullptr;
  QLabel* LabelS0 = nullptr;
  QLabel* LabelT = nullptr;
  QLabel* LabelSp = nullptr;
  QLabel* LabelTp = nullptr;
  QLabel* LabelSs = nullptr;
  QLabel* LabelTs = nullptr;
  QLabel* LabelSsp = nullptr;
  QLabel* LabelTsp = nullptr;
  QLabel* LabelXp = nullptr;
  timbdes::TDesignFloatEdit* ErozdzA = nullptr;
  QLabel* LabelP = nullptr;
  QCheckBox* CheckBoxSGU = nullptr;
  QComboBox* CBSGU = nullptr;
  QLabel* LabelSGUa = nullptr;
  // The relations of the seven checks in their order: LabelWarPelny,
  // LabelWarPelnyV, LabelWarPasa, LabelWarSlupka, LabelWarSpoin, LabelWarP,
  // LabelSGU.
  std::array<timbdes::TLabelRelacji*, kCheckCount> Relations{};
  QPushButton* Podglad = nullptr;
  QPushButton* Zamknij = nullptr;
  QStatusBar* StatusBar = nullptr;
  QLabel* StatusPanel0 = nullptr;
  QLabel* StatusPanel1 = nullptr;
  QMenu* PopupMenuRys = nullptr;
  QMenu* PopupMenuPrzek = nullptr;
  timbdes::TRegStorage* RegStorage = nullptr;
  // The deflected shape (none in the combination mode).
  timbdes::TRysunek* Deflection() const { return deflection_.get(); }

 protected:
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void BuildLayout();
  void BuildMenus();
  void Connect();
  void RunGuarded(const char* what, const std::function<void()>& handler);
  void ShowResults();
  void ClearResults();
  void RysPretaZnacznik();
  void StabilityChanged(bool lateral);
  void ShowLateral();
  void PlaceFrontForm();
  timbdes::TRysunekControl* ActiveDrawing() const;

  TBeamState* state_ = nullptr;
  TBeamChecks* checks_ = nullptr;
  bool busy_ = false;
  bool placementRestored_ = false;
  std::unique_ptr<timbdes::TRysunek> deflection_;
};

}  // namespace cellbeam
