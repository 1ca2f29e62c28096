#pragma once
// The window of the normal stresses of the active load set.
#include <cstdint>
#include <string>

#include "framecalc/results/ui/result_bar_frame.h"
#include "framecalc/results/ui/result_window_ids.h"

namespace framecalc::results {

class TOknoNaprez : public TResultBarFrame {
  Q_OBJECT

 public:
  explicit TOknoNaprez(QWidget* owner);
  void PaintWindow(platform::Dc& dc) override;
  sections::TStatusL* CreateStatusPanel() override;
  bool KeyDown(int key, Qt::KeyboardModifiers mods) override;
  double* Multiplier() override;
  void ComputeScale() override;
  void Search() override;
  void Options() override;
  void OpenBarDialog(int bar, double x, int side) override;
  const char* Palette() const override { return "Toolbar_RS"; }
  int HelpContext() const override { return kCmResultStresses; }
  void OpenUtilisationChart();
  // The material list under the panel's "Mat.:" frame; the choice becomes
  // MaterialNaprezen.
  void ChooseMaterial();
  // The reference level typed in a one-line dialog (0.01 to 10).
  void AskReferenceLevel();
};

}  // namespace framecalc::results
