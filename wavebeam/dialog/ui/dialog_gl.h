#pragma once
// wavebeam's design form on the beam programs' frame: the girder's
// designation over the drawings, the design data of a corrugated-web
// girder (offsets, supports, stability about x, the flange steel and
// bracing, the spread width of the force shown, the deflection limit) and
// the results of its five checks as relations with their utilisation.
#include <array>
#include <functional>
#include <optional>

#include "beamdesign/dialog/ui/beam_form.h"
#include "wavebeam/checks/beam_checks.h"

class QPushButton;
class QRadioButton;
namespace framecalc::kernel {
class TFloatEdit;
}

namespace wavebeam {

class TDialogGL : public beamdesign::TBeamFormBase {
 public:
  explicit TDialogGL(QWidget* owner = nullptr, platform::SettingsStore* store = nullptr);
  ~TDialogGL() override;

  // The command's state and checks (the front owns them); set before each show.
  void Bind(TGirderState* state, TGirderChecks* checks);

  void FormShow() override;
  void ChangeBarProfil() override;
  // The report as the preview asks for it: empty when the marker lies off
  // the girder and the extremes are not shown, or without a template.
  std::string BuildReport(std::uint16_t zoom, bool shortForm, int language) override;
  // The resistances of the section and steels, shown in the column.
  void ComputeResistances();
  void Recompute() override;
  // The resistances, then the checks.
  void RecomputeDesign() override;
  void DrawSection();
  void DrawBarDiagrams();
  void DrawDeflection() override;
  void ErozdzAExit();
  // ExA and ExB are enabled only while the values at the marker are shown.
  void ShowMarkerEdits();
  const TGirderResistances& Resistances() const { return resistances_; }
  // The checks of the design running, none between designs.
  const TGirderChecks* Checks() const { return checks_; }
  // The shear deflection at x (m) from framecalc's unit-force states while
  // a design runs; none when the state could not be had.
  std::function<std::optional<double>(double x)> ShearDeflectionAt;

  QLabel* LabelSymbol = nullptr;
  // The marker's distances from the ends, under the bar drawing.
  framecalc::kernel::TFloatEdit* ExA = nullptr;
  framecalc::kernel::TFloatEdit* ExB = nullptr;
  QPushButton* BXs = nullptr;
  QCheckBox* CBmiX_zadane = nullptr;
  designmodule::TDesignFloatEdit* Emix = nullptr;
  designmodule::TDesignFloatEdit* ESkx = nullptr;
  QLabel* LabelLambdaID = nullptr;
  QLabel* LabelM2 = nullptr;
  QLabel* LabelV2 = nullptr;
  QRadioButton* RBSt3S = nullptr;
  QRadioButton* RB18G2A = nullptr;
  designmodule::TDesignFloatEdit* ECg = nullptr;
  designmodule::TDesignFloatEdit* ECd = nullptr;
  QLabel* LabelNRk = nullptr;
  QLabel* LabelNRkl = nullptr;
  QLabel* LabelNRkg = nullptr;
  QLabel* Labelfyk = nullptr;
  QLabel* LabelGm = nullptr;
  QLabel* LabelNRk_ = nullptr;
  QLabel* LabelNRkl_ = nullptr;
  QLabel* LabelNRkg_ = nullptr;
  QLabel* Labelfyk_ = nullptr;
  QLabel* LabelGm_ = nullptr;
  QLabel* LabelVRk = nullptr;
  QLabel* Labelfyk_w = nullptr;
  QLabel* LabelGm_w = nullptr;
  QLabel* LabelXp = nullptr;
  QLabel* LabelP = nullptr;
  designmodule::TDesignFloatEdit* ErozdzA = nullptr;
  // LabelWarGorny, LabelWarDolny, LabelWarScin, LabelWarP, LabelSGU.
  std::array<designmodule::TLabelRelacji*, kGirderChecks> Relations{};

 private:
  void BuildMarkerRow();
  void BuildGroups();
  void Connect();
  void ShowResults();
  void RysPretaZnacznik();

  TGirderState* state_ = nullptr;
  TGirderChecks* checks_ = nullptr;
  TGirderResistances resistances_;
  double fykw_ = 0;  // the web steel's yield point of the last resistances
};

}  // namespace wavebeam
