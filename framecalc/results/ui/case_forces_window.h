/*
 * Declares a result window on the shared bar frame that adds one operation of its own,
 * CycleForceKind, for switching the displayed force. The kind and the multiplier are kept in the
 * shared result settings rather than here, so other users of those settings see the change.
 */
#pragma once
// The window of the internal forces of the active load set.
#include <cstdint>
#include <string>

#include "framecalc/results/ui/result_bar_frame.h"
#include "framecalc/results/ui/result_window_ids.h"

namespace framecalc::results {

class TOknoSily : public TResultBarFrame {
  Q_OBJECT

 public:
  explicit TOknoSily(QWidget* owner);
  void PaintWindow(platform::Dc& dc) override;
  sections::TStatusL* CreateStatusPanel() override;
  bool KeyDown(int key, Qt::KeyboardModifiers mods) override;
  double* Multiplier() override;
  void ComputeScale() override;
  void Search() override;
  void Options() override;
  void OpenBarDialog(int bar, double x, int side) override;
  const char* Palette() const override { return "Toolbar_RF"; }
  int HelpContext() const override { return kCmResultForces; }
  bool HasValuesCommand() const override { return true; }
  void CycleForceKind();
};

}  // namespace framecalc::results
