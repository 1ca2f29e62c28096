#pragma once
// The design and drawing options the two option dialogs edit, and what a
// change of them asks of the design dialog. No widgets.
#include <string>

#include "concdesold/checks/design_context.h"
#include "rcdesign/model/design_section.h"

namespace concdesold {

// The drawing switches of the section window and the member view.
struct DrawingOptions84 {
  bool DimensionLines = true;  // the section window's own flag, not stored
  bool ForceSymbols = true;
  bool Bars = true;
  bool BarEdges = true;
  bool BarDiameters = false;
  bool ForceDiagram = true;
  bool MainBars = true;
  bool Stirrups = true;
};

// After the design options' OK the design dialog recomputes when an initial
// ratio changed by more than 1e-5 or the anchorage flag changed.
bool OptionsNeedRecompute(const DesignOptions& before, const DesignOptions& after);

// "Komb.: " (text 322) and the letters of the combination's groups, those
// also in the second set in lower case.
std::string CombinationText84(const rcdesign::LoadSetPair& groups);

}  // namespace concdesold
