/*
 * Declares a result window built on the shared bar frame: the overrides supply the painting,
 * scale, search, options and bar dialog, while the state is held by the frame and the result
 * settings, the class adding no field of its own.
 */
#pragma once
// The window of the deformed structure under the active load set.
#include <cstdint>
#include <string>

#include "framecalc/results/ui/result_bar_frame.h"
#include "framecalc/results/ui/result_window_ids.h"

namespace framecalc::results {

class TOknoPrzem : public TResultBarFrame {
  Q_OBJECT

 public:
  explicit TOknoPrzem(QWidget* owner);
  void PaintWindow(platform::Dc& dc) override;
  sections::TStatusL* CreateStatusPanel() override;
  double* Multiplier() override;
  void ComputeScale() override;
  void Search() override;
  void Options() override;
  void OpenBarDialog(int bar, double x, int side) override;
  const char* Palette() const override { return "Toolbar_RD"; }
  int HelpContext() const override { return kCmResultDisplacements; }
};

}  // namespace framecalc::results
