/*
 * Declares the stress variant of the result bar frame. The frame's virtual functions are
 * overridden for scale, painting, keys, search and options, while the reference level and the
 * utilisation chart are additions of this window. No fields are added.
 */
#pragma once
// The window of the stress envelopes.
#include <cstdint>
#include <string>

#include "framecalc/results/ui/envelope/envelope_combinations.h"
#include "framecalc/results/ui/result_bar_frame.h"
#include "framecalc/results/ui/result_window_ids.h"

namespace framecalc::results::envelope {

class TOknoNaprezK : public TResultBarFrame {
  Q_OBJECT

 public:
  explicit TOknoNaprezK(QWidget* owner);
  void PaintWindow(platform::Dc& dc) override;
  sections::TStatusL* CreateStatusPanel() override;
  bool KeyDown(int key, Qt::KeyboardModifiers mods) override;
  void ComputeScale() override;
  // The caller may write through this pointer, so it has to refer to lasting storage and not to a
  // temporary.
  double* Multiplier() override;
  void Search() override;
  void Options() override;
  void OpenBarDialog(int bar, double x, int side) override;
  const char* Palette() const override { return "Toolbar_RSK"; }
  int HelpContext() const override { return 10515; }
  void OpenUtilisationChart();
  // The envelope reference level typed in a one-line dialog (0.01 to 10).
  void AskReferenceLevel();
};

}  // namespace framecalc::results::envelope
