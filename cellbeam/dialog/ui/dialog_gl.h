#pragma once
// cellbeam's design form: the section and the bar with its diagrams, the
// design data of a castellated beam (offsets, supports, stability, the
// distribution width of the force shown, the deflection limit) and the
// results of the seven checks as relations with their utilisation. It
// edits the design state of the current command (the front owns it) and
// asks the checks to recompute; the rules it needs without a window are in
// cellbeam/front.
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "beamdesign/dialog/ui/beam_form.h"
#include "cellbeam/checks/section_values.h"

namespace cellbeam {

class TBeamChecks;
class TFormZwichrz;

class TDialogGL : public beamdesign::TBeamFormBase {
 public:
  explicit TDialogGL(QWidget* owner = nullptr, platform::SettingsStore* store = nullptr);
  ~TDialogGL() override;

  // The command's state and checks (the front owns both); set before each show.
  void Bind(TBeamState* state, TBeamChecks* checks);
  // How the table form is shown (modally unless a test answers it).
  std::function<int(TFormZwichrz&)> ExecTableForm;

  // What showing the form does: the drawings, the force positions, the
  // controls from the design data, a recompute.
  void FormShow() override;
  void Recompute() override;
  void DrawSection();
  void DrawBarDiagrams();
  void DrawDeflection() override;
  // The profile picker on the bar's profile; a change is poked to framecalc.
  void ChangeBarProfil() override;
  // "&Zwichrzenie": the table form with l1, β, the section and MR.
  void ButtonZwichrzClick();
  // The width typed for the force shown.
  void ErozdzAExit();
  // The report as the preview asks for it: empty when the marker lies in
  // an end offset with the extremes off.
  std::string BuildReport(std::uint16_t zoom, bool shortForm, int language) override;
  const TWynikiBelki* Results() const;

  // The controls the design names.
  QCheckBox* CBMiX_zadane = nullptr;
  designmodule::TDesignFloatEdit* Emix = nullptr;
  designmodule::TDesignFloatEdit* ELwx = nullptr;
  designmodule::TDesignFloatEdit* EL1 = nullptr;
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
  designmodule::TDesignFloatEdit* ErozdzA = nullptr;
  QLabel* LabelP = nullptr;
  // The relations of the seven checks in their order: LabelWarPelny,
  // LabelWarPelnyV, LabelWarPasa, LabelWarSlupka, LabelWarSpoin, LabelWarP,
  // LabelSGU.
  std::array<designmodule::TLabelRelacji*, kCheckCount> Relations{};

 private:
  void BuildGroups();
  void Connect();
  void ShowResults();
  void ClearResults();
  void RysPretaZnacznik();
  void StabilityChanged(bool lateral);
  void ShowLateral();

  TBeamState* state_ = nullptr;
  TBeamChecks* checks_ = nullptr;
};

}  // namespace cellbeam
