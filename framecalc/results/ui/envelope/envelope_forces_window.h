/*
 * Declares the force envelope window, which fills in the hooks of TResultBarFrame for painting,
 * scaling, searching and opening a bar's dialog.
 */
#pragma once
// The window of the internal force envelopes.
#include <cstdint>
#include <string>

#include "framecalc/results/ui/envelope/envelope_combinations.h"
#include "framecalc/results/ui/result_bar_frame.h"
#include "framecalc/results/ui/result_window_ids.h"

namespace framecalc::results::envelope {

class TOknoSilyK : public TResultBarFrame {
  Q_OBJECT

 public:
  explicit TOknoSilyK(QWidget* owner);
  void PaintWindow(platform::Dc& dc) override;
  sections::TStatusL* CreateStatusPanel() override;
  bool KeyDown(int key, Qt::KeyboardModifiers mods) override;
  // Depends on the force kind in the settings, so it has to run again after each change of kind.
  void ComputeScale() override;
  double* Multiplier() override;
  void Search() override;
  void Options() override;
  void OpenBarDialog(int bar, double x, int side) override;
  const char* Palette() const override { return "Toolbar_RFK"; }
  int HelpContext() const override { return 10520; }
  bool HasValuesCommand() const override { return true; }
  // Used by both the Tab key and the status panel, which keeps scale, picture and panel in step.
  void CycleForceKind();
};

}  // namespace framecalc::results::envelope
