#pragma once
// The windows of the check panels 0 to 5 and 11 over their templates: each copies
// its panel's view onto the items on every refresh and turns the user's
// edits into the design record by the panels' input rules.
#include <optional>

#include "concdes/checks/member/crack_check.h"
#include "concdes/dialog/panels/concdes_panels.h"
#include "concdes/dialog/panels/panel_views.h"
#include "concdes/dialog/panels/shear_view.h"
#include "concdes/dialog/panels/stirrup_zones.h"
#include "concdes/dialog/ui/dialog_zelbet.h"

namespace concdes {

// The window of the panel `panel` (a plain titled window for a panel
// without checks of its own).
TDialogWewZelbet* CreateConcdesPanelWidget(TDialogZelbet& host, TDialogWewCore& panel);

// The design parameters and the concrete and steel dialogs behind the
// design dialog's buttons 204 and 123, unless its choices are set already.
void InstallInputDialogs(TDialogZelbet& host);

class TConcdesPanelPage : public TDialogWewZelbet {
  Q_OBJECT

 public:
  TConcdesPanelPage(TDialogZelbet& host, ConcdesPanel& core);
  void ItemCommand(int id, int notifyCode) override;
  // Message 1124 as the panel's core passes it on.
  void Show(int wParam);

 protected:
  void SetupWindow() override;
  void RefreshPage() override;

 private:
  void Apply(const PanelView& view);
  PanelView ViewOf(int wParam);
  SectionPropertiesInput SectionInput();
  // After an edit of the design record: slenderness, forces, framecalc told,
  // the results (and with `envelopes` both envelopes) cleared.
  void AfterEdit(bool clearResults, bool envelopes);
  void ForcesCommand(int id, int notifyCode);
  void MainReinforcementCommand(int id, int notifyCode);
  void BucklingCommand(int id, int notifyCode);
  void SlendernessCommand(int id, int notifyCode);
  void CapacityCommand(int id, int notifyCode);
  void ShearCommand(int id, int notifyCode);
  // The message line: a message the computation left pending, else the panel's own.
  void ShowStatus(int pending, std::uint16_t own);
  void ShowShear();
  // In envelope mode the load button names `groups` (a governing
  // combination); the active groups stay as they were.
  void ShowGoverningGroups(const rcdesign::LoadSetPair& groups);
  // The shear lists built when missing (panels 7 and 8).
  void EnsureShearLists();
  // The deflection stations built when missing (panels 9 and 10).
  void EnsureServiceLists();
  void ShowTension();
  void ShowCracks();
  void ShowStirrups();
  void StirrupCommand(int id, int notifyCode);
  void CrackCommand(int id, int notifyCode);
  void ShowDeflection();
  void DeflectionCommand(int id, int notifyCode);
  void DrawingCommand(int id, int notifyCode);
  double Typed(int id, std::size_t limit) const;
  double Diameter() const;
  void SetDiameter(int index);
  void SetCover(double typed);
  void ApplyAllEdges();

  TDialogZelbet& zelbet_;
  int index_;
  bool round_ = false;
  bool setupDone_ = false;
  std::string checkText_;  // 403 after "Sprawdź"
  std::unique_ptr<TPrzekRs> crackStation_;  // the crack panel's station at the cursor
};

}  // namespace concdes
