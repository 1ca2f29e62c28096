#pragma once
// The section view of the stresses dialog.
#include <cstdint>
#include <string>

#include "framecalc/results/bar_point_results.h"
#include "framecalc/results/ui/result_window_ids.h"
#include "framecalc/sections/ui/section_windows.h"

namespace framecalc::results {

class TDialogNaprezPr;

// The section at the stresses dialog's cursor with the stress distribution
// across it: of the whole section, or for a composite section faint per
// material with the view's own material marked.
class TRysPrzekNap : public sections::TOknoPrzekZM {
  Q_OBJECT

 public:
  TRysPrzekNap(TDialogNaprezPr* owner, int startSection, int endSection);
  int Material = 0;
  double StressScale = 0;
  void Reinitialise(int startSection, int endSection);
  // The section at x on the bar and its stress lines under N and M, kept
  // for the repaints; Clear leaves the section without lines.
  void ShowAt(int bar, double x, double n, double m);
  void Clear();
  void PaintWindow(platform::Dc& dc) override;
  bool KeyDown(int key, Qt::KeyboardModifiers mods) override;
  sections::TPrzekroj* VaryingSection() const override;
  bool HasFocus = false;

 protected:
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  // Tab and Shift+Tab go on to the dialog's other controls.
  bool focusNextPrevChild(bool next) override;

 private:
  TDialogNaprezPr* dialog_;
  TSectionAlongBar section_;
  TSectionStressLines lines_;
  void DrawFocusFrame(platform::Color color);
};

}  // namespace framecalc::results
