#pragma once
// The window of the bar deformations over all combinations.
#include <cstdint>
#include <string>

#include "framecalc/results/ui/envelope/envelope_combinations.h"
#include "framecalc/results/ui/result_bar_frame.h"
#include "framecalc/results/ui/result_window_ids.h"

namespace framecalc::results::envelope {

// The panel's L/f of a bar's largest relative deflection f/L: width 8 with
// one decimal; infinity for a bar that does not deflect.
std::string DeflectionRatioText(double relativeDeflection);

class TOknoPrzemK : public TResultBarFrame {
  Q_OBJECT

 public:
  explicit TOknoPrzemK(QWidget* owner);
  sections::TStatusL* CreateStatusPanel() override;
  void Search() override;
  void Options() override;
  const char* Palette() const override { return "Toolbar_RDK"; }
  int HelpContext() const override { return 10540; }
};

}  // namespace framecalc::results::envelope
