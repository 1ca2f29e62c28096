#pragma once
// The design dialog as the program's run opens it for "Wymiaruj": the
// dialog with its panels over the run's state, the record, and a link that
// asks framecalc through the run. The program hands it to its DDE window
// (TDDEWindow84::SetDesignDialog).
#include <functional>

#include "concdesold/dialog/panels/ui/panels84_ui.h"
#include "concdesold/link/zelbet84_run.h"
#include "designshell/ui/printview_binding.h"

namespace concdesold {

class ZelbetDesignDialog84 final : public link::DesignDialog84 {
 public:
  void Show(link::Zelbet84Run& run, const link::DesignDialog84Args& args) override;
  // Plays the dialog in tests instead of the user (the dialog then closes).
  std::function<void(TDialogZelbet& dialog)> Script;
  // The program's printview, bound at start; the report previews through it.
  designshell::TPrintviewBinding Printview;
};

// The drawing switches of the settings (in the options' order) and back.
DrawingOptions84 DrawingOptionsOf(const std::array<bool, 7>& draw);
void StoreDrawingOptions(const DrawingOptions84& options, std::array<bool, 7>& draw);

}  // namespace concdesold
